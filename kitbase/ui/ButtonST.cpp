/*
 * Implements an owner-drawn push button or check box that paints its own face, border, picture and
 * caption, lights up under the mouse when flat, and can open a menu or a URL on a click.
 * PreSubclassWindow reads the original button type and then makes the window owner-draw, so the
 * type, the default flag and the check state live in members from then on. Message handlers and
 * setters change those members and invalidate the window, and DrawItem turns them into pixels.
 * Icons and bitmaps share one pair of roles: slot 0 is the pressed or hovered picture, slot 1 the
 * resting one. Setting either kind frees the other, because FreeResources empties both.
 */
#include <kitbase/ui/ButtonST.h>

#include <mfc/ExtensionModule.h>
#include <mfc/WinUser.h>
#include <win32/Resources.h>
#include <win32/Shell.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <vector>
#include <cstdlib>

// An owner-draw button keeps no check state or default look of its own, so the BM_ messages are
// answered from members here. WM_MOUSELEAVE arrives only after OnMouseMove has asked for it.
BEGIN_MESSAGE_MAP(CButtonST, CButton)
  ON_WM_SETCURSOR()
  ON_WM_KILLFOCUS()
  ON_WM_ACTIVATE()
  ON_WM_SYSCOLORCHANGE()
  ON_WM_MEASUREITEM()
  ON_WM_MOUSEMOVE()
  ON_CONTROL_REFLECT_EX(BN_CLICKED, &CButtonST::OnClicked)
  ON_WM_ENABLE()
  ON_WM_CANCELMODE()
  ON_WM_GETDLGCODE()
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_MENUCHAR()
  ON_WM_MOUSELEAVE()
  ON_MESSAGE(BM_SETSTYLE, &CButtonST::OnSetStyle)
  ON_MESSAGE(BM_SETCHECK, &CButtonST::OnSetCheck)
  ON_MESSAGE(BM_GETCHECK, &CButtonST::OnGetCheck)
END_MESSAGE_MAP()

CButtonST::CButtonST() { SetDefaultColors(false); }

// The slots hold raw GDI and icon handles that no member destructor would release, hence the
// explicit calls.
CButtonST::~CButtonST() {
  DropBackground();
  FreeResources();
  if (m_menu.m_hMenu) m_menu.DestroyMenu();
}

// The old menu goes first, so a failed load leaves the button with no menu at all; menu 0 just
// removes it. The parent is stored last, once everything has loaded, and is the window OnClicked
// posts the chosen command to.
DWORD CButtonST::SetMenu(UINT menu, HWND parent, int drawMode, UINT toolbar, CSize imageSize,
                         COLORREF imageBackground, bool repaint) {
  if (m_menu.m_hMenu) m_menu.DestroyMenu();
  m_menuParent = nullptr;
  m_menuShown = false;
  if (menu) {
    BCMenu::SetMenuDrawMode(static_cast<UINT>(drawMode));
    if (!m_menu.LoadMenuW(menu)) return ErrorReadingImage;
    if (toolbar) {
      m_menu.SetBitmapBackground(imageBackground);
      m_menu.SetIconSize(imageSize.cx, imageSize.cy);
      if (!m_menu.LoadToolbar(toolbar)) {
        m_menu.DestroyMenu();
        return ErrorReadingImage;
      }
    }
    m_menuParent = parent;
  }
  Repaint(repaint);
  return Ok;
}

// The window check lets setters run before the window exists, as the constructor does through
// SetDefaultColors.
void CButtonST::Repaint(bool repaint) {
  if (repaint && m_hWnd) Invalidate();
}

// The button owns the handles in its slots. Resetting each slot after freeing it means a second
// call finds nothing left to destroy.
void CButtonST::FreeResources(bool checkForNull) {
  for (IconSlot& slot : m_icons) {
    if (slot.icon) ::DestroyIcon(slot.icon);
    slot = IconSlot{};
  }
  for (BitmapSlot& slot : m_bitmaps) {
    if (slot.bitmap) ::DeleteObject(slot.bitmap);
    if (slot.mask) ::DeleteObject(slot.mask);
    slot = BitmapSlot{};
  }
}

// The type bits must be read before ModifyStyle overwrites them with BS_OWNERDRAW; afterwards the
// window can no longer tell what kind of button it was.
void CButtonST::PreSubclassWindow() {
  const DWORD style = GetStyle();
  m_typeStyle = static_cast<int>(style & BS_TYPEMASK);
  // Check-box types, and the group-box and owner-draw types, all carry bit 0x2.
  if (style & BS_CHECKBOX) m_isCheckBox = true;
  // Being the default button is a state that can move between buttons, so it is split off into a
  // flag. OnSetStyle updates that flag, OnGetDlgCode reports it and DrawItem frames a non-flat
  // button for it.
  if (m_typeStyle == BS_DEFPUSHBUTTON) {
    m_isDefault = true;
    m_typeStyle = BS_PUSHBUTTON;
  }
  CButton::PreSubclassWindow();
  ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW, SWP_FRAMECHANGED);
}

