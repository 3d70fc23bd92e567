// The manager's filter tree built from the drawing's filters, and the rows
// the list shows for the item a person selects, narrowed by the search box
// and inverted.
#include "LayerManagerSupport.h"

#include <strata/frame/StrataResources.h>
#include <strata/layers/LayerTreeMenu.h>
#include <strata/panes/PopTreeDialog.h>
#include <win32/Utf16.h>

#include <chrono>

#include <drawing/DbAdsName.h>
#include <host/Selection.h>

namespace {

// Fixture with three layers and, through makeFilters, a small filter tree over them. A test opens
// the manager with run, drives it with act inside the callback, and reads the outcome from the
// tree with treeTexts or from the rows with listed. What OK stores has to be checked after run
// returns, by opening the drawing's filters again. Fixtures further down derive from this one, so
// a layer added in SetUp also shows up in their expected rows.
class LayerFilterTreeTest : public LayerManagerTest {
 protected:
  void SetUp() override {
    LayerManagerTest::SetUp();
    // The expected rows are compared in order, by ascending layer name, so the sort state is fixed
    // before a dialog opens. A setting left by an earlier test would otherwise reorder them.
    layerListSortColumn = 1;
    layerListSortAscending = 1;
    // The names and colours overlap on purpose: RedWall has colour 1 and ends in Wall, RedDoor has
    // only the colour, BlueWall only the ending. A filter that ignored one of the two conditions
    // would therefore list a wrong row.
    red = addLayer(L"RedWall");
    blue = addLayer(L"BlueWall");
    addLayer(L"RedDoor");
    colour(red, 1);
    colour(layerNamed(L"RedDoor"), 1);
    colour(blue, 5);
  }
  static void colour(const OdDbObjectId& id, int index) {
    OdDbLayerTableRecordPtr layer = id.safeOpenObject(OdDb::kForWrite);
    OdCmColor value;
    value.setColorIndex(static_cast<OdInt16>(index));
    layer->setColor(value);
  }
  // Under the root: "Reds" (colour 1), "Team" (a group of RedWall and
  // BlueWall) holding "TeamReds" (colour 1), and "Walls" (*Wall) holding
  // "WallReds" (colour 1).
  void makeFilters() {
    // Builds the filters on the root object and hands them to the drawing with setFilters at the
    // end. The ASSERT macros need a function returning void, which is why nothing is returned from
    // here.
    OdLyLayerFilterManagerPtr manager = odlyGetLayerFilterManager(database());
    OdLyLayerFilterPtr root, current;
    ASSERT_EQ(manager->getFilters(root, current), eOk);
    auto property = [](const wchar_t* name, const wchar_t* expression) {
      OdLyLayerFilterPtr filter = OdLyLayerFilter::createObject();
      filter->setName(name);
      filter->setFilterExpression(expression);
      return filter;
    };
    // The order of adding is Reds, Team, Walls, while the tree shows Reds, Walls, Team. Keep the
    // group in the middle, or the test of the tree's order no longer tells sorting from insertion
    // order.
    OdLyLayerFilterPtr reds = property(L"Reds", L"COLOR==\"1\"");
    root->addNested(reds.get());
    OdLyLayerGroupPtr team = OdLyLayerGroup::createObject();
    team->setName(L"Team");
    team->addLayerId(red);
    team->addLayerId(blue);
    root->addNested(team.get());
    team->addNested(property(L"TeamReds", L"COLOR==\"1\"").get());
    OdLyLayerFilterPtr walls = property(L"Walls", L"NAME==\"*Wall\"");
    root->addNested(walls.get());
    walls->addNested(property(L"WallReds", L"COLOR==\"1\"").get());
    // The root is passed as the current filter too, so no narrower filter is stored as the current
    // one.
    ASSERT_EQ(manager->setFilters(root, root), eOk);
  }
  // Reads the direct children only, in the order shown; deeper filters such as TeamReds appear
  // only when their own parent is passed. An item without children gives an empty vector.
  static std::vector<std::wstring> treeTexts(CLayerManage& manager, HTREEITEM parent) {
    std::vector<std::wstring> texts;
    CTreeCtrl* tree = manager.tree();
    for (HTREEITEM item = tree->GetChildItem(parent); item; item = tree->GetNextSiblingItem(item))
      texts.push_back(tree->GetItemText(item).GetString());
    return texts;
  }
  // The pane opened, then a click on the item.
  static void show(CLayerManage& manager, const std::wstring& item) {
    // The button is clicked only while the tree is hidden, so show can be called several times in
    // one dialog without pressing it again.
    if (!::IsWindowVisible(zarnFindDescendant(manager.m_hWnd, 1014))) act(manager, L"click 1012");
    EXPECT_TRUE(act(manager, L"tree 1014 " + item)) << zarnToUtf8(item);
  }

