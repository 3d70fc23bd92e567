/*
 * Checks circular arcs in 3D and 2D: points by angle, the angle of a given point, construction
 * through three points, extents and transforms. Angles start at a reference vector and run
 * counterclockwise about the normal in 3D, or in the direction picked by a flag in 2D, and the
 * expected values rest on that convention. Several checks use evalPoint as their yardstick, for
 * closest points, extents and transformed arcs, so an error there shows up in more than one test.
 * Shapes that cannot be a circular arc are expected to throw OdError.
 */
#include <drawing/GeAngle.h>
#include <drawing/GeCircArc2d.h>
#include <drawing/GeCircArc3d.h>
#include <drawing/GeLine2d.h>
#include <drawing/GeLine3d.h>
#include <drawing/GeMatrix2d.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePlane.h>
#include <drawing/OdError.h>

#include "GeTestSupport.h"

#include <cmath>
#include <memory>

namespace {

// Off the origin and with three different coordinates, so a lost center offset or a swapped axis
// changes the result.
const OdGePoint3d kArcCenter(1, 2, 3);

TEST(CircArc3dTest, PointsByAngleFromTheReferenceVector) {
  OdGeCircArc3d arc(kArcCenter, OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, 2.0, 0.0, kHalfPi);
  EXPECT_GE_NEAR(OdGePoint3d(1, 4, 3), arc.startPoint());
  EXPECT_GE_NEAR(OdGePoint3d(-1, 2, 3), arc.endPoint());  // a quarter turn about z from y
  // An eighth of a turn from y towards -x points along (-1, 1, 0), which is made unit before the
  // radius of 2 is applied.
  EXPECT_GE_NEAR(kArcCenter + OdGeVector3d(-1, 1, 0).normal() * 2.0, arc.evalPoint(kPi / 4));
  // Length is radius times sweep, 2 * pi/2 = pi.
  EXPECT_DOUBLE_EQ(arc.length(), kPi);
  EXPECT_FALSE(arc.isClosed());

  // The reference vector is made perpendicular to the normal and unit.
  OdGeCircArc3d skewed(kArcCenter, OdGeVector3d::kZAxis, OdGeVector3d(0, 3, 3), 1.0, 0.0, 1.0);
  // Removing the part along z from (0, 3, 3) leaves (0, 3, 0), which becomes the unit y axis.
  EXPECT_GE_NEAR(OdGeVector3d::kYAxis, skewed.refVec());
  // An end below the start is a turn further.
  OdGeCircArc3d wrapped(kArcCenter, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.0, 3 * kHalfPi,
                        kHalfPi);
  // The end pi/2 is below the start 3pi/2, so it is stored as pi/2 + 2pi = 5pi/2. The end point is
  // the same either way, and the sweep comes out as a positive pi.
  EXPECT_DOUBLE_EQ(wrapped.endAng(), 5 * kHalfPi);
  EXPECT_GE_NEAR(OdGePoint3d(1, 3, 3), wrapped.endPoint());

  OdGeCircArc3d circle(kArcCenter, OdGeVector3d(1, 1, 1), 3.0);
  EXPECT_TRUE(circle.isClosed());
  // With no reference vector given, angle zero lies along the normal's perpVector, scaled to unit
  // length.
  EXPECT_GE_NEAR(OdGeVector3d(1, 1, 1).perpVector().normal(), circle.refVec());
}

TEST(CircArc3dTest, ParametersAndClosestPoints) {
  OdGeCircArc3d arc(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.0, 0.0,
                    kPi);
  struct Case {
    OdGePoint3d point;
    double param;
    bool on;
  } cases[] = {
      {{0, 1, 0}, kHalfPi, true},
      {{0, 5, 7}, kHalfPi, false},    // projected onto the arc
      {{1, -0.1, 0}, 0.0, false},    // below the start: the nearer end
      {{-1, -0.1, 0}, kPi, false}, // below the end
      {{-1, 0, 0}, kPi, true},
  };
  // A point off the arc takes the parameter of the nearest arc point. The raw angle of (1, -0.1,
  // 0) is just under 2pi, yet the nearer end is the start, so clamping to the upper bound pi would
  // be wrong.
  for (const Case& c : cases) {
    EXPECT_NEAR(arc.paramOf(c.point), c.param, 1e-12);
    EXPECT_GE_NEAR(arc.evalPoint(c.param), arc.closestPointTo(c.point));
    EXPECT_EQ(arc.isOn(c.point), c.on);
  }
}

TEST(CircArc3dTest, ThreePointsGiveTheirCircle) {
  OdGeCircArc3d arc(OdGePoint3d(3, 0, 0), OdGePoint3d(0, 3, 0), OdGePoint3d(-3, 0, 0));
  EXPECT_GE_NEAR(OdGePoint3d::kOrigin, arc.center());
  EXPECT_NEAR(arc.radius(), 3.0, 1e-12);
  EXPECT_GE_NEAR(OdGeVector3d::kZAxis, arc.normal());
  // The sweep is compared instead of the two angles, because the angles depend on the reference
  // vector that the constructor picks.
  EXPECT_NEAR(arc.endAng() - arc.startAng(), kPi, 1e-12);
  EXPECT_TRUE(arc.isOn(OdGePoint3d(0, 3, 0)));
  EXPECT_FALSE(arc.isOn(OdGePoint3d(0, -3, 0)));

  // Through a point on the far side: the arc runs clockwise about +z, so
  // its normal is -z and it still passes the middle point.
  OdGeCircArc3d longWay(OdGePoint3d(3, 0, 0), OdGePoint3d(0, -3, 0), OdGePoint3d(0, 3, 0));
  EXPECT_GE_NEAR(-OdGeVector3d::kZAxis, longWay.normal());
  // From (3, 0, 0) clockwise through (0, -3, 0) and on to (0, 3, 0) is three quarters of a turn.
  EXPECT_NEAR(longWay.endAng() - longWay.startAng(), 3 * kHalfPi, 1e-12);
  EXPECT_TRUE(longWay.isOn(OdGePoint3d(0, -3, 0)));

  // A tilted triangle.
  OdGePoint3d a(1, 0, 0), b(0, 1, 0), c(0, 0, 1);
  OdGeCircArc3d tilted(a, b, c);
  // The three points are equally far from each other, so the center is their average and the
  // radius is sqrt(6/9).
  EXPECT_GE_NEAR(OdGePoint3d(1.0 / 3, 1.0 / 3, 1.0 / 3), tilted.center());
  EXPECT_NEAR(tilted.center().distanceTo(b), tilted.radius(), 1e-12);

  // Points on one line have no circle of finite radius.
  EXPECT_THROW(OdGeCircArc3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1), OdGePoint3d(2, 2, 2)),
               OdError);
  // With the first and last point equal only two distinct points remain, which do not fix a single
  // circle.
  EXPECT_THROW(OdGeCircArc3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1), OdGePoint3d(0, 0, 0)),
               OdError);
}

