// The property tree's item kinds (combo, multi-column combo, edit, static,
// edit with button or spin), its title tip and its description pane.
#include "PropTreeTestSupport.h"

#include <host/NumberText.h>

#include <mfc/Keyboard.h>

#include <testing/TestLanguage.h>

#include <string>

namespace {

// Drives the item kinds through their windows and checks both the stored value and what the parent
// was told. A typical test adds rows under a category, lays them out with UpdatedItems, paints,
// and then clicks, types or presses keys. An editor usually commits when the focus leaves it, so a
// click on another row is the common trigger. The notes kept by parent are cleared just before the
// step under test, so that earlier steps don't count.
CString comboText(CComboBox& combo, int index) {
  CString text;
  if (index >= 0) combo.GetLBText(index, text);
  return text;
}

CString windowText(CWnd& window) {
  CString text;
  window.GetWindowText(text);
  return text;
}

// ---------------------------------------------------------------- combo items

TEST_F(PropTreeTest, BooleanListsPairTheirTextsWithTheirData) {
  CPropTreeItem* head = category(L"General", 0);
  auto* combo = add<CPropTreeItemCombo>(L"Shown", head);
  const struct {
    int type;
    const wchar_t* first;
    LONG_PTR firstData;
    const wchar_t* second;
    LONG_PTR secondData;
  } cases[] = {
      {1, L"是", 1, L"否", 0}, {2, L"开", 1, L"关", 0}, {3, L"可见", 0, L"隐藏", 1},
      {4, L"是", 0, L"否", 1}, {5, L"关", 0, L"开", 1},
  };
  // One combo is refilled for each type, so a count of 2 also proves that the previous pair is
  // gone. Types 1 and 4 share their texts but swap the data: 是 carries 1 in the first and 0 in the
  // other. Entries are found by text, which leaves their order in the list open.
  for (const auto& c : cases) {
    ASSERT_TRUE(combo->CreateComboBoxBool(c.type));
    ASSERT_EQ(combo->GetCount(), 2) << "type " << c.type;
    EXPECT_EQ(static_cast<LONG_PTR>(combo->GetItemData(combo->FindStringExact(-1, c.first))), c.firstData);
    EXPECT_EQ(static_cast<LONG_PTR>(combo->GetItemData(combo->FindStringExact(-1, c.second))), c.secondData);
  }
  EXPECT_EQ(combo->GetItemClass(), static_cast<DWORD>(kTreeItemComboBool));
  EXPECT_EQ(combo->GetTreeItemClass(), kTreeItemComboBool);
  // An unknown type still returns success but leaves the list empty, so the return value alone
  // does not prove there are entries.
  EXPECT_TRUE(combo->CreateComboBoxBool(9));
  EXPECT_EQ(combo->GetCount(), 0);
  // The qualified call asks for the window's parent, which is the list, because item rectangles
  // are in the list's coordinates.
  EXPECT_EQ(combo->CWnd::GetParent(), &list());
  EXPECT_EQ(static_cast<UINT>(combo->GetDlgCtrlID()), combo->GetCtrlID());

  // The texts follow the language in force when the list is filled, so it is filled again here.
  // Hidden carries 1, as 隐藏 did above.
  ScopedLanguage english("en");
  ASSERT_TRUE(combo->CreateComboBoxBool(3));
  EXPECT_EQ(combo->GetItemData(combo->FindStringExact(-1, L"Hidden")), 1u);
  EXPECT_GE(combo->FindStringExact(-1, L"Visible"), 0);
}

// Follows one combo through three openings: left on the various entry, changed to Green, and
// closed unchanged. Only the second may report anything. rows[0] is the neighbour whose click
// takes the focus away.
TEST_F(PropTreeTest, AComboCommitsOnlyARealChangeAndDropsTheVariousEntry) {
  std::vector<CPropTreeItem*> rows;
  CPropTreeItem* head = category(L"General", 1, &rows);
  auto* combo = add<CPropTreeItemCombo>(L"Colour", head);
  ASSERT_TRUE(combo->CreateComboBox());
  const int red = combo->AddString(L"Red");
  combo->SetItemData(red, 1);
  const int green = combo->AddString(L"Green");
  combo->SetItemData(green, 2);
  // The value is matched against the entries' data and not their index: 1 selects Red because Red
  // was given data 1.
  combo->SetItemValue(static_cast<LONG_PTR>(1));
  EXPECT_EQ(comboText(*combo, combo->GetCurSel()), CString(L"Red"));
  combo->SetItemValue(static_cast<LONG_PTR>(99));  // no such data: the selection stays
  EXPECT_EQ(comboText(*combo, combo->GetCurSel()), CString(L"Red"));
  combo->SetItemValue(static_cast<LONG_PTR>(1));
  // The marker for differing values is a real list entry, which is why its removal can be checked
  // further down with FindStringExact.
  combo->SetItemMul();
  EXPECT_EQ(comboText(*combo, combo->GetCurSel()), CString(L"*多种*"));
  paint();

  // Opened and left on the various entry: hidden, nothing reported.
  click(at(combo, kTreeWidth - 40));
  EXPECT_TRUE(combo->IsWindowVisible());
  // Cleared after the combo has opened, so that only what closing it reports is counted.
  parent.notes.clear();
  click(at(rows[0], 40));
  EXPECT_FALSE(combo->IsWindowVisible());
  EXPECT_TRUE(parent.itemsOf(PTN_ITEMCHANGED).empty());

  // A real choice: committed when the focus moves on.
  click(at(combo, kTreeWidth - 40));
  ASSERT_TRUE(zarnPickText(combo->m_hWnd, L"Green"));
  parent.notes.clear();
  click(at(rows[0], 40));
  // The value is now 2, the data stored with Green. The commit also removes the various entry,
  // since the item has one definite value again.
  EXPECT_EQ(combo->GetItemValue(), 2);
  EXPECT_EQ(combo->FindStringExact(-1, L"*多种*"), -1);
  EXPECT_EQ(comboText(*combo, combo->GetCurSel()), CString(L"Green"));
  EXPECT_EQ(parent.itemsOf(PTN_COMBOCOMMIT), std::vector<CPropTreeItem*>{combo});
  EXPECT_EQ(parent.itemsOf(PTN_ITEMCHANGED), std::vector<CPropTreeItem*>{combo});
  EXPECT_FALSE(combo->IsWindowVisible());

  // Opened and closed on the same entry: nothing reported.
  click(at(combo, kTreeWidth - 40));
  parent.notes.clear();
  click(at(rows[0], 40));
  EXPECT_TRUE(parent.itemsOf(PTN_ITEMCHANGED).empty());
  EXPECT_TRUE(parent.itemsOf(PTN_COMBOCOMMIT).empty());
  EXPECT_FALSE(combo->IsWindowVisible());
}

// Unlike the plain combo, this kind commits at the moment of the pick, without waiting for the
// focus to move, and its value is a text instead of a number.
TEST_F(PropTreeTest, AMultiColumnPickReachesTheItemAndItsNotifyWindow) {
  CPropTreeItem* head = category(L"General", 0);
  // Built by hand because its constructor takes the window to notify; the label and the insertion
  // into the tree therefore have to be done here.
  auto* combo = new CPropTreeItemMulCombo(&parent);
  combo->SetLabelText(L"Style");
  tree->InsertItem(combo, head);
  EXPECT_EQ(combo->GetItemClass(), static_cast<DWORD>(kTreeItemMulCombo));
  ASSERT_TRUE(combo->CreateComboBox());
  for (const wchar_t* name : {L"Solid", L"Dashed"}) {
    CStringArray row;
    row.Add(name);
    row.Add(L"-");
    combo->AddString(row);
  }
  // Setting the window text selects the row whose first column matches, here row 0.
  combo->SetWindowTextW(L"Solid");
  EXPECT_EQ(combo->GetItemSelect(), 0);
  tree->UpdatedItems();
  paint();
  click(at(combo, kTreeWidth - 40));
  ASSERT_TRUE(combo->IsWindowVisible());
  parent.notes.clear();
  ASSERT_TRUE(zarnPick(combo->m_hWnd, 1));
  EXPECT_EQ(combo->GetChosenText(), CString(L"Dashed"));
  // The item value is the address of the chosen text carried in a LONG_PTR, so it has to be cast
  // back before comparing.
  EXPECT_STREQ(reinterpret_cast<const wchar_t*>(combo->GetItemValue()), L"Dashed");
  // The pick is announced twice: as a message of its own to the notify window and as the usual
  // item-changed notification.
  EXPECT_EQ(parent.messages, std::vector<UINT>{kPropTreeMulComboCommitMessage});
  EXPECT_EQ(parent.itemsOf(PTN_ITEMCHANGED), std::vector<CPropTreeItem*>{combo});
  EXPECT_FALSE(combo->IsWindowVisible());

  combo->SetItemMul();
  EXPECT_EQ(combo->GetChosenText(), CString(L"*多种*"));
  EXPECT_EQ(comboText(*combo, combo->GetCurSel()), CString(L"*多种*"));
}

// ---------------------------------------------------------------- edit and static items

TEST_F(PropTreeTest, TheEditItemWritesValuesByItsFormat) {
  auto* edit = add<CPropTreeItemEdit>(L"Value");
  double real = 0;
  // A real is handed over by address, so the variable lives outside the lambda and outlasts the
  // call. The format is set first because it decides how the LONG_PTR is read: as an address here,
  // as the number itself for kInteger.
  const auto realText = [&](double value) {
    real = value;
    edit->SetValueFormat(CPropTreeItemEdit::kReal);
    edit->SetItemValue(reinterpret_cast<LONG_PTR>(&real));
    return edit->GetText();
  };
  EXPECT_EQ(realText(1234.5), CString(L"1234.5"));
  EXPECT_EQ(realText(2), CString(L"2"));
  // A large value switches to exponent form, while smaller ones lose their trailing zeros: 2 is
  // shown without a point.
  EXPECT_EQ(realText(3e12), CString(L"3.000000E+012"));
  EXPECT_EQ(realText(-0.125), CString(L"-0.125"));
  // With one decimal place, 0.25 is written as 0.3, so the half is rounded up.
  edit->SetFloatValuePoint(1);
  EXPECT_EQ(realText(0.25), CString(L"0.3"));
  edit->SetItemValue(static_cast<LONG_PTR>(0));  // no address: unchanged
  EXPECT_EQ(edit->GetText(), CString(L"0.3"));
  edit->SetValueFormat(CPropTreeItemEdit::kInteger);
  edit->SetItemValue(static_cast<LONG_PTR>(-42));
  EXPECT_EQ(edit->GetText(), CString(L"-42"));
  edit->SetValueFormat(CPropTreeItemEdit::kText);
  edit->SetItemValue(reinterpret_cast<LONG_PTR>(L"abc"));
  EXPECT_STREQ(reinterpret_cast<const wchar_t*>(edit->GetItemValue()), L"abc");
  // The narrow text goes through its own overload and is widened before it is stored.
  edit->SetItemValue("narrow");
  EXPECT_EQ(edit->GetText(), CString(L"narrow"));

  // A number in the drawing's units is appended, not written over.
  wchar_t first[256] = {}, second[256] = {};
  // The expected texts come from the same unit formatting the item relies on, so the test does not
  // fix how 1.5 or 2.25 looks in the drawing's units.
  ASSERT_EQ(kvdbRToS(1.5, -1, -1, first), 5100);
  ASSERT_EQ(kvdbRToS(2.25, -1, -1, second), 5100);
  edit->SetItemValue(reinterpret_cast<LONG_PTR>(L""));
  edit->SetItemValue(1.5);
  edit->SetItemValue(2.25);
  EXPECT_EQ(edit->GetText(), CString(first) + second);
}

// The cases run in order on one item, and each starts from what the one before it stored: 12
// survives the refused 1a2, becomes 34, stays 34 when the same text is typed, then becomes x-y.
// Reordering them changes the expected results.
TEST_F(PropTreeTest, EditCommitsReportRealChangesAndRefuseLettersInNumbers) {
  std::vector<CPropTreeItem*> rows;
  CPropTreeItem* head = category(L"General", 1, &rows);
  auto* edit = add<CPropTreeItemEdit>(L"Count", head);
  edit->SetValueFormat(CPropTreeItemEdit::kInteger);
  edit->SetItemValue(static_cast<LONG_PTR>(12));
  tree->UpdatedItems();
  paint();
  const struct {
    CPropTreeItemEdit::ValueFormat format;
    const wchar_t* typed;
    const wchar_t* stored;
    bool reported;
  } cases[] = {
      {CPropTreeItemEdit::kInteger, L"1a2", L"12", false},  // put back
      {CPropTreeItemEdit::kInteger, L"34", L"34", true},
      {CPropTreeItemEdit::kText, L"34", L"34", false},  // the same text: only hidden
      {CPropTreeItemEdit::kText, L"x-y", L"x-y", true},
  };
  for (const auto& c : cases) {
    // The format is set before the editor opens; typing, commit and refusal then all run under it.
    edit->SetValueFormat(c.format);
    click(at(edit, kTreeWidth - 40));
    ASSERT_TRUE(edit->IsWindowVisible()) << c.typed;
    // An opened editor must start from the stored text, or leaving it untouched would look like a
    // change.
    EXPECT_EQ(windowText(*edit), edit->GetText());
    ASSERT_TRUE(zarnType(edit->m_hWnd, c.typed));
    parent.notes.clear();
    click(at(rows[0], 40));
    EXPECT_EQ(edit->GetText(), CString(c.stored)) << c.typed;
    EXPECT_EQ(parent.itemsOf(PTN_ITEMCHANGED).size(), c.reported ? 1u : 0u) << c.typed;
    // The window text is checked as well as the item's, because a refused entry has to disappear
    // from the editor too.
    EXPECT_EQ(windowText(*edit), CString(c.stored)) << c.typed;
    EXPECT_FALSE(edit->IsWindowVisible()) << c.typed;
  }
}

TEST_F(PropTreeTest, EditNumbersMustBeNumbersOfTheirFormat) {
  std::vector<CPropTreeItem*> rows;
  CPropTreeItem* head = category(L"General", 1, &rows);
  auto* edit = add<CPropTreeItemEdit>(L"Count", head);
  tree->UpdatedItems();
  paint();
  const struct {
    CPropTreeItemEdit::ValueFormat format;
    const wchar_t* typed;
    bool taken;
  } cases[] = {
      {CPropTreeItemEdit::kInteger, L"", false},
      {CPropTreeItemEdit::kInteger, L"-", false},
      {CPropTreeItemEdit::kInteger, L"1-2", false},
      {CPropTreeItemEdit::kInteger, L"1.5", false},
      {CPropTreeItemEdit::kInteger, L"99999999999", false},  // beyond an int
      {CPropTreeItemEdit::kInteger, L"-42", true},
      {CPropTreeItemEdit::kReal, L"", false},
      {CPropTreeItemEdit::kReal, L"1.2.3", false},
      {CPropTreeItemEdit::kReal, L"-.", false},
      {CPropTreeItemEdit::kReal, L"-.5", true},
      {CPropTreeItemEdit::kReal, L"2.", true},
  };
  for (const auto& c : cases) {
    // Each case starts again from 7, written as text so that no number rule touches it. A refused
    // entry then shows 7, and an accepted one always differs from it and is reported.
    edit->SetValueFormat(CPropTreeItemEdit::kText);
    edit->SetItemValue("7");
    edit->SetValueFormat(c.format);
    click(at(edit, kTreeWidth - 40));
    ASSERT_TRUE(edit->IsWindowVisible()) << c.typed;
    // Setting the window text sends no WM_CHAR, so character filtering while typing plays no part
    // and the commit alone decides.
    edit->SetWindowText(c.typed);
    parent.notes.clear();
    click(at(rows[0], 40));
    EXPECT_EQ(edit->GetText(), CString(c.taken ? c.typed : L"7")) << "case " << (&c - cases);
    EXPECT_EQ(parent.itemsOf(PTN_ITEMCHANGED).size(), c.taken ? 1u : 0u) << "case " << (&c - cases);
  }
}

// Moving on by Tab has to scroll the next row into view and open its editor. The scroll must not
// close the editor that has just been opened, which the last three checks guard.
TEST_F(PropTreeTest, TabIntoARowBelowTheViewScrollsAndKeepsItsEditorOpen) {
  CPropTreeItem* head = category(L"General", 0);
  std::vector<CPropTreeItemEdit*> edits;
  for (int i = 0; i < 12; ++i) edits.push_back(add<CPropTreeItemEdit>(L"Value", head));
  tree->UpdatedItems();
  paint();
  click(at(edits[7], kTreeWidth - 40));
  ASSERT_TRUE(edits[7]->IsWindowVisible());
  key(VK_TAB, edits[7]->m_hWnd);
  EXPECT_EQ(tree->GetFocusedItem(), edits[8]);
  // An origin above zero proves that the tree really scrolled; if all rows fitted in the view, the
  // test would say nothing.
  EXPECT_GT(tree->GetOrigin().y, 0);
  EXPECT_TRUE(edits[8]->IsActivated());
  EXPECT_TRUE(edits[8]->IsWindowVisible());
  EXPECT_EQ(CWnd::GetFocus(), static_cast<CWnd*>(edits[8]));
}

// A read-only editor stays out of sight but still takes the focus, so that the arrow keys have a
// window to arrive at.
TEST_F(PropTreeTest, AReadOnlyEditOpensHiddenAndDownMovesOn) {
  std::vector<CPropTreeItem*> rows;
  CPropTreeItem* head = category(L"General", 0);
  auto* locked = add<CPropTreeItemEdit>(L"Locked", head);
  locked->SetEditReadOnly(TRUE);
  locked->SetItemValue(reinterpret_cast<LONG_PTR>(L"fixed"));
  CPropTreeItem* next = add(L"Next", head);
  tree->UpdatedItems();
  paint();
  tree->SetFocusedItem(locked);
  // The editor is opened directly, not by a click, after the focus has been set on its row.
  locked->Activate();
  ASSERT_TRUE(locked->m_hWnd);
  EXPECT_FALSE(locked->IsWindowVisible());
  EXPECT_EQ(CWnd::GetFocus(), static_cast<CWnd*>(locked));
  // The key goes to the hidden editor's own window, which has to pass it on as a move to the next
  // row.
  key(VK_DOWN, locked->m_hWnd);
  EXPECT_EQ(tree->GetFocusedItem(), next);
  EXPECT_TRUE(next->IsSelected());
}

// Trailing zeros are cut from the text only after a point: 10.00 loses both zeros and then the
// point, while 100 keeps its zeros. A lone point stays. The work is done on characters and not on
// a parsed number, so a.b0 becomes a.b.
TEST_F(PropTreeTest, TheStaticItemTrimsNumbersAndWalksWithTheArrows) {
  auto* stat = add<CPropTreeItemStatic>(L"Area");
  const struct {
    const char* given;
    const wchar_t* shown;
  } cases[] = {{"1.500", L"1.5"}, {"2.0", L"2"}, {".", L"."}, {"100", L"100"}, {"10.00", L"10"}, {"a.b0", L"a.b"}};
  for (const auto& c : cases) {
    stat->SetItemValue(c.given);
    EXPECT_EQ(stat->GetText(), CString(c.shown)) << c.given;
  }
  stat->SetItemValue(reinterpret_cast<LONG_PTR>(L"3.250"));
  EXPECT_EQ(stat->GetText(), CString(L"3.25"));

  // The second half starts with an empty tree, and stat is not used after this line.
  tree->DeleteAllItems();
  CPropTreeItem* head = category(L"General", 0);
  CPropTreeItem* above = add(L"Above", head);
  auto* middle = add<CPropTreeItemStatic>(L"Middle", head);
  tree->UpdatedItems();
  paint();
  click(at(middle, kTreeWidth - 40));  // read-only: focused, not opened
  EXPECT_FALSE(middle->IsActivated());
  tree->SetFocusedItem(middle);
  // Activation by call gives the item a window to receive the key, although a click left it
  // closed.
  middle->Activate();
  EXPECT_FALSE(middle->IsWindowVisible());
  parent.notes.clear();
  key(VK_UP, middle->m_hWnd);
  EXPECT_EQ(tree->GetFocusedItem(), above);
  EXPECT_TRUE(parent.itemsOf(PTN_ITEMCHANGED).empty());  // read-only commits quietly
}

// ---------------------------------------------------------------- edit with a button or a spin

TEST_F(PropTreeTest, TabInTheButtonEditOfTheLastRowWrapsToTheFirst) {
  CPropTreeItem* head = category(L"General", 0);
  auto* path = add<CPropTreeItemEditButtonWnd>(L"Path", head);
  path->SetItemValue("a.txt");
  tree->UpdatedItems();
  paint();
  click(at(path, kTreeWidth - 60));
  ASSERT_TRUE(path->m_hWnd);
  EXPECT_TRUE(path->IsWindowVisible());
  // The focus belongs to the edit inside the compound window, so keys and typed text must be sent
  // there and not to the item's own window.
  EXPECT_EQ(CWnd::GetFocus(), &path->GetEdit());
  EXPECT_EQ(windowText(path->GetEdit()), CString(L"a.txt"));
  ASSERT_TRUE(zarnType(path->GetEdit().m_hWnd, L"b.txt"));
  parent.notes.clear();
  // Tab does two things: it commits b.txt and moves on. The path is the last row, so the next one
  // is the first row of the tree, its category.
  key(VK_TAB, path->GetEdit().m_hWnd);
  EXPECT_EQ(tree->GetFocusedItem(), head);
  EXPECT_EQ(path->GetText(), CString(L"b.txt"));
  EXPECT_STREQ(reinterpret_cast<const wchar_t*>(path->GetItemValue()), L"b.txt");
  EXPECT_EQ(parent.itemsOf(PTN_ITEMCHANGED), std::vector<CPropTreeItem*>{path});
  EXPECT_FALSE(path->IsWindowVisible());
}

// The button callback is a plain function pointer and cannot capture anything, so it leaves its
// argument in a global for the test to read.
LONG_PTR g_calledWith = 0;
void rememberExtendData(CPropTreeItemEditButtonWnd*, LONG_PTR data) { g_calledWith = data; }

// Covers the two ways a button click is delivered, and the rule that focus moving between the edit
// and its button stays inside the item, while focus going elsewhere closes it.
TEST_F(PropTreeTest, TheButtonTellsTheParentOrItsCallbackAndFocusLossIsReported) {
  CPropTreeItem* head = category(L"General", 0);
  auto* path = add<CPropTreeItemEditButtonWnd>(L"Path", head);
  tree->UpdatedItems();
  paint();
  click(at(path, kTreeWidth - 60));
  ASSERT_TRUE(path->GetButton().m_hWnd);
  parent.notes.clear();
  // With no callback set, the click reaches the parent as a notification.
  ASSERT_TRUE(zarnClick(path->GetButton().m_hWnd));
  EXPECT_EQ(parent.itemsOf(PTN_ITEMBUTTONCLICK), std::vector<CPropTreeItem*>{path});

  path->GetButton().SetFocus();  // edit to button: nothing commits
  EXPECT_TRUE(path->IsWindowVisible());
  parent.notes.clear();
  list().SetFocus();  // button to another window
  EXPECT_EQ(parent.itemsOf(PTN_EDITFOCUSLOST), std::vector<CPropTreeItem*>{path});
  EXPECT_FALSE(path->IsWindowVisible());

  // Once a callback is set it replaces the notification: it receives the item's extend data, 77,
  // and the parent hears nothing.
  path->SetButtonCallback(&rememberExtendData);
  path->SetItemExtendData(77);
  // The focus loss above hid the item's window, so it is shown again by hand before its button is
  // clicked.
  path->ShowWindow(SW_SHOW);
  parent.notes.clear();
  ASSERT_TRUE(zarnClick(path->GetButton().m_hWnd));
  EXPECT_EQ(g_calledWith, 77);
  EXPECT_TRUE(parent.itemsOf(PTN_ITEMBUTTONCLICK).empty());
}

TEST_F(PropTreeTest, TheSpinEditTellsOfItsActivationAndTakesItsRange) {
  CPropTreeItem* head = category(L"General", 0);
  auto* count = add<CPropTreeItemEditSpinWnd>(L"Count", head);
  // The range is given before the row is opened and read back from the spin control afterwards,
  // which shows that the item keeps it and passes it on.
  count->SetSpinRange(1, 9);
  count->SetItemValue("3");
  tree->UpdatedItems();
  paint();
  parent.notes.clear();
  click(at(count, kTreeWidth - 60));
  EXPECT_EQ(parent.itemsOf(PTN_SPINACTIVATED), std::vector<CPropTreeItem*>{count});
  int lower = 0, upper = 0;
  count->GetSpin().GetRange(lower, upper);
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(upper, 9);
  // The buddy is the window whose number the spin arrows change, so it must be the inner edit.
  EXPECT_EQ(count->GetSpin().GetBuddy(), &count->GetEdit());
  EXPECT_EQ(windowText(count->GetEdit()), CString(L"3"));
  parent.notes.clear();
  list().SetFocus();
  EXPECT_EQ(parent.itemsOf(PTN_EDITFOCUSLOST), std::vector<CPropTreeItem*>{count});
  EXPECT_FALSE(count->IsWindowVisible());
}

// Each case gives a starting text, a selection and one character. Equal start and end mean a bare
// caret. The filter judges the text as it would be after the replacement: a second minus in -12 is
// refused at the front but taken when the whole text is selected, because the old minus goes with
// it.
TEST_F(PropTreeTest, TheInPlaceEditFiltersCharactersByItsMode) {
  const struct {
    int mode;
    const wchar_t* text;
    int start, end;
    wchar_t typed;
    const wchar_t* after;
  } cases[] = {
      {0, L"ab", 2, 2, L'x', L"abx"},
      {1, L"12", 0, 0, L'-', L"-12"},
      {1, L"-12", 0, 0, L'-', L"-12"},   // a second minus
      {1, L"-12", 0, 3, L'-', L"-"},     // replacing the selection
      {1, L"12", 2, 2, L'a', L"12"},
      {2, L"12", 0, 0, L'-', L"12"},
      {2, L"12", 2, 2, L'3', L"123"},
      {3, L"-12", 0, 0, L'5', L"-12"},   // no digit before the minus
      {3, L"1.5", 3, 3, L'.', L"1.5"},   // a second point
      {3, L"1.5", 0, 3, L'.', L"."},     // the point inside the selection
      {3, L"-1", 0, 0, L'.', L"-1"},
      {4, L"", 0, 0, L'.', L""},         // no leading point
      {4, L"1", 1, 1, L'.', L"1."},
  };
  for (const auto& c : cases) {
    // A fresh edit per case keeps selection and text from leaking over. Its destructor destroys
    // the window, so the same id and place can be used again.
    CPropTreeInPlaceEdit edit;
    edit.SetMode(c.mode);
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 250, 100, 270), &parent, 700));
    edit.SetWindowText(c.text);
    edit.SetSel(c.start, c.end);
    // Sending WM_CHAR directly reaches the filter without key translation or focus, so the case
    // depends only on mode, text and selection.
    edit.SendMessage(WM_CHAR, c.typed, 1);
    EXPECT_EQ(windowText(edit), CString(c.after)) << "mode " << c.mode << " on " << c.text;
  }
}

