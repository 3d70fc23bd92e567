/*
 * Runs benchmarks and the child processes they time, then prints ratios between their results.
 * runChild is the base of the child runs: runZarnCost, runBeside and runPlainChild choose a
 * program and arguments for it, and the ChildCost it returns reaches the benchmark's state through
 * reportChild, a negative cpu marking failure throughout. runBenchmarks makes the scratch folder
 * first, because creating it also sets the environment variable that children inherit. It then
 * runs the selected benchmarks with a reporter that remembers times by name, and computes the
 * ratios from those.
 */
#include "BenchSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

extern char** environ;

namespace zbench {

namespace {

std::string programFolder() {
  char path[4096];
  // readlink writes no terminator, so the returned length is what bounds the string.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0)
    return ".";
  const std::string program(path, static_cast<size_t>(length));
  return program.substr(0, program.rfind('/'));
}

double seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

bool given(const std::vector<std::string>& arguments, const std::string& flag) {
  for (const std::string& argument : arguments) {
    // A match at position 0 is a prefix match, so "--benchmark_repetitions=3" counts as given for
    // "--benchmark_repetitions".
    if (argument.rfind(flag, 0) == 0)
      return true;
  }
  return false;
}

// The console's report, with the median (or the single) time and the
// fastest run of each benchmark kept for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal.
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // The function name is the registered name without the library's argument suffix:
      // "LAYER_ADD/10000" registered with Arg(10000) is shown as "LAYER_ADD/10000/10000" but kept
      // here as "LAYER_ADD/10000", the name a Ratio uses. The adjusted times are per iteration in
      // the benchmark's own unit, so both sides of a ratio must be registered with the same unit.
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        m_medians[name] = run.GetAdjustedRealTime();
      else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "fastest")
        m_fastest[name] = run.GetAdjustedRealTime();
      else if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        m_singles[name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  bool time(const std::string& name, double& time) const {
    auto found = m_medians.find(name);
    if (found == m_medians.end())
      found = m_singles.find(name);
    if (found == m_singles.end())
      return false;
    time = found->second;
    return true;
  }

  // Holds a value only for benchmarks registered with a "fastest" statistic, as registerTimedRuns
  // does; for others the caller prints the median ratio alone.
  bool fastest(const std::string& name, double& time) const {
    const auto found = m_fastest.find(name);
    if (found == m_fastest.end())
      return false;
    time = found->second;
    return true;
  }

 private:
  std::map<std::string, double> m_medians;
  std::map<std::string, double> m_fastest;
  std::map<std::string, double> m_singles;
};

}  // namespace

const std::string& scratchFolder() {
  // The initialiser runs once, on the first call, so later calls share one folder. mkdtemp fills
  // in the X's in place, which is why the pattern is a writable array and the result is copied out
  // before the array goes away.
  static const std::string folder = [] {
    char pattern[] = "/tmp/zarn-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) {
      std::perror("zarn bench: scratch folder");
      std::exit(1);
    }
    // zarn's settings of these runs stay here, away from the user's.
    setenv("ZARN_REGISTRY", (std::string(made) + "/registry.reg").c_str(), 1);
    return std::string(made);
  }();
  return folder;
}

std::string writeScript(const std::string& name, const std::string& text) {
  const std::string path = scratchFolder() + "/" + name;
  // The temporary stream is closed at the end of this statement, so the file is complete before a
  // child is started on it. A script of the same name is replaced.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

ChildCost runChild(const std::string& program, const std::vector<std::string>& extra, const std::string& inputPath,
                   const std::string& outputPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!inputPath.empty())
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inputPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.empty() ? "/dev/null" : outputPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The pointers borrow from `program` and `extra`, which outlive the spawn call. The first entry
  // is the program itself, and a null must end the list.
  std::vector<char*> arguments{const_cast<char*>(program.c_str())};
  for (const std::string& argument : extra)
    arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  pid_t child = 0;
  // Passing environ hands ZARN_REGISTRY to the child once scratchFolder() has set it.
  const int spawned = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ChildCost cost;
  if (spawned != 0)
    return cost;
  int status = 0;
  rusage usage{};
  // Death by a signal counts as failure too, since WIFEXITED is then false. The cost returned
  // keeps its initial cpu of -1. wait4 is used because it gives the usage of this child alone, not
  // a sum over earlier children.
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return cost;
  cost.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  cost.faults = usage.ru_minflt + usage.ru_majflt;
  cost.peakKiB = usage.ru_maxrss;
  return cost;
}

ChildCost runBeside(const std::string& program, const std::vector<std::string>& arguments) {
  // The slash makes posix_spawnp take this as a path rather than search PATH, even when the folder
  // falls back to ".".
  return runChild(programFolder() + "/" + program, arguments);
}

ChildCost runZarnCost(const std::string& scriptPath, const std::vector<std::string>& extra) {
  std::vector<std::string> arguments = extra;
  arguments.push_back(scriptPath);
  return runChild(programFolder() + "/zarn", arguments);
}

double runZarn(const std::string& scriptPath, const std::vector<std::string>& extra) {
  return runZarnCost(scriptPath, extra).cpu;
}

