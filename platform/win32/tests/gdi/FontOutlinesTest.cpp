// Fonts beyond drawing: text recorded into a path as glyph outlines that
// fill exactly what TextOutW paints (turned by the escapement too), glyph
// metrics that agree with it, the installed families and the icon-title font.
#include "GdiTestSupport.h"

#include <win32/GdiFonts.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// The escapement is in tenths of a degree, and the orientation gets the same value so that the
// glyphs turn with their baseline. A positive height asks for the cell, a negative one for the em.
// lfWidth stays zero, which leaves the width to follow the height. The face name must fit
// lfFaceName, 32 characters with its terminator.
HFONT makeOutlineFont(int height, int escapement = 0, int weight = FW_NORMAL, bool italic = false,
               const wchar_t* face = L"Arial") {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfEscapement = escapement;
  font.lfOrientation = escapement;
  font.lfWeight = weight;
  font.lfItalic = italic ? 1 : 0;
  std::wcscpy(font.lfFaceName, face);
  return CreateFontIndirectW(&font);
}

struct OutlineCase {
  // Becomes part of the test's name, so it must be unique in its suite and hold only letters,
  // digits or underscores.
  const char* label;
  const wchar_t* text;
  int height;
  int weight;
  bool italic;
  // WINDING leaves a hole open only where its outline runs against the one around it; ALTERNATE
  // ignores direction but reopens an area that two figures both cover. Using both modes puts the
  // direction and the overlap of the figures to the test.
  int fillMode;
  UINT align;
};

class TextOutline : public ::testing::TestWithParam<OutlineCase> {};

// The path of the text, filled, covers the very pixels TextOutW paints.
TEST_P(TextOutline, FillsWhatTextOutPaints) {
  const OutlineCase& c = GetParam();
  const int length = static_cast<int>(std::wcslen(c.text));
  Canvas painted(160, 80), filled(160, 80);
  for (Canvas* canvas : {&painted, &filled}) SetTextAlign(canvas->dc(), c.align);
  {
    Selected font(painted.dc(), makeOutlineFont(c.height, 0, c.weight, c.italic));
    // An opaque background would paint whole cells, while the path holds only the glyphs.
    SetBkMode(painted.dc(), TRANSPARENT);
    ASSERT_TRUE(TextOutW(painted.dc(), 20, 40, c.text, length));
  }
  {
    Selected font(filled.dc(), makeOutlineFont(c.height, 0, c.weight, c.italic));
    Selected brush(filled.dc(), CreateSolidBrush(kBlack));
    SelectObject(filled.dc(), GetStockObject(NULL_PEN));
    SetPolyFillMode(filled.dc(), c.fillMode);
    ASSERT_TRUE(BeginPath(filled.dc()));
    ASSERT_TRUE(ExtTextOutW(filled.dc(), 20, 40, 0, nullptr, c.text, static_cast<UINT>(length), nullptr));
    ASSERT_TRUE(EndPath(filled.dc()));
    EXPECT_EQ(filled.count(kBlack), 0) << "text inside a path paints nothing";
    ASSERT_TRUE(FillPath(filled.dc()));
  }
  const RECT all{0, 0, 160, 80};
  // Two blank canvases would match as well, so the painted one must hold ink before they are
  // compared.
  ASSERT_GT(painted.count(kBlack), 0);
  EXPECT_EQ(filled.picture(all), painted.picture(all));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextOutline,
    ::testing::Values(OutlineCase{"LettersAtTheDesignSize", L"AIo%", 12, FW_NORMAL, false, WINDING, TA_BASELINE},
                      OutlineCase{"HolesUnderAlternate", L"B8o@", 12, FW_NORMAL, false, ALTERNATE, TA_BASELINE},
                      OutlineCase{"LargeScaledGlyphs", L"Zarn 2.5", 27, FW_NORMAL, false, WINDING, TA_TOP},
                      OutlineCase{"Bold", L"Wxy", 20, FW_BOLD, false, ALTERNATE, TA_BASELINE},
                      OutlineCase{"Italic", L"fgk", 17, FW_NORMAL, true, WINDING, TA_BOTTOM | TA_RIGHT},
                      OutlineCase{"BoldItalic", L"Amw%", 23, FW_BOLD, true, ALTERNATE, TA_BASELINE},
                      OutlineCase{"WideAndForeignCharactersFromFonts", L"\x6a21\x56de\x00e9", 16, FW_NORMAL, false,
                                  WINDING, TA_BASELINE | TA_CENTER},
                      OutlineCase{"ForeignCharactersWithHolesUnderAlternate", L"\x56de\x00e9", 24, FW_BOLD, true,
                                  ALTERNATE, TA_BASELINE},
                      OutlineCase{"DiagonalTouches", L"XVW/", 9, FW_NORMAL, false, ALTERNATE, TA_BASELINE}),
    [](const ::testing::TestParamInfo<OutlineCase>& info) { return std::string(info.param.label); });

