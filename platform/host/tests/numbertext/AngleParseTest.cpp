/*
 * Checks how typed angle text is read into radians, together with a flag that tells whether it was
 * written as a bearing. Each row names the unit mode in force, which decides the meaning of a bare
 * number, while marks and letters in the text override it. The tables go from bare numbers through
 * marked units to bearings, and rows of refused text stand beside the accepted ones.
 */
#include "numbertext/AngleParse.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <ostream>
#include <string>
#include <drawing/GeAngle.h>

namespace zarn::host {
namespace {


constexpr double degrees(double value)
{
    return value / 180.0 * kPi;
}

// When valid is false the parser must return nothing, and the last two fields are not looked at.
struct ParseCase {
    const wchar_t* text;
    int unit;
    bool valid;
    double radians;
    bool bearing;
};

// Each wide character is narrowed to one char, which is enough because the rows hold plain ASCII
// text.
std::ostream& operator<<(std::ostream& out, const ParseCase& c)
{
    return out << '"' << std::string(c.text, c.text + std::wcslen(c.text)) << "\" unit " << c.unit;
}

class AngleParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(AngleParse, ReadsTheDocumentedForms)
{
    const ParseCase& c = GetParam();
    const std::optional<TypedAngle> angle = parseAngle(c.text, static_cast<AngleUnit>(c.unit));
    // Both outcomes are checked here, and a mismatch stops the test. Only a row that is valid and
    // was parsed reaches the reads below.
    ASSERT_EQ(angle.has_value(), c.valid);
    if (!c.valid)
        return;
    // The parser and the table may reach the same angle by different arithmetic, so the last bits
    // are allowed to differ.
    EXPECT_NEAR(angle->radians, c.radians, 1e-12);
    EXPECT_EQ(angle->bearing, c.bearing);
}

// A bare number is in degrees for modes 0, 1 and 4, in grads for 2 and in radians for 3, so "50"
// in mode 2 is 45 degrees. The value is not brought into one turn: -45 and 400 stay as typed.
// Blanks around the number are accepted, but not between two numbers.
INSTANTIATE_TEST_SUITE_P(
    Numbers, AngleParse,
    ::testing::Values(ParseCase{L"45", 0, true, degrees(45), false}, ParseCase{L"45", 1, true, degrees(45), false},
                      ParseCase{L"45", 4, true, degrees(45), false}, ParseCase{L"50", 2, true, degrees(45), false},
                      ParseCase{L"0.5", 3, true, 0.5, false}, ParseCase{L"-45", 0, true, degrees(-45), false},
                      ParseCase{L"1e1", 0, true, degrees(10), false}, ParseCase{L" 400 ", 0, true, degrees(400), false},
                      ParseCase{L"45 30", 0, false, 0, false}, ParseCase{L"1e", 0, false, 0, false},
                      ParseCase{L"", 0, false, 0, false}, ParseCase{L"abc", 0, false, 0, false}));

// Marks and letters say the unit, whatever the mode.
INSTANTIATE_TEST_SUITE_P(
    MarkedUnits, AngleParse,
    ::testing::Values(ParseCase{L"45d", 3, true, degrees(45), false}, ParseCase{L"45D", 2, true, degrees(45), false},
                      ParseCase{L"45d30'15\"", 0, true, degrees(45 + 30.0 / 60 + 15.0 / 3600), false},
                      ParseCase{L"-10d30'", 0, true, degrees(-10.5), false},
                      ParseCase{L"30'", 0, true, degrees(0.5), false},
                      ParseCase{L"36\"", 0, true, degrees(0.01), false},
                      ParseCase{L"10d36\"", 0, true, degrees(10.01), false},
                      ParseCase{L"10.5d1.5'", 0, true, degrees(10.525), false},
                      ParseCase{L"50g", 0, true, degrees(45), false}, ParseCase{L"50G", 3, true, degrees(45), false},
                      ParseCase{L"0.785r", 0, true, 0.785, false}, ParseCase{L"-1R", 2, true, -1.0, false},
                      ParseCase{L"45d30", 0, false, 0, false}, ParseCase{L"30'10d", 0, false, 0, false},
                      ParseCase{L"10d20'30'", 0, false, 0, false}, ParseCase{L"45dd", 0, false, 0, false},
                      ParseCase{L"45g30'", 0, false, 0, false}, ParseCase{L"d", 0, false, 0, false},
                      ParseCase{L"45d 30'", 0, false, 0, false}, ParseCase{L"15\"30'", 0, false, 0, false}));

// The result is counted anticlockwise from east. With a as the angle in the text, N a E is 90 - a,
// N a W is 90 + a, S a W is 270 - a and S a E is 270 + a. So N45d30'E gives 44.5, and S90E reaches
// 360 and comes back as 0. The angle may be at most 90 and takes no sign or exponent, and both
// letters are needed unless a single letter stands alone.
INSTANTIATE_TEST_SUITE_P(
    Bearings, AngleParse,
    ::testing::Values(ParseCase{L"N45d30'E", 0, true, degrees(44.5), true},
                      ParseCase{L"N 45d30' E", 2, true, degrees(44.5), true},
                      ParseCase{L"n45e", 3, true, degrees(45), true}, ParseCase{L"N45W", 0, true, degrees(135), true},
                      ParseCase{L"S45W", 0, true, degrees(225), true}, ParseCase{L"S45E", 0, true, degrees(315), true},
                      ParseCase{L"N50gE", 0, true, degrees(45), true}, ParseCase{L"N90E", 0, true, 0.0, true},
                      ParseCase{L"S90E", 0, true, 0.0, true}, ParseCase{L"S0d0'0\"E", 0, true, degrees(270), true},
                      ParseCase{L"E", 0, true, 0.0, true}, ParseCase{L"N", 0, true, degrees(90), true},
                      ParseCase{L"w", 0, true, degrees(180), true}, ParseCase{L"S", 0, true, degrees(270), true},
                      ParseCase{L"N91E", 0, false, 0, false}, ParseCase{L"N45", 0, false, 0, false},
                      ParseCase{L"N45X", 0, false, 0, false}, ParseCase{L"NE", 0, false, 0, false},
                      ParseCase{L"-N45E", 0, false, 0, false}, ParseCase{L"E45", 0, false, 0, false},
                      ParseCase{L"N-45E", 0, false, 0, false}, ParseCase{L"N1e1E", 0, false, 0, false}));

}  // namespace
}  // namespace zarn::host
