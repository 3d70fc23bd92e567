// Menus from templates, editing items in place, and owner-drawn items that
// the owner measures and draws into the tracked menu's picture; toolbar
// resources; the pointer leaving a window that asked to be told.
#include "WndTestSupport.h"

#include <mfc/ExtensionModule.h>
#include <mfc/Menu.h>
#include <mfc/ToolBar.h>
#include <mfc/ScriptLines.h>
#include <win32/Gdi.h>
#include <win32/LastError.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

class MenuTemplates : public WindowTest {
 protected:
  // The library is loaded once before the first test of the suite and freed after the last, so the
  // tests share one handle and must not free it.
  static void SetUpTestSuite() { resources = ::LoadLibraryW(L"mfcwndtestres.dll"); }
  static void TearDownTestSuite() { ::FreeLibrary(resources); }
  static HMODULE resources;
};
HMODULE MenuTemplates::resources = nullptr;

// The flags decide whether item is a position or a command id. The buffer starts zeroed, so a
// failed lookup gives an empty string, and text beyond 63 characters is cut to leave room for the
// terminator.
std::wstring menuText(HMENU menu, UINT item, UINT flags) {
  wchar_t text[64] = {};
  ::GetMenuStringW(menu, item, text, 64, flags);
  return text;
}

TEST_F(MenuTemplates, NestedTemplateBuildsEveryLevel) {
  HMENU bar = ::LoadMenuW(resources, MAKEINTRESOURCEW(600));
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(::GetMenuItemCount(bar), 2);
  EXPECT_EQ(menuText(bar, 0, MF_BYPOSITION), L"&File");
  EXPECT_EQ(::GetMenuItemID(bar, 1), 103u);
  HMENU file = ::GetSubMenu(bar, 0);
  ASSERT_EQ(::GetMenuItemCount(file), 3);
  // The state is compared whole, so a stray bit left over from the template would fail the test as
  // well.
  EXPECT_EQ(::GetMenuState(file, 1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
  HMENU more = ::GetSubMenu(file, 2);
  ASSERT_EQ(::GetMenuItemCount(more), 2);
  HMENU deep = ::GetSubMenu(more, 1);
  ASSERT_EQ(::GetMenuItemCount(deep), 1);
  // A lookup by command also searches the sub-menus. The bar itself holds just the File popup and
  // item 103, so 102 is found further down.
  EXPECT_EQ(::GetMenuState(bar, 102, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED)) << "MF_END is no item flag";
  // For a popup the high byte of the low word holds the item count: two items give 0x200, and with
  // MF_POPUP 0x210.
  EXPECT_EQ(::GetMenuState(file, 2, MF_BYPOSITION), (2u << 8) | MF_POPUP) << "a popup's state counts its items";
  EXPECT_TRUE(::DestroyMenu(bar));
  // deep lies three levels below the bar, so this shows that destroying a menu works its way down
  // through all of them.
  EXPECT_FALSE(::IsMenu(deep)) << "sub-menus go with their menu";
}

TEST_F(MenuTemplates, MissingOrCutTemplatesGiveNoMenu) {
  ::SetLastError(0);
  EXPECT_EQ(::LoadMenuW(resources, MAKEINTRESOURCEW(601)), nullptr);
  // The error code tells the two failures apart: 601 is found but its data is unusable, while 599
  // is not there at all. Clearing the error first keeps an old code from passing the check.
  EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
  EXPECT_EQ(::LoadMenuW(resources, MAKEINTRESOURCEW(599)), nullptr);
  EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

TEST_F(MenuTemplates, ItemsChangeInPlace) {
  // The menu starts with "ten" at position 0, the popup at 1 and a separator at 2. The positions
  // used below depend on this layout.
  HMENU menu = ::CreatePopupMenu();
  HMENU sub = ::CreatePopupMenu();
  ::AppendMenuW(sub, MF_STRING, 20, L"inner");
  ::AppendMenuW(menu, MF_STRING, 10, L"ten");
  ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"folder");
  ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);

  // Modified by command (found in the sub-menu) and by position.
  EXPECT_TRUE(::ModifyMenuW(menu, 20, MF_BYCOMMAND | MF_GRAYED, 21, L"renamed"));
  EXPECT_EQ(menuText(sub, 0, MF_BYPOSITION), L"renamed");
  EXPECT_EQ(::GetMenuState(menu, 21, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
  // Replacing a popup item normally destroys its old sub-menu. Here the old and new handles are
  // the same, so destroying it would leave the item with a dead menu.
  EXPECT_TRUE(::ModifyMenuW(menu, 1, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"same popup"));
  EXPECT_TRUE(::IsMenu(sub)) << "a popup modified into itself lives on";
  EXPECT_FALSE(::ModifyMenuW(menu, 99, MF_BYCOMMAND, 5, L"x"));
  // All bits set means there is no such item. Zero would not do as an error, because it is the
  // state of a plain enabled item.
  EXPECT_EQ(::GetMenuState(menu, 99, MF_BYCOMMAND), 0xFFFFFFFFu);

  // CheckMenuItem returns the state before the change: unchecked at first, then MF_CHECKED when
  // the mark is taken off again.
  EXPECT_EQ(::CheckMenuItem(menu, 10, MF_BYCOMMAND | MF_CHECKED), 0u);
  EXPECT_EQ(::CheckMenuItem(menu, 10, MF_BYCOMMAND), static_cast<DWORD>(MF_CHECKED));
  // This too returns the former state, and 0 means the item was enabled.
  EXPECT_EQ(::EnableMenuItem(menu, 0, MF_BYPOSITION | MF_GRAYED), 0);
  EXPECT_EQ(::GetMenuState(menu, 0, MF_BYPOSITION), static_cast<UINT>(MF_GRAYED));

  // Removing keeps the sub-menu, deleting destroys it.
  EXPECT_TRUE(::RemoveMenu(menu, 1, MF_BYPOSITION));
  EXPECT_TRUE(::IsMenu(sub));
  EXPECT_EQ(::GetMenuItemCount(menu), 2);
  ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"again");
  // The popup was appended again as the third item, hence position 2. Unlike RemoveMenu above,
  // this call ends the sub-menu's life as well.
  EXPECT_TRUE(::DeleteMenu(menu, 2, MF_BYPOSITION));
  EXPECT_FALSE(::IsMenu(sub));
  EXPECT_FALSE(::DeleteMenu(menu, 5, MF_BYPOSITION));
  EXPECT_TRUE(::DeleteMenu(menu, 10, MF_BYCOMMAND));
  // With "ten" and the popup deleted, the separator is what remains.
  EXPECT_EQ(::GetMenuItemCount(menu), 1);
  ::DestroyMenu(menu);
}

TEST_F(MenuTemplates, RadioMarkAndDefaultItemMoveWithinTheirRange) {
  HMENU menu = ::CreatePopupMenu();
  HMENU sub = ::CreatePopupMenu();
  for (UINT id : {1005u, 1006u, 1007u}) ::AppendMenuW(sub, MF_STRING, id, L"style");
  for (UINT id : {1001u, 1002u, 1003u}) ::AppendMenuW(menu, MF_STRING, id, L"mode");
  ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"styles");
  // Both bits are tested together, so an item that is checked without the radio mark, or has the
  // mark type without being checked, fails the comparison.
  const UINT radio = MF_CHECKED | MFT_RADIOCHECK;
  // The rows run in order on the same menu, and each starts from the marks the one before it left.
  // The row with 1099 must fail and still find 1003 marked, as the second row left it.
  struct Case {
    HMENU menu;
    UINT first, last, check, flags;
    BOOL done;
    UINT checkedItem;  // of the range afterwards, by the same addressing
  } cases[] = {
      {menu, 1001, 1003, 1002, MF_BYCOMMAND, TRUE, 1002},
      {menu, 1001, 1003, 1003, MF_BYCOMMAND, TRUE, 1003},
      {menu, 1005, 1007, 1006, MF_BYCOMMAND, TRUE, 1006},  // found in the sub-menu
      {menu, 1001, 1003, 1099, MF_BYCOMMAND, FALSE, 1003},  // no such item: nothing moves
      {menu, 0, 2, 0, MF_BYPOSITION, TRUE, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(::CheckMenuRadioItem(c.menu, c.first, c.last, c.check, c.flags), c.done) << c.check;
    // The whole range is checked, not just the chosen item: after the second row 1003 must carry
    // the mark and 1002 must have lost it. In the last row the positions 0 to 2 are the ids 1001
    // to 1003.
    for (UINT item = c.first; item <= c.last; ++item)
      EXPECT_EQ(::GetMenuState(c.menu, item, c.flags) & radio, item == c.checkedItem ? radio : 0u) << item;
  }
  EXPECT_TRUE(::SetMenuDefaultItem(menu, 1002, FALSE));
  // TRUE makes the number a position, so 2 means item 1003. It takes over the default from 1002.
  EXPECT_TRUE(::SetMenuDefaultItem(menu, 2, TRUE));
  EXPECT_EQ(::GetMenuState(menu, 1002, MF_BYCOMMAND) & MF_DEFAULT, 0u) << "one default a menu";
  EXPECT_EQ(::GetMenuState(menu, 1003, MF_BYCOMMAND) & MF_DEFAULT, static_cast<UINT>(MF_DEFAULT));
  EXPECT_FALSE(::SetMenuDefaultItem(menu, 4242, FALSE));
  // All bits set names no item and clears the default, unlike an unknown id such as 4242, which is
  // refused.
  EXPECT_TRUE(::SetMenuDefaultItem(menu, 0xFFFFFFFFu, FALSE));
  EXPECT_EQ(::GetMenuState(menu, 1003, MF_BYCOMMAND) & MF_DEFAULT, 0u);
  ::DestroyMenu(menu);
}

TEST_F(MenuTemplates, IconsAndCursorsComeFromTheLibrarysPictures) {
  struct Case {
    const char* what;
    // Loading is wrapped in a function so that it happens inside the loop. The lambdas can use
    // resources without capturing it because it is a static member.
    std::function<HANDLE()> load;
    bool found;
  } cases[] = {
      {"icon", [] { return ::LoadIconW(resources, MAKEINTRESOURCEW(800)); }, true},
      {"cursor", [] { return ::LoadCursorW(resources, MAKEINTRESOURCEW(800)); }, true},
      {"icon as image", [] { return ::LoadImageW(resources, MAKEINTRESOURCEW(800), IMAGE_ICON, 0, 0, 0); }, true},
      {"no such icon", [] { return ::LoadIconW(resources, MAKEINTRESOURCEW(802)); }, false},
      {"bytes that are no picture", [] { return ::LoadIconW(resources, MAKEINTRESOURCEW(801)); }, false},
  };
  for (const Case& c : cases) {
    HICON icon = static_cast<HICON>(c.load());
    EXPECT_EQ(icon != nullptr, c.found) << c.what;
    if (!icon) continue;
    // Drawn over grey: red where the picture is, grey where it is clear.
    HDC dc = ::CreateCompatibleDC(nullptr);
    // The sheet has the size of the library's picture, 4 by 2, at 32 bits per pixel, so colours
    // are read back without rounding.
    HBITMAP sheet = ::CreateBitmap(4, 2, 1, 32, nullptr);
    HGDIOBJ old = ::SelectObject(dc, sheet);
    RECT all{0, 0, 4, 2};
    HBRUSH grey = ::CreateSolidBrush(RGB(128, 128, 128));
    ::FillRect(dc, &all, grey);
    ::DeleteObject(grey);
    // With width and height 0 and no DI_DEFAULTSIZE, the icon is drawn at its own size.
    EXPECT_TRUE(::DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL)) << c.what;
    EXPECT_EQ(::GetPixel(dc, 0, 1), RGB(255, 0, 0)) << c.what;
    EXPECT_EQ(::GetPixel(dc, 3, 1), RGB(128, 128, 128)) << c.what;
    ::SelectObject(dc, old);
    ::DeleteObject(sheet);
    ::DeleteDC(dc);
    ::DestroyIcon(icon);
  }
  EXPECT_NE(::LoadIconW(nullptr, IDI_APPLICATION), nullptr) << "stock icons as before";
}

TEST_F(MenuTemplates, ImagesComeAtTheSizeAsked) {
  // The 4 x 2 picture, red on the left half and clear on the right.
  struct Case {
    UINT type;
    // A size of 0 takes that side from the picture itself, separately for width and height: asking
    // for 8 by 0 gives 8 by 2.
    int cx, cy;
    int width, height;
  } cases[] = {
      {IMAGE_ICON, 0, 0, 4, 2},    {IMAGE_ICON, 16, 8, 16, 8},   {IMAGE_ICON, 8, 0, 8, 2},
      {IMAGE_ICON, 2, 1, 2, 1},    {IMAGE_ICON, 48, 48, 48, 48}, {IMAGE_CURSOR, 12, 6, 12, 6},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.cx) + " x " + std::to_string(c.cy) + (c.type == IMAGE_CURSOR ? " cursor" : "");
    HICON icon = static_cast<HICON>(::LoadImageW(resources, MAKEINTRESOURCEW(800), c.type, c.cx, c.cy, 0));
    ASSERT_NE(icon, nullptr) << what;
    ICONINFO info{};
    // GetIconInfo hands out new bitmaps for colour and mask. The caller owns both and deletes them
    // below, apart from the icon.
    ASSERT_TRUE(::GetIconInfo(icon, &info)) << what;
    BITMAP colour{};
    ::GetObjectW(info.hbmColor, sizeof(colour), &colour);
    EXPECT_EQ(colour.bmWidth, c.width) << what;
    // The height is compared without its sign, so the row order of the bitmap does not matter.
    EXPECT_EQ(std::abs(colour.bmHeight), c.height) << what;
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    // Drawn at its own size over grey: red on the left half, grey on the right.
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP sheet = ::CreateBitmap(c.width, c.height, 1, 32, nullptr);
    HGDIOBJ old = ::SelectObject(dc, sheet);
    RECT all{0, 0, c.width, c.height};
    HBRUSH grey = ::CreateSolidBrush(RGB(128, 128, 128));
    ::FillRect(dc, &all, grey);
    ::DeleteObject(grey);
    EXPECT_TRUE(::DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL)) << what;
    // Every pixel is compared with one of two exact colours, so scaling must not blend the edge.
    // At 16 by 8, columns 0 to 7 are red and 8 to 15 stay grey.
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        EXPECT_EQ(::GetPixel(dc, x, y), x < c.width / 2 ? RGB(255, 0, 0) : RGB(128, 128, 128))
            << what << " at " << x << "," << y;
    ::SelectObject(dc, old);
    ::DeleteObject(sheet);
    ::DeleteDC(dc);
    ::DestroyIcon(icon);
  }
  // 1 << 20 is 1048576 columns. With 16 rows at four bytes a pixel that would take 64 MiB, and the
  // request must fail instead.
  EXPECT_EQ(::LoadImageW(resources, MAKEINTRESOURCEW(800), IMAGE_ICON, 1 << 20, 16, 0), nullptr) << "no picture too large to hold";
  EXPECT_EQ(::LoadImageW(resources, MAKEINTRESOURCEW(802), IMAGE_ICON, 16, 16, 0), nullptr) << "no such icon";
}

