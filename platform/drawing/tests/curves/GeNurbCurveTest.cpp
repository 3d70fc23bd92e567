// NURBS curves: evaluation against closed forms, the exact conic form,
// interpolation through fit points, and the edits that keep the shape.
#include "CurveTestSupport.h"

#include <drawing/GeEllipArc3d.h>
#include <drawing/GeLineSeg3d.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GeNurbCurve3d.h>

#include <cmath>

namespace {

// Checks NURBS curves built from knots and control points, from ellipses and line segments, and
// through fit points. Evaluation is compared with formulas, finite differences and de Casteljau's
// construction. The edits that must keep the shape are compared with an untouched curve by
// expectSameCurve, which samples both at equal parameters. Many expected values rest on how
// parameters are assigned: fit points lie at their summed chord lengths, and conic joints at
// eccentric angles. The knot count is the number of control points plus the degree plus one.
OdGeKnotVector knotsOf(std::initializer_list<double> values) {
  OdGeKnotVector knots;
  for (double value : values)
    knots.append(value);
  return knots;
}

// The parabola C(t) = (2t, 4t(1 - t)): a quadratic Bezier curve.
OdGeNurbCurve3d parabolaCurve() {
  // The middle control point has the weight 2t(1 - t) at height 2, which gives y = 4t(1 - t). The
  // curve touches only the two end points and reaches y = 1 at t = 0.5.
  return OdGeNurbCurve3d(2, knotsOf({0, 0, 0, 1, 1, 1}), OdGePoint3dArray{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}});
}

// A cubic with two inner knots, and uneven weights.
OdGeNurbCurve3d wavyCurve() {
  return OdGeNurbCurve3d(3, knotsOf({0, 0, 0, 0, 1, 2.5, 4, 4, 4, 4}),
                         OdGePoint3dArray{{0, 0, 0}, {1, 3, 1}, {3, -1, 0}, {5, 4, 2}, {7, 0, 0}, {9, 2, 1}},
                         OdGeDoubleArray{1, 2, 0.5, 1, 3, 1});
}

// Whether two curves have the same points at the same parameters.
void expectSameCurve(const OdGeNurbCurve3d& expected, const OdGeNurbCurve3d& actual, double tol = 1e-11) {
  // The ranges must agree first, since the samples are placed by the first curve's range and then
  // used on both. The ASSERT lines leave only this helper; the calling test goes on.
  OdGeInterval a, b;
  expected.getInterval(a);
  actual.getInterval(b);
  ASSERT_NEAR(a.lowerBound(), b.lowerBound(), tol);
  ASSERT_NEAR(a.upperBound(), b.upperBound(), tol);
  for (int i = 0; i <= 40; ++i) {
    // On wavyCurve's range [0, 4] this steps by 0.1, so the samples land at the inner knots 1 and
    // 2.5 as well as between them.
    const double t = a.lowerBound() + a.length() * i / 40.0;
    EXPECT_WITHIN(expected.evalPoint(t), actual.evalPoint(t), tol) << "at " << t;
  }
}

TEST(GeNurbCurveTest, ABezierCurveEvaluatesAsItsPolynomial) {
  const OdGeNurbCurve3d curve = parabolaCurve();
  for (double t : {0.0, 0.25, 0.5, 0.8, 1.0}) {
    OdGeVector3dArray derivatives;
    // At t = 0.25 the point is (0.5, 0.75, 0) and the first derivative (2, 2, 0). The second
    // derivative is the same along the whole curve.
    EXPECT_WITHIN(OdGePoint3d(2 * t, 4 * t * (1 - t), 0), curve.evalPoint(t, 2, derivatives), kExact);
    EXPECT_WITHIN(OdGeVector3d(2, 4 - 8 * t, 0), derivatives[0], kExact);
    EXPECT_WITHIN(OdGeVector3d(0, -8, 0), derivatives[1], kExact);
  }
  EXPECT_FALSE(curve.isRational());
  EXPECT_FALSE(curve.isClosed());
}

