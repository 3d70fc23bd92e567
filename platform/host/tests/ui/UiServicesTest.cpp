// Palette registration, the theme provider and the idle callbacks.
#include "UiTestSupport.h"

#include <host/ui/UiEvent.h>

namespace {

// Exercises the host's registries and the events they send out: palette sets, theme colours, idle
// callbacks, message observers, help calls and UI reactors. These live in objects and functions
// that outlast a single test, so what one test leaves behind could reach the next. The fixture's
// TearDown resets CJwUiServices, while the tests on the help log and the UI event source use no
// fixture and clear their state themselves. Idle callbacks and observers are plain functions, so
// they report through globals that their tests clear first.
class UiServicesTest : public UiTest {};

TEST_F(UiServicesTest, PaletteSetsRegisterOnceAndInOrder)
{
    CPxUiPaletteSet first;
    CPxUiPaletteSet second;
    CJwUiServices* services = CJwUiServices::instance();
    EXPECT_TRUE(services->registerPaletteSet(&first, true));
    // The second argument chooses the direction: true or 1 adds the set, false or 0 takes it out.
    // Either way the answer is false when nothing changes, as for a set added twice or removed
    // twice.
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
    // Dark and active are separate switches. This one changes the colours returned, yet
    // paintBackground still answers false below until setThemeActive(true) is called.
    theme->setDarkTheme(true);
    EXPECT_EQ(theme->themeColor(30), RGB(33, 40, 48));
    EXPECT_EQ(theme->themeColor(31), RGB(245, 245, 245));
    // A colour set for one index wins over the dark theme's own value for it.
    theme->setThemeColor(30, RGB(1, 2, 3));
    EXPECT_EQ(theme->themeColor(30), RGB(1, 2, 3));

    CWnd* view = kvedGetZarnDwgView();
    CClientDC dc(view);
    EXPECT_FALSE(theme->paintBackground(&dc, view));  // no theme active
    theme->setThemeActive(true);
    theme->setThemeColor(8, RGB(10, 20, 30));
    EXPECT_TRUE(theme->paintBackground(&dc, view));
    EXPECT_EQ(dc.GetPixel(3, 3), RGB(10, 20, 30));
    // The value returned is the same as the dark theme's colour 31 read above.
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

std::vector<std::string> g_observed;
// A nonzero return takes the message, so observers registered later do not get it. Here that
// happens for WM_MOUSEMOVE alone.
int takesMouseMoves(MSG* message)
{
    g_observed.push_back("first " + std::to_string(message->message));
    return message->message == WM_MOUSEMOVE;
}
int looksOnly(MSG* message)
{
    g_observed.push_back("second " + std::to_string(message->message));
    return 0;
}

TEST_F(UiServicesTest, FrameObserversSeeTheFramesMessagesFirstAndOneMayTakeThem)
{
    g_observed.clear();
    EXPECT_TRUE(kvedRegisterMainFramePreTranslateObserver(&takesMouseMoves));
    EXPECT_TRUE(kvedRegisterMainFramePreTranslateObserver(&looksOnly));
    EXPECT_FALSE(kvedRegisterMainFramePreTranslateObserver(&looksOnly));
    HWND view = kvedGetZarnDwgView()->m_hWnd;
    ::PostMessageW(view, WM_MOUSEMOVE, 0, MAKELPARAM(5, 6));
    ::PostMessageW(view, WM_NULL, 0, 0);
    zarnPumpMessages();
    // WM_MOUSEMOVE is 512 and stops at the first observer. WM_NULL is 0 and reaches both, in the
    // order they were registered.
    EXPECT_EQ(g_observed, (std::vector<std::string>{"first 512", "first 0", "second 0"}));

    // Windows outside the frame are not its business.
    CWnd outside;
    ASSERT_TRUE(outside.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 5, 5), nullptr, 0));
    g_observed.clear();
    ::PostMessageW(outside.m_hWnd, WM_NULL, 0, 0);
    zarnPumpMessages();
    EXPECT_TRUE(g_observed.empty());
    outside.DestroyWindow();

    EXPECT_TRUE(kvedRemoveMainFramePreTranslateObserver(&takesMouseMoves));
    EXPECT_TRUE(kvedRemoveMainFramePreTranslateObserver(&looksOnly));
    EXPECT_FALSE(kvedRemoveMainFramePreTranslateObserver(&looksOnly));
    g_observed.clear();
    ::PostMessageW(view, WM_MOUSEMOVE, 0, 0);
    zarnPumpMessages();
    EXPECT_TRUE(g_observed.empty());
}

}  // namespace

#include <host/HelpCalls.h>
#include <host/StatusCodes.h>

namespace {

// A null file is accepted and recorded as an empty string, while a null topic gives RTERROR and
// leaves no record. That is why three calls leave two entries.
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

namespace {

// Counts its notifications and, when alsoRemove is set, removes that reactor from inside notify.
// This changes the source's list while the source is still going through it.
struct CountingUiReactor : CZarnUiReactor {
    void notify() override
    {
        ++told;
        if (alsoRemove) kvrxUiEvent()->removeReactor(alsoRemove);
    }
    int told = 0;
    CZarnUiReactor* alsoRemove = nullptr;
};

}  // namespace

TEST(UiEventTest, ReactorsHearAThemeChangeUntilRemoved)
{
    CZarnUiEvent* source = kvrxUiEvent();
    ASSERT_NE(source, nullptr);
    source->reset();
    CountingUiReactor first, second, third;
    EXPECT_TRUE(source->addReactor(&first));
    EXPECT_FALSE(source->addReactor(&first));
    EXPECT_FALSE(source->addReactor(nullptr));
    source->addReactor(&second);
    source->addReactor(&third);
    // The first takes the third away while it is told: the third hears nothing.
    first.alsoRemove = &third;
    source->fireThemeChanged();
    EXPECT_EQ(first.told, 1);
    EXPECT_EQ(second.told, 1);
    EXPECT_EQ(third.told, 0);
    first.alsoRemove = nullptr;
    EXPECT_TRUE(source->removeReactor(&second));
    EXPECT_FALSE(source->removeReactor(&second));
    source->fireThemeChanged();
    EXPECT_EQ(first.told, 2);
    EXPECT_EQ(second.told, 1);
    // The first reactor is still registered and lives on this stack, so the source is reset before
    // it goes out of scope.
    source->reset();
}

TEST(UiEventTest, TheThemedModuleIsAskedForByKind)
{
    CZarnUiEvent* source = kvrxUiEvent();
    source->reset();
    const int kind = 4, other = 2;
    EXPECT_EQ(source->themedResourceModule(&kind), nullptr) << "no theme module yet";
    const HINSTANCE module = reinterpret_cast<HINSTANCE>(0x1000);
    source->setThemedResourceModule(kind, module);
    EXPECT_EQ(source->themedResourceModule(&kind), module);
    EXPECT_EQ(source->themedResourceModule(&other), nullptr);
    EXPECT_EQ(source->themedResourceModule(nullptr), nullptr);
    // Setting a null module takes the entry for that kind away again.
    source->setThemedResourceModule(kind, nullptr);
    EXPECT_EQ(source->themedResourceModule(&kind), nullptr);
    source->reset();
}
