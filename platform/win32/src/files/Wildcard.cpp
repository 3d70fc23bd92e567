/*
 * Matches a file name against a pattern in up to three attempts. The plain glob runs first; if it
 * fails, a pattern ending in ".*" or "." is shortened and tried again, which gives the Windows
 * rules for names without an extension.
 */
#include "Wildcard.h"

#include <win32/Strings.h>

namespace zwin32 {
namespace {

bool sameLetter(wchar_t a, wchar_t b) {
  if (a == b) return true;
  // _wcsicmp takes terminated strings, so each letter gets one of its own.
  const wchar_t left[] = {a, 0};
  const wchar_t right[] = {b, 0};
  return _wcsicmp(left, right) == 0;
}

// Glob matching; a '*' retries from the last star only, which suffices
// because a later star can absorb whatever an earlier one would.
bool glob(std::wstring_view pattern, std::wstring_view name) {
  size_t p = 0, n = 0;
  size_t starP = std::wstring_view::npos, starN = 0;
  // For "*ab" and "aab", the star first takes nothing and 'b' fails on the second 'a'; the star
  // then takes one letter and "ab" fits.
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == L'*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == L'?' || sameLetter(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::wstring_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

bool endsWith(std::wstring_view text, std::wstring_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

bool matchesWildcard(std::wstring_view pattern, std::wstring_view name) {
  if (glob(pattern, name)) return true;
  // "readme.*" becomes "readme" and so matches that bare name.
  if (endsWith(pattern, L".*") && glob(pattern.substr(0, pattern.size() - 2), name)) return true;
  // "*." becomes "*" for "readme", while "a.txt" is refused for its dot.
  if (endsWith(pattern, L".") && !endsWith(pattern, L"..") && name.find(L'.') == std::wstring_view::npos)
    return glob(pattern.substr(0, pattern.size() - 1), name);
  return false;
}

}  // namespace zwin32
