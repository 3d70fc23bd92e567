/*
 * Checks wide-character run-time and Win32 string functions: comparison, reading numbers, changing
 * case, checked copies and locales. Some tests run a table of inputs through a function and name
 * the failing input in the message; the others follow one buffer or the current locale through
 * several calls. The locale belongs to the whole process, so a test that wants the old one back
 * must copy its name before changing it.
 */
#include <win32/Strings.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>

namespace {

// Reduces a result to -1, 0 or 1, since _wcsicmp promises no more than the sign.
int sign(int n) { return n < 0 ? -1 : n > 0 ? 1 : 0; }

TEST(Strings, CaseInsensitiveComparisonsCompareLowerCase) {
  struct Case {
    const wchar_t* a;
    const wchar_t* b;
    int expected;
  };
  // '_' is 0x5F, between 'A' (0x41) and 'a' (0x61), so its place shows which case the letters are
  // folded to.
  const Case cases[] = {
      {L"abc", L"ABC", 0},  {L"a", L"b", -1},  {L"B", L"a", 1},
      {L"_", L"A", -1},  // '_' sorts before the lower-case letters
      {L"\u00c4rger", L"\u00e4RGER", 0}, {L"ab", L"abc", -1}, {L"", L"", 0},
      {L"ABC", L"ab", 1}, {L"", L"a", -1}, {L"Cmdecho", L"CMDECHO", 0}, {L"\u4e2d", L"\u4e2d\u6587", -1},
      // A shorter text sorts first even before a character below zero.
      {L"a", L"a\xffffffff", -1}, {L"a\xffffffff", L"a", 1}, {L"a\xffffffff", L"A\xffffffff", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, sign(_wcsicmp(c.a, c.b))) << c.a << " / " << c.b;
    // Not passed through sign: lstrcmpiW has to return exactly -1, 0 or 1 here.
    EXPECT_EQ(c.expected, lstrcmpiW(c.a, c.b)) << c.a << " / " << c.b;
  }
  EXPECT_EQ(0, _wcsnicmp(L"abcX", L"ABCy", 3));
  EXPECT_GT(_wcsnicmp(L"abcY", L"ABCx", 4), 0);
}

TEST(Strings, CompareStringIgnoresCaseWhenAsked) {
  struct Case {
    DWORD flags;
    const wchar_t* a;
    int countA;
    const wchar_t* b;
    int countB;
    int expected;
  };
  // A count of -1 stands for a text up to its terminator; 4 takes "Edge" out of "EdgeXYZ".
  const Case cases[] = {
      {NORM_IGNORECASE, L"Sides", -1, L"sIDES", -1, CSTR_EQUAL},
      {NORM_IGNORECASE, L"Edge", -1, L"Sides", -1, CSTR_LESS_THAN},
      {NORM_IGNORECASE, L"\u00c4rger", -1, L"\u00e4RGER", -1, CSTR_EQUAL},
      {0, L"Sides", -1, L"sides", -1, CSTR_LESS_THAN},  // 'S' before 's' by code unit
      {0, L"Edge", -1, L"Edge", -1, CSTR_EQUAL},
      {NORM_IGNORECASE, L"EdgeXYZ", 4, L"EDGE", -1, CSTR_EQUAL},
      {NORM_IGNORECASE, L"Edge", -1, L"Edges", -1, CSTR_LESS_THAN},
      {NORM_IGNORECASE, L"b", 1, L"A", 1, CSTR_GREATER_THAN},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, CompareStringW(LOCALE_USER_DEFAULT, c.flags, c.a, c.countA, c.b, c.countB))
        << c.a << " / " << c.b;
  // 0 is none of the CSTR_ values, so a refused call cannot be taken for a comparison result.
  EXPECT_EQ(0, CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, nullptr, -1, L"a", -1));
  EXPECT_EQ(0, CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, L"a", -2, L"a", -1));
}

TEST(Strings, NumbersReadAsTheRunTimeReadsThem) {
  struct RealCase {
    const wchar_t* text;
    double value;
  };
  // The longest leading part that forms a decimal number counts: "1e" has no exponent digits and
  // reads as 1, and "0x10" stops after the 0. The values are exact in binary, so they can be
  // compared for equality.
  const RealCase reals[] = {
      {L"3.5", 3.5},  {L"  -2.5e2xyz", -250.0}, {L"abc", 0.0}, {L"0x10", 0.0}, {L"inf", 0.0},
      {L"1e", 1.0},   {L".5", 0.5},              {L"5.", 5.0},  {L"+1.25E-1", 0.125}, {L"", 0.0},
  };
  for (const RealCase& c : reals) EXPECT_EQ(c.value, _wtof(c.text)) << c.text;

  struct IntegerCase {
    const wchar_t* text;
    int value;
  };
  const IntegerCase integers[] = {
      {L" 42abc", 42}, {L"-17", -17}, {L"+7", 7}, {L"", 0}, {L"x1", 0},
      {L"99999999999", INT_MAX}, {L"-99999999999", INT_MIN},
  };
  for (const IntegerCase& c : integers) {
    EXPECT_EQ(c.value, _wtoi(c.text)) << c.text;
    EXPECT_EQ(c.value, _wtol(c.text)) << c.text;
  }
}

