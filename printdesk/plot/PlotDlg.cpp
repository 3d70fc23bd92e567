/*
 * Extends the page setup dialog into the plot dialog: a list of page setups to load from, copies,
 * plot to file, stamp and background options, and a part that folds away. The user edits the
 * working record, which is compared with two snapshots: m_reference, the setup last loaded,
 * decides whether the list falls back to its first entry, and m_previous, the state last applied,
 * whether Apply to Layout is enabled. OK either writes the layout or prepares a plot that the
 * caller runs afterwards. A preview can end in the same OK path. The last part finds the objects
 * inside a model-space plot area and holds the small dialog that names a new page setup.
 */
#include "PlotDlg.h"

#include "../PrintdeskCommands.h"
#include "../PrintdeskResources.h"
#include "NewPageDlg.h"
#include "PageSetupSupport.h"
#include "PlotEngineCalls.h"
#include "PlotFileChoice.h"
#include "PlotScaleOffset.h"
#include "PlotSettingsAccess.h"
#include "PlotStampDlg.h"
#include "PsetupinCmd.h"

#include <printcore/publish/DeviceExtension.h>
#include <printcore/publish/PageSetups.h>
#include <printcore/publish/PlotstampMark.h>

#include <kitbase/utils/DialogFlags.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/Documents.h>
#include <host/PlotDeskServices.h>
#include <host/ProfileStore.h>
#include <host/System.h>
#include <host/ui/KvUiMessageBox.h>
#include <host/ui/KvUiTaskDialog.h>
#include <host/ui/NavDialog.h>
#include <host/Coordinates.h>
#include <host/DrawingView.h>
#include <host/StatusCodes.h>

#include <kitbase/utils/DrawOrder.h>

#include <drawing/ResBuf.h>

#include <mfc/DataExchange.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <win32/Files.h>

#include <algorithm>
#include <cwchar>

using namespace pagesetup;

namespace {

// The dialog data value of the collapsed state, and the name earlier
// versions kept it under, read when the dialog data has none yet.
constexpr const wchar_t* kExpandedFlag = L"Expanded";
constexpr const wchar_t* kOldExpandedFlag = L"PlotDlgExpanded";
constexpr const wchar_t* kConfirmScaleFlag = L"ConfirmationPlotScale";
constexpr int kFirstExtraId = 776;  // 776 to 778 and 772 make the extra options part

OdDbDatabase* currentDrawing() {
  KvApDocumentManager* manager = kvDocManagerPtr();
  return manager && manager->curDocument() ? manager->curDocument()->database() : nullptr;
}

// An empty edit reads as 0 and gives 1 copy, 150 gives 99, and a negative number gives 99 as well.
// The spin handler has its own limits and takes anything below 1 to 1.
int clampCopies(long value) { return value == 0 ? 1 : (value > 99 || value < 0) ? 99 : static_cast<int>(value); }

// The number typed in the copies edit: a number past the integers is not
// cut to its low bits, and the spin's step cannot take it past them.
long typedCopies(const CString& text) {
  const long typed = std::wcstol(text.GetString(), nullptr, 10);
  return std::max(-1000000L, std::min(1000000L, typed));
}

}  // namespace

// MFC searches this map before the base class's, so the entries for kOk and kPreview replace any
// the base has. kOk and IDOK share one handler, so Enter and the button take the same path.
IMPLEMENT_DYNAMIC(CKvPlotDlg, CKvPageSetupDlg)

BEGIN_MESSAGE_MAP(CKvPlotDlg, CKvPageSetupDlg)
  ON_BN_CLICKED(CKvPlotDlg::kAddPageSetup, &CKvPlotDlg::OnAddPageSetup)
  ON_BN_CLICKED(CKvPlotDlg::kBackground, &CKvPlotDlg::OnBackgroundClicked)
  ON_BN_CLICKED(CKvPlotDlg::kPlotToFile, &CKvPlotDlg::OnPlotToFileClicked)
  ON_BN_CLICKED(CKvPlotDlg::kStampOn, &CKvPlotDlg::OnStampClicked)
  ON_BN_CLICKED(CKvPlotDlg::kMoreOptions, &CKvPlotDlg::OnMoreOptions)
  ON_BN_CLICKED(CKvPageSetupDlg::kOk, &CKvPlotDlg::OnPlotOk)
  ON_BN_CLICKED(IDOK, &CKvPlotDlg::OnPlotOk)
  ON_BN_CLICKED(CKvPlotDlg::kStampSettings, &CKvPlotDlg::OnStampSettings)
  ON_CBN_SELCHANGE(CKvPlotDlg::kPageSetupList, &CKvPlotDlg::OnPageSetupListChange)
  ON_NOTIFY(UDN_DELTAPOS, CKvPlotDlg::kCopiesSpin, &CKvPlotDlg::OnCopiesSpin)
  ON_BN_CLICKED(CKvPlotDlg::kApplyToLayout, &CKvPlotDlg::OnApplyToLayout)
  ON_BN_CLICKED(CKvPageSetupDlg::kPreview, &CKvPlotDlg::OnPlotPreview)
  ON_EN_KILLFOCUS(CKvPlotDlg::kCopies, &CKvPlotDlg::OnCopiesKillFocus)
END_MESSAGE_MAP()

CKvPlotDlg::CKvPlotDlg(CWnd* parent) : CKvPageSetupDlg(IDD, parent) {}

CKvPlotDlg::~CKvPlotDlg() = default;

void CKvPlotDlg::DoDataExchange(CDataExchange* pDX) {
  CKvPageSetupDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kPageSetupList, m_pageSetupList);
  DDX_Control(pDX, kMoreOptions, m_moreOptions);
  DDX_Control(pDX, kStampSettings, m_stampSettings);
}

