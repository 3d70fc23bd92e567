// BCMenu's switches, the system readings that pick its style, and its
// images: the list shared by all menus, check marks, toolbars, swatches and
// the faded and shadow variants.
#include <kitbase/ui/BCMenu.h>
#include <kitbase/ui/MenuSystemStyle.h>

#include <mfc/ExtensionModule.h>
#include <mfc/Headless.h>
#include <win32/Gdi.h>
#include <win32/Module.h>
#include <win32/Registry.h>
#include <win32/Utf16.h>

#include <gtest/gtest.h>

namespace {

constexpr UINT kRedCheck = 900;
constexpr UINT kBlueCheck = 901;
constexpr UINT kToolbar = 910;
// Read once at start-up; it is const and not constexpr because the system answers it at run time.
const COLORREF kFace = ::GetSysColor(COLOR_3DFACE);

// The first number is packed as GetVersion returns it: major version in the low byte, minor in the
// next, and the top bit set for systems that are not NT. The structure decides the finer cases.
// 95, 98 and Me share 0x80000004 and differ just in its minor version, and XP without a structure
// falls back to 1.
TEST(BCMenuSystem, GenerationFromTheVersionAnswers) {
  // Platform, build and service pack text stay zero, so the expected generations rest on the two
  // version numbers alone.
  auto info = [](DWORD major, DWORD minor) {
    OSVERSIONINFOW v{};
    v.dwOSVersionInfoSize = sizeof(v);
    v.dwMajorVersion = major;
    v.dwMinorVersion = minor;
    return v;
  };
  const struct {
    DWORD version;
    DWORD major, minor;
    bool haveInfo;
    int generation;
  } cases[] = {
      {0x80000003u, 3, 10, true, 0},   // non-NT below 4
      {0x80000004u, 4, 0, true, 2},    // 95
      {0x80000004u, 4, 10, true, 3},   // 98
      {0x80000004u, 4, 90, true, 4},   // Me
      {0x80000004u, 4, 10, false, 2},  // no structure
      {0x00000004u, 4, 0, true, 5},    // NT 4
      {0x00000005u, 5, 0, true, 6},    // 2000
      {0x00000105u, 5, 1, true, 7},    // XP
      {0x00000205u, 5, 2, true, 1},    // Server 2003
      {0x00000003u, 3, 51, true, 1},   // NT 3.51
      {0x0000000Au, 10, 0, true, 1},   // 10
      {0x00000105u, 5, 1, false, 1},   // no structure
  };
  for (const auto& c : cases) {
    const OSVERSIONINFOW v = info(c.major, c.minor);
    EXPECT_EQ(bcMenuOsGeneration(c.version, c.haveInfo ? &v : nullptr), c.generation)
        << std::hex << c.version << std::dec << " " << c.major << "." << c.minor;
  }
}

TEST(BCMenuSystem, ClassicThemeIsTheCurrentThemesFileName) {
  const wchar_t* key = L"Software\\Microsoft\\Plus!\\Themes\\Current";
  // The test works on the current user's registry, so the key is removed before the first reading
  // and again at the end. The result is not checked, as a key that does not exist is fine here.
  RegDeleteTreeW(HKEY_CURRENT_USER, key);
  EXPECT_FALSE(bcMenuReadClassicTheme()) << "no key";
  // The rows show that the folder is dropped, that case does not matter and that the whole file
  // name must match: "Classic.theme" alone is not enough.
  const struct {
    const wchar_t* value;
    bool classic;
  } cases[] = {
      {L"C:\\Windows\\Resources\\Themes\\Windows Classic.theme", true},
      {L"windows classic.THEME", true},
      {L"C:\\Windows\\Resources\\Themes\\Luna.theme", false},
      {L"Classic.theme", false},
  };
  for (const auto& c : cases) {
    HKEY opened = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr),
              ERROR_SUCCESS);
    // The null name writes the key's default value. A REG_SZ size is in bytes and includes the
    // terminator, so "Classic.theme" is stored as 14 characters.
    RegSetValueExW(opened, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(c.value),
                   static_cast<DWORD>((wcslen(c.value) + 1) * sizeof(wchar_t)));
    RegCloseKey(opened);
    EXPECT_EQ(bcMenuReadClassicTheme(), c.classic) << zarnToUtf8(c.value);
  }
  RegDeleteTreeW(HKEY_CURRENT_USER, key);
}

