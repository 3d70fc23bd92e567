// BCMenu's items measured and drawn as a tracked menu shows them: sizes,
// the image column, check marks and radio dots, embossed disabled images
// and texts, the label and the right-aligned accelerator.
#include <kitbase/ui/BCMenu.h>

#include <mfc/ExtensionModule.h>
#include <mfc/ScriptLines.h>
#include <win32/Gdi.h>
#include <win32/Module.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

class DrawnMenu : public BCMenu {
 public:
  using BCMenu::m_iconHeight;
  using BCMenu::m_iconWidth;
};

// Each test drives the fixture in one order: add items, show(), read with item() and at(), then
// release() before the next show(). The popup and its owner window are made anew for each test,
// but the draw mode and the resource handle outlive it and are put back in TearDown.
class BCMenuDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    resources = ::LoadLibraryW(L"cmddialogtestres.dll");
    ASSERT_NE(resources, nullptr);
    before = AfxGetResourceHandle();
    AfxSetResourceHandle(resources);
    ASSERT_TRUE(owner.CreateEx(0, L"AfxWnd", L"", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    ASSERT_TRUE(menu.CreatePopupMenu());
  }
  void TearDown() override {
    menu.DestroyMenu();
    owner.DestroyWindow();
    // The draw mode is shared by all menus, so a test that chose mode 1 must not pass it on to the
    // next one.
    BCMenu::SetMenuDrawMode(0);
    // The handle goes back before the library is freed, so that later resource lookups do not name
    // an unloaded module.
    AfxSetResourceHandle(before);
    ::FreeLibrary(resources);
  }
  // Shows the menu (dismissed at once) and keeps a context over its picture.
  void show() {
    zarnClearScriptLines();
    // The owner window matters here: the system sends it the measure and draw messages of an
    // owner-drawn popup. With TPM_RETURNCMD the choice would be returned and not posted as a
    // command.
    menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner);
    picture = ::CreateCompatibleDC(nullptr);
    // The bitmap selected before is kept because release() must put it back before the context is
    // deleted.
    old = ::SelectObject(picture, zarnTrackedMenuPicture());
  }
  void release() {
    ::SelectObject(picture, old);
    ::DeleteDC(picture);
    picture = nullptr;
  }
  // The rectangle is in the picture's own coordinates, so its corners can be handed to at()
  // without an offset.
  CRect item(int position) {
    RECT rect{};
    zarnTrackedMenuItemRect(position, &rect);
    return CRect(rect);
  }
  // GetPixel answers CLR_INVALID outside the bitmap. An EXPECT_NE would pass on that value, so
  // checks for a missing colour need coordinates inside the picture.
  COLORREF at(int x, int y) const { return ::GetPixel(picture, x, y); }
  // Whether some pixel of the area has the colour.
  bool any(const CRect& area, const std::function<bool(COLORREF)>& test) const {
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (test(at(x, y))) return true;
    return false;
  }

  HMODULE resources = nullptr;
  HINSTANCE before = nullptr;
  CWnd owner;
  DrawnMenu menu;
  HDC picture = nullptr;
  HGDIOBJ old = nullptr;
};

// An item is as high as the image plus a margin or as the system's menu bar, whichever is more,
// and a separator takes half of each. With a bar of 20, mode 0 gives max(19, 20) = 20 and max(9,
// 10) = 10, while mode 1 gives max(22, 20) = 22 and max(11, 10) = 11.
TEST_F(BCMenuDrawing, ItemsAreMeasuredFromTheImageSizeAndTheMenuBar) {
  menu.AppendODMenuW(L"Item", MF_OWNERDRAW, 1);
  menu.AppendODMenuW(L"", MF_OWNERDRAW, 0);
  const int bar = ::GetSystemMetrics(SM_CYMENU);
  const struct {
    UINT mode;
    int itemHeight, separatorHeight;
  } cases[] = {
      {0, std::max(15 + 4, bar), std::max((4 + 15) / 2, bar / 2)},
      {1, std::max(15 + 7, bar), std::max((7 + 15) / 2, bar / 2)},
  };
  for (const auto& c : cases) {
    BCMenu::SetMenuDrawMode(c.mode);
    show();
    EXPECT_EQ(item(0).Height(), c.itemHeight) << c.mode;
    EXPECT_EQ(item(1).Height(), c.separatorHeight) << c.mode;
    release();
  }
  // MeasureItem is called directly to read the width it asks for. The item data must be the record
  // of the item, since the menu takes the text from there.
  MEASUREITEMSTRUCT measure{ODT_MENU, 0, 1, 0, 0, reinterpret_cast<ULONG_PTR>(menu.FindMenuItem(1))};
  BCMenu::SetMenuDrawMode(0);
  menu.MeasureItem(&measure);
  HDC dc = ::GetDC(nullptr);
  SIZE text{};
  ::GetTextExtentPoint32W(dc, L"Item", 4, &text);
  ::ReleaseDC(nullptr, dc);
  // Two image widths and one pixel are added to the text, so a text 24 pixels wide asks for 57.
  EXPECT_EQ(static_cast<int>(measure.itemWidth), 2 * 16 + 1 + text.cx);
}

