// The palette dialog as a window: its panes in the splitter, its set-up from
// the drawing, its layout when resized, the keys and clicks it filters, Esc
// and Enter, and the layout state it keeps between openings.
#include "LayerPaletteDlg.h"

#include "../frame/ModuleValues.h"
#include "../frame/StrataResources.h"
#include "../layers/LayerMessages.h"
#include "../layers/LayerRowWriting.h"
#include "../list/LayerListCtrl.h"
#include "../panes/LayerPaletteViews.h"
#include "../panes/LayerTheme.h"

#include <host/HelpCalls.h>
#include <host/UiLibrary.h>
#include <host/ui/KvUiMessageBox.h>
#include <drawing/DbDatabase.h>
#include <kitbase/utils/SystemVariables.h>
#include <mfc/Dc.h>
#include <mfc/ExtensionModule.h>
#include <mfc/Keyboard.h>
#include <mfc/MessageMap.h>

#include <vector>

namespace {

// These ids must match the controls of the dialog resource, since controls are looked up and laid
// out by them.
constexpr int kWinCurrentLayerLine = 21024;
constexpr int kWinNewLayer = 21028;
constexpr int kWinNewFrozenLayer = 21029;
constexpr int kWinPaneFrame = 21034;
constexpr int kWinInfoLine = 21035;
constexpr int kWinSearchBox = 21036;
constexpr int kWinApply = 21037;
constexpr int kWinPopTreeButton = 21038;
constexpr int kWinInvertCommand = 1016;

// The first test keeps a control without a window from matching a null handle.
bool isWindowOf(const CWnd& control, HWND window) { return control.m_hWnd && control.m_hWnd == window; }

}  // namespace

// Null until the splitter exists, or when the left pane is of another type, so callers test the
// result.
CLayerTreePane* CLayerPaletteDlg::treePane() const {
  return m_splitter.m_hWnd ? dynamic_cast<CLayerTreePane*>(m_splitter.GetPane(0, 0)) : nullptr;
}

// Creation ---------------------------------------------------------------------------------

