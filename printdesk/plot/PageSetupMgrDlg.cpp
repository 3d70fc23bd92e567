/*
 * Lists the layouts and named page setups of one drawing and lets the user make one current,
 * create, edit, import, rename or delete them. A row carries the handle of its object as item
 * data, and an action turns the selected row back into an object id through that handle. Actions
 * that change the drawing then follow one path: the layout captions and the list are rebuilt from
 * the drawing, a row is selected again, and the buttons and details are brought in line with it.
 * Mode 0 works on the current layout; in mode 1, for a sheet set, there is no current layout and
 * only page setups are listed.
 */
#include "PageSetupMgrDlg.h"

#include "../PrintdeskCommands.h"
#include "../PrintdeskResources.h"
#include "NewPageDlg.h"
#include "PageSetupDlg.h"
#include "PlotSettingsAccess.h"
#include "PsetupinCmd.h"

#include <printcore/publish/DeviceExtension.h>
#include <printcore/publish/DeviceLists.h>
#include <printcore/publish/PageSetups.h>
#include <printcore/publish/PlotUtility.h>

#include <kitbase/utils/DialogFlags.h>
#include <kitbase/utils/EditorActions.h>

#include <host/Documents.h>
#include <host/ui/KvUiMessageBox.h>
#include <moduleframe/ResText.h>

#include <mfc/DataExchange.h>
#include <mfc/Keyboard.h>
#include <mfc/ListViewDefs.h>
#include <mfc/Menu.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbPlotSettingsValidator.h>

namespace {

CString managerText(unsigned id, const wchar_t* fallback) {
  ResText text(id, fallback);
  return CString(text.load());
}

// The host's layout option the check box shows, kept with the dialog flags.
const wchar_t* const kLayoutOptionFlag = L"ShowPageSetupForNewLayouts";

// Resolves the handle kept in a row's item data. Without a database, or with item data 0, the
// result is a null id, which callers test before they act.
OdDbObjectId idOfData(OdDbDatabase* database, DWORD_PTR data) {
  const OdDbHandle handle(static_cast<OdUInt64>(data));
  return database && !handle.isNull() ? database->getOdDbObjectId(handle) : OdDbObjectId();
}

}  // namespace

IMPLEMENT_DYNAMIC(CKvPageSetupMgrDlg, CKvUiDialog)

BEGIN_MESSAGE_MAP(CKvPageSetupMgrDlg, CKvUiDialog)
  ON_BN_CLICKED(CKvPageSetupMgrDlg::kSetCurrent, &CKvPageSetupMgrDlg::OnSetCurrent)
  ON_BN_CLICKED(CKvPageSetupMgrDlg::kNew, &CKvPageSetupMgrDlg::OnNew)
  ON_BN_CLICKED(CKvPageSetupMgrDlg::kModify, &CKvPageSetupMgrDlg::OnModify)
  ON_BN_CLICKED(CKvPageSetupMgrDlg::kImport, &CKvPageSetupMgrDlg::OnImport)
  ON_BN_CLICKED(CKvPageSetupMgrDlg::kLayoutOption, &CKvPageSetupMgrDlg::OnLayoutOption)
  ON_NOTIFY(LVN_ITEMCHANGED, CKvPageSetupMgrDlg::kList, &CKvPageSetupMgrDlg::OnListItemChanged)
  ON_NOTIFY(NM_CLICK, CKvPageSetupMgrDlg::kList, &CKvPageSetupMgrDlg::OnListClick)
  ON_NOTIFY(NM_RCLICK, CKvPageSetupMgrDlg::kList, &CKvPageSetupMgrDlg::OnListRightClick)
  ON_NOTIFY(NM_RDBLCLK, CKvPageSetupMgrDlg::kList, &CKvPageSetupMgrDlg::OnListRightClick)
  ON_NOTIFY(NM_DBLCLK, CKvPageSetupMgrDlg::kList, &CKvPageSetupMgrDlg::OnListDoubleClick)
  ON_NOTIFY(LVN_BEGINLABELEDITW, CKvPageSetupMgrDlg::kList, &CKvPageSetupMgrDlg::OnBeginLabelEdit)
  ON_NOTIFY(LVN_ENDLABELEDITW, CKvPageSetupMgrDlg::kList, &CKvPageSetupMgrDlg::OnEndLabelEdit)
END_MESSAGE_MAP()

