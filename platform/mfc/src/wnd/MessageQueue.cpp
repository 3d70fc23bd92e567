// Sent and posted messages, the pump, timers and idle time.
#include "WindowInternals.h"
#include "ThreadQueues.h"

#include <mfc/GdiObjects.h>
#include <mfc/Dc.h>
#include <mfc/Headless.h>
#include <mfc/WinApp.h>
#include <mfc/Wnd.h>
#include <win32/RegistryStore.h>
#include <win32/Threads.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <deque>
#include <map>
#include <vector>

namespace zmfc {
namespace {

using Clock = std::chrono::steady_clock;

// One running timer, found again by its window and id together. A thread's own loop in GetMessageW
// goes by due; zarnFireTimers and zarnFireTimer fire on request and do not look at it.
struct Timer {
  HWND window;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC proc;
  unsigned long long order;
  DWORD owner;     // the thread whose loop fires it (when that thread has one)
  Clock::time_point due;
};

// Guarded by its lock; handlers never run under it.
struct MessageState {
  // Recursive, so a function that holds it can call another that takes it again on the same
  // thread.
  std::recursive_mutex lock;
  std::deque<MSG> posted;
  std::vector<Timer> timers;
  unsigned long long nextTimerOrder = 0;
  // Raised before use, so the first timer without a window gets 0x7F01.
  UINT_PTR nextThreadTimer = 0x7F00;
  std::vector<void (*)()> idleHooks;
  std::map<std::wstring, UINT> registered;
  bool quit = false;
  int quitCode = 0;
  // A counter raised by one for each message stamped with it. Message times therefore give an
  // order, not milliseconds.
  DWORD clock = 0;
};

// What GetMessagePos and GetMessageTime report. Each thread has its own, so one loop does not
// disturb another's answers.
thread_local MSG lastMessage{};

std::unique_lock<std::recursive_mutex> lockMessages();

MessageState& messageState() {
  static MessageState* s = new MessageState;
  return *s;
}

std::unique_lock<std::recursive_mutex> lockMessages() { return std::unique_lock<std::recursive_mutex>(messageState().lock); }

Clock::time_point dueAfter(UINT elapse) {
  // An elapse of 0 or 5 falls due after 10 ms. Only the due time is raised; the timer keeps the
  // elapse it was given.
  return Clock::now() + std::chrono::milliseconds(std::max<UINT>(elapse, 10));  // USER_TIMER_MINIMUM
}

// Timers that a loop other than the process queue's fires.
bool firedByItsLoop(const Timer& timer) { return threadHasQueue(timer.owner); }

// The caller must hold the lock for as long as it uses the iterator, because another thread may
// change the list.
std::vector<Timer>::iterator findTimer(HWND window, UINT_PTR id) {
  auto& timers = messageState().timers;
  return std::find_if(timers.begin(), timers.end(),
                      [&](const Timer& t) { return t.window == window && t.id == id; });
}

// The pump's path for one message: PreTranslateMessage, then the window procedure.
void deliver(MSG& msg) {
  // Set before any handler runs, so that handlers asking for the message's time or position get
  // this one.
  lastMessage = msg;
  CWinApp* app = AfxGetApp();
  const BOOL taken = app ? app->PreTranslateMessage(&msg) : CWnd::WalkPreTranslateTree(nullptr, &msg);
  if (!taken) ::DispatchMessageW(&msg);
}

void fire(const Timer& timer) {
  // The procedure travels in lParam, where DispatchMessageW finds it and calls it instead of the
  // window's.
  MSG msg{timer.window, WM_TIMER, timer.id, reinterpret_cast<LPARAM>(timer.proc), 0, POINT{}};
  {
    auto guard = lockMessages();
    msg.time = ++messageState().clock;
  }
  // With neither a window nor a need for dispatch, the procedure is called directly. Such a timer
  // skips PreTranslateMessage and leaves lastMessage as it was.
  if (!timer.window && timer.proc) {
    timer.proc(nullptr, WM_TIMER, timer.id, msg.time);
    return;
  }
  deliver(msg);
}

}  // namespace

void killTimersOf(HWND window) {
  auto guard = lockMessages();
  auto& timers = messageState().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.window == window; }),
               timers.end());
}

}  // namespace zmfc

