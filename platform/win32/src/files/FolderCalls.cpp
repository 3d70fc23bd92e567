// Removing folders, changing attributes and the run time's access test.
#include "FileErrors.h"
#include "FilePaths.h"

#include <win32/Files.h>
#include <win32/Stdio.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace zwin32;

BOOL RemoveDirectoryW(LPCWSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  // Trailing slashes must go first: lstat on "link/" would follow the link and the test for a link
  // below would miss it.
  std::string path = toNativePath(name);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  struct stat info {};
  // A link to a folder goes itself, as a directory link does on Windows; the folder stays.
  struct stat link {};
  // A dangling link counts as a folder link and is unlinked; a link to a plain file falls through
  // to ERROR_DIRECTORY.
  if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) &&
      (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode))) {
    if (unlink(path.c_str()) != 0) {
      SetLastError(win32ErrorOf(errno, path));
      return FALSE;
    }
    return TRUE;
  }
  // A missing path passes this test, and rmdir then supplies the error.
  if (stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
    SetLastError(ERROR_DIRECTORY);
    return FALSE;
  }
  if (rmdir(path.c_str()) != 0) {
    SetLastError(errno == ENOTEMPTY || errno == EEXIST ? ERROR_DIR_NOT_EMPTY : win32ErrorOf(errno, path));
    return FALSE;
  }
  return TRUE;
}

// Only FILE_ATTRIBUTE_READONLY has an effect; other bits are ignored and the call still succeeds.
BOOL SetFileAttributesW(LPCWSTR name, DWORD attributes) {
  if (!name || !*name) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const std::string path = toNativePath(name);
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    SetLastError(win32ErrorOf(errno, path));
    return FALSE;
  }
  // Setting read-only turns 0666 into 0444. Clearing it gives write back to the owner alone, so
  // the result is 0644 and not the former 0666.
  mode_t mode = info.st_mode & 07777;
  if (attributes & FILE_ATTRIBUTE_READONLY)
    mode &= static_cast<mode_t>(~(S_IWUSR | S_IWGRP | S_IWOTH));
  else
    mode |= S_IWUSR;
  if (chmod(path.c_str(), mode) != 0) {
    SetLastError(win32ErrorOf(errno, path));
    return FALSE;
  }
  return TRUE;
}

int _waccess(const wchar_t* path, int mode) {
  // Only bits 2 (write) and 4 (read) are accepted: mode 1 leaves 1 after the mask and fails with
  // EINVAL. Mode 0 asks only whether the path exists.
  if (!path || (mode & ~6)) {
    errno = EINVAL;
    return -1;
  }
  int native = F_OK;
  if (mode & 2) native |= W_OK;
  if (mode & 4) native |= R_OK;
  return access(toNativePath(path).c_str(), native) == 0 ? 0 : -1;
}