CKvPageSetupMgrDlg::CKvPageSetupMgrDlg() : CKvUiDialog(IDD, nullptr, printdesk::getPrintdeskresHandle()) {}
CKvPageSetupMgrDlg::~CKvPageSetupMgrDlg() = default;

void CKvPageSetupMgrDlg::DoDataExchange(CDataExchange* pDX) {
  CKvUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kList, m_list);
}

// A database set on the dialog wins over that of the current document. The result is null when
// neither exists, so callers have to check it.
OdDbDatabase* CKvPageSetupMgrDlg::targetDatabase() const {
  if (m_database) return m_database;
  KvApDocumentManager* manager = kvDocManagerPtr();
  return manager && manager->curDocument() ? manager->curDocument()->database() : nullptr;
}

// Null in mode 1, so a row with a valid object never compares equal to the current layout there.
// The context menu relies on this null to grey Set Current.
OdDbObjectId CKvPageSetupMgrDlg::currentLayoutId() const {
  OdDbDatabase* database = targetDatabase();
  return m_mode == 0 && database ? database->currentLayoutId() : OdDbObjectId();
}

BOOL CKvPageSetupMgrDlg::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  if (CWnd* spare = GetDlgItem(kSpare)) spare->ShowWindow(SW_HIDE);
  m_toolTip.Create(this, 2);
  m_toolTip.Activate(TRUE);
  // refreshLayoutInfo returns at once in mode 1, so the captions written here are not overwritten
  // by later refreshes.
  if (m_mode == 1) {
    SetDlgItemText(kSheetSetCaption, managerText(20867, L"Current sheet set"));
    SetDlgItemText(kLayoutName, m_sheetSetName);
    SetDlgItemText(kLayoutPageSetup, managerText(20634, L"Not applicable"));
  }
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  // The report list needs its column before refreshEverything puts rows into it.
  m_list.InsertColumn(0, L"", LVCFMT_LEFT, 300);
  refreshEverything();
  setTooltips();
  DWORD option = 0;
  jwutads::GetValueFromReg(kLayoutOptionFlag, option);
  CheckDlgButton(kLayoutOption, option ? BST_CHECKED : BST_UNCHECKED);
  // Taken only after refreshEverything, because showDetails sets m_showStylesShown from the row
  // selected at opening. OnOK compares against this value.
  m_showStylesAtOpening = m_showStylesShown;
  return TRUE;
}

// The order matters: fillList clears the selection and returns the row to select, and the last two
// calls read that selection.
void CKvPageSetupMgrDlg::refreshEverything() {
  refreshLayoutInfo();
  const int row = fillList();
  selectRow(row);
  updateButtons();
  showDetails();
}

// Acts in mode 0 only. When the current layout cannot be read, the texts already shown stay as
// they are.
void CKvPageSetupMgrDlg::refreshLayoutInfo() {
  if (m_mode != 0) return;
  PlotUtility::PlotLayout record;
  if (PlotUtility::copyLayoutObj(currentLayoutId(), record, false) != eOk) return;
  const CString name = record.layoutName == OdString(L"Model") ? managerText(20597, L"模型")
                                                                 : CString(record.layoutName.c_str());
  SetDlgItemText(kLayoutName, name);
  SetDlgItemText(kLayoutPageSetup, record.pageSetupName.isEmpty() ? managerText(20594, L"<无>")
                                                                  : CString(record.pageSetupName.c_str()));
}

