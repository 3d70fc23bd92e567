// Custom papers of a plotter configuration: the custom paper sizes panel
// and the custom paper size wizard driven by script lines, with what the
// saved PC3 and PMP files hold afterwards.
#include "PrintdeskTestSupport.h"

#include "printdesk/plotconfig/CustomPaperWizard.h"
#include "printdesk/plotconfig/MediaPanels.h"
#include "printdesk/plotconfig/PaperPanels.h"
#include "printdesk/plotconfig/PrinterConfigDlg.h"
#include "printdesk/plot/PlotEngineCalls.h"

#include <win32/Utf16.h>
#include <mfc/DialogScript.h>
#include <mfc/MessageBox.h>
#include <mfc/ScriptLines.h>
#include <testing/PngPicture.h>

namespace {

// Begin, Media Bounds in millimetres (215 x 279), the default margins of 13.
constexpr wchar_t kToMargins[] = L"tree 1008 自定义图纸尺寸\nclick 1047\nclick 12324\npick 5928 毫米\nclick 12324\n";

class CustomPapers : public PrintdeskTest {
 protected:
  void SetUp() override {
    PrintdeskTest::SetUp();
    zarnClearScriptLines();
    zarnClearMessageBoxRecords();
    folder = std::filesystem::path(zarnTestTempDir()) / ("custom-papers-" + std::to_string(++folderCount));
    std::filesystem::create_directories(folder / "pmp");
    std::filesystem::copy_file(std::filesystem::path(ZARN_SHIPPED_PLOTTERS) / "HPGL.pc3", folder / "Shop.pc3");
    kvedSetEnv(L"PrinterDescDir", windowsPath(folder / "pmp").c_str());
  }
  void TearDown() override {
    EXPECT_EQ(zarnQueuedScriptLines(), 0u) << "a line was left unread";
    zarnClearScriptLines();
    zarnClearModalHandlers();
    PrintdeskTest::TearDown();
  }
  std::wstring file() const { return windowsPath(folder / "Shop.pc3"); }
  int edit(const std::wstring& lines) const {
    zarnQueueScriptLines(lines.c_str());
    CWnd* main = nullptr;
    return callPlotterEdit(&main, CString(file().c_str()));
  }
  std::vector<Papersize> savedPapers(CString* pmpFile = nullptr) const {
    PC3File saved;
    EXPECT_TRUE(saved.importPC3(CString(file().c_str())));
    if (pmpFile) *pmpFile = saved.get_pmpfile();
    std::vector<Papersize> papers;
    for (const Papersize* paper : *saved.get_CustomPapersizeList()) papers.push_back(*paper);
    return papers;
  }
  // The editor on the configuration file, which first gets these custom
  // papers and a PMP file for them.
  std::unique_ptr<CKvPrinterConfigDlg> editorWithCustomPapers(std::vector<Papersize> papers) const {
    PC3File saved;
    EXPECT_TRUE(saved.initPC3(CString(file().c_str()), true));
    for (Papersize& paper : papers) saved.addCustomPapersize(&paper);
    saved.set_pmpfile(CString((windowsPath(folder / "pmp") + L"\\Shop.pmp").c_str()));
    EXPECT_TRUE(saved.exportPC3(CString(file().c_str())));
    auto config = std::make_unique<PC3File>();
    EXPECT_TRUE(config->initPC3(CString(file().c_str()), true));
    config->initDriverMrg();
    return CKvPrinterConfigDlg::onFile(std::move(config));
  }
  static std::vector<std::wstring> messages() {
    std::vector<std::wstring> texts;
    for (const ZarnMessageBoxRecord& record : zarnMessageBoxRecords()) texts.push_back(record.text);
    return texts;
  }

