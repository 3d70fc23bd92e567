// The self-installing reactors: where they attach, and how undo, redo,
// activation and closing keep the record of attribute definitions placed.
#include "DbHelpersTestSupport.h"

#include <kitbase/ui/TypeReactors.h>

#include <drawing/DbAttributeDefinition.h>
#include <drawing/DbRedo.h>
#include <drawing/OdError.h>
#include <drawing/RxObjectImpl.h>

namespace {

// Runs the document reactor and the database reactor inside it against real documents and watches
// the one shared record they maintain. The record holds a list of placed attribute definitions per
// drawing and a single list of undone ones. Undo moves the last placement to the undone list and
// redo moves it back; activating a document attaches the database reactor, trims the drawings and
// clears the undone list, and closing one drops its drawing's entries. Tests therefore call
// activateSecond() before they undo anything. They fill the record by hand, and since it is
// global, SetUp() and TearDown() both reset it.
class TypeReactors : public DbHelpersTest {
 protected:
  void SetUp() override {
    DbHelpersTest::SetUp();
    *jwutads::getAttdefLastEnt() = CAttdefLastEnt();
    reactor.init();
  }
  void TearDown() override {
    // Both reactors leave before the base class takes its session down, so that the closing of the
    // drawings no longer reaches them.
    reactor.uninit();
    reactor.databaseReactor().uninit();
    *jwutads::getAttdefLastEnt() = CAttdefLastEnt();
    DbHelpersTest::TearDown();
  }
  static CAttdefLastEnt& record() { return *jwutads::getAttdefLastEnt(); }
  // The current drawing, after a second document made it current (the
  // activation attaches the database reactor).
  OdDbDatabase* activateSecond() {
    KvApDocument* second = kvDocManagerPtr()->newDocument(L"Second.dwg");
    return second->database();
  }
  // The smart pointers close the space and the definition on return, so a later undo or open does
  // not find them still open for write.
  OdDbObjectId addAttdef(OdDbDatabase* target) {
    OdDbBlockTableRecordPtr space = target->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbAttributeDefinitionPtr attdef = OdDbAttributeDefinition::createObject();
    attdef->setTag(L"TAG");
    return space->appendOdDbEntity(attdef);
  }
  // Reduces entries to their ids, which is all the tests compare; the rest of an entry is left at
  // its default.
  static std::vector<OdDbObjectId> idsOf(const std::vector<AttdefEntry>& entries) {
    std::vector<OdDbObjectId> ids;
    for (const AttdefEntry& entry : entries)
      ids.push_back(entry.id);
    return ids;
  }
  // Serves as a map key with a known order. No database lives at the address, so it must never be
  // dereferenced.
  static const OdDbDatabase* fakeDatabase(std::uintptr_t address) {
    return reinterpret_cast<const OdDbDatabase*>(address);
  }

