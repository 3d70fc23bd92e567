/*
 * Runs the pop-up filter tree as a thin front for the pane owner. The tree's notifications are
 * passed on to that owner, while the invert check box takes its first state from the owner's tree
 * pane and a click on it flips the pane's box. The owner therefore has to be set before the dialog
 * is initialised; without one, notifications end here with a zero result. The palette variant
 * differs in its check box control, the module of its tree images and its background painting.
 */
#include "PopTreeDialog.h"

#include "../frame/StrataResources.h"

#include <host/UiLibrary.h>
#include <mfc/DataExchange.h>
#include <mfc/Dc.h>
#include <win32/Resources.h>

IMPLEMENT_DYNAMIC(CPopTreeDialog, CKvUiDialog)
IMPLEMENT_DYNAMIC(CLayerPalettePopTreeDialog, CPopTreeDialog)

BEGIN_MESSAGE_MAP(CPopTreeDialog, CKvUiDialog)
  ON_BN_CLICKED(1016, &CPopTreeDialog::OnInvert)
  ON_NOTIFY(TVN_BEGINLABELEDIT, 1014, &CPopTreeDialog::OnBeginRename)
  ON_NOTIFY(TVN_ENDLABELEDIT, 1014, &CPopTreeDialog::OnEndRename)
  ON_NOTIFY(NM_DBLCLK, 1014, &CPopTreeDialog::OnTreeDoubleClick)
  ON_NOTIFY(TVN_SELCHANGED, 1014, &CPopTreeDialog::OnTreeSelectionChanged)
  ON_NOTIFY(NM_RCLICK, 1014, &CPopTreeDialog::OnTreeRightClick)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CLayerPalettePopTreeDialog, CPopTreeDialog)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {
constexpr UINT kPopTreeImages = 513;
constexpr UINT kPopTipInvert = 139;
constexpr UINT kPopTipTree = 141;
}  // namespace

CPopTreeDialog::CPopTreeDialog(bool palette) : CKvUiDialog(kTemplateId, nullptr, nullptr), m_bPalette(palette) {}

void CPopTreeDialog::setOwner(CLayerManage* owner) {
  m_adapter = makeManagerPaneOwner(owner);
  // m_pOwner only borrows the adapter that m_adapter owns, so it holds until the next setOwner
  // replaces that adapter.
  m_pOwner = m_adapter.get();
}

bool CPopTreeDialog::hasOwnerWindow() const {
  CWnd* window = m_pOwner ? m_pOwner->ownerWindow() : nullptr;
  return window && window->m_hWnd;
}

void CPopTreeDialog::DoDataExchange(CDataExchange* exchange) {
  CKvUiDialog::DoDataExchange(exchange);
  DDX_Control(exchange, 1016, invertBox());
  DDX_Control(exchange, 1014, m_tree);
}

