// Lengths and angles to text with the zero suppression each helper sets for
// its one call, and DIMZIN back as it was on every path.
#include "EditorSessionTest.h"

#include <kitbase/utils/NumberTexts.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace jwutads;

// Pi radians. The angle tests pass fractions of it, so that a quarter turn comes out as a round
// 100 grads and half of that as 45 degrees.
constexpr double kHalfTurn = 3.14159265358979323846;

// Starts each test from decimal lengths and decimal degrees, both with four places. A test
// therefore sets only the variable it is about, and the others explain the zeros in its expected
// texts.
class NumberTexts : public EditorSessionTest {
 protected:
  void SetUp() override {
    EditorSessionTest::SetUp();
    // A fatal failure here makes gtest skip the test body, so no text is compared under units that
    // were refused.
    ASSERT_EQ(setShort(L"LUNITS", 2), RTNORM);
    ASSERT_EQ(setShort(L"LUPREC", 4), RTNORM);
    ASSERT_EQ(setShort(L"AUNITS", 0), RTNORM);
    ASSERT_EQ(setShort(L"AUPREC", 4), RTNORM);
  }

  wchar_t buffer[64] = L"untouched";
};

TEST_F(NumberTexts, FormatRealUsesDimzinOneForTheCallAndPutsTheOldValueBack) {
  ASSERT_EQ(setShort(L"DIMZIN", 8), RTNORM);  // would drop the trailing zeros
  EXPECT_STREQ(FormatReal(12.5, buffer, 64), L"12.5000");
  // The value must be 8 again after the call, since the helper works by changing a variable of the
  // session.
  EXPECT_EQ(readShort(L"DIMZIN"), 8);

  // Architectural with DIMZIN 1 keeps zero feet.
  ASSERT_EQ(setShort(L"LUNITS", 4), RTNORM);
  // 3.5 inches is no feet, 3 whole inches and a half. LUPREC 4 allows sixteenths, and 8/16 is
  // written reduced as 1/2.
  EXPECT_STREQ(FormatReal(3.5, buffer, 64), L"0'-3 1/2\"");
  EXPECT_EQ(readShort(L"DIMZIN"), 8);
}

