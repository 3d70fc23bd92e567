/*
 * Checks segments and infinite lines in 3D and 2D: parameters, closest points, intersections,
 * relations and transforms. A segment limits its results to the stretch between its ends, while a
 * line through the same points does not, and many checks set the two side by side. Intersection
 * calls return whether there is a single common point and hand it back through an argument, which
 * the tests read only after a true result.
 */
#include <drawing/GeAngle.h>
#include <drawing/GeLine2d.h>
#include <drawing/GeLine3d.h>
#include <drawing/GeLineSeg2d.h>
#include <drawing/GeLineSeg3d.h>
#include <drawing/GeMatrix2d.h>
#include <drawing/GeMatrix3d.h>

#include "GeTestSupport.h"

#include <cmath>
#include <memory>

namespace {

// The length of 4 keeps parameters and distances apart: x = 1 is parameter 0.25.
const OdGeLineSeg3d kSegment(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));

TEST(LineSeg3dTest, ParametersRunFromStartToEnd) {
  OdGeInterval interval;
  kSegment.getInterval(interval);
  EXPECT_EQ(interval.lowerBound(), 0.0);
  EXPECT_EQ(interval.upperBound(), 1.0);
  EXPECT_GE_NEAR(OdGePoint3d(1, 0, 0), kSegment.evalPoint(0.25));
  EXPECT_GE_NEAR(OdGePoint3d(2, 0, 0), kSegment.midPoint());
  EXPECT_DOUBLE_EQ(kSegment.length(), 4.0);
  EXPECT_GE_NEAR(OdGeVector3d::kXAxis, kSegment.direction());  // unit

  struct Case {
    OdGePoint3d point;
    double param;
    OdGePoint3d closest;
    bool on;
  } cases[] = {
      {{3, 0, 0}, 0.75, {3, 0, 0}, true},
      {{1, 2, 0}, 0.25, {1, 0, 0}, false},
      {{-1, 0, 0}, 0.0, {0, 0, 0}, false},  // beyond the start: clamped
      {{9, 1, 1}, 1.0, {4, 0, 0}, false},
      {{4 + 5e-11, 0, 0}, 1.0, {4, 0, 0}, true},
  };
  // A point beyond an end gets that end's parameter, so (9, 1, 1) gives 1 and not 2.25. The point
  // 5e-11 past the end is clamped as well, but still counts as on the segment because the gap is
  // below 1e-10.
  for (const Case& c : cases) {
    EXPECT_NEAR(kSegment.paramOf(c.point), c.param, 1e-12);
    EXPECT_GE_NEAR(c.closest, kSegment.closestPointTo(c.point));
    EXPECT_EQ(kSegment.isOn(c.point), c.on);
  }
  // The infinite line does not clamp.
  OdGeLine3d line(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
  // The height of 3 drops out in the projection and -1 / 4 gives -0.25, a value that a segment
  // would clamp to 0.
  EXPECT_NEAR(line.paramOf(OdGePoint3d(-1, 3, 0)), -0.25, 1e-12);
  EXPECT_TRUE(line.isOn(OdGePoint3d(-100, 0, 0)));
}

TEST(LineSeg3dTest, Intersections) {
  // Holding the other entity by base pointer lets one table mix segments and lines. It also makes
  // a case impossible to copy, so the loop has to take each one by reference.
  struct Case {
    const char* name;
    std::unique_ptr<OdGeLinearEnt3d> other;
    bool intersects;
    OdGePoint3d point;
  };
  Case cases[] = {
      {"crossing", std::make_unique<OdGeLineSeg3d>(OdGePoint3d(1, -1, 0), OdGePoint3d(1, 1, 0)),
       true, {1, 0, 0}},
      {"meeting at the end",
       std::make_unique<OdGeLineSeg3d>(OdGePoint3d(4, 0, 0), OdGePoint3d(4, 3, 3)), true, {4, 0, 0}},
      {"short of the segment",
       std::make_unique<OdGeLineSeg3d>(OdGePoint3d(5, -1, 0), OdGePoint3d(5, 1, 0)), false, {}},
      {"infinite line beyond",
       std::make_unique<OdGeLine3d>(OdGePoint3d(2, 5, 0), OdGeVector3d(0, 1, 0)), true, {2, 0, 0}},
      {"skew", std::make_unique<OdGeLine3d>(OdGePoint3d(2, 0, 1), OdGeVector3d(0, 1, 0)), false, {}},
      {"parallel", std::make_unique<OdGeLine3d>(OdGePoint3d(0, 1, 0), OdGeVector3d(1, 0, 0)), false,
       {}},
      {"overlapping", std::make_unique<OdGeLineSeg3d>(OdGePoint3d(1, 0, 0), OdGePoint3d(9, 0, 0)),
       false, {}},
  };
  // Overlapping segments share a whole stretch from x = 1 to 4, not one point, so they count as
  // not intersecting, like parallel lines. The skew line crosses over the segment one unit higher
  // in z.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdGePoint3d point;
    // ASSERT ends the test on a wrong answer, so the point is never compared after a failed
    // intersection.
    ASSERT_EQ(kSegment.intersectWith(*c.other, point), c.intersects);
    if (c.intersects) {
      EXPECT_GE_NEAR(c.point, point);
    }
  }
}

