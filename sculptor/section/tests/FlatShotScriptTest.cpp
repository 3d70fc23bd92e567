// zarn on a script as a user runs it: a box with a cylinder standing on it
// seen from the front, flattened into a new block placed at 100,0, the
// obscured lines red; the saved drawing read by ezdxf: the visible lines
// are the outline seen, and every obscured line lies behind a visible one.
#include <sculptor/frame/tests/ZarnScriptRun.h>

#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A segment by its two end points, filled from the last four numbers of a LINE row. The second
// test also uses it for a rectangle, as two opposite corners.
struct FlatLine {
  double x1, y1, x2, y2;
};

// Distance from the point to the nearest place on the segment, ends included. For the segment 0,0
// to 10,0 and the point 13,4, t is 1.3, clamped to 1, and the result is the distance to the end
// 10,0: hypot(3, 4) = 5. Without the clamp it would be 4, the distance to the endless line.
double distanceToLine(double x, double y, const FlatLine& line) {
  const double dx = line.x2 - line.x1, dy = line.y2 - line.y1;
  const double length2 = dx * dx + dy * dy;
  // A segment of no length would divide by zero; with t = 0 the distance is to its single point.
  double t = length2 > 0 ? ((x - line.x1) * dx + (y - line.y1) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(x - (line.x1 + t * dx), y - (line.y1 + t * dy));
}

// Whether every point along the segment lies on one of the lines.
bool covered(const FlatLine& segment, const std::vector<FlatLine>& lines) {
  // 51 points, both ends included: a segment 10 long is tried every 0.2. Each point may lie on a
  // different line, so several shorter lines can cover one long segment together.
  for (int i = 0; i <= 50; ++i) {
    const double x = segment.x1 + (segment.x2 - segment.x1) * i / 50;
    const double y = segment.y1 + (segment.y2 - segment.y1) * i / 50;
    bool on = false;
    for (const FlatLine& line : lines) on = on || distanceToLine(x, y, line) < 1e-6;
    if (!on) return false;
  }
  return true;
}

// The box is 10 wide, 20 deep and 30 high, and the cylinder of radius 3 stands at 5,10 from height
// 30 to 40. Seen along Y the depth vanishes, which leaves a figure 10 wide and 40 high.
TEST(FlatShotScript, FrontViewOfABoxAndACylinderAsABlock) {
  const ScopedLanguage english("en");
  const std::string dir = zarnTestTempDir() + "/FlatShotScript";
  const std::string drawing = dir + "/flat.dxf";
  const std::string out = runZarnScript("FlatShotScript",
                                        "BOX 0,0,0 10,20,0 30\n"
                                        "CYLINDER 5,10,30 3 10\n"
                                        "-VPOINT 0,-1,0\n"
                                        "FLATSHOT\n"
                                        "check 2801 1\n"
                                        "check 2811 1\n"
                                        "pick 2815 2\n"
                                        "ok\n"
                                        "100,0\n"
                                        "\n"
                                        "\n"
                                        "\n"
                                        "SAVEAS " + drawing + "\n");
  EXPECT_EQ(countOf(out, "Dialog line"), 0u) << out;
  // ZARN_FLAT_LINES is a string literal from the build, joined to its neighbours by the compiler.
  // The rows go to one file and the errors to another, so that a failure can show the errors
  // alone.
  const std::string command = ztesting::python3() + " '" ZARN_FLAT_LINES "' '" + drawing + "' >'" + dir + "/lines' 2>'" +
                              dir + "/errors'";
  const int status = std::system(command.c_str());
  // std::system returns a wait status: the exit code has a meaning only after a normal exit, so
  // WIFEXITED is asked first. Stopping here keeps a partial listing from being parsed.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
  std::istringstream in(zarnReadFile(dir + "/lines"));
  std::vector<FlatLine> visible, obscured;
  std::string text, where, kind, linetype, block;
  int inserts = 0;
  while (std::getline(in, text)) {
    std::istringstream line(text);
    line >> where >> kind;
    // An INSERT row has a block name and a point instead of colour, linetype and ends, so it is
    // handled before the LINE check below. The point must be the 100,0 typed in the script.
    if (kind == "INSERT") {
      double x = 0, y = 0;
      line >> block >> x >> y;
      EXPECT_EQ(where, "MODEL");
      EXPECT_EQ(block.substr(0, 3), "T$C");
      EXPECT_NEAR(x, 100, 1e-9);
      EXPECT_NEAR(y, 0, 1e-9);
      ++inserts;
      continue;
    }
    ASSERT_EQ(kind, "LINE") << text;
    int color = 0;
    // Zeroed because a stream that has already failed leaves its targets untouched: a row that
    // ends early must not leave random numbers behind.
    FlatLine read{};
    line >> color >> linetype >> read.x1 >> read.y1 >> read.x2 >> read.y2;
    EXPECT_EQ(linetype, "ByBlock") << text;
    (color == 1 ? obscured : visible).push_back(read);
    // The line above counts every colour but 1 as visible; this check keeps a stray one, such as
    // 7, from passing unnoticed.
    EXPECT_TRUE(color == 0 || color == 1) << text;
  }
  EXPECT_EQ(inserts, 1);
  // Both lists must hold something: without visible lines the extents below keep their start
  // values, and without obscured ones the last loop would pass with nothing checked.
  ASSERT_FALSE(visible.empty());
  ASSERT_FALSE(obscured.empty());
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  for (const FlatLine& l : visible) {
    minX = std::min({minX, l.x1, l.x2});
    maxX = std::max({maxX, l.x1, l.x2});
    minY = std::min({minY, l.y1, l.y2});
    maxY = std::max({maxY, l.y1, l.y2});
  }
  // Sizes are compared, not positions, so the test does not depend on where the block puts its
  // origin.
  EXPECT_NEAR(maxX - minX, 10, 1e-6);
  EXPECT_NEAR(maxY - minY, 40, 1e-6);
  // The box's outline, then the cylinder's sides and top, from the lower left.
  const FlatLine expected[] = {
      {0, 0, 10, 0}, {10, 0, 10, 30}, {10, 30, 0, 30}, {0, 30, 0, 0}, {2, 30, 2, 40}, {8, 30, 8, 40}, {2, 40, 8, 40},
  };
  // The expected ends count from the lower left corner found above: the cylinder's sides stand at
  // 5 - 3 = 2 and 5 + 3 = 8.
  for (const FlatLine& e : expected) {
    const FlatLine at{minX + e.x1, minY + e.y1, minX + e.x2, minY + e.y2};
    EXPECT_TRUE(covered(at, visible)) << e.x1 << "," << e.y1 << " to " << e.x2 << "," << e.y2;
  }
  for (const FlatLine& o : obscured)
    EXPECT_TRUE(covered(o, visible)) << "obscured " << o.x1 << "," << o.y1 << " to " << o.x2 << "," << o.y2;
}

}  // namespace

