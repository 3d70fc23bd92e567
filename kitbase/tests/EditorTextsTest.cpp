// Number and point texts, trimming, special string input, point
// tolerances relative to size and to pixels, and temporary markers.
#include "EditorSessionTest.h"

#include <kitbase/utils/DrawTempEnts.h>
#include <kitbase/utils/EditorTexts.h>
#include <kitbase/utils/PointTolerance.h>

#include <host/System.h>
#include <host/TemporaryGraphics.h>

#include <cmath>
#include <cwchar>
#include <ostream>

namespace {

using EditorTexts = EditorSessionTest;

TEST_F(EditorTexts, NumbersAndPointsAreWrittenAsTheHostWritesThem) {
  EXPECT_EQ(kvUtReal2String(2.5, 2, 3), L"2.500");
  double point[3] = {1, -2.25, 3};
  EXPECT_EQ(kvUt2dPoint2String(point, 2, 2), L"1.00,-2.25");
  // -2.25 is exact in binary, so one decimal is a true tie, and it goes away from zero to -2.3;
  // rounding ties to even would give -2.2.
  EXPECT_EQ(kvUt3dPoint2String(point, 2, 1), L"1.0,-2.3,3.0");
}

// One text and what is left after trimming at the start, at the end and at both. A null characters
// field asks for the default set, spaces; otherwise each character counts by itself, in whatever
// order, so the set *- also takes the tail -*.
struct TrimCase {
  const char* name;
  const wchar_t* text;
  const wchar_t* characters;
  const wchar_t* left;
  const wchar_t* right;
  const wchar_t* both;
};
std::ostream& operator<<(std::ostream& out, const TrimCase& c) { return out << c.name; }

class Trimming : public ::testing::TestWithParam<TrimCase> {};

TEST_P(Trimming, TakesTheSetFromEachEnd) {
  const TrimCase& c = GetParam();
  // Trimming works in the caller's buffer, so each function gets its own writable copy. A case
  // text may have at most 63 characters besides its terminator.
  wchar_t left[64], right[64], both[64];
  std::wcscpy(left, c.text);
  std::wcscpy(right, c.text);
  std::wcscpy(both, c.text);
  kvUtTrimLeftString(left, c.characters);
  kvUtTrimRightString(right, c.characters);
  kvUtTrimString(both, c.characters);
  EXPECT_STREQ(left, c.left);
  EXPECT_STREQ(right, c.right);
  EXPECT_STREQ(both, c.both);
}

const TrimCase kTrimCases[] = {
    {"SpacesByDefault", L"  a b  ", nullptr, L"a b  ", L"  a b", L"a b"},
    {"OnlySpaces", L"    ", nullptr, L"", L"", L""},
    {"OwnSet", L"*-x-*", L"*-", L"x-*", L"*-x", L"x"},
    {"NothingToTrim", L"abc", L"xyz", L"abc", L"abc", L"abc"},
    {"Empty", L"", nullptr, L"", L"", L""},
};
INSTANTIATE_TEST_SUITE_P(Cases, Trimming, ::testing::ValuesIn(kTrimCases),
                         [](const ::testing::TestParamInfo<TrimCase>& info) { return info.param.name; });

TEST(TrimmingNull, ANullTextIsLeftAlone) {
  // There is no result to check: the calls pass by returning.
  kvUtTrimString(nullptr, nullptr);
  kvUtTrimLeftString(nullptr, L" ");
  kvUtTrimRightString(nullptr, L" ");
}

TEST_F(EditorTexts, SpecialStringInputIsOnOnlyForThePrompt) {
  input(L"two words\nshort");
  wchar_t text[133] = {};
  ASSERT_EQ(vcmdGetStringSpecial(1, L"\nName: ", text), RTNORM);
  EXPECT_STREQ(text, L"two words");
  EXPECT_FALSE(CJwSystem::instance()->documentContext().specialInput());
  wchar_t small[4] = {};
  // A buffer size of 0 has no room even for the terminator and is refused. Below, size 4 just fits
  // abc and its terminator.
  EXPECT_EQ(vcmdGetStringBSpedial(0, L"\nName: ", small, 0), RTERROR);
  input(L"abc");
  ASSERT_EQ(vcmdGetStringBSpedial(0, L"\nName: ", small, 4), RTNORM);
  EXPECT_STREQ(small, L"abc");
}

TEST(PointTolerance, GrowsWithTheDistanceFromTheOrigin) {
  // Close to the origin the base tolerance stays as it is; multiplied by 1e-4 it would shrink to
  // 1e-7. At 1e6 the base of 1e-6 grows to 1.0, so a gap of 0.5 counts as equal and one of 2 does
  // not. The vector tolerance stays at 1e-10.
  EXPECT_DOUBLE_EQ(guUtGetPointEqTol(OdGePoint3d(1e-4, 0, 0), 1e-3).equalPoint(), 1e-3);
  EXPECT_NEAR(guUtGetPointEqTol(OdGePoint3d(1e6, 0, 0), 1e-6).equalPoint(), 1.0, 1e-12);
  EXPECT_DOUBLE_EQ(guUtGetPointEqTol(OdGePoint3d(1e6, 0, 0), 1e-6).equalVector(), 1e-10);
  double far[3] = {1e6, 0, 0}, nearby[3] = {1e6 + 0.5, 0, 0}, apart[3] = {1e6 + 2, 0, 0};
  EXPECT_TRUE(kvUtIsPoint3dEq(far, nearby, 1e-6));
  EXPECT_FALSE(kvUtIsPoint3dEq(far, apart, 1e-6));
  double a[3] = {1, 1, 1}, b[3] = {1, 1, 1.001};
  EXPECT_FALSE(kvUtIsPoint3dEq(a, b, 1e-6));
  EXPECT_TRUE(kvUtIsPoint3dEq(a, b, 1e-2));
}

// VIEWSIZE 9 on a screen 800 pixels high: a pixel is 0.01125.
TEST_F(EditorTexts, PixelClosenessFollowsTheView) {
  // 0.05 / 0.01125 is about 4.4 pixels, so it lies within 5 and beyond 4.
  EXPECT_TRUE(kvedPixelIsClosed(OdGePoint2d(0, 0), OdGePoint2d(0.05, 0), 5));
  EXPECT_FALSE(kvedPixelIsClosed(OdGePoint2d(0, 0), OdGePoint2d(0.05, 0), 4));
  // Points apart along the view direction only are one point on the screen.
  EXPECT_TRUE(kvedPixelIsClosed(OdGePoint3d(1, 1, 0), OdGePoint3d(1, 1, 50), 1));
  // 0.2 units are about 17.8 pixels.
  EXPECT_FALSE(kvedPixelIsClosed(OdGePoint3d(1, 1, 0), OdGePoint3d(1.2, 1, 0), 10));
  OdGePoint2d display;
  kvedWcs2Dcs(OdGePoint3d(7, 2, 3), display);
  const OdGeMatrix3d toDisplay = jwtfWcs2Dcs();
  const OdGePoint3d expected = toDisplay * OdGePoint3d(7, 2, 3);
  EXPECT_NEAR(display.x, expected.x, 1e-12);
  EXPECT_NEAR(display.y, expected.y, 1e-12);
}

class TempMarkers : public EditorSessionTest {
 protected:
  void SetUp() override {
    EditorSessionTest::SetUp();
    // Vectors from earlier drawing would shift the indices that from and to read.
    zarnClearTemporaryVectors();
  }
  static OdGePoint3d from(size_t i) {
    const auto& v = zarnTemporaryVectors()[i];
    return OdGePoint3d(v.from[0], v.from[1], v.from[2]);
  }
  static OdGePoint3d to(size_t i) {
    const auto& v = zarnTemporaryVectors()[i];
    return OdGePoint3d(v.to[0], v.to[1], v.to[2]);
  }
};

// In the plan view a display point is a world point moved in the plane.
TEST_F(TempMarkers, AForkIsACrossOfAViewSizeOverTwentyFive) {
  const double point[3] = {1, 1, 0};
  ASSERT_EQ(CKvDrawTempEnts::drawFork(point, 2, 1), RTNORM);
  ASSERT_EQ(zarnTemporaryVectors().size(), 2u);
  // Half of the arms' extent: 9 / 25 / 2 = 0.18, so the cross reaches from 0.82 to 1.18 in x and
  // y.
  const double h = 9.0 / 25 / 2;
  EXPECT_TRUE(from(0).isEqualTo(OdGePoint3d(1 - h, 1 + h, 0)));
  EXPECT_TRUE(to(0).isEqualTo(OdGePoint3d(1 + h, 1 - h, 0)));
  EXPECT_TRUE(from(1).isEqualTo(OdGePoint3d(1 - h, 1 - h, 0)));
  EXPECT_TRUE(to(1).isEqualTo(OdGePoint3d(1 + h, 1 + h, 0)));
  EXPECT_EQ(zarnTemporaryVectors()[0].colour, 2);
  EXPECT_EQ(zarnTemporaryVectors()[1].highlight, 1);
  EXPECT_EQ(CKvDrawTempEnts::clear(), RTNORM);
  EXPECT_TRUE(zarnTemporaryVectors().empty());
}

TEST_F(TempMarkers, AnArrowHasAShaftAndTwoBarbsAtTheTip) {
  const double point[3] = {0, 0, 0};
  ASSERT_EQ(CKvDrawTempEnts::drawArrow(point, OdGeVector3d(0, 3, 0), 1, 0), RTNORM);
  ASSERT_EQ(zarnTemporaryVectors().size(), 3u);
  // The direction's length of 3 plays no part: the shaft is 1.125 long by the view size and
  // centred on the point, from y -0.5625 to 0.5625.
  const double length = 9.0 / 8;
  EXPECT_TRUE(from(0).isEqualTo(OdGePoint3d(0, -length / 2, 0)));
  EXPECT_TRUE(to(0).isEqualTo(OdGePoint3d(0, length / 2, 0)));
  // Each barb is a sixth of the shaft, 0.1875, at 30 degrees to it. That puts its start about
  // 0.162 behind the tip and 0.094 to the side.
  const double back = length / 6 * std::cos(3.14159265358979323846 / 6);
  const double side = length / 6 * std::sin(3.14159265358979323846 / 6);
  EXPECT_TRUE(from(1).isEqualTo(OdGePoint3d(side, length / 2 - back, 0)));
  EXPECT_TRUE(from(2).isEqualTo(OdGePoint3d(-side, length / 2 - back, 0)));
  EXPECT_TRUE(to(2).isEqualTo(OdGePoint3d(0, length / 2, 0)));
}

}  // namespace
