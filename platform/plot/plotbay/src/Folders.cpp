/*
 * Answers two folders, the program's own and the one for its data, as wide paths in Windows form.
 * An override set through plotbayOverrideFolders wins; otherwise the path is worked out afresh on
 * each call from the executable's place or the environment. The mutex guards the two overrides, so
 * they can be set on one thread while another asks.
 */
#include <plotbay/Folders.h>

#include <win32/Module.h>
#include <win32/Utf16.h>

#include <cstdlib>
#include <mutex>
#include <optional>

namespace {

std::mutex foldersLock;
std::optional<std::wstring> appFolderOverride;
std::optional<std::wstring> appDataFolderOverride;

// The size test keeps a lone separator, so "/" does not become an empty path.
std::wstring withoutTrailingBackslash(std::wstring folder) {
  while (folder.size() > 1 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
  return folder;
}

std::wstring windowsForm(std::wstring path) {
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return withoutTrailingBackslash(path);
}

}  // namespace

std::wstring ZarnGetAppFullPath() {
  {
    std::lock_guard<std::mutex> guard(foldersLock);
    if (appFolderOverride) return *appFolderOverride;
  }
  wchar_t executable[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, executable, MAX_PATH);
  // A path that fills the buffer was cut, so it counts as none and the answer becomes ".".
  std::wstring path(executable, length < MAX_PATH ? length : 0);
  const size_t slash = path.find_last_of(L"\\/");
  return windowsForm(slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash));
}

std::wstring ZarnGetAppDataPath() {
  {
    std::lock_guard<std::mutex> guard(foldersLock);
    if (appDataFolderOverride) return *appDataFolderOverride;
  }
  if (const char* named = std::getenv("ZARN_APPDATA"); named && *named) return windowsForm(zarnFromUtf8(named));
  const char* home = std::getenv("HOME");
  return windowsForm(zarnFromUtf8(std::string(home && *home ? home : "/tmp") + "/.zarn/appdata"));
}

void plotbayOverrideFolders(const wchar_t* appFolder, const wchar_t* appDataFolder) {
  std::lock_guard<std::mutex> guard(foldersLock);
  // Both are cleared first, so a null argument takes an earlier override away.
  appFolderOverride.reset();
  appDataFolderOverride.reset();
  if (appFolder) appFolderOverride = windowsForm(appFolder);
  if (appDataFolder) appDataFolderOverride = windowsForm(appDataFolder);
}
