#pragma once
// VPLAYER: layers frozen and thawed in single viewports of a layout, and
// new layers frozen in every viewport (drawing/DbViewport.h). Only its
// Freeze, Thaw and Newfrz options, with All or Current viewports.
#include <host/HostCommands.h>

#include <vector>

namespace zarn::host {

void appendVpLayerCommand(std::vector<HostCommand>& commands);

}  // namespace zarn::host