// Rebuilds the rows, layouts first and page setups after them, and returns the row to select: the
// current layout's in mode 0 (-1 when it has no row), 0 in mode 1. It selects nothing itself, so
// every caller that wants a selection must set it afterwards. With layouts A and B, B current and
// using setup S, the rows are "*A*", "*B (S)*" and "S", and the result is 1.
int CKvPageSetupMgrDlg::fillList() {
  m_list.DeleteAllItems();
  OdDbDatabase* database = targetDatabase();
  if (!database) return m_mode == 0 ? -1 : 0;
  int row = 0, currentRow = -1;
  auto addRow = [&](const CString& text, const OdDbObjectId& id) {
    m_list.InsertItem(row, text);
    // The handle is stored, not the row's position or text, so a row can still be resolved after
    // the list changes. idOfData reverses this.
    m_list.SetItemData(row, static_cast<DWORD_PTR>(static_cast<OdUInt64>(id.getHandle())));
    ++row;
  };
  // In mode 1 this is always false, whichever space the current document is in.
  const bool model = m_mode == 0 && PlotUtility::currentLayoutModeltype();
  if (m_mode == 0) {
    OdDbObjectIdArray layouts;
    PlotUtility::getLayOutIDfrommodeltype(database, model, layouts);
    const OdDbObjectId current = currentLayoutId();
    for (const OdDbObjectId& id : layouts) {
      PlotUtility::PlotLayout record;
      // A layout that cannot be read, or an empty sheet, has no row.
      if (PlotUtility::copyLayoutObj(id, record, false) != eOk || record.status != 0) continue;
      const CString name = CString(record.layoutName.c_str()).CompareNoCase(L"Model") == 0
                               ? managerText(20597, L"模型")
                               : CString(record.layoutName.c_str());
      // The asterisks set layouts apart from page setups: Layout1 using A3 reads "*Layout1 (A3)*",
      // and without a page setup "*Layout1*". Since the label is not the bare name, code that
      // needs the name of a layout must not take it from the list.
      CString text;
      if (record.pageSetupName.isEmpty())
        text.Format(L"*%s*", name.GetString());
      else
        text.Format(L"*%s (%s)*", name.GetString(), record.pageSetupName.c_str());
      if (id == current) currentRow = row;
      addRow(text, id);
    }
  }
  OdDbObjectIdArray setups;
  PlotUtility::getPlotSettingIDfrommpdeltype(database, model, setups);
  for (const OdDbObjectId& id : setups) {
    PlotUtility::PlotSettings record;
    if (PlotUtility::copyPlotSettingObj(id, record, false) != eOk) continue;
    // For a sheet set only page setups that plot the layout or the extents are offered; those that
    // plot a window, a view or the display get no row.
    if (m_mode == 1 && record.plotType != OdDbPlotSettings::kLayout && record.plotType != OdDbPlotSettings::kExtents)
      continue;
    addRow(record.pageSetupName.c_str(), id);
  }
  return m_mode == 0 ? currentRow : 0;
}

int CKvPageSetupMgrDlg::selectedRow() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

// No selection, an unknown handle and an invalid object all end as a null id, so callers need only
// the isNull test.
OdDbObjectId CKvPageSetupMgrDlg::selectedId() const {
  const int row = selectedRow();
  if (row < 0) return OdDbObjectId();
  const OdDbObjectId id = idOfData(targetDatabase(), m_list.GetItemData(row));
  return id.isValid() ? id : OdDbObjectId();
}

// Rows out of range are ignored, including the -1 of fillList, and m_lastSelected then keeps its
// value. Selected and focused are set together because OnListItemChanged reacts only to a row that
// has both.
void CKvPageSetupMgrDlg::selectRow(int row) {
  if (row < 0 || row >= m_list.GetItemCount()) return;
  m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_lastSelected = row;
}

// Finds the row by handle, for use after a rebuild when the position may have changed. Without a
// match the selection stays as it is, and the buttons and details are still updated.
void CKvPageSetupMgrDlg::selectId(const OdDbObjectId& id) {
  const DWORD_PTR data = static_cast<DWORD_PTR>(static_cast<OdUInt64>(id.getHandle()));
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    if (m_list.GetItemData(row) != data) continue;
    selectRow(row);
    break;
  }
  updateButtons();
  showDetails();
}

// Set Current is open to any object but the current layout, and Modify to the current layout or a
// named page setup. So the current layout has only Modify, and a named page setup has both. In
// mode 1 Set Current is always off and Modify needs just a selection.
void CKvPageSetupMgrDlg::updateButtons() {
  auto enable = [&](int id, bool on) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
  };
  const OdDbObjectId id = selectedId();
  if (m_mode == 1) {
    enable(kSetCurrent, false);
    enable(kModify, !id.isNull());
    return;
  }
  if (id.isNull()) {
    enable(kSetCurrent, false);
    enable(kModify, false);
    return;
  }
  const bool current = id == currentLayoutId();
  bool namedSetup = false;
  PlotUtility::getIsPlotSettings(id, namedSetup);
  enable(kSetCurrent, !current);
  enable(kModify, current || namedSetup);
}

