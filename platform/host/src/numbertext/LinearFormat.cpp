/*
 * Turns a length into text in one of five notations. formatLinear checks its input, has the
 * function for the mode format the magnitude, and then adds the minus sign. Scientific, decimal
 * and engineering texts round decimal digits, while architectural and fractional ones round to
 * binary fractions. Engineering and architectural take the value as inches, divide the whole
 * inches by 12 as a digit string, and share the code that joins feet and inches.
 */
#include "LinearFormat.h"

#include "DecimalText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace zarn::host {

namespace {

constexpr unsigned kInchesPerFoot = 12;
constexpr int kMaxDecimals = 15;
constexpr int kMaxFractionPrecision = 8;   // 1/256

// A magnitude as text, and whether it rounded to zero (which shows no sign).
struct Magnitude {
    std::wstring text;
    bool zero = false;
};

std::wstring widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

Magnitude scientific(const DecimalText& magnitude, const LinearStyle& style)
{
    // One digit stands before the point, so precision 2 keeps three: 1234.5 reads "1.23E+03".
    const DecimalText rounded = magnitude.roundedToSignificant(style.precision + 1);
    const std::string digits = rounded.significantDigits(style.precision + 1);
    std::string mantissa = digits.substr(0, 1);
    if (style.precision > 0)
        mantissa += "." + digits.substr(1);
    char exponent[16];
    // The exponent comes from the rounded number, since rounding can raise it: 9.996 at precision
    // 2 is "1.00E+01". Two digits are a minimum, and exponents of 100 or more print in full.
    std::snprintf(exponent, sizeof exponent, "E%c%02d", rounded.exponent() < 0 ? '-' : '+',
                  std::abs(rounded.exponent()));
    return {widen(mantissa + exponent), rounded.isZero()};
}

Magnitude decimal(const DecimalText& magnitude, const LinearStyle& style)
{
    const DecimalText rounded = magnitude.roundedToPlaces(style.precision);
    return {widen(fixedText(rounded, style.precision, style.dimzin & dimzin::kSuppressLeadingZeros,
                            style.dimzin & dimzin::kSuppressTrailingZeros)),
            rounded.isZero()};
}

// Zero feet show unless DIMZIN's low bits (0 and 3) suppress them.
bool showsFeet(const std::string& feet, const LinearStyle& style)
{
    const int zeros = style.dimzin & dimzin::kFeetInchMask;
    return feet != "0" || zeros == dimzin::kIncludeZeroFeetAndInches || zeros == dimzin::kIncludeZeroFeetOnly;
}

// "1'-3 1/2\"" from its parts; zero inches show when DIMZIN includes them,
// or when the feet do not show (a zero length still has a text).
std::wstring feetAndInches(const std::string& feet, bool feetShown, const std::wstring& inches, bool inchesZero,
                           const LinearStyle& style)
{
    const int zeros = style.dimzin & dimzin::kFeetInchMask;
    // If feet are hidden, inches show even when zero, so the text is not empty. With feet shown
    // and zero inches suppressed, 24 inches read "2'".
    const bool inchesShown = !inchesZero || !feetShown || zeros == dimzin::kIncludeZeroFeetAndInches
                             || zeros == dimzin::kIncludeZeroInchesOnly;
    std::wstring text;
    if (feetShown)
        text = widen(feet) + L"'";
    if (feetShown && inchesShown && !style.compact)
        text += L"-";
    if (inchesShown)
        text += inches + L"\"";
    return text;
}

Magnitude engineering(const DecimalText& magnitude, const LinearStyle& style)
{
    // Rounding comes before the split into feet so that a carry reaches them: 11.96 at one decimal
    // becomes 12.0 inches, then 1 foot and 0.0 inches.
    const DecimalText rounded = magnitude.roundedToPlaces(style.precision);
    std::string feet = rounded.wholePart();
    // The string holds total whole inches going in and whole feet coming out; the return value is
    // the inches left over.
    const unsigned wholeInches = divideDecimal(feet, kInchesPerFoot);
    std::string fraction = rounded.fractionPart(style.precision);
    // Judged on the trimmed digits, so a fraction of "00" counts as zero even when its zeros are
    // to be printed.
    const bool inchesZero = wholeInches == 0 && withoutTrailingZeros(fraction).empty();
    if (style.dimzin & dimzin::kSuppressTrailingZeros)
        fraction = withoutTrailingZeros(fraction);
    const std::wstring inches = std::to_wstring(wholeInches) + (fraction.empty() ? L"" : L"." + widen(fraction));
    return {feetAndInches(feet, showsFeet(feet, style), inches, inchesZero, style), rounded.isZero()};
}

// A magnitude rounded to steps of 1/2^precision: whole units and a reduced
// proper fraction.
struct MixedNumber {
    std::string whole;
    std::uint64_t numerator = 0;
    std::uint64_t denominator = 1;