TEST_F(BCMenuDrawing, CheckedItemsShowAMarkOrARadioDot) {
  menu.AppendODMenuW(L"Checked", MF_OWNERDRAW | MF_CHECKED, 1);
  menu.AppendODMenuW(L"Radio", MF_OWNERDRAW | MF_CHECKED, 2);
  // The bitmap gets no initial pixels. The test relies just on an item having a checked bitmap of
  // its own, which turns the mark into a dot.
  HBITMAP dot = ::CreateBitmap(2, 2, 1, 32, nullptr);
  ::SetMenuItemBitmaps(menu, 2, MF_BYCOMMAND, nullptr, dot);
  show();
  const COLORREF ink = ::GetSysColor(COLOR_MENUTEXT);
  // This centres the 15-pixel image with its 4-pixel margin in the row: a height of 20 gives 0, a
  // height of 23 gives 2.
  const int dy = (item(0).Height() - 15 - 4) / 2;
  // The check mark: seven strokes of three pixels from (left + 5, top + dy + 6).
  const CRect mark = item(0);
  const int x = mark.left + 1 + 4;
  const int y = mark.top + dy + 2 + 4;
  // The top of each stroke, column by column: down from 2 to 4 for the short arm, then up to 0 for
  // the long one. Offset 3 below each top must already be free of ink.
  const int drop[7] = {2, 3, 4, 3, 2, 1, 0};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(at(x + i, y + drop[i]), ink) << i;
    EXPECT_EQ(at(x + i, y + drop[i] + 2), ink) << i;
    EXPECT_NE(at(x + i, y + drop[i] + 3), ink) << i;
  }
  // The radio dot: a filled circle in (left + 6, top + dy + 6) to 6 pixels on.
  const CRect radio = item(1);
  const int rx = radio.left + 1 + 5;
  const int ry = radio.top + dy + 2 + 4;
  EXPECT_EQ(at(rx + 3, ry + 3), ink);
  // A check mark's first stroke would start here, as drop[0] is 2. The x of the first row serves
  // because both rows share their left edge.
  EXPECT_NE(at(x + 0, radio.top + dy + 2 + 4 + 2), ink) << "no check-mark stroke there";
  release();
  ::DeleteObject(dot);
}

TEST_F(BCMenuDrawing, LabelAfterTheImageColumnAcceleratorAtTheRight) {
  menu.AppendODMenuW(L"Open\tCtrl+O", MF_OWNERDRAW, 1);
  show();
  const CRect row = item(0);
  const COLORREF ink = ::GetSysColor(COLOR_MENUTEXT);
  auto inked = [&](COLORREF c) { return c == ink; };
  EXPECT_FALSE(any(CRect(row.left, row.top, row.left + 16 + 9, row.bottom), inked)) << "the image column is empty";
  EXPECT_TRUE(any(CRect(row.left + 25, row.top, row.left + 60, row.bottom), inked)) << "the label";
  // In a row 200 pixels wide, columns 184 to 199 stay blank and the accelerator must leave ink
  // somewhere in columns 176 to 183.
  EXPECT_FALSE(any(CRect(row.right - 16, row.top, row.right, row.bottom), inked)) << "room at the right";
  // The accelerator ends near the right edge, past a gap after the label.
  EXPECT_TRUE(any(CRect(row.right - 16 - 8, row.top, row.right - 16, row.bottom), inked));
  release();
}

TEST_F(BCMenuDrawing, GrayedTextIsEmbossedUnlessSelected) {
  menu.AppendODMenuW(L"Gray", MF_OWNERDRAW | MF_GRAYED, 1);
  show();
  const CRect row = item(0);
  const COLORREF light = ::GetSysColor(COLOR_3DHILIGHT);
  const COLORREF gray = ::GetSysColor(COLOR_GRAYTEXT);
  const CRect text(row.left + 25, row.top, row.right, row.bottom);
  EXPECT_TRUE(any(text, [&](COLORREF c) { return c == gray; }));
  EXPECT_TRUE(any(text, [&](COLORREF c) { return c == light; })) << "the highlight one pixel down and right";
  release();

  // Drawn selected (disabled items may be selected at start): highlight behind, text in the background colour.
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  // The bitmap is made from the screen's context. One made from the new memory context would be
  // monochrome, and the colours compared below would be lost.
  HBITMAP surface = ::CreateCompatibleBitmap(screen, 120, 20);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ previous = ::SelectObject(dc, surface);
  // Filled by hand, so the selected state can be combined with the grayed one. For a menu,
  // hwndItem carries the menu handle.
  DRAWITEMSTRUCT draw{ODT_MENU, 0, 1, ODA_DRAWENTIRE, ODS_GRAYED | ODS_SELECTED, reinterpret_cast<HWND>(menu.m_hMenu),
                      dc, RECT{0, 0, 120, 20}, reinterpret_cast<ULONG_PTR>(menu.FindMenuItem(1))};
  menu.DrawItem(&draw);
  EXPECT_EQ(::GetPixel(dc, 2, 2), ::GetSysColor(COLOR_HIGHLIGHT));
  bool backgroundInk = false;
  for (int x = 25; x < 60; ++x)
    for (int y = 0; y < 20; ++y)
      if (::GetPixel(dc, x, y) == ::GetSysColor(COLOR_MENU)) backgroundInk = true;
  EXPECT_TRUE(backgroundInk);
  ::SelectObject(dc, previous);
  ::DeleteObject(surface);
  ::DeleteDC(dc);
}

