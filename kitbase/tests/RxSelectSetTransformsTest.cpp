// The selection set's transforms and deep clones: matrices it refuses,
// clip boundaries ordered before their viewports, viewports clipped by a
// member added, copies in draw order with the groups copied whole.
#include "RxSelectSetTestSupport.h"

#include <kitbase/utils/Groups.h>

#include <host/RefEditWorkingSet.h>

#include <drawing/DbIdMapping.h>
#include <drawing/DbObjectReactor.h>
#include <drawing/DbSortentsTable.h>
#include <drawing/RxObjectImpl.h>

#include <algorithm>
#include <vector>

namespace {

// Notes the order in which objects are changed.
class ChangeOrder : public OdDbObjectReactor {
 public:
  // An object changed twice would be noted twice, so a test that compares the whole list also
  // checks how often each watched object was changed.
  void modified(const OdDbObject* object) override { changed.push_back(object->objectId()); }
  std::vector<OdDbObjectId> changed;
};

class SetTransforms : public SelectionTest {
 protected:
  // The set has to be cleared before the base class compares the number of live selection sets
  // with the number at the start. As a member it would be destroyed only after TearDown, too late
  // for that count.
  void TearDown() override {
    set.clear();
    SelectionTest::TearDown();
  }
  // A set holding exactly the ids.
  void hold(std::initializer_list<OdDbObjectId> ids) {
    // Each call starts again from an empty set, so a test may call this twice and hold other
    // members the second time. A failed ASSERT here leaves only this helper, not the test that
    // called it.
    ASSERT_EQ(set.createEmptySet(), RxSelectSet::kSelNormal);
    for (OdDbObjectId id : ids) set.add(id);
    // Brings the set's list of ids up to date after the adds. The test that adds a viewport does
    // the same before it reads the ids back.
    set.updateObjIds();
  }
  // In Layout1's paper space: a viewport clipped by a closed polyline.
  void addClippedViewport(OdDbObjectId& viewport, OdDbObjectId& boundary) {
    // TILEMODE 0 leaves the model tab for the layout, and CVPORT 1 then makes the paper space
    // itself current, not a viewport in it. CVPORT comes second because its number is meant for
    // the layout.
    setShortVar(L"TILEMODE", 0);
    setShortVar(L"CVPORT", 1);
    auto* polyline = new OdDbPolyline;
    polyline->addVertexAt(0, OdGePoint2d(0, 0));
    polyline->addVertexAt(1, OdGePoint2d(10, 0));
    polyline->addVertexAt(2, OdGePoint2d(5, 8));
    polyline->setClosed(true);
    OdDbBlockTableRecordPtr paper = db->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    // The boundary goes into the drawing before the viewport is made, because the viewport refers
    // to it by the object id it gets here.
    boundary = paper->appendOdDbEntity(polyline);
    polyline->close();
    auto* frame = new OdDbViewport;
    // Centred on (5, 4) and 10 by 8 in size, the frame covers x from 0 to 10 and y from 0 to 8,
    // just the extents of the triangle.
    frame->setCenterPoint(OdGePoint3d(5, 4, 0));
    frame->setWidth(10);
    frame->setHeight(8);
    frame->setNonRectClipEntityId(boundary);
    frame->setNonRectClipOn();
    viewport = paper->appendOdDbEntity(frame);
    frame->close();
  }
  // Opens the line afresh on each call and closes it on return, so a test sees the stored state
  // and leaves nothing open in the way of the next change.
  OdGePoint3d startOf(const OdDbObjectId& id) {
    OdDbLinePtr line = id.safeOpenObject();
    return line->startPoint();
  }
  // The object is open for writing only until the end of this statement. If it stayed open, the
  // transform that follows could not open it to change it.
  void watch(const OdDbObjectId& id) { id.safeOpenObject(OdDb::kForWrite)->addReactor(&order); }
  void unwatch(const OdDbObjectId& id) { id.safeOpenObject(OdDb::kForWrite)->removeReactor(&order); }

  RxSelectSet set;
  // A static object is not deleted by reference counting, so it can be a plain member here. The
  // drawing's objects only point to it, which is why each watch() is paired with an unwatch().
  OdStaticRxObject<ChangeOrder> order;
};

// Two matrices are refused: one that stretches x alone and one that shrinks everything to a point.
// The translation after them shows that the set itself was usable all along.
TEST_F(SetTransforms, AMatrixThatIsNotUniformChangesNothing) {
  const OdDbObjectId a = addLine(0), b = addLine(5);
  hold({a, b});
  set.transformBy(OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1)), false);
  set.transformBy(OdGeMatrix3d::scaling(0.0), false);
  EXPECT_EQ(startOf(a), OdGePoint3d(0, 0, 0));
  set.transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 7)), false);
  EXPECT_EQ(startOf(a), OdGePoint3d(0, 0, 7));
  // The start of b tells whether the scaling was refused: doubled along x it would have gone from
  // 5 to 10 and would now be (10, 0, 7).
  EXPECT_EQ(startOf(b), OdGePoint3d(5, 0, 7));
}

