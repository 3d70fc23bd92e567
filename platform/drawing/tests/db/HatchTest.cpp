// Hatch lines: a pattern's families crossed with polyline loops, islands
// left empty, bulged sides followed; a hatch's extents; and a hatch's copy
// holds its data; a hatch moves with its plane.
#include "DbTestSupport.h"

#include <drawing/DbHatch.h>
#include <drawing/GeAngle.h>
#include <drawing/GeExtents3d.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePlane.h>

#include <cmath>

namespace {

// Horizontal lines one apart through the origin.
OdDbHatchPtr horizontalHatch() {
  // The base point is left as constructed, so the lines lie at whole y values. The dashes of 0.5
  // drawn and 0.5 left out do not cut what hatchLines returns: the tests expect whole spans such
  // as 0 to 4.
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  OdDbHatch::PatternLine line;
  line.offset = OdGeVector2d(0, 1);
  line.dashes = {0.5, -0.5};
  hatch->setPatternLines({line});
  return hatch;
}

// With x0 < x1 and y0 < y1 the corners run counter-clockwise from the lower left. Side k starts at
// vertex k, so bulges 0 to 3 belong to the bottom, right, top and left sides.
std::vector<OdGePoint2d> rectangle(double x0, double y0, double x1, double y1) {
  return {OdGePoint2d(x0, y0), OdGePoint2d(x1, y0), OdGePoint2d(x1, y1), OdGePoint2d(x0, y1)};
}

// Start and end are not interchangeable here: a line that runs from right to left fails.
void expectLine(const OdDbHatch::HatchLine& line, const OdGePoint2d& start, const OdGePoint2d& end) {
  EXPECT_TRUE(line.start.isEqualTo(start, OdGeTol(1e-9)) && line.end.isEqualTo(end, OdGeTol(1e-9)))
      << "(" << line.start.x << ", " << line.start.y << ") to (" << line.end.x << ", " << line.end.y << ")";
}

TEST(HatchLinesTest, ARectangleIsCrossedOncePerLineAndItsTopEdgeNot) {
  OdDbHatchPtr hatch = horizontalHatch();
  ASSERT_EQ(hatch->appendLoop(OdDbHatch::kExternal, rectangle(0, 0, 4, 3), {}), eOk);
  const std::vector<OdDbHatch::HatchLine> lines = hatch->hatchLines();
  // Lines at y = 0, 1 and 2. The one at y = 3 lies on the top edge and is not counted while the
  // one on the bottom edge is, so two rectangles stacked on each other would not both draw the
  // shared edge.
  ASSERT_EQ(lines.size(), 3u);
  for (int y = 0; y < 3; ++y)
    expectLine(lines[y], OdGePoint2d(0, y), OdGePoint2d(4, y));
}

TEST(HatchLinesTest, AnIslandStaysEmpty) {
  OdDbHatchPtr hatch = horizontalHatch();
  ASSERT_EQ(hatch->appendLoop(OdDbHatch::kExternal, rectangle(0, 0.5, 4, 1.5), {}), eOk);
  ASSERT_EQ(hatch->appendLoop(OdDbHatch::kDefault, rectangle(1, 0.75, 3, 1.25), {}), eOk);
  const std::vector<OdDbHatch::HatchLine> lines = hatch->hatchLines();
  // Only y = 1 falls within the band from 0.5 to 1.5. It meets the loops at x = 0, 1, 3 and 4, and
  // taking the crossings in pairs gives 0 to 1 and 3 to 4, with the island between them left out.
  ASSERT_EQ(lines.size(), 2u);
  expectLine(lines[0], OdGePoint2d(0, 1), OdGePoint2d(1, 1));
  expectLine(lines[1], OdGePoint2d(3, 1), OdGePoint2d(4, 1));
}

TEST(HatchLinesTest, BulgedSidesAreFollowed) {
  // Two half circles: the unit circle.
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  OdDbHatch::PatternLine line;
  line.base = OdGePoint2d(0, 0.5);
  // A step of 10 leaves the line at y = 0.5 as the only one that meets the circle.
  line.offset = OdGeVector2d(0, 10);
  hatch->setPatternLines({line});
  // A bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle. At y = 0.5 the
  // unit circle has x = ±sqrt(1 - 0.25), about 0.866.
  ASSERT_EQ(hatch->appendLoop(OdDbHatch::kExternal, {OdGePoint2d(-1, 0), OdGePoint2d(1, 0)}, {1, 1}), eOk);
  const std::vector<OdDbHatch::HatchLine> lines = hatch->hatchLines();
  ASSERT_EQ(lines.size(), 1u);
  expectLine(lines[0], OdGePoint2d(-std::sqrt(0.75), 0.5), OdGePoint2d(std::sqrt(0.75), 0.5));
}

TEST(HatchLinesTest, NoneForASolidFillOrLinesTooCloseToCount) {
  OdDbHatchPtr solid = horizontalHatch();
  ASSERT_EQ(solid->appendLoop(OdDbHatch::kExternal, rectangle(0, 0, 4, 3), {}), eOk);
  solid->setSolidFill(true);
  EXPECT_TRUE(solid->hatchLines().empty());

  OdDbHatchPtr dense = OdDbHatch::createObject();
  OdDbHatch::PatternLine line;
  // Lines this close would number about 3 / 1e-9, or three thousand million, across the rectangle.
  // The answer is an empty list instead of an attempt to build them.
  line.offset = OdGeVector2d(0, 1e-9);
  dense->setPatternLines({line});
  ASSERT_EQ(dense->appendLoop(OdDbHatch::kExternal, rectangle(0, 0, 4, 3), {}), eOk);
  EXPECT_TRUE(dense->hatchLines().empty());
}

// A pattern is too dense to draw line by line where a family's lines lie
// closer than a dot of the device, or too many to count where the device
// is not known; a solid fill never is.
TEST(HatchLinesTest, APatternIsTooDenseWhenItsLinesAreCloserThanADotOrTooMany) {
  // Spacing times dots per unit gives the gap in dots: 1 × 2 = 2 is wide enough, 0.25 × 2 = 0.5 is
  // not. In the last case the gap is 1e-9 × 1e12 = 1000 dots, yet the count of lines alone makes
  // the pattern too dense.
  const struct {
    const char* name;
    double spacing;      // of the pattern's lines, across a 4 by 3 rectangle
    double dotsPerUnit;  // 0: not known
    bool dense;
  } cases[] = {
      {"a line a unit, two dots apart", 1.0, 2.0, false},
      {"half a dot apart", 0.25, 2.0, true},
      {"no device: three lines", 1.0, 0.0, false},
      {"no device: lines too many to count", 1e-9, 0.0, true},
      {"a fine device: lines too many to count all the same", 1e-9, 1e12, true},
  };
  for (const auto& c : cases) {
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    OdDbHatch::PatternLine line;
    line.offset = OdGeVector2d(0, c.spacing);
    hatch->setPatternLines({line});
    ASSERT_EQ(hatch->appendLoop(OdDbHatch::kExternal, rectangle(0, 0, 4, 3), {}), eOk);
    EXPECT_EQ(hatch->isPatternTooDense(c.dotsPerUnit), c.dense) << c.name;
    // Being too dense for a device does not empty the list: the case of half a dot still returns
    // its lines. Only the spacing of 1e-9, with too many lines to count, returns none.
    EXPECT_EQ(hatch->hatchLines().empty(), c.spacing < 1e-6) << c.name << ": the lines themselves";
  }
  OdDbHatchPtr solid = horizontalHatch();
  ASSERT_EQ(solid->appendLoop(OdDbHatch::kExternal, rectangle(0, 0, 4, 3), {}), eOk);
  solid->setSolidFill(true);
  // At this scale the lines would be a millionth of a dot apart, so only the solid fill can make
  // the answer false.
  EXPECT_FALSE(solid->isPatternTooDense(1e-6));
}

TEST(HatchLinesTest, ALoopNeedsTwoVerticesAndABulgeForEach) {
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  EXPECT_EQ(hatch->appendLoop(OdDbHatch::kExternal, {OdGePoint2d(0, 0)}, {}), eInvalidInput);
  // One bulge for four vertices is refused. No bulges at all is accepted elsewhere in these tests
  // and means straight sides.
  EXPECT_EQ(hatch->appendLoop(OdDbHatch::kExternal, rectangle(0, 0, 1, 1), {0.5}), eInvalidInput);
  // The refused loops must not be kept, not even in part, so index 0 is out of range and loopAt
  // throws instead of returning a result code.
  EXPECT_EQ(hatch->numLoops(), 0);
  EXPECT_THROW(hatch->loopAt(0), OdError);
}

// Extents: the loops' box at the elevation, bulges swelling past the
// vertices; a hatch of no polyline loop has none.
struct HatchExtentsCase {
  const char* name;
  std::vector<OdGePoint2d> vertices;
  std::vector<double> bulges;
  double elevation;
  OdGePoint3d low, high;
};

TEST(HatchTest, ExtentsHoldTheLoopsAndTheirArcs) {
  // A side swells by its bulge times half its length. For the bulged top that is tan(22.5°) × 2 /
  // 2, about 0.414, so the box reaches y = 1.414. The circle has negative bulges here, which run
  // the arcs the other way round but must give the same box.
  const HatchExtentsCase cases[] = {
      {"solid band", rectangle(20, 65, 80, 75), {}, 0.0, {20, 65, 0}, {80, 75, 0}},
      {"raised", rectangle(0, 0, 2, 1), {}, 4.0, {0, 0, 4}, {2, 1, 4}},
      // Two half circles: the unit circle, its top and bottom past the vertices.
      {"circle", {OdGePoint2d(-1, 0), OdGePoint2d(1, 0)}, {-1.0, -1.0}, 0.0, {-1, -1, 0}, {1, 1, 0}},
      // A quarter bulge on the top side rises above it by less than a radius.
      {"bulged top", rectangle(0, 0, 2, 1), {0, 0, std::tan(kPi / 8), 0}, 0.0, {0, 0, 0}, {2, 1 + std::sqrt(2.0) - 1, 0}},
  };
  for (const HatchExtentsCase& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->setSolidFill(true);
    hatch->setElevation(c.elevation);
    ASSERT_EQ(hatch->appendLoop(OdDbHatch::kExternal, c.vertices, c.bulges), eOk);
    OdGeExtents3d extents;
    ASSERT_EQ(hatch->getGeomExtents(extents), eOk);
    EXPECT_TRUE(extents.minPoint().isEqualTo(c.low, OdGeTol(1e-9)))
        << extents.minPoint().x << ", " << extents.minPoint().y << ", " << extents.minPoint().z;
    EXPECT_TRUE(extents.maxPoint().isEqualTo(c.high, OdGeTol(1e-9)))
        << extents.maxPoint().x << ", " << extents.maxPoint().y << ", " << extents.maxPoint().z;
  }
  OdGeExtents3d none;
  // A new hatch has no loops, and that is an error and not an empty box.
  EXPECT_EQ(OdDbHatch::createObject()->getGeomExtents(none), eInvalidExtents);
}

TEST(HatchTest, ACopyHoldsItsData) {
  OdDbHatchPtr hatch = horizontalHatch();
  hatch->setPattern(OdDbHatch::kCustomDefined, L"Bricks");
  hatch->setPatternScale(2.5);
  hatch->setElevation(-1);
  hatch->setNormal(OdGeVector3d(0, 1, 1));
  ASSERT_EQ(hatch->appendLoop(OdDbHatch::kExternal, rectangle(0, 0, 4, 3), {0, 0.25, 0, 0}), eOk);
  OdDbHatchPtr copy = OdDbHatch::cast(hatch->clone());
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(copy->patternName(), L"Bricks");
  EXPECT_EQ(copy->patternType(), OdDbHatch::kCustomDefined);
  EXPECT_DOUBLE_EQ(copy->patternScale(), 2.5);
  EXPECT_DOUBLE_EQ(copy->elevation(), -1);
  // The normal was set with length 1.414 and is kept as a unit vector, so the copy is compared
  // with the normalized one.
  EXPECT_TRUE(copy->normal().isEqualTo(OdGeVector3d(0, 1, 1).normal()));
  ASSERT_EQ(copy->numLoops(), 1);
  EXPECT_EQ(copy->loopAt(0).bulges, hatch->loopAt(0).bulges);
  EXPECT_EQ(copy->patternLines()[0].dashes, hatch->patternLines()[0].dashes);
  // Compares only how many lines there are; this shows that the loops and pattern copied above
  // still work together.
  EXPECT_EQ(copy->hatchLines().size(), hatch->hatchLines().size());
}

// A hatch's loop vertices and the middles of its arcs in the world.
std::vector<OdGePoint3d> hatchWorldPoints(const OdDbHatch& hatch) {
  // Loops are kept in the plane's own 2D coordinates, with the elevation as the third one. This
  // matrix takes them to the world for the hatch's present normal.
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(hatch.normal());
  std::vector<OdGePoint3d> points;
  for (int i = 0; i < hatch.numLoops(); ++i) {
    const OdDbHatch::Loop loop = hatch.loopAt(i);
    for (size_t k = 0; k < loop.vertices.size(); ++k) {
      // The remainder makes the last side run back to vertex 0, as the loop does not repeat its
      // first vertex.
      const OdGePoint2d a = loop.vertices[k], b = loop.vertices[(k + 1) % loop.vertices.size()];
      const OdGeVector2d along = b - a;
      const OdGeVector2d right = OdGeVector2d(along.y, -along.x).normal();
      // A positive bulge swells to the right of the side's direction by bulge × length / 2. For
      // the side from (4, 0) to (4, 3) with 0.25 that is 0.375, which puts the middle at (4.375,
      // 1.5). The loop must hold a bulge for every vertex and no side of zero length.
      const OdGePoint2d middle = a + along / 2.0 + right * (loop.bulges[k] * along.length() / 2.0);
      points.push_back(toWorld * OdGePoint3d(a.x, a.y, hatch.elevation()));
      points.push_back(toWorld * OdGePoint3d(middle.x, middle.y, hatch.elevation()));
    }
  }
  return points;
}

TEST(HatchTest, MovesWithItsPlane) {
  // These transforms keep shapes similar, which arcs need to stay arcs. The mirrored one turns the
  // outline round, and the arc middles would show a bulge left with the wrong sign.
  struct Case {
    const char* name;
    OdGeMatrix3d xform;
  } cases[] = {
      {"moved", OdGeMatrix3d::translation({5, -2, 3})},
      {"stood up", OdGeMatrix3d::translation({0, 0, 7}) * OdGeMatrix3d::rotation(kHalfPi, OdGeVector3d::kXAxis)},
      {"mirrored", OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(1, 0, 0), OdGeVector3d::kXAxis))},
      {"scaled", OdGeMatrix3d::scaling(2.0, OdGePoint3d(1, 1, 0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbHatchPtr hatch = horizontalHatch();
    hatch->setElevation(2);
    hatch->setNormal(OdGeVector3d(0, 1, 1));
    hatch->setPatternScale(1.5);
    ASSERT_EQ(hatch->appendLoop(OdDbHatch::kExternal, rectangle(0, 0, 4, 3), {0, 0.25, 0, -0.5}), eOk);
    // Taken before the hatch is transformed and then moved point by point. Comparing in the world
    // leaves the hatch free in how it splits the result between normal, elevation and vertices.
    std::vector<OdGePoint3d> expected = hatchWorldPoints(*hatch);
    for (OdGePoint3d& point : expected) point.transformBy(c.xform);
    ASSERT_EQ(hatch->transformBy(c.xform), eOk);
    const std::vector<OdGePoint3d> actual = hatchWorldPoints(*hatch);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
      EXPECT_TRUE(actual[i].isEqualTo(expected[i], OdGeTol(1e-9))) << i;
    // The pattern grows with the hatch: 1.5 becomes 3 in the scaled case.
    EXPECT_NEAR(hatch->patternScale(), 1.5 * c.xform.scale(), 1e-12);
  }
  OdDbHatchPtr hatch = horizontalHatch();
  ASSERT_EQ(hatch->appendLoop(OdDbHatch::kExternal, rectangle(0, 0, 4, 3), {}), eOk);
  OdGeMatrix3d stretch;
  // Stretches x alone, which would turn the arcs of a loop into pieces of ellipses. It is refused
  // even though this loop has straight sides, and its second vertex stays at x = 4 instead of
  // going to 12.
  stretch(0, 0) = 3.0;
  EXPECT_EQ(hatch->transformBy(stretch), eCannotScaleNonUniformly);
  EXPECT_EQ(hatch->loopAt(0).vertices[1].x, 4.0) << "left as it was";
}

}  // namespace