TEST(GeNurbCurveTest, TheConicFormLiesOnTheEllipseAndMeetsItAtTheJoints) {
  const OdGeEllipArc3d ellipse(OdGePoint3d(1, 1, 1), OdGeVector3d(1, 1, 0), OdGeVector3d(-1, 1, 0), 5, 2, 0.3, 5.0);
  const OdGeNurbCurve3d curve(ellipse);
  EXPECT_EQ(curve.degree(), 2);
  EXPECT_TRUE(curve.isRational());
  OdGeInterval interval;
  curve.getInterval(interval);
  EXPECT_NEAR(interval.lowerBound(), 0.3, kExact);
  EXPECT_NEAR(interval.upperBound(), 5.0, kExact);
  // Three pieces (of at most a quarter turn) of 4.7 / 3 each: the joints
  // are eccentric angles.
  for (int i = 0; i <= 3; ++i) {
    // A quarter turn is about 1.571 and 4.7 / 3 about 1.567, so three pieces just suffice. The
    // joints fall at about 0.3, 1.867, 3.433 and 5.0.
    const double joint = 0.3 + 4.7 * i / 3.0;
    EXPECT_WITHIN(ellipse.evalPoint(joint), curve.evalPoint(joint), 1e-12);
  }
  for (double t = 0.3; t <= 5.0; t += 0.37) {
    const OdGePoint3d point = curve.evalPoint(t);
    const OdGeVector3d offset = point - ellipse.center();
    // Between joints the curve's parameter need not be the eccentric angle, so these points are
    // tested against the ellipse's equation and not against evalPoint. The axes were given with
    // length sqrt(2); the sum comes to 1 only if majorAxis and minorAxis return unit vectors.
    const double x = offset.dotProduct(ellipse.majorAxis()) / 5.0;
    const double y = offset.dotProduct(ellipse.minorAxis()) / 2.0;
    EXPECT_NEAR(x * x + y * y, 1.0, 1e-12) << t;
    EXPECT_NEAR(offset.dotProduct(ellipse.normal()), 0.0, 1e-12);
  }
}

TEST(GeNurbCurveTest, RationalDerivativesMatchDifferences) {
  const OdGeNurbCurve3d curve = wavyCurve();
  // These parameters keep t - h and t + h within one knot span, away from the knots at 1 and 2.5.
  for (double t : {0.3, 1.7, 3.2}) {
    OdGeVector3dArray derivatives;
    curve.evalPoint(t, 2, derivatives);
    const double h = 1e-5;
    const OdGeVector3d first = (curve.evalPoint(t + h) - curve.evalPoint(t - h)) / (2 * h);
    // Dividing by h * h = 1e-10 magnifies the rounding in the points, hence the much looser
    // tolerance for the second derivative.
    const OdGeVector3d second =
        ((curve.evalPoint(t + h) - curve.evalPoint(t)) - (curve.evalPoint(t) - curve.evalPoint(t - h))) / (h * h);
    EXPECT_WITHIN(first, derivatives[0], 1e-7) << t;
    EXPECT_WITHIN(second, derivatives[1], 1e-3) << t;
  }
}