BOOL CKvPlotDlg::OnInitDialog() {
  SetDialogName(L"PlotDlg");
  CKvPageSetupDlg::OnInitDialog();
  // Stays set until all controls have their start values, and is cleared just before the
  // comparison at the end, which decides on the Apply button.
  m_updating = true;
  SetDlgItemInt(kCopies, m_copies);
  if (m_plotMode == kPageSetupMode) {
    GetDlgItem(kCopies)->EnableWindow(FALSE);
    GetDlgItem(kCopiesSpin)->EnableWindow(FALSE);
  }
  // Apply starts disabled. noteChangeAgainstPrevious() enables it once the record differs from the
  // one last applied.
  GetDlgItem(kApplyToLayout)->EnableWindow(FALSE);
  int expanded = 0;
  if (!GetDialogData(kExpandedFlag, expanded)) {
    DWORD old = 0;
    jwutads::GetValueFromReg(kOldExpandedFlag, old);
    expanded = old != 0 ? 1 : 0;
  }
  // A stored value other than 0 means collapsed, whatever the key's name suggests.
  // onPlotDialogOk() writes it the same way round.
  m_collapsed = expanded != 0;
  m_moreOptions.SetWindowText(m_collapsed ? L">" : L"<");
  onDeviceChanged();
  // The dialog comes up at full size, so a collapsed start has to shrink it. Passing false leaves
  // m_collapsed as just read.
  if (m_collapsed) togglePlotDialogSize(false);

  struct Tip {
    int id;
    unsigned textId;
    const wchar_t* text;
  };
  static const Tip kTips[] = {
      {kPageSetupList, 20764, L"显示当前页面设置的名称。"},
      {kStampSettings, 20765,
       L"Plot Stamp Settings...\nDisplays the Plot Stamp dialog box when the Plot Stamp On option is selected in the "
       L"Plot dialog box."},
      {kBackground, 20766, L"指定在后台处理打印。（BACKGROUNDPLOT 系统变量）"},
      {kStampOn, 20767, L"打开打印戳记。在每个图形的指定角点处放置打印戳\n记并/或将戳记记录到文件中。"},
      {kSaveToLayout, 20770, L"将在“打印”对话框中所做的修改保存到布局。"},
      {kApplyToLayout, 20768, L"将在“打印”对话框中所做的修改保存到布局。"},
      {kPlotToFile, 20773,
       L"打印输出到文件而不是绘图仪或打印机。打印文件的默认位置是\n在“选项”对话框的“打印和发布”选项卡上的“打印到文件操\n"
       L"作的默认位置”中指定的。"},
      {kAddPageSetup, 20774,
       L"显示“添加页面设置”对话框，从中可以将“打印”对话框中的\n当前设置保存到命名页面设置。可以通过“页面设置管理器”修\n"
       L"改此页面设置。 "},
      {kCopies, 207804, L"指定要打印的份数。打印到文件时，此选项不可用。"},
  };
  for (const Tip& tip : kTips)
    if (CWnd* control = GetDlgItem(tip.id)) m_toolTip.AddTool(control, loadText(tip.textId, tip.text));
  setMoreOptionsTip();

  // The entry of the named page setup the working copy follows.
  OdDbObjectId named;
  OdDbDatabase* database = targetDatabase();
  int row = 0;
  if (database && !m_working.pageSetupName.isEmpty() &&
      PlotUtility::getPlotSettingByName(database, m_working.pageSetupName, named) == eOk && !named.isNull()) {
    // Entries are matched by the object's handle, not by their text. Row 0 stays selected when the
    // name belongs to no setup in this drawing.
    for (int i = 0; i < m_pageSetupList.GetCount(); ++i)
      if (static_cast<OdUInt64>(m_pageSetupList.GetItemData(i)) == static_cast<OdUInt64>(named.getHandle())) row = i;
  }
  m_pageSetupList.SetCurSel(row);

  CString caption = loadText(20139, L"打印-");
  caption += modelOrName(m_working.layoutName);
  SetWindowText(caption);

  bool background = false, stamp = false, saveToLayout = false;
  PlotUtility::getLastPrintSettingReg(background, stamp, saveToLayout);
  CheckDlgButton(kSaveToLayout, saveToLayout ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kStampOn, stamp ? BST_CHECKED : BST_UNCHECKED);
  showStampButton();
  CheckDlgButton(kBackground, background ? BST_CHECKED : BST_UNCHECKED);
  m_updating = false;
  // Runs last, since it needs a selected row in the list and the finished record.
  noteChangeAgainstPrevious(kChangeDevice | kChangePlotArea | kChangeScale);
  // FALSE tells Windows not to move the focus to the default control.
  return FALSE;
}

// ---- the page setup list ----

