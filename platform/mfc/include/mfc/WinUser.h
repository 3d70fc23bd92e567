#pragma once
// The window part of user32, headless: windows are records in a
// process-wide handle table that keep their state (class, text, styles, id,
// parent and owner, children, rectangles, visibility, enabled state, font)
// and receive messages through their window procedures. Nothing opens on a
// screen; painting goes into a raster per window (win32/Gdi.h).
//
// What this stand-in pins down where Windows leaves it to the display:
// - The screen is 1920 x 1080 pixels; the desktop window covers it.
// - Non-client metrics (GetSystemMetrics): borders 1, dialog frames 3,
//   sizing frames 4, caption 23 (small caption 19) pixels; a window's
//   default non-client area follows from its styles (WS_BORDER,
//   WS_DLGFRAME or DS_MODALFRAME, WS_THICKFRAME, WS_CAPTION,
//   WS_EX_CLIENTEDGE 2, WS_EX_STATICEDGE 1) and can be changed by
//   answering WM_NCCALCSIZE.
// - Dialog units have the fixed base units 6 x 13 pixels (the average
//   character of the system's dialog font at 96 DPI): x = dlu * 6 / 4,
//   y = dlu * 13 / 8, rounded as MulDiv.
// - A window belongs to the thread that made it. Windows of the host's UI
//   thread (and of any thread without a message loop) share one queue:
//   posted messages wait there until zarnPumpMessages (mfc/Headless.h)
//   delivers them, and their timers fire when a test or the host says so.
//   A thread with a loop (GetMessageW, CWinThread::Run) has its own queue:
//   its timers fire in its loop when due, and SendMessageW, SetWindowTextW,
//   ShowWindow and DestroyWindow from other threads are handed to it and
//   waited for. The window table and the message state are locked.
#include <mfc/CommCtrl.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>
#include <win32/Gdi.h>
#include <win32/GdiTypes.h>
#include <win32/Types.h>

struct HMENU__;
typedef HMENU__* HMENU;
struct HDWP__;
typedef HDWP__* HDWP;
typedef WORD ATOM;
typedef int* LPINT;
typedef BOOL* LPBOOL;

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
typedef BOOL (*WNDENUMPROC)(HWND, LPARAM);

#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEW
#define IS_INTRESOURCE(r) ((reinterpret_cast<ULONG_PTR>(r) >> 16) == 0)

#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDC_IBEAM MAKEINTRESOURCEW(32513)
#define IDC_WAIT MAKEINTRESOURCEW(32514)
#define IDC_CROSS MAKEINTRESOURCEW(32515)
#define IDC_SIZEALL MAKEINTRESOURCEW(32646)
#define IDC_HAND MAKEINTRESOURCEW(32649)
#define IDC_SIZEWE MAKEINTRESOURCEW(32644)
#define IDI_APPLICATION MAKEINTRESOURCEW(32512)
#define IDI_ERROR MAKEINTRESOURCEW(32513)
#define IDI_HAND IDI_ERROR
#define IDI_QUESTION MAKEINTRESOURCEW(32514)
#define IDI_WARNING MAKEINTRESOURCEW(32515)
#define IDI_EXCLAMATION IDI_WARNING
#define IDI_INFORMATION MAKEINTRESOURCEW(32516)
#define IDI_ASTERISK IDI_INFORMATION

struct CREATESTRUCTW {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
};
typedef CREATESTRUCTW CREATESTRUCT;
typedef CREATESTRUCTW* LPCREATESTRUCTW;
typedef CREATESTRUCTW* LPCREATESTRUCT;

struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
};
typedef WNDCLASSW WNDCLASS;

struct WINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  UINT flags;
};
typedef WINDOWPOS* LPWINDOWPOS;

struct NCCALCSIZE_PARAMS {
  RECT rgrc[3];  // [0] in: the proposed window rectangle; out: the client rectangle (parent coordinates)
  WINDOWPOS* lppos;
};
typedef NCCALCSIZE_PARAMS* LPNCCALCSIZE_PARAMS;

struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};
typedef MINMAXINFO* LPMINMAXINFO;

// Owner-drawn controls.
#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODT_STATIC 5
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010
#define ODS_DEFAULT 0x0020
#define ODS_COMBOBOXEDIT 0x1000
#define ODS_HOTLIGHT 0x0040
#define ODS_NOACCEL 0x0100
#define ODS_NOFOCUSRECT 0x0200

struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
};
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;

struct MEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemWidth;
  UINT itemHeight;
  ULONG_PTR itemData;
};
typedef MEASUREITEMSTRUCT* LPMEASUREITEMSTRUCT;

// WM_COMPAREITEM: which of two items of a sorted owner-drawn list comes
// first (-1 item 1, 0 equal, 1 item 2).
struct COMPAREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  HWND hwndItem;
  UINT itemID1;
  ULONG_PTR itemData1;
  UINT itemID2;
  ULONG_PTR itemData2;
  DWORD dwLocaleId;
};
typedef COMPAREITEMSTRUCT* LPCOMPAREITEMSTRUCT;

// Dialog manager messages.
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B

#define ERROR_INVALID_THREAD_ID 1444L

extern "C" {

// ---------------------------------------------------------------- classes and windows
// Built-in classes: "Button", "Edit", "Static", "ComboBox", "ListBox",
// "ScrollBar", "#32770" (dialogs), and the common controls of CommCtrl.h.
// Class names compare without regard to case.
DECLSPEC_EXPORT ATOM RegisterClassW(const WNDCLASSW* windowClass);
DECLSPEC_EXPORT BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
DECLSPEC_EXPORT BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* windowClass);

// Null when the class is unknown, the parent is not a window, or the
// window procedure answers -1 to WM_CREATE (FALSE to WM_NCCREATE).
DECLSPEC_EXPORT HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                                     int y, int width, int height, HWND parent, HMENU menuOrId,
                                     HINSTANCE instance, LPVOID param);
// Owned windows first, then WM_DESTROY to the window and its children (parent
// first), then WM_NCDESTROY (children first); the handle is dead afterwards.
DECLSPEC_EXPORT BOOL DestroyWindow(HWND window);
DECLSPEC_EXPORT BOOL IsWindow(HWND window);
DECLSPEC_EXPORT LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
DECLSPEC_EXPORT LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
DECLSPEC_EXPORT LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------- messages
// 0 for a handle that is not a window.
DECLSPEC_EXPORT LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queued until zarnPumpMessages; FALSE for a handle that is not a window.
DECLSPEC_EXPORT BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// On a thread with a message loop (mfc/WinApp.h's CWinThread, GetMessageW)
// the quit goes to that loop; elsewhere zarnTakeQuitMessage sees it.
DECLSPEC_EXPORT void PostQuitMessage(int exitCode);
// To a thread with a message loop; FALSE (ERROR_INVALID_THREAD_ID) for any other.
DECLSPEC_EXPORT BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// The calling thread's loop: waits for its next posted message, serving
// messages other threads send to its windows and firing its windows'
// timers when due; FALSE for WM_QUIT. The first call gives the thread its
// queue (CWinThread does so before InitInstance).
DECLSPEC_EXPORT BOOL GetMessageW(MSG* msg, HWND window, UINT first, UINT last);
// Runs the window procedure of msg->hwnd.
DECLSPEC_EXPORT LRESULT DispatchMessageW(const MSG* msg);
DECLSPEC_EXPORT BOOL TranslateMessage(const MSG* msg);  // no character messages are made: FALSE
// The dialog keyboard: Enter (default button), Escape (Cancel), Tab and
// Shift+Tab (tab stops), arrows (group items). TRUE when it took the message.
DECLSPEC_EXPORT BOOL IsDialogMessageW(HWND dialog, MSG* msg);
// 0xC000 to 0xFFFF; the same name (any case) gives the same number.
DECLSPEC_EXPORT UINT RegisterWindowMessageW(LPCWSTR name);
DECLSPEC_EXPORT DWORD GetMessagePos();
DECLSPEC_EXPORT LONG GetMessageTime();

