// The layer record and its list utilities: defaults, what copying and
// comparing take and leave field by field, searching, counting, freeing and
// sorting, and transparencies as percentages.
#include <strata/layers/LayerRow.h>
#include <strata/layers/LayerRowIndex.h>

#include <gtest/gtest.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbHostAppServices.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A list of the sentinel and rows of the names, keys counting down from -1.
LayerRow* rowListOf(std::initializer_list<const wchar_t*> names) {
  // The head is a sentinel that carries no layer; the first name lands in head->next. The caller
  // owns the list and releases it with freeLayerRows.
  LayerRow* head = new LayerRow;
  int key = -1;
  for (const wchar_t* name : names) {
    auto* row = new LayerRow;
    // Comes before the name and key are filled in, because initialising clears the name.
    initLayerRow(row);
    row->name = name;
    // The first name gets -1, the second -2 and so on. Tests use this to tell which row a name
    // originally sat in.
    row->key = key--;
    appendLayerRow(&head, row);
  }
  return head;
}

std::vector<std::wstring> namesOf(const LayerRow* head) {
  // Starts behind the sentinel, so head itself must not be null, while a list without rows gives
  // an empty vector.
  std::vector<std::wstring> names;
  for (const LayerRow* row = head->next; row; row = row->next) names.push_back(row->name.GetString());
  return names;
}

// One field of the record: how to change it in a row.
struct Field {
  const char* name;
  // Has to set a value other than the one initLayerRow leaves. Otherwise the changed row equals a
  // fresh one and the tests cannot tell whether the field was copied or compared.
  std::function<void(LayerRow&)> change;
  bool copied;    // copyLayerRow takes it
  bool compared;  // layerRowsEqual looks at it (viewport freeze only when asked)
};
// GoogleTest finds this by its name and signature and prints the field's name in messages instead
// of the raw bytes of the parameter.
void PrintTo(const Field& c, std::ostream* os) { *os << c.name; }

// A real id, of a drawing kept for the tests of this file.
OdDbObjectId someId() {
  // Created once and held by the static pointer, so the id stays valid and each call returns the
  // same one; the defaults test compares two calls.
  static OdDbDatabasePtr drawing = oddbHostApplicationServices()->createDatabase(true);
  return drawing->getLayerZeroId();
}

