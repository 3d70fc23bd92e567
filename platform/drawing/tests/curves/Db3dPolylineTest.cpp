// The 3D polyline: straight segments through world points, planarity of
// its vertices, explosion, spline-fit frames; rays and construction lines.
#include "CurveTestSupport.h"

#include <cmath>

namespace {

// Builds a polyline outside the database that holds its own vertices, in the order given.
OdDb3dPolylinePtr polylineThrough(std::initializer_list<OdGePoint3d> points, bool closed = false) {
  OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
  for (const OdGePoint3d& point : points) {
    OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
    vertex->setPosition(point);
    polyline->appendVertex(vertex);
  }
  polyline->setClosed(closed);
  return polyline;
}

class Db3dPolylineTest : public CurveDatabaseTest {};

TEST_F(Db3dPolylineTest, SegmentsRunBetweenTheVertices) {
  const OdDb3dPolylinePtr polyline = polylineThrough({{0, 0, 0}, {3, 4, 0}, {3, 4, 12}});
  struct Case {
    double param;
    OdGePoint3d point;
    OdGeVector3d first;
    double dist;
  };
  // The segments are 5 and 12 long. Parameter 1.25 is a quarter of the second: z = 3 and the
  // distance is 5 + 3 = 8. The derivative is the whole vector of the segment, and at the end
  // parameter that of the last one.
  const Case cases[] = {{0.0, {0, 0, 0}, {3, 4, 0}, 0.0},
                        {0.5, {1.5, 2, 0}, {3, 4, 0}, 2.5},
                        {1.25, {3, 4, 3}, {0, 0, 12}, 8.0},
                        {2.0, {3, 4, 12}, {0, 0, 12}, 17.0}};
  for (const Case& c : cases) {
    OdGePoint3d point;
    OdGeVector3d first;
    double dist = 0.0, param = 0.0;
    ASSERT_EQ(polyline->getPointAtParam(c.param, point), eOk);
    EXPECT_WITHIN(c.point, point, kExact);
    ASSERT_EQ(polyline->getFirstDeriv(c.param, first), eOk);
    EXPECT_WITHIN(c.first, first, kExact);
    ASSERT_EQ(polyline->getDistAtParam(c.param, dist), eOk);
    EXPECT_NEAR(dist, c.dist, kExact);
    ASSERT_EQ(polyline->getParamAtDist(c.dist, param), eOk);
    EXPECT_NEAR(param, c.param, 1e-12);
  }
  OdGePoint3d nearest;
  polyline->getClosestPointTo(OdGePoint3d(10, 4, 6), nearest);
  // The second segment is upright at (3,4), so the nearest point keeps the height 6 of the point
  // asked for.
  EXPECT_WITHIN(OdGePoint3d(3, 4, 6), nearest, kExact);
  double end = 0.0;
  polylineThrough({{0, 0, 0}, {3, 4, 0}, {3, 4, 12}}, true)->getEndParam(end);
  // Closing adds a third segment, from the last vertex back to the first.
  EXPECT_EQ(end, 3.0);
}

TEST_F(Db3dPolylineTest, PlanarityOfTheVertices) {
  struct Case {
    const char* what;
    OdDb3dPolylinePtr polyline;
    OdDb::Planarity planarity;
    OdResult status;
  };
  // The tilted square lies in the plane z = y. Points on one line fit many planes, so the call
  // still succeeds but reports kLinear. In the last case the fourth point leaves the plane z = 0
  // of the first three.
  const Case cases[] = {
      {"tilted square", polylineThrough({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 1}}, true), OdDb::kPlanar, eOk},
      {"straight", polylineThrough({{0, 0, 0}, {1, 1, 1}, {3, 3, 3}}), OdDb::kLinear, eOk},
      {"twisted", polylineThrough({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}), OdDb::kNonPlanar, eNonPlanarEntity},
  };
  for (const Case& c : cases) {
    OdGePlane plane;
    OdDb::Planarity planarity = OdDb::kPlanar;
    EXPECT_EQ(c.polyline->getPlane(plane, planarity), c.status) << c.what;
    EXPECT_EQ(planarity, c.planarity) << c.what;
  }
  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  cases[0].polyline->getPlane(plane, planarity);
  // The cross product of the first two sides, (1,0,0) and (0,1,1), is (0,-1,1), so the normal
  // follows the order of the vertices.
  EXPECT_WITHIN(OdGeVector3d(0, -1, 1).normal(), plane.normal(), kExact);
  double area = 0.0;
  ASSERT_EQ(cases[0].polyline->getArea(area), eOk);
  // The true area in the tilted plane: sides of 1 and √2. Seen from above it would be 1.
  EXPECT_NEAR(area, std::sqrt(2.0), kExact);
  // Without a common plane there is no area, and the call returns the same status as getPlane.
  EXPECT_EQ(cases[2].polyline->getArea(area), eNonPlanarEntity);
}

