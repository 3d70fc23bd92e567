// Tangency points, offset sides and the choice among intersection points,
// against closed forms.
#include <kitbase/geometry/CurveTangency.h>

#include "DbHelpersTestSupport.h"

#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbSpline.h>
#include <drawing/DbLine.h>
#include <drawing/DbText.h>
#include <drawing/GeCircArc3d.h>
#include <drawing/GeEllipArc3d.h>
#include <drawing/GeNurbCurve3d.h>
#include <kitbase/utils/VoidPtrArrays.h>
#include <drawing/GeLineSeg3d.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Puts (kRoot63, 9) at exactly 12 from the origin, as 63 + 81 = 144. A circle of radius 2 there
// touches both the circle of radius 10 and the line y = 11.
const double kRoot63 = std::sqrt(63.0);

// Takes the expected point first, and checks each coordinate by itself, so a failure names the
// axis as well as the case.
void expectNear(const OdGePoint3d& expected, const OdGePoint3d& actual, double tol, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tol) << what;
  EXPECT_NEAR(actual.y, expected.y, tol) << what;
  EXPECT_NEAR(actual.z, expected.z, tol) << what;
}

// One circle against one curve, with the outcome for both overload families. In these tests 5100
// means a point was found, -5003 that there is none and -5001 that the input cannot be used.
struct TangencyCase {
  const char* name;
  bool onCircle;  // else the line y = 11
  OdGePoint3d centre;
  double radius;
  int status;
  int dbStatus;  // the database form widens a missing circle less and takes no wide crossing
  OdGePoint3d expected;
};

// The gap to the line is 2 in the cases at y = 9. A radius of 1.99 falls 0.01 short, which only
// the geometry form accepts; at 1.9999 both do. Radius 3 cuts the line at x = +-sqrt(5), and the
// middle of those points is (0, 11). For the circle, the touch point lies on the ray from the
// origin through the centre: 9 * 10 / 12 = 7.5.
const TangencyCase kTangencyCases[] = {
    {"touching the line square at its nearest point", false, {kRoot63, 9, 0}, 2.0, 5100, 5100, {kRoot63, 11, 0}},
    {"missing the line by one percent", false, {0, 9, 0}, 1.99, 5100, -5003, {0, 11, 0}},
    {"missing the line by noise", false, {0, 9, 0}, 1.9999, 5100, 5100, {0, 11, 0}},
    {"crossing the line: the middle of the two points", false, {0, 9, 0}, 3.0, 5100, -5003, {0, 11, 0}},
    {"far from the line", false, {0, 0, 0}, 2.0, -5003, -5003, {0, 11, 0}},
    {"outside the circle", true, {kRoot63, 9, 0}, 2.0, 5100, 5100, {kRoot63 * 10 / 12, 7.5, 0}},
    {"inside the circle", true, {0, 7, 0}, 3.0, 5100, 5100, {0, 10, 0}},
};

class GeTangencyTest : public ::testing::TestWithParam<TangencyCase> {};

TEST_P(GeTangencyTest, OnGeometryCurves) {
  const TangencyCase& c = GetParam();
  const OdGeCircArc3d circle(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0);
  const OdGeLineSeg3d line(OdGePoint3d(-50, 11, 0), OdGePoint3d(50, 11, 0));
  OdGePoint3d out;
  // The cast gives both branches of the conditional a common base pointer type and selects the
  // geometry overload.
  EXPECT_EQ(jwutads::getTangencyPoint(c.onCircle ? static_cast<const OdGeCurve3d*>(&circle) : &line, c.centre,
                                      c.radius, out),
            c.status);
  // Checked whatever the status: the geometry form stores the nearest point of the curve even when
  // it returns -5003, as in the case far from the line.
  expectNear(c.expected, out, 1e-6, c.name);
}

INSTANTIATE_TEST_SUITE_P(Circles, GeTangencyTest, ::testing::ValuesIn(kTangencyCases));

class DbTangency : public DbHelpersTest {};