int CLayerPaletteDlg::OnCreate(LPCREATESTRUCT create) {
  // Only a failure of the base class stops the window. Later failures return 0 and leave the list
  // pointer null, which OnInitDialog detects and answers by cancelling.
  if (CKvUiDialog::OnCreate(create) == -1) return -1;
  // The test on m_pUiReactor keeps a second reactor from being made. OnDestroy removes and
  // destroys this one.
  if (CZarnUiEvent* source = kvrxUiEvent(); source && !m_pUiReactor) {
    m_pUiReactor = CLayerPaletteDlgReactor::create(this);
    if (m_pUiReactor) source->addReactor(m_pUiReactor);
  }
  StrataResourceScope resources;
  m_pPaneFrame = new CFrameWnd;
  if (!m_pPaneFrame->Create(nullptr, L"", WS_CHILD, CRect(0, 0, 1, 1), this)) {
    delete m_pPaneFrame;
    m_pPaneFrame = nullptr;
    return 0;
  }
  m_pPaneFrame->ShowWindow(SW_SHOW);
  if (!m_splitter.CreateStatic(m_pPaneFrame, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return 0;
  // The same width serves as the ideal and the minimum of the tree column, and the list gets the
  // rest: a client 900 wide with a tree of 200 leaves 700.
  const int treeWidth = PxUiGetCtrlDPISize(kPaneMinimum);
  m_splitter.CreateView(0, 0, RUNTIME_CLASS(LayerPaletteLeftView), CSize(treeWidth, PxUiGetCtrlDPISize(100)), nullptr);
  m_splitter.CreateView(0, 1, RUNTIME_CLASS(CLayerPaletteRightView),
                        CSize(PxUiGetCtrlDPISize(100), PxUiGetCtrlDPISize(100)), nullptr);
  m_splitter.setThemedBackground(1);
  CRect client;
  GetClientRect(&client);
  m_splitter.SetColumnInfo(0, treeWidth, treeWidth);
  m_splitter.SetColumnInfo(1, client.Width() - treeWidth, 0);
  m_splitter.RecalcLayout();
  if (auto* left = dynamic_cast<LayerPaletteLeftView*>(m_splitter.GetPane(0, 0))) {
    // The views are created without a document template, so no framework call sends them their
    // initial update and it is made by hand here. The tree and list pointers taken from the views
    // are borrowed, not owned.
    left->OnInitialUpdate();
    left->setOwner(this);
    m_pFilterTree = &left->tree();
  }
  if (auto* right = dynamic_cast<CLayerPaletteRightView*>(m_splitter.GetPane(0, 1))) {
    right->OnInitialUpdate();
    right->setOwner(this);
    m_pLayerList = &right->list();
  }
  return 0;
}

BOOL CLayerPaletteDlg::OnInitDialog() {
  // The same name is set wherever layout values are saved, so it must stay the same for them to be
  // found again.
  SetDialogName(L"LAYERMANAGER");
  CKvUiDialog::OnInitDialog();
  if (m_searchBox.m_hWnd) m_searchBox.ModifyStyle(WS_TABSTOP, 0);
  StretchControlXY(kWinCurrentLayerLine, 100, 0);
  StretchControlXY(kWinInfoLine, 100, 0);
  for (int id : {kWinSearchBox, 21032, 21033}) MoveControlX(id, 100);
  for (int id : {kWinInfoLine, kWinPopTreeButton}) MoveControlY(id, 100);
  StretchControlXY(kWinPaneFrame, 100, 100);
  // These buttons are hidden and disabled but still exist, so OnOK and PreTranslateMessage can go
  // on looking them up.
  for (int id : {IDOK, IDCANCEL, kWinApply, 9})
    if (CWnd* control = GetDlgItem(id)) {
      control->EnableWindow(FALSE);
      control->ShowWindow(SW_HIDE);
    }
  // MoveWindow expects coordinates of the parent's client area, hence the conversion. The 910 by
  // 383 size is scaled for the display and applies only when no placement was stored.
  if (!HasStoredPlacement()) {
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&rect);
    MoveWindow(rect.left, rect.top, PxUiGetCtrlDPISize(910), PxUiGetCtrlDPISize(383));
    CenterWindow();
  }
  // Starting from 1 makes a failed read count as model space; TILEMODE 0 means a layout is active.
  // This is settled before the column order is restored, because the order is saved separately for
  // the two spaces.
  short tilemode = 1;
  jwutads::getVar(L"TILEMODE", tilemode, true);
  m_bPaperSpace = tilemode == 0;
  if (m_pLayerList && m_pLayerList->m_hWnd) m_pLayerList->SetPaperSpace(m_bPaperSpace);
  layoutPaneFrame();

  // The icons grow only when a single pixel does: at a factor of two, 1 becomes 2 and the side is
  // 32, while a factor that leaves 1 at 1 keeps 16.
  const int side = PxUiGetCtrlDPISize(1) != 1 ? PxUiGetCtrlDPISize(16) : 16;
  if (!m_treeImages.GetSafeHandle()) {
    m_treeImages.Create(side, side, ILC_COLOR24 | ILC_MASK, 3, 3);
    addBitmapToImageList(getModuleResourceHandle(), m_treeImages, 513, RGB(255, 255, 255));
  }
  if (m_pFilterTree && m_pFilterTree->m_hWnd) m_pFilterTree->SetImageList(&m_treeImages, TVSIL_NORMAL);

  if (!m_pLayerList || !setupColumns()) {
    // The base class is called directly because this class's own OnCancel saves the layout and
    // returns without closing anything.
    CKvUiDialog::OnCancel();
    return TRUE;
  }
  restoreColumnOrder();
  setupButtons();
  short plotStyleMode = 1;
  // Named plot styles are assumed only if PSTYLEMODE was read and is 0; a failed read counts as
  // colour-dependent.
  g_bNamedPlotStyles = jwutads::getVar(L"PSTYLEMODE", plotStyleMode, true) == RTNORM && plotStyleMode == 0;
  if (m_searchBox.m_hWnd) m_searchBox.SetWindowText(strataText(184, L"*"));

  OdDbDatabase* database = workingDatabase();
  if (!database || !database->getCLAYER().isValid()) {
    CKvUiDialog::OnCancel();
    return TRUE;
  }
  if (!initFilterManager()) return TRUE;
  // Made hidden (the palette at start-up), the dialog reads no layer: the
  // palette rebuilds it when it is shown, from the drawing as it is then.
  const bool shown = GetParent() && GetParent()->IsWindowVisible();
  // Stays set through the filling and the first sort. No return lies between here and the reset,
  // and one added later would have to clear the flag too.
  m_bRefreshing = TRUE;
  if (shown) {
    loadLayerRecords(m_pLayers);
    sortLayerRowsByName(m_pLayers);
    updateCurrentLayerLine(currentLayerName());
    setInvertCheck(docData().docData() != 0);
    buildFilterTree(m_pFilterTree);
  }
  // The value 0 means a collapsed tree, which holds unless a stored value replaces it.
  int showTree = 0;
  GetDialogData(L"ShowFilterTree", showTree);
  if (CLayerTreePane* left = treePane()) left->collapseUnlessShown(showTree != 0);
  if (shown) {
    selectCurrentLayerRow();
    // Column and direction come from the variables rememberLayoutState writes, so a reopened
    // palette sorts as before.
    m_pLayerList->Sort(layerPaletteSortColumn, layerPaletteSortAscending != 0);
  }
  m_bRefreshing = FALSE;
  UpdateData(FALSE);
  layoutPaneFrame();
  layoutInfoLine();
  updateInfoLine();
  m_pLayerList->SetFocus();
  // FALSE tells the dialog manager that the focus was already set, so it does not move it to the
  // first control.
  return FALSE;
}

// Layout ---------------------------------------------------------------------------------

void CLayerPaletteDlg::OnSize(UINT type, int cx, int cy) {
  // The base class goes first, so that the two layout calls work from the controls' new positions.
  CKvUiDialog::OnSize(type, cx, cy);
  layoutPaneFrame();
  layoutInfoLine();
  redrawControls();
}

void CLayerPaletteDlg::OnMove(int x, int y) {
  CKvUiDialog::OnMove(x, y);
  // The pop tree is closed rather than carried along when the palette moves.
  closePopTree();
}

// With the tree collapsed, the information line makes room for the button that opens the pop tree;
// otherwise it takes the button's place. For a button from 10 to 30 at normal scale, the line
// starts at 35 or at 10. Its right edge does not change, and a hidden button still reports its
// rectangle.
void CLayerPaletteDlg::layoutInfoLine() {
  if (m_btnPopTree.m_hWnd && m_stInfo.m_hWnd) {
    CRect button;
    m_btnPopTree.GetWindowRect(&button);
    ScreenToClient(&button);
    CRect line;
    m_stInfo.GetWindowRect(&line);
    ScreenToClient(&line);
    if (m_bTreeCollapsed) {
      m_btnPopTree.ShowWindow(SW_SHOW);
      line.left = button.right + PxUiGetCtrlDPISize(5);
    } else {
      m_btnPopTree.ShowWindow(SW_HIDE);
      line.left = button.left;
    }
    m_stInfo.MoveWindow(&line);
  }
  redrawControls();
}

void CLayerPaletteDlg::OnSetFocus(CWnd* previous) {
  CKvUiDialog::OnSetFocus(previous);
  focusListEdit();
}

BOOL CLayerPaletteDlg::OnEraseBkgnd(CDC* dc) {
  if (!dc) return TRUE;
  CRect client;
  GetClientRect(&client);
  // The whole client area is filled here and TRUE returned, so the default erase does not paint
  // over it in another colour.
  dc->FillSolidRect(&client, layerThemeColorOr(44, COLOR_WINDOW));
  return TRUE;
}

HBRUSH CLayerPaletteDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
  // The base class supplies the brush first, so the text colour set below is the last one to be
  // set: black with the focus, grey without.
  HBRUSH brush = CKvUiDialog::OnCtlColor(dc, control, kind);
  if (dc && control && isWindowOf(m_searchBox, control->m_hWnd)) {
    const HWND focus = ::GetFocus();
    dc->SetTextColor(focus == m_searchBox.m_hWnd ? RGB(0, 0, 0) : RGB(172, 168, 153));
  }
  return brush;
}

