// material's DLL entry: an MFC extension library, so that MFC finds the
// module's run-time classes, with the host UI library initialised for it.
#include <moduleframe/ExtensionModuleEntry.h>

extern "C" DECLSPEC_EXPORT BOOL DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  return extensionModuleDllMain(module, reason, KvUiLibrary::kInitialise);
}