TEST_F(DbTangency, OnDatabaseCurvesAsOnGeometryCurves) {
  for (const TangencyCase& c : kTangencyCases) {
    OdDbCircle circle(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0);
    OdDbLine line(OdGePoint3d(-50, 11, 0), OdGePoint3d(50, 11, 0));
    OdGePoint3d out;
    EXPECT_EQ(jwutads::getTangencyPoint(c.onCircle ? static_cast<const OdDbCurve*>(&circle) : &line, c.centre,
                                        c.radius, out),
              c.dbStatus)
        << c.name;
    // Unlike the geometry form, the point is compared only on success, so nothing is promised
    // about it after a rejection.
    if (c.dbStatus == 5100)
      expectNear(c.expected, out, 1e-6, c.name);
  }
  OdGePoint3d out;
  // A bare nullptr would fit the database and the geometry overload alike, so the casts pick one
  // each.
  EXPECT_EQ(jwutads::getTangencyPoint(static_cast<const OdDbCurve*>(nullptr), OdGePoint3d(), 1.0, out), -5001);
  EXPECT_EQ(jwutads::getTangencyPoint(static_cast<const OdGeCurve3d*>(nullptr), OdGePoint3d(), 1.0, out), -5001);
}

TEST_F(DbTangency, BothPointsWithTheCircleDirectionsThere) {
  OdDbCircle circle(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0);
  OdDbLine line(OdGePoint3d(-50, 11, 0), OdGePoint3d(50, 11, 0));
  const OdGePoint3d centre(kRoot63, 9, 0);
  OdGePoint3d t1, t2;
  OdGeVector3d dir1, dir2;
  ASSERT_EQ(jwutads::getTangencyPoint(&circle, &line, centre, 2.0, t1, dir1, t2, dir2), 5100);
  expectNear(OdGePoint3d(kRoot63 * 10 / 12, 7.5, 0), t1, 1e-6, "on the circle");
  expectNear(OdGePoint3d(kRoot63, 11, 0), t2, 1e-6, "on the line");
  EXPECT_NEAR(dir1.length(), 1.0, 1e-12);
  // A tangent of the small circle is square to its radius, so the dot product with (t - centre)
  // vanishes at each touch point.
  EXPECT_NEAR(dir1.dotProduct(t1 - centre), 0.0, 1e-9);
  EXPECT_NEAR(dir2.dotProduct(t2 - centre), 0.0, 1e-9);
  // Run from t1 towards t2: the first direction leads to the second point.
  EXPECT_GT(dir1.dotProduct(t2 - t1), 0.0);

  const OdGeCircArc3d geCircle(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0);
  const OdGeLineSeg3d far(OdGePoint3d(-50, 40, 0), OdGePoint3d(50, 40, 0));
  // The line y = 40 is 31 from the centre against a radius of 2. The first curve does touch, but
  // one miss is enough to reject the pair.
  EXPECT_EQ(jwutads::getTangencyPoint(&geCircle, &far, centre, 2.0, t1, dir1, t2, dir2), -5003)
      << "the second curve is out of reach";
}

// A centre on the line through a closed curve's start and middle points
// spans no plane with them: the curve's own plane serves.
TEST_F(DbTangency, ACentreInLineWithAClosedCurvesStartAndMiddle) {
  // This circle starts at (10, 0) and is half way round at (-10, 0), so each centre on the x axis
  // falls in line with the two.
  OdDbCircle circle(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0);
  OdDbCircle other(OdGePoint3d(30, 0, 0), OdGeVector3d::kZAxis, 10.0);
  // Each radius just reaches the circle along the x axis: 15 - 5 = 10, -13 - (-3) = -10 and 6 + 4
  // = 10.
  const struct {
    const char* name;
    OdGePoint3d centre;
    double radius;
    OdGePoint3d expected;
  } cases[] = {
      {"outside, beyond the start", {15, 0, 0}, 5.0, {10, 0, 0}},
      {"outside, beyond the middle", {-13, 0, 0}, 3.0, {-10, 0, 0}},
      {"inside", {6, 0, 0}, 4.0, {10, 0, 0}},
  };
  for (const auto& c : cases) {
    OdGePoint3d out;
    ASSERT_EQ(jwutads::getTangencyPoint(&circle, c.centre, c.radius, out), 5100) << c.name;
    expectNear(c.expected, out, 1e-6, c.name);
  }
  OdGePoint3d t1, t2;
  OdGeVector3d dir1, dir2;
  // The centre lies midway between the circles, at 5 from (10, 0) and from (20, 0). The touch
  // points are then opposite each other and the tangents square to the line joining them, so no
  // sense from t1 to t2 can be tested, only that the directions are unit vectors.
  ASSERT_EQ(jwutads::getTangencyPoint(&circle, &other, OdGePoint3d(15, 0, 0), 5.0, t1, dir1, t2, dir2), 5100);
  expectNear(OdGePoint3d(10, 0, 0), t1, 1e-6, "on the first circle");
  expectNear(OdGePoint3d(20, 0, 0), t2, 1e-6, "on the second circle");
  EXPECT_NEAR(dir1.length(), 1.0, 1e-9);
  EXPECT_NEAR(dir2.length(), 1.0, 1e-9);
}

