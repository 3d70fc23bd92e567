// The themed bitmap button of the layer panes, painted into a raster: the
// bitmap from the top-left corner at the DPI size, the hot image, colours
// reset at every drawing, the host theme's background and border.
#include <strata/panes/LayerBitmapButton.h>

#include <host/UiLibrary.h>
#include <host/ui/UiServices.h>
#include <mfc/Headless.h>
#include <mfc/UserInput.h>
#include <win32/Gdi.h>

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr int kWidth = 40;
constexpr int kHeight = 30;

class LayerButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    HWND window = ::CreateWindowExW(0, L"Button", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, kWidth, kHeight,
                                    parent.m_hWnd, reinterpret_cast<HMENU>(31), nullptr, nullptr);
    ASSERT_TRUE(window);
    ASSERT_TRUE(button.SubclassWindow(window));
    HDC screen = ::GetDC(nullptr);
    dc = ::CreateCompatibleDC(screen);
    raster = ::CreateCompatibleBitmap(screen, kWidth, kHeight);
    ::ReleaseDC(nullptr, screen);
    old = ::SelectObject(dc, raster);
  }
  void TearDown() override {
    ::SelectObject(dc, old);
    ::DeleteObject(raster);
    ::DeleteDC(dc);
    if (button.m_hWnd) button.DestroyWindow();
    parent.DestroyWindow();
    zarnSetDpi(96);
    CJwUiServices::instance()->themeProvider()->reset();
  }
  // A 16 x 16 square of one colour.
  static HBITMAP square(COLORREF colour) {
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 16, 16);
    HDC paint = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ previous = ::SelectObject(paint, bitmap);
    const RECT all{0, 0, 16, 16};
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(paint, &all, brush);
    ::DeleteObject(brush);
    ::SelectObject(paint, previous);
    ::DeleteDC(paint);
    return bitmap;
  }
  void draw(UINT state = 0) {
    DRAWITEMSTRUCT item{ODT_BUTTON, 31, 0, ODA_DRAWENTIRE, state, button.m_hWnd, dc, {0, 0, kWidth, kHeight}, 0};
    parent.SendMessage(WM_DRAWITEM, 31, reinterpret_cast<LPARAM>(&item));
  }
  // The pointer moved onto the button.
  void hover() { zarnMouse(button.m_hWnd, WM_MOUSEMOVE, POINT{5, 5}); }
  COLORREF at(int x, int y) const { return ::GetPixel(dc, x, y); }
  int count(COLORREF colour) const {
    int found = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (at(x, y) == colour) ++found;
    return found;
  }

  CWnd parent;
  CLayerBitmapButton button;
  HDC dc = nullptr;
  HBITMAP raster = nullptr;
  HGDIOBJ old = nullptr;
};

struct DpiCase {
  int dpi;
  int side;
};

TEST_F(LayerButtonTest, TheBitmapIsDrawnFromTheTopLeftCornerAtTheDpiSize) {
  ASSERT_EQ(button.SetBitmaps(square(kRed), RGB(255, 255, 255)), 0u);
  for (const DpiCase c : {DpiCase{96, 16}, DpiCase{144, 24}}) {
    zarnSetDpi(c.dpi);
    draw();
    EXPECT_EQ(count(kRed), c.side * c.side) << c.dpi;
    EXPECT_EQ(at(0, 0), kRed) << "not centred in the larger button";
    EXPECT_EQ(at(c.side - 1, c.side - 1), kRed);
    EXPECT_NE(at(c.side, c.side - 1), kRed);
  }
}

TEST_F(LayerButtonTest, TheSecondBitmapShowsNormallyAndTheFirstWhileHoveredOrPressed) {
  button.SetFlat(true);
  ASSERT_EQ(button.SetBitmaps(square(kRed), RGB(255, 255, 255), square(kBlue), RGB(255, 255, 255)), 0u);
  draw();
  EXPECT_EQ(at(1, 1), kBlue);
  draw(ODS_SELECTED);
  EXPECT_EQ(at(1, 1), kRed) << "pressed";
  hover();
  draw();
  EXPECT_EQ(at(1, 1), kRed) << "hovered";
}

TEST_F(LayerButtonTest, AGreyedDisabledBitmapHasNoColourLeft) {
  ASSERT_EQ(button.SetBitmaps(square(kRed), RGB(255, 255, 255)), 0u);
  draw(ODS_DISABLED);
  EXPECT_EQ(count(kRed), 0);
  EXPECT_NE(at(kWidth / 2, kHeight / 2), ::GetSysColor(COLOR_BTNFACE)) << "drawn greyed in the middle";
}

struct ColourCase {
  const char* name;
  bool themeActive;
  BYTE themed;
  bool faceFromTheme;
};

TEST_F(LayerButtonTest, ColoursComeFromTheFaceOrTheActiveThemeAtEveryDrawing) {
  const COLORREF themeFace = RGB(10, 20, 30);
  const COLORREF themeDivider = RGB(200, 0, 200);
  CJwThemeProvider* theme = CJwUiServices::instance()->themeProvider();
  theme->setThemeColor(46, themeFace);
  theme->setThemeColor(45, themeDivider);
  const ColourCase cases[] = {
      {"plain", false, 0, false},
      {"themed without an active theme", false, 1, false},
      {"not themed under an active theme", true, 0, false},
      {"themed under an active theme", true, 1, true},
  };
  button.SetFlat(true);
  hover();
  for (const ColourCase& c : cases) {
    theme->setThemeActive(c.themeActive);
    button.SetThemed(c.themed);
    button.SetColor(CButtonST::HotBackground, RGB(0, 255, 0), false);  // never shows
    draw();
    const COLORREF face = c.faceFromTheme ? themeFace : ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(at(kWidth / 2, kHeight / 2), face) << c.name;
    EXPECT_EQ(at(kWidth - 1, kHeight / 2) == themeDivider, c.faceFromTheme) << c.name << ": the hovered border";
  }
}

}  // namespace