// ---------------------------------------------------------------- relations
DECLSPEC_EXPORT HWND GetParent(HWND window);  // the parent of a child, the owner of a popup
DECLSPEC_EXPORT HWND SetParent(HWND window, HWND newParent);
DECLSPEC_EXPORT HWND GetAncestor(HWND window, UINT flags);
DECLSPEC_EXPORT HWND GetWindow(HWND window, UINT command);
DECLSPEC_EXPORT HWND GetTopWindow(HWND window);
DECLSPEC_EXPORT HWND GetDesktopWindow();
DECLSPEC_EXPORT BOOL IsChild(HWND parent, HWND window);  // any depth
DECLSPEC_EXPORT BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param);  // any depth
DECLSPEC_EXPORT HWND GetDlgItem(HWND dialog, int id);  // direct children only
DECLSPEC_EXPORT int GetDlgCtrlID(HWND window);
DECLSPEC_EXPORT HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
DECLSPEC_EXPORT HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// ---------------------------------------------------------------- text, class, long values
DECLSPEC_EXPORT BOOL SetWindowTextW(HWND window, LPCWSTR text);
DECLSPEC_EXPORT int GetWindowTextW(HWND window, LPWSTR buffer, int size);
DECLSPEC_EXPORT int GetWindowTextLengthW(HWND window);
DECLSPEC_EXPORT int GetClassNameW(HWND window, LPWSTR buffer, int size);  // the name as registered
DECLSPEC_EXPORT BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
DECLSPEC_EXPORT UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int size);
DECLSPEC_EXPORT BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
DECLSPEC_EXPORT UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
DECLSPEC_EXPORT LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
DECLSPEC_EXPORT BOOL CheckDlgButton(HWND dialog, int id, UINT check);
DECLSPEC_EXPORT UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and unchecks the other buttons with ids first to last.
DECLSPEC_EXPORT BOOL CheckRadioButton(HWND dialog, int first, int last, int check);

DECLSPEC_EXPORT LONG GetWindowLongW(HWND window, int index);
DECLSPEC_EXPORT LONG SetWindowLongW(HWND window, int index, LONG value);
DECLSPEC_EXPORT LONG_PTR GetWindowLongPtrW(HWND window, int index);
DECLSPEC_EXPORT LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);

// ---------------------------------------------------------------- state
// A window is visible when it and every parent above it has WS_VISIBLE.
DECLSPEC_EXPORT BOOL ShowWindow(HWND window, int command);  // whether it had WS_VISIBLE
DECLSPEC_EXPORT BOOL IsWindowVisible(HWND window);
DECLSPEC_EXPORT BOOL EnableWindow(HWND window, BOOL enable);  // whether it was disabled
DECLSPEC_EXPORT BOOL IsWindowEnabled(HWND window);
DECLSPEC_EXPORT BOOL IsIconic(HWND window);
DECLSPEC_EXPORT BOOL IsZoomed(HWND window);
DECLSPEC_EXPORT HWND SetFocus(HWND window);
DECLSPEC_EXPORT HWND GetFocus();
DECLSPEC_EXPORT HWND SetCapture(HWND window);
DECLSPEC_EXPORT BOOL ReleaseCapture();
DECLSPEC_EXPORT HWND GetCapture();
DECLSPEC_EXPORT HWND SetActiveWindow(HWND window);
DECLSPEC_EXPORT HWND GetActiveWindow();
DECLSPEC_EXPORT BOOL SetForegroundWindow(HWND window);
DECLSPEC_EXPORT HWND GetForegroundWindow();
DECLSPEC_EXPORT BOOL BringWindowToTop(HWND window);

