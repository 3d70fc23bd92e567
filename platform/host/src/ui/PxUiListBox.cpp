/*
 * Sends a registered message to list controls and paints a popup window that shows one piece of
 * text. PxUiNotify passes the code in WPARAM and the request pointer in LPARAM; SendMessage
 * returns after handling, so the request can live on the caller's stack.
 */
#include <host/ui/PxUiListBox.h>

#include <host/UiLibrary.h>

namespace {
const UINT kListBoxUiMessage = PxUiMessage();
}

IMPLEMENT_DYNAMIC(CPxUiListBox, CListBox)
IMPLEMENT_DYNAMIC(CKvUiEdit, CEdit)

BEGIN_MESSAGE_MAP(CPxUiListBox, CListBox)
  ON_REGISTERED_MESSAGE(kListBoxUiMessage, &CPxUiListBox::OnPxUiMessage)
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(CPxUiTextTip, CWnd)

BEGIN_MESSAGE_MAP(CPxUiTextTip, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

LRESULT PxUiNotify(CWnd* control, UINT id, int code, PxUiTipRequest* request) {
  if (!control || !control->m_hWnd) return 0;
  if (request) request->id = id;
  return control->SendMessage(PxUiMessage(), static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(request));
}

BOOL CPxUiTextTip::Create(CWnd* owner) {
  return CreateEx(0, L"AfxWnd", L"", WS_POPUP, CRect(0, 0, 0, 0), owner, 0);
}

void CPxUiTextTip::ShowAt(const RECT& screen) {
  // The rectangle is kept even when there is no window yet to move.
  m_rect = screen;
  if (!m_hWnd) return;
  // SWP_NOACTIVATE leaves activation where it was while the tip appears.
  SetWindowPos(nullptr, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  Invalidate();
}

void CPxUiTextTip::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, ::GetSysColor(COLOR_INFOBK));
  // With text switched off the tip still paints its background.
  if (!m_showText) return;
  dc.SetBkMode(TRANSPARENT);
  CRect text = client;
  text.left += 2;
  dc.DrawText(m_text, &text, DT_LEFT | DT_NOPREFIX);
}
