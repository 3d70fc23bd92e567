/*
 * Keeps a magnitude as a digit string plus the position of its decimal point, so rounding works on
 * characters rather than on binary fractions. A value enters through DecimalText::of, the rounding
 * methods return new objects, and the part methods slice out digits for the text. The slices cut
 * without rounding, so callers round to the same number of places first.
 */
#include "DecimalText.h"

#include <charconv>
#include <cmath>

namespace zarn::host {

// Dropping trailing zeros leaves the point alone: {"1500", 4} becomes {"15", 4}. Leading zeros are
// not removed here, so the caller must pass digits that start with a nonzero one.
DecimalText::DecimalText(std::string digits, int point) : m_digits(std::move(digits)), m_point(point)
{
    const size_t last = m_digits.find_last_not_of('0');
    m_digits.erase(last == std::string::npos ? 0 : last + 1);
    if (m_digits.empty())
        m_point = 0;
}

DecimalText DecimalText::of(double value)
{
    // The shortest round-trip text in scientific form: "1.5e+01", "5e-01".
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific);
    std::string digits;
    const char* c = text;
    for (; c != result.ptr && *c != 'e'; ++c)
        if (*c != '.')
            digits.push_back(*c);
    int exponent = 0;
    if (c != result.ptr) {
        const char* first = c + 1;
        // from_chars accepts a minus sign but not a plus.
        if (*first == '+')
            ++first;
        std::from_chars(first, result.ptr, exponent);
    }
    if (digits.find_first_not_of('0') == std::string::npos)
        return DecimalText({}, 0);
    // Scientific form has one digit before its point, hence the added 1: "1.5e+01" becomes {"15",
    // 2}.
    return DecimalText(digits, exponent + 1);
}

DecimalText DecimalText::roundedToDigitCount(long keep) const
{
    if (keep >= static_cast<long>(m_digits.size()))
        return *this;
    // The first digit lies beyond the place that decides the rounding, so the value is under half
    // a step: 0.004 to one place has keep -1 and gives zero.
    if (keep < 0)
        return DecimalText({}, 0);
    std::string kept = m_digits.substr(0, static_cast<size_t>(keep));
    int point = m_point;
    // The first dropped digit alone settles half away from zero. With keep 0 the kept part is
    // empty, and 0.06 to one place still rounds up to 0.1 through the inserted 1.
    if (m_digits[static_cast<size_t>(keep)] >= '5') {
        size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        // All kept digits were 9: 9.96 to one place turns "99" into "100" and moves the point from
        // 1 to 2, giving 10.
        if (i == 0) {
            kept.insert(kept.begin(), '1');
            ++point;
        } else {
            ++kept[i - 1];
        }
    }
    return DecimalText(kept, point);
}

DecimalText DecimalText::roundedToPlaces(int places) const
{
    return isZero() ? *this : roundedToDigitCount(static_cast<long>(m_point) + places);
}

DecimalText DecimalText::roundedToSignificant(int count) const
{
    return roundedToDigitCount(count);
}

std::string DecimalText::wholePart() const
{
    if (isZero() || m_point <= 0)
        return "0";
    const size_t point = static_cast<size_t>(m_point);
    std::string whole = m_digits.substr(0, point);
    // Restores zeros the constructor trimmed: {"15", 4} reads "1500".
    whole.append(point > m_digits.size() ? point - m_digits.size() : 0, '0');
    return whole;
}

std::string DecimalText::fractionPart(int places) const
{
    std::string fraction;
    for (int i = 0; i < places; ++i) {
        const long index = static_cast<long>(m_point) + i;
        // Positions outside the stored digits read as zero: {"5", -1} to three places gives "050".
        const bool inside = !isZero() && index >= 0 && index < static_cast<long>(m_digits.size());
        fraction.push_back(inside ? m_digits[static_cast<size_t>(index)] : '0');
    }
    return fraction;
}

std::string DecimalText::significantDigits(int count) const
{
    std::string digits = isZero() ? std::string("0") : m_digits;
    digits.resize(static_cast<size_t>(count), '0');
    return digits;
}

unsigned divideDecimal(std::string& number, unsigned divisor)
{
    std::string quotient;
    unsigned remainder = 0;
    for (const char digit : number) {
        // The remainder is below the divisor, so each quotient is a single digit. "42" by 12 skips
        // the leading 0, then gives 3 with remainder 6. The divisor must not be zero.
        const unsigned current = remainder * 10 + static_cast<unsigned>(digit - '0');
        if (!quotient.empty() || current / divisor != 0)
            quotient.push_back(static_cast<char>('0' + current / divisor));
        remainder = current % divisor;
    }
    number = quotient.empty() ? "0" : quotient;
    return remainder;
}

std::string withoutTrailingZeros(std::string fraction)
{
    const size_t last = fraction.find_last_not_of('0');
    fraction.erase(last == std::string::npos ? 0 : last + 1);
    return fraction;
}

std::string fixedText(const DecimalText& rounded, int places, bool dropLeadingZero, bool dropTrailingZeros)
{
    std::string whole = rounded.wholePart();
    std::string fraction = rounded.fractionPart(places);
    if (dropTrailingZeros)
        fraction = withoutTrailingZeros(fraction);
    // Tested after trimming, so a zero whose fraction has vanished keeps its "0" instead of
    // becoming empty text.
    if (dropLeadingZero && whole == "0" && !fraction.empty())
        whole.clear();
    return fraction.empty() ? whole : whole + "." + fraction;
}

}  // namespace zarn::host