using zmfc::recordOf;

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (const DWORD thread = zmfc::servingThreadOf(window)) {  // handled by the window's own thread
    LRESULT result = 0;
    // The lambda sends the message again from the window's thread. If runOnThread does not take
    // it, the call goes on below and runs the procedure on this thread.
    if (zmfc::runOnThread(thread, [=] { return ::SendMessageW(window, message, wParam, lParam); }, &result))
      return result;
  }
  zmfc::WindowRecord* record = recordOf(window);
  if (!record || !record->proc) return 0;
  return record->proc(window, message, wParam, lParam);
}

LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(window, message, wParam, lParam) : 0;
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null window is allowed and puts the message in the process queue, where the pump drops it.
  if (window && !recordOf(window)) return FALSE;
  POINT cursor{};
  ::GetCursorPos(&cursor);
  auto guard = zmfc::lockMessages();
  const MSG msg{window, message, wParam, lParam, ++zmfc::messageState().clock, cursor};
  // Looked up again under the lock. A window gone since the first check leaves the message to the
  // process queue, and the pump discards it there.
  if (zmfc::WindowRecord* record = recordOf(window)) {
    if (zmfc::postToThread(record->ownerThread, msg)) return TRUE;
  }
  zmfc::messageState().posted.push_back(msg);
  return TRUE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{nullptr, message, wParam, lParam, 0, POINT{}};
  {
    auto guard = zmfc::lockMessages();
    msg.time = ++zmfc::messageState().clock;
  }
  // Unlike PostMessageW, this does not fall back on the process queue: a thread that cannot take
  // the message makes the call fail.
  if (zmfc::postToThread(threadId, msg)) return TRUE;
  SetLastError(ERROR_INVALID_THREAD_ID);
  return FALSE;
}

BOOL GetMessageW(MSG* msg, HWND, UINT, UINT) {
  if (!msg) return FALSE;
  const DWORD self = ::GetCurrentThreadId();
  // The function passed in yields a due timer as WM_TIMER or else shortens the wait to the nearest
  // one. The window and message filters are ignored.
  const bool got = zmfc::nextThreadMessage(msg, [self](MSG* out, unsigned* waitMs) {
    auto guard = zmfc::lockMessages();
    const auto now = zmfc::Clock::now();
    for (zmfc::Timer& timer : zmfc::messageState().timers) {
      if (timer.owner != self) continue;
      if (timer.due <= now) {
        // Counted from now and not from the missed time, so late periods are not made up: a 100 ms
        // timer noticed 350 ms late fires once and is next due in 100 ms.
        timer.due = zmfc::dueAfter(timer.elapse);
        *out = MSG{timer.window, WM_TIMER, timer.id, reinterpret_cast<LPARAM>(timer.proc), ++zmfc::messageState().clock,
                   POINT{}};
        return true;
      }
      // The cast drops fractions, so 4.6 ms left becomes 4; the added 1 keeps the wait from ending
      // before the timer is due.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(timer.due - now).count() + 1;
      *waitMs = std::min<unsigned>(*waitMs, static_cast<unsigned>(left));
    }
    return false;
  });
  if (got) zmfc::lastMessage = *msg;
  return got ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode) {
  // A thread that takes the quit itself leaves the process-wide flag alone; otherwise the code
  // waits for zarnTakeQuitMessage.
  if (zmfc::quitThread(exitCode)) return;
  auto guard = zmfc::lockMessages();
  zmfc::messageState().quit = true;
  zmfc::messageState().quitCode = exitCode;
}

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
    return 0;
  }
  if (!msg->hwnd) return 0;  // thread messages have no window to go to
  return ::SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

