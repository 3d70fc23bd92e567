/*
 * Checks tolerance comparison, angle normalization and the arithmetic, rotation, projection and
 * relation queries of 2D and 3D points and vectors against values worked out by hand. Where many
 * inputs share one check, they sit in a local table run by a single loop, so a new case is a new
 * row. Results that pass through trigonometry or division are compared with a small margin, the
 * others with equality. The tests share no mutable state and need no order. Operations such as
 * rotateBy change their object, so a test that needs the original again works on a copy.
 */
#include <drawing/GeAngle.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector2d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdError.h>

#include "GeTestSupport.h"

#include <cmath>

namespace {

TEST(ToleranceTest, PointsAndVectorsCompareWithinTheirTolerance) {
  // The defaults are pinned first because the rows below with offsets of 5e-11 and 5e-10 lie on
  // either side of 1e-10.
  EXPECT_EQ(OdGeContext::gTol.equalPoint(), 1e-10);
  EXPECT_EQ(OdGeContext::gTol.equalVector(), 1e-10);
  struct Case {
    OdGePoint3d other;
    OdGeTol tol;
    bool equal;
  } cases[] = {
      {{1.0, 2.0, 3.0 + 5e-11}, OdGeContext::gTol, true},
      {{1.0, 2.0, 3.0 + 5e-10}, OdGeContext::gTol, false},
      {{1.0, 2.0, 3.1}, OdGeTol(0.2), true},
      {{1.1, 2.1, 3.1}, OdGeTol(0.1), false},  // each axis within, the distance not
      {{1.0, 2.0, 3.1}, OdGeTol(0.2, 1e-10), true},
  };
  // For the row offset by 0.1 on each axis the distance is sqrt(0.03), about 0.173, so a tolerance
  // of 0.1 must reject it.
  const OdGePoint3d p(1.0, 2.0, 3.0);
  for (const Case& c : cases) {
    EXPECT_EQ(p.isEqualTo(c.other, c.tol), c.equal) << c.other.z;
    // The case's point tolerance goes in as the second, vector, value while the first stays at
    // 1e-10. With 0.2 and a difference of 0.1 the check passes only if vectors are compared by
    // equalVector.
    EXPECT_EQ(p.asVector().isEqualTo(c.other.asVector(), OdGeTol(1e-10, c.tol.equalPoint())),
              c.equal);
  }
  // Point equality is tolerant too: a difference of 1e-12 still compares equal, so EXPECT_EQ on
  // points is not a bitwise check.
  EXPECT_TRUE(OdGePoint2d(1.0, 1.0) == OdGePoint2d(1.0, 1.0 + 1e-12));
}

TEST(AngleTest, NormalizesIntoOneTurn) {
  struct Case {
    double angle;
    double normalized;
  } cases[] = {
      {0.0, 0.0},          {kPi, kPi},          {-kHalfPi, 3 * kHalfPi},
      {kTwoPi, 0.0},       {-kTwoPi, 0.0},          {7 * kPi, kPi},
      {-1e-18, 0.0},  // rounds to 2pi, which is 0 again
      {-5 * kHalfPi, 3 * kHalfPi},
  };
  for (const Case& c : cases) {
    // Whole turns drop out: 7pi is three turns plus pi, and -5pi/2 plus two turns is 3pi/2.
    double normalized = odgeNormalizeAngle(c.angle);
    EXPECT_NEAR(normalized, c.normalized, 1e-12) << c.angle;
    // The near check would let -1e-13 pass for 0, so the half-open range from 0 up to but not
    // including 2pi is checked without a margin.
    EXPECT_GE(normalized, 0.0);
    EXPECT_LT(normalized, kTwoPi);
  }
  // These two lie 2e-12 apart across the zero direction, although their plain difference is almost
  // 2pi.
  EXPECT_TRUE(odgeIsAngleEqual(1e-12, kTwoPi - 1e-12));
  EXPECT_TRUE(odgeIsAngleEqual(-kHalfPi, 3 * kHalfPi));
  EXPECT_FALSE(odgeIsAngleEqual(0.0, 1e-6));
}

TEST(VectorTest, Arithmetic) {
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
  // In 2D the cross product is a number, x1 * y2 - y1 * x2, here 1 * 1 - 0 * 0.
  EXPECT_EQ(OdGeVector2d::kXAxis.crossProduct(OdGeVector2d::kYAxis), 1.0);
}

TEST(VectorTest, AnglesBetweenVectors) {
  const OdGeVector3d x = OdGeVector3d::kXAxis;
  const OdGeVector3d y = OdGeVector3d::kYAxis;
  const OdGeVector3d z = OdGeVector3d::kZAxis;
  // Without a reference the angle stays within half a turn and has no sign. With one it is counted
  // counterclockwise about the reference over a full turn, so flipping z to -z turns pi/2 into
  // 3pi/2.
  struct Case {
    OdGeVector3d from, to, reference;
    double unsignedAngle, angleAboutReference;
  } cases[] = {
      {x, y, z, kHalfPi, kHalfPi},
      {x, y, -z, kHalfPi, 3 * kHalfPi},
      {x, -x, z, kPi, kPi},
      {x, x * 5.0, z, 0.0, 0.0},
      {x, OdGeVector3d(1, -1, 0), z, kPi / 4, 7 * kPi / 4},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.from.angleTo(c.to), c.unsignedAngle, 1e-12);
    EXPECT_NEAR(c.from.angleTo(c.to, c.reference), c.angleAboutReference, 1e-12);
  }
  // angle() covers the full turn from the x axis, so the same downward vector gives 3pi/2 here and
  // pi/2 from angleTo.
  EXPECT_DOUBLE_EQ(OdGeVector2d(0, -1).angle(), 3 * kHalfPi);
  EXPECT_DOUBLE_EQ(OdGeVector2d(1, 0).angleTo(OdGeVector2d(0, -1)), kHalfPi);  // unsigned in 2D
}

