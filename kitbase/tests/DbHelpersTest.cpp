// The smaller database helpers: block contents, lookups, the annotative
// marker, freeing arrays of new objects and the scope guard.
#include <kitbase/utils/AnnotativeMarker.h>
#include <kitbase/utils/BlockContents.h>
#include <kitbase/utils/DbLookup.h>
#include <kitbase/utils/KvxLocalVarMgr.h>
#include <kitbase/utils/VoidPtrArrays.h>

#include <host/Selection.h>
#include <drawing/GeLineSeg3d.h>
#include <ostream>

#include "DbHelpersTestSupport.h"

namespace {

using BlockContents = DbHelpersTest;

// Three lines go into the block and one is erased, which leaves 2. Zero stands for an empty block,
// an id that is no block, a null id and a failed open alike, so a caller cannot tell these apart
// by the count.
TEST_F(BlockContents, CountsTheEntitiesThatAreNotErased) {
  OdDbObjectId door = addBlock(L"Door");
  addLine(0, door);
  OdDbObjectId gone = addLine(1, door);
  addLine(2, door);
  erase(gone);
  EXPECT_EQ(jwutads::getBlockTableRecordEntitysCount(door), 2);
  EXPECT_EQ(jwutads::getBlockTableRecordEntitysCount(db->getModelSpaceId()), 0);
  EXPECT_EQ(jwutads::getBlockTableRecordEntitysCount(db->getLayerZeroId()), 0) << "no block";
  EXPECT_EQ(jwutads::getBlockTableRecordEntitysCount(OdDbObjectId()), 0);
  db->failNextOpen(eWasOpenForWrite);
  EXPECT_EQ(jwutads::getBlockTableRecordEntitysCount(door), 0);
  // Clears the injected failure, so that it cannot hit a later open if the call did not use it up.
  db->failNextOpen(eOk);
}

// State handed through the walk's void pointer. A default stopAt is the null id, which matches no
// entity, so such a walk runs to the end.
struct Walk {
  OdDbObjectIdArray seen;
  OdDbObjectId stopAt;
};

// Returning true stops the walk. The id is recorded before the comparison, so the entity stopped
// at is still in seen.
bool visit(const OdDbObjectId& id, void* data) {
  auto* walk = static_cast<Walk*>(data);
  walk->seen.append(id);
  return id == walk->stopAt;
}

TEST_F(BlockContents, WalksInOrderUntilTheCallbackStops) {
  OdDbObjectId a = addLine(0), b = addLine(1), c = addLine(2);
  erase(b);
  Walk all;
  EXPECT_EQ(jwutads::travelBlockTableRecord(db->getModelSpaceId(), visit, &all), eOk);
  EXPECT_EQ(all.seen, (OdDbObjectIdArray{a, c}));

  // Stops at the first entity, so c is never visited; stopping early still counts as eOk. This
  // call takes a record the test has opened itself, where the one above takes an id.
  Walk first{{}, a};
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
  EXPECT_EQ(jwutads::travelBlockTableRecord(space.get(), visit, &first), eOk);
  EXPECT_EQ(first.seen, (OdDbObjectIdArray{a}));
}

// A missing callback is no error, just a walk that does nothing. The three bad blocks each have
// their own code: null id, id of another class, null record.
TEST_F(BlockContents, WalkFailuresAndNoCallback) {
  Walk walk;
  EXPECT_EQ(jwutads::travelBlockTableRecord(db->getModelSpaceId(), nullptr, &walk), eOk);
  EXPECT_EQ(jwutads::travelBlockTableRecord(OdDbObjectId(), visit, &walk), eNullObjectId);
  EXPECT_EQ(jwutads::travelBlockTableRecord(db->getLayerZeroId(), visit, &walk), eNotThatKindOfClass);
  EXPECT_EQ(jwutads::travelBlockTableRecord(static_cast<OdDbBlockTableRecord*>(nullptr), visit, &walk),
            eNullObjectPointer);
  EXPECT_TRUE(walk.seen.isEmpty());
}

using Lookups = DbHelpersTest;

TEST_F(Lookups, FindsADocumentByItsFileWithoutRegardToCase) {
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* first = documents->curDocument();
  KvApDocument* second = documents->newDocument(L"c:\\a.dwg");
  EXPECT_EQ(jwutads::findDwgDoc(L"C:\\A.DWG"), second);
  EXPECT_EQ(jwutads::findDwgDoc(first->fileName()), first);
  EXPECT_EQ(jwutads::findDwgDoc(L"C:\\B.DWG"), nullptr);
  EXPECT_EQ(jwutads::findDwgDoc(nullptr), nullptr);
  // Leaves the first document active for tear-down, since the fixture's db is the database of that
  // one.
  documents->activateDocument(first);
}

TEST_F(Lookups, FindsALayerByName) {
  EXPECT_EQ(jwutads::layerName2Id(L"0"), db->getLayerZeroId());
  EXPECT_TRUE(jwutads::layerName2Id(L"Walls").isNull());
  EXPECT_TRUE(jwutads::layerName2Id(L"").isNull());
  EXPECT_TRUE(jwutads::layerName2Id(nullptr).isNull());
}

// Builds the six-item marker: application name, text, opening brace, two 16-bit numbers, closing
// brace. The caller owns the list and has to free it with odutRelRb.
resbuf* marker(short first, short second) {
  return odutBuildList(1001, L"AcadAnnotative", 1000, L"AnnotativeData", 1002, L"{", 1070, first, 1070,
                       second, 1002, L"}", 0);
}

using AnnotativeMarker = DbHelpersTest;

TEST_F(AnnotativeMarker, IsWrittenWithOneAndZero) {
  OdDbObjectPtr line = addLine(0).safeOpenObject(OdDb::kForWrite);
  EXPECT_TRUE(jwutads::addAnnotative(line.get()));
  resbuf* written = line->xData(L"AcadAnnotative");
  resbuf* expected = marker(1, 0);
  int items = 0;
  // Runs until both lists have ended, so a difference in length reaches the ASSERT before a null
  // item is read. Only the item types are compared here, not their values.
  for (resbuf *w = written, *e = expected; w || e; w = w->rbnext, e = e->rbnext, ++items) {
    ASSERT_TRUE(w && e) << "item " << items;
    EXPECT_EQ(w->restype, e->restype) << "item " << items;
  }
  EXPECT_EQ(items, 6);
  EXPECT_FALSE(jwutads::kvIsAnnotative(written)) << "1 and 0 is not 1 and 1";
  // The list from xData belongs to the caller; without this release the fixture would count its
  // buffers as left behind.
  odutRelRb(written);
  odutRelRb(expected);
  EXPECT_FALSE(jwutads::addAnnotative(nullptr));
}

// The list is made by a function because the parameters are created before a test body runs. Each
// test thus builds its own buffers within its session and frees them itself.
struct MarkerCase {
  const char* what;
  std::function<resbuf*()> make;
  bool annotative;
};
// Test listings name the case, not its bytes.
void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.what; }

