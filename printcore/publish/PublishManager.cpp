// The publish manager's sheet list: drawings read from files or taken
// from open documents, their sheets and names, and the page setups that
// came from other drawings.
#include <printcore/publish/PublishManager.h>

#include <printcore/publish/DeviceExtension.h>
#include <printcore/publish/PageSetups.h>
#include <printcore/publish/PublishDrawingsRead.h>

#include <kitbase/utils/DbLookup.h>
#include <kitbase/utils/TypedNumbers.h>
#include <moduleframe/ResText.h>

#include <host/Documents.h>
#include <host/StatusCodes.h>

#include <mfc/Wnd.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/OdError.h>

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

using PlotUtility::PlotSettings;

// True when the text holds neither slash. ReverseFind gives -1 for a missing character, so the
// larger result is negative just when both are missing: "Plan.dwg" gives -1 and counts as
// folderless, "C:\Plan.dwg" gives 2 and does not. A null path is treated as empty.
bool folderless(const wchar_t* path) {
  const CString text = path ? path : L"";
  return text.IsEmpty() || std::max(text.ReverseFind(L'\\'), text.ReverseFind(L'/')) < 0;
}

// Changed since saved, or never saved to a folder.
bool documentHasChanges(const KvApDocument* document) {
  return document->hasUnsavedChanges() || folderless(document->fileName());
}

// Clears the list after the deletes, so it holds no dead pointers and can be filled again.
void deleteSettings(OdArray<PlotSettings*>& list) {
  for (PlotSettings* settings : list) delete settings;
  list.clear();
}

}  // namespace

// Runs when the last manager sharing these lists goes. The lists own their drawings and page
// setups through raw pointers, so nothing else may delete an entry that is still listed.
PublishManager::Lists::~Lists() {
  for (PublishDrawing* drawing : drawings) delete drawing;
  deleteSettings(imported);
  deleteSettings(external);
}

PublishManager::PublishManager() : m_lists(std::make_shared<Lists>()) {}
// The copy shares m_lists but has its own m_saved. Declaring the copy operations also suppresses
// the implicit moves: a moved-from manager is merely copied and keeps its lists, which the methods
// rely on when they use m_lists without a null test.
PublishManager::PublishManager(const PublishManager& source) = default;
PublishManager& PublishManager::operator=(const PublishManager& source) = default;
PublishManager::~PublishManager() = default;

void PublishManager::deleteAllDrawings() {
  // The shared list is emptied before the first delete, so code that reaches it while a drawing is
  // being destroyed finds no half-deleted entries.
  OdArray<PublishDrawing*> drawings = m_lists->drawings;
  m_lists->drawings.clear();
  for (PublishDrawing* drawing : drawings) delete drawing;
}

// Drawings go first because their sheets point to page setups in the other two lists.
void PublishManager::Clear() {
  deleteAllDrawings();
  deleteSettings(m_lists->imported);
  deleteSettings(m_lists->external);
}

void PublishManager::removeDrawing(PublishDrawing* drawing) {
  // Only a drawing of the list is deleted: it owns its sheets.
  OdArray<PublishDrawing*>& list = m_lists->drawings;
  for (unsigned i = 0; i < list.length(); ++i) {
    if (list[i] == drawing) {
      list.removeAt(i);
      delete drawing;
      return;
    }
  }
}

// ---- loading ----

int PublishManager::loadDbPlotSettings(OdDbDatabase* database, OdArray<PlotSettings*>& list) {
  // The callers here test the database beforehand. This 0 is not RTNORM, so loadDbPublishRecord
  // would take it as a failure.
  if (!database) return 0;
  OdDbObjectIdArray ids;
  if (PlotUtility::getPlotSettingID(database, PlotUtility::kAllSpaces, ids) != eOk) return RTERROR;
  for (const OdDbObjectId& id : ids) {
    auto* settings = new PlotSettings;
    // The new entry joins the list before it is filled, so a failed copy is freed with the rest.
    // That failure empties the whole list, including entries it held on entry; a failure to get
    // the ids leaves the list alone.
    list.append(settings);
    if (PlotUtility::copyPlotSettingObj(id, *settings, false) != eOk) {
      deleteSettings(list);
      return RTERROR;
    }
  }
  return RTNORM;
}

