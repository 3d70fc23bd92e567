// BCMenu's record, switches, system tests and image operations.
#include <kitbase/ui/BCMenu.h>
#include <kitbase/ui/BCMenuHost.h>
#include <kitbase/ui/MenuSystemStyle.h>

#include <mfc/ExtensionModule.h>
#include <mfc/WinApp.h>
#include <mfc/Wnd.h>
#include <win32/Registry.h>
#include <win32/Resources.h>
#include <win32/Strings.h>
#include <win32/Utf16.h>

#include <cwctype>
#include <cstring>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(BCMenu, CMenu)

int bcMenuOsGeneration(DWORD version, const OSVERSIONINFOW* info) {
  // The high bit marks the systems outside the NT line and the low byte is the major version.
  // Pairs that are not listed fall back to 2 outside NT and to 1 within it: 5.1 on NT gives 7,
  // while 6.1 gives 1.
  const bool nonNt = (version & 0x80000000u) != 0;
  const DWORD major = version & 0xFFu;
  if (nonNt && major < 4) return 0;
  if (!info) return nonNt ? 2 : 1;
  if (nonNt) {
    if (info->dwMajorVersion == 4 && info->dwMinorVersion == 10) return 3;
    if (info->dwMajorVersion == 4 && info->dwMinorVersion == 90) return 4;
    return 2;
  }
  if (info->dwMajorVersion == 4) return 5;
  if (info->dwMajorVersion == 5 && info->dwMinorVersion == 0) return 6;
  if (info->dwMajorVersion == 5 && info->dwMinorVersion == 1) return 7;
  return 1;
}

// Compares only the end of the stored path, ignoring case, so the folder before the file name does
// not matter. A missing key, a failed read or a value too long for the buffer counts as not
// classic.
bool bcMenuReadClassicTheme() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Plus!\\Themes\\Current", 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return false;
  // Room for 260 bytes of UTF-16 text, as the system's own reading has.
  wchar_t value[131] = {};
  // One element fewer than the array holds, so the last stays zero and ends the text even if the
  // stored value has no terminator.
  DWORD bytes = 130 * sizeof(wchar_t);
  DWORD type = REG_NONE;
  const LONG read = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS) return false;
  const std::wstring text(value);
  const std::wstring classic = L"Windows Classic.theme";
  if (text.size() < classic.size()) return false;
  const std::wstring tail = text.substr(text.size() - classic.size());
  for (size_t i = 0; i < tail.size(); ++i)
    if (std::towlower(static_cast<wint_t>(tail[i])) != std::towlower(static_cast<wint_t>(classic[i]))) return false;
  return true;
}

namespace {

int systemGeneration() {
  OSVERSIONINFOW info{};
  // The size has to be filled in before GetVersionExW, which uses it to recognise the structure.
  info.dwOSVersionInfoSize = sizeof(info);
  const DWORD version = ::GetVersion();
  // A failed query passes null, and the generation is then judged from the version word alone.
  return bcMenuOsGeneration(version, ::GetVersionExW(&info) ? &info : nullptr);
}

// Remembers the registry's answer after the first question, so that painting does not read the key
// for each item. A theme changed later goes unnoticed until the program restarts.
struct ClassicThemeAnswer {
  bool asked = false;
  bool classic = false;
};
ClassicThemeAnswer g_classicTheme;

}  // namespace

// Each switch exists twice, once for Luna and once for the other systems. As they stand here, only
// Luna uses draw mode 1 and only the other systems let disabled items be selected.
UINT BCMenu::original_drawmode = 0;
UINT BCMenu::xp_drawmode = 1;
BOOL BCMenu::original_select_disabled = TRUE;
BOOL BCMenu::xp_select_disabled = FALSE;
BOOL BCMenu::xp_draw_3D_bitmaps = TRUE;
CImageList BCMenu::m_AllImages;
// Runs in step with m_AllImages: entry i holds the command whose image is i, and a command with
// variants holds three entries in a row. Add to both or to neither.
CArray<int, int> BCMenu::m_AllImagesID;
CTypedPtrArray<CPtrArray, HMENU> BCMenu::m_AllSubMenus;
// Set while static objects are initialised; code that runs earlier than this, from another file's
// static objects, would read 0.
int BCMenu::os_generation = systemGeneration();