// Item data: the handle of the entry's object (0 for none).
void CKvPlotDlg::fillPageSetupList(bool selectLastNamed) {
  // OnPageSetupListChange() relies on this order: none, the previous plot if one is stored, the
  // other layouts, the named setups, and the import entry last.
  m_pageSetupList.ResetContent();
  // Row 1 is the previous plot only while this is true. Otherwise the same row is a layout, a
  // named setup or the import entry.
  m_previousPlotEntry = false;
  auto add = [&](const CString& text, const OdDbObjectId& id) {
    const int row = m_pageSetupList.AddString(text);
    m_pageSetupList.SetItemData(row, static_cast<DWORD_PTR>(static_cast<OdUInt64>(id.getHandle())));
  };
  add(loadText(20141, L"<无>"), m_settingsId);
  // Only the answer counts here. The record read is thrown away, and it is read again when the
  // user picks the entry.
  PlotUtility::PlotLayout scratch;
  scratch.modelType = m_working.modelType;
  if (PlotUtility::getLastPrintFromReg(scratch)) {
    add(loadText(20142, L"<上一次打印>"), OdDbObjectId());
    m_previousPlotEntry = true;
  }
  OdDbDatabase* database = targetDatabase();
  const bool model = m_working.modelType != 0;
  if (database) {
    OdDbObjectIdArray layouts;
    PlotUtility::getLayOutIDfrommodeltype(database, model, layouts);
    for (const OdDbObjectId& id : layouts) {
      if (id == database->currentLayoutId()) continue;
      PlotUtility::PlotLayout record;
      const OdResult status = PlotUtility::copyLayoutObj(id, record, false);
      // A layout that cannot be copied or has no name is left out. Status 1 is accepted like eOk.
      if ((status != eOk && static_cast<int>(status) != 1) || record.layoutName.isEmpty()) continue;
      const CString name = modelOrName(record.layoutName);
      CString text;
      // A layout shows as *Layout1*, or as *Layout1(A4)* when it follows the page setup A4.
      if (record.pageSetupName.isEmpty())
        text.Format(L"*%s*", name.GetString());
      else
        text.Format(L"*%s(%s)*", name.GetString(), record.pageSetupName.c_str());
      add(text, id);
    }
    OdDbObjectIdArray setups;
    PlotUtility::getPlotSettingIDfrommpdeltype(database, model, setups);
    OdArray<OdString> names;
    PlotUtility::getPlotSettingName(setups, names);
    // Both lengths bound the loop, so ids and names stay paired if the arrays differ in length.
    for (unsigned i = 0; i < setups.length() && i < names.length(); ++i) add(CString(names[i].c_str()), setups[i]);
  }
  add(loadText(20143, L"输入..."), OdDbObjectId());
  int row = 0;
  if (selectLastNamed) {
    // The last row is the import entry, so the one before it is the last named setup if there are
    // any. With 6 rows that is row 4.
    row = m_pageSetupList.GetCount() - 2;
  } else if (!m_working.pageSetupName.isEmpty()) {
    // FindString gives -1 when nothing matches, which max() turns into row 0.
    row = std::max(0, m_pageSetupList.FindString(-1, m_working.pageSetupName.c_str()));
  }
  m_pageSetupList.SetCurSel(row);
}

// Rebuilds the list and selects the page setup named in the current layout itself, not the one in
// the working record. It answers false when there is no database or the layout cannot be opened.
// The list has been refilled even then.
bool CKvPlotDlg::updateTitle() {
  fillPageSetupList(false);
  OdDbDatabase* database = targetDatabase();
  if (!database) return false;
  OdDbObjectPtr object;
  if (database->currentLayoutId().openObject(object) != eOk) return false;
  OdDbLayoutPtr layout = OdDbLayout::cast(object.get());
  if (layout.isNull()) return false;
  const CString name = layout->getPlotSettingsName().c_str();
  object.release();
  int row = 0;
  // The loop ends at the first match beyond row 0. An unnamed setup matches nothing and leaves row
  // 0 selected.
  for (int i = 0; i < m_pageSetupList.GetCount() && row == 0; ++i) {
    CString text;
    m_pageSetupList.GetLBText(i, text);
    if (!name.IsEmpty() && text.CompareNoCase(name) == 0) row = i;
  }
  m_pageSetupList.SetCurSel(row);
  return true;
}

// Compares with the text as loaded, so callers must pass the same id and fallback that
// fillPageSetupList() used for the entry.
bool CKvPlotDlg::isEntryText(int row, unsigned textId, const wchar_t* text) const {
  CString shown;
  m_pageSetupList.GetLBText(row, shown);
  return shown.CompareNoCase(loadText(textId, text)) == 0;
}

void CKvPlotDlg::OnPageSetupListChange() {
  const int row = m_pageSetupList.GetCurSel();
  if (row < 0) return;
  OdDbDatabase* database = targetDatabase();
  const OdDbObjectId layoutId = database ? database->currentLayoutId() : OdDbObjectId();
  // A loaded setup becomes the new reference, so that noteChangeAgainstReference() measures later
  // edits against it. The controls are then filled from the working record.
  auto loadReference = [&]() {
    PlotUtility::copyRawPlotSettingObj(m_working, m_reference, true);
    reloadControls();
    onDeviceChanged();
  };
  if (row == 0) {
    m_settingsId = layoutId;
    m_working.pageSetupName = OdString();
    // Leaving a setup that plots to a file turns the option off again, unless the configuration
    // had it to begin with. CheckDlgButton sends no click, so the handler is called by hand to
    // pass the new state on to the configuration.
    const bool pristineToFile = m_pristine.isFilePort() || m_pristine.isPrint2file();
    if (!sameNoCase(m_working.deviceName, L"none") && !pristineToFile && m_configuration.isPrint2file()) {
      CheckDlgButton(kPlotToFile, BST_UNCHECKED);
      OnPlotToFileClicked();
    }
  } else if (row == 1 && m_previousPlotEntry) {
    m_working.modelType = PlotUtility::currentLayoutModeltype() ? 1 : 0;
    PlotUtility::getLastPrintFromReg(m_working);
    loadReference();
    m_settingsId = layoutId;
  } else if (row == m_pageSetupList.GetCount() - 1) {
    // FILEDIA is forced to 1 while the import runs, so that it asks with a file dialog, and the
    // user's value is put back afterwards. If the variable cannot be read, 1 is what gets
    // restored.
    short fileDialog = 1;
    jwutads::getVar(L"FILEDIA", fileDialog, true);
    jwutads::setVar(L"FILEDIA", static_cast<short>(1), true);
    runPsetupinCmd(this, nullptr);
    jwutads::setVar(L"FILEDIA", fileDialog, true);
    // The import may have added page setups, so the list is rebuilt. Nothing is loaded into the
    // working record, hence the return before the comparison below.
    fillPageSetupList(false);
    return;
  } else {
    // The row's item data is the handle of its object. A zero handle, or one the database does not
    // resolve, gives a null id, and the record is left unchanged.
    const OdDbHandle handle(static_cast<OdUInt64>(m_pageSetupList.GetItemData(row)));
    const OdDbObjectId id = database && !handle.isNull() ? database->getOdDbObjectId(handle) : OdDbObjectId();
    if (!id.isNull()) {
      // The cast picks the copy into the PlotSettings part, so the members that PlotLayout adds
      // are not passed as a target.
      PlotUtility::copyPlotSettingObj(id, static_cast<PlotUtility::PlotSettings&>(m_working), false);
      loadReference();
    }
    m_settingsId = layoutId;
  }
  noteChangeAgainstPrevious(0xDFF);
}