// The result depends on the system that runs the test: generation 1 is the answer for versions
// without a number of their own. Setting mode 1 turns the Luna style on and, with it, the
// selecting of disabled items off.
TEST(BCMenuSystem, NewerThanXpDrawsClassicUnlessTheModeSaysOtherwise) {
  EXPECT_EQ(BCMenu::os_generation, 1);
  EXPECT_FALSE(BCMenu::IsNewShell());
  EXPECT_FALSE(BCMenu::IsWinXPLuna());
  EXPECT_EQ(BCMenu::GetMenuDrawMode(), 0u);
  EXPECT_FALSE(BCMenu::IsLunaMenuStyle());
  EXPECT_TRUE(BCMenu::GetSelectDisableMode()) << "disabled items may be selected";
  BCMenu::SetMenuDrawMode(1);
  EXPECT_TRUE(BCMenu::IsLunaMenuStyle());
  EXPECT_FALSE(BCMenu::GetSelectDisableMode());
  // No fixture restores the mode here. The checks above are EXPECTs, so this line is reached even
  // when one of them fails.
  BCMenu::SetMenuDrawMode(0);
}

// Lightening moves each channel towards 255 by the factor and darkening moves it towards 0, both
// cut to whole numbers. For 100 and 0.5 that is 100 + 77.5, cut to 177, and 50. A factor above 1,
// as 1.5 here, leaves the colour as it is.
TEST(BCMenuSystem, ColoursLightenAndDarkenByAFactor) {
  const struct {
    COLORREF colour;
    double factor;
    COLORREF lighter, darker;
  } cases[] = {
      {RGB(100, 0, 255), 0.5, RGB(177, 127, 255), RGB(50, 0, 127)},
      {RGB(10, 20, 30), 1.0, RGB(255, 255, 255), RGB(0, 0, 0)},
      {RGB(10, 20, 30), 0.0, RGB(10, 20, 30), RGB(10, 20, 30)},
      {RGB(10, 20, 30), 1.5, RGB(10, 20, 30), RGB(10, 20, 30)},
      {RGB(200, 200, 200), 0.3, RGB(216, 216, 216), RGB(140, 140, 140)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BCMenu::LightenColor(c.colour, c.factor), c.lighter) << c.factor;
    EXPECT_EQ(BCMenu::DarkenColor(c.colour, c.factor), c.darker) << c.factor;
  }
}

TEST(BCMenuSystem, BitmapColourCounts) {
  // Without a stated count the table has 2 to the power of the bit depth, and 24-bit pixels need
  // none. A count in biClrUsed wins over the depth: 12 and not 256 in the last row.
  const struct {
    WORD bits;
    DWORD used;
    WORD count;
  } cases[] = {{1, 0, 2}, {4, 0, 16}, {8, 0, 256}, {24, 0, 0}, {8, 12, 12}};
  for (const auto& c : cases) {
    BITMAPINFOHEADER header{};
    header.biBitCount = c.bits;
    header.biClrUsed = c.used;
    EXPECT_EQ(BCMenu::NumBitmapColors(&header), c.count) << c.bits << " " << c.used;
  }
}

