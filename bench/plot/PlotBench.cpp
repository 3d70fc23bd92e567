// Plots of a drawing of lines, circles, polylines and texts (written by
// ezdxf, write_figures.py) at 10,000, 100,000 and 1,000,000 entities:
// -PLOT to PDF.pc3 and ZARNXOUT to EPS, each against a program on cairo
// alone drawing the same figures with the same pens (PlainCairo.cpp), zarn
// opening the drawing on an empty script and the plain program's empty
// page the parts subtracted. And, on the drawing of 10,000 entities saved
// with a page setup to PDF.pc3: PUBLISH of 5 sheets against 5 -PLOTs of
// the sheet in one run, those 5 -PLOTs against 5 times one, and the 6th
// to 9th plots of a run against the 2nd to 5th. Each drawing's PDF against
// the next smaller one's as many times (linear: 1).
//
// ZARN_BENCH_PLOT_SIZES (numbers separated by commas) changes the sizes.
#include "BenchSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kData = ZARN_BENCH_DATA;
const std::string kScripts = ZARN_BENCH_SCRIPTS;
constexpr long kPublishedEntities = 10000;
constexpr int kSheets = 5;
constexpr int kLaterSheets = 9;

std::vector<long> sizes() {
  std::vector<long> found;
  const char* text = std::getenv("ZARN_BENCH_PLOT_SIZES");
  std::stringstream list(text ? text : "10000,100000,1000000");
  std::string item;
  while (std::getline(list, item, ','))
    if (const long value = std::strtol(item.c_str(), nullptr, 10); value > 0) found.push_back(value);
  return found;
}

// The drawing, written by ezdxf when missing (kept between runs: ezdxf
// takes minutes for a million entities); empty when it cannot be.
std::string drawingOf(long count) {
  const std::string path = kData + "/figures-" + std::to_string(count) + ".dxf";
  if (fs::exists(path)) return path;
  const std::string command = "mkdir -p '" + kData + "' && /usr/bin/python3 '" + kScripts + "/write_figures.py' " +
                              std::to_string(count) + " '" + path + ".part' && mv '" + path + ".part' '" + path + "'";
  return std::system(command.c_str()) == 0 ? path : std::string();
}

std::string scratch(const std::string& name) { return zbench::scratchFolder() + "/" + name; }

// The detailed sequence to PDF.pc3 on ISO A3, landscape, the extents
// fitted and centred, without plot styles or lineweights; the page setup
// kept in the layout when `keep`.
std::string plotToPdf(const std::string& file, bool keep = false) {
  return "-PLOT\nYes\n\nPDF.pc3\nA3\n\nLandscape\nNo\nExtents\nFit\nCenter\nNo\n.\nNo\n\n" + file + "\n" +
         (keep ? "Yes" : "No") + "\n\n";
}

// The layout's own page setup, plotted to the file.
std::string plotAsSetUp(const std::string& file) { return "-PLOT\nNo\n\n\n\n" + file + "\nNo\n\n"; }

// zarn on the script with the drawing open; each run must leave `files`
// files of the extension in the folder, emptied before it.
void zarnWrites(benchmark::State& state, const std::string& drawing, const std::string& script,
                const std::string& folder, const std::string& extension, int files) {
  if (drawing.empty()) {
    state.SkipWithError("the drawing could not be written (python3 with ezdxf)");
    return;
  }
  const std::string path = zbench::writeScript(fs::path(folder).filename().string() + ".scr",
                                                "SETVAR FILEDIA 0\n" + script + "QUIT\n");
  zbench::timeZarnWrites(state, path, {"--open", drawing}, folder, extension, files);
}

void zarnOpens(benchmark::State& state, const std::string& drawing) {
  if (drawing.empty()) {
    state.SkipWithError("the drawing could not be written (python3 with ezdxf)");
    return;
  }
  const std::string script = zbench::writeScript("empty.scr", "QUIT\n");
  zbench::timeChildRuns(state, [&] { return zbench::runZarnCost(script, {"--open", drawing}); },
                        "zarn did not open the drawing");
}

void plainCairo(benchmark::State& state, const std::string& kind, long count) {
  const std::string output = scratch("plain." + kind);
  zbench::timeChildRuns(
      state, [&] { return zbench::runBeside("zarn_bench_plain_cairo", {kind, std::to_string(count), output}); },
      "the plain cairo program failed");
}

// The 10,000 entities saved with their page setup to PDF.pc3 (ISO A3,
// extents, fitted), by zarn itself.
std::string publishedDrawing() {
  static const std::string path = [] {
    const std::string figures = drawingOf(kPublishedEntities);
    const std::string drawing = kData + "/published-" + std::to_string(kPublishedEntities) + ".dxf";
    if (figures.empty()) return std::string();
    if (fs::exists(drawing)) return drawing;
    std::error_code ignored;
    fs::remove(scratch("setup.pdf"), ignored);
    const std::string script = zbench::writeScript(
        "setup.scr", "SETVAR FILEDIA 0\nOPEN " + figures + "\n" + plotToPdf(scratch("setup.pdf"), true));
    return zbench::saveDrawingOf(script, drawing) && fs::exists(drawing) ? drawing : std::string();
  }();
  return path;
}

