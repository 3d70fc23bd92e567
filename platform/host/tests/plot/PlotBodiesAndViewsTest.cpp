// Solids and regions by their edges, attributes and multiple inserts, the
// view a layout is plotted in (a turned model view, a named view), a
// viewport's frozen layers and clipping outline, the progress meter, and
// the flattening of arcs.
#include "plot/CurveFlattening.h"
#include "PlotVectorizerTestSupport.h"

#include <drawing/Db3dSolid.h>
#include <drawing/DbAttribute.h>
#include <drawing/DbArc.h>
#include <drawing/DbAttributeDefinition.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbCircle.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbLayout.h>
#include <drawing/DbFace.h>
#include <drawing/DbLayoutManager.h>
#include <drawing/DbPolyFaceMesh.h>
#include <drawing/DbPolygonMesh.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/DbViewTable.h>
#include <drawing/DbViewport.h>
#include <drawing/DbViewportTable.h>
#include <drawing/GeAngle.h>
#include <host/CommandLine.h>
#include <testing/TestLanguage.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using zarn::host::plot::arcSegments;
using zarn::host::plot::bulgeSegment;
using zarn::host::plot::ChainPoint;

// ---------------------------------------------------------------- bodies

TEST_F(PlotVectorizerTest, ASolidIsDrawnByItsEdges) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(solid->createBox(10, 6, 4), eOk);  // centred on the origin
  append(solid);
  ASSERT_EQ(plot(), eOk);
  // The solid reaches the sink as one object with one set of traits, and its edges follow as
  // separate polylines.
  EXPECT_EQ(sink.callsOf("begin").size(), 1u);
  EXPECT_EQ(sink.callsOf("traits").size(), 1u);
  const std::vector<SinkCall> edges = sink.callsOf("polyline");
  EXPECT_EQ(edges.size(), 12u) << "a box has twelve edges";
  std::set<std::pair<long, long>> corners;
  // A drawing unit is 100 dots here, so the 10 by 6 box seen from above reaches 500 dots either
  // way along x and 300 along y. One dot of slack takes up rounding.
  for (const SinkCall& edge : edges) {
    for (const POINT& d : edge.dots) {
      EXPECT_TRUE(std::abs(std::abs(d.x) - 500) <= 1 || std::abs(std::abs(d.y) - 300) <= 1)
          << "on the box's outline seen from above: " << d.x << ", " << d.y;
      corners.insert({d.x, d.y});
    }
  }
  // Top and bottom edges coincide from above and the vertical ones shrink to points, so the set
  // falls to the four corners. A corner rounded two ways would count twice, which the lower bound
  // allows.
  EXPECT_GE(corners.size(), 4u);
}

TEST_F(PlotVectorizerTest, ARegionIsDrawnByItsEdges) {
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(5, 5, 0));
  circle->setRadius(3.0);
  OdRxObjectPtrArray curves, regions;
  curves.append(circle);
  ASSERT_EQ(OdDbRegion::createFromCurves(curves, regions), eOk);
  ASSERT_EQ(regions.size(), 1u);
  append(OdDbEntity::cast(regions[0].get()));
  ASSERT_EQ(plot(), eOk);
  const std::vector<SinkCall> edges = sink.callsOf("polyline");
  ASSERT_EQ(edges.size(), 1u);
  // The centre (5, 5) lies at dot 500, 500 and the radius 3 is 300 dots. The chain's dots lie on
  // the circle itself, so the tolerance only has to cover rounding.
  for (const POINT& d : edges[0].dots)
    EXPECT_NEAR(distance(d, 500, 500), 300.0, 1.5);
}

// ---------------------------------------------------------------- blocks

TEST_F(PlotVectorizerTest, AttributesAndMultipleInserts) {
  OdDbObjectId blockId;
  {
    // The braces release the table and the new record before the block is filled by its id.
    OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"Tick");
    blockId = table->add(block);
  }
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), blockId);
  OdDbMInsertBlockPtr array = OdDbMInsertBlock::createObject();
  array->setBlockTableRecord(blockId);
  array->setColumns(3);
  array->setColumnSpacing(2.0);
  array->setRows(2);
  array->setRowSpacing(5.0);
  const OdDbObjectId arrayId = append(array);
  {
    OdDbBlockReferencePtr reference = arrayId.safeOpenObject(OdDb::kForWrite);
    OdDbAttributePtr shown = OdDbAttribute::createObject();
    shown->setTag(L"NO");
    shown->setTextString(L"7");
    shown->setHeight(1.0);
    reference->appendAttribute(shown);
    OdDbAttributePtr hidden = OdDbAttribute::createObject();
    hidden->setTag(L"SECRET");
    hidden->setTextString(L"x");
    hidden->setInvisible(true);
    reference->appendAttribute(hidden);
  }
  ASSERT_EQ(plot(), eOk);
  std::set<std::pair<long, long>> starts;
  for (const SinkCall& line : sink.callsOf("polyline"))
    starts.insert({line.dots[0].x, line.dots[0].y});
  // Three columns 2 units apart and two rows 5 units apart put the line's start at x 0, 200, 400
  // and y 0, 500: each of the six cells is drawn once.
  EXPECT_EQ(starts, (std::set<std::pair<long, long>>{{0, 0}, {200, 0}, {400, 0}, {0, 500}, {200, 500}, {400, 500}}));
  // The attribute belongs to the insert, not to the block, so it is drawn once and not once for
  // each of the six cells.
  const std::vector<SinkCall> texts = sink.callsOf("text");
  ASSERT_EQ(texts.size(), 1u) << "the invisible attribute stays out";
  EXPECT_EQ(texts[0].text, L"7");
}

