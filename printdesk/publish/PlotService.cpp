/*
 * Implements the plotting service that the host calls to publish sheets, quick publish the current
 * drawing, edit page setups and choose the plot area. Options live in registry keys that are read
 * into a fresh record for each call; the sheet set calls then add their sheets, settle the output
 * and hand the record to zarnPublish through runPublish. The plot area calls work on the current
 * layout's override page setup and remember their choices in the object, where quickPublish picks
 * them up later. Host type codes differ from call to call, so each entry point translates its own.
 */
#include "PlotService.h"

#include "AutoPublish.h"
#include "AutoPublishOptionDlg.h"
#include "PublishDlg.h"
#include "PublishOptionDlg.h"
#include "PublishOutputFile.h"
#include "QuickPublishOptionDlg.h"
#include "../PrintdeskResources.h"
#include "../plot/PageSetupMgrDlg.h"
#include "../plot/PageSetupOverrideDlg.h"
#include "../plot/PlotScaleOffset.h"
#include "../plot/PlotSettingsAccess.h"
#include "../plot/PlotStampDlg.h"
#include "../plot/PlotWindowJig.h"
#include "../plot/PsetupinCmd.h"

#include <printcore/publish/PageSetups.h>
#include <printcore/publish/PlotUtility.h>
#include <printcore/publish/PlotstampMark.h>
#include <printcore/publish/PublishJob.h>
#include <printcore/publish/PublishManager.h>

#include <kitbase/utils/DbLookup.h>
#include <kitbase/utils/KvEdRegistry.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/SaveVeto.h>
#include <host/StatusCodes.h>
#include <host/System.h>
#include <host/ui/KvUiMessageBox.h>
#include <host/ui/MainFrame.h>
#include <moduleframe/ResText.h>

#include <drawing/DbChangeStamp.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbPlotSettingsValidator.h>
#include <drawing/RxObjectImpl.h>
#include <win32/Files.h>
#include <win32/Shell.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// These five are subkeys of the dialog settings root, each opened through openDialogKey.
const wchar_t kPublishDialogKey[] = L"publish_dialog";
const wchar_t kQuickPublishKey[] = L"quickpublishopts";
const wchar_t kSaveAsKey[] = L"publishsaveas";
const wchar_t kAutoPublishKey[] = L"autopublishoptions";
const wchar_t kSheetSetKey[] = L"sheetsetoptionsregkey";
// Device names that quickPublish gives to sheets of its two DWF types.
const wchar_t kDwf6Device[] = L"DWF6 ePlot.pc3";
const wchar_t kDwfxDevice[] = L"DWFx ePlot (XPS Compatible).pc3";

CString serviceText(unsigned id, const wchar_t* fallback) {
  ResText text(id, fallback);
  return CString(text.load());
}

// The dialog's settings key below "Dialogs"; false when it cannot be opened.
bool openDialogKey(const wchar_t* name, CKvEdRegistry& key) {
  // The root is closed before returning, whatever the result; the opened subkey stays with the
  // caller's object. Callers that get false go on with the record's defaults or skip the write.
  CKvEdRegistry root = CKvEdRegistry::RegDialogSettingRoot();
  if (!root.isOpen()) return false;
  const bool opened = root.openSubKey(name, key) == ERROR_SUCCESS;
  root.close();
  return opened;
}

// The host's type codes of publishing sheets, to a file and of the sheet
// set options: 0 PDF, 1 DWF, 2 DWFx, any other the page setup's plotter.
PublishManager::PublishType publishTypeOfHost(int hostType) {
  switch (hostType) {
    case 0: return PublishManager::kPublishPDF;
    case 1: return PublishManager::kPublishDWF;
    case 2: return PublishManager::kPublishDWFx;
    default: return PublishManager::kPublishPageSetupDevice;
  }
}

KvApDocument* currentDocument() {
  KvApDocumentManager* documents = kvDocManagerPtr();
  return documents ? documents->curDocument() : nullptr;
}

OdDbDatabase* currentDatabase() {
  KvApDocument* document = currentDocument();
  return document ? document->database() : nullptr;
}

OdDbObjectId currentLayoutId() {
  OdDbObjectId id;
  OdDbDatabase* database = currentDatabase();
  // A failed lookup returns a fresh null id, not whatever the call may have left in the variable.
  if (!database || PlotUtility::getCurrentLayoutId(database, id) != eOk) return OdDbObjectId();
  return id;
}

// The current layout's override page setup copied into a record; false
// without a current layout, an override or a good copy.
bool readCurrentOverride(OdDbObjectId& overrideId, PlotUtility::PlotSettings& record) {
  const OdDbObjectId layoutId = currentLayoutId();
  // Without a layout the caller's overrideId is left untouched; past this point it is set even if
  // the copy then fails.
  if (layoutId.isNull()) return false;
  overrideId = CKvPlPlotSeviceImp::publishOverrideSettingsId(layoutId);
  return PlotUtility::copyPlotSettingObj(overrideId, record, false) == eOk;
}

bool sameNoCase(const OdString& a, const wchar_t* b) { return CString(a.c_str()).CompareNoCase(b) == 0; }

