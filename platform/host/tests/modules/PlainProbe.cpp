// A library without any entry the host knows.
#include <win32/Types.h>

extern "C" DECLSPEC_EXPORT int plainProbeValue()
{
    return 42;
}
