// The property list's rows, focus and keyboard, and its change message.
#include "PropGridTestSupport.h"

#include <host/UiLibrary.h>
#include <mfc/Keyboard.h>
#include <testing/TestLanguage.h>

#include <algorithm>
#include <utility>

// The map is a definition, so it stands in one source file; repeated in each file that includes
// the header it would clash at link time. The two mouse entries catch presses that the list or a
// static passes on to its parent.
BEGIN_MESSAGE_MAP(GridParent, CWnd)
  ON_MESSAGE(kPropListChangeMessage, &GridParent::OnChange)
  ON_MESSAGE(kPropListHeadPaintMessage, &GridParent::OnHeadPaint)
  ON_MESSAGE(WM_RBUTTONDOWN, &GridParent::OnRightPress)
  ON_MESSAGE(WM_LBUTTONDOWN, &GridParent::OnPress)
END_MESSAGE_MAP()

namespace {

TEST_F(PropGridTest, RowHeightsFollowTheMetrics) {
  group(L"A", {cell(1, L"One", OdGiVariant(1.0)), cell(2, L"Two", OdGiVariant(2.0))});
  group(L"B", {cell(3, L"Three", OdGiVariant(3.0))}, true);
  // The last row of an open group carries a gap of 3 pixels, hence 21 + 3 = 24 for Two. B is added
  // already collapsed and its head stays at 21.
  const int expected[] = {21, 21, 24, 21};
  ASSERT_EQ(list->GetCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list->GetItemHeight(i), expected[i]) << "row " << i;
  // Collapsing A takes its two cell rows away and leaves the two heads. A's head is now the last
  // visible row of its group and takes over the gap.
  list->collapseItem(0, 1);
  ASSERT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->GetItemHeight(0), 24);  // collapsed by the user: with the gap
}

TEST_F(PropGridTest, ScrollBarFollowsRowsAddedAndDeletedAfterAPaint) {
  group(L"A", {cell(1, L"One", OdGiVariant(1.0))});
  paint();
  ASSERT_FALSE(list->isShowScroll());
  // Each group comes collapsed and so adds just its head row: 2 + 12 = 14 rows, at least 294
  // pixels in a list 200 high.
  for (int i = 0; i < 12; ++i) group(L"More", {cell(2 + i, L"Two", OdGiVariant(2.0))}, true);
  paint();
  EXPECT_TRUE(list->isShowScroll()) << "14 rows of at least 21 pixels overflow 200";
  while (list->GetCount() > 2) list->deleteItem(list->GetCount() - 1);
  // The bar's state is checked after a paint, both when rows are added and when they are deleted.
  paint();
  EXPECT_FALSE(list->isShowScroll()) << "the rows left fit again";
}

TEST_F(PropGridTest, ChildIdsStartAt1024AndStartOverAfterDeleteAll) {
  auto* first = cell(1, L"One", OdGiVariant(1.0));
  // A cell takes its edit box's id when it is constructed, before it belongs to any group, so ids
  // follow the order of creation.
  EXPECT_EQ(first->getEdit().GetDlgCtrlID(), 1024);
  auto* second = cell(2, L"Two", OdGiVariant(2.0));
  EXPECT_EQ(second->getEdit().GetDlgCtrlID(), 1025);
  group(L"A", {first, second});
  list->ResetContent();
  list->deleteAllItems();
  EXPECT_EQ(list->getItemCountEx(), 0);
  // Asking for an id also uses it up; getting 1024 here shows that the counter was set back.
  EXPECT_EQ(list->GenerateSubControlID(), 1024u);
}

