// Characters the built-in font has no glyph for (Chinese, accented Latin)
// are drawn by an installed font holding them, in the same cells at the
// size the PDF painter draws them: their pictures change, their metrics do
// not. Where no font holds a
// character its box stays.
#include "GdiTestSupport.h"

#include <testing/InstalledFonts.h>
#include <win32/FontMatch.h>
#include <win32/GdiFonts.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

namespace {

// No installed font holds this one: it keeps the wide box.
constexpr wchar_t kUnheldWide = static_cast<wchar_t>(0x3FFFD);

HFONT makeForeignFont(int height, int weight = FW_NORMAL, bool italic = false) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfItalic = italic ? 1 : 0;
  std::wcscpy(font.lfFaceName, L"Arial");
  return CreateFontIndirectW(&font);
}

bool chineseFontInstalled() { return zarnInstalledFontHolds(U'\u56de') && zarnInstalledFontHolds(U'\u4e00'); }

// Whether the blank pixel at `from` is closed in by ink: a walk over blank
// pixels from it never reaches the edge of `area`.
bool enclosedBlank(const Canvas& canvas, POINT from, const RECT& area) {
  const COLORREF blank = kWhite;
  if (canvas.at(from.x, from.y) != blank) return false;
  std::vector<char> seen(static_cast<size_t>(canvas.width() * canvas.height()), 0);
  std::vector<POINT> open{from};
  while (!open.empty()) {
    const POINT p = open.back();
    open.pop_back();
    if (p.x <= area.left || p.y <= area.top || p.x >= area.right - 1 || p.y >= area.bottom - 1) return false;
    for (const POINT& q : {POINT{p.x + 1, p.y}, POINT{p.x - 1, p.y}, POINT{p.x, p.y + 1}, POINT{p.x, p.y - 1}}) {
      char& visited = seen[static_cast<size_t>(q.y * canvas.width() + q.x)];
      if (visited || canvas.at(q.x, q.y) != blank) continue;
      visited = 1;
      open.push_back(q);
    }
  }
  return true;
}

// The first blank pixel found walking right along the middle row of the ink.
POINT blankInTheMiddle(const Canvas& canvas, const RECT& ink) {
  const int y = (ink.top + ink.bottom) / 2;
  for (int x = (ink.left + ink.right) / 2; x < ink.right; ++x)
    if (canvas.at(x, y) == kWhite) return POINT{x, y};
  return POINT{ink.left, ink.top};
}

struct ForeignGlyphCase {
  const char* label;
  wchar_t c;
  bool wide;
  bool band;  // ink in one horizontal band only
  bool hole;  // blank closed in by ink
};

class ForeignGlyph : public ::testing::TestWithParam<ForeignGlyphCase> {};

// At 32 pixels a cell: the glyph's ink lies in its own cell, has the shape
// the character has, and is not the box drawn for a character no font holds.
TEST_P(ForeignGlyph, IsDrawnFromAFontInItsCell) {
  const ForeignGlyphCase& c = GetParam();
  if (!zarnInstalledFontHolds(static_cast<char32_t>(c.c))) GTEST_SKIP() << "no installed font holds the character";
  Canvas canvas(80, 48), box(80, 48);
  Selected font(canvas.dc(), makeForeignFont(-32)), boxFont(box.dc(), makeForeignFont(-32));
  SetBkMode(canvas.dc(), TRANSPARENT);
  SetBkMode(box.dc(), TRANSPARENT);
  ASSERT_TRUE(TextOutW(canvas.dc(), 8, 8, &c.c, 1));
  SIZE extent{};
  ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc(), &c.c, 1, &extent));
  EXPECT_EQ(extent.cx, c.wide ? 32 : 16) << "the cell's width is the built-in font's";
  const wchar_t unheld = c.wide ? kUnheldWide : static_cast<wchar_t>(0xD800);
  ASSERT_TRUE(TextOutW(box.dc(), 8, 8, &unheld, 1));

  const RECT ink = canvas.inkBounds();
  const RECT all{0, 0, 80, 48};
  ASSERT_LT(ink.left, ink.right) << "the glyph has ink";
  EXPECT_GE(ink.left, 8);
  EXPECT_LE(ink.right, 8 + extent.cx);
  EXPECT_GE(ink.top, 8);
  EXPECT_LE(ink.bottom, 8 + 32);
  EXPECT_NE(canvas.picture(all), box.picture(all)) << "not the box";
  if (c.band) {
    EXPECT_LE(ink.bottom - ink.top, 6) << "one stroke across\n" << canvas.picture(all);
    EXPECT_GE(ink.right - ink.left, 20);
    EXPECT_GT(ink.top, 8 + 8) << "about the middle of the cell";
  }
  if (c.hole) {
    EXPECT_TRUE(enclosedBlank(canvas, blankInTheMiddle(canvas, ink), all)) << "a hole\n" << canvas.picture(all);
  }
}

