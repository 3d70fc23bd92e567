// The palette dialog's data: construction, its controls, columns and
// placement, and the full rebuild that brings it into step with the drawing.
#include "LayerPaletteDlg.h"

#include "../frame/ModuleValues.h"
#include "../frame/StrataResources.h"
#include "../hooks/LayerHooks.h"
#include "../layers/LayerMessages.h"
#include "../layers/LayerTexts.h"
#include "../layers/LayerRowWriting.h"
#include "../list/LayerListCtrl.h"
#include "../panes/MovableControls.h"

#include <host/LayerCombo.h>
#include <host/SysVars.h>
#include <host/UiLibrary.h>
#include <host/WcMatch.h>
#include <host/ui/KvUiMessageBox.h>
#include <host/ui/UiServices.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/ResBuf.h>
#include <kitbase/utils/SystemVariables.h>
#include <mfc/DataExchange.h>
#include <mfc/GdiObjects.h>
#include <win32/Resources.h>

#include <algorithm>
#include <vector>

// Set by refresh, and true only when PSTYLEMODE was read and is 0. layerPlotStyleName chooses by
// it between the layer's own style name and one made from its colour.
BOOL g_bNamedPlotStyles = FALSE;
// Held outside the dialog, so the sort choice outlives the dialog object. refresh hands both
// values to the list after each rebuild.
int layerPaletteSortColumn = 1;
int layerPaletteSortAscending = 1;

namespace {

constexpr int kPalCurrentLayerLine = 21024;
// The first of nine consecutive ids, 21025 to 21033, which belong to m_btn[0] to m_btn[8].
// DoDataExchange and setupButtons compute one from the other, so the run must stay unbroken and in
// order.
constexpr int kPalFirstButton = 21025;
constexpr int kPalPaneFrame = 21034;
constexpr int kPalInfoLine = 21035;
constexpr int kPalSearchBox = 21036;
constexpr int kPalPopTreeButton = 21038;
constexpr int kPalInvertCheck = 1016;

// Column titles, in the order of the column entries.
constexpr UINT kPalColumnTitles[CLayerPaletteDlg::kColumnCount] = {160, 161, 162, 163, 164, 165, 166, 167, 230, 168,
                                                                 169, 170, 171, 172, 173, 174, 237, 175, 176};

struct PalButtonLook {
  int control;
  UINT bitmap;
  UINT tip;
};
constexpr PalButtonLook kPalButtons[] = {{21025, 521, 126}, {21026, 522, 127}, {21027, 523, 128}, {21028, 517, 129},
                                   {21029, 518, 130}, {21030, 519, 131}, {21031, 520, 132}, {21032, 515, 111},
                                   {21033, 516, 133}, {21038, 530, 142}};
// These controls get a tool tip only: setupButtons never reads the bitmap of these entries.
constexpr PalButtonLook kPalTipsOnly[] = {{21024, 0, 136}, {21035, 0, 137}, {21036, 0, 138}};

// The current layer's id in the form that record keys are compared with; 0 when there is no
// drawing.
long palCurrentLayerKey() {
  OdDbDatabase* database = workingDatabase();
  return database ? static_cast<long>(database->getCLAYER().asOldId()) : 0;
}

// The string resource wins. The second lookup, with its built-in text, serves only when the first
// gives nothing.
CString palAllUsedText() {
  const CString text = strataText(178);
  return text.IsEmpty() ? strataText(20009, L"所有使用的图层") : text;
}

}  // namespace

IMPLEMENT_DYNAMIC(ThemeStatic, CStatic)

void ThemeStatic::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item || !item->hDC) return;
  CDC* dc = CDC::FromHandle(item->hDC);
  // The theme is asked at each drawing and no colour is kept, so a change of theme shows with the
  // next repaint.
  const bool themed = CJwUiServices::instance()->themeProvider()->isThemeActive();
  const COLORREF background =
      themed ? CJwUiServices::instance()->themeProvider()->themeColor(48) : ::GetSysColor(COLOR_WINDOW);
  const COLORREF text =
      themed ? CJwUiServices::instance()->themeProvider()->themeColor(49) : ::GetSysColor(COLOR_WINDOWTEXT);
  CRect rect(item->rcItem);
  dc->FillSolidRect(&rect, background);
  CString caption;
  GetWindowText(caption);
  // The inset comes after the fill, so the background still reaches the left edge and only the
  // text moves in.
  rect.left += 3;
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColour = dc->SetTextColor(text);
  dc->DrawText(caption, &rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  // The device context was lent by the caller, so its text colour and background mode are put
  // back.
  dc->SetTextColor(oldColour);
  dc->SetBkMode(oldMode);
}

