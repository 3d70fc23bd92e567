// The host's plot vectorizer: its service, the traits it resolves, block
// references, viewports of paper space, the window plot's list, the
// record's flags, cancelling, text the sink declines, and bad input.
#include "PlotVectorizerTestSupport.h"

#include <drawing/DbBlockReference.h>
#include <drawing/DbCircle.h>
#include <drawing/DbLayout.h>
#include <drawing/DbLayoutManager.h>
#include <drawing/DbMText.h>
#include <drawing/DbPlaceHolder.h>
#include <drawing/DbSortentsTable.h>
#include <drawing/DbText.h>
#include <drawing/DbTextStyleTable.h>
#include <drawing/GeExtents3d.h>
#include <drawing/GiTextMetrics.h>
#include <drawing/DbViewport.h>
#include <testing/InstalledFonts.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- service

TEST(GraphicsSystemService, GivesTheVectorizerWhileRegistered) {
  // The service is process-wide state, so the test takes it away and puts it back in one body.
  // Tests that run later in the same process ask kvPlotVectorizer() again and depend on the
  // registration made at the end.
  KvPlotVectorizer* vectorizer = kvPlotVectorizer();
  ASSERT_NE(vectorizer, nullptr);
  EXPECT_TRUE(zarnUnregisterGraphicsSystemService());
  EXPECT_EQ(kvPlotVectorizer(), nullptr) << "the page drawing then answers 508";
  EXPECT_FALSE(zarnUnregisterGraphicsSystemService()) << "none was there";
  // Restores what the first unregister removed. Without it kvPlotVectorizer() would go on
  // answering null for the tests after this one.
  EXPECT_TRUE(zarnRegisterGraphicsSystemService());
  EXPECT_NE(kvPlotVectorizer(), nullptr);
  // Asks for the vectorizer again instead of using the pointer held from before the service was
  // unregistered.
  kvPlotVectorizer()->endPlot();
}

// ---------------------------------------------------------------- traits

struct TraitsCase {
  const char* name;
  OdCmColor layerColor;
  OdDb::LineWeight layerWeight;
  OdCmColor entityColor;
  OdDb::LineWeight entityWeight;
  // Expected colour as the sink gets it. The table shows two forms: an index in the low byte under
  // 0xC3, and three bytes of red, green and blue under 0xC2.
  OdUInt32 color;
  // Expected lineweight as a plain number in hundredths of a millimetre, with ByLayer, ByBlock and
  // default already resolved.
  OdInt32 lineweight;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TraitsCase. A failing case then prints its name instead of the bytes of the struct.
void PrintTo(const TraitsCase& c, std::ostream* os) { *os << c.name; }

// A default OdCmColor is ByLayer, so the rows that use it take the layer's colour: fromRGB(10, 20,
// 30) on the layer arrives as 0xC20A141E (0A, 14, 1E). ByBlock outside a block has nothing to
// inherit and becomes index 7 at weight 25. The default weight also resolves to 25, whether it
// comes from the layer or from the entity; in the last row the entity's own default wins over the
// layer's 200.
const TraitsCase kTraitsCases[] = {
    {"ByLayerIndex", OdCmColor::fromIndex(1), OdDb::kLnWt050, OdCmColor(), OdDb::kLnWtByLayer, 0xC3000001, 50},
    {"ByLayerTrueColour", OdCmColor::fromRGB(10, 20, 30), OdDb::kLnWt013, OdCmColor(), OdDb::kLnWtByLayer,
     0xC20A141E, 13},
    {"OwnIndex", OdCmColor::fromIndex(1), OdDb::kLnWt050, OdCmColor::fromIndex(5), OdDb::kLnWt035, 0xC3000005, 35},
    {"OwnTrueColour", OdCmColor::fromIndex(1), OdDb::kLnWt050, OdCmColor::fromRGB(255, 128, 0), OdDb::kLnWt000,
     0xC2FF8000, 0},
    {"ByBlockAtTheTopIsForeground", OdCmColor::fromIndex(1), OdDb::kLnWt050,
     OdCmColor(OdCmEntityColor::kByBlock), OdDb::kLnWtByBlock, 0xC3000007, 25},
    {"DefaultLineweight", OdCmColor::fromIndex(3), OdDb::kLnWtByLwDefault, OdCmColor(), OdDb::kLnWtByLayer,
     0xC3000003, 25},
    {"OwnDefaultLineweight", OdCmColor::fromIndex(3), OdDb::kLnWt200, OdCmColor(), OdDb::kLnWtByLwDefault,
     0xC3000003, 25},
};

// Joins the drawing, parameters and sink of PlotVectorizerTest with one row of the table, so each
// row runs against a fixture object of its own.
class ResolvedTraits : public PlotVectorizerTest, public ::testing::WithParamInterface<TraitsCase> {};

TEST_P(ResolvedTraits, ColourAndLineweight) {
  const TraitsCase& c = GetParam();
  const OdDbObjectId layer = addLayer(L"Walls", 1);
  {
    // The braces close the layer record before the plot opens it for reading. The colour index
    // given to addLayer is replaced here by the one from the case.
    OdDbLayerTableRecordPtr record = layer.safeOpenObject(OdDb::kForWrite);
    record->setColor(c.layerColor);
    record->setLineWeight(c.layerWeight);
  }
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 0, 0));
  line->setLayer(layer);
  line->setColor(c.entityColor);
  line->setLineWeight(c.entityWeight);
  append(line);
  ASSERT_EQ(plot(), eOk);
  const std::vector<SinkCall> traits = sink.callsOf("traits");
  // Stops the test before traits[0] is read if nothing was recorded. It also holds that one entity
  // yields one set of resolved traits.
  ASSERT_EQ(traits.size(), 1u);
  EXPECT_EQ(traits[0].traits.color, c.color);
  EXPECT_EQ(traits[0].traits.lineweight, c.lineweight);
}

