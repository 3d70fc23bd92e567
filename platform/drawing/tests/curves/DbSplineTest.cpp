// The spline entity: its NURBS and fit data, queries over its knots, the
// edits that keep its shape, planarity and the spline form of other curves.
#include "CurveTestSupport.h"

#include <cmath>

namespace {

// The parabola C(t) = (2t, 4t(1 - t)) for t in [0, 1].
OdDbSplinePtr parabola() {
  OdDbSplinePtr spline = OdDbSpline::createObject();
  // Three control points of degree 2 take 3 + 2 + 1 = 6 knots. The threefold knots at each end
  // make the curve begin and finish on its outer control points.
  EXPECT_EQ(spline->setNurbsData(2, false, false, false, OdGePoint3dArray{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}},
                                 OdGeDoubleArray{0, 0, 0, 1, 1, 1}, OdGeDoubleArray()),
            eOk);
  return spline;
}

// A cubic through four points with zero fit tolerance, leaving along +x and arriving along -y.
// Each call makes a separate spline, so a test can edit one and compare it with another.
OdDbSplinePtr fitSpline() {
  OdDbSplinePtr spline = OdDbSpline::createObject();
  EXPECT_EQ(spline->setFitData(OdGePoint3dArray{{0, 0, 0}, {3, 4, 0}, {6, 4, 0}, {10, 1, 0}}, 3, 0.0,
                               OdGeVector3d(1, 0, 0), OdGeVector3d(0, -1, 0)),
            eOk);
  return spline;
}

TEST(DbSplineTest, ParametersRunOverTheKnots) {
  const OdDbSplinePtr spline = parabola();
  // Starting from -1 makes a call that leaves its output untouched fail the checks below.
  double start = -1.0, end = -1.0;
  ASSERT_EQ(spline->getStartParam(start), eOk);
  ASSERT_EQ(spline->getEndParam(end), eOk);
  EXPECT_EQ(start, 0.0);
  EXPECT_EQ(end, 1.0);
  struct Case {
    double param;
    OdGePoint3d point;
    OdGeVector3d first;
  };
  // The first derivative is (2, 4 - 8t). At t = 0.25 the point is (0.5, 4 * 0.25 * 0.75) = (0.5,
  // 0.75) and the derivative (2, 2). The second derivative is (0, -8) throughout.
  const Case cases[] = {{0.0, {0, 0, 0}, {2, 4, 0}}, {0.25, {0.5, 0.75, 0}, {2, 2, 0}}, {1.0, {2, 0, 0}, {2, -4, 0}}};
  for (const Case& c : cases) {
    OdGePoint3d point;
    OdGeVector3d first, second;
    ASSERT_EQ(spline->getPointAtParam(c.param, point), eOk);
    EXPECT_WITHIN(c.point, point, kExact);
    ASSERT_EQ(spline->getFirstDeriv(c.param, first), eOk);
    EXPECT_WITHIN(c.first, first, kExact);
    ASSERT_EQ(spline->getSecondDeriv(c.param, second), eOk);
    EXPECT_WITHIN(OdGeVector3d(0, -8, 0), second, kExact);
  }
  double length = 0.0, param = 0.0;
  ASSERT_EQ(spline->getDistAtParam(1.0, length), eOk);
  // The integral of sqrt(4 + (4 - 8t)^2) over [0, 1], about 2.958.
  EXPECT_NEAR(length, 0.5 * std::sqrt(20.0) + 0.5 * std::asinh(2.0), 1e-10);
  ASSERT_EQ(spline->getParamAtDist(length, param), eOk);
  EXPECT_NEAR(param, 1.0, 1e-10);
  OdGePoint3d point;
  // A parameter past the last knot is refused, not extrapolated.
  EXPECT_EQ(spline->getPointAtParam(1.5, point), eInvalidInput);
  // At x = 1 the curve is at y = 1, so this point lies below it.
  EXPECT_EQ(spline->getParamAtPoint(OdGePoint3d(1, 0, 0), param), ePointNotOnEntity);
  // The point sits on the parabola's axis above the apex, which makes the apex (1, 1) the nearest
  // point.
  EXPECT_EQ(spline->getClosestPointTo(OdGePoint3d(1, 5, 0), point), eOk);
  EXPECT_WITHIN(OdGePoint3d(1, 1, 0), point, kExact);
  OdGeExtents3d extents;
  ASSERT_EQ(spline->getGeomExtents(extents), eOk);
  EXPECT_WITHIN(OdGePoint3d(0, 0, 0), extents.minPoint(), kExact);
  // The top is the curve's own height of 1, not the 2 of the middle control point.
  EXPECT_WITHIN(OdGePoint3d(2, 1, 0), extents.maxPoint(), kExact);
}

