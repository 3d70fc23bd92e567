// The printer proxy's output primitives on the trace driver's record:
// lines, polygons, curves, shells, text, images, self-drawing objects and
// colour-blended triangles.
#include "ProxyTestSupport.h"

#include <printcore/engine/BezierFlattener.h>

#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbLine.h>
#include <drawing/GiRasterImage.h>

#include <plot/JwImage.h>

#include <win32/Gdi.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace proxy_output_test {

// A proxy on a 300 dpi trace page, drawing (x, y) at (10 x, 2000 - 10 y)
// with the entity's own colours.
class ProxyOutput : public ProxyTrace {
 protected:
  // The tests that draw through the proxy start from this state. With the defaults a line is
  // recorded with colour 0000FF and a pen 3 dots wide: a lineweight of 25 hundredths of a
  // millimetre at 300 dpi is 25 / 2540 * 300 = 2.95 dots, rounded. The drawing's y grows upward
  // and the page's downward, so point (10, 10) lands on dot (100, 1900). Tests that change a trace
  // capability do so before this call.
  void startDrawing(OdUInt32 colour = 0xC3000001u, OdInt32 lineweight = 25) {
    startPage(300);
    proxy.setPlotStyleSource(1.0, nullptr, true);
    proxy.setPlotTransform(squarePage(10));
    const KvPlotTraits traits = traitsOf(colour, lineweight);
    proxy.setTraits(&traits);
  }
  // The record without the page set-up's scale line.
  std::vector<std::string> drawing() {
    // A search with rfind from position 0 can match only at the front, so it is a prefix test here
    // and throughout these tests. Only a scale line in first place is removed; one recorded later
    // stays in the result.
    std::vector<std::string> lines = pageTrace();
    if (!lines.empty() && lines.front().rfind("Scale ", 0) == 0) lines.erase(lines.begin());
    return lines;
  }
  // The record's saved states, clips and lines of the kind, each by its
  // first two words.
  std::vector<std::string> statesAnd(const std::string& kind) {
    // Cutting at the second space leaves the order of states and clips visible without their
    // details: "Clip polygons=1 [401,1901 ..." becomes "Clip polygons=1". A line with a single
    // space, such as "Save 1", has no second one, so find returns npos and substr keeps the whole
    // line. Pass the kind with its trailing space, or longer words that begin the same way match
    // too.
    std::vector<std::string> seen;
    for (const std::string& line : drawing())
      if (line.rfind("Save", 0) == 0 || line.rfind("Restore", 0) == 0 || line.rfind("Clip polygons", 0) == 0 ||
          line.rfind(kind, 0) == 0)
        seen.push_back(line.substr(0, line.find(' ', line.find(' ') + 1)));
    return seen;
  }
};

// Finite, and still finite after the page's factor of 10, but far beyond the range of int, so a
// mapped coordinate cannot be held as a device dot.
const double kHuge = 1e300;
// An ordinary horizontal line from dot (100, 1900) to (200, 1900), with no overflowing coordinate
// in it.
const OdGePoint3d kHugeFree[2] = {OdGePoint3d(10, 10, 0), OdGePoint3d(20, 10, 0)};

// ---------------------------------------------------------------- polylines and polygons

TEST_F(ProxyOutput, TwoIdenticalPointsDrawADotOfTheMinimumWidth) {
  startDrawing();
  // Both points map to dot (100, 1900). A line without length would leave no mark, so the second
  // end is expected two dots to the right, at 102, while the pen keeps its usual width of 3.
  const OdGePoint3d same[2] = {OdGePoint3d(10, 10, 0), OdGePoint3d(10, 10, 0)};
  proxy.polyline(2, same);
  EXPECT_EQ(drawing(), (std::vector<std::string>{"Pen style=00010000 width=3 colour=0000FF brush=0 hatch=00000000",
                                                 "Polyline 2: 100,1900 102,1900"}));
}

// Nothing has been drawn through this proxy before, so the dot cannot depend on a point left over
// from an earlier call. Dot (300, 1700) again gets its second end two dots to the right.
TEST_F(ProxyOutput, ASinglePointOfAFreshProxyDrawsAsADotToo) {
  startDrawing();
  const OdGePoint3d one(30, 30, 0);
  proxy.polyline(1, &one);
  EXPECT_EQ(linesStarting("Polyline"), std::vector<std::string>{"Polyline 2: 300,1700 302,1700"});
}

TEST_F(ProxyOutput, OverflowedAndRepeatedPointsAreDropped) {
  startDrawing();
  // Of the six points two survive: 100,1900 and 200,1900. The point at 10.01 maps to 100.1, which
  // rounds to the same dot as the first and is dropped as a repeat, even though an overflowed
  // point lies between them in the list. The last two are lost to a huge y and to a NaN.
  const OdGePoint3d points[6] = {OdGePoint3d(10, 10, 0),    OdGePoint3d(kHuge, 10, 0),
                                 OdGePoint3d(10.01, 10, 0), OdGePoint3d(20, 10, 0),
                                 OdGePoint3d(20, -kHuge, 0), OdGePoint3d(std::nan(""), 0, 0)};
  proxy.polyline(6, points);
  // With both points overflowed nothing is left to draw, so neither the polyline nor the polygon
  // adds a line to the record.
  const OdGePoint3d lost[2] = {OdGePoint3d(kHuge, 0, 0), OdGePoint3d(-kHuge, 0, 0)};
  proxy.polyline(2, lost);
  proxy.polygon(2, lost, 0);
  // 2.15e8 * 10 = 2.15e9 is just above INT_MAX (2147483647), so this point is dropped as well. The
  // one that remains is drawn as a dot, which is the expected "0,2000 2,2000".
  const OdGePoint3d justOutside[2] = {OdGePoint3d(2.15e8, 0, 0), OdGePoint3d(0, 0, 0)};
  proxy.polyline(2, justOutside);
  // A dot at the int range's right edge (off the page, so culled) does not overflow.
  const OdGePoint3d edge((static_cast<double>(INT_MAX) - 500) / 10 + 50, 0, 0);
  // The x maps to (INT_MAX - 500) + 500 = INT_MAX, where adding the dot's two dots in int
  // arithmetic would wrap round. The call has to pass without that and leaves no polyline in the
  // record.
  proxy.polyline(1, &edge);
  EXPECT_EQ(linesStarting("Polyline"), (std::vector<std::string>{"Polyline 2: 100,1900 200,1900",
                                                                   "Polyline 2: 0,2000 2,2000"}));
}

