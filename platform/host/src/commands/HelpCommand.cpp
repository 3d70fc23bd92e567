#include "HelpCommand.h"

#include <host/CommandCatalog.h>
#include <host/CommandLine.h>
#include <host/HostText.h>

namespace zarn::host {
namespace {

constexpr ZarnHostText kHelpHeading = {46141, L"\nCommands, with the module each belongs to (\"zarn\": the host's own):"};
constexpr ZarnHostText kHelpNotAvailable = {46142, L"\n  %-24s %-10s not available yet"};
constexpr ZarnHostText kHelpCount = {46143, L"\n%d commands, %d of them not available yet."};

void helpCommand()
{
    const std::vector<ZarnCatalogEntry> entries = zarnCommandCatalog();
    int notAvailable = 0;
    kvutPrintf(kHelpHeading);
    for (const ZarnCatalogEntry& entry : entries) {
        std::wstring name = entry.name;
        if (!entry.localName.empty())
            name += L" (" + entry.localName + L")";
        if (entry.notAvailable)
            kvutPrintf(kHelpNotAvailable, name.c_str(), entry.module.c_str());
        else
            kvutPrintf(L"\n  %-24s %s", name.c_str(), entry.module.c_str());
        notAvailable += entry.notAvailable ? 1 : 0;
    }
    kvutPrintf(kHelpCount, static_cast<int>(entries.size()), notAvailable);
}

}  // namespace

void appendHelpCommands(std::vector<HostCommand>& commands)
{
    commands.push_back({L"HELP", helpCommand});
    commands.push_back({L"?", helpCommand});
}

}  // namespace zarn::host