namespace {

constexpr char kPlainFlag[] = "--zarn-bench-plain=";

std::string thisProgram() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

}  // namespace

ChildCost runPlainChild(const std::string& name) {
  return runChild(thisProgram(), {kPlainFlag + name});
}

// Exit statuses: 0 for success, 1 when the loop returns false, 2 for an unknown name. runChild in
// the parent turns those other than 0 into a negative cpu. The flag must be the only argument, as
// the parent passes it.
int runPlainChild(int argc, char** argv, const std::vector<std::pair<std::string, PlainLoop>>& loops) {
  if (argc != 2 || std::string(argv[1]).rfind(kPlainFlag, 0) != 0)
    return -1;
  // sizeof counts the terminating null, hence the 1 taken off: the flag has 19 characters, so
  // "--zarn-bench-plain=none" leaves "none".
  const std::string name = argv[1] + sizeof kPlainFlag - 1;
  if (name == "none")
    return 0;
  for (const auto& [loopName, loop] : loops) {
    if (loopName == name)
      return loop() ? 0 : 1;
  }
  return 2;
}

// The counters are assigned, not added up, so with several iterations in a run the last child's
// values stand. Call it once per iteration, as manual time requires.
void reportChild(benchmark::State& state, const ChildCost& cost) {
  state.SetIterationTime(cost.cpu);
  state.counters["faults"] = static_cast<double>(cost.faults);
  state.counters["peak_MiB"] = static_cast<double>(cost.peakKiB) / 1024.0;
}

void timeChildRuns(benchmark::State& state, const std::function<ChildCost()>& run, const char* failure) {
  for (auto _ : state) {
    const ChildCost cost = run();
    if (cost.cpu < 0.0) {
      state.SkipWithError(failure);
      return;
    }
    reportChild(state, cost);
  }
}

void timeZarnWrites(benchmark::State& state, const std::string& scriptPath, const std::vector<std::string>& arguments,
                    const std::string& folder, const std::string& extension, int files) {
  for (auto _ : state) {
    std::error_code ignored;
    // Emptied before each run, so that files left by the previous one cannot make up the count.
    // `extension` includes the dot, since path::extension() does.
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    const ChildCost cost = runZarnCost(scriptPath, arguments);
    int written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
      if (entry.path().extension() == extension && std::filesystem::file_size(entry.path(), ignored) > 0) ++written;
    if (cost.cpu < 0.0 || written != files) {
      state.SkipWithError("zarn did not write every file");
      return;
    }
    reportChild(state, cost);
  }
}

void timePlainChild(benchmark::State& state, const std::string& name) {
  timeChildRuns(state, [&] { return runPlainChild(name); }, "the plain loop failed");
}

bool saveDrawingOf(const std::string& scriptPath, const std::string& drawingPath) {
  // An old drawing is removed first, or a run that saved nothing would leave it to be read as the
  // new result.
  std::remove(drawingPath.c_str());
  std::string text;
  {
    std::ifstream script(scriptPath, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(script), std::istreambuf_iterator<char>());
  }
  // Without a final newline the SAVEAS would join the script's last line.
  if (!text.empty() && text.back() != '\n')
    text += '\n';
  const std::string saving = writeScript("saving.scr", text + "SAVEAS " + drawingPath + "\n");
  return runZarn(saving) >= 0.0;
}

namespace {

// The drawing's group code and value pairs, one at a time.
class DxfPairs {
 public:
  explicit DxfPairs(const std::string& path) : m_file(path, std::ios::binary) {}
  bool isOpen() const { return static_cast<bool>(m_file); }
  bool next(long& code, std::string& value) {
    std::string codeLine;
    if (!std::getline(m_file, codeLine) || !std::getline(m_file, value))
      return false;
    if (!value.empty() && value.back() == '\r')
      value.pop_back();
    // strtol skips the leading blanks of a code line ("  0" gives 0) and stops at a trailing
    // carriage return, so only the value needs it stripped.
    code = std::strtol(codeLine.c_str(), nullptr, 10);
    return true;
  }

 private:
  std::ifstream m_file;
};

}  // namespace

// Goes through the whole file without regard to sections, so entities inside block definitions are
// counted as well.
long countEntities(const std::string& drawingPath, const std::string& dxfType) {
  DxfPairs pairs(drawingPath);
  if (!pairs.isOpen())
    return -1;
  long count = 0;
  long code = 0;
  std::string value;
  while (pairs.next(code, value)) {
    if (code == 0 && value == dxfType)
      ++count;
  }
  return count;
}

