#pragma once
// A host session with printdesk's commands registered from its code in
// this program, printcore started, plotter configurations for the driver
// library's own drivers in the configuration folder, and a recorder in the
// plot engine's place.
#include "printdesk/PrintdeskApp.h"
#include "printdesk/PrintdeskCommands.h"
#include "printdesk/plot/OutputDevices.h"
#include "printdesk/plot/PlotEngineCalls.h"

#include <printcore/devices/PC3File.h>
#include <printcore/engine/PlotModule.h>

#include <host/EnvironmentValues.h>
#include <host/Host.h>
#include <host/Zarn.h>
#include <mfc/MessageBox.h>
#include <drawing/Db.h>
#include <testing/TestSupport.h>
#include <win32/DevMode.h>
#include <win32/Registry.h>
#include <win32/Shell.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// One call of the engine's raw-data entry.
struct RecordedPlot {
  PlotUtility::PlotLayout record;
  long copies = 0;
  bool toFile = false;
  std::wstring fileName;
};

inline std::vector<RecordedPlot>& recordedPlots() {
  static std::vector<RecordedPlot> plots;
  return plots;
}

inline int recordPlot(PlotUtility::PlotLayout* record, long copies, bool toFile, const CString& fileName) {
  recordedPlots().push_back(RecordedPlot{*record, copies, toFile, fileName.GetString()});
  return 1;
}

// The Windows form of a native path.
inline std::wstring windowsPath(const std::filesystem::path& path) {
  std::wstring text = zarnWidePath(path);
  for (wchar_t& c : text)
    if (c == L'/') c = L'\\';
  return text;
}

// A configuration of one of the driver library's drivers, plotting to the
// given port, with the driver's default DEVMODE fetched at first use.
inline bool writeConfiguration(const std::filesystem::path& file, const wchar_t* driver, const wchar_t* port,
                               const wchar_t* extension) {
  PC3File config;
  config.set_printerType(PC3File::HdiDriver);
  config.set_driverinner(driver);
  config.set_driverstring(driver);
  config.set_plot_name(driver);
  config.set_port(port);
  config.setDefaultExtName(extension);
  return config.exportPC3(CString(windowsPath(file).c_str()));
}

class PrintdeskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tessarix");
    session = std::make_unique<ZarnSession>();
    zarnClearMessageBoxRecords();
    zarnClearMessageBoxAnswers();
    zarnClearShellExecuteRecords();
    // The spooler's printers of earlier tests go.
    if (const char* spool = std::getenv("ZARN_SPOOL")) {
      std::error_code ignored;
      std::filesystem::remove_all(spool, ignored);
      std::filesystem::create_directories(spool, ignored);
    }
    configFolder = std::filesystem::path(zarnTestTempDir()) / ("plotters-" + std::to_string(++folderNumber));
    std::filesystem::create_directories(configFolder);
    ASSERT_TRUE(writeConfiguration(configFolder / "Trace.pc3", L"Zarn Trace 1.0", L"FILE:", L"trc"));
    ASSERT_TRUE(writeConfiguration(configFolder / "Raster.pc3", L"Zarn Raster 1.0", L"LPT1:", L""));
    kvedSetEnv(L"PrinterConfigDir", windowsPath(configFolder).c_str());
    InitPlotInstance();
    startPrintdesk();
    recordedPlots().clear();
    previousEngine = setPrintWithRawData(recordPlot);
  }
  void TearDown() override {
    setPrintWithRawData(previousEngine);
    stopPrintdesk();
    ExitPlotInstance();
    if (OdDbDatabase* db = database()) {
      EXPECT_EQ(db->numOpenObjects(), 0) << "an object was left open";
    }
    session.reset();
  }

  static OdDbDatabase* database() {
    KvApDocumentManager* manager = kvDocManagerPtr();
    return manager && manager->curDocument() ? manager->curDocument()->database() : nullptr;
  }
  static void setShort(const wchar_t* name, short value) {
    resbuf buffer{};
    buffer.restype = RTSHORT;
    buffer.resval.rint = value;
    ASSERT_EQ(kvedSetVar(name, &buffer), RTNORM) << "setting a variable";
  }
  static short shortVariable(const wchar_t* name) {
    resbuf buffer{};
    EXPECT_EQ(kvedGetVar(name, &buffer), RTNORM);
    return buffer.resval.rint;
  }
  static bool printed(const std::wstring& text) {
    return zarnCommandLine().text().find(text) != std::wstring::npos;
  }
  static std::wstring transcript() { return zarnCommandLine().text(); }
  // The answers typed at the keyboard, one per line, after the command.
  static void typeCommand(const std::wstring& command, const std::vector<std::wstring>& answers) {
    std::wstring text = command + L"\n";
    for (const std::wstring& answer : answers) text += answer + L"\n";
    zarnCommandLine().clear();
    zarnClearPromptLog();
    zarnEditorInput().queue(text.c_str());
    zarnRunScript();
  }
  // The same from a script file: the command runs as a program's.
  static void scriptCommand(const std::wstring& command, const std::vector<std::wstring>& answers) {
    std::vector<std::wstring> lines{command};
    lines.insert(lines.end(), answers.begin(), answers.end());
    zarnCommandLine().clear();
    zarnClearPromptLog();
    zarnRunScriptFile(lines);
  }
  // The status the last prompt of the given text answered, or 0.
  static int statusOf(const std::wstring& promptStart) {
    int status = 0;
    for (const ZarnPromptRecord& record : zarnPromptLog())
      if (record.prompt.find(promptStart) != std::wstring::npos) status = record.status;
    return status;
  }
  static int promptCount(const std::wstring& promptStart) {
    int count = 0;
    for (const ZarnPromptRecord& record : zarnPromptLog())
      if (record.prompt.find(promptStart) != std::wstring::npos) ++count;
    return count;
  }

  std::unique_ptr<ZarnSession> session;
  std::filesystem::path configFolder;
  PrintWithRawDataFunction previousEngine = nullptr;
  static inline int folderNumber = 0;
};
