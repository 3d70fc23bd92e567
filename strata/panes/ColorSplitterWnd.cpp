#include "ColorSplitterWnd.h"

#include <mfc/Dc.h>
#include <mfc/GdiObjects.h>

IMPLEMENT_DYNAMIC(CColorSplitterWnd, CSplitterWnd)

BEGIN_MESSAGE_MAP(CColorSplitterWnd, CSplitterWnd)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CColorSplitterWnd::CColorSplitterWnd() { m_cxSplitter = 8; }

void CColorSplitterWnd::OnDrawSplitter(CDC* dc, ESplitType type, const CRect& rect) {
  if (type != splitBorder) {
    CSplitterWnd::OnDrawSplitter(dc, type, rect);
    return;
  }
  if (!dc) {
    RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
    return;
  }
  CRect frame = rect;
  frame.DeflateRect(1, 1);
  CBrush brush(RGB(0, 0, 0));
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
  dc->FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
  return TRUE;
}
