// The plot dialog driven by script lines through PLOT, PSETUP and the
// dialog itself: copies, plotting to a file, the page setup list, adding
// a page setup, more and fewer options, applying to the layout, and the
// preview that turns into the plot.
#include "PrintdeskTestSupport.h"

#include "printdesk/PrintdeskResources.h"
#include "printdesk/plot/PlotDlg.h"
#include "printdesk/plot/PlotSettingsAccess.h"

#include <printcore/publish/PageSetups.h>
#include <printcore/publish/PlotUtility.h>

#include <host/ui/KvUiTaskDialog.h>
#include <host/ui/NavDialog.h>
#include <mfc/Dialog.h>
#include <mfc/DialogScript.h>
#include <mfc/ScriptLines.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLine.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbRenderSettings.h>
#include <drawing/DbLayoutManager.h>
#include <drawing/DbPlotSettingsValidator.h>

#include <printcore/publish/PlotstampMark.h>
#include <kitbase/utils/DialogFlags.h>
#include <kitbase/utils/SystemVariables.h>
#include <host/EnvironmentValues.h>

#include <filesystem>
#include <functional>

namespace {

// The fixture gives each test one line entity in model space, cleared dialog records and a preview
// function that only records its calls. Tests reach the dialog in two ways: typeCommand runs the
// command and passes the remaining strings as its input, while run() opens a CKvPlotDlg the test
// holds, so its state can be read while it is live and after it closes. Outcomes are then read
// from recordedPlots(), from the layout through read(), and from the message and modal records.
class PlotDialog : public PrintdeskTest {
 protected:
  void SetUp() override {
    PrintdeskTest::SetUp();
    zarnClearModalRecords();
    zarnClearScriptLines();
    zarnClearLastNavDialog();
    // The function replaced here is kept so that TearDown can put it back; the setting lasts
    // beyond the fixture object, so a test must not leave recordPreview in place.
    previousPreview = setPreviewWithRawData(recordPreview);
    // The answer and the count are function statics that live through the whole run, so they are
    // set again here; otherwise a test that answered 58116 would change what the next test's
    // preview does.
    previewAnswer() = 58112;
    previewCount() = 0;
    // This line from 0,0 to 100,50 is the first entity in model space. The window tests rely on it
    // as made[0], and their entity counts include it.
    typeCommand(L"LINE", {L"0,0", L"100,50", L""});
  }
  void TearDown() override {
    setPreviewWithRawData(previousPreview);
    // A queued handler can hold references to a test's local variables, so one that did not run
    // must be dropped before another test opens a dialog.
    zarnClearModalHandlers();
    zarnClearScriptLines();
    PrintdeskTest::TearDown();
  }

  // Static, because recordPreview is installed as a plain function pointer and has no fixture
  // object to read from. With 58112 the dialog comes back after the preview; with 58116 it goes on
  // to plot.
  static int& previewAnswer() {
    static int answer = 58112;
    return answer;
  }
  static int& previewCount() {
    static int count = 0;
    return count;
  }
  static int recordPreview(PlotUtility::PlotLayout*, int) {
    ++previewCount();
    return previewAnswer();
  }

  static OdDbObjectId modelLayoutId() { return OdDbLayoutManager::findLayoutNamed(database(), L"Model"); }

  // Builds the setup in memory and hands it to the dictionary under its own name. The default
  // device "none" lets a test tell a setup that was left alone from one rewritten with a device
  // picked in the dialog. It is marked as a model setup because the tests open the dialog on the
  // Model layout.
  static OdDbObjectId makePageSetup(const OdString& name, const OdString& device = L"none") {
    OdDbObjectPtr object = database()->getPlotSettingsDictionaryId(true).openObject(OdDb::kForWrite);
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object.get());
    OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
    settings->setPlotSettingsName(name);
    settings->setModelType(true);
    OdDbPlotSettingsValidatorDirect direct;
    direct.setPlotCfgName(settings.get(), device, L"ISO A4 (210.00 x 297.00 MM)");
    direct.setPlotPaperSize(settings.get(), 210, 297);
    direct.setPlotPaperUnits(settings.get(), OdDbPlotSettings::kMillimeters);
    return dictionary->setAt(name, settings.get());
  }
  // A failed copy is reported by EXPECT, so the test goes on with whatever the record holds; a
  // device name that looks wrong after such a failure is a consequence of it.
  static PlotUtility::PlotSettings read(const OdDbObjectId& id) {
    PlotUtility::PlotSettings record;
    EXPECT_EQ(PlotUtility::copyPlotSettingObj(id, record, false), eOk);
    return record;
  }

  // Runs the dialog on the lines; `look` sees the live dialog first and
  // `after` once the lines it was given ran out.
  static INT_PTR run(CKvPlotDlg& dialog, const std::wstring& lines,
                     const std::function<void(CDialog&)>& look = nullptr) {
    printdesk::ResourceHandleGuard resources;
    // The lines must be queued before DoModal, which does not return until the dialog has closed.
    zarnQueueScriptLines(lines.c_str());
    // With a look function the handler takes over driving the dialog, so it must run the queued
    // lines itself once look returns. That is why a look may queue its closing line, such as
    // "click 613", as its last act and leave it unrun. Capturing by reference is sound because
    // DoModal runs the handler before this function returns.
    if (look)
      zarnQueueModalHandler([&](CDialog& live) {
        look(live);
        zarnDriveDialogFromScript(live);
      });
    const INT_PTR result = dialog.DoModal();
    resources.restore();
    return result;
  }
  static std::vector<std::wstring> comboRows(CDialog& dialog, int id) {
    std::vector<std::wstring> rows;
    // The cast is unchecked: the id must be that of a combo box in the dialog. Rows come back in
    // list order, so the tests compare their order as well as their text.
    auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(id));
    for (int row = 0; row < combo->GetCount(); ++row) {
      CString text;
      combo->GetLBText(row, text);
      rows.push_back(text.GetString());
    }
    return rows;
  }
  static std::wstring itemText(CDialog& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.GetString();
  }
  static std::vector<std::wstring> messages() {
    std::vector<std::wstring> texts;
    for (const ZarnMessageBoxRecord& record : zarnMessageBoxRecords()) texts.push_back(record.text);
    return texts;
  }
  static bool messageStarts(const std::wstring& start) {
    for (const std::wstring& text : messages())
      if (text.rfind(start, 0) == 0) return true;
    return false;
  }

  // Holds the replaced preview function between SetUp and TearDown.
  PreviewWithRawDataFunction previousPreview = nullptr;
};

