#include <drawing/GeCircArc3d.h>
#include <drawing/GeLine3d.h>
#include <drawing/GeLineSeg3d.h>
#include <drawing/GeMatrix3d.h>

#include "GeTestSupport.h"

#include <cmath>

namespace {

struct Fillet {
  OdGeCircArc3d arc;
  double param1 = 0.0;
  double param2 = 0.0;
  bool success = false;
};

// The seeds are the curves' parameters nearest the given points.
Fillet fillet(const OdGeCurve3d& curve1, const OdGePoint3d& near1, const OdGeCurve3d& curve2,
              const OdGePoint3d& near2, double radius) {
  Fillet result;
  result.param1 = curve1.paramOf(near1);
  result.param2 = curve2.paramOf(near2);
  result.arc.set(curve1, curve2, radius, result.param1, result.param2, result.success);
  return result;
}

const OdGeLineSeg3d kXAxisSegment(OdGePoint3d(-10, 0, 0), OdGePoint3d(10, 0, 0));
const OdGeLineSeg3d kYAxisSegment(OdGePoint3d(0, -10, 0), OdGePoint3d(0, 10, 0));

TEST(TangentArcTest, BetweenCrossingLinesTheCornerNearestTheSeeds) {
  struct Case {
    OdGePoint3d near1, near2, centre;
  };
  for (const Case& c : {Case{{5, 0, 0}, {0, 5, 0}, {2, 2, 0}},
                        Case{{-5, 0, 0}, {0, 5, 0}, {-2, 2, 0}},
                        Case{{-5, 0, 0}, {0, -5, 0}, {-2, -2, 0}},
                        Case{{5, 0, 0}, {0, -5, 0}, {2, -2, 0}}}) {
    Fillet f = fillet(kXAxisSegment, c.near1, kYAxisSegment, c.near2, 2.0);
    ASSERT_TRUE(f.success);
    EXPECT_GE_NEAR(c.centre, f.arc.center());
    EXPECT_DOUBLE_EQ(2.0, f.arc.radius());
    // The parameters become the touches, where the arc starts and ends.
    EXPECT_GE_NEAR(OdGePoint3d(c.centre.x, 0, 0), kXAxisSegment.evalPoint(f.param1));
    EXPECT_GE_NEAR(OdGePoint3d(0, c.centre.y, 0), kYAxisSegment.evalPoint(f.param2));
    EXPECT_GE_NEAR(OdGePoint3d(c.centre.x, 0, 0), f.arc.startPoint());
    EXPECT_GE_NEAR(OdGePoint3d(0, c.centre.y, 0), f.arc.endPoint());
    EXPECT_TRUE(f.arc.normal().isParallelTo(OdGeVector3d::kZAxis));
  }
}

TEST(TangentArcTest, LineAndCircleTouchOutside) {
  OdGeCircArc3d circle(OdGePoint3d(0, 3, 0), OdGeVector3d::kZAxis, 2.0);
  Fillet f = fillet(kXAxisSegment, {3, 0, 0}, circle, {2, 3, 0}, 1.0);
  ASSERT_TRUE(f.success);
  EXPECT_GE_NEAR(OdGePoint3d(std::sqrt(5.0), 1, 0), f.arc.center());
}

TEST(TangentArcTest, TwoCirclesOnTheSeedsSide) {
  OdGeCircArc3d left(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 2.0);
  OdGeCircArc3d right(OdGePoint3d(10, 0, 0), OdGeVector3d::kZAxis, 3.0);
  for (double side : {1.0, -1.0}) {
    Fillet f = fillet(left, {1, side, 0}, right, {9, side, 0}, 4.0);
    ASSERT_TRUE(f.success);
    EXPECT_NEAR(6.0, f.arc.center().distanceTo(left.center()), 1e-9);
    EXPECT_NEAR(7.0, f.arc.center().distanceTo(right.center()), 1e-9);
    EXPECT_GT(f.arc.center().y * side, 0.0);
  }
  // A circle around a smaller one touches it from outside its own rim.
  OdGeCircArc3d small(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 1.0);
  OdGeCircArc3d big(OdGePoint3d(20, 0, 0), OdGeVector3d::kZAxis, 1.0);
  Fillet enclosing = fillet(small, {-1, 0, 0}, big, {21, 0, 0}, 11.0);
  ASSERT_TRUE(enclosing.success);
  EXPECT_GE_NEAR(OdGePoint3d(10, 0, 0), enclosing.arc.center());
}

TEST(TangentArcTest, ParallelLinesOnlyAtHalfTheirDistance) {
  OdGeLineSeg3d upper(OdGePoint3d(-10, 4, 0), OdGePoint3d(10, 4, 0));
  Fillet fits = fillet(kXAxisSegment, {3, 0, 0}, upper, {5, 4, 0}, 2.0);
  ASSERT_TRUE(fits.success);
  EXPECT_GE_NEAR(OdGePoint3d(4, 2, 0), fits.arc.center());
  EXPECT_FALSE(fillet(kXAxisSegment, {3, 0, 0}, upper, {5, 4, 0}, 3.0).success);
}

TEST(TangentArcTest, InAnyPlane) {
  OdGeMatrix3d tilt = OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 2, 3)) *
                      OdGeMatrix3d::translation(OdGeVector3d(4, -5, 6));
  OdGeLineSeg3d line1 = kXAxisSegment;
  OdGeLineSeg3d line2 = kYAxisSegment;
  line1.transformBy(tilt);
  line2.transformBy(tilt);
  Fillet f = fillet(line1, tilt * OdGePoint3d(5, 0, 0), line2, tilt * OdGePoint3d(0, 5, 0), 2.0);
  ASSERT_TRUE(f.success);
  EXPECT_GE_NEAR(tilt * OdGePoint3d(2, 2, 0), f.arc.center());
  EXPECT_TRUE(f.arc.normal().isParallelTo(tilt * OdGeVector3d::kZAxis));
}

