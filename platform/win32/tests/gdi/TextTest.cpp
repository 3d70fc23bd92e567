/*
 * Checks how text is measured and drawn, using a font whose cells have simple sizes: at height 12
 * a narrow character is 6 wide and a wide one 12. makeFont creates the fonts, and a font has to be
 * selected on the canvas DC before measuring or drawing, as both work from the selected one. With
 * an opaque background the ink bounds show whole character cells; with a transparent one they show
 * the glyphs alone. The tests use the first to check placement and the second to check glyph
 * shapes.
 */
#include "GdiTestSupport.h"

#include <climits>
#include <cwchar>

namespace {

HFONT makeFont(LONG height, LONG weight = FW_NORMAL, LONG width = 0) {
  // Zeroing the structure leaves the fields not set here at their defaults.
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWidth = width;
  font.lfWeight = weight;
  std::wcscpy(font.lfFaceName, L"MS Shell Dlg");
  // The caller owns the new font handle.
  return CreateFontIndirectW(&font);
}

struct MetricCase {
  // Negative asks for a character height, positive for a cell height. Both give 12 here because
  // the test also expects no internal leading. Zero asks for the default, 16.
  LONG lfHeight;
  LONG lfWidth;
  // Ascent and descent add up to the height. With lfWidth 0 the average is half the height rounded
  // up, so 17 gives 9; a given width, such as 7, is used as it is.
  LONG height, ascent, descent, average;
};

class FontMetricTest : public ::testing::TestWithParam<MetricCase> {};

TEST_P(FontMetricTest, FollowsTheDocumentedCell) {
  const MetricCase& c = GetParam();
  Canvas canvas(4, 4);
  Selected font(canvas.dc(), makeFont(c.lfHeight, FW_NORMAL, c.lfWidth));
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(canvas.dc(), &tm));
  EXPECT_EQ(tm.tmHeight, c.height);
  EXPECT_EQ(tm.tmAscent, c.ascent);
  EXPECT_EQ(tm.tmDescent, c.descent);
  EXPECT_EQ(tm.tmAveCharWidth, c.average);
  // A wide character takes two narrow cells, hence twice the average.
  EXPECT_EQ(tm.tmMaxCharWidth, 2 * c.average);
  EXPECT_EQ(tm.tmInternalLeading, 0);
}

INSTANTIATE_TEST_SUITE_P(Heights, FontMetricTest,
                         ::testing::Values(MetricCase{-12, 0, 12, 9, 3, 6}, MetricCase{12, 0, 12, 9, 3, 6},
                                           MetricCase{-17, 0, 17, 13, 4, 9}, MetricCase{0, 0, 16, 12, 4, 8},
                                           MetricCase{20, 7, 20, 15, 5, 7}));

TEST(Text, ExtentCountsWideCharactersTwice) {
  Canvas canvas(4, 4);
  Selected font(canvas.dc(), makeFont(-12));
  SIZE size;
  ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc(), L"Ab c", 4, &size));
  // Four narrow characters, the space included, at 6 each; the two wide ones below reach the same
  // 24 at 12 each.
  EXPECT_EQ(size.cx, 24);
  EXPECT_EQ(size.cy, 12);
  GetTextExtentPoint32W(canvas.dc(), L"取消", 2, &size);
  EXPECT_EQ(size.cx, 24);
  GetTextExtentPoint32W(canvas.dc(), L"", 0, &size);
  EXPECT_EQ(size.cx, 0);
  // An empty string has no width but still has the height of a line.
  EXPECT_EQ(size.cy, 12);
}

TEST(Text, ExtentExReportsWhatFitsAndEachPartialWidth) {
  Canvas canvas(4, 4);
  Selected font(canvas.dc(), makeFont(-12));
  // Starting fit at -1 shows whether the call wrote it.
  int fit = -1, partial[4] = {};
  SIZE size;
  // The running widths are 6, 12, 24 and 30. The limit of 20 affects fit alone: the partial widths
  // and the total still cover the whole string.
  GetTextExtentExPointW(canvas.dc(), L"ab中d", 4, 20, &fit, partial, &size);
  EXPECT_EQ(fit, 2);  // the wide character would end at 24
  EXPECT_EQ(partial[0], 6);
  EXPECT_EQ(partial[2], 24);
  EXPECT_EQ(partial[3], 30);
  EXPECT_EQ(size.cx, 30);
}

