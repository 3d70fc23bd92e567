// The page geometry: where each plot type's area lands on inch, millimetre
// and pixel papers, fitted or scaled, centred and turned, and the pages
// that are left empty because their area or scale cannot be plotted.
#include "PrintcoreTestSupport.h"

#include <printcore/engine/PageGeometry.h>
#include <testing/TestLanguage.h>

#include <host/Coordinates.h>
#include <host/Views.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbLayout.h>
#include <drawing/DbLayoutManager.h>
#include <drawing/DbPlotSettingsValidator.h>
#include <drawing/DbViewportTable.h>

#include <climits>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace {

using PlotUtility::PlotLayout;
using PlotUtility::PlotSettings;

// A4 portrait in millimetres, printable 200 x 277 from (5, 10), on a
// 254 dpi device: ten dots a millimetre.
struct PageSetup {
  PlotSettings settings;
  PlotLayout layout;
  // The constructor leaves the settings and layout pointers to the test, which points them at the
  // members above. From then on the object must not be copied, or the copy would still read the
  // original's records.
  PageGeometryInput input;
  // Filled in by the parameterised test alone, for cases that change something in the drawing.
  OdDbDatabase* database = nullptr;

  PageSetup() {
    // 1 is millimetres, 0 inches and 2 pixels, as the cases below use them.
    settings.paperUnits = 1;
    settings.paperWidth = 210;
    settings.paperHeight = 297;
    // The margins leave 210 - 5 - 5 = 200 across and 297 - 10 - 10 = 277 down.
    settings.leftMargin = 5;
    settings.rightMargin = 5;
    settings.topMargin = 10;
    settings.bottomMargin = 10;
    settings.plotType = OdDbPlotSettings::kWindow;
    // No scale is set here, so the record's defaults apply: one drawing unit is one millimetre on
    // paper, or ten dots.
    window(0, 0, 100, 50);
    // Without a present device the geometry counts 300 dpi, which gives 300 / 25.4 = 11.81 dots a
    // millimetre instead of 10.
    input.device.present = true;
    input.device.logPixelsX = 254;
    input.device.logPixelsY = 254;
  }
  // Stores the corners just as given. Sorting them is the geometry's task, which the reversed and
  // crossed windows check.
  void window(double x1, double y1, double x2, double y2) {
    settings.windowXmin = x1;
    settings.windowYmin = y1;
    settings.windowXmax = x2;
    settings.windowYmax = y2;
  }
  // Fitting takes both fields: the standard scale switched on, and its type set to scale-to-fit.
  void fit() {
    settings.useStandardScale = 1;
    settings.stdScaleType = OdDbPlotSettings::kScaleToFit;
  }
  // Paper units to drawing units: 1 to 2 is half scale, so ten dots a millimetre become five dots
  // a drawing unit.
  void customScale(double paper, double drawing) {
    settings.useStandardScale = 0;
    settings.customScaleNumerator = paper;
    settings.customScaleDenominator = drawing;
  }
};

// What a case expects. A field left at NAN is skipped, so a case names just the values it is
// about. The rotation has no such way out: it is compared on each page that is not empty, and 0 is
// expected unless the case says otherwise.
struct ExpectedGeometry {
  bool answer = true;
  double areaMinX = NAN, areaMinY = NAN, areaMaxX = NAN, areaMaxY = NAN;  // NAN: not checked
  // For cases where the size of the area matters but not where it lies.
  double areaSpanX = NAN, areaSpanY = NAN;
  // In dots per drawing unit, not paper units per drawing unit.
  double scale = NAN;
  double originX = NAN, originY = NAN;
  int rotation = 0;
  double printableWidth = NAN, printableHeight = NAN;
  // The area in dots, each direction by its own resolution. At 254 by 127 dpi the 100 x 50 window
  // is 100 * 10 = 1000 dots wide but 50 * 5 = 250 high, and the 277 mm of printable height shrink
  // to 1385 dots.
  double areaWidth = NAN, areaHeight = NAN;
};

struct GeometryCase {
  const char* name;
  // Runs inside the test, after the defaults are in place, so it can override any of them and can
  // reach the open drawing.
  std::function<void(PageSetup&)> prepare;
  ExpectedGeometry expected;
};

