/*
 * Pins the behaviour of the wide string class: construction, searching, editing, formatting and
 * direct buffer access, with one test for its narrow counterpart. Narrow text is UTF-8 on both
 * sides, so a character and a byte count may differ. Positions outside the text are treated in two
 * ways: single character access throws, while substrings, searches, insertions and deletions clamp
 * or report nothing found. Editing calls return a count or a length, which the tests check next to
 * the text.
 */
#include <drawing/OdAnsiString.h>
#include <drawing/OdError.h>
#include <drawing/OdString.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <string>

namespace {

TEST(OdStringTest, ConstructsFromWideNarrowAndCharacters) {
  EXPECT_EQ(OdString(L"abc"), L"abc");
  EXPECT_EQ(OdString(L"abcdef", 3), L"abc");
  EXPECT_EQ(OdString(L'x', 3), L"xxx");
  EXPECT_EQ(OdString("caf\xc3\xa9"), L"caf\u00e9");  // narrow text is UTF-8
  EXPECT_TRUE(OdString(static_cast<const OdChar*>(nullptr)).isEmpty());
  EXPECT_EQ(OdString::kEmpty.getLength(), 0);
}

TEST(OdStringTest, CopiesAreIndependent) {
  OdString a(L"abc");
  OdString b = a;
  b.setAt(0, L'X');
  EXPECT_EQ(a, L"abc");
  EXPECT_EQ(b, L"Xbc");
}

TEST(OdStringTest, EmptyClearsWhileIsEmptyAsks) {
  OdString text(L"abc");
  EXPECT_FALSE(text.isEmpty());
  text.empty();
  EXPECT_TRUE(text.isEmpty());
}

TEST(OdStringTest, GetAtReadsTheTerminatorAndThrowsBeyond) {
  OdString text(L"ab");
  EXPECT_EQ(text.getAt(1), L'b');
  // With a length of 2, index 2 is the terminator: getAt may read it, but setAt below refuses it,
  // since overwriting it would leave the text without an end.
  EXPECT_EQ(text.getAt(2), L'\0');
  EXPECT_THROW(text.getAt(3), OdError_InvalidIndex);
  EXPECT_THROW(text.getAt(-1), OdError_InvalidIndex);
  EXPECT_THROW(text.setAt(2, L'c'), OdError_InvalidIndex);
}

TEST(OdStringTest, SubstringsClampToTheText) {
  OdString text(L"abcdef");
  EXPECT_EQ(text.left(2), L"ab");
  EXPECT_EQ(text.left(10), L"abcdef");
  EXPECT_EQ(text.left(-1), L"");
  EXPECT_EQ(text.right(2), L"ef");
  EXPECT_EQ(text.right(10), L"abcdef");
  EXPECT_EQ(text.mid(4), L"ef");
  EXPECT_EQ(text.mid(1, 2), L"bc");
  // The negative start becomes 0 before the length is applied, so two characters still come back.
  EXPECT_EQ(text.mid(-3, 2), L"ab");
  EXPECT_EQ(text.mid(5, 10), L"f");
  EXPECT_EQ(text.mid(9), L"");
}

TEST(OdStringTest, FindsCharactersAndTexts) {
  OdString text(L"a.b.c");
  EXPECT_EQ(text.find(L'.'), 1);
  // The dots lie at 1 and 3; a search from 2 skips the first, and the result still counts from the
  // start of the text.
  EXPECT_EQ(text.find(L'.', 2), 3);
  EXPECT_EQ(text.find(L'.', 4), -1);
  EXPECT_EQ(text.find(L'.', 99), -1);
  EXPECT_EQ(text.find(L"b.c"), 2);
  EXPECT_EQ(text.find(L"b", 3), -1);
  EXPECT_EQ(text.reverseFind(L'.'), 3);
  EXPECT_EQ(text.reverseFind(L'x'), -1);
  // The answer is the earliest position in the text of any listed character: b at 2 wins over c at
  // 4, although c is listed first.
  EXPECT_EQ(text.findOneOf(L"cb"), 2);
  EXPECT_EQ(text.findOneOf(L"xyz"), -1);
}

TEST(OdStringTest, ComparesWithAndWithoutCase) {
  OdString text(L"Layer");
  EXPECT_EQ(text.compare(L"Layer"), 0);
  EXPECT_LT(text.compare(L"layer"), 0);  // 'L' sorts before 'l'
  EXPECT_EQ(text.iCompare(L"LAYER"), 0);
  // A text that is the beginning of another sorts before it.
  EXPECT_LT(text.iCompare(L"layers"), 0);
  // Ignoring case also covers letters beyond ASCII.
  EXPECT_EQ(OdString(L"\u00c9t\u00e9").iCompare(L"\u00e9T\u00c9"), 0);
  EXPECT_TRUE(OdString(L"a") < OdString(L"b"));
  EXPECT_TRUE(text != L"layer");
}

TEST(OdStringTest, ChangesCase) {
  OdString text(L"Mixed \u00e9");
  // Each call works on a temporary copy, so the second starts from the mixed text whatever the
  // first did.
  EXPECT_EQ(OdString(text).makeUpper(), L"MIXED \u00c9");
  EXPECT_EQ(OdString(text).makeLower(), L"mixed \u00e9");
}

TEST(OdStringTest, Trims) {
  EXPECT_EQ(OdString(L" \t a b \n").trim(), L"a b");
  EXPECT_EQ(OdString(L"  ab  ").trimLeft(), L"ab  ");
  EXPECT_EQ(OdString(L"  ab  ").trimRight(), L"  ab");
  EXPECT_EQ(OdString(L"xxabxx").trim(L'x'), L"ab");
  // The argument is a set of characters, not a prefix: the text begins with the same two
  // characters in the other order, and both go.
  EXPECT_EQ(OdString(L"-+ab+-").trimLeft(L"+-"), L"ab+-");
  EXPECT_EQ(OdString(L"-+ab+-").trimRight(L"+-"), L"-+ab");
  EXPECT_EQ(OdString(L"xxxx").trim(L'x'), L"");
}

TEST(OdStringTest, ReplacesRemovesInsertsAndDeletes) {
  OdString text(L"a-b-c");
  // replace and remove return how many matches they handled; insert and deleteChars further down
  // return the new length.
  EXPECT_EQ(text.replace(L'-', L'+'), 2);
  EXPECT_EQ(text, L"a+b+c");
  EXPECT_EQ(text.replace(L"+", L"::"), 2);
  EXPECT_EQ(text, L"a::b::c");
  // An empty search text matches nothing; taken as a match at every position it would have no
  // natural end.
  EXPECT_EQ(text.replace(L"", L"x"), 0);
  EXPECT_EQ(text.remove(L':'), 4);
  EXPECT_EQ(text, L"abc");
  EXPECT_EQ(text.insert(1, L"XY"), 5);
  EXPECT_EQ(text, L"aXYbc");
  EXPECT_EQ(text.insert(99, L'!'), 6);  // past the end appends
  EXPECT_EQ(text.deleteChars(1, 2), 4);
  EXPECT_EQ(text, L"abc!");
  // The count is cut to the two characters left after index 2.
  EXPECT_EQ(text.deleteChars(2, 99), 2);
  EXPECT_EQ(text, L"ab");
}

TEST(OdStringTest, ReplacementTextMayContainTheSearchedText) {
  OdString text(L"aa");
  // The search goes on behind the inserted text. Scanning it again would find a new match each
  // time and never finish.
  EXPECT_EQ(text.replace(L"a", L"aa"), 2);
  EXPECT_EQ(text, L"aaaa");
}

TEST(OdStringTest, FormatsWithWindowsConventions) {
  OdString name(L"Box");
  OdString text;
  // 0.25 is exact in binary and so a true half at one decimal; rounding halves to even would print
  // 0.2.
  text.format(L"%s has %d faces, %.1f", name, 6, 0.25);
  EXPECT_EQ(text, L"Box has 6 faces, 0.3");  // halves round away from zero
  // In this wide format %s takes wide text and %S narrow text. The number, 2 to the power 40,
  // needs the 64-bit I64 prefix.
  text.format(L"%s|%S|%I64d", L"wide", "narrow", static_cast<long long>(1) << 40);
  EXPECT_EQ(text, L"wide|narrow|1099511627776");
}

TEST(OdStringTest, FormatMayUseTheStringItself) {
  OdString text(L"abc");
  // The argument is the string being written, so its old text must be read before the result
  // replaces it.
  text.format(L"[%s]", text);
  EXPECT_EQ(text, L"[abc]");
}

TEST(OdStringTest, BufferAccessFixesTheLength) {
  OdString text(L"ab");
  OdChar* buffer = text.getBuffer(11);
  std::wcscpy(buffer, L"longer text");  // 11 characters and the terminator
  // Without an argument the length is found again from the terminator, so the buffer must hold one
  // by now.
  text.releaseBuffer();
  EXPECT_EQ(text, L"longer text");

  buffer = text.getBuffer(4);
  buffer[2] = L'\0';
  text.releaseBuffer();
  EXPECT_EQ(text, L"lo");

  buffer = text.getBufferSetLength(3);
  buffer[2] = L'x';
  // Here the length is given outright, so the text keeps "lo" and the x stored behind it.
  text.releaseBuffer(3);
  EXPECT_EQ(text, L"lox");
}

TEST(OdStringTest, ConcatenatesAndKeysMaps) {
  OdString a(L"ab");
  EXPECT_EQ(a + L"cd", L"abcd");
  EXPECT_EQ(L"<" + a + L'>', L"<ab>");
  a += L'c';
  a += OdString(L"d");
  EXPECT_EQ(a, L"abcd");

  std::map<OdString, int> byName{{OdString(L"b"), 2}, {OdString(L"a"), 1}};
  // Keys order by their text: "a" comes first although it was listed second.
  EXPECT_EQ(byName.begin()->second, 1);
}

TEST(OdAnsiStringTest, ConvertsThroughUtf8) {
  OdAnsiString narrow(OdString(L"caf\u00e9"));
  EXPECT_STREQ(narrow.c_str(), "caf\xc3\xa9");
  // The length counts bytes: four characters, of which the last takes two in UTF-8.
  EXPECT_EQ(narrow.getLength(), 5);
  EXPECT_EQ(narrow.toWide(), L"caf\u00e9");
}

}  // namespace
