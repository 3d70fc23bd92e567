// Sheet list files (DSD): an INI file with a section per sheet and
// sections for the job's options, read and written through the profile
// calls. A new file is written beside the target and replaces it in one
// rename once every value is in, so a failed save leaves the old list.
#include <printcore/publish/PublishManager.h>

#include <printcore/files/AtomicFileWriter.h>
#include <printcore/publish/IniFileReader.h>
#include <printcore/publish/PageSetups.h>
#include <printcore/publish/PublishDrawingsRead.h>

#include <kitbase/utils/DbLookup.h>
#include <moduleframe/ResText.h>

#include <host/Documents.h>
#include <host/StatusCodes.h>

#include <mfc/ArrayClasses.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/OdError.h>
#include <win32/Files.h>
#include <win32/Profile.h>

#include <algorithm>
#include <cwchar>
#include <initializer_list>
#include <utility>
#include <vector>



namespace {

using PlotUtility::PlotSettings;

// Ten characters with the colon: saveSheet puts the prefix before the escaped sheet name and
// loadSheet cuts it off again with Mid(10), while the loaders recognise a sheet's section by its
// first nine characters, without the colon. A change here has to be made in those places as well.
const wchar_t kSheetPrefix[] = L"DWF6Sheet:";
// Goes before the escaped name of the chosen precision preset. Saving and loading must build the
// section name the same way, or the preset is not found again.
const wchar_t kPrecisionPrefix[] = L"Precision:";

// Collects the values of one file and remembers whether any write failed.
class ProfileWriter {
 public:
  // Holds the path and no open file, since each value is written by its own profile call. That is
  // why saveSheet can use a writer of its own on the temporary file while savePublishList is still
  // writing to it.
  explicit ProfileWriter(const OdString& path) : m_path(path) {}
  // A null value is written as an empty one: handed on as null, the profile call would delete the
  // key instead.
  void text(const wchar_t* section, const wchar_t* key, const wchar_t* value) {
    // The reader drops blanks around a value and one pair of quotes around
    // it: such a value (a password " a b ") is written in quotes so that it
    // reads back as it was.
    CString written(value ? value : L"");
    const int length = written.GetLength();
    if (length > 0) {
      // Reached only with at least one character, so the index length - 1 is valid.
      const wchar_t first = written[0], last = written[length - 1];
      const bool blankEnd = first == L' ' || first == L'\t' || last == L' ' || last == L'\t';
      // A pair needs two characters, so a lone " is written as it stands. The value "a" with its
      // quotes becomes ""a"", and the reader's dropping of the outer pair gives "a" back.
      const bool quoted = length >= 2 && (first == L'"' || first == L'\'') && last == first;
      if (blankEnd || quoted) written = L"\"" + written + L"\"";
    }
    // A failure is remembered and not returned, so a caller can write a whole run of values and
    // ask failed() once at the end.
    if (!WritePrivateProfileStringW(section, key, written.GetString(), m_path.c_str())) m_failed = true;
  }
  void number(const wchar_t* section, const wchar_t* key, int value) {
    CString digits;
    digits.Format(L"%d", value);
    text(section, key, digits.GetString());
  }
  // Such a key has to be read back with ProfileReader::flag. Read as a number, the word TRUE would
  // give 0.
  void flag(const wchar_t* section, const wchar_t* key, int on) { text(section, key, on ? L"TRUE" : L"FALSE"); }
  bool failed() const { return m_failed; }
  // Lets the caller count failures of parts written by others, such as saveSheet and
  // savePrecision, so that one test of failed() covers the whole file.
  void fail() { m_failed = true; }