// Outlines traced once are kept for the next run of the same glyph: each
// must come back only for the very glyph, cell and style it was traced for.
// The same letters in fonts that differ in one respect, one after another and
// round again, each fill exactly what TextOutW paints in that font.
TEST(TextOutlineFigures, TracedOnceServeOnlyTheirOwnGlyphCellAndStyle) {
  struct Variant {
    const char* label;
    int height;
    int width;
    int weight;
    bool italic;
    const wchar_t* face;
    const wchar_t* text;
  };
  // Each later entry changes one thing against "plain". Were the weight left out of what
  // identifies a kept outline, "bold" would be given the figures just traced for "plain" and would
  // no longer match its painted text.
  const Variant variants[] = {
      {"plain", 24, 12, FW_NORMAL, false, L"DejaVu Sans", L"Ab\x00e9\x56de"},
      {"bold", 24, 12, FW_BOLD, false, L"DejaVu Sans", L"Ab\x00e9\x56de"},
      {"italic", 24, 12, FW_NORMAL, true, L"DejaVu Sans", L"Ab\x00e9\x56de"},
      {"another face", 24, 12, FW_NORMAL, false, L"DejaVu Serif", L"Ab\x00e9\x56de"},
      {"taller", 25, 12, FW_NORMAL, false, L"DejaVu Sans", L"Ab\x00e9\x56de"},
      {"wider", 24, 14, FW_NORMAL, false, L"DejaVu Sans", L"Ab\x00e9\x56de"},
      {"other letters", 24, 12, FW_NORMAL, false, L"DejaVu Sans", L"bA\x00e8\x6a21"},
  };
  // The second round asks for each variant again after the six others have come between, when
  // outlines from the first round may be served.
  for (int round = 0; round < 2; ++round) {
    for (const Variant& v : variants) {
      SCOPED_TRACE(std::string(v.label) + ", round " + std::to_string(round + 1));
      LOGFONTW logical{};
      logical.lfHeight = v.height;
      // The width is given because a zero width follows the height, and "taller" could then differ
      // from "plain" in two respects.
      logical.lfWidth = v.width;
      logical.lfWeight = v.weight;
      logical.lfItalic = v.italic ? 1 : 0;
      std::wcscpy(logical.lfFaceName, v.face);
      const int length = static_cast<int>(std::wcslen(v.text));
      Canvas painted(200, 80), filled(200, 80);
      {
        Selected font(painted.dc(), CreateFontIndirectW(&logical));
        SetBkMode(painted.dc(), TRANSPARENT);
        ASSERT_TRUE(TextOutW(painted.dc(), 4, 10, v.text, length));
      }
      {
        Selected font(filled.dc(), CreateFontIndirectW(&logical));
        Selected brush(filled.dc(), CreateSolidBrush(kBlack));
        SelectObject(filled.dc(), GetStockObject(NULL_PEN));
        ASSERT_TRUE(BeginPath(filled.dc()));
        ASSERT_TRUE(TextOutW(filled.dc(), 4, 10, v.text, length));
        ASSERT_TRUE(EndPath(filled.dc()));
        ASSERT_TRUE(FillPath(filled.dc()));
      }
      const RECT all{0, 0, 200, 80};
      ASSERT_GT(painted.count(kBlack), 0);
      EXPECT_EQ(filled.picture(all), painted.picture(all));
    }
  }
}

// The parameter counts quarter turns, each 900 tenths of a degree. The painted text stays upright
// as the model and only the filled text is turned, so the expected place of each pixel is computed
// here.
class TurnedTextOutline : public ::testing::TestWithParam<int> {};

