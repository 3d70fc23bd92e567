#pragma once
// MFC's CFile over the file layer's handles (win32/Files.h). Failures are
// thrown as CFileException (Open answers FALSE and fills the one given).
#include <mfc/CString.h>
#include <mfc/Exceptions.h>
#include <mfc/Object.h>
#include <win32/Types.h>

class CFile : public CObject {
  DECLARE_DYNAMIC(CFile)

 public:
  enum OpenFlags : UINT {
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
    typeText = 0x4000,  // taken and ignored, as CFile ignores it
    typeBinary = 0x8000,
    osNoBuffer = 0x10000,
    osWriteThrough = 0x20000,
    osRandomAccess = 0x40000,
    osSequentialScan = 0x80000,
  };
  enum SeekPosition : UINT { begin = 0x0, current = 0x1, end = 0x2 };

  static const HANDLE hFileNull;

  CFile();
  explicit CFile(HANDLE file);
  // Opens or throws.
  CFile(LPCWSTR fileName, UINT openFlags);
  // Closes an open file; failures are ignored.
  ~CFile() override;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // modeCreate makes or empties the file (kept with modeNoTruncate);
  // share modes as kernel32's (shareCompat is exclusive). FALSE with the
  // cause in `error` when given.
  virtual BOOL Open(LPCWSTR fileName, UINT openFlags, CFileException* error = nullptr);
  // The bytes read, fewer only at the end of the file.
  virtual UINT Read(void* buffer, UINT count);
  // All bytes or an exception.
  virtual void Write(const void* buffer, UINT count);
  virtual ULONGLONG Seek(LONGLONG offset, UINT from);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetLength() const;
  virtual ULONGLONG GetPosition() const;
  virtual void Flush();
  // Closes and throws when closing fails.
  virtual void Close();
  // Closes without throwing.
  virtual void Abort();

  CString GetFilePath() const { return m_strFileName; }
  CString GetFileName() const;

  HANDLE m_hFile;

 protected:
  CString m_strFileName;
};