 private:
  OdString m_path;
  bool m_failed = false;
};

class ProfileReader {
 public:
  explicit ProfileReader(const OdString& path) : m_path(path) {}
  CString text(const wchar_t* section, const wchar_t* key, const wchar_t* defaultText) const {
    return readIniText(m_path.c_str(), section, key, defaultText);
  }
  // The default stands in only for a key that is not there; a value that does not start with a
  // number gives 0. With a default of 1, a missing "Ver" reads as 1 but "Ver=x" as 0, which is why
  // sheetListWordForNumber looks through the list before it is loaded.
  int number(const wchar_t* section, const wchar_t* key, int defaultValue) const {
    return static_cast<int>(GetPrivateProfileIntW(section, key, defaultValue, m_path.c_str()));
  }
  // Only the word TRUE, in upper or lower case, counts as on. A missing key, FALSE and even "1"
  // give 0.
  int flag(const wchar_t* section, const wchar_t* key) const {
    return text(section, key, L"FALSE").CompareNoCase(L"TRUE") == 0 ? 1 : 0;
  }

 private:
  OdString m_path;
};

// The keys this system writes in each section of a sheet list (a sheet's
// under the section name null); every other key another program put there
// is kept and written back after them.
bool isOwnKey(const wchar_t* section, const CString& key) {
  // Must name the keys that saveSheet and savePublishList write. A key they write that is missing
  // here would be collected on loading as a foreign one and, as foreign values are written last,
  // its old value would replace the new one on the next save.
  static const struct {
    const wchar_t* section;
    std::initializer_list<const wchar_t*> keys;
  } kOwn[] = {
      {nullptr, {L"DWG", L"Layout", L"Setup", L"OriginalSheetPath", L"Has Plot Port", L"Has3DDWF"}},
      {L"DWF6Version", {L"Ver"}},
      {L"DWF6MinorVersion", {L"MinorVer"}},
      {L"Target", {L"Type", L"DWF", L"OUT", L"PWD"}},
      {L"AutoCAD Block Data", {L"IncludeBlockInfo", L"BlockTmplFilePath"}},
      {L"SheetSet Properties",
       {L"IsSheetSet", L"IsHomogeneous", L"SheetSet Name", L"NoOfCopies", L"PlotStampOn", L"ViewFile", L"JobID",
        L"SelectionSetName", L"AcadProfile", L"CategoryName", L"LogFilePath", L"IncludeLayer", L"LineMerge",
        L"CurrentPrecision", L"PromptForDwfName", L"PwdProtectPublishedDWF", L"PromptForPwd",
        L"RepublishingMarkups", L"PublishSheetSetMetadata", L"PublishSheetMetadata", L"3DDWFOptions"}},
  };
  for (const auto& own : kOwn) {
    // The row with the null section matches only a null argument. So "Layout" is an own key when
    // asked for a sheet, but a foreign one when asked for the section "Target".
    const bool sameSection =
        own.section == nullptr ? section == nullptr : section != nullptr && CString(own.section).CompareNoCase(section) == 0;
    if (!sameSection) continue;
    for (const wchar_t* ownKey : own.keys)
      if (key.CompareNoCase(ownKey) == 0) return true;
  }
  return false;
}

// The keys of a section this system does not write, with their values.
std::vector<std::pair<CString, CString>> foreignKeysOf(const OdString& path, const wchar_t* section, bool sheet) {
  std::vector<std::pair<CString, CString>> kept;
  CStringArray keys;
  CKvIniFileReader reader;
  // A section whose keys cannot be listed counts as having no foreign keys; the caller gets no
  // error for it.
  if (reader.getInIFileKeys(path.c_str(), section, keys) != RTNORM) return kept;
  // A sheet's section carries the sheet's name, which no table row could match, so null is passed
  // in its place. The value is still read from the real section.
  for (int i = 0; i < keys.GetSize(); ++i)
    if (!isOwnKey(sheet ? nullptr : section, keys[i]))
      kept.emplace_back(keys[i], readIniText(path.c_str(), section, keys[i].GetString(), L""));
  return kept;
}

// A whole number as a sheet list writes it, sign and blanks allowed
// (however many digits: the reader keeps what fits).
bool isWholeNumber(const CString& text) {
  CString value = text;
  value.Trim();
  int at = 0;
  if (at < value.GetLength() && (value[at] == L'-' || value[at] == L'+')) ++at;
  // Empty text and a sign alone are no numbers: "-5" and " 12 " pass, "-", "" and "1.5" do not.
  if (at == value.GetLength()) return false;
  for (; at < value.GetLength(); ++at)
    if (value[at] < L'0' || value[at] > L'9') return false;
  return true;
}

// The file part of a path.
CString fileNameOnly(const CString& path) {
  // ReverseFind gives -1 when there is no separator, so at + 1 is 0 and the whole text is kept.
  // For "C:\out\set.dwf" the last separator is at 6 and Mid(7) gives "set.dwf".
  const int at = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  return path.Mid(at + 1);
}

}  // namespace

