/*
 * Checks how objects of a database are opened and closed: which modes can be held together, which
 * code a refusal gives, and when an open ends. Plain opens through oddbOpenObject or
 * oddbOpenOdDbEntity need a matching close(), while opens through smart pointers end with the last
 * pointer; both feed the count in numOpenObjects(). Many tests add a line through the fixture,
 * open it one or more times and compare result codes and counts. The exact counts rely on
 * addLine() leaving nothing open.
 */
#include "DbTestSupport.h"

namespace {

using OpenCloseTest = DatabaseTest;

TEST_F(OpenCloseTest, PlainOpensAreCountedUntilClosed) {
  OdDbObjectId id = addLine();
  OdDbObject* first = nullptr;
  OdDbObject* second = nullptr;
  ASSERT_EQ(oddbOpenObject(first, id, OdDb::kForRead), eOk);
  ASSERT_EQ(oddbOpenObject(second, id, OdDb::kForRead), eOk);
  // Both opens hand out the same object; what is counted is the opens, not the pointers.
  EXPECT_EQ(first, second);
  EXPECT_EQ(db->numOpenObjects(), 2);
  first->close();
  EXPECT_EQ(db->numOpenObjects(), 1);
  EXPECT_TRUE(second->isReadEnabled());
  second->close();
  EXPECT_EQ(db->numOpenObjects(), 0);
  // The object stays in the database after the last close, so the pointer can still be asked; only
  // the right to read has gone.
  EXPECT_FALSE(second->isReadEnabled());
}

TEST_F(OpenCloseTest, SmartPointerOpenEndsWithItsLastCopy) {
  OdDbObjectId id = addLine();
  {
    OdDbObjectPtr opened = id.openObject(OdDb::kForWrite);
    ASSERT_FALSE(opened.isNull());
    OdDbLinePtr asLine = opened;  // another reference to the same open
    // Drops one of two references, so the open must live on through asLine.
    opened.release();
    EXPECT_EQ(db->numOpenObjects(), 1);
    EXPECT_TRUE(asLine->isWriteEnabled());
  }
  EXPECT_EQ(db->numOpenObjects(), 0);
}

TEST_F(OpenCloseTest, AReferenceTakenFromAPlainOpenDoesNotCloseIt) {
  OdDbObjectId id = addLine();
  OdDbEntity* entity = nullptr;
  ASSERT_EQ(oddbOpenOdDbEntity(entity, id, OdDb::kForRead), eOk);
  {
    // The array and the cast pointer each take a reference and drop it at the end of the block.
    // Neither made the open, so the count stays at 1 and close() is still due.
    OdArray<OdDbEntityPtr> kept;
    kept.append(entity);
    OdDbCurvePtr curve = OdDbCurve::cast(entity);
  }
  EXPECT_EQ(db->numOpenObjects(), 1);
  entity->close();
}

// One pair of opens on the same object. The first is required to succeed; expected is the result
// of the second.
struct ModeConflict {
  OdDb::OpenMode first;
  OdDb::OpenMode second;
  OdResult expected;
};

class OpenModeTest : public DatabaseTest, public ::testing::WithParamInterface<ModeConflict> {};

TEST_P(OpenModeTest, SecondOpenFollowsTheRules) {
  const ModeConflict& c = GetParam();
  OdDbObjectId id = addLine();
  OdDbObject* first = nullptr;
  OdDbObject* second = nullptr;
  ASSERT_EQ(oddbOpenObject(first, id, c.first), eOk);
  EXPECT_EQ(oddbOpenObject(second, id, c.second), c.expected);
  // A refused second open must not be counted: 2 opens when it is granted, 1 when it is not.
  EXPECT_EQ(db->numOpenObjects(), c.expected == eOk ? 2 : 1);
  if (second)
    second->close();
  first->close();
}

// A refusal names the mode already held, not the one asked for: read then write gives
// eWasOpenForRead. Order matters for notify: write then notify is granted, but notify then write
// is refused.
INSTANTIATE_TEST_SUITE_P(
    Modes, OpenModeTest,
    ::testing::Values(ModeConflict{OdDb::kForRead, OdDb::kForRead, eOk},
                      ModeConflict{OdDb::kForRead, OdDb::kForWrite, eWasOpenForRead},
                      ModeConflict{OdDb::kForWrite, OdDb::kForRead, eWasOpenForWrite},
                      ModeConflict{OdDb::kForWrite, OdDb::kForWrite, eWasOpenForWrite},
                      ModeConflict{OdDb::kForNotify, OdDb::kForWrite, eWasOpenForNotify},
                      ModeConflict{OdDb::kForWrite, OdDb::kForNotify, eOk},
                      ModeConflict{OdDb::kForNotify, OdDb::kForRead, eOk}));

TEST_F(OpenCloseTest, UpgradeNeedsASingleReader) {
  OdDbObjectId id = addLine();
  OdDbObject* first = nullptr;
  OdDbObject* second = nullptr;
  ASSERT_EQ(oddbOpenObject(first, id, OdDb::kForRead), eOk);
  ASSERT_EQ(oddbOpenObject(second, id, OdDb::kForRead), eOk);
  // The refused upgrade leaves both read opens as they were, so the same call succeeds once the
  // other reader has closed.
  EXPECT_EQ(oddbUpgradeOpen(first), eHadMultipleReaders);
  second->close();
  EXPECT_EQ(oddbUpgradeOpen(first), eOk);
  EXPECT_TRUE(first->isWriteEnabled());
  // A downgrade turns the same open back into a read, so one close() is still owed.
  EXPECT_EQ(first->downgradeOpen(), eOk);
  EXPECT_FALSE(first->isWriteEnabled());
  EXPECT_TRUE(first->isReadEnabled());
  first->close();
}

TEST_F(OpenCloseTest, WritingNeedsAWriteOpen) {
  OdDbObjectId id = addLine();
  OdDbLine* line = nullptr;
  ASSERT_EQ(oddbOpenObject(line, id, OdDb::kForRead), eOk);
  // A setter reports a missing write open by throwing, so the failure line after it is reached
  // only if the change went through.
  try {
    line->setStartPoint(OdGePoint3d(5, 5, 5));
    ADD_FAILURE() << "a read open allowed a change";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eNotOpenForWrite);
  }
  line->close();
  EXPECT_THROW(line->startPoint(), OdError);  // closed: not even readable
}

