// The command's selection filter: refused objects stay out, a pick into a
// block reference becomes a temporary transformed copy of the nested
// entity, and the copies go when the filter goes.
#include "SpacekitTestSupport.h"

#include <spacekit/CommandSSGetFilterReactor.h>

#include <drawing/DbAdsName.h>
#include <drawing/DbCircle.h>

#include <algorithm>
#include <cmath>

namespace {

// A command that refuses circles and writes down what its filter tells it.
class FilteringCmd : public ScriptedCmd {
 public:
  // True means refuse. Classes derived from the circle count too, and an id without a class is not
  // refused.
  bool isSSGetFilterObject(const OdDbObjectId& id) override {
    return id.objectClass() && id.objectClass()->isDerivedFrom(OdDbCircle::desc());
  }
  // Each call adds one entry to all three vectors, so the same index in each belongs to the same
  // notification.
  void notifyFilterResult(const OdArray<OdDbObjectId>& selectionSet, const OdArray<OdDbObjectId>& added,
                          const OdArray<OdDbObjectId>& filtered) override {
    sizesSoFar.push_back(selectionSet.size());
    addedSeen.push_back(added);
    filteredSeen.push_back(filtered);
  }
  void notifyWhenAddFailed(int, int selectionMode, KvEdSelectionSetService&, const OdArray<OdDbObjectId>&,
                           resbuf* points) override {
    failedModes.push_back(selectionMode);
    failedPointsGiven = failedPointsGiven || points != nullptr;
  }

  std::vector<unsigned> sizesSoFar;
  std::vector<OdArray<OdDbObjectId>> addedSeen;
  std::vector<OdArray<OdDbObjectId>> filteredSeen;
  std::vector<int> failedModes;
  // Stays true once any failed addition has come with points.
  bool failedPointsGiven = false;
};

// Runs real selections through the host or hands the filter a scripted service, depending on how
// much of the host's side a test needs to control.
class SSGetFilterReactorTest : public SpacekitTest {
 protected:
  // An interactive selection with the answers typed.
  static std::vector<OdDbObjectId> select(const wchar_t* answers) {
    // The answers must be queued before kvedSSGet asks for them. An empty line among them ends the
    // selection.
    input(answers);
    AdsName ss = {0, 0};
    std::vector<OdDbObjectId> ids;
    // Without RTNORM there is no set to read, and the caller gets an empty list.
    if (kvedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return ids;
    long length = 0;
    kvedSSLength(ss, &length);
    for (long i = 0; i < length; ++i) {
      AdsName name = {0, 0};
      OdDbObjectId id;
      if (kvedSSName(ss, i, name) == RTNORM && oddbGetObjectId(id, name) == eOk) ids.push_back(id);
    }
    // The ids are already copied out, and TearDown expects no selection set to be left.
    kvedSSFree(ss);
    return ids;
  }
  static OdDbLinePtr lineAt(const OdDbObjectId& id) { return OdDbLine::cast(id.openObject(OdDb::kForRead, true).get()); }
};

TEST_F(SSGetFilterReactorTest, ANestedPickBecomesATemporaryTransformedCopy) {
  OdDbObjectId inner;
  const OdDbObjectId reference = addBlockReference(L"Tick", OdGePoint3d(5, 5, 0), inner);
  FilteringCmd command;
  command.startSSGetFilterReactor();
  CCommandSSGetFilterReactor* filter = command.ssgetFilter();
  ASSERT_NE(filter, nullptr);
  command.startSSGetFilterReactor();
  EXPECT_EQ(command.ssgetFilter(), filter) << "one filter per command";

  // The block's line runs from (0,0) to (1,0) and is inserted at (5,5), so it shows from (5,5) to
  // (6,5). The pick at (5.5,5) hits its middle.
  const std::vector<OdDbObjectId> selected = select(L"5.5,5\n\n");
  ASSERT_EQ(filter->temporaryCopies().size(), 1u);
  const OdDbObjectId copy = filter->temporaryCopies()[0];
  EXPECT_EQ(selected, std::vector<OdDbObjectId>{copy}) << "the copy took the reference's place";
  EXPECT_EQ(lineAt(copy)->startPoint(), OdGePoint3d(5, 5, 0));
  EXPECT_EQ(lineAt(copy)->endPoint(), OdGePoint3d(6, 5, 0));
  EXPECT_EQ(lineAt(copy)->ownerId(), db()->getModelSpaceId());
  ASSERT_EQ(command.addedSeen.size(), 1u);
  // The command is told of the reference that was picked, not of the copy that replaces it in the
  // selection.
  EXPECT_EQ(command.addedSeen[0], OdArray<OdDbObjectId>{reference});
  EXPECT_TRUE(command.filteredSeen[0].empty());

  command.endSSGetFilterReactor();
  EXPECT_EQ(command.ssgetFilter(), nullptr);
  EXPECT_TRUE(copy.isErased()) << "the copies go with the filter";
  EXPECT_FALSE(inner.isErased());
  EXPECT_FALSE(reference.isErased());
}

TEST_F(SSGetFilterReactorTest, RefusedObjectsNeverReachTheSelection) {
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(10, 0, 0));
  circle->setRadius(1);
  const OdDbObjectId circleId = append(circle);
  // Closes the circle, which is still held from its creation, before the selection has to look at
  // it.
  circle.release();