// With no selection or an unreadable object the previous details stay on screen. The same read
// serves layout rows and page setup rows.
void CKvPageSetupMgrDlg::showDetails() {
  const OdDbObjectId id = selectedId();
  if (id.isNull()) return;
  PlotUtility::PlotSettings record;
  if (PlotUtility::copyPlotSettingObj(id, record, false) != eOk) return;
  SetDlgItemText(kDetailDevice, record.deviceCaption);
  SetDlgItemText(kDetailPlotter, deviceNameShown(record.paperCaption));
  SetDlgItemText(kDetailSize, PlotUtility::formatPaperSize(record.paperWidth, record.paperHeight, record.paperUnits,
                                                           record.plotRotation));
  SetDlgItemText(kDetailWhere, record.notApplicableCaption);
  SetDlgItemText(kDetailDescription, record.messageCaption);
  // Remembered for OnOK, which decides by it whether to regenerate. It follows the row whose
  // details were shown last.
  m_showStylesShown = record.showPlotStyles == 1;
  // The tooltips repeat the texts just written, so they have to be rebuilt after them.
  setDetailTooltips();
}

void CKvPageSetupMgrDlg::setTooltips() {
  if (!m_toolTip.GetSafeHwnd()) return;
  const struct {
    int control;
    unsigned textId;
    const wchar_t* text;
  } kTips[] = {
      {kList, 20727, L"列出可应用于当前布局的页面设置，或列出发布图纸集时可用的\n页面设置。"},
      {kImport, 20733,
       L"Displays the Select Page Setup From File dialog box (a standard file selection dialog box), in which you can "
       L"select a drawing format (DWG), DWT, or drawing interchange format (DXF)™ file from which to import one or "
       L"more page setups. If you select DWT as the file type, the Template folder opens automatically in the Select "
       L"Page Setup From File dialog box. When you click OK, the Import Page Setups dialog box is displayed."},
      {kModify, 20734, L"显示“页面设置”对话框，从中可以编辑所选页面设置的设置。"},
      {kNew, 20735, L"显示“新建页面设置”对话框，从中可以为新建页面设置输入名\n称，并指定要使用的基础页面设置。 "},
      {kSetCurrent, 20736,
       L"将所选页面设置设置为当前布局的当前页面设置。不能将当前布局\n设置为当前页面设置。“置为当前”对图纸集不可用。"},
  };
  for (const auto& tip : kTips)
    if (CWnd* control = GetDlgItem(tip.control)) m_toolTip.AddTool(control, managerText(tip.textId, tip.text));
  setDetailTooltips();
}

// Each detail shows its own text, a line break and what it is.
void CKvPageSetupMgrDlg::setDetailTooltips() {
  if (!m_toolTip.GetSafeHwnd()) return;
  const struct {
    int control;
    unsigned textId;
    const wchar_t* text;
  } kDetails[] = {
      {kDetailDevice, 20728, L"显示当前所选页面设置中指定的打印设备的名称。"},
      {kDetailPlotter, 20729, L"显示当前所选页面设置中指定的打印设备的类型。"},
      {kDetailSize, 20730, L"显示当前所选页面设置中指定的打印大小和方向。"},
      {kDetailWhere, 20731, L"显示当前所选页面设置中指定的输出设备的物理位置。"},
      {kDetailDescription, 20732, L"显示当前所选页面设置中指定的输出设备的说明文字。"},
      {kLayoutName, 0, nullptr},
  };
  for (const auto& detail : kDetails) {
    CWnd* control = GetDlgItem(detail.control);
    if (!control) continue;
    CString own;
    control->GetWindowText(own);
    CString text = own;
    // Text id 0 marks a control whose tooltip is just its own text, as for the layout name, which
    // may be too long for its field.
    if (detail.textId) {
      // An empty description gets no line break, or its tooltip would open with a blank line. The
      // other details keep the break even when they are empty.
      const bool bare = detail.control == kDetailDescription && own.IsEmpty();
      text = own + (bare ? L"" : L"\n") + managerText(detail.textId, detail.text);
    }
    // This runs again for each row shown, so the former tool is removed first; otherwise the
    // control would be registered more than once.
    m_toolTip.DelTool(control);
    m_toolTip.AddTool(control, text);
  }
}

CString CKvPageSetupMgrDlg::tooltipOf(int id) const {
  CString text;
  CWnd* control = GetDlgItem(id);
  if (control && m_toolTip.GetSafeHwnd()) m_toolTip.GetText(text, control);
  return text;
}

void CKvPageSetupMgrDlg::OnListItemChanged(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  const UINT both = LVIS_SELECTED | LVIS_FOCUSED;
  // Moving the selection also notifies about the row that loses it. That change has neither bit in
  // its new state, so only the row gaining both updates the buttons and details.
  if ((change->uChanged & LVIF_STATE) && (change->uNewState & both) == both) {
    m_lastSelected = change->iItem;
    updateButtons();
    showDetails();
  }
  *result = 0;
}

