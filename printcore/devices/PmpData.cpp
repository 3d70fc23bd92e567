// The user-defined paper data of a configuration and their PMP file.
#include <printcore/devices/PC3File.h>

#include <printcore/files/ArchiveReader.h>
#include <printcore/files/AtomicFileWriter.h>

#include <win32/ShellPath.h>

#include <algorithm>

namespace {

// Keeps a configuration's own paper data, which are custom sizes, changed margins of standard
// papers and hidden papers, and reads and writes them as a PMP file. The three record lists hold
// owning pointers and are searched by id. importPMP clears the data, then readPmpData fills the
// texts and lists; a failure clears them again. exPortPMP sends the same fields through
// writePmpData in the same order, so the reader and the writer must be changed together.
const wchar_t kPmpHeader[] = L"PMPVER1.0";

template <class Record>
void freeAll(std::vector<Record*>& records) {
  for (Record* record : records) delete record;
  records.clear();
}

template <class Record>
void eraseFirstOfId(std::vector<Record*>& records, int32_t id) {
  const auto found = std::find_if(records.begin(), records.end(), [id](const Record* r) { return r->id == id; });
  if (found == records.end()) return;
  delete *found;
  records.erase(found);
}

template <class Record>
Record* findOfId(const std::vector<Record*>& records, int32_t id) {
  const auto found = std::find_if(records.begin(), records.end(), [id](const Record* r) { return r->id == id; });
  return found == records.end() ? nullptr : *found;
}

void copyMargins(const Papersize& from, Papersize& to) {
  to.top = from.top;
  to.bottom = from.bottom;
  to.left = from.left;
  to.right = from.right;
}

}  // namespace

void PC3File::cleanUpPMPData() {
  pmpsheet.Empty();
  pmpsheetCustom.Empty();
  pmpsheetModify.Empty();
  pmpsheetFilter.Empty();
  pmporiginX.Empty();
  pmporiginY.Empty();
  pmpDriverName.Empty();
  // The scales return to "1.0" while the other texts become empty.
  pmpscaleX = L"1.0";
  pmpscaleY = L"1.0";
  releasePMP();
}

// Adds a record or updates the one with the same id. The values are copied, so the caller keeps
// ownership of paper.
void PC3File::addCustomPapersize(Papersize* paper) {
  if (!paper) return;
  Papersize* record = findOfId(customPapers, paper->id);
  if (!record) {
    record = new Papersize();
    record->id = paper->id;
    customPapers.push_back(record);
  }
  setPaperName(record->name, paper->name);
  // unit and paperUnit are both taken from the caller's paperUnit; its unit is not read.
  record->paperUnit = record->unit = paper->paperUnit;
  record->width = paper->width;
  record->height = paper->height;
  copyMargins(*paper, *record);
}

void PC3File::deleteCustomPapersizeOfId(int32_t id) { eraseFirstOfId(customPapers, id); }

void PC3File::deleteCustomPapersize() { freeAll(customPapers); }

// For an id already listed only the margins are replaced, and its name and units stay. A new
// record takes the name, units and margins but not the width and height.
void PC3File::addModifyStandardPapersize(Papersize* paper) {
  if (!paper) return;
  if (Papersize* record = findOfId(modifiedPapers, paper->id)) {
    copyMargins(*paper, *record);
    return;
  }
  Papersize* record = new Papersize();
  record->id = paper->id;
  setPaperName(record->name, paper->name);
  record->paperUnit = record->unit = paper->paperUnit;
  copyMargins(*paper, *record);
  modifiedPapers.push_back(record);
}

void PC3File::deletemodifyStandardPapersize() { freeAll(modifiedPapers); }

// Hiding adds an entry or marks the existing one, so repeated calls make no duplicates. Showing a
// paper again removes its entry instead of storing hidden = 0.
void PC3File::addFilterStandardPapersize(CString& name, int id, bool hide) {
  if (!hide) {
    deleteFilterStandardPapersize(id);
    return;
  }
  if (FilterStandardPapersizeName* entry = findOfId(hiddenPapers, id)) {
    entry->hidden = 1;
    return;
  }
  FilterStandardPapersizeName* entry = new FilterStandardPapersizeName();
  setPaperName(entry->name, name);
  entry->id = id;
  entry->hidden = 1;
  hiddenPapers.push_back(entry);
}

void PC3File::deleteFilterStandardPapersize(int id) { eraseFirstOfId(hiddenPapers, id); }

void PC3File::deleteFilterStandardPapersize() { freeAll(hiddenPapers); }

// Copies the records themselves, not the pointers. Both lists delete their records, so sharing
// them would free each one twice. The caller owns the copies.
std::vector<Papersize*> PC3File::copyVector_Papersize(const std::vector<Papersize*>& papers) {
  std::vector<Papersize*> copies;
  copies.reserve(papers.size());
  for (const Papersize* paper : papers) copies.push_back(new Papersize(*paper));
  return copies;
}

