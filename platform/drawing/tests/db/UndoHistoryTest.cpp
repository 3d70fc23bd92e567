#include "DbTestSupport.h"

#include "../../src/db/ObjectImage.h"

#include <drawing/DbRedo.h>
#include <drawing/DbUndoHistory.h>
#include <drawing/DbDatabaseReactor.h>

#include <functional>
#include <iterator>
#include <utility>
#include <vector>
#include <string>
#include <algorithm>

namespace {

class UndoHistoryTest : public DatabaseTest {
 protected:
  OdGePoint3d startOf(const OdDbObjectId& id) {
    return OdDbLinePtr(id.safeOpenObject(OdDb::kForRead, true))->startPoint();
  }
  void moveStart(const OdDbObjectId& id, double x) {
    OdDbLinePtr line = id.safeOpenObject(OdDb::kForWrite);
    line->setStartPoint(OdGePoint3d(x, 0, 0));
  }
  void erase(const OdDbObjectId& id) {
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    object->erase();
  }
  double startX(const OdDbObjectId& id) { return startOf(id).x; }
  OdDbUndoHistory& history() { return db->undoHistory(); }
  // A change of model space of another kind than an append.
  void setModelComments(const OdString& comments) {
    OdDbBlockTableRecordPtr block = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    block->setComments(comments);
  }
  OdString modelComments() {
    return OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject())->comments();
  }
  // Every id model space lists, erased ones included.
  OdDbObjectIdArray listed() {
    return OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject())->entityIds();
  }
  static OdDbObjectIdArray firstOf(const OdDbObjectIdArray& ids, unsigned count) {
    OdDbObjectIdArray first;
    for (unsigned i = 0; i < count && i < ids.length(); ++i)
      first.append(ids[i]);
    return first;
  }
};

TEST_F(UndoHistoryTest, NothingIsRecordedBeforeTheFirstRecord) {
  OdDbObjectId line = addLine(1);
  moveStart(line, 5);
  EXPECT_FALSE(db->hasUndo());
  db->undo();
  EXPECT_EQ(startX(line), 5);
  EXPECT_TRUE(line.isValid());
}

TEST_F(UndoHistoryTest, UndoRestoresModifiedRemovesCreatedAndBringsBackErased) {
  OdDbObjectId kept = addLine(1);
  OdDbObjectId gone = addLine(2);
  db->startUndoRecord(L"EDIT");
  moveStart(kept, 10);
  moveStart(kept, 20);
  erase(gone);
  OdDbObjectId added = addLine(3);
  OdDbObjectId layer = addLayer(L"Walls");
  db->setCLAYER(layer);

  db->undo();
  EXPECT_EQ(startX(kept), 1) << "the image from before the first change";
  EXPECT_FALSE(gone.isErased());
  EXPECT_FALSE(added.isValid());
  EXPECT_FALSE(layer.isValid());
  EXPECT_EQ(db->getCLAYER(), db->getLayerZeroId());
  EXPECT_EQ(modelSpaceIds().length(), 2u) << "model space lists only the lines made before";
  EXPECT_FALSE(db->hasUndo());
}

TEST_F(UndoHistoryTest, EachRecordIsOneStepNewestFirst) {
  OdDbObjectId line = addLine(0);
  const double steps[] = {1, 2, 3};
  for (double x : steps) {
    db->startUndoRecord();
    moveStart(line, x);
  }
  ASSERT_EQ(history().numRecords(), 3);
  db->undo();
  EXPECT_EQ(startX(line), 2);
  db->undo();
  EXPECT_EQ(startX(line), 1);
  db->undo();
  EXPECT_EQ(startX(line), 0);
  db->undo();  // nothing left: nothing happens
  EXPECT_EQ(startX(line), 0);
}