// Answers null for an empty path and for a file whose reading throws an OdError, so callers test
// the pointer and need no handler for that error.
OdDbDatabasePtr readPublishDrawingFile(const OdString& path) {
  if (path.isEmpty()) return OdDbDatabasePtr();
  try {
    return oddbHostApplicationServices()->readFile(path);
  } catch (const OdError&) {
    return OdDbDatabasePtr();
  }
}

// Remembers one drawing, the last one asked for. Sheets that follow each other with the same
// drawing share one read, but the order A, A, B, A reads three times. Paths are compared without
// regard to case.
OdDbDatabasePtr PublishManager::DrawingsRead::read(const OdString& path) {
  if (any && lastPath.iCompare(path) == 0) return last;  // also a file that could not be read
  // Let go before the next file is read, so that the two drawings are not both held here during
  // the read.
  last.release();
  last = readPublishDrawingFile(path);
  lastPath = path;
  any = true;
  return last;
}

// Installs its own cache only when the manager has none yet. With one such object inside another,
// the inner one changes nothing and the outer cache goes on serving.
PublishDrawingsKept::PublishDrawingsKept(PublishManager& manager) : m_lists(*manager.m_lists) {
  if (!m_lists.drawingsRead) m_lists.drawingsRead = &m_read;
}

// Only the object that installed its cache takes it out again, so an inner one that ends first
// leaves the outer cache in place. Without this the manager would keep a pointer to a destroyed
// member.
PublishDrawingsKept::~PublishDrawingsKept() {
  if (m_lists.drawingsRead == &m_read) m_lists.drawingsRead = nullptr;
}

// Writes one sheet's section into the file at path, which savePublishList calls on its temporary
// file. The Setup value has two forms that loadSheet tells apart by the bar: "A3" for a page setup
// of the sheet's own drawing, "A3|C:\std\a.dwg" for one that comes from another file.
int PublishManager::saveSheet(const OdString& path, const PublishLayoutRecord* record) {
  if (!record) return RTERROR;
  ProfileWriter file(path);
  const PublishDrawing* drawing = record->drawing;
  const OdString drawingPath = drawing ? drawing->path : OdString();
  const OdString section = OdString(kSheetPrefix) + OdString(escapeIniSectionName(record->sheetName.c_str()).GetString());
  file.text(section.c_str(), L"DWG", drawingPath.c_str());
  file.text(section.c_str(), L"Layout", record->layout.layoutName.c_str());
  OdString setup;
  if (const PlotSettings* chosen = record->chosenPageSetup) {
    // Decided by the object and not by its name: an imported page setup that has the same name as
    // one in the drawing must still be written with its source file.
    bool drawingOwn = false;
    if (drawing)
      for (const PlotSettings* settings : drawing->pageSetups())
        if (settings == chosen) drawingOwn = true;
    setup = chosen->pageSetupName;
    if (!drawingOwn) setup += OdString(L"|") + chosen->drawingFileName;
  }
  file.text(section.c_str(), L"Setup", setup.c_str());
  file.text(section.c_str(), L"OriginalSheetPath", drawingPath.c_str());
  file.number(section.c_str(), L"Has Plot Port", record->hasPlotPort ? 1 : 0);
  file.number(section.c_str(), L"Has3DDWF", record->has3dDwf ? 1 : 0);
  // Written last. They were filtered through isOwnKey when the sheet was loaded, so they do not
  // overwrite the values above.
  for (const auto& [key, value] : record->foreignKeys) file.text(section.c_str(), key.GetString(), value.GetString());
  return file.failed() ? RTERROR : RTNORM;
}

