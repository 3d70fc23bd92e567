/*
 * Remembers the main dialog's controls, lays them out on a size change and then fits the tab pages
 * into the tab control. setDialogLayout takes the snapshot that both OnSize and OnSizing measure
 * against. OnSize places the dialog's own controls first and calls RePositionTabPage last, because
 * the tab control may itself be one of the controls just moved or stretched.
 */
#include <kitbase/ui/KvUiCmdTabMainDialog.h>

#include <kitbase/ui/KvUiCmdTabChildDialog.h>
#include <kitbase/ui/LayoutPlacement.h>
#include <kitbase/ui/RememberedControls.h>

#include <host/UiLibrary.h>

IMPLEMENT_DYNCREATE(CKvUiCmdTabMainDialog, CKvUiTabMainDialog)

BEGIN_MESSAGE_MAP(CKvUiCmdTabMainDialog, CKvUiTabMainDialog)
  ON_WM_SIZE()
  ON_WM_SIZING()
END_MESSAGE_MAP()

CKvUiCmdTabMainDialog::CKvUiCmdTabMainDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CKvUiTabMainDialog(templateId, parent, resources), KvTabControlLayouts(*this, KvLayoutRect::kKeepFirst) {}

CKvUiCmdTabMainDialog::~CKvUiCmdTabMainDialog() = default;

void CKvUiCmdTabMainDialog::setRegKey(const wchar_t* name) { m_regKeyName = name ? name : L""; }

void CKvUiCmdTabMainDialog::setControlid(int controlId, int flags) { m_controlFlags[controlId] = flags; }

int CKvUiCmdTabMainDialog::LoadControlStatus() {
  return kvLoadDialogControls(m_regKeyName.c_str(), m_hWnd, m_controlFlags);
}

int CKvUiCmdTabMainDialog::SaveControlStatus() {
  return kvSaveDialogControls(m_regKeyName.c_str(), m_hWnd, m_controlFlags, KvComboTextAtSave::kSkip);
}

void CKvUiCmdTabMainDialog::setDialogLayout(int flags) {
  m_dialogLayoutFlags = flags;
  GetClientRect(&m_orgClientRect);
  // Two sizes are kept because the messages differ: WM_SIZE reports the client size, while
  // WM_SIZING offers a window rectangle that includes the frame.
  GetWindowRect(&m_orgWindowRect);
  m_lastWidth = m_orgClientRect.right - m_orgClientRect.left;
  m_lastHeight = m_orgClientRect.bottom - m_orgClientRect.top;
}

void CKvUiCmdTabMainDialog::OnSize(UINT type, int cx, int cy) {
  CKvUiTabMainDialog::OnSize(type, cx, cy);
  if (cx == m_lastWidth && cy == m_lastHeight) return;
  m_lastWidth = cx;
  m_lastHeight = cy;
  // Without a layout the pages are not fitted either: they keep their size.
  if (m_layouts.empty()) return;
  const int dx = cx - (m_orgClientRect.right - m_orgClientRect.left);
  const int dy = cy - (m_orgClientRect.bottom - m_orgClientRect.top);
  kvApplyLayouts(m_hWnd, m_layouts, dx, dy);
  RePositionTabPage();
}

void CKvUiCmdTabMainDialog::RePositionTabPage() {
  CPxUiTab* tab = GetTabControl();
  if (!tab || !tab->m_hWnd) return;
  CRect area;
  tab->GetClientRect(&area);
  tab->MapWindowPoints(this, &area);
  // The area is in this dialog's client coordinates by now. A 300 x 200 tab client area at (10,
  // 10), with a DPI scale of 1, gives pages from (14, 31) to (306, 206).
  area.left += PxUiGetCtrlDPISize(4);
  area.top += PxUiGetCtrlDPISize(21);
  area.right -= PxUiGetCtrlDPISize(4);
  area.bottom -= PxUiGetCtrlDPISize(4);
  const int count = static_cast<int>(tab->SendMessage(TCM_GETITEMCOUNT));
  for (int index = 0; index < count; ++index) {
    CPxUiTabChildDialog* page = tab->GetDialogPointer(index);
    if (!page || !page->m_hWnd) continue;
    // This must come before MoveWindow: the page would otherwise record the fitted size as its
    // initial one, and its controls would miss the change between the two.
    if (!m_pagesRecorded) page->SendMessage(kKvRecordOrgRectMessage, 0, 0);
    page->MoveWindow(&area, TRUE);
  }
  // Set after the loop, so that each page window found in the first pass gets the message, not
  // just the first.
  m_pagesRecorded = 1;
}

CPxUiTabChildDialog* CKvUiCmdTabMainDialog::getActiveTabChild() {
  CPxUiTab* tab = GetTabControl();
  if (!tab || !tab->m_hWnd) return nullptr;
  return tab->GetDialogPointer(tab->GetActiveTab());
}

void CKvUiCmdTabMainDialog::OnSizing(UINT side, LPRECT rect) {
  // Before setDialogLayout there is no recorded size: hold the current one
  // rather than squeeze the dialog to nothing.
  CRect held = m_orgWindowRect;
  if (held.IsRectNull()) GetWindowRect(&held);
  const int width = held.Width();
  const int height = held.Height();
  // The right edge is derived from the left: with a held width of 400, a proposed 100 to 560
  // becomes 100 to 500.
  if (!(m_dialogLayoutFlags & kKvResizeWidth) && rect->right - rect->left != width) rect->right = rect->left + width;
  if (!(m_dialogLayoutFlags & kKvResizeHeight) && rect->bottom - rect->top != height) rect->bottom = rect->top + height;
  CKvUiTabMainDialog::OnSizing(side, rect);
}

BOOL CKvUiCmdTabMainDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    CPxUiTabChildDialog* page = getActiveTabChild();
    // The page gets the key ahead of the dialog's own translation, and its result is ignored: the
    // message still goes on to the base, so both may act on one key.
    if (page && page->m_hWnd) page->SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
  }
  return CKvUiTabMainDialog::PreTranslateMessage(msg);
}
