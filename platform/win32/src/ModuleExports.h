#pragma once
// Lookup of a module's own exports, shared by GetProcAddress and LoadStringW.
#include <win32/Types.h>

namespace zwin32 {

// The address of `name` when the module itself exports it; null module
// means the host executable. Null with *error set when the handle is not a
// module, the module is unloaded, or it has no such export.
void* moduleExport(HMODULE module, const char* name, DWORD* error);

}  // namespace zwin32