TEST_F(UndoHistoryTest, MarksAndBack) {
  OdDbObjectId line = addLine(0);
  db->startUndoRecord(L"FIRST");
  moveStart(line, 1);
  db->setUndoMark();
  moveStart(line, 2);
  db->startUndoRecord(L"THIRD");
  moveStart(line, 3);
  EXPECT_TRUE(db->hasUndoMark());
  EXPECT_EQ(history().numMarks(), 1);

  db->undoBack();
  EXPECT_EQ(startX(line), 1) << "back to where the mark was set";
  EXPECT_FALSE(db->hasUndoMark());
  ASSERT_EQ(history().numRecords(), 1);
  EXPECT_EQ(history().recordName(0), OdString(L"FIRST"));

  db->undoBack();  // no mark: everything
  EXPECT_EQ(startX(line), 0);
  EXPECT_FALSE(db->hasUndo());
}

// The way a command takes back its own steps: a block with a record for
// its start and one for each mark, each taken back on its own while the
// block is open, and one step once it is closed.
TEST_F(UndoHistoryTest, BlockRecordsAreUndoneSinglyThenJoinIntoOne) {
  OdDbObjectId line = addLine(0);
  db->startUndoRecord(L"BEFORE");
  moveStart(line, 1);

  db->blockUndoRecording(true);
  EXPECT_TRUE(db->isUndoBlockStarted());
  db->startUndoRecord(L"ROTATE3D");
  moveStart(line, 2);
  db->startUndoRecord();
  moveStart(line, 3);
  db->startUndoRecord();
  moveStart(line, 4);
  db->undo();
  EXPECT_EQ(startX(line), 3);
  db->blockUndoRecording(false);
  EXPECT_FALSE(db->isUndoBlockStarted());

  ASSERT_EQ(history().numRecords(), 2);
  EXPECT_EQ(history().recordName(1), OdString(L"ROTATE3D"));
  db->undo();
  EXPECT_EQ(startX(line), 1) << "the block is one step";
  db->undo();
  EXPECT_EQ(startX(line), 0);
}

TEST_F(UndoHistoryTest, GroupsJoinEverythingInsideAndKeepTheirOwnRecord) {
  OdDbObjectId line = addLine(0);
  history().beginGroup(L"LINE");
  moveStart(line, 1);
  EXPECT_EQ(history().groupDepth(), 1);

  // A command inside closes no outer group: its block joins the group.
  db->blockUndoRecording(true);
  db->startUndoRecord(L"INNER");
  moveStart(line, 2);
  db->setUndoMark();
  OdDbObjectId added = addLine(5);
  history().beginGroup(L"NESTED");
  history().endGroup();
  EXPECT_EQ(history().groupDepth(), 1);

  history().endGroup();
  EXPECT_FALSE(db->isUndoBlockStarted()) << "the group closes an open block";
  ASSERT_EQ(history().numRecords(), 1);
  EXPECT_EQ(history().recordName(0), OdString(L"LINE"));
  EXPECT_FALSE(history().isMark(0)) << "a mark inside a group goes with it";

  db->undo();
  EXPECT_EQ(startX(line), 0);
  EXPECT_FALSE(added.isValid());
}

TEST_F(UndoHistoryTest, UndoInsideAGroupNeverReachesWhatCameBefore) {
  OdDbObjectId line = addLine(0);
  db->startUndoRecord(L"EARLIER");
  moveStart(line, 1);
  history().beginGroup(L"COMMAND");
  moveStart(line, 2);
  db->undo();
  db->undo();
  EXPECT_EQ(startX(line), 1);
  moveStart(line, 3);  // still recorded in the group's record
  history().endGroup();
  ASSERT_EQ(history().numRecords(), 2);
  db->undo();
  EXPECT_EQ(startX(line), 1);
}

TEST_F(UndoHistoryTest, UndoWaitsForTransactions) {
  OdDbObjectId line = addLine(0);
  db->startUndoRecord();
  moveStart(line, 1);
  db->startTransaction();
  db->undo();
  EXPECT_EQ(startX(line), 1);
  EXPECT_EQ(db->endTransaction(), eOk);
  db->undo();
  EXPECT_EQ(startX(line), 0);
}

TEST_F(UndoHistoryTest, AnAbortedTransactionLeavesTheRecordConsistent) {
  OdDbObjectId line = addLine(0);
  db->startUndoRecord();
  moveStart(line, 1);
  db->startTransaction();
  moveStart(line, 2);
  OdDbObjectId added = addLine(7);
  EXPECT_EQ(db->abortTransaction(), eOk);
  EXPECT_FALSE(added.isValid());
  db->undo();
  EXPECT_EQ(startX(line), 0);
  EXPECT_EQ(modelSpaceIds().length(), 1u);
}

