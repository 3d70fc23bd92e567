// The manager's data, its life from construction to destruction, the
// window's set-up and layout, and the input it filters before the controls.
#include "LayerManage.h"

#include "../panes/LayerSetting.h"

#include "../frame/ModuleValues.h"
#include "../frame/StrataResources.h"
#include "../layers/LayerMessages.h"
#include "../layers/LayerTexts.h"
#include "../layers/LayerRowWriting.h"
#include "../panes/LayerPanes.h"
#include "../panes/MovableControls.h"
#include "../panes/PopTreeDialog.h"

#include <host/LayerCombo.h>
#include <host/PlotDeskServices.h>
#include <host/SysVars.h>
#include <host/UiLibrary.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbTransactionManager.h>
#include <drawing/ResBuf.h>
#include <mfc/Accelerators.h>
#include <mfc/DataExchange.h>
#include <mfc/ExtensionModule.h>
#include <mfc/Keyboard.h>
#include <win32/Resources.h>

#include <vector>

// Runs a dialog around one linked list of LayerRow copies that starts at a sentinel. OnCreate
// builds the splitter with the filter tree and the grid, OnInitDialog loads filters, rows and
// columns into them, and the later methods derive texts, button states and name checks from the
// same rows. filterTree points at the tree in use, the left pane's or the pop-up's; togglePopTree
// and closePopTree copy the items across and move the pointer, so an item handle from one tree
// means nothing in the other. Input passes PreTranslateMessage first, which holds mouse presses
// back while a name being edited is not valid.
IMPLEMENT_DYNAMIC(CLayerManage, CKvUiDialog)

int layerListSortColumn = 1;
int layerListSortAscending = 1;
int namedPlotStyles = 0;

namespace {

constexpr UINT kManagerTemplate = 300;
constexpr int kCurrentLayerEdit = 1000;
constexpr int kFirstButton = 1001;
// The control whose rectangle fitPaneFrame gives to the splitter's frame.
constexpr int kPlaceholder = 1015;
constexpr int kStatusLine = 1017;
constexpr int kSearchBox = 1018;
constexpr int kApply = 1020;
constexpr int kPopTreeButton = 1022;
// The size of columnTable and of the title table; record numbers run from 0 to 18, and
// initListColumns names record 18 by its number.
constexpr int kColumnCount = 19;
// Unscaled pixels: each use passes it through PxUiGetCtrlDPISize.
constexpr int kTreeWidth = 153;

// Stratares strings of the column titles, in column order.
constexpr unsigned kColumnTitles[kColumnCount] = {160, 161, 162, 163, 164, 165, 166, 167, 230, 168,
                                                  169, 170, 171, 172, 173, 174, 237, 175, 176};

// On failure, or when the variable is not a short, value stays untouched and the result is false.
// The callers join the result with a test for 0, so an unreadable variable leaves their flag at 0.
bool managerShortVariable(const wchar_t* name, short& value) {
  resbuf buffer{};
  if (kvedGetVar(name, &buffer) != RTNORM || buffer.restype != RTSHORT) return false;
  value = buffer.resval.rint;
  return true;
}

}  // namespace

// Three id ranges end in onListCommand and one in onTreeCommand. 32837 is the tree's last id and
// 32838 the list's next one, so a new menu command must take an id on the right side of that
// border.
BEGIN_MESSAGE_MAP(CLayerManage, CKvUiDialog)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_BN_CLICKED(1001, &CLayerManage::OnNewPropertyFilter)
  ON_BN_CLICKED(1004, &CLayerManage::newLayer)
  ON_BN_CLICKED(1005, &CLayerManage::newVpFrozenLayer)
  ON_BN_CLICKED(1006, &CLayerManage::deleteLayers)
  ON_BN_CLICKED(1007, &CLayerManage::setCurrentLayer)
  ON_BN_CLICKED(1003, &CLayerManage::layerStates)
  ON_BN_CLICKED(1008, &CLayerManage::OnNothing)
  ON_BN_CLICKED(1009, &CLayerManage::openLayerSettings)
  ON_BN_CLICKED(kApply, &CLayerManage::OnApply)
  ON_BN_CLICKED(kPopTreeButton, &CLayerManage::togglePopTree)
  ON_EN_CHANGE(kSearchBox, &CLayerManage::OnSearchChanged)
  ON_MESSAGE(kLayerListEditEnded, &CLayerManage::OnCellEditEnd)
  ON_COMMAND_RANGE(12771, 12816, &CLayerManage::onListCommand)
  ON_COMMAND_RANGE(32838, 32842, &CLayerManage::onListCommand)
  ON_COMMAND_RANGE(33000, 34000, &CLayerManage::onListCommand)
  ON_COMMAND_RANGE(32820, 32837, &CLayerManage::onTreeCommand)
  ON_BN_CLICKED(1002, &CLayerManage::OnNewGroupFilter)