IMPLEMENT_DYNAMIC(CLayerPaletteDlg, CKvUiDialog)

BEGIN_MESSAGE_MAP(CLayerPaletteDlg, CKvUiDialog)
  // The window's own messages.
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_MOVE()
  ON_WM_SETFOCUS()
  ON_WM_ERASEBKGND()
  ON_WM_CTLCOLOR()
  ON_MESSAGE(WM_HELP, &CLayerPaletteDlg::OnHelpMessage)
  // The commands: buttons, search box, cell edits, the menus and the tree.
  ON_COMMAND(21025, &CLayerPaletteDlg::newPropertyFilterCommand)
  ON_COMMAND(21026, &CLayerPaletteDlg::newGroupFilterCommand)
  ON_COMMAND(21027, &CLayerPaletteDlg::layerStatesCommand)
  ON_COMMAND(21028, &CLayerPaletteDlg::newLayerCommand)
  ON_COMMAND(21029, &CLayerPaletteDlg::newFrozenLayerCommand)
  ON_COMMAND(21030, &CLayerPaletteDlg::deleteSelectedLayers)
  ON_COMMAND(21031, &CLayerPaletteDlg::makeSelectedCurrent)
  ON_COMMAND(21032, &CLayerPaletteDlg::refreshCommand)
  ON_COMMAND(21033, &CLayerPaletteDlg::layerSettingsCommand)
  ON_COMMAND(21037, &CLayerPaletteDlg::applyCommand)
  ON_COMMAND(21038, &CLayerPaletteDlg::togglePopTree)
  ON_COMMAND(1016, &CLayerPaletteDlg::invertCommand)
  ON_EN_CHANGE(21036, &CLayerPaletteDlg::searchChanged)
  ON_MESSAGE(kLayerListEditEnded, &CLayerPaletteDlg::onCellEdited)
  ON_MESSAGE(CLayerPaletteDlg::kDeferredMenuCommand, &CLayerPaletteDlg::onDeferredMenuCommand)
  ON_COMMAND_RANGE(32820, 32837, &CLayerPaletteDlg::onTreeMenuCommand)
  ON_COMMAND_RANGE(12771, 12816, &CLayerPaletteDlg::onListMenuCommand)
  ON_COMMAND_RANGE(32838, 32842, &CLayerPaletteDlg::onListMenuCommand)
  ON_COMMAND_RANGE(33000, 34000, &CLayerPaletteDlg::onListMenuCommand)
  ON_NOTIFY(NM_RCLICK, 1014, &CLayerPaletteDlg::onTreeRClick)
  ON_NOTIFY(NM_DBLCLK, 1014, &CLayerPaletteDlg::onTreeDblClk)
  ON_NOTIFY(TVN_SELCHANGED, 1014, &CLayerPaletteDlg::onTreeSelChanged)
  ON_NOTIFY(TVN_BEGINLABELEDIT, 1014, &CLayerPaletteDlg::onTreeBeginLabelEdit)
  ON_NOTIFY(TVN_ENDLABELEDIT, 1014, &CLayerPaletteDlg::onTreeEndLabelEdit)
END_MESSAGE_MAP()

CLayerPaletteDlg::CLayerPaletteDlg(CWnd* parent) : CKvUiDialog(kTemplateId, parent, getModuleResourceHandle()) {
  // The chain starts with a head record that stands for no layer. Walks begin at its next, and an
  // empty chain is the head alone.
  m_pLayers = new LayerRecord;
  // An owned array, released with delete[] in the destructor; setupColumns fills in the titles.
  m_pColumns = new ColumnEntry[kColumnCount];
  if (HINSTANCE strata = getModuleResourceHandle()) m_hAccel = ::LoadAcceleratorsW(strata, MAKEINTRESOURCEW(405));
  m_strAllUsed = palAllUsedText();
  m_nSelectIdAfterFill = palCurrentLayerKey();
  m_searchBox.SetCueText(strataText(20010, L"开始搜索"));
  m_searchBox.SetDefaultText(L"*");
  m_searchBox.SetThemed(true);
}