TEST_F(PlotDialog, PlotTypedAtTheKeyboardPlotsWhatTheDialogSetToTheChosenFile) {
  const std::wstring file = windowsPath(std::filesystem::path(zarnTestTempDir()) / "typed.trc");
  // The lines up to "click 609" drive the plot dialog; the last one answers the file dialog that
  // OK brings up. No line checks the plot to file box, because the device on FILE: forces it.
  typeCommand(L"PLOT", {L"pick 618 Trace.pc3", L"pick 617 范围", L"check 636 1", L"click 609", file});
  ASSERT_EQ(recordedPlots().size(), 1u) << transcript();
  const RecordedPlot& plot = recordedPlots()[0];
  EXPECT_EQ(std::wstring(plot.record.deviceName.c_str()), L"Trace.pc3");
  EXPECT_EQ(plot.record.plotType, OdDbPlotSettings::kExtents);
  EXPECT_EQ(plot.record.useStandardScale, 1);
  EXPECT_TRUE(plot.toFile) << "a device on FILE: plots to a file";
  EXPECT_EQ(plot.fileName, file);
  EXPECT_EQ(plot.copies, 1);
  EXPECT_TRUE(printed(L"有效打印区域")) << transcript();
  const CKvUiNavDialog::Settings dialog = zarnLastNavDialog();
  EXPECT_EQ(dialog.caption, L"浏览打印文件");
  // The proposed name joins the drawing, the layout's displayed name and the device's extension:
  // Drawing1, 模型 and trc give Drawing1-模型.trc.
  EXPECT_EQ(dialog.initialFileName, L"Drawing1-模型.trc");
  EXPECT_FALSE(dialog.openFile);
  ASSERT_EQ(dialog.filters.size(), 1u);
  EXPECT_NE(dialog.filters[0].find(L"*.trc"), std::wstring::npos) << dialog.filters[0];
  // The dialog's settings are the last plot's now.
  PlotUtility::PlotLayout last;
  last.modelType = 1;
  ASSERT_TRUE(PlotUtility::getLastPrintFromReg(last));
  EXPECT_EQ(std::wstring(last.deviceName.c_str()), L"Trace.pc3");
}

TEST_F(PlotDialog, CancelPlotsNothingAndWritesNothing) {
  // The layout's device is read beforehand and compared afterwards, so the test does not depend on
  // which device a new layout names. The pick changes the dialog's working copy, and Cancel drops
  // it.
  const PlotUtility::PlotSettings before = read(modelLayoutId());
  typeCommand(L"PLOT", {L"pick 618 Trace.pc3", L"click 613"});
  EXPECT_TRUE(recordedPlots().empty());
  EXPECT_EQ(read(modelLayoutId()).deviceName, before.deviceName);
}

struct CopiesCase {
  // Used as the suffix of the generated test name, so it must be unique in the suite and made of
  // letters, digits and underscores, as GoogleTest requires.
  const char* name;
  std::vector<std::wstring> lines;
  long copies;
};

class PlotCopies : public PlotDialog, public ::testing::WithParamInterface<CopiesCase> {};

// Zero becomes 1, and 150 becomes 99. A typed -3 also ends at 99, not at 1. 4294967297 is 2 to the
// 32nd plus 1, which would wrap to 1 in 32 bits, so the expected 99 shows that it is not cut down.
// Two steps up from the starting 1 give 3, and the spin stops at both 1 and 99.
TEST_P(PlotCopies, AreClampedToOneToNinetyNine) {
  // Raster.pc3 does not force plotting to a file, so the copies box can be used. With a file
  // device every case would end as one copy.
  std::vector<std::wstring> lines{L"pick 618 Raster.pc3"};
  lines.insert(lines.end(), GetParam().lines.begin(), GetParam().lines.end());
  lines.push_back(L"click 609");
  typeCommand(L"PLOT", lines);
  ASSERT_EQ(recordedPlots().size(), 1u) << transcript();
  EXPECT_EQ(recordedPlots()[0].copies, GetParam().copies);
  EXPECT_FALSE(recordedPlots()[0].toFile);
}