// The lambda turns the row's name into the test's suffix, as in
// Cases/ResolvedTraits.ColourAndLineweight/OwnIndex. googletest takes letters, digits and
// underscores there and needs the names to be unique, so a new row must keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, ResolvedTraits, ::testing::ValuesIn(kTraitsCases),
                         [](const ::testing::TestParamInfo<TraitsCase>& info) { return std::string(info.param.name); });

TEST_F(PlotVectorizerTest, NamedPlotStylesByLayerAndOwn) {
  // False puts the drawing in named plot style mode, as against colour-dependent styles. It comes
  // first because the style names set below depend on that mode.
  db->setPSTYLEMODE(false);
  const OdDbObjectId layer = addLayer(L"Walls", 1);
  {
    OdDbLayerTableRecordPtr record = layer.safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(record->setPlotStyleName(L"Thick"), eOk);
  }
  OdDbLinePtr byLayer = OdDbLine::createObject();
  byLayer->setLayer(layer);
  append(byLayer);
  OdDbLinePtr own = OdDbLine::createObject();
  append(own);
  {
    // The line is appended first and then reopened to be given its style, because a style name
    // stands for an object of the drawing and needs the drawing to be looked up in.
    OdDbEntityPtr entity = own->objectId().safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(entity->setPlotStyleName(L"Thin"), eOk);
  }
  OdDbObjectId thick, thin;
  {
    OdDbLayerTableRecordPtr record = layer.safeOpenObject();
    // The ids are read back from the drawing, so the check compares the sink's ids with what the
    // layer and the entity hold, not with the names set above.
    thick = record->plotStyleNameId();
    OdDbEntityPtr entity = own->objectId().safeOpenObject();
    entity->getPlotStyleNameId(thin);
  }
  // Without these two checks a null id on both sides would compare equal, and the test would pass
  // with no style resolved at all.
  ASSERT_FALSE(thick.isNull());
  ASSERT_FALSE(thin.isNull());
  ASSERT_EQ(plot(), eOk);
  const std::vector<SinkCall> traits = sink.callsOf("traits");
  ASSERT_EQ(traits.size(), 2u);
  // The traits come in the order the lines were appended: the ByLayer line first with its layer's
  // style, then the line with its own.
  EXPECT_EQ(traits[0].traits.plotStyleNameId, thick);
  EXPECT_EQ(traits[1].traits.plotStyleNameId, thin);
}

TEST_F(PlotVectorizerTest, RecordFlagsTurnPlotStylesAndLineweightsOff) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setLineWeight(OdDb::kLnWt100);
  append(line);
  params.plotWithPlotStyles = false;
  params.plotLineweights = false;
  ASSERT_EQ(plot(), eOk);
  EXPECT_EQ(sink.sequence(), "begin styles off traits polyline end") << "each setTraits turns styles on again";
  // The line asks for 100, and with plotLineweights off the sink is told 0 instead, so a weight is
  // still handed on.
  EXPECT_EQ(sink.callsOf("traits")[0].traits.lineweight, 0);
}

// ---------------------------------------------------------------- what plots

TEST_F(PlotVectorizerTest, InvisibleEntitiesAndHiddenLayersDoNotPlot) {
  const OdDbObjectId off = addLayer(L"Off", 1), frozen = addLayer(L"Frozen", 2), noPlot = addLayer(L"NoPlot", 3);
  {
    // The temporary smart pointer closes the record at the end of the statement, so all three
    // layers are closed again before lines are put on them.
    OdDbLayerTableRecordPtr(off.safeOpenObject(OdDb::kForWrite))->setIsOff(true);
    OdDbLayerTableRecordPtr(frozen.safeOpenObject(OdDb::kForWrite))->setIsFrozen(true);
    OdDbLayerTableRecordPtr(noPlot.safeOpenObject(OdDb::kForWrite))->setIsPlottable(false);
  }
  for (const OdDbObjectId& layer : {off, frozen, noPlot}) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setLayer(layer);
    append(line);
  }
  OdDbLinePtr invisible = OdDbLine::createObject();
  invisible->setVisibility(OdDb::kInvisible);
  append(invisible);
  // One plain line that must plot. Without it, a vectorizer that drew nothing would satisfy the
  // test as well.
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
  ASSERT_EQ(plot(), eOk);
  // One begin and one end in all: the four hidden lines are left out before the sink hears of
  // them, not opened and then left empty.
  EXPECT_EQ(sink.sequence(), "begin traits polyline end");
}

TEST_F(PlotVectorizerTest, AWindowPlotDrawsOnlyItsList) {
  const OdDbObjectId first = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const OdDbObjectId second = addLine(OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0));
  (void)first;
  params.areaKind = kKvPlotAreaWindow;
  params.hasObjectList = 1;
  params.objectCount = 1;
  // The parameters hold the address of a local variable, so the id has to outlive both calls of
  // plot() below.
  params.objectIds = &second;
  ASSERT_EQ(plot(), eOk);
  const std::vector<SinkCall> lines = sink.callsOf("polyline");
  ASSERT_EQ(lines.size(), 1u);
  // Tells which line was drawn: the listed one lies at y 1, which is 100 dots at the fixture's 100
  // dots a unit, while the other would give 0.
  EXPECT_EQ(lines[0].dots[0].y, 100);

  // The sink adds to its record from plot to plot, so it is emptied before the second count.
  sink.calls.clear();
  params.hasObjectList = 0;  // a window without a list: everything
  ASSERT_EQ(plot(), eOk);
  EXPECT_EQ(sink.callsOf("polyline").size(), 2u);
}