LRESULT CLayerPaletteDlg::OnHelpMessage(WPARAM, LPARAM) {
  kvedFunHelp(L"LAYERMANAGER");
  return TRUE;
}

// Input ----------------------------------------------------------------------------------

bool CLayerPaletteDlg::translatePaletteAccelerator(MSG* msg) {
  if (!msg || !m_hAccel || !m_hWnd || !::TranslateAcceleratorW(m_hWnd, m_hAccel, msg)) return false;
  if (msg->message == WM_KEYDOWN && msg->wParam == 'I' && (!m_bTreeCollapsed || isPopTreeShown()))
    if (CLayerTreePane* left = treePane()) left->toggleInvert();
  return true;
}

// Each TRUE swallows the message before its control sees it. The order matters: busy state and
// keys first, then clicks that close the pop tree or check a pending name, then accelerators, and
// the base class last.
BOOL CLayerPaletteDlg::PreTranslateMessage(MSG* msg) {
  const bool onButton = [&] {
    for (const CLayerBitmapButton& button : m_btn)
      if (isWindowOf(button, msg->hwnd)) return true;
    return false;
  }();
  if (msg->message == WM_LBUTTONDOWN && onButton && m_bPicking) {
    msgLayersBusy();
    // Asked again because the pick may have ended while the message was up; the click then goes
    // through.
    if (m_bPicking) return TRUE;
  }
  if (msg->message == WM_KEYDOWN) {
    const bool editing = isListEditOpen();
    if (msg->wParam == VK_SPACE && !editing) return TRUE;
    // Ctrl+A pressed elsewhere in the palette is posted to the list. The posted message passes
    // through here too, now with the list's handle, and without the last test it would be posted
    // again without end.
    if (msg->wParam == 'A' && (::GetKeyState(VK_CONTROL) & 0x8000) && m_pLayerList && m_pLayerList->m_hWnd &&
        msg->hwnd != m_pLayerList->m_hWnd) {
      m_pLayerList->PostMessage(WM_KEYDOWN, 'A', msg->lParam);
    }
    // Enter on a focused new-layer button runs its command here; left alone, it would go to the
    // dialog's default handling.
    if (msg->wParam == VK_RETURN) {
      const HWND focus = ::GetFocus();
      CWnd* newButton = GetDlgItem(kWinNewLayer);
      CWnd* frozenButton = GetDlgItem(kWinNewFrozenLayer);
      if (newButton && focus == newButton->m_hWnd) {
        newLayer(false);
        return TRUE;
      }
      if (frozenButton && focus == frozenButton->m_hWnd) {
        newLayer(true);
        return TRUE;
      }
    }
  }
  if (msg->message == WM_MOUSEMOVE && m_toolTip.m_hWnd) m_toolTip.RelayEvent(msg);
  if (msg->message == WM_LBUTTONDOWN) {
    // Clicks on these three buttons leave the pop tree open, so that their own handlers still find
    // it as it was.
    if (isPopTreeShown() && !isWindowOf(m_btnPopTree, msg->hwnd) && !isWindowOf(m_btn[0], msg->hwnd) &&
        !isWindowOf(m_btn[1], msg->hwnd))
      closePopTree();
    // The focus leaves the open list editor before the pending name is checked.
    if (isListEditOpen()) SetFocus();
    CWnd* cancel = GetDlgItem(IDCANCEL);
    // Cancel is exempt from the name check, so an invalid name cannot keep the user from giving
    // up. Any other click is swallowed until the name is valid.
    if (!(cancel && cancel->m_hWnd == msg->hwnd) && !validatePendingName()) return TRUE;
  }
  if (msg->message == WM_RBUTTONDOWN) {
    if (isListEditOpen()) SetFocus();
    if (!validatePendingName()) return TRUE;
  }
  if (translatePaletteAccelerator(msg)) return TRUE;
  return CKvUiDialog::PreTranslateMessage(msg);
}

