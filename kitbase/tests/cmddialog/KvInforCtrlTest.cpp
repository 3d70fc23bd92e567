// The information strip: where it draws at two screen densities, what it
// paints, and the click at the band's right end that collapses and expands
// its panel.
#include "CmdDialogTestSupport.h"

#include <kitbase/ui/InforStripLayout.h>
#include <kitbase/ui/KvInforCtrl.h>

#include <mfc/Dialog.h>
#include <win32/Gdi.h>

#include <memory>

namespace {

TEST(InforStripLayout, PlacesBandPanelAndTextsByTheScreensDensity) {
  const RECT client{0, 0, 200, 120};
  const struct {
    int dpi;
    int band;
    int headingHeight;
    RECT title, frame, heading, description, toggle;
  } cases[] = {
      {96, 20, 16, {4, 0, 200, 20}, {0, 20, 200, 119}, {8, 25, 200, 120}, {4, 46, 200, 120}, {160, 0, 200, 20}},
      {144, 30, 24, {6, 0, 200, 30}, {0, 30, 200, 119}, {12, 38, 200, 120}, {6, 70, 200, 120}, {140, 0, 200, 30}},
  };
  for (const auto& c : cases) {
    zarnSetDpi(c.dpi);
    const int h = kvInforBandHeight();
    EXPECT_EQ(h, c.band);
    EXPECT_EQ(CRect(kvInforBandRect(client, h)), CRect(0, 0, 200, c.band)) << c.dpi;
    EXPECT_EQ(CRect(kvInforTitleRect(client, h)), CRect(c.title)) << c.dpi;
    EXPECT_EQ(CRect(kvInforPanelFrameRect(client, h)), CRect(c.frame)) << c.dpi;
    EXPECT_EQ(CRect(kvInforHeadingRect(client, h)), CRect(c.heading)) << c.dpi;
    EXPECT_EQ(CRect(kvInforDescriptionRect(client, h, c.headingHeight)), CRect(c.description)) << c.dpi;
    EXPECT_EQ(CRect(kvInforToggleArea(client, h)), CRect(c.toggle)) << c.dpi;
  }
  zarnSetDpi(96);
}

class InforStrip : public CmdDialogTest {
 protected:
  static constexpr COLORREF kUnpainted = RGB(1, 2, 3);

  void SetUp() override {
    CmdDialogTest::SetUp();
    ASSERT_TRUE(owner.CreateIndirect(zarnFindDialogTemplate(resources, kRememberingDialog)));
    owner.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    if (strip && strip->m_hWnd) strip->DestroyWindow();
    strip.reset();
    owner.DestroyWindow();
    CmdDialogTest::TearDown();
  }

  // A strip of 200 x 120 pixels with these texts, shown and painted.
  CKvInforCtrl& show(const wchar_t* title, const wchar_t* heading, const wchar_t* description) {
    strip = std::make_unique<CKvInforCtrl>();
    strip->m_title = title;
    strip->m_heading = heading;
    strip->m_description = description;
    EXPECT_TRUE(strip->Create(CRect(10, 10, 210, 130), &owner));
    strip->ShowWindow(SW_SHOW);
    repaint();
    return *strip;
  }

  // Paints the strip over a surface of kUnpainted, so what it leaves shows.
  void repaint() {
    clear();
    strip->Invalidate();
    zarnPumpMessages();
  }
  void clear() {
    HDC dc = zarnCreateRasterDC(zarnWindowRaster(strip->m_hWnd), nullptr);
    const RECT all{0, 0, 200, 120};
    HBRUSH brush = ::CreateSolidBrush(kUnpainted);
    ::FillRect(dc, &all, brush);
    ::DeleteObject(brush);
    ::DeleteDC(dc);
  }

  COLORREF pixel(int x, int y) const {
    HDC dc = zarnCreateRasterDC(zarnWindowRaster(strip->m_hWnd), nullptr);
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::DeleteDC(dc);
    return colour;
  }
  bool anyPixelOf(COLORREF colour, const RECT& area) const {
    HDC dc = zarnCreateRasterDC(zarnWindowRaster(strip->m_hWnd), nullptr);
    bool found = false;
    for (int y = area.top; y < area.bottom && !found; ++y)
      for (int x = area.left; x < area.right && !found; ++x) found = ::GetPixel(dc, x, y) == colour;
    ::DeleteDC(dc);
    return found;
  }

