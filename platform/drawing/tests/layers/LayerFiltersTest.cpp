// The layer filter tree: the root and the filters it generates, the user's
// property and group filters nested and kept in the drawing with the
// current filter, and undo and aborted transactions over them.
#include "LayerTestSupport.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Checks the layer filter tree from two sides: through the manager's getFilters and setFilters,
// and through the drawing's own dictionary entries. Most user trees start from keepUserFilters,
// which writes four filters, and expectUserFilters reads them back and compares names, order,
// parents, members and the current filter. Where a drawing written by something else is needed, a
// test edits the entries reached by keptFilters between those two steps. A tree read earlier is a
// snapshot in the caller's hands, so tests read again after a write, an undo or an abort.
class LayerFiltersTest : public LayerTest {
 protected:
  // ASSERT macros return from the function they stand in and so need it to be void, which is why
  // both results come back through the parameters.
  void read(OdLyLayerFilterPtr& root, OdLyLayerFilterPtr& current) {
    ASSERT_EQ(odlyGetLayerFilterManager(db)->getFilters(root, current), eOk);
  }
  static std::vector<std::wstring> names(const OdLyLayerFilter* filter) {
    std::vector<std::wstring> list;
    for (const OdLyLayerFilterPtr& nested : filter->getNestedFilters())
      list.push_back(nested->name().c_str());
    return list;
  }
  // Looks at direct children alone and gives the first whose name matches, or null. The pointer is
  // borrowed from the tree, so the caller must keep the root's smart pointer alive while using it.
  static OdLyLayerFilter* nested(const OdLyLayerFilter* filter, const wchar_t* name) {
    for (const OdLyLayerFilterPtr& candidate : filter->getNestedFilters()) {
      if (candidate->name() == name)
        return candidate.get();
    }
    return nullptr;
  }
  // Red (a property filter) holding Warm (a nested property filter), and
  // Openings (a group of Doors) holding Frames (a group of Walls).
  void keepUserFilters(bool warmCurrent = true) {
    OdLyLayerFilterPtr root, current;
    read(root, current);
    OdLyLayerFilterPtr red = OdLyLayerFilter::createObject();
    red->setName(L"Red");
    red->setFilterExpression(L"COLOR==\"1\"");
    OdLyLayerFilterPtr warm = OdLyLayerFilter::createObject();
    warm->setName(L"Warm");
    warm->setFilterExpression(L"NAME==\"W*\"");
    OdLyLayerGroupPtr openings = OdLyLayerGroup::createObject();
    openings->setName(L"Openings");
    openings->addLayerId(doors);
    OdLyLayerGroupPtr frames = OdLyLayerGroup::createObject();
    frames->setName(L"Frames");
    frames->addLayerId(walls);
    // Frames takes walls before doors while Openings has only doors, so expectUserFilters can tell
    // the members of a nested group from its parent's, and can tell whether their order was kept.
    frames->addLayerId(doors);
    // Each parent joins the tree before its own child does, and nothing is in the drawing until
    // setFilters below. The order gives the entries their keys: Red is FILTER1, Warm FILTER2,
    // Openings FILTER3, and tests that edit entries rely on it.
    ASSERT_EQ(root->addNested(red.get()), eOk);
    ASSERT_EQ(red->addNested(warm.get()), eOk);
    ASSERT_EQ(root->addNested(openings.get()), eOk);
    ASSERT_EQ(openings->addNested(frames.get()), eOk);
    ASSERT_EQ(odlyGetLayerFilterManager(db)->setFilters(root, warmCurrent ? OdLyLayerFilterPtr(warm) : root), eOk);
  }
  // The layer ids are parameters because the order and identity of group members are compared by
  // id, and ids belong to the database they came from.
  void expectUserFilters(OdDbDatabase* database, const OdDbObjectId& wallsId, const OdDbObjectId& doorsId) {
    OdLyLayerFilterPtr root, current;
    ASSERT_EQ(odlyGetLayerFilterManager(database)->getFilters(root, current), eOk);
    // The generated filter comes first and the user's follow in the order they were added, so a
    // lost, doubled or reordered filter fails here.
    EXPECT_EQ(names(root.get()), (std::vector<std::wstring>{L"All Used Layers", L"Red", L"Openings"}));
    OdLyLayerFilter* red = nested(root.get(), L"Red");
    ASSERT_NE(red, nullptr);
    EXPECT_FALSE(red->isIdFilter());
    EXPECT_EQ(red->filterExpression(), OdString(L"COLOR==\"1\""));
    OdLyLayerFilter* warm = nested(red, L"Warm");
    ASSERT_NE(warm, nullptr);
    EXPECT_EQ(warm->parent(), red);
    // Compares pointers, not names: the current filter handed out must be the very object inside
    // the returned tree, not a copy beside it.
    EXPECT_EQ(current.get(), warm);
    auto* openings = dynamic_cast<OdLyLayerGroup*>(nested(root.get(), L"Openings"));
    ASSERT_NE(openings, nullptr);
    EXPECT_EQ(openings->layerIds(), OdDbObjectIdArray{doorsId});
    auto* frames = dynamic_cast<OdLyLayerGroup*>(nested(openings, L"Frames"));
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->layerIds(), (OdDbObjectIdArray{wallsId, doorsId}));
  }
};