TEST_F(DbTangency, OffsetPlaneCarriesTheSide) {
  OdDbLine line(OdGePoint3d(-10, 0, 0), OdGePoint3d(10, 0, 0));
  const OdGeLineSeg3d geLine(OdGePoint3d(-10, 0, 0), OdGePoint3d(10, 0, 0));
  // One point on either side of the line, so that a helper with a fixed side fails for one of
  // them.
  for (const OdGePoint3d& other : {OdGePoint3d(3, 5, 0), OdGePoint3d(-3, -5, 0)}) {
    OdGeVector3d normal, geNormal;
    double side = 0.0, geSide = 0.0;
    ASSERT_EQ(jwutads::getCurveOffsetInfor(&line, OdGePoint3d(0, 0, 0), other, normal, side), 5100);
    ASSERT_EQ(jwutads::getCurveOffsetInfor(&geLine, OdGePoint3d(0, 0, 0), other, geNormal, geSide), 5100);
    // The normal may be +z or -z, because only its combination with the side matters. With +z, D x
    // normal is -y, so the point at y = 5 needs a negative side; with -z it needs a positive one.
    // The database and geometry forms must still make the same choice.
    EXPECT_TRUE(normal.isParallelTo(OdGeVector3d::kZAxis));
    EXPECT_TRUE(normal.isEqualTo(geNormal));
    EXPECT_EQ(side, geSide);
    // The other point lies on side * (D x normal) of the tangent.
    const OdGeVector3d towards = OdGeVector3d(1, 0, 0).crossProduct(normal) * side;
    EXPECT_GT(towards.dotProduct(other - OdGePoint3d::kOrigin), 0.0) << other.y;
  }
  OdGeVector3d normal;
  double side = 0.0;
  EXPECT_EQ(jwutads::getCurveOffsetInfor(&line, OdGePoint3d(0, 3, 0), OdGePoint3d(), normal, side), -5001)
      << "no derivative off the curve";
}

// Two picks, one for each circle, and the intersection point they should select.
struct IntPntCase {
  const char* name;
  OdGePoint3d pick1, pick2;
  OdGePoint3d expected;
};

// Circles of radius 10 about the origin and about 12,0 meet at 6,8 and 6,-8.
const IntPntCase kIntPntCases[] = {
    {"neither pick inside: circle 1 on equal radii", {-6, 8, 0}, {18, -8, 0}, {6, 8, 0}},
    {"only pick2 inside circle 1: circle 1", {-6, 8, 0}, {3, -1, 0}, {6, 8, 0}},
    {"only pick1 inside circle 2: circle 2", {9, 1, 0}, {18, -8, 0}, {6, -8, 0}},
    {"each inside the other, equal radii: circle 1", {9, 1, 0}, {3, -1, 0}, {6, 8, 0}},
};