// Failures name the case, not its bytes.
void PrintTo(const GeometryCase& which, std::ostream* out) { *out << which.name; }

// The start of most expectations. The helpers below take an expectation by value and return it
// with more fields set, so calls can be nested, as in turnedPage(pageArea(0, 0, 277, 200, 10),
// 90).
ExpectedGeometry pageArea(double x1, double y1, double x2, double y2, double scale) {
  ExpectedGeometry expected;
  expected.areaMinX = x1;
  expected.areaMinY = y1;
  expected.areaMaxX = x2;
  expected.areaMaxY = y2;
  expected.scale = scale;
  return expected;
}
// The origin is in dots too: a plot origin of 3 mm is 30.
ExpectedGeometry pageOrigin(ExpectedGeometry expected, double x, double y) {
  expected.originX = x;
  expected.originY = y;
  return expected;
}
ExpectedGeometry turnedPage(ExpectedGeometry expected, int degrees) {
  expected.rotation = degrees;
  return expected;
}
ExpectedGeometry printableSize(ExpectedGeometry expected, double width, double height) {
  expected.printableWidth = width;
  expected.printableHeight = height;
  return expected;
}
ExpectedGeometry dotSize(ExpectedGeometry expected, double width, double height) {
  expected.areaWidth = width;
  expected.areaHeight = height;
  return expected;
}
ExpectedGeometry pageSpan(double width, double height) {
  ExpectedGeometry expected;
  expected.areaSpanX = width;
  expected.areaSpanY = height;
  return expected;
}
// With the answer false no other expected field is read; the test then checks that the scale and
// the area width are 0.
ExpectedGeometry emptyPage() {
  ExpectedGeometry expected;
  expected.answer = false;
  return expected;
}

// The value goes into rint, so the type has to be RTSHORT. The braces clear the rest of the
// buffer.
void setPlotOffset(short value) {
  resbuf buffer{};
  buffer.restype = RTSHORT;
  buffer.resval.rint = value;
  kvedSetVar(L"PLOTOFFSET", &buffer);
}

class PageGeometry : public PrintcoreTest, public ::testing::WithParamInterface<GeometryCase> {};

// The tolerance is one millionth of the expected value, but never under 1e-6: 2770 dots may be off
// by 0.00277, and an expected 0 still has some room.
void expectGeometryNear(double expected, double actual, const char* what) {
  if (std::isnan(expected)) return;
  EXPECT_NEAR(actual, expected, 1e-6 * std::max(1.0, std::fabs(expected))) << what;
}

TEST_P(PageGeometry, PlacesThePlotAreaOnThePaper) {
  PageSetup setup;
  setup.input.settings = &setup.settings;
  // The pointers, the block and the database are set before prepare runs. That order lets a case
  // take them away again, as the one without a settings record does.
  setup.input.layout = &setup.layout;
  setup.layout.blockId = db->getModelSpaceId();
  setup.database = db;
  GetParam().prepare(setup);
  PlotPageGeometry geometry;
  // Fills the result with nonsense first, so a field that computePageGeometry forgets to write
  // cannot pass as zero by luck.
  std::memset(&geometry, 0x5A, sizeof geometry);
  const ExpectedGeometry& expected = GetParam().expected;
  ASSERT_EQ(computePageGeometry(setup.input, geometry), expected.answer);
  if (!expected.answer) {
    // The nonsense bytes must have been overwritten here as well: an empty page is cleared, not
    // merely refused.
    EXPECT_EQ(geometry.scale, 0.0) << "nothing infinite reaches the proxy";
    EXPECT_EQ(geometry.areaWidth, 0.0);
    return;
  }
  expectGeometryNear(expected.areaMinX, geometry.areaMinX, "area minimum x");
  expectGeometryNear(expected.areaMinY, geometry.areaMinY, "area minimum y");
  expectGeometryNear(expected.areaMaxX, geometry.areaMaxX, "area maximum x");
  expectGeometryNear(expected.areaMaxY, geometry.areaMaxY, "area maximum y");
  expectGeometryNear(expected.areaSpanX, geometry.areaMaxX - geometry.areaMinX, "area width");
  expectGeometryNear(expected.areaSpanY, geometry.areaMaxY - geometry.areaMinY, "area height");
  expectGeometryNear(expected.scale, geometry.scale, "scale");
  expectGeometryNear(expected.originX, geometry.originX, "origin x");
  expectGeometryNear(expected.originY, geometry.originY, "origin y");
  expectGeometryNear(expected.printableWidth, geometry.printableWidth, "printable width");
  expectGeometryNear(expected.printableHeight, geometry.printableHeight, "printable height");
  expectGeometryNear(expected.areaWidth, geometry.areaWidth, "area width in dots");
  expectGeometryNear(expected.areaHeight, geometry.areaHeight, "area height in dots");
  EXPECT_EQ(geometry.rotation, expected.rotation);
  EXPECT_EQ(geometry.areaMinZ, 0.0);
  EXPECT_EQ(geometry.areaMaxZ, 0.0);
  // Needed on its own, because a case may leave the expected scale at NAN and so skip the
  // comparison above.
  EXPECT_TRUE(std::isfinite(geometry.scale) && geometry.scale > 0.0);
}

