// plotprobe: starts printcore as printdesk will (InitPlotInstance at its
// start, ExitPlotInstance at its unload) and shows printcore's state to
// scripts through one command, PLOTPROBE, until printdesk's commands can.
#include <printcore/devices/PC3File.h>
#include <printcore/devices/PC3Template.h>
#include <printcore/devices/PlotConfig.h>
#include <printcore/engine/DriverLibrary.h>
#include <printcore/engine/PlotModule.h>
#include <printcore/publish/DwfPrecision.h>
#include <printcore/publish/PlotUtility.h>
#include <printcore/publish/PlotstampMark.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/StatusCodes.h>
#include <host/SysVars.h>

#include <drawing/EdCommandStack.h>
#include <drawing/RxDynamicLinker.h>
#include <win32/Module.h>

#include <functional>
#include <string>

namespace {

// Adds one command that asks for a keyword and runs the matching probe, which prompts for its own
// input, calls printcore and prints short answer lines. A script supplies the prompts' answers in
// order, so changing a prompt's place or the wording of an answer changes what scripts must send
// and read. The entry point starts printcore before the command exists and removes the command
// before printcore ends. The file probes share one read-then-write helper and hand it their own
// object through a pair of lambdas.
constexpr wchar_t kGroup[] = L"PLOTPROBE_COMMANDS";
// Counted in wchar_t with the terminator, so an answer can hold 2048 characters.
constexpr size_t kTextSize = 2049;

void probeDriver() {
  const HMODULE driver = loadZarnPlotorDriver();
  wchar_t file[MAX_PATH] = {};
  // Asked only with a module in hand: for a null module Windows gives the path of the running
  // program, which would look like a driver.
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
  // The prompts run left to right and the first one not answered with RTNORM ends the probe
  // without an answer line. The answers 210, 297, 1 and 0 print as "210.00 x 297.00 毫米 (纵向)".
  if (kvedGetReal(L"\nPaper width: ", &width) != RTNORM || kvedGetReal(L"\nPaper height: ", &height) != RTNORM ||
      kvedGetInt(L"\nPaper units: ", &units) != RTNORM || kvedGetInt(L"\nRotation: ", &rotation) != RTNORM)
    return;
  kvutPrintf(L"\npaper: %s", PlotUtility::formatPaperSize(width, height, units, rotation).GetString());
}

void probeLog() {
  wchar_t text[kTextSize] = {};
  if (kvedGetString(1, L"\nLog text: ", text, kTextSize) != RTNORM) return;
  // The line end is added here because the prompt returns the text without one, and without it two
  // logged texts would run together.
  const std::wstring line = std::wstring(text) + L"\n";
  kvutPrintf(L"\nlog: %d", PlotUtility::savePlotPublishLog(line.c_str()));
}

void probeLast() {
  resbuf tilemode{};
  // Without a readable TILEMODE the settings are treated as those of a paper layout.
  const bool model = kvedGetVar(L"TILEMODE", &tilemode) == RTNORM && tilemode.resval.rint == 1;
  PlotUtility::PlotLayout saved;
  saved.modelType = model ? 1 : 0;
  const bool written = PlotUtility::saveLastPrint2Reg(saved);
  // The read fills a second object that takes over modelType and nothing else, so no other saved
  // field can be mistaken for one that was read.
  PlotUtility::PlotLayout readBack;
  readBack.modelType = saved.modelType;
  const bool read = PlotUtility::getLastPrintFromReg(readBack);
  kvutPrintf(L"\nlast: save %d read %d", written ? 1 : 0, read ? 1 : 0);
}

const wchar_t* status(bool done) { return done ? L"ok" : L"failed"; }

// A file to read (the rest of the line), then a file to write or Enter.
bool readAndWritePaths(const wchar_t* kind, std::wstring& read, std::wstring& write) {
  wchar_t text[kTextSize] = {};
  if (kvedGetString(1, (std::wstring(L"\n") + kind + L" file to read: ").c_str(), text, kTextSize) != RTNORM)
    return false;
  // Copied before the second prompt, which reuses the same buffer.
  read = text;
  if (kvedGetString(1, (std::wstring(L"\n") + kind + L" file to write <none>: ").c_str(), text, kTextSize) != RTNORM)
    return false;
  write = text;
  return true;
}

// Reads a file with `read`, and after a good read writes it with `write`
// when a path was given; one line per step.
void probeReadWrite(const wchar_t* kind, const wchar_t* label, const std::function<bool(const wchar_t*)>& read,
                    const std::function<bool(const wchar_t*)>& write) {
  std::wstring in, out;
  if (!readAndWritePaths(kind, in, out)) return;
  const bool readOk = read(in.c_str());
  kvutPrintf(L"\n%s read: %s", label, status(readOk));
  // An empty second path means read only, and a failed read skips the write, so a damaged file
  // gives one "failed" line and no output file.
  if (readOk && !out.empty()) kvutPrintf(L"\n%s write: %s", label, status(write(out.c_str())));
}

void probePc3() {
  // Both lambdas capture this object by reference, so the export writes what the import has just
  // loaded. It outlives them because the helper calls both before it returns.
  PC3File config;
  probeReadWrite(L"PC3", L"pc3", [&](const wchar_t* path) { return config.importPC3(path); },
                 [&](const wchar_t* path) { return config.exportPC3(path); });
}

void probePtm() {
  CPC3Template list;
  // Load and save give numbers here; only 1 counts as success.
  probeReadWrite(L"Driver list template", L"ptm", [&](const wchar_t* path) { return list.LoadFromFile(path) == 1; },
                 [&](const wchar_t* path) { return list.Save2File(path) == 1; });
}

void probePss() {
  CKvPlotstampMark stamp;
  probeReadWrite(L"Plot stamp settings", L"pss",
                 [&](const wchar_t* path) {
                   // Load and write take no path of their own, so the path is set before each.
                   // Without the second call the write would go to the file that was read.
                   stamp.setPssFilePath(path);
                   return stamp.loadPssFile() == 1;
                 },
                 [&](const wchar_t* path) {
                   stamp.setPssFilePath(path);
                   return stamp.writeToPssFile() == 1;
                 });
}

void probeForeign() {
  wchar_t path[kTextSize] = {};
  if (kvedGetString(1, L"\nForeign configuration file: ", path, kTextSize) != RTNORM) return;
  PC3File config;
  kvutPrintf(L"\nforeign: %s", status(config.importAcadPC3(path)));
}

void probePrecision() {
  CKvDwfPrecisionManager presets;
  // One object does both steps, so the presets loaded here are the ones saved. The raw results are
  // printed, not ok or failed.
  const int loaded = presets.loadPrecision();
  const int saved = presets.savePrecision();
  kvutPrintf(L"\nprecision: load %d save %d", loaded, saved);
}

void probeDevices() {
  KvPlPlotConfigManager* manager = kvplPlotConfigManagerPtr();
  manager->refreshList(0);
  OdArray<KvPlPlotConfigInfo> devices;
  manager->getDevicesList(devices);
  // The type is printed as its number: a spool printer shows as 0 and a PC3 file as 1.
  for (const KvPlPlotConfigInfo& device : devices)
    kvutPrintf(L"\ndevice: %s type %d", device.deviceName().c_str(), static_cast<int>(device.deviceType()));
}

void probeMedia() {
  wchar_t device[kTextSize] = {};
  if (kvedGetString(1, L"\nDevice name: ", device, kTextSize) != RTNORM) return;
  KvPlPlotConfig* config = nullptr;
  const OdResult result = kvplPlotConfigManagerPtr()->setCurrentConfig(config, device);
  // Both are checked because config is used below without a further test. An unknown name such as
  // "Nobody" ends here with "media: failed 520".
  if (result != eOk || !config) {
    kvutPrintf(L"\nmedia: failed %d", static_cast<int>(result));
    return;
  }
  // The array holds bare pointers and does not free the strings; the loop frees each name after
  // its last use.
  OdArray<wchar_t*> names;
  config->getCanonicalMediaNameList(names);
  for (wchar_t* name : names) {
    // Reset for each name, so a lookup that sets nothing prints an empty text and the delete[]
    // below does nothing.
    wchar_t* local = nullptr;
    config->getLocalMediaName(name, local);
    kvutPrintf(L"\nmedia: %s | %s", name, local ? local : L"");
    delete[] local;
    delete[] name;
  }
  delete config;
}

void plotProbeCommand() {
  wchar_t probe[64] = {};
  // A new probe needs its keyword here, in the prompt and in the chain below. A keyword missing
  // from the chain is accepted and then does nothing.
  kvedInitGet(0, L"Driver Scales Paper Log Last Pc3 Ptm Pss Foreign Precision Devices Media");
  if (kvedGetKword(L"\nProbe [Driver/Scales/Paper/Log/Last/Pc3/Ptm/Pss/Foreign/Precision/Devices/Media]: ", probe,
                   64) != RTNORM)
    return;
  // Copied into a wstring so that == compares the characters; on the bare array it would compare
  // addresses.
  const std::wstring chosen = probe;
  if (chosen == L"Driver") probeDriver();
  else if (chosen == L"Scales") probeScales();
  else if (chosen == L"Paper") probePaper();
  else if (chosen == L"Log") probeLog();
  else if (chosen == L"Last") probeLast();
  else if (chosen == L"Pc3") probePc3();
  else if (chosen == L"Ptm") probePtm();
  else if (chosen == L"Pss") probePss();
  else if (chosen == L"Foreign") probeForeign();
  else if (chosen == L"Precision") probePrecision();
  else if (chosen == L"Devices") probeDevices();
  else if (chosen == L"Media") probeMedia();
}

}  // namespace

extern "C" DECLSPEC_EXPORT int kvrxEntryPoint(unsigned message, void* packet) {
  switch (message) {
    case 1:  // initialise
      // Comes before addCommand, so the command cannot run while printcore is not yet started.
      InitPlotInstance();
      odedRegCmds()->addCommand(kGroup, L"PLOTPROBE", L"PLOTPROBE", 0, plotProbeCommand);
      odrxDynamicLinker()->registerAppMDIAware(packet);
      return 0;
    case 2:  // unload
      // The group goes first, so no command can reach printcore after ExitPlotInstance or point
      // into an unloaded module.
      odedRegCmds()->removeGroup(kGroup);
      ExitPlotInstance();
      return 0;
    default:
      return 0;
  }
}
