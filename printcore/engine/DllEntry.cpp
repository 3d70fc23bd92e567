// printcore's DLL entry: an MFC extension library (the load fails when MFC
// refuses it); printdeskres goes when printcore goes.
#include <printcore/engine/PrintdeskResources.h>

#include <moduleframe/ModuleInstance.h>

#include <mfc/ExtensionModule.h>

namespace {
AFX_EXTENSION_MODULE printcoreModule = {};
}  // namespace

extern "C" DECLSPEC_EXPORT BOOL DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    setModuleInstanceHandle(module);
    if (!AfxInitExtensionModule(printcoreModule, module)) return 0;
    // Owned by MFC's chain from here on; AfxTermExtensionModule deletes it.
    new CDynLinkLibrary(printcoreModule);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(printcoreModule);
    releasePrintdeskres();
  }
  return 1;
}