TEST_F(MenuTemplates, ItemInfoReadsWhatTheMaskNames) {
  HMENU menu = ::CreatePopupMenu();
  HMENU sub = ::CreatePopupMenu();
  // Its address serves as the item data, and the value is not read.
  int data = 0;
  ::AppendMenuW(menu, MF_OWNERDRAW | MF_CHECKED, 31, reinterpret_cast<LPCWSTR>(&data));
  ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"sub");
  HBITMAP dot = ::CreateBitmap(2, 2, 1, 32, nullptr);
  // The unchecked bitmap comes before the checked one in the argument list, so dot belongs to the
  // checked state.
  EXPECT_TRUE(::SetMenuItemBitmaps(menu, 31, MF_BYCOMMAND, nullptr, dot));
  EXPECT_FALSE(::SetMenuItemBitmaps(menu, 99, MF_BYCOMMAND, nullptr, dot));
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  // The mask names the fields to be filled in. cbSize must be set before the call, since the
  // function uses it to recognise the structure.
  info.fMask = MIIM_CHECKMARKS | MIIM_STATE | MIIM_ID | MIIM_DATA;
  ASSERT_TRUE(::GetMenuItemInfoW(menu, 31, FALSE, &info));
  EXPECT_EQ(info.hbmpChecked, dot);
  EXPECT_EQ(info.hbmpUnchecked, nullptr);
  // MF_OWNERDRAW is part of the item's type, so it must not show up in the state.
  EXPECT_EQ(info.fState, static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(info.wID, 31u);
  EXPECT_EQ(info.dwItemData, reinterpret_cast<ULONG_PTR>(&data));
  info.fMask = MIIM_SUBMENU;
  ASSERT_TRUE(::GetMenuItemInfoW(menu, 1, TRUE, &info));
  EXPECT_EQ(info.hSubMenu, sub);
  EXPECT_FALSE(::GetMenuItemInfoW(menu, 5, TRUE, &info));
  ::DestroyMenu(menu);
  ::DeleteObject(dot);
}