// The picks decide which circle is followed, and the candidate nearest to that circle's own pick
// along it wins. In all four cases following circle 1 leads to (6, 8) and following circle 2 to
// (6, -8), so the result reveals the circle used. For example, (9, 1) is about 3.16 from (12, 0)
// and thus inside circle 2; with pick2 outside circle 1, circle 2 is followed from (18, -8).
TEST_F(DbTangency, IntersectionPointChosenByThePicks) {
  OdArray<OdGePoint3d> points;
  // The lower point comes first, so returning the first candidate would fail three of the four
  // cases.
  points.append(OdGePoint3d(6, -8, 0));
  points.append(OdGePoint3d(6, 8, 0));
  const OdGeCircArc3d ge1(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 10.0);
  const OdGeCircArc3d ge2(OdGePoint3d(12, 0, 0), OdGeVector3d::kZAxis, 10.0);
  OdDbCircle db1(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 10.0);
  OdDbCircle db2(OdGePoint3d(12, 0, 0), OdGeVector3d::kZAxis, 10.0);
  for (const IntPntCase& c : kIntPntCases) {
    OdGePoint3d out, dbOut;
    ASSERT_EQ(jwutads::find_circle_circle_IntPnt(&ge1, c.pick1, &ge2, c.pick2, points, out), 5100) << c.name;
    expectNear(c.expected, out, 1e-9, c.name);
    ASSERT_EQ(jwutads::find_circle_circle_IntPnt(&db1, c.pick1, &db2, c.pick2, points, dbOut), 5100) << c.name;
    expectNear(c.expected, dbOut, 1e-9, c.name);
  }
  OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  OdGePoint3d out;
  // A curve of the wrong kind is a rejection, -5003; a null curve or an empty list of points is
  // unusable input, -5001.
  EXPECT_EQ(jwutads::find_circle_circle_IntPnt(&db1, OdGePoint3d(), &line, OdGePoint3d(), points, out), -5003);
  EXPECT_EQ(jwutads::find_circle_circle_IntPnt(&db1, OdGePoint3d(), nullptr, OdGePoint3d(), points, out), -5001);
  EXPECT_EQ(jwutads::find_circle_circle_IntPnt(&ge1, OdGePoint3d(), &ge2, OdGePoint3d(), OdArray<OdGePoint3d>(), out),
            -5001);
}

// Semi-axes 10 along x and 5 along y about the origin.
OdGeEllipArc3d flatEllipse() {
  return OdGeEllipArc3d(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 10.0, 5.0);
}

// From outside, the circle about (0, 8) reaches down to (0, 5) and the pick has no say in the
// expected result. From the ellipse's centre, (0, 5) and (0, -5) are equally near, so the sign of
// the pick's y decides. Radius 3 falls short of the smaller semi-axis, 5, and is rejected.
TEST(EllipseTangency, FromOutsideTheNearestPointFromInsideTheNearestQuarter) {
  const OdGeEllipArc3d ellipse = flatEllipse();
  struct Case {
    OdGePoint3d centre, pick;
    double radius;
    int status;
    OdGePoint3d expected;
  } cases[] = {
      {{0, 8, 0}, {0, 0, 0}, 3.0, 5100, {0, 5, 0}},
      {{0, 0, 0}, {1, -7, 0}, 5.0, 5100, {0, -5, 0}},
      {{0, 0, 0}, {1, 7, 0}, 5.0, 5100, {0, 5, 0}},
      {{0, 0, 0}, {1, 7, 0}, 3.0, -5003, {}},
  };
  for (const Case& c : cases) {
    OdGePoint3d out;
    ASSERT_EQ(jwutads::getTangencyPointForEllipse(&ellipse, c.pick, c.centre, c.radius, out), c.status);
    // A rejected case carries an empty expected point, which must not be compared.
    if (c.status == 5100)
      expectNear(c.expected, out, 1e-6, "ellipse tangency");
  }
  OdGePoint3d out;
  EXPECT_EQ(jwutads::getTangencyPointForEllipse(nullptr, OdGePoint3d(), OdGePoint3d(), 1.0, out), -5001);
}

// Every sampled point of the offset lies at |distance| from the curve.
void expectOffsetAt(const OdGeCurve3d& curve, const OdGeCurve3d& offset, double distance, double tol) {
  OdGeInterval interval;
  offset.getInterval(interval);
  // 101 samples, both ends included. The distance is taken without its sign, so this does not tell
  // the side; callers that care check an end point too. Nor does it show that the offset runs
  // along the whole curve.
  for (int i = 0; i <= 100; ++i) {
    const OdGePoint3d point = offset.evalPoint(interval.lowerBound() + interval.length() * i / 100.0);
    EXPECT_NEAR(curve.distanceTo(point), std::fabs(distance), tol) << "sample " << i;
  }
}