namespace {

// A section plane through the box and the cylinder at y = 10, its 2D
// section made a block: the boundaries are the two rectangles cut, the
// fills their areas; the part behind, seen from the front, draws the same
// outlines again.
TEST(SectionBlockScript, TwoDimensionalSectionOfABoxAndACylinderAsABlock) {
  const ScopedLanguage english("en");
  const std::string dir = zarnTestTempDir() + "/SectionBlockScript";
  const std::string drawing = dir + "/section.dxf";
  const std::string out = runZarnScript("SectionBlockScript",
                                        "BOX 0,0,0 10,20,0 30\n"
                                        "CYLINDER 5,10,30 3 10\n"
                                        "SECTIONPLANE -10,10\n"
                                        "20,10\n"
                                        "SECTIONPLANETOBLOCK\n"
                                        "click 4512\n"
                                        "15,10\n"
                                        "check 4516 1\n"
                                        "check 4526 1\n"
                                        "ok\n"
                                        "100,0\n"
                                        "\n"
                                        "\n"
                                        "\n"
                                        "SAVEAS " + drawing + "\n");
  EXPECT_EQ(countOf(out, "Dialog line"), 0u) << out;
  const std::string command = ztesting::python3() + " '" ZARN_FLAT_LINES "' '" + drawing + "' >'" + dir + "/lines' 2>'" +
                              dir + "/errors'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
  std::istringstream in(zarnReadFile(dir + "/lines"));
  std::vector<FlatLine> lines;
  std::vector<double> areas;
  std::string text, where, kind, linetype;
  int inserts = 0;
  while (std::getline(in, text)) {
    std::istringstream line(text);
    int color = 0;
    line >> where >> kind;
    if (kind == "INSERT") {
      ++inserts;
      continue;
    }
    // Colour and linetype are read only to step over them; a HATCH row then has its area, a LINE
    // row its four coordinates.
    line >> color >> linetype;
    if (kind == "HATCH") {
      double area = 0;
      line >> area;
      areas.push_back(area);
      continue;
    }
    ASSERT_EQ(kind, "LINE") << text;
    FlatLine read{};
    line >> read.x1 >> read.y1 >> read.x2 >> read.y2;
    lines.push_back(read);
  }
  EXPECT_EQ(inserts, 1);
  // Sorted so that the order of the rows does not matter: the cylinder's 6 x 10 = 60 comes before
  // the box's 10 x 30 = 300.
  std::sort(areas.begin(), areas.end());
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_NEAR(areas[0], 60, 1e-6);
  EXPECT_NEAR(areas[1], 300, 1e-6);
  double length = 0, minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  for (const FlatLine& l : lines) {
    length += std::hypot(l.x2 - l.x1, l.y2 - l.y1);
    minX = std::min({minX, l.x1, l.x2});
    maxX = std::max({maxX, l.x1, l.x2});
    minY = std::min({minY, l.y1, l.y2});
    maxY = std::max({maxY, l.y1, l.y2});
  }
  // The box's rectangle measures 2 * (10 + 30) = 80 around and the cylinder's 2 * (6 + 10) = 32;
  // drawn twice, that makes 224.
  EXPECT_NEAR(length, 2 * (80 + 32), 1e-6) << "boundaries, and the same outlines behind";
  EXPECT_NEAR(maxX - minX, 10, 1e-6);
  EXPECT_NEAR(maxY - minY, 40, 1e-6);
  // The rectangles cut: the box's 10 x 30, the cylinder's 6 x 10 on it.
  const FlatLine box{minX, minY, minX + 10, minY + 30};
  const FlatLine cylinder{minX + 2, minY + 30, minX + 8, minY + 40};
  for (const FlatLine& r : {box, cylinder}) {
    const FlatLine edges[] = {{r.x1, r.y1, r.x2, r.y1}, {r.x2, r.y1, r.x2, r.y2}, {r.x2, r.y2, r.x1, r.y2},
                              {r.x1, r.y2, r.x1, r.y1}};
    for (const FlatLine& e : edges) EXPECT_TRUE(covered(e, lines)) << e.x1 << "," << e.y1 << " to " << e.x2 << "," << e.y2;
  }
}

}  // namespace
