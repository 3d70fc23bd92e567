// Reading the members back: ids, pick points, directions, markers,
// selection modes, containers and subentity paths; editing the held set.
#include "RxSelectSetTestSupport.h"

namespace {

// Holds two lines and a polyline at known places, so a test can tell members apart by where they
// were picked. A line added at x runs from (x, 0) to (x + 1, 1).
class SelectionMembers : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    a = addLine(0);
    b = addLine(2);
    polyline = addPolyline(4);
  }
  // Picks b, the polyline's second segment and a.
  int pickThree(RxSelectSet& set) {
    // The picks run against the order of creation, so a set sorted by creation would be noticed.
    // The last empty line is the Enter that ends the selection.
    input((onLine(2) + L"\n5.5,0\n" + onLine(0) + L"\n\n").c_str());
    return set.userSelect(nullptr);
  }

  OdDbObjectId a, b, polyline;
};

TEST_F(SelectionMembers, IdsFollowTheSetOrder) {
  RxSelectSet set;
  ASSERT_EQ(pickThree(set), RxSelectSet::kSelNormal);
  ASSERT_EQ(set.length(), 3);
  OdDbObjectId id;
  const OdDbObjectId expected[] = {b, polyline, a};
  for (long i = 0; i < 3; ++i) {
    ASSERT_TRUE(set.objectIdAt(i, id));
    EXPECT_EQ(id, expected[i]);
  }
  // Valid indexes are 0 to 2 here. One past the end and a negative index are refused by the return
  // value.
  EXPECT_FALSE(set.objectIdAt(3, id));
  EXPECT_FALSE(set.objectIdAt(-1, id));

  // The array starts with a in it. The result has a in last place only, which shows that asIdArray
  // replaces the contents instead of appending.
  OdArray<OdDbObjectId> shared{a};
  set.asIdArray(shared);
  EXPECT_EQ(shared, (OdArray<OdDbObjectId>{b, polyline, a}));
  EXPECT_TRUE(set.member(a));
  OdDbObjectId other = addLine(8);
  EXPECT_FALSE(set.member(other));
}

TEST_F(SelectionMembers, PickPointsDirectionsAndMarkers) {
  RxSelectSet set;
  ASSERT_EQ(pickThree(set), RxSelectSet::kSelNormal);
  OdGePoint3d point;
  // Starts as a vector that is no expected answer, so the later comparison with the Z axis proves
  // that the call wrote it.
  OdGeVector3d dir(1, 2, 3);
  ASSERT_TRUE(set.pickPointAt(0, point));
  EXPECT_EQ(point, OdGePoint3d(2.5, 0.5, 0));
  ASSERT_TRUE(set.pickPointAndDirAt(1, point, dir));
  EXPECT_EQ(point, OdGePoint3d(5.5, 0, 0));
  EXPECT_EQ(dir, OdGeVector3d::kZAxis);
  EXPECT_EQ(set.pickDirAt(2, dir), RTNORM);

  int marker = -1;
  ASSERT_TRUE(set.gsMarkAt(1, marker));
  // Segment markers count from 1, so the second segment gives 2, while a plain line gives 0 below.
  EXPECT_EQ(marker, 2) << "the polyline's second segment";
  ASSERT_TRUE(set.gsMarkAtEx(1, marker));
  EXPECT_EQ(marker, 2);
  ASSERT_TRUE(set.gsMarkAt(0, marker));
  EXPECT_EQ(marker, 0);

  int mode = -1;
  ASSERT_TRUE(set.getSelEntMode(0, mode));
  EXPECT_EQ(mode, kSelectPick);
  EXPECT_FALSE(set.getSelEntMode(3, mode));
  EXPECT_FALSE(set.getSelEntMode(-1, mode));

  OdArray<OdGePoint3d> points;
  OdArray<OdGeVector3d> dirs;
  ASSERT_TRUE(set.pickPointArrayAt(2, points, dirs));
  // One pick gives one point and one direction; the two arrays run in parallel.
  EXPECT_EQ(points, (OdArray<OdGePoint3d>{OdGePoint3d(0.5, 0.5, 0)}));
  EXPECT_EQ(dirs.length(), 1u);
  EXPECT_FALSE(set.pickPointArrayAt(3, points, dirs));
}

TEST_F(SelectionMembers, MembersSelectedByWindowHaveNoPick) {
  RxSelectSet set;
  // The window reaches x = 1.5. It encloses a, which ends at x = 1, and misses b, which starts at
  // x = 2.
  ASSERT_EQ(set.windowSelect({-1, -1, 0}, {1.5, 1.5, 0}), RxSelectSet::kSelNormal);
  ASSERT_EQ(set.length(), 1);
  OdGePoint3d point;
  OdGeVector3d dir;
  EXPECT_FALSE(set.pickPointAt(0, point));
  EXPECT_FALSE(set.pickPointAndDirAt(0, point, dir));
  // RTNONE means that the member exists but has no pick. It differs from the RTERROR that a fresh
  // set without any host set gives.
  EXPECT_EQ(set.pickDirAt(0, dir), RTNONE);
  // The vector began as zero, so a direction is filled in even though the calls report no pick.
  EXPECT_EQ(dir, OdGeVector3d::kZAxis);
  int mode = -1;
  ASSERT_TRUE(set.getSelEntMode(0, mode));
  EXPECT_EQ(mode, kSelectWindow);
}

