/*
 * Drives controls and windows through window messages, so their handlers run as they would for a
 * user. The free functions first test whether the target can take the input, then send or post
 * messages and report a bool. Picking by text resolves to an index and goes on to the index pick,
 * which hands tabs over to the tab click. Sent messages are handled before the call returns, while
 * key and mouse messages are posted and then pumped. Most dialog driver methods turn a control id
 * into its window and forward to these functions.
 */
#include "ControlStates.h"
#include "WindowInternals.h"

#include <mfc/DialogDriver.h>
#include <mfc/Headless.h>
#include <mfc/Keyboard.h>
#include <mfc/UserInput.h>

#include <cwchar>

namespace {

bool usableForInput(HWND window) { return ::IsWindowVisible(window) && ::IsWindowEnabled(window); }

// A window without a record matches no class, so callers fall through to their default branch.
bool isInputClass(HWND window, LPCWSTR name) {
  zmfc::WindowRecord* record = zmfc::recordOf(window);
  return record && zmfc::sameClass(*record, name);
}

}  // namespace

bool zarnClick(HWND button) {
  if (!usableForInput(button)) return false;
  ::SendMessageW(button, BM_CLICK, 0, 0);
  return true;
}

bool zarnSetCheck(HWND button, UINT check) {
  if (!usableForInput(button)) return false;
  // Each click moves an automatic button one state on, so a three-state box going from 2 to 1
  // passes through 0 and needs two clicks. The limit stops the loop on buttons that never reach
  // the wanted state.
  for (int i = 0; i < 3 && static_cast<UINT>(::SendMessageW(button, BM_GETCHECK, 0, 0)) != check; ++i)
    ::SendMessageW(button, BM_CLICK, 0, 0);
  return static_cast<UINT>(::SendMessageW(button, BM_GETCHECK, 0, 0)) == check;
}

bool zarnType(HWND control, const wchar_t* text) {
  if (!usableForInput(control) || !text) return false;
  if (isInputClass(control, L"ComboBox")) {
    // The low two style bits hold the combo kind; a drop-down list has no edit field to type into.
    if ((static_cast<DWORD>(::GetWindowLongW(control, GWL_STYLE)) & 3) == CBS_DROPDOWNLIST) return false;
    ::SetFocus(control);
    zmfc::typeIntoCombo(control, text);
    return true;
  }
  if (static_cast<DWORD>(::GetWindowLongW(control, GWL_STYLE)) & ES_READONLY) return false;
  ::SetFocus(control);
  ::SendMessageW(control, EM_SETSEL, 0, -1);
  // The old text is fully selected by now, so the first typed character replaces it. Empty text
  // has no such character and must clear the selection explicitly.
  if (!*text) {
    ::SendMessageW(control, WM_CLEAR, 0, 0);
    return true;
  }
  for (const wchar_t* p = text; *p; ++p) ::SendMessageW(control, WM_CHAR, static_cast<WPARAM>(*p), 1);
  return true;
}

bool zarnPick(HWND control, int index) {
  if (!usableForInput(control)) return false;
  // A tab is picked as a click on it picks it.
  if (isInputClass(control, L"SysTabControl32"))
    return index >= 0 && index < ::SendMessageW(control, TCM_GETITEMCOUNT, 0, 0) && zarnClickTab(control, index);
  const bool combo = isInputClass(control, L"ComboBox");
  const LRESULT count = ::SendMessageW(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
  // This also keeps -1 away from LB_SETSEL below, where it would select every item.
  if (index < 0 || index >= count) return false;  // there is nothing there to pick
  ::SetFocus(control);
  if (combo) {
    if (::SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0) == CB_ERR) return false;
    // CB_SETCURSEL changes the selection without telling the parent, so the notifications are sent
    // by hand.
    zmfc::notifyParent(control, CBN_SELCHANGE);
    zmfc::notifyParent(control, CBN_SELENDOK);
    return true;
  }
  if (isInputClass(control, L"ListBox")) {
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(control, GWL_STYLE));
    const bool multiple = (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
    // LB_SETCURSEL works only on single-selection lists. LB_SETSEL adds the item and leaves
    // earlier selections in place.
    const LRESULT done = multiple ? ::SendMessageW(control, LB_SETSEL, TRUE, index)
                                  : ::SendMessageW(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (done == LB_ERR) return false;
    if (style & LBS_NOTIFY) zmfc::notifyParent(control, LBN_SELCHANGE);
    return true;
  }
  return false;
}

// Tab labels are compared case-sensitively and the first match decides; the list and combo
// searches ignore case. Usability is left to zarnPick.
bool zarnPickText(HWND control, const wchar_t* text) {
  if (isInputClass(control, L"SysTabControl32")) {
    const int count = static_cast<int>(::SendMessageW(control, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      wchar_t label[260] = {};
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = label;
      item.cchTextMax = 260;
      if (::SendMessageW(control, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)) &&
          std::wcscmp(label, text) == 0)
        return zarnPick(control, i);
    }
    return false;
  }
  const bool combo = isInputClass(control, L"ComboBox");
  // Starting at -1 searches from the first item, and a miss comes back negative.
  const LRESULT index = ::SendMessageW(control, combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT,
                                       static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
  return index >= 0 && zarnPick(control, static_cast<int>(index));
}

// Clicks the middle of the tab: a rectangle from (10, 2) to (50, 22) is hit at (30, 12). Success
// is read back from the control, so a refused tab change returns false.
bool zarnClickTab(HWND tab, int index) {
  if (!usableForInput(tab)) return false;
  RECT item{};
  if (!::SendMessageW(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item))) return false;
  ::SendMessageW(tab, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2));
  ::SendMessageW(tab, WM_LBUTTONUP, 0, MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2));
  return ::SendMessageW(tab, TCM_GETCURSEL, 0, 0) == index;
}

