/*
 * Runs the dialog in which a user edits a publish job's sheet list and options, then hands the
 * rows' records to the job. m_sheetList is the shared state: OnInitDialog fills it from the
 * settings key and a list or the open drawings, the option handlers change it, and
 * collectJobValues copies the remaining controls into it before it is stored, compared or
 * published. Set-up order matters, since the grid, the settings key and the combos must exist
 * before the steps that hide, read or select in them. OnPublish stores the settings, asks its
 * questions, orders the records and starts the job; a refused password or output file leaves the
 * dialog open.
 */
#include "PublishDlg.h"
#include "PublishDialogHook.h"

#include "PrecisionDlg.h"
#include "PublishOptionDlg.h"
#include "PublishOutputFile.h"
#include "PublishPasswordDlg.h"
#include "printdesk/PrintdeskCommands.h"
#include "printdesk/plot/PlotStampDlg.h"

#include <printcore/publish/PlotUtility.h>
#include <printcore/publish/PlotstampMark.h>
#include <printcore/publish/PublishJob.h>

#include <kitbase/propgrid/KvDisplayProperty.h>
#include <kitbase/propgrid/PropListItem.h>
#include <kitbase/propgrid/PropertyEditCells.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/CommandProcessor.h>
#include <host/Editor.h>
#include <host/Host.h>
#include <host/StatusCodes.h>
#include <host/UiLibrary.h>
#include <host/ui/KvUiMessageBox.h>
#include <host/ui/NavDialog.h>
#include <moduleframe/ResText.h>

#include <mfc/Keyboard.h>
#include <mfc/Menu.h>
#include <mfc/WinMessages.h>
#include <mfc/WinUser.h>
#include <win32/ShellPath.h>

#include <algorithm>
#include <cwctype>

namespace {

// The returned CString owns the characters, so a caller that passes on a raw pointer has to keep
// the result in a local, as OnInitDialog does with noneText.
CString text(unsigned id, const wchar_t* builtIn) { return ResText(id, builtIn).load(); }

const wchar_t* const kNotApplicable = L"N/A";

// The control of each bitmap button and the image it shows.
struct ButtonImage {
  int id;
  const wchar_t* image;
};
// The index is shared with m_buttons: DoDataExchange binds m_buttons[i] to the control of entry i,
// so both arrays and its loop must keep the same length.
const ButtonImage kButtonImages[9] = {
    {CKvPublishDlg::kLoadListId, L"IDB_BITMAP_LOAD_LIST"},
    {CKvPublishDlg::kSaveListId, L"IDB_BITMAP_SAVE_LIST"},
    {CKvPublishDlg::kAddSheetsId, L"IDB_BITMAP_ADD_SHEET"},
    {CKvPublishDlg::kRemoveSheetsId, L"IDB_BITMAP_REM_SHEET"},
    {CKvPublishDlg::kMoveUpId, L"IDB_BITMAP_UP_SHEET"},
    {CKvPublishDlg::kMoveDownId, L"IDB_BITMAP_DOWN_SHEET"},
    {CKvPublishDlg::kPreviewId, L"IDB_BITMAP_PREVIEW_SHEET"},
    {CKvPublishDlg::kPlotStampSettingsId, L"IDB_BITMAP_PLOT_STAMP"},
    {CKvPublishDlg::kOrderId, L"IDB_BITMAP_DEF_ORDER"},
};

// The leading whole number of a text, 0 when there is none.
int leadingNumber(const CString& value) { return _wtoi(value.GetString()); }

// A path without a backslash comes back whole, and forward slashes do not count:
// "C:\jobs\plan.dwg" gives "plan.dwg", while "C:/jobs/plan.dwg" is returned unchanged.
CString afterLastBackslash(const CString& path) {
  const int slash = path.ReverseFind(L'\\');
  return slash < 0 ? path : path.Mid(slash + 1);
}

}  // namespace

// ---------------------------------------------------------------- copies

bool CKvCopyEdit::validateText(const CString& value) {
  const int copies = leadingNumber(value);
  if (copies >= 1 && copies <= 99) return true;
  KvUiMessageBox(text(20237, L"份数必须在1-99之间"), text(20164, L"错误"), MB_ICONINFORMATION);
  SetWindowText(copies > 99 ? L"99" : L"1");
  return false;
}

// ---------------------------------------------------------------- frame

IMPLEMENT_DYNAMIC(CKvPublishDlg, CKvUiCmdDialog)

