// The floating frame of palette sets: caption strips beside the client
// area, caption buttons stacked on the right, no sizing by the edges.
#include "PaletteTestSupport.h"

#include <kitbase/ui/HorizontalPaneFrameWndEx.h>

#include <mfc/UserInput.h>

namespace {

// The stand-in's small caption (SM_CYSMCAPTION) and caption-button size.
const int kCaption = 19;
const int kButtonWidth = 15;   // menu image 9 + 2 * margin 3
const int kButtonHeight = 17;  // menu image 9 + 2 * vertical margin 4

class FloatingFrameTest : public PaletteTest {
 protected:
  // A palette floated through the manager, shown, its frame at `area`.
  void floatPalette(const CRect& area = CRect(100, 100, 400, 300)) {
    // The third argument chooses between floating (1) and docking (0). The palette stays with the
    // manager; the fixture keeps only a pointer and gives the palette back through
    // ReleasePaletteSet.
    palette = static_cast<RecordingPalette*>(manager()->Append(new LayerPalette, L"Layers", 1));
    ASSERT_NE(palette, nullptr);
    // Gives null if the manager used any other frame class, which the next assertion reports.
    frame = dynamic_cast<CHorizontalPaneFrameWndEx*>(palette->GetParentMiniFrame());
    ASSERT_NE(frame, nullptr);
    palette->ShowPane(TRUE, FALSE, TRUE);
    palette->setVisible(true);
    // Moved after showing, so the tests can rely on exactly this rectangle. The default of
    // (100,100)-(400,300) gives a window of 300 x 200.
    frame->MoveWindow(&area);
    zarnPumpMessages();
  }
  void TearDown() override {
    // A palette is released before the base class cleans up, and only if a manager still exists,
    // so that asking for one here does not have to create it.
    if (palette && existingManager()) existingManager()->ReleasePaletteSet(palette);
    PaletteTest::TearDown();
  }

  // WM_NCHITTEST takes screen coordinates, not client ones.
  LRESULT hitTest(int x, int y) const { return frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(x, y)); }

  RecordingPalette* palette = nullptr;
  CHorizontalPaneFrameWndEx* frame = nullptr;
};

TEST_F(FloatingFrameTest, IsAnMfcClassKnownByNameAndMadeByTheFramework) {
  CRuntimeClass* recorded = CRuntimeClass::FromName("CHorizontalPaneFrameWndEx");
  ASSERT_EQ(recorded, RUNTIME_CLASS(CHorizontalPaneFrameWndEx));
  // The high bit is MFC's VERSIONABLE_SCHEMA flag; the schema number itself is 2.
  EXPECT_EQ(recorded->m_wSchema, 0x80000002u);
  EXPECT_EQ(recorded->m_pBaseClass, RUNTIME_CLASS(CMultiPaneFrameWnd));
  // Made on the heap by the default constructor, as the framework does it, and owned by the test.
  // No window is created for it.
  CObject* made = recorded->CreateObject();
  EXPECT_NE(dynamic_cast<CHorizontalPaneFrameWndEx*>(made), nullptr);
  delete made;
}

TEST_F(FloatingFrameTest, CaptionHeightAndMinimumSizeFollowTheScreen) {
  struct Case {
    int dpi;
    CSize minimum;
    int border;
  };
  // The minimum of 200 x 22 and the border of 1 grow with the DPI. At 144 that gives 300 x 33, and
  // a border of 1.5 becomes 2.
  const Case cases[] = {{96, CSize(200, 22), 1}, {144, CSize(300, 33), 2}, {192, CSize(400, 44), 2}};
  for (const Case& c : cases) {
    zarnSetDpi(c.dpi);
    CHorizontalPaneFrameWndEx made;
    EXPECT_EQ(made.GetCaptionHeight(), kCaption) << c.dpi;  // system metrics, not scaled
    EXPECT_EQ(made.GetMinSize(), c.minimum) << c.dpi;
    CRect border;
    made.CalcBorderSize(border);
    EXPECT_EQ(border, CRect(c.border, c.border, c.border, c.border)) << c.dpi;
  }
}

