// BCMenu's tree: a template loaded with owner-drawn popups, items added,
// inserted, changed and taken out with their records, lookups by command
// and text, re-synchronising, and keyboard mnemonics.
#include <kitbase/ui/BCMenu.h>

#include <mfc/Exceptions.h>
#include <mfc/ExtensionModule.h>
#include <win32/Module.h>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr UINT kNestedMenu = 920;
constexpr UINT kMenuToolbar = 910;

// Shows the records of one level of the tree; a popup keeps its own. record() lends a pointer that
// the menu owns, so it must not be used once the item or the menu has been taken out.
class TreeMenu : public BCMenu {
 public:
  using BCMenu::GetMenuStart;
  using BCMenu::m_itemRecords;
  using BCMenu::m_loadedFromResource;
  using BCMenu::m_subMenuHandles;
  BCMenuData* record(int i) { return m_itemRecords[i]; }
  INT_PTR records() const { return m_itemRecords.GetSize(); }
};

// For a popup the system puts the number of its items in the high byte, so callers that compare
// flags must mask that off. A position that does not exist gives all bits set.
UINT stateOf(HMENU menu, UINT position) { return ::GetMenuState(menu, position, MF_BYPOSITION); }

class BCMenuTree : public ::testing::Test {
 protected:
  void SetUp() override {
    resources = ::LoadLibraryW(L"cmddialogtestres.dll");
    ASSERT_NE(resources, nullptr);
    before = AfxGetResourceHandle();
    AfxSetResourceHandle(resources);
  }
  void TearDown() override {
    AfxSetResourceHandle(before);
    ::FreeLibrary(resources);
  }
  HMODULE resources = nullptr;
  HINSTANCE before = nullptr;
};

TEST_F(BCMenuTree, TemplateMakesEveryPopupOwnerDrawnAndTheBarPlain) {
  TreeMenu menu;
  ASSERT_TRUE(menu.LoadMenuW(kNestedMenu));
  EXPECT_TRUE(menu.m_loadedFromResource);
  ASSERT_EQ(menu.GetMenuItemCount(), 2);
  // Without the mask the three items of the File popup would show up as 0x0300 beside MF_POPUP.
  EXPECT_EQ(stateOf(menu, 0) & 0xFFu, static_cast<UINT>(MF_POPUP)) << "a plain popup on the bar";
  EXPECT_EQ(stateOf(menu, 1), 0u) << "a plain string on the bar";
  CString text;
  menu.GetMenuString(0, text, MF_BYPOSITION);
  EXPECT_EQ(text, L"&File");

  // GetSubMenu returns a plain CMenu pointer. The cast proves that loading made a BCMenu for the
  // popup, without which its items could not be drawn.
  auto* file = dynamic_cast<BCMenu*>(menu.GetSubMenu(0));
  ASSERT_NE(file, nullptr) << "popups are BCMenu objects";
  ASSERT_EQ(file->GetMenuItemCount(), 3);
  EXPECT_EQ(stateOf(*file, 0), static_cast<UINT>(MF_OWNERDRAW));
  EXPECT_EQ(stateOf(*file, 1), static_cast<UINT>(MF_OWNERDRAW | MF_SEPARATOR));
  auto* more = dynamic_cast<BCMenu*>(file->GetSubMenu(2));
  ASSERT_NE(more, nullptr);
  auto* deep = dynamic_cast<BCMenu*>(more->GetSubMenu(1));
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->GetMenuItemCount(), 1);
  EXPECT_TRUE(BCMenu::IsMenu(deep->m_hMenu));
  EXPECT_TRUE(BCMenu::IsMenu(file));

  // The item data is the record, which draws from its text.
  const BCMenuData* exit = menu.FindMenuItem(502);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->GetString(), L"Exit");
  int position = -1;
  // The lookup by command goes down the tree and answers the menu that holds the item, here three
  // popups deep. The position counts within that menu, not from the root, and becomes -1 when
  // nothing is found.
  EXPECT_EQ(menu.FindMenuOption(502, position), deep);
  EXPECT_EQ(position, 0);
  // The lookup by text answers the record and not the menu, and the text is given with its
  // ampersand.
  EXPECT_EQ(menu.FindMenuOption(L"Clo&se"), more->FindMenuItem(501));
  EXPECT_EQ(menu.FindMenuOption("Exit"), exit);
  EXPECT_EQ(menu.GetSubBCMenu(L"More"), more);
  EXPECT_EQ(menu.GetSubMenu(L"&File"), file);
  EXPECT_EQ(menu.FindMenuOption(999, position), nullptr);
  EXPECT_EQ(position, -1);

  // Copied now, because deep must not be read after the tree is destroyed.
  const HMENU deepHandle = deep->m_hMenu;
  menu.DestroyMenu();
  EXPECT_FALSE(BCMenu::IsMenu(deepHandle)) << "the tree's handles are forgotten";
  EXPECT_EQ(menu.records(), 0);
}

