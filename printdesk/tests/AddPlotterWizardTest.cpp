// The add-plotter wizard run by its command with script lines: the paths
// for a plotter model (to a file, a port, background plotting) and for a
// Windows printer, the name page's refusals, the calibration from its last
// page, and the new configuration file read back by an outside reader.
#include "PrintdeskTestSupport.h"

#include "printdesk/plotconfig/AddPlotterWizard.h"

#include <testing/Python.h>
#include <printcore/devices/PC3Template.h>

#include <win32/Files.h>
#include <win32/Utf16.h>
#include <mfc/DialogScript.h>
#include <mfc/MessageBox.h>
#include <mfc/ScriptLines.h>

#include <cstdio>
#include <map>
#include <set>

namespace {

std::vector<PlotUtility::PlotLayout> wizardTestPlots;
int recordWizardTestPlot(PlotUtility::PlotLayout* record, void*) {
  wizardTestPlots.push_back(*record);
  return 1;
}

class AddPlotterWizard : public PrintdeskTest {
 protected:
  void SetUp() override {
    PrintdeskTest::SetUp();
    zarnClearScriptLines();
    zarnClearMessageBoxRecords();
    // The driver list template the model page reads, where the host's
    // file search finds support files.
    support = std::filesystem::path(std::getenv("ZARN_APPDATA")) / "Support";
    std::filesystem::create_directories(support);
    CPC3Template drivers;
    CompanyDriver zarn;
    zarn.name = L"Zarn";
    zarn.drivers.push_back(DriverData{L"Trace Plotter", 1, L"", L"Zarn Trace 1.0", L"FILE:", L"", L"Trace of calls", L"trc"});
    zarn.drivers.push_back(DriverData{L"Raster Plotter", 1, L"", L"Zarn Raster 1.0", L"LPT1:", L"", L"Raster pages", L"png"});
    CompanyDriver pens;
    pens.name = L"Pens";
    pens.drivers.push_back(DriverData{L"Pen Plotter", 2, L"", L"HPGL 1.0", L"COM1:", L"", L"HP-GL pens", L"plt"});
    drivers.companies = {zarn, pens};
    ASSERT_EQ(drivers.Save2File(windowsPath(support / "zarn.ptm").c_str()), 1);
    const char* spool = std::getenv("ZARN_SPOOL");
    ASSERT_NE(spool, nullptr);
    std::filesystem::create_directories(std::filesystem::path(spool) / "Office");
    ASSERT_TRUE(zarnWriteFile((std::filesystem::path(spool) / "Office" / "printer.ini").string(),
                              "[Printer]\nPort=LPT1:\n[Papers]\n9=A4,2100,2970\n[Device]\nMargins=42,50,43,60\n"));
    pmpFolder = configFolder / "pmp";
    std::filesystem::create_directories(pmpFolder);
    kvedSetEnv(L"PrinterDescDir", windowsPath(pmpFolder).c_str());
    wizardTestPlots.clear();
    previousPlot = setPrintCalibration(recordWizardTestPlot);
  }
  void TearDown() override {
    setPrintCalibration(previousPlot);
    std::filesystem::remove(support / "zarn.ptm");
    EXPECT_EQ(zarnQueuedScriptLines(), 0u) << "a line was left unread";
    zarnClearScriptLines();
    PrintdeskTest::TearDown();
  }
  // ADDPLWIZ at the keyboard, its dialog lines after it.
  void run(const std::wstring& lines) {
    zarnClearScriptLines();
    zarnClearMessageBoxRecords();
    zarnCommandLine().clear();
    zarnEditorInput().queue((L"addplwiz\n" + lines).c_str());
    zarnRunScript();
  }
  std::set<std::string> configurations() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(configFolder))
      if (entry.is_regular_file()) names.insert(std::filesystem::relative(entry.path(), configFolder).string());
    return names;
  }
  // The outside reader's fields of a configuration file in the folder.
  std::map<std::string, std::string> readerFields(const std::string& name) const {
    std::map<std::string, std::string> fields;
    const std::string command =
        "cd '" + configFolder.string() + "' && " + ztesting::python3() + " '" ZARN_PC3_READER "' '" + name + "' 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[512];
      size_t read;
      while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, read);
      pclose(pipe);
    }
    size_t at = 0;
    while (at < out.size()) {
      const size_t end = out.find('\n', at);
      const std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
      const size_t equals = line.find('=');
      if (equals != std::string::npos) fields[line.substr(0, equals)] = line.substr(equals + 1);
      at = end == std::string::npos ? out.size() : end + 1;
    }
    return fields;
  }
  static std::vector<std::wstring> messages() {
    std::vector<std::wstring> texts;
    for (const ZarnMessageBoxRecord& record : zarnMessageBoxRecords()) texts.push_back(record.text);
    return texts;
  }
  static std::string reports() {
    std::string text;
    for (const std::wstring& report : zarnScriptLineReports()) text += zarnToUtf8(report) + "\n";
    return text;
  }

  std::filesystem::path support;
  std::filesystem::path pmpFolder;
  PrintCalibrationFunction previousPlot = nullptr;
};

