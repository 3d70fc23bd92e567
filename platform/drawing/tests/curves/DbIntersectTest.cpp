// Where database curves meet, on their own and extended, against closed forms.
#include "CurveTestSupport.h"

#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLine.h>
#include <drawing/DbPoint.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRay.h>
#include <drawing/DbSpline.h>
#include <drawing/DbXline.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Pairs up database entities, asks one of them where it meets the other under a given extend mode,
// and compares the points found with points worked out by hand. Small factories build the operands
// and hand them back as base entity pointers, so one table can mix curve types. The parameterised
// test takes each table row through creation, intersection and a sorted comparison. Separate tests
// cover appending to a filled array, meeting in projection, and operands that are refused.
OdDbEntityPtr makeLine(const OdGePoint3d& from, const OdGePoint3d& to) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(from);
  line->setEndPoint(to);
  return line;
}

OdDbEntityPtr makeCircle(const OdGePoint3d& centre, double radius) {
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(centre);
  circle->setRadius(radius);
  return circle;
}

OdDbEntityPtr makeArc(const OdGePoint3d& centre, double radius, double start, double end) {
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(centre);
  arc->setRadius(radius);
  arc->setStartAngle(start);
  arc->setEndAngle(end);
  return arc;
}

OdDbEntityPtr makeRay(const OdGePoint3d& base, const OdGeVector3d& direction) {
  OdDbRayPtr ray = OdDbRay::createObject();
  ray->setBasePoint(base);
  // Scaling to length one here lets callers pass any non-zero direction, such as (1, 1, 0), whose
  // length is sqrt(2).
  ray->setUnitDir(direction.normal());
  return ray;
}

OdDbEntityPtr makeXline(const OdGePoint3d& base, const OdGeVector3d& direction) {
  OdDbXlinePtr xline = OdDbXline::createObject();
  xline->setBasePoint(base);
  xline->setUnitDir(direction.normal());
  return xline;
}

// Semi-axes 10 along x and 5 along y about the origin, from start to end.
OdDbEntityPtr makeEllipse(double start = 0.0, double end = kTwoPi) {
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  // The ratio 0.5 times the major axis of 10 gives the semi-axis of 5. The check is an EXPECT
  // because ASSERT macros cannot be used in a function that returns a value.
  EXPECT_EQ(ellipse->set(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d(10, 0, 0), 0.5, start, end), eOk);
  return ellipse;
}

// The parabola y = x^2 / 10 - 5 for x in [-10, 10], as a quadratic B-spline.
OdDbEntityPtr makeParabola() {
  OdDbSplinePtr spline = OdDbSpline::createObject();
  // The middle control point lies at y = -15, but the curve only gets down to 0.25 * 5 + 0.5 *
  // (-15) + 0.25 * 5 = -5, halfway along. The weights stay empty because the spline is not
  // rational.
  EXPECT_EQ(spline->setNurbsData(2, false, false, false, OdGePoint3dArray{{-10, 5, 0}, {0, -15, 0}, {10, 5, 0}},
                                 OdGeDoubleArray{0, 0, 0, 1, 1, 1}, OdGeDoubleArray()),
            eOk);
  return spline;
}

// A square of side 10 with its corner at the origin.
OdDbEntityPtr makeSquare() {
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->addVertexAt(0, OdGePoint2d(0, 0));
  polyline->addVertexAt(1, OdGePoint2d(10, 0));
  polyline->addVertexAt(2, OdGePoint2d(10, 10));
  polyline->addVertexAt(3, OdGePoint2d(0, 10));
  // Closing adds the fourth side, from (0, 10) back to (0, 0), without repeating the first vertex.
  polyline->setClosed(true);
  return polyline;
}

// Works on a copy, so that a comparison does not depend on the order in which the intersections
// were reported.
std::vector<OdGePoint3d> sorted(const OdGePoint3dArray& points) {
  std::vector<OdGePoint3d> result(points.begin(), points.end());
  std::sort(result.begin(), result.end(), [](const OdGePoint3d& a, const OdGePoint3d& b) {
    // Values of x within 1e-9 count as equal. Otherwise rounding in x could put (6, 8) before (6,
    // -8).
    return a.x < b.x - 1e-9 || (std::fabs(a.x - b.x) <= 1e-9 && a.y < b.y);
  });
  return result;
}

