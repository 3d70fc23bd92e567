// The hooks strata offers the host: the reconcile test as a table over the
// variables and the layers, the layer dialog on a named filter, and the
// filtering of layer ids with its invert value.
#include "StrataTestSupport.h"

#include <strata/frame/ModuleValues.h>
#include <strata/hooks/LayerFilterEngine.h>
#include <strata/hooks/LayerHooks.h>

#include <kitbase/utils/KvEdRegistry.h>

namespace {

// The hook is registered as the address of a free function, which carries no object with it, so
// its count lives at namespace scope. SetUp zeroes it, or a count from one test would show up in
// the next.
int g_notifications = 0;
void countNotification() { ++g_notifications; }

class LayerHooksTest : public StrataSessionTest {
 protected:
  void SetUp() override {
    StrataSessionTest::SetUp();
    g_notifications = 0;
    CJwSystem::instance()->hookRegistry().addHook(L"key_LayerNotify", &countNotification);
  }
  // The test with Walls below finds nothing until this clears the flag, so a layer from addLayer
  // counts as reconciled. A test therefore makes its one unreconciled layer by passing false here.
  static void setReconciled(const OdDbObjectId& id, bool reconciled) {
    OdDbLayerTableRecordPtr layer = id.safeOpenObject(OdDb::kForWrite);
    layer->setIsReconciled(reconciled);
  }
  // Takes only the part of the name after the bar: Road gives Site|Road. The block Site is made on
  // the first call and looked up again on later ones, so several layers can hang on the same
  // reference.
  static OdDbObjectId addXrefLayer(const OdString& name) {
    OdDbObjectId block;
    {
      // The inner braces let go of the block table and the new record before the layer table is
      // opened for writing; only the block's id is carried out.
      OdDbBlockTablePtr blocks = database()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
      block = blocks->getAt(L"Site");
      if (block.isNull()) {
        OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
        record->setName(L"Site");
        record->setPathName(L"site.dwg");
        block = blocks->add(record);
      }
    }
    OdDbLayerTablePtr table = database()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId id;
    EXPECT_EQ(table->addXrefDependentLayer(block, name, id), eOk);
    return id;
  }
};

// One row of the table: control, evaluation and layerNotify are written to the variables, notify
// and mask are passed to the hook, and found and notifications are what must come back.
struct Reconcile {
  const char* name;
  short control;
  short evaluation;
  const wchar_t* layer;  // the one unreconciled layer; "Site|Road" is xref-dependent
  bool notify;
  int mask;
  short layerNotify;
  bool found;
  int notifications;
};
// GoogleTest finds this overload by the argument's type and prints the case name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const Reconcile& c, std::ostream* os) { *os << c.name; }

class ReconcileCases : public LayerHooksTest, public ::testing::WithParamInterface<Reconcile> {};

TEST_P(ReconcileCases, FindUnreconciledLayersAndNotifyAsAsked) {
  const Reconcile& c = GetParam();
  setShort(L"LAYEREVALCTL", c.control);
  setShort(L"LAYEREVAL", c.evaluation);
  setShort(L"LAYERNOTIFY", c.layerNotify);
  const OdString name(c.layer);
  // Layer 0 is already in the drawing and is looked up, not added. The xref layer has to go
  // through the layer table's own call, with the bare name Road; any other name is an ordinary new
  // layer.
  OdDbObjectId id = name == L"Site|Road" ? addXrefLayer(L"Road") : name == L"0" ? layerNamed(L"0") : addLayer(name);
  setReconciled(id, false);
  EXPECT_EQ(reconciledLayerHook(c.notify, c.mask), c.found);
  EXPECT_EQ(g_notifications, c.notifications);
}

// The notice needs a layer found, notify true and a common bit of mask and LAYERNOTIFY. Mask 2
// with 3 gives 2 & 3 = 2 and one call; mask 2 with 1 gives 2 & 1 = 0 and none, though the layer is
// still found. EvaluationMode 1 looks at xref layers alone, 2 at ordinary ones too.
const Reconcile kReconciles[] = {
    {"ControlOffFindsNothing", 0, 2, L"Walls", true, 1, 1, false, 0},
    {"EvaluationOffFindsNothing", 1, 0, L"Walls", true, 1, 1, false, 0},
    {"AllNewLayersFindsAnOrdinaryLayer", 1, 2, L"Walls", false, 1, 1, true, 0},
    {"XrefLayersOnlySkipsAnOrdinaryLayer", 1, 1, L"Walls", true, 1, 1, false, 0},
    {"XrefLayersOnlyFindsAnXrefLayer", 1, 1, L"Site|Road", false, 1, 1, true, 0},
    {"AllNewLayersFindsAnXrefLayer", 1, 2, L"Site|Road", false, 1, 1, true, 0},
    {"LayerZeroNeverCounts", 1, 2, L"0", true, 1, 1, false, 0},
    {"DefpointsNeverCounts", 1, 2, L"Defpoints", true, 1, 1, false, 0},
    {"DefpointsInAnyCase", 1, 2, L"DEFPOINTS", true, 1, 1, false, 0},
    {"NotifiesWhenMaskAndVariableShareABit", 1, 2, L"Walls", true, 2, 3, true, 1},
    {"NoCommonBitNoNotice", 1, 2, L"Walls", true, 2, 1, true, 0},
    {"NotifyOffNoNotice", 1, 2, L"Walls", false, 1, 1, true, 0},
    {"LayerNotifyZeroNoNotice", 1, 2, L"Walls", true, 1, 0, true, 0},
    {"NothingFoundNoNotice", 1, 1, L"Walls", true, 1, 1, false, 0},
};

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, ReconcileCases, ::testing::ValuesIn(kReconciles),
                         [](const ::testing::TestParamInfo<Reconcile>& info) { return std::string(info.param.name); });