// Fills a drawing that is already listed. A failure of loadLayouts is passed on unchanged, and a
// drawing that loads without sheets gives RTNONE; on either, the callers take the drawing out
// again.
int PublishManager::loadDbPublishRecord(OdDbDatabase* database, PublishDrawing* drawing) {
  if (!database || !drawing) return RTERROR;
  if (loadDbPlotSettings(database, drawing->pageSetups()) != RTNORM) return RTERROR;
  const int loaded = drawing->loadLayouts(database);
  if (loaded != RTNORM) return loaded;
  return drawing->sheets().isEmpty() ? RTNONE : RTNORM;
}

int PublishManager::addPublishDrawing(const OdString& path, int append) {
  // An open document stands in for its file just when it has no changes. With unsaved changes it
  // is passed over and the drawing is read by its path, so the sheets then have no document behind
  // them.
  if (KvApDocument* document = jwutads::findDwgDoc(path.c_str()); document && !documentHasChanges(document))
    return loadDocPublishRecord(document, append, nullptr);
  OdDbDatabasePtr database = readPublishDrawingFile(path);
  if (database.isNull()) return RTERROR;
  // The old drawings are dropped after the read has succeeded, so an unreadable file leaves the
  // list as it was even with append 0.
  if (!append) deleteAllDrawings();
  auto* drawing = new PublishDrawing;
  drawing->path = path;
  drawing->manager = this;
  // Must precede the loading: removeDrawing deletes nothing that it does not find in the list, so
  // an unlisted drawing would leak on failure.
  m_lists->drawings.append(drawing);
  const int result = loadDbPublishRecord(database.get(), drawing);
  if (result != RTNORM) removeDrawing(drawing);
  return result;
}

int PublishManager::loadDocPublishRecord(KvApDocument* document, int append, const OdArray<OdString>* layoutNames) {
  if (!document) return RTERROR;
  if (!append) deleteAllDrawings();
  auto* drawing = new PublishDrawing;
  drawing->document = document;
  drawing->path = document->fileName();
  drawing->manager = this;
  // Set before loadDbPublishRecord, which calls the drawing's loadLayouts.
  if (layoutNames) drawing->layoutFilter = *layoutNames;
  m_lists->drawings.append(drawing);
  OdDbDatabase* database = document->database();
  const int result = database ? loadDbPublishRecord(database, drawing) : RTERROR;
  if (result != RTNORM) removeDrawing(drawing);
  return result;
}

int PublishManager::loadOpenDocPublishRecord(int allDocuments, const OdArray<OdString>* layoutNames) {
  KvApDocumentManager* documents = kvDocManagerPtr();
  if (!allDocuments) return loadDocPublishRecord(documents ? documents->curDocument() : nullptr, 1, layoutNames);
  if (!documents) return RTERROR;
  int result = RTNORM;
  for (int i = 0; i < documents->documentCount(); ++i) {
    result = loadDocPublishRecord(documents->documentAt(i), 1, nullptr);
    // An error ends the loop and keeps the drawings added so far. RTNONE, from a document without
    // sheets, lets it go on.
    if (result == RTERROR) break;
  }
  return result;
}