// ---------------------------------------------------------------- the record

BCMenuData::~BCMenuData() {
  delete imageList;
  delete[] text;
}

BCMenuData& BCMenuData::operator=(const BCMenuData& other) {
  text = other.text;
  imageIndex = other.imageIndex;
  sharedImageIndex = other.sharedImageIndex;
  ownBitmapId = other.ownBitmapId;
  menuFlags = other.menuFlags;
  syncMark = other.syncMark;
  commandId = other.commandId;
  imageList = other.imageList;
  return *this;
}

// The copy is made before the old text is freed, so newText may point into the record's present
// text. Null clears the text.
void BCMenuData::SetWideString(const wchar_t* newText) {
  wchar_t* copy = nullptr;
  if (newText) {
    const size_t length = std::wcslen(newText);
    copy = new wchar_t[length + 1];
    std::wmemcpy(copy, newText, length + 1);
  }
  delete[] text;
  text = copy;
}

void BCMenuData::SetAnsiString(const char* newText) {
  // The thread's 8-bit code page is UTF-8 on this platform.
  if (!newText) {
    SetWideString(nullptr);
    return;
  }
  // The converted string is a temporary that lives until the call returns, which is long enough
  // because SetWideString makes its own copy.
  SetWideString(zarnFromUtf8(newText).c_str());
}

// ---------------------------------------------------------------- switches

void BCMenu::SetMenuDrawMode(UINT mode) {
  // Sets both variants, so the choice holds whichever of them GetMenuDrawMode picks.
  original_drawmode = mode;
  xp_drawmode = mode;
}

void BCMenu::SetSelectDisableMode(BOOL selectable) {
  original_select_disabled = selectable;
  xp_select_disabled = selectable;
}

BOOL BCMenu::IsWindowsClassicTheme() {
  if (!g_classicTheme.asked) {
    g_classicTheme.classic = bcMenuReadClassicTheme();
    g_classicTheme.asked = true;
  }
  return g_classicTheme.classic;
}

// The generation is tested first, so the registry is asked only on generation 7.
BOOL BCMenu::IsWinXPLuna() { return os_generation == 7 && !IsWindowsClassicTheme(); }

UINT BCMenu::GetMenuDrawMode() { return IsWinXPLuna() ? xp_drawmode : original_drawmode; }

BOOL BCMenu::GetSelectDisableMode() { return IsLunaMenuStyle() ? xp_select_disabled : original_select_disabled; }

namespace {
// The fraction is cut, not rounded. With a factor above 0 and up to 1 the result stays within a
// byte, and 1 gives 255.
BYTE lighter(BYTE c, double factor) { return static_cast<BYTE>(c + (255 - c) * factor); }
BYTE darker(BYTE c, double factor) { return static_cast<BYTE>(c - c * factor); }
}  // namespace

COLORREF BCMenu::LightenColor(COLORREF colour, double factor) {
  // A factor outside that range returns the colour unchanged instead of letting a channel
  // overflow.
  if (factor <= 0.0 || factor > 1.0) return colour;
  return RGB(lighter(GetRValue(colour), factor), lighter(GetGValue(colour), factor),
             lighter(GetBValue(colour), factor));
}

// The counterpart towards black: a channel of 200 with factor 0.25 becomes 150, and factor 1 gives
// black.
COLORREF BCMenu::DarkenColor(COLORREF colour, double factor) {
  if (factor <= 0.0 || factor > 1.0) return colour;
  return RGB(darker(GetRValue(colour), factor), darker(GetGValue(colour), factor), darker(GetBValue(colour), factor));
}