  CDialog owner{kRememberingDialog};
  std::unique_ptr<CKvInforCtrl> strip;
};

TEST_F(InforStrip, StartsAsAHiddenExpandedChildWithoutId) {
  strip = std::make_unique<CKvInforCtrl>();
  ASSERT_TRUE(strip->Create(CRect(10, 10, 210, 130), &owner));
  EXPECT_FALSE(strip->IsWindowVisible());
  EXPECT_EQ(strip->GetDlgCtrlID(), 0);
  EXPECT_EQ(strip->GetParent(), &owner);
  EXPECT_EQ(strip->GetStyle() & (WS_CHILD | WS_BORDER | WS_CAPTION), static_cast<DWORD>(WS_CHILD));
  EXPECT_TRUE(strip->isExpanded());
}

TEST_F(InforStrip, EmptyTextsLeaveOnlyTheBandAndTheFrame) {
  show(L"", L"", L"");
  const COLORREF frame = ::GetSysColor(COLOR_WINDOWFRAME);
  EXPECT_EQ(pixel(0, 0), kvInforBandColour());
  EXPECT_EQ(pixel(199, 19), kvInforBandColour());
  for (const POINT p : {POINT{0, 20}, POINT{199, 20}, POINT{0, 60}, POINT{199, 60}, POINT{100, 118}})
    EXPECT_EQ(pixel(p.x, p.y), frame) << p.x << "," << p.y;
  EXPECT_EQ(pixel(100, 119), kUnpainted);  // the frame ends a row above the bottom
  EXPECT_FALSE(anyPixelOf(kvInforTextColour(), RECT{1, 21, 199, 118}));
}

TEST_F(InforStrip, DrawsTitleHeadingAndDescriptionInTheirPlaces) {
  show(L"Standard presets", L"High", L"Lines and arcs are kept with the precision of the drawing.");
  const COLORREF text = kvInforTextColour();
  EXPECT_TRUE(anyPixelOf(text, RECT{4, 0, 200, 20}));
  EXPECT_TRUE(anyPixelOf(text, RECT{8, 25, 200, 41}));    // the heading's line
  EXPECT_TRUE(anyPixelOf(text, RECT{4, 46, 200, 118}));   // the description below it
  EXPECT_FALSE(anyPixelOf(text, RECT{1, 21, 199, 25}));   // nothing between band and heading
}

TEST_F(InforStrip, AClickAtTheBandsRightEndCollapsesAndExpandsThePanel) {
  CKvInforCtrl& shown = show(L"Custom presets", L"Custom", L"Set by the user.");
  CRect size;
  shown.GetWindowRect(&size);
  const struct {
    POINT at;
    bool toggles;
  } clicks[] = {
      {{195, 5}, true},    // the right end of the band
      {{160, 19}, true},   // twice the band height from the right edge, still in
      {{159, 5}, false},   // further left
      {{195, 20}, false},  // below the band
      {{195, 0}, true},
  };
  bool expanded = true;
  for (const auto& c : clicks) {
    clear();
    ASSERT_TRUE(zarnMouse(shown.m_hWnd, WM_LBUTTONDOWN, c.at));
    zarnPumpMessages();
    if (c.toggles) expanded = !expanded;
    EXPECT_EQ(shown.isExpanded(), expanded) << c.at.x << "," << c.at.y;
    if (!c.toggles) continue;
    // Toggling repaints at once: the band always, the panel only while expanded.
    EXPECT_EQ(pixel(1, 1), kvInforBandColour());
    EXPECT_EQ(pixel(0, 60), expanded ? ::GetSysColor(COLOR_WINDOWFRAME) : kUnpainted) << c.at.x << "," << c.at.y;
    EXPECT_EQ(anyPixelOf(kvInforTextColour(), RECT{1, 21, 199, 118}), expanded);
  }
  CRect after;
  shown.GetWindowRect(&after);
  EXPECT_EQ(after, size);  // the strip keeps its size either way
}

}  // namespace
