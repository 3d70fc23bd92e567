// Opening and saving a drawing file against ezdxf's readfile and saveas of
// the same file, at 10,000, 100,000 and 1,000,000 entities (lines, circles,
// polylines of four points and texts, written by ezdxf once per release
// into the build's bench-data folder: release 2010 with lightweight
// polylines, release 12 with polylines of vertices).
//
// Each side runs in a fresh process of its own and times itself, its start
// and imports left out: ezdxf's readfile and saveas (ezdxf_copy.py), and
// this program run again with --zarn-copy, which opens the drawing and
// saves it to a new file (the atomic save, fsync included). A run's time is
// the child's CPU seconds (user plus system) over that work; its wall time
// and the rise of its peak resident set above what it held before the open
// are counters. Repetitions run in random order, so that a shared machine's
// load falls on both sides alike; after the run the ratios of the medians
// (and of the fastest runs) say how many times faster the open and save is.
//
// The save alone is set against a byte copy of the file ("copy/...": this
// program again with --byte-copy, reading the sample in pieces of a
// megabyte and writing them through the same atomic file writer, fsync
// included); the zarn side reports its save's CPU seconds as save_s.
//
// ZARN_DXF_BENCH_OTHER=<another build's dxf_file_bench> times that build's
// open and save as well ("other/..."), in the same order of runs: a change
// measured against the code before it.
#include "BenchSupport.h"

#include <drawing/Db.h>

#include <win32/AtomicFile.h>
#include <win32/Module.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string kData = ZARN_BENCH_DATA;
const std::string kScripts = ZARN_BENCH_SCRIPTS;
constexpr char kCopyFlag[] = "--zarn-copy";
constexpr char kByteCopyFlag[] = "--byte-copy";

double fileMegabytes(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<double>(info.st_size) / 1e6 : 0.0;
}