TEST_F(ProxyOutput, OutputWhollyOutsideTheClipBoxIsDroppedBeforeAnyDeviceCall) {
  startDrawing();
  // The box covers the dots 0 to 500 both ways. A y of 10 lands on dot 1900, below the box, for
  // the polyline and the polygon alike; y values of 190 and 195 land on 100 and 50, inside it.
  proxy.setClipRect(RECT{0, 0, 500, 500});
  const OdGePoint3d below[2] = {OdGePoint3d(10, 10, 0), OdGePoint3d(20, 10, 0)};
  proxy.polyline(2, below);
  proxy.polygon(2, below, 0);
  const OdGePoint3d inside[2] = {OdGePoint3d(10, 190, 0), OdGePoint3d(20, 195, 0)};
  proxy.polyline(2, inside);
  EXPECT_EQ(linesStarting("Poly"), std::vector<std::string>{"Polyline 2: 100,100 200,50"});
}

// The plot area (dots 100 to 400 across, 1500 to 1900 down) cuts lines and
// fills before the device sees them: a line on its edge stays whole, a run
// leaving and coming back is two runs, a fill ends at the edge, a line
// beyond it is dropped; without the area the same line is drawn whole.
TEST_F(ProxyOutput, ThePlotAreaCutsLinesAndFillsAtItsEdgeAndKeepsLinesOnIt) {
  startDrawing();
  // The right and bottom edges of a RECT are exclusive, so 401 and 1901 make dots 400 and 1900 the
  // last ones inside. That is why the line at dot row 1900 survives whole and the cuts below fall
  // at 400.
  const RECT area{100, 1500, 401, 1901};
  proxy.setAreaClip(&area);
  const OdGePoint3d onEdge[2] = {OdGePoint3d(10, 10, 0), OdGePoint3d(40, 10, 0)};
  proxy.polyline(2, onEdge);
  const OdGePoint3d crossing[3] = {OdGePoint3d(20, 20, 0), OdGePoint3d(60, 20, 0), OdGePoint3d(60, 30, 0)};
  proxy.polyline(3, crossing);
  // In dots the run goes from (50, 1800) to (150, 1800), up to row 1450, across to x = 250 and
  // back down to (350, 1800). Row 1450 lies above the area, so the part across is lost. The first
  // run ends at 150,1500 and the second starts at 250,1500.
  const OdGePoint3d outAndBack[6] = {OdGePoint3d(5, 20, 0),  OdGePoint3d(15, 20, 0), OdGePoint3d(15, 55, 0),
                                     OdGePoint3d(25, 55, 0), OdGePoint3d(25, 20, 0), OdGePoint3d(35, 20, 0)};
  proxy.polyline(6, outAndBack);
  const OdGePoint3d beyond[2] = {OdGePoint3d(10, 5, 0), OdGePoint3d(40, 5, 0)};
  proxy.polyline(2, beyond);
  // The triangle has its corners at dots (300, 1900), (600, 1900) and (300, 1600). Cutting at x =
  // 400 replaces the right corner by two points, 400,1900 and 400,1700 on the slanted side, so the
  // fill is recorded with four points.
  const OdGePoint3d triangle[3] = {OdGePoint3d(30, 10, 0), OdGePoint3d(60, 10, 0), OdGePoint3d(30, 40, 0)};
  proxy.polygon(3, triangle, 0);
  proxy.setAreaClip(nullptr);
  proxy.polyline(3, crossing);
  EXPECT_EQ(linesStarting("Poly"), (std::vector<std::string>{
                                       "Polyline 2: 100,1900 400,1900",
                                       "Polyline 2: 200,1800 400,1800",
                                       "Polyline 3: 100,1800 150,1800 150,1500",
                                       "Polyline 3: 250,1500 250,1800 350,1800",
                                       "Polyline 4: 300,1900 400,1900 400,1700 300,1600",
                                       "Polyline 3: 200,1800 600,1800 600,1700",
                                   }));
}

// Text the device lays out itself without advances has no box here: within
// the plot area it is drawn in a state of its own whose clip is cut to the
// area, put back after; without the area it is drawn as it comes.
TEST_F(ProxyOutput, DeviceTextWithinAPlotAreaIsClippedToItInAStateOfItsOwn) {
  startDrawing();
  LOGFONTW font{};
  wcscpy(font.lfFaceName, L"Arial");
  // The page's clip goes to the device ahead of the first text and before its Save. Restore 1
  // therefore brings that clip back, and the second text follows without another clip line.
  proxy.setClipRect(RECT{0, 0, 2000, 2000});
  const RECT area{100, 1500, 401, 1901};
  proxy.setAreaClip(&area);
  // In these tests textOut answers 1 when it has drawn the text. The proxy's text method uses the
  // opposite convention: 0 for drawn and 1 for declined.
  EXPECT_EQ(proxy.textOut(&font, 350, 1800, L"AB", 2, nullptr), 1);
  proxy.setAreaClip(nullptr);
  EXPECT_EQ(proxy.textOut(&font, 350, 1800, L"AB", 2, nullptr), 1);
  EXPECT_EQ(statesAnd("Text "), (std::vector<std::string>{"Clip polygons=1", "Save 1", "Clip polygons=1",
                                                         "Text 350,1800", "Restore 1", "Text 350,1800"}));
  // The page's clip, then the area within it.
  EXPECT_EQ(linesStarting("Clip polygons="),
            (std::vector<std::string>{"Clip polygons=1 [2000,2000 0,2000 0,0 2000,0]",
                                      "Clip polygons=1 [401,1901 100,1901 100,1500 401,1500]"}));
}

// With its advances a run has a box: glyphs lie within twice the font's
// height of its line. A run that far inside the plot area is drawn as it
// comes; one nearer the area's edge, or turned toward it, is cut to the
// area in a state of its own.
TEST_F(ProxyOutput, DeviceTextWithAdvancesIsCutToThePlotAreaOnlyNearItsEdge) {
  startDrawing();
  LOGFONTW font{};
  wcscpy(font.lfFaceName, L"Arial");
  font.lfHeight = -20;
  // With a font height of 20 the box reaches 40 dots beyond the run. The first run goes from x =
  // 150 to 170, so its box spans 110 to 210 across and 1660 to 1740 down, inside the area. The
  // second starts at 350, and 370 + 40 = 410 passes the right edge at 401, so it gets a state and
  // a clip.
  const double advances[2] = {10, 10};
  proxy.setClipRect(RECT{0, 0, 2000, 2000});
  const RECT area{100, 1500, 401, 1901};
  proxy.setAreaClip(&area);
  EXPECT_EQ(proxy.textOut(&font, 150, 1700, L"AB", 2, advances), 1);
  EXPECT_EQ(proxy.textOut(&font, 350, 1700, L"AB", 2, advances), 1);
  LOGFONTW turned = font;
  // Escapement counts tenths of a degree counter-clockwise, so -900 is a quarter turn clockwise.
  // The advances of 50 + 50 carry the run from row 1780 to 1880, and 1880 + 40 = 1920 passes the
  // area's bottom at 1901. Laid out horizontally the same run would have a box of 110 to 290 by
  // 1740 to 1820 and would need no clip, so this case shows that the box turns with the text.
  turned.lfEscapement = -900;  // running down the sheet, toward the area's bottom
  const double far[2] = {50, 50};
  EXPECT_EQ(proxy.textOut(&turned, 150, 1780, L"AB", 2, far), 1);
  proxy.setAreaClip(nullptr);
  EXPECT_EQ(statesAnd("Text "), (std::vector<std::string>{"Clip polygons=1", "Text 150,1700", "Save 1",
                                                         "Clip polygons=1", "Text 350,1700", "Restore 1", "Save 2",
                                                         "Clip polygons=1", "Text 150,1780", "Restore 2"}));
}