// Expected behaviour per field, run through both parameterised tests. isInUse is the one field
// that is copied but not compared. isVpFrozen is absent because the equality test expects the same
// answer with the flag on and off, which that field cannot give; it has tests of its own below.
// isPlottable is changed to false because its default is true.
const Field kFields[] = {
    {"layerId", [](LayerRow& r) { r.layerId = someId(); }, false, false},
    {"linetypeId", [](LayerRow& r) { r.linetypeId = someId(); }, true, true},
    {"vpLinetypeId", [](LayerRow& r) { r.vpLinetypeId = someId(); }, true, true},
    {"color", [](LayerRow& r) { r.color = OdCmColor::fromIndex(3); }, true, true},
    {"vpColor", [](LayerRow& r) { r.vpColor = OdCmColor::fromRGB(1, 2, 3); }, true, true},
    {"lineweight", [](LayerRow& r) { r.lineweight = 50; }, true, true},
    {"vpLineweight", [](LayerRow& r) { r.vpLineweight = 50; }, true, true},
    {"key", [](LayerRow& r) { r.key = 99; }, true, true},
    {"name", [](LayerRow& r) { r.name = L"Other"; }, true, true},
    {"description", [](LayerRow& r) { r.description = L"Said"; }, true, true},
    {"plotStyle", [](LayerRow& r) { r.plotStyle = L"Thick"; }, true, true},
    {"vpPlotStyle", [](LayerRow& r) { r.vpPlotStyle = L"Thin"; }, true, true},
    {"transparency", [](LayerRow& r) { r.transparency = 40; }, true, true},
    {"vpTransparency", [](LayerRow& r) { r.vpTransparency = 40; }, true, true},
    {"isOff", [](LayerRow& r) { r.isOff = true; }, true, true},
    {"isFrozen", [](LayerRow& r) { r.isFrozen = true; }, true, true},
    {"isNewVpFrozen", [](LayerRow& r) { r.isNewVpFrozen = true; }, true, true},
    {"isLocked", [](LayerRow& r) { r.isLocked = true; }, true, true},
    {"isPlottable", [](LayerRow& r) { r.isPlottable = false; }, true, true},
    {"isInUse", [](LayerRow& r) { r.isInUse = true; }, true, false},
    {"mark", [](LayerRow& r) { r.mark = 2; }, false, false},
    {"dependent", [](LayerRow& r) { r.dependent = 1; }, false, false},
    {"hasVpLinetype", [](LayerRow& r) { r.hasVpLinetype = true; }, true, true},
    {"hasVpColor", [](LayerRow& r) { r.hasVpColor = true; }, true, true},
    {"hasVpLineweight", [](LayerRow& r) { r.hasVpLineweight = true; }, true, true},
    {"hasVpTransparency", [](LayerRow& r) { r.hasVpTransparency = true; }, true, true},
    {"hasVpPlotStyle", [](LayerRow& r) { r.hasVpPlotStyle = true; }, true, true},
    {"removeAllOverrides", [](LayerRow& r) { r.removeAllOverrides = true; }, true, true},
    {"removeVpColors", [](LayerRow& r) { r.removeVpColors = true; }, true, true},
    {"removeVpLinetypes", [](LayerRow& r) { r.removeVpLinetypes = true; }, true, true},
    {"removeVpLineweights", [](LayerRow& r) { r.removeVpLineweights = true; }, true, true},
    {"removeVpTransparencies", [](LayerRow& r) { r.removeVpTransparencies = true; }, true, true},
    {"removeVpPlotStyles", [](LayerRow& r) { r.removeVpPlotStyles = true; }, true, true},
    {"newKind", [](LayerRow& r) { r.newKind = 1; }, false, false},
    {"state", [](LayerRow& r) { r.state = 1; }, true, true},
    {"isReconciled", [](LayerRow& r) { r.isReconciled = true; }, false, false},
};

// Every field of a row as text, to tell rows apart field by field.
std::string snapshot(const LayerRow& r) {
  // The links between rows are left out, so next is checked separately. A field added to the
  // record has to be added here too, or a wrong copy of it goes unnoticed.
  std::string text;
  const auto add = [&](const std::string& name, const std::string& value) { text += name + "=" + value + ";"; };
  // Narrows character by character, which is enough for the plain ASCII texts the table uses.
  const auto wide = [](const CString& s) { return std::string(s.GetString(), s.GetString() + s.GetLength()); };
  add("layerId", std::to_string(r.layerId.asOldId()));
  add("linetypeId", std::to_string(r.linetypeId.asOldId()));
  add("vpLinetypeId", std::to_string(r.vpLinetypeId.asOldId()));
  add("color", std::to_string(r.color.color()));
  add("vpColor", std::to_string(r.vpColor.color()));
  add("lineweight", std::to_string(r.lineweight));
  add("vpLineweight", std::to_string(r.vpLineweight));
  add("key", std::to_string(r.key));
  add("name", wide(r.name));
  add("description", wide(r.description));
  add("plotStyle", wide(r.plotStyle));
  add("vpPlotStyle", wide(r.vpPlotStyle));
  // These values carry no names, just a fixed order. The two snapshots being compared come from
  // this same code, so the position identifies the field.
  for (int v : {int(r.transparency), int(r.vpTransparency), int(r.isOff), int(r.isFrozen), int(r.isVpFrozen), int(r.isNewVpFrozen),
                int(r.isLocked), int(r.isPlottable), int(r.isInUse), int(r.mark), int(r.dependent), int(r.hasVpLinetype),
                int(r.hasVpColor), int(r.hasVpLineweight), int(r.hasVpTransparency), int(r.hasVpPlotStyle),
                int(r.removeAllOverrides), int(r.removeVpColors), int(r.removeVpLinetypes), int(r.removeVpLineweights),
                int(r.removeVpTransparencies), int(r.removeVpPlotStyles), int(r.newKind), int(r.state),
                int(r.isReconciled)})
    text += std::to_string(v) + ",";
  return text;
}