  std::filesystem::path folder;
  static inline int folderCount = 0;
};

TEST_F(CustomPapers, ANewPaperGoesThroughEveryPageIntoThePmpFile) {
  const std::wstring lines = std::wstring(kToMargins) +
                             L"click 12324\ntype 5929 Strip\nclick 12324\nclick 12324\nclick 12325\nok\n";
  EXPECT_EQ(edit(lines), IDOK);
  CString pmp;
  const std::vector<Papersize> papers = savedPapers(&pmp);
  ASSERT_EQ(papers.size(), 1u);
  EXPECT_EQ(std::wstring(papers[0].name), L"Strip");
  EXPECT_EQ(papers[0].id, 4097);
  EXPECT_EQ(papers[0].paperUnit, 1);
  EXPECT_EQ(papers[0].width, 2150);
  EXPECT_EQ(papers[0].height, 2790);
  EXPECT_EQ(papers[0].left, 130);
  EXPECT_EQ(papers[0].bottom, 130);
  EXPECT_EQ(pmp, CString((windowsPath(folder / "pmp") + L"\\Shop.pmp").c_str()));
  EXPECT_TRUE(std::filesystem::exists(folder / "pmp" / "Shop.pmp"));
  EXPECT_TRUE(messages().empty());
}

// Margins that leave no printable area are refused on their page; the
// boxes go back to the defaults and the paper is made only after that.
TEST_F(CustomPapers, MarginsLeavingNoPrintableAreaAreRefused) {
  const struct {
    const char* what;
    const wchar_t* margins;
    const wchar_t* message;
  } kCases[] = {
      {"top and bottom as high as the paper", L"type 5929 140\ntype 5930 139\n", L"可打印边界"},
      {"left and right wider than the paper", L"type 5931 200\ntype 5932 20\n", L"可打印边界"},
      {"a negative margin", L"type 5929 -1\n", L"非法字符"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(folder / "pmp" / "Shop.pmp");
    std::filesystem::remove(folder / "Shop.pc3");
    std::filesystem::copy_file(std::filesystem::path(ZARN_SHIPPED_PLOTTERS) / "HPGL.pc3", folder / "Shop.pc3");
    zarnClearMessageBoxRecords();
    const std::wstring lines = std::wstring(kToMargins) + c.margins +
                               L"click 12324\nclick 12324\ntype 5929 Strip\nclick 12324\nclick 12324\nclick 12325\nok\n";
    EXPECT_EQ(edit(lines), IDOK);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find(c.message), std::wstring::npos) << zarnToUtf8(messages()[0]);
    const std::vector<Papersize> papers = savedPapers();
    ASSERT_EQ(papers.size(), 1u);
    EXPECT_GT(papers[0].width - papers[0].left - papers[0].right, 0);
    EXPECT_GT(papers[0].height - papers[0].top - papers[0].bottom, 0);
    EXPECT_EQ(papers[0].top, 130) << "the boxes were reset to the defaults";
  }
}

TEST_F(CustomPapers, RefusedSizesAndNamesKeepThePage) {
  const struct {
    const char* what;
    std::wstring lines;
    const wchar_t* message;
  } kCases[] = {
      {"a letter in the width", L"type 5930 8x5\nclick 12324\n", L"已在图纸尺寸中输入非法字符。请输入数字。"},
      {"a zero width", L"type 5930 0\nclick 12324\n", L"图纸尺寸不能为零。请输入大于零的数。"},
      {"a blank height", L"type 5931 \nclick 12324\n", L"数据字段不能为空。请输入一个数字。"},
      {"a slash in the name", L"click 12324\nclick 12324\ntype 5929 A/B\nclick 12324\n",
       L"名称中包含非法字符。请输入不包含非法字符“\\/:*?<>|”的名称。"},
      {"an empty name", L"click 12324\nclick 12324\ntype 5929  \nclick 12324\n", L"名称不能为空。"},
      {"a name of 64 characters",
       L"click 12324\nclick 12324\ntype 5929 " + std::wstring(64, L'n') + L"\nclick 12324\n",
       L"图纸尺寸名称太长。请输入不超过 63 个字符。"},
      // 64 UTF-16 units: each of these characters takes two in the paper record.
      {"a name of 32 characters beyond the basic plane",
       L"click 12324\nclick 12324\ntype 5929 " + std::wstring(32, L'\U0001D538') + L"\nclick 12324\n",
       L"图纸尺寸名称太长。请输入不超过 63 个字符。"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    zarnClearMessageBoxRecords();
    const std::wstring lines =
        L"tree 1008 自定义图纸尺寸\nclick 1047\nclick 12324\n" + c.lines + L"cancel\ncancel\n";
    EXPECT_EQ(edit(lines), IDCANCEL);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], c.message);
  }
}