TEST_F(SelectionMembers, EditingTheHeldSet) {
  RxSelectSet set;
  set.add(a);  // nothing held: nothing happens
  EXPECT_FALSE(set.isInited());
  ASSERT_EQ(set.createEmptySet(), RxSelectSet::kSelNormal);
  set.add(a);
  set.add(b);
  EXPECT_EQ(set.length(), 2);
  OdDbObjectId id;
  EXPECT_FALSE(set.objectIdAt(0, id)) << "ids are rebuilt only when asked";
  // add and remove change the host's set, which length() reads at once. The ids are a separate
  // copy, so objectIdAt stays out of date until this call.
  set.updateObjIds();
  ASSERT_TRUE(set.objectIdAt(1, id));
  EXPECT_EQ(id, b);
  set.remove(a);
  EXPECT_EQ(set.length(), 1);
  AdsName name = {0, 0};
  ASSERT_TRUE(set.nameAt(0, name));
  EXPECT_FALSE(set.nameAt(-1, name));
  EXPECT_TRUE(set.member(name));

  AdsName held = {0, 0};
  // Detaching passes the host's set to the caller without freeing it. The object forgets its ids
  // too, and the count of sets stays one above the start.
  set.detach(held);
  EXPECT_FALSE(set.isInited());
  EXPECT_FALSE(set.objectIdAt(0, id));
  EXPECT_EQ(zarnSelectionSetCount(), setsBefore + 1) << "the caller owns it now";
  RxSelectSet other;
  other.attach(held);
  EXPECT_EQ(other.length(), 1);
  // attach reads the ids itself: no updateObjIds is needed here, unlike after add.
  ASSERT_TRUE(other.objectIdAt(0, id));
  EXPECT_EQ(id, b);
  AdsName same = {0, 0};
  other.asAdsName(same);
  // Freeing the held set before adopting the new name would destroy the very set being adopted, so
  // this case needs its own check.
  other.attach(same);  // adopting its own set keeps it
  EXPECT_EQ(other.length(), 1);
}

TEST_F(SelectionMembers, Highlighting) {
  RxSelectSet set;
  ASSERT_EQ(set.allSelect(), RxSelectSet::kSelNormal);
  auto highlighted = [](const OdDbObjectId& id) {
    return OdDbEntityPtr(id.safeOpenObject())->isHighlighted();
  };
  set.hilight(true);
  EXPECT_TRUE(highlighted(a) && highlighted(b) && highlighted(polyline));
  // With an index, the call changes one member. The id is fetched by the same index below, so the
  // test need not know the order in which allSelect returns members.
  set.hilight(false, 1);
  EXPECT_EQ(set.length(), 3);
  OdDbObjectId second;
  set.objectIdAt(1, second);
  EXPECT_FALSE(highlighted(second));
  set.hilight(false, 5);  // past the end: nothing
  set.hilight(false);
  EXPECT_FALSE(highlighted(a) || highlighted(b) || highlighted(polyline));
}

TEST_F(SelectionMembers, OpensMembersAsEntities) {
  RxSelectSet set;
  ASSERT_EQ(set.allSelect(), RxSelectSet::kSelNormal);
  OdDbEntity* entity = nullptr;
  ASSERT_TRUE(set.getEntityAt(0, entity, OdDb::kForWrite));
  EXPECT_TRUE(entity->isWriteEnabled());
  // The entity is handed over open and the caller has to close it. Left open for write, it would
  // block the later erase.
  entity->close();
  EXPECT_FALSE(set.getEntityAt(3, entity, OdDb::kForRead));
  // A refused index also clears the pointer, which still held the entity closed above.
  EXPECT_EQ(entity, nullptr);
  OdDbObjectId first;
  set.objectIdAt(0, first);
  erase(first);
  EXPECT_FALSE(set.getEntityAt(0, entity, OdDb::kForRead)) << "erased objects are not opened";
}

// Picks inside a block reference: the viewport-entity option asks for
// nested picks (":T:N").
class NestedSelection : public SelectionMembers {
 protected:
  // The block's own line runs from x = 0 to 1 in the definition. The reference shifts it by 10, so
  // on screen it is found at x = 10 to 11.
  void SetUp() override {
    SelectionMembers::SetUp();
    door = addBlock(L"Door");
    inner = addLine(0, door);
    reference = addReference(door, OdGePoint3d(10, 0, 0));
  }
  int pickInsideAndA(RxSelectSet& set) {
    // The option has to be set before userSelect, which builds the mode string from the options.
    set.SetViewportEntity(true);
    input((onLine(10) + L"\n" + onLine(0) + L"\n\n").c_str());
    return set.userSelect(nullptr);
  }
  OdDbObjectId door, inner, reference;
};

