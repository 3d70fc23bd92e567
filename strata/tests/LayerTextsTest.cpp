// The shared texts and checks of the layer dialogs: names, lineweight keys
// and texts and their sample bars, "R,G,B" colours, linetype lookups, plot
// styles of colours and name patterns.
#include "CStringPrinting.h"
#include "StrataTestSupport.h"

#include <strata/frame/StrataResources.h>
#include <strata/layers/LayerTexts.h>

#include <testing/TestLanguage.h>

#include <win32/Gdi.h>
#include <win32/Utf16.h>

namespace {

// The message of a write of layer rows that failed, in each language.
TEST(LayersNotSavedText, SpeaksTheUsersLanguage) {
  const struct {
    const char* language;
    const wchar_t* text;
  } cases[] = {{"en", L"Something error,Can not save layers.\nPlease click cancel"},
               {"zh-CN", L"出现错误，无法保存图层。\n请单击“取消”"}};
  for (const auto& c : cases) {
    ScopedLanguage language{c.language};
    EXPECT_EQ(layersNotSavedText(), CString(c.text)) << c.language;
  }
}

TEST(SymbolNameTest, EachOfTheThirteenCharactersIsRefused) {
  const std::wstring forbidden = L"<>/\\?*|,=`\":;";
  // Guards the literal itself: each escaped backslash or quote counts as one character, and a slip
  // there would silently test fewer of them.
  ASSERT_EQ(forbidden.size(), 13u);
  for (wchar_t c : forbidden) {
    const std::wstring name = std::wstring(L"a") + c + L"b";
    EXPECT_FALSE(isValidSymbolName(name.c_str())) << zarnToUtf8(name);
  }
  EXPECT_TRUE(isValidSymbolName(L"outer-wall_2 (old)"));
  // The check looks at characters only. An empty or null name passes, so code that needs a name
  // has to test for that separately.
  EXPECT_TRUE(isValidSymbolName(L""));
  EXPECT_TRUE(isValidSymbolName(nullptr));
}

struct SortKey {
  int lineweight;
  const wchar_t* key;
};
void PrintTo(const SortKey& c, std::ostream* os) { *os << "lineweight " << c.lineweight; }

class LineweightSortKeys : public ::testing::TestWithParam<SortKey> {};

// Padding makes text order agree with number order: 005 sorts before 025, while a bare 5 would
// sort after 25. The padding goes by text length, so -1, two characters long, gets one zero and
// becomes 0-1. -3, the default lineweight, has a word of its own.
TEST_P(LineweightSortKeys, PadTheValueToThreeDigits) {
  EXPECT_EQ(lineweightSortKey(GetParam().lineweight), CString(GetParam().key));
}

INSTANTIATE_TEST_SUITE_P(Table, LineweightSortKeys,
                         ::testing::Values(SortKey{-3, L"ByLineWeightDefault"}, SortKey{0, L"LineWeight000"},
                                           SortKey{5, L"LineWeight005"}, SortKey{25, L"LineWeight025"},
                                           SortKey{211, L"LineWeight211"}, SortKey{-1, L"LineWeight0-1"}),
                         [](const ::testing::TestParamInfo<SortKey>& info) {
                           // The index is used because a negative lineweight would put a minus
                           // sign into the test name, which is not allowed there.
                           return "Lineweight" + std::to_string(info.index);
                         });

struct Rgb {
  const char* name;
  const wchar_t* text;
  bool parsed;
  int red, green, blue;
};
void PrintTo(const Rgb& c, std::ostream* os) { *os << c.name; }

class RgbTexts : public ::testing::TestWithParam<Rgb> {};

TEST_P(RgbTexts, SetATrueColourOrLeaveItAlone) {
  // Starts from a colour that no case produces, so a refused text that still changed it would be
  // noticed.
  OdCmColor colour = OdCmColor::fromIndex(5);
  EXPECT_EQ(parseRgbText(GetParam().text, colour), GetParam().parsed);
  if (GetParam().parsed)
    EXPECT_EQ(colour, OdCmColor::fromRGB(GetParam().red, GetParam().green, GetParam().blue));
  else
    EXPECT_EQ(colour, OdCmColor::fromIndex(5)) << "unchanged";
}

// Each part is read up to its first non-digit, and a part without digits counts as 0, so "x,,7y"
// gives 0, 0, 7. "1,2," has both commas but is refused for its length: the shortest full text,
// such as "0,0,0", has five characters. The huge number must be refused and not wrap round into
// the range.
const Rgb kRgbs[] = {
    {"ThreeNumbers", L"10,20,30", true, 10, 20, 30},
    {"Extremes", L"0,255,255", true, 0, 255, 255},
    {"LeadingNumbersOnly", L"12a,3x,4", true, 12, 3, 4},
    {"NoNumberIsZero", L"x,,7y", true, 0, 0, 7},
    {"FourCharacters", L"1,2,", false, 0, 0, 0},
    {"NoComma", L"102030", false, 0, 0, 0},
    {"OneComma", L"100,200", false, 0, 0, 0},
    {"RedOutOfRange", L"300,0,0", false, 0, 0, 0},
    {"GreenOutOfRange", L"0,256,0", false, 0, 0, 0},
    {"BlueNegative", L"0,0,-1", false, 0, 0, 0},
    {"Huge", L"99999999999999,0,0", false, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, RgbTexts, ::testing::ValuesIn(kRgbs),
                         [](const ::testing::TestParamInfo<Rgb>& info) { return std::string(info.param.name); });

TEST(NamePatternTest, AnEmptyPatternMatchesAndCaseIsIgnored) {
  EXPECT_TRUE(matchNamePattern(L"Walls", L""));
  EXPECT_TRUE(matchNamePattern(L"walls", L"W*"));
  EXPECT_FALSE(matchNamePattern(L"Doors", L"W*"));
  // A bar in a layer name is matched as an ordinary character, and the stars stand for the text on
  // either side.
  EXPECT_TRUE(matchNamePattern(L"Site|Road", L"*|*"));
}

TEST(PlotStyleOfColourTest, IsColorAndTheIndex) {
  CString text;
  EXPECT_EQ(colorPlotStyleName(OdCmColor::fromIndex(3), text), 1);
  EXPECT_EQ(text, CString(L"Color_3"));
  colorPlotStyleName(OdCmColor::fromRGB(255, 0, 0), text);
  EXPECT_EQ(text, CString(L"Color_1")) << "a true colour's nearest index";
}

// One bar to draw: the height of the sample rectangle, the lineweight in hundredths of a
// millimetre, the scale, and the thickness in pixels that is expected.
struct Bar {
  const char* name;
  int height;
  int lineweight;
  double scale;
  int thickness;
};
void PrintTo(const Bar& c, std::ostream* os) { *os << c.name; }

class LineweightBars : public ::testing::TestWithParam<Bar> {};

TEST_P(LineweightBars, HaveTheThicknessOfTheirLineweight) {
  HDC dc = ::CreateCompatibleDC(nullptr);
  // A new memory DC holds only a one-pixel monochrome bitmap. 32 bits per pixel let GetPixel()
  // give back the exact colours.
  HBITMAP bitmap = ::CreateBitmap(40, 40, 1, 32, nullptr);
  // The old bitmap is kept so that it can be selected again at the end, since GDI does not delete
  // a bitmap that is still selected into a DC.
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  RECT all{0, 0, 40, 40};
  ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  // The sample starts at row 5 and spans columns 2 to 30, so the scan down column 10 crosses the
  // bar and a wrong offset shows up.
  const RECT sample{2, 5, 30, 5 + GetParam().height};
  ASSERT_TRUE(drawLineweightSample(dc, sample, GetParam().lineweight, GetParam().scale, RGB(0, 0, 0)));
  int dark = 0;
  int firstDark = -1;
  for (int y = 0; y < 40; ++y) {
    if (::GetPixel(dc, 10, y) == RGB(0, 0, 0)) {
      ++dark;
      if (firstDark < 0) firstDark = y;
    }
  }
  EXPECT_EQ(dark, GetParam().thickness);
  // With height 12 and thickness 2 this is 10 * 0.5 + 0.5 = 5.5, cut to 5, so the bar starts at
  // row 10.
  EXPECT_EQ(firstDark, 5 + static_cast<int>((GetParam().height - GetParam().thickness) * 0.5 + 0.5)) << "centred";
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
}

// Middle comes to 14.4 * 100 / 211 = 6.8, cut to 6 pixels. The same sum gives 1.8 for 26, which is
// raised to 2, and 14.4 for 211, which is held at the height of 12.
const Bar kBars[] = {
    {"ZeroIsThin", 12, 0, 0.5, 1},
    {"SmallScaleThin", 12, 90, 0.2, 1},
    {"UpTo25IsTwo", 12, 25, 0.5, 2},
    {"UpTo25AtLargeScaleIsOne", 12, 25, 1.5, 1},
    {"ThickAtMostTheHeight", 12, 211, 0.5, 12},
    {"Middle", 12, 100, 0.5, static_cast<int>(2.0 * 12 * 0.6 * 100 / 211)},
    {"AtLeastTwo", 12, 26, 0.5, 2},
};

INSTANTIATE_TEST_SUITE_P(Table, LineweightBars, ::testing::ValuesIn(kBars),
                         [](const ::testing::TestParamInfo<Bar>& info) { return std::string(info.param.name); });

TEST(LineweightBarTest, ANegativeHeightDrawsNothing) {
  HDC dc = ::CreateCompatibleDC(nullptr);
  // The bottom lies above the top, which makes the height -5. The function reports false and does
  // not swap the edges.
  EXPECT_FALSE(drawLineweightSample(dc, RECT{0, 10, 10, 5}, 50, 0.5, RGB(0, 0, 0)));
  ::DeleteDC(dc);
}

// These texts depend on a system variable, the string resources and a drawing's linetype table, so
// they need a session, unlike the tests above.
class LayerTextsSessionTest : public StrataSessionTest {};

TEST_F(LayerTextsSessionTest, LineweightTextsInMillimetresAndInches) {
  setShort(L"LWUNITS", 1);
  EXPECT_EQ(lineweightText(25), CString(L"0.25 ") + strataText(196));
  EXPECT_EQ(lineweightText(211), CString(L"2.11 ") + strataText(196));
  setShort(L"LWUNITS", 0);
  // 0.25 mm divided by 25.4 is 0.0098 inch, shown with three decimals as 0.010.
  EXPECT_EQ(lineweightText(25), CString(L"0.010 \""));
  EXPECT_EQ(lineweightText(-3), strataText(193));
  // Without this check a missing resource would make both sides of the comparison above empty, and
  // it would pass.
  EXPECT_FALSE(strataText(193).IsEmpty()) << "stratares has the word";
}

TEST_F(LayerTextsSessionTest, LinetypesByIdAndByName) {
  const OdDbObjectId dashed = addLinetype(L"Dashed");
  EXPECT_EQ(linetypeNameOf(dashed), CString(L"Dashed"));
  EXPECT_EQ(linetypeNameOf(OdDbObjectId()), CString());
  // An id of another kind of object gives an empty name, the same as a null id, so callers need
  // not check the type first.
  EXPECT_EQ(linetypeNameOf(database()->getLayerZeroId()), CString()) << "not a linetype";
  EXPECT_EQ(linetypeIdByName(L"dashed"), dashed);
  EXPECT_TRUE(linetypeIdByName(L"Zigzag").isNull());
}

}  // namespace
