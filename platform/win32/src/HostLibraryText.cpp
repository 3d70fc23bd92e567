#include <win32/HostLibraryText.h>
#include <win32/Module.h>
#include <win32/Resources.h>

const wchar_t* zarnHostLibraryText(unsigned int id, const wchar_t* builtIn) {
  // Loaded on first use and kept to the end: programs that show no host
  // text never load it.
  static const HMODULE library = LoadLibraryW(L"zarnres");
  const wchar_t* found = nullptr;
  if (library && LoadStringW(library, id, reinterpret_cast<LPWSTR>(&found), 0) > 0 && found) return found;
  return builtIn;
}