TEST_F(ProxyOutput, ACollinearPolygonIsOutlinedAndAnAreaIsFilledThroughAPath) {
  startDrawing();
  // The four points lie on one diagonal and enclose no area. A fill would show nothing, so the
  // polygon is drawn directly with the lineweight's pen, 3 dots wide.
  const OdGePoint3d collinear[4] = {OdGePoint3d(10, 10, 0), OdGePoint3d(20, 20, 0), OdGePoint3d(40, 40, 0),
                                    OdGePoint3d(30, 30, 0)};
  proxy.polygon(4, collinear, 0);
  const OdGePoint3d triangle[3] = {OdGePoint3d(10, 10, 0), OdGePoint3d(50, 10, 0), OdGePoint3d(30, 40, 0)};
  proxy.polygon(3, triangle, 0);
  // Takes just the first two corners of the triangle. The fill before it selected a pen of width
  // 0, and the expected record shows the pen of width 3 being selected again for this line;
  // without that it would come out as a hairline.
  proxy.polyline(2, triangle);
  const std::vector<std::string> expected = {
      "Pen style=00010000 width=3 colour=0000FF brush=0 hatch=00000000",
      "Brush style=0 colour=0000FF",
      "Polygon 4: 100,1900 200,1800 400,1600 300,1700",
      "Pen style=00010000 width=0 colour=0000FF brush=0 hatch=00000000",
      "Brush style=0 colour=0000FF",
      "BeginPath",
      "Polyline 3: 100,1900 500,1900 300,1600",
      "EndPath",
      "StrokeAndFillPath",
      "Pen style=00010000 width=3 colour=0000FF brush=0 hatch=00000000",
      "Polyline 2: 100,1900 500,1900",
  };
  EXPECT_EQ(drawing(), expected);
}

TEST_F(ProxyOutput, AZeroLineweightDrawsShortLinesAsHairlines) {
  startDrawing(0xC3000001u, 0);
  const OdGePoint3d two[2] = {OdGePoint3d(10, 10, 0), OdGePoint3d(20, 10, 0)};
  proxy.polyline(2, two);
  // Starts with the same 100-dot segment as the two-point line, so it is the number of points and
  // not the length that decides the pen: two points get width 0, three get width 2, both from a
  // lineweight of 0.
  const OdGePoint3d three[3] = {OdGePoint3d(10, 10, 0), OdGePoint3d(20, 10, 0), OdGePoint3d(20, 20, 0)};
  const KvPlotTraits traits = traitsOf(0xC3000001u, 0);
  proxy.setTraits(&traits);
  proxy.polyline(3, three);
  EXPECT_EQ(linesStarting("Pen "),
            (std::vector<std::string>{"Pen style=00010000 width=0 colour=0000FF brush=0 hatch=00000000",
                                      "Pen style=00010000 width=2 colour=0000FF brush=0 hatch=00000000"}));
}

// ---------------------------------------------------------------- curves

struct FlattenCase {
  const char* label;
  // Divides the square root of a segment's control length when the number of interior points is
  // chosen, so a larger divisor gives fewer points.
  int divisor;
  std::vector<POINT> input;
  // One start point, then for each complete segment its interior points and its end. Nine interior
  // points in a single segment give 1 + 9 + 1 = 11.
  size_t points;  // after flattening
};

class BezierFlattening : public ::testing::TestWithParam<FlattenCase> {};

// The limit is nine interior points, which cut a segment into ten pieces. The cases check the
// point count and the two ends; the interior positions are checked separately below.
TEST_P(BezierFlattening, EachSegmentBecomesAtMostTenPieces) {
  BezierFlattener flattener;
  flattener.setStepDivisor(GetParam().divisor);
  const std::vector<POINT>& flat =
      flattener.flatten(GetParam().input.data(), static_cast<int>(GetParam().input.size()));
  // An assertion that stops here, because front() and back() below need a vector that is not
  // empty.
  ASSERT_EQ(flat.size(), GetParam().points);
  EXPECT_EQ(flat.front().x, GetParam().input.front().x);
  // The end of the last complete segment.
  const POINT& end = GetParam().input[(GetParam().input.size() - 1) / 3 * 3];
  // With five input points the index works out as (5 - 1) / 3 * 3 = 3 in integer division, so the
  // flattened curve has to end on the fourth point and the stray fifth is ignored.
  EXPECT_EQ(flat.back().x, end.x);
  EXPECT_EQ(flat.back().y, end.y);
}

