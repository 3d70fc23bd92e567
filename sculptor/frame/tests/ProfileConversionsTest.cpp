// The profile conversions: region and surface boundaries as closed curves,
// the outlines of 3D faces, 2D solids and traces, polylines through
// points, curves as one spline and the self-intersection test.
#include "SurfacesTestSupport.h"

#include <sculptor/frame/surfaces/ProfileConversions.h>

#include <drawing/Db3dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbExtrudedSurface.h>
#include <drawing/DbFace.h>
#include <drawing/DbHelix.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSolid.h>
#include <drawing/DbSpline.h>
#include <drawing/DbSweepOptions.h>
#include <drawing/DbTrace.h>
#include <drawing/DbVertex.h>

#include <cmath>
#include <memory>
#include <drawing/GeAngle.h>

namespace {


using Points = OdArray<OdGePoint3d>;

// Entities made by a conversion, deleted with the test.
struct OwnedEntities {
  // Owns what the conversions append to it. An ASSERT that leaves the test early still runs the
  // destructor, so a failed check leaks nothing. An entity put in here must have no other owner.
  OdArray<OdDbEntity*> items;
  ~OwnedEntities() {
    for (OdDbEntity* entity : items) delete entity;
  }
};

// Gives a null pointer when the curves do not form exactly one region, so each caller checks
// isNull before it passes the region on.
OdDbRegionPtr regionFrom(const OdRxObjectPtrArray& curves) {
  OdRxObjectPtrArray regions;
  if (OdDbRegion::createFromCurves(curves, regions) != eOk || regions.size() != 1) return OdDbRegionPtr();
  return OdDbRegion::cast(regions[0].get());
}

// Lies in the plane z = 0. It comes back as a general object pointer so that lines and arcs can
// share the brace list given to regionFrom.
OdRxObjectPtr lineOf(double x0, double y0, double x1, double y1) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(x0, y0, 0));
  line->setEndPoint(OdGePoint3d(x1, y1, 0));
  return line;
}

// Angles are in radians and the arc runs counterclockwise: centre 10,2 with radius 2 from -pi/2 to
// pi/2 starts at 10,0, passes 12,2 and ends at 10,4.
OdRxObjectPtr arcOf(double x, double y, double radius, double startAngle, double endAngle) {
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(OdGePoint3d(x, y, 0));
  arc->setRadius(radius);
  arc->setStartAngle(startAngle);
  arc->setEndAngle(endAngle);
  return arc;
}

// The closed flag adds the last segment without a further vertex, so a closed square needs four
// points and not five. Every segment starts out straight; a test that wants an arc sets the bulge
// afterwards.
std::unique_ptr<OdDbPolyline> polylineThrough(const std::initializer_list<OdGePoint2d> points, bool closed) {
  auto polyline = std::make_unique<OdDbPolyline>();
  unsigned index = 0;
  for (const OdGePoint2d& point : points) polyline->addVertexAt(index++, point);
  polyline->setClosed(closed);
  return polyline;
}

// Uses EXPECT because ASSERT returns without a value and cannot stand in a function that returns
// one. A failed getArea is thus reported while the calling test goes on with the number it got.
double areaOf(const OdDbCurve* curve) {
  double area = 0.0;
  EXPECT_EQ(curve->getArea(area), eOk);
  return area;
}

class ProfileConversions : public SurfacesTest {};

// The four separate lines have to be joined end to end. The closing side comes from the closed
// flag, so there are 4 vertices and the first corner is not repeated as a fifth.
TEST_F(ProfileConversions, SquareRegionGivesOneClosedPolyline) {
  OdDbRegionPtr region = regionFrom({lineOf(0, 0, 10, 0), lineOf(10, 0, 10, 10), lineOf(10, 10, 0, 10),
                                     lineOf(0, 10, 0, 0)});
  ASSERT_FALSE(region.isNull());
  OwnedEntities curves;
  ASSERT_TRUE(regionToBoundaryCurves(region.get(), curves.items));
  // Stops the test here if the count is off, as the next line reads items[0].
  ASSERT_EQ(curves.items.size(), 1u);
  const OdDbPolyline* loop = OdDbPolyline::cast(curves.items[0]).get();
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(loop->isClosed());
  EXPECT_EQ(loop->numVerts(), 4u);
  EXPECT_NEAR(areaOf(loop), 100.0, 1e-9);
}