// A menu whose items it measures and draws itself, in a colour per item.
class PaintedMenu : public CMenu {
 public:
  // One entry is added for each DrawItem call, in drawing order.
  std::vector<UINT> drawnStates;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override {
    item->itemWidth = 60;
    // The item data given to AppendMenu doubles as the height, so each item can ask for a
    // different one.
    item->itemHeight = static_cast<UINT>(item->itemData);
  }
  void DrawItem(LPDRAWITEMSTRUCT item) override {
    drawnStates.push_back(item->itemState);
    // The blue part is the low byte of the id: 200 paints RGB(0, 0, 200). A pixel thus tells which
    // item painted it, as long as the ids stay below 256.
    HBRUSH brush = ::CreateSolidBrush(RGB(0, 0, static_cast<BYTE>(item->itemID)));
    ::FillRect(item->hDC, &item->rcItem, brush);
    ::DeleteObject(brush);
  }
};

// It has no handlers of its own: the measure and draw messages sent to the owner reach PaintedMenu
// through CWnd's default handling.
class MenuOwner : public CWnd {};

TEST_F(MenuTemplates, OwnerDrawnItemsAreMeasuredAndDrawnBeforeTheLineIsTaken) {
  MenuOwner owner;
  ASSERT_TRUE(owner.CreateEx(0, L"AfxWnd", L"", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
  CMenu top;
  ASSERT_TRUE(top.CreatePopupMenu());
  PaintedMenu painted;
  ASSERT_TRUE(painted.CreatePopupMenu());
  // With MF_OWNERDRAW the last argument is no string but the item data, here 12, which MeasureItem
  // turns into the height.
  painted.AppendMenu(MF_OWNERDRAW, 200, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(12)));
  painted.AppendMenu(MF_OWNERDRAW | MF_GRAYED | MF_CHECKED, 201, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(25)));
  painted.AppendMenu(MF_STRING, 202, L"plain");
  top.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(painted.m_hMenu), L"sub");
  EXPECT_EQ(top.GetSubMenu(0), &painted) << "the permanent object of the sub-menu";

  zarnClearScriptLines();
  // The queued line stands in for the user's choice. TPM_RETURNCMD makes the tracking call return
  // the chosen id.
  zarnQueueScriptLines(L"202\n");
  EXPECT_EQ(painted.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 202);
  // There are two entries for three items, because the plain text item is not offered to DrawItem.
  EXPECT_EQ(painted.drawnStates, (std::vector<UINT>{0u, ODS_GRAYED | ODS_CHECKED}));

  RECT first{}, second{}, third{};
  ASSERT_TRUE(zarnTrackedMenuItemRect(0, &first));
  ASSERT_TRUE(zarnTrackedMenuItemRect(1, &second));
  ASSERT_TRUE(zarnTrackedMenuItemRect(2, &third));
  // There is no fourth item. The failed call must also leave third as it was, since its height is
  // checked below.
  EXPECT_FALSE(zarnTrackedMenuItemRect(3, &third));
  EXPECT_EQ(first.bottom - first.top, 12);
  EXPECT_EQ(second.top, first.bottom);
  EXPECT_EQ(second.bottom - second.top, 25);
  EXPECT_EQ(third.bottom - third.top, ::GetSystemMetrics(SM_CYMENU));
  // The measured width is a lower bound, as the column may be wider than this item asked for.
  EXPECT_GE(first.right - first.left, 60);

  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, zarnTrackedMenuPicture());
  EXPECT_EQ(::GetPixel(dc, first.left + 5, first.top + 5), RGB(0, 0, 200));
  // bottom is exclusive, so bottom - 1 is the item's last row. Finding its colour there shows that
  // the full 25 rows were painted.
  EXPECT_EQ(::GetPixel(dc, second.left + 5, second.bottom - 1), RGB(0, 0, 201));
  ::SelectObject(dc, old);
  ::DeleteDC(dc);

  top.Detach();  // the sub-menu's object still owns its handle
  painted.DestroyMenu();
  ::DestroyMenu(top.m_hMenu);
  owner.DestroyWindow();
  zarnClearScriptLines();
}

