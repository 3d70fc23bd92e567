// The text of DXF values: reals that read back unchanged, text with the
// characters a line cannot hold.
#include "DxfTextWriter.h"
#include "DxfValueText.h"

#include <gtest/gtest.h>

#include <drawing/GeAngle.h>
#include <drawing/RxObjectImpl.h>
#include <win32/Utf16.h>

#include <cmath>
#include <limits>

namespace {

using namespace oddb::dxf;

TEST(DxfValueTextTest, RealsAreShortAndReadBackUnchanged) {
  const std::pair<double, const char*> cases[] = {
      {0.0, "0.0"},   {-0.0, "-0.0"},      {1.0, "1.0"},           {100.0, "100.0"},
      {0.1, "0.1"},   {1e20, "1e+20"},     {-2.5e-7, "-2.5e-07"},  {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3.0, "0.3333333333333333"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(formatReal(value), text);
    double read = 0.0;
    ASSERT_TRUE(parseReal(formatReal(value), read)) << text;
    EXPECT_EQ(std::signbit(read), std::signbit(value)) << text;
    EXPECT_EQ(read, value) << text;
  }
}

// A writer whose reading hands out one value, as the file's line held it.
class AngleLine : public DxfTextWriter {
 public:
  AngleLine() : DxfTextWriter(nullptr) {}
  double degrees = 0.0;
  double rdDouble() override { return degrees; }
};

// Degrees read become radians and are written as the same degrees, those
// that no radians give back exactly (30) too; angles made in radians keep
// every digit they need.
TEST(DxfValueTextTest, AnglesAreWrittenAsTheDegreesRead) {
  const char* const typed[] = {"30.0", "60.0", "15.0", "22.5", "33.3", "0.1", "359.9", "-30.0", "1234.5678", "1e-05",
                               "89.12345678901", "0.0"};
  for (const char* text : typed) {
    OdStaticRxObject<AngleLine> line;
    ASSERT_TRUE(parseReal(text, line.degrees));
    line.wrAngle(50, line.rdAngle());
    EXPECT_EQ(line.text(), std::string(" 50\n") + text + "\n");
  }
  for (const double radians : {1.0, kPi / 7.0, 0.1}) {
    OdStaticRxObject<AngleLine> line;
    line.wrAngle(50, radians);
    ASSERT_TRUE(parseReal(line.text().substr(4, line.text().size() - 5), line.degrees));
    EXPECT_EQ(line.rdAngle(), radians);
  }
}

TEST(DxfValueTextTest, NumbersTakeSpacesAroundThemAndNothingElse) {
  double real = 0.0;
  OdInt64 integer = 0;
  EXPECT_TRUE(parseReal("  2.5 ", real));
  EXPECT_EQ(real, 2.5);
  EXPECT_TRUE(parseReal("+1E+3", real));
  EXPECT_EQ(real, 1000.0);
  EXPECT_TRUE(parseInteger("    70", integer));
  EXPECT_EQ(integer, 70);
  for (const char* bad : {"", " ", "4.x", "1,5", "0x10", "1 2"}) {
    EXPECT_FALSE(parseReal(bad, real)) << bad;
    EXPECT_FALSE(parseInteger(bad, integer)) << bad;
  }
  // Writers that give every number as a real give whole numbers so too.
  const std::pair<const char*, OdInt64> wholes[] = {{"1.0", 1}, {" 70. ", 70}, {"-2.0", -2}, {"1e1", 10}, {"+3", 3}};
  for (const auto& [text, value] : wholes) {
    EXPECT_FALSE(parseInteger(text, integer) && std::string(text) != "+3") << text;
    ASSERT_TRUE(parseWholeNumber(text, integer)) << text;
    EXPECT_EQ(integer, value) << text;
  }
  for (const char* bad : {"1.5", "1e30", "nan", "inf", "", "4.x"})
    EXPECT_FALSE(parseWholeNumber(bad, integer)) << bad;
  OdUInt64 handle = 0;
  EXPECT_TRUE(parseHandle("1F", handle));
  EXPECT_EQ(handle, 0x1Fu);
  EXPECT_FALSE(parseHandle("1G", handle));
  EXPECT_FALSE(parseHandle("11111111111111111", handle));
  // The top half of the range would leave no handle for new objects.
  EXPECT_TRUE(parseHandle("7FFFFFFFFFFFFFFF", handle));
  EXPECT_FALSE(parseHandle("8000000000000000", handle));
}

TEST(DxfValueTextTest, ControlCharactersAndCaretsTravelInCaretNotation) {
  const std::pair<const wchar_t*, const char*> cases[] = {
      {L"plain", "plain"},
      {L"a^b", "a^ b"},
      {L"line\nbreak\ttab", "line^Jbreak^Itab"},
      {L"\x00e4\x4e2d", "\xC3\xA4\xE4\xB8\xAD"},
      {L"^^", "^ ^"},
      {L"Walls^", "Walls^"},
      {L"^ ^A", "^  ^ A"},
  };
  for (const auto& [text, line] : cases) {
    EXPECT_EQ(escapeText(text), line);
    EXPECT_EQ(unescapeText(line), OdString(text)) << line;
  }
  // A caret before something else stays as it is.
  EXPECT_EQ(unescapeText("2^3"), OdString(L"2^3"));
}

// Releases before 2007 write text in the code page their header names,
// with \U+ escapes for other characters.
TEST(DxfValueTextTest, OlderReleasesAreReadInTheirCodePage) {
  const struct {
    const char* codePage;
    const char* line;
    const wchar_t* text;
  } cases[] = {
      {"ANSI_1252", "caf\xE9 \\U+4E2D", L"caf\x00e9 \x4e2d"},
      {"ANSI_1252", "\x80 5", L"\x20ac 5"},
      {"ANSI_936", "\xD6\xD0\xCE\xC4^J\xC7\xBD", L"\x4e2d\x6587\n\x5899"},
      {"ansi_936", "\xC7\xBD \\U+00E9", L"\x5899 \x00e9"},
      {"ANSI_932", "\x95\x5C", L"\x8868"},
      // The DOS and other code pages of older files, by the names their
      // headers give them.
      {"dos850", "W\x84nde", L"W\x00e4nde"},
      {"DOS866", "\x91\xe2\xa5\xad\xa0", L"\x0421\x0442\x0435\x043d\x0430"},
      {"dos932", "\x95\x5C", L"\x8868"},
      {"ksc5601", "\xB0\xA1", L"\xac00"},
      {"mac-roman", "\x8A", L"\x00e4"},
      // A byte the code page has no character for, and one cut short.
      {"ANSI_936", "a\xFF", L"a\x00ff"},
      {"ANSI_936", "\xD6", L"\x00d6"},
      {"ANSI_9999", "caf\xE9", L"caf\x00e9"},
      // A character of an East Asian code page by its two bytes, whatever
      // the file's: 5 is 936, 2 is 950, 1 is 932; a pair no character has,
      // a code page none, or one cut short stay as written.
      {"ANSI_1252", "\\M+5D6D0\\M+2A4A4\\M+193FA!", L"\x4e2d\x4e2d\x65e5!"},
      // A character beyond U+FFFF: the escapes of its UTF-16 pair, or
      // eight digits (ezdxf); half a pair, or eight digits of no
      // character, are read as four digits and what follows them.
      {"ANSI_1252", "\\U+D83D\\U+DE00 \\U+D840\\U+DC00", L"\U0001F600 \U00020000"},
      {"ANSI_1252", "\\U+0001f600 \\U+00020000!", L"\U0001F600 \U00020000!"},
      {"ANSI_1252", "\\U+00110000", L"\x0011" L"0000"},
      {"ANSI_936", "\\U+D83Dx", L"\xD83Dx"},
      {"ANSI_936", "\\M+5FFFF \\M+6D6D0 \\M+5D6D", L"\\M+5FFFF \\M+6D6D0 \\M+5D6D"},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(unescapeText(each.line, DxfTextEncoding::ofCodePage(each.codePage)), OdString(each.text))
        << each.codePage << " " << each.line;
  }
}

// From release 2007 on text is UTF-8; a line that is none (a writer that
// kept the code page its header names) is read in that code page.
TEST(DxfValueTextTest, LaterReleasesReadALineThatIsNoUtf8InTheirHeadersCodePage) {
  const DxfTextEncoding encoding = DxfTextEncoding::utf8Else("ANSI_936");
  EXPECT_EQ(unescapeText("\xE4\xB8\xAD\xE6\x96\x87", encoding), OdString(L"\x4e2d\x6587"));
  EXPECT_EQ(unescapeText("\xD6\xD0\xCE\xC4", encoding), OdString(L"\x4e2d\x6587"));
  // A replacement character the line holds is UTF-8 too.
  EXPECT_EQ(unescapeText("\xEF\xBF\xBD\xC3\xA9", encoding), OdString(L"\xfffd\x00e9"));
  EXPECT_EQ(encoding.toUtf8("\xD6\xD0"), "\xE4\xB8\xAD");
  EXPECT_EQ(encoding.toUtf8("\xC3\xA9"), "\xC3\xA9");
}

// Writers of release 2007 and later still give characters as \U+XXXX
// (converters of older files): read as the characters, in data kept as
// read too. What is no such escape stays as written.
TEST(DxfValueTextTest, LaterReleasesReadUnicodeEscapes) {
  const DxfTextEncoding encoding = DxfTextEncoding::utf8Else("ANSI_1252");
  const struct {
    const char* line;
    const wchar_t* text;
  } cases[] = {
      {"\\U+4E2D\\U+6587", L"\x4e2d\x6587"},
      {"caf\xC3\xA9 \\U+00e9!", L"caf\x00e9 \x00e9!"},
      {"\\U+4E2", L"\\U+4E2"},
      {"\\U+4E2G \\U-4E2D \\u+4E2D", L"\\U+4E2G \\U-4E2D \\u+4E2D"},
      {"\\U+D83D\\U+DE00=\\U+0001F600", L"\U0001F600=\U0001F600"},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(unescapeText(each.line, encoding), OdString(each.text)) << each.line;
    EXPECT_EQ(encoding.toUtf8(each.line), zarnToUtf8(each.text)) << each.line;
  }
}

TEST(DxfValueTextTest, BinaryChunksAreHexadecimal) {
  OdBinaryData bytes;
  ASSERT_TRUE(parseHex("007Fff41", bytes));
  EXPECT_EQ(formatHex(bytes), "007FFF41");
  EXPECT_FALSE(parseHex("ABC", bytes));
  EXPECT_FALSE(parseHex("GG", bytes));
}

}  // namespace
