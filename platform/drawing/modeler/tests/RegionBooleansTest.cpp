// Regions combined in their plane (several faces, holes, empty results,
// other planes refused) and their area properties in a frame, against
// closed forms.
#include "ProfileTestSupport.h"

#include <drawing/GePlane.h>

#include <cmath>
#include <string>

namespace {

constexpr double kRegionPi = 3.14159265358979323846;

// A rectangle region between two corners in the XY plane.
OdDbRegionPtr rectangle(double x0, double y0, double x1, double y1) {
  // Callers give the lower left corner first, so the loop runs counterclockwise.
  return regionOf({polylineOf({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true)});
}

OdGeVector3d normalOf(const OdDbRegion& region) {
  OdGeVector3d normal;
  // EXPECT and not ASSERT, since the fatal form returns without a value and does not compile in a
  // function that gives one back.
  EXPECT_EQ(region.getNormal(normal), eOk);
  return normal;
}

int facesOf(const OdDbRegion& region) {
  // Each face is a subentity: count them through the face markers.
  int faces = 0;
  // Markers are tried from 1 upwards until one is refused, so the count relies on face markers
  // running without gaps. A region that refuses marker 1 counts as 0 faces.
  for (int marker = 1;; ++marker) {
    int count = 0;
    OdDbFullSubentPath* paths = nullptr;
    if (region.getSubentPathsAtGsMarker(OdDb::kFaceSubentType, marker, OdGePoint3d(), OdGeMatrix3d(), count,
                                        paths) != eOk)
      break;
    // The paths arrive in an array the caller has to free; only the success of the call matters
    // here.
    delete[] paths;
    ++faces;
  }
  return faces;
}

struct RegionCase {
  std::string name;
  OdDb::BoolOperType operation;
  double b[4];      // the second rectangle; the first is 0..10 x 0..10
  double area;      // 0: nothing is left
  // The edges of holes count as well as the outer loop.
  double perimeter;
  int faces;
};

std::ostream& operator<<(std::ostream& out, const RegionCase& test) { return out << test.name; }

class RegionBoolean : public ::testing::TestWithParam<RegionCase> {};

TEST_P(RegionBoolean, GivesTheClosedFormInThePlane) {
  const RegionCase& test = GetParam();
  OdDbRegionPtr a = rectangle(0, 0, 10, 10);
  OdDbRegionPtr b = rectangle(test.b[0], test.b[1], test.b[2], test.b[3]);
  // The result replaces the first region in place, so what follows reads a; b is left a null
  // region.
  ASSERT_EQ(a->booleanOper(test.operation, b.get()), eOk);
  EXPECT_TRUE(b->isNull()) << "the other is consumed";
  // Zero is a mark written in the table, not a computed area, so the exact comparison holds. The
  // perimeter and face count of such a case are not read.
  if (test.area == 0.0) {
    EXPECT_TRUE(a->isNull());
    return;
  }
  ASSERT_FALSE(a->isNull());
  EXPECT_NEAR(areaOf(*a), test.area, 1e-9);
  double perimeter = 0;
  ASSERT_EQ(a->getPerimeter(perimeter), eOk);
  EXPECT_NEAR(perimeter, test.perimeter, 1e-9);
  EXPECT_EQ(facesOf(*a), test.faces);
  EXPECT_NEAR(normalOf(*a).z, 1.0, 1e-12) << "the result faces as the first region did";
}

// The hole leaves 100 - 4 = 96 with perimeter 40 + 8 = 48. The cut corner leaves 100 - 25 = 75,
// yet the perimeter stays 40, as the notch's two sides replace equal lengths. The case names
// become test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, RegionBoolean,
    ::testing::Values(RegionCase{"OverlappingUnite", OdDb::kBoolUnite, {5, 0, 20, 10}, 200, 60, 1},
                      RegionCase{"DisjointUniteIsOneRegionOfTwoFaces", OdDb::kBoolUnite, {20, 0, 30, 10}, 200, 80, 2},
                      RegionCase{"HolePunched", OdDb::kBoolSubtract, {2, 2, 4, 4}, 96, 48, 1},
                      RegionCase{"CornerCut", OdDb::kBoolSubtract, {5, 5, 20, 20}, 75, 40, 1},
                      RegionCase{"CornerShared", OdDb::kBoolIntersect, {5, 5, 20, 20}, 25, 20, 1},
                      RegionCase{"DisjointIntersectIsNull", OdDb::kBoolIntersect, {20, 0, 30, 10}, 0, 0, 0},
                      RegionCase{"EverythingSubtracted", OdDb::kBoolSubtract, {-1, -1, 11, 11}, 0, 0, 0}),
    [](const ::testing::TestParamInfo<RegionCase>& info) { return info.param.name; });

TEST(RegionBooleans, RegionsInDifferentPlanesAreRefusedAndKept) {
  OdDbRegionPtr a = rectangle(0, 0, 10, 10);
  OdDbRegionPtr raised = rectangle(0, 0, 10, 10);
  // A parallel plane one unit up has the same normal, so comparing directions alone would not tell
  // the two apart.
  raised->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 1)));
  EXPECT_EQ(a->booleanOper(OdDb::kBoolUnite, raised.get()), eNonCoplanarGeometry);
  OdDbRegionPtr tilted = rectangle(0, 0, 10, 10);
  tilted->transformBy(OdGeMatrix3d::rotation(0.3, OdGeVector3d::kXAxis));
  EXPECT_EQ(a->booleanOper(OdDb::kBoolSubtract, tilted.get()), eNonCoplanarGeometry);
  // A refused operation must consume neither operand. Rigid moves keep the area, so each region
  // still has its 100.
  EXPECT_NEAR(areaOf(*a), 100, 1e-9);
  EXPECT_NEAR(areaOf(*raised), 100, 1e-9);
  EXPECT_NEAR(areaOf(*tilted), 100, 1e-9);
  // An empty operand and the region itself are refused as bad input, not as a matter of planes.
  EXPECT_EQ(a->booleanOper(OdDb::kBoolUnite, OdDbRegion::createObject().get()), eInvalidInput);
  EXPECT_EQ(a->booleanOper(OdDb::kBoolUnite, a.get()), eInvalidInput);
}