TEST_F(PlotVectorizerTest, AnAttributeDefinitionShowsItsTag) {
  OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
  definition->setTag(L"NUMBER");
  // The text differs from the tag, so the check below can tell which of the two was drawn.
  definition->setTextString(L"7");
  definition->setHeight(1.0);
  append(definition);
  ASSERT_EQ(plot(), eOk);
  const std::vector<SinkCall> texts = sink.callsOf("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, L"NUMBER");
}

// A sphere has no edge a viewer sees: a wireframe plot draws it, as the
// display does, by its isolines (ISOLINES 4: meridians, from above four
// radii reaching its rim).
TEST_F(PlotVectorizerTest, ASphereIsDrawnByItsIsolines) {
  OdDb3dSolidPtr sphere = OdDb3dSolid::createObject();
  ASSERT_EQ(sphere->createSphere(5), eOk);
  append(sphere);
  ASSERT_EQ(plot(), eOk);
  // Dots along a meridian lie anywhere between centre and rim, so only the largest distance says
  // something: radius 5 is 500 dots.
  double farthest = 0.0;
  for (const SinkCall& line : sink.callsOf("polyline"))
    for (const POINT& d : line.dots)
      farthest = std::max(farthest, distance(d, 0, 0));
  EXPECT_NEAR(farthest, 500.0, 2.0) << "the isolines reach the rim";
}

// An Extents plot measures what is drawn: a sphere is its isolines, so
// its measure follows ISOLINES from none (nothing drawn) to sixteen.
TEST_F(PlotVectorizerTest, DrawnExtentsFollowIsolines) {
  OdDb3dSolidPtr sphere = OdDb3dSolid::createObject();
  ASSERT_EQ(sphere->createSphere(5), eOk);
  append(sphere);
  OdGePoint2d low, high;
  db->setISOLINES(0);
  EXPECT_FALSE(kvPlotVectorizer()->drawnExtents(db->getModelSpaceId(), low, high)) << "nothing drawn";
  // The entity itself is unchanged, so a measure kept from the call above would answer false
  // again. Changing ISOLINES alone has to make it measure anew.
  db->setISOLINES(16);
  ASSERT_TRUE(kvPlotVectorizer()->drawnExtents(db->getModelSpaceId(), low, high)) << "measured again";
  // Extents come in drawing units, not in dots.
  EXPECT_NEAR(low.x, -5.0, 1e-3);
  EXPECT_NEAR(low.y, -5.0, 1e-3);
  EXPECT_NEAR(high.x, 5.0, 1e-3);
  EXPECT_NEAR(high.y, 5.0, 1e-3);
}

// An Extents plot measures model space once: what a plot writes between
// its scale prompt and its page (the layout's page setup, an application
// name for the setup's data) and a zoom keep the measure; an entity moved
// or its layer turned off measures again.
TEST_F(PlotVectorizerTest, DrawnExtentsAreKeptUntilWhatIsDrawnChanges) {
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 5, 0));
  OdGePoint2d low, high;
  ASSERT_TRUE(kvPlotVectorizer()->drawnExtents(db->getModelSpaceId(), low, high));
  // The checks below compare with this count, so it does not matter how many measurements were
  // made before.
  const unsigned long long measured = kvPlotExtentsMeasurements();
  {
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
    OdDbLayoutPtr layout = model->getLayoutId().safeOpenObject(OdDb::kForWrite);
    // Flipping the flag makes this a real change to the layout, whatever the setting was.
    layout->setPlotPlotStyles(!layout->plotPlotStyles());
  }
  ASSERT_TRUE(db->newRegApp(L"ZARN_PLOTSPEED"));
  {
    OdDbViewportTableRecordPtr active = db->getActiveViewportId().safeOpenObject(OdDb::kForWrite);
    active->setCenterPoint(OdGePoint2d(50, 50));
    active->setHeight(200);
  }
  ASSERT_TRUE(kvPlotVectorizer()->drawnExtents(db->getModelSpaceId(), low, high));
  EXPECT_EQ(kvPlotExtentsMeasurements(), measured) << "a page setup and a zoom draw nothing";
  EXPECT_NEAR(high.x, 10.0, 1e-9);

  // The temporary pointer lets go of the line at the end of the statement, so the change is
  // complete before the next measurement.
  OdDbLinePtr(line.safeOpenObject(OdDb::kForWrite))->setEndPoint(OdGePoint3d(20, 5, 0));
  ASSERT_TRUE(kvPlotVectorizer()->drawnExtents(db->getModelSpaceId(), low, high));
  EXPECT_EQ(kvPlotExtentsMeasurements(), measured + 1);
  EXPECT_NEAR(high.x, 20.0, 1e-9) << "the moved line is measured";

  OdDbLayerTableRecordPtr(db->getLayerZeroId().safeOpenObject(OdDb::kForWrite))->setIsOff(true);
  EXPECT_FALSE(kvPlotVectorizer()->drawnExtents(db->getModelSpaceId(), low, high)) << "its layer is off";
  // A measurement that finds nothing to draw counts as well, which makes two since the baseline.
  EXPECT_EQ(kvPlotExtentsMeasurements(), measured + 2);
}

// Circles and arcs are measured by their own box, not their chords': a
// circle reaches its radius each way, an arc its ends and the extremes
// its sweep passes, either way round and through a block's turn.
TEST_F(PlotVectorizerTest, DrawnExtentsHoldCirclesAndArcsExactly) {
  struct Case {
    const char* name;
    double startDegrees, endDegrees;  // equal: a circle
    OdGeVector3d normal;
    double turnDegrees;  // of the block reference it is drawn through
    double low[2], high[2];
  };
  const double c30 = std::sqrt(3.0) * 5.0;  // 10 cos 30 degrees
  // Traced for the arc from 30 to 120 degrees with radius 10: it starts at (8.66, 5), ends at (-5,
  // 8.66) and passes 90, so its top is 10. From below, x changes sign. Turned by 90 degrees, (x,
  // y) becomes (-y, x): the ends go to (-5, 8.66) and (-8.66, -5), and the top goes to (-10, 0),
  // the new left extreme.
  const Case cases[] = {
      {"circle", 0, 0, OdGeVector3d::kZAxis, 0, {-10, -10}, {10, 10}},
      {"arc through the top", 30, 120, OdGeVector3d::kZAxis, 0, {-5, 5}, {c30, 10}},
      {"arc through the right side", 300, 30, OdGeVector3d::kZAxis, 0, {5, -c30}, {10, 5}},
      {"arc seen from below", 30, 120, -OdGeVector3d::kZAxis, 0, {-c30, 5}, {5, 10}},
      {"arc turned by its block", 30, 120, OdGeVector3d::kZAxis, 90, {-10, -5}, {-5, c30}},
  };
  const double degree = kPi / 180.0;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Each case draws its curve in a block of its own and places that through a reference, so the
    // turned case takes the same path as the others.
    const OdDbObjectId block = addBlock(OdString(test.name));
    if (test.startDegrees == test.endDegrees) {
      OdDbCirclePtr circle = OdDbCircle::createObject();
      circle->setRadius(10);
      append(circle, block);
    } else {
      OdDbArcPtr arc = OdDbArc::createObject();
      arc->setRadius(10);
      arc->setNormal(test.normal);
      arc->setStartAngle(test.startDegrees * degree);
      arc->setEndAngle(test.endDegrees * degree);
      append(arc, block);
    }
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block);
    reference->setRotation(test.turnDegrees * degree);
    const OdDbObjectId placed = append(reference);
    OdGePoint2d low, high;
    ASSERT_TRUE(kvPlotVectorizer()->drawnExtents(db->getModelSpaceId(), low, high));
    // The tolerance is far too tight for chords: unless a chord happened to end at the extreme,
    // they would fall short of it.
    EXPECT_NEAR(low.x, test.low[0], 1e-9);
    EXPECT_NEAR(low.y, test.low[1], 1e-9);
    EXPECT_NEAR(high.x, test.high[0], 1e-9);
    EXPECT_NEAR(high.y, test.high[1], 1e-9);
    // Without erasing the reference, the next case would measure this curve along with its own.
    OdDbEntityPtr(placed.safeOpenObject(OdDb::kForWrite))->erase();
  }
}

// A drawing plotted while another is edited draws its solids with its own
// ISOLINES, not the edited drawing's (none here: the host's default).
TEST_F(PlotVectorizerTest, ASolidTakesItsOwnDrawingsIsolines) {
  OdDb3dSolidPtr sphere = OdDb3dSolid::createObject();
  ASSERT_EQ(sphere->createSphere(5), eOk);
  append(sphere);
  // Zero isolines tell the two sources apart: a value taken from elsewhere that is not zero would
  // draw meridians.
  db->setISOLINES(0);
  ASSERT_EQ(plot(), eOk);
  EXPECT_TRUE(sink.callsOf("polyline").empty()) << "a sphere without isolines draws nothing";
}

