// pentool as a user runs it: on no file, on a missing file, and on a copy
// of the shipped colour-dependent table that zarn then plots with; its
// file type registration read back from the registry file.
#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>

namespace {

class Pentool : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = zarnTestTempDir() + "/pentool-" + test->name();
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "/appdata' '" + dir + "/home'").c_str()), 0);
  }
  std::string environment() const {
    return "cd '" + dir + "' && ZARN_LANGUAGE=zh-CN HOME='" + dir + "/home' ZARN_APPDATA='" + dir +
           "/appdata' ZARN_REGISTRY='" + dir + "/registry.reg' ";
  }
  // What the program printed; it must end with the status expected.
  std::string runProgram(const std::string& program, const std::string& arguments, const std::string& input,
                         const std::string& moreEnvironment = "", int expectedStatus = 0) {
    EXPECT_TRUE(zarnWriteFile(dir + "/input.txt", input));
    const std::string command =
        environment() + moreEnvironment + "'" + program + "' " + arguments + " <input.txt >stdout 2>stderr";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == expectedStatus) << "ended with status " << status;
    EXPECT_EQ(zarnReadFile(dir + "/stderr"), "");
    return zarnReadFile(dir + "/stdout");
  }
  std::string zarn(const std::string& script) { return runProgram(ZARN_EXECUTABLE, "", script); }
  std::string pentool(const std::string& arguments, const std::string& lines, int expectedStatus = 0) {
    return runProgram(PENTOOL_EXECUTABLE, arguments, lines, "", expectedStatus);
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
  std::string styles() const { return dir + "/appdata/PrintStyles"; }

  std::string dir;
};

TEST_F(Pentool, APlotFollowsTheTableEditedInPentool) {
  // A fresh registry: the shipped tables are seeded; a red circle (its layer's colour 1).
  const std::string drawing = dir + "/circle.dxf";
  const std::string made = zarn("SETVAR FILEDIA 0\n-LAYER\nMake\nInk\nColor\n1\n\n\nCIRCLE 50,25 20\nSAVE " +
                                drawing + "\n");
  ASSERT_FALSE(zarnReadFile(styles() + "/Zarn.ctb").empty()) << made;
  ASSERT_TRUE(zarnWriteFile(styles() + "/Blue.ctb", zarnReadFile(styles() + "/Zarn.ctb")));
  ASSERT_FALSE(zarnReadFile(drawing).empty()) << made;

  const std::string edited =
      pentool("'" + styles() + "/Blue.ctb'", "pick 1000 1\ncell 1312 0 0\npick 1301 蓝\nok\n");
  const std::string read = run(ztesting::python3() + " '" PLOT_STYLE_READER "' '" + styles() + "/Blue.ctb' Color_1 Color_2");
  EXPECT_EQ(read, "Color_1 explicit 0 0 255\nColor_2 object 255 255 255\n") << edited;

  const std::string png = dir + "/circle.png";
  const std::string plotted = zarn("SETVAR FILEDIA 0\nOPEN " + drawing +
                                   "\n-PLOT\nYes\n\nPNG.pc3\n\n\n\nExtents\nFit\nCenter\nYes\nBlue.ctb\nNo\n\n" + png +
                                   "\nNo\n\n");
  ASSERT_FALSE(zarnReadFile(png).empty()) << plotted;
  const std::string ink = run(ztesting::python3() + " '" PNG_INK "' '" + png + "'");
  std::istringstream words(ink);
  std::string word;
  int blue = 0, red = 0;
  words >> word >> blue >> word >> red;
  ASSERT_TRUE(words) << ink;
  EXPECT_GT(blue, 50) << ink << plotted;
  EXPECT_EQ(red, 0) << ink;
}

// Without a file it says one must be named and fails, so that a shell sees
// nothing was opened.
TEST_F(Pentool, WithoutAFileItRegistersTheTypesSaysSoAndFails) {
  const std::string out = pentool("", "", 1);
  EXPECT_NE(out.find("[文件错误。] 必须指定要打开的文件"), std::string::npos) << out;
  const std::string registry = zarnReadFile(dir + "/registry.reg");
  for (const char* expected :
       {"[HKEY_CLASSES_ROOT\\.ctb]\n@=\"ZARNColorDependentPlotStyleTableFile0\"",
        "[HKEY_CLASSES_ROOT\\.stb]\n@=\"ZARNColorDependentPlotStyleTableFile1\"",
        "[HKEY_CLASSES_ROOT\\ZARNColorDependentPlotStyleTableFile1]\n@=\"Plot style table file\"",
        "[HKEY_CLASSES_ROOT\\ZARNColorDependentPlotStyleTableFile0\\shell\\open\\command]\n@=\"\\\"",
        ",1\"\n"})
    EXPECT_NE(registry.find(expected), std::string::npos) << expected << "\n" << registry;
  EXPECT_NE(registry.find("pentool\\\" \\\"%1\\\"\""), std::string::npos) << "the program and the file, quoted\n"
                                                                           << registry;
}

TEST_F(Pentool, AMissingFileOpensANewTableThatIsWrittenOnlyWhenChanged) {
  const std::string file = dir + "/New.stb";
  // The message's OK, then the editor's.
  const std::string told = pentool("'" + file + "'", "ok\nok\n");
  EXPECT_NE(told.find("[文件错误。] 打印样式表 " + file), std::string::npos) << told;
  EXPECT_NE(told.find("不存在"), std::string::npos) << told;
  EXPECT_EQ(zarnReadFile(file), "") << "nothing changed, nothing written";
  const std::string out = pentool("'" + file + "'", "ok\npick 1000 0\ntype 1012 thin lines\nok\n");
  EXPECT_EQ(run(ztesting::python3() + " '" PLOT_STYLE_READER "' '" + file + "' Normal"), "Normal object 255 255 255\n")
      << out;
}

