#pragma once
// What the benchmark programs share: scripts written to a scratch folder,
// zarn run on them as a child process with its CPU time measured, and the
// ratios of paired benchmarks printed after the run.
//
// Paired benchmarks report CPU seconds as their time (manual time): the
// child's user and system time for zarn, this process's for a plain loop.
// Each repetition is one run, and repetitions of the benchmarks alternate
// in random order, so that the machine's load falls on both sides alike.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zbench {

// The folder the scripts and zarn's registry of these runs live in.
const std::string& scratchFolder();
// The text written to a file of that name in the scratch folder; its path.
std::string writeScript(const std::string& name, const std::string& text);
// What a child process cost: CPU seconds (user plus system), page faults
// (minor plus major) and its peak resident set in KiB; cpu is negative
// when it did not run or exited with a status other than 0.
struct ChildCost {
  double cpu = -1.0;
  long faults = 0;
  long peakKiB = 0;
};
// The program (a path, or a name looked up in PATH) run with those
// arguments, its standard input from inputPath when one is named, its
// output into outputPath or discarded.
ChildCost runChild(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& inputPath = std::string(), const std::string& outputPath = std::string());
// zarn (beside this program) run on the script with its output discarded,
// the arguments before the script's path: the CPU seconds it took, or a
// negative number when it did not run or exited with a status other than 0.
// A program beside this one (built into the same folder), run as runChild runs it.
ChildCost runBeside(const std::string& program, const std::vector<std::string>& arguments = {});
double runZarn(const std::string& scriptPath, const std::vector<std::string>& arguments = {});
ChildCost runZarnCost(const std::string& scriptPath, const std::vector<std::string>& arguments = {});
// This program run again as a child with the flag --zarn-bench-plain=<name>,
// which main hands to runPlainChild: a plain loop measured as zarn is, in a
// fresh process of its own ("none" runs no loop: the start-up).
ChildCost runPlainChild(const std::string& name);
// In the child: the loop of that name run once; the exit status. Returns
// -1 when the command line holds no such flag.
using PlainLoop = bool (*)();
int runPlainChild(int argc, char** argv, const std::vector<std::pair<std::string, PlainLoop>>& loops);
// Manual time and counters of a child's run: its CPU seconds as the time,
// its page faults as the counter "faults", its peak resident set as
// "peak_MiB".
void reportChild(benchmark::State& state, const ChildCost& cost);
// Each repetition's child run and reported; the first that fails ends the
// benchmark with `failure` as its error.
void timeChildRuns(benchmark::State& state, const std::function<ChildCost()>& run, const char* failure);
// zarn run on the script with those arguments, each repetition into the
// folder emptied first; a run must leave `files` files of the extension
// (".pdf") in it, not empty, or the benchmark ends with an error.
void timeZarnWrites(benchmark::State& state, const std::string& scriptPath, const std::vector<std::string>& arguments,
                    const std::string& folder, const std::string& extension, int files);
// The plain loop of that name timed in fresh children (runPlainChild).
void timePlainChild(benchmark::State& state, const std::string& name);
// zarn run once on the script followed by a save of the drawing as DXF to
// that path; false when it did not run.
bool saveDrawingOf(const std::string& scriptPath, const std::string& drawingPath);
// How many entities of that DXF type ("3DSOLID") the drawing file holds, or
// -1 when it cannot be read. Counted after a script's run, a script that no
// longer does its work (a prompt answered out of turn) shows there rather
// than as a fast time.
long countEntities(const std::string& drawingPath, const std::string& dxfType);
// The modeler texts of the drawing's solids, regions and surfaces, decoded
// from their data lines.
std::vector<std::string> modelerTexts(const std::string& drawingPath);
// CPU seconds this process has used so far.
double processCpuSeconds();

// The fastest of a benchmark's repetitions, reported beside the median: on
// a shared machine the load only ever adds to a run's time.
double fastestOf(const std::vector<double>& times);

// A benchmark timed by itself (manual time), one run per repetition, in
// milliseconds, with the fastest repetition reported too.
template <class Function>
benchmark::internal::Benchmark* registerTimedRuns(const std::string& name, Function function) {
  return benchmark::RegisterBenchmark(name.c_str(), function)
      ->UseManualTime()
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond)
      ->ComputeStatistics("fastest", fastestOf);
}

// A ratio printed after the run: the median time of `measured`, less that
// of `subtracted` (when named), over that of `baseline`, and the same of the
// fastest runs where the benchmarks report them. Names are the benchmarks'
// registered names.
struct Ratio {
  std::string label;
  std::string measured;
  std::string baseline;
  std::string subtracted;
  // The baseline is a zarn run too: it loses the subtracted part as well.
  bool baselineLessSubtracted = false;
  // Subtracted from the baseline's time (its own start-up), when named.
  std::string baselineSubtracted;
  // The baseline's time (less what it loses) counted this many times: N
  // runs of one against one run of N.
  double baselineTimes = 1.0;
};

// Runs the benchmarks the command line selects (five repetitions in random
// order unless it says otherwise), then prints the ratios. The exit status.
int runBenchmarks(int argc, char** argv, const std::vector<Ratio>& ratios);

// One drawing (with the host session it lives in) kept at a time, for the
// in-process benchmarks: Drawing is made from a size and tells it back
// (size()). keptDrawing() is the one kept, or none; keptDrawingOf(size) is
// it when its size is that, else a new one, the old one gone first.
template <class Drawing>
std::unique_ptr<Drawing>& keptDrawing() {
  static std::unique_ptr<Drawing> drawing;
  return drawing;
}

template <class Drawing>
Drawing& keptDrawingOf(int size) {
  std::unique_ptr<Drawing>& drawing = keptDrawing<Drawing>();
  if (!drawing || drawing->size() != size) {
    drawing.reset();
    drawing = std::make_unique<Drawing>(size);
  }
  return *drawing;
}

}  // namespace zbench
