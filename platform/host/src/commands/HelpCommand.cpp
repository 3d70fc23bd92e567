#include "HelpCommand.h"

#include "../HostTexts.h"
#include "../TextUtil.h"

#include <host/CommandCatalog.h>
#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/EditorInput.h>
#include <host/HostText.h>

#include <drawing/ResBuf.h>

#include <win32/Format.h>
#include <win32/Module.h>
#include <win32/Resources.h>

#include <map>

namespace zarn::host {
namespace {

constexpr ZarnHostText kHelpHeading = {46141, L"\nCommands, with the module each belongs to (\"zarn\": the host's own):"};
constexpr ZarnHostText kHelpNotAvailable = {46142, L" not available yet"};
constexpr ZarnHostText kHelpCount = {46143, L"\n%d commands, %d of them not available yet."};

// Where each module's help lines stand: "NAME\tdescription" from this id
// on, without gaps, in its resource library.
constexpr unsigned kFirstHelpLine = 64000;

// The resource library that holds a module's texts; the host's own for
// the host's commands and for modules without a library of their own.
std::wstring libraryOf(const std::wstring& module)
{
    static const std::map<std::wstring, std::wstring> kShared = {
        {L"zarn", L"zarnres"},     {L"toolhub", L"zarnres"},     {L"netbridge", L"zarnres"},
        {L"drawdiff", L"zarnres"}, {L"light", L"sculptorres"}, {L"shadekit", L"sculptorres"},
    };
    const auto shared = kShared.find(module);
    return shared != kShared.end() ? shared->second : module + L"res";
}

// The help lines of one library, by command name.
using HelpLines = std::map<std::wstring, std::wstring, NoCaseLess>;

HelpLines readHelpLines(const std::wstring& library)
{
    HelpLines lines;
    const HMODULE module = LoadLibraryW((library + L".dll").c_str());
    if (!module)
        return lines;
    for (unsigned id = kFirstHelpLine;; ++id) {
        wchar_t text[512] = {};
        if (LoadStringW(module, id, text, 512) <= 0)
            break;
        const std::wstring line = text;
        const size_t tab = line.find(L'\t');
        if (tab != std::wstring::npos)
            lines.emplace(line.substr(0, tab), line.substr(tab + 1));
    }
    FreeLibrary(module);
    return lines;
}

// One line on the command, from its module's library, else the host's.
class HelpBook {
public:
    std::wstring describe(const ZarnCatalogEntry& entry)
    {
        for (const std::wstring& library : {libraryOf(entry.module), std::wstring(L"zarnres")}) {
            const HelpLines& lines = linesOf(library);
            const auto line = lines.find(entry.name);
            if (line != lines.end())
                return line->second;
        }
        return L"";
    }

private:
    const HelpLines& linesOf(const std::wstring& library)
    {
        auto read = m_libraries.find(library);
        if (read == m_libraries.end())
            read = m_libraries.emplace(library, readHelpLines(library)).first;
        return read->second;
    }

    std::map<std::wstring, HelpLines> m_libraries;
};

std::wstring catalogLine(const ZarnCatalogEntry& entry, HelpBook& book)
{
    std::wstring name = entry.name;
    if (!entry.localName.empty())
        name += L" (" + entry.localName + L")";
    std::wstring line = zarnFormat(L"\n  %-24s %-10s", name.c_str(), entry.module.c_str());
    if (entry.notAvailable)
        line += kHelpNotAvailable.c_str();
    const std::wstring description = book.describe(entry);
    if (!description.empty())
        line += L" " + description;
    return line;
}

void listCommands()
{
    const std::vector<ZarnCatalogEntry> entries = zarnCommandCatalog();
    HelpBook book;
    int notAvailable = 0;
    kvutPrintf(kHelpHeading);
    for (const ZarnCatalogEntry& entry : entries) {
        kvutPrintf(L"%s", catalogLine(entry, book).c_str());
        notAvailable += entry.notAvailable ? 1 : 0;
    }
    kvutPrintf(kHelpCount, static_cast<int>(entries.size()), notAvailable);
}

void describeCommand(const std::wstring& typed)
{
    // The name as typed at "Command: ": its prefixes reach the same command.
    std::wstring name = trim(typed);
    while (!name.empty() && (name[0] == L'_' || name[0] == L'\'' || name[0] == L'.'))
        name.erase(0, 1);
    HelpBook book;
    for (const ZarnCatalogEntry& entry : zarnCommandCatalog()) {
        if (equalsNoCase(entry.name, name) || (!entry.localName.empty() && equalsNoCase(entry.localName, name))) {
            kvutPrintf(L"%s", catalogLine(entry, book).c_str());
            return;
        }
    }
    const std::wstring format = hostText(kNoSuchCommand, L"\nNo command is named %s.");
    kvutPrintf(L"%s", zarnFormat(format.c_str(), name.c_str()).c_str());
}

// HELP alone lists every command; a name on the same line describes that
// one (a name on a line of its own is the next command, as in scripts).
void helpCommand()
{
    if (!zarnEditorInput().peekAnswerOnLine()) {
        listCommands();
        return;
    }
    wchar_t name[256] = {};
    kvedInitGet(0, nullptr);
    if (kvedGetString(0, hostText(kCommandNamePrompt, L"\nEnter command name: ").c_str(), name, 256) != RTNORM)
        return;
    if (trim(name).empty())
        listCommands();
    else
        describeCommand(name);
}

}  // namespace

void appendHelpCommands(std::vector<HostCommand>& commands)
{
    commands.push_back({L"HELP", helpCommand});
    commands.push_back({L"?", helpCommand});
}

}  // namespace zarn::host