TEST_F(BCMenuTree, AppendingAndInsertingKeepARecordPerItem) {
  TreeMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  EXPECT_TRUE(menu.AppendODMenuW(L"One", MF_OWNERDRAW, 10));
  // The text is not shown but stays in the separator's record, where GetMenuText finds it further
  // down.
  EXPECT_TRUE(menu.AppendMenuW(MF_CHECKED | MF_GRAYED, 0, L"ignored"));
  EXPECT_EQ(stateOf(menu, 1), static_cast<UINT>(MF_SEPARATOR | MF_OWNERDRAW)) << "id 0: a separator whatever the flags";
  EXPECT_TRUE(menu.AppendMenuA(MF_STRING, 11, "Two"));
  // Position -1 stands for the end of the menu.
  EXPECT_TRUE(menu.InsertODMenuW(static_cast<UINT>(-1), L"Last", MF_BYPOSITION, 12));
  EXPECT_TRUE(menu.InsertODMenuW(0, L"First", MF_BYPOSITION, 9));
  // With MF_BYCOMMAND the first argument names the item to insert before. An unknown one, as 99
  // next, inserts nothing.
  EXPECT_TRUE(menu.InsertMenuW(11, MF_BYCOMMAND, 13, L"Before two"));
  EXPECT_FALSE(menu.InsertMenuW(99, MF_BYCOMMAND, 14, L"Nowhere"));
  BCMenu* popup = menu.AppendODPopupMenuW(L"Popup");
  ASSERT_NE(popup, nullptr);
  popup->AppendODMenuW(L"Inner", MF_OWNERDRAW, 20);
  // Popups have to come through AppendODPopupMenuW, which makes the BCMenu object for them. MFC
  // throws its exceptions by pointer, hence the type caught here.
  EXPECT_THROW(menu.InsertODMenuW(static_cast<UINT>(-1), L"Bad", MF_BYPOSITION | MF_POPUP,
                                  reinterpret_cast<UINT_PTR>(::CreatePopupMenu())),
               CInvalidArgException*);

  // The calls build up 10, 0, 11, 12. Then 9 goes to the front and 13 before 11, which gives this
  // order. The popup is the seventh item and is left out, as it has no command id of its own.
  const struct {
    UINT id;
    const wchar_t* text;
  } expected[] = {{9, L"First"}, {10, L"One"}, {0, L"ignored"}, {13, L"Before two"}, {11, L"Two"}, {12, L"Last"}};
  ASSERT_EQ(menu.GetMenuItemCount(), 7);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(menu.GetMenuItemID(i), expected[i].id) << i;
    CString text;
    EXPECT_TRUE(menu.GetMenuText(static_cast<UINT>(i), text, MF_BYPOSITION));
    EXPECT_EQ(text, expected[i].text) << i;
  }
  CString text;
  // By command the search enters popups; by position it stays in this menu.
  EXPECT_TRUE(menu.GetMenuText(20, text, MF_BYCOMMAND));
  EXPECT_EQ(text, L"Inner");
  EXPECT_TRUE(menu.SetMenuText(20, L"Renamed", MF_BYCOMMAND));
  EXPECT_EQ(popup->FindMenuItem(20)->GetString(), L"Renamed");
  EXPECT_FALSE(menu.GetMenuText(99, text, MF_BYPOSITION));
  EXPECT_FALSE(menu.GetMenuText(99, text, MF_BYCOMMAND));
}

