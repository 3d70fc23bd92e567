// What the manager's reactors hand on: document events to every palette,
// object, system-variable, pick-first and idle events only to visible
// palettes, database events only from the current document's database.
#include "PaletteTestSupport.h"

#include <host/EditorReactor.h>
#include <drawing/Db.h>

namespace {

// Sets up three receivers that write to one shared record: a visible palette, a hidden one and an
// object set. Tests clear the record, cause one change and compare who wrote an entry and in which
// order.
class PaletteRoutingTest : public PaletteTest {
 protected:
  void SetUp() override {
    PaletteTest::SetUp();
    shown = static_cast<RecordingPalette*>(manager()->Append(new LayerPalette("shown"), L"Layers"));
    hidden = static_cast<RecordingPalette*>(manager()->Append(new LightPalette("hidden"), L"Lights"));
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(hidden, nullptr);
    shown->setVisible(true);
    // An object set has no visibility, so it hears the notifications that a hidden palette misses.
    manager()->Append(new RecordingObjectSet);
    // Drops what appending caused, so each test starts with an empty record.
    heard().clear();
  }
  void TearDown() override {
    // The manager goes first, while what the base class set up is still there.
    CKvRxPaletteSetManager::releaseInstance();
    PaletteTest::TearDown();
  }

  // Appends a line to the model space of the database and closes everything.
  static OdDbObjectId addLine(OdDbDatabase* database) {
    // Opening model space for write is itself a change that gets reported, so one call causes both
    // an append and an open-for-modify notification. The space closes when its pointer leaves
    // scope.
    OdDbBlockTableRecordPtr space = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    // Set before the line joins the database, so it is part of the new line and not a later
    // modification.
    line->setEndPoint(OdGePoint3d(1, 1, 0));
    const OdDbObjectId id = space->appendOdDbEntity(line);
    line->close();
    return id;
  }

  // Entries of one notification for each receiver, in the order heard.
  static std::vector<std::string> heardOf(const std::string& notification) {
    std::vector<std::string> who;
    for (const std::string& entry : heard()) {
      // Entries read "receiver:notification". Without a colon, npos + 1 wraps to 0, so the whole
      // entry is compared and would also be returned as the receiver.
      const size_t colon = entry.find(':');
      // The rest must match entirely, arguments included: "objectErased" would not find
      // "objectErased 1".
      if (entry.compare(colon + 1, std::string::npos, notification) == 0) who.push_back(entry.substr(0, colon));
    }
    return who;
  }

  // Comparing whole lists checks three things at once: who heard the notification, in which order,
  // and that each heard it once.
  const std::vector<std::string> shownAndObjects{"shown", "objects"};
  const std::vector<std::string> everyPalette{"shown", "hidden"};
  const std::vector<std::string> everyone{"shown", "hidden", "objects"};
  const std::vector<std::string> nobody{};