// ---- change tracking ----

bool CKvPlotDlg::noteChangeAgainstReference(int bits) {
  // An edit that departs from the loaded setup moves the list to row 0, since the record no longer
  // is that setup.
  const bool differs = differsFrom(bits, m_reference);
  if (differs && m_pageSetupList.GetSafeHwnd()) m_pageSetupList.SetCurSel(0);
  return differs;
}

// This only ever enables Apply. Going back to the old values by hand does not disable it again;
// OnApplyToLayout() does that.
bool CKvPlotDlg::noteChangeAgainstPrevious(int bits) {
  if (!m_pageSetupList.GetSafeHwnd() || m_pageSetupList.GetCurSel() < 0) return false;
  const bool differs = differsFrom(bits, m_previous);
  CWnd* apply = GetDlgItem(kApplyToLayout);
  if (differs && apply && !apply->IsWindowEnabled()) apply->EnableWindow(TRUE);
  return differs;
}

void CKvPlotDlg::onDeviceUnavailable() {
  m_pageSetupName.Empty();
  m_working.pageSetupName = OdString();
}

// ---- device, plot to file, copies ----

void CKvPlotDlg::showStampButton() {
  if (CWnd* button = GetDlgItem(kStampSettings))
    button->ShowWindow(IsDlgButtonChecked(kStampOn) == BST_CHECKED ? SW_SHOW : SW_HIDE);
}

void CKvPlotDlg::onDeviceChanged() { showStampButton(); }

void CKvPlotDlg::OnStampClicked() { showStampButton(); }

void CKvPlotDlg::onDeviceInfoUpdated(int update) { updatePlotToFileControls(update); }

// Sets the plot-to-file box and the copies controls from the configuration. With update 0 the box
// is left alone and only the copies controls follow, so a click on the box is not undone by its
// own refresh.
void CKvPlotDlg::updatePlotToFileControls(int update) {
  CWnd* toFile = GetDlgItem(kPlotToFile);
  CWnd* copies = GetDlgItem(kCopies);
  CWnd* spin = GetDlgItem(kCopiesSpin);
  if (!toFile || !copies || !spin) return;
  auto setToFile = [&](bool checked, bool enabled) {
    if (!update) return;
    CheckDlgButton(kPlotToFile, checked ? BST_CHECKED : BST_UNCHECKED);
    toFile->EnableWindow(enabled ? TRUE : FALSE);
  };
  auto enableCopies = [&](bool enabled) {
    copies->EnableWindow(enabled ? TRUE : FALSE);
    spin->EnableWindow(enabled ? TRUE : FALSE);
  };
  if (noneSelected()) {
    setToFile(false, false);
    // A file port, or no port at all, leaves only output to a file, so the box is checked and
    // locked. With isPrint2file() it is the user's choice and the box stays enabled.
    enableCopies(false);
  } else if (m_configuration.isFilePort() || CString(m_configuration.get_port()).IsEmpty()) {
    setToFile(true, false);
    enableCopies(false);
  } else if (m_configuration.isPrint2file()) {
    setToFile(true, true);
    enableCopies(false);
  } else {
    setToFile(false, true);
    // Copies are enabled only when plotting. In page setup mode they stay as OnInitDialog() left
    // them, disabled.
    if (m_plotMode == kPlotMode) enableCopies(true);
  }
}

void CKvPlotDlg::OnPlotToFileClicked() {
  // The configuration must take the new state before updateDeviceInfo() runs on it. The 0 keeps
  // the box as the user just set it.
  m_configuration.set_print2file(IsDlgButtonChecked(kPlotToFile) == BST_CHECKED);
  updateDeviceInfo(0);
  // Copies make no sense for a file.
  const bool toFile = IsDlgButtonChecked(kPlotToFile) == BST_CHECKED;
  if (!noneSelected() && m_plotMode == kPlotMode && !m_configuration.isFilePort()) {
    GetDlgItem(kCopies)->EnableWindow(toFile ? FALSE : TRUE);
    GetDlgItem(kCopiesSpin)->EnableWindow(toFile ? FALSE : TRUE);
  }
}

void CKvPlotDlg::OnCopiesKillFocus() {
  CString text;
  GetDlgItemText(kCopies, text);
  // The limited number is written back to the edit, so the user sees what will be used: 250 turns
  // into 99, and an empty edit into 1.
  m_copies = clampCopies(typedCopies(text));
  SetDlgItemInt(kCopies, m_copies);
}

void CKvPlotDlg::OnCopiesSpin(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
  CString text;
  GetDlgItemText(kCopies, text);
  // The delta is subtracted, so -1 takes 5 to 6. Stepping up from 99 gives 100 and is held at 99,
  // and stepping down from 1 gives 0 and is held at 1.
  const long value = typedCopies(text) - change->iDelta;
  m_copies = value <= 0 ? 1 : value >= 100 ? 99 : static_cast<int>(value);
  SetDlgItemInt(kCopies, m_copies);
  *result = 0;
}

// ---- more and fewer options ----

void CKvPlotDlg::setMoreOptionsTip() {
  if (!m_toolTip.GetSafeHwnd()) return;
  const CString tip = m_collapsed ? loadText(207803, L"更多选项 (Alt + >) \n控制是否显示“打印”对话框中的其他选项.")
                                  : loadText(20769, L"更少选项 (ALT + <) \n控制是否显示“打印”对话框中的其他选项.");
  // The old tip is removed first, so the button is not registered twice with two texts.
  m_toolTip.DelTool(&m_moreOptions);
  m_toolTip.AddTool(&m_moreOptions, tip);
}