WORD BCMenu::NumBitmapColors(const BITMAPINFOHEADER* header) {
  if (!header) return 0;
  // A stated count wins over the bit depth: a 4-bit bitmap that lists 10 colours gives 10, and
  // LoadSysColorBitmap then declines it.
  if (header->biClrUsed) return static_cast<WORD>(header->biClrUsed);
  switch (header->biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

// Null means that this is not a 16-colour bitmap and that the caller should load it the ordinary
// way, as AddBitmapToImageList does. A bitmap that is returned belongs to the caller.
HBITMAP BCMenu::LoadSysColorBitmap(int id) {
  // Resource libraries keep their bitmaps as pictures, not as device-independent
  // bitmaps with a colour table: none of them is a 16-colour bitmap to remap.
  HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(2));
  HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(2));
  if (!found) return nullptr;
  const auto* header = static_cast<const BITMAPINFOHEADER*>(::LockResource(::LoadResource(module, found)));
  if (!header || ::SizeofResource(module, found) < sizeof(BITMAPINFOHEADER) || NumBitmapColors(header) != 16)
    return nullptr;
  return ::LoadBitmapW(module, MAKEINTRESOURCEW(id));
}

BOOL BCMenu::IsMenu(HMENU menu) {
  for (INT_PTR i = 0; i < m_AllSubMenus.GetSize(); ++i)
    if (m_AllSubMenus[i] == menu) return TRUE;
  return FALSE;
}

BOOL BCMenu::IsMenu(CMenu* menu) { return menu ? IsMenu(menu->m_hMenu) : FALSE; }

// ---------------------------------------------------------------- the object

BCMenu::BCMenu() = default;

// Works after an explicit DestroyMenu too: by then the arrays are empty and the check image
// pointer is null.
BCMenu::~BCMenu() { DestroyMenu(); }

namespace {
void removeHandle(CTypedPtrArray<CPtrArray, HMENU>& handles, HMENU menu) {
  // Runs backwards, since RemoveAt moves the later entries down and a forward loop would skip one.
  for (INT_PTR i = handles.GetSize() - 1; i >= 0; --i)
    if (handles[i] == menu) handles.RemoveAt(i);
}
}  // namespace

// Submenus go before the menu itself, while the handles are still valid. The handle leaves the
// global list first, so IsMenu no longer recognises it.
BOOL BCMenu::DestroyMenu() {
  removeHandle(m_AllSubMenus, m_hMenu);
  for (INT_PTR i = m_subMenuHandles.GetSize() - 1; i >= 0; --i) {
    HMENU sub = m_subMenuHandles[i];
    removeHandle(m_AllSubMenus, sub);
    // Only submenus with a permanent BCMenu object are deleted here, so those objects must come
    // from new. Each one's destructor runs this method again for its own submenus.
    if (auto* child = dynamic_cast<BCMenu*>(CMenu::FromHandlePermanent(sub))) delete child;
  }
  m_subMenuHandles.RemoveAll();
  for (INT_PTR i = 0; i < m_itemRecords.GetSize(); ++i) delete m_itemRecords[i];
  m_itemRecords.RemoveAll();
  // A shared list belongs to the parent menu, and freeing it here would leave the parent with a
  // dangling pointer.
  if (!m_checkImagesShared) delete m_checkImages;
  m_checkImages = nullptr;
  return CMenu::DestroyMenu();
}

void BCMenu::SetIconSize(int width, int height) {
  // Changes no list that already exists. Set the size before adding images, above all for the
  // shared list, which keeps the size of the menu that created it.
  m_iconWidth = width;
  m_iconHeight = height;
}

void BCMenu::SetBitmapBackground(COLORREF colour) {
  m_bitmapBackgroundColour = colour;
  m_bitmapBackgroundSet = true;
}

COLORREF BCMenu::maskColour() const {
  // Without a colour of its own the menu reads the button face on each call, so a changed system
  // colour takes effect for the next bitmap.
  return m_bitmapBackgroundSet ? m_bitmapBackgroundColour : ::GetSysColor(COLOR_3DFACE);
}

