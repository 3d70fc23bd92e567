// Paths: what a path records, filling it, clipping to it, and Bézier curves.
#include "GdiTestSupport.h"

#include <vector>

namespace {

const COLORREF kPathInk = RGB(0, 0, 255);

// A path as GetPath gives it: types[i] tells how points[i] is reached.
struct RecordedPath {
  std::vector<POINT> points;
  std::vector<BYTE> types;
};

// Asks for the number of points first, then fetches them. No ended path (-1) and an empty one (0)
// both come back as an empty RecordedPath.
RecordedPath readPath(HDC dc) {
  RecordedPath path;
  int count = GetPath(dc, nullptr, nullptr, 0);
  if (count <= 0) return path;
  path.points.resize(static_cast<size_t>(count));
  path.types.resize(static_cast<size_t>(count));
  EXPECT_EQ(GetPath(dc, path.points.data(), path.types.data(), count), count);
  return path;
}

// Pairs have == and are printed by googletest, so a failed comparison shows the coordinates.
std::vector<std::pair<int, int>> coordinates(const RecordedPath& path) {
  std::vector<std::pair<int, int>> xy;
  for (const POINT& p : path.points) xy.emplace_back(p.x, p.y);
  return xy;
}

// A canvas painting in kPathInk with no pen.
class PathCanvas : public Canvas {
 public:
  // The base class is built before brush_, so dc() is already valid here. Without a pen, the inked
  // pixels are those of the filled area alone.
  PathCanvas() : Canvas(60, 60), brush_(dc(), CreateSolidBrush(kPathInk)) {
    SelectObject(dc(), GetStockObject(NULL_PEN));
  }

 private:
  // Destroyed before the Canvas base, so the DC still exists when the brush goes.
  Selected brush_;
};

}  // namespace

TEST(Paths, RecordFiguresWithTheirPointTypes) {
  Canvas canvas(60, 60);
  HDC dc = canvas.dc();
  ASSERT_TRUE(BeginPath(dc));
  MoveToEx(dc, 5, 5, nullptr);
  MoveToEx(dc, 10, 10, nullptr);  // only the last move starts the figure
  LineTo(dc, 30, 10);
  LineTo(dc, 30, 30);
  // Closing adds no point; it sets PT_CLOSEFIGURE on the last one, (30, 30).
  ASSERT_TRUE(CloseFigure(dc));
  POINT curve[] = {{40, 40}, {45, 30}, {55, 30}, {58, 40}};
  // PolyBezier starts a figure of its own: its first point is recorded as a move, the other three
  // as curve points. Nothing closes it, so it carries no close flag.
  ASSERT_TRUE(PolyBezier(dc, curve, 4));
  POINT triangle[] = {{1, 50}, {9, 50}, {5, 58}};
  // Polygon closes itself, so the flag is on its last point.
  ASSERT_TRUE(Polygon(dc, triangle, 3));
  ASSERT_TRUE(EndPath(dc));

  RecordedPath path = readPath(dc);
  // 3 + 4 + 3 points. The first move to (5, 5) is missing because another move followed it before
  // any line.
  EXPECT_EQ(coordinates(path), (std::vector<std::pair<int, int>>{{10, 10}, {30, 10}, {30, 30}, {40, 40}, {45, 30},
                                                                 {55, 30}, {58, 40}, {1, 50}, {9, 50}, {5, 58}}));
  EXPECT_EQ(path.types, (std::vector<BYTE>{PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE, PT_MOVETO, PT_BEZIERTO,
                                           PT_BEZIERTO, PT_BEZIERTO, PT_MOVETO, PT_LINETO,
                                           PT_LINETO | PT_CLOSEFIGURE}));
  EXPECT_EQ(canvas.count(kWhite), 60 * 60) << "nothing is drawn while a path is recorded";
}

TEST(Paths, AreKeptInDeviceUnitsAndReadBackInLogicalOnes) {
  Canvas canvas(60, 60);
  HDC dc = canvas.dc();
  SetWindowOrgEx(dc, -10, -20, nullptr);  // logical (0,0) at device (10,20)
  BeginPath(dc);
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, 5, 0);
  EndPath(dc);
  // GetPath converts from device units with the mapping now in force. With the origin back at 0
  // the device coordinates come out as they are: 0 + 10 and 0 + 20 for the start, 5 + 10 = 15 for
  // the end.
  SetWindowOrgEx(dc, 0, 0, nullptr);  // the path stays where it was drawn on the device
  RecordedPath path = readPath(dc);
  EXPECT_EQ(coordinates(path), (std::vector<std::pair<int, int>>{{10, 20}, {15, 20}}));
}

