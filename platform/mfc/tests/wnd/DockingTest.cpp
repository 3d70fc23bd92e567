// Docking frames, dockable panes and floating mini-frames, as state.
#include "WndTestSupport.h"

namespace {

// Fixture with a main frame and a view that fills what the panes leave free. Tests create panes as
// local objects with this frame as parent, dock, float or hide them, and then compare window
// rectangles, parents and the log of docking calls. The panes' windows are destroyed at the end of
// each test, before TearDown destroys the frame.
class DockingTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Frame and view are made with new because their objects are deleted when their windows are
    // destroyed; a delete here would free them twice.
    frame = new CMDIFrameWndEx;
    ASSERT_TRUE(frame->Create(nullptr, L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
    view = new CView;
    // The id AFX_IDW_PANE_FIRST marks the window that RecalcLayout stretches over the remaining
    // area, so the 1 by 1 rectangle is only a start value.
    ASSERT_TRUE(view->Create(nullptr, L"view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), frame, AFX_IDW_PANE_FIRST));
    frame->RecalcLayout();
    // Comes last so that the log a test reads holds nothing from this setup.
    zarnClearDockingEvents();
  }
  void TearDown() override {
    frame->DestroyWindow();  // the frame and the view delete themselves
    WindowTest::TearDown();
  }
  std::vector<std::string> calls() const {
    std::vector<std::string> names;
    for (const auto& e : zarnDockingEvents()) names.push_back(e.call);
    return names;
  }
  CMDIFrameWndEx* frame = nullptr;
  CView* view = nullptr;
};

// One style argument feeds two places. The CBRS bits end up in the pane style and must not remain
// in the window style, where GetStyle would report them.
TEST_F(DockingTest, PaneStylesSplitBetweenThePaneAndItsWindow) {
  CDockablePane pane;
  ASSERT_TRUE(pane.CreateEx(0, L"Layers", frame, CRect(0, 0, 230, 450), TRUE, 59598,
                            WS_CHILD | CBRS_GRIPPER | CBRS_FLOAT_MULTI | CBRS_SIZE_DYNAMIC));
  EXPECT_EQ(pane.GetPaneStyle(), static_cast<DWORD>(CBRS_GRIPPER | CBRS_FLOAT_MULTI | CBRS_SIZE_DYNAMIC));
  EXPECT_EQ(pane.GetStyle() & CBRS_ALL, 0u);
  EXPECT_EQ(pane.GetDlgCtrlID(), 59598);
  EXPECT_EQ(pane.GetControlBarStyle(), static_cast<DWORD>(AFX_DEFAULT_DOCKING_PANE_STYLE));
  EXPECT_FALSE(pane.IsWindowVisible());  // panes start hidden
  EXPECT_FALSE(pane.IsDocked());
  EXPECT_FALSE(pane.IsFloating());
  pane.DestroyWindow();
}

// A docked pane keeps its width and takes the full client height: the 100 given at creation is
// ignored. With widths 200 and 150 the view runs from 200 to client.right - 150. Client
// coordinates are used throughout, hence the ScreenToClient after each GetWindowRect.
TEST_F(DockingTest, DockedPanesTakeTheEdgesAndTheViewTheRest) {
  CDockablePane left;
  CDockablePane right;
  ASSERT_TRUE(left.CreateEx(0, L"L", frame, CRect(0, 0, 200, 100), TRUE, 1, WS_CHILD | WS_VISIBLE));
  ASSERT_TRUE(right.CreateEx(0, L"R", frame, CRect(0, 0, 150, 100), TRUE, 2, WS_CHILD | WS_VISIBLE));
  left.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
  frame->DockPane(&left, AFX_IDW_DOCKBAR_LEFT);
  frame->DockPane(&right, AFX_IDW_DOCKBAR_RIGHT);
  EXPECT_TRUE(left.IsDocked());
  EXPECT_EQ(left.GetDockSide(), static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
  CRect client;
  frame->GetClientRect(&client);
  CRect l, r, v;
  left.GetWindowRect(&l);
  frame->ScreenToClient(&l);
  right.GetWindowRect(&r);
  frame->ScreenToClient(&r);
  view->GetWindowRect(&v);
  frame->ScreenToClient(&v);
  EXPECT_EQ(l, CRect(0, 0, 200, client.bottom));
  EXPECT_EQ(r, CRect(client.right - 150, 0, client.right, client.bottom));
  EXPECT_EQ(v, CRect(200, 0, client.right - 150, client.bottom));

  // The second argument turns off delayed layout, so the view can be measured straight away.
  left.ShowPane(FALSE, FALSE, FALSE);  // a hidden pane gives its edge back
  view->GetWindowRect(&v);
  frame->ScreenToClient(&v);
  EXPECT_EQ(v.left, 0);
  // The log keeps the order of calls. EnableDocking appears once because only the left pane asked
  // for it, and creating the panes adds no entry.
  EXPECT_EQ(calls(), (std::vector<std::string>{"EnableDocking", "DockPane", "DockPane", "ShowPane"}));
  left.DestroyWindow();
  right.DestroyWindow();
  // Destroying a docked pane also takes it out of the frame's list.
  EXPECT_TRUE(frame->GetDockedPanes().empty());
}

// A floating frame with the caption down the sides, as a palette might use.
class SideCaptionFrame : public CMultiPaneFrameWnd {
  // The runtime class lets the docking code create this frame without knowing its type; that also
  // calls for a constructor without arguments.
  DECLARE_SERIAL(SideCaptionFrame)
 public:
  SideCaptionFrame() { m_nCaptionHeight = 20; }
  // Keeps a recalculation from replacing the 20 with the height the base class would choose.
  void RecalcCaptionHeight() override { m_nCaptionHeight = 20; }
  // Called through the message map. rgrc[0] arrives as the window rectangle and leaves as the
  // client rectangle, so 20 pixels off each side make the client 40 narrower and no lower than the
  // window.
  void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params) {
    params->rgrc[0].left += m_nCaptionHeight;
    params->rgrc[0].right -= m_nCaptionHeight;
  }
  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_SERIAL(SideCaptionFrame, CMultiPaneFrameWnd, VERSIONABLE_SCHEMA | 2)

BEGIN_MESSAGE_MAP(SideCaptionFrame, CMultiPaneFrameWnd)
  ON_WM_NCCALCSIZE()
END_MESSAGE_MAP()

TEST_F(DockingTest, FloatingPutsThePaneInAFrameOfItsMiniFrameClass) {
  CDockablePane pane;
  ASSERT_TRUE(pane.CreateEx(0, L"Float", frame, CRect(0, 0, 200, 100), TRUE, 1, WS_CHILD));
  // Must come before FloatPane, which creates the mini-frame from this class.
  pane.SetMiniFrameRTC(RUNTIME_CLASS(SideCaptionFrame));
  // VERSIONABLE_SCHEMA is the top bit, 0x80000000, and joined with schema number 2 it gives this
  // value.
  EXPECT_EQ(RUNTIME_CLASS(SideCaptionFrame)->m_wSchema, 0x80000002u);
  ASSERT_TRUE(pane.FloatPane(CRect(100, 100, 400, 300), DM_UNKNOWN, false));
  CPaneFrameWnd* floating = pane.GetParentMiniFrame();
  ASSERT_NE(floating, nullptr);
  EXPECT_TRUE(floating->IsKindOf(RUNTIME_CLASS(SideCaptionFrame)));
  EXPECT_TRUE(pane.IsFloating());
  EXPECT_FALSE(pane.IsDocked());
  EXPECT_FALSE(floating->IsWindowVisible());  // floated without showing
  EXPECT_EQ(floating->GetOwner(), frame);
  CRect window, client;
  floating->GetWindowRect(&window);
  floating->GetClientRect(&client);
  EXPECT_EQ(client.Width(), window.Width() - 40);
  EXPECT_EQ(client.Height(), window.Height());
  pane.ShowPane(TRUE, FALSE, TRUE);
  EXPECT_TRUE(floating->IsWindowVisible());
  CRect paneRect;
  pane.GetClientRect(&paneRect);
  EXPECT_EQ(paneRect.Size(), client.Size());  // the pane fills the frame

  frame->DockPane(&pane, AFX_IDW_DOCKBAR_LEFT);  // docking again ends the floating frame
  EXPECT_FALSE(pane.IsFloating());
  // Floating had moved the pane into the mini-frame, so docking has to give it back to the main
  // frame.
  EXPECT_EQ(pane.GetParent(), frame);
  pane.DestroyWindow();
}

TEST_F(DockingTest, ClosingAFloatingFrameHidesItsPanes) {
  CDockablePane pane;
  ASSERT_TRUE(pane.CreateEx(0, L"Float", frame, CRect(0, 0, 200, 100), TRUE, 1, WS_CHILD));
  ASSERT_TRUE(pane.FloatPane(CRect(100, 100, 400, 300)));
  CPaneFrameWnd* floating = pane.GetParentMiniFrame();
  // The handle is kept because the frame object deletes itself later. IsWindow can still be asked
  // about the handle when the pointer is no longer valid.
  const HWND frameWindow = floating->m_hWnd;
  ASSERT_TRUE(pane.IsVisible());
  floating->SendMessage(WM_CLOSE);
  EXPECT_FALSE(pane.IsVisible());
  EXPECT_TRUE(::IsWindow(frameWindow));  // hidden, not destroyed
  // Losing its last pane is what ends the frame, but only once messages are handled, so the pump
  // has to come before the final check.
  pane.DestroyWindow();
  zarnPumpMessages();  // the empty frame goes, and deletes itself
  EXPECT_FALSE(::IsWindow(frameWindow));
}

TEST_F(DockingTest, DefaultFloatingFrameHitTestAndCaptionButtons) {
  CDockablePane pane;
  ASSERT_TRUE(pane.CreateEx(0, L"Float", frame, CRect(0, 0, 200, 100), TRUE, 1, WS_CHILD));
  ASSERT_TRUE(pane.FloatPane(CRect(100, 100, 400, 300)));
  CPaneFrameWnd* floating = pane.GetParentMiniFrame();
  EXPECT_EQ(floating->GetCaptionHeight(), ::GetSystemMetrics(SM_CYSMCAPTION));
  EXPECT_EQ(floating->m_lstCaptionButtons.GetCount(), 1);
  EXPECT_EQ(floating->GetCaptionButtonTotalWidth(), CMFCCaptionButton::GetSize().cx);
  EXPECT_EQ(CMFCCaptionButton::GetSize(), CSize(15, 17));
  // RDW_UPDATENOW paints before the call returns, so the button's draw count can be checked at
  // once.
  floating->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  CMFCCaptionButton* close = floating->m_lstCaptionButtons.GetHead();
  EXPECT_GT(close->m_nDrawCount, 0);
  CRect window;
  floating->GetWindowRect(&window);
  CRect button = close->GetRect();
  // The button's rectangle counts from the window's corner, while WM_NCHITTEST expects screen
  // coordinates.
  button.OffsetRect(window.TopLeft());
  EXPECT_EQ(floating->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(button.CenterPoint().x, button.CenterPoint().y)), HTCLOSE);
  EXPECT_EQ(floating->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + 50, window.top + 10)), HTCAPTION);
  // Same column as the caption point above but 100 pixels down, which is past the caption. The
  // next two points test the border, 1 pixel inside the left edge, and a spot 5 pixels outside the
  // window.
  EXPECT_EQ(floating->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + 50, window.top + 100)), HTCLIENT);
  EXPECT_EQ(floating->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + 1, window.top + 100)), HTLEFT);
  EXPECT_EQ(floating->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left - 5, window.top)), HTNOWHERE);
  pane.DestroyWindow();
  zarnPumpMessages();
}

}  // namespace