// Only the actual points are sorted, so the expected ones must already be listed by x, then y.
void expectPoints(const OdGePoint3dArray& actual, const std::vector<OdGePoint3d>& expected, double tol) {
  const std::vector<OdGePoint3d> got = sorted(actual);
  // Stops before the loop could index past the shorter list. It leaves this helper only; the
  // calling test carries on.
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_WITHIN(expected[i], got[i], tol) << "point " << i;
}

// Holds factories rather than entities, so the operands are created when a case runs and not while
// the table is being initialised. Lambdas without captures convert to these plain function
// pointers.
struct IntersectCase {
  const char* name;
  OdDbEntityPtr (*first)();
  OdDbEntityPtr (*second)();
  OdDb::Intersect mode;
  std::vector<OdGePoint3d> expected;  // sorted by x, then y
};

// The line y = -5 cuts a circle of radius 10 at x = ±sqrt(100 - 25). This must stay above the
// table, because objects in one file are initialised in the order of their definitions.
const double kRoot75 = std::sqrt(75.0);

// The circles 12 apart share a chord at x = 6, so y = ±sqrt(100 - 36) = ±8. On the ellipse, y = 4
// gives x^2 = 100 * (1 - 16 / 25) = 36. The parabola reaches y = 5 just at its two ends and never
// goes below -5, so a line at y = -6 misses it even when extended. Several pairs appear more than
// once with only the mode changed, which ties the difference in the result to the extension.
const IntersectCase kIntersectCases[] = {
    {"two circles meet in two points", [] { return makeCircle({0, 0, 0}, 10); },
     [] { return makeCircle({12, 0, 0}, 10); }, OdDb::kOnBothOperands, {{6, -8, 0}, {6, 8, 0}}},
    {"a line tangent to a circle", [] { return makeLine({-20, 10, 0}, {20, 10, 0}); },
     [] { return makeCircle({0, 0, 0}, 10); }, OdDb::kOnBothOperands, {{0, 10, 0}}},
    {"a short line misses the circle", [] { return makeLine({20, 0, 0}, {30, 0, 0}); },
     [] { return makeCircle({0, 0, 0}, 10); }, OdDb::kOnBothOperands, {}},
    {"the line extended reaches it", [] { return makeLine({20, 0, 0}, {30, 0, 0}); },
     [] { return makeCircle({0, 0, 0}, 10); }, OdDb::kExtendThis, {{-10, 0, 0}, {10, 0, 0}}},
    {"extending the other operand leaves the line short", [] { return makeLine({20, 0, 0}, {30, 0, 0}); },
     [] { return makeCircle({0, 0, 0}, 10); }, OdDb::kExtendArg, {}},
    {"an arc extended to its circle", [] { return makeArc({0, 0, 0}, 10, 0, kHalfPi); },
     [] { return makeLine({-20, -5, 0}, {20, -5, 0}); }, OdDb::kExtendThis, {{-kRoot75, -5, 0}, {kRoot75, -5, 0}}},
    {"the arc alone misses the line", [] { return makeArc({0, 0, 0}, 10, 0, kHalfPi); },
     [] { return makeLine({-20, -5, 0}, {20, -5, 0}); }, OdDb::kOnBothOperands, {}},
    {"a ray from inside meets the circle once", [] { return makeRay({0, 0, 0}, {1, 0, 0}); },
     [] { return makeCircle({0, 0, 0}, 10); }, OdDb::kOnBothOperands, {{10, 0, 0}}},
    {"a ray extended meets it twice", [] { return makeRay({0, 0, 0}, {1, 0, 0}); },
     [] { return makeCircle({0, 0, 0}, 10); }, OdDb::kExtendBoth, {{-10, 0, 0}, {10, 0, 0}}},
    {"two construction lines", [] { return makeXline({0, 0, 0}, {1, 1, 0}); },
     [] { return makeXline({4, 0, 0}, {0, 1, 0}); }, OdDb::kOnBothOperands, {{4, 4, 0}}},
    {"an ellipse and a line", [] { return makeEllipse(); }, [] { return makeLine({-20, 4, 0}, {20, 4, 0}); },
     OdDb::kOnBothOperands, {{-6, 4, 0}, {6, 4, 0}}},
    {"an elliptical arc extended", [] { return makeEllipse(0, kHalfPi); },
     [] { return makeLine({-20, -4, 0}, {20, -4, 0}); }, OdDb::kExtendBoth, {{-6, -4, 0}, {6, -4, 0}}},
    {"a spline and a line", [] { return makeParabola(); }, [] { return makeLine({-20, 5, 0}, {20, 5, 0}); },
     OdDb::kOnBothOperands, {{-10, 5, 0}, {10, 5, 0}}},
    {"a spline above a line", [] { return makeParabola(); }, [] { return makeLine({-20, -6, 0}, {20, -6, 0}); },
     OdDb::kExtendBoth, {}},
    {"a polyline and a circle", [] { return makeSquare(); }, [] { return makeCircle({10, 10, 0}, 5); },
     OdDb::kOnBothOperands, {{5, 10, 0}, {10, 5, 0}}},
};

