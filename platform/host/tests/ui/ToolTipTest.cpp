// The host's tooltip base and a tooltip built on it the way command dialogs do.
#include "UiTestSupport.h"

namespace {

// Sets its look when created, after the host base.
class CommandTip : public CPxToolTipCtrl {
public:
    int OnCreate(LPCREATESTRUCT cs)
    {
        if (CPxToolTipCtrl::OnCreate(cs) == -1)
            return -1;
        SendMessage(TTM_SETTIPBKCOLOR, RGB(255, 255, 225));
        CRect margin(5, 5, 5, 5);
        SetMargin(&margin);
        SetDelayTime(TTDT_INITIAL, 300);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandTip, CPxToolTipCtrl)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class ToolTipTest : public UiTest {};

TEST_F(ToolTipTest, CreationRunsTheHostBaseThenTheDerivedLook)
{
    zarnSetDpi(144);
    CommandTip tip;
    ASSERT_TRUE(tip.Create(kvedGetZarnFrame()));
    EXPECT_EQ(tip.GetMaxTipWidth(), 450);  // PxUiGetCtrlDPISize(300) at 144 DPI
    EXPECT_EQ(tip.GetTipBkColor(), RGB(255, 255, 225));
    EXPECT_EQ(tip.GetDelayTime(TTDT_INITIAL), 300);
    CRect margin;
    tip.GetMargin(&margin);
    EXPECT_EQ(margin, CRect(5, 5, 5, 5));
    EXPECT_TRUE(tip.AddTool(kvedGetZarnDwgView(), L"The drawing"));
    CString text;
    tip.GetText(text, kvedGetZarnDwgView());
    EXPECT_EQ(text, L"The drawing");
    tip.DestroyWindow();
}

}  // namespace