LRESULT CButtonST::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Each click of a double click counts as a click of its own.
  if (message == WM_LBUTTONDBLCLK) message = WM_LBUTTONDOWN;
  return CButton::DefWindowProc(message, wParam, lParam);
}

// The dialog manager sends this as the default button changes. Passing the type through would end
// the owner drawing, so only the flag takes it in: style 1 (BS_DEFPUSHBUTTON) sets m_isDefault,
// and 0xB (BS_OWNERDRAW) is what goes on to the default procedure.
LRESULT CButtonST::OnSetStyle(WPARAM style, LPARAM repaint) {
  const UINT type = static_cast<UINT>(style) & BS_TYPEMASK;
  if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) m_isDefault = type == BS_DEFPUSHBUTTON;
  return DefWindowProc(BM_SETSTYLE, (style & ~static_cast<WPARAM>(BS_TYPEMASK)) | BS_OWNERDRAW, repaint);
}

// The three standard states fold into two: indeterminate counts as checked, and any other value as
// unchecked. Buttons that are not check boxes ignore the message.
LRESULT CButtonST::OnSetCheck(WPARAM check, LPARAM) {
  if (m_isCheckBox) {
    m_checkState = (check == BST_CHECKED || check == BST_INDETERMINATE) ? 1 : 0;
    Invalidate();
  }
  return 0;
}

LRESULT CButtonST::OnGetCheck(WPARAM, LPARAM) { return m_checkState; }

// Dialogs use these codes to find which button Enter presses, and an owner-draw button does not
// report them by itself.
UINT CButtonST::OnGetDlgCode() {
  UINT code = static_cast<UINT>(Default());
  code |= m_isDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON;
  return code;
}

// Repaints only when the hover really ends, so the many handlers that call this cause no needless
// drawing.
void CButtonST::CancelHover() {
  if (m_isFlat && m_mouseOnButton) {
    m_mouseOnButton = false;
    Invalidate();
  }
}

void CButtonST::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  Default();
  if (state == WA_INACTIVE) CancelHover();
}

// The saved piece of the parent was painted in the old colours; dropping it makes the next PaintBk
// copy it again.
void CButtonST::OnSysColorChange() {
  Default();
  DropBackground();
}

// For a menu entry that opens a popup, itemID holds the popup's handle. Only entries whose id
// passes both handle tests are measured by m_menu; the rest go to the base class.
void CButtonST::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item) {
  HMENU popup = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item->itemID));
  if (item->CtlType == ODT_MENU && ::IsMenu(popup) && BCMenu::IsMenu(popup)) {
    m_menu.MeasureItem(item);
    return;
  }
  CButton::OnMeasureItem(id, item);
}

// The order matters: GDI will not delete a bitmap that is still selected into a device context, so
// the old bitmap goes back in first. A null DC afterwards is the sign for PaintBk to capture
// again.
void CButtonST::DropBackground() {
  if (m_backgroundDC.m_hDC) {
    if (m_backgroundOldBitmap) m_backgroundDC.SelectObject(m_backgroundOldBitmap);
    m_backgroundDC.DeleteDC();
  }
  m_backgroundOldBitmap = nullptr;
  if (m_backgroundBitmap.m_hObject) m_backgroundBitmap.DeleteObject();
}

void CButtonST::DrawTransparent(bool repaint) {
  m_drawTransparent = true;
  DropBackground();
  Repaint(repaint);
}

// Fakes transparency by copying what the parent shows under the button, once, and reusing that
// copy until DropBackground clears it. A button at (40, 20) in the parent's client area, 80 by 24
// in size, copies that rectangle to (0, 0) of the memory DC. Without a parent nothing is painted.
void CButtonST::PaintBk(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  if (!m_backgroundDC.m_hDC) {
    CWnd* parent = GetParent();
    if (!parent) return;
    CClientDC parentDc(parent);
    CRect window;
    GetWindowRect(&window);
    parent->ScreenToClient(&window);
    m_backgroundDC.CreateCompatibleDC(&parentDc);
    m_backgroundBitmap.CreateCompatibleBitmap(&parentDc, client.Width(), client.Height());
    // The DC's original bitmap is kept because DropBackground has to select it back.
    m_backgroundOldBitmap = m_backgroundDC.SelectObject(&m_backgroundBitmap);
    m_backgroundDC.BitBlt(0, 0, client.Width(), client.Height(), &parentDc, window.left, window.top, SRCCOPY);
  }
  dc->BitBlt(0, 0, client.Width(), client.Height(), &m_backgroundDC, 0, 0, SRCCOPY);
}

void CButtonST::OnKillFocus(CWnd* newFocus) {
  Default();
  CancelHover();
}

// A disabled window cannot take keyboard input, so the focus is handed on. GetNextDlgTabItem can
// return the button itself when there is no other tab stop; then the parent gets the focus.
void CButtonST::OnEnable(BOOL enable) {
  Default();
  if (!enable) {
    CWnd* parent = GetParent();
    if (parent) {
      CWnd* next = parent->GetNextDlgTabItem(this);
      if (next && next != this) next->SetFocus();
      else parent->SetFocus();
    }
    CancelHover();
  }
}