// Appends record only the count of entities before them; each step back
// must still give model space exactly the list it had, with the same
// entities erased.
TEST_F(UndoHistoryTest, AppendsOverManyCommandsAreTakenBackOneByOne) {
  struct State {
    OdDbObjectIdArray ids;
    std::vector<bool> erased;
  };
  auto state = [&] {
    State now{listed(), {}};
    for (const OdDbObjectId& id : now.ids)
      now.erased.push_back(id.isErased());
    return now;
  };
  addLine(-1);
  constexpr unsigned kCommands = 60;
  std::vector<State> before;
  for (unsigned i = 0; i < kCommands; ++i) {
    before.push_back(state());
    history().beginGroup(L"LINE");
    if (i % 7 == 6)
      erase(listed().last());  // a command that also erases
    addLine(i);
    if (i % 3 == 0)
      addLine(i + 0.5);  // two in one command
    history().endGroup();
  }
  const OdDbObjectIdArray all = listed();
  for (unsigned step = kCommands; step-- > 0;) {
    db->undo();
    const State now = state();
    EXPECT_EQ(now.ids, before[step].ids) << "step " << step;
    EXPECT_EQ(now.erased, before[step].erased) << "step " << step;
    for (unsigned i = now.ids.length(); i < all.length(); ++i)
      EXPECT_FALSE(all[i].isValid()) << "step " << step << ": the entities added after it are gone";
  }
  EXPECT_EQ(listed().length(), 1u);
  EXPECT_FALSE(db->hasUndo());
}

// What a step costs follows what it changed: an append to a block of
// thousands of entities keeps no image of the block's list.
TEST_F(UndoHistoryTest, AnAppendToABigBlockCostsLittle) {
  for (int i = 0; i < 5000; ++i)
    addLine(i);
  history().beginGroup(L"LINE");
  addLine(-1);
  history().endGroup();
  EXPECT_LT(history().imageBytes(0), 1000u);
  history().beginGroup(L"COMMENTS");
  setModelComments(L"a change of another kind keeps the block's image");
  history().endGroup();
  // Packed, an entity's id keeps its bytes that are not zero.
  EXPECT_GT(history().imageBytes(1), 5000u * 4);
  db->undo();
  db->undo();
  EXPECT_EQ(listed().length(), 5000u);
}

// A change of another kind after appends in the same step, and appends
// after it, all come back.
TEST_F(UndoHistoryTest, AppendsAroundAnotherChangeOfTheBlock) {
  addLine(0);
  setModelComments(L"before");
  history().beginGroup(L"COMMAND");
  addLine(1);
  setModelComments(L"during");
  addLine(2);
  history().endGroup();
  history().beginGroup(L"NEXT");
  addLine(3);
  setModelComments(L"later");
  history().endGroup();

  db->undo();
  EXPECT_EQ(listed().length(), 3u);
  EXPECT_EQ(modelComments(), OdString(L"during"));
  db->undo();
  EXPECT_EQ(listed().length(), 1u);
  EXPECT_EQ(modelComments(), OdString(L"before"));
}

// Records joined into one (a block of records, a group): an append in an
// early record and a change of the block in a later one come back as one.
TEST_F(UndoHistoryTest, JoinedRecordsKeepTheEarliestListOfTheBlock) {
  OdDbObjectId first = addLine(0);
  history().beginGroup(L"COMMAND");
  db->blockUndoRecording(true);
  db->startUndoRecord(L"STEP");
  addLine(1);
  db->startUndoRecord();
  setModelComments(L"changed");
  addLine(2);
  db->startUndoRecord();
  addLine(3);
  db->blockUndoRecording(false);
  history().endGroup();
  ASSERT_EQ(listed().length(), 4u);

  db->undo();
  ASSERT_EQ(listed().length(), 1u);
  EXPECT_EQ(listed()[0], first);
  EXPECT_EQ(modelComments(), OdString());
}

