/*
 * Scrolls an attached list box by rows and paints the thumb that shows its position. Row heights
 * and the bar's own height give a thumb length, a highest top row and a pixels-per-row ratio,
 * which later steps use to turn rows into thumb pixels and back. The mouse handlers pass presses
 * and drags to the action methods, which move the list, place the thumb and redraw.
 * SetScrollCoreLen has to run before these numbers are usable; InitScrollCore calls it, and so
 * does each resize once the list has a window.
 */
#include <kitbase/propgrid/PropertyScrollBar.h>

#include <host/System.h>
#include <host/UiLibrary.h>
#include <host/ui/ThemeProvider.h>
#include <host/ui/UiServices.h>

#include <mfc/GdiObjects.h>

#include <algorithm>

namespace {
// The bar's colours: one border colour for the outer frame, the idle
// thumb frame and the hovered thumb fill.
COLORREF barBackground() { return ::GetSysColor(COLOR_BTNFACE); }
COLORREF barBorder() { return ::GetSysColor(COLOR_BTNSHADOW); }
}  // namespace

IMPLEMENT_DYNAMIC(CKvPropertiesScrollBar, CStatic)

BEGIN_MESSAGE_MAP(CKvPropertiesScrollBar, CStatic)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_SIZE()
  ON_MESSAGE(WM_MOUSEHOVER, &CKvPropertiesScrollBar::OnMouseHover)
  ON_MESSAGE(WM_MOUSELEAVE, &CKvPropertiesScrollBar::OnMouseLeave)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

int CKvPropertiesScrollBar::clientHeight() const {
  if (!m_hWnd) return 0;
  CRect client;
  GetClientRect(&client);
  return client.Height();
}

// Rows that add up to exactly the given height already count as needing the bar.
bool CKvPropertiesScrollBar::isShow(int height) const {
  if (!m_list || !m_list->m_hWnd) return false;
  const int n = m_list->GetCount();
  return n > 0 && GetListBoxItemLens(n - 1) >= height;
}

// Sums row by row because heights may differ. lastRow is included, so -1 gives 0 and a row past
// the end gives the whole list.
int CKvPropertiesScrollBar::GetListBoxItemLens(int lastRow) const {
  if (!m_list || !m_list->m_hWnd) return 0;
  int sum = 0;
  for (int i = 0; i <= lastRow && i < m_list->GetCount(); ++i) sum += m_list->GetItemHeight(i);
  return sum;
}

void CKvPropertiesScrollBar::scrollListTo(int row, bool invalidate) {
  m_list->SetTopIndex(row);
  if (invalidate) m_list->Invalidate(TRUE);
}

void CKvPropertiesScrollBar::InitScroll() {
  if (!m_list) return;
  m_thumbTop = 0;
  if (m_list->m_hWnd) m_list->SetTopIndex(0);
}

void CKvPropertiesScrollBar::InitScrollCore() {
  if (!m_list || !m_list->m_hWnd) return;
  // The measures come first: the lines below need the new m_maxTop and ratio.
  SetScrollCoreLen();
  if (m_list->GetTopIndex() > m_maxTop) m_list->SetTopIndex(m_maxTop);
  m_thumbTop = static_cast<int>(m_list->GetTopIndex() * m_pixelsPerRow);
}

void CKvPropertiesScrollBar::SetScrollCoreLen() {
  if (!m_list || !m_list->m_hWnd) return;
  const int n = m_list->GetCount();
  const int total = GetListBoxItemLens(n - 1);
  if (n <= 0 || total <= 0) return;
  const int h = clientHeight();
  int length = h * h / total;
  // j stays n when the rows never fill the height, which makes m_maxTop 0 and leaves no thumb.
  int sum = 0, j = n;
  for (int i = 0; i < n; ++i) {
    sum += m_list->GetItemHeight(i);
    if (sum >= h) {
      j = i;
      break;
    }
  }
  m_maxTop = n - j;
  // A thumb under 10 pixels is raised to 10, but a bar of 50 pixels or less then goes without one.
  // Length 0 also turns off scrolling by press, drag and wheel.
  if (length < 10) {
    if (h <= 50) {
      m_thumbLength = 0;
      m_pixelsPerRow = 1.0;
      return;
    }
    length = 10;
  }
  if (m_maxTop == 0) {
    m_thumbLength = 0;
    m_pixelsPerRow = 1.0;
    return;
  }
  m_pixelsPerRow = static_cast<double>(h - length) / m_maxTop;
  m_thumbLength = static_cast<int>(h - m_pixelsPerRow * m_maxTop);
}

