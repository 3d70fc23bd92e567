// Fillet circles between circles and lines, against closed forms, through
// the geometry workers and the database forms alike.
#include <kitbase/geometry/CurveFillets.h>
#include <kitbase/geometry/CurveTangency.h>

#include "../geometry/CurveExtension.h"
#include "DbHelpersTestSupport.h"

#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLine.h>
#include <drawing/DbRay.h>
#include <drawing/DbSpline.h>
#include <drawing/GeCircArc3d.h>
#include <drawing/GeEllipArc3d.h>
#include <drawing/GeLineSeg3d.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// Checks fillet circles of a given radius between two curves, where two picks choose among the
// candidate circles. The fillet tests build their curves, call a fillet function and compare the
// status, centre, tangency points and directions with values worked out by hand; ellipses proper
// are held to the tangency conditions instead. Ellipses and splines shaped as exact circles let
// the general solvers be measured against the circle answers. Status 5100 goes with a found
// fillet, -5003 with a wrong kind of curve or no circle that fits, and -5001 with a null curve or
// a refused pick.
void expectNearPoint(const OdGePoint3d& expected, const OdGePoint3d& actual, const char* what, const char* name) {
  EXPECT_NEAR(actual.x, expected.x, 1e-6) << what << ": " << name;
  EXPECT_NEAR(actual.y, expected.y, 1e-6) << what << ": " << name;
  EXPECT_NEAR(actual.z, expected.z, 1e-6) << what << ": " << name;
}

// Gathers the outputs of one fillet call: t1 and dir1 belong to the first curve passed, t2 and
// dir2 to the second. The tests read it only after a 5100 status, so nothing here relies on what a
// failed call leaves in it.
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
  // Length is held to a tighter tolerance than position, since the dot products below measure
  // squareness only if the directions are not close to zero.
  EXPECT_NEAR(got.dir1.length(), 1.0, 1e-9) << name;
  EXPECT_NEAR(got.dir2.length(), 1.0, 1e-9) << name;
  // The radius vector is not normalised, so the product scales with the fillet radius: at radius 8
  // a limit of 1e-6 allows an angle error of about 1e-7 radians.
  EXPECT_NEAR(got.dir1.dotProduct(got.t1 - got.centre), 0.0, 1e-6) << name;
  EXPECT_NEAR(got.dir2.dotProduct(got.t2 - got.centre), 0.0, 1e-6) << name;
  // Only the sense of the first direction is fixed; the second may point either way along its
  // tangent. The strict comparison also means this helper cannot serve when the tangency points
  // are opposite each other, because the product is then zero.
  EXPECT_GT(got.dir1.dotProduct(got.t2 - got.t1), 0.0) << name;
}

// A fraction above 1 goes past the second point. That is how a circle is reached from the centre
// of a fillet lying inside it: 10/8 of the way to a centre 8 units out lands at radius 10.
OdGePoint3d along(const OdGePoint3d& from, const OdGePoint3d& to, double fraction) {
  return from + (to - from) * fraction;
}

// From a centre 12 from the origin (10 + 2) at height 9 (11 - 2): 144 - 81 = 63.
const double kFilletRoot63 = std::sqrt(63.0);
// From a centre inside the circle, 8 from the origin (10 - 2), at height 7 (5 + 2): 64 - 49 = 15.
const double kRoot15 = std::sqrt(15.0);
// From a centre 8 from both circle centres, which are 12 apart, so it sits over x = 6: 64 - 36 =
// 28.
const double kRoot28 = std::sqrt(28.0);
// From a centre 18 from both circle centres (10 + 8), which are 30 apart, so it sits over x = 15:
// 324 - 225 = 99.
const double kRoot99 = std::sqrt(99.0);