// With flip the state changes; without it the dialog only takes the size
// of its state (the collapsed start).
void CKvPlotDlg::togglePlotDialogSize(bool flip) {
  CWnd* marker = GetDlgItem(kExtraMarker);
  CWnd* extra = GetDlgItem(kExtraGroup);
  if (!marker || !extra) return;
  CRect markerRect, extraRect;
  marker->GetWindowRect(&markerRect);
  extra->GetWindowRect(&extraRect);
  // The right edges of the marker and the extra group lie apart by the width of the part that
  // folds away. With edges at 700 and 900, d is 200, and a frame 920 wide shrinks to 720.
  const int d = extraRect.right - markerRect.right;
  // Without flip this is always false and the dialog shrinks, so that call is meant only for a
  // dialog at full size.
  const bool expand = flip && m_collapsed;
  const int shift = expand ? d : -d;
  CRect frame;
  GetWindowRect(&frame);
  SetWindowPos(nullptr, 0, 0, frame.Width() + shift, frame.Height(), SWP_NOMOVE | SWP_NOZORDER);
  // These buttons keep their distance to the right edge, so they move by the same amount as the
  // frame.
  for (int id : {static_cast<int>(kApplyToLayout), static_cast<int>(kCancel), static_cast<int>(kOk), 9,
                 static_cast<int>(kMoreOptions)}) {
    CWnd* button = GetDlgItem(id);
    if (!button) continue;
    CRect rect;
    button->GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, but a child window is placed in its parent's client
    // coordinates.
    ScreenToClient(&rect);
    button->SetWindowPos(nullptr, rect.left + shift, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  for (int id : {static_cast<int>(kExtraGroup), kFirstExtraId, kFirstExtraId + 1, kFirstExtraId + 2})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(expand ? SW_SHOW : SW_HIDE);
  m_moreOptions.SetWindowText(expand ? L"<" : L">");
  // The state has to change before the tip is set, because setMoreOptionsTip() picks its text by
  // m_collapsed.
  if (flip) m_collapsed = !m_collapsed;
  setMoreOptionsTip();
}

void CKvPlotDlg::OnMoreOptions() { togglePlotDialogSize(true); }

BOOL CKvPlotDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_SYSCHAR && (msg->wParam == L'>' || msg->wParam == L'<')) {
    // Alt + > acts only on the collapsed dialog and Alt + < only on the expanded one. Both are
    // consumed either way, so Windows does not go on to look for a mnemonic.
    if ((msg->wParam == L'>') == m_collapsed) togglePlotDialogSize(true);
    return TRUE;
  }
  return CKvPageSetupDlg::PreTranslateMessage(msg);
}

// ---- apply to layout ----

bool CKvPlotDlg::applyToLayout() {
  OdDbDatabase* database = targetDatabase();
  if (!database) return false;
  OdDbObjectPtr object;
  // The layout is opened for writing before the working record is touched, so a failure up to the
  // cast leaves the record as it was.
  if (database->currentLayoutId().isNull() || database->currentLayoutId().openObject(object, OdDb::kForWrite) != eOk)
    return false;
  OdDbLayoutPtr layout = OdDbLayout::cast(object.get());
  if (layout.isNull()) return false;
  const int row = m_pageSetupList.GetCurSel();
  CString name;
  if (row >= 0) m_pageSetupList.GetLBText(row, name);
  // The first entry and the previous plot are not page setups, so the layout is stored without a
  // setup name when one of them, or no row, is selected.
  if (row < 0 || isEntryText(row, 20141, L"<无>") || isEntryText(row, 20142, L"<上一次打印>")) name.Empty();
  m_working.pageSetupName = name.GetString();
  OdGePoint2d lowerLeft, upperRight;
  // The paper image origin is the plot window's lower left corner negated, in millimetres. On inch
  // paper a corner at (10, 5) gives (-254, -127). Plots of the whole layout keep the origin they
  // have.
  if (m_working.plotType != OdDbPlotSettings::kLayout && PlotUtility::GetPlotWindows(m_working, lowerLeft, upperRight)) {
    const double factor = m_working.paperUnits == 0 ? 25.4 : 1.0;
    m_working.paperImageOriginX = -lowerLeft.x * factor;
    m_working.paperImageOriginY = -lowerLeft.y * factor;
  }
  if (writePlotSettingsWhole(m_working, layout.get()) != eOk) return false;
  // The layout's limits are updated from the object, so this must follow the writing of the
  // settings.
  PlotUtility::updataPLMinAndMax(layout.get());
  return true;
}

void CKvPlotDlg::OnApplyToLayout() {
  CWnd* apply = GetDlgItem(kApplyToLayout);
  // The button's state doubles as the mark for unapplied changes. OK in page setup mode calls this
  // handler directly, and a disabled button means there is nothing to write.
  if (!apply || !apply->IsWindowEnabled()) return;
  apply->EnableWindow(FALSE);
  if (!applyToLayout()) reportUnsavedLayout();
  // The record becomes the new baseline, so Apply stays disabled until the next difference from
  // it.
  PlotUtility::copyRawPlotSettingObj(m_working, m_previous, true);
}

// The layout keeps what could not be written: the user is told, as the
// settings on screen are not the layout's.
void CKvPlotDlg::reportUnsavedLayout() {
  CString message;
  message.Format(loadText(207849, L"无法将页面设置完整保存到布局 %s。"), m_working.layoutName.c_str());
  KvUiMessageBox(message, nullptr, MB_ICONWARNING);
}

// ---- add page setup ----

CString CKvPlotDlg::proposePageSetupName() const {
  OdDbDatabase* database = targetDatabase();
  if (!database) return CString();
  // Names are taken from model space and layouts together, so the proposal is free in both.
  OdDbObjectIdArray ids;
  PlotUtility::getPlotSettingID(database, PlotUtility::kAllSpaces, ids);
  OdArray<OdString> names;
  PlotUtility::getPlotSettingName(ids, names);
  const CString format = loadText(20132, L"设置%d");
  // Takes the lowest free number: with 1 and 3 in use it proposes 2. The loaded text has to keep
  // its %d, since only a new number ends the loop.
  for (int n = 1;; ++n) {
    CString candidate;
    candidate.Format(format, n);
    bool taken = false;
    for (const OdString& name : names) taken = taken || candidate == name.c_str();
    if (!taken) return candidate;
  }
}

