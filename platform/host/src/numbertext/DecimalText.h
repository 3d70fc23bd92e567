#pragma once
// Decimal digits of a double, rounded as people round on paper.
//
// Rounding works on the shortest decimal text that reads back as the value
// (what was typed: 2.675, not 2.67499999999999982236431605997495353221893310546875),
// so halves go away from zero the way users expect: 2.675 to two places is
// 2.68 and 0.15 to one place 0.2.
#include <cstdint>
#include <string>

namespace zarn::host {

// A non-negative decimal number: `digits` with the decimal point after
// `point` of them (point may be below 0 or beyond the digits: 0.05 is
// {"5", -1}, 1500 is {"15", 4}). Zero has no digits.
class DecimalText {
public:
    // The magnitude of a finite value.
    static DecimalText of(double value);

    bool isZero() const { return m_digits.empty(); }

    // Rounded, half away from zero, to `places` digits after the point.
    DecimalText roundedToPlaces(int places) const;
    // Rounded, half away from zero, to `count` significant digits (count >= 1).
    DecimalText roundedToSignificant(int count) const;

    // The decimal exponent of the first digit: 1.5e+01 has 1 (0 for zero).
    int exponent() const { return isZero() ? 0 : m_point - 1; }

    // The digits before the point, without leading zeros ("0" for none).
    std::string wholePart() const;
    // Exactly `places` digits after the point, zeros added or digits cut.
    std::string fractionPart(int places) const;
    // The significant digits, with zeros added up to `count`.
    std::string significantDigits(int count) const;

private:
    DecimalText(std::string digits, int point);
    DecimalText roundedToDigitCount(long keep) const;

    std::string m_digits;   // no leading or trailing zeros
    int m_point = 0;
};

// Long division of a decimal digit string by a small divisor: `number`
// becomes the quotient (without leading zeros, "0" for none) and the
// remainder is returned.
unsigned divideDecimal(std::string& number, unsigned divisor);

// Removes trailing zeros of a fraction's digits.
std::string withoutTrailingZeros(std::string fraction);

// "12.5000" from a number rounded to `places`; optionally without the zero
// before the point (".5000") or the zeros at the end ("12.5", "30").
std::string fixedText(const DecimalText& rounded, int places, bool dropLeadingZero, bool dropTrailingZeros);

}  // namespace zarn::host
