/*
 * Takes a strip of the caption height from each side of a floating pane frame, and paints and
 * hit-tests those strips itself. A size change narrows the client area in OnNcCalcSize; OnSize
 * then cuts the window's outline anew, lays out the panes and sends WM_NCPAINT. The caption
 * buttons get their places while they are being painted, and OnNcHitTest reads those places back,
 * so painting has to come before a button can be hit where it is drawn.
 */
#include <kitbase/ui/HorizontalPaneFrameWndEx.h>

#include <host/UiLibrary.h>
#include <host/ui/PxUiPaletteSet.h>

#include <algorithm>
#include <vector>

IMPLEMENT_SERIAL(CHorizontalPaneFrameWndEx, CMultiPaneFrameWnd, VERSIONABLE_SCHEMA | 2)

BEGIN_MESSAGE_MAP(CHorizontalPaneFrameWndEx, CMultiPaneFrameWnd)
  ON_WM_NCCALCSIZE()
  ON_WM_NCPAINT()
  ON_WM_NCHITTEST()
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

int dpi(int size) { return PxUiGetCtrlDPISize(size); }

// A caption-button hit code that stays visible in toolbar customisation mode
// beside the close button.
const UINT kHitKeptWhileCustomising = 19;

// Gives null for a null pane as well as for one that is not a host bar, so callers need to test
// only the result.
CPxUiDockControlBar* hostBarOf(CBasePane* pane) {
  auto* dockable = dynamic_cast<CDockablePane*>(pane);
  return dockable ? dynamic_cast<CPxUiDockControlBar*>(dockable) : nullptr;
}

}  // namespace

CHorizontalPaneFrameWndEx::CHorizontalPaneFrameWndEx() { setCaptionMetrics(); }

CHorizontalPaneFrameWndEx::~CHorizontalPaneFrameWndEx() = default;

// m_nCaptionHeight is used as the width of both side strips, so a new value affects the client
// area, the button centring and the hit test together.
void CHorizontalPaneFrameWndEx::setCaptionMetrics() {
  m_nCaptionHeight =
      ::GetSystemMetrics(SM_CYSMCAPTION) + CMFCVisualManager::GetInstance()->GetCaptionButtonExtraBorder().cy;
  m_sizeMinSize = CSize(dpi(200), dpi(22));
}

void CHorizontalPaneFrameWndEx::RecalcCaptionHeight() { setCaptionMetrics(); }

void CHorizontalPaneFrameWndEx::CalcBorderSize(CRect& border) const {
  const int side = dpi(1);
  border.SetRect(side, side, side, side);
}

void CHorizontalPaneFrameWndEx::AdjustPaneFrames() {}

// The whole window in the coordinates the non-client painting uses.
CRect CHorizontalPaneFrameWndEx::wholeWindow() const {
  CRect window;
  GetWindowRect(&window);
  return CRect(0, 0, window.Width(), window.Height());
}

void CHorizontalPaneFrameWndEx::OnDrawBorder(CDC* dc) {
  // Only the first pane decides: an empty frame, or one whose first pane is no toolbar, gets no
  // border and no fill here.
  CMFCToolBar* toolBar = GetPaneCount() > 0 ? dynamic_cast<CMFCToolBar*>(GetPane(0)) : nullptr;
  if (!toolBar) return;
  CRect window = wholeWindow();
  dc->FillRect(&window, &afxGlobalData.brBarFace);
  CRect border;
  CalcBorderSize(border);
  CMFCVisualManager::GetInstance()->OnDrawFloatingToolbarBorder(dc, toolBar, window, border);
}