void CButtonST::OnCancelMode() {
  Default();
  CancelHover();
}

void CButtonST::OnMouseLeave() { CancelHover(); }

// The button paints its own background.
HBRUSH CButtonST::CtlColor(CDC*, UINT) { return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)); }

// The drop-down menu's mnemonics; other menus go their default way.
LRESULT CButtonST::OnMenuChar(UINT character, UINT flags, CMenu* menu) {
  if (BCMenu::IsMenu(menu)) return BCMenu::FindKeyboardShortcut(character, flags, menu);
  return Default();
}

void CButtonST::OnMouseMove(UINT flags, CPoint point) {
  Default();
  // While the mouse is captured, moves arrive for points outside the button as well, so the window
  // really under the pointer has to be looked up in screen coordinates.
  CPoint screen = point;
  ClientToScreen(&screen);
  const HWND under = ::WindowFromPoint(screen);
  if (!m_isFlat) return;
  // A drag that enters with the left button already down must not light the button up.
  if ((flags & MK_LBUTTON) && !m_mouseOnButton) return;
  // The reference window is the button itself when tracking always, else the active window.
  const HWND reference = m_alwaysTrack ? m_hWnd : ::GetActiveWindow();
  // GetActiveWindow gives null when this thread has no active window, so hovering does nothing in
  // the background unless m_alwaysTrack is set.
  if (under == m_hWnd && reference) {
    if (!m_mouseOnButton) {
      m_mouseOnButton = true;
      Invalidate();
      // The button hears no move once the pointer is elsewhere: Windows
      // tells it the pointer left, once.
      TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
      ::TrackMouseEvent(&track);
    }
  } else {
    CancelHover();
  }
}

// The roles are tried in a fixed order: a check box toggles, otherwise a menu opens, otherwise a
// URL is launched. A button that has both a menu and a URL therefore opens just the menu.
BOOL CButtonST::OnClicked() {
  SetFocus();
  if (m_isCheckBox) {
    m_checkState = m_checkState ? 0 : 1;
    Invalidate();
  } else if (m_menu.m_hMenu) {
    // TrackPopupMenu does not return until the menu closes. The flag makes DrawItem show the
    // button pressed for that whole time.
    m_menuShown = true;
    Invalidate();
    CRect window;
    GetWindowRect(&window);
    CMenu* popup = m_menu.GetSubMenu(0);
    const UINT command =
        popup ? popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, window.left,
                                      window.bottom, this)
              : 0;
    m_menuShown = false;
    Invalidate();
    // TPM_RETURNCMD and TPM_NONOTIFY make the menu return the chosen id instead of sending it, so
    // the command is posted by hand. Zero means the menu was dismissed without a choice.
    if (command && m_menuParent) ::PostMessageW(m_menuParent, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  } else if (m_url[0]) {
    ::ShellExecuteW(nullptr, L"open", m_url, nullptr, nullptr, SW_SHOWMAXIMIZED);
  }
  return FALSE;  // the parent is told of the click too
}

BOOL CButtonST::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
  if (m_cursor) {
    ::SetCursor(m_cursor);
    // TRUE stops further handling, which would otherwise put the class cursor back.
    return TRUE;
  }
  return static_cast<BOOL>(Default());
}

// Cursor 0 returns to the default cursor, and so does a failed load. LoadCursorW hands out a
// shared cursor, so the previous one is not destroyed.
DWORD CButtonST::SetBtnCursor(int cursor, bool repaint) {
  m_cursor = nullptr;
  if (cursor) {
    m_cursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(cursor));
    if (!m_cursor) return ErrorReadingImage;
  }
  Repaint(repaint);
  return Ok;
}

// Created on first use because the tip needs the button's window to exist. It starts inactive
// until text is given. The maximum width also lets long tips wrap onto several lines.
void CButtonST::InitToolTip() {
  if (m_toolTip.m_hWnd) return;
  m_toolTip.Create(this);
  m_toolTip.Activate(FALSE);
  m_toolTip.SetMaxTipWidth(400);
}

// The button registers a single tool, with id 1, on the first call; later calls only replace its
// text. Null leaves the tip as it was.
void CButtonST::SetTooltipText(LPCWSTR text, bool activate) {
  if (!text) return;
  InitToolTip();
  if (m_toolTip.GetToolCount() == 0) {
    CRect client;
    GetClientRect(&client);
    m_toolTip.AddTool(this, text, &client, 1);
  }
  m_toolTip.UpdateTipText(text, this, 1);
  m_toolTip.Activate(activate);
}

void CButtonST::SetTooltipText(int textId, bool activate) {
  CString text;
  text.LoadString(static_cast<UINT>(textId));
  // A missing or empty string resource leaves the present tip unchanged.
  if (!text.IsEmpty()) SetTooltipText(static_cast<LPCWSTR>(text), activate);
}