// The sheet list of the drawing's model `sheets` times, into the folder.
std::string publishScript(const std::string& drawing, const std::string& folder) {
  const std::string list = scratch("published.dsd");
  std::ofstream out(list, std::ios::binary);
  out << "[DWF6Version]\nVer=1\n[DWF6MinorVersion]\nMinorVer=1\n";
  for (int i = 0; i < kSheets; ++i) out << "[DWF6Sheet:S" << i << "]\nDWG=" << drawing << "\nLayout=Model\nSetup=\n";
  out << "[Target]\nType=2\nDWF=\nOUT=" << folder << "\nPWD=\n";
  return "-PUBLISH\n" + list + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<zbench::Ratio> ratios;
  zbench::registerTimedRuns("cairo/startup", [](benchmark::State& state) { plainCairo(state, "pdf", 0); });
  zbench::registerTimedRuns("cairo/startup-eps", [](benchmark::State& state) { plainCairo(state, "eps", 0); });
  for (const long count : sizes()) {
    const std::string n = std::to_string(count);
    zbench::registerTimedRuns("open/" + n, [=](benchmark::State& state) { zarnOpens(state, drawingOf(count)); });
    zbench::registerTimedRuns("PDF/" + n, [=](benchmark::State& state) {
      const std::string folder = scratch("pdf-" + n);
      zarnWrites(state, drawingOf(count), plotToPdf(folder + "/plot.pdf"), folder, ".pdf", 1);
    });
    zbench::registerTimedRuns("PDF/" + n + "/cairo", [=](benchmark::State& state) { plainCairo(state, "pdf", count); });
    zbench::registerTimedRuns("EPS/" + n, [=](benchmark::State& state) {
      const std::string folder = scratch("eps-" + n);
      zarnWrites(state, drawingOf(count), "ZOOM E\nzarnxout\nEps\n\n" + folder + "/view.eps\n", folder, ".eps", 1);
    });
    zbench::registerTimedRuns("EPS/" + n + "/cairo", [=](benchmark::State& state) { plainCairo(state, "eps", count); });
    ratios.push_back({"PDF " + n + ": -PLOT over plain cairo", "PDF/" + n, "PDF/" + n + "/cairo", "open/" + n, false,
                      "cairo/startup"});
    ratios.push_back({"EPS " + n + ": ZARNXOUT over plain cairo", "EPS/" + n, "EPS/" + n + "/cairo", "open/" + n,
                      false, "cairo/startup-eps"});
  }
  // Growth: each drawing's plot against the next smaller one's, counted as
  // many times as it is smaller (1 when the cost grows linearly); the plain
  // program's the same, for the part cairo's own growth takes.
  const std::vector<long> counts = sizes();
  for (size_t i = 1; i < counts.size(); ++i) {
    const std::string small = std::to_string(counts[i - 1]), large = std::to_string(counts[i]);
    const double times = static_cast<double>(counts[i]) / static_cast<double>(counts[i - 1]);
    zbench::Ratio plot{"PDF " + large + " over " + small + " (linear: 1)", "PDF/" + large, "PDF/" + small,
                       "open/" + large, false, "open/" + small};
    plot.baselineTimes = times;
    ratios.push_back(plot);
    zbench::Ratio plain{"plain cairo " + large + " over " + small, "PDF/" + large + "/cairo", "PDF/" + small + "/cairo",
                        "cairo/startup", true, ""};
    plain.baselineTimes = times;
    ratios.push_back(plain);
  }

  const std::string sheets = std::to_string(kSheets);
  zbench::registerTimedRuns("open/published", [](benchmark::State& state) { zarnOpens(state, publishedDrawing()); });
  zbench::registerTimedRuns("PUBLISH/" + sheets, [](benchmark::State& state) {
    const std::string folder = scratch("published");
    const std::string drawing = publishedDrawing();
    zarnWrites(state, drawing, publishScript(drawing, folder), folder, ".pdf", kSheets);
  });
  // PLOT/<k>: k -PLOTs of the sheet as set up, in one run.
  for (const int plots : {1, kSheets, kLaterSheets})
    zbench::registerTimedRuns("PLOT/" + std::to_string(plots), [plots](benchmark::State& state) {
      const std::string folder = scratch("plotted-" + std::to_string(plots));
      std::string script;
      for (int i = 0; i < plots; ++i) script += plotAsSetUp(folder + "/S" + std::to_string(i) + ".pdf");
      zarnWrites(state, publishedDrawing(), script, folder, ".pdf", plots);
    });
  ratios.push_back({"PUBLISH " + sheets + " sheets over " + sheets + " -PLOTs", "PUBLISH/" + sheets,
                    "PLOT/" + sheets, "open/published", true, ""});
  zbench::Ratio kth{sheets + " -PLOTs in a run over " + sheets + " x one", "PLOT/" + sheets, "PLOT/1",
                    "open/published", true, ""};
  kth.baselineTimes = kSheets;
  ratios.push_back(kth);
  // The 6th to 9th plots of a run against the 2nd to 5th: 1 when a plot
  // costs no more for those before it.
  const std::string later = std::to_string(kLaterSheets);
  ratios.push_back({"plots " + std::to_string(kSheets + 1) + " to " + later + " over 2 to " + sheets,
                    "PLOT/" + later, "PLOT/" + sheets, "PLOT/" + sheets, false, "PLOT/1"});
  return zbench::runBenchmarks(argc, argv, ratios);
}
