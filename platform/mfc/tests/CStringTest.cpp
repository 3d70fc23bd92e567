/*
 * Checks CString and CStringA against fixed results: construction, searching, extraction,
 * trimming, editing, tokenizing, formatting, buffer access, comparison and UTF-8 conversion. The
 * tests share no state; each builds its own strings, though within a test a later step often goes
 * on from the text an earlier one left. Two ways of treating bad arguments are kept apart: some
 * calls clamp them or report -1, others throw the invalid argument exception, which
 * throwsInvalidArg detects.
 */
#include <mfc/CString.h>
#include <mfc/CStringA.h>
#include <mfc/Exceptions.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "MfcTestSupport.h"

namespace {

TEST(CStringTest, ConstructsFromWideNarrowAndRepeatedCharacters) {
  EXPECT_EQ(CString(L"wide"), L"wide");
  EXPECT_EQ(CString("narrow"), L"narrow");
  EXPECT_EQ(CString(u8"\u00e9t\u00e9"), L"\u00e9t\u00e9");  // narrow texts are UTF-8
  EXPECT_EQ(CString(L"abcdef", 3), L"abc");
  EXPECT_EQ(CString(L'x', 3), L"xxx");
  EXPECT_EQ(CString(static_cast<const wchar_t*>(nullptr)), L"");
  EXPECT_TRUE(throwsInvalidArg([] { CString(L"abc", -1); }));
}

TEST(CStringTest, FindsCharactersAndTexts) {
  // The letter o stands at 0, 6 and 8, and the length is 11. A start at or beyond the end finds no
  // character, and a negative start answers -1 too; none of these throw. An empty text is found
  // right at the start position.
  const CString text(L"one two one");
  EXPECT_EQ(text.Find(L'o'), 0);
  EXPECT_EQ(text.Find(L'o', 1), 6);
  EXPECT_EQ(text.Find(L"one", 1), 8);
  EXPECT_EQ(text.Find(L"three"), -1);
  EXPECT_EQ(text.Find(L'o', 11), -1);
  EXPECT_EQ(text.Find(L"", 4), 4);
  EXPECT_EQ(text.Find(L"one", 12), -1);
  EXPECT_EQ(text.Find(L'o', -1), -1);
  EXPECT_EQ(text.ReverseFind(L'o'), 8);
  EXPECT_EQ(text.ReverseFind(L'z'), -1);
  // The earliest position in the text counts, not the order of the set: t at 4 comes before w at
  // 5.
  EXPECT_EQ(text.FindOneOf(L"wt"), 4);
  EXPECT_EQ(text.FindOneOf(L"xyz"), -1);
}

struct ExtractCase {
  const char* what;
  CString result;
  const wchar_t* expected;
};

// Out-of-range arguments are cut to the text instead of throwing. Mid(-2, 3) moves the start to 0
// but keeps the count of 3, giving "abc"; Mid(4, 10) has only two characters left to give.
TEST(CStringTest, ExtractionClampsItsArguments) {
  const CString text(L"abcdef");
  const ExtractCase cases[] = {
      {"Mid(2)", text.Mid(2), L"cdef"},
      {"Mid(2, 3)", text.Mid(2, 3), L"cde"},
      {"Mid(4, 10)", text.Mid(4, 10), L"ef"},
      {"Mid(-2, 3)", text.Mid(-2, 3), L"abc"},
      {"Mid(9, 2)", text.Mid(9, 2), L""},
      {"Mid(1, -1)", text.Mid(1, -1), L""},
      {"Left(2)", text.Left(2), L"ab"},
      {"Left(99)", text.Left(99), L"abcdef"},
      {"Left(-1)", text.Left(-1), L""},
      {"Right(2)", text.Right(2), L"ef"},
      {"Right(99)", text.Right(99), L"abcdef"},
      {"SpanIncluding", CString(L"aabxa").SpanIncluding(L"ab"), L"aab"},
      {"SpanExcluding", CString(L"key=value").SpanExcluding(L"=:"), L"key"},
  };
  for (const ExtractCase& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
}

TEST(CStringTest, TrimsWhiteSpaceOneCharacterOrASet) {
  EXPECT_EQ(CString(L" \t x y \n").Trim(), L"x y");
  EXPECT_EQ(CString(L"  x ").TrimLeft(), L"x ");
  EXPECT_EQ(CString(L"  x ").TrimRight(), L"  x");
  EXPECT_EQ(CString(L"--x-y--").Trim(L'-'), L"x-y");
  EXPECT_EQ(CString(L"%%x%").TrimLeft(L'%'), L"x%");
  // The argument is a set of characters, not a text to match, so brackets of either kind go from
  // both ends. An empty set, as in the last case, trims nothing.
  EXPECT_EQ(CString(L"[(x)]").Trim(L"[]()"), L"x");
  EXPECT_EQ(CString(L"xx").Trim(L'x'), L"");
  EXPECT_EQ(CString(L" x ").Trim(L""), L" x ");
}

TEST(CStringTest, ReplaceRemoveInsertDeleteReportWhatTheyDid) {
  CString text(L"a-b-c");
  EXPECT_EQ(text.Replace(L'-', L'+'), 2);
  EXPECT_EQ(text, L"a+b+c");

  CString repeated(L"aaaa");
  // Matches do not overlap: "aa" is found at 0 and at 2, not at 1.
  EXPECT_EQ(repeated.Replace(L"aa", L"b"), 2);
  EXPECT_EQ(repeated, L"bb");

  CString growing(L"x.y");
  // The search goes on behind the inserted text; otherwise the new dots would be matched again
  // without end.
  EXPECT_EQ(growing.Replace(L".", L"..."), 1);
  EXPECT_EQ(growing, L"x...y");
  // An empty search text matches nothing, while a null replacement, in the next call, deletes each
  // match.
  EXPECT_EQ(growing.Replace(L"", L"z"), 0);
  EXPECT_EQ(growing.Replace(L".", nullptr), 3);
  EXPECT_EQ(growing, L"xy");

  // The replacement may come from the string itself.
  CString self(L"ab");
  EXPECT_EQ(self.Replace(self.GetString(), L"c"), 1);
  EXPECT_EQ(self, L"c");

  CString spaced(L"a b c");
  EXPECT_EQ(spaced.Remove(L' '), 2);
  EXPECT_EQ(spaced, L"abc");
  // Insert and Delete return the new length, here 3 + 2. Positions past the end are taken as the
  // end, so Insert at 99 appends and Delete at 9 removes nothing.
  EXPECT_EQ(spaced.Insert(1, L"XY"), 5);
  EXPECT_EQ(spaced, L"aXYbc");
  EXPECT_EQ(spaced.Insert(99, L'!'), 6);
  EXPECT_EQ(spaced, L"aXYbc!");
  EXPECT_EQ(spaced.Delete(1, 2), 4);
  EXPECT_EQ(spaced, L"abc!");
  EXPECT_EQ(spaced.Delete(2, 99), 2);
  EXPECT_EQ(spaced.Delete(9), 2);
  EXPECT_EQ(spaced, L"ab");
}

TEST(CStringTest, TokenizeSkipsRunsOfDelimitersAndEndsWithMinusOne) {
  const CString text(L"  a,b;;c ");
  int position = 0;
  std::wstring tokens;
  // Only the position tells the end: it becomes -1 in the call that finds no further token, so it
  // is tested after each call and before the token is used. The two semicolons in a row yield no
  // empty token.
  for (CString token = text.Tokenize(L" ,;", position); position != -1; token = text.Tokenize(L" ,;", position))
    tokens += std::wstring(token) + L"|";
  EXPECT_EQ(tokens, L"a|b|c|");

  int atEnd = 0;
  EXPECT_EQ(CString(L",,,").Tokenize(L",", atEnd), L"");
  EXPECT_EQ(atEnd, -1);
  // The position is still the -1 left by the finished search, and going on from it is an error.
  EXPECT_TRUE(throwsInvalidArg([&] { text.Tokenize(L",", atEnd); }));
}

TEST(CStringTest, FormatsWithTheWindowsRunTimeConventions) {
  CString name(L"Wall");
  CString text;
  // In a wide format %s takes wide text and %S narrow text, and %I64d takes a 64-bit integer. The
  // string object is passed as it is, without a cast.
  text.Format(L"%s has %d layers, %.2f m, %I64d bytes", name, 3, 2.5, 1LL << 40);
  EXPECT_EQ(text, L"Wall has 3 layers, 2.50 m, 1099511627776 bytes");

  text.Format(L"%s/%S/%c", L"wide", "narrow", L'w');
  EXPECT_EQ(text, L"wide/narrow/w");

  text.AppendFormat(L"+%05d", 42);
  EXPECT_EQ(text, L"wide/narrow/w+00042");

  CStringA narrow("bytes");
  text.Format(L"[%S] [%s]", narrow, std::wstring(L"std"));
  EXPECT_EQ(text, L"[bytes] [std]");
}

TEST(CStringTest, BufferRoundTripsFixTheLength) {
  CString text(L"seed");
  // GetBuffer makes room for at least 20 characters and lets the caller write there directly. The
  // string's length is not right again until ReleaseBuffer, which without an argument measures up
  // to the terminator.
  wchar_t* buffer = text.GetBuffer(20);
  EXPECT_EQ(std::wcscmp(buffer, L"seed"), 0);  // the old contents stay
  std::wcscpy(buffer, L"longer text");
  text.ReleaseBuffer();
  EXPECT_EQ(text, L"longer text");
  EXPECT_EQ(text.GetLength(), 11);

  // Cuts "longer text" to "lon" at once, so changing the first letter gives "xon".
  buffer = text.GetBufferSetLength(3);
  buffer[0] = L'x';
  text.ReleaseBuffer();
  EXPECT_EQ(text, L"xon");

  std::wcscpy(text.GetBuffer(10), L"123456789");
  // A given length wins over the terminator: nine characters were written and four are kept.
  text.ReleaseBuffer(4);
  EXPECT_EQ(text, L"1234");

  text.GetBuffer(2);
  // A length greater than the buffer is refused.
  EXPECT_TRUE(throwsInvalidArg([&] { text.ReleaseBuffer(50); }));
}

TEST(CStringTest, IndexesOutsideTheStringThrow) {
  CString text(L"abc");
  EXPECT_EQ(text[1], L'b');
  EXPECT_EQ(text.GetAt(3), L'\0');  // the terminator may be read, as in MFC
  text.SetAt(0, L'X');
  EXPECT_EQ(text, L"Xbc");

  EXPECT_TRUE(throwsInvalidArg([&] { text.GetAt(-1); }));
  EXPECT_TRUE(throwsInvalidArg([&] { text.GetAt(4); }));
  EXPECT_TRUE(throwsInvalidArg([&] { (void)text[4]; }));
  // The terminator at index 3 can be read but not overwritten, so SetAt has a narrower range than
  // GetAt.
  EXPECT_TRUE(throwsInvalidArg([&] { text.SetAt(3, L'x'); }));
  EXPECT_TRUE(throwsInvalidArg([&] { text.SetAt(-1, L'x'); }));
}

TEST(CStringTest, ComparesAndConcatenates) {
  const CString apple(L"Apple");
  EXPECT_TRUE(apple == L"Apple");
  EXPECT_TRUE(L"Apple" == apple);
  EXPECT_TRUE(apple != L"apple");
  EXPECT_TRUE(apple < CString(L"Banana"));
  EXPECT_TRUE(L"Banana" > apple);
  EXPECT_TRUE(apple <= L"Apple" && apple >= L"Apple");
  EXPECT_TRUE(CString(L"x") == L'x');
  EXPECT_EQ(apple.CompareNoCase(L"APPLE"), 0);
  EXPECT_LT(apple.CompareNoCase(L"apples"), 0);
  // Compare goes by character code, and A (0x41) comes before a (0x61). CompareNoCase ignores that
  // difference, and a text that is the beginning of a longer one comes first.
  EXPECT_LT(apple.Compare(L"apple"), 0);
  EXPECT_TRUE(throwsInvalidArg([&] { apple.Compare(nullptr); }));

  EXPECT_EQ(apple + L" pie", L"Apple pie");
  EXPECT_EQ(L"Green " + apple, L"Green Apple");
  EXPECT_EQ(apple + L'!' + '?', L"Apple!?");
  CString text(L"a");
  text += L"b";
  text += 'c';
  text += CString(L"d");
  text += "e";
  EXPECT_EQ(text, L"abcde");
}

TEST(CStringTest, ChangesCaseAndOrder) {
  CString text(L"MiXeD 1");
  // The Make functions change the string they are called on, so the first two work on copies. The
  // last one reverses text itself.
  EXPECT_EQ(CString(text).MakeUpper(), L"MIXED 1");
  EXPECT_EQ(CString(text).MakeLower(), L"mixed 1");
  EXPECT_EQ(text.MakeReverse(), L"1 DeXiM");
}

TEST(CStringTest, LoadingAMissingStringLeavesTheTextAsItWas) {
  CString text(L"kept");
  // Relies on there being no string resource with this number. The failed load returns false and
  // must not clear the text.
  EXPECT_FALSE(text.LoadString(64999));
  EXPECT_EQ(text, L"kept");
}

TEST(CStringATest, ConvertsToAndFromWideAsUtf8) {
  CStringA narrow(CString(L"\u00e9t\u00e9"));
  // Lengths count bytes here: 2 + 1 + 2, where the wide string has three characters.
  EXPECT_EQ(narrow.GetLength(), 5);  // two bytes per accented letter
  EXPECT_EQ(narrow, u8"\u00e9t\u00e9");
  EXPECT_EQ(CString(narrow), L"\u00e9t\u00e9");
  EXPECT_EQ(CStringA("abc").CompareNoCase("ABC"), 0);
  CStringA joined = CStringA("ab") + "cd";
  joined += 'e';
  EXPECT_EQ(joined, "abcde");
}

}  // namespace
