#include <mfc/Exceptions.h>

#include <win32/Files.h>

#include <cwchar>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)

namespace {

BOOL copyMessage(const wchar_t* message, LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
  if (pnHelpContext) *pnHelpContext = 0;
  if (!lpszError || nMaxError == 0) return FALSE;
  size_t length = std::wcslen(message);
  if (length >= nMaxError) length = nMaxError - 1;
  std::wmemcpy(lpszError, message, length);
  lpszError[length] = 0;
  return TRUE;
}

}  // namespace

CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

void CException::Delete() {
  if (m_bAutoDelete) delete this;
}

BOOL CException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  if (lpszError && nMaxError > 0) *lpszError = 0;
  return FALSE;
}

CSimpleException::CSimpleException(BOOL bAutoDelete, LPCWSTR message)
    : CException(bAutoDelete), m_message(message) {}

BOOL CSimpleException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  return copyMessage(m_message, lpszError, nMaxError, pnHelpContext);
}

CMemoryException::CMemoryException(BOOL bAutoDelete) : CSimpleException(bAutoDelete, L"Out of memory.") {}

CInvalidArgException::CInvalidArgException(BOOL bAutoDelete)
    : CSimpleException(bAutoDelete, L"Encountered an improper argument.") {}

CResourceException::CResourceException(BOOL bAutoDelete)
    : CSimpleException(bAutoDelete, L"A required resource was unavailable.") {}

CFileException::CFileException(int cause, LONG lOsError, LPCWSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}

BOOL CFileException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  static const wchar_t* const kMessages[] = {
      L"No error occurred.",
      L"An unknown error occurred while accessing %1.",
      L"%1 was not found.",
      L"%1 contains an incorrect path.",
      L"%1 could not be opened because there are too many open files.",
      L"Access to %1 was denied.",
      L"An incorrect file handle was associated with %1.",
      L"%1 could not be removed because it is the current directory.",
      L"%1 could not be created because the directory is full.",
      L"Seek failed on %1.",
      L"A hardware I/O error was reported while accessing %1.",
      L"A sharing violation occurred while accessing %1.",
      L"A locking violation occurred while accessing %1.",
      L"Disk full while accessing %1.",
      L"An attempt was made to access %1 past its end.",
  };
  const int count = static_cast<int>(sizeof(kMessages) / sizeof(kMessages[0]));
  CStringW message(kMessages[m_cause >= 0 && m_cause < count ? m_cause : genericException]);
  message.Replace(L"%1", m_strFileName.IsEmpty() ? L"an unnamed file" : m_strFileName.GetString());
  return copyMessage(message, lpszError, nMaxError, pnHelpContext);
}

int CFileException::OsErrorToException(LONG lOsError) {
  switch (lOsError) {
    case ERROR_SUCCESS: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_PATHNAME: return badPath;
    case ERROR_ACCESS_DENIED: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    // A file the file system will not let grow is told as a full disk,
    // MFC's nearest cause, never as an unknown error.
    case ERROR_DISK_FULL:
    case ERROR_FILE_TOO_LARGE: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_WRITE_FAULT:
    case ERROR_CANTREAD:
    case ERROR_CANTWRITE: return hardIO;
    default: return genericException;
  }
}

void CFileException::ThrowOsError(LONG lOsError, LPCWSTR lpszFileName) {
  AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

// MFC throws these two as static objects: Delete() leaves them alone, and
// running out of memory needs no memory to report.
void AfxThrowInvalidArgException() {
  static CInvalidArgException invalidArg(FALSE);
  throw &invalidArg;
}

void AfxThrowMemoryException() {
  static CMemoryException outOfMemory(FALSE);
  throw &outOfMemory;
}

void AfxThrowResourceException() {
  static CResourceException unavailable(FALSE);
  throw &unavailable;
}

void AfxThrowFileException(int cause, LONG lOsError, LPCWSTR lpszFileName) {
  throw new CFileException(cause, lOsError, lpszFileName);
}