TEST_F(PlotVectorizerTest, EntitiesPlotInDrawOrder) {
  // This line is created first and would by itself be drawn first. Moving it to the top must
  // reverse the two, so the order of creation cannot pass by accident.
  const OdDbObjectId first = addLine(OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0));
  addLine(OdGePoint3d(0, 2, 0), OdGePoint3d(1, 2, 0));
  {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbSortentsTable* order = nullptr;
    // The last argument asks for the table to be created when the space has none yet, as in this
    // new drawing.
    ASSERT_EQ(space->getSortentsTable(order, OdDb::kForWrite, true), eOk);
    OdDbObjectIdArray top;
    top.append(first);
    EXPECT_EQ(order->moveToTop(top), eOk);
    // The table came as a raw pointer, which nothing closes at the end of the scope. Left open for
    // write, it would stand in the way of the plot reading the draw order.
    order->close();
  }
  ASSERT_EQ(plot(), eOk);
  const std::vector<SinkCall> lines = sink.callsOf("polyline");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].dots[0].y, 200);
  EXPECT_EQ(lines[1].dots[0].y, 100) << "brought to the top: drawn last";
}

TEST_F(PlotVectorizerTest, CancelledBetweenEntities) {
  for (int i = 0; i < 4; ++i)
    addLine(OdGePoint3d(0, i, 0), OdGePoint3d(1, i, 0));
  sink.cancelAfterObjects = 2;
  EXPECT_EQ(plot(), eUserBreak);
  // Four lines are there and the sink cancels after two. The second is still finished with its own
  // end, and the third is not begun, so cancelling falls between entities and leaves the calls
  // paired.
  EXPECT_EQ(sink.begunObjects, 2);
  EXPECT_EQ(sink.sequence(), "begin traits polyline end begin traits polyline end");

  // A fresh sink drops the recorded calls and the count of begun objects, which had already
  // reached 2.
  sink = RecordingSink();
  sink.cancelAfterObjects = 0;  // cancelled at once
  EXPECT_EQ(plot(), eUserBreak);
  EXPECT_TRUE(sink.calls.empty());
}

// ---------------------------------------------------------------- blocks

class BlockReferencePlot : public PlotVectorizerTest {
 protected:
  // "Door": a line by block, a circle by layer on layer 0, a text on "Blue".
  OdDbObjectId makeBlock() {
    OdDbObjectId blockId;
    {
      // The table and the new record close at the end of these braces, before the entities are
      // appended to the block by its id.
      OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
      block->setName(L"Door");
      blockId = table->add(block);
    }
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 0, 0));
    line->setLayer(db->getLayerZeroId());  // else the block gives it the drawing's defaults
    line->setColor(OdCmColor(OdCmEntityColor::kByBlock));
    line->setLineWeight(OdDb::kLnWtByBlock);
    append(line, blockId);
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setRadius(1.0);
    circle->setLayer(db->getLayerZeroId());
    append(circle, blockId);
    const OdDbObjectId blue = addLayer(L"Blue", 5);
    // The third entity is a second line, one unit above the first, with the colour of its own
    // layer. The order of the three appends is the order in which the tests below index the sink's
    // calls.
    OdDbLinePtr onBlue = OdDbLine::createObject();
    onBlue->setStartPoint(OdGePoint3d(0, 1, 0));
    onBlue->setEndPoint(OdGePoint3d(1, 1, 0));
    onBlue->setLayer(blue);
    append(onBlue, blockId);
    return blockId;
  }
};

TEST_F(BlockReferencePlot, DrawsItsBlockThroughItsTransformWithInheritedTraits) {
  const OdDbObjectId blockId = makeBlock();
  const OdDbObjectId red = addLayer(L"Red", 1);
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  reference->setPosition(OdGePoint3d(10, 10, 0));
  reference->setScaleFactors(OdGeScale3d(2, 2, 2));
  // The reference's own colour, 3, differs from its layer's, 1, so the checks can tell inheriting
  // from the reference apart from inheriting from the layer.
  reference->setColor(OdCmColor::fromIndex(3));
  reference->setLineWeight(OdDb::kLnWt070);
  reference->setLayer(red);
  append(reference);
  ASSERT_EQ(plot(), eOk);
  // The outer begin and end belong to the reference and enclose a pair for each of the block's
  // three entities. The reference sends no traits or geometry of its own.
  EXPECT_EQ(sink.sequence(),
            "begin begin traits polyline end begin traits polyline end begin traits polyline end end");
  const std::vector<SinkCall> begins = sink.callsOf("begin");
  EXPECT_EQ(begins[0].objectClass, "OdDbBlockReference");
  const std::vector<SinkCall> traits = sink.callsOf("traits");
  EXPECT_EQ(traits[0].traits.color, 0xC3000003u) << "by block: the reference's colour";
  EXPECT_EQ(traits[0].traits.lineweight, 70);
  EXPECT_EQ(traits[1].traits.color, 0xC3000001u) << "layer 0 in a block: the reference's layer";
  EXPECT_EQ(traits[2].traits.color, 0xC3000005u) << "its own layer";
  const std::vector<SinkCall> lines = sink.callsOf("polyline");
  // The block's line runs from x 0 to 1. Scaled by 2 and moved by 10 it runs from 10 to 12, which
  // is 1000 to 1200 dots.
  EXPECT_EQ(lines[0].dots.front().x, 1000);
  EXPECT_EQ(lines[0].dots.back().x, 1200);
  EXPECT_EQ(lines[0].dots.back().y, 1000);
  // Radius 1 becomes 2 units, so the circle's dots lie 200 from the insertion point. The tolerance
  // of one dot allows for rounding to whole dots.
  for (const POINT& d : lines[1].dots)
    EXPECT_NEAR(distance(d, 1000, 1000), 200.0, 1.0) << "the circle scaled twice";
}

TEST_F(BlockReferencePlot, CancelledInsideABlockClosesTheReference) {
  const OdDbObjectId blockId = makeBlock();
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  append(reference);
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  // The reference counts as the first object and the block's line as the second, so the cancel is
  // seen before the circle.
  sink.cancelAfterObjects = 2;  // the reference and its first entity
  EXPECT_EQ(plot(), eUserBreak);
  // Two ends close the two begins although the walk was broken off inside the block. The free line
  // appended after the reference is not begun, so the cancel stops the layout too and not just the
  // block.
  EXPECT_EQ(sink.sequence(), "begin begin traits polyline end end");
}