class DbIntersectTest : public ::testing::TestWithParam<IntersectCase> {};

TEST_P(DbIntersectTest, PointsMatchTheClosedForm) {
  const IntersectCase& c = GetParam();
  const OdDbEntityPtr first = c.first();
  const OdDbEntityPtr second = c.second();
  OdGePoint3dArray points;
  // The first entity is the one called, so kExtendThis lengthens it and kExtendArg the second. A
  // pair that does not meet still returns eOk and shows the miss by an empty array.
  ASSERT_EQ(first->intersectWith(second.get(), c.mode, points), eOk);
  expectPoints(points, c.expected, 1e-8);
}

INSTANTIATE_TEST_SUITE_P(Pairs, DbIntersectTest, ::testing::ValuesIn(kIntersectCases),
                         [](const ::testing::TestParamInfo<IntersectCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, so "two
                           // construction lines" becomes "two_construction_lines". Names must
                           // still differ after the replacement.
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

TEST(DbIntersectWith, AppendsToWhatThePointsHeld) {
  const OdDbEntityPtr circle = makeCircle({0, 0, 0}, 10);
  OdGePoint3dArray points;
  points.append(OdGePoint3d(1, 2, 3));
  ASSERT_EQ(circle->intersectWith(makeCircle({12, 0, 0}, 10).get(), OdDb::kOnBothOperands, points), eOk);
  // One point held before plus the two where the circles cross.
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0], OdGePoint3d(1, 2, 3));
}

TEST(DbIntersectWith, ProjectedLinesMeetOnThisEntity) {
  const OdDbEntityPtr low = makeLine({0, 0, 0}, {10, 0, 0});
  // Seen from above the two lines cross at (5, 0), but they run 3 apart in height.
  const OdDbEntityPtr high = makeLine({5, -5, 3}, {5, 5, 3});
  OdGePoint3dArray points;
  ASSERT_EQ(low->intersectWith(high.get(), OdDb::kOnBothOperands, points), eOk);
  EXPECT_TRUE(points.isEmpty()) << "lines at different heights do not meet";
  // The array is still empty here, so it needs no clearing. The crossing is found in projection
  // but reported on the entity called: at z = 0 for the low line, at z = 3 for the high one.
  ASSERT_EQ(low->intersectWith(high.get(), OdDb::kOnBothOperands, OdGePlane(), points), eOk);
  expectPoints(points, {{5, 0, 0}}, 1e-9);
  // Results are appended, so the point from the last call would otherwise be counted again.
  points.clear();
  ASSERT_EQ(high->intersectWith(low.get(), OdDb::kOnBothOperands, OdGePlane(), points), eOk);
  expectPoints(points, {{5, 0, 3}}, 1e-9);
}

TEST(DbIntersectWith, RefusesWhatIsNoCurve) {
  OdDbPointPtr point = OdDbPoint::createObject();
  const OdDbEntityPtr circle = makeCircle({0, 0, 0}, 10);
  OdGePoint3dArray points;
  // An operand that is no curve is told apart from a null one by its status, and it is refused on
  // either side of the call.
  EXPECT_EQ(circle->intersectWith(point.get(), OdDb::kExtendBoth, points), eNotApplicable);
  EXPECT_EQ(point->intersectWith(circle.get(), OdDb::kExtendBoth, points), eNotApplicable);
  EXPECT_EQ(circle->intersectWith(nullptr, OdDb::kExtendBoth, points), eInvalidInput);
  EXPECT_TRUE(points.isEmpty());
}

}  // namespace
