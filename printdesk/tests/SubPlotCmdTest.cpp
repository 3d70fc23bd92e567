// -PLOT's road through the scripted editor: each step's answers and the
// status the command ends with, with a recorder in the engine's place.
#include "PrintdeskTestSupport.h"

#include "printdesk/plot/SubPlotCmd.h"

#include <host/CommandProcessor.h>
#include <host/LispControl.h>
#include <host/PlotDeskServices.h>
#include <host/ViewportStyles.h>
#include <host/ui/NavDialog.h>
#include <drawing/DbLayoutManager.h>
#include <drawing/DbPlotSettingsValidator.h>
#include <drawing/DbViewport.h>
#include <drawing/DbVisualStyle.h>
#include <win32/Files.h>
#include <win32/Utf16.h>

#include <testing/TestLanguage.h>

#include <fstream>

namespace {

// These texts are pieces of the Chinese prompts, searched for inside the logged prompt, so each
// leaves out the part that varies, such as the default shown in angle brackets.
const std::wstring kDetailedQuestion = L"是否需要详细打印配置";
const std::wstring kLayoutQuestion = L"输入布局名或";
const std::wstring kPageSetupQuestion = L"输入页面设置名";
const std::wstring kDeviceQuestion = L"输入输出设备的名称";
const std::wstring kToFileQuestion = L"是否打印到文件";
const std::wstring kFileQuestion = L"输入文件名";
// The plain question and the one that also offers the quality begin alike. This text runs on to
// the question mark and bracket, where the other goes on with a parenthesis, so counting one does
// not count the other.
const std::wstring kSaveQuestion = L"是否保存对页面设置的修改？[";
const std::wstring kSaveOrQualityQuestion = L"是否保存对页面设置的修改（或设置着色打印质量）？";
const std::wstring kProceedQuestion = L"是否继续打印";

// Runs the whole command on a list of answers and judges it by its status, the prompt log, the
// transcript and the recorded plots. When the answers run out, the question then asked is
// cancelled, so a list cut short shows which question was reached. The usual end is RTCAN.
class MinusPlot : public PrintdeskTest {
 protected:
  void SetUp() override {
    PrintdeskTest::SetUp();
    // With FILEDIA at 0 the file name is asked on the command line, where the queued answers can
    // reach it. At 1 the dialog opens instead.
    setShort(L"FILEDIA", 0);
    wchar_t folder[MAX_PATH] = {};
    ASSERT_EQ(kvutGetUserDocumentDir(folder, MAX_PATH), RTNORM);
    documents = folder;
  }

  // Runs -PLOT on the answers, typed at the keyboard or fed by a LISP
  // expression; its status.
  static int run(const std::vector<std::wstring>& answers, bool program = false) {
    // The transcript and prompt log start empty, so counts and printed text belong to this run
    // alone. The recorded plots are not cleared here: a test that runs the command twice finds the
    // second plot at index 1.
    zarnCommandLine().clear();
    zarnClearPromptLog();
    zarnEditorInput().clear();
    std::wstring text;
    // Each answer gets its own line end, so an empty string is a bare Enter: {"", "?"} becomes
    // "\n?\n". An empty list queues nothing, and the first question is cancelled.
    for (const std::wstring& answer : answers) text += answer + L"\n";
    zarnEditorInput().queue(text.c_str());
    int status = 0;
    if (program) {
      // The object must stay alive during the call, since it stands for the LISP expression that
      // calls the command. A named local lasts to the end of the block; an unnamed temporary would
      // be gone before the command began.
      ZarnLispExpression lisp;
      status = runSubPlotCmd();
    } else {
      status = runSubPlotCmd();
    }
    // A command that ends early leaves answers behind. They are dropped so that they cannot answer
    // a question of a later run.
    zarnEditorInput().clear();
    return status;
  }
  // The native path of a file the user's document folder holds.
  std::string nativeDocument(const std::wstring& name) const {
    // The command names its files with backslashes, while the tests make files of their own
    // through the standard library. The separators are therefore turned and the name given as
    // UTF-8.
    std::wstring path = documents + L"\\" + name;
    for (wchar_t& c : path)
      if (c == L'\\') c = L'/';
    return zarnToUtf8(path);
  }
  // Makes the layout without making it current: tests that need it current call setCurrentLayout
  // themselves. A failed creation is recorded as a test failure but does not stop the test.
  static OdDbObjectId makeLayout(const OdString& name) {
    OdDbObjectId id;
    EXPECT_EQ(OdDbLayoutManager::createLayout(database(), name, &id), eOk);
    return id;
  }
  // Puts a named page setup into the drawing. The model flag says which space it is for, and the
  // command refuses it in the other one. A test that needs a device in it sets one through the
  // returned id.
  static OdDbObjectId makePageSetup(const OdString& name, bool model) {
    OdDbObjectPtr object = database()->getPlotSettingsDictionaryId().openObject(OdDb::kForWrite);
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object.get());
    OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
    settings->setPlotSettingsName(name);
    settings->setModelType(model);
    return dictionary->setAt(name, settings.get());
  }
  // Reads the device from the drawing, not from the command's own record, and so tells whether a
  // run saved anything. A layout that cannot be read gives "?", which differs from the "none" of a
  // layout without a device.
  static OdString layoutDevice(const OdString& layoutName) {
    OdDbObjectPtr object = OdDbLayoutManager::findLayoutNamed(database(), layoutName).openObject();
    OdDbLayoutPtr layout = OdDbLayout::cast(object.get());
    return layout.isNull() ? OdString(L"?") : layout->getPlotCfgName();
  }
  // The model layout's paper by the name the trace driver gives it, so
  // that the device and paper can be saved together.
  static void useMediaOfTheTraceDriver() {
    OdDbObjectPtr object = OdDbLayoutManager::findLayoutNamed(database(), L"Model").openObject(OdDb::kForWrite);
    OdDbLayoutPtr layout = OdDbLayout::cast(object.get());
    OdDbPlotSettingsValidatorDirect direct;
    // The paper's name is all that changes here. The layout's device stays "none", which the test
    // of a failed save relies on.
    direct.setCanonicalMediaName(layout.get(), L"A4");
  }
  static OdString currentLayoutName() { return OdDbLayoutManager::currentLayoutName(database()); }

