/*
 * Converts paths between Windows spelling and that of the file system. On the way down the drive
 * is dropped, separators become slashes, the text becomes UTF-8, and withLetterCaseOnDisk then
 * settles the letter case. The way up changes only separators and encoding, so a dropped drive
 * does not come back. Making a path full works on its text and asks the system only for the
 * current folder, so the path need not exist.
 */
#include "FilePaths.h"

#include "LetterCase.h"

#include <unistd.h>

#include <vector>

#include <win32/Utf16.h>

namespace zwin32 {
namespace {

bool isSeparator(wchar_t ch) { return ch == L'\\' || ch == L'/'; }

bool hasDrive(const std::wstring& path) { return path.size() >= 2 && path[1] == L':'; }

std::string spelledNativePath(const std::wstring& windowsPath) {
  // "C:\a\b" becomes "/a/b", while "C:x" becomes "x" and is therefore relative to the current
  // folder.
  std::wstring path = hasDrive(windowsPath) ? windowsPath.substr(2) : windowsPath;
  for (wchar_t& ch : path) {
    if (ch == L'\\') ch = L'/';
  }
  return zarnToUtf8(path);
}

std::wstring currentFolder() {
  std::vector<char> buffer(4096);
  // When the current folder cannot be read, relative paths are resolved from the root.
  if (!getcwd(buffer.data(), buffer.size())) return L"\\";
  return toWindowsPath(buffer.data());
}

}  // namespace

std::string toNativePath(const std::wstring& windowsPath) {
  return withLetterCaseOnDisk(spelledNativePath(windowsPath));
}

std::string toNativePathKeepingName(const std::wstring& windowsPath) {
  const std::string spelled = spelledNativePath(windowsPath);
  const size_t slash = spelled.rfind('/');
  if (slash == std::string::npos) return spelled;
  // For "\docs\New.txt" only "/docs/" is matched to the disk; "New.txt" stays as written even if
  // "new.txt" exists.
  return withLetterCaseOnDisk(spelled.substr(0, slash + 1)) + spelled.substr(slash + 1);
}

std::wstring toWindowsPath(const std::string& nativePath) {
  std::wstring path = zarnFromUtf8(nativePath);
  for (wchar_t& ch : path) {
    if (ch == L'/') ch = L'\\';
  }
  return path;
}

std::wstring fullWindowsPath(const std::wstring& windowsPath) {
  std::wstring drive = hasDrive(windowsPath) ? windowsPath.substr(0, 2) : std::wstring();
  std::wstring rest = windowsPath.substr(drive.size());
  // A drive without a separator still counts as relative: with \home as the current folder, "C:x"
  // becomes "C:\home\x".
  if (rest.empty() || !isSeparator(rest[0])) rest = currentFolder() + L"\\" + rest;

  std::vector<std::wstring> parts;
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = start;
    while (end < rest.size() && !isSeparator(rest[end])) ++end;
    std::wstring part = rest.substr(start, end - start);
    // "\a\.\b\..\c" leaves the parts a and c. A ".." with nothing left to remove is dropped, so
    // the result never climbs above the root, and doubled separators add no part.
    if (part == L"..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != L".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::wstring full = drive;
  for (const std::wstring& part : parts) full += L"\\" + part;
  // A trailing separator names the folder itself; keep it for the caller.
  if (full.size() == drive.size() || isSeparator(windowsPath.empty() ? 0 : windowsPath.back())) full += L"\\";
  return full;
}

}  // namespace zwin32