// ---------------------------------------------------------------- title tip and description pane

TEST_F(PropTreeTest, AClippedValueShowsTheTitleTipUntilTheMouseLeavesOrTimeRunsOut) {
  CPropTreeItem* head = category(L"General", 0);
  auto* longRow = add<CPropTreeItemEdit>(L"Long", head);
  longRow->SetItemValue(reinterpret_cast<LONG_PTR>(L"a value far too wide for the value column of this tree"));
  auto* shortRow = add<CPropTreeItemEdit>(L"Short", head);
  shortRow->SetItemValue(reinterpret_cast<LONG_PTR>(L"ok"));
  tree->UpdatedItems();
  paint();
  // Only the long row needs a tip, and the text offered for it is the full value.
  EXPECT_TRUE(longRow->IsNeedTip());
  EXPECT_FALSE(shortRow->IsNeedTip());
  EXPECT_EQ(longRow->GetAttribText(), longRow->GetText());
  CPropTreeTitleTip& tip = *tree->GetTitleTip();
  // The tip does not appear when no window of the thread has the focus, so the list is given it
  // before the mouse moves.
  list().SetFocus();
  zarnMouse(list().m_hWnd, WM_MOUSEMOVE, at(longRow, kTreeWidth - 50));
  ASSERT_TRUE(tip.IsWindowVisible());
  EXPECT_EQ(tip.GetCurrentItem(), longRow);
  EXPECT_EQ(zarnTimerElapse(tip.m_hWnd, 1), 5000u);
  CRect shown;
  tip.GetWindowRect(&shown);
  // Ten pixels further along the same row, Show returns early, so the rectangle must be identical
  // and not follow the mouse.
  zarnMouse(list().m_hWnd, WM_MOUSEMOVE, at(longRow, kTreeWidth - 60));
  CRect again;
  tip.GetWindowRect(&again);
  EXPECT_TRUE(tip.IsWindowVisible());
  EXPECT_EQ(again, shown);
  // The neighbour's value fits its column, so moving there hides the tip and puts none in its
  // place.
  zarnMouse(list().m_hWnd, WM_MOUSEMOVE, at(shortRow, kTreeWidth - 50));
  EXPECT_FALSE(tip.IsWindowVisible());

  zarnMouse(list().m_hWnd, WM_MOUSEMOVE, at(longRow, kTreeWidth - 50));
  ASSERT_TRUE(tip.IsWindowVisible());
  // Fires the timer at once instead of waiting five seconds. Hiding also kills the timer, so it
  // cannot fire again for a later tip.
  ASSERT_TRUE(zarnFireTimer(tip.m_hWnd, 1));
  EXPECT_FALSE(tip.IsWindowVisible());
  EXPECT_FALSE(zarnHasTimer(tip.m_hWnd, 1));
}

