// Fillet circles between circles and lines, against closed forms, through
// the geometry workers and the database forms alike.
#include <kitbase/geometry/CurveFillets.h>

#include "DbHelpersTestSupport.h"

#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbLine.h>
#include <drawing/DbRay.h>
#include <drawing/GeCircArc3d.h>
#include <drawing/GeLineSeg3d.h>

#include <cmath>

namespace {

void expectNearPoint(const OdGePoint3d& expected, const OdGePoint3d& actual, const char* what, const char* name) {
  EXPECT_NEAR(actual.x, expected.x, 1e-6) << what << ": " << name;
  EXPECT_NEAR(actual.y, expected.y, 1e-6) << what << ": " << name;
  EXPECT_NEAR(actual.z, expected.z, 1e-6) << what << ": " << name;
}

struct Fillet {
  OdGePoint3d centre, t1, t2;
  OdGeVector3d dir1, dir2;
};

// The tangency points are those expected, the directions unit vectors
// square to the radii there, the first leading towards the second point.
void expectFillet(const Fillet& got, const OdGePoint3d& centre, const OdGePoint3d& t1, const OdGePoint3d& t2,
                  const char* name) {
  expectNearPoint(centre, got.centre, "centre", name);
  expectNearPoint(t1, got.t1, "first tangency", name);
  expectNearPoint(t2, got.t2, "second tangency", name);
  EXPECT_NEAR(got.dir1.length(), 1.0, 1e-9) << name;
  EXPECT_NEAR(got.dir2.length(), 1.0, 1e-9) << name;
  EXPECT_NEAR(got.dir1.dotProduct(got.t1 - got.centre), 0.0, 1e-6) << name;
  EXPECT_NEAR(got.dir2.dotProduct(got.t2 - got.centre), 0.0, 1e-6) << name;
  EXPECT_GT(got.dir1.dotProduct(got.t2 - got.t1), 0.0) << name;
}

OdGePoint3d along(const OdGePoint3d& from, const OdGePoint3d& to, double fraction) {
  return from + (to - from) * fraction;
}

const double kFilletRoot63 = std::sqrt(63.0);
const double kRoot15 = std::sqrt(15.0);
const double kRoot28 = std::sqrt(28.0);
const double kRoot99 = std::sqrt(99.0);

struct CircleLineCase {
  const char* name;
  double lineY;
  OdGePoint3d pick1, pick2;
  double radius;
  int status;
  OdGePoint3d centre;
  double circleScale;  // the first tangency point is centre * circleScale
};

// The circle of radius 10 about the origin and the line y = lineY from x -50 to 50.
const CircleLineCase kCircleLineCases[] = {
    {"line above the circle", 11, {8, 6, 0}, {10, 11, 0}, 2.0, 5100, {kFilletRoot63, 9, 0}, 10.0 / 12.0},
    {"line below the circle", -11, {8, -6, 0}, {10, -11, 0}, 2.0, 5100, {kFilletRoot63, -9, 0}, 10.0 / 12.0},
    {"line across the circle, picked inside it", 5, {8, 6, 0}, {3, 5, 0}, 2.0, 5100, {kRoot15, 7, 0}, 10.0 / 8.0},
    {"radius beyond the circle's, picked inside", 5, {8, 6, 0}, {3, 5, 0}, 12.0, -5003, {}, 0.0},
    {"line out of reach of the fillet", 40, {8, 6, 0}, {10, 40, 0}, 2.0, -5003, {}, 0.0},
};

class CurveFillets : public DbHelpersTest {};

TEST_F(CurveFillets, CircleAndLine) {
  for (const CircleLineCase& c : kCircleLineCases) {
    const OdGePoint3d start(-50, c.lineY, 0), end(50, c.lineY, 0);
    const OdGeCircArc3d geCircle(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0);
    const OdGeLineSeg3d geLine(start, end);
    OdDbCircle dbCircle(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0);
    OdDbLine dbLine(start, end);
    Fillet ge, db;
    EXPECT_EQ(jwutads::circle_line_fillet(&geCircle, c.pick1, &geLine, c.pick2, c.radius, ge.centre, ge.t1, ge.dir1,
                                          ge.t2, ge.dir2),
              c.status)
        << c.name;
    EXPECT_EQ(jwutads::circle_line_fillet(&dbCircle, c.pick1, &dbLine, c.pick2, c.radius, db.centre, db.t1, db.dir1,
                                          db.t2, db.dir2),
              c.status)
        << c.name;
    if (c.status != 5100)
      continue;
    const OdGePoint3d t1 = OdGePoint3d::kOrigin + c.centre.asVector() * c.circleScale;
    const OdGePoint3d t2(c.centre.x, c.lineY, 0);
    expectFillet(ge, c.centre, t1, t2, c.name);
    expectFillet(db, c.centre, t1, t2, c.name);
  }
}

struct CircleCircleCase {
  const char* name;
  OdGePoint3d centre2;
  OdGePoint3d pick1, pick2;
  double radius;
  int status;
  OdGePoint3d centre;
  double scale1, scale2;  // tangency points at these fractions from each circle's centre
};

// Two circles of radius 10, the first about the origin.
const CircleCircleCase kCircleCircleCases[] = {
    {"apart, picked on the near sides", {30, 0, 0}, {8, 6, 0}, {22, 6, 0}, 8.0, 5100, {15, kRoot99, 0}, 10.0 / 18.0,
     10.0 / 18.0},
    {"overlapping, each picked inside the other", {12, 0, 0}, {9, 1, 0}, {3, -1, 0}, 2.0, 5100, {6, kRoot28, 0},
     10.0 / 8.0, 10.0 / 8.0},
    {"overlapping, a radius as large as the circles'", {12, 0, 0}, {9, 1, 0}, {3, -1, 0}, 10.0, -5003, {}, 0, 0},
    {"too far apart for the radius", {60, 0, 0}, {8, 6, 0}, {52, 6, 0}, 8.0, -5003, {}, 0, 0},
};

TEST_F(CurveFillets, TwoCircles) {
  for (const CircleCircleCase& c : kCircleCircleCases) {
    const OdGeCircArc3d ge1(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0);
    const OdGeCircArc3d ge2(c.centre2, OdGeVector3d::kZAxis, 10.0);
    OdDbCircle db1(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0);
    OdDbCircle db2(c.centre2, OdGeVector3d::kZAxis, 10.0);
    Fillet ge, db;
    EXPECT_EQ(jwutads::circle_circle_fillet(&ge1, c.pick1, &ge2, c.pick2, c.radius, ge.centre, ge.t1, ge.dir1, ge.t2,
                                            ge.dir2),
              c.status)
        << c.name;
    EXPECT_EQ(jwutads::circle_circle_fillet(&db1, c.pick1, &db2, c.pick2, c.radius, db.centre, db.t1, db.dir1, db.t2,
                                            db.dir2),
              c.status)
        << c.name;
    if (c.status != 5100)
      continue;
    const OdGePoint3d t1 = along(OdGePoint3d::kOrigin, c.centre, c.scale1);
    const OdGePoint3d t2 = along(c.centre2, c.centre, c.scale2);
    expectFillet(ge, c.centre, t1, t2, c.name);
    expectFillet(db, c.centre, t1, t2, c.name);
  }
}

TEST_F(CurveFillets, AnArcCountsAsItsCircle) {
  // A quarter arc far from where the fillet touches its circle.
  OdDbArc arc(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0, kPi, kPi + kHalfPi);
  OdDbCircle circle(OdGePoint3d(30, 0, 0), OdGeVector3d::kZAxis, 10.0);
  Fillet got;
  ASSERT_EQ(jwutads::circle_circle_fillet(&arc, OdGePoint3d(8, 6, 0), &circle, OdGePoint3d(22, 6, 0), 8.0, got.centre,
                                          got.t1, got.dir1, got.t2, got.dir2),
            5100);
  expectNearPoint(OdGePoint3d(15, kRoot99, 0), got.centre, "centre", "arc");
}

TEST_F(CurveFillets, KindsAndNullCurves) {
  OdDbCircle circle(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0);
  OdDbLine line(OdGePoint3d(-50, 11, 0), OdGePoint3d(50, 11, 0));
  OdDbRay ray;
  // It reaches five view sizes both ways from its base point.
  ray.setBasePoint(OdGePoint3d(0, 11, 0));
  ray.setUnitDir(OdGeVector3d::kXAxis);
  const OdGePoint3d pick1(8, 6, 0), pick2(10, 11, 0);
  Fillet got;
  EXPECT_EQ(jwutads::circle_line_fillet(&circle, pick1, &ray, pick2, 2.0, got.centre, got.t1, got.dir1, got.t2, got.dir2),
            5100)
      << "a ray is a line here";
  expectNearPoint(OdGePoint3d(kFilletRoot63, 9, 0), got.centre, "centre", "ray");
  EXPECT_EQ(jwutads::circle_line_fillet(&circle, pick1, &circle, pick2, 2.0, got.centre, got.t1, got.dir1, got.t2,
                                        got.dir2),
            -5003);
  EXPECT_EQ(jwutads::circle_line_fillet(&line, pick1, &line, pick2, 2.0, got.centre, got.t1, got.dir1, got.t2, got.dir2),
            -5003);
  EXPECT_EQ(jwutads::circle_circle_fillet(&circle, pick1, &line, pick2, 2.0, got.centre, got.t1, got.dir1, got.t2,
                                          got.dir2),
            -5003);
  EXPECT_EQ(jwutads::circle_circle_fillet(static_cast<const OdDbCurve*>(nullptr), pick1, &circle, pick2, 2.0,
                                          got.centre, got.t1, got.dir1, got.t2, got.dir2),
            -5001);
  EXPECT_EQ(jwutads::circle_line_fillet(&circle, pick1, static_cast<const OdDbCurve*>(nullptr), pick2, 2.0, got.centre,
                                        got.t1, got.dir1, got.t2, got.dir2),
            -5001);
  EXPECT_EQ(jwutads::circle_line_fillet(static_cast<const OdGeCircArc3d*>(nullptr), pick1,
                                        static_cast<const OdGeLineSeg3d*>(nullptr), pick2, 2.0, got.centre, got.t1,
                                        got.dir1, got.t2, got.dir2),
            -5001);
}

}  // namespace
