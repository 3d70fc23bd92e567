#include <win32/Shell.h>

#include <win32/Files.h>
#include <win32/Utf16.h>

#include "FilePaths.h"

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <string>

#include <sys/stat.h>

namespace {

// The user's documents folder, "Documents" under the home folder; empty
// without a home.
std::string homeDocumentsFolder() {
  const char* home = std::getenv("HOME");
  if (!home || !*home)
    return std::string();
  std::string folder = home;
  while (folder.size() > 1 && folder.back() == '/')
    folder.pop_back();
  return folder + "/Documents";
}

// Makes the folder when it is missing; false when it cannot be had (a file
// in its place, a home that cannot be written).
bool makeMissingFolder(const std::string& folder) {
  struct stat info {};
  if (stat(folder.c_str(), &info) == 0)
    return S_ISDIR(info.st_mode);
  return mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
}

}  // namespace

namespace zwin32 {

// Windows always has the documents folder; here it is made the first time a
// file is made in it, so that a program that only shows it (a default for a
// file name) leaves the home as it found it.
void makeDocumentsFolderFor(const std::string& file) {
  const std::string folder = homeDocumentsFolder();
  const size_t slash = file.rfind('/');
  if (!folder.empty() && slash != std::string::npos && file.compare(0, slash, folder) == 0 && slash == folder.size())
    makeMissingFolder(folder);
}

}  // namespace zwin32

// The documents folder is answered whether or not it is there yet (see
// makeDocumentsFolderFor); CSIDL_FLAG_CREATE makes it.
extern "C" HRESULT SHGetFolderPathW(HWND, int folder, HANDLE, DWORD, LPWSTR path) {
  if (!path || (folder & ~CSIDL_FLAG_CREATE) != CSIDL_PERSONAL)
    return E_INVALIDARG;
  const std::string native = homeDocumentsFolder();
  if (native.empty())
    return E_FAIL;
  const std::wstring documents = zwin32::toWindowsPath(native);
  if (documents.size() + 1 > MAX_PATH)
    return E_FAIL;
  struct stat info {};
  if (stat(native.c_str(), &info) == 0 ? !S_ISDIR(info.st_mode) : (folder & CSIDL_FLAG_CREATE) && !makeMissingFolder(native))
    return E_FAIL;
  std::wmemcpy(path, documents.c_str(), documents.size() + 1);
  return S_OK;
}
