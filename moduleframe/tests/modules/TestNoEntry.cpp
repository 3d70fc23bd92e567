// A module with a module object but neither entry export; an extension
// module that leaves the host UI library alone.
#include <moduleframe/Arx2DrxModule.h>
#include <moduleframe/ExtensionModuleEntry.h>

ZARN_IMPLEMENT_MODULE_OBJECT()

extern "C" DECLSPEC_EXPORT BOOL DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  return extensionModuleDllMain(module, reason, KvUiLibrary::kLeave);
}