TEST(TrimmedOffset, AnEllipseOffsetLiesAtTheDistanceInwardsForPositive) {
  const OdGeEllipArc3d ellipse = flatEllipse();
  // The ellipse starts at (10, 0), so +1 must start the offset at (9, 0) and -1 at (11, 0). That
  // start point is what proves the side.
  for (double distance : {1.0, -1.0}) {
    OdArray<void*> out;
    jwutads::getTrimmedOffset(&ellipse, distance, OdGeVector3d::kZAxis, out, OdGeContext::gTol);
    ASSERT_EQ(out.size(), 1u);
    const auto* offset = static_cast<const OdGeCurve3d*>(out[0]);
    expectOffsetAt(ellipse, *offset, distance, 1e-4);
    OdGeInterval interval;
    offset->getInterval(interval);
    expectNear(OdGePoint3d(10 - distance, 0, 0), offset->evalPoint(interval.lowerBound()), 1e-9, "start");
    // The array holds untyped pointers to geometry curves that the caller must free. The release
    // function has to match the kind, since the array cannot tell: this one is for geometry
    // curves, releaseAcdbVoidPtrArray for database objects.
    jwutads::releaseAcGeVoidPtrArray(out);
  }
  OdArray<void*> out;
  // The test reads no status from this overload; an empty array is the sign of failure.
  jwutads::getTrimmedOffset(&ellipse, 1.0, OdGeVector3d::kXAxis, out, OdGeContext::gTol);
  EXPECT_TRUE(out.isEmpty()) << "a plane the ellipse is not in";
}

TEST(TrimmedOffset, ANurbsOffsetGoesRightForPositive) {
  OdGePoint3dArray fit;
  // Steps of 2.5 are exact in binary, so the loop does reach x = 10 and gives nine points.
  for (double x = -10; x <= 10; x += 2.5) fit.append(OdGePoint3d(x, x * x / 10 - 5, 0));
  // The end tangents are those of y = x^2 / 10 - 5, whose slope x / 5 is -2 and 2 at the ends. Its
  // tightest radius is 5, at x = 0, well above the offset of 0.5, so the offset has no loops to
  // trim and stays one piece.
  const OdGeNurbCurve3d parabola(fit, OdGeVector3d(1, -2, 0), OdGeVector3d(1, 2, 0));
  OdArray<void*> out;
  // This overload takes the normal before the distance, the reverse of the ellipse form, and
  // returns a status.
  ASSERT_EQ(jwutads::getTrimmedOffset(&parabola, OdGeVector3d::kZAxis, 0.5, out, OdGeContext::gTol), eOk);
  ASSERT_EQ(out.size(), 1u);
  expectOffsetAt(parabola, *static_cast<const OdGeCurve3d*>(out[0]), 0.5, 1e-4);
  jwutads::releaseAcGeVoidPtrArray(out);

  const OdGeNurbCurve3d straight(OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)));
  // The array is used again after its release, and the size check that follows relies on nothing
  // being left in it.
  ASSERT_EQ(jwutads::getTrimmedOffset(&straight, OdGeVector3d::kZAxis, 2.0, out, OdGeContext::gTol), eOk);
  ASSERT_EQ(out.size(), 1u);
  const auto* moved = static_cast<const OdGeCurve3d*>(out[0]);
  OdGeInterval interval;
  moved->getInterval(interval);
  // Right of +x seen against the normal +z is -y, hence y = -2. Checking both ends also shows that
  // the offset keeps the direction of the curve.
  expectNear(OdGePoint3d(0, -2, 0), moved->evalPoint(interval.lowerBound()), 1e-9, "start of a straight curve");
  expectNear(OdGePoint3d(10, -2, 0), moved->evalPoint(interval.upperBound()), 1e-9, "end of a straight curve");
  jwutads::releaseAcGeVoidPtrArray(out);

  // A normal that does not fit the curve's plane and a null curve have different statuses, and
  // neither may leave anything in the array.
  EXPECT_EQ(jwutads::getTrimmedOffset(&parabola, OdGeVector3d::kXAxis, 0.5, out, OdGeContext::gTol), eInvalidAxis);
  EXPECT_EQ(jwutads::getTrimmedOffset(static_cast<const OdGeNurbCurve3d*>(nullptr), OdGeVector3d::kZAxis, 0.5, out,
                                      OdGeContext::gTol),
            eInvalidInput);
  EXPECT_TRUE(out.isEmpty());
}