TEST_F(LayerFiltersTest, ANewDrawingHasTheRootAndItsUsedLayersFilter) {
  OdLyLayerFilterPtr root, current;
  read(root, current);
  EXPECT_EQ(root->name(), OdString(L"All"));
  EXPECT_EQ(current, root);
  EXPECT_FALSE(root->allowDelete());
  // The root refuses a new name just as it refuses deletion, and it reports that as invalid input.
  EXPECT_EQ(root->setName(L"Other"), eInvalidInput);
  EXPECT_EQ(names(root.get()), std::vector<std::wstring>{L"All Used Layers"});
  const OdLyLayerFilter* used = root->getNestedFilters()[0].get();
  EXPECT_TRUE(used->dynamicallyGenerated());
  EXPECT_FALSE(used->allowDelete());
  EXPECT_EQ(used->parent(), root.get());
  EXPECT_FALSE(used->filterExpression().isEmpty());
}

// Two references are added as Site and then Plan, and the filters are expected as Plan and then
// Site, so their order does not follow the order of creation.
TEST_F(LayerFiltersTest, TheXrefNodeHasAFilterPerExternalReference) {
  addXrefBlock(L"Site", L"site.dwg");
  addXrefBlock(L"Plan", L"plan.dwg");
  OdLyLayerFilterPtr root, current;
  read(root, current);
  EXPECT_EQ(names(root.get()), (std::vector<std::wstring>{L"All Used Layers", L"Xref"}));
  const OdLyLayerFilter* node = nested(root.get(), L"Xref");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(OdString(node->isA()->name()), OdString(L"OdLyXrefFilter"));
  EXPECT_EQ(names(node), (std::vector<std::wstring>{L"Plan", L"Site"}));
  for (const OdLyLayerFilterPtr& xref : node->getNestedFilters()) {
    EXPECT_EQ(OdString(xref->isA()->name()), OdString(L"OdLyXrefFilter"));
    EXPECT_TRUE(xref->dynamicallyGenerated());
  }
  // Regenerating gives the same generated filters, not more.
  root->generateNested();
  EXPECT_EQ(names(root.get()), (std::vector<std::wstring>{L"All Used Layers", L"Xref"}));
}

// The calls build on each other: each refusal must leave the tree as it was, or a later eOk or
// count would fail. The group, for instance, is refused twice before the root accepts it, which
// works only if the refusals gave it no parent.
TEST_F(LayerFiltersTest, NestingFollowsTheRulesOfTheTree) {
  OdLyLayerFilterPtr root, current;
  read(root, current);
  OdLyLayerFilterPtr property = OdLyLayerFilter::createObject();
  OdLyLayerGroupPtr group = OdLyLayerGroup::createObject();
  EXPECT_EQ(root->addNested(property.get()), eOk);
  EXPECT_EQ(property->addNested(group.get()), eInvalidInput) << "no group below a property filter";
  EXPECT_EQ(root->addNested(property.get()), eInvalidInput) << "nested twice";
  EXPECT_EQ(property->addNested(root.get()), eInvalidInput) << "an ancestor below its child";
  // The first child of the root is the generated used layers filter, which takes no children.
  EXPECT_EQ(root->getNestedFilters()[0]->addNested(group.get()), eInvalidInput) << "a generated filter";
  EXPECT_EQ(root->addNested(group.get()), eOk);
  EXPECT_TRUE(group->isIdFilter());
  EXPECT_EQ(root->removeNested(group.get()), eOk);
  // Removal must clear the parent link, and the second removal then finds nothing and says so with
  // eKeyNotFound.
  EXPECT_EQ(group->parent(), nullptr);
  EXPECT_EQ(root->removeNested(group.get()), eKeyNotFound);
  group->addLayerId(walls);
  // Adding a member twice keeps one entry, so a single removal empties the group.
  group->addLayerId(walls);
  EXPECT_EQ(group->layerIds().length(), 1u);
  group->removeLayerId(walls);
  EXPECT_TRUE(group->layerIds().isEmpty());
  // The others keep their order; a layer removed and added again goes last.
  group->addLayerId(walls);
  group->addLayerId(doors);
  // Null ids are ignored in both directions. Traced: walls, doors after two adds; doors after
  // walls is removed; the second removal changes nothing; walls goes back in at the end; doors,
  // already there, keeps its place. The result is doors, walls.
  group->addLayerId(OdDbObjectId());
  group->removeLayerId(OdDbObjectId());
  group->removeLayerId(walls);
  group->removeLayerId(walls);
  group->addLayerId(walls);
  group->addLayerId(doors);
  EXPECT_EQ(group->layerIds(), (OdDbObjectIdArray{doors, walls}));
}

