#pragma once
// The host's commands that its module toolhub carries out: "-LAYER" (the
// layer command at the command line). Without toolhub loaded they say so.
#include <host/HostCommands.h>

#include <vector>

namespace zarn::host {

void appendToolhubCommands(std::vector<HostCommand>& commands);

}  // namespace zarn::host
