#include "NetLoadCommand.h"

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/ModuleLoader.h>
#include <host/StatusCodes.h>

#include <win32/Module.h>

namespace zarn::host {
namespace {

void netLoadCommand()
{
    wchar_t fileName[2049] = {};
    if (kvedGetString(1, L"Assembly file name: ", fileName) != RTNORM)
        return;
    HMODULE bridge = GetModuleHandleW(L"netbridge.dll");
    if (!bridge && zarnSessionModuleLoader() && zarnSessionModuleLoader()->load(L"netbridge"))
        bridge = GetModuleHandleW(L"netbridge.dll");
    // netbridge's entry to DotNetLoader.Load.
    auto load = bridge ? reinterpret_cast<void (*)(const wchar_t*)>(GetProcAddress(bridge, "zarnNetLoad")) : nullptr;
    if (!load) {
        kvutPrintf(L"\n.NET programs need the module netbridge, which is not loaded.");
        return;
    }
    load(fileName);
}

}  // namespace

void appendNetLoadCommand(std::vector<HostCommand>& commands)
{
    commands.push_back({L"NETLOAD", netLoadCommand, L"netbridge"});
}

}  // namespace zarn::host