// In the cases below u is the sum of the squared lengths of the three control legs and c is the
// squared distance between the segment's ends. In UEqualsC the legs are 0, 500 and 0, so u = c =
// 250000 and the segment stays one straight piece. Otherwise the interior count is int(sqrt(u) / D
// + 3), held to 9. In TwoSegments both segments are straight: the start and two ends make 3
// points.
INSTANTIATE_TEST_SUITE_P(
    Segments, BezierFlattening,
    ::testing::Values(
        // Control points on the ends: u equals c, only the end point.
        FlattenCase{"UEqualsC", 12, {{0, 0}, {0, 0}, {300, 400}, {300, 400}}, 2},
        // u = 3600 + 0 + 6400 = 10000 at D 12: int(100 / 12 + 3) = 11, held to 9.
        FlattenCase{"NineSegmentLimit", 12, {{0, 0}, {0, 60}, {0, 60}, {0, 140}}, 11},
        // u = 100 + 0 + 200 = 300 at D 12: int(17.3 / 12 + 3) = 4.
        FlattenCase{"Short", 12, {{0, 0}, {10, 0}, {10, 0}, {20, 10}}, 6},
        FlattenCase{"TwoSegments", 4, {{0, 0}, {0, 0}, {5, 5}, {5, 5}, {5, 5}, {9, 9}, {9, 9}}, 3},
        FlattenCase{"IncompleteTripleIgnored", 4, {{0, 0}, {0, 0}, {5, 5}, {5, 5}, {7, 7}}, 2},
        // Control lengths beyond 64 bits squared.
        FlattenCase{"WholeIntRange", 4, {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}},
                    11}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(BezierFlatteningPoints, InteriorPointsFollowTheCubicsWeights) {
  BezierFlattener flattener;
  // So large a divisor makes the length term vanish: int(14.1 / 1000 + 3) = 3. The three interior
  // points then fall on quarters of t, where the cubic is easy to work out by hand.
  flattener.setStepDivisor(1000);
  // u = 100 + 0 + 100 = 200, c = 200 only when collinear; here c = 0: n = 3.
  const POINT loop[4] = {{0, 0}, {10, 0}, {10, 0}, {0, 0}};
  const std::vector<POINT>& flat = flattener.flatten(loop, 4);
  ASSERT_EQ(flat.size(), 5u);
  // t = 1/4, 1/2, 3/4: x = 30 t (1 - t) rounded.
  EXPECT_EQ(flat[1].x, 6);
  // The curve gives 30 * 0.5 * 0.5 = 7.5 here, so this point also shows that a half is rounded up
  // and not cut off. Its neighbours are 30 * 0.25 * 0.75 = 5.625, rounded to 6.
  EXPECT_EQ(flat[2].x, 8);
  EXPECT_EQ(flat[3].x, 6);
}

TEST_F(ProxyOutput, CurvesAreFlattenedUnlessTheDeviceDrawsThem) {
  startDrawing();
  // These points are already device dots and do not pass through the plot transform, which is why
  // the PolyBezier line repeats them unchanged. It is the same curve as the NineSegmentLimit case:
  // start, nine interior points and end make the 11.
  const POINT curve[4] = {{0, 0}, {0, 60}, {0, 60}, {0, 140}};
  EXPECT_TRUE(proxy.polyBezierDots(curve, 4));
  proxy.setFlattenCurves(false);
  EXPECT_TRUE(proxy.polyBezierDots(curve, 4));
  const std::vector<std::string> lines = drawing();
  // One pen line and the two curves. The pen is selected once, since nothing between the two calls
  // changes it.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].rfind("Polyline 11:", 0), 0u) << lines[1] << " (D is 12 at 300 dpi: 9 interior points)";
  EXPECT_EQ(lines[2], "PolyBezier 4: 0,0 0,60 0,60 0,140");
}

// ---------------------------------------------------------------- text

struct TextCase {
  const char* label;
  // Only the direction counts, not the length: AlongY passes a vector of length 2 and still gets
  // the same height and advances as AlongX.
  OdGeVector3d direction;
  // Must lie a quarter turn counter-clockwise from the direction, as in both cases here. With the
  // two swapped the text would face away from the viewer, and the proxy declines it.
  OdGeVector3d up;
  const char* expected;  // the Text line's start
};

class ProxyText : public ProxyOutput, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ProxyText, DeviceTextTurnsWithTheMappedDirection) {
  startDrawing();
  LOGFONTW font{};
  wcscpy(font.lfFaceName, L"Arial");
  font.lfWeight = 400;
  const double position[2] = {10, 10};
  // The device gets the advances as they are, 20 and 19.6 dots (the
  // trace records whole dots).
  const double advances[2] = {2.0, 1.96};
  // The height of 4.0 units becomes 40 dots and is recorded as -40, the Windows convention for a
  // height measured on the characters without internal leading. The result 0 means the device has
  // taken the text.
  EXPECT_EQ(proxy.text(position, &GetParam().direction, &GetParam().up, 0, 0, 4.0, &font, L"AB", 2, advances), 0);
  const std::vector<std::string> text = linesStarting("Text ");
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0], GetParam().expected);
}

// Escapement and orientation are in tenths of a degree. The value -2699 is within a tenth of a
// degree of -2700, which is the same turn as +900: a quarter turn counter-clockwise, up the sheet.
// The string comparison is exact, so a change in how the angle is rounded shows up here.
INSTANTIATE_TEST_SUITE_P(
    Directions, ProxyText,
    ::testing::Values(TextCase{"AlongX", OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0),
                               "Text 100,1900 \"AB\" face=\"Arial\" height=-40 width=0 escapement=0 orientation=0 "
                               "weight=400 italic=0 charset=0 advances=20,19"},
                      TextCase{"AlongY", OdGeVector3d(0, 2, 0), OdGeVector3d(-1, 0, 0),
                               "Text 100,1900 \"AB\" face=\"Arial\" height=-40 width=0 escapement=-2699 "
                               "orientation=-2699 weight=400 italic=0 charset=0 advances=20,19"}),
    [](const auto& info) { return std::string(info.param.label); });

// Each call differs from an acceptable one in a single respect and has to answer 1. The record
// must stay empty at the end, so a declined text may not even select a pen or change a state on
// its way out.
TEST_F(ProxyOutput, TextIsDeclinedWhenTheDeviceCannotTakeIt) {
  startDrawing();
  LOGFONTW font{};
  wcscpy(font.lfFaceName, L"Arial");
  const double position[2] = {10, 10};
  const double far[2] = {kHuge, 10};
  const double advances[2] = {2.0, 2.0};
  const OdGeVector3d x(1, 0, 0), y(0, 1, 0);
  EXPECT_EQ(proxy.text(position, &x, &y, 0, 0, 4.0, &font, L"AB", 2, nullptr), 1) << "no advances";
  EXPECT_EQ(proxy.text(position, &y, &x, 0, 0, 4.0, &font, L"AB", 2, advances), 1) << "facing away";
  EXPECT_EQ(proxy.text(far, &x, &y, 0, 0, 4.0, &font, L"AB", 2, advances), 1) << "position overflowed";
  // 0.01 units are 0.1 dots, which round to a height of 0. Windows takes a height of 0 as a
  // request for its default size, so such text must not reach the device.
  EXPECT_EQ(proxy.text(position, &x, &y, 0, 0, 0.01, &font, L"AB", 2, advances), 1) << "height rounds to 0";
  EXPECT_EQ(proxy.text(position, &x, &y, 0, 0, kHuge, &font, L"AB", 2, advances), 1) << "height too large";
  proxy.setTextFlags(1);
  EXPECT_EQ(proxy.text(position, &x, &y, 0, 0, 4.0, &font, L"AB", 2, advances), 1) << "TrueType not filled";
  EXPECT_TRUE(drawing().empty());
}