TEST_F(LayerFiltersTest, TheDrawingKeepsTheUsersFiltersAndTheCurrentOne) {
  keepUserFilters();
  expectUserFilters(db, walls, doors);
}

// The drawing's entries of the user's filters, FILTER1 (Red) first.
OdDbDictionaryPtr keptFilters(OdDbDatabase* database) {
  OdDbLayerTablePtr table = database->getLayerTableId().safeOpenObject();
  OdDbDictionaryPtr extension = table->extensionDictionary().safeOpenObject();
  return extension->getAt(L"ZARN_LAYERFILTERS").safeOpenObject(OdDb::kForWrite);
}

// Another program may keep the entries in another order (sorted by name,
// FILTER10 before FILTER2): a parent kept after its nested filters still
// holds them.
TEST_F(LayerFiltersTest, AParentKeptAfterItsNestedFiltersStillHoldsThem) {
  keepUserFilters();
  {
    OdDbDictionaryPtr filters = keptFilters(db);
    // Taking an entry out and setting the same object under the same key moves it behind the
    // others: 1, 2, 3, 4 becomes 2, 4, 1, 3, with each parent after its child. FILTER1 goes before
    // FILTER3 so that Red still precedes Openings at the root, as expectUserFilters wants.
    for (const wchar_t* parent : {L"FILTER1", L"FILTER3"}) {
      OdDbObjectId id;
      ASSERT_EQ(filters->remove(parent, id), eOk);
      OdDbObjectPtr entry = id.safeOpenObject(OdDb::kForWrite);
      ASSERT_EQ(filters->setAt(parent, entry.get(), id), eOk);
    }
  }
  expectUserFilters(db, walls, doors);
}

// A damaged file whose filters name each other as parents: both are read,
// one of them at the root.
TEST_F(LayerFiltersTest, FiltersThatAreEachOthersParentsAreBothRead) {
  keepUserFilters();
  {
    OdDbDictionaryPtr filters = keptFilters(db);
    OdDbXrecordPtr red = filters->getAt(L"FILTER1").safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId warm = filters->getAt(L"FILTER2");
    resbuf* chain = red->rbChain();
    resbuf* last = chain;
    while (last->rbnext) last = last->rbnext;
    // Warm's entry already names Red as its parent. A 330 item naming Warm at the end of Red's
    // chain closes the loop.
    last->rbnext = odutNewRb(330);
    oddbGetAdsName(last->rbnext->resval.rlname, warm);
    ASSERT_EQ(red->setFromRbChain(chain), eOk);
    // The chain from rbChain belongs to the caller, so it is released here once the record has
    // taken its contents.
    odutRelRb(chain);
  }
  OdLyLayerFilterPtr root, current;
  read(root, current);
  const std::vector<std::wstring> top = names(root.get());
  ASSERT_EQ(top.size(), 3u);
  // Either filter may be the one that ends up at the root, and the checks follow whichever it was.
  // With Red at the root the names are All Used Layers, Red, Openings, and Red must hold Warm;
  // otherwise the two swap places.
  const bool redAtTheRoot = top[1] == L"Red";
  EXPECT_EQ(top[1], redAtTheRoot ? L"Red" : L"Warm");
  EXPECT_EQ(top[2], L"Openings");
  OdLyLayerFilter* outer = nested(root.get(), top[1].c_str());
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(names(outer), std::vector<std::wstring>{redAtTheRoot ? L"Warm" : L"Red"});
}

