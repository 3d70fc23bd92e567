/*
 * Wide-string routines under their C runtime and Windows names: comparison without regard to case,
 * reading numbers, changing case, and copying within a size. The number readers share skipBlanks
 * and isDigit, and the integer ones differ only in the range they give to readInteger. Comparisons
 * and case changes take their character rules from CaseFold.h, so they agree with each other.
 * Functions with a size or count measure through viewOf where the text may lack a terminator.
 * Nothing here keeps state between calls except the C locale that _wtof makes once.
 */
#include <win32/Strings.h>

#include "CaseFold.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <locale.h>
#include <stdlib.h>
#include <string>

namespace {

// The limit is tested before the character, so text[limit] is not read and a text without a
// terminator is fine when a limit is given.
std::wstring_view viewOf(const wchar_t* text, size_t limit = SIZE_MAX) {
  size_t length = 0;
  while (length < limit && text[length]) ++length;
  return std::wstring_view(text, length);
}

const wchar_t* skipBlanks(const wchar_t* p) {
  while (*p == L' ' || (*p >= L'\t' && *p <= L'\r')) ++p;
  return p;
}

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Reads blanks, an optional sign and digits, stops at the first other character, and clamps to the
// given range. No digits gives 0.
long long readInteger(const wchar_t* text, long long lowest, long long highest) {
  if (!text) return 0;
  const wchar_t* p = skipBlanks(text);
  bool negative = *p == L'-';
  if (*p == L'-' || *p == L'+') ++p;
  long long value = 0;
  for (; isDigit(*p); ++p) {
    value = value * 10 + (*p - L'0');
    // One above highest is kept because the lowest value's magnitude is that large: for int,
    // "-2147483649" saturates at 2147483648 and negates to INT_MIN. Without the cap a long run of
    // digits would overflow.
    if (value > highest + 1) value = highest + 1;  // saturate, keep reading digits
  }
  value = negative ? -value : value;
  return value < lowest ? lowest : value > highest ? highest : value;
}

}  // namespace

// In one pass, measuring neither string first: the system compares names
// all the time. As compareIgnoreCase: lower-cased characters, then length.
int _wcsicmp(const wchar_t* a, const wchar_t* b) {
  // Null sorts before every string, the empty one included, and equals only null.
  if (!a || !b) return a == b ? 0 : a ? 1 : -1;
  for (;; ++a, ++b) {
    // When one text ends first it is the lesser: "ab" comes before "ABC".
    if (!*a || !*b) return *a == *b ? 0 : *a ? 1 : -1;
    if (*a == *b) continue;
    const wchar_t x = zwin32::lowerCase(*a);
    const wchar_t y = zwin32::lowerCase(*b);
    if (x != y) return x < y ? -1 : 1;
  }
}

// Neither text needs a terminator within count characters; a terminator found earlier ends that
// text.
int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t count) {
  if (!a || !b) return a == b ? 0 : a ? 1 : -1;
  return zwin32::compareIgnoreCase(viewOf(a, count), viewOf(b, count));
}

// The copy comes from malloc, so the caller releases it with free. Null means a null text or no
// memory.
wchar_t* _wcsdup(const wchar_t* text) {
  if (!text) return nullptr;
  size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
  auto* copy = static_cast<wchar_t*>(std::malloc(bytes));
  if (copy) std::wmemcpy(copy, text, bytes / sizeof(wchar_t));
  return copy;
}

// Copies the leading part that forms a decimal number into a narrow string and converts that, so
// text after the number is ignored and strtod's other forms, such as hexadecimal or "inf", are not
// accepted.
double _wtof(const wchar_t* text) {
  if (!text) return 0.0;
  const wchar_t* p = skipBlanks(text);
  std::string number;
  if (*p == L'-' || *p == L'+') number += static_cast<char>(*p++);
  bool digits = false;
  for (; isDigit(*p); ++p, digits = true) number += static_cast<char>(*p);
  if (*p == L'.') {
    number += '.';
    for (++p; isDigit(*p); ++p, digits = true) number += static_cast<char>(*p);
  }
  if (!digits) return 0.0;
  if (*p == L'e' || *p == L'E') {
    // The exponent is read ahead and joined only when it has a digit: "3e+x" gives 3, while
    // "3e+2x" gives 300.
    const wchar_t* q = p + 1;
    std::string exponent = "e";
    if (*q == L'-' || *q == L'+') exponent += static_cast<char>(*q++);
    if (isDigit(*q)) {
      for (; isDigit(*q); ++q) exponent += static_cast<char>(*q);
      number += exponent;
    }
  }
  // The text holds only ASCII digits, sign, '.' and 'e': the decimal point
  // must be '.' whatever LC_NUMERIC says, so read it in the C locale.
  static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  return strtod_l(number.c_str(), nullptr, cLocale);
}

