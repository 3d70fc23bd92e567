/*
 * Declares the control that ties a thumb to the rows of a list box it is given. Attach the list
 * with SetListBox, then call InitScrollCore once it has a window and again when its rows change,
 * because the thumb's length, ratio and limit are stored and not worked out on each paint.
 */
#pragma once
// The property list's narrow owner-drawn scroll bar: it scrolls its list by
// whole rows while its thumb moves in pixels. No arrow buttons.
#include <kitbase/utils/KitbaseApi.h>

#include <mfc/Controls.h>
#include <mfc/MessageMap.h>

class KITBASE_API CKvPropertiesScrollBar : public CStatic {
  DECLARE_DYNAMIC(CKvPropertiesScrollBar)

 public:
  CKvPropertiesScrollBar() = default;

  void SetListBox(CListBox* list) { m_list = list; }
  CListBox* GetListBox() const { return m_list; }
  bool isShow(int height) const;
  int GetListBoxItemLens(int lastRow) const;
  double GetListBoxItemLenIScroll() const { return m_pixelsPerRow; }
  void InitScroll();
  void InitScrollCore();
  void SetScrollCoreLen();
  void SetScrollCoreBegin(int row);
  void LButtonDownAction(int y);
  void MouseMoveAction(int y);
  void MouseWheelAction(int rows);
  bool isInCore(const CPoint& point) const;
  void MoveCore(bool dragging) { m_dragging = dragging; }
  bool isMoveCore() const { return m_dragging; }
  void SetMoveLastPointY(int y) { m_lastY = y; }
  int GetMoveLastPointY() const { return m_lastY; }
  void SetShowState(bool shown) { m_shown = shown; }
  bool GetShowState() const { return m_shown; }
  int GetScrollCoreBegin() const { return m_thumbTop; }
  int GetScrollCoreLen() const { return m_thumbLength; }
  int GetMaxTopIndex() const { return m_maxTop; }
  int GetHoverState() const { return m_hover; }

  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  int clientHeight() const;
  void trackHover();
  void scrollListTo(int row, bool invalidate);

  bool m_shown = false;
  bool m_dragging = false;
  // Client y of the last mouse event; a drag moves the thumb by the difference from it.
  int m_lastY = 0;
  int m_thumbTop = 0;
  // 0 means no thumb: none is drawn and the bar does not scroll the list by mouse.
  int m_thumbLength = 0;
  // Thumb pixels per list row, fractional so that rounding does not build up over a long list.
  double m_pixelsPerRow = 0.0;
  // Highest row that may stand at the top of the list.
  int m_maxTop = 0;
  // Not owned; it may be null or still without a window.
  CListBox* m_list = nullptr;
  // 0 when idle, 2 after a hover message.
  int m_hover = 0;
};