TEST_F(FloatingFrameTest, MinimumTrackingSizeAllowsForTheButtonsAndBorders) {
  struct Case {
    int dpi;
    int baseWidth;
    LONG width;
    LONG height;
  };
  // The width is the larger of the scaled minimum and the base width plus both borders. At 192
  // dpi, 250 + 4 stays below 400, while 420 + 4 gives 424.
  const Case cases[] = {
      {96, 0, 200, 22},      // at least the minimum width
      {96, 150, 200, 22},    // 150 + 2 borders is still narrower
      {96, 250, 252, 22},    // the base width and both borders
      {192, 250, 400, 44},   // the minimum scales
      {192, 420, 424, 44},   // borders of DPI(1) each
  };
  for (const Case& c : cases) {
    zarnSetDpi(c.dpi);
    CHorizontalPaneFrameWndEx made;
    // One button is present, yet it adds nothing to the expected widths: 250 and two borders make
    // 252.
    made.AddCaptionButton(new CMFCCaptionButton(HTCLOSE));
    // The base height is far above every expected height, which shows that it does not count: the
    // tracking height is the minimum one.
    CSize base(c.baseWidth, 1000);
    // Zeroed, so a member that CalcMinSize leaves alone fails the comparison.
    MINMAXINFO info{};
    made.CalcMinSize(base, &info);
    EXPECT_EQ(info.ptMinTrackSize.x, c.width) << c.dpi << " " << c.baseWidth;
    EXPECT_EQ(info.ptMinTrackSize.y, c.height) << c.dpi << " " << c.baseWidth;
  }
  CHorizontalPaneFrameWndEx made;
  CSize base(10, 10);
  made.CalcMinSize(base, nullptr);  // nothing to fill
}

TEST_F(FloatingFrameTest, APaletteFloatedThroughTheManagerStartsHiddenInThisFrame) {
  zarnSetDpi(120);
  // Appended directly rather than through floatPalette, because that helper shows and moves the
  // frame, and this test is about the state before either.
  palette = static_cast<RecordingPalette*>(manager()->Append(new LayerPalette, L"Layers", 1));
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(dockingCalls(), (std::vector<std::string>{"EnableDocking", "FloatPane"}));
  EXPECT_EQ(zarnDockingEvents()[0].detail, 0u);                               // docking disabled
  EXPECT_EQ(zarnDockingEvents()[1].detail, static_cast<UINT>(DM_UNKNOWN));
  EXPECT_TRUE(palette->IsFloating());
  EXPECT_FALSE(palette->IsDocked());
  EXPECT_EQ(palette->GetTabbedPaneRTC(), RUNTIME_CLASS(CTabbedPane));
  EXPECT_EQ(palette->GetMiniFrameRTC(), RUNTIME_CLASS(CHorizontalPaneFrameWndEx));

  frame = dynamic_cast<CHorizontalPaneFrameWndEx*>(palette->GetParentMiniFrame());
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->IsWindowVisible());
  EXPECT_FALSE(palette->IsVisible());
  CRect placed;
  frame->GetWindowRect(&placed);
  EXPECT_EQ(placed, CRect(0, 0, 375, 44));  // DPI(300) x DPI(35) at 120 DPI

  // The pane's own window was made at least 150 x 200.
  CRect pane;
  palette->GetWindowRect(&pane);
  EXPECT_GE(pane.Width(), 375);
  EXPECT_GE(pane.Height(), 200);
}

TEST_F(FloatingFrameTest, FloatingAppendWithoutFloatingDocksLeft) {
  palette = static_cast<RecordingPalette*>(manager()->Append(new LayerPalette, L"Layers", 0));
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(dockingCalls(), (std::vector<std::string>{"EnableDocking", "DockPane"}));
  // Docking and the frame class are independent: the palette sits on the left, yet it still names
  // this frame for the time it is floated.
  EXPECT_EQ(palette->GetDockSide(), static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
  EXPECT_EQ(palette->GetMiniFrameRTC(), RUNTIME_CLASS(CHorizontalPaneFrameWndEx));
}

TEST_F(FloatingFrameTest, TheClientAreaLiesBetweenTwoCaptionStrips) {
  floatPalette();
  CRect window, client;
  frame->GetWindowRect(&window);
  frame->GetClientRect(&client);
  // For a window 300 wide this is 300 - 38 = 262. The height loses nothing, since there is no
  // strip at the top.
  EXPECT_EQ(client.Width(), window.Width() - 2 * kCaption);
  EXPECT_EQ(client.Height(), window.Height());
  // GetClientRect starts at (0, 0), so the rectangle is moved to screen coordinates before it is
  // compared with the window and the pane.
  frame->ClientToScreen(&client);
  EXPECT_EQ(client.left, window.left + kCaption);

  // The palette fills the client area; the frame has nothing of its own to adjust.
  CRect pane;
  palette->GetWindowRect(&pane);
  EXPECT_EQ(pane, client);
  const std::vector<std::string> calls = dockingCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "AdjustPaneFrames"), 0);
}

