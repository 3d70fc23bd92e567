// The static splitter: views made from their classes in its columns, the
// columns at their ideal widths above their minimums, a bar that follows a
// drag and keeps each side at its minimum.
#include "WndTestSupport.h"

#include <mfc/Splitter.h>

namespace {

// The dynamic creation macros let CreateView build this view from its RUNTIME_CLASS, without the
// test constructing one.
class PaneView : public CView {
  DECLARE_DYNCREATE(PaneView)
};
IMPLEMENT_DYNCREATE(PaneView, CView)

class SplitterTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    top = makeTopLevel(400, 200);
    // Wraps the raw handle so that it can serve as the splitter's CWnd parent.
    parent.Attach(top);
    ASSERT_TRUE(splitter.CreateStatic(&parent, 1, 2));
    ASSERT_TRUE(splitter.CreateView(0, 0, RUNTIME_CLASS(PaneView), CSize(100, 50), nullptr));
    ASSERT_TRUE(splitter.CreateView(0, 1, RUNTIME_CLASS(PaneView), CSize(100, 50), nullptr));
    splitter.MoveWindow(0, 0, 400, 200);
  }
  void TearDown() override {
    // Detached first so that parent's destructor has no window left to destroy; the handle is then
    // destroyed directly, taking its child windows along.
    parent.Detach();
    ::DestroyWindow(top);
    WindowTest::TearDown();
  }
  // Returns the column's current width; the minimum is fetched only because GetColumnInfo fills
  // both.
  int width(int column) const {
    int current = 0, minimum = 0;
    splitter.GetColumnInfo(column, current, minimum);
    return current;
  }
  // Plays a whole drag by sending press, move and release straight to the splitter. Both x values
  // are in its client coordinates.
  void drag(int from, int to) {
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from, 10));
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to, 10));
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to, 10));
  }

  HWND top = nullptr;
  CWnd parent;
  CSplitterWnd splitter;
};

TEST_F(SplitterTest, TheViewsAreItsPanesAndTheLastColumnTakesTheRest) {
  ASSERT_NE(splitter.GetPane(0, 0), nullptr);
  EXPECT_EQ(splitter.GetPane(0, 0)->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
  EXPECT_EQ(splitter.GetPane(0, 1)->GetDlgCtrlID(), AFX_IDW_PANE_FIRST + 1);
  EXPECT_TRUE(dynamic_cast<PaneView*>(splitter.GetPane(0, 1)) != nullptr);
  splitter.SetColumnInfo(0, 150, 120);
  // An ideal width of 0 does not leave the last column empty: it gets what the first column and
  // the bar leave over.
  splitter.SetColumnInfo(1, 0, 100);
  splitter.RecalcLayout();
  EXPECT_EQ(width(0), 150);
  EXPECT_EQ(width(1), 400 - 150 - splitter.BarWidth());
  CRect pane;
  splitter.GetPane(0, 1)->GetWindowRect(&pane);
  // GetWindowRect answers in screen coordinates, so the rectangle is converted before its left
  // edge is compared with a column width.
  splitter.ScreenToClient(&pane);
  EXPECT_GE(pane.left, 150 + splitter.BarWidth());
}

TEST_F(SplitterTest, ADraggedBarKeepsBothColumnsAtTheirMinimums) {
  splitter.SetColumnInfo(0, 150, 120);
  splitter.SetColumnInfo(1, 0, 100);
  splitter.RecalcLayout();
  // One pixel inside the bar, so that the press lands on it.
  const int bar = splitter.BarLeft(0) + 1;
  // Pressing and releasing are measured from the same point, so the column grows by exactly the 50
  // moved: 150 + 50 = 200.
  drag(bar, bar + 50);
  EXPECT_EQ(width(0), 200);
  drag(splitter.BarLeft(0) + 1, 10);
  EXPECT_EQ(width(0), 120) << "the left minimum";
  // A release at 390 of 400 would leave the right column under 10 pixels, so the bar stops where
  // that column still has its 100.
  drag(splitter.BarLeft(0) + 1, 390);
  EXPECT_EQ(width(1), 100) << "the right minimum";
}

TEST_F(SplitterTest, ItRefusesAShapeOtherThanOneRow) {
  CSplitterWnd other;
  EXPECT_FALSE(other.CreateStatic(&parent, 2, 2));
  EXPECT_FALSE(other.CreateStatic(nullptr, 1, 2));
}

// Letters and digits have virtual key codes equal to their upper-case character codes. A key
// without a character, such as F2, gives 0.
TEST(MapVirtualKeyTest, LettersDigitsAndSpaceHaveCharacters) {
  EXPECT_EQ(MapVirtualKeyW('A', MAPVK_VK_TO_CHAR), static_cast<UINT>('A'));
  EXPECT_EQ(MapVirtualKeyW('7', MAPVK_VK_TO_CHAR), static_cast<UINT>('7'));
  EXPECT_EQ(MapVirtualKeyW(VK_SPACE, MAPVK_VK_TO_CHAR), static_cast<UINT>(' '));
  EXPECT_EQ(MapVirtualKeyW(VK_F2, MAPVK_VK_TO_CHAR), 0u);
  EXPECT_EQ(MapVirtualKeyW('A', MAPVK_VK_TO_VSC), 0u) << "only characters are mapped";
}

}  // namespace
