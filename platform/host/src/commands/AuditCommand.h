#pragma once
// AUDIT: checks the objects of the drawing and, answered Yes, repairs what
// it can.
#include <host/HostCommands.h>

#include <vector>

namespace zarn::host {

void appendAuditCommand(std::vector<HostCommand>& commands);

}  // namespace zarn::host
