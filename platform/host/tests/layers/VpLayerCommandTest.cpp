// VPLAYER as typed and as commands run it with their answers, and the
// current viewport of a drawing that it works on.
#include "../HostTestSupport.h"

#include <host/CommandCalls.h>
#include <host/Selection.h>
#include <host/Viewports.h>

#include <drawing/DbAdsName.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbViewport.h>

namespace {

// Runs VPLAYER both as typed and through kvedCommandS, and checks which layers are frozen in which
// viewport. Most tests call inLayout first: it puts two viewports on the sheet, leaves the Model
// tab and makes the first viewport current. The system variable CVPORT then decides what the
// command and kvdbGetCurVportId work on: 1 is paper space itself, 2 the first viewport and 3 the
// second. Results are read back from the viewports and the layer records, and TearDown checks that
// none of them is left open.
class VpLayerTest : public HostTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(database()->numOpenObjects(), 0) << "an object was left open";
    HostTest::TearDown();
  }

  static OdDbDatabase* database() { return kvDocManagerPtr()->curDocument()->database(); }
  static void run(const wchar_t* lines) {
    input(lines);
    zarnRunScript();
  }
  // A viewport into model space on Layout1's sheet.
  static OdDbObjectId addViewport() {
    OdDbBlockTableRecordPtr paper = database()->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    return paper->appendOdDbEntity(viewport);
  }
  static OdDbObjectId layer(const wchar_t* name) {
    OdDbLayerTablePtr table = database()->getLayerTableId().safeOpenObject();
    return table->getAt(name);
  }
  static OdDbObjectId addLayer(const wchar_t* name) {
    OdDbLayerTablePtr table = database()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
    record->setName(name);
    return table->add(record);
  }
  // The name is looked up at the time of the call, so the layer must exist by then.
  static bool frozenIn(const OdDbObjectId& viewport, const wchar_t* name) {
    OdDbViewportPtr open = viewport.safeOpenObject();
    return open->isLayerFrozenInViewport(layer(name));
  }
  // Two viewports into model space on Layout1, the first current.
  void inLayout() {
    first = addViewport();
    second = addViewport();
    // TILEMODE goes first: in the Model tab the current viewport is a different one, as the first
    // check on kvdbGetCurVportId shows. Number 2 is the first viewport added, since the sheet's
    // own viewport has number 1.
    ASSERT_EQ(setShortVar(L"TILEMODE", 0), RTNORM);
    ASSERT_EQ(setShortVar(L"CVPORT", 2), RTNORM);
  }

  OdDbObjectId first, second;
};

TEST_F(VpLayerTest, TheCurrentViewportOfADrawing) {
  EXPECT_EQ(kvdbGetCurVportId(database()), database()->getActiveViewportId()) << "the Model tab";
  inLayout();
  EXPECT_EQ(kvdbGetCurVportId(database()), first);
  ASSERT_EQ(setShortVar(L"CVPORT", 3), RTNORM);
  EXPECT_EQ(kvdbGetCurVportId(database()), second);
  ASSERT_EQ(setShortVar(L"CVPORT", 1), RTNORM);
  // In paper space the current viewport is the sheet's own, which is neither first nor second.
  OdDbViewportPtr paper = OdDbViewport::cast(kvdbGetCurVportId(database()).openObject().get());
  ASSERT_FALSE(paper.isNull());
  EXPECT_EQ(paper->number(), 1);
  // A database made on its own belongs to no open document, so it has no current viewport; the
  // answer is a null id, as it is for a null database.
  OdDbDatabasePtr loose = OdDbDatabase::createObject();
  EXPECT_TRUE(kvdbGetCurVportId(loose.get()).isNull()) << "no document holds it";
  EXPECT_TRUE(kvdbGetCurVportId(nullptr).isNull());
}

// Working through a viewport of a layout is working in model space:
// selections and new entities go there; from paper space itself, there.
TEST_F(VpLayerTest, AViewportOfALayoutWorksInModelSpace) {
  inLayout();
  const double from[3] = {0, 0, 0}, to[3] = {5, 5, 0};
  // Drawn while CVPORT is 2, so the line must land in model space although a layout is showing.
  ASSERT_EQ(kvedCommand(RTSTR, L"LINE", RT3DPOINT, from, RT3DPOINT, to, RTSTR, L"", RTNONE), RTNORM);
  // Each case pairs a CVPORT value with the space that must then be current.
  struct Case {
    short cvport;
    OdDbObjectId space;
  } cases[] = {{2, database()->getModelSpaceId()}, {1, database()->getPaperSpaceId()}};
  for (const Case& test : cases) {
    ASSERT_EQ(setShortVar(L"CVPORT", test.cvport), RTNORM);
    EXPECT_EQ(database()->currentSpaceId(), test.space);
    AdsName set = {0, 0};
    ASSERT_EQ(kvedSSGet(L"_A", nullptr, nullptr, nullptr, set), RTNORM);
    long length = 0;
    kvedSSLength(set, &length);
    // The members' owner is checked as well as their number, since a count alone could be met by
    // entities of the wrong space.
    for (long i = 0; i < length; ++i) {
      AdsName member = {0, 0};
      OdDbObjectId id;
      kvedSSName(set, i, member);
      oddbGetObjectId(id, member);
      OdDbEntityPtr entity = id.safeOpenObject();
      EXPECT_EQ(entity->ownerId(), test.space) << test.cvport;
    }
    // Freed in every round, as the next one asks for a new set.
    kvedSSFree(set);
    // With CVPORT 2 the set holds the one line. With 1 it holds the two viewports from inLayout,
    // and the sheet's own viewport is left out, or the length would be 3.
    EXPECT_EQ(length, test.cvport == 2 ? 1 : 2) << "the line, or the sheet's two floating viewports (not its own)";
  }
}