// Fitting 100 x 50 into 200 x 277 mm less one pixel (0.1 mm at 254 dpi):
// the area spans the printable area from its first pixel centre to its
// last. The proxy flips y (at rotation 0) about the printable height, one
// pixel past the last centre: the origin's y carries that pixel.
const double kFittedScale = 199.9 / 100.0;

// In the plain case the 100 x 50 window comes to 1000 x 500 dots and the 200 x 277 mm to 2000 x
// 2770. Fitted, the width allows 199.9 / 100 = 1.999 mm a unit and the height 276.9 / 50 = 5.538;
// the smaller one wins, and times ten dots it is 19.99.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageGeometry,
    ::testing::Values(
        GeometryCase{"WindowCornersInOrder", [](PageSetup&) {},
                     dotSize(printableSize(pageArea(0, 0, 100, 50, 10), 2000, 2770), 1000, 500)},
        GeometryCase{"WindowCornersReversed", [](PageSetup& s) { s.window(100, 50, 0, 0); },
                     pageArea(0, 0, 100, 50, 10)},
        GeometryCase{"WindowCornersCrossed", [](PageSetup& s) { s.window(0, 50, 100, 0); },
                     pageArea(0, 0, 100, 50, 10)},
        GeometryCase{"ExtentsOfASinglePoint",
                     [](PageSetup& s) {
                       s.settings.plotType = OdDbPlotSettings::kExtents;
                       // A point has no size to plot, so the area is widened to 2 x 2.
                       s.layout.extentsMin = s.layout.extentsMax = OdGePoint3d(5, 5, 0);
                     },
                     pageSpan(2, 2)},
        GeometryCase{"ExtentsOfABox",
                     [](PageSetup& s) {
                       s.settings.plotType = OdDbPlotSettings::kExtents;
                       s.layout.extentsMin = OdGePoint3d(0, 0, 0);
                       s.layout.extentsMax = OdGePoint3d(30, 20, 0);
                     },
                     pageSpan(30, 20)},
        GeometryCase{"LimitsInAPlanView",
                     [](PageSetup& s) {
                       s.settings.plotType = OdDbPlotSettings::kLimits;
                       // Negative limits must survive: the area starts at (-10, -20) and is not
                       // moved to the origin.
                       s.layout.limitsMin = OdGePoint2d(-10, -20);
                       s.layout.limitsMax = OdGePoint2d(420, 297);
                     },
                     pageArea(-10, -20, 420, 297, 10)},
        GeometryCase{"LimitsInAPlanViewOfAFrontUcs",
                     [](PageSetup& s) {
                       OdGeMatrix3d front;
                       // The UCS has its x axis along the world's x, its y axis along the world's
                       // z, and so its z axis along the world's -y.
                       front.setCoordSystem(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 0, 1),
                                            OdGeVector3d(0, -1, 0));
                       ASSERT_EQ(kvedSetCurrentUCS(front), eOk);
                       KvViewState view = zarnCurrentView();
                       // Whether a view is a plan view is judged against the current UCS. Judged
                       // against the world this one would be a front view, and the extents would
                       // be plotted instead of the limits.
                       view.direction = OdGeVector3d(0, -1, 0);  // down the UCS's z axis
                       ASSERT_TRUE(zarnSetCurrentView(view));
                       s.settings.plotType = OdDbPlotSettings::kLimits;
                       s.layout.limitsMin = OdGePoint2d(-10, -20);
                       s.layout.limitsMax = OdGePoint2d(420, 297);
                       // Extents that differ from the limits, so that picking the wrong pair
                       // shows.
                       s.layout.extentsMin = OdGePoint3d(0, 0, 0);
                       s.layout.extentsMax = OdGePoint3d(30, 20, 7);
                     },
                     pageArea(-10, -20, 420, 297, 10)},
        GeometryCase{"LimitsInANonPlanViewPlotTheExtents",
                     [](PageSetup& s) {
                       KvViewState view = zarnCurrentView();
                       // The UCS is not changed in this case, so this direction is no plan view.
                       // Seen from the front, the 30 x 20 x 7 box is 30 wide and 7 high, and its
                       // 20 along y are depth.
                       view.direction = OdGeVector3d(0, -1, 0);  // looking north: x stays across, z up
                       ASSERT_TRUE(zarnSetCurrentView(view));
                       s.settings.plotType = OdDbPlotSettings::kLimits;
                       s.layout.limitsMin = OdGePoint2d(0, 0);
                       s.layout.limitsMax = OdGePoint2d(420, 297);
                       s.layout.extentsMin = OdGePoint3d(0, 0, 0);
                       s.layout.extentsMax = OdGePoint3d(30, 20, 7);
                     },
                     pageSpan(30, 7)},
        GeometryCase{"DisplayOfModelSpaceIsTheActiveViewport",
                     [](PageSetup& s) {
                       s.settings.plotType = OdDbPlotSettings::kDisplay;
                       OdDbViewportTableRecordPtr active =
                           s.database->getActiveViewportId().openObject(OdDb::kForWrite);
                       // The area is the centre plus and minus half the size: 50 - 50 to 50 + 50
                       // across, and 40 - 30 to 40 + 30 up.
                       active->setCenterPoint(OdGePoint2d(50, 40));
                       active->setWidth(100);
                       active->setHeight(60);
                     },
                     pageArea(0, 10, 100, 70, 10)},
        GeometryCase{"AViewNotFoundPlotsTheCurrentView",
                     [](PageSetup& s) {
                       KvViewState view = zarnCurrentView();
                       // A height of 8 about y = 20 gives 16 to 24. The width follows from the
                       // shape of the screen: 4 times its width over its height to either side of
                       // x = 10.
                       view.center = OdGePoint2d(10, 20);
                       view.height = 8;
                       ASSERT_TRUE(zarnSetCurrentView(view));
                       s.settings.plotType = OdDbPlotSettings::kView;
                       s.settings.viewName = L"Nowhere";
                     },
                     pageArea(10 - 4.0 * kZarnScreenWidth / kZarnScreenHeight, 16,
                              10 + 4.0 * kZarnScreenWidth / kZarnScreenHeight, 24, 10)},
        GeometryCase{"DisplayWithoutALayoutBlock", [](PageSetup& s) {
                       s.settings.plotType = OdDbPlotSettings::kDisplay;
                       // With no block there is no telling which space's display is meant, so the
                       // page stays empty.
                       s.layout.blockId = OdDbObjectId();
                     },
                     emptyPage()},
        GeometryCase{"LayoutAtHalfScaleFromTheRecord",
                     [](PageSetup& s) {
                       s.settings.plotType = OdDbPlotSettings::kLayout;
                       // Unlike a display, a layout can do without its block: paper and scale then
                       // come from the settings record.
                       s.layout.blockId = OdDbObjectId();
                       s.customScale(1, 2);
                       // At 1 to 2 the printable 200 x 277 mm cover 400 x 554 units. The image
                       // origin is taken off as it stands, not divided by the scale, so x runs
                       // from -10 to 390.
                       s.settings.paperImageOriginX = 10;
                     },
                     pageArea(-10, 0, 390, 554, 5)},
        GeometryCase{"LayoutTurnedSwapsThePrintableArea",
                     [](PageSetup& s) {
                       s.settings.plotType = OdDbPlotSettings::kLayout;
                       s.layout.blockId = OdDbObjectId();
                       // Rotation 1 is 90 degrees. The area is then 277 wide and 200 high.
                       s.settings.plotRotation = 1;
                     },
                     turnedPage(pageArea(0, 0, 277, 200, 10), 90)},
        GeometryCase{"FitInMillimetres", [](PageSetup& s) { s.fit(); }, pageArea(0, 0, 100, 50, kFittedScale * 10)},
        GeometryCase{"FitBelowTheTwoPixelLimitUsesTheStandardScale",
                     [](PageSetup& s) {
                       s.fit();
                       // The fallback for a paper too narrow to fit anything on: 2 mm a unit times
                       // ten dots gives the expected 20.
                       s.settings.stdScale = 2;
                       s.settings.paperWidth = 10.15;  // printable 0.15 mm, two pixels 0.2 mm
                     },
                     pageArea(0, 0, 100, 50, 20)},
        GeometryCase{"UncentredKeepsThePlotOrigin",
                     [](PageSetup& s) {
                       // The centred flag alone does not centre the plot. The origin stays 3 mm
                       // and 4 mm, which is 30 dots across and 40 + 1 = 41 up, the 1 being the
                       // pixel of the y flip.
                       s.settings.plotCentered = 1;
                       s.settings.plotOriginX = 3;
                       s.settings.plotOriginY = 4;
                     },
                     pageOrigin(pageArea(0, 0, 100, 50, 10), 30, 41)},
        // Older drawings mark an origin never set with -1e20.
        GeometryCase{"AnUnsetOriginIsTheCorner",
                     [](PageSetup& s) {
                       // The mark counts as 0 in both directions, which leaves just the flip's
                       // pixel in y.
                       s.settings.plotOriginX = -1e20;
                       s.settings.plotOriginY = -1e20;
                     },
                     pageOrigin(pageArea(0, 0, 100, 50, 10), 0, 1)},
        GeometryCase{"AnUnsetOriginOfACentredSetupIsTheCentre",
                     [](PageSetup& s) {
                       // Half of what is left over: (1999 - 1000) / 2 = 499.5 across, and (2769 -
                       // 500) / 2 + 1 = 1135.5 up.
                       s.settings.plotCentered = 1;
                       s.settings.plotOriginX = -1e20;
                       s.settings.plotOriginY = -1e20;
                     },
                     pageOrigin(pageArea(0, 0, 100, 50, 10), 499.5, 1135.5)},
        GeometryCase{"CentredWhenTheEngineComputesOffsets",
                     [](PageSetup& s) {
                       s.settings.plotCentered = 1;
                       // This switch makes the centred flag count even though the plot origin is
                       // not marked as unset.
                       s.input.computePlotOffsets = true;
                     },
                     pageOrigin(pageArea(0, 0, 100, 50, 10), 499.5, 1135.5)},
        GeometryCase{"CentredOnATurnedPaper",
                     [](PageSetup& s) {
                       s.settings.plotCentered = 1;
                       // A turned paper has the same effect as computed offsets: the plot is
                       // centred again.
                       s.input.paperTurned = true;
                     },
                     pageOrigin(pageArea(0, 0, 100, 50, 10), 499.5, 1135.5)},
        GeometryCase{"CentredWithPlotOffsetOneAddsTheMargins",
                     [](PageSetup& s) {
                       s.settings.plotCentered = 1;
                       s.input.computePlotOffsets = true;
                       // With PLOTOFFSET at 1 the offset counts from the paper's edge, so the
                       // margins are added: 5 mm make 499.5 + 50 = 549.5, and 10 mm make 1135.5 +
                       // 100 = 1235.5.
                       setPlotOffset(1);
                     },
                     pageOrigin(pageArea(0, 0, 100, 50, 10), 549.5, 1235.5)},
        GeometryCase{"CentredFitTouchesTheFittedSides",
                     [](PageSetup& s) {
                       // The fitted width fills the 1999 dots, so nothing is left to share out in
                       // x. In y, (276.9 - 99.95) / 2 mm remain on each side, 884.75 dots, and the
                       // flip adds 1.
                       s.fit();
                       s.settings.plotCentered = 1;
                       s.input.computePlotOffsets = true;
                     },
                     pageOrigin(pageArea(0, 0, 100, 50, kFittedScale * 10), 0, (276.9 - 50 * kFittedScale) / 2 * 10 + 1)},
        GeometryCase{"Rotation90FitsTheTurnedArea",
                     [](PageSetup& s) {
                       s.fit();
                       // Turned by 90 degrees, the side of 100 runs along the paper's height. That
                       // allows 276.9 / 100 = 2.769 and the other side 199.9 / 50 = 3.998, so
                       // 2.769 decides.
                       s.settings.plotRotation = 1;
                     },
                     turnedPage(pageArea(0, 0, 100, 50, 276.9 / 100 * 10), 90)},
        GeometryCase{"Rotation180", [](PageSetup& s) { s.settings.plotRotation = 2; },
                     turnedPage(pageArea(0, 0, 100, 50, 10), 180)},
        GeometryCase{"Rotation270FitsTheTurnedArea",
                     [](PageSetup& s) {
                       s.fit();
                       // Rotation 3 is 270 degrees, which lays the sides the same way as 90 and so
                       // gives the same scale.
                       s.settings.plotRotation = 3;
                     },
                     turnedPage(pageArea(0, 0, 100, 50, 276.9 / 100 * 10), 270)},
        GeometryCase{"InchPaperAtOneInchADrawingUnit",
                     [](PageSetup& s) {
                       // One drawing unit is now one inch, 254 dots, so the 10 x 5 window comes to
                       // 2540 x 1270.
                       s.settings.paperUnits = 0;
                       s.window(0, 0, 10, 5);
                     },
                     dotSize(pageArea(0, 0, 10, 5, 254), 2540, 1270)},
        GeometryCase{"InchPaperFitted",
                     [](PageSetup& s) {
                       s.settings.paperUnits = 0;
                       // The paper size stays in millimetres even when the units are inches: the
                       // width is still 2000 dots, and 1999 / 10 = 199.9 dots a unit is the
                       // smaller of the two scales.
                       s.fit();
                       s.window(0, 0, 10, 5);
                     },
                     pageArea(0, 0, 10, 5, 1999.0 / 10.0)},
        GeometryCase{"PixelPaperFitted",
                     [](PageSetup& s) {
                       // On pixel paper a paper unit is one dot, whatever the resolution. The
                       // height decides the fit, but barely: 1199 / 600 = 1.99833 against 1599 /
                       // 800 = 1.99875.
                       s.settings.paperUnits = 2;
                       s.settings.paperWidth = 1600;
                       s.settings.paperHeight = 1200;
                       s.settings.leftMargin = s.settings.rightMargin = 0;
                       s.settings.topMargin = s.settings.bottomMargin = 0;
                       s.fit();
                       s.window(0, 0, 800, 600);
                     },
                     printableSize(pageArea(0, 0, 800, 600, 1199.0 / 600.0), 1600, 1200)},
        GeometryCase{"UnequalResolutionsStretchTheAreaHeight",
                     [](PageSetup& s) { s.input.device.logPixelsY = 127; },
                     dotSize(printableSize(pageArea(0, 0, 100, 50, 10), 2000, 1385), 1000, 250)},
        GeometryCase{"NoOutputDeviceCountsThreeHundredDpi",
                     [](PageSetup& s) { s.input.device = PageDeviceMetrics(); },
                     pageArea(0, 0, 100, 50, 300 / 25.4)},
        GeometryCase{"NoSettingsRecord", [](PageSetup& s) { s.input.settings = nullptr; }, emptyPage()},
        GeometryCase{"ZeroCustomDenominator", [](PageSetup& s) { s.customScale(1, 0); }, emptyPage()},
        GeometryCase{"ZeroCustomNumerator", [](PageSetup& s) { s.customScale(0, 1); }, emptyPage()},
        GeometryCase{"ZeroStandardScale",
                     [](PageSetup& s) {
                       s.settings.useStandardScale = 1;
                       // Any type other than scale-to-fit will do here, since it is the stored
                       // scale of 0 that has to empty the page.
                       s.settings.stdScaleType = 16;
                       s.settings.stdScale = 0;
                     },
                     emptyPage()},
        GeometryCase{"LayoutWithAZeroDenominator",
                     [](PageSetup& s) {
                       s.settings.plotType = OdDbPlotSettings::kLayout;
                       s.layout.blockId = OdDbObjectId();
                       // The printable area is divided by the scale to get a layout's area, so a
                       // zero denominator has to be caught before that.
                       s.customScale(1, 0);
                     },
                     emptyPage()},
        GeometryCase{"FitOverEqualWindowCorners",
                     [](PageSetup& s) {
                       s.fit();
                       // Unlike extents of a single point, a window without size is not widened,
                       // so there is nothing to fit.
                       s.window(7, 7, 7, 7);
                     },
                     emptyPage()},
        GeometryCase{"FitOverAnUnknownPlotType",
                     [](PageSetup& s) {
                       s.fit();
                       // A plot type outside the known ones gives no area, and so no fitted scale
                       // either.
                       s.settings.plotType = 6;
                     },
                     emptyPage()}),
    [](const auto& info) { return std::string(info.param.name); });