void CKvPropertiesScrollBar::SetScrollCoreBegin(int row) {
  if (row > m_maxTop) {
    row = m_maxTop;
    if (m_list && m_list->m_hWnd) m_list->SetTopIndex(row);
  }
  m_thumbTop = static_cast<int>(row * m_pixelsPerRow);
}

void CKvPropertiesScrollBar::LButtonDownAction(int y) {
  if (m_thumbLength != 0 && m_list && m_list->m_hWnd) {
    // Rows between the thumb's middle and the press. At 4.6875 pixels per row, with a 25 pixel
    // thumb at 0 and a press at 60, 48 / 4.6875 gives 10 rows, and the thumb lands at 46 with its
    // middle near the pointer.
    const int d = static_cast<int>((y - m_thumbLength / 2 - m_thumbTop) / m_pixelsPerRow);
    const int top = std::clamp(m_list->GetTopIndex() + d, 0, m_maxTop);
    scrollListTo(top, true);
    m_thumbTop = static_cast<int>(top * m_pixelsPerRow);
  }
  if (m_hWnd) RedrawWindow();
}

void CKvPropertiesScrollBar::MouseMoveAction(int y) {
  if (m_thumbLength != 0 && m_list && m_list->m_hWnd) {
    if (y == m_lastY) return;
    // The thumb keeps its pixel position and the row is derived from it, so small moves add up: at
    // 4.6875 pixels per row, 3 pixels stay on row 0 and 3 more reach row 1.
    m_thumbTop += y - m_lastY;
    if (m_thumbTop < 0) {
      if (m_list->GetTopIndex() != 0) scrollListTo(0, true);
      SetScrollCoreBegin(0);
    } else if (m_thumbTop + m_thumbLength > clientHeight()) {
      if (m_list->GetTopIndex() != m_maxTop) scrollListTo(m_maxTop, true);
      SetScrollCoreBegin(m_maxTop);
    } else {
      const int row = static_cast<int>(m_thumbTop / m_pixelsPerRow);
      if (row != m_list->GetTopIndex()) scrollListTo(row, true);
    }
  }
  if (m_hWnd) RedrawWindow();
}

void CKvPropertiesScrollBar::MouseWheelAction(int rows) {
  if (m_thumbLength != 0 && m_list && m_list->m_hWnd) {
    const int top = std::clamp(m_list->GetTopIndex() + rows, 0, m_maxTop);
    m_list->SetTopIndex(top);
    m_thumbTop = static_cast<int>(top * m_pixelsPerRow);
  }
  if (m_hWnd) RedrawWindow();
}

bool CKvPropertiesScrollBar::isInCore(const CPoint& point) const {
  if (!m_hWnd) return false;
  CRect client;
  GetClientRect(&client);
  // The bottom edge is excluded, so a thumb of length 0 contains no point.
  return point.x >= 0 && point.x < client.Width() && point.y >= m_thumbTop && point.y < m_thumbTop + m_thumbLength;
}

void CKvPropertiesScrollBar::trackHover() {
  // Tracking ends once a hover or leave message has been sent, so it has to be requested again on
  // later moves.
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, HOVER_DEFAULT};
  ::TrackMouseEvent(&track);
}