int PublishManager::addPublishDrawingLayout(const OdString& path, const OdString& layoutName,
                                            const OdString& sheetName, int append) {
  if (!append) deleteAllDrawings();
  // Sheets of the same path are gathered under one drawing, compared without regard to case. After
  // append 0 the list is empty, so a new drawing is made.
  PublishDrawing* drawing = findPublishDrawing(path);
  const bool made = drawing == nullptr;
  if (made) {
    drawing = new PublishDrawing;
    drawing->path = path;
    drawing->document = jwutads::findDwgDoc(path.c_str());
    drawing->manager = this;
    m_lists->drawings.append(drawing);
  }
  auto* sheet = new PublishLayoutRecord;
  CString name = sheetName.c_str();
  // Tested before the new sheet is appended, otherwise the sheet would clash with its own name.
  if (hasRecord(sheetName)) getNotRepeatRecordName(name);
  sheet->sheetName = name.GetString();
  sheet->drawing = drawing;
  drawing->sheets().append(sheet);
  setNoSaved();

  // Declared outside the branch so that a database read from file stays alive until the sheet is
  // filled.
  OdDbDatabasePtr read;
  OdDbDatabase* database = drawing->document ? drawing->document->database() : nullptr;
  if (!drawing->document) {
    // While a sheet list loads, reads go through the shared drawingsRead; at other times the file
    // is read directly.
    read = m_lists->drawingsRead ? m_lists->drawingsRead->read(path) : readPublishDrawingFile(path);
    database = read.get();
  }
  if (!database) {
    // The sheet stays in the list with its layout name and a not-found status, and the method
    // still answers RTNORM. Callers must look at the status to notice a missing drawing.
    sheet->layout.layoutName = layoutName;
    sheet->layout.status = PublishLayoutRecord::kRecordDrawingNotFound;
  } else {
    // Done for a new drawing alone, because loading appends and a second load would double the
    // page setups.
    if (made) loadDbPlotSettings(database, drawing->pageSetups());
    PlotUtility::getLayoutByName(database, layoutName, sheet->layout);
  }
  sheet->layout.modelType = layoutName.iCompare(L"Model") == 0 ? 1 : 0;
  // Links the sheet to its drawing's own page setup of the same name. Without a match both
  // pointers stay as they were.
  for (PlotSettings* settings : drawing->pageSetups()) {
    if (settings->pageSetupName.iCompare(sheet->layout.pageSetupName) == 0) {
      sheet->defaultPageSetup = settings;
      sheet->chosenPageSetup = settings;
      break;
    }
  }
  return RTNORM;
}

int PublishManager::loadInputSettings(const OdString& path) {
  OdArray<PlotSettings*>& imported = m_lists->imported;
  OdArray<PlotSettings*>& external = m_lists->external;
  // The imported setups come from one drawing, so the first one tells the source of them all.
  if (!imported.isEmpty() && imported[0]->drawingFileName.iCompare(path) == 0) return RTNONE;
  // Sheets hold plain pointers to page setups, so one in use must outlive the change of source.
  // First the external setups no sheet uses are deleted, then imported ones in use move to
  // external, then the remaining imports are deleted. With A, B and C imported and B chosen by a
  // sheet, B moves and A and C go. Both loops run backwards because removeAt shifts the later
  // entries.
  for (int i = static_cast<int>(external.length()) - 1; i >= 0; --i) {
    if (!isPoltSettingUsing(external[i])) {
      delete external[i];
      external.removeAt(i);
    }
  }
  for (int i = static_cast<int>(imported.length()) - 1; i >= 0; --i) {
    if (isPoltSettingUsing(imported[i])) {
      external.append(imported[i]);
      imported.removeAt(i);
    }
  }
  deleteSettings(imported);
  // Unlike addPublishDrawing, this takes an open document even with unsaved changes. The old
  // imports are already gone here, so a failed load leaves the imported list empty.
  if (KvApDocument* document = jwutads::findDwgDoc(path.c_str()); document && document->database())
    return loadDbPlotSettings(document->database(), imported);
  OdDbDatabasePtr database = readPublishDrawingFile(path);
  if (database.isNull()) return RTERROR;
  return loadDbPlotSettings(database.get(), imported);
}

// ---- sheets ----

PublishDrawing* PublishManager::findPublishDrawing(const OdString& path) const {
  for (PublishDrawing* drawing : m_lists->drawings)
    if (drawing->path.iCompare(path) == 0) return drawing;
  return nullptr;
}

