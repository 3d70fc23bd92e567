#pragma once
// The host's hyperlink commands, carried out by the library HyperLink
// ("HyperLink.dll", loaded by name on first use): HYPERLINK (the dialog),
// -HYPERLINK, HYPERLINKOPEN and PASTEASHYPERLINK.
#include <host/HostCommands.h>

#include <vector>

namespace zarn::host {

void appendHyperlinkCommands(std::vector<HostCommand>& commands);

}  // namespace zarn::host
