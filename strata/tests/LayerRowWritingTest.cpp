// Layer rows written into the drawing and read from it: every property
// lands, the override flags set or remove the current viewport's
// overrides, the removal flags clear an override in every viewport of the
// layout, and nothing reaches viewports without a current one.
#include "StrataTestSupport.h"

#include <strata/layers/LayerRowWriting.h>

#include <host/Viewports.h>

#include <mfc/MessageBox.h>

#include <unordered_set>
#include <vector>

namespace {

// Each test fills the row, writes it to the Walls layer through apply() and reopens the layer to
// compare. SetUp gives every test a freshly initialised row, so a test sets only the fields it is
// about. The viewport ids first and second serve as the current viewport and another one of the
// same layout: an override written by a row is expected in first, and second shows what spreads
// further.
class LayerRowWritingTest : public PaperSpaceTest {
 protected:
  void SetUp() override {
    PaperSpaceTest::SetUp();
    walls = addLayer(L"Walls");
    dashed = addLinetype(L"Dashed");
    initLayerRow(&row);
    // The row's name is written to the layer like its other properties, so it has to repeat the
    // existing name unless a test wants a rename.
    row.name = L"Walls";
  }
  // The row written into Walls.
  void apply() {
    // The write open lasts only as long as this pointer. It ends when apply() returns, before a
    // test opens the layer again for reading.
    OdDbLayerTableRecordPtr layer = walls.safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(applyLayerRow(layer.get(), &row), 1);
  }
  OdDbLayerTableRecordPtr open() { return walls.safeOpenObject(); }
  // Gives one viewport the four overrides that overridden() numbers 0 to 3. Plot style is left
  // out, so loops over the properties stop at 3.
  void overrideEverything(const OdDbObjectId& viewport) {
    OdDbLayerTableRecordPtr layer = walls.safeOpenObject(OdDb::kForWrite);
    layer->setColor(OdCmColor::fromIndex(1), viewport);
    layer->setLinetypeObjectId(dashed, viewport);
    layer->setLineWeight(OdDb::kLnWt050, viewport);
    layer->setTransparency(OdCmTransparency(static_cast<OdUInt8>(100)), viewport);
  }
  // Numbers the overridable properties: 0 colour, 1 linetype, 2 lineweight, 3 transparency,
  // anything else plot style. The tables of flags below use the same numbers. The getters' return
  // values are dropped, because only the flag they fill tells an override from the layer's own
  // value.
  bool overridden(const OdDbObjectId& viewport, int property) {
    OdDbLayerTableRecordPtr layer = open();
    bool is = false;
    switch (property) {
      case 0: layer->color(viewport, &is); break;
      case 1: layer->linetypeObjectId(viewport, &is); break;
      case 2: layer->lineWeight(viewport, &is); break;
      case 3: layer->transparency(viewport, &is); break;
      default: layer->plotStyleName(viewport, &is); break;
    }
    return is;
  }

