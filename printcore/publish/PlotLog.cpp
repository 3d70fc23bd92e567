// The plot and publish log: a text appended, as it is, to the file the
// profile asks for.
#include <printcore/publish/PlotUtility.h>

#include <host/StatusCodes.h>
#include <host/System.h>

#include <ctime>
#include <cwchar>

#include <win32/Stdio.h>

namespace PlotUtility {

int savePlotPublishLog(const wchar_t* text) {
  if (!text || !*text) return 0;
  CJwProfileStore& store = CJwSystem::instance()->profileStore();
  const int automatic = store.getInt(L"General", L"AutomaticPlotLog", 0);
  store.getInt(L"General", L"ContinuousPlotLog", 0);  // read, but it decides nothing here
  if (automatic == 0) return 0;
  OdArray<OdString> folders;
  if (getenv(L"LogFilePath", folders) != RTNORM || folders.isEmpty()) return 0;

  OdString path = folders[0];
  if (automatic == 1) {
    // One file per call, named after the current time.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    wchar_t stamp[32] = {};
    std::wcsftime(stamp, 32, L"%Y%m%d%H%M%S", &local);
    path += OdString(L"PlotandPublishLog") + stamp + L".CSV";
  } else {
    path += L"PlotandPublishLog.CSV";
  }
  FILE* file = _wfopen(path.c_str(), L"a");
  if (!file) return 0;
  // A failed write or close is no log written.
  const bool written = fputws(text, file) >= 0;
  const bool closed = fclose(file) == 0;
  return written && closed ? 1 : 0;
}

}  // namespace PlotUtility
