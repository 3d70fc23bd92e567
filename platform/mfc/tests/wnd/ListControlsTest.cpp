// Combo boxes and list boxes: their messages as tables, error answers
// included, and what the user's picks tell the parent.
#include "WndTestSupport.h"

namespace {

// One row of a message table. The text pointer is sent unchanged as lParam, so rows for messages
// that take a number there carry that number cast to a pointer.
struct Step {
  UINT message;
  WPARAM wParam;
  const wchar_t* text;  // passed as lParam when not null
  LRESULT expected;
};

class ListControlsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    m_top = makeTopLevel();
  }
  void TearDown() override {
    ::DestroyWindow(m_top);
    WindowTest::TearDown();
  }
  // The id goes through the menu parameter, which holds the control id for a child window. The
  // controls are destroyed along with m_top in TearDown.
  HWND make(LPCWSTR className, DWORD style, int id = 10) {
    return ::CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, 10, 10, 150, 120, m_top,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
  }
  // Sends the rows in order to one control, so each row depends on the state left by those before
  // it. A mismatch does not stop the run; the step number, counted from 0, tells which row failed
  // first.
  static void run(HWND control, const std::vector<Step>& steps) {
    int n = 0;
    for (const Step& s : steps) {
      const LRESULT got = ::SendMessageW(control, s.message, s.wParam, reinterpret_cast<LPARAM>(s.text));
      EXPECT_EQ(got, s.expected) << "step " << n << " message 0x" << std::hex << s.message;
      ++n;
    }
  }
  static std::wstring itemText(HWND combo, int index) {
    // The message carries no buffer size, so test strings must stay below 64 characters. The zero
    // fill makes a failed read come out as an empty string.
    wchar_t buffer[64] = {};
    ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    return buffer;
  }
  HWND m_top = nullptr;
};

// The meaning of -1 depends on the message: a search begins at the first item, an insertion goes
// to the end, and setting the selection clears it.
const WPARAM kAll = static_cast<WPARAM>(-1);

TEST_F(ListControlsTest, ComboBoxMessages) {
  HWND combo = make(L"ComboBox", CBS_DROPDOWNLIST);
  // The list grows to Beta, alpha, then Gamma goes in front and Delta at the end: Gamma 0, Beta 1,
  // alpha 2, Delta 3. The later indexes rely on this order. Index 9 lies past the end and is
  // refused without adding anything, so the count stays 4. Deleting Gamma leaves three items,
  // which makes index 3 invalid.
  run(combo, {
                 {CB_GETCOUNT, 0, nullptr, 0},
                 {CB_GETCURSEL, 0, nullptr, CB_ERR},
                 {CB_ADDSTRING, 0, L"Beta", 0},
                 {CB_ADDSTRING, 0, L"alpha", 1},  // unsorted: at the end
                 {CB_INSERTSTRING, 0, L"Gamma", 0},
                 {CB_INSERTSTRING, kAll, L"Delta", 3},
                 {CB_INSERTSTRING, 9, L"Nowhere", CB_ERR},
                 {CB_GETCOUNT, 0, nullptr, 4},
                 {CB_FINDSTRING, kAll, L"al", 2},  // prefix, any case
                 {CB_FINDSTRING, kAll, L"AL", 2},
                 {CB_FINDSTRING, 2, L"al", 2},  // starts after the item, wraps round
                 {CB_FINDSTRING, kAll, L"", CB_ERR},
                 {CB_FINDSTRING, kAll, L"zeta", CB_ERR},
                 {CB_FINDSTRINGEXACT, kAll, L"bet", CB_ERR},
                 {CB_FINDSTRINGEXACT, kAll, L"BETA", 1},
                 {CB_SELECTSTRING, kAll, L"d", 3},
                 {CB_GETCURSEL, 0, nullptr, 3},
                 {CB_SELECTSTRING, kAll, L"zeta", CB_ERR},
                 {CB_GETCURSEL, 0, nullptr, 3},  // a failed search keeps the selection
                 {CB_SETCURSEL, 1, nullptr, 1},
                 {CB_SETCURSEL, 7, nullptr, CB_ERR},
                 {CB_GETCURSEL, 0, nullptr, CB_ERR},  // and clears it
                 {CB_GETLBTEXTLEN, 2, nullptr, 5},
                 {CB_GETLBTEXTLEN, 4, nullptr, CB_ERR},
                 {CB_SETITEMDATA, 1, nullptr, TRUE},
                 {CB_SETITEMDATA, 8, nullptr, CB_ERR},
                 {CB_GETITEMDATA, 8, nullptr, CB_ERR},
                 {CB_DELETESTRING, 0, nullptr, 3},
                 {CB_DELETESTRING, 3, nullptr, CB_ERR},
                 {CB_GETCOUNT, 0, nullptr, 3},
                 {CB_RESETCONTENT, 0, nullptr, CB_OKAY},
                 {CB_GETCOUNT, 0, nullptr, 0},
             });
}

