#pragma once
// CDlgHpgl2Custom: penraster's properties dialog, with the grey choice and
// the advanced options.
#include "DriverPropertiesDlg.h"

namespace penraster {

class CDlgHpgl2Custom : public drivers::CDriverPropertiesDlg {
 public:
  explicit CDlgHpgl2Custom(CWnd* parent);

 protected:
  afx_msg void OnAdvanced();

  DECLARE_MESSAGE_MAP()
};

}  // namespace penraster