using PageGeometryChecks = PrintcoreTest;

// In the user's language.
TEST_F(PageGeometryChecks, AnEmptyPageSaysWhyOnTheCommandLine) {
  // Each language brings its own three messages, and both go through the same three situations.
  const struct {
    const char* language;
    const wchar_t* noScale;
    const wchar_t* noArea;
    const wchar_t* offPaper;
  } languages[] = {{"en", L"the plot scale is zero or not a number", L"the plot area is empty",
                    L"the plot area lies off the paper"},
                   {"zh-CN", L"打印比例为零或不是数字", L"打印区域为空", L"打印区域位于图纸之外"}};
  for (const auto& l : languages) {
    ScopedLanguage language(l.language);
    PageSetup setup;
    setup.input.settings = &setup.settings;
    setup.input.layout = &setup.layout;
    PlotPageGeometry geometry;
    zarnCommandLine().clear();
    // The window is still sound here, so the scale is the only thing to complain about.
    setup.customScale(1, 0);
    EXPECT_FALSE(computePageGeometry(setup.input, geometry));
    EXPECT_NE(transcript().find(l.noScale), std::wstring::npos) << transcript();
    zarnCommandLine().clear();
    // Now it is the other way round: fitting needs no given scale, but the window has shrunk to a
    // point.
    setup.fit();
    setup.window(3, 3, 3, 3);
    EXPECT_FALSE(computePageGeometry(setup.input, geometry));
    EXPECT_NE(transcript().find(l.noArea), std::wstring::npos) << transcript();
    // Placed wholly off the paper: the page is drawn, and said to be blank.
    zarnCommandLine().clear();
    setup.window(0, 0, 100, 50);
    setup.customScale(1, 1);
    // At 1 to 1 the window is 100 mm wide on 200 mm of printable width. Moved by -101 it ends at
    // -1, and moved by 201 it starts beyond 200, so both miss the paper.
    for (const double offset : {-101.0, 201.0}) {
      setup.settings.plotOriginX = offset;
      EXPECT_TRUE(computePageGeometry(setup.input, geometry));
    }
    // At -99 the last millimetre still lies on the paper, so this page must not add a third
    // message.
    setup.settings.plotOriginX = -99.0;
    EXPECT_TRUE(computePageGeometry(setup.input, geometry));
    const std::wstring said = transcript();
    int times = 0;
    // Counts how often the message appears. Each search starts one character after the last hit,
    // so no hit is found twice.
    for (size_t at = said.find(l.offPaper); at != std::wstring::npos; at = said.find(l.offPaper, at + 1)) ++times;
    EXPECT_EQ(times, 2) << said;
    setup.settings.plotOriginX = 0.0;
  }
}

