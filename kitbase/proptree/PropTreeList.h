#pragma once
// The property tree's child window: paints the rows through a back buffer,
// owns the vertical scroll bar and turns presses, keys and wheel turns into
// focus moves, activation, expansion, check-box toggles and column drags.
// It is the parent of every item's editing control, so item rectangles are
// in its client coordinates (less the tree's scroll offset).
#include <kitbase/utils/KitbaseApi.h>

#include <mfc/GdiObjects.h>
#include <mfc/Wnd.h>

class CPropTree;
class CPropTreeItem;
class IColorProvider;

class KITBASE_API CPropTreeList : public CWnd {
 public:
  CPropTreeList();
  ~CPropTreeList() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetPropOwner(CPropTree* owner) { m_owner = owner; }
  void SetColorProvider(IColorProvider* provider) { m_colorProvider = provider; }
  CFont* GetFont();
  void UpdateResize();
  void RecreateBackBuffer(int cx, int cy);
  void CheckVisibleFocus();
  void SaveCurItem();
  BOOL IsDragging() const { return m_dragging; }
  CSize GetBackBufferSize() const { return CSize(m_bufferWidth, m_bufferHeight); }

  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);

 protected:
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg UINT OnGetDlgCode();
  DECLARE_MESSAGE_MAP()

 private:
  bool inputRefused() const;
  void commitFocusedEdit();
  // Expanded flag toggled unless the parent vetoes (-1108), then re-laid out.
  void toggleExpand(CPropTreeItem* item);
  // The item made the focused and only selected one; -1107 when it changed.
  void selectAndFocus(CPropTreeItem* item, CPropTreeItem* before);
  void invertColumnLine(int x);
  // Left and Right: collapse or expand the focused item, else move.
  void expandOrMove(bool expand);

  CPropTree* m_owner = nullptr;
  CBitmap m_backBuffer;
  int m_bufferWidth = 0;
  int m_bufferHeight = 0;
  int m_dragPosition = 0;
  BOOL m_dragging = FALSE;
  IColorProvider* m_colorProvider = nullptr;
};
