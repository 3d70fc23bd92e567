#pragma once
// What the parts of the window layer share beyond the table: geometry,
// painting and timer bookkeeping.
#include "WindowTable.h"

namespace zmfc {

// The non-client band on each side that a window's styles give it.
RECT nonClientInsets(DWORD style, DWORD exStyle, bool dialogFrame);
// Asks the window for its client area (WM_NCCALCSIZE) and stores it.
void recalcClient(HWND window, const RECT* oldWindow, const RECT* oldClient);
// The screen position of the window's client origin, and of its window rectangle.
POINT clientOriginOnScreen(const WindowRecord& record);
RECT windowRectOnScreen(const WindowRecord& record);
bool isDialogClass(const WindowRecord& record);

// Marks the window for repainting: the whole client area (rect null) or a part.
void invalidate(WindowRecord& record, const RECT* rect, bool erase);
void invalidateFrame(WindowRecord& record);
// Sends WM_NCPAINT and WM_PAINT to a visible window that has something to paint.
void paintIfNeeded(HWND window);
// The window's surface changes size: the old raster goes.
void dropRaster(WindowRecord& record);
// Visible windows with something to paint, parents before children.
std::vector<HWND> windowsToPaint();

void killTimersOf(HWND window);

// A message box button's name in the user's language (IDOK: "OK" ...).
std::wstring messageBoxButtonName(int button);

// The class procedure of built-in classes for WM_NCCREATE answers and such.
LRESULT defaultProcedure(WindowRecord& record, UINT message, WPARAM wParam, LPARAM lParam, bool dialog);

}  // namespace zmfc

namespace zmfc {

// CreateWindowExW; `attach` (when not null) becomes the window's permanent
// CWnd before the first message, so that WM_NCCREATE and WM_CREATE reach it.
// *made tells whether a window existed at all (its WM_NCDESTROY then ran on failure).
HWND createWindow(CREATESTRUCTW cs, CWnd* attach, bool* made = nullptr);
// Makes `wnd` the window's permanent object and routes its messages
// through AfxWndProc (implemented with CWnd).
void attachPermanent(CWnd& wnd, HWND window);
// Creations still to fail (zarnFailNextWindowCreations).
int& failNextCreations();

}  // namespace zmfc
