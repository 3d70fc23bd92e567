// The editor-command property page: the chain of windows up to the host's
// main window hidden while a command runs and restored with its enabled
// states afterwards.
#include <kitbase/ui/KvUiPropertyPage.h>

#include <host/ui/MainFrame.h>
#include <mfc/Headless.h>

#include <gtest/gtest.h>

namespace {

// Checks how a property page clears the screen for an editor command and comes back afterwards.
// The derived page opens up the begin, complete and cancel calls, and the fixture supplies the
// host's main window with up to two windows between it and the page. Each test builds its own
// chain of parents; begin hides it from the page upwards, stopping short of the main window, and
// complete or cancel ends the command.
class CommandPage : public CKvUiPropertyPage {
 public:
  CommandPage() : CKvUiPropertyPage(510, 7, 99) {}
  void begin() { BeginEditorCommand(); }
  void complete(int restore) { CompleteEditorCommand(restore); }
  void cancel() { CancelEditorCommand(); }
  CWnd* mainWindow() { return AppMainWindow(); }
};

class EditorCommandPage : public ::testing::Test {
 protected:
  void SetUp() override {
    main = kvedGetZarnFrame();
    ASSERT_NE(main, nullptr);
  }
  void TearDown() override {
    // Destroyed from the innermost window outwards. A test may have made only some of them, hence
    // the checks.
    if (page.m_hWnd) page.DestroyWindow();
    if (sheet.m_hWnd) sheet.DestroyWindow();
    if (outer.m_hWnd) outer.DestroyWindow();
    // The main window belongs to the host, and a test that disabled it must not leave it so.
    if (main) main->EnableWindow(TRUE);
    zarnEndUiSession();
  }
  CWnd* main = nullptr;
  CWnd outer, sheet;
  CommandPage page;
};

TEST_F(EditorCommandPage, BuiltWithTheVersionThreeSizeAndTheHostsMainWindow) {
  // Windows tells by this size which fields of the structure are present.
  EXPECT_EQ(page.m_psp.dwSize, 52u);
  EXPECT_EQ(page.mainWindow(), main);
}

TEST_F(EditorCommandPage, APageBelowTheMainWindowHidesOnlyItself) {
  ASSERT_TRUE(page.CreateEx(0, L"AfxWnd", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), main, 0));
  // Disabled beforehand, so that finding it enabled below proves begin did it.
  main->EnableWindow(FALSE);
  page.begin();
  EXPECT_FALSE(page.IsWindowVisible());
  EXPECT_TRUE(main->IsWindowVisible());
  EXPECT_TRUE(main->IsWindowEnabled()) << "the main window is enabled for the command";
  EXPECT_EQ(::GetActiveWindow(), main->m_hWnd);
  page.complete(TRUE);
  EXPECT_TRUE(page.IsWindowVisible());
}

TEST_F(EditorCommandPage, TheChainUpToTheMainWindowHidesAndComesBackWithItsEnabledStates) {
  // outer (owned by the main window) > sheet (child) > page (child).
  ASSERT_TRUE(outer.CreateEx(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), main, 0));
  ASSERT_TRUE(sheet.CreateEx(0, L"AfxWnd", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 150), &outer, 0));
  ASSERT_TRUE(page.CreateEx(0, L"AfxWnd", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &sheet, 0));
  outer.EnableWindow(FALSE);  // as a modal sheet leaves its owner's other windows
  // The case without restoring has to stay last: it leaves the chain hidden, and a round after it
  // would have nothing visible to hide.
  const struct {
    const char* how;
    void (*end)(CommandPage&);
    bool restored;
  } cases[] = {
      {"complete", [](CommandPage& p) { p.complete(TRUE); }, true},
      {"cancel", [](CommandPage& p) { p.cancel(); }, true},
      {"complete without restoring", [](CommandPage& p) { p.complete(FALSE); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    page.begin();
    // IsWindowVisible is also false when only a parent is hidden, so this passes if either the
    // window or one above it is.
    for (CWnd* window : {static_cast<CWnd*>(&page), &sheet, &outer})
      EXPECT_FALSE(::IsWindowVisible(window->m_hWnd) && (window->GetStyle() & WS_VISIBLE));
    EXPECT_TRUE(main->IsWindowVisible()) << "the main window stays";
    c.end(page);
    // Here the style bit is read instead, which is each window's own and does not depend on its
    // parents.
    for (CWnd* window : {static_cast<CWnd*>(&page), &sheet, &outer})
      EXPECT_EQ((window->GetStyle() & WS_VISIBLE) != 0, c.restored);
    // Expected in all three cases: the enabled states return even when the windows are not shown
    // again.
    EXPECT_FALSE(outer.IsWindowEnabled()) << "its enabled state is the one it had";
    EXPECT_TRUE(sheet.IsWindowEnabled());
    EXPECT_TRUE(main->IsWindowVisible());
  }
}

TEST_F(EditorCommandPage, AChainWithoutTheMainWindowEndsAtItsTop) {
  ASSERT_TRUE(outer.CreateEx(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 0));
  ASSERT_TRUE(page.CreateEx(0, L"AfxWnd", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &outer, 0));
  page.begin();
  // With no parent above it, outer is where the walk must stop, and it is hidden as well.
  EXPECT_FALSE(outer.GetStyle() & WS_VISIBLE);
  EXPECT_FALSE(page.GetStyle() & WS_VISIBLE);
  page.complete(TRUE);
  EXPECT_TRUE(outer.GetStyle() & WS_VISIBLE);
  EXPECT_TRUE(page.IsWindowVisible());
}

}  // namespace
