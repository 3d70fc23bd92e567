// Output and table work at scale, each against a plain program doing the
// same: a drawing of 1M lines plotted by -PLOT to HP-GL/2 against plotutils'
// graph writing HP-GL from the same segments, 100k lines on a DASHED layer
// (two dashes each) against the same lines continuous, and -LAYER's Freeze,
// Thaw and Color over 100k layers against listing them. zarn opening each drawing
// on an empty script is the part the ratios subtract.
#include "BenchSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

using zbench::registerTimedRuns;

namespace {

const std::string kData = ZARN_BENCH_DATA;
const std::string kScripts = ZARN_BENCH_SCRIPTS;

// Reads a size from the environment. strtol takes the leading digits alone, so "5000x" gives 5000
// and "1e6" gives 1; an unset variable, text without a leading number, zero or a negative value
// gives the fallback.
long countOf(const char* variable, long fallback) {
  const char* text = std::getenv(variable);
  const long value = text ? std::strtol(text, nullptr, 10) : 0;
  return value > 0 ? value : fallback;
}

// The three sizes are read once, before main runs, so the file names built from them stay the same
// for the whole program.
const long kLines = countOf("ZARN_BENCH_PLOT_LINES", 1000000);
const long kLayers = countOf("ZARN_BENCH_LAYERS", 100000);
const long kDashedLines = countOf("ZARN_BENCH_DASHED_LINES", 100000);

// The generated drawings are kept between runs: ezdxf takes minutes for them.
std::string generated(const std::string& kind, long count, const std::string& extra = std::string()) {
  // The count is part of the name, so another size gets a drawing of its own instead of reusing
  // one of the wrong length: "lines" at 1000000 is lines-1000000.dxf, with lines-1000000.txt
  // beside it.
  const std::string drawing = kData + "/" + kind + "-" + std::to_string(count) + ".dxf";
  const std::string side = extra.empty() ? std::string() : kData + "/" + kind + "-" + std::to_string(count) + extra;
  // When a side file is wanted, both must be there; with either one missing the script writes the
  // pair again.
  if (fs::exists(drawing) && (side.empty() || fs::exists(side)))
    return drawing;
  const std::string command = "mkdir -p '" + kData + "' && /usr/bin/python3 '" + kScripts + "/write_scale.py' " +
                              kind + " " + std::to_string(count) + " '" + drawing + "'" +
                              (side.empty() ? std::string() : " '" + side + "'");
  // The && in the command makes a failed mkdir count as well. The empty name is the failure sign
  // that zarnOn and plotutilsGraph test for.
  if (std::system(command.c_str()) != 0)
    return std::string();
  return drawing;
}

std::string linesDrawing() { return generated("lines", kLines, ".txt"); }
// Only spells the name that generated gives the side file, and must change with it. It writes
// nothing, so linesDrawing has to succeed first.
std::string linesSegments() { return kData + "/lines-" + std::to_string(kLines) + ".txt"; }
std::string layersDrawing() { return generated("layers", kLayers); }
std::string dashedDrawing() { return generated("dashed", kDashedLines); }
// The lines kind at the dashed drawing's count, so both plots of the DASHED ratio draw equally
// many lines.
std::string continuousDrawing() { return generated("lines", kDashedLines, ".txt"); }

// zarn opening the drawing and running the script; one run per repetition.
void zarnOn(benchmark::State& state, const std::string& drawing, const std::string& scriptName,
            const std::string& script, const std::string& output = std::string()) {
  if (drawing.empty()) {
    state.SkipWithError("the drawing could not be written (python3 with ezdxf)");
    return;
  }
  // QUIT is added here, so a script handed in must leave no command waiting for an answer. An
  // empty script leaves QUIT alone, which measures the opening.
  const std::string path = zbench::writeScript(scriptName, script + "QUIT\n");
  for (auto _ : state) {
    // Without this, a file left by an earlier repetition would pass the check below even if this
    // run wrote nothing.
    if (!output.empty())
      fs::remove(output);
    const double seconds = zbench::runZarn(path, {"--open", drawing});
    // The order matters: file_size throws on a missing file, so exists is asked first. Runs
    // without an output file are judged by their time alone.
    if (seconds < 0.0 || (!output.empty() && (!fs::exists(output) || fs::file_size(output) == 0))) {
      state.SkipWithError("zarn did not run the script through");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

// The answers go by position, one to a line, and a blank line takes the prompt's default: the four
// after HPGL2.pc3 pass over four prompts. Adding or dropping a line shifts every later answer.
std::string plotScript(const std::string& file) {
  // The detailed sequence to the HP-GL/2 configuration, the extents fitted
  // and centred, without plot styles or lineweights.
  return "SETVAR FILEDIA 0\n-PLOT\nYes\n\nHPGL2.pc3\n\n\n\n\nExtents\nFit\nCenter\nNo\n.\nNo\n\n" + file + "\nNo\n\n";
}

void plotutilsGraph(benchmark::State& state) {
  // Called for its side effect as well: it makes the segments file that graph reads below.
  if (linesDrawing().empty()) {
    state.SkipWithError("the segments could not be written (python3 with ezdxf)");
    return;
  }
  const std::string output = zbench::scratchFolder() + "/graph.hpgl";
  for (auto _ : state) {
    // -g 0 leaves out graph's axes and labels, so that the curve alone is drawn.
    const double seconds = zbench::runChild("graph", {"-T", "hpgl", "-g", "0"}, linesSegments(), output).cpu;
    if (seconds < 0.0) {
      state.SkipWithError("plotutils' graph did not run (package plotutils)");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The drawing is asked for inside the callback, so it is generated when the run starts, not at
  // registration, and outside the seconds that runZarn returns.
  registerTimedRuns("PLOT/open",
                    [](benchmark::State& state) { zarnOn(state, linesDrawing(), "open.scr", ""); });
  registerTimedRuns("PLOT/zarn", [](benchmark::State& state) {
    const std::string file = zbench::scratchFolder() + "/lines.plt";
    zarnOn(state, linesDrawing(), "plot.scr", plotScript(file), file);
  });
  registerTimedRuns("PLOT/plotutils_graph", plotutilsGraph);
  registerTimedRuns("DASHED/open", [](benchmark::State& state) { zarnOn(state, dashedDrawing(), "open.scr", ""); });
  registerTimedRuns("DASHED/zarn", [](benchmark::State& state) {
    const std::string file = zbench::scratchFolder() + "/dashed.plt";
    zarnOn(state, dashedDrawing(), "plot.scr", plotScript(file), file);
  });
  registerTimedRuns("DASHED/continuous_open",
                    [](benchmark::State& state) { zarnOn(state, continuousDrawing(), "open.scr", ""); });
  registerTimedRuns("DASHED/continuous", [](benchmark::State& state) {
    const std::string file = zbench::scratchFolder() + "/continuous.plt";
    zarnOn(state, continuousDrawing(), "plot.scr", plotScript(file), file);
  });
  registerTimedRuns("LAYERS/open",
                    [](benchmark::State& state) { zarnOn(state, layersDrawing(), "open.scr", ""); });
  // The question mark asks for the listing, the star names every layer and the blank line ends the
  // command.
  registerTimedRuns("LAYERS/list", [](benchmark::State& state) {
    zarnOn(state, layersDrawing(), "list.scr", "-LAYER\n?\n*\n\n");
  });
  registerTimedRuns("LAYERS/freeze", [](benchmark::State& state) {
    zarnOn(state, layersDrawing(), "freeze.scr", "-LAYER\nFreeze\n*\n\n");
  });
  // Each run opens the drawing from its file and no script here saves it, so layers frozen by
  // LAYERS/freeze are not carried over to this run.
  registerTimedRuns("LAYERS/thaw", [](benchmark::State& state) {
    zarnOn(state, layersDrawing(), "thaw.scr", "-LAYER\nThaw\n*\n\n");
  });
  // Here the colour, 3 for green, comes before the layer names, unlike the lone star after Freeze
  // and Thaw.
  registerTimedRuns("LAYERS/color", [](benchmark::State& state) {
    zarnOn(state, layersDrawing(), "color.scr", "-LAYER\nColor\n3\n*\n\n");
  });
  // The ratios find their runs by name, so these strings must match the registered ones. DASHED
  // names two opening runs because its two plots open different drawings; each LAYERS ratio names
  // one, since both its runs open the same drawing.
  return zbench::runBenchmarks(argc, argv,
                               {{"PLOT: zarn's plot over plotutils' graph", "PLOT/zarn", "PLOT/plotutils_graph",
                                 "PLOT/open"},
                                {"DASHED: dashed lines' plot over the same lines continuous", "DASHED/zarn",
                                 "DASHED/continuous", "DASHED/open", false, "DASHED/continuous_open"},
                                {"LAYERS: Freeze over the listing", "LAYERS/freeze", "LAYERS/list", "LAYERS/open", true},
                                {"LAYERS: Thaw over the listing", "LAYERS/thaw", "LAYERS/list", "LAYERS/open", true},
                                {"LAYERS: Color over the listing", "LAYERS/color", "LAYERS/list", "LAYERS/open", true}});
}