// The preset an index names: 1 to 3 the built-in ones, 4 + i the user's
// i-th of the presets file; null for 0 and an index with no preset.
const CKvDWFPrecision* presetOfIndex(CKvDwfPrecisionManager& presets, int index) {
  switch (index) {
    case 1: return &presets.manufacturing;
    case 2: return &presets.architecture;
    case 3: return &presets.civilEngineering;
    default: break;
  }
  // Catches 0 and negative numbers before the unsigned conversion below, which would turn them
  // into huge positions.
  if (index < 4) return nullptr;
  presets.loadPrecision();
  const auto& user = presets.UserDefinePrecisions();
  // Index 5 gives position 1, the second user preset. The pointer returned refers into the manager
  // passed in, so that object must live as long as the pointer is used.
  const unsigned position = static_cast<unsigned>(index - 4);
  return position < user.size() ? user[position] : nullptr;
}

}  // namespace

CKvPlPlotSeviceImp::CKvPlPlotSeviceImp() = default;
CKvPlPlotSeviceImp::~CKvPlPlotSeviceImp() = default;

// Finds the override through the layout's extension dictionary, under a fixed entry name. A null
// id comes back if any link is absent: the layout, its dictionary or the entry. Callers take that
// as "no override".
OdDbObjectId CKvPlPlotSeviceImp::publishOverrideSettingsId(const OdDbObjectId& layoutId) {
  if (layoutId.isNull()) return OdDbObjectId();
  OdDbObjectPtr layout = layoutId.openObject(OdDb::kForRead);
  if (layout.isNull()) return OdDbObjectId();
  const OdDbObjectId dictionaryId = layout->extensionDictionary();
  // The layout is needed only for its dictionary's id and is closed before the dictionary is
  // opened.
  layout.release();
  if (dictionaryId.isNull()) return OdDbObjectId();
  OdDbObjectPtr object = dictionaryId.openObject(OdDb::kForRead);
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object.get());
  if (dictionary.isNull()) return OdDbObjectId();
  return dictionary->getAt(L"AcPublish_PlotSettingsOverride");
}

// ---- settings ----

bool CKvPlPlotSeviceImp::getPublishOrder() {
  CKvEdRegistry key;
  // The stored value runs the other way from the answer: 0 means reversed, 1 means the given
  // order. A key that cannot be opened counts as not reversed.
  return openDialogKey(kPublishDialogKey, key) && PublishManager::getPublishOrder(key) == 0;
}

void CKvPlPlotSeviceImp::setPublishOrder(bool reverse) {
  CKvEdRegistry key;
  // Writes the same inverted value that getPublishOrder expects, so true is stored as 0.
  if (openDialogKey(kPublishDialogKey, key)) PublishManager::setPublishOrder(key, reverse ? 0 : 1);
}

bool CKvPlPlotSeviceImp::getAddPlotstamp() {
  CKvEdRegistry key;
  return openDialogKey(kPublishDialogKey, key) && PublishManager::getAddPlotstamp(key) != 0;
}

void CKvPlPlotSeviceImp::setAddPlotstamp(bool on) {
  CKvEdRegistry key;
  if (openDialogKey(kPublishDialogKey, key)) PublishManager::setAddPlotstamp(key, on ? 1 : 0);
}

void CKvPlPlotSeviceImp::setOpenInViewer(bool on) {
  CKvEdRegistry key;
  if (openDialogKey(kPublishDialogKey, key)) PublishManager::setOpenInViewer(key, on ? 1 : 0);
}

bool CKvPlPlotSeviceImp::getOpenInViewer() {
  CKvEdRegistry key;
  return openDialogKey(kPublishDialogKey, key) && PublishManager::getOpenInViewer(key) != 0;
}

void CKvPlPlotSeviceImp::setQuickPublishOpenInViewer(bool on) {
  CKvEdRegistry key;
  // Quick publish keeps its own viewer and plot stamp switches under another key, apart from those
  // of the publish dialog.
  if (openDialogKey(kSaveAsKey, key)) QuickPublishManager::setQuickPublishOpenInViewer(key, on ? 1 : 0);
}

bool CKvPlPlotSeviceImp::getQuickPublishOpenInViewer() {
  CKvEdRegistry key;
  return openDialogKey(kSaveAsKey, key) && QuickPublishManager::getQuickPublishOpenInViewer(key) != 0;
}

void CKvPlPlotSeviceImp::setQuickPublishAddPlotstamp(bool on) {
  CKvEdRegistry key;
  if (openDialogKey(kSaveAsKey, key)) QuickPublishManager::setQuickPublishAddPlotstamp(key, on ? 1 : 0);
}

bool CKvPlPlotSeviceImp::getQuickPublishAddPlotstamp() {
  CKvEdRegistry key;
  return openDialogKey(kSaveAsKey, key) && QuickPublishManager::getQuickPublishAddPlotstamp(key) != 0;
}