TEST_F(BlockReferencePlot, HiddenReferenceHidesItsBlock) {
  const OdDbObjectId blockId = makeBlock();
  const OdDbObjectId off = addLayer(L"Off", 1);
  OdDbLayerTableRecordPtr(off.safeOpenObject(OdDb::kForWrite))->setIsOff(true);
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  // The block's entities sit on layer 0 and on Blue, which are both on. Nothing may plot all the
  // same, because the reference's own layer is off.
  reference->setLayer(off);
  append(reference);
  ASSERT_EQ(plot(), eOk);
  EXPECT_TRUE(sink.calls.empty());
}

// ---------------------------------------------------------------- paper space

TEST_F(PlotVectorizerTest, APaperSpaceViewportShowsModelSpaceClippedToIt) {
  OdDbObjectId layoutId, blockId;
  ASSERT_EQ(OdDbLayoutManager::createLayout(db, L"Sheet", &layoutId, &blockId), eOk);
  addLine(OdGePoint3d(0, 5, 0), OdGePoint3d(100, 5, 0));  // model space, far past the viewport
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0), blockId);  // paper space
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  // On paper the viewport covers x 75 to 125 and y 80 to 120. The view is 20 model units high
  // around (5, 5), so at 2 paper units each it shows x -7.5 to 17.5 and y -5 to 15, and the model
  // line running to x 100 leaves it on the right.
  viewport->setCenterPoint(OdGePoint3d(100, 100, 0));
  viewport->setWidth(50);
  viewport->setHeight(40);
  viewport->setViewCenter(OdGePoint2d(5, 5));
  viewport->setViewHeight(20);  // 2 paper units a model unit
  const OdDbObjectId viewportId = append(viewport, blockId);
  {
    // The viewport is turned on after it has been appended and reopened by id, when it already
    // belongs to the layout's block.
    OdDbViewportPtr open = viewportId.safeOpenObject(OdDb::kForWrite);
    open->setOn();
  }
  ASSERT_EQ(plot(blockId), eOk);
  // The paper line comes first, then the viewport's border as an object of its own. The clip and
  // the new transform follow that border, so neither touches it. Afterwards the transform goes
  // back before the clip is lifted, the reverse of the order in which they were set.
  EXPECT_EQ(sink.sequence(),
            "begin traits polyline end begin traits polyline end clip transform begin traits polyline end "
            "transform unclip");
  const std::vector<SinkCall> clips = sink.callsOf("clip");
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0].dots.size(), 4u);
  // The clip is the viewport's rectangle in dots: the corner 100 - 25, 100 - 20 gives (7500,
  // 8000), and the opposite corner 125, 120 gives (12500, 12000).
  EXPECT_EQ(clips[0].dots[0].x, 7500);
  EXPECT_EQ(clips[0].dots[0].y, 8000);
  EXPECT_EQ(clips[0].dots[2].x, 12500);
  EXPECT_EQ(clips[0].dots[2].y, 12000);
  const std::vector<SinkCall> lines = sink.callsOf("polyline");
  ASSERT_EQ(lines.size(), 3u);
  // The border, then the model line at paper (100 + (x - 5) 2, 100).
  EXPECT_EQ(lines[1].dots.size(), 5u);
  // Model x 0 lands at paper 100 + (0 - 5) * 2 = 90, or 9000 dots, and x 100 at 290, or 29000. The
  // end lies far beyond the clip's edge at 12500: the vectorizer passes the line whole and leaves
  // the cutting to the sink's clip.
  EXPECT_EQ(lines[2].dots[0].x, 9000);
  EXPECT_EQ(lines[2].dots[0].y, 10000);
  EXPECT_EQ(lines[2].dots[1].x, 29000);
  EXPECT_TRUE(sink.transform.isEqualTo(OdGeMatrix2d::scaling(100.0))) << "the sink's transform is as it was";
}

// A damaged drawing's viewport whose view height lies at the edge of the
// doubles: its view cannot be mapped onto the paper and back, so only
// its border plots and the layout's other entities still do.
class DamagedViewportPlot : public PlotVectorizerTest, public ::testing::WithParamInterface<double> {};

TEST_P(DamagedViewportPlot, PlotsItsBorderOnly) {
  OdDbObjectId blockId;
  ASSERT_EQ(OdDbLayoutManager::createLayout(db, L"Sheet", nullptr, &blockId), eOk);
  addLine(OdGePoint3d(0, 5, 0), OdGePoint3d(100, 5, 0));
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0), blockId);
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  viewport->setCenterPoint(OdGePoint3d(100, 100, 0));
  viewport->setWidth(120);
  viewport->setHeight(120);
  // Both values break the mapping, by opposite routes. For 1e-308 the scale 120 / 1e-308 exceeds
  // the largest double and becomes infinite. For 1e308 it is 1.2e-306, which is still a number,
  // but its square underflows to zero, so a determinant made from it leaves nothing to invert.
  viewport->setViewHeight(GetParam());
  const OdDbObjectId viewportId = append(viewport, blockId);
  OdDbViewportPtr(viewportId.safeOpenObject(OdDb::kForWrite))->setOn();
  // The damaged viewport does not fail the plot: the answer is eOk, and the layout's other entity
  // is drawn.
  ASSERT_EQ(plot(blockId), eOk);
  // The paper line and the border, with no clip or transform after them. The mapping is therefore
  // judged before the sink's state is touched, and nothing is left to undo.
  EXPECT_EQ(sink.sequence(), "begin traits polyline end begin traits polyline end");
  EXPECT_TRUE(sink.transform.isEqualTo(OdGeMatrix2d::scaling(100.0)));
}

INSTANTIATE_TEST_SUITE_P(ViewHeights, DamagedViewportPlot, ::testing::Values(1e308, 1e-308));