TEST_F(ListControlsTest, ComboBoxSortsAndKeepsItemData) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, CRect(0, 0, 100, 100),
                           CWnd::FromHandle(m_top), 11));
  combo.AddString(L"pear");
  combo.AddString(L"Apple");
  combo.AddString(L"fig");
  EXPECT_EQ(itemText(combo.m_hWnd, 0), L"Apple");
  EXPECT_EQ(itemText(combo.m_hWnd, 2), L"pear");
  // The sorted order is Apple, fig, pear, so the value goes to fig. Inserting zz in front moves
  // fig to index 2, and its value must move with it.
  combo.SetItemData(1, 77);
  combo.InsertString(0, L"zz");  // INSERTSTRING does not sort
  EXPECT_EQ(itemText(combo.m_hWnd, 0), L"zz");
  EXPECT_EQ(combo.GetItemData(2), 77u);
  CString text;
  combo.GetLBText(2, text);
  EXPECT_EQ(text, L"fig");
}

// The parent hands WM_COMPAREITEM to the combo box compared, whose answer it returns.
TEST_F(ListControlsTest, ParentHandsCompareItemToTheComboBox) {
  // Compares by item index alone and never answers 0, so a 0 from the parent proves that this
  // override was not asked.
  struct Ordering : CComboBox {
    int CompareItem(LPCOMPAREITEMSTRUCT item) override { return item->itemID1 < item->itemID2 ? -1 : 1; }
  };
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, L"AfxWnd", L"", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
  Ordering combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, CRect(0, 0, 100, 100), &parent, 12));
  // The fields are control type, id and window, then index and data of the first item, index and
  // data of the second, and the locale. Index 0 against 1 gives -1; raising the first index to 2
  // gives 1.
  COMPAREITEMSTRUCT item{ODT_COMBOBOX, 12, combo.m_hWnd, 0, 0, 1, 0, 0};
  EXPECT_EQ(parent.SendMessage(WM_COMPAREITEM, 12, reinterpret_cast<LPARAM>(&item)), -1);
  item.itemID1 = 2;
  EXPECT_EQ(parent.SendMessage(WM_COMPAREITEM, 12, reinterpret_cast<LPARAM>(&item)), 1);
  item.hwndItem = nullptr;  // no control to ask
  EXPECT_EQ(parent.SendMessage(WM_COMPAREITEM, 12, reinterpret_cast<LPARAM>(&item)), 0);
  combo.DestroyWindow();
  parent.DestroyWindow();
}

TEST_F(ListControlsTest, DropListShowsTheSelectionAndRefusesOtherText) {
  HWND combo = make(L"ComboBox", CBS_DROPDOWNLIST);
  ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"one"));
  ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"two"));
  ::SendMessageW(combo, CB_SETCURSEL, 1, 0);
  CString text;
  CWnd::FromHandle(combo)->GetWindowText(text);
  EXPECT_EQ(text, L"two");
  // A drop-down list has no edit field, so its text can only be that of the selected item and
  // setting another one is an error.
  EXPECT_EQ(::SendMessageW(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"three")), CB_ERR);
  CWnd::FromHandle(combo)->GetWindowText(text);
  EXPECT_EQ(text, L"two");
  ::SendMessageW(combo, CB_DELETESTRING, 1, 0);
  EXPECT_EQ(::GetWindowTextLengthW(combo), 0);  // its selected item went
}

TEST_F(ListControlsTest, DropDownEditFieldHoldsAnyText) {
  HWND combo = make(L"ComboBox", CBS_DROPDOWN);
  ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"one"));
  ::SendMessageW(combo, CB_SETCURSEL, 0, 0);
  ::SetWindowTextW(combo, L"free text");
  CString text;
  CWnd::FromHandle(combo)->GetWindowText(text);
  EXPECT_EQ(text, L"free text");
  EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);  // setting the text clears the selection
  ::SendMessageW(combo, CB_SETCURSEL, 0, 0);
  // Selecting an item writes its text into the edit field, replacing the free text.
  CWnd::FromHandle(combo)->GetWindowText(text);
  EXPECT_EQ(text, L"one");
  ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(::GetWindowTextLengthW(combo), 0);
}

