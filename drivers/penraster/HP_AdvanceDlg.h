#pragma once
// CHP_AdvanceDlg: penraster's advanced options: raster compression and
// data, shade and clip modes, inked area, upside down, and the job header
// as a control code or as the user's own PJL text.
#include "DriverPropertiesDlg.h"

#include <plotbay/HdiDialog.h>

namespace penraster {

class CHP_AdvanceDlg : public CHDIDialog {
 public:
  explicit CHP_AdvanceDlg(CWnd* parent);

  int m_compression = 1;
  int m_dataChoice = 0;
  int m_shadeMode = 0;
  int m_clipMode = 1;
  int m_inkedArea = 0;
  int m_upsideDown = 1;
  UINT m_controlCode = 0;
  int m_pjlControl = 0;
  CStringW m_headerText;

  void setValues(const drivers::AdvancedOptions& options);
  drivers::AdvancedOptions values() const;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void PreInitDialog() override;
  BOOL OnInitDialog() override;
  afx_msg void OnPjlControl();
  afx_msg void OnHeaderTextChanged() {}

 private:
  void enableHeaderFields();

  DECLARE_MESSAGE_MAP()
};

}  // namespace penraster