  // Ids rather than open objects, so each helper can open the layer in the mode it needs. They
  // also stay valid when a test renames the layer.
  OdDbObjectId walls, dashed;
  LayerRow row;
};

TEST_F(LayerRowWritingTest, EveryPropertyOfTheRowLands) {
  row.name = L"Outer walls";
  row.color = OdCmColor::fromRGB(200, 100, 50);
  // Lineweights are whole hundredths of a millimetre: 35 is 0.35 mm and lands as kLnWt035.
  row.lineweight = 35;
  row.isOff = row.isFrozen = row.isLocked = true;
  row.isPlottable = false;
  row.linetypeId = dashed;
  row.isNewVpFrozen = true;
  row.description = L"The outside";
  row.isReconciled = false;
  row.transparency = 50;
  apply();
  // The layer was renamed by the write, but open() goes by id and still finds it.
  OdDbLayerTableRecordPtr layer = open();
  EXPECT_EQ(layer->getName(), OdString(L"Outer walls"));
  EXPECT_EQ(layer->color(), OdCmColor::fromRGB(200, 100, 50));
  EXPECT_EQ(layer->lineWeight(), OdDb::kLnWt035);
  EXPECT_TRUE(layer->isOff() && layer->isFrozen() && layer->isLocked() && layer->VPDFLT());
  EXPECT_FALSE(layer->isPlottable() || layer->isReconciled());
  EXPECT_EQ(layer->linetypeObjectId(), dashed);
  EXPECT_EQ(layer->description(), OdString(L"The outside"));
  // The row holds a percentage, the drawing an alpha where 255 is opaque: 50 percent gives 0.5 *
  // 255 = 127.5, cut to 127.
  EXPECT_EQ(layer->transparency().alpha(), 127);
  EXPECT_FALSE(layer->hasAnyOverrides()) << "no override flag set";
}

TEST_F(LayerRowWritingTest, APlotStyleNameLandsInANamedPlotStyleDrawing) {
  // With PSTYLEMODE off the drawing uses named plot styles. In a colour-dependent drawing the plot
  // style follows from the layer's colour, so a name of its own could not be tested there.
  database()->setPSTYLEMODE(false);
  row.plotStyle = L"Thick";
  row.hasVpPlotStyle = true;
  row.vpPlotStyle = L"Thin";
  apply();
  EXPECT_EQ(open()->plotStyleName(), OdString(L"Thick"));
  EXPECT_EQ(open()->plotStyleName(first), OdString(L"Thin"));
}

// One case of the flag table: the name goes into the test's name, property is the number
// overridden() takes, and set is a plain function pointer, so the lambdas in the table may not
// capture anything.
struct OverrideFlag {
  const char* name;
  int property;
  void (*set)(LayerRow&);
};
// googletest finds this overload by argument-dependent lookup. Without it a failing case would be
// printed as raw bytes.
void PrintTo(const OverrideFlag& c, std::ostream* os) { *os << c.name; }

class OverrideFlags : public LayerRowWritingTest, public ::testing::WithParamInterface<OverrideFlag> {};

TEST_P(OverrideFlags, SetTheCurrentViewportsOverrideOrRemoveIt) {
  // All four values are filled in although only one flag gets set. This shows that the flag, not
  // the presence of a value, decides what is written.
  row.vpColor = OdCmColor::fromIndex(2);
  row.vpLinetypeId = dashed;
  row.vpLineweight = 70;
  row.vpTransparency = 30;
  GetParam().set(row);
  apply();
  for (int property = 0; property < 4; ++property) {
    // For the Linetype case, property 1, the loop expects false, true, false, false.
    EXPECT_EQ(overridden(first, property), property == GetParam().property) << property;
    EXPECT_FALSE(overridden(second, property)) << "only the current viewport";
  }
  // Clearing the flag removes the override again.
  row = LayerRow();
  initLayerRow(&row);
  // Assigning a new row wiped the name along with the flags, so it is given again to keep the
  // layer called Walls.
  row.name = L"Walls";
  apply();
  EXPECT_FALSE(open()->hasAnyOverrides());
}

// The second member must match the case numbers in overridden(), otherwise the loop checks a
// different property from the one the lambda switches on.
const OverrideFlag kOverrideFlags[] = {
    {"Colour", 0, [](LayerRow& r) { r.hasVpColor = true; }},
    {"Linetype", 1, [](LayerRow& r) { r.hasVpLinetype = true; }},
    {"Lineweight", 2, [](LayerRow& r) { r.hasVpLineweight = true; }},
    {"Transparency", 3, [](LayerRow& r) { r.hasVpTransparency = true; }},
};

// The names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Table, OverrideFlags, ::testing::ValuesIn(kOverrideFlags),
                         [](const ::testing::TestParamInfo<OverrideFlag>& info) { return std::string(info.param.name); });

TEST_F(LayerRowWritingTest, TheOverrideValuesAreTheRows) {
  row.hasVpColor = row.hasVpLinetype = row.hasVpLineweight = row.hasVpTransparency = true;
  row.vpColor = OdCmColor::fromIndex(2);
  row.vpLinetypeId = dashed;
  row.vpLineweight = 70;
  row.vpTransparency = 30;
  apply();
  OdDbLayerTableRecordPtr layer = open();
  EXPECT_EQ(layer->color(first), OdCmColor::fromIndex(2));
  EXPECT_EQ(layer->linetypeObjectId(first), dashed);
  EXPECT_EQ(layer->lineWeight(first), OdDb::kLnWt070);
  // 30 percent transparent leaves 0.7 * 255 = 178.5, cut to an alpha of 178.
  EXPECT_EQ(layer->transparency(first).alpha(), static_cast<int>(0.7 * 255.0));
}

