// Buttons (push, check, three-state, radio groups) and edit controls.
#include "WndTestSupport.h"

namespace {

// Records the control notifications a parent receives, as "id:code".
class NotifyLog : public CWnd {
 public:
  std::vector<std::string> notes;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // lParam carries the control's window and is zero for menus and accelerators, which are not
    // logged. The low word is the id and the high word the code, so EN_CHANGE from control 10
    // reads "10:768".
    if (lParam) notes.push_back(std::to_string(LOWORD(wParam)) + ":" + std::to_string(HIWORD(wParam)));
    return CWnd::OnCommand(wParam, lParam);
  }
};

// Gives each test a visible parent window that logs what its controls send. The parent is
// destroyed before the base class cleans up, and its child windows go with it.
class ButtonEditTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
  }
  void TearDown() override {
    parent.DestroyWindow();
    WindowTest::TearDown();
  }
  // For a child window the menu parameter carries the control id, hence the cast.
  HWND button(int id, DWORD style, int y = 0) {
    return ::CreateWindowExW(0, L"Button", L"b", WS_CHILD | WS_VISIBLE | style, 0, y, 80, 20, parent.m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
  }
  HWND edit(int id, DWORD style) {
    return ::CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | style, 0, 100, 80, 20, parent.m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
  }
  static UINT check(HWND b) { return static_cast<UINT>(::SendMessageW(b, BM_GETCHECK, 0, 0)); }
  NotifyLog parent;
};

TEST_F(ButtonEditTest, ClicksChangeCheckStatesByKind) {
  // Every button starts unchecked, and the list holds the state after each click in turn. The
  // automatic three-state kind comes back to its start after three.
  const struct {
    DWORD style;
    std::vector<UINT> afterEachClick;
  } cases[] = {
      {BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED}},
      {BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
      {BS_CHECKBOX, {BST_UNCHECKED}},  // the program checks it, not the click
      {BS_PUSHBUTTON, {BST_UNCHECKED}},
  };
  int id = 100;
  for (const auto& c : cases) {
    HWND b = button(id, c.style);
    // Emptied for each kind, so that the count below covers only this button's clicks.
    parent.notes.clear();
    for (UINT expected : c.afterEachClick) {
      EXPECT_TRUE(zarnClick(b));
      EXPECT_EQ(check(b), expected) << "style " << c.style;
    }
    // Also holds for the kinds whose state a click leaves alone.
    EXPECT_EQ(parent.notes.size(), c.afterEachClick.size()) << "one BN_CLICKED per click";
    ::DestroyWindow(b);
    ++id;
  }
}

TEST_F(ButtonEditTest, SetCheckKeepsToTheKindsStates) {
  HWND two = button(1, BS_AUTOCHECKBOX);
  HWND three = button(2, BS_3STATE);
  HWND push = button(3, BS_PUSHBUTTON);
  ::SendMessageW(two, BM_SETCHECK, BST_INDETERMINATE, 0);
  ::SendMessageW(three, BM_SETCHECK, BST_INDETERMINATE, 0);
  ::SendMessageW(push, BM_SETCHECK, BST_CHECKED, 0);
  // A two-state box has no indeterminate state and takes it as checked, while a push button
  // ignores the request altogether.
  EXPECT_EQ(check(two), BST_CHECKED);
  EXPECT_EQ(check(three), BST_INDETERMINATE);
  EXPECT_EQ(check(push), BST_UNCHECKED);
}

TEST_F(ButtonEditTest, AutomaticRadioButtonsCheckOnePerGroup) {
  // A group runs from one WS_GROUP button up to the next, so the first three belong together and
  // the fourth starts a group of its own.
  HWND a = button(1, BS_AUTORADIOBUTTON | WS_GROUP, 0);
  HWND b = button(2, BS_AUTORADIOBUTTON, 20);
  HWND c = button(3, BS_AUTORADIOBUTTON, 40);
  HWND other = button(4, BS_AUTORADIOBUTTON | WS_GROUP, 60);
  ::SendMessageW(other, BM_SETCHECK, BST_CHECKED, 0);
  zarnClick(a);
  zarnClick(c);
  EXPECT_EQ(check(a), BST_UNCHECKED);
  EXPECT_EQ(check(b), BST_UNCHECKED);
  EXPECT_EQ(check(c), BST_CHECKED);
  EXPECT_EQ(check(other), BST_CHECKED);  // another group
  // Takes the first and last id of the range and then the one to check, so the check moves from
  // button 3 to button 2.
  parent.CheckRadioButton(1, 3, 2);
  EXPECT_EQ(parent.GetCheckedRadioButton(1, 3), 2);
}

TEST_F(ButtonEditTest, DisabledOrHiddenButtonsCannotBeClicked) {
  HWND b = button(1, BS_AUTOCHECKBOX);
  ::EnableWindow(b, FALSE);
  EXPECT_FALSE(zarnClick(b));
  ::SendMessageW(b, BM_CLICK, 0, 0);
  EXPECT_EQ(check(b), BST_UNCHECKED);
  ::EnableWindow(b, TRUE);
  ::ShowWindow(b, SW_HIDE);
  EXPECT_FALSE(zarnClick(b));
  // The refused clicks must not reach the parent either, whether they came through the helper or
  // as BM_CLICK.
  EXPECT_TRUE(parent.notes.empty());
}

