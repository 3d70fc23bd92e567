// Tables, wipeouts and multileaders other programs wrote, in a plot: a
// table draws its picture block where it stands, a wipeout a polygon of
// the paper's colour with the plot style off and then its frame when the
// drawing plots it, a multileader its leader lines, arrowhead and text or
// block content, each in the colour the multileader gives it.
#include "PlotVectorizerTestSupport.h"

#include <testing/Python.h>
#include <testing/TestSupport.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace plot_kept_shapes_test {

// Whether the dots are the points, in drawing units, within a dot and a half.
bool sameChain(const std::vector<POINT>& dots, const std::vector<std::pair<double, double>>& points) {
  // The counts are compared first because the loop below uses one index for both lists. It also
  // makes a closed outline, which repeats its first point, differ from the same outline left open.
  if (dots.size() != points.size())
    return false;
  for (size_t i = 0; i < dots.size(); ++i) {
    const POINT expected = toDot(points[i].first, points[i].second);
    // The limit is on the straight distance: a dot off by one in both x and y is 1.41 away and
    // passes, one off by two along either axis fails.
    if (std::hypot(dots[i].x - expected.x, dots[i].y - expected.y) > 1.5)
      return false;
  }
  return true;
}

// Each test calls readKind before it plots, since that replaces the fixture's db with the drawing
// just written.
class PlotKeptShapesTest : public PlotVectorizerTest {
 protected:
  // The drawing ezdxf writes of the kind (write_kept_shapes.py), read.
  void readKind(const std::string& kind) {
    // The folder carries the suite's and the test's name, so two tests never write to the same
    // files. Kinds read within one test share it and differ by the drawing's file name.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string folder = zarnTestTempDir() + "/" + test->test_suite_name() + "." + test->name();
    // mkdir -p also succeeds on a folder that is already there, which a test reading several kinds
    // needs.
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    const std::string drawing = folder + "/" + kind + ".dxf";
    // ZARN_KEPT_SHAPES_WRITER is a string literal pasted between its neighbours by the
    // preprocessor's macro expansion and literal joining. Both output streams go to script.out, so
    // that a failed run can show what the script said.
    const std::string command = ztesting::python3() + " '" ZARN_KEPT_SHAPES_WRITER "' " + kind + " '" + drawing +
                                "' >'" + folder + "/script.out' 2>&1";
    const int status = std::system(command.c_str());
    // std::system gives a wait status, not an exit code. WIFEXITED comes first because WEXITSTATUS
    // means something only for a process that ended by itself.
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
  // The extents come in drawing units, not dots, hence the far finer tolerance.
  ASSERT_TRUE(kvPlotVectorizer()->drawnExtents(db->getModelSpaceId(), low, high));
  EXPECT_TRUE(low.isEqualTo(OdGePoint2d(100, 50), OdGeTol(1e-6))) << low.x << "," << low.y;
  EXPECT_TRUE(high.isEqualTo(OdGePoint2d(120, 110), OdGeTol(1e-6))) << high.x << "," << high.y;
}

TEST_F(PlotKeptShapesTest, AWipeoutPaintsThePapersColourOverItsFrameThenItsFrameWhenPlotted) {
  const std::vector<std::pair<double, double>> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // The mask is expected as four points and the frame as five, its first repeated at the end;
  // sameChain would refuse either in place of the other.
  std::vector<std::pair<double, double>> closed = square;
  closed.push_back(square.front());
  for (const std::string kind : {"frameshown", "framehidden", "frameonscreen"}) {
    SCOPED_TRACE(kind);
    // The sink keeps adding to its calls, so without this the sequence would still hold the
    // previous kind's plot.
    sink.calls.clear();
    readKind(kind);
    ASSERT_EQ(plot(), eOk);
    // Only frameshown plots a frame; frameonscreen is expected to plot just as framehidden does.
    const bool framed = kind == "frameshown";
    // The mask's traits, then the entity's own for its frame.
    EXPECT_EQ(sink.sequence(), framed ? "begin styles off traits polygon traits polyline end"
                                      : "begin styles off traits polygon end");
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
  // The middle of the two corners other than the point. Whole-number division drops half dots,
  // which the 3 dot tolerance below allows for.
  const POINT base{(heads[0].dots[1].x + heads[0].dots[2].x) / 2, (heads[0].dots[1].y + heads[0].dots[2].y) / 2};
  // The line is about 35.02 long, so 4 along it moves 2.28 in x and 3.28 in y, to about
  // -17.72,-16.72.
  const POINT expected = toDot(-20 + 4 * 20 / along, -20 + 4 * 28.75 / along);
  EXPECT_LE(std::hypot(base.x - expected.x, base.y - expected.y), 3.0) << shown(heads[0].dots);
  EXPECT_NEAR(std::hypot(heads[0].dots[1].x - heads[0].dots[2].x, heads[0].dots[1].y - heads[0].dots[2].y),
              400.0 / 3.0, 2.0);
  const std::vector<SinkCall> texts = sink.callsOf("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, L"Hi");
}

// The primitives drawn, each with the colour of the traits last sent.
struct ColouredCall {
  OdUInt32 color;
  SinkCall call;
};
std::vector<ColouredCall> colouredPrimitives(const RecordingSink& sink) {
  std::vector<ColouredCall> drawn;
  // The colour carries over from one primitive to the next until new traits arrive. A primitive
  // drawn before any traits gets 0, which equals none of the colours expected below.
  OdUInt32 color = 0;
  for (const SinkCall& call : sink.calls) {
    if (call.what == "traits")
      color = call.traits.color;
    else if (call.what == "polyline" || call.what == "polygon" || call.what == "text")
      drawn.push_back({color, call});
  }
  return drawn;
}

constexpr OdUInt32 kRed = 0xC3000001u, kYellow = 0xC3000002u, kGreen = 0xC3000003u, kBlue = 0xC3000005u;

TEST_F(PlotKeptShapesTest, AMultileaderPlotsItsBlockContentInTheBlocksColour) {
  readKind("mleaderblock");
  ASSERT_EQ(plot(), eOk);
  const std::vector<ColouredCall> drawn = colouredPrimitives(sink);
  int circles = 0, marks = 0, texts = 0, leaders = 0;
  // The calls are told apart by shape, so the order of the branches matters. Whatever is not the
  // text, the circle or the mark counts as a part of the leader, so a stray primitive upsets the
  // leader count.
  for (const ColouredCall& c : drawn) {
    const std::vector<POINT>& dots = c.call.dots;
    if (c.call.what == "text") {
      ++texts;
      EXPECT_EQ(c.call.text, L"A1");
      EXPECT_EQ(c.color, kRed) << "a definition by block takes the block content's colour";
      EXPECT_LE(distance(dots[0], 1100, 2000), 2.0) << shown(dots);
    } else if (c.call.what == "polyline" && dots.size() > 8) {
      ++circles;
      EXPECT_EQ(c.color, kRed) << "by block: the block content's colour";
      for (const POINT& dot : dots) EXPECT_NEAR(distance(dot, 1000, 2000), 200.0, 2.0);
    } else if (c.call.what == "polyline" && sameChain(dots, {{10, 18}, {10, 22}})) {
      ++marks;
      EXPECT_EQ(c.color, kYellow) << "its own colour";
    } else {
      ++leaders;
      EXPECT_EQ(c.color, kGreen) << "the leader by block: the multileader's own" << shown(dots);
    }
  }
  EXPECT_EQ(circles, 1);
  EXPECT_EQ(marks, 1);
  EXPECT_EQ(texts, 1);
  EXPECT_EQ(leaders, 3) << "the leader line, its arrowhead and the landing";

  OdGePoint2d low, high;
  ASSERT_TRUE(kvPlotVectorizer()->drawnExtents(db->getModelSpaceId(), low, high));
  // The circle of radius 2 about 10,20 sets this corner: 10 + 2 and 20 + 2.
  EXPECT_TRUE(high.isEqualTo(OdGePoint2d(12, 22), OdGeTol(1e-6))) << high.x << "," << high.y;
}

TEST_F(PlotKeptShapesTest, AMultileadersLeaderAndTextTakeTheColoursItGivesThem) {
  readKind("mleadercolors");
  ASSERT_EQ(plot(), eOk);
  const std::vector<ColouredCall> drawn = colouredPrimitives(sink);
  ASSERT_EQ(drawn.size(), 4u) << "line, arrowhead, landing, text";
  for (const ColouredCall& c : drawn)
    EXPECT_EQ(c.color, c.call.what == "text" ? kBlue : kRed) << c.call.what;
}

TEST_F(PlotKeptShapesTest, ASplineLeaderPlotsAsACurveThroughItsPoints) {
  readKind("mleaderspline");
  ASSERT_EQ(plot(), eOk);
  const std::vector<SinkCall> lines = sink.callsOf("polyline");
  ASSERT_EQ(lines.size(), 2u);
  const std::vector<POINT>& curve = lines[0].dots;
  // Straight segments through the leader's three points would give only three dots.
  ASSERT_GT(curve.size(), 8u) << shown(curve);
  EXPECT_LE(distance(curve.front(), -2000, -2000), 1.5);
  EXPECT_LE(distance(curve.back(), 0, 875), 1.5);
  // Through -10,0: within a dot or two of one of its chords.
  double nearest = 1e9;
  for (size_t i = 1; i < curve.size(); ++i) {
    const double ax = curve[i - 1].x, ay = curve[i - 1].y, dx = curve[i].x - ax, dy = curve[i].y - ay;
    // The foot of the perpendicular from -1000,0 as a fraction of the chord, held to the chord's
    // ends. Unheld, a chord from 0,0 to 100,0 would give -10 and a distance of 0, though its
    // nearest end is 1000 away.
    const double along = std::clamp(((-1000 - ax) * dx + (0 - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    nearest = std::min(nearest, std::hypot(ax + along * dx + 1000, ay + along * dy));
  }
  EXPECT_LE(nearest, 2.0) << "through -10,0";
  // Smooth at -10,0: no corner where the straight segments would turn.
  size_t bends = 0;
  for (size_t i = 1; i + 1 < curve.size(); ++i) {
    const double ax = curve[i].x - curve[i - 1].x, ay = curve[i].y - curve[i - 1].y;
    const double bx = curve[i + 1].x - curve[i].x, by = curve[i + 1].y - curve[i].y;
    // The angle between neighbouring chords, from their cross and dot products; its sign, left or
    // right, is dropped.
    const double turn = std::fabs(std::atan2(ax * by - ay * bx, ax * bx + ay * by));
    // Straight segments from -20,-20 through -10,0 to 0,8.75 would turn by about 0.39 radians at
    // the middle point, just over this limit, so a leader drawn with that corner is caught.
    bends += turn > 0.35 ? 1 : 0;
  }
  EXPECT_EQ(bends, 0u) << shown(curve);
  EXPECT_EQ(sink.callsOf("polygon").size(), 1u) << "the arrowhead";
}

}  // namespace plot_kept_shapes_test
