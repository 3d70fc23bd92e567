#pragma once
// The host's view commands (ZOOM, -VIEW), which scripts and the system's view
// commands run.
#include <host/HostCommands.h>

#include <vector>

namespace zarn::host {

void appendViewCommands(std::vector<HostCommand>& commands);
void appendNamedViewCommand(std::vector<HostCommand>& commands);

// ZOOM: only its Extents option, the view fitted to EXTMIN and EXTMAX
// along the current view direction and twist.
void zoomCommand();

}  // namespace zarn::host