INSTANTIATE_TEST_SUITE_P(Characters, ForeignGlyph,
                         ::testing::Values(ForeignGlyphCase{"ChineseOne", L'\x4e00', true, true, false},
                                           ForeignGlyphCase{"ChineseReturn", L'\x56de', true, false, true},
                                           ForeignGlyphCase{"LatinSmallEWithAcute", L'\x00e9', false, false, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// A Chinese glyph is drawn at an em of the text's height, as on a PDF
// page (a square character's ink is most of its em), not shrunk until the
// font's ascender and descender fit the cell; it stays inside the cell.
TEST(ForeignGlyphs, AChineseGlyphTakesTheTextsHeight) {
  if (!chineseFontInstalled()) GTEST_SKIP() << "no installed font holds Chinese characters";
  for (int height : {24, 40, 96}) {
    Canvas canvas(2 * height + 16, height + 16);
    Selected font(canvas.dc(), makeForeignFont(-height));
    SetBkMode(canvas.dc(), TRANSPARENT);
    const wchar_t c = L'\x56de';
    ASSERT_TRUE(TextOutW(canvas.dc(), 8, 8, &c, 1));
    const RECT ink = canvas.inkBounds();
    EXPECT_GE(ink.bottom - ink.top, height * 4 / 5) << "at " << height;
    EXPECT_GE(ink.top, 8) << "inside the cell at " << height;
    EXPECT_LE(ink.bottom, 8 + height) << "inside the cell at " << height;
    EXPECT_LE(ink.right - ink.left, height + 1) << "no wider than its em at " << height;
  }
}

TEST(ForeignGlyphs, LeaveTheLayoutAsTheBuiltInFontHasIt) {
  Canvas canvas(40, 20);
  Selected font(canvas.dc(), makeForeignFont(-16));
  const std::wstring text = L"\x56de\x4e00\x00e9" + std::wstring(1, kUnheldWide) + L"A";
  SIZE extent{};
  ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc(), text.c_str(), static_cast<int>(text.size()), &extent));
  EXPECT_EQ(extent.cx, 16 + 16 + 8 + 16 + 8);
  EXPECT_EQ(extent.cy, 16);
}

TEST(ForeignGlyphs, AnUnheldCharacterKeepsItsBox) {
  if (zarnInstalledFontHolds(static_cast<char32_t>(kUnheldWide))) GTEST_SKIP() << "a font holds U+3FFFD";
  Canvas canvas(20, 16);
  Selected font(canvas.dc(), makeForeignFont(-12));
  SetBkMode(canvas.dc(), TRANSPARENT);
  ASSERT_TRUE(TextOutW(canvas.dc(), 0, 0, &kUnheldWide, 1));
  EXPECT_EQ(canvas.picture(RECT{0, 0, 12, 12}),
            "............\n"
            "............\n"
            ".##########.\n"
            ".#...#....#.\n"
            ".#...#....#.\n"
            ".##########.\n"
            ".#...#....#.\n"
            ".#...#....#.\n"
            ".##########.\n"
            "............\n"
            "............\n"
            "............\n");
}

TEST(ForeignGlyphs, BoldAddsInkAndItalicLeansWithoutChangingTheCell) {
  if (!chineseFontInstalled()) GTEST_SKIP() << "no installed font holds Chinese characters";
  Canvas regular(40, 40), bold(40, 40), italic(40, 40);
  Selected regularFont(regular.dc(), makeForeignFont(-32));
  Selected boldFont(bold.dc(), makeForeignFont(-32, FW_BOLD));
  Selected italicFont(italic.dc(), makeForeignFont(-32, FW_NORMAL, true));
  const wchar_t c = L'\x56de';
  for (Canvas* drawn : {&regular, &bold, &italic}) {
    SetBkMode(drawn->dc(), TRANSPARENT);
    ASSERT_TRUE(TextOutW(drawn->dc(), 0, 0, &c, 1));
    SIZE extent{};
    GetTextExtentPoint32W(drawn->dc(), &c, 1, &extent);
    EXPECT_EQ(extent.cx, 32);
  }
  int covered = 0, more = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool inked = regular.at(x, y) == kBlack;
      if (inked) covered += bold.at(x, y) == kBlack;
      more += !inked && bold.at(x, y) == kBlack;
    }
  EXPECT_EQ(covered, regular.count(kBlack)) << "bold covers the regular glyph";
  EXPECT_GT(more, 0);
  const RECT upright = regular.inkBounds(), leaning = italic.inkBounds();
  EXPECT_EQ(leaning.bottom, upright.bottom);
  EXPECT_GT(leaning.right, upright.right) << "the top leans right";
}

