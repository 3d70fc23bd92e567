#pragma once
// MFC's CFileFind over the file system. Paths keep Windows conventions
// (backslashes) at this interface. Wildcards are Windows': '*' and '?',
// matched without regard to case; "*.*" matches every name, also one
// without a dot. Names come in case-insensitive order, "." and ".." included.
//
// Windows' protocol: FindFile only starts the search; each FindNextFile
// makes the next match current and returns FALSE when that match is the
// last one (which is still current and readable).
#include <vector>
#include <mfc/CString.h>
#include <mfc/Object.h>
#include <win32/Types.h>

class CFileFind : public CObject {
  DECLARE_DYNAMIC(CFileFind)

 public:
  CFileFind() = default;
  ~CFileFind() override = default;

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

 private:
  struct Match {
    CString name;
    bool directory;
    bool readOnly;
    ULONGLONG length;
    FILETIME lastWrite;
  };

  const Match* current() const;

  CString m_strRoot;
  std::vector<Match> m_matches;
  size_t m_nextIndex = 0;  // the match the next FindNextFile makes current
  bool m_searching = false;
};