// A box may hold a number no integer can take: the spinners and the unit
// change show it without its fraction, and Next refuses it.
TEST_F(CustomPapers, NumbersBeyondEveryIntegerAreSteppedAndRefused) {
  const std::wstring huge = L"99999999999999999999999";
  const struct {
    const char* what;
    std::wstring lines;
    const wchar_t* message;
  } kCases[] = {
      {"a width stepped by its spinner", L"pick 5928 毫米\ntype 5930 " + huge + L"\nclickat 5932 1 0\nclick 12324\n",
       L"图纸尺寸大于设备支持的最大图纸尺寸。请输入较小的图纸尺寸。"},
      {"a width in inches turned into millimetres", L"type 5930 " + huge + L"\npick 5928 毫米\nclick 12324\n",
       L"图纸尺寸大于设备支持的最大图纸尺寸。请输入较小的图纸尺寸。"},
      {"a margin stepped by its spinner",
       L"pick 5928 毫米\nclick 12324\ntype 5929 " + huge + L"\nclickat 5933 1 0\nclick 12324\n",
       L"可打印边界（“上”和“下” ，“左”和“右”）的和不能超过图纸尺寸相应的宽度和高度。请重新输入可打印边界。"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    zarnClearScriptLines();
    zarnClearMessageBoxRecords();
    EXPECT_EQ(edit(L"tree 1008 自定义图纸尺寸\nclick 1047\nclick 12324\n" + c.lines + L"ok\ncancel\ncancel\n"),
              IDCANCEL);
    for (const std::wstring& report : zarnScriptLineReports()) ADD_FAILURE() << zarnToUtf8(report);
    EXPECT_EQ(messages(), std::vector<std::wstring>{c.message});
  }
}

// A width too large for any paper ("1e999" reads as infinite) leaves the
// Media Bounds preview as it was; it was scaled to nothing and cast.
TEST_F(CustomPapers, TheMediaBoundsPreviewTakesAnInfiniteWidth) {
  const std::string picture = (folder / "preview.png").string();
  EXPECT_EQ(edit(L"tree 1008 自定义图纸尺寸\nclick 1047\nclick 12324\ntype 5930 1e999\npicture 5934 " +
                 zarnFromUtf8(picture) + L"\ncancel\ncancel\n"),
            IDCANCEL);
  EXPECT_TRUE(zarnScriptLineReports().empty());
  const ZarnPngPicture preview = zarnReadPngWithPillow(picture);
  EXPECT_TRUE(preview.read) << preview.error;
}

// A PMP file name with another extension still gets ".pmp": the file that
// would be written is the one that must not be there already.
TEST_F(CustomPapers, TheFileNamePageRefusesAPmpFileThatWouldBeReplaced) {
  const std::filesystem::path taken = folder / "pmp" / "Shop.v2.pmp";
  ASSERT_TRUE(zarnWriteFile(taken.string(), "another plotter's papers"));
  const std::wstring lines = std::wstring(kToMargins) +
                             L"click 12324\ntype 5929 Strip\nclick 12324\ntype 5929 Shop.v2\nclick 12324\n"
                             L"cancel\ncancel\n";
  EXPECT_EQ(edit(lines), IDCANCEL);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], L"文件已经存在。");
  EXPECT_EQ(zarnReadFile(taken.string()), "another plotter's papers");
}

TEST_F(CustomPapers, TheWizardsPagesFollowTheModeTheUnitsAndThePmpFile) {
  const struct {
    int mode, units;
    bool pmp;
    int mask;
  } kCases[] = {{1, 2, true, 43}, {1, 2, false, 59}, {1, 0, true, 47}, {1, 0, false, 63},
                {2, 2, true, 42}, {2, 2, false, 58}, {2, 0, true, 46}, {2, 0, false, 62},
                {3, 2, true, 36}, {3, 0, false, 52}};
  for (const auto& c : kCases) EXPECT_EQ(customPaperPageMask(c.mode, c.units, c.pmp), c.mask) << c.mode << c.units;
  CKvMainCustomPaperSheet sheet(L"new paper");
  sheet.setPages(63);
  EXPECT_EQ(sheet.setConfiguration(nullptr), -5001);
}

// The Finish page's test print: for a Windows printer the working paper,
// rounded to whole units, goes to the calibration plot with its printable
// window; a plotter driver's button is disabled.
std::vector<PlotUtility::PlotLayout> calibrationRecords;
void* calibrationConfiguration = nullptr;
int recordCalibration(PlotUtility::PlotLayout* record, void* configuration) {
  calibrationRecords.push_back(*record);
  calibrationConfiguration = configuration;
  return 1;
}