TEST_F(MenuTemplates, BitmapItemsShowTheirPictureAndAreChosenLikeAnyOther) {
  HDC screen = ::GetDC(nullptr);
  // The bitmap is made from the screen's DC to get its colours. A fresh memory DC would give a
  // monochrome one.
  HBITMAP picture = ::CreateCompatibleBitmap(screen, 16, 10);
  HDC dc = ::CreateCompatibleDC(screen);
  // The picture is selected just for the fill and taken out again, because a bitmap can be in only
  // one DC at a time and the menu has yet to draw it.
  HGDIOBJ old = ::SelectObject(dc, picture);
  const RECT all{0, 0, 16, 10};
  HBRUSH green = ::CreateSolidBrush(RGB(0, 160, 0));
  ::FillRect(dc, &all, green);
  ::DeleteObject(green);
  ::SelectObject(dc, old);

  HMENU menu = ::CreatePopupMenu();
  ASSERT_TRUE(::AppendMenuW(menu, MF_STRING, 300, L"text"));
  // With MF_BITMAP the last argument is the bitmap's handle, passed through the string parameter.
  ASSERT_TRUE(::AppendMenuW(menu, MF_BITMAP, 301, reinterpret_cast<LPCWSTR>(picture)));
  MENUITEMINFOW info{sizeof info, MIIM_FTYPE | MIIM_BITMAP | MIIM_ID};
  ASSERT_TRUE(::GetMenuItemInfoW(menu, 301, FALSE, &info));
  EXPECT_EQ(info.fType & MFT_BITMAP, static_cast<UINT>(MFT_BITMAP));
  EXPECT_EQ(info.hbmpItem, picture);
  EXPECT_EQ(info.wID, 301u);
  ASSERT_TRUE(::GetMenuItemInfoW(menu, 300, FALSE, &info));
  EXPECT_EQ(info.fType & MFT_BITMAP, 0u);
  EXPECT_EQ(info.hbmpItem, nullptr);
  // The radio mark goes on the bitmap item, so the drawing checked below has both a mark and a
  // picture in one line.
  EXPECT_TRUE(::CheckMenuRadioItem(menu, 300, 301, 301, MF_BYCOMMAND));

  zarnClearScriptLines();
  zarnQueueScriptLines(L"301\n");
  EXPECT_EQ(::TrackPopupMenuEx(menu, TPM_RETURNCMD, 0, 0, nullptr, nullptr), 301);
  RECT item{};
  ASSERT_TRUE(zarnTrackedMenuItemRect(1, &item));
  // The line is as high as the picture, 10 rows, not the usual menu height.
  EXPECT_EQ(item.bottom - item.top, 10);
  old = ::SelectObject(dc, zarnTrackedMenuPicture());
  // 20 + 8 puts the point 28 pixels from the item's left edge, inside the picture, and 5 rows down
  // is half its height.
  EXPECT_EQ(::GetPixel(dc, item.left + 20 + 8, item.top + 5), RGB(0, 160, 0));
  EXPECT_NE(::GetPixel(dc, item.left + 5, item.top + 5), RGB(0, 160, 0)) << "the check-mark column";
  ::SelectObject(dc, old);

  ::DestroyMenu(menu);
  ::DeleteObject(picture);  // the caller's, kept by the item only while shown
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
  zarnClearScriptLines();
}