TEST_F(PlotVectorizerTest, ViewportsFirstWhenTheRecordAsks) {
  OdDbObjectId blockId;
  ASSERT_EQ(OdDbLayoutManager::createLayout(db, L"Sheet", nullptr, &blockId), eOk);
  // The line is appended before the viewport, so in the usual order it would be begun first. Only
  // the flag can turn the two round.
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0), blockId);
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  viewport->setWidth(10);
  viewport->setHeight(10);
  viewport->setViewHeight(10);
  const OdDbObjectId viewportId = append(viewport, blockId);
  OdDbViewportPtr(viewportId.safeOpenObject(OdDb::kForWrite))->setOn();
  params.viewportsFirst = true;
  ASSERT_EQ(plot(blockId), eOk);
  const std::vector<SinkCall> begins = sink.callsOf("begin");
  // Model space is empty here, so the viewport and the paper line account for both begins.
  ASSERT_EQ(begins.size(), 2u);
  EXPECT_EQ(begins[0].objectClass, "OdDbViewport");
  EXPECT_EQ(begins[1].objectClass, "OdDbLine");
}

// ---------------------------------------------------------------- text

// The dots' box: left, bottom, right, top.
std::vector<int> textDotsBox(const std::vector<POINT>& dots) {
  // Starts inside out, so the first dot sets all four sides. With no dots the box stays inverted,
  // with left greater than right.
  std::vector<int> box{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
  for (const POINT& d : dots) {
    // The explicit int is needed because the members of POINT are LONG, which is a different type
    // from int on Windows, and std::min would then find no common type.
    box[0] = std::min<int>(box[0], d.x);
    box[1] = std::min<int>(box[1], d.y);
    box[2] = std::max<int>(box[2], d.x);
    box[3] = std::max<int>(box[3], d.y);
  }
  return box;
}

// Text with no shape font here is drawn by a fixed-pitch face, its glyphs
// stretched from their natural advance (as that face measures it) to the
// cell of the text height, so that the letters fill the cells the text is
// measured by: the font's width against its height for a width factor.
double shapeFontWidthRatio(double widthFactor) {
  OdGiTextStyle stand;
  stand.typeface = L"monospace";
  // The face's natural advance for H, against which the stretch is measured. With an advance of
  // 0.6, a width factor of 1 gives 1 / 0.6 / 2 = 0.833 and a factor of 0.5 gives half that.
  const double natural = odgiTextAdvances(&stand, L"H")[0];
  return widthFactor / natural / 2.0;
}

// "HO" 2 high at 1,1: 200 dots a cell from (100, 100).
OdDbTextPtr textHO() {
  // The text is returned before it belongs to a drawing, so a test can still change its string,
  // width or mirroring and then append it.
  OdDbTextPtr text = OdDbText::createObject();
  text->setPosition(OdGePoint3d(1, 1, 0));
  text->setHeight(2.0);
  text->setTextString(L"HO");
  return text;
}

TEST_F(PlotVectorizerTest, DeclinedTextIsDrawnAsFilledGlyphOutlines) {
  append(textHO());
  sink.declineText = true;
  ASSERT_EQ(plot(), eOk);
  // The sink records the text call even though it declines it, and the shell follows inside the
  // same begin and end with no second traits call.
  EXPECT_EQ(sink.sequence(), "begin traits text shell end");
  const SinkCall outline = sink.callsOf("shell")[0];
  // One face a figure, nothing joining them: H's outline, O's and its hole.
  size_t faces = 0, corners = 0;
  // The face list is flat: a corner count, then that many dot indices, then the next count. The
  // step is therefore the count plus one, so a face of 4 at position 0 puts the next count at
  // position 5.
  for (size_t at = 0; at < outline.faces.size(); at += outline.faces[at] + 1, ++faces) {
    // A count below 3 is no face, and a zero or negative one would also upset the stepping of this
    // loop, so the test stops here.
    ASSERT_GE(outline.faces[at], 3);
    // Makes sure the last index of this face lies inside the list before the inner loop reads it.
    ASSERT_LE(at + outline.faces[at], outline.faces.size() - 1);
    // Corners now includes this face, so corners minus the count is its first dot. After one face
    // of 4, a second face of 4 gives 8 - 4 = 4, and its indices must be 4, 5, 6, 7.
    corners += outline.faces[at];
    for (int i = 1; i <= outline.faces[at]; ++i)
      EXPECT_EQ(outline.faces[at + i], static_cast<int>(corners - outline.faces[at] + i - 1)) << "in order";
  }
  EXPECT_GE(faces, 3u);
  // Together with the indices running on in order, this means each dot belongs to exactly one
  // face.
  EXPECT_EQ(corners, outline.dots.size());
  const std::vector<int> box = textDotsBox(outline.dots);
  // Two cells of 200 dots from (100, 100), on and somewhat below the baseline.
  EXPECT_GE(box[0], 100);
  EXPECT_LE(box[2], 500);
  EXPECT_GT(box[2], 300 + 120) << "the second glyph fills most of its cell";
  EXPECT_LE(box[3], 300 + 1);
  EXPECT_GT(box[3], 200) << "capitals reach most of the height";
  EXPECT_GE(box[1], 100 - 100);
}

// A run mixing Latin and Chinese in a shape font goes in pieces: the Latin
// glyphs stretched to their cells, a Chinese glyph (its cell already) at its
// natural width, each piece where the cells before it end.
TEST_F(PlotVectorizerTest, ShapeFontTextGoesInPiecesOfOneGlyphStretch) {
  OdDbTextPtr text = textHO();
  // A hex escape in a wide literal takes in as many hex digits as follow it. K is not one, so the
  // second escape ends where it should; a letter from A to F in its place would become part of the
  // character.
  text->setTextString(L"H O\x4e2d\x6587K");
  append(text);
  ASSERT_EQ(plot(), eOk);
  const std::vector<SinkCall> runs = sink.callsOf("text");
  ASSERT_EQ(runs.size(), 3u);
  const std::wstring texts[] = {L"H O", L"\x4e2d\x6587", L"K"};
  // Three cells for "H O", the space included, put the next piece at 100 + 3 * 200 = 700. Two
  // Chinese cells more put the last at 1100.
  const int starts[] = {100, 700, 1100};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(runs[i].text, texts[i]);
    ASSERT_EQ(runs[i].dots.size(), 1u);
    EXPECT_EQ(runs[i].dots[0].x, starts[i]) << "after the cells before it";
    EXPECT_EQ(runs[i].advances, std::vector<double>(texts[i].size(), 200.0));
  }
  // The sign is turned because width and height are expected with opposite signs. In the Windows
  // font convention a negative height is that of the characters themselves. The cast keeps the
  // division from being done in whole numbers.
  EXPECT_NEAR(-static_cast<double>(runs[0].fontWidth) / runs[0].fontHeight, shapeFontWidthRatio(1.0), 1e-3);
  EXPECT_EQ(runs[1].fontWidth, 0) << "a Chinese glyph's own width";
  EXPECT_EQ(runs[2].fontWidth, runs[0].fontWidth);
}

