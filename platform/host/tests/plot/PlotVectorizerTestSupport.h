/*
 * Builds a small drawing through the database interface, plots one of its blocks and leaves the
 * test to read what reached the sink. The helpers that add to the drawing return ids, so a test
 * reopens an object when it wants to change it. The base fixture checks after the test body that
 * nothing stayed open or unbalanced; the derived one adds a sheet whose viewport shows model space
 * at full size.
 */
#pragma once
// A fresh drawing for each vectorizer test, the record a page drawing
// hands over, and a recording sink at 100 dots per drawing unit. Every
// test ends with nothing open, every bracket and clip closed.
#include "RecordingSink.h"

#include <host/PlotVectorizer.h>

#include <drawing/Db.h>
#include <drawing/DbHatch.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLayoutManager.h>
#include <drawing/DbLinetypeTable.h>
#include <drawing/DbViewport.h>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

// A point in drawing units as the sink's dot, and dots as text for a
// failure's message.
inline POINT toDot(double x, double y) {
  // The factor must agree with the sink's default of 0.01 units per dot; 2.5,-1 becomes dot
  // 250,-100, with y not flipped.
  return POINT{static_cast<LONG>(std::lround(x * 100.0)), static_cast<LONG>(std::lround(y * 100.0))};
}
inline std::string shown(const std::vector<POINT>& dots) {
  std::ostringstream out;
  for (const POINT& d : dots)
    out << "(" << d.x << "," << d.y << ")";
  return out.str();
}

class PlotVectorizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = oddbHostApplicationServices()->createDatabase(true);
    ASSERT_NE(kvPlotVectorizer(), nullptr) << "the host registers its graphics system service";
  }
  void TearDown() override {
    // TearDown runs even after a fatal failure in SetUp, so db can still be null here.
    if (db) {
      EXPECT_EQ(db->numOpenObjects(), 0) << "an object was left open";
    }
    EXPECT_TRUE(sink.bracketsMatched);
    EXPECT_EQ(sink.openObjects, 0) << "every beginObject has its endObject";
    EXPECT_EQ(sink.openClips, 0) << "every clip is popped";
  }

  // A null blockId means model space. The entity is closed here; later changes go through the
  // returned id, as ViewportPlot does to switch its viewport on.
  OdDbObjectId append(OdDbEntity* entity, OdDbObjectId blockId = OdDbObjectId()) {
    OdDbBlockTableRecordPtr block =
        (blockId.isNull() ? db->getModelSpaceId() : blockId).safeOpenObject(OdDb::kForWrite);
    OdDbObjectId id = block->appendOdDbEntity(entity);
    entity->close();
    return id;
  }
  OdDbObjectId addLine(const OdGePoint3d& from, const OdGePoint3d& to, OdDbObjectId blockId = OdDbObjectId()) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    return append(line, blockId);
  }
  OdDbObjectId addLayer(const OdString& name, OdInt16 colorIndex) {
    OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    layer->setColor(OdCmColor::fromIndex(colorIndex));
    OdDbObjectId id = table->add(layer);
    layer->close();
    return id;
  }

  // A linetype of those dash lengths (gaps negative, dots 0).
  OdDbObjectId addLinetype(const OdString& name, const std::vector<double>& dashes) {
    OdDbLinetypeTablePtr table = db->getLinetypeTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::createObject();
    record->setName(name);
    // The count goes first, so that each index written below lies within it.
    record->setNumDashes(static_cast<int>(dashes.size()));
    for (size_t i = 0; i < dashes.size(); ++i)
      record->setDashLengthAt(static_cast<int>(i), dashes[i]);
    return table->add(record);
  }
  // A user-defined hatch of lines along x, 1 apart, over 0,0 to 10,10.
  static OdDbHatchPtr hatchOfLines() {
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->setPattern(OdDbHatch::kUserDefined, L"_USER");
    hatch->setPatternAngle(0.0);
    hatch->setPatternSpace(1.0);
    OdDbHatch::PatternLine family;
    family.offset = OdGeVector2d(0, 1);
    hatch->setPatternLines({family});
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. The empty last list gives the corners no bulges.
    EXPECT_EQ(hatch->appendLoop(OdDbHatch::kPolyline | OdDbHatch::kExternal, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {}),
              eOk);
    return hatch;
  }

  OdDbObjectId addBlock(const OdString& name) {
    OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    return table->add(block);
  }

  // Calls add to the same sink, so a second plot in one test appends its calls to those of the
  // first.
  OdResult plot(OdDbObjectId blockId = OdDbObjectId()) {
    return kvPlotVectorizer()->drawLayout(blockId.isNull() ? db->getModelSpaceId() : blockId, &sink, &params,
                                          nullptr);
  }

  OdDbDatabasePtr db;
  RecordingSink sink;
  KvPlotVectorizeParams params;
};

// A layout "Sheet" with a viewport 10 x 10 about 5,5 onto model space's
// 0,0 to 10,10.
class ViewportPlot : public PlotVectorizerTest {
 protected:
  void SetUp() override {
    PlotVectorizerTest::SetUp();
    ASSERT_EQ(OdDbLayoutManager::createLayout(db, L"Sheet", nullptr, &sheet), eOk);
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint(OdGePoint3d(5, 5, 0));
    viewport->setWidth(10);
    viewport->setHeight(10);
    viewport->setViewCenter(OdGePoint2d(5, 5));
    // View height 10 in a viewport 10 high gives scale 1, and both centres are 5,5, so model point
    // 3,4 lands on sheet point 3,4.
    viewport->setViewHeight(10);
    viewportId = append(viewport, sheet);
    // append closed the viewport, so it is opened again; the temporary pointer lets go of it at
    // the end of the statement, which keeps the count in TearDown at 0.
    OdDbViewportPtr(viewportId.safeOpenObject(OdDb::kForWrite))->setOn();
  }
  OdDbObjectId sheet, viewportId;
};

// Measured in dots, not drawing units: dot 300,400 is 500 away from 0,0.
inline double distance(const POINT& a, double x, double y) {
  return std::hypot(a.x - x, a.y - y);
}