void CButtonST::ActivateTooltip(bool activate) {
  if (m_toolTip.m_hWnd && m_toolTip.GetToolCount() > 0) m_toolTip.Activate(activate);
}

// The tip control learns of mouse movement only from messages relayed to it, and this runs before
// they are dispatched.
BOOL CButtonST::PreTranslateMessage(MSG* msg) {
  InitToolTip();
  m_toolTip.RelayEvent(msg);
  return CButton::PreTranslateMessage(msg);
}

// Null clears the URL, which turns off that role in OnClicked. wcsncpy writes no terminator when
// the text fills the limit, so the last place is set by hand and longer text is cut to 259
// characters.
DWORD CButtonST::SetURL(LPCWSTR url) {
  m_url[0] = 0;
  if (url) {
    wcsncpy(m_url, url, MAX_PATH - 1);
    m_url[MAX_PATH - 1] = 0;
  }
  return Ok;
}

DWORD CButtonST::SetFlat(bool flat, bool repaint) {
  m_isFlat = flat;
  Repaint(repaint);
  return Ok;
}

DWORD CButtonST::DrawBorder(bool enable, bool repaint) {
  m_drawBorder = enable;
  Repaint(repaint);
  return Ok;
}

DWORD CButtonST::DrawFlatFocus(bool draw, bool repaint) {
  m_drawFlatFocus = draw;
  Repaint(repaint);
  return Ok;
}

// AlignRight is the highest value accepted. PrepareImageRect relies on this, since its default
// case lays the picture out on the right.
DWORD CButtonST::SetAlign(BYTE align, bool repaint) {
  if (align > AlignRight) return ErrorAlignment;
  m_align = align;
  Repaint(repaint);
  return Ok;
}

DWORD CButtonST::SetAlwaysTrack(bool always) {
  m_alwaysTrack = always;
  return Ok;
}

// Any non-zero value counts as checked here, while BM_SETCHECK accepts just its two named values.
DWORD CButtonST::SetCheck(int check, bool repaint) {
  if (m_isCheckBox) {
    m_checkState = check ? 1 : 0;
    Repaint(repaint);
  }
  return Ok;
}

DWORD CButtonST::SetColor(BYTE index, COLORREF colour, bool repaint) {
  if (index >= ColourCount) return ErrorColourIndex;
  m_colours[index] = colour;
  Repaint(repaint);
  return Ok;
}

// A null pointer is allowed and turns the call into a check of the index.
DWORD CButtonST::GetColor(BYTE index, COLORREF* colour) const {
  if (index >= ColourCount) return ErrorColourIndex;
  if (colour) *colour = m_colours[index];
  return Ok;
}

DWORD CButtonST::SetDefaultColors(bool repaint) {
  // Even indices become the face colour and odd ones the text colour, so the index constants must
  // keep backgrounds and texts alternating.
  for (int i = 0; i < ColourCount; ++i) m_colours[i] = ::GetSysColor(i % 2 ? COLOR_BTNTEXT : COLOR_BTNFACE);
  Repaint(repaint);
  return Ok;
}