class AnnotativeCheck : public AnnotativeMarker, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(AnnotativeCheck, ReadsOnlyTheFirstSixItems) {
  resbuf* list = GetParam().make();
  EXPECT_EQ(jwutads::kvIsAnnotative(list), GetParam().annotative);
  odutRelRb(list);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnnotativeCheck,
    ::testing::Values(
        MarkerCase{"OneAndOne", [] { return marker(1, 1); }, true},
        MarkerCase{"MoreAfter",
                   [] {
                     resbuf* list = marker(1, 1);
                     // Five links lead from the head to the sixth item, and the sixth link, empty
                     // until now, takes the extra one. Releasing the head then frees the added
                     // item as well.
                     list->rbnext->rbnext->rbnext->rbnext->rbnext->rbnext = odutBuildList(1070, 7, 0);
                     return list;
                   },
                   true},
        MarkerCase{"OneAndZero", [] { return marker(1, 0); }, false},
        MarkerCase{"Empty", [] { return static_cast<resbuf*>(nullptr); }, false},
        MarkerCase{"Short",
                   [] { return odutBuildList(1001, L"AcadAnnotative", 1000, L"AnnotativeData", 0); },
                   false},
        MarkerCase{"OtherApplication",
                   [] {
                     return odutBuildList(1001, L"ACAD", 1000, L"AnnotativeData", 1002, L"{", 1070, 1,
                                          1070, 1, 1002, L"}", 0);
                   },
                   false},
        MarkerCase{"TextCase",
                   [] {
                     // The text has to match by exact case, unlike the file names in findDwgDoc.
                     return odutBuildList(1001, L"AcadAnnotative", 1000, L"annotativedata", 1002, L"{",
                                          1070, 1, 1070, 1, 1002, L"}", 0);
                   },
                   false},
        MarkerCase{"NumberOfAnotherType",
                   [] {
                     // The value is 1 as wanted, but under 1071 instead of 1070, so the item's
                     // type is tested along with its number.
                     return odutBuildList(1001, L"AcadAnnotative", 1000, L"AnnotativeData", 1002, L"{",
                                          1070, 1, 1071, 1, 1002, L"}", 0);
                   },
                   false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(VoidPtrArrays, FreeWhatTheyHoldAndEmpty) {
  // The null in the middle has to be passed over, with the entry after it still freed.
  OdArray<void*> curves{new OdGeLineSeg3d, nullptr, new OdGeLineSeg3d};
  jwutads::releaseAcGeVoidPtrArray(curves);
  EXPECT_TRUE(curves.isEmpty());
  // Each pointer is cast to OdDbObject before it becomes a void pointer, because a void pointer
  // may only be cast back to the type it came from.
  OdArray<void*> objects{static_cast<OdDbObject*>(new OdDbLine), nullptr,
                         static_cast<OdDbObject*>(new OdDbCircle)};
  jwutads::releaseAcdbVoidPtrArray(objects);
  EXPECT_TRUE(objects.isEmpty());
}

using LocalVarGuard = DbHelpersTest;

TEST_F(LocalVarGuard, FreesAResultBufferList) {
  resbuf* list = odutBuildList(RTSHORT, 1, RTSTR, L"two", 0);
  {
    // The inner block ends the guard's life before the check. The guard refers to the variable
    // itself, which is how it can set it to null after freeing.
    CjwKvxLocalVarMgr guard;
    guard.kvxGuardVar(list, CjwKvxLocalVarMgr::kResbufList);
  }
  EXPECT_EQ(list, nullptr);
}

TEST_F(LocalVarGuard, FreesASelectionSet) {
  long before = zarnSelectionSetCount();
  // Guarding clears the odd start values, so a set that is never filled holds no stray name. The
  // set is made only afterwards, so the guard has to read the array when it ends; the array must
  // therefore outlive it.
  long set[2] = {7, 7};
  {
    CjwKvxLocalVarMgr guard;
    guard.kvxGuardVar(set, CjwKvxLocalVarMgr::kSelectionSet);
    EXPECT_EQ(set[0], 0);
    EXPECT_EQ(set[1], 0);
    ASSERT_EQ(kvedSSAdd(nullptr, nullptr, set), RTNORM);
    EXPECT_EQ(zarnSelectionSetCount(), before + 1);
  }
  EXPECT_EQ(zarnSelectionSetCount(), before);
}

TEST_F(LocalVarGuard, ClosesAnEntityInTheDrawingAndDeletesOneOutside) {
  OdDbObjectId id = addLine(0);
  OdDbEntity* inDrawing = nullptr;
  ASSERT_EQ(oddbOpenOdDbEntity(inDrawing, id, OdDb::kForRead), eOk);
  OdDbEntity* outside = new OdDbLine;
  {
    // Two guards are used because one guard frees only the last thing given to it.
    CjwKvxLocalVarMgr closing, deleting;
    closing.kvxGuardVar(inDrawing, CjwKvxLocalVarMgr::kCloseOrDelete);
    deleting.kvxGuardVar(outside, CjwKvxLocalVarMgr::kCloseOrDelete);
  }
  // A closed entity still belongs to the drawing, so its pointer is left as it was, whereas the
  // deleted one is set to null.
  EXPECT_EQ(inDrawing, id.safeOpenObject().get()) << "closed, still there";
  EXPECT_EQ(outside, nullptr);
}

TEST_F(LocalVarGuard, DeletesAnEntityAndTheLastKindCounts) {
  OdDbEntity* entity = new OdDbLine;
  resbuf* list = odutBuildList(RTSHORT, 1, 0);
  {
    CjwKvxLocalVarMgr guard;
    guard.kvxGuardVar(list, CjwKvxLocalVarMgr::kResbufList);
    // Replaces the list as the guarded thing instead of adding to it, which leaves the list for
    // the test to free.
    guard.kvxGuardVar(entity, CjwKvxLocalVarMgr::kDelete);
  }
  EXPECT_EQ(entity, nullptr);
  EXPECT_NE(list, nullptr) << "only the last thing guarded is freed";
  odutRelRb(list);
}

}  // namespace
