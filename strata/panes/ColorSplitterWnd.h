#pragma once
// CColorSplitterWnd: the splitter of both layer managers. Its bar follows a
// drag only while tracking is allowed (the tree pane collapsed forbids it),
// never takes a pane below its minimum width, shows stratares' cursor 402
// over the bar, and paints in the host theme's colours while a theme is
// active: pane borders framed in colour 19 (black without a theme), the
// bars left to the background, which the palette's splitter erases in
// colour 44.
#include <mfc/Splitter.h>

#pragma GCC visibility push(hidden)

class CColorSplitterWnd : public CSplitterWnd {
  DECLARE_DYNAMIC(CColorSplitterWnd)

 public:
  CColorSplitterWnd();
  ~CColorSplitterWnd() override;

  void setAllowTracking(BOOL allow) { m_bAllowTracking = allow; }
  BOOL allowsTracking() const { return m_bAllowTracking; }
  void setThemedBackground(BOOL themed) { m_bThemedBackground = themed; }
  BOOL hasThemedBackground() const { return m_bThemedBackground; }

  void TrackColumnSize(int x, int column) override;
  void SetSplitCursor(int hitCode) override;
  // stratares' cursor 402, loaded at the first need and kept; null without it.
  HCURSOR splitCursor();

 protected:
  void OnDrawSplitter(CDC* dc, ESplitType type, const CRect& rect) override;
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);

  DECLARE_MESSAGE_MAP()

 private:
  BOOL m_bAllowTracking = TRUE;
  BOOL m_bThemedBackground = FALSE;
  HCURSOR m_hSplitCursor = nullptr;
  bool m_splitCursorLoaded = false;
};

#pragma GCC visibility pop
