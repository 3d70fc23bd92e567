// The plotter calibration wizard driven by script lines: from the plotter
// configuration editor's calibration panel and on its own, with the test
// plot it hands to the engine, the PMP file it writes (read back) and the
// refusals of bad input.
#include "PrintdeskTestSupport.h"

#include "printdesk/plotconfig/CalibrationWizard.h"
#include "printdesk/plotconfig/PrinterConfigDlg.h"
#include "printdesk/plot/PlotEngineCalls.h"

#include <win32/Files.h>
#include <win32/Utf16.h>
#include <mfc/DialogScript.h>
#include <mfc/MessageBox.h>
#include <mfc/ScriptLines.h>

#include <fstream>
#include <iterator>

namespace {

std::vector<PlotUtility::PlotLayout> testPlots;
int recordTestPlot(PlotUtility::PlotLayout* record, void*) {
  testPlots.push_back(*record);
  return 1;
}

std::string calibrationFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CalibrationWizard : public PrintdeskTest {
 protected:
  void SetUp() override {
    PrintdeskTest::SetUp();
    zarnClearScriptLines();
    zarnClearMessageBoxRecords();
    folder = std::filesystem::path(zarnTestTempDir()) / ("calibration-" + std::to_string(++folderCount));
    std::filesystem::create_directories(folder / "pmp");
    kvedSetEnv(L"PrinterDescDir", windowsPath(folder / "pmp").c_str());
    // A Windows printer with an inch and a millimetre paper; margins
    // left, top, right, bottom in tenths of a millimetre.
    const char* spool = std::getenv("ZARN_SPOOL");
    ASSERT_NE(spool, nullptr);
    std::filesystem::create_directories(std::filesystem::path(spool) / "Office");
    ASSERT_TRUE(zarnWriteFile((std::filesystem::path(spool) / "Office" / "printer.ini").string(),
                              "[Printer]\nPort=LPT1:\n[Papers]\n1=Letter,2159,2794\n9=A4,2100,2970\n"
                              "[Device]\nResolution=600\nMargins=42,50,43,60\n"));
    PC3File config;
    config.set_printerType(PC3File::SystemPrinter);
    ASSERT_TRUE(config.initysPlotInfo(L"Office"));
    ASSERT_TRUE(config.exportPC3(CString(file().c_str())));
    testPlots.clear();
    previousPlot = setPrintCalibration(recordTestPlot);
  }
  void TearDown() override {
    setPrintCalibration(previousPlot);
    EXPECT_EQ(zarnQueuedScriptLines(), 0u) << "a line was left unread";
    zarnClearScriptLines();
    zarnClearModalHandlers();
    PrintdeskTest::TearDown();
  }
  std::wstring file() const { return windowsPath(folder / "Office.pc3"); }
  CString pmpPath(const wchar_t* name) const { return CString((windowsPath(folder / "pmp") + L"\\" + name).c_str()); }
  std::unique_ptr<PC3File> loaded() const {
    auto config = std::make_unique<PC3File>();
    EXPECT_TRUE(config->initPC3(CString(file().c_str()), true));
    config->initDriverMrg();
    return config;
  }
  // The wizard on its own on `config`, every page, with these lines.
  static INT_PTR runWizard(PC3File& config, const std::wstring& lines, int mask = 31) {
    zarnQueueScriptLines(lines.c_str());
    CKvMainPropertySheet sheet(L"校准绘图仪");
    sheet.setPages(mask);
    EXPECT_EQ(sheet.setConfiguration(&config), 5100);
    sheet.SetWizardMode();
    return sheet.DoModal();
  }
  static std::string reports() {
    std::string text;
    for (const std::wstring& report : zarnScriptLineReports()) text += zarnToUtf8(report) + "\n";
    return text;
  }
  static std::vector<std::wstring> messages() {
    std::vector<std::wstring> texts;
    for (const ZarnMessageBoxRecord& record : zarnMessageBoxRecords()) texts.push_back(record.text);
    return texts;
  }

  std::filesystem::path folder;
  PrintCalibrationFunction previousPlot = nullptr;
  static inline int folderCount = 0;
};

// Paper A4, a test rectangle of 100 x 150 mm, measured as 98 x 151 mm, the
// PMP file "OfficeCal": the test plot goes to the printer, Finish writes
// the PMP file with the factors test / measured, and the editor's OK
// names it in the saved configuration.
TEST_F(CalibrationWizard, FromTheEditorTheFactorsReachThePmpFile) {
  zarnQueueScriptLines(
      L"tree 1008 绘图仪校准\nclick 1054\n"
      L"pick 1013 A4\nclick 12324\n"
      L"type 1005 100\ntype 1004 150\nclick 12324\n"
      L"type 1002 98\ntype 1008 151\nclick 12324\n"
      L"type 1003 OfficeCal\nclick 12324\n"
      L"click 12325\nok\n");
  CWnd* main = nullptr;
  EXPECT_EQ(callPlotterEdit(&main, CString(file().c_str())), IDOK);
  EXPECT_TRUE(zarnScriptLineReports().empty());
  EXPECT_TRUE(messages().empty());

  ASSERT_EQ(testPlots.size(), 1u);
  const PlotUtility::PlotLayout& plot = testPlots.front();
  EXPECT_EQ(std::wstring(plot.deviceName.c_str()), L"Office");
  EXPECT_EQ(plot.paperUnits, 1);
  const double kExpected[] = {210, 297, 4, 5, 4, 6, 0, 0, 100, 150};
  const double got[] = {plot.paperWidth,  plot.paperHeight, plot.leftMargin, plot.topMargin,
                        plot.rightMargin, plot.bottomMargin, plot.windowXmin, plot.windowYmin,
                        plot.windowXmax,  plot.windowYmax};
  for (size_t i = 0; i < std::size(got); ++i) EXPECT_DOUBLE_EQ(got[i], kExpected[i]) << i;

  const std::unique_ptr<PC3File> saved = loaded();
  EXPECT_EQ(saved->get_pmpfile(), pmpPath(L"OfficeCal.pmp"));
  EXPECT_EQ(saved->get_paper_size(), 9) << "the paper calibrated becomes the configuration's";
  PC3File pmp;
  ASSERT_TRUE(pmp.importPMP(pmpPath(L"OfficeCal.pmp")));
  EXPECT_NEAR(pmp.get_pmpscaleX(), 100.0 / 98.0, 1e-6);
  EXPECT_NEAR(pmp.get_pmpscaleY(), 150.0 / 151.0, 1e-6);
  EXPECT_EQ(pmp.get_pmpsheet(), CString(L"9"));
  EXPECT_DOUBLE_EQ(pmp.get_pmporiginX(), 0);
  EXPECT_DOUBLE_EQ(pmp.get_pmporiginY(), 0);
}

// Cancel on any page writes nothing: no PMP file, the configuration file
// as it was, its PMP file name unchanged.
TEST_F(CalibrationWizard, CancelWritesNothing) {
  const std::string before = calibrationFileBytes(folder / "Office.pc3");
  const struct {
    const char* where;
    const wchar_t* lines;
  } kCases[] = {
      {"on the paper page", L"cancel\n"},
      {"on the finish page", L"click 12324\nclick 12324\nclick 12324\nclick 12324\ncancel\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.where);
    zarnClearScriptLines();
    const std::wstring lines = std::wstring(L"tree 1008 绘图仪校准\nclick 1054\n") + c.lines + L"ok\n";
    zarnQueueScriptLines(lines.c_str());
    CWnd* main = nullptr;
    EXPECT_EQ(callPlotterEdit(&main, CString(file().c_str())), IDOK);
    EXPECT_TRUE(std::filesystem::is_empty(folder / "pmp"));
    EXPECT_EQ(calibrationFileBytes(folder / "Office.pc3"), before);
    EXPECT_TRUE(messages().empty());
  }
}

// The defaults of an inch and a millimetre paper, and the unit list
// turning the four values shown into the other unit and back.
TEST_F(CalibrationWizard, TheTestPageShowsThePapersDefaultsInItsUnit) {
  const struct {
    const wchar_t* paper;
    const wchar_t* shown[4];   // paper width, height, test width, height
    const wchar_t* other[4];   // after switching the unit
    const wchar_t* back[4];    // and back again
    int otherUnit;
  } kCases[] = {
      {L"Letter", {L"8.50", L"11.00", L"6.63", L"8.58"}, {L"216", L"279", L"168", L"218"},
       {L"8.50", L"10.98", L"6.61", L"8.58"}, 1},
      {L"A4", {L"210", L"297", L"168", L"237"}, {L"8.27", L"11.69", L"6.61", L"9.33"},
       {L"210", L"297", L"168", L"237"}, 0},
  };
  const int ids[4] = {1009, 1008, 1005, 1004};
  for (const auto& c : kCases) {
    SCOPED_TRACE(zarnToUtf8(c.paper));
    const std::unique_ptr<PC3File> config = loaded();
    CKvMainPropertySheet sheet(L"校准绘图仪");
    sheet.setPages(31);
    ASSERT_EQ(sheet.setConfiguration(config.get()), 5100);
    sheet.SetWizardMode();
    std::vector<std::wstring> shown, other, back;
    auto read = [&](std::vector<std::wstring>& into) {
      for (int id : ids) {
        CString text;
        sheet.GetActivePage()->GetDlgItemText(id, text);
        into.emplace_back(text.GetString());
      }
    };
    zarnQueueModalHandler([&](CDialog& live) {
      zarnQueueScriptLines((std::wstring(L"pick 1013 ") + c.paper + L"\nclick 12324\n").c_str());
      zarnDriveDialogFromScript(live);
      read(shown);
      zarnQueueScriptLines(c.otherUnit == 0 ? L"pick 2022 0\n" : L"pick 2022 1\n");
      zarnDriveDialogFromScript(live);
      read(other);
      zarnQueueScriptLines(c.otherUnit == 0 ? L"pick 2022 1\n" : L"pick 2022 0\n");
      zarnDriveDialogFromScript(live);
      read(back);
      live.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, std::vector<std::wstring>(std::begin(c.shown), std::end(c.shown)));
    EXPECT_EQ(other, std::vector<std::wstring>(std::begin(c.other), std::end(c.other)));
    EXPECT_EQ(back, std::vector<std::wstring>(std::begin(c.back), std::end(c.back)));
  }
}

// Bad input is refused with its message on its page; nothing is written.
TEST_F(CalibrationWizard, BadInputIsRefusedOnItsPage) {
  ASSERT_TRUE(zarnWriteFile((folder / "pmp" / "Taken.pmp").string(), "x"));
  const std::wstring toTest = L"pick 1013 A4\nclick 12324\n";
  const std::wstring toMeasured = toTest + L"type 1005 100\ntype 1004 150\nclick 12324\n";
  const std::wstring toName = toMeasured + L"type 1002 98\ntype 1008 151\nclick 12324\n";
  const struct {
    const char* what;
    std::wstring lines;
    const wchar_t* message;
    bool plotted;
  } kCases[] = {
      {"a negative test width", toTest + L"type 1005 -5\nclick 12324\n", L"图纸尺寸不能为零。请输入大于零的数。", false},
      {"a test width of letters", toTest + L"type 1005 abc\ntype 1004 12\nclick 12324\n",
       L"图纸尺寸不能为零。请输入大于零的数。", false},
      {"a test rectangle wider than the printable area", toTest + L"type 1005 205\nclick 12324\n",
       L"测试打印矩形的大小超出实际的可打印边界。请输入较小的宽度和高度。", false},
      {"exactly one millimetre of room", toTest + L"type 1005 200.5\nclick 12324\n",
       L"测试打印矩形的大小超出实际的可打印边界。请输入较小的宽度和高度。", false},
      {"a test rectangle taller than the printable area", toTest + L"type 1004 290\nclick 12324\n",
       L"测试打印矩形的大小超出实际的可打印边界。请输入较小的宽度和高度。", false},
      {"back with an empty box", toTest + L"type 1004 \nclick 12323\n", L"请输入一个数字。", false},
      {"a measured size of letters", toMeasured + L"type 1002 9x\nclick 12324\n",
       L"“图纸尺寸”中包含非法字符，分数可以小数形式\n输入，或者在整数和分数之间输入空格。\n例如: 1.5、1 1/2 或 1-1/2。", true},
      {"a measured size of 0.0", toMeasured + L"type 1002 0.0\nclick 12324\n",
       L"图纸尺寸不能为零。请输入大于零的数。", true},
      {"a negative measured size", toMeasured + L"type 1008 -3\nclick 12324\n",
       L"图纸尺寸不能为零。请输入大于零的数。", true},
      {"a PMP file that exists", toName + L"type 1003 Taken\nclick 12324\n", L"文件存在。", true},
      {"a PMP name without a title", toName + L"type 1003 .pmp\nclick 12324\n", L"文件名无效", true},
      {"a PMP file in a folder that does not exist", toName + L"type 1003 missing\\Cal\nclick 12324\n",
       L"文件名、目录名或卷标语法不正确。", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    zarnClearScriptLines();
    zarnClearMessageBoxRecords();
    testPlots.clear();
    const std::unique_ptr<PC3File> config = loaded();
    EXPECT_EQ(runWizard(*config, c.lines + L"ok\ncancel\n"), IDCANCEL);
    EXPECT_TRUE(zarnScriptLineReports().empty()) << "every line was taken: " << reports();
    EXPECT_EQ(messages(), std::vector<std::wstring>{c.message});
    EXPECT_EQ(testPlots.size(), c.plotted ? 1u : 0u) << "the test plot follows a good test rectangle";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "pmp"), {}), 1) << "only Taken.pmp";
  }
}

// A PMP name with another extension is saved with ".pmp" added: a file of
// that name is refused as existing, and stays as it was.
TEST_F(CalibrationWizard, APmpFileThatWouldBeReplacedIsRefused) {
  const std::filesystem::path taken = folder / "pmp" / "Cal.v2.pmp";
  ASSERT_TRUE(zarnWriteFile(taken.string(), "another plotter's calibration"));
  const std::unique_ptr<PC3File> config = loaded();
  EXPECT_EQ(runWizard(*config, L"pick 1013 A4\nclick 12324\ntype 1005 100\nclick 12324\nclick 12324\n"
                               L"type 1003 Cal.v2\nclick 12324\nok\ncancel\n"),
            IDCANCEL);
  EXPECT_EQ(messages(), std::vector<std::wstring>{L"文件存在。"});
  EXPECT_EQ(zarnReadFile(taken.string()), "another plotter's calibration");
}

// Next on the test rectangle page is offered while both sizes are there
// and one is not zero as a whole number; the measured page while neither
// box is empty or "0".
TEST_F(CalibrationWizard, NextIsOfferedByTheBoxes) {
  const struct {
    const char* what;
    std::wstring lines;
    bool nextOffered;
  } kCases[] = {
      {"test sizes of 0.5 by 0.5", L"type 1005 0.5\ntype 1004 0.5\n", false},
      {"an empty test height", L"type 1004 \n", false},
      {"one test side of 0", L"type 1005 0\n", true},
      {"a measured width of 0", L"click 12324\ntype 1002 0\n", false},
      {"a measured height left empty", L"click 12324\ntype 1008 \n", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<PC3File> config = loaded();
    bool offered = false;
    zarnQueueModalHandler([&](CDialog& live) {
      zarnQueueScriptLines((L"pick 1013 A4\nclick 12324\n" + c.lines).c_str());
      zarnDriveDialogFromScript(live);
      offered = live.GetDlgItem(ID_WIZNEXT)->IsWindowEnabled() != FALSE;
      live.EndDialog(IDCANCEL);
    });
    CKvMainPropertySheet sheet(L"校准绘图仪");
    sheet.setPages(31);
    sheet.setConfiguration(config.get());
    sheet.SetWizardMode();
    sheet.DoModal();
    EXPECT_EQ(offered, c.nextOffered);
  }
}

// The check button goes back to the test rectangle, whose next plot is
// corrected by the factors; without the PMP name page (mask 23) it is
// still the second page, and Finish writes the configuration's PMP file.
// The check plot measured as the test size keeps the factors (stored as
// test / measured alone they would fall back to 1, undoing the
// calibration); one measured off corrects them further.
TEST_F(CalibrationWizard, TheCheckPlotAppliesTheFactors) {
  const struct {
    int mask;
    const wchar_t* name;
    int secondWidth;
  } kCases[] = {{31, L"Checked", 100}, {23, L"Attached", 101}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mask);
    testPlots.clear();
    const std::unique_ptr<PC3File> config = loaded();
    config->set_pmpfile(pmpPath(c.name));
    const std::wstring nameStep = c.mask == 31 ? std::wstring(L"type 1003 ") + c.name + L"\nclick 12324\n" : L"";
    const std::wstring lines = L"pick 1013 A4\nclick 12324\ntype 1005 100\ntype 1004 100\nclick 12324\n"
                               L"type 1002 80\ntype 1008 125\nclick 12324\n" + nameStep +
                               L"click 1019\nclick 12324\ntype 1002 " + std::to_wstring(c.secondWidth) +
                               L"\nclick 12324\n" + nameStep + L"click 12325\n";
    EXPECT_EQ(runWizard(*config, lines, c.mask), ID_WIZFINISH);
    EXPECT_TRUE(zarnScriptLineReports().empty()) << reports();
    ASSERT_EQ(testPlots.size(), 2u);
    EXPECT_DOUBLE_EQ(testPlots[0].windowXmax, 100);
    EXPECT_DOUBLE_EQ(testPlots[1].windowXmax, 100 * 100.0 / 80);
    EXPECT_DOUBLE_EQ(testPlots[1].windowYmax, 100 * 100.0 / 125);
    PC3File pmp;
    ASSERT_TRUE(pmp.importPMP(pmpPath(c.name) + L".pmp"));
    EXPECT_NEAR(pmp.get_pmpscaleX(), 1.25 * 100 / c.secondWidth, 1e-6);
    EXPECT_NEAR(pmp.get_pmpscaleY(), 0.8, 1e-6);
  }
}

// A PMP file that cannot be written keeps the wizard up with a message and
// leaves the file there before whole; the next Finish writes it.
TEST_F(CalibrationWizard, AFailedWriteKeepsTheWizardAndTheOldFile) {
  const std::unique_ptr<PC3File> config = loaded();
  config->set_pmpfile(pmpPath(L"Kept.pmp"));
  ASSERT_TRUE(config->exPortPMP(pmpPath(L"Kept.pmp")));
  const std::string before = calibrationFileBytes(folder / "pmp" / "Kept.pmp");
  std::string during;
  zarnQueueModalHandler([&](CDialog& live) {
    zarnQueueScriptLines(L"pick 1013 A4\nclick 12324\ntype 1005 100\ntype 1004 100\nclick 12324\n"
                         L"type 1002 50\ntype 1008 50\nclick 12324\n");
    zarnDriveDialogFromScript(live);
    zarnFailNextFileWrite();
    zarnQueueScriptLines(L"click 12325\n");
    zarnDriveDialogFromScript(live);
    during = calibrationFileBytes(folder / "pmp" / "Kept.pmp");
    zarnQueueScriptLines(L"click 12325\n");
    zarnDriveDialogFromScript(live);
  });
  CKvMainPropertySheet sheet(L"校准绘图仪");
  sheet.setPages(23);
  sheet.setConfiguration(config.get());
  sheet.SetWizardMode();
  EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
  EXPECT_EQ(during, before);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].find(L"Kept.pmp"), std::wstring::npos) << zarnToUtf8(messages()[0]);
  PC3File pmp;
  ASSERT_TRUE(pmp.importPMP(pmpPath(L"Kept.pmp")));
  EXPECT_NEAR(pmp.get_pmpscaleX(), 2.0, 1e-6);
}

