/*
 * Paints an information strip and folds its lower panel in and out on a click. OnPaint draws the
 * band, adds the panel while m_expanded is set, and records the band height it used; OnLButtonDown
 * tests the click against that recorded height, flips m_expanded and forces a repaint.
 */
#include <kitbase/ui/KvInforCtrl.h>

#include <kitbase/ui/InforStripLayout.h>

#include <host/UiLibrary.h>

IMPLEMENT_DYNAMIC(CKvInforCtrl, CWnd)

BEGIN_MESSAGE_MAP(CKvInforCtrl, CWnd)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {
// A semi-bold weight, between normal and bold.
constexpr LONG kStripBoldWeight = 560;
}  // namespace

CKvInforCtrl::CKvInforCtrl() {
  LOGFONTW font{};
  ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
  m_textFont.CreateFontIndirect(&font);
  // One LOGFONTW is changed step by step, and each font keeps the values it was created with; the
  // heading font thus inherits the semi-bold weight set here.
  font.lfWeight = kStripBoldWeight;
  m_titleFont.CreateFontIndirect(&font);
  font.lfHeight = PxUiGetCtrlDPISize(18);
  m_headingFont.CreateFontIndirect(&font);
}

CKvInforCtrl::~CKvInforCtrl() = default;

BOOL CKvInforCtrl::Create(const RECT& rect, CWnd* parent) {
  // The window class gets no background brush, so erasing clears nothing; a plain invalidation
  // would leave the old panel's pixels under a folded strip.
  return CWnd::Create(AfxRegisterWndClass(0), nullptr, WS_CHILD, rect, parent, 0);
}

void CKvInforCtrl::OnPaint() {
  CPaintDC dc(this);
  const COLORREF oldBackground = dc.GetBkColor();
  const COLORREF oldText = dc.GetTextColor();
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(kvInforTextColour());

  CRect client;
  GetClientRect(&client);
  m_bandHeight = kvInforBandHeight();
  const RECT band = kvInforBandRect(client, m_bandHeight);
  dc.FillSolidRect(&band, kvInforBandColour());

  CFont* oldFont = dc.SelectObject(&m_titleFont);
  RECT title = kvInforTitleRect(client, m_bandHeight);
  dc.DrawText(m_title, &title, DT_SINGLELINE | DT_VCENTER);

  if (m_expanded) {
    const RECT frame = kvInforPanelFrameRect(client, m_bandHeight);
    ::FrameRect(dc.m_hDC, &frame, ::GetSysColorBrush(COLOR_WINDOWFRAME));
    dc.SelectObject(&m_headingFont);
    RECT heading = kvInforHeadingRect(client, m_bandHeight);
    // DrawText returns the height of the drawn line, which places the description below it
    // whatever the font's real size.
    const int headingHeight = dc.DrawText(m_heading, &heading, DT_SINGLELINE);
    dc.SelectObject(&m_textFont);
    RECT description = kvInforDescriptionRect(client, m_bandHeight, headingHeight);
    dc.DrawText(m_description, &description, DT_WORDBREAK);
  }

  // The member fonts outlive this DC, so none of them may stay selected when it is released.
  dc.SelectObject(oldFont);
  dc.SetBkMode(oldMode);
  dc.SetBkColor(oldBackground);
  dc.SetTextColor(oldText);
}

void CKvInforCtrl::OnLButtonDown(UINT flags, CPoint point) {
  CWnd::OnLButtonDown(flags, point);
  CRect client;
  GetClientRect(&client);
  const RECT toggle = kvInforToggleArea(client, m_bandHeight);
  if (!::PtInRect(&toggle, point)) return;
  m_expanded = m_expanded ? 0 : 1;
  // Hiding and showing again repaints the whole strip at once.
  ShowWindow(SW_HIDE);
  ShowWindow(SW_SHOW);
}
