#pragma once
// The small bitmap button of the property cells: one bitmap each for the
// normal, pressed and disabled looks, and a soft disabled state that
// swallows clicks while the window itself stays enabled.
#include <kitbase/ui/ButtonST.h>
#include <kitbase/utils/KitbaseApi.h>

class KITBASE_API CKvPropertyButton : public CButtonST {
 public:
  CKvPropertyButton() = default;

  // kind 0 normal (shown at once), 1 pressed, 2 disabled; others ignored.
  void SetBitmapId(int id, int kind);
  void EnableWindowEx(int enable);
  int IsEnableWindowEx() const { return m_enabled ? 1 : 0; }
  int GetBitmapId(int kind) const { return kind == 0 ? m_normal : kind == 1 ? m_pressed : kind == 2 ? m_disabled : -1; }

 protected:
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  // Shows the bitmap of the id from kitbaseres (none for an unset id).
  void showBitmap(int id);

  int m_normal = -1;
  int m_pressed = -1;
  int m_disabled = -1;
  bool m_enabled = true;
};
