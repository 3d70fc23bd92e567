/*
 * Loads material's resource library on demand and serves texts from it. The handle is cached in
 * one variable that the functions and MaterialResourceScope share through getModuleResourceHandle,
 * and it is not freed here.
 */
#include "frame/MaterialResources.h"

#include <moduleframe/ResText.h>

#include <mfc/ExtensionModule.h>
#include <win32/Module.h>

#include <string>

namespace {
HINSTANCE resourceLibrary = nullptr;
}  // namespace

HINSTANCE getModuleResourceHandle() {
  if (resourceLibrary) return resourceLibrary;
  // material's own file by its Windows name; else the host executable's
  // folder.
  wchar_t modulePath[MAX_PATH] = {};
  HMODULE self = GetModuleHandleW(L"material.nrx");
  GetModuleFileNameW(self, modulePath, MAX_PATH);
  std::wstring path(modulePath);
  const size_t lastBackslash = path.rfind(L'\\');
  // "C:\App\material.nrx" is cut to "C:\App", and the next line makes it "C:\App\materialres.dll".
  path.erase(lastBackslash == std::wstring::npos ? 0 : lastBackslash);
  path += L"\\materialres.dll";
  resourceLibrary = LoadLibraryW(path.c_str());
  return resourceLibrary;
}

HINSTANCE moduleResourceHandle() { return getModuleResourceHandle(); }

CString materialText(unsigned id) {
  CString text;
  if (HINSTANCE library = getModuleResourceHandle()) text.LoadString(library, id);
  return text;
}

MaterialResourceScope::MaterialResourceScope() : m_former(AfxGetResourceHandle()) {
  // When the library is missing, the current module stays in place, and the destructor just sets
  // the same one again.
  if (HINSTANCE library = getModuleResourceHandle()) AfxSetResourceHandle(library);
}

MaterialResourceScope::~MaterialResourceScope() { AfxSetResourceHandle(m_former); }