// Creates the bitmap itself, so pass an empty one. Transparent parts come out in the button-face
// colour, which recolourBitmap and the later masking rely on. Without an icon the result is a
// plain button-face area, and the answer is still TRUE.
BOOL BCMenu::GetBitmapFromImageList(CDC* dc, CImageList* list, int index, CBitmap& bitmap) {
  HICON icon = list ? list->ExtractIcon(index) : nullptr;
  bitmap.CreateCompatibleBitmap(dc, m_iconWidth, m_iconHeight);
  CDC memory;
  memory.CreateCompatibleDC(dc);
  CBitmap* old = memory.SelectObject(&bitmap);
  CBrush face;
  face.CreateSolidBrush(::GetSysColor(COLOR_3DFACE));
  const RECT all{0, 0, m_iconWidth, m_iconHeight};
  ::FillRect(memory.m_hDC, &all, static_cast<HBRUSH>(face.m_hObject));
  if (icon) ::DrawIconEx(memory.m_hDC, 0, 0, icon, m_iconWidth, m_iconHeight, 0, nullptr, DI_NORMAL);
  // A bitmap can be selected into only one context at a time, and the callers go on to select this
  // one elsewhere.
  memory.SelectObject(old);
  if (icon) ::DestroyIcon(icon);
  return TRUE;
}

namespace {

// Every pixel that is not the button face goes through the recolouring.
template <class Recolour>
void recolourBitmap(CBitmap& bitmap, Recolour recolour) {
  BITMAP info{};
  if (!bitmap.m_hObject || !::GetObjectW(bitmap.m_hObject, sizeof(info), &info)) return;
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  // The background as the device holds it: button face painted into a scratch bitmap.
  HBITMAP scratch = ::CreateCompatibleBitmap(screen, info.bmWidth, info.bmHeight);
  HGDIOBJ old = ::SelectObject(dc, scratch);
  const RECT all{0, 0, info.bmWidth, info.bmHeight};
  HBRUSH face = ::CreateSolidBrush(::GetSysColor(COLOR_3DFACE));
  ::FillRect(dc, &all, face);
  ::DeleteObject(face);
  // Read back instead of taken from GetSysColor, because a display with fewer colours may store a
  // slightly different value and no pixel would then match.
  const COLORREF background = ::GetPixel(dc, 1, 1);
  ::SelectObject(dc, bitmap.m_hObject);
  for (int y = 0; y < info.bmHeight; ++y)
    for (int x = 0; x < info.bmWidth; ++x) {
      const COLORREF pixel = ::GetPixel(dc, x, y);
      // Background pixels keep their colour, so adding the bitmap to a list with COLOR_3DFACE as
      // mask still makes them transparent.
      if (pixel != background) ::SetPixel(dc, x, y, recolour(pixel));
    }
  ::SelectObject(dc, old);
  ::DeleteObject(scratch);
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
}

}  // namespace

void BCMenu::GetFadedBitmap(CBitmap& bitmap) {
  // Moves each channel 30 percent of the way to white: 100 becomes 100 + 155 * 0.3, cut to 146.
  recolourBitmap(bitmap, [](COLORREF pixel) { return LightenColor(pixel, 0.3); });
}

void BCMenu::GetShadowBitmap(CBitmap& bitmap) {
  COLORREF shadow = ::GetSysColor(COLOR_3DSHADOW);
  // Outside Luna the shadow is paler: a channel of 128 becomes 128 + 127 * 0.49, cut to 190.
  if (!IsWinXPLuna()) shadow = LightenColor(shadow, 0.49);
  recolourBitmap(bitmap, [shadow](COLORREF) { return shadow; });
}