// A quarter turn of the escapement turns the filled pixels about the reference point.
TEST_P(TurnedTextOutline, IsThePaintedTextTurnedAboutItsReferencePoint) {
  const int turns = GetParam();
  const POINT reference{60, 60};
  Canvas painted(120, 120), filled(120, 120);
  SetTextAlign(painted.dc(), TA_BASELINE);
  SetTextAlign(filled.dc(), TA_BASELINE);
  {
    Selected font(painted.dc(), makeOutlineFont(14));
    SetBkMode(painted.dc(), TRANSPARENT);
    TextOutW(painted.dc(), reference.x, reference.y, L"Fj7", 3);
  }
  {
    Selected font(filled.dc(), makeOutlineFont(14, 900 * turns));
    Selected brush(filled.dc(), CreateSolidBrush(kBlack));
    SelectObject(filled.dc(), GetStockObject(NULL_PEN));
    BeginPath(filled.dc());
    ExtTextOutW(filled.dc(), reference.x, reference.y, 0, nullptr, L"Fj7", 3, nullptr);
    EndPath(filled.dc());
    FillPath(filled.dc());
  }
  int inked = 0;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 120; ++x) {
      if (painted.at(x, y) != kBlack) continue;
      ++inked;
      // Pixel (x, y) turned counter-clockwise on the screen, a quarter at a time.
      int px = x, py = y;
      for (int t = 0; t < turns; ++t) {
        // One turn sends an offset (dx, dy) from the reference to (dy, -dx). The extra -1 is there
        // because a pixel is a square named by its top left corner, and the turn makes its right
        // edge the top one. Pixel (62, 59) goes to x = 60 + (59 - 60) = 59 and y = 60 - (62 - 60)
        // - 1 = 57; a second turn gives (57, 60).
        const int nx = reference.x + (py - reference.y);
        const int ny = reference.y - (px - reference.x) - 1;
        px = nx;
        py = ny;
      }
      EXPECT_EQ(filled.at(px, py), kBlack) << "pixel " << x << "," << y;
    }
  }
  // The turn maps no two pixels to the same place, so with every expected pixel found, an equal
  // count proves that there is no ink elsewhere.
  EXPECT_EQ(filled.count(kBlack), inked);
}

INSTANTIATE_TEST_SUITE_P(QuarterTurns, TurnedTextOutline, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param * 90) + "Degrees";
                         });

class TurnedTextOut : public ::testing::TestWithParam<int> {};

// TextOutW with an escapement paints what its turned outlines fill, in the
// text colour, and keeps a path being recorded elsewhere out of it.
TEST_P(TurnedTextOut, PaintsWhatTheTurnedOutlinesFill) {
  const int escapement = GetParam();
  Canvas painted(120, 120), filled(120, 120);
  {
    Selected font(painted.dc(), makeOutlineFont(14, escapement));
    SetBkMode(painted.dc(), TRANSPARENT);
    SetTextColor(painted.dc(), kBlack);
    ASSERT_TRUE(TextOutW(painted.dc(), 60, 60, L"Fj7", 3));
  }
  {
    Selected font(filled.dc(), makeOutlineFont(14, escapement));
    Selected brush(filled.dc(), CreateSolidBrush(kBlack));
    SelectObject(filled.dc(), GetStockObject(NULL_PEN));
    BeginPath(filled.dc());
    ExtTextOutW(filled.dc(), 60, 60, 0, nullptr, L"Fj7", 3, nullptr);
    EndPath(filled.dc());
    FillPath(filled.dc());
  }
  const RECT all{0, 0, 120, 120};
  ASSERT_GT(painted.count(kBlack), 0);
  EXPECT_EQ(painted.picture(all), filled.picture(all));
}

// At 45 degrees pixels do not map onto whole pixels, so the expectation cannot be computed as for
// the quarter turns. Comparing with the filled path works at any angle.
INSTANTIATE_TEST_SUITE_P(Escapements, TurnedTextOut, ::testing::Values(900, 1800, 2700, 450),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param / 10) + "Degrees";
                         });

TEST(TextOutlineFigures, AreClosedCornerToCorner) {
  Canvas canvas(60, 40);
  Selected font(canvas.dc(), makeOutlineFont(12));
  BeginPath(canvas.dc());
  TextOutW(canvas.dc(), 10, 10, L"I#", 2);
  EndPath(canvas.dc());
  // With a size of 0 GetPath only answers the number of points. An error gives -1, which the check
  // below stops before it is cast to a vector size.
  const int count = GetPath(canvas.dc(), nullptr, nullptr, 0);
  ASSERT_GT(count, 0);
  std::vector<POINT> points(static_cast<size_t>(count));
  std::vector<BYTE> types(static_cast<size_t>(count));
  ASSERT_EQ(GetPath(canvas.dc(), points.data(), types.data(), count), count);
  // "I": one figure of 12 corners; "#": its outline and its hole.
  std::vector<int> figureSizes;
  // PT_MOVETO opens a figure, and the point before the next one, or the last of the path, must
  // carry PT_CLOSEFIGURE. The path has to begin with PT_MOVETO, or back() would have no figure to
  // count in. Testing for the last point first keeps the look at i + 1 inside the array.
  for (int i = 0; i < count; ++i) {
    if (types[static_cast<size_t>(i)] == PT_MOVETO) figureSizes.push_back(0);
    ++figureSizes.back();
    if (i + 1 == count || types[static_cast<size_t>(i) + 1] == PT_MOVETO) {
      EXPECT_TRUE(types[static_cast<size_t>(i)] & PT_CLOSEFIGURE) << "figure ending at " << i;
    }
  }
  ASSERT_EQ(figureSizes.size(), 3u);
  EXPECT_EQ(figureSizes[0], 12);
  // The top left corner of "I" (column 1, design row 2 of a cell at 10, 10).
  EXPECT_EQ(points[0].x, 11);
  EXPECT_EQ(points[0].y, 12);
}

