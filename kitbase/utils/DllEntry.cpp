// kitbase's DLL entry: an MFC extension library with the host UI library
// initialised for it; its resource library goes when it goes.
#include <kitbase/utils/ResourceHandle.h>

#include <moduleframe/ExtensionModuleEntry.h>

extern "C" DECLSPEC_EXPORT BOOL DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  extensionModuleDllMain(module, reason, KvUiLibrary::kInitialise);
  if (reason == DLL_PROCESS_DETACH) freeResourceLibrary();
  return TRUE;
}