struct OutlineCase {
  const char* label;
  int capability;  // what the device answers for its text interface
  // A face name that starts with @ asks Windows for the font's vertical form. The second case
  // pairs such a name with a device that does answer for the text interface, and outlines are
  // expected all the same.
  const wchar_t* face;
};

class ProxyOutlines : public ProxyOutput, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(ProxyOutlines, ADeviceWithoutTheTextInterfaceGetsFilledGlyphOutlines) {
  setTraceCapability(kZarnCapsTextInterface, GetParam().capability);
  startDrawing();
  LOGFONTW font{};
  wcscpy(font.lfFaceName, GetParam().face);
  const double position[2] = {10, 10};
  const double advances[2] = {2.0, 2.0};
  const OdGeVector3d x(1, 0, 0), y(0, 1, 0);
  EXPECT_EQ(proxy.text(position, &x, &y, 0, 0, 4.0, &font, L"HI", 2, advances), 0);
  const std::vector<std::string> lines = drawing();
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Text ", 0) == 0; }));
  std::vector<std::string> frame;
  int outlines = 0;
  // Separates what is drawn from what surrounds it. Polylines are only counted, since the number
  // of contours depends on the installed font, and pens and brushes are skipped. What remains has
  // to be exactly the path and the fill modes around it.
  for (const std::string& line : lines) {
    if (line.rfind("Polyline ", 0) == 0) {
      ++outlines;
      continue;
    }
    if (line.rfind("Pen ", 0) == 0 || line.rfind("Brush ", 0) == 0) continue;
    frame.push_back(line);
  }
  EXPECT_GE(outlines, 2) << "one outline per glyph at least";
  // Fill mode 2 is GDI's WINDING and 1 is ALTERNATE. The last entry shows that the mode is put
  // back after the fill, so later polygons are not filled by the glyphs' rule.
  EXPECT_EQ(frame, (std::vector<std::string>{"FillMode 2", "BeginPath", "EndPath", "FillMode 2", "FillPath",
                                             "FillMode 1"}));
  // The outlines lie about the baseline at the text's position.
  for (const std::string& line : lines) {
    if (line.rfind("Polyline ", 0) != 0) continue;
    std::istringstream points(line.substr(line.find(':') + 1));
    for (std::string p; points >> p;) {
      const int px = std::stoi(p.substr(0, p.find(','))), py = std::stoi(p.substr(p.find(',') + 1));
      // The text starts at dot 100 and its two advances of 20 dots end at 140; the glyphs, 40 dots
      // high, stand on row 1900. The limits leave a few dots around that box for side bearings and
      // rounding. They catch outlines that are misplaced, upside down or wrongly scaled without
      // depending on exact glyph shapes.
      EXPECT_GE(px, 95);
      EXPECT_LE(px, 150);
      EXPECT_GE(py, 1850);
      EXPECT_LE(py, 1915);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, ProxyOutlines,
                         ::testing::Values(OutlineCase{"NoTextInterface", 0, L"Arial"},
                                           OutlineCase{"VerticalFontRefused", 2, L"@Arial"}),
                         [](const auto& info) { return std::string(info.param.label); });

// The outlines of a long run whose advances are not whole dots: each glyph
// stands where the advances before it reach, rounded once, so the run does
// not drift. The last I of forty at 10.6 dots lies where a lone I at
// 100 + 39 * 10.6 (rounded) does.
TEST_F(ProxyOutput, GlyphOutlinesOfALongRunDoNotDrift) {
  setTraceCapability(kZarnCapsTextInterface, 0);
  startDrawing();
  LOGFONTW font{};
  wcscpy(font.lfFaceName, L"Arial");
  font.lfHeight = -16;
  // 39 * 10.6 = 413.4, so the last glyph belongs at 513. Rounding each advance to 11 first would
  // put it at 100 + 39 * 11 = 529, sixteen dots too far.
  const std::vector<double> advances(40, 10.6);
  ASSERT_EQ(proxy.textOut(&font, 100, 1900, std::wstring(40, L'I').c_str(), 40, advances.data()), 1);
  // A lone glyph needs no advances. It is drawn 200 rows above the run with the same font, so it
  // has the same side bearings and its ends can be compared with the run's directly.
  ASSERT_EQ(proxy.textOut(&font, static_cast<int>(std::lround(100 + 39 * 10.6)), 1700, L"I", 1, nullptr), 1);
  // The outlines' left and right ends about each baseline.
  auto across = [](const std::vector<std::string>& lines, int baseline) {
    // Starting from the reversed extremes means that a baseline without any points returns INT_MAX
    // and INT_MIN. The ASSERT_LT checks below then fail, so two empty results cannot pass as
    // equal.
    std::pair<int, int> ends{INT_MAX, INT_MIN};
    for (const std::string& line : lines) {
      if (line.rfind("Poly", 0) != 0) continue;
      std::istringstream points(line.substr(line.find(':') + 1));
      for (std::string p; points >> p;) {
        const int x = std::stoi(p.substr(0, p.find(','))), y = std::stoi(p.substr(p.find(',') + 1));
        // Keeps the two texts apart: their baselines are 200 dots apart and a glyph of this font
        // is about 16 dots high, so 50 dots takes in one text and none of the other.
        if (std::abs(y - baseline) > 50) continue;
        ends.first = std::min(ends.first, x);
        ends.second = std::max(ends.second, x);
      }
    }
    return ends;
  };
  const std::vector<std::string> lines = drawing();
  const std::pair<int, int> run = across(lines, 1900), lone = across(lines, 1700);
  ASSERT_LT(run.first, run.second);
  ASSERT_LT(lone.first, lone.second);
  EXPECT_EQ(run.second, lone.second) << "the fortieth I";
  EXPECT_EQ(run.first, lone.first - static_cast<int>(std::lround(39 * 10.6))) << "the first I";
}

TEST_F(ProxyOutput, UnfilledTrueTypeTextIsTracedAsOutlinesWithoutAPath) {
  setTraceCapability(kZarnCapsTextInterface, 0);
  startDrawing();
  // With the flags at 0 the glyph contours are drawn as plain polylines instead of being collected
  // in a path and filled.
  proxy.setTextFlags(0);
  LOGFONTW font{};
  wcscpy(font.lfFaceName, L"Arial");
  font.lfHeight = -40;
  EXPECT_EQ(proxy.textOut(&font, 100, 1900, L"O", 1, nullptr), 1);
  const std::vector<std::string> lines = drawing();
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line == "BeginPath" || line == "FillPath";
  }));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.rfind("Polyline ", 0) == 0; }));
  EXPECT_EQ(lines.back(), "FillMode 1") << "the fill mode comes back";
}

