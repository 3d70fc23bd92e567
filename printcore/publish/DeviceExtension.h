#pragma once
// The default output file extension of a device: a plotter configuration
// file found in the configuration folders, or a system printer by name.
#include <printcore/PrintcoreApi.h>

#include <cstddef>

// Writes the device's default extension, with its terminating zero, into
// buffer when the device's configuration can be read and the extension
// fits in length characters; otherwise the buffer is left as it was.
PRINTCORE_API void getPlotDeviceExtension(const wchar_t* deviceName, wchar_t* buffer, size_t length);
