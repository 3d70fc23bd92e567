#include <mfc/ExtensionModule.h>

#include <algorithm>
#include <mutex>
#include <utility>

#include <win32/Module.h>
#include <win32/Resources.h>

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CObject)

namespace {

struct ModuleChain {
  std::recursive_mutex mutex;  // a library's destructor runs while termination holds it
  std::vector<CDynLinkLibrary*> libraries;  // newest first
  bool resourceHandleSet = false;
  HINSTANCE resourceHandle = nullptr;
  std::vector<ZarnMfcModuleEvent> events;
  bool failNextInit = false;
};

ModuleChain& chain() {
  static ModuleChain* theChain = new ModuleChain;  // outlives every module's static destructors
  return *theChain;
}

using Guard = std::lock_guard<std::recursive_mutex>;

void logStep(ModuleChain& modules, const char* step, HMODULE module) {
  modules.events.push_back(ZarnMfcModuleEvent{step, module});
}

HINSTANCE currentResourceHandle(ModuleChain& modules) {
  return modules.resourceHandleSet ? modules.resourceHandle : GetModuleHandleW(nullptr);
}

bool holdsString(HINSTANCE module, UINT id) {
  const wchar_t* text = nullptr;
  // Size 0 asks for a pointer to the text instead of a copy.
  return LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0) > 0;
}

}  // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
  ModuleChain& modules = chain();
  Guard guard(modules.mutex);
  if (state.bInitialized) return TRUE;
  if (!hModule || std::exchange(modules.failNextInit, false)) {
    logStep(modules, "init-failed", hModule);
    return FALSE;
  }
  state.bInitialized = TRUE;
  state.hModule = hModule;
  state.hResource = hModule;
  state.pFirstSharedClass = nullptr;
  state.pFirstSharedFactory = nullptr;
  logStep(modules, "init", hModule);
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll) {
  ModuleChain& modules = chain();
  Guard guard(modules.mutex);
  if (!state.bInitialized) return;
  std::vector<CDynLinkLibrary*> doomed;
  for (CDynLinkLibrary* library : modules.libraries) {
    if (bAll || library->m_hModule == state.hModule) doomed.push_back(library);
  }
  for (CDynLinkLibrary* library : doomed) delete library;
  logStep(modules, "term", state.hModule);
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem) {
  ModuleChain& modules = chain();
  Guard guard(modules.mutex);
  modules.libraries.insert(modules.libraries.begin(), this);
  logStep(modules, "dynlink", m_hModule);
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource)
    : m_hModule(hModule), m_hResource(hResource), m_bSystem(FALSE) {
  ModuleChain& modules = chain();
  Guard guard(modules.mutex);
  modules.libraries.insert(modules.libraries.begin(), this);
  logStep(modules, "dynlink", m_hModule);
}

CDynLinkLibrary::~CDynLinkLibrary() {
  ModuleChain& modules = chain();
  Guard guard(modules.mutex);
  auto& libraries = modules.libraries;
  libraries.erase(std::remove(libraries.begin(), libraries.end(), this), libraries.end());
  logStep(modules, "unlink", m_hModule);
}

HINSTANCE AfxGetResourceHandle() {
  ModuleChain& modules = chain();
  Guard guard(modules.mutex);
  return currentResourceHandle(modules);
}

void AfxSetResourceHandle(HINSTANCE hInstResource) {
  ModuleChain& modules = chain();
  Guard guard(modules.mutex);
  modules.resourceHandleSet = true;
  modules.resourceHandle = hInstResource;
}

HINSTANCE AfxGetInstanceHandle() { return GetModuleHandleW(nullptr); }

std::vector<HMODULE> zarnMfcResourceChain() {
  ModuleChain& modules = chain();
  Guard guard(modules.mutex);
  std::vector<HMODULE> order{currentResourceHandle(modules)};
  for (bool system : {false, true}) {
    for (const CDynLinkLibrary* library : modules.libraries) {
      if (static_cast<bool>(library->m_bSystem) == system && library->m_hResource)
        order.push_back(library->m_hResource);
    }
  }
  return order;
}

HINSTANCE AfxFindStringResourceHandle(UINT nID) {
  for (HMODULE module : zarnMfcResourceChain()) {
    if (holdsString(module, nID)) return module;
  }
  return AfxGetResourceHandle();
}

HINSTANCE AfxFindResourceHandle(LPCWSTR, LPCWSTR) { return AfxGetResourceHandle(); }

std::vector<ZarnMfcModuleEvent> zarnMfcModuleEvents() {
  ModuleChain& modules = chain();
  Guard guard(modules.mutex);
  return modules.events;
}

void zarnMfcClearModuleEvents() {
  ModuleChain& modules = chain();
  Guard guard(modules.mutex);
  modules.events.clear();
}

void zarnMfcFailNextExtensionInit() {
  ModuleChain& modules = chain();
  Guard guard(modules.mutex);
  modules.failNextInit = true;
}