TEST(DbSplineTest, NurbsDataIsCheckedAndGivenBack) {
  OdDbSplinePtr spline = OdDbSpline::createObject();
  // This asks the entity whether it holds a curve yet, not whether the smart pointer is empty.
  EXPECT_TRUE(spline->isNull());
  const OdGePoint3dArray points{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
  struct Refusal {
    const char* what;
    int degree;
    OdGeDoubleArray knots;
    OdGeDoubleArray weights;
    bool rational;
  };
  // Each row breaks one rule and keeps the others. With three points, degree 0 does call for 3 + 0
  // + 1 = 4 knots, so only the degree is wrong there, while degree 2 needs six.
  const Refusal refusals[] = {
      {"degree 0", 0, {0, 0, 1, 1}, {}, false},
      {"too few knots", 2, {0, 0, 1, 1}, {}, false},
      {"falling knots", 2, {0, 0, 0, 1, 0.5, 1}, {}, false},
      {"weights missing", 2, {0, 0, 0, 1, 1, 1}, {1, 1}, true},
      {"a weight of zero", 2, {0, 0, 0, 1, 1, 1}, {1, 0, 1}, true},
  };
  for (const Refusal& r : refusals)
    EXPECT_EQ(spline->setNurbsData(r.degree, r.rational, false, false, points, r.knots, r.weights), eInvalidInput)
        << r.what;
  // Still empty after all the refusals, so a failed call stores nothing.
  EXPECT_TRUE(spline->isNull());

  ASSERT_EQ(spline->setNurbsData(2, true, false, false, points, {0, 0, 0, 2, 2, 2}, {1, 0.5, 1}, 1e-8, 1e-9), eOk);
  int degree = 0;
  // The flags start out opposite to what is expected, so each one has to be written by the call.
  bool rational = false, closed = true, periodic = true;
  OdGePoint3dArray controlPoints;
  OdGeDoubleArray knots, weights;
  double controlPtTol = 0.0, knotTol = 0.0;
  ASSERT_EQ(spline->getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlPtTol,
                                 knotTol),
            eOk);
  EXPECT_EQ(degree, 2);
  EXPECT_TRUE(rational);
  EXPECT_FALSE(closed);
  EXPECT_FALSE(periodic);
  EXPECT_EQ(controlPoints, points);
  // The extra parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(knots, (OdGeDoubleArray{0, 0, 0, 2, 2, 2}));
  EXPECT_EQ(weights, (OdGeDoubleArray{1, 0.5, 1}));
  EXPECT_EQ(controlPtTol, 1e-8);
  EXPECT_EQ(knotTol, 1e-9);
  EXPECT_EQ(spline->type(), OdDbSpline::kControlPoints);
}

TEST(DbSplineTest, AFitSplinePassesThroughItsPoints) {
  OdDbSplinePtr spline = fitSpline();
  EXPECT_EQ(spline->type(), OdDbSpline::kFitPoints);
  EXPECT_EQ(spline->numFitPoints(), 4);
  // With a fit tolerance of zero the curve has to go through the points themselves, and a
  // parameter can be found only for a point on the curve.
  for (int i = 0; i < 4; ++i) {
    OdGePoint3d fit;
    spline->getFitPointAt(i, fit);
    double param = 0.0;
    EXPECT_EQ(spline->getParamAtPoint(fit, param), eOk) << i;
  }
  OdGeVector3d first;
  spline->getFirstDeriv(0.0, first);
  // Only the direction of the given tangent is compared, so the derivative is scaled to length one
  // first.
  EXPECT_WITHIN(OdGeVector3d(1, 0, 0), first.normal(), 1e-12);
  // The fit data comes back as given.
  OdGePoint3dArray fitPoints;
  int degree = 0;
  double tolerance = 1.0;
  bool tangents = false;
  OdGeVector3d start, end;
  ASSERT_EQ(spline->getFitData(fitPoints, degree, tolerance, tangents, start, end), eOk);
  EXPECT_EQ(fitPoints.length(), 4u);
  EXPECT_EQ(degree, 3);
  EXPECT_EQ(tolerance, 0.0);
  EXPECT_TRUE(tangents);
  EXPECT_EQ(end, OdGeVector3d(0, -1, 0));
  // Moving a fit point makes the curve through the points again.
  ASSERT_EQ(spline->setFitPointAt(1, OdGePoint3d(3, 6, 0)), eOk);
  double param = 0.0;
  EXPECT_EQ(spline->getParamAtPoint(OdGePoint3d(3, 6, 0), param), eOk);
  // Control points only: the fit data goes, the curve stays.
  ASSERT_EQ(spline->setType(OdDbSpline::kControlPoints), eOk);
  // Once the fit data is gone it cannot be read back, and the switch to fit points is refused too.
  // The moved point (3, 6) still lies on the curve, which shows that the shape was kept.
  EXPECT_FALSE(spline->hasFitData());
  EXPECT_EQ(spline->getFitData(fitPoints, degree, tolerance, tangents, start, end), eNotApplicable);
  EXPECT_EQ(spline->getParamAtPoint(OdGePoint3d(3, 6, 0), param), eOk);
  EXPECT_EQ(spline->setType(OdDbSpline::kFitPoints), eNotApplicable);
  EXPECT_EQ(spline->setFitData(OdGePoint3dArray{{1, 1, 1}}, 3, 0.0, OdGeVector3d(), OdGeVector3d()), eInvalidInput);
}