// The pointers are borrowed: the drawings still own the sheets, and deletePublishRecord or Clear
// makes them invalid.
int PublishManager::getPublishRecords(std::vector<PublishLayoutRecord*>& records) const {
  int count = 0;
  for (PublishDrawing* drawing : m_lists->drawings) {
    for (PublishLayoutRecord* sheet : drawing->sheets()) {
      records.push_back(sheet);
      ++count;
    }
  }
  return count;
}

PublishLayoutRecord* PublishManager::GetLayoutRecorder(int drawingIndex, int sheetIndex) const {
  if (drawingIndex < 0 || drawingIndex >= static_cast<int>(m_lists->drawings.length())) return nullptr;
  const PublishDrawing* drawing = m_lists->drawings[drawingIndex];
  if (sheetIndex < 0 || sheetIndex >= static_cast<int>(drawing->sheets().length())) return nullptr;
  return drawing->sheets()[sheetIndex];
}

int PublishManager::GetPublishRecordCount() const {
  int count = 0;
  for (PublishDrawing* drawing : m_lists->drawings) count += static_cast<int>(drawing->sheets().length());
  return count;
}

void PublishManager::deletePublishRecord(PublishLayoutRecord* record) {
  if (!record) return;
  PublishDrawing* drawing = record->drawing;
  // A record without a drawing is in no list, so it is just deleted and the saved flag stays.
  if (!drawing) {
    delete record;
    return;
  }
  OdArray<PublishLayoutRecord*>& sheets = drawing->sheets();
  for (unsigned i = 0; i < sheets.length(); ++i) {
    if (sheets[i] == record) {
      sheets.removeAt(i);
      break;
    }
  }
  setNoSaved();
  delete record;
  // The drawing goes last, since sheets refers to an array inside it. A drawing whose manager is
  // another one sharing the list stays, even without sheets.
  if (sheets.isEmpty() && drawing->manager == this) removeDrawing(drawing);
}

int PublishManager::hasRecord(const OdString& name) const { return hasRecord(nullptr, name); }

// Names differing just in case count as taken. Passing a sheet as skip lets its own name be
// checked against the others.
int PublishManager::hasRecord(const PublishLayoutRecord* skip, const OdString& name) const {
  for (PublishDrawing* drawing : m_lists->drawings)
    for (PublishLayoutRecord* sheet : drawing->sheets())
      if (sheet != skip && sheet->sheetName.iCompare(name) == 0) return 1;
  return 0;
}

// An empty name passes, as it holds none of the characters.
int PublishManager::validRecord(const OdString& name) const {
  return std::wcspbrk(name.c_str(), L"<>/\\\"?*|") ? 0 : 1;
}

void PublishManager::setCheckRcordNameCallBack(CheckRecordNameCallBack callback, void* data) {
  nameCallBack = callback;
  callBackData = data;
}

// Without a callback the answer is 0, which drops the sheet.
int PublishManager::checkRecordName(OdString& name) { return nameCallBack ? nameCallBack(name, callBackData) : 0; }

CString& PublishManager::getNextCloneRecordName(CString& name) const {
  const CString base = name;
  const CString pattern = ResText(20709, L"%s 副本(%d)").load();
  for (int n = 1;; ++n) {
    CString candidate;
    // Each try starts from the original name, so suffixes do not pile up. The arguments go by
    // position: the loaded text must have the string before the number.
    candidate.Format(pattern.GetString(), base.GetString(), n);
    if (!hasRecord(OdString(candidate.GetString()))) {
      name = candidate;
      return name;
    }
  }
}

