// Binding the driver library and printdeskres from the folders of the host
// executable: each case runs the probe in a process of its own, with the
// probe, printcore and the libraries placed in folders of the case's choice.
#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../../kitbase/tests/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The probe prints its paths with backslashes, so expected paths must be turned the same way:
// /tmp/x/Drivers becomes \tmp\x\Drivers. No drive letter is added.
std::string windowsPath(const fs::path& path) {
  std::string text = path.string();
  std::replace(text.begin(), text.end(), '/', '\\');
  return text;
}

// The whole line the probe prints for "entries" when all ten entries are bound. It is compared as
// one string, so the order of the names counts as much as their spelling.
const char kAllEntries[] =
    "entries IT_CreateClass,DeleteZarnDC,DoZarnCustomPrinterDlg,DoZarnGetDriverManagement,CreateUCSMatrix,"
    "CreateDriverW,CreateRgnFromData,GetClipRgnData,DeleteRgn,SetAppDataPath";

class DriverBinding : public ::testing::Test {
 protected:
  // A host folder with the probe and printcore; printdeskres beside them
  // unless left out. The build's other libraries come from bin.
  fs::path host(const std::string& name, bool withResources = true) {
    // The folder is named after the running test and the case's own word, such as
    // EntriesTheLibraryLacksStayNull-minimal, so that no two tests share one. The name of a
    // parameterised test contains slashes, which would otherwise make nested folders.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '_');
    const fs::path path = fs::path(zarnTestTempDir()) / (test + "-" + name);
    fs::create_directories(path);
    copy(bin / "printcore_probe", path / "printcore_probe");
    copy(bin / "printcore.so", path / "printcore.so");
    if (withResources) copy(bin / "printdeskres.so", path / "printdeskres.so");
    // canonical() needs an existing path, so it comes after the folder is made. The expected paths
    // are built from this result, so a temporary folder reached through a symbolic link is already
    // resolved in them.
    return fs::canonical(path);
  }
  // The library may be any variant under bin, but it is placed under the one name
  // zarnplotordriver.so. The partial and minimal variants are therefore found exactly like the
  // full one.
  void placeDriver(const fs::path& hostFolder, const char* library) {
    fs::create_directories(hostFolder / "Drivers");
    copy(bin / library, hostFolder / "Drivers" / "zarnplotordriver.so");
  }
  static void copy(const fs::path& from, const fs::path& to) {
    // Without overwrite_existing, copy_file reports an error when a file from an earlier run is
    // still in the folder.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  }
  ChildResult probe(const fs::path& hostFolder, const Lines& steps) {
    // The copy in the host folder is started, not the one in bin, so that the probe's own folder
    // is the one the case prepared. LD_LIBRARY_PATH only helps the loader find the remaining
    // libraries.
    return runChild((hostFolder / "printcore_probe").string(), steps, {"LD_LIBRARY_PATH=" + bin.string()});
  }

  const fs::path bin = testProgramFolder();
};

TEST_F(DriverBinding, TheLibraryOfTheDriversFolderIsBoundWithEveryEntry) {
  const fs::path folder = host("present");
  placeDriver(folder, "Drivers/zarnplotordriver.so");
  const std::string driver = windowsPath(folder / "Drivers" / "zarnplotordriver.so");
  // Each step prints one line, and two closing lines follow: the error count and any other output.
  // The second "bind" must name the same library as the first.
  const ChildResult result = probe(folder, {"bind", "entries", "bind"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.lines, (Lines{"bind " + driver, kAllEntries, "bind " + driver, "errors 0", "other-output none"}));
}

TEST_F(DriverBinding, AMissingLibraryIsTriedAgainOnTheNextCall) {
  const fs::path folder = host("missing");
  const std::string driver = windowsPath(folder / "Drivers" / "zarnplotordriver.so");
  // "copy" takes the two paths after it, so these eight strings are six steps. The first "bind"
  // fails, the probe then puts the library in place itself, and the second "bind" succeeds in the
  // same process: a failure must not be remembered.
  const ChildResult result =
      probe(folder, {"bind", "entries", "init", "copy", (bin / "Drivers" / "zarnplotordriver.so").string(),
                     (folder / "Drivers" / "zarnplotordriver.so").string(), "bind", "exit"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.lines, (Lines{"bind null", "entries none", "init 1", "copy ok", "bind " + driver, "exit 1",
                                 "errors 0", "other-output none"}))
      << "a start without the library completes";
}

TEST_F(DriverBinding, APlotWithoutTheLibrarySaysWhyAndReleasesEverything) {
  const fs::path folder = host("no-library");
  const ChildResult result = probe(folder, {"plot"});
  EXPECT_EQ(result.exitCode, 0);
  // The message names the device and the error number 509, and its trailing space is part of the
  // expected text. "errors 0" shows that the failed plot is told to the user without adding to the
  // error count.
  EXPECT_EQ(result.lines,
            (Lines{"plot 1", "said 打印到 \"$:Zarn Trace 1.0\" 失败 (509): 无法准备设备。 ",
                   "errors 0", "other-output none"}));
}

TEST_F(DriverBinding, ALibraryWithoutItCreateClassIsNotBound) {
  const fs::path folder = host("partial");
  placeDriver(folder, "zarnplotordriver_partial.so");
  // The file has the right name and folder, yet "bind" gives null before and after the start, and
  // "init" still returns 1. Compare the minimal library below, which has only IT_CreateClass and
  // is bound.
  const ChildResult result = probe(folder, {"bind", "entries", "init", "bind"});
  EXPECT_EQ(result.lines, (Lines{"bind null", "entries none", "init 1", "bind null", "errors 0", "other-output none"}));
}

TEST_F(DriverBinding, EntriesTheLibraryLacksStayNull) {
  const fs::path folder = host("minimal");
  placeDriver(folder, "zarnplotordriver_minimal.so");
  const ChildResult result = probe(folder, {"bind", "entries"});
  // Two steps and two closing lines make four. The check is an ASSERT because the next line
  // indexes into the result.
  ASSERT_EQ(result.lines.size(), 4u);
  EXPECT_EQ(result.lines[1], "entries IT_CreateClass");
}

TEST_F(DriverBinding, TheStartGivesTheDriverLibraryTheFirstDataFolder) {
  const fs::path folder = host("data");
  placeDriver(folder, "Drivers/zarnplotordriver.so");
  const fs::path appdata = folder / "appdata";
  // runChild is called directly because probe() passes nothing but LD_LIBRARY_PATH, and this case
  // also needs its own data folder and registry file. The expected folder ends in a backslash
  // after "plot".
  const ChildResult result =
      runChild((folder / "printcore_probe").string(), {"init", "appdata"},
               {"LD_LIBRARY_PATH=" + bin.string(), "ZARN_APPDATA=" + appdata.string(),
                "ZARN_REGISTRY=" + (folder / "registry.reg").string()});
  EXPECT_EQ(result.lines, (Lines{"init 1", "appdata " + windowsPath(appdata) + "\\plot\\", "errors 0",
                                 "other-output none"}));
}

TEST_F(DriverBinding, WithoutPrintdeskresEveryAttemptSaysSoAndTheBuiltInTextsServe) {
  const fs::path folder = host("no-resources", false);
  // The "texts" line is the same as in the case with printdeskres present, so only the null
  // results and the error count tell the two apart.
  const ChildResult result = probe(folder, {"resources", "texts", "resources"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.lines, (Lines{"resources null", "texts 210.00 x 297.00 毫米 (横向)", "resources null",
                                 "errors 4", "other-output none"}))
      << "one line for each attempt: two here, and one for each of the two words";
}

TEST_F(DriverBinding, PrintdeskresIsTakenFromBesidePrintcoreAndKept) {
  const fs::path folder = host("resources");
  const std::string resources = windowsPath(folder / "printdeskres.so");
  const ChildResult result = probe(folder, {"resources", "texts", "resources", "exit"});
  EXPECT_EQ(result.lines, (Lines{"resources " + resources, "texts 210.00 x 297.00 毫米 (横向)",
                                 "resources " + resources, "exit 1", "errors 0", "other-output none"}));
}

TEST_F(DriverBinding, PrintcoresDetachAtTheEndFreesPrintdeskres) {
  const fs::path folder = host("detach");
  placeDriver(folder, "Drivers/zarnplotordriver.so");
  // No stop: the process ends with printdeskres and the driver library loaded.
  const ChildResult result = probe(folder, {"init", "resources", "bind"});
  EXPECT_EQ(result.exitCode, 0);
  ASSERT_EQ(result.lines.size(), 5u);
  EXPECT_EQ(result.lines[3], "errors 0");
}

}  // namespace