TEST(TangentArcTest, NoCircleLeavesEverythingAsItWas) {
  OdGeCircArc3d farLeft(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 1.0);
  OdGeCircArc3d farRight(OdGePoint3d(100, 0, 0), OdGeVector3d::kZAxis, 1.0);
  OdGeLine3d alongZ(OdGePoint3d(3, 0, 0), OdGeVector3d::kZAxis);
  OdGeLine3d skew(OdGePoint3d(0, 0, 5), OdGeVector3d::kYAxis);
  // Segments that stop before the circle would touch them.
  OdGeLineSeg3d shortX(OdGePoint3d(5, 0, 0), OdGePoint3d(10, 0, 0));
  OdGeLineSeg3d shortY(OdGePoint3d(0, 5, 0), OdGePoint3d(0, 10, 0));
  struct Case {
    const char* what;
    const OdGeCurve3d& curve1;
    const OdGeCurve3d& curve2;
    double radius;
  };
  for (const Case& c : {Case{"too far apart", farLeft, farRight, 2.0},
                        Case{"not in one plane", farLeft, alongZ, 1.0},
                        Case{"skew lines", kXAxisSegment, skew, 1.0},
                        Case{"outside the bounds", shortX, shortY, 2.0},
                        Case{"zero radius", kXAxisSegment, kYAxisSegment, 0.0},
                        Case{"negative radius", kXAxisSegment, kYAxisSegment, -2.0}}) {
    SCOPED_TRACE(c.what);
    OdGeCircArc3d arc(OdGePoint3d(7, 7, 7), OdGeVector3d::kXAxis, 3.0);
    double param1 = 0.25, param2 = 0.75;
    bool success = true;
    arc.set(c.curve1, c.curve2, c.radius, param1, param2, success);
    EXPECT_FALSE(success);
    EXPECT_GE_NEAR(OdGePoint3d(7, 7, 7), arc.center());
    EXPECT_DOUBLE_EQ(3.0, arc.radius());
    EXPECT_DOUBLE_EQ(0.25, param1);
    EXPECT_DOUBLE_EQ(0.75, param2);
  }
}

}  // namespace