bool zarnPressKey(UINT key, HWND window) {
  if (!window) window = ::GetFocus();
  if (!window || !::IsWindow(window)) return false;
  // The key state stays down while the posted message is pumped, so a handler that asks for it
  // sees the key held.
  zarnSetKeyState(static_cast<int>(key), true);
  ::PostMessageW(window, WM_KEYDOWN, key, 1);
  zarnPumpMessages();
  zarnSetKeyState(static_cast<int>(key), false);
  // The key-down handler may have destroyed the window. The top two bits of the value mark a key
  // that was down and is now released; the low bits hold a repeat count of 1.
  if (::IsWindow(window)) ::PostMessageW(window, WM_KEYUP, key, 0xC0000001);
  zarnPumpMessages();
  return true;
}

bool zarnMouse(HWND window, UINT message, POINT client, UINT keys) {
  if (!usableForInput(window)) return false;
  // The cursor is moved to the same point in screen coordinates, so handlers that ask for its
  // position agree with the message.
  POINT screen = client;
  ::ClientToScreen(window, &screen);
  ::SetCursorPos(screen.x, screen.y);
  ::PostMessageW(window, message, keys, MAKELPARAM(client.x, client.y));
  zarnPumpMessages();
  return true;
}

// Takes the proposed rectangle in screen coordinates. A WM_SIZING handler may alter this local
// copy, and the altered version is what gets applied.
bool zarnUserResize(HWND window, UINT side, RECT proposed, RECT* applied) {
  if (!::IsWindow(window)) return false;
  ::SendMessageW(window, WM_ENTERSIZEMOVE, 0, 0);
  ::SendMessageW(window, WM_SIZING, side, reinterpret_cast<LPARAM>(&proposed));
  POINT topLeft{proposed.left, proposed.top};
  // Child windows are positioned relative to their parent's client area. With that area starting
  // at (50, 50), a proposed corner of (100, 80) becomes (50, 30).
  if (HWND parent = (static_cast<DWORD>(::GetWindowLongW(window, GWL_STYLE)) & WS_CHILD) ? ::GetParent(window) : nullptr)
    ::ScreenToClient(parent, &topLeft);
  ::SetWindowPos(window, nullptr, topLeft.x, topLeft.y, proposed.right - proposed.left, proposed.bottom - proposed.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  if (::IsWindow(window)) ::SendMessageW(window, WM_EXITSIZEMOVE, 0, 0);
  // Reports the rectangle as WM_SIZING left it, still in screen coordinates, not the window's
  // measured size.
  if (applied) *applied = proposed;
  return true;
}

// True means the command was delivered; a handler may still have kept the window open.
bool zarnCloseWindow(HWND window) {
  if (!::IsWindow(window)) return false;
  ::SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  return true;
}

bool ZarnDialogDriver::click(int id) const { return zarnClick(item(id)); }
bool ZarnDialogDriver::check(int id, UINT state) const { return zarnSetCheck(item(id), state); }
bool ZarnDialogDriver::type(int id, const wchar_t* text) const { return zarnType(item(id), text); }
bool ZarnDialogDriver::pick(int id, int index) const { return zarnPick(item(id), index); }
bool ZarnDialogDriver::pickText(int id, const wchar_t* text) const { return zarnPickText(item(id), text); }
bool ZarnDialogDriver::clickTab(int id, int index) const { return zarnClickTab(item(id), index); }

bool ZarnDialogDriver::pressEnter() const {
  HWND focus = ::GetFocus();
  // The key goes to the focused control if it lies inside this dialog, otherwise to the dialog
  // itself, so focus elsewhere never receives it.
  return zarnPressKey(VK_RETURN, focus && ::IsChild(m_dialog.m_hWnd, focus) ? focus : m_dialog.m_hWnd);
}

bool ZarnDialogDriver::pressEscape() const {
  HWND focus = ::GetFocus();
  return zarnPressKey(VK_ESCAPE, focus && ::IsChild(m_dialog.m_hWnd, focus) ? focus : m_dialog.m_hWnd);
}

CStringW ZarnDialogDriver::text(int id) const {
  CStringW value;
  m_dialog.GetDlgItemText(id, value);
  return value;
}

int ZarnDialogDriver::selection(int id) const {
  const HWND control = item(id);
  // With nothing selected, both messages give -1.
  return static_cast<int>(::SendMessageW(control, isInputClass(control, L"ComboBox") ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}