TEST_F(PropGridTest, CollapseAndExpandKeepTheCellsAndTheirValues) {
  auto* one = cell(1, L"One", OdGiVariant(4));
  CPropListItem* head = group(L"A", {one, cell(2, L"Two", OdGiVariant(L"x"))});
  paint();
  list->collapseItem(0, 1);
  EXPECT_EQ(list->GetCount(), 1);
  EXPECT_TRUE(head->isCollapsed());
  list->collapseItem(0, 0);
  ASSERT_EQ(list->GetCount(), 3);
  EXPECT_EQ(list->GetItemHeight(1), 21);
  EXPECT_EQ(list->GetItemHeight(2), 24);
  // Expanding makes new row items, but they must hold the same cell objects, so the pointer is
  // compared and not just the text.
  EXPECT_EQ(list->getItem(1)->getSubItem(), one);
  EXPECT_EQ(one->getValueText(), CString(L"4"));
  // Three items, not more: the row items from before the collapse must not linger beside the new
  // ones.
  EXPECT_EQ(list->getItemCountEx(), 3);
}

TEST_F(PropGridTest, RowsOfAReexpandedGroupKnowTheirHeadSoTheGroupCanBeDeleted) {
  group(L"A", {cell(1, L"One", OdGiVariant(1.0))});
  CPropListItem* b = group(L"B", {cell(2, L"Two", OdGiVariant(2.0)), cell(3, L"Three", OdGiVariant(3.0))});
  paint();
  // Row 2 is B's head, after A's head and its single cell. Collapsing and expanding replaces B's
  // row items, and the new ones must point to B again for the loop below to find them.
  list->collapseItem(2, 1);
  list->collapseItem(2, 0);
  paint();
  // A group goes as a dialog removes it: its rows from the last, then its head.
  for (int row = list->GetCount() - 1; row >= 0; --row) {
    // Walking from the last row up keeps the numbers of the rows still to be visited valid, since
    // a deletion shifts only the rows after it.
    CPropListItem* item = list->getItem(row);
    if (item && !item->isRootItem() && item->GetParentData() == b) list->deleteItem(row);
  }
  for (int row = 0; row < list->GetCount(); ++row)
    if (list->getItem(row) == b) list->deleteItem(row);
  ASSERT_EQ(list->GetCount(), 2);
  paint();  // no row is left with a cell of the deleted group
  EXPECT_EQ(list->getItemCountEx(), 2);
}

TEST_F(PropGridTest, DeleteItemDestroysTheItemOfThatRowAfterACollapse) {
  group(L"A", {cell(1, L"One", OdGiVariant(1))});
  group(L"B", {cell(2, L"Two", OdGiVariant(2))});
  list->collapseItem(0, 1);
  list->collapseItem(0, 0);  // the array now ends with A's new row item
  // Row order and array order now differ: row 3 is B's cell, while the last array entry is A's new
  // row. Deleting by array position would destroy A's item and leave its row pointing at it.
  CPropListItem* lastRow = list->getItem(3);
  ASSERT_NE(lastRow, nullptr);
  list->deleteItem(3);
  EXPECT_EQ(list->GetCount(), 3);
  for (int row = 0; row < list->GetCount(); ++row) {
    CPropListItem* item = list->getItem(row);
    OdArray<CPropListItem*> all;
    list->GetAllItemDatas(all);
    bool found = false;
    // Only pointers are compared and the item is never read, so the check also works on an item
    // that has been destroyed.
    for (CPropListItem* kept : all) found = found || kept == item;
    EXPECT_TRUE(found) << "row " << row << " points at an item the list no longer holds";
  }
}

TEST_F(PropGridTest, ClickingAValueFocusesItsRowAndTypingCommitsWhenTheFocusMoves) {
  auto* length = cell(7, L"Length", OdGiVariant(10.0));
  group(L"Geometry", {length, cell(8, L"Width", OdGiVariant(20.0))});
  paint();
  // With the head 21 high, y 31 falls in row 1 and y 52 in row 2; x 200 lies right of the 80-pixel
  // name column, on the value.
  clickList(200, 31);
  EXPECT_EQ(list->getFocusednIndex(), 1);
  EXPECT_TRUE(length->isFocused());
  // Despite its name the call gives the id of the focused cell's record, here 7, not a row number.
  EXPECT_EQ(list->GetAllItemIndex(), 7);
  EXPECT_EQ(::GetFocus(), length->getEdit().m_hWnd);
  ASSERT_TRUE(zarnType(length->getEdit().m_hWnd, L"12.5"));
  clickList(200, 52);
  ASSERT_EQ(parent.changes.size(), 1u);
  // The message carries the record itself. The typed number is put in newValues, while values
  // keeps the 10.0 it was loaded with.
  EXPECT_EQ(parent.changes[0], records[0]);
  EXPECT_DOUBLE_EQ(records[0]->newValues[0]->asDouble(), 12.5);
  EXPECT_DOUBLE_EQ(records[0]->values[0]->asDouble(), 10.0);
}

