// Opening a drawing of N layers or N materials against one of N lines of
// the same file size (written by ezdxf, write_palettes.py), N up to
// 100,000: zarn --open on an empty script, each run a fresh process. The
// palettes are made at start-up and hidden: what they cost shows as the
// difference. And a sheet list of 1,000 sheets loaded against one of 100:
// the profile calls the publish list makes (the section names, then five
// values a sheet), each run a fresh process of this program. And N sheets
// of one drawing published by -PUBLISH against N -PLOTs of the same sheet
// in one script, both on the HP-GL configuration, zarn opening the drawing
// on an empty script the part both lose.
#include <BenchSupport.h>

#include <win32/Profile.h>
#include <win32/Utf16.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using zbench::registerTimedRuns;

const std::string kData = ZARN_BENCH_DATA;
const std::string kScripts = ZARN_BENCH_SCRIPTS;
const int kSizes[] = {1000, 10000, 100000};
const int kSheetLists[] = {100, 1000};
const int kPublishedSheets[] = {10, 100};

long fileBytes(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

// The drawing, written by ezdxf when it is missing; empty when it cannot be.
// Lines come to the size of the drawing they are paired with (bytes), named
// after it (pairedWith).
std::string drawingOf(const std::string& kind, int count, long bytes = 0, const std::string& pairedWith = "") {
  const std::string path = kData + "/" + kind + (pairedWith.empty() ? "" : "-for-" + pairedWith) + "-" +
                           std::to_string(count) + ".dxf";
  if (fileBytes(path) > 0) return path;
  std::string command = "mkdir -p '" + kData + "' && /usr/bin/python3 '" + kScripts + "/write_palettes.py' " + kind +
                        " " + std::to_string(count) + " '" + path + ".part.dxf'";
  if (kind == "lines") command += " " + std::to_string(bytes);
  command += " && mv '" + path + ".part.dxf' '" + path + "'";
  return std::system(command.c_str()) == 0 ? path : std::string();
}

std::string sheetListPath(int sheets) { return kData + "/sheets-" + std::to_string(sheets) + ".dsd"; }

// A list as savePublishList writes it: every sheet of one drawing.
void writeSheetList(int sheets) {
  const std::string path = sheetListPath(sheets);
  if (fileBytes(path) > 0) return;
  std::system(("mkdir -p '" + kData + "'").c_str());
  std::ofstream out(path, std::ios::binary);
  out << "[DWF6Version]\r\nVer=1\r\n[DWF6MinorVersion]\r\nMinorVer=1\r\n";
  for (int i = 0; i < sheets; ++i)
    out << "[DWF6Sheet:Sheet " << i << "]\r\nDWG=C:\\drawings\\plan.dwg\r\nLayout=Layout" << i
        << "\r\nSetup=\r\nOriginalSheetPath=C:\\drawings\\plan.dwg\r\nHas Plot Port=0\r\nHas3DDWF=0\r\n";
  out << "[Target]\r\nType=6\r\nDWF=\r\nOUT=out\r\nPWD=\r\n";
}

// What loading the list asks of the profile calls.
bool loadSheetList(int sheets) {
  const std::wstring path = zarnFromUtf8(sheetListPath(sheets));
  std::vector<wchar_t> names(1 << 16);
  while (GetPrivateProfileSectionNamesW(names.data(), static_cast<DWORD>(names.size()), path.c_str()) ==
         names.size() - 2)
    names.resize(names.size() * 2);
  int listed = 0;
  wchar_t value[1024];
  for (const wchar_t* section = names.data(); *section; section += wcslen(section) + 1) {
    if (wcsncmp(section, L"DWF6Sheet:", 10) != 0) continue;
    for (const wchar_t* key : {L"DWG", L"Layout", L"Setup", L"Has Plot Port", L"Has3DDWF"})
      GetPrivateProfileStringW(section, key, L"", value, 1024, path.c_str());
    ++listed;
  }
  return listed == sheets;
}

// A drawing of 200 lines whose model layout plots on HPGL.pc3 (A4,
// extents, fitted), saved by zarn itself; empty when it could not be.
std::string publishedDrawing() {
  static const std::string path = [] {
    const std::string drawing = kData + "/published.dxf";
    if (fileBytes(drawing) > 0) return drawing;
    std::system(("mkdir -p '" + kData + "'").c_str());
    std::string script = "SETVAR FILEDIA 0\n";
    for (int i = 0; i < 200; ++i)
      script += "LINE " + std::to_string(i) + ",0 " + std::to_string(i + 5) + ",50\n\n";
    script += "-PLOT\nYes\n\nHPGL.pc3\nISO A4\n\nPortrait\nNo\nExtents\nFit\nCenter\nNo\n.\nNo\n\n" +
              zbench::scratchFolder() + "/first.plt\nYes\n\n";
    const std::string made = zbench::writeScript("published.scr", script);
    return zbench::saveDrawingOf(made, drawing) && fileBytes(drawing) > 0 ? drawing : std::string();
  }();
  return path;
}

std::string outputFolder(const std::string& name) { return zbench::scratchFolder() + "/" + name; }

// The sheet list of `sheets` sheets of the drawing's model, one file each
// into the folder "published-N".
std::string publishScript(int sheets, const std::string& drawing) {
  const std::string list = zbench::scratchFolder() + "/published-" + std::to_string(sheets) + ".dsd";
  std::ofstream out(list, std::ios::binary);
  out << "[DWF6Version]\nVer=1\n[DWF6MinorVersion]\nMinorVer=1\n";
  for (int i = 0; i < sheets; ++i) out << "[DWF6Sheet:S" << i << "]\nDWG=" << drawing << "\nLayout=Model\nSetup=\n";
  out << "[Target]\nType=2\nDWF=\nOUT=" << outputFolder("published-" + std::to_string(sheets)) << "\nPWD=\n";
  return zbench::writeScript("publish-" + std::to_string(sheets) + ".scr",
                             "SETVAR FILEDIA 0\n-PUBLISH\n" + list + "\nQUIT\n");
}

// The same sheet plotted `sheets` times by -PLOT, as its page setup says,
// into the folder "plotted-N".
std::string plotScript(int sheets) {
  std::string script = "SETVAR FILEDIA 0\n";
  const std::string folder = outputFolder("plotted-" + std::to_string(sheets));
  for (int i = 0; i < sheets; ++i)
    script += "-PLOT\nNo\n\n\n\n" + folder + "/S" + std::to_string(i) + ".plt\nNo\n\n";
  return zbench::writeScript("plot-" + std::to_string(sheets) + ".scr", script + "QUIT\n");
}

// zarn on the script with the drawing open; each run must leave `files`
// plot files in the folder, emptied before it.
void zarnPlots(benchmark::State& state, const std::string& drawing, const std::string& script,
               const std::string& folder, int files) {
  if (drawing.empty()) {
    state.SkipWithError("zarn did not write the drawing to publish");
    return;
  }
  zbench::timeZarnWrites(state, script, {"--open", drawing}, folder, ".plt", files);
}

void zarnOpen(benchmark::State& state, const std::string& drawing) {
  if (drawing.empty()) {
    state.SkipWithError("ezdxf did not write the drawing");
    return;
  }
  const std::string script = zbench::writeScript("empty.scr", "");
  zbench::timeChildRuns(state, [&] { return zbench::runZarnCost(script, {"--open", drawing}); }, "zarn did not open the drawing");
}

}  // namespace

