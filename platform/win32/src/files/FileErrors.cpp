/*
 * Translates error codes between errno and Win32 in both directions and keeps the faults that
 * tests arrange in advance. The two translations are not exact inverses, since several errno
 * values share one Win32 code and unlisted codes fall back to a general one. The faults live in
 * process-wide atomics: the zarnFail functions set them, and the take functions hand each one out
 * once and clear it. File operations ask for a fault just before the real work and fail with it if
 * there is one.
 */
#include "FileErrors.h"

#include <win32/Files.h>

#include <atomic>
#include <cerrno>
#include <sys/stat.h>

namespace zwin32 {
namespace {

std::atomic<DWORD> writeFault{ERROR_SUCCESS};
// Writes still to be let through before writeFault strikes.
std::atomic<DWORD> writesBeforeFault{0};
std::atomic<DWORD> renameFault{ERROR_SUCCESS};

// For "/a/b.txt" this checks "/a", and for "/b.txt" the root. An empty path, the default of
// win32ErrorOf, counts as having its folder.
bool folderExists(const std::string& nativePath) {
  const size_t slash = nativePath.rfind('/');
  if (slash == std::string::npos) return true;  // the current folder
  const std::string folder = slash == 0 ? "/" : nativePath.substr(0, slash);
  struct stat info {};
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

DWORD win32ErrorOf(int error, const std::string& nativePath) {
  switch (error) {
    case ENOENT:
      return folderExists(nativePath) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
      return ERROR_PATH_NOT_FOUND;
    case EEXIST:
      return ERROR_ALREADY_EXISTS;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
      return ERROR_ACCESS_DENIED;
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case ENOTEMPTY:
      return ERROR_DIR_NOT_EMPTY;
    case EXDEV:
      return ERROR_NOT_SAME_DEVICE;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    case EFBIG:
      return ERROR_FILE_TOO_LARGE;
    default:
      return ERROR_WRITE_FAULT;
  }
}

// After zarnFailFileWriteAfter(2, error) the first two calls succeed and lower the count from 2 to
// 0; the third returns the error and disarms the hook.
DWORD takeWriteFault() {
  if (writeFault.load() == ERROR_SUCCESS) return ERROR_SUCCESS;
  DWORD before = writesBeforeFault.load();
  // A failed exchange reloads before, so threads never use up the same count twice. If others
  // bring it to 0, this caller goes on to take the fault.
  while (before > 0)
    if (writesBeforeFault.compare_exchange_weak(before, before - 1)) return ERROR_SUCCESS;
  return writeFault.exchange(ERROR_SUCCESS);
}
DWORD takeRenameFault() { return renameFault.exchange(ERROR_SUCCESS); }

}  // namespace zwin32

// Without a path a missing folder cannot be told from a missing file, so ENOENT gives
// ERROR_FILE_NOT_FOUND.
DWORD zarnWin32ErrorOfErrno(int error) { return zwin32::win32ErrorOf(error); }

int zarnErrnoOfWin32Error(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return EACCES;
    case ERROR_DISK_FULL:
      return ENOSPC;
    case ERROR_FILE_TOO_LARGE:
      return EFBIG;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_DIR_NOT_EMPTY:
      return ENOTEMPTY;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY:
      return ENOMEM;
    case ERROR_INVALID_PARAMETER:
      return EINVAL;
    default:
      return EIO;
  }
}

void zarnFailNextFileWrite(DWORD error) { zarnFailFileWriteAfter(0, error); }
void zarnFailFileWriteAfter(DWORD writes, DWORD error) {
  // The count is stored before the fault because takeWriteFault looks at the fault first; a thread
  // that sees the new fault then also sees its count.
  zwin32::writesBeforeFault = writes;
  zwin32::writeFault = error;
}
void zarnFailNextFileRename(DWORD error) { zwin32::renameFault = error; }
