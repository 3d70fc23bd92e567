// The ellipse entity: eccentric-angle parameters against polar angles,
// queries against hand-computed values, transforms, reversal, NURBS form.
#include "CurveTestSupport.h"

#include <cmath>

namespace {

// Centre (1, 2, 0), major radius 4 along x, minor radius 2.
OdDbEllipsePtr flatEllipse(double startAngle = 0.0, double endAngle = kTwoPi) {
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  // The two last arguments are angles as seen from the centre, not parameters, so flatEllipse(kPi
  // / 4, kPi) starts at parameter atan(2).
  EXPECT_EQ(ellipse->set(OdGePoint3d(1, 2, 0), OdGeVector3d::kZAxis, OdGeVector3d(4, 0, 0), 0.5, startAngle, endAngle),
            eOk);
  return ellipse;
}

TEST(DbEllipseTest, AnglesAreSeenAndParametersEccentric) {
  const OdDbEllipsePtr ellipse = flatEllipse();
  struct Case {
    double angle;
    double param;
  };
  // tan(param) = tan(angle) / ratio in each quadrant.
  const Case cases[] = {{0.0, 0.0},
                        {kPi / 4, std::atan(2.0)},
                        {kHalfPi, kHalfPi},
                        {3 * kPi / 4, kPi - std::atan(2.0)},
                        {5 * kPi / 4, kPi + std::atan(2.0)}};
  // A bare arctangent would do only for the first quadrant. At 3 * pi / 4 the tangent is -1,
  // divided by 0.5 it is -2, and atan(-2) is about -1.107; the right parameter is pi more, about
  // 2.034. Both directions are checked, so the two conversions must be inverses of each other.
  for (const Case& c : cases) {
    EXPECT_NEAR(ellipse->paramAtAngle(c.angle), c.param, kExact) << c.angle;
    EXPECT_NEAR(ellipse->angleAtParam(c.param), c.angle, kExact) << c.angle;
  }
  const OdDbEllipsePtr arc = flatEllipse(kPi / 4, kPi);
  EXPECT_NEAR(arc->startParam(), std::atan(2.0), kExact);
  EXPECT_NEAR(arc->endParam(), kPi, kExact);
  EXPECT_NEAR(arc->startAngle(), kPi / 4, kExact);
  EXPECT_NEAR(arc->endAngle(), kPi, kExact);
  // The start point lies on the 45-degree ray from the centre.
  OdGePoint3d start;
  ASSERT_EQ(arc->getStartPoint(start), eOk);
  // At parameter atan(2) the cosine is 1 / sqrt(5) and the sine 2 / sqrt(5), so the offsets are 4
  // / sqrt(5) along x and 2 * 2 / sqrt(5) along y, which are equal.
  EXPECT_NEAR(start.x - 1, start.y - 2, kExact);
  EXPECT_FALSE(arc->isClosed());
  EXPECT_TRUE(flatEllipse()->isClosed());
}

TEST(DbEllipseTest, QueriesAtParameters) {
  const OdDbEllipsePtr ellipse = flatEllipse();
  const double r3 = std::sqrt(3.0);
  struct Case {
    double param;
    OdGePoint3d point;
    OdGeVector3d first;
    OdGeVector3d second;
    double dist;
  };
  // The point is (1 + 4 cos t, 2 + 2 sin t), the first derivative (-4 sin t, 2 cos t) and the
  // second (-4 cos t, -2 sin t). At pi / 3 that gives (3, 2 + r3), (-2 r3, 1) and (-2, -r3). Arc
  // length has no elementary formula, so the distances are given as numbers; the last is half the
  // perimeter.
  const Case cases[] = {
      {0.0, {5, 2, 0}, {0, 2, 0}, {-4, 0, 0}, 0.0},
      {kPi / 3, {3, 2 + r3, 0}, {-2 * r3, 1, 0}, {-2, -r3, 0}, 2.819855820409259},
      {kPi, {-3, 2, 0}, {0, -2, 0}, {4, 0, 0}, 19.376896441095205 / 2},
  };
  for (const Case& c : cases) {
    OdGePoint3d point;
    OdGeVector3d first, second;
    double dist = 0.0, param = 0.0;
    ASSERT_EQ(ellipse->getPointAtParam(c.param, point), eOk);
    EXPECT_WITHIN(c.point, point, kExact);
    ASSERT_EQ(ellipse->getFirstDeriv(c.param, first), eOk);
    EXPECT_WITHIN(c.first, first, kExact);
    ASSERT_EQ(ellipse->getSecondDeriv(c.param, second), eOk);
    EXPECT_WITHIN(c.second, second, kExact);
    ASSERT_EQ(ellipse->getDistAtParam(c.param, dist), eOk);
    EXPECT_NEAR(dist, c.dist, 1e-10);
    ASSERT_EQ(ellipse->getParamAtDist(c.dist, param), eOk);
    EXPECT_NEAR(param, c.param, 1e-10);
    ASSERT_EQ(ellipse->getParamAtPoint(c.point, param), eOk);
    EXPECT_NEAR(param, c.param, 1e-10);
    // The same through the point.
    ASSERT_EQ(ellipse->getFirstDeriv(c.point, first), eOk);
    EXPECT_WITHIN(c.first, first, 1e-9);
  }
  double param = 0.0;
  // The centre is on no part of the curve, 20 is more than the perimeter of about 19.377, and pi
  // is past the end of a quarter arc. Each is refused and not clamped to the nearest end.
  EXPECT_EQ(ellipse->getParamAtPoint(OdGePoint3d(1, 2, 0), param), ePointNotOnEntity);
  EXPECT_EQ(ellipse->getParamAtDist(20.0, param), eInvalidInput);
  OdGePoint3d point;
  EXPECT_EQ(flatEllipse(0, kHalfPi)->getPointAtParam(kPi, point), eInvalidInput);
}

TEST(DbEllipseTest, ClosestPointsAndAreas) {
  // The quarter runs from (5, 2, 0) to (1, 4, 0).
  const OdDbEllipsePtr quarter = flatEllipse(0.0, kHalfPi);
  OdGePoint3d nearest;
  EXPECT_EQ(quarter->getClosestPointTo(OdGePoint3d(1, 10, 0), nearest), eOk);
  EXPECT_WITHIN(OdGePoint3d(1, 4, 0), nearest, kExact);
  // The nearest point of the whole ellipse is (-3, 2, 0), which is not on the arc. Of the ends,
  // (1, 4, 0) is about 10.2 away and (5, 2, 0) is 14. With the extend flag set, the next query may
  // use the whole ellipse.
  EXPECT_EQ(quarter->getClosestPointTo(OdGePoint3d(-9, 2, 0), nearest), eOk);
  EXPECT_WITHIN(OdGePoint3d(1, 4, 0), nearest, kExact);  // the nearer end
  EXPECT_EQ(quarter->getClosestPointTo(OdGePoint3d(-9, 2, 0), nearest, true), eOk);
  EXPECT_WITHIN(OdGePoint3d(-3, 2, 0), nearest, kExact);

  struct AreaCase {
    double start;
    double end;
    double area;
  };
  // (ab / 2)(sweep - sin sweep) with a = 4, b = 2.
  const AreaCase areas[] = {{0.0, kTwoPi, 8 * kPi}, {0.0, kPi, 4 * kPi}, {0.0, kHalfPi, 4 * (kHalfPi - 1)}};
  for (const AreaCase& c : areas) {
    OdDbEllipsePtr ellipse = flatEllipse();
    // The formula's sweep is in parameters, so the ends are set as parameters and not passed to
    // flatEllipse as angles.
    ellipse->setStartParam(c.start);
    ellipse->setEndParam(c.end);
    double area = 0.0;
    ASSERT_EQ(ellipse->getArea(area), eOk);
    EXPECT_NEAR(area, c.area, 1e-12) << c.end;
  }
  OdGePlane plane;
  // Starts at a value the test does not expect, so the check below fails if getPlane leaves it
  // alone.
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  EXPECT_EQ(quarter->getPlane(plane, planarity), eOk);
  EXPECT_EQ(planarity, OdDb::kPlanar);
  EXPECT_WITHIN(OdGeVector3d(0, 0, 1), plane.normal(), kExact);
  OdGeExtents3d extents;
  ASSERT_EQ(quarter->getGeomExtents(extents), eOk);
  // The corner (1, 2, 0) is not on the curve: its x comes from the end point and its y from the
  // start point. The whole ellipse would reach down to (-3, 0, 0).
  EXPECT_WITHIN(OdGePoint3d(1, 2, 0), extents.minPoint(), kExact);
  EXPECT_WITHIN(OdGePoint3d(5, 4, 0), extents.maxPoint(), kExact);
}

TEST(DbEllipseTest, SetRefusesWhatIsNoEllipse) {
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  // In turn: a minor axis longer than the major, a major axis not perpendicular to the normal, a
  // normal without length and a major axis without length.
  EXPECT_EQ(ellipse->set(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(4, 0, 0), 1.5), eInvalidInput);
  EXPECT_EQ(ellipse->set(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(4, 0, 1), 0.5), eInvalidInput);
  EXPECT_EQ(ellipse->set(OdGePoint3d(), OdGeVector3d(), OdGeVector3d(4, 0, 0), 0.5), eInvalidInput);
  EXPECT_EQ(ellipse->set(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(), 0.5), eInvalidInput);
  EXPECT_EQ(ellipse->setRadiusRatio(0.0), eInvalidInput);
  // The ratio of a new ellipse is 1, and none of the refused calls, including those that passed
  // 0.5, may have changed it. The zero tolerance asks for the exact value.
  EXPECT_NEAR(ellipse->radiusRatio(), 1.0, 0.0);
}

TEST(DbEllipseTest, TransformsKeepThePoints) {
  const OdGeMatrix3d transforms[] = {
      OdGeMatrix3d::scaling(2.0, OdGePoint3d(1, 1, 1)),
      OdGeMatrix3d::scaling(OdGeScale3d(1, 3, 1)),
      OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 2, 3), OdGePoint3d(4, 0, 0)),
      OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 1, 0))),
  };
  for (const OdGeMatrix3d& xform : transforms) {
    OdDbEllipsePtr ellipse = flatEllipse(0.3, 2.0);
    OdGePoint3d start, end, middle;
    ellipse->getStartPoint(start);
    ellipse->getEndPoint(end);
    // The angles 0.3 and 2.0 give parameters of about 0.55 and 1.80, so parameter 1 lies inside
    // the arc.
    ellipse->getPointAtParam(1.0, middle);
    ASSERT_EQ(ellipse->transformBy(xform), eOk);
    OdGePoint3d point;
    ellipse->getStartPoint(point);
    EXPECT_WITHIN(xform * start, point, 1e-12);
    ellipse->getEndPoint(point);
    EXPECT_WITHIN(xform * end, point, 1e-12);
    // The middle is looked up by position because its parameter need not survive: the stretch by 3
    // along y makes the minor axis the major, and parameters are counted from the major axis.
    EXPECT_EQ(ellipse->getClosestPointTo(xform * middle, point), eOk);
    EXPECT_WITHIN(xform * middle, point, 1e-9);
    EXPECT_LE(ellipse->radiusRatio(), 1.0);
  }
  // Stretched across its major axis past it, the minor axis becomes the major.
  OdDbEllipsePtr ellipse = flatEllipse();
  ellipse->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 3, 1)));
  // The radii are 4 along x and 2 * 3 = 6 along y, so they change places to keep the ratio at or
  // below 1.
  EXPECT_NEAR(ellipse->majorRadius(), 6.0, kExact);
  EXPECT_NEAR(ellipse->radiusRatio(), 4.0 / 6.0, kExact);
  EXPECT_TRUE(ellipse->isClosed());
  // A y scale of 0 flattens the ellipse to a segment, which has no ellipse form.
  EXPECT_EQ(flatEllipse()->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 0, 1))), eCannotScaleNonUniformly);
}