BEGIN_MESSAGE_MAP(CKvPublishDlg, CKvUiCmdDialog)
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_DROPFILES()
  ON_BN_CLICKED(CKvPublishDlg::kLoadListId, &CKvPublishDlg::OnLoadSheetList)
  ON_BN_CLICKED(CKvPublishDlg::kSaveListId, &CKvPublishDlg::OnSaveSheetList)
  ON_BN_CLICKED(CKvPublishDlg::kAddSheetsId, &CKvPublishDlg::OnAddSheets)
  ON_BN_CLICKED(CKvPublishDlg::kRemoveSheetsId, &CKvPublishDlg::OnRemoveSheets)
  ON_BN_CLICKED(CKvPublishDlg::kMoveUpId, &CKvPublishDlg::OnMoveUp)
  ON_BN_CLICKED(CKvPublishDlg::kMoveDownId, &CKvPublishDlg::OnMoveDown)
  ON_COMMAND(CKvPublishDlg::kRemoveAllCmd, &CKvPublishDlg::OnRemoveAllSheets)
  ON_COMMAND(CKvPublishDlg::kRenameCmd, &CKvPublishDlg::OnRenameSheet)
  ON_COMMAND(CKvPublishDlg::kChangePageSetupCmd, &CKvPublishDlg::OnChangePageSetup)
  ON_COMMAND(CKvPublishDlg::kCopyCmd, &CKvPublishDlg::OnCopySheets)
  ON_COMMAND(CKvPublishDlg::kIncludeLayoutsCmd, &CKvPublishDlg::OnIncludeLayouts)
  ON_COMMAND(CKvPublishDlg::kIncludeModelCmd, &CKvPublishDlg::OnIncludeModel)
  ON_COMMAND(CKvPublishDlg::kNamePrefixCmd, &CKvPublishDlg::OnDrawingNamePrefix)
  ON_CBN_SELCHANGE(CKvPublishDlg::kListNameId, &CKvPublishDlg::OnSheetListNameChanged)
  ON_CBN_SELCHANGE(CKvPublishDlg::kPageSetupId, &CKvPublishDlg::OnPageSetupChanged)
  ON_CBN_SELCHANGE(CKvPublishDlg::kPublishToId, &CKvPublishDlg::OnPublishToChanged)
  ON_CBN_SELCHANGE(CKvPublishDlg::kPrecisionId, &CKvPublishDlg::OnPrecisionChanged)
  ON_BN_CLICKED(CKvPublishDlg::kOptionsId, &CKvPublishDlg::OnPublishOptions)
  ON_BN_CLICKED(CKvPublishDlg::kPlotStampSettingsId, &CKvPublishDlg::OnPlotStampSettings)
  ON_BN_CLICKED(CKvPublishDlg::kOrderId, &CKvPublishDlg::OnPublishOrder)
  ON_BN_CLICKED(CKvPublishDlg::kBackgroundId, &CKvPublishDlg::OnBackground)
  ON_BN_CLICKED(CKvPublishDlg::kDetailsId, &CKvPublishDlg::OnShowDetails)
  ON_BN_CLICKED(CKvPublishDlg::kPreviewId, &CKvPublishDlg::OnPreview)
  ON_BN_CLICKED(CKvPublishDlg::kPublishId, &CKvPublishDlg::OnPublish)
  ON_NOTIFY(LVN_ITEMCHANGED, CKvPublishDlg::kListId, &CKvPublishDlg::OnSheetListItemChanged)
  ON_NOTIFY(LVN_BEGINLABELEDITW, CKvPublishDlg::kListId, &CKvPublishDlg::OnBeginRename)
  ON_NOTIFY(LVN_ENDLABELEDITW, CKvPublishDlg::kListId, &CKvPublishDlg::OnEndRename)
  ON_NOTIFY(NM_RCLICK, CKvPublishDlg::kListId, &CKvPublishDlg::OnSheetListRClick)
  ON_NOTIFY(NM_DBLCLK, CKvPublishDlg::kListId, &CKvPublishDlg::OnSheetListDblClk)
  ON_NOTIFY(HDN_BEGINTRACKW, 0, &CKvPublishDlg::OnHeaderBeginTrack)
  ON_NOTIFY(HDN_ENDTRACKW, 0, &CKvPublishDlg::OnHeaderEndTrack)
END_MESSAGE_MAP()

CKvPublishDlg::CKvPublishDlg(CWnd* parent, HINSTANCE resources)
    : CKvUiCmdDialog(IDD, parent, resources), m_resources(resources) {}

CKvPublishDlg::~CKvPublishDlg() {
  // The grid's group owns its cells; they go with its window.
  if (m_grid.m_hWnd) m_grid.DestroyWindow();
  // buildDetailsGrid created these with new and gave the cells plain pointers. They are deleted
  // only after the grid window has gone, so no cell is left pointing at a deleted value.
  for (_CKvDisplayProperty*& value : m_detailValues) {
    delete value;
    value = nullptr;
  }
}

void CKvPublishDlg::DoDataExchange(CDataExchange* pDX) {
  CKvUiCmdDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kAllOpenId, m_allOpen);
  DDX_Control(pDX, kListId, m_list);
  DDX_Control(pDX, kPrecisionId, m_precision);
  DDX_Control(pDX, kPublishToId, m_publishTo);
  DDX_Control(pDX, kPageSetupId, m_pageSetup);
  DDX_Control(pDX, kListNameId, m_listName);
  DDX_Control(pDX, kCopiesSpinId, m_copiesSpin);
  DDX_Control(pDX, kCopiesId, m_copies);
  for (int i = 0; i < 9; ++i) DDX_Control(pDX, kButtonImages[i].id, m_buttons[i]);
}

