// The plot stamp dialogs driven by script lines: the stamp dialog with its
// file buttons and preview, the advanced options and the user fields.
#include "PrintdeskTestSupport.h"

#include "printdesk/PrintdeskResources.h"
#include "printdesk/plot/PlotStampAdvanceDlg.h"
#include "printdesk/plot/PlotStampDlg.h"
#include "printdesk/plot/PlotStampUserFieldsDlg.h"

#include <host/PlotDeskServices.h>

#include <mfc/Dialog.h>
#include <mfc/DialogScript.h>
#include <mfc/Headless.h>
#include <mfc/ListCtrl.h>
#include <mfc/ScriptLines.h>
#include <testing/PngPicture.h>
#include <win32/Files.h>
#include <win32/GdiFonts.h>
#include <testing/TestLanguage.h>

#include <filesystem>
#include <functional>

namespace {

// Each test here works on settings files in a folder of its own. The usual path is seeded() to
// write a file, run() to drive a dialog over the record with queued script lines, and readBack()
// to load what OK wrote. Checks on the open dialog go into the look callback of run(). Message
// boxes are compared afterwards through messages().
class PlotStampDialogs : public PrintdeskTest {
 protected:
  void SetUp() override {
    PrintdeskTest::SetUp();
    zarnClearModalRecords();
    zarnClearScriptLines();
    // The counter goes up before it is used, so the first test gets stamps-1 and the next
    // stamps-2. A file left by one test is therefore never found by another in the same process.
    folder = std::filesystem::path(zarnTestTempDir()) / ("stamps-" + std::to_string(++folderCount));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    zarnClearModalHandlers();
    // The count must be taken before the queue is cleared, or it would be zero whatever the test
    // did. EXPECT rather than ASSERT lets the clearing and the base TearDown run after a failure
    // too.
    EXPECT_EQ(zarnQueuedScriptLines(), 0u) << "a line was left unread";
    zarnClearScriptLines();
    PrintdeskTest::TearDown();
  }

  std::wstring file(const char* name) const { return windowsPath(folder / name); }

  // A settings file with a user field chosen as field 1.
  CKvPlotstampMark seeded(const char* name) const {
    // The path is set first because writeToPssFile takes no argument and writes where the record
    // points. Only the name of user field 1 is set, not its value, so a J-1 found later in a
    // written file was looked up by the dialog.
    CKvPlotstampMark mark;
    mark.setPssFilePath(CString(file(name).c_str()));
    mark.m_userFields[L"Job"] = L"J-1";
    mark.m_userFields[L"Sheet"] = L"S-7";
    mark.m_userField1Name = L"Job";
    mark.m_placement = 2;
    EXPECT_TRUE(mark.writeToPssFile());
    return mark;
  }
  static CKvPlotstampMark readBack(const std::wstring& path) {
    // Loading into a fresh record shows what the file holds, not what the dialog left in the
    // record it was given.
    CKvPlotstampMark mark;
    mark.setPssFilePath(CString(path.c_str()));
    EXPECT_EQ(mark.loadPssFile(), 1);
    return mark;
  }

  // Runs a dialog to its end and returns the DoModal result. The lines are queued before DoModal,
  // whose handler reads them and then calls look, so look sees the state after the last line.
  // Lines without a final ok or cancel end in IDCANCEL once they run out. The handler holds
  // references to the arguments and is valid only during this call.
  template <class Dialog>
  static INT_PTR run(Dialog& dialog, const std::wstring& lines, const std::function<void(CDialog&)>& look = nullptr) {
    zarnQueueScriptLines(lines.c_str());
    zarnQueueModalHandler([&](CDialog& live) {
      zarnDriveDialogFromScript(live);
      // An ok or cancel among the lines may have ended the dialog, so look runs only while the
      // window still exists. Controls cannot be read after that.
      if (look && ::IsWindow(live.m_hWnd)) look(live);
    });
    return dialog.DoModal();
  }
  static std::wstring textOf(CDialog& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.GetString();
  }
  // The texts stand in the order the boxes were shown. Comparing the whole vector therefore checks
  // the wording, the order and that no further box came up.
  static std::vector<std::wstring> messages() {
    std::vector<std::wstring> texts;
    for (const ZarnMessageBoxRecord& record : zarnMessageBoxRecords()) texts.push_back(record.text);
    return texts;
  }