TEST(RegionBooleans, ARegionWithAHoleUnitesWithAnIslandInIt) {
  OdDbRegionPtr ring = rectangle(0, 0, 10, 10);
  OdDbRegionPtr hole = rectangle(2, 2, 8, 8);
  // Areas by step: 100 - 36 = 64 for the ring, then 64 + 4 = 68 with the island. The island
  // touches nothing, so it stays a second face, and the symmetry keeps the centroid at (5, 5).
  ASSERT_EQ(ring->booleanOper(OdDb::kBoolSubtract, hole.get()), eOk);
  EXPECT_NEAR(areaOf(*ring), 64, 1e-9);
  OdDbRegionPtr island = rectangle(4, 4, 6, 6);
  ASSERT_EQ(ring->booleanOper(OdDb::kBoolUnite, island.get()), eOk);
  EXPECT_NEAR(areaOf(*ring), 68, 1e-9);
  EXPECT_EQ(facesOf(*ring), 2);
  OdGePoint3d centroid;
  ASSERT_EQ(ring->getAreaCentroid(centroid), eOk);
  expectNear(centroid, OdGePoint3d(5, 5, 0), 1e-9);
}

// Area properties ---------------------------------------------------------

struct Frame {
  // The origin must lie in the region's plane, and x and y must be perpendicular unit vectors in
  // it; the last test shows what is refused.
  OdGePoint3d origin;
  OdGeVector3d x, y;
};

