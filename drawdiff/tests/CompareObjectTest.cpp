// The comparison object as the host uses it: its drawing slots, the
// comparison's outcome, the saves and the counters.
#include "DrawingPairTest.h"

#include <host/SaveVeto.h>

#include <drawing/DbCircle.h>
#include <drawing/DbDatabaseReactor.h>
#include <drawing/DbLine.h>
#include <drawing/DbPoint.h>

#include <sys/stat.h>

#include <vector>

namespace {

// A line, two circles and a point.
void lineCirclesAndPoint(OdDbDatabase* database) {
  // Four entities in all, so two drawings filled this way count 4 unchanged; the tests below that
  // expect 4 rest on this number.
  addToModelSpace(database, makeLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)));
  addToModelSpace(database, makeCircle(OdGePoint3d(5, 5, 0), 1.0));
  addToModelSpace(database, makeCircle(OdGePoint3d(9, 5, 0), 2.0));
  addToModelSpace(database, makePoint(OdGePoint3d(3, 3, 0)));
}

class CompareObjectTest : public DrawingPairTest {};

TEST_F(CompareObjectTest, ANewObjectHasEmptySlotsAndZeroCounters) {
  EXPECT_EQ(compare->GetDatabaseA(), nullptr);
  EXPECT_EQ(compare->GetDatabaseB(), nullptr);
  EXPECT_EQ(compare->GetDatabaseC(), nullptr);
  const DwgCompareStatistics counted = statistics();
  for (int32_t value : counted.counters)
    EXPECT_EQ(value, 0);
  EXPECT_TRUE(compare->entityMap().empty());
  EXPECT_TRUE(compare->recordMap().empty());
  EXPECT_TRUE(compare->blockMap().empty());
}

TEST_F(CompareObjectTest, OpeningANullPathLeavesTheSlotAsItWas) {
  openPair(lineCirclesAndPoint, lineCirclesAndPoint);
  OdDbDatabase* before = compare->GetDatabaseA();
  // A null path is a different case from a file that cannot be read: the latter empties the slot,
  // as the next test shows.
  compare->OpenDwgA(nullptr);
  EXPECT_EQ(compare->GetDatabaseA(), before);
}

TEST_F(CompareObjectTest, AFileThatCannotBeReadEmptiesTheSlot) {
  openPair(lineCirclesAndPoint, lineCirclesAndPoint);
  compare->OpenDwgA(wide(path("missing.dxf")).c_str());
  EXPECT_EQ(compare->GetDatabaseA(), nullptr);
  // The second way to fail: the file exists, but group 10 of its LINE, the X of the start point,
  // holds text where a number belongs. Slot C held new.dxf until then, so a null result shows the
  // earlier drawing was dropped.
  ASSERT_TRUE(zarnWriteFile(path("broken.dxf"), "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nnot a number\n"));
  compare->OpenDwgC(wide(path("broken.dxf")).c_str());
  EXPECT_EQ(compare->GetDatabaseC(), nullptr);
}

TEST_F(CompareObjectTest, TheFileNameIsTheDrawingsAndAnEmptySlotAnswersAnError) {
  openPair(lineCirclesAndPoint, lineCirclesAndPoint);
  const wchar_t* name = nullptr;
  ASSERT_EQ(compare->GetFileNameA(name), eOk);
  EXPECT_EQ(OdString(name), wide(path("old.dxf")));
  ASSERT_EQ(compare->GetFileNameC(name), eOk);
  EXPECT_EQ(OdString(name), wide(path("new.dxf")));
  // EXPECT_EQ on two wide character pointers compares addresses, so the last check shows that a
  // failing call leaves the caller's pointer itself alone.
  const wchar_t* untouched = L"caller's";
  name = untouched;
  EXPECT_NE(compare->GetFileNameB(name), eOk);
  EXPECT_EQ(name, untouched);
}

TEST_F(CompareObjectTest, ASetDrawingIsStoredAndHandedBack) {
  OdDbDatabasePtr drawing = oddbHostApplicationServices()->createDatabase(true);
  compare->SetDatabaseB(drawing.get());
  EXPECT_EQ(compare->GetDatabaseB(), drawing.get());
  // Emptied while drawing still holds the database, because the fixture's comparison object
  // outlives this local pointer.
  compare->SetDatabaseB(nullptr);
}

class EmptySlotTest : public CompareObjectTest, public ::testing::WithParamInterface<bool> {};

// Nothing compared, nothing saved, nothing counted.
TEST_P(EmptySlotTest, CompareWithADrawingMissingReturnsZero) {
  const bool missingA = GetParam();
  openPair(lineCirclesAndPoint, lineCirclesAndPoint);
  // The file of the drawing that stays loaded: with A missing that is new.dxf. If it were saved
  // after all, its bytes or a .bak file beside it would show it.
  const std::string before = zarnReadFile(path(missingA ? "new.dxf" : "old.dxf"));
  if (missingA)
    compare->OpenDwgA(wide(path("missing.dxf")).c_str());
  else
    compare->OpenDwgC(wide(path("missing.dxf")).c_str());
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(zarnReadFile(path(missingA ? "new.dxf" : "old.dxf")), before);
  struct stat info;
  EXPECT_NE(stat(path(missingA ? "new.bak" : "old.bak").c_str(), &info), 0) << "no backup: nothing saved";
  EXPECT_EQ(counter(0, kUnchanged), 0);
  EXPECT_TRUE(compare->entityMap().empty());
}

INSTANTIATE_TEST_SUITE_P(Slots, EmptySlotTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "DrawingA" : "DrawingC");
                         });

