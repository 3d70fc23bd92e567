/*
 * Fills a new file under a unique name and then renames it over the target. open or openPath
 * creates the file, write runs the caller's function and commits, and commit closes everything
 * before the rename. A non-empty m_newFile means that there is a file to rename or delete:
 * discard, which the failure paths and the destructor share, deletes it, and a successful commit
 * empties the name so that nothing is deleted.
 */
#include <printcore/files/AtomicFileWriter.h>

#include <printcore/files/ArchiveReader.h>

#include <win32/Files.h>

#include <atomic>
#include <unistd.h>

namespace {

std::atomic<unsigned> newFileCounter{0};

// A name beside the target that no other writer of this process or another
// one uses at the same time.
CString newFileName(const CString& target) {
  // For target "a.pc3", process 1200 and counter 3 this gives "a.pc3.1200-3.new". Staying in the
  // target's folder keeps the final rename on one volume.
  CString name;
  name.Format(L"%s.%u-%u.new", target.GetString(), static_cast<unsigned>(getpid()), newFileCounter.fetch_add(1));
  return name;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(const wchar_t* target) : m_target(target) {}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

bool AtomicFileWriter::openPath() {
  if (!create()) return false;
  m_file.Abort();  // the other calls open it themselves
  return true;
}

bool AtomicFileWriter::create() {
  discard();
  if (m_target.IsEmpty()) return false;
  // CREATE_NEW refuses a name that exists, such as one left by an ended process with the same id.
  // The next attempt then has the next counter value; another error would not go away and ends the
  // loop at once.
  for (int attempt = 0; attempt < 16; ++attempt) {
    const CString name = newFileName(m_target);
    HANDLE file = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      m_newFile = name;
      // From here on m_file owns the handle and closes it.
      m_file.m_hFile = file;
      return true;
    }
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) return false;
  }
  return false;
}

bool AtomicFileWriter::open() {
  if (!create()) return false;
  m_archive = std::make_unique<CArchive>(&m_file, CArchive::store, kBufferSize);
  return true;
}

bool AtomicFileWriter::write(const std::function<void(CArchive&)>& writing) {
  // After openPath there is no archive, so write returns false; such a writer fills the file
  // itself and calls commit.
  if (!m_archive) return false;
  try {
    writing(*m_archive);
  } catch (CException* e) {
    e->Delete();
    discard();
    return false;
  }
  return commit();
}

bool AtomicFileWriter::commit() {
  if (m_newFile.IsEmpty()) return false;
  try {
    // Closing the archive flushes its buffer into the file, so it has to come before the file's
    // own flush and close. After openPath both are already closed and only the rename remains.
    if (m_archive) m_archive->Close();
    m_archive.reset();
    if (m_file.m_hFile != CFile::hFileNull) {
      m_file.Flush();
      m_file.Close();
    }
  } catch (CException* e) {
    e->Delete();
    discard();
    return false;
  }
  if (!MoveFileExW(m_newFile, m_target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    discard();
    return false;
  }
  // A reader of the target reads what was written now.
  ArchiveFilesKept::forget(m_target);
  m_newFile.Empty();
  return true;
}

void AtomicFileWriter::discard() {
  // Abort throws the unwritten buffer away. The file must be closed before the delete, because it
  // was opened without sharing.
  if (m_archive) m_archive->Abort();
  m_archive.reset();
  m_file.Abort();
  if (!m_newFile.IsEmpty()) DeleteFileW(m_newFile);
  m_newFile.Empty();
}