// The user's filters under the filter given (kept, not generated), and
// the deepest of them (the root's children at 0); walked without recursion.
std::pair<int, int> countAndDepth(const OdLyLayerFilter* root) {
  int count = 0;
  int deepest = 0;
  // The root starts at -1 so that its children stand at 0 and the root itself is left out of the
  // count.
  std::vector<std::pair<const OdLyLayerFilter*, int>> walk{{root, -1}};
  while (!walk.empty()) {
    // This must be a copy, not a reference, because pop_back on the next line destroys the
    // element.
    const auto [filter, depth] = walk.back();
    walk.pop_back();
    if (depth >= 0 && !filter->dynamicallyGenerated()) {
      ++count;
      deepest = std::max(deepest, depth);
    }
    for (const OdLyLayerFilterPtr& nested : filter->getNestedFilters()) walk.emplace_back(nested.get(), depth + 1);
  }
  return {count, deepest};
}

// A damaged file may nest filters past any depth a person makes, deep
// enough to exhaust the stack of every walk of the tree: each filter is
// read, the deeper ones beside the last that may hold them, and the
// drawing keeps them so.
TEST_F(LayerFiltersTest, FiltersNestedPastTheDeepestLevelAreReadBesideIt) {
  keepUserFilters();
  constexpr int kChain = 1000;
  {
    OdDbDictionaryPtr filters = keptFilters(db);
    OdDbObjectId parent;
    for (int i = 0; i < kChain; ++i) {
      OdString key;
      key.format(L"DEEP%d", i);
      OdDbXrecordPtr entry = OdDbXrecord::createObject();
      OdDbObjectId id;
      // The empty entry goes into the dictionary first, because only then does it have an id,
      // which the next entry in the chain needs to name it as parent.
      ASSERT_EQ(filters->setAt(key, entry.get(), id), eOk);
      resbuf* chain = odutNewRb(70);
      chain->resval.rint = 1;
      resbuf* last = chain->rbnext = odutNewRb(1);
      last->resval.rstring = odutNewString(key.c_str());
      // DEEP0 has no parent item and so belongs at the root; each later entry names the one before
      // it, which taken literally would put DEEP999 at depth 999.
      if (!parent.isNull()) {
        last = last->rbnext = odutNewRb(330);
        oddbGetAdsName(last->resval.rlname, parent);
      }
      ASSERT_EQ(entry->setFromRbChain(chain), eOk);
      odutRelRb(chain);
      parent = id;
    }
  }
  OdLyLayerFilterPtr root, current;
  read(root, current);
  // 1000 chained filters and the four from keepUserFilters make 1004, so none is dropped, while
  // the depth stops at 256.
  EXPECT_EQ(countAndDepth(root.get()), std::make_pair(kChain + 4, 256));
  ASSERT_EQ(odlyGetLayerFilterManager(db)->setFilters(root, current), eOk);
  read(root, current);
  // The same numbers after a write and a second read show that the flattened shape is what the
  // drawing now holds.
  EXPECT_EQ(countAndDepth(root.get()), std::make_pair(kChain + 4, 256));
}

TEST_F(LayerFiltersTest, GeneratedFiltersAreNeverKeptButMayBeCurrent) {
  OdLyLayerFilterPtr root, current;
  read(root, current);
  // The current filter is a generated one, which gets no entry of its own, yet the choice must
  // survive the next read.
  ASSERT_EQ(odlyGetLayerFilterManager(db)->setFilters(root, root->getNestedFilters()[0]), eOk);
  read(root, current);
  EXPECT_EQ(names(root.get()), std::vector<std::wstring>{L"All Used Layers"});
  EXPECT_EQ(current->name(), OdString(L"All Used Layers"));
}

TEST_F(LayerFiltersTest, SettingTheSameTreeAgainWritesNothing) {
  keepUserFilters();
  OdLyLayerFilterPtr root, current;
  read(root, current);
  // The handle seed moves on when a new object gets a handle, so an unchanged seed shows that the
  // second write created no objects.
  const OdDbHandle seed = db->handseed();
  ASSERT_EQ(odlyGetLayerFilterManager(db)->setFilters(root, current), eOk);
  EXPECT_EQ(db->handseed(), seed);
}

TEST_F(LayerFiltersTest, ARootOfAnotherDrawingIsRefused) {
  OdDbDatabasePtr other = oddbHostApplicationServices()->createDatabase(true);
  OdLyLayerFilterPtr root, current;
  ASSERT_EQ(odlyGetLayerFilterManager(other)->getFilters(root, current), eOk);
  EXPECT_EQ(odlyGetLayerFilterManager(db)->setFilters(root, current), eInvalidInput);
  // A null root has its own error, apart from the one for a root of another drawing.
  EXPECT_EQ(odlyGetLayerFilterManager(db)->setFilters(OdLyLayerFilterPtr(), current), eNullObjectPointer);
  EXPECT_TRUE(odlyGetLayerFilterManager(nullptr).isNull());
}

