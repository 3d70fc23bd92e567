/*
 * Checks the decimal digits that number formatting builds on: rounding, exponents, long division
 * on digit strings and the final fixed text. A double is first turned into its shortest decimal
 * text, and rounding works on those digits and not on the binary value.
 */
#include "numbertext/DecimalText.h"

#include <gtest/gtest.h>

namespace zarn::host {
namespace {

struct RoundingCase {
    double value;
    int places;
    const char* whole;
    const char* fraction;
};

class DecimalRounding : public ::testing::TestWithParam<RoundingCase> {};

// Both parts are compared as digit strings without a sign, so -2.675 and 2.675 give the same
// result.
TEST_P(DecimalRounding, RoundsTheShortestTextHalfAwayFromZero)
{
    const RoundingCase& c = GetParam();
    const DecimalText rounded = DecimalText::of(c.value).roundedToPlaces(c.places);
    EXPECT_EQ(rounded.wholePart(), c.whole);
    EXPECT_EQ(rounded.fractionPart(c.places), c.fraction);
}

// A carry can run through the whole number: 9.9995 at three places becomes 10.000. The sum 0.1 +
// 0.2 has the shortest text 0.30000000000000004, so sixteen places cut off the final 4.
INSTANTIATE_TEST_SUITE_P(
    Values, DecimalRounding,
    ::testing::Values(RoundingCase{2.675, 2, "2", "68"},   // binary 2.67499999...
                      RoundingCase{-2.675, 2, "2", "68"},  // the magnitude
                      RoundingCase{0.15, 1, "0", "2"}, RoundingCase{0.5, 0, "1", ""},
                      RoundingCase{0.4999, 0, "0", ""}, RoundingCase{9.9995, 3, "10", "000"},
                      RoundingCase{0.05, 3, "0", "050"}, RoundingCase{0.0004, 3, "0", "000"},
                      RoundingCase{0.0005, 3, "0", "001"}, RoundingCase{1500.0, 1, "1500", "0"},
                      RoundingCase{1e20, 0, "100000000000000000000", ""},
                      RoundingCase{0.1 + 0.2, 16, "0", "3000000000000000"},
                      RoundingCase{0.0, 2, "0", "00"}));

// 99996 to four digits rounds 9999|6 up to 10000, so the digits become 1000 and the exponent goes
// from 4 to 5.
TEST(DecimalText, SignificantDigitsCarryIntoTheExponent)
{
    const DecimalText rounded = DecimalText::of(99996.0).roundedToSignificant(4);
    EXPECT_EQ(rounded.significantDigits(4), "1000");
    EXPECT_EQ(rounded.exponent(), 5);
    EXPECT_EQ(DecimalText::of(0.00012345).exponent(), -4);
}

// The string is replaced by the quotient and the remainder is returned: 12 times
// 8333333333333333333 leaves 4. A quotient of zero stays as one "0".
TEST(DecimalText, LongDivisionKeepsEveryDigit)
{
    std::string number = "100000000000000000000";   // beyond 64 bits
    EXPECT_EQ(divideDecimal(number, 12), 4u);
    EXPECT_EQ(number, "8333333333333333333");
    std::string small = "11";
    EXPECT_EQ(divideDecimal(small, 12), 11u);
    EXPECT_EQ(small, "0");
}

// The first flag drops the zero before the point, the second the zeros at the end. A value of zero
// keeps one digit even with both set.
TEST(DecimalText, FixedTextDropsZerosOnRequest)
{
    const DecimalText half = DecimalText::of(0.5).roundedToPlaces(4);
    EXPECT_EQ(fixedText(half, 4, false, false), "0.5000");
    EXPECT_EQ(fixedText(half, 4, true, false), ".5000");
    EXPECT_EQ(fixedText(half, 4, true, true), ".5");
    const DecimalText zero = DecimalText::of(0.0);
    EXPECT_EQ(fixedText(zero, 4, true, true), "0");
}

}  // namespace
}  // namespace zarn::host
