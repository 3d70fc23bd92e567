// Clip regions: polygon chains, rectangles, cut polylines and region objects.
#include <plotbay/Regions.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Cuts lines against clip regions and compares the pieces as short strings, so order, direction
// and end points are checked together. The regions come from rectangles, from hand-built chains of
// polygons and from region objects, whose combined chain goes through the same cutting function.
// Other tests cover bounding boxes, the collector that gathers path figures into polygons, and
// empty input.
std::vector<std::vector<POINT>> cut(const HT_ClipRgn* region, const std::vector<POINT>& line) {
  HT_PointerArray pieces;
  const int count = HT_ClipLine(region, line.data(), static_cast<int>(line.size()), &pieces);
  EXPECT_EQ(count, pieces.GetCount());
  std::vector<std::vector<POINT>> result;
  for (int i = 0; i < pieces.GetCount(); ++i) {
    const auto* piece = static_cast<const HT_LinePiece*>(pieces.GetData(i));
    // The points are copied out because the array of pieces goes out of scope when this function
    // returns.
    result.emplace_back(piece->points, piece->points + piece->count);
  }
  return result;
}

// Writes "x,y " for a point and "| " after a piece, so two pieces differ from one long one and an
// empty string means that nothing was left of the line.
std::string shown(const std::vector<std::vector<POINT>>& pieces) {
  std::string text;
  for (const auto& piece : pieces) {
    for (const POINT& p : piece) text += std::to_string(p.x) + "," + std::to_string(p.y) + " ";
    text += "| ";
  }
  return text;
}

// Passes the region to HT_DeleteRgn at the end of the scope, also when a failed ASSERT leaves the
// test early.
struct RegionHolder {
  explicit RegionHolder(HT_ClipRgn* r) : region(r) {}
  ~RegionHolder() { HT_DeleteRgn(region); }
  HT_ClipRgn* region;
};

TEST(ClipRegion, ARectangleRegionIsOnePolygonOfFourCorners) {
  RegionHolder box(HT_CreateRectRgnData(POINT{0, 0}, POINT{100, 50}));
  ASSERT_EQ(box.region->count, 4);
  EXPECT_EQ(box.region->next, nullptr);
  RECT bounds{};
  ASSERT_EQ(HT_GetRgnMinRect(box.region, &bounds), 1);
  EXPECT_EQ(bounds.right, 100);
  EXPECT_EQ(bounds.bottom, 50);
  RegionHolder copy(HT_CloneRgnData(box.region));
  // Different point arrays prove a deep copy; with a shared one the two holders would free the
  // same memory twice.
  ASSERT_NE(copy.region->points, box.region->points);
  EXPECT_EQ(copy.region->points[2].x, 100);
  HT_ClipRgn empty;
  EXPECT_EQ(HT_GetRgnMinRect(&empty, &bounds), 0);
  HT_DeleteRgn(nullptr);
}

TEST(ClipRegion, StandardClipTellsAPlainRectangleFromAnyOtherShape) {
  RegionHolder window(HT_CreateRectRgnData(POINT{10, 10}, POINT{500, 500}));
  RECT device{-1, -1, 201, 101};
  // The rectangle is narrowed to the common part: left becomes max(-1, 10) = 10, while right stays
  // min(201, 500) = 201.
  EXPECT_EQ(HT_StandardClipRgn(window.region, &device), 1);
  EXPECT_EQ(device.left, 10);
  EXPECT_EQ(device.top, 10);
  EXPECT_EQ(device.right, 201);
  EXPECT_EQ(device.bottom, 101);

  const POINT triangle[] = {{0, 0}, {100, 0}, {0, 100}};
  // Allocated with new and then owned by the holder, which hands it to HT_DeleteRgn like a region
  // the library made.
  HT_ClipRgn* shape = new HT_ClipRgn;
  shape->count = 3;
  shape->points = new POINT[3]{triangle[0], triangle[1], triangle[2]};
  RegionHolder holder(shape);
  RECT frame{-1, -1, 201, 101};
  EXPECT_EQ(HT_StandardClipRgn(shape, &frame), 0);
  EXPECT_EQ(frame.right, 201);  // left as it was
  RECT bounds{};
  ASSERT_EQ(HT_GetRgnMinRect(shape, &bounds), 1);
  EXPECT_EQ(bounds.right, 100);
  EXPECT_EQ(bounds.bottom, 100);
}

