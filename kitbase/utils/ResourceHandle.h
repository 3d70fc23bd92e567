#pragma once
// kitbase's resource library kitbaseres, beside kitbase's own file: loaded
// on first use and kept until kitbase unloads.
#include <kitbase/utils/KitbaseApi.h>

#include <win32/Types.h>

// The library, or null when it cannot be loaded; then every call tries again
// and prints an error line on the command line. Unmangled, so that it can
// also be looked up by name.
extern "C" KITBASE_API HINSTANCE getResourceHandle();

// At kitbase's detach: frees the library when it was loaded.
void freeResourceLibrary();
