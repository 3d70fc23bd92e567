/*
 * Checks which notifications reach three kinds of listener, and in which order: a transient
 * reactor on one object, a reactor on a whole database, and a database object attached as a
 * persistent reactor. Each recorder adds a short text per call to a list, and the tests compare
 * whole lists, so a missing, extra or misplaced call fails. Some reports come only when an open
 * ends, so changes are made in inner blocks or helpers and the lists are read afterwards.
 * Transient recorders live on the stack and are detached, or their database is released, before
 * they go.
 */
#include "DbTestSupport.h"

#include <string>
#include <vector>
#include <win32/Utf16.h>

namespace {

typedef std::vector<std::string> Events;

// Hears an object as a transient reactor.
class RecordingReactor : public OdStaticRxObject<OdDbObjectReactor> {
 public:
  void openedForModify(const OdDbObject*) override { events.push_back("openedForModify"); }
  void modified(const OdDbObject*) override { events.push_back("modified"); }
  // One callback serves both directions; the flag tells erasing from unerasing.
  void erased(const OdDbObject*, bool erasing) override { events.push_back(erasing ? "erased" : "unerased"); }
  void copied(const OdDbObject*, const OdDbObject*) override { events.push_back("copied"); }
  void goodbye(const OdDbObject*) override { events.push_back("goodbye"); }
  void objectClosed(const OdDbObjectId&) override { events.push_back("objectClosed"); }
  Events events;
};

// Hears a whole database.
class RecordingDatabaseReactor : public OdStaticRxObject<OdDbDatabaseReactor> {
 public:
  void objectAppended(const OdDbDatabase*, const OdDbObject*) override { events.push_back("appended"); }
  void objectOpenedForModify(const OdDbDatabase*, const OdDbObject*) override { events.push_back("openedForModify"); }
  void objectModified(const OdDbDatabase*, const OdDbObject*) override { events.push_back("modified"); }
  void objectErased(const OdDbDatabase*, const OdDbObject*, bool erased) override {
    events.push_back(erased ? "erased" : "unerased");
  }
  // The name is converted to UTF-8 so that it can be joined to the label: setting LTSCALE records
  // "willChange LTSCALE".
  void headerSysVarWillChange(const OdDbDatabase*, const OdString& name) override {
    events.push_back("willChange " + zarnToUtf8(name.str()));
  }
  void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override {
    events.push_back("changed " + zarnToUtf8(name.str()));
  }
  void goodbye(const OdDbDatabase*) override { events.push_back("goodbye"); }
  Events events;
};

// A database object that hears others as their persistent reactor.
class Observer : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(Observer);
  void openedForModify(const OdDbObject*) override { heard.push_back("openedForModify"); }
  void modified(const OdDbObject*) override { heard.push_back("modified"); }
  void erased(const OdDbObject*, bool erasing) override { heard.push_back(erasing ? "erased" : "unerased"); }
  void objectClosed(const OdDbObjectId&) override { heard.push_back("objectClosed"); }
  // Static because the tests read it without holding the observer open. It outlives each test, so
  // SetUp() has to clear it.
  static Events heard;
};
Events Observer::heard;
ODDB_DEFINE_MEMBERS(Observer, OdDbObject, "OBSERVER")

class ReactorTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // A null desc() means the class is not registered yet, so registration runs for the first test
    // and is skipped afterwards.
    if (!Observer::desc())
      Observer::rxInit();
    Observer::heard.clear();
    lineId = addLine();
  }
  void moveLine(const OdGePoint3d& start) { moveLine(lineId, start); }
  // Makes two changes under one write open, so that tests can see them reported as one. The open
  // ends on return, and the closing reports have been sent by then.
  void moveLine(const OdDbObjectId& id, const OdGePoint3d& start) {
    OdDbLinePtr line = id.safeOpenObject(OdDb::kForWrite);
    line->setStartPoint(start);
    line->setEndPoint(OdGePoint3d(9, 9, 9));
  }
  OdDbObjectId lineId;
};

TEST_F(ReactorTest, TransientReactorHearsAChangeOnceAndTheClose) {
  RecordingReactor reactor;
  {
    OdDbObjectPtr line = lineId.openObject();
    line->addReactor(&reactor);
  }
  // Attaching needs only a read open and is no change to the line, so the close is all that is
  // heard.
  EXPECT_EQ(reactor.events, (Events{"objectClosed"}));
  reactor.events.clear();
  moveLine(OdGePoint3d(1, 1, 1));
  // Both setters ran under one open, yet openedForModify and modified each come once.
  EXPECT_EQ(reactor.events, (Events{"openedForModify", "modified", "objectClosed"}));
  reactor.events.clear();
  {
    OdDbObjectPtr line = lineId.openObject(OdDb::kForWrite);
    line->erase();
  }
  EXPECT_EQ(reactor.events, (Events{"openedForModify", "erased", "modified", "objectClosed"}));
  reactor.events.clear();
  {
    // The line was erased in the block before, so it opens only with the last argument set to
    // true.
    OdDbObjectPtr line = lineId.openObject(OdDb::kForWrite, true);
    line->erase(false);
    OdRxObjectPtr copy = line->clone();
    line->removeReactor(&reactor);
  }
  // The reactor left while the line was still open, so the modified and objectClosed that mark the
  // end of an open are missing here.
  EXPECT_EQ(reactor.events, (Events{"openedForModify", "unerased", "copied"}));
}