void CKvPlotDlg::OnAddPageSetup() {
  CKvAddPlotPageDlg add(proposePageSetupName());
  // The name dialog also closes with IDOK when the user declined to redefine an existing setup.
  // accepted() is false then, and nothing is added.
  if (add.DoModal() != IDOK || !add.accepted()) return;
  OdDbDatabase* database = targetDatabase();
  if (!database) return;
  const OdString name = add.name().GetString();
  OdDbPlotSettingsPtr created = OdDbPlotSettings::createObject();
  created->setPlotSettingsName(name);
  created->setModelType(m_working.modelType != 0);
  const bool added = !addPageSetupReplacing(database, name, created.get(), [&](OdDbPlotSettings* setup) {
                        if (PlotUtility::copyPlotSettingObj(m_working, setup) != eOk) return false;
                        // The name and the model type are set again after the copy, which carries
                        // the working record's own values over into the setup.
                        setup->setPlotSettingsName(name);
                        setup->setModelType(m_working.modelType != 0);
                        return true;
                      }).isNull();
  created.release();
  if (!added) return;
  fillPageSetupList(true);
  // The refill has selected the last named setup, which need not be the new one, so the new name
  // is looked up.
  const int row = m_pageSetupList.FindString(-1, name.c_str());
  if (row >= 0) {
    m_pageSetupList.SetCurSel(row);
    m_working.pageSetupName = name;
  }
  noteChangeAgainstPrevious(0xDFF);
}

// ---- plot stamp ----

void CKvPlotDlg::OnStampSettings() {
  const int status = CKvPlotStampCmd().run(0, 0);
  // A damaged or missing file the user did not want made: make it and stop.
  if (status == -5001) {
    CKvPlotStampCmd().run(1, 1);
    return;
  }
  // This status switches the stamp off. CheckDlgButton sends no click, so the settings button is
  // hidden here and not by OnStampClicked().
  if (status == 5000) {
    CheckDlgButton(kStampOn, BST_UNCHECKED);
    if (CWnd* settings = GetDlgItem(kStampSettings)) settings->ShowWindow(SW_HIDE);
  }
}

// ---- OK ----

bool CKvPlotDlg::confirmPlotScale() {
  // True means go on. The flag is good for one call: the preview has already asked, so the OK that
  // follows it must not ask again.
  if (m_skipScaleConfirmation) {
    m_skipScaleConfirmation = false;
    return true;
  }
  // The question is asked only on the model tab and for a custom scale. A standard scale passes
  // without it.
  if (pageSetupVariable(L"TILEMODE", 1) == 0 || m_working.useStandardScale != 0) return true;
  DWORD confirmed = 0;
  jwutads::GetValueFromReg(kConfirmScaleFlag, confirmed);
  if (confirmed == 1) return true;
  CString annotation;
  jwutads::getVar(L"CANNOSCALE", annotation, true);
  CString shown;
  auto* scale = static_cast<CComboBox*>(GetDlgItem(kScale));
  if (scale && scale->GetCurSel() >= 0) scale->GetLBText(scale->GetCurSel(), shown);
  // The text shown in the scale list is compared with CANNOSCALE as it stands. Equal texts mean
  // that the annotation and plot scales agree.
  if (shown == annotation) return true;
  constexpr int kContinue = 1;
  const CString title = loadText(201082, L"Plot - Plot Scale Confirmation");
  const CString content = loadText(201083, L"Note scale is not equal to print scale. Do you want to continue?");
  const CString continueText = loadText(201085, L"Continue");
  const CString always = loadText(201084, L"In these cases, always continue");
  CKvUiTaskDialog question;
  question.SetWindowTitle(title);
  question.SetContent(content);
  question.SetOptions(TDF_USE_COMMAND_LINKS | TDF_ALLOW_DIALOG_CANCELLATION);
  question.AddCommandControl(kContinue, continueText);
  question.SetCommonButtons(TDCBF_CANCEL_BUTTON);
  question.SetMainIcon(TD_WARNING_ICON);
  question.SetVerificationCheckbox(FALSE);
  question.SetVerificationCheckboxText(always);
  // Closing the question in any way other than Continue stops the plot. The check box is stored
  // only after this, so a cancelled question is asked again next time.
  if (question.DoModal(::GetActiveWindow()) != kContinue) return false;
  if (question.GetVerificationCheckboxState()) jwutads::SetValueFromReg(kConfirmScaleFlag, 1);
  return true;
}

bool CKvPlotDlg::chooseFile() {
  // A cancelled file choice is remembered in m_plotNotDone, which OnPlotPreview() and the PLOT
  // command both read. A chosen file name forces a single copy.
  m_plotNotDone = !choosePlotFile(m_configuration, m_working.deviceName, m_working.layoutName, m_fileName);
  if (m_plotNotDone) return false;
  if (!m_fileName.IsEmpty()) m_copies = 1;
  return true;
}

void CKvPlotDlg::saveLastPlotOptions() {
  PlotUtility::setLastPrintSettingReg(IsDlgButtonChecked(kBackground) == BST_CHECKED,
                                      IsDlgButtonChecked(kStampOn) == BST_CHECKED,
                                      IsDlgButtonChecked(kSaveToLayout) == BST_CHECKED);
}

void CKvPlotDlg::endPendingEditorCommand() {
  // A preview that led to a plot leaves its editor command open for onPlotDialogOk() to close.
  // Clearing the flag first makes a second call do nothing.
  if (!m_editorCommandPending) return;
  m_editorCommandPending = false;
  CompleteEditorCommand(TRUE);
}

void CKvPlotDlg::OnPlotOk() { onPlotDialogOk(); }