TEST_F(OpenCloseTest, ObjectsOutsideADatabaseNeedNoOpen) {
  OdDbLinePtr line = OdDbLine::createObject();
  EXPECT_TRUE(line->isReadEnabled());
  EXPECT_TRUE(line->isWriteEnabled());
  line->setEndPoint(OdGePoint3d(1, 2, 3));
  // Without a database, close() succeeds and takes nothing away: the end point stays readable,
  // whereas a closed line of a database throws.
  EXPECT_EQ(line->close(), eOk);
  EXPECT_EQ(line->endPoint(), OdGePoint3d(1, 2, 3));
}

TEST_F(OpenCloseTest, FailNextOpenFailsExactlyOneOpenOfEitherStyle) {
  OdDbObjectId id = addLine();
  // Arms one failure. The next open returns this code although nobody holds the line, and the open
  // after it succeeds.
  db->failNextOpen(eWasOpenForWrite);
  OdDbObject* object = nullptr;
  EXPECT_EQ(oddbOpenObject(object, id, OdDb::kForRead), eWasOpenForWrite);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(db->numOpenObjects(), 0);
  ASSERT_EQ(oddbOpenObject(object, id, OdDb::kForRead), eOk);
  object->close();

  db->failNextOpen(eLockViolation);
  // This form returns no result code, so the armed failure shows only as a null pointer.
  EXPECT_TRUE(id.openObject().isNull());
  OdDbObjectPtr pointer;
  EXPECT_EQ(id.openObject(pointer), eOk);
  pointer.release();

  db->failNextOpen(ePermanentlyErased);
  db->failNextOpen(eOk);  // withdrawn
  EXPECT_FALSE(id.openObject().isNull());
}

