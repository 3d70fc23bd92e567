// The page setup dialog driven by script lines as a person would: titles,
// devices and papers, units and orientation, plot area, scale and offsets,
// what OK writes and what Cancel leaves.
#include "PrintdeskTestSupport.h"

#include "printdesk/PrintdeskResources.h"
#include "printdesk/plot/PageSetupDlg.h"
#include "printdesk/plot/PlotEngineCalls.h"
#include "printdesk/plot/PlotSettingsAccess.h"

#include <printcore/publish/PageSetups.h>

#include <host/Jig.h>
#include <host/Views.h>
#include <mfc/Dialog.h>
#include <mfc/DialogActions.h>
#include <mfc/DialogScript.h>
#include <mfc/ScriptLines.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbViewTable.h>
#include <drawing/GeAngle.h>
#include <drawing/DbLayoutManager.h>
#include <drawing/DbPlotSettingsValidator.h>
#include <drawing/DbVisualStyle.h>

#include <win32/Gdi.h>
#include <win32/Utf16.h>
#include <testing/TestLanguage.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace {

// Each case stores a page setup in a live drawing, loads it into the dialog with setLayout, queues
// script lines for the clicks, picks and typing, and runs the dialog modally. Results are read
// from the drawing's record, the dialog's working copy, the recorded message boxes or the live
// controls. In the lines, 609 is the button that accepts and 613 the one that cancels; a pick
// names a row by its text or its number. Script lines and modal handlers are shared by the
// process, so teardown empties both queues.
class PageSetupDialog : public PrintdeskTest {
 protected:
  void SetUp() override {
    PrintdeskTest::SetUp();
    zarnClearModalRecords();
    zarnClearScriptLines();
  }
  void TearDown() override {
    // Handlers hold references to a test's local variables, so one that was never run must not
    // outlive the test.
    zarnClearModalHandlers();
    zarnClearScriptLines();
    PrintdeskTest::TearDown();
  }

  static OdDbObjectId modelLayoutId() { return OdDbLayoutManager::findLayoutNamed(database(), L"Model"); }

  // A named model-space page setup on ISO A4 (210 x 297 mm, margins 7.5
  // and 20) with the given device.
  static OdDbObjectId makePageSetup(const OdString& name, const OdString& device = L"none", bool model = true) {
    OdDbObjectPtr object = database()->getPlotSettingsDictionaryId().openObject(OdDb::kForWrite);
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object.get());
    OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
    settings->setPlotSettingsName(name);
    settings->setModelType(model);
    OdDbPlotSettingsValidatorDirect direct;
    // The paper's name is stored first, then its size, margins and unit are written explicitly.
    // The margins are 7.5 at the sides and 20 at top and bottom, the figures the offset and
    // preview cases count with.
    direct.setPlotCfgName(settings.get(), device, L"ISO A4 (210.00 x 297.00 MM)");
    direct.setPlotPaperSize(settings.get(), 210, 297);
    direct.setPlotPaperMargins(settings.get(), 7.5, 20, 7.5, 20);
    direct.setPlotPaperUnits(settings.get(), OdDbPlotSettings::kMillimeters);
    // The dictionary key equals the name stored in the settings. The returned id is what setLayout
    // and read take.
    return dictionary->setAt(name, settings.get());
  }
  // The object is open only while this function runs: the pointer is released on return, before
  // the dialog opens the same settings. A failed open is reported and skips the edit, but the
  // calling test goes on.
  static void editSettings(const OdDbObjectId& id, const std::function<void(OdDbPlotSettings*)>& edit) {
    OdDbPlotSettingsPtr settings;
    ASSERT_EQ(openPlotSettings(settings, id, OdDb::kForWrite), eOk);
    edit(settings.get());
  }
  // The window 0,0 to 100,50 plotted at 1:1 from the origin, not centred.
  static void plotWindowAtOneToOne(const OdDbObjectId& id) {
    editSettings(id, [](OdDbPlotSettings* settings) {
      OdDbPlotSettingsValidatorDirect direct;
      direct.setPlotWindowArea(settings, 0, 0, 100, 50);
      direct.setPlotType(settings, OdDbPlotSettings::kWindow);
      // The standard scale has to be off for the custom 1:1 to count, and centring off for the
      // origin to count.
      direct.setUseStandardScale(settings, false);
      direct.setCustomPrintScale(settings, 1, 1);
      direct.setPlotCentered(settings, false);
      direct.setPlotOrigin(settings, 0, 0);
    });
  }
  // Gives what the drawing holds, not the dialog's working copy. A failed copy is reported, and
  // the record then returned cannot be relied on.
  static PlotUtility::PlotSettings read(const OdDbObjectId& id) {
    PlotUtility::PlotSettings record;
    EXPECT_EQ(PlotUtility::copyPlotSettingObj(id, record, false), eOk);
    return record;
  }
  // Two points and an empty answer that ends the command. This one line gives the current space
  // extents from 0,0 to 100,50, without which the extents row is not offered.
  static void drawLines() { typeCommand(L"LINE", {L"0,0", L"100,50", L""}); }

  // Runs the dialog on the lines; `look` sees the live dialog first.
  static INT_PTR run(CKvPageSetupDlg& dialog, const std::wstring& lines,
                     const std::function<void(CDialog&)>& look = nullptr) {
    // Lives until the function returns, so it covers the whole modal run.
    printdesk::ResourceHandleGuard resources;
    zarnQueueScriptLines(lines.c_str());
    // With a handler queued, the handler itself has to drive the script. It looks first, so the
    // controls are seen as loaded, before any line has changed them. The references it holds stay
    // valid because DoModal returns before this function does.
    if (look)
      zarnQueueModalHandler([&](CDialog& live) {
        look(live);
        zarnDriveDialogFromScript(live);
      });
    return dialog.DoModal();
  }
  static std::wstring itemText(CDialog& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.GetString();
  }
  // Rows come in the order shown, including those that are no plain choice, such as a separator or
  // the entries that open another dialog.
  static std::vector<std::wstring> comboRows(CDialog& dialog, int id) {
    std::vector<std::wstring> rows;
    CComboBox* combo = static_cast<CComboBox*>(dialog.GetDlgItem(id));
    for (int row = 0; row < combo->GetCount(); ++row) {
      CString text;
      combo->GetLBText(row, text);
      rows.push_back(text.GetString());
    }
    return rows;
  }
  static std::wstring comboSelection(CDialog& dialog, int id) {
    CComboBox* combo = static_cast<CComboBox*>(dialog.GetDlgItem(id));
    CString text;
    // With no row selected the index is negative and the result is an empty string.
    if (combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), text);
    return text.GetString();
  }
  static std::vector<std::wstring> messages() {
    std::vector<std::wstring> texts;
    for (const ZarnMessageBoxRecord& record : zarnMessageBoxRecords()) texts.push_back(record.text);
    return texts;
  }
};

// One way of opening the dialog: on the model layout or on the named setup, with a title mode, and
// the window title and the name label that should result.
struct DialogTitleCase {
  const char* name;
  bool namedSetup;
  int titleMode;
  const wchar_t* caption;
  const wchar_t* label;
};

class PageSetupTitles : public PageSetupDialog, public ::testing::WithParamInterface<DialogTitleCase> {};

TEST_P(PageSetupTitles, NameTheLayoutOrTheSetup) {
  const DialogTitleCase& c = GetParam();
  const OdDbObjectId setup = makePageSetup(L"Ink");
  CKvPageSetupDlg dialog;
  dialog.setTitleMode(c.titleMode);
  // The model layout is opened with an empty name, which the label shows as 无.
  dialog.setLayout(c.namedSetup ? setup : modelLayoutId(), c.namedSetup ? L"Ink" : L"");
  std::wstring label;
  run(dialog, L"click 613\n", [&](CDialog& live) { label = itemText(live, CKvPageSetupDlg::kPageSetupName); });
  ASSERT_EQ(zarnModalRecords().size(), 1u);
  EXPECT_EQ(zarnModalRecords()[0].caption, c.caption);
  EXPECT_EQ(label, c.label);
}

