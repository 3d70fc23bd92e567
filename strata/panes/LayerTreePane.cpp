/*
 * Shows the layer filter tree with its collapse buttons and invert box, and hands the actual work
 * to m_pOwner. Commands and tree notifications are forwarded only while the owner has a window.
 * toggleTreePane switches between the full pane and a strip as wide as the button, with
 * m_bCollapsed and m_nExpandedWidth carrying the state from one call to the next.
 * PreTranslateMessage sees input before the controls do and can swallow it when the owner refuses.
 */
#include "LayerTreePane.h"

#include "ColorSplitterWnd.h"
#include "../frame/StrataResources.h"
#include "../layers/LayerTexts.h"

#include <host/UiLibrary.h>
#include <mfc/DataExchange.h>
#include <mfc/Keyboard.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CLayerFilterTreeCtrl, CTreeCtrl)
IMPLEMENT_DYNAMIC(CLayerTreePane, CKvUiFormView)

BEGIN_MESSAGE_MAP(CLayerTreePane, CKvUiFormView)
  ON_WM_SIZE()
  ON_BN_CLICKED(CLayerTreePane::kInvert, &CLayerTreePane::OnInvert)
  ON_COMMAND(CLayerTreePane::kCollapseTop, &CLayerTreePane::toggleTreePane)
  ON_COMMAND(CLayerTreePane::kCollapseBottom, &CLayerTreePane::toggleTreePane)
  ON_NOTIFY(TVN_BEGINLABELEDIT, CLayerTreePane::kTree, &CLayerTreePane::OnBeginRename)
  ON_NOTIFY(TVN_ENDLABELEDIT, CLayerTreePane::kTree, &CLayerTreePane::OnEndRename)
  ON_NOTIFY(NM_DBLCLK, CLayerTreePane::kTree, &CLayerTreePane::OnTreeDoubleClick)
  ON_NOTIFY(NM_RCLICK, CLayerTreePane::kTree, &CLayerTreePane::OnTreeRightClick)
  ON_NOTIFY(TVN_SELCHANGED, CLayerTreePane::kTree, &CLayerTreePane::OnTreeSelectionChanged)
END_MESSAGE_MAP()

namespace {
constexpr UINT kPaneTipExpanded = 134;
constexpr UINT kPaneTipCollapsed = 135;
constexpr UINT kPaneTipInvert = 139;
constexpr UINT kPaneTipTree = 141;
constexpr COLORREF kPaneWhite = RGB(255, 255, 255);
// These are image indices of tree items, which serve as the filter's kind. F2 renames only these
// two, so reordering the tree's images would change what can be renamed.
constexpr int kFilterKindProperty = 2;
constexpr int kFilterKindGroup = 6;

// The high bit of GetKeyState means the key is down; the low bit is only its toggle state.
bool paneKeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

int itemImage(const CTreeCtrl& tree, HTREEITEM item) {
  TVITEMW info{};
  info.mask = TVIF_IMAGE | TVIF_HANDLE;
  info.hItem = item;
  // -1 matches neither filter kind, so an item that cannot be read is not renamed.
  return tree.GetItem(&info) ? info.iImage : -1;
}
}  // namespace

CLayerTreePane::CLayerTreePane(bool palette) : CKvUiFormView(kTemplateId), m_bPalette(palette) {
  m_hResources = getModuleResourceHandle();
}

CLayerTreePane::~CLayerTreePane() = default;

void CLayerTreePane::DoDataExchange(CDataExchange* exchange) {
  CKvUiFormView::DoDataExchange(exchange);
  DDX_Control(exchange, kCollapseTop, m_btnCollapse);
  DDX_Control(exchange, kCollapseBottom, m_btnCollapse2);
  DDX_Control(exchange, kFilterIcon, m_btnFilterIcon);
  DDX_Control(exchange, kInvert, invertBox());
  DDX_Control(exchange, kTree, m_tree);
}

// Covers both an owner not yet set and an owner whose window does not exist.
bool CLayerTreePane::hasOwnerWindow() const {
  CWnd* window = m_pOwner ? m_pOwner->ownerWindow() : nullptr;
  return window && window->m_hWnd;
}

void CLayerTreePane::OnInitialUpdate() {
  CKvUiFormView::OnInitialUpdate();
  HINSTANCE strata = getModuleResourceHandle();
  for (CLayerBitmapButton* button : {&m_btnCollapse, &m_btnCollapse2, &m_btnFilterIcon}) {
    if (!button->m_hWnd) continue;
    button->SetFlat(true, true);
    button->SetBitmapFrom(strata, button == &m_btnFilterIcon ? kFilterIconBitmap : kExpandedBitmap, kPaneWhite);
    if (m_bPalette) button->SetThemed(1);
  }
  if (m_toolTip.Create(this)) {
    const UINT toggle = m_bCollapsed ? kPaneTipCollapsed : kPaneTipExpanded;
    for (int id : {kCollapseTop, kCollapseBottom})
      if (CWnd* control = GetDlgItem(id)) m_toolTip.AddTool(control, strataText(toggle));
    if (CWnd* control = GetDlgItem(kInvert)) m_toolTip.AddTool(control, strataText(kPaneTipInvert));
    if (m_tree.m_hWnd) m_toolTip.AddTool(&m_tree, strataText(kPaneTipTree));
    m_toolTip.Activate(TRUE);
  }
}

