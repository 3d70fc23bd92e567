/*
 * Reads a file through a CArchive laid over either the disk file or a copy of its bytes in memory.
 * open asks keptBytesOf first, which serves kept bytes while an ArchiveFilesKept lives and the
 * file's size and write time still match; otherwise the reader opens the file itself. The kept
 * files, the scope count and the read counter are one state for the whole process, guarded by one
 * mutex. The reading methods compare the wanted size with bytesLeft before they take anything from
 * the archive.
 */
#include <printcore/files/ArchiveReader.h>

#include <win32/Files.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace {

// A file's bytes as read, and what tells whether it changed since.
struct KeptFile {
  ULONGLONG size = 0;
  FILETIME written{};
  // Shared, because a reader may still be using the bytes after forget or the last scope has
  // dropped them from the map.
  std::shared_ptr<const std::string> bytes;
};

struct KeptFiles {
  std::mutex lock;
  // The number of living ArchiveFilesKept objects, over all threads; at 0 nothing is kept.
  int scopes = 0;
  std::map<CString, KeptFile> files;
  int diskReads = 0;
};

KeptFiles& keptFiles() {
  // Made on first use, so it is ready even for a caller that runs during static initialisation.
  static KeptFiles kept;
  return kept;
}

// Takes size and write time from the folder entry without opening the file. A directory counts as
// no file.
bool stampOf(const wchar_t* path, ULONGLONG& size, FILETIME& written) {
  WIN32_FIND_DATAW data{};
  HANDLE found = FindFirstFileW(path, &data);
  if (found == INVALID_HANDLE_VALUE) return false;
  FindClose(found);
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  written = data.ftLastWriteTime;
  return true;
}

bool sameTime(const FILETIME& a, const FILETIME& b) {
  return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

// Kept bytes read as the file is: its name, its length, reads that stop
// at its end.
class KeptBytesFile : public CFile {
 public:
  KeptBytesFile(const wchar_t* path, std::shared_ptr<const std::string> bytes) : m_bytes(std::move(bytes)) {
    m_strFileName = path;
  }
  UINT Read(void* buffer, UINT count) override {
    // Seek may have moved past the end. The min keeps the subtraction from wrapping: with 10 bytes
    // and position 12 it gives 10 - 10 = 0, a read of nothing.
    const size_t left = m_bytes->size() - std::min(m_position, m_bytes->size());
    const size_t taken = std::min<size_t>(count, left);
    if (taken > 0) std::memcpy(buffer, m_bytes->data() + m_position, taken);
    m_position += taken;
    return static_cast<UINT>(taken);
  }
  void Write(const void*, UINT) override { AfxThrowFileException(CFileException::accessDenied, -1, m_strFileName); }
  ULONGLONG Seek(LONGLONG offset, UINT from) override {
    // Any origin other than begin and current counts as the end: offset -4 on 100 bytes goes to
    // 96. Positions past the end are accepted; negative ones throw.
    const LONGLONG base = from == begin ? 0 : from == current ? static_cast<LONGLONG>(m_position)
                                                               : static_cast<LONGLONG>(m_bytes->size());
    if (base + offset < 0) AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    m_position = static_cast<size_t>(base + offset);
    return m_position;
  }
  ULONGLONG GetLength() const override { return m_bytes->size(); }
  ULONGLONG GetPosition() const override { return m_position; }
  // There is no file handle underneath, so these calls must not reach CFile's own versions. The
  // bytes go when the object does.
  void Flush() override {}
  void Close() override {}
  void Abort() override {}

 private:
  std::shared_ptr<const std::string> m_bytes;
  size_t m_position = 0;
};

// The whole file, or false when it cannot be read.
bool readWhole(const wchar_t* path, std::string& bytes) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) return false;
  try {
    bytes.assign(static_cast<size_t>(file.GetLength()), '\0');
    size_t done = 0;
    // Read in pieces of at most 1 MiB, as Read counts in 32 bits. A read of 0 means that the file
    // ended early, and the resize below cuts off the unfilled rest.
    while (done < bytes.size()) {
      const UINT read = file.Read(bytes.data() + done, static_cast<UINT>(std::min<size_t>(bytes.size() - done, 1u << 20)));
      if (read == 0) break;
      done += read;
    }
    bytes.resize(done);
  } catch (CException* e) {
    e->Delete();
    file.Abort();
    return false;
  }
  // Abort closes the handle without throwing, which Close could do outside the try block.
  file.Abort();
  return true;
}