TEST(Paths, AreReadOnlyWhenEnded) {
  Canvas canvas(20, 20);
  HDC dc = canvas.dc();
  POINT points[4];
  BYTE types[4];
  EXPECT_EQ(GetPath(dc, points, types, 4), -1) << "no path";
  EXPECT_FALSE(EndPath(dc));
  EXPECT_FALSE(CloseFigure(dc));
  BeginPath(dc);
  MoveToEx(dc, 1, 1, nullptr);
  LineTo(dc, 5, 1);
  LineTo(dc, 5, 5);
  EXPECT_EQ(GetPath(dc, points, types, 4), -1) << "still recording";
  EndPath(dc);
  // A size of 0 asks for the count without needing buffers.
  EXPECT_EQ(GetPath(dc, nullptr, nullptr, 0), 3);
  // Three points do not fit into two places, and the path is still there for the next call.
  EXPECT_EQ(GetPath(dc, points, types, 2), -1) << "buffer too small";
  EXPECT_EQ(GetPath(dc, points, types, 4), 3);
  BeginPath(dc);  // discards the ended path
  EndPath(dc);
  // An ended path without points gives 0, which differs from the -1 for no path at all.
  EXPECT_EQ(GetPath(dc, nullptr, nullptr, 0), 0);
}

TEST(Paths, RectangleIsAFigureAndRoundShapesAreRefused) {
  Canvas canvas(20, 20);
  HDC dc = canvas.dc();
  BeginPath(dc);
  EXPECT_TRUE(Rectangle(dc, 2, 3, 8, 9));
  // Round shapes fail while a path is being recorded and add nothing to it: the path read below
  // has the rectangle's four points alone.
  EXPECT_FALSE(Ellipse(dc, 0, 0, 10, 10));
  EXPECT_FALSE(Arc(dc, 0, 0, 10, 10, 0, 5, 10, 5));
  EndPath(dc);
  RecordedPath path = readPath(dc);
  // Four corners and no fifth point back to the start; the close flag on the last stands for that
  // side.
  ASSERT_EQ(path.types.size(), 4u);
  EXPECT_EQ(path.types.front(), PT_MOVETO);
  EXPECT_EQ(path.types.back(), PT_LINETO | PT_CLOSEFIGURE);
  EXPECT_EQ(canvas.count(kWhite), 20 * 20);
}

// One fill mode and whether it inks the middle of the star; name becomes the end of the test's
// name.
struct FillModeCase {
  const char* name;
  int mode;
  bool centreFilled;
};

class PathFill : public ::testing::TestWithParam<FillModeCase> {};

TEST_P(PathFill, FillsByTheFillModeAndUsesThePathUp) {
  PathCanvas canvas;
  HDC dc = canvas.dc();
  SetPolyFillMode(dc, GetParam().mode);
  // A five-pointed star drawn as lines, its last side left open: FillPath closes it.
  BeginPath(dc);
  MoveToEx(dc, 30, 3, nullptr);
  POINT rest[] = {{47, 54}, {3, 21}, {57, 21}, {13, 54}};
  // PolylineTo goes on from the current point (30, 3), so the path has five points and four drawn
  // sides.
  PolylineTo(dc, rest, 4);
  EndPath(dc);
  ASSERT_TRUE(FillPath(dc));
  // The star's outline runs twice around its centre. ALTERNATE counts an even number of crossings
  // and leaves a hole, WINDING sees a sum that is not zero and fills.
  EXPECT_EQ(canvas.at(30, 30) == kPathInk, GetParam().centreFilled);
  // Inside the top point, which the outline goes around once, so both modes fill it.
  EXPECT_EQ(canvas.at(30, 10), kPathInk);
  EXPECT_EQ(canvas.at(30, 56), kWhite);
  EXPECT_FALSE(FillPath(dc)) << "the path is used up";
}

INSTANTIATE_TEST_SUITE_P(Modes, PathFill,
                         ::testing::Values(FillModeCase{"Alternate", ALTERNATE, false},
                                           FillModeCase{"Winding", WINDING, true}),
                         [](const ::testing::TestParamInfo<FillModeCase>& info) { return info.param.name; });