TEST_F(FloatingFrameTest, CornersAreRounded) {
  zarnSetDpi(192);  // corners of DPI(2) = 4 pixels
  floatPalette();
  CRgn region;
  // GetWindowRgn copies into a region that must already exist, hence the empty one. It returns
  // ERROR if the window has no region, in which case nothing would be rounded.
  region.CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(frame->GetWindowRgn(static_cast<HRGN>(region.m_hObject)), ERROR);
  // Region coordinates start at the window's corner. The corner pixel is cut off, while (5, 0) on
  // the same edge lies beyond the 4 pixel rounding and belongs to the window.
  EXPECT_FALSE(::PtInRegion(static_cast<HRGN>(region.m_hObject), 0, 0));
  EXPECT_TRUE(::PtInRegion(static_cast<HRGN>(region.m_hObject), 150, 100));
  EXPECT_TRUE(::PtInRegion(static_cast<HRGN>(region.m_hObject), 5, 0));
}

TEST_F(FloatingFrameTest, CaptionButtonsStandOneBelowTheOtherInTheRightStrip) {
  floatPalette();
  frame->AddCaptionButton(new CMFCCaptionButton(HTMAXBUTTON));
  frame->AddCaptionButton(new CMFCCaptionButton(19));
  // Sent directly, so the buttons have been placed and drawn when their positions are read.
  frame->SendMessage(WM_NCPAINT, 0, 0);

  // x: the window's right edge less the button, centred in the strip; y from DPI(1).
  const int x = 300 - (kCaption - kButtonWidth) / 2 - kButtonWidth;
  std::vector<CPoint> origins;
  // GetNext returns the current button and moves pos on; pos becomes null after the last one.
  for (POSITION pos = frame->m_lstCaptionButtons.GetHeadPosition(); pos;) {
    CMFCCaptionButton* button = frame->m_lstCaptionButtons.GetNext(pos);
    origins.push_back(button->m_ptOrg);
    EXPECT_FALSE(button->m_bHidden);
    EXPECT_GT(button->m_nDrawCount, 0);
  }
  // Three origins for two added buttons, since the frame brings its own close button. In window
  // coordinates x is 300 - 2 - 15 = 283, and the tops are 1, 19 and 37, one pixel apart from each
  // other.
  EXPECT_EQ(origins, (std::vector<CPoint>{CPoint(x, 1), CPoint(x, 1 + kButtonHeight + 1),
                                          CPoint(x, 1 + 2 * (kButtonHeight + 1))}));
}

TEST_F(FloatingFrameTest, WhileCustomisingToolbarsOnlyCloseAnd19ShowAndCloseTheGap) {
  floatPalette();
  // This button stands between the two that stay visible. Hiding it must move the last one up from
  // 37 to 19.
  frame->AddCaptionButton(new CMFCCaptionButton(HTMAXBUTTON));
  frame->AddCaptionButton(new CMFCCaptionButton(19));
  CMFCToolBar::m_bCustomizeMode = TRUE;
  frame->SendMessage(WM_NCPAINT, 0, 0);

  std::vector<UINT> shown;
  std::vector<int> tops;
  for (POSITION pos = frame->m_lstCaptionButtons.GetHeadPosition(); pos;) {
    CMFCCaptionButton* button = frame->m_lstCaptionButtons.GetNext(pos);
    EXPECT_EQ(button->m_bEnabled, !button->m_bHidden);
    if (button->m_bHidden) continue;
    shown.push_back(button->GetHit());
    tops.push_back(button->m_ptOrg.y);
  }
  EXPECT_EQ(shown, (std::vector<UINT>{HTCLOSE, 19}));
  EXPECT_EQ(tops, (std::vector<int>{1, 1 + kButtonHeight + 1}));
  // Nothing of the frame answers the pointer then.
  EXPECT_EQ(hitTest(250, 200), HTNOWHERE);
}