TEST(DbEllipseTest, ReversingSwapsTheEnds) {
  OdDbEllipsePtr ellipse = flatEllipse(0.0, kHalfPi);
  ASSERT_EQ(ellipse->reverseCurve(), eOk);
  OdGePoint3d start, end;
  ellipse->getStartPoint(start);
  ellipse->getEndPoint(end);
  EXPECT_WITHIN(OdGePoint3d(1, 4, 0), start, kExact);
  EXPECT_WITHIN(OdGePoint3d(5, 2, 0), end, kExact);
  // Parameters run counterclockwise about the normal, so going the other way round turns the
  // normal over.
  EXPECT_WITHIN(OdGeVector3d(0, 0, -1), ellipse->normal(), kExact);
}

TEST(DbEllipseTest, TheSplineHasTheSameShape) {
  const OdDbEllipsePtr ellipse = flatEllipse(0.5, 4.0);
  OdDbSpline* spline = nullptr;
  ASSERT_EQ(ellipse->getSpline(spline), eOk);
  // Attaching takes over the reference that getSpline handed out, so the spline is freed at the
  // end of the test; the raw pointer stays usable until then.
  OdDbSplinePtr owned(spline, kOdRxObjAttach);
  EXPECT_EQ(spline->degree(), 2);
  EXPECT_TRUE(spline->isRational());
  // The spline's knots run over the ellipse's parameters (not its angles).
  double start = 0.0, end = 0.0;
  spline->getStartParam(start);
  spline->getEndParam(end);
  EXPECT_NEAR(start, ellipse->startParam(), kExact);
  EXPECT_NEAR(end, ellipse->endParam(), kExact);
  // Only the shape is compared, through the closest point. Between knots a rational quadratic does
  // not move at the pace of the eccentric angle, so the points of both curves at the same t may
  // differ.
  for (double t = start; t <= end; t += 0.25) {
    OdGePoint3d onSpline;
    spline->getPointAtParam(t, onSpline);
    OdGePoint3d nearest;
    ellipse->getClosestPointTo(onSpline, nearest);
    EXPECT_WITHIN(nearest, onSpline, 1e-10);
  }
}

}  // namespace
