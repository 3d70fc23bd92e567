// Offsets of database curves in their plane, against closed forms.
#include "CurveTestSupport.h"

#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRay.h>
#include <drawing/DbSpline.h>
#include <drawing/DbXline.h>
#include <drawing/GeAngle.h>

#include <cmath>
#include <vector>

namespace {

// Offsets lines, rays, circles, arcs, ellipses, splines and polylines by signed distances and
// compares the results with positions, radii and areas worked out by hand. A positive distance
// moves a curve to the right of its direction as seen from the tip of the plane normal, so a
// counterclockwise closed curve grows and reversing the normal swaps the side. New curves are
// appended to the caller's array, which is why it is cleared or made anew between separate checks.
// Where no simple closed form exists, the offset is sampled and measured back to the original.
template <class T>
OdSmartPtr<T> onlyOffset(const OdRxObjectPtrArray& curves) {
  EXPECT_EQ(curves.size(), 1u);
  return curves.isEmpty() ? OdSmartPtr<T>() : OdSmartPtr<T>(T::cast(curves[0]));
}

// Every sampled point of the offset lies at |distance| from the original.
void expectAtDistance(const OdDbCurve& original, const OdDbCurve& offset, double distance, double tol) {
  double start = 0.0, end = 0.0;
  ASSERT_EQ(offset.getStartParam(start), eOk);
  ASSERT_EQ(offset.getEndParam(end), eOk);
  // Takes 201 samples, both ends included.
  for (int i = 0; i <= 200; ++i) {
    OdGePoint3d point, nearest;
    ASSERT_EQ(offset.getPointAtParam(start + (end - start) * i / 200.0, point), eOk);
    ASSERT_EQ(original.getClosestPointTo(point, nearest), eOk);
    // The sign of the distance only picks the side, so it is dropped here and callers have to
    // check the side some other way. Measuring to the nearest point also catches an offset that
    // comes too close to another part of the original.
    EXPECT_NEAR(point.distanceTo(nearest), std::fabs(distance), tol) << "sample " << i;
  }
}

TEST(DbCurveOffset, LinesMoveToTheRightOfTheirDirection) {
  OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  OdRxObjectPtrArray curves;
  // The right-hand side is the direction crossed with the normal: x cross z is -y, hence y = -2.
  ASSERT_EQ(line.getOffsetCurves(2.0, curves), eOk);
  OdDbLinePtr offset = onlyOffset<OdDbLine>(curves);
  ASSERT_FALSE(offset.isNull());
  EXPECT_WITHIN(OdGePoint3d(0, -2, 0), offset->startPoint(), kExact);
  EXPECT_WITHIN(OdGePoint3d(10, -2, 0), offset->endPoint(), kExact);

  // The helper expects exactly one curve, so the previous result has to go first.
  curves.clear();
  ASSERT_EQ(line.getOffsetCurvesGivenPlaneNormal(-OdGeVector3d::kZAxis, 2.0, curves), eOk);
  EXPECT_WITHIN(OdGePoint3d(0, 2, 0), onlyOffset<OdDbLine>(curves)->startPoint(), kExact) << "seen from below";
  curves.clear();
  // With this normal the right-hand side is x cross y, which is +z, so the line rises to z = 2.
  ASSERT_EQ(line.getOffsetCurvesGivenPlaneNormal(OdGeVector3d::kYAxis, 2.0, curves), eOk);
  EXPECT_WITHIN(OdGePoint3d(0, 0, 2), onlyOffset<OdDbLine>(curves)->startPoint(), kExact) << "in the XZ plane";
  curves.clear();
  // This normal is not perpendicular to the line, so the line does not lie in such a plane and the
  // offset is refused.
  EXPECT_EQ(line.getOffsetCurvesGivenPlaneNormal(OdGeVector3d(1, 0, 1), 2.0, curves), eInvalidInput);
  EXPECT_TRUE(curves.isEmpty());
}

TEST(DbCurveOffset, RaysAndConstructionLinesKeepTheirDirection) {
  OdDbRay ray;
  ray.setBasePoint(OdGePoint3d(1, 1, 0));
  ray.setUnitDir(OdGeVector3d::kYAxis);
  OdDbXline xline;
  xline.setBasePoint(OdGePoint3d(1, 1, 0));
  xline.setUnitDir(OdGeVector3d::kYAxis);
  OdRxObjectPtrArray curves;
  ASSERT_EQ(ray.getOffsetCurves(3.0, curves), eOk);
  // Appends to the ray's result, which fixes the order read below: index 0 is the ray, index 1 the
  // construction line. Both run along y, whose right is +x, so the base moves from x = 1 to 4.
  ASSERT_EQ(xline.getOffsetCurves(3.0, curves), eOk);
  ASSERT_EQ(curves.size(), 2u);
  const OdDbRayPtr movedRay = OdDbRay::cast(curves[0]);
  const OdDbXlinePtr movedXline = OdDbXline::cast(curves[1]);
  ASSERT_FALSE(movedRay.isNull());
  ASSERT_FALSE(movedXline.isNull());
  EXPECT_WITHIN(OdGePoint3d(4, 1, 0), movedRay->basePoint(), kExact);
  EXPECT_WITHIN(OdGeVector3d::kYAxis, movedRay->unitDir(), kExact);
  EXPECT_WITHIN(OdGePoint3d(4, 1, 0), movedXline->basePoint(), kExact);
}

TEST(DbCurveOffset, CirclesAndArcsChangeRadiusOnly) {
  // The radius counts only where the status is eOk. A distance of 2 gives 10 + 2 = 12, or 10 - 2 =
  // 8 once the normal is reversed. A distance of -10 would leave a radius of zero and is refused,
  // as is a normal that does not run along the circle's own.
  struct Case {
    double distance;
    OdGeVector3d normal;
    OdResult status;
    double radius;
  } cases[] = {
      {2.0, OdGeVector3d::kZAxis, eOk, 12.0},
      {-2.0, OdGeVector3d::kZAxis, eOk, 8.0},
      {2.0, -OdGeVector3d::kZAxis, eOk, 8.0},
      {-10.0, OdGeVector3d::kZAxis, eInvalidInput, 0.0},
      {2.0, OdGeVector3d::kXAxis, eInvalidInput, 0.0},
  };
  for (const Case& c : cases) {
    OdDbCircle circle(OdGePoint3d(1, 2, 0), OdGeVector3d::kZAxis, 10.0);
    OdDbArc arc(OdGePoint3d(1, 2, 0), OdGeVector3d::kZAxis, 10.0, 0.5, 2.0);
    OdRxObjectPtrArray curves;
    ASSERT_EQ(circle.getOffsetCurvesGivenPlaneNormal(c.normal, c.distance, curves), c.status) << c.distance;
    ASSERT_EQ(arc.getOffsetCurvesGivenPlaneNormal(c.normal, c.distance, curves), c.status) << c.distance;
    if (c.status != eOk) {
      // Both calls share the array, so this shows that neither refusal left a curve behind.
      EXPECT_TRUE(curves.isEmpty());
      continue;
    }
    ASSERT_EQ(curves.size(), 2u);
    const OdDbCirclePtr bigger = OdDbCircle::cast(curves[0]);
    const OdDbArcPtr wider = OdDbArc::cast(curves[1]);
    ASSERT_FALSE(bigger.isNull());
    ASSERT_FALSE(wider.isNull());
    EXPECT_DOUBLE_EQ(bigger->radius(), c.radius);
    EXPECT_WITHIN(OdGePoint3d(1, 2, 0), bigger->center(), kExact);
    EXPECT_DOUBLE_EQ(wider->radius(), c.radius);
    // The angles stay as given in every accepted case, even when the offset is taken with the
    // reversed normal.
    EXPECT_DOUBLE_EQ(wider->startAngle(), 0.5);
    EXPECT_DOUBLE_EQ(wider->endAngle(), 2.0);
  }
}

TEST(DbCurveOffset, AnEllipseOffsetLiesAtTheDistanceFromIt) {
  // Going inwards by 1 is possible because the tightest bend, at the ends of the long axis, has a
  // radius of 5 * 5 / 10 = 2.5.
  for (double distance : {1.0, -1.0}) {
    OdDbEllipse ellipse;
    ASSERT_EQ(ellipse.set(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d(10, 0, 0), 0.5), eOk);
    OdRxObjectPtrArray curves;
    ASSERT_EQ(ellipse.getOffsetCurves(distance, curves), eOk);
    const OdDbSplinePtr offset = onlyOffset<OdDbSpline>(curves);
    ASSERT_FALSE(offset.isNull());
    // The offset of an ellipse is no ellipse but comes back as a spline, so the tolerance is far
    // wider than for the start point below.
    expectAtDistance(ellipse, *offset, distance, 1e-5);
    OdGePoint3d start;
    ASSERT_EQ(offset->getStartPoint(start), eOk);
    // The ellipse starts at (10, 0), so the offset starts at x = 11 or 9. This settles the side,
    // which the sampling cannot tell.
    EXPECT_WITHIN(OdGePoint3d(10 + distance, 0, 0), start, 1e-9) << "outwards for a positive distance";
  }
  OdDbEllipse ellipse;
  ASSERT_EQ(ellipse.set(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d(10, 0, 0), 0.5), eOk);
  OdRxObjectPtrArray curves;
  EXPECT_EQ(ellipse.getOffsetCurvesGivenPlaneNormal(OdGeVector3d(0, 1, 1), 1.0, curves), eInvalidInput);
  EXPECT_TRUE(curves.isEmpty());
}

TEST(DbCurveOffset, ASplineOffsetLiesAtTheDistanceFromIt) {
  OdDbSpline spline;
  ASSERT_EQ(spline.setNurbsData(2, false, false, false, OdGePoint3dArray{{-10, 5, 0}, {0, -15, 0}, {10, 5, 0}},
                                OdGeDoubleArray{0, 0, 0, 1, 1, 1}, OdGeDoubleArray()),
            eOk);
  OdRxObjectPtrArray curves;
  // The curve runs from left to right, so its right is the outer side of the bend, where an offset
  // cannot fold.
  ASSERT_EQ(spline.getOffsetCurvesGivenPlaneNormal(OdGeVector3d::kZAxis, 0.5, curves), eOk);
  const OdDbSplinePtr offset = onlyOffset<OdDbSpline>(curves);
  ASSERT_FALSE(offset.isNull());
  expectAtDistance(spline, *offset, 0.5, 1e-5);
  OdGePoint3d start;
  ASSERT_EQ(offset->getStartPoint(start), eOk);
  // Right of the start tangent (1, -2): along (-2, -1) / sqrt(5).
  EXPECT_WITHIN(OdGePoint3d(-10 - 1 / std::sqrt(5.0), 5 - 0.5 / std::sqrt(5.0), 0), start, 1e-9);
}

}  // namespace

