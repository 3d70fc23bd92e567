#pragma once
// GETENV and SETENV: the host's environment values (host/EnvironmentValues.h).
#include <host/HostCommands.h>

#include <vector>

namespace zarn::host {

void appendEnvironmentCommands(std::vector<HostCommand>& commands);

}  // namespace zarn::host
