/*
 * Divides a frame's client area: docked panes take strips off its edges and the active view gets
 * the rest. Size and docking changes lead to CFrameWnd::RecalcLayout, which asks layoutPanes for
 * the remaining rectangle and moves the view into it. While m_previewState is set, layoutPreview
 * takes over and places just the preview bar and the view. The active view is also offered
 * commands before the frame, and during a preview the frame's keystrokes.
 */
#include <mfc/Docking.h>
#include <mfc/FrameWnd.h>
#include <mfc/PrintPreview.h>
#include <mfc/WinMessages.h>

#include <algorithm>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIFrameWndEx, CMDIFrameWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_SIZE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMDIFrameWndEx, CMDIFrameWnd)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CFrameWnd::Create(LPCWSTR className, LPCWSTR title, DWORD style, const RECT& rect, CWnd* parent, LPCWSTR,
                       DWORD exStyle, CCreateContext*) {
  int x = rect.left;
  int y = rect.top;
  int width = rect.right - rect.left;
  int height = rect.bottom - rect.top;
  // A left side of CW_USEDEFAULT, as in rectDefault, leaves both place and size to the system,
  // whatever the other sides hold.
  if (rect.left == CW_USEDEFAULT) {
    x = y = CW_USEDEFAULT;
    width = height = CW_USEDEFAULT;
  }
  return CreateEx(exStyle, className, title, style, x, y, width, height, parent ? parent->m_hWnd : nullptr, nullptr);
}

// The object goes with its window, so a frame must be allocated with new and not be used once its
// window is gone.
void CFrameWnd::PostNcDestroy() { delete this; }

void CFrameWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // A minimized frame has no useful client area, and a layout would squeeze the view to nothing.
  if (type != SIZE_MINIMIZED) RecalcLayout();
}

// Only records the view; it takes its place at the next RecalcLayout.
void CFrameWnd::SetActiveView(CView* view, BOOL) { m_pActiveView = view; }

void CFrameWnd::RecalcLayout(BOOL) {
  // A true result means the preview layout has just been done in place of this one.
  if (!m_hWnd || layoutPreview()) return;
  CRect client;
  GetClientRect(&client);
  const CRect rest = layoutPanes(client);
  CWnd* view = m_pActiveView;
  if (!view) view = GetDlgItem(AFX_IDW_PANE_FIRST);
  if (view && view->m_hWnd) view->MoveWindow(&rest);
}

// Views delete themselves as frames do, so they too must come from new.
void CView::PostNcDestroy() { delete this; }

void CView::OnPaint() {
  CPaintDC dc(this);
  OnDraw(&dc);
}

BOOL CMDIFrameWndEx::EnableDocking(DWORD alignment) {
  zarnRecordDockingEvent("EnableDocking", m_hWnd, alignment);
  m_dwDockingAlignment = alignment;
  return TRUE;
}

namespace {

// The first match wins, so a pane that allows several sides goes left if it can, then right, top
// and bottom. No side at all also means left.
UINT sideFor(DWORD alignment) {
  if (alignment & CBRS_ALIGN_LEFT) return AFX_IDW_DOCKBAR_LEFT;
  if (alignment & CBRS_ALIGN_RIGHT) return AFX_IDW_DOCKBAR_RIGHT;
  if (alignment & CBRS_ALIGN_TOP) return AFX_IDW_DOCKBAR_TOP;
  if (alignment & CBRS_ALIGN_BOTTOM) return AFX_IDW_DOCKBAR_BOTTOM;
  return AFX_IDW_DOCKBAR_LEFT;
}

}  // namespace

void CMDIFrameWndEx::DockPane(CBasePane* pane, UINT dockBarId, LPCRECT) {
  if (!pane) return;
  zarnRecordDockingEvent("DockPane", pane->m_hWnd, dockBarId);
  if (CPaneFrameWnd* floating = pane->GetParentMiniFrame()) {
    // The pane leaves the floating frame and gets its new parent before that frame is destroyed;
    // as its child it would be destroyed with it.
    floating->RemovePane(pane);
    pane->SetParent(this);
    floating->DestroyWindow();
  }
  pane->m_pDockSite = this;
  pane->m_nDockSide = dockBarId ? dockBarId : sideFor(pane->GetEnabledAlignment());
  // A pane docked again keeps its old place in the list, and so its turn in the layout, even if
  // its side has changed.
  if (std::find(m_dockedPanes.begin(), m_dockedPanes.end(), pane) == m_dockedPanes.end())
    m_dockedPanes.push_back(pane);
  relayout();
}

void CMDIFrameWndEx::AddPane(CBasePane* pane, BOOL tail) {
  if (!pane) return;
  zarnRecordDockingEvent("AddPane", pane->m_hWnd, tail);
  pane->m_pDockSite = this;
  // Adding a listed pane again does not move it. Unlike DockPane, this sets no side and runs no
  // layout.
  if (std::find(m_dockedPanes.begin(), m_dockedPanes.end(), pane) != m_dockedPanes.end()) return;
  if (tail)
    m_dockedPanes.push_back(pane);
  else
    m_dockedPanes.insert(m_dockedPanes.begin(), pane);
}

void CMDIFrameWndEx::RemovePaneFromDockManager(CBasePane* pane, BOOL destroy, BOOL adjustLayout) {
  if (!pane) return;
  zarnRecordDockingEvent("RemovePane", pane->m_hWnd, destroy);
  // Off the list before its window is destroyed, so the layout below cannot reach a pane that is
  // gone. The pane is not touched after DestroyWindow.
  forgetPane(pane);
  if (destroy) pane->DestroyWindow();
  if (adjustLayout) relayout();
}

