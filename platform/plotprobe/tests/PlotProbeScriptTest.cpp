// printcore started by plotprobe inside zarn, as a user's script reaches
// it: the plot folders of a seeded registry and their defaults, the driver
// library beside zarn, paper texts, the drawing's scales, the plot and
// publish log, and the last plot settings, with a clean unload.
#include <testing/TestSupport.h>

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

// Starts zarn once with a seeded registry and a script, then checks three results: the printed
// lines, the plot log and the registry as zarn left it. Small helpers turn paths into registry
// text and pick one key's values out of the stored file. Everything is read after the process has
// ended, so values written during unload count too. The lines are compared whole, which ties the
// expected texts to the exact wording of the probes.
std::string windowsPath(const std::string& native) {
  std::string path = native;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// A registry file value's text form: backslashes doubled.
std::string registryText(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return out;
}

// Line feeds are dropped but a carriage return would stay in the line, and a final line feed adds
// no empty line.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The value lines of one key in the registry file.
std::vector<std::string> keyValues(const std::string& registry, const std::string& key) {
  const std::vector<std::string> lines = linesOf(registry);
  std::vector<std::string> values;
  bool inKey = false;
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] == '[') {
      // The whole header must match, so a subkey such as General\Sub ends the key and is not
      // counted with it.
      inKey = line == "[" + key + "]";
      continue;
    }
    if (inKey && !line.empty()) values.push_back(line);
  }
  return values;
}

// Compares whole lines; a longer line that merely contains the wanted text does not count.
bool contains(const std::vector<std::string>& lines, const std::string& wanted) {
  return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

const char kProfile[] = "HKEY_CURRENT_USER\\Software\\Tessarix\\Zarn\\R1\\Profiles\\<<Unnamed Profile>>";

TEST(PlotProbeScript, PrintcoreStartsFromASeededRegistryAndAnswersTheScript) {
  const std::string dir = zarnTestTempDir() + "/plotprobe-script";
  // Only the log folder is made here; the application data folder is left for zarn to create.
  fs::create_directories(dir + "/logs");
  const std::string appdata = dir + "/appdata";
  const std::string logs = windowsPath(dir + "/logs");
  const std::string registry = dir + "/registry.reg";
  // PrinterConfigDir is seeded while the style, description and data folders are not, so the test
  // sees both a kept value and defaults. The log folder is given in Windows form, as the registry
  // stores it.
  zarnWriteFile(registry, std::string("; Zarn registry\n\n") +
                              "[HKEY_CURRENT_USER\\Software\\Tessarix\\Zarn\\R1\\Profiles]\n"
                              "@=\"<<Unnamed Profile>>\"\n\n[" + kProfile + "\\General]\n"
                              "\"AutomaticPlotLog\"=dword:00000002\n"
                              "\"LogFilePath\"=\"" + registryText(logs) + "\"\n"
                              "\"PrinterConfigDir\"=\"" + registryText("C:\\cfg\\one;C:\\cfg\\two") + "\"\n");
  // The words after each probe's keyword answer its prompts in turn, as in Paper 210 297 1 0. Log
  // takes the rest of the line, so its spaces and commas need no quotes.
  zarnWriteFile(dir + "/probe.scr",
                "GETENV PrinterStyleSheetDir\nGETENV PrinterConfigDir\nGETENV PrinterDescDir\nGETENV PrinterDataDir\n"
                "PLOTPROBE Driver\nPLOTPROBE Paper 210 297 1 0\nPLOTPROBE Scales\n"
                "PLOTPROBE Log first text, with commas\nPLOTPROBE Log second text\nPLOTPROBE Last\n");
  const std::string command = "cd '" + dir + "' && ZARN_REGISTRY='" + registry + "' ZARN_APPDATA='" + appdata +
                              "' '" ZARN_EXECUTABLE "' --modules kitbase,plotprobe probe.scr >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  // Stops here if zarn was ended by a signal, since the exit code below has a meaning only after a
  // normal exit.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(zarnReadFile(dir + "/err.txt"), "") << "a clean run and unload";

  const std::string out = zarnReadFile(dir + "/out.txt");
  const std::vector<std::string> lines = linesOf(out);
  // The command line shows paths in this system's form; the registry keeps Windows forms.
  const std::string base = windowsPath(fs::canonical(appdata).string());
  // canonical() throws for a missing path, so this also needs zarn to have created the folder. It
  // resolves links as well, so the expected text holds the real path.
  const std::string shownBase = fs::canonical(appdata).string();
  EXPECT_TRUE(contains(lines, "PrinterStyleSheetDir = " + shownBase + "/PrintStyles/")) << out;
  // The two seeded folders come back in Windows form and unchanged, while the default folders
  // around them are shown with forward slashes.
  EXPECT_TRUE(contains(lines, "PrinterConfigDir = C:\\cfg\\one;C:\\cfg\\two")) << "no such folder here\n" << out;
  EXPECT_TRUE(contains(lines, "PrinterDescDir = " + shownBase + "/plot/pmp/")) << out;
  EXPECT_TRUE(contains(lines, "PrinterDataDir = " + shownBase + "/plot/")) << out;
  const std::string zarnFolder = fs::path(ZARN_EXECUTABLE).parent_path().string();
  EXPECT_TRUE(contains(lines, "driver library: " + zarnFolder + "/Drivers/zarnplotordriver.so")) << out;
  EXPECT_TRUE(contains(lines, "paper: 210.00 x 297.00 毫米 (纵向)")) << out;
  EXPECT_TRUE(contains(lines, "scale: 1:1 type 16")) << out;
  // One line for each of the two Log probes; contains() could not tell one success from two.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "log: 1"), 2) << out;
  EXPECT_TRUE(contains(lines, "last: save 1 read 1")) << out;
  EXPECT_EQ(out.find("Cannot load printdeskres"), std::string::npos);

  // Compared byte for byte: the comma stays unquoted, the line feed added by the probe arrives as
  // a carriage return and line feed, and the file has no heading line.
  EXPECT_EQ(zarnReadFile(dir + "/logs/PlotandPublishLog.CSV"), "first text, with commas\r\nsecond text\r\n");

  const std::string stored = zarnReadFile(registry);
  const std::vector<std::string> general = keyValues(stored, std::string(kProfile) + "\\General");
  // The path is doubled again because the stored file is compared in its text form, before any
  // unescaping.
  EXPECT_TRUE(contains(general, "\"ACADDRV\"=\"" + registryText(base + "\\Drivers") + "\"")) << stored;
  // The script never sets TILEMODE, so the last settings are expected under Model because the
  // drawing starts in model space.
  const std::vector<std::string> model = keyValues(stored, std::string(kProfile) + "\\Previous plot settings\\Model");
  // The exact count catches a value that is dropped or added, which the samples below would miss.
  // A change to the stored settings must change this number.
  EXPECT_EQ(model.size(), 43u) << stored;
  // Samples of each stored form: real numbers as text with 15 decimals, whole numbers as
  // hexadecimal dwords, and a flag as the word True.
  for (const char* value : {"\"plotpaperWidth\"=\"210.000000000000000\"",
                            "\"plotPaperMarginsymin\"=\"6.500000000000000\"",
                            "\"plostdScale\"=\"1.000000000000000\"", "\"plotArea\"=dword:00000003",
                            "\"plotmodelType\"=\"True\""})
    EXPECT_TRUE(contains(model, value)) << value;
}

}  // namespace