TEST_F(ListControlsTest, DroppedWidthAndItemHeights) {
  HWND combo = make(L"ComboBox", CBS_DROPDOWNLIST);  // 150 wide
  // In the height rows wParam -1 means the field itself and 0 the list's items, which are set
  // separately: the items go to 20 and the field to 24. The refused 300 leaves the 20 in place.
  run(combo, {
                 {CB_GETDROPPEDWIDTH, 0, nullptr, 150},
                 {CB_SETDROPPEDWIDTH, 200, nullptr, 200},
                 {CB_GETDROPPEDWIDTH, 0, nullptr, 200},
                 {CB_SETDROPPEDWIDTH, 100, nullptr, 150},  // narrower than the box: the box's width
                 {CB_SETDROPPEDWIDTH, 40000, nullptr, CB_ERR},
                 {CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), nullptr, 16},
                 {CB_GETITEMHEIGHT, 0, nullptr, 16},
                 {CB_SETITEMHEIGHT, 0, reinterpret_cast<const wchar_t*>(20), 0},
                 {CB_GETITEMHEIGHT, 0, nullptr, 20},
                 {CB_SETITEMHEIGHT, 0, reinterpret_cast<const wchar_t*>(300), CB_ERR},
                 {CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), reinterpret_cast<const wchar_t*>(24), 0},
                 {CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), nullptr, 24},
             });
  RECT window{};
  ::GetWindowRect(combo, &window);
  // 24 for the field plus 6 for the frame. The item height of 20 has no part in it.
  EXPECT_EQ(window.bottom - window.top, 30);  // the field and its frame; the list is not part of the window
  HWND simple = make(L"ComboBox", CBS_SIMPLE, 12);
  // A simple combo box shows its list permanently, so there is no dropped width to set.
  EXPECT_EQ(::SendMessageW(simple, CB_SETDROPPEDWIDTH, 200, 0), CB_ERR);
}

TEST_F(ListControlsTest, ADropDownsNewHeightIsItsListsHeight) {
  HWND combo = make(L"ComboBox", CBS_DROPDOWNLIST);  // at 10,10, 150 wide
  ASSERT_TRUE(::SetWindowPos(combo, nullptr, 20, 30, 180, 250, SWP_NOZORDER));
  RECT window{}, dropped{};
  ::GetWindowRect(combo, &window);
  EXPECT_EQ(window.right - window.left, 180);
  // The default field height of 16 plus the frame's 6. The requested 250 does not reach the window
  // itself.
  EXPECT_EQ(window.bottom - window.top, 22) << "the field and its frame";
  ::SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  // The dropped rectangle covers field and list together, so the distance between the two bottom
  // edges is the height of the list.
  EXPECT_EQ(dropped.bottom - window.bottom, 250);
  // A simple combo box has no list to drop: its window takes the height.
  HWND simple = make(L"ComboBox", CBS_SIMPLE, 12);
  ::SetWindowPos(simple, nullptr, 0, 0, 100, 90, SWP_NOMOVE | SWP_NOZORDER);
  ::GetWindowRect(simple, &window);
  EXPECT_EQ(window.bottom - window.top, 90);
}

TEST_F(ListControlsTest, PickingTellsTheParent) {
  // Pairs of control id and notification code, taken from the low and high word of the WM_COMMAND
  // parameter.
  std::vector<std::pair<int, int>> notes;
  struct Listener : CWnd {
    std::vector<std::pair<int, int>>* notes;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
      notes->emplace_back(LOWORD(wParam), HIWORD(wParam));
      return CWnd::OnCommand(wParam, lParam);
    }
  } listener;
  // The pointer is set before the window exists, because OnCommand uses it unchecked for any
  // command that arrives.
  listener.notes = &notes;
  ASSERT_TRUE(listener.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
  HWND combo = ::CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 0, 0, 100, 100,
                                 listener.m_hWnd, reinterpret_cast<HMENU>(21), nullptr, nullptr);
  HWND list = ::CreateWindowExW(0, L"ListBox", L"", WS_CHILD | WS_VISIBLE | LBS_NOTIFY, 0, 40, 100, 100,
                                listener.m_hWnd, reinterpret_cast<HMENU>(22), nullptr, nullptr);
  for (HWND control : {combo, list}) {
    const UINT add = control == combo ? CB_ADDSTRING : LB_ADDSTRING;
    ::SendMessageW(control, add, 0, reinterpret_cast<LPARAM>(L"a"));
    ::SendMessageW(control, add, 0, reinterpret_cast<LPARAM>(L"b"));
  }
  // Drops whatever was announced while the controls were made and filled, so the comparison below
  // covers only what comes after.
  notes.clear();
  ::SendMessageW(combo, CB_SETCURSEL, 1, 0);  // the program's own change is not announced
  EXPECT_TRUE(notes.empty());
  // The text is matched without regard to case, so "A" picks item 0. The selection was just set to
  // 1, which makes this a real change.
  EXPECT_TRUE(zarnPickText(combo, L"A"));
  EXPECT_TRUE(zarnPick(list, 1));
  // The list has two items, so index 5 is refused. It must add no notification either, as the
  // expected sequence shows.
  EXPECT_FALSE(zarnPick(list, 5));
  EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(::SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
  // Picking first gives the control the focus. The pick in the list therefore takes it from the
  // combo box, whose CBN_KILLFOCUS comes before the list's LBN_SETFOCUS.
  const std::vector<std::pair<int, int>> expected{
      {21, CBN_SETFOCUS}, {21, CBN_SELCHANGE}, {21, CBN_SELENDOK},
      {21, CBN_KILLFOCUS}, {22, LBN_SETFOCUS}, {22, LBN_SELCHANGE}};
  EXPECT_EQ(notes, expected);
  listener.DestroyWindow();
}

