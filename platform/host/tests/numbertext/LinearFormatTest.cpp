/*
 * Checks how a length is written in scientific, decimal, engineering, architectural and fractional
 * form. Each row carries a value, the style numbers and the exact text, and one shared test builds
 * the style and compares. The tables are split by unit because precision and zero suppression mean
 * something different in each. A last test covers the limits beyond which the formatter returns no
 * text.
 */
#include "numbertext/LinearFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace zarn::host {
namespace {

// The units are numbered 1 scientific, 2 decimal, 3 engineering, 4 architectural and 5 fractional.
// The low two bits of dimzin, 0 to 3, rule zero feet and zero inches, while 4 drops a leading zero
// and 8 trailing zeros.
struct FormatCase {
    double value;
    int unit;
    int precision;
    int dimzin;
    bool compact;
    const wchar_t* expected;
};

std::ostream& operator<<(std::ostream& out, const FormatCase& c)
{
    return out << c.value << " unit " << c.unit << " precision " << c.precision << " dimzin " << c.dimzin
               << (c.compact ? " compact" : "");
}

// The cast takes the row's number as it is, so the rows depend on the numeric values of
// LinearUnit.
LinearStyle styleOf(const FormatCase& c)
{
    return LinearStyle{{c.precision, c.dimzin, c.compact}, static_cast<LinearUnit>(c.unit)};
}

class LinearFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(LinearFormat, WritesTheDocumentedForm)
{
    const FormatCase& c = GetParam();
    const std::optional<std::wstring> text = formatLinear(c.value, styleOf(c));
    // An empty result ends the test here, before its value is read.
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, c.expected);
}

// Precision counts the digits after the point, and the exponent has at least two digits. A carry
// moves into the exponent: 99996 at three places becomes 1.000E+05, and 15 at none becomes 2E+01.
INSTANTIATE_TEST_SUITE_P(
    Scientific, LinearFormat,
    ::testing::Values(FormatCase{15, 1, 4, 0, false, L"1.5000E+01"}, FormatCase{-15, 1, 4, 0, false, L"-1.5000E+01"},
                      FormatCase{0, 1, 4, 0, false, L"0.0000E+00"}, FormatCase{0.00012345, 1, 2, 0, false, L"1.23E-04"},
                      FormatCase{99996, 1, 3, 0, false, L"1.000E+05"}, FormatCase{15, 1, 0, 0, false, L"2E+01"},
                      FormatCase{1e100, 1, 1, 0, false, L"1.0E+100"},
                      // Zero suppression is for decimal texts only.
                      FormatCase{15, 1, 4, 12, false, L"1.5000E+01"}));

// Halves go away from zero on the decimal text, so 2.675 gives 2.68 and -2.675 gives -2.68. With
// both suppression bits set, 0.5 is written .5, but zero still keeps its one digit.
INSTANTIATE_TEST_SUITE_P(
    Decimal, LinearFormat,
    ::testing::Values(FormatCase{12.5, 2, 4, 0, false, L"12.5000"}, FormatCase{12.5, 2, 4, 8, false, L"12.5"},
                      FormatCase{30, 2, 4, 8, false, L"30"}, FormatCase{0.5, 2, 4, 4, false, L".5000"},
                      FormatCase{0.5, 2, 4, 12, false, L".5"}, FormatCase{-0.5, 2, 4, 4, false, L"-.5000"},
                      FormatCase{0, 2, 4, 12, false, L"0"}, FormatCase{2.675, 2, 2, 0, false, L"2.68"},
                      FormatCase{-2.675, 2, 2, 0, false, L"-2.68"}, FormatCase{0.15, 2, 1, 0, false, L"0.2"},
                      FormatCase{1234.5, 2, 0, 0, false, L"1235"}, FormatCase{9.99995, 2, 4, 0, false, L"10.0000"},
                      // A negative value that rounds to zero has no sign.
                      FormatCase{-0.00004, 2, 4, 0, false, L"0.0000"},
                      FormatCase{1e20, 2, 2, 0, false, L"100000000000000000000.00"},
                      // The feet-and-inches bits and UNITMODE do not touch decimals.
                      FormatCase{0, 2, 2, 3, true, L"0.00"}));