TEST(LineSeg3dTest, RelationsTransformAndKinds) {
  OdGeLine3d xAxis = OdGeLine3d::kXAxis;
  // Neither the base point nor the sense of direction matters: a line starting at x = -7 and
  // running backwards is still the same line. Moved to y = 1 it is only parallel.
  EXPECT_TRUE(kSegment.isColinearTo(OdGeLine3d(OdGePoint3d(-7, 0, 0), OdGeVector3d(-2, 0, 0))));
  EXPECT_FALSE(kSegment.isColinearTo(OdGeLine3d(OdGePoint3d(-7, 1, 0), OdGeVector3d(-2, 0, 0))));
  EXPECT_TRUE(kSegment.isParallelTo(OdGeLine3d(OdGePoint3d(-7, 1, 0), OdGeVector3d(-2, 0, 0))));
  EXPECT_TRUE(xAxis.isPerpendicularTo(OdGeLine3d::kZAxis));

  OdGeLineSeg3d moved = kSegment;
  // The turn is about the midpoint: the start lies at offset (-2, 0), which becomes (0, -2) and
  // gives (2, -2, 0).
  moved.transformBy(OdGeMatrix3d::rotation(kHalfPi, OdGeVector3d::kZAxis, OdGePoint3d(2, 0, 0)));
  EXPECT_GE_NEAR(OdGePoint3d(2, -2, 0), moved.startPoint());
  EXPECT_GE_NEAR(OdGePoint3d(2, 2, 0), moved.endPoint());
  OdGeExtents3d extents;
  moved.getGeomExtents(extents);
  EXPECT_GE_NEAR(OdGePoint3d(2, -2, 0), extents.minPoint());
  EXPECT_GE_NEAR(OdGePoint3d(2, 2, 0), extents.maxPoint());

  std::unique_ptr<OdGeEntity3d> copy(kSegment.copy());
  EXPECT_EQ(copy->type(), OdGe::kLineSeg3d);
  EXPECT_TRUE(copy->isKindOf(OdGe::kLinearEnt3d));
  EXPECT_TRUE(copy->isKindOf(OdGe::kCurve3d));
  // A kind matches its own type and its bases but not a sibling, so a segment is a linear entity
  // and a curve but not a line.
  EXPECT_FALSE(copy->isKindOf(OdGe::kLine3d));
  EXPECT_FALSE(copy->isKindOf(OdGe::kPlanarEnt));
}

TEST(LineSeg2dTest, IntersectionsAndDistances) {
  OdGeLineSeg2d segment(OdGePoint2d(0, 0), OdGePoint2d(2, 2));
  OdGePoint2d point;
  ASSERT_TRUE(segment.intersectWith(OdGeLineSeg2d(OdGePoint2d(0, 2), OdGePoint2d(2, 0)), point));
  EXPECT_GE_NEAR(OdGePoint2d(1, 1), point);
  EXPECT_FALSE(segment.intersectWith(OdGeLineSeg2d(OdGePoint2d(3, 0), OdGePoint2d(3, 5)), point));
  // The full diagonal would meet x = 3 at (3, 3), past the segment's end at (2, 2), so this has to
  // be false even though the other entity is infinite.
  EXPECT_FALSE(segment.intersectWith(OdGeLine2d(OdGePoint2d(3, 0), OdGeVector2d(0, 1)), point));
  EXPECT_FALSE(segment.intersectWith(OdGeLine2d(OdGePoint2d(0, 1), OdGeVector2d(1, 1)), point));
  EXPECT_TRUE(OdGeLine2d(OdGePoint2d(0, 1), OdGeVector2d(1, 0))
                  .intersectWith(OdGeLine2d(OdGePoint2d(5, 5), OdGeVector2d(0, 3)), point));
  // Both are unbounded and their direction vectors have different lengths, which must not affect
  // the meeting point of y = 1 and x = 5.
  EXPECT_GE_NEAR(OdGePoint2d(5, 1), point);

  // The nearest point is the middle, (1, 1), at a distance of sqrt(2).
  EXPECT_NEAR(segment.distanceTo(OdGePoint2d(2, 0)), std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(segment.distanceTo(OdGePoint2d(3, 3)), std::sqrt(2.0), 1e-12);  // past the end
  // The unbounded line runs through (3, 3), so the distance that the segment measures from its end
  // disappears.
  EXPECT_NEAR(OdGeLine2d(OdGePoint2d(0, 0), OdGePoint2d(2, 2)).distanceTo(OdGePoint2d(3, 3)), 0.0,
              1e-12);
  EXPECT_TRUE(segment.isColinearTo(OdGeLine2d(OdGePoint2d(-1, -1), OdGeVector2d(3, 3))));

  // This changes the segment in place, so the end point and extents below belong to the moved one,
  // from (1, 0) to (3, 2).
  segment.transformBy(OdGeMatrix2d::translation(OdGeVector2d(1, 0)));
  EXPECT_GE_NEAR(OdGePoint2d(3, 2), segment.endPoint());
  OdGeExtents2d extents;
  segment.getGeomExtents(extents);
  EXPECT_GE_NEAR(OdGePoint2d(1, 0), extents.minPoint());
}

}  // namespace