// Values are in the frame's coordinates. The moments are about the frame's axes: [0] integrates
// y^2 and [1] x^2. The principal moments are about the centroid, each belonging to the direction
// of the same index in axes, and low and high are the corners of the extents.
struct AreaProps {
  double perimeter = 0, area = 0, moments[2] = {}, product = 0, principal[2] = {}, radii[2] = {};
  OdGePoint2d centroid, low, high;
  OdGeVector2d axes[2];
};

// The result is returned unchecked, so the same call serves the tests that expect a refusal.
OdResult areaPropsOf(const OdDbRegion& region, const Frame& frame, AreaProps& out) {
  return region.getAreaProp(frame.origin, frame.x, frame.y, out.perimeter, out.area, out.centroid, out.moments,
                            out.product, out.principal, out.axes, out.radii, out.low, out.high);
}

// A frame tilted in space: the plane turned about X by 30 degrees, then
// about Z by 40, moved to (3, -2, 7).
OdGeMatrix3d tilt() {
  // The rightmost matrix acts first. The 0.7 is in radians, about 40.1 degrees; its exact value
  // does not matter as long as region and frame are moved by the same matrix.
  return OdGeMatrix3d::translation(OdGeVector3d(3, -2, 7)) * OdGeMatrix3d::rotation(0.7, OdGeVector3d::kZAxis) *
         OdGeMatrix3d::rotation(kRegionPi / 6, OdGeVector3d::kXAxis);
}

Frame tiltedFrame() {
  // Moving the frame with the region's own matrix means the region keeps its flat coordinates in
  // that frame, so the expected values can be worked out in XY. The axes are copied first because
  // transformBy changes its object, and as vectors they are turned but not shifted.
  const OdGeMatrix3d m = tilt();
  OdGeVector3d x = OdGeVector3d::kXAxis, y = OdGeVector3d::kYAxis;
  return {OdGePoint3d(0, 0, 0).transformBy(m), x.transformBy(m), y.transformBy(m)};
}

TEST(RegionAreaProps, ARectangleInATiltedFrame) {
  // b x h from (x0, y0): moments about the frame's axes through its origin.
  const double x0 = 1, y0 = 2, b = 6, h = 4;
  OdDbRegionPtr region = rectangle(x0, y0, x0 + b, y0 + h);
  region->transformBy(tilt());
  AreaProps p;
  ASSERT_EQ(areaPropsOf(*region, tiltedFrame(), p), eOk);
  EXPECT_NEAR(p.area, b * h, 1e-9);
  EXPECT_NEAR(p.perimeter, 2 * (b + h), 1e-9);
  EXPECT_NEAR(p.centroid.x, x0 + b / 2, 1e-9);
  EXPECT_NEAR(p.centroid.y, y0 + h / 2, 1e-9);
  // With these sizes ix = 6 * (216 - 8) / 3 = 416, iy = 4 * (343 - 1) / 3 = 456 and pxy = 24 * 16
  // = 384.
  const double ix = b * (std::pow(y0 + h, 3) - std::pow(y0, 3)) / 3;  // integral of y^2
  const double iy = h * (std::pow(x0 + b, 3) - std::pow(x0, 3)) / 3;  // integral of x^2
  const double pxy = (std::pow(x0 + b, 2) - x0 * x0) / 2 * (std::pow(y0 + h, 2) - y0 * y0) / 2;
  EXPECT_NEAR(p.moments[0], ix, 1e-8);
  EXPECT_NEAR(p.moments[1], iy, 1e-8);
  EXPECT_NEAR(p.product, pxy, 1e-8) << "the integral of xy, positive in the first quadrant";
  // About the centroid (4, 4) the moments are 32 and 72; adding area times distance squared, 24 *
  // 16 = 384, gives back 416 and 456. The smaller comes first.
  EXPECT_NEAR(p.principal[0], b * h * h * h / 12, 1e-8);
  EXPECT_NEAR(p.principal[1], h * b * b * b / 12, 1e-8);
  EXPECT_NEAR(p.axes[0].x, 1, 1e-9);
  EXPECT_NEAR(p.axes[1].y, 1, 1e-9);
  // The radii come from the moments about the frame's axes, not from the principal ones: the first
  // is sqrt(416 / 24), about 4.16.
  EXPECT_NEAR(p.radii[0], std::sqrt(ix / (b * h)), 1e-9);
  EXPECT_NEAR(p.radii[1], std::sqrt(iy / (b * h)), 1e-9);
  EXPECT_NEAR(p.low.x, x0, 1e-9);
  EXPECT_NEAR(p.low.y, y0, 1e-9);
  EXPECT_NEAR(p.high.x, x0 + b, 1e-9);
  EXPECT_NEAR(p.high.y, y0 + h, 1e-9);
}

