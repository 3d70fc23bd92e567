// Tree views through CTreeCtrl, toolbars through CToolBar, and the menu
// calls that build and read pop-up menus with sub-menus.
#include "WndTestSupport.h"

#include <mfc/Menu.h>
#include <mfc/ToolBar.h>
#include <mfc/TreeCtrl.h>

#include <chrono>
#include <vector>

namespace {

// Logs the two selection notifications of its tree in the order they arrive, and can veto a change
// by answering 1 to the first.
class TreeParent : public CWnd {
 public:
  CTreeCtrl tree;
  std::vector<std::string> log;
  bool refuseSelection = false;
  void OnSelChanging(NMHDR*, LRESULT* result) {
    log.push_back("changing");
    *result = refuseSelection ? 1 : 0;
  }
  void OnSelChanged(NMHDR* header, LRESULT*) {
    // The notification header is the first member of NMTREEVIEW, so the pointer can be cast to
    // reach the newly selected item.
    const auto* nm = reinterpret_cast<NMTREEVIEW*>(header);
    log.push_back("changed " + zarnToUtf8(tree.GetItemText(nm->itemNew.hItem).GetString()));
  }
  DECLARE_MESSAGE_MAP()
};

// The 7 in both entries has to match the control id given to tree.Create; with another id the
// handlers would not be called.
BEGIN_MESSAGE_MAP(TreeParent, CWnd)
  ON_NOTIFY(TVN_SELCHANGING, 7, &TreeParent::OnSelChanging)
  ON_NOTIFY(TVN_SELCHANGED, 7, &TreeParent::OnSelChanged)
END_MESSAGE_MAP()

class ToolBarParent : public CWnd {
 public:
  CToolBar bar;
  std::vector<UINT> commands;
  // A control's command carries its window handle in lParam, and the id in the low word of wParam.
  // Commands from the bar are recorded and end here; others go to the base class.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (lParam == reinterpret_cast<LPARAM>(bar.GetSafeHwnd())) {
      commands.push_back(LOWORD(wParam));
      return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
  }
};

class TreeToolBarMenuTest : public WindowTest {};

TEST_F(TreeToolBarMenuTest, TreeItemsInOrderWithParentsAndData) {
  TreeParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  ASSERT_TRUE(parent.tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 300, 200), &parent, 7));
  CTreeCtrl& tree = parent.tree;
  HTREEITEM model = tree.InsertItem(L"Model");
  HTREEITEM layout = tree.InsertItem(L"Layout1");
  // Inserted last but placed at the head, so the top level reads first, Model, Layout1.
  HTREEITEM first = tree.InsertItem(L"first", 0, 0, TVI_ROOT, TVI_FIRST);
  HTREEITEM view = tree.InsertItem(L"Sheet 2", layout);
  ASSERT_TRUE(model && layout && first && view);
  EXPECT_TRUE(tree.SetItemData(view, 42));

  // The count covers all levels: three top-level items and one child.
  EXPECT_EQ(tree.GetCount(), 4u);
  EXPECT_EQ(tree.GetRootItem(), first);
  EXPECT_EQ(tree.GetNextSiblingItem(first), model);
  EXPECT_EQ(tree.GetNextSiblingItem(model), layout);
  EXPECT_EQ(tree.GetNextSiblingItem(layout), nullptr);
  EXPECT_EQ(tree.GetChildItem(layout), view);
  EXPECT_EQ(tree.GetParentItem(view), layout);
  EXPECT_TRUE(tree.ItemHasChildren(layout));
  EXPECT_EQ(tree.GetItemData(view), 42u);
  EXPECT_EQ(tree.GetItemText(view), CStringW(L"Sheet 2"));
  // A text of any length comes back whole, as MFC's grows its buffer.
  const std::wstring longText(3000, L'x');
  ASSERT_TRUE(tree.SetItemText(first, longText.c_str()));
  EXPECT_EQ(std::wstring(tree.GetItemText(first).GetString()), longText);
  // With its terminator this text takes 256 characters, a length at which a buffer of that size is
  // exactly full.
  ASSERT_TRUE(tree.SetItemText(first, std::wstring(255, L'y').c_str()));
  EXPECT_EQ(tree.GetItemText(first).GetLength(), 255);

  // Deleting a parent takes its children with it.
  EXPECT_TRUE(tree.DeleteItem(layout));
  // Four items less layout and its child leave two.
  EXPECT_EQ(tree.GetCount(), 2u);
  EXPECT_TRUE(tree.DeleteAllItems());
  EXPECT_EQ(tree.GetCount(), 0u);
  EXPECT_EQ(tree.GetRootItem(), nullptr);
}

