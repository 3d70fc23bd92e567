/*
 * Saves a configuration and, if asked, its PMP file as a pair. Both are first written in full to
 * their writers' new files, and the targets are replaced only when every write has succeeded. A
 * failure before that leaves both targets as they were and hands back the path that failed.
 */
#include <printcore/devices/PC3File.h>
#include <printcore/files/AtomicFileWriter.h>

#include <functional>

namespace {

// Fills the new file of a writer; false when any write throws.
bool writeNewFile(const CString& newFile, const std::function<void(CArchive&)>& writing) {
  CFile file;
  if (!file.Open(newFile, CFile::modeCreate | CFile::modeWrite)) return false;
  try {
    CArchive archive(&file, CArchive::store, AtomicFileWriter::kBufferSize);
    writing(archive);
    // Closing the archive empties its buffer into the file, so it comes before the flush and
    // inside the try, where a full disk still ends in false.
    archive.Close();
    file.Flush();
    file.Close();
  } catch (CException* e) {
    e->Delete();
    file.Abort();
    return false;
  }
  return true;
}

}  // namespace

bool PC3File::exportPC3AndPMP(const CString& path, CString& failedFile, bool pmpToo) {
  CString target = path;
  target.Replace(L'/', L'\\');
  const bool withPmp = pmpToo && printerType != DefaultSystemPrinter && !pmpfile.IsEmpty();
  AtomicFileWriter pc3Writer(target);
  AtomicFileWriter pmpWriter(withPmp ? pmpfile.GetString() : L"");
  // Kept because the setters run before anything is written; fail puts both values back.
  const CString oldFileName = pc3_filename;
  const CString oldPath = pc3_path;
  set_pc3_filename(target);
  set_pc3_path(target);
  const auto fail = [&](const CString& file) {
    failedFile = file;
    pc3_filename = oldFileName;
    pc3_path = oldPath;
    return false;
  };
  if (!pc3Writer.openPath() || !writeNewFile(pc3Writer.newFilePath(), [this](CArchive& a) { writePC3File(a); }))
    return fail(target);
  if (withPmp &&
      (!pmpWriter.openPath() || !writeNewFile(pmpWriter.newFilePath(), [this](CArchive& a) { writePmpData(a); })))
    return fail(pmpfile);
  // The PMP file first: a PC3 file is only replaced once the papers it
  // names are in place.
  if (withPmp && !pmpWriter.commit()) return fail(pmpfile);
  if (!pc3Writer.commit()) return fail(target);
  failedFile.Empty();
  return true;
}