TEST(ClipLine, APolylineInsideIsOnePieceAsGiven) {
  RegionHolder box(HT_CreateRectRgnData(POINT{0, 0}, POINT{100, 100}));
  EXPECT_EQ(shown(cut(box.region, {{10, 10}, {90, 10}, {90, 90}})), "10,10 90,10 90,90 | ");
}

TEST(ClipLine, PiecesKeepTheLinesOrderAndDirection) {
  RegionHolder box(HT_CreateRectRgnData(POINT{0, 0}, POINT{100, 100}));
  // In, out across the right edge, back in, out across the left edge.
  EXPECT_EQ(shown(cut(box.region, {{50, 10}, {150, 10}, {150, 50}, {50, 50}, {-50, 50}})),
            "50,10 100,10 | 100,50 50,50 0,50 | ");
  EXPECT_EQ(shown(cut(box.region, {{200, 200}, {300, 300}})), "");
  // A lone point is a piece when it is inside.
  EXPECT_EQ(shown(cut(box.region, {{5, 5}})), "5,5 | ");
  EXPECT_EQ(shown(cut(box.region, {{500, 5}})), "");
  // Along an edge counts as inside.
  EXPECT_EQ(shown(cut(box.region, {{-10, 0}, {110, 0}})), "0,0 100,0 | ");
}

// A plot at a large scale hands the drivers lines reaching far past the
// page, up to the ends of the coordinate range: they are cut as any other.
TEST(ClipLine, LinesSpanningTheWholeCoordinateRangeAreCutToThePage) {
  RegionHolder page(HT_CreateRectRgnData(POINT{-1, -1}, POINT{2363, 3108}));
  // One above the minimum, so that low is exactly -high and the wedge's long edge runs through the
  // origin along x + y = 0.
  const LONG low = INT32_MIN + 1, high = INT32_MAX;
  EXPECT_EQ(shown(cut(page.region, {{low, 100}, {high, 100}})), "-1,100 2363,100 | ");
  EXPECT_EQ(shown(cut(page.region, {{100, high}, {100, low}})), "100,3108 100,-1 | ");
  // On the diagonal x equals y, so the line meets the right edge at 2363 before it could reach the
  // bottom at 3108, and leaves through the corner at -1.
  EXPECT_EQ(shown(cut(page.region, {{high, high}, {low, low}})), "2363,2363 -1,-1 | ");
  // A shaped region's edges as long as the range: inside below x + y = 0.
  const POINT wedge[] = {{low, low}, {high, low}, {low, high}};
  HT_ClipRgn* shape = new HT_ClipRgn;
  shape->count = 3;
  shape->points = new POINT[3]{wedge[0], wedge[1], wedge[2]};
  RegionHolder holder(shape);
  EXPECT_EQ(shown(cut(shape, {{0, -10}, {0, 10}})), "0,-10 0,0 | ");
  EXPECT_EQ(shown(cut(shape, {{high, high}, {high - 2, high}})), "");
}

TEST(ClipLine, HolesOfTheEvenOddChainCutToo) {
  RegionHolder frame(HT_CreateRectRgnData(POINT{0, 0}, POINT{100, 100}));
  // Two rings lie over each other in one chain, so the inner square is crossed an even number of
  // times and becomes a hole. Only the head is given to the holder.
  frame.region->next = HT_CreateRectRgnData(POINT{40, 40}, POINT{60, 60});
  EXPECT_EQ(shown(cut(frame.region, {{0, 50}, {100, 50}})), "0,50 40,50 | 60,50 100,50 | ");
}

