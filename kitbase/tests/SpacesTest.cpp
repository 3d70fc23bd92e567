// Spaces and the current viewport as TILEMODE and CVPORT choose them,
// regenerations and the editor's previous selection set.
#include "EditorSessionTest.h"

#include <kitbase/utils/EditorActions.h>
#include <kitbase/utils/Spaces.h>

#include <host/Selection.h>
#include <host/SelectionHelper.h>
#include <host/Viewports.h>

namespace {

using namespace jwutads;

// Drives TILEMODE and CVPORT and checks which space and which viewport the jwutads helpers then
// report, along with the regeneration calls and the previous selection set. Tests begin in model
// space; inLayout() takes them to the sheet with CVPORT 1 or into a viewport with a higher number.
// addLayoutViewport() has to run before inLayout(2) where a test needs a real viewport entity
// behind that number. Both adding helpers close what they append and hand back an id, so the code
// under test can open the objects itself. The last test does without the fixture and runs in a
// session started without a document.
class Spaces : public EditorSessionTest {
 protected:
  // A viewport into model space on Layout1's sheet: number 2.
  OdDbObjectId addLayoutViewport() {
    OdDbBlockTableRecordPtr paper = db->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    // Once appended, the entity belongs to the database, so it is closed and not deleted. Left
    // open for write, it would make later opens of the viewport fail.
    auto* viewport = new OdDbViewport;
    viewport->setCenterPoint(OdGePoint3d(100, 100, 0));
    viewport->setWidth(80);
    viewport->setHeight(60);
    const OdDbObjectId id = paper->appendOdDbEntity(viewport);
    viewport->close();
    return id;
  }
  // TILEMODE goes first, so that CVPORT is set while a layout is current. A failed ASSERT here
  // leaves this helper but not the test that called it.
  void inLayout(short cvport) {
    ASSERT_EQ(setShort(L"TILEMODE", 0), RTNORM);
    ASSERT_EQ(setShort(L"CVPORT", cvport), RTNORM);
  }
  OdDbObjectId addLine() {
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    auto* line = new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const OdDbObjectId id = model->appendOdDbEntity(line);
    line->close();
    return id;
  }
};

TEST_F(Spaces, ModelSpaceIsTilemodeOrAViewportOfALayout) {
  // No layout viewport is added in this test, yet CVPORT 2 and 3 still count as model space: the
  // answer follows the two variables and needs no viewport entity. With TILEMODE 0 it is CVPORT 1
  // that means the sheet; with TILEMODE 1 the same number changes nothing.
  const struct {
    short tilemode, cvport;
    bool model;
  } cases[] = {{1, 2, true}, {1, 1, true}, {0, 2, true}, {0, 3, true}, {0, 1, false}};
  for (const auto& c : cases) {
    ASSERT_EQ(setShort(L"TILEMODE", c.tilemode), RTNORM);
    ASSERT_EQ(setShort(L"CVPORT", c.cvport), RTNORM);
    EXPECT_EQ(isModelSpace(), c.model) << "TILEMODE " << c.tilemode << ", CVPORT " << c.cvport;
  }
}

TEST_F(Spaces, CurrentSpaceIsTheLayoutsBlockAlsoInsideAViewport) {
  EXPECT_EQ(getCurrentSpaceId(), db->getModelSpaceId());

  addLayoutViewport();
  inLayout(1);
  EXPECT_EQ(getCurrentSpaceId(), db->getPaperSpaceId()) << "the layout's paper space";
  // The viewport looks into model space, but the answer is the block that owns the viewport.
  inLayout(2);
  EXPECT_EQ(getCurrentSpaceId(), db->getPaperSpaceId()) << "inside a viewport of the layout";
  inLayout(3);
  EXPECT_TRUE(getCurrentSpaceId().isNull()) << "no viewport of that number";

  inLayout(1);
  // Armed after inLayout(), so that the failure is left for the open inside getCurrentSpaceId().
  // The result is a null id, not an exception.
  db->failNextOpen(eWasOpenForWrite);
  EXPECT_TRUE(getCurrentSpaceId().isNull()) << "the viewport cannot be opened";
}

TEST_F(Spaces, PaperSpaceIdOnlyOutsideTilemode) {
  EXPECT_TRUE(getCurrentPSpaceId(nullptr).isNull());
  EXPECT_TRUE(getCurrentPSpaceId(db).isNull());

  // The current drawing decides whether there is a paper space to report, the argument decides
  // whose id it is. A null argument stands for the current drawing.
  OdDbDatabasePtr other = OdDbDatabase::createObject();
  other->initialize();
  inLayout(1);
  EXPECT_EQ(getCurrentPSpaceId(nullptr), db->getPaperSpaceId());
  EXPECT_EQ(getCurrentPSpaceId(other.get()), other->getPaperSpaceId());
}

TEST_F(Spaces, TheCurrentViewportOpensInTheMode) {
  const OdDbObjectId layoutViewport = addLayoutViewport();

  // Both open functions return a raw pointer to an open object, which the caller has to close.
  OdDbViewportTableRecord* record = openCurViewPortTableRecord(OdDb::kForWrite);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->objectId(), db->getActiveViewportId());
  EXPECT_TRUE(record->isWriteEnabled());
  record->close();
  EXPECT_EQ(openCurViewPort(OdDb::kForRead), nullptr) << "model space has no viewport entity";