TEST_F(SetTransforms, WithoutASetNothingHappens) {
  const OdDbObjectId a = addLine(0);
  // hold() was not called, so there is no selection set behind the object. The call must return
  // quietly and leave the line in the drawing alone.
  set.transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0)), true);
  EXPECT_EQ(startOf(a), OdGePoint3d(0, 0, 0));
}

TEST_F(SetTransforms, AClipBoundaryComesFirstAndTurnsAfterItsViewport) {
  OdDbObjectId viewport, boundary;
  addClippedViewport(viewport, boundary);
  const OdDbObjectId line = addLine(30);
  // The boundary is put last on purpose, behind its viewport and an unrelated line, so that the
  // order found afterwards can only come from the sorting.
  hold({viewport, line, boundary});
  watch(viewport);
  watch(boundary);
  set.transformBy(OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0)), true);
  unwatch(viewport);
  unwatch(boundary);
  OdArray<OdDbObjectId> ids;
  set.asIdArray(ids);
  EXPECT_EQ(ids, (OdArray<OdDbObjectId>{boundary, viewport, line}));
  // The changes run opposite to the order in the set: the boundary stands first but is changed
  // last. The line is not watched and so does not appear.
  EXPECT_EQ(order.changed, (std::vector<OdDbObjectId>{viewport, boundary}));
  EXPECT_EQ(OdDbViewportPtr(viewport.safeOpenObject())->centerPoint(), OdGePoint3d(105, 4, 0));
}

TEST_F(SetTransforms, UnsortedAClippedViewportStaysWhereItIs) {
  OdDbObjectId viewport, boundary;
  addClippedViewport(viewport, boundary);
  hold({viewport, boundary});
  // With false as the second argument the members are not reordered. The boundary moves by 100,
  // its first vertex going from (0, 0) to (100, 0), while the viewport keeps its centre at (5, 4).
  set.transformBy(OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0)), false);
  EXPECT_EQ(OdDbViewportPtr(viewport.safeOpenObject())->centerPoint(), OdGePoint3d(5, 4, 0));
  OdDbPolylinePtr moved = boundary.safeOpenObject();
  OdGePoint3d first;
  moved->getPointAt(0, first);
  EXPECT_EQ(first, OdGePoint3d(100, 0, 0));
}

TEST_F(SetTransforms, ClipBoundariesAreOrderedOnlyInPaperSpace) {
  OdDbObjectId viewport, boundary;
  addClippedViewport(viewport, boundary);
  OdArray<OdDbObjectId> ids{viewport, boundary};
  // The function orders the caller's array in place and needs no selection set. False puts the
  // viewport first, which is already the case here, and true puts the boundary first.
  set.sortAssocObjs(ids, false);
  EXPECT_EQ(ids, (OdArray<OdDbObjectId>{viewport, boundary}));
  set.sortAssocObjs(ids, true);
  EXPECT_EQ(ids, (OdArray<OdDbObjectId>{boundary, viewport}));
  set.sortAssocObjs(ids, false);
  EXPECT_EQ(ids, (OdArray<OdDbObjectId>{viewport, boundary}));
  // CVPORT 2 steps into a viewport of the layout. The array now has the order that true reversed a
  // moment ago, so finding it unchanged shows that the current space decides.
  setShortVar(L"CVPORT", 2);
  set.sortAssocObjs(ids, true);
  EXPECT_EQ(ids, (OdArray<OdDbObjectId>{viewport, boundary})) << "inside a viewport, model space";
}

TEST_F(SetTransforms, TheViewportOfASelectedBoundaryJoinsTheSet) {
  OdDbObjectId viewport, boundary;
  addClippedViewport(viewport, boundary);
  // Only the boundary is selected. The viewport it clips is found from it and added behind it.
  hold({boundary});
  set.addAssocViewportToSSget();
  set.updateObjIds();
  OdArray<OdDbObjectId> ids;
  set.asIdArray(ids);
  EXPECT_EQ(ids, (OdArray<OdDbObjectId>{boundary, viewport}));
}

TEST_F(SetTransforms, CopiesComeInTheReverseOfMemberOrderAndMoved) {
  const OdDbObjectId a = addLine(0), b = addLine(5);
  hold({a, b});
  OdDbObjectId owner = db->getModelSpaceId();
  OdArray<OdDbObjectId> clones;
  ASSERT_TRUE(set.deepClone(owner, clones, OdGeMatrix3d::translation(OdGeVector3d(0, 10, 0))));
  ASSERT_EQ(clones.size(), 2u);
  // The first copy comes from b, the last member: its start (5, 0, 0) is moved up by 10. The
  // originals stay in place, since the matrix is applied to the copies alone.
  EXPECT_EQ(startOf(clones[0]), OdGePoint3d(5, 10, 0));
  EXPECT_EQ(startOf(clones[1]), OdGePoint3d(0, 10, 0));
  EXPECT_EQ(startOf(a), OdGePoint3d(0, 0, 0));
  EXPECT_EQ(entitiesOf(owner).size(), 4u);
}