// The lines of a plot along a view direction (target towards the eye),
// each as its two end dots.
class HiddenPlot : public PlotVectorizerTest {
 protected:
  void lookFrom(const OdGeVector3d& direction) {
    OdDbViewportTableRecordPtr active = db->getActiveViewportId().safeOpenObject(OdDb::kForWrite);
    active->setViewDirection(direction);
  }
  // Plots with the given shade mode, 1 for all edges and 2 for hidden lines removed, and answers
  // the edges as a set. Lines that fall on each other merge into one. The recorded calls are
  // cleared first, so afterwards the sink holds this plot alone.
  std::set<std::pair<std::pair<long, long>, std::pair<long, long>>> plottedEdges(int shadePlot) {
    sink.calls.clear();
    params.shadePlotMode = shadePlot;
    EXPECT_EQ(plot(), eOk);
    std::set<std::pair<std::pair<long, long>, std::pair<long, long>>> edges;
    for (const SinkCall& line : sink.callsOf("polyline")) {
      // Ends rounded to ten dots: the projection rounds its own way.
      const auto end = [](const POINT& d) {
        // 498 and 502 dots both become 50, so an edge compares equal across plots that round a
        // little differently.
        return std::make_pair(std::lround(d.x / 10.0), std::lround(d.y / 10.0));
      };
      // Ordering the two ends makes an edge the same whichever way it was drawn. std::minmax
      // answers references to the temporaries, which live until insert has copied them; storing
      // its result in an auto variable first would leave them dangling.
      edges.insert(std::minmax(end(line.dots.front()), end(line.dots.back())));
    }
    return edges;
  }
};

TEST_F(HiddenPlot, ABoxSeenFromAboveAsideShowsNineOfItsTwelveEdges) {
  OdDb3dSolidPtr box = OdDb3dSolid::createObject();
  ASSERT_EQ(box->createBox(10, 6, 4), eOk);
  append(box);
  lookFrom(OdGeVector3d(1, -1, 1));
  const auto wireframe = plottedEdges(1);
  // The comparison below relies on this: from this direction no two of the box's edges fall on
  // each other, so the set keeps all twelve.
  ASSERT_EQ(wireframe.size(), 12u);
  const auto hidden = plottedEdges(2);
  EXPECT_EQ(hidden.size(), 9u) << "the three edges at the far lower corner are hidden";
  for (const auto& edge : hidden)
    EXPECT_TRUE(wireframe.count(edge)) << "a seen edge is one of the box's";
  // The sink holds only the second plot by now, so the hidden plot too hands over the box as one
  // object.
  EXPECT_EQ(sink.callsOf("begin").size(), 1u);
  EXPECT_EQ(sink.callsOf("traits").size(), 1u);
}

TEST_F(HiddenPlot, SolidsHideEachOtherAndASphereShowsItsOutline) {
  OdDb3dSolidPtr box = OdDb3dSolid::createObject();
  ASSERT_EQ(box->createBox(10, 10, 10), eOk);  // centred on the origin
  append(box);
  // Seen from above, a sphere above the box hides its top face's middle.
  OdDb3dSolidPtr sphere = OdDb3dSolid::createObject();
  // The sphere spans heights 7 to 13, clear of the box's top at 5. Its outline of radius 3 lies
  // well inside the top square, so it covers none of the square's edges.
  ASSERT_EQ(sphere->createSphere(3, OdGeMatrix3d::translation(OdGeVector3d(0, 0, 10))), eOk);
  append(sphere);
  // A line behind the box stays: curves hide nothing and are not hidden.
  addLine(OdGePoint3d(-20, 0, -10), OdGePoint3d(20, 0, -10));
  params.shadePlotMode = 2;
  ASSERT_EQ(plot(), eOk);
  const std::vector<SinkCall> lines = sink.callsOf("polyline");
  double nearest = 1e9, farthest = 0.0;
  bool lineWhole = false;
  size_t boxEdges = 0;
  for (const SinkCall& line : lines) {
    // The loose line is known by its shape: two dots on the x axis 4000 dots apart, its full 40
    // units. Had the box hidden its middle, it would arrive in pieces and not match.
    if (line.dots.size() == 2 && std::abs(line.dots[0].y) <= 1 && std::abs(line.dots[1].y) <= 1 &&
        std::abs(std::abs(line.dots[0].x - line.dots[1].x) - 4000) <= 1) {
      lineWhole = true;
      continue;
    }
    // The sphere's outline lies 300 dots from the centre and the top square's edges at least 500,
    // so 400 parts them. A polyline with any dot beyond that counts as a box edge.
    bool onSphere = true;
    for (const POINT& d : line.dots) {
      const double r = distance(d, 0, 0);
      onSphere = onSphere && r < 400.0;
      // Both extremes must come to 300: a meridian would pull the nearest dot in towards the
      // centre.
      if (r < 400.0) {
        nearest = std::min(nearest, r);
        farthest = std::max(farthest, r);
      }
    }
    boxEdges += onSphere ? 0 : 1;
  }
  EXPECT_TRUE(lineWhole) << "the line behind the box";
  EXPECT_NEAR(nearest, 300.0, 2.0) << "only the sphere's outline, no meridian";
  EXPECT_NEAR(farthest, 300.0, 2.0);
  EXPECT_EQ(boxEdges, 4u) << "seen from above, the box is its top face's four edges";
}

// A layout plotted with "hide paper space objects" on: its own solids
// hide each other as seen from above the paper (a cube over a smaller one
// shows its top square alone); with it off every edge of both plots. The
// model space's shade plot has no say in a layout.
TEST_F(HiddenPlot, HidingPaperSpaceObjectsHidesALayoutsSolidsBehindEachOther) {
  OdDbObjectId layoutId, blockId;
  ASSERT_EQ(OdDbLayoutManager::createLayout(db, L"Sheet", &layoutId, &blockId), eOk);
  OdDb3dSolidPtr cover = OdDb3dSolid::createObject();
  // Both boxes are centred on (20, 20), dot 2000, 2000. The cover's half side is 500 dots and the
  // small one's 200, and the cover lies higher, so from above it hides the small one fully.
  ASSERT_EQ(cover->createBox(10, 10, 10, OdGeMatrix3d::translation(OdGeVector3d(20, 20, 0))), eOk);
  append(cover, blockId);
  OdDb3dSolidPtr under = OdDb3dSolid::createObject();
  ASSERT_EQ(under->createBox(4, 4, 4, OdGeMatrix3d::translation(OdGeVector3d(20, 20, -20))), eOk);
  append(under, blockId);
  for (const bool hide : {false, true}) {
    SCOPED_TRACE(hide);
    sink.calls.clear();
    // The model space setting is put opposite to the paper space one, so a layout that followed
    // the wrong setting would fail both passes.
    params.shadePlotMode = hide ? 0 : 2;
    params.hidePaperSpaceObjects = hide;
    ASSERT_EQ(plot(blockId), eOk);
    size_t lines = 0, ofTheSmallOne = 0;
    for (const SinkCall& line : sink.callsOf("polyline")) {
      ++lines;
      // A line belongs to the small box when all its dots lie within 200 dots of the centre, plus
      // one for rounding. The cover's edges run 500 dots out and cannot match.
      bool small = true;
      for (const POINT& d : line.dots)
        small = small && std::abs(d.x - 2000) <= 201 && std::abs(d.y - 2000) <= 201;
      ofTheSmallOne += small ? 1 : 0;
      if (hide) {
        for (const POINT& d : line.dots) {
          EXPECT_TRUE(std::abs(std::abs(d.x - 2000) - 500) <= 1 || std::abs(std::abs(d.y - 2000) - 500) <= 1)
              << "on the cover's top square: " << d.x << "," << d.y;
        }
      }
    }
    if (hide) {
      EXPECT_EQ(lines, 4u);
      EXPECT_EQ(ofTheSmallOne, 0u);
    } else {
      // From above, the vertical edges shrink to points. That leaves at least eight horizontal
      // edges for each box.
      EXPECT_GE(lines, 16u) << "both boxes' edges";
      EXPECT_GE(ofTheSmallOne, 4u);
    }
  }
}