TEST(BCMenuRecord, TextsAreCopiedAndMayBeAbsent) {
  BCMenuData record;
  // GetString turns a missing text into an empty one, while GetWideString hands out the null
  // itself, so its callers must expect one.
  EXPECT_EQ(record.GetString(), L"");
  record.SetWideString(L"&Open\tCtrl+O");
  EXPECT_EQ(record.GetString(), L"&Open\tCtrl+O");
  // The two bytes C3 A9 come out as the single character U+00E9, so the narrow text is read as
  // UTF-8 here.
  record.SetAnsiString("Sav\xc3\xa9");
  EXPECT_EQ(record.GetString(), L"Sav\u00e9");
  record.SetWideString(nullptr);
  EXPECT_EQ(record.GetWideString(), nullptr);
  // The value -1 means no image; 0 would already name the first image of a list.
  EXPECT_EQ(record.imageIndex, -1);
  EXPECT_EQ(record.sharedImageIndex, -1);
  EXPECT_EQ(record.ownBitmapId, -1);
}

// A menu that shows its fields, in front of the test resources.
class ProbeMenu : public BCMenu {
 public:
  using BCMenu::m_checkImages;
  using BCMenu::m_checkImagesShared;
  using BCMenu::m_iconHeight;
  using BCMenu::m_iconWidth;
  using BCMenu::m_selectCheckId;
  using BCMenu::m_unselectCheckId;
};

// Holds the test resources and puts back the switches that all menus share. The shared image list
// is not emptied between tests, so a test must not expect its first image at index 0.
class BCMenuImages : public ::testing::Test {
 protected:
  void SetUp() override {
    resources = ::LoadLibraryW(L"cmddialogtestres.dll");
    ASSERT_NE(resources, nullptr);
    before = AfxGetResourceHandle();
    AfxSetResourceHandle(resources);
  }
  void TearDown() override {
    BCMenu::SetMenuDrawMode(0);
    // The 3D switch works together with the draw mode in deciding whether an added image gets
    // variants, so both are reset.
    BCMenu::SetXPBitmap3D(TRUE);
    AfxSetResourceHandle(before);
    ::FreeLibrary(resources);
  }
  // The colour of a pixel of an image drawn transparent over white.
  static COLORREF drawnPixel(CImageList& list, int index, int x, int y) {
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    // Exactly one image in size, so x and y are coordinates within the image.
    HBITMAP surface = ::CreateCompatibleBitmap(screen, 16, 15);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc, surface);
    const RECT all{0, 0, 16, 15};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // ILD_TRANSPARENT leaves masked pixels untouched. White in the result therefore means masked,
    // provided the picture has no white of its own at that place.
    list.Draw(CDC::FromHandle(dc), index, CPoint(0, 0), ILD_TRANSPARENT);
    const COLORREF pixel = ::GetPixel(dc, x, y);
    ::SelectObject(dc, old);
    ::DeleteObject(surface);
    ::DeleteDC(dc);
    return pixel;
  }
  HMODULE resources = nullptr;
  HINSTANCE before = nullptr;
};