class LayerRowFields : public ::testing::TestWithParam<Field> {
 protected:
  // An initialised row with a name, so that copying and comparing start from something that is not
  // entirely empty.
  static LayerRow fresh() {
    LayerRow row;
    initLayerRow(&row);
    row.name = L"Walls";
    return row;
  }
};

TEST_P(LayerRowFields, CopyTakesWhatItShouldAndLeavesTheRest) {
  LayerRow source = fresh();
  GetParam().change(source);
  LayerRow target = fresh();
  EXPECT_EQ(copyLayerRow(&target, &source), 1);
  // The expected row is built separately instead of reusing the source. For lineweight the target
  // must look like a row with 50; for mark it must look untouched, with 0 and not 2.
  LayerRow changed = fresh();
  GetParam().change(changed);
  EXPECT_EQ(snapshot(target), snapshot(GetParam().copied ? changed : fresh()));
}

TEST_P(LayerRowFields, EqualityLooksAtTheComparedFieldsOnly) {
  LayerRow a = fresh();
  LayerRow b = fresh();
  GetParam().change(b);
  // Asked with and without the viewport freeze: for the fields of the table that choice must make
  // no difference.
  EXPECT_EQ(layerRowsEqual(&a, &b, true), !GetParam().compared);
  EXPECT_EQ(layerRowsEqual(&a, &b, false), !GetParam().compared);
}

// Each case is named after its field, so the names in the table must be unique and consist of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, LayerRowFields, ::testing::ValuesIn(kFields),
                         [](const ::testing::TestParamInfo<Field>& info) { return std::string(info.param.name); });

TEST(LayerRowTest, CopyLeavesLayerIdMarkDependentNewKindReconciledAndNext) {
  LayerRow source;
  initLayerRow(&source);
  source.layerId = someId();
  source.mark = 2;
  source.dependent = 1;
  source.newKind = 2;
  source.isReconciled = true;
  source.state = 1;
  source.isInUse = true;
  source.isVpFrozen = true;
  LayerRow other;
  // Points to a row on the stack, which is fine because nothing here frees the chain. A copy that
  // took the link would tie the target into the source's list.
  source.next = &other;
  LayerRow target;
  initLayerRow(&target);
  copyLayerRow(&target, &source);
  EXPECT_TRUE(target.layerId.isNull());
  EXPECT_EQ(target.mark, 0);
  EXPECT_EQ(target.dependent, 0);
  EXPECT_EQ(target.newKind, 0);
  EXPECT_FALSE(target.isReconciled);
  EXPECT_EQ(target.next, nullptr);
  EXPECT_EQ(target.state, 1) << "the current layer's state comes along";
  EXPECT_TRUE(target.isInUse);
  EXPECT_TRUE(target.isVpFrozen);
}

TEST(LayerRowTest, ViewportFreezeIsComparedOnlyWhenAsked) {
  LayerRow a;
  initLayerRow(&a);
  // A plain copy of the whole record, so the two rows differ in nothing but the flag set next.
  LayerRow b = a;
  b.isVpFrozen = true;
  EXPECT_FALSE(layerRowsEqual(&a, &b, true));
  EXPECT_TRUE(layerRowsEqual(&a, &b, false));
  // A missing row on either side counts as unequal and is not dereferenced.
  EXPECT_FALSE(layerRowsEqual(&a, nullptr, false));
  EXPECT_FALSE(layerRowsEqual(nullptr, &b, false));
}

