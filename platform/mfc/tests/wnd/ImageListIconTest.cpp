// Image lists and icons: an image taken out as an icon keeps its mask, and
// an icon put in keeps it too.
#include "WndTestSupport.h"

#include <mfc/ImageList.h>

namespace {

// The key must differ from red and from the surface colours drawn on below, so that a pixel read
// back is never mistaken for it.
constexpr COLORREF kKey = RGB(255, 0, 255);

// A 4 x 4 surface of one colour to draw on and read back.
struct Surface {
  explicit Surface(COLORREF fill) {
    HDC screen = ::GetDC(nullptr);
    dc = ::CreateCompatibleDC(screen);
    // The bitmap is made to match the screen and not the new memory context, which starts out
    // monochrome and would yield a monochrome bitmap.
    bitmap = ::CreateCompatibleBitmap(screen, 4, 4);
    ::ReleaseDC(nullptr, screen);
    old = ::SelectObject(dc, bitmap);
    const RECT all{0, 0, 4, 4};
    HBRUSH brush = ::CreateSolidBrush(fill);
    ::FillRect(dc, &all, brush);
    ::DeleteObject(brush);
  }
  ~Surface() {
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
  }
  HDC dc;
  HBITMAP bitmap;
  // What the context held at first. It is selected back before the bitmap is deleted, because a
  // bitmap still selected into a context cannot be deleted properly.
  HGDIOBJ old;
};

// Red images, 4 x 4, with the mask colour in the top-left pixel of each.
void addRedStrip(CImageList& list, int count) {
  CBitmap strip;
  Surface red(RGB(255, 0, 0));
  for (int i = 0; i < count; ++i) ::SetPixel(red.dc, 0, 0, kKey);
  // The strip is one row of 4 x 4 cells; Add splits it by the list's image width, so two cells
  // become two images. The CBitmap owns the handle once attached and frees it on return.
  strip.Attach(::CreateBitmap(4 * count, 4, 1, 32, nullptr));
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, strip.m_hObject);
  for (int i = 0; i < count; ++i) ::BitBlt(dc, 4 * i, 0, 4, 4, red.dc, 0, 0, SRCCOPY);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  list.Add(&strip, kKey);
}

class ImageListIcons : public WindowTest {};

TEST_F(ImageListIcons, AnIconOutAndInKeepsTheMask) {
  { Surface warmUp(0); }  // the screen's own context is made once, on first use
  // The inner block ends before the count is compared, so the destructors of the lists and
  // surfaces have run by then.
  const int objects = zarnGdiObjectCount();
  {
    CImageList source;
    ASSERT_TRUE(source.Create(4, 4, ILC_COLORDDB | ILC_MASK, 1, 1));
    addRedStrip(source, 2);
    ASSERT_EQ(source.GetImageCount(), 2);
    // With two images the valid indexes are 0 and 1; the values just outside on either side give
    // no icon.
    EXPECT_EQ(source.ExtractIcon(2), nullptr);
    EXPECT_EQ(source.ExtractIcon(-1), nullptr);
    // The icon belongs to the caller, who uses it for both lists and destroys it below.
    HICON icon = source.ExtractIcon(1);
    ASSERT_NE(icon, nullptr);

    Surface green(RGB(0, 255, 0));
    ::DrawIconEx(green.dc, 0, 0, icon, 4, 4, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(::GetPixel(green.dc, 0, 0), RGB(0, 255, 0)) << "transparent where the mask colour was";
    EXPECT_EQ(::GetPixel(green.dc, 2, 2), RGB(255, 0, 0));

    CImageList target;
    ASSERT_TRUE(target.Create(4, 4, ILC_COLORDDB | ILC_MASK, 1, 1));
    EXPECT_EQ(target.Add(icon), 0);
    Surface blue(RGB(0, 0, 255));
    CDC* dc = CDC::FromHandle(blue.dc);
    ASSERT_TRUE(target.Draw(dc, 0, CPoint(0, 0), ILD_TRANSPARENT));
    EXPECT_EQ(::GetPixel(blue.dc, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(::GetPixel(blue.dc, 3, 3), RGB(255, 0, 0));

    // Replacing an image by the icon: the strip's second image now draws like it.
    EXPECT_EQ(source.Replace(0, icon), 0);
    EXPECT_EQ(source.Replace(5, icon), -1);
    Surface white(RGB(255, 255, 255));
    ASSERT_TRUE(source.Draw(CDC::FromHandle(white.dc), 0, CPoint(0, 0), ILD_TRANSPARENT));
    EXPECT_EQ(::GetPixel(white.dc, 0, 0), RGB(255, 255, 255));
    // The pixel beside the corner is drawn, so the mask covers just the one key pixel and not a
    // whole row.
    EXPECT_EQ(::GetPixel(white.dc, 1, 0), RGB(255, 0, 0));
    EXPECT_TRUE(::DestroyIcon(icon));
  }
  EXPECT_EQ(zarnGdiObjectCount(), objects) << "lists and icons leave nothing behind";
}

TEST_F(ImageListIcons, AWindowKeepsItsSmallAndBigIconsForTheCaller) {
  HWND window = makeTopLevel();
  CWnd* wnd = CWnd::FromHandle(window);
  // CreateIconIndirect copies both bitmaps, so they are deleted straight away. Their contents do
  // not matter, as the test only compares handles.
  const auto makeIcon = [](int size) {
    HBITMAP color = ::CreateBitmap(size, size, 1, 32, nullptr);
    HBITMAP mask = ::CreateBitmap(size, size, 1, 1, nullptr);
    ICONINFO parts{TRUE, 0, 0, mask, color};
    HICON icon = ::CreateIconIndirect(&parts);
    ::DeleteObject(mask);
    ::DeleteObject(color);
    return icon;
  };
  HICON small = makeIcon(4);
  HICON big = makeIcon(8);
  EXPECT_EQ(wnd->GetIcon(FALSE), nullptr);
  // Setting answers the icon held before, which is null the first time. The second call also
  // answers null, which shows that small and big are kept separately.
  EXPECT_EQ(wnd->SetIcon(small, FALSE), nullptr);
  EXPECT_EQ(wnd->SetIcon(big, TRUE), nullptr);
  EXPECT_EQ(wnd->GetIcon(FALSE), small);
  EXPECT_EQ(wnd->GetIcon(TRUE), big);
  EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, ICON_SMALL2, 0)), small);
  EXPECT_EQ(wnd->SetIcon(nullptr, FALSE), small) << "the one it replaces comes back";
  EXPECT_EQ(wnd->GetIcon(FALSE), nullptr);
  ::DestroyWindow(window);
  EXPECT_TRUE(::DestroyIcon(small)) << "the window never destroys them";
  EXPECT_TRUE(::DestroyIcon(big));
}

}  // namespace