TEST_F(ListControlsTest, ListBoxMessages) {
  HWND list = make(L"ListBox", LBS_SORT);
  // Added strings are sorted in, so C goes before m and x after it. LB_INSERTSTRING ignores the
  // order and puts q at 1, giving C, q, m, x, which explains the M found at 2 and the x at 3.
  // Deleting C then answers the remaining count of 3.
  run(list, {
                {LB_ADDSTRING, 0, L"m", 0},
                {LB_ADDSTRING, 0, L"C", 0},
                {LB_ADDSTRING, 0, L"x", 2},
                {LB_INSERTSTRING, 1, L"q", 1},
                {LB_INSERTSTRING, 9, L"q", LB_ERR},
                {LB_GETCOUNT, 0, nullptr, 4},
                {LB_FINDSTRINGEXACT, kAll, L"M", 2},
                {LB_FINDSTRING, kAll, L"", LB_ERR},
                {LB_SELECTSTRING, kAll, L"x", 3},
                {LB_GETCURSEL, 0, nullptr, 3},
                {LB_SETCURSEL, kAll, nullptr, LB_ERR},  // -1 clears and answers LB_ERR, as on Windows
                {LB_GETCURSEL, 0, nullptr, LB_ERR},
                {LB_GETTEXTLEN, 3, nullptr, 1},
                {LB_GETTEXTLEN, 4, nullptr, LB_ERR},
                {LB_SETSEL, TRUE, nullptr, LB_ERR},  // single selection
                {LB_GETSELCOUNT, 0, nullptr, LB_ERR},
                {LB_SETITEMDATA, 2, nullptr, TRUE},
                {LB_GETITEMDATA, 5, nullptr, LB_ERR},
                {LB_SETITEMHEIGHT, 0, reinterpret_cast<const wchar_t*>(18), LB_OKAY},
                {LB_GETITEMHEIGHT, 0, nullptr, 18},
                {LB_DELETESTRING, 0, nullptr, 3},
                {LB_RESETCONTENT, 0, nullptr, LB_OKAY},
                {LB_GETCOUNT, 0, nullptr, 0},
            });
}

TEST_F(ListControlsTest, MultipleSelectionListBox) {
  CListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_MULTIPLESEL, CRect(0, 0, 100, 100), CWnd::FromHandle(m_top), 30));
  for (const wchar_t* text : {L"a", L"b", L"c", L"d"}) list.AddString(text);
  // A current selection exists only in single-selection lists; here items are switched one by one
  // through SetSel.
  EXPECT_EQ(list.SetCurSel(1), LB_ERR);
  EXPECT_EQ(list.SetSel(1), 0);
  EXPECT_EQ(list.SetSel(3), 0);
  EXPECT_EQ(list.GetSelCount(), 2);
  int selected[4] = {};
  // The answer is the number of indexes written, in ascending order. The buffer has room for all
  // four items, so nothing is cut off.
  EXPECT_EQ(list.GetSelItems(4, selected), 2);
  EXPECT_EQ(selected[0], 1);
  EXPECT_EQ(selected[1], 3);
  // A selected item answers some positive value, so the check does not insist on 1.
  EXPECT_GT(list.GetSel(3), 0);
  EXPECT_EQ(list.GetSel(0), 0);
  // Index -1 addresses every item at once, so this clears both selections.
  EXPECT_EQ(list.SetSel(-1, FALSE), 0);
  EXPECT_EQ(list.GetSelCount(), 0);
  CString text;
  list.GetText(2, text);
  EXPECT_EQ(text, L"c");
}

}  // namespace