// Serves both the OK button and a plot asked for from the preview. The dialog ends only at the
// bottom; each early return leaves it open, and in the preview case the caller then decides.
void CKvPlotDlg::onPlotDialogOk() {
  if (!validateEdits()) {
    if (CWnd* ok = GetDlgItem(kOk)) ok->SetFocus();
    endPendingEditorCommand();
    return;
  }
  if (m_plotMode == kPageSetupMode) {
    OnApplyToLayout();
  } else {
    if (!PlotUtility::IsCanPlot(m_working)) {
      KvUiMessageBox(loadText(20144, L"选择了“无”打印设备。请选择其他设备。"), nullptr, MB_ICONWARNING);
      endPendingEditorCommand();
      return;
    }
    // The stamp is switched on only if its box is checked and the stamp file loads, so the plot
    // goes on without a stamp when the file cannot be read.
    m_working.plotStamp = 0;
    if (IsDlgButtonChecked(kStampOn) == BST_CHECKED) {
      CKvPlotstampMark stamp;
      if (stamp.loadDefaultPlotStampFile(0, 1) == 5100) m_working.plotStamp = 1;
    }
    if (!confirmPlotScale()) return;
    m_working.backgroundPlot = IsDlgButtonChecked(kBackground) == BST_CHECKED ? 1 : 0;
    // Enter can trigger OK while the copies edit still has the focus, so the number is read here
    // as well.
    OnCopiesKillFocus();
    SetDialogData(kExpandedFlag, m_collapsed ? 1 : 0);
    m_plotToFile = IsDlgButtonChecked(kPlotToFile) == BST_CHECKED || m_configuration.isFilePort();
    // This follows the reading of the copies because choosing a file sets them back to 1.
    if (m_plotToFile && !chooseFile()) return;
    CWnd* apply = GetDlgItem(kApplyToLayout);
    // The layout is written only if Apply is still enabled, that is, if changes are open. A failed
    // write is reported but does not stop the plot.
    if (IsDlgButtonChecked(kSaveToLayout) == BST_CHECKED && apply && apply->IsWindowEnabled() && !applyToLayout())
      reportUnsavedLayout();
  }
  saveLastPlotOptions();
  endPendingEditorCommand();
  // Calls the common base directly, so no OK handling of CKvPageSetupDlg runs.
  CKvUiDialog::OnOK();
}

// ---- preview ----

void CKvPlotDlg::OnPlotPreview() {
  m_working.plotStamp = 0;
  if (IsDlgButtonChecked(kStampOn) == BST_CHECKED) {
    CKvPlotstampMark stamp;
    if (stamp.loadDefaultPlotStampFile(1, 1) == 5100) m_working.plotStamp = 1;
  }
  if (!confirmPlotScale()) return;
  // Each path from here has to reach CompleteEditorCommand, either below or through
  // endPendingEditorCommand().
  BeginEditorCommand();
  collectModelSpacePlotObjects(m_working);
  const int closing = previewWithRawData(&m_working, m_plotMode == kPlotMode ? 1 : 0);
  PlotUtility::saveLastPrint2Reg(m_working);
  // These two results mean that the user pressed Plot in the preview, so the dialog goes on as if
  // OK had been pressed. Any other result just returns to the dialog.
  if (closing == 937 || closing == 58116) {
    if (!m_plotNotDone) m_editorCommandPending = true;
    m_skipScaleConfirmation = true;
    onPlotDialogOk();
    // The file dialog was cancelled: the dialog ends, PLOT plots nothing.
    if (m_plotNotDone) {
      m_editorCommandPending = false;
      CompleteEditorCommand(TRUE);
      EndDialog(IDOK);
    }
    return;
  }
  CompleteEditorCommand(TRUE);
}

// ---- the objects of a model-space plot ----

namespace {

bool displayToUcs(double x, double y, OdGePoint3d& ucs) {
  resbuf display{};
  display.restype = RTSHORT;
  // Code 2 is the current viewport's display system and 1 the current UCS. The 0 passed to
  // kvedTrans marks the input as a point and not a displacement.
  display.resval.rint = 2;
  resbuf user{};
  user.restype = RTSHORT;
  user.resval.rint = 1;
  const double in[3] = {x, y, 0.0};
  double out[3] = {};
  if (kvedTrans(in, &display, &user, 0, out) != RTNORM) return false;
  ucs.set(out[0], out[1], out[2]);
  return true;
}

// Whether the view looks along the UCS Z axis.
bool planView() {
  OdGePoint3d direction;
  // A direction that cannot be read, or has no length, counts as a plan view. Looking from below,
  // along (0, 0, -1), does not, because the vectors must point the same way.
  if (jwutads::getVar(L"VIEWDIR", direction, true) != RTNORM) return true;
  const OdGeVector3d along = direction.asVector();
  return along.isZeroLength() || along.isCodirectionalTo(OdGeVector3d::kZAxis);
}

}  // namespace

bool modelSpacePlotArea(const PlotUtility::PlotLayout& record, OdGePoint3d corners[2]) {
  // A copy is changed, so the caller's plot type stays as it was.
  PlotUtility::PlotLayout area = record;
  // Limits seen from aside are taken as the extents are.
  if (area.plotType == OdDbPlotSettings::kLimits && !planView()) area.plotType = OdDbPlotSettings::kExtents;
  OdGePoint2d lowerLeft, upperRight;
  if (!PlotUtility::GetPlotWindows(area, lowerLeft, upperRight)) return false;
  // The corners are sorted and the area is widened by 1 on each side, so objects on its edge are
  // included. A window from (0, 0) to (10, 5) becomes (-1, -1) to (11, 6).
  const double xmin = std::min(lowerLeft.x, upperRight.x) - 1.0, xmax = std::max(lowerLeft.x, upperRight.x) + 1.0;
  const double ymin = std::min(lowerLeft.y, upperRight.y) - 1.0, ymax = std::max(lowerLeft.y, upperRight.y) + 1.0;
  return displayToUcs(xmin, ymin, corners[0]) && displayToUcs(xmax, ymax, corners[1]);
}