// A table that cannot be saved (its folder is not there) is told, and the
// run ends with status 1 so that a shell sees it.
TEST_F(Pentool, ASaveThatFailsEndsWithStatus1) {
  const std::string file = dir + "/no folder/New.stb";
  ASSERT_TRUE(zarnWriteFile(dir + "/input.txt", "ok\npick 1000 0\ntype 1012 thin lines\nok\n"));
  const int status = std::system((environment() + "'" PENTOOL_EXECUTABLE "' '" + file + "' <input.txt >stdout 2>stderr").c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "ended with status " << status;
  const std::string out = zarnReadFile(dir + "/stdout");
  EXPECT_NE(out.find(file), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(dir + "/no folder"));
}

TEST_F(Pentool, SwitchesOnTheCommandLineChangeNothingAboutTheFileOpened) {
  // The switch, and what follows the file (printing to a printer names it, its driver and port).
  const std::pair<const char*, const char*> cases[] = {{"/p", ""}, {"-Embedding", ""}, {"/pt", "Office Driver LPT1:"}};
  for (const auto& [switches, after] : cases) {
    const std::string file = dir + "/Switched.stb";
    std::remove(file.c_str());
    const std::string out = pentool(std::string(switches) + " '" + file + "' " + after,
                                    "pick 1000 0\ntype 1012 thin lines\nok\n");
    EXPECT_EQ(run(ztesting::python3() + " '" PLOT_STYLE_READER "' '" + file + "' Normal"), "Normal object 255 255 255\n")
        << switches << "\n" << out;
  }
}

// A table that cannot be read ends the run with status 1, as a save that
// fails does, so that a shell sees it.
TEST_F(Pentool, AFileThatIsNoTableIsReportedAndLeftAsItIs) {
  const std::string file = dir + "/Broken.ctb";
  ASSERT_TRUE(zarnWriteFile(file, "not a table\n"));
  const std::string out = pentool("'" + file + "'", "ok\n", 1);
  EXPECT_NE(out.find("Broken.ctb"), std::string::npos) << out;
  EXPECT_EQ(zarnReadFile(file), "not a table\n");
  // A folder under the name is no table either: not told missing, no new
  // table opened for a save that cannot be made.
  const std::string folder = dir + "/Folder.ctb";
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  const std::string told = pentool("'" + folder + "'", "ok\n", 1);
  EXPECT_NE(told.find("无法读取打印样式表 " + folder), std::string::npos) << told;
  EXPECT_EQ(told.find("不存在"), std::string::npos) << told;
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// A table cut short, as a copy broken off leaves it, anywhere along the
// file: reported, and left byte for byte as it was whatever is answered.
TEST_F(Pentool, ATableCutShortIsReportedAndLeftAsItIs) {
  zarn("SETVAR FILEDIA 0\n");  // seeds the shipped tables
  for (const char* shipped : {"Zarn.ctb", "Zarn.stb"}) {
    const std::string whole = zarnReadFile(styles() + "/" + shipped);
    ASSERT_GT(whole.size(), 400u) << shipped;
    const size_t lastLine = whole.rfind('\n', whole.size() - 2) + 1;
    for (size_t length : {size_t{100}, whole.size() / 2, lastLine, whole.size() - 1}) {
      const std::string file = dir + "/Cut-" + shipped;
      const std::string cut = whole.substr(0, length);
      ASSERT_TRUE(zarnWriteFile(file, cut));
      const std::string out = pentool("'" + file + "'", "ok\nyes\nok\n", 1);
      EXPECT_NE(out.find("无法读取打印样式表 " + file), std::string::npos) << shipped << " " << length << "\n" << out;
      EXPECT_EQ(zarnReadFile(file), cut) << shipped << " " << length;
    }
  }
}

TEST_F(Pentool, ExportsTheEntryPointsOfAHostModule) {
  const std::string exported = run("nm -D --defined-only '" PENTOOL_EXECUTABLE "'");
  for (const char* entry : {"odrxCreateModuleObject", "odrxGetAPIVersion", "kvrxEntryPoint"})
    EXPECT_NE(exported.find(std::string(" T ") + entry + "\n"), std::string::npos) << entry << "\n" << exported;
}

TEST_F(Pentool, LoadsTheHostResourceLibraryBeforeItStarts) {
  // The dynamic loader's own log of what the process loaded, and in which order.
  const std::string out = runProgram(PENTOOL_EXECUTABLE, "", "", "LD_DEBUG=files LD_DEBUG_OUTPUT='" + dir + "/loads' ", 1);
  const std::string loads = run("cat '" + dir + "'/loads.*");
  const size_t hostResources = loads.find("zarnres.so");
  const size_t printdesk = loads.find("printdesk.so");
  ASSERT_NE(hostResources, std::string::npos) << loads;
  ASSERT_NE(printdesk, std::string::npos) << loads;
  EXPECT_LT(hostResources, printdesk) << "the host's resources come before the editor's module";
  EXPECT_NE(out.find("[文件错误。] 必须指定要打开的文件"), std::string::npos) << out;
}

}  // namespace