UINT RegisterWindowMessageW(LPCWSTR name) {
  if (!name || !*name) return 0;
  auto guard = zmfc::lockMessages();
  auto& registered = zmfc::messageState().registered;
  // Names are compared without regard to case, so "MyMsg" and "MYMSG" share one number.
  const std::wstring key = zmfc::lowerCase(name);
  auto it = registered.find(key);
  if (it != registered.end()) return it->second;
  // The first name gets 0xC000 and the second 0xC001. Names are not removed, so the map's size is
  // always an unused number.
  const UINT message = 0xC000 + static_cast<UINT>(registered.size());
  registered.emplace(key, message);
  return message;
}

DWORD GetMessagePos() {
  const POINT& pt = zmfc::lastMessage.pt;
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
}

LONG GetMessageTime() { return static_cast<LONG>(zmfc::lastMessage.time); }

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  zmfc::WindowRecord* record = recordOf(window);
  if (window && !record) return 0;
  // A window's timer belongs to the thread that owns the window, whichever thread sets it.
  const DWORD owner = record ? record->ownerThread : ::GetCurrentThreadId();
  {
    auto guard = zmfc::lockMessages();
    auto& s = zmfc::messageState();
    // Without a window the id passed in is ignored and a new one is made, so such a call always
    // adds a timer.
    if (!window) id = ++s.nextThreadTimer;
    auto it = zmfc::findTimer(window, id);
    // Setting an existing timer again restarts its period with the new values instead of adding a
    // second one.
    if (it != s.timers.end()) {
      it->elapse = elapse;
      it->proc = proc;
      it->due = zmfc::dueAfter(elapse);
    } else {
      s.timers.push_back(zmfc::Timer{window, id, elapse, proc, ++s.nextTimerOrder, owner, zmfc::dueAfter(elapse)});
    }
  }
  // A loop already waiting worked out its wait without this timer. The wake comes after the lock
  // is released, as the loop needs that lock to look at the timers.
  zmfc::wakeThread(owner);
  // A window timer may have id 0, but 0 as a result would mean failure, so 1 is returned. The
  // timer is still stored under 0.
  return window ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  auto guard = zmfc::lockMessages();
  auto& timers = zmfc::messageState().timers;
  auto it = zmfc::findTimer(window, id);
  if (it == timers.end()) return FALSE;
  timers.erase(it);
  return TRUE;
}

// ---------------------------------------------------------------- the stand-in's own

int zarnPumpMessages() {
  auto& s = zmfc::messageState();
  int delivered = 0;
  // A window is painted again only after another message was delivered, so a
  // WM_PAINT handler that never validates cannot keep the pump going.
  std::vector<HWND> paintedSinceLastMessage;
  for (;;) {
    std::unique_lock<std::recursive_mutex> guard = zmfc::lockMessages();
    if (!s.posted.empty()) {
      MSG msg = s.posted.front();
      s.posted.pop_front();
      // Released before delivery, so handlers can run long or post messages without holding up
      // other threads.
      guard.unlock();
      if (!msg.hwnd || !recordOf(msg.hwnd)) continue;  // thread messages and dead windows
      zmfc::deliver(msg);
      ++delivered;
      paintedSinceLastMessage.clear();
      continue;
    }
    guard.unlock();
    bool painted = false;
    // Painting comes only when no posted message is left, so several changes to a window can end
    // in one painting.
    for (HWND window : zmfc::windowsToPaint()) {
      if (zmfc::servingThreadOf(window)) continue;  // another thread's loop paints it
      if (std::find(paintedSinceLastMessage.begin(), paintedSinceLastMessage.end(), window) !=
          paintedSinceLastMessage.end())
        continue;
      // Noted before painting, so a window that is still invalid afterwards is passed over in the
      // next round.
      paintedSinceLastMessage.push_back(window);
      zmfc::paintIfNeeded(window);
      painted = true;
    }
    if (painted) continue;
    // Looked at again under the lock because a message may have been posted since the queue was
    // found empty.
    guard.lock();
    if (s.posted.empty()) break;
  }
  return delivered;
}