// The rows place the switch above 1e9 and no later than 2e9, by magnitude, since -2e9 switches
// too. Exactly 1e16 is the exception that goes back to the drawing's units, so a change to the
// limit must keep that one value apart.
TEST_F(NumberTexts, FormatRealSwitchesToScientificForLargeValues) {
  const struct {
    short lunits;
    double value;
    const wchar_t* text;
  } cases[] = {
      {2, 1e9, L"1000000000.0000"},
      {2, 2e9, L"2.0000E+09"},
      {4, -2e9, L"-2.0000E+09"},
      {2, 1e16, L"10000000000000000.0000"},  // the drawing's units at exactly 1e16
      {5, 1e16, L"10000000000000000"},
      {3, 1e16, L"1.0000E+16"},              // feet and inches cannot show it
      {4, -1e16, L"-1.0000E+16"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(setShort(L"LUNITS", c.lunits), RTNORM);
    const wchar_t* text = FormatReal(c.value, buffer, 64);
    ASSERT_NE(text, nullptr) << c.value;
    EXPECT_STREQ(text, c.text) << "LUNITS " << c.lunits << ", " << c.value;
  }
}

TEST_F(NumberTexts, FormattingFailuresStillPutDimzinBack) {
  ASSERT_EQ(setShort(L"DIMZIN", 3), RTNORM);
  wchar_t tiny[4] = L"abc";
  // The text 12.5000 has 7 characters and needs 8 with its terminator, against a room of 4. The
  // old abc must survive, so the helper may not leave a cut-off text behind.
  EXPECT_EQ(FormatReal(12.5, tiny, 4), nullptr) << "does not fit";
  EXPECT_STREQ(tiny, L"abc");
  // One radian is 57.2958 degrees at four places, which does not fit either.
  EXPECT_EQ(FormatAngle(1.0, tiny, 4), nullptr);
  EXPECT_EQ(kvxdbRToS(12.5, 2, 4, tiny, 4), RTERROR);
  EXPECT_EQ(formatRealOf3dsolid(12.5, tiny, 4, 1), RTERROR);
  // The buffer is large enough here, so only the unit number can cause the error.
  EXPECT_EQ(kvxdbRToS(12.5, 9, 4, buffer, 64), RTERROR) << "no such unit";
  EXPECT_STREQ(tiny, L"abc");
  // One read after all the failures is enough: a value left behind by an early call would be taken
  // for the old one by the later calls and still show here.
  EXPECT_EQ(readShort(L"DIMZIN"), 3);
}

TEST_F(NumberTexts, FormatAngleUsesDimzinOne) {
  ASSERT_EQ(setShort(L"DIMZIN", 8), RTNORM);
  EXPECT_STREQ(FormatAngle(kHalfTurn / 4, buffer, 64), L"45.0000");
  ASSERT_EQ(setShort(L"AUNITS", 2), RTNORM);
  // Half of pi is 90 degrees, which is 100 grads; the g is the mark of that unit.
  EXPECT_STREQ(FormatAngle(kHalfTurn / 2, buffer, 64), L"100.0000g");
  EXPECT_EQ(readShort(L"DIMZIN"), 8);
}

TEST_F(NumberTexts, KvxdbRToSUsesDimzinZero) {
  ASSERT_EQ(setShort(L"DIMZIN", 1), RTNORM);  // would write 1'-0"
  // Twelve inches are one foot and no inches. DIMZIN 0 leaves out the zero inches that the
  // drawing's own value 1 would keep.
  EXPECT_EQ(kvxdbRToS(12.0, 4, 4, buffer, 64), RTNORM);
  EXPECT_STREQ(buffer, L"1'");
  // The -1 for unit and precision takes LUNITS 2 and LUPREC 4 from SetUp, hence decimals with four
  // places.
  EXPECT_EQ(kvxdbRToS(15.5, -1, -1, buffer, 64), RTNORM) << "the drawing's units";
  EXPECT_STREQ(buffer, L"15.5000");
  EXPECT_EQ(readShort(L"DIMZIN"), 1);

  EXPECT_EQ(kvxdbRToS(12.0, 4, 4, nullptr, 64), RTERROR);
  EXPECT_EQ(readShort(L"DIMZIN"), 1);
}

TEST_F(NumberTexts, FormatRealOf3dsolidUsesTheCallersDimzin) {
  // The last argument is the DIMZIN for this call: 8 drops trailing zeros, so 12.5000 becomes
  // 12.5.
  EXPECT_EQ(formatRealOf3dsolid(12.5, buffer, 64, 8), RTNORM);
  EXPECT_STREQ(buffer, L"12.5");
  // 12 is 4 plus 8: the 4 drops the leading zero and the 8 the trailing ones, so 0.5000 becomes
  // .5.
  EXPECT_EQ(formatRealOf3dsolid(0.5, buffer, 64, 12), RTNORM);
  EXPECT_STREQ(buffer, L".5");
  EXPECT_EQ(readShort(L"DIMZIN"), 0);
}

// The rows for a precision lie on both sides of its limit. From one place on the limit is just
// under ten to the power of 15 minus the places: 1e14 at one place, 1e11 at four, 1e7 at eight.
// Zero places does not follow this and switches only just below 1e16.
TEST_F(NumberTexts, FormatRealOf3dsolidGoesScientificWhereDecimalsRunOutOfDigits) {
  const struct {
    short luprec;
    double value;
    bool scientific;
  } cases[] = {
      {0, 9999999999999990.0, false}, {0, 9999999999999992.0, true},
      {1, 99999999999999.8, false},   {1, 99999999999999.9, true},
      {2, 9999999999999.99, false},   {2, 9999999999999.995, true},
      {3, 999999999999.998, false},   {3, 999999999999.999, true},
      {4, 99999999999.9998, false},   {4, 99999999999.9999, true},
      {4, -99999999999.9999, true},
      {5, 9999999999.99999, false},   {5, 10000000000.0, true},
      {6, 999999999.999998, false},   {6, 999999999.999999, true},
      {7, 99999999.9999998, false},   {7, 99999999.9999999, true},
      {8, 9999999.99999999, false},   {8, 10000000.0, true},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(setShort(L"LUPREC", c.luprec), RTNORM);
    ASSERT_EQ(formatRealOf3dsolid(c.value, buffer, 64, 1), RTNORM) << c.value;
    // A plain decimal text has no letter E, so the letter alone tells the two forms apart.
    EXPECT_EQ(std::wstring(buffer).find(L'E') != std::wstring::npos, c.scientific)
        << "LUPREC " << c.luprec << ", " << c.value;
  }

  // Only decimal units switch.
  ASSERT_EQ(setShort(L"LUNITS", 4), RTNORM);
  ASSERT_EQ(setShort(L"LUPREC", 4), RTNORM);
  // 1e12 lies above the limit of about 1e11 for four places, so decimal units would have switched
  // here.
  ASSERT_EQ(formatRealOf3dsolid(1e12, buffer, 64, 1), RTNORM);
  EXPECT_EQ(std::wstring(buffer).find(L'E'), std::wstring::npos) << std::wstring(buffer).c_str();
}

// The result is the power of ten of the last decimal that is not zero when the value is printed
// with 17 significant digits: 1.25 gives -2. Whole numbers give 0 however large, and so do
// infinity and NaN.
TEST(FindRealLowestBit, CountsTheDecimalsTheRunTimePrints) {
  const struct {
    double value;
    int lowest;
  } cases[] = {
      {3.0, 0},       {1e20, 0},       {0.0, 0},         {1.25, -2},     {-0.5, -1},
      {0.125, -3},    {123.456, -3},   {0.0625, -4},
      // 0.1 prints as 0.10000000000000001: the 1 in the 17th place is a remnant.
      {0.1, -1},      {0.2, -1},
      // 0.3 prints as 0.29999999999999999 and 2.675 as 2.6749999999999998.
      {0.3, -17},     {2.675, -16},
      // Only the 17th place is forgiven: 1e-5 prints as 0.000010000000000000001.
      {1e-5, -21},
      {std::numeric_limits<double>::infinity(), 0},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(findRealLowestBit(c.value), c.lowest) << c.value;
}

TEST(IsEqual, IsTrueStrictlyWithinTheTolerance) {
  EXPECT_TRUE(IsEqual(1.0, 1.05, 0.1));
  EXPECT_TRUE(IsEqual(1.05, 1.0, 0.1));
  // 0.5 is exact in binary, so the difference equals the tolerance with no rounding to blur the
  // case.
  EXPECT_FALSE(IsEqual(0.0, 0.5, 0.5)) << "on the tolerance is not within it";
  // A consequence of the strict comparison: with tolerance 0 even a value and itself are not
  // equal.
  EXPECT_FALSE(IsEqual(2.0, 2.0, 0.0));
  EXPECT_TRUE(IsEqual(2.0, 2.0, 1e-12));
}

}  // namespace
