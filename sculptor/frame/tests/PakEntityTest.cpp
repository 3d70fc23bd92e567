/*
 * Checks how PakEntity takes entities for a drag, moves them, draws them and lets them go.
 * Entities come in by id, by selection or by pointer; those that may be cloned are moved as owned
 * copies, while the others are drawn themselves under the accumulated transform. Refreshing takes
 * the remembered sources again and resets that transform, and releasing forgets both. The tests
 * compare the number of open objects with the count before, since a source taken by id stays open
 * only while it is shown itself.
 */
#include <sculptor/frame/jigs/PakEntity.h>

#include "JigTestSupport.h"

#include <host/Selection.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbAdsName.h>
#include <drawing/GeExtents3d.h>
#include <drawing/DbLine.h>

namespace {

// A line that a drag shows as itself rather than as a copy.
class FixedLine : public OdDbLine {
 public:
  using OdDbLine::OdDbLine;
  // Refusing the clone makes PakEntity show this very object, so it is neither owned nor moved by
  // the pak.
  bool cloneMeForDragging() override { return false; }
};

class PakEntityTest : public JigSessionTest {
 protected:
  // Gives a line one unit long from x along X; a caller may pass its own line to set its class or
  // visibility first.
  OdDbObjectId addLine(double x, OdDbLine* line = nullptr) {
    if (!line)
      line = new OdDbLine;
    line->setStartPoint(OdGePoint3d(x, 0, 0));
    line->setEndPoint(OdGePoint3d(x + 1, 0, 0));
    return append(line);
  }
  static OdGePoint3d startOf(const OdDbObjectId& id) {
    OdDbLinePtr line = id.safeOpenObject();
    return line->startPoint();
  }
  static OdGePoint3d startOf(const OdDbEntity* entity) {
    return static_cast<const OdDbLine*>(entity)->startPoint();
  }
  // Draws into a recorder and returns the shapes it noted. A nonzero depth at the end would mean a
  // transform was pushed and not popped, also when drawing is cut short by abortAfter.
  static std::vector<ZarnDrawnShape> drawn(const PakEntity& pak, int abortAfter = -1) {
    ZarnRecordingWorldDraw context;
    context.abortAfter(abortAfter);
    EXPECT_TRUE(pak.worldDraw(&context));
    EXPECT_EQ(0, context.transformDepth());
    return context.shapes();
  }
};

const OdGeMatrix3d kUp = OdGeMatrix3d::translation(OdGeVector3d(0, 5, 0));

TEST_F(PakEntityTest, ClonesAreDrawnAndMovedWhileTheSourcesStay) {
  const OdDbObjectId first = addLine(0);
  const OdDbObjectId second = addLine(10);
  PakEntity pak(OdDbObjectIdArray{first, second});
  ASSERT_EQ(2u, pak.dragEntities().size());
  EXPECT_EQ(opensBefore, db->numOpenObjects());  // the sources are closed again
  // Taken from the last id to the first.
  EXPECT_POINT_NEAR(OdGePoint3d(10, 0, 0), startOf(pak.dragEntities()[0]));
  EXPECT_TRUE(pak.ownsDragEntity(0) && pak.ownsDragEntity(1));

  EXPECT_EQ(eOk, pak.transformBy(kUp));
  EXPECT_POINT_NEAR(OdGePoint3d(10, 5, 0), startOf(pak.dragEntities()[0]));
  EXPECT_POINT_NEAR(OdGePoint3d(0, 5, 0), startOf(pak.dragEntities()[1]));
  EXPECT_POINT_NEAR(OdGePoint3d(0, 0, 0), startOf(first));
  EXPECT_TRUE(pak.accumulatedTransform().isEqualTo(kUp));

  const std::vector<ZarnDrawnShape> shapes = drawn(pak);
  ASSERT_EQ(2u, shapes.size());
  for (const ZarnDrawnShape& shape : shapes) {
    EXPECT_EQ(L"OdDbLine", shape.what);
    // The clones already carry the move in their own geometry, so drawing them under the transform
    // as well would shift them twice.
    EXPECT_TRUE(shape.transform.isEqualTo(OdGeMatrix3d::kIdentity));  // moved themselves
  }
}

TEST_F(PakEntityTest, ASolidsDragCopyIsAPreviewMovedWithoutTheSource) {
  OdDb3dSolidPtr box = OdDb3dSolid::createObject();
  ASSERT_EQ(eOk, box->createBox(10, 10, 10));
  const OdDbObjectId solid = append(box.get());
  box.release();
  PakEntity pak(OdDbObjectIdArray{solid});
  ASSERT_EQ(1u, pak.dragEntities().size());
  const auto* copy = static_cast<const OdDb3dSolid*>(pak.dragEntities()[0]);
  EXPECT_TRUE(copy->isPreview()) << "only drawn: its moves are not checked";
  EXPECT_EQ(eOk, pak.transformBy(kUp));
  OdGeExtents3d moved;
  ASSERT_EQ(eOk, copy->getGeomExtents(moved));
  // The box is centred on the origin, from -5 to 5; moved up by 5 its lowest Y is 0, while the
  // source keeps -5.
  EXPECT_POINT_NEAR(OdGePoint3d(-5, 0, -5), moved.minPoint());
  OdDb3dSolidPtr source = solid.safeOpenObject();
  EXPECT_FALSE(source->isPreview());
  OdGeExtents3d kept;
  ASSERT_EQ(eOk, source->getGeomExtents(kept));
  EXPECT_POINT_NEAR(OdGePoint3d(-5, -5, -5), kept.minPoint());
}

TEST_F(PakEntityTest, AnEntityThatMayNotBeClonedIsDrawnUnderTheTransformAndKeptOpen) {
  const OdDbObjectId id = addLine(0, new FixedLine);
  {
    PakEntity pak(OdDbObjectIdArray{id});
    ASSERT_EQ(1u, pak.dragEntities().size());
    EXPECT_FALSE(pak.ownsDragEntity(0));
    EXPECT_EQ(opensBefore + 1, db->numOpenObjects());

    const OdGeMatrix3d turn = OdGeMatrix3d::rotation(0.5, OdGeVector3d::kZAxis);
    pak.transformBy(kUp);
    pak.transformBy(turn);
    const std::vector<ZarnDrawnShape> shapes = drawn(pak);
    ASSERT_EQ(1u, shapes.size());
    // A later transform is multiplied on the left: the line goes up first and is then turned about
    // the origin. The other order would put its start at 0,5 instead of about -2.4,4.39.
    EXPECT_TRUE(shapes[0].transform.isEqualTo(turn * kUp));
    EXPECT_POINT_NEAR(OdGePoint3d(0, 0, 0), startOf(pak.dragEntities()[0]));

    pak.releaseDragEntities();
    EXPECT_EQ(opensBefore, db->numOpenObjects());
    EXPECT_TRUE(pak.dragEntities().isEmpty());
    // The transform belonged to the released entities.
    EXPECT_TRUE(pak.accumulatedTransform().isEqualTo(OdGeMatrix3d::kIdentity));
    EXPECT_FALSE(pak.refreshDragEntities());  // nothing remembered
  }
  PakEntity deleted(OdDbObjectIdArray{id});
  EXPECT_EQ(opensBefore + 1, db->numOpenObjects());
  // Its destructor closes the source (TearDown checks).
}

TEST_F(PakEntityTest, TheIdentityChangesNothing) {
  PakEntity pak(OdDbObjectIdArray{addLine(0)});
  pak.transformBy(kUp);
  pak.transformBy(OdGeMatrix3d::translation(OdGeVector3d(1e-12, 0, 0)));  // within tolerance
  // Compared with zero tolerance, so even a shift of 1e-12 that had slipped into the matrix or the
  // copy would show.
  EXPECT_TRUE(pak.accumulatedTransform().isEqualTo(kUp, OdGeTol(0.0)));
  EXPECT_TRUE(startOf(pak.dragEntities()[0]).isEqualTo(OdGePoint3d(0, 5, 0), OdGeTol(0.0)));
}

TEST_F(PakEntityTest, SelectedInvisibleEntitiesAreDrawnVisible) {
  auto* hidden = new OdDbLine;
  hidden->setVisibility(OdDb::kInvisible);
  const OdDbObjectId id = addLine(0, hidden);
  AdsName name = {0, 0};
  AdsName selection = {0, 0};
  ASSERT_EQ(eOk, oddbGetAdsName(name, id));
  ASSERT_EQ(RTNORM, kvedSSAdd(name, nullptr, selection));

  PakEntity pak(selection);
  ASSERT_EQ(1u, pak.dragEntities().size());
  EXPECT_EQ(OdDb::kVisible, pak.dragEntities()[0]->visibility());
  pak.transformBy(kUp);
  // A refresh remembers that the source came from a selection, so the fresh clone is made visible
  // again.
  ASSERT_TRUE(pak.refreshDragEntities());
  EXPECT_EQ(OdDb::kVisible, pak.dragEntities()[0]->visibility());
  EXPECT_EQ(OdDb::kInvisible, OdDbEntityPtr(id.safeOpenObject())->visibility());

  // Taken by id they stay as they are.
  ASSERT_TRUE(pak.setDragEntities(OdDbObjectIdArray{id}));
  EXPECT_EQ(OdDb::kInvisible, pak.dragEntities()[0]->visibility());
  kvedSSFree(selection);
}

TEST_F(PakEntityTest, RefreshGivesFreshClonesWhereTheSourcesAre) {
  const OdDbObjectId first = addLine(0);
  const OdDbObjectId second = addLine(10);
  PakEntity pak(OdDbObjectIdArray{first, second});
  pak.transformBy(kUp);
  pak.transformBy(OdGeMatrix3d::rotation(1.0, OdGeVector3d::kZAxis));
  ASSERT_TRUE(pak.refreshDragEntities());
  ASSERT_EQ(2u, pak.dragEntities().size());
  // The clones are taken anew from the sources, which never moved, so both the shift and the turn
  // are gone.
  EXPECT_POINT_NEAR(OdGePoint3d(10, 0, 0), startOf(pak.dragEntities()[0]));
  EXPECT_POINT_NEAR(OdGePoint3d(0, 0, 0), startOf(pak.dragEntities()[1]));
  EXPECT_TRUE(pak.accumulatedTransform().isEqualTo(OdGeMatrix3d::kIdentity));
  EXPECT_EQ(opensBefore, db->numOpenObjects());

  // A source erased meanwhile is left out.
  OdDbObjectPtr(second.safeOpenObject(OdDb::kForWrite))->erase();
  ASSERT_TRUE(pak.refreshDragEntities());
  ASSERT_EQ(1u, pak.dragEntities().size());
  EXPECT_POINT_NEAR(OdGePoint3d(0, 0, 0), startOf(pak.dragEntities()[0]));
}

TEST_F(PakEntityTest, EntityPointersAreNeverOpenedClosedOrDeleted) {
  OdDbLine loose(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  FixedLine fixed(OdGePoint3d(3, 0, 0), OdGePoint3d(4, 0, 0));
  // Declared after the lines, so it is destroyed before them: it keeps plain pointers to objects
  // on the stack.
  PakEntity pak;
  ASSERT_TRUE(pak.setDragEntityPointers(OdArray<OdDbEntity*>{&loose, nullptr, &fixed}));
  // The null is skipped, and the rest keep the order given, unlike ids, which are taken from last
  // to first.
  ASSERT_EQ(2u, pak.dragEntities().size());
  EXPECT_TRUE(pak.ownsDragEntity(0));
  EXPECT_EQ(&fixed, pak.dragEntities()[1]);
  pak.transformBy(kUp);
  EXPECT_POINT_NEAR(OdGePoint3d(0, 5, 0), startOf(pak.dragEntities()[0]));
  EXPECT_POINT_NEAR(OdGePoint3d(0, 0, 0), loose.startPoint());
  ASSERT_TRUE(pak.refreshDragEntities());
  // The refresh clones the line behind the remembered pointer again, so that line must outlive the
  // pak's use of it.
  EXPECT_POINT_NEAR(OdGePoint3d(0, 0, 0), startOf(pak.dragEntities()[0]));
  pak.releaseDragEntities();
  EXPECT_POINT_NEAR(OdGePoint3d(3, 0, 0), fixed.startPoint());  // still there, untouched

  EXPECT_FALSE(pak.setDragEntityPointers(OdArray<OdDbEntity*>{nullptr}));
}

TEST_F(PakEntityTest, NothingTakenAnswersFalse) {
  const OdDbObjectId erased = addLine(0);
  OdDbObjectPtr(erased.safeOpenObject(OdDb::kForWrite))->erase();
  PakEntity pak;
  // An erased source and a null id are both passed over; with nothing left to drag the answer is
  // false.
  EXPECT_FALSE(pak.setDragEntities(OdDbObjectIdArray{erased, OdDbObjectId()}));
  EXPECT_FALSE(pak.refreshDragEntities());
  AdsName none = {0, 0};
  EXPECT_FALSE(pak.setDragEntitiesFromSelection(none));
}

TEST_F(PakEntityTest, DrawingStopsWhenTheRegenerationIsGivenUp) {
  PakEntity pak(OdDbObjectIdArray{addLine(0), addLine(10), addLine(20)});
  // Of three lines only one is drawn, yet drawn() still expects worldDraw to return true and the
  // transforms to be balanced.
  EXPECT_EQ(1u, drawn(pak, 1).size());
}

}  // namespace