TEST(Text, DrawnInkStaysInsideTheMeasuredBox) {
  const wchar_t* samples[] = {L"Hg|_", L"Wide 中文 text", L"{[(Qy)]}"};
  for (LONG height : {-12, -17, 24}) {
    for (const wchar_t* text : samples) {
      Canvas canvas(300, 60);
      Selected font(canvas.dc(), makeFont(height));
      SIZE size;
      int length = static_cast<int>(std::wcslen(text));
      GetTextExtentPoint32W(canvas.dc(), text, length, &size);
      SetBkMode(canvas.dc(), TRANSPARENT);
      TextOutW(canvas.dc(), 10, 5, text, length);
      RECT ink = canvas.inkBounds();
      RECT cell{10, 5, 10 + size.cx, 5 + size.cy};
      RECT common;
      IntersectRect(&common, &ink, &cell);
      // The intersection equals the ink just when no ink lies outside the cell.
      EXPECT_EQ(common, ink) << "height " << height;
      // The ink reaches close to both ends of the measured width.
      EXPECT_LE(ink.left, 12);
      // The slack is one line height, about the width of a wide character, since a last glyph need
      // not fill its cell.
      EXPECT_GE(ink.right, cell.right - size.cy);
    }
  }
}

TEST(Text, OpaqueModeFillsTheCellsWithTheBackground) {
  Canvas canvas(40, 20);
  Selected font(canvas.dc(), makeFont(-12));
  SetBkColor(canvas.dc(), RGB(0, 0, 255));
  TextOutW(canvas.dc(), 2, 3, L"ab", 2);
  // Two cells of 6 by 12 starting at (2,3) end at (14,15); the whole cells count as ink because
  // their background is blue.
  EXPECT_EQ(canvas.inkBounds(), (RECT{2, 3, 14, 15}));
  EXPECT_EQ(canvas.at(2, 3), RGB(0, 0, 255));
}

TEST(Text, AlignmentMovesTheReferencePoint) {
  struct Case {
    UINT align;
    RECT cell;
  } cases[] = {
      {TA_LEFT | TA_TOP, {50, 20, 62, 32}},
      {TA_RIGHT | TA_TOP, {38, 20, 50, 32}},
      {TA_CENTER | TA_BOTTOM, {44, 8, 56, 20}},
      {TA_LEFT | TA_BASELINE, {50, 11, 62, 23}},
  };
  // The text is 12 by 12 and placed at (50,20). Right alignment starts it at 50 - 12 = 38,
  // centring at 50 - 6 = 44, bottom alignment at 20 - 12 = 8, and the baseline at 20 minus the
  // ascent of 9, which is 11.
  for (const Case& c : cases) {
    Canvas canvas(100, 40);
    Selected font(canvas.dc(), makeFont(-12));
    // Black cells behind black text turn the whole cell into ink, so its bounds can be compared
    // exactly.
    SetBkColor(canvas.dc(), RGB(0, 0, 0));
    SetTextAlign(canvas.dc(), c.align);
    TextOutW(canvas.dc(), 50, 20, L"ab", 2);
    EXPECT_EQ(canvas.inkBounds(), c.cell) << c.align;
  }
}

TEST(Text, UpdateCpAdvancesTheCurrentPosition) {
  Canvas canvas(60, 20);
  Selected font(canvas.dc(), makeFont(-12));
  SetTextAlign(canvas.dc(), TA_UPDATECP);
  MoveToEx(canvas.dc(), 3, 0, nullptr);
  // With TA_UPDATECP the coordinates passed are ignored: the text starts at x = 3 and moves the
  // position by 3 * 6 to 21.
  TextOutW(canvas.dc(), 0, 0, L"abc", 3);
  POINT position;
  GetCurrentPositionEx(canvas.dc(), &position);
  EXPECT_EQ(position.x, 21);
}

TEST(Text, ExtTextOutFillsItsRectangleEvenWithoutText) {
  Canvas canvas(20, 20);
  SetBkColor(canvas.dc(), RGB(9, 9, 9));
  RECT r{2, 2, 6, 5};
  EXPECT_TRUE(ExtTextOutW(canvas.dc(), 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr));
  EXPECT_EQ(canvas.inkBounds(), r);
  EXPECT_EQ(canvas.count(RGB(9, 9, 9)), 12);
}

