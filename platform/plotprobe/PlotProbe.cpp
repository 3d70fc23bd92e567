// plotprobe: starts printcore as printdesk will (InitPlotInstance at its
// start, ExitPlotInstance at its unload) and shows printcore's state to
// scripts through one command, PLOTPROBE, until printdesk's commands can.
#include <printcore/engine/DriverLibrary.h>
#include <printcore/engine/PlotModule.h>
#include <printcore/publish/PlotUtility.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/StatusCodes.h>
#include <host/SysVars.h>

#include <oda/EdCommandStack.h>
#include <oda/RxDynamicLinker.h>
#include <win32/Module.h>

#include <string>

namespace {

constexpr wchar_t kGroup[] = L"PLOTPROBE_COMMANDS";
constexpr size_t kTextSize = 2049;

void probeDriver() {
  const HMODULE driver = loadZarnPlotorDriver();
  wchar_t file[MAX_PATH] = {};
  if (driver) GetModuleFileNameW(driver, file, MAX_PATH);
  kvutPrintf(L"\ndriver library: %s", driver ? file : L"none");
}

void probeScales() {
  OdArray<PlotUtility::SCALETYPE> scales;
  PlotUtility::initScaleList(scales);
  for (const PlotUtility::SCALETYPE& scale : scales)
    kvutPrintf(L"\nscale: %s type %d", scale.name.GetString(), scale.scaleType);
}

void probePaper() {
  double width = 0.0, height = 0.0;
  int units = 0, rotation = 0;
  if (kvedGetReal(L"\nPaper width: ", &width) != RTNORM || kvedGetReal(L"\nPaper height: ", &height) != RTNORM ||
      kvedGetInt(L"\nPaper units: ", &units) != RTNORM || kvedGetInt(L"\nRotation: ", &rotation) != RTNORM)
    return;
  kvutPrintf(L"\npaper: %s", PlotUtility::formatPaperSize(width, height, units, rotation).GetString());
}

void probeLog() {
  wchar_t text[kTextSize] = {};
  if (kvedGetString(1, L"\nLog text: ", text, kTextSize) != RTNORM) return;
  const std::wstring line = std::wstring(text) + L"\n";
  kvutPrintf(L"\nlog: %d", PlotUtility::savePlotPublishLog(line.c_str()));
}

void probeLast() {
  resbuf tilemode{};
  const bool model = kvedGetVar(L"TILEMODE", &tilemode) == RTNORM && tilemode.resval.rint == 1;
  PlotUtility::PlotLayout saved;
  saved.modelType = model ? 1 : 0;
  const bool written = PlotUtility::saveLastPrint2Reg(saved);
  PlotUtility::PlotLayout readBack;
  readBack.modelType = saved.modelType;
  const bool read = PlotUtility::getLastPrintFromReg(readBack);
  kvutPrintf(L"\nlast: save %d read %d", written ? 1 : 0, read ? 1 : 0);
}

void plotProbeCommand() {
  wchar_t probe[64] = {};
  kvedInitGet(0, L"Driver Scales Paper Log Last");
  if (kvedGetKword(L"\nProbe [Driver/Scales/Paper/Log/Last]: ", probe, 64) != RTNORM) return;
  const std::wstring chosen = probe;
  if (chosen == L"Driver") probeDriver();
  else if (chosen == L"Scales") probeScales();
  else if (chosen == L"Paper") probePaper();
  else if (chosen == L"Log") probeLog();
  else if (chosen == L"Last") probeLast();
}

}  // namespace

extern "C" DECLSPEC_EXPORT int kvrxEntryPoint(unsigned message, void* packet) {
  switch (message) {
    case 1:  // initialise
      InitPlotInstance();
      odedRegCmds()->addCommand(kGroup, L"PLOTPROBE", L"PLOTPROBE", 0, plotProbeCommand);
      odrxDynamicLinker()->registerAppMDIAware(packet);
      return 0;
    case 2:  // unload
      odedRegCmds()->removeGroup(kGroup);
      ExitPlotInstance();
      return 0;
    default:
      return 0;
  }
}