  inLayout(2);
  OdDbViewport* viewport = openCurViewPort(OdDb::kForRead);
  ASSERT_NE(viewport, nullptr);
  EXPECT_EQ(viewport->objectId(), layoutViewport);
  EXPECT_EQ(viewport->number(), 2);
  viewport->close();

  // A failure is used up by one open, so it is armed again for the second function.
  db->failNextOpen(eWasOpenForWrite);
  EXPECT_EQ(openCurViewPort(OdDb::kForRead), nullptr);
  db->failNextOpen(eWasOpenForWrite);
  EXPECT_EQ(openCurViewPortTableRecord(OdDb::kForRead), nullptr);
}

TEST_F(Spaces, BothRegenerationsRegenerateEveryViewport) {
  // Each of the two calls adds one request, hence before + 2.
  const int before = zarnRegenRequestCount();
  EXPECT_EQ(KvedRegen(), RTNORM);
  EXPECT_EQ(KvedRegenAll(), RTNORM);
  EXPECT_EQ(zarnRegenRequestCount(), before + 2);
}

TEST_F(Spaces, IdentifiersBecomeThePreviousSelection) {
  // Counted before and after, because kvedSSSetPrevious() makes a temporary set from the
  // identifiers and has to free it on success and on failure.
  const long setsBefore = zarnSelectionSetCount();
  const OdDbObjectId first = addLine();
  const OdDbObjectId second = addLine();
  OdDbObjectIdArray ids;
  // Appended against the order of creation, so the check below can tell the given order from the
  // drawing's order.
  ids.append(second);
  ids.append(first);
  EXPECT_EQ(kvedSSSetPrevious(ids), RTNORM);
  const CJwSelectSet& previous = gSSGet()->previous();
  ASSERT_EQ(previous.length(), 2);
  EXPECT_EQ(previous.members()[0].id, second) << "in the order given";
  EXPECT_EQ(previous.members()[1].id, first);
  EXPECT_EQ(zarnSelectionSetCount(), setsBefore) << "the set made for it is freed";

  // An identifier the editor cannot name leaves the previous set alone.
  ids.append(OdDbObjectId());
  // Two good identifiers stand before the null one, and still nothing is taken over: the call
  // replaces the whole previous set or leaves it.
  EXPECT_EQ(kvedSSSetPrevious(ids), RTERROR);
  EXPECT_EQ(gSSGet()->previous().length(), 2);
  EXPECT_EQ(zarnSelectionSetCount(), setsBefore);

  // By the name of a set.
  AdsName set = {0, 0};
  AdsName entity = {0, 0};
  ASSERT_EQ(oddbGetAdsName(entity, first), eOk);
  // A name of {0, 0} with no set given to add to makes a new set, which the test must free with
  // kvedSSFree().
  ASSERT_EQ(kvedSSAdd(entity, nullptr, set), RTNORM);
  EXPECT_EQ(kvedSSSetPrevious(set), RTNORM);
  EXPECT_EQ(gSSGet()->previous().length(), 1);
  kvedSSFree(set);
  EXPECT_EQ(kvedSSSetPrevious(set), RTERROR) << "no live set";
  EXPECT_EQ(zarnSelectionSetCount(), setsBefore);
}

TEST(SpacesWithoutDocuments, HaveNothingToGive) {
  ZarnSession session(ZarnSessionOptions{false});
  EXPECT_TRUE(getCurrentSpaceId().isNull());
  EXPECT_TRUE(kvedGetCurViewportObjectId().isNull());
  EXPECT_EQ(openCurViewPortTableRecord(OdDb::kForRead), nullptr);
  OdDbObjectIdArray none;
  EXPECT_EQ(kvedSSSetPrevious(none), RTERROR);
}

}  // namespace
