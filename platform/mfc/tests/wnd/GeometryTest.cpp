// Window and client rectangles, coordinates, positioning and deferred batches.
#include "WndTestSupport.h"

namespace {

class GeometryTest : public WindowTest {};

// Records each WM_SIZE after the base class has handled it, so a test can count the messages as
// well as check their sizes.
class SizeLog : public CWnd {
 public:
  std::vector<CSize> sizes;
  void OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    sizes.emplace_back(cx, cy);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SizeLog, CWnd)
  ON_WM_SIZE()
END_MESSAGE_MAP()

TEST_F(GeometryTest, ClientAreaFollowsTheNonClientStyles) {
  // Each client size is 200 x 100 less the frame on both sides and the caption. WS_BORDER takes 1
  // per side, giving 198 x 98. With a caption the frame takes 3 per side, so 200 - 6 = 194 and 100
  // - 6 - 23 = 71. A thick frame takes 4 per side, and a tool window's caption is 19 high, so 100
  // - 6 - 19 = 75.
  const struct {
    DWORD style;
    DWORD exStyle;
    RECT client;  // of a 200 x 100 window
  } cases[] = {
      {WS_POPUP, 0, {0, 0, 200, 100}},
      {WS_POPUP | WS_BORDER, 0, {0, 0, 198, 98}},
      {WS_POPUP | WS_CAPTION, 0, {0, 0, 194, 71}},  // dialog frame 3, caption 23
      {WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0, {0, 0, 192, 69}},
      {WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, {0, 0, 194, 75}},
      {WS_POPUP, WS_EX_CLIENTEDGE, {0, 0, 196, 96}},
  };
  for (const auto& c : cases) {
    HWND w = ::CreateWindowExW(c.exStyle, L"AfxWnd", L"", c.style, 10, 20, 200, 100, nullptr, nullptr, nullptr, nullptr);
    RECT client{};
    ::GetClientRect(w, &client);
    EXPECT_TRUE(::EqualRect(&client, &c.client)) << std::hex << c.style << " " << c.exStyle << std::dec << ": "
                                                << client.right << "x" << client.bottom;
    // The reverse calculation must agree: growing the expected client rectangle by the same styles
    // has to give back 200 x 100. Only the extents are compared, since the corner moves to
    // negative coordinates.
    RECT adjusted = c.client;
    ::AdjustWindowRectEx(&adjusted, c.style, FALSE, c.exStyle);
    EXPECT_EQ(adjusted.right - adjusted.left, 200);
    EXPECT_EQ(adjusted.bottom - adjusted.top, 100);
    ::DestroyWindow(w);
  }
}

TEST_F(GeometryTest, ScreenAndClientCoordinatesThroughTheParentChain) {
  HWND top = ::CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_BORDER, 100, 50, 300, 200, nullptr, nullptr, nullptr,
                               nullptr);
  HWND child = ::CreateWindowExW(0, L"AfxWnd", L"", WS_CHILD | WS_BORDER, 10, 20, 100, 80, top, nullptr, nullptr, nullptr);
  RECT window{};
  ::GetWindowRect(child, &window);
  EXPECT_EQ(window.left, 111);  // 100 + border 1 + 10
  // 50 + border 1 + 20, because a child is placed relative to its parent's client area and not to
  // the parent's outer edge.
  EXPECT_EQ(window.top, 71);
  POINT p{0, 0};
  ::ClientToScreen(child, &p);
  // The child's own border adds one more pixel to its window position: 111 + 1 across and 71 + 1
  // down.
  EXPECT_EQ(p.x, 112);
  EXPECT_EQ(p.y, 72);
  ::ScreenToClient(top, &p);
  // The top window's client area starts at (101, 51) on the screen, so (112, 72) becomes (11, 21).
  EXPECT_EQ(p.x, 11);
  EXPECT_EQ(p.y, 21);
  POINT q{5, 5};
  const int offset = ::MapWindowPoints(child, top, &q, 1);
  EXPECT_EQ(q.x, 16);
  EXPECT_EQ(q.y, 26);
  // The result packs the horizontal shift in the low word and the vertical one in the high word.
  // The shift can be negative, hence the cast to a signed short. Here it is 11, which also took
  // q.x from 5 to 16.
  EXPECT_EQ(static_cast<short>(LOWORD(offset)), 11);
  CRect r(0, 0, 10, 10);
  // A null target stands for the screen, so both corners move by the child's client origin (112,
  // 72).
  CWnd::FromHandle(child)->MapWindowPoints(nullptr, &r);
  EXPECT_EQ(r, CRect(112, 72, 122, 82));
  ::DestroyWindow(top);
}

