/*
 * Loads the printdeskres library on first use, trying the folder of printcore.dll before the
 * system's search order, and keeps the one handle that moduleResourceHandle then hands out for
 * printcore's texts.
 */
#include <printcore/engine/PrintdeskResources.h>

#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <win32/Module.h>

#include <string>

namespace {
HMODULE printdeskres = nullptr;
}  // namespace

HMODULE getPrintdeskresHandle() {
  if (printdeskres) return printdeskres;
  wchar_t ownFile[MAX_PATH] = {};
  GetModuleFileNameW(GetModuleHandleW(L"printcore.dll"), ownFile, MAX_PATH);
  std::wstring path(ownFile);
  const size_t lastBackslash = path.rfind(L'\\');
  path.erase(lastBackslash == std::wstring::npos ? 0 : lastBackslash);
  path += L"\\printdeskres.dll";
  printdeskres = LoadLibraryW(path.c_str());
  if (!printdeskres) printdeskres = LoadLibraryW(L"printdeskres.dll");
  if (!printdeskres) kvutPrintf(L"Error: Cannot load printdeskres.dll!\n");
  return printdeskres;
}

void releasePrintdeskres() {
  if (!printdeskres) return;
  FreeLibrary(printdeskres);
  // Cleared so that the next request loads the library again rather than returning a freed handle.
  printdeskres = nullptr;
}

// printcore's texts come from printdesk's library.
HINSTANCE moduleResourceHandle() { return getPrintdeskresHandle(); }
