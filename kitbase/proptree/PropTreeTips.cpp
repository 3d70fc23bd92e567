// The property tree's title tip and description pane.
#include <kitbase/proptree/PropTree.h>

#include <mfc/Exceptions.h>
#include <mfc/ExtensionModule.h>

#include <win32/Threads.h>

namespace {

// Runs the pop-up that shows a clipped value in full, and paints the focused row's label and info
// text. Show places the tip, draws the text, keeps it in m_text for later repaints and starts the
// timer. The timer, a key or a mouse message then ends in Hide. Keys and clicks that land on the
// tip are posted to the owner's list, so Create has to store the owner before Show can display
// anything.
constexpr wchar_t kTitleTipClass[] = L"Jw_PropTree_TitleTip";

}  // namespace

BEGIN_MESSAGE_MAP(CPropTreeTitleTip, CWnd)
  ON_WM_TIMER()
  ON_WM_PAINT()
END_MESSAGE_MAP()

CPropTreeTitleTip::CPropTreeTitleTip() : m_doubleClickTime(::GetDoubleClickTime()) {
  HINSTANCE instance = AfxGetInstanceHandle();
  WNDCLASSW known{};
  // A window class is registered once per module instance, so a later tip finds it here and
  // returns early.
  if (::GetClassInfoW(instance, kTitleTipClass, &known)) return;
  WNDCLASSW tipClass{};
  tipClass.style = CS_SAVEBITS;
  tipClass.lpfnWndProc = ::DefWindowProcW;
  tipClass.hInstance = instance;
  tipClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  tipClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_INFOBK + 1));
  tipClass.lpszClassName = kTitleTipClass;
  if (!::RegisterClassW(&tipClass)) AfxThrowResourceException();
}

CPropTreeTitleTip::~CPropTreeTitleTip() {
  if (m_hWnd) DestroyWindow();
}

BOOL CPropTreeTitleTip::Create(CPropTree* owner) {
  m_owner = owner;
  return CWnd::CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kTitleTipClass, nullptr, WS_POPUP | WS_BORDER, 0, 0, 0, 0,
                        nullptr, nullptr);
}

void CPropTreeTitleTip::Hide() {
  if (!m_hWnd) return;
  KillTimer(kHideTimer);
  ShowWindow(SW_HIDE);
}

void CPropTreeTitleTip::Show(CPropTreeItem* item) {
  // Mouse moves over the same row leave a visible tip alone, so neither its place nor its running
  // timer changes. Once hidden, the same item can show it again.
  if (item == m_item && m_hWnd && IsWindowVisible()) return;
  Hide();
  m_item = item;
  if (!m_hWnd || !item) return;
  CRect area = item->GetAttribTextShowRect();
  if (area.IsRectEmpty() || !m_owner || !m_owner->m_hWnd) return;
  m_owner->ClientToScreen(&area);
  if (!::GetFocus()) return;
  m_text = item->GetAttribText();
  CClientDC dc(this);
  CFont* oldFont = dc.SelectObject(CPropTree::GetNormalFont());
  const CSize size = dc.GetTextExtent(m_text);
  CRect desktop;
  CWnd::GetDesktopWindow()->GetWindowRect(&desktop);
  LONG left = area.left;
  LONG right = left + size.cx;
  // A text 300 wide starting at 1700 on a 1920 screen would end at 2000, so it is moved to
  // 1620..1920. Text wider than the screen starts at the left edge, where its beginning can be
  // read.
  if (right > desktop.right) {
    right = desktop.right;
    left = right - size.cx;
    if (left < desktop.left) left = desktop.left;
  }
  // The two extra units each way leave room for the one-pixel border. Not activating keeps the
  // keyboard focus where it was.
  SetWindowPos(&wndTop, left - 1, area.top + size.cy + 1, size.cx + 2, size.cy + 2, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldInk = dc.SetTextColor(kTextColour);
  dc.TextOut(0, 0, m_text);
  dc.SetTextColor(oldInk);
  dc.SetBkMode(oldMode);
  dc.SelectObject(oldFont);
  SetTimer(kHideTimer, kShowTime, nullptr);
}

// A repaint keeps the text that Show wrote.
void CPropTreeTitleTip::OnPaint() {
  CPaintDC dc(this);
  CFont* oldFont = dc.SelectObject(CPropTree::GetNormalFont());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(kTextColour);
  dc.TextOut(0, 0, m_text);
  dc.SelectObject(oldFont);
}

void CPropTreeTitleTip::OnTimer(UINT_PTR id) {
  Hide();
  CWnd::OnTimer(id);
}

void CPropTreeTitleTip::forward(const MSG& msg, UINT message) {
  Hide();
  CWnd& list = m_owner->GetList();
  // The list's handlers take their own client coordinates.
  POINT at{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  ::ClientToScreen(msg.hwnd, &at);
  list.ScreenToClient(&at);
  list.PostMessage(message, msg.wParam, MAKELPARAM(at.x, at.y));
}

BOOL CPropTreeTitleTip::PreTranslateMessage(MSG* msg) {
  if (!m_owner || !msg) return FALSE;
  switch (msg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      Hide();
      m_owner->GetList().PostMessage(msg->message, msg->wParam, msg->lParam);
      return TRUE;
    case WM_LBUTTONDOWN: {
      const DWORD now = ::GetTickCount();
      // The tip's class lacks CS_DBLCLKS, so Windows sends it no double clicks and they are timed
      // here. The unsigned difference stays right when the tick count wraps, and -1 means no press
      // has come yet.
      const bool doubleClick = m_lastClick != static_cast<DWORD>(-1) && now - m_lastClick <= m_doubleClickTime;
      m_lastClick = now;
      forward(*msg, doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN);
      return TRUE;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
      forward(*msg, msg->message);
      return TRUE;
    case WM_MOUSEMOVE:
      Hide();
      break;
    default: break;
  }
  if (::GetFocus()) return CWnd::PreTranslateMessage(msg);
  Hide();
  return TRUE;
}

// ---------------------------------------------------------------- description pane

BEGIN_MESSAGE_MAP(CPropTreeInfo, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CPropTreeInfo::OnPaint() {
  CPaintDC dc(this);
  CRect area;
  GetClientRect(&area);
  dc.FillRect(&area, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH))));
  if (!m_owner) return;
  area.top += 3;
  area.DeflateRect(4, 4);
  const bool enabled = m_owner->m_hWnd && m_owner->IsWindowEnabled();
  dc.SetTextColor(::GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  dc.SetBkMode(TRANSPARENT);
  CPropTreeItem* focused = m_owner->GetFocusedItem();
  const CString title = focused ? focused->GetLabelText() : L"";
  const CString info = focused ? focused->GetInfoText() : L"";
  CFont* oldFont = dc.SelectObject(CPropTree::GetBoldFont());
  CRect titleRect = area;
  // The first call only measures; its bottom edge is where the info text starts.
  dc.DrawText(title, &titleRect, DT_CALCRECT | DT_SINGLELINE);
  dc.DrawText(title, &titleRect, DT_SINGLELINE);
  dc.SelectObject(CPropTree::GetNormalFont());
  CRect infoRect(area.left, titleRect.bottom, area.right, area.bottom);
  dc.DrawText(info, &infoRect, DT_WORDBREAK);
  dc.SelectObject(oldFont);
}