    bool isZero() const { return whole == "0" && numerator == 0; }
};

MixedNumber mixedNumber(double magnitude, int precision)
{
    // From 2^52 on a double has no fraction; below it the steps fit 64 bits.
    if (magnitude >= 4503599627370496.0)
        return {DecimalText::of(magnitude).wholePart()};
    // Scaling by a power of two leaves just one rounding, in llround, with halves going away from
    // zero. At precision 2, 15.5 is 62 steps: 62 >> 2 is 15 and 62 & 3 is 2, so the fraction
    // starts as 2/4.
    const auto steps = static_cast<std::uint64_t>(std::llround(std::ldexp(magnitude, precision)));
    MixedNumber number{std::to_string(steps >> precision), steps & ((std::uint64_t{1} << precision) - 1),
                       std::uint64_t{1} << precision};
    // The denominator is a power of two, so halving is enough to reduce: 2/4 becomes 1/2. A zero
    // numerator must be kept out, as it stays even and the loop would not end.
    while (number.numerator != 0 && number.numerator % 2 == 0) {
        number.numerator /= 2;
        number.denominator /= 2;
    }
    return number;
}

// "15 1/2" ("15-1/2" compact); the whole part is left out when it is zero
// and nothing stands before it.
std::wstring mixedText(const MixedNumber& number, bool keepZeroWhole, const LinearStyle& style)
{
    if (number.numerator == 0)
        return widen(number.whole);
    const std::wstring fraction = std::to_wstring(number.numerator) + L"/" + std::to_wstring(number.denominator);
    // With feet in front the zero stays, so 12.5 inches can read "1'-0 1/2\"" while a plain 0.5
    // reads "1/2".
    if (number.whole == "0" && !keepZeroWhole)
        return fraction;
    return widen(number.whole) + (style.compact ? L"-" : L" ") + fraction;
}

Magnitude architectural(double magnitude, const LinearStyle& style)
{
    MixedNumber inches = mixedNumber(magnitude, style.precision);
    std::string feet = inches.whole;
    // From here on the whole part holds only the inches beyond full feet: 15.5 splits into 1 foot
    // and 3 1/2 inches.
    inches.whole = std::to_string(divideDecimal(feet, kInchesPerFoot));
    const bool feetShown = showsFeet(feet, style);
    // Feet must be tested too, because exactly 12 inches leaves zero inches but is not a zero
    // length.
    const bool zero = feet == "0" && inches.isZero();
    return {feetAndInches(feet, feetShown, mixedText(inches, feetShown, style), inches.isZero(), style), zero};
}

Magnitude fractional(double magnitude, const LinearStyle& style)
{
    const MixedNumber number = mixedNumber(magnitude, style.precision);
    // Nothing precedes the number in this mode, so a zero whole part is dropped when a fraction
    // follows.
    return {mixedText(number, false, style), number.isZero()};
}

Magnitude formatMagnitude(double magnitude, const LinearStyle& style)
{
    switch (style.unit) {
    case LinearUnit::kScientific:
        return scientific(DecimalText::of(magnitude), style);
    case LinearUnit::kDecimal:
        return decimal(DecimalText::of(magnitude), style);
    case LinearUnit::kEngineering:
        return engineering(DecimalText::of(magnitude), style);
    case LinearUnit::kArchitectural:
        return architectural(magnitude, style);
    case LinearUnit::kFractional:
        return fractional(magnitude, style);
    }
    return {};
}

}  // namespace

bool isValidPrecision(LinearUnit unit, int precision)
{
    const bool fraction = unit == LinearUnit::kArchitectural || unit == LinearUnit::kFractional;
    return precision >= 0 && precision <= (fraction ? kMaxFractionPrecision : kMaxDecimals);
}

std::optional<std::wstring> formatLinear(double value, const LinearStyle& style)
{
    // Checking the unit first keeps an unnamed enum value from falling through the switch to an
    // empty text.
    if (!std::isfinite(value) || !isLinearUnit(static_cast<int>(style.unit))
        || !isValidPrecision(style.unit, style.precision))
        return std::nullopt;
    const Magnitude magnitude = formatMagnitude(std::fabs(value), style);
    // The sign depends on the rounded result: -0.001 at two decimals reads as zero without a
    // minus.
    return value < 0.0 && !magnitude.zero ? L"-" + magnitude.text : magnitude.text;
}

}  // namespace zarn::host
