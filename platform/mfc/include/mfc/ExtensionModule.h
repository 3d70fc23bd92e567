#pragma once
// MFC's bookkeeping of extension libraries: the record each one keeps, the
// chain of CDynLinkLibrary objects that MFC searches for resources, and the
// process's current resource and instance handles. The steps are logged so
// that tests can check what a module did at load and unload.
#include <string>
#include <vector>
#include <mfc/Object.h>
#include <win32/Types.h>

class COleObjectFactory;

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized;
  HMODULE hModule;
  HMODULE hResource;
  CRuntimeClass* pFirstSharedClass;
  COleObjectFactory* pFirstSharedFactory;
};

// Fills the record for the module (once; later calls only return TRUE).
// FALSE for a null handle, and when a test asked for a failure.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Deletes the module's CDynLinkLibrary objects (every one with bAll).
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// Joins MFC's module chain when made and leaves it when deleted; made with
// `new` in a DllMain and deleted by AfxTermExtensionModule.
class CDynLinkLibrary : public CObject {
  DECLARE_DYNAMIC(CDynLinkLibrary)

 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
  CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource);
  ~CDynLinkLibrary() override;

  HMODULE m_hModule;
  HMODULE m_hResource;
  BOOL m_bSystem;
};

// Until set, the current resource and instance handles are the host executable's.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
HINSTANCE AfxGetInstanceHandle();

// The first module of the chain that holds the string, else the current
// resource handle.
HINSTANCE AfxFindStringResourceHandle(UINT nID);
// Resources other than strings are not indexed here: the current resource handle.
HINSTANCE AfxFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType);

// The order in which MFC looks for a resource: the current resource handle,
// then the extension libraries newest first, then the system ones.
std::vector<HMODULE> zarnMfcResourceChain();

// One step of the extension-module bookkeeping: "init", "init-failed",
// "term", "dynlink" (a CDynLinkLibrary joined the chain) or "unlink" (it left).
struct ZarnMfcModuleEvent {
  std::string step;
  HMODULE module;
  bool operator==(const ZarnMfcModuleEvent& other) const {
    return step == other.step && module == other.module;
  }
};
std::vector<ZarnMfcModuleEvent> zarnMfcModuleEvents();
void zarnMfcClearModuleEvents();
// The next AfxInitExtensionModule fails as if MFC could not set the module up.
void zarnMfcFailNextExtensionInit();