  // Held without a separator at its end, so expected names are built as documents + "\\first.trc".
  std::wstring documents;
};

// ---- the first question ----

struct FirstAnswerCase {
  // Becomes the last part of the generated test's name, so it may hold letters, digits and
  // underscores and must differ from the other rows.
  const char* name;
  const wchar_t* answer;
  bool program;
  bool asksPageSetup;    // the short sequence
  bool typedFileAnswer;  // the write-to-file question read as text
  // RTCAN for the rows that run on until the answers are used up, RTNORM for the one whose answer
  // ends the command at once.
  int status;
};

class FirstAnswer : public MinusPlot, public ::testing::WithParamInterface<FirstAnswerCase> {};

TEST_P(FirstAnswer, ChoosesTheSequence) {
  const FirstAnswerCase& c = GetParam();
  // Through the raster configuration, whose port asks the write-to-file
  // question; the answers run out there.
  std::vector<std::wstring> answers = {c.answer, L""};
  // The short sequence asks for a page setup between layout and device, and this Enter answers it.
  // Without it the device name would be taken as a page setup.
  if (c.asksPageSetup) answers.push_back(L"");
  answers.push_back(L"Raster.pc3");
  // The detailed sequence puts its page settings between the device and the write-to-file
  // question. The Enters take their defaults so that the run gets that far.
  if (!c.asksPageSetup) answers.insert(answers.end(), {L"", L"", L"", L"", L"", L"", L"", L"", L"", L"", L"", L""});
  EXPECT_EQ(run(answers, c.program), c.status);
  EXPECT_EQ(promptCount(kPageSetupQuestion), c.asksPageSetup ? 1 : 0);
  // A row with RTNORM ended at its first answer and never reached the write-to-file question, so
  // there is nothing to look for.
  if (c.status == RTCAN) {
    bool typed = false, asked = false;
    for (const ZarnPromptRecord& record : zarnPromptLog()) {
      if (record.prompt.find(kToFileQuestion) == std::wstring::npos) continue;
      asked = true;
      // The log keeps the editor function that asked. kvedGetString means the answer was read as
      // free text, not as one of a set of keywords.
      typed = record.function == L"kvedGetString";
    }
    EXPECT_TRUE(asked) << OdString(transcript().c_str()).c_str();
    EXPECT_EQ(typed, c.typedFileAnswer);
  }
  EXPECT_TRUE(recordedPlots().empty());
}

// Enter and No take the short sequence, Yes the detailed one. YBP and NBP choose between the same
// two but have the write-to-file answer read as text. RTNORM does not mean that something was
// plotted: "Maybe" gives it with no plot recorded.
INSTANTIATE_TEST_SUITE_P(
    MinusPlot, FirstAnswer,
    ::testing::Values(FirstAnswerCase{"Enter", L"", false, true, false, RTCAN},
                      FirstAnswerCase{"No", L"No", false, true, false, RTCAN},
                      FirstAnswerCase{"Yes", L"Yes", false, false, false, RTCAN},
                      FirstAnswerCase{"YBP", L"YBP", true, false, true, RTCAN},
                      FirstAnswerCase{"NBP", L"NBP", true, true, true, RTCAN},
                      FirstAnswerCase{"OtherTextFromLisp", L"Maybe", true, false, false, RTNORM}),
    [](const auto& info) { return std::string(info.param.name); });

