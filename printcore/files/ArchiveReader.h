#pragma once
// Reading one of printcore's archive files (PC3, PMP, driver list template,
// plot stamp settings) without trusting what it says about itself: every
// count and length is checked against what is left of the file before
// anything is made for it, so a damaged or hostile file ends the read
// (CArchiveException::endOfFile) instead of taking memory it does not hold.
//
// While an ArchiveFilesKept lives (a publish job), each file is read from
// the disk once and its bytes kept: a configuration that every sheet asks
// for again and again is not read again while its size and time stamp
// stay the same.
#include <printcore/PrintcoreApi.h>

#include <mfc/Archive.h>
#include <mfc/File.h>

#include <memory>
#include <string>

class PRINTCORE_API ArchiveReader {
 public:
  static constexpr int kBufferSize = 4096;

  ArchiveReader() = default;
  ~ArchiveReader();
  ArchiveReader(const ArchiveReader&) = delete;
  ArchiveReader& operator=(const ArchiveReader&) = delete;

  // Opens the file for binary reading (others may read it meanwhile);
  // false when it cannot be opened.
  bool open(const wchar_t* path);
  CArchive& archive() { return *m_archive; }
  // The bytes not read yet.
  ULONGLONG bytesLeft() const;
  // Throws endOfFile unless `count` records of `recordSize` bytes each are
  // still in the file. A count of 0 or less needs nothing.
  void requireRecords(LONGLONG count, size_t recordSize) const;
  // Exactly `size` bytes, checked first; throws endOfFile when the file
  // holds fewer.
  std::string readBytes(size_t size);
  // Fills the buffer with the next `size` bytes or throws endOfFile.
  void readExactly(void* buffer, size_t size);
  // Lets go of the file (also done when the reader goes).
  void close();
  // How many files readers have read from the disk so far.
  static int diskReads();

 private:
  std::unique_ptr<CFile> m_file;
  std::unique_ptr<CArchive> m_archive;
};

// Files read through ArchiveReader are kept while one of these lives (the
// outermost one lets them go). A file written through AtomicFileWriter is
// read again.
class PRINTCORE_API ArchiveFilesKept {
 public:
  ArchiveFilesKept();
  ~ArchiveFilesKept();
  ArchiveFilesKept(const ArchiveFilesKept&) = delete;
  ArchiveFilesKept& operator=(const ArchiveFilesKept&) = delete;

  // The kept bytes of the file, if any, are dropped.
  static void forget(const wchar_t* path);
};
