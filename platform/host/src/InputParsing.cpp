/*
 * Turns text typed at prompts into numbers, angles and points. Plain reals and integers are
 * checked character by character here and converted independently of locale, while distances and
 * angles go to the typed-number readers. parsePoint builds on those readers: it strips a leading
 * @, chooses the polar form if there is a < and the comma form otherwise, and offsets the result
 * from the last point or from zero. parseReal, parseInteger and parsePoint write their output only
 * on success.
 */
#include "InputParsing.h"

#include "TextUtil.h"
#include "numbertext/TypedInput.h"

#include <charconv>
#include <cmath>
#include <cwctype>
#include <vector>
#include <drawing/GeAngle.h>

namespace zarn::host {

namespace {


bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Decimal number with optional sign, point and exponent; nothing else
// (no "inf", "nan", hexadecimal or blanks).
bool isDecimalNumber(const std::wstring& text)
{
    size_t i = 0;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        ++i;
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
    // "+" fail.
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == L'.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
        ++i;
        if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
            ++i;
        size_t exponentDigits = 0;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    return i == text.size();
}

std::vector<std::wstring> splitAt(const std::wstring& text, wchar_t separator)
{
    std::vector<std::wstring> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        // Empty pieces are kept, so "1,,2" gives three parts and the caller's count reflects the
        // commas typed.
        parts.push_back(text.substr(start, at == std::wstring::npos ? std::wstring::npos : at - start));
        if (at == std::wstring::npos)
            return parts;
        start = at + 1;
    }
}

}  // namespace

bool parseReal(const std::wstring& typed, double& value)
{
    const std::wstring text = trim(typed);
    if (!isDecimalNumber(text))
        return false;
    // Locale-independent conversion of the (ASCII) text.
    std::string narrow(text.begin(), text.end());
    const char* first = narrow.c_str();
    // from_chars accepts a leading minus but not a plus.
    if (*first == '+')
        ++first;
    double parsed = 0.0;
    const auto result = std::from_chars(first, narrow.c_str() + narrow.size(), parsed);
    // A number too large for a double, such as 1e999, has the right form but is refused here.
    if (result.ec != std::errc() || result.ptr != narrow.c_str() + narrow.size() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool parseInteger(const std::wstring& typed, long long& value)
{
    const std::wstring text = trim(typed);
    size_t i = (!text.empty() && (text[0] == L'+' || text[0] == L'-')) ? 1 : 0;
    if (i == text.size())
        return false;
    for (size_t k = i; k < text.size(); ++k)
        if (!isDigit(text[k]))
            return false;
    std::string narrow(text.begin() + static_cast<long>(i), text.end());
    long long parsed = 0;
    const auto result = std::from_chars(narrow.c_str(), narrow.c_str() + narrow.size(), parsed);
    if (result.ec != std::errc())
        return false;
    // The sign is put back after the digits are converted alone, so the accepted range reaches
    // equally far on both sides of zero.
    value = text[0] == L'-' ? -parsed : parsed;
    return true;
}

bool parseDistance(const std::wstring& text, double& value)
{
    return readTypedDistance(text, value);
}

bool parseUserAngle(const std::wstring& text, double& radians)
{
    return readTypedAngle(text, radians);
}

double absoluteAngle(double userAngle, const AngleSystem& angles)
{
    // With a base of 90 degrees and clockwise measure, a typed 30 becomes 60.
    return angles.base + (angles.clockwise ? -userAngle : userAngle);
}

double normalizedAngle(double radians)
{
    double angle = std::fmod(radians, 2.0 * kPi);
    if (angle < 0.0)
        angle += 2.0 * kPi;
    // A tiny negative remainder plus a full turn can round to exactly a full turn, which lies
    // outside the half-open range.
    if (angle >= 2.0 * kPi)
        angle = 0.0;
    return angle;
}

bool parsePoint(const std::wstring& typed, const PointInputContext& context, Point3& point)
{
    std::wstring text = trim(typed);
    const bool relative = !text.empty() && text[0] == L'@';
    if (relative) {
        text = trim(text.substr(1));
        if (text.empty()) {
            point = context.lastPoint;
            return true;
        }
    }
    const Point3 origin = relative ? context.lastPoint : Point3{};

    const size_t polar = text.find(L'<');
    if (polar != std::wstring::npos) {
        // "d<a" or, cylindrical, "d<a,z".
        double distance = 0.0;
        if (!parseDistance(text.substr(0, polar), distance))
            return false;
        const std::vector<std::wstring> rest = splitAt(text.substr(polar + 1), L',');
        if (rest.size() > 2)
            return false;
        double userAngle = 0.0;
        if (!parseUserAngle(rest[0], userAngle))
            return false;
        // Without a typed z, a relative entry keeps the last point's height and an absolute one
        // takes the elevation; a typed z replaces this default.
        double z = relative ? 0.0 : context.elevation;
        if (rest.size() == 2 && !parseDistance(rest[1], z))
            return false;
        const double angle = absoluteAngle(userAngle, context.angles);
        // With degrees, base 0 and counterclockwise angles, "@5<90" from (1, 2, 3) gives (1, 7,
        // 3), up to rounding.
        point = {origin.x + distance * std::cos(angle), origin.y + distance * std::sin(angle),
                 (relative ? origin.z : 0.0) + z};
        return true;
    }

    const std::vector<std::wstring> parts = splitAt(text, L',');
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    double coordinates[3] = {0.0, 0.0, relative ? 0.0 : context.elevation};
    if (!readTypedDistances(parts.data(), parts.size(), coordinates))
        return false;
    // With decimal units and an elevation of 2, "4,5" becomes (4, 5, 2), while "@4,5" from (1, 1,
    // 1) gives (5, 6, 1).
    point = {origin.x + coordinates[0], origin.y + coordinates[1],
             (relative ? origin.z : 0.0) + coordinates[2]};
    return true;
}

}  // namespace zarn::host
