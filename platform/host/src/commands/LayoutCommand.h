#pragma once
// LAYOUT: makes, switches, renames and deletes the drawing's layouts, so
// that scripts can plot sheets (drawing/DbLayoutManager.h).
#include <host/HostCommands.h>

#include <vector>

namespace zarn::host {

void appendLayoutCommand(std::vector<HostCommand>& commands);

}  // namespace zarn::host