TEST(Paths, FillFollowsTheBezierCurve) {
  PathCanvas canvas;
  HDC dc = canvas.dc();
  // The curve's top, at t = 1/2, is (35, 50/8 + 3*10/8 + 3*10/8 + 50/8) = (35, 20).
  POINT arch[] = {{10, 50}, {10, 10}, {60, 10}, {60, 50}};
  BeginPath(dc);
  PolyBezier(dc, arch, 4);
  // Adds the straight base from (60, 50) to (10, 50).
  CloseFigure(dc);
  EndPath(dc);
  ASSERT_TRUE(FillPath(dc));
  // One row below the curve's top is inked and one row above is not; the base at y = 50 is checked
  // in the same way.
  EXPECT_EQ(canvas.at(35, 21), kPathInk);
  EXPECT_EQ(canvas.at(35, 19), kWhite);
  EXPECT_EQ(canvas.at(35, 49), kPathInk);
  EXPECT_EQ(canvas.at(35, 51), kWhite);
  // At y = 30 the left branch is at about x = 15.8, while the control points' left side is at x =
  // 10. Ink at 11 would mean the control points were joined by straight lines.
  EXPECT_EQ(canvas.at(11, 30), kWhite) << "the curve is well inside its control polygon here";
}

TEST(Paths, PolyBezierDrawsOutsideAPath) {
  Canvas canvas(70, 60);
  HDC dc = canvas.dc();
  POINT arch[] = {{10, 50}, {10, 10}, {60, 10}, {60, 50}};
  ASSERT_TRUE(PolyBezier(dc, arch, 4));
  EXPECT_EQ(canvas.at(35, 20), kBlack);
  EXPECT_EQ(canvas.at(10, 50), kBlack);
  // Outside a path the curve is only stroked with the current pen, so its inside stays white.
  EXPECT_EQ(canvas.at(35, 30), kWhite);
  // Right and bottom lie one past the last ink, which is at x = 60 and y = 50.
  EXPECT_EQ(canvas.inkBounds(), (RECT{10, 20, 61, 51}));
  // A Bézier chain needs one start point and three more per curve: 4, 7, 10 and so on. 3 and 2 do
  // not fit.
  EXPECT_FALSE(PolyBezier(dc, arch, 3));
  EXPECT_FALSE(PolyBezier(dc, arch, 2));
  EXPECT_FALSE(PolyBezier(dc, nullptr, 4));
}

TEST(Paths, ClipPathReplacesOrNarrowsTheClip) {
  PathCanvas canvas;
  HDC dc = canvas.dc();
  RECT everything{0, 0, 60, 60};
  HBRUSH ink = static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH));
  IntersectClipRect(dc, 0, 0, 30, 60);  // the left half

  BeginPath(dc);
  Rectangle(dc, 10, 10, 50, 20);
  EndPath(dc);
  ASSERT_TRUE(SelectClipPath(dc, RGN_AND));
  // Filling the whole canvas makes the ink show the exact shape of the clip.
  FillRect(dc, &everything, ink);
  // The rectangle's columns 10 to 49 cut with the clip's 0 to 29 leave 10 to 29.
  EXPECT_EQ(canvas.inkBounds(), (RECT{10, 10, 30, 20}));
  EXPECT_FALSE(SelectClipPath(dc, RGN_AND)) << "the path is used up";

  canvas.clear(kWhite);
  BeginPath(dc);
  Rectangle(dc, 10, 30, 50, 40);
  EndPath(dc);
  // A refused mode does not use the path up, so the next call can still take it.
  EXPECT_FALSE(SelectClipPath(dc, 0)) << "an unknown mode";
  // RGN_COPY drops the earlier clip, left half included, so the ink reaches column 49 again.
  ASSERT_TRUE(SelectClipPath(dc, RGN_COPY));
  FillRect(dc, &everything, ink);
  EXPECT_EQ(canvas.inkBounds(), (RECT{10, 30, 50, 40}));
  EXPECT_EQ(canvas.count(kPathInk), 40 * 10);
}

TEST(Paths, ClipPathFollowsTheFillMode) {
  for (int mode : {ALTERNATE, WINDING}) {
    // A new canvas for each mode, since the clip stays in the DC after the loop body.
    PathCanvas canvas;
    HDC dc = canvas.dc();
    SetPolyFillMode(dc, mode);
    POINT star[] = {{30, 3}, {47, 54}, {3, 21}, {57, 21}, {13, 54}};
    BeginPath(dc);
    Polygon(dc, star, 5);
    EndPath(dc);
    // The path becomes a region by the fill mode set above, so the hole in the star's centre
    // carries over to the clip.
    ASSERT_TRUE(SelectClipPath(dc, RGN_COPY));
    RECT everything{0, 0, 60, 60};
    FillRect(dc, &everything, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
    // Every pixel is offered to FillRect; the centre stays white under ALTERNATE because the clip
    // leaves it out.
    EXPECT_EQ(canvas.at(30, 30) == kPathInk, mode == WINDING) << mode;
    EXPECT_EQ(canvas.at(30, 10), kPathInk) << mode;
    EXPECT_EQ(canvas.at(2, 2), kWhite) << mode;
  }
}
