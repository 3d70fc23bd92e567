// The selection message box driven as a person would: its layout, the
// item picked with the mouse or the keyboard, unavailable items, the check
// box and its callback, cancelling, and the pressed shading.
#include "CmdDialogTestSupport.h"

#include <kitbase/ui/KvSelectMessageboxDlg.h>

#include <mfc/Dc.h>
#include <mfc/ScriptLines.h>
#include <mfc/WinStyles.h>
#include <win32/Gdi.h>

#include <functional>
#include <vector>

namespace {

// What a test reads of the dialog's layout (its protected members).
class SelectBox : public CKvSelectMessageboxDlg {
 public:
  using CKvSelectMessageboxDlg::CKvSelectMessageboxDlg;
  // These rectangles are filled in when the dialog lays itself out, so they are read inside the
  // handler or after DoModal. The tests do both, as the items outlive the window.
  CRect item(int i) const { return m_items[i]->itemRect; }
  CRect arrow(int i) const { return m_items[i]->arrowRect; }
  CRect instruction() const { return m_instructionRect; }
  CRect description() const { return m_descriptionRect; }
  CRect band() const { return m_buttonAreaRect; }
  int focus() const { return m_focusIndex; }
  int hover() const { return m_hoverIndex; }
  bool laidOut() const { return m_layoutDone != 0; }
};

// `act` works the live dialog; one it leaves open is closed as its close
// box would.
INT_PTR run(SelectBox& box, const std::function<void(CDialog&)>& act) {
  // Queued first because DoModal blocks until the dialog ends. Capturing act by reference works
  // since run() does not return before DoModal does.
  zarnQueueModalHandler([&](CDialog& live) { act(live); });
  return box.DoModal();
}

// Gives a box three items, numbered 0 to 2 in the order they are added. SelectResult and
// SetItemEnable use the same numbers.
void fill(SelectBox& box) {
  box.SetWarnningText(L"The objects do not support the UNION command. What do you want to do?");
  box.SetWarnningDescription(L"Closed meshes become solids, open meshes become surfaces.");
  box.AddSelectedItem(L"Filter", L"Only valid objects remain.");
  box.AddSelectedItem(L"Smooth", L"");
  box.AddSelectedItem(L"Faceted", L"");
}

CPoint middleOf(const CRect& rect) { return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2); }

class SelectMessagebox : public CmdDialogTest {};

// Checks the vertical chain from top to bottom: instruction, 18 pixels, description, 20 pixels,
// first item, 2 pixels between items 0 and 1, and 10 pixels under the last.
TEST_F(SelectMessagebox, ItemsAreLaidOutUnderTheTextsAndTheWindowFitsThem) {
  SelectBox box(nullptr, nullptr);
  fill(box);
  box.SetWindowWidth(500);
  CRect client, window;
  CString title;
  // Client size, window size and title are copied inside the handler, as the window is gone once
  // run() returns.
  run(box, [&](CDialog& live) {
    live.GetClientRect(&client);
    live.GetWindowRect(&window);
    live.GetWindowText(title);
  });
  EXPECT_EQ(std::wstring(title.GetString()), L"警告") << "kitbaseres' default title";
  EXPECT_EQ(window.Width(), 500);
  EXPECT_EQ(box.instruction().left, 10);
  EXPECT_EQ(box.instruction().top, 10);
  // The right margin is 15 where the left one is 10, both counted from the client area.
  EXPECT_EQ(box.instruction().right, client.right - 15);
  EXPECT_EQ(box.description().top, box.instruction().bottom + 18);
  EXPECT_EQ(box.item(0).top, box.description().bottom + 20);
  EXPECT_EQ(box.arrow(0).right - box.arrow(0).left, 24);
  EXPECT_EQ(box.item(1).top, box.item(0).bottom + 2);
  EXPECT_EQ(client.Height(), box.item(2).bottom + 10) << "no check box, no cancel: no band";
  EXPECT_TRUE(box.laidOut());
}

TEST_F(SelectMessagebox, ACancelTextAddsTheBandTheButtonAndTheFocusSink) {
  SelectBox box(nullptr, nullptr);
  fill(box);
  box.SetCancelButtonText(L"");
  CRect client;
  // Each flag starts at the opposite of what is expected, so the test fails if the handler does
  // not run.
  bool cancelShown = false, checkMade = true, sinkHidden = false;
  CString cancelText;
  run(box, [&](CDialog& live) {
    live.GetClientRect(&client);
    ZarnDialogDriver driver(live);
    cancelShown = driver.visible(CKvSelectMessageboxDlg::kCancelButtonId);
    cancelText = driver.text(CKvSelectMessageboxDlg::kCancelButtonId);
    checkMade = driver.item(CKvSelectMessageboxDlg::kCheckBoxId) != nullptr;
    sinkHidden = !driver.visible(CKvSelectMessageboxDlg::kFocusSinkId);
  });
  EXPECT_TRUE(cancelShown);
  EXPECT_EQ(std::wstring(cancelText.GetString()), L"取消");
  EXPECT_FALSE(checkMade);
  EXPECT_TRUE(sinkHidden);
  // The 10 pixels under the last item remain and the band adds 50 more, so the client area ends 60
  // pixels below that item.
  EXPECT_EQ(client.Height(), box.item(2).bottom + 10 + 50);
  EXPECT_EQ(box.band().top, box.item(2).bottom + 10);
}