// A boundary made of one full circle stays a circle entity with its own centre and radius; it is
// not turned into a polyline of arcs.
TEST_F(ProfileConversions, CircleRegionGivesItsCircle) {
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(1, 2, 0));
  circle->setRadius(3.0);
  OdDbRegionPtr region = regionFrom({circle});
  ASSERT_FALSE(region.isNull());
  OwnedEntities curves;
  ASSERT_TRUE(regionToBoundaryCurves(region.get(), curves.items));
  ASSERT_EQ(curves.items.size(), 1u);
  const OdDbCircle* boundary = OdDbCircle::cast(curves.items[0]).get();
  ASSERT_NE(boundary, nullptr);
  EXPECT_NEAR(boundary->radius(), 3.0, 1e-9);
  EXPECT_TRUE(boundary->center().isEqualTo(OdGePoint3d(1, 2, 0)));
}

TEST_F(ProfileConversions, LinesAndArcsJoinIntoOneBulgedPolyline) {
  // A slot: two straight sides and two half circles of radius 2.
  OdDbRegionPtr region = regionFrom({lineOf(0, 0, 10, 0),
                                     arcOf(10, 2, 2.0, -kPi / 2, kPi / 2),
                                     lineOf(10, 4, 0, 4),
                                     arcOf(0, 2, 2.0, kPi / 2, 3 * kPi / 2)});
  ASSERT_FALSE(region.isNull());
  OwnedEntities curves;
  ASSERT_TRUE(regionToBoundaryCurves(region.get(), curves.items));
  ASSERT_EQ(curves.items.size(), 1u);
  const OdDbPolyline* loop = OdDbPolyline::cast(curves.items[0]).get();
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(loop->isClosed());
  EXPECT_TRUE(loop->hasBulges());
  // The straight part is 10 by 4 = 40, and the two half circles make one full circle of pi * 2 *
  // 2, about 12.57, so about 52.57 in all. The absolute value keeps the check independent of the
  // sign of the area.
  EXPECT_NEAR(std::fabs(areaOf(loop)), 40.0 + kPi * 4.0, 1e-6);
}

TEST_F(ProfileConversions, CurvedSurfaceBoundaryJoinsIntoASpline) {
  // Half a cylinder: its boundary (two arcs, two lines) lies in no plane.
  OdDbArc arc(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 5.0, 0.0, kPi);
  // The half circle of radius 5 is extruded 8 along Z. The edges of the resulting sheet are the
  // arc at z = 0, its copy at z = 8 and two upright lines of length 8.
  OdDbExtrudedSurfacePtr surface = OdDbExtrudedSurface::createObject();
  OdDbSweepOptions options;
  ASSERT_EQ(surface->createExtrudedSurface(&arc, OdGeVector3d(0, 0, 8), options), eOk);
  OwnedEntities curves;
  ASSERT_TRUE(regionToBoundaryCurves(surface.get(), curves.items));
  ASSERT_EQ(curves.items.size(), 1u);
  // A lightweight polyline holds only planar curves, so this loop has to come back as a spline.
  const OdDbSpline* loop = OdDbSpline::cast(curves.items[0]).get();
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(loop->isClosed());
  double length = 0.0, endParam = 0.0;
  ASSERT_EQ(loop->getEndParam(endParam), eOk);
  // The distance along the curve at its end parameter is its whole length: two half circles of 5
  // pi and two lines of 8, about 47.42.
  ASSERT_EQ(loop->getDistAtParam(endParam, length), eOk);
  EXPECT_NEAR(length, 2 * 5.0 * kPi + 16.0, 1e-3);
}

