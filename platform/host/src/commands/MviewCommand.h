#pragma once
// MVIEW: a floating viewport of the current layout between two corners,
// so that scripts can lay views out on a sheet.
#include <host/HostCommands.h>

#include <vector>

namespace zarn::host {

void appendMviewCommand(std::vector<HostCommand>& commands);

}  // namespace zarn::host