TEST(LayerRowTest, InitGivesANewLayersDefaultsAndKeepsIdReconciledAndNext) {
  LayerRow row;
  // The row is filled with leftovers first. Those the defaults cover must vanish, such as the
  // state of -1, while the id, the reconciled flag and the link must survive, so a row can be
  // initialised again inside a list.
  row.layerId = someId();
  row.isReconciled = true;
  LayerRow other;
  row.next = &other;
  row.state = -1;
  row.name = L"x";
  EXPECT_EQ(initLayerRow(&row), 1);
  EXPECT_EQ(row.color, OdCmColor::fromIndex(7));
  EXPECT_EQ(row.vpColor, OdCmColor::fromIndex(7));
  EXPECT_EQ(row.lineweight, -3);
  EXPECT_EQ(row.vpLineweight, -3);
  EXPECT_TRUE(row.isPlottable);
  EXPECT_EQ(row.state, 0);
  EXPECT_TRUE(row.name.IsEmpty());
  EXPECT_EQ(row.layerId, someId());
  EXPECT_TRUE(row.isReconciled);
  EXPECT_EQ(row.next, &other);
}

TEST(LayerRowListTest, FindsByKeyIncludingNewRowsNegativeKeys) {
  LayerRow* head = rowListOf({L"A", L"B", L"C"});
  EXPECT_EQ(findLayerRowByKey(head, -2)->name, CString(L"B"));
  // The three rows have the keys -1 to -3, so -4 is the first one not taken.
  EXPECT_EQ(findLayerRowByKey(head, -4), nullptr);
  EXPECT_EQ(findLayerRowByKey(head, 0), nullptr) << "the sentinel's key is not searched";
  findLayerRowByKey(head, -2)->key = 77;  // the layer was added and renumbered
  // The search reads the keys as they stand in the rows, so the old key stops working the moment
  // the row is renumbered.
  EXPECT_EQ(findLayerRowByKey(head, -2), nullptr);
  EXPECT_EQ(findLayerRowByKey(head, 77)->name, CString(L"B"));
  EXPECT_EQ(findLayerRowByKey(nullptr, 77), nullptr);
  freeLayerRows(&head);
}

TEST(LayerRowListTest, FindsByNameIgnoringCaseAndCounts) {
  LayerRow* head = rowListOf({L"Walls", L"Doors"});
  EXPECT_EQ(findLayerRowByName(head, L"DOORS")->name, CString(L"Doors"));
  EXPECT_EQ(findLayerRowByName(head, L"Roof"), nullptr);
  // The sentinel is not counted, and a null head counts as 0.
  EXPECT_EQ(countLayerRows(head), 2);
  EXPECT_EQ(countLayerRows(nullptr), 0);
  // Surrounding blanks and case are ignored, so "  walls " collides with Walls.
  EXPECT_TRUE(isLayerNameTaken(head, L"  walls ", nullptr));
  // The excluded row here is Walls itself; without the exclusion a layer could not keep its name
  // or change just its case.
  EXPECT_FALSE(isLayerNameTaken(head, L"walls", head->next)) << "the row being renamed";
  EXPECT_FALSE(isLayerNameTaken(head, L"Roof", nullptr));
  freeLayerRows(&head);
}

TEST(LayerRowListTest, FreeingASentinelOnlyListFreesTheSentinelAndNullsTheHead) {
  LayerRow* head = new LayerRow;
  freeLayerRows(&head);
  EXPECT_EQ(head, nullptr);
  // Freeing again is harmless because the first call set the head to null, and a null head is
  // accepted.
  freeLayerRows(&head);
  EXPECT_EQ(head, nullptr);
}

