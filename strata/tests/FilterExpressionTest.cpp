// The layer property filter in its three forms: grid rows, tokens and the
// expression text the drawing keeps, each way and back, and the splitting
// of expression texts into words.
#include "CStringPrinting.h"

#include <strata/layers/FilterExpression.h>

#include <gtest/gtest.h>

#include <win32/Utf16.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

// A row with cells set by property number (k): {k, text}.
LayerFilterRow row(std::initializer_list<std::pair<int, const wchar_t*>> cells) {
  // Properties count from 1 and the row's cells from 0, so {8, "25"} fills made[7]. Cells that are
  // not named stay empty.
  LayerFilterRow made;
  for (const auto& [k, text] : cells) made[static_cast<size_t>(k - 1)] = text;
  return made;
}

// Copies the array into a standard vector, which the test macros can compare and print piece by
// piece.
std::vector<std::wstring> listOf(const CStringArray& array) {
  std::vector<std::wstring> list;
  for (INT_PTR i = 0; i < array.GetSize(); ++i) list.push_back(array[i].GetString());
  return list;
}

// Replaces whatever the array held, so an empty list leaves it empty.
void fill(CStringArray& array, std::initializer_list<const wchar_t*> items) {
  array.RemoveAll();
  for (const wchar_t* item : items) array.Add(item);
}

// The expression of the tokens.
CString built(std::initializer_list<const wchar_t*> tokens) {
  CStringArray array;
  fill(array, tokens);
  return buildFilterExpression(array);
}

// Takes rows to text by way of tokens, the same two steps that the round trip test checks one by
// one.
CString textOf(const LayerFilterRows& rows, bool paperSpace) {
  CStringArray tokens;
  filterTokensFromRows(rows, paperSpace, tokens);
  return buildFilterExpression(tokens);
}

// One case with what is expected at each stage. The rows parsed back are kept apart from the rows
// put in, because some input is lost on the way: a name A(1)"x" comes back as A1x, and a name of
// asterisks only leaves no row at all.
struct RoundTrip {
  const char* name;
  LayerFilterRows rows;
  bool paperSpace;
  std::vector<std::wstring> tokens;
  const wchar_t* text;
  LayerFilterRows back;  // what the text parses into
};
// Failure messages then show the case's name instead of the raw bytes of the structure.
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class FilterRoundTrips : public ::testing::TestWithParam<RoundTrip> {};

// Each stage feeds its real result to the next, so a wrong token list also shows up in the text
// and in the rows parsed from it. The first failing check points at the stage to look at.
TEST_P(FilterRoundTrips, RowsGiveTokensAndTextThatParsesBack) {
  const RoundTrip& c = GetParam();
  CStringArray tokens;
  filterTokensFromRows(c.rows, c.paperSpace, tokens);
  EXPECT_EQ(listOf(tokens), c.tokens);
  const CString text = buildFilterExpression(tokens);
  EXPECT_EQ(text, CString(c.text));
  EXPECT_EQ(parseFilterExpression(text), c.back);
}