TEST_F(SetTransforms, CopiesFollowTheDrawOrderWhereTheOwnerKeepsOne) {
  const OdDbObjectId a = addLine(0), b = addLine(5), c = addLine(9);
  {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbSortentsTable* table = nullptr;
    // The last argument has the table made if the space has none yet. Table and space are both
    // closed by the end of this block, before deepClone works on the same space.
    ASSERT_EQ(space->getSortentsTable(table, OdDb::kForWrite, true), eOk);
    // With a on top the draw order is b, c, a. The copies follow it from bottom to top, so they
    // start at x = 5, 9 and 0, not in the reverse of member order.
    table->moveToTop({a});
    table->close();
  }
  hold({a, b, c});
  OdDbObjectId owner = db->getModelSpaceId();
  OdArray<OdDbObjectId> clones;
  OdDbIdMapping mapping;
  ASSERT_TRUE(set.deepClone(owner, clones, mapping, OdGeMatrix3d::kIdentity));
  ASSERT_EQ(clones.size(), 3u);
  EXPECT_EQ(startOf(clones[0]), OdGePoint3d(5, 0, 0));
  EXPECT_EQ(startOf(clones[1]), OdGePoint3d(9, 0, 0));
  EXPECT_EQ(startOf(clones[2]), OdGePoint3d(0, 0, 0)) << "a copy stays where the clone put it";
  // This overload fills the caller's mapping. A pair made with the source id as its key is
  // completed by compute() with the id of the copy.
  OdDbIdPair pair(a);
  ASSERT_TRUE(mapping.compute(pair));
  EXPECT_EQ(pair.value(), clones[2]);
}

TEST_F(SetTransforms, AGroupIsCopiedOnlyWhole) {
  const OdDbObjectId a = addLine(0), b = addLine(5), c = addLine(9);
  ASSERT_EQ(jwutads::createGroups(L"Three", {a, b, c}), RTNORM);
  OdDbObjectId owner = db->getModelSpaceId();
  OdArray<OdDbObjectId> clones;
  hold({a, b});
  ASSERT_TRUE(set.deepClone(owner, clones, OdGeMatrix3d::kIdentity));
  OdDbDictionaryPtr groups = db->getGroupDictionaryId().safeOpenObject();
  EXPECT_EQ(groups->numEntries(), 1u) << "two of three copied: no group";
  // The dictionary is let go here because the next deepClone has to write a new group into it.
  groups.release();

  hold({a, b, c});
  ASSERT_TRUE(set.deepClone(owner, clones, OdGeMatrix3d::kIdentity));
  groups = db->getGroupDictionaryId().safeOpenObject();
  ASSERT_EQ(groups->numEntries(), 2u);
  // The copied group does not take the name Three but an anonymous one, under which the dictionary
  // lists it.
  OdDbGroupPtr copy = groups->getAt(L"*A1", OdDb::kForRead);
  ASSERT_FALSE(copy.isNull());
  OdDbObjectIdArray members;
  copy->allEntityIds(members);
  // The array still held the two copies of the first call, so equality here also shows that
  // deepClone replaces its contents. Both lists are sorted because the order of a group's members
  // is not the point.
  std::vector<OdDbObjectId> expected(clones.begin(), clones.end()), got(members.begin(), members.end());
  std::sort(expected.begin(), expected.end());
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, expected);
}

TEST_F(SetTransforms, CopiesMadeInAReferenceEditJoinItsWorkingSet) {
  const OdDbObjectId a = addLine(0);
  // The line was drawn before the edit began, and its copy is made during it. Only the copy is
  // looked for in the working set.
  CJwRefEditWorkingSet* workingSet = zarnBeginRefEdit();
  hold({a});
  OdDbObjectId owner = db->getModelSpaceId();
  OdArray<OdDbObjectId> clones;
  ASSERT_TRUE(set.deepClone(owner, clones, OdGeMatrix3d::kIdentity));
  EXPECT_TRUE(workingSet->contains(clones[0]));
  zarnEndRefEdit();
}

TEST_F(SetTransforms, NoCopyWithoutASetOrAnOwner) {
  const OdDbObjectId a = addLine(0);
  OdDbObjectId owner = db->getModelSpaceId();
  OdArray<OdDbObjectId> clones;
  EXPECT_FALSE(set.deepClone(owner, clones, OdGeMatrix3d::kIdentity));
  hold({a});
  OdDbObjectId none;
  EXPECT_FALSE(set.deepClone(none, clones, OdGeMatrix3d::kIdentity));
  // The layer is a valid object but cannot own entities, so it is refused like the null id. The
  // count at the end shows that none of the three failed calls left a copy behind.
  OdDbObjectId layer = db->getLayerZeroId();
  EXPECT_FALSE(set.deepClone(layer, clones, OdGeMatrix3d::kIdentity));
  EXPECT_EQ(entitiesOf(db->getModelSpaceId()).size(), 1u);
}

TEST_F(SetTransforms, GroupsOfNoDrawingStillAnswerNormal) {
  std::map<OdDbObjectId, OdDbObjectId> none;
  // An empty map means that nothing was copied, so no group can be complete. That counts as
  // success, even though the set was never created.
  EXPECT_EQ(set.cloneObjGroup(db, db, none), RTNORM);
}

}  // namespace