  printdesk::ResourceHandleGuard resources;
  // As a member it is set before SetUp and lasts until after TearDown. The message and tooltip
  // texts compared below are the English ones.
  ScopedLanguage english{"en"};
  std::filesystem::path folder;
  // The test framework makes a new fixture object for each test, so a non-static counter would
  // start at 0 again and all tests would share one folder.
  static inline int folderCount = 0;
};

TEST_F(PlotStampDialogs, CheckBoxesAndUserFieldsGoIntoTheFileTypedWithoutExtension) {
  CKvPlotstampMark mark = seeded("start.pss");
  CKvPlotStampDlg dialog(&mark);
  std::vector<std::wstring> firstCombo;
  const std::wstring typed = file("typed");
  // The script ticks three boxes, picks entry 0 of the second user field, which is <None>, and
  // types a path without an extension. OK then writes the file.
  EXPECT_EQ(run(dialog,
                L"check 5830 1\ncheck 5836 1\ncheck 5837 1\npick 5840 0\ntype 5841 " + typed + L"\nok\n",
                [&](CDialog& live) {
                  // The whole list is copied out while the dialog is open and compared after run()
                  // returns, when the control no longer exists.
                  auto* combo = static_cast<CComboBox*>(live.GetDlgItem(CKvPlotStampDlg::kUserField1));
                  for (int i = 0; i < combo->GetCount(); ++i) {
                    CString item;
                    combo->GetLBText(i, item);
                    firstCombo.push_back(item.GetString());
                  }
                  EXPECT_EQ(textOf(live, CKvPlotStampDlg::kUserField1), L"Job") << "the remembered name";
                }),
            IDOK);
  EXPECT_EQ(firstCombo, (std::vector<std::wstring>{L"<None>", L"Job", L"Sheet"}));
  // The dialog adds the extension on OK: "typed" is written as "typed.pss". Reading back under the
  // bare name would find no file.
  const CKvPlotstampMark stored = readBack(typed + L".pss");
  EXPECT_EQ(stored.m_showDrawingName, 1);
  EXPECT_EQ(stored.m_showPlotScale, 1);
  EXPECT_EQ(stored.m_barcode, 1);
  // A box that was not ticked has to stay 0, which shows that the ticks reach their own settings
  // and not all of them.
  EXPECT_EQ(stored.m_showLayoutName, 0);
  EXPECT_EQ(stored.m_userField1Value, L"J-1");
  EXPECT_EQ(stored.m_userField2Name, L"<None>");
  EXPECT_EQ(stored.m_userField2Value, L"") << "<None> gives an empty value";
  EXPECT_EQ(stored.m_placement, 2) << "what the dialog does not show is kept";
}

TEST_F(PlotStampDialogs, SaveAsThenCancelLeavesTheOldFileAndTheEnvironment) {
  CKvPlotstampMark mark = seeded("old.pss");
  // The bytes are taken after seeded() has written the file and before the dialog runs, so any
  // write by the dialog would show as a difference.
  const std::string before = zarnReadFile((folder / "old.pss").string());
  // The variable names the old file beforehand, so the check at the end can tell whether Save As
  // followed by Cancel changed it.
  kvedSetEnv(L"PSSFilename", file("old.pss").c_str());
  CKvPlotStampDlg dialog(&mark);
  // Button 5846 asks for a file, and the line after the click is the answer. The path field
  // already shows new.pss at this point, but the file itself is only written by OK. The ticked box
  // gives the dialog a change that Cancel has to drop.
  EXPECT_EQ(run(dialog, L"check 5831 1\nclick 5846\n" + file("new.pss") + L"\ncancel\n",
                [&](CDialog& live) { EXPECT_EQ(textOf(live, CKvPlotStampDlg::kPath), file("new.pss")); }),
            IDCANCEL);
  EXPECT_FALSE(std::filesystem::exists(folder / "new.pss"));
  EXPECT_EQ(zarnReadFile((folder / "old.pss").string()), before);
  wchar_t named[1024] = {};
  ASSERT_EQ(kvedGetEnv(L"PSSFilename", named, 1024), RTNORM);
  EXPECT_EQ(std::wstring(named), file("old.pss"));
}

TEST_F(PlotStampDialogs, SaveAsToANewFileWritesItOnOk) {
  CKvPlotstampMark mark = seeded("old.pss");
  CKvPlotStampDlg dialog(&mark);
  EXPECT_EQ(run(dialog, L"check 5834 1\nclick 5846\n" + file("fresh.pss") + L"\nok\n"), IDOK);
  EXPECT_EQ(readBack(file("fresh.pss")).m_showDeviceName, 1);
  // The ticked box went to the new file only. The old one still holds the value it was seeded
  // with.
  EXPECT_EQ(readBack(file("old.pss")).m_showDeviceName, 0);
}

TEST_F(PlotStampDialogs, LoadShowsAGoodFileAndKeepsEverythingOnADamagedOne) {
  CKvPlotstampMark other;
  other.setPssFilePath(CString(file("other.pss").c_str()));
  other.m_showLoginName = 1;
  ASSERT_TRUE(other.writeToPssFile());
  // Text that loading refuses as a settings file. The file exists and can be opened, so the
  // refusal comes from its content.
  ASSERT_TRUE(zarnWriteFile((folder / "damaged.pss").string(), "%odd %number of % signs"));

  CKvPlotstampMark mark = seeded("mine.pss");
  CKvPlotStampDlg dialog(&mark);
  // The first click on 5845 loads other.pss and the second tries damaged.pss. The next ok answers
  // the error box, and the last one closes the stamp dialog.
  EXPECT_EQ(run(dialog, L"click 5845\n" + file("other.pss") + L"\nclick 5845\n" + file("damaged.pss") + L"\nok\nok\n",
                [&](CDialog& live) {
                  // These checks run after the failed load. Tick and path must still be those of
                  // other.pss, with nothing taken over from the damaged file.
                  EXPECT_EQ(live.IsDlgButtonChecked(CKvPlotStampDlg::kLoginName), BST_CHECKED);
                  EXPECT_EQ(textOf(live, CKvPlotStampDlg::kPath), file("other.pss"));
                }),
            IDOK);
  EXPECT_EQ(messages(), (std::vector<std::wstring>{L"File error!"}));
  EXPECT_EQ(readBack(file("other.pss")).m_showLoginName, 1) << "the good file's settings stayed";
  // After the load the path names other.pss, so OK writes there. The seeded placement shows that
  // mine.pss was not overwritten with the loaded settings.
  EXPECT_EQ(readBack(file("mine.pss")).m_placement, 2);
}

TEST_F(PlotStampDialogs, AnUnwritablePathKeepsTheDialogOpen) {
  CKvPlotstampMark mark = seeded("mine.pss");
  CKvPlotStampDlg dialog(&mark);
  // SetUp creates only the test's own folder, never "missing" inside it, so no file can be made at
  // this path.
  const std::wstring bad = windowsPath(folder / "missing" / "x.pss");
  // After the refusal the path field goes back to the last good path, mine.pss, instead of keeping
  // the typed one.
  EXPECT_EQ(run(dialog, L"type 5841 " + bad + L"\nok\n",
                [&](CDialog& live) { EXPECT_EQ(textOf(live, CKvPlotStampDlg::kPath), file("mine.pss")); }),
            IDCANCEL)
      << "the lines run out while it stays open";
  EXPECT_EQ(messages(), (std::vector<std::wstring>{L"Error: The specified path or file name is invalid."}));
}

// A new file whose writing fails (the disk is full) is refused as a bad
// path, and the empty file made for it does not stay behind.
TEST_F(PlotStampDialogs, ANewFileThatCannotBeWrittenIsNotLeftBehind) {
  CKvPlotstampMark mark = seeded("mine.pss");
  const std::string before = zarnReadFile((folder / "mine.pss").string());
  CKvPlotStampDlg dialog(&mark);
  const std::wstring fresh = windowsPath(folder / "new settings.pss");
  // This must come after seeded(), which writes a file itself and would use up the failure. Armed
  // here, it hits the write that OK makes.
  zarnFailNextFileWrite();
  EXPECT_EQ(run(dialog, L"type 5841 " + fresh + L"\nok\n"), IDCANCEL) << "the lines run out while it stays open";
  EXPECT_EQ(messages(), (std::vector<std::wstring>{L"Error: The specified path or file name is invalid."}));
  EXPECT_FALSE(std::filesystem::exists(folder / "new settings.pss"));
  EXPECT_EQ(zarnReadFile((folder / "mine.pss").string()), before);
}

TEST_F(PlotStampDialogs, TheButtonsAndFieldsHaveTheirTooltips) {
  CKvPlotstampMark mark = seeded("mine.pss");
  CKvPlotStampDlg dialog(&mark);
  std::wstring drawingTip, pathTip;
  // No lines are queued, so the handler goes straight to look. The tooltips are asked of the
  // dialog object itself, because the live reference is a plain CDialog without tooltipOf.
  run(dialog, L"", [&](CDialog&) {
    drawingTip = dialog.tooltipOf(CKvPlotStampDlg::kDrawingName).GetString();
    pathTip = dialog.tooltipOf(CKvPlotStampDlg::kPath).GetString();
  });
  EXPECT_EQ(drawingTip, L"Includes the drawing name and path in the plot stamp information.");
  EXPECT_EQ(pathTip, L"The location of the plot stamp parameter file.");
}

// The sample's ink: the corner it lies in and whether it stands upright.
struct PreviewCase {
  int placement;
  int orientation;
  int inverted;
};

TEST_F(PlotStampDialogs, ThePreviewDrawsTheSampleInTheCornerAndDirectionOfTheStamp) {
  // All sixteen combinations of four placements, two orientations and two inverted values.
  // Inverted enters none of the expectations below, so both of its values must put the sample in
  // the same corner and direction.
  const PreviewCase kCases[] = {
      {0, 1, 0}, {0, 1, 1}, {0, 0, 0}, {0, 0, 1}, {1, 1, 0}, {1, 1, 1}, {1, 0, 0}, {1, 0, 1},
      {2, 1, 0}, {2, 1, 1}, {2, 0, 0}, {2, 0, 1}, {3, 1, 0}, {3, 1, 1}, {3, 0, 0}, {3, 0, 1},
  };
  for (const PreviewCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "placement " << c.placement << " orientation " << c.orientation
                                    << " inverted " << c.inverted);
    CKvPlotstampMark mark = seeded("mine.pss");
    // These values are set after seeded() has written the file, so they exist only in memory. The
    // preview has to follow the record handed to the dialog, not the file on disk.
    mark.m_placement = c.placement;
    mark.m_orientation = c.orientation;
    mark.m_inverted = c.inverted;
    CKvPlotStampDlg dialog(&mark);
    const std::string picture = (folder / "preview.png").string();
    // The picture line saves control 5842 as a PNG before Cancel closes the dialog. Each round
    // writes over the same file.
    run(dialog, L"picture 5842 " + zarnFromUtf8(picture) + L"\ncancel\n");
    const ZarnPngPicture png = zarnReadPngWithPillow(picture);
    ASSERT_TRUE(png.read) << png.error;
    const ZarnPixelBox ink = png.box(zarnIsInk);
    ASSERT_FALSE(ink.empty());
    SCOPED_TRACE(testing::Message() << "ink " << ink.left << "," << ink.top << " " << ink.right << "," << ink.bottom << " of " << png.width << "x" << png.height);
    EXPECT_EQ(png.count([](uint32_t rgb) { return rgb != 0xFFFFFF && rgb != 0xE1E1E1; }), 0)
        << "white and the light grey only";
    // Placement 0 is bottom left, 1 top left, 2 top right and 3 bottom right. Left therefore holds
    // for 0 and 1, top for 1 and 2.
    const bool left = c.placement == 0 || c.placement == 1;
    const bool top = c.placement == 1 || c.placement == 2;
    // The sum of both edges is twice the centre, so comparing it with the full width avoids
    // halving. In a picture 100 wide, ink from 4 to 40 gives 44 and lies left, while ink from 60
    // to 96 gives 156 and lies right.
    EXPECT_EQ(ink.left + ink.right < png.width, left);
    EXPECT_EQ(ink.top + ink.bottom < png.height, top);
    EXPECT_EQ(ink.width() > ink.height(), c.orientation == 1) << "lying or standing";
    // The half alone would also accept a sample near the middle. The gap to its own side may be 6
    // pixels at most.
    EXPECT_LE(left ? ink.left : png.width - ink.right, 6) << "against its side " << ink.left << "," << ink.top
                                                         << " " << ink.right << "," << ink.bottom;
    EXPECT_LE(top ? ink.top : png.height - ink.bottom, 6) << "against its edge";
  }
}

