#pragma once
// Writing one of printcore's files so that it is never left half-written:
// everything goes to a new file beside the target, which replaces the
// target in one rename only once it is complete. A failure at any step
// leaves the target as it was and removes the new file.
#include <printcore/PrintcoreApi.h>

#include <mfc/Archive.h>
#include <mfc/CString.h>
#include <mfc/File.h>

#include <functional>
#include <memory>

class PRINTCORE_API AtomicFileWriter {
 public:
  static constexpr int kBufferSize = 4096;

  explicit AtomicFileWriter(const wchar_t* target);
  // A new file not committed is removed.
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Creates the new file beside the target with an archive over it; false
  // when it cannot be created (a missing folder, no permission).
  bool open();
  // Creates the new file and leaves it closed, for writers that fill it by
  // other calls (the profile calls) under newFilePath.
  bool openPath();
  CArchive& archive() { return *m_archive; }
  const CString& newFilePath() const { return m_newFile; }

  // Runs the writing on the archive and commits; false when it throws
  // (the exception is dealt with here) or the commit fails.
  bool write(const std::function<void(CArchive&)>& writing);
  // Writes out the archive's buffer, syncs and closes the new file, then
  // replaces the target with it; false on failure.
  bool commit();

 private:
  bool create();
  void discard();

  CString m_target;
  CString m_newFile;
  CFile m_file;
  std::unique_ptr<CArchive> m_archive;
};