  FilteringCmd command;
  command.startSSGetFilterReactor();
  // The window from (-1,-2) to (12,2) encloses both the line, x from 0 to 4, and the circle, x
  // from 9 to 11. Only the filter can keep the circle out.
  EXPECT_EQ(select(L"W -1,-2 12,2\n\n"), std::vector<OdDbObjectId>{line});
  ASSERT_EQ(command.filteredSeen.size(), 1u);
  EXPECT_EQ(command.filteredSeen[0], OdArray<OdDbObjectId>{circleId});
  EXPECT_EQ(command.addedSeen[0].size(), 2u) << "the command hears every object offered";
  EXPECT_TRUE(command.ssgetFilter()->temporaryCopies().empty());
  command.endSSGetFilterReactor();
}

TEST_F(SSGetFilterReactorTest, AWindowAroundABlockReferenceKeepsTheReference) {
  OdDbObjectId inner;
  const OdDbObjectId reference = addBlockReference(L"Tick", OdGePoint3d(5, 5, 0), inner);
  FilteringCmd command;
  command.startSSGetFilterReactor();
  // The window encloses the whole inserted line, which runs from (5,5) to (6,5). No nested entity
  // is picked this way, so no copy is made.
  EXPECT_EQ(select(L"W 4,4 7,6\n\n"), std::vector<OdDbObjectId>{reference});
  EXPECT_TRUE(command.ssgetFilter()->temporaryCopies().empty());
  command.endSSGetFilterReactor();
}

TEST_F(SSGetFilterReactorTest, APickOnNothingReachesTheCommand) {
  FilteringCmd command;
  command.startSSGetFilterReactor();
  select(L"50,50\n50,50\n\n");  // a point on nothing starts a window; its corner ends it
  command.endSSGetFilterReactor();
  EXPECT_FALSE(command.failedModes.empty());
  // Only the first failure is checked, because the window that follows may report its own.
  EXPECT_EQ(command.failedModes[0], kSelectPick);
  EXPECT_TRUE(command.failedPointsGiven);
}

TEST_F(SSGetFilterReactorTest, AFilterOnOneDocumentOnly) {
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* first = documents->curDocument();
  KvApDocument* second = documents->newDocument(L"Drawing2.dwg");
  // The first document is current while the filter is started on the second, so the checks below
  // show that the argument decides and not the current document.
  documents->activateDocument(first);
  {
    FilteringCmd command;
    command.startSSGetFilterReactor(second);
    EXPECT_EQ(second->inputPointManager()->ssgetFilters().size(), 1u);
    EXPECT_TRUE(first->inputPointManager()->ssgetFilters().empty());
    command.endSSGetFilterReactor(nullptr);  // no document: nothing happens
    EXPECT_NE(command.ssgetFilter(), nullptr);
    command.endSSGetFilterReactor(second);
    EXPECT_TRUE(second->inputPointManager()->ssgetFilters().empty());

    // Without a document the filter goes up on both open documents. It is left up on purpose when
    // the scope ends, so that the destructor has to take it down.
    command.startSSGetFilterReactor();
    EXPECT_EQ(first->inputPointManager()->ssgetFilters().size(), 1u);
    EXPECT_EQ(second->inputPointManager()->ssgetFilters().size(), 1u);
  }
  // A command deleted with its filter still up (an exception left its
  // body) takes it down: no document keeps a filter pointing at nothing.
  EXPECT_TRUE(first->inputPointManager()->ssgetFilters().empty());
  EXPECT_TRUE(second->inputPointManager()->ssgetFilters().empty());
  // Closed only after the checks, which still read its input point manager.
  documents->closeDocument(second);
}

// The host's side of one addition, written by hand: each added entry's
// selection record, and what the filter adds and removes.
class ScriptedService : public KvEdSelectionSetService {
 public:
  // The index is the position of the object in the list of added ids passed to the filter. A null
  // entry means an object without a record.
  std::vector<resbuf*> records;  // one per added object, owned
  std::vector<OdDbObjectId> addedIds;
  OdArray<int> removed;