TEST(Strings, ReadingRealsIgnoresTheNumericLocale) {
  const char* saved = std::setlocale(LC_NUMERIC, nullptr);
  std::string restore = saved ? saved : "C";
  std::setlocale(LC_NUMERIC, "C.UTF-8");
  EXPECT_EQ(0.5, _wtof(L"0.5"));
  std::setlocale(LC_NUMERIC, restore.c_str());
}

TEST(Strings, DuplicateAndChangeCase) {
  // The case functions work in place, so they need a writable copy rather than the literal; the
  // caller frees it.
  wchar_t* copy = _wcsdup(L"\u00c4bC");
  ASSERT_NE(nullptr, copy);
  EXPECT_STREQ(L"\u00e4bc", _wcslwr(copy));
  EXPECT_STREQ(L"\u00c4BC", _wcsupr(copy));
  std::free(copy);
  EXPECT_EQ(nullptr, _wcsdup(nullptr));
  EXPECT_EQ(0, lstrlenW(nullptr));
  EXPECT_EQ(3, lstrlenW(L"abc"));
}

TEST(Strings, CheckedCopiesLeaveAnEmptyStringWhenTheyDoNotFit) {
  wchar_t small[4];
  EXPECT_EQ(0, wcscpy_s(small, L"abc"));
  EXPECT_STREQ(L"abc", small);
  EXPECT_EQ(ERANGE, wcscpy_s(small, L"abcd"));
  EXPECT_STREQ(L"", small);
  EXPECT_EQ(EINVAL, wcscpy_s(small, nullptr));

  EXPECT_EQ(0, wcsncpy_s(small, L"abcdef", 2));
  EXPECT_STREQ(L"ab", small);
  // _TRUNCATE asks for as much as fits, here three characters and the terminator, and reports the
  // cut; a count of 5 that does not fit is an error and empties the buffer.
  EXPECT_EQ(STRUNCATE, wcsncpy_s(small, L"abcdef", _TRUNCATE));
  EXPECT_STREQ(L"abc", small);
  EXPECT_EQ(ERANGE, wcsncpy_s(small, L"abcdef", 5));
  EXPECT_STREQ(L"", small);

  wchar_t joined[6] = L"ab";
  EXPECT_EQ(0, wcscat_s(joined, L"cde"));
  EXPECT_STREQ(L"abcde", joined);
  // The six places are full with "abcde" and its terminator; the failed append also discards the
  // text that was there.
  EXPECT_EQ(ERANGE, wcscat_s(joined, L"f"));
  EXPECT_STREQ(L"", joined);
}

TEST(Strings, SetLocaleAnswersWithTheWindowsNameItWasGiven) {
  wchar_t* saved = _wcsdup(_wsetlocale(LC_CTYPE, nullptr));
  ASSERT_NE(nullptr, _wsetlocale(LC_CTYPE, L"chs"));
  EXPECT_STREQ(L"chs", _wsetlocale(LC_CTYPE, nullptr));
  std::string system = std::setlocale(LC_CTYPE, nullptr);
  EXPECT_TRUE(system.find("UTF-8") != std::string::npos || system.find("utf8") != std::string::npos) << system;
  EXPECT_STREQ(L"C", _wsetlocale(LC_NUMERIC, nullptr));  // only the category asked for changes

  EXPECT_NE(nullptr, _wsetlocale(LC_CTYPE, saved));
  EXPECT_STREQ(saved, _wsetlocale(LC_CTYPE, nullptr));
  EXPECT_EQ(nullptr, _wsetlocale(LC_CTYPE, L"no such locale"));
  EXPECT_STREQ(saved, _wsetlocale(LC_CTYPE, nullptr));
  std::free(saved);
}

TEST(Strings, SetLocaleOfAllCategoriesRestoresFromItsOwnAnswer) {
  ASSERT_NE(nullptr, _wsetlocale(LC_ALL, L"C"));
  _wsetlocale(LC_CTYPE, L"chs");
  std::wstring all = _wsetlocale(LC_ALL, nullptr);
  EXPECT_NE(std::wstring::npos, all.find(L"LC_CTYPE=chs")) << all;
  // Back to C first, so that chs can come only from the restored answer.
  _wsetlocale(LC_ALL, L"C");
  ASSERT_NE(nullptr, _wsetlocale(LC_ALL, all.c_str()));
  EXPECT_STREQ(L"chs", _wsetlocale(LC_CTYPE, nullptr));
  EXPECT_STREQ(L"C", _wsetlocale(LC_COLLATE, nullptr));
}

}  // namespace
