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

 protected:
  // The swatch shapes 8014 to 8016 (box, column, sphere), the current one
  // marked; a choice is written into the current material.
  void ShowShapeMenu();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

#pragma GCC visibility pop
