// The property tree window, its items and its list: ids, notifications,
// focus, hit test, column, painting, mouse and keys.
#include "PropTreeTestSupport.h"

#include <mfc/Keyboard.h>

namespace {

// An item that counts its commits, as the kinds' editors would.
class CountingItem : public CPropTreeItem {
 public:
  int commits = 0;
  // Called by CommitChanges while the item is activated. Tests read the count to see that one
  // activation ends in a single commit.
  void OnCommit() override { ++commits; }
};

// Ids follow insertion order, and DeleteAllItems restarts them at 300. The parent hears of a
// deleted category before its child. The deleted items are compared as addresses only; don't
// dereference them here.
TEST_F(PropTreeTest, InsertedItemsGetIdsFrom300AndTheParentHearsOfEach) {
  CPropTreeItem* head = add(L"General");
  CPropTreeItem* row = add(L"Colour", head);
  EXPECT_EQ(head->GetCtrlID(), 300u);
  EXPECT_EQ(row->GetCtrlID(), 301u);
  EXPECT_EQ(row->GetParent(), head);
  EXPECT_EQ(row->GetPropOwner(), tree.get());
  EXPECT_TRUE(head->IsRootLevel());
  EXPECT_FALSE(row->IsRootLevel());
  EXPECT_EQ(tree->FindItem(301u), row);
  EXPECT_EQ(tree->FindItem(999u), nullptr);
  EXPECT_EQ(parent.itemsOf(PTN_INSERTITEM), (std::vector<CPropTreeItem*>{head, row}));
  EXPECT_EQ(tree->InsertItem(nullptr), nullptr);

  tree->DeleteAllItems();
  EXPECT_EQ(tree->GetRootItem()->GetChild(), nullptr);
  EXPECT_EQ(parent.itemsOf(PTN_DELETEITEM), (std::vector<CPropTreeItem*>{head, row}));
  EXPECT_EQ(add(L"Again")->GetCtrlID(), 300u);
}

TEST_F(PropTreeTest, AParentThatKeepsADeletedItemGetsItBackUnlinked) {
  CPropTreeItem* head = category(L"General", 0);
  CPropTreeItem* kept = add(L"Kept", head);
  CPropTreeItem* last = add(L"Last", head);
  // Painting puts the new rows in the visible list with last after kept, so the null
  // GetNextVisible below shows a real unlinking.
  paint();
  tree->SetFocusedItem(kept);
  // Drops the notes from inserting and focusing, so the empty PTN_SELCHANGE check speaks of the
  // deletion alone.
  parent.notes.clear();
  // A nonzero answer to PTN_DELETEITEM means the parent keeps the item: the tree unlinks it, and
  // whoever answered must delete it.
  parent.replies[PTN_DELETEITEM] = 1;
  tree->DeleteItem(kept);
  EXPECT_EQ(head->GetChild(), last);
  EXPECT_EQ(tree->GetFocusedItem(), nullptr);
  EXPECT_TRUE(parent.itemsOf(PTN_SELCHANGE).empty());
  EXPECT_EQ(kept->GetPropOwner(), nullptr);
  EXPECT_EQ(kept->GetParent(), nullptr);
  EXPECT_EQ(kept->GetSibling(), nullptr);
  EXPECT_EQ(kept->GetNextVisible(), nullptr);
  EXPECT_FALSE(tree->IsItemVisible(kept));
  delete kept;  // ours now
  // Otherwise a delete notification sent during TearDown would still be answered with 1, leaving
  // items that nobody deletes.
  parent.replies.clear();
}

// The drawn order is first, its two rows, then second; the children of second are collapsed and
// take no part. A move past the end returns null, keeps the focus and sends nothing.
TEST_F(PropTreeTest, FocusMovesWalkTheRowsAsDrawn) {
  std::vector<CPropTreeItem*> rows;
  CPropTreeItem* first = category(L"A", 2, &rows);
  CPropTreeItem* second = category(L"B", 1);
  add(L"Hidden", second);
  second->Expand(FALSE);
  tree->UpdatedItems();
  paint();
  EXPECT_EQ(tree->FocusPrev(), second);  // nothing focused: the last visible row
  EXPECT_TRUE(second->IsSelected());
  EXPECT_EQ(parent.itemsOf(PTN_SELCHANGE), std::vector<CPropTreeItem*>{second});
  parent.notes.clear();
  EXPECT_EQ(tree->FocusNext(), nullptr);  // already the last
  EXPECT_EQ(tree->GetFocusedItem(), second);
  EXPECT_TRUE(parent.notes.empty());
  EXPECT_EQ(tree->FocusFirst(), first);
  EXPECT_EQ(tree->FocusNext(), rows[0]);
  EXPECT_FALSE(first->IsSelected());
  EXPECT_TRUE(rows[0]->IsSelected());
  EXPECT_EQ(tree->FocusLast(), second);
}

// At width 300 the column is held between 74 and 300 - 19 = 281. In a narrow window the upper
// limit wins over 74, so width 60 gives 41. At width 30 that limit would be 11, and 14 is stored
// instead.
TEST_F(PropTreeTest, SetColumnKeepsTheDividerInsideTheWindow) {
  const struct {
    int width;
    LONG asked;
    LONG stored;
  } cases[] = {
      {300, 20, 74},
      {300, 200, 200},
      {300, 290, 300 - 17 - 2},
      {60, 20, 60 - 17 - 2},
      {30, 20, 14},
  };
  for (const auto& c : cases) {
    tree->MoveWindow(0, 0, c.width, 300);
    tree->SetColumn(c.asked);
    EXPECT_EQ(tree->GetColumn(), c.stored) << c.width << " wide, asked " << c.asked;
  }
}

// The divider takes hits a little to either side: column - 2 and column + 1 belong to it, while
// column + 3 is already the value part. Categories answer label or attribute at those places.
TEST_F(PropTreeTest, HitTestTellsThePartsOfARow) {
  CPropTreeItem* head = category(L"General", 0);
  CPropTreeItem* row = add(L"Colour", head);
  CPropTreeItem* checked = add(L"Shown", head);
  checked->HasCheckBox();
  paint();
  const LONG column = tree->GetColumn();
  const struct {
    CPropTreeItem* item;
    int x;
    LONG hit;
  } cases[] = {
      {head, column + 1, HTPROPTREE_LABEL},  // a category has no divider
      {head, column + 3, HTPROPTREE_ATTRIBUTE},
      {row, column + 1, HTPROPTREE_COLUMN},
      {row, column - 2, HTPROPTREE_COLUMN},
      {row, column + 3, HTPROPTREE_ATTRIBUTE},
      {row, 40, HTPROPTREE_LABEL},
      {checked, 22, HTPROPTREE_CHECKBOX},
      {head, glyphX(), HTPROPTREE_EXPAND},
  };
  for (const auto& c : cases) EXPECT_EQ(tree->HitTest(at(c.item, c.x)), c.hit) << c.item->GetLabelText() << " at " << c.x;
  // Three rows of 20 starting at y = 3 end at 63, so y = 190 lies below them all.
  EXPECT_EQ(tree->HitTest(POINT{40, kTreeHeight - 10}), HTPROPTREE_NOWHERE);
  // A property row with a check box at document y = 40, indentation 0.
  EXPECT_EQ(checked->GetLocation().y, 43);
  // The row spans 43 to 63, so the 12-pixel box has 4 pixels above and below. The x of 22 used for
  // check box clicks falls inside 17 to 29.
  EXPECT_EQ(checked->GetCheckBoxRect(), CRect(17, 47, 29, 59));
}

TEST_F(PropTreeTest, OnlyTheTreesOwnCodesReachTheParent) {
  CPropTreeItem* item = add(L"A");
  parent.notes.clear();
  // Notification codes are negative numbers carried in a UINT, hence the cast. The codes listed
  // here are answered with 0 without asking the parent.
  for (int code : {-2, -1100, -1104, -1111, -1117}) EXPECT_EQ(tree->SendNotify(static_cast<UINT>(code), item), 0);
  EXPECT_TRUE(parent.notes.empty());
  parent.replies[PTN_ITEMEXPANDING] = 7;
  EXPECT_EQ(tree->SendNotify(PTN_ITEMEXPANDING, item), 7);
  // Without this style even the tree's own codes stop at the tree. The one note counted below
  // comes from the call before the style was removed.
  tree->ModifyStyle(kPropTreeNotify, 0);
  EXPECT_EQ(tree->SendNotify(PTN_ITEMEXPANDING, item), 0);
  EXPECT_EQ(parent.notes.size(), 1u);
  parent.replies.clear();
}

// The first CommitChanges ends the activation, so the second finds nothing to commit. A read-only
// item still runs OnCommit but sends no PTN_ITEMCHANGED.
TEST_F(PropTreeTest, ACommitRunsOnceAndReportsOnlyWritableItems) {
  auto* writable = add<CountingItem>(L"W");
  auto* readOnly = add<CountingItem>(L"R");
  readOnly->ReadOnly();
  parent.notes.clear();
  for (CountingItem* item : {writable, readOnly}) {
    item->Activate();
    EXPECT_TRUE(item->IsActivated());
    item->CommitChanges();
    item->CommitChanges();
    EXPECT_FALSE(item->IsActivated());
    EXPECT_EQ(item->commits, 1);
  }
  EXPECT_EQ(parent.itemsOf(PTN_ITEMCHANGED), std::vector<CPropTreeItem*>{writable});
}

// Each row is 20 high and a new item starts collapsed, so head counts 20 alone and 20 + 2 * 20 =
// 60 once expanded.
TEST_F(PropTreeTest, KindsAndHeights) {
  CPropTreeItem* head = add(L"Head");
  add(L"Child", head);
  add(L"Child", head);
  EXPECT_EQ(head->GetTotalHeight(), 20);  // collapsed
  head->Expand();
  EXPECT_EQ(head->GetTotalHeight(), 60);
  auto* edit = add<CPropTreeItemEdit>(L"E");
  auto* stat = add<CPropTreeItemStatic>(L"S");
  const struct {
    CPropTreeItem* item;
    DWORD itemClass;
  } cases[] = {{head, 1}, {edit, 2}, {stat, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.item->GetTreeItemClass(), kTreeItemPlain);
    EXPECT_EQ(c.item->GetItemClass(), c.itemClass);
  }
  EXPECT_TRUE(stat->IsReadOnly());
  EXPECT_STREQ(head->GetMulChar(), L"*多种*");
}

// The category and its nine rows take 200; the root's total is one height more, 220, and the
// scroll range adds another to reach 240.
TEST_F(PropTreeTest, OneCategoryOfNineRowsFitsAndTheRangeRunsTwoRowsPast) {
  tree->MoveWindow(0, 0, 300, 300);
  category(L"General", 9);
  // An offset that the resize must take back: with a page of 241 on a range of 0 to 240, the last
  // scroll position is 240 - 241 + 1 = 0.
  tree->SetOriginOffset(35);
  list().UpdateResize();
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  list().GetScrollInfo(SB_VERT, &info, SIF_ALL);
  EXPECT_EQ(tree->GetRootItem()->GetTotalHeight(), 220);
  EXPECT_EQ(info.nMax, 240);
  EXPECT_EQ(info.nPage, 241u);  // the page of 301 kept within the range, as Windows keeps it
  EXPECT_EQ(tree->GetOrigin().y, 0);
}

// A smaller window keeps the old buffer. Once either side outgrows it, the buffer is remade at the
// window's current size in both directions, so here the height goes from 200 to 160 while the
// width grows to 250.
TEST_F(PropTreeTest, TheBackBufferOnlyGrows) {
  EXPECT_EQ(list().GetBackBufferSize(), CSize(kTreeWidth, kTreeHeight));
  tree->MoveWindow(0, 0, kTreeWidth - 40, kTreeHeight - 40);
  EXPECT_EQ(list().GetBackBufferSize(), CSize(kTreeWidth, kTreeHeight));
  tree->MoveWindow(0, 0, kTreeWidth + 10, kTreeHeight - 40);
  EXPECT_EQ(list().GetBackBufferSize(), CSize(kTreeWidth + 10, kTreeHeight - 40));
}

TEST_F(PropTreeTest, TheWheelScrollsOneLineWhateverItsDelta) {
  // 31 rows of 20 are far taller than the 200-pixel window, which leaves room to scroll.
  category(L"General", 30);
  paint();
  // The signed delta travels in the high word of wParam. -720 is six notches of 120, yet the
  // origin moves by one row of 20.
  zarnMouse(list().m_hWnd, WM_MOUSEWHEEL, POINT{50, 50}, MAKEWPARAM(0, static_cast<WORD>(-720)));
  EXPECT_EQ(tree->GetOrigin().y, 20);
  zarnMouse(list().m_hWnd, WM_MOUSEWHEEL, POINT{50, 50}, MAKEWPARAM(0, 120));
  EXPECT_EQ(tree->GetOrigin().y, 0);
}

TEST_F(PropTreeTest, PaintingDrawsTabsRowsAndTheVisibleList) {
  std::vector<CPropTreeItem*> rows;
  CPropTreeItem* head = category(L"General", 2, &rows);
  CPropTreeItem* closed = category(L"Closed", 1);
  closed->Expand(FALSE);
  tree->UpdatedItems();
  paint();
  std::vector<CPropTreeItem*> drawn;
  for (CPropTreeItem* item = tree->GetVisibleList(); item; item = item->GetNextVisible()) drawn.push_back(item);
  EXPECT_EQ(drawn, (std::vector<CPropTreeItem*>{head, rows[0], rows[1], closed}));
  EXPECT_EQ(CPoint(rows[0]->GetLocation()), CPoint(0, 23));
  EXPECT_EQ(closed->GetLocation().y, 63);
  // The value part starts 2 past the divider and ends at 240 - 4 = 236. Rows stack without gaps:
  // this one ends at 63, where closed begins.
  EXPECT_EQ(rows[1]->GetRect(), CRect(tree->GetColumn() + 2, 43, kTreeWidth - 2 - 2, 63));

  CDC* dc = list().GetDC();
  // y = 15 lies in the category's row (3 to 23) and y = 33 in the first property row (23 to 43). A
  // COLORREF reads 0xBBGGRR, so 0x984E00 below is a blue.
  const COLORREF tab = dc->GetPixel(20, 15);
  const COLORREF value = dc->GetPixel(kTreeWidth - 20, 33);
  list().ReleaseDC(dc);
  EXPECT_EQ(tab, 0xA8A8A8u);
  EXPECT_EQ(value, 0xFFFFFFu);
  tree->SetFocusedItem(head);
  head->Select();
  paint();
  dc = list().GetDC();
  EXPECT_EQ(dc->GetPixel(20, 15), 0x984E00u);
  list().ReleaseDC(dc);
}

TEST_F(PropTreeTest, ALongCategoryTitleIsCutWithDots) {
  // The bold title's pixels end well before the glyph when it is cut.
  CPropTreeItem* shortHead = category(L"Short", 0);
  CPropTreeItem* longHead = category(L"A title much too long for this narrow tree window", 0);
  paint();
  // Finds the largest x holding a pixel in the window text colour, or -1 if there is none. The
  // scan stops at x = 210, short of the expand glyph around 223.
  auto rightmostInk = [&](CPropTreeItem* item) {
    CDC* dc = list().GetDC();
    const int y0 = static_cast<int>(item->GetLocation().y) + 4;
    int last = -1;
    for (int x = 10; x < kTreeWidth - 30; ++x)
      for (int y = y0; y < y0 + 16; ++y)
        if (dc->GetPixel(x, y) == ::GetSysColor(COLOR_WINDOWTEXT)) last = x;
    list().ReleaseDC(dc);
    return last;
  };
  const int shortEnd = rightmostInk(shortHead);
  const int longEnd = rightmostInk(longHead);
  EXPECT_GT(shortEnd, 10);
  EXPECT_GT(longEnd, shortEnd);
  EXPECT_LT(longEnd, kTreeWidth / 2 + 40);  // about half the title plus the dots
}

// ---------------------------------------------------------------- mouse and keys

TEST_F(PropTreeTest, APressOnAReadOnlyRowOrACategorySelectsWithoutAnEditor) {
  CPropTreeItem* head = category(L"General", 0);
  auto* locked = add<CountingItem>(L"Locked", head);
  locked->ReadOnly();
  auto* open = add<CountingItem>(L"Open", head);
  // The rows were added after category() made its own UpdatedItems call, so the tree has to be
  // told again before painting.
  tree->UpdatedItems();
  paint();
  for (CPropTreeItem* item : {static_cast<CPropTreeItem*>(locked), head}) {
    click(at(item, kTreeWidth - 40));
    EXPECT_EQ(tree->GetFocusedItem(), item);
    EXPECT_TRUE(item->IsSelected());
    EXPECT_FALSE(item->IsActivated());
  }
  // A nonzero answer to PTN_PROPCLICK keeps the editor from opening; the same click works once the
  // reply is cleared.
  parent.replies[PTN_PROPCLICK] = 1;  // the parent refuses
  click(at(open, kTreeWidth - 40));
  EXPECT_FALSE(open->IsActivated());
  parent.replies.clear();
  click(at(open, kTreeWidth - 40));
  EXPECT_TRUE(open->IsActivated());
  click(at(locked, kTreeWidth - 40));  // the open editor commits first
  EXPECT_EQ(open->commits, 1);
}

// The focused row would vanish with the collapse, so the focus goes up to the category. The parent
// hears two changes: null as the row loses the focus, then head.
TEST_F(PropTreeTest, CollapsingTheCategoryOfTheFocusedRowMovesTheFocusToIt) {
  std::vector<CPropTreeItem*> rows;
  CPropTreeItem* head = category(L"General", 2, &rows);
  paint();
  click(at(rows[1], 40));
  parent.notes.clear();
  click(at(head, glyphX()));
  zarnPumpMessages();
  EXPECT_FALSE(head->IsExpanded());
  EXPECT_EQ(parent.itemsOf(PTN_SELCHANGE), (std::vector<CPropTreeItem*>{nullptr, head}));
  EXPECT_EQ(tree->GetFocusedItem(), head);
  EXPECT_FALSE(rows[1]->IsSelected());
}

TEST_F(PropTreeTest, DoubleClicksOnACategoryToggleItByWhereTheyLand) {
  CPropTreeItem* head = category(L"General", 2);
  paint();
  const POINT glyph = at(head, glyphX());
  const POINT title = at(head, 40);
  // Windows sends a press, then the double click in place of the second press.
  press(glyph);
  zarnMouse(list().m_hWnd, WM_LBUTTONDBLCLK, glyph, MK_LBUTTON);
  EXPECT_TRUE(head->IsExpanded());
  press(title);
  zarnMouse(list().m_hWnd, WM_LBUTTONDBLCLK, title, MK_LBUTTON);
  EXPECT_FALSE(head->IsExpanded());
  // A nonzero reply vetoes the change, so the category stays collapsed.
  parent.replies[PTN_ITEMEXPANDING] = 1;
  zarnMouse(list().m_hWnd, WM_LBUTTONDBLCLK, title, MK_LBUTTON);
  EXPECT_FALSE(head->IsExpanded());
  parent.replies.clear();
}

TEST_F(PropTreeTest, TheCheckBoxTogglesAndIsReported) {
  CPropTreeItem* head = category(L"General", 0);
  CPropTreeItem* row = add(L"Shown", head);
  row->HasCheckBox();
  paint();
  parent.notes.clear();
  click(at(row, 22));
  EXPECT_TRUE(row->IsChecked());
  EXPECT_EQ(parent.itemsOf(PTN_CHECKCLICK), std::vector<CPropTreeItem*>{row});
  EXPECT_EQ(tree->GetFocusedItem(), nullptr);  // a toggle does not select
}

TEST_F(PropTreeTest, DraggingTheDividerMovesTheColumn) {
  std::vector<CPropTreeItem*> rows;
  category(L"General", 1, &rows);
  paint();
  const int column = tree->GetColumn();
  press(at(rows[0], column));
  EXPECT_TRUE(list().IsDragging());
  // 120 lies within the limits SetColumn keeps for this width, 74 to 240 - 19 = 221, so the column
  // lands exactly under the mouse.
  zarnMouse(list().m_hWnd, WM_MOUSEMOVE, at(rows[0], 120), MK_LBUTTON);
  zarnMouse(list().m_hWnd, WM_LBUTTONUP, at(rows[0], 120), 0);
  EXPECT_FALSE(list().IsDragging());
  EXPECT_EQ(tree->GetColumn(), 120);
  // A nonzero answer to PTN_COLUMNCLICK stops the drag before it begins.
  parent.replies[PTN_COLUMNCLICK] = 1;
  press(at(rows[0], 120));
  EXPECT_FALSE(list().IsDragging());
  parent.replies.clear();
}

TEST_F(PropTreeTest, KeysMoveTheFocusAndExpandOrCollapse) {
  std::vector<CPropTreeItem*> rows;
  CPropTreeItem* head = category(L"General", 2, &rows);
  paint();
  list().SetFocus();
  key(VK_HOME);
  EXPECT_EQ(tree->GetFocusedItem(), head);
  key(VK_LEFT);  // collapses
  EXPECT_FALSE(head->IsExpanded());
  // Focus moves walk the rows as last drawn, so the test repaints after each collapse or expand
  // before pressing the next key.
  paint();
  key(VK_RIGHT);  // expands
  EXPECT_TRUE(head->IsExpanded());
  paint();
  key(VK_RIGHT);  // nothing more to expand: moves down
  EXPECT_EQ(tree->GetFocusedItem(), rows[0]);
  key(VK_END);
  EXPECT_EQ(tree->GetFocusedItem(), rows[1]);
  key(VK_UP);
  EXPECT_EQ(tree->GetFocusedItem(), rows[0]);
  key(VK_RETURN);
  EXPECT_TRUE(rows[0]->IsActivated());
}

TEST_F(PropTreeTest, TabActivatesTheNextRowAndStopsAtTheLast) {
  std::vector<CPropTreeItem*> rows;
  category(L"General", 2, &rows);
  paint();
  list().SetFocus();
  parent.notes.clear();
  key(VK_TAB);  // nothing focused: only the default handling
  EXPECT_EQ(tree->GetFocusedItem(), nullptr);
  EXPECT_TRUE(parent.notes.empty());
  tree->SetFocusedItem(rows[0]);
  key(VK_TAB);
  EXPECT_EQ(tree->GetFocusedItem(), rows[1]);
  EXPECT_TRUE(rows[1]->IsActivated());
  // Leaves just what the last Tab sends: the commit's PTN_ITEMCHANGED, with no PTN_SELCHANGE since
  // the focus stays.
  parent.notes.clear();
  key(VK_TAB);  // the last row: the editor commits, nothing moves
  EXPECT_EQ(tree->GetFocusedItem(), rows[1]);
  EXPECT_EQ(parent.codes(), std::vector<UINT>{PTN_ITEMCHANGED});
}

TEST_F(PropTreeTest, DisabledInputIgnoresClicksAndKeys) {
  std::vector<CPropTreeItem*> rows;
  CPropTreeItem* head = category(L"General", 1, &rows);
  paint();
  tree->DisableInput();
  EXPECT_FALSE(parent.IsWindowEnabled());
  parent.notes.clear();
  // Sent straight to the list, since Windows would not deliver mouse or keyboard input to a
  // disabled window. This way the list's own refusal is tested; (40, 30) is on the property row.
  list().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 30));
  list().SendMessage(WM_KEYDOWN, VK_HOME, 1);
  EXPECT_EQ(tree->GetFocusedItem(), nullptr);
  EXPECT_TRUE(head->IsExpanded());
  EXPECT_TRUE(parent.notes.empty());
  tree->DisableInput(FALSE);
  EXPECT_TRUE(parent.IsWindowEnabled());
}

}  // namespace