TEST_F(GeometryTest, SizeMessagesOnlyWhenTheClientSizeChanges) {
  SizeLog wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 100, 50), nullptr, 0));
  // Creating the window may already have reported a size, so the log is emptied to count only what
  // follows.
  wnd.sizes.clear();
  wnd.MoveWindow(10, 10, 100, 50);  // moved, same size
  wnd.MoveWindow(10, 10, 120, 60);
  // SWP_NOSIZE makes the zero width and height ignored. This is a pure move and must add no entry.
  wnd.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ASSERT_EQ(wnd.sizes.size(), 1u);
  EXPECT_EQ(wnd.sizes[0], CSize(120, 60));
  wnd.DestroyWindow();
}

TEST_F(GeometryTest, DeferredPositionsApplyTogetherAtTheEnd) {
  HWND top = makeTopLevel();
  HWND a = ::CreateWindowExW(0, L"Static", L"a", WS_CHILD, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
  HWND b = ::CreateWindowExW(0, L"Static", L"b", WS_CHILD, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
  // The counter runs on across batches, so only its growth is compared, not its absolute value.
  const int batches = zarnDeferWindowPosBatches();
  HDWP batch = ::BeginDeferWindowPos(2);
  // Each call may return a different handle, so the result has to replace the old one before the
  // next call.
  batch = ::DeferWindowPos(batch, a, nullptr, 5, 6, 20, 30, SWP_NOZORDER);
  batch = ::DeferWindowPos(batch, b, nullptr, 50, 60, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
  ASSERT_NE(batch, nullptr);
  // The POINT cast below converts only left and top; right and bottom stay in screen coordinates,
  // so only the corner is meaningful.
  RECT r{};
  ::GetWindowRect(a, &r);
  ::ScreenToClient(top, reinterpret_cast<POINT*>(&r));
  EXPECT_EQ(r.left, 0);  // nothing moved yet
  EXPECT_TRUE(::EndDeferWindowPos(batch));
  EXPECT_EQ(zarnDeferWindowPosBatches(), batches + 1);
  CRect ra;
  CWnd::FromHandle(a)->GetWindowRect(&ra);
  CWnd::FromHandle(top)->ScreenToClient(&ra);
  EXPECT_EQ(ra, CRect(5, 6, 25, 36));
  CRect rb;
  CWnd::FromHandle(b)->GetWindowRect(&rb);
  CWnd::FromHandle(top)->ScreenToClient(&rb);
  // SWP_NOSIZE keeps b at its created 10 x 10, so the corner (50, 60) gives (60, 70), whatever
  // size was passed.
  EXPECT_EQ(rb, CRect(50, 60, 60, 70));
  EXPECT_FALSE(::EndDeferWindowPos(batch));  // a batch is used once
  ::DestroyWindow(top);
}

TEST_F(GeometryTest, DeferringADeadWindowEndsTheBatch) {
  HWND top = makeTopLevel();
  HWND a = ::CreateWindowExW(0, L"Static", L"a", WS_CHILD, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
  ::DestroyWindow(a);
  HDWP batch = ::BeginDeferWindowPos(1);
  // A window that no longer exists makes the call fail and ends the whole batch, so the old handle
  // cannot be applied afterwards either.
  EXPECT_EQ(::DeferWindowPos(batch, a, nullptr, 1, 1, 1, 1, 0), nullptr);
  EXPECT_FALSE(::EndDeferWindowPos(batch));
  ::DestroyWindow(top);
}

TEST_F(GeometryTest, DialogUnitsUseTheFixedBaseUnits) {
  HWND top = makeTopLevel();
  // Horizontal units are scaled by 6 / 4 and vertical ones by 13 / 8: 100 * 6 / 4 = 150 and 8 * 13
  // / 8 = 13. Fractions are rounded to the nearest pixel, not cut off.
  RECT r{4, 8, 100, 14};
  EXPECT_TRUE(::MapDialogRect(top, &r));
  EXPECT_EQ(r.left, 6);
  EXPECT_EQ(r.top, 13);
  EXPECT_EQ(r.right, 150);
  EXPECT_EQ(r.bottom, 23);  // 14 * 13 / 8 = 22.75
  ::DestroyWindow(top);
}

TEST_F(GeometryTest, DoubleClickTimeIsWindowsDefaultUntilSet) {
  EXPECT_EQ(::GetDoubleClickTime(), 500u);
  EXPECT_TRUE(::SetDoubleClickTime(200));
  EXPECT_EQ(::GetDoubleClickTime(), 200u);
  // Zero restores the default, which also leaves the shared setting as it was for later tests.
  EXPECT_TRUE(::SetDoubleClickTime(0));
  EXPECT_EQ(::GetDoubleClickTime(), 500u);
}

TEST_F(GeometryTest, ZOrderFollowsSetWindowPos) {
  HWND top = makeTopLevel();
  HWND a = ::CreateWindowExW(0, L"Static", L"a", WS_CHILD, 0, 0, 1, 1, top, nullptr, nullptr, nullptr);
  HWND b = ::CreateWindowExW(0, L"Static", L"b", WS_CHILD, 0, 0, 1, 1, top, nullptr, nullptr, nullptr);
  ::SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(::GetWindow(top, GW_CHILD), b);
  ::SetWindowPos(b, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // The second argument names the window to be placed behind, so b goes below a and a becomes the
  // first child.
  EXPECT_EQ(::GetWindow(top, GW_CHILD), a);
  ::DestroyWindow(top);
}

}  // namespace

namespace {

class ScrollBarTest : public WindowTest {};

TEST_F(ScrollBarTest, TheInfoKeepsPageAndPositionWithinTheRange) {
  // The page is first limited to max - min + 1, then the position to between min and max - page +
  // 1, or max when there is no page. For 0..99 with page 10 the last position is 99 - 10 + 1 = 90.
  // For 0..9 a page of 40 becomes 10, which leaves only position 0.
  const struct {
    int min, max;
    UINT page;
    int pos;
    UINT keptPage;
    int keptPos;
  } cases[] = {
      {0, 99, 10, 50, 10, 50},    // as given
      {0, 99, 10, 95, 10, 90},    // the last page ends at max
      {0, 99, 0, 150, 0, 99},     // no page: up to max
      {0, 99, 10, -5, 10, 0},     // below min
      {0, 9, 40, 3, 10, 0},       // a page larger than the range
      {20, 10, 5, 30, 1, 20},     // max below min becomes min
      {-50, 50, 1, -60, 1, -50},  // negative ranges
  };
  HWND w = makeTopLevel();
  for (const auto& c : cases) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, c.min, c.max, c.page, c.pos, 0};
    // The answer is the position after limiting, not the one asked for. One window serves all the
    // cases, as each sets range, page and position anew.
    EXPECT_EQ(::SetScrollInfo(w, SB_VERT, &info, TRUE), c.keptPos) << c.min << ".." << c.max << " " << c.pos;
    SCROLLINFO read{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(::GetScrollInfo(w, SB_VERT, &read));
    EXPECT_EQ(read.nPage, c.keptPage);
    EXPECT_EQ(read.nPos, c.keptPos);
    EXPECT_EQ(read.nTrackPos, c.keptPos);
  }
  // The horizontal bar is a bar of its own; other bars are refused.
  EXPECT_EQ(::GetScrollPos(w, SB_HORZ), 0);
  SCROLLINFO any{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  EXPECT_FALSE(::GetScrollInfo(w, SB_CTL, &any));
  EXPECT_FALSE(::GetScrollInfo(nullptr, SB_VERT, &any));
  ::DestroyWindow(w);
}

TEST_F(ScrollBarTest, SetScrollPosAnswersTheFormerPositionAndOnlySomeFieldsChange) {
  CWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, L"AfxWnd", L"", WS_POPUP | WS_VSCROLL, CRect(0, 0, 200, 100), nullptr, 0));
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 200, 50, 0, 0};
  EXPECT_TRUE(wnd.SetScrollInfo(SB_VERT, &info));
  EXPECT_EQ(wnd.SetScrollPos(SB_VERT, 120), 0);
  EXPECT_EQ(wnd.SetScrollPos(SB_VERT, 500), 120);
  // The request for 500 was limited to 200 - 50 + 1 = 151, while the call itself answered the
  // former 120.
  EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 151);
  // Only the page is flagged, so the zero range and position in this structure are ignored. The
  // new last position is 200 - 100 + 1 = 101.
  SCROLLINFO page{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 100, 0, 0};
  wnd.SetScrollInfo(SB_VERT, &page, FALSE);  // a larger page pulls the position back
  SCROLLINFO read{};
  ASSERT_TRUE(wnd.GetScrollInfo(SB_VERT, &read, SIF_RANGE | SIF_POS));
  EXPECT_EQ(read.nMin, 0);
  EXPECT_EQ(read.nMax, 200);
  EXPECT_EQ(read.nPos, 101);
  wnd.DestroyWindow();
}

TEST_F(ScrollBarTest, ScrollWindowMovesTheChildrenUnlessARectangleIsGiven) {
  HWND top = makeTopLevel();
  HWND child = ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 10, 40, 50, 20, top, nullptr, nullptr,
                                 nullptr);
  // Gives the child's client origin in the parent's client coordinates. A plain static has no
  // border, so this equals its position.
  auto childTop = [&] {
    POINT at{0, 0};
    ::MapWindowPoints(child, top, &at, 1);
    return at;
  };
  zarnPumpMessages();
  ::ScrollWindow(top, 0, -25, nullptr, nullptr);
  // 40 - 25 = 15; the horizontal position is untouched.
  EXPECT_EQ(childTop().y, 15);
  EXPECT_EQ(childTop().x, 10);
  RECT update{};
  EXPECT_TRUE(::GetUpdateRect(top, &update, FALSE));
  // With a rectangle given only the pixels inside it move. The child lies within it and still
  // stays at 15, although the scroll is by 5.
  const RECT part{0, 0, 100, 100};
  ::ScrollWindow(top, 5, 5, &part, nullptr);
  EXPECT_EQ(childTop().y, 15);
  EXPECT_FALSE(::ScrollWindow(nullptr, 0, 1, nullptr, nullptr));
  ::DestroyWindow(top);
}

}  // namespace