BOOL CPopTreeDialog::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  // The image list belongs to the object, not the window, so a window made again finds it filled
  // and adds no second set.
  if (!m_images.GetSafeHandle()) {
    const int side = PxUiGetCtrlDPISize(1) != 1 ? PxUiGetCtrlDPISize(16) : 16;
    m_images.Create(side, side, ILC_COLOR24 | ILC_MASK, 3, 3);
    // The palette's images follow the theme: none without the host's event source.
    HINSTANCE module = m_bPalette ? (kvrxUiEvent() ? layerThemedResources() : nullptr) : getModuleResourceHandle();
    if (module)
      if (HBITMAP strip = ::LoadBitmapW(module, MAKEINTRESOURCEW(kPopTreeImages))) {
        // White becomes the transparent colour. The list copies the pixels, so the loaded strip
        // can be deleted straight after.
        m_images.Add(CBitmap::FromHandle(strip), RGB(255, 255, 255));
        ::DeleteObject(strip);
      }
  }
  m_tree.SetImageList(&m_images, TVSIL_NORMAL);
  if (m_toolTip.Create(this)) {
    if (CWnd* box = GetDlgItem(1016)) m_toolTip.AddTool(box, strataText(kPopTipInvert));
    if (m_tree.m_hWnd) m_toolTip.AddTool(&m_tree, strataText(kPopTipTree));
    m_toolTip.Activate(TRUE);
  }
  // Copies the state only once; later clicks go the other way, through OnInvert to the pane.
  if (m_pOwner)
    if (CLayerTreePane* left = m_pOwner->treePane())
      invertBox().SetCheck(left->isInvertChecked() ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

BOOL CPopTreeDialog::PreTranslateMessage(MSG* msg) {
  // A name typed into the tree ends there, as in the tree's pane: Enter
  // keeps it and Escape drops it; the dialog would take either key itself.
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE) && m_tree.m_hWnd &&
      m_tree.SendMessage(TVM_GETEDITCONTROL)) {
    // A nonzero wParam cancels the edit, so Escape passes TRUE and Enter passes FALSE, which keeps
    // the text.
    m_tree.SendMessage(TVM_ENDEDITLABELNOW, msg->wParam == VK_ESCAPE);
    return TRUE;
  }
  if (msg->message == WM_MOUSEMOVE && m_toolTip.m_hWnd) {
    HTREEITEM item = nullptr;
    if (m_tree.m_hWnd && msg->hwnd == m_tree.m_hWnd)
      item = m_tree.HitTest(CPoint(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)));
    // Over an item the tip is hidden and gets no mouse moves; anywhere else it is switched on
    // again and fed the move.
    if (item) {
      if (m_toolTip.IsWindowVisible()) m_toolTip.Activate(FALSE);
    } else {
      m_toolTip.Activate(TRUE);
      m_toolTip.RelayEvent(msg);
    }
  }
  return CKvUiDialog::PreTranslateMessage(msg);
}

void CPopTreeDialog::OnInvert() {
  // The left view's check box stays the one place of the state.
  if (m_pOwner)
    if (CLayerTreePane* left = m_pOwner->treePane()) left->toggleInvert();
}

// The zero result lets the edit start, and stands unless the owner overwrites it.
void CPopTreeDialog::OnBeginRename(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (hasOwnerWindow()) m_pOwner->treeBeginRename(header, result);
}

// For this notification zero means that the typed text is not taken over, so a new name shows only
// if the owner accepts it.
void CPopTreeDialog::OnEndRename(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (hasOwnerWindow()) m_pOwner->treeEndRename(header, result);
}

void CPopTreeDialog::OnTreeDoubleClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (hasOwnerWindow()) m_pOwner->treeDoubleClick(header, result);
}

void CPopTreeDialog::OnTreeSelectionChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (hasOwnerWindow()) m_pOwner->treeSelectionChanged(header, result);
}

void CPopTreeDialog::OnTreeRightClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (hasOwnerWindow()) m_pOwner->treeContextMenu(header, result);
}

void CPopTreeDialog::OnCancel() {
  // The base class is not called: closing is left wholly to the owner, and without one Escape
  // leaves the pop-up open.
  if (m_pOwner) m_pOwner->closePopTree();
}

void paintThemedTreeBackground(CWnd* pane, CTreeCtrl& tree, CDC* dc) {
  const bool themed = layerThemeActive();
  const COLORREF background = themed ? layerThemeColor(44) : ::GetSysColor(COLOR_WINDOW);
  if (tree.m_hWnd) {
    tree.SetBkColor(themed ? layerThemeColor(50) : ::GetSysColor(COLOR_WINDOW));
    tree.SetTextColor(themed ? layerThemeColor(51) : ::GetSysColor(COLOR_WINDOWTEXT));
  }
  // A caller without a device context still gets the tree's colours updated; only the fill is left
  // out.
  if (!dc) return;
  CRect client;
  pane->GetClientRect(&client);
  dc->FillSolidRect(&client, background);
}

BOOL CLayerPalettePopTreeDialog::OnEraseBkgnd(CDC* dc) {
  paintThemedTreeBackground(this, m_tree, dc);
  // TRUE tells Windows that the background is done, so the default brush does not paint over it.
  return TRUE;
}
