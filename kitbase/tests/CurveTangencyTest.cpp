// Tangency points, offset sides and the choice among intersection points,
// against closed forms.
#include <kitbase/geometry/CurveTangency.h>

#include "DbHelpersTestSupport.h"

#include <drawing/DbCircle.h>
#include <drawing/DbLine.h>
#include <drawing/DbText.h>
#include <drawing/GeCircArc3d.h>
#include <drawing/GeLineSeg3d.h>

#include <cmath>
#include <vector>

namespace {

const double kRoot63 = std::sqrt(63.0);

void expectNear(const OdGePoint3d& expected, const OdGePoint3d& actual, double tol, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tol) << what;
  EXPECT_NEAR(actual.y, expected.y, tol) << what;
  EXPECT_NEAR(actual.z, expected.z, tol) << what;
}

struct TangencyCase {
  const char* name;
  bool onCircle;  // else the line y = 11
  OdGePoint3d centre;
  double radius;
  int status;
  int dbStatus;  // the database form widens a missing circle less and takes no wide crossing
  OdGePoint3d expected;
};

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
  EXPECT_EQ(jwutads::getTangencyPoint(c.onCircle ? static_cast<const OdGeCurve3d*>(&circle) : &line, c.centre,
                                      c.radius, out),
            c.status);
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
    if (c.dbStatus == 5100)
      expectNear(c.expected, out, 1e-6, c.name);
  }
  OdGePoint3d out;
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
  EXPECT_NEAR(dir1.dotProduct(t1 - centre), 0.0, 1e-9);
  EXPECT_NEAR(dir2.dotProduct(t2 - centre), 0.0, 1e-9);
  // Run from t1 towards t2: the first direction leads to the second point.
  EXPECT_GT(dir1.dotProduct(t2 - t1), 0.0);

  const OdGeCircArc3d geCircle(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0);
  const OdGeLineSeg3d far(OdGePoint3d(-50, 40, 0), OdGePoint3d(50, 40, 0));
  EXPECT_EQ(jwutads::getTangencyPoint(&geCircle, &far, centre, 2.0, t1, dir1, t2, dir2), -5003)
      << "the second curve is out of reach";
}

TEST_F(DbTangency, OffsetPlaneCarriesTheSide) {
  OdDbLine line(OdGePoint3d(-10, 0, 0), OdGePoint3d(10, 0, 0));
  const OdGeLineSeg3d geLine(OdGePoint3d(-10, 0, 0), OdGePoint3d(10, 0, 0));
  for (const OdGePoint3d& other : {OdGePoint3d(3, 5, 0), OdGePoint3d(-3, -5, 0)}) {
    OdGeVector3d normal, geNormal;
    double side = 0.0, geSide = 0.0;
    ASSERT_EQ(jwutads::getCurveOffsetInfor(&line, OdGePoint3d(0, 0, 0), other, normal, side), 5100);
    ASSERT_EQ(jwutads::getCurveOffsetInfor(&geLine, OdGePoint3d(0, 0, 0), other, geNormal, geSide), 5100);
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

TEST_F(DbTangency, IntersectionPointChosenByThePicks) {
  OdArray<OdGePoint3d> points;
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
  EXPECT_EQ(jwutads::find_circle_circle_IntPnt(&db1, OdGePoint3d(), &line, OdGePoint3d(), points, out), -5003);
  EXPECT_EQ(jwutads::find_circle_circle_IntPnt(&db1, OdGePoint3d(), nullptr, OdGePoint3d(), points, out), -5001);
  EXPECT_EQ(jwutads::find_circle_circle_IntPnt(&ge1, OdGePoint3d(), &ge2, OdGePoint3d(), OdArray<OdGePoint3d>(), out),
            -5001);
}

}  // namespace
