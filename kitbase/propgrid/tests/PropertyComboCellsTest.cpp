// The drop-down cells: loading values the list has or lacks, committing a
// user's choice, and showing the list or the value static.
#include "PropGridTestSupport.h"

#include <kitbase/propgrid/PropertyComboCells.h>

#include <host/ui/TrueColorComboBox.h>
#include <mfc/ScriptLines.h>
#include <testing/TestLanguage.h>
#include <mfc/UserInput.h>

namespace {

// A plain drop-down filled with three texts.
class FilledGenComboBox : public CKvPropertyGenComboBox {
 public:
  using CKvPropertyGenComboBox::CKvPropertyGenComboBox;
  // Counts the runs of getAllInfo(), so a test can tell a list filled once from one filled again
  // at a reload.
  int fills = 0;
  // The texts become entries 0 to 2, so an entry added for a value the list lacks lands at 3.
  int getAllInfo() override {
    ++fills;
    for (const wchar_t* text : {L"Alpha", L"Beta", L"Gamma"}) AddOleVariant(text);
    return 1;
  }
};

// Reads the entry behind the selection index, not the window text. With nothing selected
// GetCurSel() is CB_ERR (-1), which GetLBText() must not be given, so the result is then an empty
// string.
CString comboSelectedText(CComboBox& combo) {
  CString text;
  if (combo.GetCurSel() >= 0) combo.GetLBText(combo.GetCurSel(), text);
  return text;
}

}  // namespace

// Takes a cell through two loads. Delta is not among the three texts, so the first load makes a
// fourth entry for it; Gamma is, so the second load takes that entry away again.
TEST_F(PropGridTest, GenComboShowsAMissingValueThroughAnExtraEntryThatIsNeverAChange) {
  auto* made = cell<FilledGenComboBox>(1, L"Kind", OdGiVariant(L"Delta"));
  group(L"A", {made});
  paint();
  CComboBox& combo = made->getComboBox();
  ASSERT_EQ(combo.GetCount(), 4);
  EXPECT_EQ(made->getExtraEntry(), 3);
  EXPECT_EQ(comboSelectedText(combo), CString(L"Delta"));
  EXPECT_EQ(made->getValueStatic().getValue(), CString(L"Delta"));

  // Focus alone is not enough here: the paint that follows is what brings the combo box up in
  // place of the static, and the picks below need it in use.
  list->setFocused(1, 1);
  paint();
  EXPECT_TRUE(combo.IsWindowVisible());
  EXPECT_FALSE(made->getValueStatic().IsWindowVisible());
  ASSERT_TRUE(zarnPick(combo.m_hWnd, 3));  // the extra entry itself
  // Waiting messages are handled before the parent's list is read, so a change reported late would
  // still break the check for none.
  zarnPumpMessages();
  EXPECT_TRUE(parent.changes.empty());
  ASSERT_TRUE(zarnPick(combo.m_hWnd, 1));
  zarnPumpMessages();
  ASSERT_EQ(parent.changes.size(), 1u);
  // A commit writes to newValues and leaves the loaded value in values, so Delta can still be read
  // beside Beta.
  EXPECT_EQ(records[0]->newValues[0]->asString(), OdString(L"Beta"));
  EXPECT_EQ(records[0]->values[0]->asString(), OdString(L"Delta"));

  // Reloaded with a value the list has: the extra entry goes, the list is filled once.
  records[0]->values[0]->set(L"Gamma");
  // The record was changed behind the cell's back; the refurbish and the paint make the cell load
  // it again.
  list->RefurbishItem();
  paint();
  EXPECT_EQ(combo.GetCount(), 3);
  // -1 stands for no extra entry. The count drops from 4 to 3 with it, so the old entry is really
  // removed and not just forgotten.
  EXPECT_EQ(made->getExtraEntry(), -1);
  EXPECT_EQ(comboSelectedText(combo), CString(L"Gamma"));
  EXPECT_EQ(made->fills, 1);
}

