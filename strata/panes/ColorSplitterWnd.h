#pragma once
// CColorSplitterWnd: the splitter of both layer managers. Its bar follows a
// drag only while tracking is allowed (the tree pane collapsed forbids it),
// and its pane borders are framed in the theme's colour, black without a theme.
#include <mfc/Splitter.h>

#pragma GCC visibility push(hidden)

class CColorSplitterWnd : public CSplitterWnd {
  DECLARE_DYNAMIC(CColorSplitterWnd)

 public:
  CColorSplitterWnd();

  void setAllowTracking(BOOL allow) { m_bAllowTracking = allow; }
  BOOL allowsTracking() const { return m_bAllowTracking; }
  void setThemedBackground(BOOL themed) { m_bThemedBackground = themed; }

 protected:
  void OnDrawSplitter(CDC* dc, ESplitType type, const CRect& rect) override;
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);

  DECLARE_MESSAGE_MAP()

 private:
  BOOL m_bAllowTracking = TRUE;
  BOOL m_bThemedBackground = FALSE;
};

#pragma GCC visibility pop
