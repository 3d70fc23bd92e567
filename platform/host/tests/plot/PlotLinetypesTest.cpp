// Linetypes and thickness as the vectorizer draws them (100 dots per
// drawing unit): the pieces a pattern breaks a curve into, aligned so that
// a run begins and ends in a dash, at the size the entity's scale, LTSCALE,
// PSLTSCALE and an ISO pen width give; what takes the linetype of its layer
// or block reference; polylines by PLINEGEN; complex linetypes' texts; the
// sides a thickness shows in a 3D view.
#include "PlotVectorizerTestSupport.h"

#include <drawing/DbBlockReference.h>
#include <drawing/DbCircle.h>
#include <drawing/DbLinetypeTable.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbTextStyleTable.h>
#include <drawing/DbViewportTable.h>
#include <drawing/DbXline.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// A run along x: the dots it starts and ends at.
using XRun = std::pair<long, long>;

class LinetypePlot : public PlotVectorizerTest {
 protected:
  OdDbObjectId dashed() { return addLinetype(L"DASHED", {1.0, -0.5}); }
  OdDbObjectId layerWith(const OdString& name, const OdDbObjectId& linetype) {
    const OdDbObjectId layer = addLayer(name, 7);
    OdDbLayerTableRecordPtr record = layer.safeOpenObject(OdDb::kForWrite);
    record->setLinetypeObjectId(linetype);
    return layer;
  }
  OdDbObjectId addLine(const OdGePoint3d& from, const OdGePoint3d& to, const OdDbObjectId& linetype,
                       double scale = 1.0, OdDbObjectId blockId = OdDbObjectId()) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db);
    line->setStartPoint(from);
    line->setEndPoint(to);
    if (!linetype.isNull())
      line->setLinetype(linetype);
    line->setLinetypeScale(scale);
    return append(line, blockId);
  }
  // The polylines' x runs, for lines along x.
  std::vector<XRun> xRuns() const {
    std::vector<XRun> runs;
    for (const SinkCall& call : sink.callsOf("polyline")) runs.emplace_back(call.dots.front().x, call.dots.back().x);
    return runs;
  }
  static std::string shownRuns(const std::vector<XRun>& runs) {
    std::string text;
    for (const XRun& run : runs) text += "[" + std::to_string(run.first) + "," + std::to_string(run.second) + "]";
    return text;
  }
};

// A line 10 long, DASHED (1, -0.5): six whole repeats, the half dashes at
// the ends lengthened by half of the 1 left over.
constexpr XRun kDashedTen[] = {{0, 100},   {150, 250}, {300, 400}, {450, 550},
                               {600, 700}, {750, 850}, {900, 1000}};

TEST_F(LinetypePlot, ALineOnADashedLayerPlotsItsDashesBeginningAndEndingInADash) {
  const OdDbObjectId layer = layerWith(L"Hidden", dashed());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db);
  line->setEndPoint(OdGePoint3d(10, 0, 0));
  line->setLayer(layer);
  append(line);
  ASSERT_EQ(plot(), eOk);
  const std::vector<XRun> runs = xRuns();
  EXPECT_EQ(runs, std::vector<XRun>(std::begin(kDashedTen), std::end(kDashedTen))) << shownRuns(runs);
  for (const SinkCall& call : sink.callsOf("polyline")) EXPECT_EQ(call.dots.size(), 2u);
  EXPECT_EQ(sink.callsOf("begin").size(), 1u) << "one object, many dashes";
}

// Interior dash and gap lengths in dots of a line 20 long along x, by the
// linetype, the entity's scale and LTSCALE.
struct PatternCase {
  const char* name;
  std::vector<double> dashes;
  double entityScale;
  double ltscale;
  std::vector<long> interior;  // one repeat of dash (+) and gap (-) lengths in dots, dots as 0
};

void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

