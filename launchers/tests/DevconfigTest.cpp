// devconfig as a user runs it: without a file, on a file that is no
// configuration, and on a copy of a shipped configuration whose description
// it changes; the saved file is read back by a reader of its own.
#include <testing/Hp2xx.h>
#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

class Devconfig : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = zarnTestTempDir() + "/devconfig-" + test->name();
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "/appdata' '" + dir + "/home'").c_str()), 0);
  }
  // What the program printed and its exit code.
  std::string runProgram(const std::string& program, const std::string& arguments, const std::string& input,
                         int& exitCode, const std::string& moreEnvironment = "",
                         const std::string& language = "zh-CN") {
    EXPECT_TRUE(zarnWriteFile(dir + "/input.txt", input));
    const std::string command = "cd '" + dir + "' && " + moreEnvironment + "ZARN_SPOOL='" + dir +
                                "/spool' ZARN_LANGUAGE=" + language + " HOME='" + dir +
                                "/home' ZARN_APPDATA='" +
                                dir + "/appdata' ZARN_REGISTRY='" + dir + "/registry.reg' '" + program + "' " +
                                arguments + " <input.txt >stdout 2>stderr";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << "ended with status " << status;
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    EXPECT_EQ(zarnReadFile(dir + "/stderr"), "");
    return zarnReadFile(dir + "/stdout");
  }
  std::string devconfig(const std::string& arguments, const std::string& lines, int& exitCode) {
    return runProgram(DEVCONFIG_EXECUTABLE, arguments, lines, exitCode);
  }
  std::string zarn(const std::string& script) {
    int code = 0;
    const std::string out = runProgram(ZARN_EXECUTABLE, "", script, code);
    EXPECT_EQ(code, 0);
    return out;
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
  static std::string readPc3(const std::string& file) {
    return run(ztesting::python3() + " '" PC3_READER "' '" + file + "'");
  }

  std::string dir;
};

// Without a file (or asked for --help) it says how it is used and fails, so
// that a shell sees nothing was opened.
TEST_F(Devconfig, WithoutAFileItSaysHowItIsUsedAndFails) {
  int code = -1;
  // The dynamic loader's log: unlike pentool, devconfig leaves the host's resource library alone.
  const std::string out =
      runProgram(DEVCONFIG_EXECUTABLE, "", "", code, "LD_DEBUG=files LD_DEBUG_OUTPUT='" + dir + "/loads' ");
  EXPECT_EQ(code, 1);
  EXPECT_EQ(out, "用法：devconfig 文件.pc3\n在该文件上打开绘图仪配置编辑器。\n");
  const std::string loads = run("cat '" + dir + "'/loads.*");
  EXPECT_NE(loads.find("printdesk.so"), std::string::npos) << loads;
  EXPECT_EQ(loads.find("zarnres.so"), std::string::npos) << loads;
  const std::string help = runProgram(DEVCONFIG_EXECUTABLE, "--help", "", code, "", "en-US");
  EXPECT_EQ(code, 1);
  EXPECT_EQ(help, "Usage: devconfig FILE.pc3\nOpens the plotter configuration editor on the file.\n");
}

// A file that is no configuration, a name with nothing there and a folder
// are each told as what they are, in the user's language, and the program
// ends with a failing exit code; the file stays as it was.
TEST_F(Devconfig, AFileThatIsNoConfigurationIsReportedWithAFailingExitCode) {
  const std::string file = dir + "/Broken.pc3";
  ASSERT_TRUE(zarnWriteFile(file, "not a configuration\n"));
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "/Folder.pc3'").c_str()), 0);
  struct Case {
    std::string name, language, told;
  };
  const Case cases[] = {
      {file, "zh-CN", "[Tessarix] 不能识别的版本，不能读取。"},
      {dir + "/Missing.pc3", "zh-CN", "[Tessarix] 找不到绘图仪配置文件 " + dir + "/Missing.pc3。"},
      {dir + "/Missing.pc3", "en", "[Tessarix] The plotter configuration file " + dir + "/Missing.pc3 cannot be found."},
      {dir + "/Folder.pc3", "zh-CN", "[Tessarix] " + dir + "/Folder.pc3 是文件夹，不是绘图仪配置文件。"},
      {dir + "/Folder.pc3", "en", "[Tessarix] " + dir + "/Folder.pc3 is a folder, not a plotter configuration file."},
  };
  for (const Case& c : cases) {
    int code = 0;
    // The host's message box: the product's title is its caption.
    const std::string out = runProgram(DEVCONFIG_EXECUTABLE, "'" + c.name + "'", "ok\n", code, "", c.language);
    EXPECT_NE(out.find(c.told), std::string::npos) << out;
    EXPECT_NE(code, 0) << c.name;
  }
  EXPECT_EQ(zarnReadFile(file), "not a configuration\n");
}

