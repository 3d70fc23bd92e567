// Attributes, deleting, moving, copying, folders and the temporary folder.
#include "FileErrors.h"
#include "FilePaths.h"
#include "OpenFiles.h"

#include <win32/AtomicFile.h>
#include <win32/Files.h>
#include <win32/Utf16.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace zwin32;

namespace {

BOOL failWith(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// Names that begin with a dot count as hidden, such as ".profile", but not "." and "..".
bool hiddenName(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.size() > 1 && name[0] == '.' && name != "..";
}

// A copy through a temporary file beside the target, renamed into place.
DWORD copyContents(const std::string& from, const std::string& to) {
  const int source = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) return win32ErrorOf(errno, from);
  struct stat info {};
  fstat(source, &info);
  // Being in the target's folder, the temporary file is on the same file system, so the final
  // rename replaces the target in one step and readers see either the old content or the new.
  std::string temporary = to + ".XXXXXX";
  const int target = mkostemp(&temporary[0], O_CLOEXEC);
  if (target < 0) {
    const DWORD error = win32ErrorOf(errno, to);
    close(source);
    return error;
  }
  // mkostemp makes the file accessible to its owner only, so the source's permission bits are put
  // on it here.
  fchmod(target, info.st_mode & 07777);
  DWORD error = ERROR_SUCCESS;
  char buffer[65536];
  for (;;) {
    const ssize_t count = read(source, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      if (count < 0) error = win32ErrorOf(errno);
      break;
    }
    // A write may take less than it was given: if 40000 of 65536 bytes go out, the next round
    // writes the other 25536 from there. An interrupted write is simply repeated.
    for (ssize_t done = 0; done < count && error == ERROR_SUCCESS;) {
      const ssize_t put = write(target, buffer + done, static_cast<size_t>(count - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) error = put < 0 ? win32ErrorOf(errno) : ERROR_WRITE_FAULT;
      else done += put;
    }
    if (error != ERROR_SUCCESS) break;
  }
  close(source);
  // Closing can report a write error that was delayed until now; an earlier error is kept in
  // preference.
  if (close(target) != 0 && error == ERROR_SUCCESS) error = win32ErrorOf(errno);
  if (error == ERROR_SUCCESS && rename(temporary.c_str(), to.c_str()) != 0) error = win32ErrorOf(errno, to);
  // After a failure at any step the temporary file goes and the target keeps its old content.
  if (error != ERROR_SUCCESS) unlink(temporary.c_str());
  return error;
}

}  // namespace

DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer) {
  char native[PATH_MAX];
  if (!getcwd(native, sizeof native)) return 0;
  const std::wstring path = toWindowsPath(native);
  // Too small a buffer is answered with the size needed including the terminator, success with the
  // length without it. For "\tmp" a size of 4 returns 5, and a size of 5 fills the buffer and
  // returns 4.
  if (!buffer || size <= path.size()) return static_cast<DWORD>(path.size() + 1);
  path.copy(buffer, path.size());
  buffer[path.size()] = L'\0';
  return static_cast<DWORD>(path.size());
}

