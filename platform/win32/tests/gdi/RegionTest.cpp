/*
 * Checks GDI region calls by exact results: the rectangles a region breaks into, the complexity
 * code a call returns, and the pixels a region covers or paints. rectsOf turns a region handle
 * into its list of rectangles, which the parameterised combine cases compare one by one and the
 * equality test counts. Rectangles exclude their right and bottom edges, and the expected numbers
 * rest on that. Each test makes its own regions, so the tests can run in any order.
 */
#include "GdiTestSupport.h"

#include <cstring>
#include <vector>

namespace {

std::vector<RECT> rectsOf(HRGN region) {
  // With no buffer the call just reports the bytes needed, header included; the second call then
  // fills a buffer of that size.
  DWORD size = GetRegionData(region, 0, nullptr);
  std::vector<char> buffer(size);
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  GetRegionData(region, size, data);
  std::vector<RECT> rects(data->rdh.nCount);
  std::memcpy(rects.data(), data->Buffer, rects.size() * sizeof(RECT));
  return rects;
}

struct CombineCase {
  int mode;
  int complexity;
  // Sorted by top, then by left within a band, because the test compares by index.
  std::vector<RECT> rects;
};

class CombineRgnTest : public ::testing::TestWithParam<CombineCase> {};

// Two overlapping squares: a = {0,0,4,4}, b = {2,2,6,6}.
TEST_P(CombineRgnTest, GivesCanonicalBands) {
  const CombineCase& c = GetParam();
  // CombineRgn replaces the contents of an existing region, so out has to be a valid handle
  // beforehand, even if empty.
  HRGN a = CreateRectRgn(0, 0, 4, 4), b = CreateRectRgn(2, 2, 6, 6), out = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.complexity);
  std::vector<RECT> rects = rectsOf(out);
  // Stops the test on a count mismatch, since the loop below indexes both lists by the result's
  // size.
  ASSERT_EQ(rects.size(), c.rects.size());
  for (size_t i = 0; i < rects.size(); ++i) EXPECT_EQ(rects[i], c.rects[i]) << i;
  DeleteObject(a);
  DeleteObject(b);
  DeleteObject(out);
}

// With RGN_OR, rows 0 to 2 hold a alone, rows 2 to 4 merge both squares into 0..6, and rows 4 to 6
// hold b alone. RGN_XOR splits the middle band around the shared 2..4. RGN_COPY ignores b.
INSTANTIATE_TEST_SUITE_P(
    Modes, CombineRgnTest,
    ::testing::Values(CombineCase{RGN_AND, SIMPLEREGION, {{2, 2, 4, 4}}},
                      CombineCase{RGN_OR, COMPLEXREGION, {{0, 0, 4, 2}, {0, 2, 6, 4}, {2, 4, 6, 6}}},
                      CombineCase{
                          RGN_XOR, COMPLEXREGION, {{0, 0, 4, 2}, {0, 2, 2, 4}, {4, 2, 6, 4}, {2, 4, 6, 6}}},
                      CombineCase{RGN_DIFF, COMPLEXREGION, {{0, 0, 4, 2}, {0, 2, 2, 4}}},
                      CombineCase{RGN_COPY, SIMPLEREGION, {{0, 0, 4, 4}}}));

TEST(Regions, EqualAreasCompareEqualHoweverBuilt) {
  // The halves meet at x = 3 without overlapping, so their union must collapse into one 6 by 5
  // rectangle.
  HRGN left = CreateRectRgn(0, 0, 3, 5), right = CreateRectRgn(3, 0, 6, 5);
  HRGN joined = CreateRectRgn(0, 0, 0, 0), whole = CreateRectRgn(0, 0, 6, 5);
  CombineRgn(joined, left, right, RGN_OR);
  EXPECT_TRUE(EqualRgn(joined, whole));
  EXPECT_EQ(rectsOf(joined).size(), 1u);
  // Same size, other place: equality depends on position too.
  OffsetRgn(joined, 1, 0);
  EXPECT_FALSE(EqualRgn(joined, whole));
  for (HRGN r : {left, right, joined, whole}) DeleteObject(r);
}

