// The host's wildcard matcher, case by case.
#include <host/WcMatch.h>

#include <drawing/ResBuf.h>

#include <gtest/gtest.h>

namespace {

struct WcCase {
  const char* name;
  const wchar_t* text;
  const wchar_t* pattern;
  bool ignoreCase;
  bool matches;
};
void PrintTo(const WcCase& c, std::ostream* os) { *os << c.name; }

class WcMatchCases : public ::testing::TestWithParam<WcCase> {};

TEST_P(WcMatchCases, MatchesAsCadPatternsDo) {
  const WcCase& c = GetParam();
  EXPECT_EQ(kvutWcMatchEx(c.text, c.pattern, c.ignoreCase), c.matches ? RTNORM : RTERROR);
}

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
};

INSTANTIATE_TEST_SUITE_P(Table, WcMatchCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WcCase>& info) { return std::string(info.param.name); });

TEST(WcMatchTest, NullArgumentsAreErrors) {
  EXPECT_EQ(kvutWcMatchEx(nullptr, L"*", true), RTERROR);
  EXPECT_EQ(kvutWcMatchEx(L"A", nullptr, true), RTERROR);
  EXPECT_EQ(kvutWcMatch(L"a", L"A"), RTERROR);
}

}  // namespace
