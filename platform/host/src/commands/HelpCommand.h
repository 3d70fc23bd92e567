#pragma once
// HELP and ?: the commands a user can type, each with its module; those
// that only answer "not available yet" are marked.
#include <host/HostCommands.h>

#include <vector>

namespace zarn::host {

void appendHelpCommands(std::vector<HostCommand>& commands);

}  // namespace zarn::host
