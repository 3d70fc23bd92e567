#pragma once
// The output of the pseudo driver "QOVA SuperPVHDI", behind the preview
// device (ZarnDeviceInterfaces.h): it keeps the calls of the last page
// drawn and paints them again, through GdiRenderer, into the memory DC the
// preview view hands over. While it imitates a plot device, that device's
// capabilities and page answer for it.
#include "DeviceOutput.h"

#include <memory>

namespace zplot {

std::unique_ptr<DeviceOutput> makePreviewOutput();

}  // namespace zplot
