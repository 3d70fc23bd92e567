#pragma once
// NETLOAD: loads a .NET program into the managed interface through
// netbridge's loader, loading netbridge first when it is not loaded.
#include <host/HostCommands.h>

#include <vector>

namespace zarn::host {

void appendNetLoadCommand(std::vector<HostCommand>& commands);

}  // namespace zarn::host
