// Runs printcore's binding steps named on its command line, one line per
// step, so that a test can place this program, printcore, the driver
// library and printdeskres in folders of its choice:
//   bind             loadZarnPlotorDriver       -> "bind <file>" | "bind null"
//   entries          which entry points are bound -> "entries <names>"
//   init / exit      InitPlotInstance / ExitPlotInstance -> "init 1" / "exit 1"
//   appdata          the folder the driver library was given -> "appdata <folder>"
//   texts            a text printcore takes from printdeskres -> "texts <text>"
//   resources        getPrintdeskresHandle       -> "resources <file>" | "resources null"
//   copy <from> <to> copies a file               -> "copy ok" | "copy failed"
//   plot             a drawing's model plotted on "$:Zarn Trace 1.0" -> "plot <answer>"
// and at the end "errors <n>" (printdeskres error lines on the command
// line) and "other-output <none|text>".
#include <printcore/engine/DriverLibrary.h>
#include <printcore/engine/PlotModule.h>
#include <printcore/engine/PrintdeskResources.h>
#include <printcore/engine/RawDataPlot.h>
#include <printcore/publish/PageSetups.h>
#include <printcore/publish/PlotUtility.h>

#include <host/CommandLine.h>
#include <host/Documents.h>
#include <host/Zarn.h>
#include <win32/Module.h>
#include <win32/Utf16.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string fileOf(HMODULE module) {
  wchar_t path[MAX_PATH] = {};
  if (!module || GetModuleFileNameW(module, path, MAX_PATH) == 0) return "null";
  return zarnToUtf8(path);
}

void say(const std::string& line) { std::printf("%s\n", line.c_str()); }

}  // namespace

int main(int argc, char** argv) {
  zarnAttachLoadedModules();
  for (int i = 1; i < argc; ++i) {
    const std::string step = argv[i];
    if (step == "bind") {
      say("bind " + fileOf(loadZarnPlotorDriver()));
    } else if (step == "entries") {
      const ZarnPlotorDriverEntries& e = zarnPlotorDriverEntries();
      std::string names;
      const std::pair<const char*, bool> bound[] = {
          {"IT_CreateClass", e.createClass != nullptr},        {"DeleteZarnDC", e.deleteZarnDC != nullptr},
          {"DoZarnCustomPrinterDlg", e.customPrinterDialog != nullptr},
          {"DoZarnGetDriverManagement", e.getDriverManagement != nullptr},
          {"CreateUCSMatrix", e.createUcsMatrix != nullptr},   {"CreateDriverW", e.createDriver != nullptr},
          {"CreateRgnFromData", e.createRegionFromData != nullptr},
          {"GetClipRgnData", e.getClipRegionData != nullptr}, {"DeleteRgn", e.deleteRegion != nullptr},
          {"SetAppDataPath", e.setAppDataPath != nullptr}};
      for (const auto& entry : bound)
        if (entry.second) names += std::string(names.empty() ? "" : ",") + entry.first;
      say("entries " + (names.empty() ? std::string("none") : names));
    } else if (step == "init") {
      say("init " + std::to_string(InitPlotInstance()));
    } else if (step == "exit") {
      say("exit " + std::to_string(ExitPlotInstance()));
    } else if (step == "appdata") {
      auto query = reinterpret_cast<const wchar_t* (*)()>(
          GetProcAddress(loadZarnPlotorDriver(), "ZarnPlotorDriverAppDataPath"));
      say("appdata " + (query ? zarnToUtf8(query()) : std::string("none")));
    } else if (step == "texts") {
      say("texts " + zarnToUtf8(PlotUtility::formatPaperSize(210, 297, 1, 1).GetString()));
    } else if (step == "resources") {
      say("resources " + fileOf(getPrintdeskresHandle()));
    } else if (step == "plot") {
      ZarnSession session;
      rxInitPlotClasses();
      PlotUtility::PlotLayout record;
      OdDbObjectId layoutId;
      PlotUtility::getCurrentLayoutId(kvDocManagerPtr()->curDocument()->database(), layoutId);
      PlotUtility::copyLayoutObj(layoutId, record, false);
      record.deviceName = L"$:Zarn Trace 1.0";
      record.canonicalMediaName = L"A4";
      record.paperUnits = 1;
      record.paperWidth = 210;
      record.paperHeight = 297;
      say("plot " + std::to_string(ZarnPrintWithRawData(&record, 1, false, CString())));
      const std::wstring said = zarnCommandLine().text();
      rxUninitPlotClasses();
      zarnCommandLine().clear();
      for (wchar_t& c : const_cast<std::wstring&>(said))
        if (c == L'\n') c = L' ';
      say("said" + zarnToUtf8(said));
    } else if (step == "copy" && i + 2 < argc) {
      std::error_code failed;
      std::filesystem::create_directories(std::filesystem::path(argv[i + 2]).parent_path(), failed);
      std::filesystem::copy_file(argv[i + 1], argv[i + 2], std::filesystem::copy_options::overwrite_existing, failed);
      i += 2;
      say(failed ? "copy failed" : "copy ok");
    } else {
      std::fprintf(stderr, "unknown step %s\n", step.c_str());
      return 2;
    }
  }
  std::wstring transcript = zarnCommandLine().text();
  const std::wstring error = L"Error: Cannot load printdeskres.dll!\n";
  int errors = 0;
  for (size_t at; (at = transcript.find(error)) != std::wstring::npos; ++errors) transcript.erase(at, error.size());
  say("errors " + std::to_string(errors));
  say("other-output " + (transcript.empty() ? std::string("none") : zarnToUtf8(transcript)));
  return 0;
}