// A large glyph's outline is not the staircase of its pixels: few corners,
// none repeated, and filled it differs from the painted glyph only along
// the edges, by the pixel the steps were smoothed by.
struct LargeGlyphCase {
  const char* label;
  const wchar_t* text;
  int height;
  int weight;
  bool italic;
  int mostCorners;  // a pixel staircase of the glyph has several times this
};

class LargeGlyphOutline : public ::testing::TestWithParam<LargeGlyphCase> {};

TEST_P(LargeGlyphOutline, HasFewCornersAndFillsThePaintedGlyphToAPixel) {
  const LargeGlyphCase& c = GetParam();
  // A quarter more than the height leaves room for the offset of 8 and an italic slant: height 600
  // gives 750 pixels.
  const int side = c.height * 5 / 4;
  Canvas painted(side, side), filled(side, side);
  {
    Selected font(painted.dc(), makeOutlineFont(c.height, 0, c.weight, c.italic));
    SetBkMode(painted.dc(), TRANSPARENT);
    ASSERT_TRUE(TextOutW(painted.dc(), 8, 8, c.text, 1));
  }
  Selected font(filled.dc(), makeOutlineFont(c.height, 0, c.weight, c.italic));
  Selected brush(filled.dc(), CreateSolidBrush(kBlack));
  SelectObject(filled.dc(), GetStockObject(NULL_PEN));
  ASSERT_TRUE(BeginPath(filled.dc()));
  ASSERT_TRUE(TextOutW(filled.dc(), 8, 8, c.text, 1));
  ASSERT_TRUE(EndPath(filled.dc()));
  // The points are read before FillPath, which uses up the path.
  const int count = GetPath(filled.dc(), nullptr, nullptr, 0);
  ASSERT_GT(count, 0);
  std::vector<POINT> points(static_cast<size_t>(count));
  std::vector<BYTE> types(static_cast<size_t>(count));
  ASSERT_EQ(GetPath(filled.dc(), points.data(), types.data(), count), count);
  EXPECT_LE(count, c.mostCorners);
  size_t figureStart = 0;
  // Two equal neighbours would make an edge of no length. The closing flag draws the last edge
  // itself, so a last corner equal to the start would do the same; figureStart remembers where the
  // current figure began for that comparison.
  for (size_t i = 0; i < points.size(); ++i) {
    if (types[i] == PT_MOVETO) figureStart = i;
    if (i > figureStart) {
      EXPECT_FALSE(points[i].x == points[i - 1].x && points[i].y == points[i - 1].y) << "corner " << i << " repeated";
    }
    if (types[i] & PT_CLOSEFIGURE) {
      EXPECT_FALSE(i > figureStart && points[i].x == points[figureStart].x && points[i].y == points[figureStart].y)
          << "figure closed on its own start at " << i;
    }
  }
  ASSERT_TRUE(FillPath(filled.dc()));

  // Every pixel the two disagree on lies beside an edge of the painted glyph.
  int ink = 0, differing = 0;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const bool inked = painted.at(x, y) == kBlack;
      ink += inked;
      if (inked == (filled.at(x, y) == kBlack)) continue;
      ++differing;
      bool besideEdge = false;
      // Looks at the pixel and its eight neighbours in the painted glyph. One neighbour of the
      // other colour means that the edge passes here, and both loops then end. Neighbours outside
      // the canvas do not count, and the pixel itself never differs from itself.
      for (int dy = -1; dy <= 1 && !besideEdge; ++dy)
        for (int dx = -1; dx <= 1 && !besideEdge; ++dx) {
          const int nx = x + dx, ny = y + dy;
          besideEdge = nx >= 0 && ny >= 0 && nx < side && ny < side && (painted.at(nx, ny) == kBlack) != inked;
        }
      EXPECT_TRUE(besideEdge) << "pixel " << x << "," << y << " off the glyph's edge";
      // One stray pixel is enough: a misplaced glyph could otherwise report thousands.
      if (!besideEdge) return;
    }
  }
  // The first limit asks for a glyph of real size, more than 28125 of the 750 x 750 pixels at
  // height 600. The second holds the smoothing to under a tenth of that ink, which the neighbour
  // test alone would not do for thin strokes.
  ASSERT_GT(ink, side * side / 20);
  EXPECT_LT(differing, ink / 10);
}