BOOL CKvPublishDlg::OnInitDialog() {
  // Must come first: the control members used below are attached to their windows by
  // DoDataExchange, which runs as part of the base initialisation.
  CKvUiCmdDialog::OnInitDialog();
  // Taken before OnShowDetails can shrink the window further down, so it holds the size with the
  // details section open.
  GetWindowRect(&m_initialWindow);
  if (CWnd* frame = GetDlgItem(kDetailsFrameId)) {
    CRect rect;
    frame->GetWindowRect(&rect);
    // The amount by which OnShowDetails grows or shrinks the window. It stays 0 when the template
    // has no such frame, and toggling then leaves the window height alone.
    m_detailsHeight = rect.Height();
  }
  // The grid has to exist before OnShowDetails runs below, because that finds it by kGridId to
  // hide it; created later it would stay visible in a collapsed dialog.
  buildDetailsGrid();

  setRegKey(L"publish_dialog");
  {
    // The key may fail to open. m_key then stays closed, and the uses in this code test isOpen()
    // and fall back to the built-in defaults or skip the storing.
    CKvEdRegistry root = CKvEdRegistry::RegDialogSettingRoot();
    if (root.isOpen()) root.openSubKey(L"publish_dialog", m_key);
  }
  if (!m_key.isOpen() || m_key.GetValueB(L"show_Ctrol_Infor", 1)) {
    SetDlgItemText(kDetailsId, text(20185, L"隐藏细节(&I)"));
    setLayouts();
  } else {
    // m_detailsShown starts at 1, so this single toggle takes it to 0 and hides the section. It
    // ends by calling setLayouts, which is why only the other branch calls that itself.
    OnShowDetails();
  }

  m_sheetList.setCheckRcordNameCallBack(&confirmSheetName, this);

  COMBOBOXEXITEMW none{};
  none.mask = CBEIF_TEXT;
  none.iItem = 0;
  const CString noneText = text(20183, L"无");
  none.pszText = const_cast<wchar_t*>(noneText.GetString());
  m_listName.InsertItem(&none);
  // The "none" item carries null; items for real lists carry a heap CString. OnDestroy deletes the
  // data of every item, and deleting null does nothing.
  m_listName.SetItemDataPtr(0, nullptr);
  m_listName.SetCurSel(0);

  // Each label is paired with its PublishType number, which is stored as item data and later cast
  // back to the enum by OnPublishToChanged. Code reads the type from that data, not from the
  // position, so entries may be reordered as long as the first is still the wanted default.
  const std::pair<CString, int> targets[] = {{text(20186, L"页面设置中指定的绘图仪"), 2},
                                             {L"DWF", 0},
                                             {L"DWFx", 3},
                                             {L"PDF", 5}};
  for (const auto& target : targets) {
    // AddString returns the position the item really got, which can differ from the loop count in
    // a sorting combo, so the number is attached by that index.
    const int at = m_publishTo.AddString(target.first);
    m_publishTo.SetItemData(at, static_cast<DWORD_PTR>(target.second));
  }
  m_publishTo.SetCurSel(0);

  m_precisionManager.loadPrecision();
  m_precision.fill(m_precisionManager);
  m_precision.select(nullptr);
  // The starting point for OnPrecisionChanged, which compares it with the row of a picked
  // separator to tell which way the user was moving.
  m_lastPrecision = m_precision.GetCurSel();

  // Needs m_key opened above, as the stored column widths are read from it.
  createColumns();
  // The same limits as CKvCopyEdit::validateText; change both together.
  m_copiesSpin.SetRange(1, 99);
  m_copiesSpin.SetBuddy(&m_copies);

  // Runs after the publish-to combo is filled, because it looks there for the entry whose item
  // data equals the stored publish type.
  loadSettings();
  // The user's options, before a list opened with the dialog replaces them:
  // its conflict test and Publish's storing go by them.
  m_sheetList.getPublishOptionInfo(m_snapshot);

  if (m_openWithList) {
    loadSheetList(m_listPath);
  } else if (!m_sheetSetMode) {
    // Layout names given by the caller win over the "all open" box, whose state loadSettings has
    // already set from PUBLISHALLSHEETS.
    if (!m_layoutNames.isEmpty())
      m_sheetList.loadOpenDocPublishRecord(0, &m_layoutNames);
    else
      m_sheetList.loadOpenDocPublishRecord(m_allOpen.GetCheck() == BST_CHECKED ? 1 : 0, nullptr);
    fillSheetList(false);
  } else {
    // The records are already in m_sheetList in this mode, so only the rows are built and no open
    // drawing is read.
    fillSheetList(false);
  }

  // Proposes an output name only when neither the settings nor a loaded list brought one. An open
  // drawing gives its file name without the last extension, so "C:\jobs\plan.v2.dwg" becomes
  // "plan.v2"; otherwise the drawing's own output name is used.
  if (m_sheetList.dwfName.IsEmpty() && !m_sheetList.drawings().isEmpty()) {
    const PublishDrawing* first = m_sheetList.drawings()[0];
    if (first->document) {
      CString name = afterLastBackslash(first->path.c_str());
      const int dot = name.ReverseFind(L'.');
      if (dot >= 0) name = name.Left(dot);
      m_sheetList.dwfName = name;
    } else {
      m_sheetList.dwfName = first->outputName().c_str();
    }
  }
  m_toolTip.Create(this, TTS_NOPREFIX);
  const struct {
    int id;
    unsigned text;
    const wchar_t* builtIn;
  } tips[] = {
      {kLoadListId, 20003,
       L"加载图纸列表\n显示“加载图纸列表”对话框（标准的文件选择对话框），从中\n可以选择要加载的 DSD 文件或 BP3（批处理打印）文件。如\n果“发布图纸”对话框中列有图纸，将显示“替换或附加”对话\n框。用户可以用新图纸替换现有图纸列表，也可以将新图纸附加\n到当前列表中。"},
      {kAddSheetsId, 20004,
       L"添加图纸\n显示“选择图形”对话框（标准的文件选择对话框），从中可以\n选择要添加到图纸列表的图形。将从这些图纸文件中提取布局\n名，并在图纸列表中为每个布局和模型添加一张图纸。"},
      {kRemoveSheetsId, 20005,
       L"删除图纸\n从图纸列表中删除选定的图纸。"},
      {kMoveUpId, 20006,
       L"上移图纸\n将列表中的选定图纸上移一个位置。"},
      {kMoveDownId, 20007,
       L"下移图纸\n将列表中的选定图纸下移一个位置。"},
      {kOptionsId, 20008,
       L"打开“发布选项”对话框，从中可以指定发布选项。"},
      {kListId, 20009,
       L"包含要发布的图纸的列表。单击页面设置列可更改图纸的设置。\n使用快捷菜单可添加图纸或对列表进行其他更改。"},
      {kDetailsId, 20010,
       L"显示或隐藏“选定的图纸信息”和“选定的页面设置信息”区\n域。"},
      {910, 20011,
       L"指定要发布的份数。如果选中“发布为 DWF、DWFx 或 PDF”选\n项，“打印份数”设置将默认为 1 且不能更改。如果图纸的页面\n设置指定打印到文件，那么，将忽略此选项中设置的份数，只创\n建单个打印文件。 "},
      {kPlotStampSettingsId, 20012,
       L"打印戳记设置 "},
      {kBackgroundId, 20013,
       L"切换选定图纸的后台发布。"},
      {kPublishId, 20014,
       L"开始发布操作。根据在“发布为”区域和“发布选项”对话框中\n选定的选项，创建一个或多个单页 DWF、DWFx 或 PDF 文件，或\n一个多页 DWF、DWFx 或 PDF 文件，或打印到设备或文件。"},
      {kPreviewId, 20015,
       L"预览 "},
      {kStampId, 20016,
       L"在每个图形的指定角放置一个打印戳记并将戳记记录在文件中。\n打印戳记的日期可以在“打印戳记”对话框中指定。"},
      {kCopiesId, 202637,
       L"指定要发布的份数。如果选中“发布为DWF、DWFx 或 PDF”选项，“打印份数”设置将默认为1且不能更改。如果图纸的页面设置指定打印到文件，那么，将忽略此选项中设置的份数，只创建单个打印文件。"},
  };
  // An id the template does not contain is passed over, so the table may list more than the dialog
  // shows.
  for (const auto& tip : tips)
    if (CWnd* control = GetDlgItem(tip.id)) m_toolTip.AddTool(control, text(tip.text, tip.builtIn));
  // Kept out of the table because its text depends on m_publishOrder, which loadSettings has read
  // by now. OnPublishOrder replaces the text on each click.
  if (CWnd* order = GetDlgItem(kOrderId))
    m_toolTip.AddTool(order, m_publishOrder ? text(202621, L"Currently publishing in default order.\nClick to publish in reverse order.")
                                            : text(202622, L"Currently publishing in reverse order.\nClick to publish in default order."));
  updatePublishButtons();
  updateSheetButtons();
  if (PxUiGetCtrlDPISize(1) != 1) {
    // For a combo box the index -1 means the closed selection field and 0 the rows of the
    // drop-down, so both need a height.
    m_precision.SetItemHeight(-1, PxUiGetCtrlDPISize(17));
    m_precision.SetItemHeight(0, PxUiGetCtrlDPISize(17));
  }
  return TRUE;
}

