// The plot and publish log: off, one file per second, one file, the first
// of two folders, an empty text, and a file that cannot be opened.
#include "PrintcoreTestSupport.h"

#include <printcore/publish/PlotUtility.h>

#include <win32/Files.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Checks what savePlotPublishLog writes, and its result of 1 when a text was logged and 0 when
// none was. Each test makes its folders, chooses the mode and the folder list through setLogging,
// calls the function and then looks at the files on disk. The mode and the folders are stored
// outside the fixture, so each test sets them before its first call.
class PlotLog : public PrintcoreTest {
 protected:
  // As the tests below use it, automatic is 0 for no log, 1 for a file named after the second and
  // 2 for one fixed file. Folders are separated by semicolons.
  void setLogging(int automatic, const std::wstring& folders) {
    CJwSystem::instance()->profileStore().setInt(L"General", L"AutomaticPlotLog", automatic);
    kvedSetEnv(L"LogFilePath", folders.c_str());
  }
  static std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order. Sorting makes lists comparable and puts the file
    // with the latest time stamp last.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(PlotLog, OffWritesNothing) {
  const std::string logs = folder("logs");
  setLogging(0, windows(logs));
  EXPECT_EQ(PlotUtility::savePlotPublishLog(L"line\n"), 0);
  EXPECT_TRUE(filesIn(logs).empty());
}

TEST_F(PlotLog, OneFileAppendsEveryTextAsItIsWithWindowsLineEnds) {
  const std::string logs = folder("logs");
  const std::string other = folder("other");
  setLogging(2, windows(logs) + L";" + windows(other));
  EXPECT_EQ(PlotUtility::savePlotPublishLog(L"a,\u7eb8"), 1);
  EXPECT_EQ(PlotUtility::savePlotPublishLog(L" b\n"), 1);
  EXPECT_EQ(filesIn(logs), std::vector<std::string>{"PlotandPublishLog.CSV"});
  // The character U+7EB8 is stored as the UTF-8 bytes e7 ba b8. No line end is added after the
  // first text, and the \n of the second becomes \r\n.
  EXPECT_EQ(zarnReadFile(logs + "/PlotandPublishLog.CSV"), "a,\xe7\xba\xb8 b\r\n") << "the texts run on";
  EXPECT_TRUE(filesIn(other).empty()) << "only the first folder";
}

TEST_F(PlotLog, OneFilePerSecond) {
  const std::string logs = folder("logs");
  setLogging(1, windows(logs));
  // The clock the log's names come from.
  const auto second = [] { return std::time(nullptr); };
  // Two calls within one second share a file.
  for (auto start = second(); second() == start;) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Called just after the clock has moved on, which leaves the two calls nearly a whole second to
  // share.
  EXPECT_EQ(PlotUtility::savePlotPublishLog(L"one\n"), 1);
  EXPECT_EQ(PlotUtility::savePlotPublishLog(L"two\n"), 1);
  std::vector<std::string> files = filesIn(logs);
  // Two files are allowed, as the second can still change between the calls on a slow machine.
  ASSERT_LE(files.size(), 2u);
  for (auto start = second(); second() == start;) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(PlotUtility::savePlotPublishLog(L"three\n"), 1);
  files = filesIn(logs);
  ASSERT_GE(files.size(), 2u);
  for (const std::string& name : files) {
    EXPECT_EQ(name.rfind("PlotandPublishLog", 0), 0u);
    // The sample name only gives the length: the prefix, fourteen digits and the extension.
    EXPECT_EQ(name.size(), std::string("PlotandPublishLog20240101120000.CSV").size()) << name;
  }
  EXPECT_EQ(zarnReadFile(logs + "/" + files.back()), "three\r\n");
}

TEST_F(PlotLog, NothingToWriteOrNowhereToWriteIsZero) {
  const std::string logs = folder("logs");
  setLogging(2, windows(logs));
  EXPECT_EQ(PlotUtility::savePlotPublishLog(L""), 0);
  EXPECT_EQ(PlotUtility::savePlotPublishLog(nullptr), 0);
  fs::create_directories(logs + "/PlotandPublishLog.CSV");  // a folder where the file should be
  EXPECT_EQ(PlotUtility::savePlotPublishLog(L"x\n"), 0);
  // A folder that does not exist is not a place to log to, and the result is 0.
  setLogging(2, windows(logs) + L"\\missing");
  EXPECT_EQ(PlotUtility::savePlotPublishLog(L"x\n"), 0);
  CJwSystem::instance()->profileStore().setString(L"General", L"LogFilePath", L"");
  EXPECT_EQ(PlotUtility::savePlotPublishLog(L"x\n"), 0) << "no folder named";
}

TEST_F(PlotLog, AFailedWriteIsNoLogWritten) {
  const std::string logs = folder("logs");
  setLogging(2, windows(logs));
  zarnFailNextFileWrite(ERROR_DISK_FULL);
  EXPECT_EQ(PlotUtility::savePlotPublishLog(L"lost\n"), 0);
  // Takes the prepared failure back, so that it cannot reach a write in a later test.
  zarnFailNextFileWrite(ERROR_SUCCESS);
}

}  // namespace
