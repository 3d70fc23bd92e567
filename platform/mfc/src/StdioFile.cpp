/*
 * Wraps a C run-time stream as a file of text lines, with wide strings on the caller's side. Open
 * reports failure by its result and an optional exception object, whereas WriteString, Flush and
 * Close throw. Those three clear the last error before the stream call, so that throwLastError can
 * tell a fresh system error from a stale one. Abort and the destructor close without reporting
 * failure.
 */
#include <mfc/StdioFile.h>

#include <win32/Files.h>
#include <win32/LastError.h>
#include <win32/Utf16.h>

#include <cerrno>
#include <string>

#include <win32/Stdio.h>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {

// The run time's mode for MFC's flags; empty for a combination not offered.
std::wstring streamMode(UINT flags) {
  const UINT access = flags & 0x3;
  std::wstring mode;
  if (flags & CFile::modeCreate) {
    if (flags & CFile::modeNoTruncate)
      mode = access == CFile::modeRead ? L"r" : L"a";
    else
      mode = access == CFile::modeReadWrite ? L"w+" : L"w";
  } else {
    // Without modeCreate the file must exist and keeps its contents, even when opened just for
    // writing.
    mode = access == CFile::modeRead ? L"r" : L"r+";
  }
  mode += (flags & CFile::typeBinary) ? L"b" : L"t";
  return mode;
}

[[noreturn]] void throwLastError(LPCWSTR fileName) {
  DWORD error = GetLastError();
  // The stream call may fail without setting a system error; errno then gives the cause.
  if (error == ERROR_SUCCESS)
    error = zarnWin32ErrorOfErrno(errno);
  CFileException::ThrowOsError(static_cast<LONG>(error), fileName);
}

}  // namespace

CStdioFile::~CStdioFile() {
  if (m_pStream)
    std::fclose(m_pStream);
}

BOOL CStdioFile::Open(LPCWSTR fileName, UINT openFlags, CFileException* error) {
  if (m_pStream || !fileName || !*fileName) {
    if (error) {
      error->m_cause = CFileException::genericException;
      error->m_lOsError = ERROR_INVALID_PARAMETER;
      error->m_strFileName = fileName;
    }
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  FILE* stream = _wfopen(fileName, streamMode(openFlags).c_str());
  if (!stream) {
    if (error) {
      const LONG osError = static_cast<LONG>(GetLastError());
      error->m_cause = CFileException::OsErrorToException(osError);
      error->m_lOsError = osError;
      error->m_strFileName = fileName;
    }
    return FALSE;
  }
  m_pStream = stream;
  m_strFileName = fileName;
  return TRUE;
}

void CStdioFile::WriteString(LPCWSTR text) {
  if (!m_pStream)
    AfxThrowFileException(CFileException::genericException, -1, m_strFileName);
  SetLastError(ERROR_SUCCESS);
  if (text && zarnFputws(text, m_pStream) < 0)
    throwLastError(m_strFileName);
}

BOOL CStdioFile::ReadString(CString& line) {
  if (!m_pStream)
    AfxThrowFileException(CFileException::genericException, -1, m_strFileName);
  // Bytes are gathered up to the newline and converted as a whole, so no multi-byte UTF-8 sequence
  // is split.
  std::string bytes;
  int c = 0;
  while ((c = std::fgetc(m_pStream)) != EOF && c != '\n')
    bytes += static_cast<char>(c);
  // Only an end with nothing read counts as the end: "a\n\nb" gives "a", an empty line and "b",
  // then FALSE with line untouched.
  if (c == EOF && bytes.empty())
    return FALSE;
  line = zarnFromUtf8(bytes).c_str();
  return TRUE;
}

void CStdioFile::Flush() {
  SetLastError(ERROR_SUCCESS);
  if (m_pStream && std::fflush(m_pStream) != 0)
    throwLastError(m_strFileName);
}

void CStdioFile::Close() {
  if (!m_pStream)
    return;
  FILE* stream = m_pStream;
  // Cleared before closing, since fclose gives up the stream even when it fails; after a throw the
  // destructor must not close it again.
  m_pStream = nullptr;
  SetLastError(ERROR_SUCCESS);
  if (std::fclose(stream) != 0)
    throwLastError(m_strFileName);
}

void CStdioFile::Abort() {
  if (m_pStream)
    std::fclose(m_pStream);
  m_pStream = nullptr;
  m_strFileName.Empty();
}
