/*
 * Checks conversion of wide strings to and from UTF-8, where malformed input becomes U+FFFD, and
 * to and from UTF-16, where unpaired surrogates are kept.
 */
#include <win32/Utf16.h>

#include <gtest/gtest.h>

namespace {

// One character for each UTF-8 length, 1 to 4 bytes; the last one also needs a surrogate pair in
// UTF-16.
const std::wstring kText = L"a\u00e9\u4e2d\U0001F600";

TEST(Utf16, Utf8RoundTrip) {
  const std::string bytes = "a\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80";
  EXPECT_EQ(bytes, zarnToUtf8(kText));
  EXPECT_EQ(kText, zarnFromUtf8(bytes));
}

TEST(Utf16, InvalidUtf8BecomesReplacementCharacters) {
  // The literal is split because the hex escape would otherwise take the b as another digit.
  EXPECT_EQ(L"a\uFFFDb", zarnFromUtf8("a\xff" "b"));
  EXPECT_EQ(L"\uFFFD\uFFFD", zarnFromUtf8("\xc0\x80"));  // overlong NUL
  EXPECT_EQ(L"x\uFFFD\uFFFD", zarnFromUtf8("x\xe4\xb8"));  // a cut sequence, byte by byte
  EXPECT_EQ("\xef\xbf\xbd", zarnToUtf8(std::wstring(1, static_cast<wchar_t>(0xD800))));
}

// ASCII runs before, between and after other characters, and none at all.
TEST(Utf16, Utf8OfMixedText) {
  const struct {
    std::wstring text;
    std::string bytes;
  } cases[] = {
      {L"", ""},
      {L"Command: ", "Command: "},
      {L"\u6307\u5b9a\u9ad8\u5ea6: ", "\xe6\x8c\x87\xe5\xae\x9a\xe9\xab\x98\xe5\xba\xa6: "},
      {L"ab\u00e9cd\U0001F600e", "ab\xc3\xa9" "cd\xf0\x9f\x98\x80" "e"},
      {L"x" + std::wstring(1, static_cast<wchar_t>(-1)) + L"y", "x\xef\xbf\xbdy"},
      {std::wstring(1, L'\x7f') + L"\x80", "\x7f\xc2\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.bytes, zarnToUtf8(c.text)) << c.bytes;
}

TEST(Utf16, Utf16LittleEndianRoundTrip) {
  // The length is given because the bytes contain zeros: three single units and the pair D83D DE00
  // make 10 bytes.
  const std::string bytes("a\0\xe9\0\x2d\x4e\x3d\xd8\x00\xde", 10);
  EXPECT_EQ(bytes, zarnToUtf16Le(kText));
  EXPECT_EQ(kText, zarnFromUtf16Le(bytes));
  EXPECT_EQ(kText, zarnFromUtf16(zarnToUtf16(kText)));
}

TEST(Utf16, LoneSurrogatesPassThroughUnchanged) {
  const std::u16string units = {u'a', static_cast<char16_t>(0xDC00), u'b'};
  EXPECT_EQ(units, zarnToUtf16(zarnFromUtf16(units)));
  EXPECT_EQ(L"a", zarnFromUtf16Le(std::string("a\0b", 3)));  // an odd last byte is dropped
}

}  // namespace