// Starts on Beta, the middle entry, so that both ends of the list can be reached within a few key
// presses.
TEST_F(PropGridTest, ArrowKeysInAClosedDropDownCommitAtOnceAndStopAtTheEnds) {
  auto* made = cell<FilledGenComboBox>(1, L"Kind", OdGiVariant(L"Beta"));
  group(L"A", {made});
  paint();
  list->setFocused(1, 1);
  paint();
  CComboBox& combo = made->getComboBox();
  ASSERT_TRUE(combo.IsWindowVisible());
  // The changes field is the running total after the step, not the step's own share. Down takes
  // Beta to Gamma (1), right finds no further entry (still 1), up and left go back to Alpha (2,
  // then 3), and the last up changes nothing (still 3).
  struct Step {
    UINT key;
    const wchar_t* selected;
    size_t changes;
  } const steps[] = {{VK_DOWN, L"Gamma", 1}, {VK_RIGHT, L"Gamma", 1},  // the last entry: swallowed
                     {VK_UP, L"Beta", 2},    {VK_LEFT, L"Alpha", 3},
                     {VK_UP, L"Alpha", 3}};                           // the first entry
  for (const Step& step : steps) {
    // The key goes straight to the combo box with its list closed, so no closing of the list can
    // be what commits the choice.
    zarnPressKey(step.key, combo.m_hWnd);
    zarnPumpMessages();
    EXPECT_EQ(comboSelectedText(combo), CString(step.selected)) << step.key;
    EXPECT_EQ(parent.changes.size(), step.changes) << step.key;
  }
  EXPECT_EQ(records[0]->newValues[0]->asString(), OdString(L"Alpha"));
}

// The last argument of cell() makes the cell read-only. Focus then leaves the static in place,
// where an editable cell would swap it for the combo box.
TEST_F(PropGridTest, ReadOnlyFocusedDropDownShowsItsValueOnTheMenuColour) {
  auto* made = cell<FilledGenComboBox>(1, L"Kind", OdGiVariant(L"Beta"), true);
  group(L"A", {made});
  paint();
  list->setFocused(1, 1);
  paint();
  EXPECT_FALSE(made->getComboBox().IsWindowVisible());
  EXPECT_TRUE(made->getValueStatic().IsWindowVisible());
  EXPECT_EQ(made->getValueStatic().getBackColor(), ::GetSysColor(COLOR_MENU));
  // Read-only shows here as 0 from isEnableEdit(), next to the visible effect on the two controls.
  EXPECT_EQ(made->isEnableEdit(), 0);
}

TEST_F(PropGridTest, LineTypeValueMissingFromTheDrawingIsAddedAtTheEnd) {
  auto* made = cell<CKvPropertyLineTypeComboBox>(1, L"Linetype", OdGiVariant(L"Dashes"));
  group(L"A", {made});
  paint();
  CComboBox& combo = made->getComboBox();
  // Kept for the end of the test: the entry for Dashes is added behind the known ones, so taking
  // it away must leave Continuous at this same position.
  const int known = combo.FindStringExact(-1, L"Continuous");
  ASSERT_GE(known, 2);  // after ByLayer and ByBlock
  EXPECT_EQ(made->getExtraEntry(), combo.GetCount() - 1);
  EXPECT_EQ(comboSelectedText(combo), CString(L"Dashes"));
  list->setFocused(1, 1);
  paint();
  ASSERT_TRUE(zarnPick(combo.m_hWnd, 0));
  // The cell is told of the pick by a direct call with the combo box's control ID. It answers 1
  // and has stored the picked name by the time it returns.
  EXPECT_EQ(made->processSubControl(combo.GetDlgCtrlID()), 1);
  EXPECT_EQ(records[0]->newValues[0]->asString(), OdString(L"ByLayer"));

  // Reloading with a name the list holds must remove Dashes from the list, not merely move the
  // selection off it.
  records[0]->values[0]->set(L"Continuous");
  list->RefurbishItem();
  paint();
  EXPECT_EQ(made->getExtraEntry(), -1);
  EXPECT_EQ(combo.FindStringExact(-1, L"Dashes"), CB_ERR);
  EXPECT_EQ(combo.GetCurSel(), known);
}

// The host's list: ByLayer, ByBlock, then the colours 1 to 7.
constexpr int kIndexOfEntry[] = {256, 0, 1, 2, 3, 4, 5, 6, 7};

// Entry positions and colour numbers differ: entry 0 stores 256, entry 1 stores 0 and entry 2
// stores 1. The record's value is an integer, so the number itself is stored, for the plain and
// the background cell alike.
TEST_F(PropGridTest, IntegerColourCellStoresTheColourOfTheEntryPicked) {
  // The recent colours outlive a single cell and add entries to its list, so they are emptied
  // before the test and again after it.
  kvuiClearColors();
  for (bool background : {false, true}) {
    // Both kinds are held through the base class, which lets one loop body drive them.
    CKvPropertyColorComboBox* made = background ? cell<CKvPropertyBkgColorComboBox>(1, L"Colour", OdGiVariant(2))
                                                : cell<CKvPropertyColorComboBox>(1, L"Colour", OdGiVariant(2));
    group(background ? L"B" : L"A", {made});
    // The first pass leaves its group in the list, so the row of the cell just made is the last
    // one, not row 1.
    list->setFocused(list->GetCount() - 1, 1);
    paint();
    CKvPropertyTrueColorCombobox& combo = made->getComboBox();
    for (int entry = 0; entry < 9; ++entry) {
      ASSERT_TRUE(zarnPick(combo.m_hWnd, entry)) << entry;
      EXPECT_EQ(made->processSubControl(combo.GetDlgCtrlID()), 1);
      // records.back() belongs to the cell made last, which matters in the second pass when the
      // first cell's record is still there.
      EXPECT_EQ(records.back()->newValues[0]->asInt(), kIndexOfEntry[entry]) << "entry " << entry << ", " << background;
    }
  }
  kvuiClearColors();
}