TEST(RegionAreaProps, ACircleInATiltedFrame) {
  const double r = 2, cx = 5, cy = -3;
  OdDbRegionPtr region = regionOf({circleOf(OdGePoint3d(cx, cy, 0), r)});
  region->transformBy(tilt());
  AreaProps p;
  ASSERT_EQ(areaPropsOf(*region, tiltedFrame(), p), eOk);
  const double area = kRegionPi * r * r;
  // The moment about a diameter is moved to the frame's axes by adding area times distance
  // squared. Here area and central are both 4 pi, so the moments are 40 pi and 104 pi, and the
  // product is -60 pi.
  const double central = kRegionPi * std::pow(r, 4) / 4;
  EXPECT_NEAR(p.area, area, 1e-9);
  EXPECT_NEAR(p.perimeter, 2 * kRegionPi * r, 1e-9);
  EXPECT_NEAR(p.centroid.x, cx, 1e-9);
  EXPECT_NEAR(p.centroid.y, cy, 1e-9);
  EXPECT_NEAR(p.moments[0], central + area * cy * cy, 1e-8);
  EXPECT_NEAR(p.moments[1], central + area * cx * cx, 1e-8);
  EXPECT_NEAR(p.product, area * cx * cy, 1e-8) << "negative in the fourth quadrant";
  EXPECT_NEAR(p.principal[0], central, 1e-8);
  EXPECT_NEAR(p.principal[1], central, 1e-8);
  // A circle has no corners to take the extents from, so they must come from the curve itself: 5 -
  // 2 = 3 and -3 + 2 = -1.
  EXPECT_NEAR(p.low.x, cx - r, 1e-9);
  EXPECT_NEAR(p.high.y, cy + r, 1e-9);
}

// Equal principal moments (a circle, a square, turned or not) take the
// frame's axes, not directions the round-off chose.
TEST(RegionAreaProps, EqualPrincipalMomentsTakeTheFramesAxes) {
  // A square has the same moment, 4/3 here, about any line through its centre, so turning it must
  // not turn the reported axes.
  OdDbRegionPtr turnedSquare = rectangle(-1, -1, 1, 1);
  turnedSquare->transformBy(OdGeMatrix3d::rotation(0.3, OdGeVector3d::kZAxis));
  // The far circle tests the round-off: its moment about the frame's X axis is near 3.1e10, where
  // doubles lie about 4e-6 apart, while the central moment is only about 0.049. Subtracting two
  // such large numbers could not meet the tolerance below.
  const struct {
    const char* name;
    OdDbRegionPtr region;
  } cases[] = {
      {"circle", regionOf({circleOf(OdGePoint3d(3, 4, 0), 2)})},
      {"circle far away", regionOf({circleOf(OdGePoint3d(1e5, -2e5, 0), 0.5)})},
      {"turned square", turnedSquare},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AreaProps p;
    ASSERT_EQ(areaPropsOf(*c.region, {OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis}, p), eOk);
    EXPECT_NEAR(p.principal[0], p.principal[1], 1e-9 * p.principal[1]);
    EXPECT_EQ(p.axes[0], OdGeVector2d(1, 0));
    EXPECT_EQ(p.axes[1], OdGeVector2d(0, 1));
  }
}