TEST_F(NestedSelection, GivesTheContainersAndTheBlockTransform) {
  RxSelectSet set;
  ASSERT_EQ(pickInsideAndA(set), RxSelectSet::kSelNormal);
  ASSERT_EQ(set.length(), 2);
  OdDbObjectId id;
  OdGeMatrix3d xform;
  OdArray<OdDbObjectId> path;
  ASSERT_TRUE(set.getSubEntityAt(0, id, xform, path));
  EXPECT_EQ(id, inner);
  // The path runs from the picked entity outwards, so the reference in the current space comes
  // last.
  EXPECT_EQ(path, (OdArray<OdDbObjectId>{inner, reference}));
  EXPECT_EQ(xform, OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0)));

  path.clear();
  EXPECT_FALSE(set.getSubEntityAt(1, id, xform, path)) << "a top-level member";
  EXPECT_FALSE(set.getSubEntityAt(-1, id, xform, path));
}

TEST_F(NestedSelection, RecordsOneEntryPerObject) {
  RxSelectSet set;
  ASSERT_EQ(pickInsideAndA(set), RxSelectSet::kSelNormal);
  OdArray<RxSelectObjInfo> records;
  set.AsInfoArray(records);
  ASSERT_EQ(records.length(), 2u);
  // The first record carries the nested path and the block's transform. The top-level line has a
  // path of itself alone and the identity.
  EXPECT_EQ(records[0].ids, (OdArray<OdDbObjectId>{inner, reference}));
  EXPECT_EQ(records[0].xform, OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0)));
  EXPECT_EQ(records[1].ids, (OdArray<OdDbObjectId>{a}));
  EXPECT_EQ(records[1].xform, OdGeMatrix3d::kIdentity);

  set.GetBlockRefInfo(reference, records);
  ASSERT_EQ(records.length(), 1u);
  // Records are matched by their outermost container. The old contents are dropped, so asking for
  // a, which contains nothing, leaves the array empty.
  EXPECT_EQ(records[0].ids.last(), reference);
  set.GetBlockRefInfo(a, records);
  EXPECT_TRUE(records.isEmpty());
}

// A line with an edge subentity for each marker, as solids have faces and edges.
class EdgedLine : public OdDbLine {
 public:
  using OdDbLine::OdDbLine;
  // Types other than edges succeed with no paths, which differs from failing. For an edge the
  // index is the marker plus 1: a pick on the line has marker 0 and gives edge 1. The array is
  // allocated here and passed to the caller.
  OdResult getSubentPathsAtGsMarker(OdDb::SubentType type, OdGsMarker gsMark, const OdGePoint3d&,
                                    const OdGeMatrix3d&, int& numPaths, OdDbFullSubentPath*& paths, int,
                                    OdDbObjectId*) const override {
    numPaths = 0;
    paths = nullptr;
    if (type != OdDb::kEdgeSubentType)
      return eOk;
    numPaths = 1;
    paths = new OdDbFullSubentPath[1]{OdDbFullSubentPath(objectId(), OdDbSubentId(type, gsMark + 1))};
    return eOk;
  }
};

TEST_F(SelectionMembers, SubentityPathsAtThePick) {
  OdDbObjectId edged;
  {
    OdDbBlockTableRecordPtr space = db->currentSpaceId().safeOpenObject(OdDb::kForWrite);
    auto* line = new EdgedLine(OdGePoint3d(20, 0, 0), OdGePoint3d(21, 1, 0));
    edged = space->appendOdDbEntity(line);
    // Closed at once, since the selection and the path query below have to open it again.
    line->close();
  }
  RxSelectSet set;
  input((onLine(20) + L"\n" + onLine(0) + L"\n\n").c_str());
  ASSERT_EQ(set.userSelect(nullptr), RxSelectSet::kSelNormal);
  OdArray<OdDbFullSubentPath> paths;
  EXPECT_EQ(set.getEntitySubPaths(0, OdDb::kEdgeSubentType, paths), RTNORM);
  ASSERT_EQ(paths.length(), 1u);
  EXPECT_EQ(paths[0], OdDbFullSubentPath(edged, OdDbSubentId(OdDb::kEdgeSubentType, 1)));
  // The entity answered but had no faces, hence RTNONE. RTERROR stands for an entity that cannot
  // answer or an index out of range.
  EXPECT_EQ(set.getEntitySubPaths(0, OdDb::kFaceSubentType, paths), RTNONE);
  EXPECT_EQ(set.getEntitySubPaths(1, OdDb::kEdgeSubentType, paths), RTERROR) << "a plain line has none";
  EXPECT_EQ(set.getEntitySubPaths(2, OdDb::kEdgeSubentType, paths), RTERROR) << "out of range";
  // Still the one path from the first call: the three unsuccessful calls leave the array alone.
  EXPECT_EQ(paths.length(), 1u);
}

}  // namespace
