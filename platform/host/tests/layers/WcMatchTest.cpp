// The host's wildcard matcher, case by case.
#include <host/WcMatch.h>

#include <drawing/ResBuf.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

// One row of the table. The name becomes part of the test's name, so it has to be unique and made
// of letters, digits or underscores.
struct WcCase {
  const char* name;
  const wchar_t* text;
  const wchar_t* pattern;
  bool ignoreCase;
  bool matches;
};
// GoogleTest finds this through the row's namespace and prints a failing row by its name. Without
// it the row would show as raw bytes.
void PrintTo(const WcCase& c, std::ostream* os) { *os << c.name; }

class WcMatchCases : public ::testing::TestWithParam<WcCase> {};

// The matcher answers with a result code and not a bool, so the row's flag is turned into RTNORM
// for a match and RTERROR for a miss.
TEST_P(WcMatchCases, MatchesAsCadPatternsDo) {
  const WcCase& c = GetParam();
  EXPECT_EQ(kvutWcMatchEx(c.text, c.pattern, c.ignoreCase), c.matches ? RTNORM : RTERROR);
}

// A pattern has to cover the whole text: "*b" misses "abc" because the c is left over. For
// "abcabd" against "*ab?" a star that takes nothing matches "abc" and leaves "abd", so the matcher
// must go back and let the star take "abc". A backquote makes the next character literal, a comma
// separates alternatives, and a tilde negates at the front of a pattern or of a class. A bracket
// that is never closed stands for itself.
const WcCase kCases[] = {
    {"StarMatchesAll", L"Walls", L"*", false, true},
    {"StarMatchesEmpty", L"", L"*", false, true},
    {"EmptyPatternOnlyEmpty", L"A", L"", false, false},
    {"PrefixStar", L"Walls", L"W*", false, true},
    {"PrefixStarCase", L"walls", L"W*", false, false},
    {"PrefixStarIgnoringCase", L"walls", L"W*", true, true},
    {"StarInside", L"Wall-North", L"W*N*", false, true},
    {"Question", L"A1", L"A?", false, true},
    {"QuestionNeedsOne", L"A", L"A?", false, false},
    {"Digit", L"A1", L"A#", false, true},
    {"DigitRefusesLetter", L"AB", L"A#", false, false},
    {"Letter", L"AB", L"A@", false, true},
    {"LetterRefusesDigit", L"A1", L"A@", false, false},
    {"DotIsNoAlphanumeric", L"A-", L"A.", false, true},
    {"DotRefusesLetter", L"AB", L"A.", false, false},
    {"Class", L"B", L"[ABC]", false, true},
    {"ClassMiss", L"D", L"[ABC]", false, false},
    {"Range", L"m", L"[a-z]", false, true},
    {"RangeIgnoringCase", L"M", L"[a-z]", true, true},
    {"NegatedClass", L"D", L"[~ABC]", false, true},
    {"NegatedClassMiss", L"A", L"[~ABC]", false, false},
    {"Alternatives", L"Doors", L"Walls,Doors", false, true},
    {"AlternativesMiss", L"Roof", L"Walls,Doors", false, false},
    {"Negation", L"Roof", L"~W*", false, true},
    {"NegationMiss", L"Walls", L"~W*", false, false},
    {"EscapedStar", L"A*", L"A`*", false, true},
    {"EscapedStarIsLiteral", L"AB", L"A`*", false, false},
    {"EscapedComma", L"A,B", L"A`,B", false, true},
    {"XrefBar", L"Site|Road", L"*|*", false, true},
    {"UnclosedBracketIsLiteral", L"[A", L"[A", false, true},
    {"StarTakesMoreAfterAFalseStart", L"abcabd", L"*ab?", false, true},
    {"StarsBetweenDigitClasses", L"a1b2c3", L"*#*#", false, true},
    {"StarThenEscapedStar", L"x*y*", L"*`**", false, true},
    {"StarThenClassAtTheEnd", L"aXbXc", L"*X[c]", false, true},
    {"StarCannotSkipTheLastLetter", L"abc", L"*b", false, false},
    {"StarsAroundAnInnerBlank", L"Wall 1 North", L"* 1 *", false, true},
    {"StarsIgnoringCaseInChinese", L"墙体 外墙", L"墙*外*", true, true},
    {"LetterTakesChinese", L"墙体", L"@@", false, true},
    {"DotRefusesChinese", L"墙", L".", false, false},
    {"DotTakesChineseBlank", L"\u3000", L".", false, true},
    {"DigitRefusesChinese", L"墙", L"#", false, false},
    {"IgnoringCaseBeyondAscii", L"École", L"é*", true, true},
    {"CaseCountsBeyondAscii", L"École", L"é*", false, false},
    {"IgnoringCaseCyrillicClass", L"Дверь", L"[а-я]*", true, true},
    {"UpperRangeIgnoringCase", L"m", L"[A-Z]", true, true},
    {"EscapedLetterIgnoringCase", L"A*", L"`a`*", true, true},
};

// The generator gives readable names in place of row numbers, so one row can be picked with a test
// filter.
INSTANTIATE_TEST_SUITE_P(Table, WcMatchCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WcCase>& info) { return std::string(info.param.name); });

// A null text or pattern gives the same code as a miss. The last line shows that the short form,
// which has no case flag, tells "a" from "A".
TEST(WcMatchTest, NullArgumentsAreErrors) {
  EXPECT_EQ(kvutWcMatchEx(nullptr, L"*", true), RTERROR);
  EXPECT_EQ(kvutWcMatchEx(L"A", nullptr, true), RTERROR);
  EXPECT_EQ(kvutWcMatch(L"a", L"A"), RTERROR);
}

// A long layer name against many stars, as typed into a search box: the
// answer comes at once instead of after every split of the name is tried.
TEST(WcMatchTest, ManyStarsOnALongNameAnswerAtOnce) {
  // The name holds no b, so the first pattern has to fail, and that is where trying every split
  // would take longest.
  const std::wstring name(255, L'a');
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(kvutWcMatchEx(name.c_str(), L"*a*a*a*a*a*a*a*a*b", true), RTERROR);
  EXPECT_EQ(kvutWcMatchEx(name.c_str(), L"*a*a*a*a*a*a*a*a*a", true), RTNORM);
  // The limit covers both matches together and is measured on a steady clock, which changes to the
  // system time do not disturb.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