TEST_F(BCMenuImages, BitmapsGoInMaskedByTheButtonFaceOrTheChosenColour) {
  ProbeMenu menu;
  CImageList list;
  ASSERT_TRUE(list.Create(16, 15, ILC_COLORDDB | ILC_MASK, 1, 1));
  ASSERT_TRUE(menu.AddBitmapToImageList(&list, kRedCheck));
  EXPECT_EQ(list.GetImageCount(), 1) << "classic style: no faded or shadow copies";
  // A bitmap that cannot be loaded leaves the list alone, which is why the blue one added later
  // gets index 1.
  EXPECT_FALSE(menu.AddBitmapToImageList(&list, 999));
  EXPECT_EQ(drawnPixel(list, 0, 6, 6), RGB(255, 0, 0));
  // The pictures' surround is RGB(192, 192, 192): the mask only when chosen.
  const COLORREF surround = drawnPixel(list, 0, 0, 0);
  // By default the button face is the mask colour. Where the system's face happens to be RGB(192,
  // 192, 192), the surround is masked even now and reads white.
  EXPECT_EQ(surround, kFace == RGB(192, 192, 192) ? RGB(255, 255, 255) : RGB(192, 192, 192));
  // The new colour counts for images added from here on; the red one keeps the mask it was given.
  menu.SetBitmapBackground(RGB(192, 192, 192));
  ASSERT_TRUE(menu.AddBitmapToImageList(&list, kBlueCheck));
  EXPECT_EQ(drawnPixel(list, 1, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(drawnPixel(list, 1, 6, 6), RGB(0, 0, 255));
}

// m_AllImagesID runs parallel to m_AllImages and names the command of each slot. Adding looks the
// command up first, replaces its image when found and appends otherwise, so an index stored in a
// record stays good.
TEST_F(BCMenuImages, SharedListKeepsOneImagePerCommand) {
  ProbeMenu menu;
  CImageList source;
  ASSERT_TRUE(source.Create(16, 15, ILC_COLORDDB | ILC_MASK, 1, 1));
  menu.SetBitmapBackground(RGB(192, 192, 192));
  ASSERT_TRUE(menu.AddBitmapToImageList(&source, kRedCheck));
  ASSERT_TRUE(menu.AddBitmapToImageList(&source, kBlueCheck));
  const int first = menu.AddToGlobalImageList(&source, 0, 7001);
  // Other tests may have filled the list already, so the expected index comes from its size.
  EXPECT_EQ(first, static_cast<int>(BCMenu::m_AllImagesID.GetSize()) - 1);
  EXPECT_EQ(menu.GlobalImageListOffset(7001), first);
  EXPECT_EQ(drawnPixel(BCMenu::m_AllImages, first, 6, 6), RGB(255, 0, 0));
  // The same command again: replaced in place, same index.
  EXPECT_EQ(menu.AddToGlobalImageList(&source, 1, 7001), first);
  EXPECT_EQ(BCMenu::m_AllImagesID.GetSize(), first + 1);
  EXPECT_EQ(drawnPixel(BCMenu::m_AllImages, first, 6, 6), RGB(0, 0, 255));
  EXPECT_EQ(drawnPixel(BCMenu::m_AllImages, first, 0, 0), RGB(255, 255, 255)) << "the mask comes along";
  // The source has two images, so index 5 fails. The command must not be entered either, as the
  // lookup of 7002 below confirms.
  EXPECT_EQ(menu.AddToGlobalImageList(&source, 5, 7002), -1) << "no such image";
  EXPECT_EQ(menu.AddToGlobalImageList(nullptr, 0, 7002), -1);
  EXPECT_EQ(menu.GlobalImageListOffset(7002), -1);
  // This image was added in the classic style, so the slots after it do not hold its variants.
  EXPECT_FALSE(menu.CanDraw3DImageList(first));

  // In the XP style with 3D images each command has a faded and a shadow image.
  BCMenu::SetMenuDrawMode(1);
  const int third = menu.AddToGlobalImageList(&source, 0, 7003);
  // One call takes three slots: the image at third, the faded one at third + 1 and the shadow at
  // third + 2. Index arithmetic on the list relies on this order.
  EXPECT_EQ(BCMenu::m_AllImagesID.GetSize(), third + 3);
  EXPECT_TRUE(menu.CanDraw3DImageList(third));
  // A variant's slot is no start of a group of three, so it must be refused.
  EXPECT_FALSE(menu.CanDraw3DImageList(third + 1));
  EXPECT_EQ(drawnPixel(BCMenu::m_AllImages, third + 1, 6, 6), RGB(255, 76, 76)) << "faded red";
  const COLORREF shadow = BCMenu::LightenColor(::GetSysColor(COLOR_3DSHADOW), 0.49);
  EXPECT_EQ(drawnPixel(BCMenu::m_AllImages, third + 2, 6, 6), shadow);
  // Replacing renews the variants too; otherwise a faded red would stay beside the blue image.
  EXPECT_EQ(menu.AddToGlobalImageList(&source, 1, 7003), third);
  EXPECT_EQ(drawnPixel(BCMenu::m_AllImages, third + 1, 6, 6), RGB(76, 76, 255)) << "faded blue replaces it";
}

TEST_F(BCMenuImages, CheckMarksNeedBothIds) {
  ProbeMenu menu;
  // An id of 0 means no bitmap. The call then changes nothing, and both the list and the ids keep
  // their initial values.
  menu.LoadCheckmarkBitmap(0, kBlueCheck);
  EXPECT_EQ(menu.m_checkImages, nullptr);
  EXPECT_EQ(menu.m_selectCheckId, -1);
  menu.LoadCheckmarkBitmap(kRedCheck, kBlueCheck);
  ASSERT_NE(menu.m_checkImages, nullptr);
  EXPECT_EQ(menu.m_checkImages->GetImageCount(), 2);
  // The first argument is the unselected image and the second the selected one.
  EXPECT_EQ(menu.m_unselectCheckId, static_cast<int>(kRedCheck));
  // A failed load drops the list from the call before it. Code that uses the ids must therefore
  // look at m_checkImages as well.
  menu.LoadCheckmarkBitmap(kRedCheck, 999);
  EXPECT_EQ(menu.m_checkImages, nullptr) << "a bitmap missing: no check images";
  EXPECT_EQ(menu.m_selectCheckId, 999) << "the ids stay";

  // Under the XP style with 3D images the unselected one brings its variants.
  BCMenu::SetMenuDrawMode(1);
  menu.SetBitmapBackground(RGB(192, 192, 192));
  menu.LoadCheckmarkBitmap(kRedCheck, kBlueCheck);
  ASSERT_NE(menu.m_checkImages, nullptr);
  // Two bitmaps with three images each make 6. The selected image no longer follows directly after
  // the unselected one, as it did in the list of two.
  EXPECT_EQ(menu.m_checkImages->GetImageCount(), 6);
  EXPECT_EQ(drawnPixel(*menu.m_checkImages, 1, 6, 6), RGB(255, 76, 76)) << "index 1: the faded unselected image";
}

TEST_F(BCMenuImages, CheckMarksOfASharedListAreTheMenusOwn) {
  ProbeMenu parent;
  parent.LoadCheckmarkBitmap(kRedCheck, kBlueCheck);
  ASSERT_NE(parent.m_checkImages, nullptr);
  {
    ProbeMenu child;
    child.m_checkImages = parent.m_checkImages;
    // The flag tells the child that it borrows the list. Without it, replacing or destroying the
    // child's images would delete a list the parent still uses.
    child.m_checkImagesShared = true;
    child.LoadCheckmarkBitmap(kRedCheck, 999);  // fails: must not delete the parent's list
    EXPECT_EQ(child.m_checkImages, nullptr);
  }
  // Read after the child is gone, so its destructor is covered along with the failed load.
  EXPECT_EQ(parent.m_checkImages->GetImageCount(), 2);
}

TEST_F(BCMenuImages, DuplicatesAnImageIntoANewList) {
  ProbeMenu menu;
  CImageList source;
  ASSERT_TRUE(source.Create(16, 15, ILC_COLORDDB | ILC_MASK, 1, 1));
  menu.SetBitmapBackground(RGB(192, 192, 192));
  ASSERT_TRUE(menu.AddBitmapToImageList(&source, kRedCheck));
  CImageList target;
  // Each of the three bad arguments is refused before the target is created, so the same target
  // can still be filled below.
  EXPECT_FALSE(menu.ImageListDuplicate(&source, -1, &target));
  EXPECT_FALSE(menu.ImageListDuplicate(nullptr, 0, &target));
  EXPECT_FALSE(menu.ImageListDuplicate(&source, 0, nullptr));
  ASSERT_TRUE(menu.ImageListDuplicate(&source, 0, &target));
  // Just the chosen image is copied, together with its mask, as the white corner below shows.
  EXPECT_EQ(target.GetImageCount(), 1);
  EXPECT_EQ(drawnPixel(target, 0, 6, 6), RGB(255, 0, 0));
  EXPECT_EQ(drawnPixel(target, 0, 0, 0), RGB(255, 255, 255));
}

TEST_F(BCMenuImages, ToolbarsNameTheImageOfACommand) {
  ProbeMenu menu;
  // Command 500 is found but leaves the number at 7, so callers must use the returned value to
  // tell a hit from a miss. Command 501 writes its 1, and 502 is not on the toolbar.
  const struct {
    UINT command;
    BOOL found;
    int image;
  } cases[] = {{500, TRUE, 7}, {501, TRUE, 1}, {502, FALSE, 7}};
  for (const auto& c : cases) {
    int image = 7;  // only an image number above 0 replaces it
    EXPECT_EQ(menu.LoadFromToolBar(c.command, kToolbar, image), c.found) << c.command;
    EXPECT_EQ(image, c.image) << c.command;
  }
  int image = 3;
  EXPECT_FALSE(menu.LoadFromToolBar(500, 999, image));

  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, L"AfxWnd", L"", WS_POPUP, CRect(0, 0, 200, 50), nullptr, 0));
  BCMenuToolBar bar;
  ASSERT_TRUE(bar.CreateEx(&parent));
  ASSERT_TRUE(bar.LoadToolBar(kToolbar));
  EXPECT_EQ(bar.m_iconX, 16);
  EXPECT_EQ(bar.m_iconY, 15);
  // The bar has three entries but two images, so an entry's position cannot stand for its image
  // number.
  EXPECT_EQ(bar.GetCount(), 3);
  ASSERT_NE(bar.GetImageList(), nullptr);
  EXPECT_EQ(bar.GetImageList()->GetImageCount(), 2);
  EXPECT_FALSE(bar.LoadToolBar(999));
  // The bar is a child of the parent window and is destroyed first, while its parent still exists.
  bar.DestroyWindow();
  parent.DestroyWindow();
}