CLayerPaletteDlg::~CLayerPaletteDlg() {
  freeLayerRows(&m_pLayers);
  delete[] m_pColumns;
  m_pColumns = nullptr;
  zarnUpdateLayerComb();
  if (m_hAccel) ::DestroyAcceleratorTable(m_hAccel);
}

// Serves both directions. refresh ends with UpdateData(FALSE), which brings m_strCurrentLayer to
// the line through here.
void CLayerPaletteDlg::DoDataExchange(CDataExchange* exchange) {
  CKvUiDialog::DoDataExchange(exchange);
  DDX_Text(exchange, kPalCurrentLayerLine, m_strCurrentLayer);
  for (int index = 0; index < 9; ++index) DDX_Control(exchange, kPalFirstButton + index, m_btn[index]);
  DDX_Control(exchange, kPalPaneFrame, m_btnPaneFrame);
  DDX_Control(exchange, kPalSearchBox, m_searchBox);
  DDX_Control(exchange, kPalPopTreeButton, m_btnPopTree);
  DDX_Control(exchange, kPalCurrentLayerLine, m_stCurrentLayer);
  DDX_Control(exchange, kPalInfoLine, m_stInfo);
}

bool CLayerPaletteDlg::matchesSearch(const LayerRecord* record) {
  if (!record) return false;
  CString text;
  // Before the window exists the text stays empty, which counts as * below.
  if (m_hWnd) GetDlgItemText(kPalSearchBox, text);
  // The text of string 184 stands for no restriction and skips the matcher altogether.
  if (text == strataText(184)) return true;
  // An empty box and one that holds the cue text both count as *. Anything else goes to the
  // matcher as typed, with no wildcard added around it.
  CString pattern = text;
  if (text.IsEmpty() || text.CompareNoCase(strataText(20010, L"开始搜索")) == 0) pattern = L"*";
  return kvutWcMatchEx(record->name, pattern, true) == RTNORM;
}

// The mask colour becomes transparent. If the bitmap cannot be loaded nothing is added, and the
// images added after it get lower indexes.
void addBitmapToImageList(HINSTANCE module, CImageList& list, UINT bitmapId, COLORREF mask) {
  HBITMAP bitmap = module ? ::LoadBitmapW(module, MAKEINTRESOURCEW(bitmapId)) : nullptr;
  if (!bitmap) return;
  // The stand-in host draws at the images' own DPI: the bitmap goes in as it is.
  list.Add(CBitmap::FromHandle(bitmap), mask);
}

// Set-up -----------------------------------------------------------------------------------

void CLayerPaletteDlg::setupButtons() {
  HINSTANCE strata = getModuleResourceHandle();
  for (const PalButtonLook& look : kPalButtons) {
    // The index comes from the id: 21028 - 21025 gives m_btn[3]. 21038 would give 13, past the
    // nine buttons, so it is picked out first.
    CLayerBitmapButton* button =
        look.control == kPalPopTreeButton ? &m_btnPopTree : &m_btn[look.control - kPalFirstButton];
    // A button without a window is passed over, so that nothing is set on a control that DDX has
    // not attached yet.
    if (!button->m_hWnd) continue;
    button->SetFlat(true, true);
    if (strata) button->SetBitmaps(static_cast<int>(look.bitmap), RGB(255, 255, 255));
    button->SetThemed(1);
  }
  // Made once; a later call finds the window and leaves it in place.
  if (m_hWnd && !m_toolTip.m_hWnd) m_toolTip.Create(this);
  if (m_toolTip.m_hWnd) {
    for (const PalButtonLook& look : kPalButtons)
      if (CWnd* control = GetDlgItem(look.control)) m_toolTip.AddTool(control, strataText(look.tip));
    for (const PalButtonLook& look : kPalTipsOnly)
      if (CWnd* control = GetDlgItem(look.control)) m_toolTip.AddTool(control, strataText(look.tip));
  }
  if (m_pLayerList && m_pLayerList->m_hWnd) m_pLayerList->Header().EnableToolTip(TRUE);
  if (m_toolTip.m_hWnd) m_toolTip.Activate(TRUE);
  // Emptied first, so that a second call does not list an id twice and have its button moved
  // twice.
  m_movableCtrlIds.RemoveAll();
  // These four follow the right pane of the splitter: alignMovableControls measures from 21028,
  // and all of them move by the same distance.
  for (int id : {21028, 21029, 21030, 21031}) m_movableCtrlIds.Add(static_cast<DWORD>(id));
}