TEST_F(VpLayerTest, NewLayersFrozenEverywhereThenThawedInTheCurrentViewport) {
  inLayout();
  // As a command runs it with its answers, and as typed.
  resbuf* list = odutBuildList(RTSTR, L"_.VPLAYER", RTSTR, L"_N", RTSTR, L"PV-A", RTSTR, L"_T", RTSTR, L"PV-A",
                               RTSTR, L"", RTSTR, L"", RTNONE);
  EXPECT_EQ(kvedCommandS(list), RTNORM);
  // The list stays with the caller after the command and has to be released here.
  odutRelRb(list);
  // The space after the comma is no part of the second name, which is found below as PH-B. After T
  // and its layer, one empty answer picks the current viewport and the next ends the command.
  run(L"VPLAYER\nN\nPH-A, PH-B\nT\nPH-A\n\n\n");
  for (const wchar_t* name : {L"PV-A", L"PH-A"}) {
    ASSERT_FALSE(layer(name).isNull());
    OdDbLayerTableRecordPtr record = layer(name).safeOpenObject();
    EXPECT_TRUE(record->VPDFLT()) << "frozen in viewports made later";
    EXPECT_FALSE(record->isFrozen());
    EXPECT_FALSE(frozenIn(first, name)) << "thawed where it was asked";
    EXPECT_TRUE(frozenIn(second, name));
  }
  // PH-B was created in the same list but not named for the thaw, so it stays frozen in both.
  EXPECT_TRUE(frozenIn(first, L"PH-B"));
  EXPECT_TRUE(frozenIn(second, L"PH-B"));
}

TEST_F(VpLayerTest, FreezeAndThawInAllOrTheCurrentViewport) {
  inLayout();
  addLayer(L"Walls");
  // The answer A freezes in all viewports; in the next script an empty answer in its place takes
  // only the current one.
  run(L"VPLAYER\nF\nWalls\nA\n\n");
  EXPECT_TRUE(frozenIn(first, L"Walls"));
  EXPECT_TRUE(frozenIn(second, L"Walls"));
  run(L"VPLAYER\nT\nWalls\n\n\n");
  EXPECT_FALSE(frozenIn(first, L"Walls"));
  EXPECT_TRUE(frozenIn(second, L"Walls"));
  // One unknown name does not stop the rest of the list: Nowhere is reported and Walls is thawed
  // all the same.
  run(L"VPLAYER\nThaw\nWalls,Nowhere\nAll\n\n");
  EXPECT_FALSE(frozenIn(second, L"Walls"));
  EXPECT_TRUE(printed(L"Cannot find layer \"Nowhere\"."));
}

TEST_F(VpLayerTest, RefusalsChangeNothing) {
  addLayer(L"Walls");
  // Run before inLayout, while the Model tab is still active, which is what makes the command
  // refuse.
  run(L"VPLAYER\nN\nX\n\n");
  EXPECT_TRUE(printed(L"** Command not allowed in the Model tab **"));
  EXPECT_TRUE(layer(L"X").isNull());
  inLayout();
  run(L"VPLAYER\nN\nWalls\n\n");
  EXPECT_TRUE(printed(L"Layer \"Walls\" already exists."));
  OdDbLayerTableRecordPtr walls = layer(L"Walls").safeOpenObject();
  // New freezes the layers it creates by default in later viewports; a layer that already existed
  // must not pick that up.
  EXPECT_FALSE(walls->VPDFLT());
  // Closed before the next command, which may need to open the same layer.
  walls.release();
  EXPECT_FALSE(frozenIn(second, L"Walls"));
  // From paper space itself no viewport is current.
  ASSERT_EQ(setShortVar(L"CVPORT", 1), RTNORM);
  // The empty answer asks for the current viewport, and paper space has none to offer, so Walls
  // stays thawed in the first one.
  run(L"VPLAYER\nF\nWalls\n\n\n");
  EXPECT_TRUE(printed(L"No viewport into model space is current."));
  EXPECT_FALSE(frozenIn(first, L"Walls"));
}

}  // namespace