// ---------------------------------------------------------------- shells

TEST_F(ProxyOutput, ShellsFillTheirFacesTogetherOrOutlineThemOneByOne) {
  startDrawing();
  const OdGePoint3d vertices[5] = {OdGePoint3d(10, 10, 0), OdGePoint3d(20, 10, 0), OdGePoint3d(20, 20, 0),
                                   OdGePoint3d(10, 20, 0), OdGePoint3d(30, 30, 0)};
  // A face is a count followed by that many vertex indices. The 4 takes vertices 0 to 3, and the
  // -3 takes vertices 1, 4 and 2, its sign not counting as part of the length. The 7 asks for
  // seven indices with one left, so that face is dropped and neither call draws anything for it.
  const int faces[] = {4, 0, 1, 2, 3, -3, 1, 4, 2, 7, 0};  // the last face runs past the list
  EXPECT_EQ(proxy.shell(5, vertices, 11, faces, nullptr, nullptr), 0);
  proxy.setTextFlags(0);
  EXPECT_EQ(proxy.shell(5, vertices, 11, faces, nullptr, nullptr), 0);
  // The first call yields the entries up to "FillMode 1": both faces in one path, filled once with
  // a pen of width 0. The second yields an outline for each face with the 3-dot pen. A polyline
  // does not close itself, so the first vertex is repeated at the end and four vertices make five
  // points.
  const std::vector<std::string> expected = {
      "BeginPath",
      "Polygon 4: 100,1900 200,1900 200,1800 100,1800",
      "Polygon 3: 200,1900 300,1700 200,1800",
      "EndPath",
      "FillMode 2",
      "Pen style=00010000 width=0 colour=0000FF brush=0 hatch=00000000",
      "Brush style=0 colour=0000FF",
      "FillPath",
      "FillMode 1",
      "Pen style=00010000 width=3 colour=0000FF brush=0 hatch=00000000",
      "Polyline 5: 100,1900 200,1900 200,1800 100,1800 100,1900",
      "Polyline 4: 200,1900 300,1700 200,1800 200,1900",
  };
  EXPECT_EQ(drawing(), expected);
}

// ---------------------------------------------------------------- objects and layers

TEST_F(ProxyOutput, EntitiesAreBracketedAndBlockContentsFollowTheirReferencesLayer) {
  setTraceCapability(kZarnCapsLayers, 1);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db);
  startDrawing();
  // A null object is accepted as well: the second pair of calls answers true and leaves nothing in
  // the record, which therefore holds only the three lines of the real entity.
  EXPECT_TRUE(proxy.beginObject(line.get()));
  proxy.endObject(line.get());
  EXPECT_TRUE(proxy.beginObject(nullptr));
  proxy.endObject(nullptr);
  const std::vector<std::string> lines = drawing();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "BeginObject");
  EXPECT_EQ(lines[1].rfind("Layer ", 0), 0u);
  EXPECT_NE(lines[1].find("\"0\""), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2], "EndObject");
}

TEST_F(ProxyOutput, ABlocksEntitiesFollowTheLayerCallOfTheirReference) {
  setTraceCapability(kZarnCapsLayers, 1);
  OdDbObjectId blockId, insideId;
  {
    // The inner scope lets go of the table, the record and the line, which are open for writing,
    // before the line is opened again through its id further down.
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(L"Door");
    blockId = blocks->add(record);
    OdDbLinePtr inside = OdDbLine::createObject();
    inside->setDatabaseDefaults(db);
    insideId = record->appendOdDbEntity(inside);
  }
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setDatabaseDefaults(db);
  reference->setBlockTableRecord(blockId);
  OdDbLinePtr loose = OdDbLine::createObject();
  loose->setDatabaseDefaults(db);
  startDrawing();
  {
    OdDbEntityPtr inside = insideId.safeOpenObject();
    // The calls nest as they do when a block is drawn: the reference stays open while its content
    // begins and ends. The loose line comes after the reference has ended and has to get a layer
    // call of its own, which shows that following the reference's layer stops with the reference.
    proxy.beginObject(reference.get());
    proxy.beginObject(inside.get());
    proxy.endObject(inside.get());
    proxy.endObject(reference.get());
    proxy.beginObject(loose.get());
    proxy.endObject(loose.get());
  }
  std::vector<std::string> lines = drawing();
  // The text after "Layer" is cut away because only the number and place of the layer calls matter
  // here.
  for (std::string& line : lines)
    if (line.rfind("Layer ", 0) == 0) line = "Layer";
  EXPECT_EQ(lines, (std::vector<std::string>{"BeginObject", "Layer", "BeginObject", "EndObject", "EndObject",
                                             "BeginObject", "Layer", "EndObject"}));
}

TEST_F(ProxyOutput, WithoutTheLayerCapabilityEntitiesAreOnlyBracketed) {
  setTraceCapability(kZarnCapsLayers, 0);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db);
  startDrawing();
  proxy.beginObject(line.get());
  proxy.endObject(line.get());
  EXPECT_EQ(drawing(), (std::vector<std::string>{"BeginObject", "EndObject"}));
}

// ---------------------------------------------------------------- images

// A drawing's raster image over a pictor image of the test's own.
class ProxyRasterSource : public OdGiRasterImage, public OdGiImageHolder {
 public:
  explicit ProxyRasterSource(CJwImage image) : m_image(std::move(image)) {}
  // Only counts. The sources live on the stack of a test, so release must not delete them, and a
  // count back at 0 shows that the proxy gave back as many references as it took.
  void addRef() override { ++references; }
  void release() override { --references; }
  long pixelWidth() const override { return m_image.GetWidth(); }
  long pixelHeight() const override { return m_image.GetHeight(); }
  int paletteEntryCount() const override { return static_cast<int>(m_image.GetPaletteSize() / 4); }
  void paletteData(unsigned char* entries) const override {
    // Copies the whole palette, four bytes an entry, so the caller's buffer must hold
    // paletteEntryCount() * 4 bytes. Without a palette the buffer is left untouched.
    if (m_image.GetPalette()) std::memcpy(entries, m_image.GetPalette(), m_image.GetPaletteSize());
  }
  int32_t colorFormat() const override { return 0; }
  int64_t imageSize() const override { return m_image.GetEffWidth() * m_image.GetHeight(); }
  // The object is its own holder, so the pointer stays valid as long as the source does and adds
  // no reference of its own.
  OdGiImageHolder* imageHolder() override { return this; }
  bool isLoaded() const override { return true; }
  bool load() override { return true; }
  CJwImage* image() override { return &m_image; }
  void setInUse(bool inUse) override { m_inUse = inUse; }
  bool isInUse() const override { return m_inUse; }
  // Clears the mark only; the pixels stay in m_image, so the image can be fetched again
  // afterwards.
  void releaseImage() override { m_inUse = false; }