TEST_F(PropGridTest, ClickingAnotherRowWithoutTypingCommitsNothing) {
  group(L"Geometry", {cell(1, L"Length", OdGiVariant(10.0)), cell(2, L"Width", OdGiVariant(20.0))});
  paint();
  clickList(200, 31);
  clickList(200, 52);
  // The focus has moved as in the test above, but without typing there is no change to report.
  EXPECT_TRUE(parent.changes.empty());
}

TEST_F(PropGridTest, EnterCommitsAndMovesTheFocusDown) {
  auto* length = cell(1, L"Length", OdGiVariant(10.0));
  auto* width = cell(2, L"Width", OdGiVariant(20.0));
  group(L"Geometry", {length, width});
  paint();
  clickList(200, 31);
  zarnType(length->getEdit().m_hWnd, L"11");
  zarnPressKey(VK_RETURN);
  zarnPumpMessages();
  // Enter does two things in one key press: it commits row 1 and opens the editor of row 2.
  EXPECT_EQ(list->getFocusednIndex(), 2);
  EXPECT_TRUE(width->isFocused());
  ASSERT_EQ(parent.changes.size(), 1u);
  EXPECT_DOUBLE_EQ(records[0]->newValues[0]->asDouble(), 11.0);

  // On the last row no editor takes the focus, yet Enter commits there too.
  paint();
  ASSERT_EQ(::GetFocus(), width->getEdit().m_hWnd);
  zarnType(width->getEdit().m_hWnd, L"21");
  zarnPressKey(VK_RETURN);
  zarnPumpMessages();
  paint();
  // There is no row below to move to, so the cell just loses the focus; the commit must not depend
  // on another editor opening.
  EXPECT_FALSE(width->isFocused());
  ASSERT_EQ(parent.changes.size(), 2u);
  EXPECT_DOUBLE_EQ(records[1]->newValues[0]->asDouble(), 21.0);
  EXPECT_EQ(width->getValueText(), CString(L"21")) << "the row shows what was typed";
  EXPECT_NE(::GetFocus(), width->getEdit().m_hWnd) << "no hidden edit box keeps the keys";
}

TEST_F(PropGridTest, EscapeReloadsTheRecordValueAndKeepsTheEditFocused) {
  // A string is shown exactly as stored, so the reloaded text can be compared directly; a double
  // of 10.0 would come back as 10.0000.
  auto* length = cell(1, L"Length", OdGiVariant(L"abc"));
  group(L"Geometry", {length});
  paint();
  clickList(200, 31);
  zarnType(length->getEdit().m_hWnd, L"changed");
  // Escape drops the typed text without leaving the cell, so the user can go on typing at once.
  zarnPressKey(VK_ESCAPE, length->getEdit().m_hWnd);
  CString text;
  length->getEdit().GetWindowText(text);
  EXPECT_EQ(text, CString(L"abc"));
  EXPECT_EQ(::GetFocus(), length->getEdit().m_hWnd);
}

