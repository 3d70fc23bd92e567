/*
 * Tests for the rectangle functions and MulDiv, which work on plain values and need no DC. The
 * intersect, union and subtract tests run over tables of TwoRects, with the result prefilled so
 * that an unwritten one is noticed. Throughout, left and top belong to a rectangle while right and
 * bottom do not, which decides the cases with touching edges and with points on the border.
 */
#include "GdiTestSupport.h"

namespace {

// One case for a function of two rectangles: the inputs, the BOOL it returns and the rectangle it
// writes.
struct TwoRects {
  RECT a;
  RECT b;
  BOOL result;
  RECT expected;
};

class IntersectRectTest : public ::testing::TestWithParam<TwoRects> {};

TEST_P(IntersectRectTest, GivesTheCommonPartOrEmpty) {
  const TwoRects& c = GetParam();
  // No case expects 9, 9, 9, 9, so a function that leaves its output alone fails, also where the
  // result is empty and must be written as zeros.
  RECT out{9, 9, 9, 9};
  EXPECT_EQ(IntersectRect(&out, &c.a, &c.b), c.result);
  EXPECT_EQ(out, c.expected);
}

// The common part takes the larger left and top and the smaller right and bottom: 0 and 5 give 5,
// 10 and 15 give 10. The last case has a rectangle of zero width, which shares nothing even though
// it lies on the other's edge.
INSTANTIATE_TEST_SUITE_P(Cases, IntersectRectTest,
                         ::testing::Values(TwoRects{{0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}},
                                           TwoRects{{0, 0, 10, 10}, {2, 3, 4, 5}, TRUE, {2, 3, 4, 5}},
                                           // Touching edges share nothing: right and bottom are outside.
                                           TwoRects{{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}},
                                           TwoRects{{0, 0, 10, 10}, {20, 20, 30, 30}, FALSE, {0, 0, 0, 0}},
                                           TwoRects{{0, 0, 0, 10}, {0, 0, 10, 10}, FALSE, {0, 0, 0, 0}}));

class UnionRectTest : public ::testing::TestWithParam<TwoRects> {};

TEST_P(UnionRectTest, BoundsBothIgnoringEmptyOnes) {
  const TwoRects& c = GetParam();
  RECT out{9, 9, 9, 9};
  EXPECT_EQ(UnionRect(&out, &c.a, &c.b), c.result);
  EXPECT_EQ(out, c.expected);
}

// The third case has a second rectangle of zero width. It is left out, or the result would reach
// to (100, 200). With both empty the result is FALSE and all zero.
INSTANTIATE_TEST_SUITE_P(Cases, UnionRectTest,
                         ::testing::Values(TwoRects{{0, 0, 10, 10}, {20, 5, 30, 15}, TRUE, {0, 0, 30, 15}},
                                           TwoRects{{0, 0, 0, 0}, {20, 5, 30, 15}, TRUE, {20, 5, 30, 15}},
                                           TwoRects{{5, 5, 8, 8}, {100, 100, 100, 200}, TRUE, {5, 5, 8, 8}},
                                           TwoRects{{0, 0, 0, 0}, {1, 1, 1, 1}, FALSE, {0, 0, 0, 0}}));

class SubtractRectTest : public ::testing::TestWithParam<TwoRects> {};

// The result has to be one rectangle, so a is cut only where b takes a full strip off one side.
// FALSE means nothing is left.
TEST_P(SubtractRectTest, CutsOnlyWholeSides) {
  const TwoRects& c = GetParam();
  RECT out{9, 9, 9, 9};
  EXPECT_EQ(SubtractRect(&out, &c.a, &c.b), c.result);
  EXPECT_EQ(out, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SubtractRectTest,
                         ::testing::Values(
                             // b spans a's width and covers its top: the top goes.
                             TwoRects{{0, 0, 10, 10}, {-5, -5, 15, 4}, TRUE, {0, 4, 10, 10}},
                             TwoRects{{0, 0, 10, 10}, {-5, 6, 15, 15}, TRUE, {0, 0, 10, 6}},
                             TwoRects{{0, 0, 10, 10}, {-1, -1, 3, 11}, TRUE, {3, 0, 10, 10}},
                             TwoRects{{0, 0, 10, 10}, {7, -1, 11, 11}, TRUE, {0, 0, 7, 10}},
                             // A hole in the middle or a corner leaves a untouched.
                             TwoRects{{0, 0, 10, 10}, {3, 3, 6, 6}, TRUE, {0, 0, 10, 10}},
                             TwoRects{{0, 0, 10, 10}, {-1, -1, 5, 5}, TRUE, {0, 0, 10, 10}},
                             TwoRects{{0, 0, 10, 10}, {-5, -5, 15, 15}, FALSE, {0, 0, 0, 0}}));

TEST(RectHelpers, PointInRectExcludesRightAndBottom) {
  RECT r{10, 20, 30, 40};
  struct Case {
    // (29, 39) is the last point inside; x = 30 and y = 40 are already outside.
    POINT p;
    BOOL inside;
  } cases[] = {{{10, 20}, TRUE}, {{29, 39}, TRUE}, {{30, 20}, FALSE}, {{10, 40}, FALSE}, {{9, 25}, FALSE}};
  for (const Case& c : cases) EXPECT_EQ(PtInRect(&r, c.p), c.inside) << c.p.x << ',' << c.p.y;
  EXPECT_FALSE(PtInRect(nullptr, POINT{0, 0}));
}

TEST(RectHelpers, InflateOffsetAndEmptiness) {
  RECT r;
  SetRect(&r, 10, 10, 20, 30);
  // Sides move outwards by positive amounts and inwards by negative ones: x goes from 10..20 to
  // 8..22, y from 10..30 to 13..27.
  InflateRect(&r, 2, -3);
  EXPECT_EQ(r, (RECT{8, 13, 22, 27}));
  OffsetRect(&r, -8, 5);
  EXPECT_EQ(r, (RECT{0, 18, 14, 32}));
  RECT copy;
  CopyRect(&copy, &r);
  EXPECT_TRUE(EqualRect(&copy, &r));
  EXPECT_FALSE(IsRectEmpty(&r));
  // The width is 14, so taking 7 from both sides leaves left = right = 7. The height is still 14,
  // but one empty direction is enough.
  InflateRect(&r, -7, 0);
  EXPECT_TRUE(IsRectEmpty(&r));  // zero width
  SetRectEmpty(&r);
  EXPECT_EQ(r, (RECT{0, 0, 0, 0}));
  // A null rectangle counts as empty, while changing or comparing one fails.
  EXPECT_TRUE(IsRectEmpty(nullptr));
  EXPECT_FALSE(InflateRect(nullptr, 1, 1));
  EXPECT_FALSE(EqualRect(&r, nullptr));
}

TEST(MulDiv, RoundsHalfAwayFromZeroAndReportsFailure) {
  // Halves round away from zero on both sides: 30 / 4 = 7.5 gives 8 and -7.5 gives -8. Failure is
  // -1, for a zero denominator and for a result that does not fit: 0x40000000 * 4 / 2 is
  // 2147483648, one more than an int holds. A large product alone is no failure, as long as the
  // quotient fits.
  struct Case {
    int number, numerator, denominator, expected;
  } cases[] = {
      {10, 3, 4, 8},    // 7.5
      {-10, 3, 4, -8},  // -7.5
      {10, -3, 4, -8},
      {7, 1, 3, 2},  // 2.33
      {96, 120, 96, 120},
      {0x40000000, 4, 2, -1},          // overflows
      {2000000000, 3, 3, 2000000000},  // the product needs 64 bits
      {5, 1, 0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
        << c.number << '*' << c.numerator << '/' << c.denominator;
}

}  // namespace