// One row of the circle and line table. Rows expecting a failure leave the centre and the scale
// empty, and the test stops before reading them.
struct CircleLineCase {
  const char* name;
  double lineY;
  // The picks settle which side of each curve the fillet lies on. With the line at y = 5, the pick
  // (3, 5) is inside the circle, so the fillet goes inside too; with the line at 11 it stays
  // outside.
  OdGePoint3d pick1, pick2;
  // An outside fillet has its centre at 10 + radius from the origin, an inside one at 10 - radius.
  // Radius 12 picked inside would need a distance of -2, so that row expects -5003. With the line
  // at 40 and radius 2 the centre would be at least 38 up but only 12 out, which fails as well.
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

// The fixture adds nothing of its own; its base supplies the drawing that the colour test at the
// end posts entities into.
class CurveFillets : public DbHelpersTest {};

TEST_F(CurveFillets, CircleAndLine) {
  for (const CircleLineCase& c : kCircleLineCases) {
    const OdGePoint3d start(-50, c.lineY, 0), end(50, c.lineY, 0);
    const OdGeCircArc3d geCircle(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0);
    const OdGeLineSeg3d geLine(start, end);
    OdDbCircle dbCircle(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0);
    OdDbLine dbLine(start, end);
    // The local db is a fillet result and hides the drawing of the same name, which this test does
    // not need.
    Fillet ge, db;
    // The same numbers go through the geometry form and then the database form. Both must give the
    // same status, so a difference between the two overloads shows up under the row's name.
    EXPECT_EQ(jwutads::circle_line_fillet(&geCircle, c.pick1, &geLine, c.pick2, c.radius, ge.centre, ge.t1, ge.dir1,
                                          ge.t2, ge.dir2),
              c.status)
        << c.name;
    EXPECT_EQ(jwutads::circle_line_fillet(&dbCircle, c.pick1, &dbLine, c.pick2, c.radius, db.centre, db.t1, db.dir1,
                                          db.t2, db.dir2),
              c.status)
        << c.name;
    // A refused fillet has no points to compare, and the row holds no expected ones.
    if (c.status != 5100)
      continue;
    // The tangency point lies on the ray from the circle's centre through the fillet's centre, at
    // radius 10. In the first row the centre is 12 out, so the scale 10/12 brings it back to 10.
    const OdGePoint3d t1 = OdGePoint3d::kOrigin + c.centre.asVector() * c.circleScale;
    // The line is horizontal, so its tangency point is straight above or below the fillet's centre
    // and shares its x.
    const OdGePoint3d t2(c.centre.x, c.lineY, 0);
    expectFillet(ge, c.centre, t1, t2, c.name);
    expectFillet(db, c.centre, t1, t2, c.name);
  }
}

// One row for two circles of equal radius; only the second centre moves, along the x axis. Failing
// rows leave the centre and both scales unset.
struct CircleCircleCase {
  const char* name;
  OdGePoint3d centre2;
  // In the overlapping row the picks (9, 1) and (3, -1) mirror each other through (6, 0), so
  // neither the upper nor the lower candidate is nearer to the pair in total. The row pins the
  // upper one as the answer.
  OdGePoint3d pick1, pick2;
  // Two rows have no solution. Radius 10 picked inside circles of radius 10 would put the centre
  // at distance 0 from two different points. At 60 apart, radius 8 reaches only 18 from each side,
  // 36 in all.
  double radius;
  int status;
  OdGePoint3d centre;
  // 10/18 stands for a fillet of radius 8 outside the circle, 10/8 for one of radius 2 inside it,
  // where the tangency point lies beyond the fillet's centre.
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
    // Each tangency point is measured from its own circle's centre towards the fillet's centre, so
    // the second starts at centre2 and not at the origin.
    const OdGePoint3d t1 = along(OdGePoint3d::kOrigin, c.centre, c.scale1);
    const OdGePoint3d t2 = along(c.centre2, c.centre, c.scale2);
    expectFillet(ge, c.centre, t1, t2, c.name);
    expectFillet(db, c.centre, t1, t2, c.name);
  }
}

TEST_F(CurveFillets, AnArcCountsAsItsCircle) {
  // A quarter arc far from where the fillet touches its circle.
  OdDbArc arc(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0, kPi, kPi + kHalfPi);
  // The fillet touches the first circle at about 33.6 degrees, the direction of (15, 9.95), while
  // the arc covers 180 to 270 degrees. The call can succeed only if the arc's ends do not limit
  // it.
  OdDbCircle circle(OdGePoint3d(30, 0, 0), OdGeVector3d::kZAxis, 10.0);
  Fillet got;
  ASSERT_EQ(jwutads::circle_circle_fillet(&arc, OdGePoint3d(8, 6, 0), &circle, OdGePoint3d(22, 6, 0), 8.0, got.centre,
                                          got.t1, got.dir1, got.t2, got.dir2),
            5100);
  expectNearPoint(OdGePoint3d(15, kRoot99, 0), got.centre, "centre", "arc");
}

