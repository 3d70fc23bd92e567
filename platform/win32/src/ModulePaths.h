#pragma once
// Native paths of the executable and of this library, and the Windows form of a path.
#include <string>

namespace zwin32 {

std::string executablePath();
std::string win32LibraryPath();
// realpath, or empty when the file does not exist.
std::string canonicalPath(const std::string& path);
// The same path with '\' separators, as Windows code expects it.
std::wstring windowsStylePath(const std::string& nativePath);
// The file name part of a native path, lower-cased.
std::string lowerCaseFileName(const std::string& nativePath);

}  // namespace zwin32
