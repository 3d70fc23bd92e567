// Where the plot stamp's lines go: spot checks of the corners, the
// rotation rule (rotation 2 mirrors rotation 0 through the page's centre),
// the orientations kept, and the offsets taken from the paper's edge.
#include <printcore/engine/PlotStampPlacement.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

PlotStampMetrics stampPage(int placement, bool inverted, bool vertical, int rotation) {
  PlotStampMetrics metrics;
  metrics.placement = placement;
  metrics.inverted = inverted;
  metrics.vertical = vertical;
  metrics.rotation = rotation;
  metrics.a = 30;
  metrics.b = 20;
  metrics.W = 4000;
  metrics.H = 6000;
  metrics.w1 = 700;
  metrics.w2 = 500;
  metrics.h = 50;
  metrics.m = 45;
  return metrics;
}

struct PlacementCase {
  const char* name;
  PlotStampMetrics metrics;
  POINT line1, line2;
  // Tenths of a degree, as in a Windows LOGFONT, so 900 is a quarter turn. The sign counts in the
  // comparison: -900 and 2700 point the same way but are not equal here.
  int escapement;
  bool keepsOrientation;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the bytes of the struct.
void PrintTo(const PlacementCase& which, std::ostream* out) { *out << which.name; }

class StampPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(StampPlacement, PutsBothLinesWhereTheCornerAndRotationSay) {
  const PlotStampPlacement placed = placePlotStamp(GetParam().metrics);
  EXPECT_TRUE(placed.placed);
  EXPECT_EQ(placed.line1.x, GetParam().line1.x);
  EXPECT_EQ(placed.line1.y, GetParam().line1.y);
  EXPECT_EQ(placed.line2.x, GetParam().line2.x);
  EXPECT_EQ(placed.line2.y, GetParam().line2.y);
  EXPECT_EQ(placed.escapement, GetParam().escapement);
  EXPECT_EQ(placed.keepsSettingsOrientation, GetParam().keepsOrientation);
}

// a 30, b 20, W 4000, H 6000, w1 700, w2 500, h 50, m 45.
INSTANTIATE_TEST_SUITE_P(
    Corners, StampPlacement,
    ::testing::Values(
        // Two lines at the top left: line 2 at (a, b + h), line 1 below it.
        PlacementCase{"TopLeftTwoLines", stampPage(1, false, false, 0), {30, 120}, {30, 70}, 0, false},
        PlacementCase{"BottomLeftHorizontal", stampPage(0, false, false, 0), {30, 5935}, {30, 5885}, 0, false},
        PlacementCase{"BottomLeftVerticalKeepsItsOrientation", stampPage(0, false, true, 0), {130, 5980}, {80, 5980},
                      900, true},
        PlacementCase{"TopRightInvertedHorizontal", stampPage(2, true, false, 0), {3970, 65}, {3970, 115}, 1800, false},
        PlacementCase{"BottomRightInvertedVertical", stampPage(3, true, true, 0), {3870, 5280}, {3920, 5480}, 2700,
                      false},
        // Inverted vertical at the bottom left turned three quarters: line 1
        // at (W - w1 - b, H - m - a), escapement 0.
        PlacementCase{"BottomLeftInvertedVerticalRotation3", stampPage(0, true, true, 3), {4000 - 700 - 20, 6000 - 45 - 30},
                      {4000 - 500 - 20, 6000 - 45 - 50 - 30}, 0, false},
        PlacementCase{"TopLeftRotation1KeepsItsOrientation", stampPage(1, false, false, 1), {4000 - 120, 30},
                      {4000 - 70, 30}, -900, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected values come from the rotation 0 result itself, so this covers all sixteen
// combinations of corner and flags but relies on the Corners cases for absolute positions.
TEST(StampPlacementRule, RotationTwoMirrorsRotationZeroThroughThePageCentre) {
  for (int placement = 0; placement < 4; ++placement)
    for (bool inverted : {false, true})
      for (bool vertical : {false, true}) {
        const PlotStampPlacement upright = placePlotStamp(stampPage(placement, inverted, vertical, 0));
        const PlotStampPlacement turned = placePlotStamp(stampPage(placement, inverted, vertical, 2));
        // Added to each failure of this pass; without it nothing would tell the sixteen passes
        // apart.
        SCOPED_TRACE("placement " + std::to_string(placement) + (inverted ? " inverted" : "") +
                     (vertical ? " vertical" : ""));
        EXPECT_EQ(turned.line1.x, 4000 - upright.line1.x);
        EXPECT_EQ(turned.line1.y, 6000 - upright.line1.y);
        EXPECT_EQ(turned.line2.x, 4000 - upright.line2.x);
        EXPECT_EQ(turned.line2.y, 6000 - upright.line2.y);
        // The remainder keeps the sign of its left side: an upright 0 must become -1800, not 1800,
        // while 2700 becomes 900.
        EXPECT_EQ(turned.escapement, (upright.escapement - 1800) % 3600);
      }
}

// Each of the three metrics has just one value out of range: corner 4, rotation 4, then corner -1
// with a valid rotation.
TEST(StampPlacementRule, ACornerOrRotationOutsideZeroToThreeLeavesBothLinesAtTheOrigin) {
  for (const PlotStampMetrics& metrics : {stampPage(4, false, false, 0), stampPage(0, false, false, 4), stampPage(-1, true, true, 1)}) {
    const PlotStampPlacement placed = placePlotStamp(metrics);
    EXPECT_FALSE(placed.placed);
    EXPECT_EQ(placed.line1.x, 0);
    EXPECT_EQ(placed.line1.y, 0);
    EXPECT_EQ(placed.line2.x, 0);
    EXPECT_EQ(placed.line2.y, 0);
  }
}

// Upright, corner 0 gives a = 100 - 11 = 89 and b = 200 - 13 = 187. A quarter turn swaps the axes:
// at rotation 1 the same corner gives a = 100 - 13 = 87 and b = 200 - 17 = 183. The four strips
// differ so that a wrong edge shows.
TEST(StampPlacementRule, OffsetsFromThePaperEdgeLoseTheUnprintableStrips) {
  struct Case {
    int placement, rotation, a, b;
  };
  // RU 11, BU 13, OX 17, OY 19; a 100, b 200.
  for (const Case& each : {Case{0, 0, 89, 187}, Case{1, 0, 89, 181}, Case{2, 2, 83, 181}, Case{3, 0, 83, 187},
                           Case{0, 1, 87, 183}, Case{1, 3, 87, 189}, Case{2, 3, 87, 183}, Case{3, 1, 87, 189}}) {
    // The call changes both offsets in place, so each case has to start again from 100 and 200.
    int a = 100, b = 200;
    reducePlotStampOffsets(each.placement, each.rotation, 11, 13, 17, 19, a, b);
    EXPECT_EQ(a, each.a) << "placement " << each.placement << " rotation " << each.rotation;
    EXPECT_EQ(b, each.b) << "placement " << each.placement << " rotation " << each.rotation;
  }
}

}  // namespace
