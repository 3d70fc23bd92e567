// Plot files through zarn as a user's script reaches them: a small script
// makes PC3, PMP, template, plot stamp, foreign and preset files as another
// program would; zarn with plotprobe reads each and writes it back; the
// same script then checks what zarn wrote, byte for byte where a file must
// come back unchanged, and the presets file with Python's configparser.
#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string windowsPath(const std::string& native) {
  std::string path = native;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines that begin with one of the probe's answers, in order.
std::vector<std::string> answers(const std::string& out) {
  std::vector<std::string> found;
  for (const std::string& line : linesOf(out))
    for (const char* kind : {"pc3 ", "ptm ", "pss ", "foreign:", "precision:"})
      if (line.rfind(kind, 0) == 0) found.push_back(line);
  return found;
}

int run(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PlotFilesScript, ZarnReadsPlotFilesAndWritesThemBack) {
  const std::string dir = zarnTestTempDir() + "/plotfiles-script";
  const std::string appdata = dir + "/appdata";
  fs::create_directories(appdata);
  const std::string python = ztesting::python3() + " '" PLOT_FILES_SCRIPT "' ";
  ASSERT_EQ(run(python + "make '" + dir + "' '" + appdata + "' 2>'" + dir + "/make.txt'"), 0)
      << zarnReadFile(dir + "/make.txt");

  const std::string w = windowsPath(dir) + "\\";
  std::string script = "PLOTPROBE Pc3 " + w + "in.pc3\n" + w + "out.pc3\n";
  for (const char* damaged : {"cut.pc3", "version20.pc3", "size219.pc3", "extra.pc3", "hugestring.pc3"})
    script += std::string("PLOTPROBE Pc3 ") + w + "damaged\\" + damaged + "\n" + w + "damaged\\written-" + damaged + "\n";
  script += "PLOTPROBE Ptm " + w + "in.ptm\n" + w + "out.ptm\n";
  script += "PLOTPROBE Pss " + w + "in.pss\n" + w + "out.pss\n";
  script += "PLOTPROBE Pss " + w + "old.pss\n" + w + "old-out.pss\n";
  script += "PLOTPROBE Foreign " + w + "good.cfg\n";
  script += "PLOTPROBE Foreign " + w + "damaged.cfg\n";
  script += "PLOTPROBE Foreign " + w + "huge.cfg\n";
  script += "PLOTPROBE Precision\n";
  zarnWriteFile(dir + "/files.scr", script);

  const std::string command = "cd '" + dir + "' && ZARN_REGISTRY='" + dir + "/registry.reg' ZARN_APPDATA='" + appdata +
                              "' '" ZARN_EXECUTABLE "' --modules kitbase,plotprobe files.scr >out.txt 2>err.txt";
  ASSERT_EQ(run(command), 0);
  EXPECT_EQ(zarnReadFile(dir + "/err.txt"), "") << "a clean run and unload";
  const std::string out = zarnReadFile(dir + "/out.txt");
  const std::vector<std::string> expected = {
      "pc3 read: ok",    "pc3 write: ok",    "pc3 read: failed", "pc3 read: failed", "pc3 read: failed",
      "pc3 read: failed", "pc3 read: failed", "ptm read: ok",    "ptm write: ok",    "pss read: ok",
      "pss write: ok",   "pss read: ok",     "pss write: ok",    "foreign: ok",      "foreign: failed",
      "foreign: failed", "precision: load 5100 save 5100"};
  EXPECT_EQ(answers(out), expected) << out;
  EXPECT_EQ(out.find("Invalid Format!"), std::string::npos);

  EXPECT_EQ(run(python + "check '" + dir + "' '" + appdata + "' >'" + dir + "/check.txt' 2>&1"), 0)
      << zarnReadFile(dir + "/check.txt");
}

}  // namespace
