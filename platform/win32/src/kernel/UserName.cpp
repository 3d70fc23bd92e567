/*
 * Answers the Windows user name call from the USER variable or, when that is unset or empty, from
 * the account database.
 */
#include <win32/LastError.h>
#include <win32/UserName.h>
#include <win32/Utf16.h>

#include <cstdlib>
#include <cwchar>
#include <pwd.h>
#include <string>
#include <unistd.h>

BOOL GetUserNameW(LPWSTR buffer, LPDWORD size) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string name;
  if (const char* user = std::getenv("USER"); user && *user) {
    name = user;
  } else if (const passwd* account = getpwuid(getuid())) {
    name = account->pw_name;
  }
  const std::wstring wide = zarnFromUtf8(name);
  // Counts the terminator: "anna" needs 5. The caller gets this number on success and when the
  // buffer is too small.
  const DWORD needed = static_cast<DWORD>(wide.size() + 1);
  if (!buffer || *size < needed) {
    *size = needed;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::wmemcpy(buffer, wide.c_str(), needed);
  *size = needed;
  return TRUE;
}