TEST_F(FloatingFrameTest, HitTestsOfferNoSizingAndNoCaption) {
  floatPalette();  // window (100,100)-(400,300), client x 119..381, bands of DPI(5)
  struct Case {
    const char* where;
    int x, y;
    LRESULT hit;
  };
  // The close button covers x from 383 and y from 101 on the screen, so (390, 110) hits it. The
  // bands do not work alike on both sides: 102 on the left gives HTNOWHERE, but 398 on the right
  // gives HTCLIENT.
  const Case cases[] = {
      {"outside", 50, 50, HTNOWHERE},
      {"client", 250, 200, HTCLIENT},
      {"left strip", 110, 200, HTCLIENT},
      {"client edge by the left strip", 121, 200, HTCLIENT},
      {"right strip below the button", 390, 250, HTCLIENT},
      {"right edge", 398, 200, HTCLIENT},
      {"close button", 390, 110, HTCLOSE},
      {"top band", 250, 102, HTNOWHERE},
      {"bottom band", 250, 297, HTNOWHERE},
      {"left band", 102, 200, HTNOWHERE},
      {"top left corner", 101, 101, HTNOWHERE},
      {"bottom right corner", 399, 299, HTNOWHERE},
  };
  for (const Case& c : cases) EXPECT_EQ(hitTest(c.x, c.y), c.hit) << c.where;
}

TEST_F(FloatingFrameTest, DraggingAnEdgeFindsNothingToSize) {
  floatPalette();
  CRect window;
  frame->GetWindowRect(&window);
  // The right and bottom of a rectangle lie just outside the window, so 1 is taken off to reach
  // its last pixel.
  for (const CPoint& edge : {CPoint(window.left, 200), CPoint(250, window.top), CPoint(250, window.bottom - 1),
                             CPoint(window.left, window.top), CPoint(window.right - 1, window.bottom - 1)}) {
    const LRESULT hit = hitTest(edge.x, edge.y);
    // The sizing codes run without a gap from HTLEFT to HTBOTTOMRIGHT, so one range check covers
    // all eight edges and corners.
    EXPECT_TRUE(hit < HTLEFT || hit > HTBOTTOMRIGHT) << edge.x << "," << edge.y << " -> " << hit;
  }
}

TEST_F(FloatingFrameTest, TheNonClientAreaIsPaintedWithTheBarFaceAndAGrip) {
  floatPalette();
  // Floating the palette leaves events of its own; they are dropped so that exactly one can be
  // expected from the paint.
  zarnClearDockingEvents();
  frame->SendMessage(WM_NCPAINT, 0, 0);
  const std::vector<ZarnDockingEvent> events = zarnDockingEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].call, "OnFillBarBackground");
  // The background is asked for on behalf of the palette's window, not the frame's.
  EXPECT_EQ(events[0].window, palette->m_hWnd);

  // The grip's dots in the left strip, in the inactive caption text colour.
  CDC raster;
  raster.Attach(::zarnCreateRasterDC(zarnWindowRaster(frame->m_hWnd), nullptr));
  const COLORREF face = afxGlobalData.clrBarFace;
  const COLORREF dots = afxGlobalData.clrInactiveCaptionText;
  int dotPixels = 0;
  // Searches the top 20 rows of the left strip. Only the presence of dots is checked, so their
  // pattern may change without failing the test.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < kCaption; ++x) dotPixels += raster.GetPixel(x, y) == dots;
  EXPECT_GT(dotPixels, 0);
  EXPECT_EQ(raster.GetPixel(5, 150), face);         // the left strip below the grip
  EXPECT_EQ(raster.GetPixel(300 - 5, 150), face);   // the right strip below the button
  raster.DeleteDC();
}

TEST_F(FloatingFrameTest, ClosingTheFrameClosesTheHostBarFirst) {
  floatPalette();
  // Without this, the first event found below would come from floating the palette, not from
  // closing the frame.
  zarnClearDockingEvents();
  ASSERT_TRUE(zarnCloseWindow(frame->m_hWnd));
  EXPECT_FALSE(palette->IsWindowVisibleEx());
  EXPECT_FALSE(palette->IsVisible());
  EXPECT_FALSE(frame->IsWindowVisible());
  const std::vector<std::string> calls = dockingCalls();
  ASSERT_FALSE(calls.empty());
  // Later events are left open; what counts is that the palette hears of the close before anything
  // else is recorded.
  EXPECT_EQ(calls.front(), "OnPressCloseButton");
}

}  // namespace
