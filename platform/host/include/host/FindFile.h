#pragma once
// The host's file search: a file named as given (absolute, or relative to
// the current folder), else in the current drawing's folder, else in the
// host program's folder.
#include <host/StatusCodes.h>

#include <cstddef>

// RTNORM with the full path found (`size` counts the terminator); RTERROR
// when no file of that name is found, for an empty name, or when the path
// does not fit.
int kvedFindFile(const wchar_t* name, wchar_t* result, size_t size);
