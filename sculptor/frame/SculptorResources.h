#pragma once
// sculptor's resource library sculptorres, beside sculptor's own file.
#include <win32/Types.h>

#pragma GCC visibility push(hidden)

// The library, loaded on first use and kept until the process ends; null
// when it cannot be loaded, and then the next call tries again. Nothing is
// reported: every text has its built-in default.
HINSTANCE getModuleResourceHandle();

#pragma GCC visibility pop