TEST_F(TreeToolBarMenuTest, SortChildrenOrdersOneLevelByTextIgnoringCase) {
  TreeParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  ASSERT_TRUE(parent.tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 7));
  CTreeCtrl& tree = parent.tree;
  HTREEITEM root = tree.InsertItem(L"root");
  // The children go in out of order at both levels, walls before Doors and zed before abc, so each
  // sort has something to change.
  HTREEITEM walls = tree.InsertItem(L"walls", root);
  HTREEITEM doors = tree.InsertItem(L"Doors", root);
  HTREEITEM zed = tree.InsertItem(L"zed", walls);
  HTREEITEM abc = tree.InsertItem(L"abc", walls);
  EXPECT_TRUE(tree.SortChildren(root));
  EXPECT_EQ(tree.GetChildItem(root), doors);
  EXPECT_EQ(tree.GetNextSiblingItem(doors), walls);
  // Sorting root's children moved walls as a whole; its own children keep their insertion order
  // until they are sorted themselves.
  EXPECT_EQ(tree.GetChildItem(walls), zed) << "one level only";
  EXPECT_TRUE(tree.SortChildren(walls));
  EXPECT_EQ(tree.GetChildItem(walls), abc);
}

// Siblings are linked as Windows links them: a walk along many, forwards
// and back, and their deletion take no time growing with the square of
// their number, and an item inserted or deleted on the way is walked past
// rightly.
TEST_F(TreeToolBarMenuTest, AWalkAlongManySiblingsStepsFromEachToTheNext) {
  TreeParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  ASSERT_TRUE(parent.tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 7));
  CTreeCtrl& tree = parent.tree;
  HTREEITEM root = tree.InsertItem(L"root");
  // If each step searched from the first sibling, one walk would take about 50000 * 50000 / 2, or
  // 1.25 billion, steps instead of 50000.
  constexpr int kSiblings = 50000;
  std::vector<HTREEITEM> items;
  for (int i = 0; i < kSiblings; ++i) items.push_back(tree.InsertItem(L"item", root));
  // The clock starts after the insertions, so the limit at the end covers the two walks, the edits
  // and the deletion, but not the building of the tree.
  const auto start = std::chrono::steady_clock::now();
  int forwards = 0;
  for (HTREEITEM item = tree.GetChildItem(root); item; item = tree.GetNextSiblingItem(item)) ++forwards;
  int backwards = 0;
  // Starts at the last item inserted, which is the last sibling, and ends when the item at the
  // head answers null.
  for (HTREEITEM item = items.back(); item; item = tree.GetPrevSiblingItem(item)) ++backwards;
  EXPECT_EQ(forwards, kSiblings);
  EXPECT_EQ(backwards, kSiblings);
  // A new head has to be linked both ways: its next is the old head, and the old head's previous
  // is the new one.
  HTREEITEM first = tree.InsertItem(L"first", root, TVI_FIRST);
  EXPECT_EQ(tree.GetNextSiblingItem(first), items[0]);
  EXPECT_EQ(tree.GetPrevSiblingItem(items[0]), first);
  EXPECT_EQ(tree.GetNextSiblingItem(items[0]), items[1]);
  // From here items[1] is a dead handle, so only its former neighbours are asked; they must now
  // point at each other.
  EXPECT_TRUE(tree.DeleteItem(items[1]));
  EXPECT_EQ(tree.GetNextSiblingItem(items[0]), items[2]);
  EXPECT_EQ(tree.GetPrevSiblingItem(items[2]), items[0]);
  EXPECT_EQ(tree.GetNextSiblingItem(items.back()), nullptr);
  EXPECT_EQ(tree.GetPrevSiblingItem(first), nullptr);
  EXPECT_TRUE(tree.DeleteAllItems());
  EXPECT_EQ(tree.GetChildItem(nullptr), nullptr);
  // A coarse bound, so that a slow machine passes while time growing with the square of the count
  // would stand out.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(TreeToolBarMenuTest, TreeSelectionAsksTheParentFirst) {
  TreeParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  ASSERT_TRUE(parent.tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 7));
  HTREEITEM a = parent.tree.InsertItem(L"A");
  HTREEITEM b = parent.tree.InsertItem(L"B");
  // The parent is asked, lets the change pass, and is then told of it: "changing" followed by
  // "changed A".
  EXPECT_TRUE(parent.tree.SelectItem(a));
  EXPECT_EQ(parent.tree.GetSelectedItem(), a);
  parent.refuseSelection = true;
  // The veto makes SelectItem fail, leaves A selected and stops the second notification, so the
  // log gains just one "changing".
  EXPECT_FALSE(parent.tree.SelectItem(b));
  EXPECT_EQ(parent.tree.GetSelectedItem(), a);
  EXPECT_EQ(parent.log, (std::vector<std::string>{"changing", "changed A", "changing"}));
}

