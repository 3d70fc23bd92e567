#pragma once
// A host session with one drawing for each test of the database helpers,
// entity and block makers, and the checks that every test leaves no object
// open and no result buffer behind.
#include <host/Documents.h>
#include <host/Zarn.h>
#include <drawing/Db.h>

#include <gtest/gtest.h>

#include <memory>

class DbHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session = std::make_unique<ZarnSession>(sessionOptions());
    if (kvDocManagerPtr() && kvDocManagerPtr()->curDocument())
      db = kvDocManagerPtr()->curDocument()->database();
    opensBefore = db ? db->numOpenObjects() : 0;
    buffersBefore = odutRbLiveCount();
  }
  void TearDown() override {
    if (db) {
      EXPECT_EQ(db->numOpenObjects(), opensBefore) << "an object was left open";
    }
    // Objects keep their extended data as result buffers until the drawing goes.
    session.reset();
    EXPECT_EQ(odutRbLiveCount(), buffersBefore) << "a result buffer was left behind";
  }

  virtual ZarnSessionOptions sessionOptions() const { return {}; }

  // A line appended to the block (the current space by default), closed.
  OdDbObjectId addLine(double x = 0.0, OdDbObjectId blockId = OdDbObjectId()) {
    OdDbBlockTableRecordPtr block =
        (blockId.isNull() ? db->currentSpaceId() : blockId).safeOpenObject(OdDb::kForWrite);
    auto* line = new OdDbLine(OdGePoint3d(x, 0, 0), OdGePoint3d(x + 1, 1, 0));
    OdDbObjectId id = block->appendOdDbEntity(line);
    line->close();
    return id;
  }
  // A new named block, closed.
  OdDbObjectId addBlock(const wchar_t* name) {
    OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    auto* block = new OdDbBlockTableRecord;
    block->setName(name);
    OdDbObjectId id = table->add(block);
    block->close();
    return id;
  }
  OdDbObjectIdArray entitiesOf(const OdDbObjectId& blockId) {
    OdDbObjectIdArray ids;
    OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      ids.append(it->objectId());
    return ids;
  }
  OdDbObjectId ownerOf(const OdDbObjectId& id) { return id.safeOpenObject(OdDb::kForRead, true)->ownerId(); }
  void erase(const OdDbObjectId& id) { id.safeOpenObject(OdDb::kForWrite)->erase(); }

  std::unique_ptr<ZarnSession> session;
  OdDbDatabase* db = nullptr;
  int opensBefore = 0;
  long buffersBefore = 0;
};