// The hidden-line removal of a large mesh asks the plot's cancel as it
// goes (at least once in each 256 faces and between its steps), so that a
// cancelled plot ends there; a plot cancelled at its first question draws
// nothing and asks no more.
TEST_F(HiddenPlot, RemovingHiddenLinesOfALargeMeshAsksWhetherThePlotIsCancelled) {
  const int size = 24;  // 529 faces
  OdDbPolygonMeshPtr grid = OdDbPolygonMesh::createObject();
  ASSERT_EQ(grid->setMSize(size), eOk);
  ASSERT_EQ(grid->setNSize(size), eOk);
  for (int i = 0; i < size; ++i)
    for (int j = 0; j < size; ++j)
      grid->appendVertex(new OdDbPolygonMeshVertex(OdGePoint3d(i, j, std::sin(i * 0.3) * std::cos(j * 0.2))));
  append(grid);
  lookFrom(OdGeVector3d(1, -1, 1));
  // Plots in the given shade mode and answers how often the sink was asked about cancelling. Both
  // the calls and the counter start afresh, so two answers can be compared.
  const auto questions = [&](int shadePlot) {
    sink.calls.clear();
    sink.cancelQuestions = 0;
    params.shadePlotMode = shadePlot;
    EXPECT_EQ(plot(), eOk);
    return sink.cancelQuestions;
  };
  const int drawing = questions(1);
  // Taking off the count of the plain plot leaves the questions of the hidden-line removal: 529
  // faces / 256 gives 2 full groups, plus 2, so at least 4.
  EXPECT_GE(questions(2) - drawing, (size - 1) * (size - 1) / 256 + 2);
  sink.calls.clear();
  sink.cancelQuestions = 0;
  // From here the first question is answered with a cancel. The shade mode is still 2 from the
  // call above, so the hidden plot is the one that stops.
  sink.cancelAfterObjects = 0;
  EXPECT_EQ(plot(), eUserBreak);
  EXPECT_EQ(sink.cancelQuestions, 1);
  EXPECT_TRUE(sink.callsOf("polyline").empty());
}

// A cube inside a block, placed over a small box of model space: seen from
// above, the hidden plot shows the cube's top square wherever the
// reference puts it, and nothing of the box under it.
struct BlockedCube {
  const char* name;
  OdGeScale3d scale;
  // In radians, as setRotation takes it.
  double rotation;
  OdGeVector3d normal;
  bool nested;              // the cube's block inside another block
  int columns;              // a multiple insert's, 20 units apart
  bool onLayerOff;          // the reference lies on a layer turned off
  double cornerRadius;      // of the square seen, in drawing units
};

void PrintTo(const BlockedCube& c, std::ostream* out) { *out << c.name; }

// The parameter comes through WithParamInterface because HiddenPlot is a test fixture already.
// TestWithParam would bring in a second testing::Test base.
class HiddenPlotOfBlocks : public HiddenPlot, public ::testing::WithParamInterface<BlockedCube> {};

TEST_P(HiddenPlotOfBlocks, SolidsInBlocksHideAndAreHidden) {
  const BlockedCube& c = GetParam();
  OdDb3dSolidPtr under = OdDb3dSolid::createObject();
  ASSERT_EQ(under->createBox(2, 2, 2), eOk);  // its top square's corners 1.41 off the centre
  append(under);
  const OdDbObjectId cubeBlock = addBlock(L"Cube");
  OdDb3dSolidPtr cube = OdDb3dSolid::createObject();
  ASSERT_EQ(cube->createBox(2, 2, 2), eOk);
  cube->setLayer(db->getLayerZeroId());  // so that appending keeps its colour
  cube->setColor(OdCmColor::fromIndex(0));  // by block
  append(cube, cubeBlock);
  OdDbObjectId placed = cubeBlock;
  // The cube's centre sits at height 5, so at scale 2 it spans heights 3 to 7, clear of the small
  // box's top at 1.
  OdGePoint3d at(0, 0, 5);
  if (c.nested) {
    placed = addBlock(L"Outer");
    OdDbBlockReferencePtr inner = OdDbBlockReference::createObject();
    inner->setBlockTableRecord(cubeBlock);
    inner->setPosition(OdGePoint3d(0, 0, 5));
    inner->setLayer(db->getLayerZeroId());
    inner->setColor(OdCmColor::fromIndex(0));
    append(inner, placed);
    // The inner reference holds the height already, so the outer one goes to the origin. Its scale
    // of 2 doubles that height as well: the cube ends up centred at 10.
    at = OdGePoint3d::kOrigin;
  }
  OdDbBlockReferencePtr reference;
  if (c.columns > 1) {
    OdDbMInsertBlockPtr array = OdDbMInsertBlock::createObject();
    array->setColumns(static_cast<OdUInt16>(c.columns));
    array->setColumnSpacing(20.0);
    reference = array;
  } else {
    reference = OdDbBlockReference::createObject();
  }
  reference->setBlockTableRecord(placed);
  reference->setNormal(c.normal);
  reference->setPosition(at);
  ASSERT_EQ(reference->setScaleFactors(c.scale), eOk);
  reference->setRotation(c.rotation);
  reference->setLayer(db->getLayerZeroId());
  // The cube is coloured by block and takes this colour, in the nested case through the inner
  // reference too. The sink sees it as 0xC3000001, which the sorting below asks for.
  reference->setColor(OdCmColor::fromIndex(1));
  if (c.onLayerOff) {
    // The cube itself lies on layer 0 and so goes by the layer of its reference. With that off it
    // is not drawn, and it must not hide the box either.
    const OdDbObjectId layerId = addLayer(L"Off", 5);
    OdDbLayerTableRecordPtr layer = layerId.safeOpenObject(OdDb::kForWrite);
    layer->setIsOff(true);
    layer->close();
    reference->setLayer(layerId);
  }
  append(reference);
  params.shadePlotMode = 2;
  ASSERT_EQ(plot(), eOk);
  size_t underLines = 0, cubeLines = 0, strays = 0;
  // Traits hold for the polylines that follow them, so the calls are walked in order and the
  // latest colour is kept.
  OdUInt32 color = 0;
  for (const SinkCall& call : sink.calls) {
    if (call.what == "traits")
      color = call.traits.color;
    if (call.what != "polyline")
      continue;
    // Tells whether all dots of the line lie at the given distance from the centre of one of the
    // cubes, which stand 2000 dots apart. A square's corners keep their distance however it is
    // turned or mirrored, so one radius serves every case. An edge cut short by hiding would end
    // nearer to the centre and count as a stray.
    const auto near = [&](double radius) {
      for (int k = 0; k < c.columns; ++k) {
        bool all = true;
        for (const POINT& d : call.dots)
          all = all && std::fabs(distance(d, 2000.0 * k, 0) - radius * 100.0) <= 2.0;
        if (all)
          return true;
      }
      return false;
    };
    if (near(std::sqrt(2.0)))
      ++underLines;
    else if (near(c.cornerRadius) && color == 0xC3000001u)
      ++cubeLines;
    else
      ++strays;
  }
  if (c.onLayerOff) {
    EXPECT_EQ(underLines, 4u) << "nothing hides the box";
    EXPECT_EQ(cubeLines, 0u);
  } else {
    EXPECT_EQ(underLines, 0u) << "the cube hides the box under it";
    // A multiple insert of two columns gives eight lines, four about each centre. The small box
    // lies under the first cube only.
    EXPECT_EQ(cubeLines, 4u * c.columns) << "each cube is its top square, in the reference's colour";
  }
  EXPECT_EQ(strays, 0u);
}

