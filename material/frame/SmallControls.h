#pragma once
// The small controls of the material panels: a colour swatch, a button
// that opens a menu on a right click, and a slider that jumps toward a
// click and keeps the panel's tooltip current.
#include <mfc/Controls.h>
#include <mfc/GdiObjects.h>

#pragma GCC visibility push(hidden)

class CKvColorStatic : public CStatic {
 public:
  CKvColorStatic();

  // Repaints at once, and only when the colour changes.
  void SetColor(COLORREF color);
  COLORREF GetColor() const { return color; }
  // The reflected colour request: background and text both the colour, so
  // the control shows it whole.
  HBRUSH CtlColor(CDC* dc, UINT kind);

 protected:
  COLORREF color = 0;
  CBrush brush;
  DECLARE_MESSAGE_MAP()
};

class CKvLeftRightButton : public CButton {
 public:
  CKvLeftRightButton(CWnd* owner, HMENU menu) : owner(owner), menu(menu) {}

 protected:
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  CWnd* owner;
  HMENU menu;  // not owned
};

class CSliderCtrlEx : public CSliderCtrl {
 public:
  // Where a press at x moves the thumb: min + (max - min) x (x - tw) /
  // (cw - 3 x tw), cut toward zero; the position itself when the divisor
  // is 0 (a slider three thumbs wide).
  static int PressPosition(int x, int clientWidth, int thumbWidth, int minimum, int maximum, int current);

 protected:
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