TEST_F(PlotStampDialogs, TheOffsetEditsCutToFourDecimals) {
  CKvPlotstampMark mark;
  CKvPlotStampAdvanceDlg dialog;
  dialog.setRecord(&mark);
  // The digits after the fourth are cut, not rounded: 1.23456 becomes 1.2345 where rounding would
  // give 1.2346. The negative value is cut towards zero, so it becomes -1.2345 and not -1.2346.
  EXPECT_EQ(run(dialog, L"type 5854 1.23456\ntype 5855 -1.23456\nok\n"), IDOK);
  EXPECT_NEAR(mark.m_offsetXInch, 1.2345, 1e-12) << "OK reads the text the field shows";
  EXPECT_NEAR(mark.m_offsetYInch, -1.2345, 1e-12);
  // A second dialog on the same record shows what OK stored, formatted anew from the number.
  CKvPlotStampAdvanceDlg again;
  again.setRecord(&mark);
  run(again, L"cancel\n", [](CDialog& live) {
    EXPECT_EQ(textOf(live, CKvPlotStampAdvanceDlg::kOffsetX), L"1.2345");
    EXPECT_EQ(textOf(live, CKvPlotStampAdvanceDlg::kOffsetY), L"-1.2345");
  });
}

TEST_F(PlotStampDialogs, UnitsSwitchKeepsInchesAndMillimetresInStepAndPixelsApart) {
  // Entries 0, 1 and 2 of list 5858 are inches, millimetres and pixels. One inch turns into
  // 25.4000 and back into 1.0000. Pixels show their own 10.0000, and going on from there to
  // millimetres still gives 25.4000, so the pixel value never replaces the inches.
  const struct {
    const wchar_t* lines;
    const wchar_t* shown;
  } kCases[] = {
      {L"type 5854 1\npick 5858 1", L"25.4000"},
      {L"type 5854 1\npick 5858 1\npick 5858 0", L"1.0000"},
      {L"type 5854 1\npick 5858 2", L"10.0000"},
      {L"type 5854 1\npick 5858 2\npick 5858 1", L"25.4000"},
  };
  for (const auto& c : kCases) {
    CKvPlotstampMark mark;
    CKvPlotStampAdvanceDlg dialog;
    dialog.setRecord(&mark);
    std::wstring shown;
    run(dialog, std::wstring(c.lines) + L"\ncancel\n",
        [&](CDialog& live) { shown = textOf(live, CKvPlotStampAdvanceDlg::kOffsetX); });
    EXPECT_EQ(shown, c.shown) << c.lines;
  }

  CKvPlotstampMark mark;
  CKvPlotStampAdvanceDlg dialog;
  dialog.setRecord(&mark);
  // The unit is switched before the number is typed. In the other order the switch would convert
  // the typed value as well.
  EXPECT_EQ(run(dialog, L"pick 5858 1\ntype 5854 25.4\nok\n"), IDOK);
  EXPECT_EQ(mark.m_units, 1);
  EXPECT_DOUBLE_EQ(mark.m_offsetXMm, 25.4);
  EXPECT_DOUBLE_EQ(mark.m_offsetXInch, 1.0) << "OK in millimetres stores the inches";
  // The pixel offset keeps its starting value of 10, since an edit in millimetres carries over to
  // the inches only.
  EXPECT_DOUBLE_EQ(mark.m_offsetXPixel, 10.0);
}