TEST_F(Db3dPolylineTest, ExplodesIntoLinesAndFilesItsVertices) {
  // Closed, these four points make four segments, but the one between the two equal points has no
  // length.
  const OdDb3dPolylinePtr polyline = polylineThrough({{0, 0, 0}, {3, 4, 0}, {3, 4, 0}, {3, 4, 12}}, true);
  OdRxObjectPtrArray lines;
  ASSERT_EQ(polyline->explode(lines), eOk);
  ASSERT_EQ(lines.length(), 3u);  // the repeated vertex adds no line
  // The last line is the closing one, from (3,4,12) back to the first vertex.
  OdDbLinePtr closing = OdDbLine::cast(lines[2].get());
  ASSERT_TRUE(closing.get());
  EXPECT_EQ(closing->endPoint(), OdGePoint3d(0, 0, 0));

  const OdDbObjectId id = append(polyline);
  OdDb3dPolylinePtr opened = id.safeOpenObject(OdDb::kForWrite);
  ASSERT_EQ(opened->reverseCurve(), eOk);
  OdGePoint3d start;
  opened->getStartPoint(start);
  // The former last vertex comes first after the reversal.
  EXPECT_EQ(start, OdGePoint3d(3, 4, 12));
  // Stretching one axis is accepted here, since straight segments stay straight; the 2D polyline
  // refuses it for its arcs.
  ASSERT_EQ(opened->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1))), eOk);
  OdDbObjectIteratorPtr it = opened->vertexIterator();
  OdDb3dPolylineVertex* vertex = nullptr;
  ASSERT_EQ(opened->openVertex(vertex, it->objectId(), OdDb::kForRead), eOk);
  // The first vertex object itself holds (3,4,12) with x doubled, so both the reversal and the
  // scaling reached the database vertices.
  EXPECT_EQ(vertex->position(), OdGePoint3d(6, 4, 12));
  vertex->close();
}

TEST_F(Db3dPolylineTest, AQuadraticFrameGivesTheQuadraticSpline) {
  OdDb3dPolylinePtr polyline = polylineThrough({{0, 0, 0}, {1, 2, 2}, {2, 0, 4}});
  polyline->setPolyType(OdDb::k3dQuadSplinePoly);
  OdGePoint3d middle;
  ASSERT_EQ(polyline->getPointAtParam(0.5, middle), eOk);
  // Halfway, a quadratic span is (P0 + 2 P1 + P2) / 4, which gives (4/4, 4/4, 8/4).
  EXPECT_WITHIN(OdGePoint3d(1, 1, 2), middle, kExact);
  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  EXPECT_EQ(polyline->getPlane(plane, planarity), eOk);
  // Three points that are not on one line lie in exactly one plane, and the spline stays in it.
  EXPECT_EQ(planarity, OdDb::kPlanar);
}

TEST(DbRayXlineTest, ParametersAreDistancesFromTheBase) {
  OdDbRayPtr ray = OdDbRay::createObject();
  ray->setBasePoint(OdGePoint3d(1, 1, 0));
  ASSERT_EQ(ray->setUnitDir(OdGeVector3d(3, 4, 0)), eOk);
  // The direction is brought to unit length, (3,4,0) / 5, which makes each parameter a distance.
  EXPECT_EQ(ray->unitDir(), OdGeVector3d(0.6, 0.8, 0));
  // A zero vector has no direction. The call is refused and the earlier direction stays, as the
  // points below show.
  EXPECT_EQ(ray->setUnitDir(OdGeVector3d()), eInvalidInput);
  double param = -1.0;
  EXPECT_EQ(ray->getStartParam(param), eOk);
  EXPECT_EQ(param, 0.0);
  // A ray has a start but no end.
  EXPECT_EQ(ray->getEndParam(param), eNotApplicable);
  OdGePoint3d point;
  ASSERT_EQ(ray->getPointAtParam(5, point), eOk);
  // Five units from (1,1,0) along (0.6,0.8,0) is (1 + 3, 1 + 4, 0).
  EXPECT_WITHIN(OdGePoint3d(4, 5, 0), point, kExact);
  EXPECT_EQ(ray->getPointAtParam(-1, point), eInvalidInput);
  ASSERT_EQ(ray->getParamAtPoint(OdGePoint3d(7, 9, 0), param), eOk);
  EXPECT_NEAR(param, 10.0, kExact);
  // This point is on the ray's line but 5 units behind the base, so it is not on the ray.
  EXPECT_EQ(ray->getParamAtPoint(OdGePoint3d(-2, -3, 0), param), ePointNotOnEntity);
  ray->getClosestPointTo(OdGePoint3d(-5, 0, 0), point);
  EXPECT_WITHIN(OdGePoint3d(1, 1, 0), point, kExact);
  ray->getClosestPointTo(OdGePoint3d(-5, 0, 0), point, true);
  // With extension allowed the ray counts as a full line. The offset (-6,-1,0) dotted with
  // (0.6,0.8,0) is -3.6 - 0.8 = -4.4; without extension the answer stops at the base.
  EXPECT_WITHIN(OdGePoint3d(1, 1, 0) + OdGeVector3d(0.6, 0.8, 0) * -4.4, point, kExact);
  OdGeExtents3d extents;
  // An endless curve has no extents to report, and below it has no spline either.
  EXPECT_EQ(ray->getGeomExtents(extents), eInvalidExtents);
  OdDbSpline* spline = nullptr;
  EXPECT_EQ(ray->getSpline(spline), eNotApplicable);

  OdDbXlinePtr xline = OdDbXline::createObject();
  xline->setBasePoint(OdGePoint3d(0, 0, 2));
  // The second point gives just the direction, here +Y, so its distance of 5 has no effect on the
  // parameters.
  ASSERT_EQ(xline->setSecondPoint(OdGePoint3d(0, 5, 2)), eOk);
  EXPECT_EQ(xline->getStartParam(param), eNotApplicable);
  ASSERT_EQ(xline->getParamAtPoint(OdGePoint3d(0, -7, 2), param), eOk);
  // A construction line runs both ways from its base, so negative parameters are valid, unlike on
  // a ray.
  EXPECT_EQ(param, -7.0);
  ASSERT_EQ(xline->transformBy(OdGeMatrix3d::rotation(kHalfPi, OdGeVector3d::kZAxis)), eOk);
  // A quarter turn about Z takes +Y to -X; the reversal further down flips it to +X.
  EXPECT_WITHIN(OdGeVector3d(-1, 0, 0), xline->unitDir(), kExact);
  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  EXPECT_EQ(xline->getPlane(plane, planarity), eOk);
  EXPECT_EQ(planarity, OdDb::kLinear);
  ASSERT_EQ(xline->reverseCurve(), eOk);
  EXPECT_WITHIN(OdGeVector3d(1, 0, 0), xline->unitDir(), kExact);
}

