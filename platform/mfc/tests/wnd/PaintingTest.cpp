// Painting: invalidation, WM_PAINT through the pump, the window's raster,
// and a picture of a dialog-like window saved as PNG.
#include "WndTestSupport.h"

#include <testing/TestSupport.h>

#include <mfc/Image.h>

namespace {

// Fills its client area green with a red line along the top row and counts the paints. The tests
// read the two colours back to tell the top client row from the rest, and use the count to tell
// whether a call painted.
class Canvas : public CWnd {
 public:
  int paints = 0;
  void OnPaint() {
    // Constructing this calls BeginPaint, which clears the invalid region. Without it the window
    // would stay invalid and WM_PAINT would keep coming.
    CPaintDC dc(this);
    ++paints;
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(0, 128, 0));
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    // The old pen goes back in below because pen is destroyed before dc, and a pen should not be
    // deleted while a context still holds it.
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(0, 0);
    // LineTo leaves out its end point, so the red pixels are x = 0 to 9 of row 0. The tests probe
    // x = 5.
    dc.LineTo(10, 0);
    dc.SelectObject(old);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Canvas, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

class PaintingTest : public WindowTest {};

// With client false the coordinates count from the window's outer corner, frame included;
// otherwise they count from the client area's corner.
COLORREF pixelOf(HWND window, int x, int y, bool client = true) {
  HDC dc = client ? ::GetDC(window) : ::GetWindowDC(window);
  // Read before the release, since the context must not be used after it.
  const COLORREF colour = ::GetPixel(dc, x, y);
  ::ReleaseDC(window, dc);
  return colour;
}

TEST_F(PaintingTest, InvalidWindowsArePaintedByThePumpOnlyWhenVisible) {
  Canvas canvas;
  ASSERT_TRUE(canvas.CreateEx(0, nullptr, L"", WS_POPUP | WS_BORDER, CRect(0, 0, 40, 30), nullptr, 0));
  zarnPumpMessages();
  EXPECT_EQ(canvas.paints, 0);  // hidden
  canvas.ShowWindow(SW_SHOW);
  zarnPumpMessages();
  EXPECT_EQ(canvas.paints, 1);
  zarnPumpMessages();
  EXPECT_EQ(canvas.paints, 1);  // nothing new to paint
  EXPECT_EQ(pixelOf(canvas.m_hWnd, 5, 0), RGB(255, 0, 0));
  EXPECT_EQ(pixelOf(canvas.m_hWnd, 5, 5), RGB(0, 128, 0));
  // With a border one pixel wide, window point (6, 1) is client point (5, 0), which lies on the
  // red line.
  EXPECT_EQ(pixelOf(canvas.m_hWnd, 6, 1, false), RGB(255, 0, 0));  // the client starts inside the border
  canvas.Invalidate();
  // UpdateWindow sends WM_PAINT straight to an invalid window, so the count rises without a turn
  // of the pump.
  canvas.UpdateWindow();
  EXPECT_EQ(canvas.paints, 2);
  // With its default flags RedrawWindow both invalidates and paints at once, so no Invalidate is
  // needed first.
  canvas.RedrawWindow();
  EXPECT_EQ(canvas.paints, 3);
  canvas.DestroyWindow();
}

TEST_F(PaintingTest, AWindowAndItsControlsSaveAsOnePicture) {
  HWND top = ::CreateWindowExW(0, L"#32770", L"Look", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 220, 120, nullptr,
                               nullptr, nullptr, nullptr);
  HWND button = ::CreateWindowExW(0, L"Button", L"OK", WS_CHILD | WS_VISIBLE, 10, 50, 80, 24, top, nullptr, nullptr,
                                  nullptr);
  ::CreateWindowExW(0, L"Button", L"Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 10, 10, 90, 20, top, nullptr,
                    nullptr, nullptr);
  ::CreateWindowExW(0, L"Edit", L"text", WS_CHILD | WS_VISIBLE | WS_BORDER, 110, 10, 90, 22, top, nullptr, nullptr,
                    nullptr);
  const std::string path = zarnTestTempDir() + "/dialog.png";
  std::string error;
  ASSERT_TRUE(zarnSaveWindowPng(top, path.c_str(), &error)) << error;
  HBITMAP saved = zarnLoadPng(path.c_str(), &error);
  ASSERT_NE(saved, nullptr) << error;
  BITMAP info{};
  ::GetObjectW(saved, sizeof(info), &info);
  // The picture has the outer size given to CreateWindowExW, so the caption is part of it.
  EXPECT_EQ(info.bmWidth, 220);
  EXPECT_EQ(info.bmHeight, 120);
  // The button's face is in the picture, where the button is.
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, saved);
  // The top window sits at screen (0, 0), so the button's screen rectangle is also its place in
  // the picture, caption height included.
  RECT r{};
  ::GetWindowRect(button, &r);
  // The probe is halfway across the 80-pixel button and three rows down, to meet the plain face
  // and not the edge.
  EXPECT_EQ(::GetPixel(dc, r.left + 40, r.top + 3), ::GetSysColor(COLOR_BTNFACE));
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  ::DeleteObject(saved);
  ::DestroyWindow(top);
}

TEST_F(PaintingTest, PaintingLeavesNoGdiObjectsBehind) {
  Canvas canvas;
  ASSERT_TRUE(canvas.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 40, 30), nullptr, 0));
  zarnPumpMessages();
  zarnRunIdle();
  // The baseline is taken after a first paint and an idle pass, so objects made once and kept are
  // in both counts.
  const int before = zarnGdiObjectCount();
  // One object left behind by each paint would make the second count three higher.
  for (int i = 0; i < 3; ++i) canvas.RedrawWindow();
  zarnRunIdle();
  EXPECT_EQ(zarnGdiObjectCount(), before);
  canvas.DestroyWindow();
}

