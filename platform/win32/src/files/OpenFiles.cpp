// CreateFileW and the calls on its handles.
#include "OpenFiles.h"

#include "FileErrors.h"
#include "FilePaths.h"
#include "../spooler/SpoolFolder.h"

#include <win32/FileMapping.h>
#include <win32/Files.h>
#include <win32/Threads.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace zwin32 {
namespace {

// Guards the set of open files. CreateFileW holds it from its sharing check until the new handle
// is in the set, so two opens cannot both pass the check unseen by each other.
std::mutex& openFilesLock() {
  static std::mutex lock;
  return lock;
}

std::set<OpenFile*>& openFiles() {
  static std::set<OpenFile*> files;
  return files;
}

// Reduces an access mask to the read and write bits, the only ones the sharing rules and the
// ReadFile and WriteFile checks look at.
DWORD normalisedAccess(DWORD access) {
  if (access & GENERIC_ALL) access |= GENERIC_READ | GENERIC_WRITE;
  return access & (GENERIC_READ | GENERIC_WRITE);
}

// Compares device and inode instead of paths, so a file reached through a hard or symbolic link is
// recognised as the same one.
bool sameFile(const OpenFile& file, const struct stat& info) {
  return file.device == static_cast<unsigned long long>(info.st_dev) &&
         file.inode == static_cast<unsigned long long>(info.st_ino);
}

// Windows' rule: the new open must share what every other handle does, and
// every other handle must share what the new open does.
bool conflicts(const OpenFile& other, DWORD access, DWORD share) {
  // Say a handle reads and shares only reading. A new open that asks to write fails the second
  // test, even if it shares everything itself.
  const DWORD asked = normalisedAccess(access);
  if ((asked & GENERIC_READ) && !(other.share & FILE_SHARE_READ)) return true;
  if ((asked & GENERIC_WRITE) && !(other.share & FILE_SHARE_WRITE)) return true;
  if ((other.access & GENERIC_READ) && !(share & FILE_SHARE_READ)) return true;
  if ((other.access & GENERIC_WRITE) && !(share & FILE_SHARE_WRITE)) return true;
  return false;
}

// Walks the set without locking, so the caller must hold openFilesLock().
bool sharingViolation(const struct stat& info, DWORD access, DWORD share) {
  for (const OpenFile* file : openFiles())
    if (sameFile(*file, info) && conflicts(*file, access, share)) return true;
  return false;
}

HANDLE failHandle(DWORD error) {
  SetLastError(error);
  return INVALID_HANDLE_VALUE;
}

}  // namespace

// Finds the handle by address before anything dereferences it, so an unknown or closed handle
// yields null. It takes the lock itself and must not be called with the lock held.
OpenFile* openFileOf(HANDLE handle) {
  std::lock_guard<std::mutex> lock(openFilesLock());
  auto* file = static_cast<OpenFile*>(handle);
  if (!openFiles().count(file)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return file;
}

// A file that cannot be stat'ed counts as not held. If share has several bits, a handle counts
// only when it shares none of them.
bool heldWithoutSharing(const std::string& nativePath, DWORD share) {
  struct stat info {};
  if (stat(nativePath.c_str(), &info) != 0) return false;
  std::lock_guard<std::mutex> lock(openFilesLock());
  return std::any_of(openFiles().begin(), openFiles().end(), [&](const OpenFile* file) {
    return sameFile(*file, info) && !(file->share & share);
  });
}

}  // namespace zwin32

using namespace zwin32;

HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES, DWORD disposition,
                   DWORD attributesAndFlags, HANDLE) {
  if (!name || !*name) return failHandle(ERROR_PATH_NOT_FOUND);
  if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING) return failHandle(ERROR_INVALID_PARAMETER);
  const DWORD asked = normalisedAccess(access);
  if (disposition == TRUNCATE_EXISTING && !(asked & GENERIC_WRITE)) return failHandle(ERROR_INVALID_PARAMETER);
  // A port ("LPT1:") is written into a new file of its folder.
  std::string path;
  if (!zwin32::spool::portOutputPath(name, path)) path = toNativePath(name);

  // Held to the end: the existence test, the sharing check, the open and the insert form one step
  // for the other threads.
  std::lock_guard<std::mutex> lock(openFilesLock());
  struct stat info {};
  const bool existed = stat(path.c_str(), &info) == 0;
  if (existed && S_ISDIR(info.st_mode)) return failHandle(ERROR_ACCESS_DENIED);
  if (existed && disposition == CREATE_NEW) return failHandle(ERROR_FILE_EXISTS);
  if (!existed && (disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING))
    return failHandle(win32ErrorOf(ENOENT, path));
  // Must come before open, because O_TRUNC would empty a file that another handle refuses to
  // share.
  if (existed && sharingViolation(info, access, shareMode)) return failHandle(ERROR_SHARING_VIOLATION);
  if (!existed && disposition != OPEN_EXISTING && disposition != TRUNCATE_EXISTING) makeDocumentsFolderFor(path);

  int flags = O_CLOEXEC;
  // With neither read nor write asked, the descriptor is O_RDONLY, but the stored access of 0
  // makes ReadFile and WriteFile refuse the handle.
  flags |= (asked & GENERIC_READ) && (asked & GENERIC_WRITE) ? O_RDWR : (asked & GENERIC_WRITE) ? O_WRONLY : O_RDONLY;
  if (disposition != OPEN_EXISTING && disposition != TRUNCATE_EXISTING) flags |= O_CREAT;
  // The lock does not bind other processes; O_EXCL makes open fail if one of them creates the file
  // after the stat above.
  if (disposition == CREATE_NEW) flags |= O_EXCL;
  if (disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING) flags |= O_TRUNC;
  // O_DSYNC makes each write wait until its data has reached the device.
  if (attributesAndFlags & FILE_FLAG_WRITE_THROUGH) flags |= O_DSYNC;
  const int fd = open(path.c_str(), flags, 0666);
  if (fd < 0) return failHandle(win32ErrorOf(errno, path));
  // Taken from the descriptor, since a new file had no inode at the earlier stat and the path may
  // have changed hands since.
  struct stat opened {};
  fstat(fd, &opened);
  auto* file = new OpenFile;
  file->fd = fd;
  file->device = static_cast<unsigned long long>(opened.st_dev);
  file->inode = static_cast<unsigned long long>(opened.st_ino);
  file->access = asked;
  file->share = shareMode;
  openFiles().insert(file);
  // The last error is set on success too: it tells the caller whether CREATE_ALWAYS or OPEN_ALWAYS
  // met an existing file.
  SetLastError(existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                      : ERROR_SUCCESS);
  return file;
}

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD toRead, LPDWORD read, LPVOID overlapped) {
  if (read) *read = 0;
  OpenFile* file = openFileOf(handle);
  if (!file) return FALSE;
  if (overlapped || (!buffer && toRead > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!(file->access & GENERIC_READ)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // Loops because read may return less than asked. With 30 bytes left and 100 wanted, it gets 30,
  // then 0, and succeeds with a count of 30; at the end of the file it succeeds with 0. After an
  // error the count stays 0.
  DWORD total = 0;
  while (total < toRead) {
    const ssize_t count = ::read(file->fd, static_cast<char*>(buffer) + total, toRead - total);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      SetLastError(win32ErrorOf(errno));
      return FALSE;
    }
    if (count == 0) break;
    total += static_cast<DWORD>(count);
  }
  if (read) *read = total;
  return TRUE;
}

BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPVOID overlapped) {
  if (written) *written = 0;
  OpenFile* file = openFileOf(handle);
  if (!file) return FALSE;
  if (overlapped || (!buffer && toWrite > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!(file->access & GENERIC_WRITE)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // A nonzero value becomes the last error and fails the call before a byte is written.
  if (const DWORD fault = takeWriteFault()) {
    SetLastError(fault);
    return FALSE;
  }
  DWORD total = 0;
  while (total < toWrite) {
    const ssize_t count = ::write(file->fd, static_cast<const char*>(buffer) + total, toWrite - total);
    if (count < 0 && errno == EINTR) continue;
    // A result of 0 is an error too, otherwise the loop could spin forever. Unlike ReadFile, a
    // failure here reports the bytes already written.
    if (count <= 0) {
      if (written) *written = total;
      SetLastError(count < 0 ? win32ErrorOf(errno) : ERROR_WRITE_FAULT);
      return FALSE;
    }
    total += static_cast<DWORD>(count);
  }
  if (written) *written = total;
  return TRUE;
}

BOOL SetFilePointerEx(HANDLE handle, LARGE_INTEGER distance, PLARGE_INTEGER newPosition, DWORD method) {
  OpenFile* file = openFileOf(handle);
  if (!file) return FALSE;
  const int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : method == FILE_END ? SEEK_END : -1;
  if (whence < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The target is worked out before the final move so that a negative one can be refused. In a
  // 10-byte file, FILE_END with -4 gives 6; with -20 it gives -10 and ERROR_NEGATIVE_SEEK.
  const off_t current = lseek(file->fd, 0, SEEK_CUR);
  const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? current : lseek(file->fd, 0, SEEK_END);
  if (base + distance.QuadPart < 0) {
    // Finding the end has already moved the descriptor, so the old position is put back.
    lseek(file->fd, current, SEEK_SET);
    SetLastError(ERROR_NEGATIVE_SEEK);
    return FALSE;
  }
  const off_t position = lseek(file->fd, static_cast<off_t>(base + distance.QuadPart), SEEK_SET);
  if (newPosition) newPosition->QuadPart = position;
  return TRUE;
}

BOOL GetFileSizeEx(HANDLE handle, PLARGE_INTEGER size) {
  OpenFile* file = openFileOf(handle);
  if (!file) return FALSE;
  struct stat info {};
  if (fstat(file->fd, &info) != 0 || !size) {
    SetLastError(size ? win32ErrorOf(errno) : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  size->QuadPart = info.st_size;
  return TRUE;
}

BOOL SetEndOfFile(HANDLE handle) {
  OpenFile* file = openFileOf(handle);
  if (!file) return FALSE;
  // The current position becomes the size, so callers move there first with SetFilePointerEx.
  // Beyond the old end the file grows with zero bytes.
  const off_t position = lseek(file->fd, 0, SEEK_CUR);
  if (position < 0 || ftruncate(file->fd, position) != 0) {
    SetLastError(win32ErrorOf(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE handle) {
  OpenFile* file = openFileOf(handle);
  if (!file) return FALSE;
  if (fsync(file->fd) != 0) {
    SetLastError(win32ErrorOf(errno));
    return FALSE;
  }
  return TRUE;
}

// Handles of several kinds end here. Open files are tried first, then kernel objects and file
// mappings.
BOOL CloseHandle(HANDLE handle) {
  OpenFile* file = nullptr;
  {
    std::lock_guard<std::mutex> lock(openFilesLock());
    auto found = openFiles().find(static_cast<OpenFile*>(handle));
    if (found == openFiles().end()) {
      // Both calls run with openFilesLock() held, so neither may come back to openFileOf or
      // CloseHandle, which would lock it again.
      if (closeKernelObject(handle)) return TRUE;  // an event or a thread
      if (closeFileMapping(handle)) return TRUE;
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    file = *found;
    // Once out of the set, the file can be found by no other call, so closing and deleting can
    // wait until the lock is released.
    openFiles().erase(found);
  }
  close(file->fd);
  delete file;
  return TRUE;
}
