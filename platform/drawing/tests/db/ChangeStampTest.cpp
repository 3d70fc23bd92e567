#include "DbTestSupport.h"

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbChangeStamp.h>

#include <vector>

namespace {

class ChangeStampTest : public DatabaseTest {
 protected:
  void moveLine(const OdDbObjectId& id, double x) {
    OdDbLinePtr line = id.safeOpenObject(OdDb::kForWrite);
    line->setStartPoint(OdGePoint3d(x, 0, 0));
  }
};

TEST_F(ChangeStampTest, ReadingChangesNothingEveryKindOfChangeMovesTheStamp) {
  const OdDbObjectId line = addLine(1);
  const OdDbObjectId other = addLine(2);
  const OdUInt64 added = oddbChangeStamp(line);
  EXPECT_GT(added, 0u);
  EXPECT_GT(oddbChangeStamp(other), added);
  EXPECT_EQ(oddbChangeStamp(db), oddbChangeStamp(other));

  const OdUInt64 before = oddbChangeStamp(db);
  OdDbLinePtr(line.safeOpenObject())->startPoint();
  EXPECT_EQ(oddbChangeStamp(db), before);
  EXPECT_EQ(oddbChangeStamp(line), added);

  moveLine(line, 5);
  const OdUInt64 moved = oddbChangeStamp(line);
  EXPECT_GT(moved, before);
  EXPECT_EQ(oddbChangeStamp(db), moved);
  EXPECT_LT(oddbChangeStamp(other), moved);

  line.safeOpenObject(OdDb::kForWrite)->erase();
  const OdUInt64 erased = oddbChangeStamp(line);
  EXPECT_GT(erased, moved);
  line.safeOpenObject(OdDb::kForWrite, true)->erase(false);
  EXPECT_GT(oddbChangeStamp(line), erased);
  EXPECT_EQ(oddbChangeStamp(OdDbObjectId()), 0u);
}

TEST_F(ChangeStampTest, UndoMovesTheStampsOfWhatItPutsBack) {
  const OdDbObjectId line = addLine(1);
  db->startUndoRecord(L"EDIT");
  moveLine(line, 7);
  const OdDbObjectId added = addLine(3);
  const OdUInt64 spaceBefore = oddbChangeStamp(db->getModelSpaceId());
  const OdUInt64 lineBefore = oddbChangeStamp(line);
  const OdUInt64 addedBefore = oddbChangeStamp(added);
  db->undo();
  EXPECT_EQ(OdDbLinePtr(line.safeOpenObject())->startPoint().x, 1.0);
  EXPECT_GT(oddbChangeStamp(line), lineBefore);
  EXPECT_GT(oddbChangeStamp(db->getModelSpaceId()), spaceBefore);
  EXPECT_GT(oddbChangeStamp(added), addedBefore);
  EXPECT_FALSE(added.isValid());
}

// A block's list edition holds while entities are only appended, and moves
// whenever undo cuts the list or puts the block back from its image: a
// cache that saw an edition may read only what came after its count.
TEST_F(ChangeStampTest, TheEntityListEditionHoldsThroughAppendsAlone) {
  const OdDbObjectId space = db->getModelSpaceId();
  const auto count = [&] { return OdDbBlockTableRecordPtr(space.safeOpenObject())->entityIds().length(); };
  EXPECT_EQ(oddbEntityListEdition(OdDbObjectId()), 0u);
  const OdDbObjectId line = addLine(1);
  EXPECT_EQ(oddbEntityListEdition(line), 0u) << "no block";
  const OdUInt64 first = oddbEntityListEdition(space);
  EXPECT_GT(first, 0u);
  EXPECT_NE(oddbEntityListEdition(db->getPaperSpaceId()), first);

  db->startUndoRecord(L"LINE");
  addLine(2);
  addLine(3);
  EXPECT_EQ(oddbEntityListEdition(space), first);
  db->undo();
  const OdUInt64 cut = oddbEntityListEdition(space);
  EXPECT_NE(cut, first);
  EXPECT_EQ(count(), 1u);

  // Appends and another change of the block: undo puts its image back.
  db->startUndoRecord(L"EDIT");
  addLine(4);
  OdDbBlockTableRecordPtr(space.safeOpenObject(OdDb::kForWrite))->setComments(L"changed");
  addLine(5);
  EXPECT_EQ(oddbEntityListEdition(space), cut);
  db->undo();
  EXPECT_EQ(count(), 1u);
  const OdUInt64 restored = oddbEntityListEdition(space);
  EXPECT_NE(restored, cut);
  EXPECT_NE(restored, first);
}

TEST_F(ChangeStampTest, TheJournalListsWhatChangedSinceAStampUntilItForgets) {
  const OdDbObjectId first = addLine(1);
  const OdDbObjectId second = addLine(2);
  const OdUInt64 since = oddbChangeStamp(db);
  std::vector<OdDbObjectId> changed;
  ASSERT_TRUE(oddbChangedSince(db, since, changed));
  EXPECT_TRUE(changed.empty());
  moveLine(second, 5);
  moveLine(first, 6);
  moveLine(first, 7);
  ASSERT_TRUE(oddbChangedSince(db, since, changed));
  EXPECT_EQ(changed, (std::vector<OdDbObjectId>{second, first}));
  ASSERT_TRUE(oddbChangedSince(db, oddbChangeStamp(second), changed));
  EXPECT_EQ(changed, std::vector<OdDbObjectId>{first});

  // Many changes later the journal no longer reaches back to `since`.
  for (int i = 0; i < 70000; ++i)
    moveLine(i % 2 ? first : second, i);
  EXPECT_FALSE(oddbChangedSince(db, since, changed));
  EXPECT_TRUE(changed.empty());
  ASSERT_TRUE(oddbChangedSince(db, oddbChangeStamp(db) - 1, changed));
  EXPECT_EQ(changed, std::vector<OdDbObjectId>{first});
}

}  // namespace
