/*
 * Looks up user texts and keyword lists by number and falls back to the caller's default when the
 * library or the string is missing. The library for texts is loaded and freed by explicit calls,
 * the one for keywords on first use.
 */
#include "HyperlinkTexts.h"

#include <host/CommandLine.h>
#include <win32/Module.h>
#include <win32/Resources.h>

#include <string>

namespace hyperlinks {
namespace {

HINSTANCE resourceLibrary = nullptr;

HINSTANCE keywordLibrary() {
  // Being static, this is tried once: after a failed load the defaults serve for good.
  static HINSTANCE library = LoadLibraryW(L"zarnkwlres");
  return library;
}

CString loadText(HINSTANCE library, unsigned id, const wchar_t* defaultText) {
  wchar_t buffer[1001] = {};
  if (library && LoadStringW(library, id, buffer, 1001) > 0) return CString(buffer);
  return CString(defaultText);
}

}  // namespace

void loadHyperlinkResources(HMODULE self) {
  if (resourceLibrary) return;
  wchar_t modulePath[MAX_PATH] = {};
  GetModuleFileNameW(self, modulePath, MAX_PATH);
  std::wstring path(modulePath);
  const size_t lastBackslash = path.rfind(L'\\');
  // "C:\App\x.dll" becomes "C:\App" here and "C:\App\hyperlinkres.dll" below.
  path.erase(lastBackslash == std::wstring::npos ? 0 : lastBackslash);
  path += L"\\hyperlinkres.dll";
  resourceLibrary = LoadLibraryW(path.c_str());
  if (!resourceLibrary) kvutPrintf(L"Error: Cannot load hyperlinkres.dll!\n");
}

void freeHyperlinkResources() {
  if (resourceLibrary) FreeLibrary(resourceLibrary);
  // Cleared so that a later loadHyperlinkResources loads again instead of returning early.
  resourceLibrary = nullptr;
}

HINSTANCE hyperlinkResources() { return resourceLibrary; }

CString hyperlinkText(unsigned id, const wchar_t* defaultText) {
  return loadText(resourceLibrary, id, defaultText);
}

CString keywordText(unsigned id, const wchar_t* defaultText) {
  return loadText(keywordLibrary(), id, defaultText);
}

}  // namespace hyperlinks