// Under the Luna style with 3D images the list also receives a faded copy and a shadow. Both are
// made from image 0, so the order normal, faded, shadow that DrawItem_WinXP expects comes from a
// list that was empty on entry.
BOOL BCMenu::AddBitmapToImageList(CImageList* list, UINT id) {
  if (!list) return FALSE;
  CBitmap bitmap;
  if (HBITMAP mapped = LoadSysColorBitmap(static_cast<int>(id)))
    bitmap.Attach(mapped);
  else if (!bitmap.LoadBitmap(id))
    return FALSE;
  if (list->Add(&bitmap, maskColour()) < 0) return FALSE;
  if (IsLunaMenuStyle() && xp_draw_3D_bitmaps) {
    CWnd* window = bcMenuHostWindow();
    CDC* dc = window->GetDC();
    CBitmap faded;
    GetBitmapFromImageList(dc, list, 0, faded);
    GetFadedBitmap(faded);
    list->Add(&faded, ::GetSysColor(COLOR_3DFACE));
    CBitmap shadow;
    GetBitmapFromImageList(dc, list, 0, shadow);
    GetShadowBitmap(shadow);
    list->Add(&shadow, ::GetSysColor(COLOR_3DFACE));
    window->ReleaseDC(dc);
  }
  return TRUE;
}

// Finds the first entry of a command, which for one with variants is the normal image.
int BCMenu::GlobalImageListOffset(int commandId) {
  for (INT_PTR i = 0; i < m_AllImagesID.GetSize(); ++i)
    if (m_AllImagesID[i] == commandId) return static_cast<int>(i);
  return -1;
}

BOOL BCMenu::CanDraw3DImageList(int offset) {
  // Both following entries must exist and belong to the same command. With the ids 100, 100, 100,
  // 205 offset 0 passes, offset 1 fails on the 205 and offset 3 on the length.
  if (offset < 0 || offset + 2 >= m_AllImagesID.GetSize()) return FALSE;
  return m_AllImagesID[offset] == m_AllImagesID[offset + 1] && m_AllImagesID[offset] == m_AllImagesID[offset + 2];
}

namespace {

// An icon of a bitmap, through a list of one image.
HICON iconOf(CBitmap& bitmap, int cx, int cy) {
  // Replace is called with icons, so a variant bitmap takes this detour; its button-face pixels
  // become transparent. The caller must destroy the icon, and null means that the list could not
  // be made or filled.
  CImageList one;
  if (!one.Create(cx, cy, ILC_COLORDDB | ILC_MASK, 1, 1) || one.Add(&bitmap, ::GetSysColor(COLOR_3DFACE)) < 0)
    return nullptr;
  return one.ExtractIcon(0);
}

}  // namespace

// Returns the image's place in the shared list, or -1 if no icon can be taken from the source. An
// image for a known command replaces the old one in place, so indexes already held by records stay
// valid.
int BCMenu::AddToGlobalImageList(CImageList* list, int index, int commandId) {
  if (!m_AllImages.m_hImageList) m_AllImages.Create(m_iconWidth, m_iconHeight, ILC_COLORDDB | ILC_MASK, 1, 1);
  HICON icon = list ? list->ExtractIcon(index) : nullptr;
  if (!icon) return -1;
  const bool threeD = IsLunaMenuStyle() && xp_draw_3D_bitmaps;
  CBitmap faded;
  CBitmap shadow;
  if (threeD) {
    CWnd* window = bcMenuHostWindow();
    CDC* dc = window->GetDC();
    GetBitmapFromImageList(dc, list, index, faded);
    GetFadedBitmap(faded);
    GetBitmapFromImageList(dc, list, index, shadow);
    GetShadowBitmap(shadow);
    window->ReleaseDC(dc);
  }
  int result = GlobalImageListOffset(commandId);
  if (result < 0) {
    // With three entries present the new image gets index 3, and its faded and shadow copies 4 and
    // 5.
    result = static_cast<int>(m_AllImagesID.GetSize());
    m_AllImages.Add(icon);
    m_AllImagesID.Add(commandId);
    if (threeD) {
      m_AllImages.Add(&faded, ::GetSysColor(COLOR_3DFACE));
      m_AllImagesID.Add(commandId);
      m_AllImages.Add(&shadow, ::GetSysColor(COLOR_3DFACE));
      m_AllImagesID.Add(commandId);
    }
  } else {
    m_AllImages.Replace(result, icon);
    // The variants are replaced only where their places already exist. A command first added
    // without them keeps its single entry, since inserting more would shift every later index.
    if (threeD && result + 2 < m_AllImagesID.GetSize() && m_AllImagesID[result + 1] == commandId &&
        m_AllImagesID[result + 2] == commandId) {
      for (int step = 1; step <= 2; ++step) {
        if (HICON variant = iconOf(step == 1 ? faded : shadow, m_iconWidth, m_iconHeight)) {
          m_AllImages.Replace(result + step, variant);
          ::DestroyIcon(variant);
        }
      }
    }
  }
  ::DestroyIcon(icon);
  return result;
}