TEST_F(CustomPapers, TheTestPrintPlotsTheWorkingPaperOnAWindowsPrinter) {
  const PrintCalibrationFunction previous = setPrintCalibration(recordCalibration);
  const struct {
    PC3File::plottype type;
    bool printed;
  } kCases[] = {{PC3File::SystemPrinter, true}, {PC3File::HdiDriver, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    calibrationRecords.clear();
    zarnClearScriptLines();
    PC3File config;
    config.set_printerType(c.type);
    config.set_plot_name(L"Office");
    config.set_papersize_name(L"Letter");
    config.set_papersize_unit(1);
    config.set_papersize_width(2159);
    config.set_papersize_height(2794);
    config.set_papersize_margin_left(64);
    config.set_papersize_margin_top(66);
    config.set_papersize_margin_right(50);
    config.set_papersize_margin_bottom(149);
    CKvMainCustomPaperSheet sheet(L"test print");
    sheet.setMode(3);
    sheet.setPages(32);
    ASSERT_EQ(sheet.setConfiguration(&config), 5100);
    sheet.SetWizardMode();
    zarnQueueModalHandler([](CDialog& live) {
      zarnQueueScriptLines(L"click 5931\n");
      zarnDriveDialogFromScript(live);
      live.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_EQ(zarnScriptLineReports().empty(), c.printed) << "a disabled button is reported";
    ASSERT_EQ(calibrationRecords.size(), c.printed ? 1u : 0u);
    if (!c.printed) continue;
    const PlotUtility::PlotLayout& record = calibrationRecords.front();
    EXPECT_EQ(calibrationConfiguration, &config);
    EXPECT_EQ(std::wstring(record.deviceName.c_str()), L"Office");
    EXPECT_EQ(record.paperUnits, 1);
    const double kExpected[] = {216, 279, 6, 7, 5, 15, 0, 0, 216 - 6 - 5, 279 - 7 - 15};
    const double got[] = {record.paperWidth,  record.paperHeight, record.leftMargin, record.topMargin,
                          record.rightMargin, record.bottomMargin, record.windowXmin, record.windowYmin,
                          record.windowXmax,  record.windowYmax};
    for (size_t i = 0; i < std::size(got); ++i) EXPECT_DOUBLE_EQ(got[i], kExpected[i]) << i;
  }
  setPrintCalibration(previous);
}

// A paper added earlier: its details, a name proposal that skips the
// names in use, editing and deleting it.
// A damaged PMP file's pixel paper as wide as an int can be, with margins
// not set (-1): its printable width is shown within the int range.
TEST_F(CustomPapers, APixelPaperOfTheWidestSizeShowsItsPrintableArea) {
  Papersize paper;
  paper.id = 4097;
  std::wcsncpy(paper.name, L"Wide", 63);
  paper.width = INT32_MAX;
  paper.height = 1000;
  paper.left = paper.right = paper.top = paper.bottom = -1;
  paper.unit = paper.paperUnit = 2;
  auto editor = editorWithCustomPapers({paper});
  CString area, sourceAndSize;
  zarnQueueModalHandler([&](CDialog& live) {
    zarnQueueScriptLines(L"tree 1008 自定义图纸尺寸\n");
    zarnDriveDialogFromScript(live);
    editor->deviceTab().panel(8)->GetDlgItemText(CKvCustom_PaperSize::kPrintableArea, area);
    // The same paper picked on the source and size panel.
    CWnd* panel = editor->deviceTab().panel(1);
    const std::wstring select = L"tree 1008 " + std::wstring(editor->deviceTab().nodeLabel(21).GetString()) + L"\n";
    zarnQueueScriptLines(select.c_str());
    zarnDriveDialogFromScript(live);
    auto* papers = static_cast<CListCtrl*>(
        CWnd::FromHandlePermanent(panel->GetDlgItem(CKvMedia_Source_And_Size::kPapers)->GetSafeHwnd()));
    for (int row = 0; row < papers->GetItemCount(); ++row)
      if (papers->GetItemText(row, 0) == L"Wide") {
        const std::wstring click = L"cell 5908 " + std::to_wstring(row) + L" 0\n";
        zarnQueueScriptLines(click.c_str());
        zarnDriveDialogFromScript(live);
      }
    panel->GetDlgItemText(CKvMedia_Source_And_Size::kPrintableArea, sourceAndSize);
    live.EndDialog(IDCANCEL);
  });
  editor->DoModal();
  EXPECT_EQ(area, CString(L"左下：-1, -1 可打印区域：2147483647 x 1002"));
  EXPECT_EQ(sourceAndSize, CString(L"可打印范围: 2147483647 x 1002"));
}

TEST_F(CustomPapers, EditAndDeleteAPaper) {
  std::vector<Papersize> stored;
  const std::pair<const wchar_t*, int> kPapers[] = {{L"用户 1", 4097}, {L"用户 10", 4099}};
  for (const auto& [name, id] : kPapers) {
    Papersize paper;
    paper.id = id;
    std::wcsncpy(paper.name, name, 63);
    paper.width = 2100;
    paper.height = 2970;
    paper.left = paper.right = paper.top = paper.bottom = 50;
    paper.unit = paper.paperUnit = 1;
    stored.push_back(paper);
  }
  auto editor = editorWithCustomPapers(stored);
  CString size, area, proposed;
  zarnQueueModalHandler([&](CDialog& live) {
    CWnd* panel = editor->deviceTab().panel(8);
    zarnQueueScriptLines(L"tree 1008 自定义图纸尺寸\n");
    zarnDriveDialogFromScript(live);
    panel->GetDlgItemText(CKvCustom_PaperSize::kSize, size);
    panel->GetDlgItemText(CKvCustom_PaperSize::kPrintableArea, area);
    // Add, then cancel the wizard on its Begin page: the name proposed stays.
    zarnQueueScriptLines(L"click 1047\ncancel\n");
    zarnDriveDialogFromScript(live);
    proposed = editor->workingConfiguration()->get_papersize_username();
    // Edit the second paper: Media Bounds, Printable Area, Name, Finish.
    zarnQueueScriptLines(
        L"cell 1006 1 0\nclick 1051\nclick 12324\nclick 12324\ntype 5929 Wide\nclick 12324\nclick 12325\n"
        L"cell 1006 0 0\nclick 1048\nok\n");
    zarnDriveDialogFromScript(live);
  });
  EXPECT_EQ(editor->DoModal(), IDOK);
  EXPECT_EQ(size, CString(L"宽: 210.0mm 高: 297.0mm"));
  EXPECT_EQ(area, CString(L"LR: 5.0mm, 5.0mm 可打印: 200.0mm x 287.0mm"));
  EXPECT_EQ(proposed, CString(L"用户 2"));
  const std::vector<Papersize> papers = savedPapers();
  ASSERT_EQ(papers.size(), 1u);
  EXPECT_EQ(std::wstring(papers[0].name), L"Wide");
  EXPECT_EQ(papers[0].id, 4099);
  EXPECT_EQ(papers[0].width, 2100);
}

// The filter: a click unticks a paper, which the saved file then holds as
// hidden; the first change of a configuration without PMP file writes the
// default one at once.
TEST_F(CustomPapers, TheFilterHidesAPaperAndGivesThePmpFile) {
  auto config = std::make_unique<PC3File>();
  ASSERT_TRUE(config->initPC3(CString(file().c_str()), true));
  config->initDriverMrg();
  auto editor = CKvPrinterConfigDlg::onFile(std::move(config));
  CString hiddenName;
  int count = 0;
  bool allTicked = true, written = false, ticked = true;
  zarnQueueModalHandler([&](CDialog& live) {
    auto* panel = static_cast<CKvFilter_PaperSize*>(editor->deviceTab().panel(10));
    zarnQueueScriptLines(L"tree 1008 过滤图纸尺寸\n");
    zarnDriveDialogFromScript(live);
    CListCtrl& list = *static_cast<CListCtrl*>(CWnd::FromHandlePermanent(panel->GetDlgItem(CKvFilter_PaperSize::kList)->GetSafeHwnd()));
    count = list.GetItemCount();
    for (int row = 0; row < count; ++row) allTicked = allTicked && list.GetCheck(row);
    if (count == 0) {
      live.EndDialog(IDCANCEL);
      return;
    }
    hiddenName = list.GetItemText(0, 0);
    zarnQueueScriptLines(L"cell 1041 0 0\n");
    zarnDriveDialogFromScript(live);
    ticked = list.GetCheck(0) != FALSE;
    written = std::filesystem::exists(folder / "pmp" / "Shop.pc3.pmp");
    zarnQueueScriptLines(L"ok\n");
    zarnDriveDialogFromScript(live);
  });
  const INT_PTR result = editor->DoModal();
  ASSERT_GT(count, 0) << "the driver lists its papers";
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(allTicked);
  EXPECT_FALSE(ticked);
  EXPECT_TRUE(written) << "written at the first change";
  PC3File saved;
  ASSERT_TRUE(saved.importPC3(CString(file().c_str())));
  EXPECT_EQ(saved.get_pmpfile(), CString((windowsPath(folder / "pmp") + L"\\Shop.pc3.pmp").c_str()));
  bool hidden = false;
  for (const FilterStandardPapersizeName* filter : *saved.get_FilterPapersizeList())
    hidden = hidden || (CString(filter->name) == hiddenName && filter->hidden);
  EXPECT_TRUE(hidden);
}

// The PMP file the filter would take is there already (another plotter's):
// the file dialog asks before replacing it, and No leads to another name.
TEST_F(CustomPapers, TheFilterNeverReplacesAnExistingPmpFileUnasked) {
  const std::filesystem::path taken = folder / "pmp" / "Shop.pc3.pmp";
  ASSERT_TRUE(zarnWriteFile(taken.string(), "another plotter's papers"));
  auto config = std::make_unique<PC3File>();
  ASSERT_TRUE(config->initPC3(CString(file().c_str()), true));
  config->initDriverMrg();
  auto editor = CKvPrinterConfigDlg::onFile(std::move(config));
  int count = 0;
  zarnQueueModalHandler([&](CDialog& live) {
    auto* panel = static_cast<CKvFilter_PaperSize*>(editor->deviceTab().panel(10));
    zarnQueueScriptLines(L"tree 1008 过滤图纸尺寸\n");
    zarnDriveDialogFromScript(live);
    count = static_cast<CListCtrl*>(CWnd::FromHandlePermanent(panel->GetDlgItem(CKvFilter_PaperSize::kList)->GetSafeHwnd()))
                ->GetItemCount();
    if (count == 0) {
      live.EndDialog(IDCANCEL);
      return;
    }
    const std::wstring lines = L"cell 1041 0 0\nok\n" + windowsPath(taken) + L"\nno\n" +
                               windowsPath(folder / "pmp" / "Own.pmp") + L"\nok\n";
    zarnQueueScriptLines(lines.c_str());
    zarnDriveDialogFromScript(live);
  });
  EXPECT_EQ(editor->DoModal(), IDOK);
  ASSERT_GT(count, 0) << "the driver lists its papers";
  EXPECT_EQ(zarnReadFile(taken.string()), "another plotter's papers");
  PC3File saved;
  ASSERT_TRUE(saved.importPC3(CString(file().c_str())));
  EXPECT_EQ(saved.get_pmpfile(), CString(windowsPath(folder / "pmp" / "Own.pmp").c_str()));
  EXPECT_TRUE(std::filesystem::exists(folder / "pmp" / "Own.pmp"));
}

// A name typed without ".pmp" that names a PMP file once the extension is
// added: the file dialog asked about the name typed only, so that file is
// refused with a message rather than replaced unasked.
TEST_F(CustomPapers, AnAddedExtensionNeverReplacesAPmpFileUnasked) {
  const struct {
    const char* what;
    const char* taken;
    std::wstring lines;
  } kCases[] = {
      {"the filter's own PMP file", "Taken.pmp",
       L"tree 1008 过滤图纸尺寸\ncell 1041 0 0\nok\n" + windowsPath(folder / "pmp" / "Taken") + L"\nok\ncancel\n"},
      {"the PMP file panel's Save As", "Taken.v2.pmp",
       L"tree 1008 PMP 文件名<无>\nclick 1039\n" + windowsPath(folder / "pmp" / "Taken.v2") + L"\nok\ncancel\n"},
  };
  // The filter's default PMP file is taken: it asks for another name.
  ASSERT_TRUE(zarnWriteFile((folder / "pmp" / "Shop.pc3.pmp").string(), "another plotter's papers"));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path taken = folder / "pmp" / c.taken;
    ASSERT_TRUE(zarnWriteFile(taken.string(), "another plotter's papers"));
    zarnClearMessageBoxRecords();
    EXPECT_EQ(edit(c.lines), IDCANCEL);
    EXPECT_EQ(zarnReadFile(taken.string()), "another plotter's papers");
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back(), L"文件已经存在。");
  }
}

// The PMP file the filter needs is refused: the configuration hides no
// paper, and the list shows every paper ticked again, whether the click
// was on the paper's name or on its box (which the list toggles itself).
TEST_F(CustomPapers, ARefusedPmpFileLeavesTheFilterShowingEveryPaper) {
  ASSERT_TRUE(zarnWriteFile((folder / "pmp" / "Shop.pc3.pmp").string(), "another plotter's papers"));
  for (const bool onBox : {false, true}) {
    auto config = std::make_unique<PC3File>();
    ASSERT_TRUE(config->initPC3(CString(file().c_str()), true));
    config->initDriverMrg();
    auto editor = CKvPrinterConfigDlg::onFile(std::move(config));
    int count = 0;
    bool allTicked = false;
    size_t filters = 99;
    zarnQueueModalHandler([&](CDialog& live) {
      auto* panel = static_cast<CKvFilter_PaperSize*>(editor->deviceTab().panel(10));
      zarnQueueScriptLines(L"tree 1008 过滤图纸尺寸\n");
      zarnDriveDialogFromScript(live);
      CListCtrl& list = *static_cast<CListCtrl*>(
          CWnd::FromHandlePermanent(panel->GetDlgItem(CKvFilter_PaperSize::kList)->GetSafeHwnd()));
      count = list.GetItemCount();
      if (count == 0) {
        live.EndDialog(IDCANCEL);
        return;
      }
      if (onBox) {
        CRect row;
        list.GetItemRect(0, &row, LVIR_BOUNDS);
        zarnQueueScriptLines(L"ok\ncancel\n");
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(row.left + 2, row.top + 2));
      } else {
        zarnQueueScriptLines(L"cell 1041 0 0\nok\ncancel\n");
        zarnDriveDialogFromScript(live);
      }
      allTicked = true;
      for (int i = 0; i < list.GetItemCount(); ++i) allTicked = allTicked && list.GetCheck(i);
      filters = editor->workingConfiguration()->get_FilterPapersizeList()->size();
      live.EndDialog(IDCANCEL);
    });
    editor->DoModal();
    ASSERT_GT(count, 0) << "the driver lists its papers";
    EXPECT_TRUE(allTicked) << (onBox ? "on the box" : "on the name");
    EXPECT_EQ(filters, 0u);
  }
}

