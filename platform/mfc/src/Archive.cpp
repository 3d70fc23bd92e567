/*
 * Serializes numbers and strings to a CFile, or back from one, through a single byte buffer, in
 * the direction set by the mode at construction. The stream operators turn values into
 * little-endian bytes and pass them to Write, or get them from readExactly, which turns a short
 * Read into an end-of-file exception. The three buffer pointers are shared state: the span from
 * current to max holds unread bytes when loading and free room when storing. Stored bytes reach
 * the file only on a flush, so storing should end with Close, which reports a failed write, where
 * the destructor swallows it.
 */
#include <mfc/Archive.h>

#include <win32/Utf16.h>

#include <algorithm>
#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(CArchiveException, CException)

CArchiveException::CArchiveException(int cause, LPCWSTR archiveName) : m_cause(cause), m_strFileName(archiveName) {}

// Picks the text by using m_cause as an index, so the order of kMessages must follow the numbering
// of the cause values. The help context is zeroed even when the call then returns FALSE for lack
// of a buffer.
BOOL CArchiveException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  static const wchar_t* const kMessages[] = {
      L"No error occurred.",
      L"An unknown error occurred while accessing %1.",
      L"An attempt was made to write to the reading %1.",
      L"An attempt was made to access %1 past its end.",
      L"An attempt was made to read from the writing %1.",
      L"%1 has a bad format.",
      L"%1 contained an unexpected object.",
      L"%1 contains an incorrect schema.",
      L"The buffer of %1 is full.",
  };
  if (pnHelpContext) *pnHelpContext = 0;
  if (!lpszError || nMaxError == 0) return FALSE;
  const int count = static_cast<int>(sizeof(kMessages) / sizeof(kMessages[0]));
  // A cause outside the table falls back to the generic message instead of reading past the array.
  CString message(kMessages[m_cause >= 0 && m_cause < count ? m_cause : genericException]);
  message.Replace(L"%1", m_strFileName.IsEmpty() ? L"an unnamed file" : m_strFileName.GetString());
  // One place is kept for the terminator: with nMaxError 10, at most 9 characters are copied and a
  // longer message is cut.
  const size_t length = std::min<size_t>(static_cast<size_t>(message.GetLength()), nMaxError - 1);
  std::wmemcpy(lpszError, message.GetString(), length);
  lpszError[length] = 0;
  return TRUE;
}

// Throws a heap object by pointer, so whoever catches it and does not rethrow must call Delete()
// on it, as the archive's destructor does.
void AfxThrowArchiveException(int cause, LPCWSTR archiveName) { throw new CArchiveException(cause, archiveName); }

namespace {

// Write needs room for at least one byte after a flush to make progress, so the size must never be
// zero.
constexpr UINT kSmallestBuffer = 128;

// Little-endian bytes of a value and back.
template <class T>
void toBytes(T value, BYTE* bytes) {
  std::memcpy(bytes, &value, sizeof value);  // the host is little-endian, as the files are
}

// Copies instead of casting the pointer, because the bytes need not be aligned for T.
template <class T>
T fromBytes(const BYTE* bytes) {
  T value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "archives are little-endian");

}  // namespace

// Negative sizes become 0 and are then raised to the minimum, so -1 gives 128 bytes.
CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void*)
    : m_pFile(file), m_nMode(mode), m_nBufSize(std::max<UINT>(kSmallestBuffer, static_cast<UINT>(std::max(bufferSize, 0)))) {
  m_lpBufStart = new BYTE[m_nBufSize];
  m_lpBufCur = m_lpBufStart;
  // Loading starts with an empty buffer, which makes the first Read fetch from the file; storing
  // starts with the whole buffer as free room.
  m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
}

// The flush runs only while a file is attached, so nothing is written after Close or Abort. An MFC
// exception is deleted here because it must not leave a destructor.
CArchive::~CArchive() {
  if (m_pFile && IsStoring() && !(m_nMode & bNoFlushOnDelete)) {
    try {
      Flush();
    } catch (CException* e) {
      e->Delete();
    }
  }
  delete[] m_lpBufStart;
}

