// A module with only kvrxEntryPoint, as kitbase has: it tells each message.
#include <host/CommandLine.h>

#include <win32/Types.h>

extern "C" DECLSPEC_EXPORT int kvrxEntryPoint(unsigned message, void* packet)
{
    kvutPrintf(L"\n[entry probe] message %u, packet %s", message, packet ? L"set" : L"null");
    return 0;
}
