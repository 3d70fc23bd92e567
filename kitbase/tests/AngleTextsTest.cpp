// kitbase's own angle texts and their reading: degrees, grads, radians and
// degrees/minutes/seconds, as tables.
#include "EditorSessionTest.h"

#include <kitbase/utils/AngleTexts.h>
#include <kitbase/utils/TypedNumbers.h>

#include <cmath>
#include <cwchar>
#include <string>
#include <drawing/GeAngle.h>

namespace {

using namespace jwutads;


// Expected angles are built here from degrees, the unit the tables are easiest to read in: 180
// gives kPi, 45 gives kPi / 4.
double radians(double degrees) { return degrees / 180.0 * kPi; }
// Adds minutes and seconds to the degrees as positive parts, so a negative angle needs its minus
// before the call: -dms(10, 30, 0) is -10.5 degrees, while dms(-10, 30, 0) would be -9.5.
double dms(double d, double m, double s) { return radians(d + m / 60.0 + s / 3600.0); }

class AngleTexts : public EditorSessionTest {
 protected:
  // Puts the drawing at unit 0 and precision 0 before each test. A test that passes -1 for either
  // has to set its own values first, and these zeros make a forgotten setting show up in the text.
  void SetUp() override {
    EditorSessionTest::SetUp();
    ASSERT_EQ(setShort(L"AUNITS", 0), RTNORM);
    ASSERT_EQ(setShort(L"AUPREC", 0), RTNORM);
  }
  // Keeps its content between calls within one test, which lets a test write a marker text and
  // find it again after refused calls.
  wchar_t buffer[64] = L"";
};

// One angle of 45 degrees goes through each unit: 0 degrees, 1 degrees/minutes/seconds, 2 grads
// (45 / 0.9 = 50), 3 radians (0.7854) and 4 bearings. The other rows hold the sign, a value above
// 360 and rounding to no decimals.
TEST_F(AngleTexts, AngleToTextByUnit) {
  const struct {
    double radians;
    int unit;
    int precision;
    const wchar_t* text;
  } cases[] = {
      {kPi / 4, 0, 2, L"45.00"},
      {kPi / 4, 2, 2, L"50.00g"},
      {kPi / 4, 3, 4, L"0.7854r"},
      {kPi / 4, 1, 4, L"45d0'0\""},
      {kPi / 4, 4, 2, L"N 45d0' E"},
      {radians(540), 0, 0, L"540"},  // not taken into a full turn
      {-kPi / 2, 0, 1, L"-90.0"},
      {kPi, 3, 0, L"3r"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(angleF2S(c.radians, c.unit, c.precision, buffer, 64), RTNORM) << c.unit;
    EXPECT_STREQ(buffer, c.text) << "unit " << c.unit << ", precision " << c.precision;
  }
}

// A unit or precision of -1 stands for AUNITS or AUPREC, here grads with one decimal, hence 50.0g.
// No other negative value has that meaning. A bad unit answers RTREJ; a bad precision, angle or
// buffer answers RTERROR.
TEST_F(AngleTexts, AngleToTextTakesTheDrawingsUnitsAndRefusesOthers) {
  ASSERT_EQ(setShort(L"AUNITS", 2), RTNORM);
  ASSERT_EQ(setShort(L"AUPREC", 1), RTNORM);
  EXPECT_EQ(angleF2S(kPi / 4, -1, -1, buffer, 64), RTNORM);
  EXPECT_STREQ(buffer, L"50.0g");

  // One marker serves all the refused calls below: none of them may write, so a single comparison
  // after the last is enough.
  wcscpy(buffer, L"kept");
  EXPECT_EQ(angleF2S(kPi / 4, 5, 2, buffer, 64), RTREJ);
  EXPECT_EQ(angleF2S(kPi / 4, -2, 2, buffer, 64), RTREJ);
  EXPECT_EQ(angleF2S(kPi / 4, 0, -3, buffer, 64), RTERROR);
  EXPECT_EQ(angleF2S(NAN, 0, 2, buffer, 64), RTERROR);
  EXPECT_EQ(angleF2S(kPi / 4, 0, 2, nullptr, 64), RTERROR);
  EXPECT_STREQ(buffer, L"kept");
}

TEST_F(AngleTexts, EveryUnitHonoursTheBufferSize) {
  const struct {
    int unit;
    int precision;
    const wchar_t* text;
  } cases[] = {
      {0, 2, L"45.00"}, {1, 4, L"45d0'0\""}, {2, 2, L"50.00g"}, {3, 4, L"0.7854r"}, {4, 2, L"N 45d0' E"},
  };
  for (const auto& c : cases) {
    // The size counts the terminator: 45.00 has five characters and needs 6.
    const unsigned fits = static_cast<unsigned>(std::wcslen(c.text) + 1);
    wchar_t guarded[32];
    std::wmemset(guarded, L'#', 32);
    // The short size has to be tried first, while the array still holds only # marks; the call
    // that succeeds overwrites them.
    EXPECT_EQ(angleF2S(kPi / 4, c.unit, c.precision, guarded, fits - 1), RTERROR) << c.unit;
    for (wchar_t ch : guarded) ASSERT_EQ(ch, L'#') << "unit " << c.unit << " wrote into a buffer too small";
    EXPECT_EQ(angleF2S(kPi / 4, c.unit, c.precision, guarded, fits), RTNORM) << c.unit;
    EXPECT_STREQ(guarded, c.text);
    EXPECT_EQ(guarded[fits], L'#') << "nothing past the size";
  }
}

// Precision picks the smallest part shown: 0 degrees, 2 minutes, 3 and 4 whole seconds, and above
// 4 the seconds get precision minus 4 decimals. So 45.5042 degrees is 46d at 0 and 45d30' at 2.
// Rounding happens on the smallest part and carries upwards: 10d59'59.6" becomes 60 seconds, then
// 60 minutes, then 11d0'0".
TEST_F(AngleTexts, DegreesMinutesSecondsByPrecision) {
  const struct {
    double radians;
    int precision;
    const wchar_t* text;
  } cases[] = {
      {radians(45.5042), 0, L"46d"},
      {radians(45.5042), 2, L"45d30'"},
      {dms(45, 30, 15), 4, L"45d30'15\""},
      {dms(45, 30, 15), 3, L"45d30'15\""},
      {dms(45, 30, 15.12), 5, L"45d30'15.1\""},
      {dms(45, 30, 15.12), 8, L"45d30'15.1200\""},
      {radians(45), 4, L"45d0'0\""},
      // Seconds and minutes that round up to 60 carry.
      {radians(29.9999), 2, L"30d0'"},
      {radians(29.9999), 4, L"30d0'0\""},
      {dms(10, 59, 59.6), 4, L"11d0'0\""},
      {dms(10, 59, 59.996), 6, L"11d0'0.00\""},
      {dms(10, 58, 59.996), 6, L"10d59'0.00\""},
      // The sign stands before the degrees only.
      {radians(-10.5), 2, L"-10d30'"},
      {-dms(10, 59, 59.6), 4, L"-11d0'0\""},
      // Also below one degree.
      {radians(-0.5), 2, L"-0d30'"},
      {radians(-0.99999), 2, L"-1d0'"},
      {radians(-0.000001), 2, L"0d0'"},
      {radians(-0.3), 0, L"-0d"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dmsAngleF2S(c.radians, c.precision, buffer, 64), RTNORM) << c.precision;
    EXPECT_STREQ(buffer, c.text) << "precision " << c.precision;
  }
}

TEST_F(AngleTexts, DegreesMinutesSecondsRefusals) {
  wcscpy(buffer, L"kept");
  EXPECT_EQ(dmsAngleF2S(1.0, 9, buffer), RTERROR) << "precision above 8";
  EXPECT_EQ(dmsAngleF2S(1.0, -2, buffer), RTERROR);
  // Whole degrees stop at the range of a 32-bit int, 2147483647; 3e9 lies above it.
  EXPECT_EQ(dmsAngleF2S(radians(3e9), 2, buffer), RTERROR) << "beyond the degrees a text holds";
  EXPECT_EQ(dmsAngleF2S(INFINITY, 2, buffer), RTERROR);
  EXPECT_EQ(dmsAngleF2S(1.0, 2, nullptr), RTERROR);
  EXPECT_EQ(dmsAngleF2S(dms(45, 30, 15), 4, buffer, 9), RTERROR) << "nine characters and the terminator";
  EXPECT_STREQ(buffer, L"kept");

  // SetUp left AUPREC at 0, which would give 46d; the minutes in the result prove that -1 reads
  // the new value.
  ASSERT_EQ(setShort(L"AUPREC", 2), RTNORM);
  EXPECT_EQ(dmsAngleF2S(radians(45.5042), -1, buffer), RTNORM);
  EXPECT_STREQ(buffer, L"45d30'");
}

// The caller gives no size here, so its array must hold kDmsTextCapacity characters. The angle
// comes out as a minus, ten digits of degrees, 59 minutes and about 59.64 seconds with four
// decimals: 23 characters before the terminator.
TEST_F(AngleTexts, TheThreeArgumentFormWritesAtMostItsCapacity) {
  // The longest text there is: the most degrees, four decimals of seconds.
  wchar_t guarded[kDmsTextCapacity + 8];
  std::wmemset(guarded, L'#', kDmsTextCapacity + 8);
  EXPECT_EQ(dmsAngleF2S(-radians(2147483646.9999), 8, guarded), RTNORM);
  // Strictly less, because the terminator needs a place within the capacity as well.
  EXPECT_LT(std::wcslen(guarded), kDmsTextCapacity);
  for (unsigned i = kDmsTextCapacity; i < kDmsTextCapacity + 8; ++i) EXPECT_EQ(guarded[i], L'#');
}

// Accepts an optional leading minus, digits and at most one point. Digits may be missing, so a
// lone minus or point passes, while the empty text, blanks, a plus, an exponent and a full-width
// digit do not.
TEST(IsNumber, PlainDecimalNumbersOnly) {
  for (const wchar_t* text : {L"0", L"12", L"-12", L"1.5", L".5", L"-.5", L"5.", L"-", L".", L"-."})
    EXPECT_TRUE(isNumber(text)) << std::wstring(text).size();
  for (const wchar_t* text : {L"", L"+1", L"1e5", L"1.2.3", L" 1", L"1 ", L"1-", L"--1", L"..", L"abc", L"１"})
    EXPECT_FALSE(isNumber(text)) << std::wstring(text).size();
  EXPECT_FALSE(isNumber(nullptr));
}

// The unit applies only to a bare number: 50 in grads is 45 degrees. A suffix or marks win over
// it, in either case and with blanks around, so 100G is 90 degrees even with unit 3. Blank text or
// a suffix alone is RTNONE, malformed text RTERROR. The bearing S45W starts at south, 270 degrees,
// and turns 45 towards west to 225.
TEST_F(AngleTexts, TextToAngle) {
  const struct {
    const wchar_t* text;
    int unit;
    int status;
    double degrees;
  } cases[] = {
      {L"45", 0, RTNORM, 45},
      {L"45", 1, RTNORM, 45},
      {L"45", 4, RTNORM, 45},
      {L"50", 2, RTNORM, 45},
      {L"-90", 0, RTNORM, -90},
      {L"45", 5, RTREJ, 0},
      {L"100g", 0, RTNORM, 90},
      {L" 100G ", 3, RTNORM, 90},
      {L"g", 0, RTNONE, 0},
      {L"", 0, RTNONE, 0},
      {L"  \t", 0, RTNONE, 0},
      {L"1.2.3g", 0, RTERROR, 0},
      {L"10d30'", 3, RTNORM, 10.5},  // marks override the unit
      {L"-10d30'", 0, RTNORM, -10.5},
      {L"N45dE", 0, RTNORM, 45},     // read by the host
      {L"S45W", 0, RTNORM, 225},
      {L"12x", 0, RTERROR, 0},
      {L"10d20", 0, RTERROR, 0},
  };
  for (const auto& c : cases) {
    // No row expects -1 radian, so this value still being there shows that a failed call wrote
    // nothing.
    double result = -1.0;
    EXPECT_EQ(angleS2F(c.text, c.unit, &result), c.status) << "unit " << c.unit << ", length " << std::wcslen(c.text);
    if (c.status == RTNORM)
      EXPECT_NEAR(result, radians(c.degrees), 1e-12) << "unit " << c.unit;
    else
      EXPECT_EQ(result, -1.0) << "untouched on failure";
  }

  double result = 0.0;
  EXPECT_EQ(angleS2F(L"0.5r", 0, &result), RTNORM);
  EXPECT_DOUBLE_EQ(result, 0.5);
  EXPECT_EQ(angleS2F(L"0.5", 3, &result), RTNORM);
  EXPECT_DOUBLE_EQ(result, 0.5);
  // Has to come before the call with -1: 100 is a right angle only in grads.
  ASSERT_EQ(setShort(L"AUNITS", 2), RTNORM);
  EXPECT_EQ(angleS2F(L"100", -1, &result), RTNORM) << "the drawing's unit";
  EXPECT_NEAR(result, kPi / 2, 1e-12);
  EXPECT_EQ(angleS2F(nullptr, 0, &result), RTERROR);
}

// Each part is a number followed by its mark, and parts may be left out but not swapped or
// repeated. A leading minus covers the whole angle: -10d30' is -10.5, not -9.5. Fractions are
// allowed in each part, so 1.5d1.5' is 1.5 + 0.025 = 1.525. A mark with no number before it is
// RTNONE.
TEST(DmsAngleS2F, ReadsMarksInTheirOrder) {
  const struct {
    const wchar_t* text;
    int status;
    double degrees;
  } cases[] = {
      {L"10d", RTNORM, 10},
      {L"10D", RTNORM, 10},
      {L"-10d30'", RTNORM, -10.5},
      {L"10d30'15\"", RTNORM, 10.504166666666666},
      {L"-10d30'15\"", RTNORM, -10.504166666666666},
      {L"30'", RTNORM, 0.5},
      {L"36\"", RTNORM, 0.01},
      {L"10d36\"", RTNORM, 10.01},
      {L"1.5d1.5'", RTNORM, 1.525},
      {L"10", RTERROR, 0},       // a number without its mark
      {L"10d20", RTERROR, 0},
      {L"30'10d", RTERROR, 0},   // out of order
      {L"15\"30'", RTERROR, 0},
      {L"10d20'30'", RTERROR, 0},
      {L"10d30'15\"x", RTERROR, 0},
      {L"1e5d", RTERROR, 0},
      {L"10d 30'", RTERROR, 0},
      {L"d", RTNONE, 0},         // a mark without a number
      {L"10d'", RTNONE, 0},
      {L"", RTERROR, 0},
  };
  for (const auto& c : cases) {
    double result = -1.0;
    EXPECT_EQ(dmsAngleS2F(c.text, &result), c.status) << "length " << std::wcslen(c.text);
    if (c.status == RTNORM)
      EXPECT_NEAR(result, radians(c.degrees), 1e-12);
    else
      EXPECT_EQ(result, -1.0);
  }
  double result = 0.0;
  EXPECT_EQ(dmsAngleS2F(nullptr, &result), RTERROR);
  // Three hundred digits would still fit a double, so it is the length of the part that is
  // refused, not its value.
  EXPECT_EQ(dmsAngleS2F((std::wstring(300, L'1') + L"d").c_str(), &result), RTERROR) << "a part too long";
}

}  // namespace
