#include <mfc/FileFind.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include <win32/LastError.h>
#include <win32/Strings.h>
#include <win32/Utf16.h>

#include "NativePath.h"
#include "Wildcard.h"

IMPLEMENT_DYNAMIC(CFileFind, CObject)

namespace {

// FILETIME counts 100-nanosecond steps from 1601-01-01.
FILETIME toFileTime(const timespec& time) {
  constexpr ULONGLONG kSecondsFrom1601To1970 = 11644473600ULL;
  ULONGLONG ticks = (static_cast<ULONGLONG>(time.tv_sec) + kSecondsFrom1601To1970) * 10000000ULL +
                    static_cast<ULONGLONG>(time.tv_nsec) / 100;
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

}  // namespace

BOOL CFileFind::FindFile(LPCWSTR pstrName, DWORD) {
  Close();
  const std::wstring request = pstrName ? pstrName : L"*.*";
  if (request.empty() || request.size() >= MAX_PATH) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const std::wstring full = zarn::mfc::fullWindowsPath(request);
  const size_t slash = full.find_last_of(L'\\');
  const std::wstring pattern = full.substr(slash + 1);
  std::wstring root = full.substr(0, slash);
  if (root.empty() || (root.size() == 2 && root[1] == L':')) root += L'\\';

  const std::string folder = zarn::mfc::toNativePath(root);
  DIR* dir = opendir(folder.c_str());
  if (!dir) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  std::vector<Match> matches;
  while (const dirent* entry = readdir(dir)) {
    std::wstring name = zarnFromUtf8(entry->d_name);
    if (pattern.empty() || !zarn::mfc::matchesWildcard(pattern, name)) continue;
    const std::string path = folder + (folder.back() == '/' ? "" : "/") + entry->d_name;
    struct stat info {};
    // A dangling link is still a name in the folder.
    if (stat(path.c_str(), &info) != 0 && lstat(path.c_str(), &info) != 0) continue;
    matches.push_back(Match{CString(name.c_str()), S_ISDIR(info.st_mode),
                            (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0,
                            S_ISDIR(info.st_mode) ? 0 : static_cast<ULONGLONG>(info.st_size),
                            toFileTime(info.st_mtim)});
  }
  closedir(dir);
  if (matches.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  std::sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
    int order = _wcsicmp(a.name, b.name);
    return order != 0 ? order < 0 : a.name < b.name;
  });
  m_matches = std::move(matches);
  m_strRoot = root.c_str();
  m_searching = true;
  return TRUE;
}

BOOL CFileFind::FindNextFile() {
  if (!m_searching || m_nextIndex >= m_matches.size()) return FALSE;
  ++m_nextIndex;
  return m_nextIndex < m_matches.size();
}

void CFileFind::Close() {
  m_matches.clear();
  m_nextIndex = 0;
  m_searching = false;
  m_strRoot.Empty();
}

const CFileFind::Match* CFileFind::current() const {
  return m_searching && m_nextIndex > 0 ? &m_matches[m_nextIndex - 1] : nullptr;
}

ULONGLONG CFileFind::GetLength() const {
  const Match* match = current();
  return match ? match->length : 0;
}

CString CFileFind::GetFileName() const {
  const Match* match = current();
  return match ? match->name : CString();
}

CString CFileFind::GetFilePath() const {
  const Match* match = current();
  if (!match) return CString();
  CString path = m_strRoot;
  if (!path.IsEmpty() && path[path.GetLength() - 1] != L'\\' && path[path.GetLength() - 1] != L'/')
    path += L'\\';
  return path + match->name;
}

CString CFileFind::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind(L'.');
  return dot < 0 ? name : name.Left(dot);
}

CString CFileFind::GetRoot() const { return current() ? m_strRoot : CString(); }

BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const {
  const Match* match = current();
  if (!match || !pTimeStamp) return FALSE;
  *pTimeStamp = match->lastWrite;
  return TRUE;
}

BOOL CFileFind::IsDots() const {
  CString name = GetFileName();
  return current() && current()->directory && (name == L"." || name == L"..");
}

BOOL CFileFind::IsDirectory() const { return current() && current()->directory; }
BOOL CFileFind::IsReadOnly() const { return current() && current()->readOnly; }

BOOL CFileFind::IsHidden() const {
  CString name = GetFileName();
  return !name.IsEmpty() && name[0] == L'.' && !IsDots();
}

BOOL CFileFind::IsNormal() const { return current() && !current()->directory && !current()->readOnly && !IsHidden(); }
