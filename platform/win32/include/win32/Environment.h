#pragma once
// Environment variables with kernel32's results. Names are case-sensitive
// here (Linux), values are UTF-8 in the process environment.
#include <win32/Types.h>

extern "C" {

// The value's length without terminator when it fits in size characters;
// otherwise the size needed, terminator included (the buffer untouched);
// 0 and ERROR_ENVVAR_NOT_FOUND when the variable is not set.
DECLSPEC_EXPORT DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size);

// A null value removes the variable.
DECLSPEC_EXPORT BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value);

// Replaces each %NAME% of a set variable by its value; unknown names stay as
// written. Returns the characters needed, terminator included. Writes only
// when all of it fits in size characters; otherwise leaves an empty string
// (when size > 0). 0 and ERROR_INVALID_PARAMETER for a null source.
DECLSPEC_EXPORT DWORD ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR dest, DWORD size);

}  // extern "C"