int PublishManager::savePublishList(const OdString& path) {
  std::vector<PublishLayoutRecord*> sheets;
  getPublishRecords(sheets);
  return savePublishList(path, sheets);
}

int PublishManager::savePublishList(const OdString& path, const std::vector<PublishLayoutRecord*>& order) {
  // The sheets go in the order the user arranged them, which may mix the
  // drawings; a sheet of the list missing from that order follows, so that
  // none is lost.
  std::vector<PublishLayoutRecord*> sheets;
  getPublishRecords(sheets);
  std::vector<PublishLayoutRecord*> written;
  // Pointers that are not in the manager's list are passed over without being followed, and a
  // repeated one is written once. With sheets A, B, C and the order C, A, C, X, this loop gives C,
  // A and the next one adds B.
  for (PublishLayoutRecord* sheet : order)
    if (std::find(sheets.begin(), sheets.end(), sheet) != sheets.end() &&
        std::find(written.begin(), written.end(), sheet) == written.end())
      written.push_back(sheet);
  for (PublishLayoutRecord* sheet : sheets)
    if (std::find(written.begin(), written.end(), sheet) == written.end()) written.push_back(sheet);
  // Everything goes into a new file of this process's own first: the list
  // there before stays whole until the new one is complete.
  AtomicFileWriter writer(path.c_str());
  if (!writer.openPath()) return RTERROR;
  const OdString temporary(writer.newFilePath().GetString());
  ProfileWriter file(temporary);
  file.number(L"DWF6Version", L"Ver", majorVersion);
  file.number(L"DWF6MinorVersion", L"MinorVer", minorVersion);
  // A failed sheet does not end the loop; it marks the file as failed, and the test before the
  // commit then keeps the old list.
  for (PublishLayoutRecord* sheet : written)
    if (saveSheet(temporary, sheet) != RTNORM) file.fail();
  // Without a chosen preset there is no section name to write under, so the preset's values are
  // left out.
  if (!currentPrecisionName.IsEmpty()) {
    const OdString section = OdString(kPrecisionPrefix) + escapeIniSectionName(currentPrecisionName).GetString();
    if (currentPrecision.savePrecision(temporary, section) != RTNORM) file.fail();
  }
  file.number(L"Target", L"Type", savePublishType());
  file.text(L"Target", L"DWF", dwfName.GetString());
  file.text(L"Target", L"OUT", outputFolder.GetString());
  file.text(L"Target", L"PWD", password.GetString());
  const wchar_t* block = L"AutoCAD Block Data";
  // Written as a number, as the reader reads it, so that the value holds.
  file.number(block, L"IncludeBlockInfo", includeBlockInfo ? 1 : 0);
  file.text(block, L"BlockTmplFilePath", blockTemplateFile.GetString());
  const wchar_t* set = L"SheetSet Properties";
  file.flag(set, L"IsSheetSet", isSheetSet);
  file.flag(set, L"IsHomogeneous", isHomogeneous);
  file.text(set, L"SheetSet Name", sheetSetName.GetString());
  file.number(set, L"NoOfCopies", noOfCopies);
  file.flag(set, L"PlotStampOn", plotStampOn);
  file.flag(set, L"ViewFile", viewFile);
  file.number(set, L"JobID", jobId);
  file.text(set, L"SelectionSetName", selectionSetName.GetString());
  file.text(set, L"AcadProfile", profileName.GetString());
  file.text(set, L"CategoryName", categoryName.GetString());
  file.text(set, L"LogFilePath", logFilePath.GetString());
  file.flag(set, L"IncludeLayer", includeLayer);
  file.flag(set, L"LineMerge", lineMerge);
  file.text(set, L"CurrentPrecision", currentPrecisionName.GetString());
  file.flag(set, L"PromptForDwfName", promptForDwfName);
  file.flag(set, L"PwdProtectPublishedDWF", passwordProtection);
  file.flag(set, L"PromptForPwd", promptForPassword);
  file.flag(set, L"RepublishingMarkups", republishingMarkups);
  file.flag(set, L"PublishSheetSetMetadata", publishSheetSetMetadata);
  file.flag(set, L"PublishSheetMetadata", publishSheetMetadata);
  file.text(set, L"3DDWFOptions", options3dDwf.GetString());
  // The chosen preset's section is written whole from the preset.
  const CString ownPrecision =
      currentPrecisionName.IsEmpty() ? CString() : CString(kPrecisionPrefix) + escapeIniSectionName(currentPrecisionName);
  // Precision sections are not in isOwnKey's table, so loading keeps their keys as foreign values.
  // With the preset "Fine" chosen, "Precision:Coarse" is written back here, while the old values
  // of "Precision:Fine" are skipped because they would overwrite the preset just saved.
  for (const ForeignValue& kept : foreignValues)
    if (ownPrecision.IsEmpty() || kept.section.CompareNoCase(ownPrecision) != 0)
      file.text(kept.section.GetString(), kept.key.GetString(), kept.value.GetString());
  // The failure test comes first, so commit is not called for an incomplete file. The manager
  // counts as saved only once the new file has taken the old one's place.
  if (file.failed() || !writer.commit()) return RTERROR;
  setSaved();
  return RTNORM;
}