// The spin's upper half steps up, its middle (a plain click) down.
INSTANTIATE_TEST_SUITE_P(
    Values, PlotCopies,
    ::testing::Values(CopiesCase{"Zero", {L"type 760 0", L"click 631"}, 1},
                      CopiesCase{"TooMany", {L"type 760 150", L"click 631"}, 99},
                      CopiesCase{"Negative", {L"type 760 -3", L"click 631"}, 99},
                      CopiesCase{"PastTheIntegers", {L"type 760 4294967297", L"click 631"}, 99},
                      CopiesCase{"SpinBelowTheIntegers", {L"type 760 -99999999999999999999", L"click 765"}, 1},
                      CopiesCase{"Five", {L"type 760 5", L"click 631"}, 5},
                      CopiesCase{"SpinUpTwice", {L"clickat 765 2 1", L"clickat 765 2 1"}, 3},
                      CopiesCase{"SpinDownStopsAtOne", {L"click 765", L"click 765"}, 1},
                      CopiesCase{"SpinUpStopsAtNinetyNine", {L"type 760 99", L"clickat 765 2 1"}, 99}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotDialog, PlotToFileDisablesTheCopiesAndAFileDeviceForcesIt) {
  CKvPlotDlg dialog;
  dialog.setLayout(modelLayoutId(), CString());
  // Each flag starts at the opposite of what is expected, so the test fails if the look function
  // does not run.
  bool copiesOnPrinter = false, copiesOnFile = true, forcedChecked = false, forcedEnabled = true;
  run(dialog, L"", [&](CDialog& live) {
    // The dialog's state has to be read between the steps, so the lines are queued and driven one
    // step at a time inside look. Each drive returns with the dialog still open.
    zarnQueueScriptLines(L"pick 618 Raster.pc3\n");
    zarnDriveDialogFromScript(live);
    copiesOnPrinter = live.GetDlgItem(760)->IsWindowEnabled() != 0;
    zarnQueueScriptLines(L"check 768 1\n");
    zarnDriveDialogFromScript(live);
    copiesOnFile = live.GetDlgItem(760)->IsWindowEnabled() != 0;
    zarnQueueScriptLines(L"pick 618 Trace.pc3\n");
    zarnDriveDialogFromScript(live);
    forcedChecked = live.IsDlgButtonChecked(768) == BST_CHECKED;
    forcedEnabled = live.GetDlgItem(768)->IsWindowEnabled() != 0;
    zarnQueueScriptLines(L"click 613\n");
  });
  EXPECT_TRUE(copiesOnPrinter);
  EXPECT_FALSE(copiesOnFile);
  EXPECT_TRUE(forcedChecked);
  EXPECT_FALSE(forcedEnabled);
}

struct FileAnswerCase {
  // Becomes part of the generated test name, as in CopiesCase.
  const char* name;
  std::wstring answer;  // {temp} stands for the test's folder
  bool plotted;
  const wchar_t* message;  // the start of the message shown, or null
};

class PlotFileAnswers : public PlotDialog, public ::testing::WithParamInterface<FileAnswerCase> {};

// A refused file keeps the dialog open: Cancel (613) then ends it unplotted.
TEST_P(PlotFileAnswers, KeepTheDialogOpenUnlessAFileCanBeWritten) {
  std::wstring answer = GetParam().answer;
  const std::wstring temp = windowsPath(zarnTestTempDir());
  // The parameter values are built before SetUp runs, so the folder is filled in here; 6 is the
  // length of "{temp}".
  if (answer.find(L"{temp}") != std::wstring::npos) answer.replace(answer.find(L"{temp}"), 6, temp);
  // Seven copies are typed so that the single copy expected below proves that a plot to a file
  // ignores the number in the box.
  typeCommand(L"PLOT", {L"pick 618 Raster.pc3", L"check 768 1", L"type 760 7", L"click 609", answer, L"click 613"});
  EXPECT_EQ(recordedPlots().size(), GetParam().plotted ? 1u : 0u) << transcript();
  if (GetParam().plotted) {
    EXPECT_TRUE(recordedPlots()[0].toFile);
    EXPECT_EQ(recordedPlots()[0].copies, 1) << "a file is one copy";
  }
  if (GetParam().message) { EXPECT_TRUE(messageStarts(GetParam().message)) << messages().size(); }
}

// The cases cover a path that can be written, a cancelled file dialog and a path in a missing
// folder. Only the last expects a message. A null message skips the check; it does not assert that
// no message was shown.
INSTANTIATE_TEST_SUITE_P(
    Answers, PlotFileAnswers,
    ::testing::Values(FileAnswerCase{"AFile", L"{temp}\\answered.plt", true, nullptr},
                      FileAnswerCase{"Cancelled", L"cancel", false, nullptr},
                      FileAnswerCase{"AFolderThatIsNotThere", L"{temp}\\no-such-folder\\x.plt", false, L"文件夹 "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotDialog, TheFileNameFollowsTheDrawingTheLayoutAndTheDevicesExtension) {
  // The file dialog is cancelled because its proposed name is recorded as soon as it opens, so
  // nothing needs to be plotted.
  typeCommand(L"PLOT", {L"pick 618 Raster.pc3", L"check 768 1", L"click 609", L"cancel", L"click 613"});
  EXPECT_EQ(zarnLastNavDialog().initialFileName, L"Drawing1-模型.plt") << "no extension: plt";
}

TEST_F(PlotDialog, ThePageSetupListOffersTheLastPlotAndNamedSetupsAndLoadsThem) {
  makePageSetup(L"Ink", L"Trace.pc3");
  std::vector<std::wstring> fresh, withLast;
  std::wstring deviceAfter;
  {
    CKvPlotDlg dialog;
    dialog.setLayout(modelLayoutId(), CString());
    // The list is read before Ink is picked. Leaving by Cancel stores no last plot, so the second
    // half of the test starts without one, and workingCopy() can still be read after the dialog
    // has closed.
    run(dialog, L"pick 759 Ink\nclick 613\n", [&](CDialog& live) { fresh = comboRows(live, 759); });
    deviceAfter = dialog.workingCopy().deviceName.c_str();
  }
  EXPECT_EQ(fresh, (std::vector<std::wstring>{L"<无>", L"Ink", L"输入..."}));
  EXPECT_EQ(deviceAfter, L"Trace.pc3") << "choosing a setup loads it";

  PlotUtility::PlotLayout last;
  PlotUtility::copyLayoutObj(modelLayoutId(), last, false);
  // Raster.pc3 differs from both the layout's device and Ink's Trace.pc3, so finding it in the
  // working copy proves that it came from the stored last plot.
  last.deviceName = L"Raster.pc3";
  ASSERT_TRUE(PlotUtility::saveLastPrint2Reg(last));
  CKvPlotDlg dialog;
  dialog.setLayout(modelLayoutId(), CString());
  run(dialog, L"pick 759 <上一次打印>\nclick 613\n", [&](CDialog& live) { withLast = comboRows(live, 759); });
  EXPECT_EQ(withLast, (std::vector<std::wstring>{L"<无>", L"<上一次打印>", L"Ink", L"输入..."}));
  EXPECT_EQ(std::wstring(dialog.workingCopy().deviceName.c_str()), L"Raster.pc3");
}

TEST_F(PlotDialog, TheOtherPaperSpaceLayoutsAreListedByName) {
  OdDbLayoutManager::createLayout(database(), L"Second");
  OdDbLayoutManager::createLayout(database(), L"Sheet");
  // Sheet is made current so that the dialog opens on it. The list should then offer Second,
  // marked by asterisks, and leave Sheet out.
  OdDbLayoutManager::setCurrentLayout(database(), L"Sheet");
  std::vector<std::wstring> rows;
  CKvPlotDlg dialog;
  dialog.setLayout(database()->currentLayoutId(), CString());
  run(dialog, L"click 613\n", [&](CDialog& live) { rows = comboRows(live, 759); });
  // Stops the test on a list too short to hold the fixed first and last rows and Second, since
  // front() and back() on an empty vector are undefined. The count is a minimum because the
  // drawing may have other layouts.
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows.front(), L"<无>");
  EXPECT_EQ(std::count(rows.begin(), rows.end(), L"*Second*"), 1);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), L"*Sheet*"), 0) << "not the current layout";
  EXPECT_EQ(rows.back(), L"输入...");
}