// Changes the name until no sheet has it, counting on a number after the last dash or adding one:
// "Plan" becomes "Plan-1", then "Plan-2". Leading zeros are lost on the way, so "Plan-007" becomes
// "Plan-8".
CString& PublishManager::getNotRepeatRecordName(CString& name) const {
  while (hasRecord(OdString(name.GetString()))) {
    const int dash = name.ReverseFind(L'-');
    const CString tail = dash >= 0 ? name.Mid(dash + 1) : CString();
    const bool numeric = dash >= 0 && jwutads::isNumber(tail.GetString());
    const double number = numeric ? std::wcstod(tail.GetString(), nullptr) : 0;
    const bool digitsOnly = tail.SpanIncluding(L"0123456789") == tail;
    // The bound keeps the sum within int: 2147483646 still becomes 2147483647, while 2147483647
    // itself goes to the digit branch.
    if (numeric && std::fabs(number) < 2147483647.0) {
      CString next;
      next.Format(L"%s-%d", name.Left(dash).GetString(), static_cast<int>(number) + 1);
      name = next;
    } else if (numeric && digitsOnly) {
      // A number past the integers (a date and time in the name) counts on
      // in its digits.
      CString digits = tail;
      // Adds one by hand, from the right: each 9 turns to 0 and carries, so 2999999999 becomes
      // 3000000000. If every digit was 9, at ends at -1 and a 1 is put in front.
      int at = digits.GetLength() - 1;
      for (; at >= 0 && digits[at] == L'9'; --at) digits.SetAt(at, L'0');
      if (at >= 0)
        digits.SetAt(at, static_cast<wchar_t>(digits[at] + 1));
      else
        digits.Insert(0, L'1');
      name = name.Left(dash) + L"-" + digits;
    } else {
      name += L"-1";
    }
  }
  return name;
}

void PublishManager::setCheckBoxEnable(int enable) {
  for (PublishDrawing* drawing : m_lists->drawings)
    for (PublishLayoutRecord* sheet : drawing->sheets())
      if (sheet->checkBox) sheet->checkBox->EnableWindow(enable ? TRUE : FALSE);
}

// Goes by the path stored in the drawing. Drawings read from files have no document and do not
// count.
int PublishManager::hasUnSavedDrawing() const {
  for (PublishDrawing* drawing : m_lists->drawings)
    if (drawing->document && folderless(drawing->path.c_str())) return 1;
  return 0;
}

int PublishManager::hasChangedDrawing() const {
  for (PublishDrawing* drawing : m_lists->drawings)
    if (drawing->document && drawing->isHasChange()) return 1;
  return 0;
}

// Compares pointers, not names: an equally named setup from another drawing is a different one.
bool PublishManager::isPoltSettingUsing(const PlotSettings* settings) const {
  for (PublishDrawing* drawing : m_lists->drawings)
    for (PublishLayoutRecord* sheet : drawing->sheets())
      if (sheet->chosenPageSetup == settings) return true;
  return false;
}

bool PublishManager::isSamePlotseting(const std::vector<PublishLayoutRecord*>& records) const {
  if (records.size() < 2) return false;
  // Every record is tested for null before the code below dereferences any.
  for (const PublishLayoutRecord* record : records)
    if (!record) return false;
  const OdString first = records[0]->getPlotSetting()->pageSetupName;
  if (first.isEmpty()) return false;
  for (const PublishLayoutRecord* record : records)
    if (record->getPlotSetting()->pageSetupName.iCompare(first) != 0) return false;
  return true;
}

// ---- page setups ----

PlotSettings* PublishManager::getPlotsettingsByName(const OdString& name) {
  for (PlotSettings* settings : m_lists->imported)
    if (settings->pageSetupName.iCompare(name) == 0) return settings;
  return nullptr;
}

bool PublishManager::setPlotsettings2PublishRecords(const OdString& name) {
  if (name.isEmpty()) return false;
  PlotSettings* settings = getPlotsettingsByName(name);
  if (!settings) return false;
  // All sheets now share one imported object, which loadInputSettings keeps by moving it to the
  // external list when another source is loaded.
  for (PublishDrawing* drawing : m_lists->drawings)
    for (PublishLayoutRecord* sheet : drawing->sheets()) sheet->chosenPageSetup = settings;
  return true;
}

CString PublishManager::getPlotsettingsDefaultExtensionName(const OdString& name) {
  PlotSettings* settings = getPlotsettingsByName(name);
  if (!settings) return CString();
  // Zero-filled, so the result is an empty string if nothing is written into it.
  wchar_t extension[256] = {};
  getPlotDeviceExtension(settings->deviceName.c_str(), extension, 256);
  return CString(extension);
}