TEST(Text, ExtTextOutClipsAndTakesAdvances) {
  Canvas canvas(60, 20);
  Selected font(canvas.dc(), makeFont(-12));
  SetBkColor(canvas.dc(), RGB(0, 0, 0));
  int dx[] = {10, 10};
  ExtTextOutW(canvas.dc(), 0, 0, 0, nullptr, L"ab", 2, dx);
  // The given advances replace the natural width of 6, and the last one counts too, so the
  // background is 20 wide.
  EXPECT_EQ(canvas.inkBounds(), (RECT{0, 0, 20, 12}));
  // Without this the first run's ink would still be in the bounds checked below.
  canvas.clear(RGB(255, 255, 255));
  RECT clip{0, 0, 8, 6};
  ExtTextOutW(canvas.dc(), 0, 0, ETO_CLIPPED, &clip, L"ab", 2, nullptr);
  // The second cell spans 6 to 12 and is cut at 8; both cells are cut at row 6.
  EXPECT_EQ(canvas.inkBounds(), clip);
}

// Advances that carry a run past the int range (text at a plot's large
// scale): the cells within it paint, those beyond it are left out, and the
// current position stops at the end of the range.
TEST(Text, ARunLongerThanTheRangePaintsWhatFits) {
  Canvas alone(60, 20), run(60, 20);
  Selected aloneFont(alone.dc(), makeFont(-12));
  Selected runFont(run.dc(), makeFont(-12));
  TextOutW(alone.dc(), 2, 2, L"a", 1);
  // Starting from x = 2, the third character begins at 2000000002, which still fits an int; the
  // fourth would begin at 3000000002, which does not.
  int dx[] = {1000000000, 1000000000, 1000000000, 1000000000};
  SetTextAlign(run.dc(), TA_UPDATECP);
  MoveToEx(run.dc(), 2, 2, nullptr);
  ASSERT_TRUE(ExtTextOutW(run.dc(), 0, 0, 0, nullptr, L"abcd", 4, dx));
  const RECT all{0, 0, 60, 20};
  // Guards against two blank pictures comparing equal.
  ASSERT_GT(alone.count(RGB(0, 0, 0)), 0);
  EXPECT_EQ(run.picture(all), alone.picture(all));
  POINT position;
  GetCurrentPositionEx(run.dc(), &position);
  EXPECT_EQ(position.x, INT_MAX);
}

TEST(Text, BoldDrawsHeavierWithoutChangingTheMetric) {
  Canvas regular(40, 20), bold(40, 20);
  Selected regularFont(regular.dc(), makeFont(-12));
  Selected boldFont(bold.dc(), makeFont(-12, FW_BOLD));
  SetBkMode(regular.dc(), TRANSPARENT);
  SetBkMode(bold.dc(), TRANSPARENT);
  TextOutW(regular.dc(), 0, 0, L"Hi", 2);
  TextOutW(bold.dc(), 0, 0, L"Hi", 2);
  EXPECT_GT(bold.count(RGB(0, 0, 0)), regular.count(RGB(0, 0, 0)));
  SIZE a, b;
  GetTextExtentPoint32W(regular.dc(), L"Hi", 2, &a);
  GetTextExtentPoint32W(bold.dc(), L"Hi", 2, &b);
  // Bold must not widen the advance, or the same text would measure differently by weight.
  EXPECT_EQ(a.cx, b.cx);
}

TEST(Text, GlyphsAreReadable) {
  Canvas canvas(12, 12);
  Selected font(canvas.dc(), makeFont(-12));
  SetBkMode(canvas.dc(), TRANSPARENT);
  TextOutW(canvas.dc(), 0, 0, L"A", 1);
  // The ascent is 9, so the letter stands on row 8 with the three descent rows empty below. The
  // sixth column is the gap to the next character.
  EXPECT_EQ(canvas.picture(RECT{0, 0, 6, 12}),
            "......\n"
            "......\n"
            ".###..\n"
            "#...#.\n"
            "#...#.\n"
            "#####.\n"
            "#...#.\n"
            "#...#.\n"
            "#...#.\n"
            "......\n"
            "......\n"
            "......\n");
}

TEST(Text, StockGuiFontIsTheDocumentedOne) {
  LOGFONTW font{};
  // GetObjectW returns the number of bytes written, so this asks for the complete structure.
  ASSERT_EQ(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font), static_cast<int>(sizeof font));
  EXPECT_EQ(font.lfHeight, -12);
  EXPECT_STREQ(font.lfFaceName, L"MS Shell Dlg");
  // 560 lies between the named weights, so getting it back shows that the weight is kept and not
  // rounded to one of them.
  font.lfWeight = 560;
  HFONT derived = CreateFontIndirectW(&font);
  LOGFONTW back{};
  GetObjectW(derived, sizeof back, &back);
  EXPECT_EQ(back.lfWeight, 560);
  DeleteObject(derived);
}

}  // namespace