// Copies one image, not the whole list, as image 0 of a newly created target, and adds the two
// variants under the same condition as AddBitmapToImageList. TRUE says that the arguments were
// usable, not that an icon was found.
BOOL BCMenu::ImageListDuplicate(CImageList* source, int index, CImageList* target) {
  if (!source || !target || index < 0) return FALSE;
  HICON icon = source->ExtractIcon(index);
  int cx = 0;
  int cy = 0;
  source->GetIconSize(cx, cy);
  target->Create(cx, cy, ILC_COLORDDB | ILC_MASK, 1, 1);
  if (icon) {
    target->Add(icon);
    ::DestroyIcon(icon);
  }
  if (IsLunaMenuStyle() && xp_draw_3D_bitmaps) {
    CWnd* window = bcMenuHostWindow();
    CDC* dc = window->GetDC();
    CBitmap faded;
    GetBitmapFromImageList(dc, target, 0, faded);
    GetFadedBitmap(faded);
    target->Add(&faded, ::GetSysColor(COLOR_3DFACE));
    CBitmap shadow;
    GetBitmapFromImageList(dc, target, 0, shadow);
    GetShadowBitmap(shadow);
    target->Add(&shadow, ::GetSysColor(COLOR_3DFACE));
    window->ReleaseDC(dc);
  }
  return TRUE;
}

BOOL BCMenu::LoadFromToolBar(UINT commandId, UINT toolbarId, int& imageIndex) {
  // Declared before the toolbar, so it is destroyed after it and the toolbar does not outlive its
  // parent window.
  BCMenuToolbarParent parent;
  CToolBar bar;
  if (!parent.window() ||
      !bar.CreateEx(parent.window(), TBSTYLE_FLAT, 0x50002800, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR))
    return FALSE;
  BOOL found = FALSE;
  if (bar.LoadToolBar(toolbarId)) {
    for (int i = 0; i < bar.GetCount(); ++i) {
      UINT id = 0;
      UINT style = 0;
      int image = 0;
      bar.GetButtonInfo(i, id, style, image);
      if (id == commandId) {
        // For image 0 the caller's imageIndex is left as it was, although the result is TRUE; give
        // it a starting value before the call.
        if (image > 0) imageIndex = image;
        found = TRUE;
        break;
      }
    }
  }
  bar.DestroyWindow();
  return found;
}

void BCMenu::LoadCheckmarkBitmap(int unselectedId, int selectedId) {
  if (unselectedId <= 0 || selectedId <= 0) return;
  m_unselectCheckId = unselectedId;
  m_selectCheckId = selectedId;
  // A list shared with the parent menu is the parent's: this menu makes its own.
  if (m_checkImagesShared) {
    // Only the pointer is dropped, because the parent still uses the list and will free it.
    m_checkImages = nullptr;
    m_checkImagesShared = false;
  }
  if (m_checkImages)
    m_checkImages->Remove(-1);
  else {
    m_checkImages = new CImageList;
    m_checkImages->Create(m_iconWidth, m_iconHeight, ILC_MASK, 2, 1);
  }
  if (!AddBitmapToImageList(m_checkImages, static_cast<UINT>(unselectedId)) ||
      !AddBitmapToImageList(m_checkImages, static_cast<UINT>(selectedId))) {
    // Both bitmaps or none: if either fails to load, the list is given up and the pointer cleared.
    delete m_checkImages;
    m_checkImages = nullptr;
  }
}

