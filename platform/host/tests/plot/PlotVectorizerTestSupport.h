#pragma once
// A fresh drawing for each vectorizer test, the record a page drawing
// hands over, and a recording sink at 100 dots per drawing unit. Every
// test ends with nothing open, every bracket and clip closed.
#include "RecordingSink.h"

#include <host/PlotVectorizer.h>

#include <drawing/Db.h>
#include <drawing/DbLayerTable.h>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

// A point in drawing units as the sink's dot, and dots as text for a
// failure's message.
inline POINT toDot(double x, double y) {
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
    if (db)
      EXPECT_EQ(db->numOpenObjects(), 0) << "an object was left open";
    EXPECT_TRUE(sink.bracketsMatched);
    EXPECT_EQ(sink.openObjects, 0) << "every beginObject has its endObject";
    EXPECT_EQ(sink.openClips, 0) << "every clip is popped";
  }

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

  OdDbObjectId addBlock(const OdString& name) {
    OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    return table->add(block);
  }

  OdResult plot(OdDbObjectId blockId = OdDbObjectId()) {
    return kvPlotVectorizer()->drawLayout(blockId.isNull() ? db->getModelSpaceId() : blockId, &sink, &params,
                                          nullptr);
  }

  OdDbDatabasePtr db;
  RecordingSink sink;
  KvPlotVectorizeParams params;
};

inline double distance(const POINT& a, double x, double y) {
  return std::hypot(a.x - x, a.y - y);
}