INSTANTIATE_TEST_SUITE_P(
    Glyphs, LargeGlyphOutline,
    ::testing::Values(LargeGlyphCase{"ChineseCurvesAndSlants", L"\x6587", 600, FW_NORMAL, false, 400},
                      LargeGlyphCase{"ChineseSquaresInSquares", L"\x56de", 400, FW_BOLD, false, 40},
                      LargeGlyphCase{"ChineseAtAPlottersSize", L"\x6587", 100, FW_NORMAL, false, 80},
                      LargeGlyphCase{"ItalicLatinCurves", L"S", 500, FW_NORMAL, true, 60}),
    [](const ::testing::TestParamInfo<LargeGlyphCase>& info) { return std::string(info.param.label); });

TEST(TextOutlineFigures, OfAPageSizedGlyphAreTracedSmallerAndScaledUp) {
  // The path is recorded in coordinates and is not cut to the canvas, so a tiny one will do.
  Canvas canvas(4, 4);
  Selected font(canvas.dc(), makeOutlineFont(12000));  // a cell of 12000 x 6000 pixels
  BeginPath(canvas.dc());
  TextOutW(canvas.dc(), 0, 0, L"I", 1);
  EndPath(canvas.dc());
  const int count = GetPath(canvas.dc(), nullptr, nullptr, 0);
  // This must stop the test on any other count, since the arrays below have room for exactly 12
  // points.
  ASSERT_EQ(count, 12) << "one figure of 12 corners";
  std::vector<POINT> points(12);
  std::vector<BYTE> types(12);
  GetPath(canvas.dc(), points.data(), types.data(), 12);
  RECT box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const POINT& p : points) {
    box.left = std::min(box.left, p.x);
    box.top = std::min(box.top, p.y);
    box.right = std::max(box.right, p.x);
    box.bottom = std::max(box.bottom, p.y);
  }
  // Design columns 1 to 3 of 6 and rows 2 to 8 of 12, to within the scale (about 6).
  EXPECT_NEAR(box.left, 1000, 7);
  // The far edges lie after the last filled unit: column 3 ends where column 4 begins, at 4 * 6000
  // / 6 = 4000, and row 8 ends at 9 * 12000 / 12 = 9000.
  EXPECT_NEAR(box.right, 4000, 7);
  EXPECT_NEAR(box.top, 2000, 7);
  EXPECT_NEAR(box.bottom, 9000, 7);
}

// Text plotted at a large scale: cells of 10^8 dots and more, runs longer
// than the int range. Figures that land in the LONG range are recorded
// whole; a figure with a corner beyond it is left out.
struct HugeOutlineCase {
  const char* label;
  // Negative in each case, so it names the em height; the checks take a cell to be half as wide as
  // this is high.
  int height;
  int escapement;
  int length;  // of a run of "I", each 10^8 dots on
  POINT reference;
  // The number of glyphs expected to be recorded, each "I" being one figure.
  size_t figures;
};

class HugeTextOutline : public ::testing::TestWithParam<HugeOutlineCase> {};

