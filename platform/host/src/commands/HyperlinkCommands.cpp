/*
 * Forwards each hyperlink command to an exported function of one library. The wrappers differ only
 * in the export name they pass, because a command table entry holds a function without arguments.
 */
#include "HyperlinkCommands.h"

#include <host/CommandLine.h>
#include <host/HostText.h>

#include <win32/Module.h>

namespace zarn::host {
namespace {

// The library's export of the name; the library stays loaded for the session.
void runHyperlinkExport(const char* name)
{
    // Shared by the four commands. After a failed load it stays null, so the next command tries
    // the load again.
    static HMODULE library = nullptr;
    if (!library)
        library = LoadLibraryW(L"HyperLink.dll");
    // The cast fixes the contract: an export takes no arguments and returns nothing. A missing
    // export gives null and so the same message as a missing library.
    auto command = library ? reinterpret_cast<void (*)()>(GetProcAddress(library, name)) : nullptr;
    if (!command) {
        kvutPrintf(ZarnHostText{46593, L"\nThe hyperlink commands need the library HyperLink, which cannot be loaded."});
        return;
    }
    command();
}

void hyperlinkDialog() { runHyperlinkExport("hyperlinkDlg"); }
void hyperlinkCommandLine() { runHyperlinkExport("hyperlink"); }
void hyperlinkOpen() { runHyperlinkExport("hyperlinkopen"); }
void pasteAsHyperlink() { runHyperlinkExport("pasteashyperlink"); }

}  // namespace

void appendHyperlinkCommands(std::vector<HostCommand>& commands)
{
    commands.push_back({L"HYPERLINK", hyperlinkDialog, L"hyperlink"});
    commands.push_back({L"-HYPERLINK", hyperlinkCommandLine, L"hyperlink"});
    commands.push_back({L"HYPERLINKOPEN", hyperlinkOpen, L"hyperlink"});
    commands.push_back({L"PASTEASHYPERLINK", pasteAsHyperlink, L"hyperlink"});
}

}  // namespace zarn::host