TEST(GeNurbCurveTest, FitPointsAreInterpolatedAtTheirChordLengths) {
  const OdGePoint3dArray fit{{0, 0, 0}, {3, 4, 0}, {6, 4, 0}, {10, 1, 0}, {10, 5, 2}};
  const OdGeVector3d startTangent(1, 0, 0), endTangent(0, 1, 0);
  const OdGeNurbCurve3d curve(fit, startTangent, endTangent);
  EXPECT_EQ(curve.degree(), 3);
  EXPECT_TRUE(curve.hasFitData());
  // Chords 5, 3, 5, sqrt(20).
  const double params[] = {0, 5, 8, 13, 13 + std::sqrt(20.0)};
  for (int i = 0; i < 5; ++i)
    EXPECT_WITHIN(fit[static_cast<unsigned>(i)], curve.evalPoint(params[i]), 1e-10) << i;
  OdGeVector3dArray derivatives;
  curve.evalPoint(0.0, 1, derivatives);
  // The parameter grows by chord length and the tangents given are unit vectors, so the end
  // derivatives are compared with them directly, length included.
  EXPECT_WITHIN(OdGeVector3d(1, 0, 0), derivatives[0], 1e-10);
  curve.evalPoint(params[4], 1, derivatives);
  EXPECT_WITHIN(OdGeVector3d(0, 1, 0), derivatives[0], 1e-10);

  OdGePoint3dArray points;
  OdGeTol fitTolerance;
  bool tangentsExist = false;
  OdGeVector3d start, end;
  // The curve must hand back the fit points and tangents it was made from, not only the control
  // points solved from them.
  EXPECT_TRUE(curve.getFitData(points, fitTolerance, tangentsExist, start, end));
  EXPECT_EQ(points, fit);
  EXPECT_TRUE(tangentsExist);
  EXPECT_EQ(start, startTangent);
}

// Bezier curves of low and high degree against de Casteljau's construction:
// the point, and the first and second derivatives from the last steps'
// points. Degrees past the small ones curves have take another path.
TEST(GeNurbCurveTest, BezierCurvesOfAnyDegreeEvaluateAsDeCasteljau) {
  for (int degree : {1, 3, 7, 13, 20}) {
    // With degree + 1 knots at each end and none between, the curve is a single Bezier piece on
    // [0, 2]. Its Bezier parameter is u = t / 2.
    OdGePoint3dArray controls;
    OdGeKnotVector knots;
    for (int i = 0; i <= degree; ++i) {
      controls.append(OdGePoint3d(i, std::sin(1.3 * i) * 4.0, std::cos(0.7 * i) + 0.1 * i * i));
      knots.append(0.0);
    }
    for (int i = 0; i <= degree; ++i)
      knots.append(2.0);
    const OdGeNurbCurve3d curve(degree, knots, controls);
    for (double t : {0.0, 0.3, 1.0, 1.55, 2.0}) {
      const double u = t / 2.0;
      std::vector<OdGePoint3d> steps(controls.begin(), controls.end());
      std::vector<OdGePoint3d> level1, level2;
      for (int n = degree; n > 0; --n) {
        // With n steps left, the first n + 1 entries are current. Three points are kept here for
        // the second derivative and two below for the first. Degree 1 never reaches n == 2, which
        // is why the second derivative is checked only from degree 2.
        if (n == 2)
          level2 = steps;
        if (n == 1)
          level1 = steps;
        // Works upwards in place: entry i + 1 must still hold the previous level's value when
        // entry i is computed from it.
        for (int i = 0; i < n; ++i)
          steps[static_cast<size_t>(i)] += (steps[static_cast<size_t>(i) + 1] - steps[static_cast<size_t>(i)]) * u;
      }
      OdGeVector3dArray derivatives;
      const OdGePoint3d point = curve.evalPoint(t, 2, derivatives);
      ASSERT_EQ(derivatives.length(), 2u);
      EXPECT_WITHIN(steps[0], point, 1e-9) << "degree " << degree << " at " << t;
      // d/dt = d/du / 2.
      const OdGeVector3d first = (level1[1] - level1[0]) * (degree / 2.0);
      EXPECT_WITHIN(first, derivatives[0], 1e-8) << "degree " << degree << " at " << t;
      if (degree >= 2) {
        // The second difference is scaled by degree * (degree - 1), and by 1/4 because d/dt = d/du
        // / 2 applies twice. For degree 20 the factor is 95, so the tolerance below grows with the
        // size of the result.
        const OdGeVector3d second =
            ((level2[2] - level2[1]) - (level2[1] - level2[0])) * (degree * (degree - 1) / 4.0);
        EXPECT_WITHIN(second, derivatives[1], 1e-6 * (1.0 + second.length())) << "degree " << degree << " at " << t;
      }
    }
  }
}