// Answers true at the first number key that holds something else and gives its section and a line
// such as "Type=pdf" for a message. False also comes back when the sections cannot be listed;
// loadPublishList meets that case again in its own listing and returns the reader's code.
bool sheetListWordForNumber(const OdString& path, CString& section, CString& line) {
  // The keys that hold numbers, by section; a sheet's under the section
  // name null. IncludeBlockInfo may also be spelled TRUE or FALSE.
  static const struct {
    const wchar_t* section;
    const wchar_t* key;
  } kNumbers[] = {
      {L"DWF6Version", L"Ver"},           {L"DWF6MinorVersion", L"MinorVer"},
      {L"Target", L"Type"},               {L"AutoCAD Block Data", L"IncludeBlockInfo"},
      {L"SheetSet Properties", L"NoOfCopies"}, {L"SheetSet Properties", L"JobID"},
      {nullptr, L"Has Plot Port"},        {nullptr, L"Has3DDWF"},
  };
  CStringArray sections;
  CKvIniFileReader reader;
  if (reader.getInIFileSections(path.c_str(), sections) != RTNORM) return false;
  // Serves as the default, so that an absent key can be told from one with an empty value. An
  // absent key is accepted, since the loader has defaults for it.
  const wchar_t kMissing[] = L"\x1";
  for (int i = 0; i < sections.GetSize(); ++i) {
    const CString& name = sections[i];
    const bool sheet = name.GetLength() >= 9 && name.Left(9).CompareNoCase(L"DWF6Sheet") == 0;
    for (const auto& number : kNumbers) {
      // A row with a section name applies to that section alone, and a row without one to the
      // sheets' sections.
      if (number.section ? name.CompareNoCase(number.section) != 0 : !sheet) continue;
      const CString value = readIniText(path.c_str(), name.GetString(), number.key, kMissing);
      if (value == kMissing || isWholeNumber(value)) continue;
      if (std::wcscmp(number.key, L"IncludeBlockInfo") == 0 &&
          (value.CompareNoCase(L"TRUE") == 0 || value.CompareNoCase(L"FALSE") == 0))
        continue;
      section = name;
      line = CString(number.key) + L"=" + value;
      return true;
    }
  }
  return false;
}

// For callers that do not need the loaded records. nameChanged is only ever set to 1 in the shown
// loading steps and not reset, so the caller must start it at 0.
int PublishManager::loadPublishList(const OdString& path, int append, int& nameChanged) {
  std::vector<PublishLayoutRecord*> loaded;
  return loadPublishList(path, append, nameChanged, loaded);
}

