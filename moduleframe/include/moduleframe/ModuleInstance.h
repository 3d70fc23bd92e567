#pragma once
// The module's own instance handle, stored by its DLL entry at process
// attach; the application object copies it when the host initialises it.
// Null in a module whose DLL entry stores nothing.
#include <win32/Types.h>

#pragma GCC visibility push(hidden)

HINSTANCE moduleInstanceHandle();
void setModuleInstanceHandle(HINSTANCE module);

#pragma GCC visibility pop
