#pragma once
// Lookup of a module's own exports, shared by GetProcAddress and LoadStringW.
#include <win32/Types.h>

namespace zwin32 {

class StringIndex;

// The address of `name` when the module itself exports it; null module
// means the host executable. Null with *error set when the handle is not a
// module, the module is unloaded, or it has no such export.
void* moduleExport(HMODULE module, const char* name, DWORD* error);

// The texts of the module's zarnResourceTable (none when it exports no
// table), indexed at the first ask and kept while the module stays loaded.
// Null with *error set when the handle is not a module or it is unloaded.
const StringIndex* moduleStrings(HMODULE module, DWORD* error);

}  // namespace zwin32
