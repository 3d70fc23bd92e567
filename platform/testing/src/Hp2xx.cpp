#include <testing/Hp2xx.h>
#include <testing/TestSupport.h>
#include "ShellCommands.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>

using ztesting::shellWord;
using ztesting::shellOutput;

bool zarnHp2xxInstalled() { return std::system("command -v hp2xx >/dev/null 2>&1") == 0; }

ZarnHp2xxRun zarnHp2xx(const std::string& path, const std::string& mode, const std::string& options) {
  const std::filesystem::path file(path);
  const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
  const std::string name = file.filename().string();
  const std::string outName = name + "." + mode;
  ZarnHp2xxRun run;
  run.output = folder + "/" + outName;
  std::filesystem::remove(run.output);
  run.log = shellOutput("cd " + shellWord(folder) + " && hp2xx -m " + mode + " " + options + " -f " +
                        shellWord(outName) + " " + shellWord(name) + " 2>&1");
  std::smatch match;
  if (std::regex_search(run.log, match, std::regex(R"(HPGL command\(s\) ignored: (\d+))")))
    run.ignored = std::stoi(match[1]);
  if (std::regex_search(run.log, match,
                        std::regex(R"(Coordinate range: \(([-+\d.e]+), ([-+\d.e]+)\) \.\.\. \(([-+\d.e]+), ([-+\d.e]+)\))"))) {
    run.rangeFound = true;
    run.xmin = std::stod(match[1]);
    run.ymin = std::stod(match[2]);
    run.xmax = std::stod(match[3]);
    run.ymax = std::stod(match[4]);
  }
  return run;
}

ZarnHp2xxRun zarnHp2xxOnStream(const std::string& folder, const std::string& stream, const std::string& mode) {
  std::filesystem::create_directories(folder);
  zarnWriteFile(folder + "/stream.plt", stream);
  return zarnHp2xx(folder + "/stream.plt", mode);
}
