/*
 * Checks that aborting a transaction puts the drawing back as it was when the transaction started,
 * and that ending one keeps the changes or hands them to the transaction around it. Lines, layers,
 * a group, header values and blocks are changed and then looked at again. The helpers open and
 * close an object within one call, so nothing is left open when a transaction ends. Only the test
 * of the manager leaves an object open on purpose.
 */
#include "DbTestSupport.h"

namespace {

class TransactionTest : public DatabaseTest {
 protected:
  OdGePoint3d startOf(const OdDbObjectId& id) {
    // The last argument lets erased lines be read as well.
    return OdDbLinePtr(id.safeOpenObject(OdDb::kForRead, true))->startPoint();
  }
  void moveStart(const OdDbObjectId& id, const OdGePoint3d& point) {
    OdDbLinePtr line = id.safeOpenObject(OdDb::kForWrite);
    line->setStartPoint(point);
  }
  void erase(const OdDbObjectId& id) {
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    object->erase();
  }
};

TEST_F(TransactionTest, AbortPutsChangedObjectsBack) {
  OdDbObjectId line = addLine(OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, 6));
  OdDbObjectId other = addLine(7);
  db->startTransaction();
  moveStart(line, OdGePoint3d(10, 10, 10));
  // The second change must not replace what was kept at the first: the abort goes back to (1, 2,
  // 3), not to (10, 10, 10).
  moveStart(line, OdGePoint3d(20, 20, 20));
  erase(other);
  EXPECT_EQ(db->abortTransaction(), eOk);
  EXPECT_EQ(startOf(line), OdGePoint3d(1, 2, 3));
  EXPECT_FALSE(other.isErased());
  EXPECT_EQ(db->numActiveTransactions(), 0);
}

TEST_F(TransactionTest, AbortTakesAddedObjectsOut) {
  const OdDbHandle seed = db->handseed();
  db->startTransaction();
  OdDbObjectId added = addLine(3);
  OdDbObjectId layer = addLayer(L"Temporary");
  EXPECT_EQ(db->abortTransaction(), eOk);
  EXPECT_FALSE(added.isValid());
  EXPECT_FALSE(layer.isValid());
  EXPECT_TRUE(modelSpaceIds().isEmpty());
  EXPECT_FALSE(OdDbLayerTablePtr(db->getLayerTableId().safeOpenObject())->has(L"Temporary"));
  OdDbObject* object = nullptr;
  // The id can still be asked about, but its object is gone for good, unlike one that was merely
  // erased.
  EXPECT_EQ(oddbOpenObject(object, added, OdDb::kForRead), ePermanentlyErased);
  // Handles given out are not given again.
  EXPECT_GT(static_cast<OdUInt64>(db->handseed()), static_cast<OdUInt64>(seed));
  EXPECT_NE(addLine(4).getHandle(), added.getHandle());
}

TEST_F(TransactionTest, AbortRestoresDictionariesGroupsAndHeader) {
  OdDbObjectId line = addLine();
  const OdDbObjectId layerZero = db->getCLAYER();
  OdDbObjectId walls = addLayer(L"Walls");
  db->startTransaction();
  db->setCLAYER(walls);
  {
    OdDbDictionaryPtr groups = db->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbGroupPtr group = OdDbGroup::createObject();
    // Joining a group makes the group a persistent reactor of the line, so the abort has to repair
    // the line as well as the dictionary.
    group->append(line);
    groups->setAt(L"Temporary", group);
    group->close();
  }
  EXPECT_FALSE(OdDbObjectPtr(line.safeOpenObject())->getPersistentReactors().isEmpty());
  db->abortTransaction();
  EXPECT_EQ(db->getCLAYER(), layerZero);
  EXPECT_FALSE(OdDbDictionaryPtr(db->getGroupDictionaryId().safeOpenObject())->has(L"Temporary"));
  EXPECT_TRUE(OdDbObjectPtr(line.safeOpenObject())->getPersistentReactors().isEmpty());
}

TEST_F(TransactionTest, EndKeepsTheChanges) {
  OdDbObjectId line = addLine();
  db->startTransaction();
  moveStart(line, OdGePoint3d(5, 5, 5));
  OdDbObjectId added = addLine(8);
  EXPECT_EQ(db->endTransaction(), eOk);
  EXPECT_EQ(startOf(line), OdGePoint3d(5, 5, 5));
  EXPECT_TRUE(added.isValid());
  // The transaction is already over, so a further end or abort has nothing to act on and says so.
  EXPECT_EQ(db->endTransaction(), eNoActiveTransactions);
  EXPECT_EQ(db->abortTransaction(), eNoActiveTransactions);
}

