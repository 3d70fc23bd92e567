// Dimensions, leaders and feature control frames in a plot: a dimension
// shows its picture block where ezdxf (an independent reader) finds it,
// leaders their chain and arrowhead, frames their boxes and texts.
#include "PlotVectorizerTestSupport.h"

#include <drawing/DbDimension.h>
#include <drawing/DbFcf.h>
#include <drawing/DbLeader.h>
#include <win32/Utf16.h>

#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace plot_dimensions_test {

constexpr double kDotSlack = 1.5;

bool near(const POINT& a, const POINT& b) {
  return std::hypot(a.x - b.x, a.y - b.y) <= kDotSlack;
}
// Whether every expected dot is among the actual ones and the other way
// round (a solid's corners come in either order, repeated corners once).
bool sameCorners(const std::vector<POINT>& actual, const std::vector<POINT>& expected) {
  auto within = [](const std::vector<POINT>& dots, const POINT& dot) {
    for (const POINT& d : dots)
      if (near(d, dot))
        return true;
    return false;
  };
  for (const POINT& d : expected)
    if (!within(actual, d))
      return false;
  for (const POINT& d : actual)
    if (!within(expected, d))
      return false;
  return true;
}
bool sameChain(const std::vector<POINT>& actual, const std::vector<POINT>& expected) {
  if (actual.size() != expected.size())
    return false;
  for (size_t i = 0; i < actual.size(); ++i)
    if (!near(actual[i], expected[i]))
      return false;
  return true;
}

class PlotDimensionsTest : public PlotVectorizerTest {
 protected:
  std::string folder() const {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string path = zarnTestTempDir() + "/" + test->test_suite_name() + "." + test->name();
    std::system(("mkdir -p '" + path + "'").c_str());
    return path;
  }
  // The script's exit code; its output in out.
  int runPython(const std::string& script, const std::string& arguments, std::string& out) {
    const std::string output = folder() + "/script.out";
    const std::string command = ztesting::python3() + " '" + script + "' " + arguments + " >'" + output + "' 2>&1";
    const int status = std::system(command.c_str());
    out = zarnReadFile(output);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  OdDbObjectId addBlock(const OdString& name) {
    OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    return table->add(block);
  }
  static OdDbRotatedDimensionPtr rotatedDimension() {
    OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
    dimension->setXLine1Point(OdGePoint3d(0, 0, 0));
    dimension->setXLine2Point(OdGePoint3d(1, 0, 0));
    dimension->setDimLinePoint(OdGePoint3d(0, 1, 0));
    return dimension;
  }
};

// ezdxf's linear dimension turned by 30 degrees with closed filled
// arrowheads: its lines, solids and text arrive where ezdxf places them.
TEST_F(PlotDimensionsTest, DimensionFromEzdxfDrawsItsPictureBlock) {
  const std::string drawing = folder() + "/dimensions.dxf";
  std::string out;
  ASSERT_EQ(runPython(ZARN_DXF_DIMENSIONS_WRITER, "'" + drawing + "' filled", out), 0) << out;
  ASSERT_EQ(runPython(ZARN_DIMENSION_PICTURE_LISTER, "'" + drawing + "'", out), 0) << out;
  db = oddbHostApplicationServices()->readFile(OdString(drawing.c_str()));
  ASSERT_FALSE(db.isNull());
  // Only the first dimension stays.
  OdDbObjectId dimensionId;
  {
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
    std::vector<OdDbObjectId> others;
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      if (dimensionId.isNull())
        dimensionId = it->objectId();
      else
        others.push_back(it->objectId());
    }
    for (const OdDbObjectId& id : others)
      OdDbEntityPtr(id.safeOpenObject(OdDb::kForWrite))->erase();
  }
  {
    OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::cast(dimensionId.safeOpenObject().get());
    ASSERT_FALSE(dimension.isNull());
  }
  ASSERT_EQ(plot(), eOk);