bool CLayerTreePane::isInvertChecked() const {
  // A box without a window counts as not ticked.
  return invertBox().m_hWnd && invertBox().GetCheck() == BST_CHECKED;
}

void CLayerTreePane::setInvertCheck(bool checked) {
  if (invertBox().m_hWnd) invertBox().SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

void CLayerTreePane::toggleInvert() {
  setInvertCheck(!isInvertChecked());
  // Setting the tick by code sends no click, so the command is sent by hand and reaches OnInvert
  // as if the user had clicked.
  SendMessage(WM_COMMAND, MAKEWPARAM(kInvert, BN_CLICKED), reinterpret_cast<LPARAM>(invertBox().m_hWnd));
}

// This toggles rather than sets, so it expects an expanded pane: passing false while collapsed
// would open it again.
void CLayerTreePane::collapseUnlessShown(bool show) {
  if (!show) toggleTreePane();
}

void CLayerTreePane::OnInvert() {
  if (hasOwnerWindow()) m_pOwner->invertFilterCommand();
}

void CLayerTreePane::OnBeginRename(NMHDR* header, LRESULT* result) {
  *result = 0;
  // Without an owner the result stays 0, which lets the label edit begin.
  if (hasOwnerWindow()) m_pOwner->treeBeginRename(header, result);
}

void CLayerTreePane::OnEndRename(NMHDR* header, LRESULT* result) {
  *result = 0;
  // For this notification 0 discards the typed label, so a new name stays in the tree only if the
  // owner changes the result or sets the text itself.
  if (hasOwnerWindow()) m_pOwner->treeEndRename(header, result);
}

void CLayerTreePane::OnTreeDoubleClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (hasOwnerWindow()) m_pOwner->treeDoubleClick(header, result);
}

void CLayerTreePane::OnTreeRightClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (hasOwnerWindow()) m_pOwner->treeContextMenu(header, result);
}

void CLayerTreePane::OnTreeSelectionChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (hasOwnerWindow()) m_pOwner->treeSelectionChanged(header, result);
}

void CLayerTreePane::toggleTreePane() {
  if (!hasOwnerWindow()) return;
  CColorSplitterWnd* splitter = m_pOwner->splitter();
  CRect toggle;
  // The button's width is the width the collapsed pane shrinks to.
  if (m_btnCollapse.m_hWnd) m_btnCollapse.GetClientRect(&toggle);
  // This and the next choices are made from the state being left, so they must be worked out
  // before m_bCollapsed flips below.
  const int show = m_bCollapsed ? SW_SHOW : SW_HIDE;
  const int minimum = m_bPalette ? PxUiGetCtrlDPISize(kTreeMinimum) : kTreeMinimum;
  const UINT bitmap = m_bCollapsed ? kExpandedBitmap : kCollapsedBitmap;
  const UINT tip = m_bCollapsed ? kPaneTipExpanded : kPaneTipCollapsed;
  HINSTANCE module = m_bPalette ? m_hResources : getModuleResourceHandle();
  for (CLayerBitmapButton* button : {&m_btnCollapse, &m_btnCollapse2}) {
    if (!button->m_hWnd) continue;
    if (m_toolTip.m_hWnd) m_toolTip.UpdateTipText(strataText(tip), button);
    button->SetBitmapFrom(module, bitmap, kPaneWhite);
  }
  // The two collapse buttons are not in this list: they stay visible so that the pane can be
  // opened again.
  for (int id : {kFilterIcon, kTree, kInvert})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show);
  if (m_bCollapsed) {
    m_bCollapsed = FALSE;
    m_pOwner->setTreeCollapsed(false);
    if (splitter) {
      // Restores the width saved at the last collapse, and only then lets the user drag the
      // splitter again.
      splitter->SetColumnInfo(0, m_nExpandedWidth, minimum);
      splitter->setAllowTracking(TRUE);
      splitter->RecalcLayout();
    }
    m_pOwner->alignMovableControls();
    // The pop-up tree stands in while the pane is collapsed; with the real tree back it is closed.
    if (m_pOwner->isPopTreeShown()) m_pOwner->togglePopTree();
  } else {
    m_bCollapsed = TRUE;
    m_pOwner->setTreeCollapsed(true);
    // The pane's width as the splitter gives it (the view's client width
    // less the splitter's border), so that expanding restores it exactly.
    CRect client;
    GetClientRect(&client);
    int current = client.Width(), minimumNow = 0;
    // The splitter's figure replaces the client width, which serves only when there is no
    // splitter.
    if (splitter) splitter->GetColumnInfo(0, current, minimumNow);
    m_nExpandedWidth = current;
    if (splitter) {
      // Width and minimum are equal and tracking is off, so the strip cannot be dragged open; only
      // a toggle restores it.
      splitter->SetColumnInfo(0, toggle.Width(), toggle.Width());
      splitter->setAllowTracking(FALSE);
      splitter->RecalcLayout();
    }
    // The controls move left by half of the width given up: from 200 down to 20 they shift by -90.
    m_pOwner->shiftMovableControls(-((m_nExpandedWidth - toggle.Width()) / 2));
  }
  m_pOwner->layoutInfoLine();
}