TEST_F(Devconfig, AConfigurationOfTheWindowsPrinterIsRefusedWithAFailingExitCode) {
  // A default printer in the spooler, and a copy of a shipped configuration
  // turned into one that follows it (printer type 2, the last int32 before
  // the inner driver's and the extension's strings and the file flag).
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "/spool/Office'").c_str()), 0);
  ASSERT_TRUE(zarnWriteFile(dir + "/spool/Office/printer.ini",
                            "[Printer]\nPort=LPT1:\nDriver=Office Driver\nDefault=1\n[Papers]\n9=A4,2100,2970\n"));
  zarn("SETVAR FILEDIA 0\n");
  std::string bytes = zarnReadFile(dir + "/appdata/plot/HPGL.pc3");
  const size_t typeAt = bytes.size() - 1 - (3 + 1 + 2 * 3) - (3 + 1 + 2 * 8) - 4;
  ASSERT_EQ(bytes.substr(typeAt, 4), std::string("\x01\0\0\0", 4));
  bytes[typeAt] = 2;
  const std::string file = dir + "/Office.pc3";
  ASSERT_TRUE(zarnWriteFile(file, bytes));
  ASSERT_NE(readPc3(file).find("printer_type=2\n"), std::string::npos) << readPc3(file);

  int code = 0;
  const std::string out = devconfig("'" + file + "'", "ok\n", code);
  EXPECT_NE(out.find("[Tessarix] 此打印机的特性可以在 Windows 控制面板中修改。"), std::string::npos)
      << out;
  EXPECT_NE(code, 0);
  EXPECT_EQ(zarnReadFile(file), bytes);
}

TEST_F(Devconfig, ANewDescriptionIsSavedAndEveryOtherFieldStays) {
  zarn("SETVAR FILEDIA 0\n");
  const std::string plotters = dir + "/appdata/plot";
  const std::string shipped = zarnReadFile(plotters + "/HPGL.pc3");
  ASSERT_FALSE(shipped.empty()) << run("ls -R '" + dir + "/appdata'");
  ASSERT_TRUE(zarnWriteFile(plotters + "/Edited.pc3", shipped));
  const std::string before = readPc3(plotters + "/HPGL.pc3");
  ASSERT_EQ(before.find("unreadable"), std::string::npos);

  int code = -1;
  // Cancel writes nothing.
  devconfig("'" + plotters + "/Edited.pc3'", "pick 5440 0\ntype 1023 Ink plotter\ncancel\n", code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(zarnReadFile(plotters + "/Edited.pc3"), shipped);
  // A change only in letter case is no change: nothing is written.
  std::istringstream fields(before);
  std::string line, description;
  while (std::getline(fields, line))
    if (line.rfind("description=", 0) == 0) description = line.substr(12);
  std::string upper = description;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper != description) {
    devconfig("'" + plotters + "/Edited.pc3'", "pick 5440 0\ntype 1023 " + upper + "\nok\n", code);
    EXPECT_EQ(zarnReadFile(plotters + "/Edited.pc3"), shipped);
  }

  const std::string out = devconfig("'" + plotters + "/Edited.pc3'", "pick 5440 0\ntype 1023 Ink plotter\nok\n", code);
  EXPECT_EQ(code, 0) << out;
  const std::string after = readPc3(plotters + "/Edited.pc3");
  std::istringstream a(before), b(after);
  std::string lineBefore, lineAfter;
  while (std::getline(a, lineBefore)) {
    ASSERT_TRUE(std::getline(b, lineAfter)) << after;
    if (lineBefore.rfind("description=", 0) == 0)
      EXPECT_EQ(lineAfter, "description=Ink plotter");
    else
      EXPECT_EQ(lineAfter, lineBefore);
  }
  EXPECT_FALSE(std::getline(b, lineAfter)) << after;
  EXPECT_NE(after.find("version=PC3Version 1.1\n"), std::string::npos) << after;
  EXPECT_NE(after.find("port=FILE:\n"), std::string::npos) << after;
  EXPECT_NE(after.find("driverinner=HPGL 1.0\n"), std::string::npos) << after;

  // The next plot goes through the edited configuration.
  if (!zarnHp2xxInstalled()) GTEST_SKIP() << "hp2xx is not installed (scripts/deps.sh)";
  const std::string plot = dir + "/drawing.plt";
  const std::string plotted = zarn("SETVAR FILEDIA 0\nLINE 0,0 100,50\n\nCIRCLE 50,25 20\n-PLOT\nYes\n\nEdited.pc3\n\n\n\n"
                                   "\nExtents\nFit\nCenter\nNo\n.\nNo\n\n" + plot + "\nNo\n\n");
  ASSERT_FALSE(zarnReadFile(plot).empty()) << plotted;
  const ZarnHp2xxRun read = zarnHp2xx(plot);
  EXPECT_EQ(read.ignored, 0) << read.log;
  EXPECT_TRUE(read.rangeFound) << read.log;
}