// Covers the tip's placement at the screen edge and the way its own input is handed on. The tip
// lies over the list, so a key or press that lands on it must act as if it were not there.
TEST_F(PropTreeTest, TheTitleTipStaysOnTheScreenAndPassesKeysAndClicksToTheList) {
  parent.MoveWindow(1920 - kTreeWidth + 40, 100, 400, 400);  // the value column runs off the right edge
  CPropTreeItem* head = category(L"General", 0);
  auto* longRow = add<CPropTreeItemEdit>(L"Long", head);
  longRow->SetItemValue(reinterpret_cast<LONG_PTR>(L"a value far too wide for the value column"));
  CPropTreeItem* other = category(L"Other", 1);
  tree->UpdatedItems();
  paint();
  CPropTreeTitleTip& tip = *tree->GetTitleTip();
  list().SetFocus();
  zarnMouse(list().m_hWnd, WM_MOUSEMOVE, at(longRow, kTreeWidth - 50));
  ASSERT_TRUE(tip.IsWindowVisible());
  CRect placed;
  tip.GetWindowRect(&placed);
  // In Show the text's right edge is held at 1920. The window starts one pixel left of the text
  // and is two wider than it, which puts its right edge at 1921.
  EXPECT_EQ(placed.right, 1920 + 1);  // the text ends at the edge, its border one past

  // A key reaches the list and hides the tip.
  tree->SetFocusedItem(longRow);
  // The key is aimed at the tip, which hides and posts it to the list. There it moves the focus
  // from the long row to the category below.
  key(VK_DOWN, tip.m_hWnd);
  EXPECT_FALSE(tip.IsWindowVisible());
  EXPECT_EQ(tree->GetFocusedItem(), other);

  // Two quick presses on the tip reach the list, where it lies, as a press
  // and a double click: the category under them toggles once.
  ::SetDoubleClickTime(60000);
  zarnMouse(list().m_hWnd, WM_MOUSEMOVE, at(longRow, kTreeWidth - 50));
  ASSERT_TRUE(tip.IsWindowVisible());
  // The point is mapped from the list to the screen and then to the tip. The tip maps it back the
  // same way when it forwards the press, so it ends on the category even if it lies outside the
  // tip itself.
  POINT onOther = at(other, 40);
  list().ClientToScreen(&onOther);
  tip.ScreenToClient(&onOther);
  ASSERT_TRUE(zarnMouse(tip.m_hWnd, WM_LBUTTONDOWN, onOther, MK_LBUTTON));
  EXPECT_TRUE(other->IsExpanded());
  EXPECT_EQ(tree->GetFocusedItem(), other);
  // The first press hid the tip, so it is shown again for the second, without activation so that
  // the focus stays put.
  tip.ShowWindow(SW_SHOWNOACTIVATE);
  ASSERT_TRUE(zarnMouse(tip.m_hWnd, WM_LBUTTONDOWN, onOther, MK_LBUTTON));
  EXPECT_FALSE(other->IsExpanded());
  ::SetDoubleClickTime(0);
}

