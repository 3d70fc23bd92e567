/*
 * Checks points and vectors against hand-computed results: tolerant comparison, arithmetic, angles
 * and rotation, and perpendicular or parallel relations. Each test builds its own values and needs
 * no order among them. Exact results are compared with EXPECT_EQ, while rounded ones use
 * EXPECT_DOUBLE_EQ or isEqualTo().
 */
#include <oda/GePoint2d.h>
#include <oda/GePoint3d.h>
#include <oda/GeVector2d.h>
#include <oda/GeVector3d.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(GeometryTest, ComparesWithinTheGlobalTolerance) {
  EXPECT_EQ(OdGeContext::gTol.equalPoint(), 1e-10);
  EXPECT_EQ(OdGeContext::gTol.equalVector(), 1e-10);
  OdGePoint3d p(1.0, 2.0, 3.0);
  // The offsets straddle the 1e-10 default: 5e-11 counts as equal and 5e-10 does not.
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(1.0, 2.0, 3.0 + 5e-11)));
  EXPECT_FALSE(p.isEqualTo(OdGePoint3d(1.0, 2.0, 3.0 + 5e-10)));
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(1.0, 2.0, 3.1), OdGeTol(0.2)));
  EXPECT_TRUE(OdGePoint2d(1.0, 1.0) == OdGePoint2d(1.0, 1.0 + 1e-12));
}

TEST(GeometryTest, VectorArithmetic) {
  OdGeVector3d a(1.0, 0.0, 0.0);
  OdGeVector3d b(0.0, 2.0, 0.0);
  EXPECT_EQ(a.crossProduct(b), OdGeVector3d(0.0, 0.0, 2.0));
  EXPECT_EQ(a.dotProduct(b), 0.0);
  EXPECT_DOUBLE_EQ((a + b).length(), std::sqrt(5.0));
  EXPECT_EQ(b.normal(), OdGeVector3d::kYAxis);
  EXPECT_EQ(OdGeVector3d::kIdentity.normal(), OdGeVector3d::kIdentity);  // zero stays zero
  EXPECT_EQ(OdGePoint3d(1, 1, 1) - OdGePoint3d::kOrigin, OdGeVector3d(1, 1, 1));
  EXPECT_EQ(OdGePoint3d::kOrigin + 2.0 * a, OdGePoint3d(2, 0, 0));
  EXPECT_EQ(OdGeVector2d(3, 4).length(), 5.0);
  // In 2D the cross product is a signed number, here 1*1 - 0*0.
  EXPECT_EQ(OdGeVector2d::kXAxis.crossProduct(OdGeVector2d::kYAxis), 1.0);
}

TEST(GeometryTest, AnglesAndRotation) {
  OdGeVector3d x = OdGeVector3d::kXAxis;
  OdGeVector3d y = OdGeVector3d::kYAxis;
  EXPECT_DOUBLE_EQ(x.angleTo(y), M_PI / 2);
  EXPECT_DOUBLE_EQ(x.angleTo(y, OdGeVector3d::kZAxis), M_PI / 2);
  // Reversing the reference axis reverses the sense of turning, so the quarter turn is measured
  // the long way round.
  EXPECT_DOUBLE_EQ(x.angleTo(y, -OdGeVector3d::kZAxis), 3 * M_PI / 2);
  EXPECT_DOUBLE_EQ(OdGeVector2d(0, -1).angle(), 3 * M_PI / 2);

  OdGeVector3d turned = x;
  turned.rotateBy(M_PI / 2, OdGeVector3d::kZAxis);
  // The cosine of M_PI / 2 is not exactly zero in doubles, hence the tolerant comparison.
  EXPECT_TRUE(turned.isEqualTo(y));
  OdGePoint3d p(2, 1, 0);
  // The point lies at (1,0,0) from the centre; half a turn makes that (-1,0,0), giving (0,1,0).
  p.rotateBy(M_PI, OdGeVector3d::kZAxis, OdGePoint3d(1, 1, 0));
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(0, 1, 0)));
}

TEST(GeometryTest, PerpendicularAndParallel) {
  // The second vector leans slightly off Z, covering directions near the axis as well as on it.
  const OdGeVector3d vectors[] = {OdGeVector3d::kZAxis, OdGeVector3d(0.001, 0, 1),
                                  OdGeVector3d(1, 2, 3), OdGeVector3d::kXAxis};
  for (const OdGeVector3d& v : vectors) {
    OdGeVector3d perp = v.perpVector();
    EXPECT_FALSE(perp.isZeroLength());
    EXPECT_TRUE(perp.isPerpendicularTo(v));
  }
  EXPECT_EQ(OdGeVector3d::kZAxis.perpVector(), OdGeVector3d::kXAxis);  // Y x Z
  EXPECT_TRUE(OdGeVector3d(1, 1, 0).isParallelTo(OdGeVector3d(-2, -2, 0)));
  // Opposite vectors are parallel but not codirectional.
  EXPECT_FALSE(OdGeVector3d(1, 1, 0).isCodirectionalTo(OdGeVector3d(-2, -2, 0)));
  EXPECT_FALSE(OdGeVector3d::kIdentity.isParallelTo(OdGeVector3d::kXAxis));
}

}  // namespace