// A launcher beside which printdesk cannot be loaded says so in the user's
// language (printdesk's text library is there) and fails.
TEST_F(Devconfig, LaunchersWithoutPrintdeskSayItInTheUsersLanguageAndFail) {
  const std::string alone = dir + "/alone";
  const std::string bin = std::filesystem::path(DEVCONFIG_EXECUTABLE).parent_path().string();
  ASSERT_EQ(std::system(("mkdir '" + alone + "' && cp '" DEVCONFIG_EXECUTABLE "' '" PENTOOL_EXECUTABLE "' '" + alone +
                         "' && ln -s '" + bin + "/printdeskres.so' '" + alone + "'")
                            .c_str()),
            0);
  struct Case {
    const char* program;
    const char* file;
    const char* language;
    const char* line;
  };
  const Case cases[] = {
      {"devconfig", "x.pc3", "en", "Cannot load printdesk.nrx!\n"},
      {"devconfig", "x.pc3", "zh-CN", "无法加载 printdesk.nrx！\n"},
      {"pentool", "x.ctb", "zh-CN", "无法加载 printdesk.nrx！\n"},
  };
  for (const Case& c : cases) {
    int code = 0;
    const std::string out = runProgram(alone + "/" + c.program, c.file, "", code, "", c.language);
    EXPECT_EQ(code, 1) << c.program << " " << c.language;
    EXPECT_NE(out.find(c.line), std::string::npos) << c.program << " " << c.language << ": " << out;
  }
}

// A configuration that cannot be written (a name so long that the new file
// beside it cannot be made) keeps its file, says so, and the run ends with
// status 1 so that a shell sees it.
TEST_F(Devconfig, ASaveThatFailsKeepsTheFileAndEndsWithStatus1) {
  zarn("SETVAR FILEDIA 0\n");
  const std::string file = dir + "/" + std::string(246, 'x') + ".pc3";
  const std::string shipped = zarnReadFile(dir + "/appdata/plot/HPGL.pc3");
  ASSERT_TRUE(zarnWriteFile(file, shipped));
  int code = -1;
  const std::string out = devconfig("'" + file + "'", "pick 5440 0\ntype 1023 Ink plotter\nok\n", code);
  EXPECT_EQ(code, 1) << out;
  EXPECT_NE(out.find("[Tessarix] 无法写入 "), std::string::npos) << out;
  EXPECT_NE(out.find(std::string(246, 'x')), std::string::npos) << out;
  EXPECT_EQ(zarnReadFile(file), shipped);
}

// A fresh profile: its PMP folder is there for the first custom paper,
// whose PMP file is proposed under the configuration's own name (given with
// a folder) and stored with single separators.
TEST_F(Devconfig, AFirstCustomPaperOfAConfigurationGivenWithItsFolderGoesIntoTheNewPmpFolder) {
  zarn("SETVAR FILEDIA 0\n");
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "/sub' && cp '" + dir + "/appdata/plot/HPGL.pc3' '" + dir + "/sub/Ver.pc3'").c_str()), 0);
  int code = -1;
  const std::string out = devconfig("sub/Ver.pc3",
                                    "tree 1008 自定义图纸尺寸\nclick 1047\nclick 12324\npick 5928 毫米\nclick 12324\n"
                                    "click 12324\ntype 5929 Strip\nclick 12324\nclick 12324\nclick 12325\nok\n",
                                    code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_EQ(out, "") << "no line skipped, no message";
  EXPECT_FALSE(zarnReadFile(dir + "/appdata/plot/pmp/Ver.pmp").empty()) << run("ls -R '" + dir + "/appdata'");
  const std::string fields = readPc3(dir + "/sub/Ver.pc3");
  EXPECT_NE(fields.find("pmpfile=plot\\pmp\\Ver.pmp\n"), std::string::npos) << fields;
}

}  // namespace