bool zarnTakeQuitMessage(int* exitCode) {
  auto guard = zmfc::lockMessages();
  auto& s = zmfc::messageState();
  const bool quit = s.quit;
  if (quit && exitCode) *exitCode = s.quitCode;
  // Clearing the flag makes a quit reported once. exitCode is written only when there was one.
  s.quit = false;
  return quit;
}

int zarnFireTimers() {
  // A snapshot: timers set by a handler fire next time; killed ones do not fire.
  std::vector<zmfc::Timer> timers;
  {
    auto guard = zmfc::lockMessages();
    timers = zmfc::messageState().timers;
  }
  int fired = 0;
  for (const zmfc::Timer& timer : timers) {
    if (zmfc::firedByItsLoop(timer)) continue;
    {
      auto guard = zmfc::lockMessages();
      // Only the window and id are looked up, so a timer killed by an earlier handler is skipped.
      // The due time plays no part: each call fires the timers whether or not their period has
      // passed.
      if (zmfc::findTimer(timer.window, timer.id) == zmfc::messageState().timers.end()) continue;
    }
    zmfc::fire(timer);
    ++fired;
  }
  return fired;
}

bool zarnFireTimer(HWND window, UINT_PTR id) {
  zmfc::Timer timer{};
  {
    auto guard = zmfc::lockMessages();
    auto it = zmfc::findTimer(window, id);
    if (it == zmfc::messageState().timers.end()) return false;
    // Copied so that the handler can run without the lock and may kill or reset the timer.
    timer = *it;
  }
  zmfc::fire(timer);
  return true;
}

bool zarnHasTimer(HWND window, UINT_PTR id) {
  auto guard = zmfc::lockMessages();
  return zmfc::findTimer(window, id) != zmfc::messageState().timers.end();
}

UINT zarnTimerElapse(HWND window, UINT_PTR id) {
  auto guard = zmfc::lockMessages();
  auto it = zmfc::findTimer(window, id);
  return it == zmfc::messageState().timers.end() ? 0 : it->elapse;
}

int zarnRunIdle() {
  if (CWinApp* app = AfxGetApp()) app->OnIdle(0);
  // Hooks are called from a copy, because a hook may add or remove hooks and so invalidate
  // iterators into the list.
  const std::vector<void (*)()> hooks = zmfc::messageState().idleHooks;
  int called = 0;
  for (auto hook : hooks) {
    auto& live = zmfc::messageState().idleHooks;
    if (std::find(live.begin(), live.end(), hook) == live.end()) continue;  // removed by an earlier hook
    hook();
    ++called;
  }
  // Temporary wrappers are dropped after OnIdle and the hooks have run, so pointers to them must
  // not be kept past idle time.
  AfxDeleteTempDCs();
  AfxDeleteTempGdiObjects();
  // Settings changed while idle reach their file.
  zarnRegistryFlush();
  return called;
}

bool zarnAddIdleHook(void (*hook)()) {
  auto& hooks = zmfc::messageState().idleHooks;
  // Null and repeated hooks are refused, so a hook runs at most once per idle call and one removal
  // is enough.
  if (!hook || std::find(hooks.begin(), hooks.end(), hook) != hooks.end()) return false;
  hooks.push_back(hook);
  return true;
}

bool zarnRemoveIdleHook(void (*hook)()) {
  auto& hooks = zmfc::messageState().idleHooks;
  auto it = std::find(hooks.begin(), hooks.end(), hook);
  if (it == hooks.end()) return false;
  hooks.erase(it);
  return true;
}

// One window of the table is left out of the count: a table of 4 gives 3.
size_t zarnWindowCount() { return zmfc::WindowTable::instance().windowCount() - 1; }