// Like OverrideFlag, but set switches on a removal that covers the viewports of the layout instead
// of the current one alone.
struct RemovalFlag {
  const char* name;
  int property;
  void (*set)(LayerRow&);
};
void PrintTo(const RemovalFlag& c, std::ostream* os) { *os << c.name; }

class RemovalFlags : public LayerRowWritingTest, public ::testing::WithParamInterface<RemovalFlag> {};

TEST_P(RemovalFlags, ClearThatOverrideInEveryViewportOfTheLayout) {
  overrideEverything(first);
  overrideEverything(second);
  // The current viewport keeps its overrides as the row says; the removal
  // goes everywhere first.
  row.hasVpColor = row.hasVpLinetype = row.hasVpLineweight = row.hasVpTransparency = true;
  // These values only give the flags something to write. The loop below asks whether an override
  // exists, not what it holds.
  row.vpColor = OdCmColor::fromIndex(1);
  row.vpLinetypeId = dashed;
  row.vpLineweight = 50;
  row.vpTransparency = 60;
  GetParam().set(row);
  apply();
  for (int property = 0; property < 4; ++property) {
    EXPECT_TRUE(overridden(first, property)) << property;
    // In the Colours case both viewports start with all four overrides. The removal takes the
    // colour from both and the row then writes it back to first, so first ends with four and
    // second lacks only property 0.
    EXPECT_EQ(overridden(second, property), property != GetParam().property) << property;
  }
}

const RemovalFlag kRemovalFlags[] = {
    {"Colours", 0, [](LayerRow& r) { r.removeVpColors = true; }},
    {"Linetypes", 1, [](LayerRow& r) { r.removeVpLinetypes = true; }},
    {"Lineweights", 2, [](LayerRow& r) { r.removeVpLineweights = true; }},
    {"Transparencies", 3, [](LayerRow& r) { r.removeVpTransparencies = true; }},
};

INSTANTIATE_TEST_SUITE_P(Table, RemovalFlags, ::testing::ValuesIn(kRemovalFlags),
                         [](const ::testing::TestParamInfo<RemovalFlag>& info) { return std::string(info.param.name); });

TEST_F(LayerRowWritingTest, RemoveAllOverridesClearsThemAll) {
  overrideEverything(first);
  overrideEverything(second);
  // No viewport flag is set, so the row alone would already strip the current viewport. The
  // overrides in second are what prove that the removal reaches the others.
  row.removeAllOverrides = true;
  apply();
  EXPECT_FALSE(open()->hasAnyOverrides());
}

// All overrides removed, then a colour given in the current viewport
// before the write: the removal does not swallow the new colour.
TEST_F(LayerRowWritingTest, AnOverrideSetAfterRemovingAllOfThemIsWritten) {
  overrideEverything(first);
  overrideEverything(second);
  row.removeAllOverrides = true;
  row.hasVpColor = true;
  row.vpColor = OdCmColor::fromIndex(4);
  apply();
  // overrideEverything() used colour 1, so finding 4 shows that the new colour was written and the
  // old one did not merely survive.
  EXPECT_EQ(open()->color(first), OdCmColor::fromIndex(4));
  for (int property = 0; property < 4; ++property) {
    EXPECT_EQ(overridden(first, property), property == 0) << property;
    EXPECT_FALSE(overridden(second, property)) << property;
  }
}

TEST_F(LayerRowWritingTest, WithoutACurrentViewportNothingReachesTheViewports) {
  // Only second gets overrides, so the checks can tell a removal that went through from a colour
  // that was added to first.
  overrideEverything(second);
  setShort(L"CVPORT", 9);  // no viewport has the number
  // Guards the premise: if a viewport were still current, the checks below would be testing
  // something else.
  ASSERT_TRUE(kvedGetCurViewportObjectId().isNull());
  row.removeAllOverrides = true;
  row.hasVpColor = true;
  row.color = OdCmColor::fromIndex(6);
  apply();
  EXPECT_EQ(open()->color(), OdCmColor::fromIndex(6)) << "the layer's own properties land";
  // Without a current viewport even removeAllOverrides is skipped, although second carries
  // overrides it would otherwise clear.
  EXPECT_TRUE(overridden(second, 0));
  EXPECT_FALSE(overridden(first, 0));
}

