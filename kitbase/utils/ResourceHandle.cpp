#include <kitbase/utils/ResourceHandle.h>

#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <win32/Module.h>

#include <string>

namespace {
HINSTANCE resourceLibrary = nullptr;
}  // namespace

HINSTANCE getResourceHandle() {
  if (resourceLibrary) return resourceLibrary;

  // kitbase's own file by its Windows name; when no module bears that name
  // this is the host executable's path.
  wchar_t modulePath[MAX_PATH] = {};
  GetModuleFileNameW(GetModuleHandleW(L"kitbase.dll"), modulePath, MAX_PATH);
  std::wstring path(modulePath);
  const size_t lastBackslash = path.rfind(L'\\');
  path.erase(lastBackslash == std::wstring::npos ? 0 : lastBackslash);
  path += L"\\kitbaseres.dll";

  // Cached only when loaded, so a library put in place later is still found.
  resourceLibrary = LoadLibraryW(path.c_str());
  if (!resourceLibrary) kvutPrintf(L"Error: Cannot load kitbaseres.dll!\n");
  return resourceLibrary;
}

void freeResourceLibrary() {
  if (!resourceLibrary) return;
  FreeLibrary(resourceLibrary);
  resourceLibrary = nullptr;
}

HINSTANCE moduleResourceHandle() { return getResourceHandle(); }
