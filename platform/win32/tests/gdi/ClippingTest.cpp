/*
 * Checks GDI clipping, saved DC states, coordinate mapping and raster DCs by painting onto small
 * canvases and reading back pixels, bounds and return values. Several clipping tests fill far past
 * the canvas, so that whatever stays unpainted was held back by the clip. The mapping tests
 * compare converted points or drawn bounds with device coordinates worked out by hand. Each test
 * makes its own canvas, so DC state does not carry over from one to the next.
 */
#include "GdiTestSupport.h"

namespace {

void fillAll(HDC dc) {
  RECT all{-100, -100, 100, 100};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

TEST(Clipping, IntersectClipRectLimitsPainting) {
  Canvas canvas(10, 10);
  EXPECT_EQ(IntersectClipRect(canvas.dc(), 2, 3, 5, 7), SIMPLEREGION);
  fillAll(canvas.dc());
  EXPECT_EQ(canvas.inkBounds(), (RECT{2, 3, 5, 7}));
  RECT box;
  EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{2, 3, 5, 7}));
  EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), CLR_INVALID);
}

TEST(Clipping, ClipsNarrowAndExcludeCutsHoles) {
  Canvas canvas(10, 10);
  IntersectClipRect(canvas.dc(), 0, 0, 8, 8);
  // Clips intersect: 0..8 and 4..10 leave 4..8 on both axes. Taking 5..7 out of that leaves a ring
  // one pixel wide, which is no single rectangle, hence COMPLEXREGION.
  IntersectClipRect(canvas.dc(), 4, 4, 10, 10);
  EXPECT_EQ(ExcludeClipRect(canvas.dc(), 5, 5, 7, 7), COMPLEXREGION);
  fillAll(canvas.dc());
  EXPECT_EQ(canvas.picture(RECT{3, 3, 9, 9}),
            "......\n"
            ".####.\n"
            ".#..#.\n"
            ".#..#.\n"
            ".####.\n"
            "......\n");
  EXPECT_FALSE(PtVisible(canvas.dc(), 5, 5));
  EXPECT_TRUE(PtVisible(canvas.dc(), 4, 4));
  // RectVisible asks for an overlap with the clip, not for containment: the edge rectangle reaches
  // the ring at x = 7 and y = 7, while the hole rectangle touches none of it.
  RECT hole{5, 5, 7, 7}, edge{6, 6, 9, 9};
  EXPECT_FALSE(RectVisible(canvas.dc(), &hole));
  EXPECT_TRUE(RectVisible(canvas.dc(), &edge));
}

TEST(Clipping, SelectClipRgnCopiesTheRegionAndNullRemovesIt) {
  Canvas canvas(10, 10);
  HRGN region = CreateRectRgn(1, 1, 3, 3);
  EXPECT_EQ(SelectClipRgn(canvas.dc(), region), SIMPLEREGION);
  OffsetRgn(region, 5, 5);  // the DC keeps its own copy
  fillAll(canvas.dc());
  EXPECT_EQ(canvas.inkBounds(), (RECT{1, 1, 3, 3}));
  // GetClipRgn writes into a region that must exist already, so an empty one is made first. It
  // answers 1 with a clip set and 0 without.
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(canvas.dc(), copy), 1);
  RECT box;
  GetRgnBox(copy, &box);
  EXPECT_EQ(box, (RECT{1, 1, 3, 3}));
  SelectClipRgn(canvas.dc(), nullptr);
  EXPECT_EQ(GetClipRgn(canvas.dc(), copy), 0);
  fillAll(canvas.dc());
  EXPECT_EQ(canvas.count(kBlack), 100);
  DeleteObject(region);
  DeleteObject(copy);
}

TEST(Clipping, RestoreDCBringsBackClipAndObjects) {
  Canvas canvas(10, 10);
  HGDIOBJ pen = GetCurrentObject(canvas.dc(), OBJ_PEN);
  int level = SaveDC(canvas.dc());
  EXPECT_EQ(level, 1);
  IntersectClipRect(canvas.dc(), 0, 0, 1, 1);
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  SetTextColor(canvas.dc(), RGB(1, 2, 3));
  EXPECT_TRUE(RestoreDC(canvas.dc(), -1));
  EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PEN), pen);
  EXPECT_EQ(GetTextColor(canvas.dc()), kBlack);
  fillAll(canvas.dc());
  EXPECT_EQ(canvas.count(kBlack), 100);
  EXPECT_FALSE(RestoreDC(canvas.dc(), -1));  // nothing saved any more
  EXPECT_FALSE(RestoreDC(canvas.dc(), 1));
}

TEST(Clipping, RestoreDCToAnOlderLevelDropsTheNewerOnes) {
  Canvas canvas(4, 4);
  SetBkColor(canvas.dc(), RGB(1, 1, 1));
  EXPECT_EQ(SaveDC(canvas.dc()), 1);
  SetBkColor(canvas.dc(), RGB(2, 2, 2));
  EXPECT_EQ(SaveDC(canvas.dc()), 2);
  SetBkColor(canvas.dc(), RGB(3, 3, 3));
  // Level 1 holds the colour (1, 1, 1) set before the first save. Restoring it discards level 2
  // too, so a later restore of 2 fails.
  EXPECT_TRUE(RestoreDC(canvas.dc(), 1));
  EXPECT_EQ(GetBkColor(canvas.dc()), RGB(1, 1, 1));
  EXPECT_FALSE(RestoreDC(canvas.dc(), 2));
}