// The reverse of storing a pick: a number is loaded, the entry for it is found, and GetValue()
// must give the same number back without a choice by the user.
TEST_F(PropGridTest, IntegerColourCellLoadsTheEntryShowingTheValueAndCommitsItBack) {
  kvuiClearColors();
  for (bool background : {false, true}) {
    CKvPropertyColorComboBox* made = background ? cell<CKvPropertyBkgColorComboBox>(1, L"Colour", OdGiVariant(0))
                                                : cell<CKvPropertyColorComboBox>(1, L"Colour", OdGiVariant(0));
    group(background ? L"B" : L"A", {made});
    paint();
    CKvPropertyTrueColorCombobox& combo = made->getComboBox();
    _CKvDisplayProperty& record = *records.back();
    // 256, 0, 1, 2 and 7 have fixed entries in kIndexOfEntry. 30 and 257 are not in that table, so
    // for them just the colour of the selected item is checked, not its position.
    for (int value : {256, 0, 1, 2, 7, 30, 257}) {
      record.values[0]->set(value);
      // -1 is none of the loaded numbers, so finding the value here afterwards proves that
      // GetValue() wrote it.
      record.newValues[0]->set(-1);
      list->RefurbishItem();
      paint();
      const int selected = combo.GetCurSel();
      ASSERT_GE(selected, 0) << value << ", " << background;
      // Entries past the standard ones are the recent colours the cell adds.
      if (value == 256 || value <= 7) { EXPECT_EQ(kIndexOfEntry[selected], value) << background; }
      EXPECT_EQ(combo.GetCurrentItemColor().colorIndex(), value) << background;
      EXPECT_EQ(made->GetValue(), 1) << value;
      EXPECT_EQ(record.newValues[0]->asInt(), value) << "unchanged, " << background;
    }
    // A number that names no colour selects nothing and stores nothing.
    record.values[0]->set(300);
    // Here the -1 has to survive: with no entry selected, GetValue() must leave the new value
    // alone.
    record.newValues[0]->set(-1);
    list->RefurbishItem();
    paint();
    EXPECT_EQ(combo.GetCurSel(), -1) << background;
    made->GetValue();
    EXPECT_EQ(record.newValues[0]->asInt(), -1) << background;
  }
  kvuiClearColors();
}

TEST_F(PropGridTest, ColourCellByColour) {
  kvuiClearColors();
  // A true colour, not an index, so none of the nine standard entries stands for it.
  OdCmEntityColor orange(255, 128, 0);
  auto* byColour = cell<CKvPropertyColorComboBox>(2, L"Colour", OdGiVariant(orange));
  group(L"A", {byColour});
  paint();

  // A colour the list lacks joins the recent colours, the cell's and the host's.
  CKvPropertyTrueColorCombobox& combo = byColour->getComboBox();
  EXPECT_EQ(combo.GetCurrentItemColor(), OdCmColor::fromRGB(255, 128, 0));
  OdArray<OdCmColor> recent;
  // Nothing has been picked yet, so the one recent colour must come from loading the cell.
  kvuiGetColors(recent);
  ASSERT_EQ(recent.size(), 1u);
  EXPECT_EQ(recent[0], OdCmColor::fromRGB(255, 128, 0));
  list->setFocused(1, 1);
  paint();
  ASSERT_TRUE(zarnPick(combo.m_hWnd, 2));  // red by index
  EXPECT_EQ(byColour->processSubControl(combo.GetDlgCtrlID()), 1);
  // The record began with a true colour; picking entry 2 replaces it with index 1. The raw values
  // are compared, so an RGB red would not pass for the indexed one.
  EXPECT_EQ(records[0]->newValues[0]->asColor().color(), OdCmColor::fromIndex(1).color());
  kvuiClearColors();
}