// Rays and construction lines share their code, not their kind.
TEST(DbRayXlineTest, ARayIsNoConstructionLine) {
  OdDbRayPtr ray = OdDbRay::createObject();
  OdDbXlinePtr xline = OdDbXline::createObject();
  // Each derives from the curve class directly, so neither can be cast to the other.
  EXPECT_EQ(OdDbRay::desc()->myParent(), OdDbCurve::desc());
  EXPECT_EQ(OdDbXline::desc()->myParent(), OdDbCurve::desc());
  EXPECT_FALSE(ray->isKindOf(OdDbXline::desc()));
  EXPECT_FALSE(xline->isKindOf(OdDbRay::desc()));
  EXPECT_TRUE(OdDbXline::cast(ray.get()).isNull());
  EXPECT_TRUE(OdDbRay::cast(xline.get()).isNull());
}

TEST(DbCurveTest, DerivativesAtPointsAndReversedBasicCurves) {
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(OdGePoint3d(1, 0, 0));
  arc->setRadius(2);
  arc->setStartAngle(0);
  arc->setEndAngle(kHalfPi);
  OdGeVector3d first, second;
  ASSERT_EQ(arc->getFirstDeriv(OdGePoint3d(1, 2, 0), first), eOk);
  // The point is at 90° on a circle of radius 2 around (1,0,0). Per radian the first derivative is
  // 2 (-sin, cos) = (-2,0), and the second is 2 (-cos, -sin) = (0,-2).
  EXPECT_WITHIN(OdGeVector3d(-2, 0, 0), first, kExact);
  ASSERT_EQ(arc->getSecondDeriv(OdGePoint3d(1, 2, 0), second), eOk);
  EXPECT_WITHIN(OdGeVector3d(0, -2, 0), second, kExact);
  // A point away from the arc has no parameter, so no derivative can be given.
  EXPECT_EQ(arc->getFirstDeriv(OdGePoint3d(5, 5, 5), first), ePointNotOnEntity);
  ASSERT_EQ(arc->reverseCurve(), eOk);
  OdGePoint3d start, end;
  arc->getStartPoint(start);
  arc->getEndPoint(end);
  // The same quarter circle, now run from its old end at 90° to its old start at 0°.
  EXPECT_WITHIN(OdGePoint3d(1, 2, 0), start, kExact);
  EXPECT_WITHIN(OdGePoint3d(3, 0, 0), end, kExact);

  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(2, 0, 0));
  ASSERT_EQ(line->reverseCurve(), eOk);
  EXPECT_EQ(line->startPoint(), OdGePoint3d(2, 0, 0));
  ASSERT_EQ(line->getSecondDeriv(1.0, second), eOk);
  // A straight line has a constant first derivative, so the second is zero.
  EXPECT_TRUE(second.isZeroLength());

  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(3);
  ASSERT_EQ(circle->getSecondDeriv(0.0, second), eOk);
  EXPECT_WITHIN(OdGeVector3d(-3, 0, 0), second, kExact);
  ASSERT_EQ(circle->reverseCurve(), eOk);
  // A circle has no ends to swap, so reversing it shows in the normal, which turns from +Z to -Z.
  EXPECT_EQ(circle->normal(), OdGeVector3d(0, 0, -1));
}

}  // namespace