TEST_F(MenuTemplates, ToolbarResourceGivesButtonsSizesAndImages) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, L"AfxWnd", L"", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
  // LoadToolBar looks in the current resource module, which is shared state. The old handle is
  // kept and put back at the end, so later tests do not read from this library.
  HINSTANCE before = AfxGetResourceHandle();
  AfxSetResourceHandle(resources);
  {
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&parent));
    ASSERT_TRUE(bar.LoadToolBar(700));
    ASSERT_EQ(bar.GetCount(), 3);
    // Index 1 is a separator with id 0. Image numbers skip it, so the button at index 2 has image
    // 1.
    const struct {
      int index;
      UINT id;
      int image;
    } buttons[] = {{0, 100, 0}, {1, 0, 0}, {2, 101, 1}};
    for (const auto& b : buttons) {
      // The starting values differ from the expected results, so an output that GetButtonInfo
      // leaves unset fails the comparison.
      UINT id = 99, style = 0;
      int image = -1;
      bar.GetButtonInfo(b.index, id, style, image);
      EXPECT_EQ(id, b.id) << b.index;
      EXPECT_EQ(image, b.image) << b.index;
    }
    CImageList* images = bar.GetImageList();
    ASSERT_NE(images, nullptr);
    // Three entries need two images, since the separator has none.
    EXPECT_EQ(images->GetImageCount(), 2);
    int cx = 0, cy = 0;
    images->GetIconSize(cx, cy);
    EXPECT_EQ(CSize(cx, cy), CSize(4, 3));

    CToolBar other;
    ASSERT_TRUE(other.CreateEx(&parent));
    EXPECT_FALSE(other.LoadToolBar(701)) << "fewer ids than it counts";
    EXPECT_FALSE(other.LoadToolBar(702)) << "no such toolbar";
    bar.DestroyWindow();
    other.DestroyWindow();
  }
  AfxSetResourceHandle(before);
  parent.DestroyWindow();
}

}  // namespace