// The shape's corner is at ((16 - 8) / 2, (15 - 6) / 2) = (4, 4), the second value cut from 4.5.
// Right and bottom are exclusive: (11, 9) is the last border pixel and (12, 10) already shows the
// menu's colour.
TEST_F(BCMenuImages, SwatchesAreCentredInTheBitmap) {
  ProbeMenu menu;
  HDC screen = ::GetDC(nullptr);
  CDC* dc = CDC::FromHandle(screen);
  // Counted after the screen's context is taken and compared before it is released, so that
  // context does not disturb the result. The inner block ends first, so the swatch's own bitmap is
  // gone by then.
  const int objects = zarnGdiObjectCount();
  {
    CBitmap swatch;
    menu.ColorBitmap(dc, swatch, CSize(8, 6), CSize(16, 15), RGB(0, 200, 0), RGB(200, 0, 0));
    HDC reader = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(reader, swatch.m_hObject);
    const COLORREF menuColour = ::GetSysColor(COLOR_MENU);
    const struct {
      int x, y;
      COLORREF colour;
    } pixels[] = {
        {0, 0, menuColour}, {3, 4, menuColour},     // outside the shape, (4, 4)-(12, 10)
        {4, 4, RGB(200, 0, 0)}, {11, 9, RGB(200, 0, 0)},  // its border
        {6, 6, RGB(0, 200, 0)}, {12, 10, menuColour},
    };
    for (const auto& p : pixels) EXPECT_EQ(::GetPixel(reader, p.x, p.y), p.colour) << p.x << "," << p.y;
    ::SelectObject(reader, old);
    ::DeleteDC(reader);
  }
  EXPECT_EQ(zarnGdiObjectCount(), objects) << "pens, brushes and contexts are given back";
  ::ReleaseDC(nullptr, screen);
}

}  // namespace
