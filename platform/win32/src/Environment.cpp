/*
 * Gives the process environment a wide-character interface on top of getenv, setenv and unsetenv,
 * converting names and values to and from UTF-8. Reading and expanding share one lookup that tells
 * an unset variable from an empty one.
 */
#include <win32/Environment.h>
#include <win32/LastError.h>
#include <win32/Utf16.h>

#include <cstdlib>
#include <cwchar>
#include <optional>
#include <string>

namespace {

std::optional<std::wstring> variable(std::wstring_view name) {
  if (name.empty()) return std::nullopt;
  const char* value = std::getenv(zarnToUtf8(name).c_str());
  if (!value) return std::nullopt;
  return zarnFromUtf8(value);
}

// A %name% pair is replaced by its value; an unknown name stays with its percent signs. "%%" has
// an empty name, which is never looked up, so it stays "%%". Inserted values are not expanded
// again.
std::wstring expand(std::wstring_view source) {
  std::wstring out;
  size_t i = 0;
  while (i < source.size()) {
    if (source[i] != L'%') {
      out += source[i++];
      continue;
    }
    size_t close = source.find(L'%', i + 1);
    if (close == std::wstring_view::npos) {  // an unfinished name stays as it is
      out.append(source.substr(i));
      break;
    }
    std::optional<std::wstring> value = variable(source.substr(i + 1, close - i - 1));
    out += value ? *value : std::wstring(source.substr(i, close - i + 1));
    i = close + 1;
  }
  return out;
}

}  // namespace

DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size) {
  std::optional<std::wstring> value = name ? variable(name) : std::nullopt;
  if (!value) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  // The size asked for counts the terminator, the size returned after copying does not. For the
  // value "abc", a size of 3 returns 4 and copies nothing, while a size of 4 copies and returns 3.
  if (!buffer || value->size() >= size) return static_cast<DWORD>(value->size() + 1);
  std::wmemcpy(buffer, value->c_str(), value->size() + 1);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(value->size());
}

BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value) {
  if (!name || !*name || std::wcschr(name, L'=')) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string narrowName = zarnToUtf8(name);
  // A null value removes the variable; an empty string sets it to empty.
  int result = value ? setenv(narrowName.c_str(), zarnToUtf8(value).c_str(), 1) : unsetenv(narrowName.c_str());
  if (result != 0) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  return TRUE;
}

DWORD ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR dest, DWORD size) {
  if (!source) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::wstring expanded = expand(source);
  DWORD needed = static_cast<DWORD>(expanded.size() + 1);
  if (dest && needed <= size) {
    std::wmemcpy(dest, expanded.c_str(), needed);
  } else if (dest && size > 0) {
    // Too small a buffer gets an empty string, not a cut one, and the return value still tells the
    // size needed.
    dest[0] = L'\0';
  }
  return needed;
}
