// drawdiff's DLL entry: an MFC extension library that registers nothing
// with the host. Its two exports are in Exports.cpp.
#include <mfc/ExtensionModule.h>

#include <new>

namespace {
AFX_EXTENSION_MODULE drawdiffModule = {};
}  // namespace

extern "C" DECLSPEC_EXPORT BOOL DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(drawdiffModule, module))
      return 0;
    // Owned by MFC's chain from here on; AfxTermExtensionModule deletes it.
    new CDynLinkLibrary(drawdiffModule);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(drawdiffModule);
  }
  return 1;
}