TEST_F(CalibrationWizard, WithoutAConfigurationNothingIsHandedOver) {
  CKvMainPropertySheet sheet(L"校准绘图仪");
  sheet.setPages(31);
  EXPECT_EQ(sheet.setConfiguration(nullptr), -5001);
  EXPECT_EQ(sheet.pageMask(), 31);
}

// Back from the Finish page to the paper, then Next: the test rectangle
// starts again from the paper's defaults. A PMP name with another
// extension is checked as typed and saved with ".pmp" added.
TEST_F(CalibrationWizard, BackToThePaperShowsFreshDefaults) {
  ASSERT_TRUE(zarnWriteFile((folder / "pmp" / "Taken.txt").string(), "x"));
  const std::unique_ptr<PC3File> config = loaded();
  std::wstring width;
  zarnQueueModalHandler([&](CDialog& live) {
    auto& sheet = static_cast<CPropertySheet&>(live);
    zarnQueueScriptLines(L"pick 1013 A4\nclick 12324\ntype 1005 100\nclick 12324\nclick 12324\n"
                         L"type 1003 Taken.txt\nclick 12324\nok\ntype 1003 Other.txt\nclick 12324\n"
                         L"click 12323\nclick 12323\nclick 12323\nclick 12323\nclick 12324\n");
    zarnDriveDialogFromScript(live);
    CString text;
    sheet.GetActivePage()->GetDlgItemText(1005, text);
    width = text.GetString();
    live.EndDialog(IDCANCEL);
  });
  CKvMainPropertySheet sheet(L"校准绘图仪");
  sheet.setPages(31);
  sheet.setConfiguration(config.get());
  sheet.SetWizardMode();
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_TRUE(zarnScriptLineReports().empty()) << reports();
  EXPECT_EQ(messages(), std::vector<std::wstring>{L"文件存在。"});
  EXPECT_EQ(width, L"168");
  EXPECT_EQ(config->get_pmpfile(), pmpPath(L"Other.txt.pmp"));
}