// The radius is that of the scaled square's corner: a half side of 1 scaled by 2 and 2 gives 2
// sqrt 2, while the stretched case has 3 and 2 and so sqrt 13. The names become part of the test
// names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenPlotOfBlocks,
    ::testing::Values(BlockedCube{"Scaled", {2, 2, 2}, 0.0, OdGeVector3d::kZAxis, false, 1, false, 2 * std::sqrt(2.0)},
                      BlockedCube{"Turned", {2, 2, 2}, 0.3, OdGeVector3d::kZAxis, false, 1, false, 2 * std::sqrt(2.0)},
                      BlockedCube{"Mirrored", {-2, 2, 2}, 0.0, OdGeVector3d::kZAxis, false, 1, false,
                                  2 * std::sqrt(2.0)},
                      BlockedCube{"Stretched", {3, 2, 2}, 0.0, OdGeVector3d::kZAxis, false, 1, false, std::sqrt(13.0)},
                      BlockedCube{"UpsideDown", {2, 2, 2}, 0.3, -OdGeVector3d::kZAxis, false, 1, false,
                                  2 * std::sqrt(2.0)},
                      BlockedCube{"InATurnedUcs", {2, 2, 2}, 0.0, OdGeVector3d::kYAxis, false, 1, false,
                                  2 * std::sqrt(2.0)},
                      BlockedCube{"Nested", {2, 2, 2}, 0.3, OdGeVector3d::kZAxis, true, 1, false, 2 * std::sqrt(2.0)},
                      BlockedCube{"MultipleInsert", {2, 2, 2}, 0.0, OdGeVector3d::kZAxis, false, 2, false,
                                  2 * std::sqrt(2.0)},
                      BlockedCube{"OnALayerOff", {2, 2, 2}, 0.0, OdGeVector3d::kZAxis, false, 1, true,
                                  2 * std::sqrt(2.0)}),
    [](const ::testing::TestParamInfo<BlockedCube>& info) { return std::string(info.param.name); });

// Faces, meshes and 3D faces over a small box: seen from above, a hidden
// plot shows each one's edges as it is drawn and nothing of the box under
// it. The edges expected, in drawing units.
using PlanEdge = std::pair<OdGePoint2d, OdGePoint2d>;
struct CoveringCase {
  const char* name;
  // Adds the cover to model space (at heights 3 to 7), answers its edges.
  std::vector<PlanEdge> (*add)(PlotVectorizerTest& test, OdDbDatabase* db);
};

// The edges come in the order bottom, right, top, left: edge i runs from corner i to the next. A
// case that hides one edge by its index relies on this.
std::vector<PlanEdge> squareEdges(double half) {
  const OdGePoint2d a(-half, -half), b(half, -half), c(half, half), d(-half, half);
  return {{a, b}, {b, c}, {c, d}, {d, a}};
}

void PrintTo(const CoveringCase& c, std::ostream* out) { *out << c.name; }

// The case table's lambdas are not members of the fixture, so append is made public here. They
// reach it by casting their argument down to this class, which holds because the test below passes
// itself.
class HiddenPlotOfFaces : public HiddenPlot, public ::testing::WithParamInterface<CoveringCase> {
 public:
  using PlotVectorizerTest::append;
};