  int references = 0;

 private:
  CJwImage m_image;
  bool m_inUse = false;
};

// A two-colour image whose palette holds light first, dark second when asked.
CJwImage twoColourImage(bool darkFirst) {
  // One bit per pixel gives a palette of two entries. The pixels themselves are not set, as the
  // tests look at the palette and the placement only.
  CJwImage image;
  image.Create(4, 2, 1);
  const RGBQUAD white{255, 255, 255, 0}, black{0, 0, 0, 0};
  image.SetPaletteColor(0, darkFirst ? black : white);
  image.SetPaletteColor(1, darkFirst ? white : black);
  return image;
}

struct RecolourCase {
  const char* label;
  bool darkFirst;
  // The two entries as the trace writes them: the dark one in the plot colour, 00FF00 for green,
  // and the light one as -1, meaning left out. The result follows the brightness of an entry and
  // not its position, so both orders are tried.
  const char* palette;
};

class ProxyImages : public ProxyOutput, public ::testing::WithParamInterface<RecolourCase> {};

TEST_P(ProxyImages, AOneBitImageDrawsItsDarkPixelsInThePlotColourAndLeavesTheLightOnesOut) {
  ProxyRasterSource source(twoColourImage(GetParam().darkFirst));
  startDrawing(0xC3000003u);  // green
  // The vectors are the size of one pixel in drawing units. They are recorded as u=10,0 and
  // v=0,-10, because a step up in the drawing is a step toward smaller rows on the page.
  const double origin[2] = {10, 10}, u[2] = {1, 0}, v[2] = {0, 1};
  EXPECT_EQ(proxy.rasterImage(origin, u, v, &source, nullptr, 0, false, 50, 50, 0), 0);
  const KvPlotTraits traits = traitsOf(0xC3000003u, 25);
  proxy.setTraits(&traits);
  proxy.polyline(2, kHugeFree);
  const std::vector<std::string> lines = drawing();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Save 1");
  EXPECT_EQ(lines[1], std::string("Image 4x2 bits=1 palette=2:") + GetParam().palette +
                          " origin=100,1900 u=10,0 v=0,-10 boundary=0 display=0,50,50,0");
  EXPECT_EQ(lines[2], "Restore 1");
  EXPECT_EQ(lines[3].rfind("Pen ", 0), 0u) << "the pen is selected again after an image";
  EXPECT_EQ(source.references, 0) << "every reference given back";
}

