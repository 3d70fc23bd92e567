/*
 * Reads typed text from left to right with one cursor, m_position. A read that matches moves the
 * cursor past what it took, and one that fails leaves it in place, so a caller can try another
 * form next. Numbers are measured first with digitsFrom and then converted as a whole by valueOf;
 * signs are read apart from them. The scanner only views the characters, so the caller's text must
 * outlive it.
 */
#include "TextScanner.h"

#include <charconv>
#include <cmath>
#include <cwctype>
#include <string>

namespace zarn::host {

namespace {

bool isAsciiDigit(wchar_t c)
{
    // Digits of other scripts are refused, since valueOf narrows each character to a char.
    return c >= L'0' && c <= L'9';
}

std::wstring_view trimmed(std::wstring_view text)
{
    while (!text.empty() && std::iswspace(static_cast<wint_t>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::iswspace(static_cast<wint_t>(text.back())))
        text.remove_suffix(1);
    return text;
}

}  // namespace

TextScanner::TextScanner(std::wstring_view text) : m_text(trimmed(text)) {}

bool TextScanner::accept(wchar_t c)
{
    if (atEnd() || m_text[m_position] != c)
        return false;
    ++m_position;
    return true;
}

bool TextScanner::acceptLetter(wchar_t upper)
{
    // The letter must be passed in upper case: only its lower-case form is tried as the
    // alternative.
    return accept(upper) || accept(static_cast<wchar_t>(std::towlower(static_cast<wint_t>(upper))));
}

bool TextScanner::skipBlanks()
{
    const size_t start = m_position;
    while (!atEnd() && (m_text[m_position] == L' ' || m_text[m_position] == L'\t'))
        ++m_position;
    return m_position != start;
}

double TextScanner::sign()
{
    if (accept(L'-'))
        return -1.0;
    accept(L'+');
    return 1.0;
}

size_t TextScanner::digitsFrom(size_t position) const
{
    size_t end = position;
    while (end < m_text.size() && isAsciiDigit(m_text[end]))
        ++end;
    return end - position;
}

std::optional<double> TextScanner::valueOf(size_t begin, size_t end) const
{
    // The text is ASCII digits, point and exponent by now.
    const std::string narrow(m_text.begin() + static_cast<std::ptrdiff_t>(begin),
                             m_text.begin() + static_cast<std::ptrdiff_t>(end));
    double value = 0.0;
    const auto result = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    // The conversion must use up the whole range and give a finite number, so "1e999" yields
    // nothing and not infinity.
    if (result.ec != std::errc() || result.ptr != narrow.data() + narrow.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> TextScanner::unsignedNumber(bool exponentAllowed)
{
    const size_t begin = m_position;
    size_t end = begin + digitsFrom(begin);
    size_t digits = end - begin;
    if (end < m_text.size() && m_text[end] == L'.') {
        const size_t decimals = digitsFrom(end + 1);
        end += 1 + decimals;
        digits += decimals;
    }
    // A lone point has no digits on either side; the cursor has not moved yet, so the point stays
    // unread.
    if (digits == 0)
        return std::nullopt;
    if (exponentAllowed && end < m_text.size() && (m_text[end] == L'e' || m_text[end] == L'E')) {
        size_t exponent = end + 1;
        if (exponent < m_text.size() && (m_text[exponent] == L'+' || m_text[exponent] == L'-'))
            ++exponent;
        // The exponent counts only with digits: "2e-3" is taken whole, while "2E" ends after the
        // 2.
        if (const size_t exponentDigits = digitsFrom(exponent))
            end = exponent + exponentDigits;
    }
    const std::optional<double> value = valueOf(begin, end);
    if (value)
        m_position = end;
    return value;
}

std::optional<double> TextScanner::unsignedInteger()
{
    const size_t digits = digitsFrom(m_position);
    if (digits == 0)
        return std::nullopt;
    // Going through a double lets a long run of digits pass where an int would overflow, though
    // beyond 2^53 it may be rounded.
    const std::optional<double> value = valueOf(m_position, m_position + digits);
    if (value)
        m_position += digits;
    return value;
}

}  // namespace zarn::host
