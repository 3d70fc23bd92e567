// A module whose initialisation fails.
#include <host/CommandLine.h>

#include <win32/Types.h>

extern "C" DECLSPEC_EXPORT int kvrxEntryPoint(unsigned message, void*)
{
    kvutPrintf(L"\n[failing probe] message %u", message);
    return message == 1 ? 3 : 0;
}