// Margins beyond any device (a damaged drawing's) put the printable
// corner at the far end of the dots instead of overflowing them.
TEST_F(PageGeometryChecks, MarginsBeyondAnyDeviceStopAtTheEndOfTheDots) {
  PageSetup setup;
  setup.input.settings = &setup.settings;
  setup.input.layout = &setup.layout;
  // At ten dots a millimetre this is 1e13 dots, far above INT_MAX, which is about 2.1e9. The top
  // margin goes just as far below INT_MIN.
  setup.settings.leftMargin = 1e12;
  setup.settings.topMargin = -1e12;
  // The paper is larger still, so its printable size stays positive and the page is not given up
  // as empty.
  setup.settings.paperWidth = 3e12;
  setup.settings.paperHeight = 3e12;
  setup.input.device.physicalOffsetY = 12;
  PlotPageGeometry geometry;
  ASSERT_TRUE(computePageGeometry(setup.input, geometry));
  EXPECT_EQ(geometry.printableLeft, INT_MAX);
  // The device's offset is taken off after the dots were limited. The result lies below INT_MIN,
  // so the expected value is worked out as a double.
  EXPECT_EQ(geometry.printableTop, static_cast<double>(INT_MIN) - 12);
}

TEST_F(PageGeometryChecks, CarriesTheDeviceCorners) {
  PageSetup setup;
  setup.input.settings = &setup.settings;
  setup.input.layout = &setup.layout;
  // The offsets are in dots and are subtracted from the margins in dots: 50 - 12 = 38 on the left
  // and 100 - 20 = 80 at the top.
  setup.input.device.physicalOffsetX = 12;
  setup.input.device.physicalOffsetY = 20;
  setup.input.otherDevice = true;
  // Calibration is passed along unchanged. The two factors differ, so swapped ones would show.
  setup.input.calibrationScaleX = 1.01;
  setup.input.calibrationScaleY = 0.99;
  setup.settings.leftMargin = 5.04;  // 50.4 dots round to 50
  PlotPageGeometry geometry;
  ASSERT_TRUE(computePageGeometry(setup.input, geometry));
  EXPECT_EQ(geometry.printableLeft, 50 - 12);
  EXPECT_EQ(geometry.printableTop, 100 - 20);
  EXPECT_EQ(geometry.otherDevice, 1);
  EXPECT_EQ(geometry.reservedFlag, 0);
  EXPECT_EQ(geometry.calibrationScaleX, 1.01);
  EXPECT_EQ(geometry.calibrationScaleY, 0.99);
  // The full sheet in millimetres, not the printable part and not dots.
  EXPECT_EQ(geometry.paperWidth, 210.0);
  EXPECT_EQ(geometry.paperHeight, 297.0);
  EXPECT_EQ(geometry.reserved[0], 0.0);
}