// Fills the title table first and inserts the columns only if the list has its window. Titles
// alone already count as success; rebuildViewportColumns calls again when it finds the header
// empty.
bool CLayerPaletteDlg::setupColumns() {
  if (!m_pColumns) return false;
  for (int index = 0; index < kColumnCount; ++index) {
    const CString title = strataText(kPalColumnTitles[index]);
    // wcsncpy writes no terminator when the title has 47 characters or more, so the next line sets
    // one. A title of 60 characters is cut to 47.
    wcsncpy(m_pColumns[index].title, title.GetString(), 47);
    m_pColumns[index].title[47] = L'\0';
  }
  if (!m_pLayerList || !m_pLayerList->m_hWnd) return true;
  m_pLayerList->SetExtendedStyle(m_pLayerList->GetExtendedStyle() | LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT |
                                 LVS_EX_HEADERDRAGDROP);
  // Holds which column entry goes to which place. Entries 0 to 11 are shown in both spaces. Paper
  // space adds all from 12 on, while model space adds only 18, which becomes column 12 of 13.
  std::vector<int> entries;
  for (int index = 0; index < 12; ++index) entries.push_back(index);
  if (m_bPaperSpace)
    for (int index = 12; index < kColumnCount; ++index) entries.push_back(index);
  else
    entries.push_back(18);
  for (size_t column = 0; column < entries.size(); ++column) {
    const ColumnEntry& entry = m_pColumns[entries[column]];
    // Goes by the entry and not by the place, so entry 18 is editable wherever it lands.
    const int editable = entries[column] == 1 || entries[column] == 18 ? 1 : 0;
    m_pLayerList->InsertColumnWithKind(static_cast<int>(column), entry.title, LVCFMT_LEFT, entry.width, editable, 0,
                                       static_cast<int>(column));
  }
  m_pLayerList->SetPaletteMode(1);
  m_pLayerList->SetThemed(1);
  m_pLayerList->SetRowHeight(PxUiGetCtrlDPISize(17));
  m_pLayerList->AutoSizeColumns(-1);
  GetColumnSizes(m_pLayerList);
  return true;
}

// Model and paper space differ only from column 12 on, so the first twelve stay and the rest is
// exchanged. An empty header means the columns were never inserted, and setupColumns does it all.
void CLayerPaletteDlg::rebuildViewportColumns() {
  if (!m_pLayerList || !m_pLayerList->m_hWnd || !m_pColumns) return;
  CHeaderCtrl* header = m_pLayerList->GetHeaderCtrl();
  const int count = header ? header->GetItemCount() : 0;
  if (count == 0) {
    setupColumns();
    return;
  }
  // Deletes from the right, so that the indexes still to be deleted do not shift. With 19 columns
  // it removes 18 down to 12.
  for (int column = std::min(count, kColumnCount) - 1; column >= 12; --column) m_pLayerList->DeleteColumnWithKind(column);
  if (m_bPaperSpace) {
    for (int index = 12; index < kColumnCount; ++index)
      m_pLayerList->InsertColumnWithKind(index, m_pColumns[index].title, LVCFMT_LEFT, m_pColumns[index].width,
                                         index == 18 ? 1 : 0, 0, index);
  } else {
    // In model space entry 18 sits at column 12, the same place setupColumns gives it.
    m_pLayerList->InsertColumnWithKind(12, m_pColumns[18].title, LVCFMT_LEFT, m_pColumns[18].width, 1, 0, 12);
  }
  m_pLayerList->SetRowHeight(PxUiGetCtrlDPISize(17));
  m_pLayerList->AutoSizeColumns(-1);
  GetColumnSizes(m_pLayerList);
}

// Each space has its own stored order, because the number of columns differs between them.
void CLayerPaletteDlg::restoreColumnOrder() {
  CHeaderCtrl* header = m_pLayerList && m_pLayerList->m_hWnd ? m_pLayerList->GetHeaderCtrl() : nullptr;
  const int count = header ? header->GetItemCount() : 0;
  std::vector<int> order(static_cast<size_t>(count));
  for (int index = 0; index < count; ++index) {
    CString name;
    name.Format(m_bPaperSpace ? L"PSpace_ListOreder%d" : L"MSpace_ListOreder%d", index);
    // One missing entry gives up the whole restore: the list control needs a complete order array,
    // and a partly filled one would name column 0 more than once.
    if (!GetDialogData(name, order[static_cast<size_t>(index)])) return;
  }
  if (count > 0) m_pLayerList->SetColumnOrderArray(count, order.data());
}

