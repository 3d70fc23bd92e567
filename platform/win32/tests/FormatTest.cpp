/*
 * Checks the wide-character formatter and the Windows print functions against fixed expected
 * texts, above all where Windows differs from standard C. Table tests format their rows while the
 * table is being built and pass them to expectAll, which compares them and reports a mismatch by
 * its row index. The tests of the buffer functions call them directly, because there the return
 * value, the text left behind and the bounds of the buffer matter as much as the formatting. The
 * last test covers padding by screen columns.
 */
#include <win32/Format.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Copies the bits instead of computing a value, so the sign of a NaN is exactly the one asked for.
double fromBits(uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

struct FormatCase {
  const wchar_t* expected;
  std::wstring actual;
};

// Uses EXPECT, so one wrong row does not hide the rows after it. The index counts from 0.
void expectAll(const std::vector<FormatCase>& cases) {
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].expected, cases[i].actual) << "case " << i;
}

// In a wide format %s takes wide text and %S narrow text, while the prefixes h, l and w fix the
// width whatever the letter. Narrow text is read as UTF-8, null pointers print as (null), and the
// 0 flag pads strings too: %05s of "ab" gives "000ab".
TEST(Format, StringsAndCharactersFollowTheWindowsWideConvention) {
  expectAll({
      {L"wide and narrow", zarnFormat(L"%s and %S", L"wide", "narrow")},
      {L"w|n|w", zarnFormat(L"%ls|%hs|%ws", L"w", "n", L"w")},
      {L"Wnxy", zarnFormat(L"%c%C%lc%hc", L'W', 'n', L'x', 'y')},
      {L"h\u00e9 \u4e2d", zarnFormat(L"%S %s", "h\xc3\xa9", L"\u4e2d")},
      {L"(null)|(null)", zarnFormat(L"%s|%S", static_cast<const wchar_t*>(nullptr), static_cast<const char*>(nullptr))},
      {L"abc|   ab|ab   |000ab", zarnFormat(L"%.3s|%5s|%-5s|%05s", L"abcdef", L"ab", L"ab", L"ab")},
      {L"100%", zarnFormat(L"%d%%", 100)},
  });
}

// A long has 32 bits here, so %ld and %lu take LONG and DWORD. The h prefix keeps the low 16 bits:
// 70000 - 65536 = 4464, and -1 becomes 65535.
TEST(Format, IntegerSizesAreThoseOfWindows) {
  expectAll({
      {L"-9000000000", zarnFormat(L"%I64d", -9000000000LL)},
      {L"18446744073709551615", zarnFormat(L"%I64u", std::numeric_limits<uint64_t>::max())},
      {L"ffffffffff", zarnFormat(L"%I64x", 0xFFFFFFFFFFULL)},
      {L"-5|-6|-7", zarnFormat(L"%I32d|%lld|%Id", -5, -6LL, static_cast<intptr_t>(-7))},
      {L"4000000000", zarnFormat(L"%lu", static_cast<DWORD>(4000000000u))},
      {L"-1|4294967295", zarnFormat(L"%ld|%u", static_cast<LONG>(-1), -1)},
      {L"4464|65535", zarnFormat(L"%hd|%hu", 70000, -1)},
  });
}

// Precision sets the least number of digits and width pads around the result: %8.3d of -7 makes
// "-007" and adds four spaces. Zero with precision 0 prints nothing, and zero gets no 0x from the
// # flag.
TEST(Format, FlagsWidthAndPrecisionOfIntegers) {
  expectAll({
      {L"   42|42   |00042|+42| 42", zarnFormat(L"%5d|%-5d|%05d|%+d|% d", 42, 42, 42, 42, 42)},
      {L"007|    -007|", zarnFormat(L"%.3d|%8.3d|%.0d", 7, -7, 0)},
      {L"ff FF 0xff 0XFF 010 10 0", zarnFormat(L"%x %X %#x %#X %#o %o %#x", 255, 255, 255, 255, 8, 8, 0)},
      {L"   1|2   |3.14", zarnFormat(L"%*d|%-*d|%.*f", 4, 1, 4, 2, 2, 3.14159)},
      {L"0000000000001234", zarnFormat(L"%p", reinterpret_cast<void*>(0x1234))},
  });
}

