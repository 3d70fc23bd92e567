// The arithmetic behind the command dialogs' layouts: which fraction a flag
// word names, the part of a size change a fraction or a percentage gives,
// and where the rules put a control.
#include <kitbase/ui/ControlLayout.h>

#include <mfc/Rect.h>

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(ControlLayoutArithmetic, FractionCodeTakesTheFirstOfHalfThirdTwoThirds) {
  const struct {
    int flags;
    int code;
  } cases[] = {
      {0x00, 0},  {0x01, 0},  {0x0F, 0},  {0x10, 16}, {0x20, 32}, {0x40, 64},
      {0x30, 16}, {0x50, 16}, {0x60, 32}, {0x70, 16}, {0x49, 64}, {0x80, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(kvLayoutFractionCode(c.flags), c.code) << "flags 0x" << std::hex << c.flags;
}

TEST(ControlLayoutArithmetic, FractionPartsTruncateTowardZero) {
  const struct {
    int d;
    int code;
    int part;
  } cases[] = {
      {7, 0, 7},    {-7, 0, -7},  {7, 99, 7},  // the whole change, also for an unknown code
      {7, 16, 3},   {-7, 16, -3}, {1, 16, 0},   {-1, 16, 0},   {8, 16, 4},
      {7, 32, 2},   {-7, 32, -2}, {2, 32, 0},   {-2, 32, 0},   {9, 32, 3},
      {7, 64, 4},   {-7, 64, -4}, {3, 64, 2},   {-3, 64, -2},  {1, 64, 0},  {9, 64, 6},
      {0, 16, 0},   {0, 64, 0},
      {INT_MAX, 64, 1431655764}, {INT_MIN, 16, INT_MIN / 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kvLayoutFractionPart(c.d, c.code), c.part) << "d " << c.d << ", code " << c.code;
}

TEST(ControlLayoutArithmetic, PercentPartsTruncateTowardZeroAndAllowAnyPercentage) {
  const struct {
    int d;
    int percent;
    int part;
  } cases[] = {
      {7, 50, 3},      {-7, 50, -3},   {7, 100, 7},    {7, 0, 0},        {10, 33, 3},   {-10, 33, -3},
      {200, 150, 300}, {7, -50, -3},   {-7, -50, 3},   {99, 1, 0},       {100, 1, 1},
      {100000, 100000, 100000000},                     // the product overflows 32 bits
      {INT_MAX, 200, INT_MAX},         {INT_MIN, 200, INT_MIN},  // held at the coordinate's limits
  };
  for (const auto& c : cases)
    EXPECT_EQ(kvLayoutPercentPart(c.d, c.percent), c.part) << "d " << c.d << ", percent " << c.percent;
}

TEST(ControlLayoutArithmetic, MovesShiftBothEdgesAndStretchesOnlyTheFarOne) {
  ControlLayout layout;
  layout.rect = RECT{10, 20, 50, 40};
  const struct {
    const char* what;
    int flags, moveX, moveY, stretchX, stretchY;
    int dx, dy;
    RECT expected;
  } cases[] = {
      {"no rule", 0, 0, 0, 0, 0, 30, 30, {10, 20, 50, 40}},
      {"move x whole", kKvLayoutMoveX, 0, 0, 0, 0, 30, 9, {40, 20, 80, 40}},
      {"move y third", kKvLayoutMoveY, 0, 32, 0, 0, 30, 9, {10, 23, 50, 43}},
      {"stretch x two thirds", kKvLayoutStretchX, 0, 0, 64, 0, 30, 9, {10, 20, 70, 40}},
      {"stretch y half", kKvLayoutStretchY, 0, 0, 0, 16, 30, 9, {10, 20, 50, 44}},
      {"move and stretch x by half", kKvLayoutMoveX | kKvLayoutStretchX, 16, 0, 16, 0, 7, 0, {13, 20, 56, 40}},
      {"shrinking", kKvLayoutMoveX | kKvLayoutStretchY, 32, 0, 0, 0, -7, -5, {8, 20, 48, 35}},
  };
  for (const auto& c : cases) {
    layout.flags = c.flags;
    layout.moveXFraction = c.moveX;
    layout.moveYFraction = c.moveY;
    layout.stretchXFraction = c.stretchX;
    layout.stretchYFraction = c.stretchY;
    EXPECT_EQ(CRect(kvLaidOutRect(layout, c.dx, c.dy)), CRect(c.expected)) << c.what;
  }
}

TEST(ControlLayoutArithmetic, TabLayoutsUseTheirPercentagesPerRule) {
  TabControlLayout layout;
  layout.rect = RECT{10, 20, 50, 40};
  layout.flags = kKvLayoutMoveX | kKvLayoutMoveY | kKvLayoutStretchX | kKvLayoutStretchY;
  layout.moveXPercent = 50;
  layout.moveYPercent = 0;
  layout.stretchXPercent = 25;
  layout.stretchYPercent = 100;
  // Moves 50% of 7 = 3 to the right, then the right edge grows by 25% of 7 = 1.
  EXPECT_EQ(CRect(kvLaidOutRect(layout, 7, 9)), CRect(13, 20, 54, 49));
  EXPECT_EQ(CRect(kvLaidOutRect(layout, -7, -9)), CRect(7, 20, 46, 31));
}

}  // namespace