// The placeholder control only lends its rectangle. Without it no grid is made and m_detailValues
// stays null, which detailText answers with an empty string and setDetailText ignores.
void CKvPublishDlg::buildDetailsGrid() {
  CWnd* place = GetDlgItem(kGridPlaceId);
  if (!place) return;
  CRect rect;
  place->GetWindowRect(&rect);
  // Create expects a child's position in the dialog's client coordinates, while GetWindowRect
  // gives screen coordinates.
  ScreenToClient(&rect);
  m_grid.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | WS_HSCROLL | WS_VSCROLL | LBS_OWNERDRAWVARIABLE,
                rect, this, kGridId);
  if (CFont* font = CPropListBox::GetFont()) m_grid.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->m_hObject), TRUE);
  m_grid.ShowWindow(SW_SHOW);
  CPropListSubItem::setItemHeight(PxUiGetCtrlDPISize(18));
  OdArray<CPropListSubItem*> cells;
  for (int row = 0; row < 7; ++row) {
    auto* property = new _CKvDisplayProperty;
    // Each row has one entry, index 0, named by its label and empty at first. detailText and
    // setDetailText work on that same entry.
    property->addValue(OdString(publishLabel(row).GetString()), OdGiVariant(L""));
    property->readOnly = true;
    // The dialog keeps ownership of the value; the cell below only gets the pointer.
    m_detailValues[row] = property;
    auto* cell = new CKvPropertyEditPButton(&m_grid);
    cell->setPropertyValueIndex(0);
    cell->setPropertyValue(property);
    cells.push_back(cell);
  }
  auto* group = new CPropListItem(1);
  group->setParent(&m_grid);
  group->setBackColor(0xC8C8C8);
  CPropListItem::setLeftSpace(PxUiGetCtrlDPISize(2));
  group->generateSubItem(text(20198, L"选定的图纸细节"), cells);
  m_grid.addItem(group);
}

CString CKvPublishDlg::detailText(int row) const {
  if (row < 0 || row >= 7 || !m_detailValues[row] || !m_detailValues[row]->hasEntry(0)) return CString();
  return CString(m_detailValues[row]->values[0]->asString().c_str());
}

// The caller must pass a row from 0 to 6. The text goes into both values[0] and newValues[0], so
// that the current and the new value of the entry stay equal.
void CKvPublishDlg::setDetailText(int row, const CString& value) {
  _CKvDisplayProperty* property = m_detailValues[row];
  if (!property || !property->hasEntry(0)) return;
  *property->values[0] = OdGiVariant(value.GetString());
  *property->newValues[0] = OdGiVariant(value.GetString());
}

const wchar_t* CKvPublishDlg::orderImage() const {
  return m_publishOrder ? L"IDB_BITMAP_DEF_ORDER" : L"IDB_BITMAP_REV_ORDER";
}

void CKvPublishDlg::createColumns() {
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  const struct {
    unsigned id;
    const wchar_t* title;
    const wchar_t* value;
    int width;
  } columns[4] = {{20187, L"图纸名", L"LIST_COL1", 200},
                  {20188, L"三维 DWF", L"LIST_COL2", 100},
                  {20189, L"页面设置", L"LIST_COL3", 200},
                  {20190, L"状态", L"LIST_COL4", 100}};
  for (int i = 0; i < 4; ++i) {
    // The stored width is used if there is one, else the width in the table; without an open key
    // the table decides alone. The value names have to match those in saveColumnWidths.
    const int width = m_key.isOpen() ? m_key.GetValueI(columns[i].value, columns[i].width) : columns[i].width;
    m_list.InsertColumn(i, text(columns[i].id, columns[i].title), LVCFMT_LEFT, width);
    m_list.sortKinds[i] = 1;
    m_list.sortDirections[i] = 0;
  }
  // The combo becomes a child of the list, so it is positioned in the list's client coordinates
  // and clipped by it. GetDlgItem on the dialog no longer finds it afterwards; go through
  // m_pageSetup. It stays hidden until it is placed over a row.
  m_pageSetup.SetParent(&m_list);
  m_pageSetup.SetItemHeight(-1, PxUiGetCtrlDPISize(17));
  m_pageSetup.SetItemHeight(0, PxUiGetCtrlDPISize(17));
  m_pageSetup.ShowWindow(SW_HIDE);
}

void CKvPublishDlg::setLayouts() {
  // Old rules are dropped first, so this can run again after OnShowDetails has moved controls by
  // hand.
  clearLayouts();
  setDialogLayout(12);
  // Each pair is a control id and a layout code. A control may have several codes: 915 is listed
  // with 33, 72 and 2.
  const std::pair<int, int> rules[] = {
      {872, 24}, {874, 24}, {879, 17}, {880, 17}, {898, 25}, {899, 17}, {900, 25}, {901, 17}, {734, 17}, {907, 17},
      {610, 17}, {906, 17}, {905, 17}, {904, 17}, {902, 17}, {886, 1},  {870, 12}, {903, 40}, {903, 2},  {915, 33},
      {915, 72}, {915, 2},  {910, 33}, {910, 2},  {897, 33}, {897, 2},  {876, 33}, {876, 2},  {911, 33}, {911, 2},
      {875, 33}, {875, 2},  {912, 3},  {913, 3},  {914, 3},  {766, 3},  {896, 3},  {895, 2},  {894, 3},  {2, 3},
      {9, 3}};
  for (const auto& rule : rules) setControlLayout(rule.first, rule.second);
}

