/*
 * Draws lines, shapes, pixels and fills on small canvases and compares the outcome with literal
 * pictures, single pixels, colour counts and ink bounds. A test selects pens, brushes and modes on
 * the canvas DC first, because a drawing call uses whatever is set at that moment, and then reads
 * the canvas back. Two conventions explain many of the numbers: a line leaves out its end point,
 * and a box leaves out its right column and bottom row. PenWidthTest is the parameterised part,
 * running one check over several pen widths.
 */
#include "GdiTestSupport.h"

namespace {

const COLORREF kBlue = RGB(0, 0, 255);

TEST(Lines, LineToDrawsFromTheCurrentPositionAndLeavesOutTheEnd) {
  Canvas canvas(20, 10);
  MoveToEx(canvas.dc(), 2, 3, nullptr);
  LineTo(canvas.dc(), 8, 3);
  EXPECT_EQ(canvas.picture(RECT{0, 2, 10, 5}),
            "..........\n"
            "..######..\n"
            "..........\n");
  POINT position;
  GetCurrentPositionEx(canvas.dc(), &position);
  // The end pixel is not painted but does become the current position, so a following LineTo would
  // start by painting it.
  EXPECT_EQ(position.x, 8);
  EXPECT_EQ(position.y, 3);
}

TEST(Lines, DiagonalsStepOnePixelAtATime) {
  Canvas canvas(6, 6);
  POINT points[] = {{0, 0}, {5, 5}};
  Polyline(canvas.dc(), points, 2);
  // Polyline leaves out its last point just as LineTo does, so (5,5) stays blank.
  EXPECT_EQ(canvas.picture(RECT{0, 0, 6, 6}),
            "#.....\n"
            ".#....\n"
            "..#...\n"
            "...#..\n"
            "....#.\n"
            "......\n");
}

struct PenWidthCase {
  // Width 0 is a valid request and means a pen one pixel wide.
  int width;
  int top;     // first row covered by a horizontal line at y = 10
  int bottom;  // one past the last
};

class PenWidthTest : public ::testing::TestWithParam<PenWidthCase> {};

TEST_P(PenWidthTest, AHorizontalLineCoversExactlyWidthRows) {
  const PenWidthCase& c = GetParam();
  Canvas canvas(40, 20);
  Selected pen(canvas.dc(), CreatePen(PS_SOLID, c.width, kRed));
  MoveToEx(canvas.dc(), 10, 10, nullptr);
  LineTo(canvas.dc(), 30, 10);
  // Column 20 is the middle of the line, away from the round ends, so just the pen's thickness is
  // measured.
  for (int y = 0; y < 20; ++y) EXPECT_EQ(canvas.at(20, y) == kRed, y >= c.top && y < c.bottom) << "row " << y;
  // Round ends reach width / 2 past the end points.
  EXPECT_EQ(canvas.at(20, 10), kRed);
  // inkBounds has an exclusive right edge, so right - 1 is the last inked column: 29 for a thin
  // pen, 30 or more once a round end is added.
  EXPECT_EQ(canvas.inkBounds().right - 1 >= 30, c.width > 1);
}

// From width 1 up, top is 10 - width / 2 and bottom is top + width. An even pen therefore has its
// extra row above the line: width 4 covers rows 8 to 11.
INSTANTIATE_TEST_SUITE_P(Widths, PenWidthTest,
                         ::testing::Values(PenWidthCase{0, 10, 11}, PenWidthCase{1, 10, 11},
                                           PenWidthCase{2, 9, 11}, PenWidthCase{3, 9, 12},
                                           PenWidthCase{4, 8, 12}));

TEST(Lines, DashedPensLeaveGapsFilledOnlyWhenOpaque) {
  Canvas canvas(40, 4);
  Selected pen(canvas.dc(), CreatePen(PS_DOT, 1, kBlack));
  SetBkColor(canvas.dc(), kRed);
  SetBkMode(canvas.dc(), TRANSPARENT);
  MoveToEx(canvas.dc(), 0, 1, nullptr);
  LineTo(canvas.dc(), 12, 1);
  // Three pixels on, three off; the red background colour must not show in the gaps while the mode
  // is TRANSPARENT.
  EXPECT_EQ(canvas.picture(RECT{0, 1, 12, 2}), "###...###...\n");
  SetBkMode(canvas.dc(), OPAQUE);
  MoveToEx(canvas.dc(), 0, 2, nullptr);
  LineTo(canvas.dc(), 12, 2);
  EXPECT_EQ(canvas.at(0, 2), kBlack);
  EXPECT_EQ(canvas.at(3, 2), kRed);
}

TEST(Lines, XorPenDrawnTwiceRestoresThePicture) {
  Canvas canvas(20, 20);
  RECT half{0, 0, 10, 20};
  FillRect(canvas.dc(), &half, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // R2_NOT inverts what is already on the surface and ignores the pen's colour, so a second pass
  // over the same pixels brings them back.
  SetROP2(canvas.dc(), R2_NOT);
  for (int pass = 0; pass < 2; ++pass) {
    MoveToEx(canvas.dc(), 0, 5, nullptr);
    LineTo(canvas.dc(), 20, 5);
    // x = 2 lies on the black half and x = 15 on the white one, so each pass is checked over both
    // colours.
    EXPECT_EQ(canvas.at(2, 5), pass == 0 ? kWhite : kBlack);
    EXPECT_EQ(canvas.at(15, 5), pass == 0 ? kBlack : kWhite);
  }
}

TEST(Shapes, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  Canvas canvas(12, 10);
  Selected pen(canvas.dc(), CreatePen(PS_SOLID, 1, kRed));
  Selected brush(canvas.dc(), CreateSolidBrush(kBlue));
  Rectangle(canvas.dc(), 2, 2, 8, 6);
  // Right and bottom are outside, as for every GDI rectangle.
  EXPECT_EQ(canvas.at(2, 2), kRed);
  EXPECT_EQ(canvas.at(7, 5), kRed);
  EXPECT_EQ(canvas.at(8, 5), kWhite);
  EXPECT_EQ(canvas.at(7, 6), kWhite);
  EXPECT_EQ(canvas.at(3, 3), kBlue);
  EXPECT_EQ(canvas.at(6, 4), kBlue);
  // The inside is columns 3 to 6 by rows 3 to 4, 8 pixels; the 6 by 4 box less those 8 leaves 16
  // for the outline.
  EXPECT_EQ(canvas.count(kBlue), 4 * 2);
  EXPECT_EQ(canvas.count(kRed), 6 * 4 - 4 * 2);
}

TEST(Shapes, WidePensStayInsideTheBox) {
  Canvas canvas(20, 20);
  Selected pen(canvas.dc(), CreatePen(PS_SOLID, 3, kRed));
  // Without a brush the inside keeps the canvas colour, which makes the ring's inner edge visible.
  SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
  Rectangle(canvas.dc(), 2, 2, 14, 12);
  // The pen's three pixels all go inwards from the box: columns 2 to 4 on the left and 11 to 13 on
  // the right, rows 2 to 4 at the top and 9 to 11 at the bottom.
  EXPECT_EQ(canvas.inkBounds(), (RECT{2, 2, 14, 12}));
  EXPECT_EQ(canvas.at(4, 4), kRed);
  EXPECT_EQ(canvas.at(5, 5), kWhite);  // hollow inside the ring
  EXPECT_EQ(canvas.at(11, 9), kRed);
  EXPECT_EQ(canvas.at(10, 8), kWhite);
}

TEST(Shapes, NullPenFillsOnePixelLessAtRightAndBottom) {
  Canvas canvas(12, 12);
  // Stock objects belong to the system, so they are selected directly and need no DeleteObject.
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  Rectangle(canvas.dc(), 1, 1, 6, 5);
  // The box ends at 6 and 5, yet the fill stops at 5 and 4: the column and row an outline would
  // have taken stay unpainted.
  EXPECT_EQ(canvas.inkBounds(), (RECT{1, 1, 5, 4}));
  SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
  SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
}

TEST(Shapes, EllipseIsSymmetricAndTouchesItsBoxAtTheMiddles) {
  Canvas canvas(30, 20);
  Selected brush(canvas.dc(), CreateSolidBrush(kBlue));
  Ellipse(canvas.dc(), 2, 3, 23, 16);
  EXPECT_EQ(canvas.inkBounds(), (RECT{2, 3, 23, 16}));
  EXPECT_EQ(canvas.at(2, 3), kWhite);  // corners stay out
  EXPECT_EQ(canvas.at(22, 15), kWhite);
  EXPECT_EQ(canvas.at(12, 9), kBlue);
  // Mirrored columns add up to 2 + 22 = 24 and mirrored rows to 3 + 15 = 18, so column 2 is
  // compared with 22 and row 3 with 15. The odd size, 21 by 13, gives a true middle pixel at
  // (12,9).
  for (int y = 3; y < 16; ++y)
    for (int x = 2; x < 23; ++x) {
      ASSERT_EQ(canvas.at(x, y), canvas.at(2 + 22 - x, y)) << x << ',' << y;
      ASSERT_EQ(canvas.at(x, y), canvas.at(x, 3 + 15 - y)) << x << ',' << y;
    }
}

TEST(Shapes, RoundRectCutsItsCorners) {
  Canvas canvas(20, 20);
  // The last two arguments are the full width and height of the corner ellipse, so each corner
  // curve spans 4 pixels and the middles of the sides stay straight.
  RoundRect(canvas.dc(), 0, 0, 20, 20, 8, 8);
  EXPECT_EQ(canvas.at(0, 0), kWhite);
  EXPECT_EQ(canvas.at(10, 0), kBlack);
  EXPECT_EQ(canvas.at(0, 10), kBlack);
  EXPECT_EQ(canvas.at(19, 19), kWhite);
}

TEST(Shapes, PolygonFillsByTheFillMode) {
  // A five-pointed star: its centre is outside by ALTERNATE, inside by WINDING.
  POINT star[] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
  for (int mode : {ALTERNATE, WINDING}) {
    // A new canvas for each mode keeps the first pass's pixels out of the second.
    Canvas canvas(40, 40);
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    Selected brush(canvas.dc(), CreateSolidBrush(kBlue));
    SetPolyFillMode(canvas.dc(), mode);
    Polygon(canvas.dc(), star, 5);
    EXPECT_EQ(canvas.at(20, 20) == kBlue, mode == WINDING) << mode;
    // This pixel is in the top tip, which the outline goes round once, so both modes fill it.
    EXPECT_EQ(canvas.at(20, 6), kBlue);
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
  }
}

TEST(Shapes, PolygonOutlineIsClosed) {
  Canvas canvas(10, 10);
  SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
  POINT square[] = {{1, 1}, {6, 1}, {6, 6}, {1, 6}};
  // Four points suffice: Polygon adds the side from (1,6) back to (1,1). Corner points are
  // painted, so the outline includes column and row 6, unlike Rectangle with the same numbers.
  Polygon(canvas.dc(), square, 4);
  EXPECT_EQ(canvas.picture(RECT{0, 0, 8, 8}),
            "........\n"
            ".######.\n"
            ".#....#.\n"
            ".#....#.\n"
            ".#....#.\n"
            ".#....#.\n"
            ".######.\n"
            "........\n");
}

TEST(Shapes, ArcRunsCounterClockwiseFromStartToEnd) {
  Canvas canvas(21, 21);
  // From the right-hand point up over the top to the left-hand point.
  Arc(canvas.dc(), 0, 0, 21, 21, 21, 10, 0, 10);
  EXPECT_EQ(canvas.at(10, 0), kBlack);
  EXPECT_EQ(canvas.at(10, 20), kWhite);
  RECT ink = canvas.inkBounds();
  EXPECT_EQ(ink.top, 0);
  // Both ends lie at y = 10, so the bound leaves a little room for rounding but none for the lower
  // half.
  EXPECT_LE(ink.bottom, 12);
}

TEST(Pixels, SetAndGetRoundTripAndRespectTheSurface) {
  Canvas canvas(4, 4);
  // SetPixel returns the colour really stored, so equality also shows that no channel was rounded.
  EXPECT_EQ(SetPixel(canvas.dc(), 1, 2, RGB(10, 20, 30)), RGB(10, 20, 30));
  EXPECT_EQ(GetPixel(canvas.dc(), 1, 2), RGB(10, 20, 30));
  EXPECT_EQ(canvas.at(1, 2), RGB(10, 20, 30));
  // On a canvas 4 wide, x = 4 is the first column outside.
  EXPECT_EQ(GetPixel(canvas.dc(), 4, 0), CLR_INVALID);
  EXPECT_EQ(SetPixel(canvas.dc(), -1, 0, kRed), CLR_INVALID);
  EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
}

TEST(Fills, FillRectTakesBrushesAndSystemColourIndexes) {
  Canvas canvas(10, 10);
  RECT r{1, 1, 4, 3};
  // A system colour may stand in for a brush handle as its index plus one; the offset keeps index
  // 0 from looking like a null handle.
  EXPECT_TRUE(FillRect(canvas.dc(), &r, reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1))));
  EXPECT_EQ(canvas.at(1, 1), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(canvas.at(3, 2), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(canvas.at(4, 2), kWhite);
  EXPECT_EQ(canvas.count(GetSysColor(COLOR_BTNFACE)), 6);
  RECT s{5, 5, 7, 7};
  EXPECT_TRUE(FillRect(canvas.dc(), &s, GetSysColorBrush(COLOR_HIGHLIGHT)));
  EXPECT_EQ(canvas.at(6, 6), GetSysColor(COLOR_HIGHLIGHT));
  RECT inverted{7, 7, 5, 5};
  // A rectangle whose edges are the wrong way round counts as empty: the call succeeds and paints
  // nothing.
  EXPECT_TRUE(FillRect(canvas.dc(), &inverted, GetSysColorBrush(COLOR_WINDOWTEXT)));
  EXPECT_EQ(canvas.count(kBlack), 0);
  EXPECT_FALSE(FillRect(canvas.dc(), &r, nullptr));
}

TEST(Fills, HatchBrushesRepeatEveryEightPixels) {
  Canvas canvas(16, 16);
  Selected brush(canvas.dc(), CreateHatchBrush(HS_CROSS, kRed));
  SetBkMode(canvas.dc(), TRANSPARENT);
  PatBlt(canvas.dc(), 0, 0, 16, 16, PATCOPY);
  // The pattern is an 8 by 8 tile aligned to the canvas origin with its lines at offset 4, so here
  // columns and rows 4 and 12 are red.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(canvas.at(x, y) == kRed, x % 8 == 4 || y % 8 == 4) << x << ',' << y;
}

TEST(Fills, FrameRectDrawsOnePixelBorder) {
  Canvas canvas(8, 6);
  RECT r{1, 1, 6, 5};
  FrameRect(canvas.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(canvas.picture(RECT{0, 0, 8, 6}),
            "........\n"
            ".#####..\n"
            ".#...#..\n"
            ".#...#..\n"
            ".#####..\n"
            "........\n");
}

TEST(Fills, FocusRectangleIsUndoneByDrawingItAgain) {
  Canvas canvas(10, 10);
  RECT r{1, 1, 9, 9};
  // The focus rectangle is drawn by XOR, which is why the same call a second time removes it and
  // leaves all 10 * 10 pixels white.
  DrawFocusRect(canvas.dc(), &r);
  EXPECT_EQ(canvas.at(1, 1), kBlack);
  EXPECT_EQ(canvas.at(2, 1), kWhite);  // dotted
  EXPECT_EQ(canvas.at(3, 1), kBlack);
  EXPECT_EQ(canvas.at(4, 4), kWhite);
  DrawFocusRect(canvas.dc(), &r);
  EXPECT_EQ(canvas.count(kWhite), 100);
}

TEST(Fills, DrawEdgeUsesTheThreeDColoursAndAdjusts) {
  Canvas canvas(10, 10);
  RECT r{0, 0, 10, 10};
  // The sunken edge is two rings of one pixel each. BF_ADJUST shrinks r by both, from 0..10 to
  // 2..8, and BF_MIDDLE fills what remains with the face colour.
  DrawEdge(canvas.dc(), &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST | BF_MIDDLE);
  EXPECT_EQ(r, (RECT{2, 2, 8, 8}));
  EXPECT_EQ(canvas.at(0, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(canvas.at(9, 9), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(canvas.at(1, 1), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(canvas.at(8, 8), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(canvas.at(5, 5), GetSysColor(COLOR_BTNFACE));
}

TEST(Fills, CheckedFrameControlShowsAMark) {
  Canvas plain(16, 16), checked(16, 16);
  RECT r{0, 0, 13, 13};
  // The two canvases differ just in DFCS_CHECKED, so window-text pixels on the second come from
  // the mark.
  DrawFrameControl(plain.dc(), &r, DFC_BUTTON, DFCS_BUTTONCHECK);
  DrawFrameControl(checked.dc(), &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
  EXPECT_EQ(plain.count(GetSysColor(COLOR_WINDOWTEXT)), 0);
  EXPECT_GT(checked.count(GetSysColor(COLOR_WINDOWTEXT)), 8);
  EXPECT_EQ(plain.at(0, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(plain.at(6, 6), GetSysColor(COLOR_WINDOW));
}

TEST(Fills, GradientRunsFromFirstToLastColour) {
  Canvas canvas(11, 2);
  // Colour channels are 16 bits wide with the 8-bit value in the high byte: 0xFF00 is 255 and
  // 0x6400 is 100.
  TRIVERTEX vertices[] = {{0, 0, 0, 0, 0, 0}, {11, 2, 0xFF00, 0x6400, 0, 0}};
  GRADIENT_RECT mesh{0, 1};
  EXPECT_TRUE(GradientFill(canvas.dc(), vertices, 2, &mesh, 1, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(canvas.at(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(canvas.at(10, 1), RGB(255, 100, 0));
  // Columns 0 and 10 carry the exact end colours, so column 5 is halfway: 127.5 rounds up to 128,
  // and 100 gives 50.
  EXPECT_EQ(canvas.at(5, 0), RGB(128, 50, 0));
}

}  // namespace