TEST_F(PageGeometryChecks, ALayoutPlotReadsTheLayoutsOwnPaperAndScale) {
  OdDbObjectId blockId;
  double width = 0, height = 0, left = 0, bottom = 0, right = 0, top = 0;
  {
    // The braces end the life of this layout, which is open for writing, before
    // computePageGeometry has to read it.
    OdDbLayoutPtr layout = OdDbLayoutManager::findLayoutNamed(db, L"Layout1").openObject(OdDb::kForWrite);
    ASSERT_FALSE(layout.isNull());
    OdDbPlotSettingsValidatorDirect* direct = oddbPlotSettingsValidatorDirect();
    direct->setPlotPaperUnits(layout.get(), OdDbPlotSettings::kMillimeters);
    direct->setPlotRotation(layout.get(), OdDbPlotSettings::k0degrees);
    // At 1 to 4 a printable millimetre covers four drawing units, hence the factor 4 in the checks
    // below.
    direct->setCustomPrintScale(layout.get(), 1, 4);
    // Size and margins are read back after the setters have run, because the expected area is
    // worked out from them.
    layout->getPlotPaperSize(width, height);
    layout->getPlotPaperMargins(left, bottom, right, top);
    blockId = layout->getBlockTableRecordId();
  }
  // Without a printable width the comparison below would be about an empty area.
  ASSERT_GT(width - left - right, 0.0);
  PageSetup setup;
  setup.settings.plotType = OdDbPlotSettings::kLayout;
  setup.customScale(1, 1);  // the record's scale gives way to the layout's
  // The record says inches where the layout says millimetres, and this too must give way.
  setup.settings.paperUnits = 0;
  setup.layout.blockId = blockId;
  setup.input.settings = &setup.settings;
  setup.input.layout = &setup.layout;
  PlotPageGeometry geometry;
  ASSERT_TRUE(computePageGeometry(setup.input, geometry));
  // The record's own 1 to 1 scale and 200 mm of printable width would give a width of 200 here, so
  // a match shows that the layout was read.
  EXPECT_NEAR(geometry.areaMaxX - geometry.areaMinX, (width - left - right) * 4, 1e-9);
  EXPECT_NEAR(geometry.areaMaxY - geometry.areaMinY, (height - top - bottom) * 4, 1e-9);
}

}  // namespace
