#pragma once
// PALETTE: drives a shown palette set from script lines, as a person works
// in a modeless window (docs/dialog-scripts.md, "Palettes").
#include <host/HostCommands.h>

#include <vector>

namespace zarn::host {

void appendPaletteCommand(std::vector<HostCommand>& commands);

}  // namespace zarn::host