TEST_F(DbTangency, DatabaseEllipseOffsetAsSplinesAndItsHalves) {
  OdDbEllipse ellipse;
  // The last argument is the ratio of the axes: 0.5 of 10 gives the minor semi-axis 5.
  ASSERT_EQ(ellipse.set(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d(10, 0, 0), 0.5), eOk);
  OdArray<void*> out;
  ASSERT_EQ(jwutads::getOffsetCurvesGivenPlaneNormal(&ellipse, OdGeVector3d::kZAxis, 1.0, out, OdGeContext::gTol), eOk);
  ASSERT_EQ(out.size(), 1u);
  const auto* spline = static_cast<const OdDbSpline*>(out[0]);
  OdGePoint3d start;
  ASSERT_EQ(spline->getStartPoint(start), eOk);
  // Here a positive distance goes outwards, from x = 10 to x = 11, the opposite of
  // getTrimmedOffset on a geometry ellipse. Code that moves between the two has to flip the sign.
  expectNear(OdGePoint3d(11, 0, 0), start, 1e-9, "outwards");
  jwutads::releaseAcdbVoidPtrArray(out);
  EXPECT_EQ(jwutads::getOffsetCurvesGivenPlaneNormal(&ellipse, OdGeVector3d::kXAxis, 1.0, out, OdGeContext::gTol),
            eInvalidInput);
  EXPECT_TRUE(out.isEmpty());

  // The ellipse is cut at the angles 0 and pi. The pick (-10, 0) lies on the cut at pi, and the
  // first half claims it.
  struct Half {
    OdGePoint3d pick;
    double start, end;
  } halves[] = {{{0, 5, 0}, 0.0, kPi}, {{0, -5, 0}, kPi, kTwoPi}, {{-10, 0, 0}, 0.0, kPi}};
  for (const Half& h : halves) {
    OdDbEllipse* dbHalf = nullptr;
    OdGeEllipArc3d* geHalf = nullptr;
    // The type of the pointer argument chooses between a database and a geometry half. Both are
    // new objects that the caller deletes.
    ASSERT_EQ(jwutads::getSubEllipse(&ellipse, h.pick, dbHalf), eOk);
    ASSERT_EQ(jwutads::getSubEllipse(&ellipse, h.pick, geHalf), eOk);
    EXPECT_NEAR(dbHalf->startAngle(), h.start, 1e-12);
    EXPECT_NEAR(dbHalf->endAngle(), h.end, 1e-12);
    EXPECT_NEAR(geHalf->startAng(), h.start, 1e-12);
    EXPECT_NEAR(geHalf->endAng(), h.end, 1e-12);
    delete dbHalf;
    delete geHalf;
  }
  OdDbEllipse* none = nullptr;
  EXPECT_NE(jwutads::getSubEllipse(&ellipse, OdGePoint3d(3, 3, 0), none), eOk) << "a pick off the ellipse";
  // A failed call leaves the pointer null, so there is nothing to free.
  EXPECT_EQ(none, nullptr);
}