TEST_F(UndoHistoryTest, DisabledRecordingRecordsNothing) {
  OdDbObjectId line = addLine(0);
  db->startUndoRecord();
  db->disableUndoRecording(true);
  moveStart(line, 1);
  db->disableUndoRecording(false);
  EXPECT_TRUE(history().isEmpty(0));
  db->undo();
  EXPECT_EQ(startX(line), 1);
}

}  // namespace

namespace {

// A record of changes taken back by hand (a plot's settings, set for the
// plot and restored) does not change the drawing; any other does.
TEST_F(UndoHistoryTest, ChangesChangedBackDoNotChangeTheDrawing) {
  OdDbObjectId line = addLine(1);
  db->startUndoRecord(L"BACK");
  moveStart(line, 7);
  moveStart(line, 1);
  const OdDbObjectId zero = db->getCLAYER();
  const OdDbObjectId layer = db->getLayerZeroId();
  db->setCLAYER(layer);
  db->setCLAYER(zero);
  EXPECT_FALSE(history().isEmpty(history().numRecords() - 1));
  EXPECT_FALSE(history().changesDrawing(history().numRecords() - 1));

  const struct {
    const char* name;
    std::function<void()> change;
  } kChanges[] = {
      {"moved", [&] { moveStart(line, 3); }},
      {"erased", [&] { erase(line); }},
      {"added", [&] { addLine(4); }},
      {"header", [&] { db->setCLAYER(addLayer(L"Other")); }},
  };
  for (const auto& c : kChanges) {
    db->startUndoRecord(OdString(c.name));
    c.change();
    EXPECT_TRUE(history().changesDrawing(history().numRecords() - 1)) << c.name;
    db->undo();
  }
  EXPECT_FALSE(history().changesDrawing(-1));
}

// A command's record keeps the header values it changed, each once, as it
// found them; a value set for a while and back is forgotten when the group
// ends. Undo and redo put back the values alone.
TEST_F(UndoHistoryTest, AGroupKeepsTheHeaderValuesItChangedOnly) {
  const OdDbObjectId line = addLine(1);
  const OdDbObjectId zero = db->getCLAYER();
  const OdDbObjectId other = addLayer(L"Other");
  const OdDbObjectId third = addLayer(L"Third");
  const OdInt16 dimzin = db->getDIMZIN();
  const OdGePoint3d insbase = db->getINSBASE();
  const OdString base = db->getHYPERLINKBASE();
  const struct {
    const char* name;
    std::function<void()> change;
    size_t kept;
  } kCases[] = {
      {"set and back", [&] { db->setDIMZIN(static_cast<OdInt16>(dimzin + 1)); db->setDIMZIN(dimzin); }, 0},
      {"one changed", [&] { db->setCLAYER(other); }, 1},
      {"changed twice", [&] { db->setCLAYER(other); db->setCLAYER(third); }, 1},
      {"one changed, one set and back",
       [&] {
         db->setDIMZIN(static_cast<OdInt16>(dimzin + 1));
         db->setCLAYER(other);
         db->setDIMZIN(dimzin);
       },
       1},
      {"in records joined at the end",
       [&] {
         db->startUndoRecord(L"INNER");
         db->setCLAYER(other);
         db->startUndoRecord(L"INNER");
         db->setCLAYER(third);
         db->setDIMZIN(static_cast<OdInt16>(dimzin + 1));
       },
       2},
      {"moved less than the tolerance", [&] { db->setINSBASE(insbase + OdGeVector3d(1e-13, 0, 0)); }, 1},
      {"a text changed twice", [&] { db->setHYPERLINKBASE(L"http://a/"); db->setHYPERLINKBASE(L"http://b/"); }, 1},
      {"a text set and back", [&] { db->setHYPERLINKBASE(L"http://a/"); db->setHYPERLINKBASE(base); }, 0},
  };
  for (const auto& c : kCases) {
    history().beginGroup(L"COMMAND");
    moveStart(line, 5);
    c.change();
    const OdDbObjectId clayer = db->getCLAYER();
    const OdInt16 dimzinAfter = db->getDIMZIN();
    const OdGePoint3d insbaseAfter = db->getINSBASE();
    const OdString baseAfter = db->getHYPERLINKBASE();
    history().endGroup();
    const int record = history().numRecords() - 1;
    EXPECT_EQ(history().headerValues(record), c.kept) << c.name;

    db->undo();
    EXPECT_EQ(startX(line), 1.0) << c.name;
    EXPECT_EQ(db->getCLAYER(), zero) << c.name;
    EXPECT_EQ(db->getDIMZIN(), dimzin) << c.name;
    EXPECT_EQ(db->getINSBASE().x, insbase.x) << c.name;
    EXPECT_EQ(db->getHYPERLINKBASE(), base) << c.name;
    ASSERT_TRUE(oddbRedo(db.get())) << c.name;
    EXPECT_EQ(startX(line), 5.0) << c.name;
    EXPECT_EQ(db->getCLAYER(), clayer) << c.name;
    EXPECT_EQ(db->getDIMZIN(), dimzinAfter) << c.name;
    EXPECT_EQ(db->getINSBASE().x, insbaseAfter.x) << c.name;
    EXPECT_EQ(db->getHYPERLINKBASE(), baseAfter) << c.name;
    db->undo();
  }
}

// A record of a few objects and one of many (which indexes them) take back
// the same way: each object as before its first change, also when records
// joined into it changed it again or added to it.
TEST_F(UndoHistoryTest, RecordsOfFewAndOfManyObjectsTakeBackAlike) {
  for (const int count : {3, 40}) {
    std::vector<OdDbObjectId> lines;
    for (int i = 0; i < count; ++i)
      lines.push_back(addLine(i));
    const OdDbObjectIdArray before = listed();
    history().beginGroup(L"MANY");
    for (int i = 0; i < count; ++i)
      moveStart(lines[i], 100.0 + i);
    std::vector<OdDbObjectId> added;
    for (int i = 0; i < count; ++i)
      added.push_back(addLine(200.0 + i));
    db->startUndoRecord(L"INNER");
    for (int i = 0; i < count; i += 2) {
      moveStart(lines[i], 300.0 + i);
      moveStart(added[i], 400.0 + i);
    }
    for (int i = 1; i < count; i += 2)
      erase(lines[i]);
    added.push_back(addLine(500.0));
    history().endGroup();

    db->undo();
    EXPECT_EQ(listed(), before) << count;
    for (int i = 0; i < count; ++i) {
      EXPECT_FALSE(lines[i].isErased()) << count << " " << i;
      EXPECT_EQ(startX(lines[i]), static_cast<double>(i)) << count << " " << i;
    }
    ASSERT_TRUE(oddbRedo(db.get())) << count;
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(lines[i].isErased(), i % 2 == 1) << count << " " << i;
      if (i % 2 == 0) {
        EXPECT_EQ(startX(lines[i]), 300.0 + i) << count << " " << i;
        EXPECT_EQ(startX(added[i]), 400.0 + i) << count << " " << i;
      } else {
        EXPECT_EQ(startX(added[i]), 200.0 + i) << count << " " << i;
      }
    }
    EXPECT_EQ(startX(added.back()), 500.0) << count;
    db->undo();
    EXPECT_EQ(listed(), before) << count;
  }
}