// The kept bytes of the file while files are kept, read now when they are
// missing or the file changed; null when none are kept or it cannot be read.
std::shared_ptr<const std::string> keptBytesOf(const wchar_t* path) {
  KeptFiles& kept = keptFiles();
  // The lock is held during the disk read too, so two threads asking for the same file read it
  // once; readers of other files wait meanwhile.
  std::lock_guard<std::mutex> guard(kept.lock);
  if (kept.scopes == 0) return nullptr;
  ULONGLONG size = 0;
  FILETIME written{};
  if (!stampOf(path, size, written)) return nullptr;
  auto found = kept.files.find(CString(path));
  if (found != kept.files.end() && found->second.size == size &&
      sameTime(found->second.written, written))
    return found->second.bytes;
  auto bytes = std::make_shared<std::string>();
  if (!readWhole(path, *bytes)) return nullptr;
  ++kept.diskReads;
  // A file that changed while it was read is not kept.
  ULONGLONG after = 0;
  FILETIME writtenAfter{};
  // The stamp is taken again and must agree with the first one and with the number of bytes read.
  // If it does not, this caller still gets the bytes, but the next one reads the disk again.
  if (stampOf(path, after, writtenAfter) && after == size && after == bytes->size() &&
      sameTime(written, writtenAfter))
    kept.files[CString(path)] = KeptFile{size, written, bytes};
  return bytes;
}

}  // namespace

ArchiveFilesKept::ArchiveFilesKept() {
  std::lock_guard<std::mutex> guard(keptFiles().lock);
  ++keptFiles().scopes;
}

ArchiveFilesKept::~ArchiveFilesKept() {
  std::lock_guard<std::mutex> guard(keptFiles().lock);
  // With two scopes alive, the first to end takes the count from 2 to 1 and keeps the files; the
  // one that reaches 0 clears them, whichever thread it is on.
  if (--keptFiles().scopes == 0) keptFiles().files.clear();
}

void ArchiveFilesKept::forget(const wchar_t* path) {
  if (!path) return;
  std::lock_guard<std::mutex> guard(keptFiles().lock);
  keptFiles().files.erase(CString(path));
}

int ArchiveReader::diskReads() {
  std::lock_guard<std::mutex> guard(keptFiles().lock);
  return keptFiles().diskReads;
}

ArchiveReader::~ArchiveReader() { close(); }

bool ArchiveReader::open(const wchar_t* path) {
  // Whatever was open is closed first, so after a failed open there is no archive and archive()
  // must not be called.
  close();
  if (!path) return false;
  // Null means either that no files are being kept or that the read failed; in both cases the
  // direct open below decides.
  if (std::shared_ptr<const std::string> bytes = keptBytesOf(path)) {
    m_file = std::make_unique<KeptBytesFile>(path, std::move(bytes));
  } else {
    auto file = std::make_unique<CFile>();
    if (!file->Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) return false;
    {
      std::lock_guard<std::mutex> guard(keptFiles().lock);
      ++keptFiles().diskReads;
    }
    m_file = std::move(file);
  }
  // The archive holds a plain pointer to the file, so the file has to outlive it.
  m_archive = std::make_unique<CArchive>(m_file.get(), CArchive::load, kBufferSize);
  return true;
}

ULONGLONG ArchiveReader::bytesLeft() const {
  if (!m_archive) return 0;
  // The archive reads ahead, so the file position lies beyond what the caller has consumed. After
  // one fill of 4096 from a 10000 byte file and 100 bytes taken, 3996 are buffered and 5904
  // unread: 9900 left.
  const ULONGLONG buffered = static_cast<ULONGLONG>(m_archive->m_lpBufMax - m_archive->m_lpBufCur);
  const ULONGLONG length = m_file->GetLength();
  const ULONGLONG position = m_file->GetPosition();
  return buffered + (length > position ? length - position : 0);
}

void ArchiveReader::requireRecords(LONGLONG count, size_t recordSize) const {
  if (count <= 0) return;
  const ULONGLONG left = bytesLeft();
  // Dividing instead of multiplying keeps a huge count from overflowing. With 100 bytes left and
  // records of 8, 12 pass and 13 throw.
  if (recordSize != 0 && static_cast<ULONGLONG>(count) > left / recordSize)
    AfxThrowArchiveException(CArchiveException::endOfFile, m_file->GetFilePath());
}

std::string ArchiveReader::readBytes(size_t size) {
  // Checked before the string is made, so a damaged length does not lead to a large allocation.
  requireRecords(static_cast<LONGLONG>(size), 1);
  std::string bytes(size, '\0');
  readExactly(bytes.data(), size);
  return bytes;
}

void ArchiveReader::readExactly(void* buffer, size_t size) {
  if (size > bytesLeft() || m_archive->Read(buffer, static_cast<UINT>(size)) != size)
    AfxThrowArchiveException(CArchiveException::endOfFile, m_file->GetFilePath());
}

void ArchiveReader::close() {
  // The archive goes before its file. Abort detaches it, so its destructor has nothing left to
  // close and cannot throw.
  if (m_archive) m_archive->Abort();
  m_archive.reset();
  if (m_file) m_file->Abort();
  m_file.reset();
}
