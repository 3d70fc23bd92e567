#pragma once
// CDlgSaveAs: asked before a plot file that already exists is overwritten;
// its check box is the user's choice not to be asked again.
#include <mfc/Dialog.h>

namespace drivers {

inline constexpr UINT kSaveAsTemplate = 3014;
inline constexpr int kDoNotWarnCheck = 3015;

class CDlgSaveAs : public CDialog {
 public:
  explicit CDlgSaveAs(CWnd* parent);

  int m_doNotWarn = 0;  // 1: no warning before overwriting again

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
};

}  // namespace drivers
