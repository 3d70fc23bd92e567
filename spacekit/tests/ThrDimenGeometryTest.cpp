// Heights, projections and distances of the 3D helpers, in plan, front
// and oblique views and in a turned UCS.
#include "SpacekitTestSupport.h"

#include <spacekit/ThrDimenComnFun.h>

#include <host/Coordinates.h>
#include <host/Views.h>

#include <cmath>

namespace {

using Helpers = CJwThrDimenComnFun;

class ThrDimenGeometryTest : public SpacekitTest {
 protected:
  static void look(const OdGeVector3d& direction) {
    KvViewState view;
    view.direction = direction;
    ASSERT_TRUE(zarnSetCurrentView(view));
  }
  // A UCS whose X is the world's X and whose Y is the world's Z: its
  // normal points along the world's -Y.
  static void standUcsUp(const OdGePoint3d& origin = OdGePoint3d::kOrigin) {
    OdGeMatrix3d ucs;
    ucs.setCoordSystem(origin, OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, -OdGeVector3d::kYAxis);
    ASSERT_EQ(kvedSetCurrentUCS(ucs), eOk);
  }
};

void expectPoint(const OdGePoint3d& actual, const OdGePoint3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

TEST_F(ThrDimenGeometryTest, InPlanViewTheHeightIsThePlainDistance) {
  EXPECT_TRUE(Helpers::isViewdirParallelUcsZ());
  EXPECT_DOUBLE_EQ(Helpers::calculateHeight(OdGePoint3d(0, 0, 0), OdGePoint3d(7, 0, 0)), 7.0)
      << "points apart in X only";
  EXPECT_DOUBLE_EQ(Helpers::calculateHeight(OdGePoint3d(1, 1, 0), OdGePoint3d(4, 5, 0)), 5.0);
  EXPECT_DOUBLE_EQ(Helpers::calculateHeightBasePlan(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis,
                                                    OdGeVector3d::kXAxis, OdGePoint3d(0, 3, 4)),
                   5.0);
}

TEST_F(ThrDimenGeometryTest, InA3dViewPointsAtDifferentHeightsGiveTheirSignedDifference) {
  look(OdGeVector3d(1, -1, 1));
  EXPECT_FALSE(Helpers::isViewdirParallelUcsZ());
  EXPECT_DOUBLE_EQ(Helpers::calculateHeight(OdGePoint3d(0, 0, 2), OdGePoint3d(1, 2, -1)), -3.0);
  EXPECT_DOUBLE_EQ(Helpers::calculateHeightBasePlan(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 2),
                                                    OdGeVector3d::kXAxis, OdGePoint3d(1, 2, -3)),
                   3.0)
      << "the distance from the plane, not signed";
}

TEST_F(ThrDimenGeometryTest, InA3dViewPointsAtOneHeightFallBackToTheBoxHeight) {
  // Seen from (1,-1,1): the cursor at (6,4,0) lies on the view line through
  // (5,5,-1), the point of the facing vertical plane through the base.
  look(OdGeVector3d(1, -1, 1));
  EXPECT_NEAR(Helpers::calculateHeight(OdGePoint3d(0, 0, 0), OdGePoint3d(6, 4, 0)), -1.0, 1e-12);
  EXPECT_NEAR(Helpers::getBoxHeight(OdGePoint3d(0, 0, 0), OdGePoint3d(6, 4, 0)), -1.0, 1e-12);
  EXPECT_NEAR(Helpers::calculateHeight(OdGePoint3d(0, 0, 0), OdGePoint3d(5, 5, 1e-10)), 1e-10, 1e-15)
      << "a difference below 1e-9 is measured in the facing plane";
  EXPECT_NEAR(Helpers::getHeightBasePlan(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 5), OdGePoint3d(6, 4, 0)), -1.0,
              1e-12)
      << "the normal is made unit for the height";
}