TEST_P(HugeTextOutline, KeepsWhatTheRangeHolds) {
  const HugeOutlineCase& c = GetParam();
  Canvas canvas(4, 4);
  Selected font(canvas.dc(), makeOutlineFont(c.height, c.escapement));
  SetTextAlign(canvas.dc(), TA_BASELINE);
  const std::wstring text(static_cast<size_t>(c.length), L'I');
  // The spacing is passed explicitly, at twice the 50000000 dots of a cell, so that each glyph's
  // start is known exactly and neighbours cannot overlap.
  const std::vector<int> advances(text.size(), 100000000);
  ASSERT_TRUE(BeginPath(canvas.dc()));
  ASSERT_TRUE(ExtTextOutW(canvas.dc(), c.reference.x, c.reference.y, 0, nullptr, text.c_str(),
                          static_cast<UINT>(text.size()), advances.data()));
  ASSERT_TRUE(EndPath(canvas.dc()));
  const int count = GetPath(canvas.dc(), nullptr, nullptr, 0);
  ASSERT_EQ(count, static_cast<int>(12 * c.figures)) << "figures of 12 corners each";
  // With nothing recorded there are no points to look at, and the count alone was the test.
  if (count == 0) return;
  std::vector<POINT> points(static_cast<size_t>(count));
  std::vector<BYTE> types(static_cast<size_t>(count));
  ASSERT_EQ(GetPath(canvas.dc(), points.data(), types.data(), count), count);
  // Each figure within its own cell, cells one after another along the run.
  for (size_t f = 0; f < c.figures; ++f) {
    EXPECT_EQ(types[12 * f], PT_MOVETO);
    // At 2700 tenths of a degree the baseline heads down the page, so the run advances in y;
    // upright it advances in x.
    auto along = [&](const POINT& p) { return c.escapement == 2700 ? p.y : p.x; };
    LONG lowest = along(points[12 * f]), highest = lowest;
    for (size_t i = 12 * f; i < 12 * f + 12; ++i) {
      const LONG at = along(points[i]);
      lowest = std::min(lowest, at);
      highest = std::max(highest, at);
    }
    // The sum is made in long long because the offset of the last of 35 figures, 3400000000, does
    // not fit 32 bits, although its start, -1750000000 + 3400000000 = 1650000000, does. Dividing
    // the negative height by -2 gives the cell's width, 50000000, as the upper bound.
    const long long start = along(c.reference) + 100000000LL * static_cast<long long>(f);
    EXPECT_GE(lowest, start) << "figure " << f;
    EXPECT_LE(highest, start + c.height / -2) << "figure " << f;
  }
}

// LONG ends at 2147483647. In the upright run the second glyph starts at 2100000000, and its ink
// ends two thirds into the cell, near 2133333333, so it is kept; the third starts at 2200000000
// and is left out. In the last case only 647 dots remain, while the ink of "I" begins a sixth of a
// cell in, over eight million dots further on. The turned run ends at about 1750000000, so all 35
// fit.
INSTANTIATE_TEST_SUITE_P(
    Sizes, HugeTextOutline,
    ::testing::Values(
        // Turned a quarter clockwise, the run climbs down the page from far above it to far below.
        HugeOutlineCase{"TurnedRunAcrossTheWholeRange", -100000000, 2700, 35, {0, -1750000000}, 35},
        // Upright, the first two glyphs lie inside the range, the third beyond it.
        HugeOutlineCase{"UprightRunPastTheRange", -100000000, 0, 3, {2000000000, 0}, 2},
        HugeOutlineCase{"RunStartingBeyondTheRange", -100000000, 0, 3, {2147483000, 0}, 0}),
    [](const ::testing::TestParamInfo<HugeOutlineCase>& info) { return std::string(info.param.label); });

// The largest height a LOGFONT can ask for makes a cell as tall as an int holds.
TEST(TextOutlineFigures, OfTheLargestHeightStayInTheRange) {
  Canvas canvas(4, 4);
  // The magnitude of INT_MIN is one more than an int can hold, so negating it directly would
  // overflow. The height is expected to be held at INT_MAX.
  Selected font(canvas.dc(), makeOutlineFont(INT_MIN));
  TEXTMETRICW metrics{};
  ASSERT_TRUE(GetTextMetricsW(canvas.dc(), &metrics));
  EXPECT_EQ(metrics.tmHeight, INT_MAX);
  // Half the height rounded up: 1073741824, where a plain division would give 1073741823.
  EXPECT_EQ(metrics.tmAveCharWidth, INT_MAX / 2 + 1);
  SIZE wide{};
  ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc(), L"\x6a21", 1, &wide));
  // Two cells of 1073741824 make 2147483648, one past INT_MAX, so the sum has to be limited rather
  // than wrap to a negative width.
  EXPECT_EQ(wide.cx, INT_MAX) << "a wide character's two cells held in the range";
  BeginPath(canvas.dc());
  TextOutW(canvas.dc(), 0, 0, L"I", 1);
  EndPath(canvas.dc());
  EXPECT_EQ(GetPath(canvas.dc(), nullptr, nullptr, 0), 12);
}

struct GlyphMetricsCase {
  const char* label;
  wchar_t c;
  int height;
};

class GlyphMetrics : public ::testing::TestWithParam<GlyphMetricsCase> {};