// A complete record is kept packed: taken back long after, each one puts
// back exactly what it changed (objects, the ones it added, header values),
// keeps its name and mark, and redo brings each back. A change made after
// an undo joins the record below, which takes back both.
TEST_F(UndoHistoryTest, OldRecordsTakeBackExactlyWhatTheyChanged) {
  const OdDbObjectId line = addLine(0);
  const OdDbObjectId other = addLayer(L"Other");
  std::vector<OdDbObjectId> many;
  for (int i = 0; i < 20; ++i)
    many.push_back(addLine(i));
  struct State {
    double x;
    bool erased;
    OdDbObjectId clayer;
    OdString base;
    OdDbObjectIdArray listed;
    double manyX;
  };
  const auto now = [&] {
    return State{startX(line), line.isErased(), db->getCLAYER(), db->getHYPERLINKBASE(), listed(), startX(many[7])};
  };
  const auto expectState = [](const State& is, const State& was, const std::string& when) {
    EXPECT_EQ(is.x, was.x) << when;
    EXPECT_EQ(is.erased, was.erased) << when;
    EXPECT_EQ(is.clayer, was.clayer) << when;
    EXPECT_EQ(is.base, was.base) << when;
    EXPECT_EQ(is.listed, was.listed) << when;
    EXPECT_EQ(is.manyX, was.manyX) << when;
  };
  const struct {
    const wchar_t* name;
    bool markFirst;
    size_t headerValues;
    std::function<void()> change;
  } kCommands[] = {
      {L"MOVE", false, 0, [&] { moveStart(line, 10); }},
      {L"LAYER", false, 1, [&] { db->setCLAYER(other); moveStart(line, 11); }},
      {L"ADD", true, 0, [&] { addLine(50); addLine(51); }},
      {L"MANY", false, 0,
       [&] {
         for (size_t i = 0; i < many.size(); ++i)
           moveStart(many[i], 100.0 + i);
         addLine(60);
       }},
      {L"TEXT", false, 1, [&] { db->setHYPERLINKBASE(L"http://a/"); }},
      {L"ERASE", false, 0, [&] { erase(line); }},
  };
  std::vector<State> before;
  std::vector<int> recordOf;
  for (const auto& c : kCommands) {
    if (c.markFirst)
      db->setUndoMark();
    before.push_back(now());
    history().beginGroup(c.name);
    recordOf.push_back(history().numRecords() - 1);
    c.change();
    history().endGroup();
  }
  const State last = now();
  for (size_t i = 0; i < std::size(kCommands); ++i) {
    EXPECT_EQ(history().recordName(recordOf[i]), OdString(kCommands[i].name)) << i;
    EXPECT_FALSE(history().isMark(recordOf[i])) << i;
    EXPECT_EQ(history().isMark(recordOf[i] - 1), kCommands[i].markFirst) << i;
    EXPECT_EQ(history().headerValues(recordOf[i]), kCommands[i].headerValues) << i;
    EXPECT_TRUE(history().changesDrawing(recordOf[i])) << i;
  }

  for (size_t i = std::size(kCommands); i-- > 0;) {
    db->undo();
    if (kCommands[i].markFirst)
      db->undo();
    expectState(now(), before[i], "undone down to " + std::to_string(i));
  }
  EXPECT_FALSE(db->hasUndo());
  while (oddbRedo(db.get())) {
  }
  expectState(now(), last, "all redone");

  db->undo();  // the erase
  moveStart(line, 77);
  db->undo();  // the text, and the move after the undo
  expectState(now(), before[4], "a change after an undo taken back with the record below");
}

}  // namespace

