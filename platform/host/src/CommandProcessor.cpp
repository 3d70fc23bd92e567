#include <host/CommandProcessor.h>

#include "CommandState.h"
#include "TextUtil.h"

#include <host/CommandLine.h>
#include <host/EditorInput.h>
#include <host/HostCommands.h>

namespace {

int g_commandDepth = 0;
bool g_quitRequested = false;

// Counts the command as running while it runs.
class RunningCommand {
public:
    RunningCommand() { ++g_commandDepth; }
    ~RunningCommand() { --g_commandDepth; }
    RunningCommand(const RunningCommand&) = delete;
    RunningCommand& operator=(const RunningCommand&) = delete;
};

// The name without the "_" and "'" prefixes, in any order.
std::wstring withoutPrefixes(const std::wstring& typed)
{
    size_t start = 0;
    while (start < typed.size() && (typed[start] == L'_' || typed[start] == L'\''))
        ++start;
    return typed.substr(start);
}

// The module command stack will be asked first, once there is one.
const HostCommand* findCommand(const std::wstring& name)
{
    if (const HostCommand* command = zarnFindHostCommand(name.c_str()))
        return command;
    // "-NAME" is a command of its own where one is registered; otherwise
    // the command-line version is the command itself.
    if (name.size() > 1 && name[0] == L'-')
        return zarnFindHostCommand(name.c_str() + 1);
    return nullptr;
}

bool runTyped(const std::wstring& typed)
{
    const std::wstring name = withoutPrefixes(zarn::host::trim(typed));
    if (name.empty())
        return true;
    const HostCommand* command = findCommand(name);
    if (!command) {
        kvutPrintf(L"\nUnknown command \"%s\".", zarn::host::toUpper(name).c_str());
        return false;
    }
    RunningCommand running;
    command->run();
    return true;
}

}  // namespace

namespace zarn::host {

int commandActiveFlags()
{
    return (g_commandDepth > 0 ? 1 : 0) | (g_commandDepth > 1 ? 2 : 0);
}

}  // namespace zarn::host

bool zarnRunCommand(const wchar_t* name)
{
    const std::wstring typed = name ? name : L"";
    zarnCommandLine().write(L"\nCommand: ");
    zarnCommandLine().writeAnswer(typed);
    return runTyped(typed);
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
        runTyped(*typed);
    }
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