// A damaged settings file's placement, orientation and units out of their
// lists show and keep the defaults; OK stored -1 for them.
TEST_F(PlotStampDialogs, AdvancedTakesTheDefaultsForValuesOutOfTheirLists) {
  // One value below the lists, one a little beyond their ends and one far beyond. The same value
  // goes into all three settings at once.
  const struct {
    int value;
  } kCases[] = {{-1}, {7}, {100000}};
  for (const auto& c : kCases) {
    CKvPlotstampMark mark;
    mark.m_placement = c.value;
    mark.m_orientation = c.value;
    mark.m_units = c.value;
    mark.m_offsetXInch = 0.5;
    CKvPlotStampAdvanceDlg dialog;
    dialog.setRecord(&mark);
    std::wstring shown;
    EXPECT_EQ(run(dialog, L"ok\n", [&](CDialog& live) { shown = textOf(live, CKvPlotStampAdvanceDlg::kOffsetX); }),
              IDOK);
    EXPECT_EQ(mark.m_placement, 0) << c.value;
    // The default orientation is 1, unlike the other two, so resetting everything to 0 would fail
    // here.
    EXPECT_EQ(mark.m_orientation, 1) << c.value;
    EXPECT_EQ(mark.m_units, 0) << c.value;
    // The half inch appears unconverted, which shows that the display fell back to inches together
    // with the stored unit.
    EXPECT_EQ(shown, L"0.5000") << "the inches shown";
    EXPECT_DOUBLE_EQ(mark.m_offsetXInch, 0.5);
  }
}

