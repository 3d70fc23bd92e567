#include "AngleParse.h"

#include "TextScanner.h"

#include <drawing/GeAngle.h>

#include <cmath>

namespace zarn::host {

namespace {

double radiansOfDegrees(double degrees)
{
    return degrees / 180.0 * kPi;
}

// "45d", "45d30'", "45d30'15\"", "30'", "15\"": marks in that order, each
// once; a number without a mark ends the angle before it.
std::optional<double> parsedDegreesMinutesSeconds(TextScanner& in)
{
    enum Stage { kNone, kDegrees, kMinutes, kSeconds };
    Stage stage = kNone;
    double degrees = 0.0;
    while (stage != kSeconds) {
        const size_t start = in.position();
        const std::optional<double> number = in.unsignedNumber(false);
        if (!number)
            break;
        if (stage < kDegrees && in.acceptLetter(L'D')) {
            degrees += *number;
            stage = kDegrees;
        } else if (stage < kMinutes && in.accept(L'\'')) {
            degrees += *number / 60.0;
            stage = kMinutes;
        } else if (in.accept(L'"')) {
            degrees += *number / 3600.0;
            stage = kSeconds;
        } else {
            in.rewind(start);
            break;
        }
    }
    if (stage == kNone)
        return std::nullopt;
    return radiansOfDegrees(degrees);
}

double radiansOfNumber(double number, AngleUnit unit)
{
    switch (unit) {
    case AngleUnit::kGrads:
        return number / 200.0 * kPi;
    case AngleUnit::kRadians:
        return number;
    default:
        return radiansOfDegrees(number);
    }
}

// An unsigned angle: degrees-minutes-seconds, a number with "g" or "r", or
// a bare number in the given unit.
std::optional<double> unsignedAngle(TextScanner& in, AngleUnit unit, bool exponentAllowed)
{
    const size_t start = in.position();
    if (const std::optional<double> dms = parsedDegreesMinutesSeconds(in))
        return dms;
    in.rewind(start);
    const std::optional<double> number = in.unsignedNumber(exponentAllowed);
    if (!number)
        return std::nullopt;
    if (in.acceptLetter(L'G'))
        return radiansOfNumber(*number, AngleUnit::kGrads);
    if (in.acceptLetter(L'R'))
        return *number;
    return radiansOfNumber(*number, unit);
}

// "N45d30'E", "S 10 W", or a cardinal direction alone ("N", "E").
std::optional<double> bearing(TextScanner& in)
{
    if (in.acceptLetter(L'E'))
        return 0.0;
    if (in.acceptLetter(L'W'))
        return kPi;
    const bool north = in.acceptLetter(L'N');
    if (!north && !in.acceptLetter(L'S'))
        return std::nullopt;
    const double meridian = north ? kPi / 2 : 3 * kPi / 2;
    if (in.atEnd())
        return meridian;
    in.skipBlanks();
    // Bare numbers are degrees, and "E" is the direction, not an exponent.
    const std::optional<double> angle = unsignedAngle(in, AngleUnit::kDegrees, false);
    if (!angle || *angle > kPi / 2)
        return std::nullopt;
    in.skipBlanks();
    const bool east = in.acceptLetter(L'E');
    if (!east && !in.acceptLetter(L'W'))
        return std::nullopt;
    // Toward east turns clockwise from north and counterclockwise from south.
    const double direction = meridian + ((east == north) ? -*angle : *angle);
    return direction >= 2 * kPi ? direction - 2 * kPi : direction;
}

}  // namespace

std::optional<TypedAngle> parseAngle(std::wstring_view text, AngleUnit unit)
{
    TextScanner in(text);
    if (const std::optional<double> direction = bearing(in); direction && in.atEnd())
        return TypedAngle{*direction, true};
    in.rewind(0);
    const double sign = in.sign();
    const std::optional<double> angle = unsignedAngle(in, unit, true);
    if (!angle || !in.atEnd() || !std::isfinite(*angle))
        return std::nullopt;
    return TypedAngle{sign * *angle, false};
}

}  // namespace zarn::host