// The pane is created here with a client area of 200 by 60, the same bounds the pixel loop walks.
TEST_F(PropTreeTest, TheDescriptionPaneShowsTheFocusedItemOnly) {
  CPropTreeInfo& info = tree->GetInfo();
  info.SetPropOwner(tree.get());
  ASSERT_TRUE(info.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 210, 200, 270), &parent, 600));
  CPropTreeItem* head = category(L"General", 0);
  CPropTreeItem* row = add(L"Colour", head);
  row->SetInfoText(L"The colour of the objects.");
  // Painting happens only when the messages are pumped, so that comes before the pixels are read.
  // The pane fills itself with white first, and whatever is not white is therefore text.
  const auto inkedPixels = [&] {
    info.Invalidate();
    zarnPumpMessages();
    CDC* dc = info.GetDC();
    int inked = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 200; ++x) inked += dc->GetPixel(x, y) != 0xFFFFFF;
    info.ReleaseDC(dc);
    return inked;
  };
  // With no focused item both texts are empty and the pane stays blank.
  EXPECT_EQ(inkedPixels(), 0);
  tree->SetFocusedItem(row);
  // A loose lower limit shows that text was drawn without tying the test to a font's exact shapes.
  EXPECT_GT(inkedPixels(), 50);
}

}  // namespace