int main(int argc, char** argv) {
  const int child = zbench::runPlainChild(
      argc, argv, {{"SHEET_LIST_100", [] { return loadSheetList(100); }}, {"SHEET_LIST_1000", [] { return loadSheetList(1000); }}});
  if (child >= 0) return child;

  std::vector<zbench::Ratio> ratios;
  registerTimedRuns("zarn/startup", [](benchmark::State& state) { zarnOpen(state, drawingOf("lines", 0)); });
  for (const int count : kSizes) {
    const std::string n = std::to_string(count);
    for (const std::string kind : {"layers", "materials"}) {
      // Written when first run: a filtered run writes only what it opens.
      const std::string name = "OPEN_" + kind + "/" + n;
      registerTimedRuns(name, [=](benchmark::State& state) { zarnOpen(state, drawingOf(kind, count)); });
      registerTimedRuns(name + "/lines", [=](benchmark::State& state) {
        zarnOpen(state, drawingOf("lines", count, fileBytes(drawingOf(kind, count)), kind));
      });
      ratios.push_back({name + ": over N lines of the same size", name, name + "/lines", "", false, ""});
    }
  }
  registerTimedRuns("zarn/open-published", [](benchmark::State& state) { zarnOpen(state, publishedDrawing()); });
  for (const int sheets : kPublishedSheets) {
    const std::string name = "PUBLISH/" + std::to_string(sheets);
    registerTimedRuns(name, [=](benchmark::State& state) {
      const std::string drawing = publishedDrawing();
      zarnPlots(state, drawing, publishScript(sheets, drawing), outputFolder("published-" + std::to_string(sheets)),
                sheets);
    });
    registerTimedRuns(name + "/plots", [=](benchmark::State& state) {
      zarnPlots(state, publishedDrawing(), plotScript(sheets), outputFolder("plotted-" + std::to_string(sheets)),
                sheets);
    });
    ratios.push_back(
        {name + ": over as many -PLOTs", name, name + "/plots", "zarn/open-published", true, ""});
  }
  registerTimedRuns("plain/startup", [](benchmark::State& state) { zbench::timePlainChild(state, "none"); });
  for (const int sheets : kSheetLists) {
    writeSheetList(sheets);
    const std::string name = "SHEET_LIST_" + std::to_string(sheets);
    registerTimedRuns(name, [=](benchmark::State& state) { zbench::timePlainChild(state, name); });
  }
  ratios.push_back({"SHEET_LIST: 1000 over 100 sheets", "SHEET_LIST_1000", "SHEET_LIST_100", "plain/startup", true, ""});
  return zbench::runBenchmarks(argc, argv, ratios);
}
