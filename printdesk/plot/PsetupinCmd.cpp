/*
 * Imports page setups from another drawing file into the target drawing. The source is chosen at a
 * prompt or in a file dialog and read into a database of its own, and its page setups are offered
 * in a list dialog. The dialog only flags choices; after it ends with OK, the command copies the
 * flagged ones one at a time. Offered ids and import flags are parallel arrays, while list rows
 * refer to page setups by handle, so sorting the rows does not disturb them. The source database
 * must stay alive until the last copy, because the ids point into it.
 */
#include "PsetupinCmd.h"

#include "../PrintdeskResources.h"
#include "PageSetupMgrDlg.h"
#include "PageSetupSupport.h"
#include "PlotDlg.h"
#include "PlotSettingsAccess.h"

#include <printcore/publish/PageSetups.h>
#include <printcore/publish/PlotUtility.h>

#include <kitbase/utils/ObjectState.h>

#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/FileSearch.h>
#include <host/WcMatch.h>
#include <host/ui/KvUiMessageBox.h>
#include <host/ui/MainFrame.h>
#include <host/ui/NavDialog.h>

#include <mfc/DataExchange.h>
#include <mfc/ListViewDefs.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/OdError.h>
#include <win32/Files.h>
#include <win32/Format.h>

using pagesetup::loadText;

// Returns null both for an empty path and for a file the host throws an OdError on, so callers
// need a single test for failure.
OdDbDatabasePtr readDrawingFile(const wchar_t* path) {
  if (!path || !*path) return OdDbDatabasePtr();
  try {
    return oddbHostApplicationServices()->readFile(path);
  } catch (const OdError&) {
    return OdDbDatabasePtr();
  }
}

void noteNoPageSetupsImported(const CString& shown) {
  zarnNoteRunFailure(zarnFormat(loadText(48582, L"未从 %s 输入页面设置").GetString(), shown.GetString()));
}