// ---------------------------------------------------------------- geometry
DECLSPEC_EXPORT BOOL GetWindowRect(HWND window, LPRECT rect);  // screen coordinates
DECLSPEC_EXPORT BOOL GetClientRect(HWND window, LPRECT rect);  // (0, 0, width, height)
DECLSPEC_EXPORT BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
DECLSPEC_EXPORT BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
DECLSPEC_EXPORT BOOL ClientToScreen(HWND window, LPPOINT point);
DECLSPEC_EXPORT BOOL ScreenToClient(HWND window, LPPOINT point);
// Null stands for the screen. Returns the offset, x in the low word.
DECLSPEC_EXPORT int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
// The positions are applied together by EndDeferWindowPos, in the order queued.
DECLSPEC_EXPORT HDWP BeginDeferWindowPos(int count);
DECLSPEC_EXPORT HDWP DeferWindowPos(HDWP batch, HWND window, HWND insertAfter, int x, int y, int width, int height,
                                    UINT flags);
DECLSPEC_EXPORT BOOL EndDeferWindowPos(HDWP batch);
DECLSPEC_EXPORT BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
DECLSPEC_EXPORT HWND WindowFromPoint(POINT point);
DECLSPEC_EXPORT HWND ChildWindowFromPoint(HWND parent, POINT point);
DECLSPEC_EXPORT int SetWindowRgn(HWND window, HRGN region, BOOL redraw);  // the window owns the region
DECLSPEC_EXPORT int GetWindowRgn(HWND window, HRGN region);
DECLSPEC_EXPORT BOOL GetCursorPos(LPPOINT point);
DECLSPEC_EXPORT BOOL SetCursorPos(int x, int y);

#define TME_HOVER 0x00000001
#define TME_LEAVE 0x00000002
#define HOVER_DEFAULT 0xFFFFFFFF
#define TME_CANCEL 0x80000000
struct TRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
};
typedef TRACKMOUSEEVENT* LPTRACKMOUSEEVENT;
// TME_LEAVE: WM_MOUSELEAVE is posted to the window once the pointer
// (SetCursorPos, as zarnMouse moves it) is no longer over it, at once when
// it is not over it now; the request ends with it. TME_CANCEL with
// TME_LEAVE stops waiting. TME_HOVER posts WM_MOUSEHOVER at once when
// the pointer is over the window (no time passes headlessly). FALSE for a
// window that does not exist.
DECLSPEC_EXPORT BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track);
DECLSPEC_EXPORT BOOL MapDialogRect(HWND dialog, LPRECT rect);
DECLSPEC_EXPORT LONG GetDialogBaseUnits();
DECLSPEC_EXPORT int GetSystemMetrics(int index);
// The longest time between two presses that still make a double click:
// 500 ms, as Windows sets it, until SetDoubleClickTime (0 restores 500).
DECLSPEC_EXPORT UINT GetDoubleClickTime();
DECLSPEC_EXPORT BOOL SetDoubleClickTime(UINT milliseconds);

// ---------------------------------------------------------------- painting
DECLSPEC_EXPORT BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
DECLSPEC_EXPORT BOOL ValidateRect(HWND window, const RECT* rect);
DECLSPEC_EXPORT BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
DECLSPEC_EXPORT BOOL UpdateWindow(HWND window);  // WM_PAINT now when something is invalid
DECLSPEC_EXPORT BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);
DECLSPEC_EXPORT HDC BeginPaint(HWND window, LPPAINTSTRUCT paint);
DECLSPEC_EXPORT BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// DCs over the window's raster: the client area, or the whole window.
DECLSPEC_EXPORT HDC GetDC(HWND window);
DECLSPEC_EXPORT HDC GetWindowDC(HWND window);
DECLSPEC_EXPORT int ReleaseDC(HWND window, HDC dc);