// After 17 significant digits only zeros follow: 0.1 to 20 places ends in "01000", and %g drops
// those zeros.
TEST(Format, DoublesCarryAtMostSeventeenSignificantDigits) {
  expectAll({
      {L"0.10000000000000001000", zarnFormat(L"%.20f", 0.1)},
      {L"0.10000000000000001", zarnFormat(L"%.20g", 0.1)},
      // The double is 123456789012345685803008.
      {L"123456789012345690000000.000000", zarnFormat(L"%f", 123456789012345678901234.0)},
      {L"100000000000000000000.000000", zarnFormat(L"%f", 1e20)},
      {L"0.333333", zarnFormat(L"%f", 1.0 / 3)},
  });
}

// Halves round away from zero, so 0.125 gives 0.13 and 2.5 gives 3. The input is the decimal
// digits of the stored double: 2.675 is held slightly below the half and gives 2.67. A carry may
// add a digit, as 999.9996 does.
TEST(Format, RoundingIsHalfAwayFromZeroOnTheDigits) {
  expectAll({
      {L"0.13", zarnFormat(L"%.2f", 0.125)},
      {L"3|1|-3", zarnFormat(L"%.0f|%.0f|%.0f", 2.5, 0.5, -2.5)},
      {L"2.67", zarnFormat(L"%.2f", 2.675)},  // 2.67499999999999982...
      {L"0.1|0.0", zarnFormat(L"%.1f|%.1f", 0.05, 0.04)},
      {L"1000.000", zarnFormat(L"%.3f", 999.9996)},
      {L"-0.000000", zarnFormat(L"%f", -0.0)},
  });
}

TEST(Format, ExponentsHaveThreeDigits) {
  expectAll({
      {L"1.234568e+004", zarnFormat(L"%e", 12345.678)},
      {L"1.230000E-004", zarnFormat(L"%E", 0.000123)},
      {L"0.000000e+000", zarnFormat(L"%e", 0.0)},
      {L"1e+020|0.0001|1e-005", zarnFormat(L"%g|%g|%g", 1e20, 0.0001, 0.00001)},
      {L"1.23457e+008|100000|0", zarnFormat(L"%g|%g|%g", 123456789.0, 100000.0, 0.0)},
      {L"1.00000|1.5", zarnFormat(L"%#g|%G", 1.0, 1.5)},
      {L"0x1.0000000000000p+0", zarnFormat(L"%a", 1.0)},
  });
}

TEST(Format, FlagsWidthAndPrecisionOfDoubles) {
  expectAll({
      {L"     3.142|3.142     |-00003.142|+2.0", zarnFormat(L"%10.3f|%-10.3f|%010.3f|%+.1f", 3.14159, 3.14159, -3.14159, 2.0)},
      {L"3.|3", zarnFormat(L"%#.0f|%.0f", 3.0, 3.0)},
  });
}

// The text after "1." is treated like decimals, so it is filled with zeros or rounded to the
// precision. With %.2f the digits "#INF" are cut after "#I", and since 'N' compares above '5' the
// 'I' is raised to 'J'. With %.0f the '#' compares below '5' and plain "1" remains.
TEST(Format, InfinitiesAndNaNsPrintAsTheWindowsRunTimePrintsThem) {
  const double infinity = std::numeric_limits<double>::infinity();
  const double quietNaN = fromBits(0x7FF8000000000000ULL);
  const double indefinite = fromBits(0xFFF8000000000000ULL);  // what 0.0/0.0 gives
  expectAll({
      {L"1.#INF00|-1.#INF00", zarnFormat(L"%f|%f", infinity, -infinity)},
      {L"1.#QNAN0|-1.#IND00", zarnFormat(L"%f|%f", quietNaN, indefinite)},
      {L"1.#INF00e+000|1.#INF|-1.#IND", zarnFormat(L"%e|%g|%g", infinity, infinity, indefinite)},
      {L"1.#J|1", zarnFormat(L"%.2f|%.0f", infinity, infinity)},
      {L"  1.#INF00", zarnFormat(L"%10f", infinity)},
  });
}