// In the first case, cells 1, 2 and 6 of one row become key and value pairs that AND joins, and
// the second row follows after OR. Its lineweight cell 25 is written as 0.25 and read back as 25.
// Status 3 needs two pairs, USED TRUE and VPOVERRIDES TRUE. Property 3 is turned round: cell 1
// gives OFF False and cell 2 gives OFF True. Columns 14 to 18 are written with the paper space
// flag and left out without it, as the case with cells 6 and 14 shows.
const RoundTrip kRoundTrips[] = {
    {"TheExampleOfTwoRows",
     {row({{1, L"1"}, {2, L"A*"}, {6, L"1"}}), row({{8, L"25"}})},
     false,
     {L"USED", L"TRUE", L"NAME", L"A*", L"COLOR", L"1", L"OR", L"LINEWEIGHT", L"0.25"},
     L"USED==\"TRUE\" AND NAME==\"A*\" AND COLOR==\"1\" OR LINEWEIGHT==\"0.25\"",
     {row({{1, L"1"}, {2, L"A*"}, {6, L"1"}}), row({{8, L"25"}})}},
    {"StatusInUse", {row({{1, L"1"}})}, false, {L"USED", L"TRUE"}, L"USED==\"TRUE\"", {row({{1, L"1"}})}},
    {"StatusNotInUse", {row({{1, L"2"}})}, false, {L"USED", L"FALSE"}, L"USED==\"FALSE\"", {row({{1, L"2"}})}},
    {"StatusInUseWithOverrides",
     {row({{1, L"3"}})},
     false,
     {L"USED", L"TRUE", L"VPOVERRIDES", L"TRUE"},
     L"USED==\"TRUE\" AND VPOVERRIDES==\"TRUE\"",
     {row({{1, L"3"}})}},
    {"StatusNotInUseWithOverrides",
     {row({{1, L"4"}})},
     false,
     {L"USED", L"FALSE", L"VPOVERRIDES", L"TRUE"},
     L"USED==\"FALSE\" AND VPOVERRIDES==\"TRUE\"",
     {row({{1, L"4"}})}},
    {"UnknownStatusSetsNothing", {row({{1, L"5"}, {4, L"1"}})}, false, {L"FROZEN", L"True"}, L"FROZEN==\"True\"",
     {row({{4, L"1"}})}},
    {"OnIsOffFalse", {row({{3, L"1"}})}, false, {L"OFF", L"False"}, L"OFF==\"False\"", {row({{3, L"1"}})}},
    {"OffIsOffTrue", {row({{3, L"2"}})}, false, {L"OFF", L"True"}, L"OFF==\"True\"", {row({{3, L"2"}})}},
    {"Frozen", {row({{4, L"2"}})}, false, {L"FROZEN", L"False"}, L"FROZEN==\"False\"", {row({{4, L"2"}})}},
    {"Locked", {row({{5, L"1"}})}, false, {L"LOCKED", L"True"}, L"LOCKED==\"True\"", {row({{5, L"1"}})}},
    {"Plotted", {row({{11, L"2"}})}, false, {L"PLOTTABLE", L"False"}, L"PLOTTABLE==\"False\"", {row({{11, L"2"}})}},
    {"FrozenInNewViewports", {row({{12, L"1"}})}, false, {L"NEWVPFROZEN", L"True"}, L"NEWVPFROZEN==\"True\"",
     {row({{12, L"1"}})}},
    {"FrozenInTheViewport", {row({{13, L"1"}})}, true, {L"VPFROZEN", L"True"}, L"VPFROZEN==\"True\"",
     {row({{13, L"1"}})}},
    {"TwoStateTextsOtherThanOneAndTwoSetNothing", {row({{4, L"yes"}, {5, L"1"}})}, false, {L"LOCKED", L"True"},
     L"LOCKED==\"True\"", {row({{5, L"1"}})}},
    {"ViewportColumnsInPaperSpace",
     {row({{14, L"3"}, {15, L"Dashed"}, {16, L"35"}, {17, L"40"}, {18, L"Thin"}})},
     true,
     {L"VPCOLOR", L"3", L"VPLINETYPE", L"Dashed", L"VPLINEWEIGHT", L"0.35", L"VPTRANSPARENCY", L"40",
      L"VPPLOTSTYLENAME", L"Thin"},
     L"VPCOLOR==\"3\" AND VPLINETYPE==\"Dashed\" AND VPLINEWEIGHT==\"0.35\" AND VPTRANSPARENCY==\"40\" AND "
     L"VPPLOTSTYLENAME==\"Thin\"",
     {row({{14, L"3"}, {15, L"Dashed"}, {16, L"35"}, {17, L"40"}, {18, L"Thin"}})}},
    {"OnlyAViewportPlotStyle", {row({{18, L"Thin"}})}, true, {L"VPPLOTSTYLENAME", L"Thin"},
     L"VPPLOTSTYLENAME==\"Thin\"", {row({{18, L"Thin"}})}},
    {"ViewportColumnsLeftOutInModelSpace", {row({{6, L"2"}, {14, L"3"}})}, false, {L"COLOR", L"2"},
     L"COLOR==\"2\"", {row({{6, L"2"}})}},
    {"NameWithParenthesesAndQuotes", {row({{2, L"A(1)\"x\""}})}, false, {L"NAME", L"A1x"}, L"NAME==\"A1x\"",
     {row({{2, L"A1x"}})}},
    {"NameOfAsterisksOnly", {row({{2, L"***"}})}, false, {}, L"", {}},
    {"NameOfOneAsterisk", {row({{2, L"*"}})}, false, {}, L"", {}},
    {"NameWithABlank", {row({{2, L"Outer wall*"}})}, false, {L"NAME", L"Outer wall*"}, L"NAME==\"Outer wall*\"",
     {row({{2, L"Outer wall*"}})}},
    {"OtherPropertiesAsTyped",
     {row({{7, L"Dashed"}, {9, L"50"}, {10, L"Color_1"}})},
     false,
     {L"LINETYPE", L"Dashed", L"TRANSPARENCY", L"50", L"PLOTSTYLENAME", L"Color_1"},
     L"LINETYPE==\"Dashed\" AND TRANSPARENCY==\"50\" AND PLOTSTYLENAME==\"Color_1\"",
     {row({{7, L"Dashed"}, {9, L"50"}, {10, L"Color_1"}})}},
    {"ADefaultLineweight", {row({{8, L"-3"}})}, false, {L"LINEWEIGHT", L"-0.03"}, L"LINEWEIGHT==\"-0.03\"",
     {row({{8, L"-3"}})}},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, FilterRoundTrips, ::testing::ValuesIn(kRoundTrips),
                         [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

// The cell holds hundredths and the text a decimal fraction, so 35 goes out as 0.35 and must
// return as 35. Such fractions are mostly inexact in binary, and a conversion that merely cut off
// the decimals could come back one too low.
TEST(FilterExpressionTest, EveryHostLineweightComesBackUnchanged) {
  for (int weight : {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211}) {
    CString cell;
    cell.Format(L"%d", weight);
    // The weight goes into property 8 and its viewport counterpart 16 at once. The paper space
    // flag has to be true here, or the second one would not be written.
    const LayerFilterRows rows = parseFilterExpression(textOf({row({{8, cell.GetString()}, {16, cell.GetString()}})}, true));
    // This must stop the test on failure, since the next lines read row 0.
    ASSERT_EQ(rows.size(), 1u);
    // Index 7 is property 8, and index 15 below is property 16.
    EXPECT_EQ(rows[0][7], cell) << weight;
    EXPECT_EQ(rows[0][15], cell) << weight;
  }
}

// A text with the rows it must parse into. It has no starting rows, because many of these texts
// are spelled in ways the builder does not write, such as with blanks, parentheses or small
// letters.
struct Parse {
  const char* name;
  const wchar_t* text;
  LayerFilterRows rows;
};
void PrintTo(const Parse& c, std::ostream* os) { *os << c.name; }

class FilterParses : public ::testing::TestWithParam<Parse> {};

TEST_P(FilterParses, ReadTheRowsTheTextHolds) {
  EXPECT_EQ(parseFilterExpression(GetParam().text), GetParam().rows);
}

// Order matters for the status: VPOVERRIDES TRUE alone gives 4, and a later USED overwrites that
// with 1 or 2, whereas USED TRUE followed by VPOVERRIDES gives 3. Two-state values count as true
// only as a quoted "true" in any case; a bare True or a "1" reads as false. A condition whose
// value cannot be used still leaves its row, so an empty row is expected there and not an empty
// list. The largest lineweight, 21474836.47, times 100 is 2147483647, the top of a 32-bit int.
const Parse kParses[] = {
    {"EmptyText", L"", {}},
    {"BlanksAroundEquals", L"USED == \"TRUE\" OR USED==\"TRUE\" AND VPOVERRIDES==\"TRUE\"",
     {row({{1, L"1"}}), row({{1, L"3"}})}},
    {"HalfBlanksAroundEquals", L"NAME ==\"A\" AND COLOR== \"2\"", {row({{2, L"A"}, {6, L"2"}})}},
    {"StatusesThreeAndFour",
     L"USED==\"TRUE\" AND VPOVERRIDES==\"TRUE\" OR USED==\"FALSE\" AND VPOVERRIDES==\"TRUE\"",
     {row({{1, L"3"}}), row({{1, L"4"}})}},
    {"VpOverridesBeforeUsedGivesUsedAlone", L"VPOVERRIDES==\"TRUE\" AND USED==\"TRUE\"", {row({{1, L"1"}})}},
    {"VpOverridesBeforeUsedFalse", L"VPOVERRIDES==\"TRUE\" AND USED==\"FALSE\"", {row({{1, L"2"}})}},
    {"VpOverridesAloneIsNotInUseWithOverrides", L"VPOVERRIDES==\"TRUE\"", {row({{1, L"4"}})}},
    {"TrueInCapitals", L"FROZEN==\"TRUE\"", {row({{4, L"1"}})}},
    {"TrueInSmallLetters", L"FROZEN==\"true\"", {row({{4, L"1"}})}},
    {"TrueCapitalised", L"FROZEN==\"True\"", {row({{4, L"1"}})}},
    {"FalseIsFalse", L"FROZEN==\"FALSE\"", {row({{4, L"2"}})}},
    {"OneIsFalse", L"FROZEN==\"1\"", {row({{4, L"2"}})}},
    {"TrueWithoutQuotesIsFalse", L"LOCKED==True", {row({{5, L"2"}})}},
    {"OffTrueIsOff", L"OFF==\"TRUE\"", {row({{3, L"2"}})}},
    {"OuterParentheses", L"(NAME==\"A*\")", {row({{2, L"A*"}})}},
    {"ParenthesesRoundEachCondition", L"(NAME==\"A\") OR (NAME==\"B\")", {row({{2, L"A"}}), row({{2, L"B"}})}},
    {"NestedParentheses", L"((NAME==\"A(1)\") AND (COLOR==\"1\")) OR (LINEWEIGHT==\"0.25\")",
     {row({{2, L"A(1)"}, {6, L"1"}}), row({{8, L"25"}})}},
    {"AQuotedNameWithABlank", L"NAME==\"Outer wall\" AND COLOR==\"1\"", {row({{2, L"Outer wall"}, {6, L"1"}})}},
    {"OneToken", L"LINETYPE==\"Dashed\"", {row({{7, L"Dashed"}})}},
    {"ALaterConditionOverwrites", L"COLOR==\"1\" AND COLOR==\"2\"", {row({{6, L"2"}})}},
    {"UnknownKeysAndWordsAreIgnored", L"SIZE==\"3\" AND hello AND NAME==\"N\"", {row({{2, L"N"}})}},
    {"KeysIgnoreCase", L"name==\"n\" and color==\"3\" or Linetype==\"X\"", {row({{2, L"n"}, {6, L"3"}}), row({{7, L"X"}})}},
    {"AnEmptyValueSetsNothing", L"NAME==\"\" AND LINEWEIGHT==\"\"", {LayerFilterRow()}},
    // A drawing from elsewhere may hold lineweights no int holds.
    {"AHugeLineweightSetsNothing", L"LINEWEIGHT==\"1e300\" AND VPLINEWEIGHT==\"-3e9\" AND NAME==\"N\"",
     {row({{2, L"N"}})}},
    {"ALineweightNotANumberSetsNothing", L"LINEWEIGHT==\"nan\" AND VPLINEWEIGHT==\"inf\"", {LayerFilterRow()}},
    {"TheLargestLineweightsThatFit", L"LINEWEIGHT==\"21474836.47\" AND VPLINEWEIGHT==\"-21474836.48\"",
     {row({{8, L"2147483647"}, {16, L"-2147483648"}})}},
};

INSTANTIATE_TEST_SUITE_P(Table, FilterParses, ::testing::ValuesIn(kParses),
                         [](const ::testing::TestParamInfo<Parse>& info) { return std::string(info.param.name); });

// Tokens are read as key and value pairs with OR between alternatives. A lone key gives no text,
// and neither a trailing OR nor a key without its value leaves a joining word behind.
TEST(FilterExpressionTest, FewTokensGiveNoTextAndATrailingOrIsDropped) {
  EXPECT_EQ(built({}), CString());
  EXPECT_EQ(built({L"NAME"}), CString());
  EXPECT_EQ(built({L"NAME", L"A", L"OR"}), CString(L"NAME==\"A\""));
  // The small "or" is recognised as the joining word and written in capitals.
  EXPECT_EQ(built({L"NAME", L"A", L"or", L"COLOR", L"1"}),
            CString(L"NAME==\"A\" OR COLOR==\"1\""));
  EXPECT_EQ(built({L"NAME", L"A", L"COLOR"}), CString(L"NAME==\"A\""));
}

// One text, the separator given to the splitter, and the pieces expected in order, empty ones
// included.
struct Split {
  const char* name;
  const wchar_t* text;
  const wchar_t* separator;
  std::vector<std::wstring> pieces;
};
void PrintTo(const Split& c, std::ostream* os) { *os << c.name; }

class SplitsOutsideQuotes : public ::testing::TestWithParam<Split> {};

TEST_P(SplitsOutsideQuotes, KeepQuotedSeparators) {
  CStringArray out;
  // The old entry must be gone afterwards, which shows that the splitter clears the array before
  // filling it.
  out.Add(L"left over");
  splitOutsideQuotes(out, GetParam().text, GetParam().separator);
  EXPECT_EQ(listOf(out), GetParam().pieces);
}

// A blank between quotes does not split, so "x y" stays in one piece. Two blanks in a row enclose
// an empty piece, which is kept. Of the separator " ;" only the blank counts.
const Split kSplits[] = {
    {"ThreeTermsOneWithABlankInQuotes", L"A==\"x y\" AND B==\"z\"", L" ", {L"A==\"x y\"", L"AND", L"B==\"z\""}},
    {"OneQuotedTermWhole", L"NAME==\"a b c\"", L" ", {L"NAME==\"a b c\""}},
    {"DoubleBlanksGiveEmptyPieces", L"A==\"1\"  B==\"2\"", L" ", {L"A==\"1\"", L"", L"B==\"2\""}},
    {"OnlyTheFirstCharacterSeparates", L"A==\"1\" B==\"2\"", L" ;", {L"A==\"1\"", L"B==\"2\""}},
    {"NoSeparator", L"word", L" ", {L"word"}},
};

INSTANTIATE_TEST_SUITE_P(Table, SplitsOutsideQuotes, ::testing::ValuesIn(kSplits),
                         [](const ::testing::TestParamInfo<Split>& info) { return std::string(info.param.name); });

// The same array is used for all three calls, so each call also has to replace the result of the
// one before.
TEST(SplitFilterExpressionTest, DropsOuterParenthesesAndBlanksAroundEquals) {
  CStringArray out;
  ASSERT_TRUE(splitFilterExpression(out, L"( NAME == \"A*\" )"));
  EXPECT_EQ(listOf(out), std::vector<std::wstring>{L"NAME==\"A*\""});
  ASSERT_TRUE(splitFilterExpression(out, L"NAME==\"A\" OR NAME==\"B\""));
  EXPECT_EQ(listOf(out), (std::vector<std::wstring>{L"NAME==\"A\"", L"OR", L"NAME==\"B\""}));
  // The first and the last parenthesis belong to different pairs here, so they do not enclose the
  // whole text. Only the number of pieces is checked: two conditions and the OR between them.
  ASSERT_TRUE(splitFilterExpression(out, L"(NAME==\"A\") OR (NAME==\"B\")"));
  EXPECT_EQ(out.GetSize(), 3) << "parentheses inside stay";
}

// Unlike splitOutsideQuotes, which clears its output first, an empty text returns false here and
// leaves the caller's array as it was.
TEST(SplitFilterExpressionTest, EmptyTextIsRefusedAndTouchesNothing) {
  CStringArray out;
  out.Add(L"kept");
  EXPECT_FALSE(splitFilterExpression(out, L""));
  EXPECT_EQ(listOf(out), std::vector<std::wstring>{L"kept"});
}

}  // namespace