// A click on empty space keeps the row selected.
void CKvPageSetupMgrDlg::OnListClick(NMHDR*, LRESULT* result) {
  if (selectedRow() < 0) selectRow(m_lastSelected);
  *result = 0;
}

// The context menu of a selected row: Set Current, Rename, Delete, each
// greyed where it cannot act.
void CKvPageSetupMgrDlg::OnListRightClick(NMHDR*, LRESULT* result) {
  *result = 0;
  // A right click on empty space clears the selection; the menu then acts on the row selected
  // before.
  if (selectedRow() < 0) selectRow(m_lastSelected);
  const OdDbObjectId id = selectedId();
  if (id.isNull()) return;
  bool layout = false;
  PlotUtility::getIsLayout(id, layout);
  // The null test covers mode 1, where no layout can receive a page setup, so Set Current is
  // greyed for every row.
  const bool current = currentLayoutId().isNull() || id == currentLayoutId();
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING | (current ? MF_GRAYED : 0), kSetCurrent, managerText(207955, L"置为当前(&S)"));
  menu.AppendMenu(MF_STRING | (layout ? MF_GRAYED : 0), kRenameCommand, managerText(207956, L"重命名(&R)"));
  menu.AppendMenu(MF_STRING | (layout ? MF_GRAYED : 0), kDeleteCommand, managerText(207957, L"删除(&D)"));
  POINT at{};
  ::GetCursorPos(&at);
  // TPM_RETURNCMD makes the call return the chosen command instead of posting it. A dismissed menu
  // returns 0, which matches none of the branches below.
  const UINT chosen = static_cast<UINT>(menu.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, this));
  menu.DestroyMenu();
  if (chosen == kSetCurrent)
    OnSetCurrent();
  else if (chosen == kRenameCommand)
    startRename();
  else if (chosen == kDeleteCommand)
    deleteSelected();
}

void CKvPageSetupMgrDlg::OnListDoubleClick(NMHDR*, LRESULT* result) {
  // No checks are needed here: OnSetCurrent itself ignores mode 1, an empty selection and the
  // current layout.
  OnSetCurrent();
  *result = 0;
}

// Handles Delete and F2 for the list before the dialog's own key processing sees them, and passes
// mouse moves on to the tooltip control. Everything else goes to the base class.
BOOL CKvPageSetupMgrDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_MOUSEMOVE && m_toolTip.GetSafeHwnd()) {
    m_toolTip.Activate(TRUE);
    m_toolTip.RelayEvent(msg);
  }
  // The window test matters while a label is being edited: the keys then belong to the list's edit
  // control, a different window, so Delete removes a character and not the page setup.
  if (msg->message == WM_KEYDOWN && msg->hwnd == m_list.m_hWnd) {
    if (msg->wParam == VK_DELETE) {
      deleteSelected();
      return TRUE;
    }
    if (msg->wParam == VK_F2) {
      // In mode 0 F2 does nothing on the first row. Layouts in further rows are turned away by
      // OnBeginLabelEdit.
      if (m_mode != 0 || selectedRow() != 0) startRename();
      return TRUE;
    }
  }
  return CKvUiDialog::PreTranslateMessage(msg);
}

void CKvPageSetupMgrDlg::OnSetCurrent() {
  const OdDbObjectId id = selectedId();
  if (m_mode != 0 || id.isNull() || id == currentLayoutId()) return;
  // The row is noted first because fillList empties the list and the selection with it.
  const int row = selectedRow();
  if (PlotUtility::activePlotSettings(id) != eOk) return;
  fillList();
  refreshLayoutInfo();
  selectRow(row);
  updateButtons();
  showDetails();
}

// Gathers the layouts whose page setup name equals the given one, ignoring case, and asks whether
// they should take the edited settings. The question appears only if there is such a layout. One
// unreadable candidate makes the result false, possibly with some layouts already collected, and
// callers then leave all layouts alone.
bool CKvPageSetupMgrDlg::collectReferringLayouts(const CString& name, OdDbObjectIdArray& layouts, bool& update) {
  OdDbDatabase* database = targetDatabase();
  const bool model = m_mode == 0 && PlotUtility::currentLayoutModeltype();
  OdDbObjectIdArray candidates;
  PlotUtility::getLayOutIDfrommodeltype(database, model, candidates);
  for (const OdDbObjectId& id : candidates) {
    PlotUtility::PlotLayout record;
    if (PlotUtility::copyLayoutObj(id, record, false) != eOk) return false;
    if (name.CompareNoCase(record.pageSetupName.c_str()) == 0) layouts.append(id);
  }
  update = false;
  if (layouts.isEmpty()) return true;
  update = KvUiMessageBox(managerText(20630, L"您刚刚编辑的页面设置由当前图形中的其他布局所参照。是否要用这些编辑更新参照此页面设置的所有布局？"),
                          managerText(20631, L"问题"), MB_YESNO | MB_ICONQUESTION) == IDYES;
  return true;
}

