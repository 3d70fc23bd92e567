// Plot scales, plot windows by plot type, paper texts and units, the plot
// folders of the environment, file locks and the paper space limits.
#include "PrintcoreTestSupport.h"

#include <printcore/publish/PlotUtility.h>

#include <host/Views.h>

#include <drawing/DbLayoutManager.h>
#include <drawing/DbViewport.h>
#include <drawing/DbViewportTable.h>
#include <win32/Files.h>

#include <vector>

namespace {

using PlotUtility::PlotLayout;

// Base for the plain cases and for the two parameterized suites. Its one helper turns a window
// query into text, so that a single comparison covers the answer and both corners.
class PlotHelpers : public PrintcoreTest {
 protected:
  // The window's corners, or "false" with the corners as they were.
  static std::string window(const PlotLayout& layout) {
    // No case expects a computed corner of -99, so corners that still read -99 show that the call
    // wrote nothing, whether it answered true or false.
    OdGePoint2d low(-99, -99), high(-99, -99);
    const bool answered = PlotUtility::GetPlotWindows(layout, low, high);
    char text[128];
    // %g keeps six significant digits and drops trailing zeros, so expected texts read "550" or
    // "6.4" and tiny rounding differences do not show.
    std::snprintf(text, sizeof text, "%s %g,%g %g,%g", answered ? "true" : "false", low.x, low.y, high.x, high.y);
    return text;
  }
};

// A scale as paper units to drawing units, with the index returned and the type code written for
// it.
struct ScaleTypeCase {
  // The name becomes part of the test's name, so it must be unique in the suite and hold only
  // letters, digits and underscores.
  const char* name;
  double paper, drawing;
  int index, type;
};

class ScaleTypes : public PlotHelpers, public ::testing::WithParamInterface<ScaleTypeCase> {};

TEST_P(ScaleTypes, TheFirstStandardScaleWithTheseUnits) {
  // Starting from -1 proves that a scale without a match has 0 written to it, rather than being
  // left alone.
  int type = -1;
  EXPECT_EQ(PlotUtility::setDouble2ScaleType(GetParam().paper, GetParam().drawing, type), GetParam().index);
  EXPECT_EQ(type, GetParam().type);
}

// For the matches here the type code is the index plus 15: 1:5 has index 4 and type 19, 1000:1 has
// 18 and 33. Both the unlisted 3:7 and the pair -1, -1 come back as 0 and 0.
INSTANTIATE_TEST_SUITE_P(Scales, ScaleTypes,
                         ::testing::Values(ScaleTypeCase{"OneToOne", 1, 1, 1, 16},
                                           ScaleTypeCase{"ThreeToSevenHasNone", 3, 7, 0, 0},
                                           ScaleTypeCase{"ScaleToFit", -1, -1, 0, 0},
                                           ScaleTypeCase{"OneToFive", 1, 5, 4, 19},
                                           ScaleTypeCase{"ThousandToOne", 1000, 1, 18, 33}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotHelpers, ScaleListsOfTheDrawingAndOfResultBuffers) {
  OdArray<PlotUtility::SCALETYPE> list;
  PlotUtility::initScaleList(list);
  ASSERT_EQ(list.length(), 17u);
  EXPECT_EQ(list[0].name, L"1:1");
  EXPECT_EQ(list[0].scaleType, 16);
  EXPECT_EQ(list[16].name, L"100:1");
  int type = 0;
  // This overload answers with a position in the list given, counted from 0, while the one without
  // a list answers 1 for 1:1. So 2:1 at position 12 has type 12 + 16 = 28.
  EXPECT_EQ(PlotUtility::setDouble2ScaleType(2, 1, list, type), 12);
  EXPECT_EQ(type, 28);
  double paper = 0, drawing = 0;
  PlotUtility::stdScaleType2Double(paper, drawing, 11, list);
  EXPECT_EQ(drawing, 100.0);

  // Group 300 carries the name, 140 the paper units and 141 the drawing units. RTNONE ends the
  // argument list; without it the builder would read on past the last value.
  resbuf* data = odutBuildList(300, L"Custom", 140, 3.0, 141, 7.0, RTNONE);
  PlotUtility::getScaleListInfo(list, data);
  // The chain is released before the checks, so the list entry must not depend on the chain's own
  // string.
  odutRelRb(data);
  EXPECT_EQ(list.last().name, L"Custom");
  EXPECT_EQ(list.last().paperUnits, 3.0);
  EXPECT_EQ(list.last().drawingUnits, 7.0);
  // A custom scale gets type 0, the same code that a failed lookup gives.
  EXPECT_EQ(list.last().scaleType, 0);
}

TEST_F(PlotHelpers, ScalesOfExternalReferencesHideButTheAnnotationScale) {
  {
    // The inner block closes the dictionary and the new scales before the lists are read. The two
    // names differ in the case of their suffix, and both must be hidden.
    OdDbDictionaryPtr scales = db->getScaleListDictionaryId().openObject(OdDb::kForWrite);
    for (const wchar_t* name : {L"1:3_XREF", L"1:7_xref"}) {
      OdDbScalePtr scale = OdDbScale::createObject();
      scale->setScaleName(name);
      // The dictionary key has a "B" in front and so differs from the scale's name; the expected
      // lists hold the scale's name.
      scales->setAt(OdString(L"B") + name, scale);
    }
  }
  // Builds the list on top of a stale entry and keeps only names with an underscore, or the stale
  // one. The standard scales drop out, and a leftover entry would appear in the result.
  auto names = [] {
    OdArray<PlotUtility::SCALETYPE> list;
    list.append(PlotUtility::SCALETYPE{0, L"stale", 1, 1});
    PlotUtility::initScaleList(list);
    std::vector<std::wstring> out;
    for (const auto& scale : list)
      if (scale.name.Find(L'_') >= 0 || scale.name == L"stale") out.push_back(scale.name.GetString());
    return out;
  };
  setShort(L"HIDEXREFSCALES", 0);
  EXPECT_EQ(names(), (std::vector<std::wstring>{L"1:3_XREF", L"1:7_xref"})) << "the list is rebuilt";
  setShort(L"HIDEXREFSCALES", 1);
  EXPECT_TRUE(names().empty());
  resbuf annotation{};
  annotation.restype = RTSTR;
  // The cast is needed because the field is not const. The buffer lives on the stack and points at
  // a literal, so it must not go to odutRelRb.
  annotation.resval.rstring = const_cast<wchar_t*>(L"1:7_xref");
  ASSERT_EQ(kvedSetVar(L"CANNOSCALE", &annotation), RTNORM);
  // Hiding is still on, yet the current annotation scale stays in the list while 1:3_XREF does
  // not.
  EXPECT_EQ(names(), std::vector<std::wstring>{L"1:7_xref"});
}

// One layout is carried through all the steps, so fields set for an earlier plot type keep their
// values later. Reordering the steps can change what they test.
TEST_F(PlotHelpers, WindowsByPlotType) {
  PlotLayout r;
  r.blockId = db->getModelSpaceId();

  r.plotType = 1;  // extents of one point
  // A single point has no size, so the window grows by 1 on all sides: 3,4 becomes 2,3 to 4,5. The
  // next step gives the extents a real size, and they come back as they are.
  r.extentsMin = r.extentsMax = OdGePoint3d(3, 4, 0);
  EXPECT_EQ(window(r), "true 2,3 4,5");
  r.extentsMin = OdGePoint3d(-1, -2, 0);
  EXPECT_EQ(window(r), "true -1,-2 3,4");
  // An empty drawing's extents (1e20 down to -1e20) give no window to fit
  // or centre onto.
  r.extentsMin = OdGePoint3d(1e20, 1e20, 1e20);
  r.extentsMax = OdGePoint3d(-1e20, -1e20, -1e20);
  EXPECT_EQ(window(r), "true 0,0 0,0");

  r.plotType = 2;  // limits in any order
  // The corners are sorted on x and y separately: x 10 and 0 become 0 to 10, while y 0 and 5 are
  // already in order.
  r.limitsMin = OdGePoint2d(10, 0);
  r.limitsMax = OdGePoint2d(0, 5);
  EXPECT_EQ(window(r), "true 0,0 10,5");

  r.plotType = 4;  // window corners in any order
  r.windowXmin = 8;
  r.windowYmin = 9;
  r.windowXmax = 2;
  r.windowYmax = 3;
  EXPECT_EQ(window(r), "true 2,3 8,9");

  r.plotType = 5;  // layout: printable paper over the scale
  r.paperWidth = 297;
  r.paperHeight = 210;
  r.leftMargin = r.rightMargin = 10;
  r.topMargin = r.bottomMargin = 5;
  r.customScaleNumerator = 1;
  r.customScaleDenominator = 2;
  r.paperImageOriginX = 4;
  r.paperImageOriginY = 6;
  // The printable width is 297 - 10 - 10 = 277, which at 1:2 covers 554 drawing units; the height
  // is 210 - 5 - 5 = 200 and covers 400. The origin 4,6 is then taken from both corners unscaled,
  // giving -4,-6 to 550,394.
  EXPECT_EQ(window(r), "true -4,-6 550,394");
  r.plotRotation = 1;
  // A quarter turn swaps the printable sides but not the origin: 400 - 4 = 396 and 554 - 6 = 548.
  EXPECT_EQ(window(r), "true -4,-6 396,548");

  r.plotType = 7;
  // An unknown type still answers true, so the answer alone does not tell a caller that the
  // corners were set.
  EXPECT_EQ(window(r), "true -99,-99 -99,-99") << "no window for an unknown type";
}

TEST_F(PlotHelpers, DisplayAndViewWindowsComeFromTheDrawingsViews) {
  PlotLayout r;
  r.plotType = 0;
  EXPECT_EQ(window(r), "true -99,-99 -99,-99") << "no block, no window";
  r.blockId = db->getModelSpaceId();
  {
    OdDbViewportTableRecordPtr active = db->getActiveViewportId().openObject(OdDb::kForWrite);
    active->setCenterPoint(OdGePoint2d(50, 40));
    active->setWidth(100);
    active->setHeight(60);
  }
  // Half the width and height on either side of the centre: 50 ± 50 and 40 ± 30.
  EXPECT_EQ(window(r), "true 0,10 100,70");

  r.blockId = db->getPaperSpaceId();
  OdDbObjectId sheetViewport;
  {
    OdDbLayoutPtr layout = OdDbLayoutManager::findLayoutNamed(db, L"Layout1").openObject();
    // Only the id leaves this block, so the layout is closed again before its viewport is opened
    // for writing.
    sheetViewport = layout->overallVportId();
  }
  {
    OdDbViewportPtr viewport = sheetViewport.openObject(OdDb::kForWrite);
    viewport->setWidth(40);
    viewport->setHeight(20);
    viewport->setViewHeight(10);
    viewport->setViewCenter(OdGePoint2d(5, 5));
  }
  // The view's width follows from the viewport's proportions: 10 * 40 / 20 = 20. Around the centre
  // 5,5 that gives -5 to 15 across and 0 to 10 up.
  EXPECT_EQ(window(r), "true -5,0 15,10");

  r.plotType = 3;
  r.blockId = db->getModelSpaceId();
  KvViewState view = zarnCurrentView();
  view.center = OdGePoint2d(0, 0);
  view.height = 8;
  zarnSetCurrentView(view);
  // The width comes from the screen's proportions: 8 * 1280 / 800 = 12.8, so 6.4 to either side of
  // the centre.
  EXPECT_EQ(window(r), "true -6.4,-4 6.4,4") << "VIEWSIZE 8 on a 1280 x 800 screen";
}

// These sizes would lead to a division by zero. The answer is false here, unlike a missing block
// or an unknown type, which answer true with the corners equally untouched.
TEST_F(PlotHelpers, ZeroSizesGiveNoWindowAndLeaveTheCorners) {
  PlotLayout r;
  r.plotType = 5;
  r.customScaleNumerator = 0;
  EXPECT_EQ(window(r), "false -99,-99 -99,-99") << "custom scale 0";
  r.customScaleNumerator = 1;
  r.customScaleDenominator = 0;
  EXPECT_EQ(window(r), "false -99,-99 -99,-99") << "custom scale infinite";

  r.plotType = 0;
  r.blockId = db->getPaperSpaceId();
  {
    OdDbLayoutPtr layout = OdDbLayoutManager::findLayoutNamed(db, L"Layout1").openObject();
    OdDbViewportPtr viewport = layout->overallVportId().openObject(OdDb::kForWrite);
    // The view's width is found by dividing by this height, so 0 leaves no proportion to work
    // from.
    viewport->setHeight(0);
  }
  EXPECT_EQ(window(r), "false -99,-99 -99,-99") << "a viewport of height 0";
}

// Width and height are in millimetres for units 0 and 1 and in pixels for units 2. Rotation counts
// quarter turns from 0 to 3.
struct PaperTextCase {
  const char* name;
  double width, height;
  int units, rotation;
  const wchar_t* text;
};

class PaperTexts : public PlotHelpers, public ::testing::WithParamInterface<PaperTextCase> {};

TEST_P(PaperTexts, SayTheSizeTheUnitAndTheOrientation) {
  const PaperTextCase& c = GetParam();
  EXPECT_EQ(PlotUtility::formatPaperSize(c.width, c.height, c.units, c.rotation), CString(c.text));
}

// Inches are millimetres over 25.4: 215.9 gives 8.50 and 279.4 gives 11.00. An odd rotation flips
// the orientation word but leaves the order of the numbers, so 210 x 297 turned once reads as
// landscape. Unknown units, an unknown rotation or a negative size give an empty text.
INSTANTIATE_TEST_SUITE_P(
    Paper, PaperTexts,
    ::testing::Values(PaperTextCase{"Portrait", 210, 297, 1, 0, L"210.00 x 297.00 毫米 (纵向)"},
                      PaperTextCase{"Turned", 210, 297, 1, 1, L"210.00 x 297.00 毫米 (横向)"},
                      PaperTextCase{"LandscapeUpsideDown", 297, 210, 1, 2, L"297.00 x 210.00 毫米 (横向)"},
                      PaperTextCase{"Inches", 215.9, 279.4, 0, 3, L"8.50 x 11.00 英寸 (横向)"},
                      PaperTextCase{"Pixels", 1024, 768, 2, 0, L"1024.00 x 768.00 像素 (横向)"},
                      PaperTextCase{"UnknownUnits", 210, 297, 5, 0, L""},
                      PaperTextCase{"UnknownRotation", 210, 297, 1, 4, L""},
                      PaperTextCase{"NegativeWidth", -1, 297, 1, 0, L""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotHelpers, UnitsAndChecks) {
  EXPECT_EQ(PlotUtility::getPaperUnitDivisor(0), 10.0);
  EXPECT_EQ(PlotUtility::getPaperUnitDivisor(OdDbPlotSettings::kMillimeters), 10.0);
  EXPECT_EQ(PlotUtility::getPaperUnitDivisor(2), 1.0);
  EXPECT_EQ(PlotUtility::getPaperUnitDivisor(7), 1.0);

  const OdGePoint2d point(25.4, 50.8);
  // The first argument is the unit wanted and the second the unit the point is in, with 0 for
  // inches and 1 for millimetres. Thus 1,2 inches become 25.4,50.8 millimetres, and equal units or
  // pixels leave the point alone.
  EXPECT_EQ(PlotUtility::calPaperImageOrigin(1, 0, OdGePoint2d(1, 2)), point);
  EXPECT_EQ(PlotUtility::calPaperImageOrigin(0, 1, point), OdGePoint2d(1, 2));
  EXPECT_EQ(PlotUtility::calPaperImageOrigin(1, 1, point), point);
  EXPECT_EQ(PlotUtility::calPaperImageOrigin(2, 0, point), point);

  PlotUtility::PlotSettings s;
  EXPECT_FALSE(PlotUtility::IsCanPlot(s)) << "no device";
  s.deviceName = L"NONE";
  EXPECT_FALSE(PlotUtility::IsCanPlot(s));
  // Naming a device is enough here, since the default paper size already passes.
  s.deviceName = L"Plotter.pc3";
  EXPECT_TRUE(PlotUtility::IsCanPlot(s));
  s.paperHeight = 0;
  EXPECT_FALSE(PlotUtility::IsCanPlot(s));
  EXPECT_FALSE(PlotUtility::CheckPlotValid(s));
  // The preview check still passes with the paper height at 0, so it cannot stand in for the two
  // checks above.
  EXPECT_EQ(PlotUtility::CheckPlotSettingCanPreview(s), eOk);
}

TEST_F(PlotHelpers, EnvironmentFoldersEndInABackslash) {
  kvedSetEnv(L"PrinterConfigDir", L"C:\\one;D:\\two");
  OdArray<OdString> folders;
  folders.append(OdString(L"D:\\two\\"));
  EXPECT_EQ(PlotUtility::getenv(L"PrinterConfigDir", folders), RTNORM);
  ASSERT_EQ(folders.length(), 2u);
  EXPECT_EQ(folders[0], L"D:\\two\\");
  EXPECT_EQ(folders[1], L"C:\\one\\");
  // A value ending in its backslash keeps one.
  kvedSetEnv(L"PrinterDescDir", L"C:\\plot\\pmp\\");
  OdArray<OdString> pmp;
  EXPECT_EQ(PlotUtility::getenv(L"PrinterDescDir", pmp), RTNORM);
  ASSERT_EQ(pmp.length(), 1u);
  EXPECT_EQ(pmp[0], L"C:\\plot\\pmp\\");

  OdArray<OdString> none;
  none.append(OdString(L"kept"));
  // An unknown variable is an error and an empty one is not, but both leave the list as it was.
  EXPECT_EQ(PlotUtility::getenv(L"NoSuchValue", none), RTERROR);
  EXPECT_EQ(none.length(), 1u);
  kvedSetEnv(L"EmptyValue", L"");
  EXPECT_EQ(PlotUtility::getenv(L"EmptyValue", none), RTNORM);
  EXPECT_EQ(none.length(), 1u) << "an empty value names no folder";
}

TEST_F(PlotHelpers, EnvironmentValuesComeWholeHoweverLong) {
  // Lengths around the host buffers tried: the first 1024 characters, the next 32768.
  for (const size_t length : {1023u, 1024u, 5000u, 32767u, 32768u, 40000u}) {
    // The differing last character shows a text cut short by one. A length of 1023 plus the
    // terminator just fills 1024 characters, and 1024 no longer fits; 32767 and 32768 do the same
    // for the larger buffer.
    const std::wstring stored = std::wstring(length - 1, L'v') + L'e';
    kvedSetEnv(L"LongValue", stored.c_str());
    CString value = L"old";
    EXPECT_EQ(PlotUtility::getEnvText(L"LongValue", value), RTNORM) << length;
    EXPECT_EQ(std::wstring(value.GetString()), stored) << length;
  }
  CString missing = L"old";
  EXPECT_EQ(PlotUtility::getEnvText(L"NoSuchValue", missing), RTERROR);
  // A failed read empties the text, whereas the folder lookup leaves its list untouched on
  // failure.
  EXPECT_TRUE(missing.IsEmpty());

  // A folder list past 1024 characters gives every folder.
  const std::wstring one = L"C:\\" + std::wstring(600, L'a'), two = L"D:\\" + std::wstring(600, L'b');
  kvedSetEnv(L"PrinterConfigDir", (one + L";" + two).c_str());
  OdArray<OdString> folders;
  EXPECT_EQ(PlotUtility::getenv(L"PrinterConfigDir", folders), RTNORM);
  ASSERT_EQ(folders.length(), 2u);
  EXPECT_EQ(folders[0], OdString((one + L"\\").c_str()));
  EXPECT_EQ(folders[1], OdString((two + L"\\").c_str()));
}

TEST_F(PlotHelpers, PlotStylesAlsoLookInTheDrawingsFolder) {
  const std::string drawings = folder("drawings");
  // The drawing itself is never written; only its folder has to exist.
  db->setFilename(OdString(windows(drawings + "/plan.dwg").c_str()));
  kvedSetEnv(L"PrinterStyleSheetDir", L"C:\\styles");
  OdArray<OdString> folders;
  // The name is given in lower case on purpose: both the stored value and the extra folder must be
  // found whatever the case.
  EXPECT_EQ(PlotUtility::getenv(L"printerstylesheetdir", folders), RTNORM);
  ASSERT_EQ(folders.length(), 2u);
  EXPECT_EQ(folders[1], OdString((windows(drawings) + L"\\").c_str()));

  db->setFilename(OdString(windows(drawings + "/gone/plan.dwg").c_str()));
  OdArray<OdString> without;
  PlotUtility::getenv(L"PrinterStyleSheetDir", without);
  EXPECT_EQ(without.length(), 1u) << "a folder that does not exist is left out";
}

TEST_F(PlotHelpers, AFileIsLockedWhileAnotherHandleDoesNotShareItsWrites) {
  const std::string file = folder("locks") + "/sheet.dwg";
  zarnWriteFile(file, "x");
  const std::wstring path = windows(file);
  EXPECT_EQ(PlotUtility::isFileLocked(path.c_str()), 0);
  // Leaving out FILE_SHARE_WRITE denies writing to others for as long as this handle is open,
  // which counts as locked.
  HANDLE reader = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(PlotUtility::isFileLocked(path.c_str()), 1);
  // This handle must be closed before the next step, or its refusal to share writes would still
  // make the file count as locked.
  CloseHandle(reader);
  HANDLE sharing =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(PlotUtility::isFileLocked(path.c_str()), 0);
  CloseHandle(sharing);
  // No name, an empty name and a missing file all count as not locked, so 0 does not prove that
  // the file exists.
  EXPECT_EQ(PlotUtility::isFileLocked(nullptr), 0);
  EXPECT_EQ(PlotUtility::isFileLocked(L""), 0);
  EXPECT_EQ(PlotUtility::isFileLocked((path + L".missing").c_str()), 0);
}

TEST_F(PlotHelpers, ApplicationFolders) {
  const CString app = PlotUtility::GetAppPath();
  ASSERT_FALSE(app.IsEmpty());
  // The application path ends in a backslash, so a file name can be appended directly.
  EXPECT_EQ(app[app.GetLength() - 1], L'\\');
  wchar_t data[MAX_PATH] = {};
  ASSERT_EQ(kvutGetAppDataDir(data, MAX_PATH), RTNORM);
  EXPECT_EQ(PlotUtility::GetAppDataPath(0), CString(data));
}

TEST_F(PlotHelpers, PaperSpaceLimitsFollowTheSheetsPaperWhenTheHostShowsIt) {
  // TILEMODE 0 makes a paper space layout current.
  setShort(L"TILEMODE", 0);
  OdDbLayoutPtr layout = OdDbLayoutManager::findLayoutNamed(db, L"Layout1").openObject(OdDb::kForWrite);
  CJwSettingsService& settings = CJwSystem::instance()->settingsService();
  settings.setLayoutPaperShown(0);
  settings.setLayoutPrintableAreaShown(0);
  const OdGePoint2d before = db->getPLIMMAX();
  EXPECT_TRUE(PlotUtility::updataPLMinAndMax(layout));
  EXPECT_EQ(db->getPLIMMAX(), before) << "neither shown: nothing changes";
  settings.setLayoutPrintableAreaShown(1);
  EXPECT_TRUE(PlotUtility::updataPLMinAndMax(layout));
  EXPECT_EQ(db->getPLIMMIN(), OdGePoint2d(0, 0));
  // A4 is 210 x 297, so 210 - 2 * 7.5 = 195 and 297 - 2 * 20 = 257. The lower corner is at 0,0,
  // which makes the upper one the size of the printable area.
  EXPECT_EQ(db->getPLIMMAX(), OdGePoint2d(195, 257)) << "A4 less 7.5 and 20 millimetre margins";
  EXPECT_FALSE(PlotUtility::updataPLMinAndMax(nullptr));
  // A page setup is of the class that layouts derive from, so it can be passed but has to be
  // refused at run time.
  OdDbPlotSettingsPtr pageSetup = OdDbPlotSettings::createObject();
  EXPECT_FALSE(PlotUtility::updataPLMinAndMax(pageSetup)) << "only layouts";
}

TEST_F(PlotHelpers, TheLayoutMatrixIsItsViewportsView) {
  OdGeMatrix3d matrix;
  getLayoutWcsToDcsMatrix(OdDbObjectId(), matrix);
  // A null id gives the identity matrix.
  EXPECT_TRUE(matrix.isEqualTo(OdGeMatrix3d::kIdentity));
  KvViewState view = zarnCurrentView();
  view.target = OdGePoint3d(1, 2, 3);
  zarnSetCurrentView(view);
  getLayoutWcsToDcsMatrix(db->getModelSpaceId(), matrix);
  // The view's target must land on the origin. The matrix still held the identity before the
  // second call, so a call that wrote nothing would leave 1,2,3 in place and fail here.
  EXPECT_TRUE((matrix * OdGePoint3d(1, 2, 3)).isEqualTo(OdGePoint3d::kOrigin));
}

}  // namespace