TEST(VectorTest, Rotation) {
  OdGeVector3d turned = OdGeVector3d::kXAxis;
  turned.rotateBy(kHalfPi, OdGeVector3d::kZAxis);
  EXPECT_GE_NEAR(OdGeVector3d::kYAxis, turned);
  // A third of a turn about the diagonal cycles the axes.
  OdGeVector3d cycled = OdGeVector3d::kXAxis;
  cycled.rotateBy(2 * kPi / 3, OdGeVector3d(1, 1, 1));
  EXPECT_GE_NEAR(OdGeVector3d::kYAxis, cycled);
  // A zero vector gives no axis to turn about, so the call throws instead of returning the vector
  // unchanged.
  EXPECT_THROW(cycled.rotateBy(1.0, OdGeVector3d::kIdentity), OdError);

  OdGePoint3d p(2, 1, 0);
  // The point is one unit to the right of the base point, so half a turn puts it one unit to the
  // left, at x = 0.
  p.rotateBy(kPi, OdGeVector3d::kZAxis, OdGePoint3d(1, 1, 0));
  EXPECT_GE_NEAR(OdGePoint3d(0, 1, 0), p);

  OdGeVector2d v(1, 0);
  EXPECT_GE_NEAR(OdGeVector2d(0, 1), v.rotateBy(kHalfPi));
  EXPECT_GE_NEAR(OdGeVector2d(-1, 0), OdGeVector2d(0, 1).perpVector());
  OdGePoint2d q(2, 1);
  // The offset from the base is (1, 0), which turns to (0, 1) and lands on (1, 2).
  EXPECT_GE_NEAR(OdGePoint2d(1, 2), q.rotateBy(kHalfPi, OdGePoint2d(1, 1)));
  EXPECT_GE_NEAR(OdGePoint2d(3, 1), OdGePoint2d(2, 1).scaleBy(2.0, OdGePoint2d(1, 1)));
}