TEST(ZarnRegion, IntersectionAndExclusiveOrOfPolygons) {
  CZarnRgn a, b, result;
  a.CreateRectRgn(0, 0, 100, 100);
  b.CreateRectRgn(50, 50, 150, 150);
  EXPECT_EQ(result.CombineRgn(a, b, RGN_AND), SIMPLEREGION);
  RECT box{};
  EXPECT_EQ(result.GetRgnBox(&box), SIMPLEREGION);
  EXPECT_EQ(box.left, 50);
  EXPECT_EQ(box.right, 100);
  EXPECT_EQ(result.CombineRgn(a, b, RGN_XOR), COMPLEXREGION);
  result.GetRgnBox(&box);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 150);
  // The chain of the exclusive or keeps the overlap out.
  EXPECT_EQ(shown(cut(result.GetClipRgnRef(), {{25, 75}, {125, 75}})), "25,75 50,75 | 100,75 125,75 | ");
  // 2 is RGN_OR in the Windows API; the region object makes no union and answers ERROR.
  EXPECT_EQ(result.CombineRgn(a, b, 2), ERROR);
}

TEST(ZarnRegion, FillModeDecidesTheMiddleOfACrossingPolygon) {
  // A pentagram: its middle is in with the winding rule only.
  const POINT star[] = {{50, 0}, {80, 100}, {0, 35}, {100, 35}, {20, 100}};
  CZarnRgn alternate, winding;
  alternate.CreatePolygonRgn(star, 5, ALTERNATE);
  winding.CreatePolygonRgn(star, 5, WINDING);
  // The outline circles the inner pentagon twice. Two is even, so the alternate rule leaves this
  // segment out, and it is not zero, so the winding rule keeps it.
  const std::vector<POINT> throughMiddle = {{50, 50}, {50, 55}};
  EXPECT_EQ(shown(cut(alternate.GetClipRgnRef(), throughMiddle)), "");
  EXPECT_EQ(shown(cut(winding.GetClipRgnRef(), throughMiddle)), "50,50 50,55 | ");
  CZarnRgn empty;
  // Starts with ones, so the zero checked below shows that the box of an empty region is written
  // too.
  RECT box{1, 1, 1, 1};
  EXPECT_EQ(empty.GetRgnBox(&box), NULLREGION);
  EXPECT_EQ(box.right, 0);
}

TEST(PathCollector, FiguresBecomePolygonsAndEmptyOnesGo) {
  HT_Region path;
  EXPECT_FALSE(path.IsHaveData());
  const POINT line[] = {{0, 0}, {10, 0}};
  const POINT more[] = {{10, 10}};
  // The third argument opens a figure with 1 and continues it with 0, so these two calls give one
  // polygon of three points. The opened figure without points is dropped, which leaves two
  // polygons out of three starts.
  path.AddPoints(line, 2, 1, 3);
  path.AddPoints(more, 1, 0, 3);
  path.AddPoints(nullptr, 0, 1, 3);
  path.AddPoints(line, 2, 1, 3);
  path.EndData();
  ASSERT_EQ(path.GetPolygonCount(), 2);
  EXPECT_EQ(path.GetPolygon(0).size(), 3u);
  EXPECT_TRUE(path.IsHaveData());
  path.Clear();
  EXPECT_FALSE(path.IsHaveData());
}

TEST(PointsRect, TheSmallestRectangleHoldingThePoints) {
  const POINT points[] = {{5, -3}, {-2, 8}, {4, 4}};
  RECT box{};
  HT_GetPointsRect(points, 3, &box);
  EXPECT_EQ(box.left, -2);
  EXPECT_EQ(box.top, -3);
  // The box ends on the largest coordinates themselves, not one past them.
  EXPECT_EQ(box.right, 5);
  EXPECT_EQ(box.bottom, 8);
}

}  // namespace