  const std::vector<SinkCall> polylines = sink.callsOf("polyline");
  const std::vector<SinkCall> polygons = sink.callsOf("polygon");
  const std::vector<SinkCall> texts = sink.callsOf("text");
  int lines = 0, solids = 0, mtexts = 0;
  std::istringstream listing(out);
  std::string row;
  while (std::getline(listing, row)) {
    std::istringstream fields(row);
    std::string kind;
    fields >> kind;
    if (kind == "LINE") {
      double x1, y1, x2, y2;
      fields >> x1 >> y1 >> x2 >> y2;
      ++lines;
      const std::vector<POINT> expected{toDot(x1, y1), toDot(x2, y2)};
      bool found = false;
      for (const SinkCall& call : polylines)
        found = found || sameChain(call.dots, expected);
      EXPECT_TRUE(found) << "line " << shown(expected);
    } else if (kind == "SOLID") {
      std::vector<POINT> expected;
      for (int i = 0; i < 4; ++i) {
        double x, y;
        fields >> x >> y;
        expected.push_back(toDot(x, y));
      }
      ++solids;
      bool found = false;
      for (const SinkCall& call : polygons)
        found = found || sameCorners(call.dots, expected);
      EXPECT_TRUE(found) << "arrowhead " << shown(expected);
    } else if (kind == "MTEXT") {
      double x, y;
      std::string message;
      fields >> x >> y >> message;
      ++mtexts;
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].text, zarnFromUtf8(message));
      // Centred on ezdxf's middle point, along the dimension.
      const POINT middle = toDot(x, y);
      EXPECT_LE(std::hypot(texts[0].dots[0].x - middle.x, texts[0].dots[0].y - middle.y), 100.0)
          << shown(texts[0].dots);
      EXPECT_NEAR(texts[0].direction.x, std::cos(M_PI / 6.0), 1e-6);
      EXPECT_NEAR(texts[0].direction.y, std::sin(M_PI / 6.0), 1e-6);
    }
  }
  EXPECT_EQ(lines, 5) << out;
  EXPECT_EQ(solids, 2) << out;
  EXPECT_EQ(mtexts, 1) << out;
  EXPECT_EQ(polygons.size(), 2u) << "only the arrowheads are filled";
}

// The block stands at the dimension's block position; ByBlock inside takes
// the dimension's colour, layer 0 its layer. Without a block it draws the
// picture its points make: extension lines, its line (too short for the
// arrowheads inside: they point in from outside), arrowheads and text.
TEST_F(PlotDimensionsTest, BlockPositionTraitsAndMissingBlock) {
  const OdDbObjectId dims = addLayer(L"Dims", 5);
  const OdDbObjectId blockId = addBlock(L"*D1");
  OdDbLinePtr byBlock = OdDbLine::createObject();
  byBlock->setEndPoint(OdGePoint3d(1, 0, 0));
  byBlock->setLayer(db->getLayerZeroId());
  byBlock->setColor(OdCmColor(OdCmEntityColor::kByBlock));
  append(byBlock, blockId);
  OdDbLinePtr byLayer = OdDbLine::createObject();
  byLayer->setStartPoint(OdGePoint3d(0, 1, 0));
  byLayer->setEndPoint(OdGePoint3d(1, 1, 0));
  byLayer->setLayer(db->getLayerZeroId());
  append(byLayer, blockId);

  OdDbRotatedDimensionPtr placed = rotatedDimension();
  placed->setDatabaseDefaults(db);
  placed->setLayer(dims);
  placed->setColor(OdCmColor::fromIndex(1));
  placed->setDimBlockId(blockId);
  placed->setDimBlockPosition(OdGePoint3d(10, 0, 0));
  append(placed);
  OdDbRotatedDimensionPtr blockless = rotatedDimension();
  blockless->setDatabaseDefaults(db);
  append(blockless);
  ASSERT_EQ(plot(), eOk);

  EXPECT_EQ(sink.sequence(),
            "begin begin traits polyline end begin traits polyline end end "
            "begin traits polyline polyline traits polyline polyline polyline polygon polygon traits text end");
  const std::vector<SinkCall> polylines = sink.callsOf("polyline");
  const std::vector<SinkCall> traits = sink.callsOf("traits");
  ASSERT_EQ(polylines.size(), 7u);
  ASSERT_EQ(traits.size(), 5u);
  EXPECT_TRUE(sameChain(polylines[0].dots, {{1000, 0}, {1100, 0}})) << shown(polylines[0].dots);
  EXPECT_TRUE(sameChain(polylines[1].dots, {{1000, 100}, {1100, 100}})) << shown(polylines[1].dots);
  EXPECT_EQ(traits[0].traits.color, 0xC3000001u) << "ByBlock: the dimension's colour";
  EXPECT_EQ(traits[1].traits.color, 0xC3000005u) << "layer 0: the dimension's layer";
}