class LinetypePatterns : public LinetypePlot, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(LinetypePatterns, RepeatAtTheirScaleAlongALine) {
  const PatternCase& c = GetParam();
  db->setLTSCALE(c.ltscale);
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(20, 0, 0), addLinetype(L"PATTERN", c.dashes), c.entityScale);
  ASSERT_EQ(plot(), eOk);
  const std::vector<XRun> runs = xRuns();
  ASSERT_GE(runs.size(), 3u) << shownRuns(runs);
  EXPECT_EQ(runs.front().first, 0);
  EXPECT_EQ(runs.back().second, 2000);
  EXPECT_EQ(runs.front().second - runs.front().first, runs.back().second - runs.back().first) << "symmetric ends";
  // Lengths between the end dashes: drawn pieces and the gaps between them.
  std::vector<long> lengths;
  for (size_t i = 1; i + 1 < runs.size(); ++i) {
    lengths.push_back(-(runs[i].first - runs[i - 1].second));
    lengths.push_back(runs[i].second - runs[i].first);
  }
  lengths.push_back(-(runs.back().first - runs[runs.size() - 2].second));
  // The pattern repeats from the first piece after the first dash's gap.
  ASSERT_GE(lengths.size(), c.interior.size() + 1) << shownRuns(runs);
  for (size_t i = 0; i < c.interior.size(); ++i)
    EXPECT_NEAR(lengths[1 + i], c.interior[i], 1) << "element " << i << ": " << shownRuns(runs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinetypePatterns,
    ::testing::Values(PatternCase{"Dashed", {1.0, -0.5}, 1.0, 1.0, {100, -50}},
                      PatternCase{"CenterAtTheEntitysScale", {1.25, -0.25, 0.25, -0.25}, 2.0, 1.0,
                                  {50, -50, 250, -50}},
                      PatternCase{"CenterAtLtscaleTimesTheEntitys", {1.25, -0.25, 0.25, -0.25}, 4.0, 0.5,
                                  {50, -50, 250, -50}},
                      PatternCase{"DashDotHasDots", {0.5, -0.25, 0.0, -0.25}, 1.0, 1.0, {0, -25, 50, -25}}),
    [](const ::testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.name); });

TEST_F(LinetypePlot, ADotIsAPolylineOfOnePointTwice) {
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 0, 0), addLinetype(L"DOTS", {0.5, -0.5, 0.0, -0.5}));
  ASSERT_EQ(plot(), eOk);
  int dots = 0;
  for (const SinkCall& call : sink.callsOf("polyline"))
    if (call.dots.size() == 2 && call.dots[0].x == call.dots[1].x && call.dots[0].y == call.dots[1].y)
      ++dots;
  EXPECT_EQ(dots, 2) << shownRuns(xRuns());
}

// Lines drawn whole: shorter than one repeat (of a dashed and of a dotted
// linetype), a pattern finer than a device dot, one that would break a
// line into more pieces than any device shows, and a linetype of no
// dashes.
TEST_F(LinetypePlot, LinesTheirPatternCannotShowOnArePlottedWhole) {
  const OdDbObjectId linetype = dashed();
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1.4, 0, 0), linetype);
  addLine(OdGePoint3d(0, 1, 0), OdGePoint3d(10, 1, 0), linetype, 0.005);
  addLine(OdGePoint3d(0, 2, 0), OdGePoint3d(1e6, 2, 0), linetype);
  addLine(OdGePoint3d(0, 3, 0), OdGePoint3d(10, 3, 0), addLinetype(L"GAPS", {-1.0}));
  addLine(OdGePoint3d(0, 4, 0), OdGePoint3d(10, 4, 0), db->getLinetypeContinuousId());
  addLine(OdGePoint3d(0, 5, 0), OdGePoint3d(0.2, 5, 0), addLinetype(L"DOT", {0.0, -0.25}));
  ASSERT_EQ(plot(), eOk);
  EXPECT_EQ(sink.callsOf("polyline").size(), 6u) << shownRuns(xRuns());
  for (const SinkCall& call : sink.callsOf("polyline")) EXPECT_NE(call.dots.front().x, call.dots.back().x);
}

