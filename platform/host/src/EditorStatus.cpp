/*
 * Answers small status queries from two counters of its own, the active drags and the CVPORT
 * variable.
 */
#include <host/EditorStatus.h>

#include "jig/DragLog.h"

#include <host/SysVars.h>

namespace {

unsigned char g_commandVersion = 1;
int g_commandPromptPosts = 0;

}  // namespace

unsigned char kvedInitCommandVersion(unsigned char version)
{
    g_commandVersion = version;
    return g_commandVersion;
}

int kvedGetCommandVersion()
{
    return g_commandVersion;
}

int kvedIsDragging()
{
    return zarn::host::activeDrags() > 0 ? 1 : 0;
}

// Ignores the point given and returns the current viewport's number, or 0 if the variable can't be
// read.
int kvedGetWinNum(int, int)
{
    resbuf value{};
    if (kvedGetVar(L"CVPORT", &value) != RTNORM)
        return 0;
    return value.restype == RTSHORT ? value.resval.rint : static_cast<int>(value.resval.rlong);
}

void kvedPostCommandPrompt()
{
    ++g_commandPromptPosts;
}

int zarnCommandPromptPosts()
{
    return g_commandPromptPosts;
}
