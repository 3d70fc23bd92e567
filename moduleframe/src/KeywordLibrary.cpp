#include <moduleframe/KeywordLibrary.h>
#include <moduleframe/ResText.h>

#include <win32/Module.h>

namespace {
// Constant-initialised, so it is null before any static initialiser runs.
HINSTANCE keywordLibrary = nullptr;
}  // namespace

void loadKeywordLibrary() {
  // Never freed: the module's texts may be fetched until it is unloaded.
  keywordLibrary = LoadLibraryW(L"zarnkwlres");
}

HINSTANCE keywordLibraryHandle() { return keywordLibrary; }

const wchar_t* ResText::loadKeyword() { return fetch(keywordLibrary); }
