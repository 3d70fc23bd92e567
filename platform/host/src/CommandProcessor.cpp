#include <host/CommandProcessor.h>

#include "CommandState.h"
#include "TextUtil.h"
#include "cmdstack/CommandDispatch.h"

#include <host/CommandContext.h>
#include <host/CommandLine.h>
#include <host/EditorInput.h>
#include <host/LispControl.h>

namespace {

bool g_quitRequested = false;
bool g_scriptFileRunning = false;

}  // namespace

namespace zarn::host {

int commandActiveFlags()
{
    const int depth = runningCommandCount();
    const bool byProgram = depth > 0 && kvedCurrentCommandContext()->isCalledByProgram();
    return (depth > 0 ? 1 : 0) | (depth > 1 ? 2 : 0) | (g_scriptFileRunning ? 4 : 0) | lispActiveFlags()
        | (byProgram ? 0x40 : 0);
}

}  // namespace zarn::host

bool zarnRunCommand(const wchar_t* name)
{
    const std::wstring typed = name ? name : L"";
    zarnCommandLine().write(L"\nCommand: ");
    zarnCommandLine().writeAnswer(typed);
    return zarn::host::runTypedCommand(typed);
}

void zarnRunScript()
{
    bool prompted = false;
    while (!g_quitRequested) {
        if (!prompted)
            zarnCommandLine().write(L"\nCommand: ");
        const std::optional<std::wstring> typed = zarnEditorInput().nextAnswer(false);
        if (!typed)
            return;
        // Enter at "Command: " does nothing; the prompt stays as it is.
        prompted = zarn::host::trim(*typed).empty();
        if (prompted)
            continue;
        zarnCommandLine().writeAnswer(*typed);
        zarn::host::runTypedCommand(*typed);
    }
}

void zarnRunScriptFile(const std::vector<std::wstring>& lines)
{
    for (const std::wstring& line : lines)
        zarnEditorInput().queueLine(line);
    g_scriptFileRunning = true;
    zarnRunScript();
    g_scriptFileRunning = false;
}

bool zarnScriptFileRunning()
{
    return g_scriptFileRunning;
}

void zarnRequestQuit()
{
    g_quitRequested = true;
}

bool zarnQuitRequested()
{
    return g_quitRequested;
}

void zarnClearQuit()
{
    g_quitRequested = false;
}
