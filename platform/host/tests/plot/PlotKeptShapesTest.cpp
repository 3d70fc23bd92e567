// Tables, wipeouts and multileaders other programs wrote, in a plot: a
// table draws its picture block where it stands, a wipeout a polygon of
// the paper's colour with the plot style off (on again after it) and then
// its frame when the drawing plots it, a multileader its leader lines,
// arrowhead and text.
#include "PlotVectorizerTestSupport.h"

#include <testing/Python.h>
#include <testing/TestSupport.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace plot_kept_shapes_test {

// Whether the dots are the points, in drawing units, within a dot and a half.
bool sameChain(const std::vector<POINT>& dots, const std::vector<std::pair<double, double>>& points) {
  if (dots.size() != points.size())
    return false;
  for (size_t i = 0; i < dots.size(); ++i) {
    const POINT expected = toDot(points[i].first, points[i].second);
    if (std::hypot(dots[i].x - expected.x, dots[i].y - expected.y) > 1.5)
      return false;
  }
  return true;
}

class PlotKeptShapesTest : public PlotVectorizerTest {
 protected:
  // The drawing ezdxf writes of the kind (write_kept_shapes.py), read.
  void readKind(const std::string& kind) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string folder = zarnTestTempDir() + "/" + test->test_suite_name() + "." + test->name();
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    const std::string drawing = folder + "/" + kind + ".dxf";
    const std::string command = ztesting::python3() + " '" ZARN_KEPT_SHAPES_WRITER "' " + kind + " '" + drawing +
                                "' >'" + folder + "/script.out' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(folder + "/script.out");
    db = oddbHostApplicationServices()->readFile(OdString(drawing.c_str()));
    ASSERT_FALSE(db.isNull());
  }
};

TEST_F(PlotKeptShapesTest, ATablePlotsItsPictureWhereItStandsAndMeasuresIt) {
  readKind("turnedtable");
  ASSERT_EQ(plot(), eOk);
  // The grid turned a quarter left about 100,50: its three rows of 60 run
  // up at x 100, 110 and 120, its columns across at y 50, 80 and 110.
  const std::vector<SinkCall> lines = sink.callsOf("polyline");
  ASSERT_EQ(lines.size(), 6u);
  const std::vector<std::vector<std::pair<double, double>>> expected{
      {{100, 50}, {100, 110}}, {{110, 50}, {110, 110}}, {{120, 50}, {120, 110}},
      {{100, 50}, {120, 50}},  {{100, 80}, {120, 80}},  {{100, 110}, {120, 110}}};
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_TRUE(sameChain(lines[i].dots, expected[i])) << "line " << i << ": " << shown(lines[i].dots);
  EXPECT_EQ(sink.callsOf("begin").size(), 7u) << "the table and each line of its picture";

  OdGePoint2d low, high;
  ASSERT_TRUE(kvPlotVectorizer()->drawnExtents(db->getModelSpaceId(), low, high));
  EXPECT_TRUE(low.isEqualTo(OdGePoint2d(100, 50), OdGeTol(1e-6))) << low.x << "," << low.y;
  EXPECT_TRUE(high.isEqualTo(OdGePoint2d(120, 110), OdGeTol(1e-6))) << high.x << "," << high.y;
}

TEST_F(PlotKeptShapesTest, AWipeoutPaintsThePapersColourOverItsFrameThenItsFrameWhenPlotted) {
  const std::vector<std::pair<double, double>> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  std::vector<std::pair<double, double>> closed = square;
  closed.push_back(square.front());
  for (const std::string kind : {"frameshown", "framehidden", "frameonscreen"}) {
    SCOPED_TRACE(kind);
    sink.calls.clear();
    readKind(kind);
    ASSERT_EQ(plot(), eOk);
    const bool framed = kind == "frameshown";
    // The mask's traits, the plot style (and with it the merging of
    // lines) back on for what follows, then the entity's own traits for
    // its frame.
    EXPECT_EQ(sink.sequence(), framed ? "begin styles off traits polygon styles on traits polyline end"
                                      : "begin styles off traits polygon styles on end");
    const std::vector<SinkCall> traits = sink.callsOf("traits");
    ASSERT_FALSE(traits.empty());
    EXPECT_EQ(traits[0].traits.color, 0xC2FFFFFFu) << "the paper's white as a true colour";
    const std::vector<SinkCall> masks = sink.callsOf("polygon");
    ASSERT_EQ(masks.size(), 1u);
    EXPECT_TRUE(sameChain(masks[0].dots, square)) << shown(masks[0].dots);
    if (framed) {
      EXPECT_EQ(traits[1].traits.color, 0xC3000007u) << "the wipeout's own colour (layer 0's)";
      EXPECT_TRUE(sameChain(sink.callsOf("polyline")[0].dots, closed)) << shown(sink.callsOf("polyline")[0].dots);
    }
  }
}

TEST_F(PlotKeptShapesTest, AMultileaderPlotsItsLeaderLineArrowheadLandingAndText) {
  readKind("mleader");
  ASSERT_EQ(plot(), eOk);
  const std::vector<SinkCall> lines = sink.callsOf("polyline");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(sameChain(lines[0].dots, {{-20, -20}, {0, 8.75}})) << shown(lines[0].dots);
  EXPECT_TRUE(sameChain(lines[1].dots, {{0, 8.75}, {8, 8.75}})) << shown(lines[1].dots);
  const std::vector<SinkCall> heads = sink.callsOf("polygon");
  ASSERT_EQ(heads.size(), 1u);
  ASSERT_EQ(heads[0].dots.size(), 3u);
  EXPECT_TRUE(sameChain({heads[0].dots[0]}, {{-20, -20}})) << "the head's point at the line's start";
  // Its base 4 along the line, 4/3 across.
  const double along = std::hypot(20.0, 28.75);
  const POINT base{(heads[0].dots[1].x + heads[0].dots[2].x) / 2, (heads[0].dots[1].y + heads[0].dots[2].y) / 2};
  const POINT expected = toDot(-20 + 4 * 20 / along, -20 + 4 * 28.75 / along);
  EXPECT_LE(std::hypot(base.x - expected.x, base.y - expected.y), 3.0) << shown(heads[0].dots);
  EXPECT_NEAR(std::hypot(heads[0].dots[1].x - heads[0].dots[2].x, heads[0].dots[1].y - heads[0].dots[2].y),
              400.0 / 3.0, 2.0);
  const std::vector<SinkCall> texts = sink.callsOf("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, L"Hi");
}

}  // namespace plot_kept_shapes_test