void CKvPlPlotSeviceImp::setQuickPublishType(int hostType, bool multiSheet) {
  // Here the host counts 0 DWF, 1 DWFx, 2 PDF.
  PublishManager::PublishType type = PublishManager::kPublishDWF;
  // A code other than 1 or 2 stays DWF. For example, 2 with multiSheet true stores PDF and
  // multi-sheet.
  if (hostType == 1) type = PublishManager::kPublishDWFx;
  if (hostType == 2) type = PublishManager::kPublishPDF;
  CKvEdRegistry key;
  if (openDialogKey(kQuickPublishKey, key))
    QuickPublishManager::setQuickPublishType(key, type,
                                             multiSheet ? PublishManager::kMultiSheet : PublishManager::kSingleSheet);
}

void CKvPlPlotSeviceImp::loadSheetSetOptions(PublishManager& record) {
  CKvEdRegistry key;
  if (openDialogKey(kSheetSetKey, key)) record.loadSheetsetOptionsReg(key);
  // The stamp and viewer switches are taken from the publish dialog's key after the sheet set
  // options are loaded, so they replace whatever the record held before.
  record.plotStampOn = getAddPlotstamp() ? 1 : 0;
  record.viewFile = getOpenInViewer() ? 1 : 0;
}

void CKvPlPlotSeviceImp::getSheetSetPublishType(int& hostType) {
  PublishManager record;
  loadSheetSetOptions(record);
  // Reverses publishTypeOfHost for the three file types. Any other type, the page setup's own
  // plotter included, is reported as 1.
  hostType = record.publishType == PublishManager::kPublishDWFx ? 2
             : record.publishType == PublishManager::kPublishPDF ? 0
                                                                 : 1;
}

void CKvPlPlotSeviceImp::getQuickPublishPrecision(PlotSvrQuickOptions& options) {
  QuickPublishManager record;
  CKvEdRegistry key;
  // If the key cannot be opened, the options below are filled from the record's defaults.
  if (openDialogKey(kQuickPublishKey, key)) record.loadQuickPublishOption(key);
  options.outputFolder = record.outputFolder.GetString();
  options.outputType = record.publishType;
  options.pageType = record.pageType;
  options.precisionIndex = record.precisionIndex;
  CKvDwfPrecisionManager presets;
  const CKvDWFPrecision* preset = presetOfIndex(presets, record.precisionIndex);
  // Index 0 and an index whose preset no longer exists both show the "None" text, while
  // precisionIndex still carries the stored number.
  options.precisionName = preset ? preset->name : OdString(serviceText(20183, L"None").GetString());
  options.promptForName = record.promptForDwfName;
  options.multiSheetName = record.dwfName.GetString();
  options.includeLayer = record.includeLayer;
  options.mergeLines = record.lineMerge;
  options.passwordProtect = record.passwordProtection;
  options.promptForPassword = record.promptForPassword;
  options.password = record.password.GetString();
  options.includeBlockInfo = record.includeBlockInfo;
}

// ---- publishing sheets ----

void CKvPlPlotSeviceImp::prepareSheetSetPublish(PublishManager& record, const PlotSvrSheetRequest& request) {
  // Loading comes first, because the lines after it overwrite or complete loaded values.
  loadSheetSetOptions(record);
  record.isSheetSet = 1;
  record.selectionSetName.Empty();
  record.sheetSetName = request.sheetSetName.c_str();
  // A sheet set goes to a file here, so the page setup's plotter is replaced by DWFx.
  // publishSheets sets the type again in chooseOutput; the two dialogs start from this value.
  if (record.publishType == PublishManager::kPublishPageSetupDevice) record.publishType = PublishManager::kPublishDWFx;
  // Only an empty name is filled in, so a name saved by the user is kept.
  if (record.dwfName.IsEmpty()) record.dwfName = record.sheetSetName;
}

namespace {

void addSheetEntries(const OdArray<PlotSvrSheetEntry>& sheets, PublishManager& record) {
  for (const PlotSvrSheetEntry& entry : sheets)
    record.addPublishDrawingLayout(entry.drawingPath, entry.layoutName, entry.labelPrefix + L" " + entry.labelText, 1);
}

}  // namespace

bool CKvPlPlotSeviceImp::chooseOutput(int hostType, const OdString& startName, PublishManager& record) {
  record.publishType = publishTypeOfHost(hostType);
  // Cleared first so that a path from an earlier run is not used when the question below is
  // skipped.
  record.multiSheetOutputFile.Empty();
  // The user is asked only for a multi-sheet file with prompting switched on. Single sheets and
  // output to the page setup's plotter go on without a question.
  if (record.pageType != PublishManager::kMultiSheet || !record.promptForDwfName ||
      record.publishType == PublishManager::kPublishPageSetupDevice)
    return true;
  const CString path = askPublishOutputFile(record.publishType, CString(startName.c_str()), record.outputFolder);
  // No path means the user gave none; callers turn this false into RTCAN, distinct from a failed
  // publish.
  if (path.IsEmpty()) return false;
  record.multiSheetOutputFile = path;
  return true;
}

bool CKvPlPlotSeviceImp::runPublish(PublishManager& record) {
  std::vector<PublishLayoutRecord*> records;
  record.getPublishRecords(records);
  // Only the list of pointers is turned round, so A, B, C is published as C, B, A while the record
  // keeps its own order.
  if (getPublishOrder()) std::reverse(records.begin(), records.end());
  // The job tells the user of a failure only in the foreground; the host
  // hears of it from the answer either way.
  return zarnPublish(&record, records, PublishManager::getBackPlot(), 1, false) == eOk;
}