TEST_F(ThrDimenGeometryTest, ProjectionOntoTheXyPlaneKeepsUcsXyInEveryView) {
  // In the world UCS a front view keeps the point's X and Y and takes the
  // base's Z.
  const OdGePoint3d base(1, 2, 3);
  const OdGePoint3d point(4, 5, 6);
  look(OdGeVector3d(0, -1, 0));
  expectPoint(Helpers::getPrjInXYPlane(base, point), OdGePoint3d(4, 5, 3));
  // In a UCS stood up, whose Z is the world's -Y, the same counted in the
  // UCS: the point lands on the base plane y = 2 in front and side views
  // as in any other.
  standUcsUp();
  for (const OdGeVector3d& view : {OdGeVector3d(0, 0, 1),    // along the UCS Y axis: a front view
                                   OdGeVector3d(-1, 0, 0),   // along the UCS X axis
                                   OdGeVector3d(1, -1, 1)})  // from an angle
  {
    look(view);
    expectPoint(Helpers::getPrjInXYPlane(base, point), OdGePoint3d(4, 2, 6));
  }
}

TEST_F(ThrDimenGeometryTest, PointsCarriedAlongTheViewOntoPlanes) {
  look(OdGeVector3d(0, 0, 1));
  expectPoint(Helpers::getPtInBasePtPlane(OdGePoint3d(0, 0, 2), OdGePoint3d(3, 4, 9)), OdGePoint3d(3, 4, 2));
  // A plane along the view: the point itself.
  expectPoint(Helpers::getPtInBasePlane(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGePoint3d(3, 4, 9)),
              OdGePoint3d(3, 4, 9));
  look(OdGeVector3d(1, 0, 1));
  expectPoint(Helpers::getPtInBasePtPlane(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 2)), OdGePoint3d(1, 4, 0));
  expectPoint(Helpers::getPrjInBasePlane(OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 3), OdGePoint3d(3, 4, 9)),
              OdGePoint3d(3, 4, 1));
}

TEST_F(ThrDimenGeometryTest, DistancesAndAxesFollowTheUcs) {
  standUcsUp(OdGePoint3d(10, 0, 0));
  double x = 0, y = 0;
  Helpers::calXYAxisLength(OdGePoint3d(4, 7, 3), OdGePoint3d(1, 1, 1), x, y);
  EXPECT_DOUBLE_EQ(x, 3.0);
  EXPECT_DOUBLE_EQ(y, 2.0);
  EXPECT_DOUBLE_EQ(Helpers::calDistanceToXYPlane(OdGePoint3d(0, 7, 0), OdGePoint3d(0, 2, 5)), 5.0);
  EXPECT_DOUBLE_EQ(Helpers::calDistanceToPlane(OdGePoint3d(0, 0, -4), OdGePoint3d(9, 9, 0), OdGeVector3d(0, 0, 2)),
                   4.0);

  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis, zAxis;
  Helpers::getUcsPosAndDir(origin, xAxis, yAxis, zAxis);
  EXPECT_EQ(origin, OdGePoint3d(10, 0, 0));
  EXPECT_EQ(xAxis, OdGeVector3d::kXAxis);
  EXPECT_EQ(yAxis, OdGeVector3d::kZAxis);
  EXPECT_EQ(zAxis, -OdGeVector3d::kYAxis);
}

TEST_F(ThrDimenGeometryTest, ThreePointsOnALine) {
  EXPECT_TRUE(Helpers::isOnTheSamelineOf3p(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1), OdGePoint3d(-2, -2, -2)));
  EXPECT_TRUE(Helpers::isOnTheSamelineOf3p(OdGePoint3d(1, 1, 1), OdGePoint3d(1, 1, 1), OdGePoint3d(5, 0, 0)))
      << "two of them the same";
  EXPECT_FALSE(Helpers::isOnTheSamelineOf3p(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1e-6, 0)));
}

TEST_F(ThrDimenGeometryTest, TypedPointsDoNotComeFromASnap) {
  EXPECT_FALSE(Helpers::isPointFromSnap(OdGePoint3d(1, 2, 3)));
}

}  // namespace