// What the sink is given for each form of text: the width factor in the
// font's width against its height; slanted and mirrored text as outlines
// where the drawing holds them; both mirrors, a half turn, as text.
TEST_F(PlotVectorizerTest, TextFormsReachTheSinkAsTheDrawingHoldsThem) {
  struct Form {
    const char* name;
    double widthFactor, oblique;
    bool backwards, upsideDown;
    const char* sequence;
  };
  // A single mirror is not a rotation, and neither is a slant, so these cannot be given as a run
  // with a direction and an up vector. Both mirrors together are a rotation by 180 degrees, which
  // such a run can express.
  const Form forms[] = {{"narrow", 0.5, 0, false, false, "begin traits text end"},
                        {"natural", 1.0, 0, false, false, "begin traits text end"},
                        {"slanted", 1.0, 0.5, false, false, "begin traits shell end"},
                        {"backwards", 1.0, 0, true, false, "begin traits shell end"},
                        {"upside down", 1.0, 0, false, true, "begin traits shell end"},
                        {"both", 1.0, 0, true, true, "begin traits text end"}};
  for (const Form& form : forms) {
    SCOPED_TRACE(form.name);
    sink.calls.clear();
    OdDbTextPtr text = textHO();
    text->setWidthFactor(form.widthFactor);
    text->setOblique(form.oblique);
    text->mirrorInX(form.backwards);
    text->mirrorInY(form.upsideDown);
    const OdDbObjectId id = append(text);
    ASSERT_EQ(plot(), eOk);
    // Each form is erased after its plot, so the next round finds just its own text in model
    // space.
    OdDbEntityPtr(id.safeOpenObject(OdDb::kForWrite))->erase();
    ASSERT_EQ(sink.sequence(), form.sequence);
    // The expected sequence chooses the checks: a run given as text is checked by its font and
    // advances, an outline by where its dots lie.
    if (std::string(form.sequence).find("text") != std::string::npos) {
      const SinkCall run = sink.callsOf("text")[0];
      ASSERT_EQ(run.dots.size(), 1u);
      EXPECT_TRUE(run.dots[0].x == 100 && run.dots[0].y == 100) << "at the insertion point";
      const double cell = 200.0 * form.widthFactor;
      EXPECT_EQ(run.advances, (std::vector<double>{cell, cell}));
      EXPECT_EQ(run.fontFace, L"monospace");
      EXPECT_NEAR(-static_cast<double>(run.fontWidth) / run.fontHeight, shapeFontWidthRatio(form.widthFactor), 1e-3)
          << "glyphs as wide as their cells";
      // For the form with both mirrors the direction and the up vector are each reversed, and the
      // insertion point stays at (100, 100).
      const double turn = form.backwards ? -1.0 : 1.0;
      EXPECT_TRUE(run.direction.isEqualTo(OdGeVector3d::kXAxis * turn));
      EXPECT_TRUE(run.up.isEqualTo(OdGeVector3d::kYAxis * turn));
      continue;
    }
    const SinkCall outline = sink.callsOf("shell")[0];
    const std::vector<int> box = textDotsBox(outline.dots);
    if (form.oblique != 0) {
      // H's left stem leans: its top stands tan(0.5) of its height right of its foot.
      int footX = 1 << 30, topX = 1 << 30;
      for (const POINT& d : outline.dots) {
        // Collects the leftmost dot in the lowest row and in the highest row. Comparing for
        // equality is exact because the dots are whole numbers.
        if (d.y == box[1]) footX = std::min<int>(footX, d.x);
        if (d.y == box[3]) topX = std::min<int>(topX, d.x);
      }
      EXPECT_NEAR(topX - footX, std::tan(0.5) * (box[3] - box[1]), 2.0);
    }
    if (form.backwards) {
      EXPECT_LE(box[2], 100 + 1) << "from the insertion point leftwards";
      // Two cells of 200 reach from 100 back to -300. The left edge has to fall between there and
      // -100, so the second glyph must be present as well.
      EXPECT_GT(box[0], 100 - 400);
      EXPECT_LT(box[0], 100 - 200) << "two cells";
    }
    if (form.upsideDown) {
      EXPECT_LE(box[3], 100 + 1) << "hanging below the baseline";
      EXPECT_LT(box[1], 100 - 100);
      EXPECT_GE(box[0], 100);
    }
  }
}