// Shifts all three channels by the same amount, cutting the shift short so that none leaves 0 to
// 255 and the differences between them survive. RGB(200, 180, 100) with offset 100 has only 55 of
// room and becomes RGB(255, 235, 155); RGB(30, 90, 60) with -50 stops at -30 and becomes RGB(0,
// 60, 30).
DWORD CButtonST::OffsetColor(BYTE index, short offset, bool repaint) {
  if (index >= ColourCount) return ErrorColourIndex;
  if (offset < -255 || offset > 255) return ErrorOffset;
  const COLORREF colour = m_colours[index];
  const int channels[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
  int applied = offset;
  if (offset > 0) {
    const int highest = *std::max_element(channels, channels + 3);
    applied = std::min(applied, 255 - highest);
  } else {
    const int lowest = *std::min_element(channels, channels + 3);
    applied = std::max(applied, -lowest);
  }
  m_colours[index] = RGB(channels[0] + applied, channels[1] + applied, channels[2] + applied);
  Repaint(repaint);
  return Ok;
}

// Returns a new monochrome mask that the caller must delete, and also changes the source bitmap
// itself. The source must not be selected into a device context, or GetDIBits and SetDIBits cannot
// work on it.
HBITMAP CButtonST::CreateBitmapMask(HBITMAP source, DWORD width, DWORD height, COLORREF transparent) {
  const int maskWidth = static_cast<int>(width), maskHeight = static_cast<int>(height);
  // The picture's pixels read and written whole, not one call per pixel.
  BITMAP picture{};
  if (!::GetObjectW(source, sizeof(picture), &picture)) return nullptr;
  const int pictureWidth = picture.bmWidth, pictureHeight = std::abs(picture.bmHeight);
  BITMAPINFO layout{};
  layout.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  layout.bmiHeader.biWidth = pictureWidth;
  layout.bmiHeader.biHeight = -pictureHeight;  // top-down rows
  layout.bmiHeader.biPlanes = 1;
  layout.bmiHeader.biBitCount = 32;
  layout.bmiHeader.biCompression = BI_RGB;
  // At 32 bits a pixel the rows need no padding, so the buffer is exactly width times height times
  // 4.
  std::vector<BYTE> pixels(static_cast<size_t>(pictureWidth) * static_cast<size_t>(pictureHeight) * 4);
  HDC dc = ::CreateCompatibleDC(nullptr);
  const bool read =
      !pixels.empty() && ::GetDIBits(dc, source, 0, static_cast<UINT>(pictureHeight), pixels.data(), &layout,
                                     DIB_RGB_COLORS) == pictureHeight;
  // Transparent pixels: white in the mask (rows word-aligned, the leftmost
  // pixel in the high bit), black in the source, so AND then OR leaves the target.
  const size_t maskStride = (static_cast<size_t>(maskWidth) + 15) / 16 * 2;
  // CreateBitmap expects rows in whole 16-bit words: a mask 20 pixels wide takes (20 + 15) / 16 *
  // 2 = 4 bytes a row. Starting at zero marks every pixel opaque, and that is how the mask stays
  // if the read failed.
  std::vector<BYTE> maskBits(maskStride * static_cast<size_t>(std::max(maskHeight, 0)), 0);
  bool blackened = false;
  for (int y = 0; read && y < std::min(maskHeight, pictureHeight); ++y)
    for (int x = 0; x < std::min(maskWidth, pictureWidth); ++x) {
      BYTE* pixel = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(pictureWidth) + static_cast<size_t>(x)) * 4];
      // The bytes lie in the order blue, green, red, so they are swapped to build a COLORREF. Its
      // top byte is zero, so a transparent colour with anything there matches no pixel.
      if (RGB(pixel[2], pixel[1], pixel[0]) != transparent) continue;
      // Pixel x = 10 falls in byte 1 of its row, with bit 0x80 >> 2 = 0x20.
      maskBits[static_cast<size_t>(y) * maskStride + static_cast<size_t>(x >> 3)] |= static_cast<BYTE>(0x80 >> (x & 7));
      pixel[0] = pixel[1] = pixel[2] = 0;
      blackened = true;
    }
  if (blackened)
    ::SetDIBits(dc, source, 0, static_cast<UINT>(pictureHeight), pixels.data(), &layout, DIB_RGB_COLORS);
  ::DeleteDC(dc);
  return ::CreateBitmap(maskWidth, maskHeight, 1, 1, maskBits.data());
}

// Id 0 stands for no picture. The loaded handles pass to the overload below, which takes them
// over.
DWORD CButtonST::SetBitmaps(int in, COLORREF transparentIn, int out, COLORREF transparentOut) {
  HINSTANCE module = AfxGetResourceHandle();
  HBITMAP inBitmap = in ? ::LoadBitmapW(module, MAKEINTRESOURCEW(in)) : nullptr;
  HBITMAP outBitmap = out ? ::LoadBitmapW(module, MAKEINTRESOURCEW(out)) : nullptr;
  return SetBitmaps(inBitmap, transparentIn, outBitmap, transparentOut);
}

// The button takes ownership of both handles, even when the call fails. They must not be handles
// it already holds, because FreeResources deletes those before the new ones are stored.
DWORD CButtonST::SetBitmaps(HBITMAP in, COLORREF transparentIn, HBITMAP out, COLORREF transparentOut) {
  FreeResources();
  const HBITMAP given[2] = {in, out};
  const COLORREF transparent[2] = {transparentIn, transparentOut};
  for (int i = 0; i < 2; ++i) {
    if (!given[i]) continue;
    BitmapSlot& slot = m_bitmaps[i];
    // Stored before anything can fail, so that FreeResources cleans it up on the error paths.
    slot.bitmap = given[i];
    slot.transparent = transparent[i];
    BITMAP info{};
    if (!::GetObjectW(given[i], sizeof(info), &info)) {
      // The other handle was given to the button too; it must not leak.
      if (i == 0 && out) ::DeleteObject(out);
      FreeResources();
      return ErrorReadingImage;
    }
    slot.width = static_cast<DWORD>(info.bmWidth);
    slot.height = static_cast<DWORD>(info.bmHeight);
    slot.mask = CreateBitmapMask(slot.bitmap, slot.width, slot.height, slot.transparent);
    if (!slot.mask) {
      if (i == 0 && out) ::DeleteObject(out);
      FreeResources();
      return ErrorMakingMask;
    }
  }
  Invalidate();
  return Ok;
}

// A pressed button shows slot 0, and so does a hovered one unless it is a check box. DrawItem
// treats checked as pressed, so for a check box slot 0 is the checked picture and slot 1 the
// unchecked one. With slot 1 empty, slot 0 serves for everything.
int CButtonST::chosenSlot(bool iconSlots) const {
  if (m_isPressed) return 0;
  if (!m_isCheckBox && m_mouseOnButton) return 0;
  const bool outHeld = iconSlots ? m_icons[1].icon != nullptr : m_bitmaps[1].bitmap != nullptr;
  return outHeld ? 1 : 0;
}