// Gives in loaded the sheets in the order of their sections in the file, which savePublishList
// accepts as its order. The records also hang in their drawings' lists, so loaded is only a view
// of them.
int PublishManager::loadPublishList(const OdString& path, int append, int& nameChanged,
                                    std::vector<PublishLayoutRecord*>& loaded) {
  loaded.clear();
  // A word where a number belongs ("Type=pdf") would be read as 0 and the
  // job would publish something else than the list says: refused whole.
  CString refusedSection, refusedLine;
  // Must come before Clear, so that a refused list leaves the manager's present sheets as they
  // were.
  if (sheetListWordForNumber(path, refusedSection, refusedLine)) return RTERROR;
  if (!append) Clear();
  // Counted after Clear and before the first sheet is added, as it decides below whether the
  // manager holds just what the file holds.
  const int sheetsBefore = GetPublishRecordCount();
  // Keeps the last drawing read from one loadSheet call to the next; it goes when this function
  // returns.
  const PublishDrawingsKept kept(*this);
  CStringArray sections;
  CKvIniFileReader reader;
  const int listed = reader.getInIFileSections(path.c_str(), sections);
  if (listed != RTNORM) return listed;
  if (!append) foreignValues.clear();
  for (int i = 0; i < sections.GetSize(); ++i) {
    const CString& section = sections[i];
    if (section.GetLength() >= 9 && section.Left(9).CompareNoCase(L"DWF6Sheet") == 0) {
      // A sheet's foreign keys are kept in its own record and not in foreignValues, so they follow
      // the sheet when its name changes or the order does.
      loaded.push_back(loadSheet(path, OdString(section.GetString()), nameChanged));
      continue;
    }
    for (const auto& found : foreignKeysOf(path, section.GetString(), false)) {
      // A list appended keeps what the list there already holds.
      const bool held = std::any_of(foreignValues.begin(), foreignValues.end(), [&](const ForeignValue& kept) {
        return kept.section.CompareNoCase(section) == 0 && kept.key.CompareNoCase(found.first) == 0;
      });
      if (!held) foreignValues.push_back({section, found.first, found.second});
    }
  }
  // Has to run before the precision is loaded, because it sets currentPrecisionName, from which
  // the section name is built.
  loadPublishOptionInfoFromDSDFile(path, append, *this);
  if (!currentPrecisionName.IsEmpty())
    currentPrecision.loadPrecision(path,
                                   OdString(kPrecisionPrefix) + escapeIniSectionName(currentPrecisionName).GetString());
  // Has to come after the sheets are loaded, since loadSheet marks the manager as not saved each
  // time. Appending to a manager without sheets counts as saved; added to sheets already there,
  // the result matches no file.
  if (sheetsBefore == 0)
    setSaved();
  else
    setNoSaved();
  return RTNORM;
}