TEST_F(DbTangency, EllipseIntersectionChosenByThePicks) {
  // The ellipse 10 by 5 and the circle of radius 5 about 10,0 meet at
  // x = 8, y = +-3 (25 - (x - 10)^2 = 25 - x^2 / 4).
  OdArray<OdGePoint3d> points;
  points.append(OdGePoint3d(8, -3, 0));
  points.append(OdGePoint3d(8, 3, 0));
  const OdGeEllipArc3d ellipse = flatEllipse();
  const OdGeCircArc3d circle(OdGePoint3d(10, 0, 0), OdGeVector3d::kZAxis, 5.0);
  // In the checks below pick1 has no negative y when its curve is followed and pick2 has y = -1,
  // so the sign of the result's y tells which curve was followed.
  OdGePoint3d out;
  // pick2 inside the ellipse, pick1 outside the circle: along the ellipse from pick1.
  ASSERT_EQ(jwutads::find_ellipse_circle_IntPnt(&ellipse, OdGePoint3d(0, 5, 0), &circle, OdGePoint3d(7, -1, 0), points, out),
            5100);
  expectNear(OdGePoint3d(8, 3, 0), out, 1e-9, "along the ellipse");
  // Otherwise along the circle from pick2.
  ASSERT_EQ(jwutads::find_ellipse_circle_IntPnt(&ellipse, OdGePoint3d(0, 5, 0), &circle, OdGePoint3d(15, -1, 0),
                                                points, out),
            5100);
  expectNear(OdGePoint3d(8, -3, 0), out, 1e-9, "along the circle");

  // For the pair of ellipses, (9, 1) lies inside the second one while (26, -1) is outside the
  // first, so the second is followed from pick2. With pick1 at (-10, 1), outside both, the first
  // is followed from pick1.
  const OdGeEllipArc3d other(OdGePoint3d(16, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 10.0, 5.0);
  // The two ellipses meet at x = 8, y = +-3 as well.
  ASSERT_EQ(jwutads::find_ellipse_ellipse_IntPnt(&ellipse, OdGePoint3d(9, 1, 0), &other, OdGePoint3d(26, -1, 0), points,
                                                 out),
            5100);
  expectNear(OdGePoint3d(8, -3, 0), out, 1e-9, "along the second ellipse");
  ASSERT_EQ(jwutads::find_ellipse_ellipse_IntPnt(&ellipse, OdGePoint3d(-10, 1, 0), &other, OdGePoint3d(26, -1, 0),
                                                 points, out),
            5100);
  expectNear(OdGePoint3d(8, 3, 0), out, 1e-9, "along the first ellipse");

  OdDbEllipse dbEllipse;
  ASSERT_EQ(dbEllipse.set(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d(10, 0, 0), 0.5), eOk);
  OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  // As with two circles, the wrong kind of curve gives -5003 and a null one -5001; the points are
  // valid in both calls.
  EXPECT_EQ(jwutads::find_ellipse_circle_IntPnt(&dbEllipse, OdGePoint3d(), &line, OdGePoint3d(), points, out), -5003);
  EXPECT_EQ(jwutads::find_ellipse_ellipse_IntPnt(&dbEllipse, OdGePoint3d(), nullptr, OdGePoint3d(), points, out), -5001);
}

// A quadratic spline with knots 0, 0, 0, 1, 2, 3, 3, 3.
OdDbSpline* newThreeSpanSpline() {
  // The caller owns the spline. Five control points of degree 2 need 5 + 2 + 1 = 8 knots, and the
  // triple knots at both ends make the curve start at the first control point and end at the last.
  // The empty weight array leaves it non-rational.
  auto* spline = new OdDbSpline;
  EXPECT_EQ(spline->setNurbsData(2, false, false, false,
                                 OdGePoint3dArray{{0, 0, 0}, {2, 4, 0}, {5, -2, 0}, {8, 4, 0}, {10, 0, 0}},
                                 OdGeDoubleArray{0, 0, 0, 1, 2, 3, 3, 3}, OdGeDoubleArray()),
            eOk);
  return spline;
}

TEST_F(DbTangency, TheKnotSpanHoldingThePick) {
  const std::unique_ptr<OdDbSpline> spline(newThreeSpanSpline());
  // The pick at 1.0 sits on a knot shared by two spans, and the later one, 1 to 2, is expected.
  struct Case {
    double pickParam, from, to;
  } cases[] = {{0.5, 0, 1}, {1.0, 1, 2}, {1.7, 1, 2}, {2.5, 2, 3}};
  for (const Case& c : cases) {
    OdGePoint3d pick, from, to, middle;
    ASSERT_EQ(spline->getPointAtParam(c.pickParam, pick), eOk);
    ASSERT_EQ(spline->getPointAtParam(c.from, from), eOk);
    ASSERT_EQ(spline->getPointAtParam(c.to, to), eOk);
    ASSERT_EQ(spline->getPointAtParam((c.from + c.to) / 2, middle), eOk);
    OdDbSpline* span = nullptr;
    ASSERT_EQ(jwutads::getSubSpline(spline.get(), pick, span), eOk) << c.pickParam;
    // Takes ownership at once, so that a failing assertion further down does not leak the span.
    const std::unique_ptr<OdDbSpline> owned(span);
    OdGePoint3d start, end, nearest;
    ASSERT_EQ(span->getStartPoint(start), eOk);
    ASSERT_EQ(span->getEndPoint(end), eOk);
    expectNear(from, start, 1e-9, "span start");
    expectNear(to, end, 1e-9, "span end");
    // Matching ends alone would also accept a straight chord. The original's point at the middle
    // parameter must lie on the span as well.
    ASSERT_EQ(span->getClosestPointTo(middle, nearest), eOk);
    expectNear(middle, nearest, 1e-9, "the span keeps the shape");
  }
  OdDbSpline* none = nullptr;
  // This pick is far above the spline, whose control points stay at or below y = 4, so no span
  // holds it and the pointer stays null.
  EXPECT_NE(jwutads::getSubSpline(spline.get(), OdGePoint3d(0, 20, 0), none), eOk);
  EXPECT_EQ(none, nullptr);
}

TEST_F(DbTangency, TheKnotSpanHoldingThePickOfAClosedSpline) {
  // Ends meeting: the span is the one under the pick, the first and the
  // last alike.
  OdDbSpline closed;
  ASSERT_EQ(closed.setNurbsData(2, false, false, false,
                                OdGePoint3dArray{{0, 0, 0}, {5, -5, 0}, {10, 0, 0}, {5, 5, 0}, {0, 0, 0}},
                                OdGeDoubleArray{0, 0, 0, 1, 2, 3, 3, 3}, OdGeDoubleArray()),
            eOk);
  // The closed flag passed above is false; the spline counts as closed because its first and last
  // control points coincide.
  ASSERT_TRUE(closed.isClosed());
  for (double pickParam : {0.5, 1.5, 2.5}) {
    OdGePoint3d pick, from, to, start, end;
    ASSERT_EQ(closed.getPointAtParam(pickParam, pick), eOk);
    // The knots are whole numbers, so floor and ceil give the span around a pick: 1.5 lies between
    // 1 and 2. This works only for picks that are not whole themselves, where the two would be
    // equal.
    ASSERT_EQ(closed.getPointAtParam(std::floor(pickParam), from), eOk);
    ASSERT_EQ(closed.getPointAtParam(std::ceil(pickParam), to), eOk);
    OdDbSpline* span = nullptr;
    ASSERT_EQ(jwutads::getSubSpline(&closed, pick, span), eOk) << pickParam;
    const std::unique_ptr<OdDbSpline> owned(span);
    ASSERT_EQ(span->getStartPoint(start), eOk);
    ASSERT_EQ(span->getEndPoint(end), eOk);
    expectNear(from, start, 1e-9, "closed span start");
    expectNear(to, end, 1e-9, "closed span end");
  }
}

TEST_F(DbTangency, ADatabaseSplineOffsetLiesAtTheDistance) {
  const std::unique_ptr<OdDbSpline> spline(newThreeSpanSpline());
  OdArray<void*> out;
  ASSERT_EQ(jwutads::getOffsetCurvesGivenPlaneNormal(spline.get(), OdGeVector3d::kZAxis, 0.5, out, OdGeContext::gTol),
            eOk);
  ASSERT_EQ(out.size(), 1u);
  const auto* offset = static_cast<const OdDbSpline*>(out[0]);
  // The parameter range is read from the offset itself, which need not share that of the source
  // spline.
  double start = 0.0, end = 0.0;
  ASSERT_EQ(offset->getStartParam(start), eOk);
  ASSERT_EQ(offset->getEndParam(end), eOk);
  for (int i = 0; i <= 50; ++i) {
    OdGePoint3d point, nearest;
    ASSERT_EQ(offset->getPointAtParam(start + (end - start) * i / 50, point), eOk);
    ASSERT_EQ(spline->getClosestPointTo(point, nearest), eOk);
    // Measures the distance only; the side on which the offset lies is not tested here.
    EXPECT_NEAR(point.distanceTo(nearest), 0.5, 1e-4) << i;
  }
  jwutads::releaseAcdbVoidPtrArray(out);
  // A spline with an unsuitable normal reports eInvalidAxis, while the ellipse form of the same
  // function reports eInvalidInput.
  EXPECT_EQ(jwutads::getOffsetCurvesGivenPlaneNormal(spline.get(), OdGeVector3d::kXAxis, 0.5, out, OdGeContext::gTol),
            eInvalidAxis);
  EXPECT_TRUE(out.isEmpty());
}

}  // namespace
