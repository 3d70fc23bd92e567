#include <drawing/GeAngle.h>
#include <drawing/GeLine3d.h>
#include <drawing/GeLineSeg3d.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePlane.h>

#include "GeTestSupport.h"

#include <cmath>
#include <memory>

namespace {

// The plane z = x, tilted about the y axis.
const OdGePlane kTilted(OdGePoint3d(1, 0, 1), OdGeVector3d(-1, 0, 1));

TEST(PlaneTest, ThreePointsGiveOriginAxesAndNormal) {
  // u point, origin, v point: the normal is (u - o) x (v - o).
  OdGePlane plane(OdGePoint3d(2, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0));
  EXPECT_GE_NEAR(OdGePoint3d(1, 0, 0), plane.pointOnPlane());
  EXPECT_GE_NEAR(OdGeVector3d::kZAxis, plane.normal());
  OdGePlane reversed(OdGePoint3d(1, 1, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0));
  EXPECT_GE_NEAR(-OdGeVector3d::kZAxis, reversed.normal());
  EXPECT_TRUE(plane.isCoplanarTo(reversed));  // whichever way the normals point

  // Points on one line span no plane.
  OdGePlane degenerate(OdGePoint3d(2, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(3, 0, 0));
  EXPECT_TRUE(degenerate.normal().isZeroLength());

  // A plane from a normal takes its axes by the arbitrary axis rule.
  OdGePoint3d origin;
  OdGeVector3d u, v;
  kTilted.getCoordSystem(origin, u, v);
  EXPECT_GE_NEAR(OdGeVector3d(-1, 0, 1).perpVector().normal(), u);
  EXPECT_GE_NEAR(kTilted.normal().crossProduct(u), v);
}

TEST(PlaneTest, DistancesProjectionsAndMembership) {
  struct Case {
    OdGePoint3d point;
    double signedDistance;
    OdGePoint3d foot;
  } cases[] = {
      {{0, 5, 0}, 0.0, {0, 5, 0}},
      {{0, 0, 2}, std::sqrt(2.0), {1, 0, 1}},
      {{2, 0, 0}, -std::sqrt(2.0), {1, 0, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(kTilted.signedDistanceTo(c.point), c.signedDistance, 1e-12);
    EXPECT_NEAR(kTilted.distanceTo(c.point), std::fabs(c.signedDistance), 1e-12);
    EXPECT_GE_NEAR(c.foot, kTilted.closestPointTo(c.point));
    EXPECT_GE_NEAR(c.foot, c.point.orthoProject(kTilted));
    EXPECT_EQ(kTilted.isOn(c.point), c.signedDistance == 0.0);
  }
  // Straight down onto z = x.
  OdGePoint3d projected;
  ASSERT_TRUE(kTilted.project(OdGePoint3d(3, 7, 10), -OdGeVector3d::kZAxis, projected));
  EXPECT_GE_NEAR(OdGePoint3d(3, 7, 3), projected);
  EXPECT_FALSE(kTilted.project(OdGePoint3d(3, 7, 10), OdGeVector3d::kYAxis, projected));
  EXPECT_GE_NEAR(OdGePoint3d(3, 7, 10),
                 OdGePoint3d(3, 7, 10).project(kTilted, OdGeVector3d::kYAxis));  // unchanged
}

TEST(PlaneTest, IntersectionWithLines) {
  struct Case {
    const char* name;
    std::unique_ptr<OdGeLinearEnt3d> line;
    bool intersects;
    OdGePoint3d point;
  };
  Case cases[] = {
      {"vertical line", std::make_unique<OdGeLine3d>(OdGePoint3d(4, 4, -9), OdGeVector3d::kZAxis),
       true, {4, 4, 4}},
      {"segment through the plane",
       std::make_unique<OdGeLineSeg3d>(OdGePoint3d(2, 0, 0), OdGePoint3d(2, 0, 5)), true, {2, 0, 2}},
      {"segment stopping short",
       std::make_unique<OdGeLineSeg3d>(OdGePoint3d(2, 0, 0), OdGePoint3d(2, 0, 1)), false, {}},
      {"parallel line", std::make_unique<OdGeLine3d>(OdGePoint3d(0, 0, 3), OdGeVector3d::kYAxis),
       false, {}},
      {"line in the plane", std::make_unique<OdGeLine3d>(OdGePoint3d(1, 0, 1), OdGeVector3d(1, 0, 1)),
       false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdGePoint3d point;
    ASSERT_EQ(kTilted.intersectWith(*c.line, point), c.intersects);
    if (c.intersects) {
      EXPECT_GE_NEAR(c.point, point);
      OdGePoint3d fromLine;
      EXPECT_TRUE(c.line->intersectWith(kTilted, fromLine));
      EXPECT_GE_NEAR(c.point, fromLine);
    }
  }
  EXPECT_TRUE(OdGeLine3d(OdGePoint3d(1, 0, 1), OdGeVector3d(1, 5, 1)).isOn(kTilted));
  EXPECT_FALSE(OdGeLine3d(OdGePoint3d(1, 0, 1), OdGeVector3d(1, 5, 2)).isOn(kTilted));
}

TEST(PlaneTest, RelationsAndTransform) {
  OdGePlane xy = OdGePlane::kXYPlane;
  EXPECT_TRUE(xy.isParallelTo(OdGePlane(OdGePoint3d(0, 0, 5), OdGeVector3d::kZAxis)));
  EXPECT_FALSE(xy.isCoplanarTo(OdGePlane(OdGePoint3d(0, 0, 5), OdGeVector3d::kZAxis)));
  EXPECT_TRUE(xy.isPerpendicularTo(OdGePlane::kYZPlane));
  EXPECT_GE_NEAR(OdGeVector3d::kYAxis, OdGePlane::kZXPlane.normal());

  OdGePlane moved = xy;
  moved.transformBy(OdGeMatrix3d::rotation(kHalfPi, OdGeVector3d::kXAxis, OdGePoint3d(0, 0, 1)));
  EXPECT_GE_NEAR(-OdGeVector3d::kYAxis, moved.normal());
  EXPECT_TRUE(moved.isOn(OdGePoint3d(5, 1, 9)));
  std::unique_ptr<OdGeEntity3d> copy(moved.copy());
  EXPECT_TRUE(copy->isKindOf(OdGe::kPlanarEnt));
  EXPECT_EQ(copy->type(), OdGe::kPlane);
  EXPECT_TRUE(copy->isOn(OdGePoint3d(5, 1, 9)));
}

}  // namespace
