// The command dialogs' tooltip: the host tooltip's behaviour first, then the
// fixed look, set when the window is made.
#include "CmdDialogTestSupport.h"

#include <kitbase/ui/KvUiCmdToolTipCtrl.h>

#include <mfc/Dialog.h>
#include <mfc/Docking.h>

namespace {

class CmdToolTip : public CmdDialogTest {};

TEST_F(CmdToolTip, TakesTheHostBaseThenTheCommandDialogLook) {
  zarnSetDpi(144);
  CDialog dialog(kRememberingDialog);
  ASSERT_TRUE(dialog.CreateIndirect(zarnFindDialogTemplate(resources, kRememberingDialog)));

  CKvUiCmdToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(&dialog));
  EXPECT_EQ(tip.GetMaxTipWidth(), 450);  // the host base's PxUiGetCtrlDPISize(300)
  EXPECT_EQ(tip.GetTipBkColor(), afxGlobalData.clrInfoBk);
  EXPECT_EQ(tip.GetTipTextColor(), afxGlobalData.clrInfoText);
  CRect margin;
  tip.GetMargin(&margin);
  EXPECT_EQ(margin, CRect(5, 5, 5, 5));
  EXPECT_EQ(tip.GetDelayTime(TTDT_INITIAL), 300);

  // Dialogs register their controls' tips on it as on any tooltip.
  CWnd* name = dialog.GetDlgItem(kName);
  EXPECT_TRUE(tip.AddTool(name, L"墙体名称"));
  CString text;
  tip.GetText(text, name);
  EXPECT_EQ(text, L"墙体名称");
  tip.DestroyWindow();
  dialog.DestroyWindow();
}

}  // namespace