// The same command sits in two popups, so a change that stopped at the first hit would leave the
// second with its old text.
TEST_F(BCMenuTree, ModifyingByCommandReachesEveryItemOfIt) {
  TreeMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  BCMenu* first = menu.AppendODPopupMenuW(L"A");
  BCMenu* second = menu.AppendODPopupMenuW(L"B");
  first->AppendODMenuW(L"copy", MF_OWNERDRAW, 30);
  second->AppendODMenuW(L"copy", MF_OWNERDRAW, 30);
  EXPECT_TRUE(menu.ModifyODMenuW(L"changed", 30, -1));
  EXPECT_EQ(first->FindMenuItem(30)->GetString(), L"changed");
  EXPECT_EQ(second->FindMenuItem(30)->GetString(), L"changed");

  const INT_PTR before = menu.records();
  // After such a failure the menu holds more records than items, so a record's index need no
  // longer match a position.
  EXPECT_FALSE(menu.ModifyODMenuW(L"ghost", 31, -1));
  EXPECT_EQ(menu.records(), before + 1) << "the record made for it stays";

  // The second argument is now the present text of the item to change and no longer a command id.
  EXPECT_TRUE(menu.ModifyODMenuA("by text", "changed", -1));
  EXPECT_FALSE(menu.ModifyODMenuW(L"x", L"no such text", -1));
}

TEST_F(BCMenuTree, TakingOutItemsAndTheirRecords) {
  TreeMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendODMenuW(L"a", MF_OWNERDRAW, 40);
  menu.AppendODMenuW(L"", MF_OWNERDRAW, 0);
  menu.AppendODMenuW(L"b", MF_OWNERDRAW, 41);
  menu.AppendODMenuW(L"c", MF_OWNERDRAW, 42);
  // The separator at position 1 goes along with "b" at position 2, which leaves 40 and 42. A text
  // that is not found gives -1 and takes nothing out.
  EXPECT_EQ(menu.DeleteMenu(L"b", BCMenu::BCMENU_TAIL), 2);
  ASSERT_EQ(menu.GetMenuItemCount(), 2) << "the item and the one before it";
  EXPECT_EQ(menu.GetMenuItemID(0), 40u);
  EXPECT_EQ(menu.GetMenuItemID(1), 42u);
  EXPECT_EQ(menu.records(), 2);
  EXPECT_EQ(menu.DeleteMenu(L"zz", BCMenu::BCMENU_BOTH), -1);
  EXPECT_TRUE(menu.DeleteMenu(42, MF_BYCOMMAND));
  EXPECT_EQ(menu.records(), 1);

  // A separator whose record has text: DeleteMenu keeps the record, RemoveMenu takes both.
  menu.AppendODMenuW(L"", MF_OWNERDRAW, 0);
  menu.record(1)->SetWideString(L"labelled");
  EXPECT_TRUE(menu.DeleteMenu(1, MF_BYPOSITION));
  EXPECT_EQ(menu.records(), 2);
  menu.AppendODMenuW(L"", MF_OWNERDRAW, 0);
  // The record kept by DeleteMenu still sits at index 1, so the new separator's record is at 2
  // although its item is at position 1.
  menu.record(2)->SetWideString(L"labelled");
  EXPECT_TRUE(menu.RemoveMenu(1, MF_BYPOSITION));
  EXPECT_EQ(menu.GetMenuItemCount(), 1);
}

TEST_F(BCMenuTree, DeletingAPopupTakesItsTreeAlong) {
  TreeMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  BCMenu* popup = menu.AppendODPopupMenuW(L"P");
  popup->AppendODMenuW(L"x", MF_OWNERDRAW, 50);
  // The handle is kept by value, since the popup object must not be touched after the deletion.
  const HMENU handle = popup->m_hMenu;
  EXPECT_TRUE(BCMenu::IsMenu(handle));
  EXPECT_TRUE(menu.DeleteMenu(0, MF_BYPOSITION));
  EXPECT_FALSE(BCMenu::IsMenu(handle));
  // BCMenu::IsMenu asks for the handles the class knows, ::IsMenu asks the system. Both must deny
  // it, or a handle leaked or a stale entry stayed.
  EXPECT_FALSE(::IsMenu(handle));
  EXPECT_EQ(menu.records(), 0);
  EXPECT_EQ(menu.m_subMenuHandles.GetSize(), 0);
}