TEST_P(HiddenPlotOfFaces, FacesHideWhatIsBehindThemAndShowTheirEdges) {
  OdDb3dSolidPtr under = OdDb3dSolid::createObject();
  ASSERT_EQ(under->createBox(2, 2, 2), eOk);
  append(under);
  const std::vector<PlanEdge> expected = GetParam().add(*this, db.get());
  std::set<std::pair<std::pair<long, long>, std::pair<long, long>>> wanted;
  for (const PlanEdge& edge : expected) {
    // Tenths of a drawing unit match the tens of dots in plottedEdges: 2 units become 20 here, and
    // their 200 dots become 20 there.
    const auto end = [](const OdGePoint2d& p) { return std::make_pair(std::lround(p.x * 10), std::lround(p.y * 10)); };
    wanted.insert(std::minmax(end(edge.first), end(edge.second)));
  }
  // Comparing whole sets finds lines too many as well as lines missing. The small box would show
  // as edges between corners at 10 and -10.
  EXPECT_EQ(plottedEdges(2), wanted) << "the cover's edges alone: the box under it is hidden";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenPlotOfFaces,
    ::testing::Values(
        CoveringCase{"Face3d",
                     [](PlotVectorizerTest& test, OdDbDatabase*) {
                       OdDbFacePtr face = OdDbFace::createObject();
                       const OdGePoint3d corners[4] = {{-2, -2, 5}, {2, -2, 5}, {2, 2, 5}, {-2, 2, 5}};
                       for (OdUInt16 i = 0; i < 4; ++i)
                         face->setVertexAt(i, corners[i]);
                       static_cast<HiddenPlotOfFaces&>(test).append(face);
                       return squareEdges(2);
                     }},
        CoveringCase{"PolyfaceMesh",
                     [](PlotVectorizerTest& test, OdDbDatabase*) {
                       OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
                       for (const OdGePoint3d& p : {OdGePoint3d(-2, -2, 5), OdGePoint3d(2, -2, 5),
                                                    OdGePoint3d(2, 2, 5), OdGePoint3d(-2, 2, 5)})
                         mesh->appendVertex(new OdDbPolyFaceMeshVertex(p));
                       OdDbFaceRecord* record = new OdDbFaceRecord();
                       // Face records count the mesh's vertices from 1, not from 0.
                       for (OdUInt16 i = 0; i < 4; ++i)
                         record->setVertexAt(i, static_cast<OdInt16>(i + 1));
                       mesh->appendFaceRecord(record);
                       static_cast<HiddenPlotOfFaces&>(test).append(mesh);
                       return squareEdges(2);
                     }},
        CoveringCase{"Face3dWithAnEdgeHidden",
                     [](PlotVectorizerTest& test, OdDbDatabase*) {
                       OdDbFacePtr face = OdDbFace::createObject();
                       const OdGePoint3d corners[4] = {{-2, -2, 5}, {2, -2, 5}, {2, 2, 5}, {-2, 2, 5}};
                       for (OdUInt16 i = 0; i < 4; ++i)
                         face->setVertexAt(i, corners[i]);
                       // Edge 1 runs from corner 1 to corner 2, the right side, which is also the
                       // second entry of squareEdges. The face must still cover the box although
                       // that side is not drawn.
                       face->makeEdgeInvisibleAt(1);
                       static_cast<HiddenPlotOfFaces&>(test).append(face);
                       std::vector<PlanEdge> edges = squareEdges(2);
                       edges.erase(edges.begin() + 1);
                       return edges;
                     }},
        CoveringCase{"PolyfaceTrianglesWithTheirDiagonalHidden",
                     [](PlotVectorizerTest& test, OdDbDatabase*) {
                       // Two faces, one leaning: the diagonal they share is hidden by both.
                       OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
                       for (const OdGePoint3d& p : {OdGePoint3d(-2, -2, 5), OdGePoint3d(2, -2, 5),
                                                    OdGePoint3d(2, 2, 6), OdGePoint3d(-2, 2, 5)})
                         mesh->appendVertex(new OdDbPolyFaceMeshVertex(p));
                       const OdInt16 triangles[2][3] = {{1, 2, 3}, {1, 3, 4}};
                       for (int t = 0; t < 2; ++t) {
                         OdDbFaceRecord* record = new OdDbFaceRecord();
                         for (OdUInt16 i = 0; i < 3; ++i)
                           record->setVertexAt(i, triangles[t][i]);
                         // The shared diagonal joins vertices 1 and 3. In the first triangle it is
                         // the last edge, from 3 back to 1; in the second it is the first, from 1
                         // to 3.
                         record->makeEdgeInvisibleAt(t == 0 ? 2 : 0);
                         mesh->appendFaceRecord(record);
                       }
                       static_cast<HiddenPlotOfFaces&>(test).append(mesh);
                       return squareEdges(2);
                     }},
        CoveringCase{"PolygonMesh",
                     [](PlotVectorizerTest& test, OdDbDatabase*) {
                       // Three by three vertices, the middle one raised: four quads, none flat.
                       OdDbPolygonMeshPtr grid = OdDbPolygonMesh::createObject();
                       EXPECT_EQ(grid->setMSize(3), eOk);
                       EXPECT_EQ(grid->setNSize(3), eOk);
                       for (int m = 0; m < 3; ++m)
                         for (int n = 0; n < 3; ++n)
                           grid->appendVertex(new OdDbPolygonMeshVertex(
                               OdGePoint3d(2.0 * n - 2.0, 2.0 * m - 2.0, m == 1 && n == 1 ? 7.0 : 5.0)));
                       static_cast<HiddenPlotOfFaces&>(test).append(grid);
                       std::vector<PlanEdge> edges;
                       // Three grid lines each way, two pieces on each, make twelve edges. Here a
                       // is the fixed coordinate of the grid line and b the start of the piece
                       // along it.
                       for (int k = 0; k < 3; ++k)
                         for (int j = 0; j < 2; ++j) {
                           const double a = 2.0 * k - 2.0, b = 2.0 * j - 2.0;
                           edges.push_back({OdGePoint2d(b, a), OdGePoint2d(b + 2.0, a)});
                           edges.push_back({OdGePoint2d(a, b), OdGePoint2d(a, b + 2.0)});
                         }
                       return edges;
                     }},
        CoveringCase{"SmoothedMesh",
                     [](PlotVectorizerTest& test, OdDbDatabase*) {
                       // A cube smoothed once: its upper faces' edges, as the display draws them.
                       OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
                       EXPECT_EQ(mesh->setBox(4, 4, 4, 1, 1, 1, 1), eOk);
                       EXPECT_EQ(mesh->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 5))), eOk);
                       OdGePoint3dArray vertices;
                       OdInt32Array faces;
                       // The smoothed vertices are read after the move, so the expected edges
                       // stand where the mesh is plotted.
                       EXPECT_EQ(mesh->getSubDividedVertices(vertices), eOk);
                       EXPECT_EQ(mesh->getSubDividedFaceArray(faces), eOk);
                       static_cast<HiddenPlotOfFaces&>(test).append(mesh);
                       std::vector<PlanEdge> edges;
                       // The array is one flat list: a count, then that many vertex indexes, then
                       // the next face. A quad takes five entries, so the step is the count plus
                       // one.
                       for (unsigned at = 0; at < faces.length(); at += faces[at] + 1) {
                         const OdInt32 count = faces[at];
                         OdGeVector3d normal;
                         for (OdInt32 k = 0; k < count; ++k) {
                           const OdGePoint3d& p = vertices[faces[at + 1 + k]];
                           const OdGePoint3d& q = vertices[faces[at + 1 + (k + 1) % count]];
                           // The cross products summed around the closed outline give a vector
                           // along the face's normal, twice its area long. Its z is positive when
                           // the outline runs counter-clockwise seen from above.
                           normal += p.asVector().crossProduct(q.asVector());
                         }
                         if (normal.z <= 1e-9)
                           continue;  // turned away from above
                         for (OdInt32 k = 0; k < count; ++k) {
                           const OdGePoint3d& p = vertices[faces[at + 1 + k]];
                           const OdGePoint3d& q = vertices[faces[at + 1 + (k + 1) % count]];
                           // An edge between two upper faces is added twice, once from each. The
                           // set in the test merges the two.
                           edges.push_back({OdGePoint2d(p.x, p.y), OdGePoint2d(q.x, q.y)});
                         }
                       }
                       // Guards the expectation itself: an unsmoothed cube would give only the
                       // four edges of its top.
                       EXPECT_GT(edges.size(), 12u);
                       return edges;
                     }}),
    [](const ::testing::TestParamInfo<CoveringCase>& info) { return std::string(info.param.name); });

// A 3D face folded onto a line covers nothing: it hides nothing and is
// drawn as itself.
TEST_F(HiddenPlot, AFaceFoldedOntoALineIsDrawnAsItself) {
  OdDb3dSolidPtr under = OdDb3dSolid::createObject();
  ASSERT_EQ(under->createBox(2, 2, 2), eOk);
  append(under);
  OdDbFacePtr face = OdDbFace::createObject();
  // The last two corners repeat the first two in reverse, so the outline runs along the x axis and
  // back and encloses no area.
  const OdGePoint3d corners[4] = {{-2, 0, 5}, {2, 0, 5}, {2, 0, 5}, {-2, 0, 5}};
  for (OdUInt16 i = 0; i < 4; ++i)
    face->setVertexAt(i, corners[i]);
  append(face);
  // The box's top edges at 10 and -10, then the line from -20 to 20. Two of the box's edges pass
  // beneath that line and must come out whole. Each pair has its smaller end first, as
  // plottedEdges orders them.
  const std::set<std::pair<std::pair<long, long>, std::pair<long, long>>> wanted{
      {{-10, -10}, {10, -10}}, {{10, -10}, {10, 10}}, {{-10, 10}, {10, 10}}, {{-10, -10}, {-10, 10}},
      {{-20, 0}, {20, 0}}};
  EXPECT_EQ(plottedEdges(2), wanted) << "the box's top and the folded face's line";
}