void CKvPropertiesScrollBar::OnLButtonDown(UINT flags, CPoint point) {
  // Capture keeps the moves and the release coming when the pointer slips off the narrow bar.
  SetCapture();
  if (isInCore(point))
    m_dragging = true;
  else
    LButtonDownAction(point.y);
  m_lastY = point.y;
  CStatic::OnLButtonDown(flags, point);
}

void CKvPropertiesScrollBar::OnMouseMove(UINT flags, CPoint point) {
  if (m_dragging)
    MouseMoveAction(point.y);
  else
    trackHover();
  // Updated after the action, which measures its step from the previous position.
  m_lastY = point.y;
}

void CKvPropertiesScrollBar::OnLButtonUp(UINT flags, CPoint point) {
  ::ReleaseCapture();
  m_dragging = false;
  if (m_list && m_list->m_hWnd) {
    if (m_list->GetTopIndex() > m_maxTop) m_list->SetTopIndex(m_maxTop);
    // A drag can end between two rows; this snaps the thumb to the list's real top row.
    m_thumbTop = static_cast<int>(m_list->GetTopIndex() * m_pixelsPerRow);
  }
  trackHover();
}

void CKvPropertiesScrollBar::OnSize(UINT type, int cx, int cy) {
  CStatic::OnSize(type, cx, cy);
  if (m_list && m_list->m_hWnd) InitScrollCore();
}

LRESULT CKvPropertiesScrollBar::OnMouseHover(WPARAM, LPARAM) {
  m_hover = 2;
  RedrawWindow();
  return 0;
}

LRESULT CKvPropertiesScrollBar::OnMouseLeave(WPARAM, LPARAM) {
  m_hover = 0;
  RedrawWindow();
  return 0;
}

// Nothing is erased, since OnPaint covers the whole client area from its bitmap and erasing first
// would flicker.
BOOL CKvPropertiesScrollBar::OnEraseBkgnd(CDC*) { return FALSE; }

BOOL CKvPropertiesScrollBar::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }

void CKvPropertiesScrollBar::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CDC memory;
  memory.CreateCompatibleDC(&paint);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
  CBitmap* old = memory.SelectObject(&bitmap);
  memory.FillSolidRect(&client, barBackground());
  DRAWITEMSTRUCT draw{ODT_STATIC, static_cast<UINT>(GetDlgCtrlID()), 0, ODA_DRAWENTIRE, 0, m_hWnd,
                      memory.GetSafeHdc(), client, 0};
  DrawItem(&draw);
  paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
  // The bitmap must leave the DC before either is destroyed.
  memory.SelectObject(old);
}

void CKvPropertiesScrollBar::DrawItem(LPDRAWITEMSTRUCT item) {
  CDC* dc = CDC::FromHandle(item->hDC);
  CRect client = item->rcItem;
  dc->SetBkMode(TRANSPARENT);
  CJwThemeProvider* theme = CJwSystem::instance()->uiServices()->themeProvider();
  dc->FillSolidRect(&client, barBackground());
  if (m_thumbLength <= 0) return;
  CRect thumb(client.left, client.top + m_thumbTop, client.right, client.top + m_thumbTop + m_thumbLength);
  CBrush border;
  border.CreateSolidBrush(barBorder());
  if (m_hover == 2) {
    dc->FrameRect(&client, &border);
    dc->FillSolidRect(&thumb, barBorder());
    CBrush thumbFrame;
    thumbFrame.CreateSolidBrush(::GetSysColor(COLOR_3DDKSHADOW));
    dc->FrameRect(&thumb, &thumbFrame);
    CPen grip;
    grip.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    CPen* oldPen = dc->SelectObject(&grip);
    const int x = thumb.left + thumb.Width() / 2;
    dc->MoveTo(x, thumb.top + PxUiGetCtrlDPISize(4));
    dc->LineTo(x, thumb.bottom - PxUiGetCtrlDPISize(4));
    dc->SelectObject(oldPen);
  } else {
    dc->FillSolidRect(&thumb, theme->themeColor(17));
    dc->FrameRect(&thumb, &border);
    dc->FrameRect(&client, &border);
  }
}