int CKvPlPlotSeviceImp::publishSheets(int hostType, const PlotSvrSheetRequest& request) {
  PublishManager record;
  prepareSheetSetPublish(record, request);
  // The output is settled before the sheets are added, so a cancelled prompt ends the call early.
  if (!chooseOutput(hostType, request.sheetSetName, record)) return RTCAN;
  addSheetEntries(request.sheets, record);
  return runPublish(record) ? RTNORM : RTERROR;
}

int CKvPlPlotSeviceImp::publishToFile(const PlotSvrFileRequest& request) {
  PublishManager record;
  loadSheetSetOptions(record);
  addSheetEntries(request.sheets, record);
  // The sheets are already in the record and the settings drawing is loaded before the page setup
  // is applied by name, since that step works on the publish records.
  record.loadInputSettings(request.settingsDrawing);
  // Without the page setup asked for, the sheets would go to the plotters of
  // their own page setups instead of the file: nothing is published.
  if (!record.setPlotsettings2PublishRecords(request.pageSetupName) && !request.pageSetupName.isEmpty())
    return RTERROR;
  // Makes chooseOutput skip its file question, which is meant for multi-sheet output.
  if (request.sheets.size() == 1) record.pageType = PublishManager::kSingleSheet;
  const CString extension = record.getPlotsettingsDefaultExtensionName(request.pageSetupName);
  // The file type follows the page setup's default extension: "pdf" gives 0 and so kPublishPDF.
  // With an unknown extension 3 remains, which publishTypeOfHost turns into the page setup's
  // plotter.
  int hostType = 3;
  if (extension.CompareNoCase(L"dwf") == 0) hostType = 1;
  if (extension.CompareNoCase(L"dwfx") == 0) hostType = 2;
  if (extension.CompareNoCase(L"pdf") == 0) hostType = 0;
  if (!chooseOutput(hostType, request.outputName, record)) return RTCAN;
  return runPublish(record) ? RTNORM : RTERROR;
}

// ---- dialogs ----

int CKvPlPlotSeviceImp::plotStampDialog() {
  // Declared before the command so that it is destroyed after it and covers its whole run; the
  // dialog calls below keep the same order.
  printdesk::ResourceHandleGuard resources;
  CKvPlotStampCmd command;
  return command.run(0, 0);
}

namespace {

void showPageSetupManager(const OdString& name, OdDbDatabase* database) {
  printdesk::ResourceHandleGuard resources;
  CKvPageSetupMgrDlg dialog;
  dialog.setDatabase(database);
  dialog.setMode(1);
  dialog.setSheetSetName(CString(name.c_str()));
  dialog.DoModal();
}

CString formatted(unsigned id, const wchar_t* fallback, const OdString& path) {
  CString text;
  // The text for the given id must hold exactly one %s, as the fallbacks do, because the path is
  // the only argument.
  text.Format(serviceText(id, fallback), path.c_str());
  return text;
}

}  // namespace

int CKvPlPlotSeviceImp::manageSheetPageSetups(const PlotSvrPageSetupRequest& request) {
  const OdString& path = request.storageDrawing;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // An empty path, a missing file and a folder are treated alike: there is no drawing to store the
  // page setups in.
  if (path.isEmpty() || attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    const CString text = formatted(20853,
                                   L"The file %s required to complete this action was not found. You must select a "
                                   L"file for Page Setup Override storage to complete this action.",
                                   path);
    const int answer = KvUiMessageBox(text, serviceText(20851, L"Sheet Set Manager Error"), MB_OKCANCEL | MB_ICONWARNING);
    // Nothing was edited in either case. The two results let the caller tell a user who agreed to
    // pick a file from one who gave up.
    return answer == IDOK ? RTNONE : RTCAN;
  }
  // A read-only document leaves its file free to be edited on disk.
  KvApDocument* open = jwutads::findDwgDoc(path.c_str());
  // A drawing open for writing is edited in its live database, so the changes show in that
  // document and are kept only when it is saved. This branch does not save it.
  if (open && !open->isReadOnly()) {
    const CString text = formatted(20850,
                                   L"You have %s open. This file must be saved to complete the addition of page "
                                   L"setup overrides for the sheet set.",
                                   path);
    if (KvUiMessageBox(text, serviceText(20849, L"Manage Page Setups Warning"), MB_OKCANCEL) == IDOK)
      showPageSetupManager(request.managerName, open->database());
    return RTNORM;
  }
  // Asking for write access shows whether the file can be changed at all. While the handle is
  // held, sharing allows others to read but not to write, so the file cannot change under the copy
  // being edited.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const CString text = formatted(20852,
                                   L"%s exists and is open for editing\nin another session or by another user and "
                                   L"cannot be replaced.",
                                   path);
    KvUiMessageBox(text, serviceText(20851, L"Sheet Set Manager Error"), 0);
    return RTNORM;
  }
  OdDbDatabasePtr database = readDrawingFile(path.c_str());
  if (database.isNull()) {
    // A file that is no drawing has no page setups to manage.
    CloseHandle(file);
    return RTERROR;
  }
  // Compared with the stamp after the dialog, this tells whether anything was edited; an unchanged
  // drawing is not written again.
  const OdUInt64 before = oddbChangeStamp(database.get());
  showPageSetupManager(request.managerName, database.get());
  // Must come before the save, which writes to the same path that this handle keeps others from
  // opening for writing.
  CloseHandle(file);
  if (oddbChangeStamp(database.get()) != before) {
    // Stays in force until the block ends and so covers the save below.
    KvDbDisableCheckSaveVeto noVeto;
    // The page setups changed live only in this copy: a failed save lost them.
    if (database->saveAs(path) != eOk) return RTERROR;
  }
  return RTNORM;
}