namespace {

class LeaveCounter : public CWnd {
 public:
  int leaves = 0;
  // The handler does not ask for tracking again, so the count rises once for a request and not on
  // later departures.
  afx_msg void OnMouseLeave() { ++leaves; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LeaveCounter, CWnd)
  ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

class MouseLeave : public WindowTest {};

TEST_F(MouseLeave, PointerLeavingATrackedWindowTellsItOnce) {
  // The window is 200 by 100, and the two children fill its left and right halves. Moving from one
  // to the other crosses no part of the parent.
  CWnd top;
  ASSERT_TRUE(top.CreateEx(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 200), nullptr, 0));
  LeaveCounter left;
  CWnd right;
  ASSERT_TRUE(left.CreateEx(0, L"AfxWnd", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &top, 1));
  ASSERT_TRUE(right.CreateEx(0, L"AfxWnd", L"", WS_CHILD | WS_VISIBLE, CRect(100, 0, 200, 100), &top, 2));
  // The pointer is placed over the window before the request. Asking while it is elsewhere counts
  // as having left already, as the later part of this test shows.
  zarnMouse(left.m_hWnd, WM_MOUSEMOVE, POINT{5, 5});
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, left.m_hWnd, 0};
  ASSERT_TRUE(::TrackMouseEvent(&track));
  zarnMouse(left.m_hWnd, WM_MOUSEMOVE, POINT{50, 50});
  EXPECT_EQ(left.leaves, 0) << "still over it";
  zarnMouse(right.m_hWnd, WM_MOUSEMOVE, POINT{5, 5});
  EXPECT_EQ(left.leaves, 1);
  // Coming back and leaving again adds nothing, because the first leave used up the request.
  zarnMouse(left.m_hWnd, WM_MOUSEMOVE, POINT{5, 5});
  zarnMouse(right.m_hWnd, WM_MOUSEMOVE, POINT{5, 5});
  EXPECT_EQ(left.leaves, 1) << "once per request";