END_MESSAGE_MAP()

CLayerManage::CLayerManage(CWnd* parent, HINSTANCE resources) : CKvUiDialog(kManagerTemplate, parent, resources) {
  startTransaction();
  // The sentinel stands for no layer: every walk over the rows starts at rows->next.
  rows = new LayerRow;
  columnTable = new ColumnRecord[kColumnCount];
  popTree = new CPopTreeDialog;
  // Without a resource module the handle stays null, and translateAccelerator then handles no key.
  if (HINSTANCE strata = getModuleResourceHandle()) accelerators = ::LoadAcceleratorsW(strata, MAKEINTRESOURCEW(403));
  allUsedLayersText = strataText(178, strataText(20009, L"所有使用的图层"));
  if (OdDbDatabase* database = workingDatabase())
    reselectKey = static_cast<int>(database->getCLAYER().asOldId());
  searchBox.SetCueText(strataText(20010, L"开始搜索"));
  searchBox.SetDefaultText(L"*");
}

// The rows and the column table go first, then the transaction is closed, and only after that is
// the host's layer combo call made, so it comes after the changes are committed.
CLayerManage::~CLayerManage() {
  freeLayerRows(&rows);
  delete[] columnTable;
  columnTable = nullptr;
  // Cancel has already aborted the transaction, so the count is asked before ending one.
  if (transactionManager && transactionManager->numActiveTransactions() > 0) transactionManager->endTransaction();
  zarnUpdateLayerComb();
  delete popTree;
  if (accelerators) ::DestroyAcceleratorTable(accelerators);
}

// Without a working drawing transactionManager becomes null and no transaction opens; OnInitDialog
// then ends the dialog with IDCANCEL.
void CLayerManage::startTransaction() {
  OdDbDatabase* database = workingDatabase();
  transactionManager = database ? database->transactionManager() : nullptr;
  if (transactionManager) transactionManager->startTransaction();
}

// The control members get their window handles only in the first exchange. Code that can run
// earlier, such as the layout called from OnSize, therefore tests m_hWnd before using them.
void CLayerManage::DoDataExchange(CDataExchange* exchange) {
  CKvUiDialog::DoDataExchange(exchange);
  DDX_Text(exchange, kCurrentLayerEdit, currentLayerText);
  // Index and id run in step: buttons[0] is control 1001, buttons[3] is 1004 and buttons[8] is
  // 1009.
  for (int index = 0; index < 9; ++index) DDX_Control(exchange, kFirstButton + index, buttons[index]);
  DDX_Control(exchange, kPlaceholder, placeholder);
  DDX_Control(exchange, kSearchBox, searchBox);
  DDX_Control(exchange, kPopTreeButton, popTreeButton);
  DDX_Control(exchange, kCurrentLayerEdit, currentLayerEdit);
  DDX_Control(exchange, kStatusLine, statusEdit);
}

// Null until the splitter has its window, and null when the pane holds another class, so callers
// test the result.
CLeftView* CLayerManage::leftView() const {
  return splitter.m_hWnd ? dynamic_cast<CLeftView*>(splitter.GetPane(0, 0)) : nullptr;
}

CRightView* CLayerManage::rightView() const {
  return splitter.m_hWnd ? dynamic_cast<CRightView*>(splitter.GetPane(0, 1)) : nullptr;
}