// Hears each save and whether the host's save-veto check was on then.
class SaveWatch : public OdDbDatabaseReactor {
 public:
  // The flag is read while the save begins because it is on again once run() returns. Entries with
  // the same index in the two vectors belong to the same save.
  void beginSave(const OdDbDatabase*, const OdString& name) override {
    saves.push_back(name);
    checkWasOn.push_back(kvdbIsCheckSaveVetoOn());
  }
  // The watches are locals of the test, so reference counting must not delete them.
  void addRef() override {}
  void release() override {}
  std::vector<OdString> saves;
  std::vector<bool> checkWasOn;
};

TEST_F(CompareObjectTest, BothDrawingsAreSavedInPlaceNewFirstWithTheSaveVetoCheckOff) {
  openPair(lineCirclesAndPoint, lineCirclesAndPoint);
  SaveWatch watchA, watchC;
  compare->GetDatabaseA()->addReactor(&watchA);
  compare->GetDatabaseC()->addReactor(&watchC);
  EXPECT_EQ(run(), 1);
  EXPECT_TRUE(kvdbIsCheckSaveVetoOn()) << "on again after the comparison";
  // The databases outlive the watches, so both are detached first, and before any ASSERT that
  // could leave the test early.
  compare->GetDatabaseA()->removeReactor(&watchA);
  compare->GetDatabaseC()->removeReactor(&watchC);
  ASSERT_EQ(watchC.saves.size(), 1u);
  ASSERT_EQ(watchA.saves.size(), 1u);
  EXPECT_EQ(watchC.saves[0], wide(path("new.dxf")));
  EXPECT_EQ(watchA.saves[0], wide(path("old.dxf")));
  EXPECT_FALSE(watchC.checkWasOn[0]);
  EXPECT_FALSE(watchA.checkWasOn[0]);
  struct stat info;
  EXPECT_EQ(stat(path("new.bak").c_str(), &info), 0) << "the save keeps a backup";
  EXPECT_EQ(stat(path("old.bak").c_str(), &info), 0);
}

// Drawing C's folder gone: its save fails, drawing A is not saved, the
// files on disk stay as they were; the colours stay in memory.
TEST_F(CompareObjectTest, ADrawingCThatCannotBeSavedSavesNeither) {
  save("old.dxf", lineCirclesAndPoint);
  ASSERT_EQ(std::system(("mkdir -p '" + path("gone") + "'").c_str()), 0);
  save("gone/new.dxf", lineCirclesAndPoint);
  compare->OpenDwgA(wide(path("old.dxf")).c_str());
  compare->OpenDwgC(wide(path("gone/new.dxf")).c_str());
  // The folder goes only after drawing C is in memory: the comparison can still run, but the save
  // has nowhere to write.
  ASSERT_EQ(std::system(("rm -rf '" + path("gone") + "'").c_str()), 0);
  const std::string oldBefore = zarnReadFile(path("old.dxf"));
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(kvdbIsCheckSaveVetoOn());
  EXPECT_EQ(zarnReadFile(path("old.dxf")), oldBefore);
  struct stat info;
  EXPECT_NE(stat(path("old.bak").c_str(), &info), 0);
  EXPECT_NE(stat(path("gone").c_str(), &info), 0);
  EXPECT_EQ(counter(0, kUnchanged), 4) << "compared before the saves";
  for (const auto& [key, entry] : compare->entityMap().entries()) {
    OdDbEntityPtr entity = entry.newId.safeOpenObject();
    // Index colour 3 is what unchanged entities get.
    EXPECT_EQ(entity->color().colorIndex(), 3) << "coloured in memory";
  }
}

TEST_F(CompareObjectTest, DrawingBHasNoInfluence) {
  openPair(lineCirclesAndPoint, lineCirclesAndPoint);
  EXPECT_EQ(run(), 1);
  const DwgCompareStatistics without = statistics();
  // Counters add up over the runs of one object, so the second half needs a fresh one; reusing the
  // old one would double the values. The first counts are kept in a local before the object is
  // freed.
  FreeDwgCompareJet(compare);
  compare = static_cast<CDwgCompareImpl*>(GetDwgCompareJet());
  save("other.dxf", [](OdDbDatabase* database) {
    addToModelSpace(database, makeLine(OdGePoint3d(1, 1, 0), OdGePoint3d(2, 2, 0)));
  });
  openPair(lineCirclesAndPoint, lineCirclesAndPoint);
  compare->OpenDwgB(wide(path("other.dxf")).c_str());
  ASSERT_NE(compare->GetDatabaseB(), nullptr);
  const std::string otherBefore = zarnReadFile(path("other.dxf"));
  EXPECT_EQ(run(), 1);
  const DwgCompareStatistics with = statistics();
  for (int i = 0; i < 32; ++i)
    EXPECT_EQ(with.counters[i], without.counters[i]) << "counter " << i;
  EXPECT_EQ(zarnReadFile(path("other.dxf")), otherBefore);
}

TEST_F(CompareObjectTest, TwoComparisonsOfTheSamePairDoubleEveryCounter) {
  openPair(lineCirclesAndPoint, lineCirclesAndPoint);
  EXPECT_EQ(run(), 1);
  const DwgCompareStatistics once = statistics();
  EXPECT_EQ(run(), 1);
  const DwgCompareStatistics twice = statistics();
  // The first run has already coloured both drawings. Unchanged entities get the same colour on
  // both sides, so the second run finds them equal again and 4 becomes 8.
  for (int i = 0; i < 32; ++i)
    EXPECT_EQ(twice.counters[i], 2 * once.counters[i]) << "counter " << i;
  // Keeps the loop above from passing on counters that are all zero, since twice 0 is 0.
  EXPECT_EQ(once.counters[DwgCompareStatistics::index(0, kUnchanged)], 4);
}

}  // namespace