TEST(Mapping, OriginsShiftDrawingAndClipBox) {
  Canvas canvas(20, 20);
  // Device = logical - window origin + viewport origin, here 1 - 1 + 5 = 5 and 1 - 1 + 6 = 6.
  SetViewportOrgEx(canvas.dc(), 5, 6, nullptr);
  SetWindowOrgEx(canvas.dc(), 1, 1, nullptr);
  RECT r{1, 1, 3, 3};  // device {5,6}-{7,8}
  FillRect(canvas.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(canvas.inkBounds(), (RECT{5, 6, 7, 8}));
  POINT p{1, 1};
  LPtoDP(canvas.dc(), &p, 1);
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 6);
  RECT box;
  GetClipBox(canvas.dc(), &box);
  // The clip box comes back in logical units: device 0..20 gives 0 - 5 + 1 = -4 to 16 across and
  // -5 to 15 down.
  EXPECT_EQ(box, (RECT{-4, -5, 16, 15}));
  EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), kBlack);
}

TEST(Mapping, AnisotropicModeScalesCoordinatesAndPens) {
  Canvas canvas(40, 40);
  // The mode is set first because MM_TEXT ignores the extents. The ratios are then 20 / 10 = 2
  // across and 30 / 10 = 3 down, and the way back rounds 40 / 3 to 13.
  SetMapMode(canvas.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(canvas.dc(), 10, 10, nullptr);
  SetViewportExtEx(canvas.dc(), 20, 30, nullptr);
  RECT r{1, 1, 3, 3};
  FillRect(canvas.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(canvas.inkBounds(), (RECT{2, 3, 6, 9}));
  POINT p{20, 40};
  DPtoLP(canvas.dc(), &p, 1);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 13);
}

TEST(Mapping, TextModeIgnoresExtents) {
  Canvas canvas(10, 10);
  SetViewportExtEx(canvas.dc(), 5, 5, nullptr);
  POINT p{3, 4};
  LPtoDP(canvas.dc(), &p, 1);
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, 4);
  EXPECT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(canvas.dc(), HORZRES), 10);
}

TEST(Mapping, MetricModesFollowTheResolutionWithYUp) {
  Canvas canvas(200, 200);
  SetMapMode(canvas.dc(), MM_LOENGLISH);  // 0.01 inch
  // One inch is 96 pixels. Logical y grows upwards, so -50 lands half an inch, 48 pixels, down.
  POINT p{100, -50};
  LPtoDP(canvas.dc(), &p, 1);
  EXPECT_EQ(p.x, 96);
  EXPECT_EQ(p.y, 48);
  zarnSetLogPixels(144);
  POINT q{100, 0};
  LPtoDP(canvas.dc(), &q, 1);
  EXPECT_EQ(q.x, 144);
  EXPECT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSX), 144);
  // The setting takes no DC, so leaving 144 would upset tests that expect 96.
  zarnSetLogPixels(96);
}

TEST(RasterDC, PaintsIntoItsAreaOnly) {
  Canvas parent(20, 20);
  RECT child{5, 5, 12, 25};  // runs past the bottom of the raster
  HDC dc = zarnCreateRasterDC(parent.bitmap(), &child);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_DC));
  fillAll(dc);
  EXPECT_EQ(parent.inkBounds(), (RECT{5, 5, 12, 20}));
  // Coordinates start at the child's corner: (0, 0) is raster (5, 5), and row 15 below is raster
  // row 20, one past the last.
  SetPixel(dc, 0, 0, RGB(255, 0, 0));
  EXPECT_EQ(parent.at(5, 5), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 0, 15), CLR_INVALID);
  // A raster DC takes no bitmap, and its raster outlives it.
  HBITMAP other = CreateCompatibleBitmap(dc, 2, 2);
  EXPECT_EQ(SelectObject(dc, other), nullptr);
  EXPECT_EQ(zarnDCSurface(dc), parent.bitmap());
  DeleteDC(dc);
  DeleteObject(other);
}

}  // namespace

// Solid fills write a row in growing copies: every width, offset and clip
// leaves exactly its own pixels filled.
TEST(Clipping, SolidFillsOfLongRowsStopAtTheirEdgesAndTheClip) {
  constexpr int kWidth = 1003;
  const struct {
    int left, right;
  } rows[] = {{0, 1}, {5, 20}, {7, 23}, {3, 20}, {0, 64}, {1, 66}, {100, 433}, {0, kWidth}, {2, kWidth - 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.left << ".." << row.right);
    Canvas canvas(kWidth, 3);
    RECT r{row.left, 1, row.right, 2};
    FillRect(canvas.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Then the same row again in red with a hole clipped out of its middle.
    HRGN hole = CreateRectRgn(row.left + 3, 0, row.left + 40, 3);
    // With no clip set, RGN_DIFF takes the hole from the whole surface. Row 100..433 keeps red at
    // 100..102 and 140..432; row 5..20 keeps only 5..7, as its hole runs past the end; row 0..1
    // lies before its hole and stays whole.
    ExtSelectClipRgn(canvas.dc(), hole, RGN_DIFF);
    DeleteObject(hole);
    HBRUSH red = CreateSolidBrush(kRed);
    RECT redRow{row.left, 2, row.right, 3};
    FillRect(canvas.dc(), &redRow, red);
    DeleteObject(red);
    int wrong = 0;
    for (int x = 0; x < kWidth; ++x) {
      const bool inside = x >= row.left && x < row.right;
      const bool holed = x >= row.left + 3 && x < row.left + 40;
      wrong += canvas.at(x, 0) != kWhite;
      wrong += canvas.at(x, 1) != (inside ? kBlack : kWhite);
      wrong += canvas.at(x, 2) != (inside && !holed ? kRed : kWhite);
    }
    EXPECT_EQ(wrong, 0);
  }
}
