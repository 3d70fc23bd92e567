#include <mfc/FileFind.h>

#include <cwchar>
#include <string>

#include <win32/LastError.h>

IMPLEMENT_DYNAMIC(CFileFind, CObject)

BOOL CFileFind::FindFile(LPCWSTR pstrName, DWORD) {
  Close();
  const std::wstring request = pstrName ? pstrName : L"*.*";
  if (request.empty() || request.size() >= MAX_PATH) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  m_search = FindFirstFileW(request.c_str(), &m_next);
  if (m_search == INVALID_HANDLE_VALUE) return FALSE;
  m_hasNext = true;

  // The folder searched, as a full path without its trailing separator.
  wchar_t full[MAX_PATH + 2] = {};
  wchar_t* name = nullptr;
  GetFullPathNameW(request.c_str(), MAX_PATH + 2, full, &name);
  std::wstring root(full, name ? name - full : std::wcslen(full));
  if (root.size() > 1 && root.back() == L'\\') root.pop_back();
  if (root.size() == 2 && root[1] == L':') root += L'\\';
  m_strRoot = root.c_str();
  return TRUE;
}

BOOL CFileFind::FindNextFile() {
  if (!m_hasNext) return FALSE;
  m_found = m_next;
  m_hasCurrent = true;
  m_hasNext = FindNextFileW(m_search, &m_next) != FALSE;
  return m_hasNext;
}

void CFileFind::Close() {
  if (m_search != INVALID_HANDLE_VALUE) FindClose(m_search);
  m_search = INVALID_HANDLE_VALUE;
  m_hasCurrent = m_hasNext = false;
  m_strRoot.Empty();
}

const WIN32_FIND_DATAW* CFileFind::current() const { return m_hasCurrent ? &m_found : nullptr; }

ULONGLONG CFileFind::GetLength() const {
  const WIN32_FIND_DATAW* match = current();
  return match ? (static_cast<ULONGLONG>(match->nFileSizeHigh) << 32) | match->nFileSizeLow : 0;
}

CString CFileFind::GetFileName() const {
  const WIN32_FIND_DATAW* match = current();
  return match ? CString(match->cFileName) : CString();
}

CString CFileFind::GetFilePath() const {
  const WIN32_FIND_DATAW* match = current();
  if (!match) return CString();
  CString path = m_strRoot;
  if (!path.IsEmpty() && path[path.GetLength() - 1] != L'\\' && path[path.GetLength() - 1] != L'/')
    path += L'\\';
  return path + match->cFileName;
}

CString CFileFind::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind(L'.');
  return dot < 0 ? name : name.Left(dot);
}

CString CFileFind::GetRoot() const { return current() ? m_strRoot : CString(); }

BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const {
  const WIN32_FIND_DATAW* match = current();
  if (!match || !pTimeStamp) return FALSE;
  *pTimeStamp = match->ftLastWriteTime;
  return TRUE;
}

BOOL CFileFind::IsDots() const {
  CString name = GetFileName();
  return IsDirectory() && (name == L"." || name == L"..");
}

BOOL CFileFind::IsDirectory() const {
  return current() && (current()->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}
BOOL CFileFind::IsReadOnly() const { return current() && (current()->dwFileAttributes & FILE_ATTRIBUTE_READONLY); }
BOOL CFileFind::IsHidden() const { return current() && (current()->dwFileAttributes & FILE_ATTRIBUTE_HIDDEN); }
BOOL CFileFind::MatchesMask(DWORD mask) const {
  return current() && (current()->dwFileAttributes & mask) != 0;
}
BOOL CFileFind::IsNormal() const { return current() && current()->dwFileAttributes == FILE_ATTRIBUTE_NORMAL; }
