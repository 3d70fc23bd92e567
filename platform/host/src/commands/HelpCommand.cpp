#include "HelpCommand.h"

#include <host/CommandCatalog.h>
#include <host/CommandLine.h>

namespace zarn::host {
namespace {

void helpCommand()
{
    const std::vector<ZarnCatalogEntry> entries = zarnCommandCatalog();
    int notAvailable = 0;
    kvutPrintf(L"\nCommands, with the module each belongs to (\"zarn\": the host's own):");
    for (const ZarnCatalogEntry& entry : entries) {
        std::wstring name = entry.name;
        if (!entry.localName.empty())
            name += L" (" + entry.localName + L")";
        if (entry.notAvailable)
            kvutPrintf(L"\n  %-24s %-10s not available yet", name.c_str(), entry.module.c_str());
        else
            kvutPrintf(L"\n  %-24s %s", name.c_str(), entry.module.c_str());
        notAvailable += entry.notAvailable ? 1 : 0;
    }
    kvutPrintf(L"\n%d commands, %d of them not available yet.", static_cast<int>(entries.size()), notAvailable);
}

}  // namespace

void appendHelpCommands(std::vector<HostCommand>& commands)
{
    commands.push_back({L"HELP", helpCommand});
    commands.push_back({L"?", helpCommand});
}

}  // namespace zarn::host