// A fillet circle between two circles on their line of centres touches
// them at opposite points: its directions there are still unit vectors
// square to the radii, opposite to each other, in the circles' plane.
TEST_F(CurveFillets, TangencyPointsOnOppositeSidesOfTheFilletCircle) {
  const OdGeCircArc3d ge1(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0);
  const OdGeCircArc3d ge2(OdGePoint3d(30, 0, 0), OdGeVector3d::kZAxis, 10.0);
  OdDbCircle db1(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0);
  OdDbCircle db2(OdGePoint3d(30, 0, 0), OdGeVector3d::kZAxis, 10.0);
  // The gap between the circles runs from x = 10 to x = 20, so a fillet of radius 5 fits exactly
  // between them with its centre at (15, 0).
  const OdGePoint3d pick1(10, 0, 0), pick2(20, 0, 0);
  Fillet ge, db;
  ASSERT_EQ(jwutads::circle_circle_fillet(&ge1, pick1, &ge2, pick2, 5.0, ge.centre, ge.t1, ge.dir1, ge.t2, ge.dir2),
            5100);
  ASSERT_EQ(jwutads::circle_circle_fillet(&db1, pick1, &db2, pick2, 5.0, db.centre, db.t1, db.dir1, db.t2, db.dir2),
            5100);
  // The checks are written out here because expectFillet asks for a first direction leading
  // towards the second point. Here that direction is square to the line joining the points, so its
  // product would be zero.
  for (const Fillet* got : {&ge, &db}) {
    const char* name = got == &ge ? "geometry curves" : "database curves";
    expectNearPoint(OdGePoint3d(15, 0, 0), got->centre, "centre", name);
    expectNearPoint(pick1, got->t1, "first tangency", name);
    expectNearPoint(pick2, got->t2, "second tangency", name);
    EXPECT_NEAR(got->dir1.length(), 1.0, 1e-9) << name;
    EXPECT_NEAR(got->dir2.length(), 1.0, 1e-9) << name;
    // Either sense along y is accepted, since neither leads towards the other point; the sum below
    // then requires the second direction to be the exact reverse.
    EXPECT_NEAR(std::fabs(got->dir1.y), 1.0, 1e-9) << name;
    EXPECT_TRUE((got->dir1 + got->dir2).isZeroLength(OdGeTol(1e-9))) << name;
  }

  // Two parallel lines, the circle between them.
  OdDbLine below(OdGePoint3d(-50, 0, 0), OdGePoint3d(50, 0, 0));
  // The lines are 11 apart, so a circle of radius 5.5 centred at height 5.5 touches both, at
  // points straight below and above its centre.
  OdDbLine above(OdGePoint3d(-50, 11, 0), OdGePoint3d(50, 11, 0));
  Fillet lines;
  // This call takes the circle's centre as given and returns only the tangency points and
  // directions, so lines.centre stays unused.
  ASSERT_EQ(jwutads::getTangencyPoint(&below, &above, OdGePoint3d(5, 5.5, 0), 5.5, lines.t1, lines.dir1, lines.t2,
                                      lines.dir2),
            5100);
  expectNearPoint(OdGePoint3d(5, 0, 0), lines.t1, "first tangency", "parallel lines");
  expectNearPoint(OdGePoint3d(5, 11, 0), lines.t2, "second tangency", "parallel lines");
  EXPECT_NEAR(std::fabs(lines.dir1.x), 1.0, 1e-9) << "along the lines";
  EXPECT_TRUE((lines.dir1 + lines.dir2).isZeroLength(OdGeTol(1e-6)));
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
  // The ray lies on y = 11 like the line in the first table row, so the same picks and radius must
  // give the same centre.
  EXPECT_EQ(jwutads::circle_line_fillet(&circle, pick1, &ray, pick2, 2.0, got.centre, got.t1, got.dir1, got.t2, got.dir2),
            5100)
      << "a ray is a line here";
  expectNearPoint(OdGePoint3d(kFilletRoot63, 9, 0), got.centre, "centre", "ray");
  // From here on the curves are of the wrong kind for their place: a circle as the line, a line as
  // the circle, and a line as the second circle. All are answered with -5003, which differs from
  // the -5001 for null curves.
  EXPECT_EQ(jwutads::circle_line_fillet(&circle, pick1, &circle, pick2, 2.0, got.centre, got.t1, got.dir1, got.t2,
                                        got.dir2),
            -5003);
  EXPECT_EQ(jwutads::circle_line_fillet(&line, pick1, &line, pick2, 2.0, got.centre, got.t1, got.dir1, got.t2, got.dir2),
            -5003);
  EXPECT_EQ(jwutads::circle_circle_fillet(&circle, pick1, &line, pick2, 2.0, got.centre, got.t1, got.dir1, got.t2,
                                          got.dir2),
            -5003);
  // The cast says which form is meant, because the function exists for both database and geometry
  // curves.
  EXPECT_EQ(jwutads::circle_circle_fillet(static_cast<const OdDbCurve*>(nullptr), pick1, &circle, pick2, 2.0,
                                          got.centre, got.t1, got.dir1, got.t2, got.dir2),
            -5001);
  EXPECT_EQ(jwutads::circle_line_fillet(&circle, pick1, static_cast<const OdDbCurve*>(nullptr), pick2, 2.0, got.centre,
                                        got.t1, got.dir1, got.t2, got.dir2),
            -5001);
  // With both curves null, only the casts tell the compiler to take the geometry form.
  EXPECT_EQ(jwutads::circle_line_fillet(static_cast<const OdGeCircArc3d*>(nullptr), pick1,
                                        static_cast<const OdGeLineSeg3d*>(nullptr), pick2, 2.0, got.centre, got.t1,
                                        got.dir1, got.t2, got.dir2),
            -5001);
}

// The fillet circle touches each curve: its tangency point lies on the
// curve at the radius from the centre, and the radius there is square to
// the curve.
void expectTouches(const OdGeCurve3d& curve, const OdGePoint3d& centre, const OdGePoint3d& touch, double radius,
                   const char* what) {
  // This check comes first because the parameter looked up below means something only for a point
  // that lies on the curve.
  EXPECT_NEAR(curve.distanceTo(touch), 0.0, 1e-6) << what;
  // Radius and squareness get the looser 1e-4, while the point must lie on the curve to within
  // 1e-6.
  EXPECT_NEAR(touch.distanceTo(centre), radius, 1e-4) << what;
  OdGeVector3dArray derivatives;
  curve.evalPoint(curve.paramOf(touch), 1, derivatives);
  // A fatal failure in a helper leaves only the helper, so the calling test carries on; it is here
  // to keep derivatives[0] from being read out of an empty array.
  ASSERT_FALSE(derivatives.isEmpty());
  // Both vectors are normalised, so the product is the cosine of the angle between tangent and
  // radius and does not depend on the size of the curve or on its parameter speed.
  EXPECT_NEAR(derivatives[0].normal().dotProduct((touch - centre).normal()), 0.0, 1e-4) << what;
}

// Makes an ellipse in the XY plane with its major axis along x. The ratio is minor over major, so
// 10 and 0.5 give half-axes of 10 and 5. The caller owns the result; the tests hold it in a
// unique_ptr.
OdDbEllipse* newEllipse(const OdGePoint3d& centre, double major, double ratio) {
  auto* ellipse = new OdDbEllipse;
  // EXPECT is used because a fatal assertion cannot return from a function that yields a value.
  EXPECT_EQ(ellipse->set(centre, OdGeVector3d::kZAxis, OdGeVector3d(major, 0, 0), ratio), eOk);
  return ellipse;
}

