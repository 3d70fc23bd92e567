#pragma once
// CDlgHpglCustom: penline's properties dialog. The pen plotter processes
// in the plotter and in black and white only; its colour buttons have no
// data exchange.
#include "DriverPropertiesDlg.h"

namespace penline {

class CDlgHpglCustom : public drivers::CDriverPropertiesDlg {
 public:
  explicit CDlgHpglCustom(CWnd* parent);

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnBlackAndWhite();
  afx_msg void OnColour();

  DECLARE_MESSAGE_MAP()
};

}  // namespace penline