TEST_F(TreeToolBarMenuTest, ToolBarButtonsSendTheirCommandsToTheParent) {
  ToolBarParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  ASSERT_TRUE(parent.bar.CreateEx(&parent));
  // The 0 makes a separator, which still takes an index: 101 is at 0, the separator at 1 and 102
  // at 2.
  const UINT ids[] = {101, 0, 102};
  ASSERT_TRUE(parent.bar.SetButtons(ids, 3));
  EXPECT_EQ(parent.bar.GetButtonCount(), 3);
  EXPECT_EQ(parent.bar.GetItemID(2), 102u);
  EXPECT_EQ(parent.bar.CommandToIndex(102), 2u);

  // Presses and releases the left button at the middle of a button. SendMessage returns after the
  // bar has handled it. The ASSERT inside leaves only the lambda, not the test.
  auto click = [&](int index) {
    CRect rect;
    ASSERT_TRUE(parent.bar.GetItemRect(index, &rect));
    const LPARAM at = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
    parent.bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    parent.bar.SendMessage(WM_LBUTTONUP, 0, at);
  };
  click(0);
  click(2);
  EXPECT_TRUE(parent.bar.EnableButton(102, FALSE));
  EXPECT_FALSE(parent.bar.IsButtonEnabled(102));
  click(2);  // a disabled button sends nothing
  // Three clicks give two commands, since the last one met a disabled button.
  EXPECT_EQ(parent.commands, (std::vector<UINT>{101, 102}));
}

TEST_F(TreeToolBarMenuTest, MenusInsertAndReadItemsAndSubMenus) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  CMenu sub;
  ASSERT_TRUE(sub.CreatePopupMenu());
  sub.AppendMenu(MF_STRING, 20, L"inner");
  menu.AppendMenu(MF_STRING, 10, L"ten");
  // Detach gives the sub-menu's handle up to the menu, which destroys it along with itself. Were
  // it kept, the destructor of sub would destroy it as well.
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), L"folder");
  // Goes in at position 0, so the top level becomes five, ten, folder.
  menu.InsertMenu(0, MF_BYPOSITION | MF_STRING, 5, L"five");
  // By command, 20 names an item rather than a position. The new item lands in the sub-menu next
  // to it, so the top level stays at 3 items and the folder grows to 2.
  menu.InsertMenu(20, MF_BYCOMMAND | MF_STRING, 15, L"before inner");  // found in the sub-menu

  EXPECT_EQ(menu.GetMenuItemCount(), 3);
  EXPECT_EQ(menu.GetMenuItemID(0), 5u);
  EXPECT_EQ(menu.GetMenuItemID(2), 0xFFFFFFFFu);  // a sub-menu has no id
  CMenu* folder = menu.GetSubMenu(2);
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(folder->GetMenuItemCount(), 2);
  EXPECT_EQ(folder->GetMenuItemID(0), 15u);
  CStringW text;
  // The answer is the text's length without its terminator, 5 for "inner", and a search by command
  // reaches into sub-menus.
  EXPECT_EQ(menu.GetMenuString(20, text, MF_BYCOMMAND), 5);
  EXPECT_EQ(text, CStringW(L"inner"));
  EXPECT_EQ(menu.GetMenuString(2, text, MF_BYPOSITION), 6);
  EXPECT_EQ(text, CStringW(L"folder"));
  // Room for three characters and the terminator, which "ten" fills exactly.
  wchar_t small[4];
  EXPECT_EQ(::GetMenuStringW(menu, 10, small, 4, MF_BYCOMMAND), 3);  // cut to the room
  EXPECT_EQ(std::wstring(small), L"ten");
  // The item at position 0 is a plain string, so it has no sub-menu to give.
  EXPECT_EQ(menu.GetSubMenu(0), nullptr);
}

}  // namespace

