#pragma once
// CDlgSaveAs: asked before a plot file that already exists is overwritten;
// its check box is the user's choice not to be asked again.
#include <plotbay/HdiDialog.h>

namespace drivers {

inline constexpr UINT kSaveAsTemplate = 3014;
inline constexpr int kDoNotWarnCheck = 3015;

class CDlgSaveAs : public CHDIDialog {
 public:
  // moduleFileName: the driver module whose resources hold the template.
  CDlgSaveAs(CWnd* parent, const wchar_t* moduleFileName);

  int m_doNotWarn = 0;  // 1: no warning before overwriting again

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
};

}  // namespace drivers