// Many fit points, open and closed, with and without end tangents: the
// curve passes through each at its chord length and leaves along the
// tangents given, however the rows of the system are ordered to solve it.
TEST(GeNurbCurveTest, ManyFitPointsAreEachInterpolated) {
  struct Case {
    const char* name;
    int count;
    int degree;
    bool tangents;
    bool closed;
  };
  const Case cases[] = {
      {"seven points, cubic", 7, 3, false, false},
      {"120 points, cubic, tangents", 120, 3, true, false},
      {"60 points, quintic, tangents", 60, 5, true, false},
      {"80 points closed, cubic", 80, 3, false, true},
      {"40 uneven points, quadratic, tangents", 40, 2, true, false},
  };
  for (const Case& c : cases) {
    OdGePoint3dArray fit;
    for (int i = 0; i < c.count; ++i) {
      // Uneven spacing: chords from a tenth to twice the mean.
      const double a = 2.0 * kPi * (i + 0.45 * std::sin(3.0 * i)) / c.count;
      fit.append(OdGePoint3d(10.0 * std::cos(a), 6.0 * std::sin(a), 0.3 * std::sin(5.0 * a)));
    }
    // Repeating the first point closes the curve, so the 80-point case interpolates 81 points.
    if (c.closed)
      fit.append(fit[0]);
    // Zero vectors stand for no tangent given. The others are normalised because they are compared
    // directly with derivatives by chord length.
    const OdGeVector3d start = c.tangents ? OdGeVector3d(0.2, 1, 0).normal() : OdGeVector3d();
    const OdGeVector3d end = c.tangents ? OdGeVector3d(1, 0.5, 0.1).normal() : OdGeVector3d();
    OdGeNurbCurve3d curve;
    curve.setFitData(fit, start, end, OdGeContext::gTol, c.degree);
    double param = 0.0;
    for (unsigned i = 0; i < fit.length(); ++i) {
      // Rebuilds the parameters by summing chords, independently of the curve's own knots. After
      // the loop param is the end of the range, where the end tangent is read.
      if (i > 0)
        param += fit[i].distanceTo(fit[i - 1]);
      EXPECT_WITHIN(fit[i], curve.evalPoint(param), 1e-9) << c.name << ", point " << i;
    }
    if (c.tangents) {
      OdGeVector3dArray derivatives;
      curve.evalPoint(0.0, 1, derivatives);
      EXPECT_WITHIN(start, derivatives[0], 1e-9) << c.name;
      curve.evalPoint(param, 1, derivatives);
      EXPECT_WITHIN(end, derivatives[0], 1e-9) << c.name;
    }
    EXPECT_EQ(curve.isClosed(), c.closed) << c.name;
  }
}

TEST(GeNurbCurveTest, FewFitPointsLowerTheDegree) {
  const OdGeNurbCurve3d line(OdGePoint3dArray{{0, 0, 0}, {2, 2, 0}});
  EXPECT_EQ(line.degree(), 1);
  // The chord is sqrt(8) long, so sqrt(2) is half of it and gives the midpoint.
  EXPECT_WITHIN(OdGePoint3d(1, 1, 0), line.evalPoint(std::sqrt(2.0)), kExact);
  // Coincident fit points have no chord length to spread the parameter over, and the constructor
  // throws.
  EXPECT_THROW(OdGeNurbCurve3d(OdGePoint3dArray{{1, 1, 1}, {1, 1, 1}}), OdError);
}