// GetIconInfo hands out copies of the icon's bitmaps, so recolouring them leaves the given icon
// alone. The result belongs to the caller; it is null for a monochrome icon, which has no colour
// bitmap.
HICON CButtonST::CreateGrayscaleIcon(HICON icon) {
  ICONINFO info{};
  if (!::GetIconInfo(icon, &info)) return nullptr;
  HICON gray = nullptr;
  HDC paint = ::CreateCompatibleDC(nullptr);
  if (paint && info.hbmColor) {
    BITMAP size{};
    ::GetObjectW(info.hbmColor, sizeof(size), &size);
    HGDIOBJ old = ::SelectObject(paint, info.hbmColor);
    for (int y = 0; y < size.bmHeight; ++y) {
      for (int x = 0; x < size.bmWidth; ++x) {
        const COLORREF colour = ::GetPixel(paint, x, y);
        // Black stays black in grey, so these pixels need no write.
        if ((colour & 0xFFFFFF) == 0) continue;
        // Weighted by how bright the eye sees each channel: RGB(200, 100, 50) gives 59.8 + 58.7 +
        // 5.7, cut to 124.
        const int g = static_cast<int>(0.299 * GetRValue(colour) + 0.587 * GetGValue(colour) +
                                       0.114 * GetBValue(colour));
        ::SetPixel(paint, x, y, RGB(g, g, g));
      }
    }
    ::SelectObject(paint, old);
    // The bitmap has to be out of the DC by now. CreateIconIndirect copies both bitmaps, which is
    // why they are still deleted below.
    gray = ::CreateIconIndirect(&info);
  }
  if (paint) ::DeleteDC(paint);
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  return gray;
}

DWORD CButtonST::SetIcon(int in, int out) {
  HINSTANCE module = AfxGetResourceHandle();
  HICON inIcon = in ? ::LoadIconW(module, MAKEINTRESOURCEW(in)) : nullptr;
  HICON outIcon = nullptr;
  // The value -2 is no resource id but a request for a grey version of the first icon; it travels
  // on disguised as a handle.
  if (out == -2) outIcon = reinterpret_cast<HICON>(static_cast<intptr_t>(-2));
  else if (out) outIcon = ::LoadIconW(module, MAKEINTRESOURCEW(out));
  return SetIcon(inIcon, outIcon);
}

// Takes over both icons as SetBitmaps does with bitmaps, under the same rule that they must not be
// ones the button already holds.
DWORD CButtonST::SetIcon(HICON in, HICON out) {
  FreeResources();
  const HICON grayRequest = reinterpret_cast<HICON>(static_cast<intptr_t>(-2));
  const HICON given[2] = {in, out};
  for (int i = 0; i < 2; ++i) {
    HICON icon = given[i];
    if (i == 1 && icon == grayRequest) icon = in ? CreateGrayscaleIcon(in) : nullptr;
    if (!icon) continue;
    m_icons[i].icon = icon;
    ICONINFO info{};
    if (!::GetIconInfo(icon, &info)) {
      // The second icon is not in a slot yet, so FreeResources would miss it. The grey request is
      // only a marker and must not be destroyed.
      if (i == 0 && out && out != grayRequest) ::DestroyIcon(out);
      FreeResources();
      return ErrorReadingImage;
    }
    // For an icon GetIconInfo reports the centre as the hotspot, so twice that is the size: 16
    // gives 32.
    m_icons[i].width = info.xHotspot * 2;
    m_icons[i].height = info.yHotspot * 2;
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
    if (info.hbmMask) ::DeleteObject(info.hbmMask);
  }
  Invalidate();
  return Ok;
}

void CButtonST::DrawTheIcon(CDC* dc, bool hasCaption, const CRect& item, CRect* caption, bool pressed,
                            bool disabled) {
  const IconSlot& slot = m_icons[chosenSlot(true)];
  if (!slot.icon) return;
  const CRect image = PrepareImageRect(hasCaption, item, caption, pressed, slot.width, slot.height);
  ::DrawStateW(dc->m_hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(slot.icon), 0, image.left, image.top,
               static_cast<int>(slot.width), static_cast<int>(slot.height), DST_ICON | (disabled ? DSS_DISABLED : DSS_NORMAL));
}