CString CArchive::archiveName() const { return m_pFile ? m_pFile->GetFilePath() : CString(); }

// Adds the bytes already fetched to those the file has yet to deliver. For a file of 1000 bytes at
// position 512 with 400 bytes unread in the buffer, the result is 400 + 488 = 888. Needs an
// attached file.
ULONGLONG CArchive::bytesLeft() const {
  const ULONGLONG buffered = static_cast<ULONGLONG>(m_lpBufMax - m_lpBufCur);
  const ULONGLONG length = m_pFile->GetLength();
  const ULONGLONG position = m_pFile->GetPosition();
  return buffered + (length > position ? length - position : 0);
}

// Returns fewer bytes than asked only when the file delivers no more; callers that need the full
// count use readExactly.
UINT CArchive::Read(void* buffer, UINT count) {
  if (!IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly, archiveName());
  if (!m_pFile) AfxThrowArchiveException(CArchiveException::genericException);
  BYTE* out = static_cast<BYTE*>(buffer);
  UINT done = 0;
  while (done < count) {
    // The file is touched only once the buffer is drained, so the direct path below cannot
    // overtake buffered bytes. With a 128-byte buffer holding 20 bytes, a request for 300 copies
    // those 20 and then asks the file for 280 directly.
    if (m_lpBufCur == m_lpBufMax) {
      const UINT wanted = count - done;
      if (wanted >= m_nBufSize) {  // a large read goes straight to the caller
        const UINT read = m_pFile->Read(out + done, wanted);
        done += read;
        if (read == 0) break;
        continue;
      }
      const UINT read = m_pFile->Read(m_lpBufStart, m_nBufSize);
      m_lpBufCur = m_lpBufStart;
      m_lpBufMax = m_lpBufStart + read;
      if (read == 0) break;
    }
    const UINT take = std::min<UINT>(count - done, static_cast<UINT>(m_lpBufMax - m_lpBufCur));
    std::memcpy(out + done, m_lpBufCur, take);
    m_lpBufCur += take;
    done += take;
  }
  return done;
}

void CArchive::readExactly(void* buffer, UINT count) {
  if (Read(buffer, count) != count) AfxThrowArchiveException(CArchiveException::endOfFile, archiveName());
}

void CArchive::Write(const void* buffer, UINT count) {
  if (IsLoading()) AfxThrowArchiveException(CArchiveException::readOnly, archiveName());
  if (!m_pFile) AfxThrowArchiveException(CArchiveException::genericException);
  const BYTE* in = static_cast<const BYTE*>(buffer);
  while (count > 0) {
    // Flushes only when another byte needs room, so a buffer that has just been filled stays
    // pending. Writing 300 bytes into an empty 128-byte buffer flushes twice and leaves 44
    // waiting.
    if (m_lpBufCur == m_lpBufMax) Flush();
    const UINT take = std::min<UINT>(count, static_cast<UINT>(m_lpBufMax - m_lpBufCur));
    std::memcpy(m_lpBufCur, in, take);
    m_lpBufCur += take;
    in += take;
    count -= take;
  }
}

void CArchive::Flush() {
  if (!m_pFile || IsLoading()) return;
  const UINT pending = static_cast<UINT>(m_lpBufCur - m_lpBufStart);
  // Emptied first, so that a failed write is not written again later.
  m_lpBufCur = m_lpBufStart;
  m_pFile->Write(m_lpBufStart, pending);
}

// Detaches the file without closing or deleting it. If the flush throws, the file stays attached,
// but the buffer is already empty, so the destructor has no old bytes to repeat.
void CArchive::Close() {
  if (m_pFile && IsStoring()) Flush();
  m_pFile = nullptr;
}

// Drops pending bytes unwritten. With the file detached, later reads and writes throw and the
// destructor only frees the buffer.
void CArchive::Abort() {
  m_pFile = nullptr;
  m_lpBufCur = m_lpBufStart;
  m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
}