  CTypeDocReactor reactor;
};

TEST_F(TypeReactors, InitJoinsTheEditorAndTheDocumentsAndUninitLeaves) {
  EXPECT_TRUE(kvDocManagerPtr()->hasReactor(&reactor));
  reactor.uninit();
  EXPECT_FALSE(kvDocManagerPtr()->hasReactor(&reactor));
  // TearDown() calls uninit() once more, so the reactor joins again first. This also shows that
  // init() works after an uninit().
  reactor.init();
}

// Undo takes the last placement off the drawing's entries; only an
// attribute definition that is the last recorded one moves.
TEST_F(TypeReactors, UndoMovesTheLastPlacementToTheUndoneEntries) {
  OdDbDatabase* current = activateSecond();
  // Each case starts with two recorded entries. Undoing the last one leaves 1 placed and 1 undone;
  // in the other cases both stay and nothing is undone, giving 2 and 0.
  const struct {
    const char* name;
    bool attdef, last;
    size_t placedAfter, undoneAfter;
  } cases[] = {
      {"the last placed attribute definition", true, true, 1, 1},
      {"an attribute definition placed before", true, false, 2, 0},
      {"a line", false, false, 2, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    record() = CAttdefLastEnt();
    // Appended before the undo record starts, so undo() takes back the second entity and leaves
    // this one alone.
    const OdDbObjectId earlier = addAttdef(current);
    current->startUndoRecord(L"PLACE");
    const OdDbObjectId placed = test.attdef ? addAttdef(current) : addLine(0, current->getModelSpaceId());
    // What counts as last is the position in the list, not the time of creation: the second case
    // undoes the same newer definition but lists it first.
    record().placements[current] = test.last ? std::vector<AttdefEntry>{{earlier, {}}, {placed, {}}}
                                             : std::vector<AttdefEntry>{{placed, {}}, {earlier, {}}};
    // A line is not something the record would hold, so both entries name the earlier definition.
    if (!test.attdef)
      record().placements[current] = {{earlier, {}}, {earlier, {}}};
    current->undo();
    EXPECT_EQ(record().placements[current].size(), test.placedAfter);
    EXPECT_EQ(record().undone.size(), test.undoneAfter);
    if (test.undoneAfter) {
      EXPECT_EQ(record().undone.back().id, placed);
    }
  }
}

TEST_F(TypeReactors, RedoBringsTheUndoneEntryBack) {
  OdDbDatabase* current = activateSecond();
  const OdDbObjectId first = addAttdef(current);
  current->startUndoRecord(L"PLACE");
  const OdDbObjectId second = addAttdef(current);
  record().placements[current] = {{first, {}}, {second, {}}};
  current->undo();
  ASSERT_EQ(idsOf(record().undone), std::vector<OdDbObjectId>{second});
  // Redo appends the definition again, and the reactor hears of it through objectReAppended(). The
  // entry goes back to the end of the list, which restores the order first, second.
  ASSERT_TRUE(oddbRedo(current));
  EXPECT_TRUE(record().undone.empty());
  EXPECT_EQ(idsOf(record().placements[current]), (std::vector<OdDbObjectId>{first, second}));

  // Only the last undone entry returns, and only from the current drawing.
  record().undone = {{second, {}}};
  OdDbObjectPtr other = first.safeOpenObject();
  // Called directly, without a redo, to report an object that is not the last undone one.
  reactor.databaseReactor().objectReAppended(current, other.get());
  OdDbObjectPtr restored = second.safeOpenObject();
  // The right object this time, but reported for the first drawing while the second is current.
  // Neither call may take the entry, so one remains.
  reactor.databaseReactor().objectReAppended(db, restored.get());
  EXPECT_EQ(record().undone.size(), 1u);
}

TEST_F(TypeReactors, ActivationKeepsFiveDrawingsAndClearsTheUndone) {
  for (size_t drawings : {6u, 5u}) {
    SCOPED_TRACE(drawings);
    record() = CAttdefLastEnt();
    // The keys are 64, 128 and so on up to 320 or 384. With six drawings the one at 64 is dropped
    // to get back to five; with five nothing has to go, and the lowest key stays.
    for (std::uintptr_t i = 1; i <= drawings; ++i)
      record().placements[fakeDatabase(i * 64)] = {};
    record().undone = {{OdDbObjectId(), {}}};
    activateSecond();
    EXPECT_TRUE(record().undone.empty());
    EXPECT_EQ(record().placements.size(), 5u);
    EXPECT_EQ(record().placements.count(fakeDatabase(64)), drawings == 5 ? 1u : 0u) << "the lowest goes";
  }
}

// A closed drawing's entries went to the next drawing made at its address.
TEST_F(TypeReactors, ClosingADocumentDropsItsDrawingsEntries) {
  OdDbDatabase* current = activateSecond();
  record().placements[current] = {{addAttdef(current), {}}};
  record().placements[db] = {};
  record().undone = {{OdDbObjectId(), {}}};
  // The second document is the current one here, so its entries go while those of the first
  // drawing stay.
  kvDocManagerPtr()->closeDocument(kvDocManagerPtr()->curDocument());
  EXPECT_EQ(record().placements.count(current), 0u);
  EXPECT_EQ(record().placements.count(db), 1u);
  EXPECT_TRUE(record().undone.empty());
}

TEST_F(TypeReactors, RunTimeClassesComeAndGo) {
  // Until rxInit() has run there is no class object, so desc() is null and createObject() throws.
  EXPECT_EQ(CTypeDatabaseReactor::desc(), nullptr);
  EXPECT_THROW(CTypeDatabaseReactor::createObject(), OdError);
  EXPECT_EQ(reactor.queryX(OdRxObject::desc()), nullptr) << "before the class is made";
  CTypeDatabaseReactor::rxInit();
  CTypeDocReactor::rxInit();
  ASSERT_NE(CTypeDatabaseReactor::desc(), nullptr);
  EXPECT_EQ(CTypeDatabaseReactor::desc()->name(), OdString(L"CTypeDatabaseReactor"));
  OdSmartPtr<CTypeDatabaseReactor> made = CTypeDatabaseReactor::createObject();
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(made->isA(), CTypeDatabaseReactor::desc());
  EXPECT_EQ(CTypeDatabaseReactor::cast(made.get()), made.get());
  // A document reactor is not a database reactor, so the cast yields null instead of a wrong
  // pointer.
  EXPECT_EQ(CTypeDatabaseReactor::cast(static_cast<const OdRxObject*>(&reactor)), nullptr);
  EXPECT_EQ(CTypeDocReactor::cast(static_cast<const OdRxObject*>(&reactor)), &reactor);

  // A protocol extension per class.
  OdRxObjectPtr extension = OdRxObjectImpl<OdRxObject, OdRxObject>::createObject();
  CTypeDocReactor::desc()->addX(OdRxObject::desc(), extension.get());
  // queryX() hands over a reference, and kOdRxObjAttach takes it without adding another, so the
  // count stays balanced.
  OdRxObjectPtr found(reactor.queryX(OdRxObject::desc()), kOdRxObjAttach);
  EXPECT_EQ(found.get(), extension.get());
  // The extension is taken off while the class still exists; rxUninit() below removes the class
  // itself.
  CTypeDocReactor::desc()->delX(OdRxObject::desc());

  // detach() gives up the pointer without releasing it, so the object is destroyed exactly once,
  // and before its class goes.
  delete made.detach();
  CTypeDatabaseReactor::rxUninit();
  CTypeDocReactor::rxUninit();
  EXPECT_EQ(CTypeDatabaseReactor::desc(), nullptr);
  EXPECT_EQ(CTypeDocReactor::desc(), nullptr);
}

}  // namespace
