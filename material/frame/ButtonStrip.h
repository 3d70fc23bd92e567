#pragma once
// The strip of seven buttons under the swatch list: the swatch-shape menu,
// a check box, create, delete, refresh, and the two ways of starting
// MATERIALASSIGN. Template 110 of materialres.
#include <mfc/Dialog.h>

#pragma GCC visibility push(hidden)

class CKvMaterialBtnsChildDialog : public CDialog {
 public:
  static constexpr UINT kTemplateId = 110;
  explicit CKvMaterialBtnsChildDialog(CWnd* parent = nullptr) : CDialog(kTemplateId, parent) {}

  // Button 5001 shows the shape's icon: 1 box (9008), 2 column (9009),
  // anything else the sphere (9001).
  void ShowSwatchShapeIcon(int shape);
  static UINT ShapeIconId(int shape);

 protected:
  // 5001 and 5002 at the left, 5003 to 5007 flush right with a margin
  // (clipped at 0); the width of the first size message leaves them.
  afx_msg void OnSize(UINT type, int cx, int cy);
  // The buttons' icons go with them.
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
  // The swatch shapes 8014 to 8016 (box, column, sphere), the current one
  // marked; a choice is written into the current material.
  void ShowShapeMenu();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Each button is a tool of the panel's tooltip, its text asked for.
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  // The tip of a button (1008 for 5002 while checked), also shown in the
  // panel's information line.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  int m_firstWidth = -1;
};

#pragma GCC visibility pop