// The sample of that release ("2010", "R12") and that many entities,
// written by ezdxf when it is missing.
std::string sampleFile(const std::string& release, long count) {
  const std::string path = kData + "/sample-" + release + "-" + std::to_string(count) + ".dxf";
  if (fileMegabytes(path) > 0.0)
    return path;
  const std::string command = "mkdir -p '" + kData + "' && /usr/bin/python3 '" + kScripts + "/write_sample.py' '" +
                              path + ".part' " + std::to_string(count) + " " + release + " && mv '" + path +
                              ".part' '" + path + "'";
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

long modelSpaceEntities(OdDbDatabase* database) {
  OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
  long count = 0;
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
    ++count;
  return count;
}

// The child: opens source and saves it to target; prints the CPU and wall
// seconds that took, the peak's rise in MB and the save's CPU seconds,
// then (with --count) how many entities the saved file's model space holds.
int zarnCopy(int argc, char** argv) {
  if (argc < 4)
    return 2;
  zarnAttachLoadedModules();
  const OdString source(argv[2]);
  const OdString target(argv[3]);
  const double before = statusMegabytes("VmRSS");
  const double cpuStart = zbench::processCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  try {
    OdDbDatabasePtr database = oddbHostApplicationServices()->readFile(source);
    const double saveStart = zbench::processCpuSeconds();
    database->writeFile(target, false);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = zbench::processCpuSeconds() - cpuStart;
    std::printf("%.6f %.6f %.3f %.6f", cpu, wall, statusMegabytes("VmHWM") - before,
                zbench::processCpuSeconds() - saveStart);
    if (argc > 4 && std::string(argv[4]) == "--count") {
      database.release();
      OdDbDatabasePtr saved = oddbHostApplicationServices()->readFile(target);
      std::printf(" %ld", modelSpaceEntities(saved));
    }
    std::printf("\n");
  } catch (const OdError& error) {
    std::fprintf(stderr, "dxf_file_bench: %ls\n", error.description().c_str());
    return 1;
  }
  return 0;
}

// The other child: the file's bytes copied to target as a save writes
// them; prints the CPU and wall seconds.
int byteCopy(int argc, char** argv) {
  if (argc < 4)
    return 2;
  const double cpuStart = zbench::processCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  std::ifstream in(argv[2], std::ios::binary);
  zwin32::AtomicFileWriter out(argv[3]);
  std::string reason;
  if (!in || !out.open(reason))
    return 1;
  std::string piece(1 << 20, '\0');
  while (in.read(&piece[0], static_cast<std::streamsize>(piece.size())) || in.gcount() > 0)
    out.write(std::string_view(piece.data(), static_cast<size_t>(in.gcount())));
  if (!out.commit(reason))
    return 1;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.6f %.6f %.3f %.6f\n", zbench::processCpuSeconds() - cpuStart, wall, 0.0, 0.0);
  return 0;
}

// What a side's child printed: CPU and wall seconds, peak MB, the save's
// CPU seconds, and the entities counted (-1 when not asked).
struct CopyRun {
  double cpu = -1.0;
  double wall = 0.0;
  double peakMB = 0.0;
  double saveCpu = 0.0;
  long entities = -1;
};

CopyRun runCopy(const std::string& program, const std::vector<std::string>& arguments) {
  const std::string output = zbench::scratchFolder() + "/copy-output.txt";
  CopyRun run;
  if (zbench::runChild(program, arguments, std::string(), output).cpu < 0.0)
    return run;
  std::ifstream file(output);
  // Seconds and megabytes are written with a decimal point, the count of
  // entities without: a build from before save_s prints one number less.
  std::vector<double> values;
  long entities = -1;
  for (std::string token; file >> token;) {
    if (token.find('.') == std::string::npos) {
      entities = std::strtol(token.c_str(), nullptr, 10);
      break;
    }
    values.push_back(std::strtod(token.c_str(), nullptr));
  }
  if (values.size() >= 3) {
    run.cpu = values[0];
    run.wall = values[1];
    run.peakMB = values[2];
    run.saveCpu = values.size() > 3 ? values[3] : 0.0;
    run.entities = entities;
  }
  return run;
}

std::string thisProgram() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

// One side's runs of the sample; a zarn side checks on its first run that
// the saved file holds every entity.
void timeCopies(benchmark::State& state, const std::string& side, const std::string& release, long count) {
  const std::string source = sampleFile(release, count);
  if (source.empty()) {
    state.SkipWithError("the sample could not be written with ezdxf");
    return;
  }
  const std::string target = zbench::scratchFolder() + "/copy.dxf";
  static std::set<std::string> counted;
  // Once a run failed its later repetitions fail too: the statistics of
  // repetitions whose first failed and others did not end the program.
  static std::set<std::string> failed;
  const std::string name = side + "/" + release + "/" + std::to_string(count);
  const auto fail = [&](const char* why) {
    failed.insert(name);
    state.SkipWithError(why);
  };
  if (failed.count(name) != 0) {
    state.SkipWithError("an earlier run failed");
    return;
  }
  for (auto _ : state) {
    CopyRun run;
    bool counting = false;
    if (side == "ezdxf") {
      run = runCopy("/usr/bin/python3", {kScripts + "/ezdxf_copy.py", source, target});
    } else if (side == "copy") {
      run = runCopy(thisProgram(), {kByteCopyFlag, source, target});
    } else {
      counting = counted.insert(name).second;
      std::vector<std::string> arguments{kCopyFlag, source, target};
      if (counting)
        arguments.push_back("--count");
      const char* other = std::getenv("ZARN_DXF_BENCH_OTHER");
      run = runCopy(side == "other" && other ? other : thisProgram(), arguments);
    }
    if (run.cpu < 0.0) {
      fail("the copy failed");
      return;
    }
    if (counting && run.entities != count) {
      fail("the saved file does not hold every entity");
      return;
    }
    state.SetIterationTime(run.cpu);
    state.counters["wall_s"] = run.wall;
    state.counters["peak_MB"] = run.peakMB;
    if (side == "zarn" || side == "other") {
      state.counters["peak_B_per_entity"] = run.peakMB * 1e6 / static_cast<double>(count);
      state.counters["save_s"] = run.saveCpu;
    }
  }
  state.counters["file_MB"] = fileMegabytes(source);
  std::remove(target.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == kCopyFlag)
    return zarnCopy(argc, argv);
  if (argc > 1 && std::string(argv[1]) == kByteCopyFlag)
    return byteCopy(argc, argv);

  std::vector<std::string> sides{"ezdxf", "zarn", "copy"};
  if (std::getenv("ZARN_DXF_BENCH_OTHER"))
    sides.push_back("other");
  std::vector<zbench::Ratio> ratios;
  for (const std::string release : {"2010", "R12"}) {
    for (const long count : {10000L, 100000L, 1000000L}) {
      const std::string size = release + "/" + std::to_string(count);
      for (const std::string& side : sides) {
        zbench::registerTimedRuns(side + "/" + size, [=](benchmark::State& state) {
          timeCopies(state, side, release, count);
        });
      }
      ratios.push_back({size + ": ezdxf over zarn", "ezdxf/" + size, "zarn/" + size, "", false, ""});
      if (sides.size() > 3)
        ratios.push_back({size + ": other over zarn", "other/" + size, "zarn/" + size, "", false, ""});
    }
  }
  return zbench::runBenchmarks(argc, argv, ratios);
}
