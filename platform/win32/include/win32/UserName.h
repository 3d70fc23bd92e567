#pragma once
// The name of the user the process runs as (advapi32's GetUserNameW): the
// USER variable, else the account's login name.
#include <win32/Types.h>

extern "C" {

// size: in, the buffer's characters; out, the characters written with the
// terminator, or when the buffer is too small (ERROR_INSUFFICIENT_BUFFER)
// the characters needed.
DECLSPEC_EXPORT BOOL GetUserNameW(LPWSTR buffer, LPDWORD size);

}  // extern "C"