TEST_F(PropGridTest, FocusedRowFollowsItsCellWhenRowsComeAndGo) {
  auto* a1 = cell(1, L"A1", OdGiVariant(1.0));
  auto* a2 = cell(2, L"A2", OdGiVariant(2.0));
  auto* b1 = cell(3, L"B1", OdGiVariant(3.0));
  auto* b2 = cell(4, L"B2", OdGiVariant(4.0));
  group(L"A", {a1, a2});
  group(L"B", {b1, b2});
  paint();
  CRect client;
  list->GetClientRect(&client);
  // The list is 300 wide, so x is 295, inside the button square at 279..300. The six rows need 132
  // pixels and no scroll bar takes that place.
  const int button = client.right - 5;  // on the head rows' expand buttons

  // B1 (row 4) keeps its editor while the group above it collapses.
  clickList(200, 97);
  ASSERT_TRUE(b1->isFocused());
  clickList(button, 10);
  paint();
  ASSERT_EQ(list->GetCount(), 4);
  // Collapsing A removes two rows above B1, which moves from row 4 to row 2, and the focused index
  // has to move along.
  EXPECT_EQ(list->getFocusednIndex(), 2);
  // A click into B1's edit box, now in row 2, which the list itself never sees.
  zarnMouse(b1->getEdit().m_hWnd, WM_LBUTTONDOWN, POINT{5, 5}, MK_LBUTTON);
  zarnMouse(b1->getEdit().m_hWnd, WM_LBUTTONUP, POINT{5, 5}, 0);
  ASSERT_EQ(::GetFocus(), b1->getEdit().m_hWnd);
  zarnType(b1->getEdit().m_hWnd, L"7");
  zarnPressKey(VK_RETURN);
  zarnPumpMessages();
  // Enter steps on from the stored index. Had it stayed at 4, the step would not start from B1's
  // row and B2 in row 3 would not get the focus.
  EXPECT_EQ(list->getFocusednIndex(), 3);
  EXPECT_TRUE(b2->isFocused());
  EXPECT_DOUBLE_EQ(records[2]->newValues[0]->asDouble(), 7.0);

  // Expanding the group above moves the focused row down with it.
  clickList(button, 10);
  paint();
  // A's two rows come back above B2, so its index goes from 3 to 5.
  EXPECT_EQ(list->getFocusednIndex(), 5);
  EXPECT_EQ(list->getItem(5)->getSubItem(), b2);

  // A focused cell whose own group collapses leaves the focus to its head row.
  clickList(200, 31);
  ASSERT_TRUE(a1->isFocused());
  clickList(button, 10);
  // The row that had the focus is gone, so the index falls back to the head, which has no editor.
  // Expanding again must not bring A1's editor back.
  EXPECT_EQ(list->getFocusednIndex(), 0);
  EXPECT_FALSE(a1->isFocused());
  clickList(button, 10);
  paint();
  EXPECT_FALSE(a1->getEdit().IsWindowVisible());
  EXPECT_EQ(list->getFocusedItem(), nullptr);

  // Deleting the rows of a group above keeps the focus on the same cell.
  clickList(200, 97);
  ASSERT_TRUE(b1->isFocused());
  // Rows 2, 1 and 0 are A's cells and head, deleted from the last so that the lower numbers stay
  // valid. B1 moves from row 4 to row 1.
  for (int row = 2; row >= 0; --row) list->deleteItem(row);
  paint();
  EXPECT_EQ(list->getFocusednIndex(), 1);
  zarnMouse(b1->getEdit().m_hWnd, WM_LBUTTONDOWN, POINT{5, 5}, MK_LBUTTON);
  zarnMouse(b1->getEdit().m_hWnd, WM_LBUTTONUP, POINT{5, 5}, 0);
  zarnPressKey(VK_RETURN);
  zarnPumpMessages();
  EXPECT_EQ(list->getFocusednIndex(), 2);
  EXPECT_TRUE(b2->isFocused());
}