void CKvPublishDlg::loadSettings() {
  if (m_key.isOpen()) {
    m_sheetList.includeLayouts = m_key.GetValueB(L"IncludeLayout", 1) ? 1 : 0;
    m_sheetList.includeModel = m_key.GetValueB(L"IncludeModel", 1) ? 1 : 0;
    m_sheetList.addNamePrefix = m_key.GetValueB(L"AddDwgNamePrefix", 1) ? 1 : 0;
    m_publishOrder = m_key.GetValueB(L"DefaultPublishOrder", 1) ? 1 : 0;
  }
  short allSheets = 1;
  // An unreadable variable counts as on, so the sheets of all open drawings are listed by default.
  if (jwutads::getVar(L"PUBLISHALLSHEETS", allSheets, true) != RTNORM) allSheets = 1;
  m_allOpen.SetCheck(allSheets ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kBackgroundId, PublishManager::getBackPlot() ? BST_CHECKED : BST_UNCHECKED);
  // The viewer option is offered only for a foreground job; OnBackground repeats this rule when
  // the box is clicked.
  GetDlgItem(kViewerId)->EnableWindow(IsDlgButtonChecked(kBackgroundId) != BST_CHECKED);

  // In sheet set mode the caller prepared m_sheetList, so the stored options must not overwrite
  // it.
  if (!m_sheetSetMode) {
    if (m_key.isOpen()) m_sheetList.loadReg(m_key);
    const OdString plotToFile = CJwSystem::instance()->profileStore().getString(L"General", L"PlotToFilePath", L"");
    CString stored;
    if (m_key.isOpen()) {
      wchar_t buffer[1024] = {};
      m_key.GetValueS(L"OUT", buffer, L"", 1024);
      stored = buffer;
    }
    // The profile's plot folder is only a fallback. It applies after loadReg, and only when no
    // folder was stored under "OUT", so a folder the user chose earlier is kept.
    if (!plotToFile.isEmpty() && stored.IsEmpty()) m_sheetList.outputFolder = plotToFile.c_str();
  } else {
    SetDlgItemText(kOptionsId, text(20865, L"Sheet Set Publish &Options..."));
  }
  showOptionSummary();
  // The field starts at one copy, whatever count the settings brought.
  m_copies.showAccepted(L"1");
  CheckDlgButton(kViewerId, m_sheetList.viewFile ? BST_CHECKED : BST_UNCHECKED);
  for (int i = 0; i < m_publishTo.GetCount(); ++i)
    if (static_cast<int>(m_publishTo.GetItemData(i)) == static_cast<int>(m_sheetList.publishType)) {
      // Selecting from code sends no CBN_SELCHANGE, so the handler is called directly to enable
      // the right controls and refresh the details.
      m_publishTo.SetCurSel(i);
      OnPublishToChanged();
      break;
    }
}

// Reads only m_sheetList, so it must be called again after anything there changes, as
// OnPublishOptions does. The naming text applies to multi-sheet files only; single-sheet output
// shows "N/A".
void CKvPublishDlg::showOptionSummary() {
  SetDlgItemText(kFolderId, m_sheetList.outputFolder);
  const bool multi = m_sheetList.pageType == PublishManager::kMultiSheet;
  SetDlgItemText(kPageTypeId, multi ? text(20230, L"多页文件") : text(20229, L"单页文件"));
  SetDlgItemText(kNamingId, !multi ? CString(kNotApplicable)
                                   : m_sheetList.promptForDwfName ? text(20231, L"提示输入名称")
                                                                  : text(20232, L"指定名称"));
  SetDlgItemText(kLayerInfoId, m_sheetList.includeLayer ? text(20233, L"包含") : text(20234, L"不包含"));
  SetDlgItemText(kMergeId, m_sheetList.lineMerge ? text(20235, L"直线合并") : text(20236, L"直线覆盖"));
  CheckDlgButton(kStampId, m_sheetList.plotStampOn == 1 ? BST_CHECKED : BST_UNCHECKED);
}

// Gives -1 when nothing is selected; that cannot be mistaken for a type, since the numbers stored
// in the combo start at 0.
int CKvPublishDlg::publishTypeSelection() const {
  const int selection = m_publishTo.GetCurSel();
  return selection < 0 ? -1 : static_cast<int>(m_publishTo.GetItemData(selection));
}

void CKvPublishDlg::OnPublishToChanged() {
  const int type = publishTypeSelection();
  if (type < 0) return;
  m_sheetList.publishType = static_cast<PublishManager::PublishType>(type);
  // Types 0 and 3 are the DWF and DWFx entries of the target table; only for these are the 3D
  // check boxes in the list enabled.
  m_sheetList.setCheckBoxEnable(type == 0 || type == 3);
  // Copies and order belong to plotter output, the precision and file options to file output, so
  // the two groups are enabled in opposition. Other methods rely on this: collectJobValues sets
  // noOfCopies to 1 when the field is disabled, and OnPublish does not reverse the sheets when the
  // order button is disabled.
  const bool plotters = type == PublishManager::kPublishPageSetupDevice;
  for (int id : {kCopiesId, kCopiesSpinId, kOrderId})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(plotters);
  for (int id : {kPrecisionId, 901, kPageTypeId, 907, kNamingId, 906, kLayerInfoId, 904, kMergeId, kOptionsId})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(!plotters);
  updateSheetDetails(true);
  updateSheetButtons();
}

void CKvPublishDlg::OnPrecisionChanged() {
  const int selection = m_precision.GetCurSel();
  const CKvUiPrecisionComboBox::Entry* entry = m_precision.entryAt(selection);
  // The manager dialog may change the presets, so the combo is refilled from m_precisionManager
  // before selecting. The result of DoModal is not looked at: the preset current in the dialog
  // when it closes is selected either way.
  auto openManager = [this]() {
    CKvPrecisionDialog dialog(this, m_resources, &m_precisionManager, m_precision.currentPreset());
    dialog.DoModal();
    m_precision.fill(m_precisionManager);
    m_precision.select(dialog.currentPreset());
  };
  // A preset or "none" picked becomes the combo's current choice: the preset
  // manager opens on it, and a separator or the manager's end returns to it.
  if (entry && entry->kind == CKvUiPrecisionComboBox::kSeparator) {
    // A separator cannot stay selected, so the choice moves on in the direction the user came
    // from. With the separator at row 2, coming from row 1 leads to row 3, and coming from row 4
    // leads to row 1.
    const int neighbour = m_lastPrecision < selection ? selection + 1 : selection - 1;
    const CKvUiPrecisionComboBox::Entry* next = m_precision.entryAt(neighbour);
    if (next && next->kind == CKvUiPrecisionComboBox::kManager)
      openManager();
    else if (next)
      m_precision.select(next->preset);
  } else if (entry && entry->kind == CKvUiPrecisionComboBox::kManager) {
    openManager();
  } else if (entry) {
    m_precision.select(entry->preset);
  }
  // Read back from the combo in every case, since the branches above may have selected another row
  // than the one picked.
  m_lastPrecision = m_precision.GetCurSel();
}

