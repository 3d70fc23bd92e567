/*
 * Registers "-LAYER" and forwards it to a function toolhub exports, found by name at each run.
 */
#include "ToolhubCommands.h"

#include <host/CommandLine.h>
#include <host/HostText.h>

#include <win32/Module.h>

namespace zarn::host {
namespace {

// The function toolhub exports under the name, when toolhub is loaded.
FARPROC toolhubFunction(const char* name)
{
    // GetModuleHandleW only finds a module already loaded; it neither loads toolhub nor adds a
    // reference, so the pointer is not kept.
    HMODULE toolhub = GetModuleHandleW(L"toolhub.nrx");
    return toolhub ? GetProcAddress(toolhub, name) : nullptr;
}

void layerCommandLine()
{
    auto start = reinterpret_cast<void (*)()>(toolhubFunction("kvStartSubLayerCmd"));
    if (!start) {
        kvutPrintf(ZarnHostText{46592, L"\nThe layer command needs the module toolhub, which is not loaded."});
        return;
    }
    start();
}

}  // namespace

void appendToolhubCommands(std::vector<HostCommand>& commands)
{
    commands.push_back({L"-LAYER", layerCommandLine, L"toolhub"});
}

}  // namespace zarn::host