void CMDIFrameWndEx::forgetPane(CBasePane* pane) {
  m_dockedPanes.erase(std::remove(m_dockedPanes.begin(), m_dockedPanes.end(), pane), m_dockedPanes.end());
  pane->m_nDockSide = 0;
}

void CMDIFrameWndEx::ShowPane(CBasePane* pane, BOOL show, BOOL delay, BOOL activate) {
  if (pane) pane->ShowPane(show, delay, activate);
}

void CMDIFrameWndEx::RecalcLayout(BOOL notify) {
  zarnRecordDockingEvent("RecalcLayout", m_hWnd, notify);
  if (layoutPreview()) return;
  CFrameWnd::RecalcLayout(notify);
}

// Calls the base class directly, so layouts started by docking do not record a RecalcLayout event.
void CMDIFrameWndEx::relayout() { CFrameWnd::RecalcLayout(TRUE); }

// Visible docked panes take the edges, each keeping its width (left, right)
// or height (top, bottom), in the order they were docked.
CRect CMDIFrameWndEx::layoutPanes(CRect client) {
  // With a client area of 800 by 600, a left pane 200 wide gets the full height; a top pane 50
  // high docked after it spans just the remaining 600. The view is left with 200,50 to 800,600. In
  // the opposite order the top pane would span all 800.
  for (CBasePane* pane : m_dockedPanes) {
    if (!pane->m_hWnd || !(pane->GetStyle() & WS_VISIBLE) || !pane->IsDocked()) continue;
    CRect r;
    pane->GetWindowRect(&r);
    switch (pane->GetDockSide()) {
      case AFX_IDW_DOCKBAR_RIGHT:
        pane->MoveWindow(client.right - r.Width(), client.top, r.Width(), client.Height());
        client.right -= r.Width();
        break;
      case AFX_IDW_DOCKBAR_TOP:
        pane->MoveWindow(client.left, client.top, client.Width(), r.Height());
        client.top += r.Height();
        break;
      case AFX_IDW_DOCKBAR_BOTTOM:
        pane->MoveWindow(client.left, client.bottom - r.Height(), client.Width(), r.Height());
        client.bottom -= r.Height();
        break;
      // A pane with no side set is treated as docked left.
      default:
        pane->MoveWindow(client.left, client.top, r.Width(), client.Height());
        client.left += r.Width();
        break;
    }
    // Panes larger than the frame use up the area; this keeps the rest empty instead of negative
    // in size.
    if (client.right < client.left) client.right = client.left;
    if (client.bottom < client.top) client.bottom = client.top;
  }
  return client;
}

void CMDIFrameWndEx::OnDestroy() {
  // Clears the back-pointers before the list, so no pane in it keeps pointing at a destroyed
  // frame.
  for (CBasePane* pane : m_dockedPanes) pane->m_pDockSite = nullptr;
  m_dockedPanes.clear();
  CWnd::OnDestroy();
}

void CFrameWnd::OnSetPreviewMode(BOOL preview, CPrintPreviewState* state) {
  if (preview) {
    // A second start is ignored, as the children are hidden by then and a new pass would lose the
    // list of what to show again. The state is borrowed, so the caller must keep it alive until
    // preview mode ends.
    if (!state || m_previewState) return;
    state->hWndFocus = ::GetFocus();
    state->hiddenWindows.clear();
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      // Children that were hidden already are not listed, so they stay hidden after the preview.
      if (!::IsWindowVisible(child)) continue;
      state->hiddenWindows.push_back(child);
      ::ShowWindow(child, SW_HIDE);
    }
    m_previewState = state;
    return;
  }
  if (!m_previewState) return;
  // A listed window may have been destroyed during the preview, hence the check.
  for (HWND hidden : m_previewState->hiddenWindows)
    if (::IsWindow(hidden)) ::ShowWindow(hidden, SW_SHOW);
  m_previewState->hiddenWindows.clear();
  // Focus returns last, once the window that had it can be visible again.
  if (m_previewState->hWndFocus && ::IsWindow(m_previewState->hWndFocus)) ::SetFocus(m_previewState->hWndFocus);
  m_previewState = nullptr;
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  if (m_pActiveView && m_pActiveView->m_hWnd && m_pActiveView->OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
  return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

void CFrameWnd::OnModalLinesEnded() {
  if (m_previewState && m_pActiveView && m_pActiveView->m_hWnd)
    m_pActiveView->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
}

// Returns whether preview mode is on, which tells callers to skip the normal layout. A visible
// preview bar keeps its height at the top and the view fills what lies below.
bool CFrameWnd::layoutPreview() {
  if (!m_previewState) return false;
  CRect client;
  GetClientRect(&client);
  if (CWnd* bar = GetDlgItem(AFX_IDW_PREVIEW_BAR); bar && bar->m_hWnd && (bar->GetStyle() & WS_VISIBLE)) {
    CRect r;
    bar->GetWindowRect(&r);
    bar->MoveWindow(client.left, client.top, client.Width(), r.Height());
    client.top += r.Height();
  }
  if (m_pActiveView && m_pActiveView->m_hWnd) m_pActiveView->MoveWindow(&client);
  return true;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
  if (m_previewState && msg && msg->hwnd == m_hWnd && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST &&
      m_pActiveView && m_pActiveView->m_hWnd) {
    // Keys aimed at the frame itself are offered to the view under the view's own handle. A copy
    // is changed, so if the view declines, the original message goes on with the frame as its
    // target.
    MSG forwarded = *msg;
    forwarded.hwnd = m_pActiveView->m_hWnd;
    if (m_pActiveView->PreTranslateMessage(&forwarded)) return TRUE;
  }
  return CWnd::PreTranslateMessage(msg);
}