// With 设置1 and 设置2 taken, the proposed name is 设置3. The comma leaves the name box open, so the
// next line types into it again, but answering No closes it, which is why the script clicks 786 a
// second time. Fresh takes the picked Trace.pc3, while 设置1 keeps "none".
TEST_F(PlotDialog, AddPageSetupRefusesBadNamesAsksBeforeRedefiningAndMakesTheSetup) {
  makePageSetup(L"设置1");
  makePageSetup(L"设置2");
  CKvPlotDlg proposer;
  proposer.setLayout(modelLayoutId(), CString());
  std::wstring proposed;
  // A comma is refused (the box's OK), a taken name asked about (No keeps
  // the old one), then a new name is made.
  run(proposer,
      L"pick 618 Trace.pc3\nclick 786\ntype 600 a,b\nok\nok\ntype 600 设置1\nok\nno\n"
      L"click 786\ntype 600 Fresh\nok\nclick 613\n",
      [&](CDialog& live) { proposed = static_cast<CKvPlotDlg&>(live).proposePageSetupName().GetString(); });
  EXPECT_EQ(proposed, L"设置3");
  EXPECT_TRUE(messageStarts(L"页面设置名称中包含无效字符: a,b。"));
  EXPECT_TRUE(messageStarts(L"已有一个模型页面设置的名称定义为 设置1。"));
  OdDbObjectId fresh, first;
  ASSERT_EQ(PlotUtility::getPlotSettingByName(database(), L"Fresh", fresh), eOk);
  EXPECT_EQ(std::wstring(read(fresh).deviceName.c_str()), L"Trace.pc3");
  ASSERT_EQ(PlotUtility::getPlotSettingByName(database(), L"设置1", first), eOk);
  EXPECT_EQ(std::wstring(read(first).deviceName.c_str()), L"none") << "No kept the old setup";
}

// A page setup's name has at most 255 characters, as everywhere else.
TEST_F(PlotDialog, AddPageSetupRefusesANameLongerThanAPageSetupsAndStaysOpen) {
  CKvPlotDlg dialog;
  dialog.setLayout(modelLayoutId(), CString());
  // The two names lie on either side of the limit. The exact list of one message below shows that
  // 256 characters are refused and 255 pass without any remark.
  const std::wstring longest(255, L'n'), tooLong(256, L'n');
  run(dialog, L"click 786\ntype 600 " + tooLong + L"\nok\ntype 600 " + longest + L"\nok\nclick 613\n");
  EXPECT_EQ(messages(), std::vector<std::wstring>{L"名称不能超过 255 个字符。"});
  OdDbObjectId id;
  EXPECT_NE(PlotUtility::getPlotSettingByName(database(), tooLong.c_str(), id), eOk);
  EXPECT_EQ(PlotUtility::getPlotSettingByName(database(), longest.c_str(), id), eOk) << "the box stayed open";
}

// The layout names a plot style table this machine lacks, so its settings
// cannot be copied into a page setup: one of that name that the user chose
// to redefine stays as it was.
TEST_F(PlotDialog, ARedefinitionThatCannotBeMadeKeepsTheOldSetup) {
  makePageSetup(L"Kept", L"Trace.pc3");
  {
    // The layout is opened for writing in its own block, so it is closed again before the dialog
    // needs it.
    OdDbObjectPtr object = modelLayoutId().openObject(OdDb::kForWrite);
    OdDbPlotSettingsValidatorDirect().setCurrentStyleSheet(OdDbPlotSettings::cast(object.get()).get(), L"Gone.ctb");
  }
  CKvPlotDlg dialog;
  dialog.setLayout(modelLayoutId(), CString());
  // "yes" agrees to the redefinition. The copy then fails, so the old Kept must not be removed
  // before its replacement is known to be good.
  run(dialog, L"click 786\ntype 600 Kept\nok\nyes\nclick 613\n");
  OdDbObjectId kept;
  ASSERT_EQ(PlotUtility::getPlotSettingByName(database(), L"Kept", kept), eOk) << "the page setup was lost";
  EXPECT_EQ(std::wstring(read(kept).deviceName.c_str()), L"Trace.pc3");
  // The failing path must close what it opened, too; an object left open would block later
  // commands from writing it.
  EXPECT_EQ(database()->numOpenObjects(), 0);
}

