#pragma once
// The output of a device bound to a plotter driver module: the device's
// documents, pages and drawing become a plot job of the driver (its HP-GL or
// HP-GL/2 stream goes through the document's port writer). In the driver's
// processing mode 1 each page is recorded into an enhanced metafile and
// handed to the driver whole at its end.
#include "DeviceOutput.h"
#include "PlotterModules.h"

#include <memory>

namespace zplot {

std::unique_ptr<DeviceOutput> makePlotterOutput(PlotterDevice& device);

}  // namespace zplot