TEST(Regions, RegionDataRoundTrips) {
  HRGN ellipse = CreateEllipticRgn(0, 0, 20, 12);
  DWORD size = GetRegionData(ellipse, 0, nullptr);
  std::vector<char> buffer(size);
  GetRegionData(ellipse, size, reinterpret_cast<RGNDATA*>(buffer.data()));
  // One byte too few must be refused, and the buffer must still hold the data of the call before,
  // as it is used next.
  EXPECT_EQ(GetRegionData(ellipse, size - 1, reinterpret_cast<RGNDATA*>(buffer.data())), 0u);
  HRGN copy = ExtCreateRegion(nullptr, size, reinterpret_cast<RGNDATA*>(buffer.data()));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(EqualRgn(ellipse, copy));
  RECT box;
  EXPECT_EQ(GetRgnBox(copy, &box), COMPLEXREGION);
  EXPECT_EQ(box, (RECT{0, 0, 20, 12}));
  // Eight bytes cannot even hold the RGNDATA header.
  EXPECT_EQ(ExtCreateRegion(nullptr, 8, reinterpret_cast<RGNDATA*>(buffer.data())), nullptr);
  DeleteObject(ellipse);
  DeleteObject(copy);
}

TEST(Regions, RoundRectRegionMatchesTheRoundRectShape) {
  Canvas canvas(20, 16);
  // The DC's default pen is black as well, so outline and interior both count as inside the shape.
  SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  RoundRect(canvas.dc(), 2, 2, 18, 14, 8, 6);
  HRGN region = CreateRoundRectRgn(2, 2, 18, 14, 8, 6);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 20; ++x)
      ASSERT_EQ(PtInRegion(region, x, y) != 0, canvas.at(x, y) == RGB(0, 0, 0)) << x << ',' << y;
  SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(region);
}

TEST(Regions, PolygonRegionHoldsPixelCentresInside) {
  // The slanted side is x + y = 8. Pixel (6,0) has its centre at 6.5 + 0.5 = 7, inside; (5,5)
  // gives 11, outside.
  POINT triangle[] = {{0, 0}, {8, 0}, {0, 8}};
  HRGN region = CreatePolygonRgn(triangle, 3, ALTERNATE);
  EXPECT_TRUE(PtInRegion(region, 0, 0));
  EXPECT_TRUE(PtInRegion(region, 6, 0));
  EXPECT_FALSE(PtInRegion(region, 8, 0));
  EXPECT_FALSE(PtInRegion(region, 5, 5));
  RECT corner{6, 6, 9, 9}, edge{3, 3, 5, 5};
  EXPECT_FALSE(RectInRegion(region, &corner));
  // Partial overlap is enough: pixel (3,3) has its centre at 3.5 + 3.5 = 7, inside, though (4,4)
  // gives 9.
  EXPECT_TRUE(RectInRegion(region, &edge));
  DeleteObject(region);
}

TEST(Regions, FillAndFrameRegionPaintItsArea) {
  Canvas canvas(10, 10);
  HRGN region = CreateRectRgn(1, 1, 7, 6);
  FrameRgn(canvas.dc(), region, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 1, 1);
  EXPECT_EQ(canvas.picture(RECT{0, 0, 8, 7}),
            "........\n"
            ".######.\n"
            ".#....#.\n"
            ".#....#.\n"
            ".#....#.\n"
            ".######.\n"
            "........\n");
  FillRgn(canvas.dc(), region, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // The region is 6 wide and 5 high, so the frame's pixels are among the 30.
  EXPECT_EQ(canvas.count(RGB(0, 0, 0)), 30);
  InvertRgn(canvas.dc(), region);
  EXPECT_EQ(canvas.count(RGB(0, 0, 0)), 0);
  DeleteObject(region);
}

TEST(Regions, BadArgumentsGiveError) {
  HRGN region = CreateRectRgn(0, 0, 1, 1);
  EXPECT_EQ(CombineRgn(region, region, nullptr, RGN_OR), ERROR);
  EXPECT_EQ(CombineRgn(nullptr, region, region, RGN_OR), ERROR);
  // 9 is beyond the last combine mode, RGN_COPY.
  EXPECT_EQ(CombineRgn(region, region, region, 9), ERROR);
  EXPECT_EQ(GetRgnBox(nullptr, nullptr), ERROR);
  POINT line[] = {{0, 0}, {1, 1}};
  EXPECT_EQ(CreatePolygonRgn(line, 2, ALTERNATE), nullptr);
  DeleteObject(region);
}

}  // namespace