void CHorizontalPaneFrameWndEx::OnDrawCaptionButtons(CDC* dc) {
  const CSize extra = CMFCVisualManager::GetInstance()->GetCaptionButtonExtraBorder();
  const int buttonWidth = extra.cx + CMenuImages::Size().cx + 2 * CMFCCaptionButton::m_nButtonMargin;
  const int buttonHeight = extra.cy + CMenuImages::Size().cy + 2 * CMFCCaptionButton::m_nButtonMarginVert;
  CRect window;
  GetWindowRect(&window);
  // Centred across the right strip, one below the other.
  const int x = window.right - std::max(0, m_nCaptionHeight - buttonWidth) / 2 - buttonWidth;
  // Positions are counted in screen coordinates. For a strip 30 wide and a button 20 wide, x lies
  // 25 left of the window's right edge, which leaves 5 on either side.
  int y = window.top + dpi(1);
  for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos;) {
    CMFCCaptionButton* button = m_lstCaptionButtons.GetNext(pos);
    const UINT hit = button->GetHit();
    // False only for the HTMAXBUTTON button while the pin state is set; the other buttons are
    // drawn with TRUE.
    const BOOL maximised = !(hit == HTMAXBUTTON && GetPinState());
    const bool shown = !CMFCToolBar::m_bCustomizeMode || hit == HTCLOSE || hit == kHitKeptWhileCustomising;
    button->m_bEnabled = shown;
    // Subtracting the window's corner gives window-relative coordinates, which the window DC and
    // the memory bitmap share.
    button->Move(CPoint(x - window.left, y - window.top), !shown);
    button->OnDraw(dc, TRUE, TRUE, maximised, !shown);
    // A hidden button does not advance y, so the next shown one takes its place without a gap.
    if (shown) y += buttonHeight + dpi(1);
  }
}

BOOL CHorizontalPaneFrameWndEx::OnCloseMiniFrame() {
  // The panes are listed before any bar is told, because a close handler that took a pane out of
  // the frame would shift the indexes and make a direct loop skip one.
  std::vector<CBasePane*> panes;
  for (int i = 0; i < GetPaneCount(); ++i) panes.push_back(GetPane(i));
  for (CBasePane* pane : panes) {
    if (CPxUiDockControlBar* bar = hostBarOf(pane)) bar->OnPressCloseButton();
  }
  return CMultiPaneFrameWnd::OnCloseMiniFrame();
}

// The height ignores base and is fixed by m_sizeMinSize. Where dpi leaves sizes unchanged, a base
// width of 120 with 60 of buttons gives 122 with the borders, which the minimum then raises to
// 200.
void CHorizontalPaneFrameWndEx::CalcMinSize(CSize& base, MINMAXINFO* info) {
  if (!info) return;
  CRect border;
  CalcBorderSize(border);
  const int width = std::max<int>(base.cx, GetCaptionButtonTotalWidth()) + border.left + border.right;
  info->ptMinTrackSize.x = std::max<LONG>(width, m_sizeMinSize.cx);
  info->ptMinTrackSize.y = m_sizeMinSize.cy;
}

// The first rectangle is the proposed window on entry and the client area on return, in both forms
// of the message. A window 300 wide with strips of 24 keeps 252 for its panes; top and bottom stay
// as they are, so the client area has the full height.
void CHorizontalPaneFrameWndEx::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params) {
  if (!params) return;
  RECT& proposed = params->rgrc[0];
  proposed.left += m_nCaptionHeight;
  proposed.right -= m_nCaptionHeight;
}

void CHorizontalPaneFrameWndEx::OnSize(UINT type, int cx, int cy) {
  // The call goes straight to CWnd, so the base frame's own size handling does not run; the layout
  // is requested explicitly below.
  CWnd::OnSize(type, cx, cy);
  CRect window;
  GetWindowRect(&window);
  CRgn corners;
  if (corners.CreateRoundRectRgn(0, 0, window.Width(), window.Height(), dpi(2), dpi(2)))
    SetWindowRgn(static_cast<HRGN>(corners.Detach()), FALSE);  // the window owns it now
  RecalcLayout();
  // SetWindowRgn was told not to redraw, so the strips are painted from here.
  SendMessage(WM_NCPAINT, 0, 0);
}

