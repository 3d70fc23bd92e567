#include "SculptorResources.h"

#include <moduleframe/ResText.h>

#include <win32/Module.h>

#include <string>

namespace {
HINSTANCE resourceLibrary = nullptr;
}  // namespace

HINSTANCE getModuleResourceHandle() {
  if (resourceLibrary) return resourceLibrary;

  // sculptor's own file by its Windows name, so the library is found beside
  // it wherever the host executable lies.
  wchar_t modulePath[MAX_PATH] = {};
  GetModuleFileNameW(GetModuleHandleW(L"sculptor.nrx"), modulePath, MAX_PATH);
  std::wstring path(modulePath);
  const size_t lastBackslash = path.rfind(L'\\');
  path.erase(lastBackslash == std::wstring::npos ? 0 : lastBackslash);
  path += L"\\sculptorres.dll";

  resourceLibrary = LoadLibraryW(path.c_str());
  return resourceLibrary;
}

HINSTANCE moduleResourceHandle() { return getModuleResourceHandle(); }