TEST(GeNurbCurveTest, InsertingKnotsKeepsTheCurve) {
  OdGeNurbCurve3d curve = wavyCurve();
  curve.insertKnot(2.0).insertKnot(2.0).insertKnot(0.5);
  // Each of the three insertions adds one control point to the original six. The two at 2.0 make a
  // double knot.
  EXPECT_EQ(curve.numControlPoints(), 9);
  EXPECT_EQ(curve.knots().multiplicityAt(2.0), 2);
  expectSameCurve(wavyCurve(), curve);
  // A knot already repeated degree times stays so.
  curve.insertKnot(2.0).insertKnot(2.0);
  // The first of these two calls raises the count from 2 to 3, the degree; the second must leave
  // it there.
  EXPECT_EQ(curve.knots().multiplicityAt(2.0), 3);
}

TEST(GeNurbCurveTest, RaisingTheDegreeKeepsTheCurve) {
  OdGeNurbCurve3d curve = wavyCurve();
  // The argument is the number of degrees to add, not the target: 3 + 2 = 5.
  curve.elevateDegree(2);
  EXPECT_EQ(curve.degree(), 5);
  expectSameCurve(wavyCurve(), curve);
  OdGeNurbCurve3d line{OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 2, 0))};
  line.elevateDegree(2);
  // Degree 3 without inner knots takes four control points. The segment's range stays [0, 1], so
  // 0.25 is still a quarter of the way along.
  EXPECT_EQ(line.numControlPoints(), 4);
  EXPECT_WITHIN(OdGePoint3d(1, 0.5, 0), line.evalPoint(0.25), kExact);
}

TEST(GeNurbCurveTest, AnUnclampedCurveIsClampedInPlace) {
  // A uniform cubic: its range is [3, 5] of the knots 0..8.
  const OdGeNurbCurve3d uniform(3, knotsOf({0, 1, 2, 3, 4, 5, 6, 7, 8}),
                                OdGePoint3dArray{{0, 0, 0}, {1, 2, 0}, {3, 3, 0}, {4, 0, 0}, {6, 1, 0}});
  // Works on a copy, so that the unclamped curve remains to compare with.
  OdGeNurbCurve3d clamped = uniform;
  clamped.makeClamped();
  // Clamping a cubic takes degree + 1 = 4 equal knots at each end of the range.
  EXPECT_EQ(clamped.knots().multiplicityAt(3.0), 4);
  EXPECT_EQ(clamped.knots().multiplicityAt(5.0), 4);
  EXPECT_EQ(clamped.numKnots(), clamped.numControlPoints() + 4);
  expectSameCurve(uniform, clamped);
}

TEST(GeNurbCurveTest, TwoQuarterArcsJoinIntoAHalfCircle) {
  const OdGeNurbCurve3d first(OdGeEllipArc3d(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2, 2, 0, kHalfPi));
  // This arc's range begins at kHalfPi, where the first one ends, so the joined curve keeps the
  // angle as its parameter up to kPi.
  OdGeNurbCurve3d second(OdGeEllipArc3d(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2, 2, kHalfPi, kPi));
  OdGeNurbCurve3d joined = first;
  EXPECT_TRUE(joined.joinWith2(second));
  OdGeInterval interval;
  joined.getInterval(interval);
  EXPECT_NEAR(interval.upperBound(), kPi, kExact);
  EXPECT_WITHIN(OdGePoint3d(-2, 0, 0), joined.evalPoint(kPi), kExact);
  for (double t = 0.0; t <= kPi; t += 0.1)
    EXPECT_NEAR(joined.evalPoint(t).distanceTo(OdGePoint3d()), 2.0, 1e-12);
  // A line of degree 1 is raised to join; ends that do not meet are refused.
  const OdGeNurbCurve3d line{OdGeLineSeg3d(OdGePoint3d(-2, 0, 0), OdGePoint3d(-2, -5, 0))};
  EXPECT_TRUE(joined.joinWith2(line));
  EXPECT_EQ(joined.degree(), 2);
  // The line's own range [0, 1] is moved to start at kPi, which puts its end at kPi + 1.
  EXPECT_WITHIN(OdGePoint3d(-2, -5, 0), joined.evalPoint(kPi + 1), kExact);
  // The joined curve now ends at (-2, -5, 0), no longer where the line starts. joinWith2 reports
  // that by returning false, joinWith by throwing.
  EXPECT_FALSE(joined.joinWith2(line));
  EXPECT_THROW(joined.joinWith(line), OdError);
}

