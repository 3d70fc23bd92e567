#pragma once
// A fresh drawing for each test, helpers that add entities, and the check
// that every test leaves nothing open.
#include <gtest/gtest.h>
#include <drawing/Db.h>

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = oddbHostApplicationServices()->createDatabase(true);
    ASSERT_EQ(db->numOpenObjects(), 0);
  }
  void TearDown() override {
    if (db) {
      EXPECT_EQ(db->numOpenObjects(), 0) << "an object was left open";
    }
  }

  // Appends to the block (model space by default) and closes the entity.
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
  OdDbObjectId addLine(double x = 0.0) { return addLine(OdGePoint3d(x, 0, 0), OdGePoint3d(x + 1, 1, 0)); }
  // A new layer of the name (closed).
  OdDbObjectId addLayer(const OdString& name) {
    OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    OdDbObjectId id = table->add(layer);
    layer->close();
    return id;
  }
  // A new text style of the name with its glyphs' width factor and oblique angle (closed).
  OdDbObjectId addTextStyle(const OdString& name, double xScale, double oblique) {
    OdDbTextStyleTablePtr table = db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(name);
    style->setXScale(xScale);
    style->setObliquingAngle(oblique);
    OdDbObjectId id = table->add(style);
    style->close();
    return id;
  }
  // The owner, read also from an erased object.
  OdDbObjectId ownerOf(const OdDbObjectId& id) { return id.safeOpenObject(OdDb::kForRead, true)->ownerId(); }
  OdDbObjectIdArray modelSpaceIds(bool sorted = false) {
    OdDbObjectIdArray ids;
    OdDbBlockTableRecordPtr block = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = block->newIterator(true, true, sorted); !it->done(); it->step())
      ids.append(it->objectId());
    return ids;
  }

  OdDbDatabasePtr db;
};