namespace psetupin {

// Cuts after the last separator of either kind: C:\a/b.dwg gives b.dwg. Without a separator both
// searches give -1 and the path comes back whole; a path ending in a separator gives an empty
// name, which the prompt refuses.
CString fileNamePart(const CString& path) {
  const int separator = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  return separator < 0 ? path : path.Mid(separator + 1);
}

// Judges by the extension alone and does not look at the disk.
bool isDrawingName(const CString& path) {
  for (const wchar_t* pattern : {L"*.dwg", L"*.dwt", L"*.dxf"})
    if (kvutWcMatchEx(path, pattern, true) == RTNORM) return true;
  return false;
}

// A folder of that name does not count as a file, and neither does a path whose attributes cannot
// be read.
bool fileExists(const CString& path) {
  const DWORD attributes = GetFileAttributesW(path.GetString());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool folderExists(const CString& path) {
  const DWORD attributes = GetFileAttributesW(path.GetString());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The key a page setup lies under in its drawing's dictionary, for one
// that cannot be opened.
OdString dictionaryName(const OdDbObjectId& id) {
  OdDbDatabase* database = id.database();
  if (!database) return OdString();
  OdDbObjectPtr object = database->getPlotSettingsDictionaryId().openObject(OdDb::kForRead);
  OdDbDictionary* dictionary = OdDbDictionary::cast(object.get());
  return dictionary ? dictionary->nameAt(id) : OdString();
}

}  // namespace psetupin


// ---------------------------------------------------------------- the command

CKvPsetupinCmd::CKvPsetupinCmd(CWnd* parent, OdDbDatabase* target)
    : m_templateFilterText(loadText(20122, L"样板")), m_targetDatabase(target), m_parentWindow(parent) {}

// Falls back to the current document's database when none was given, and keeps it for later calls,
// so the page setups of one run all go to the same drawing. Stays null when there is no current
// document.
OdDbDatabase* CKvPsetupinCmd::target() {
  if (!m_targetDatabase) {
    KvApDocumentManager* manager = kvDocManagerPtr();
    if (manager && manager->curDocument()) m_targetDatabase = manager->curDocument()->database();
  }
  return m_targetDatabase;
}

// The file dialog opens only when FILEDIA is 1 and the command is not called from a program;
// otherwise the name is asked for on the command line. A bad or missing file ends the command with
// a note, while an empty answer asks again.
void CKvPsetupinCmd::selectSourceDrawing() {
  short fileDialog = 1;
  jwutads::getVar(L"FILEDIA", fileDialog, true);
  if (fileDialog == 1 && !jwutads::isCalledLispOrArx()) {
    browseSourceDrawing();
    return;
  }
  CString answer;
  for (;;) {
    kvedInitGet(RSG_NONULL, nullptr);
    wchar_t typed[256] = {};
    const int status = kvedGetString(1, loadText(20109, L"\n输入文件名: "), typed, 256);
    if (status == RTCAN) return;
    // Only a cancel leaves the loop here; any other failed input asks again.
    if (status != RTNORM) continue;
    answer = typed;
    // A lone tilde asks for the file dialog, whatever FILEDIA says.
    if (answer == L"~") {
      browseSourceDrawing();
      return;
    }
    if (answer.IsEmpty()) {
      kvutPrintf(L"%s\n", loadText(20111, L"\n文件名不能为空").GetString());
      continue;
    }
    break;
  }
  answer.Trim();
  // Only the last part of the path is checked for forbidden characters, since the folder part may
  // rightly hold separators and a drive colon.
  const CString name = psetupin::fileNamePart(answer);
  if (name.IsEmpty() || name.FindOneOf(L"\\/:*?\"<>|") >= 0) {
    kvutPrintf(loadText(20112, L"\n\"\": 文件名无效。"), answer.GetString());
    noteNoPageSetupsImported(answer);
    return;
  }
  // The name as typed is kept because .dwg may be added below. For the answer "plans" the search
  // is for plans.dwg, and if that fails, a folder called plans can still be recognised.
  const CString typedName = answer;
  // Answers shorter than four characters have no extension to compare and get .dwg. An unknown
  // ending is kept as part of the name: plan.dxf stays as it is, while plan.v2 becomes
  // plan.v2.dwg.
  const CString extension = answer.GetLength() >= 4 ? answer.Right(4) : CString();
  if (extension.CompareNoCase(L".dwg") != 0 && extension.CompareNoCase(L".dwt") != 0 &&
      extension.CompareNoCase(L".dxf") != 0)
    answer += L".dwg";
  wchar_t found[260] = {};
  if (kvedFindFile(answer, found, 260) == RTNORM)
    importFromFile(found);
  else {
    // A folder under the name is no missing file: the user is told what it is.
    const CString folder = psetupin::folderExists(answer) ? answer : psetupin::folderExists(typedName) ? typedName : CString();
    if (!folder.IsEmpty())
      kvutPrintf(loadText(48244, L"\"%s\"：是文件夹，不是图形文件。"), psetupin::fileNamePart(folder).GetString());
    else
      kvutPrintf(loadText(20113, L"\"%s\": 未找到文件。"), psetupin::fileNamePart(answer).GetString());
    noteNoPageSetupsImported(answer);
  }
}

// Shows the dialog again after an unusable choice and leaves on cancel or once a file has been
// handed to importFromFile. Each pass builds a new dialog with its own arrays.
void CKvPsetupinCmd::browseSourceDrawing() {
  for (;;) {
    CNavDataArray chosen;
    CNavFilterArray filters;
    filters.AddFilter(L"*.dwg", loadText(20121, L"图形"));
    filters.AddFilter(L"*.dwt", m_templateFilterText);
    filters.AddFilter(L"*.dxf", L"DXF");
    CKvUiNavDialog dialog(chosen, filters);
    dialog.SetDialogCaption(loadText(20110, L"从文件选择页面设置"));
    dialog.SetOpenFile(true);
    dialog.SetReadOnlyCheckboxVisible(false);
    dialog.SetReadOnlyAllowed(false);
    dialog.SetInitialFileName(L"");
    dialog.SetPreviewVisible(true);
    dialog.SetConfirmReplace(true);
    if (dialog.DoModal() != IDOK || chosen.GetCount() == 0) return;
    const CString path = chosen.GetAt(0)->GetText();
    // A name with a drawing extension goes on without a test for existence, as importFromFile
    // reports a file it cannot read. Any other name is taken only if it exists with .dwg added:
    // plan is tried as plan.dwg.
    if (psetupin::isDrawingName(path)) {
      importFromFile(path.GetString());
      return;
    }
    if (psetupin::fileExists(path + L".dwg")) {
      importFromFile((path + L".dwg").GetString());
      return;
    }
    KvUiMessageBox(loadText(201234, L"Cannot find the specified drawing file, Please verify that the file exist."),
                   nullptr, 0);
  }
}

// Reads the source, decides which page setups to offer and imports the flagged ones in the order
// they were offered, whatever the sorting in the list. The target is not changed before the dialog
// ends with OK.
void CKvPsetupinCmd::importFromFile(const OdString& path) {
  CWnd* parent = m_parentWindow ? m_parentWindow : kvedGetZarnFrame();
  CSetupinDlg dialog(parent, path);
  OdDbDatabasePtr source = readDrawingFile(path);
  if (source.isNull()) {
    CString message;
    message.Format(loadText(201233, L"%s is not a valid drawing file."), path.c_str());
    KvUiMessageBox(message, nullptr, 0);
    noteNoPageSetupsImported(zarnFullNativePath(path.c_str()).c_str());
    return;
  }
  // The manager of the drawing and the plot dialog in model space offer
  // every page setup: the plot dialog there lists only model page setups,
  // so the layouts' ones alone would give it nothing to choose. Elsewhere
  // only the layouts' ones that can be read.
  const auto* manager = dynamic_cast<CKvPageSetupMgrDlg*>(m_parentWindow);
  // A dynamic_cast of a null parent gives null, so a command started without a parent window gets
  // the layouts' page setups only.
  const bool drawingsOwn = (manager && manager->mode() == 0) || dynamic_cast<CKvPlotDlg*>(m_parentWindow);
  const bool offerAll = drawingsOwn && PlotUtility::currentLayoutModeltype();
  OdDbObjectIdArray all, offered;
  PlotUtility::getPlotSettingID(source.get(), PlotUtility::kAllSpaces, all);
  for (const OdDbObjectId& id : all) {
    if (offerAll) {
      offered.append(id);
      continue;
    }
    PlotUtility::PlotSettings record;
    if (PlotUtility::copyPlotSettingObj(id, record, false) == eOk && !record.modelType) offered.append(id);
  }
  dialog.setOffered(offered);
  if (dialog.DoModal() != IDOK) return;
  // The flags are matched to the ids by index. importPageSetup returns nothing, so a page setup
  // that is refused or fails does not stop those after it.
  for (OdDbObjectIdArray::size_type i = 0; i < dialog.pageSetupIds().length(); ++i)
    if (dialog.importFlags()[i] == 1) importPageSetup(dialog.pageSetupIds()[i]);
}

// Only Yes gives RTNORM. No and Cancel both give RTCAN, which skips just the page setup in
// question; the import of the others goes on.
int CKvPsetupinCmd::confirmReplace(const OdString& name, const OdDbObjectId&, bool existingIsModel) {
  CString question;
  if (existingIsModel)
    question.Format(loadText(20123, L"已有一个模型页面设置的名称定义为 %s。 是否要重定义?"), name.c_str());
  else
    question.Format(loadText(20115, L"已有一个布局页面设置的名称定义为 %s。 是否要重定义?"), name.c_str());
  return KvUiMessageBox(question, nullptr, MB_YESNOCANCEL | MB_ICONQUESTION) == IDYES ? RTNORM : RTCAN;
}

// Copies one page setup in stages: read the source, look for the same name in the target, ask,
// copy the visual style and view, build the new record under a temporary key, erase the old
// record, rename the key. The order matters, because whatever can be refused or found unreadable
// is settled before the target is changed.
void CKvPsetupinCmd::importPageSetup(const OdDbObjectId& sourceId) {
  OdString name;
  {
    // The inner scope closes the source object before copyPlotSettingObj reads the same page setup
    // below; only the name is carried out of it.
    OdDbPlotSettingsPtr source;
    if (openPlotSettings(source, sourceId, OdDb::kForRead) != eOk) return;
    name = source->getPlotSettingsName();
  }
  OdDbDatabase* database = target();
  if (!database) return;
  auto notImported = [&name] {
    kvutPrintf(loadText(201235, L"\n页面设置“%s”未输入。"), name.c_str());
  };
  // Read first: a page setup that cannot be read replaces nothing. A name
  // longer than a page setup's may be is refused as the manager refuses it.
  PlotUtility::PlotSettings record;
  // The length is tested first, so a name of 256 characters is refused without reading the record,
  // while one of 255 passes.
  if (name.getLength() > 255 || PlotUtility::copyPlotSettingObj(sourceId, record, false) != eOk) {
    notImported();
    return;
  }

  OdDbObjectId replaced;
  OdDbObjectIdArray existing;
  PlotUtility::getPlotSettingID(database, PlotUtility::kAllSpaces, existing);
  // Names are compared as stored in the records and without regard to case, so an imported "a4"
  // meets an existing "A4". A page setup that cannot be opened before a match is found ends this
  // import, since its name cannot be compared.
  for (const OdDbObjectId& id : existing) {
    OdDbPlotSettingsPtr settings;
    if (openPlotSettings(settings, id, OdDb::kForRead) != eOk) {
      kvutPrintf(loadText(201236, L"\n图形的页面设置“%s”无法打开，未输入任何页面设置。"), psetupin::dictionaryName(id).c_str());
      return;
    }
    if (settings->getPlotSettingsName().iCompare(name) != 0) continue;
    const bool model = settings->modelType();
    // Closed before the question, so that the object is not held open while the message box is up
    // or when the old page setup is removed later. The model flag has to be read before this.
    settings.release();
    if (confirmReplace(name, id, model) != RTNORM) return;
    replaced = id;
    break;
  }

  // These run only after a replacement has been agreed to, so a refusal adds nothing to the
  // target.
  PlotUtility::copyVisualstyle(record.shadePlotId, sourceId.database(), database);
  PlotUtility::copyView(record.viewName, sourceId.database(), database);

  // The new page setup goes in under a key of its own and takes its name
  // only when it is whole, so the one it replaces is never lost for nothing.
  OdDbObjectPtr object = database->getPlotSettingsDictionaryId().openObject(OdDb::kForWrite);
  OdDbDictionary* dictionary = OdDbDictionary::cast(object.get());
  if (!dictionary) {
    notImported();
    return;
  }
  // A page setup named A3 is first stored under *import*A3, so it does not collide with an A3 that
  // still holds its own key. The id from setAt is what the failure path uses to find and erase the
  // record.
  const OdString parking = OdString(L"*import*") + record.pageSetupName;
  OdDbPlotSettingsPtr added = OdDbPlotSettings::createObject();
  added->setPlotSettingsName(record.pageSetupName);
  OdDbObjectId addedId;
  if (dictionary->setAt(parking, added.get(), addedId) != eOk) {
    notImported();
    return;
  }
  // Imported as stored, as page setups are copied between drawings: a
  // device or paper this computer lacks is settled when the setup plots.
  bool whole = PlotUtility::copyPlotSettingObj(record, added.get(), false) == eOk;
  // The new record is closed here; from now on it is reached only through its key or addedId.
  added.release();
  if (whole && !replaced.isNull()) {
    // The dictionary is let go during the removal, so that it is not held open for write by this
    // method meanwhile. The raw pointer belongs to the released object, so it has to be fetched
    // again afterwards.
    object.release();
    whole = PlotUtility::removePlotSettings(replaced, false) == eOk;
    object = database->getPlotSettingsDictionaryId().openObject(OdDb::kForWrite);
    dictionary = OdDbDictionary::cast(object.get());
    // The erased page setup gives up its key.
    if (whole && dictionary && dictionary->has(replaced)) dictionary->remove(replaced);
  }
  // The rename is the last step, and only its success counts as an import. Every other outcome
  // falls through to drop the temporary key, erase the new record and print the note.
  if (whole && dictionary && dictionary->setName(parking, record.pageSetupName)) return;
  if (dictionary) dictionary->remove(parking);
  OdDbObjectPtr failed = addedId.openObject(OdDb::kForWrite);
  if (!failed.isNull()) failed->erase();
  notImported();
}

// Returns RTNORM whether or not anything was imported; failures are reported to the user along the
// way.
int runPsetupinCmd(CWnd* parent, OdDbDatabase* target) {
  CKvPsetupinCmd command(parent, target);
  command.selectSourceDrawing();
  return RTNORM;
}

// ---------------------------------------------------------------- the dialog

namespace psetupin {

// Turns the handle value kept in a list row back into an object id. A null database or a null
// handle gives a null id.
OdDbObjectId idOfData(OdDbDatabase* database, DWORD_PTR data) {
  const OdDbHandle handle(static_cast<OdUInt64>(data));
  return database && !handle.isNull() ? database->getOdDbObjectId(handle) : OdDbObjectId();
}

struct SortContext {
  OdDbDatabase* database;
  int column;
  bool ascending;
};

// Page setups that cannot be read compare equal.
int CALLBACK comparePageSetups(LPARAM first, LPARAM second, LPARAM data) {
  // The rows carry only handles, so each comparison reads both records from the source database
  // again.
  const auto* context = reinterpret_cast<const SortContext*>(data);
  PlotUtility::PlotSettings a, b;
  if (PlotUtility::copyPlotSettingObj(idOfData(context->database, static_cast<DWORD_PTR>(first)), a, false) != eOk ||
      PlotUtility::copyPlotSettingObj(idOfData(context->database, static_cast<DWORD_PTR>(second)), b, false) != eOk)
    return 0;
  int order = 0;
  // Names are compared without regard to case. For the other column the difference of two truth
  // values gives -1, 0 or 1: a layout against a model page setup is 0 - 1 = -1, so the layout
  // comes first when ascending.
  if (context->column == 0)
    order = a.pageSetupName.iCompare(b.pageSetupName.c_str());
  else
    order = (a.modelType != 0) - (b.modelType != 0);  // layouts first
  return context->ascending ? order : -order;
}

}  // namespace psetupin

IMPLEMENT_DYNAMIC(CSetupinDlg, CKvUiDialog)

BEGIN_MESSAGE_MAP(CSetupinDlg, CKvUiDialog)
  ON_NOTIFY(LVN_ITEMCHANGED, CSetupinDlg::kList, &CSetupinDlg::OnItemChanged)
  ON_NOTIFY(NM_CLICK, CSetupinDlg::kList, &CSetupinDlg::OnListClick)
  ON_NOTIFY(NM_RCLICK, CSetupinDlg::kList, &CSetupinDlg::OnListClick)
  ON_NOTIFY(NM_RDBLCLK, CSetupinDlg::kList, &CSetupinDlg::OnListClick)
  ON_NOTIFY(NM_DBLCLK, CSetupinDlg::kList, &CSetupinDlg::OnListDoubleClick)
  ON_NOTIFY(LVN_COLUMNCLICK, CSetupinDlg::kList, &CSetupinDlg::OnColumnClick)
END_MESSAGE_MAP()

CSetupinDlg::CSetupinDlg(CWnd* parent, const OdString& sourcePath)
    : CKvUiDialog(IDD, parent, printdesk::getPrintdeskresHandle()), m_sourcePath(sourcePath) {}

// Gives each id a cleared flag, so both arrays keep the same length and order. Call it before
// DoModal, since OnInitDialog fills the list from these ids.
void CSetupinDlg::setOffered(const OdDbObjectIdArray& ids) {
  m_pageSetupIds = ids;
  m_importFlags.clear();
  for (OdDbObjectIdArray::size_type i = 0; i < ids.length(); ++i) m_importFlags.append(0);
}

void CSetupinDlg::DoDataExchange(CDataExchange* pDX) {
  CKvUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kList, m_list);
}

BOOL CSetupinDlg::OnInitDialog() {
  // A sizing border in place of the dialog frame: the list grows with it.
  ModifyStyle(DS_MODALFRAME, WS_THICKFRAME, SWP_FRAMECHANGED);
  CKvUiDialog::OnInitDialog();
  LockDialogHeight();
  for (int id : {kSourcePath, kSourceLabel, kList, kListGroup, kDeviceName, kDeviceType, kPaperSize, kWhere,
                 kDescription})
    StretchWithDialogX(id, 100);
  for (int id : {static_cast<int>(IDOK), static_cast<int>(IDCANCEL), static_cast<int>(kHelp)}) MoveWithDialogX(id, 100);
  m_toolTip.Create(this, 1);
  m_toolTip.Activate(TRUE);
  // The tools start with empty texts; updateToolTips replaces them once the controls have been
  // filled.
  if (!m_pageSetupIds.isEmpty())
    for (int id : {kDeviceName, kDeviceType, kPaperSize, kWhere})
      if (CWnd* control = GetDlgItem(id)) m_toolTip.AddTool(control, L"");
  fillList();
  SetDlgItemText(kSourcePath, m_sourcePath.c_str());
  // fillList returns before its own updateToolTips when it meets an unreadable page setup, and the
  // path's tip is needed in that case too.
  updateToolTips();
  return TRUE;
}

void CSetupinDlg::fillList() {
  m_list.InsertColumn(0, loadText(20151, L"名称"), LVCFMT_LEFT, 160);
  m_list.InsertColumn(1, loadText(20152, L"位置"), LVCFMT_LEFT, 160);
  int row = 0;
  for (const OdDbObjectId& id : m_pageSetupIds) {
    PlotUtility::PlotSettings record;
    // A page setup that cannot be read stops the list there, unselected.
    if (PlotUtility::copyPlotSettingObj(id, record, false) != eOk) return;
    m_list.InsertItem(row, record.pageSetupName.c_str());
    // The row keeps the handle rather than an index, so it still leads to its page setup after
    // sorting; idOfRow reverses this.
    m_list.SetItemData(row, static_cast<DWORD_PTR>(static_cast<OdUInt64>(id.getHandle())));
    m_list.SetItemText(row, 1, record.modelType ? loadText(20153, L"模型") : loadText(20154, L"布局"));
    ++row;
  }
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  if (row > 0) m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  updateDetails();
  updateToolTips();
}

// The offered ids all come from one source database, so the first of them supplies it for the
// lookup. With nothing offered the result is a null id.
OdDbObjectId CSetupinDlg::idOfRow(int row) const {
  const OdDbDatabase* database = m_pageSetupIds.isEmpty() ? nullptr : m_pageSetupIds[0].database();
  return psetupin::idOfData(const_cast<OdDbDatabase*>(database), m_list.GetItemData(row));
}

// Merges the details of the selected rows field by field. Two rows with the same device but
// different paper sizes keep the device and show <Varies> for the size. With no selection, or when
// a selected record cannot be read, the controls keep what they showed before.
void CSetupinDlg::updateDetails() {
  CString values[5];
  bool first = true;
  const CString varies = loadText(20413, L"<Varies>");
  for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED)) {
    PlotUtility::PlotSettings record;
    if (PlotUtility::copyPlotSettingObj(idOfRow(row), record, false) != eOk) return;
    const CString own[5] = {record.deviceCaption, record.paperCaption,
                            PlotUtility::formatPaperSize(record.paperWidth, record.paperHeight, record.paperUnits,
                                                         record.plotRotation),
                            record.notApplicableCaption, record.messageCaption};
    for (int i = 0; i < 5; ++i) {
      if (first)
        values[i] = own[i];
      else if (values[i] != varies && values[i].CompareNoCase(own[i]) != 0)
        values[i] = varies;
    }
    first = false;
  }
  if (first) return;
  const int controls[5] = {kDeviceName, kDeviceType, kPaperSize, kWhere, kDescription};
  for (int i = 0; i < 5; ++i) SetDlgItemText(controls[i], values[i]);
}

