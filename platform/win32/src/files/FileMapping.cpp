// Read-only file mappings and their views over mmap.
#include "OpenFiles.h"

#include "FileErrors.h"

#include <win32/FileMapping.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <set>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zwin32 {
namespace {

// A mapping's HANDLE is the address of one of these. The descriptor is a duplicate that the
// mapping owns, and size is the file's length when the mapping was made.
struct FileMapping {
  int fd = -1;
  size_t size = 0;
};

std::mutex& mappingLock() {
  static std::mutex lock;
  return lock;
}

// Handles are looked up here by address before being dereferenced, so a closed or foreign handle
// is refused without touching its memory.
std::set<FileMapping*>& mappings() {
  static std::set<FileMapping*> open;
  return open;
}

// Base address to length of every view not yet unmapped.
std::map<const void*, size_t>& views() {
  static std::map<const void*, size_t> open;
  return open;
}

}  // namespace

// Returns false for a handle that is not a mapping. Views already made stay usable, since mmap
// does not need the descriptor afterwards.
bool closeFileMapping(HANDLE handle) {
  FileMapping* mapping = nullptr;
  {
    std::lock_guard<std::mutex> lock(mappingLock());
    auto found = mappings().find(static_cast<FileMapping*>(handle));
    if (found == mappings().end()) return false;
    mapping = *found;
    // Once erased under the lock, the mapping cannot be found by another thread, so closing and
    // deleting it can happen outside the lock.
    mappings().erase(found);
  }
  close(mapping->fd);
  delete mapping;
  return true;
}

int zarnOpenViewCount() {
  std::lock_guard<std::mutex> lock(mappingLock());
  return static_cast<int>(views().size());
}

}  // namespace zwin32

using namespace zwin32;

DWORD GetFileSize(HANDLE handle, LPDWORD sizeHigh) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handle, &size)) return INVALID_FILE_SIZE;
  const auto whole = static_cast<unsigned long long>(size.QuadPart);
  // A file of 5368709120 bytes gives 1 here and 1073741824 as the result.
  if (sizeHigh) *sizeHigh = static_cast<DWORD>(whole >> 32);
  // The low half of a valid size can equal INVALID_FILE_SIZE, so callers need a cleared last error
  // to tell that from a failure.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(whole & 0xFFFFFFFFull);
}

HANDLE CreateFileMappingW(HANDLE handle, LPSECURITY_ATTRIBUTES, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, LPCWSTR name) {
  // Supported is an unnamed, read-only mapping of the whole file, for which both maximum sizes are
  // 0.
  if (protect != PAGE_READONLY || maximumSizeHigh || maximumSizeLow || name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  OpenFile* file = openFileOf(handle);
  if (!file) return nullptr;
  if (!(file->access & GENERIC_READ)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  struct stat info {};
  if (fstat(file->fd, &info) != 0) {
    SetLastError(win32ErrorOf(errno));
    return nullptr;
  }
  // mmap cannot map zero bytes, so an empty file is refused here, with the error Windows uses for
  // it.
  if (info.st_size == 0) {
    SetLastError(ERROR_FILE_INVALID);
    return nullptr;
  }
  // With its own descriptor the mapping still works after the caller closes the file handle.
  const int fd = dup(file->fd);
  if (fd < 0) {
    SetLastError(win32ErrorOf(errno));
    return nullptr;
  }
  auto* mapping = new FileMapping;
  mapping->fd = fd;
  mapping->size = static_cast<size_t>(info.st_size);
  std::lock_guard<std::mutex> lock(mappingLock());
  mappings().insert(mapping);
  return mapping;
}

LPVOID MapViewOfFile(HANDLE handle, DWORD desiredAccess, DWORD fileOffsetHigh, DWORD fileOffsetLow,
                     size_t bytesToMap) {
  std::lock_guard<std::mutex> lock(mappingLock());
  auto found = mappings().find(static_cast<FileMapping*>(handle));
  if (found == mappings().end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Zero for bytesToMap means the whole mapping, which together with offset 0 is the supported
  // form.
  if (desiredAccess != FILE_MAP_READ || fileOffsetHigh || fileOffsetLow || bytesToMap) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const FileMapping& mapping = **found;
  // The lock is still held, so closeFileMapping cannot close the descriptor between the lookup and
  // this call.
  void* view = mmap(nullptr, mapping.size, PROT_READ, MAP_PRIVATE, mapping.fd, 0);
  if (view == MAP_FAILED) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // UnmapViewOfFile is given only the address, while munmap also needs the length.
  views()[view] = mapping.size;
  return view;
}

BOOL UnmapViewOfFile(LPCVOID baseAddress) {
  size_t length = 0;
  {
    std::lock_guard<std::mutex> lock(mappingLock());
    auto found = views().find(baseAddress);
    if (found == views().end()) {
      SetLastError(ERROR_INVALID_ADDRESS);
      return FALSE;
    }
    length = found->second;
    // The entry goes before munmap. Once the range is free, another thread's MapViewOfFile may get
    // the same address, and erasing afterwards would remove its entry.
    views().erase(found);
  }
  munmap(const_cast<void*>(baseAddress), length);
  return TRUE;
}
