#pragma once
// Finding a file as the host's search path does.
#include <host/StatusCodes.h>

#include <cstddef>

// The full path of `name` in `result` (`size` counts the terminator):
// the name itself when it is absolute, else the first of the current
// folder, the current drawing's folder (DWGPREFIX) and the host
// executable's folder that holds it. RTERROR when none does or the path
// does not fit.
int kvedFindFile(const wchar_t* name, wchar_t* result, size_t size);
