// Opening and saving a drawing file against ezdxf's readfile and saveas of
// the same file, at 10,000, 100,000 and 1,000,000 entities (lines, circles,
// lightweight polylines and texts, written by ezdxf once and kept in the
// build's bench-data folder). For each size ezdxf runs first, as a
// subprocess timed by itself; our open and save then report how many times
// faster they were, the peak memory above what the process held before,
// against the file's size, and how many entities the saved file holds.
#include <benchmark/benchmark.h>

#include <drawing/Db.h>

#include <win32/Module.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>

namespace {

const std::string kData = ZARN_BENCH_DATA;
const std::string kScripts = ZARN_BENCH_SCRIPTS;

std::map<long, double> g_ezdxfSeconds;

double fileMegabytes(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<double>(info.st_size) / 1e6 : 0.0;
}

// The sample of that many entities, written by ezdxf when it is missing.
std::string sampleFile(long count) {
  const std::string path = kData + "/sample-" + std::to_string(count) + ".dxf";
  if (fileMegabytes(path) > 0.0)
    return path;
  const std::string command = "mkdir -p '" + kData + "' && /usr/bin/python3 '" + kScripts + "/write_sample.py' '" +
                              path + ".part' " + std::to_string(count) + " && mv '" + path + ".part' '" + path + "'";
  if (std::system(command.c_str()) != 0)
    return std::string();
  return path;
}

// A line of /proc/self/status in megabytes ("VmHWM", "VmRSS").
double statusMegabytes(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string wanted = std::string(key) + ":";
  while (std::getline(status, line)) {
    if (line.compare(0, wanted.size(), wanted) == 0)
      return std::strtod(line.c_str() + wanted.size(), nullptr) / 1024.0;
  }
  return 0.0;
}

// Starts the peak (VmHWM) again from what the process holds now.
void resetPeakMemory() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

long modelSpaceEntities(OdDbDatabase* database) {
  OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
  long count = 0;
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
    ++count;
  return count;
}

void BM_EzdxfReadfileSaveas(benchmark::State& state) {
  const std::string source = sampleFile(state.range(0));
  if (source.empty()) {
    state.SkipWithError("the sample could not be written with ezdxf");
    return;
  }
  const std::string target = kData + "/ezdxf-copy.dxf";
  double seconds = 0.0;
  double peakKilobytes = 0.0;
  for (auto _ : state) {
    const std::string command =
        "/usr/bin/python3 '" + kScripts + "/ezdxf_copy.py' '" + source + "' '" + target + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe || std::fscanf(pipe, "%lf %lf", &seconds, &peakKilobytes) != 2) {
      if (pipe)
        pclose(pipe);
      state.SkipWithError("ezdxf did not copy the sample");
      return;
    }
    pclose(pipe);
    state.SetIterationTime(seconds);
  }
  g_ezdxfSeconds[state.range(0)] = seconds;
  state.counters["file_MB"] = fileMegabytes(source);
  state.counters["peak_MB"] = peakKilobytes / 1024.0;
  std::remove(target.c_str());
}

void BM_ZarnOpenSave(benchmark::State& state) {
  const std::string source = sampleFile(state.range(0));
  if (source.empty()) {
    state.SkipWithError("the sample could not be written with ezdxf");
    return;
  }
  const std::string target = kData + "/zarn-copy.dxf";
  double peak = 0.0;
  double total = 0.0;
  for (auto _ : state) {
    resetPeakMemory();
    const double before = statusMegabytes("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    OdDbDatabasePtr database = oddbHostApplicationServices()->readFile(OdString(source.c_str()));
    database->writeFile(OdString(target.c_str()), false);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
    peak = std::max(peak, statusMegabytes("VmHWM") - before);
    state.PauseTiming();
    database.release();
    state.ResumeTiming();
  }
  const double file = fileMegabytes(source);
  state.counters["file_MB"] = file;
  state.counters["peak_MB"] = peak;
  state.counters["peak_per_file_size"] = peak / file;
  const auto ezdxf = g_ezdxfSeconds.find(state.range(0));
  if (ezdxf != g_ezdxfSeconds.end())
    state.counters["times_faster_than_ezdxf"] = ezdxf->second / (total / static_cast<double>(state.iterations()));
  OdDbDatabasePtr saved = oddbHostApplicationServices()->readFile(OdString(target.c_str()));
  state.counters["entities_saved"] = static_cast<double>(modelSpaceEntities(saved));
  saved.release();
  std::remove(target.c_str());
}

void registerBenchmarks() {
  for (const long count : {10000L, 100000L, 1000000L}) {
    const int iterations = count >= 1000000 ? 1 : count >= 100000 ? 3 : 10;
    benchmark::RegisterBenchmark("BM_EzdxfReadfileSaveas", BM_EzdxfReadfileSaveas)
        ->Arg(count)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ZarnOpenSave", BM_ZarnOpenSave)
        ->Arg(count)
        ->UseManualTime()
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  zarnAttachLoadedModules();
  registerBenchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
