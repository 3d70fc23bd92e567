// The preview statics: painting through a memory context without erasing,
// and the bitmap preview scaled to the screen's DPI with a transparent colour.
#include <kitbase/ui/PreviewStatic.h>

#include <host/UiLibrary.h>
#include <mfc/Headless.h>
#include <win32/Gdi.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A colour bitmap painted pixel by pixel.
HBITMAP makeBitmap(int width, int height, const std::function<COLORREF(int, int)>& colour) {
  HDC screen = ::GetDC(nullptr);
  // Compatibility is taken from the screen because a fresh memory context holds a 1 x 1 monochrome
  // bitmap, and a bitmap compatible with that would lose its colours.
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
  HDC paint = ::CreateCompatibleDC(screen);
  ::ReleaseDC(nullptr, screen);
  // The bitmap is selected only while it is painted. The caller receives it selected into no
  // context, so a control can select it, and the caller must delete it.
  HGDIOBJ previous = ::SelectObject(paint, bitmap);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) ::SetPixel(paint, x, y, colour(x, y));
  ::SelectObject(paint, previous);
  ::DeleteDC(paint);
  return bitmap;
}

// A colour raster of one colour to paint into.
class Canvas {
 public:
  Canvas(int width, int height, COLORREF fill) {
    HDC screen = ::GetDC(nullptr);
    m_dc = ::CreateCompatibleDC(screen);
    m_bitmap = ::CreateCompatibleBitmap(screen, width, height);
    ::ReleaseDC(nullptr, screen);
    // The context's first bitmap is kept so that the destructor can put it back. A bitmap still
    // selected into a context cannot be deleted properly, which fixes the order there: deselect,
    // delete the bitmap, delete the context.
    m_old = ::SelectObject(m_dc, m_bitmap);
    RECT all{0, 0, width, height};
    HBRUSH brush = ::CreateSolidBrush(fill);
    ::FillRect(m_dc, &all, brush);
    ::DeleteObject(brush);
  }
  ~Canvas() {
    ::SelectObject(m_dc, m_old);
    ::DeleteObject(m_bitmap);
    ::DeleteDC(m_dc);
  }
  HDC dc() const { return m_dc; }
  // GetPixel yields CLR_INVALID outside the raster, which equals none of the test colours, so a
  // wrong coordinate fails the comparison.
  COLORREF at(int x, int y) const { return ::GetPixel(m_dc, x, y); }

 private:
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
};

COLORREF windowPixel(HWND window, int x, int y) {
  HDC dc = ::GetDC(window);
  const COLORREF colour = ::GetPixel(dc, x, y);
  ::ReleaseDC(window, dc);
  return colour;
}

// Paints straight into the client area, outside WM_PAINT, so the fill does not validate or
// invalidate anything. The colour is a marker: where it is still there later, nothing has painted
// over it.
void fillWindow(HWND window, COLORREF colour) {
  HDC dc = ::GetDC(window);
  RECT client{};
  ::GetClientRect(window, &client);
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FillRect(dc, &client, brush);
  ::DeleteObject(brush);
  ::ReleaseDC(window, dc);
}

class PreviewStatics : public ::testing::Test {
 protected:
  void SetUp() override {
    zarnSetDpi(96);
    ASSERT_TRUE(parent.CreateEx(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
  }
  void TearDown() override {
    for (CWnd* control : made)
      if (control->m_hWnd) control->DestroyWindow();
    parent.DestroyWindow();
    // Bitmaps go after the windows, so none is deleted while a control could still show it.
    for (HBITMAP bitmap : bitmaps) ::DeleteObject(bitmap);
    zarnSetDpi(96);
  }
  // As a dialog's picture placeholder is: a static made by its class, then subclassed.
  void make(CWnd& control, DWORD type, int width, int height) {
    // For a child window the menu argument carries the control's identifier, here 41.
    HWND window = ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE | type, 10, 10, width, height,
                                    parent.m_hWnd, reinterpret_cast<HMENU>(41), nullptr, nullptr);
    ASSERT_TRUE(window);
    // A fatal assertion returns from this helper only; the calling test goes on after it.
    ASSERT_TRUE(control.SubclassWindow(window));
    made.push_back(&control);
  }
  // Hands the same handle back so that a call can wrap the creation of a bitmap while the fixture
  // takes over deleting it.
  HBITMAP keep(HBITMAP bitmap) {
    bitmaps.push_back(bitmap);
    return bitmap;
  }
  void repaint(CWnd& control) {
    // FALSE asks for no background erase, so old pixels stay unless the paint handler itself
    // covers them.
    control.Invalidate(FALSE);
    // Sends WM_PAINT at once instead of leaving it queued, so pixels can be read as soon as this
    // returns.
    control.UpdateWindow();
  }
  CWnd parent;
  std::vector<CWnd*> made;
  std::vector<HBITMAP> bitmaps;
};

// Counts the previews drawn through the paint handler.
class CountingPreview : public CKvPreviewBitmapCtrlDPIImpl {
 public:
  int previews = 0;
  CRect lastRect;
  void DrawPreview(CDC* dc, CRect& rect) override {
    ++previews;
    // Copied before the base class runs, since it gets the rectangle by reference and could change
    // it.
    lastRect = rect;
    CKvPreviewBitmapCtrlDPIImpl::DrawPreview(dc, rect);
  }
};

TEST_F(PreviewStatics, PreviewStaticErasesNothingAndPaintsWhatTheStaticPaints) {
  CKvPreviewStatic preview;
  // The control is larger than its 4 x 3 bitmap on purpose: pixel (1, 1) lies inside the picture
  // and pixel (6, 5) on the background beside it.
  make(preview, SS_BITMAP, 8, 6);
  preview.SetBitmap(keep(makeBitmap(4, 3, [](int, int) { return kRed; })));
  // Lets pending paints finish first; otherwise one could cover the green marker before the erase
  // is tested.
  zarnPumpMessages();
  fillWindow(preview.m_hWnd, kGreen);
  HDC windowDc = ::GetDC(preview.m_hWnd);
  EXPECT_EQ(preview.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(windowDc)), TRUE);
  ::ReleaseDC(preview.m_hWnd, windowDc);
  EXPECT_EQ(windowPixel(preview.m_hWnd, 6, 5), kGreen) << "erasing left the window alone";
  const int objects = zarnGdiObjectCount();
  repaint(preview);
  EXPECT_EQ(windowPixel(preview.m_hWnd, 1, 1), kRed) << "the static's bitmap, copied from the memory context";
  // Only a difference is asked for, because the background colour is not fixed by this test.
  EXPECT_NE(windowPixel(preview.m_hWnd, 6, 5), kGreen) << "the whole client is copied, background included";
  zarnRunIdle();
  EXPECT_EQ(zarnGdiObjectCount(), objects) << "painting keeps no GDI object";
}

