/*
 * Changes and tests the case of characters through one fixed locale object instead of the process
 * locale. ASCII is answered by plain arithmetic and only characters from 0x80 up reach the locale.
 * The string functions apply the single-character ones position by position, so the length of a
 * text never changes.
 */
#include "CaseFold.h"

#include <locale.h>
#include <wctype.h>

namespace zwin32 {
namespace {

// Made at the first call and kept for the life of the process. If neither locale can be made it is
// null, and callers then leave the character unchanged or answer that it is no letter.
locale_t unicodeLocale() {
  static const locale_t locale = [] {
    locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return made ? made : newlocale(LC_CTYPE_MASK, "C", nullptr);
  }();
  return locale;
}

}  // namespace

wchar_t lowerCase(wchar_t c) {
  if (c < 0x80) return c >= L'A' && c <= L'Z' ? c + (L'a' - L'A') : c;
  locale_t locale = unicodeLocale();
  return locale ? towlower_l(c, locale) : c;
}

wchar_t upperCase(wchar_t c) {
  if (c < 0x80) return c >= L'a' && c <= L'z' ? c - (L'a' - L'A') : c;
  locale_t locale = unicodeLocale();
  return locale ? towupper_l(c, locale) : c;
}

bool isLetter(wchar_t c) {
  if (c < 0x80) return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
  locale_t locale = unicodeLocale();
  return locale && iswalpha_l(c, locale);
}

bool isLetterOrDigit(wchar_t c) {
  return (c >= L'0' && c <= L'9') || isLetter(c);
}

std::wstring lowerCase(std::wstring_view text) {
  std::wstring out(text);
  for (wchar_t& c : out) c = lowerCase(c);
  return out;
}

// The first differing pair decides; if there is none, the shorter text sorts first, so "ab"
// against "ABC" gives -1.
int compareIgnoreCase(std::wstring_view a, std::wstring_view b) {
  size_t common = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < common; ++i) {
    wchar_t x = lowerCase(a[i]);
    wchar_t y = lowerCase(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

bool equalsIgnoreCase(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() && compareIgnoreCase(a, b) == 0;
}

}  // namespace zwin32
