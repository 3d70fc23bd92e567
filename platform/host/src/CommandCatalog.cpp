/*
 * Builds the sorted list of commands and tracks which of them are not available yet. The catalog
 * merges three sources in order of precedence: the command stack, the host's own commands, then
 * the planned ones, with the first holder of a name winning. Planned commands carry a function
 * that only prints a message. The set of unavailable names is separate: it marks entries coming
 * from the command stack, while planned entries are always marked.
 */
#include <host/CommandCatalog.h>

#include "TextUtil.h"
#include "cmdstack/CommandDispatch.h"

#include <host/CommandLine.h>
#include <host/HostText.h>
#include <host/HostCommands.h>

#include <drawing/EdCommandStack.h>

#include <dlfcn.h>

#include <algorithm>
#include <set>

using namespace zarn::host;

namespace {

constexpr ZarnHostText kNotAvailable = {46140, L"\nCommand %s is not available yet."};

std::set<std::wstring, NoCaseLess>& notAvailableNames()
{
    static std::set<std::wstring, NoCaseLess> names;
    return names;
}

// The innermost running command's name is the one the user typed.
void answerNotAvailable()
{
    const std::wstring names = runningCommandNames();
    // Running names are taken as joined by quotes, the innermost last: "LINE'ZOOM" gives "ZOOM",
    // and a name without a quote is used whole.
    const size_t quote = names.find_last_of(L'\'');
    const std::wstring name = quote == std::wstring::npos ? names : names.substr(quote + 1);
    kvutPrintf(kNotAvailable, name.c_str());
}

// The commands that modules still to come will register, under their
// global names; a module's own registration takes the name over.
const std::vector<HostCommand>& plannedCommands()
{
    // Built once on first use and never changed afterwards, so the pointers that
    // zarnFindPlannedCommand returns stay valid.
    static const std::vector<HostCommand> commands = [] {
        const struct {
            const wchar_t* module;
            std::vector<const wchar_t*> names;
        } kModules[] = {
            {L"light",
             {L"POINTLIGHT", L"SPOTLIGHT", L"TargetPoint", L"WEBLIGHT", L"distantlight", L"FREESPOT", L"FREEWEB",
              L"Light", L"LightList", L"LightListClose"}},
            {L"shadekit", {L"VSCurrent", L"SHADEMODE", L"VSSave", L"HIDE", L"-SHADEMODE"}},
        };
        std::vector<HostCommand> all;
        for (const auto& module : kModules)
            for (const wchar_t* name : module.names)
                all.push_back({name, answerNotAvailable, module.module});
        return all;
    }();
    return commands;
}

// The module a command's function lies in: its file's name without the
// folder and the extension.
std::wstring moduleOf(OdEdCommandFunction function)
{
    // dladdr finds the loaded file whose address range holds the function; a null function or an
    // address in no known file gives "?".
    Dl_info info{};
    if (!function || !dladdr(reinterpret_cast<void*>(function), &info) || !info.dli_fname)
        return L"?";
    std::string file = info.dli_fname;
    const size_t slash = file.find_last_of('/');
    if (slash != std::string::npos)
        file.erase(0, slash + 1);
    // Cuts at the first dot, not the last, so "libplot.so.1" becomes "libplot". The "lib" prefix
    // stays.
    const size_t dot = file.find('.');
    if (dot != std::string::npos)
        file.erase(dot);
    return std::wstring(file.begin(), file.end());
}

}  // namespace

void zarnSetCommandNotAvailable(const wchar_t* globalName, bool notAvailable)
{
    if (!globalName)
        return;
    if (notAvailable)
        notAvailableNames().insert(globalName);
    else
        notAvailableNames().erase(globalName);
}

bool zarnCommandNotAvailable(const wchar_t* globalName)
{
    return globalName && notAvailableNames().count(globalName) > 0;
}

const HostCommand* zarnFindPlannedCommand(const wchar_t* name)
{
    if (!name)
        return nullptr;
    for (const HostCommand& command : plannedCommands())
        if (equalsNoCase(command.name, name))
            return &command;
    return nullptr;
}

std::vector<ZarnCatalogEntry> zarnCommandCatalog()
{
    std::vector<ZarnCatalogEntry> entries;
    std::set<std::wstring, NoCaseLess> seen;
    const OdEdCommandStackPtr stack = odedRegCmds();
    for (OdEdCommandIteratorPtr it = stack->newIterator(); !it->done(); it->next()) {
        const OdEdCommandPtr command = it->command();
        const std::wstring global = command->globalName().c_str();
        // The same global name can turn up more than once on the stack; the first one found is
        // listed. The set also blocks the host and planned entries below.
        if (!seen.insert(global).second)
            continue;
        const std::wstring local = command->localName().c_str();
        // The local name is left empty when it adds nothing to the global one.
        entries.push_back({toUpper(global), equalsNoCase(local, global) || local.empty() ? L"" : local,
                           moduleOf(command->function()), zarnCommandNotAvailable(global.c_str())});
    }
    for (const HostCommand& command : zarnHostCommands())
        if (seen.insert(command.name).second)
            entries.push_back({toUpper(command.name), L"", command.module ? command.module : L"zarn", false});
    // Must come last: a planned command is listed only if neither a registered nor a host command
    // has its name.
    for (const HostCommand& command : plannedCommands())
        if (seen.insert(command.name).second)
            entries.push_back({toUpper(command.name), L"", command.module, true});
    // A command's forms ("-PLOT", "+PUBLISH") follow it.
    const auto key = [](const std::wstring& name) {
        // The key is the name without its signs, then the number of signs: "PLOT" gives (PLOT, 0)
        // and "-PLOT" gives (PLOT, 1), so the plain form comes first. The min covers a name made
        // only of signs, where the search returns npos.
        const size_t prefix = std::min(name.find_first_not_of(L"-+"), name.size());
        return std::make_pair(name.substr(prefix), prefix);
    };
    std::sort(entries.begin(), entries.end(),
              [&](const ZarnCatalogEntry& a, const ZarnCatalogEntry& b) { return key(a.name) < key(b.name); });
    return entries;
}
