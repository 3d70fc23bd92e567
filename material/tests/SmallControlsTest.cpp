// The small controls of the material panels: the colour swatch repaints
// only on a change, the arrow button opens its menu for its owner, the
// slider jumps toward a press and ignores the wheel.
#include "frame/SmallControls.h"

#include <mfc/Headless.h>
#include <mfc/Menu.h>
#include <mfc/MessageMap.h>
#include <mfc/ScriptLines.h>
#include <mfc/UserInput.h>

#include <gtest/gtest.h>

namespace {

// Counts each paint message and then hands it to the control, so the swatch still paints as usual.
// A test sets the count back to zero once the first paint is over.
class CountingColorStatic : public CKvColorStatic {
 public:
  int paints = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PAINT) ++paints;
    return CKvColorStatic::WindowProc(message, wParam, lParam);
  }
};

// Keeps the ids of the commands it receives, in order, and reports them as handled.
class MenuOwner : public CWnd {
 public:
  std::vector<UINT> commands;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(LOWORD(wParam));
    return TRUE;
  }
};

class SmallControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, L"AfxWnd", L"parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    zarnClearScriptLines();
  }
  void TearDown() override {
    parent.DestroyWindow();
    zarnPumpMessages();
  }

  MenuOwner parent;
};

TEST_F(SmallControlsTest, TheColourSwatchRepaintsOnlyWhenItsColourChanges) {
  CountingColorStatic swatch;
  ASSERT_TRUE(swatch.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 40, 40), &parent, 7));
  // Lets the paint due after creation happen now, so that it isn't counted against SetColor.
  zarnPumpMessages();
  swatch.paints = 0;
  swatch.SetColor(RGB(0, 0, 0));
  EXPECT_EQ(swatch.paints, 0) << "black already";
  swatch.SetColor(RGB(200, 10, 10));
  // No messages are pumped between the call and this check, so the paint must have happened inside
  // SetColor.
  EXPECT_EQ(swatch.paints, 1) << "at once";
  HDC dc = ::CreateCompatibleDC(nullptr);
  // Asked directly with a memory context, so the colours the control sets there can be read back
  // along with its brush.
  HBRUSH brush = swatch.CtlColor(CDC::FromHandle(dc), CTLCOLOR_STATIC);
  LOGBRUSH info{};
  ASSERT_NE(brush, nullptr);
  ::GetObjectW(brush, sizeof(info), &info);
  EXPECT_EQ(info.lbColor, RGB(200, 10, 10));
  EXPECT_EQ(::GetBkColor(dc), RGB(200, 10, 10));
  EXPECT_EQ(::GetTextColor(dc), RGB(200, 10, 10)) << "any text in it is invisible";
  ::DeleteDC(dc);
  swatch.DestroyWindow();
}

TEST_F(SmallControlsTest, TheArrowButtonOpensItsMenuForItsOwner) {
  HMENU menu = ::CreatePopupMenu();
  ::AppendMenuW(menu, MF_STRING, 8010, L"Small");
  ::AppendMenuW(menu, MF_STRING, 8013, L"One");
  CKvLeftRightButton arrow(&parent, menu);
  ASSERT_TRUE(arrow.Create(L">", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(300, 20, 320, 120), &parent, 108));
  // The choice has to be queued before the press, because the press opens the menu that takes it.
  zarnQueueScriptLines(L"8013");
  ASSERT_TRUE(zarnMouse(arrow.GetSafeHwnd(), WM_RBUTTONDOWN, POINT{5, 5}));
  zarnPumpMessages();
  EXPECT_EQ(parent.commands, std::vector<UINT>{8013});
  arrow.DestroyWindow();
  ::DestroyMenu(menu);
}

TEST_F(SmallControlsTest, ThePressFormulaAndItsEdges) {
  // The cases fit range x (x - thumb) / (width - 3 x thumb). For x = 5 that is 100 x -5 / 170 =
  // -2.9, cut to -2, and the caller must expect such values. A width of 30 with a thumb of 10
  // makes the divisor zero, so the current position comes back.
  const struct {
    int x, width, thumb, current, expected;
  } kCases[] = {
      {95, 200, 10, 0, 50},   // 100 x 85 / 170
      {5, 200, 10, 0, -2},    // the control keeps it within its range
      {40, 30, 10, 7, 7},     // three thumbs wide: the position stays
  };
  for (const auto& c : kCases)
    EXPECT_EQ(CSliderCtrlEx::PressPosition(c.x, c.width, c.thumb, 0, 100, c.current), c.expected) << c.x;
}

TEST_F(SmallControlsTest, TheSliderJumpsTowardAPressAndIgnoresTheWheel) {
  CSliderCtrlEx slider;
  ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE, CRect(0, 100, 200, 120), &parent, 9));
  slider.SetRange(0, 100);
  ASSERT_TRUE(zarnMouse(slider.GetSafeHwnd(), WM_LBUTTONDOWN, POINT{95, 5}));
  ASSERT_TRUE(zarnMouse(slider.GetSafeHwnd(), WM_LBUTTONUP, POINT{95, 5}));
  EXPECT_EQ(slider.GetPos(), 50);
  ASSERT_TRUE(zarnMouse(slider.GetSafeHwnd(), WM_LBUTTONDOWN, POINT{5, 5}));
  EXPECT_EQ(slider.GetPos(), 0) << "the control keeps the range";
  // A position away from both ends, so a step of the wheel in either direction would show.
  slider.SetPos(30);
  slider.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(50, 110));
  EXPECT_EQ(slider.GetPos(), 30);
  slider.DestroyWindow();
}

}  // namespace