// A program's plot that ends so fails the run of a script, once.
TEST_F(MinusPlot, OtherTextEndsWithoutAnotherQuestion) {
  // The list may already hold failures from before this run, so the test compares the growth and
  // not the total.
  const size_t failures = zarnRunFailures().size();
  EXPECT_EQ(run({L"Maybe"}, true), RTNORM);
  EXPECT_EQ(promptCount(kLayoutQuestion), 0);
  ASSERT_EQ(zarnRunFailures().size(), failures + 1);
  // rfind with position 0 can match at the very start and nowhere else, so this asks whether the
  // message begins with the text. Whatever follows it is free.
  EXPECT_EQ(zarnRunFailures().back().rfind(L"-PLOT 在拒绝的答复处结束，未打印任何内容", 0), 0u);
}

// ---- the whole short road ----

TEST_F(MinusPlot, TheShortSequencePlotsTheModelLayoutToAFile) {
  // The seven answers go to the detailed question, layout, page setup, device, file name, save
  // question and proceed question, in that order. Enter at the save question does not save, and
  // Enter at the last one plots.
  EXPECT_EQ(run({L"", L"", L"", L"Trace.pc3", L"first", L"", L""}), RTNORM);
  EXPECT_EQ(promptCount(kToFileQuestion), 0) << "a FILE: port asks no question";
  // The check is fatal because the next line takes a reference to the first element, which an
  // empty list does not have.
  ASSERT_EQ(recordedPlots().size(), 1u);
  const RecordedPlot& plot = recordedPlots()[0];
  EXPECT_EQ(plot.copies, 1);
  EXPECT_TRUE(plot.toFile);
  EXPECT_EQ(plot.fileName, documents + L"\\first.trc");
  EXPECT_EQ(plot.record.deviceName, OdString(L"Trace.pc3"));
  EXPECT_TRUE(plot.record.windowObjectIds.isEmpty());
  EXPECT_EQ(layoutDevice(L"Model"), OdString(L"none")) << "not saved: the drawing keeps its device";
  EXPECT_TRUE(printed(L"正在打印视口"));
}

TEST_F(MinusPlot, ProceedNoCancels) {
  // These are the answers of the run that plots, except for the last. It is therefore the No at
  // the proceed question that turns RTNORM into RTCAN.
  EXPECT_EQ(run({L"", L"", L"", L"Trace.pc3", L"first", L"", L"No"}), RTCAN);
  EXPECT_TRUE(recordedPlots().empty());
}

TEST_F(MinusPlot, SavingWritesTheDeviceIntoTheLayout) {
  useMediaOfTheTraceDriver();
  // The device is typed in lower case and without its extension, and Yes at the save question
  // writes it. The run then goes on to plot as well.
  EXPECT_EQ(run({L"", L"", L"", L"trace", L"first", L"Yes", L""}), RTNORM) << transcript();
  EXPECT_EQ(layoutDevice(L"Model"), OdString(L"Trace.pc3")) << "the listed name, not the one typed";
  EXPECT_EQ(recordedPlots().size(), 1u);
}

// The layout names a plot style table this machine lacks, so the settings
// cannot be saved whole: the command says so, plots nothing, fails the run
// and leaves the layout as it was.
TEST_F(MinusPlot, ASaveThatFailsIsSaidAndPlotsNothing) {
  useMediaOfTheTraceDriver();
  {
    // The pointer lives in a block of its own, so the layout is closed again before the command
    // needs to write to it.
    OdDbObjectPtr object = OdDbLayoutManager::findLayoutNamed(database(), L"Model").openObject(OdDb::kForWrite);
    OdDbPlotSettingsValidatorDirect().setCurrentStyleSheet(OdDbPlotSettings::cast(object.get()).get(), L"Gone.ctb");
  }
  const size_t failures = zarnRunFailures().size();
  // The status is RTNORM even though nothing was plotted. The message and the new entry in the
  // failure list are what tell a failed save from a finished plot.
  EXPECT_EQ(run({L"", L"", L"", L"trace", L"first", L"Yes", L""}), RTNORM) << transcript();
  EXPECT_TRUE(printed(L"无法将页面设置完整保存到布局 Model，未打印。")) << transcript();
  ASSERT_EQ(zarnRunFailures().size(), failures + 1);
  EXPECT_NE(zarnRunFailures().back().find(L" Model"), std::wstring::npos) << "the layout named";
  EXPECT_EQ(layoutDevice(L"Model"), OdString(L"none")) << "nothing written half way";
  EXPECT_TRUE(recordedPlots().empty());
  // The path through the failed save must close whatever it opened. An object left open there
  // would show up in this count.
  EXPECT_EQ(database()->numOpenObjects(), 0);
}

// ---- layouts ----

