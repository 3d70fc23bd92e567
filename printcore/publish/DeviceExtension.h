#pragma once
// The default output file extension of a device: a plotter configuration
// file found in the configuration folders, a system printer by name, or a
// driver of the driver library named directly ("$:" and its name).
#include <printcore/PrintcoreApi.h>

#include <mfc/CString.h>

#include <cstddef>

// Writes the device's default extension, with its terminating zero, into
// buffer when the device's configuration can be read and the extension
// fits in length characters; otherwise the buffer is left as it was.
PRINTCORE_API void getPlotDeviceExtension(const wchar_t* deviceName, wchar_t* buffer, size_t length);

// The extension of the files a driver of the driver library writes (its
// inner name, any case): "pdf" for "pdf 1.0", "plt" for the pen plotters
// and for a driver this table does not know.
PRINTCORE_API const wchar_t* driverFileExtension(const wchar_t* driverName);

// A device or driver name as users see it: the JPEG driver's stored name
// "Zarn Raster JEPG.1.0" is shown with "JPEG"; every other name as it is.
PRINTCORE_API CString deviceNameShown(const wchar_t* name);