// Both a null entity and a curve that bounds nothing are refused with false, and the output array
// is left empty, so a caller has nothing to free after a refusal.
TEST_F(ProfileConversions, OnlyRegionsAndSurfacesHaveBoundaries) {
  OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  OwnedEntities curves;
  EXPECT_FALSE(regionToBoundaryCurves(nullptr, curves.items));
  EXPECT_FALSE(regionToBoundaryCurves(&line, curves.items));
  EXPECT_TRUE(curves.items.isEmpty());
}

// One face and what solidOutlineToCurves should say of it: its return value, the number of points
// left once repeated corners are dropped, and the three flags in the order of its parameters.
struct FaceCase {
  const char* name;
  OdGePoint3d corners[4];
  bool result;
  unsigned points;
  bool collinear, coplanar, simple;
};

// Takes the parameter through WithParamInterface because SurfacesTest already brings the gtest
// base class, which TestWithParam would add a second time.
class FaceOutline : public SurfacesTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(FaceOutline, GivesDistinctCornersAndFlags) {
  const FaceCase& c = GetParam();
  OdDbFace face;
  for (OdUInt16 i = 0; i < 4; ++i) face.setVertexAt(i, c.corners[i]);
  Points points;
  // The flags start as the opposite of what a plain square gives, so that case passes only if the
  // function writes all three. The segment case expects collinear and coplanar to be written even
  // though the call returns false.
  bool collinear = true, coplanar = false, simple = false;
  EXPECT_EQ(solidOutlineToCurves(&face, points, collinear, coplanar, simple, nullptr), c.result);
  EXPECT_EQ(points.size(), c.points);
  EXPECT_EQ(collinear, c.collinear);
  EXPECT_EQ(coplanar, c.coplanar);
  EXPECT_EQ(simple, c.simple);
}

// The corners of a 10 by 10 square in the plane z = 0, counterclockwise from the origin. The order
// in which a case lists them decides whether its outline crosses itself.
const OdGePoint3d O(0, 0, 0), A(10, 0, 0), B(10, 10, 0), C(0, 10, 0);

// A repeated corner is dropped even when it is not next to its twin: O, A, 5,0,0, A leaves 3
// points. Two distinct points are too few and give false. In the bowtie the sides A to C and B to
// O cross at 5,5. Points on one line count as coplanar but not as simple.
INSTANTIATE_TEST_SUITE_P(
    Faces, FaceOutline,
    ::testing::Values(FaceCase{"square", {O, A, B, C}, true, 4, false, true, true},
                      FaceCase{"triangle", {O, A, B, B}, true, 3, false, true, true},
                      FaceCase{"bowtie", {O, A, C, B}, true, 4, false, true, false},
                      FaceCase{"warped", {O, A, B, OdGePoint3d(0, 10, 5)}, true, 4, false, false, false},
                      FaceCase{"collinear", {O, A, OdGePoint3d(5, 0, 0), A}, true, 3, true, true, false},
                      FaceCase{"segment", {O, A, A, O}, false, 2, false, true, false}),
    [](const ::testing::TestParamInfo<FaceCase>& info) { return std::string(info.param.name); });