int CKvPlPlotSeviceImp::sheetSetPublishOptionsDialog(const PlotSvrSheetRequest& request) {
  PublishManager record;
  // The dialog edits this record in memory; its values are saved only after OK, and Cancel leaves
  // the stored options as they were.
  prepareSheetSetPublish(record, request);
  printdesk::ResourceHandleGuard resources;
  CKvPublishOptionDialog dialog(kvedGetZarnFrame(), printdesk::getPrintdeskresHandle(), &record);
  dialog.m_showFileFormat = true;
  if (dialog.DoModal() != IDOK) return RTCAN;
  CKvEdRegistry key;
  openDialogKey(kSheetSetKey, key);
  record.saveSheetsetPublisOptionsReg(key);
  return RTNORM;
}

int CKvPlPlotSeviceImp::publishDialog(const PlotSvrSheetRequest& request) {
  printdesk::ResourceHandleGuard resources;
  CKvPublishDlg dialog(kvedGetZarnFrame(), printdesk::getPrintdeskresHandle());
  dialog.m_sheetSetMode = 1;
  // A reference to the dialog's own list, so it has to be filled before DoModal shows it.
  PublishManager& list = dialog.sheetList();
  prepareSheetSetPublish(list, request);
  std::vector<OdString> labels;
  for (const PlotSvrSheetEntry& entry : request.sheets) {
    // Joins prefix and text with a space and drops the space when there is no prefix: "A1" and
    // "Plan" give "A1 Plan".
    const OdString label = entry.labelPrefix.isEmpty() ? entry.labelText : entry.labelPrefix + L" " + entry.labelText;
    list.addPublishDrawingLayout(entry.drawingPath, entry.layoutName, label, 1);
    labels.push_back(label);
  }
  // The list renamed any label it already held; the user is told once.
  bool duplicate = false;
  // Compares the labels as asked for, not as the list stored them, because the list's renaming
  // would hide the duplicates. Both loops stop at the first equal pair.
  for (size_t i = 0; i < labels.size() && !duplicate; ++i)
    for (size_t j = i + 1; j < labels.size() && !duplicate; ++j) duplicate = labels[i] == labels[j];
  if (duplicate)
    KvUiMessageBox(serviceText(20855, L"Duplicate sheet labels were automatically renamed."),
                   serviceText(20854, L"Duplicate Sheet Labels Found"), MB_ICONWARNING);
  dialog.DoModal();
  return RTNORM;
}

int CKvPlPlotSeviceImp::quickPublishOptionsDialog() {
  QuickPublishManager record;
  CKvEdRegistry key;
  // The key stays open across the dialog, as the same one is used to save. If it could not be
  // opened, the dialog still runs on defaults, but OK stores nothing.
  const bool opened = openDialogKey(kQuickPublishKey, key);
  if (opened) record.loadQuickPublishOption(key);
  printdesk::ResourceHandleGuard resources;
  CKvQuickPublishOptionDialog dialog(nullptr, printdesk::getPrintdeskresHandle(), &record);
  dialog.m_showFileFormat = true;
  if (dialog.DoModal() == IDOK && opened) record.saveQuickPublishOption(key);
  return RTNORM;
}

int CKvPlPlotSeviceImp::autoPublishOptionsDialog() {
  AutoPublishManager record;
  CKvEdRegistry key;
  // Works like the quick publish dialog above: load if the key opened, edit in memory, save on OK.
  const bool opened = openDialogKey(kAutoPublishKey, key);
  if (opened) record.loadAutoPublishOption(key);
  printdesk::ResourceHandleGuard resources;
  CKvAutoPublishOptionDialog dialog(nullptr, printdesk::getPrintdeskresHandle(), &record);
  if (dialog.DoModal() == IDOK && opened) record.saveAutoPublishOption(key);
  return RTNORM;
}

// ---- the plot area of the override page setup ----

void CKvPlPlotSeviceImp::setSheetScope(bool scope) { scopeFlag = scope; }

int CKvPlPlotSeviceImp::getPlotAreaChoice(bool scope) { return scope ? scopeChoice : layoutChoice; }

int CKvPlPlotSeviceImp::plotTypeForChoice() const {
  // Outside the scope mode the plot type is kLayout, whichever layoutChoice is set.
  if (!scopeFlag) return OdDbPlotSettings::kLayout;
  if (scopeChoice == 1) return OdDbPlotSettings::kExtents;
  if (scopeChoice == 2) return OdDbPlotSettings::kWindow;
  // Covers choice 0, the value quickPublish goes back to, and any other number.
  return OdDbPlotSettings::kDisplay;
}