// Sort order and invert state are kept in memory, the tree's visibility in the stored dialog data.
// OnInitDialog reads all of them back.
void CLayerPaletteDlg::rememberLayoutState() {
  if (m_pLayerList && m_pLayerList->m_hWnd) {
    layerPaletteSortColumn = m_pLayerList->SortColumn();
    layerPaletteSortAscending = m_pLayerList->SortAscending() ? 1 : 0;
  }
  docData().docData() = isInvertChecked() ? 1 : 0;
  SetDialogName(L"LAYERMANAGER");
  SetDialogData(L"ShowFilterTree", m_bTreeCollapsed ? 0 : 1);
}

// Esc undoes one step at a time: an invalid pending name takes the focus back, and an open label
// edit is ended. Only when neither applies is the layout saved, and the palette stays open.
void CLayerPaletteDlg::OnCancel() {
  if (!validatePendingName()) {
    SetFocus();
    return;
  }
  if (m_pFilterTree && m_pFilterTree->m_hWnd && m_pFilterTree->SendMessage(TVM_GETEDITCONTROL) != 0) {
    // TRUE discards the typed text instead of keeping it.
    m_pFilterTree->SendMessage(TVM_ENDEDITLABELNOW, TRUE);
    return;
  }
  rememberLayoutState();
}

