/*
 * Finds a file by name and writes its full path into the caller's buffer. The name is tried as
 * given, then in a fixed list of folders built afresh for each search, so a change of document or
 * current directory takes effect at once. The same search is handed to the drawing library for
 * point cloud files.
 */
#include <host/FileSearch.h>

#include <host/AppFolders.h>
#include <host/Documents.h>
#include <host/StatusCodes.h>

#include <win32/Files.h>
#include <win32/Module.h>

#include <drawing/PointCloudFiles.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

bool isFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Keeps the trailing separator: "C:\a\b.dwg" gives "C:\a\", and a bare name gives an empty string,
// which the search skips.
std::wstring folderPart(const std::wstring& path) {
  const size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

std::wstring joined(std::wstring folder, const wchar_t* name) {
  if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
  return folder + name;
}

std::wstring fullPathOf(const std::wstring& path) {
  wchar_t full[MAX_PATH * 4] = {};
  const DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH * 4, full, nullptr);
  // A length that reaches the buffer size means the path did not fit; the path is then returned as
  // it came.
  return length == 0 || length >= MAX_PATH * 4 ? path : std::wstring(full, length);
}

// The folders searched for a bare name, in the order they are tried; an
// empty entry is a folder that is not known here and is skipped.
std::vector<std::wstring> searchFolders() {
  std::vector<std::wstring> folders;
  const KvApDocumentManager* manager = kvDocManagerPtr();
  const KvApDocument* document = manager ? manager->curDocument() : nullptr;
  folders.push_back(document ? folderPart(document->fileName()) : std::wstring());

  wchar_t buffer[MAX_PATH * 4] = {};
  const DWORD current = GetCurrentDirectoryW(MAX_PATH * 4, buffer);
  folders.push_back(current > 0 && current < MAX_PATH * 4 ? std::wstring(buffer, current) : std::wstring());

  const DWORD program = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 4);
  // A result that fills the buffer may be cut short, so it counts as unknown.
  folders.push_back(program > 0 && program < MAX_PATH * 4 ? folderPart(std::wstring(buffer, program)) : std::wstring());

  wchar_t appData[MAX_PATH] = {};
  folders.push_back(kvutGetAppDataDir(appData, MAX_PATH) == RTNORM ? std::wstring(appData) + L"\\Support"
                                                                    : std::wstring());
  return folders;
}

std::wstring foundPath(const wchar_t* name) {
  // Trying the name itself first lets a full path succeed without building the folder list.
  if (isFile(name)) return fullPathOf(name);
  for (const std::wstring& folder : searchFolders()) {
    if (folder.empty()) continue;
    const std::wstring candidate = joined(folder, name);
    if (isFile(candidate)) return fullPathOf(candidate);
  }
  return std::wstring();
}

}  // namespace

int kvedFindFile(const wchar_t* name, wchar_t* result, int size) {
  if (!name || !*name || !result || size <= 0) return RTERROR;
  const std::wstring found = foundPath(name);
  // One more character is needed for the terminator: a path of 8 characters needs a size of 9.
  if (found.empty() || found.size() + 1 > static_cast<size_t>(size)) return RTERROR;
  std::wmemcpy(result, found.c_str(), found.size() + 1);
  return RTNORM;
}

namespace {

// The drawing library's point cloud module finds scans and projects where
// the host finds support files.
OdString findPointCloudFile(const OdString& name) {
  wchar_t found[4096] = L"";
  return kvedFindFile(name.c_str(), found, 4096) == RTNORM ? OdString(found) : OdString();
}

// The comma expression registers the finder while statics are initialized, so no explicit call is
// needed.
[[maybe_unused]] const bool kPointCloudFinderSet = (odSetPointCloudFileFinder(&findPointCloudFile), true);

}  // namespace
