#include "DbTestSupport.h"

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