namespace {

// Draws the tree into a fresh bitmap and reads one pixel of it. The bitmap belongs to the caller,
// and has to be selected out of the device context before it can be deleted.
COLORREF treePixel(CTreeCtrl& tree, POINT at) {
  HBITMAP shot = zarnCompositeWindow(tree.GetSafeHwnd());
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ before = ::SelectObject(dc, shot);
  const COLORREF colour = ::GetPixel(dc, at.x, at.y);
  ::SelectObject(dc, before);
  ::DeleteDC(dc);
  ::DeleteObject(shot);
  return colour;
}

// How many pixels of the item's text rectangle have the colour.
int treeTextPixels(CTreeCtrl& tree, HTREEITEM item, COLORREF colour) {
  // TRUE asks for the rectangle around the text alone rather than the whole row; its right and
  // bottom edges lie outside it, as the loops assume.
  CRect text;
  tree.GetItemRect(item, &text, TRUE);
  HBITMAP shot = zarnCompositeWindow(tree.GetSafeHwnd());
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ before = ::SelectObject(dc, shot);
  // Only exact matches count, so pixels blended at the edges of letters are left out; callers
  // therefore ask for more than 0, not for a fixed number.
  int count = 0;
  for (int x = text.left; x < text.right; ++x)
    for (int y = text.top; y < text.bottom; ++y)
      if (::GetPixel(dc, x, y) == colour) ++count;
  ::SelectObject(dc, before);
  ::DeleteDC(dc);
  ::DeleteObject(shot);
  return count;
}

TEST_F(TreeToolBarMenuTest, TreeColoursAreTheSystemsUntilSetAndEachSetterAnswersTheFormer) {
  TreeParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  ASSERT_TRUE(parent.tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 7));
  CTreeCtrl& tree = parent.tree;
  HTREEITEM item = tree.InsertItem(L"Walls and doors");
  // All 32 bits set, which no RGB value can equal because its top byte is 0; the tree uses it to
  // mean that no colour was chosen.
  const COLORREF unset = static_cast<COLORREF>(-1);
  EXPECT_EQ(tree.GetBkColor(), unset);
  EXPECT_EQ(tree.GetTextColor(), unset);
  // This point lies near the lower right corner of the 300 x 200 tree, far from its single item at
  // the top, so it shows plain background.
  EXPECT_EQ(treePixel(tree, POINT{290, 190}), ::GetSysColor(COLOR_WINDOW));
  EXPECT_GT(treeTextPixels(tree, item, ::GetSysColor(COLOR_WINDOWTEXT)), 0);
  EXPECT_EQ(tree.SetBkColor(RGB(33, 40, 48)), unset);
  EXPECT_EQ(tree.SetTextColor(RGB(245, 245, 245)), unset);
  EXPECT_EQ(tree.GetBkColor(), RGB(33, 40, 48));
  EXPECT_EQ(treePixel(tree, POINT{290, 190}), RGB(33, 40, 48));
  EXPECT_GT(treeTextPixels(tree, item, RGB(245, 245, 245)), 0);
  // Setting the unset value answers the colour it replaces and brings the system's colour back.
  EXPECT_EQ(tree.SetBkColor(unset), RGB(33, 40, 48));
  EXPECT_EQ(treePixel(tree, POINT{290, 190}), ::GetSysColor(COLOR_WINDOW));
}

}  // namespace