// 2D solids and traces are filled 0, 1, 3, 2: stored corners O, A, C, B
// outline the square O, A, B, C, while O, A, B, C stored cross over.
template <class Filled>
void expectFilledOutline() {
  Filled filled;
  // Listed in stored order, so the last two are swapped against the outline. The corners lie at z
  // = 2, away from the origin plane.
  const OdGePoint3d stored[4] = {OdGePoint3d(0, 0, 2), OdGePoint3d(10, 0, 2), OdGePoint3d(0, 10, 2),
                                 OdGePoint3d(10, 10, 2)};
  for (OdUInt16 i = 0; i < 4; ++i) ASSERT_EQ(filled.setPointAt(i, stored[i]), eOk);
  // Points down and has length 3, while the outline runs counterclockwise seen from above and
  // would itself give an upward normal. The expected 0,0,-1 can therefore come only from the
  // entity, brought to unit length.
  ASSERT_EQ(filled.setNormal(OdGeVector3d(0, 0, -3)), eOk);
  Points points;
  bool collinear = true, coplanar = false, simple = false;
  OdGeVector3d normal;
  ASSERT_TRUE(solidOutlineToCurves(&filled, points, collinear, coplanar, simple, &normal));
  ASSERT_EQ(points.size(), 4u);
  // The third outline point is the fourth stored one and the other way round, which is the 0, 1,
  // 3, 2 order.
  EXPECT_TRUE(points[2].isEqualTo(stored[3]));
  EXPECT_TRUE(points[3].isEqualTo(stored[2]));
  EXPECT_FALSE(collinear);
  EXPECT_TRUE(coplanar);
  EXPECT_TRUE(simple);
  EXPECT_TRUE(normal.isEqualTo(OdGeVector3d(0, 0, -1))) << "the entity's own normal";

  // Swaps the last two stored corners. The outline now reads 0,0 then 10,0 then 0,10 then 10,10,
  // whose second and fourth sides cross at 5,5. The flag simple is still true from the first call,
  // so the second call has to clear it.
  ASSERT_EQ(filled.setPointAt(2, stored[3]), eOk);
  ASSERT_EQ(filled.setPointAt(3, stored[2]), eOk);
  ASSERT_TRUE(solidOutlineToCurves(&filled, points, collinear, coplanar, simple, &normal));
  EXPECT_FALSE(simple) << "stored in outline order, the fill crosses itself";
}

TEST_F(ProfileConversions, SolidOutlineSwapsTheLastTwoCorners) { expectFilledOutline<OdDbSolid>(); }
TEST_F(ProfileConversions, TraceOutlineSwapsTheLastTwoCorners) { expectFilledOutline<OdDbTrace>(); }

// A 3D face has no stored normal to hand over, so the result is derived from the corners. These
// lie in the plane x = 0.
TEST_F(ProfileConversions, FaceNormalComesFromItsPlane) {
  OdDbFace face;
  const OdGePoint3d corners[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(0, 10, 0), OdGePoint3d(0, 10, 10),
                                  OdGePoint3d(0, 0, 10)};
  for (OdUInt16 i = 0; i < 4; ++i) face.setVertexAt(i, corners[i]);
  Points points;
  bool collinear = false, coplanar = false, simple = false;
  OdGeVector3d normal;
  ASSERT_TRUE(solidOutlineToCurves(&face, points, collinear, coplanar, simple, &normal));
  // Only the axis matters here: isParallelTo also accepts the opposite direction.
  EXPECT_TRUE(normal.isParallelTo(OdGeVector3d::kXAxis));
}

TEST_F(ProfileConversions, CoplanarPointsTable) {
  // No points at all give false, whereas three points always share a plane and give true.
  EXPECT_FALSE(arePointsCoplanar({}));
  EXPECT_TRUE(arePointsCoplanar({O, A, OdGePoint3d(3, 3, 3)}));
  EXPECT_TRUE(arePointsCoplanar({O, A, B, C, OdGePoint3d(4, 7, 0)}));
  EXPECT_FALSE(arePointsCoplanar({O, A, B, OdGePoint3d(0, 10, 1)}));
  // The first three on a line: the fourth point spans the plane.
  EXPECT_TRUE(arePointsCoplanar({O, A, OdGePoint3d(20, 0, 0), OdGePoint3d(0, 0, 5), OdGePoint3d(7, 0, 9)}));
  // The first three points lie on the X axis and span no plane, so 0,0,5 has to fix it as y = 0.
  // The last point is 1 away from that plane, while the 7,0,9 used above lies in it.
  EXPECT_FALSE(arePointsCoplanar({O, A, OdGePoint3d(20, 0, 0), OdGePoint3d(0, 0, 5), OdGePoint3d(7, 1, 9)}));
}