TEST(GeNurbCurveTest, MakeClosedAddsTheClosingSegment) {
  OdGeNurbCurve3d curve = parabolaCurve();
  curve.makeClosed();
  EXPECT_TRUE(curve.isClosed());
  OdGeInterval interval;
  curve.getInterval(interval);
  EXPECT_NEAR(interval.upperBound(), 3.0, kExact);  // the segment of length 2 after [0, 1]
  // The closing segment runs from (2, 0, 0) back to the origin with its length as parameter, over
  // [1, 3], so 2.0 is its middle.
  EXPECT_WITHIN(OdGePoint3d(1, 0, 0), curve.evalPoint(2.0), kExact);
}

TEST(GeNurbCurveTest, ReversingTurnsTheDirectionOverTheSameRange) {
  const OdGeNurbCurve3d curve = wavyCurve();
  OdGeNurbCurve3d reversed = curve;
  // The range is [0, 4] before and after, so the point once at t is now at 4 - t; for example 0.9
  // moves to 3.1.
  reversed.reverseParam();
  for (double t : {0.0, 0.9, 2.2, 4.0})
    EXPECT_WITHIN(curve.evalPoint(t), reversed.evalPoint(4.0 - t), kExact);
}

TEST(GeNurbCurveTest, NearestPointsAndLength) {
  const OdGeNurbCurve3d curve = parabolaCurve();
  // The point lies above the top of the parabola on its axis x = 1, so the nearest point is the
  // top, at t = 0.5.
  EXPECT_NEAR(curve.paramOf(OdGePoint3d(1, 5, 0)), 0.5, 1e-12);
  // No perpendicular foot is nearer here than the end of the curve, so the end point is the
  // answer.
  EXPECT_WITHIN(OdGePoint3d(2, 0, 0), curve.closestPointTo(OdGePoint3d(5, -1, 0)), kExact);
  // The parabola's arc length: integral of sqrt(4 + (4 - 8t)^2) over [0, 1].
  const double exact = 0.5 * std::sqrt(20.0) + 0.5 * std::asinh(2.0);
  EXPECT_NEAR(curve.length(0.0, 1.0), exact, 1e-10);
  // Two control points at degree 2 would need 2 + 2 + 1 = 5 knots, and four are given. Degree 2
  // also needs at least three points.
  EXPECT_THROW(OdGeNurbCurve3d(2, knotsOf({0, 0, 1, 1}), OdGePoint3dArray{{0, 0, 0}, {1, 0, 0}}), OdError);
}

TEST(GeNurbCurveTest, TransformsMoveTheControlAndFitPoints) {
  OdGeNurbCurve3d curve(OdGePoint3dArray{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
  const OdGeMatrix3d shift = OdGeMatrix3d::translation(OdGeVector3d(0, 0, 5));
  curve.transformBy(shift);
  OdGePoint3d fit;
  // Fit indices start at 0, so 1 is the middle point. Fit data and control points must move
  // together, or the curve would no longer pass through its fit points.
  ASSERT_TRUE(curve.getFitPointAt(1, fit));
  EXPECT_WITHIN(OdGePoint3d(1, 1, 5), fit, kExact);
  // The end parameter is read from the last knot, because it is the sum of the chords and not 1.
  EXPECT_WITHIN(OdGePoint3d(2, 0, 5), curve.evalPoint(curve.knotAt(curve.numKnots() - 1)), kExact);
}

}  // namespace