// m_btnPaneFrame serves as a placeholder: the pane frame is laid over its rectangle, converted to
// the dialog's client coordinates.
void CLayerPaletteDlg::layoutPaneFrame() {
  if (!m_btnPaneFrame.m_hWnd) return;
  CRect rect;
  m_btnPaneFrame.GetWindowRect(&rect);
  ScreenToClient(&rect);
  if (m_pPaneFrame && m_pPaneFrame->m_hWnd) {
    m_pPaneFrame->MoveWindow(&rect);
    m_pPaneFrame->ShowWindow(SW_SHOW);
  }
  // The limits are scaled to the control's DPI. Where the scaling changes nothing, a frame 320
  // wide hides 21032 and keeps 21033, and one 300 wide hides both.
  if (CWnd* button = GetDlgItem(21032)) button->ShowWindow(rect.Width() < PxUiGetCtrlDPISize(335) ? SW_HIDE : SW_SHOW);
  if (CWnd* button = GetDlgItem(21033)) button->ShowWindow(rect.Width() < PxUiGetCtrlDPISize(305) ? SW_HIDE : SW_SHOW);
}

void CLayerPaletteDlg::shiftMovableControls(int dx) {
  shiftDialogControls(*this, m_movableCtrlIds, dx);
  // Repaints at once and with all children, so that the moved controls leave no traces at their
  // old places.
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CLayerPaletteDlg::alignMovableControls() {
  CWnd* right = m_splitter.m_hWnd ? m_splitter.GetPane(0, 1) : nullptr;
  CWnd* first = GetDlgItem(21028);
  if (!right || !first) return;
  CRect pane;
  CRect button;
  right->GetWindowRect(&pane);
  first->GetWindowRect(&button);
  // Both rectangles are in screen coordinates, so they can be subtracted directly. A pane starting
  // at 400 and a button at 380 give a shift of 20 to the right; once aligned, the shift is 0.
  shiftMovableControls(pane.left - button.left);
}

// The rebuild ------------------------------------------------------------------------------

bool CLayerPaletteDlg::initFilterManager() {
  m_pFilterManager = odlyGetLayerFilterManager(workingDatabase());
  m_pRootFilter.release();
  m_pCurrentFilter.release();
  // False when there is no manager or its filters cannot be read. refresh then stops before it
  // frees the old records.
  return !m_pFilterManager.isNull() && m_pFilterManager->getFilters(m_pRootFilter, m_pCurrentFilter) == eOk;
}

// Resets the palette's state, then sets up the columns, loads the records, builds the tree and
// selects a row. The order counts: the columns depend on m_bPaperSpace, and the tree and the
// current layer line on the loaded records. Without a usable drawing it returns false and leaves
// the list empty.
bool CLayerPaletteDlg::refresh() {
  ++m_nRefreshes;
  // An open editor belongs to a row that is about to be removed, so it is closed before anything
  // else changes.
  if (m_pLayerList && m_pLayerList->m_hWnd && m_pLayerList->Editor()) m_pLayerList->CancelEdit();
  // While this is set, applyChanges and searchChanged do nothing, so that the steps below cannot
  // write half-built records to the drawing. Both returns clear it.
  m_bRefreshing = TRUE;
  closePopTree();
  m_strCurrentLayer.Empty();
  m_pTransactionManager = nullptr;
  m_hCurrentItem = nullptr;
  m_bPaperSpace = FALSE;
  m_groupMembers.clear();
  m_nNextNewId = 0;
  m_nEditItem = -1;
  m_strAllUsed = palAllUsedText();
  m_bAutoSelect = TRUE;
  m_nSelectIdAfterFill = palCurrentLayerKey();
  if (m_searchBox.m_hWnd) m_searchBox.clear();
  m_hDropItem = nullptr;
  const bool hasList = m_pLayerList && m_pLayerList->m_hWnd;
  if (hasList) m_pLayerList->DeleteAllItems();
  SetDialogName(L"LAYERMANAGER");
  // Starts as 1, so a failed read counts as model space; only a value of 0 means paper space.
  short tilemode = 1;
  jwutads::getVar(L"TILEMODE", tilemode, true);
  m_bPaperSpace = tilemode == 0;
  if (hasList) {
    m_pLayerList->SetPaperSpace(m_bPaperSpace);
    // Kept off during the rebuild to avoid flicker. The early return has to turn it on again as
    // well, or the list would stay frozen.
    m_pLayerList->SetRedraw(FALSE);
  }
  rebuildViewportColumns();
  restoreColumnOrder();
  short plotStyleMode = 1;
  g_bNamedPlotStyles = jwutads::getVar(L"PSTYLEMODE", plotStyleMode, true) == RTNORM && plotStyleMode == 0;
  OdDbDatabase* database = workingDatabase();
  if (!database || !database->getCLAYER().isValid() || !initFilterManager()) {
    if (hasList) m_pLayerList->SetRedraw(TRUE);
    m_bRefreshing = FALSE;
    return false;
  }
  freeLayerRows(&m_pLayers);
  m_pLayers = new LayerRecord;
  loadLayerRecords(m_pLayers);
  sortLayerRowsByName(m_pLayers);
  // The check box takes the state kept with the document before the tree is built, so that the old
  // drawing's choice does not affect the new one.
  setInvertCheck(docData().docData() != 0);
  buildFilterTree(m_pFilterTree);
  const CString current = currentLayerName();
  updateCurrentLayerLine(current);
  // If the record is already marked current, markCurrentLayer only notes its key for
  // selectCurrentLayerRow. If no record carries the mark, the name is 0 and the layer of that name
  // is put forward instead.
  for (LayerRecord* record = m_pLayers->next; record; record = record->next)
    if (record->name == current) {
      markCurrentLayer(record);
      break;
    }
  selectCurrentLayerRow();
  if (hasList) {
    m_pLayerList->SetRedraw(TRUE);
    m_pLayerList->Sort(layerPaletteSortColumn, layerPaletteSortAscending != 0);
  }
  if (m_hWnd) UpdateData(FALSE);
  m_bRefreshing = FALSE;
  return true;
}

// Reads the mark in the records and not the drawing, so a choice made by markCurrentLayer counts
// even before it is written.
CString CLayerPaletteDlg::currentLayerName() const {
  for (const LayerRecord* record = m_pLayers ? m_pLayers->next : nullptr; record; record = record->next)
    if (record->state == 1) return record->name;
  return L"0";
}

// An empty style name is shown as Normal in named mode. Otherwise the name follows from the
// layer's colour; a null layer gives an empty text.
CString CLayerPaletteDlg::layerPlotStyleName(OdDbLayerTableRecord* layer) const {
  if (!layer) return CString();
  if (g_bNamedPlotStyles) {
    const CString name = layer->plotStyleName().c_str();
    return name.IsEmpty() ? CString(L"Normal") : name;
  }
  CString text;
  colorPlotStyleName(layer->color(), text);
  return text;
}

// True also when there is nothing to check: no list, no open editor, or an edit in another column.
// A name must be non-empty after trimming, not too long, valid as a symbol name and not taken.
bool CLayerPaletteDlg::validatePendingName() {
  if (!m_pLayerList || !m_pLayerList->m_hWnd || !m_pLayerList->Editor() ||
      m_pLayerList->GetEditColumn() != CKvLayerListCtrl::kName)
    return true;
  CString name = m_pLayerList->GetEditText();
  name.Trim();
  if (name.IsEmpty() || name.GetLength() > kMaxSymbolNameLength || !isValidSymbolName(name)) return false;
  // The edited row is left out of the comparison, or a name left unchanged would count as its own
  // duplicate.
  return !isDuplicateName(name, m_pLayerList->GetItemRow(m_pLayerList->GetEditItem()));
}

bool CLayerPaletteDlg::isDuplicateName(CString name, const LayerRecord* except) const {
  if (isLayerNameTaken(m_pLayers, name, except)) return true;
  // The palette writes each name at once: a hidden layer, never listed,
  // holds its name in the drawing all the same.
  name.Trim();
  const OdDbObjectId holder = drawingLayerNamed(name);
  // The holder may be the very layer being edited, which is no clash. For a record not yet
  // written, whose id is still null, every holder is a clash.
  return !holder.isNull() && (!except || holder != except->layerId);
}

bool CLayerPaletteDlg::endListEdit() {
  return m_pLayerList && m_pLayerList->m_hWnd ? m_pLayerList->CancelEdit() != 0 : false;
}

bool CLayerPaletteDlg::isListEditOpen() const {
  return m_pLayerList && m_pLayerList->m_hWnd && m_pLayerList->Editor() != nullptr;
}

// Uses the same dialog name as refresh; 0 stands for no stored width.
int CLayerPaletteDlg::savedWidth() {
  SetDialogName(L"LAYERMANAGER");
  int width = 0;
  return GetDialogData(L"Width", width) ? width : 0;
}

// Every value of LAYERDLGMODE but 1 answers true. A failed read leaves the 1 and answers false.
bool CLayerPaletteDlg::isModalLayerDialogMode() const {
  short mode = 1;
  jwutads::getVar(L"LAYERDLGMODE", mode, true);
  return mode != 1;
}

// The dialog's commands and lines that its other parts call ----------------------------------

short CLayerPaletteDlg::layerEvalMode() const { return static_cast<short>(layerEvaluationMode()); }

// The common end of the palette's edits: update the special nodes, write the records, then tidy
// up. It returns 0 during a refresh, the message box's answer after a failed write, and otherwise
// the 1 from updateInfoLine.
int CLayerPaletteDlg::applyChanges() {
  if (m_bRefreshing) return 0;
  // Off while the records are written; both the failure path and the normal end set it again.
  m_bTrackCurrent = FALSE;
  updateVpOverridesNode();
  updateUnreconciledNode();
  if (m_pFilterTree && m_pFilterTree->m_hWnd && itemKind(m_pFilterTree->GetSelectedItem()) == kUnreconciledNode)
    showUnreconciledLayers();
  if (!writeLayerRecords()) {
    const int answer = KvUiMessageBox(layersNotSavedText(), nullptr, MB_OK);
    m_bTrackCurrent = TRUE;
    return answer;
  }
  // Stored only after a good write; refresh sets the check box from it.
  docData().docData() = isInvertChecked() ? 1 : 0;
  // Must follow the write, which needs the marked records to know which layers to erase.
  dropDeletedRecords();
  const int result = updateInfoLine();
  m_bTrackCurrent = TRUE;
  return result;
}

void CLayerPaletteDlg::selectCurrentLayerRow() {
  if (!m_pLayerList || !m_pLayerList->m_hWnd || m_pLayerList->GetItemCount() == 0) return;
  // The last row is the fallback when no listed record has the wanted key. With 8 rows and the
  // current layer filtered out, row 7 is selected.
  int row = m_pLayerList->GetItemCount() - 1;
  for (int item = 0; item < m_pLayerList->GetItemCount(); ++item) {
    const LayerRecord* record = m_pLayerList->GetItemRow(item);
    if (record && record->key == m_nSelectIdAfterFill) {
      row = item;
      break;
    }
  }
  m_pLayerList->SelectOnly(row);
  m_pLayerList->EnsureVisible(row, FALSE);
}

// Moves the current mark among the records only; the drawing follows when they are written. A
// record already marked just has its key noted for the next selection.
void CLayerPaletteDlg::markCurrentLayer(LayerRecord* record) {
  if (!record) return;
  if (record->state == 1) {
    m_nSelectIdAfterFill = record->key;
    return;
  }
  if (record->dependent || record->isFrozen || record->state == kRecordDeleted) {
    msgLayerCannotBeCurrent(this);
    return;
  }
  // At most one record may carry state 1, because the readers of the mark stop at the first one
  // they find. The old mark therefore goes before the new one is set.
  for (LayerRecord* other = m_pLayers->next; other; other = other->next)
    if (other->state == 1) other->state = 0;
  record->state = 1;
  updateCurrentLayerLine(record->name);
  if (m_pLayerList && m_pLayerList->m_hWnd) m_pLayerList->Invalidate();
}

void CLayerPaletteDlg::updateSelectionButtons() {
  if (!m_pLayerList || !m_pLayerList->m_hWnd || !m_hWnd) return;
  const UINT selected = m_pLayerList->GetSelectedCount();
  // Deleting needs at least one selected row, making current exactly one. EnableWindow is called
  // only on a real change, which spares repaints while the selection moves.
  if (CWnd* remove = GetDlgItem(21030))
    if ((remove->IsWindowEnabled() != FALSE) != (selected > 0)) remove->EnableWindow(selected > 0);
  if (CWnd* current = GetDlgItem(21031))
    if ((current->IsWindowEnabled() != FALSE) != (selected == 1)) current->EnableWindow(selected == 1);
}

// Name and description come from the record marked current, not from the argument. Without a
// marked record the line keeps its old text.
void CLayerPaletteDlg::updateCurrentLayerLine(const CString&) {
  const LayerRecord* current = nullptr;
  for (const LayerRecord* record = m_pLayers ? m_pLayers->next : nullptr; record && !current; record = record->next)
    if (record->state == 1) current = record;
  if (!current) return;
  CString text;
  // Two formats, so that a layer without a description leaves no loose dash. The built-in texts
  // give Current layer: Walls, or Current layer: Walls - Outer shell.
  if (current->description.IsEmpty())
    text.Format(strataText(183, L"Current layer: %s"), current->name.GetString());
  else
    text.Format(strataText(123, L"Current layer: %s - %s"), current->name.GetString(),
                current->description.GetString());
  // Kept in the member too, or the next UpdateData(FALSE) would put an older text back.
  m_strCurrentLayer = text;
  if (m_stCurrentLayer.m_hWnd) m_stCurrentLayer.SetWindowText(text);
}

int CLayerPaletteDlg::updateInfoLine() {
  CString caption;
  if (m_pFilterTree && m_pFilterTree->m_hWnd)
    if (HTREEITEM selected = m_pFilterTree->GetSelectedItem()) caption = m_pFilterTree->GetItemText(selected);
  CString text;
  // The first number counts the rows in the list, the second the loaded records: with 4 of 12
  // shown, Walls: 4 layers shown of 12 layers in all. A translated text must keep the caption and
  // the two numbers in this order.
  text.Format(strataText(182, L"%s: %d layers shown of %d layers in all"), caption.GetString(),
              m_pLayerList && m_pLayerList->m_hWnd ? m_pLayerList->GetItemCount() : 0, countLayerRows(m_pLayers));
  if (m_stInfo.m_hWnd) m_stInfo.SetWindowText(text);
  return 1;
}

// The check box is a child of the left splitter pane, so it is looked up there and not in the
// dialog. Null as long as the splitter has no window.
CWnd* CLayerPaletteDlg::invertCheckBox() const {
  CWnd* left = m_splitter.m_hWnd ? m_splitter.GetPane(0, 0) : nullptr;
  return left ? left->GetDlgItem(kPalInvertCheck) : nullptr;
}

// A missing box counts as unchecked, so callers need no test of their own.
bool CLayerPaletteDlg::isInvertChecked() const {
  CWnd* box = invertCheckBox();
  return box && box->SendMessage(BM_GETCHECK) == BST_CHECKED;
}

void CLayerPaletteDlg::setInvertCheck(bool checked) {
  // BM_SETCHECK sends no click notice, so setting the box from code does not run invertCommand.
  if (CWnd* box = invertCheckBox()) box->SendMessage(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
}

bool CLayerPaletteDlg::isPopTreeShown() const {
  // The dialog object is kept between openings, so its existence alone does not mean the popup is
  // shown.
  return m_popTreeDlg && m_popTreeDlg->m_hWnd && m_popTreeDlg->IsWindowVisible();
}

// Fills the list by the kind of the selected tree item. False means that nothing is selected or
// that the item's filter could not be shown; the info line then stays as it was.
bool CLayerPaletteDlg::showSelectedFilterLayers() {
  HTREEITEM selected = m_pFilterTree && m_pFilterTree->m_hWnd ? m_pFilterTree->GetSelectedItem() : nullptr;
  if (!selected) return false;
  m_nCurrentItemKind = itemKind(selected);
  if (m_nCurrentItemKind == kUnreconciledNode) {
    showUnreconciledLayers();
  } else if (m_nCurrentItemKind == kXrefNode || m_nCurrentItemKind == kXrefNode2) {
    // The first argument is true for an item directly under the tree root and false for one deeper
    // down; the caption goes along as the name.
    showXrefLayers(m_pFilterTree->GetParentItem(selected) == m_pFilterTree->GetRootItem(),
                   m_pFilterTree->GetItemText(selected));
  } else {
    m_pShownFilter = itemFilter(selected);
    if (!m_pShownFilter || !showFilterLayers(m_pShownFilter)) return false;
  }
  updateInfoLine();
  return true;
}