TEST_F(MinusPlot, TheLayoutListShowsModelInItsWordAndPercentSigns) {
  // The percent sign shows that a layout name is printed as text. Taken as a format, "%B" would
  // not come out as it stands.
  makeLayout(L"A%B");
  EXPECT_EQ(run({L"", L"?"}), RTCAN);
  EXPECT_TRUE(printed(L"布局位于图形: \n模型\n")) << OdString(transcript().c_str()).c_str();
  EXPECT_TRUE(printed(L"\nA%B\n"));
  // The list does not answer the question, so it is asked a second time, and there the answers run
  // out.
  EXPECT_EQ(promptCount(kLayoutQuestion), 2);
}

TEST_F(MinusPlot, AnotherLayoutIsCurrentForTheRunAndThePreviousOneAfter) {
  makeLayout(L"Sheet");
  ASSERT_EQ(currentLayoutName(), OdString(L"Model"));
  // The layout named by the second answer becomes current for the run, which the plot's layoutName
  // shows. The test began on Model and expects to find it current again afterwards.
  EXPECT_EQ(run({L"", L"Sheet", L"", L"Trace.pc3", L"sheet", L"", L""}), RTNORM);
  ASSERT_EQ(recordedPlots().size(), 1u);
  EXPECT_EQ(recordedPlots()[0].record.layoutName, OdString(L"Sheet"));
  EXPECT_TRUE(printed(L"正在重生成布局。"));
  EXPECT_EQ(currentLayoutName(), OdString(L"Model"));
  // Also when the run is cancelled in the middle.
  EXPECT_EQ(run({L"", L"Sheet", L""}), RTCAN);
  // This run stopped at the device question, after the switch to Sheet. The previous layout must
  // come back on that way out too, and TILEMODE with it, 1 being its value for the model tab.
  EXPECT_EQ(currentLayoutName(), OdString(L"Model"));
  EXPECT_EQ(shortVariable(L"TILEMODE"), 1);
}

TEST_F(MinusPlot, ModelInItsWordNamesTheModelLayout) {
  makeLayout(L"Sheet");
  // Sheet is made current first, so that Model can come from the typed word alone. With Model
  // already current, a plain Enter would give the same plot.
  OdDbLayoutManager::setCurrentLayout(database(), L"Sheet");
  EXPECT_EQ(run({L"", L"模型", L"", L"Trace.pc3", L"model", L"", L""}), RTNORM);
  ASSERT_EQ(recordedPlots().size(), 1u);
  EXPECT_EQ(recordedPlots()[0].record.layoutName, OdString(L"Model"));
  EXPECT_EQ(currentLayoutName(), OdString(L"Sheet"));
}

TEST_F(MinusPlot, AnUnknownLayoutIsAskedAgainAtTheKeyboardAndEndsFromLisp) {
  // Counts the failures that begin with "-PLOT ", as others may stand in the same list. The
  // comparison yields a bool, which adds 1 or 0.
  const auto plotEnds = [] {
    size_t count = 0;
    for (const std::wstring& failure : zarnRunFailures()) count += failure.rfind(L"-PLOT ", 0) == 0;
    return count;
  };
  const size_t ended = plotEnds();
  EXPECT_EQ(run({L"", L"Nowhere"}), RTCAN);
  EXPECT_TRUE(printed(L"<Nowhere> 未找到。"));
  EXPECT_EQ(promptCount(kLayoutQuestion), 2);
  EXPECT_EQ(plotEnds(), ended) << "asked again: no end of the plot";
  // The spare Enter would answer a second layout question if one were asked. The count of 1 shows
  // that the command ended at the first.
  EXPECT_EQ(run({L"", L"Nowhere", L""}, true), RTNORM);
  EXPECT_EQ(promptCount(kLayoutQuestion), 1);
  EXPECT_EQ(plotEnds(), ended + 1);
  EXPECT_TRUE(recordedPlots().empty());
}

// ---- page setups ----

struct PageSetupCase {
  const char* name;
  const wchar_t* answer;
  // Tells which question comes next: the device question after an accepted name, the page setup
  // question again after a refused one.
  bool accepted;
  const wchar_t* message;  // printed before the question comes again
};

class PageSetupAnswer : public MinusPlot, public ::testing::WithParamInterface<PageSetupCase> {};

TEST_P(PageSetupAnswer, IsTakenOrRefused) {
  const PageSetupCase& c = GetParam();
  makeLayout(L"Sheet");
  makePageSetup(L"ModelSetup", true);
  makePageSetup(L"SheetSetup", false);
  // Model is current and Enter keeps it, so setups for paper space are the ones to be refused. The
  // run ends in RTCAN either way, because nothing is queued after the answer under test.
  EXPECT_EQ(run({L"", L"", c.answer}), RTCAN);
  EXPECT_EQ(promptCount(kDeviceQuestion), c.accepted ? 1 : 0) << OdString(transcript().c_str()).c_str();
  EXPECT_EQ(promptCount(kPageSetupQuestion), c.accepted ? 1 : 2);
  if (c.message) { EXPECT_TRUE(printed(c.message)); }
}

