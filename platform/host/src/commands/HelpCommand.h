#pragma once
// HELP and ?: the commands a user can type, each with its module and a
// line on what it does (from the module's resource library, in the user's
// language); those that only answer "not available yet" are marked.
// "HELP NAME" on one line describes that command alone.
#include <host/HostCommands.h>

#include <vector>

namespace zarn::host {

void appendHelpCommands(std::vector<HostCommand>& commands);

}  // namespace zarn::host