TEST_F(BCMenuDrawing, ImagesSitInTheColumnAndDisabledOnesAreEmbossed) {
  // The mask is made as an image goes into a list, so the colour is chosen before the items bring
  // their bitmap.
  menu.SetBitmapBackground(RGB(192, 192, 192));
  // Images are filed by command in a list shared by all menus. An id used by another test could
  // meet the image left there.
  menu.AppendODMenuW(L"Red", MF_OWNERDRAW, 5101, 900);
  menu.AppendODMenuW(L"Red too", MF_OWNERDRAW | MF_GRAYED, 5102, 900);
  show();
  const int dy = (item(0).Height() - 15 - 4) / 2;
  const CRect first = item(0);
  // The picture's red block lies at (4, 4)-(12, 11) of the image.
  EXPECT_EQ(at(first.left + 2 + 6, first.top + dy + 2 + 6), RGB(255, 0, 0));
  // The image starts at (left + 2, top + dy + 2). Its pixel (1, 1) belongs to the surround, so the
  // menu's colour shows through.
  EXPECT_EQ(at(first.left + 2 + 1, first.top + dy + 2 + 1), ::GetSysColor(COLOR_MENU)) << "masked";
  const CRect second = item(1);
  const COLORREF shadow = ::GetSysColor(COLOR_3DSHADOW);
  EXPECT_EQ(at(second.left + 2 + 6, second.top + dy + 2 + 6), shadow) << "embossed in the shadow colour";
  EXPECT_FALSE(any(CRect(second.left, second.top, second.left + 20, second.bottom),
                   [](COLORREF c) { return c == RGB(255, 0, 0); }));
  release();
}

TEST_F(BCMenuDrawing, XpStyleHasAColumnFadedImagesAndABoxedCheck) {
  // The mode comes first because the faded and shadow variants are made when an image is added,
  // and just in this style.
  BCMenu::SetMenuDrawMode(1);
  menu.SetBitmapBackground(RGB(192, 192, 192));
  menu.AppendODMenuW(L"Image", MF_OWNERDRAW, 5201, 900);
  menu.AppendODMenuW(L"Checked", MF_OWNERDRAW | MF_CHECKED, 5202);
  menu.AppendODMenuW(L"Gray", MF_OWNERDRAW | MF_GRAYED, 5203);
  show();
  const COLORREF column = BCMenu::LightenColor(::GetSysColor(COLOR_3DFACE), 0.25);
  const COLORREF selection = ::GetSysColor(COLOR_HIGHLIGHT);
  const int columnWidth = 16 + 7;
  const CRect image = item(0);
  // The offsets below are worked out for 22 = 15 + 7. A taller menu bar would raise the row and
  // move them all, so the test stops here.
  ASSERT_EQ(image.Height(), 22);
  const int dx = (columnWidth - 16 + 1) / 2;
  const int dy = (22 - 15 + 1) / 2;
  EXPECT_EQ(at(image.left + 1, image.top + 1), column);
  EXPECT_EQ(at(image.right - 2, image.top + 1), ::GetSysColor(COLOR_WINDOW));
  // Fading moves each channel three tenths of the way to 255: 0 becomes 76.5, cut to 76, and the
  // red channel stays 255.
  EXPECT_EQ(at(image.left + dx + 6, image.top + dy + 6), RGB(255, 76, 76)) << "the faded image when not selected";

  const CRect check = item(1);
  // The box is 16 pixels square, so ox = 8 / 2 = 4 and oy = 7 / 2 = 3 after truncation. The frame
  // is read at (4, 3), the filling at (5, 4) and the mark at (9, 9).
  const int ox = (columnWidth - 16 + 1) / 2;
  const int oy = (22 - 16 + 1) / 2;
  EXPECT_EQ(at(check.left + ox, check.top + oy), selection) << "the box's frame";
  EXPECT_EQ(at(check.left + ox + 1, check.top + oy + 1), BCMenu::LightenColor(selection, 0.85));
  EXPECT_EQ(at(check.left + ox + 5, check.top + oy + 4 + 2), ::GetSysColor(COLOR_MENUTEXT)) << "the mark";

  const CRect gray = item(2);
  const COLORREF lightGray = BCMenu::LightenColor(::GetSysColor(COLOR_GRAYTEXT), 0.4);
  EXPECT_TRUE(any(CRect(gray.left + columnWidth + 8, gray.top, gray.right, gray.bottom),
                  [&](COLORREF c) { return c == lightGray; }))
      << "a grayed text, drawn off-screen and copied in";
  release();
}

}  // namespace