INSTANTIATE_TEST_SUITE_P(Palettes, ProxyImages,
                         ::testing::Values(RecolourCase{"DarkSecond", false, "-1,00FF00"},
                                           RecolourCase{"DarkFirst", true, "00FF00,-1"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ProxyOutput, AClippedImageNarrowsTheClipToItsBoundaryAndImagesOutsideAreDropped) {
  ProxyRasterSource source(twoColourImage(false));
  startDrawing();
  const double origin[2] = {10, 10}, u[2] = {1, 0}, v[2] = {0, 1};
  // Two points are taken as opposite corners of a rectangle, which is why the record shows a
  // boundary of 4 points.
  const OdGePoint2d corners[2] = {OdGePoint2d(0, 0), OdGePoint2d(2, 2)};
  EXPECT_EQ(proxy.rasterImage(origin, u, v, &source, corners, 2, true, 50, 50, 0), 0);
  // Starts at dot -5000 and is 4 * 10 = 40 dots wide, so it ends far to the left of the page. The
  // record has to stay at the four lines of the first image, without even an empty Save and
  // Restore.
  const double away[2] = {-500, 10};
  EXPECT_EQ(proxy.rasterImage(away, u, v, &source, nullptr, 0, true, 50, 50, 0), 0);
  const std::vector<std::string> lines = drawing();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Save 1");
  EXPECT_EQ(lines[1].rfind("Clip polygons=1 [", 0), 0u) << lines[1];
  EXPECT_NE(lines[2].find("boundary=4 display=1,50,50,0"), std::string::npos) << lines[2];
  EXPECT_EQ(lines[3], "Restore 1");
  EXPECT_EQ(source.references, 0);
}

// A raster image that keeps no pixels.
class EmptyRasterSource : public OdGiRasterImage {
 public:
  void addRef() override { ++references; }
  void release() override { --references; }
  long pixelWidth() const override { return 4; }
  long pixelHeight() const override { return 4; }
  int paletteEntryCount() const override { return 0; }
  void paletteData(unsigned char*) const override {}
  int32_t colorFormat() const override { return 0; }
  int64_t imageSize() const override { return 0; }
  // The size claims 4 by 4 pixels but there is no holder to fetch them from. The proxy has to
  // answer 0, draw nothing and still give its references back; a null image is treated the same
  // way.
  OdGiImageHolder* imageHolder() override { return nullptr; }
  int references = 0;
};

TEST_F(ProxyOutput, AnImageWithoutPixelsDrawsNothing) {
  EmptyRasterSource source;
  startDrawing();
  const double origin[2] = {10, 10}, u[2] = {1, 0}, v[2] = {0, 1};
  EXPECT_EQ(proxy.rasterImage(origin, u, v, &source, nullptr, 0, false, 50, 50, 0), 0);
  EXPECT_EQ(proxy.rasterImage(origin, u, v, nullptr, nullptr, 0, false, 50, 50, 0), 0);
  EXPECT_TRUE(drawing().empty());
  EXPECT_EQ(source.references, 0);
}

// An embedded object that paints itself in one colour and remembers where.
class PaintedObject : public KvPlotSelfDrawing {
 public:
  void addRef() override {}
  void release() override {}
  // The destination arrives upside down, with top as the far edge and bottom 0, for example {0,
  // 100, 100, 0}. A rectangle in the usual order is therefore built from right and top before
  // FillRect is called. The brush is created here and has to be deleted here.
  void drawSelf(void* context, HDC dc, const RECT& destination) override {
    drawnInto = destination;
    givenContext = context;
    HBRUSH brush = CreateSolidBrush(0x0000FF);
    const RECT all{0, 0, destination.right, destination.top};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  }
  RECT drawnInto{};
  void* givenContext = nullptr;
};

struct OwnerDrawCase {
  const char* label;
  double size;  // drawing units at 10 dots per unit
  int pixels;
  const char* vectors;
};

class ProxyOwnerDraw : public ProxyOutput, public ::testing::WithParamInterface<OwnerDrawCase> {};

TEST_P(ProxyOwnerDraw, ASelfDrawingObjectIsRenderedIntoABitmapOfAtMost16MillionPixels) {
  startDrawing();
  PaintedObject object;
  // Only its address matters: the proxy has to hand the same context pointer on to drawSelf.
  int context = 0;
  const double origin[2] = {50, 50};
  const OdGeVector3d u(GetParam().size, 0, 0), v(0, GetParam().size, 0);
  EXPECT_EQ(proxy.ownerDraw(&context, origin, &u, &v, &object, 0, 0), 0);
  EXPECT_EQ(object.givenContext, &context);
  EXPECT_EQ(object.drawnInto.left, 0);
  EXPECT_EQ(object.drawnInto.top, GetParam().pixels);
  EXPECT_EQ(object.drawnInto.right, GetParam().pixels);
  EXPECT_EQ(object.drawnInto.bottom, 0);
  const std::vector<std::string> images = linesStarting("Image ");
  ASSERT_EQ(images.size(), 1u);
  const std::string size = std::to_string(GetParam().pixels);
  // A negative height is the Windows way of marking a bitmap whose first row is the top one. The
  // origin is then the upper left corner: (50, 50) maps to 500,1500 and the object rises 100 dots,
  // which gives 500,1400.
  EXPECT_EQ(images[0].rfind("Image " + size + "x-" + size + " bits=24", 0), 0u) << images[0] << " (rows top-down)";
  EXPECT_NE(images[0].find(GetParam().vectors), std::string::npos) << images[0];
}

// Small is 10 units, or 100 dots, and gets one pixel per dot. Huge is 5000 dots a side, 25 million
// in all; held to 16 million it becomes 4000 a side, and each pixel is stretched to 5000 / 4000 =
// 1.25 dots so that the picture keeps its size on the page.
INSTANTIATE_TEST_SUITE_P(Sizes, ProxyOwnerDraw,
                         ::testing::Values(OwnerDrawCase{"Small", 10, 100, "origin=500,1400 u=1,0 v=0,1"},
                                           OwnerDrawCase{"Huge", 500, 4000, "u=1.25,0 v=0,1.25"}),
                         [](const auto& info) { return std::string(info.param.label); });

// A self-drawing object's picture within a plot area is cut to the area
// in a state of its own, as device text is.
TEST_F(ProxyOutput, ASelfDrawingObjectWithinAPlotAreaIsClippedToIt) {
  startDrawing();
  const RECT area{100, 1500, 401, 1901};
  proxy.setAreaClip(&area);
  PaintedObject object;
  int context = 0;
  // The object covers dots 300 to 500 across and 1500 to 1700 down, so it crosses the area's right
  // edge at 401. The bitmap is still rendered whole, 200 by 200, and the clip does the cutting.
  const double origin[2] = {30, 30};
  const OdGeVector3d u(20, 0, 0), v(0, 20, 0);
  EXPECT_EQ(proxy.ownerDraw(&context, origin, &u, &v, &object, 0, 0), 0);
  EXPECT_EQ(statesAnd("Image "),
            (std::vector<std::string>{"Save 1", "Clip polygons=1", "Image 200x-200", "Restore 1"}));
}

TEST_F(ProxyOutput, ColourBlendedTrianglesBecomeOneImageMaskedByTheShellWithoutMaskSupport) {
  startDrawing();
  const OdGePoint3d vertices[4] = {OdGePoint3d(10, 10, 0), OdGePoint3d(30, 10, 0), OdGePoint3d(10, 30, 0),
                                   OdGePoint3d(20, 20, 0)};
  const OdUInt32 colours[4] = {0xC20000FFu, 0xC200FF00u, 0xC2FF0000u, 0xC2FFFFFFu};
  // The second triangle's corners, (300, 1900), (200, 1800) and (100, 1700), lie on one diagonal.
  // It must be passed over without upsetting the shading of the first.
  const int triangles[6] = {0, 1, 2, 1, 3, 2};  // the second has no area
  EXPECT_EQ(proxy.gouraudTriangles(4, vertices, colours, 2, triangles), 0);
  // From here on the device counts as unable to mask an image. The shell's outline is recorded
  // before the triangles are drawn, and the second image is then clipped in its own state.
  // Recording draws nothing itself: the seven lines are fully taken up by the two images with
  // their states and the one clip.
  setShort(L"PltMaskBltSupport", 0);
  KvPlotVertexData data;
  data.trueColors = colours;
  const int face[4] = {3, 0, 1, 2};
  EXPECT_EQ(proxy.recordShellOutline(4, vertices, 4, face, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(proxy.recordShellOutline(4, vertices, 4, face, nullptr, nullptr, &data), 1);
  EXPECT_EQ(proxy.gouraudTriangles(4, vertices, colours, 2, triangles), 0);
  const std::vector<std::string> lines = drawing();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "Save 1");
  EXPECT_EQ(lines[1].rfind("Image 200x", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find("origin=100,1700 u=1,0 v=0,1"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2], "Restore 1");
  EXPECT_EQ(lines[3], "Save 2");
  EXPECT_EQ(lines[4].rfind("Clip polygons=1 [", 0), 0u) << lines[4];
  EXPECT_EQ(lines[5].rfind("Image 200x", 0), 0u) << lines[5];
  EXPECT_EQ(lines[6], "Restore 2");
}

TEST_F(ProxyOutput, LargeColourBlendsAreScaledDownToAMillionPixels) {
  startDrawing();
  const OdGePoint3d vertices[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(200, 0, 0), OdGePoint3d(0, 200, 0)};
  const OdUInt32 colours[3] = {0xC20000FFu, 0xC200FF00u, 0xC2FF0000u};
  const int triangle[3] = {0, 1, 2};
  // The triangle spans dots 0 to 2000 both ways, and this box holds it entirely, so the size of
  // the image depends on the pixel limit alone.
  proxy.setClipRect(RECT{-5000, -5000, 5000, 5000});
  EXPECT_EQ(proxy.gouraudTriangles(3, vertices, colours, 1, triangle), 0);
  const std::vector<std::string> images = linesStarting("Image ");
  ASSERT_EQ(images.size(), 1u);
  // At one pixel per dot the image would be 2000 x 2000, four million pixels. Halving both sides
  // brings it to a million, and each pixel then covers two dots, hence u=2,0 and v=0,2.
  EXPECT_EQ(images[0].rfind("Image 1000x-1000 ", 0), 0u) << images[0] << " (rows top-down)";
  EXPECT_NE(images[0].find("u=2,0 v=0,2"), std::string::npos) << images[0];
}

}  // namespace proxy_output_test