namespace {

// Notes what the database says is appended again.
class ReAppendedNotes : public OdDbDatabaseReactor {
 public:
  void addRef() override {}
  void release() override {}
  void objectUnAppended(const OdDbDatabase*, const OdDbObject* object) override {
    unAppended.push_back(object->objectId());
  }
  void objectReAppended(const OdDbDatabase*, const OdDbObject* object) override {
    reAppended.push_back(object->objectId());
  }
  std::vector<OdDbObjectId> unAppended, reAppended;
};

class RedoTest : public UndoHistoryTest {};

// Redo puts back what undo took back: objects added return under their
// ids, changed ones as they were; undo takes it back again.
TEST_F(RedoTest, RedoPutsBackWhatUndoTookBack) {
  const OdDbObjectId kept = addLine(1);
  ReAppendedNotes notes;
  db->addReactor(&notes);
  db->startUndoRecord(L"STEP");
  const OdDbObjectId added = addLine(7);
  moveStart(kept, 5);
  EXPECT_FALSE(oddbHasRedo(db.get()));

  db->undo();
  EXPECT_EQ(notes.unAppended, std::vector<OdDbObjectId>{added});
  EXPECT_TRUE(added.isErased() || added.openObject().isNull());
  EXPECT_EQ(startX(kept), 1.0);
  ASSERT_TRUE(oddbHasRedo(db.get()));

  ASSERT_TRUE(oddbRedo(db.get()));
  EXPECT_EQ(notes.reAppended, std::vector<OdDbObjectId>{added});
  EXPECT_EQ(startX(added), 7.0);
  EXPECT_EQ(startX(kept), 5.0);
  EXPECT_EQ(listed(), (OdDbObjectIdArray{kept, added}));
  EXPECT_FALSE(oddbRedo(db.get())) << "nothing more to put back";

  db->undo();
  EXPECT_EQ(listed(), (OdDbObjectIdArray{kept}));
  EXPECT_EQ(startX(kept), 1.0);
  db->removeReactor(&notes);
}

// Palettes and other listeners hear what undo and redo put back, once the
// drawing is whole again: an erase taken back or made again as an erase,
// any other change as a modification.
class PutBackNotes : public OdDbDatabaseReactor {
 public:
  void addRef() override {}
  void release() override {}
  void objectErased(const OdDbDatabase*, const OdDbObject* object, bool erased) override {
    notes.push_back((erased ? "erased " : "unerased ") + label(object));
  }
  void objectModified(const OdDbDatabase*, const OdDbObject* object) override {
    notes.push_back("modified " + label(object));
    // What a listener reads is the object as it was put back.
    if (const OdDbLine* line = OdDbLine::cast(object)) starts.push_back(line->startPoint().x);
  }
  std::string label(const OdDbObject* object) const {
    for (const auto& named : names)
      if (named.first == object->objectId()) return named.second;
    return "other";
  }
  std::vector<std::pair<OdDbObjectId, std::string>> names;
  std::vector<std::string> notes;
  std::vector<double> starts;
};

TEST_F(RedoTest, ListenersHearWhatUndoAndRedoPutBack) {
  const OdDbObjectId moved = addLine(1);
  const OdDbObjectId gone = addLine(2);
  PutBackNotes notes;
  notes.names = {{moved, "moved"}, {gone, "gone"}};
  db->startUndoRecord(L"STEP");
  moveStart(moved, 5);
  erase(gone);
  db->addReactor(&notes);

  db->undo();
  auto has = [&notes](const char* note) {
    return std::count(notes.notes.begin(), notes.notes.end(), std::string(note));
  };
  EXPECT_EQ(has("modified moved"), 1) << ::testing::PrintToString(notes.notes);
  EXPECT_EQ(has("unerased gone"), 1) << ::testing::PrintToString(notes.notes);
  EXPECT_EQ(has("modified gone") + has("erased gone"), 0) << ::testing::PrintToString(notes.notes);
  EXPECT_EQ(notes.starts, std::vector<double>{1.0});

  notes.notes.clear();
  notes.starts.clear();
  ASSERT_TRUE(oddbRedo(db.get()));
  EXPECT_EQ(has("modified moved"), 1) << ::testing::PrintToString(notes.notes);
  EXPECT_EQ(has("erased gone"), 1) << ::testing::PrintToString(notes.notes);
  EXPECT_EQ(notes.starts, std::vector<double>{5.0});
  db->removeReactor(&notes);
}

TEST_F(RedoTest, ANewChangeForgetsWhatWasTakenBack) {
  const OdDbObjectId kept = addLine(1);
  db->startUndoRecord(L"STEP");
  moveStart(kept, 5);
  db->undo();
  ASSERT_TRUE(oddbHasRedo(db.get()));
  db->startUndoRecord(L"OTHER");
  EXPECT_TRUE(oddbHasRedo(db.get())) << "a record alone changes nothing";
  moveStart(kept, 3);
  EXPECT_FALSE(oddbHasRedo(db.get()));
  EXPECT_FALSE(oddbRedo(db.get()));
  EXPECT_EQ(startX(kept), 3.0);
}

// Images are kept packed: every byte comes back, whatever lies where, and
// mostly zero images keep a fraction of their size.
TEST(ObjectImagePacking, EveryImageComesBackAsItWas) {
  std::vector<OdUInt8> mixed(1000);
  unsigned seed = 7;
  for (OdUInt8& byte : mixed) {
    seed = seed * 1103515245u + 12345u;
    byte = (seed >> 16) % 10 < 7 ? 0 : static_cast<OdUInt8>(seed >> 8);
  }
  std::vector<OdUInt8> zerosThenOnes(8 * 300, 0);
  zerosThenOnes.insert(zerosThenOnes.end(), 5, 1);
  struct Case {
    const char* name;
    std::vector<OdUInt8> bytes;
    size_t packedAtMost;
  };
  const Case cases[] = {
      {"nothing", {}, 1},
      {"a short run", {1, 0, 3}, 5},
      {"one run of zeros", std::vector<OdUInt8>(8, 0), 2},
      {"two runs of zeros", std::vector<OdUInt8>(16, 0), 4},
      {"runs of zeros between others", {0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6}, 10},
      {"long runs of zeros", std::vector<OdUInt8>(8 * 300, 0), 40},
      {"zeros, then a short run", zerosThenOnes, 48},
      {"no zeros", std::vector<OdUInt8>(17, 0xFF), 22},
      {"a zero at the end of a whole run", {1, 2, 3, 4, 5, 6, 7, 0}, 10},
      {"seven tenths zeros", mixed, 500},
  };
  for (const Case& c : cases) {
    const std::vector<OdUInt8> packed = oddbPackImageBytes(c.bytes);
    EXPECT_LE(packed.size(), c.packedAtMost) << c.name;
    std::vector<OdUInt8> unpacked{9};
    EXPECT_TRUE(oddbUnpackImageBytes(packed, unpacked)) << c.name;
    EXPECT_EQ(unpacked, c.bytes) << c.name;
  }
}

TEST(ObjectImagePacking, DataPackingDidNotMakeIsRefused) {
  const std::vector<OdUInt8> packed = oddbPackImageBytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3});
  std::vector<OdUInt8> cut(packed.begin(), packed.end() - 1);
  std::vector<OdUInt8> longer = packed;
  longer.push_back(4);
  const std::vector<OdUInt8> maskPastTheEnd = {2, 0x01, 0x04, 1};
  const std::vector<OdUInt8> runOfNoBytes = {8, 0x01, 0x00};
  const std::vector<OdUInt8> zeroGivenAsAByte = {1, 0x01, 0x01, 0x00};
  const std::vector<OdUInt8> runPastTheEnd = {8, 0x02, 0x01, 5};
  const std::vector<OdUInt8> hugeSize = {0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0};
  for (const auto& bad : {std::vector<OdUInt8>(), cut, longer, maskPastTheEnd, runOfNoBytes, zeroGivenAsAByte,
                          runPastTheEnd, hugeSize}) {
    std::vector<OdUInt8> unpacked{9};
    EXPECT_FALSE(oddbUnpackImageBytes(bad, unpacked));
    EXPECT_TRUE(unpacked.empty());
  }
}