TEST_F(ButtonEditTest, SettingTextNotifiesOnlySingleLineEdits) {
  HWND single = edit(10, 0);
  HWND multi = edit(11, ES_MULTILINE);
  // Drops whatever the creation of the controls may have sent.
  parent.notes.clear();
  ::SetWindowTextW(single, L"a");
  ::SetWindowTextW(multi, L"b");
  EXPECT_EQ(parent.notes, (std::vector<std::string>{"10:1024", "10:768"}));  // EN_UPDATE, EN_CHANGE
}

TEST_F(ButtonEditTest, TypingRespectsLimitReadOnlyAndNumbers) {
  HWND plain = edit(10, ES_UPPERCASE);
  ::SendMessageW(plain, EM_LIMITTEXT, 4, 0);
  parent.notes.clear();
  // Typing stops having an effect at the limit: of six letters the first four stay, in upper case,
  // and the parent is told by EN_MAXTEXT.
  EXPECT_TRUE(zarnType(plain, L"abcdef"));
  CString text;
  CWnd::FromHandle(plain)->GetWindowText(text);
  EXPECT_EQ(text, L"ABCD");
  EXPECT_NE(std::find(parent.notes.begin(), parent.notes.end(), "10:1281"), parent.notes.end());  // EN_MAXTEXT
  ::SetWindowTextW(plain, L"longer than four");  // the limit does not apply to the program's text
  EXPECT_EQ(::GetWindowTextLengthW(plain), 16);

  HWND numbers = edit(11, ES_NUMBER);
  // Characters other than digits are dropped one by one, and the digits after them still arrive.
  zarnType(numbers, L"1a2-3");
  CWnd::FromHandle(numbers)->GetWindowText(text);
  EXPECT_EQ(text, L"123");

  HWND readOnly = edit(12, ES_READONLY);
  // The helper reports whether the control accepts typing, so the same call succeeds once the
  // read-only state is lifted.
  EXPECT_FALSE(zarnType(readOnly, L"x"));
  ::SendMessageW(readOnly, EM_SETREADONLY, FALSE, 0);
  EXPECT_TRUE(zarnType(readOnly, L"x"));
}

TEST_F(ButtonEditTest, SelectionAndReplacement) {
  CEdit control;
  ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 20));
  control.SetWindowText(L"hello world");
  // An end of -1 means the end of the text. "hello world" has 11 characters, so 6 to 11 selects
  // "world".
  control.SetSel(6, -1);
  int start = 0, end = 0;
  control.GetSel(start, end);
  EXPECT_EQ(start, 6);
  EXPECT_EQ(end, 11);
  control.ReplaceSel(L"there");
  CString text;
  control.GetWindowText(text);
  EXPECT_EQ(text, L"hello there");
  // ReplaceSel counts as an edit and sets the modify flag.
  EXPECT_TRUE(control.GetModify());
  // An end beyond the text is cut to its length, so this selects everything for Clear to remove.
  control.SetSel(0, 100);
  control.Clear();
  EXPECT_EQ(control.GetWindowTextLength(), 0);
}

}  // namespace

namespace {

// The observer is a plain function without a context argument, so what it sees has to be collected
// in a global; the test empties it first.
std::vector<std::string> g_progressSeen;

void recordProgress(HWND, int position, int low, int high) {
  g_progressSeen.push_back(std::to_string(position) + "/" + std::to_string(low) + ".." + std::to_string(high));
}

// Progress bars tell an observer (zarn mirrors plot progress so) what a
// person would see change.
TEST_F(ButtonEditTest, ProgressBarChangesReachTheObserver) {
  HWND bar = ::CreateWindowExW(0, L"msctls_progress32", L"", WS_CHILD | WS_VISIBLE, 0, 0, 80, 10, parent.m_hWnd,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(bar, nullptr);
  g_progressSeen.clear();
  // Setting an observer returns the one before it. Null here shows that none was left over, and
  // the call further down takes this one out again.
  ASSERT_EQ(zarnSetProgressObserver(recordProgress), nullptr);
  ::SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 10));
  ::SendMessageW(bar, PBM_SETPOS, 4, 0);
  ::SendMessageW(bar, PBM_SETPOS, 4, 0);  // no change, nothing to tell
  ::SendMessageW(bar, PBM_DELTAPOS, 20, 0);
  EXPECT_EQ(zarnSetProgressObserver(nullptr), recordProgress);
  ::SendMessageW(bar, PBM_SETPOS, 1, 0);
  // Setting the range already reports position 0. The repeated 4 adds nothing, 4 + 20 is held at
  // the upper end of 10, and the move to 1 comes after the observer has gone.
  EXPECT_EQ(g_progressSeen, (std::vector<std::string>{"0/0..10", "4/0..10", "10/0..10"}));
}

}  // namespace