// A standard paper's printable area: Printable Area, File Name and Finish
// for a configuration without PMP file; the PMP node then names the file.
TEST_F(CustomPapers, ModifyingAStandardPaperGivesItsMarginsAndThePmpFile) {
  auto config = std::make_unique<PC3File>();
  ASSERT_TRUE(config->initPC3(CString(file().c_str()), true));
  config->initDriverMrg();
  auto editor = CKvPrinterConfigDlg::onFile(std::move(config));
  CString first, pmpLabel;
  bool pmpMarked = false, calibrationEnabled = true;
  int count = 0;
  zarnQueueModalHandler([&](CDialog& live) {
    CKvPrinterConfigDeviceSht& tab = editor->deviceTab();
    CWnd* panel = tab.panel(9);
    zarnQueueScriptLines(L"tree 1008 修改标准图纸尺寸 (可打印区域)\n");
    zarnDriveDialogFromScript(live);
    CListCtrl& list = *static_cast<CListCtrl*>(CWnd::FromHandlePermanent(panel->GetDlgItem(1006)->GetSafeHwnd()));
    count = list.GetItemCount();
    calibrationEnabled = tab.panel(11)->GetDlgItem(1054)->IsWindowEnabled();
    if (count == 0) {
      live.EndDialog(IDCANCEL);
      return;
    }
    first = list.GetItemText(0, 0);
    // Printable Area (margins in the paper's unit), File Name, Finish.
    zarnQueueScriptLines(L"click 1052\ntype 5929 1\ntype 5930 1\ntype 5931 1\ntype 5932 1\nclick 12324\nclick 12324\nclick 12325\n");
    zarnDriveDialogFromScript(live);
    pmpLabel = tab.nodeLabel(65);
    pmpMarked = tab.nodeMarked(65);
    zarnQueueScriptLines(L"ok\n");
    zarnDriveDialogFromScript(live);
  });
  const INT_PTR result = editor->DoModal();
  ASSERT_GT(count, 0) << "the driver lists its papers";
  EXPECT_EQ(result, IDOK);
  EXPECT_FALSE(calibrationEnabled) << "a plotter driver's configuration";
  const CString pmp((windowsPath(folder / "pmp") + L"\\Shop.pmp").c_str());
  EXPECT_EQ(pmpLabel, L"PMP 文件名 <" + pmp + L">");
  EXPECT_TRUE(pmpMarked);
  PC3File saved;
  ASSERT_TRUE(saved.importPC3(CString(file().c_str())));
  EXPECT_EQ(saved.get_pmpfile(), pmp);
  ASSERT_EQ(saved.get_ModifyStandardPapersizeList()->size(), 1u);
  const Papersize& modified = *saved.get_ModifyStandardPapersizeList()->front();
  EXPECT_EQ(CString(modified.name), first);
  EXPECT_GT(modified.left, 0);
  EXPECT_EQ(modified.left, modified.right);
}