TEST_F(PropGridTest, ColourCellTakesThePickersColourAndNeverThePickerEntry) {
  kvuiClearColors();
  // Queued lines are the picker's answers. Any left over would be taken by the wrong pick, so the
  // queue is emptied at both ends of the test.
  zarnClearScriptLines();
  auto* made = cell<CKvPropertyColorComboBox>(1, L"Colour", OdGiVariant(OdCmEntityColor(255, 128, 0)));
  group(L"A", {made});
  list->setFocused(1, 1);
  paint();
  CKvPropertyTrueColorCombobox& combo = made->getComboBox();
  // With a colour loaded there is no extra entry, so the picker's entry is the last one.
  const int picker = combo.GetCount() - 1;
  ASSERT_GT(picker, 0);
  CRect dropped;
  combo.GetDroppedControlRect(&dropped);
  CRect window;
  combo.GetWindowRect(&window);
  // Ten item heights and 2 pixels below the closed box: the loaded orange, a recent colour, gets
  // no room of its own.
  EXPECT_EQ(dropped.bottom - window.bottom, 10 * combo.GetItemHeight(0) + 2)
      << "made to show the nine standard entries and the picker's";

  // The picker's entry selected before the picker answers stores nothing.
  combo.SetCurSel(picker);
  // The selected entry has no colour yet, so GetValue() answers 0 and the orange set up with the
  // record stays.
  EXPECT_EQ(made->GetValue(), 0);
  EXPECT_EQ(records[0]->newValues[0]->asColor().color(), OdCmEntityColor(255, 128, 0).color());

  // Chosen in the picker: the colour is stored and the parent told once.
  combo.SetCurSel(2);
  // Queued before the pick, because the picker takes its answer while the pick is being handled.
  // The three numbers are red, green and blue.
  zarnQueueScriptLines(L"0,64,255\n");
  ASSERT_TRUE(zarnPick(combo.m_hWnd, picker));
  zarnPumpMessages();
  EXPECT_EQ(records[0]->newValues[0]->asColor().color(), OdCmEntityColor(0, 64, 255).color());
  ASSERT_EQ(parent.changes.size(), 1u);

  // A cancelled picker changes nothing and tells nobody.
  zarnQueueScriptLines(L"cancel\n");
  // The position is worked out anew: the colour just chosen can add an entry ahead of the picker's
  // and push that one down.
  ASSERT_TRUE(zarnPick(combo.m_hWnd, combo.GetCount() - 1));
  zarnPumpMessages();
  // After a cancel the selection must return from the picker's entry to the colour shown before
  // it.
  EXPECT_EQ(combo.GetCurrentItemColor(), OdCmColor::fromRGB(0, 64, 255));
  EXPECT_EQ(parent.changes.size(), 1u);
  zarnClearScriptLines();
  kvuiClearColors();
}

// A value the list lacks ("*VARIES*") stays the last entry when the picker
// adds a colour before its own entry: the cell still knows which entry it added.
TEST_F(PropGridTest, ColourCellExtraEntryOutlivesAColourFromThePicker) {
  // The picker's entry is looked up by its English text below, so the language has to be fixed
  // first.
  ScopedLanguage english("en");
  kvuiClearColors();
  zarnClearScriptLines();
  for (bool background : {false, true}) {
    // The value is a text, not a colour, so the cell can show it just through an extra entry.
    CKvPropertyColorComboBox* made = background ? cell<CKvPropertyBkgColorComboBox>(1, L"Colour", OdGiVariant(L"*VARIES*"))
                                                : cell<CKvPropertyColorComboBox>(1, L"Colour", OdGiVariant(L"*VARIES*"));
    group(background ? L"B" : L"A", {made});
    list->setFocused(list->GetCount() - 1, 1);
    paint();
    CKvPropertyTrueColorCombobox& combo = made->getComboBox();
    // The extra entry is last here, so the picker's has to be found by its text and not by the
    // count.
    const int picker = combo.FindStringExact(-1, L"Select Color...");
    ASSERT_GE(picker, 0) << background;
    ASSERT_EQ(made->getExtraEntry(), combo.GetCount() - 1) << background;

    zarnQueueScriptLines(L"0,64,255\n");
    ASSERT_TRUE(zarnPick(combo.m_hWnd, picker)) << background;
    zarnPumpMessages();
    EXPECT_EQ(combo.GetCurrentItemColor(), OdCmColor::fromRGB(0, 64, 255)) << background;
    // A colour inserted further up shifts the extra entry, so a position remembered from the first
    // load would now point at the wrong item.
    EXPECT_EQ(made->getExtraEntry(), combo.GetCount() - 1) << "the extra entry is still the last, " << background;
    ASSERT_TRUE(zarnPick(combo.m_hWnd, combo.GetCount() - 1));
    zarnPumpMessages();
    // A baseline, not an expected number: earlier picks have already been counted, and the reload
    // below must add nothing to it.
    const size_t heard = parent.changes.size();

    // Reloaded with a colour: the extra entry goes, the picker's stays last.
    records.back()->values[0]->set(OdCmEntityColor(0, 64, 255));
    list->RefurbishItem();
    paint();
    EXPECT_EQ(combo.FindStringExact(-1, L"*VARIES*"), CB_ERR) << background;
    CString last;
    combo.GetLBText(combo.GetCount() - 1, last);
    EXPECT_EQ(last, CString(L"Select Color...")) << background;
    EXPECT_EQ(parent.changes.size(), heard) << background;
  }
  zarnClearScriptLines();
  kvuiClearColors();
}