// A leader's chain, and its closed filled arrowhead of DIMASZ x DIMSCALE
// where one is drawn.
TEST_F(PlotDimensionsTest, LeaderDrawsItsChainAndArrowhead) {
  struct Case {
    const char* name;
    OdGePoint3d second;
    bool arrow;
    bool arrowBlock;
    bool drawn;
  };
  const Case cases[] = {
      {"arrowhead", OdGePoint3d(3, 3, 0), true, false, true},
      {"arrowhead turned off", OdGePoint3d(3, 3, 0), false, false, false},
      {"first segment shorter than the arrowhead", OdGePoint3d(1, 1, 0), true, false, false},
      {"an arrow block of its own", OdGePoint3d(3, 3, 0), true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db = oddbHostApplicationServices()->createDatabase(true);
    sink.calls.clear();
    OdDbLeaderPtr leader = OdDbLeader::createObject();
    leader->setDatabaseDefaults(db);
    leader->appendVertex(OdGePoint3d(0, 0, 0));
    leader->appendVertex(c.second);
    leader->appendVertex(OdGePoint3d(6, 3, 0));
    leader->setDimasz(1.0);
    leader->setDimscale(2.0);
    leader->setDimclrd(OdCmColor::fromIndex(3));
    if (!c.arrow)
      leader->disableArrowHead();
    const OdDbObjectId leaderId = append(leader);
    if (c.arrowBlock) {
      // An override naming a block needs the leader in its drawing.
      const OdDbObjectId arrowBlock = addBlock(L"_DOT");
      OdDbLeaderPtr(leaderId.safeOpenObject(OdDb::kForWrite))->setDimldrblk(arrowBlock);
    }
    ASSERT_EQ(plot(), eOk);

    const std::vector<SinkCall> polylines = sink.callsOf("polyline");
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_TRUE(
        sameChain(polylines[0].dots, {{0, 0}, toDot(c.second.x, c.second.y), {600, 300}}))
        << shown(polylines[0].dots);
    EXPECT_EQ(sink.callsOf("traits").back().traits.color, 0xC3000003u) << "the dimension line's colour";
    const std::vector<SinkCall> polygons = sink.callsOf("polygon");
    ASSERT_EQ(polygons.size(), c.drawn ? 1u : 0u);
    if (c.drawn) {
      // Tip on the first vertex, 2 long, a third as wide, along the first
      // segment.
      const double r = std::sqrt(0.5);
      const double bx = 2 * r, by = 2 * r, sx = -r / 3.0, sy = r / 3.0;
      EXPECT_TRUE(sameChain(polygons[0].dots, {{0, 0}, toDot(bx + sx, by + sy), toDot(bx - sx, by - sy)}))
          << shown(polygons[0].dots);
    }
    EXPECT_EQ(db->numOpenObjects(), 0);
  }
}

// A frame: a box per line as wide as its characters, a separator at each
// "%%v", each box's text inside it with its font switch taken out.
TEST_F(PlotDimensionsTest, FeatureControlFrameDrawsBoxesAndTexts) {
  OdDbFcfPtr frame = OdDbFcf::createObject();
  frame->setDatabaseDefaults(db);
  frame->setLocation(OdGePoint3d(2, 8, 0));
  frame->setText(L"{\\Fgdt;j}%%v0.1\nB");
  frame->setDimtxt(0.5);
  frame->setDimgap(0.1);
  frame->setDimscale(1.0);
  frame->setDimclrt(OdCmColor::fromIndex(2));
  append(frame);
  ASSERT_EQ(plot(), eOk);

  const std::vector<SinkCall> polylines = sink.callsOf("polyline");
  ASSERT_EQ(polylines.size(), 3u);
  // First line: 12 character cells of 0.5 and a gap of 0.1 either side.
  EXPECT_TRUE(sameChain(polylines[0].dots, {{200, 800}, {820, 800}, {820, 730}, {200, 730}, {200, 800}}))
      << shown(polylines[0].dots);
  EXPECT_TRUE(sameChain(polylines[1].dots, {{660, 800}, {660, 730}})) << shown(polylines[1].dots);
  EXPECT_TRUE(sameChain(polylines[2].dots, {{200, 730}, {270, 730}, {270, 660}, {200, 660}, {200, 730}}))
      << shown(polylines[2].dots);
  const std::vector<SinkCall> texts = sink.callsOf("text");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, L"j");
  EXPECT_TRUE(near(texts[0].dots[0], {210, 740}));
  EXPECT_EQ(texts[1].text, L"0.1");
  EXPECT_TRUE(near(texts[1].dots[0], {660, 740}));
  EXPECT_EQ(texts[2].text, L"B");
  EXPECT_TRUE(near(texts[2].dots[0], {210, 670}));
  EXPECT_NEAR(texts[0].height, 50.0, 0.5);
  EXPECT_EQ(sink.callsOf("traits").back().traits.color, 0xC3000002u) << "the text's colour";
}

}  // namespace plot_dimensions_test