TEST_F(CurveFillets, AnEllipseThatIsACircleFilletsAsTheCircle) {
  // Ratio 1 makes the ellipse a true circle of radius 10, so the row of two circles 30 apart with
  // radius 8 supplies the exact answer.
  const std::unique_ptr<OdDbEllipse> round(newEllipse(OdGePoint3d::kOrigin, 10.0, 1.0));
  const std::unique_ptr<OdDbEllipse> roundToo(newEllipse(OdGePoint3d(30, 0, 0), 10.0, 1.0));
  OdDbCircle circle(OdGePoint3d(30, 0, 0), OdGeVector3d::kZAxis, 10.0);
  const OdGePoint3d pick1(8, 6, 0), pick2(22, 6, 0);
  const OdGePoint3d centre(15, kRoot99, 0);
  Fillet got;
  ASSERT_EQ(jwutads::ellipse_circle_fillet(round.get(), pick1, &circle, pick2, 8.0, got.centre, got.t1, got.dir1,
                                           got.t2, got.dir2),
            5100);
  expectFillet(got, centre, along(OdGePoint3d::kOrigin, centre, 10.0 / 18.0),
               along(OdGePoint3d(30, 0, 0), centre, 10.0 / 18.0), "ellipse and circle");
  ASSERT_EQ(jwutads::ellipse_ellipse_fillet(round.get(), pick1, roundToo.get(), pick2, 8.0, got.centre, got.t1,
                                            got.dir1, got.t2, got.dir2),
            5100);
  expectFillet(got, centre, along(OdGePoint3d::kOrigin, centre, 10.0 / 18.0),
               along(OdGePoint3d(30, 0, 0), centre, 10.0 / 18.0), "two ellipses");
}

