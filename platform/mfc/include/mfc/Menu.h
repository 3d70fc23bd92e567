#pragma once
// Pop-up menus, headless: a menu keeps its items (command ids, texts,
// states, sub-menus); TrackPopupMenu shows nothing and takes the next
// script line (mfc/ScriptLines.h) as the command id the menu ends with.
// 0, no line, or a line that names no enabled item of the menu or its
// sub-menus (reported) dismiss it. With TPM_RETURNCMD the id is returned;
// otherwise WM_COMMAND with the id is posted to the owner.
#include <mfc/WinUser.h>

#define MF_STRING 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_CHECKED 0x00000008L
#define MF_POPUP 0x00000010L
#define MF_SEPARATOR 0x00000800L

#define TPM_LEFTALIGN 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_VERTICAL 0x0040L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L

struct TPMPARAMS {
  UINT cbSize;
  RECT rcExclude;
};
typedef TPMPARAMS* LPTPMPARAMS;

extern "C" {
DECLSPEC_EXPORT HMENU CreatePopupMenu();
// A sub-menu (MF_POPUP) belongs to the menu afterwards and goes with it.
DECLSPEC_EXPORT BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrSubMenu, LPCWSTR text);
DECLSPEC_EXPORT BOOL DestroyMenu(HMENU menu);
DECLSPEC_EXPORT BOOL IsMenu(HMENU menu);
DECLSPEC_EXPORT int GetMenuItemCount(HMENU menu);  // -1 for a handle that is no menu
DECLSPEC_EXPORT BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                                    const RECT* ignored);
DECLSPEC_EXPORT BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params);
}

#define AppendMenu AppendMenuW