TEST(RegionAreaProps, TwoSquaresSideBySideHaveTheirPrincipalMomentsAlongTheAxes) {
  OdDbRegionPtr two = rectangle(0, 0, 10, 10);
  // The squares share the edge at x = 10, so the union must measure as one 20 x 10 rectangle:
  // about the centroid 20 * 1000 / 12 = 5000 / 3 and 10 * 8000 / 12 = 20000 / 3.
  ASSERT_EQ(two->booleanOper(OdDb::kBoolUnite, rectangle(10, 0, 20, 10).get()), eOk);
  AreaProps p;
  ASSERT_EQ(areaPropsOf(*two, {OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis}, p), eOk);
  EXPECT_NEAR(p.area, 200, 1e-9);
  EXPECT_NEAR(p.moments[0], 20000.0 / 3, 1e-8);
  EXPECT_NEAR(p.moments[1], 80000.0 / 3, 1e-8);
  EXPECT_NEAR(p.product, 10000, 1e-8);
  EXPECT_NEAR(p.principal[0], 5000.0 / 3, 1e-8);
  EXPECT_NEAR(p.principal[1], 20000.0 / 3, 1e-8);
  EXPECT_NEAR(p.axes[0].x, 1, 1e-12);
  EXPECT_NEAR(p.axes[0].y, 0, 1e-12);
  EXPECT_NEAR(p.axes[1].y, 1, 1e-12);
}

TEST(RegionAreaProps, ATurnedRectangleHasTurnedPrincipalDirections) {
  // A 6 x 2 rectangle about the origin turned by 30 degrees: the smaller
  // moment is about its long side, along (cos 30, sin 30).
  OdDbRegionPtr region = rectangle(-3, -1, 3, 1);
  region->transformBy(OdGeMatrix3d::rotation(kRegionPi / 6, OdGeVector3d::kZAxis));
  AreaProps p;
  ASSERT_EQ(areaPropsOf(*region, {OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis}, p), eOk);
  // The moments are 4 and 36, as for the unturned rectangle, since turning it about its centroid
  // changes only the directions.
  EXPECT_NEAR(p.principal[0], 6.0 * 8 / 12, 1e-9);
  EXPECT_NEAR(p.principal[1], 2.0 * 216 / 12, 1e-9);
  // The signs are checked too: the first axis is (0.866, 0.5), and the second points a quarter
  // turn counterclockwise from it, with x = -0.5.
  EXPECT_NEAR(p.axes[0].x, std::cos(kRegionPi / 6), 1e-9);
  EXPECT_NEAR(p.axes[0].y, std::sin(kRegionPi / 6), 1e-9);
  EXPECT_NEAR(p.axes[1].x, -std::sin(kRegionPi / 6), 1e-9);
}

TEST(RegionAreaProps, AFrameOutsideThePlaneOrNotUnitIsRefused) {
  OdDbRegionPtr region = rectangle(0, 0, 10, 10);
  AreaProps p;
  // Each frame breaks one rule: an origin above the plane, an x axis of length 2, a y axis along
  // the normal, and a unit y axis in the plane but at 45 degrees to x.
  const Frame frames[] = {
      {OdGePoint3d(0, 0, 1), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis},
      {OdGePoint3d(), OdGeVector3d::kXAxis * 2, OdGeVector3d::kYAxis},
      {OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis},
      {OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d(1, 1, 0).normal()},
  };
  for (const Frame& frame : frames)
    EXPECT_EQ(areaPropsOf(*region, frame, p), eInvalidInput);
  EXPECT_EQ(areaPropsOf(*OdDbRegion::createObject(), frames[0], p), eInvalidInput);
}

}  // namespace