// A Windows printer set to landscape offers its papers turned.
TEST_F(CalibrationWizard, ALandscapePrintersPapersAreTurned) {
  const std::filesystem::path wide = std::filesystem::path(std::getenv("ZARN_SPOOL")) / "Wide";
  std::filesystem::create_directories(wide);
  ASSERT_TRUE(zarnWriteFile((wide / "printer.ini").string(),
                            "[Printer]\nPort=LPT1:\n[Papers]\n1=Letter,2159,2794\n[Device]\nOrientation=2\n"));
  PC3File config;
  config.set_printerType(PC3File::SystemPrinter);
  ASSERT_TRUE(config.initysPlotInfo(L"Wide"));
  config.initDriverMrg();
  std::wstring width, height;
  zarnQueueModalHandler([&](CDialog& live) {
    zarnQueueScriptLines(L"pick 1013 Letter\nclick 12324\n");
    zarnDriveDialogFromScript(live);
    CString text;
    static_cast<CPropertySheet&>(live).GetActivePage()->GetDlgItemText(1009, text);
    width = text.GetString();
    static_cast<CPropertySheet&>(live).GetActivePage()->GetDlgItemText(1008, text);
    height = text.GetString();
    live.EndDialog(IDCANCEL);
  });
  CKvMainPropertySheet sheet(L"校准绘图仪");
  sheet.setPages(31);
  sheet.setConfiguration(&config);
  sheet.SetWizardMode();
  sheet.DoModal();
  EXPECT_EQ(width, L"11.00");
  EXPECT_EQ(height, L"8.50");
}

// With several PMP folders the file goes into the first, whose name the
// value gives without a closing backslash.
TEST_F(CalibrationWizard, ThePmpFileGoesIntoTheFirstOfSeveralFolders) {
  std::filesystem::create_directories(folder / "second");
  kvedSetEnv(L"PrinterDescDir", (windowsPath(folder / "pmp") + L";" + windowsPath(folder / "second")).c_str());
  const std::unique_ptr<PC3File> config = loaded();
  EXPECT_EQ(runWizard(*config, L"pick 1013 A4\nclick 12324\nclick 12324\nclick 12324\ntype 1003 Multi\nclick 12324\n"
                               L"click 12325\n"),
            ID_WIZFINISH);
  EXPECT_EQ(config->get_pmpfile(), pmpPath(L"Multi.pmp"));
  EXPECT_TRUE(std::filesystem::exists(folder / "pmp" / "Multi.pmp"));
}

}  // namespace