// Names match whatever their letter case. An asterisk in front asks for the settings of a layout
// instead of a named page setup, and the closing asterisk may be left out, as "*Model" shows.
INSTANTIATE_TEST_SUITE_P(
    MinusPlot, PageSetupAnswer,
    ::testing::Values(PageSetupCase{"Empty", L"", true, nullptr},
                      PageSetupCase{"ModelSetup", L"modelsetup", true, nullptr},
                      PageSetupCase{"SheetSetupRefused", L"SheetSetup", false, L"无法在模型空间中使用图纸空间设置。"},
                      PageSetupCase{"Unknown", L"Nothing", false, L"<Nothing> 未找到。"},
                      PageSetupCase{"ModelBetweenAsterisks", L"*模型*", true, nullptr},
                      PageSetupCase{"ModelLeadingAsterisk", L"*Model", true, nullptr},
                      PageSetupCase{"SheetLayoutRefused", L"*Sheet*", false,
                                    L"无法在模型空间中使用图纸空间设置。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MinusPlot, AModelPageSetupIsRefusedInAPaperSpaceLayout) {
  makeLayout(L"Sheet");
  makePageSetup(L"ModelSetup", true);
  // With Sheet current, Enter at the layout question keeps paper space, so the model setup is now
  // the wrong kind.
  OdDbLayoutManager::setCurrentLayout(database(), L"Sheet");
  EXPECT_EQ(run({L"", L"", L"ModelSetup"}), RTCAN);
  EXPECT_TRUE(printed(L"无法在图纸空间中使用模型选项卡设置。"));
  EXPECT_EQ(promptCount(kPageSetupQuestion), 2);
}

TEST_F(MinusPlot, ANamedPageSetupGivesItsSettingsAndAnotherDeviceClearsItsName) {
  const OdDbObjectId setup = makePageSetup(L"ModelSetup", true);
  {
    OdDbObjectPtr object = setup.openObject(OdDb::kForWrite);
    OdDbPlotSettingsPtr settings = OdDbPlotSettings::cast(object.get());
    OdDbPlotSettingsValidatorDirect direct;
    // The setup gets a device and a paper of its own. Enter at the device question then keeps
    // Trace.pc3, and the next answer in the first run is already the file name.
    direct.setPlotCfgName(settings.get(), L"Trace.pc3", L"A4");
    direct.setPlotPaperSize(settings.get(), 210, 297);
  }
  EXPECT_EQ(run({L"", L"", L"ModelSetup", L"", L"one", L"", L""}), RTNORM) << transcript();
  ASSERT_EQ(recordedPlots().size(), 1u);
  EXPECT_EQ(recordedPlots()[0].record.pageSetupName, OdString(L"ModelSetup"));
  // Naming another device departs from the page setup, so the plot no longer carries its name. The
  // three Enters after Raster.pc3 answer the write-to-file, save and proceed questions.
  EXPECT_EQ(run({L"", L"", L"ModelSetup", L"Raster.pc3", L"", L"", L""}), RTNORM);
  ASSERT_EQ(recordedPlots().size(), 2u);
  EXPECT_TRUE(recordedPlots()[1].record.pageSetupName.isEmpty());
}

// ---- devices ----

TEST_F(MinusPlot, TheDeviceListAndTheWaysOfNamingADevice) {
  EXPECT_EQ(run({L"", L"", L"", L"?"}), RTCAN);
  EXPECT_TRUE(printed(L"可用的打印设备。\n    \"Raster.pc3\"\n    \"Trace.pc3\"\n"));
  const std::wstring fullPath = windowsPath(configFolder / "Trace.pc3");
  // The full path, a path into a folder elsewhere and the bare name in capitals all lead to the
  // same device: the file name decides, without regard to folder, letter case or a left-out
  // extension.
  for (const std::wstring& name : {fullPath, std::wstring(L"C:/elsewhere/Trace.pc3"), std::wstring(L"TRACE")}) {
    EXPECT_EQ(run({L"", L"", L"", name, L"dev", L"", L""}), RTNORM) << OdString(name.c_str()).c_str();
    EXPECT_EQ(promptCount(kDeviceQuestion), 1);
  }
  EXPECT_EQ(recordedPlots().size(), 3u);
}

// A layout without a device offers the first one listed; "None" itself,
// typed or the only default left, ends the command.
TEST_F(MinusPlot, NoDeviceEndsTheCommand) {
  // The fourth Enter accepts the offered Raster.pc3. The rest decline the file, decline saving and
  // go on to plot.
  EXPECT_EQ(run({L"", L"", L"", L"", L"", L"", L""}), RTNORM) << transcript();
  EXPECT_TRUE(printed(L"<Raster.pc3>")) << transcript();
  ASSERT_EQ(recordedPlots().size(), 1u);
  EXPECT_EQ(recordedPlots()[0].record.deviceName, OdString(L"Raster.pc3"));

  EXPECT_EQ(run({L"", L"", L"", L"无"}), RTCAN);
  EXPECT_TRUE(printed(L"无法用“无”设备进行打印。"));
  // Both counts are zero when their sum is, so the command ended before it asked about a file at
  // all.
  EXPECT_EQ(promptCount(kToFileQuestion) + promptCount(kFileQuestion), 0);

  // With both configurations gone the list is empty, and the default falls back to the word for no
  // device. Enter then ends the command just as typing that word does.
  std::filesystem::remove(configFolder / "Raster.pc3");
  std::filesystem::remove(configFolder / "Trace.pc3");
  EXPECT_EQ(run({L"", L"", L"", L""}), RTCAN);
  EXPECT_TRUE(printed(L"<无>")) << "the default shown";
  EXPECT_TRUE(printed(L"无法用“无”设备进行打印。"));
  EXPECT_EQ(promptCount(kToFileQuestion) + promptCount(kFileQuestion), 0);
}

TEST_F(MinusPlot, AnUnreadableConfigurationIsReportedThenNotFound) {
  std::ofstream(configFolder / "Broken.pc3") << "not a configuration";
  // The message box takes its answer from a queue, so the answer must be there before the run
  // reaches the damaged file.
  zarnQueueMessageBoxAnswer(IDOK);
  EXPECT_EQ(run({L"", L"", L"", L"Broken.pc3"}), RTCAN);
  const std::vector<ZarnMessageBoxRecord> boxes = zarnMessageBoxRecords();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"不能识别的版本，不能读取。");
  // The command line says which file is damaged and why, then not found.
  const std::wstring damaged = zarnFullNativePath(zarnWidePath(configFolder / "Broken.pc3")) + L": 不能识别的版本，不能读取。\n";
  EXPECT_TRUE(printed(damaged)) << transcript();
  // Joining the two texts checks their order: the reason for the damage first, the not-found
  // message directly after it.
  EXPECT_TRUE(printed(damaged + L"<Broken.pc3> 未找到。"));
  EXPECT_EQ(promptCount(kDeviceQuestion), 2);
}

// ---- write to file and the file name ----

struct ToFileCase {
  const char* name;
  const wchar_t* answer;
  bool typed;  // YBP/NBP: the question reads text
  bool toFile;
};

class ToFileAnswer : public MinusPlot, public ::testing::WithParamInterface<ToFileCase> {};

TEST_P(ToFileAnswer, DecidesWhereThePlotGoes) {
  const ToFileCase& c = GetParam();
  // NBP keeps the short sequence but makes the write-to-file question read text, so the two kinds
  // of row differ in nothing but the first answer.
  std::vector<std::wstring> answers = {c.typed ? L"NBP" : L"", L"", L"", L"Raster.pc3", c.answer};
  // A file name is asked for only when the plot goes to a file. Queued for the other rows, "ras"
  // would land at the save question.
  if (c.toFile) answers.push_back(L"ras");
  answers.insert(answers.end(), {L"", L""});
  EXPECT_EQ(run(answers), RTNORM);
  ASSERT_EQ(recordedPlots().size(), 1u);
  EXPECT_EQ(recordedPlots()[0].toFile, c.toFile);
  if (c.toFile) { EXPECT_EQ(recordedPlots()[0].fileName, documents + L"\\ras.plt"); }
}

// Read as text, the answer may be shortened, in lower case or led by an underscore: "ye" and "_y"
// both mean yes. Enter means no in either way of asking.
INSTANTIATE_TEST_SUITE_P(MinusPlot, ToFileAnswer,
                         ::testing::Values(ToFileCase{"Yes", L"Yes", false, true},
                                           ToFileCase{"No", L"No", false, false},
                                           ToFileCase{"Enter", L"", false, false},
                                           ToFileCase{"TypedYe", L"ye", true, true},
                                           ToFileCase{"TypedUnderscoreY", L"_y", true, true},
                                           ToFileCase{"TypedN", L"n", true, false},
                                           ToFileCase{"TypedEnter", L"", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MinusPlot, OtherTextAtTheWriteToFileQuestionAsksAgain) {
  EXPECT_EQ(run({L"", L"", L"", L"Raster.pc3", L"Perhaps", L"No", L"", L""}), RTNORM);
  EXPECT_TRUE(printed(L"请回答“是”或“否”。"));
  EXPECT_EQ(promptCount(kToFileQuestion), 2);
}

TEST_F(MinusPlot, ACancelAtTheWriteToFileQuestionCountsAsNo) {
  // The missing answer cancels the write-to-file question, but the command goes on as if told No.
  // It is the next question, also without an answer, that ends it with RTCAN.
  EXPECT_EQ(run({L"", L"", L"", L"Raster.pc3"}), RTCAN);
  EXPECT_EQ(promptCount(kSaveQuestion), 1) << "the save question follows";
}

struct FileNameCase {
  const char* name;
  const wchar_t* answer;
  const wchar_t* expected;  // below the document folder unless it has one
};

class FileNameAnswer : public MinusPlot, public ::testing::WithParamInterface<FileNameCase> {};

TEST_P(FileNameAnswer, GetsItsExtensionAndFolder) {
  const FileNameCase& c = GetParam();
  EXPECT_EQ(run({L"", L"", L"", L"Trace.pc3", c.answer, L"", L""}), RTNORM);
  ASSERT_EQ(recordedPlots().size(), 1u);
  // An expected name without a backslash is taken to lie in the document folder: "plan.trc"
  // becomes documents + "\\plan.trc".
  const std::wstring expected = std::wstring(c.expected).find(L'\\') == std::wstring::npos
                                    ? documents + L"\\" + c.expected
                                    : std::wstring(c.expected);
  EXPECT_EQ(recordedPlots()[0].fileName, expected);
}

// The device's extension is added unless the name already ends in it or in .plt, in any letter
// case. A different one is kept as part of the name: plan.pdf becomes plan.pdf.trc. Enter takes
// the drawing's name joined to the layout's.
INSTANTIATE_TEST_SUITE_P(MinusPlot, FileNameAnswer,
                         ::testing::Values(FileNameCase{"Appended", L"plan", L"plan.trc"},
                                           FileNameCase{"OwnKept", L"plan.trc", L"plan.trc"},
                                           FileNameCase{"PltKept", L"plan.PLT", L"plan.PLT"},
                                           FileNameCase{"OtherAppended", L"plan.pdf", L"plan.pdf.trc"},
                                           FileNameCase{"DefaultName", L"", L"Drawing1-Model.trc"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MinusPlot, TheFileDialogOpensForTildeAndWithFileDia) {
  const std::wstring chosen = windowsPath(std::filesystem::path(zarnTestTempDir()) / "picked.trc");
  // The tilde opens the dialog although FILEDIA is 0. The dialog takes the next queued line as the
  // file picked, so the path must follow the tilde directly.
  EXPECT_EQ(run({L"", L"", L"", L"Trace.pc3", L"~", chosen, L"", L""}, true), RTNORM);
  ASSERT_EQ(recordedPlots().size(), 1u);
  EXPECT_EQ(recordedPlots()[0].fileName, chosen);
  const CKvUiNavDialog::Settings dialog = zarnLastNavDialog();
  EXPECT_EQ(dialog.caption, L"创建打印文件");
  EXPECT_EQ(dialog.initialFileName, L"Drawing1-Model.trc");
  EXPECT_TRUE(dialog.confirmReplace);
  EXPECT_FALSE(dialog.openFile);

  setShort(L"FILEDIA", 1);
  EXPECT_EQ(run({L"", L"", L"", L"Trace.pc3", chosen, L"", L""}), RTNORM);
  EXPECT_EQ(promptCount(kFileQuestion), 0) << "the dialog instead of the question";
  EXPECT_EQ(recordedPlots().size(), 2u);
  // The queued word "cancel" is how a test cancels the dialog. With FILEDIA at 1 the dialog comes
  // without a tilde before it.
  EXPECT_EQ(run({L"", L"", L"", L"Trace.pc3", L"cancel"}), RTCAN) << "a cancelled dialog ends the command";
}

TEST_F(MinusPlot, AnExistingFileIsOverwrittenOnlyWhenTheUserSaysYes) {
  // Makes the document folder itself, the parent of any name in it, so that the file on the next
  // line can be written. No file "x" is made.
  std::filesystem::create_directories(std::filesystem::path(nativeDocument(L"x")).parent_path());
  std::ofstream(nativeDocument(L"old.trc")) << "old";
  EXPECT_EQ(run({L"", L"", L"", L"Trace.pc3", L"old", L""}), RTCAN);
  EXPECT_TRUE(printed(L"old.trc 已经存在，是否覆盖？"));
  EXPECT_EQ(run({L"", L"", L"", L"Trace.pc3", L"old", L"No"}), RTCAN);
  EXPECT_TRUE(recordedPlots().empty());
  // The extension is added before the check for an existing file, so "old" meets old.trc. After
  // Yes, the two Enters answer the save and proceed questions.
  EXPECT_EQ(run({L"", L"", L"", L"Trace.pc3", L"old", L"Yes", L"", L""}), RTNORM);
  EXPECT_EQ(recordedPlots().size(), 1u);
}

// ---- the save question and the shade quality ----

TEST_F(MinusPlot, QualityThenNormalSetsLevelTwoAndAsksThePlainQuestion) {
  OdDbObjectPtr object = database()->getVisualStyleDictionaryId(true).openObject();
  OdDbDictionaryPtr styles = OdDbDictionary::cast(object.get());
  const OdDbObjectId realistic = styles->getAt(L"Realistic");
  // Both pointers hold the dictionary open. They are let go here, as no block ends their lives
  // before the command runs.
  object.release();
  styles.release();
  ASSERT_FALSE(realistic.isNull());
  ASSERT_EQ(kvdbSetViewportVisualStyle(realistic), 0);
  // The viewport's shaded style brings up the save question that also offers the quality. Normal
  // answers the quality question, then Enter at the plain question leaves the layout unsaved and
  // the last Enter plots.
  EXPECT_EQ(run({L"", L"", L"", L"Trace.pc3", L"shaded", L"Quality", L"Normal", L"", L""}), RTNORM);
  EXPECT_EQ(promptCount(kSaveOrQualityQuestion), 1);
  EXPECT_EQ(promptCount(kSaveQuestion), 1) << "the plain question comes back";
  ASSERT_EQ(recordedPlots().size(), 1u);
  EXPECT_EQ(recordedPlots()[0].record.shadePlotResLevel, 2);
}

// ---- spaces ----

TEST_F(MinusPlot, AModelSpaceViewportIsLeftForTheRunAndComesBack) {
  makeLayout(L"Sheet");
  OdDbLayoutManager::setCurrentLayout(database(), L"Sheet");
  {
    // The new layout needs a viewport to step into, or CVPORT could not be set to 2 below. The
    // block closes the paper space record before that.
    OdDbObjectPtr object = database()->getPaperSpaceId().openObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::cast(object.get());
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint(OdGePoint3d(50, 50, 0));
    viewport->setWidth(80);
    viewport->setHeight(60);
    paper->appendOdDbEntity(viewport);
  }
  setShort(L"CVPORT", 2);
  EXPECT_EQ(run({L"", L"", L""}), RTCAN);
  EXPECT_EQ(shortVariable(L"CVPORT"), 2) << "back in the viewport after a cancel";
  zarnFailNextSpaceSwitch();
  // The command has to leave the viewport before its first question. When that switch fails it
  // ends with RTERROR, and the queued Enter is never read.
  EXPECT_EQ(run({L""}), RTERROR) << "no switch, no question";
  EXPECT_EQ(promptCount(kDetailedQuestion), 0);
}

// ---- a cancel anywhere leaves the drawing as it was ----

TEST_F(MinusPlot, ACancelAtEachStepLeavesTheDrawingAsItWas) {
  makeLayout(L"Sheet");
  const std::vector<std::wstring> answers = {L"", L"Sheet", L"", L"Trace.pc3", L"cancelled", L"", L""};
  // The loop stops one short of the full list, which would plot. With 0 answers the detailed
  // question is cancelled, with 6 the proceed question, so each step in between is left once.
  for (size_t given = 0; given < answers.size(); ++given) {
    const std::vector<std::wstring> some(answers.begin(), answers.begin() + static_cast<long>(given));
    EXPECT_EQ(run(some), RTCAN) << given;
    EXPECT_EQ(layoutDevice(L"Model"), OdString(L"none")) << given;
    EXPECT_EQ(layoutDevice(L"Sheet"), OdString(L"none")) << given;
    EXPECT_EQ(currentLayoutName(), OdString(L"Model")) << given;
  }
  EXPECT_TRUE(recordedPlots().empty());
}

}  // namespace

namespace {

// In English the words the questions show as defaults are the words a user
// types: "Model" names the model layout, "None" the device that cannot plot.
TEST_F(MinusPlot, InEnglishTheShownWordsAreTheTypedOnes) {
  ScopedLanguage english("en");
  makeLayout(L"Sheet");
  // Sheet is current, so both the default shown in the prompt and the layout plotted tell whether
  // "Model" was understood as typed.
  OdDbLayoutManager::setCurrentLayout(database(), L"Sheet");
  EXPECT_EQ(run({L"", L"Model", L"", L"Trace.pc3", L"model", L"", L""}), RTNORM) << transcript();
  ASSERT_EQ(recordedPlots().size(), 1u);
  EXPECT_EQ(recordedPlots()[0].record.layoutName, OdString(L"Model"));
  EXPECT_TRUE(printed(L"Detailed plot configuration? [Yes/No] <No>: "));
  EXPECT_TRUE(printed(L"Enter a layout name or [?] <Sheet>: "));

  // Yes takes the detailed sequence, which asks for no page setup, so the third answer is already
  // the device.
  EXPECT_EQ(run({L"Yes", L"Model", L"None"}), RTCAN);
  EXPECT_TRUE(printed(L"Cannot plot with the \"None\" device.\n")) << transcript();
}

}  // namespace
