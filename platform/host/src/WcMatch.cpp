#include <host/WcMatch.h>

#include <drawing/ResBuf.h>
#include <win32/Strings.h>

#include <string>
#include <vector>

namespace {

// The alternatives of a pattern: split at commas outside brackets and escapes.
std::vector<std::wstring> alternatives(const std::wstring& pattern)
{
    std::vector<std::wstring> parts(1);
    bool inBrackets = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const wchar_t ch = pattern[i];
        if (ch == L'`' && i + 1 < pattern.size()) {
            parts.back() += ch;
            parts.back() += pattern[++i];
            continue;
        }
        if (ch == L'[')
            inBrackets = true;
        else if (ch == L']')
            inBrackets = false;
        if (ch == L',' && !inBrackets) {
            parts.emplace_back();
            continue;
        }
        parts.back() += ch;
    }
    return parts;
}

// Whether the character belongs to the class that starts after '[' at
// `at`; `end` becomes the position after the closing ']'. A class without
// its ']' is taken as the character '['.
bool classMatches(const std::wstring& pattern, size_t at, wchar_t ch, size_t& end)
{
    size_t i = at;
    bool negate = false;
    if (i < pattern.size() && pattern[i] == L'~') {
        negate = true;
        ++i;
    }
    bool found = false;
    bool first = true;
    while (i < pattern.size() && (pattern[i] != L']' || first)) {
        first = false;
        wchar_t low = pattern[i];
        if (low == L'`' && i + 1 < pattern.size())
            low = pattern[++i];
        wchar_t high = low;
        if (i + 2 < pattern.size() && pattern[i + 1] == L'-' && pattern[i + 2] != L']') {
            high = pattern[i + 2];
            i += 2;
        }
        if (low <= ch && ch <= high)
            found = true;
        ++i;
    }
    if (i >= pattern.size()) {
        end = std::wstring::npos;
        return false;
    }
    end = i + 1;
    return found != negate;
}

// Whether the one pattern element at `p` takes the character; `next`
// becomes the position after the element. Every element but '*' takes
// exactly one character.
bool elementMatches(const std::wstring& pattern, size_t p, wchar_t ch, size_t& next)
{
    next = p + 1;
    switch (pattern[p]) {
    case L'?':
        return true;
    case L'#':
        return ch >= L'0' && ch <= L'9';
    // Letters by their Unicode class whatever the locale: a Chinese name is
    // letters, as the host on Windows takes it.
    case L'@':
        return IsCharAlphaW(ch) != FALSE;
    case L'.':
        return IsCharAlphaNumericW(ch) == FALSE;
    case L'[': {
        size_t end = 0;
        const bool in = classMatches(pattern, p + 1, ch, end);
        if (end == std::wstring::npos)
            return ch == L'[';
        next = end;
        return in;
    }
    case L'`':
        if (p + 1 < pattern.size())
            ++p;
        next = p + 1;
        return pattern[p] == ch;
    default:
        return pattern[p] == ch;
    }
}

// Since every other element takes one character, a mismatch only ever
// needs the last '*' to take one character more: the walk stays within
// text length times pattern length, where trying every split for every
// '*' grew without bound on long names and many stars.
bool matchFrom(const std::wstring& text, size_t t, const std::wstring& pattern, size_t p)
{
    size_t afterStar = std::wstring::npos;
    size_t starTook = 0;
    for (;;) {
        if (p < pattern.size() && pattern[p] == L'*') {
            while (p < pattern.size() && pattern[p] == L'*')
                ++p;
            if (p == pattern.size())
                return true;
            afterStar = p;
            starTook = t;
            continue;
        }
        size_t next = 0;
        if (p == pattern.size()) {
            if (t == text.size())
                return true;
        } else if (t < text.size() && elementMatches(pattern, p, text[t], next)) {
            p = next;
            ++t;
            continue;
        }
        if (afterStar == std::wstring::npos || starTook >= text.size())
            return false;
        p = afterStar;
        t = ++starTook;
    }
}

}  // namespace

int kvutWcMatchEx(const wchar_t* text, const wchar_t* pattern, bool ignoreCase)
{
    if (!text || !pattern)
        return RTERROR;
    // Both sides folded once as the drawing folds names (no pattern
    // character has a case), so that any name the layer table takes for
    // the same in another case matches alike.
    std::wstring subject(text);
    std::wstring patterns(pattern);
    if (ignoreCase) {
        _wcslwr(subject.data());
        _wcslwr(patterns.data());
    }
    for (const std::wstring& alternative : alternatives(patterns)) {
        const bool negate = !alternative.empty() && alternative[0] == L'~';
        const bool matched = matchFrom(subject, 0, alternative, negate ? 1 : 0);
        if (matched != negate)
            return RTNORM;
    }
    return RTERROR;
}

int kvutWcMatch(const wchar_t* text, const wchar_t* pattern)
{
    return kvutWcMatchEx(text, pattern, false);
}