// Multiline text "HO" 2 high with its first baseline at 1,1: its lines
// take the width factor and oblique angle of its style as single-line text
// does (a style's unusable width factor leaves the natural width), and sit
// in its box by the run's stretched length.
TEST_F(PlotVectorizerTest, MultilineTextTakesItsStylesGlyphForm) {
  struct Form {
    const char* name;
    double xScale, oblique;
    OdDbMText::AttachmentPoint attachment;
    double boxWidth, locationX;
    const char* sequence;
    int startX;        // text: the run's start in dots
    double widthFactor;  // as the run is handed on
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The start follows from the stretched length. At factor 0.5 "HO" is 2 units long, and centred
  // on 6 it starts at 5, or 500 dots. At factor 2 it is 8 units long, and ending at 9 it starts at
  // 1, or 100 dots. Zero and NaN fall back to factor 1. The slanted rows leave startX at 0 because
  // outlines are checked by their box.
  const Form forms[] = {
      {"natural", 1.0, 0, OdDbMText::kTopLeft, 0, 1, "begin traits text end", 100, 1.0},
      {"narrow", 0.5, 0, OdDbMText::kTopLeft, 0, 1, "begin traits text end", 100, 0.5},
      {"narrow centred in a box 10 wide", 0.5, 0, OdDbMText::kTopCenter, 10, 6, "begin traits text end", 500, 0.5},
      {"wide from the right", 2.0, 0, OdDbMText::kTopRight, 0, 9, "begin traits text end", 100, 2.0},
      {"style width zero", 0.0, 0, OdDbMText::kTopLeft, 0, 1, "begin traits text end", 100, 1.0},
      {"style width not a number", nan, 0, OdDbMText::kTopLeft, 0, 1, "begin traits text end", 100, 1.0},
      {"slanted", 1.0, 0.5, OdDbMText::kTopLeft, 0, 1, "begin traits shell end", 0, 1.0},
      {"narrow slanted", 0.5, 0.5, OdDbMText::kTopLeft, 0, 1, "begin traits shell end", 0, 0.5},
  };
  int styles = 0;
  for (const Form& form : forms) {
    SCOPED_TRACE(form.name);
    sink.calls.clear();
    OdDbObjectId style;
    {
      OdDbTextStyleTablePtr table = db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
      OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
      // The counter makes each style's name different (Form1, Form2 and so on), because all of
      // them stay in the one style table while the loop runs.
      record->setName(OdString(L"Form") + OdString(std::to_wstring(++styles).c_str()));
      record->setXScale(form.xScale);
      record->setObliquingAngle(form.oblique);
      style = table->add(record);
      record->close();
    }
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setTextStyle(style);
    text->setContents(L"HO");
    text->setTextHeight(2.0);
    text->setAttachment(form.attachment);
    text->setWidth(form.boxWidth);
    // The location is the top of the text. With y at 3 and letters 2 high, the first baseline
    // comes to y 1, which is the 100 dots checked below.
    text->setLocation(OdGePoint3d(form.locationX, 3, 0));
    const OdDbObjectId id = append(text);
    ASSERT_EQ(plot(), eOk);
    OdDbEntityPtr(id.safeOpenObject(OdDb::kForWrite))->erase();
    ASSERT_EQ(sink.sequence(), form.sequence);
    const double cell = 200.0 * form.widthFactor;
    if (std::string(form.sequence).find("text") != std::string::npos) {
      const SinkCall run = sink.callsOf("text")[0];
      ASSERT_EQ(run.dots.size(), 1u);
      EXPECT_EQ(run.dots[0].x, form.startX);
      EXPECT_EQ(run.dots[0].y, 100) << "on the first baseline";
      EXPECT_EQ(run.advances, (std::vector<double>{cell, cell}));
      EXPECT_NEAR(-static_cast<double>(run.fontWidth) / run.fontHeight, shapeFontWidthRatio(form.widthFactor), 1e-3)
          << "glyphs as wide as their cells";
      continue;
    }
    const SinkCall outline = sink.callsOf("shell")[0];
    const std::vector<int> box = textDotsBox(outline.dots);
    // H's left stem leans: its top stands tan(0.5) of its height right of its foot.
    int footX = 1 << 30, topX = 1 << 30;
    for (const POINT& d : outline.dots) {
      if (d.y == box[1]) footX = std::min<int>(footX, d.x);
      if (d.y == box[3]) topX = std::min<int>(topX, d.x);
    }
    EXPECT_NEAR(topX - footX, std::tan(0.5) * (box[3] - box[1]), 2.0);
    EXPECT_GE(box[0], 100);
    // The right limit is two cells plus the lean of a full height, tan(0.5) * 200 or about 109
    // dots, plus one for rounding. For the narrow style that is 100 + 200 + 109 + 1 = 410.
    EXPECT_LE(box[2], 100 + 2 * cell + std::tan(0.5) * 200 + 1) << "two cells of the style's width";
    EXPECT_GT(box[2], 100 + cell) << "the second glyph";
  }
}

// Text in a TrueType style: its justification, its extents and the advances
// the sink is given agree, so that right-aligned and centred text ends and
// centres on its point as ZOOM E and selection see it; the same text in a
// declined run lays its glyph outlines out by those advances.
TEST_F(PlotVectorizerTest, TrueTypeTextsAdvancesExtentsAndJustificationAgree) {
  // The measurements below need a real face on the machine, so without one the test is skipped and
  // not failed.
  if (!zarnInstalledFontHolds(U'W')) GTEST_SKIP() << "no installed font";
  OdDbObjectId style;
  {
    OdDbTextStyleTablePtr table = db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
    record->setName(L"Sans");
    record->setFileName(L"arial.ttf");
    style = table->add(record);
    record->close();
  }
  const struct {
    OdDb::TextHorzMode mode;
    double along;  // where the alignment point lies along the run
  } justified[] = {{OdDb::kTextRight, 1.0}, {OdDb::kTextCenter, 0.5}};
  for (const auto& j : justified) {
    for (bool declined : {false, true}) {
      SCOPED_TRACE(j.along);
      sink.calls.clear();
      sink.declineText = declined;
      OdDbTextPtr text = OdDbText::createObject();
      text->setTextStyle(style);
      text->setHeight(2.0);
      text->setWidthFactor(0.8);
      text->setTextString(L"Will");
      text->setHorizontalMode(j.mode);
      // With right or centred justification the text is placed by its alignment point, so its
      // start has to be worked out from its length. That is what ties the justification to the
      // advances.
      text->setAlignmentPoint(OdGePoint3d(9, 3, 0));
      OdGeExtents3d extents;
      // The extents are taken from the entity before it is appended, then compared with the run
      // that the plot produces.
      ASSERT_EQ(text->getGeomExtents(extents), eOk);
      const OdDbObjectId id = append(text);
      ASSERT_EQ(plot(), eOk);
      OdDbEntityPtr(id.safeOpenObject(OdDb::kForWrite))->erase();
      // This holds in the declined rounds too, because the sink records a run before it declines
      // it.
      const SinkCall run = sink.callsOf("text")[0];
      double length = 0;
      for (double advance : run.advances) length += advance;
      // Four full cells at factor 0.8 would be 640 dots and the limit is 448, so advances of one
      // cell a letter could not pass.
      EXPECT_LT(length, 0.8 * 4 * 200 * 0.7) << "narrower than four cells: the face's own advances";
      // For right-aligned text the start plus the whole length must be 900 dots, and for centred
      // text the start plus half of it: the alignment point at x 9.
      EXPECT_NEAR(run.dots[0].x + j.along * length, 900, 1.0) << "the alignment point";
      EXPECT_NEAR(extents.minPoint().x * 100, run.dots[0].x, 1.0) << "the extents start with the run";
      EXPECT_NEAR(extents.maxPoint().x * 100, run.dots[0].x + length, 1.0) << "and end with it";
      if (!declined) continue;
      // The outlines are the built-in font's: a glyph fills a cell half as
      // wide as high about its place.
      const std::vector<int> box = textDotsBox(sink.callsOf("shell")[0].dots);
      const double cell = 0.8 * 200 * 0.5;
      EXPECT_GE(box[0], run.dots[0].x - 1);
      // The start plus the length less the last advance is where the last glyph begins. The box
      // must end past that place, but by less than the 80 dots of a built-in cell.
      EXPECT_LT(box[2], run.dots[0].x + length - run.advances.back() + cell) << "the last glyph at its place";
      EXPECT_GT(box[2], run.dots[0].x + length - run.advances.back()) << "the last glyph at its place";
    }
  }
}

// Single-line text shows its codes as their characters, one advance each;
// the switches of lines under and over show nothing.
TEST_F(PlotVectorizerTest, TextCodesPlotAsTheirCharacters) {
  OdDbTextPtr text = textHO();
  // Here %%u shows nothing, %%d is the degree sign, %%p plus-minus, %%C the diameter sign and %%%
  // a percent sign. Ten characters remain, so ten advances are expected.
  text->setTextString(L"%%u90%%d %%p1 %%C5%%%");
  append(text);
  ASSERT_EQ(plot(), eOk);
  const std::vector<SinkCall> runs = sink.callsOf("text");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, L"90\u00B0 \u00B11 \u00D85%");
  EXPECT_EQ(runs[0].advances.size(), runs[0].text.size());
}

