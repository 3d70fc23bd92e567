/*
 * Stands in for the text screen by logging each switch and page-mode change as a word instead of
 * changing a window. The log, the paging flag and the cancelled flag share one mutex, which each
 * access takes. Alerts go past this state and show a message box.
 */
#include <host/TextScreen.h>

#include <host/System.h>
#include <host/ui/MainFrame.h>

#include <mfc/WinUser.h>

#include <mutex>

namespace {

struct ScreenState {
  std::mutex lock;
  std::vector<std::wstring> log;
  bool paging = false;
  bool cancelled = false;
};

ScreenState& screenState() {
  static ScreenState screen;
  return screen;
}

void recordScreenCall(const wchar_t* what) {
  std::lock_guard<std::mutex> guard(screenState().lock);
  screenState().log.emplace_back(what);
}

}  // namespace

int kvedTextScr() {
  recordScreenCall(L"text");
  return RTNORM;
}

int kvedGraphScr() {
  recordScreenCall(L"graphics");
  return RTNORM;
}

int kvedSetPrintfPageMode(int pageMode) {
  // Must come before the guard below: recording locks the same mutex, which isn't recursive, so
  // the call would block itself afterwards.
  recordScreenCall(pageMode ? L"page on" : L"page off");
  std::lock_guard<std::mutex> guard(screenState().lock);
  screenState().paging = pageMode != 0;
  return RTNORM;
}

int kvedListCancelled() {
  std::lock_guard<std::mutex> guard(screenState().lock);
  // A cancelled listing is reported only while paging is on; the flag itself is kept when paging
  // goes off.
  return screenState().paging && screenState().cancelled ? 1 : 0;
}

int kvedAlert(const wchar_t* text) {
  if (!text)
    return RTERROR;
  MessageBoxW(vds_getmainhwnd(), text, CJwSystem::instance()->productInfo().productTitle(), MB_OK);
  return RTNORM;
}

std::vector<std::wstring> zarnScreenLog() {
  std::lock_guard<std::mutex> guard(screenState().lock);
  // The copy is made while the lock is held, so later calls can't change what the caller got.
  return screenState().log;
}

void zarnClearScreenLog() {
  std::lock_guard<std::mutex> guard(screenState().lock);
  screenState().log.clear();
  screenState().paging = false;
  screenState().cancelled = false;
}

void zarnSetListCancelled(bool cancelled) {
  std::lock_guard<std::mutex> guard(screenState().lock);
  screenState().cancelled = cancelled;
}
