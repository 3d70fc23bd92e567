#pragma once
// The host's dispatch of typed command names (host/CommandDispatch.h).
#include <string>

namespace zarn::host {

// Runs a command typed at "Command: " with its prefixes. False, after the
// host's message, for an unknown command; true for an empty name.
bool runTypedCommand(const std::wstring& typed);

// Commands running now, the outermost first.
int runningCommandCount();
// CMDNAMES: their names joined by "'".
std::wstring runningCommandNames();

}  // namespace zarn::host
