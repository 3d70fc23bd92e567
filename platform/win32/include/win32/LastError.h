#pragma once
// The calling thread's last error, as kernel32 keeps it.
#include <win32/Types.h>

extern "C" {
DECLSPEC_EXPORT DWORD GetLastError();
DECLSPEC_EXPORT void SetLastError(DWORD error);
}
