#include <drawing/DbCircle.h>
#include <drawing/DbLine.h>
#include <drawing/GeVector3d.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Through the base, where the overload lives.
OdResult closestSeenAlong(const OdDbCurve& curve, const OdGePoint3d& point,
                          const OdGeVector3d& direction, OdGePoint3d& nearest, bool extend = false) {
  return curve.getClosestPointTo(point, direction, nearest, extend);
}

void expectNear(const OdGePoint3d& expected, const OdGePoint3d& actual) {
  EXPECT_NEAR(expected.x, actual.x, 1e-7);
  EXPECT_NEAR(expected.y, actual.y, 1e-7);
  EXPECT_NEAR(expected.z, actual.z, 1e-7);
}

TEST(CurveSightTest, AlongThePlaneNormalTheFootsNearestPoint) {
  OdDbCircle circle(OdGePoint3d(0, 0, 5), OdGeVector3d::kZAxis, 2.0);
  OdGePoint3d nearest;
  ASSERT_EQ(eOk, closestSeenAlong(circle, OdGePoint3d(10, 0, -3), OdGeVector3d::kZAxis, nearest));
  expectNear(OdGePoint3d(2, 0, 5), nearest);
}

TEST(CurveSightTest, SlantedSightsFindThePointOnTheLineOfSight) {
  // Seen along (1, 0, -1) from (3, 0, 1), the sight line passes (4, 0, 0),
  // which lies on the line from (4, -5, 0) to (4, 5, 0).
  OdDbLine line(OdGePoint3d(4, -5, 0), OdGePoint3d(4, 5, 0));
  OdGePoint3d nearest;
  ASSERT_EQ(eOk, closestSeenAlong(line, OdGePoint3d(3, 0, 1), OdGeVector3d(1, 0, -1), nearest));
  expectNear(OdGePoint3d(4, 0, 0), nearest);

  // A circle in the XY plane seen edge-on along Y from x = 1: the rim
  // point whose x is 1 (either side of the centre).
  OdDbCircle circle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 2.0);
  ASSERT_EQ(eOk, closestSeenAlong(circle, OdGePoint3d(1, 10, 0), OdGeVector3d::kYAxis, nearest));
  EXPECT_NEAR(1.0, nearest.x, 1e-7);
  EXPECT_NEAR(std::sqrt(3.0), std::fabs(nearest.y), 1e-7);
}

TEST(CurveSightTest, RefusedInputs) {
  OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  OdGePoint3d nearest(7, 7, 7);
  EXPECT_EQ(eInvalidInput, closestSeenAlong(line, OdGePoint3d(), OdGeVector3d(), nearest));
  EXPECT_EQ(eNotImplementedYet,
            closestSeenAlong(line, OdGePoint3d(), OdGeVector3d::kZAxis, nearest, true));
}

}  // namespace