void CLayerPaletteDlg::OnOK() {
  CWnd* ok = GetDlgItem(IDOK);
  // Enter in a dialog can arrive here from any control, so it counts only when the OK button
  // itself has the focus.
  if (!ok || ::GetFocus() != ok->m_hWnd) return;
  if (!writeLayerRecords()) {
    KvUiMessageBox(layersNotSavedText(), nullptr, MB_OK);
    CKvUiDialog::OnCancel();
  }
  rememberLayoutState();
}

// What is kept between openings ------------------------------------------------------------

void CLayerPaletteDlg::OnDestroy() {
  // Widths and order are read from the list control, so both are saved before the base class
  // handles the destruction.
  if (m_pLayerList && m_pLayerList->m_hWnd) SaveColumnSizes(m_pLayerList);
  saveColumnOrder();
  closePopTree();
  if (m_pUiReactor) {
    // The reactor is taken off the event source before it is destroyed; otherwise the source would
    // go on calling a dead object.
    if (CZarnUiEvent* source = kvrxUiEvent()) source->removeReactor(m_pUiReactor);
    CLayerPaletteDlgReactor::destroy(m_pUiReactor);
    m_pUiReactor = nullptr;
  }
  CKvUiDialog::OnDestroy();
  // The objects behind these pointers go with the child windows, so the pointers are only cleared,
  // not deleted.
  m_pLayerList = nullptr;
  m_pFilterTree = nullptr;
  m_pPaneFrame = nullptr;
}

// Saves one value per position, with separate keys for model and paper space. An order of 2, 0, 1
// stores 2 under index 0: the third column stands first.
void CLayerPaletteDlg::saveColumnOrder() {
  if (!m_pLayerList || !m_pLayerList->m_hWnd) return;
  CHeaderCtrl* header = m_pLayerList->GetHeaderCtrl();
  const int count = header ? header->GetItemCount() : 0;
  std::vector<int> order(static_cast<size_t>(count));
  if (count == 0 || !m_pLayerList->GetColumnOrderArray(order.data(), count)) return;
  SetDialogName(L"LAYERMANAGER");
  for (int index = 0; index < count; ++index) {
    CString name;
    // The spelling is part of the stored key; changing it would cut off the orders already saved.
    name.Format(m_bPaperSpace ? L"PSpace_ListOreder%d" : L"MSpace_ListOreder%d", index);
    SetDialogData(name, order[static_cast<size_t>(index)]);
  }
}

void CLayerPaletteDlg::saveWidth() {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  SetDialogName(L"LAYERMANAGER");
  SetDialogData(L"Width", client.Width());
}

void CLayerPaletteDlg::clearPalette(bool clearSearch) {
  closePopTree();
  m_strCurrentLayer.Empty();
  m_pTransactionManager = nullptr;
  m_hCurrentItem = nullptr;
  m_bPaperSpace = FALSE;
  m_groupMembers.clear();
  m_nNextNewId = 0;
  m_nEditItem = -1;
  m_strAllUsed = strataText(178);
  if (m_strAllUsed.IsEmpty()) m_strAllUsed = strataText(20009, L"所有使用的图层");
  m_bAutoSelect = TRUE;
  OdDbDatabase* database = workingDatabase();
  // Remembers the current layer as the row to select after the next fill, or 0 when no drawing is
  // open.
  m_nSelectIdAfterFill = database ? static_cast<long>(database->getCLAYER().asOldId()) : 0;
  if (clearSearch && m_searchBox.m_hWnd) m_searchBox.clear();
  m_hDropItem = nullptr;
  if (m_pLayerList && m_pLayerList->m_hWnd) {
    // An open editor belongs to a row, so it is cancelled before the rows are deleted.
    if (m_pLayerList->Editor()) m_pLayerList->CancelEdit();
    m_pLayerList->DeleteAllItems();
  }
  // The records, the filters and the tree items that point to them belong
  // to the drawing that goes away: they go with it, so that no later click
  // reads a database that is gone. The next refresh reads the drawing then
  // current.
  m_bRefreshing = TRUE;
  m_pShownFilter = nullptr;
  // The tree items hold plain pointers to filters, so they are deleted before the filter pointers
  // are dropped below.
  if (m_pFilterTree && m_pFilterTree->m_hWnd) m_pFilterTree->DeleteAllItems();
  m_pCurrentFilter = nullptr;
  m_pRootFilter = nullptr;
  m_pFilterManager = nullptr;
  freeLayerRows(&m_pLayers);
  // The list must have a head record even when empty, because walks over the layers start at the
  // head's successor.
  m_pLayers = new LayerRecord;
  m_bRefreshing = FALSE;
}
