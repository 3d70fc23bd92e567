// CKvUiCmdDialog's controls following the dialog's size: the fraction
// rules on a live dialog, the size they are measured from, one batch per
// size change, and the axes the user may not drag.
#include "CmdDialogTestSupport.h"

#include <kitbase/ui/KvUiCmdDialog.h>

#include <memory>
#include <vector>

namespace {

// Resizes a live dialog and checks where its controls end up. LayoutDialog makes the layout calls
// public, and the fixture creates the window and lets both axes resize. The placement tests set
// rules, note a control's rectangle, grow the client area and compare the edges. That order
// matters, since movement is counted from the size at the layout's start. The last test drags a
// border instead and checks which edges of the dialog itself follow.
class LayoutDialog : public CKvUiCmdDialog {
 public:
  explicit LayoutDialog(HINSTANCE resources) : CKvUiCmdDialog(kLayoutDialog, nullptr, resources) {}
  using CKvUiCmdDialog::clearLayouts;
  using CKvUiCmdDialog::setControlLayout;
  using CKvUiCmdDialog::setDialogLayout;
};

class CmdDialogLayout : public CmdDialogTest {
 protected:
  void SetUp() override {
    CmdDialogTest::SetUp();
    m_dialog = std::make_unique<LayoutDialog>(resources);
    ASSERT_TRUE(dialog().Create(kLayoutDialog));
    dialog().setDialogLayout(kKvResizeWidth | kKvResizeHeight);
  }
  void TearDown() override {
    if (m_dialog) m_dialog->DestroyWindow();
    CmdDialogTest::TearDown();
  }

  // How far the control's edges moved from where they were.
  static CRect shift(const CRect& from, const CRect& to) {
    // The result is four signed edge differences, not an area: a pure move changes left and right
    // alike, as in {3, 0, 3, 0}, while a stretch changes only the far edge, as in {0, 0, 0, 6}.
    return CRect(to.left - from.left, to.top - from.top, to.right - from.right, to.bottom - from.bottom);
  }

  LayoutDialog& dialog() { return *m_dialog; }