  zarnMouse(left.m_hWnd, WM_MOUSEMOVE, POINT{5, 5});
  ASSERT_TRUE(::TrackMouseEvent(&track));
  // TME_CANCEL together with TME_LEAVE withdraws the request, so the move to the other child goes
  // unreported.
  track.dwFlags = TME_LEAVE | TME_CANCEL;
  ASSERT_TRUE(::TrackMouseEvent(&track));
  zarnMouse(right.m_hWnd, WM_MOUSEMOVE, POINT{6, 6});
  EXPECT_EQ(left.leaves, 1) << "cancelled";
  track.dwFlags = TME_LEAVE;
  ASSERT_TRUE(::TrackMouseEvent(&track));
  // This leave is posted, not sent, so it is counted once the queue is pumped. That brings the
  // count from 1 to 2.
  zarnPumpMessages();
  EXPECT_EQ(left.leaves, 2) << "the pointer is elsewhere: it left already";
  zarnMouse(left.m_hWnd, WM_MOUSEMOVE, POINT{5, 5});
  zarnMouse(right.m_hWnd, WM_MOUSEMOVE, POINT{5, 5});
  EXPECT_EQ(left.leaves, 2) << "that request ended with its leave";
  // A request has to name a window, so a null one is refused.
  track.hwndTrack = nullptr;
  EXPECT_FALSE(::TrackMouseEvent(&track));
  top.DestroyWindow();
}

