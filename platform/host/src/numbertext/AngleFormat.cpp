/*
 * Turns an angle in radians into text. After checking its input, formatAngle reduces the angle to
 * one turn and converts it to the unit of the mode. Degrees, grads and radians go through decimal
 * rounding, while degrees-minutes-seconds and bearings are rounded once to a whole number of steps
 * and then split with integer division. That single rounding lets a carry run from seconds into
 * minutes and degrees, so no part reads 60.
 */
#include "AngleFormat.h"

#include "DecimalText.h"

#include <drawing/GeAngle.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace zarn::host {

namespace {

constexpr int kMaxAngleDecimals = 15;
constexpr int kMaxDmsPrecision = 8;

std::wstring wideText(const std::string& text)
{
    // Copies char by char, which suits the ASCII digits and point that the decimal functions
    // produce.
    return std::wstring(text.begin(), text.end());
}

double fullTurnAngle(double radians)
{
    // fmod keeps the sign of its input, so a negative angle needs one turn added to land in range.
    double angle = std::fmod(radians, 2.0 * kPi);
    if (angle < 0.0)
        angle += 2.0 * kPi;
    // A tiny negative angle such as -1e-20 plus a turn rounds to exactly 2 pi, which has to read
    // as zero.
    return angle >= 2.0 * kPi ? 0.0 : angle;
}

// Degrees, grads or radians with the precision's decimals; a value that
// rounds up to a full turn reads as zero.
std::wstring decimalAngle(double value, const char* fullTurn, const AngleStyle& style)
{
    DecimalText rounded = DecimalText::of(value).roundedToPlaces(style.precision);
    const bool whole = withoutTrailingZeros(rounded.fractionPart(style.precision)).empty();
    // 359.996 degrees with two decimals rounds to 360.00 and becomes 0.00. Radians pass null here,
    // since their full turn is not a whole number.
    if (fullTurn && whole && rounded.wholePart() == fullTurn)
        rounded = DecimalText::of(0.0);
    return wideText(fixedText(rounded, style.precision, style.dimzin & dimzin::kSuppressLeadingZeros,
                              style.dimzin & dimzin::kSuppressTrailingZeros));
}

// The steps in which a degrees-minutes-seconds text counts: whole degrees
// (precision 0), minutes (1, 2), seconds (3, 4), or tenths down to
// ten-thousandths of seconds (5 to 8).
struct DmsSteps {
    std::int64_t perDegree = 1;
    std::int64_t perSecond = 0;   // 0 when seconds are not shown
    int secondDecimals = 0;
};

DmsSteps dmsSteps(int precision)
{
    if (precision == 0)
        return {1, 0, 0};
    if (precision <= 2)
        return {60, 0, 0};
    const int decimals = precision > 4 ? precision - 4 : 0;
    std::int64_t perSecond = 1;
    for (int i = 0; i < decimals; ++i)
        perSecond *= 10;
    // Precision 6 gives 2 decimals, 100 steps per second and 360000 per degree. At precision 8 a
    // full turn is 12960000000 steps, too many for 32 bits.
    return {3600 * perSecond, perSecond, decimals};
}

// Degrees as a whole number of steps, rounded half away from zero.
std::int64_t stepsOf(double degrees, const DmsSteps& steps)
{
    // Rounding goes through the decimal text, so a half is judged on the digits a user would see.
    // The sign is lost on this path, so the degrees must not be negative.
    const DecimalText rounded = DecimalText::of(degrees * static_cast<double>(steps.perDegree)).roundedToPlaces(0);
    return std::stoll(rounded.wholePart());
}

// "45d", "45d30'", "45d30'15\"" or "45d30'15.25\"".
std::wstring dmsText(std::int64_t count, const DmsSteps& steps)
{
    if (steps.perDegree == 1)
        return std::to_wstring(count) + L"d";
    if (steps.perSecond == 0)
        return std::to_wstring(count / 60) + L"d" + std::to_wstring(count % 60) + L"'";
    const std::int64_t seconds = count / steps.perSecond;
    // For example, 163815 seconds give 45 degrees, 2730 % 60 = 30 minutes and 15 seconds.
    std::wstring text = std::to_wstring(seconds / 3600) + L"d" + std::to_wstring(seconds / 60 % 60) + L"'"
                        + std::to_wstring(seconds % 60);
    if (steps.secondDecimals > 0) {
        std::wstring decimals = std::to_wstring(count % steps.perSecond);
        // Pads on the left: 5 hundredths must read "05", not "5". The remainder has at most
        // secondDecimals digits, so the subtraction cannot wrap.
        decimals.insert(0, static_cast<size_t>(steps.secondDecimals) - decimals.size(), L'0');
        text += L"." + decimals;
    }
    return text + L"\"";
}

std::wstring degreesMinutesSeconds(double degrees, const AngleStyle& style)
{
    const DmsSteps steps = dmsSteps(style.precision);
    const std::int64_t count = stepsOf(degrees, steps);
    // At precision 0, 359.9 degrees counts as 360 steps and reads "0d".
    return dmsText(count == 360 * steps.perDegree ? 0 : count, steps);
}

// A bearing: the angle from north or south toward east or west ("N 45d0' E"),
// or the cardinal direction alone ("E").
std::wstring surveyor(double degrees, const AngleStyle& style)
{
    const DmsSteps steps = dmsSteps(style.precision);
    const std::int64_t quarter = 90 * steps.perDegree;
    std::int64_t count = stepsOf(degrees, steps);
    // Wrapping a full turn to 0 keeps the letter index below within 0 to 3.
    if (count == 4 * quarter)
        count = 0;
    // The letters run counterclockwise from east: a count of two quarters picks index 2, "W".
    if (count % quarter == 0)
        return std::wstring(1, L"ENWS"[count / quarter]);

    wchar_t from = L'N';
    wchar_t toward = L'E';
    std::int64_t bearing = 0;
    // Quadrants are chosen on the rounded count, and exact quarters have already returned, so the
    // bearing stays strictly between 0 and 90 degrees. At precision 0, 30 degrees gives 90 - 30,
    // "N 60d E", and 300 gives 300 - 270, "S 30d E".
    if (count < quarter) {
        bearing = quarter - count;
    } else if (count < 2 * quarter) {
        toward = L'W';
        bearing = count - quarter;
    } else if (count < 3 * quarter) {
        from = L'S';
        toward = L'W';
        bearing = 3 * quarter - count;
    } else {
        from = L'S';
        bearing = count - 3 * quarter;
    }
    const std::wstring blank = style.compact ? L"" : L" ";
    return std::wstring(1, from) + blank + dmsText(bearing, steps) + blank + std::wstring(1, toward);
}

}  // namespace

