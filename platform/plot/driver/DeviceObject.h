#pragma once
// The device object (ZarnDC_Interface) pages are drawn into. It checks the
// order of its calls, keeps the page geometry, the clip and the saved
// states, and hands drawing to the output of the driver its print info
// names (DeviceOutput.h).
#include <plot/ZarnDeviceInterfaces.h>

namespace zplot {

// A new device object with one reference for the caller.
ZarnDC_Interface* createDeviceObject();
// The preview device: a device object answering GUID_OF_PreviewDC, to be
// bound to "QOVA SuperPVHDI".
PreviewDC_Interface* createPreviewDeviceObject();

}  // namespace zplot
