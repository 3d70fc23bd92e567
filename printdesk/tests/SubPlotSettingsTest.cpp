// -PLOT's page settings, step by step: each step is run on a command
// object with its answers queued and runs on until the answers run out.
#include "PrintdeskTestSupport.h"

#include "printdesk/plot/SubPlotCmd.h"

#include <testing/TestLanguage.h>
#include <printcore/devices/PaperRecords.h>
#include <printcore/engine/DriverLibrary.h>
#include <printcore/engine/PaperSelection.h>

#include <host/LispControl.h>
#include <drawing/DbLayoutManager.h>
#include <win32/Module.h>
#include <drawing/DbViewTable.h>
#include <drawing/DbVisualStyle.h>

#include <fstream>

#include <limits>

namespace {

class PageSettings : public PrintdeskTest {
 protected:
  void TearDown() override {
    // A test may have given the trace driver its own papers, and these would last into the next
    // test. The reset is looked up by name in the loaded driver and left out if it is not found.
    if (auto reset = reinterpret_cast<void (*)()>(GetProcAddress(loadZarnPlotorDriver(), "ZarnPlotorDriverReset")))
      reset();
    PrintdeskTest::TearDown();
  }

  // Readies one step: it empties the transcript, the prompt log and the input, then queues each
  // answer with a line end. Counts made after a second call therefore cover the second step alone.
  static void queue(const std::vector<std::wstring>& answers) {
    zarnCommandLine().clear();
    zarnClearPromptLog();
    zarnEditorInput().clear();
    std::wstring text;
    for (const std::wstring& answer : answers) text += answer + L"\n";
    zarnEditorInput().queue(text.c_str());
  }
  // Makes a driver's paper with one margin on all four edges. Lengths are in tenths of a
  // millimetre: a width of 2000 reaches the command's record as 200.0 and a margin of 25 as 2.5.
  static Papersize paper(int32_t id, const wchar_t* name, int32_t width, int32_t height, int32_t margin) {
    Papersize made;
    made.id = id;
    setPaperName(made.name, name);
    made.width = width;
    made.height = height;
    made.top = made.bottom = made.left = made.right = margin;
    made.unit = made.paperUnit = 1;
    return made;
  }
  static void setTracePapers(const std::vector<Papersize>& papers) {
    // The driver takes its papers as one block of records of fixed size, so paper i is written at
    // i times that size.
    std::vector<BYTE> records(papers.size() * kDriverPaperRecordSize);
    for (size_t i = 0; i < papers.size(); ++i)
      encodeDriverPaper(papers[i], records.data() + i * kDriverPaperRecordSize);
    // GetProcAddress returns a pointer without the real type, so this cast must agree with the
    // driver's function. The compiler cannot check it.
    auto set = reinterpret_cast<BOOL (*)(const wchar_t*, const BYTE*, int)>(
        GetProcAddress(loadZarnPlotorDriver(), "ZarnPlotorDriverSetPapers"));
    ASSERT_NE(set, nullptr);
    ASSERT_TRUE(set(L"Zarn Trace 1.0", records.data(), static_cast<int>(papers.size())));
  }
  // The record's paper in millimetres.
  static void setRecordPaper(CKvSubPlotCmd& command, const wchar_t* media, double width, double height,
                             double margin) {
    // Fills the paper the command starts from, with one margin for all edges. These lengths are
    // whole millimetres, unlike the tenths in the driver's papers.
    command.layout.canonicalMediaName = media;
    command.layout.paperWidth = width;
    command.layout.paperHeight = height;
    command.layout.leftMargin = command.layout.rightMargin = margin;
    command.layout.topMargin = command.layout.bottomMargin = margin;
    command.layout.paperUnits = 1;
  }
  // Other.pc3: neither a Windows printer nor a plotter driver's configuration.
  bool writeOtherConfiguration() const {
    PC3File config;
    config.set_printerType(static_cast<PC3File::plottype>(3));
    config.set_driverinner(L"Zarn Trace 1.0");
    config.set_plot_name(L"Zarn Trace 1.0");
    config.set_port(L"FILE:");
    return config.exportPC3(CString(windowsPath(configFolder / "Other.pc3").c_str()));
  }
  static OdArray<PlotPaperInfor*> papersOf(CKvSubPlotCmd& command) {
    OdArray<PlotPaperInfor*> papers;
    // findDevice must have succeeded on this command first, because deviceIndex picks the entry
    // from the device list. The position of a paper in the result is the number matchPaper answers
    // with.
    cacheDeviceMediaList(outputDeviceList(), command.pc3, outputDeviceList().devices[command.deviceIndex], papers,
                         false);
    return papers;
  }
};

// ---- matching the record's paper ----

TEST_F(PageSettings, TheNamedPaperTheUserPaperAndTheTurnedSize) {
  setTracePapers({paper(9, L"A4", 2100, 2970, 50), paper(300, L"Strip", 2000, 1000, 50)});
  CKvSubPlotCmd command;
  ASSERT_TRUE(command.findDevice(L"Trace.pc3"));
  const OdArray<PlotPaperInfor*> papers = papersOf(command);
  ASSERT_EQ(papers.length(), 2u);
  setRecordPaper(command, L"A4", 210, 297, 5);
  EXPECT_EQ(command.matchPaper(papers), 0) << "a short name itself";
  // No paper is called USER300. The number in the name is matched with the id 300 that Strip was
  // given.
  setRecordPaper(command, L"USER300", 200, 100, 5);
  EXPECT_EQ(command.matchPaper(papers), 1) << "a user paper by its number";
  // No paper has this name, so the size decides. 297 x 210 is A4 on its side, and the answer is
  // A4's index 0 with kTurnedPaper added, which keeps a turned match apart from a straight one.
  setRecordPaper(command, L"Landscape A4", 297, 210, 5);
  EXPECT_EQ(command.matchPaper(papers), kTurnedPaper + 0) << "the size, turned";
  setRecordPaper(command, L"Huge", 900, 900, 5);
  EXPECT_EQ(command.matchPaper(papers), -1) << "a plotter driver without the size: its first paper";
  EXPECT_EQ(command.defaultPaperName(), CString(papers[0]->media.localName));
}

TEST_F(PageSettings, OfTwoPapersOfOneSizeTheMarginsNearestTheRecordsWin) {
  setTracePapers({paper(9, L"A4 wide", 2100, 2970, 200), paper(301, L"A4 close", 2100, 2970, 60),
                  paper(302, L"A4 far", 2100, 2970, 0)});
  CKvSubPlotCmd command;
  ASSERT_TRUE(command.findDevice(L"Trace.pc3"));
  // The configuration's own paper would be taken at once among equals. An id that no paper has
  // leaves the choice to the margins.
  command.pc3.set_paper_size(999, 0, 0);  // the current paper is none of them
  const OdArray<PlotPaperInfor*> papers = papersOf(command);
  setRecordPaper(command, L"Some A4 paper", 210, 297, 5);
  // All three papers are 210 x 297. The record's margins are 5 mm and the papers' are 20, 6 and 0,
  // which is 15, 1 and 5 away, so index 1 wins.
  EXPECT_EQ(command.matchPaper(papers), 1);
  command.pc3.set_paper_size(302, 2100, 2970);
  EXPECT_EQ(command.matchPaper(papers), 2) << "the configuration's current paper is taken at once";
}

TEST_F(PageSettings, ADeviceWithoutThePaperOffersThePreviousPaper) {
  ASSERT_TRUE(writeOtherConfiguration());
  setTracePapers({paper(9, L"A4", 2100, 2970, 50)});
  CKvSubPlotCmd command;
  // The record's paper is set before the device is chosen, so that there is a previous paper to
  // offer when the device has none like it.
  setRecordPaper(command, L"Odd", 123.6, 45.2, 3);
  ASSERT_TRUE(command.findDevice(L"Other.pc3"));
  // The fractions are cut off, not rounded: 123.6 is shown as 123 and 45.2 as 45.
  EXPECT_EQ(command.defaultPaperName(), L"上一个图纸尺寸 (123 x 45 mm)");
  // The entry can be accepted with Enter but not typed. Its text is looked up among the device's
  // papers and not found there.
  queue({L"?", L"上一个图纸尺寸 (123 x 45 mm)"});
  command.promptPaperSize();
  EXPECT_TRUE(printed(L"可用介质大小。\n    \"A4\"\n上一个图纸尺寸 (123 x 45 mm)\n")) << OdString(transcript().c_str()).c_str();
  EXPECT_TRUE(printed(L"<上一个图纸尺寸 (123 x 45 mm)> 未找到。")) << "it is no paper of the device";
  queue({L""});
  command.promptPaperSize();
  EXPECT_DOUBLE_EQ(command.layout.paperWidth, 123.6) << "Enter keeps the record's paper";
}

// A damaged drawing may give its layout any paper size: the device's papers
// are matched against it and the previous-paper entry named within bounds.
TEST_F(PageSettings, APaperSizeNoPaperCanHaveIsMatchedWithoutHarm) {
  ASSERT_TRUE(writeOtherConfiguration());
  setTracePapers({paper(9, L"A4", 2100, 2970, 50)});
  // None of these values fits a 32-bit integer, and converting such a double straight to one is
  // undefined in C++. The size must be brought within bounds before it is compared or printed.
  for (const double size : {1e12, -1e12, std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()}) {
    // The two devices take different ways when no paper fits: Other.pc3 offers the previous paper
    // by its size, Trace.pc3 falls back to its first paper.
    for (const wchar_t* device : {L"Other.pc3", L"Trace.pc3"}) {
      CKvSubPlotCmd command;
      setRecordPaper(command, L"Odd", size, size, size);
      ASSERT_TRUE(command.findDevice(device)) << size;
      EXPECT_FALSE(command.defaultPaperName().IsEmpty()) << size;
      queue({L""});
      command.promptPaperSize();
    }
  }
}

TEST_F(PageSettings, PapersAreListedFromTheLastAndChosenByDisplayName) {
  setTracePapers({paper(9, L"A4", 2100, 2970, 50), paper(300, L"Strip", 2000, 1000, 25)});
  CKvSubPlotCmd command;
  ASSERT_TRUE(command.findDevice(L"Trace.pc3"));
  // The question mark lists the papers and asks again. "strip" then picks Strip in spite of the
  // letter case.
  queue({L"?", L"strip"});
  command.promptPaperSize();
  EXPECT_TRUE(printed(L"可用介质大小。\n    \"Strip\"\n    \"A4\"\n"));
  EXPECT_DOUBLE_EQ(command.layout.paperWidth, 200.0);
  EXPECT_DOUBLE_EQ(command.layout.paperHeight, 100.0);
  EXPECT_DOUBLE_EQ(command.layout.leftMargin, 2.5);
  // The record gets the paper's canonical name, not the name typed. Strip was given to the driver
  // second, so it stands at index 1 although the list prints it first.
  EXPECT_EQ(command.layout.canonicalMediaName, OdString(outputDeviceList().mediaCache.begin()->second->at(1)->media.canonicalName));
}

// A fitted, centred plot follows the paper chosen: its scale and origin
// are worked out again for the new paper's printable area.
// Papers the configuration hides stay in its PMP file and out of the list.
TEST_F(PageSettings, PapersHiddenInThePmpFileAreNeitherListedNorChosen) {
  setTracePapers({paper(9, L"A4", 2100, 2970, 50), paper(300, L"Strip", 2000, 1000, 25)});
  const CString trace(windowsPath(configFolder / "Trace.pc3").c_str());
  {
    PC3File config;
    ASSERT_TRUE(config.importPC3(trace));
    // The hidden papers are kept in the PMP file, so the configuration must name that file before
    // both are written together.
    config.set_pmpfile(windowsPath(configFolder / "Trace.pmp").c_str());
    CString a4(L"A4");
    // Hides A4 by its id 9. The driver still reports the paper, and it is the command that has to
    // leave it out.
    config.addFilterStandardPapersize(a4, 9, true);
    CString failed;
    ASSERT_TRUE(config.exportPC3AndPMP(trace, failed)) << failed.GetString();
  }
  CKvSubPlotCmd command;
  ASSERT_TRUE(command.findDevice(L"Trace.pc3"));
  // The list must lack A4, typing its name must be refused, and Strip must still be taken.
  queue({L"?", L"A4", L"strip"});
  command.promptPaperSize();
  EXPECT_TRUE(printed(L"可用介质大小。\n    \"Strip\"\n")) << OdString(transcript().c_str()).c_str();
  EXPECT_FALSE(printed(L"“A4”"));
  EXPECT_TRUE(printed(L"<A4> 未找到。"));
  EXPECT_DOUBLE_EQ(command.layout.paperWidth, 200.0);
  PC3File reread;
  // Reading the configuration again shows that the command's use of the filter left it as it was
  // on disk: one entry, with id 9.
  ASSERT_TRUE(reread.importPC3(trace));
  ASSERT_EQ(reread.get_FilterPapersizeList()->size(), 1u);
  EXPECT_EQ(reread.get_FilterPapersizeList()->front()->id, 9);
}

TEST_F(PageSettings, AChosenPaperRefitsAndRecentresThePlot) {
  setTracePapers({paper(9, L"A4", 2100, 2970, 50), paper(300, L"Strip", 2000, 1000, 25)});
  CKvSubPlotCmd command;
  ASSERT_TRUE(command.findDevice(L"Trace.pc3"));
  command.layout.paperUnits = 1;
  // Plot type 4 is the window, here 100 x 50 drawing units. Standard scale type 0 is the fit to
  // the paper, which is why a change of paper changes the scale.
  command.layout.plotType = 4;
  command.layout.windowXmin = command.layout.windowYmin = 0;
  command.layout.windowXmax = 100;
  command.layout.windowYmax = 50;
  command.layout.useStandardScale = 1;
  command.layout.stdScaleType = 0;
  command.layout.plotCentered = 1;
  command.layout.customScaleNumerator = 1;
  command.layout.customScaleDenominator = 0.25;  // fitted to a paper of another size
  command.layout.stdScale = 4;
  queue({L"strip"});
  command.promptPaperSize();
  // 100 x 50 into 195 x 95 mm: the height decides.
  const double o = 50.0 / 95.0;
  // Strip leaves 200 - 5 by 100 - 5 mm inside its margins. The width needs 100 / 195, about 0.513
  // units per millimetre, and the height 50 / 95, about 0.526. The larger one makes both fit.
  EXPECT_DOUBLE_EQ(command.layout.customScaleDenominator, o);
  // At that scale the window is 190 mm wide and 95 mm high. Half of the spare 5 mm goes to the
  // left, which gives 2.5, and the height leaves nothing to share.
  EXPECT_DOUBLE_EQ(command.layout.plotOriginX, (195 - 100 / o) / 2);
  EXPECT_DOUBLE_EQ(command.layout.plotOriginY, 0.0);
}

// ---- units ----

TEST_F(PageSettings, PixelPapersSkipTheUnitsQuestion) {
  CKvSubPlotCmd command;
  // Paper unit 2 stands for pixels, which cannot be changed into inches or millimetres. The step
  // goes straight on to the orientation, where the empty queue ends it.
  command.layout.paperUnits = 2;
  queue({});
  command.promptPaperUnits();
  EXPECT_EQ(promptCount(L"输入图纸单位"), 0);
  EXPECT_EQ(promptCount(L"输入图形方向"), 1);
}

TEST_F(PageSettings, UnitsUnderAFitScaleTurnTheScaleAndLeaveTheOrigin) {
  CKvSubPlotCmd command;
  command.layout.paperUnits = 1;
  command.layout.useStandardScale = 1;
  command.layout.stdScaleType = 0;
  // The scale is 2 to 10, and the step brings it down to 1 to 5. In inches one paper unit is 25.4
  // times as long, so it covers 5 * 25.4 = 127 drawing units. Going back to millimetres gives 5
  // again.
  command.layout.customScaleNumerator = 2.0;
  command.layout.customScaleDenominator = 10.0;
  command.layout.plotOriginX = 12.0;
  command.layout.plotOriginY = 7.0;
  queue({L"Inches"});
  command.promptPaperUnits();
  EXPECT_EQ(command.layout.paperUnits, 0);
  EXPECT_DOUBLE_EQ(command.layout.customScaleNumerator, 1.0);
  EXPECT_DOUBLE_EQ(command.layout.customScaleDenominator, 5.0 * 25.4);
  EXPECT_DOUBLE_EQ(command.layout.plotOriginX, 12.0) << "the origin stays in millimetres";
  EXPECT_DOUBLE_EQ(command.layout.plotOriginY, 7.0);
  queue({L"M"});
  command.promptPaperUnits();
  EXPECT_EQ(command.layout.paperUnits, 1);
  EXPECT_DOUBLE_EQ(command.layout.customScaleDenominator, 5.0);
  EXPECT_DOUBLE_EQ(command.layout.plotOriginX, 12.0);
}

TEST_F(PageSettings, AnUnknownUnitIsAskedAgainAtTheKeyboardAndEndsFromLisp) {
  CKvSubPlotCmd command;
  command.layout.paperUnits = 1;
  queue({L"Cubits"});
  // The status is RTCAN here because the second question finds no answer, so the count of 2 is
  // what shows that it was asked again.
  EXPECT_EQ(command.promptPaperUnits(), RTCAN);
  EXPECT_TRUE(printed(L"无效的选项关键字。\n"));
  EXPECT_EQ(promptCount(L"输入图纸单位"), 2);
  queue({L"Cubits", L""});
  // From here to the end of the test the command takes itself to be called from LISP, so the
  // keyboard half has to come first. The spare Enter in the queue would show up as a second
  // question.
  ZarnLispExpression lisp;
  EXPECT_EQ(command.promptPaperUnits(), RTCAN);
  EXPECT_EQ(promptCount(L"输入图纸单位"), 1);
}

// ---- orientation ----

struct OrientationCase {
  const char* name;
  double width, height;
  // The rotation counts quarter turns, 0 to 3. It is set beforehand so that a row can show an old
  // value being replaced.
  int rotationBefore;
  const wchar_t* orientation;
  const wchar_t* upsideDown;
  int rotation;
};

class Orientation : public PrintdeskTest, public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(Orientation, GivesTheRotation) {
  const OrientationCase& c = GetParam();
  CKvSubPlotCmd command;
  command.layout.paperWidth = c.width;
  command.layout.paperHeight = c.height;
  command.layout.plotRotation = c.rotationBefore;
  zarnEditorInput().clear();
  // The answers go to the orientation and then to the upside-down question. The step runs on to
  // the plot area and stops there for want of an answer.
  zarnEditorInput().queue((std::wstring(c.orientation) + L"\n" + c.upsideDown + L"\n").c_str());
  command.promptOrientation();
  zarnEditorInput().clear();
  EXPECT_EQ(command.layout.plotRotation, c.rotation);
}

// An orientation that agrees with the paper's own shape gives 0, the other one gives 1, and upside
// down adds 2: landscape upside down on high paper is 1 + 2 = 3. Enter at the second question
// means not upside down, so an earlier 2 goes back to 0.
INSTANTIATE_TEST_SUITE_P(
    PageSettings, Orientation,
    ::testing::Values(OrientationCase{"EnterTwiceUndoesUpsideDown", 210, 297, 2, L"", L"", 0},
                      OrientationCase{"LandscapeOnHighPaper", 210, 297, 0, L"Landscape", L"", 1},
                      OrientationCase{"LandscapeUpsideDown", 210, 297, 0, L"L", L"Yes", 3},
                      OrientationCase{"PortraitOnWidePaper", 297, 210, 0, L"Portrait", L"No", 1},
                      OrientationCase{"LandscapeOnWidePaper", 297, 210, 1, L"Landscape", L"", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- plot area ----

struct AreaCase {
  const char* name;
  bool model;
  const wchar_t* answer;
  int plotType;  // -1: refused
};

class PlotArea : public PrintdeskTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(PlotArea, KeywordsOfEitherSpace) {
  const AreaCase& c = GetParam();
  // The current layout decides which keywords are offered, so Sheet must be current before the
  // command object is made.
  if (!c.model) {
    OdDbLayoutManager::createLayout(database(), L"Sheet");
    OdDbLayoutManager::setCurrentLayout(database(), L"Sheet");
  }
  CKvSubPlotCmd command;
  command.layout.plotType = 0;
  zarnEditorInput().clear();
  zarnClearPromptLog();
  zarnEditorInput().queue((std::wstring(c.answer) + L"\n").c_str());
  command.promptPlotArea();
  zarnEditorInput().clear();
  if (c.plotType < 0) {
    EXPECT_TRUE(printed(L"无效的选项关键字。"));
  } else {
    EXPECT_EQ(command.layout.plotType, c.plotType);
    // The scale question follows an accepted area, so seeing it once shows that the step went on.
    EXPECT_EQ(promptCount(L"输入打印比例"), 1);
  }
  // The letter L is offered for the drawing limits in model space and for the layout on a sheet.
  // Counting that piece of the prompt checks the right set of words, and a refused answer makes it
  // appear twice.
  EXPECT_EQ(promptCount(c.model ? L"图形界限(L)" : L"布局(L)"), c.plotType < 0 ? 2 : 1);
}

// The single letter L depends on the space, but the full words do not: Layout typed in model space
// gives 5 and Limits on a sheet gives 2, although neither is offered there.
INSTANTIATE_TEST_SUITE_P(PageSettings, PlotArea,
                         ::testing::Values(AreaCase{"ModelExtents", true, L"E", 1},
                                           AreaCase{"ModelLimits", true, L"Limits", 2},
                                           AreaCase{"ModelLayout", true, L"Layout", 5},
                                           AreaCase{"SheetLayout", false, L"L", 5},
                                           AreaCase{"SheetLimits", false, L"Limits", 2},
                                           AreaCase{"SheetDisplay", false, L"display", 0},
                                           AreaCase{"Unknown", true, L"Everything", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageSettings, AWindowTakesItsCornersInEitherOrderAndRefusesNoArea) {
  CKvSubPlotCmd command;
  // The upper right corner is given first. The record still has to hold the smaller coordinates as
  // its minimum and the larger as its maximum.
  queue({L"Window", L"100,80", L"20,10"});
  command.promptPlotArea();
  EXPECT_EQ(command.layout.plotType, 4);
  EXPECT_DOUBLE_EQ(command.layout.windowXmin, 20.0);
  EXPECT_DOUBLE_EQ(command.layout.windowYmin, 10.0);
  EXPECT_DOUBLE_EQ(command.layout.windowXmax, 100.0);
  EXPECT_DOUBLE_EQ(command.layout.windowYmax, 80.0);
  // Both corners have x = 5, so the window has no width. It is not accepted, and the scale
  // question is not reached.
  queue({L"W", L"5,5", L"5,40"});
  EXPECT_EQ(command.promptPlotArea(), RTCAN);
  EXPECT_EQ(promptCount(L"输入打印比例"), 0);
}

// The settings hold the window (display coordinates), not the corners once
// picked: the corners offered are the window's, in the UCS the answers are
// typed in, so Enter at both keeps the window.
TEST_F(PageSettings, EnterAtTheWindowCornersKeepsTheWindowInAnyUcs) {
  struct UcsCase {
    const char* label;
    OdGePoint3d origin;
    OdGeVector3d x, y;
  };
  // In the second system the origin is (100, 50) and x runs along the world's y. The window corner
  // (20, 10) lies at (-40, 80) there and (100, 80) at (30, 0). A mix-up of the two systems goes
  // unseen in the first case but not in this one.
  const UcsCase kCases[] = {
      {"World", OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0)},
      {"MovedAndTurned", OdGePoint3d(100, 50, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0)},
  };
  for (const UcsCase& c : kCases) {
    SCOPED_TRACE(c.label);
    OdGeMatrix3d ucs;
    // The third axis is the cross product of the other two, which keeps the system right-handed
    // for both cases.
    ucs.setCoordSystem(c.origin, c.x, c.y, c.x.crossProduct(c.y));
    ASSERT_EQ(kvedSetCurrentUCS(ucs), eOk);
    CKvSubPlotCmd command;
    command.layout.plotType = 4;
    command.layout.windowXmin = 20.0;
    command.layout.windowYmin = 10.0;
    command.layout.windowXmax = 100.0;
    command.layout.windowYmax = 80.0;
    // The first Enter keeps the window as plot area, since the type is already 4, and the other
    // two accept the corners offered.
    queue({L"", L"", L""});
    command.promptPlotArea();
    EXPECT_EQ(promptCount(L"输入打印比例"), 1) << "the scale follows";
    // Compared with a tolerance, because the corners go through the coordinate system and back in
    // floating point.
    EXPECT_NEAR(command.layout.windowXmin, 20.0, 1e-9);
    EXPECT_NEAR(command.layout.windowYmin, 10.0, 1e-9);
    EXPECT_NEAR(command.layout.windowXmax, 100.0, 1e-9);
    EXPECT_NEAR(command.layout.windowYmax, 80.0, 1e-9);
    // The coordinate system outlives the command object, so the world system is put back for
    // whatever runs next.
    ASSERT_EQ(kvedSetCurrentUCS(OdGeMatrix3d()), eOk);
  }
}

TEST_F(PageSettings, AViewIsFoundByNameInTheCurrentSpace) {
  {
    OdDbObjectPtr object = database()->getViewTableId().openObject(OdDb::kForWrite);
    OdDbViewTablePtr views = OdDbViewTable::cast(object.get());
    OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
    view->setName(L"Front");
    views->add(view);
  }
  CKvSubPlotCmd command;
  // After the View keyword come three names: an empty one and an unknown one, each met with its
  // own message and the question again, then one that is found whatever its letter case.
  queue({L"View", L"", L"Back", L"front"});
  command.promptPlotArea();
  EXPECT_TRUE(printed(L"未指定视图。必须输入视图名称。"));
  EXPECT_TRUE(printed(L"<Back> 未找到。"));
  EXPECT_EQ(command.layout.plotType, 3);
  // The record keeps the name as typed, "front", and not "Front" as the view table has it.
  EXPECT_EQ(command.layout.viewName, OdString(L"front"));
}

// ---- scale and offset ----

struct ScaleCase {
  const char* name;
  const wchar_t* text;
  bool accepted;
};

class ScaleText : public PrintdeskTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleText, ReadsAsARatio) {
  const ScaleCase& c = GetParam();
  CKvSubPlotCmd command;
  // Starts at 1 so that the 0 checked below can come from parseScale alone.
  command.layout.useStandardScale = 1;
  EXPECT_EQ(command.parseScale(c.text), c.accepted);
  if (c.accepted) {
    // The quotient is compared because the texts need not give the same pair of numbers: 1 and 100
    // make the same scale as a single 0.01.
    EXPECT_NEAR(command.layout.customScaleNumerator / command.layout.customScaleDenominator, 0.01, 1e-12);
    EXPECT_EQ(command.layout.useStandardScale, 0);
  }
}

// Any of the three separators will do, blanks are skipped, and a single number is a scale by
// itself. A missing first number, a zero or a word in its place is refused.
INSTANTIATE_TEST_SUITE_P(PageSettings, ScaleText,
                         ::testing::Values(ScaleCase{"Equals", L"1=100", true}, ScaleCase{"Colon", L"1:100", true},
                                           ScaleCase{"Slash", L"1/100", true}, ScaleCase{"Single", L"0.01", true},
                                           ScaleCase{"Blanks", L" 1 = 100 ", true},
                                           ScaleCase{"SeparatorFirst", L"=100", false},
                                           ScaleCase{"ZeroPlotted", L"0:5", false},
                                           ScaleCase{"NotANumber", L"one:100", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageSettings, AScaleOfTheListGetsItsStandardType) {
  CKvSubPlotCmd command;
  ASSERT_TRUE(command.parseScale(L"1:1"));
  // Type 0 is the fit to the paper, so a scale found in the drawing's list must get some other
  // value.
  EXPECT_NE(command.layout.stdScaleType, 0) << "1:1 is one of the drawing's scales";
}

TEST_F(PageSettings, FitAndABadScaleAtTheQuestion) {
  CKvSubPlotCmd command;
  command.layout.plotType = 4;
  command.layout.windowXmax = 100;
  command.layout.windowYmax = 50;
  command.layout.paperWidth = 210;
  command.layout.paperHeight = 297;
  // The text that is no scale brings a message and the question again, and Fit then answers it.
  queue({L"abc", L"Fit"});
  command.promptScale();
  EXPECT_TRUE(printed(L"<abc> 不是有效比例。"));
  EXPECT_EQ(command.layout.useStandardScale, 1);
  EXPECT_EQ(command.layout.stdScaleType, 0);
  // The width decides here: 100 units on 197 mm need about 0.508 units per millimetre, while 50
  // units on a paper 297 mm high need far less.
  EXPECT_NEAR(command.layout.customScaleDenominator, 100.0 / (210 - 13), 1e-9);
}

struct OffsetCase {
  const char* name;
  const wchar_t* answer;
  int plotType;
  bool centred;
  double x, y;  // when not centred
  bool refused;
};

class OffsetAnswer : public PrintdeskTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(OffsetAnswer, CentresOrSetsTheOrigin) {
  const OffsetCase& c = GetParam();
  CKvSubPlotCmd command;
  command.layout.plotType = c.plotType;
  // Starts uncentred, so a row that expects centring can get it from its answer alone.
  command.layout.plotCentered = 0;
  zarnEditorInput().clear();
  zarnCommandLine().clear();
  zarnEditorInput().queue((std::wstring(c.answer) + L"\n").c_str());
  command.promptOffset();
  zarnEditorInput().clear();
  EXPECT_EQ(command.layout.plotCentered != 0, c.centred);
  if (!c.centred && !c.refused) {
    EXPECT_DOUBLE_EQ(command.layout.plotOriginX, c.x);
    EXPECT_DOUBLE_EQ(command.layout.plotOriginY, c.y);
  }
  // The message must be there for the refused rows and missing for the others, so one comparison
  // covers both.
  EXPECT_EQ(printed(L"不是有效偏移"), c.refused);
}

// The word for centring is not compared whole: C, ce and Centerfold all centre the plot. With plot
// type 5, the layout, centring is refused, and a single number without a comma is no offset.
INSTANTIATE_TEST_SUITE_P(PageSettings, OffsetAnswer,
                         ::testing::Values(OffsetCase{"C", L"C", 1, true, 0, 0, false},
                                           OffsetCase{"ce", L"ce", 1, true, 0, 0, false},
                                           OffsetCase{"Centerfold", L"Centerfold", 1, true, 0, 0, false},
                                           OffsetCase{"Point", L"10,20", 1, false, 10, 20, false},
                                           OffsetCase{"NoComma", L"10", 1, false, 0, 0, true},
                                           OffsetCase{"CenterOnASheet", L"C", 5, false, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageSettings, PlotOffsetFromTheEdgeAddsAndRemovesTheMargins) {
  // With PLOTOFFSET at 1 offsets count from the edge of the paper, while the record counts from
  // the printable area. The prompt adds the margins, 0 + 7.5 and 0 + 20, and the answer loses them
  // again: 12 - 7.5 = 4.5 and 30 - 20 = 10.
  setShort(L"PLOTOFFSET", 1);
  CKvSubPlotCmd command;
  command.layout.plotType = 1;
  command.layout.leftMargin = 7.5;
  command.layout.topMargin = 20.0;
  queue({L"12,30"});
  command.promptOffset();
  EXPECT_TRUE(printed(L"<7.50,20.00>")) << OdString(transcript().c_str()).c_str();
  EXPECT_DOUBLE_EQ(command.layout.plotOriginX, 4.5);
  EXPECT_DOUBLE_EQ(command.layout.plotOriginY, 10.0);
}

// ---- plot style tables ----

class StyleTables : public PageSettings {
 protected:
  void SetUp() override {
    // The base fixture is set up first, and the style folder is named afterwards, so that the
    // command looks for its tables in this test's own folder.
    PageSettings::SetUp();
    const std::filesystem::path folder = std::filesystem::path(zarnTestTempDir()) / "styles";
    std::filesystem::create_directories(folder);
    // The files are empty because these tests need no more of a table than its name.
    std::ofstream(folder / "mono.ctb") << "";
    std::ofstream(folder / "named.stb") << "";
    std::ofstream(folder / "Old pens.pcp") << "";
    kvedSetEnv(L"PrinterStyleSheetDir", windowsPath(folder).c_str());
  }
};

TEST_F(StyleTables, ANameGetsTheExtensionOfThePolicy) {
  CKvSubPlotCmd command;
  command.layout.plotWithPlotStyles = 1;
  queue({L"mono"});
  command.promptStyleTable();
  EXPECT_EQ(command.layout.plotStyleTableName, OdString(L"mono.ctb"));
  // The policy chooses the extension a bare name gets. At 0 it is .stb, so "mono" is looked for as
  // mono.stb and not found, although mono.ctb is there.
  setShort(L"PSTYLEPOLICY", 0);
  queue({L"mono", L"named"});
  command.promptStyleTable();
  EXPECT_TRUE(printed(L"<mono.stb> 未找到。"));
  EXPECT_EQ(command.layout.plotStyleTableName, OdString(L"named.stb"));
}

// A table typed in other letter case is found, and the record names it as
// its file is named: the plot looks the file up by that name.
TEST_F(StyleTables, ATableTypedInOtherCaseIsNamedAsItsFile) {
  CKvSubPlotCmd command;
  command.layout.plotWithPlotStyles = 1;
  queue({L"MONO.Ctb"});
  command.promptStyleTable();
  EXPECT_EQ(command.layout.plotStyleTableName, OdString(L"mono.ctb"));
  // Here the extension is added first and the letter case settled after, and the name still comes
  // out as that of the file.
  queue({L"Mono"});
  command.promptStyleTable();
  EXPECT_EQ(command.layout.plotStyleTableName, OdString(L"mono.ctb"));
}

TEST_F(StyleTables, ADotClearsAndANameIsIgnoredWithoutPlotStyles) {
  CKvSubPlotCmd command;
  // With plot styles off, the answer is read but not kept: the name stays empty and the flag stays
  // 0.
  command.layout.plotWithPlotStyles = 0;
  queue({L"mono"});
  command.promptStyleTable();
  EXPECT_TRUE(command.layout.plotStyleTableName.isEmpty());
  EXPECT_EQ(command.layout.plotWithPlotStyles, 0);
  command.layout.plotWithPlotStyles = 1;
  command.layout.plotStyleTableName = L"mono.ctb";
  // The dot removes the table and also turns plotting with styles off, so the flag set above must
  // come back as 0.
  queue({L"."});
  command.promptStyleTable();
  EXPECT_TRUE(command.layout.plotStyleTableName.isEmpty());
  EXPECT_EQ(command.layout.plotWithPlotStyles, 0);
}

TEST_F(StyleTables, TheListNamesEveryTableThenThePenSettingsFiles) {
  // It reads the English texts.
  const ScopedLanguage english("en");
  CKvSubPlotCmd command;
  queue({L"?"});
  command.promptStyleTable();
  EXPECT_TRUE(printed(L"Available plot style tables.\n    \"mono.ctb\"\n    \"named.stb\"\n    \"Old pens.pcp\"\n"))
      << OdString(transcript().c_str()).c_str();
}

// A pen settings file is listed, but is no table to plot with.
TEST_F(StyleTables, APenSettingsFileIsNoTableToPlotWith) {
  CKvSubPlotCmd command;
  command.layout.plotWithPlotStyles = 1;
  command.layout.plotStyleTableName = L"mono.ctb";
  // The pen settings file is refused and the question asked again, where Enter keeps the table the
  // record already had.
  queue({L"Old pens.pcp", L""});
  command.promptStyleTable();
  EXPECT_EQ(command.layout.plotStyleTableName, OdString(L"mono.ctb")) << OdString(transcript().c_str()).c_str();
}

// A table's file name is printed as it is, whatever "%" signs it holds;
// read as a format, its second one would take an argument nobody gave.
TEST_F(StyleTables, TheListPrintsPercentSignsOfANameAsTheyAre) {
  const std::filesystem::path table = std::filesystem::path(zarnTestTempDir()) / "styles" / "a%s%d 100%.ctb";
  std::ofstream(table) << "";
  CKvSubPlotCmd command;
  queue({L"?"});
  command.promptStyleTable();
  // Removed before the check, so the odd name does not stay in the folder whether the check holds
  // or not.
  std::filesystem::remove(table);
  EXPECT_TRUE(printed(L"    \"a%s%d 100%.ctb\"\n")) << OdString(transcript().c_str()).c_str();
}

// ---- shading ----

TEST_F(PageSettings, ThreeDHiddenSetsTheDrawingsStyleAndOffersTheQuality) {
  CKvSubPlotCmd command;
  // H at the visual style question picks the 3D hidden style. The record then points to the
  // drawing's own style by its id, and the flag has the save question offer the quality as well.
  queue({L"Visual", L"H"});
  command.promptShadePlot();
  EXPECT_EQ(command.layout.shadePlot, 4);
  EXPECT_TRUE(command.offerShadeQuality);
  OdDbObjectPtr object = database()->getVisualStyleDictionaryId(true).openObject();
  OdDbDictionaryPtr styles = OdDbDictionary::cast(object.get());
  EXPECT_EQ(command.layout.shadePlotId, styles->getAt(L"3dHidden"));
  // The word shown to the user is the translated one, while the dictionary above is searched by
  // the English key 3dHidden.
  EXPECT_EQ(command.currentVisualStyleWord(), L"三维隐藏");
}

TEST_F(PageSettings, AMissingVisualStyleIsMadeAndAnUnknownNameRefused) {
  CKvSubPlotCmd command;
  // Other leads on to the question for a name. The unknown name is refused there, and the Chinese
  // word after it stands for the style whose key is Realistic.
  queue({L"Other", L"Cartoon", L"真实"});
  command.promptVisualStyle();
  EXPECT_TRUE(printed(L"“Cartoon” 视觉样式不存在"));
  OdDbObjectPtr object = database()->getVisualStyleDictionaryId(true).openObject();
  OdDbDictionaryPtr styles = OdDbDictionary::cast(object.get());
  // The check is fatal, since comparing ids makes sense only once the style is in the dictionary.
  ASSERT_TRUE(styles->has(L"Realistic"));
  EXPECT_EQ(command.layout.shadePlotId, styles->getAt(L"Realistic"));
}

}  // namespace

namespace {

// ---- from a program, what the keyboard would be asked again ends the command ----

struct ProgramCase {
  const char* name;
  // A pointer to the step's method, so a row enters the command right at the question it tests,
  // without answering those before it.
  int (CKvSubPlotCmd::*step)();
  const wchar_t* answer;
  int status;
};

class FromAProgram : public PageSettings, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(FromAProgram, EndsTheCommand) {
  const ProgramCase& c = GetParam();
  CKvSubPlotCmd command;
  // The paper question needs the papers of a chosen device. The other steps are given the same
  // start so that one body serves all rows.
  ASSERT_TRUE(command.findDevice(L"Trace.pc3"));
  // With plot styles off an unknown table name would be ignored and not refused, and its row would
  // test nothing.
  command.layout.plotWithPlotStyles = 1;
  // The spare Enters would answer any further question. A log with a single entry therefore shows
  // that the step stopped by itself and not for want of input.
  queue({c.answer, L"", L"", L""});
  ZarnLispExpression lisp;
  EXPECT_EQ((command.*c.step)(), c.status);
  EXPECT_EQ(zarnPromptLog().size(), 1u) << "no question after it";
  EXPECT_TRUE(recordedPlots().empty());
}

// The status depends on the question: a paper, scale, offset or table that cannot be used ends
// with RTNORM, an unknown orientation, area or visual style with RTCAN.
INSTANTIATE_TEST_SUITE_P(
    PageSettings, FromAProgram,
    ::testing::Values(ProgramCase{"UnknownPaper", &CKvSubPlotCmd::promptPaperSize, L"Papyrus", RTNORM},
                      ProgramCase{"BadScale", &CKvSubPlotCmd::promptScale, L"1:0", RTNORM},
                      ProgramCase{"BadOffset", &CKvSubPlotCmd::promptOffset, L"left", RTNORM},
                      ProgramCase{"UnknownTable", &CKvSubPlotCmd::promptStyleTable, L"nowhere", RTNORM},
                      ProgramCase{"UnknownOrientation", &CKvSubPlotCmd::promptOrientation, L"Sideways", RTCAN},
                      ProgramCase{"UnknownArea", &CKvSubPlotCmd::promptPlotArea, L"Everything", RTCAN},
                      ProgramCase{"UnknownVisualStyle", &CKvSubPlotCmd::promptVisualStyleName, L"Cartoon", RTCAN}),
    [](const auto& info) { return std::string(info.param.name); });

// The detailed sequence cancelled at each of its questions changes nothing
// in the drawing.
TEST_F(PageSettings, ADetailedRunCancelledAnywhereLeavesTheDrawing) {
  setShort(L"FILEDIA", 0);
  // The order is that of the detailed sequence: layout, device, paper, units, orientation, upside
  // down, area with its two corners, scale, offset, plot style questions, shading, file name. A
  // question added in between shifts the answers after it.
  const std::vector<std::wstring> answers = {L"Yes",   L"",     L"Trace.pc3", L"",   L"",  L"Landscape",
                                             L"Yes",   L"Window", L"0,0",     L"80,40", L"1:2", L"C",
                                             L"Yes",   L".",    L"Yes",       L"Hidden", L"cancelled", L""};
  // Opens the layout anew at each call, so the value is what the drawing holds after that run.
  auto modelDevice = [] {
    OdDbObjectPtr object = OdDbLayoutManager::findLayoutNamed(database(), L"Model").openObject();
    OdDbLayoutPtr layout = OdDbLayout::cast(object.get());
    return layout->getPlotCfgName();
  };
  // The longest list tried ends with the file name, so the last run is cancelled at the save
  // question. The shorter ones stop at the questions before it, one by one.
  for (size_t given = 0; given < answers.size(); ++given) {
    const std::vector<std::wstring> some(answers.begin(), answers.begin() + static_cast<long>(given));
    queue(some);
    EXPECT_EQ(runSubPlotCmd(), RTCAN) << given;
    EXPECT_EQ(modelDevice(), OdString(L"none")) << given;
  }
  EXPECT_TRUE(recordedPlots().empty());
}

}  // namespace