// The value is in inches: 15.5 is 1 foot and 3.5 inches. Of the low dimzin bits, 0 drops zero feet
// and zero inches, 1 keeps both, 2 keeps the feet only and 3 the inches only. Something is still
// written for a zero length: 0.0000" with 0 and 0' with 2. A 9 is 8 + 1, so zero inches stay but
// lose their decimals. 23.99996 rounds to 24.0000 before it is split, which gives 2' and not
// 1'-12".
INSTANTIATE_TEST_SUITE_P(
    Engineering, LinearFormat,
    ::testing::Values(FormatCase{15.5, 3, 4, 0, false, L"1'-3.5000\""}, FormatCase{15.5, 3, 4, 0, true, L"1'3.5000\""},
                      FormatCase{15.5, 3, 4, 8, false, L"1'-3.5\""}, FormatCase{-15.5, 3, 4, 0, false, L"-1'-3.5000\""},
                      // DIMZIN 0 to 3 on zero inches ...
                      FormatCase{12, 3, 4, 0, false, L"1'"}, FormatCase{12, 3, 4, 1, false, L"1'-0.0000\""},
                      FormatCase{12, 3, 4, 2, false, L"1'"}, FormatCase{12, 3, 4, 3, false, L"1'-0.0000\""},
                      FormatCase{12, 3, 4, 9, false, L"1'-0\""},
                      // ... on zero feet ...
                      FormatCase{3.5, 3, 4, 0, false, L"3.5000\""}, FormatCase{3.5, 3, 4, 1, false, L"0'-3.5000\""},
                      FormatCase{3.5, 3, 4, 2, false, L"0'-3.5000\""}, FormatCase{3.5, 3, 4, 3, false, L"3.5000\""},
                      // ... and on a zero length.
                      FormatCase{0, 3, 4, 0, false, L"0.0000\""}, FormatCase{0, 3, 4, 2, false, L"0'"},
                      // Rounding carries into the feet.
                      FormatCase{23.99996, 3, 4, 0, false, L"2'"}));

INSTANTIATE_TEST_SUITE_P(
    Architectural, LinearFormat,
    ::testing::Values(FormatCase{15.5, 4, 4, 0, false, L"1'-3 1/2\""}, FormatCase{15.5, 4, 4, 0, true, L"1'3-1/2\""},
                      FormatCase{-15.5, 4, 4, 0, false, L"-1'-3 1/2\""}, FormatCase{12, 4, 4, 0, false, L"1'"},
                      FormatCase{12, 4, 4, 1, false, L"1'-0\""}, FormatCase{12, 4, 4, 3, false, L"1'-0\""},
                      FormatCase{3.5, 4, 4, 0, false, L"3 1/2\""}, FormatCase{3.5, 4, 4, 1, false, L"0'-3 1/2\""},
                      FormatCase{0.5, 4, 4, 0, false, L"1/2\""}, FormatCase{0.5, 4, 4, 2, false, L"0'-0 1/2\""},
                      FormatCase{0, 4, 4, 0, false, L"0\""}, FormatCase{0, 4, 4, 1, false, L"0'-0\""},
                      FormatCase{15.5, 4, 0, 0, false, L"1'-4\""},
                      // Halves of the smallest step go up; fractions are reduced.
                      FormatCase{1.03125, 4, 4, 0, false, L"1 1/16\""}, FormatCase{0.75, 4, 8, 0, false, L"3/4\""},
                      FormatCase{11.97, 4, 4, 0, false, L"1'"}, FormatCase{0.99, 4, 4, 0, false, L"1\""},
                      FormatCase{1e17, 4, 4, 0, false, L"8333333333333333'-4\""}));

// The value is not split into feet, and no inch mark is written. At precision 8 the step is 1/256:
// 0.2 is 51.2 steps, so 51/256. -0.01 is less than half a sixteenth, so it becomes 0 and loses its
// sign.
INSTANTIATE_TEST_SUITE_P(
    Fractional, LinearFormat,
    ::testing::Values(FormatCase{15.5, 5, 4, 0, false, L"15 1/2"}, FormatCase{15.5, 5, 4, 0, true, L"15-1/2"},
                      FormatCase{0.5, 5, 4, 0, false, L"1/2"}, FormatCase{-0.5, 5, 4, 0, false, L"-1/2"},
                      FormatCase{16, 5, 4, 0, false, L"16"}, FormatCase{0, 5, 4, 3, false, L"0"},
                      FormatCase{15.5, 5, 0, 0, false, L"16"}, FormatCase{-0.01, 5, 4, 0, false, L"0"},
                      FormatCase{0.2, 5, 8, 0, false, L"51/256"}));

// Precision may not be negative. The units with decimals stop at 15, as the accepted engineering
// case at the end shows, while architectural already refuses 9 because its precision is a power of
// two.
TEST(LinearFormat, RefusesWhatHasNoText)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(formatLinear(nan, LinearStyle{{4, 0, false}, LinearUnit::kDecimal}));
    EXPECT_FALSE(formatLinear(-infinity, LinearStyle{{4, 0, false}, LinearUnit::kArchitectural}));
    EXPECT_FALSE(formatLinear(1.0, LinearStyle{{-1, 0, false}, LinearUnit::kDecimal}));
    EXPECT_FALSE(formatLinear(1.0, LinearStyle{{16, 0, false}, LinearUnit::kScientific}));
    EXPECT_FALSE(formatLinear(1.0, LinearStyle{{9, 0, false}, LinearUnit::kArchitectural}));
    EXPECT_FALSE(formatLinear(1.0, LinearStyle{{4, 0, false}, static_cast<LinearUnit>(6)}));
    EXPECT_TRUE(formatLinear(1.0, LinearStyle{{15, 0, false}, LinearUnit::kEngineering}));
}

}  // namespace
}  // namespace zarn::host
