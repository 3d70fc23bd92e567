#pragma once
// The column header of the layer grid: the sort arrow as an image right of
// the sort column's title, a tooltip per column chosen by the list, a lock
// against the mouse for grids that only show, and hovering and right clicks
// passed to the list. ThemeHeaderCtrl paints in the host theme's colours.
#include <mfc/Controls.h>
#include <mfc/ImageList.h>
#include <mfc/ListCtrl.h>

#pragma GCC visibility push(hidden)

// Sent to the list: wParam the header window, lParam the item under the mouse.
constexpr UINT kHeaderHoverMessage = WM_USER + 11;
constexpr UINT kHeaderRightClickMessage = WM_USER + 13;

class ThemeHeaderCtrl : public CHeaderCtrl {
 public:
  void SetThemed(BOOL themed) { m_bThemed = themed; }
  BOOL IsThemed() const { return m_bThemed; }

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

  BOOL m_bThemed = 0;
};

class CKvLayerListHeader : public ThemeHeaderCtrl {
 public:
  // The stratares arrows; the images come from the resource chain.
  static constexpr int kAscendingBitmap = 526;
  static constexpr int kDescendingBitmap = 527;

  // Only the column's item shows the arrow; every other loses its image.
  void SetSortArrow(int column, BOOL ascending);
  BOOL SortAscending() const { return m_bSortAscending; }
  void SetEnabled(BOOL enabled) { m_bEnabled = enabled; }
  BOOL IsEnabled() const { return m_bEnabled; }
  void EnableToolTip(BOOL enable);
  // A new text pops the shown tip, so that it shows at the next hover.
  void SetToolTipText(const CString& text);
  const CString& ToolTipText() const { return m_toolTipText; }
  CToolTipCtrl& ToolTip() { return m_toolTip; }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  bool loadImages();
  int itemAt(CPoint point);

  int m_ascendingImage = -1;
  int m_descendingImage = -1;
  CImageList m_images;
  BOOL m_bSortAscending = 1;
  BOOL m_bEnabled = 1;
  CToolTipCtrl m_toolTip;
  CString m_toolTipText;
};

#pragma GCC visibility pop
