/*
 * Checks how icons are built, drawn, queried and destroyed, and how disabled text is drawn. Each
 * test draws on its own Canvas or reads values back through GetIconInfo, and the bitmaps passed in
 * or handed out are deleted by the test, apart from the icon itself.
 */
#include "GdiTestSupport.h"

namespace {

const COLORREF kGrey = RGB(50, 60, 70);

// A 2 x 1 icon: the left pixel transparent, the right one red.
HICON makeIcon() {
  HBITMAP mask = CreateBitmap(2, 1, 1, 1, nullptr);
  HBITMAP colour = CreateBitmap(2, 1, 1, 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, mask);
  SetPixel(dc, 0, 0, RGB(255, 255, 255));  // 1: keep the background
  SelectObject(dc, colour);
  SetPixel(dc, 1, 0, kRed);
  // Selecting the colour bitmap released the mask, and this releases the colour bitmap, so neither
  // is held by a DC when the icon is made from them and they are deleted.
  SelectObject(dc, previous);
  DeleteDC(dc);
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);  // the icon keeps copies
  DeleteObject(colour);
  return icon;
}

TEST(Icons, MaskKeepsTheBackgroundAndTheImageShows) {
  Canvas canvas(4, 4, kGrey);
  HICON icon = makeIcon();
  ASSERT_NE(icon, nullptr);
  // Zero width and height without DI_DEFAULTSIZE mean the icon's own size, so its two pixels land
  // on (1, 1) and (2, 1).
  EXPECT_TRUE(DrawIconEx(canvas.dc(), 1, 1, icon, 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(canvas.at(1, 1), kGrey);
  EXPECT_EQ(canvas.at(2, 1), kRed);
  // From 2 x 1 to 4 x 2 each icon pixel becomes a 2 x 2 block; the points checked are the bottom
  // right corners of the two blocks.
  EXPECT_TRUE(DrawIconEx(canvas.dc(), 0, 2, icon, 4, 2, 0, nullptr, DI_NORMAL));  // stretched
  EXPECT_EQ(canvas.at(1, 3), kGrey);
  EXPECT_EQ(canvas.at(3, 3), kRed);
  ICONINFO info{};
  // GetIconInfo hands out new bitmaps, which the caller must delete.
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP mask{};
  GetObjectW(info.hbmMask, sizeof mask, &mask);
  EXPECT_EQ(mask.bmBitsPixel, 1);
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_FALSE(DrawIcon(canvas.dc(), 0, 0, icon));
}

TEST(Icons, AnIconsHotspotIsItsCentreACursorKeepsItsOwn) {
  struct Case {
    BOOL isIcon;
    int width, height;
    DWORD givenX, givenY;
    DWORD x, y;
  } cases[] = {
      {TRUE, 16, 16, 0, 0, 8, 8},
      {TRUE, 19, 10, 3, 4, 9, 5},
      {FALSE, 16, 16, 3, 4, 3, 4},
  };
  // An icon's given hotspot is ignored for half its size, rounded down: 19 x 10 with (3, 4)
  // reports (9, 5), while a cursor reports (3, 4) unchanged.
  for (const Case& c : cases) {
    HBITMAP mask = CreateBitmap(c.width, c.height, 1, 1, nullptr);
    HBITMAP colour = CreateBitmap(c.width, c.height, 1, 32, nullptr);
    ICONINFO given{c.isIcon, c.givenX, c.givenY, mask, colour};
    HICON icon = CreateIconIndirect(&given);
    DeleteObject(mask);
    DeleteObject(colour);
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_EQ(info.xHotspot, c.x) << c.width << " x " << c.height;
    EXPECT_EQ(info.yHotspot, c.y) << c.width << " x " << c.height;
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    DestroyIcon(icon);
  }
}

TEST(Icons, DisabledStateDrawsAnEmbossedShape) {
  Canvas canvas(40, 20, kGrey);
  SelectObject(canvas.dc(), GetStockObject(DEFAULT_GUI_FONT));
  // With zero for the length and the size, DrawStateW counts the characters and measures the text
  // itself.
  EXPECT_TRUE(DrawStateW(canvas.dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(L"Off"), 0, 2, 2, 0, 0,
                         DST_TEXT | DSS_DISABLED));
  EXPECT_GT(canvas.count(GetSysColor(COLOR_3DSHADOW)), 10);
  EXPECT_GT(canvas.count(GetSysColor(COLOR_3DHILIGHT)), 5);
  EXPECT_EQ(canvas.count(RGB(0, 0, 0)), 0);
  RECT ink = canvas.inkBounds();
  EXPECT_EQ(ink.left, 2);
  EXPECT_LE(ink.right, 2 + 18 + 1);  // three cells and the highlight's offset
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
}

}  // namespace