TEST_F(ProfileConversions, PolylineThroughPointsKeepsThemInItsPlane) {
  const Points points = {OdGePoint3d(0, 0, 5), OdGePoint3d(4, 0, 5), OdGePoint3d(4, 3, 5)};
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  bool closed = true;
  // The caller owns the polyline that comes back, hence the unique_ptr.
  std::unique_ptr<OdDbPolyline> polyline(polylineFromPoints(points, normal, closed));
  ASSERT_NE(polyline, nullptr);
  EXPECT_TRUE(polyline->isClosed());
  // With the normal along Z the elevation is the common z of the points, 5. The vertices are then
  // read back as 3D points and must match the input.
  EXPECT_DOUBLE_EQ(polyline->elevation(), 5.0);
  ASSERT_EQ(polyline->numVerts(), 3u);
  for (unsigned i = 0; i < 3; ++i) {
    OdGePoint3d vertex;
    ASSERT_EQ(polyline->getPointAt(i, vertex), eOk);
    EXPECT_TRUE(vertex.isEqualTo(points[i])) << i;
  }

  // This normal is neither along an axis nor of unit length. The step 1,2,-1 between the points is
  // at right angles to it (1 + 0 - 1 = 0), so both points lie in its plane and must survive the
  // way into plane coordinates and back.
  OdGeVector3d tilted(1, 0, 1);
  bool open = false;
  const Points slanted = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, -1)};
  std::unique_ptr<OdDbPolyline> inPlane(polylineFromPoints(slanted, tilted, open));
  ASSERT_NE(inPlane, nullptr);
  OdGePoint3d end;
  ASSERT_EQ(inPlane->getPointAt(1u, end), eOk);
  EXPECT_TRUE(end.isEqualTo(slanted[1]));

  // A zero vector defines no plane and a single point makes no segment; either one gives null
  // instead of a polyline.
  OdGeVector3d zero;
  EXPECT_EQ(polylineFromPoints({OdGePoint3d(0, 0, 0)}, normal, closed), nullptr);
  EXPECT_EQ(polylineFromPoints(points, zero, closed), nullptr);
}