// The first undo record holds the whole tree and the second the removal of Red, so each undo has
// one step to take back.
TEST_F(LayerFiltersTest, UndoAndAnAbortedTransactionTakeTheTreeBack) {
  db->startUndoRecord();
  keepUserFilters();
  db->startUndoRecord();
  {
    OdLyLayerFilterPtr root, current;
    read(root, current);
    root->removeNested(nested(root.get(), L"Red"));
    // Warm was current and left the tree together with Red, so the root is passed as the current
    // filter.
    ASSERT_EQ(odlyGetLayerFilterManager(db)->setFilters(root, root), eOk);
  }
  db->undo();
  expectUserFilters(db, walls, doors);

  db->startTransaction();
  {
    OdLyLayerFilterPtr root, current;
    read(root, current);
    nested(root.get(), L"Red")->setName(L"Crimson");
    ASSERT_EQ(odlyGetLayerFilterManager(db)->setFilters(root, root), eOk);
    // Reading inside the transaction proves the new name was really written, so the abort has
    // something to take back.
    read(root, current);
    ASSERT_NE(nested(root.get(), L"Crimson"), nullptr);
  }
  db->abortTransaction();
  expectUserFilters(db, walls, doors);

  // This takes back the first record, leaving the generated filter alone and the root current
  // again.
  db->undo();
  OdLyLayerFilterPtr root, current;
  read(root, current);
  EXPECT_EQ(names(root.get()), std::vector<std::wstring>{L"All Used Layers"});
  EXPECT_EQ(current, root);
}

TEST_F(LayerFiltersTest, AGroupForgetsLayersThatWereErased) {
  const OdDbObjectId temporary = addLayer(L"Temporary");
  {
    OdLyLayerFilterPtr root, current;
    read(root, current);
    OdLyLayerGroupPtr group = OdLyLayerGroup::createObject();
    group->setName(L"Some");
    group->addLayerId(temporary);
    group->addLayerId(walls);
    root->addNested(group.get());
    ASSERT_EQ(odlyGetLayerFilterManager(db)->setFilters(root, root), eOk);
  }
  // The group's entry is not written again after the erase, so it is the read that must drop the
  // dead id.
  open(temporary, OdDb::kForWrite)->erase();
  OdLyLayerFilterPtr root, current;
  read(root, current);
  auto* group = dynamic_cast<OdLyLayerGroup*>(nested(root.get(), L"Some"));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->layerIds(), OdDbObjectIdArray{walls});
}

// A file written by hand may name other objects among a group's layers (a
// linetype, a viewport): they are no members, and the next write of the
// tree leaves them out of the drawing.
TEST_F(LayerFiltersTest, AGroupHoldsLayersAloneWhateverTheFileNames) {
  keepUserFilters();
  const OdDbObjectId viewport = addViewport(OdGePoint3d(50, 50, 0));
  {
    OdDbXrecordPtr openings = keptFilters(db)->getAt(L"FILTER3").safeOpenObject(OdDb::kForWrite);
    resbuf* chain = openings->rbChain();
    resbuf* last = chain;
    while (last->rbnext) last = last->rbnext;
    // Openings already names doors, so the entry now lists doors, dashed, viewport, walls. Reading
    // must skip the middle two and keep the order of the rest: doors, walls.
    for (const OdDbObjectId& other : {dashed, viewport, walls}) {
      last->rbnext = odutNewRb(331);
      last = last->rbnext;
      oddbGetAdsName(last->resval.rlname, other);
    }
    ASSERT_EQ(openings->setFromRbChain(chain), eOk);
    odutRelRb(chain);
  }
  OdLyLayerFilterPtr root, current;
  read(root, current);
  auto* openings = dynamic_cast<OdLyLayerGroup*>(nested(root.get(), L"Openings"));
  ASSERT_NE(openings, nullptr);
  EXPECT_EQ(openings->layerIds(), (OdDbObjectIdArray{doors, walls}));
  ASSERT_EQ(odlyGetLayerFilterManager(db)->setFilters(root, current), eOk);
  // The raw 331 items are read here because the group's own list would hide any foreign ids still
  // stored in the entry.
  OdDbXrecordPtr kept = keptFilters(db)->getAt(L"FILTER3").safeOpenObject();
  resbuf* chain = kept->rbChain();
  std::vector<OdDbObjectId> members;
  for (const resbuf* item = chain; item; item = item->rbnext) {
    if (item->restype != 331)
      continue;
    OdDbObjectId id;
    oddbGetObjectId(id, item->resval.rlname);
    members.push_back(id);
  }
  odutRelRb(chain);
  EXPECT_EQ(members, (std::vector<OdDbObjectId>{doors, walls}));
}

}  // namespace