// The black box and origin are those of the pixels TextOutW paints.
TEST_P(GlyphMetrics, AgreeWithThePaintedGlyph) {
  const GlyphMetricsCase& c = GetParam();
  Canvas canvas(100, 100);
  Selected font(canvas.dc(), makeOutlineFont(c.height));
  SetTextAlign(canvas.dc(), TA_BASELINE);
  // With an opaque background the ink would be the whole cell and not the black box of the glyph.
  SetBkMode(canvas.dc(), TRANSPARENT);
  TextOutW(canvas.dc(), 10, 60, &c.c, 1);
  const RECT ink = canvas.inkBounds();

  // FIXED holds the fraction first and then the whole part, so {0, 1} is 1.0 and this is the
  // identity matrix.
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS metrics{};
  ASSERT_NE(GetGlyphOutlineW(canvas.dc(), c.c, GGO_METRICS, &metrics, 0, nullptr, &identity), GDI_ERROR);
  EXPECT_EQ(static_cast<LONG>(metrics.gmBlackBoxX), ink.right - ink.left);
  EXPECT_EQ(static_cast<LONG>(metrics.gmBlackBoxY), ink.bottom - ink.top);
  EXPECT_EQ(metrics.gmptGlyphOrigin.x, ink.left - 10);
  // The origin counts upwards from the baseline while canvas rows count downwards, hence 60 - top:
  // ink that starts at row 53 gives 7.
  EXPECT_EQ(metrics.gmptGlyphOrigin.y, 60 - ink.top) << "the box's top above the baseline";
  SIZE extent{};
  GetTextExtentPoint32W(canvas.dc(), &c.c, 1, &extent);
  EXPECT_EQ(metrics.gmCellIncX, extent.cx);
  EXPECT_EQ(metrics.gmCellIncY, 0);
}

INSTANTIATE_TEST_SUITE_P(Glyphs, GlyphMetrics,
                         ::testing::Values(GlyphMetricsCase{"CapitalAAtTheEmSize", L'A', 12},
                                           GlyphMetricsCase{"CapitalALarge", L'A', 40},
                                           GlyphMetricsCase{"DescenderG", L'g', 24},
                                           GlyphMetricsCase{"Comma", L',', 19},
                                           GlyphMetricsCase{"WideCharacter", L'\x6a21', 16},
                                           GlyphMetricsCase{"ChineseOne", L'\x4e00', 32}),
                         [](const ::testing::TestParamInfo<GlyphMetricsCase>& info) {
                           return std::string(info.param.label);
                         });

TEST(GlyphMetricsLimits, AtTheEmSizeCapitalAStandsSevenOfTwelveUnits) {
  Canvas canvas(10, 10);
  // The minus sign asks for the em height, so one design unit becomes one pixel and the numbers
  // below are design units.
  Selected font(canvas.dc(), makeOutlineFont(-static_cast<int>(kZarnFontEmSize)));
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS metrics{};
  ASSERT_NE(GetGlyphOutlineW(canvas.dc(), L'A', GGO_METRICS, &metrics, 0, nullptr, &identity), GDI_ERROR);
  EXPECT_EQ(metrics.gmptGlyphOrigin.y, 7);
  EXPECT_EQ(metrics.gmBlackBoxX, 5u);
  // Doubles both axes. This matrix, a missing one, the GGO_NATIVE format and a null DC must each
  // be answered with GDI_ERROR.
  const MAT2 scaled{{0, 2}, {0, 0}, {0, 0}, {0, 2}};
  EXPECT_EQ(GetGlyphOutlineW(canvas.dc(), L'A', GGO_METRICS, &metrics, 0, nullptr, &scaled), GDI_ERROR);
  EXPECT_EQ(GetGlyphOutlineW(canvas.dc(), L'A', GGO_METRICS, &metrics, 0, nullptr, nullptr), GDI_ERROR);
  EXPECT_EQ(GetGlyphOutlineW(canvas.dc(), L'A', GGO_NATIVE, &metrics, 0, nullptr, &identity), GDI_ERROR);
  EXPECT_EQ(GetGlyphOutlineW(nullptr, L'A', GGO_METRICS, &metrics, 0, nullptr, &identity), GDI_ERROR);
}

// ---- families ----

struct Enumerated {
  // The three vectors grow together, so one index stands for one face in all of them.
  std::vector<std::wstring> faces;
  std::vector<UINT> emSizes;
  std::vector<LONG> heights;
  int stopAfter = 1000;
};