TEST_F(LinetypePlot, ByBlockTakesTheReferencesLinetypeAndLayerZeroItsLayers) {
  const OdDbObjectId linetype = dashed();
  const OdDbObjectId hidden = layerWith(L"Hidden", linetype);
  const OdDbObjectId block = addBlock(L"Part");
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), db->getLinetypeByBlockId(), 1.0, block);
  // On layer 0, by layer: the reference's layer's linetype.
  addLine(OdGePoint3d(0, 1, 0), OdGePoint3d(10, 1, 0), db->getLinetypeByLayerId(), 1.0, block);
  auto insert = [&](double y, const OdDbObjectId& referenceLinetype, const OdDbObjectId& layer) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setDatabaseDefaults(db);
    reference->setBlockTableRecord(block);
    reference->setPosition(OdGePoint3d(0, y, 0));
    reference->setLinetype(referenceLinetype);
    if (!layer.isNull())
      reference->setLayer(layer);
    append(reference);
  };
  insert(0, linetype, OdDbObjectId());                     // its dashes, the other line whole
  insert(10, db->getLinetypeContinuousId(), hidden);       // whole, the other line dashed
  addLine(OdGePoint3d(0, 20, 0), OdGePoint3d(10, 20, 0), db->getLinetypeByBlockId());  // no reference: whole
  ASSERT_EQ(plot(), eOk);
  std::map<long, int> piecesAtY;
  for (const SinkCall& call : sink.callsOf("polyline")) ++piecesAtY[call.dots.front().y];
  EXPECT_EQ(piecesAtY[0], 7);
  EXPECT_EQ(piecesAtY[100], 1);
  EXPECT_EQ(piecesAtY[1000], 1);
  EXPECT_EQ(piecesAtY[1100], 7);
  EXPECT_EQ(piecesAtY[2000], 1);
}

// A hatch's lines are its pattern's: its layer's linetype leaves them whole.
TEST_F(LinetypePlot, AHatchOnADashedLayerKeepsItsOwnPattern) {
  const OdDbObjectId layer = addLayer(L"Hatching", 7);
  OdDbHatchPtr hatch = hatchOfLines();
  hatch->setDatabaseDefaults(db);
  hatch->setLayer(layer);
  append(hatch);
  ASSERT_EQ(plot(), eOk);
  const std::string continuous = sink.sequence();
  ASSERT_NE(continuous.find("polyline polyline"), std::string::npos) << continuous;
  OdDbLayerTableRecordPtr(layer.safeOpenObject(OdDb::kForWrite))->setLinetypeObjectId(dashed());
  sink.calls.clear();
  ASSERT_EQ(plot(), eOk);
  EXPECT_EQ(sink.sequence(), continuous);
}

// A polyline 4 + 4 long round a corner, DASHED: without PLINEGEN each
// segment begins and ends in a dash (joined round the corner); with it the
// pattern runs on through the vertex, which falls in a gap.
TEST_F(LinetypePlot, APolylinesPatternBeginsAgainAtEachVertexUnlessPlinegen) {
  const OdDbObjectId linetype = dashed();
  for (bool plinegen : {false, true}) {
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    polyline->setDatabaseDefaults(db);
    polyline->addVertexAt(0, OdGePoint2d(0, 0));
    polyline->addVertexAt(1, OdGePoint2d(4, 0));
    polyline->addVertexAt(2, OdGePoint2d(4, 4));
    polyline->setPlinegen(plinegen);
    polyline->setLinetype(linetype);
    append(polyline);
  }
  ASSERT_EQ(plot(), eOk);
  std::vector<std::string> runs[2];
  int object = -1;
  for (const SinkCall& call : sink.calls) {
    if (call.what == "begin")
      ++object;
    if (call.what == "polyline")
      runs[object].push_back(shown(call.dots));
  }
  EXPECT_EQ(runs[0], (std::vector<std::string>{"(0,0)(100,0)", "(150,0)(250,0)", "(300,0)(400,0)(400,100)",
                                               "(400,150)(400,250)", "(400,300)(400,400)"}));
  EXPECT_EQ(runs[1], (std::vector<std::string>{"(0,0)(75,0)", "(125,0)(225,0)", "(275,0)(375,0)",
                                               "(400,25)(400,125)", "(400,175)(400,275)", "(400,325)(400,400)"}));
}

