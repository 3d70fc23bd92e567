// Sent and posted messages, the pump, timers and idle time.
#include "WindowInternals.h"

#include <mfc/GdiObjects.h>
#include <mfc/Dc.h>
#include <mfc/Headless.h>
#include <mfc/WinApp.h>
#include <mfc/Wnd.h>
#include <win32/RegistryStore.h>

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

namespace zmfc {
namespace {

struct Timer {
  HWND window;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC proc;
  unsigned long long order;
};

struct MessageState {
  std::deque<MSG> posted;
  std::vector<Timer> timers;
  unsigned long long nextTimerOrder = 0;
  UINT_PTR nextThreadTimer = 0x7F00;
  std::vector<void (*)()> idleHooks;
  std::map<std::wstring, UINT> registered;
  bool quit = false;
  int quitCode = 0;
  DWORD clock = 0;
  MSG last{};
};

MessageState& messageState() {
  static MessageState* s = new MessageState;
  return *s;
}

std::vector<Timer>::iterator findTimer(HWND window, UINT_PTR id) {
  auto& timers = messageState().timers;
  return std::find_if(timers.begin(), timers.end(),
                      [&](const Timer& t) { return t.window == window && t.id == id; });
}

// The pump's path for one message: PreTranslateMessage, then the window procedure.
void deliver(MSG& msg) {
  messageState().last = msg;
  CWinApp* app = AfxGetApp();
  const BOOL taken = app ? app->PreTranslateMessage(&msg) : CWnd::WalkPreTranslateTree(nullptr, &msg);
  if (!taken) ::DispatchMessageW(&msg);
}

void fire(const Timer& timer) {
  MSG msg{timer.window, WM_TIMER, timer.id, reinterpret_cast<LPARAM>(timer.proc), ++messageState().clock, POINT{}};
  if (!timer.window && timer.proc) {
    timer.proc(nullptr, WM_TIMER, timer.id, msg.time);
    return;
  }
  deliver(msg);
}

}  // namespace

void killTimersOf(HWND window) {
  auto& timers = messageState().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.window == window; }),
               timers.end());
}

}  // namespace zmfc

using zmfc::recordOf;

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  zmfc::WindowRecord* record = recordOf(window);
  if (!record || !record->proc) return 0;
  return record->proc(window, message, wParam, lParam);
}

LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(window, message, wParam, lParam) : 0;
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window && !recordOf(window)) return FALSE;
  POINT cursor{};
  ::GetCursorPos(&cursor);
  zmfc::messageState().posted.push_back(MSG{window, message, wParam, lParam, ++zmfc::messageState().clock, cursor});
  return TRUE;
}

void PostQuitMessage(int exitCode) {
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
  auto& registered = zmfc::messageState().registered;
  const std::wstring key = zmfc::lowerCase(name);
  auto it = registered.find(key);
  if (it != registered.end()) return it->second;
  const UINT message = 0xC000 + static_cast<UINT>(registered.size());
  registered.emplace(key, message);
  return message;
}

DWORD GetMessagePos() {
  const POINT& pt = zmfc::messageState().last.pt;
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
}

LONG GetMessageTime() { return static_cast<LONG>(zmfc::messageState().last.time); }

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (window && !recordOf(window)) return 0;
  auto& s = zmfc::messageState();
  if (!window) id = ++s.nextThreadTimer;
  auto it = zmfc::findTimer(window, id);
  if (it != s.timers.end()) {
    it->elapse = elapse;
    it->proc = proc;
  } else {
    s.timers.push_back(zmfc::Timer{window, id, elapse, proc, ++s.nextTimerOrder});
  }
  return window ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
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
    if (!s.posted.empty()) {
      MSG msg = s.posted.front();
      s.posted.pop_front();
      if (!msg.hwnd || !recordOf(msg.hwnd)) continue;  // thread messages and dead windows
      zmfc::deliver(msg);
      ++delivered;
      paintedSinceLastMessage.clear();
      continue;
    }
    bool painted = false;
    for (HWND window : zmfc::windowsToPaint()) {
      if (std::find(paintedSinceLastMessage.begin(), paintedSinceLastMessage.end(), window) !=
          paintedSinceLastMessage.end())
        continue;
      paintedSinceLastMessage.push_back(window);
      zmfc::paintIfNeeded(window);
      painted = true;
    }
    if (!painted && s.posted.empty()) break;
  }
  return delivered;
}

bool zarnTakeQuitMessage(int* exitCode) {
  auto& s = zmfc::messageState();
  const bool quit = s.quit;
  if (quit && exitCode) *exitCode = s.quitCode;
  s.quit = false;
  return quit;
}

int zarnFireTimers() {
  // A snapshot: timers set by a handler fire next time; killed ones do not fire.
  std::vector<zmfc::Timer> timers = zmfc::messageState().timers;
  int fired = 0;
  for (const zmfc::Timer& timer : timers) {
    if (zmfc::findTimer(timer.window, timer.id) == zmfc::messageState().timers.end()) continue;
    zmfc::fire(timer);
    ++fired;
  }
  return fired;
}

bool zarnFireTimer(HWND window, UINT_PTR id) {
  auto it = zmfc::findTimer(window, id);
  if (it == zmfc::messageState().timers.end()) return false;
  const zmfc::Timer timer = *it;
  zmfc::fire(timer);
  return true;
}

bool zarnHasTimer(HWND window, UINT_PTR id) {
  return zmfc::findTimer(window, id) != zmfc::messageState().timers.end();
}

UINT zarnTimerElapse(HWND window, UINT_PTR id) {
  auto it = zmfc::findTimer(window, id);
  return it == zmfc::messageState().timers.end() ? 0 : it->elapse;
}

int zarnRunIdle() {
  if (CWinApp* app = AfxGetApp()) app->OnIdle(0);
  const std::vector<void (*)()> hooks = zmfc::messageState().idleHooks;
  int called = 0;
  for (auto hook : hooks) {
    auto& live = zmfc::messageState().idleHooks;
    if (std::find(live.begin(), live.end(), hook) == live.end()) continue;  // removed by an earlier hook
    hook();
    ++called;
  }
  AfxDeleteTempDCs();
  AfxDeleteTempGdiObjects();
  // Settings changed while idle reach their file.
  zarnRegistryFlush();
  return called;
}

bool zarnAddIdleHook(void (*hook)()) {
  auto& hooks = zmfc::messageState().idleHooks;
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

size_t zarnWindowCount() { return zmfc::WindowTable::instance().windowCount() - 1; }