  RecordingPalette* shown = nullptr;
  RecordingPalette* hidden = nullptr;
};

// ---------------------------------------------------------------- editor events

TEST_F(PaletteRoutingTest, ChangedSystemVariablesReachVisiblePalettesAndObjectSets) {
  resbuf value{};
  value.restype = RTSHORT;
  value.resval.rint = 0;
  // Set in lower case, but reported under the upper-case name.
  ASSERT_EQ(kvedSetVar(L"pickadd", &value), RTNORM);
  EXPECT_EQ(heardOf("sysVarChanged PICKADD 1"), shownAndObjects);
  // The total rules out further entries, such as a second notification for the same change.
  EXPECT_EQ(heard().size(), 2u);
}

TEST_F(PaletteRoutingTest, PickfirstChangesReachVisiblePalettesAndObjectSets) {
  odedEditor()->firePickfirstModified();
  EXPECT_EQ(heardOf("pickfirstModified"), shownAndObjects);
}

TEST_F(PaletteRoutingTest, IdleTimeRefreshesVisiblePalettesThenObjectSets) {
  zarnRunIdle();
  // The full record is compared, so the hidden palette's silence is checked along with the order.
  EXPECT_EQ(heard(), (std::vector<std::string>{"shown:Refurbish", "objects:Refurbish"}));
}

TEST_F(PaletteRoutingTest, VisibilityIsAskedAtEachNotification) {
  // Visibility is swapped after both palettes were appended, so an answer remembered from then
  // would pick the wrong one.
  shown->setVisible(false);
  hidden->setVisible(true);
  odedEditor()->firePickfirstModified();
  EXPECT_EQ(heardOf("pickfirstModified"), (std::vector<std::string>{"hidden", "objects"}));
}

TEST_F(PaletteRoutingTest, WithoutPalettesTheIdleRefreshCallsNobody) {
  existingManager()->ReleasePaletteSet(shown);
  existingManager()->ReleasePaletteSet(hidden);
  heard().clear();
  // The object set is still registered, yet it hears nothing either: the idle refresh depends on
  // there being a palette.
  zarnRunIdle();
  EXPECT_TRUE(heard().empty());
}

// ---------------------------------------------------------------- database events

TEST_F(PaletteRoutingTest, ObjectChangesInTheCurrentDrawingReachVisiblePalettesAndObjectSets) {
  OdDbDatabase* database = currentDatabase();
  // Compared again at the end, to show that no receiver and no step left an object open.
  const int openBefore = database->numOpenObjects();
  const OdDbObjectId lineId = addLine(database);
  EXPECT_EQ(heardOf("objectAppended"), shownAndObjects);
  EXPECT_EQ(heardOf("objectOpenedForModify"), shownAndObjects);  // model space took the line
  heard().clear();

  {
    // The inner scope closes the line before the record is read, since a modification is reported
    // when the object is closed.
    OdDbLinePtr line = lineId.safeOpenObject(OdDb::kForWrite);
    line->setStartPoint(OdGePoint3d(5, 5, 0));
  }
  EXPECT_EQ(heardOf("objectOpenedForModify"), shownAndObjects);
  EXPECT_EQ(heardOf("objectModified"), shownAndObjects);
  heard().clear();

  {
    OdDbObjectPtr line = lineId.safeOpenObject(OdDb::kForWrite);
    line->erase();
  }
  EXPECT_EQ(heardOf("objectErased 1"), shownAndObjects);
  EXPECT_EQ(database->numOpenObjects(), openBefore);
}

TEST_F(PaletteRoutingTest, AnAbortedAppendReachesVisiblePalettesAsUnappended) {
  OdDbDatabase* database = currentDatabase();
  database->startTransaction();
  addLine(database);
  // Removes the append notifications, so that only what the abort causes remains.
  heard().clear();
  database->abortTransaction();
  EXPECT_EQ(heardOf("objectUnAppended"), shownAndObjects);
}

TEST_F(PaletteRoutingTest, HeaderVariablesOfTheCurrentDrawingArriveAsSystemVariables) {
  currentDatabase()->setLTSCALE(2.0);
  EXPECT_EQ(heardOf("sysVarChanged LTSCALE 0"), shownAndObjects);
}

TEST_F(PaletteRoutingTest, ObjectsNotModifiedAreNotReported) {
  const OdDbObjectId lineId = addLine(currentDatabase());
  heard().clear();
  {
    // Opened for write but left unchanged, then closed at the end of the scope.
    OdDbObjectPtr unchanged = lineId.safeOpenObject(OdDb::kForWrite);
  }
  OdDbObjectPtr line = lineId.safeOpenObject();
  // Calls the forwarder directly as well, so it has to look at the object itself and not just
  // trust that it was called.
  existingManager()->objectModified(currentDatabase(), line.get());
  EXPECT_EQ(heardOf("objectModified"), nobody);
}

TEST_F(PaletteRoutingTest, ForwardersTellVisiblePalettesThenObjectSets) {
  // A redo's re-append, which the drawing library stand-in never reports.
  const OdDbObjectId lineId = addLine(currentDatabase());
  heard().clear();
  OdDbObjectPtr line = lineId.safeOpenObject();
  existingManager()->objectReAppended(currentDatabase(), line.get());
  EXPECT_EQ(heard(), (std::vector<std::string>{"shown:objectReAppended", "objects:objectReAppended"}));
}

TEST_F(PaletteRoutingTest, ChangesInADrawingThatIsNotCurrentReachNobody) {
  KvApDocument* first = documents().curDocument();
  KvApDocument* second = documents().newDocument(L"Background.dwg");
  // Creating the second drawing made it current, so the first is brought back before the record is
  // cleared.
  ASSERT_TRUE(documents().activateDocument(first));
  heard().clear();

  // The reactor stayed with the second drawing since its activation.
  OdDbDatabase* background = second->database();
  addLine(background);
  background->setLTSCALE(3.0);
  // The whole record must be empty, which covers the appended line and the header variable
  // together.
  EXPECT_TRUE(heard().empty());

  // The counter-check: the same change in the current drawing is heard, so the silence above was
  // not a dead connection.
  addLine(first->database());
  EXPECT_EQ(heardOf("objectAppended"), shownAndObjects);
  documents().closeDocument(second);
}

// ---------------------------------------------------------------- document events

TEST_F(PaletteRoutingTest, DocumentSwitchesReachEveryPaletteAndObjectSet) {
  KvApDocument* first = documents().curDocument();
  // Creating a document also activates it, so the switch notifications come without a separate
  // call.
  KvApDocument* second = documents().newDocument(L"Second.dwg");
  EXPECT_EQ(heardOf("documentToBeDeactivated"), everyone);
  EXPECT_EQ(heardOf("documentActivated"), everyone);
  heard().clear();

  // The second drawing is heard now.
  addLine(second->database());
  EXPECT_EQ(heardOf("objectAppended"), shownAndObjects);
  heard().clear();

  ASSERT_TRUE(documents().activateDocument(first));
  EXPECT_EQ(heardOf("documentToBeDeactivated"), everyone);
  EXPECT_EQ(heardOf("documentActivated"), everyone);
  documents().closeDocument(second);
}

TEST_F(PaletteRoutingTest, ClosingADocumentReachesThePalettesBeforeItGoesAndNobodyAfter) {
  KvApDocument* second = documents().newDocument(L"Second.dwg");
  heard().clear();
  documents().closeDocument(second);
  // Only the palettes are told here; the object set is not among the receivers.
  EXPECT_EQ(heardOf("documentToBeDestroyed"), everyPalette);
  EXPECT_EQ(heardOf("documentDestroyed"), nobody);
  EXPECT_EQ(heardOf("documentActivated"), everyone);  // the first drawing comes back

  // The remaining drawing is still heard.
  heard().clear();
  addLine(currentDatabase());
  EXPECT_EQ(heardOf("objectAppended"), shownAndObjects);
}

TEST_F(PaletteRoutingTest, ADirectDocumentDestroyedReachesEveryone) {
  // Called directly, because closing a document delivers this notification to nobody.
  existingManager()->documentDestroyed(L"Gone.dwg");
  EXPECT_EQ(heardOf("documentDestroyed"), everyone);
}

}  // namespace