TEST(CircArc3dTest, ExtentsHoldTheArcOnly) {
  // The box needs the two ends and also each axis extreme inside the sweep. The arc across the x
  // axis ends at x = 1 + sqrt(2), about 2.41, but reaches 3 at angle 0. For the tilted circle n_x
  // squared is 1/2, giving 2 * sqrt(1/2) = sqrt(2), while n_y is 0 and gives the full 2.
  struct Case {
    const char* name;
    OdGeCircArc3d arc;
    OdGePoint3d min, max;
  } cases[] = {
      {"quarter", {kArcCenter, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 2.0, 0.0, kHalfPi},
       {1, 2, 3}, {3, 4, 3}},
      {"upper half", {kArcCenter, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 2.0, 0.0, kPi},
       {-1, 2, 3}, {3, 4, 3}},
      {"across the x axis", {kArcCenter, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 2.0, -kPi / 4,
                             kPi / 4},
       {1 + std::sqrt(2.0), 2 - std::sqrt(2.0), 3}, {3, 2 + std::sqrt(2.0), 3}},
      {"full circle", {kArcCenter, OdGeVector3d::kZAxis, 2.0}, {-1, 0, 3}, {3, 4, 3}},
      // Normal (1, 0, 1): the circle spans r * sqrt(1 - n_k^2) along each axis.
      {"tilted circle", {OdGePoint3d::kOrigin, OdGeVector3d(1, 0, 1), 2.0},
       {-std::sqrt(2.0), -2, -std::sqrt(2.0)}, {std::sqrt(2.0), 2, std::sqrt(2.0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdGeExtents3d extents;
    c.arc.getGeomExtents(extents);
    EXPECT_GE_NEAR(c.min, extents.minPoint());
    EXPECT_GE_NEAR(c.max, extents.maxPoint());
    // The step 0.125 is exact in binary, so t reaches 1.0 without rounding and the end point is
    // tested as well.
    for (double t = 0.0; t <= 1.0; t += 0.125)
      EXPECT_TRUE(extents.contains(
          c.arc.evalPoint(c.arc.startAng() + t * (c.arc.endAng() - c.arc.startAng()))));
  }
}

TEST(CircArc3dTest, TransformsKeepEveryPointOnTheArc) {
  OdGeCircArc3d arc(kArcCenter, OdGeVector3d(0, 1, 1), OdGeVector3d::kXAxis, 2.0, 0.3, 2.0);
  // Each of these keeps circles round: a turn, uniform scalings and mirrorings, one of them
  // combined with a scaling.
  const OdGeMatrix3d transforms[] = {
      OdGeMatrix3d::rotation(0.8, OdGeVector3d(1, 2, 3), OdGePoint3d(5, 0, 0)),
      OdGeMatrix3d::scaling(2.5, OdGePoint3d(-1, 0, 0)),
      OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 0, 1), OdGeVector3d(1, 1, 0))),
      OdGeMatrix3d::mirroring(OdGeLine3d::kZAxis) * OdGeMatrix3d::scaling(0.5),
  };
  for (const OdGeMatrix3d& m : transforms) {
    OdGeCircArc3d moved = arc;
    moved.transformBy(m);
    // The same angle goes in on both sides, so the transform must keep the parameters of the arc
    // and not only its shape. A mirrored arc whose angles ran the other way would fail.
    for (double angle : {0.3, 1.0, 2.0})
      EXPECT_GE_NEAR(m * arc.evalPoint(angle), moved.evalPoint(angle));
    EXPECT_NEAR(moved.radius(), 2.0 * m.scale(), 1e-12);
  }
  // A scale of 2 along y alone turns this circle into an ellipse, which the type cannot hold.
  EXPECT_THROW(arc.transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 2, 1))), OdError);
}