// A window painted again, or made again at the size of one destroyed, paints
// into memory it already had: the surfaces behind windows cost their
// allocation once, not once a window.
TEST_F(PaintingTest, WindowsMadeAgainAtOneSizeTakeNoFreshSurfaceMemory) {
  // Raster bytes allocated by the end of round 0; the later rounds must end on the same total.
  long long afterFirst = 0;
  for (int round = 0; round < 3; ++round) {
    // Declared inside the loop so that each round makes and destroys a window of its own.
    Canvas canvas;
    ASSERT_TRUE(canvas.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 400), nullptr, 0));
    zarnPumpMessages();
    zarnRunIdle();
    for (int i = 0; i < 2; ++i) canvas.RedrawWindow();
    zarnRunIdle();
    EXPECT_GT(canvas.paints, 0);
    CDC* dc = canvas.GetDC();
    EXPECT_EQ(dc->GetPixel(5, 5), RGB(0, 128, 0));
    canvas.ReleaseDC(dc);
    canvas.DestroyWindow();
    // The counter is read after DestroyWindow in every round, so the totals are compared at the
    // same point of a window's life.
    if (round == 0)
      afterFirst = zarnRasterBytesAllocated();
    else
      EXPECT_EQ(zarnRasterBytesAllocated(), afterFirst) << "round " << round;
  }
}

// A static control painted through WM_PAINT with a device context draws
// into that context; its window is not painted.
TEST_F(PaintingTest, StaticPaintsIntoTheContextGivenWithThePaintMessage) {
  HWND top = makeTopLevel();
  HWND picture = ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, 0, 6, 4, top, nullptr,
                                   nullptr, nullptr);
  HDC screen = ::GetDC(nullptr);
  HBITMAP image = ::CreateCompatibleBitmap(screen, 6, 4);
  HDC imageDc = ::CreateCompatibleDC(screen);
  // Kept so that image can be taken out of imageDc before the control gets it: a bitmap can be
  // selected into only one memory context at a time.
  HGDIOBJ oldImage = ::SelectObject(imageDc, image);
  RECT all{0, 0, 6, 4};
  HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
  ::FillRect(imageDc, &all, red);
  ::DeleteObject(red);
  ::SelectObject(imageDc, oldImage);
  ::DeleteDC(imageDc);
  ::SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image));
  // The control answers with the very handle it was given. The test still owns image and deletes
  // it only after the windows are gone.
  EXPECT_EQ(reinterpret_cast<HBITMAP>(::SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0)), image);
  // Lets a pending paint of the control happen now, so that it cannot later cover the green fill.
  zarnPumpMessages();
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP target = ::CreateCompatibleBitmap(screen, 6, 4);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ oldTarget = ::SelectObject(memory, target);
  // Three colours keep the surfaces apart: the image is red, the target context blue and the
  // window green. After the message the target must be red and the window still green.
  HBRUSH blue = ::CreateSolidBrush(RGB(0, 0, 255));
  ::FillRect(memory, &all, blue);
  ::DeleteObject(blue);
  // The window's own surface shows something else, so a paint there would tell.
  HDC windowDc = ::GetDC(picture);
  HBRUSH green = ::CreateSolidBrush(RGB(0, 255, 0));
  ::FillRect(windowDc, &all, green);
  ::DeleteObject(green);
  ::ReleaseDC(picture, windowDc);
  ::SendMessageW(picture, WM_PAINT, reinterpret_cast<WPARAM>(memory), 0);
  EXPECT_EQ(::GetPixel(memory, 3, 2), RGB(255, 0, 0));
  EXPECT_EQ(pixelOf(picture, 3, 2), RGB(0, 255, 0));
  ::SelectObject(memory, oldTarget);
  ::DeleteObject(target);
  ::DeleteDC(memory);
  ::DestroyWindow(top);
  ::DeleteObject(image);
}