void CKvPlPlotSeviceImp::setPlotAreaChoice(int choice, bool scope) {
  // The flag and the choice are stored before the plot type is worked out, since plotTypeForChoice
  // reads both. Choice 2 with scope true therefore writes kWindow.
  scopeFlag = scope;
  (scope ? scopeChoice : layoutChoice) = choice;
  const OdDbObjectId overrideId = publishOverrideSettingsId(currentLayoutId());
  OdDbPlotSettingsPtr settings;
  // Without an override that can be written, the choice is still remembered for the next quick
  // publish.
  if (openPlotSettings(settings, overrideId, OdDb::kForWrite) != eOk) return;
  OdDbPlotSettingsValidatorDirect direct;
  direct.setPlotType(settings.get(), static_cast<OdDbPlotSettings::PlotType>(plotTypeForChoice()));
}

bool CKvPlPlotSeviceImp::needsPlotWindow() {
  OdDbObjectId overrideId;
  PlotUtility::PlotSettings record;
  if (!readCurrentOverride(overrideId, record)) return false;
  // A window with no width or no height is no usable area. One such side is enough to ask for a
  // new window; a missing override answers false above.
  return std::fabs(record.windowXmax - record.windowXmin) < 1e-10 ||
         std::fabs(record.windowYmax - record.windowYmin) < 1e-10;
}

// Lets the user pick two corners and writes them as the plot window of the current layout's
// override. A cancel returns RTCAN, while a missing override, a window that is too small or a
// failed write returns RTERROR. The override is opened for writing only at the end, so it is
// unchanged until then.
int CKvPlPlotSeviceImp::pickPlotWindow() {
  OdDbObjectId overrideId;
  PlotUtility::PlotLayout record;
  if (!readCurrentOverride(overrideId, record)) return RTERROR;
  kvutPrintf(L"%s", serviceText(20678, L"\n指定打印窗口").GetString());
  kvedInitGet(1, nullptr);
  CPlotJig jig;
  // Starts as 1, so a variable that cannot be read is taken as model space.
  short tileMode = 1;
  jwutads::getVar(L"TILEMODE", tileMode, true);
  OdGePoint3d first, second;
  if (tileMode == 1) {
    // In model space the stored window is converted so that the jig can show the present area; in
    // a layout both points stay at their defaults.
    plotWindowToWorld(OdGePoint3d(record.windowXmin, record.windowYmin, 0.0), first);
    plotWindowToWorld(OdGePoint3d(record.windowXmax, record.windowYmax, 0.0), second);
  }
  displayAlignedWindowCorners(first, second, jig.windowEntity()->fill);

  jig.setSpecialCursorType(KvEdJig::kCrosshair);
  jig.setDispPrompt(L"%s", serviceText(20679, L"\n指定第一个角点: ").GetString());
  // One jig runs both drags, and this count tells it which corner is being picked.
  jig.cornersPicked = 0;
  KvEdJig::DragStatus status = jig.drag();
  if (status == KvEdJig::kNormal) {
    jig.cornersPicked = 1;
    jig.setSpecialCursorType(KvEdJig::kInvisible);
    jig.setDispPrompt(L"%s", serviceText(20680, L"指定对角点: ").GetString());
    status = jig.drag();
  }
  // Catches a stop at either corner, because a failed first drag skips the second and keeps its
  // status.
  if (status != KvEdJig::kNormal) {
    kvutPrintf(L"%s", serviceText(20611, L"\n*无效*").GetString());
    return RTCAN;
  }
  OdGePoint3d firstShown = jig.firstCorner, secondShown = jig.secondCorner;
  plotWindowToDisplay(jig.firstCorner, firstShown);
  plotWindowToDisplay(jig.secondCorner, secondShown);
  // The corners may be picked in any order: (10, 5) and (2, 8) give x from 2 to 10 and y from 5 to
  // 8.
  const double xMin = std::fmin(firstShown.x, secondShown.x), xMax = std::fmax(firstShown.x, secondShown.x);
  const double yMin = std::fmin(firstShown.y, secondShown.y), yMax = std::fmax(firstShown.y, secondShown.y);
  // Tested before the record is touched, with the same 1e-10 limit that needsPlotWindow uses, so a
  // window accepted here does not count as missing later.
  if (xMax - xMin < 1e-10 || yMax - yMin < 1e-10) {
    kvutPrintf(L"%s\n", serviceText(20612, L"\n窗口太小*无效*").GetString());
    return RTERROR;
  }
  record.windowXmin = xMin;
  record.windowYmin = yMin;
  record.windowXmax = xMax;
  record.windowYmax = yMax;
  // The limits above are in display coordinates; these six fields keep the picked points as the
  // jig gave them, with their z.
  record.windowLowerLeftX = jig.firstCorner.x;
  record.windowLowerLeftY = jig.firstCorner.y;
  record.windowLowerLeftZ = jig.firstCorner.z;
  record.windowUpperRightX = jig.secondCorner.x;
  record.windowUpperRightY = jig.secondCorner.y;
  record.windowUpperRightZ = jig.secondCorner.z;
  // A picked window also becomes the active choice, so the next quick publish in scope mode plots
  // it.
  if (scopeFlag) scopeChoice = 2;
  // Scale and offset depend on the plotted area, so they are worked out again after the new window
  // is in the record and before it is written.
  recalcPlotScaleAndOffset(record, kChangePlotArea);
  OdDbPlotSettingsPtr settings;
  if (openPlotSettings(settings, overrideId, OdDb::kForWrite) != eOk) return RTERROR;
  // A copy that stops half way leaves the override as it was.
  return writePlotSettingsWhole(record, settings.get()) == eOk ? RTNORM : RTERROR;
}