// An image is one block: its copies are equal and independent, and it
// tells images apart by their bytes and by the very parts they keep.
TEST(ObjectImagePacking, AnImageKeepsItsBytesAndItsParts) {
  const std::vector<OdUInt8> bytes = {0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9};
  const auto part = std::make_shared<const int>(1);
  const OdDbObjectImage image(bytes, {part, nullptr});
  EXPECT_EQ(image.bytes(), bytes);
  ASSERT_EQ(image.kept().size(), 2u);
  EXPECT_EQ(image.kept()[0], part);
  EXPECT_EQ(image.kept()[1], nullptr);
  EXPECT_LT(image.packedSize(), bytes.size());

  OdDbObjectImage copy(image);
  EXPECT_TRUE(copy == image);
  EXPECT_TRUE(OdDbObjectImage(bytes, {std::make_shared<const int>(1), nullptr}) != image) << "another part";
  std::vector<OdUInt8> other = bytes;
  other.back() = 8;
  EXPECT_TRUE(OdDbObjectImage(other, {part, nullptr}) != image) << "other bytes";

  const OdDbObjectImage moved(std::move(copy));
  EXPECT_TRUE(moved == image);
  EXPECT_TRUE(copy.bytes().empty() && copy.kept().empty());
  copy = moved;
  EXPECT_TRUE(copy == image);
  EXPECT_EQ(part.use_count(), 4) << "held by the part's owner and the three images";
}

}  // namespace
