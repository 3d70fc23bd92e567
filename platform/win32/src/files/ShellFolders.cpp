#include <win32/Shell.h>

#include <win32/Files.h>
#include <win32/Utf16.h>

#include "FilePaths.h"

#include <cstdlib>
#include <cwchar>
#include <string>

extern "C" HRESULT SHGetFolderPathW(HWND, int folder, HANDLE, DWORD, LPWSTR path) {
  if (!path || (folder & ~CSIDL_FLAG_CREATE) != CSIDL_PERSONAL)
    return E_INVALIDARG;
  const char* home = std::getenv("HOME");
  if (!home || !*home)
    return E_FAIL;
  std::wstring documents = zwin32::toWindowsPath(std::string(home));
  while (documents.size() > 1 && documents.back() == L'\\')
    documents.pop_back();
  documents += L"\\Documents";
  if (documents.size() + 1 > MAX_PATH)
    return E_FAIL;
  const DWORD attributes = GetFileAttributesW(documents.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (!CreateDirectoryW(documents.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
      return E_FAIL;
  } else if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return E_FAIL;
  }
  std::wmemcpy(path, documents.c_str(), documents.size() + 1);
  return S_OK;
}