TEST(VectorTest, DirectionRelations) {
  // Direction tests are tolerant: a slope of 1e-11 still counts as parallel and 1e-6 does not. In
  // the huge rows a plain sum of squares would be infinite, so the relation must come from scaled
  // parts.
  struct Case {
    OdGeVector3d a, b;
    bool parallel, codirectional, perpendicular;
  } cases[] = {
      {{1, 1, 0}, {2, 2, 0}, true, true, false},
      {{1, 1, 0}, {-2, -2, 0}, true, false, false},
      {{1, 1, 0}, {-1, 1, 5}, false, false, true},
      {{1, 0, 0}, {1, 1e-11, 0}, true, true, false},
      {{1, 0, 0}, {1, 1e-6, 0}, false, false, false},
      {{0, 0, 0}, {1, 0, 0}, false, false, false},  // a zero vector has no direction
      // Parts whose squares overflow keep their direction.
      {{1e308, 0, 1e308}, {0, 0, 1}, false, false, false},
      {{1e308, 0, 1e308}, {-1, 0, -1}, true, false, false},
      {{1e308, 0, -1e308}, {1, 0, 1}, false, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.isParallelTo(c.b), c.parallel);
    EXPECT_EQ(c.a.isCodirectionalTo(c.b), c.codirectional);
    EXPECT_EQ(c.a.isPerpendicularTo(c.b), c.perpendicular);
    OdGeVector2d a2(c.a.x, c.a.y);
    OdGeVector2d b2(c.b.x, c.b.y);
    // Dropping z is valid only when both are flat. (1e308, 0, -1e308) and (1, 0, 1) are
    // perpendicular, yet without z both would lie along x.
    if (c.a.z == 0.0 && c.b.z == 0.0) {
      EXPECT_EQ(a2.isParallelTo(b2), c.parallel);
      EXPECT_EQ(a2.isCodirectionalTo(b2), c.codirectional);
    }
  }
}

TEST(VectorTest, LengthAndNormalOfHugeAndTinyParts) {
  // These are 3-4-5 triangles at the ends of the double range. Squaring 3e307 overflows to
  // infinity and squaring 3e-170 underflows to zero, so a plain square root of the sum would fail
  // both.
  EXPECT_EQ(OdGeVector3d(3e307, 4e307, 0).length(), 5e307);
  EXPECT_EQ(OdGeVector3d(0, 3e-170, 4e-170).length(), 5e-170);
  EXPECT_GE_NEAR(OdGeVector3d(std::sqrt(0.5), 0, std::sqrt(0.5)), OdGeVector3d(1e308, 0, 1e308).normal());
  // Infinity and zero are the edge cases of scaling by the largest part: dividing by it would give
  // inf / inf or 0 / 0, both NaN.
  EXPECT_TRUE(std::isinf(OdGeVector3d(HUGE_VAL, 0, 0).length()));
  EXPECT_EQ(OdGeVector3d().length(), 0.0);
}

TEST(VectorTest, PerpVectorFollowsTheArbitraryAxisRule) {
  // The vector (0.001, 0, 1) is nearly Z, so its cross product with Z would be only 0.001 long.
  const OdGeVector3d vectors[] = {OdGeVector3d::kZAxis, OdGeVector3d(0.001, 0, 1),
                                  OdGeVector3d(1, 2, 3), OdGeVector3d::kXAxis};
  for (const OdGeVector3d& v : vectors) {
    OdGeVector3d perp = v.perpVector();
    EXPECT_FALSE(perp.isZeroLength());
    EXPECT_TRUE(perp.isPerpendicularTo(v));
  }
  EXPECT_EQ(OdGeVector3d::kZAxis.perpVector(), OdGeVector3d::kXAxis);  // Y x Z
  EXPECT_EQ(OdGeVector3d::kXAxis.perpVector(), OdGeVector3d::kYAxis);  // Z x X
}

TEST(VectorTest, ProjectionsAndMirror) {
  const OdGeVector3d v(3, 4, 5);
  // The normal has length 7, so its square must be divided out: 5 * 7 / 49 * 7 removes exactly the
  // 5 from z.
  EXPECT_GE_NEAR(OdGeVector3d(3, 4, 0), v.orthoProject(OdGeVector3d(0, 0, 7)));
  // Along (0, 1, 1) onto the XY plane: the z of 5 costs 5 of y.
  EXPECT_GE_NEAR(OdGeVector3d(3, -1, 0), v.project(OdGeVector3d::kZAxis, OdGeVector3d(0, 1, 1)));
  // A direction inside the plane cannot project.
  EXPECT_GE_NEAR(v, v.project(OdGeVector3d::kZAxis, OdGeVector3d::kXAxis));
  OdGeVector3d mirrored = v;
  // The mirror normal need not be unit either: z becomes 5 - 2 * (10 / 4) * 2 = -5.
  EXPECT_GE_NEAR(OdGeVector3d(3, 4, -5), mirrored.mirror(OdGeVector3d(0, 0, 2)));

  OdGeVector3d moved = v;
  moved.transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 10, 10)));
  EXPECT_GE_NEAR(v, moved);  // vectors do not move
  OdGePoint3d point(3, 4, 5);
  EXPECT_GE_NEAR(OdGePoint3d(13, 14, 15),
                 point.transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 10, 10))));
}

}  // namespace