void CKvPublishDlg::OnPublishOptions() {
  CKvPublishOptionDialog dialog(this, m_resources, &m_sheetList);
  dialog.m_show944 = !m_ownOptions;
  // A copy, because the options dialog works on m_sheetList itself and may replace the device
  // name.
  const CString pdfDevice = m_sheetList.pdfPlotDevice;
  if (dialog.DoModal() == IDOK) {
    // When m_ownOptions is 0 the options are stored only if m_checked944 is set; otherwise an
    // accepted change stays in m_sheetList and applies to this job alone.
    if ((m_ownOptions || dialog.m_checked944) && m_key.isOpen()) {
      m_sheetList.savePublisOptionsReg(m_key);
      m_key.SetValueS(L"OUT", m_sheetList.outputFolder.GetString());
    }
  }
  showOptionSummary();
  // The sheet details depend on the PDF device, so they are refreshed when a PDF job got another
  // one. A difference in letter case alone does not count.
  if (m_sheetList.publishType == PublishManager::kPublishPDF && pdfDevice.CompareNoCase(m_sheetList.pdfPlotDevice) != 0)
    updateSheetDetails(false);
}

void CKvPublishDlg::OnPlotStampSettings() { CKvPlotStampCmd().run(0, 0); }

void CKvPublishDlg::OnPublishOrder() {
  // Only the flag and the tip change here and the rows stay as they are; OnPublish reverses the
  // records when it runs and stores the choice.
  m_publishOrder = m_publishOrder ? 0 : 1;
  if (CWnd* order = GetDlgItem(kOrderId))
    m_toolTip.UpdateTipText(
        m_publishOrder ? text(202621, L"Currently publishing in default order.\nClick to publish in reverse order.")
                       : text(202622, L"Currently publishing in reverse order.\nClick to publish in default order."),
        order);
}

void CKvPublishDlg::OnBackground() {
  GetDlgItem(kViewerId)->EnableWindow(IsDlgButtonChecked(kBackgroundId) != BST_CHECKED);
}

void CKvPublishDlg::OnShowDetails() {
  m_detailsShown = m_detailsShown ? 0 : 1;
  const int show = m_detailsShown ? SW_SHOW : SW_HIDE;
  for (int id : {kGridId, kDetailsFrameId, 910, kCopiesId, kCopiesSpinId, 911, kPrecisionId, kStampId, kBackgroundId,
                 kViewerId, kPlotStampSettingsId, kOrderId})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show);
  SetDlgItemText(kDetailsId, m_detailsShown ? text(20185, L"隐藏细节(&I)") : text(20238, L"显示细节(&W)"));
  // With a frame 160 pixels high, hiding gives -160: the window loses 160 pixels and the four
  // bottom buttons move up by 160. Showing applies +160 and restores both.
  const int change = m_detailsShown ? m_detailsHeight : -m_detailsHeight;
  // The layout rules are off while the window is resized, otherwise they would move the controls
  // as well and the offsets below would be added on top.
  clearLayouts();
  CRect window;
  GetWindowRect(&window);
  SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + change, SWP_NOMOVE | SWP_NOZORDER);
  for (int id : {kDetailsId, kPublishId, IDCANCEL, kHelpId}) {
    CWnd* control = GetDlgItem(id);
    if (!control) continue;
    CRect rect;
    control->GetWindowRect(&rect);
    ScreenToClient(&rect);
    rect.OffsetRect(0, change);
    control->MoveWindow(&rect);
  }
  // Set again only now, when window and buttons have their final places.
  setLayouts();
}

BOOL CKvPublishDlg::PreTranslateMessage(MSG* msg) {
  // Messages can arrive before OnInitDialog has created the tip window, hence the handle test.
  // Mouse moves over a child control go to that control, so this is where the dialog can relay
  // them.
  if (m_toolTip.GetSafeHwnd() && msg->message == WM_MOUSEMOVE) {
    m_toolTip.Activate(TRUE);
    m_toolTip.RelayEvent(msg);
  }
  if (msg->message == WM_KEYDOWN) {
    // Ctrl+A and Delete act on sheets only while the list has the message; in the copies field
    // Delete must still erase text. F2 renames from any control of the dialog.
    const bool inList = msg->hwnd == m_list.m_hWnd;
    // The high bit of GetKeyState tells that the key is down; the low bit is only its toggle
    // state.
    if (inList && msg->wParam == 'A' && (::GetKeyState(VK_CONTROL) & 0x8000)) {
      for (int row = 0; row < m_list.GetItemCount(); ++row)
        m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      return TRUE;
    }
    if (inList && msg->wParam == VK_DELETE) {
      OnRemoveSheets();
      return TRUE;
    }
    if (msg->wParam == VK_F2) {
      OnRenameSheet();
      return TRUE;
    }
  }
  return CKvUiCmdDialog::PreTranslateMessage(msg);
}

// ---------------------------------------------------------------- publishing

void CKvPublishDlg::collectJobValues() {
  // Copies what is visible in the controls into m_sheetList. Call it before storing, comparing or
  // running the job, or changes to these controls since the last call are lost.
  syncThreeDFlags();
  m_sheetList.viewFile = IsDlgButtonChecked(kViewerId) == BST_CHECKED ? 1 : 0;
  m_sheetList.plotStampOn = IsDlgButtonChecked(kStampId) == BST_CHECKED ? 1 : 0;
  CString copies;
  m_copies.GetWindowText(copies);
  // A disabled field means output to a file, and that always counts as one copy whatever number is
  // still shown.
  m_sheetList.noOfCopies = m_copies.IsWindowEnabled() ? leadingNumber(copies) : 1;
  const int selection = m_precision.GetCurSel();
  const CKvUiPrecisionComboBox::Entry* entry = m_precision.entryAt(selection);
  if (!entry) {
    m_sheetList.currentPrecisionName.Empty();
  } else if (entry->kind == CKvUiPrecisionComboBox::kPreset && entry->preset && !entry->preset->name.isEmpty()) {
    m_sheetList.currentPrecisionName = entry->preset->name.c_str();
    m_sheetList.currentPrecision = *entry->preset;
  }
}