// A view the projection cannot take (a damaged drawing's twist or target
// that is no number) plots every edge, and the user is told the plot is
// not the hidden-line plot asked for, in their language.
TEST_F(HiddenPlot, AViewThatCannotBeProjectedPlotsAllEdgesAndSaysSo) {
  OdDb3dSolidPtr box = OdDb3dSolid::createObject();
  ASSERT_EQ(box->createBox(10, 6, 4), eOk);
  append(box);
  struct Case {
    const char* language;
    bool twist;  // else the target
    const wchar_t* told;
  };
  for (const Case& c : {Case{"en", true, L"\nHidden lines could not be removed from a view: it is plotted with all its edges."},
                        Case{"zh-CN", false, L"\n无法消除视图中的隐藏线：该视图按其全部边打印。"}}) {
    const ScopedLanguage language(c.language);
    {
      OdDbViewportTableRecordPtr active = db->getActiveViewportId().safeOpenObject(OdDb::kForWrite);
      active->setViewDirection(OdGeVector3d(1, -1, 1));
      if (c.twist)
        active->setViewTwist(std::nan(""));
      else
        active->setTarget(OdGePoint3d(std::nan(""), 0, 0));
    }
    // Cleared before each plot, so the comparison below finds this plot's message alone, and
    // exactly once.
    zarnCommandLine().clear();
    sink.calls.clear();
    params.shadePlotMode = 2;
    // A view that cannot be projected does not fail the plot: it still ends with eOk, and only the
    // message tells the difference.
    EXPECT_EQ(plot(), eOk);
    EXPECT_EQ(sink.callsOf("polyline").size(), 12u) << "every edge of the box, " << c.language;
    EXPECT_EQ(zarnCommandLine().text(), c.told);
    {
      OdDbViewportTableRecordPtr active = db->getActiveViewportId().safeOpenObject(OdDb::kForWrite);
      // Both values are put back whichever was damaged, so the next pass has a single bad value
      // and the check after the loop has none.
      active->setViewTwist(0.0);
      active->setTarget(OdGePoint3d::kOrigin);
    }
  }
  zarnCommandLine().clear();
  // The view direction set in the loop still holds, so the box shows nine edges as in any view
  // from that side.
  EXPECT_EQ(plottedEdges(2).size(), 9u) << "a sound view hides lines again";
  EXPECT_EQ(zarnCommandLine().text(), L"");
}

// ---------------------------------------------------------------- views

TEST_F(PlotVectorizerTest, ModelSpaceIsPlottedInTheActiveViewportsView) {
  {
    OdDbViewportTableRecordPtr active = db->getActiveViewportId().safeOpenObject(OdDb::kForWrite);
    active->setViewTwist(kPi / 2.0);  // the drawing turned a quarter counter-clockwise
  }
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  ASSERT_EQ(plot(), eOk);
  const std::vector<SinkCall> lines = sink.callsOf("polyline");
  ASSERT_EQ(lines.size(), 1u);
  // The line's end (1, 0) turns to (0, 1), which is dot 0, 100. Without the twist it would be 100,
  // 0.
  EXPECT_EQ(lines[0].dots[1].x, 0);
  EXPECT_EQ(lines[0].dots[1].y, 100);
}

TEST_F(PlotVectorizerTest, AViewPlotTakesTheNamedViewsDirection) {
  OdDbObjectId viewId;
  {
    OdDbViewTablePtr table = db->getViewTableId().safeOpenObject(OdDb::kForWrite);
    OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
    view->setName(L"Front");
    view->setViewDirection(OdGeVector3d(0, -1, 0));  // looking along +y
    viewId = table->add(view);
  }
  // From above, this upright line would shrink to a point, so its length on the page can only come
  // from the named view's direction.
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 2));
  params.areaKind = kKvPlotAreaView;
  params.viewId = viewId;
  ASSERT_EQ(plot(), eOk);
  const std::vector<SinkCall> lines = sink.callsOf("polyline");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].dots[1].x, 0);
  EXPECT_EQ(lines[0].dots[1].y, 200) << "height runs up the page in a front view";
}

TEST_F(ViewportPlot, LayersFrozenInTheViewportStayOut) {
  const OdDbObjectId hidden = addLayer(L"Hidden", 1);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setLayer(hidden);
  append(line);
  addLine(OdGePoint3d(1, 1, 0), OdGePoint3d(2, 2, 0));
  {
    OdDbViewportPtr viewport = viewportId.safeOpenObject(OdDb::kForWrite);
    OdDbObjectIdArray layers;
    layers.append(hidden);
    // The layer is frozen for this viewport only; the layer's own state in the drawing is not
    // touched.
    ASSERT_EQ(viewport->freezeLayersInViewport(layers), eOk);
  }
  ASSERT_EQ(plot(sheet), eOk);
  // The border, then the one line of model space that shows.
  EXPECT_EQ(sink.callsOf("polyline").size(), 2u);
}

// A viewport shaded hidden: a cube inside a block hides the box of model
// space under it.
TEST_F(ViewportPlot, AHiddenViewportTakesTheSolidsInsideBlocks) {
  const OdDbObjectId blockId = addBlock(L"Cube");
  OdDb3dSolidPtr cube = OdDb3dSolid::createObject();
  ASSERT_EQ(cube->createBox(2, 2, 2), eOk);
  append(cube, blockId);
  OdDb3dSolidPtr under = OdDb3dSolid::createObject();
  ASSERT_EQ(under->createBox(2, 2, 2, OdGeMatrix3d::translation(OdGeVector3d(5, 5, 0))), eOk);
  append(under);
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  reference->setPosition(OdGePoint3d(5, 5, 5));
  // The cube becomes 4 units wide and spans heights 3 to 7, over the box's top at 1. Its top
  // corners then lie 2 sqrt 2 units from (5, 5), which is 283 dots.
  ASSERT_EQ(reference->setScaleFactors(OdGeScale3d(2, 2, 2)), eOk);
  append(reference);
  // The hidden mode is set on the viewport itself, not in the plot's parameters.
  OdDbViewportPtr(viewportId.safeOpenObject(OdDb::kForWrite))->setShadePlot(2);
  ASSERT_EQ(plot(sheet), eOk);
  const std::vector<SinkCall> lines = sink.callsOf("polyline");
  ASSERT_EQ(lines.size(), 5u) << "the border and the cube's top square";
  for (size_t i = 1; i < lines.size(); ++i)
    for (const POINT& d : lines[i].dots)
      EXPECT_NEAR(distance(d, 500, 500), 200 * std::sqrt(2.0), 2.0) << shown(lines[i].dots);
}

