#pragma once
// The page setup dialog's shade plot list (control 647): it draws its rows
// itself and shows one row, the separator marker, as a line that can be
// neither chosen nor reached with the arrow keys.
#include <mfc/Controls.h>

#pragma GCC visibility push(hidden)

class CKvTableStyleDDYCombox : public CComboBox {
 public:
  static constexpr const wchar_t* kSeparator = L"-%^!&&$$$~XXZ";

  bool isSeparator(int row) const;
  // The next row from `row` in `step` (+1 or -1) that is no separator; -1 when none.
  int nextSelectable(int row, int step) const;

  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);

  DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