TEST(DbSplineTest, EditsKeepTheShape) {
  const OdDbSplinePtr original = fitSpline();
  OdDbSplinePtr edited = fitSpline();
  ASSERT_EQ(edited->elevateDegree(5), eOk);
  EXPECT_EQ(edited->degree(), 5);
  // The degree is already 5, and this call can only raise it.
  EXPECT_EQ(edited->elevateDegree(4), eInvalidInput);
  double end = 0.0;
  original->getEndParam(end);
  ASSERT_EQ(edited->insertKnot(end / 3), eOk);
  EXPECT_EQ(edited->insertKnot(end + 1), eInvalidInput);
  // Both splines are read at the same parameters, so this checks that the edits kept the
  // parametrisation as well as the shape. It has to come before the reversal, after which equal
  // parameters no longer give equal points.
  for (double t = 0.0; t <= end; t += end / 17) {
    OdGePoint3d a, b;
    original->getPointAtParam(t, a);
    edited->getPointAtParam(t, b);
    EXPECT_WITHIN(a, b, 1e-10) << t;
  }
  // Reversed: the ends change places, the parameter range stays.
  ASSERT_EQ(edited->reverseCurve(), eOk);
  OdGePoint3d start;
  edited->getStartPoint(start);
  EXPECT_WITHIN(OdGePoint3d(10, 1, 0), start, 1e-10);
  double reversedEnd = 0.0;
  edited->getEndParam(reversedEnd);
  EXPECT_NEAR(reversedEnd, end, 1e-12);
}

TEST(DbSplineTest, PlanarityFollowsTheControlPoints) {
  struct Case {
    const char* what;
    OdGePoint3dArray points;
    OdDb::Planarity planarity;
    OdResult status;
  };
  // The straight points all lie on x = y = z, which is accepted but reported as linear. The first
  // three twisted points lie in z = 0 and the last one leaves that plane.
  const Case cases[] = {
      {"flat", {{0, 0, 5}, {1, 2, 5}, {3, 1, 5}, {4, 4, 5}}, OdDb::kPlanar, eOk},
      {"straight", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {5, 5, 5}}, OdDb::kLinear, eOk},
      {"twisted", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}, OdDb::kNonPlanar, eNonPlanarEntity},
  };
  for (const Case& c : cases) {
    OdDbSplinePtr spline = OdDbSpline::createObject();
    // Four control points of degree 3 take 4 + 3 + 1 = 8 knots, which makes a single cubic piece.
    ASSERT_EQ(spline->setNurbsData(3, false, false, false, c.points, {0, 0, 0, 0, 1, 1, 1, 1}, {}), eOk);
    OdGePlane plane;
    OdDb::Planarity planarity = OdDb::kPlanar;
    EXPECT_EQ(spline->getPlane(plane, planarity), c.status) << c.what;
    EXPECT_EQ(planarity, c.planarity) << c.what;
    if (c.planarity == OdDb::kPlanar) {
      EXPECT_WITHIN(OdGeVector3d(0, 0, 1), plane.normal(), kExact);
      // Any point of the plane may be returned, so only z is compared, as it is 5 all over this
      // plane.
      EXPECT_NEAR(plane.pointOnPlane().z, 5.0, kExact);
    }
  }
}

TEST(DbSplineTest, CurvesBecomeSplinesOfTheirShape) {
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(1, 1, 0));
  circle->setRadius(3);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(3, 4, 0));
  // A colour set on purpose, so that the spline made from the line can be seen to carry it over.
  line->setColorIndex(3);

  OdDbSpline* spline = nullptr;
  ASSERT_EQ(circle->getSpline(spline), eOk);
  // The raw pointer hands over a new object. Attaching takes over that reference without adding
  // another, so the object is released with the smart pointer and the raw variable can be used
  // again.
  OdDbSplinePtr fromCircle(spline, kOdRxObjAttach);
  EXPECT_TRUE(fromCircle->isClosed());
  double area = 0.0;
  ASSERT_EQ(fromCircle->getArea(area), eOk);
  // A rational spline can represent a circle exactly, so the area 9 * pi and the length 6 * pi are
  // held to 1e-10.
  EXPECT_NEAR(area, 9 * kPi, 1e-10);
  double length = 0.0, end = 0.0;
  fromCircle->getEndParam(end);
  fromCircle->getDistAtParam(end, length);
  EXPECT_NEAR(length, 6 * kPi, 1e-10);

  ASSERT_EQ(line->getSpline(spline), eOk);
  OdDbSplinePtr fromLine(spline, kOdRxObjAttach);
  EXPECT_EQ(fromLine->degree(), 1);
  EXPECT_EQ(fromLine->colorIndex(), 3);
  fromLine->getEndParam(end);
  EXPECT_EQ(end, 5.0);  // the line's own parameter: the distance

  // A spline of a spline is a copy.
  ASSERT_EQ(fromLine->getSpline(spline), eOk);
  OdDbSplinePtr copy(spline, kOdRxObjAttach);
  // Two control points are all that a single straight piece of degree 1 needs.
  EXPECT_EQ(copy->numControlPoints(), 2);
}

}  // namespace
