// The shell's path functions over Windows-form texts.
#include <win32/ShellPath.h>

#include <win32/Files.h>

#include <cwchar>
#include <cwctype>

namespace {

bool separator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool driveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// The length of the path's root: "\\server\share\" (its closing separator
// when there is one), "C:\" or "C:", a leading "\"; 0 when it has none.
size_t rootLength(const wchar_t* path) {
  if (!path || !*path) return 0;
  if (separator(path[0]) && separator(path[1])) {
    size_t at = 2;
    for (int part = 0; part < 2; ++part) {
      while (path[at] && !separator(path[at])) ++at;
      if (!path[at]) return at;
      ++at;  // the separator after the server, then after the share
    }
    return at;
  }
  if (driveLetter(path[0]) && path[1] == L':') return separator(path[2]) ? 3 : 2;
  return separator(path[0]) ? 1 : 0;
}

bool sameCharacter(wchar_t a, wchar_t b) {
  if (separator(a) && separator(b)) return true;
  return std::towlower(a) == std::towlower(b);
}

}  // namespace

BOOL PathIsRelativeW(LPCWSTR path) { return rootLength(path) == 0 ? TRUE : FALSE; }

LPWSTR PathAddBackslashW(LPWSTR path) {
  if (!path) return nullptr;
  const size_t length = std::wcslen(path);
  if (length == 0 || path[length - 1] == L'\\') return path + length;
  if (length + 2 > MAX_PATH) return nullptr;
  path[length] = L'\\';
  path[length + 1] = L'\0';
  return path + length + 1;
}

BOOL PathIsSameRootW(LPCWSTR path1, LPCWSTR path2) {
  const size_t length1 = rootLength(path1);
  const size_t length2 = rootLength(path2);
  // A share's root without its closing separator matches one with it.
  auto bare = [](LPCWSTR path, size_t length) { return length > 0 && separator(path[length - 1]) ? length - 1 : length; };
  const size_t compare1 = length1 > 1 ? bare(path1, length1) : length1;
  const size_t compare2 = length2 > 1 ? bare(path2, length2) : length2;
  if (compare1 == 0 || compare1 != compare2) return FALSE;
  for (size_t at = 0; at < compare1; ++at)
    if (!sameCharacter(path1[at], path2[at])) return FALSE;
  return TRUE;
}

BOOL PathFileExistsW(LPCWSTR path) {
  if (!path || !*path) return FALSE;
  return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES ? TRUE : FALSE;
}

LPWSTR PathFindExtensionW(LPCWSTR path) {
  if (!path) return nullptr;
  const wchar_t* dot = nullptr;
  const wchar_t* at = path;
  for (; *at; ++at) {
    if (separator(*at) || *at == L' ') dot = nullptr;
    else if (*at == L'.') dot = at;
  }
  return const_cast<LPWSTR>(dot ? dot : at);
}