// Called once for each face, with the Enumerated passed through as the LPARAM. For TrueType fonts
// the two pointers lead to the larger ENUMLOGFONTEXW and NEWTEXTMETRICEXW, whose first members are
// the types in the signature, which is why the font type is checked before the casts.
int rememberFace(const LOGFONTW* font, const TEXTMETRICW* metric, DWORD type, LPARAM data) {
  auto* seen = reinterpret_cast<Enumerated*>(data);
  EXPECT_EQ(type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
  const auto* full = reinterpret_cast<const ENUMLOGFONTEXW*>(font);
  const auto* ntm = reinterpret_cast<const NEWTEXTMETRICEXW*>(metric);
  seen->faces.push_back(full->elfLogFont.lfFaceName);
  seen->emSizes.push_back(ntm->ntmTm.ntmSizeEM);
  seen->heights.push_back(ntm->ntmTm.tmHeight);
  // Zero ends the enumeration. With stopAfter 2, the first face gives 1 < 2 and goes on, and the
  // second gives 2 < 2 and stops.
  return static_cast<int>(seen->faces.size()) < seen->stopAfter ? 1 : 0;
}

struct FamilyCase {
  const char* label;
  const wchar_t* face;
  int stopAfter;
  std::vector<std::wstring> faces;
  // EnumFontFamiliesExW answers what the callback returned last, so a full run gives 1 and a
  // stopped one 0. A face that is not found also gives 0, without a call.
  int answer;
};

class FontFamilies : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(FontFamilies, AreEnumeratedByName) {
  const FamilyCase& c = GetParam();
  Canvas canvas(4, 4);
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  std::wcscpy(wanted.lfFaceName, c.face);
  Enumerated seen;
  seen.stopAfter = c.stopAfter;
  EXPECT_EQ(EnumFontFamiliesExW(canvas.dc(), &wanted, rememberFace, reinterpret_cast<LPARAM>(&seen), 0), c.answer);
  // The names must come back in order and in their installed spelling, so a request for "sIMsUN"
  // yields "SimSun".
  EXPECT_EQ(seen.faces, c.faces);
  for (size_t i = 0; i < seen.faces.size(); ++i) {
    EXPECT_EQ(seen.emSizes[i], kZarnFontEmSize);
    EXPECT_EQ(seen.heights[i], static_cast<LONG>(kZarnFontEmSize)) << "no internal leading";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faces, FontFamilies,
    ::testing::Values(FamilyCase{"OneByName", L"Arial", 1000, {L"Arial"}, 1},
                      FamilyCase{"CaseIgnored", L"sIMsUN", 1000, {L"SimSun"}, 1},
                      FamilyCase{"VerticalForm", L"@SimSun", 1000, {L"@SimSun"}, 1},
                      FamilyCase{"Missing", L"Wingdings", 1000, {}, 0},
                      FamilyCase{"Every",
                                 L"",
                                 1000,
                                 {L"Arial", L"Courier New", L"Segoe UI", L"SimSun", L"@SimSun", L"Tahoma",
                                  L"Times New Roman"},
                                 1},
                      FamilyCase{"StoppedByTheCallback", L"", 2, {L"Arial", L"Courier New"}, 0}),
    [](const ::testing::TestParamInfo<FamilyCase>& info) { return std::string(info.param.label); });

TEST(FontFamilyLimits, FollowTheInstalledFacesAndRefuseMissingArguments) {
  Canvas canvas(4, 4);
  LOGFONTW every{};
  Enumerated seen;
  zarnSetInstalledFontFaces({L"Only"});
  EXPECT_EQ(EnumFontFamiliesExW(canvas.dc(), &every, rememberFace, reinterpret_cast<LPARAM>(&seen), 0), 1);
  // The replaced list takes no DC and would reach other tests, so it is restored as soon as the
  // enumeration is done. The last check counts the seven usual faces again.
  zarnRestoreInstalledFontFaces();
  EXPECT_EQ(seen.faces, std::vector<std::wstring>{L"Only"});
  EXPECT_EQ(EnumFontFamiliesExW(canvas.dc(), nullptr, rememberFace, 0, 0), 0);
  EXPECT_EQ(EnumFontFamiliesExW(canvas.dc(), &every, nullptr, 0, 0), 0);
  EXPECT_EQ(EnumFontFamiliesExW(nullptr, &every, rememberFace, reinterpret_cast<LPARAM>(&seen), 0), 0);
  EXPECT_EQ(zarnInstalledFontFaces().size(), 7u);
}

TEST(SystemParameters, GiveTheIconTitleFont) {
  LOGFONTW font{};
  // The second argument must be the size of LOGFONTW. The height of -12 below is an em of 12
  // pixels, which is 9 points at 96 dots per inch.
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0));
  EXPECT_EQ(std::wstring(font.lfFaceName), L"Segoe UI");
  EXPECT_EQ(font.lfHeight, -12);
  EXPECT_FALSE(SystemParametersInfoW(SPI_GETICONTITLELOGFONT, 3, &font, 0)) << "a wrong size";
  EXPECT_FALSE(SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof font, nullptr, 0));
  EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 0, &font, 0));
}

}  // namespace
