// Windows' own state: relations, ids, classes, texts, styles, visibility,
// enabled state, focus, and the order of destruction.
#include "WndTestSupport.h"

#include "WindowTable.h"

#include <cstdlib>

namespace {

// Adds nothing to the shared fixture but a name, so every test here also has to leave as many
// windows as it found.
class WindowStateTest : public WindowTest {};

// Logs creation and destruction steps of each window.
class LifeWnd : public CWnd {
 public:
  // The log is held by reference and shared by several windows, so it must be declared before them
  // and outlive them.
  LifeWnd(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
  // Logged before the base class sees the message, and so before anything is done to the children.
  void OnDestroy() {
    m_log.push_back(m_name + " destroy");
    CWnd::OnDestroy();
  }
  // The last call a window object gets for its window. It only logs and does not delete the
  // object, because the tests keep these objects on the stack.
  void PostNcDestroy() override { m_log.push_back(m_name + " gone"); }

 private:
  std::vector<std::string>& m_log;
  std::string m_name;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LifeWnd, CWnd)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST_F(WindowStateTest, DestroyingAParentDestroysChildrenAfterItsOwnDestroyMessage) {
  std::vector<std::string> log;
  LifeWnd parent(log, "parent");
  LifeWnd child(log, "child");
  LifeWnd grandchild(log, "grandchild");
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"p", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
  ASSERT_TRUE(child.Create(nullptr, L"c", WS_CHILD, CRect(0, 0, 50, 50), &parent, 1));
  ASSERT_TRUE(grandchild.Create(nullptr, L"g", WS_CHILD, CRect(0, 0, 10, 10), &child, 2));
  // Saved now, because the child's own handle is null once the parent has been destroyed.
  HWND childHandle = child.m_hWnd;
  parent.DestroyWindow();
  // WM_DESTROY goes down the tree, WM_NCDESTROY comes back up from the leaves.
  EXPECT_EQ(log, (std::vector<std::string>{"parent destroy", "child destroy", "grandchild destroy", "grandchild gone",
                                           "child gone", "parent gone"}));
  EXPECT_FALSE(::IsWindow(childHandle));
  EXPECT_EQ(child.m_hWnd, nullptr);
}

TEST_F(WindowStateTest, OwnedWindowsGoBeforeTheirOwner) {
  std::vector<std::string> log;
  LifeWnd owner(log, "owner");
  LifeWnd owned(log, "owned");
  ASSERT_TRUE(owner.CreateEx(0, nullptr, L"o", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
  ASSERT_TRUE(owned.CreateEx(0, nullptr, L"d", WS_POPUP, CRect(0, 0, 50, 50), &owner, 0));
  EXPECT_EQ(owned.GetOwner(), &owner);
  EXPECT_EQ(owned.GetParent(), &owner);  // a popup's "parent" is its owner
  owner.DestroyWindow();
  // Only the owned window was destroyed first; the rest of the order is not checked here.
  EXPECT_EQ(log.front(), "owned destroy");
  EXPECT_EQ(owned.m_hWnd, nullptr);
}

TEST_F(WindowStateTest, VisibleOnlyWhenEveryParentIsVisible) {
  // Made without WS_VISIBLE, while both windows below it have the flag, so the leaf is hidden only
  // because of its topmost ancestor.
  HWND top = ::CreateWindowExW(0, L"AfxWnd", L"t", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND middle = ::CreateWindowExW(0, L"AfxWnd", L"m", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top, nullptr, nullptr, nullptr);
  HWND leaf = ::CreateWindowExW(0, L"Static", L"l", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, middle, nullptr, nullptr, nullptr);
  EXPECT_FALSE(::IsWindowVisible(leaf));
  ::ShowWindow(top, SW_SHOW);
  EXPECT_TRUE(::IsWindowVisible(leaf));
  EXPECT_TRUE(::ShowWindow(middle, SW_HIDE));   // it was visible
  EXPECT_FALSE(::ShowWindow(middle, SW_HIDE));  // now it is not
  EXPECT_FALSE(::IsWindowVisible(leaf));
  EXPECT_TRUE(::GetWindowLongW(leaf, GWL_STYLE) & WS_VISIBLE);  // its own flag is untouched
  ::DestroyWindow(top);
}

TEST_F(WindowStateTest, EnablingAnswersTheFormerState) {
  HWND top = makeTopLevel();
  HWND child = ::CreateWindowExW(0, L"Button", L"b", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
  // EnableWindow answers whether the window was disabled before the call, not whether the call
  // succeeded; hence FALSE for a window that was enabled.
  EXPECT_FALSE(::EnableWindow(child, FALSE));  // was enabled
  EXPECT_FALSE(::IsWindowEnabled(child));
  EXPECT_TRUE(::EnableWindow(child, FALSE));  // was disabled
  EXPECT_TRUE(::EnableWindow(child, TRUE));
  EXPECT_TRUE(::IsWindowEnabled(child));
  ::DestroyWindow(top);
}

TEST_F(WindowStateTest, IdsTextsClassesAndStyles) {
  HWND top = makeTopLevel();
  CWnd* parent = CWnd::FromHandle(top);
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_LEFT, CRect(0, 0, 80, 20), parent, 42));
  EXPECT_EQ(parent->GetDlgItem(42), &edit);
  EXPECT_EQ(edit.GetDlgCtrlID(), 42);
  // Answers the former id. From here the control is found under 43 only, which is why the text
  // below is set through 43.
  EXPECT_EQ(edit.SetDlgCtrlID(43), 42);
  EXPECT_EQ(parent->GetDlgItem(42), nullptr);

  wchar_t name[32];
  EXPECT_EQ(::GetClassNameW(edit.m_hWnd, name, 32), 4);
  EXPECT_STREQ(name, L"Edit");
  // A buffer of 3 leaves two characters and a terminator; the count returned excludes the
  // terminator.
  EXPECT_EQ(::GetClassNameW(edit.m_hWnd, name, 3), 2);  // cut to the buffer
  EXPECT_STREQ(name, L"Ed");

  parent->SetDlgItemText(43, L"hello");
  CString text;
  EXPECT_EQ(parent->GetDlgItemText(43, text), 5);
  EXPECT_EQ(text, L"hello");
  // Four places hold "hel" and a terminator, so 3 is answered for a text of 5.
  wchar_t small[4];
  EXPECT_EQ(edit.GetWindowText(small, 4), 3);
  EXPECT_STREQ(small, L"hel");

  // The answer tells whether the style changed, so the same call repeated gives FALSE.
  EXPECT_TRUE(edit.ModifyStyle(0, ES_READONLY));
  EXPECT_FALSE(edit.ModifyStyle(0, ES_READONLY));  // nothing to change
  EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
  EXPECT_TRUE(edit.ModifyStyleEx(0, WS_EX_CLIENTEDGE));
  EXPECT_TRUE(edit.GetExStyle() & WS_EX_CLIENTEDGE);
  ::DestroyWindow(top);
}

TEST_F(WindowStateTest, DialogItemNumbers) {
  HWND top = makeTopLevel();
  ::CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, top, reinterpret_cast<HMENU>(7), nullptr, nullptr);
  // Blanks around a number are accepted; a minus sign in an unsigned read, trailing letters and an
  // empty text are not. -17 comes back as the UINT 4294967279. 4294967295 is the largest unsigned
  // value, and 2147483648 is one more than a signed int can hold. A failed read gives 0.
  const struct {
    const wchar_t* text;
    BOOL isSigned;
    BOOL translated;
    UINT value;
  } cases[] = {
      {L"42", TRUE, TRUE, 42},   {L" -17 ", TRUE, TRUE, static_cast<UINT>(-17)},
      {L"-17", FALSE, FALSE, 0}, {L"12abc", TRUE, FALSE, 0},
      {L"", TRUE, FALSE, 0},     {L"4294967295", FALSE, TRUE, 4294967295u},
      {L"2147483648", TRUE, FALSE, 0},
  };
  for (const auto& c : cases) {
    ::SetDlgItemTextW(top, 7, c.text);
    // Starts as the opposite of what is expected, so the check passes only if the call really
    // writes it.
    BOOL translated = !c.translated;
    EXPECT_EQ(::GetDlgItemInt(top, 7, &translated, c.isSigned), c.value) << zarnToUtf8(c.text);
    EXPECT_EQ(translated, c.translated) << zarnToUtf8(c.text);
  }
  ::DestroyWindow(top);
}

TEST_F(WindowStateTest, FocusMovesAndADestroyedWindowGivesItUp) {
  HWND top = makeTopLevel();
  HWND first = ::CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
  HWND second = ::CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE, 0, 20, 10, 10, top, nullptr, nullptr, nullptr);
  // SetFocus answers the window that had the focus before; null here means there was none.
  EXPECT_EQ(::SetFocus(first), nullptr);
  EXPECT_EQ(::SetFocus(second), first);
  EXPECT_EQ(::GetFocus(), second);
  ::DestroyWindow(second);
  EXPECT_EQ(::GetFocus(), nullptr);  // a destroyed window gives the focus up
  ::DestroyWindow(top);
}

TEST_F(WindowStateTest, TemporaryObjectsStandInUntilAPermanentOneAttaches) {
  HWND top = makeTopLevel();
  HWND edit = ::CreateWindowExW(0, L"Edit", L"x", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top,
                                reinterpret_cast<HMENU>(5), nullptr, nullptr);
  CWnd* temporary = CWnd::FromHandle(edit);
  // A handle without an object gets a temporary one, and asking again gives the same object. It
  // does not count as permanent, so the next check finds null.
  EXPECT_EQ(CWnd::FromHandle(edit), temporary);
  EXPECT_EQ(CWnd::FromHandlePermanent(edit), nullptr);
  CEdit permanent;
  // Finds the control by its id, 5, and attaches the object to it; from then on FromHandle prefers
  // this object to the temporary one.
  EXPECT_TRUE(permanent.SubclassDlgItem(5, CWnd::FromHandle(top)));
  EXPECT_EQ(CWnd::FromHandle(edit), &permanent);
  EXPECT_EQ(temporary->m_hWnd, edit);  // still usable until the window goes
  ::DestroyWindow(top);
  // Destroying the top window destroys the edit too, which detaches the permanent object before
  // its destructor runs.
  EXPECT_EQ(permanent.m_hWnd, nullptr);
}

TEST_F(WindowStateTest, ChildrenOfADialogKeepTheirCreationOrder) {
  HWND top = makeTopLevel();
  HWND a = ::CreateWindowExW(0, L"Static", L"a", WS_CHILD, 0, 0, 1, 1, top, nullptr, nullptr, nullptr);
  HWND b = ::CreateWindowExW(0, L"Static", L"b", WS_CHILD, 0, 0, 1, 1, top, nullptr, nullptr, nullptr);
  // The first child is the one created first; later ones follow it, and the last has no next.
  EXPECT_EQ(::GetWindow(top, GW_CHILD), a);
  EXPECT_EQ(::GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(::GetWindow(b, GW_HWNDPREV), a);
  EXPECT_EQ(::GetWindow(b, GW_HWNDNEXT), nullptr);
  EXPECT_TRUE(::IsChild(top, b));
  EXPECT_EQ(::GetAncestor(b, GA_ROOT), top);
  ::DestroyWindow(top);
}

}  // namespace

namespace {

// Statics with a CWnd in them (wndTop and its siblings, a static dialog) end
// at process exit, when other statics may already be gone: a process that
// never made a window must not build the window table then. A fresh process
// (the threadsafe style runs the child from the start) has built none.
TEST(WindowTableAtExit, ACWndThatNeverHadAWindowBuildsNoTable) {
  // The flag is global to the test program, so it is saved here and put back after the check.
  const std::string style = ::testing::GTEST_FLAG(death_test_style);
  ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
  // The child process reports by its exit code: 2 if a table existed before the CWnd, 1 if making
  // and destroying the CWnd built one, 0 if there is still none. _Exit skips the destructors of
  // statics, so they cannot disturb the answer.
  EXPECT_EXIT(
      {
        const bool builtBefore = zmfc::WindowTable::existing() != nullptr;
        { CWnd never; }
        std::_Exit(builtBefore ? 2 : zmfc::WindowTable::existing() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
  ::testing::GTEST_FLAG(death_test_style) = style;
}

}  // namespace