TEST_F(OpenCloseTest, FailuresOfTheIdItself) {
  OdDbObject* object = nullptr;
  EXPECT_EQ(oddbOpenObject(object, OdDbObjectId(), OdDb::kForRead), eNullObjectId);
  OdDbObjectId id = addLine();
  {
    // Erasing in its own block ends the write open first, so the result below comes from the
    // erasure and not from a conflict of modes.
    OdDbObjectPtr line = id.openObject(OdDb::kForWrite);
    ASSERT_EQ(line->erase(), eOk);
  }
  EXPECT_EQ(oddbOpenObject(object, id, OdDb::kForRead), eWasErased);
  // The last argument allows erased objects to be opened.
  ASSERT_EQ(oddbOpenObject(object, id, OdDb::kForRead, true), eOk);
  object->close();
  try {
    // safeOpenObject() throws the code that the other forms return.
    id.safeOpenObject();
    ADD_FAILURE() << "an erased object opened";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eWasErased);
  }
}

TEST_F(OpenCloseTest, EntityOnLockedLayerRefusesWrite) {
  OdDbObjectId layerId = addLayer(L"Locked");
  OdDbLinePtr line = OdDbLine::createObject();
  // The line joins the layer while it is still unlocked; the lock comes only after the line is in
  // the database.
  line->setLayer(layerId);
  OdDbObjectId id = append(line);
  {
    OdDbLayerTableRecordPtr layer = layerId.safeOpenObject(OdDb::kForWrite);
    layer->setIsLocked(true);
  }
  OdDbEntity* entity = nullptr;
  EXPECT_EQ(oddbOpenOdDbEntity(entity, id, OdDb::kForWrite), eOnLockedLayer);
  ASSERT_EQ(oddbOpenOdDbEntity(entity, id, OdDb::kForRead), eOk);
  // The lock is checked on an upgrade too, so a read open is no way around it.
  EXPECT_EQ(entity->upgradeOpen(), eOnLockedLayer);
  entity->close();
}

// A failed open gives the caller nothing to close, so the open function has to undo its own open
// when the class does not match. The final count of 0 shows that it did.
TEST_F(OpenCloseTest, OpeningAsTheWrongClassClosesAgain) {
  OdDbLayerTableRecord* record = nullptr;
  EXPECT_EQ(oddbOpenObject(record, addLine(), OdDb::kForRead), eNotThatKindOfClass);
  OdDbEntity* entity = nullptr;
  EXPECT_EQ(oddbOpenOdDbEntity(entity, db->getLayerZeroId(), OdDb::kForRead), eNotAnEntity);
  EXPECT_EQ(db->numOpenObjects(), 0);
}

TEST_F(OpenCloseTest, AddedObjectsAreOpenForWriteUntilClosed) {
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  auto* plain = new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  OdDbObjectId plainId;
  ASSERT_EQ(space->appendOdDbEntity(plainId, plain), eOk);
  EXPECT_TRUE(plain->isWriteEnabled());
  // The model space and the new line.
  EXPECT_EQ(db->numOpenObjects(), 2);
  plain->close();
  {
    OdDbCirclePtr made = OdDbCircle::createObject();
    space->appendOdDbEntity(made);
    // The first line is closed by now, so this counts the space and the circle. The circle needs
    // no close(), because its open ends with the smart pointer.
    EXPECT_EQ(db->numOpenObjects(), 2);
  }
  EXPECT_EQ(db->numOpenObjects(), 1);  // the space itself
}

TEST_F(OpenCloseTest, DeletingAnObjectOutsideADatabaseIsTheMakersJob) {
  auto* line = new OdDbLine;
  OdDbLinePtr borrowed = line;  // a temporary reference does not own it
  borrowed.release();
  // Had the released reference deleted the line, this would be a second delete.
  delete line;
}

}  // namespace
