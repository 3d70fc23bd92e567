#include <moduleframe/ExtensionModuleEntry.h>
#include <moduleframe/ModuleInstance.h>

#include <host/UiLibrary.h>
#include <mfc/ExtensionModule.h>

namespace {

// MFC's record of this module, with what the module itself keeps beside it.
struct ExtensionModuleRecord {
  AFX_EXTENSION_MODULE state;
  bool attached;
  HINSTANCE resourceAtAttach;  // MFC's current resource handle when set up
  HINSTANCE module;
};

ExtensionModuleRecord record = {};

void attach(HINSTANCE module, KvUiLibrary uiLibrary) {
  setModuleInstanceHandle(module);
  if (!record.attached && AfxInitExtensionModule(record.state, module)) {
    record.attached = true;
    record.resourceAtAttach = AfxGetResourceHandle();
    record.module = module;
    // Owned by MFC's chain from here on; AfxTermExtensionModule deletes it.
    new CDynLinkLibrary(record.state);
  }
  if (uiLibrary == KvUiLibrary::kInitialise) InitKvUiDLL();
}

void detach() {
  if (!record.attached) return;
  AfxTermExtensionModule(record.state);
  record.state.bInitialized = FALSE;
  record.attached = false;
}

}  // namespace

BOOL extensionModuleDllMain(HINSTANCE module, DWORD reason, KvUiLibrary uiLibrary) {
  if (reason == DLL_PROCESS_ATTACH) attach(module, uiLibrary);
  else if (reason == DLL_PROCESS_DETACH) detach();
  return TRUE;
}

bool extensionModuleAttached() { return record.attached; }