void CLayerTreePane::OnSize(UINT type, int cx, int cy) {
  CKvUiFormView::OnSize(type, cx, cy);
  CRect client;
  GetClientRect(&client);
  const int m = m_bPalette ? PxUiGetCtrlDPISize(2) : 2;
  const int n = m_bPalette ? PxUiGetCtrlDPISize(1) : 1;
  CRect topRect;
  if (m_btnCollapse.m_hWnd) {
    m_btnCollapse.GetWindowRect(&topRect);
    m_btnCollapse.MoveWindow(client.right - topRect.Width(), client.top, topRect.Width(), topRect.Height());
  }
  int bottomTop = client.top;
  if (m_btnCollapse2.m_hWnd) {
    CRect rect;
    m_btnCollapse2.GetWindowRect(&rect);
    // The bottom button takes the top button's height, and its upper edge becomes the limit for
    // the tree below.
    bottomTop = client.bottom - topRect.Height();
    m_btnCollapse2.MoveWindow(client.right - rect.Width(), bottomTop, rect.Width(), topRect.Height());
  }
  if (invertBox().m_hWnd) {
    CRect rect;
    invertBox().GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates while MoveWindow expects the parent's client
    // coordinates, hence the conversion.
    ScreenToClient(&rect);
    // Keeps its left edge and height and follows the bottom of the pane. The width is held at 0 or
    // more when the pane is narrower than the box's left edge.
    invertBox().MoveWindow(rect.left, client.bottom - m - rect.Height(), std::max(client.right - rect.left, 0),
                           rect.Height());
  }
  if (m_tree.m_hWnd) {
    CRect rect;
    m_tree.GetWindowRect(&rect);
    ScreenToClient(&rect);
    // The top left corner stays and the rest fills the space. With the button's edge at 280, a gap
    // of 1 and the tree's top at 25, the height is 254.
    m_tree.MoveWindow(rect.left, rect.top, std::max(client.right - rect.left, 0), std::max(bottomTop - n - rect.top, 0));
  }
}

void CLayerTreePane::reduceSelectionTo(HTREEITEM item) {
  if (!m_tree.m_hWnd) return;
  int selected = 0;
  // The walk covers items whose parents are expanded; those under a collapsed parent are not
  // counted.
  for (HTREEITEM each = m_tree.GetRootItem(); each; each = m_tree.GetNextVisibleItem(each))
    if (m_tree.GetItemState(each, TVIS_SELECTED) & TVIS_SELECTED) ++selected;
  if (selected == 0) {
    m_tree.SelectItem(item);
    return;
  }
  // A single selected item is left alone even if it is not the one passed in; a click then moves
  // the selection in the usual way.
  if (selected == 1) return;
  // Moving the caret over every item clears the other selected states.
  for (HTREEITEM each = m_tree.GetRootItem(); each; each = m_tree.GetNextVisibleItem(each)) m_tree.SelectItem(each);
  // Puts the caret where the caller wants it, since the walk ended on the last item. Each change
  // of caret also sends TVN_SELCHANGED, so the owner hears of the steps in between.
  m_tree.SelectItem(item);
}

// Three answers: the general tip away from items, the full name for an item cut off at the right
// edge, and empty text for one that is fully readable, which the caller takes as "show nothing".
CString CLayerTreePane::treeTipText(CPoint point) {
  HTREEITEM item = m_tree.HitTest(point);
  if (!item) return strataText(kPaneTipTree);
  CRect text;
  CRect client;
  m_tree.GetClientRect(&client);
  // TRUE asks for the rectangle of the text alone, not of the whole row.
  if (m_tree.GetItemRect(item, &text, TRUE) && text.right > client.right) return m_tree.GetItemText(item);
  return CString();
}