TEST_F(TransactionTest, InnerTransactionsAbortTheirOwnPart) {
  OdDbObjectId line = addLine(OdGePoint3d(1, 1, 1), OdGePoint3d(2, 2, 2));
  db->startTransaction();
  moveStart(line, OdGePoint3d(10, 0, 0));
  OdDbObjectId outerLine = addLine(5);
  db->startTransaction();
  moveStart(line, OdGePoint3d(20, 0, 0));
  moveStart(outerLine, OdGePoint3d(30, 0, 0));
  OdDbObjectId innerLine = addLine(6);
  EXPECT_EQ(db->numActiveTransactions(), 2);
  db->abortTransaction();
  // The inner abort goes back to the state at the inner start, x = 10, and not to the one before
  // the outer transaction.
  EXPECT_EQ(startOf(line), OdGePoint3d(10, 0, 0));
  EXPECT_EQ(startOf(outerLine), OdGePoint3d(5, 0, 0));
  EXPECT_FALSE(innerLine.isValid());
  EXPECT_TRUE(outerLine.isValid());

  db->startTransaction();
  moveStart(line, OdGePoint3d(40, 0, 0));
  db->endTransaction();  // handed to the outer transaction
  db->abortTransaction();
  // The move to 40 was ended inside, yet the outer abort takes it back along with the move to 10.
  EXPECT_EQ(startOf(line), OdGePoint3d(1, 1, 1));
  EXPECT_FALSE(outerLine.isValid());
}

// Appends are recorded as the count before them; an aborted transaction
// must still give the block its list back, also when an inner transaction
// changed the block in another way and handed that to it.
TEST_F(TransactionTest, AbortGivesTheBlockItsListBackAfterAppends) {
  OdDbObjectId kept = addLine(1);
  auto setComments = [&](const OdString& comments) {
    OdDbBlockTableRecordPtr block = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    block->setComments(comments);
  };
  auto comments = [&] { return OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject())->comments(); };
  setComments(L"kept");

  db->startTransaction();
  OdDbObjectId outer = addLine(2);
  db->startTransaction();
  OdDbObjectId inner = addLine(3);
  // Another kind of change between two appends, so that the inner transaction hands over more than
  // a count.
  setComments(L"inner");
  OdDbObjectId later = addLine(4);
  EXPECT_EQ(db->endTransaction(), eOk);
  db->startTransaction();
  OdDbObjectId aborted = addLine(5);
  EXPECT_EQ(db->abortTransaction(), eOk);
  EXPECT_FALSE(aborted.isValid());
  // The four are kept, outer, inner and later. The fifth line went with its own transaction.
  EXPECT_EQ(modelSpaceIds().length(), 4u) << "the inner abort took only its own append";
  EXPECT_EQ(db->abortTransaction(), eOk);

  ASSERT_EQ(modelSpaceIds().length(), 1u);
  EXPECT_EQ(modelSpaceIds()[0], kept);
  EXPECT_EQ(comments(), OdString(L"kept"));
  for (const OdDbObjectId& gone : {outer, inner, later})
    EXPECT_FALSE(gone.isValid());
  const OdDbObjectId next = addLine(6);
  ASSERT_EQ(modelSpaceIds().length(), 2u);
  EXPECT_EQ(modelSpaceIds()[1], next) << "appends go on after an abort";
}

TEST_F(TransactionTest, ObjectsGotThroughTheManagerCloseWithTheTransaction) {
  OdDbObjectId line = addLine();
  OdDbTransactionManager* manager = db->transactionManager();
  OdDbObject* object = nullptr;
  EXPECT_EQ(manager->getObject(object, line, OdDb::kForRead), eNoActiveTransactions);
  manager->startTransaction();
  ASSERT_EQ(manager->getObject(object, line, OdDb::kForRead), eOk);
  OdDbObject* again = nullptr;
  // Asking for write on an object the transaction already holds for read raises its mode and gives
  // the same pointer.
  ASSERT_EQ(manager->getObject(again, line, OdDb::kForWrite), eOk);
  EXPECT_EQ(again, object);
  EXPECT_TRUE(object->isWriteEnabled());
  static_cast<OdDbLine*>(object)->setStartPoint(OdGePoint3d(7, 7, 7));
  // Got twice, the object still counts as open once.
  EXPECT_EQ(db->numOpenObjects(), 1);
  // Nobody calls close on the object; the transaction does it, and its pointers must not be used
  // after this.
  manager->abortTransaction();
  EXPECT_EQ(db->numOpenObjects(), 0);
  EXPECT_EQ(startOf(line), OdGePoint3d(0, 0, 0));
}

TEST_F(TransactionTest, AbortOfAnErasedBlockRestoresItsEntities) {
  OdDbObjectId blockId;
  {
    OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"Door");
    blockId = table->add(block);
    block->close();
  }
  OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), blockId);
  db->startTransaction();
  erase(blockId);
  // Erasing the block erases the entities in it, so the abort has to bring back both.
  EXPECT_TRUE(line.isErased());
  db->abortTransaction();
  EXPECT_FALSE(blockId.isErased());
  EXPECT_FALSE(line.isErased());
}

}  // namespace
