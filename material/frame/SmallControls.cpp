/*
 * Three panel controls work by handling window messages ahead of the base class or in its place.
 * The swatch answers its own reflected colour request with a brush kept in step with its colour,
 * the button puts up a menu whose commands go to its owner window, and the slider works out the
 * position of a press itself and then has the panel's tooltip refreshed.
 */
#include "frame/SmallControls.h"

#include "panel/MaterialPanel.h"

#include <mfc/Menu.h>
#include <mfc/MessageMap.h>

BEGIN_MESSAGE_MAP(CKvColorStatic, CStatic)
  ZARN_ON_WM(WM_REFLECT_BASE + WM_CTLCOLORSTATIC,
             *result_ = reinterpret_cast<LRESULT>(self_->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam_)),
                                                                   CTLCOLOR_STATIC)))
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKvLeftRightButton, CButton)
  ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CSliderCtrlEx, CSliderCtrl)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {

// The panel's tooltip shows the slider's new value without a mouse move.
void updatePanelToolTip() {
  if (materialPanel && materialPanel->toolTip.GetSafeHwnd()) materialPanel->toolTip.SendMessage(TTM_UPDATE);
}

}  // namespace

CKvColorStatic::CKvColorStatic() { brush.CreateSolidBrush(color); }

void CKvColorStatic::SetColor(COLORREF newColor) {
  // The constructor has already made a brush for colour 0, so returning early here still leaves a
  // matching one.
  if (newColor == color) return;
  color = newColor;
  brush.DeleteObject();
  brush.CreateSolidBrush(color);
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

HBRUSH CKvColorStatic::CtlColor(CDC* dc, UINT) {
  if (dc) {
    dc->SetBkColor(color);
    dc->SetTextColor(color);
  }
  return static_cast<HBRUSH>(brush.GetSafeHandle());
}

void CKvLeftRightButton::OnRButtonDown(UINT flags, CPoint point) {
  CPoint screen = point;
  ClientToScreen(&screen);
  if (owner) ::TrackPopupMenuEx(menu, TPM_RIGHTBUTTON, screen.x, screen.y, owner->GetSafeHwnd(), nullptr);
  Default();
}

int CSliderCtrlEx::PressPosition(int x, int clientWidth, int thumbWidth, int minimum, int maximum, int current) {
  // Width 130 and thumb 10 give 100; on a range of 0 to 100, x = 60 gives 100 x 50 / 100 = 50.
  const int divisor = clientWidth - 3 * thumbWidth;
  if (divisor == 0) return current;
  return minimum + (maximum - minimum) * (x - thumbWidth) / divisor;
}

void CSliderCtrlEx::OnLButtonDown(UINT flags, CPoint point) {
  CRect client;
  GetClientRect(&client);
  CRect thumb;
  SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(static_cast<RECT*>(&thumb)));
  int minimum = 0, maximum = 0;
  GetRange(minimum, maximum);
  // Set before Default, so the base handling of the press starts from the new position.
  SendMessage(TBM_SETPOS, TRUE, PressPosition(point.x, client.Width(), thumb.Width(), minimum, maximum, GetPos()));
  Invalidate(FALSE);
  Default();
  updatePanelToolTip();
}

void CSliderCtrlEx::OnLButtonUp(UINT flags, CPoint point) {
  Default();
  updatePanelToolTip();
}

// TRUE marks the wheel as handled, so it does not move the slider.
BOOL CSliderCtrlEx::OnMouseWheel(UINT, short, CPoint) { return TRUE; }