TEST_F(PreviewStatics, BitmapPreviewScalesToTheDpiAndKeepsTheTransparentColour) {
  // An 8 x 6 bitmap: a transparent left half, a red right half.
  const struct {
    int dpi;
    bool setColour;
    COLORREF transparent;
    // Sizes grow by dpi / 96. At 144 the factor is 1.5, so 8 x 6 becomes 12 x 9 and the half
    // starting at column 4 starts at column 6.
    int scaledWidth, scaledHeight;
    int firstOpaqueColumn;  // the first destination column showing the right half
  } cases[] = {
      {96, true, kMagenta, 8, 6, 4},
      {144, true, kMagenta, 12, 9, 6},
      {96, false, kBlack, 8, 6, 4},  // without SetTranColor black is transparent
      {144, false, kBlack, 12, 9, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, set colour " << c.setColour);
    // Set before the control exists, so it sees this DPI from its construction through to drawing.
    zarnSetDpi(c.dpi);
    CKvPreviewBitmapCtrlDPIImpl preview;
    make(preview, SS_BITMAP, 8, 6);
    const COLORREF transparent = c.transparent;
    preview.SetBitmap(keep(makeBitmap(8, 6, [transparent](int x, int) { return x < 4 ? transparent : kRed; })));
    if (c.setColour) preview.SetTranColor(kMagenta);
    // Larger than the biggest scaled bitmap, 12 x 9, so anything drawn too far shows up against
    // the green.
    Canvas canvas(20, 20, kGreen);
    // Stays 8 x 6 in every case. At 144 dpi the expected picture still covers 12 x 9, so the size
    // follows the bitmap and the DPI, not this rectangle.
    CRect rect(0, 0, 8, 6);
    const int objects = zarnGdiObjectCount();
    preview.DrawPreview(CDC::FromHandle(canvas.dc()), rect);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        const bool opaque = y < c.scaledHeight && x >= c.firstOpaqueColumn && x < c.scaledWidth;
        // Stops at the first wrong pixel instead of reporting up to 400 of them.
        ASSERT_EQ(canvas.at(x, y), opaque ? kRed : kGreen) << x << ", " << y;
      }
    // Idle work runs before the count, so that cleanup put off until idle time is not taken for a
    // leak.
    zarnRunIdle();
    EXPECT_EQ(zarnGdiObjectCount(), objects) << "no GDI object is left";
    preview.DestroyWindow();
    made.pop_back();
  }
}

TEST_F(PreviewStatics, BitmapPreviewPaintsItsClientThroughDrawPreviewOnlyWithABitmap) {
  CountingPreview preview;
  make(preview, SS_BITMAP, 8, 6);
  zarnPumpMessages();
  repaint(preview);
  EXPECT_EQ(preview.previews, 0) << "without a bitmap the static paints as usual";
  CRect rect(0, 0, 8, 6);
  Canvas canvas(8, 6, kGreen);
  preview.DrawPreview(CDC::FromHandle(canvas.dc()), rect);
  EXPECT_EQ(canvas.at(4, 3), kGreen) << "nothing to draw without a bitmap";
  // Without a bitmap a null context must do no harm either; the check is that the call returns.
  preview.DrawPreview(nullptr, rect);

  preview.SetBitmap(keep(makeBitmap(8, 6, [](int x, int) { return x < 4 ? kBlack : kRed; })));
  zarnPumpMessages();
  // The two direct calls above have already raised the count to 2, and the pumped messages may
  // have painted as well.
  preview.previews = 0;
  fillWindow(preview.m_hWnd, kGreen);
  repaint(preview);
  EXPECT_EQ(preview.previews, 1);
  EXPECT_EQ(preview.lastRect, CRect(0, 0, 8, 6)) << "the client rectangle";
  EXPECT_EQ(windowPixel(preview.m_hWnd, 1, 1), kGreen) << "black is transparent";
  EXPECT_EQ(windowPixel(preview.m_hWnd, 6, 1), kRed);
}

}  // namespace
