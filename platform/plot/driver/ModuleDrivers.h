#pragma once
// The devices of the plotter driver modules (penline, penraster) in the
// library's driver list: found by their names beside the built-in drivers,
// answering papers and settings blocks through the module's driver, and
// plotting through a plotter job (PlotterOutput.h).
#include "HdiDrivers.h"

#include <memory>
#include <vector>

namespace zplot {

// Loads the modules of the Drivers folder and appends a driver for every
// device they register whose name no driver of the list has yet.
void appendModuleDrivers(std::vector<std::unique_ptr<HdiDriver>>& drivers);

}  // namespace zplot
