/*
 * Checks kvutCvUnit, which converts a value between two named units of one kind, lengths or
 * angles. A table holds conversions that must succeed, and a separate test holds the calls that
 * must return RTERROR and leave the result as it was.
 */
#include <host/UnitConversion.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <ostream>
#include <string>

namespace {

constexpr double kHalfTurn = 3.14159265358979323846;

struct ConversionCase {
    const wchar_t* from;
    const wchar_t* to;
    double value;
    double expected;
};

// Google Test finds this by its name and prints a failing row as, for instance, "2 Inches to
// Millimeters".
void PrintTo(const ConversionCase& c, std::ostream* out)
{
    *out << c.value << ' ' << std::string(c.from, c.from + std::wcslen(c.from)) << " to "
         << std::string(c.to, c.to + std::wcslen(c.to));
}

class UnitConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(UnitConversion, ConvertsWithinOneKind)
{
    const ConversionCase& c = GetParam();
    double result = 0.0;
    ASSERT_EQ(kvutCvUnit(c.value, c.from, c.to, &result), RTNORM);
    // The tolerance is relative to the expected value, so for the row that expects 0 it is 0 and
    // the result must be exactly 0.
    EXPECT_NEAR(result, c.expected, 1e-12 * std::fabs(c.expected));
}

// The rows mix full names, abbreviations, singular, plural and letter case, all of which must be
// recognised.
INSTANTIATE_TEST_SUITE_P(
    Units, UnitConversion,
    ::testing::Values(ConversionCase{L"Inches", L"Millimeters", 2.0, 50.8},
                      ConversionCase{L"mm", L"inch", 25.4, 1.0}, ConversionCase{L"feet", L"Inches", 1.5, 18.0},
                      ConversionCase{L"Metres", L"FOOT", 0.3048, 1.0}, ConversionCase{L"km", L"mile", 1.609344, 1.0},
                      ConversionCase{L"degrees", L"radians", 180.0, kHalfTurn}, ConversionCase{L"grad", L"deg", 100.0, 90.0},
                      ConversionCase{L"m", L"m", 0.0, 0.0}));

TEST(UnitConversionErrors, RefuseUnknownOrMixedUnits)
{
    double result = 7.0;
    EXPECT_EQ(kvutCvUnit(1.0, L"inches", L"degrees", &result), RTERROR);
    EXPECT_EQ(kvutCvUnit(1.0, L"furlongs", L"inches", &result), RTERROR);
    EXPECT_EQ(kvutCvUnit(1.0, L"", L"inches", &result), RTERROR);
    EXPECT_EQ(kvutCvUnit(1.0, nullptr, L"inches", &result), RTERROR);
    EXPECT_EQ(kvutCvUnit(NAN, L"mm", L"inches", &result), RTERROR);
    // A mile is about 1.6e9 microns, so the product passes the largest double, near 1.8e308. An
    // overflow must be an error, not an infinite result.
    EXPECT_EQ(kvutCvUnit(1e308, L"mile", L"micron", &result), RTERROR);
    EXPECT_EQ(kvutCvUnit(1.0, L"mm", L"inches", nullptr), RTERROR);
    EXPECT_EQ(result, 7.0);
}

}  // namespace