// A circle's pattern closes on itself: the piece over its start and end
// point is one polyline.
TEST_F(LinetypePlot, ACirclesDashesMeetOverItsStartPoint) {
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setDatabaseDefaults(db);
  circle->setRadius(5.0);
  circle->setLinetype(dashed());
  append(circle);
  ASSERT_EQ(plot(), eOk);
  const std::vector<SinkCall> pieces = sink.callsOf("polyline");
  ASSERT_GT(pieces.size(), 15u);
  int over = 0;
  for (const SinkCall& piece : pieces) {
    bool below = false, above = false;
    for (const POINT& d : piece.dots) {
      // A cut within a quarter dot of the curve, and the sink's rounding
      // (up to a dot and a half each way below zero).
      EXPECT_NEAR(distance(d, 0, 0), 500, 0.25 + 1.5 * std::sqrt(2.0)) << shown(piece.dots);
      below = below || (d.x > 400 && d.y < 0);
      above = above || (d.x > 400 && d.y > 0);
    }
    over += below && above;
  }
  EXPECT_EQ(over, 1);
}

// An xline's pattern runs from its base point: dashes begin there and a
// repeat on, either way.
TEST_F(LinetypePlot, AnXlinesPatternRunsFromItsBasePoint) {
  OdDbXlinePtr xline = OdDbXline::createObject();
  xline->setDatabaseDefaults(db);
  xline->setBasePoint(OdGePoint3d(0, 0, 0));
  xline->setUnitDir(OdGeVector3d(1, 0, 0));
  xline->setLinetype(dashed());
  append(xline);
  params.areaMin = OdGePoint2d(-10, -10);
  params.areaMax = OdGePoint2d(10, 10);
  ASSERT_EQ(plot(), eOk);
  const std::vector<XRun> runs = xRuns();
  // (The sink rounds below zero up to a dot and a half.)
  auto has = [&runs](long from, long to) {
    return std::any_of(runs.begin(), runs.end(), [&](const XRun& run) {
      return std::abs(run.first - from) <= 1 && std::abs(run.second - to) <= 1;
    });
  };
  EXPECT_TRUE(has(0, 100)) << shownRuns(runs);
  EXPECT_TRUE(has(150, 250)) << shownRuns(runs);
  EXPECT_TRUE(has(-150, -50)) << shownRuns(runs);
  EXPECT_TRUE(has(-900, -800)) << shownRuns(runs);
}

// ISO linetypes are drawn for a pen of the width their name gives (W100:
// 1.00 mm) and scale with the pen the entity plots with.
TEST_F(LinetypePlot, AnIsoLinetypeScalesWithItsPenWidth) {
  const OdDbObjectId iso = addLinetype(L"ACAD_ISO02W100", {12.0, -3.0});
  for (auto [y, weight] : {std::pair{0.0, OdDb::kLnWt100}, {10.0, OdDb::kLnWt050}, {20.0, OdDb::kLnWt025}}) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db);
    line->setStartPoint(OdGePoint3d(0, y, 0));
    line->setEndPoint(OdGePoint3d(100, y, 0));
    line->setLinetype(iso);
    line->setLineWeight(weight);
    append(line);
  }
  ASSERT_EQ(plot(), eOk);
  std::map<long, std::vector<XRun>> byY;
  for (const SinkCall& call : sink.callsOf("polyline"))
    byY[call.dots.front().y].emplace_back(call.dots.front().x, call.dots.back().x);
  const std::pair<long, long> expected[] = {{0, 1200}, {1000, 600}, {2000, 300}};
  for (const auto& [y, dash] : expected) {
    const std::vector<XRun>& runs = byY[y];
    ASSERT_GE(runs.size(), 3u) << y;
    EXPECT_EQ(runs[1].second - runs[1].first, dash) << y << ": " << shownRuns(runs);
    EXPECT_EQ(runs[2].first - runs[1].second, dash / 4) << y << ": " << shownRuns(runs);
  }
}

