#pragma once
// The process's open file handles: each is a descriptor of its own (with
// its own position) and the access and sharing it was opened with, so that
// opens, deletes and renames can be checked against the others.
#include <win32/Types.h>

#include <string>

namespace zwin32 {

struct OpenFile {
  int fd = -1;
  unsigned long long device = 0;
  unsigned long long inode = 0;
  DWORD access = 0;  // GENERIC_READ | GENERIC_WRITE
  DWORD share = 0;
};

// The open file of a handle, or null (ERROR_INVALID_HANDLE set).
OpenFile* openFileOf(HANDLE handle);

// Whether some handle holds the file at nativePath without sharing `share`
// (FILE_SHARE_DELETE for deletes and renames).
bool heldWithoutSharing(const std::string& nativePath, DWORD share);

}  // namespace zwin32