TEST(Format, BadConversionsFailTheCall) {
  // Filled beforehand to show that a failed call empties the buffer. zarnFormat has no failure
  // result and instead returns the text before the bad conversion.
  wchar_t buffer[16] = L"untouched";
  EXPECT_EQ(-1, swprintf_s(buffer, L"ab%yc"));
  EXPECT_STREQ(L"", buffer);
  EXPECT_EQ(-1, _scwprintf(L"%n", nullptr));
  EXPECT_EQ(L"ab", zarnFormat(L"ab%yc"));
  EXPECT_EQ(L"ab", zarnFormat(L"ab%"));
}

TEST(Format, SwprintfSLeavesAnEmptyStringWhenTheTextDoesNotFit) {
  // Room for exactly five characters and the terminator: 12345 just fits, 123456 does not.
  wchar_t buffer[6];
  EXPECT_EQ(5, swprintf_s(buffer, L"%d", 12345));
  EXPECT_STREQ(L"12345", buffer);
  errno = 0;
  EXPECT_EQ(-1, swprintf_s(buffer, L"%d", 123456));
  EXPECT_STREQ(L"", buffer);
  EXPECT_EQ(ERANGE, errno);
  EXPECT_EQ(-1, swprintf_s(nullptr, 4, L"x"));
}

TEST(Format, SnwprintfSTruncatesOnlyWhenAskedTo) {
  struct Case {
    size_t size, count;
    int result;
    const wchar_t* text;
  };
  const Case cases[] = {
      {5, _TRUNCATE, -1, L"abcd"},   // cut to what fits
      {10, _TRUNCATE, 6, L"abcdef"}, // fits
      {10, 3, -1, L"abc"},           // cut to count
      {10, 20, 6, L"abcdef"},        // count leaves room
      {4, 20, -1, L""},              // count does not fit the buffer
  };
  for (const Case& c : cases) {
    wchar_t buffer[16];
    // The array is larger than any size passed in. The '#' at index c.size must survive, which
    // catches a terminator written one place too far.
    std::wmemset(buffer, L'#', 16);
    EXPECT_EQ(c.result, _snwprintf_s(buffer, c.size, c.count, L"%s", L"abcdef")) << c.size << "/" << c.count;
    EXPECT_STREQ(c.text, buffer) << c.size << "/" << c.count;
    EXPECT_EQ(L'#', buffer[c.size]) << "wrote past the buffer";
  }
}

TEST(Format, CountingAndWsprintf) {
  EXPECT_EQ(6, _scwprintf(L"%d-%s", 123, L"xy"));
  // wsprintfW stops at 1024 characters including the terminator, so the array must hold that many
  // whatever the input; 1500 characters are cut to 1023.
  wchar_t buffer[1100];
  std::wstring longText(1500, L'x');
  EXPECT_EQ(1023, wsprintfW(buffer, L"%s", longText.c_str()));
  EXPECT_EQ(1023u, std::wcslen(buffer));
  EXPECT_EQ(5, wsprintfW(buffer, L"%d|%S", 12, "ab"));
  EXPECT_STREQ(L"12|ab", buffer);
}

// Columns of the command line: a Chinese character (or a full-width sign)
// takes two, so "%-6s" of two of them would leave the row two columns long.
TEST(Format, PaddingCountsColumnsAWideCharacterTakesTwo) {
  struct Case {
    const wchar_t* text;
    int width;
    const wchar_t* padded;
  };
  // A negative width pads on the right. Two wide characters take 4 columns, so -6 adds two spaces;
  // three take 6 and pass a width of 5 unpadded and uncut.
  const Case cases[] = {
      {L"ab", -6, L"ab    "},          {L"ab", 6, L"    ab"},
      {L"\u5899\u4f53", -6, L"\u5899\u4f53  "}, {L"\u5899\u4f53", 6, L"  \u5899\u4f53"},
      {L"\u5f00\uff1a", -5, L"\u5f00\uff1a "},   {L"\u5899\u4f53\u95e8", -5, L"\u5899\u4f53\u95e8"},
      {L"toolong", 3, L"toolong"},     {L"", -2, L"  "},
  };
  for (const Case& c : cases) EXPECT_EQ(zarnInColumns(c.text, c.width), c.padded) << c.width;
}

}  // namespace
