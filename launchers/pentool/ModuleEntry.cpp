// pentool carries the entry points of a host module, as every plug-in
// does: the module object, and kvrxEntryPoint, whose messages kitbase
// answers.
#include <moduleframe/Arx2DrxModule.h>

#include <win32/Module.h>

ZARN_IMPLEMENT_MODULE_OBJECT()

extern "C" DECLSPEC_EXPORT int kvrxEntryPoint(unsigned message, void* packet) {
  using EntryPoint = int (*)(unsigned, void*);
  // Looked up in kitbase itself: by name, this program's own entry would
  // answer. kitbase stays loaded for the life of the process.
  static const EntryPoint kitbaseEntry = [] {
    HMODULE kitbase = GetModuleHandleW(L"kitbase.dll");
    if (!kitbase) kitbase = LoadLibraryW(L"kitbase.dll");
    return kitbase ? reinterpret_cast<EntryPoint>(GetProcAddress(kitbase, "kvrxEntryPoint")) : nullptr;
  }();
  return kitbaseEntry ? kitbaseEntry(message, packet) : 0;
}