TEST_F(SelectMessagebox, AClickOnAnItemChoosesIt) {
  SelectBox box(nullptr, nullptr);
  fill(box);
  const INT_PTR result = run(box, [&](CDialog& live) {
    // Moving the mouse over an item sets the hover mark and the keyboard focus together.
    zarnMouse(live.m_hWnd, WM_MOUSEMOVE, middleOf(box.item(1)));
    EXPECT_EQ(box.hover(), 1);
    EXPECT_EQ(box.focus(), 1);
    // Press and release go to item 2 while the mouse was last moved over item 1, so the result has
    // to follow the click and not the hover.
    zarnMouse(live.m_hWnd, WM_LBUTTONDOWN, middleOf(box.item(2)), MK_LBUTTON);
    zarnMouse(live.m_hWnd, WM_LBUTTONUP, middleOf(box.item(2)));
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(box.SelectResult(), 2u);
}

// The item under the release decides, not the one that was pressed: the button goes down on 0 and
// up on 1, and the result is 1.
TEST_F(SelectMessagebox, PressingOneItemAndReleasingOnAnotherChoosesTheSecond) {
  SelectBox box(nullptr, nullptr);
  fill(box);
  const INT_PTR result = run(box, [&](CDialog& live) {
    zarnMouse(live.m_hWnd, WM_LBUTTONDOWN, middleOf(box.item(0)), MK_LBUTTON);
    zarnMouse(live.m_hWnd, WM_MOUSEMOVE, middleOf(box.item(1)), MK_LBUTTON);
    zarnMouse(live.m_hWnd, WM_LBUTTONUP, middleOf(box.item(1)));
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(box.SelectResult(), 1u);
}

// The focus starts on item 0, goes up to 2, down to 0 and down again to 1, where Space chooses it.
TEST_F(SelectMessagebox, UpAndDownWrapAroundAndSpaceChooses) {
  SelectBox box(nullptr, nullptr);
  fill(box);
  const INT_PTR result = run(box, [&](CDialog& live) {
    zarnPressKey(VK_UP, live.m_hWnd);
    EXPECT_EQ(box.focus(), 2) << "up from the first is the last";
    zarnPressKey(VK_DOWN, live.m_hWnd);
    EXPECT_EQ(box.focus(), 0) << "down from the last is the first";
    zarnPressKey(VK_DOWN, live.m_hWnd);
    zarnPressKey(VK_SPACE, live.m_hWnd);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(box.SelectResult(), 1u);
}

TEST_F(SelectMessagebox, UnavailableItemsAreNeverChosen) {
  SelectBox box(nullptr, nullptr);
  fill(box);
  box.SetItemEnable(1, false);
  box.SetItemEnable(7, true);  // beyond the items: ignored
  box.SetItemFocus(5);         // likewise
  const INT_PTR result = run(box, [&](CDialog& live) {
    // The focus is on the first item, which shows that SetItemFocus(5) was ignored and not clamped
    // to the last item.
    EXPECT_EQ(box.focus(), 0);
    zarnMouse(live.m_hWnd, WM_MOUSEMOVE, middleOf(box.item(1)));
    EXPECT_EQ(box.hover(), -1) << "hovering an unavailable item marks nothing";
    EXPECT_EQ(box.focus(), 0);
    // Both halves of a click on the disabled item must leave the dialog open; otherwise the key
    // presses below would have no dialog to work on.
    zarnMouse(live.m_hWnd, WM_LBUTTONDOWN, middleOf(box.item(1)), MK_LBUTTON);
    zarnMouse(live.m_hWnd, WM_LBUTTONUP, middleOf(box.item(1)));
    EXPECT_EQ(box.focus(), 0) << "a click on it does nothing";
    zarnPressKey(VK_DOWN, live.m_hWnd);
    // From 0 the next item would be 1, but it is disabled, so the focus goes on to 2.
    EXPECT_EQ(box.focus(), 2) << "down passes over it";
    zarnPressKey(VK_SPACE, live.m_hWnd);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(box.SelectResult(), 2u);
  SelectBox negative(nullptr, nullptr);
  fill(negative);
  bool thrown = false;
  try {
    // An index past the end is ignored, as with 7 above, whereas a negative one throws.
    negative.SetItemEnable(-1, false);
  } catch (CException* error) {
    thrown = true;
    // MFC exceptions are caught by pointer and released with Delete().
    error->Delete();
  }
  EXPECT_TRUE(thrown) << "a negative index is the caller's error";
}

// Ticking the box makes the first item unavailable, as a caller's callback does.
void firstUnavailableWhileTicked(CKvSelectMessageboxDlg* box) { box->SetItemEnable(0, !box->IsCheck()); }

TEST_F(SelectMessagebox, TheCheckBoxCallbackSeesTheStateAndItIsKept) {
  SelectBox box(nullptr, nullptr);
  fill(box);
  box.SetCheckButtonText(L"Do not ask again");
  box.SetOnCheckChange(&firstUnavailableWhileTicked);
  const INT_PTR result = run(box, [&](CDialog& live) {
    ZarnDialogDriver driver(live);
    // The tick comes first, so the callback has already disabled item 0 when it is clicked.
    ASSERT_TRUE(driver.check(CKvSelectMessageboxDlg::kCheckBoxId, BST_CHECKED));
    zarnMouse(live.m_hWnd, WM_LBUTTONDOWN, middleOf(box.item(0)), MK_LBUTTON);
    zarnMouse(live.m_hWnd, WM_LBUTTONUP, middleOf(box.item(0)));
    EXPECT_EQ(box.focus(), 0) << "the first item went unavailable, a click on it does nothing";
    // The first click left the dialog open, so this one on item 2 ends it and sets the result.
    zarnMouse(live.m_hWnd, WM_LBUTTONDOWN, middleOf(box.item(2)), MK_LBUTTON);
    zarnMouse(live.m_hWnd, WM_LBUTTONUP, middleOf(box.item(2)));
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(box.SelectResult(), 2u);
  EXPECT_TRUE(box.IsCheck()) << "the state is kept after the window goes";
}

TEST_F(SelectMessagebox, TheCancelButtonAndEscapeCancel) {
  // Runs the same dialog twice, once for each way out, and expects IDCANCEL from both.
  for (bool button : {true, false}) {
    SelectBox box(nullptr, nullptr);
    fill(box);
    box.SetCancelButtonText(L"Cancel");
    const INT_PTR result = run(box, [&](CDialog& live) {
      ZarnDialogDriver driver(live);
      if (button)
        driver.click(CKvSelectMessageboxDlg::kCancelButtonId);
      else
        driver.pressEscape();
    });
    EXPECT_EQ(result, IDCANCEL) << (button ? "button" : "Escape");
  }
}

TEST_F(SelectMessagebox, AnIconShiftsTheTextsEvenWhenItDrawsNothing) {
  SelectBox box(nullptr, nullptr);
  fill(box);
  box.SetIconResId(static_cast<CKvSelectMessageboxDlg::IconType>(5));
  // The handler does nothing, so the box is closed as by its close box. The layout is still done
  // and can be read afterwards.
  run(box, [](CDialog&) {});
  // The texts start at 50 instead of 10: the icon's 40 pixels are reserved once an icon type is
  // set.
  EXPECT_EQ(box.instruction().left, 50);
}

TEST_F(SelectMessagebox, APressedItemIsShadedFromGrey150Down) {
  SelectBox box(nullptr, nullptr);
  fill(box);
  COLORREF top = 0, third = 0;
  run(box, [&](CDialog& live) {
    const CRect item = box.item(0);
    // The button is held down while the pixel is read, because the shading belongs to the pressed
    // state. The release comes after the reading.
    zarnMouse(live.m_hWnd, WM_LBUTTONDOWN, CPoint(item.left + 3, item.top + 4), MK_LBUTTON);
    CClientDC dc(&live);
    // Row 2 is the first row inset by nothing; its left end shows the grey.
    const int h = item.Height();
    third = dc.GetPixel(item.left + 1, item.top + 2);
    // The grey starts at 256 - 106 = 150 and rises with the row's share of the height in percent.
    // For row 2 of an item 50 pixels high that is 4, so 4 - 106 + 256 = 154 in each of the three
    // channels.
    top = RGB((::MulDiv(2, 100, h) - 106 + 256) % 256, (::MulDiv(2, 100, h) - 106 + 256) % 256,
              (::MulDiv(2, 100, h) - 106 + 256) % 256);
    zarnMouse(live.m_hWnd, WM_LBUTTONUP, CPoint(item.left + 3, item.top + 4));
  });
  EXPECT_EQ(third, top);
  // Releasing over the same item chooses it, which also closes the dialog.
  EXPECT_EQ(box.SelectResult(), 0u);
}

TEST_F(SelectMessagebox, AScriptPicksTheThirdItemWithTheKeys) {
  SelectBox box(nullptr, nullptr);
  fill(box);
  // The script has to be queued before DoModal. From item 0 two steps down reach item 2, and Space
  // chooses it.
  zarnQueueScriptLines(L"key Down\nkey Down\nkey Space");
  EXPECT_EQ(box.DoModal(), IDOK);
  EXPECT_EQ(box.SelectResult(), 2u);
}

}  // namespace