// An edit with text typed and a combo with another entry picked, each
// deleted before the focus leaves it: the parent hears of no change of an
// item that is gone, and the tree keeps no focus on it.
TEST_F(PropTreeTest, AnItemDeletedWhileItsEditorIsOpenReportsNothing) {
  // Both kinds go through the same steps, and the trace names the one that failed. Each has a
  // pending change that would be reported if it were committed: old to new, or Red to Green.
  for (bool isCombo : {false, true}) {
    SCOPED_TRACE(isCombo ? "combo" : "edit");
    // The second pass starts without the first pass's rows.
    tree->DeleteAllItems();
    std::vector<CPropTreeItem*> rows;
    CPropTreeItem* head = category(L"General", 1, &rows);
    CPropTreeItem* item = nullptr;
    HWND editor = nullptr;
    if (isCombo) {
      auto* combo = add<CPropTreeItemCombo>(L"Colour", head);
      ASSERT_TRUE(combo->CreateComboBox());
      combo->SetItemData(combo->AddString(L"Red"), 1);
      combo->SetItemData(combo->AddString(L"Green"), 2);
      combo->SetItemValue(static_cast<LONG_PTR>(1));
      item = combo;
      editor = combo->m_hWnd;
    } else {
      auto* edit = add<CPropTreeItemEdit>(L"Name", head);
      edit->SetItemValue("old");
      item = edit;
    }
    tree->UpdatedItems();
    paint();
    click(at(item, kTreeWidth - 40));
    if (isCombo) {
      ASSERT_TRUE(zarnPickText(editor, L"Green"));
    } else {
      // The edit's window handle is read only after the click that opens it, whereas the combo's
      // was taken right after CreateComboBox.
      editor = static_cast<CPropTreeItemEdit*>(item)->m_hWnd;
      ASSERT_TRUE(zarnType(editor, L"new"));
    }
    // Cleared before the deletion, so a report made by the deletion itself would be caught too.
    parent.notes.clear();
    tree->DeleteItem(item);
    // Delivers messages still queued for the deleted editor before the focus is checked.
    zarnPumpMessages();
    EXPECT_EQ(tree->GetFocusedItem(), nullptr);
    // This click would normally commit the open editor. The item is gone by now, so from here on
    // only rows[0] is touched.
    click(at(rows[0], 40));
    paint();
    EXPECT_TRUE(parent.itemsOf(PTN_ITEMCHANGED).empty());
    EXPECT_TRUE(parent.itemsOf(PTN_COMBOCOMMIT).empty());
  }
}