// A raster device takes its papers in pixels: the proposed 1600 x 1280
// goes through to the PMP file without a printable area page.
TEST_F(CustomPapers, APixelDeviceTakesANewPaperInPixels) {
  std::filesystem::copy_file(std::filesystem::path(ZARN_SHIPPED_PLOTTERS) / "PNG.pc3", folder / "Shop.pc3",
                             std::filesystem::copy_options::overwrite_existing);
  const std::wstring lines = L"tree 1008 自定义图纸尺寸\nclick 1047\nclick 12324\nclick 12324\n"
                             L"type 5929 Screen\nclick 12324\nclick 12324\nclick 12325\nok\n";
  EXPECT_EQ(edit(lines), IDOK);
  EXPECT_TRUE(messages().empty()) << zarnToUtf8(messages().empty() ? std::wstring() : messages()[0]);
  const std::vector<Papersize> papers = savedPapers();
  ASSERT_EQ(papers.size(), 1u);
  EXPECT_EQ(papers[0].paperUnit, 2);
  EXPECT_EQ(papers[0].width, 1600);
  EXPECT_EQ(papers[0].height, 1280);
}

// A driver whose papers are pixels has no printable area to adjust: its
// modify list stays empty with Modify disabled; a pen plotter's is filled.
TEST_F(CustomPapers, APixelDriversModifyListStaysEmpty) {
  std::filesystem::copy_file(std::filesystem::path(ZARN_SHIPPED_PLOTTERS) / "PNG.pc3", folder / "Pixels.pc3");
  const struct {
    const char* file;
    bool filled;
  } kCases[] = {{"Shop.pc3", true}, {"Pixels.pc3", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    auto config = std::make_unique<PC3File>();
    ASSERT_TRUE(config->initPC3(CString(windowsPath(folder / c.file).c_str()), true));
    config->initDriverMrg();
    auto editor = CKvPrinterConfigDlg::onFile(std::move(config));
    int count = -1;
    bool modifyEnabled = false;
    zarnQueueModalHandler([&](CDialog& live) {
      CWnd* panel = editor->deviceTab().panel(9);
      zarnQueueScriptLines(L"tree 1008 修改标准图纸尺寸 (可打印区域)\n");
      zarnDriveDialogFromScript(live);
      CListCtrl& list = *static_cast<CListCtrl*>(CWnd::FromHandlePermanent(panel->GetDlgItem(1006)->GetSafeHwnd()));
      count = list.GetItemCount();
      modifyEnabled = panel->GetDlgItem(1052)->IsWindowEnabled();
      live.EndDialog(IDCANCEL);
    });
    editor->DoModal();
    EXPECT_EQ(count > 0, c.filled) << count;
    EXPECT_EQ(modifyEnabled, c.filled);
  }
}

// A file that is no PMP file is refused with a message: the configuration
// keeps its PMP file and data, and OK never writes over the refused file.
TEST_F(CustomPapers, AnUnreadablePmpFileIsNotAttached) {
  const std::filesystem::path broken = folder / "pmp" / "Broken.pmp";
  ASSERT_TRUE(zarnWriteFile(broken.string(), "not a paper file"));
  auto config = std::make_unique<PC3File>();
  ASSERT_TRUE(config->initPC3(CString(file().c_str()), true));
  config->initDriverMrg();
  auto editor = CKvPrinterConfigDlg::onFile(std::move(config));
  CString current, pmp;
  zarnQueueModalHandler([&](CDialog& live) {
    CWnd* panel = editor->deviceTab().panel(12);
    const std::wstring lines = L"tree 1008 PMP 文件名<无>\nclick 1039\n" + windowsPath(folder / "pmp" / "Saved") +
                               L"\nclick 1038\n" + windowsPath(broken) + L"\n";
    zarnQueueScriptLines(lines.c_str());
    zarnDriveDialogFromScript(live);
    panel->GetDlgItemText(CKvUserdef_PMP::kCurrent, current);
    pmp = editor->workingConfiguration()->get_pmpfile();
    zarnQueueScriptLines(L"ok\n");
    zarnDriveDialogFromScript(live);
  });
  EXPECT_EQ(editor->DoModal(), IDOK);
  const CString saved((windowsPath(folder / "pmp") + L"\\Saved.pmp").c_str());
  EXPECT_EQ(pmp, saved);
  EXPECT_EQ(current, CString(L"当前文件: ") + saved);
  EXPECT_EQ(messages(), std::vector<std::wstring>{windowsPath(broken) + L" 不是有效的 PMP 文件。"});
  EXPECT_EQ(zarnReadFile(broken.string()), "not a paper file");
}

// Save As to a PMP file that cannot be written says so and keeps the
// configuration's PMP file.
TEST_F(CustomPapers, APmpFileThatCannotBeWrittenIsNotAttached) {
  auto config = std::make_unique<PC3File>();
  ASSERT_TRUE(config->initPC3(CString(file().c_str()), true));
  config->initDriverMrg();
  auto editor = CKvPrinterConfigDlg::onFile(std::move(config));
  const std::wstring target = windowsPath(folder / "gone" / "Saved");
  CString current, pmp = L"unset";
  zarnQueueModalHandler([&](CDialog& live) {
    CWnd* panel = editor->deviceTab().panel(12);
    const std::wstring lines = L"tree 1008 PMP 文件名<无>\nclick 1039\n" + target + L"\nok\n";
    zarnQueueScriptLines(lines.c_str());
    zarnDriveDialogFromScript(live);
    panel->GetDlgItemText(CKvUserdef_PMP::kCurrent, current);
    pmp = editor->workingConfiguration()->get_pmpfile();
    live.EndDialog(IDCANCEL);
  });
  editor->DoModal();
  EXPECT_EQ(pmp, CString());
  EXPECT_EQ(current, CString(L"当前文件: "));
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].find(target + L".pmp"), std::wstring::npos);
}