TEST(LayerRowListTest, SortsByCodeUnitsKeepingTheRowsWhereTheyAre) {
  LayerRow* head = rowListOf({L"b", L"B", L"a"});
  LayerRow* first = head->next;
  sortLayerRowsByName(head);
  // Upper case sorts before lower case, as B is 66, a is 97 and b is 98. Ignoring case would have
  // put a first.
  EXPECT_EQ(namesOf(head), (std::vector<std::wstring>{L"B", L"a", L"b"}));
  // The first row held b and now holds B at the same address. Pointers to rows therefore stay
  // valid after sorting but may refer to another layer's contents.
  EXPECT_EQ(head->next, first) << "contents move, rows stay";
  // The row named a was the third, so its key of -3 has to move with it.
  EXPECT_EQ(findLayerRowByName(head, L"a")->key, -3) << "the fields travel with the name";
  freeLayerRows(&head);
  LayerRow* single = rowListOf({L"only"});
  sortLayerRowsByName(single);
  EXPECT_EQ(namesOf(single), std::vector<std::wstring>{L"only"});
  freeLayerRows(&single);
}

// The index answers every lookup as the walks do: the first row of a key
// or a name, case ignored beyond ASCII, null for none.
TEST(LayerRowIndexTest, FindsWhatTheWalksFind) {
  // Covers two names differing only in case, scripts beyond ASCII, a leading blank, a separator
  // and a digit. The walk is the measure for each of them; the expected result is not spelled out.
  LayerRow* head = rowListOf({L"Walls", L"WALLS", L"Ärger", L"Слой", L"图层", L" lead", L"x|Dep", L"ß", L"0"});
  for (LayerRow* row = head->next; row; row = row->next)
    if (row->name == L"ß") row->key = -1;  // a key taken twice
  // Built after the last key was changed, so it sees the keys the walks see. Its answers point
  // into the list, so it is not asked again once the rows are freed.
  const LayerRowIndex index(head);
  const wchar_t* const sought[] = {L"walls", L"Walls", L"äRGER", L"СЛОЙ", L"图层", L"lead", L" LEAD",
                                   L"X|dep", L"SS", L"ß", L"0", L"", L"Missing"};
  // Pointers are compared, not names: with Walls and WALLS both present, the index has to return
  // the very row the walk stops at.
  for (const wchar_t* name : sought)
    EXPECT_EQ(index.byName(name), findLayerRowByName(head, name)) << name;
  // Runs past both ends: 0 belongs to no row, the nine rows started with -1 to -9, -8 was given up
  // above, and -10 was never used.
  for (int key = 0; key >= -10; --key)
    EXPECT_EQ(index.byKey(key), findLayerRowByKey(head, key)) << key;
  EXPECT_EQ(index.byKey(-1)->name, CString(L"Walls")) << "the first row of a key";
  EXPECT_EQ(index.byName(nullptr), nullptr);
  // An index over no list is valid and finds nothing.
  const LayerRowIndex none(nullptr);
  EXPECT_EQ(none.byKey(-1), nullptr);
  EXPECT_EQ(none.byName(L"Walls"), nullptr);
  freeLayerRows(&head);
}

TEST(TransparencyPercentTest, EveryPercentFrom0To90ReadsBackUnchanged) {
  for (int percent = 0; percent <= 90; ++percent) {
    const OdCmTransparency transparency = transparencyOfPercent(percent);
    ASSERT_TRUE(transparency.isByAlpha());
    // The fraction is cut off, not rounded: 50 percent gives 127.5 and so 127, 90 percent gives
    // 25.5 and so 25. One percent is 2.55 steps of alpha, so neighbouring percentages never share
    // a value and reading back can recover each one.
    EXPECT_EQ(transparency.alpha(), static_cast<int>((100 - percent) / 100.0 * 255.0)) << percent;
    EXPECT_EQ(percentOfTransparency(transparency), percent) << percent;
  }
  EXPECT_EQ(transparencyOfPercent(0).alpha(), 255);
  EXPECT_EQ(transparencyOfPercent(50).alpha(), 127);
  EXPECT_EQ(transparencyOfPercent(90).alpha(), 25);
  EXPECT_EQ(percentOfTransparency(OdCmTransparency(OdCmTransparency::kByLayer)), 0) << "not by alpha: opaque";
}

}  // namespace