TEST_F(ProfileConversions, CurveToSplineFollowsTheCurve) {
  // A polyline with a half circle: the spline is of degree 2 and runs
  // through the arc's middle.
  std::unique_ptr<OdDbPolyline> polyline = polylineThrough({{0, 0}, {10, 0}, {10, 4}}, false);
  // A bulge is the tangent of a quarter of the arc's angle, so 1 means a half circle. From 10,0 to
  // 10,4 it has radius 2 about 10,2, and being positive it bends out through 12,2, the point
  // tested below.
  polyline->setBulgeAt(1, 1.0);
  std::unique_ptr<OdDbSpline> spline(curveToSpline(polyline.get()));
  ASSERT_NE(spline, nullptr);
  EXPECT_EQ(spline->degree(), 2);
  OdGePoint3d start, end, nearest;
  spline->getStartPoint(start);
  spline->getEndPoint(end);
  EXPECT_TRUE(start.isEqualTo(OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(end.isEqualTo(OdGePoint3d(10, 4, 0)));
  ASSERT_EQ(spline->getClosestPointTo(OdGePoint3d(12, 2, 0), nearest), eOk);
  EXPECT_NEAR(nearest.distanceTo(OdGePoint3d(12, 2, 0)), 0.0, 1e-6);

  // Set at z = 1, so the end point also shows that the height is kept.
  OdDbLine line(OdGePoint3d(1, 1, 1), OdGePoint3d(4, 5, 1));
  std::unique_ptr<OdDbSpline> straight(curveToSpline(&line));
  ASSERT_NE(straight, nullptr);
  straight->getEndPoint(end);
  EXPECT_TRUE(end.isEqualTo(OdGePoint3d(4, 5, 1)));
  EXPECT_EQ(curveToSpline(nullptr), nullptr);
}

TEST_F(ProfileConversions, SimpleThreeDPolylineBecomesALinearSpline) {
  OdDb3dPolyline polyline;
  const Points corners = {OdGePoint3d(0, 0, 0), OdGePoint3d(5, 0, 0), OdGePoint3d(5, 5, 5)};
  // The new vertices are handed over to the polyline, so the test does not delete them.
  for (const OdGePoint3d& corner : corners) polyline.appendVertex(new OdDb3dPolylineVertex(corner));
  std::unique_ptr<OdDbSpline> spline(curveToSpline(&polyline));
  ASSERT_NE(spline, nullptr);
  EXPECT_EQ(spline->degree(), 1);
  OdGePoint3d nearest;
  // A spline of degree 1 passes through its control points, so the middle corner must lie on the
  // curve and not be rounded off.
  ASSERT_EQ(spline->getClosestPointTo(OdGePoint3d(5, 0, 0), nearest), eOk);
  EXPECT_TRUE(nearest.isEqualTo(OdGePoint3d(5, 0, 0)));
}

TEST_F(ProfileConversions, SelfIntersectionOfPolylines) {
  // Null answers true, so a caller that turns down curves that cross themselves turns down a
  // missing one too.
  EXPECT_TRUE(isSelfIntersectingCurve(nullptr));
  EXPECT_FALSE(isSelfIntersectingCurve(polylineThrough({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true).get()));
  // The same four corners as the square above with the last two swapped: the sides 10,0 to 0,10
  // and 10,10 to 0,0 cross at 5,5. The next line finds a crossing at the same spot in an open
  // polyline.
  EXPECT_TRUE(isSelfIntersectingCurve(polylineThrough({{0, 0}, {10, 0}, {0, 10}, {10, 10}}, true).get()));
  EXPECT_TRUE(isSelfIntersectingCurve(polylineThrough({{0, 0}, {10, 10}, {10, 0}, {0, 10}}, false).get()));
  // Repeated vertices and a closing vertex on the first are no crossings.
  EXPECT_FALSE(isSelfIntersectingCurve(
      polylineThrough({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, true).get()));
  // A polyline whose vertices all coincide has no length and is reported as self-intersecting,
  // unlike repeated vertices within a real outline.
  EXPECT_TRUE(isSelfIntersectingCurve(polylineThrough({{3, 3}, {3, 3}}, false).get()));
  OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  EXPECT_FALSE(isSelfIntersectingCurve(&line));
}

// A helix runs over itself only when it lies flat on one circle for more
// than a turn.
TEST_F(ProfileConversions, SelfIntersectionOfHelices) {
  // The base radius is 5 in every case, so a top radius of 5 keeps the helix on one cylinder, or
  // on one circle when the height is 0.
  struct Case {
    double topRadius, height, turns;
    bool crossing;
  };
  // With 1.5 flat turns the last half turn runs over the first, while exactly 1 turn only closes
  // the circle. A top radius of 2 makes a flat spiral that never meets itself, and a height of 10
  // lifts each turn above the one before.
  const Case cases[] = {
      {5, 0, 1.5, true}, {5, 0, 1, false}, {5, 10, 3, false}, {2, 0, 3, false}, {5, 10, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.topRadius << " " << c.height << " " << c.turns);
    OdDbHelix helix;
    helix.setAxisPoint(OdGePoint3d(0, 0, 0));
    helix.setStartPoint(OdGePoint3d(5, 0, 0));
    helix.setBaseRadius(5);
    helix.setTopRadius(c.topRadius);
    // Turns, turn height and height depend on each other, so changing one moves another. Holding
    // the turns comes first, before the height and the turn count are set.
    helix.setConstrain(OdDbHelix::kTurns);
    helix.setHeight(c.height);
    helix.setTurns(c.turns);
    EXPECT_EQ(isSelfIntersectingCurve(&helix), c.crossing);
  }
}

}  // namespace