// Returns 0 when the search ran, even if it found nothing, 2 without a current view and 3 with
// fewer than two points. ids is emptied first and stays empty on failure.
int selectObjectsInWindow(const OdGePoint3dArray& points, double tolerance, OdDbObjectIdArray& ids) {
  ids.clear();
  CJwDocumentContext& context = CJwSystem::instance()->documentContext();
  CJwDrawingView* view = context.curDocument() ? context.drawingView() : nullptr;
  if (!view) return 2;
  if (points.size() < 2) return 3;
  // Two points closer than the tolerance select another mode. With the 5.0 passed below, a window
  // of no size, widened to (-1, -1) and (1, 1), has corners 2.83 apart and counts as one point in
  // a plan view.
  const int mode = points[0].isEqualTo(points[1], OdGeTol(tolerance)) ? 0 : 2;
  OdDbObjectIdArray found;
  view->objectsInWindow(points[0], points[1], mode, found);
  jwutads::sortObjectidAarryByDrawOrder(found, ids);
  // If the sort by draw order gives nothing, the valid ids are kept in the order they were found.
  if (ids.isEmpty())
    for (const OdDbObjectId& id : found)
      if (id.isValid()) ids.append(id);
  return 0;
}

void collectModelSpacePlotObjects(PlotUtility::PlotLayout& record) {
  // Emptied before any test, so a record used again cannot carry the objects of an earlier plot
  // when a check below returns.
  record.windowObjectIds.clear();
  OdDbDatabase* database = currentDrawing();
  // The view asked is the current document's, showing its model space.
  if (!database || record.blockId.isNull() || record.blockId.database() != database ||
      record.blockId != database->getModelSpaceId() || database->currentSpaceId() != record.blockId)
    return;
  OdGePoint3d corners[2];
  if (!modelSpacePlotArea(record, corners)) return;
  OdGePoint3dArray world;
  for (const OdGePoint3d& corner : corners) {
    // modelSpacePlotArea() answers in UCS coordinates, while the view is searched with world
    // points. The false converts them as points, with the UCS origin included.
    const double ucs[3] = {corner.x, corner.y, corner.z};
    double wcs[3] = {};
    kvdbUcs2Wcs(ucs, wcs, false);
    world.append(OdGePoint3d(wcs[0], wcs[1], wcs[2]));
  }
  OdDbObjectIdArray ids;
  if (selectObjectsInWindow(world, 5.0, ids) == 0) record.windowObjectIds = ids;
}

// ---- the add page setup dialog ----

IMPLEMENT_DYNAMIC(CKvAddPlotPageDlg, CKvUiDialog)

BEGIN_MESSAGE_MAP(CKvAddPlotPageDlg, CKvUiDialog)
  ON_EN_CHANGE(CKvAddPlotPageDlg::kNameId, &CKvAddPlotPageDlg::OnNameChange)
END_MESSAGE_MAP()

CKvAddPlotPageDlg::CKvAddPlotPageDlg(const CString& proposed)
    : CKvUiDialog(IDD, nullptr, printdesk::getPrintdeskresHandle()), m_name(proposed) {}

void CKvAddPlotPageDlg::DoDataExchange(CDataExchange* pDX) {
  CKvUiDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kNameId, m_name);
}

BOOL CKvAddPlotPageDlg::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  m_toolTip.Create(this, 0);
  if (CWnd* name = GetDlgItem(kNameId))
    m_toolTip.AddTool(name, loadText(207805,
                                     L"Specifies the name of the new page Settings. You can change the newly named page "
                                     L"Settings later through the page Settings manager."));
  return TRUE;
}

// Keeps m_name in step with each keystroke.
void CKvAddPlotPageDlg::OnNameChange() { GetDlgItemText(kNameId, m_name); }

bool CKvAddPlotPageDlg::validatePageSetupName() {
  CString text;
  GetDlgItemText(kNameId, text);
  text.Trim();
  CString message;
  message.Format(loadText(20133, L"页面设置名称中包含无效字符: %s。\n页面设置名称中不能包含下列字符:\n<>/\\\":;?*|,=`"),
                 text.GetString());
  // An empty name, or one of blanks only, gets the same message as one with a forbidden character.
  if (text.IsEmpty() || text.FindOneOf(L"<>/\\\":;?*|,=`") >= 0) {
    KvUiMessageBox(message, nullptr, MB_ICONWARNING);
    return false;
  }
  // As long a name as a page setup may have, as the manager and the new
  // page setup dialog allow.
  if (text.GetLength() > CKvNewPageDlg::kMaxPageSetupName) {
    KvUiMessageBox(loadText(207954, L"名称不能超过 255 个字符。"), nullptr, MB_ICONWARNING);
    return false;
  }
  OdDbDatabase* database = currentDrawing();
  OdDbObjectIdArray ids;
  // Without a drawing the list stays empty, and no name counts as taken.
  if (database) PlotUtility::getPlotSettingID(database, PlotUtility::kAllSpaces, ids);
  OdArray<OdString> names;
  PlotUtility::getPlotSettingName(ids, names);
  for (const OdString& name : names) {
    if (text.CompareNoCase(name.c_str()) != 0) continue;
    CString question;
    question.Format(loadText(20137, L"已有一个模型页面设置的名称定义为 %s。是否要重定义？"), text.GetString());
    const int answer = KvUiMessageBox(question, loadText(20138, L"问题"), MB_YESNOCANCEL | MB_ICONQUESTION);
    // Cancel keeps the dialog open for another name. No closes it but clears m_accepted, so
    // OnAddPageSetup() adds nothing. Yes lets the existing setup be replaced.
    if (answer == IDCANCEL) return false;
    if (answer == IDNO) m_accepted = false;
    break;
  }
  m_name = text;
  return true;
}

void CKvAddPlotPageDlg::OnOK() {
  if (!validatePageSetupName()) {
    if (CWnd* name = GetDlgItem(kNameId)) {
      name->SetFocus();
      // Selects the whole text, so the user can type a new name over the refused one.
      name->SendMessage(EM_SETSEL, 0, -1);
    }
    return;
  }
  m_name.Trim();
  // The trimmed name goes back into the edit because the base OnOK reads the control into m_name
  // again through DoDataExchange().
  SetDlgItemText(kNameId, m_name);
  CKvUiDialog::OnOK();
}