TEST_F(PlotStampDialogs, FontsComeFromTheHostAndTheIconTitleFontStandsIn) {
  CKvPlotstampMark mark;
  wcscpy(mark.m_font.lfFaceName, L"No Such Face");
  CKvPlotStampAdvanceDlg dialog;
  dialog.setRecord(&mark);
  std::wstring font;
  int count = 0;
  run(dialog, L"cancel\n", [&](CDialog& live) {
    font = textOf(live, CKvPlotStampAdvanceDlg::kFont);
    count = static_cast<CComboBox*>(live.GetDlgItem(CKvPlotStampAdvanceDlg::kFont))->GetCount();
  });
  EXPECT_EQ(font, L"Segoe UI");
  // The dialog was cancelled, so this name was put into the record while the dialog opened and not
  // by OK. Opening it alone can change the record's font.
  EXPECT_EQ(std::wstring(mark.m_font.lfFaceName), L"Segoe UI") << "the record takes the found name";
  EXPECT_EQ(count, static_cast<int>(zarnInstalledFontFaces().size()));

  // An empty log name makes the dialog offer plot.log, which the look below reads.
  mark.m_logFileName.Empty();
  CKvPlotStampAdvanceDlg second;
  second.setRecord(&mark);
  run(second, L"pick 5852 Courier New\nok\n",
      [&](CDialog& live) { EXPECT_EQ(textOf(live, CKvPlotStampAdvanceDlg::kLogFile), L"plot.log"); });
  EXPECT_EQ(std::wstring(mark.m_font.lfFaceName), L"Courier New");
  // Picking a face updates the pitch and family along with the name, so the font record stays
  // consistent.
  EXPECT_EQ(mark.m_font.lfPitchAndFamily, 0x31);
}