  // Set in SetUp and kept as ids, not open objects, so a test can reopen the layers before and
  // after the dialog. RedDoor has no field and is looked up by name.
  OdDbObjectId red, blue;
};

TEST_F(LayerFilterTreeTest, TheTreeHoldsTheDrawingsFiltersUnderTheRoot) {
  makeFilters();
  run([&](CLayerManage& manager) {
    HTREEITEM root = manager.tree()->GetRootItem();
    EXPECT_EQ(manager.tree()->GetItemText(root), L"All");
    EXPECT_EQ(treeTexts(manager, root), (std::vector<std::wstring>{L"All Used Layers", L"Reds", L"Walls", L"Team"}))
        << "all used layers first, property filters before groups";
    const HTREEITEM used = manager.tree()->GetChildItem(root);
    // The item data of a tree item is a pointer to its filter; the same cast is used for the
    // overrides item further down.
    const auto* filter = reinterpret_cast<OdLyLayerFilter*>(manager.tree()->GetItemData(used));
    ASSERT_NE(filter, nullptr);
    // An exact text comparison, spacing included: the first USED has blanks around its operator,
    // the second has none.
    EXPECT_EQ(filter->filterExpression(), L"USED == \"TRUE\" OR USED==\"TRUE\" AND VPOVERRIDES==\"TRUE\"");
    act(manager, L"cancel");
  });
}

// One table row: the tree item to click and the exact rows expected for it. The name serves both
// as the suffix of the test's name and as the text printed on failure.
struct Shown {
  const char* name;
  std::wstring item;
  std::vector<std::wstring> rows;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Shown.
// Without it a failing case is printed as raw bytes.
void PrintTo(const Shown& c, std::ostream* os) { *os << c.name; }

class FilterRows : public LayerFilterTreeTest, public ::testing::WithParamInterface<Shown> {};

TEST_P(FilterRows, ListTheRowsOfTheSelectedFilter) {
  makeFilters();
  run([&](CLayerManage& manager) {
    show(manager, GetParam().item);
    EXPECT_EQ(listed(manager), GetParam().rows);
    act(manager, L"cancel");
    zarnQueueMessageBoxAnswer(IDNO);
  });
}

// The nested cases show that a child narrows its parent. Team holds BlueWall and RedWall, and
// TeamReds keeps only the one with colour 1, RedWall; RedDoor has that colour too but is no
// member. Walls matches the same two names, so WallReds also ends at RedWall. Layer 0 appears only
// under the root.
const Shown kShown[] = {
    {"PropertyFilter", L"Reds", {L"RedDoor", L"RedWall"}},
    {"GroupFilter", L"Team", {L"BlueWall", L"RedWall"}},
    {"PropertyFilterUnderAGroup", L"TeamReds", {L"RedWall"}},
    {"PropertyFilterUnderAPropertyFilter", L"WallReds", {L"RedWall"}},
    {"TheRoot", L"All", {L"0", L"BlueWall", L"RedDoor", L"RedWall"}},
};
// The generated names must be unique and made of letters and digits, so a new table row needs a
// name without blanks.
INSTANTIATE_TEST_SUITE_P(Table, FilterRows, ::testing::ValuesIn(kShown),
                         [](const ::testing::TestParamInfo<Shown>& info) { return std::string(info.param.name); });

TEST_F(LayerFilterTreeTest, TheSearchBoxNarrowsAndInvertShowsTheRest) {
  makeFilters();
  run([&](CLayerManage& manager) {
    show(manager, L"Reds");
    // No layer name begins with "nothing", so filter and search together leave an empty list to
    // invert.
    act(manager, L"type 1018 nothing*");
    EXPECT_TRUE(listed(manager).empty());
    // Four rows show what is inverted: the complement of Reds alone would be 0 and BlueWall, but
    // the filter with its search matched nothing, so its complement is every layer. The search
    // text is still in the box and does not narrow the inverted list.
    act(manager, L"check 1016 1");
    EXPECT_EQ(listed(manager), (std::vector<std::wstring>{L"0", L"BlueWall", L"RedDoor", L"RedWall"}))
        << "the complement, unsearched";
    act(manager, L"check 1016 0");
    // With the inversion off, the search works on the two rows of Reds again: RedDoor drops out
    // and RedWall matches although the pattern is in lower case.
    act(manager, L"type 1018 *wall");
    EXPECT_EQ(listed(manager), (std::vector<std::wstring>{L"RedWall"})) << "case ignored";
    // The third string ends after the blank, so it types an empty text. Two rows, not four, are
    // right each time because Reds is still the selected filter.
    for (const wchar_t* everything : {L"type 1018 *", L"type 1018 SEARCH", L"type 1018 "}) {
      act(manager, everything);
      EXPECT_EQ(listed(manager).size(), 2u) << "the cue text, the default and nothing show every row";
    }
    zarnQueueMessageBoxAnswer(IDNO);
    act(manager, L"cancel");
  });
}

// Long names searched with many stars, as a person narrows a big drawing,
// and a property filter with such a pattern: the rows come at once.
TEST_F(LayerFilterTreeTest, ManyStarsOnLongNamesNarrowAtOnce) {
  // Both long names have 255 characters: 255 times "a", and 250 times "a" plus the five of
  // "wallb". Only the second contains a "b", so the first has to be rejected after a long run of
  // partial matches.
  const std::wstring longName(255, L'a');
  addLayer(longName.c_str());
  addLayer((std::wstring(250, L'a') + L"wallb").c_str());
  {
    OdLyLayerFilterManagerPtr filters = odlyGetLayerFilterManager(database());
    OdLyLayerFilterPtr root, current;
    ASSERT_EQ(filters->getFilters(root, current), eOk);
    OdLyLayerFilterPtr stars = OdLyLayerFilter::createObject();
    stars->setName(L"Stars");
    // Eight letters "a" can be placed in a name of 255 in hundreds of trillions of ways, so a
    // matcher that tries them all for the missing "b" would not finish.
    stars->setFilterExpression(L"NAME==\"*a*a*a*a*a*a*a*a*b\"");
    root->addNested(stars.get());
    ASSERT_EQ(filters->setFilters(root, root), eOk);
  }
  // Started after the layers and the filter are made, so the limit covers the dialog and its
  // refills.
  const auto start = std::chrono::steady_clock::now();
  run([&](CLayerManage& manager) {
    show(manager, L"Stars");
    EXPECT_EQ(listed(manager), (std::vector<std::wstring>{std::wstring(250, L'a') + L"wallb"}));
    show(manager, L"All");
    act(manager, L"type 1018 *a*a*a*a*a*a*a*a*a*l*b");
    EXPECT_EQ(listed(manager), (std::vector<std::wstring>{std::wstring(250, L'a') + L"wallb"}));
    // No layer name contains a "c", so this pattern fails on both long names, the costliest
    // outcome for a matcher that backtracks.
    act(manager, L"type 1018 *a*a*a*a*a*a*a*a*c");
    EXPECT_TRUE(listed(manager).empty());
    act(manager, L"cancel");
  });
  // A wide limit that tells a matcher that explodes from one that does not; it is no measure of
  // speed, and slow machines should still pass.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST_F(LayerFilterTreeTest, AfterARefillTheSelectedLayerIsSelectedAgain) {
  run([&](CLayerManage& manager) {
    manager.list()->SelectOnly(rowOf(manager, L"RedDoor"));
    // RedDoor and RedWall both remain, so the selection has to follow the layer and not merely
    // fall on the only row.
    act(manager, L"type 1018 Red*");
    EXPECT_EQ(selected(manager), std::vector<std::wstring>{L"RedDoor"});
    // Now RedDoor is filtered out and BlueWall is the single row left, so the selection moves to
    // it instead of becoming empty.
    act(manager, L"type 1018 Blue*");
    EXPECT_EQ(selected(manager), std::vector<std::wstring>{L"BlueWall"}) << "the last row when it is gone";
    act(manager, L"cancel");
  });
}

TEST_F(LayerFilterTreeTest, TheUnreconciledItemFollowsLayerEvaluation) {
  {
    OdDbLayerTableRecordPtr layer = red.safeOpenObject(OdDb::kForWrite);
    // Makes RedWall the one layer the item has to list in the case where it is shown.
    layer->setIsReconciled(false);
  }
  struct Case {
    short control, evaluation;
    bool shown;
  };
  // The second and third cases each change one value of the first, so neither variable brings the
  // item by itself.
  for (const Case& c : {Case{1, 2, true}, Case{1, 1, false}, Case{0, 2, false}}) {
    // Both variables are set before run, because the tree is read as the dialog has built it on
    // opening.
    setShort(L"LAYEREVALCTL", c.control);
    setShort(L"LAYEREVAL", c.evaluation);
    run([&](CLayerManage& manager) {
      const std::vector<std::wstring> items = treeTexts(manager, manager.tree()->GetRootItem());
      const bool shown = std::find(items.begin(), items.end(), L"Unreconciled New Layers") != items.end();
      EXPECT_EQ(shown, c.shown) << c.control << " " << c.evaluation;
      // Tests what the tree really holds, not c.shown: clicking an item that is absent would only
      // add a second failure.
      if (shown) {
        show(manager, L"Unreconciled New Layers");
        EXPECT_EQ(listed(manager), std::vector<std::wstring>{L"RedWall"});
      }
      act(manager, L"cancel");
      zarnQueueMessageBoxAnswer(IDNO);
    });
  }
}

// An xref's layers are those whose names begin with its name and a bar:
// the layers of BA are not A's.
TEST_F(LayerFilterTreeTest, AnXrefListsOnlyTheLayersThatBeginWithItsName) {
  // Adds a block with a path name and then a layer depending on it, which the table stores under
  // the joined name, such as "A|Pipes". The inner braces close the block table before the layer
  // table is opened for writing.
  auto xref = [&](const wchar_t* block, const wchar_t* layer) {
    OdDbObjectId blockId;
    {
      OdDbBlockTablePtr blocks = database()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
      OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
      record->setName(block);
      record->setPathName(OdString(block) + L".dwg");
      blockId = blocks->add(record);
    }
    OdDbLayerTablePtr table = database()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId id;
    EXPECT_EQ(table->addXrefDependentLayer(blockId, layer, id), eOk);
  };
  xref(L"A", L"Pipes");
  // The name ends in the other one on purpose: "BA|Ducts" contains "A|", so a test for containing
  // instead of beginning would list it under A as well.
  xref(L"BA", L"Ducts");
  run([&](CLayerManage& manager) {
    show(manager, L"A");
    EXPECT_EQ(listed(manager), std::vector<std::wstring>{L"A|Pipes"});
    show(manager, L"BA");
    EXPECT_EQ(listed(manager), std::vector<std::wstring>{L"BA|Ducts"});
    show(manager, L"Xref");
    EXPECT_EQ(listed(manager), (std::vector<std::wstring>{L"A|Pipes", L"BA|Ducts"}));
    act(manager, L"cancel");
    zarnQueueMessageBoxAnswer(IDNO);
  });
}

class ViewportOverridesTest : public PaperSpaceTest {
 protected:
  // The tests look the item up by its English text, so the language is held for the whole life of
  // the fixture.
  ScopedLanguage english{"en"};
};

TEST_F(ViewportOverridesTest, TheOverridesItemComesWithAnOverrideAndItsFilterIsReused) {
  // A handler left in the queue by an earlier test would answer the manager in place of the one
  // queued below.
  zarnClearModalHandlers();
  setShort(L"LAYERDLGMODE", 0);
  const OdDbObjectId layer = addLayer(L"Tinted");
  {
    OdDbLayerTableRecordPtr record = layer.safeOpenObject(OdDb::kForWrite);
    OdCmColor colour;
    colour.setColorIndex(3);
    // With a viewport id the colour is written as an override for that viewport and the layer's
    // own colour stays. removeColorOverride at the end takes the same id to undo it.
    record->setColor(colour, first);
  }
  // The expression of the item's filter, or "-" without the item.
  auto itemExpression = [&]() {
    OdString expression = L"-";
    // Queued before runLayerManager, which returns only after the handler has closed the dialog.
    // The result is therefore complete when it is returned, and capturing it by reference is
    // sound.
    zarnQueueModalHandler([&](CDialog& shown) {
      zarnPumpMessages();
      // The cast to a reference throws if another dialog turns up, so the handler cannot read a
      // wrong window as the manager.
      auto& manager = dynamic_cast<CLayerManage&>(shown);
      CTreeCtrl* tree = manager.tree();
      for (HTREEITEM item = tree->GetChildItem(tree->GetRootItem()); item; item = tree->GetNextSiblingItem(item))
        if (tree->GetItemText(item) == L"Viewport Overrides")
          expression = reinterpret_cast<OdLyLayerFilter*>(tree->GetItemData(item))->filterExpression();
      // OK and not cancel: the next step looks for the filter in the drawing, and it gets there by
      // being saved with the tree.
      act(manager, L"ok");
    });
    runLayerManager();
    return expression;
  };
  EXPECT_EQ(itemExpression(),
            L"USED==\"TRUE\" AND VPOVERRIDES==\"TRUE\" OR USED==\"FALSE\" AND VPOVERRIDES==\"TRUE\"");
  // The filter went into the drawing with the tree; changed there, it is
  // the one the item shows next time.
  OdLyLayerFilterManagerPtr manager = odlyGetLayerFilterManager(database());
  OdLyLayerFilterPtr root, current;
  ASSERT_EQ(manager->getFilters(root, current), eOk);
  bool found = false;
  for (const OdLyLayerFilterPtr& nested : root->getNestedFilters())
    if (nested->name() == L"Viewport Overrides") {
      // The new expression differs from the one the manager builds itself, so the next run shows
      // whether the stored filter is used or a fresh one replaces it.
      nested->setFilterExpression(L"VPOVERRIDES==\"TRUE\"");
      found = true;
    }
  ASSERT_TRUE(found);
  manager->setFilters(root, current);
  EXPECT_EQ(itemExpression(), L"VPOVERRIDES==\"TRUE\"");
  {
    OdDbLayerTableRecordPtr record = layer.safeOpenObject(OdDb::kForWrite);
    // Only the override is removed here and the filters are left as they are, so the item must
    // depend on the layers and not on a stored filter of that name.
    record->removeColorOverride(first);
  }
  EXPECT_EQ(itemExpression(), L"-") << "no override, no item";
}

}  // namespace

namespace {

// Key I inverts through stratares' key table, only with a tree showing and
// never while a text is typed; Ctrl+I is no key of the table.
TEST_F(LayerFilterTreeTest, KeyIInvertsTheFilterOnlyWhileATreeShows) {
  run([&](CLayerManage& manager) {
    // The focus is put on the list so that the key is not taken as typing; the first press then
    // fails to invert only because no tree shows.
    manager.list()->SetFocus();
    act(manager, L"key i");
    EXPECT_FALSE(manager.isTreeInverted()) << "the pane is collapsed and the pop-up closed";
    // Opens the pop-up tree while the pane stays collapsed, so one visible tree is enough for the
    // key. The assertion stops the test here if it did not open, as the later presses would mean
    // nothing.
    act(manager, L"click 1022");
    ASSERT_TRUE(manager.popTreeDialog()->m_hWnd && manager.popTreeDialog()->IsWindowVisible());
    act(manager, L"key i");
    EXPECT_TRUE(manager.isTreeInverted());
    act(manager, L"key Ctrl+I");
    EXPECT_TRUE(manager.isTreeInverted()) << "Ctrl+I is no key of the table";
    act(manager, L"key i");
    EXPECT_FALSE(manager.isTreeInverted());
    // The state is not inverted at this point, so a key that slipped past the search box would
    // show as true.
    manager.GetDlgItem(1018)->SetFocus();
    act(manager, L"key i");
    EXPECT_FALSE(manager.isTreeInverted()) << "typed into the search box";
    zarnQueueMessageBoxAnswer(IDNO);
    act(manager, L"cancel");
  });
}

TEST_F(LayerFilterTreeTest, TheManagersKeyTableIsInStratares) {
  HINSTANCE strata = getModuleResourceHandle();
  // A null module would make Windows search the program itself, and the table could then be missed
  // or found in the wrong place.
  ASSERT_NE(strata, nullptr);
  HACCEL keys = ::LoadAcceleratorsW(strata, MAKEINTRESOURCEW(403));
  ASSERT_NE(keys, nullptr);
  // Shows that an unknown id really gives null, so the success for 403 says something.
  EXPECT_EQ(::LoadAcceleratorsW(strata, MAKEINTRESOURCEW(404)), nullptr) << "no such table";
  ::DestroyAcceleratorTable(keys);
}

}  // namespace

namespace {

// Adds the tree's context menu and a look at the stored filters to the base fixture. treeMenu acts
// on the open dialog, while drawingFilters and drawingGroup read the drawing, so the tests use
// those two after an OK has written the changes.
class LayerTreeMenuTest : public LayerFilterTreeTest {
 protected:
  // GetMenuState gives -1 for a command that is not in the menu, and that value has every bit set,
  // so an absent command counts as grayed too. Use offered to tell the two apart.
  static bool grayed(CMenu* menu, UINT id) { return (menu->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0; }
  static bool offered(CMenu* menu, UINT id) { return menu->GetMenuState(id, MF_BYCOMMAND) != static_cast<UINT>(-1); }
  // The tree's menu on the item, answered with the command.
  static void treeMenu(CLayerManage& manager, const std::wstring& item, UINT command) {
    if (!::IsWindowVisible(zarnFindDescendant(manager.m_hWnd, 1014))) act(manager, L"click 1012");
    // The answer must be queued before the right click, since the menu asks for it while the click
    // is handled. An empty queue afterwards proves that a menu came up and took it.
    zarnQueueScriptLines(std::to_wstring(command).c_str());
    EXPECT_TRUE(act(manager, L"treerclick 1014 " + item));
    EXPECT_EQ(zarnQueuedScriptLines(), 0u) << "the menu took the command " << command;
  }
  // The drawing's nested filters of the root, by name.
  static std::vector<std::wstring> drawingFilters() {
    OdLyLayerFilterManagerPtr filters = odlyGetLayerFilterManager(database());
    OdLyLayerFilterPtr root, current;
    // EXPECT and not ASSERT, because this function returns a value and the fatal macros work only
    // in void ones.
    EXPECT_EQ(filters->getFilters(root, current), eOk);
    std::vector<std::wstring> names;
    // iCompare gives 0 for equal names, so the negation keeps filters of exactly the plain class.
    // Groups pass through isIdFilter, and filters of other derived classes are left out of the
    // list.
    for (const OdLyLayerFilterPtr& nested : root->getNestedFilters())
      if (!nested->isA()->name().iCompare(L"OdLyLayerFilter") || nested->isIdFilter())
        names.push_back(nested->name().c_str());
    return names;
  }
  // Gives null when no nested filter has the name, and also when the one found is not a group, so
  // callers assert on it before use. Only the root's direct children are searched.
  static OdLyLayerGroupPtr drawingGroup(const wchar_t* name) {
    OdLyLayerFilterManagerPtr filters = odlyGetLayerFilterManager(database());
    OdLyLayerFilterPtr root, current;
    EXPECT_EQ(filters->getFilters(root, current), eOk);
    for (const OdLyLayerFilterPtr& nested : root->getNestedFilters())
      if (nested->name() == name) return OdLyLayerGroup::cast(nested);
    return OdLyLayerGroupPtr();
  }
};

TEST_F(LayerTreeMenuTest, TheMenuFitsTheItem) {
  makeFilters();
  run([&](CLayerManage& manager) {
    show(manager, L"Reds");
    act(manager, L"treerclick 1014 Reds");  // shown and left unanswered
    // The right click records its item even when the menu is left unanswered, and buildTreeMenu
    // below builds the menu for that item.
    EXPECT_EQ(manager.treeMenuItem(), manager.tree()->GetSelectedItem());
    {
      CMenu menu;
      CMenu* popup = manager.buildTreeMenu(menu);
      ASSERT_NE(popup, nullptr);
      EXPECT_TRUE(offered(popup, 32834)) << "a property filter's properties";
      EXPECT_TRUE(grayed(popup, 32829)) << "no group below a property filter";
      EXPECT_FALSE(grayed(popup, 32833));
      EXPECT_TRUE(grayed(popup, 32827)) << "model space: no viewport isolation";
    }
    show(manager, L"All");
    const std::vector<std::wstring> before = treeTexts(manager, manager.tree()->GetRootItem());
    // Queued by hand because treeMenu would also insist that the command was taken; here only the
    // unchanged tree counts.
    zarnQueueScriptLines(L"32833");
    act(manager, L"treerclick 1014 All");
    EXPECT_EQ(manager.treeMenuItem(), manager.tree()->GetRootItem());
    EXPECT_EQ(treeTexts(manager, manager.tree()->GetRootItem()), before) << "the root cannot be deleted";
    act(manager, L"cancel");
  });
}

// A new group (button 1002) is named in place and takes the new layer made
// while it is selected; a property filter is renamed, then deleted; OK
// writes it all.
TEST_F(LayerTreeMenuTest, FiltersMadeRenamedAndDeletedReachTheDrawingOnOk) {
  makeFilters();
  std::vector<std::wstring> boxes;
  run([&](CLayerManage& manager) {
    act(manager, L"click 1012");
    act(manager, L"click 1002");
    // The first label names the group just made, the click makes a layer, and the second label
    // names that layer. The order matters: the layer joins Doors because Doors is the selected
    // item.
    acts(manager, {L"label Doors", L"click 1004", L"label Door1"});
    EXPECT_EQ(listed(manager), std::vector<std::wstring>{L"Door1"}) << "the new group lists its new member";
    treeMenu(manager, L"Walls", 32832);
    // Set up before the label is entered, because the refusal comes as a message box while the
    // name is being taken.
    catchMessage(boxes);
    act(manager, L"label reds");  // taken, in another case
    // The refused name left Walls as it was, so the rename is started again from the old name.
    treeMenu(manager, L"Walls", 32832);
    act(manager, L"label Walls2");
    treeMenu(manager, L"Reds", 32833);
    act(manager, L"ok");
  });
  // Reds is gone, Walls2 keeps the place of Walls, and Doors comes last. This is the stored order,
  // where Team stands before Walls2, not the tree's order with groups at the end.
  EXPECT_EQ(drawingFilters(), (std::vector<std::wstring>{L"All Used Layers", L"Team", L"Walls2", L"Doors"}));
  OdLyLayerGroupPtr doors = drawingGroup(L"Doors");
  ASSERT_FALSE(doors.isNull());
  // Fatal, because the next line reads element 0.
  ASSERT_EQ(doors->layerIds().length(), 1u);
  EXPECT_EQ(doors->layerIds()[0], layerNamed(L"Door1"));
  ASSERT_FALSE(boxes.empty()) << "the taken name was refused";
  EXPECT_NE(boxes[0].find(L"reds"), std::wstring::npos) << boxes[0];
}

// The listed layers of the shown filter go off; the current layer asks
// first and Yes keeps it on. Isolating freezes the others.
TEST_F(LayerTreeMenuTest, ListedLayersChangeTogetherAndIsolationFreezesTheRest) {
  makeFilters();
  // Of the two layers in Reds only RedWall becomes current, which is why exactly one question is
  // expected.
  database()->setCLAYER(red);
  run([&](CLayerManage& manager) {
    show(manager, L"Reds");
    // Cleared right before the command, so the count covers the boxes of this command alone.
    zarnClearMessageBoxRecords();
    zarnQueueMessageBoxAnswer(IDYES);
    treeMenu(manager, L"Reds", 32821);
    EXPECT_EQ(zarnMessageBoxRecords().size(), 1u) << "asked once, for the current layer";
    EXPECT_FALSE(rowNamed(manager, L"RedWall")->isOff) << "kept on";
    EXPECT_TRUE(rowNamed(manager, L"RedDoor")->isOff);
    // Isolates Reds: BlueWall lies outside it and gets frozen, while RedDoor stays switched off
    // from the step before but is not frozen. The two states are checked separately after OK.
    treeMenu(manager, L"Reds", 32826);
    EXPECT_TRUE(manager.list()->GetItemCount() > 0);
    act(manager, L"ok");
  });
  OdDbLayerTableRecordPtr blueWall = blue.safeOpenObject();
  EXPECT_TRUE(blueWall->isFrozen()) << "not in the filter: frozen";
  OdDbLayerTableRecordPtr redDoor = layerNamed(L"RedDoor").safeOpenObject();
  EXPECT_TRUE(redDoor->isOff());
  EXPECT_FALSE(redDoor->isFrozen());
}

}  // namespace

namespace {

using LayerTreeDropTest = LayerTreeMenuTest;

TEST_F(LayerTreeDropTest, RowsDroppedOnAGroupJoinItButAPropertyFilterTakesNone) {
  makeFilters();
  run([&](CLayerManage& manager) {
    act(manager, L"click 1012");
    show(manager, L"All");
    // Gives the screen point at the middle of an item's text, the form the drag calls take.
    // GetItemRect answers in the tree's own coordinates, hence the conversion. The walk covers
    // visible items only, so the item must not sit in a collapsed branch.
    const auto over = [&manager](const wchar_t* text) {
      CTreeCtrl* tree = manager.tree();
      HTREEITEM found = nullptr;
      for (HTREEITEM item = tree->GetRootItem(); item && !found; item = tree->GetNextVisibleItem(item))
        if (tree->GetItemText(item) == text) found = item;
      CRect rect;
      tree->GetItemRect(found, &rect, TRUE);
      CPoint point = rect.CenterPoint();
      tree->ClientToScreen(&point);
      return POINT{point.x, point.y};
    };
    manager.list()->SelectOnly(rowOf(manager, L"RedDoor"));
    // The same row is dragged over both items, so the different answers come from the target and
    // not from the layer.
    EXPECT_FALSE(manager.dragOverTree(over(L"Reds")));
    EXPECT_TRUE(manager.dragOverTree(over(L"Team")));
    manager.dropRowsOnTree(over(L"Team"));
    show(manager, L"Team");
    EXPECT_EQ(listed(manager), (std::vector<std::wstring>{L"BlueWall", L"RedDoor", L"RedWall"}));
    act(manager, L"ok");
  });
  OdLyLayerGroupPtr team = drawingGroup(L"Team");
  ASSERT_FALSE(team.isNull());
  EXPECT_TRUE(team->layerIds().contains(layerNamed(L"RedDoor")));
}

}  // namespace

namespace {

// Layers of a group deleted together leave it; the member left stays.
TEST_F(LayerTreeMenuTest, LayersDeletedTogetherLeaveTheirGroupOnOk) {
  makeFilters();
  {
    OdLyLayerFilterPtr root, current;
    ASSERT_EQ(odlyGetLayerFilterManager(database())->getFilters(root, current), eOk);
    // Adds a third member to Team, so that one is left after two are deleted. The change is made
    // on the filter objects in place and handed back with setFilters.
    for (const OdLyLayerFilterPtr& nested : root->getNestedFilters())
      if (nested->name() == L"Team") OdLyLayerGroup::cast(nested)->addLayerId(layerNamed(L"RedDoor"));
    ASSERT_EQ(odlyGetLayerFilterManager(database())->setFilters(root, current), eOk);
  }
  run([&](CLayerManage& manager) {
    show(manager, L"Team");
    EXPECT_EQ(listed(manager), (std::vector<std::wstring>{L"BlueWall", L"RedDoor", L"RedWall"}));
    manager.list()->SelectOnly(rowOf(manager, L"RedDoor"));
    // SetItemState adds RedWall to the selection; a second SelectOnly would drop RedDoor and only
    // one layer would be deleted.
    manager.list()->SetItemState(rowOf(manager, L"RedWall"), LVIS_SELECTED, LVIS_SELECTED);
    act(manager, L"click 1006");
    act(manager, L"ok");
  });
  EXPECT_FALSE(hasLayer(L"RedDoor"));
  EXPECT_FALSE(hasLayer(L"RedWall"));
  OdLyLayerGroupPtr team = drawingGroup(L"Team");
  ASSERT_FALSE(team.isNull());
  // Compares the whole array, so an id of a deleted layer left in the group fails the test as
  // well.
  EXPECT_EQ(team->layerIds(), OdDbObjectIdArray{blue});
}

}  // namespace

namespace {

using LayerTreePickTest = LayerTreeMenuTest;

// Objects picked in the drawing bring their layers to a group: added to
// its members, or in place of them (its nested filters go then).
TEST_F(LayerTreePickTest, PickedObjectsLayersJoinOrReplaceAGroupsMembers) {
  makeFilters();
  drawOn(layerNamed(L"RedDoor"));
  run([&](CLayerManage& manager) {
    // The picks are queued before the command that asks for them. ALL answers the selection prompt
    // and the empty line after it ends the selection.
    zarnEditorInput().queue(L"ALL\n\n");
    treeMenu(manager, L"Team", 32836);
    EXPECT_EQ(listed(manager), (std::vector<std::wstring>{L"RedDoor"})) << "the picked layers alone";
    EXPECT_EQ(treeTexts(manager, manager.tree()->GetSelectedItem()), std::vector<std::wstring>{})
        << "the nested filters went";
    // ALL now finds objects on RedDoor and on BlueWall. RedDoor is already a member, so adding
    // both gives two members and not three.
    drawOn(blue);
    zarnEditorInput().queue(L"ALL\n\n");
    treeMenu(manager, L"Team", 32835);
    EXPECT_EQ(listed(manager), (std::vector<std::wstring>{L"BlueWall", L"RedDoor"}));
    act(manager, L"ok");
  });
  OdLyLayerGroupPtr team = drawingGroup(L"Team");
  ASSERT_FALSE(team.isNull());
  EXPECT_EQ(team->layerIds().length(), 2u);
  EXPECT_TRUE(team->layerIds().contains(layerNamed(L"RedDoor")));
  EXPECT_FALSE(team->layerIds().contains(red));
  EXPECT_TRUE(team->getNestedFilters().empty());
}

// Each layer of the picked objects joins once, in the order first met,
// after the layers already listed.
TEST_F(LayerTreePickTest, PickedObjectsGiveEachNewLayerOnceInTheOrderMet) {
  const OdDbObjectId a = addLayer(L"PickA"), b = addLayer(L"PickB"), c = addLayer(L"PickC");
  // The layers repeat and c comes late, so the result shows both the skipping of duplicates and
  // the order of first meeting.
  for (const OdDbObjectId& layer : {a, b, a, c, b}) drawOn(layer);
  AdsName set = {0, 0};
  OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    AdsName entity = {0, 0};
    ASSERT_EQ(oddbGetAdsName(entity, it->objectId()), eOk);
    // The set is passed in and written back by each call, so it grows by one entity each time
    // round the loop.
    ASSERT_EQ(kvedSSAdd(entity, set, set), RTNORM);
  }
  // Released here and not at the end of the test, so model space is no longer held open while the
  // selection is read.
  model.release();
  // Starts with c already listed. Over a, b, a, c, b only the first a and the first b are new,
  // which gives c, a, b.
  OdDbObjectIdArray layers{c};
  EXPECT_TRUE(appendLayersOfSelection(set, layers));
  EXPECT_EQ(layers, (OdDbObjectIdArray{c, a, b}));
  // Selection sets are a limited resource of the host and are not freed by leaving the scope.
  kvedSSFree(set);
}

}  // namespace

namespace {

// Switched off in the layer settings, new-layer evaluation takes the
// unreconciled item away at once; the settings are no layer edit.
// A hidden layer is never listed, yet it stays a member of its group when
// OK writes the groups again.
TEST_F(LayerFilterTreeTest, AGroupKeepsItsHiddenMemberThroughOk) {
  makeFilters();
  {
    // Hidden after makeFilters, so BlueWall is already a stored member of Team when it stops being
    // listed.
    OdDbLayerTableRecordPtr layer = blue.safeOpenObject(OdDb::kForWrite);
    layer->setIsHidden(true);
  }
  run([&](CLayerManage& manager) {
    show(manager, L"Team");
    EXPECT_EQ(listed(manager), std::vector<std::wstring>{L"RedWall"});
    // Making a layer while Team is selected gives the group a new member, so OK has to write its
    // list again. A list rebuilt from the visible rows would lose BlueWall at this point.
    acts(manager, {L"click 1004", L"label Another", L"ok"});
  });
  OdLyLayerFilterPtr root, current;
  ASSERT_EQ(odlyGetLayerFilterManager(database())->getFilters(root, current), eOk);
  OdDbObjectIdArray members;
  // The cast picks out groups without asking for a name, which is enough because makeFilters puts
  // a single group under the root.
  for (const OdLyLayerFilterPtr& nested : root->getNestedFilters())
    if (auto* team = dynamic_cast<OdLyLayerGroup*>(nested.get())) members = team->layerIds();
  EXPECT_TRUE(members.contains(blue)) << "the hidden member stays";
  EXPECT_TRUE(members.contains(red));
}

TEST_F(LayerFilterTreeTest, TheSettingsDialogUpdatesTheUnreconciledItem) {
  {
    OdDbLayerTableRecordPtr layer = red.safeOpenObject(OdDb::kForWrite);
    layer->setIsReconciled(false);
  }
  setShort(L"LAYEREVALCTL", 1);
  setShort(L"LAYEREVAL", 2);
  run([&](CLayerManage& manager) {
    // Reads the tree anew on each call, so the same check serves before and after the settings
    // dialog.
    const auto shown = [&manager]() {
      const std::vector<std::wstring> items = treeTexts(manager, manager.tree()->GetRootItem());
      return std::find(items.begin(), items.end(), L"Unreconciled New Layers") != items.end();
    };
    ASSERT_TRUE(shown());
    // Queued before the click, because button 1009 opens the settings as a modal dialog that must
    // be answered before the click returns.
    zarnQueueModalHandler([](CDialog& settings) {
      acts(settings, {L"check 34002 0", L"ok"});
    });
    act(manager, L"click 1009");
    // Checked while the manager is still open: the item has to go at once, not at the next
    // opening.
    EXPECT_FALSE(shown());
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(manager.m_hWnd, 1020)));
    act(manager, L"cancel");
  });
}

}  // namespace