// An integer record could take an entry's position by mistake, so both a cancelled and an answered
// picker are checked against the stored number.
TEST_F(PropGridTest, BackgroundCellNeverStoresThePickerEntrysPosition) {
  ScopedLanguage english("en");
  kvuiClearColors();
  zarnClearScriptLines();
  auto* made = cell<CKvPropertyBkgColorComboBox>(1, L"Background", OdGiVariant(2));
  group(L"A", {made});
  list->setFocused(1, 1);
  paint();
  CKvPropertyTrueColorCombobox& combo = made->getComboBox();
  const int picker = combo.FindStringExact(-1, L"Select Color...");
  ASSERT_GT(picker, 0);
  zarnQueueScriptLines(L"cancel\n");
  ASSERT_TRUE(zarnPick(combo.m_hWnd, picker));
  zarnPumpMessages();
  EXPECT_EQ(records[0]->newValues[0]->asInt(), 2) << "a cancelled picker stores nothing";
  EXPECT_TRUE(parent.changes.empty());
  zarnQueueScriptLines(L"blue\n");
  ASSERT_TRUE(zarnPick(combo.m_hWnd, picker));
  zarnPumpMessages();
  // Blue stands at entry 6 and has index 5, so a stored position would show up as 6.
  EXPECT_EQ(records[0]->newValues[0]->asInt(), 5) << "blue's index, not its entry";
  EXPECT_EQ(parent.changes.size(), 1u);
  zarnClearScriptLines();
  kvuiClearColors();
}

// The first part checks which entry a loaded weight selects, the second what a picked entry
// stores. Special weights are negative, so neither direction can go by position.
TEST_F(PropGridTest, LineWeightDefaultEntryAndWeightsByData) {
  struct Case {
    int value;
    // -1 means that no position is expected; the case is then checked by the weight of the
    // selected item, as for 50.
    int entry;
  } const cases[] = {{-3, CKvPropertyLineWeightComboBox::kDefaultEntry}, {-1, 0}, {-2, 1}, {50, -1}};
  for (const Case& c : cases) {
    auto* made = cell<CKvPropertyLineWeightComboBox>(c.value, L"Lineweight", OdGiVariant(c.value));
    // Called directly because this cell is not put into a group, so no paint loads it.
    made->InitValue();
    CKvUiPropertyLineWeightCombobox& combo = made->getComboBox();
    if (c.entry >= 0)
      EXPECT_EQ(combo.GetCurSel(), c.entry) << c.value;
    else
      EXPECT_EQ(combo.GetCurrentItemLineWeight(), c.value);
    // The cell was not handed to group(), so the test deletes it. The reference to its combo box
    // ends here too.
    delete made;
  }
  auto* made = cell<CKvPropertyLineWeightComboBox>(9, L"Lineweight", OdGiVariant(25));
  group(L"B", {made});
  list->setFocused(list->GetCount() - 1, 1);
  paint();
  CKvUiPropertyLineWeightCombobox& combo = made->getComboBox();
  ASSERT_TRUE(zarnPick(combo.m_hWnd, CKvPropertyLineWeightComboBox::kDefaultEntry));
  EXPECT_EQ(made->processSubControl(combo.GetDlgCtrlID()), 1);
  // The default entry stores its weight, -3, not its position in the list.
  EXPECT_EQ(records.back()->newValues[0]->asInt(), -3);
  ASSERT_TRUE(zarnPick(combo.m_hWnd, combo.GetCount() - 1));
  made->processSubControl(combo.GetDlgCtrlID());
  // The last entry's weight, 211, likewise comes from the item and not from the count.
  EXPECT_EQ(records.back()->newValues[0]->asInt(), 211);
}