TEST_F(PlotStampDialogs, ALogNameWithoutFolderStaysAsTypedWhereTheCurrentFolderIsWritable) {
  CKvPlotstampMark mark;
  CKvPlotStampAdvanceDlg dialog;
  dialog.setRecord(&mark);
  const std::filesystem::path before = std::filesystem::current_path();
  // The current folder belongs to the whole process. It is moved to the test's folder so that
  // bare.log would land where the test can look for it, and is put back before the first
  // expectation.
  std::filesystem::current_path(folder);
  const INT_PTR result = run(dialog, L"type 5861 bare.log\nok\n");
  std::filesystem::current_path(before);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(mark.m_logFileName, L"bare.log");
  EXPECT_FALSE(std::filesystem::exists(folder / "bare.log")) << "tried and removed again";
}

TEST_F(PlotStampDialogs, AdvancedRefusesAZeroHeightAndALogInAMissingFolder) {
  CKvPlotstampMark mark;
  CKvPlotStampAdvanceDlg dialog;
  dialog.setRecord(&mark);
  const std::wstring badLog = windowsPath(folder / "missing" / "stamp.log");
  // The first ok is refused for the zero height. The second has a valid height but a log path in a
  // folder that does not exist. Both leave the dialog open, so the lines run out and the result is
  // IDCANCEL.
  EXPECT_EQ(run(dialog, L"type 5863 0\nok\ntype 5863 0.25\ntype 5861 " + badLog + L"\nok\n"), IDCANCEL);
  EXPECT_EQ(messages(), (std::vector<std::wstring>{L"The value must be greater than zero.",
                                                   L"Error: The specified path or file name is invalid."}));
  // The 0.25 passed its own check but came with a refused log path. The record keeps its 0.2
  // because nothing is stored until all fields are accepted.
  EXPECT_DOUBLE_EQ(mark.m_textHeightInch, 0.2) << "nothing stored";
}

}  // namespace

