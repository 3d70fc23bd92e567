#pragma once
// Pop-up menus, headless: a menu keeps its items (command ids, texts,
// states, sub-menus); TrackPopupMenu shows nothing and takes the next
// script line (mfc/ScriptLines.h) as the command id the menu ends with.
// 0, no line, or a line that names no enabled item of the menu or its
// sub-menus (reported) dismiss it. With TPM_RETURNCMD the id is returned;
// otherwise WM_COMMAND with the id is posted to the owner.
//
// Owner-drawn items (MF_OWNERDRAW) carry item data instead of a text. Before
// a tracked menu takes its line it is laid out and painted into a picture
// that tests read (zarnTrackedMenuPicture): its items top to bottom, each
// owner-drawn one measured (WM_MEASUREITEM) and drawn (WM_DRAWITEM, the menu
// handle as hwndItem) by the owner window, a plain item SM_CYMENU high with
// its text, a plain separator 9 pixels high with an etched line.
//
// A bitmap item (MF_BITMAP) shows the bitmap passed as its text (the caller
// keeps it) instead of a text: as high as the bitmap, drawn after the
// check-mark column.
#include <mfc/Object.h>
#include <mfc/WinUser.h>

#define MF_STRING 0x00000000L
#define MF_ENABLED 0x00000000L
#define MF_UNCHECKED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_CHECKED 0x00000008L
#define MF_BITMAP 0x00000004L
#define MF_POPUP 0x00000010L
#define MF_END 0x00000080L
#define MF_OWNERDRAW 0x00000100L
#define MF_SEPARATOR 0x00000800L
#define MF_DEFAULT 0x00001000L
#define MFT_RADIOCHECK 0x00000200L
#define MFT_BITMAP MF_BITMAP
#define MFS_DEFAULT MF_DEFAULT
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L

#define TPM_LEFTALIGN 0x0000L
#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_VERTICAL 0x0040L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L

struct TPMPARAMS {
  UINT cbSize;
  RECT rcExclude;
};
typedef TPMPARAMS* LPTPMPARAMS;

#define RT_MENU MAKEINTRESOURCEW(4)

#define MIIM_STATE 0x00000001
#define MIIM_ID 0x00000002
#define MIIM_SUBMENU 0x00000004
#define MIIM_CHECKMARKS 0x00000008
#define MIIM_DATA 0x00000020
#define MIIM_BITMAP 0x00000080
#define MIIM_FTYPE 0x00000100

// What GetMenuItemInfoW reads of an item: the members fMask names.
struct MENUITEMINFOW {
  UINT cbSize;
  UINT fMask;
  UINT fType;
  UINT fState;
  UINT wID;
  HMENU hSubMenu;
  HBITMAP hbmpChecked;
  HBITMAP hbmpUnchecked;
  ULONG_PTR dwItemData;
  LPWSTR dwTypeData;
  UINT cch;
  HBITMAP hbmpItem;
};
typedef MENUITEMINFOW* LPMENUITEMINFOW;

extern "C" {
DECLSPEC_EXPORT HMENU CreatePopupMenu();
DECLSPEC_EXPORT HMENU CreateMenu();  // a menu bar; the same record here
// A menu from the module's menu template (RT_MENU, a number only): a header
// of two words (version, offset of the items), then per item its option
// word, its command id unless MF_POPUP, its zero-terminated UTF-16 text; a
// popup's items follow it; MF_END closes a level. An item of id 0 without a
// text is a separator. Null, with ERROR_INVALID_DATA for a template that
// ends early, or with FindResourceW's error.
DECLSPEC_EXPORT HMENU LoadMenuW(HINSTANCE module, LPCWSTR name);
// Replaces the item (by position, or by command id searched in sub-menus);
// a sub-menu it replaced with anything but itself is destroyed.
DECLSPEC_EXPORT BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCWSTR text);
// Takes the item out; its sub-menu lives on (RemoveMenu) or is destroyed (DeleteMenu).
DECLSPEC_EXPORT BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
DECLSPEC_EXPORT BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
// The item's flags (MF_BYPOSITION dropped); for a sub-menu item the number
// of its items times 256 plus the low byte of its flags; -1 when there is no such item.
DECLSPEC_EXPORT UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// The previous MF_CHECKED, or MF_GRAYED | MF_DISABLED, state; -1 without such an item.
DECLSPEC_EXPORT DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
DECLSPEC_EXPORT BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);
// Checks item `check` of the range first..last (command ids, or positions
// with MF_BYPOSITION) with a radio mark (MF_CHECKED | MFT_RADIOCHECK in its
// state) and clears the others of the range; FALSE when `check` is no item.
DECLSPEC_EXPORT BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
// Makes the item the menu's default (MF_DEFAULT in its state; by command,
// or by position when byPosition), the menu's other items none; an item of
// -1 leaves none.
DECLSPEC_EXPORT BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);
// The bitmaps an item shows checked and unchecked (the caller keeps them).
DECLSPEC_EXPORT BOOL SetMenuItemBitmaps(HMENU menu, UINT item, UINT flags, HBITMAP unchecked, HBITMAP checked);
// byPosition FALSE: item is a command id. FALSE without such an item.
DECLSPEC_EXPORT BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOW info);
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
#define ModifyMenu ModifyMenuW
#define LoadMenu LoadMenuW

// The picture of the menu tracked last (owned by the stand-in, replaced at
// the next tracking), null before any; the rectangle of its item at a
// position (FALSE for none); the menu being tracked now, null outside tracking.
HBITMAP zarnTrackedMenuPicture();
BOOL zarnTrackedMenuItemRect(int position, RECT* rect);
HMENU zarnTrackingMenu();

#ifdef __cplusplus
#include <mfc/CString.h>

class CWnd;

// MFC's menu object: owns its menu (DestroyMenu when it goes) unless
// detached. The object that made or attached a handle is its permanent
// object: GetSubMenu answers it, and the owner window hands it the drawing
// (WM_DRAWITEM) and measuring (WM_MEASUREITEM) of its owner-drawn items.
class CMenu : public CObject {
  DECLARE_DYNCREATE(CMenu)

 public:
  CMenu() = default;
  ~CMenu() override;

  HMENU m_hMenu = nullptr;

  operator HMENU() const { return m_hMenu; }
  HMENU GetSafeHmenu() const { return m_hMenu; }
  BOOL Attach(HMENU menu);
  HMENU Detach();
  // The permanent object of the handle, else a temporary one (kept for the process).
  static CMenu* FromHandle(HMENU menu);
  static CMenu* FromHandlePermanent(HMENU menu);

  BOOL CreatePopupMenu();
  BOOL CreateMenu();
  BOOL LoadMenu(UINT id);
  BOOL DestroyMenu();
  virtual void DrawItem(LPDRAWITEMSTRUCT item) {}
  virtual void MeasureItem(LPMEASUREITEMSTRUCT item) {}
  BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idOrSubMenu = 0, LPCWSTR text = nullptr) {
    return ::ModifyMenuW(m_hMenu, position, flags, idOrSubMenu, text);
  }
  BOOL RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
  BOOL DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
  UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
  UINT CheckMenuItem(UINT item, UINT check) { return static_cast<UINT>(::CheckMenuItem(m_hMenu, item, check)); }
  UINT EnableMenuItem(UINT item, UINT enable) { return static_cast<UINT>(::EnableMenuItem(m_hMenu, item, enable)); }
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