bool isValidPrecision(AngleUnit unit, int precision)
{
    const bool dms = unit == AngleUnit::kDegreesMinutesSeconds || unit == AngleUnit::kSurveyor;
    return precision >= 0 && precision <= (dms ? kMaxDmsPrecision : kMaxAngleDecimals);
}

std::optional<std::wstring> formatAngle(double radians, const AngleStyle& style)
{
    // The unit is checked as a plain integer because an enum can hold a value outside its named
    // modes.
    if (!std::isfinite(radians) || !isAngleUnit(static_cast<int>(style.unit))
        || !isValidPrecision(style.unit, style.precision))
        return std::nullopt;
    const double angle = fullTurnAngle(radians);
    const double degrees = angle * 180.0 / kPi;
    switch (style.unit) {
    case AngleUnit::kDegrees:
        return decimalAngle(degrees, "360", style);
    case AngleUnit::kDegreesMinutesSeconds:
        return degreesMinutesSeconds(degrees, style);
    case AngleUnit::kGrads:
        return decimalAngle(angle * 200.0 / kPi, "400", style) + L"g";
    case AngleUnit::kRadians:
        return decimalAngle(angle, nullptr, style) + L"r";
    case AngleUnit::kSurveyor:
        return surveyor(degrees, style);
    }
    return std::nullopt;
}

}  // namespace zarn::host
