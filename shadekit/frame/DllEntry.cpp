// shadekit's DLL entry: an MFC extension library, with the host UI library
// initialised for it.
#include <moduleframe/ExtensionModuleEntry.h>

extern "C" DECLSPEC_EXPORT BOOL DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  return extensionModuleDllMain(module, reason, KvUiLibrary::kInitialise);
}