// The tips of the detail fields start with the text the control shows, so this has to run after
// updateDetails. It does nothing while the tooltip window does not exist yet.
void CSetupinDlg::updateToolTips() {
  if (!m_toolTip.GetSafeHwnd()) return;
  auto setTip = [this](int id, const CString& text) {
    CWnd* control = GetDlgItem(id);
    if (!control) return;
    // Removing the tool before adding it again leaves the control with one tool that carries the
    // latest text.
    m_toolTip.DelTool(control);
    m_toolTip.AddTool(control, text);
  };
  setTip(kSourcePath, m_sourcePath.c_str());
  const struct {
    int control;
    unsigned textId;
    const wchar_t* text;
  } kDetails[] = {
      {kDeviceName, 20728, L"显示当前所选页面设置中指定的打印设备的名称。"},
      {kDeviceType, 20729, L"显示当前所选页面设置中指定的打印设备的类型。"},
      {kPaperSize, 20730, L"显示当前所选页面设置中指定的打印大小和方向。"},
      {kWhere, 20731, L"显示当前所选页面设置中指定的输出设备的物理位置。"},
      {kDescription, 20732, L"显示当前所选页面设置中指定的输出设备的说明文字。"},
  };
  for (const auto& detail : kDetails) {
    CString own;
    GetDlgItemText(detail.control, own);
    // Only the description drops its own line when empty. A device called Plotter gets "Plotter",
    // a line break and then the fixed explanation.
    const bool bare = detail.control == kDescription && own.IsEmpty();
    setTip(detail.control, (bare ? CString() : own + L"\n") + loadText(detail.textId, detail.text));
  }
}

