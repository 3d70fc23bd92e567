#pragma once
// The print info object (ZarnPrintInfo_Interface): bound to a DEVNAMES and
// a DEVMODE, it makes the device handle a device object binds with.
#include <plot/ZarnDeviceInterfaces.h>

namespace zplot {

// A new print info with one reference for the caller.
ZarnPrintInfo_Interface* createPrintInfo();

}  // namespace zplot
