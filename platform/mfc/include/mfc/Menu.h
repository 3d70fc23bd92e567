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
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L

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
// Before the item at a position (MF_BYPOSITION; -1 or past the end
// appends) or before the item of a command id (MF_BYCOMMAND, searched in
// sub-menus too).
DECLSPEC_EXPORT BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCWSTR text);
DECLSPEC_EXPORT BOOL DestroyMenu(HMENU menu);
// The command id of the item at the position; -1 (0xFFFFFFFF) for a
// sub-menu or a position out of range.
DECLSPEC_EXPORT UINT GetMenuItemID(HMENU menu, int position);
// The sub-menu at the position, or null.
DECLSPEC_EXPORT HMENU GetSubMenu(HMENU menu, int position);
// The item's text (by position or command id) cut to size - 1; its length.
DECLSPEC_EXPORT int GetMenuStringW(HMENU menu, UINT item, LPWSTR text, int size, UINT flags);
DECLSPEC_EXPORT BOOL IsMenu(HMENU menu);
DECLSPEC_EXPORT int GetMenuItemCount(HMENU menu);  // -1 for a handle that is no menu
DECLSPEC_EXPORT BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                                    const RECT* ignored);
DECLSPEC_EXPORT BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params);
}

#define AppendMenu AppendMenuW
#define InsertMenu InsertMenuW
#define GetMenuString GetMenuStringW

#ifdef __cplusplus
#include <mfc/CString.h>

class CWnd;

// MFC's menu object: owns its menu (DestroyMenu when it goes) unless detached.
class CMenu {
 public:
  CMenu() = default;
  ~CMenu() { DestroyMenu(); }
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  HMENU m_hMenu = nullptr;

  operator HMENU() const { return m_hMenu; }
  HMENU GetSafeHmenu() const { return m_hMenu; }
  BOOL Attach(HMENU menu);
  HMENU Detach();

  BOOL CreatePopupMenu();
  BOOL DestroyMenu();
  BOOL AppendMenu(UINT flags, UINT_PTR idOrSubMenu = 0, LPCWSTR text = nullptr) {
    return ::AppendMenuW(m_hMenu, flags, idOrSubMenu, text);
  }
  BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrSubMenu = 0, LPCWSTR text = nullptr) {
    return ::InsertMenuW(m_hMenu, position, flags, idOrSubMenu, text);
  }
  int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
  UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
  // A temporary object for the sub-menu (not owning it), valid while this menu lives.
  CMenu* GetSubMenu(int position) const;
  int GetMenuString(UINT item, CStringW& text, UINT flags) const;
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);
};
#endif