std::vector<std::string> modelerTexts(const std::string& drawingPath) {
  // Each printable character c other than a space is written as 159 - c,
  // and DXF writes a caret as "^ "; group 1 starts a line, group 3 goes on
  // with it.
  auto decoded = [](const std::string& value) {
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
      char c = value[i];
      // 'A' is 65 and 159 - 65 = 94 is the caret, so the file holds "^ " for it. The space is
      // skipped here and the caret decodes back to 'A'.
      if (c == '^' && i + 1 < value.size() && value[i + 1] == ' ')
        ++i;
      text += c > ' ' && c < 127 ? static_cast<char>(159 - c) : c;
    }
    return text;
  };
  std::vector<std::string> texts;
  DxfPairs pairs(drawingPath);
  long code = 0;
  std::string value;
  bool inData = false;
  while (pairs.next(code, value)) {
    // A subclass marker other than the modeler's ends the data, as does the next entity, so codes
    // 1 and 3 elsewhere are not taken for text.
    if (code == 100) {
      inData = value == "AcDbModelerGeometry";
      if (inData)
        texts.emplace_back();
    } else if (code == 0) {
      inData = false;
    } else if (inData && code == 1) {
      // Lines are joined with newlines between them; the last one gets its own after the loop.
      texts.back() += (texts.back().empty() ? "" : "\n") + decoded(value);
    } else if (inData && code == 3) {
      texts.back() += decoded(value);
    }
  }
  for (std::string& text : texts)
    text += '\n';
  return texts;
}

double fastestOf(const std::vector<double>& times) {
  return times.empty() ? 0.0 : *std::min_element(times.begin(), times.end());
}

namespace {

// A ratio of the times `timeOf` gives; false when one is missing or the
// baseline comes to nothing.
template <class TimeOf>
bool ratioOf(const Ratio& ratio, TimeOf timeOf, double& value) {
  double measured = 0.0, baseline = 0.0, subtracted = 0.0, baselineSubtracted = 0.0;
  // Parts without a name are not looked up and stay 0. `value` is left untouched on failure.
  if (!timeOf(ratio.measured, measured) || !timeOf(ratio.baseline, baseline) ||
      (!ratio.subtracted.empty() && !timeOf(ratio.subtracted, subtracted)) ||
      (!ratio.baselineSubtracted.empty() && !timeOf(ratio.baselineSubtracted, baselineSubtracted)))
    return false;
  // With measured 5, subtracted 1, baseline 3, baselineLessSubtracted set and baselineTimes 2, the
  // base is (3 - 0 - 1) * 2 = 4 and the ratio (5 - 1) / 4 = 1.
  const double base =
      (baseline - baselineSubtracted - (ratio.baselineLessSubtracted ? subtracted : 0.0)) * ratio.baselineTimes;
  if (base <= 0.0)
    return false;
  value = (measured - subtracted) / base;
  return true;
}

}  // namespace

double processCpuSeconds() {
  timespec time{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

int runBenchmarks(int argc, char** argv, const std::vector<Ratio>& ratios) {
  std::vector<std::string> arguments(argv, argv + argc);
  if (!given(arguments, "--benchmark_repetitions"))
    arguments.push_back("--benchmark_repetitions=5");
  if (!given(arguments, "--benchmark_enable_random_interleaving"))
    arguments.push_back("--benchmark_enable_random_interleaving=true");
  if (!given(arguments, "--benchmark_report_aggregates_only"))
    arguments.push_back("--benchmark_report_aggregates_only=true");
  std::vector<char*> pointers;
  // The pointers lead into `arguments`, which must not grow or change from here on.
  for (std::string& argument : arguments)
    pointers.push_back(argument.data());
  int count = static_cast<int>(pointers.size());
  pointers.push_back(nullptr);
  // Initialize takes out the flags it knows and lowers the count; what remains besides the
  // program's name is unrecognised.
  benchmark::Initialize(&count, pointers.data());
  if (benchmark::ReportUnrecognizedArguments(count, pointers.data()))
    return 1;

  scratchFolder();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  for (const Ratio& ratio : ratios) {
    double median = 0.0, fastest = 0.0;
    // A ratio is passed over when the command line's filter left out one of its benchmarks.
    if (!ratioOf(ratio, [&](const std::string& name, double& time) { return reporter.time(name, time); }, median))
      continue;
    std::printf("%-44s %6.2f", ratio.label.c_str(), median);
    if (ratioOf(ratio, [&](const std::string& name, double& time) { return reporter.fastest(name, time); }, fastest))
      std::printf(" (fastest runs %.2f)", fastest);
    char times[32] = "";
    if (ratio.baselineTimes != 1.0) std::snprintf(times, sizeof times, ", times %g", ratio.baselineTimes);
    std::printf("  (%s%s%s over %s%s%s%s%s)\n", ratio.measured.c_str(), ratio.subtracted.empty() ? "" : " less ",
                ratio.subtracted.c_str(), ratio.baseline.c_str(), ratio.baselineLessSubtracted ? " less the same" : "",
                ratio.baselineSubtracted.empty() ? "" : " less ", ratio.baselineSubtracted.c_str(), times);
  }
  // Kept when asked, to run its scripts again by hand (callgrind).
  if (std::getenv("ZARN_BENCH_KEEP_SCRATCH")) {
    std::printf("scripts kept in %s\n", scratchFolder().c_str());
    return 0;
  }
  std::error_code ignored;
  // scratchFolder() still returns the path after this, but the folder is gone, so scripts can be
  // written only before.
  std::filesystem::remove_all(scratchFolder(), ignored);
  return 0;
}

}  // namespace zbench
