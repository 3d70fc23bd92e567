// The devices of the configuration manager as a user's script reaches
// them: a Windows printer of the spool folder whose driver "HPDriver.ini"
// lists, a PC3 file for a driver of the driver library, their media, an
// unknown device, and the printers hidden by the profile.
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

// Runs the zarn program on a small made-up system and compares the device and media lines it
// prints with fixed lists. The fixture builds spool, application data and plot folders anew for
// each test; run() then writes a registry and a script, starts zarn through the shell and filters
// its output. Paths pass through two steps on their way into the registry, first to Windows
// separators and then to doubled backslashes. The unfiltered output stays in the fixture, so a
// failing comparison can show it.
std::string windowsForm(const std::string& native) {
  std::string path = native;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// A string in a registry file uses the backslash as its escape sign, so C:\plot must be written
// C:\\plot.
std::string doubledBackslashes(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return out;
}

// The probe's answer lines ("device: ..." and "media: ..."), in order.
std::vector<std::string> deviceAnswers(const std::string& out) {
  std::vector<std::string> found;
  std::istringstream in(out);
  // rfind with position 0 tests only the start of the line, so a prompt that mentions a device
  // further along is not taken for an answer.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("device: ", 0) == 0 || line.rfind("media: ", 0) == 0) found.push_back(line);
  return found;
}

class DevicesScript : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = zarnTestTempDir() + "/devices-script";
    // The tests use the same folder name, so files left by an earlier one must go first.
    fs::remove_all(dir);
    fs::create_directories(dir + "/spool/Zarn Office");
    fs::create_directories(dir + "/appdata/Drivers");
    fs::create_directories(dir + "/plot");
    // Paper sizes are in tenths of a millimetre: 2100 by 2970 is A4's 210 by 297 mm.
    zarnWriteFile(dir + "/spool/Zarn Office/printer.ini",
                  "[Printer]\nPort=USB001\nDriver=Zarn Wide Format 2\nDefault=1\n"
                  "[Papers]\n9=A4,2100,2970\n8=A3,2970,4200\n"
                  "[Device]\nResolution=600\nMargins=42,50,43,60\nMinExtent=1000,1000\nMaxExtent=4200,4200\n");
    // The listed name "Zarn Wide" is only the start of the printer's driver name "Zarn Wide Format
    // 2"; the first test relies on that being enough.
    zarnWriteFile(dir + "/appdata/Drivers/HPDriver.ini", "[General]\nDriverCount=1\nDriver0=Zarn Wide\n");
    const std::string make = ztesting::python3() + " '" PLOT_FILES_SCRIPT "' driver '" + dir + "/plot/trace.pc3' 'Zarn Trace 1.0'";
    // A fatal failure in SetUp keeps the test body from running without its PC3 file.
    ASSERT_EQ(std::system(make.c_str()), 0);
  }

  // Runs the script with "PrinterConfigDir" on the plot folder and the
  // profile's further General values; the probe's answers.
  std::vector<std::string> run(const std::string& script, const std::string& generalValues = "") {
    const std::string registry = dir + "/registry.reg";
    const char profile[] = "HKEY_CURRENT_USER\\Software\\Tessarix\\Zarn\\R1\\Profiles\\<<Unnamed Profile>>";
    // The default value names the current profile, whose General key follows. generalValues lands
    // at the end of that key, so it must consist of whole registry lines, each with its own line
    // end.
    zarnWriteFile(registry, std::string("; Zarn registry\n\n[HKEY_CURRENT_USER\\Software\\Tessarix\\Zarn\\R1\\Profiles]\n") +
                                "@=\"<<Unnamed Profile>>\"\n\n[" + profile + "\\General]\n\"PrinterConfigDir\"=\"" +
                                doubledBackslashes(windowsForm(dir + "/plot")) + "\"\n" + generalValues);
    zarnWriteFile(dir + "/devices.scr", script);
    const std::string command = "cd '" + dir + "' && ZARN_SPOOL='" + dir + "/spool' ZARN_REGISTRY='" + registry +
                                "' ZARN_APPDATA='" + dir + "/appdata' '" ZARN_EXECUTABLE
                                "' --modules kitbase,plotprobe devices.scr >out.txt 2>err.txt";
    // system() returns a wait status, not the exit code, so a zarn ended by a signal fails the
    // WIFEXITED test.
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(zarnReadFile(dir + "/err.txt"), "") << "a clean run and unload";
    out = zarnReadFile(dir + "/out.txt");
    return deviceAnswers(out);
  }

  std::string dir;
  std::string out;
};

TEST_F(DevicesScript, DevicesAndTheirMediaTurnedAndReversedForAListedDriver) {
  // The order counts: printer.ini lists A4 before A3, yet A3 is expected first, each paper turned
  // and then upright. The turned entries' numbers are 131072 plus the paper's number, so 8 gives
  // 131080 and 9 gives 131081.
  const std::vector<std::string> expected = {
      "device: Zarn Office type 0", "device: trace.pc3 type 1",
      "media: User131080 | A3 横向", "media: A3 | A3 纵向",
      "media: User131081 | A4 横向", "media: A4 | A4 纵向",
      "media: A4 | A4",             "media: User65836 | Zarn Strip 200 x 100 mm",
      "media: failed 520"};
  EXPECT_EQ(run("PLOTPROBE Devices\nPLOTPROBE Media Zarn Office\nPLOTPROBE Media trace.pc3\nPLOTPROBE Media Nobody\n"),
            expected)
      << out;
}

TEST_F(DevicesScript, HiddenSystemPrintersLeaveThePC3FileAlone) {
  // The spool printer is still on disk and is missing from the answer only through the added
  // registry value.
  const std::vector<std::string> expected = {"device: trace.pc3 type 1"};
  EXPECT_EQ(run("PLOTPROBE Devices\n", "\"HideSystemPrinters\"=dword:00000001\n"), expected) << out;
}

}  // namespace