TEST_F(PlotDialog, MoreAndFewerOptionsShowTheExtraPartAndAreRemembered) {
  CKvPlotDlg dialog;
  dialog.setLayout(modelLayoutId(), CString());
  int wideWidth = 0, narrowWidth = 0;
  bool extraShownWide = false, extraShownNarrow = true;
  // Control 772 belongs to the extra part, so its visibility together with the window width shows
  // which form the dialog has.
  run(dialog, L"", [&](CDialog& live) {
    CRect rect;
    live.GetWindowRect(&rect);
    wideWidth = rect.Width();
    extraShownWide = live.GetDlgItem(772)->IsWindowVisible() != 0;
    zarnQueueScriptLines(L"click 761\n");
    zarnDriveDialogFromScript(live);
    live.GetWindowRect(&rect);
    narrowWidth = rect.Width();
    extraShownNarrow = live.GetDlgItem(772)->IsWindowVisible() != 0;
    // The state is stored on OK, so the dialog must really end that way. Raster.pc3 is picked
    // because the device "none" is refused and Trace.pc3 would ask for a file.
    zarnQueueScriptLines(L"pick 618 Raster.pc3\nclick 609\n");
  });
  EXPECT_TRUE(extraShownWide) << "a fresh registry opens with every option";
  EXPECT_FALSE(extraShownNarrow);
  EXPECT_LT(narrowWidth, wideWidth);
  EXPECT_TRUE(dialog.collapsed());
  CKvPlotDlg again;
  again.setLayout(modelLayoutId(), CString());
  bool shownAgain = true;
  run(again, L"click 613\n", [&](CDialog& live) { shownAgain = live.GetDlgItem(772)->IsWindowVisible() != 0; });
  EXPECT_FALSE(shownAgain) << "OK stored the fewer options";
}

TEST_F(PlotDialog, ApplyToLayoutIsEnabledByAChangeAndWritesTheLayout) {
  CKvPlotDlg dialog;
  dialog.setLayout(modelLayoutId(), CString());
  bool enabledAtStart = true, enabledAfterChange = false, enabledAfterApply = true;
  run(dialog, L"", [&](CDialog& live) {
    enabledAtStart = live.GetDlgItem(770)->IsWindowEnabled() != 0;
    zarnQueueScriptLines(L"pick 618 Trace.pc3\n");
    zarnDriveDialogFromScript(live);
    enabledAfterChange = live.GetDlgItem(770)->IsWindowEnabled() != 0;
    zarnQueueScriptLines(L"click 770\n");
    zarnDriveDialogFromScript(live);
    enabledAfterApply = live.GetDlgItem(770)->IsWindowEnabled() != 0;
    // The dialog is cancelled after Apply, so the device found in the layout can only have been
    // written by Apply itself.
    zarnQueueScriptLines(L"click 613\n");
  });
  EXPECT_FALSE(enabledAtStart);
  EXPECT_TRUE(enabledAfterChange);
  EXPECT_FALSE(enabledAfterApply);
  EXPECT_EQ(std::wstring(read(modelLayoutId()).deviceName.c_str()), L"Trace.pc3") << "written at once";
}

// Settings naming a plot style table this machine lacks cannot be written
// whole into the layout: Apply says so instead of passing for done, and the
// layout keeps what it held.
TEST_F(PlotDialog, AnApplyThatFailsIsSaid) {
  {
    OdDbObjectPtr object = modelLayoutId().openObject(OdDb::kForWrite);
    OdDbPlotSettingsValidatorDirect().setCurrentStyleSheet(OdDbPlotSettings::cast(object.get()).get(), L"Gone.ctb");
  }
  CKvPlotDlg dialog;
  dialog.setLayout(modelLayoutId(), CString());
  // Cancel ends the dialog, so any change to the layout would have to come from the failed Apply.
  // The device still reading "none" shows that the write is all or nothing.
  run(dialog, L"pick 618 Trace.pc3\nclick 770\nclick 613\n");
  EXPECT_EQ(messages(), std::vector<std::wstring>{L"无法将页面设置完整保存到布局 Model。"});
  EXPECT_EQ(std::wstring(read(modelLayoutId()).deviceName.c_str()), L"none") << "nothing written half way";
  EXPECT_EQ(database()->numOpenObjects(), 0);
}

struct SaveToLayoutCase {
  const char* name;
  // Written into the script line as "check 1324 1" or "check 1324 0".
  int saveChecked;
  bool written;
};

class SaveToLayout : public PlotDialog, public ::testing::WithParamInterface<SaveToLayoutCase> {};

