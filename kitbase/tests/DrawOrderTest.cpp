/*
 * Runs three draw order sorts through the same tests by wrapping each in a callable that takes ids
 * and returns them sorted. The fixture adds lines a, b and c in that order, so their handles
 * ascend, and moveToTop then changes the order through the current space's sort table. What the
 * sorts do differently, such as with null ids, a single id or ids from outside the space, is
 * tested on the plain fixture without the parameter.
 */
#include <kitbase/utils/DrawOrder.h>

#include "DbHelpersTestSupport.h"

#include <functional>
#include <ostream>

namespace {

// The three sorts side by side: each puts ids in the current space's draw order.
struct DrawOrderSort {
  const char* name;
  std::function<OdDbObjectIdArray(const OdDbObjectIdArray&)> sort;
};
// Test listings name the case, not its bytes.
void PrintTo(const DrawOrderSort& c, std::ostream* os) { *os << c.name; }

const DrawOrderSort kSorts[] = {
    {"InTransaction",
     [](OdDbObjectIdArray ids) {
       jwutads::sortAarryByDrawOrder(ids);
       return ids;
     }},
    {"Direct",
     [](OdDbObjectIdArray ids) {
       jwutads::sortAarryByDrawOrder2(ids);
       return ids;
     }},
    {"ByWalk",
     [](const OdDbObjectIdArray& ids) {
       OdDbObjectIdArray out;
       jwutads::sortObjectidAarryByDrawOrder(ids, out);
       return out;
     }},
};

class DrawOrderEdges : public DbHelpersTest {
 protected:
  void SetUp() override {
    DbHelpersTest::SetUp();
    a = addLine(0);
    b = addLine(1);
    c = addLine(2);
  }
  void moveToTop(const OdDbObjectId& id) {
    OdDbBlockTableRecordPtr space = db->currentSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbSortentsTable* table = nullptr;
    // The last argument asks for the table to be made if the space has none.
    ASSERT_EQ(space->getSortentsTable(table, OdDb::kForWrite, true), eOk);
    table->moveToTop({id});
    table->close();
  }

  OdDbObjectId a, b, c;
};

class DrawOrder : public DrawOrderEdges, public ::testing::WithParamInterface<DrawOrderSort> {
 protected:
  OdDbObjectIdArray sort(const OdDbObjectIdArray& ids) { return GetParam().sort(ids); }
};

TEST_P(DrawOrder, WithoutATableFollowsTheHandles) {
  EXPECT_EQ(sort({c, a, b}), (OdDbObjectIdArray{a, b, c}));
}

TEST_P(DrawOrder, FollowsTheDrawOrderTable) {
  moveToTop(a);
  EXPECT_EQ(sort({a, b, c}), (OdDbObjectIdArray{b, c, a}));
  EXPECT_EQ(sort({c, a}), (OdDbObjectIdArray{c, a}));
  EXPECT_EQ(db->numActiveTransactions(), 0);
}

TEST_P(DrawOrder, FollowsTheCurrentSpace) {
  db->setTilemode(false);
  OdDbObjectId p = addLine(0), q = addLine(1);
  moveToTop(p);
  EXPECT_EQ(sort({p, q}), (OdDbObjectIdArray{q, p}));
}

TEST_P(DrawOrder, ASpaceThatCannotBeOpenedChangesNothing) {
  db->failNextOpen(eWasOpenForWrite);
  OdDbObjectIdArray unchanged{c, a, b};
  OdDbObjectIdArray sorted = sort(unchanged);
  // The armed error is reset, since a later open would otherwise meet it. The in-place sorts hand
  // back the array as it was, the walk an output it added nothing to.
  db->failNextOpen(eOk);
  EXPECT_TRUE(sorted == unchanged || sorted.isEmpty());
  EXPECT_EQ(db->numActiveTransactions(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sorts, DrawOrder, ::testing::ValuesIn(kSorts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawOrderEdges, TheWalkAppendsOnlyMembersOfTheCurrentSpace) {
  OdDbObjectId inBlock = addLine(5, addBlock(L"Door"));
  OdDbObjectId erased = addLine(6);
  erase(erased);
  OdDbObjectIdArray out{inBlock};  // appended to
  jwutads::sortObjectidAarryByDrawOrder({erased, c, inBlock, a}, out);
  // inBlock was in the output beforehand and is not added again; erased is skipped, and c and a
  // come out in the space's order.
  EXPECT_EQ(out, (OdDbObjectIdArray{inBlock, a, c}));
  for (const OdDbObjectId& id : {a, c, inBlock, erased})
    EXPECT_EQ(id.getFlags(0x1000), 0u) << "marker cleared";
}

TEST_F(DrawOrderEdges, TheWalkLeavesOutAloneForASingleId) {
  OdDbObjectIdArray out{b};
  jwutads::sortObjectidAarryByDrawOrder({a}, out);
  EXPECT_EQ(out, (OdDbObjectIdArray{b}));
}

TEST_F(DrawOrderEdges, NullIdsGoLastOrStayInPlace) {
  OdDbObjectIdArray ids{c, OdDbObjectId(), a, b};
  jwutads::sortAarryByDrawOrder(ids);
  EXPECT_EQ(ids, (OdDbObjectIdArray{a, b, c, OdDbObjectId()}));

  // Neighbours swap only while both are set: the null id splits the passes.
  OdDbObjectIdArray neighbours{c, OdDbObjectId(), b, a};
  jwutads::sortAarryByDrawOrder2(neighbours);
  // b and a follow the null, so they can swap; c cannot pass it and stays first, though its handle
  // is higher than both.
  EXPECT_EQ(neighbours, (OdDbObjectIdArray{c, OdDbObjectId(), a, b}));
}

}  // namespace