TEST_F(ReactorTest, ReactorMayRemoveItselfWhileTold) {
  struct Leaving : RecordingReactor {
    void modified(const OdDbObject* object) override {
      RecordingReactor::modified(object);
      // Changes the list of reactors while it is being told, which the notifying code has to
      // survive. The cast is needed because the callback receives a const object.
      const_cast<OdDbObject*>(object)->removeReactor(this);
    }
  } reactor;
  {
    OdDbObjectPtr line = lineId.openObject();
    line->addReactor(&reactor);
  }
  reactor.events.clear();
  moveLine(OdGePoint3d(1, 1, 1));
  // No objectClosed: the reactor had already left when the line closed.
  EXPECT_EQ(reactor.events, (Events{"openedForModify", "modified"}));
}

TEST_F(ReactorTest, DatabaseReactorHearsEveryObject) {
  RecordingDatabaseReactor reactor;
  db->addReactor(&reactor);
  OdDbObjectId added = addLine(5);
  moveLine(OdGePoint3d(2, 2, 2));
  {
    OdDbObjectPtr line = lineId.openObject(OdDb::kForWrite);
    line->erase();
  }
  db->setLTSCALE(2.0);
  db->removeReactor(&reactor);
  // This move comes after the removal and must add nothing to the list.
  moveLine(added, OdGePoint3d(3, 3, 3));
  // Three events come from adding a line, two from the move, three from the erase and two from the
  // variable. The added line itself reports only "appended"; the modify pair around it belongs to
  // the model space.
  const Events expected{"openedForModify", "appended", "modified",  // model space took the line
                        "openedForModify", "modified", "openedForModify", "erased", "modified",
                        "willChange LTSCALE", "changed LTSCALE"};
  EXPECT_EQ(reactor.events, expected);
}

TEST_F(ReactorTest, DatabaseReactorHearsGoodbye) {
  RecordingDatabaseReactor reactor;
  RecordingReactor objectReactor;
  OdDbDatabasePtr other = oddbHostApplicationServices()->createDatabase(true);
  other->addReactor(&reactor);
  {
    OdDbObjectPtr layer = other->getLayerZeroId().openObject();
    layer->addReactor(&objectReactor);
  }
  // Drops the last reference, which destroys the database. Its own reactor and the one on its
  // layer both hear goodbye; the objectClosed before it comes from the open that attached the
  // reactor.
  other.release();
  EXPECT_EQ(reactor.events, (Events{"goodbye"}));
  EXPECT_EQ(objectReactor.events, (Events{"objectClosed", "goodbye"}));
}

TEST_F(ReactorTest, PersistentReactorHearsThroughItsObject) {
  OdDbObjectId observerId;
  {
    OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdSmartPtr<Observer> observer = Observer::createObject();
    // A persistent reactor is named by its id, so the observer has to be in the database before a
    // line can refer to it.
    observerId = named->setAt(L"Observer", observer);
    observer->close();
  }
  {
    OdDbObjectPtr line = lineId.openObject(OdDb::kForWrite);
    EXPECT_EQ(line->addPersistentReactor(observerId), eOk);
    // Adding the same id again succeeds without a second entry, while removing it twice, at the
    // end of this test, gives eKeyNotFound.
    EXPECT_EQ(line->addPersistentReactor(observerId), eOk);  // once only
    EXPECT_EQ(line->getPersistentReactors(), (OdDbObjectIdArray{observerId}));
  }
  // Discards anything heard while attaching, so that only the move is compared.
  Observer::heard.clear();
  moveLine(OdGePoint3d(4, 4, 4));
  EXPECT_EQ(Observer::heard, (Events{"openedForModify", "modified", "objectClosed"}));

  OdDbObjectPtr line = lineId.openObject(OdDb::kForWrite);
  // The list holds untyped pointers, so an entry has to be tested with oddbIsPersistentReactor()
  // before its id is taken out of it.
  const OdArray<void*>* reactors = line->reactors();
  ASSERT_NE(reactors, nullptr);
  ASSERT_EQ(reactors->length(), 1u);
  EXPECT_TRUE(oddbIsPersistentReactor((*reactors)[0]));
  EXPECT_EQ(oddbPersistentReactorObjectId((*reactors)[0]), observerId);
  EXPECT_EQ(line->removePersistentReactor(observerId), eOk);
  EXPECT_EQ(line->removePersistentReactor(observerId), eKeyNotFound);
}

}  // namespace
