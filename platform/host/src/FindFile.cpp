#include <host/FindFile.h>

#include <host/Editor.h>
#include <host/SysVars.h>

#include <drawing/ResBuf.h>
#include <win32/Files.h>
#include <win32/Module.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

bool isFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring folderOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring drawingFolder() {
  resbuf* value = odutNewRb(RTSTR);
  std::wstring folder;
  if (value && kvedGetVar(L"DWGPREFIX", value) == RTNORM && value->restype == RTSTR && value->resval.rstring)
    folder = value->resval.rstring;
  odutRelRb(value);
  if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
  return folder;
}

std::wstring programFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return folderOf(path);
}

bool isAbsolute(const std::wstring& name) {
  return (!name.empty() && (name[0] == L'\\' || name[0] == L'/')) || (name.size() > 1 && name[1] == L':');
}

}  // namespace

int kvedFindFile(const wchar_t* name, wchar_t* result, size_t size) {
  if (!name || !*name || !result || size == 0) return RTERROR;
  const std::wstring wanted(name);
  std::vector<std::wstring> candidates{wanted};
  if (!isAbsolute(wanted)) {
    const std::wstring drawing = drawingFolder();
    if (!drawing.empty()) candidates.push_back(drawing + wanted);
    candidates.push_back(programFolder() + wanted);
  }
  for (const std::wstring& candidate : candidates) {
    if (!isFile(candidate)) continue;
    wchar_t full[MAX_PATH] = {};
    const DWORD length = GetFullPathNameW(candidate.c_str(), MAX_PATH, full, nullptr);
    const std::wstring path = length > 0 && length < MAX_PATH ? std::wstring(full) : candidate;
    if (path.size() + 1 > size) return RTERROR;
    std::wcsncpy(result, path.c_str(), size);
    return RTNORM;
  }
  return RTERROR;
}