// Makes a record even when the drawing or its page setup cannot be read, with the names from the
// file kept and a status set, so that a missing drive does not drop sheets from the list.
PublishLayoutRecord* PublishManager::loadSheet(const OdString& path, const OdString& section, int& nameChanged) {
  const ProfileReader file(path);
  const wchar_t* name = section.c_str();
  const OdString dwg = file.text(name, L"DWG", L"").GetString();
  const OdString layoutName = file.text(name, L"Layout", L"").GetString();
  const CString setup = file.text(name, L"Setup", L"");
  const CString plotPort = file.text(name, L"Has Plot Port", L"0");
  const CString dwf3d = file.text(name, L"Has3DDWF", L"0");

  CKvIniFileReader reader;
  CString sheetName = reader.parseString(name).Mid(10);

  // Sheets of one drawing share one PublishDrawing. made remembers that it is new, so that its
  // page setups are loaded once and not again for each sheet.
  PublishDrawing* drawing = findPublishDrawing(dwg);
  const bool made = drawing == nullptr;
  if (made) {
    drawing = new PublishDrawing;
    drawing->path = dwg;
    drawing->document = jwutads::findDwgDoc(dwg.c_str());
    drawing->manager = this;
    m_lists->drawings.append(drawing);
  }
  auto* sheet = new PublishLayoutRecord;
  // The name is settled before the record joins the drawing's sheets, so it is compared with the
  // other sheets and not with itself.
  if (hasRecord(OdString(sheetName.GetString()))) {
    nameChanged = 1;
    getNotRepeatRecordName(sheetName);
  }
  sheet->sheetName = sheetName.GetString();
  sheet->drawing = drawing;
  drawing->sheets().append(sheet);
  setNoSaved();

  // A guess from the name alone, used when the layout cannot be looked up in the drawing.
  const int modelType = layoutName.iCompare(L"Model") == 0 ? 1 : 0;
  // Keeps the drawing read from disk alive to the end of the function, as database is only a plain
  // pointer into it. An open document's database is used as it is, without a second read.
  OdDbDatabasePtr read;
  OdDbDatabase* database = drawing->document ? drawing->document->database() : nullptr;
  if (!drawing->document) {
    // Without a PublishDrawingsKept in force, each call reads the file anew.
    read = m_lists->drawingsRead ? m_lists->drawingsRead->read(dwg) : readPublishDrawingFile(dwg);
    database = read.get();
  }
  if (!database) {
    sheet->layout.layoutName = layoutName;
    sheet->layout.modelType = modelType;
    sheet->layout.status = PublishLayoutRecord::kRecordDrawingNotFound;
  } else {
    if (made) loadDbPlotSettings(database, drawing->pageSetups());
    if (PlotUtility::getLayoutByName(database, layoutName, sheet->layout) != eOk) sheet->layout.modelType = modelType;
  }

  if (!setup.IsEmpty()) {
    // The first bar divides the value: in "A3|C:\std\a.dwg" it is at 2, so Left(2) is the name and
    // Mid(3) the source file. No bar means a page setup of the sheet's own drawing.
    const int bar = setup.Find(L'|');
    if (bar < 0) {
      for (PlotSettings* settings : drawing->pageSetups()) {
        if (settings->pageSetupName.iCompare(setup.GetString()) == 0) {
          sheet->chosenPageSetup = settings;
          sheet->defaultPageSetup = settings;
          break;
        }
      }
      if (!sheet->chosenPageSetup && !database) {
        // The drawing cannot be read now (a drive not there): its page setup
        // is kept by name, unread, so that the list saved again still names it.
        auto* kept = new PlotSettings;
        kept->pageSetupName = setup.GetString();
        kept->drawingFileName = dwg;
        kept->status = PublishLayoutRecord::kRecordDrawingNotFound;
        // Joining the drawing's own page setups matters twice: saveSheet then writes the name
        // without a bar, as it was, and the next sheet of this drawing with the same setup finds
        // this entry in the search above.
        drawing->pageSetups().append(kept);
        sheet->chosenPageSetup = kept;
        sheet->defaultPageSetup = kept;
      }
    } else {
      const OdString setupName = setup.Left(bar).GetString();
      const OdString source = setup.Mid(bar + 1).GetString();
      PlotSettings* found = nullptr;
      // The imported page setups are searched first and the first match is kept, so sheets that
      // name the same setup and source share one object.
      for (OdArray<PlotSettings*>* list : {&m_lists->imported, &m_lists->external}) {
        for (PlotSettings* settings : *list) {
          if (!found && settings->drawingFileName.iCompare(source) == 0 &&
              settings->pageSetupName.iCompare(setupName) == 0)
            found = settings;
        }
      }
      if (!found) {
        found = new PlotSettings;
        KvApDocument* document = jwutads::findDwgDoc(source.c_str());
        OdDbDatabasePtr sourceRead;
        OdDbDatabase* sourceDatabase = document ? document->database() : nullptr;
        if (!document) {
          // This may push the sheet's own drawing out of the one-drawing cache. The local pointer
          // read still holds that drawing, but a following sheet may have to read it again.
          sourceRead = m_lists->drawingsRead ? m_lists->drawingsRead->read(source) : readPublishDrawingFile(source);
          sourceDatabase = sourceRead.get();
        }
        if (!sourceDatabase) {
          found->pageSetupName = setupName;
          found->drawingFileName = source;
          found->status = 2;
        } else {
          PlotUtility::getPlotSettingByName(sourceDatabase, setupName, *found);
          // The source name must not stay empty: saveSheet writes it after the bar, and the search
          // above compares it when the next sheet names this setup.
          if (found->drawingFileName.isEmpty()) found->drawingFileName = source;
        }
        // Added also when its source could not be read, so that further sheets naming it take this
        // entry and do not try the file again.
        m_lists->external.append(found);
      }
      sheet->chosenPageSetup = found;
    }
  }
  // Compared as text: only exactly "1" counts as on, while "2" or "TRUE" gives 0.
  sheet->hasPlotPort = plotPort == L"1" ? 1 : 0;
  sheet->has3dDwf = dwf3d == L"1" ? 1 : 0;
  sheet->foreignKeys = foreignKeysOf(path, name, true);
  return sheet;
}