// A complex linetype (the gas line of other programs' files): its dashes,
// and its text where each gap after a dash ends, moved back and down by
// its offset, at its scale; a shape without its file leaves its gap.
TEST_F(LinetypePlot, AComplexLinetypesTextStandsInItsGaps) {
  OdDbObjectId style;
  {
    OdDbTextStyleTablePtr styles = db->getTextStyleTableId().safeOpenObject();
    style = styles->getAt(L"Standard");
  }
  ASSERT_FALSE(style.isNull());
  const OdDbObjectId gas = addLinetype(L"GAS_LINE", {12.7, -5.08, -5.08});
  {
    OdDbLinetypeTableRecordPtr record = gas.safeOpenObject(OdDb::kForWrite);
    record->setShapeStyleAt(1, style);
    record->setTextAt(1, L"GAS");
    record->setShapeScaleAt(1, 2.54);
    record->setShapeOffsetAt(1, OdGeVector2d(-2.54, -1.27));
  }
  const OdDbObjectId tracks = addLinetype(L"TRACKS", {3.81, 3.81});
  {
    OdDbLinetypeTableRecordPtr record = tracks.safeOpenObject(OdDb::kForWrite);
    record->setShapeStyleAt(0, style);
    record->setShapeNumberAt(0, 132);
  }
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0), gas);
  addLine(OdGePoint3d(0, 10, 0), OdGePoint3d(100, 10, 0), tracks);
  ASSERT_EQ(plot(), eOk);
  // Repeats of 22.86 in 100: the first dash 10.63, its gap ending 5.08 on.
  const std::vector<SinkCall> texts = sink.callsOf("text");
  ASSERT_EQ(texts.size(), 4u);
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].text, L"GAS");
    EXPECT_NEAR(texts[i].dots[0].x, 1571 + 2286 * static_cast<long>(i) - 254, 1) << i;
    EXPECT_NEAR(texts[i].dots[0].y, -127, 1) << i;
    EXPECT_NEAR(texts[i].height, 254, 1);
  }
  int gasDashes = 0, trackPieces = 0;
  for (const SinkCall& call : sink.callsOf("polyline")) (call.dots.front().y == 0 ? gasDashes : trackPieces)++;
  EXPECT_EQ(gasDashes, 5);
  EXPECT_EQ(trackPieces, 1) << "dashes that touch are one line";
}

// The viewport at half scale (model space's 0,0 to 20,20): model space's
// DASHED plots its dashes as long on the paper as paper space's with
// PSLTSCALE, half as long without.
TEST_F(ViewportPlot, PsltscaleGivesModelSpaceThePapersDashes) {
  {
    OdDbViewportPtr viewport = viewportId.safeOpenObject(OdDb::kForWrite);
    viewport->setViewCenter(OdGePoint2d(10, 10));
    viewport->setViewHeight(20);
  }
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db);
  line->setStartPoint(OdGePoint3d(0, 10, 0));
  line->setEndPoint(OdGePoint3d(20, 10, 0));
  line->setLinetype(addLinetype(L"DASHED", {1.0, -0.5}));
  append(line);
  for (bool psltscale : {true, false}) {
    SCOPED_TRACE(psltscale ? "PSLTSCALE 1" : "PSLTSCALE 0");
    db->setPSLTSCALE(psltscale);
    sink.calls.clear();
    ASSERT_EQ(plot(sheet), eOk);
    std::vector<POINT> starts, ends;
    for (const SinkCall& call : sink.callsOf("polyline"))
      if (call.dots.size() == 2 && call.dots[0].y == 500 && call.dots[1].y == 500) {
        starts.push_back(call.dots[0]);
        ends.push_back(call.dots[1]);
      }
    ASSERT_GE(starts.size(), 3u);
    EXPECT_EQ(ends[1].x - starts[1].x, psltscale ? 100 : 50) << shown(starts) << shown(ends);
    EXPECT_EQ(starts[2].x - ends[1].x, psltscale ? 50 : 25) << shown(starts) << shown(ends);
  }
}

