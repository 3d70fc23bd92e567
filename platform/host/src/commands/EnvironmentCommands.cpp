/*
 * Reads and writes the host's environment values from the command line. Both commands ask for a
 * name first and end silently when the prompt fails or the name is empty; SETENV then asks for the
 * value and reports only a failure.
 */
#include "EnvironmentCommands.h"

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/EnvironmentValues.h>
#include <host/HostText.h>
#include <host/StatusCodes.h>

#include <win32/Format.h>

namespace zarn::host {
namespace {

constexpr int kNameSize = 256;
constexpr int kValueSize = 4096;

void getenvCommand()
{
    wchar_t name[kNameSize] = {};
    kvedInitGet(0, nullptr);
    if (kvedGetString(0, ZarnHostText{46130, L"\nEnter variable name: "}, name, kNameSize) != RTNORM || !name[0])
        return;
    wchar_t value[kValueSize] = {};
    // A failed read is reported as not found, so a value that is set but empty still prints, as
    // "NAME = ".
    if (kvedGetEnv(name, value, kValueSize) != RTNORM) {
        kvutPrintf(ZarnHostText{46530, L"\n\"%s\" not found."}, name);
        return;
    }
    kvutPrintf(L"\n%s = %s", name, value);
}

void setenvCommand()
{
    wchar_t name[kNameSize] = {};
    kvedInitGet(0, nullptr);
    if (kvedGetString(0, ZarnHostText{46130, L"\nEnter variable name: "}, name, kNameSize) != RTNORM || !name[0])
        return;
    wchar_t value[kValueSize] = {};
    const std::wstring prompt = zarnFormat(ZarnHostText{46531, L"\nValue for %s: "}, name);
    kvedInitGet(0, nullptr);
    // The 1 takes the rest of the line, so a value may hold spaces, while the name prompt's 0 ends
    // at one. An empty value is not refused here, unlike an empty name.
    if (kvedGetString(1, prompt.c_str(), value, kValueSize) != RTNORM)
        return;
    if (kvedSetEnv(name, value) != RTNORM)
        kvutPrintf(ZarnHostText{46532, L"\nCannot set \"%s\"."}, name);
}

}  // namespace

void appendEnvironmentCommands(std::vector<HostCommand>& commands)
{
    commands.push_back({L"GETENV", getenvCommand});
    commands.push_back({L"SETENV", setenvCommand});
}

}  // namespace zarn::host
