// The elliptical arc: eccentric-angle parameter, derivatives, nearest
// points, lengths against hand-computed values, affine transforms.
#include "CurveTestSupport.h"

#include <drawing/GeEllipArc3d.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePlane.h>

#include <cmath>

namespace {

// Centre (1, 2, 0), major radius 4 along x, minor radius 2 along y.
OdGeEllipArc3d flatEllipArc(double startAng = 0.0, double endAng = kTwoPi) {
  // A point at parameter t is (1 + 4 cos t, 2 + 2 sin t, 0), which the expected values in these
  // tests follow.
  return OdGeEllipArc3d(OdGePoint3d(1, 2, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 4, 2, startAng, endAng);
}

// One parameter with the point and the first two derivatives expected there. At kPi / 3 the cosine
// is 1/2, so x = 1 + 4/2 = 3 and the first derivative's y is 2/2 = 1.
struct EvalCase {
  double param;
  OdGePoint3d point;
  OdGeVector3d first;
  OdGeVector3d second;
};

TEST(GeEllipseTest, PointsAndDerivativesFollowTheEccentricAngle) {
  const double r3 = std::sqrt(3.0);
  const EvalCase cases[] = {
      {0.0, {5, 2, 0}, {0, 2, 0}, {-4, 0, 0}},
      {kPi / 3, {3, 2 + r3, 0}, {-2 * r3, 1, 0}, {-2, -r3, 0}},
      {kHalfPi, {1, 4, 0}, {-4, 0, 0}, {0, -2, 0}},
      {kPi, {-3, 2, 0}, {0, -2, 0}, {4, 0, 0}},
  };
  const OdGeEllipArc3d ellipse = flatEllipArc();
  for (const EvalCase& c : cases) {
    OdGeVector3dArray derivatives;
    EXPECT_WITHIN(c.point, ellipse.evalPoint(c.param, 2, derivatives), kExact) << c.param;
    // The derivatives are indexed next, so a wrong count has to end the test here.
    ASSERT_EQ(derivatives.length(), 2u);
    EXPECT_WITHIN(c.first, derivatives[0], kExact) << c.param;
    EXPECT_WITHIN(c.second, derivatives[1], kExact) << c.param;
  }
}

TEST(GeEllipseTest, NearestPointsAndParameters) {
  const OdGeEllipArc3d ellipse = flatEllipArc();
  EXPECT_NEAR(ellipse.paramOf(OdGePoint3d(1, 4, 0)), kHalfPi, 1e-12);
  // The given point is 3 above the plane as well as outside the ellipse; the answer lies on the
  // curve, at z = 0.
  EXPECT_WITHIN(OdGePoint3d(1, 4, 0), ellipse.closestPointTo(OdGePoint3d(1, 10, 3)), 1e-12);
  EXPECT_WITHIN(OdGePoint3d(-3, 2, 0), ellipse.closestPointTo(OdGePoint3d(-9, 2, 0)), 1e-12);
  // A point off the axes: the nearest point is where the normal passes
  // through it, so the offset is perpendicular to the tangent there.
  const OdGePoint3d given(6, 6, 0);
  const double param = ellipse.paramOf(given);
  OdGeVector3dArray derivatives;
  const OdGePoint3d nearest = ellipse.evalPoint(param, 1, derivatives);
  EXPECT_NEAR((given - nearest).dotProduct(derivatives[0].normal()), 0.0, 1e-10);
  // A perpendicular offset also occurs at the farthest point, so a step to either side must be
  // shown to increase the distance.
  EXPECT_LT(given.distanceTo(nearest), given.distanceTo(ellipse.evalPoint(param + 0.01)));
  EXPECT_LT(given.distanceTo(nearest), given.distanceTo(ellipse.evalPoint(param - 0.01)));
  // On an arc, a point beyond its ends finds the nearer end.
  const OdGeEllipArc3d upper = flatEllipArc(0.0, kPi);
  // The lower half is not part of this arc. The ends are (5, 2) and (-3, 2), at distances sqrt(50)
  // and sqrt(130) from the given point, so the first is chosen.
  EXPECT_WITHIN(OdGePoint3d(5, 2, 0), upper.closestPointTo(OdGePoint3d(6, -5, 0)), 1e-12);
}

TEST(GeEllipseTest, LengthsAgreeWithTheEllipticIntegral) {
  const OdGeEllipArc3d ellipse = flatEllipArc();
  // 4 a E(e), e^2 = 3/4, a = 4.
  EXPECT_NEAR(ellipse.length(0.0, kTwoPi), 19.376896441095205, 1e-10);
  EXPECT_NEAR(ellipse.length(0.0, kPi / 3), 2.819855820409259, 1e-10);
  EXPECT_NEAR(ellipse.paramAtLength(0.0, 2.819855820409259), kPi / 3, 1e-10);
  // With false as the last argument the length is measured backwards from kPi / 3, which returns
  // to 0.
  EXPECT_NEAR(ellipse.paramAtLength(kPi / 3, 2.819855820409259, false), 0.0, 1e-10);
}

TEST(GeEllipseTest, ExtentsOfAnArcHoldOnlyTheArc) {
  OdGeExtents3d extents;
  flatEllipArc(0.0, kHalfPi).getGeomExtents(extents);
  EXPECT_WITHIN(OdGePoint3d(1, 2, 0), extents.minPoint(), kExact);
  EXPECT_WITHIN(OdGePoint3d(5, 4, 0), extents.maxPoint(), kExact);
  // This left half reaches x = -3 at kPi, between its ends (1, 4) and (1, 0), so a box taken from
  // the end points alone would miss it.
  flatEllipArc(kHalfPi, kHalfPi + kPi).getGeomExtents(extents);
  EXPECT_WITHIN(OdGePoint3d(-3, 0, 0), extents.minPoint(), kExact);
  EXPECT_WITHIN(OdGePoint3d(1, 4, 0), extents.maxPoint(), kExact);
}

// The scale makes y the longer direction, so the major axis turns from x to y. Parameters count
// from the major axis and therefore drop by a quarter turn: the old end at kHalfPi, now (0, 3, 0),
// has parameter 0, and the old start has -kHalfPi.
TEST(GeEllipseTest, AnUnevenScaleMakesAnEllipseOfACircle) {
  OdGeEllipArc3d circle(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 1, 1, 0.0, kHalfPi);
  const OdGeMatrix3d stretch = OdGeMatrix3d::scaling(OdGeScale3d(1, 3, 1));
  OdGeEllipArc3d stretched = circle;
  stretched.transformBy(stretch);
  EXPECT_NEAR(stretched.majorRadius(), 3.0, kExact);
  EXPECT_NEAR(stretched.minorRadius(), 1.0, kExact);
  EXPECT_WITHIN(OdGeVector3d(0, 0, 1), stretched.normal(), kExact);
  // The same points, the arc's ends included.
  EXPECT_WITHIN(OdGePoint3d(1, 0, 0), stretched.startPoint(), kExact);
  EXPECT_WITHIN(OdGePoint3d(0, 3, 0), stretched.endPoint(), kExact);
  for (double t : {0.1, 0.7, 1.3})
    EXPECT_WITHIN(stretch * circle.evalPoint(t), stretched.evalPoint(t - kHalfPi), kExact);
}

TEST(GeEllipseTest, AMirrorTurnsTheNormalOver) {
  OdGeEllipArc3d ellipse = flatEllipArc(0.5, 2.0);
  const OdGeMatrix3d mirror = OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis));
  // The expected ends are taken first, because transformBy changes the ellipse in place.
  const OdGePoint3d start = mirror * ellipse.startPoint();
  const OdGePoint3d end = mirror * ellipse.endPoint();
  ellipse.transformBy(mirror);
  // With the normal reversed, the mirrored arc still runs from its mirrored start to its mirrored
  // end.
  EXPECT_WITHIN(OdGeVector3d(0, 0, -1), ellipse.normal(), kExact);
  EXPECT_WITHIN(start, ellipse.startPoint(), kExact);
  EXPECT_WITHIN(end, ellipse.endPoint(), kExact);
}

TEST(GeEllipseTest, InsideTestOfTheFullEllipse) {
  // The arc covers only 0 to 1 radian, yet the whole ellipse is tested: (1, 0, 0) lies on its edge
  // at three quarters of a turn and counts as inside. The centre raised by 1 does not, being off
  // the plane.
  const OdGeEllipArc3d ellipse = flatEllipArc(0.0, 1.0);
  EXPECT_TRUE(ellipse.isInside(OdGePoint3d(4.9, 2, 0)));
  EXPECT_TRUE(ellipse.isInside(OdGePoint3d(1, 0, 0)));
  EXPECT_FALSE(ellipse.isInside(OdGePoint3d(1, -0.1, 0)));
  EXPECT_FALSE(ellipse.isInside(OdGePoint3d(1, 2, 1)));
}

}  // namespace