TEST(CircArc2dTest, DirectionExtentsAndTransforms) {
  OdGeCircArc2d ccw(OdGePoint2d(1, 1), 2.0, 0.0, kHalfPi);
  EXPECT_GE_NEAR(OdGePoint2d(1, 3), ccw.endPoint());
  // The last argument makes angles run clockwise, so the same range 0 to pi/2 ends below the
  // center at (1, -1).
  OdGeCircArc2d cw(OdGePoint2d(1, 1), 2.0, 0.0, kHalfPi, OdGeVector2d::kXAxis, true);
  EXPECT_GE_NEAR(OdGePoint2d(1, -1), cw.endPoint());

  OdGeExtents2d extents;
  cw.getGeomExtents(extents);
  EXPECT_GE_NEAR(OdGePoint2d(1, -1), extents.minPoint());
  EXPECT_GE_NEAR(OdGePoint2d(3, 1), extents.maxPoint());
  OdGeCircArc2d(OdGePoint2d(0, 0), 1.0).getGeomExtents(extents);
  EXPECT_GE_NEAR(OdGePoint2d(-1, -1), extents.minPoint());

  // Three points turning clockwise make a clockwise arc through the middle one.
  OdGeCircArc2d threePoint(OdGePoint2d(-1, 0), OdGePoint2d(0, 1), OdGePoint2d(1, 0));
  EXPECT_TRUE(threePoint.isClockWise());
  EXPECT_GE_NEAR(OdGePoint2d(0, 0), threePoint.center());
  EXPECT_NEAR(threePoint.length(), kPi, 1e-12);
  EXPECT_TRUE(threePoint.isOn(OdGePoint2d(0, 1)));
  EXPECT_FALSE(threePoint.isOn(OdGePoint2d(0, -1)));
  EXPECT_THROW(OdGeCircArc2d(OdGePoint2d(0, 0), OdGePoint2d(1, 1), OdGePoint2d(2, 2)), OdError);

  OdGeCircArc2d mirrored = ccw;
  OdGeMatrix2d mirror = OdGeMatrix2d::mirroring(OdGeLine2d::kXAxis);
  mirrored.transformBy(mirror);
  // Mirroring reverses the turning direction. Flipping the flag lets the start and end angles stay
  // as they are, which the loop below checks point by point.
  EXPECT_TRUE(mirrored.isClockWise());
  for (double angle : {0.0, 0.7, kHalfPi})
    EXPECT_GE_NEAR(mirror * ccw.evalPoint(angle), mirrored.evalPoint(angle));
  // The unique_ptr takes ownership of the raw pointer from copy(). isKindOf also accepts the base
  // kind, while type() names the exact one.
  std::unique_ptr<OdGeEntity2d> copy(ccw.copy());
  EXPECT_TRUE(copy->isKindOf(OdGe::kCurve2d));
  EXPECT_EQ(copy->type(), OdGe::kCircArc2d);
}

}  // namespace