std::vector<FilterStandardPapersizeName*> PC3File::copyVector_FilterStandardPapersizeName(
    const std::vector<FilterStandardPapersizeName*>& papers) {
  std::vector<FilterStandardPapersizeName*> copies;
  copies.reserve(papers.size());
  for (const FilterStandardPapersizeName* paper : papers) copies.push_back(new FilterStandardPapersizeName(*paper));
  return copies;
}

// The driver is identified by driverstring for a system driver and by driverinner otherwise, the
// same choice writePmpData makes when it stores the name.
bool PC3File::isSameDriverPC3AndPMP() const {
  return pmpDriverName.CompareNoCase(isSystemDriver() ? driverstring : driverinner) == 0;
}

bool PC3File::importPMP(const CString& path) {
  // Cleared before the file is looked at, so even a missing file leaves none of the earlier data
  // behind.
  cleanUpPMPData();
  if (!PathFileExistsW(path)) return false;
  ArchiveReader reader;
  if (!reader.open(path)) return false;
  try {
    if (readPmpData(reader)) return true;
  } catch (CException* e) {
    // MFC exceptions are caught by pointer and must be released with Delete(). Control then falls
    // through to the clean-up below.
    e->Delete();
  }
  // Never half-filled: a file that is no PMP file or breaks off leaves the data cleared.
  cleanUpPMPData();
  return false;
}

// Tries the import on a temporary PC3File, so this object's own data are not disturbed. A file
// that does not exist does not count as unreadable.
bool PC3File::namesUnreadablePmpFile() const {
  return !pmpfile.IsEmpty() && fileExists(pmpfile) && !PC3File().importPMP(pmpfile);
}

// The three list checks come first, so the file is opened only when no paper records are held.
bool PC3File::keepsUnreadPmpFile() const {
  return customPapers.empty() && modifiedPapers.empty() && hiddenPapers.empty() && namesUnreadablePmpFile();
}

bool PC3File::readPmpData(ArchiveReader& reader) {
  CArchive& archive = reader.archive();
  CString header;
  archive >> header;
  if (header.CompareNoCase(kPmpHeader) != 0) return false;
  archive >> pmpDriverName >> pmpsheet >> pmpsheetCustom >> pmpsheetModify >> pmpsheetFilter >> pmporiginX >>
      pmporiginY >> pmpscaleX >> pmpscaleY;
  // A negative count adds nothing to the needed size and its loop does not run. Counts of 2, 1 and
  // 0 need three times kPapersizeRecordSize. The sum is taken in 64 bits because a damaged count
  // times the record size could overflow 32.
  int32_t custom = 0, modified = 0, hidden = 0;
  archive >> custom >> modified >> hidden;
  // All records must be in the file before any is made.
  const ULONGLONG needed = static_cast<ULONGLONG>(std::max(custom, 0)) * kPapersizeRecordSize +
                           static_cast<ULONGLONG>(std::max(modified, 0)) * kPapersizeRecordSize +
                           static_cast<ULONGLONG>(std::max(hidden, 0)) * kFilterPaperRecordSize;
  reader.requireRecords(static_cast<LONGLONG>(needed), 1);
  for (int32_t i = 0; i < custom; ++i) {
    // The record joins the list before it is read, so if reading throws, the list already owns it
    // and importPMP's clean-up can free it.
    customPapers.push_back(new Papersize());
    readPapersize(reader, *customPapers.back());
  }
  for (int32_t i = 0; i < modified; ++i) {
    modifiedPapers.push_back(new Papersize());
    readPapersize(reader, *modifiedPapers.back());
  }
  for (int32_t i = 0; i < hidden; ++i) {
    hiddenPapers.push_back(new FilterStandardPapersizeName());
    readFilterPaper(reader, *hiddenPapers.back());
  }
  return true;
}

bool PC3File::exPortPMP(const CString& path) {
  // An empty path means the configuration's own PMP file; when that is empty too, nothing is
  // written.
  const CString target = path.IsEmpty() ? pmpfile : path;
  if (target.IsEmpty()) return false;
  AtomicFileWriter writer(target);
  if (!writer.open()) return false;
  return writer.write([this](CArchive& archive) { writePmpData(archive); });
}

void PC3File::writePmpData(CArchive& archive) const {
  // The driver name written is that of the current driver, not the pmpDriverName read from an
  // earlier file. The header goes out as a CString because readPmpData takes it back as one.
  archive << CString(kPmpHeader) << (isSystemDriver() ? driverstring : driverinner) << pmpsheet << pmpsheetCustom
          << pmpsheetModify << pmpsheetFilter << pmporiginX << pmporiginY << pmpscaleX << pmpscaleY;
  // The reader expects 32-bit counts; size() would be eight bytes wide in a 64-bit build and shift
  // everything after it.
  archive << static_cast<int32_t>(customPapers.size()) << static_cast<int32_t>(modifiedPapers.size())
          << static_cast<int32_t>(hiddenPapers.size());
  for (const Papersize* paper : customPapers) writePapersize(archive, *paper);
  for (const Papersize* paper : modifiedPapers) writePapersize(archive, *paper);
  for (const FilterStandardPapersizeName* paper : hiddenPapers) writeFilterPaper(archive, *paper);
}