 private:
  std::unique_ptr<LayoutDialog> m_dialog;
};

TEST_F(CmdDialogLayout, ControlsMoveAndStretchByTheirFractionOfTheSizeChange) {
  const struct {
    const char* what;
    // As the cases show, 0x01 and 0x02 move along x and y, 0x08 and 0x04 stretch along x and y,
    // and 0x10, 0x20 and 0x40 take half, a third and two thirds. Without a fraction bit the whole
    // change applies.
    std::vector<int> flags;  // one setControlLayout call each
    int dx, dy;
    // Remainders are dropped toward zero: a third of -7 is -2, not -3. Move and stretch add up at
    // the far edge, so half of 7 gives left 3 and right 3 + 3 = 6.
    CRect shift;  // of left, top, right, bottom
  } cases[] = {
      {"stretch x by a third, then move y whole", {0x28, 0x02}, 30, 21, {0, 21, 10, 21}},
      {"move and stretch x by half", {0x19}, 7, 0, {3, 0, 6, 0}},
      {"move x by a third, growing", {0x21}, 7, 0, {2, 0, 2, 0}},
      {"move x by a third, shrinking", {0x21}, -7, 0, {-2, 0, -2, 0}},
      {"move x by two thirds, shrinking", {0x41}, -7, 0, {-4, 0, -4, 0}},
      {"stretch y by two thirds", {0x44}, 0, 9, {0, 0, 0, 6}},
      {"half wins over a third", {0x31}, 7, 0, {3, 0, 3, 0}},
      {"a third wins over two thirds", {0x62}, 0, 7, {0, 2, 0, 2}},
      {"whole change both ways", {0x03}, 5, -6, {5, -6, 5, -6}},
      {"a later call keeps the fractions of other rules", {0x12, 0x21}, 9, 8, {3, 4, 3, 4}},
      {"a rule named again takes the later fraction", {0x11, 0x21}, 9, 0, {3, 0, 3, 0}},
  };
  for (const auto& c : cases) {
    dialog().DestroyWindow();
    ASSERT_TRUE(dialog().Create(kLayoutDialog));
    // Rules from separate calls combine, so those of the previous case must go before this case
    // sets its own.
    dialog().clearLayouts();
    dialog().setDialogLayout(kKvResizeWidth | kKvResizeHeight);
    const CRect before = rectIn(dialog(), kFirst);
    for (int flags : c.flags) dialog().setControlLayout(kFirst, flags);
    growClient(dialog(), c.dx, c.dy);
    EXPECT_EQ(shift(before, rectIn(dialog(), kFirst)), c.shift) << c.what;
  }
}

TEST_F(CmdDialogLayout, ChangesAreMeasuredFromTheLayoutsStartNotFromTheLastSize) {
  dialog().setControlLayout(kFirst, kKvLayoutMoveX | kKvLayoutHalf);
  const CRect before = rectIn(dialog(), kFirst);
  growClient(dialog(), 3, 0);
  EXPECT_EQ(rectIn(dialog(), kFirst).left - before.left, 1);
  growClient(dialog(), 3, 0);  // 6 in all: 3, where steps of 1 and 1 would give 2
  EXPECT_EQ(rectIn(dialog(), kFirst).left - before.left, 3);
  growClient(dialog(), -6, 0);
  EXPECT_EQ(rectIn(dialog(), kFirst), before);
}

TEST_F(CmdDialogLayout, EachSizeChangeIsOneBatchAndAnUnchangedSizeNone) {
  dialog().setControlLayout(kFirst, kKvLayoutMoveX);
  dialog().setControlLayout(kSecond, kKvLayoutStretchY);
  const int batches = zarnDeferWindowPosBatches();
  growClient(dialog(), 10, 10);
  EXPECT_EQ(zarnDeferWindowPosBatches(), batches + 1);

  CRect client;
  dialog().GetClientRect(&client);
  // Repeats the size the client area already has, so there is nothing to place and the count must
  // stay.
  dialog().SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  EXPECT_EQ(zarnDeferWindowPosBatches(), batches + 1);

  dialog().clearLayouts();  // nothing to place: no batch, and the controls stay
  const CRect placed = rectIn(dialog(), kFirst);
  growClient(dialog(), 10, 10);
  EXPECT_EQ(zarnDeferWindowPosBatches(), batches + 1);
  EXPECT_EQ(rectIn(dialog(), kFirst), placed);
}

TEST_F(CmdDialogLayout, ControlsThatAreGoneOrNeverWereAreLeftOut) {
  dialog().setControlLayout(4242, kKvLayoutMoveX);  // no such control: ignored
  dialog().setControlLayout(kFirst, kKvLayoutMoveX);
  dialog().setControlLayout(kSecond, kKvLayoutMoveX);
  const CRect second = rectIn(dialog(), kSecond);
  // The rule for this control outlives its window. The resize has to pass over it and still move
  // the second control by the full 12.
  dialog().GetDlgItem(kFirst)->DestroyWindow();
  growClient(dialog(), 12, 0);
  EXPECT_EQ(shift(second, rectIn(dialog(), kSecond)), CRect(12, 0, 12, 0));
}

TEST_F(CmdDialogLayout, DraggingABorderKeepsTheAxesTheLayoutHolds) {
  const struct {
    int axes;
    bool widthFollows, heightFollows;
  } cases[] = {{0, false, false},
               {kKvResizeWidth, true, false},
               {kKvResizeHeight, false, true},
               {kKvResizeWidth | kKvResizeHeight, true, true}};
  for (const auto& c : cases) {
    // The call replaces the axes and does not add to them: the first case passes 0 after the
    // fixture allowed both, and then neither edge may follow.
    dialog().setDialogLayout(c.axes);
    CRect start;
    dialog().GetWindowRect(&start);
    CRect proposed(start.left - 20, start.top, start.right, start.bottom + 30);  // left and bottom dragged
    CRect applied;
    ASSERT_TRUE(zarnUserResize(dialog(), WMSZ_BOTTOMLEFT, proposed, &applied));
    const CRect expected(c.widthFollows ? proposed.left : start.left, start.top, start.right,
                         c.heightFollows ? proposed.bottom : start.bottom);
    EXPECT_EQ(applied, expected) << "axes " << c.axes;
    CRect now;
    dialog().GetWindowRect(&now);
    EXPECT_EQ(now, expected) << "axes " << c.axes;
    // Back to the starting size, so that the next case drags from the same rectangle.
    dialog().SetWindowPos(nullptr, start.left, start.top, start.Width(), start.Height(), SWP_NOZORDER);
  }
}

}  // namespace
