// FindFirstFileW, FindNextFileW and FindClose.
#include "FileErrors.h"
#include "FilePaths.h"
#include "Wildcard.h"

#include <win32/Files.h>
#include <win32/Strings.h>
#include <win32/Utf16.h>

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace zwin32;

namespace {

// One search in progress. FindFirstFileW fills matches once, so later changes in the folder do not
// show, and FindNextFileW hands them out from next on. The pointer itself serves as the HANDLE and
// stays in searches() until FindClose deletes it.
struct Search {
  std::vector<WIN32_FIND_DATAW> matches;
  size_t next = 0;
};

// Guards the set of live searches and their positions. FindNextFileW keeps it through the copy, so
// FindClose cannot delete a search that is being read.
std::mutex& searchLock() {
  static std::mutex lock;
  return lock;
}

std::set<Search*>& searches() {
  static std::set<Search*> all;
  return all;
}

// FILETIME counts 100-nanosecond steps from 1601-01-01.
FILETIME toFileTime(const timespec& time) {
  constexpr ULONGLONG kSecondsFrom1601To1970 = 11644473600ULL;
  // Unsigned wrap-around still gives the right sum for negative tv_sec, back to 1601. Nanoseconds
  // round down: tv_sec 0 with tv_nsec 250 gives 116444736000000002.
  const ULONGLONG ticks = (static_cast<ULONGLONG>(time.tv_sec) + kSecondsFrom1601To1970) * 10000000ULL +
                          static_cast<ULONGLONG>(time.tv_nsec) / 100;
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// Fails only when the name can be read neither through a link nor as one, for instance when it was
// deleted after readdir returned it; the caller then leaves it out.
bool describeSearch(const std::string& path, const std::wstring& name, WIN32_FIND_DATAW& data) {
  struct stat info {};
  // A dangling link is still a name in the folder.
  if (stat(path.c_str(), &info) != 0 && lstat(path.c_str(), &info) != 0) return false;
  data = WIN32_FIND_DATAW{};
  const bool folder = S_ISDIR(info.st_mode);
  if (folder) data.dwFileAttributes |= FILE_ATTRIBUTE_DIRECTORY;
  // One write bit for anybody is enough to clear read-only: mode 0444 sets the attribute, 0464
  // does not.
  if (!(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) data.dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
  if (name.size() > 1 && name[0] == L'.' && name != L"..") data.dwFileAttributes |= FILE_ATTRIBUTE_HIDDEN;
  // A link describes its target, and says it is a link, as Windows reports a symbolic link.
  struct stat link {};
  if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) data.dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
  // NORMAL is valid only on its own, so it is set last, when no other attribute applies.
  if (!data.dwFileAttributes) data.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
  data.ftLastWriteTime = toFileTime(info.st_mtim);
  data.ftLastAccessTime = toFileTime(info.st_atim);
  // struct stat carries no creation time, so the last write stands in for it.
  data.ftCreationTime = data.ftLastWriteTime;
  const ULONGLONG size = folder ? 0 : static_cast<ULONGLONG>(info.st_size);
  // 5 GiB, 5368709120 bytes, splits into high 1 and low 1073741824.
  data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data.nFileSizeLow = static_cast<DWORD>(size);
  // Leaves room for the terminator: a name longer than MAX_PATH - 1 characters is cut.
  const size_t length = std::min(name.size(), static_cast<size_t>(MAX_PATH - 1));
  std::wmemcpy(data.cFileName, name.c_str(), length);
  data.cFileName[length] = L'\0';
  return true;
}

}  // namespace

HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data) {
  if (!pattern || !*pattern || !data) {
    SetLastError(pattern && *pattern ? ERROR_INVALID_PARAMETER : ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  const std::wstring full = fullWindowsPath(pattern);
  const size_t slash = full.find_last_of(L'\\');
  // Only the last part is a pattern: "C:\docs\*.txt" splits into "*.txt" and the folder "C:\docs".
  // A path ending in a backslash leaves wanted empty, which matches nothing below and ends in
  // ERROR_FILE_NOT_FOUND.
  const std::wstring wanted = full.substr(slash + 1);
  std::wstring root = full.substr(0, slash);
  if (root.empty()) root = L"\\";
  const std::string folder = toNativePath(root);

  DIR* dir = opendir(folder.c_str());
  if (!dir) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto search = std::make_unique<Search>();
  while (const dirent* entry = readdir(dir)) {
    const std::wstring name = zarnFromUtf8(entry->d_name);
    if (wanted.empty() || !matchesWildcard(wanted, name)) continue;
    WIN32_FIND_DATAW match;
    if (describeSearch(folder + (folder.back() == '/' ? "" : "/") + entry->d_name, name, match))
      search->matches.push_back(match);
  }
  closedir(dir);
  if (search->matches.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // readdir has no fixed order. Names that differ only in case are ordered by wcscmp, so the
  // result is the same on every run.
  std::sort(search->matches.begin(), search->matches.end(),
            [](const WIN32_FIND_DATAW& a, const WIN32_FIND_DATAW& b) {
              const int order = _wcsicmp(a.cFileName, b.cFileName);
              return order != 0 ? order < 0 : std::wcscmp(a.cFileName, b.cFileName) < 0;
            });
  *data = search->matches[0];
  // Match 0 has just been handed out, so FindNextFileW starts at 1.
  search->next = 1;
  std::lock_guard<std::mutex> lock(searchLock());
  Search* handle = search.release();
  searches().insert(handle);
  return handle;
}

BOOL FindNextFileW(HANDLE handle, LPWIN32_FIND_DATAW data) {
  std::lock_guard<std::mutex> lock(searchLock());
  auto* search = static_cast<Search*>(handle);
  // The handle is looked up by address before it is dereferenced, so a closed or foreign one is
  // refused without reading its memory.
  if (!searches().count(search) || !data) {
    SetLastError(data ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // next stays put here, so further calls keep giving ERROR_NO_MORE_FILES.
  if (search->next >= search->matches.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *data = search->matches[search->next++];
  return TRUE;
}

BOOL FindClose(HANDLE handle) {
  std::lock_guard<std::mutex> lock(searchLock());
  auto* search = static_cast<Search*>(handle);
  // erase returns 0 for a handle not in the set, so a second close fails instead of deleting
  // twice.
  if (!searches().erase(search)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  delete search;
  return TRUE;
}
