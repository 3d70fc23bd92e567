#pragma once
// MFC's files, as far as the system uses them: CStdioFile, a file of text
// lines over the run time's streams (win32/Stdio.h). In text mode each
// line feed is written as carriage return and line feed and read back as
// one line feed; text is UTF-8 in the file. Write failures throw
// CFileException, as MFC's do; Open reports its failure in its result.
#include <mfc/CString.h>
#include <mfc/Exceptions.h>
#include <mfc/Object.h>

#include <cstdio>

class CFile : public CObject {
  DECLARE_DYNAMIC(CFile)

 public:
  enum OpenFlags {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000
  };

  CFile() = default;
  ~CFile() override = default;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  virtual BOOL Open(LPCWSTR fileName, UINT openFlags, CFileException* error = nullptr) = 0;
  virtual void Flush() = 0;
  virtual void Close() = 0;
  virtual CString GetFilePath() const { return m_strFileName; }

 protected:
  CString m_strFileName;
};

class CStdioFile : public CFile {
  DECLARE_DYNAMIC(CStdioFile)

 public:
  CStdioFile() = default;
  // Closes the file (errors are not reported here).
  ~CStdioFile() override;

  // modeCreate makes the file or empties an existing one (unless
  // modeNoTruncate); without it the file must exist. Text mode unless
  // typeBinary. FALSE, with the cause in `error`, when it cannot be opened
  // or one is open already.
  BOOL Open(LPCWSTR fileName, UINT openFlags, CFileException* error = nullptr) override;
  // Writes the text as it stands (no line end added).
  virtual void WriteString(LPCWSTR text);
  // The next line without its line feed; FALSE at the end of the file.
  virtual BOOL ReadString(CString& line);
  void Flush() override;
  void Close() override;

  FILE* m_pStream = nullptr;
};