void CHorizontalPaneFrameWndEx::OnNcPaint() {
  CWindowDC windowDc(this);
  CRect window;
  GetWindowRect(&window);
  const CRect bounds = wholeWindow();

  // Painting goes through a bitmap, so the strips never show half drawn;
  // without one it goes straight to the window.
  CDC memory;
  CBitmap bitmap;
  const bool buffered = memory.CreateCompatibleDC(&windowDc) &&
                        bitmap.CreateCompatibleBitmap(&windowDc, bounds.Width(), bounds.Height());
  CBitmap* previous = buffered ? memory.SelectObject(&bitmap) : nullptr;
  CDC* paint = buffered ? &memory : &windowDc;

  CRect client;
  GetClientRect(&client);
  ClientToScreen(&client);
  client.OffsetRect(-window.left, -window.top);
  // The client rectangle, now relative to the window's corner, is cut out of the window DC and not
  // of the memory one: it limits what the final copy may touch.
  windowDc.ExcludeClipRect(&client);
  CRgn redraw;
  if (!m_rectRedraw.IsRectEmpty() && redraw.CreateRectRgnIndirect(&m_rectRedraw)) windowDc.SelectClipRgn(&redraw);

  paintNonClient(paint);

  if (buffered) {
    CRect copied;
    const int clip = windowDc.GetClipBox(&copied);
    if (clip != NULLREGION) {
      // The clip box describes only a simple region exactly. For a complex one, or an error
      // result, the whole window is copied and the DC's own clipping trims it.
      if (clip != SIMPLEREGION) copied = bounds;
      windowDc.BitBlt(copied.left, copied.top, copied.Width(), copied.Height(), &memory, copied.left, copied.top,
                      SRCCOPY);
    }
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back before
    // both objects are destroyed.
    memory.SelectObject(previous);
  }
  Default();
}

void CHorizontalPaneFrameWndEx::paintNonClient(CDC* dc) {
  OnDrawBorder(dc);
  const COLORREF text = IsActive() ? afxGlobalData.clrCaptionText : afxGlobalData.clrInactiveCaptionText;

  const CRect window = wholeWindow();
  // Each host bar's background covers the whole window rectangle, so a later bar paints over an
  // earlier one, and the grip and buttons must follow.
  for (int i = 0; i < GetPaneCount(); ++i) {
    if (CPxUiDockControlBar* bar = hostBarOf(GetPane(i)))
      CMFCVisualManager::GetInstance()->OnFillBarBackground(dc, bar, window, window, FALSE);
  }

  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(text);
  CFont* previousFont = dc->SelectObject(&afxGlobalData.fontRegular);
  // The grip: five rows of dots down the left strip.
  CRect grip = window;
  grip.left += dpi(3);
  // Dots sit at the foot of a text line, so the first row starts above the window to bring them
  // near its top. With unscaled sizes the rows start at -5, -2, 1, 4 and 7.
  grip.top += dpi(-5);
  for (int row = 0; row < 5; ++row) {
    dc->DrawText(L"..", 2, &grip, DT_END_ELLIPSIS);
    grip.top += dpi(3);
  }
  dc->SelectObject(previousFont);

  dc->SelectClipRgn(nullptr);
  OnDrawCaptionButtons(dc);
}

LRESULT CHorizontalPaneFrameWndEx::OnNcHitTest(CPoint point) {
  CRect window;
  GetWindowRect(&window);
  if (IsCustModeAndNotFloatingToolbar() || !window.PtInRect(point)) return HTNOWHERE;

  const int band = dpi(5);
  CRect inner;
  GetClientRect(&inner);
  ClientToScreen(&inner);
  inner.DeflateRect(band, band);
  if (inner.PtInRect(point)) return HTCLIENT;

  // The strips join the shrunken client area without a gap. For a window from 0 to 300, a caption
  // height of 24 and a band of 5, the left strip covers 5 to 29, the inner area 29 to 271 and the
  // right strip 271 to 300.
  const CRect leftStrip(window.left + band, window.top + band, window.left + m_nCaptionHeight + band,
                        window.bottom - band);
  const CRect rightStrip(inner.right, window.top + band, inner.right + m_nCaptionHeight + band, window.bottom - band);
  if (leftStrip.PtInRect(point) || rightStrip.PtInRect(point)) {
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos;) {
      CMFCCaptionButton* button = m_lstCaptionButtons.GetNext(pos);
      CRect area = button->GetRect();
      area.OffsetRect(window.left + band, window.top + band);
      if (area.PtInRect(point)) return button->GetHit();
    }
    // The grip and the free parts of the strips count as client area, so their mouse messages
    // arrive as client ones and the system starts no caption drag.
    return HTCLIENT;
  }
  // The bands along the top, the bottom and the left edge: no sizing.
  return HTNOWHERE;
}