  ~ScriptedService() override {
    for (resbuf* record : records) odutRelRb(record);
  }
  // Hands out a duplicate, which the caller has to release, while the destructor releases the
  // original. TearDown counts live buffers, so a leak on either side makes the test fail.
  OdResult ssNameX(bool, int index, resbuf*& result) override {
    if (index < 0 || index >= static_cast<int>(records.size())) return eInvalidIndex;
    result = odutRbDup(records[index]);
    return eOk;
  }
  // Walks the whole chain and keeps the entity names that resolve to an id; items of other types
  // are passed over.
  OdResult add(const resbuf* record, const OdDbFullSubentPath*, const OdDbObjectId*) override {
    for (const resbuf* item = record; item; item = item->rbnext) {
      OdDbObjectId id;
      if (item->restype == RTENAME && oddbGetObjectId(id, item->resval.rlname) == eOk) addedIds.push_back(id);
    }
    return eOk;
  }
  OdResult remove(int index) override {
    removed.push_back(index);
    return eOk;
  }
  // Writes to the same list as remove(), so the tests see what left the selection whichever of the
  // two calls the filter uses.
  OdResult removeSubSelections(const OdArray<int>& indices) override {
    for (int index : indices) removed.push_back(index);
    return eOk;
  }
  OdResult highlight(int, const OdDbFullSubentPath&) override { return eOk; }
};

// A record of a pick into a block reference: the nested entity, and its
// transform into the drawing as x, y, z axes and origin.
resbuf* nestedRecord(const OdDbObjectId& nested, const OdDbObjectId& reference, const OdGeMatrix3d& xform) {
  long nestedName[2] = {0, 0};
  long referenceName[2] = {0, 0};
  oddbGetAdsName(nestedName, nested);
  oddbGetAdsName(referenceName, reference);
  OdGePoint3d origin;
  OdGeVector3d x, y, z;
  // Splits the matrix into the four points the record carries. The identity, for example, gives
  // the unit axes and the origin (0,0,0).
  xform.getCoordSystem(origin, x, y, z);
  const double pick[3] = {5.5, 5, 0}, view[3] = {0, 0, 1};
  const double xs[3] = {x.x, x.y, x.z}, ys[3] = {y.x, y.y, y.z}, zs[3] = {z.x, z.y, z.z};
  const double os[3] = {origin.x, origin.y, origin.z};
  // The order of the items matters, since the filter has only their positions and types to go by.
  // The nested entity's name comes before the pick point, the reference's name after the view
  // direction, then the three axes and the origin. The final 0 ends the argument list and is not
  // part of the record.
  return odutBuildList(RTLB, RTSHORT, 1, RTENAME, nestedName, RTSHORT, 1, RTLONG, 7, RTSHORT, 0, RT3DPOINT, pick,
                       RT3DPOINT, view, RTENAME, referenceName, RT3DPOINT, xs, RT3DPOINT, ys, RT3DPOINT, zs,
                       RT3DPOINT, os, RTLE, 0);
}

TEST_F(SSGetFilterReactorTest, TheSameNestedEntityIsCopiedOnce) {
  OdDbObjectId inner;
  const OdDbObjectId reference = addBlockReference(L"Tick", OdGePoint3d(5, 5, 0), inner);
  // Turned a quarter round about the insertion point.
  const OdGeMatrix3d xform = OdGeMatrix3d::translation(OdGeVector3d(5, 5, 0)) *
                             OdGeMatrix3d::rotation(std::atan(1.0) * 2, OdGeVector3d::kZAxis);
  FilteringCmd command;
  // Built directly and not started through the command, so no document calls it and the test makes
  // every call itself.
  CCommandSSGetFilterReactor filter(&command);

  ScriptedService first;
  first.records.push_back(nestedRecord(inner, reference, xform));
  // The third argument is the selection so far, the fourth the objects being added. The reference
  // is at index 0 of the latter, which is the index expected in removed.
  filter.ssgetAddFilter(kSelFlagPickPoints, first, OdDbObjectIdArray(), OdDbObjectIdArray{reference});
  ASSERT_EQ(filter.temporaryCopies().size(), 1u);
  const OdDbObjectId copy = filter.temporaryCopies()[0];
  EXPECT_EQ(first.addedIds, std::vector<OdDbObjectId>{copy});
  EXPECT_EQ(first.removed, OdArray<int>{0}) << "the reference leaves the selection";
  OdDbLinePtr line = lineAt(copy);
  EXPECT_TRUE(line->startPoint().isEqualTo(OdGePoint3d(5, 5, 0)));
  // The rotation is on the right of the product and so acts first: the line's end (1,0) turns to
  // (0,1) and then moves to (5,6). In the other order it would land at (-5,6).
  EXPECT_TRUE(line->endPoint().isEqualTo(OdGePoint3d(5, 6, 0)));
  line.release();

  ScriptedService second;
  second.records.push_back(nestedRecord(inner, reference, xform));
  // The selection now holds the copy from the first pick, as it would when the user picks the same
  // nested line twice.
  filter.ssgetAddFilter(kSelFlagPickPoints, second, OdDbObjectIdArray{copy}, OdDbObjectIdArray{reference});
  EXPECT_EQ(filter.temporaryCopies().size(), 1u) << "no second copy";
  EXPECT_TRUE(second.addedIds.empty());
  EXPECT_EQ(second.removed, OdArray<int>{0}) << "only the reference leaves again";

  ScriptedService again;  // the copy itself offered: it is the filter's own
  again.records.push_back(nullptr);
  filter.ssgetAddFilter(kSelFlagPickPoints, again, OdDbObjectIdArray(), OdDbObjectIdArray{copy});
  EXPECT_EQ(again.removed, OdArray<int>{0});
  // The copy is a line, which the command itself would accept, yet it is reported as filtered. The
  // last entry is read because the two earlier additions were reported as well.
  EXPECT_EQ(command.filteredSeen.back(), OdArray<OdDbObjectId>{copy});
}

TEST_F(SSGetFilterReactorTest, ANestedEntityThatDoesNotOpenLeavesTheReferenceSelected) {
  OdDbObjectId inner;
  const OdDbObjectId reference = addBlockReference(L"Tick", OdGePoint3d(5, 5, 0), inner);
  FilteringCmd command;
  CCommandSSGetFilterReactor filter(&command);

  // Set only after the block and its reference exist, because building them opens objects and
  // would use up the failure.
  db()->failNextOpen(eWasOpenForWrite);
  ScriptedService first;
  first.records.push_back(nestedRecord(inner, reference, OdGeMatrix3d::kIdentity));
  filter.ssgetAddFilter(kSelFlagPickPoints, first, OdDbObjectIdArray(), OdDbObjectIdArray{reference});
  EXPECT_TRUE(filter.temporaryCopies().empty());
  EXPECT_TRUE(first.removed.empty()) << "the reference stays";

  ScriptedService second;  // recorded all the same: now the reference only leaves
  second.records.push_back(nestedRecord(inner, reference, OdGeMatrix3d::kIdentity));
  filter.ssgetAddFilter(kSelFlagPickPoints, second, OdDbObjectIdArray(), OdDbObjectIdArray{reference});
  EXPECT_TRUE(filter.temporaryCopies().empty());
  // The failure was used up in the first round, so the entity could be opened now. That no copy
  // appears is due to the record kept from the first try.
  EXPECT_EQ(second.removed, OdArray<int>{0});
}

TEST_F(SSGetFilterReactorTest, WithoutACommandTheFilterLeavesTheSelectionAlone) {
  OdDbObjectId inner;
  const OdDbObjectId reference = addBlockReference(L"Tick", OdGePoint3d(5, 5, 0), inner);
  // With no command to ask, neither callback may add or remove anything, even for a record that
  // would otherwise lead to a copy.
  CCommandSSGetFilterReactor filter(nullptr);
  ScriptedService service;
  service.records.push_back(nestedRecord(inner, reference, OdGeMatrix3d::kIdentity));
  filter.ssgetAddFilter(kSelFlagPickPoints, service, OdDbObjectIdArray(), OdDbObjectIdArray{reference});
  filter.ssgetAddFailed(kSelFlagPickPoints, kSelectPick, service, OdDbObjectIdArray(), nullptr);
  EXPECT_TRUE(service.removed.empty());
  EXPECT_TRUE(service.addedIds.empty());
}

}  // namespace