// Places the picture and at the same time shrinks the caption rectangle to the room left over.
// Callers use only the left and top of the result and take the size from the slot.
CRect CButtonST::PrepareImageRect(bool hasCaption, const CRect& item, CRect* caption, bool pressed, DWORD width,
                                  DWORD height) const {
  CRect image = item;
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  // An image 32 wide in a rectangle 100 wide moves right by (100 - 32) / 2 = 34.
  const auto centreX = [&] { image.left += (image.Width() - w) / 2; };
  const auto centreY = [&] { image.top += (image.Height() - h) / 2; };
  switch (m_align) {
    case AlignLeft:
      if (hasCaption) {
        image.left += 3;
        caption->left += w + 3;
      } else {
        centreX();
      }
      centreY();
      break;
    case AlignAbove:
      centreX();
      if (hasCaption) {
        image.top += 3;
        caption->top += h;
      } else {
        centreY();
      }
      break;
    default:
      if (hasCaption) {
        CRect client;
        GetClientRect(&client);
        // The right edge is worked out before left changes, since it depends on it. With a caption
        // from 0 to 100 and a picture 16 wide, the text gets 3 to 81 and the picture starts at 100
        // - 16 - 3 = 81.
        caption->right = caption->right - caption->left - w - 3;
        caption->left = 3;
        image.left = client.Width() - w - 3;
        centreY();
      } else {
        centreX();
      }
      break;
  }
  // The one-pixel shift imitates being pushed in, and DrawItem shifts the caption to match. A
  // check box stays put because pressed also means checked there.
  if (pressed && !m_isCheckBox) image.OffsetRect(1, 1);
  return image;
}