namespace {

void runOverrideDialog(const OdDbObjectId& id, int outputKind) {
  OdDbPlotSettingsPtr settings;
  if (openPlotSettings(settings, id, OdDb::kForRead) != eOk) return;
  // The name is copied and the object released before the dialog runs, so it is not held open for
  // reading while the dialog edits it.
  const CString name = settings->getPlotSettingsName().c_str();
  settings.release();
  printdesk::ResourceHandleGuard resources;
  CKvPageSetupOverrideDlg dialog;
  dialog.setLayout(id, name);
  dialog.outputKind = outputKind;
  dialog.DoModal();
}

}  // namespace

void CKvPlPlotSeviceImp::editOverridePageSetup(const OdDbObjectId& settingsId, int kind) {
  // The host counts 0 PDF, 1 DWF, 2 DWFx here.
  int outputKind = CKvPageSetupOverrideDlg::kDwf6;
  if (kind == 0) outputKind = CKvPageSetupOverrideDlg::kPdf;
  if (kind == 2) outputKind = CKvPageSetupOverrideDlg::kDwfx;
  runOverrideDialog(settingsId, outputKind);
}

void CKvPlPlotSeviceImp::editCurrentOverridePageSetup() {
  runOverrideDialog(currentLayoutId(), CKvPageSetupOverrideDlg::kDwf6);
}

// ---- quick publish ----

int CKvPlPlotSeviceImp::quickPublish(int hostType, const OdString& outputPath) {
  KvApDocument* document = currentDocument();
  OdDbDatabase* database = document ? document->database() : nullptr;
  if (!database) return RTERROR;
  QuickPublishManager record;
  {
    CKvEdRegistry key;
    if (openDialogKey(kQuickPublishKey, key)) record.loadQuickPublishOption(key);
  }
  // The path is set after the options are loaded, so it wins over a stored one.
  record.multiSheetOutputFile = outputPath.c_str();
  // A code outside 0 to 2 keeps the type from the stored options, and below it also leaves each
  // sheet's device as it is.
  if (hostType == 0) record.publishType = PublishManager::kPublishPDF;
  if (hostType == 1) record.publishType = PublishManager::kPublishDWF;
  if (hostType == 2) record.publishType = PublishManager::kPublishDWFx;

  CKvDwfPrecisionManager presets;
  if (const CKvDWFPrecision* preset = presetOfIndex(presets, record.precisionIndex)) {
    // The preset is copied into the record, because the pointer refers into the local presets
    // object.
    record.currentPrecision = *preset;
    record.currentPrecisionName = preset->name.c_str();
  }
  record.plotStampOn = 0;
  // The stamp is switched on only if its default settings file loads as well; otherwise the sheets
  // are published without one.
  if (getQuickPublishAddPlotstamp()) {
    CKvPlotstampMark stamp;
    record.plotStampOn = stamp.loadDefaultPlotStampFile(1, 1) == RTNORM ? 1 : 0;
  }
  record.viewFile = getQuickPublishOpenInViewer() ? 1 : 0;

  auto* drawing = new PublishDrawing;
  drawing->path = document->fileName();
  drawing->document = document;
  drawing->manager = &record;
  record.drawings().append(drawing);

  OdDbObjectIdArray layouts;
  int plotType = -1;  // -1: each layout keeps its own
  // Scope mode publishes the current layout with the chosen area. Otherwise choice 4 publishes the
  // paper space layouts with their own plot types, and other choices publish the current layout as
  // kLayout.
  if (scopeFlag) {
    plotType = plotTypeForChoice();
  } else if (layoutChoice == 4) {
    if (PlotUtility::getLayOutID(database, PlotUtility::kPaperSpace, layouts) != eOk) return RTERROR;
  } else {
    plotType = OdDbPlotSettings::kLayout;
  }
  if (layouts.isEmpty() && plotType >= 0) layouts.append(currentLayoutId());

  std::vector<PublishLayoutRecord*> sheets;
  for (const OdDbObjectId& layoutId : layouts) {
    auto* sheet = new PublishLayoutRecord;
    sheet->drawing = drawing;
    drawing->sheets().append(sheet);
    if (PlotUtility::copyLayoutObj(layoutId, sheet->layout, false) != eOk) return RTERROR;
    // A drawing name of Plan and a layout called Layout1 give the sheet name Plan-Layout1.
    sheet->sheetName = drawing->getDrawingName() + L"-" + sheet->layout.layoutName;
    const OdDbObjectId overrideId = publishOverrideSettingsId(layoutId);
    // A fixed plot type needs the override, as a window is read from it below. Only the choice 4
    // run accepts layouts without one.
    if (overrideId.isNull() && plotType >= 0) return RTERROR;
    PlotUtility::PlotSettings override;
    if (!overrideId.isNull()) PlotUtility::copyPlotSettingObj(overrideId, override, false);
    // A layout without an override keeps its own settings: a record of
    // defaults would plot it on no device at all.
    if (useOverrideSetups && !overrideId.isNull() &&
        PlotUtility::copyRawPlotSettingObj(override, sheet->layout, false) != eOk)
      return RTERROR;
    if (plotType >= 0) {
      // Set after the override was copied over the layout, because that copy would otherwise
      // replace the type again.
      sheet->layout.plotType = plotType;
      if (plotType == OdDbPlotSettings::kWindow) {
        // The window has to come from the override even if its other settings were not applied,
        // since that is where pickPlotWindow stored it.
        sheet->layout.windowXmin = override.windowXmin;
        sheet->layout.windowYmin = override.windowYmin;
        sheet->layout.windowXmax = override.windowXmax;
        sheet->layout.windowYmax = override.windowYmax;
        sheet->layout.windowLowerLeftX = override.windowLowerLeftX;
        sheet->layout.windowLowerLeftY = override.windowLowerLeftY;
        sheet->layout.windowLowerLeftZ = override.windowLowerLeftZ;
        sheet->layout.windowUpperRightX = override.windowUpperRightX;
        sheet->layout.windowUpperRightY = override.windowUpperRightY;
        sheet->layout.windowUpperRightZ = override.windowUpperRightZ;
      }
    }
    const wchar_t* device = hostType == 0 ? record.pdfPlotDevice.GetString()
                            : hostType == 1 ? kDwf6Device
                            : hostType == 2 ? kDwfxDevice
                                            : nullptr;
    // The device must match the requested file type, so the sheet's own plotter is replaced unless
    // the names differ only in letter case.
    if (device && !sameNoCase(sheet->layout.deviceName, device)) sheet->layout.deviceName = device;
    sheets.push_back(sheet);
  }
  if (zarnPublish(&record, sheets, 1, 1, false) != eOk) return RTERROR;
  // An extents or window choice lasts for one successful publish and then falls back to display;
  // after a failure it is kept for another try.
  if (scopeFlag) scopeChoice = 0;
  return RTNORM;
}