TEST_F(PropGridTest, ListDestroyedWhileAValueIsTypedCommitsNothing) {
  auto* one = cell(1, L"One", OdGiVariant(1.0));
  auto* two = cell(2, L"Two", OdGiVariant(2.0));
  group(L"A", {one, two});
  paint();
  clickList(200, 52);
  ASSERT_EQ(::GetFocus(), two->getEdit().m_hWnd);
  ASSERT_TRUE(zarnType(two->getEdit().m_hWnd, L"5"));
  // Destroying the list takes the focus from the edit box, which must not count as leaving the
  // row. From here only the parent and the records are read, as both outlive the list.
  list.reset();  // the dialog closes with the text still in the edit box
  zarnPumpMessages();
  EXPECT_TRUE(parent.changes.empty());
  // newValues starts out equal to the loaded value, so 2.0 means that nothing was written.
  EXPECT_DOUBLE_EQ(records[1]->newValues[0]->asDouble(), 2.0);
}

TEST_F(PropGridTest, TabFromTheLastRowWrapsToTheTopWithNothingFocused) {
  auto* one = cell(1, L"One", OdGiVariant(1.0));
  auto* two = cell(2, L"Two", OdGiVariant(2.0));
  group(L"A", {one, two});
  paint();
  clickList(200, 52);
  ASSERT_EQ(list->getFocusednIndex(), 2);
  zarnPressKey(VK_TAB, two->getEdit().m_hWnd);
  // Tab wraps from row 2 to row 0. That is a head row, so the index is set although no cell has
  // the focus.
  EXPECT_EQ(list->getFocusednIndex(), 0);
  EXPECT_EQ(list->getFocusedItem(), nullptr);
  // No edit box is open, so this Tab goes to the list window itself, which must step on from row
  // 0.
  zarnPressKey(VK_TAB, list->m_hWnd);
  EXPECT_EQ(list->getFocusednIndex(), 1);
  EXPECT_TRUE(one->isFocused());
}

TEST_F(PropGridTest, TabOffAnEditedRowCommitsWhereverTheFocusGoes) {
  auto* one = cell(1, L"One", OdGiVariant(1.0));
  auto* two = cell(2, L"Two", OdGiVariant(2.0));
  auto* three = cell(3, L"Three", OdGiVariant(3.0));
  group(L"A", {one, two});
  group(L"B", {three});
  paint();
  // Row 2 is the last of A: Tab lands on B's head row, where no editor opens.
  clickList(200, 52);
  ASSERT_TRUE(two->isFocused());
  zarnType(two->getEdit().m_hWnd, L"8");
  zarnPressKey(VK_TAB, two->getEdit().m_hWnd);
  zarnPumpMessages();
  paint();
  // The rows are A, One, Two, B, Three, so B's head is row 3. The commit happens because Two is
  // left, not because another editor opens.
  EXPECT_EQ(list->getFocusednIndex(), 3);
  ASSERT_EQ(parent.changes.size(), 1u);
  EXPECT_DOUBLE_EQ(records[1]->newValues[0]->asDouble(), 8.0);
  EXPECT_NE(::GetFocus(), two->getEdit().m_hWnd);
}

TEST_F(PropGridTest, SeparatorKeepsBothColumnsAsWideAsTheColourWord) {
  group(L"A", {cell(1, L"One", OdGiVariant(1.0))});
  CRect client;
  list->GetClientRect(&client);
  for (auto [language, word] : {std::pair<const char*, const wchar_t*>{"en", L"Color"}, {"zh-CN", L"颜色"}}) {
    ScopedLanguage pinned(language);
    CClientDC dc(list.get());
    // The text is measured with the DC's current font, so the list's own font has to be selected
    // first for w to match.
    dc.SelectObject(CPropListBox::GetNormalFont());
    const int w = dc.GetTextExtent(CString(word)).cx;
    // If the word were 30 pixels wide, the lower limit would be 30 + 8 + 20 = 58 and the upper
    // one, in a client 300 wide, 300 - 4 - 30 = 266. A position of 150 lies between them and
    // stays.
    struct Case {
      int x;
      int expected;
    } cases[] = {
        {0, w + 2 * 4 + 20},
        {150, 150},
        {client.Width(), client.Width() - 2 * 2 - w},
    };
    for (const Case& c : cases) {
      // The method corrects its argument in place, so each case works on a copy.
      int x = c.x;
      list->adjustFirstColWidth(x);
      EXPECT_EQ(x, c.expected) << language << " from " << c.x;
    }
  }
}