// Title mode 1 changes the title only: the setup just made is titled after the model, while the
// label still says Ink.
INSTANTIATE_TEST_SUITE_P(Modes, PageSetupTitles,
                         ::testing::Values(DialogTitleCase{"TheModelLayout", false, 0, L"页面设置 - 模型", L"无"},
                                           DialogTitleCase{"ANamedSetup", true, 0, L"页面设置 - Ink", L"Ink"},
                                           DialogTitleCase{"ASetupJustMade", true, 1, L"页面设置 - 模型", L"Ink"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageSetupDialog, TheNoneDeviceHasFortySixBuiltInPapersLastRowFirst) {
  std::vector<PlotPaperInfor> papers;
  CKvPageSetupDlg::builtInPapers(papers);
  ASSERT_EQ(papers.size(), 46u);
  // Ids start at 256 for the first row of the built-in table and the list runs backwards, so entry
  // 0 has id 256 + 45 and entry 45 has id 256. Table row 20 is therefore found at 45 - 20.
  EXPECT_EQ(papers[0].media.id, 256 + 45);
  // The local name, which the list shows, has underscores where the canonical name, which the
  // settings store, has blanks.
  EXPECT_STREQ(papers[0].media.localName, L"Sun_Standard_(900.00_x_1152.00_Pixels)");
  EXPECT_STREQ(papers[0].media.canonicalName, L"Sun Standard (900.00 x 1152.00 Pixels)");
  EXPECT_EQ(papers[0].paper.paperUnit, 2);
  const PlotPaperInfor& letter = papers[45];
  EXPECT_EQ(letter.media.id, 256);
  // Sizes are in tenths of a millimetre: 2159 is 215.9 mm, or 8.5 inches. The margins of A4 below
  // read the same way, 75 for 7.5 mm and 200 for 20 mm.
  EXPECT_EQ(letter.paper.width, 2159);
  EXPECT_EQ(letter.paper.unit, 0);
  const PlotPaperInfor& a4 = papers[45 - 20];
  EXPECT_STREQ(a4.media.canonicalName, L"ISO A4 (210.00 x 297.00 MM)");
  EXPECT_EQ(a4.paper.left, 75);
  EXPECT_EQ(a4.paper.top, 200);

  const OdDbObjectId setup = makePageSetup(L"Ink");
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Ink");
  std::vector<std::wstring> rows;
  std::wstring paper, device;
  run(dialog, L"click 613\n", [&](CDialog& live) {
    rows = comboRows(live, CKvPageSetupDlg::kPaper);
    paper = comboSelection(live, CKvPageSetupDlg::kPaper);
    device = comboSelection(live, CKvPageSetupDlg::kDevice);
  });
  EXPECT_EQ(rows.size(), 46u);
  // The settings store the device as none; the list shows it as 无.
  EXPECT_EQ(device, L"无");
  EXPECT_EQ(paper, L"ISO_A4_(210.00_x_297.00_MM)");
}

// A paper size in millimetres and the row the list should show for it.
struct DialogOddPaperCase {
  const char* name;
  double width, height;
  const wchar_t* entry;
};

class PreviousPaperEntry : public PageSetupDialog, public ::testing::WithParamInterface<DialogOddPaperCase> {};

// A paper no list holds is kept as an entry of its own; a damaged record's
// size cannot overrun its text.
TEST_P(PreviousPaperEntry, KeepsAPaperNoListHolds) {
  const DialogOddPaperCase& c = GetParam();
  const OdDbObjectId setup = makePageSetup(L"Odd");
  editSettings(setup, [&](OdDbPlotSettings* settings) {
    OdDbPlotSettingsValidatorDirect direct;
    // Neither this name nor the size set next belongs to a built-in paper, so the dialog cannot
    // match the record to a row it already has.
    direct.setCanonicalMediaName(settings, L"CUSTOM");
    direct.setPlotPaperSize(settings, c.width, c.height);
  });
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Odd");
  std::wstring paper;
  size_t rows = 0;
  run(dialog, L"click 613\n", [&](CDialog& live) {
    paper = comboSelection(live, CKvPageSetupDlg::kPaper);
    rows = comboRows(live, CKvPageSetupDlg::kPaper).size();
  });
  // The 46 built-in papers and the one entry made for this record.
  EXPECT_EQ(rows, 47u);
  EXPECT_EQ(paper, c.entry);
}

// In the huge case both sides are shown as 10000000.00, although one is stored as twice the other:
// each is cut to the same bound before it is formatted.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PreviousPaperEntry,
    ::testing::Values(DialogOddPaperCase{"Ordinary", 250, 330, L"上一个图纸尺寸 (250.00 x 330.00 mm)"},
                      DialogOddPaperCase{"Huge", 1e300, 5e299, L"上一个图纸尺寸 (10000000.00 x 10000000.00 mm)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageSetupDialog, ADeviceThatIsGoneIsReportedAndReplacedByNone) {
  const OdDbObjectId setup = makePageSetup(L"Old", L"Gone.pc3");
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Old");
  std::wstring device;
  EXPECT_EQ(run(dialog, L"click 609\n", [&](CDialog& live) { device = comboSelection(live, CKvPageSetupDlg::kDevice); }),
            IDOK);
  ASSERT_EQ(messages().size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this checks how the
  // message begins.
  EXPECT_EQ(messages()[0].rfind(L"Gone.pc3: 无法使用此绘图仪配置", 0), 0u) << OdString(messages()[0].c_str()).c_str();
  EXPECT_NE(messages()[0].find(L"已替换为“无”打印设备。"), std::wstring::npos);
  EXPECT_EQ(device, L"无");
  // The replacement reaches the drawing because the dialog was accepted; the spelling of none is
  // compared without regard to case.
  EXPECT_EQ(CString(read(setup).deviceName.c_str()).CompareNoCase(L"none"), 0);
}

TEST_F(PageSetupDialog, OkWritesTheEditedSetupOnlyAndCancelNothing) {
  drawLines();
  const OdDbObjectId setup = makePageSetup(L"Ink");
  const PlotUtility::PlotSettings layoutBefore = read(modelLayoutId());
  CKvPageSetupDlg cancelled;
  cancelled.setLayout(setup, L"Ink");
  // Changes device, plot area and scale and then cancels. The second dialog therefore starts from
  // the same untouched setup.
  EXPECT_EQ(run(cancelled, L"pick 618 Trace.pc3\npick 617 范围\ncheck 636 1\nclick 613\n"), IDCANCEL);
  EXPECT_EQ(std::wstring(read(setup).deviceName.c_str()), L"none") << "Cancel writes nothing";

  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Ink");
  EXPECT_EQ(run(dialog, L"pick 618 Trace.pc3\npick 617 范围\ncheck 636 1\ncheck 635 1\nclick 609\n"), IDOK);
  const PlotUtility::PlotSettings after = read(setup);
  EXPECT_EQ(std::wstring(after.deviceName.c_str()), L"Trace.pc3");
  EXPECT_EQ(after.plotType, OdDbPlotSettings::kExtents);
  // Fit to paper is stored as a standard scale of type 0, so both fields are needed to recognise
  // it.
  EXPECT_EQ(after.useStandardScale, 1);
  EXPECT_EQ(after.stdScaleType, 0);
  EXPECT_EQ(after.plotCentered, 1);
  EXPECT_EQ(std::wstring(after.pageSetupName.c_str()), L"Ink");
  const PlotUtility::PlotSettings layoutAfter = read(modelLayoutId());
  EXPECT_EQ(layoutAfter.deviceName, layoutBefore.deviceName) << "only the edited object";
  EXPECT_EQ(layoutAfter.plotType, layoutBefore.plotType);
}

// Preview shows the working copy as edited so far, not what is stored,
// in the page setup's kind (0); the dialog stays open and still writes
// only at OK, and the copy becomes the last plot's settings.
TEST_F(PageSetupDialog, PreviewShowsTheWorkingCopyAndTheDialogGoesOn) {
  drawLines();
  const OdDbObjectId setup = makePageSetup(L"Ink");
  struct Seen {
    int count = 0;
    int kind = -1;
    std::wstring device;
    int plotType = -1;
  };
  // The function set below captures nothing, so what it sees has to go into a static. It is reset
  // first, so that a repeated run of the test starts from zero.
  static Seen seen;
  seen = Seen{};
  const PreviewWithRawDataFunction previous = setPreviewWithRawData([](PlotUtility::PlotLayout* record, int kind) {
    ++seen.count;
    seen.kind = kind;
    seen.device = record->deviceName.c_str();
    seen.plotType = record->plotType;
    return 58112;
  });
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Ink");
  const INT_PTR result = run(dialog, L"pick 618 Trace.pc3\npick 617 范围\nclick 1075\nclick 613\n");
  // Put back before any check, so that a failing check cannot leave the test's function in place
  // for later tests.
  setPreviewWithRawData(previous);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(seen.count, 1);
  EXPECT_EQ(seen.kind, 0);
  EXPECT_EQ(seen.device, L"Trace.pc3");
  EXPECT_EQ(seen.plotType, OdDbPlotSettings::kExtents);
  EXPECT_EQ(std::wstring(read(setup).deviceName.c_str()), L"none") << "a preview writes nothing to the drawing";
  EXPECT_FALSE(printed(L"not available"));
  PlotUtility::PlotLayout last;
  last.modelType = 1;
  ASSERT_TRUE(PlotUtility::getLastPrintFromReg(last));
  EXPECT_EQ(std::wstring(last.deviceName.c_str()), L"Trace.pc3");
}

TEST_F(PageSetupDialog, SettingsThatCannotBeWrittenKeepTheDialogOpen) {
  const OdDbObjectId setup = makePageSetup(L"Ink");
  CKvPageSetupDlg dialog;
  // Loading reads the settings. The failure is therefore armed later, by the look at the open
  // dialog; armed before this line it would be used up here and OK would succeed.
  dialog.setLayout(setup, L"Ink");
  // The next open of the drawing is OK's open of the settings for write.
  const INT_PTR result =
      run(dialog, L"click 609\nclick 613\n", [](CDialog&) { database()->failNextOpen(eLockViolation); });
  EXPECT_EQ(result, IDCANCEL) << "the dialog stayed open until Cancel";
  ASSERT_FALSE(messages().empty());
  // Only the last message is compared, so an earlier one does not disturb the check.
  EXPECT_NE(messages().back().find(L"无法保存页面设置“Ink”"), std::wstring::npos);
  EXPECT_EQ(std::wstring(read(setup).deviceName.c_str()), L"none");
}

struct DialogOrientationCase {
  const char* name;
  const wchar_t* lines;
  int rotation;
};

class PageSetupOrientation : public PageSetupDialog, public ::testing::WithParamInterface<DialogOrientationCase> {};

TEST_P(PageSetupOrientation, RadiosAndUpsideDownGiveTheRotation) {
  const DialogOrientationCase& c = GetParam();
  const OdDbObjectId setup = makePageSetup(L"Turn");
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Turn");
  EXPECT_EQ(run(dialog, std::wstring(c.lines) + L"click 609\n"), IDOK);
  EXPECT_EQ(read(setup).plotRotation, c.rotation);
}

// The stored rotation counts quarter turns: portrait 0 and landscape 1, and upside down adds 2,
// giving 2 and 3. The plain portrait case goes to landscape first, so that its radio button makes
// a real change.
INSTANTIATE_TEST_SUITE_P(
    Radios, PageSetupOrientation,
    ::testing::Values(DialogOrientationCase{"Portrait", L"check 632 1\ncheck 631 1\n", 0},
                      DialogOrientationCase{"Landscape", L"check 632 1\n", 1},
                      DialogOrientationCase{"PortraitUpsideDown", L"check 631 1\ncheck 633 1\n", 2},
                      DialogOrientationCase{"LandscapeUpsideDown", L"check 632 1\ncheck 633 1\n", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageSetupDialog, InchesConvertTheCustomScale) {
  const OdDbObjectId setup = makePageSetup(L"Scale");
  editSettings(setup, [](OdDbPlotSettings* settings) {
    OdDbPlotSettingsValidatorDirect direct;
    direct.setUseStandardScale(settings, false);
    // One millimetre on paper for 100 drawing units. An inch is 25.4 mm, so in inches the same
    // scale is 1 to 2540.
    direct.setCustomPrintScale(settings, 1, 100);
  });
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Scale");
  EXPECT_EQ(run(dialog, L"pick 616 英寸\nclick 609\n"), IDOK);
  const PlotUtility::PlotSettings after = read(setup);
  EXPECT_EQ(after.paperUnits, 0);
  EXPECT_DOUBLE_EQ(after.customScaleNumerator, 1.0);
  EXPECT_NEAR(after.customScaleDenominator, 2540.0, 1e-9);
}

// A standard scale (1:1, as a new layout has) converted by a change to an
// inch paper keeps its size on paper and never turns into fit to paper.
TEST_F(PageSetupDialog, AnInchPaperConvertsAStandardScaleWithoutFittingIt) {
  drawLines();
  const OdDbObjectId setup = makePageSetup(L"Scale");
  editSettings(setup, [](OdDbPlotSettings* settings) {
    OdDbPlotSettingsValidatorDirect direct;
    direct.setUseStandardScale(settings, true);
    direct.setStdScaleType(settings, OdDbPlotSettings::k1_1);
  });
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Scale");
  // Only the paper is picked. An inch paper switches the paper units as well, and that switch is
  // what converts the scale.
  EXPECT_EQ(run(dialog, L"pick 621 ANSI_A_(8.50_x_11.00_Inches)\nclick 609\n"), IDOK);
  const PlotUtility::PlotSettings after = read(setup);
  EXPECT_EQ(after.paperUnits, 0);
  EXPECT_FALSE(after.useStandardScale && after.stdScaleType == 0) << "fit to paper";
  EXPECT_DOUBLE_EQ(after.customScaleNumerator, 1.0);
  // At 1:1 in millimetres one inch of paper holds 25.4 drawing units, so the converted scale is 1
  // to 25.4.
  EXPECT_NEAR(after.customScaleDenominator, 25.4, 1e-9);
}

class RefusedScale : public PageSetupDialog, public ::testing::WithParamInterface<const wchar_t*> {};

TEST_P(RefusedScale, IsReportedOnceAndKeepsTheDialogOpen) {
  const OdDbObjectId setup = makePageSetup(L"Scale");
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Scale");
  // The typed text is given up when OK is clicked, and OK needs a valid scale too; still only one
  // box may appear. The last line then cancels the dialog, which has stayed open.
  EXPECT_EQ(run(dialog, std::wstring(L"type 643 ") + GetParam() + L"\nclick 609\nclick 613\n"), IDCANCEL);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], L"请输入正实数或分数。");
}

INSTANTIATE_TEST_SUITE_P(Texts, RefusedScale, ::testing::Values(L"0", L"-2", L"abc"));

struct DialogPlotAreaCase {
  const char* name;
  bool withExtents;
  std::vector<std::wstring> rows;
};

class PlotAreaList : public PageSetupDialog, public ::testing::WithParamInterface<DialogPlotAreaCase> {};

TEST_P(PlotAreaList, OffersWhatTheModelSpaceHas) {
  const DialogPlotAreaCase& c = GetParam();
  // Without the line, model space is empty and has no extents to offer.
  if (c.withExtents) drawLines();
  const OdDbObjectId setup = makePageSetup(L"Area");
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Area");
  std::vector<std::wstring> rows;
  run(dialog, L"click 613\n", [&](CDialog& live) { rows = comboRows(live, CKvPageSetupDlg::kPlotArea); });
  EXPECT_EQ(rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Spaces, PlotAreaList,
    ::testing::Values(DialogPlotAreaCase{"WithExtents", true, {L"窗口", L"范围", L"图形界限", L"显示"}},
                      DialogPlotAreaCase{"WithoutExtents", false, {L"窗口", L"图形界限", L"显示"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageSetupDialog, ExtentsOfAnEmptyDrawingAreRefusedAtLoad) {
  const OdDbObjectId setup = makePageSetup(L"Empty");
  editSettings(setup, [](OdDbPlotSettings* settings) {
    OdDbPlotSettingsValidatorDirect().setPlotType(settings, OdDbPlotSettings::kExtents);
  });
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Empty");
  // The dialog is never run here: setLayout alone replaces the plot area in the working copy and
  // reports it.
  EXPECT_EQ(dialog.workingCopy().plotType, OdDbPlotSettings::kDisplay);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], L"图形中没有范围。无法将打印区域设置为“范围”。");
}

// A sheet's extents are its own entities', whatever model space holds (here
// nothing): its extents are offered and kept, as -PLOT plots them.
TEST_F(PageSetupDialog, ASheetWithEntitiesHasExtentsOfItsOwn) {
  typeCommand(L"LAYOUT", {L"New", L"Sheet"});
  // The new sheet has to be made current before drawing, or the line would not land in it.
  typeCommand(L"LAYOUT", {L"Set", L"Sheet"});
  drawLines();
  const OdDbObjectId sheet = OdDbLayoutManager::findLayoutNamed(database(), L"Sheet");
  ASSERT_EQ(database()->currentLayoutId(), sheet);
  editSettings(sheet, [](OdDbPlotSettings* settings) {
    OdDbPlotSettingsValidatorDirect().setPlotType(settings, OdDbPlotSettings::kExtents);
  });
  CKvPageSetupDlg dialog;
  dialog.setLayout(sheet, CString());
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(dialog.workingCopy().plotType, OdDbPlotSettings::kExtents);
  std::vector<std::wstring> rows;
  run(dialog, L"click 613\n", [&](CDialog& live) { rows = comboRows(live, CKvPageSetupDlg::kPlotArea); });
  // Compared with model space, a sheet offers the layout row and has no row for the drawing
  // limits.
  EXPECT_EQ(rows, (std::vector<std::wstring>{L"布局", L"窗口", L"范围", L"显示"}));
}

TEST_F(PageSetupDialog, AChangeToALayoutsOwnSettingsDropsItsPageSetupName) {
  // Gives the layout the name of a setup, as if its settings had been taken from one.
  editSettings(modelLayoutId(), [](OdDbPlotSettings* settings) { settings->setPlotSettingsName(L"Ink"); });
  CKvPageSetupDlg dialog;
  dialog.setLayout(modelLayoutId(), L"Ink");
  std::wstring before;
  EXPECT_EQ(run(dialog, L"pick 621 ISO_A3_(297.00_x_420.00_MM)\nclick 609\n",
                [&](CDialog& live) { before = itemText(live, CKvPageSetupDlg::kPageSetupName); }),
            IDOK);
  EXPECT_EQ(before, L"Ink");
  // Once the paper differs, the layout no longer matches that setup, so OK stores an empty name
  // together with the new paper.
  EXPECT_TRUE(read(modelLayoutId()).pageSetupName.isEmpty());
  EXPECT_NEAR(read(modelLayoutId()).paperHeight, 420.0, 1e-9);
}

TEST_F(PageSetupDialog, TooltipsDescribeTheControlsAndTheDevice) {
  const OdDbObjectId setup = makePageSetup(L"Tips", L"Trace.pc3");
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Tips");
  std::wstring device, plotName, where, window;
  run(dialog, L"click 613\n", [&](CDialog& live) {
    // The live dialog is the very object DoModal was called on, so the cast to its own class
    // holds.
    auto& page = static_cast<CKvPageSetupDlg&>(live);
    device = page.tooltipOf(CKvPageSetupDlg::kDevice).GetString();
    plotName = page.tooltipOf(CKvPageSetupDlg::kPlotName).GetString();
    where = page.tooltipOf(CKvPageSetupDlg::kWhere).GetString();
    window = page.tooltipOf(CKvPageSetupDlg::kWindow).GetString();
  });
  EXPECT_EQ(device, L"列出可用的 PC3 文件或系统打印机，可以从中进行选择，以打印当前布局或图纸。");
  // The first line is the selected device's driver and the rest the fixed text of the control.
  EXPECT_EQ(plotName, L"Zarn Trace 1.0\n显示当前所选页面设置中指定的打印设备。");
  EXPECT_EQ(where, L"文件") << "its own text: a file port";
  EXPECT_EQ(window.rfind(L"打印指定的图形部分。", 0), 0u);
}

// The answer given to the replace question, and what the file in the style folder then contains:
// old for the file already there, new for the one opened.
struct OpenedTableCase {
  const char* name;
  const wchar_t* answer;
  const char* kept;
};

class OpenedPlotStyleFile : public PageSetupDialog, public ::testing::WithParamInterface<OpenedTableCase> {};

// "Open..." copies a .pcp file into the plot style folder; one already
// there is replaced only after Yes.
TEST_P(OpenedPlotStyleFile, ReplacesAFileOfThatNameOnlyWhenAsked) {
  const OpenedTableCase& c = GetParam();
  const std::filesystem::path styles = configFolder / "styles", elsewhere = configFolder / "elsewhere";
  std::filesystem::create_directories(styles);
  std::filesystem::create_directories(elsewhere);
  ASSERT_TRUE(zarnWriteFile((styles / "ink.pcp").string(), "old"));
  ASSERT_TRUE(zarnWriteFile((elsewhere / "ink.pcp").string(), "new"));
  kvedSetEnv(L"PrinterStyleSheetDir", windowsPath(styles).c_str());
  const OdDbObjectId setup = makePageSetup(L"Styles");
  editSettings(setup, [](OdDbPlotSettings* settings) {
    // No such file is in the folder, so the list has to show the table as missing.
    OdDbPlotSettingsValidatorDirect().setCurrentStyleSheet(settings, L"abc.ctb");
  });
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Styles");
  std::vector<std::wstring> rows;
  // Picking the open entry brings up a file dialog, which takes the path. The replace question
  // takes the answer, and the last line cancels the page setup dialog.
  const std::wstring lines = L"pick 619 打开...\n" + windowsPath(elsewhere / "ink.pcp") + L"\n" + c.answer +
                             L"\nclick 613\n";
  EXPECT_EQ(run(dialog, lines, [&](CDialog& live) { rows = comboRows(live, CKvPageSetupDlg::kStyleTable); }),
            IDCANCEL);
  // The rows were read before the first line ran. The missing table stands third from the end,
  // ahead of the two entries that make or open a table; this check keeps that index in range.
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows.front(), L"无");
  EXPECT_EQ(rows[rows.size() - 3], L"abc.ctb(丢失)");
  EXPECT_EQ(zarnReadFile((styles / "ink.pcp").string()), c.kept);
  // The file is copied under this temporary name, which must be gone whatever was answered.
  EXPECT_FALSE(std::filesystem::exists(styles / "ink.pcp.partial"));
  // The opened name is chosen even when the file already there was kept. Cancel does not reset the
  // working copy, so the choice can still be read from it.
  EXPECT_EQ(std::wstring(dialog.workingCopy().plotStyleTableName.c_str()), L"ink.pcp");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], L"打印样式文件夹中已有 ink.pcp。是否替换？");
}

struct StyleListCase {
  const char* name;
  short styleMode;
  const wchar_t* current;
  std::vector<std::wstring> rows;
  const wchar_t* selected;
};

class PlotStyleTableList : public PageSetupDialog, public ::testing::WithParamInterface<StyleListCase> {};

// The list offers the tables of the drawing's kind and the pen settings
// files of the style folders; a table the folders lack stays as missing.
TEST_P(PlotStyleTableList, OffersTheTablesOfTheStyleModeAndThePenSettingsFiles) {
  const StyleListCase& c = GetParam();
  const std::filesystem::path styles = configFolder / "styles";
  std::filesystem::create_directories(styles);
  // One file for each extension the list knows and one that it has to leave out.
  for (const char* name : {"mono.ctb", "named.stb", "pens.pcp", "notes.txt"})
    ASSERT_TRUE(zarnWriteFile((styles / name).string(), ""));
  kvedSetEnv(L"PrinterStyleSheetDir", windowsPath(styles).c_str());
  database()->setPSTYLEMODE(c.styleMode != 0);  // a property of the drawing, not settable
  const OdDbObjectId setup = makePageSetup(L"Styles");
  const std::wstring current = c.current;
  editSettings(setup, [&](OdDbPlotSettings* settings) {
    OdDbPlotSettingsValidatorDirect().setCurrentStyleSheet(settings, current.c_str());
  });
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Styles");
  std::vector<std::wstring> rows;
  std::wstring selected;
  run(dialog, L"click 613\n", [&](CDialog& live) {
    rows = comboRows(live, CKvPageSetupDlg::kStyleTable);
    selected = comboSelection(live, CKvPageSetupDlg::kStyleTable);
  });
  EXPECT_EQ(rows, c.rows);
  EXPECT_EQ(selected, c.selected);
}

// With mode 1 the .ctb table is listed, with mode 0 the .stb table, and the .pcp file with both;
// notes.txt is in neither list. A missing table adds its own row, with a suffix, between the files
// and the two last entries.
INSTANTIATE_TEST_SUITE_P(
    Modes, PlotStyleTableList,
    ::testing::Values(
        StyleListCase{"ColourDependent", 1, L"mono.ctb", {L"无", L"mono.ctb", L"pens.pcp", L"新建...", L"打开..."},
                      L"mono.ctb"},
        StyleListCase{"Named", 0, L"pens.pcp", {L"无", L"named.stb", L"pens.pcp", L"新建...", L"打开..."},
                      L"pens.pcp"},
        StyleListCase{"MissingTable", 1, L"gone.ctb",
                      {L"无", L"mono.ctb", L"pens.pcp", L"gone.ctb(丢失)", L"新建...", L"打开..."},
                      L"gone.ctb(丢失)"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Answers, OpenedPlotStyleFile,
                         ::testing::Values(OpenedTableCase{"Yes", L"yes", "new"},
                                           OpenedTableCase{"No", L"no", "old"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy that stops half way (a missing plot style table the drawing's
// validator refuses) leaves the object as it was and the dialog open.
TEST_F(PageSetupDialog, ACopyThatFailsHalfWayIsUndone) {
  const OdDbObjectId setup = makePageSetup(L"Half");
  editSettings(setup, [](OdDbPlotSettings* settings) {
    OdDbPlotSettingsValidatorDirect().setCurrentStyleSheet(settings, L"abc.ctb");
  });
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Half");
  // The first OK fails and leaves the dialog open, so the second click is needed to close it.
  EXPECT_EQ(run(dialog, L"pick 618 Trace.pc3\nclick 609\nclick 613\n"), IDCANCEL);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], L"无法保存页面设置“Half”：设置未能写入，图形保留原来的设置。");
  // The picked Trace.pc3 is not in the drawing: the device reads none, as before the failed copy.
  EXPECT_EQ(CString(read(setup).deviceName.c_str()).CompareNoCase(L"none"), 0);
}

struct PreviewPaperCase {
  const char* name;
  const wchar_t* paper;
  double width, height;
};

class PaperPreviewPicture : public PageSetupDialog, public ::testing::WithParamInterface<PreviewPaperCase> {};

// The preview as a script saves it: the paper outlined in white, the
// printable area dotted, the window's plot hatched from the printable
// area's lower left corner, black elsewhere.
TEST_P(PaperPreviewPicture, ShowsPaperPrintableAreaAndHatchedPlot) {
  const PreviewPaperCase& c = GetParam();
  const OdDbObjectId setup = makePageSetup(L"Look");
  plotWindowAtOneToOne(setup);
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Look");
  // The case's name is part of the file name, so the two cases do not write to the same picture.
  const std::string path = zarnTestTempDir() + "/preview-" + c.name + ".png";
  CRect client;
  EXPECT_EQ(run(dialog, std::wstring(L"pick 621 ") + c.paper + L"\npicture 622 " + zarnFromUtf8(path) + L"\nclick 613\n",
                [&](CDialog& live) { live.GetDlgItem(CKvPageSetupDlg::kPreviewPicture)->GetClientRect(&client); }),
            IDCANCEL);
  std::string error;
  HBITMAP picture = zarnLoadPng(path.c_str(), &error);
  ASSERT_NE(picture, nullptr) << error;
  HDC dc = ::CreateCompatibleDC(nullptr);
  // The DC's former bitmap is kept so that it can be selected back: GDI does not delete a bitmap
  // that is still selected into a DC.
  HGDIOBJ old = ::SelectObject(dc, picture);
  // Only pure white counts as drawn; any other colour is taken as background.
  auto white = [&](int x, int y) { return ::GetPixel(dc, x, y) == RGB(255, 255, 255); };

  // Closed form of the layout: the paper scaled into the client less 30
  // pixels, centred and moved by 5; margins 7.5 and 20 mm.
  const double availableWidth = client.Width() - 30, availableHeight = client.Height() - 30;
  // Pixels per millimetre, the smaller ratio so that both sides fit. A client of 130 by 130 leaves
  // 100 by 100, and upright A4 gets min(100/210, 100/297), about 0.337.
  const double f = std::min(availableWidth / c.width, availableHeight / c.height);
  const int left = static_cast<int>((availableWidth - f * c.width) / 2) + 5;
  const int top = static_cast<int>((availableHeight - f * c.height) / 2) + 5;
  // Right and bottom mirror the cut-off left and top gaps instead of adding the paper's size, so
  // opposite gaps stay equal. In the same example left is 14 + 5 = 19 and right 100 - 14 + 5 = 91;
  // top is 5 and bottom 105.
  const int right = static_cast<int>(availableWidth) - (left - 5) + 5;
  const int bottom = static_cast<int>(availableHeight) - (top - 5) + 5;
  // Each margin is scaled and cut to whole pixels by itself. At 0.337 the 7.5 mm become 2 pixels
  // and the 20 mm 6, which puts the printable area's lower left corner at 21, 99.
  const int printableLeft = left + static_cast<int>(7.5 * f), printableBottom = bottom - static_cast<int>(20 * f);
  const int printableTop = top + static_cast<int>(20 * f), printableRight = right - static_cast<int>(7.5 * f);
  EXPECT_TRUE(white(left, (top + bottom) / 2)) << "the paper's left edge";
  EXPECT_TRUE(white((left + right) / 2, top)) << "the paper's top edge";
  // Nine pixels down the column just inside the printable area's right edge. A solid line would
  // leave no gaps and a missing one no dots, so both counts have to be above zero.
  int dots = 0, gaps = 0;
  for (int y = printableTop + 1; y < printableTop + 10; ++y) (white(printableRight - 1, y) ? dots : gaps)++;
  EXPECT_GT(dots, 0) << "the printable area's right edge is dotted";
  EXPECT_GT(gaps, 0);
  // The plot: 100 by 50 mm from the printable area's lower left corner.
  const int plotRight = printableLeft + static_cast<int>(100 * f), plotTop = printableBottom - static_cast<int>(50 * f);
  // The count stays two pixels inside the plot, so that its outline does not pass for hatching. In
  // the example the plot spans 21 to 54 across and 83 to 99 down.
  int hatched = 0, blank = 0;
  for (int y = plotTop + 2; y < printableBottom - 2; ++y)
    for (int x = printableLeft + 2; x < plotRight - 2; ++x) (white(x, y) ? hatched : blank)++;
  EXPECT_GT(hatched, 0) << "hatched inside the plot";
  EXPECT_GT(blank, hatched) << "a hatch, not a fill";
  // Looks along one row halfway between the top of the printable area and the top of the plot, to
  // the right of the plot, where nothing may be drawn.
  for (int x = plotRight + 2; x < printableRight - 2; ++x)
    EXPECT_FALSE(white(x, (printableTop + plotTop) / 2)) << "nothing above and right of the plot at " << x;
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  ::DeleteObject(picture);
}

// The landscape case is a paper of its own in the list, 297 wide and 210 high, not the upright one
// turned by the orientation buttons.
INSTANTIATE_TEST_SUITE_P(
    A4, PaperPreviewPicture,
    ::testing::Values(PreviewPaperCase{"Portrait", L"ISO_A4_(210.00_x_297.00_MM)", 210, 297},
                      PreviewPaperCase{"Landscape", L"ISO_A4_(297.00_x_210.00_MM)", 297, 210}),
    [](const auto& info) { return std::string(info.param.name); });

// Numbers far past the paper (a scale or an offset typed with too many
// digits) draw a plot running off the preview, as any plot past the paper.
TEST_F(PageSetupDialog, ThePreviewTakesAScaleOrOffsetFarPastThePaper) {
  const OdDbObjectId setup = makePageSetup(L"Far");
  plotWindowAtOneToOne(setup);
  // The second line takes the focus from the first, which takes the number.
  for (const wchar_t* edit : {L"type 643 100000000000000\ntype 644 1", L"type 623 -100000000000000\ntype 624 0"}) {
    // A new dialog for each edit. The first was cancelled, so the second again starts from a plot
    // at 1:1 from the origin.
    CKvPageSetupDlg dialog;
    dialog.setLayout(setup, L"Far");
    const std::string path = zarnTestTempDir() + "/preview-far.png";
    EXPECT_EQ(run(dialog, std::wstring(edit) + L"\npicture 622 " + zarnFromUtf8(path) + L"\nclick 613\n"), IDCANCEL);
    std::string error;
    HBITMAP picture = zarnLoadPng(path.c_str(), &error);
    // The check is that a picture was saved and can be read, not what it shows. It does not end
    // the test, so the other edit is still tried, and the bitmap is therefore deleted only if
    // there is one.
    EXPECT_NE(picture, nullptr) << error;
    if (picture) ::DeleteObject(picture);
  }
}

// A paper in millimetres, or in pixels for unit 2, and the part of the tip that depends on it; the
// fixed closing sentence is added where the texts are compared.
struct PreviewTipCase {
  const char* name;
  int units;
  double width, height;
  const wchar_t* tip;
};

class PrintableAreaTip : public PageSetupDialog, public ::testing::WithParamInterface<PreviewTipCase> {};

TEST_P(PrintableAreaTip, GivesPaperAndValidAreaInThePapersUnits) {
  const PreviewTipCase& c = GetParam();
  PlotUtility::PlotSettings record;
  record.paperUnits = c.units;
  record.paperWidth = c.width;
  record.paperHeight = c.height;
  // 6.35 mm is a quarter of an inch, so two margins take off half an inch or 12.7 mm. A pixel
  // paper has no margins, and its valid area equals the paper.
  record.leftMargin = record.rightMargin = c.units == 2 ? 0 : 6.35;
  record.topMargin = record.bottomMargin = c.units == 2 ? 0 : 6.35;
  EXPECT_EQ(std::wstring(CPreviewDlg::printableAreaTip(record).GetString()),
            std::wstring(c.tip) + L"精确显示相对于图纸尺寸和可打印区域的有效打印区域。工具提示显示图纸尺寸和可打印区域。");
}

// Worked through: 210 - 12.7 gives 197.30 mm, and 215.9 mm is 8.50 inches, less 0.50 gives 8.00.
// Pixels are rounded to whole numbers, 1199.6 to 1200, and a size of 1e12 is shown as 10000000.
INSTANTIATE_TEST_SUITE_P(
    Units, PrintableAreaTip,
    ::testing::Values(
        PreviewTipCase{"Millimetres", 1, 210, 297, L"图纸尺寸：210.00 X 297.00 毫米\n有效区域：197.30 X 284.30 毫米\n"},
        PreviewTipCase{"Inches", 0, 215.9, 279.4, L"图纸尺寸：8.50 X 11.00 英寸\n有效区域：8.00 X 10.50 英寸\n"},
        PreviewTipCase{"Pixels", 2, 1600, 1199.6, L"纸张大小: 1600 X 1200 像素\n有效区域: 1600 X 1200 像素\n"},
        // A damaged record's paper, told within bounds.
        PreviewTipCase{"PixelsPastAnyPaper", 2, 1e12, 1e12,
                       L"纸张大小: 10000000 X 10000000 像素\n有效区域: 10000000 X 10000000 像素\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageSetupDialog, AConfigurationThatCannotBeReadIsReportedAndTheDialogGoesOn) {
  ASSERT_TRUE(zarnWriteFile((configFolder / "Bad.pc3").string(), "not a plotter configuration"));
  const OdDbObjectId setup = makePageSetup(L"Bad");
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Bad");
  std::wstring device;
  // The unreadable file is picked first. The second pick and OK succeed only if the dialog has
  // recovered from it.
  EXPECT_EQ(run(dialog, L"pick 618 Bad.pc3\npick 618 Trace.pc3\nclick 609\n"), IDOK);
  ASSERT_GE(zarnMessageBoxRecords().size(), 1u);
  EXPECT_EQ(zarnMessageBoxRecords()[0].text, L"不能识别的版本，不能读取。");
  // The type also carries the button flags, so only the icon's bits are compared.
  EXPECT_EQ(zarnMessageBoxRecords()[0].type & MB_ICONERROR, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(std::wstring(read(setup).deviceName.c_str()), L"Trace.pc3") << "the dialog stayed usable";
}

TEST_F(PageSetupDialog, ShadePlotRowsSkipTheSeparatorAndMakeTheVisualStyle) {
  const OdDbObjectId setup = makePageSetup(L"Shade", L"Trace.pc3");
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Shade");
  std::vector<std::wstring> rows;
  // Rows count from 0: 2 is the legacy hidden row, 3 the separator and 4 the hidden visual style.
  // Picking 3 and then pressing Down has to end on 4, so the separator itself is never what gets
  // stored.
  run(dialog, L"pick 647 2\npick 647 3\nkey Down\nclick 609\n",
      [&](CDialog& live) { rows = comboRows(live, CKvPageSetupDlg::kShadePlot); });
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[2], L"传统隐藏");
  EXPECT_EQ(rows[3], L"-%^!&&$$$~XXZ");
  EXPECT_EQ(rows[4], L"隐藏");
  const PlotUtility::PlotSettings after = read(setup);
  EXPECT_EQ(after.shadePlot, 4) << "Down passed over the separator to Hidden";
  OdDbObjectPtr object = database()->getVisualStyleDictionaryId().openObject();
  OdDbDictionaryPtr styles = OdDbDictionary::cast(object.get());
  ASSERT_FALSE(styles.isNull());
  // The style is stored as an object id, which has to be that of the Hidden entry in the drawing's
  // visual style dictionary.
  EXPECT_EQ(styles->getAt(L"Hidden"), after.shadePlotId);
}

// A visual style the page setup names but the drawing lacks is told on the
// command line in the user's language, and the dialog opens all the same.
TEST_F(PageSetupDialog, AMissingVisualStyleIsToldInTheUsersLanguage) {
  const OdDbObjectId setup = makePageSetup(L"NoStyle", L"Trace.pc3");
  editSettings(setup, [](OdDbPlotSettings* settings) {
    // A visual style shade plot with a null id stands for a style the drawing does not have.
    ASSERT_EQ(settings->setShadePlot(OdDbPlotSettings::kVisualStyle, OdDbObjectId()), eOk);
  });
  const struct {
    const char* language;
    const wchar_t* line;
  } cases[] = {{"en", L"can not find visualstyle \n"}, {"zh-CN", L"找不到视觉样式 \n"}};
  for (const auto& c : cases) {
    ScopedLanguage language{c.language};
    // Cleared for each language, so that the line printed in one pass is not looked for in the
    // output of both.
    zarnCommandLine().clear();
    CKvPageSetupDlg dialog;
    dialog.setLayout(setup, L"NoStyle");
    EXPECT_EQ(run(dialog, L"click 613\n"), IDCANCEL) << c.language;
    EXPECT_TRUE(printed(c.line)) << c.language << "\n" << zarnToUtf8(transcript());
  }
}

// The lines to play, then whether the quality list and the DPI edit are enabled and what the DPI
// edit shows.
struct QualityCase {
  const char* name;
  const wchar_t* lines;
  bool qualityEnabled, dpiEnabled;
  const wchar_t* dpi;
};

class QualityControls : public PageSetupDialog, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(QualityControls, FollowTheDeviceShadePlotAndQuality) {
  const QualityCase& c = GetParam();
  const OdDbObjectId setup = makePageSetup(L"Quality", L"Trace.pc3");
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Quality");
  bool quality = false, dpi = false;
  std::wstring dpiText;
  // The helper run is not used here: it looks before the lines are played, while these checks need
  // the controls as the lines have left them.
  printdesk::ResourceHandleGuard resources;
  // The added last line is never performed. It marks where to stop: the loop plays lines while
  // more than one is queued, and this one is then taken off and dropped.
  zarnQueueScriptLines((std::wstring(c.lines) + L"end\n").c_str());
  zarnQueueModalHandler([&](CDialog& live) {
    // The lines up to the last, then a look, then Cancel.
    while (zarnQueuedScriptLines() > 1) {
      const std::wstring line = *zarnTakeScriptLine();
      ZarnDialogAction action;
      // A failed assertion leaves only the handler, not the test, and the lines after it are then
      // not played.
      ASSERT_TRUE(zarnParseDialogAction(line, action));
      zarnPerformDialogAction(live.m_hWnd, action);
    }
    zarnTakeScriptLine();
    quality = live.GetDlgItem(CKvPageSetupDlg::kQuality)->IsWindowEnabled();
    dpi = live.GetDlgItem(CKvPageSetupDlg::kCustomDpi)->IsWindowEnabled();
    dpiText = itemText(live, CKvPageSetupDlg::kCustomDpi);
    live.EndDialog(IDCANCEL);
  });
  dialog.DoModal();
  EXPECT_EQ(quality, c.qualityEnabled);
  EXPECT_EQ(dpi, c.dpiEnabled);
  EXPECT_EQ(dpiText, c.dpi);
}

// The edit is open only for the custom quality on a real device, where it starts at 300. Normal
// shows 150 but is locked. The legacy hidden row locks the quality list as well, and without a
// device the custom quality has no DPI.
INSTANTIATE_TEST_SUITE_P(
    Rules, QualityControls,
    ::testing::Values(QualityCase{"Normal", L"pick 614 常规\n", true, false, L"150"},
                      QualityCase{"Custom", L"pick 614 自定义\n", true, true, L"300"},
                      QualityCase{"LegacyHidden", L"pick 647 传统隐藏\n", false, false, L""},
                      QualityCase{"NoDevice", L"pick 618 无\npick 614 自定义\n", true, false, L""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageSetupDialog, ACustomDpiOutsideTheDevicesRangeIsRefused) {
  const OdDbObjectId setup = makePageSetup(L"Dpi", L"Trace.pc3");
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Dpi");
  // 99 is one below the lowest value the message allows. OK is refused, and the last line cancels.
  EXPECT_EQ(run(dialog, L"pick 614 自定义\ntype 628 99\nclick 609\nclick 613\n"), IDCANCEL);
  ASSERT_FALSE(messages().empty());
  EXPECT_EQ(messages()[0], L"请输入 100 到 300 之间的 DPI 值。");
}

// The value of PAPERUPDATE, the device to change to, and the paper size in millimetres expected
// afterwards.
struct PaperUpdateCase {
  const char* name;
  short paperUpdate;
  const wchar_t* device;
  double width, height;
};

class DeviceChangePaper : public PageSetupDialog, public ::testing::WithParamInterface<PaperUpdateCase> {};

// A new device keeps the settings' paper when it lists that size and
// PAPERUPDATE is 0; with PAPERUPDATE 1 it brings its own current paper.
TEST_P(DeviceChangePaper, FollowsPaperUpdate) {
  const PaperUpdateCase& c = GetParam();
  setShort(L"PAPERUPDATE", c.paperUpdate);
  // The shipped HPGL configuration has a current paper, ISO A4.
  std::filesystem::copy_file(std::filesystem::path(ZARN_SHIPPED_PLOTTERS) / "HPGL.pc3", configFolder / "HPGL.pc3");
  const OdDbObjectId setup = makePageSetup(L"Strip");
  editSettings(setup, [](OdDbPlotSettings* settings) {
    OdDbPlotSettingsValidatorDirect direct;
    // The name fits no listed paper, so the 200 by 100 paper can be kept only by matching its
    // size.
    direct.setCanonicalMediaName(settings, L"CUSTOM");
    direct.setPlotPaperSize(settings, 200, 100);
    direct.setPlotPaperMargins(settings, 0, 0, 0, 0);
  });
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Strip");
  EXPECT_EQ(run(dialog, L"pick 618 " + std::wstring(c.device) + L"\nclick 609\n"), IDOK);
  const PlotUtility::PlotSettings after = read(setup);
  EXPECT_EQ(std::wstring(after.deviceName.c_str()), c.device);
  EXPECT_NEAR(after.paperWidth, c.width, 0.5);
  EXPECT_NEAR(after.paperHeight, c.height, 0.5);
}

// Trace.pc3 lists a 200 by 100 paper, so that size stays. HPGL.pc3 brings its own A4 instead, 210
// by 297.
INSTANTIATE_TEST_SUITE_P(Values, DeviceChangePaper,
                         ::testing::Values(PaperUpdateCase{"Keep", 0, L"Trace.pc3", 200, 100},
                                           PaperUpdateCase{"Update", 1, L"HPGL.pc3", 210, 297}),
                         [](const auto& info) { return std::string(info.param.name); });

// A dialog that notes the change bits its handlers report.
class BitsNotingDialog : public CKvPageSetupDlg {
 public:
  std::vector<int> bits;
  bool noteChangeAgainstReference(int changed) override {
    // Notes the bits and then lets the base class do its work, returning its answer, so the dialog
    // behaves as it would without the noting.
    bits.push_back(changed);
    return CKvPageSetupDlg::noteChangeAgainstReference(changed);
  }
};

struct ChangeBitsCase {
  const char* name;
  const wchar_t* line;
  int bits;
};

class ChangeBits : public PageSetupDialog, public ::testing::WithParamInterface<ChangeBitsCase> {};

TEST_P(ChangeBits, EachHandlerReportsItsOwn) {
  const ChangeBitsCase& c = GetParam();
  // The plot area case picks the extents, which are listed only when something has been drawn.
  drawLines();
  const OdDbObjectId setup = makePageSetup(L"Bits", L"Trace.pc3");
  BitsNotingDialog dialog;
  dialog.setLayout(setup, L"Bits");
  run(dialog, std::wstring(c.line) + L"\nclick 613\n");
  // The whole list is compared: exactly one report with exactly these bits. A handler that
  // reported twice, or with another's bit added, would fail.
  EXPECT_EQ(dialog.bits, std::vector<int>{c.bits});
}

// Each kind of change has one bit of its own, except that the plot options and the quality share
// 0x400.
INSTANTIATE_TEST_SUITE_P(
    Handlers, ChangeBits,
    ::testing::Values(ChangeBitsCase{"Device", L"pick 618 无", 0x1}, ChangeBitsCase{"Paper", L"pick 621 1", 0x2},
                      ChangeBitsCase{"PlotArea", L"pick 617 范围", 0x4}, ChangeBitsCase{"Centre", L"check 635 1", 0x8},
                      ChangeBitsCase{"Orientation", L"check 632 1", 0x20},
                      ChangeBitsCase{"Units", L"pick 616 英寸", 0x40}, ChangeBitsCase{"Fit", L"check 636 1", 0x80},
                      ChangeBitsCase{"Scale", L"pick 615 1", 0x100},
                      ChangeBitsCase{"Options", L"check 945 1", 0x400},
                      ChangeBitsCase{"Quality", L"pick 614 草稿", 0x400}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageSetupDialog, OffsetsFromThePaperEdgeTakeOffTheMargins) {
  // With PLOTOFFSET 1 the typed offset counts from the paper's edge, while the stored origin
  // counts from the printable area, so the margin has to be taken off. The group's caption names
  // that origin.
  setShort(L"PLOTOFFSET", 1);
  const OdDbObjectId setup = makePageSetup(L"Offset");
  editSettings(setup, [](OdDbPlotSettings* settings) {
    OdDbPlotSettingsValidatorDirect().setPlotRotation(settings, OdDbPlotSettings::k90degrees);
  });
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Offset");
  std::wstring group;
  EXPECT_EQ(run(dialog, L"type 623 10\nclick 609\n",
                [&](CDialog& live) { group = itemText(live, CKvPageSetupDlg::kOffsetGroup); }),
            IDOK);
  EXPECT_EQ(group, L"打印偏移（原点设置在布局边界）");
  EXPECT_NEAR(read(setup).plotOriginY, -10.0, 1e-9) << "10 less the top margin of 20, turned by 90 degrees";
}

// Each offset edit sets the origin along its own axis of the sheet: on a
// sheet turned a quarter round, the X edit moves the origin's Y and the Y
// edit its X (less the margins, the offset counted from the paper's edge).
struct OffsetEditCase {
  const char* name;
  OdDbPlotSettings::PlotRotation rotation;
  const wchar_t* typed;
  double x, y;
};

class OffsetEdit : public PageSetupDialog, public ::testing::WithParamInterface<OffsetEditCase> {};

TEST_P(OffsetEdit, MovesTheOriginAlongItsAxisOfTheSheet) {
  const OffsetEditCase& c = GetParam();
  setShort(L"PLOTOFFSET", 1);
  const OdDbObjectId setup = makePageSetup(L"Offset");
  editSettings(setup, [&](OdDbPlotSettings* settings) {
    OdDbPlotSettingsValidatorDirect().setPlotRotation(settings, c.rotation);
  });
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Offset");
  EXPECT_EQ(run(dialog, std::wstring(c.typed) + L"\nclick 609\n"), IDOK);
  // An offset of 10 along the 7.5 margin is stored as 2.5 and along the 20 margin as -10. The
  // origin's other coordinate stays 0, so an edit that moved both axes would fail.
  EXPECT_NEAR(read(setup).plotOriginX, c.x, 1e-9);
  EXPECT_NEAR(read(setup).plotOriginY, c.y, 1e-9);
}

// Margins 7.5 left and 20 top.
INSTANTIATE_TEST_SUITE_P(
    PageSetupDialog, OffsetEdit,
    ::testing::Values(OffsetEditCase{"XUpright", OdDbPlotSettings::k0degrees, L"type 623 10", 2.5, 0},
                      OffsetEditCase{"YUpright", OdDbPlotSettings::k0degrees, L"type 624 10", 0, -10},
                      OffsetEditCase{"XTurned", OdDbPlotSettings::k90degrees, L"type 623 10", 0, -10},
                      OffsetEditCase{"YTurned", OdDbPlotSettings::k90degrees, L"type 624 10", 2.5, 0},
                      OffsetEditCase{"YTurnedBack", OdDbPlotSettings::k270degrees, L"type 624 10", 2.5, 0},
                      OffsetEditCase{"YUpsideDown", OdDbPlotSettings::k180degrees, L"type 624 10", 0, -10}),
    [](const auto& info) { return std::string(info.param.name); });

// The corner lines to answer with and the outcome of the pick. Status is RTNORM for a window taken
// and RTERROR for one refused, whose expected corners stay at zero.
struct WindowPickCase {
  const char* name;
  const wchar_t* corners;
  int status;
  double xmin, ymin, xmax, ymax;
  bool refusedOnce = false;  // input that is no corner, asked again
};

class WindowPick : public PageSetupDialog, public ::testing::WithParamInterface<WindowPickCase> {};

// Choosing "窗口" with no window asks for its corners at the command line
// while the dialog is hidden; a window of no size is refused.
TEST_P(WindowPick, TakesTwoCornersFromTheCommandLine) {
  const WindowPickCase& c = GetParam();
  const OdDbObjectId setup = makePageSetup(L"Pick");
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Pick");
  printdesk::ResourceHandleGuard resources;
  zarnCommandLine().clear();
  zarnEditorInput().clear();
  // The dialog's own lines and the command line's answers share one queue, so the corners have to
  // stand between the pick that asks for them and the click on OK.
  zarnEditorInput().queue((L"pick 617 窗口\n" + std::wstring(c.corners) + L"click 609\n").c_str());
  EXPECT_EQ(dialog.DoModal(), IDOK);
  zarnEditorInput().clear();
  const PlotUtility::PlotSettings after = read(setup);
  // A refused window does not keep the new plot area: the setup is stored with the display again.
  EXPECT_EQ(after.plotType, c.status == RTNORM ? OdDbPlotSettings::kWindow : OdDbPlotSettings::kDisplay);
  // The corners are put in order: 60,40 followed by 10,10 is stored with 10,10 as the minimum.
  EXPECT_DOUBLE_EQ(after.windowXmin, c.xmin);
  EXPECT_DOUBLE_EQ(after.windowYmin, c.ymin);
  EXPECT_DOUBLE_EQ(after.windowXmax, c.xmax);
  EXPECT_DOUBLE_EQ(after.windowYmax, c.ymax);
  EXPECT_TRUE(printed(L"指定第一个角点: "));
  EXPECT_EQ(printed(L"窗口太小*无效*"), c.status == RTERROR);
  EXPECT_EQ(printed(L"窗口指定无效。\n"), c.refusedOnce);
}

// NoSize has height but no width, 5 to 5, which is enough to be refused. In EnterAskedAgain the
// empty line starts the pick over from the first corner: were only the second asked again, the
// repeated 60,40 would make a window of no size.
INSTANTIATE_TEST_SUITE_P(Corners, WindowPick,
                         ::testing::Values(WindowPickCase{"Picked", L"60,40\n10,10\n", RTNORM, 10, 10, 60, 40},
                                           WindowPickCase{"NoSize", L"5,5\n5,20\n", RTERROR, 0, 0, 0, 0},
                                           WindowPickCase{"Dragged", L"10,10\n~30,20 ~45,35 60,40\n", RTNORM, 10, 10,
                                                          60, 40},
                                           WindowPickCase{"TextAskedAgain", L"abc\n60,40\n10,10\n", RTNORM, 10, 10,
                                                          60, 40, true},
                                           WindowPickCase{"EnterAskedAgain", L"60,40\n\n60,40\n10,10\n", RTNORM, 10,
                                                          10, 60, 40, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The window button drags a rubber band from the first corner over the
// old window, which model space shows filled.
TEST_F(PageSetupDialog, TheWindowButtonDragsARubberBandOverTheOldWindow) {
  const OdDbObjectId setup = makePageSetup(L"Band");
  editSettings(setup, [](OdDbPlotSettings* settings) {
    OdDbPlotSettingsValidatorDirect direct;
    direct.setPlotWindowArea(settings, 0, 0, 100, 50);
    direct.setPlotType(settings, OdDbPlotSettings::kWindow);
  });
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Band");
  printdesk::ResourceHandleGuard resources;
  zarnEditorInput().clear();
  zarnClearDragLog();
  // A point after a tilde is only a move of the cursor on the way; the point without one is the
  // corner taken.
  zarnEditorInput().queue((L"click " + std::to_wstring(CKvPageSetupDlg::kWindow) +
                           L"\n10,10\n~30,20 60,40\nclick 609\n").c_str());
  EXPECT_EQ(dialog.DoModal(), IDOK);
  zarnEditorInput().clear();
  ASSERT_EQ(zarnDragLog().size(), 2u) << "one drag for each corner";
  EXPECT_EQ(zarnDragLog()[0].prompt, L"\n指定第一个角点: ");
  const ZarnDragRecord& band = zarnDragLog()[1];
  EXPECT_EQ(band.prompt, L"指定对角点: ");
  // The old window is drawn first and the band over it, so their order in the picture counts.
  ASSERT_EQ(band.lastPicture.size(), 2u);
  const std::vector<OdGePoint3d> fill{{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}};
  // The band from the first corner 10,10 to the last point 60,40. The move to 30,20 is not in the
  // last picture.
  const std::vector<OdGePoint3d> outline{{10, 10, 0}, {60, 10, 0}, {60, 40, 0}, {10, 40, 0}};
  EXPECT_EQ(band.lastPicture[0].what, L"polygon");
  EXPECT_EQ(band.lastPicture[0].points, fill);
  EXPECT_EQ(band.lastPicture[1].points, outline);
  const PlotUtility::PlotSettings after = read(setup);
  EXPECT_DOUBLE_EQ(after.windowXmin, 10);
  EXPECT_DOUBLE_EQ(after.windowYmax, 40);
}

// In a layout (paper space) the old window is not shown filled.
TEST_F(PageSetupDialog, PaperSpaceShowsNoOldWindow) {
  const OdDbObjectId setup = makePageSetup(L"Sheet");
  editSettings(setup, [](OdDbPlotSettings* settings) {
    OdDbPlotSettingsValidatorDirect direct;
    direct.setPlotWindowArea(settings, 0, 0, 100, 50);
    direct.setPlotType(settings, OdDbPlotSettings::kWindow);
  });
  // Switches the drawing to paper space. The setup is still a model one, so the current space
  // decides whether the old window is shown.
  setShort(L"TILEMODE", 0);
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Sheet");
  printdesk::ResourceHandleGuard resources;
  zarnEditorInput().clear();
  zarnClearDragLog();
  zarnEditorInput().queue((L"click " + std::to_wstring(CKvPageSetupDlg::kWindow) +
                           L"\n10,10\n60,40\nclick 609\n").c_str());
  EXPECT_EQ(dialog.DoModal(), IDOK);
  zarnEditorInput().clear();
  ASSERT_EQ(zarnDragLog().size(), 2u);
  EXPECT_EQ(zarnDragLog()[1].lastPicture.size(), 1u) << "only the band";
  EXPECT_DOUBLE_EQ(read(setup).windowXmax, 60);
}

// In a view turned a quarter the window is kept as the screen shows it:
// the world's 10 x 20 is 20 wide and 10 high on the screen.
TEST_F(PageSetupDialog, ATurnedViewKeepsTheWindowAsTheScreenShowsIt) {
  // The caller owns the view record it is given, so it is held in a unique_ptr.
  std::unique_ptr<OdDbViewTableRecord> view(kvedGetCurrentView());
  ASSERT_TRUE(view);
  view->setViewTwist(kHalfPi);
  // The twist counts only once the changed record has been set as the current view, which has to
  // happen before the pick.
  ASSERT_EQ(kvedSetCurrentView(view.get()), eOk);
  const OdDbObjectId setup = makePageSetup(L"Turned");
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Turned");
  printdesk::ResourceHandleGuard resources;
  zarnEditorInput().clear();
  zarnClearDragLog();
  zarnEditorInput().queue(L"pick 617 窗口\n0,0\n10,20\nclick 609\n");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  zarnEditorInput().clear();
  const PlotUtility::PlotSettings after = read(setup);
  // World width and height change places on a screen turned by a quarter: 10 by 20 is stored as 20
  // by 10.
  EXPECT_NEAR(after.windowXmax - after.windowXmin, 20.0, 1e-9);
  EXPECT_NEAR(after.windowYmax - after.windowYmin, 10.0, 1e-9);
  ASSERT_FALSE(zarnDragLog().empty());
  const std::vector<ZarnDrawnShape>& picture = zarnDragLog().back().lastPicture;
  ASSERT_EQ(picture.size(), 1u) << "no old window to fill";
  ASSERT_EQ(picture[0].points.size(), 4u);
  // The band itself is drawn in world coordinates, so its opposite corners are the picked points,
  // not the turned window that is stored.
  EXPECT_TRUE(picture[0].points[0].isEqualTo(OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(picture[0].points[2].isEqualTo(OdGePoint3d(10, 20, 0)));
}

TEST_F(PageSetupDialog, AWindowOfNoSizeIsWidenedAtLoad) {
  const OdDbObjectId setup = makePageSetup(L"Flat");
  editSettings(setup, [](OdDbPlotSettings* settings) {
    OdDbPlotSettingsValidatorDirect direct;
    // Both corners are the same point, 3,4, so the window has neither width nor height.
    direct.setPlotWindowArea(settings, 3, 4, 3, 4);
    direct.setPlotType(settings, OdDbPlotSettings::kWindow);
  });
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Flat");
  run(dialog, L"click 613\n");
  // The upper corner is moved by 1e-10, too little to see but enough that the size is not zero.
  // The comparison tolerates only a few units in the last place, about 2e-15 here, so the tiny
  // step is really checked.
  EXPECT_DOUBLE_EQ(dialog.workingCopy().windowXmax, 3 + 1e-10);
  EXPECT_DOUBLE_EQ(dialog.workingCopy().windowYmax, 4 + 1e-10);
}

// Escape at the window pick (here: the lines run out) ends the dialog.
TEST_F(PageSetupDialog, EscapeAtTheWindowPickEndsTheDialog) {
  const OdDbObjectId setup = makePageSetup(L"Escape");
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Escape");
  printdesk::ResourceHandleGuard resources;
  zarnEditorInput().clear();
  zarnEditorInput().queue(L"pick 617 窗口\n");
  // The pick finds no corner in the queue. That cancels the whole dialog, not just the pick, and
  // nothing is stored.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(read(setup).plotType, OdDbPlotSettings::kDisplay);
}

// A saved drawing's bytes less the update time each save stamps.
std::string withoutUpdateTimes(std::string dxf) {
  // The line breaks on both sides make each name match as a whole line only.
  for (const char* name : {"\n$TDUPDATE\n", "\n$TDUUPDATE\n"}) {
    const size_t at = dxf.find(name);
    if (at == std::string::npos)
      continue;
    // After the name comes a line with the group code and then the value. The search starts on the
    // group code line, so one past its line break is where the value begins.
    const size_t value = dxf.find('\n', at + std::strlen(name)) + 1;
    // Only the value goes; its line break, the group code and the name stay, so the test can still
    // look for the name afterwards.
    dxf.erase(value, dxf.find('\n', value) - value);
  }
  return dxf;
}

// Cancel writes nothing: the drawing saves to the same bytes before and
// after a dialog full of changes was cancelled (its update time aside).
TEST_F(PageSetupDialog, CancelLeavesTheDrawingByteForByte) {
  drawLines();
  const OdDbObjectId setup = makePageSetup(L"Same");
  const std::string before = zarnTestTempDir() + "/before.dxf", after = zarnTestTempDir() + "/after.dxf";
  typeCommand(L"SAVEAS", {zarnFromUtf8(before)});
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Same");
  EXPECT_EQ(run(dialog, L"pick 618 Trace.pc3\npick 617 范围\ncheck 636 1\ncheck 632 1\ncheck 945 1\nclick 613\n"),
            IDCANCEL);
  typeCommand(L"SAVEAS", {zarnFromUtf8(after)});
  const std::string first = withoutUpdateTimes(zarnReadFile(before)), second = withoutUpdateTimes(zarnReadFile(after));
  // Makes sure the saved file really has the variable, so that the time was found and removed
  // rather than missed.
  ASSERT_NE(first.find("$TDUPDATE"), std::string::npos);
  // Compared inside a plain truth check, so that a failure prints the short message and not two
  // whole drawings.
  EXPECT_TRUE(first == second) << "the drawing changed";
}

TEST_F(PageSetupDialog, ManagePlottersOpensTheFolderAndLeavesNoDevice) {
  const OdDbObjectId setup = makePageSetup(L"Manage", L"Trace.pc3");
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Manage");
  std::wstring device;
  // Forgets what earlier tests opened, so that exactly one record can be expected.
  zarnClearShellExecuteRecords();
  EXPECT_EQ(run(dialog, L"pick 618 管理绘图仪...\nclick 609\n"), IDOK);
  const auto opened = zarnShellExecuteRecords();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].verb, L"open");
  EXPECT_EQ(opened[0].file, windowsPath(configFolder) + L"\\");
  // The entry is a command, not a device. Picking it gives up Trace.pc3, and OK then stores none.
  EXPECT_EQ(CString(read(setup).deviceName.c_str()).CompareNoCase(L"none"), 0);
}

// The device list's add-plotter entry runs the wizard (here without a
// driver list template, so the new plotter names no model); the list then
// offers the new configuration and the device is none.
TEST_F(PageSetupDialog, TheAddPlotterEntryRunsTheWizardAndListsTheNewPlotter) {
  const OdDbObjectId setup = makePageSetup(L"Adding", L"Trace.pc3");
  CKvPageSetupDlg dialog;
  dialog.setLayout(setup, L"Adding");
  std::vector<std::wstring> rows;
  std::wstring device;
  printdesk::ResourceHandleGuard resources;
  zarnQueueModalHandler([&](CDialog& live) {
    // The first line opens the wizard, which runs inside the dialog and takes the lines after it
    // from the same queue. 12324 is the wizard's Next and 12325 its Finish; five Nexts lead to the
    // page where the name is typed.
    zarnQueueScriptLines(L"pick 618 添加绘图仪...\nclick 12324\nclick 12324\nclick 12324\nclick 12324\nclick 12324\n"
                         L"type 1010 Added\nclick 12324\nclick 12325\n");
    zarnDriveDialogFromScript(live);
    // Read once the lines are used up, when the wizard has closed and the device list has been
    // filled again.
    rows = comboRows(live, CKvPageSetupDlg::kDevice);
    device = comboSelection(live, CKvPageSetupDlg::kDevice);
    live.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // A line that could not be carried out would leave the wizard on the wrong page, so each such
  // report is turned into a failure with its text.
  for (const std::wstring& report : zarnScriptLineReports()) ADD_FAILURE() << zarnToUtf8(report);
  EXPECT_TRUE(std::filesystem::exists(configFolder / "Added.pc3"));
  EXPECT_NE(std::find(rows.begin(), rows.end(), L"Added.pc3"), rows.end());
  EXPECT_EQ(device, L"无");
}

}  // namespace
