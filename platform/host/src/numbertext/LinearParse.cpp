/*
 * Reads a typed length by trying one form after another, rewinding the scanner between attempts
 * because a failed one may have consumed text. parseLinear takes the sign, tries a plain amount,
 * and in the engineering and architectural units falls back to feet and inches. A result counts
 * only if the whole text was used.
 */
#include "LinearParse.h"

#include "TextScanner.h"

#include <cmath>

namespace zarn::host {

namespace {

constexpr double kFootInInches = 12.0;

// "3/4": whole numerator and denominator, the denominator not zero.
std::optional<double> fraction(TextScanner& in)
{
    const std::optional<double> numerator = in.unsignedInteger();
    if (!numerator || !in.accept(L'/'))
        return std::nullopt;
    const std::optional<double> denominator = in.unsignedInteger();
    if (!denominator || *denominator == 0.0)
        return std::nullopt;
    return *numerator / *denominator;
}

// A number, a fraction or a mixed number ("1 1/2", "1-1/2").
std::optional<double> amount(TextScanner& in)
{
    const size_t start = in.position();
    if (const std::optional<double> whole = in.unsignedInteger()) {
        // "1 1/2" reads 1, a blank and 1/2, giving 1.5. If no fraction follows, the text is read
        // again as a fraction alone, then as a decimal number.
        if (in.skipBlanks() || in.accept(L'-')) {
            if (const std::optional<double> part = fraction(in))
                return *whole + *part;
        }
        in.rewind(start);
        if (const std::optional<double> part = fraction(in))
            return part;
    }
    in.rewind(start);
    return in.unsignedNumber(true);
}

// "15.5\"", "1'", "1'3", "1'-3 1/2\"", "1'3-1/2\"": in inches.
std::optional<double> parsedFeetAndInches(TextScanner& in)
{
    const size_t start = in.position();
    // The inch mark is required here; without it the same text is tried as feet.
    if (const std::optional<double> inches = amount(in); inches && in.accept(L'"'))
        return inches;
    in.rewind(start);
    const std::optional<double> feet = in.unsignedNumber(true);
    if (!feet || !in.accept(L'\''))
        return std::nullopt;
    if (in.atEnd())
        return *feet * kFootInInches;
    // Blanks and the hyphen are optional, but an amount must follow them: "1'3" gives 15, while
    // "1'-" gives nothing.
    in.skipBlanks();
    in.accept(L'-');
    in.skipBlanks();
    const std::optional<double> inches = amount(in);
    if (!inches)
        return std::nullopt;
    in.accept(L'"');
    return *feet * kFootInInches + *inches;
}

bool takesFeetAndInches(LinearUnit unit)
{
    return unit == LinearUnit::kEngineering || unit == LinearUnit::kArchitectural;
}

}  // namespace

std::optional<double> parseLinear(std::wstring_view text, LinearUnit unit)
{
    TextScanner in(text);
    const double sign = in.sign();
    const size_t start = in.position();
    std::optional<double> magnitude = amount(in);
    // An amount may match just the start of the text: in "1'3" it stops at the foot mark, which
    // calls for the second attempt.
    if (takesFeetAndInches(unit) && (!magnitude || !in.atEnd())) {
        in.rewind(start);
        magnitude = parsedFeetAndInches(in);
    }
    // Multiplying a huge number of feet by 12 can overflow to infinity, which is refused.
    if (!magnitude || !in.atEnd() || !std::isfinite(*magnitude))
        return std::nullopt;
    // The sign covers the whole length, so "-1'3" is -15 and not -12 + 3.
    return sign * *magnitude;
}

}  // namespace zarn::host