TEST_F(LayerRowWritingTest, ANullLayerOrRowDoesNothing) {
  // The return value tells the two outcomes apart: 0 when nothing was written, 1 after a write as
  // apply() expects.
  EXPECT_EQ(applyLayerRow(nullptr, &row), 0);
  OdDbLayerTableRecordPtr layer = walls.safeOpenObject(OdDb::kForWrite);
  EXPECT_EQ(applyLayerRow(layer.get(), nullptr), 0);
}

// The caller opens the table for writing and, when the add succeeds, remains the one who closes
// it. The row's viewport override is written for the new layer as well.
TEST_F(LayerRowWritingTest, AddingMakesALayerFromTheRowAndLeavesTheTableOpen) {
  row.name = L"Roof";
  row.color = OdCmColor::fromIndex(4);
  row.hasVpColor = true;
  row.vpColor = OdCmColor::fromIndex(5);
  OdDbLayerTable* table = nullptr;
  ASSERT_EQ(database()->getLayerTable(table, OdDb::kForWrite), eOk);
  const OdDbObjectId id = addLayerFromRow(table, &row);
  ASSERT_FALSE(id.isNull());
  EXPECT_TRUE(table->isWriteEnabled()) << "still open for the caller";
  table->close();
  OdDbLayerTableRecordPtr roof = id.safeOpenObject();
  EXPECT_EQ(roof->getName(), OdString(L"Roof"));
  EXPECT_EQ(roof->color(), OdCmColor::fromIndex(4));
  EXPECT_EQ(roof->color(first), OdCmColor::fromIndex(5));
  EXPECT_TRUE(zarnMessageBoxRecords().empty());
}

TEST_F(LayerRowWritingTest, AFailedAddShowsString101AndAnswersTheNullId) {
  // Layer names are compared without regard to case, so this clashes with the Walls layer from
  // SetUp.
  row.name = L"walls";  // taken, in another case
  OdDbLayerTable* table = nullptr;
  ASSERT_EQ(database()->getLayerTable(table, OdDb::kForWrite), eOk);
  EXPECT_TRUE(addLayerFromRow(table, &row).isNull());
  // The opposite of the successful add: on failure the table is already closed, so the caller must
  // not use or close the pointer after a null id.
  EXPECT_EQ(database()->numOpenObjects(), 0) << "the table was closed";
  const auto boxes = zarnMessageBoxRecords();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"无法创建图层。");
  // Type 0 is MB_OK, a box with a single OK button and no icon.
  EXPECT_EQ(boxes[0].type, 0u);
}

TEST_F(LayerRowWritingTest, LoadingReadsTheLayersWithTheCurrentViewportsOverrides) {
  {
    // The inner block ends the write open before the layer is read by loadLayerRows().
    OdDbLayerTableRecordPtr layer = walls.safeOpenObject(OdDb::kForWrite);
    layer->setColor(OdCmColor::fromIndex(3));
    // The reverse conversion: an alpha of 127 leaves 1 - 127 / 255 = 0.502, which the row reports
    // as 50 percent.
    layer->setTransparency(OdCmTransparency(static_cast<OdUInt8>(127)));
    layer->setLineWeight(OdDb::kLnWt025, first);
    layer->setIsReconciled(false);
  }
  // Freezing in a viewport is recorded on the viewport, not on the layer, so the loader has to
  // consult both objects to fill the row.
  OdDbViewportPtr(first.safeOpenObject(OdDb::kForWrite))->freezeLayersInViewport(OdDbObjectIdArray{walls});
  database()->setCLAYER(walls);
  // The first node is a head without a layer. Rows start at head->next, and the count of 2 covers
  // layer 0 and Walls only.
  LayerRow* head = new LayerRow;
  loadLayerRows(head);
  ASSERT_EQ(countLayerRows(head), 2);
  LayerRow* loaded = findLayerRowByName(head, L"walls");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->layerId, walls);
  EXPECT_EQ(loaded->key, static_cast<int>(walls.asOldId()));
  // State 1 marks the current layer, set through CLAYER above, and 0 an ordinary one. The group
  // test below uses -1 for a row marked for deletion.
  EXPECT_EQ(loaded->state, 1);
  EXPECT_EQ(loaded->color, OdCmColor::fromIndex(3));
  EXPECT_EQ(loaded->transparency, 50);
  EXPECT_TRUE(loaded->hasVpLineweight);
  EXPECT_EQ(loaded->vpLineweight, 25);
  EXPECT_FALSE(loaded->hasVpColor);
  EXPECT_TRUE(loaded->isVpFrozen);
  EXPECT_FALSE(loaded->isReconciled);
  EXPECT_FALSE(loaded->isInUse) << "no entity lies on it";
  EXPECT_EQ(loaded->plotStyle, CString(L"Color_3"));
  EXPECT_EQ(findLayerRowByName(head, L"0")->state, 0);
  freeLayerRows(&head);
}