namespace {

class VScrollLog : public CWnd {
 public:
  std::vector<std::pair<UINT, bool>> requests;  // the code, and whether a bar window came
  void OnVScroll(UINT code, UINT, CScrollBar* bar) { requests.emplace_back(code, bar != nullptr); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(VScrollLog, CWnd)
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

TEST_F(ScrollBarTest, VerticalScrollRequestsReachTheHandlerWithTheirBar) {
  VScrollLog wnd;
  ASSERT_TRUE(wnd.CreateEx(0, L"AfxWnd", L"", WS_POPUP | WS_VSCROLL, CRect(0, 0, 200, 100), nullptr, 0));
  HWND bar = ::CreateWindowExW(0, L"Static", L"", WS_CHILD, 0, 0, 10, 10, wnd.GetSafeHwnd(), nullptr, nullptr,
                               nullptr);
  wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
  // A window handle in lParam reaches the handler as a non-null bar, even though it is only a
  // static here. Zero in lParam means the window's own bar. The thumb position 7 travels in the
  // high word and is not recorded.
  wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 7), reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ(wnd.requests, (std::vector<std::pair<UINT, bool>>{{SB_PAGEDOWN, false}, {SB_THUMBTRACK, true}}));
  wnd.DestroyWindow();
}

}  // namespace
