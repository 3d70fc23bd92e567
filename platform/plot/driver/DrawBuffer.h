#pragma once
// The draw buffer (ZarnDrawBuffer_Interface): an off-screen 32-bit page for
// a device that asks for one. The library's own devices never do.
#include <plot/ZarnDeviceInterfaces.h>

namespace zplot {

ZarnDrawBuffer_Interface* createDrawBuffer();

}  // namespace zplot
