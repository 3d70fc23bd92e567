#pragma once
// Windows-style paths at the interface, the file system's paths below it:
// the one place where backslashes become slashes.
#include <string>

namespace zwin32 {

// '\' becomes '/' and a drive letter is dropped; the text becomes UTF-8.
// A file or folder written in other letter case than it has on disk is
// found as Windows finds it (withLetterCaseOnDisk).
std::string toNativePath(const std::wstring& windowsPath);
// The same with the last part kept as written: the new name of a rename
// that only changes a name's letter case.
std::string toNativePathKeepingName(const std::wstring& windowsPath);
// '/' becomes '\'.
std::wstring toWindowsPath(const std::string& nativePath);
// A full Windows-style path: relative ones are taken from the current
// folder, and "." and ".." parts are resolved.
std::wstring fullWindowsPath(const std::wstring& windowsPath);
// Before a file is made at this native path: the user's documents folder,
// when the file lies directly in it, is made if it is missing.
void makeDocumentsFolderFor(const std::string& file);

}  // namespace zwin32
