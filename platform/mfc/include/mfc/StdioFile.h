#pragma once
// MFC's files, as far as the system uses them: CStdioFile, a file of text
// lines over the run time's streams (win32/Stdio.h). In text mode each
// line feed is written as carriage return and line feed and read back as
// one line feed; text is UTF-8 in the file. Write failures throw
// CFileException, as MFC's do; Open reports its failure in its result.
#include <mfc/CString.h>
#include <mfc/Exceptions.h>
#include <mfc/File.h>

#include <cstdio>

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
  // Closes without throwing.
  void Abort() override;

  FILE* m_pStream = nullptr;
};