// In a path the glyph is traced round the painted pixels: filled, its hole stays.
TEST(ForeignGlyphs, OutlinesInAPathKeepTheGlyphsHole) {
  if (!chineseFontInstalled()) GTEST_SKIP() << "no installed font holds Chinese characters";
  for (int mode : {ALTERNATE, WINDING}) {
    Canvas filled(48, 48), box(48, 48);
    Selected font(filled.dc(), makeForeignFont(-32)), boxFont(box.dc(), makeForeignFont(-32));
    for (Canvas* drawn : {&filled, &box}) {
      SelectObject(drawn->dc(), GetStockObject(BLACK_BRUSH));
      SelectObject(drawn->dc(), GetStockObject(NULL_PEN));
      SetPolyFillMode(drawn->dc(), mode);
      ASSERT_TRUE(BeginPath(drawn->dc()));
    }
    const wchar_t c = L'\x56de';
    ASSERT_TRUE(TextOutW(filled.dc(), 8, 8, &c, 1));
    ASSERT_TRUE(TextOutW(box.dc(), 8, 8, &kUnheldWide, 1));
    for (Canvas* drawn : {&filled, &box}) {
      ASSERT_TRUE(EndPath(drawn->dc()));
      ASSERT_TRUE(FillPath(drawn->dc()));
    }
    const RECT all{0, 0, 48, 48};
    const RECT ink = filled.inkBounds();
    ASSERT_LT(ink.left, ink.right);
    EXPECT_TRUE(enclosedBlank(filled, blankInTheMiddle(filled, ink), all)) << filled.picture(all);
    EXPECT_NE(filled.picture(all), box.picture(all));
  }
}

// A glyph far taller than the largest picture is drawn from that picture
// scaled up: the outline of a page-sized 回 is a few figures in its cell.
TEST(ForeignGlyphs, APageSizedGlyphIsTracedFromASmallerPicture) {
  if (!chineseFontInstalled()) GTEST_SKIP() << "no installed font holds Chinese characters";
  Canvas canvas(4, 4);
  Selected font(canvas.dc(), makeForeignFont(12000));  // a cell of 12000 x 12000 pixels
  BeginPath(canvas.dc());
  const wchar_t c = L'\x56de';
  TextOutW(canvas.dc(), 0, 0, &c, 1);
  EndPath(canvas.dc());
  const int count = GetPath(canvas.dc(), nullptr, nullptr, 0);
  ASSERT_GT(count, 0);
  std::vector<POINT> points(static_cast<size_t>(count));
  std::vector<BYTE> types(static_cast<size_t>(count));
  ASSERT_EQ(GetPath(canvas.dc(), points.data(), types.data(), count), count);
  const int figures = static_cast<int>(std::count(types.begin(), types.end(), BYTE{PT_MOVETO}));
  EXPECT_GE(figures, 2) << "an outline and its hole at least";
  EXPECT_LE(figures, 8);
  for (const POINT& p : points) {
    ASSERT_GE(p.x, 0);
    ASSERT_LE(p.x, 12000);
    ASSERT_GE(p.y, 0);
    ASSERT_LE(p.y, 12000);
  }
}

// The one choice of font the glyphs, the text measure and the PDF painter
// share is fontconfig's: the file fc-match names for the same request.
std::string fcMatchFile(const std::string& pattern) {
  std::string answer;
  if (FILE* pipe = popen(("fc-match -f '%{file}' '" + pattern + "' 2>/dev/null").c_str(), "r")) {
    char buffer[512];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) answer.append(buffer, got);
    pclose(pipe);
  }
  return answer;
}

TEST(ForeignGlyphs, TheFontChosenIsFontconfigsMatch) {
  struct Case {
    const wchar_t* face;
    ZarnFontWeight weight;
    ZarnFontSlant slant;
    std::optional<char32_t> holding;
    const char* pattern;
  };
  const Case cases[] = {
      {L"Arial", ZarnFontWeight::kMedium, ZarnFontSlant::kRoman, std::nullopt, "Arial:weight=100:slant=0"},
      {L"Arial", ZarnFontWeight::kBold, ZarnFontSlant::kItalic, std::nullopt, "Arial:weight=200:slant=100"},
      {L"@Arial", ZarnFontWeight::kRegular, ZarnFontSlant::kRoman, std::nullopt, "Arial:weight=80:slant=0"},
      {L"", ZarnFontWeight::kAny, ZarnFontSlant::kAny, U'A', "Sans:charset=41"},
      {L"Arial", ZarnFontWeight::kAny, ZarnFontSlant::kAny, U'\u4e2d', "Arial:charset=4e2d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    if (c.holding && !zarnInstalledFontHolds(*c.holding)) continue;
    ZarnFontWanted wanted;
    wanted.face = c.face;
    wanted.weight = c.weight;
    wanted.slant = c.slant;
    wanted.holding = c.holding;
    const std::optional<ZarnFontFile> file = zarnMatchFontFile(wanted);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->path, fcMatchFile(c.pattern));
  }
  // With no installed font holding the character there is no match.
  ZarnFontWanted unheld;
  unheld.face = L"Arial";
  unheld.holding = static_cast<char32_t>(kUnheldWide);
  EXPECT_FALSE(zarnMatchFontFile(unheld).has_value());
  EXPECT_EQ(zarnMatchFontPattern(unheld), nullptr);
}

}  // namespace
