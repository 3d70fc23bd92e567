/*
 * Checks the order in which model space draws its entities: with no table, after moves, with a
 * partial order, after a later addition, and where the table is kept. The fixture adds five lines
 * and turns letters into ids and back, so that orders read as strings. Tests get the table from
 * the open block, change it and close it themselves, since it comes as a plain pointer. The result
 * is read from the table, through modelSpaceIds, or both.
 */
#include "DbTestSupport.h"

#include <set>

namespace {

class SortentsTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    for (int i = 0; i < 5; ++i)
      ids.append(addLine(i));
  }
  // Each letter is an offset from 'A' into ids: "DB" gives ids[3], then ids[1]. The order of the
  // letters is kept, and each must stand for an id already in ids.
  OdDbObjectIdArray pick(const char* letters) {
    OdDbObjectIdArray picked;
    for (const char* letter = letters; *letter; ++letter)
      picked.append(ids[static_cast<unsigned>(*letter - 'A')]);
    return picked;
  }
  OdString lettersOf(const OdDbObjectIdArray& order) {
    OdString letters;
    for (const OdDbObjectId& id : order) {
      OdDbObjectIdArray::size_type index = 0;
      // An id that is not in ids becomes '?', so a stray entity shows in the compared string
      // instead of dropping out.
      letters += ids.find(id, index) ? OdChar(L'A' + index) : OdChar(L'?');
    }
    return letters;
  }
  OdDbObjectIdArray ids;  // A to E, drawn in that order at first
};

TEST_F(SortentsTest, WithoutATableEntitiesAreDrawnAsAdded) {
  EXPECT_EQ(lettersOf(modelSpaceIds(true)), L"ABCDE");
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
  OdDbSortentsTable* table = nullptr;
  EXPECT_EQ(space->getSortentsTable(table, OdDb::kForRead), eKeyNotFound);
  // Allowed to create the table, the block must be open for write, and here it is open for read.
  EXPECT_EQ(space->getSortentsTable(table, OdDb::kForRead, true), eNotOpenForWrite);
}

struct Move {
  const char* name;
  const char* moved;
  char target;  // for above and below
  const char* expected;
};

class SortentsMoveTest : public SortentsTest, public ::testing::WithParamInterface<Move> {};

TEST_P(SortentsMoveTest, MovesKeepTheMovedInTheirOrder) {
  const Move& move = GetParam();
  {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbSortentsTable* table = nullptr;
    ASSERT_EQ(space->getSortentsTable(table, OdDb::kForWrite, true), eOk);
    const OdString name(move.name);
    const OdDbObjectIdArray moved = pick(move.moved);
    // Whatever is not top, bottom or above falls through to moveBelow, so a new kind of move needs
    // a branch of its own.
    OdResult status = name == L"top"      ? table->moveToTop(moved)
                      : name == L"bottom" ? table->moveToBottom(moved)
                      : name == L"above"  ? table->moveAbove(moved, ids[static_cast<unsigned>(move.target - 'A')])
                                          : table->moveBelow(moved, ids[static_cast<unsigned>(move.target - 'A')]);
    EXPECT_EQ(status, eOk);
    OdDbObjectIdArray full;
    table->getFullDrawOrder(full);
    EXPECT_EQ(lettersOf(full), OdString(move.expected));
    // The sort handles are the block's own handles dealt out again.
    std::set<OdUInt64> own, dealt;
    for (const OdDbObjectId& id : ids) {
      OdDbHandle handle;
      table->getSortHandle(id, handle);
      own.insert(id.getHandle());
      dealt.insert(handle);
    }
    // Equal sets also rule out a handle dealt twice: with five entities, one repeat would leave
    // only four in dealt.
    EXPECT_EQ(own, dealt);
    table->close();
  }
  EXPECT_EQ(lettersOf(modelSpaceIds(true)), OdString(move.expected));
  EXPECT_EQ(lettersOf(modelSpaceIds(false)), L"ABCDE");
}

// Top with "DB": taking B and D out of ABCDE leaves ACE, and they follow as B, D, their order in
// the drawing and not that of the argument. Above D with "AB": CDE becomes CDABE.
INSTANTIATE_TEST_SUITE_P(Moves, SortentsMoveTest,
                         ::testing::Values(Move{"top", "DB", 0, "ACEBD"}, Move{"bottom", "DB", 0, "BDACE"},
                                           Move{"above", "AB", 'D', "CDABE"}, Move{"below", "E", 'B', "AEBCD"}));

TEST_F(SortentsTest, RelativeOrderAndComparisons) {
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbSortentsTable* table = nullptr;
  ASSERT_EQ(space->getSortentsTable(table, OdDb::kForWrite, true), eOk);
  table->moveToBottom(pick("E"));
  bool before = false;
  EXPECT_EQ(table->firstEntityIsDrawnBeforeSecond(ids[4], ids[0], before), eOk);
  EXPECT_TRUE(before);
  // The full order is now EABCD. The array is sorted in place, so CAE comes back as EAC.
  OdDbObjectIdArray subset = pick("CAE");
  EXPECT_EQ(table->getRelativeDrawOrder(subset), eOk);
  EXPECT_EQ(lettersOf(subset), L"EAC");
  // Only the places of the entities given are dealt out again: A and C hold the second and fourth
  // of EABCD, so C takes the second, A the fourth, and E, B and D stay.
  EXPECT_EQ(table->setRelativeDrawOrder(pick("CA")), eOk);
  OdDbObjectIdArray full;
  table->getFullDrawOrder(full);
  EXPECT_EQ(lettersOf(full), L"ECBAD");
  // An entity of another block is refused.
  OdDbObjectIdArray foreign{db->getLayerZeroId()};
  EXPECT_EQ(table->moveToTop(foreign), eInvalidInput);
  EXPECT_EQ(table->getRelativeDrawOrder(foreign), eInvalidInput);
  table->close();
}

TEST_F(SortentsTest, EntitiesAddedLaterAreDrawnLast) {
  {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbSortentsTable* table = nullptr;
    ASSERT_EQ(space->getSortentsTable(table, OdDb::kForWrite, true), eOk);
    table->moveToTop(pick("A"));
    table->close();
  }
  // The new id joins ids so that lettersOf can call it F.
  ids.append(addLine(9));
  EXPECT_EQ(lettersOf(modelSpaceIds(true)), L"BCDEAF");
}

TEST_F(SortentsTest, TableLivesInTheBlocksExtensionDictionary) {
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbSortentsTable* table = nullptr;
  // The table is wanted for read only, but the block is open for write because the table has yet
  // to be made.
  ASSERT_EQ(space->getSortentsTable(table, OdDb::kForRead, true), eOk);
  EXPECT_EQ(table->blockId(), db->getModelSpaceId());
  const OdDbObjectId tableId = table->objectId();
  table->close();
  OdDbDictionaryPtr dictionary = space->extensionDictionary().safeOpenObject();
  EXPECT_EQ(dictionary->getAt(L"ACAD_SORTENTS"), tableId);
}

}  // namespace