TEST_F(LayerHooksTest, ReconciledLayersAndAMissingNotifyHookChangeNothing) {
  setShort(L"LAYEREVAL", 2);
  setShort(L"LAYERNOTIFY", 1);
  addLayer(L"Walls");
  EXPECT_FALSE(reconciledLayerHook(true, 1)) << "every layer reconciled";
  setReconciled(layerNamed(L"Walls"), false);
  // Notify is true and 1 & 1 is not zero, so a notice is due on the next call. With the hook gone,
  // the result must still be true.
  CJwSystem::instance()->hookRegistry().removeHook(L"key_LayerNotify");
  EXPECT_TRUE(reconciledLayerHook(true, 1));
}

// Second is reconciled, so only First can make the result true. A walk that skipped one layer too
// many after layer 0 would return false here.
TEST_F(LayerHooksTest, TheUnreconciledLayerRightAfterLayerZeroIsFound) {
  setShort(L"LAYEREVAL", 2);
  setReconciled(addLayer(L"First"), false);
  addLayer(L"Second");
  EXPECT_TRUE(reconciledLayerHook(false, 1));
}

// The mode equals LAYEREVAL while the control variable is 1, and is 0 once the control is 0: the
// row {0, 2, 0} shows the control winning over an evaluation of 2.
struct Evaluation {
  short control;
  short evaluation;
  int mode;
};
void PrintTo(const Evaluation& c, std::ostream* os) {
  *os << "LAYEREVALCTL " << c.control << " LAYEREVAL " << c.evaluation;
}

class EvaluationModes : public LayerHooksTest, public ::testing::WithParamInterface<Evaluation> {};

