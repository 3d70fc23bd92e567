/*
 * Splits a window into panes with a bar that can be locked and that respects the panes' minimum
 * widths. Mouse messages reach the base splitter only while tracking is allowed; the base then
 * runs the drag and calls back into SetSplitCursor and TrackColumnSize. The drawing and erasing
 * code asks for the theme at each call, so a repaint is enough to pick up a change of theme.
 */
#include "ColorSplitterWnd.h"

#include "LayerTheme.h"
#include "../frame/StrataResources.h"

#include <mfc/Dc.h>
#include <mfc/GdiObjects.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CColorSplitterWnd, CSplitterWnd)

BEGIN_MESSAGE_MAP(CColorSplitterWnd, CSplitterWnd)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {
constexpr int kThemeBorder = 19;
constexpr int kThemeBackground = 44;
constexpr UINT kSplitCursor = 402;
}  // namespace

CColorSplitterWnd::CColorSplitterWnd() { m_cxSplitter = 8; }

CColorSplitterWnd::~CColorSplitterWnd() {
  if (m_hSplitCursor) ::DestroyIcon(m_hSplitCursor);
}

HCURSOR CColorSplitterWnd::splitCursor() {
  if (!m_splitCursorLoaded) {
    // Set before the load is tried, so a missing module or cursor is not looked up again at each
    // mouse move.
    m_splitCursorLoaded = true;
    if (HINSTANCE strata = getModuleResourceHandle())
      m_hSplitCursor = ::LoadCursorW(strata, MAKEINTRESOURCEW(kSplitCursor));
  }
  return m_hSplitCursor;
}

void CColorSplitterWnd::OnDrawSplitter(CDC* dc, ESplitType type, const CRect& rect) {
  const bool themed = layerThemeActive();
  if (type != splitBorder) {
    // Under a theme the bars are not drawn: the themed background shows.
    if (!themed) CSplitterWnd::OnDrawSplitter(dc, type, rect);
    return;
  }
  // Without a device context the base class wants the area invalidated, and the frame is drawn
  // later by a normal paint.
  if (!dc) {
    RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
    return;
  }
  CRect frame = rect;
  frame.DeflateRect(1, 1);
  CBrush brush(themed ? layerThemeColor(kThemeBorder) : RGB(0, 0, 0));
  dc->FrameRect(&frame, &brush);
}

void CColorSplitterWnd::OnLButtonDown(UINT flags, CPoint point) {
  if (m_bAllowTracking) CSplitterWnd::OnLButtonDown(flags, point);
}

void CColorSplitterWnd::OnMouseMove(UINT flags, CPoint point) {
  if (m_bAllowTracking) CSplitterWnd::OnMouseMove(flags, point);
}

BOOL CColorSplitterWnd::OnEraseBkgnd(CDC* dc) {
  if (!dc) return TRUE;
  CRect client;
  GetClientRect(&client);
  const COLORREF colour =
      m_bThemedBackground && layerThemeActive() ? layerThemeColor(kThemeBackground) : ::GetSysColor(COLOR_WINDOW);
  dc->FillSolidRect(&client, colour);
  return TRUE;
}

// Neither pane may be dragged below its minimum: the bar stops there
// instead of hiding a pane.
void CColorSplitterWnd::TrackColumnSize(int x, int column) {
  // The last column has no right neighbour to trade width with, so the base class handles it.
  if (column < 0 || column + 1 >= GetColumnCount()) {
    CSplitterWnd::TrackColumnSize(x, column);
    return;
  }
  const int local = x - PaneLeft(column);
  int current = 0, minimum = 0, nextCurrent = 0, nextMinimum = 0;
  GetColumnInfo(column, current, minimum);
  GetColumnInfo(column + 1, nextCurrent, nextMinimum);
  // With widths 200 and 300 and minimums 100 and 150, a drag to 60 gives 100; a drag to 400 gives
  // 350, because 500 is less than 400 + 150.
  int ideal = local;
  if (local < minimum)
    ideal = minimum;
  else if (current + nextCurrent < local + nextMinimum)
    ideal = current + nextCurrent - nextMinimum;
  SetColumnInfo(column, ideal, minimum);
  RecalcLayout();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CColorSplitterWnd::SetSplitCursor(int hitCode) {
  // Other hit codes, and a cursor that could not be loaded, fall through to the base class.
  if (hitCode >= 201 && hitCode <= 205)
    if (HCURSOR cursor = splitCursor()) {
      ::SetCursor(cursor);
      return;
    }
  CSplitterWnd::SetSplitCursor(hitCode);
}
