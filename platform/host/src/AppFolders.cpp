/*
 * Works out the application data folder from the environment, turns it into a backslash path,
 * creates whatever folders are missing along it and copies it into the caller's buffer, which
 * stays untouched on every failure.
 */
#include <host/AppFolders.h>

#include <host/StatusCodes.h>

#include <win32/Files.h>
#include <win32/Utf16.h>

#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

std::string appDataFolder() {
  if (const char* named = std::getenv("ZARN_APPDATA"); named && *named) return named;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.zarn/appdata";
}

// Every missing folder of the path, outermost first.
bool makeFolders(const std::wstring& path) {
  // Searching from 1 skips a leading separator. For \a\b the prefixes are \a and then, once find
  // gives npos, the whole path, which ends the loop.
  for (size_t at = path.find(L'\\', 1); ; at = path.find(L'\\', at + 1)) {
    const std::wstring prefix = path.substr(0, at);
    if (!prefix.empty() && GetFileAttributesW(prefix.c_str()) == INVALID_FILE_ATTRIBUTES &&
        !CreateDirectoryW(prefix.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
      return false;
    if (at == std::wstring::npos) return true;
  }
}

}  // namespace

int kvutGetAppDataDir(wchar_t* buffer, int size, int) {
  std::wstring folder = zarnFromUtf8(appDataFolder());
  for (wchar_t& c : folder)
    if (c == L'/') c = L'\\';
  while (folder.size() > 1 && folder.back() == L'\\') folder.pop_back();
  if (!buffer || size <= 0 || folder.size() + 1 > static_cast<size_t>(size)) return RTERROR;
  if (!makeFolders(folder)) return RTERROR;
  std::wmemcpy(buffer, folder.c_str(), folder.size() + 1);
  return RTNORM;
}