// Makes a colour swatch in an empty bitmap. A shape smaller than the bitmap is centred on the
// menu's background: 12 by 10 in 16 by 16 starts at (2, 3) and ends at (14, 13). A hatch of -1
// means a solid fill.
void BCMenu::ColorBitmap(CDC* dc, CBitmap& bitmap, CSize shape, CSize size, COLORREF fill, COLORREF border,
                         int hatch) {
  CDC memory;
  memory.CreateCompatibleDC(dc);
  bitmap.CreateCompatibleBitmap(dc, size.cx, size.cy);
  CBitmap* oldBitmap = memory.SelectObject(&bitmap);
  CRect area(0, 0, size.cx, size.cy);
  if (shape != size) {
    memory.FillSolidRect(&area, ::GetSysColor(IsWinXPLuna() ? COLOR_3DFACE : COLOR_MENU));
    const int left = (size.cx - shape.cx) / 2;
    const int top = (size.cy - shape.cy) / 2;
    area = CRect(left, top, left + shape.cx, top + shape.cy);
  }
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, border);
  CBrush brush;
  if (hatch == -1)
    brush.CreateSolidBrush(fill);
  else
    brush.CreateHatchBrush(hatch, fill);
  CPen* oldPen = memory.SelectObject(&pen);
  CBrush* oldBrush = memory.SelectObject(&brush);
  memory.Rectangle(&area);
  // Brush, pen and bitmap leave the context before the local objects are destroyed, and the caller
  // gets a bitmap that is free to be selected elsewhere.
  memory.SelectObject(oldBrush);
  memory.SelectObject(oldPen);
  memory.SelectObject(oldBitmap);
}

// ---------------------------------------------------------------- the toolbar reader

BOOL BCMenuToolBar::LoadToolBar(LPCWSTR name) {
  HINSTANCE module = AfxFindResourceHandle(name, RT_TOOLBAR);
  HRSRC found = ::FindResourceW(module, name, RT_TOOLBAR);
  if (!found) {
    // The program's own module is the second place to look when the resource search finds nothing.
    module = ::GetModuleHandleW(nullptr);
    found = ::FindResourceW(module, name, RT_TOOLBAR);
  }
  if (!found) return FALSE;
  const auto* words = static_cast<const WORD*>(::LockResource(::LoadResource(module, found)));
  const size_t count = ::SizeofResource(module, found) / sizeof(WORD);
  // The first test on count makes sure that words[3], the number of buttons, can be read; the
  // second that all the ids behind it are there. Six buttons need 4 + 6 = 10 words.
  if (!words || count < 4 || count < 4u + words[3]) return FALSE;
  std::vector<UINT> ids(words + 4, words + 4 + words[3]);
  if (!SetButtons(ids.data(), static_cast<int>(ids.size()))) return FALSE;
  m_iconX = words[1];
  m_iconY = words[2];
  // Buttons are 7 pixels larger than their images in both directions, which leaves room for the
  // border.
  SetSizes(CSize(m_iconX + 7, m_iconY + 7), CSize(m_iconX, m_iconY));
  return LoadBitmap(name);
}

BOOL BCMenuToolBar::LoadBitmap(LPCWSTR name) {
  // The base class takes a numeric id, so a resource named by a string is refused.
  if (!IS_INTRESOURCE(name)) return FALSE;
  HINSTANCE before = AfxGetResourceHandle();
  HINSTANCE module = AfxFindResourceHandle(name, MAKEINTRESOURCEW(2));
  // The base class loads from the current resource module, so that is switched to the one holding
  // the bitmap for this single call and put back whether or not the load succeeds.
  AfxSetResourceHandle(module);
  const BOOL loaded = CToolBar::LoadBitmap(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
  AfxSetResourceHandle(before);
  return loaded;
}