// A font switch in multiline text hands its pieces on in the face it names,
// bold as it says, each character at that face's advance: a TrueType "i"
// is far narrower than the shape font's cell of the height (200 dots).
TEST_F(PlotVectorizerTest, MultilineTextsFontSwitchChangesTheFaceAndItsAdvances) {
  if (!zarnInstalledFontHolds(U'i')) GTEST_SKIP() << "no installed font";
  OdDbMTextPtr text = OdDbMText::createObject();
  // The braces limit the font switch to the middle "ii", and b1 asks for bold and i0 for no
  // italic. The same letters stand before, inside and after it, so a difference in advance comes
  // from the face and not from the text.
  text->setContents(L"ii{\\fArial|b1|i0;ii}ii");
  text->setTextHeight(2.0);
  text->setLocation(OdGePoint3d(1, 3, 0));
  const OdDbObjectId id = append(text);
  ASSERT_EQ(plot(), eOk);
  OdDbEntityPtr(id.safeOpenObject(OdDb::kForWrite))->erase();
  const std::vector<SinkCall> runs = sink.callsOf("text");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].advances, (std::vector<double>{200, 200})) << "the shape font's cells";
  EXPECT_EQ(runs[1].fontFace, L"Arial");
  // 700 and 400 are the usual bold and normal weights of Windows fonts.
  EXPECT_EQ(runs[1].fontWeight, 700);
  ASSERT_EQ(runs[1].advances.size(), 2u);
  EXPECT_GT(runs[1].advances[0], 20);
  EXPECT_LT(runs[1].advances[0], 100) << "the face's own advance";
  EXPECT_EQ(runs[1].dots[0].x, 100 + 400) << "after two cells";
  EXPECT_EQ(runs[2].fontWeight, 400) << "the switch ends with its group";
  // Both switched letters are the same, so twice the first advance gives the end of the middle
  // piece. The tolerance covers rounding of the start to a whole dot.
  EXPECT_NEAR(runs[2].dots[0].x, 500 + 2 * runs[1].advances[0], 1.5) << "after the switched pieces' advances";
}

// ---------------------------------------------------------------- bad input

TEST_F(PlotVectorizerTest, BadInputAnswersACode) {
  KvPlotVectorizer* vectorizer = kvPlotVectorizer();
  // drawLayout is called directly here, since the null sink and the null parameters have to reach
  // the vectorizer themselves.
  EXPECT_EQ(vectorizer->drawLayout(db->getModelSpaceId(), nullptr, &params, nullptr), eNullPtr);
  EXPECT_EQ(vectorizer->drawLayout(db->getModelSpaceId(), &sink, nullptr, nullptr), eNullPtr);
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  // The id is valid but names a line, not the block of a layout, so the type of the opened object
  // has to be checked as well as the id.
  EXPECT_EQ(vectorizer->drawLayout(line, &sink, &params, nullptr), eNotThatKindOfClass);
  // Any error will do for a null id; the test does not fix which one.
  EXPECT_NE(vectorizer->drawLayout(OdDbObjectId(), &sink, &params, nullptr), eOk);
  // All four calls are refused before anything reaches the sink, so a caller gets no half-begun
  // plot along with the error.
  EXPECT_TRUE(sink.calls.empty());
}

}  // namespace