// Only a failure of the base class stops the creation. A failed frame or splitter returns 0 and
// leaves layerList null, which OnInitDialog answers by ending the dialog.
int CLayerManage::OnCreate(LPCREATESTRUCT create) {
  if (CKvUiDialog::OnCreate(create) == -1) return -1;
  StrataResourceScope resources;
  paneFrame = new CFrameWnd;
  // Created at 1 by 1 pixel, since fitPaneFrame sets the real size later. The destructor does not
  // delete the frame: a CFrameWnd deletes itself once its window is destroyed.
  if (!paneFrame->Create(nullptr, L"", WS_CHILD, CRect(0, 0, 1, 1), this)) {
    delete paneFrame;
    paneFrame = nullptr;
    return 0;
  }
  paneFrame->ShowWindow(SW_SHOW);
  if (!splitter.CreateStatic(paneFrame, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return 0;
  splitter.CreateView(0, 0, RUNTIME_CLASS(CLeftView), CSize(PxUiGetCtrlDPISize(kTreeWidth), PxUiGetCtrlDPISize(100)),
                      nullptr);
  splitter.CreateView(0, 1, RUNTIME_CLASS(CRightView), CSize(PxUiGetCtrlDPISize(100), PxUiGetCtrlDPISize(100)),
                      nullptr);
  CRect client;
  GetClientRect(&client);
  // The tree column starts at its minimum width and the list takes the rest. With a client width
  // of 900 at scale 1 that gives 153 and 747 pixels; the list's minimum is 200.
  splitter.SetColumnInfo(0, PxUiGetCtrlDPISize(kTreeWidth), PxUiGetCtrlDPISize(kTreeWidth));
  splitter.SetColumnInfo(1, client.Width() - PxUiGetCtrlDPISize(kTreeWidth), PxUiGetCtrlDPISize(200));
  splitter.RecalcLayout();
  CLeftView* left = leftView();
  CRightView* right = rightView();
  // The views are created directly in the splitter, without a frame that would send them their
  // initial update, so OnInitialUpdate is called by hand before their tree and list are used.
  if (left) {
    left->OnInitialUpdate();
    left->setOwner(this);
    filterTree = &left->tree();
  }
  if (right) {
    right->OnInitialUpdate();
    right->setOwner(this);
    layerList = &right->list();
  }
  return 0;
}

// The placeholder is registered for stretching in OnInitDialog, and the frame copies its rectangle
// here, converted from screen to client coordinates. The early return covers size messages that
// arrive before the controls are attached.
void CLayerManage::fitPaneFrame() {
  if (!paneFrame || !paneFrame->m_hWnd || !placeholder.m_hWnd) return;
  CRect rect;
  placeholder.GetWindowRect(&rect);
  ScreenToClient(&rect);
  paneFrame->MoveWindow(&rect);
  paneFrame->ShowWindow(SW_SHOW);
}

BOOL CLayerManage::OnInitDialog() {
  SetDialogName(L"LAYERMANAGER");
  CKvUiDialog::OnInitDialog();
  searchBox.ModifyStyle(WS_TABSTOP, 0);
  for (int id : {1000, 1017}) StretchControlXY(id, 100, 0);
  for (int id : {1018, 1008, 1009}) MoveControlX(id, 100);
  for (int id : {1017, kPopTreeButton}) MoveControlY(id, 100);
  for (int id : {IDOK, IDCANCEL, kApply, 9}) MoveControlXY(id, 100, 100);
  StretchControlXY(1015, 100, 100);
  if (!RestoreStoredPlacement()) {
    CRect rect;
    GetWindowRect(&rect);
    MoveWindow(rect.left, rect.top, PxUiGetCtrlDPISize(910), PxUiGetCtrlDPISize(383));
    CenterWindow();
  }
  // TILEMODE 0 means a layout is active. paperSpace has to be known before initListColumns and
  // restoreColumnOrder, which choose the columns and the stored names by it.
  short tileMode = 1;
  paperSpace = managerShortVariable(L"TILEMODE", tileMode) && tileMode == 0 ? 1 : 0;
  if (layerList) {
    layerList->SetPaperSpace(paperSpace);
    layerList->Header().EnableToolTip(TRUE);
  }
  fitPaneFrame();

  // 16 pixels a side, scaled when one pixel scales to something other than 1: at double scale the
  // images are 32 by 32.
  const int side = PxUiGetCtrlDPISize(1) != 1 ? PxUiGetCtrlDPISize(16) : 16;
  treeImages.Create(side, side, ILC_COLOR24 | ILC_MASK, 3, 3);
  if (HBITMAP strip = ::LoadBitmapW(getModuleResourceHandle(), MAKEINTRESOURCEW(513))) {
    // White becomes the transparent colour. The image list keeps its own copy, so the bitmap can
    // be deleted right after.
    treeImages.Add(CBitmap::FromHandle(strip), RGB(255, 255, 255));
    ::DeleteObject(strip);
  }
  if (filterTree) filterTree->SetImageList(&treeImages, TVSIL_NORMAL);

  // Null when OnCreate could not build the panes; everything below relies on the list.
  if (!layerList) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // The columns must exist before their order is restored, because the order array has one entry
  // for each column in the header.
  initListColumns();
  restoreColumnOrder();
  initControlImages();
  short styleMode = 1;
  namedPlotStyles = managerShortVariable(L"PSTYLEMODE", styleMode) && styleMode == 0 ? 1 : 0;
  searchBox.SetWindowText(strataText(184, L"*"));

  OdDbDatabase* database = workingDatabase();
  if (!database || !database->getCLAYER().isValid()) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // The rows are loaded and the invert check is set before the tree is rebuilt; the sort comes
  // last, with the column and direction kept from the previous opening.
  if (loadFilters()) {
    loadRows();
    updateCurrentLayerText();
    if (CLeftView* left = leftView()) left->setInvertCheck(docData().docData() != 0);
    rebuildFilterTree(filterTree);
    int showTree = 0;
    GetDialogData(L"ShowFilterTree", showTree);
    if (CLeftView* left = leftView()) left->collapseUnlessShown(showTree != 0);
    layerList->Sort(layerListSortColumn, layerListSortAscending != 0);
  }
  UpdateData(FALSE);
  // Disabled only after the lists are filled, so the button starts off whatever the filling did to
  // it.
  enableApply(false);
  fitPaneFrame();
  layoutStatusLine();
  updateStatusLine();
  layerList->SetFocus();
  // FALSE tells the dialog manager that the focus is already set; TRUE would move it from the list
  // to the first tab stop.
  return FALSE;
}

// rowsByKey holds plain pointers into the row list, so it is emptied and filled again with each
// load. Code that frees a row must also take it out of the map. For a duplicate key, emplace keeps
// the first row in name order.
void CLayerManage::loadRows() {
  loadLayerRows(rows);
  sortLayerRowsByName(rows);
  rowsByKey.clear();
  for (LayerRow* row = rows->next; row; row = row->next) rowsByKey.emplace(row->key, row);
}

void CLayerManage::initListColumns() {
  for (int index = 0; index < kColumnCount; ++index) {
    const CString title = strataText(kColumnTitles[index]);
    // At most 47 characters are copied. wcsncpy writes no terminator when the title is that long
    // or longer, so the next line sets it.
    wcsncpy(columnTable[index].title, title.GetString(), 47);
    columnTable[index].title[47] = L'\0';
  }
  layerList->SetExtendedStyle(layerList->GetExtendedStyle() | LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT |
                              LVS_EX_HEADERDRAGDROP);
  // Maps list columns to records. In model space the records are 0 to 11 and 18, 13 columns in
  // all, so column 12 shows record 18. In paper space all 19 records appear and column and record
  // numbers agree.
  std::vector<int> records;
  for (int index = 0; index < 12; ++index) records.push_back(index);
  if (paperSpace)
    for (int index = 12; index < kColumnCount; ++index) records.push_back(index);
  else
    records.push_back(18);
  for (size_t column = 0; column < records.size(); ++column) {
    const ColumnRecord& record = columnTable[records[column]];
    // Tested by record and not by column, because record 18 sits in column 12 or in column 18
    // depending on the space.
    const int kind = records[column] == 1 || records[column] == 18 ? 1 : 0;
    layerList->InsertColumnWithKind(static_cast<int>(column), record.title, LVCFMT_LEFT, record.width, kind, 0,
                                    static_cast<int>(column));
  }
  layerList->SetRowHeight(PxUiGetCtrlDPISize(17));
  // Measures every column first; the stored widths are applied afterwards, so they take precedence
  // over the measured ones.
  layerList->AutoSizeColumns(-1);
  GetColumnSizes(layerList);
}

// All or nothing: if one position is not stored, the default order stays, since a partly filled
// array would name column 0 several times. Model and paper space use separate names because their
// column counts differ, and these names must match those written in OnDestroy.
void CLayerManage::restoreColumnOrder() {
  CHeaderCtrl* header = layerList ? layerList->GetHeaderCtrl() : nullptr;
  const int count = header ? header->GetItemCount() : 0;
  std::vector<int> order(static_cast<size_t>(count));
  for (int index = 0; index < count; ++index) {
    CString name;
    name.Format(paperSpace ? L"PSpace_ListOreder%d" : L"MSpace_ListOreder%d", index);
    if (!GetDialogData(name, order[static_cast<size_t>(index)])) return;
  }
  if (count > 0) layerList->SetColumnOrderArray(count, order.data());
}

void CLayerManage::initControlImages() {
  // In button order from control 1001 on: 1001 takes bitmap 521, 1004 takes 517 and 1009 takes
  // 516.
  static const int kBitmaps[9] = {521, 522, 523, 517, 518, 519, 520, 515, 516};
  for (int index = 0; index < 9; ++index) {
    buttons[index].SetFlat(true, true);
    buttons[index].SetBitmaps(kBitmaps[index], RGB(255, 255, 255));
  }
  popTreeButton.SetFlat(true, true);
  popTreeButton.SetBitmaps(530, RGB(255, 255, 255));
  static const struct {
    int control;
    int text;
  } kTips[] = {{1000, 136}, {1001, 126}, {1002, 127}, {1003, 128}, {1004, 129}, {1005, 130}, {1006, 131},
               {1007, 132}, {1008, 111}, {1009, 133}, {1017, 137}, {1018, 138}, {kPopTreeButton, 142}};
  if (toolTip.Create(this)) {
    for (const auto& tip : kTips)
      if (CWnd* control = GetDlgItem(tip.control)) toolTip.AddTool(control, strataText(tip.text));
    toolTip.Activate(TRUE);
  }
  // These four buttons stand above the list pane and move sideways with the splitter bar, through
  // shiftSplitterFollowers.
  for (int id : {1004, 1005, 1006, 1007}) splitterFollowers.Add(static_cast<DWORD>(id));
}

// The child windows still exist while the parent handles WM_DESTROY, so widths and column order
// can be read here; in the destructor the list window would be gone.
void CLayerManage::OnDestroy() {
  if (layerList && layerList->m_hWnd) {
    SaveColumnSizes(layerList);
    CHeaderCtrl* header = layerList->GetHeaderCtrl();
    const int count = header ? header->GetItemCount() : 0;
    std::vector<int> order(static_cast<size_t>(count));
    if (count > 0 && layerList->GetColumnOrderArray(order.data(), count)) {
      for (int index = 0; index < count; ++index) {
        CString name;
        name.Format(paperSpace ? L"PSpace_ListOreder%d" : L"MSpace_ListOreder%d", index);
        SetDialogData(name, order[static_cast<size_t>(index)]);
      }
    }
  }
  // Comes before the base class call, while the left tree can still receive the pop-up's items.
  closePopTree();
  CKvUiDialog::OnDestroy();
}

// The base class goes first: the frame and the status line are placed from the positions the
// controls have after the resize.
void CLayerManage::OnSize(UINT type, int cx, int cy) {
  CKvUiDialog::OnSize(type, cx, cy);
  fitPaneFrame();
  layoutStatusLine();
}

// Only the left edge of the status line moves; its right edge stays. With the button from 10 to 30
// at scale 1, the line starts at 35 when the tree is hidden and at 10, over the hidden button's
// place, when it is shown.
void CLayerManage::layoutStatusLine() {
  if (!statusEdit.m_hWnd || !popTreeButton.m_hWnd) return;
  CRect button;
  popTreeButton.GetWindowRect(&button);
  ScreenToClient(&button);
  CRect status;
  statusEdit.GetWindowRect(&status);
  ScreenToClient(&status);
  if (treeHidden) {
    popTreeButton.ShowWindow(SW_SHOW);
    status.left = button.right + PxUiGetCtrlDPISize(5);
  } else {
    popTreeButton.ShowWindow(SW_HIDE);
    status.left = button.left;
  }
  statusEdit.MoveWindow(&status);
}

void CLayerManage::shiftSplitterFollowers(int dx) {
  shiftDialogControls(*this, splitterFollowers, dx);
  // RDW_UPDATENOW paints at once instead of waiting for the next paint message, so the moved
  // buttons leave no traces behind.
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

// Measures button 1004 against the list pane and shifts all followers by the same distance, which
// keeps their spacing. With the pane at 400 and the button at 380, they move 20 to the right. Both
// rectangles are in screen coordinates, so the difference needs no conversion.
void CLayerManage::alignSplitterFollowers() {
  CWnd* pane = splitter.m_hWnd ? splitter.GetPane(0, 1) : nullptr;
  CWnd* first = GetDlgItem(1004);
  if (!pane || !first) return;
  CRect paneRect;
  CRect firstRect;
  pane->GetWindowRect(&paneRect);
  first->GetWindowRect(&firstRect);
  const int dx = paneRect.left - firstRect.left;
  if (dx != 0) shiftSplitterFollowers(dx);
}

void CLayerManage::copyTreeItems(CTreeCtrl& source, CTreeCtrl& target, HTREEITEM item, HTREEITEM targetParent,
                                 HTREEITEM targetAfter) {
  if (!source.m_hWnd || !target.m_hWnd) return;
  // Only the outermost call passes null. The recursion passes existing children alone; a null
  // there would empty the target in the middle of the copy.
  if (!item) {
    target.DeleteAllItems();
    item = source.GetRootItem();
    targetParent = TVI_ROOT;
    targetAfter = TVI_LAST;
  }
  for (; item; item = source.GetNextSiblingItem(item)) {
    wchar_t text[1024] = {};
    TVITEMW read{};
    read.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_PARAM | TVIF_HANDLE;
    read.hItem = item;
    read.pszText = text;
    read.cchTextMax = 1024;
    read.stateMask = TVIS_SELECTED | TVIS_EXPANDED;
    source.GetItem(&read);
    // Texts longer than 1023 characters arrive cut, because of the buffer above. The item data is
    // copied as a bare value, so both trees refer to the same filter objects.
    HTREEITEM made = target.InsertItem(text, read.iImage, read.iSelectedImage, targetParent, targetAfter);
    target.SetItemData(made, read.lParam);
    if (HTREEITEM child = source.GetChildItem(item)) copyTreeItems(source, target, child, made, TVI_LAST);
    // Expanding comes after the children are inserted, since an item without children cannot be
    // expanded.
    if (read.state & TVIS_EXPANDED) target.Expand(made, TVE_EXPAND);
    if (read.state & TVIS_SELECTED) target.SelectItem(made);
    targetAfter = made;
  }
}

// Does nothing when no pop-up is open, so callers need not check. The items are copied back before
// the window is destroyed, with copyingTree set because selecting an item in the target notifies
// its owner.
void CLayerManage::closePopTree() {
  if (!popTree || !popTree->m_hWnd) return;
  CLeftView* left = leftView();
  if (left) {
    copyingTree = true;
    copyTreeItems(popTree->tree(), left->tree(), nullptr, nullptr, nullptr);
    copyingTree = false;
  }
  popTree->DestroyWindow();
  if (left) filterTree = &left->tree();
}

// Opens the pop-up or closes an open one. filterTree changes only after a successful Create and
// copy; if Create fails, the left tree stays in use.
void CLayerManage::togglePopTree() {
  if (popTree && popTree->m_hWnd) {
    closePopTree();
    return;
  }
  if (!popTree || !filterTree) return;
  StrataResourceScope resources;
  popTree->setOwner(this);
  if (!popTree->Create(CPopTreeDialog::kTemplateId, this)) return;
  copyingTree = true;
  copyTreeItems(*filterTree, popTree->tree(), nullptr, nullptr, nullptr);
  copyingTree = false;
  filterTree = &popTree->tree();
  // A child of the dialog, its top-left corner at the button's bottom-left.
  CRect button;
  popTreeButton.GetWindowRect(&button);
  ScreenToClient(&button);
  CRect own;
  popTree->GetWindowRect(&own);
  popTree->SetWindowPos(&CWnd::wndTop, button.left, button.bottom, own.Width(), own.Height(), 0);
  popTree->ShowWindow(SW_SHOW);
  popTree->SetFocus();
}

// Shared small operations -----------------------------------------------------------------

void CLayerManage::updateCurrentLayerText() {
  CString name;
  CString description;
  for (const LayerRow* row = rows ? rows->next : nullptr; row; row = row->next) {
    if (row->state == 1) {
      name = row->name;
      description = row->description;
      break;
    }
  }
  CString text;
  // Each string must keep its placeholders: string 183 receives the name alone, string 123 the
  // name and then the description.
  if (description.IsEmpty())
    text.Format(strataText(183, L"Current layer: %s"), name.GetString());
  else
    text.Format(strataText(123, L"Current layer: %s - %s"), name.GetString(), description.GetString());
  // Stored as well as shown, so that the UpdateData(FALSE) in OnInitDialog writes the same text
  // again and not an older one.
  currentLayerText = text;
  if (currentLayerEdit.m_hWnd) currentLayerEdit.SetWindowText(text);
}

void CLayerManage::updateStatusLine() {
  CString itemText;
  if (filterTree && filterTree->m_hWnd) {
    if (HTREEITEM selected = filterTree->GetSelectedItem()) itemText = filterTree->GetItemText(selected);
  }
  CString text;
  // The first number counts the lines now in the list, the second all rows after the sentinel.
  // Without a selected tree item the name part is empty.
  text.Format(strataText(182, L"%s: %d layers shown of %d layers in all"), itemText.GetString(),
              layerList ? layerList->GetItemCount() : 0, countRows());
  if (statusEdit.m_hWnd) statusEdit.SetWindowText(text);
}

// Control 1006 needs at least one selected line and 1007 exactly one: with three selected, 1006 is
// on and 1007 off. EnableWindow is called only when the state changes, which spares repaints while
// the selection moves.
void CLayerManage::updateRowButtons() {
  if (!layerList || !layerList->m_hWnd) return;
  const UINT selected = layerList->GetSelectedCount();
  CWnd* remove = GetDlgItem(1006);
  CWnd* current = GetDlgItem(1007);
  if (remove && (remove->IsWindowEnabled() != FALSE) != (selected > 0)) remove->EnableWindow(selected > 0);
  if (current && (current->IsWindowEnabled() != FALSE) != (selected == 1)) current->EnableWindow(selected == 1);
}

void CLayerManage::enableApply(bool enable) {
  if (CWnd* apply = GetDlgItem(kApply)) apply->EnableWindow(enable);
}

void CLayerManage::selectLine(int line) {
  if (!layerList || !layerList->m_hWnd) return;
  layerList->SelectOnly(line);
  layerList->EnsureVisible(line, FALSE);
}

int CLayerManage::countRows() const { return countLayerRows(rows); }

// Falls back to layer 0, which every drawing has, when no row is marked current.
CString CLayerManage::currentLayerName() const {
  for (const LayerRow* row = rows ? rows->next : nullptr; row; row = row->next)
    if (row->state == 1) return row->name;
  return L"0";
}

// Changes the row copies only and leaves the Apply button to the caller. Dependent and frozen rows
// and those marked for deletion (-1) are refused with a message. With states 1, -1, 0, choosing
// the third row gives 0, -1, 1.
bool CLayerManage::makeRowCurrent(LayerRow* row) {
  if (!row) return false;
  if (row->state == 1) return true;
  if (row->dependent || row->isFrozen || row->state == -1) {
    msgLayerCannotBeCurrent(this);
    return false;
  }
  // Only the former current row gives up its state: rows marked for
  // deletion stay marked.
  for (LayerRow* other = rows->next; other; other = other->next)
    if (other->state == 1) other->state = 0;
  row->state = 1;
  updateCurrentLayerText();
  if (layerList && layerList->m_hWnd) layerList->Invalidate();
  return true;
}

// True only for an edit in the name column; an open editor in another column does not count.
bool CLayerManage::isListEditing() const {
  return layerList && layerList->GetEditItem() >= 0 && layerList->GetEditColumn() == CKvLayerListCtrl::kName;
}

// True as well when no name is being edited, so callers can ask at any time. The text is trimmed
// before the checks, and the edited row is left out of the duplicate search, so an unchanged name
// passes.
bool CLayerManage::isNameEditValid() {
  if (!layerList || layerList->GetEditItem() < 0 || layerList->GetEditColumn() != CKvLayerListCtrl::kName) return true;
  CString text = layerList->GetEditText();
  text.Trim();
  return !text.IsEmpty() && text.GetLength() <= kMaxSymbolNameLength && isValidSymbolName(text) &&
         !isLayerNameTaken(rows, text, layerList->GetItemRow(layerList->GetEditItem()));
}

bool CLayerManage::isNameTakenByOtherRow(const wchar_t* name, const LayerRow* row) {
  return isLayerNameTaken(rows, name, row);
}

int CLayerManage::translateAccelerator(MSG* msg) {
  // Keys typed into text fields stay there.
  const HWND focus = ::GetFocus();
  if (focus && (focus == searchBox.m_hWnd || (layerList && layerList->Editor() && focus == layerList->Editor()->m_hWnd)))
    return 0;
  if (!accelerators || !m_hWnd || !::TranslateAcceleratorW(m_hWnd, accelerators, msg)) return 0;
  if (msg->message == WM_KEYDOWN && msg->wParam == 'I' && !(treeHidden && !(popTree && popTree->m_hWnd))) {
    if (CLeftView* left = leftView()) left->toggleInvert();
  }
  return 1;
}

BOOL CLayerManage::PreTranslateMessage(MSG* msg) {
  if (toolTip.m_hWnd) toolTip.RelayEvent(msg);
  switch (msg->message) {
    case WM_KEYDOWN:
      // Swallowed unless the list's editor is open, so that Space does not press the focused
      // button.
      if (msg->wParam == VK_SPACE && !(layerList && layerList->Editor())) return TRUE;
      if (msg->wParam == 'A' && (::GetKeyState(VK_CONTROL) & 0x8000) && layerList && layerList->m_hWnd &&
          msg->hwnd != layerList->m_hWnd) {
        // The list gets a copy addressed to itself, so Ctrl+A works from other controls too. If
        // the list does not take it, the original message goes on unchanged.
        MSG forwarded = *msg;
        forwarded.hwnd = layerList->m_hWnd;
        if (layerList->PreTranslateMessage(&forwarded)) return TRUE;
      }
      // Enter on button 1004, and below on 1005, runs the button's own command before the base
      // class can treat the key as the dialog's default action.
      if (msg->wParam == VK_RETURN && msg->hwnd == GetDlgItem(1004)->GetSafeHwnd()) {
        newLayer();
        return TRUE;
      }
      if (msg->wParam == VK_RETURN && msg->hwnd == GetDlgItem(1005)->GetSafeHwnd()) {
        newVpFrozenLayer();
        return TRUE;
      }
      break;
    // The pop-up's own button is left out of the closing test: closing on the press would make the
    // click that follows open it again. The two new-filter buttons are left out so that the pop-up
    // stays open for their commands.
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      // The pop-up is a child of the dialog: clicks in it keep it open.
      if (msg->message == WM_LBUTTONDOWN && popTree && popTree->m_hWnd && msg->hwnd != popTreeButton.m_hWnd &&
          msg->hwnd != buttons[0].m_hWnd && msg->hwnd != buttons[1].m_hWnd && msg->hwnd != popTree->m_hWnd &&
          !::IsChild(popTree->m_hWnd, msg->hwnd))
        closePopTree();
      // A left press on Cancel goes through even with an invalid name, so the user can still leave
      // the dialog.
      const bool onCancel = ::GetDlgCtrlID(msg->hwnd) == IDCANCEL;
      if (!(msg->message == WM_LBUTTONDOWN && onCancel) && !isNameEditValid()) {
        // A pending name that does not pass keeps the focus in the list's editor.
        if (layerList) layerList->SetFocus();
        return TRUE;
      }
      break;
    }
    default:
      break;
  }
  // Reached only by messages the switch above did not consume, so a swallowed key triggers no
  // accelerator either.
  if (translateAccelerator(msg)) return TRUE;
  return CKvUiDialog::PreTranslateMessage(msg);
}

// Stores what OnInitDialog reads at the next opening: sort column and direction, the inversion,
// and whether the tree is shown. treeHidden is written reversed, so 1 means shown.
void CLayerManage::storeClosingState() {
  if (layerList) {
    layerListSortColumn = layerList->SortColumn();
    layerListSortAscending = layerList->SortAscending() ? 1 : 0;
  }
  docData().docData() = isTreeInverted() ? 1 : 0;
  SetDialogData(L"ShowFilterTree", treeHidden ? 0 : 1);
}

// The settings dialog takes its template from the current resource module.
void CLayerManage::openLayerSettings() {
  // Remembered because refilling the list must not change whether there are edits to apply; the
  // state is put back after refreshList.
  CWnd* applyButton = GetDlgItem(kApply);
  const bool applyWasEnabled = applyButton && applyButton->IsWindowEnabled();
  INT_PTR answer = IDCANCEL;
  {
    // The block ends the resource scope as soon as the settings dialog closes, before the list is
    // refreshed.
    StrataResourceScope scope;
    CLayerSetting settings;
    answer = settings.DoModal();
  }
  if (answer == IDOK) {
    refreshList();
    enableApply(applyWasEnabled);
    kvedUpdateDisplay();
    // New-layer evaluation may have been switched: the unreconciled item
    // comes or goes, and shown it lists what the settings now say.
    updateUnreconciledFilter();
    // Asked after updateUnreconciledFilter, because that call can remove the item and so change
    // the selection.
    if (filterTree && filterTree->m_hWnd && itemKind(filterTree->GetSelectedItem()) == kUnreconciledKind) {
      showUnreconciledRows();
      updateStatusLine();
    }
  }
  if (CKvLayerListCtrl* layers = list()) layers->Invalidate();
}
