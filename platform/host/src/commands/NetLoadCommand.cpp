#include "NetLoadCommand.h"

#include "../HostTexts.h"
#include "../TextUtil.h"

#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/HostText.h>
#include <host/Editor.h>
#include <host/ModuleLoader.h>
#include <host/StatusCodes.h>

#include <win32/Format.h>
#include <win32/Module.h>

namespace zarn::host {
namespace {

// netbridge's entry to its loader: 0 loaded, 1 not found, 2 no .NET
// assembly, 3 failed (netbridge told why), 4 a folder, -1 while netbridge is
// not started.
typedef int (*NetLoad)(const wchar_t* fileName);

enum NetLoadResult { kNotStarted = -1, kLoaded = 0, kNotFound = 1, kNotAnAssembly = 2, kFolder = 4 };

NetLoad netLoadEntry()
{
    HMODULE bridge = GetModuleHandleW(L"netbridge.dll");
    return bridge ? reinterpret_cast<NetLoad>(GetProcAddress(bridge, "zarnNetLoad")) : nullptr;
}

int loadThroughNetbridge(const wchar_t* fileName)
{
    NetLoad load = netLoadEntry();
    // netbridge stays mapped once unloaded: its entry tells whether it runs.
    int result = load ? load(fileName) : kNotStarted;
    if (result == kNotStarted && zarnSessionModuleLoader() && zarnSessionModuleLoader()->load(L"netbridge")) {
        load = netLoadEntry();
        result = load ? load(fileName) : kNotStarted;
    }
    return result;
}

void netLoadCommand()
{
    wchar_t typed[2049] = {};
    kvedInitGet(0, nullptr);
    if (kvedGetString(1, ZarnHostText{46590, L"Assembly file name: "}, typed, 2049) != RTNORM)
        return;
    // Enter names nothing: there is nothing to load.
    const std::wstring fileName = trim(typed);
    if (fileName.empty())
        return;
    const int result = loadThroughNetbridge(fileName.c_str());
    if (result == kLoaded)
        return;
    std::wstring failure;
    if (result == kNotStarted) {
        kvutPrintf(ZarnHostText{46591, L"\n.NET programs need the module netbridge, which is not loaded."});
        failure = zarnFormat(ZarnHostText{41095, L"NETLOAD could not start netbridge for %s"}, fileName.c_str());
    } else if (result == kNotFound) {
        kvutPrintf(L"%s", zarnFormat(hostText(kCannotFindFile, L"\nCannot find %s.").c_str(), fileName.c_str()).c_str());
        failure = zarnFormat(ZarnHostText{41096, L"NETLOAD could not find %s"}, fileName.c_str());
    } else if (result == kFolder) {
        kvutPrintf(L"%s", zarnFormat(ZarnHostText{48242, L"\n%s is a folder, not a .NET assembly."}, fileName.c_str()).c_str());
        failure = zarnFormat(ZarnHostText{48243, L"NETLOAD was given the folder %s"}, fileName.c_str());
    } else if (result == kNotAnAssembly) {
        kvutPrintf(L"%s", zarnFormat(hostText(kNotADotNetAssembly, L"\n%s is not a .NET assembly.").c_str(),
                                     fileName.c_str()).c_str());
        failure = zarnFormat(ZarnHostText{41097, L"NETLOAD found no .NET assembly in %s"}, fileName.c_str());
    } else {
        // netbridge printed the cause, which is the runtime's or the
        // program's text: the user is told in their language what it cost.
        kvutPrintf(L"%s", zarnFormat(ZarnHostText{48714, L"\n%s was not loaded."}, fileName.c_str()).c_str());
        failure = zarnFormat(ZarnHostText{41098, L"NETLOAD could not load %s"}, fileName.c_str());
    }
    zarnNoteRunFailure(failure);
}

}  // namespace

void appendNetLoadCommand(std::vector<HostCommand>& commands)
{
    commands.push_back({L"NETLOAD", netLoadCommand, L"netbridge"});
}

}  // namespace zarn::host