// Builds one text to compare with m_listedJobOptions; any difference means the list has unsaved
// changes. An option missing here can change without being noticed, so a new one that goes into
// the list file must be added. Calling this also updates m_sheetList through collectJobValues.
CString CKvPublishDlg::listedJobOptions() {
  collectJobValues();
  const PublishManager& job = m_sheetList;
  CString held;
  // The bars keep neighbouring numbers apart: 1 and 11 give "1|11", 11 and 1 give "11|1", which
  // would be the same text without them.
  held.Format(L"%d|%d|%d|%d|%d|%d|%d|%d|%d|%d|%d|%d|%d|%d|%d|%d", job.publishTypeNumber(), job.includeBlockInfo,
              job.isSheetSet, job.isHomogeneous, job.noOfCopies, job.plotStampOn, job.viewFile, job.jobId,
              job.includeLayer, job.lineMerge, job.promptForDwfName, job.passwordProtection, job.promptForPassword,
              job.republishingMarkups, job.publishSheetSetMetadata, job.publishSheetMetadata);
  // Each text after a line break, which none of them holds.
  for (const CString* text : {&job.dwfName, &job.outputFolder, &job.password, &job.blockTemplateFile,
                              &job.sheetSetName, &job.selectionSetName, &job.profileName, &job.categoryName,
                              &job.logFilePath, &job.currentPrecisionName, &job.options3dDwf}) {
    held += L'\n';
    held += *text;
  }
  return held;
}

// The 3D DWF boxes are the user's; the records (and the DSD file) keep
// what they show.
bool CKvPublishDlg::syncThreeDFlags() {
  bool changed = false;
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    PublishLayoutRecord* record = m_list.recordAt(row);
    // A row without a created check box has nothing to read, so its record keeps the flag it has.
    if (!record || !record->checkBox || !record->checkBox->GetSafeHwnd()) continue;
    const int ticked = record->checkBox->SendMessage(BM_GETCHECK) == BST_CHECKED ? 1 : 0;
    // Both sides are brought to 0 or 1 before comparing, so another non-zero flag value does not
    // count as a change.
    if (ticked != (record->is3dDWG() ? 1 : 0)) changed = true;
    record->set3dDWG(ticked);
  }
  return changed;
}

void CKvPublishDlg::OnPublish() {
  // 1: the settings.
  if (m_key.isOpen()) {
    // The settings are written before the first question is asked, so they are kept even if the
    // user then cancels the password or the file choice and the dialog stays open.
    m_key.SetValueB(L"IncludeLayout", m_sheetList.includeLayouts);
    m_key.SetValueB(L"IncludeModel", m_sheetList.includeModel);
    m_key.SetValueB(L"AddDwgNamePrefix", m_sheetList.addNamePrefix);
    m_key.SetValueB(L"show_Ctrol_Infor", m_detailsShown);
  }
  jwutads::setVar(L"PUBLISHALLSHEETS", static_cast<short>(m_allOpen.GetCheck() == BST_CHECKED ? 1 : 0), true);
  resbuf background{};
  if (kvedGetVar(L"BACKGROUNDPLOT", &background) == RTNORM) {
    short bits = background.resval.rint;
    // Only the bit of value 2 follows the box and the other bits stay: 1 becomes 3 when it is
    // ticked, 3 becomes 1 when it is not.
    bits = IsDlgButtonChecked(kBackgroundId) == BST_CHECKED ? static_cast<short>(bits | 2) : static_cast<short>(bits & ~2);
    background.restype = RTSHORT;
    background.resval.rint = bits;
    kvedSetVar(L"BACKGROUNDPLOT", &background);
  }
  if (m_key.isOpen()) m_key.SetValueB(L"DefaultPublishOrder", m_publishOrder);
  saveColumnWidths();
  // Must precede the saving below and the later steps, which read the stamp and the other options
  // from m_sheetList.
  collectJobValues();
  if (m_key.isOpen()) {
    if (m_ownOptions)
      m_sheetList.saveReg(m_key);
    else
      m_sheetList.savePublishDlgReg(m_key);
  }

  // 2: the password asked now.
  const int type = m_sheetList.publishType;
  // Asked only for DWF and DWFx. Cancelling ends the attempt before any job starts, and the dialog
  // stays open.
  if (m_sheetList.promptForPassword && (type == PublishManager::kPublishDWF || type == PublishManager::kPublishDWFx)) {
    CKvPublishPasswordDialog password(this, m_resources);
    password.kind = CKvPublishPasswordDialog::kDwf;
    if (password.DoModal() != IDOK) return;
    m_sheetList.password = password.password;
  }

  // 3: the plot stamp file.
  if (m_sheetList.plotStampOn) {
    CKvPlotstampMark mark;
    // Without a loadable stamp file the job goes on with stamping switched off instead of failing.
    if (mark.loadDefaultPlotStampFile(0, 1) != RTNORM) m_sheetList.plotStampOn = 0;
  }

  // 4: the output file of a multi-sheet job.
  if (m_sheetList.pageType == PublishManager::kMultiSheet) {
    if (type == PublishManager::kPublishPageSetupDevice) {
      // Plotters and single-sheet jobs have no common output file, so a name left from an earlier
      // attempt is cleared.
      m_sheetList.multiSheetOutputFile.Empty();
    } else if (m_sheetList.promptForDwfName) {
      const CString name = m_sheetList.dwfName.IsEmpty() ? CString(L"Drawing1") : m_sheetList.dwfName;
      const CString chosen = askPublishOutputFile(type, name, m_sheetList.outputFolder);
      if (chosen.IsEmpty()) return;
      m_sheetList.multiSheetOutputFile = chosen;
    } else if (!confirmOutputFile()) {
      return;
    }
  } else {
    m_sheetList.multiSheetOutputFile.Empty();
  }

  // 5: the list may be saved first; the answer does not stop the job.
  askSaveSheetList();

  // 6, 7: the sheets in display order.
  const bool reverse = GetDlgItem(kOrderId)->IsWindowEnabled() && m_publishOrder == 0;
  // Rows without a record are left out. For rows A, B, C the job gets C, B, A in reverse order;
  // the list on screen is not changed.
  std::vector<PublishLayoutRecord*> records;
  for (int row = 0; row < m_list.GetItemCount(); ++row)
    if (PublishLayoutRecord* record = m_list.recordAt(row)) records.push_back(record);
  if (reverse) std::reverse(records.begin(), records.end());

  CString copies;
  m_copies.GetWindowText(copies);
  // The job told which sheets failed and why; the run fails as well.
  if (zarnPublish(&m_sheetList, records, IsDlgButtonChecked(kBackgroundId) == BST_CHECKED ? 1 : 0,
                  leadingNumber(copies), false) != eOk)
    zarnNoteRunFailure(ResText(48351, L"sheets of the publish job were not published").load());
  // The dialog closes even when sheets failed; the failure has been noted above and is not a
  // reason to stay open.
  CKvUiCmdDialog::OnOK();
}