TEST_F(PropGridTest, WiderListMovesTheSeparatorByHalfTheGrowth) {
  CPropListItem::setFirstColWidth(80);
  // The list grows from 300 to 400, and half of the 100 goes to the first column: 80 + 50 = 130.
  list->SetWindowPosEx(CRect(10, 10, 410, 210));
  EXPECT_EQ(CPropListItem::getFirstColWidth(), 130);
  // Shrinking by 300 would take 150 off and give -20, so the lower limit applies.
  list->SetWindowPosEx(CRect(10, 10, 110, 210));
  EXPECT_EQ(CPropListItem::getFirstColWidth(), 30);  // never narrower than 30
  // The width is static and outlives this list, so it is put back.
  CPropListItem::setFirstColWidth(80);
}

TEST_F(PropGridTest, RightClickReachesTheParentInItsCoordinates) {
  group(L"A", {cell(1, L"One", OdGiVariant(1.0))});
  zarnMouse(list->m_hWnd, WM_RBUTTONDOWN, POINT{5, 6}, MK_RBUTTON);
  ASSERT_EQ(parent.rightClicks.size(), 1u);
  // The list's corner is at (10, 10) in the parent, so (5, 6) must arrive as (15, 16).
  EXPECT_EQ(parent.rightClicks[0], CPoint(15, 16));
}

TEST_F(PropGridTest, HeadRowsAreAnnouncedToTheParentWhilePainting) {
  group(L"A", {cell(1, L"One", OdGiVariant(1.0))});
  group(L"B", {cell(2, L"Two", OdGiVariant(1.0))});
  paint();
  std::vector<WPARAM> rows(parent.headPaints.begin(), parent.headPaints.end());
  // The heads are rows 0 and 2. They are searched for instead of comparing the whole vector, since
  // a row may be painted more than once.
  EXPECT_NE(std::find(rows.begin(), rows.end(), 0u), rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), 2u), rows.end());
}

TEST_F(PropGridTest, CellWithoutRecordEntryShowsNothingAndReportsNoIndex) {
  // Two ways to have no entry: this cell has no record at all, the other asks for entry 3 of a
  // record that holds only entry 0.
  auto* lone = new CKvPropertyEditTButton(list.get());
  auto* outside = new CKvPropertyEditTButton(list.get());
  outside->setPropertyValueIndex(3);
  outside->setPropertyValue(record(5, L"Only", OdGiVariant(1.0)));
  group(L"A", {lone, outside});
  paint();
  EXPECT_FALSE(lone->getValueStatic().IsWindowVisible());
  EXPECT_FALSE(outside->getValueStatic().IsWindowVisible());
  list->setFocused(2, 1);
  // The record does have id 5, but without a valid entry the cell must not report it.
  EXPECT_EQ(list->GetAllItemIndex(), -1);
  EXPECT_EQ(outside->GetValue(), 0);
}

}  // namespace

namespace {

TEST(PropGridMetrics, ScaleFromNinetySixDotsPerInch) {
  // 120 dots are 1.25 times 96: 21 gives 26.25 and is shown as 26, 80 gives 100, and the gap of 3
  // gives 3.75 and rounds up to 4.
  zarnSetDpi(120);
  CPropListItem::scaleMetrics();
  EXPECT_EQ(CPropListItem::getHeadHeight(), 26);
  EXPECT_EQ(CPropListItem::getFirstColWidth(), 100);
  EXPECT_EQ(CPropListItem::getItemGapSpace(), 4);
  EXPECT_EQ(CPropListSubItem::getItemHeight(), 26);
  // The metrics are static, so they go back to 96 dots per inch; tests run later in the same
  // process count on rows of 21 pixels.
  zarnSetDpi(96);
  CPropListItem::scaleMetrics();
  EXPECT_EQ(CPropListItem::getHeadHeight(), 21);
  EXPECT_EQ(CPropListSubItem::getItemHeight(), 21);
}

}  // namespace