TEST_P(EvaluationModes, FollowTheControlVariable) {
  setShort(L"LAYEREVALCTL", GetParam().control);
  setShort(L"LAYEREVAL", GetParam().evaluation);
  EXPECT_EQ(layerEvaluationMode(), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Table, EvaluationModes,
                         ::testing::Values(Evaluation{0, 2, 0}, Evaluation{1, 0, 0}, Evaluation{1, 1, 1},
                                           Evaluation{1, 2, 2}),
                         [](const ::testing::TestParamInfo<Evaluation>& info) {
                           return "Control" + std::to_string(info.param.control) + "Evaluation" +
                                  std::to_string(info.param.evaluation);
                         });

class LayerDialogHookTest : public LayerHooksTest {
 protected:
  // Red is nested under the root, then the root is stored as both the tree and the current filter.
  // That is why a test whose hook call changes nothing still reads All.
  void SetUp() override {
    LayerHooksTest::SetUp();
    OdLyLayerFilterPtr root, current;
    ASSERT_EQ(odlyGetLayerFilterManager(database())->getFilters(root, current), eOk);
    OdLyLayerFilterPtr red = OdLyLayerFilter::createObject();
    red->setName(L"Red");
    red->setFilterExpression(L"COLOR==\"1\"");
    root->addNested(red.get());
    ASSERT_EQ(odlyGetLayerFilterManager(database())->setFilters(root, root), eOk);
  }
  // Asks the manager for the filters afresh, so it reports what the hook stored and not a pointer
  // kept from SetUp.
  static OdString currentFilterName() {
    OdLyLayerFilterPtr root, current;
    odlyGetLayerFilterManager(database())->getFilters(root, current);
    return current->name();
  }
};

TEST_F(LayerDialogHookTest, AnExactNameMakesThatFilterCurrentThenTheDialogOpens) {
  showLayerDialogHook(L"Red");
  EXPECT_EQ(currentFilterName(), OdString(L"Red"));
  EXPECT_TRUE(layerManagerShown()) << "the dialog's road";
}

TEST_F(LayerDialogHookTest, ANameMatchingOnlyWithoutCaseChangesNothing) {
  showLayerDialogHook(L"red");
  EXPECT_EQ(currentFilterName(), OdString(L"All"));
}

// SetUp adds only Red, so this name can be found only among the filters the manager itself
// supplies.
TEST_F(LayerDialogHookTest, AGeneratedFilterCanBeMadeCurrent) {
  showLayerDialogHook(L"All Used Layers");
  EXPECT_EQ(currentFilterName(), OdString(L"All Used Layers"));
}

TEST_F(LayerDialogHookTest, AnEmptyNameLeavesTheFiltersAlone) {
  // A new object takes its handle from the seed and moves it on, so an equal seed afterwards shows
  // that no object was added.
  const OdDbHandle seed = database()->handseed();
  showLayerDialogHook(L"");
  EXPECT_EQ(currentFilterName(), OdString(L"All"));
  EXPECT_EQ(database()->handseed(), seed) << "nothing written";
  EXPECT_TRUE(layerManagerShown());
}

class FilterLayerHookTest : public LayerHooksTest {
 protected:
  void SetUp() override {
    LayerHooksTest::SetUp();
    walls = addLayer(L"Walls");
    doors = addLayer(L"Doors");
    all = OdDbObjectIdArray{database()->getLayerZeroId(), walls, doors};
  }
  // Until this is called the value is absent, which is a case of its own in the first test below;
  // that test must therefore check the missing value before it writes 0.
  static void setOption(int value) {
    CKvEdRegistry dialogs = CKvEdRegistry::RegDialogSettingRoot();
    CKvEdRegistry layerDialog;
    ASSERT_EQ(dialogs.openSubKey(L"LayerDialog", layerDialog), 0);
    layerDialog.SetValueI(L"NOMOptFilter", value);
  }
  OdDbObjectId walls, doors;
  OdDbObjectIdArray all;
};

TEST_F(FilterLayerHookTest, WithoutTheOptionTheIdsStayAsTheyCame) {
  // 1 is the invert value, which empties the array once the option is on. Setting it here shows
  // that the option is decided first: the ids stay although inverting is asked for.
  docData().docData() = 1;
  OdDbObjectIdArray ids = all;
  filterLayerHook(ids);
  EXPECT_EQ(ids, all) << "option missing";
  setOption(0);
  filterLayerHook(ids);
  EXPECT_EQ(ids, all) << "option 0";
}

TEST_F(FilterLayerHookTest, WithoutAPaletteEveryLayerPassesAndInvertingEmptiesTheArray) {
  setOption(1);
  // The same array goes through both calls. With 0 all three ids pass and stay; with 1 the result
  // is turned round, and as every layer passed, none is left.
  docData().docData() = 0;
  OdDbObjectIdArray ids = all;
  filterLayerHook(ids);
  EXPECT_EQ(ids, all);
  docData().docData() = 1;
  filterLayerHook(ids);
  EXPECT_TRUE(ids.isEmpty());
}

TEST_F(FilterLayerHookTest, TheEngineReadsRowsAndTheGroupsPendingMembers) {
  OdLyLayerFilterPtr root, current;
  ASSERT_EQ(odlyGetLayerFilterManager(database())->getFilters(root, current), eOk);
  OdLyLayerGroupPtr outer = OdLyLayerGroup::createObject();
  outer->setName(L"Outer");
  outer->addLayerId(walls);
  OdLyLayerGroupPtr inner = OdLyLayerGroup::createObject();
  inner->setName(L"Inner");
  inner->addLayerId(doors);
  inner->addLayerId(walls);
  root->addNested(outer.get());
  outer->addNested(inner.get());
  LayerFilterEngine engine;
  engine.setFilters(root, root);
  // The rows must be loaded before the memberships, because each pending member points at a row.
  // Layer 0, Walls and Doors give the three rows counted.
  engine.loadRows();
  EXPECT_EQ(countLayerRows(engine.rows()), 3);
  engine.loadGroupMemberships(root.get());
  const auto& pending = engine.pendingGroups();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].group.get(), outer.get()) << "parents before children";
  ASSERT_EQ(pending[0].rows.size(), 1u);
  ASSERT_NE(pending[0].rows[0], nullptr);
  EXPECT_EQ(pending[0].rows[0]->name, CString(L"Walls"));
  ASSERT_EQ(pending[1].rows.size(), 2u);
  EXPECT_EQ(pending[1].rows[0]->name, CString(L"Doors"));
  OdDbDatabasePtr other = oddbHostApplicationServices()->createDatabase(true);
  // The id belongs to another database, so no row matches it. The member still takes its slot as a
  // null pointer: Doors, Walls, null makes three, and a reader of the rows has to check each one.
  inner->addLayerId(other->getLayerZeroId());
  LayerFilterEngine again;
  again.loadRows();
  again.loadGroupMemberships(inner.get());
  ASSERT_EQ(again.pendingGroups()[0].rows.size(), 3u);
  EXPECT_EQ(again.pendingGroups()[0].rows[2], nullptr) << "no row has that layer";
}

}  // namespace