// The folder the job writes into: a relative output folder lies below the
// folder of the first sheet's drawing, as the publish job takes it.
CString CKvPublishDlg::jobOutputFolder() const {
  // With the first drawing at "C:\jobs\a.dwg", the folder "out" gives "C:\jobs\out" and an empty
  // folder gives "C:\jobs\". A leading slash or a colon in second place marks a folder as not
  // relative, and it is returned as it stands.
  CString folder = m_sheetList.outputFolder;
  const bool relative = folder.IsEmpty() || !(folder[0] == L'\\' || folder[0] == L'/' ||
                                              (folder.GetLength() >= 2 && folder[1] == L':'));
  // The first row that has a record, not simply row 0.
  const PublishLayoutRecord* first = nullptr;
  for (int row = 0; row < m_list.GetItemCount() && !first; ++row) first = m_list.recordAt(row);
  if (!relative || !first || !first->drawing) return folder;
  while (folder.Left(2) == L".\\" || folder.Left(2) == L"./") folder = folder.Mid(2);
  const CString drawing = first->drawing->path.c_str();
  // Paths may mix both kinds of slash, so the later of the two positions counts; -1 for both means
  // the path has no folder part.
  const int slash = std::max(drawing.ReverseFind(L'\\'), drawing.ReverseFind(L'/'));
  return (slash < 0 ? CString() : drawing.Left(slash + 1)) + folder;
}

// True lets OnPublish go on, false stops it. If the user declines to replace an existing file, a
// new one is asked for, and giving none counts as cancelling.
bool CKvPublishDlg::confirmOutputFile() {
  const int type = m_sheetList.publishType;
  CString path = jobOutputFolder();
  if (path.IsEmpty() || path.Right(1) != L"\\") path += L"\\";
  path += m_sheetList.dwfName;
  // The extension follows the publish type, which is why dwfName has to be kept without one.
  path += type == PublishManager::kPublishDWF ? L".dwf" : type == PublishManager::kPublishDWFx ? L".dwfx"
          : type == PublishManager::kPublishPDF ? L".pdf" : L"";
  if (!PathFileExistsW(path.GetString())) return true;
  CString message;
  message.Format(text(20686, L"<%s> already exists.Do you want to replace it ?"), path.GetString());
  if (KvUiMessageBox(message, text(202618, L"File Exists Alert"), MB_YESNO | MB_ICONEXCLAMATION) == IDYES) return true;
  const CString chosen = askPublishOutputFile(type, L"Drawing1", m_sheetList.outputFolder);
  if (chosen.IsEmpty()) return false;
  // The chosen path is split into the two members the job name is built from: "D:\out\set.pdf"
  // gives the folder "D:\out" and the name "set". Only the last extension is cut.
  const int slash = chosen.ReverseFind(L'\\');
  m_sheetList.outputFolder = slash < 0 ? CString() : chosen.Left(slash);
  CString file = slash < 0 ? chosen : chosen.Mid(slash + 1);
  const int dot = file.ReverseFind(L'.');
  if (dot >= 0) file = file.Left(dot);
  m_sheetList.dwfName = file;
  return true;
}

// The one selected sheet as the job would plot it, the dialog hidden for
// the while.
void CKvPublishDlg::OnPreview() {
  const std::vector<int> rows = selectedRows();
  // Both tests come before BeginEditorCommand, so each call of it is matched by
  // CompleteEditorCommand.
  if (rows.size() != 1) return;
  PublishLayoutRecord* record = m_list.recordAt(rows[0]);
  if (!record) return;
  BeginEditorCommand();
  zarnPreviewPublish(&m_sheetList, record);
  CompleteEditorCommand(TRUE);
}

void CKvPublishDlg::OnClose() {
  // Cancelling the question about saving the list keeps the dialog open; any other answer lets it
  // close.
  if (askSaveSheetList() == IDCANCEL) return;
  CKvUiCmdDialog::OnClose();
}

void CKvPublishDlg::OnCancel() {
  // Column widths are kept even when nothing is published.
  saveColumnWidths();
  CKvUiCmdDialog::OnCancel();
}

void CKvPublishDlg::OnDestroy() {
  CKvUiCmdDialog::OnDestroy();
  // The combo may never have been attached if the dialog failed to open. During WM_DESTROY the
  // child windows still exist, so the item data can still be read.
  if (!m_listName.GetSafeHwnd()) return;
  for (int i = 0; i < m_listName.GetCount(); ++i) delete static_cast<CString*>(m_listName.GetItemDataPtr(i));
  // Clears the items so that none keeps a pointer to a deleted string. m_namedList refers to one
  // of these strings and must not be followed after this.
  m_listName.ResetContent();
}

void CKvPublishDlg::saveColumnWidths() {
  if (!m_key.isOpen() || !m_list.GetSafeHwnd()) return;
  // These names must stay the same, and in the same column order, as in createColumns, which reads
  // the widths back.
  const wchar_t* const names[4] = {L"LIST_COL1", L"LIST_COL2", L"LIST_COL3", L"LIST_COL4"};
  for (int i = 0; i < 4; ++i) m_key.SetValueI(names[i], m_list.GetColumnWidth(i));
}