// ---------------------------------------------------------------- a window's scroll bars
#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)
struct SCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  int nTrackPos;
};
typedef SCROLLINFO* LPSCROLLINFO;
typedef const SCROLLINFO* LPCSCROLLINFO;
// SB_HORZ and SB_VERT only (the window's own bars). The page is kept within
// the range's size and the position within min .. max - page + 1, as on
// Windows; SetScrollInfo answers the position then, SetScrollPos the one before.
DECLSPEC_EXPORT int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw);
DECLSPEC_EXPORT BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info);
DECLSPEC_EXPORT int SetScrollPos(HWND window, int bar, int pos, BOOL redraw);
DECLSPEC_EXPORT int GetScrollPos(HWND window, int bar);
// Scrolls the client area by (dx, dy): without a rectangle the child windows
// move with it. The area is repainted whole (the raster is not shifted).
DECLSPEC_EXPORT BOOL ScrollWindow(HWND window, int dx, int dy, const RECT* rect, const RECT* clip);

// ---------------------------------------------------------------- timers, icons, cursors, message boxes
DECLSPEC_EXPORT UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc);
DECLSPEC_EXPORT BOOL KillTimer(HWND window, UINT_PTR id);
// Stock icons and cursors (null module), never destroyed; or a resource
// library's icon (RT_ICON) or cursor (RT_CURSOR) by number, kept there as a
// PNG picture: a new icon of its size, transparent where the picture is,
// which the caller destroys. Null when the library lacks it.
DECLSPEC_EXPORT HICON LoadIconW(HINSTANCE module, LPCWSTR name);
DECLSPEC_EXPORT HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name);
#define RT_CURSOR MAKEINTRESOURCEW(1)
#define RT_ICON MAKEINTRESOURCEW(3)
#define LR_DEFAULTCOLOR 0x0000
#define LR_SHARED 0x8000
#define LR_LOADMAP3DCOLORS 0x1000  // pictures keep their colours here
// A library's bitmap, icon or cursor by number (IMAGE_BITMAP, IMAGE_ICON,
// IMAGE_CURSOR); pictures keep their own size (cx and cy are not applied).
DECLSPEC_EXPORT HANDLE LoadImageW(HINSTANCE module, LPCWSTR name, UINT type, int cx, int cy, UINT flags);
DECLSPEC_EXPORT HCURSOR SetCursor(HCURSOR cursor);
DECLSPEC_EXPORT HCURSOR GetCursor();
// Answered from the queue of mfc/MessageBox.h; nothing is shown.
DECLSPEC_EXPORT int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
DECLSPEC_EXPORT BOOL MessageBeep(UINT type);

}  // extern "C"

// The unsuffixed names, as Windows maps them in a Unicode build.
#define RegisterClass RegisterClassW
#define UnregisterClass UnregisterClassW
#define GetClassInfo GetClassInfoW
#define CreateWindowEx CreateWindowExW
#define DefWindowProc DefWindowProcW
#define DefDlgProc DefDlgProcW
#define CallWindowProc CallWindowProcW
#define SendMessage SendMessageW
#define PostMessage PostMessageW
#define PostThreadMessage PostThreadMessageW
#define GetMessage GetMessageW
#define DispatchMessage DispatchMessageW
#define IsDialogMessage IsDialogMessageW
#define RegisterWindowMessage RegisterWindowMessageW
#define SetWindowText SetWindowTextW
#define GetWindowText GetWindowTextW
#define GetWindowTextLength GetWindowTextLengthW
#define GetClassName GetClassNameW
#define SetDlgItemText SetDlgItemTextW
#define GetDlgItemText GetDlgItemTextW
#define SendDlgItemMessage SendDlgItemMessageW
#define GetWindowLong GetWindowLongW
#define SetWindowLong SetWindowLongW
#define GetWindowLongPtr GetWindowLongPtrW
#define SetWindowLongPtr SetWindowLongPtrW
#define LoadIcon LoadIconW
#define LoadCursor LoadCursorW
#define MessageBox MessageBoxW