TEST_F(LinetypePlot, DrawnExtentsAreTheGeometrysNotItsDashes) {
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10.4, 0, 0), addLinetype(L"GAPFIRST", {-1.0, 1.0}));
  OdGePoint2d low, high;
  ASSERT_TRUE(kvPlotVectorizer()->drawnExtents(db->getModelSpaceId(), low, high));
  EXPECT_NEAR(low.x, 0.0, 1e-6);
  EXPECT_NEAR(high.x, 10.4, 1e-6);
}

// ---------------------------------------------------------------- thickness

class ThicknessPlot : public LinetypePlot {
 protected:
  void lookFrom(const OdGeVector3d& direction) {
    OdDbViewportTableRecordPtr active = db->getActiveViewportId().safeOpenObject(OdDb::kForWrite);
    active->setViewDirection(direction);
  }
};

// A line 10 long standing 5 high, seen from the front: its foot, its top
// and the two sides between; from above, only itself.
TEST_F(ThicknessPlot, ALinesThicknessShowsItsSidesInAFrontView) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db);
  line->setEndPoint(OdGePoint3d(10, 0, 0));
  line->setThickness(5.0);
  append(line);
  ASSERT_EQ(plot(), eOk);
  EXPECT_EQ(sink.sequence(), "begin traits polyline end") << "seen along its thickness";
  lookFrom(OdGeVector3d(0, -1, 0));
  sink.calls.clear();
  ASSERT_EQ(plot(), eOk);
  std::vector<std::string> pieces;
  for (const SinkCall& call : sink.callsOf("polyline")) pieces.push_back(shown(call.dots));
  std::sort(pieces.begin(), pieces.end());
  EXPECT_EQ(pieces, (std::vector<std::string>{"(0,0)(0,500)", "(0,0)(1000,0)", "(0,500)(1000,500)",
                                              "(1000,0)(1000,500)"}));
}

// A dashed line with thickness: every dash stands as a panel of its own.
TEST_F(ThicknessPlot, EachDashStandsOnTheThickness) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db);
  line->setEndPoint(OdGePoint3d(10, 0, 0));
  line->setThickness(2.0);
  line->setLinetype(dashed());
  append(line);
  lookFrom(OdGeVector3d(0, -1, 0));
  ASSERT_EQ(plot(), eOk);
  EXPECT_EQ(sink.callsOf("polyline").size(), 7u * 4u);
}

// A circle standing on its thickness seen from aside: its foot and top,
// and a side where its outline turns (its two silhouettes), not one at
// every chord.
TEST_F(ThicknessPlot, ACirclesThicknessShowsItsOutlineFromAside) {
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setDatabaseDefaults(db);
  circle->setRadius(5.0);
  circle->setThickness(3.0);
  append(circle);
  lookFrom(OdGeVector3d(1, -1, 1));
  ASSERT_EQ(plot(), eOk);
  const std::vector<SinkCall> lines = sink.callsOf("polyline");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_GT(lines[0].dots.size(), 16u);
  EXPECT_GT(lines[1].dots.size(), 16u);
  EXPECT_EQ(lines[2].dots.size(), 2u);
  EXPECT_EQ(lines[3].dots.size(), 2u);
}

TEST_F(ThicknessPlot, APolylinesThicknessStandsAtItsVertices) {
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->setDatabaseDefaults(db);
  polyline->addVertexAt(0, OdGePoint2d(0, 0));
  polyline->addVertexAt(1, OdGePoint2d(4, 0), 1.0);  // a half circle to (4, 4)
  polyline->addVertexAt(2, OdGePoint2d(4, 4));
  polyline->addVertexAt(3, OdGePoint2d(0, 4));
  polyline->setThickness(1.0);
  append(polyline);
  lookFrom(OdGeVector3d(0, -1, 0));
  ASSERT_EQ(plot(), eOk);
  // Foot, top, and sides at the four vertices (the half circle's own
  // outline turns where it meets them, seen from the front).
  size_t sides = 0;
  for (const SinkCall& call : sink.callsOf("polyline")) sides += call.dots.size() == 2 && call.dots[0].x == call.dots[1].x;
  EXPECT_EQ(sink.callsOf("polyline").size(), 2u + sides);
  EXPECT_GE(sides, 4u);
  EXPECT_LE(sides, 6u);
}

}  // namespace
