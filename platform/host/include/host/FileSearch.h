#pragma once
// The host's search for support files by name.
#include <win32/Types.h>

// Looks for the file: the name itself when it is a path to an existing
// file, else the name in the current drawing's folder, the current folder,
// the program's folder and the application data folder's "Support", in
// that order. RTNORM with the full path found in result (size characters,
// terminator included); RTERROR when nothing is found or the path does not
// fit, with result left as it was.
int kvedFindFile(const wchar_t* name, wchar_t* result, int size);