int _wtoi(const wchar_t* text) { return static_cast<int>(readInteger(text, INT_MIN, INT_MAX)); }

// Clamped to 32 bits even where long is wider, as on 64-bit Linux.
long _wtol(const wchar_t* text) { return static_cast<long>(readInteger(text, INT32_MIN, INT32_MAX)); }

wchar_t* _wcslwr(wchar_t* text) {
  if (text)
    for (wchar_t* p = text; *p; ++p) *p = zwin32::lowerCase(*p);
  return text;
}

BOOL IsCharAlphaW(WCHAR ch) {
  return zwin32::isLetter(ch) ? TRUE : FALSE;
}

BOOL IsCharAlphaNumericW(WCHAR ch) {
  return zwin32::isLetterOrDigit(ch) ? TRUE : FALSE;
}

wchar_t* _wcsupr(wchar_t* text) {
  if (text)
    for (wchar_t* p = text; *p; ++p) *p = zwin32::upperCase(*p);
  return text;
}

// The size counts characters and includes the terminator. A failure with a usable destination
// leaves it empty, not partly written.
errno_t wcscpy_s(wchar_t* dest, size_t size, const wchar_t* source) {
  if (!dest || size == 0) return EINVAL;
  if (!source) {
    dest[0] = L'\0';
    return EINVAL;
  }
  size_t length = std::wcslen(source);
  if (length >= size) {
    dest[0] = L'\0';
    return ERANGE;
  }
  std::wmemcpy(dest, source, length + 1);
  return 0;
}

errno_t wcsncpy_s(wchar_t* dest, size_t size, const wchar_t* source, size_t count) {
  if (!dest && size == 0 && count == 0) return 0;
  if (!dest || size == 0) return EINVAL;
  if (!source) {
    dest[0] = L'\0';
    return count == 0 ? 0 : EINVAL;
  }
  // The source is measured only up to count, so it needs no terminator within that many
  // characters.
  size_t length = viewOf(source, count == _TRUNCATE ? SIZE_MAX : count).size();
  if (length >= size) {
    // Only _TRUNCATE permits a shortened copy: "abcdef" into size 4 gives "abc" and STRUNCATE,
    // while a count of 6 empties the destination and gives ERANGE.
    if (count != _TRUNCATE) {
      dest[0] = L'\0';
      return ERANGE;
    }
    std::wmemcpy(dest, source, size - 1);
    dest[size - 1] = L'\0';
    return STRUNCATE;
  }
  std::wmemcpy(dest, source, length);
  dest[length] = L'\0';
  return 0;
}

errno_t wcscat_s(wchar_t* dest, size_t size, const wchar_t* source) {
  if (!dest || size == 0) return EINVAL;
  if (!source) {
    dest[0] = L'\0';
    return EINVAL;
  }
  size_t used = viewOf(dest, size).size();
  if (used == size) {
    dest[0] = L'\0';
    return EINVAL;  // not terminated within its size
  }
  size_t length = std::wcslen(source);
  // Room for the terminator is needed too: with size 6, "abc" takes "de" but not "def". On failure
  // the text already in the destination is lost as well.
  if (used + length >= size) {
    dest[0] = L'\0';
    return ERANGE;
  }
  std::wmemcpy(dest + used, source, length + 1);
  return 0;
}

int lstrlenW(LPCWSTR text) { return text ? static_cast<int>(std::wcslen(text)) : 0; }

// No size is checked, so the destination must have room for the source and its terminator.
LPWSTR lstrcpyW(LPWSTR dest, LPCWSTR source) {
  if (!dest || !source) return nullptr;
  return std::wcscpy(dest, source);
}

// Null counts as an empty text here, unlike in _wcsicmp, where it sorts before one.
int lstrcmpiW(LPCWSTR a, LPCWSTR b) {
  int result = _wcsicmp(a ? a : L"", b ? b : L"");
  return result < 0 ? -1 : result > 0 ? 1 : 0;
}

// A count of -1 means the text ends at its terminator; any other count is taken as it is, embedded
// nulls included. The locale is ignored and the order is by character value. 0 reports bad
// arguments, which is why equality has a nonzero result.
int CompareStringW(LCID, DWORD flags, LPCWSTR a, int countA, LPCWSTR b, int countB) {
  if (!a || !b || countA < -1 || countB < -1) return 0;
  const std::wstring_view first = countA < 0 ? viewOf(a) : std::wstring_view(a, static_cast<size_t>(countA));
  const std::wstring_view second = countB < 0 ? viewOf(b) : std::wstring_view(b, static_cast<size_t>(countB));
  const int order = (flags & NORM_IGNORECASE) ? zwin32::compareIgnoreCase(first, second) : first.compare(second);
  return order < 0 ? CSTR_LESS_THAN : order > 0 ? CSTR_GREATER_THAN : CSTR_EQUAL;
}
