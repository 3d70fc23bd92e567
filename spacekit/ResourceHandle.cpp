#include <spacekit/ResourceHandle.h>

#include <moduleframe/ResText.h>

#include <win32/Module.h>

#include <string>

namespace {
// Never freed: texts may be fetched until the process ends.
HINSTANCE resourceLibrary = nullptr;
}  // namespace

HINSTANCE g_ResourceHandle() {
  if (resourceLibrary) return resourceLibrary;

  // sculptor's own file; the host program's when sculptor is not loaded.
  wchar_t modulePath[MAX_PATH] = {};
  GetModuleFileNameW(GetModuleHandleW(KvExUtils::GetModuleName()), modulePath, MAX_PATH);
  std::wstring path(modulePath);
  const size_t lastBackslash = path.rfind(L'\\');
  path.erase(lastBackslash == std::wstring::npos ? 0 : lastBackslash);
  path += L"\\sculptorres.dll";

  // A failure is not kept, so a library put in place later is still found.
  resourceLibrary = LoadLibraryW(path.c_str());
  return resourceLibrary;
}

const wchar_t* KvExUtils::GetModuleName() { return L"sculptor.nrx"; }

// spacekit's texts (ResText::load) come from sculptor's library.
HINSTANCE moduleResourceHandle() { return g_ResourceHandle(); }
