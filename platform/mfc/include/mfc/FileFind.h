#pragma once
// MFC's CFileFind over FindFirstFileW and FindNextFileW (win32/Files.h).
// Paths keep Windows conventions (backslashes) at this interface. Wildcards are Windows': '*' and '?',
// matched without regard to case; "*.*" matches every name, also one
// without a dot. Names come in case-insensitive order, "." and ".." included.
//
// Windows' protocol: FindFile only starts the search; each FindNextFile
// makes the next match current and returns FALSE when that match is the
// last one (which is still current and readable).
#include <mfc/CString.h>
#include <mfc/Object.h>
#include <win32/Files.h>

class CFileFind : public CObject {
  DECLARE_DYNAMIC(CFileFind)

 public:
  CFileFind() = default;
  ~CFileFind() override { Close(); }
  CFileFind(const CFileFind&) = delete;
  CFileFind& operator=(const CFileFind&) = delete;

  // A null name searches "*.*" in the current folder. FALSE when nothing matches.
  virtual BOOL FindFile(LPCWSTR pstrName = nullptr, DWORD dwUnused = 0);
  virtual BOOL FindNextFile();
  void Close();

  // Empty, or 0 and FALSE, while no match is current.
  ULONGLONG GetLength() const;
  virtual CString GetFileName() const;
  virtual CString GetFilePath() const;
  virtual CString GetFileTitle() const;  // the name without its extension
  virtual CString GetRoot() const;       // the folder searched, as a full path
  BOOL GetLastWriteTime(FILETIME* pTimeStamp) const;

  BOOL IsDots() const;
  BOOL IsDirectory() const;
  BOOL IsReadOnly() const;  // no write permission bit is set
  BOOL IsHidden() const;    // a name starting with '.', other than "." and ".."
  BOOL IsSystem() const { return FALSE; }
  BOOL IsArchived() const { return FALSE; }
  BOOL IsCompressed() const { return FALSE; }
  BOOL IsTemporary() const { return FALSE; }
  BOOL IsNormal() const;
  // Whether the current match has any attribute of the mask (FILE_ATTRIBUTE_...).
  BOOL MatchesMask(DWORD mask) const;

 private:
  const WIN32_FIND_DATAW* current() const;

  CString m_strRoot;
  HANDLE m_search = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAW m_found{};  // the current match
  WIN32_FIND_DATAW m_next{};   // the match the next FindNextFile makes current
  bool m_hasCurrent = false;
  bool m_hasNext = false;
};