// The PMP file panel: Save As adds the extension; a file of another driver
// attached and refused leaves no PMP file and no PMP data.
TEST_F(CustomPapers, ThePmpFilePanelSavesAttachesAndDetaches) {
  {
    PC3File other;
    other.set_printerType(PC3File::HdiDriver);
    other.set_driverinner(L"Zarn Trace 1.0");
    other.set_driverstring(L"Zarn Trace 1.0");
    Papersize paper;
    paper.id = 4097;
    std::wcsncpy(paper.name, L"Other", 63);
    paper.width = paper.height = 1000;
    paper.unit = paper.paperUnit = 1;
    other.addCustomPapersize(&paper);
    ASSERT_TRUE(other.exPortPMP(CString((windowsPath(folder / "pmp") + L"\\Other.pmp").c_str())));
  }
  zarnQueueMessageBoxAnswer(IDNO);
  auto config = std::make_unique<PC3File>();
  ASSERT_TRUE(config->initPC3(CString(file().c_str()), true));
  config->initDriverMrg();
  auto editor = CKvPrinterConfigDlg::onFile(std::move(config));
  CString afterSave, afterAttach;
  bool detachEnabled = true;
  size_t customPapers = 99;
  zarnQueueModalHandler([&](CDialog& live) {
    CWnd* panel = editor->deviceTab().panel(12);
    const std::wstring lines = L"tree 1008 PMP 文件名<无>\nclick 1039\n" + windowsPath(folder / "pmp" / "Saved") +
                               L"\nclick 1038\n" + windowsPath(folder / "pmp" / "Other.pmp") + L"\n";
    zarnQueueScriptLines(lines.c_str());
    // Save As, then Attach, which asks about the other driver (No).
    zarnDriveDialogFromScript(live);
    panel->GetDlgItemText(CKvUserdef_PMP::kCurrent, afterAttach);
    detachEnabled = panel->GetDlgItem(CKvUserdef_PMP::kDetach)->IsWindowEnabled();
    customPapers = editor->workingConfiguration()->get_CustomPapersizeList()->size();
    afterSave = editor->workingConfiguration()->get_pmpfile();
    live.EndDialog(IDCANCEL);
  });
  editor->DoModal();
  EXPECT_TRUE(std::filesystem::exists(folder / "pmp" / "Saved.pmp"));
  EXPECT_EQ(afterAttach, CString(L"当前文件: 无"));
  EXPECT_FALSE(detachEnabled);
  EXPECT_EQ(customPapers, 0u);
  EXPECT_EQ(afterSave, CString());
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].find(L"是否仍要附着此 PMP？"), std::wstring::npos);
}

}  // namespace
