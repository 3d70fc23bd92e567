/*
 * Checks the layout done by DrawTextW through its returned heights, its measured rectangles and
 * the bounds of the ink it leaves. The expected numbers follow from the cell size: widths are
 * cells times 6 and heights are lines times 12. A fixture sets the font and background before each
 * test, and its two helpers make the same call, one to draw and one to measure, so both are held
 * to the same arithmetic.
 */
#include "GdiTestSupport.h"

#include <cwchar>

namespace {

// A canvas with the 12-pixel GUI font (cells 6 x 12), black text on an
// opaque black background, so that each drawn cell shows whole.
class DrawTextTest : public ::testing::Test {
 protected:
  DrawTextTest() : canvas_(200, 100) {
    SelectObject(canvas_.dc(), GetStockObject(DEFAULT_GUI_FONT));
    SetBkColor(canvas_.dc(), RGB(0, 0, 0));
  }
  // Runs before canvas_ is destroyed, so the DC is still there to take the stock font back.
  ~DrawTextTest() override { SelectObject(canvas_.dc(), GetStockObject(SYSTEM_FONT)); }

  // The rectangle is taken by value, so changes to it stay in here. The -1 means that the text
  // ends at its null character.
  int draw(const wchar_t* text, RECT rect, UINT format) {
    return DrawTextW(canvas_.dc(), text, -1, &rect, format);
  }
  RECT calc(const wchar_t* text, RECT rect, UINT format) {
    DrawTextW(canvas_.dc(), text, -1, &rect, format | DT_CALCRECT);
    return rect;
  }