DWORD GetFileAttributesW(LPCWSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  const std::string path = toNativePath(name);
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    SetLastError(win32ErrorOf(errno, path));
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = 0;
  if (S_ISDIR(info.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  // Read-only means that neither owner, group nor others may write, whoever is asking.
  if (!(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) attributes |= FILE_ATTRIBUTE_READONLY;
  if (hiddenName(path)) attributes |= FILE_ATTRIBUTE_HIDDEN;
  // FILE_ATTRIBUTE_NORMAL stands alone, for a file with no other attribute.
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

BOOL DeleteFileW(LPCWSTR name) {
  if (!name || !*name) return failWith(ERROR_PATH_NOT_FOUND);
  const std::string path = toNativePath(name);
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return failWith(win32ErrorOf(errno, path));
  if (S_ISDIR(info.st_mode)) return failWith(ERROR_ACCESS_DENIED);
  // unlink would succeed on a file that is still open, so the Windows sharing rule has to be
  // checked by hand.
  if (heldWithoutSharing(path, FILE_SHARE_DELETE)) return failWith(ERROR_SHARING_VIOLATION);
  if (unlink(path.c_str()) != 0) return failWith(win32ErrorOf(errno, path));
  return TRUE;
}

BOOL MoveFileExW(LPCWSTR existing, LPCWSTR newName, DWORD flags) {
  if (!existing || !*existing || !newName || !*newName) return failWith(ERROR_PATH_NOT_FOUND);
  const std::string from = toNativePath(existing);
  std::string to = toNativePath(newName);
  struct stat source {};
  if (stat(from.c_str(), &source) != 0) return failWith(win32ErrorOf(errno, from));
  struct stat target {};
  const bool targetExists = stat(to.c_str(), &target) == 0;
  // Since toNativePath finds names in any letter case, moving "a.txt" to "A.txt" gives the same
  // path twice. Matching device and inode reveal this, and the target is then spelled as the
  // caller wrote it instead of being treated as a file in the way.
  const bool sameObject = targetExists && source.st_dev == target.st_dev && source.st_ino == target.st_ino;
  // The file's own name in other letter case: a rename that changes only the case.
  if (sameObject) to = toNativePathKeepingName(newName);
  if (targetExists && !sameObject) {
    if (!(flags & MOVEFILE_REPLACE_EXISTING)) return failWith(ERROR_ALREADY_EXISTS);
    // As on Windows, a read-only file is not replaced.
    if (S_ISDIR(target.st_mode) || isReadOnlyFile(to)) return failWith(ERROR_ACCESS_DENIED);
    if (heldWithoutSharing(to, FILE_SHARE_DELETE)) return failWith(ERROR_SHARING_VIOLATION);
  }
  // Moving takes away the old name, so those holding the source open must have allowed deletion
  // too.
  if (heldWithoutSharing(from, FILE_SHARE_DELETE)) return failWith(ERROR_SHARING_VIOLATION);
  // Taken after the checks and just before the rename, so an arranged failure leaves both files
  // untouched and is not used up by a call refused earlier.
  if (const DWORD fault = takeRenameFault()) return failWith(fault);
  if (rename(from.c_str(), to.c_str()) == 0) return TRUE;
  // Only a move between file systems can still be done another way, by copying.
  if (errno != EXDEV) return failWith(win32ErrorOf(errno, to));
  // The copy needs the caller's consent through the flag, and copyContents handles single files,
  // not folders.
  if (!(flags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(source.st_mode)) return failWith(ERROR_NOT_SAME_DEVICE);
  if (const DWORD error = copyContents(from, to)) return failWith(error);
  // The original is removed only after the complete copy stands under the new name.
  unlink(from.c_str());
  return TRUE;
}

BOOL CopyFileW(LPCWSTR existing, LPCWSTR newName, BOOL failIfExists) {
  if (!existing || !*existing || !newName || !*newName) return failWith(ERROR_PATH_NOT_FOUND);
  const std::string from = toNativePath(existing);
  const std::string to = toNativePath(newName);
  struct stat source {};
  if (stat(from.c_str(), &source) != 0) return failWith(win32ErrorOf(errno, from));
  if (S_ISDIR(source.st_mode)) return failWith(ERROR_ACCESS_DENIED);
  // Copying reads the source, so its holders must share reading; replacing a target further down
  // needs them to share writing.
  if (heldWithoutSharing(from, FILE_SHARE_READ)) return failWith(ERROR_SHARING_VIOLATION);
  struct stat target {};
  // If nothing is found at the target the copy goes ahead, and a missing folder is then reported
  // by copyContents.
  if (stat(to.c_str(), &target) == 0) {
    if (failIfExists) return failWith(ERROR_FILE_EXISTS);
    if (S_ISDIR(target.st_mode) || isReadOnlyFile(to)) return failWith(ERROR_ACCESS_DENIED);
    if (heldWithoutSharing(to, FILE_SHARE_WRITE)) return failWith(ERROR_SHARING_VIOLATION);
  }
  // For the test hook a whole copy counts as one write, however many blocks it takes.
  if (const DWORD fault = takeWriteFault()) return failWith(fault);
  if (const DWORD error = copyContents(from, to)) return failWith(error);
  return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR name, LPSECURITY_ATTRIBUTES) {
  if (!name || !*name) return failWith(ERROR_PATH_NOT_FOUND);
  std::string path = toNativePath(name);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // With trailing slashes gone, win32ErrorOf looks at the parent folder: "/a/b" without "/a" gives
  // ERROR_PATH_NOT_FOUND. The process's umask reduces the 0777.
  if (mkdir(path.c_str(), 0777) != 0) return failWith(win32ErrorOf(errno, path));
  return TRUE;
}

DWORD GetTempPathW(DWORD size, LPWSTR buffer) {
  const char* folder = std::getenv("TMPDIR");
  // An empty TMPDIR is treated like an unset one.
  std::wstring path = toWindowsPath(folder && *folder ? folder : "/tmp");
  // Callers append file names directly, so the result ends in a backslash: "/tmp" becomes "\tmp\".
  if (path.empty() || path.back() != L'\\') path += L'\\';
  // That path has 5 characters, so a size of 6 is the least that fits; anything smaller returns 6
  // and writes nothing.
  if (!buffer || path.size() + 1 > size) return static_cast<DWORD>(path.size() + 1);
  std::wmemcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}

DWORD GetFullPathNameW(LPCWSTR name, DWORD size, LPWSTR buffer, LPWSTR* filePart) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::wstring full = fullWindowsPath(name);
  if (!buffer || full.size() + 1 > size) return static_cast<DWORD>(full.size() + 1);
  std::wmemcpy(buffer, full.c_str(), full.size() + 1);
  // Points into the caller's buffer: for "\a\b.txt" at "b.txt", and null when the path ends in a
  // separator. It is left unset when the buffer was too small. fullWindowsPath puts in at least
  // one backslash, so the search finds one.
  if (filePart) {
    const size_t slash = full.find_last_of(L'\\');
    *filePart = slash + 1 < full.size() ? buffer + slash + 1 : nullptr;
  }
  return static_cast<DWORD>(full.size());
}

std::string zarnNativePath(const std::wstring& path) { return zwin32::toNativePath(path); }

// The path is made full first, so "." and ".." are gone before letter case is looked up on disk.
// The drive does not appear in the result.
std::wstring zarnFullNativePath(const std::wstring& path) {
  return zarnFromUtf8(zwin32::toNativePath(zwin32::fullWindowsPath(path)));
}

// Converts only names that start at a root: "\x" and "C:\x" become native paths, while "x", "a\b"
// and "C:x" are returned unchanged.
std::wstring zarnNativeName(const std::wstring& name) {
  const auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
  const bool rooted = !name.empty() && separator(name[0]);
  const bool drive = name.size() >= 3 && std::iswalpha(name[0]) && name[1] == L':' && separator(name[2]);
  return rooted || drive ? zarnFromUtf8(zwin32::toNativePath(name)) : name;
}
