// Timers fired on demand, idle hooks, and message boxes with queued answers.
#include "WndTestSupport.h"

#include <testing/TestSupport.h>
#include <win32/Registry.h>
#include <win32/RegistryStore.h>

#include <filesystem>

namespace {

// Notes the id of each timer that reaches it, and on request kills that timer from inside its own
// handler.
class TimerWnd : public CWnd {
 public:
  std::vector<UINT_PTR> fired;
  bool killSelf = false;
  void OnTimer(UINT_PTR id) {
    fired.push_back(id);
    if (killSelf) KillTimer(id);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TimerWnd, CWnd)
  ON_WM_TIMER()
END_MESSAGE_MAP()

class TimerIdleTest : public WindowTest {};

// A timer procedure gets no pointer to its caller's data, so its calls are gathered in a global
// that the test clears first.
std::vector<UINT_PTR> g_procCalls;
void timerProc(HWND, UINT, UINT_PTR id, DWORD) { g_procCalls.push_back(id); }

TEST_F(TimerIdleTest, TimersFireOnlyWhenAskedAndInTheOrderSet) {
  TimerWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  // Timer 2 is set first and has the longer period, so the order {2, 1} below can come neither
  // from the ids nor from the periods.
  EXPECT_EQ(wnd.SetTimer(2, 500, nullptr), 2u);
  EXPECT_EQ(wnd.SetTimer(1, 100, nullptr), 1u);
  EXPECT_EQ(zarnTimerElapse(wnd.m_hWnd, 1), 100u);
  // Pumping messages alone delivers no timer; only the explicit firing calls do.
  zarnPumpMessages();
  EXPECT_TRUE(wnd.fired.empty());
  EXPECT_EQ(zarnFireTimers(), 2);
  EXPECT_EQ(wnd.fired, (std::vector<UINT_PTR>{2, 1}));
  EXPECT_TRUE(zarnFireTimer(wnd.m_hWnd, 1));
  EXPECT_FALSE(zarnFireTimer(wnd.m_hWnd, 3));
  EXPECT_TRUE(wnd.KillTimer(2));
  EXPECT_FALSE(wnd.KillTimer(2));
  EXPECT_FALSE(zarnHasTimer(wnd.m_hWnd, 2));
  wnd.DestroyWindow();
}

TEST_F(TimerIdleTest, ATimerKilledWhileFiringDoesNotFireAgainAndDeadWindowsLoseTheirs) {
  TimerWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  wnd.killSelf = true;
  wnd.SetTimer(1, 10, nullptr);
  // The handler removes the timer while the firing is still under way; the second call then finds
  // none left.
  zarnFireTimers();
  EXPECT_EQ(zarnFireTimers(), 0);
  wnd.SetTimer(5, 10, nullptr);
  // Kept because the object's own handle is cleared when the window is destroyed.
  HWND handle = wnd.m_hWnd;
  wnd.DestroyWindow();
  EXPECT_FALSE(zarnHasTimer(handle, 5));
}

TEST_F(TimerIdleTest, TimerProceduresAndThreadTimers) {
  HWND top = makeTopLevel();
  g_procCalls.clear();
  ::SetTimer(top, 9, 10, timerProc);
  // Without a window the id passed in is ignored and a new one is returned, which is the only way
  // to recognise or kill this timer.
  const UINT_PTR thread = ::SetTimer(nullptr, 0, 10, timerProc);
  EXPECT_NE(thread, 0u);
  EXPECT_EQ(zarnFireTimers(), 2);
  EXPECT_EQ(g_procCalls, (std::vector<UINT_PTR>{9, thread}));
  ::KillTimer(nullptr, thread);
  ::DestroyWindow(top);
}

int g_idleRuns = 0;
void idleHook() { ++g_idleRuns; }
// Removes itself while the hooks are being run, so the list changes under the loop that walks it.
void selfRemovingHook() { zarnRemoveIdleHook(&selfRemovingHook); }

TEST_F(TimerIdleTest, IdleHooksRunInOrderAndOnce) {
  g_idleRuns = 0;
  EXPECT_TRUE(zarnAddIdleHook(&idleHook));
  EXPECT_FALSE(zarnAddIdleHook(&idleHook));
  EXPECT_TRUE(zarnAddIdleHook(&selfRemovingHook));
  // Both hooks run here and one takes itself out, so the next round runs 1 and idleHook has
  // counted 2 in all.
  EXPECT_EQ(zarnRunIdle(), 2);
  EXPECT_EQ(zarnRunIdle(), 1);
  EXPECT_EQ(g_idleRuns, 2);
  EXPECT_TRUE(zarnRemoveIdleHook(&idleHook));
  EXPECT_FALSE(zarnRemoveIdleHook(&idleHook));
  EXPECT_EQ(zarnRunIdle(), 0);
}

TEST_F(TimerIdleTest, IdleTimeWritesTheRegistrysChangesToItsFile) {
  // A file of this test's own, so that its absence before idle time and its content afterwards
  // mean something.
  const std::string file = zarnTestTempDir() + "/idle.reg";
  zarnRegistryUseFile(file.c_str());
  const DWORD value = 7;
  ASSERT_EQ(ERROR_SUCCESS,
            RegSetValueExW(HKEY_CURRENT_USER, L"Idle", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4));
  // The value is set but not yet on disk; the idle run below writes it.
  EXPECT_FALSE(std::filesystem::exists(file));
  zarnRunIdle();
  EXPECT_NE(std::string::npos, zarnReadFile(file).find("\"Idle\"=dword:00000007")) << zarnReadFile(file);
  // The registry goes back to another file, so later changes do not land in idle.reg.
  zarnRegistryUseFile(zarnTestTempDir().append("/registry.reg").c_str());
}

TEST_F(TimerIdleTest, MessageBoxesTakeQueuedAnswersThenTheirDefaultButton) {
  const struct {
    UINT type;
    int expected;
  } defaults[] = {
      {MB_OK, IDOK},
      {MB_YESNO, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_RETRYCANCEL | MB_ICONWARNING, IDRETRY},
      {MB_OKCANCEL | MB_DEFBUTTON4, IDOK},  // no fourth button: the first
  };
  // These six boxes fill records 0 to 5, which puts "Save?" at 6 and "Again?" at 7.
  for (const auto& d : defaults) EXPECT_EQ(AfxMessageBox(L"q", d.type), d.expected) << d.type;
  zarnQueueMessageBoxAnswer(IDNO);
  EXPECT_EQ(::MessageBoxW(nullptr, L"Save?", L"Title", MB_YESNO), IDNO);
  // The queued answer served one box only, so this one falls back to its first button, Yes.
  EXPECT_EQ(::MessageBoxW(nullptr, L"Again?", L"Title", MB_YESNO), IDYES);
  const auto records = zarnMessageBoxRecords();
  ASSERT_EQ(records.size(), 8u);
  EXPECT_EQ(records[6].text, L"Save?");
  EXPECT_EQ(records[6].caption, L"Title");
  EXPECT_EQ(records[6].answer, IDNO);
}

}  // namespace