namespace {

class PlotStampUserFields : public PlotStampDialogs {
 protected:
  // Gives each row as "name=value" in the order shown. It needs the live list control, so it is
  // called from a look callback only.
  static std::vector<std::wstring> rows(CDialog& dialog) {
    std::vector<std::wstring> texts;
    auto* list = static_cast<CListCtrl*>(dialog.GetDlgItem(CKvPlotStampUserDefFieldDlg::kList));
    for (int row = 0; row < list->GetItemCount(); ++row)
      texts.push_back(std::wstring(list->GetItemText(row, 0).GetString()) + L"=" + list->GetItemText(row, 1).GetString());
    return texts;
  }
};

TEST_F(PlotStampUserFields, AddedFieldsAreListedInNameOrderAndReplaceTheTableOnOk) {
  CKvPlotstampMark mark;
  mark.m_userFields[L"Old"] = L"gone";
  CKvPlotStampUserDefFieldDlg dialog(&mark);
  std::vector<std::wstring> listed;
  // The click on 5872 removes the row for Old. Each click on 5871 opens the add dialog, whose ok
  // returns to the list, and the last ok closes the list and stores the table. The names go in as
  // b, A, c so that the order listed later is not the order of entry.
  EXPECT_EQ(run(dialog,
                L"click 5872\n"
                L"click 5871\ntype 5875 b\ntype 5876 1\nok\n"
                L"click 5871\ntype 5875 A\ntype 5876 2\nok\n"
                L"click 5871\ntype 5875 c \ntype 5876 3\nok\nok\n",
                [&](CDialog& live) { listed = rows(live); }),
            IDOK);
  // The size is asserted first because at() throws when a name is missing.
  ASSERT_EQ(mark.m_userFields.size(), 3u);
  EXPECT_EQ(mark.m_userFields.at(L"A"), L"2");
  EXPECT_EQ(mark.m_userFields.at(L"b"), L"1");
  EXPECT_EQ(mark.m_userFields.at(L"c "), L"3") << "taken as typed, blank and all";

  CKvPlotStampUserDefFieldDlg again(&mark);
  run(again, L"cancel\n", [&](CDialog& live) { listed = rows(live); });
  EXPECT_EQ(listed, (std::vector<std::wstring>{L"A=2", L"b=1", L"c =3"}));
}

TEST_F(PlotStampUserFields, TheAddDialogRefusesEmptyLongAndTakenNames) {
  CKvPlotstampMark mark;
  mark.m_userFields[L"Job"] = L"J";
  CKvPlotStampUserDefFieldDlg dialog(&mark);
  // One character more than the 256 allowed, so the limit is tested exactly at its edge.
  const std::wstring longName(257, L'n');
  // In the first three attempts one ok submits the name and the next answers the message. A name
  // of blanks counts as empty, and "job" clashes with Job because letter case is ignored. Clicking
  // into the value field with the taken name still there brings the fourth message, with its own
  // wording. Sheet is accepted and the last ok closes the list.
  EXPECT_EQ(run(dialog, L"click 5871\n"
                        L"type 5875   \nok\nok\n"
                        L"type 5875 " + longName + L"\nok\nok\n"
                        L"type 5875 job\nok\nok\n"
                        L"click 5876\nok\n"
                        L"type 5875 Sheet\nok\nok\n"),
            IDOK);
  EXPECT_EQ(messages(), (std::vector<std::wstring>{L"The field name cannot be empty!",
                                                   L"The field name is longer than 256 characters!",
                                                   L"The field name already exists!", L"The name already exists"}));
  EXPECT_EQ(mark.m_userFields.size(), 2u);
  EXPECT_EQ(mark.m_userFields.count(L"Sheet"), 1u);
}

TEST_F(PlotStampUserFields, ValuesAreEditedInPlaceAndEnterKeepsTheEditor) {
  CKvPlotstampMark mark;
  mark.m_userFields[L"Job"] = L"J-1";
  mark.m_userFields[L"Sheet"] = L"S-1";
  CKvPlotStampUserDefFieldDlg dialog(&mark);
  std::vector<std::wstring> listed;
  int editedRow = -1;
  // The cell line opens the editor on row 0, column 1, and 1224 is that editor. Enter leaves it
  // open, and the next cell line moves it to row 1. The lines then run out without an ok.
  EXPECT_EQ(run(dialog, L"cell 5870 0 1\ntype 1224 J-2\nkey Enter\ncell 5870 1 1\ntype 1224 S-9\n",
                [&](CDialog& live) {
                  listed = rows(live);
                  // The editor is a child of the list and not of the dialog, hence the two
                  // lookups. If it is gone, editedRow stays -1 and the check below fails.
                  auto* editor = live.GetDlgItem(CKvPlotStampUserDefFieldDlg::kList)->GetDlgItem(CKvListCellEd::kId);
                  if (editor) editedRow = static_cast<CKvListCellEd*>(editor)->row();
                }),
            IDCANCEL);
  // S-9 is already listed although the editor is still open on its row, so typed text reaches the
  // list without waiting for the editor to close.
  EXPECT_EQ(listed, (std::vector<std::wstring>{L"Job=J-2", L"Sheet=S-9"}));
  EXPECT_EQ(editedRow, 1) << "the click moved the editor to the other row";
  EXPECT_EQ(mark.m_userFields.at(L"Job"), L"J-1") << "Cancel keeps the table";
}

TEST_F(PlotStampUserFields, DeletingTheOnlyRowLeavesDeleteDisabled) {
  CKvPlotstampMark mark;
  mark.m_userFields[L"Job"] = L"J";
  CKvPlotStampUserDefFieldDlg dialog(&mark);
  // Both variables start with the opposite of what is expected, so the test fails if the look
  // never runs.
  bool deleteEnabled = true;
  std::vector<std::wstring> listed{L"x"};
  run(dialog, L"click 5872\n", [&](CDialog& live) {
    listed = rows(live);
    deleteEnabled = live.GetDlgItem(CKvPlotStampUserDefFieldDlg::kDelete)->IsWindowEnabled();
  });
  EXPECT_TRUE(listed.empty());
  EXPECT_FALSE(deleteEnabled);
}

}  // namespace
