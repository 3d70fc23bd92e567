/*
 * Checks axis-aligned boxes in 3D and 2D: growing them from points and other boxes, transforming
 * them, and testing containment and separation. A new box is empty and counts as invalid until
 * something is added, and the empty state has to survive merging, transforming and queries.
 * Comparisons at the faces allow the default tolerance of 1e-10 unless a call passes its own.
 */
#include <drawing/GeAngle.h>
#include <drawing/GeExtents2d.h>
#include <drawing/GeExtents3d.h>
#include <drawing/GeMatrix2d.h>
#include <drawing/GeMatrix3d.h>

#include "GeTestSupport.h"

#include <cmath>

namespace {

// Shared by the tests and const, so a test that transforms it has to copy it first.
const OdGeExtents3d kUnitBox(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));

TEST(ExtentsTest, GrowsFromEmpty) {
  OdGeExtents3d box;
  EXPECT_FALSE(box.isValidExtents());
  box.addExt(OdGeExtents3d::kInvalid);
  EXPECT_FALSE(box.isValidExtents());  // an empty box adds nothing
  box.addPoint(OdGePoint3d(2, -1, 5));
  EXPECT_TRUE(box.isValidExtents());
  // The first point becomes both corners. The origin must not slip in as a leftover starting
  // value.
  EXPECT_GE_NEAR(OdGePoint3d(2, -1, 5), box.minPoint());
  EXPECT_GE_NEAR(OdGePoint3d(2, -1, 5), box.maxPoint());
  box.addPoints(OdGePoint3dArray{OdGePoint3d(0, 3, 5), OdGePoint3d(1, 1, -2)});
  box.addExt(kUnitBox);
  // Each axis is merged on its own: x comes from 0 and 2, y from -1 and 3, z from -2 and 5, so
  // neither corner is one of the added points.
  EXPECT_GE_NEAR(OdGePoint3d(0, -1, -2), box.minPoint());
  EXPECT_GE_NEAR(OdGePoint3d(2, 3, 5), box.maxPoint());
  EXPECT_GE_NEAR(OdGePoint3d(1, 1, 1.5), box.center());
  EXPECT_GE_NEAR(OdGeVector3d(2, 4, 7), box.diagonal());

  OdGeExtents3d spanned;
  // The arguments are not ordered corners: the smaller value is taken per axis, here 0 from the
  // second, 0 from the first and 2 from the second.
  spanned.comparingSet(OdGePoint3d(1, 0, 5), OdGePoint3d(0, 1, 2));
  EXPECT_GE_NEAR(OdGePoint3d(0, 0, 2), spanned.minPoint());
  EXPECT_GE_NEAR(OdGePoint3d(1, 1, 5), spanned.maxPoint());
}

TEST(ExtentsTest, TransformedBoxHoldsTheTransformedCorners) {
  struct Case {
    const char* name;
    OdGeMatrix3d m;
    OdGePoint3d min, max;
  } cases[] = {
      {"moved", OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3)), {1, 2, 3}, {2, 3, 4}},
      {"turned 45 degrees", OdGeMatrix3d::rotation(kPi / 4, OdGeVector3d::kZAxis),
       {-std::sqrt(0.5), 0, 0}, {std::sqrt(0.5), std::sqrt(2.0), 1}},
      {"mirrored", OdGeMatrix3d::mirroring(OdGePoint3d::kOrigin), {-1, -1, -1}, {0, 0, 0}},
      {"scaled about the center", OdGeMatrix3d::scaling(3.0, OdGePoint3d(0.5, 0.5, 0.5)),
       {-1, -1, -1}, {2, 2, 2}},
  };
  // All corners have to be transformed, not just min and max. Turned by 45 degrees, (0, 0) and (1,
  // 1) both land on x = 0, and the width comes from (1, 0) and (0, 1) at plus and minus sqrt(0.5).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdGeExtents3d box = kUnitBox;
    box.transformBy(c.m);
    EXPECT_GE_NEAR(c.min, box.minPoint());
    EXPECT_GE_NEAR(c.max, box.maxPoint());
  }
  OdGeExtents3d empty;
  // An empty box must stay empty, whatever the matrix would make of its corner values.
  EXPECT_FALSE(empty.transformBy(OdGeMatrix3d::scaling(2.0)).isValidExtents());
}

TEST(ExtentsTest, ContainmentAndDisjointness) {
  // A gap on one axis is enough to be disjoint: the box from -3 to (-2, 0.5, 0.5) overlaps in y
  // and z but not in x. The empty box is inside nothing and apart from the unit box.
  struct Case {
    OdGeExtents3d other;
    bool contained, disjoint;
  } cases[] = {
      {{{0.2, 0.2, 0.2}, {0.8, 0.8, 0.8}}, true, false},
      {{{0.5, 0.5, 0.5}, {2, 2, 2}}, false, false},
      {{{1 + 5e-11, 0, 0}, {2, 1, 1}}, false, false},  // touching within tolerance
      {{{1 + 1e-6, 0, 0}, {2, 1, 1}}, false, true},
      {{{-3, -3, -3}, {-2, 0.5, 0.5}}, false, true},
      {OdGeExtents3d::kInvalid, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kUnitBox.contains(c.other), c.contained) << c.other.minPoint().x;
    EXPECT_EQ(kUnitBox.isDisjoint(c.other), c.disjoint) << c.other.minPoint().x;
    // Swapping the two boxes must not change the answer, including when one of them is empty.
    EXPECT_EQ(c.other.isDisjoint(kUnitBox), c.disjoint) << c.other.minPoint().x;
  }
  EXPECT_TRUE(kUnitBox.contains(OdGePoint3d(1 + 5e-11, 0.5, 0)));
  EXPECT_FALSE(kUnitBox.contains(OdGePoint3d(1.001, 0.5, 0)));
  EXPECT_TRUE(kUnitBox.contains(OdGePoint3d(1.001, 0.5, 0), OdGeTol(0.01)));
  EXPECT_FALSE(OdGeExtents3d::kInvalid.contains(OdGePoint3d::kOrigin));
}

TEST(ExtentsTest, TwoDimensionalRectangles) {
  OdGeExtents2d rect;
  EXPECT_FALSE(rect.isValidExtents());
  rect.addPoint(OdGePoint2d(0, 0)).addPoint(OdGePoint2d(2, 1));
  EXPECT_GE_NEAR(OdGePoint2d(1, 0.5), rect.center());
  // A quarter turn maps (x, y) to (-y, x), so the 2 by 1 rectangle becomes 1 wide and 2 high, left
  // of the y axis.
  rect.transformBy(OdGeMatrix2d::rotation(kHalfPi));
  EXPECT_GE_NEAR(OdGePoint2d(-1, 0), rect.minPoint());
  EXPECT_GE_NEAR(OdGePoint2d(0, 2), rect.maxPoint());
  EXPECT_TRUE(rect.contains(OdGePoint2d(-0.5, 1.5)));
  EXPECT_TRUE(rect.isDisjoint(OdGeExtents2d(OdGePoint2d(1, 1), OdGePoint2d(2, 2))));
  // The overlap here is x from -1 to 0 and y from 1 to 2, with neither rectangle inside the other.
  EXPECT_FALSE(rect.isDisjoint(OdGeExtents2d(OdGePoint2d(-2, 1), OdGePoint2d(0, 5))));
}

}  // namespace
