// The built-in window classes, and the painting helpers their procedures share.
#include "ControlStates.h"
#include "WindowInternals.h"

namespace zmfc {

// Keeps no state of its own; every message gets the default treatment.
LRESULT ScrollBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcW(window, message, wParam, lParam);
}

void registerBuiltInClasses(WindowTable& table) {
  // Win32 lets a class name a system colour instead of a brush by passing its index plus one; the
  // one keeps index 0 apart from a null brush.
  const HBRUSH face = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1));
  const HBRUSH window = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1));
  const struct {
    LPCWSTR name;
    WNDPROC proc;
    HBRUSH background;
  } classes[] = {
      {L"Button", ButtonProc, nullptr},
      {L"Edit", EditProc, nullptr},
      {L"Static", StaticProc, nullptr},
      {L"ComboBox", ComboBoxProc, nullptr},
      {L"ListBox", ListBoxProc, nullptr},
      {L"ScrollBar", ScrollBarProc, face},
      {L"#32770", DefDlgProcW, face},
      {WC_TABCONTROLW, TabControlProc, nullptr},
      {TOOLTIPS_CLASSW, ToolTipProc, nullptr},
      {PROGRESS_CLASSW, ProgressProc, nullptr},
      {UPDOWN_CLASSW, UpDownProc, nullptr},
      {TRACKBAR_CLASSW, TrackbarProc, nullptr},
      {WC_HEADERW, HeaderProc, nullptr},
      {WC_LISTVIEWW, ListViewProc, nullptr},
      {L"AfxWnd", DefWindowProcW, window},
  };
  for (const auto& c : classes) {
    // A fresh record for each class, so nothing carries over from the one before.
    WindowClassInfo info;
    info.name = c.name;
    info.proc = c.proc;
    info.style = CS_DBLCLKS | CS_GLOBALCLASS;
    info.background = c.background;
    info.builtIn = true;
    table.registerClass(info);
  }
}

// Asks the parent for the background brush, as WM_CTLCOLOR messages do, and the parent may set
// text colours on the dc in the same call. Without a parent, or if it answers null, the default
// procedure chooses. The caller doesn't own the brush and must not delete it.
HBRUSH controlColour(HWND control, UINT ctlColorMessage, HDC dc) {
  WindowRecord* record = recordOf(control);
  HBRUSH brush = nullptr;
  if (record && (record->style & WS_CHILD) && record->parent)
    brush = reinterpret_cast<HBRUSH>(
        ::SendMessageW(record->parent, ctlColorMessage, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
  if (!brush) brush = reinterpret_cast<HBRUSH>(::DefWindowProcW(control, ctlColorMessage, reinterpret_cast<WPARAM>(dc),
                                                                reinterpret_cast<LPARAM>(control)));
  return brush;
}

// Enabled text keeps the colour already set on the dc, which may be the parent's choice; disabled
// text is grey. Mode and colour are put back because the caller goes on using the dc.
void drawControlText(HDC dc, const std::wstring& text, RECT rect, UINT format, bool enabled) {
  if (text.empty()) return;
  const int mode = ::SetBkMode(dc, TRANSPARENT);
  COLORREF old = 0;
  if (!enabled) old = ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
  if (!enabled) ::SetTextColor(dc, old);
  ::SetBkMode(dc, mode);
}

}  // namespace zmfc

ATOM RegisterClassW(const WNDCLASSW* windowClass) {
  if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) return 0;
  zmfc::WindowClassInfo info;
  info.name = windowClass->lpszClassName;
  info.proc = windowClass->lpfnWndProc;
  info.style = windowClass->style;
  info.instance = windowClass->hInstance;
  info.icon = windowClass->hIcon;
  info.cursor = windowClass->hCursor;
  info.background = windowClass->hbrBackground;
  static ATOM next = 0xC000;
  // Atoms count up from 0xC000, where string atoms begin. A refused registration uses none up and
  // answers 0.
  return zmfc::WindowTable::instance().registerClass(info) ? next++ : 0;
}

// Classes are found by name alone; the instance plays no part.
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
  return zmfc::WindowTable::instance().unregisterClass(className) ? TRUE : FALSE;
}

BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* windowClass) {
  const zmfc::WindowClassInfo* info = zmfc::WindowTable::instance().findClass(className);
  // The class name handed out points into the table's own record, so it is good only while the
  // class stays registered. A class without an instance reports the caller's.
  if (!info || !windowClass) return FALSE;
  *windowClass = WNDCLASSW{info->style, info->proc, 0, 0, info->instance ? info->instance : instance,
                           info->icon, info->cursor, info->background, nullptr, info->name.c_str()};
  return TRUE;
}