// Fills target and not this object; loadPublishList passes the same manager for both. When
// appending, only the publish type and the name of the precision preset are taken from the file,
// and the other options of the list already there stay.
void PublishManager::loadPublishOptionInfoFromDSDFile(const OdString& path, int append, PublishManager& target) {
  const ProfileReader file(path);
  if (append) {
    target.readPublishType(file.number(L"Target", L"Type", 0));
    target.currentPrecisionName = file.text(L"SheetSet Properties", L"CurrentPrecision", L"");
    return;
  }
  target.majorVersion = file.number(L"DWF6Version", L"Ver", 1);
  target.minorVersion = file.number(L"DWF6MinorVersion", L"MinorVer", 1);
  target.readPublishType(file.number(L"Target", L"Type", 0));
  // Only the file name is kept, as the folder has a key of its own in OUT.
  target.dwfName = fileNameOnly(file.text(L"Target", L"DWF", L""));
  target.outputFolder = file.text(L"Target", L"OUT", L"");
  target.password = file.text(L"Target", L"PWD", L"");
  const wchar_t* block = L"AutoCAD Block Data";
  // Written as a number here; a list that spells it "TRUE" reads the same.
  target.includeBlockInfo =
      file.number(block, L"IncludeBlockInfo", 0) != 0 || file.flag(block, L"IncludeBlockInfo") ? 1 : 0;
  target.blockTemplateFile = file.text(block, L"BlockTmplFilePath", L"");
  const wchar_t* set = L"SheetSet Properties";
  target.isSheetSet = file.flag(set, L"IsSheetSet");
  target.isHomogeneous = file.flag(set, L"IsHomogeneous");
  target.sheetSetName = file.text(set, L"SheetSet Name", L"");
  // The 1 stands in for a missing key only; "NoOfCopies=0" is taken over as 0.
  target.noOfCopies = file.number(set, L"NoOfCopies", 1);
  target.plotStampOn = file.flag(set, L"PlotStampOn");
  target.viewFile = file.flag(set, L"ViewFile");
  target.jobId = file.number(set, L"JobID", 1);
  target.selectionSetName = file.text(set, L"SelectionSetName", L"");
  // The text for an unnamed profile is used only when the list has no such key.
  target.profileName = file.text(set, L"AcadProfile", ResText(20708, L"<<未命名配置>>").load());
  target.categoryName = file.text(set, L"CategoryName", L"");
  target.logFilePath = file.text(set, L"LogFilePath", L"");
  target.includeLayer = file.flag(set, L"IncludeLayer");
  target.lineMerge = file.flag(set, L"LineMerge");
  target.currentPrecisionName = file.text(set, L"CurrentPrecision", L"");
  target.promptForDwfName = file.flag(set, L"PromptForDwfName");
  target.passwordProtection = file.flag(set, L"PwdProtectPublishedDWF");
  target.promptForPassword = file.flag(set, L"PromptForPwd");
  target.republishingMarkups = file.flag(set, L"RepublishingMarkups");
  target.publishSheetSetMetadata = file.flag(set, L"PublishSheetSetMetadata");
  target.publishSheetMetadata = file.flag(set, L"PublishSheetMetadata");
  target.options3dDwf = file.text(set, L"3DDWFOptions", L"0 0");
}