// Gives an empty text when the control or the tooltip window does not exist.
CString CSetupinDlg::tooltipOf(int id) const {
  CString text;
  CWnd* control = GetDlgItem(id);
  if (control && m_toolTip.GetSafeHwnd()) m_toolTip.GetText(text, control);
  return text;
}

BOOL CSetupinDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_MOUSEMOVE && m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(msg);
  return CKvUiDialog::PreTranslateMessage(msg);
}

void CSetupinDlg::OnItemChanged(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  // Remembers a row to return to when a click lands on blank space. A negative index names no
  // single row and must not replace it.
  if (change->iItem >= 0) m_lastItem = change->iItem;
  updateDetails();
  updateToolTips();
  *result = 0;
}

void CSetupinDlg::OnListClick(NMHDR* header, LRESULT* result) {
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
  // A click beside the rows would leave the list without a selection, so the last row touched is
  // selected again.
  if (click->iItem < 0) {
    m_list.SetItemState(m_lastItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  } else {
    updateDetails();
    updateToolTips();
  }
  *result = 0;
}

// Sets the flag at the index of the matching id. An id that was not offered changes nothing, and
// flagging the same one twice has no further effect.
void CSetupinDlg::flag(const OdDbObjectId& id) {
  for (OdDbObjectIdArray::size_type i = 0; i < m_pageSetupIds.length(); ++i)
    if (m_pageSetupIds[i] == id) m_importFlags[i] = 1;
}

void CSetupinDlg::OnListDoubleClick(NMHDR* header, LRESULT* result) {
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
  *result = 0;
  if (click->iItem < 0) {
    m_list.SetItemState(m_lastItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return;
  }
  // Only the row under the pointer is flagged, as this does not go through OnOK; other selected
  // rows are not imported.
  flag(idOfRow(click->iItem));
  EndDialog(IDOK);
}

void CSetupinDlg::OnColumnClick(NMHDR* header, LRESULT* result) {
  const int column = reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem;
  *result = 0;
  if (m_pageSetupIds.isEmpty() || (column != 0 && column != 1)) return;
  // Each column keeps its own direction. The context takes the present value and the flag is
  // flipped after the sort, so the next click on the same column reverses it, even if the other
  // column was sorted in between.
  bool& ascending = column == 0 ? m_sortNameAscending : m_sortTypeAscending;
  // The context can live on the stack because SortItems returns only when the sorting is done.
  psetupin::SortContext context{m_pageSetupIds[0].database(), column, ascending};
  m_list.SortItems(psetupin::comparePageSetups, reinterpret_cast<DWORD_PTR>(&context));
  ascending = !ascending;
}

// Flags each selected row. With none selected the dialog still ends with IDOK, but no flag is set
// and nothing is imported.
void CSetupinDlg::OnOK() {
  for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED))
    flag(idOfRow(row));
  EndDialog(IDOK);
}
