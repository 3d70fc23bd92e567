#include "DlgHpgl2Custom.h"

#include "DialogIds.h"
#include "HP_AdvanceDlg.h"

#include <mfc/WinUser.h>

namespace penraster {

using namespace drivers;

BEGIN_MESSAGE_MAP(CDlgHpgl2Custom, CDriverPropertiesDlg)
  ON_BN_CLICKED(properties::kAdvanced, &CDlgHpgl2Custom::OnAdvanced)
END_MESSAGE_MAP()

CDlgHpgl2Custom::CDlgHpgl2Custom(CWnd* parent) : CDriverPropertiesDlg(parent, kPenrasterTraits) {}

void CDlgHpgl2Custom::OnAdvanced() {
  CHP_AdvanceDlg dialog(this);
  dialog.setValues(advanced_);
  if (dialog.DoModal() == IDOK) advanced_ = dialog.values();
}

}  // namespace penraster
