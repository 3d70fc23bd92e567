// The shell's document opening, recorded instead of starting programs, and
// the user's special folders.
#include <win32/Files.h>
#include <win32/Shell.h>
#include <win32/ShellPath.h>
#include <win32/Utf16.h>

#include <cstdlib>
#include <cwchar>
#include <mutex>

namespace {

std::mutex& recordLock() {
  static std::mutex lock;
  return lock;
}

std::vector<ZarnShellExecuteRecord>& records() {
  static auto* list = new std::vector<ZarnShellExecuteRecord>();  // outlives static destructors
  return *list;
}

std::wstring textOr(LPCWSTR text) { return text ? std::wstring(text) : std::wstring(); }

// The documents folder in Windows form, without a trailing backslash.
std::wstring documentsFolder() {
  std::string folder;
  if (const char* named = std::getenv("ZARN_DOCUMENTS"); named && *named) {
    folder = named;
  } else {
    const char* home = std::getenv("HOME");
    folder = std::string(home && *home ? home : "/tmp") + "/.zarn/documents";
  }
  std::wstring path = zarnFromUtf8(folder);
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  while (path.size() > 1 && path.back() == L'\\') path.pop_back();
  return path;
}

bool makeFolders(const std::wstring& path) {
  for (size_t at = path.find(L'\\', 1);; at = path.find(L'\\', at + 1)) {
    const std::wstring prefix = path.substr(0, at);
    if (!prefix.empty() && GetFileAttributesW(prefix.c_str()) == INVALID_FILE_ATTRIBUTES &&
        !CreateDirectoryW(prefix.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
      return false;
    if (at == std::wstring::npos) return true;
  }
}

}  // namespace

HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int show) {
  const bool opens = file && *file && (PathIsURLW(file) || PathFileExistsW(file));
  const INT_PTR result = opens ? 42 : SE_ERR_FNF;
  {
    std::lock_guard<std::mutex> guard(recordLock());
    records().push_back(
        ZarnShellExecuteRecord{owner, textOr(verb), textOr(file), textOr(parameters), textOr(directory), show, result});
  }
  return reinterpret_cast<HINSTANCE>(result);
}

HRESULT SHGetFolderPathW(HWND, int folder, HANDLE, DWORD, LPWSTR path) {
  if (!path) return E_INVALIDARG;
  path[0] = L'\0';
  if ((folder & ~CSIDL_FLAG_CREATE) != CSIDL_PERSONAL) return E_INVALIDARG;
  const std::wstring documents = documentsFolder();
  if (documents.size() + 1 > MAX_PATH) return E_FAIL;
  if (!makeFolders(documents)) return E_FAIL;
  std::wmemcpy(path, documents.c_str(), documents.size() + 1);
  return S_OK;
}

std::vector<ZarnShellExecuteRecord> zarnShellExecuteRecords() {
  std::lock_guard<std::mutex> guard(recordLock());
  return records();
}

void zarnClearShellExecuteRecords() {
  std::lock_guard<std::mutex> guard(recordLock());
  records().clear();
}