// Carries out the answer from collectReferringLayouts. For a layout referring to A3, Yes copies
// the settings of A3 into it; No keeps the layout's own settings and empties its page setup name,
// so it no longer claims to match A3. A layout that cannot be opened is skipped and the rest go
// on.
void CKvPageSetupMgrDlg::applyToLayouts(const OdDbObjectIdArray& layouts, const OdDbObjectId& pageSetupId,
                                        bool update) {
  for (const OdDbObjectId& layoutId : layouts) {
    OdDbPlotSettingsPtr layout, setup;
    if (openPlotSettings(layout, layoutId, OdDb::kForWrite) != eOk) continue;
    if (openPlotSettings(setup, pageSetupId, OdDb::kForRead) != eOk) continue;
    if (update)
      PlotUtility::copyPlotSettingObj(setup.get(), layout.get());
    else
      layout->setPlotSettingsName(OdString());
  }
}

// Runs the page setup dialog on one settings object and returns its DoModal result. In mode 0 no
// database is passed, and that dialog then uses the current document's. An empty name stands for
// editing the current layout itself.
INT_PTR CKvPageSetupMgrDlg::editSettings(const OdDbObjectId& id, const CString& name, int titleMode) {
  CKvPageSetupDlg dialog(CKvPageSetupDlg::IDD, this);
  dialog.setMode(m_mode);
  dialog.setTitleMode(titleMode);
  if (m_mode == 1) {
    dialog.setDatabase(m_database);
    dialog.setSheetSetName(m_sheetSetName);
  }
  dialog.setLayout(id, name);
  return dialog.DoModal();
}

// Creates a page setup in steps that depend on each other: ask for name and source, read the
// source, add the filled object, ask about layouts that refer to the name, open the editor, and
// only then update those layouts.
void CKvPageSetupMgrDlg::OnNew() {
  OdDbDatabase* database = targetDatabase();
  if (!database) return;
  CKvNewPageDlg chooser;
  const int row = selectedRow();
  chooser.setPreselect(row >= 0 ? m_list.GetItemText(row, 0) : managerText(20594, L"<无>"));
  if (m_mode == 1) {
    chooser.setMode(1);
    chooser.setDatabase(database);
  }
  if (chooser.DoModal() != IDOK) return;
  const OdString name = chooser.newName().GetString();
  const bool modelSpace = m_mode == 0 && PlotUtility::currentLayoutModeltype();

  // What the new page setup starts from is read before a page setup that
  // the user chose to replace goes: it may be that very one, and a source
  // that cannot be read must cost nothing.
  PlotUtility::PlotSettings source;
  PlotUtility::PlotLayout previous;
  previous.modelType = modelSpace ? 1 : 0;
  if (chooser.start() == CKvNewPageDlg::kFromSettings &&
      PlotUtility::copyPlotSettingObj(chooser.sourceId(), source, false) != eOk)
    return;
  if (chooser.start() == CKvNewPageDlg::kFromPreviousPlot && !PlotUtility::getLastPrintFromReg(previous)) return;

  OdDbPlotSettingsPtr created = OdDbPlotSettings::createObject();
  created->setPlotSettingsName(name);
  created->setModelType(modelSpace);
  // Layouts keep the name of a replaced page setup and take the new one's
  // settings below when asked.
  const OdDbObjectId newId = addPageSetupReplacing(database, name, created.get(), [&](OdDbPlotSettings* setup) {
    OdDbPlotSettingsValidatorDirect direct;
    bool filled = true;
    switch (chooser.start()) {
      case CKvNewPageDlg::kFromSettings:
        filled = PlotUtility::copyPlotSettingObj(source, setup) == eOk;
        break;
      case CKvNewPageDlg::kFromPreviousPlot:
        filled = PlotUtility::copyPlotSettingObj(previous, setup) == eOk;
        break;
      case CKvNewPageDlg::kFromDefaultDevice: {
        const CString device = plotjwut::getDefaultPlotDevice();
        // Without a default device the device of the freshly created object is left as it is.
        if (!device.IsEmpty()) direct.setPlotCfgName(setup, OdString(device.GetString()));
        if (m_mode == 1) direct.setPlotType(setup, OdDbPlotSettings::kLayout);
        break;
      }
      default:
        // A page setup for model space starts by plotting the display, any other by plotting the
        // layout. modelSpace is already false in mode 1.
        direct.setPlotType(setup, m_mode == 0 && modelSpace ? OdDbPlotSettings::kDisplay : OdDbPlotSettings::kLayout);
        break;
    }
    // The copy carries the source's name and kind: the new ones again.
    setup->setPlotSettingsName(name);
    setup->setModelType(modelSpace);
    return filled;
  });
  // The pointer lets go of the object here, before the editor and applyToLayouts open the same
  // page setup by its id.
  created.release();
  if (newId.isNull()) {
    fillList();
    return;
  }

  OdDbObjectIdArray layouts;
  bool update = false;
  // The question comes before the editor, but the settings are copied after it, so layouts receive
  // what was edited and not the initial values.
  const bool collected = collectReferringLayouts(CString(name.c_str()), layouts, update);
  OdDbObjectId found;
  // The result of the editor is not examined: the page setup is already in the drawing at this
  // point and stays there on Cancel.
  if (PlotUtility::getPlotSettingByName(database, name, found) == eOk) editSettings(found, CString(name.c_str()), 1);
  if (collected) applyToLayouts(layouts, newId, update);
  refreshLayoutInfo();
  fillList();
  selectRow(m_list.GetItemCount() - 1);
  updateButtons();
  showDetails();
}