class HoverCounter : public CWnd {
 public:
  int hovers = 0;
  CPoint at;
  LRESULT OnHover(WPARAM, LPARAM point) {
    ++hovers;
    // The position is packed into lParam in client coordinates. These macros keep the sign of each
    // half, which LOWORD and HIWORD would lose.
    at = CPoint(GET_X_LPARAM(point), GET_Y_LPARAM(point));
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HoverCounter, CWnd)
  ON_MESSAGE(WM_MOUSEHOVER, &HoverCounter::OnHover)
END_MESSAGE_MAP()

TEST_F(MouseLeave, PointerRestingOverAWindowAskingForHoverHoversAtOnce) {
  CWnd top;
  ASSERT_TRUE(top.CreateEx(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 200), nullptr, 0));
  HoverCounter watched;
  ASSERT_TRUE(watched.CreateEx(0, L"AfxWnd", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &top, 1));
  zarnMouse(watched.m_hWnd, WM_MOUSEMOVE, POINT{7, 8});
  // HOVER_DEFAULT asks for the system's hover time, yet the test does not wait: one pump after the
  // request is enough for the message.
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER, watched.m_hWnd, HOVER_DEFAULT};
  ASSERT_TRUE(::TrackMouseEvent(&track));
  zarnPumpMessages();
  EXPECT_EQ(watched.hovers, 1);
  EXPECT_EQ(watched.at, CPoint(7, 8));
  // (150, 50) lies in the parent to the right of the child, which ends at 100. The next request
  // therefore succeeds but produces no hover.
  zarnMouse(top.m_hWnd, WM_MOUSEMOVE, POINT{150, 50});
  ASSERT_TRUE(::TrackMouseEvent(&track));
  zarnPumpMessages();
  EXPECT_EQ(watched.hovers, 1) << "the pointer is elsewhere";
  top.DestroyWindow();
}

}  // namespace