TEST_F(ViewportPlot, TheViewportsLayerOverridesHold) {
  // Plot style names on layers belong to drawings with named plot styles, which is what PSTYLEMODE
  // 0 stands for.
  db->setPSTYLEMODE(false);
  const OdDbObjectId walls = addLayer(L"Walls", 1);
  {
    OdDbLayerTableRecordPtr layer = walls.safeOpenObject(OdDb::kForWrite);
    // The overrides are stored on the layer under the viewport's id. The values must differ from
    // the layer's own, or the check could not tell which were used.
    ASSERT_EQ(layer->setColor(OdCmColor::fromIndex(3), viewportId), eOk);
    ASSERT_EQ(layer->setLineWeight(OdDb::kLnWt100, viewportId), eOk);
    ASSERT_EQ(layer->setPlotStyleName(L"Thick", viewportId), eOk);
  }
  OdDbLinePtr line = OdDbLine::createObject();
  line->setLayer(walls);
  append(line);
  ASSERT_EQ(plot(sheet), eOk);
  const std::vector<SinkCall> traits = sink.callsOf("traits");
  ASSERT_EQ(traits.size(), 2u) << "the border, then the line";
  EXPECT_EQ(traits[1].traits.color, 0xC3000003u);
  EXPECT_EQ(traits[1].traits.lineweight, 100);
  OdDbDictionaryPtr names = db->getPlotStyleNameDictionaryId().safeOpenObject();
  EXPECT_EQ(traits[1].traits.plotStyleNameId, names->getAt(L"Thick"));
  // Needed beside the comparison above: if the name were missing from the dictionary, two null ids
  // would compare equal.
  EXPECT_FALSE(traits[1].traits.plotStyleNameId.isNull());
}

TEST_F(ViewportPlot, ClippedToItsOutlineEntity) {
  OdDbCirclePtr outline = OdDbCircle::createObject();
  outline->setCenter(OdGePoint3d(5, 5, 0));
  outline->setRadius(4.0);
  // The outline is an entity of the sheet, so its centre and radius are in paper units.
  const OdDbObjectId outlineId = append(outline, sheet);
  {
    OdDbViewportPtr viewport = viewportId.safeOpenObject(OdDb::kForWrite);
    viewport->setNonRectClipEntityId(outlineId);
    viewport->setNonRectClipOn();
  }
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0));
  ASSERT_EQ(plot(sheet), eOk);
  const std::vector<SinkCall> clips = sink.callsOf("clip");
  ASSERT_EQ(clips.size(), 1u);
  // A rectangular clip would have only a few corners. More than eight dots show that the circle
  // was flattened into a chain.
  ASSERT_GT(clips[0].dots.size(), 8u);
  for (const POINT& d : clips[0].dots)
    EXPECT_NEAR(distance(d, 500, 500), 400.0, 1.5) << "the circle's outline";
}

// ---------------------------------------------------------------- progress

class CountingMeter : public KvPlotProgressMeter {
 public:
  void start(const wchar_t*) override { ++starts; }
  void stop() override { ++stops; }
  void meterProgress() override { ++steps; }
  void setLimit(int max) override { limit = max; }
  // The limit starts at -1, so a limit that was never set can be told from a limit of 0.
  int starts = 0, stops = 0, steps = 0, limit = -1;
};

TEST_F(PlotVectorizerTest, TheMeterHearsEachEntity) {
  for (int i = 0; i < 3; ++i)
    addLine(OdGePoint3d(0, i, 0), OdGePoint3d(1, i, 0));
  CountingMeter meter;
  // The meter is told the number of entities as its limit and moves one step for each, between a
  // single start and a single stop.
  ASSERT_EQ(kvPlotVectorizer()->drawLayout(db->getModelSpaceId(), &sink, &params, &meter), eOk);
  EXPECT_EQ(meter.limit, 3);
  EXPECT_EQ(meter.steps, 3);
  EXPECT_EQ(meter.starts, 1);
  EXPECT_EQ(meter.stops, 1);
}

// ---------------------------------------------------------------- flattening

struct ArcCase {
  double radius, sweep, deviation;
};

class ArcFlattening : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcFlattening, ChordsStayWithinTheDeviation) {
  const ArcCase c = GetParam();
  const int segments = arcSegments(c.radius, c.sweep, c.deviation);
  ASSERT_GE(segments, 1);
  // A chord strays furthest from its arc at the middle, by radius * (1 - cos(half its angle)). For
  // radius 100, a sweep of 60 degrees and deviation 0.25, eight segments stray 0.214, while seven
  // would stray 0.280. A negative sweep runs clockwise, hence the absolute value.
  const double half = std::fabs(c.sweep) / segments / 2.0;
  EXPECT_LE(c.radius * (1.0 - std::cos(half)), c.deviation * (1.0 + 1e-9));
  // A single segment has no coarser choice, and the division below would be by zero. The last case
  // of the table ends here: one chord strays 0.3 * (1 - cos 45 degrees) = 0.088, within 0.25.
  if (segments > 1) {
    const double coarser = std::fabs(c.sweep) / (segments - 1) / 2.0;
    EXPECT_GT(c.radius * (1.0 - std::cos(coarser)), c.deviation) << "no more segments than needed";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ArcFlattening,
                         ::testing::Values(ArcCase{1.0, kTwoPi, 0.001}, ArcCase{100.0, kPi / 3.0, 0.25},
                                           ArcCase{5000.0, kTwoPi, 0.25}, ArcCase{0.5, -kPi, 0.01},
                                           ArcCase{0.3, kPi / 2.0, 0.25}));

TEST(ArcFlatteningLimits, DegenerateAndHugeArcs) {
  // An arc without radius or without sweep still gets one segment, so callers can divide by the
  // count.
  EXPECT_EQ(arcSegments(0.0, kTwoPi, 0.1), 1);
  EXPECT_EQ(arcSegments(1.0, 0.0, 0.1), 1);
  EXPECT_EQ(arcSegments(1.0, kTwoPi, 0.0), 4) << "no deviation: quarter turns";
  EXPECT_EQ(arcSegments(1e-3, kTwoPi, 0.25), 4) << "smaller than the deviation: quarter turns";
  // This arc would need about 7e10 segments, more than a 32-bit int holds, and 1 - 1e-21 rounds to
  // 1 in a double. The upper limit has to catch both.
  EXPECT_EQ(arcSegments(1e12, kTwoPi, 1e-9), zarn::host::plot::kMaxArcSegments);
}

TEST(BulgeSegments, EndOnTheVertexAndBendTheWayTheBulgeSays) {
  // A bulge is the tangent of a quarter of the arc's angle, negative for clockwise: -1 is a half
  // turn. From (0, 0) to (2, 0) that is a half circle of radius 1 about (1, 0).
  const std::vector<ChainPoint> up = bulgeSegment(OdGePoint2d(0, 0), OdGePoint2d(2, 0), -1.0, 0.001);
  ASSERT_GT(up.size(), 2u);
  EXPECT_TRUE(up.front().point.isEqualTo(OdGePoint2d(0, 0)));
  EXPECT_TRUE(up.back().point.isEqualTo(OdGePoint2d(2, 0)));
  for (const ChainPoint& p : up) {
    EXPECT_GE(p.point.y, -1e-12) << "clockwise from left to right bends up";
    EXPECT_NEAR(p.point.distanceTo(OdGePoint2d(1, 0)), 1.0, 1e-9);
    // The left vector has unit length at each point of the chain, so it can be scaled straight to
    // an offset.
    EXPECT_NEAR(p.left.length(), 1.0, 1e-9);
  }
  // A bulge of 0 gives just the two ends, whatever the deviation. The segment runs up along y, so
  // its left is -x.
  const std::vector<ChainPoint> straight = bulgeSegment(OdGePoint2d(0, 0), OdGePoint2d(0, 3), 0.0, 0.001);
  ASSERT_EQ(straight.size(), 2u);
  EXPECT_TRUE(straight[0].left.isEqualTo(OdGeVector2d(-1, 0)));
}

}  // namespace