TEST_F(CurveFillets, EllipsesTouchTheFilletCircle) {
  // The ellipse 10 by 5 about the origin; a circle of radius 5 about 20,0
  // and a second ellipse about 25,0, both clear of it.
  const std::unique_ptr<OdDbEllipse> ellipse(newEllipse(OdGePoint3d::kOrigin, 10.0, 0.5));
  const std::unique_ptr<OdDbEllipse> other(newEllipse(OdGePoint3d(25, 0, 0), 10.0, 0.5));
  OdDbCircle circle(OdGePoint3d(20, 0, 0), OdGeVector3d::kZAxis, 5.0);
  const OdGeEllipArc3d geEllipse(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 10.0, 5.0);
  const OdGeEllipArc3d geOther(OdGePoint3d(25, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 10.0, 5.0);
  const OdGeCircArc3d geCircle(OdGePoint3d(20, 0, 0), OdGeVector3d::kZAxis, 5.0);

  // The picks lie exactly on their curves: 8,3 gives 0.64 + 0.36 = 1 on the ellipse, and 17,4 is 3
  // left and 4 up from the circle's centre, at distance 5.
  Fillet got;
  ASSERT_EQ(jwutads::ellipse_circle_fillet(ellipse.get(), OdGePoint3d(8, 3, 0), &circle, OdGePoint3d(17, 4, 0), 4.0,
                                           got.centre, got.t1, got.dir1, got.t2, got.dir2),
            5100);
  // The arrangement is symmetric about the x axis, so a mirrored fillet touches the curves equally
  // well. Only the sign of y shows that the picks chose between the two.
  EXPECT_GT(got.centre.y, 0.0) << "on the side of the picks";
  expectTouches(geEllipse, got.centre, got.t1, 4.0, "ellipse");
  expectTouches(geCircle, got.centre, got.t2, 4.0, "circle");

  ASSERT_EQ(jwutads::ellipse_ellipse_fillet(ellipse.get(), OdGePoint3d(8, -3, 0), other.get(), OdGePoint3d(17, -3, 0),
                                            4.0, got.centre, got.t1, got.dir1, got.t2, got.dir2),
            5100);
  // The ellipses are equal and centred at 0 and 25, so a fillet between them has its centre at x =
  // 12.5. These picks are below the axis, which asks for the lower of the two solutions.
  EXPECT_NEAR(got.centre.x, 12.5, 1e-4) << "halfway by symmetry";
  EXPECT_LT(got.centre.y, 0.0) << "on the side of the picks";
  expectTouches(geEllipse, got.centre, got.t1, 4.0, "first ellipse");
  expectTouches(geOther, got.centre, got.t2, 4.0, "second ellipse");

  OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  // The curve's kind is refused with -5003 although the pick is only a default point.
  EXPECT_EQ(jwutads::ellipse_circle_fillet(ellipse.get(), OdGePoint3d(8, 3, 0), &line, OdGePoint3d(), 4.0, got.centre,
                                           got.t1, got.dir1, got.t2, got.dir2),
            -5003);
  EXPECT_EQ(jwutads::ellipse_ellipse_fillet(ellipse.get(), OdGePoint3d(8, 3, 0), nullptr, OdGePoint3d(), 4.0,
                                            got.centre, got.t1, got.dir1, got.t2, got.dir2),
            -5001);
}

// The quarter of the circle of radius 10 about the origin from 10,0 to
// 0,10, exactly, as a rational quadratic spline.
OdDbSpline* newQuarterCircle() {
  // The middle control point is the corner where the end tangents meet, and its weight is the
  // cosine of 45 degrees. At parameter 0.5 this gives x = (2.5 + 3.5355) / (0.5 + 0.35355) =
  // 7.071, which is on the circle. Three points of degree 2 need the six knots.
  auto* spline = new OdDbSpline;
  EXPECT_EQ(spline->setNurbsData(2, true, false, false, OdGePoint3dArray{{10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
                                 OdGeDoubleArray{0, 0, 0, 1, 1, 1}, OdGeDoubleArray{1, std::sqrt(0.5), 1}),
            eOk);
  return spline;
}

TEST_F(CurveFillets, ASplineThatIsACircleFilletsWithALineAsTheCircle) {
  const std::unique_ptr<OdDbSpline> quarter(newQuarterCircle());
  OdDbLine line(OdGePoint3d(-50, 11, 0), OdGePoint3d(50, 11, 0));
  const OdGePoint3d centre(kFilletRoot63, 9, 0);
  // The first pick is exactly on the quarter circle, since 64 + 36 = 100; the worker called below
  // refuses a pick that is not.
  const OdGePoint3d pick1(8, 6, 0), pick2(10, 11, 0);
  Fillet got;
  ASSERT_EQ(jwutads::spline_line_fillet(quarter.get(), pick1, &line, pick2, 2.0, got.centre, got.t1, got.dir1, got.t2,
                                        got.dir2),
            5100);
  expectFillet(got, centre, along(OdGePoint3d::kOrigin, centre, 10.0 / 12.0), OdGePoint3d(kFilletRoot63, 11, 0),
               "spline and line");
  ASSERT_EQ(jwutads::spline_line_filletEx(quarter.get(), pick1, &line, pick2, 2.0, got.centre, got.t1, got.dir1,
                                          got.t2, got.dir2),
            5100);
  expectNearPoint(centre, got.centre, "centre", "worker");

  OdDbCircle circle(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0);
  EXPECT_EQ(jwutads::spline_line_fillet(quarter.get(), pick1, &circle, pick2, 2.0, got.centre, got.t1, got.dir1,
                                        got.t2, got.dir2),
            -5003);
  EXPECT_EQ(jwutads::spline_line_fillet(nullptr, pick1, &line, pick2, 2.0, got.centre, got.t1, got.dir1, got.t2,
                                        got.dir2),
            -5001);
  // The point (3, 3) is about 4.24 from the origin, well inside the quarter circle.
  EXPECT_EQ(jwutads::spline_line_filletEx(quarter.get(), OdGePoint3d(3, 3, 0), &line, pick2, 2.0, got.centre, got.t1,
                                          got.dir1, got.t2, got.dir2),
            -5001)
      << "pick1 off the spline";
}

// The quarter of the circle of the radius about centre from angle
// quadrant * 90 degrees on, as a rational quadratic spline.
OdDbSpline* newQuarterArc(const OdGePoint3d& centre, double radius, int quadrant) {
  // Quadrant 1 about (30, 0) with radius 10 runs from (30, 10) to (20, 0). Its middle control
  // point is the centre plus (from + to) * 10, which is (20, 10).
  const double a = quadrant * kHalfPi, b = a + kHalfPi;
  const OdGeVector3d from(std::cos(a), std::sin(a), 0), to(std::cos(b), std::sin(b), 0);
  auto* spline = new OdDbSpline;
  EXPECT_EQ(spline->setNurbsData(2, true, false, false,
                                 OdGePoint3dArray{centre + from * radius, centre + (from + to) * radius,
                                                  centre + to * radius},
                                 OdGeDoubleArray{0, 0, 0, 1, 1, 1}, OdGeDoubleArray{1, std::sqrt(0.5), 1}),
            eOk);
  return spline;
}

// A row holds no expected centre x, because an ellipse gives none simple enough to write down. The
// test uses the known height, the side and the tangency conditions instead.
struct EllipseLineCase {
  const char* name;
  double lineY;
  // These points lie on the ellipse at 60 degrees of its parameter or a mirror image of it: x is
  // 10 * 0.5 and y is 5 * 0.866.
  OdGePoint3d pick1;
  double radius;
};

// The ellipse 10 by 5 about the origin and the line y = lineY from x -50
// to 50 picked above pick1: the fillet's centre lies radius off the line
// towards the ellipse, on the pick's side of the minor axis.
const EllipseLineCase kEllipseLineCases[] = {
    {"line above", 8, {5, 5 * 0.8660254037844386, 0}, 2.0},
    {"line below", -8, {5, -5 * 0.8660254037844386, 0}, 2.0},
    {"minor axis shorter than the radius", 15, {5, 5 * 0.8660254037844386, 0}, 6.0},
    {"picked on the left", 8, {-5, 5 * 0.8660254037844386, 0}, 2.0},
};

TEST_F(CurveFillets, EllipseAndLine) {
  const std::unique_ptr<OdDbEllipse> ellipse(newEllipse(OdGePoint3d::kOrigin, 10.0, 0.5));
  const OdGeEllipArc3d geEllipse(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 10.0, 5.0);
  for (const EllipseLineCase& c : kEllipseLineCases) {
    OdDbLine line(OdGePoint3d(-50, c.lineY, 0), OdGePoint3d(50, c.lineY, 0));
    const OdGeLineSeg3d geLine(line.startPoint(), line.endPoint());
    // Directly above or below the first pick, so both picks favour the same side of the minor
    // axis.
    const OdGePoint3d pick2(c.pick1.x, c.lineY, 0);
    for (bool worker : {false, true}) {
      // Declared inside the loop so that the worker cannot pass on values left over from the
      // database form.
      Fillet got;
      const int status = worker ? jwutads::ellipse_line_filletEx(ellipse.get(), c.pick1, &line, pick2, c.radius,
                                                                 got.centre, got.t1, got.dir1, got.t2, got.dir2)
                                : jwutads::ellipse_line_fillet(ellipse.get(), c.pick1, &line, pick2, c.radius,
                                                               got.centre, got.t1, got.dir1, got.t2, got.dir2);
      ASSERT_EQ(status, 5100) << c.name << (worker ? " (worker)" : "");
      // copysign moves the centre from the line towards the ellipse on either side: 8 - 2 = 6 for
      // the line above, and -8 + 2 = -6 for the line below.
      EXPECT_NEAR(got.centre.y, c.lineY - std::copysign(c.radius, c.lineY), 1e-6) << c.name;
      // The product is positive only when the centre and the pick are on the same side of x = 0,
      // which tells the left-hand row from its mirror image.
      EXPECT_GT(got.centre.x * c.pick1.x, 0.0) << c.name;
      expectTouches(geEllipse, got.centre, got.t1, c.radius, c.name);
      expectTouches(geLine, got.centre, got.t2, c.radius, c.name);
    }
  }
  OdDbCircle circle(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0);
  Fillet got;
  EXPECT_EQ(jwutads::ellipse_line_fillet(ellipse.get(), OdGePoint3d(10, 0, 0), &circle, OdGePoint3d(), 2.0,
                                         got.centre, got.t1, got.dir1, got.t2, got.dir2),
            -5003);
  // The second curve is of the wrong kind as well, yet the answer is -5001: a null curve takes
  // precedence over a wrong kind.
  EXPECT_EQ(jwutads::ellipse_line_fillet(nullptr, OdGePoint3d(), &circle, OdGePoint3d(), 2.0, got.centre, got.t1,
                                         got.dir1, got.t2, got.dir2),
            -5001);
}

// A spline that is the quarter of the circle of radius 10 about the origin
// against curves that are the circle of radius 10 about 30,0 (or a part of
// it): the fillet of radius 8 is that of the two circles.
TEST_F(CurveFillets, SplinesFilletAsTheCirclesTheyTrace) {
  const std::unique_ptr<OdDbSpline> quarter(newQuarterArc(OdGePoint3d::kOrigin, 10.0, 0));
  // Covers 90 to 180 degrees of the second circle, which includes the tangency point at about 146
  // degrees.
  const std::unique_ptr<OdDbSpline> otherQuarter(newQuarterArc(OdGePoint3d(30, 0, 0), 10.0, 1));
  const std::unique_ptr<OdDbEllipse> round(newEllipse(OdGePoint3d(30, 0, 0), 10.0, 1.0));
  OdDbCircle circle(OdGePoint3d(30, 0, 0), OdGeVector3d::kZAxis, 10.0);
  // Covers -90 to 0 degrees, so the tangency point is not on the arc itself.
  OdDbArc arc(OdGePoint3d(30, 0, 0), OdGeVector3d::kZAxis, 10.0, -kHalfPi, 0.0);
  // The pick off the curve is 15 from the origin, 5 outside the quarter circle.
  const OdGePoint3d pick1(8, 6, 0), pick2(22, 6, 0), offCurve(12, 9, 0);
  const OdGePoint3d centre(15, kRoot99, 0);
  const OdGePoint3d t1 = along(OdGePoint3d::kOrigin, centre, 10.0 / 18.0);
  const OdGePoint3d t2 = along(OdGePoint3d(30, 0, 0), centre, 10.0 / 18.0);
  const struct {
    const char* name;
    // The pick on the spline is a parameter so that the loop can run each call twice, once on and
    // once off the curve. The other inputs are captured by reference and must outlive the table.
    std::function<int(const OdGePoint3d&, Fillet&)> run;
    int status;
  } cases[] = {
      {"spline and circle",
       [&](const OdGePoint3d& p1, Fillet& f) {
         return jwutads::spline_circle_fillet(quarter.get(), p1, &circle, pick2, 8.0, f.centre, f.t1, f.dir1, f.t2,
                                              f.dir2);
       },
       5100},
      {"spline and circle, worker",
       [&](const OdGePoint3d& p1, Fillet& f) {
         return jwutads::spline_circle_filletEx(quarter.get(), p1, &circle, pick2, 8.0, f.centre, f.t1, f.dir1, f.t2,
                                                f.dir2);
       },
       5100},
      {"spline and ellipse",
       [&](const OdGePoint3d& p1, Fillet& f) {
         return jwutads::spline_ellipse_fillet(quarter.get(), p1, round.get(), pick2, 8.0, f.centre, f.t1, f.dir1,
                                               f.t2, f.dir2);
       },
       5100},
      {"spline and ellipse, worker",
       [&](const OdGePoint3d& p1, Fillet& f) {
         return jwutads::spline_ellipse_filletEx(quarter.get(), p1, round.get(), pick2, 8.0, f.centre, f.t1, f.dir1,
                                                 f.t2, f.dir2);
       },
       5100},
      {"two splines",
       [&](const OdGePoint3d& p1, Fillet& f) {
         return jwutads::spline_spline_fillet(quarter.get(), p1, otherQuarter.get(), pick2, 8.0, f.centre, f.t1,
                                              f.dir1, f.t2, f.dir2);
       },
       5100},
  };
  for (const auto& c : cases) {
    Fillet got;
    ASSERT_EQ(c.run(pick1, got), c.status) << c.name;
    expectFillet(got, centre, t1, t2, c.name);
    // The curves do not meet even carried on past their ends: the database
    // forms move the spline's pick to its point nearest the other pick,
    // where the worker takes a pick off the spline as an error.
    const bool worker = std::strstr(c.name, "worker") != nullptr;
    // The database form for a spline and an ellipse is left out of the second run, so nothing is
    // claimed about how it treats such a pick.
    const bool movesPick = !worker && std::strstr(c.name, "ellipse") == nullptr;
    if (movesPick || worker) {
      Fillet moved;
      EXPECT_EQ(c.run(offCurve, moved), worker ? -5001 : 5100) << c.name << ", picked off the spline";
      if (!worker)
        expectNearPoint(centre, moved.centre, "centre", c.name);
    }
  }
  Fillet got;
  ASSERT_EQ(jwutads::spline_circle_fillet(quarter.get(), pick1, &arc, pick2, 8.0, got.centre, got.t1, got.dir1,
                                          got.t2, got.dir2),
            5100)
      << "an arc away from the fillet counts as its circle";
  expectNearPoint(centre, got.centre, "centre", "arc");
  // The two-spline worker runs within the database form above; alone it
  // takes a pick off its spline as an error.
  EXPECT_EQ(jwutads::spline_spline_filletEx(quarter.get(), offCurve, otherQuarter.get(), pick2, 8.0, got.centre,
                                            got.t1, got.dir1, got.t2, got.dir2),
            -5001);
}

TEST_F(CurveFillets, SplineFilletsRefuseWrongAndNullCurves) {
  const std::unique_ptr<OdDbSpline> quarter(newQuarterArc(OdGePoint3d::kOrigin, 10.0, 0));
  const std::unique_ptr<OdDbSpline> otherQuarter(newQuarterArc(OdGePoint3d(30, 0, 0), 10.0, 1));
  const std::unique_ptr<OdDbEllipse> ellipse(newEllipse(OdGePoint3d(30, 0, 0), 10.0, 0.5));
  const OdGePoint3d pick1(8, 6, 0), pick2(22, 6, 0);
  Fillet f;
  // This pick lies on the second spline at 135 degrees (30 - 7.0711 = 22.9289), so the refusal
  // comes from the kind of curve and not from the pick.
  EXPECT_EQ(jwutads::spline_circle_fillet(quarter.get(), pick1, otherQuarter.get(), OdGePoint3d(22.9289, 7.0711, 0),
                                          8.0, f.centre, f.t1, f.dir1, f.t2, f.dir2),
            -5003)
      << "a spline as the circle";
  EXPECT_EQ(jwutads::spline_circle_fillet(quarter.get(), pick1, nullptr, pick2, 8.0, f.centre, f.t1, f.dir1, f.t2,
                                          f.dir2),
            -5001);
  EXPECT_EQ(jwutads::spline_ellipse_fillet(nullptr, pick1, ellipse.get(), pick2, 8.0, f.centre, f.t1, f.dir1, f.t2,
                                           f.dir2),
            -5001);
  // The spline, its pick and the ellipse are all valid here, which leaves the second pick as the
  // cause of the -5001.
  EXPECT_EQ(jwutads::spline_ellipse_fillet(quarter.get(), pick1, ellipse.get(), OdGePoint3d(100, 100, 0), 8.0,
                                           f.centre, f.t1, f.dir1, f.t2, f.dir2),
            -5001)
      << "no half of the ellipse holds a pick off it";
  EXPECT_EQ(jwutads::spline_spline_fillet(quarter.get(), pick1, nullptr, pick2, 8.0, f.centre, f.t1, f.dir1, f.t2,
                                          f.dir2),
            -5001);
}

// A spline crossing an ellipse: the fillet in the notch between them
// touches both.
TEST_F(CurveFillets, SplineMeetingAnEllipse) {
  const std::unique_ptr<OdDbSpline> quarter(newQuarterArc(OdGePoint3d::kOrigin, 10.0, 0));
  // The ellipse spans x from 8 to 28 and the quarter circle reaches x = 10, so the two curves
  // cross near the x axis.
  const std::unique_ptr<OdDbEllipse> ellipse(newEllipse(OdGePoint3d(18, 0, 0), 10.0, 0.5));
  const OdGeEllipArc3d geEllipse(OdGePoint3d(18, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 10.0, 5.0);
  // Stands in for the spline in the tangency check, since the spline traces a quarter of this
  // circle.
  const OdGeCircArc3d geCircle(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0);
  Fillet got;
  ASSERT_EQ(jwutads::spline_ellipse_fillet(quarter.get(), OdGePoint3d(5, 10 * 0.8660254037844386, 0), ellipse.get(),
                                           OdGePoint3d(18, 5, 0), 2.0, got.centre, got.t1, got.dir1, got.t2,
                                           got.dir2),
            5100);
  EXPECT_GT(got.centre.y, 0.0);
  // 12 is 10 + 2, a fillet touching from outside; one inside the quarter circle would be at 8.
  EXPECT_NEAR(got.centre.distanceTo(OdGePoint3d::kOrigin), 12.0, 1e-5) << "outside the quarter circle";
  expectTouches(geCircle, got.centre, got.t1, 2.0, "spline");
  expectTouches(geEllipse, got.centre, got.t2, 2.0, "ellipse");
}

TEST_F(CurveFillets, ConstructionCurvesShowInTheColoursOfTheirPlaces) {
  OdArray<void*> curves;
  curves.append(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
  // The empty place is deliberate: it must be skipped without shifting the colours of the entries
  // after it.
  curves.append(nullptr);
  curves.append(new OdDbCircle(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 1.0));
  jwutads::postCurvesColoured(curves);
  // The entries are raw pointers from new. Once posted they belong to the drawing, and the cleared
  // array keeps the caller from using or deleting them again.
  for (void* left : curves) EXPECT_EQ(left, nullptr) << "each entity passed to the drawing";
  const OdDbObjectIdArray posted = entitiesOf(db->currentSpaceId());
  // Two entities from three entries, as the null one posts nothing. The assertion is fatal because
  // both results are indexed next.
  ASSERT_EQ(posted.size(), 2u);
  OdDbEntityPtr line = posted[0].safeOpenObject();
  OdDbEntityPtr circle = posted[1].safeOpenObject();
  EXPECT_TRUE(line->isKindOf(OdDbLine::desc()));
  // The colour is the place in the array plus one: the line at index 0 gets 1, and the circle at
  // index 2 gets 3 and not 2.
  EXPECT_EQ(line->colorIndex(), 1);
  EXPECT_EQ(circle->colorIndex(), 3);
}

// The whole circle of radius 10 about the origin as a closed rational
// quadratic spline, its parameter 0 to 4 starting (and ending) at 10,0.
OdDbSpline* newClosedCircle() {
  // Corner points carry the weight cos 45 degrees and points on the circle carry 1, repeated for
  // the four quarters. The inner knots are doubled where quarters join; nine points of degree 2
  // need the twelve knots.
  const double w = std::sqrt(0.5);
  auto* spline = new OdDbSpline;
  EXPECT_EQ(spline->setNurbsData(2, true, false, false,
                                 OdGePoint3dArray{{10, 0, 0},
                                                  {10, 10, 0},
                                                  {0, 10, 0},
                                                  {-10, 10, 0},
                                                  {-10, 0, 0},
                                                  {-10, -10, 0},
                                                  {0, -10, 0},
                                                  {10, -10, 0},
                                                  {10, 0, 0}},
                                 OdGeDoubleArray{0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4},
                                 OdGeDoubleArray{1, w, 1, w, 1, w, 1, w, 1}),
            eOk);
  return spline;
}

TEST_F(CurveFillets, AClosedSplineScoresCandidatesAcrossItsSeam) {
  const std::unique_ptr<OdDbSpline> circle(newClosedCircle());
  // The flags passed to setNurbsData do not mark the spline as closed; it counts as closed because
  // its first and last points coincide. The seam case below depends on that.
  ASSERT_TRUE(circle->isClosed());
  // A line 11.19 from the centre square to the direction 20 degrees: the
  // fillets of radius 2 sit at 12 from the centre, 40 degrees either side
  // of it, at 60 and at -20 degrees. Picked at 5 degrees, just past the
  // seam, the one at -20 degrees lies nearer the pick across the seam.
  const double d = 2.0 + 12.0 * std::cos(40.0 * kPi / 180.0);
  const OdGeVector3d n(std::cos(20.0 * kPi / 180.0), std::sin(20.0 * kPi / 180.0), 0);
  const OdGePoint3d foot = OdGePoint3d::kOrigin + n * d;
  // This local vector hides the helper function of the same name. Its sign does not matter, as the
  // line extends 50 both ways from the foot.
  const OdGeVector3d along = n.perpVector();
  OdDbLine line(foot - along * 50.0, foot + along * 50.0);
  // In angle the pick is 25 degrees from the fillet at -20 and 55 from the one at 60. Compared by
  // raw parameter the order flips: -20 degrees is near 3.8 on the 0 to 4 range, while the pick is
  // near 0.05 and 60 degrees is below 1.
  const OdGePoint3d pick1(10 * std::cos(5.0 * kPi / 180.0), 10 * std::sin(5.0 * kPi / 180.0), 0);
  Fillet got;
  // The foot serves as the second pick because both candidates touch the line equally far from it,
  // 12 * sin 40 or about 7.71 to each side. The choice therefore rests on the first pick alone.
  ASSERT_EQ(jwutads::spline_line_filletEx(circle.get(), pick1, &line, foot, 2.0, got.centre, got.t1, got.dir1, got.t2,
                                          got.dir2),
            5100);
  const double below = -20.0 * kPi / 180.0;
  expectNearPoint(OdGePoint3d(12 * std::cos(below), 12 * std::sin(below), 0), got.centre, "centre", "across the seam");
  EXPECT_NEAR(got.t1.distanceTo(OdGePoint3d::kOrigin), 10.0, 1e-6);
}

}  // namespace
