// Palette registration, the theme provider and the idle callbacks.
#include "UiTestSupport.h"

namespace {

class UiServicesTest : public UiTest {};

TEST_F(UiServicesTest, PaletteSetsRegisterOnceAndInOrder)
{
    CPxUiPaletteSet first;
    CPxUiPaletteSet second;
    CJwUiServices* services = CJwUiServices::instance();
    EXPECT_TRUE(services->registerPaletteSet(&first, true));
    EXPECT_TRUE(services->registerPaletteSet(&second, 1));
    EXPECT_FALSE(services->registerPaletteSet(&first, true));
    EXPECT_EQ(services->registeredPaletteSets(), (std::vector<CPxUiPaletteSet*>{&first, &second}));
    EXPECT_TRUE(services->registerPaletteSet(&first, 0));
    EXPECT_FALSE(services->registerPaletteSet(&first, false));
    EXPECT_FALSE(services->isPaletteSetRegistered(&first));
    EXPECT_TRUE(services->isPaletteSetRegistered(&second));
    EXPECT_FALSE(services->registerPaletteSet(nullptr, true));
}

TEST_F(UiServicesTest, ThemeIsOffAndLightUntilATestTurnsItOn)
{
    CJwThemeProvider* theme = CJwUiServices::instance()->themeProvider();
    EXPECT_FALSE(theme->isThemeActive());
    EXPECT_FALSE(theme->isDarkTheme());
    EXPECT_EQ(theme->themeColor(8), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(theme->themeColor(29), ::GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(theme->themeColor(46), ::GetSysColor(COLOR_BTNFACE));
    theme->setDarkTheme(true);
    EXPECT_EQ(theme->themeColor(30), RGB(33, 40, 48));
    EXPECT_EQ(theme->themeColor(31), RGB(245, 245, 245));
    theme->setThemeColor(30, RGB(1, 2, 3));
    EXPECT_EQ(theme->themeColor(30), RGB(1, 2, 3));

    CWnd* view = kvedGetZarnDwgView();
    CClientDC dc(view);
    EXPECT_FALSE(theme->paintBackground(&dc, view));  // no theme active
    theme->setThemeActive(true);
    theme->setThemeColor(8, RGB(10, 20, 30));
    EXPECT_TRUE(theme->paintBackground(&dc, view));
    EXPECT_EQ(dc.GetPixel(3, 3), RGB(10, 20, 30));
    EXPECT_EQ(theme->paintHeadBand(&dc, CRect(0, 0, 10, 10)), RGB(245, 245, 245));
}

int g_idleCalls = 0;
void onIdle() { ++g_idleCalls; }

TEST_F(UiServicesTest, IdleCallbacksRunAtIdleTimeUntilRemoved)
{
    g_idleCalls = 0;
    EXPECT_TRUE(kvedRegisterOnIdleWinMsg(&onIdle));
    EXPECT_FALSE(kvedRegisterOnIdleWinMsg(&onIdle));
    zarnRunIdle();
    zarnRunIdle();
    EXPECT_EQ(g_idleCalls, 2);
    EXPECT_TRUE(kvedRemoveOnIdleWinMsg(&onIdle));
    EXPECT_FALSE(kvedRemoveOnIdleWinMsg(&onIdle));
    zarnRunIdle();
    EXPECT_EQ(g_idleCalls, 2);
}

}  // namespace

#include <host/HelpCalls.h>
#include <host/StatusCodes.h>

namespace {

TEST(HelpCalls, EachCallIsRecordedAndANullTopicRefused)
{
    zarnClearHelpLog();
    EXPECT_EQ(kvedHelp(nullptr, L"MESH command", 0), RTNORM);
    EXPECT_EQ(kvedHelp(L"custom.chm", L"Topic", 3), RTNORM);
    EXPECT_EQ(kvedHelp(L"custom.chm", nullptr, 0), RTERROR);
    ASSERT_EQ(zarnHelpLog().size(), 2u);
    EXPECT_EQ(zarnHelpLog()[0].file, L"");
    EXPECT_EQ(zarnHelpLog()[0].topic, L"MESH command");
    EXPECT_EQ(zarnHelpLog()[1].file, L"custom.chm");
    EXPECT_EQ(zarnHelpLog()[1].command, 3);
    zarnClearHelpLog();
    EXPECT_TRUE(zarnHelpLog().empty());
}

}  // namespace
