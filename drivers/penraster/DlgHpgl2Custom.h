#pragma once
// CDlgHpgl2Custom: penraster's properties dialog, with the grey choice and
// the advanced options.
#include "DriverPropertiesDlg.h"

namespace penraster {

class CDlgHpgl2Custom : public drivers::CDriverPropertiesDlg {
 public:
  explicit CDlgHpgl2Custom(CWnd* parent);
  ~CDlgHpgl2Custom() override;

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnAdvanced();

 private:
  HBITMAP picture_ = nullptr;

  DECLARE_MESSAGE_MAP()
};

}  // namespace penraster