// Defines both operators for one type, with sizeof(Type) as its size in the file. The target of a
// read is assigned only after its bytes have arrived, so it keeps its old value when readExactly
// throws.
#define ZARN_ARCHIVE_VALUE(Type)                 \
  CArchive& CArchive::operator<<(Type value) {   \
    BYTE bytes[sizeof(Type)];                    \
    toBytes(value, bytes);                       \
    Write(bytes, sizeof bytes);                  \
    return *this;                                \
  }                                              \
  CArchive& CArchive::operator>>(Type& value) {  \
    BYTE bytes[sizeof(Type)];                    \
    readExactly(bytes, sizeof bytes);            \
    value = fromBytes<Type>(bytes);              \
    return *this;                                \
  }

ZARN_ARCHIVE_VALUE(BYTE)
ZARN_ARCHIVE_VALUE(WORD)
ZARN_ARCHIVE_VALUE(int16_t)
ZARN_ARCHIVE_VALUE(int32_t)
ZARN_ARCHIVE_VALUE(uint32_t)
ZARN_ARCHIVE_VALUE(float)
ZARN_ARCHIVE_VALUE(double)

#undef ZARN_ARCHIVE_VALUE

CArchive& CArchive::operator<<(const CString& text) {
  // The prefix counts 16-bit units, which can outnumber the characters of the string where wchar_t
  // is wider.
  const std::u16string units = zarnToUtf16(std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength())));
  const size_t length = units.size();
  *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFE);
  // The prefix uses the shortest form that fits: "Hi" is stored as FF FE FF 02 48 00 69 00, and a
  // length of 300 as FF FE FF FF 2C 01 before the text. A length of 0xFFFE takes the 32-bit form,
  // since that word is the Unicode mark.
  if (length < 0xFF) {
    *this << static_cast<BYTE>(length);
  } else if (length < 0xFFFE) {
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(length);
  } else {
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<uint32_t>(length);
  }
  std::string bytes;
  bytes.reserve(length * 2);
  for (char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  Write(bytes.data(), static_cast<UINT>(bytes.size()));
  return *this;
}

// Accepts strings with and without the Unicode mark, though the operator above always writes it.
// The target is assigned last, so a failed read leaves it unchanged.
CArchive& CArchive::operator>>(CString& text) {
  // The length prefix: the 0xFFFE mark after a first 0xFF makes the
  // string Unicode, and the prefix starts again.
  bool unicode = false;
  uint32_t length = 0;
  BYTE first = 0;
  *this >> first;
  if (first < 0xFF) {
    length = first;
  } else {
    WORD word = 0;
    *this >> word;
    if (word == 0xFFFE) {
      unicode = true;
      *this >> first;
      if (first < 0xFF) {
        length = first;
      } else {
        *this >> word;
      }
    }
    // Here first is 0xFF only if the length did not fit in one byte, with or without the mark, and
    // word then holds the 16-bit length or 0xFFFF for a 32-bit one.
    if (first == 0xFF) {
      if (word < 0xFFFF) {
        length = word;
      } else {
        *this >> length;
      }
    }
  }
  const ULONGLONG bytes = static_cast<ULONGLONG>(length) * (unicode ? 2 : 1);
  // Checked before allocating, so a damaged length cannot ask for up to 8 GB of memory. The
  // product is computed in 64 bits because doubling a 32-bit length could wrap.
  if (bytes > bytesLeft() || bytes > 0xFFFFFFFFull) AfxThrowArchiveException(CArchiveException::endOfFile, archiveName());
  std::string raw(static_cast<size_t>(bytes), '\0');
  readExactly(raw.data(), static_cast<UINT>(bytes));
  const std::wstring wide = unicode ? zarnFromUtf16Le(raw) : zarnFromUtf8(raw);
  text = CString(wide.c_str(), static_cast<int>(wide.size()));
  return *this;
}
