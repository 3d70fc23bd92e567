// The folder commands, convertPstyles, autopublish and zarnxout, typed at
// the command line with a recorder in the engine's place.
#include "PrintdeskTestSupport.h"

#include <host/CommandProcessor.h>
#include <host/ui/NavDialog.h>
#include <drawing/DbViewportTable.h>
#include <win32/Files.h>
#include <win32/Shell.h>
#include <testing/TestLanguage.h>

namespace {

using UtilityCommands = PrintdeskTest;

// One driver choice: the answer typed at the driver question and the device name the plot record
// must then hold. The name field only labels the generated test.
struct ExportCase {
  const char* name;
  const wchar_t* driverAnswer;
  const wchar_t* device;
};

class ZarnxoutDriver : public PrintdeskTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(ZarnxoutDriver, NamesTheDriverDirectly) {
  const ExportCase& c = GetParam();
  // The answers follow the order of the questions: driver, whether to output now, file path. The
  // empty second answer is a bare Enter, which has to count as yes for a plot to be recorded.
  typeCommand(L"zarnxout", {c.driverAnswer, L"", L"C:\\out\\page.file"});
  // An assertion that stops the test, because element 0 is read next. The transcript shows what
  // the command said when no plot came.
  ASSERT_EQ(recordedPlots().size(), 1u) << OdString(transcript().c_str()).c_str();
  const RecordedPlot& plot = recordedPlots()[0];
  EXPECT_EQ(plot.record.deviceName, OdString(c.device));
  EXPECT_TRUE(plot.toFile);
  EXPECT_EQ(plot.copies, 1);
  EXPECT_EQ(plot.fileName, L"C:\\out\\page.file");
  // The fixed letter page, fitted.
  EXPECT_EQ(plot.record.plotType, 0);
  // Letter size in millimetres: 8.5 x 25.4 = 215.9 and 11 x 25.4 = 279.4.
  EXPECT_DOUBLE_EQ(plot.record.paperWidth, 215.9);
  EXPECT_DOUBLE_EQ(plot.record.paperHeight, 279.4);
  EXPECT_EQ(plot.record.leftMargin + plot.record.topMargin + plot.record.rightMargin + plot.record.bottomMargin, 0.0);
  EXPECT_EQ(plot.record.paperUnits, 1);
  EXPECT_EQ(plot.record.printLineweights, 1);
  EXPECT_DOUBLE_EQ(plot.record.customScaleNumerator, 1.0);
  // The fitted scale follows the drawing's extent, so no fixed value is expected, only a positive
  // denominator and a standard scale that agrees with it. A denominator of 4 would need a stdScale
  // of 0.25.
  EXPECT_GT(plot.record.customScaleDenominator, 0.0);
  EXPECT_DOUBLE_EQ(plot.record.stdScale, 1.0 / plot.record.customScaleDenominator);
}

// Enter has to choose PDF, and "H" alone has to settle on HPGL although hpgl2 starts with the same
// letter. Answers come in mixed case to show that case does not matter.
INSTANTIATE_TEST_SUITE_P(UtilityCommands, ZarnxoutDriver,
                         ::testing::Values(ExportCase{"Enter", L"", L"$:PDF 1.0"},
                                           ExportCase{"Pdf", L"pdf", L"$:pdf 1.0"},
                                           ExportCase{"Png", L"PNG", L"$:Zarn Raster PNG.1.0"},
                                           ExportCase{"Hpgl", L"H", L"$:HPGL 1.0"},
                                           ExportCase{"Hpgl2", L"hpgl2", L"$:HPGL-2 1.0"},
                                           ExportCase{"Dwfx", L"DWFx", L"$:dwfx 6.0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The file a driver writes: the name as typed, the driver's extension
// only for a name without one.
struct ExportNameCase {
  const char* name;
  const wchar_t* driverAnswer;
  // The path given at the file question; handed is the file name that must reach the engine for
  // it.
  const wchar_t* typed;
  const wchar_t* handed;
};

class ZarnxoutFileName : public PrintdeskTest, public ::testing::WithParamInterface<ExportNameCase> {};

TEST_P(ZarnxoutFileName, IsTheNameTypedWithTheDriversExtensionWhereItHasNone) {
  typeCommand(L"zarnxout", {GetParam().driverAnswer, L"", GetParam().typed});
  ASSERT_EQ(recordedPlots().size(), 1u) << OdString(transcript().c_str()).c_str();
  EXPECT_EQ(recordedPlots()[0].fileName, GetParam().handed);
}

// Only a dot in the last path component counts as an extension: "C:\out.d\page" still gains
// ".plt", while "page.x" stays as it is. An extension that belongs to another driver is kept too,
// so PDF with "page.png" writes to "page.png".
INSTANTIATE_TEST_SUITE_P(
    UtilityCommands, ZarnxoutFileName,
    ::testing::Values(ExportNameCase{"EnterIsPdf", L"", L"C:\\out\\page", L"C:\\out\\page.pdf"},
                      ExportNameCase{"Eps", L"Eps", L"C:\\out\\page", L"C:\\out\\page.eps"},
                      ExportNameCase{"Bmp", L"BMP", L"page", L"page.bmp"},
                      ExportNameCase{"JpegIsJpg", L"JPG", L"C:\\out\\page", L"C:\\out\\page.jpg"},
                      ExportNameCase{"DwfxFourLetters", L"DWFx", L"page", L"page.dwfx"},
                      ExportNameCase{"PenPlotterPlt", L"Hpgl", L"C:\\out.d\\page", L"C:\\out.d\\page.plt"},
                      ExportNameCase{"AnyExtensionKept", L"Hpgl", L"C:\\out\\page.x", L"C:\\out\\page.x"},
                      ExportNameCase{"AnotherDriversExtensionKept", L"PDF", L"page.png", L"page.png"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UtilityCommands, ZarnxoutEndsWithoutOutputUnlessTheAnswerIsYes) {
  // Anything but yes must stop the command before the file question, so the path supplied as third
  // answer stays unused.
  for (const wchar_t* answer : {L"No", L"Advance"}) {
    typeCommand(L"zarnxout", {L"PNG", answer, L"C:\\out\\page.png"});
    EXPECT_EQ(promptCount(L"输入文件路径"), 0) << OdString(answer).c_str();
  }
  // With no answers supplied, the first question is cancelled. The runs above did get as far as
  // the output question, so a count of 0 here relies on promptCount covering the latest command
  // alone.
  typeCommand(L"zarnxout", {});
  EXPECT_EQ(promptCount(L"是否立即输出"), 0) << "a cancelled driver question ends it";
  // Checked once at the end, as it covers all three runs: none of them may have reached the
  // engine.
  EXPECT_TRUE(recordedPlots().empty());
}

TEST_F(UtilityCommands, ZarnxoutRefusesAnEmptyPath) {
  // The empty third answer is refused and the question asked again, so the fourth answer becomes
  // the file name and exactly one plot results.
  typeCommand(L"zarnxout", {L"PNG", L"Yes", L"", L"C:\\out\\page.png"});
  EXPECT_TRUE(printed(L"需要一个值。")) << transcript();
  ASSERT_EQ(recordedPlots().size(), 1u);
  EXPECT_EQ(recordedPlots()[0].fileName, L"C:\\out\\page.png");
}

TEST_F(UtilityCommands, ZarnxoutWithoutAPlotAreaSaysSoAndExportsNothing) {
  // A plot area of no size: a model view of nothing.
  {
    // The inner block releases both pointers before the command is typed, so the viewport record
    // is no longer held open for writing when zarnxout reads the view.
    OdDbObjectPtr object = database()->getActiveViewportId().openObject(OdDb::kForWrite);
    OdDbViewportTableRecordPtr active = OdDbViewportTableRecord::cast(object.get());
    ASSERT_FALSE(active.isNull());
    active->setWidth(0.0);
    active->setHeight(0.0);
  }
  typeCommand(L"zarnxout", {L"PNG", L"", L"C:\\out\\page.png"});
  EXPECT_TRUE(printed(L"当前布局没有可打印的区域。"));
  EXPECT_TRUE(recordedPlots().empty());
}

// An engine that writes the plot file it is given, as a plot that worked.
int writingPlot(PlotUtility::PlotLayout* record, long copies, bool toFile, const CString& fileName) {
  // Still recorded, so the test can count one plot per case whichever engine is installed.
  recordPlot(record, copies, toFile, fileName);
  // The text differs in length from the old plot's, so the replaced file changes in size even if
  // both writes carry the same time stamp.
  zarnWriteFile(zarnNativePath(fileName.GetString()), "a new plot, longer than the old one");
  return 1;
}

// The engine answers 1 whatever became of the plot; the export says it
// wrote the file only when the file is new or was replaced.
TEST_F(UtilityCommands, ZarnxoutSaysItWroteTheFileOnlyWhenThePlotWroteIt) {
  const std::filesystem::path folder = std::filesystem::path(zarnTestTempDir()) / "export";
  std::filesystem::create_directories(folder / "a folder");
  const std::filesystem::path old = folder / "old.png";
  ASSERT_TRUE(zarnWriteFile(old.string(), "the old plot"));
  // The order matters: the failed plot over old.png has to run while the file still holds its
  // first content, before the later case replaces it.
  const struct {
    std::filesystem::path target;
    bool engineWrites;
    bool written;
  } cases[] = {
      {old, false, false},                  // a failed plot over an old file
      {folder / "a folder", false, false},  // a folder of that name
      {folder / "missing.png", false, false},
      {old, true, true},  // replaced
      {folder / "new.png", true, true},
  };
  for (const auto& c : cases) {
    // recordPlot notes the call and leaves the disk alone, which stands for a plot that failed;
    // writingPlot also creates or replaces the target.
    setPrintWithRawData(c.engineWrites ? writingPlot : recordPlot);
    typeCommand(L"zarnxout", {L"PNG", L"", windowsPath(c.target)});
    ASSERT_EQ(recordedPlots().size(), 1u) << c.target;
    // Emptied after each case so that the expected size of 1 counts this case's plot only.
    recordedPlots().clear();
    // Either language's message counts, so the check does not depend on the language in force.
    EXPECT_EQ(printed(L"Plot written to") || printed(L"打印已写入"), c.written) << c.target << "\n" << transcript();
  }
  EXPECT_EQ(zarnReadFile(old.string()), "a new plot, longer than the old one");
}

TEST_F(UtilityCommands, TheFolderCommandsOpenTheFirstFolderInTheShell) {
  // A list of two folders: only the first may be opened, and with a closing backslash, so
  // "C:\styles" is expected as "C:\styles\".
  kvedSetEnv(L"PrinterStyleSheetDir", L"C:\\styles;D:\\more");
  typeCommand(L"PlotterManager", {});
  typeCommand(L"StylesManager", {});
  const std::vector<ZarnShellExecuteRecord> calls = zarnShellExecuteRecords();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].verb, L"open");
  EXPECT_EQ(calls[0].file, windowsPath(configFolder) + L"\\");
  EXPECT_EQ(calls[0].directory, calls[0].file);
  EXPECT_EQ(calls[0].parameters, L"");
  EXPECT_EQ(calls[0].show, SW_SHOWNORMAL);
  EXPECT_EQ(calls[1].file, L"C:\\styles\\");
}

// A folder gone since it was set opens nothing: the command says which, in
// the user's language, and a script's run fails; a folder there is no failure.
TEST_F(UtilityCommands, AFolderCommandWhoseFolderIsGoneSaysSoAndFailsTheRun) {
  // Only the path is built; the folder is never created.
  const std::filesystem::path gone = configFolder / "gone";
  kvedSetEnv(L"PrinterStyleSheetDir", windowsPath(gone).c_str());
  struct Case {
    const char* language;
    std::wstring told, failure;
  };
  const std::wstring shown = zarnWidePath(gone);
  for (const Case& c : {Case{"en", L"\nThe folder " + shown + L" does not exist.\n",
                             L"STYLESMANAGER could not open the folder " + shown},
                        Case{"zh-CN", L"\n文件夹 " + shown + L" 不存在。\n", L"STYLESMANAGER 无法打开文件夹 " + shown}}) {
    // Lives for one pass of the loop, so each case runs in its own language and the previous one
    // is back before the next begins.
    const ScopedLanguage language(c.language);
    // Failures and printed text left by the round before would spoil the count of 1 and the text
    // check below, so both are cleared first.
    zarnClearQuit();
    zarnCommandLine().clear();
    typeCommand(L"StylesManager", {});
    EXPECT_TRUE(printed(c.told)) << transcript();
    ASSERT_EQ(zarnRunFailures().size(), 1u) << c.language;
    // rfind with position 0 matches only at the start, so the failure must begin with this text
    // but may go on after it.
    EXPECT_EQ(zarnRunFailures()[0].rfind(c.failure, 0), 0u);
  }
  zarnClearQuit();
  zarnCommandLine().clear();
  typeCommand(L"PlotterManager", {});
  EXPECT_TRUE(zarnRunFailures().empty()) << "the plotter folder is there";
  EXPECT_FALSE(printed(L"does not exist") || printed(L"不存在")) << transcript();
}

TEST_F(UtilityCommands, ConvertPstylesSwitchesBothWaysOnOkOnly) {
  const short start = shortVariable(L"PSTYLEMODE");
  // The answer is queued before the command is typed, because the message box takes it while the
  // command runs.
  zarnQueueMessageBoxAnswer(IDCANCEL);
  typeCommand(L"convertPstyles", {});
  EXPECT_EQ(shortVariable(L"PSTYLEMODE"), start) << "cancel changes nothing";
  // Two rounds cover both directions whatever the starting mode: from 0 the variable goes to 1 and
  // back to 0. Mode 0 is named plot styles, 1 is colour-dependent.
  for (int round = 0; round < 2; ++round) {
    const short before = shortVariable(L"PSTYLEMODE");
    zarnQueueMessageBoxAnswer(IDOK);
    typeCommand(L"convertPstyles", {});
    EXPECT_EQ(shortVariable(L"PSTYLEMODE"), before == 0 ? 1 : 0);
    EXPECT_TRUE(printed(before == 0 ? L"图形已从“命名打印样式”模式转换为“颜色相关”模式。"
                                    : L"图形已从“颜色相关”模式转换为“命名打印样式”模式。"));
  }
  const std::vector<ZarnMessageBoxRecord> boxes = zarnMessageBoxRecords();
  // One box for the cancelled run and one for each of the two rounds.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].caption, L"Tessarix");
}

TEST_F(UtilityCommands, AutopublishAsksForTheFolderAndStopsWhenNoneIsChosen) {
  // The second answer goes to the folder choice, where "cancel" means that no folder is chosen.
  typeCommand(L"autopublish", {L"Location", L"cancel"});
  EXPECT_FALSE(printed(L"AUTOPUBLISH is not available"));
  // An unsaved drawing brings no sheet: the job runs empty and says nothing.
  typeCommand(L"autopublish", {L"Location", L"C:\\published"});
  EXPECT_FALSE(printed(L"尚不可用"));
  typeCommand(L"autopublish", {L""});
  EXPECT_FALSE(printed(L"尚不可用"));
}

}  // namespace
