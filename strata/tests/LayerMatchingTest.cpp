// Layer rows against property filter rows, and the one evaluator of filter
// expressions the manager and the palette share.
#include "CStringPrinting.h"
#include "StrataTestSupport.h"

#include <strata/layers/LayerRowMatching.h>

#include <win32/Utf16.h>

namespace {

class LayerMatchingTest : public StrataSessionTest {
 protected:
  // initLayerRow supplies defaults that tests lean on: the "On" and "Thawed" entries of the table
  // change nothing in the row and still expect a text.
  void SetUp() override {
    StrataSessionTest::SetUp();
    initLayerRow(&row);
    row.name = L"Walls";
  }
  // Columns that are not listed stay as a default LayerFilterRow has them, which sets no
  // condition. A column listed twice keeps its last text.
  static LayerFilterRow cells(std::initializer_list<std::pair<int, const wchar_t*>> set) {
    LayerFilterRow filter;
    for (const auto& [column, text] : set) filter[static_cast<size_t>(column)] = text;
    return filter;
  }
  LayerRow row;
};

TEST_F(LayerMatchingTest, ANamePatternMatchesWhateverTheOtherProperties) {
  const LayerFilterRow aStar = cells({{1, L"A*"}});
  row.name = L"annex";
  row.isFrozen = true;
  row.color = OdCmColor::fromIndex(9);
  EXPECT_TRUE(layerRowMatchesFilterRow(aStar, &row));
  row.name = L"Annex";
  EXPECT_TRUE(layerRowMatchesFilterRow(aStar, &row));
  row.name = L"Walls";
  EXPECT_FALSE(layerRowMatchesFilterRow(aStar, &row));
  EXPECT_TRUE(layerRowMatchesFilterRow(LayerFilterRow(), &row)) << "no condition";
}

struct Property {
  const char* name;
  int column;
  void (*set)(LayerRow&);
  const wchar_t* text;
};
void PrintTo(const Property& c, std::ostream* os) { *os << c.name; }

class RowTexts : public LayerMatchingTest, public ::testing::WithParamInterface<Property> {};

// The text a row gives for a column must also be accepted as that column's filter cell, so both
// sides have to use the same codes. The last check makes sure that the cell is really compared and
// not skipped.
TEST_P(RowTexts, AreWhatTheFilterCellsSay) {
  GetParam().set(row);
  EXPECT_EQ(layerRowText(row, GetParam().column), CString(GetParam().text));
  EXPECT_TRUE(layerRowMatchesFilterRow(cells({{GetParam().column, GetParam().text}}), &row));
  EXPECT_FALSE(layerRowMatchesFilterRow(cells({{GetParam().column, L"no such text"}}), &row));
}

// The yes/no columns use "1" and "2", but "1" does not always mean that the flag is set: column 2
// says "1" while isOff is false, column 3 says "1" while isFrozen is true. A colour gives its
// index, its three components or, once names are set, the second name, a dollar sign and the
// first.
const Property kProperties[] = {
    {"On", 2, [](LayerRow&) {}, L"1"},
    {"Off", 2, [](LayerRow& r) { r.isOff = true; }, L"2"},
    {"Frozen", 3, [](LayerRow& r) { r.isFrozen = true; }, L"1"},
    {"Thawed", 3, [](LayerRow&) {}, L"2"},
    {"Locked", 4, [](LayerRow& r) { r.isLocked = true; }, L"1"},
    {"IndexColour", 5, [](LayerRow& r) { r.color = OdCmColor::fromIndex(12); }, L"12"},
    {"TrueColour", 5, [](LayerRow& r) { r.color = OdCmColor::fromRGB(1, 2, 3); }, L"1,2,3"},
    {"BookColour", 5,
     [](LayerRow& r) {
       r.color = OdCmColor::fromRGB(1, 2, 3);
       r.color.setNames(L"Sky", L"HOUSE");
     },
     L"HOUSE$Sky"},
    {"Lineweight", 7, [](LayerRow& r) { r.lineweight = 35; }, L"35"},
    {"Transparency", 8, [](LayerRow& r) { r.transparency = 40; }, L"40"},
    {"PlotStyle", 9, [](LayerRow& r) { r.plotStyle = L"Color_7"; }, L"Color_7"},
    {"NotPlotted", 10, [](LayerRow& r) { r.isPlottable = false; }, L"2"},
    {"FrozenInNewViewports", 11, [](LayerRow& r) { r.isNewVpFrozen = true; }, L"1"},
    {"FrozenInTheViewport", 12, [](LayerRow& r) { r.isVpFrozen = true; }, L"1"},
    {"ViewportColour", 13, [](LayerRow& r) { r.vpColor = OdCmColor::fromIndex(4); }, L"4"},
    {"ViewportLineweight", 15, [](LayerRow& r) { r.vpLineweight = 211; }, L"211"},
    {"ViewportTransparency", 16, [](LayerRow& r) { r.vpTransparency = 90; }, L"90"},
    {"ViewportPlotStyle", 17, [](LayerRow& r) { r.vpPlotStyle = L"Thin"; }, L"Thin"},
};

INSTANTIATE_TEST_SUITE_P(Table, RowTexts, ::testing::ValuesIn(kProperties),
                         [](const ::testing::TestParamInfo<Property>& info) { return std::string(info.param.name); });

// The steps build on one another. With usage shown, the plain row gives 2, a viewport override 4,
// the current layer 3 although the override is still set, and a layer in use 1. The override is
// cleared before the last step, so that result rests on isInUse.
TEST_F(LayerMatchingTest, StatusFollowsUsageOnlyWhenTheDrawingShowsIt) {
  setShort(L"SHOWLAYERUSAGE", 0);
  EXPECT_EQ(layerRowText(row, 0), CString(L"1")) << "every layer counts as used";
  setShort(L"SHOWLAYERUSAGE", 1);
  EXPECT_EQ(layerRowText(row, 0), CString(L"2"));
  row.hasVpTransparency = true;
  EXPECT_EQ(layerRowText(row, 0), CString(L"4"));
  row.state = 1;
  EXPECT_EQ(layerRowText(row, 0), CString(L"3")) << "the current layer is used";
  row.state = 0;
  row.isInUse = true;
  row.hasVpTransparency = false;
  EXPECT_EQ(layerRowText(row, 0), CString(L"1"));
}

TEST_F(LayerMatchingTest, LinetypeTextsAreTheLinetypesNames) {
  // The row holds an id and the text is the name behind it, so the linetype is added to the
  // drawing first. Unlike the name patterns of column 1, case counts here.
  row.linetypeId = addLinetype(L"Dashed");
  EXPECT_TRUE(layerRowMatchesFilterRow(cells({{6, L"Dashed"}}), &row));
  EXPECT_FALSE(layerRowMatchesFilterRow(cells({{6, L"dashed"}}), &row)) << "texts compare exactly";
}

TEST_F(LayerMatchingTest, AnyOfTheRowsMatches) {
  row.color = OdCmColor::fromIndex(1);
  // Cells within a row must all hold, while one matching row is enough. The first row wants colour
  // 2 and fails; the second wants W* and colour 1, and Walls has both.
  LayerFilterRows rows{cells({{5, L"2"}}), cells({{1, L"W*"}, {5, L"1"}})};
  EXPECT_TRUE(layerRowMatchesAnyFilterRow(rows, &row));
  EXPECT_FALSE(layerRowMatchesAnyFilterRow(rows, nullptr));
  EXPECT_FALSE(layerRowMatchesAnyFilterRow({}, &row));
}

TEST_F(LayerMatchingTest, TheEvaluatorParsesOnceAndMatchesAnyAlternative) {
  row.color = OdCmColor::fromIndex(1);
  // AND binds tighter than OR, which gives two rows: D*, or colour 1 and thawed. Walls in colour 1
  // meets the second until it is frozen; Doors then meets the first, where freezing does not
  // matter.
  const LayerExpression expression(L"NAME==\"D*\" OR COLOR==\"1\" AND FROZEN==\"False\"");
  EXPECT_FALSE(expression.isEmpty());
  EXPECT_EQ(expression.rows().size(), 2u);
  EXPECT_TRUE(expression.matches(&row));
  row.isFrozen = true;
  EXPECT_FALSE(expression.matches(&row));
  row.name = L"Doors";
  EXPECT_TRUE(expression.passes(&row));
}

// Name patterns as users type them into a property filter, through the
// expression the drawing keeps: case never counts, Chinese names are letters.
struct NamePattern {
  const char* name;
  const wchar_t* expression;
  const wchar_t* layer;
  bool matches;
};
void PrintTo(const NamePattern& c, std::ostream* os) { *os << c.name; }

class NamePatterns : public LayerMatchingTest, public ::testing::WithParamInterface<NamePattern> {};

TEST_P(NamePatterns, MatchAsTheWildcardsSay) {
  const NamePattern& c = GetParam();
  row.name = c.layer;
  EXPECT_EQ(LayerExpression(c.expression).matches(&row), c.matches);
}

// In the first entry @@ takes 墙 and 体 as letters and # takes the 1. A dot wants neither letter nor
// digit, so it refuses 体 but takes the bar in Site|Road. [~a-c]* refuses Beam because B falls in
// the range whatever its case. A backquote makes the next character literal, so A`* takes a* and
// not AB.
const NamePattern kNamePatterns[] = {
    {"LettersTakeChinese", L"NAME==\"@@#\"", L"墙体1", true},
    {"DigitAfterChinese", L"NAME==\"墙#\"", L"墙1", true},
    {"DotRefusesChinese", L"NAME==\"墙.\"", L"墙体", false},
    {"DotTakesABar", L"NAME==\"Site.Road\"", L"Site|Road", true},
    {"CaseIgnoredBeyondAscii", L"NAME==\"É*\"", L"école", true},
    {"RangeIgnoresCase", L"NAME==\"[a-c]*\"", L"Beam", true},
    {"NegatedClass", L"NAME==\"[~a-c]*\"", L"Beam", false},
    {"NegatedPattern", L"NAME==\"~A*\"", L"Walls", true},
    {"NegatedPatternMiss", L"NAME==\"~A*\"", L"annex", false},
    {"EscapedStar", L"NAME==\"A`*\"", L"a*", true},
    {"EscapedStarIsNoWildcard", L"NAME==\"A`*\"", L"AB", false},
    {"Alternatives", L"NAME==\"Walls,Doors\"", L"doors", true},
    {"XrefLayers", L"NAME==\"*|*\"", L"Site|Road", true},
    {"BlankInsideTheQuotes", L"NAME == \"Wall 1*\"", L"Wall 1 North", true},
    {"QuestionTakesOneChinese", L"NAME==\"?层\"", L"图层", true},
};
INSTANTIATE_TEST_SUITE_P(Table, NamePatterns, ::testing::ValuesIn(kNamePatterns),
                         [](const ::testing::TestParamInfo<NamePattern>& info) { return std::string(info.param.name); });

TEST_F(LayerMatchingTest, AnEmptyExpressionMatchesNothingButPassesEverything) {
  const LayerExpression empty(L"   ");
  EXPECT_TRUE(empty.isEmpty());
  // Without rows there is nothing to match, so matches() is false, while passes() takes the same
  // emptiness as no condition. A null row is still refused by passes().
  EXPECT_FALSE(empty.matches(&row));
  EXPECT_TRUE(empty.passes(&row));
  EXPECT_FALSE(empty.passes(nullptr));
}

}  // namespace
