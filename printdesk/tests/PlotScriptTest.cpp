// zarn with a fresh registry plots a drawing of lines and circles with
// -PLOT and zarnxout through the shipped configurations; hp2xx and Pillow
// read what was written.
#include <testing/KeepPlots.h>
#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>

namespace {

class PlotScript : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = zarnTestTempDir() + "/" + test->name();
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "/appdata' '" + dir + "/home'").c_str()), 0);
  }
  // What zarn printed; it must end with the exit status given.
  std::string zarn(const std::string& script, int exitStatus = 0) {
    const std::string path = dir + "/script.scr";
    EXPECT_TRUE(zarnWriteFile(path, script));
    const std::string command = "cd '" + dir + "' && HOME='" + dir + "/home' ZARN_APPDATA='" + dir +
                                "/appdata' ZARN_REGISTRY='" + dir + "/registry.reg' '" ZARN_EXECUTABLE "' '" + path +
                                "' >stdout 2>stderr";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == exitStatus) << "zarn ended with status " << status;
    if (exitStatus == 0) EXPECT_EQ(zarnReadFile(dir + "/stderr"), "");
    return zarnReadFile(dir + "/stdout");
  }
  static std::string run(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
      char buffer[4096];
      size_t read;
      while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
      pclose(pipe);
    }
    return output;
  }
  // The drawing: a line and a circle spanning 0,0 to 100,50.
  static std::string drawing() { return "SETVAR FILEDIA 0\nLINE 0,0 100,50\n\nCIRCLE 50,25 20\n"; }
  // The detailed sequence of the plot; `units` answers the units question
  // of millimetre papers (pixel papers skip it).
  static std::string detailed(const std::string& device, bool units, const std::string& file, bool save) {
    return "-PLOT\nYes\n\n" + device + "\n\n" + (units ? "\n" : "") + "\n\nExtents\nFit\nCenter\nNo\n.\nNo\n\n" +
           file + "\n" + (save ? "Yes" : "No") + "\n\n";
  }
  static std::string shortSequence(const std::string& file) { return "-PLOT\n\n\n\n\n" + file + "\nNo\n\n"; }

  std::string dir;
};

TEST_F(PlotScript, HpglOfTheDetailedSequenceReadsWholeInHp2xx) {
  if (std::system("command -v hp2xx >/dev/null 2>&1") != 0) GTEST_SKIP() << "hp2xx is not installed (scripts/deps.sh)";
  const std::string file = dir + "/drawing.plt";
  const std::string out = zarn(drawing() + detailed("HPGL.pc3", true, file, false));
  ASSERT_FALSE(zarnReadFile(file).empty()) << out;
  zarnKeepPlot(file);
  // hp2xx keeps file names in short buffers: names relative to the folder.
  const std::string log = run("cd '" + dir + "' && hp2xx -m hpgl -f out.hpgl drawing.plt");
  EXPECT_NE(log.find("HPGL command(s) ignored: 0"), std::string::npos) << log;
  std::smatch range;
  ASSERT_TRUE(std::regex_search(log, range, std::regex(R"(Coordinate range: \((-?\d+), (-?\d+)\) \.\.\. \((-?\d+), (-?\d+)\))")))
      << log;
  const double width = std::stod(range[3]) - std::stod(range[1]);
  const double height = std::stod(range[4]) - std::stod(range[2]);
  ASSERT_GT(height, 0.0);
  EXPECT_NEAR(width / height, 2.0, 0.2) << "the drawing's range, 100 by 50";
}

TEST_F(PlotScript, APngOfTheDetailedSequenceSpreadsOverThePage) {
  const std::string file = dir + "/drawing.png";
  const std::string out = zarn(drawing() + detailed("PNG.pc3", false, file, false));
  ASSERT_FALSE(zarnReadFile(file).empty()) << out;
  zarnKeepPlot(file);
  const std::string read = run("/usr/bin/python3 '" ZARN_PNG_SPREAD "' '" + file + "'");
  std::istringstream words(read);
  std::string word;
  int width = 0, height = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  words >> word >> width >> height >> word >> x0 >> y0 >> x1 >> y1;
  ASSERT_TRUE(words) << read;
  EXPECT_GT(x1 - x0, width * 8 / 10) << read << "fitted to the page's width";
}

TEST_F(PlotScript, TheShortSequenceAfterASavedDetailedRunGivesTheSameBytes) {
  const std::string first = dir + "/first.plt", second = dir + "/second.plt";
  zarn(drawing() + detailed("HPGL.pc3", true, first, true) + shortSequence(second));
  const std::string a = zarnReadFile(first), b = zarnReadFile(second);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
}

TEST_F(PlotScript, ZarnxoutWritesPngAndHpgl) {
  const std::string png = dir + "/export.png", hpgl = dir + "/export.plt";
  zarn(drawing() + "zarnxout\nPNG\n\n" + png + "\nzarnxout\nHpgl\nYes\n" + hpgl + "\n");
  zarnKeepPlot(png);
  zarnKeepPlot(hpgl);
  const std::string pngBytes = zarnReadFile(png);
  ASSERT_GE(pngBytes.size(), 8u);
  EXPECT_EQ(pngBytes.substr(1, 3), "PNG");
  EXPECT_FALSE(zarnReadFile(hpgl).empty());
}

TEST_F(PlotScript, ZarnxoutWithEnterAsksForPdfOneAndTheEngineSaysItFailed) {
  const std::string pdf = dir + "/export.pdf";
  const std::string out = zarn(drawing() + "zarnxout\n\n\n" + pdf + "\n", 1);
  EXPECT_NE(out.find("Plot to \"$:PDF 1.0\" failed"), std::string::npos) << out;
  EXPECT_NE(zarnReadFile(dir + "/stderr").find("the plot could not be written to " + pdf), std::string::npos)
      << "the run fails";
}

}  // namespace