BOOL CLayerTreePane::PreTranslateMessage(MSG* msg) {
  const bool onTree = m_tree.m_hWnd && msg->hwnd == m_tree.m_hWnd;
  const bool press = msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN;
  // In the palette an open list edit claims the press: it only gets the focus back, and the click
  // goes no further. A busy owner likewise blocks presses on the tree.
  if (m_bPalette && press && m_pOwner) {
    if (m_pOwner->isListEditOpen()) {
      m_pOwner->focusListEdit();
      return TRUE;
    }
    if (onTree && m_pOwner->refuseWhileBusy()) return TRUE;
  }
  if (msg->message == WM_MOUSEMOVE && m_toolTip.m_hWnd) {
    if (onTree) {
      const CString text = treeTipText(CPoint(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)));
      if (text.IsEmpty()) {
        // The move is not relayed in this case, so the tip stays hidden.
        m_toolTip.Pop();
      } else {
        CString current;
        m_toolTip.GetText(current, &m_tree);
        // The tip is replaced only when its text differs, so moving within one item does not
        // restart it.
        if (current != text) {
          m_toolTip.Pop();
          m_toolTip.UpdateTipText(text, &m_tree);
        }
        m_toolTip.RelayEvent(msg);
      }
    } else {
      m_toolTip.RelayEvent(msg);
    }
  }
  // The tree has an edit control only while a label is being edited.
  const bool editingLabel = m_tree.m_hWnd && m_tree.SendMessage(TVM_GETEDITCONTROL) != 0;
  if (msg->message == WM_LBUTTONDOWN && m_pOwner) {
    if (onTree && !editingLabel) {
      HTREEITEM caret = m_tree.HitTest(CPoint(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)));
      // Runs before the tree handles the click, so a selection made with Ctrl+A shrinks to one
      // item. A click beside the items keeps the current one.
      reduceSelectionTo(caret ? caret : m_tree.GetSelectedItem());
    }
    m_pOwner->closePopTree();
    // A pending name that fails the owner's check swallows the click, so the user cannot leave it
    // by clicking elsewhere.
    if (!m_pOwner->validatePendingName()) return TRUE;
  }
  if (msg->message == WM_KEYDOWN && m_pOwner) {
    switch (msg->wParam) {
      case VK_ESCAPE:
        m_pOwner->cancel();
        return TRUE;
      case VK_DELETE:
        // During a label edit the keys go to the edit control's window, so Delete then removes
        // text and not filters.
        if (onTree) {
          m_pOwner->deleteSelectedFilters();
          if (m_bPalette) return TRUE;
        }
        break;
      case VK_RETURN:
        // FALSE ends the edit by keeping the text; TRUE would cancel it. Return itself is still
        // passed on.
        if (m_tree.m_hWnd) m_tree.SendMessage(TVM_ENDEDITLABELNOW, FALSE);
        break;
      case VK_F2:
        if (!editingLabel && m_tree.m_hWnd) {
          HTREEITEM caret = m_tree.GetSelectedItem();
          // Only one label can be edited, so several selected items are reduced to the caret
          // first.
          reduceSelectionTo(caret);
          const int kind = caret ? itemImage(m_tree, caret) : -1;
          const CString text = caret ? m_tree.GetItemText(caret) : CString();
          const bool allUsed = m_bPalette && isAllUsedFilterName(text);
          // In the palette the filter recognised by isAllUsedFilterName keeps its name even though
          // its image would allow renaming.
          if ((kind == kFilterKindProperty || kind == kFilterKindGroup) && !allUsed)
            m_tree.SendMessage(TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(caret));
        }
        // F2 is consumed even when nothing can be renamed.
        return TRUE;
      case 'A':
        if (paneKeyDown(VK_CONTROL)) {
          if (!editingLabel && m_tree.m_hWnd)
            for (HTREEITEM each = m_tree.GetRootItem(); each; each = m_tree.GetNextVisibleItem(each)) {
              TVITEMW state{};
              state.mask = TVIF_STATE | TVIF_HANDLE;
              state.hItem = each;
              state.state = TVIS_SELECTED;
              state.stateMask = TVIS_SELECTED;
              // Sets the state bit directly, because SelectItem would keep just one item selected.
              m_tree.SetItem(&state);
            }
          return TRUE;
        }
        break;
      default:
        break;
    }
  }
  // Asked last, so the keys handled above take precedence over the owner's accelerators.
  if (m_pOwner && m_pOwner->translateAccelerator(msg)) return TRUE;
  return CKvUiFormView::PreTranslateMessage(msg);
}

CLayerTreePane* LayerPaneOwner::treePane() const {
  CColorSplitterWnd* panes = splitter();
  // The tree pane is expected in the first row and column; a different view there gives null
  // through the cast, as does a splitter without a window.
  return panes && panes->m_hWnd ? dynamic_cast<CLayerTreePane*>(panes->GetPane(0, 0)) : nullptr;
}