TEST_F(BCMenuTree, ResynchronisesWithChangesBehindItsBack) {
  TreeMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendODMenuW(L"kept", MF_OWNERDRAW, 60);
  ::AppendMenuW(menu, MF_STRING, 61, L"&Second");
  ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  ::InsertMenuW(menu, 0, MF_BYPOSITION | MF_STRING, 59, L"zeroth");
  // The system calls above made no records, so just item 60 has one. Synchronising keeps it, makes
  // records for the other three in the order of the items and turns those items owner-drawn.
  menu.SynchronizeMenu();
  ASSERT_EQ(menu.records(), 4);
  const struct {
    UINT_PTR id;
    const wchar_t* text;
  } expected[] = {{59, L"zeroth"}, {60, L"kept"}, {61, L"&Second"}, {0, L""}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(menu.record(i)->commandId, expected[i].id) << i;
    EXPECT_EQ(menu.record(i)->GetString(), expected[i].text) << i;
    EXPECT_NE(stateOf(menu, static_cast<UINT>(i)) & MF_OWNERDRAW, 0u) << i;
  }
  EXPECT_EQ(stateOf(menu, 3) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
}

// MF_BYCOMMAND is 0, so flags that lack MF_BYPOSITION are read as a command. Refreshing the
// separator at position 1 with such flags would hit the item of command 1 at position 2, which is
// why the test uses that id.
TEST_F(BCMenuTree, SeparatorRecordsAreRefreshedByPosition) {
  TreeMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendODMenuW(L"zero", MF_OWNERDRAW, 5);
  menu.AppendODMenuW(L"", MF_OWNERDRAW, 0);  // its record keeps no MF_BYPOSITION
  menu.AppendODMenuW(L"one", MF_OWNERDRAW, 1);
  menu.SynchronizeMenu();
  EXPECT_EQ(menu.GetMenuItemID(2), 1u) << "the item of command 1 is not taken for position 1";
  EXPECT_EQ(menu.FindMenuItem(1)->GetString(), L"one");
  EXPECT_EQ(stateOf(menu, 1), static_cast<UINT>(MF_SEPARATOR | MF_OWNERDRAW));
}

// The menu has one item but no records, so position 1 lies beyond the end of the record list. The
// new record gets index 0, and index and position differ until the menu is synchronised.
TEST_F(BCMenuTree, InsertingPastTheRecordsAppendsTheRecord) {
  TreeMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  ::AppendMenuW(menu, MF_STRING, 70, L"plain, no record");
  EXPECT_TRUE(menu.InsertODMenuW(1, L"after", MF_BYPOSITION, 71));
  ASSERT_EQ(menu.records(), 1) << "no empty record before it";
  EXPECT_EQ(menu.record(0)->GetString(), L"after");
}

TEST_F(BCMenuTree, MnemonicsAnswerTheItemToRun) {
  TreeMenu menu;
  ASSERT_TRUE(menu.LoadMenuW(kNestedMenu));
  CMenu* more = menu.GetSubBCMenu(L"More");
  // The answer has the form WM_MENUCHAR expects: the item's position in the low word and 2, the
  // order to execute it, in the high word. "Clo&se" is at position 0 and matches in either case.
  // No match, or flags without MF_POPUP, gives 0.
  const struct {
    UINT character;
    UINT flags;
    CMenu* target;
    LRESULT answer;
  } cases[] = {
      {'S', MF_POPUP, more, MAKELRESULT(0, 2)},
      {'s', MF_POPUP, more, MAKELRESULT(0, 2)},
      {'Q', MF_POPUP, more, 0},
      {'S', 0, more, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(BCMenu::FindKeyboardShortcut(c.character, c.flags, c.target), c.answer);
  CMenu plain;
  plain.CreatePopupMenu();
  // The text has a fitting mnemonic, so the 0 comes from the menu's type and not from a failed
  // search.
  plain.AppendMenu(MF_STRING, 1, L"&Save");
  EXPECT_EQ(BCMenu::FindKeyboardShortcut('S', MF_POPUP, &plain), 0) << "not a BCMenu";
}

TEST_F(BCMenuTree, ToolbarImagesGoToTheCommandsTheMenuHas) {
  TreeMenu menu;
  ASSERT_TRUE(menu.LoadMenuW(kNestedMenu));
  EXPECT_TRUE(menu.LoadToolbar(kMenuToolbar));
  const BCMenuData* open = menu.FindMenuItem(500);
  const BCMenuData* close = menu.FindMenuItem(501);
  ASSERT_NE(open, nullptr);
  ASSERT_NE(close, nullptr);
  // The index is used as a subscript next, and -1 for no image would lie outside the array.
  ASSERT_GE(open->sharedImageIndex, 0);
  EXPECT_EQ(BCMenu::m_AllImagesID[open->sharedImageIndex], 500);
  EXPECT_EQ(BCMenu::m_AllImagesID[close->sharedImageIndex], 501);
  EXPECT_FALSE(menu.LoadToolbar(999));
  const UINT both[] = {kMenuToolbar, 999};
  // One toolbar that cannot be loaded makes the whole call fail, even though the first id is good.
  EXPECT_FALSE(menu.LoadToolbars(both, 2));
}

}  // namespace