TEST_F(PaintingTest, ImageListsCutStripsAndDrawWithAMaskColour) {
  CDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
  CBitmap strip;
  // At 32 by 16 the strip holds two cells of 16 by 16. No initial bits are given, so the fills
  // below cover both cells completely.
  ASSERT_TRUE(strip.CreateBitmap(32, 16, 1, 32, nullptr));
  CBitmap* old = memory.SelectObject(&strip);
  memory.FillSolidRect(0, 0, 16, 16, RGB(255, 0, 255));  // the mask colour
  // The blue square covers 4 to 11 both ways, so in the first cell (6, 6) is blue and (1, 1) has
  // the mask colour.
  memory.FillSolidRect(4, 4, 8, 8, RGB(0, 0, 255));
  memory.FillSolidRect(16, 0, 16, 16, RGB(0, 255, 0));
  // The strip leaves the context before it is added, since a bitmap still selected elsewhere may
  // not be readable by the image list.
  memory.SelectObject(old);

  CImageList images;
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 1));
  // Add returns the index of the first new image, here 0, although the 32-pixel strip yields 32 /
  // 16 = 2 images.
  EXPECT_EQ(images.Add(&strip, RGB(255, 0, 255)), 0);
  EXPECT_EQ(images.GetImageCount(), 2);

  CBitmap target;
  ASSERT_TRUE(target.CreateBitmap(16, 16, 1, 32, nullptr));
  old = memory.SelectObject(&target);
  memory.FillSolidRect(0, 0, 16, 16, RGB(10, 10, 10));
  EXPECT_TRUE(images.Draw(&memory, 0, CPoint(0, 0), ILD_TRANSPARENT));
  EXPECT_EQ(memory.GetPixel(1, 1), RGB(10, 10, 10));  // the mask colour let the background through
  EXPECT_EQ(memory.GetPixel(6, 6), RGB(0, 0, 255));
  // The second cell is green throughout, so it replaces the background that showed at (1, 1).
  EXPECT_TRUE(images.Draw(&memory, 1, CPoint(0, 0), ILD_NORMAL));
  EXPECT_EQ(memory.GetPixel(1, 1), RGB(0, 255, 0));
  // Two images have the indexes 0 and 1, so 2 is the first one out of range.
  EXPECT_FALSE(images.Draw(&memory, 2, CPoint(0, 0), ILD_NORMAL));
  memory.SelectObject(old);
  EXPECT_TRUE(images.Remove(0));
  EXPECT_EQ(images.GetImageCount(), 1);
}

}  // namespace

namespace {

// System icons are shared: destroying one, as dialogs that draw them do,
// leaves it for the next caller; an icon of one's own goes.
TEST(SystemIcons, OutliveDestroyIconWhileOwnIconsGo) {
  HICON warning = ::LoadIconW(nullptr, IDI_WARNING);
  ASSERT_NE(warning, nullptr);
  EXPECT_TRUE(::DestroyIcon(warning));
  EXPECT_EQ(::LoadIconW(nullptr, IDI_WARNING), warning);
  ICONINFO info{};
  // Shows that the icon itself still works, beyond its handle being returned again. GetIconInfo
  // makes new bitmaps that the caller must delete.
  ASSERT_TRUE(::GetIconInfo(warning, &info));
  ::DeleteObject(info.hbmMask);
  ::DeleteObject(info.hbmColor);

  HICON copy = ::CopyIcon(warning);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(::DestroyIcon(copy));
  // The first call freed the copy, so its handle no longer names an icon.
  EXPECT_FALSE(::DestroyIcon(copy));
}

}  // namespace

namespace {

// CImage's bits start at the top row in either row order; the pitch says
// which way the rows run and holds their padding.
TEST(ImageBits, StartAtTheTopRowWithASignedPitch) {
  // Rows are padded to four bytes: 3 pixels at 24 bits take 9 bytes and become 12, while at 32
  // bits they take exactly 12. A positive height stores the bottom row first, which makes the
  // pitch negative.
  const struct {
    int height, bitsPerPixel, pitch;
  } kCases[] = {{2, 32, -12}, {-2, 32, 12}, {2, 24, -12}, {-2, 24, 12}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.height * 100 + c.bitsPerPixel);
    CImage image;
    ASSERT_TRUE(image.Create(3, c.height, c.bitsPerPixel));
    EXPECT_EQ(image.GetPitch(), c.pitch);
    HDC dc = image.GetDC();
    SetPixel(dc, 0, 0, RGB(10, 20, 30));
    SetPixel(dc, 2, 1, RGB(40, 50, 60));
    image.ReleaseDC();
    const auto* top = static_cast<const BYTE*>(image.GetBits());
    ASSERT_NE(top, nullptr);
    const int bytes = c.bitsPerPixel / 8;
    // A pixel is stored blue, green, red, so RGB(10, 20, 30) has 30 at byte 0 and 10 at byte 2.
    EXPECT_EQ(top[0], 30);
    EXPECT_EQ(top[2], 10);
    // Adding the signed pitch moves one row down the picture in either order. For a pitch of -12,
    // pixel 2 is at -12 + 6 = -6 bytes from top at 24 bits and at -12 + 8 = -4 at 32 bits.
    const BYTE* second = top + c.pitch + 2 * bytes;
    EXPECT_EQ(second[0], 60);
    EXPECT_EQ(second[2], 40);
  }
  // An image that was never created answers with null bits and a zero pitch.
  CImage empty;
  EXPECT_EQ(empty.GetBits(), nullptr);
  EXPECT_EQ(empty.GetPitch(), 0);
}

}  // namespace