// The flag decides whether quickPublish lays the override page setups over the layouts' own
// settings; nothing here waits on it or blocks a call.
void CKvPlPlotSeviceImp::setBusy(bool busy) { useOverrideSetups = busy; }

bool CKvPlPlotSeviceImp::isBusy() { return useOverrideSetups; }

// ---- folders and automatic publishing ----

int CKvPlPlotSeviceImp::openFolderOf(const wchar_t* setting) {
  OdArray<OdString> folders;
  // The setting can list several folders; the first one is opened and also serves as the working
  // directory.
  if (PlotUtility::getenv(setting, folders) != RTNORM || folders.isEmpty()) return RTERROR;
  // The shell answers 32 or less when it could not open the folder (one set
  // in the options that is not there).
  const HINSTANCE opened =
      ShellExecuteW(nullptr, L"open", folders[0].c_str(), nullptr, folders[0].c_str(), SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(opened) > 32 ? RTNORM : RTERROR;
}

int CKvPlPlotSeviceImp::openPlotterFolder() { return openFolderOf(L"PrinterConfigDir"); }

int CKvPlPlotSeviceImp::openPlotStyleFolder() { return openFolderOf(L"PrinterStyleSheetDir"); }

namespace {

int publishIfAutomatic(const OdString& drawingPath, int trigger) {
  short automatic = 0;
  // RTCAN means that automatic publishing is off or its variable could not be read. Otherwise the
  // caller gets autoPublish's own result, with the trigger telling it whether a save or a close
  // asked.
  if (jwutads::getVar(L"AUTODWFPUBLISH", automatic, true) != RTNORM || automatic != 1) return RTCAN;
  return autoPublish(drawingPath.c_str(), nullptr, trigger);
}

}  // namespace

int CKvPlPlotSeviceImp::autoPublishOnSave(const OdString& drawingPath) {
  return publishIfAutomatic(drawingPath, kAutoPublishOnSave);
}

int CKvPlPlotSeviceImp::autoPublishOnClose(const OdString& drawingPath) {
  return publishIfAutomatic(drawingPath, kAutoPublishOnClose);
}

// ---- registration ----

void registerPlotService() {
  OdSmartPtr<CKvPlPlotSeviceImp> service = OdRxObjectImpl<CKvPlPlotSeviceImp>::createObject();
  // Registered under the same name that unregisterPlotService uses to remove it.
  CJwSystem::instance()->serviceRegistry().registerService(kPlotServiceName, service.get());
}

void unregisterPlotService() { CJwSystem::instance()->serviceRegistry().unregisterService(kPlotServiceName); }