  Canvas canvas_;
};

// The rectangle is 100 x 40 and "abc" is 18 x 12, so centring starts at 10 + (100 - 18) / 2 = 51
// and right alignment at 110 - 18 = 92. The returned height runs from the rectangle's top to the
// text's bottom: 14 + 12 = 26 when centred, 40 at the bottom.
TEST_F(DrawTextTest, SingleLineAlignmentsPlaceTheText) {
  struct Case {
    UINT format;
    RECT ink;
    int height;
  } cases[] = {
      {DT_SINGLELINE, {10, 10, 28, 22}, 12},
      {DT_SINGLELINE | DT_CENTER, {51, 10, 69, 22}, 12},
      {DT_SINGLELINE | DT_RIGHT, {92, 10, 110, 22}, 12},
      {DT_SINGLELINE | DT_VCENTER, {10, 24, 28, 36}, 26},  // (40 - 12) / 2 = 14 down
      {DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, {92, 38, 110, 50}, 40},
  };
  for (const Case& c : cases) {
    // Ink left by the case before would widen the bounds.
    canvas_.clear(RGB(255, 255, 255));
    EXPECT_EQ(draw(L"abc", RECT{10, 10, 110, 50}, c.format), c.height) << c.format;
    EXPECT_EQ(canvas_.inkBounds(), c.ink) << c.format;
  }
}

TEST_F(DrawTextTest, CalcRectMeasuresWithoutDrawing) {
  EXPECT_EQ(calc(L"abcd", RECT{5, 5, 100, 100}, DT_SINGLELINE), (RECT{5, 5, 29, 17}));
  // Three lines, the widest of four cells; \r\n counts as one break.
  EXPECT_EQ(calc(L"ab\ncdef\r\ng", RECT{0, 0, 100, 0}, 0), (RECT{0, 0, 24, 36}));
  EXPECT_EQ(calc(L"", RECT{3, 3, 50, 50}, 0), (RECT{3, 3, 3, 15}));
  EXPECT_EQ(canvas_.inkBounds(), (RECT{0, 0, 0, 0}));
}

TEST_F(DrawTextTest, WordBreakWrapsBetweenWords) {
  // 40 pixels hold six cells: "one two" is seven.
  EXPECT_EQ(calc(L"one two three", RECT{0, 0, 40, 0}, DT_WORDBREAK), (RECT{0, 0, 30, 36}));
  EXPECT_EQ(draw(L"one two three", RECT{0, 0, 40, 100}, DT_WORDBREAK), 36);
  EXPECT_EQ(canvas_.inkBounds(), (RECT{0, 0, 30, 36}));
  // A single line does not wrap.
  EXPECT_EQ(calc(L"one two three", RECT{0, 0, 40, 0}, DT_WORDBREAK | DT_SINGLELINE), (RECT{0, 0, 78, 12}));
}

TEST_F(DrawTextTest, WordBreakBreaksBetweenEastAsianCharacters) {
  // Each wide character is two cells (12 pixels): three fit in 40 pixels.
  EXPECT_EQ(calc(L"选择对象的类型", RECT{0, 0, 40, 0}, DT_WORDBREAK), (RECT{0, 0, 36, 36}));
}

TEST_F(DrawTextTest, LongWordsBreakOnlyInAnEditControl) {
  // Ten cells need 60 pixels. Without DT_EDITCONTROL the word stays whole and the rectangle
  // widens; with it the word splits into two lines of five.
  EXPECT_EQ(calc(L"abcdefghij", RECT{0, 0, 30, 0}, DT_WORDBREAK), (RECT{0, 0, 60, 12}));
  EXPECT_EQ(calc(L"abcdefghij", RECT{0, 0, 30, 0}, DT_WORDBREAK | DT_EDITCONTROL), (RECT{0, 0, 30, 24}));
}

TEST_F(DrawTextTest, PrefixesUnderlineAndDisappear) {
  EXPECT_EQ(calc(L"&Open", RECT{0, 0, 100, 0}, DT_SINGLELINE), (RECT{0, 0, 24, 12}));
  EXPECT_EQ(calc(L"&Open", RECT{0, 0, 100, 0}, DT_SINGLELINE | DT_NOPREFIX), (RECT{0, 0, 30, 12}));
  // A doubled & gives one literal &, so three cells remain.
  EXPECT_EQ(calc(L"a&&b", RECT{0, 0, 100, 0}, DT_SINGLELINE), (RECT{0, 0, 18, 12}));
  SetBkMode(canvas_.dc(), TRANSPARENT);
  draw(L"a&b", RECT{0, 0, 100, 20}, DT_SINGLELINE | DT_PREFIXONLY);
  // Only the underline of 'b', on the row below the baseline.
  EXPECT_EQ(canvas_.inkBounds(), (RECT{6, 9, 12, 10}));
}

TEST_F(DrawTextTest, EndEllipsisShortensToFit) {
  SetBkMode(canvas_.dc(), OPAQUE);
  // 50 pixels hold eight cells: five letters and "...".
  EXPECT_EQ(draw(L"abcdefghijkl", RECT{0, 0, 50, 12}, DT_SINGLELINE | DT_END_ELLIPSIS), 12);
  EXPECT_EQ(canvas_.inkBounds(), (RECT{0, 0, 48, 12}));
}

TEST_F(DrawTextTest, PathEllipsisKeepsTheFileName) {
  Canvas wide(200, 20);
  SelectObject(wide.dc(), GetStockObject(DEFAULT_GUI_FONT));
  SetBkColor(wide.dc(), RGB(0, 0, 0));
  RECT rect{0, 0, 90, 12};  // fifteen cells
  DrawTextW(wide.dc(), L"C:\\drawings\\project\\plan.dwg", -1, &rect, DT_SINGLELINE | DT_PATH_ELLIPSIS);
  // "C:\drawi...\plan.dwg" would be 20 cells; "C:\...\plan.dwg" is 15.
  EXPECT_EQ(wide.inkBounds(), (RECT{0, 0, 90, 12}));
  SelectObject(wide.dc(), GetStockObject(SYSTEM_FONT));
}

TEST_F(DrawTextTest, TextIsClippedToTheRectangleUnlessNoClip) {
  // 20 pixels cut through the fourth cell, which spans 18 to 24.
  draw(L"abcdefgh", RECT{0, 0, 20, 12}, DT_SINGLELINE);
  EXPECT_EQ(canvas_.inkBounds(), (RECT{0, 0, 20, 12}));
  canvas_.clear(RGB(255, 255, 255));
  draw(L"abcdefgh", RECT{0, 0, 20, 12}, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_EQ(canvas_.inkBounds(), (RECT{0, 0, 48, 12}));
}

TEST_F(DrawTextTest, TabsExpandToEveryEighthCell) {
  // The tab moves on to cell 8 at x = 48, and "b" ends at 54.
  EXPECT_EQ(calc(L"a\tb", RECT{0, 0, 200, 0}, DT_SINGLELINE | DT_EXPANDTABS), (RECT{0, 0, 54, 12}));
}

TEST_F(DrawTextTest, BadArgumentsDrawNothing) {
  EXPECT_EQ(DrawTextW(canvas_.dc(), L"abc", -1, nullptr, 0), 0);
  RECT r{0, 0, 10, 10};
  EXPECT_EQ(DrawTextW(nullptr, L"abc", -1, &r, 0), 0);
  EXPECT_EQ(canvas_.inkBounds(), (RECT{0, 0, 0, 0}));
}

}  // namespace