// Introduction, Begin (this computer), a model, no import, the port page,
// a name, Finish: the new file in the configuration folder holds the
// model's driver and the port chosen.
TEST_F(AddPlotterWizard, AModelBecomesANewConfigurationFile) {
  const struct {
    const char* what;
    const wchar_t* model;
    const wchar_t* ports;
    const char* file;
    const char* port;
    const char* inputTimeout;
    const char* rate;
  } kCases[] = {
      {"a trace plotter to a file", L"pick 1022 Zarn\npick 1020 Trace Plotter\n", L"", "MyTrace.pc3", "FILE:", "0", "0"},
      {"a raster plotter in the background", L"pick 1022 Zarn\npick 1020 Raster Plotter\n", L"check 1079 1\n",
       "MyRaster.pc3", "", "0", "0"},
      {"a pen plotter on a serial port at 19200", L"pick 1022 Pens\n",
       L"click 1031\npick 5922 9\nok\n", "MyPens.pc3", "COM1:", "5000", "19200"},
      {"a trace plotter on the parallel port", L"pick 1022 Zarn\n", L"check 1077 1\ncell 1024 0 0\n", "MyParallel.pc3",
       "LPT1:", "3000", "0"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::wstring name(c.file, c.file + std::strlen(c.file) - 4);
    run(std::wstring(L"click 12324\nclick 12324\n") + c.model + L"click 12324\nclick 12324\n" + c.ports +
        L"click 12324\ntype 1010 " + name + L"\nclick 12324\nclick 12325\n");
    EXPECT_TRUE(zarnScriptLineReports().empty()) << reports();
    EXPECT_TRUE(messages().empty());
    std::map<std::string, std::string> fields = readerFields(c.file);
    ASSERT_FALSE(fields.empty()) << c.file;
    EXPECT_EQ(fields["printer_type"], "1");
    EXPECT_EQ(fields["port"], c.port);
    EXPECT_EQ(fields["port_inputtime"], c.inputTimeout);
    EXPECT_EQ(fields["port_rate"], c.rate);
    EXPECT_EQ(fields["rasterandrenderdpi"], "5");
    EXPECT_EQ(fields["oledpi"], "6");
    EXPECT_EQ(fields["globaldpi"], "50");
    EXPECT_EQ(fields["overwrite"], "0");
    // Named once on the command line, by its full path.
    const std::wstring line = L"\n绘图仪配置已写入 " + zarnWidePath(configFolder / c.file) + L"。";
    const std::wstring said = transcript();
    const size_t at = said.find(line);
    EXPECT_NE(at, std::wstring::npos) << zarnToUtf8(said);
    EXPECT_EQ(said.find(line, at + 1), std::wstring::npos);
  }
  std::map<std::string, std::string> trace = readerFields("MyTrace.pc3");
  EXPECT_EQ(trace["driverinner"], "Zarn Trace 1.0");
  EXPECT_EQ(trace["driverstring"], "Trace Plotter");
  EXPECT_EQ(trace["description"], "Trace of calls");
  EXPECT_EQ(trace["extension"], "trc");
  EXPECT_EQ(readerFields("MyPens.pc3")["driverinner"], "HPGL 1.0");
}

// The Windows printer path, first chosen and left for this computer and
// chosen again: its pages are made afresh. The printer's configuration is
// calibrated from the last page; Finish writes it naming the PMP file.
TEST_F(AddPlotterWizard, AWindowsPrinterIsCalibratedBeforeItIsWritten) {
  run(L"click 12324\ncheck 1001 1\ncheck 1013 1\ncheck 1001 1\nclick 12324\n"
      L"pick 1028 Office\nclick 12324\nclick 12324\ntype 1010 Office Copy\nclick 12324\n"
      L"click 1017\n"
      L"pick 1013 A4\nclick 12324\ntype 1005 100\ntype 1004 200\nclick 12324\n"
      L"type 1002 99\ntype 1008 202\nclick 12324\ntype 1003 OfficeCal\nclick 12324\nclick 12325\n"
      L"click 12325\n");
  EXPECT_TRUE(zarnScriptLineReports().empty()) << reports();
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(wizardTestPlots.size(), 1u);
  std::map<std::string, std::string> fields = readerFields("Office Copy.pc3");
  ASSERT_FALSE(fields.empty());
  EXPECT_EQ(fields["printer_type"], "0");
  EXPECT_EQ(fields["plot_name"], "Office");
  EXPECT_EQ(fields["pmpfile"], zarnToUtf8(windowsPath(pmpFolder) + L"\\OfficeCal.pmp"));
  PC3File pmp;
  ASSERT_TRUE(pmp.importPMP(CString((windowsPath(pmpFolder) + L"\\OfficeCal.pmp").c_str())));
  EXPECT_NEAR(pmp.get_pmpscaleX(), 100.0 / 99, 1e-6);
  EXPECT_NEAR(pmp.get_pmpscaleY(), 200.0 / 202, 1e-6);
}

// Cancel on the last page after a calibration: the PMP file the calibration
// wrote for the dropped configuration goes too; other PMP files stay.
TEST_F(AddPlotterWizard, CancelAfterACalibrationLeavesNoPmpFileBehind) {
  ASSERT_TRUE(zarnWriteFile((pmpFolder / "Other.pmp").string(), "kept"));
  run(L"click 12324\ncheck 1001 1\nclick 12324\n"
      L"pick 1028 Office\nclick 12324\nclick 12324\ntype 1010 Office Copy\nclick 12324\n"
      L"click 1017\n"
      L"pick 1013 A4\nclick 12324\ntype 1005 100\ntype 1004 200\nclick 12324\n"
      L"type 1002 99\ntype 1008 202\nclick 12324\ntype 1003 OfficeCal\nclick 12324\nclick 12325\n"
      L"cancel\n");
  EXPECT_TRUE(zarnScriptLineReports().empty()) << reports();
  EXPECT_EQ(wizardTestPlots.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(pmpFolder / "OfficeCal.pmp"));
  EXPECT_FALSE(std::filesystem::exists(configFolder / "Office Copy.pc3"));
  EXPECT_EQ(zarnReadFile((pmpFolder / "Other.pmp").string()), "kept");
}

// Calibration is offered for Windows printers only.
TEST_F(AddPlotterWizard, CalibrationIsOfferedForWindowsPrintersOnly) {
  const struct {
    const char* what;
    const wchar_t* path;
    bool offered;
  } kCases[] = {
      {"a plotter model", L"click 12324\npick 1022 Zarn\nclick 12324\nclick 12324\nclick 12324\n", false},
      {"a Windows printer", L"check 1001 1\nclick 12324\nclick 12324\nclick 12324\n", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A disabled button is reported; an enabled one opens the calibration,
    // which the first cancel ends.
    run(std::wstring(L"click 12324\n") + c.path + L"click 12324\nclick 1017\ncancel\n" + (c.offered ? L"cancel\n" : L""));
    EXPECT_EQ(zarnScriptLineReports().size(), c.offered ? 0u : 1u) << reports();
    EXPECT_EQ(configurations(), (std::set<std::string>{"Raster.pc3", "Trace.pc3"})) << "cancel writes nothing";
  }
}

// The name page's refusals, each with its message; the page stays.
TEST_F(AddPlotterWizard, NamesThatCannotBeNewFilesAreRefused) {
  const std::wstring folder = windowsPath(configFolder) + L"\\";
  const int room = 260 - static_cast<int>(folder.size()) - 4;
  const struct {
    const char* what;
    std::wstring name;
    const wchar_t* message;
  } kCases[] = {
      {"blanks only", L"   ", L"请输入文件名。"},
      {"a name of 257 characters with the folder", std::wstring(static_cast<size_t>(room + 1), L'n'),
       L"文件名太长。请输入较短的文件名。"},
      {"a full path of 257 characters", std::wstring(static_cast<size_t>(room - 3), L'n'),
       L"系统找不到指定的路径。"},
      {"a full path of 260 characters", std::wstring(static_cast<size_t>(room), L'n'),
       L"系统找不到指定的路径。"},
      {"a configuration that exists", L"Trace", L"文件存在。"},
      {"the same with its extension", L"Trace.pc3", L"文件存在。"},
      {"a folder that is a file", L"Trace.pc3\\Inner", L"文件名、目录名或卷标语法不正确。"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    run(L"click 12324\nclick 12324\npick 1022 Zarn\nclick 12324\nclick 12324\nclick 12324\ntype 1010 " + c.name +
        L"\nclick 12324\nok\ncancel\n");
    EXPECT_TRUE(zarnScriptLineReports().empty()) << reports();
    EXPECT_EQ(messages(), std::vector<std::wstring>{c.message});
    EXPECT_EQ(configurations(), (std::set<std::string>{"Raster.pc3", "Trace.pc3"}));
  }
}

// A slash in the name is written as "_": a configuration of that name is
// there already and is refused as existing, not replaced.
TEST_F(AddPlotterWizard, ANameWrittenWithAnUnderscoreIsCheckedAsWritten) {
  ASSERT_TRUE(zarnWriteFile((configFolder / "Shop_Floor.pc3").string(), "another plotter"));
  run(L"click 12324\nclick 12324\npick 1022 Zarn\nclick 12324\nclick 12324\nclick 12324\ntype 1010 Shop/Floor"
      L"\nclick 12324\nok\ncancel\n");
  EXPECT_TRUE(zarnScriptLineReports().empty()) << reports();
  EXPECT_EQ(messages(), std::vector<std::wstring>{L"文件存在。"});
  EXPECT_EQ(zarnReadFile((configFolder / "Shop_Floor.pc3").string()), "another plotter");
}

// A name with a sub-folder makes the folder and writes the file there; a
// name typed with ".pc3" gets no second one.
TEST_F(AddPlotterWizard, SubFoldersAreMadeAndTheExtensionIsNotDoubled) {
  const struct {
    const wchar_t* name;
    const char* file;
  } kCases[] = {{L"Shop\\Floor\\Cutter", "Shop/Floor/Cutter.pc3"}, {L"Cutter.PC3", "Cutter.PC3"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    run(std::wstring(L"click 12324\nclick 12324\npick 1022 Zarn\nclick 12324\nclick 12324\nclick 12324\ntype 1010 ") +
        c.name + L"\nclick 12324\nclick 12325\n");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(readerFields(c.file)["driverinner"], "Zarn Trace 1.0");
  }
}

// A configuration that cannot be written keeps the wizard on its last page
// with the message; the next Finish writes it.
TEST_F(AddPlotterWizard, AFailedWriteKeepsTheWizard) {
  std::set<std::string> during;
  zarnQueueModalHandler([&](CDialog& live) {
    zarnQueueScriptLines(L"click 12324\nclick 12324\npick 1022 Zarn\nclick 12324\nclick 12324\nclick 12324\n"
                         L"type 1010 Failing\nclick 12324\n");
    zarnDriveDialogFromScript(live);
    zarnFailNextFileWrite();
    zarnQueueScriptLines(L"click 12325\nok\n");
    zarnDriveDialogFromScript(live);
    during = configurations();
    zarnQueueScriptLines(L"click 12325\n");
    zarnDriveDialogFromScript(live);
  });
  EXPECT_EQ(showAddPlotterWizard(), 5100);
  EXPECT_EQ(during, (std::set<std::string>{"Raster.pc3", "Trace.pc3"}));
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].find(L"Failing.pc3"), std::wstring::npos) << zarnToUtf8(messages()[0]);
  EXPECT_EQ(readerFields("Failing.pc3")["driverinner"], "Zarn Trace 1.0");
}

// The ports page: the file choice for a driver's "FILE:" port, the port
// list without "FILE:" and with the printer on its port; showing all adds
// the printers found on ports and then the connected ones (the spooler
// lists its printers as both), which cannot be configured.
TEST_F(AddPlotterWizard, ThePortsPageFollowsTheConfiguredPort) {
  std::vector<std::wstring> ports, printers;
  bool fileChecked = false, listEnabled = true;
  zarnQueueModalHandler([&](CDialog& live) {
    zarnQueueScriptLines(L"click 12324\nclick 12324\npick 1022 Zarn\nclick 12324\nclick 12324\n");
    zarnDriveDialogFromScript(live);
    CPropertyPage* page = static_cast<CPropertySheet&>(live).GetActivePage();
    fileChecked = page->IsDlgButtonChecked(1078) == BST_CHECKED;
    listEnabled = page->GetDlgItem(1024)->IsWindowEnabled() != FALSE;
    zarnQueueScriptLines(L"check 1077 1\ncheck 1040 1\n");
    zarnDriveDialogFromScript(live);
    auto* list = static_cast<CListCtrl*>(CWnd::FromHandlePermanent(page->GetDlgItem(1024)->GetSafeHwnd()));
    for (int row = 0; row < list->GetItemCount(); ++row) {
      ports.emplace_back(list->GetItemText(row, 0).GetString());
      printers.emplace_back(list->GetItemText(row, 2).GetString());
    }
    zarnQueueScriptLines((L"cell 1024 " + std::to_wstring(ports.size() - 1) + L" 0\nclick 1031\nok\nclick 1018\nok\ncancel\n").c_str());
    zarnDriveDialogFromScript(live);
  });
  showAddPlotterWizard();
  EXPECT_TRUE(fileChecked);
  EXPECT_FALSE(listEnabled);
  EXPECT_EQ(ports, (std::vector<std::wstring>{L"LPT1:", L"COM1:", L"Office", L"Office"}));
  EXPECT_EQ(printers, (std::vector<std::wstring>{L"Office", L"", L"", L"Office"}));
  EXPECT_EQ(messages(), std::vector<std::wstring>{L"无法配置端口"});
  EXPECT_TRUE(zarnScriptLineReports().empty()) << reports();
  bool explained = false;
  for (const auto& record : zarnModalRecords()) explained = explained || record.caption == L"后台打印";
  EXPECT_TRUE(explained) << "the note on background plotting was shown";
}

// The last page's editor works on the new configuration: what it changes
// is what Finish writes.
TEST_F(AddPlotterWizard, TheEditorChangesTheNewConfigurationBeforeItIsWritten) {
  run(L"click 12324\nclick 12324\npick 1022 Zarn\nclick 12324\nclick 12324\nclick 12324\ntype 1010 Edited\n"
      L"click 12324\nclick 1021\npick 5440 0\ntype 1023 Edited in the wizard\nok\nclick 12325\n");
  EXPECT_TRUE(zarnScriptLineReports().empty()) << reports();
  std::map<std::string, std::string> fields = readerFields("Edited.pc3");
  EXPECT_EQ(fields["description"], "Edited in the wizard");
  EXPECT_EQ(fields["driverinner"], "Zarn Trace 1.0");
}

// Going back from the Windows printer path to this computer rebuilds the
// pages after Begin: the name page is filled afresh from the model's name,
// while the import page keeps the file it was given.
TEST_F(AddPlotterWizard, ChangingThePathRebuildsItsPages) {
  const std::filesystem::path pcp = configFolder / "old.pcp";
  ASSERT_TRUE(zarnWriteFile(pcp.string(), "pcp"));
  std::wstring firstName, secondName;
  zarnQueueModalHandler([&](CDialog& live) {
    auto& sheet = static_cast<CPropertySheet&>(live);
    zarnQueueScriptLines((L"click 12324\ncheck 1001 1\nclick 12324\nclick 12324\nclick 1025\n" + windowsPath(pcp) +
                          L"\nclick 12324\n").c_str());
    zarnDriveDialogFromScript(live);
    CString text;
    sheet.GetActivePage()->GetDlgItemText(1010, text);
    firstName = text.GetString();
    zarnQueueScriptLines(L"click 12323\nclick 12323\nclick 12323\ncheck 1013 1\nclick 12324\npick 1022 Zarn\n"
                         L"click 12324\nclick 12324\nclick 12324\n");
    zarnDriveDialogFromScript(live);
    sheet.GetActivePage()->GetDlgItemText(1010, text);
    secondName = text.GetString();
    zarnQueueScriptLines(L"click 12324\nclick 12325\n");
    zarnDriveDialogFromScript(live);
  });
  EXPECT_EQ(showAddPlotterWizard(), 5100);
  EXPECT_TRUE(zarnScriptLineReports().empty()) << reports();
  EXPECT_EQ(firstName, L"Office");
  EXPECT_EQ(secondName, L"Trace Plotter");
  std::map<std::string, std::string> fields = readerFields("Trace Plotter.pc3");
  EXPECT_EQ(fields["printer_type"], "1");
  EXPECT_EQ(fields["stylefile"], zarnToUtf8(windowsPath(pcp)));
}

// With several configuration folders the new file goes into the first,
// whose name the value gives without a closing backslash.
TEST_F(AddPlotterWizard, TheFileGoesIntoTheFirstOfSeveralFolders) {
  const std::filesystem::path second = configFolder.parent_path() / (configFolder.filename().string() + "-second");
  std::filesystem::create_directories(second);
  kvedSetEnv(L"PrinterConfigDir", (windowsPath(configFolder) + L";" + windowsPath(second)).c_str());
  run(L"click 12324\nclick 12324\npick 1022 Zarn\nclick 12324\nclick 12324\nclick 12324\ntype 1010 First\n"
      L"click 12324\nclick 12325\n");
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(readerFields("First.pc3")["driverinner"], "Zarn Trace 1.0");
  EXPECT_TRUE(std::filesystem::is_empty(second));
}

}  // namespace
