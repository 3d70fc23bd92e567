#include "NetLoadCommand.h"

#include <host/CommandLine.h>
#include <host/HostText.h>
#include <host/Editor.h>
#include <host/ModuleLoader.h>
#include <host/StatusCodes.h>

#include <win32/Module.h>

namespace zarn::host {
namespace {

// netbridge's entry to its loader (false while netbridge is not started).
typedef bool (*NetLoad)(const wchar_t* fileName);

NetLoad netLoadEntry()
{
    HMODULE bridge = GetModuleHandleW(L"netbridge.dll");
    return bridge ? reinterpret_cast<NetLoad>(GetProcAddress(bridge, "zarnNetLoad")) : nullptr;
}

void netLoadCommand()
{
    wchar_t fileName[2049] = {};
    if (kvedGetString(1, ZarnHostText{46590, L"Assembly file name: "}, fileName) != RTNORM)
        return;
    NetLoad load = netLoadEntry();
    // netbridge stays mapped once unloaded: its entry tells whether it runs.
    if (load && load(fileName))
        return;
    if (zarnSessionModuleLoader() && zarnSessionModuleLoader()->load(L"netbridge")) {
        load = netLoadEntry();
        if (load && load(fileName))
            return;
    }
    kvutPrintf(ZarnHostText{46591, L"\n.NET programs need the module netbridge, which is not loaded."});
}

}  // namespace

void appendNetLoadCommand(std::vector<HostCommand>& commands)
{
    commands.push_back({L"NETLOAD", netLoadCommand, L"netbridge"});
}

}  // namespace zarn::host