void CButtonST::DrawTheBitmap(CDC* dc, bool hasCaption, const CRect& item, CRect* caption, bool pressed,
                              bool disabled) {
  const BitmapSlot& slot = m_bitmaps[chosenSlot(false)];
  if (!slot.bitmap) return;
  const CRect image = PrepareImageRect(hasCaption, item, caption, pressed, slot.width, slot.height);
  const int w = static_cast<int>(slot.width);
  const int h = static_cast<int>(slot.height);
  HDC source = ::CreateCompatibleDC(dc->m_hDC);
  HGDIOBJ old = ::SelectObject(source, slot.mask);
  // When a monochrome bitmap is copied to a colour DC, its 0 bits take the text colour and its 1
  // bits the background colour. Black and white are therefore needed for the AND step to clear the
  // opaque pixels and keep the others.
  const COLORREF oldText = ::SetTextColor(dc->m_hDC, RGB(0, 0, 0));
  const COLORREF oldBack = ::SetBkColor(dc->m_hDC, RGB(255, 255, 255));
  if (!disabled || !m_showGrayedBitmap) {
    ::BitBlt(dc->m_hDC, image.left, image.top, w, h, source, 0, 0, SRCAND);
    ::SelectObject(source, slot.bitmap);
    ::BitBlt(dc->m_hDC, image.left, image.top, w, h, source, 0, 0, SRCPAINT);
  } else {
    // For the greyed look the picture is first put together on white, so that its transparent
    // parts, black in the source, do not show up as shapes. The bitmap leaves flatDc before
    // DrawStateW, which has to select it itself.
    HBITMAP flat = ::CreateCompatibleBitmap(dc->m_hDC, w, h);
    HDC flatDc = ::CreateCompatibleDC(dc->m_hDC);
    HGDIOBJ oldFlat = ::SelectObject(flatDc, flat);
    const RECT all{0, 0, w, h};
    ::FillRect(flatDc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetTextColor(flatDc, RGB(0, 0, 0));
    ::SetBkColor(flatDc, RGB(255, 255, 255));
    ::BitBlt(flatDc, 0, 0, w, h, source, 0, 0, SRCAND);
    ::SelectObject(source, slot.bitmap);
    ::BitBlt(flatDc, 0, 0, w, h, source, 0, 0, SRCPAINT);
    ::SelectObject(flatDc, oldFlat);
    ::DeleteDC(flatDc);
    ::DrawStateW(dc->m_hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(flat), 0, image.left, image.top, w, h,
                 DST_BITMAP | DSS_DISABLED);
    ::DeleteObject(flat);
  }
  ::SetBkColor(dc->m_hDC, oldBack);
  ::SetTextColor(dc->m_hDC, oldText);
  ::SelectObject(source, old);
  ::DeleteDC(source);
}

DWORD CButtonST::OnDrawBackground(CDC* dc, CRect* rect) {
  COLORREF colour = m_colours[NormalBackground];
  // Hover and press take precedence over focus.
  if (m_mouseOnButton || m_isPressed) colour = m_colours[HotBackground];
  else if (m_isFocused) colour = m_colours[FocusBackground];
  dc->FillSolidRect(rect, colour);
  return Ok;
}

DWORD CButtonST::OnDrawBorder(CDC* dc, CRect* rect) {
  const COLORREF highlight = ::GetSysColor(COLOR_BTNHILIGHT);
  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
  // Swapping the light and dark edges makes the border look sunken.
  if (m_isPressed) dc->Draw3dRect(rect, shadow, highlight);
  else dc->Draw3dRect(rect, highlight, shadow);
  return Ok;
}

// Paints in layers, from the back: frame, background, border, picture, caption, focus rectangle.
// The state members are refreshed first because chosenSlot, OnDrawBackground and OnDrawBorder read
// them.
void CButtonST::DrawItem(LPDRAWITEMSTRUCT item) {
  CDC* dc = CDC::FromHandle(item->hDC);
  if (m_isCheckBox) m_isPressed = (item->itemState & ODS_SELECTED) || m_checkState != 0;
  else m_isPressed = (item->itemState & ODS_SELECTED) || (m_menu.m_hMenu && m_menuShown);
  m_isFocused = (item->itemState & ODS_FOCUS) != 0;
  m_isDisabled = (item->itemState & ODS_DISABLED) != 0;

  CRect rect = item->rcItem;
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  if (!m_isFlat && (m_isFocused || m_isDefault)) {
    CBrush black(RGB(0, 0, 0));
    dc->FrameRect(&rect, &black);
    // Everything bounded by rect from here on stays inside the black frame.
    rect.DeflateRect(1, 1);
  }
  if (m_drawTransparent) PaintBk(dc);
  else OnDrawBackground(dc, &rect);

  if (m_isPressed) {
    if (m_isFlat) {
      if (m_drawBorder) OnDrawBorder(dc, &rect);
    } else {
      CBrush shadow(::GetSysColor(COLOR_BTNSHADOW));
      dc->FrameRect(&rect, &shadow);
    }
  } else if (!m_isFlat) {
    // LineTo leaves out its end point, so the ends passed in lie one pixel beyond the last one
    // drawn. The old pen is selected back before the local one is destroyed.
    const auto line = [&](int colour, POINT a, POINT b, POINT c) {
      CPen pen(PS_SOLID, 1, ::GetSysColor(colour));
      CPen* old = dc->SelectObject(&pen);
      dc->MoveTo(a);
      dc->LineTo(b);
      dc->LineTo(c);
      dc->SelectObject(old);
    };
    // The light edges go first, so the dark ones drawn later win at the corners they share.
    line(COLOR_BTNHILIGHT, {rect.left, rect.bottom - 1}, {rect.left, rect.top}, {rect.right, rect.top});
    line(COLOR_3DLIGHT, {rect.left + 1, rect.bottom - 1}, {rect.left + 1, rect.top + 1}, {rect.right, rect.top + 1});
    line(COLOR_3DDKSHADOW, {rect.left, rect.bottom - 1}, {rect.right - 1, rect.bottom - 1},
         {rect.right - 1, rect.top - 1});
    line(COLOR_BTNSHADOW, {rect.left + 1, rect.bottom - 2}, {rect.right - 2, rect.bottom - 2},
         {rect.right - 2, rect.top});
  } else if (m_mouseOnButton && m_drawBorder) {
    OnDrawBorder(dc, &rect);
  }

  CString caption;
  GetWindowText(caption);
  const bool hasCaption = !caption.IsEmpty();
  CRect captionRect = item->rcItem;
  // Slot 0 decides whether pictures are drawn at all; an icon or bitmap held only in slot 1 is not
  // shown.
  if (m_icons[0].icon) {
    DrawTheIcon(dc, hasCaption, item->rcItem, &captionRect, m_isPressed, m_isDisabled);
  } else if (m_bitmaps[0].bitmap) {
    dc->SetBkColor(RGB(255, 255, 255));
    DrawTheBitmap(dc, hasCaption, item->rcItem, &captionRect, m_isPressed, m_isDisabled);
  }

  if (hasCaption) {
    if (m_isPressed && !m_isCheckBox) captionRect.OffsetRect(1, 1);
    // DrawText can centre vertically only for single lines, so wrapped text is measured first and
    // then moved. Text of 60 by 16 in a space of 100 by 40 shifts by 20 and 12.
    CRect measured = captionRect;
    dc->DrawText(caption, &measured, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
    measured.OffsetRect((captionRect.Width() - measured.Width()) / 2, (captionRect.Height() - measured.Height()) / 2);
    dc->SetBkMode(TRANSPARENT);
    if (m_isDisabled) {
      // The disabled look is engraved: a light copy one pixel down and right, then the dark text
      // over it.
      measured.OffsetRect(1, 1);
      dc->SetTextColor(::GetSysColor(COLOR_3DHILIGHT));
      dc->DrawText(caption, &measured, DT_WORDBREAK | DT_CENTER);
      measured.OffsetRect(-1, -1);
      dc->SetTextColor(::GetSysColor(COLOR_3DSHADOW));
      dc->DrawText(caption, &measured, DT_WORDBREAK | DT_CENTER);
    } else {
      const bool hot = m_mouseOnButton || m_isPressed;
      dc->SetTextColor(m_colours[hot ? HotText : NormalText]);
      dc->SetBkColor(m_colours[hot ? HotBackground : NormalBackground]);
      dc->DrawText(caption, &measured, DT_WORDBREAK | DT_CENTER);
    }
  }

  // DrawFocusRect inverts pixels, so a second call would erase it; the background painted earlier
  // in each pass prevents that.
  if ((!m_isFlat || m_drawFlatFocus) && m_isFocused) {
    CRect focus = item->rcItem;
    focus.DeflateRect(3, 3);
    dc->DrawFocusRect(&focus);
  }
  dc->SetBkMode(oldMode);
}