void CKvPageSetupMgrDlg::OnModify() {
  const OdDbObjectId id = selectedId();
  CString name;
  {
    // The inner block closes the object before the editor opens it again; only the name is carried
    // out of it.
    OdDbPlotSettingsPtr settings;
    if (openPlotSettings(settings, id, OdDb::kForRead) != eOk) return;
    name = settings->getPlotSettingsName().c_str();
  }
  // The current layout is edited as a layout; a named setup by its name.
  const bool current = id == currentLayoutId();
  if (editSettings(id, current ? CString() : name, 0) != IDOK) return;
  // Only a named page setup can have layouts referring to it, so the current layout skips this.
  // The lookup uses the name read before editing, and No in the question detaches those layouts
  // from it.
  if (!current) {
    OdDbObjectIdArray layouts;
    bool update = false;
    if (collectReferringLayouts(name, layouts, update)) applyToLayouts(layouts, id, update);
  }
  refreshLayoutInfo();
  fillList();
  selectId(id);
}

// The import always asks for the file in its dialog.
void CKvPageSetupMgrDlg::OnImport() {
  short fileDialog = 1;
  // Remembers whether the user's value could be read. It is put back after the import only in that
  // case, so a made-up value is never written as a restore.
  const bool saved = jwutads::getVar(L"FILEDIA", fileDialog, true) == RTNORM;
  jwutads::setVar(L"FILEDIA", static_cast<short>(1), true);
  const int row = selectedRow();
  runPsetupinCmd(this, targetDatabase());
  if (saved) jwutads::setVar(L"FILEDIA", fileDialog, true);
  // The selection stays where it was; a shorter list starts again at the top.
  refreshLayoutInfo();
  fillList();
  // Row 5 of a list that now has 3 rows becomes row 0. If nothing was selected, row is -1 and
  // selectRow ignores it.
  selectRow(row < m_list.GetItemCount() ? row : 0);
  updateButtons();
  showDetails();
}

// Stored as soon as the box is clicked, so Cancel does not take it back.
void CKvPageSetupMgrDlg::OnLayoutOption() {
  jwutads::SetValueFromReg(kLayoutOptionFlag, IsDlgButtonChecked(kLayoutOption) == BST_CHECKED ? 1 : 0);
}