namespace {

// The bulge is the tangent of a quarter of the arc's angle and belongs to the segment that leaves
// the vertex: 0 is straight, 1 a counterclockwise half circle.
struct BulgedVertex {
  double x, y, bulge;
};

OdDbPolylinePtr bulgedPolylineThrough(std::initializer_list<BulgedVertex> vertices, bool closed) {
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  unsigned i = 0;
  for (const BulgedVertex& v : vertices)
    polyline->addVertexAt(i++, OdGePoint2d(v.x, v.y), v.bulge);
  polyline->setClosed(closed);
  return polyline;
}

}  // namespace

TEST(DbCurveOffset, PolylineSegmentsMeetAgainAtTheirCorners) {
  const auto square = [] { return bulgedPolylineThrough({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true); };
  // Straight along the bottom and top, half circles at either end.
  const auto slot = [] { return bulgedPolylineThrough({{0, 0, 0}, {10, 0, 1}, {10, 10, 0}, {0, 10, 1}}, true); };
  // A square of side 10 grown by 1 has an area of 12 * 12 = 144, shrunk by 1 it has 8 * 8 = 64.
  // The slot's two half circles of radius 5 make one full circle, so growing by 1 gives 10 * 12 +
  // pi * 6^2 and shrinking by 2 gives 10 * 6 + pi * 3^2. In the turn back, the offset sides at y =
  // -1 and y = 1 are parallel and never meet, so a straight piece joins them and three vertices
  // become four.
  struct Case {
    const char* what;
    OdDbPolylinePtr polyline;
    OdGeVector3d normal;
    double distance;
    std::vector<OdGePoint2d> corners;  // empty: only the area is checked
    double area;                       // 0: open
  } cases[] = {
      {"an open corner outside", bulgedPolylineThrough({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false), OdGeVector3d::kZAxis, 1.0,
       {{0, -1}, {11, -1}, {11, 10}}, 0.0},
      {"an open corner inside", bulgedPolylineThrough({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false), OdGeVector3d::kZAxis, -1.0,
       {{0, 1}, {9, 1}, {9, 10}}, 0.0},
      {"a turn back joined by a straight piece", bulgedPolylineThrough({{0, 0, 0}, {10, 0, 0}, {0, 0, 0}}, false),
       OdGeVector3d::kZAxis, 1.0, {{0, -1}, {10, -1}, {10, 1}, {0, 1}}, 0.0},
      {"a square grown", square(), OdGeVector3d::kZAxis, 1.0, {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}}, 144.0},
      {"a square seen from below shrinks", square(), -OdGeVector3d::kZAxis, 1.0, {{1, 1}, {9, 1}, {9, 9}, {1, 9}}, 64.0},
      {"a slot grown keeps its arcs", slot(), OdGeVector3d::kZAxis, 1.0, {}, 10 * 12 + kPi * 36},
      {"a slot shrunk", slot(), OdGeVector3d::kZAxis, -2.0, {}, 10 * 6 + kPi * 9},
  };
  for (const Case& c : cases) {
    OdRxObjectPtrArray curves;
    ASSERT_EQ(c.polyline->getOffsetCurvesGivenPlaneNormal(c.normal, c.distance, curves), eOk) << c.what;
    const OdDbPolylinePtr offset = onlyOffset<OdDbPolyline>(curves);
    ASSERT_FALSE(offset.isNull()) << c.what;
    // The expected area doubles as the closed flag, so a closed case must give an area above zero.
    EXPECT_EQ(offset->isClosed(), c.area > 0.0) << c.what;
    if (!c.corners.empty()) {
      ASSERT_EQ(offset->numVerts(), c.corners.size()) << c.what;
      // Vertices are compared by index, so the offset must also keep the starting corner and the
      // direction of the original.
      for (unsigned i = 0; i < offset->numVerts(); ++i) {
        OdGePoint2d point;
        offset->getPointAt(i, point);
        EXPECT_WITHIN(c.corners[i], point, 1e-9) << c.what << ", vertex " << i;
      }
    }
    if (c.area > 0.0) {
      double area = 0.0;
      ASSERT_EQ(offset->getArea(area), eOk);
      EXPECT_NEAR(area, c.area, 1e-9) << c.what;
      // Only the slots are sampled. Their arcs join the straight sides smoothly, so every offset
      // point lies at the distance, whereas the grown square's corner (11, -1) is sqrt(2) from
      // (10, 0).
      if (c.corners.empty())
        expectAtDistance(*c.polyline, *offset, c.distance, 1e-9);
    }
  }
}

TEST(DbCurveOffset, APolylineTheOffsetWouldFoldIsRefused) {
  // Shrinking by 6 would leave the square a side of 10 - 12 = -2 and the arcs a radius of 5 - 6 =
  // -1. A single vertex has no segment to offset.
  struct Case {
    const char* what;
    OdDbPolylinePtr polyline;
    double distance;
  } cases[] = {
      {"a square shrunk past its middle", bulgedPolylineThrough({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true), -6.0},
      {"arcs shrunk past their centres", bulgedPolylineThrough({{0, 0, 0}, {10, 0, 1}, {10, 10, 0}, {0, 10, 1}}, true), -6.0},
      {"a single vertex", bulgedPolylineThrough({{3, 3, 0}}, false), 1.0},
  };
  for (const Case& c : cases) {
    OdRxObjectPtrArray curves;
    EXPECT_EQ(c.polyline->getOffsetCurves(c.distance, curves), eInvalidInput) << c.what;
    EXPECT_TRUE(curves.isEmpty()) << c.what;
  }
}
