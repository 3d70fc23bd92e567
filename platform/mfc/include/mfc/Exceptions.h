#pragma once
// MFC's exceptions. MFC throws pointers: catch `CException*` and call
// Delete() on it, which frees heap-made exceptions and leaves MFC's static
// ones (out of memory, invalid argument) alone.
#include <mfc/CString.h>
#include <mfc/Debug.h>
#include <mfc/Object.h>
#include <win32/Types.h>

class CException : public CObject {
  DECLARE_DYNAMIC(CException)

 public:
  explicit CException(BOOL bAutoDelete = TRUE);

  void Delete();
  // Copies the message, cut to nMaxError - 1 characters; FALSE when there is none.
  virtual BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;

  BOOL m_bAutoDelete;
};

// An exception with a fixed message.
class CSimpleException : public CException {
  DECLARE_DYNAMIC(CSimpleException)

 public:
  CSimpleException(BOOL bAutoDelete, LPCWSTR message);
  BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

 private:
  LPCWSTR m_message;
};

class CMemoryException : public CSimpleException {
  DECLARE_DYNAMIC(CMemoryException)

 public:
  explicit CMemoryException(BOOL bAutoDelete = TRUE);
};

class CInvalidArgException : public CSimpleException {
  DECLARE_DYNAMIC(CInvalidArgException)

 public:
  explicit CInvalidArgException(BOOL bAutoDelete = TRUE);
};

// A window, GDI object or window class the system refused.
class CResourceException : public CSimpleException {
  DECLARE_DYNAMIC(CResourceException)

 public:
  explicit CResourceException(BOOL bAutoDelete = TRUE);
};

class CFileException : public CException {
  DECLARE_DYNAMIC(CFileException)

 public:
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };

  explicit CFileException(int cause = none, LONG lOsError = -1, LPCWSTR lpszArchiveName = nullptr);

  BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

  // The cause that matches a Win32 error code.
  static int OsErrorToException(LONG lOsError);
  [[noreturn]] static void ThrowOsError(LONG lOsError, LPCWSTR lpszFileName = nullptr);

  int m_cause;
  LONG m_lOsError;
  CStringW m_strFileName;
};

[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCWSTR lpszFileName = nullptr);

// MFC's exception macros: an exception caught by CATCH is deleted when the
// handler ends, unless the handler passes it on with THROW_LAST.
struct AFX_EXCEPTION_LINK {
  AFX_EXCEPTION_LINK() = default;
  AFX_EXCEPTION_LINK(const AFX_EXCEPTION_LINK&) = delete;
  AFX_EXCEPTION_LINK& operator=(const AFX_EXCEPTION_LINK&) = delete;
  ~AFX_EXCEPTION_LINK() {
    if (m_pException) m_pException->Delete();
  }
  CException* m_pException = nullptr;
};

#define TRY                                   \
  {                                           \
    AFX_EXCEPTION_LINK afxExceptionLink_;     \
    try {
#define CATCH(class_name, e) \
  }                          \
  catch (class_name * e) {   \
    afxExceptionLink_.m_pException = e;
#define AND_CATCH(class_name, e) CATCH(class_name, e)
#define END_CATCH \
  }               \
  }
#define CATCH_ALL(e) CATCH(CException, e)
#define AND_CATCH_ALL(e) CATCH(CException, e)
#define END_CATCH_ALL END_CATCH
#define THROW(e) throw e
#define THROW_LAST()                          \
  do {                                        \
    afxExceptionLink_.m_pException = nullptr; \
    throw;                                    \
  } while (0)