// Shared by the context menu and the Delete key. The key bypasses the greyed menu entry, so
// layouts are checked for again here.
void CKvPageSetupMgrDlg::deleteSelected() {
  const int row = selectedRow();
  const OdDbObjectId id = selectedId();
  if (row < 0 || id.isNull()) return;
  bool layout = false;
  PlotUtility::getIsLayout(id, layout);
  if (layout) return;
  if (PlotUtility::removePlotSettings(id, true) != eOk) return;
  refreshLayoutInfo();
  fillList();
  // The next row moves up into the deleted place and is selected. After deleting row 3 of 4, the
  // count is 3 and 3 < 3 fails, so row 2, the new last one, is taken.
  selectRow(row < m_list.GetItemCount() ? row : row - 1);
  updateButtons();
  showDetails();
}

// Only opens the label. OnBeginLabelEdit may still refuse it, and the typed text arrives through
// OnEndLabelEdit.
void CKvPageSetupMgrDlg::startRename() {
  const int row = selectedRow();
  if (row >= 0) m_list.EditLabel(row);
}

// Layouts are renamed elsewhere: only a named page setup's label opens.
void CKvPageSetupMgrDlg::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
  const auto* info = reinterpret_cast<const NMLVDISPINFOW*>(header);
  const OdDbObjectId id = idOfData(targetDatabase(), m_list.GetItemData(info->item.iItem));
  // Starts as true so that a failed query counts as a layout. A result of TRUE tells the list to
  // cancel the edit.
  bool layout = true;
  const bool known = !id.isNull() && PlotUtility::getIsLayout(id, layout) == eOk;
  *result = !known || layout ? TRUE : FALSE;
}

void CKvPageSetupMgrDlg::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
  const auto* info = reinterpret_cast<const NMLVDISPINFOW*>(header);
  // The list never takes the text itself: it is rebuilt from the drawing.
  *result = FALSE;
  // The text is null when the user cancelled the edit.
  if (info->item.pszText) rename(info->item.iItem, info->item.pszText);
}

// Checks the typed name, renames the page setup in the drawing and rebuilds the list. Each refusal
// leaves the drawing untouched, and the label keeps its old text.
void CKvPageSetupMgrDlg::rename(int row, const CString& typed) {
  OdDbDatabase* database = targetDatabase();
  const OdDbObjectId id = idOfData(database, m_list.GetItemData(row));
  if (!database || id.isNull()) return;
  CString oldName = m_list.GetItemText(row, 0);
  oldName.Trim();
  CString newName = typed;
  if (!newName.IsEmpty()) newName.Trim();
  const CString unsupported =
      managerText(206871, L"名称包含不支持的字符.\n不支持以下字符:\n\\<>/?”;:*|,=`");
  auto inUse = [&] {
    CString text;
    text.Format(managerText(20776, L"名称 %s 已经在使用。\n您需要输入其他名称。"), newName.GetString());
    KvUiMessageBox(text, nullptr, 0);
  };
  // Tests the text as typed, not trimmed: an empty text gets this message, while one of blanks
  // only is trimmed to nothing and falls to the unsupported characters message below. The length
  // is measured after trimming.
  if (typed.IsEmpty()) {
    KvUiMessageBox(managerText(20598, L"名称 必须至少有一个字符长."), nullptr, 0);
    return;
  }
  if (newName.GetLength() > CKvNewPageDlg::kMaxPageSetupName) {
    KvUiMessageBox(managerText(207954, L"名称不能超过 255 个字符。"), nullptr, 0);
    return;
  }
  if (newName.IsEmpty() || !PlotUtility::isValidName(newName)) {
    KvUiMessageBox(unsupported, nullptr, 0);
    return;
  }
  // Case is ignored, so changing "a3" to "A3" counts as the same name and is reported as in use.
  if (newName.CompareNoCase(oldName) == 0) {
    inUse();
    return;
  }
  OdDbObjectId existing;
  const OdResult found = PlotUtility::getPlotSettingsByKey(database, newName, existing);
  // Finding the very object being renamed is no conflict. Of the other outcomes only eKeyNotFound
  // means the name is free; any other error ends the rename without a message.
  if (found == eOk && existing != id) {
    inUse();
    return;
  }
  if (found != eOk && found != eKeyNotFound) return;
  if (PlotUtility::renamePlotSettings(id, newName, true) != eOk) return;
  refreshLayoutInfo();
  fillList();
  selectRow(row);
  updateButtons();
  showDetails();
}

void CKvPageSetupMgrDlg::OnOK() {
  // Regenerating is costly, so it is done only when the plot style flag of the row shown last
  // differs from that of the row shown at opening.
  if (m_showStylesShown != m_showStylesAtOpening) {
    jwutads::KvedRegenAll();
    m_regenerated = true;
  }
  CKvUiDialog::OnOK();
}
