/*
 * Checks how an angle in radians is written as text in each angle unit. Each table row gives the
 * angle in degrees, and the shared test turns it into radians, builds a style from the row's
 * numbers and compares the text exactly. The tables are split by unit, and a last test covers the
 * input for which the formatter returns no text.
 */
#include "numbertext/AngleFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace zarn::host {
namespace {

constexpr double kHalfTurn = 3.14159265358979323846;

constexpr double radiansOf(double value)
{
    return value / 180.0 * kHalfTurn;
}

// The units are numbered 0 degrees, 1 degrees with minutes and seconds, 2 grads, 3 radians and 4
// surveyor. In dimzin, 4 drops the leading zero, 8 the trailing zeros and 12 both.
struct AngleCase {
    double degrees;
    int unit;
    int precision;
    int dimzin;
    bool compact;
    const wchar_t* expected;
};

// GoogleTest prints a failing row with this, so the message shows the inputs.
std::ostream& operator<<(std::ostream& out, const AngleCase& c)
{
    return out << c.degrees << " degrees, unit " << c.unit << " precision " << c.precision << " dimzin "
               << c.dimzin << (c.compact ? " compact" : "");
}

class AngleFormat : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleFormat, WritesTheDocumentedForm)
{
    const AngleCase& c = GetParam();
    const AngleStyle style{{c.precision, c.dimzin, c.compact}, static_cast<AngleUnit>(c.unit)};
    const std::optional<std::wstring> text = formatAngle(radiansOf(c.degrees), style);
    // Stops the test when there is no text, because the next line reads the value.
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, c.expected);
}

// 45d30'15"
constexpr double kSample = 45.0 + 30.0 / 60.0 + 15.0 / 3600.0;

// Angles are brought into one turn: -45 becomes 315, and 750 loses two turns and becomes 30.
// Rounding can reach the full turn again: 359.9999 at two places would be 360.00 and is written
// 0.00.
INSTANTIATE_TEST_SUITE_P(
    Degrees, AngleFormat,
    ::testing::Values(AngleCase{45, 0, 4, 0, false, L"45.0000"}, AngleCase{45, 0, 4, 8, false, L"45"},
                      AngleCase{0.5, 0, 4, 12, false, L".5"}, AngleCase{45, 0, 0, 0, false, L"45"},
                      // Into a full turn; a value that rounds up to it is zero.
                      AngleCase{-45, 0, 2, 0, false, L"315.00"}, AngleCase{750, 0, 4, 0, false, L"30.0000"},
                      AngleCase{359.9999, 0, 2, 0, false, L"0.00"}, AngleCase{-0.0001, 0, 2, 0, false, L"0.00"}));

// Precision chooses the parts: 0 gives degrees, 1 and 2 add minutes, 3 and 4 add seconds, and
// above that the seconds get precision minus 4 decimals, so 8 gives four. The last part written is
// rounded: the sample is about 45.504 degrees, which gives 46d at precision 0.
INSTANTIATE_TEST_SUITE_P(
    DegreesMinutesSeconds, AngleFormat,
    ::testing::Values(AngleCase{kSample, 1, 0, 0, false, L"46d"}, AngleCase{kSample, 1, 1, 0, false, L"45d30'"},
                      AngleCase{kSample, 1, 2, 0, false, L"45d30'"},
                      AngleCase{kSample, 1, 3, 0, false, L"45d30'15\""},
                      AngleCase{kSample, 1, 4, 0, false, L"45d30'15\""},
                      AngleCase{kSample, 1, 5, 0, false, L"45d30'15.0\""},
                      AngleCase{kSample, 1, 8, 0, false, L"45d30'15.0000\""},
                      AngleCase{45, 1, 4, 0, false, L"45d0'0\""},
                      AngleCase{1 + 10.25 / 3600, 1, 6, 0, false, L"1d0'10.25\""},
                      // Seconds that round up carry into minutes and degrees.
                      AngleCase{10 + 59.0 / 60 + 59.6 / 3600, 1, 4, 0, false, L"11d0'0\""},
                      AngleCase{359 + 59.0 / 60 + 59.9 / 3600, 1, 4, 0, false, L"0d0'0\""},
                      // No zero suppression here.
                      AngleCase{45, 1, 4, 12, false, L"45d0'0\""}));

// 45 degrees are 45 / 0.9 = 50 grads. The turn is closed here too: -90 degrees become 270, which
// is 4.7124 radians.
INSTANTIATE_TEST_SUITE_P(
    GradsAndRadians, AngleFormat,
    ::testing::Values(AngleCase{45, 2, 4, 0, false, L"50.0000g"}, AngleCase{45, 2, 4, 8, false, L"50g"},
                      AngleCase{359.99999, 2, 2, 0, false, L"0.00g"}, AngleCase{45, 3, 4, 0, false, L"0.7854r"},
                      AngleCase{-90, 3, 4, 0, false, L"4.7124r"}, AngleCase{0.9, 3, 4, 4, false, L".0157r"}));

// The angle is measured from north or south towards east or west: 120.5 is 30.5 past north, so it
// reads N 30d30'0" W. A direction that lands on an axis is written as one letter, also when only
// rounding takes it there, as 89.9999 does at precision 0.
INSTANTIATE_TEST_SUITE_P(
    Surveyor, AngleFormat,
    ::testing::Values(AngleCase{45, 4, 2, 0, false, L"N 45d0' E"}, AngleCase{45, 4, 2, 0, true, L"N45d0'E"},
                      AngleCase{135, 4, 2, 0, false, L"N 45d0' W"}, AngleCase{225, 4, 2, 0, false, L"S 45d0' W"},
                      AngleCase{315, 4, 2, 0, false, L"S 45d0' E"}, AngleCase{30, 4, 0, 0, false, L"N 60d E"},
                      AngleCase{120.5, 4, 4, 0, false, L"N 30d30'0\" W"},
                      AngleCase{0, 4, 4, 0, false, L"E"}, AngleCase{90, 4, 4, 0, false, L"N"},
                      AngleCase{180, 4, 4, 0, false, L"W"}, AngleCase{270, 4, 4, 0, false, L"S"},
                      // Cardinal after rounding.
                      AngleCase{89.9999, 4, 0, 0, true, L"N"}, AngleCase{-0.00001, 4, 2, 0, false, L"E"}));

// No text comes back for a value that is not finite, for an unknown unit, or for too high a
// precision: 9 is refused for the two units with minutes and seconds, and 16 for radians.
TEST(AngleFormat, RefusesWhatHasNoText)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(formatAngle(nan, AngleStyle{{4, 0, false}, AngleUnit::kDegrees}));
    EXPECT_FALSE(formatAngle(std::numeric_limits<double>::infinity(), AngleStyle{{4, 0, false}, AngleUnit::kSurveyor}));
    EXPECT_FALSE(formatAngle(1.0, AngleStyle{{9, 0, false}, AngleUnit::kDegreesMinutesSeconds}));
    EXPECT_FALSE(formatAngle(1.0, AngleStyle{{9, 0, false}, AngleUnit::kSurveyor}));
    EXPECT_FALSE(formatAngle(1.0, AngleStyle{{16, 0, false}, AngleUnit::kRadians}));
    EXPECT_FALSE(formatAngle(1.0, AngleStyle{{4, 0, false}, static_cast<AngleUnit>(5)}));
}

}  // namespace
}  // namespace zarn::host