// Rows join behind those the list already holds, in the table's order.
TEST_F(LayerRowWritingTest, LoadingAppendsBehindTheListsRows) {
  LayerRow* head = new LayerRow;
  for (const wchar_t* name : {L"Kept1", L"Kept2"}) {
    auto* row = new LayerRow;
    initLayerRow(row);
    row->name = name;
    appendLayerRow(&head, row);
  }
  loadLayerRows(head);
  std::vector<CString> names;
  for (const LayerRow* row = head->next; row; row = row->next) names.push_back(row->name);
  EXPECT_EQ(names, (std::vector<CString>{L"Kept1", L"Kept2", L"0", L"Walls"}));
  freeLayerRows(&head);
}

// A group takes its rows' layers in their order, once each, rows marked for
// deletion left out, then the layers no row stands for that the drawing
// still holds; a group that already holds that is left as it is.
TEST_F(LayerRowWritingTest, AGroupIsWrittenAsItsRowsSayKeepingLayersNoRowStandsFor) {
  const OdDbObjectId a = addLayer(L"A");
  const OdDbObjectId b = addLayer(L"B");
  LayerRow* head = new LayerRow;
  loadLayerRows(head);
  // A snapshot of the layers that have rows. Hidden and Gone are added afterwards, so they count
  // as layers no row stands for.
  const std::unordered_set<OdIntPtr> listed = layersOfRows(head);
  const OdDbObjectId hidden = addLayer(L"Hidden");
  const OdDbObjectId gone = addLayer(L"Gone");
  // The id stays usable as a value after the erase, but the drawing no longer holds the layer, so
  // a group must drop it.
  OdDbLayerTableRecordPtr(gone.safeOpenObject(OdDb::kForWrite))->erase();
  LayerRow* rowA = findLayerRowByName(head, L"A");
  LayerRow* rowB = findLayerRowByName(head, L"B");
  // A copy on the stack with A's layer id. Marking it leaves the row in the list untouched, and it
  // is not a node that freeLayerRows() would reach.
  LayerRow markedA = *rowA;
  markedA.state = -1;
  // In "one more" the rows give a and b, hidden follows because it has no row, and gone is dropped
  // as erased. In "one less" a disappears, because it does have a row and that row is not among
  // the members.
  const struct {
    const char* name;
    std::vector<OdDbObjectId> before;
    std::vector<LayerRow*> members;
    std::vector<OdDbObjectId> after;
  } cases[] = {
      {"unchanged", {b, hidden}, {rowB}, {b, hidden}},
      {"one more", {b, hidden, gone}, {rowA, rowB}, {a, b, hidden}},
      {"reordered", {a, b, hidden}, {rowB, rowA}, {b, a, hidden}},
      {"one less", {a, b, hidden}, {rowB}, {b, hidden}},
      {"marked for deletion", {a, b}, {rowB, &markedA}, {b}},
      {"twice", {}, {rowB, rowB, rowA}, {b, a}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    OdLyLayerGroupPtr group = OdLyLayerGroup::createObject();
    for (const OdDbObjectId& id : each.before) group->addLayerId(id);
    writeGroupMembers(group.get(), each.members, listed);
    // Compares order as well as content, which the "reordered" case depends on.
    EXPECT_EQ(std::vector<OdDbObjectId>(group->layerIds().begin(), group->layerIds().end()), each.after);
  }
  freeLayerRows(&head);
}

}  // namespace
