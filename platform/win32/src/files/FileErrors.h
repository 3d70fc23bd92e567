#pragma once
// errno of the file system as kernel32's error codes, and the test hooks
// that make the next write or rename fail.
#include <win32/Types.h>

#include <string>

namespace zwin32 {

// ENOENT is ERROR_PATH_NOT_FOUND when the folder of nativePath is missing.
DWORD win32ErrorOf(int error, const std::string& nativePath = std::string());

// The error a test asked the next write (or rename) to fail with, taken
// once; ERROR_SUCCESS when none was asked.
DWORD takeWriteFault();
DWORD takeRenameFault();

}  // namespace zwin32