// The background box is checked in both cases and must take effect in both, so it does not depend
// on whether the layout is saved.
TEST_P(SaveToLayout, WritesTheLayoutAtOkOnlyWhenChecked) {
  const std::wstring file = windowsPath(std::filesystem::path(zarnTestTempDir()) / "saved.trc");
  typeCommand(L"PLOT", {L"pick 618 Trace.pc3", L"check 1324 " + std::to_wstring(GetParam().saveChecked),
                        L"check 767 1", L"click 609", file});
  ASSERT_EQ(recordedPlots().size(), 1u) << transcript();
  EXPECT_EQ(recordedPlots()[0].record.backgroundPlot, 1) << "background is read at OK";
  // Only the lowest bit is compared; the variable's other bits may hold anything.
  EXPECT_EQ(shortVariable(L"BACKGROUNDPLOT") & 1, 1);
  const bool written = std::wstring(read(modelLayoutId()).deviceName.c_str()) == L"Trace.pc3";
  EXPECT_EQ(written, GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Boxes, SaveToLayout,
                         ::testing::Values(SaveToLayoutCase{"Checked", 1, true},
                                           SaveToLayoutCase{"Cleared", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotDialog, PsetupSetsTheLayoutUpAndNeverPlots) {
  // Box 1324 is not touched here: OK in page setup mode writes the layout, asks for no file and
  // leaves no last plot behind.
  typeCommand(L"PSETUP", {L"pick 618 Trace.pc3", L"click 609"});
  EXPECT_TRUE(recordedPlots().empty());
  EXPECT_EQ(std::wstring(read(modelLayoutId()).deviceName.c_str()), L"Trace.pc3");
  PlotUtility::PlotLayout last;
  last.modelType = 1;
  EXPECT_FALSE(PlotUtility::getLastPrintFromReg(last)) << "no last plot settings";
  ASSERT_FALSE(zarnModalRecords().empty());
  EXPECT_EQ(zarnModalRecords()[0].templateId, 597u);
}

TEST_F(PlotDialog, ThePageSetupCallbackOpensThePlotDialogInPageSetupMode) {
  bool copiesEnabled = true;
  // The service creates the dialog itself, so run() cannot be used and the handler drives the
  // lines instead. The copies box is read before any line runs, so it shows the state at opening.
  zarnQueueModalHandler([&](CDialog& live) {
    copiesEnabled = live.GetDlgItem(760)->IsWindowEnabled() != 0;
    zarnDriveDialogFromScript(live);
  });
  zarnQueueScriptLines(L"pick 618 Raster.pc3\nclick 609\n");
  EXPECT_EQ(pageSetupDialogService(modelLayoutId(), nullptr, 0), 1);
  EXPECT_FALSE(copiesEnabled);
  EXPECT_EQ(std::wstring(read(modelLayoutId()).deviceName.c_str()), L"Raster.pc3");
  EXPECT_TRUE(recordedPlots().empty());
}

TEST_F(PlotDialog, ThePreviewsPlotCommandPlotsAndClosingReturnsToTheDialog) {
  const std::wstring file = windowsPath(std::filesystem::path(zarnTestTempDir()) / "previewed.trc");
  previewAnswer() = 58112;
  // After the preview closes with 58112 the plot dialog is back, so it still needs "click 613" to
  // end. With 58116 below, the next line answers the file dialog instead.
  typeCommand(L"PLOT", {L"pick 618 Trace.pc3", L"click 1075", L"click 613"});
  EXPECT_EQ(previewCount(), 1);
  EXPECT_TRUE(recordedPlots().empty()) << "closing the preview plots nothing";

  previewAnswer() = 58116;
  typeCommand(L"PLOT", {L"pick 618 Trace.pc3", L"click 1075", file});
  ASSERT_EQ(recordedPlots().size(), 1u) << transcript();
  EXPECT_EQ(recordedPlots()[0].fileName, file);
}

TEST_F(PlotDialog, ThePreviewsPlotWithTheFileDialogCancelledSaysNothingWasPlotted) {
  previewAnswer() = 58116;
  typeCommand(L"PLOT", {L"pick 618 Trace.pc3", L"click 1075", L"cancel"});
  EXPECT_TRUE(recordedPlots().empty());
  EXPECT_TRUE(printed(L"未打印任何内容。")) << transcript();
  ASSERT_FALSE(zarnModalRecords().empty());
  // OK in the dialog keeps it open when the file dialog is cancelled, but a plot asked for from
  // the preview ends it with IDOK all the same, so the script has no closing line for it.
  EXPECT_EQ(zarnModalRecords().back().result, IDOK);
}

TEST_F(PlotDialog, NoneAsDeviceIsRefusedAtOk) {
  // No device is picked, so the layout's own "none" reaches OK. The refusal leaves the dialog open
  // for the Cancel that follows.
  typeCommand(L"PLOT", {L"click 609", L"click 613"});
  EXPECT_TRUE(recordedPlots().empty());
  EXPECT_TRUE(messageStarts(L"选择了“无”打印设备。"));
}

TEST_F(PlotDialog, TheCaptionAndTooltipsNameTheLayoutAndTheControls) {
  CKvPlotDlg dialog;
  dialog.setLayout(modelLayoutId(), CString());
  std::wstring copiesTip, moreTip;
  run(dialog, L"click 613\n", [&](CDialog&) {
    copiesTip = dialog.tooltipOf(760).GetString();
    moreTip = dialog.tooltipOf(761).GetString();
  });
  ASSERT_FALSE(zarnModalRecords().empty());
  EXPECT_EQ(zarnModalRecords()[0].caption, L"打印-模型");
  EXPECT_EQ(copiesTip, L"指定要打印的份数。打印到文件时，此选项不可用。");
  // The button's tooltip names what a click will do, so an expanded dialog offers fewer options.
  EXPECT_EQ(moreTip.rfind(L"更少选项", 0), 0u) << "expanded at first";
}

// The entities of model space in the order they were made.
std::vector<OdDbObjectId> modelSpaceEntities(OdDbDatabase* database) {
  std::vector<OdDbObjectId> ids;
  OdDbBlockTableRecordPtr space = database->getModelSpaceId().openObject(OdDb::kForRead);
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) ids.push_back(it->objectId());
  return ids;
}

std::vector<OdDbObjectId> asVector(const OdDbObjectIdArray& ids) { return std::vector<OdDbObjectId>(ids.begin(), ids.end()); }

TEST_F(PlotDialog, AWindowPlotCarriesTheObjectsTheWindowShowsInDrawOrder) {
  typeCommand(L"LINE", {L"300,300", L"400,300", L""});  // far outside
  typeCommand(L"CIRCLE", {L"20,20", L"5"});              // inside
  typeCommand(L"LINE", {L"50,-100", L"50,200", L""});    // crosses the window
  {
    // Inside, on a layer that is off.
    OdDbLayerTablePtr layers = database()->getLayerTableId().openObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr hidden = OdDbLayerTableRecord::createObject();
    hidden->setName(L"Hidden");
    hidden->setIsOff(true);
    // The layer joins the table before the line is put on it. The block around this closes the
    // table and model space before PLOT reads them.
    const OdDbObjectId layer = layers->add(hidden);
    OdDbBlockTableRecordPtr space = database()->getModelSpaceId().openObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(database());
    line->setStartPoint(OdGePoint3d(10, 10, 0));
    line->setEndPoint(OdGePoint3d(20, 10, 0));
    line->setLayer(layer);
    space->appendOdDbEntity(line);
  }
  const std::vector<OdDbObjectId> made = modelSpaceEntities(database());
  ASSERT_EQ(made.size(), 5u) << transcript();
  // The window runs from 0,0 to 60,40. The fixture's line leaves it at 60,30, the circle lies
  // inside, and the vertical line crosses it at x 50. The far line misses it, and the last line is
  // inside but its layer is off, so entities 0, 2 and 3 remain.
  typeCommand(L"PLOT", {L"pick 618 Raster.pc3", L"pick 617 窗口", L"0,0", L"60,40", L"check 636 1", L"click 609"});
  ASSERT_EQ(recordedPlots().size(), 1u) << transcript();
  const PlotUtility::PlotLayout& plotted = recordedPlots()[0].record;
  EXPECT_EQ(plotted.plotType, OdDbPlotSettings::kWindow);
  EXPECT_EQ(asVector(plotted.windowObjectIds), (std::vector<OdDbObjectId>{made[0], made[2], made[3]}));

  // A paper space record carries none.
  PlotUtility::PlotLayout sheet = plotted;
  // The copy still holds the three ids of the window plot, so the empty list afterwards shows that
  // the call clears old ids as well as adding none.
  sheet.blockId = database()->getPaperSpaceId();
  collectModelSpacePlotObjects(sheet);
  EXPECT_TRUE(sheet.windowObjectIds.isEmpty());
}

TEST_F(PlotDialog, WindowSelectionNeedsTwoPointsAndPicksWhereTheyMeet) {
  typeCommand(L"CIRCLE", {L"200,200", L"5"});
  const std::vector<OdDbObjectId> made = modelSpaceEntities(database());
  ASSERT_EQ(made.size(), 2u);
  OdDbObjectIdArray ids;
  OdGePoint3dArray points;
  points.append(OdGePoint3d(0, 0, 0));
  // A single point is no window: the call returns 3 and selects nothing.
  EXPECT_EQ(selectObjectsInWindow(points, 5.0, ids), 3);
  EXPECT_TRUE(ids.isEmpty());
  // Within the tolerance: a pick at the first point, on the line only.
  points.append(OdGePoint3d(3, 0, 0));
  EXPECT_EQ(selectObjectsInWindow(points, 5.0, ids), 0);
  EXPECT_EQ(asVector(ids), std::vector<OdDbObjectId>{made[0]});
  // The window from 0,0 to 250,250 takes in both the line and the circle. The same array is passed
  // again, so the exact match also shows that earlier results are replaced, not added to.
  points[1] = OdGePoint3d(250, 250, 0);
  EXPECT_EQ(selectObjectsInWindow(points, 5.0, ids), 0);
  EXPECT_EQ(asVector(ids), made);
}

TEST_F(PlotDialog, AScaleOtherThanTheAnnotationScaleIsConfirmedAndTheAnswerCanBeKept) {
  // Not fit to paper, 1:2 against the annotation scale 1:1.
  const std::vector<std::wstring> plot{L"pick 618 Raster.pc3", L"check 636 0", L"pick 615 1:2", L"click 609"};
  // SetUp does not clear the task dialog records, and the counts below are absolute.
  zarnClearTaskDialogRecords();
  std::vector<std::wstring> declined = plot;
  declined.insert(declined.end(), {L"cancel", L"click 613"});
  typeCommand(L"PLOT", declined);
  EXPECT_TRUE(recordedPlots().empty()) << "Cancel keeps the dialog open, then Cancel there plots nothing";
  ASSERT_EQ(zarnTaskDialogRecords().size(), 1u) << transcript();
  const ZarnTaskDialogRecord asked = zarnTaskDialogRecords()[0];
  EXPECT_EQ(asked.title, L"打印 - 打印比例确认");
  EXPECT_EQ(asked.content, L"注释比例不等于打印比例。是否继续？");
  EXPECT_EQ(asked.mainIcon, -1);
  EXPECT_EQ(asked.options, TDF_USE_COMMAND_LINKS | TDF_ALLOW_DIALOG_CANCELLATION);
  EXPECT_EQ(asked.commonButtons, TDCBF_CANCEL_BUTTON);
  ASSERT_EQ(asked.commands.size(), 1u);
  EXPECT_EQ(asked.commands[0].id, 1);
  EXPECT_EQ(asked.commands[0].text, L"继续");
  EXPECT_EQ(asked.verificationText, L"在这些情况下，始终继续");
  EXPECT_FALSE(asked.verificationShownChecked);

  std::vector<std::wstring> once = plot;
  // "1" is the id of the Continue command, as checked above.
  once.push_back(L"1");
  typeCommand(L"PLOT", once);
  EXPECT_EQ(recordedPlots().size(), 1u) << "Continue plots";
  EXPECT_EQ(zarnTaskDialogRecords().size(), 2u);

  std::vector<std::wstring> always = plot;
  // "check 1" ticks the box under the question before Continue is chosen. The answer is kept in
  // the registry, so the last plot passes no answer and the number of task dialogs stays at 3.
  always.insert(always.end(), {L"check 1", L"1"});
  typeCommand(L"PLOT", always);
  EXPECT_EQ(recordedPlots().size(), 2u);
  DWORD kept = 0;
  jwutads::GetValueFromReg(L"ConfirmationPlotScale", kept);
  EXPECT_EQ(kept, 1u);
  typeCommand(L"PLOT", plot);
  EXPECT_EQ(recordedPlots().size(), 3u);
  EXPECT_EQ(zarnTaskDialogRecords().size(), 3u) << "not asked again";
}

// A render preset plot shows its quality, and the drawing then holds the
// render settings of that quality's preset, once.
TEST_F(PlotDialog, ARenderPresetsQualityHasItsRenderSettings) {
  {
    OdDbPlotSettingsPtr model = OdDbPlotSettings::cast(modelLayoutId().openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(model.isNull());
    ASSERT_EQ(model->setShadePlot(OdDbPlotSettings::kRenderPreset), eOk);
    ASSERT_EQ(model->setShadePlotResLevel(OdDbPlotSettings::kNormal), eOk);
  }
  auto presets = [] {
    std::vector<std::wstring> names;
    OdDbDictionaryPtr named = database()->getNamedObjectsDictionaryId().openObject(OdDb::kForRead);
    // Before any preset has been made the dictionary is missing and the pointer comes out null,
    // which is reported as an empty list.
    OdDbDictionaryPtr settings = OdDbDictionary::cast(named->getAt(L"ACAD_RENDER_PLOT_SETTINGS").openObject().get());
    if (settings.isNull()) return names;
    for (OdDbDictionaryIteratorPtr it = settings->newIterator(); !it->done(); it->next()) {
      OdDbObjectPtr entry = it->objectId().openObject();
      const OdDbMentalRayRenderSettings* preset = OdDbMentalRayRenderSettings::cast(entry.get()).get();
      EXPECT_NE(preset, nullptr);
      if (!preset) continue;
      names.push_back(preset->name().c_str());
      const std::wstring key = it->name().c_str();
      // 38 characters is the length of a GUID written with braces: 32 digits, 4 hyphens and 2
      // braces.
      EXPECT_EQ(key.size(), 38u) << "a key in text form: " << zarnToUtf8(key);
      EXPECT_EQ(key.front(), L'{');
    }
    return names;
  };
  EXPECT_TRUE(presets().empty());
  // Both openings end in Cancel, so the preset is made without OK. The second opening must find
  // the first one's entry instead of adding another.
  for (int opening = 0; opening < 2; ++opening) {
    CKvPlotDlg dialog;
    dialog.setLayout(modelLayoutId(), CString());
    run(dialog, L"click 613\n");
  }
  EXPECT_EQ(presets(), std::vector<std::wstring>{L"MEDIUM"}) << "normal quality, made once";
}

TEST_F(PlotDialog, TheCollapsedStateIsTheDialogsExpandedValueAndTheOldNameIsReadOnce) {
  // Only the name earlier versions used holds the state: it is read.
  jwutads::SetValueFromReg(L"PlotDlgExpanded", 1);
  CKvPlotDlg dialog;
  dialog.setLayout(modelLayoutId(), CString());
  bool shown = true;
  // The two clicks on 761 expand the dialog and collapse it again, so OK stores the state it
  // opened with, 1.
  run(dialog, L"click 761\nclick 761\npick 618 Raster.pc3\nclick 609\n",
      [&](CDialog& live) { shown = live.GetDlgItem(772)->IsWindowVisible() != 0; });
  EXPECT_FALSE(shown) << "opened with fewer options";
  // This dialog is not shown; giving it the name is enough to read and change the values stored
  // under it.
  CKvPlotDlg named;
  named.SetDialogName(L"PlotDlg");
  int stored = -1;
  ASSERT_TRUE(named.GetDialogData(L"Expanded", stored));
  EXPECT_EQ(stored, 1) << "OK stores the state as the dialog's own value";
  // The dialog's own value wins over the old name from then on.
  ASSERT_TRUE(named.SetDialogData(L"Expanded", 0));
  CKvPlotDlg again;
  again.setLayout(modelLayoutId(), CString());
  run(again, L"click 613\n", [&](CDialog& live) { shown = live.GetDlgItem(772)->IsWindowVisible() != 0; });
  EXPECT_TRUE(shown);
}

TEST_F(PlotDialog, ImportRunsPsetupinWithTheFileDialogAndStampSettingsOpenTheStampDialog) {
  const std::filesystem::path folder = std::filesystem::path(zarnTestTempDir()) / "plot-dialog-stamps";
  std::filesystem::create_directories(folder);
  CKvPlotstampMark mark;
  // The stamp dialog is given a real stamp file in the test's folder, named through PSSFilename,
  // so it does not depend on what the machine has.
  mark.setPssFilePath(CString(windowsPath(folder / "mine.pss").c_str()));
  ASSERT_TRUE(mark.writeToPssFile());
  ASSERT_EQ(kvedSetEnv(L"PSSFilename", windowsPath(folder / "mine.pss").c_str()), RTNORM);
  jwutads::setVar(L"FILEDIA", static_cast<short>(0), true);
  // Cleared again so that the search for template 594 below sees only dialogs opened from here on.
  zarnClearModalRecords();

  CKvPlotDlg dialog;
  dialog.setLayout(modelLayoutId(), CString());
  // "输入..." asks for the source drawing in the file dialog even with
  // FILEDIA 0; the stamp settings button shows the plot stamp dialog.
  run(dialog, L"pick 759 输入...\ncancel\ncheck 769 1\nclick 766\ncancel\nclick 613\n");
  short fileDialog = -1;
  jwutads::getVar(L"FILEDIA", fileDialog, true);
  EXPECT_EQ(fileDialog, 0) << "FILEDIA given back";
  bool stampShown = false;
  for (const ZarnModalRecord& record : zarnModalRecords())
    if (record.templateId == 594u) stampShown = record.result == IDCANCEL;
  EXPECT_TRUE(stampShown);
  // A line left over would mean that one of the expected dialogs did not open and its "cancel"
  // went elsewhere or was not used.
  EXPECT_EQ(zarnQueuedScriptLines(), 0u) << "every line was taken";
}

}  // namespace
