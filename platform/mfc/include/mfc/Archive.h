#pragma once
// MFC's CArchive: values in a file, little-endian, one after the other,
// through a buffer. Only plain values and strings here (no objects).
//
// A string is written in the Unicode form: byte 0xFF, word 0xFFFE, then
// the length in UTF-16 units (a byte below 0xFF; else 0xFF and a word below
// 0xFFFE; else 0xFF, word 0xFFFF and a double word), then the units.
// Reading also takes the single-byte form (the same length forms without
// the 0xFFFE mark), whose bytes are the narrow code page, UTF-8 here.
//
// Reading past the end throws CArchiveException::endOfFile; so does a
// string whose length is more than what is left of the file, before any
// memory is taken for it. Write failures are the file's CFileException.
#include <mfc/CString.h>
#include <mfc/Exceptions.h>
#include <mfc/File.h>

class CArchiveException : public CException {
  DECLARE_DYNAMIC(CArchiveException)

 public:
  enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema, bufferFull };

  explicit CArchiveException(int cause = none, LPCWSTR archiveName = nullptr);
  BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

  int m_cause;
  CString m_strFileName;
};

[[noreturn]] void AfxThrowArchiveException(int cause, LPCWSTR archiveName = nullptr);

class CArchive {
 public:
  enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

  // The file stays the caller's. The buffer is the archive's own (a buffer
  // passed in is not used).
  CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
  // A store archive not closed yet is flushed; failures are dropped here.
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (m_nMode & load) != 0; }
  BOOL IsStoring() const { return (m_nMode & load) == 0; }
  BOOL IsBufferEmpty() const { return m_lpBufCur == m_lpBufMax; }
  CFile* GetFile() const { return m_pFile; }

  // The bytes read, fewer only at the end of the file.
  UINT Read(void* buffer, UINT count);
  void Write(const void* buffer, UINT count);
  // Store: the buffer goes to the file.
  void Flush();
  // Flushes (store) and lets go of the file.
  void Close();
  // Lets go of the file without writing the buffer.
  void Abort();

  CArchive& operator<<(BYTE value);
  CArchive& operator<<(WORD value);
  CArchive& operator<<(int16_t value);
  CArchive& operator<<(int32_t value);
  CArchive& operator<<(uint32_t value);
  CArchive& operator<<(float value);
  CArchive& operator<<(double value);
  CArchive& operator<<(const CString& text);
  CArchive& operator>>(BYTE& value);
  CArchive& operator>>(WORD& value);
  CArchive& operator>>(int16_t& value);
  CArchive& operator>>(int32_t& value);
  CArchive& operator>>(uint32_t& value);
  CArchive& operator>>(float& value);
  CArchive& operator>>(double& value);
  CArchive& operator>>(CString& text);

  // As in MFC: the unread (load) or unwritten (store) part of the buffer.
  BYTE* m_lpBufCur = nullptr;
  BYTE* m_lpBufMax = nullptr;

 private:
  void readExactly(void* buffer, UINT count);
  // What is left to read: the buffer's rest and the file's.
  ULONGLONG bytesLeft() const;
  CString archiveName() const;

  CFile* m_pFile;
  UINT m_nMode;
  UINT m_nBufSize;
  BYTE* m_lpBufStart;
};
