// OdDbDatabase's drawing files: reading a whole file and writing one in
// the place of the old as a whole.
#include "../DatabaseImpl.h"
#include "DrawingFileBytes.h"
#include "DrawingReader.h"
#include "DrawingWriter.h"
#include "ReadNotes.h"

#include <drawing/DbDatabase.h>
#include <drawing/DbDatabaseReactor.h>
#include <drawing/DbDxfFile.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/OdError.h>

#include <win32/AtomicFile.h>
#include <win32/Files.h>
#include <win32/HostLibraryText.h>
#include <win32/Utf16.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

OdString quoted(const OdString& fileName) {
  return L"\"" + fileName + L"\"";
}

OdString systemText(const std::string& reason) {
  return OdString(zarnFromUtf8(reason));
}

// A file's text in the user's language with the file's name, and the
// reason after it where the text has one.
OdString fileText(unsigned id, const wchar_t* builtIn, const OdString& fileName, const OdString& reason = OdString()) {
  OdString text;
  return text.format(oddb::dxf::readNoteText(id, builtIn).c_str(), quoted(fileName).c_str(), reason.c_str());
}

OdString cannotRead(const OdString& fileName, const std::string& reason) {
  return fileText(40983, L"Cannot read the drawing file %s: %s.", fileName, systemText(reason));
}

}  // namespace

void OdDbDatabase::readFile(const OdString& fileName) {
  using namespace oddb::dxf;
  if (!m_impl->ids.blockTable.isNull() || m_impl->stubAt(1))
    throw OdError(eNotApplicable,
                  readNoteText(40984, L"A drawing file is read only into an empty database."));
  std::string reason;
  const int fd = openForReading(zarnNativePath(fileName.c_str()), reason);
  if (fd < 0) {
    if (reason.empty())
      throw OdError(eFileNotFound, fileText(40985, L"Cannot find the drawing file %s.", fileName));
    throw OdError(eCantOpenFile, cannotRead(fileName, reason));
  }
  DxfFailure failure;
  bool read = false;
  try {
    DxfFileSource source(fd);
    read = readDrawing(this, source, failure);
  } catch (const OdError& error) {
    failure.code = error.code();
    failure.reason = error.description();
  }
  close(fd);
  if (!read) {
    // What was read goes; the database is as empty as before.
    m_impl->freeObjects();
    m_impl = std::make_unique<OdDbDatabaseImpl>(this);
    if (failure.unreadable)
      throw OdError(failure.code, cannotRead(fileName, zarnToUtf8(failure.reason.str())));
    OdString what = failure.reason;
    what.trimRight(L'.');
    OdString text;
    if (failure.line > 0)
      text.format((failure.atByte ? readNoteText(48202, L"Drawing file %s, at byte %d: %s.")
                                  : readNoteText(40987, L"Drawing file %s, line %d: %s."))
                      .c_str(),
                  quoted(fileName).c_str(),
                  failure.line, what.c_str());
    else
      text = fileText(40986, L"Drawing file %s: %s.", fileName, what);
    throw OdError(failure.code, text);
  }
  setFilename(fileName);
}

void OdDbDatabase::writeFile(const OdString& fileName, bool keepBackup) {
  using namespace oddb::dxf;
  m_impl->notifyReactors([&](OdDbDatabaseReactor* reactor) { reactor->beginSave(this, fileName); });
  const std::string path = zarnNativePath(fileName.c_str());
  if (zwin32::isReadOnlyFile(path))
    throw OdError(eFileAccessErr,
                  fileText(40988, L"Cannot save the drawing as %s: the file is read-only.", fileName));
  std::string reason;
  // A folder under the name is no drawing to back up or replace: the user
  // hears that the save failed and why, not about a backup.
  struct stat target {};
  if (stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode))
    throw OdError(eFileAccessErr,
                  fileText(40990, L"Cannot save the drawing as %s: %s.", fileName, systemText(zarnSystemErrorText(EISDIR))));
  if (keepBackup) {
    bool missing = false;
    if (!copyFileAtomically(path, backupPath(path), missing, reason) && !missing)
      throw OdError(eFileAccessErr,
                    fileText(40989, L"Cannot keep a backup of %s: %s.", fileName, systemText(reason)));
  }
  // Written as it goes into a file beside the old one, which it replaces
  // only once it is whole.
  zwin32::AtomicFileWriter file(path);
  if (file.open(reason)) {
    writeDrawing(this, [&file](std::string_view piece) { file.write(piece); });
    if (file.commit(reason))
      return;
  }
  throw OdError(eFileAccessErr, fileText(40990, L"Cannot save the drawing as %s: %s.", fileName, systemText(reason)));
}

OdResult OdDbDatabase::readDwgFile(const OdString& fileName, int /*shareMode*/, bool /*allowCPConversion*/,
                                   const OdChar* /*password*/) {
  try {
    readFile(fileName);
  } catch (const OdError& error) {
    return error.code();
  }
  return eOk;
}

OdResult OdDbDatabase::saveAs(const OdString& fileName, bool keepBackup, int /*version*/,
                              const void* /*securityParams*/) {
  try {
    writeFile(fileName, keepBackup);
  } catch (const OdError& error) {
    return error.code();
  }
  setFilename(fileName);
  return eOk;
}

std::vector<OdString> oddbFileRepairs(const OdDbDatabase* database) {
  const OdDbDatabaseImpl* impl = OdDbDatabaseImpl::of(database);
  return impl ? impl->fileRepairs : std::vector<OdString>();
}

std::vector<OdString> oddbFileNotices(const OdDbDatabase* database) {
  const OdDbDatabaseImpl* impl = OdDbDatabaseImpl::of(database);
  return impl ? impl->fileNotices : std::vector<OdString>();
}

OdDbDatabasePtr OdDbHostAppServices::readFile(const OdString& fileName) const {
  OdDbDatabasePtr database = createDatabase(false);
  database->readFile(fileName);
  return database;
}
