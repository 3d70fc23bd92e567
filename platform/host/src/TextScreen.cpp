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

ScreenState& state() {
  static ScreenState screen;
  return screen;
}

void record(const wchar_t* what) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().log.emplace_back(what);
}

}  // namespace

int kvedTextScr() {
  record(L"text");
  return RTNORM;
}

int kvedGraphScr() {
  record(L"graphics");
  return RTNORM;
}

int kvedSetPrintfPageMode(int pageMode) {
  record(pageMode ? L"page on" : L"page off");
  std::lock_guard<std::mutex> guard(state().lock);
  state().paging = pageMode != 0;
  return RTNORM;
}

int kvedListCancelled() {
  std::lock_guard<std::mutex> guard(state().lock);
  return state().paging && state().cancelled ? 1 : 0;
}

int kvedAlert(const wchar_t* text) {
  if (!text)
    return RTERROR;
  MessageBoxW(vds_getmainhwnd(), text, CJwSystem::instance()->productInfo().productTitle(), MB_OK);
  return RTNORM;
}

std::vector<std::wstring> zarnScreenLog() {
  std::lock_guard<std::mutex> guard(state().lock);
  return state().log;
}

void zarnClearScreenLog() {
  std::lock_guard<std::mutex> guard(state().lock);
  state().log.clear();
  state().paging = false;
  state().cancelled = false;
}

void zarnSetListCancelled(bool cancelled) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().cancelled = cancelled;
}
