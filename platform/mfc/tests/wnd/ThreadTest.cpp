// Threads behind CWinThread: workers, user-interface threads with their own
// loop, windows served by the thread that made them, their timers, and the
// end of a thread that deletes itself.
#include "WndTestSupport.h"

#include <mfc/WinApp.h>
#include <win32/Threads.h>

#include <atomic>

namespace {

// Written on the worker's thread and read on the test's, hence atomic; the test zeroes it before
// it starts a worker.
std::atomic<int> g_workerRuns{0};

// Hands its parameter back as the thread's exit code, so a pointer made from 7 comes out of
// GetExitCodeThread as 7.
UINT countingWorker(LPVOID parameter) {
  ++g_workerRuns;
  return static_cast<UINT>(reinterpret_cast<uintptr_t>(parameter));
}

// The copy names the same thread but has a lifetime of its own, so it can be waited on after the
// original handle is closed. The caller must close it.
HANDLE duplicateOf(HANDLE handle) {
  HANDLE copy = nullptr;
  EXPECT_TRUE(::DuplicateHandle(::GetCurrentProcess(), handle, ::GetCurrentProcess(), &copy, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
  return copy;
}

TEST(WinThreadTest, AWorkerRunsItsFunctionAndEndsWithItsCode) {
  g_workerRuns = 0;
  // Starting suspended leaves time to clear m_bAutoDelete; a running worker could end and delete
  // the object before the next lines touch it.
  CWinThread* thread = AfxBeginThread(countingWorker, reinterpret_cast<LPVOID>(7), 0, 0, CREATE_SUSPENDED);
  ASSERT_NE(thread, nullptr);
  thread->m_bAutoDelete = FALSE;  // kept, so its handle and code can be read
  EXPECT_NE(thread->m_nThreadID, ::GetCurrentThreadId());
  thread->ResumeThread();
  // The exit code is final only once the handle is signalled, so the wait must come before
  // GetExitCodeThread.
  ASSERT_EQ(::WaitForSingleObject(thread->m_hThread, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
  DWORD code = 0;
  EXPECT_TRUE(::GetExitCodeThread(thread->m_hThread, &code));
  EXPECT_EQ(code, 7u);
  EXPECT_EQ(g_workerRuns.load(), 1);
  delete thread;
}

// A user-interface thread with one window, whose every message notes the
// thread it ran on.
class ProbeThread : public CWinThread {
  DECLARE_DYNCREATE(ProbeThread)

 public:
  // Static because the thread object deletes itself: what it noted has to outlive it for the test
  // to read.
  static std::atomic<bool> deleted;
  static std::atomic<DWORD> handledOn;
  static std::atomic<int> ticks;
  static HANDLE ready;
  static HWND window;

  ~ProbeThread() override { deleted = true; }

  // Runs on the new thread, which therefore owns the window and its timer. The event is set only
  // after the window handle is stored, so whoever waits for it may read the handle.
  BOOL InitInstance() override {
    window = ::CreateWindowExW(0, L"ZarnThreadProbe", L"probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                               nullptr);
    ::SetTimer(window, 1, 10, nullptr);
    ::SetEvent(ready);
    return window != nullptr;
  }
  int ExitInstance() override {
    ::DestroyWindow(window);
    // Becomes the thread's exit code, which the test reads back as 5.
    return 5;
  }

  static LRESULT proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
      ++ticks;
      return 0;
    }
    // Only a text change records the thread; the message then goes on to DefWindowProcW, which
    // stores the text that the test reads back.
    if (message == WM_SETTEXT) handledOn = ::GetCurrentThreadId();
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
  }
};
IMPLEMENT_DYNCREATE(ProbeThread, CWinThread)
std::atomic<bool> ProbeThread::deleted{false};
std::atomic<DWORD> ProbeThread::handledOn{0};
std::atomic<int> ProbeThread::ticks{0};
HANDLE ProbeThread::ready = nullptr;
HWND ProbeThread::window = nullptr;

class UiThreadTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // A window class can be registered only once in a process while SetUp runs for each test; a
    // failed attempt leaves this false, so the next test tries again.
    static bool registered = false;
    if (!registered) {
      WNDCLASSW windowClass{};
      windowClass.lpfnWndProc = ProbeThread::proc;
      windowClass.lpszClassName = L"ZarnThreadProbe";
      registered = ::RegisterClassW(&windowClass) != 0;
    }
    ProbeThread::deleted = false;
    ProbeThread::ticks = 0;
    // An auto-reset event, initially unset: the one successful wait consumes the signal.
    ProbeThread::ready = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
  }
  void TearDown() override {
    ::CloseHandle(ProbeThread::ready);
    WindowTest::TearDown();
  }
};

TEST_F(UiThreadTest, ItsWindowIsServedByItsOwnLoopUntilItQuits) {
  CWinThread* thread = AfxBeginThread(RUNTIME_CLASS(ProbeThread));
  ASSERT_NE(thread, nullptr);
  ASSERT_EQ(::WaitForSingleObject(ProbeThread::ready, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
  // The id and a handle of the test's own are taken while the loop still runs, since the object,
  // and its handle with it, goes when the thread ends.
  const DWORD threadId = thread->m_nThreadID;
  HANDLE ended = duplicateOf(thread->m_hThread);

  // Sent from here, handled there, and waited for.
  EXPECT_TRUE(::SetWindowTextW(ProbeThread::window, L"from the test"));
  // Setting the text sends a message across threads and returns once it is handled, so the id is
  // already recorded here.
  EXPECT_EQ(ProbeThread::handledOn.load(), threadId);
  wchar_t text[32];
  EXPECT_EQ(::GetWindowTextW(ProbeThread::window, text, 32), 13);
  EXPECT_STREQ(text, L"from the test");
  EXPECT_FALSE(::ShowWindow(ProbeThread::window, SW_SHOW));
  EXPECT_TRUE(::IsWindowVisible(ProbeThread::window));

  // Its timer fires in its loop, and the test's pump leaves it alone.
  for (int i = 0; i < 500 && ProbeThread::ticks < 3; ++i) ::Sleep(5);
  EXPECT_GE(ProbeThread::ticks.load(), 3);
  EXPECT_EQ(zarnFireTimers(), 0);

  // WM_QUIT ends the loop, which leads to ExitInstance, the window's destruction and the object's
  // own deletion.
  EXPECT_TRUE(::PostThreadMessageW(threadId, WM_QUIT, 0, 0));
  ASSERT_EQ(::WaitForSingleObject(ended, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
  DWORD code = 0;
  EXPECT_TRUE(::GetExitCodeThread(ended, &code));
  EXPECT_EQ(code, 5u) << "Run answers ExitInstance's code";
  EXPECT_TRUE(ProbeThread::deleted.load()) << "the thread object deleted itself";
  EXPECT_FALSE(::IsWindow(ProbeThread::window));
  EXPECT_FALSE(::PostThreadMessageW(threadId, WM_QUIT, 0, 0)) << "no loop any more";
  ::CloseHandle(ended);
}

TEST_F(UiThreadTest, ThreadsThatAreNoThreadClassOrCannotStartAreRefused) {
  EXPECT_EQ(AfxBeginThread(RUNTIME_CLASS(CWnd)), nullptr);
  // The cast picks the overload that takes a function rather than a runtime class.
  EXPECT_EQ(AfxBeginThread(static_cast<AFX_THREADPROC>(nullptr), nullptr), nullptr);
  zarnFailNextThreadCreations(1);
  EXPECT_EQ(AfxBeginThread(RUNTIME_CLASS(ProbeThread)), nullptr);
  // The object is built from its runtime class before the thread is made, so a failed start has to
  // delete it; SetUp had set the flag to false.
  EXPECT_TRUE(ProbeThread::deleted.load()) << "the object that never ran is freed";
}

}  // namespace
