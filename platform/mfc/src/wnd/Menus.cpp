// Pop-up menus answered by script lines (mfc/Menu.h).
#include "ModalHandlers.h"

#include <mfc/Menu.h>
#include <mfc/ScriptLines.h>

#include <win32/Format.h>
#include <win32/Gdi.h>
#include <win32/HostLibraryText.h>
#include <win32/LastError.h>
#include <win32/Resources.h>

#include <mfc/Wnd.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Keeps menus as records in memory and answers a pop-up menu from a script line instead of a
// screen. A handle is the address of its record and counts as live only while the menus() map
// holds it, so the API functions look it up before touching it. A sub-menu is a record of its own,
// linked by its handle in the id of an MF_POPUP item. Tracking paints the menu into a bitmap,
// asking the owner to measure and draw its own items, then announces the enabled commands, takes a
// line and returns or posts the chosen id. CMenu objects wrap these handles, and a second map
// leads from a handle back to the object attached to it.
struct HMENU__ {
  struct Item {
    UINT flags;
    UINT_PTR id;  // the sub-menu's handle for MF_POPUP
    std::wstring text;
    ULONG_PTR data = 0;  // what an owner-drawn item carries instead of a text
    HBITMAP checked = nullptr;
    HBITMAP unchecked = nullptr;
    HBITMAP picture = nullptr;  // what a bitmap item shows instead of a text
  };
  std::vector<Item> items;
};

namespace {

// The map is allocated once and not freed, so a menu destroyed by a static object's destructor at
// exit still finds it.
std::map<HMENU, std::unique_ptr<HMENU__>>& menus() {
  static auto* live = new std::map<HMENU, std::unique_ptr<HMENU__>>;
  return *live;
}

// Only compares the handle with the map's keys and does not follow it, so a null or destroyed
// handle gives null. The record lives on the heap, so its address holds while other menus come and
// go.
HMENU__* menuOf(HMENU menu) {
  auto found = menus().find(menu);
  return found == menus().end() ? nullptr : found->second.get();
}

// Whether the menu or one of its sub-menus has an enabled item with the id.
bool offers(HMENU menu, UINT_PTR id, int depth = 0) {
  const HMENU__* record = menuOf(menu);
  // AppendMenuW accepts any live menu as a sub-menu, even the menu itself, so the depth limit is
  // what ends the recursion on a cycle.
  if (!record || depth > 16) return false;
  for (const HMENU__::Item& item : record->items) {
    if (item.flags & MF_SEPARATOR) continue;
    if (item.flags & MF_POPUP) {
      // A greyed or disabled sub-menu hides the commands below it. listCommands skips the same
      // items, so what is announced and what is accepted follow one rule.
      if (!(item.flags & (MF_GRAYED | MF_DISABLED)) && offers(reinterpret_cast<HMENU>(item.id), id, depth + 1))
        return true;
    } else if (item.id == id && !(item.flags & (MF_GRAYED | MF_DISABLED))) {
      return true;
    }
  }
  return false;
}

// The enabled commands of the menu and its sub-menus, as a person reads
// them: id and label (without "&" marks or the shortcut after a tab).
void listCommands(HMENU menu, std::wstring& listed, int depth = 0) {
  const HMENU__* record = menuOf(menu);
  if (!record || depth > 16) return;
  for (const HMENU__::Item& item : record->items) {
    if (item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)) continue;
    if (item.flags & MF_POPUP) {
      listCommands(reinterpret_cast<HMENU>(item.id), listed, depth + 1);
      continue;
    }
    // For "&Open\tCtrl+O" only "&Open" is passed on. Without a tab, find gives npos and substr
    // keeps the whole text.
    const std::wstring label = zmfc::labelRead(item.text.substr(0, item.text.find(L'\t')));
    if (!listed.empty()) listed += zarnHostLibraryText(49004, L", ");
    // Owner-drawn and bitmap items have no text, so they are listed by their id alone.
    listed += label.empty() ? std::to_wstring(item.id) : zarnFormat(zarnHostLibraryText(49021, L"%d \"%s\""),
                                                                      static_cast<int>(item.id), label.c_str());
  }
}

// The command the script line chooses; 0 dismisses the menu.
UINT chosenCommand(HMENU menu) {
  std::wstring commands;
  listCommands(menu, commands);
  // The commands are announced before the line is taken, so whoever answers can know the ids
  // first.
  zarnTellWindowOpened(zarnFormat(
      zarnHostLibraryText(49020, L"Menu opened; with no screen to show it, answer it with the id of a command (0 "
                                 L"dismisses it): %s."),
      commands.c_str()));
  const std::optional<std::wstring> line = zarnTakeScriptLine();
  if (!line) return 0;
  const size_t first = line->find_first_not_of(L" \t");
  const size_t last = line->find_last_not_of(L" \t");
  const std::wstring word = first == std::wstring::npos ? std::wstring() : line->substr(first, last - first + 1);
  unsigned long long id = 0;
  // Ten digits are enough for the largest 32-bit id, 4294967295, and keep the sum below far from
  // overflowing its 64 bits. An empty or blank line is no number and ends in the report.
  bool number = !word.empty() && word.size() <= 10;
  for (wchar_t c : word) {
    if (c < L'0' || c > L'9') number = false;
    // Once a character has failed the test, number stays false and the sum stops growing.
    if (number) id = id * 10 + static_cast<unsigned long long>(c - L'0');
  }
  // "0" and "000" dismiss the menu without a report, and this comes before offers, which could
  // otherwise match an item whose id is 0.
  if (number && id == 0) return 0;
  // The range is tested before the id is narrowed: 9999999999 passes the length test but is above
  // 0xFFFFFFFF, and cutting it to 32 bits could hit another command.
  if (!number || id > 0xFFFFFFFFull || !offers(menu, static_cast<UINT_PTR>(id))) {
    zarnReportScriptLine(zarnFormat(
        zarnHostLibraryText(41004, L"Menu line \"%s\" names no command of the menu; the menu is dismissed."),
        line->c_str()));
    return 0;
  }
  return static_cast<UINT>(id);
}

}  // namespace

namespace {

HMENU__::Item makeItem(UINT flags, UINT_PTR idOrSubMenu, LPCWSTR text) {
  // MF_BYPOSITION says how the caller named a place in the menu and is no property of the item, so
  // it is not stored.
  HMENU__::Item item{flags & ~static_cast<UINT>(MF_BYPOSITION), idOrSubMenu, L"", 0};
  // The flags decide what the text pointer means: owner data, a bitmap handle or a string.
  // Owner-draw wins when both it and MF_BITMAP are set. Only a string is copied; the other two are
  // kept as given, and a separator or a null text leaves the text empty.
  if (flags & MF_OWNERDRAW)
    item.data = reinterpret_cast<ULONG_PTR>(text);
  else if (flags & MF_BITMAP)
    item.picture = reinterpret_cast<HBITMAP>(const_cast<LPWSTR>(text));
  else if (text && !(flags & MF_SEPARATOR))
    item.text = text;
  return item;
}

}  // namespace

// Menu bars and pop-ups share one kind of record, so either can serve as a sub-menu.
HMENU CreateMenu() { return CreatePopupMenu(); }

HMENU CreatePopupMenu() {
  auto record = std::make_unique<HMENU__>();
  // The handle is read before the move, which empties record. The object itself stays where it is,
  // so the handle remains its address.
  HMENU handle = record.get();
  menus().emplace(handle, std::move(record));
  return handle;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrSubMenu, LPCWSTR text) {
  HMENU__* record = menuOf(menu);
  if (!record) return FALSE;
  // A sub-menu must be live when it is linked. The link is only its handle, so later uses look it
  // up again.
  if ((flags & MF_POPUP) && !menuOf(reinterpret_cast<HMENU>(idOrSubMenu))) return FALSE;
  record->items.push_back(makeItem(flags, idOrSubMenu, text));
  return TRUE;
}

namespace {

// The list and index of the item with the command id, in the menu or a sub-menu.
bool findCommand(HMENU menu, UINT_PTR id, HMENU__*& owner, size_t& index, int depth = 0) {
  HMENU__* record = menuOf(menu);
  if (!record || depth > 16) return false;
  // Goes depth first in item order, so a match inside an earlier sub-menu wins over a later item
  // of the menu itself. The id of an MF_POPUP item is a handle and is not compared. owner and
  // index are set only on success.
  for (size_t i = 0; i < record->items.size(); ++i) {
    const HMENU__::Item& item = record->items[i];
    if (item.flags & MF_POPUP) {
      if (findCommand(reinterpret_cast<HMENU>(item.id), id, owner, index, depth + 1)) return true;
    } else if (!(item.flags & MF_SEPARATOR) && item.id == id) {
      owner = record;
      index = i;
      return true;
    }
  }
  return false;
}

// The list and index of the item of a position or command id.
bool locate(HMENU menu, UINT item, UINT flags, HMENU__*& owner, size_t& index) {
  // MF_BYCOMMAND is zero and cannot be tested for, so the absence of MF_BYPOSITION means a command
  // id. A position counts the items of this menu alone, while a command is also sought in its
  // sub-menus.
  if (flags & MF_BYPOSITION) {
    // owner and index are written here even when the position is out of range, so callers must go
    // by the result.
    owner = menuOf(menu);
    index = item;
    return owner && item < owner->items.size();
  }
  return findCommand(menu, item, owner, index);
}

// The item of a position or command id, or null.
HMENU__::Item* itemOf(HMENU menu, UINT item, UINT flags) {
  HMENU__* owner = nullptr;
  size_t index = 0;
  // The pointer leads into the owner's vector and holds only until items are added to or removed
  // from that menu.
  return locate(menu, item, flags, owner, index) ? &owner->items[index] : nullptr;
}

}  // namespace

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCWSTR text) {
  HMENU__* record = menuOf(menu);
  if (!record) return FALSE;
  if ((flags & MF_POPUP) && !menuOf(reinterpret_cast<HMENU>(idOrSubMenu))) return FALSE;
  HMENU__::Item item = makeItem(flags, idOrSubMenu, text);
  HMENU__* owner = record;
  // The default place is the end, which a position past the last item or 0xFFFFFFFF keeps. With
  // three items, position 1 inserts before the second and position 7 appends.
  size_t at = record->items.size();
  if (flags & MF_BYPOSITION) {
    if (position != 0xFFFFFFFFu && position < record->items.size()) at = position;
  } else if (!findCommand(menu, position, owner, at)) {
    return FALSE;
  }
  owner->items.insert(owner->items.begin() + static_cast<std::ptrdiff_t>(at), item);
  return TRUE;
}

UINT GetMenuItemID(HMENU menu, int position) {
  // A negative position is turned away before the cast, which would make it a huge unsigned
  // number.
  const HMENU__::Item* item = position < 0 ? nullptr : itemOf(menu, static_cast<UINT>(position), MF_BYPOSITION);
  // A sub-menu item has no command id, so it gives the same 0xFFFFFFFF as a missing item.
  if (!item || (item->flags & MF_POPUP)) return 0xFFFFFFFFu;
  return static_cast<UINT>(item->id);
}

HMENU GetSubMenu(HMENU menu, int position) {
  const HMENU__::Item* item = position < 0 ? nullptr : itemOf(menu, static_cast<UINT>(position), MF_BYPOSITION);
  return item && (item->flags & MF_POPUP) ? reinterpret_cast<HMENU>(item->id) : nullptr;
}

int GetMenuStringW(HMENU menu, UINT position, LPWSTR text, int size, UINT flags) {
  const HMENU__::Item* item = itemOf(menu, position, flags);
  if (!item) return 0;
  // With a buffer the result is the count copied, without one the full length. "Open" into a
  // buffer of size 3 gives "Op", a terminator and 2.
  if (text && size > 0) {
    const size_t count = std::min(item->text.size(), static_cast<size_t>(size - 1));
    item->text.copy(text, count);
    text[count] = L'\0';
    return static_cast<int>(count);
  }
  return static_cast<int>(item->text.size());
}

BOOL DestroyMenu(HMENU menu) {
  auto found = menus().find(menu);
  if (found == menus().end()) return FALSE;
  // The record leaves the map before its sub-menus are destroyed. If a menu contains itself, the
  // inner call no longer finds the handle and returns, and the items being looped over stay alive
  // in this local.
  std::unique_ptr<HMENU__> record = std::move(found->second);
  menus().erase(found);
  for (const HMENU__::Item& item : record->items)
    if (item.flags & MF_POPUP) DestroyMenu(reinterpret_cast<HMENU>(item.id));
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return menuOf(menu) ? TRUE : FALSE; }

int GetMenuItemCount(HMENU menu) {
  const HMENU__* record = menuOf(menu);
  // An empty menu gives 0, so -1 is left to mean a handle that is not live.
  return record ? static_cast<int>(record->items.size()) : -1;
}

BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCWSTR text) {
  HMENU__* owner = nullptr;
  size_t index = 0;
  if (!locate(menu, position, flags, owner, index)) return FALSE;
  // Checked before anything changes, so a failed call leaves the old item as it was.
  if ((flags & MF_POPUP) && !menuOf(reinterpret_cast<HMENU>(idOrSubMenu))) return FALSE;
  // A copy, because the next assignment overwrites the item. The new one starts afresh: its check
  // and grey state come from flags, and check mark bitmaps set earlier are gone.
  const HMENU__::Item old = owner->items[index];
  owner->items[index] = makeItem(flags, idOrSubMenu, text);
  // The replaced sub-menu is destroyed with its item, unless the new item links the same handle
  // again.
  if ((old.flags & MF_POPUP) && !((flags & MF_POPUP) && idOrSubMenu == old.id))
    DestroyMenu(reinterpret_cast<HMENU>(old.id));
  return TRUE;
}

namespace {

BOOL takeOut(HMENU menu, UINT position, UINT flags, bool destroySubMenu) {
  HMENU__* owner = nullptr;
  size_t index = 0;
  if (!locate(menu, position, flags, owner, index)) return FALSE;
  // Copied because erase invalidates references into the vector, and the old handle is needed
  // afterwards.
  const HMENU__::Item old = owner->items[index];
  owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(index));
  // RemoveMenu leaves the sub-menu live for the caller to reuse or destroy; DeleteMenu destroys it
  // here, after the item that linked it has gone.
  if (destroySubMenu && (old.flags & MF_POPUP)) DestroyMenu(reinterpret_cast<HMENU>(old.id));
  return TRUE;
}

}  // namespace

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) { return takeOut(menu, position, flags, false); }

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) { return takeOut(menu, position, flags, true); }

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  const HMENU__::Item* found = itemOf(menu, item, flags);
  if (!found) return 0xFFFFFFFFu;
  if (found->flags & MF_POPUP) {
    const int count = GetMenuItemCount(reinterpret_cast<HMENU>(found->id));
    // The item count goes above the low byte of flags. A greyed sub-menu of three items gives 3 <<
    // 8 | MF_POPUP | MF_GRAYED, which is 0x311.
    return (static_cast<UINT>(count < 0 ? 0 : count) << 8) | (found->flags & 0xFFu);
  }
  return found->flags;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  // check carries both the way to find the item, by MF_BYPOSITION, and the new state, by
  // MF_CHECKED.
  HMENU__::Item* found = itemOf(menu, item, check);
  if (!found) return 0xFFFFFFFFu;
  const DWORD previous = found->flags & MF_CHECKED;
  found->flags = (found->flags & ~static_cast<UINT>(MF_CHECKED)) | (check & MF_CHECKED);
  return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  HMENU__::Item* found = itemOf(menu, item, enable);
  if (!found) return -1;
  const UINT previous = found->flags & (MF_GRAYED | MF_DISABLED);
  // MF_ENABLED is zero, so passing it clears both bits. The former bits are returned, and -1
  // stands for no such item.
  found->flags = (found->flags & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(previous);
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  const UINT mode = flags & MF_BYPOSITION;
  // The chosen item must exist and lie in the range before any mark is touched, so a failed call
  // changes nothing.
  if (!itemOf(menu, check, mode) || check < first || check > last) return FALSE;
  // The second condition ends the loop when last is 0xFFFFFFFF; item would otherwise wrap to 0 and
  // never pass last.
  for (UINT item = first; item <= last && item != 0xFFFFFFFFu; ++item) {
    HMENU__::Item* found = itemOf(menu, item, mode);
    // Command ids in a range need not be consecutive, so numbers without an item are passed over.
    if (!found) continue;
    found->flags &= ~static_cast<UINT>(MF_CHECKED | MFT_RADIOCHECK);
    if (item == check) found->flags |= MF_CHECKED | MFT_RADIOCHECK;
  }
  return TRUE;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
  HMENU__* record = menuOf(menu);
  if (!record) return FALSE;
  // 0xFFFFFFFF chooses no item and just clears the default.
  HMENU__::Item* chosen = item == 0xFFFFFFFFu ? nullptr : itemOf(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
  if (item != 0xFFFFFFFFu && !chosen) return FALSE;
  // Clearing waits until the lookup has succeeded, so a wrong item keeps the old default.
  for (HMENU__::Item& each : record->items) each.flags &= ~static_cast<UINT>(MF_DEFAULT);
  if (chosen) chosen->flags |= MF_DEFAULT;
  return TRUE;
}

BOOL SetMenuItemBitmaps(HMENU menu, UINT item, UINT flags, HBITMAP unchecked, HBITMAP checked) {
  HMENU__::Item* found = itemOf(menu, item, flags);
  if (!found) return FALSE;
  // Only the handles are stored, and destroying the menu does not delete the bitmaps.
  found->unchecked = unchecked;
  found->checked = checked;
  return TRUE;
}

BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOW info) {
  const HMENU__::Item* found = itemOf(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
  if (!found || !info) return FALSE;
  // fMask names the fields to fill; the others keep what the caller put there.
  if (info->fMask & MIIM_STATE) info->fState = found->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
  if (info->fMask & MIIM_ID) info->wID = (found->flags & MF_POPUP) ? 0 : static_cast<UINT>(found->id);
  if (info->fMask & MIIM_SUBMENU)
    info->hSubMenu = (found->flags & MF_POPUP) ? reinterpret_cast<HMENU>(found->id) : nullptr;
  if (info->fMask & MIIM_CHECKMARKS) {
    info->hbmpChecked = found->checked;
    info->hbmpUnchecked = found->unchecked;
  }
  if (info->fMask & MIIM_DATA) info->dwItemData = found->data;
  if (info->fMask & MIIM_FTYPE) info->fType = found->flags & (MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MFT_RADIOCHECK);
  if (info->fMask & MIIM_BITMAP) info->hbmpItem = found->picture;
  return TRUE;
}

namespace {

// Reads one level of a menu template into the menu; false when it ends early.
bool readTemplateLevel(const WORD*& at, const WORD* end, HMENU menu, int depth) {
  if (depth > 16) return false;
  for (;;) {
    if (at >= end) return false;
    const WORD option = *at++;
    WORD id = 0;
    // A sub-menu entry has no id word: its text follows the option word directly, and its items
    // come after the text.
    if (!(option & MF_POPUP)) {
      if (at >= end) return false;
      id = *at++;
    }
    std::wstring text;
    while (at < end && *at) text.push_back(static_cast<wchar_t>(*at++));
    // Reaching the end here means that the text has no terminator, so the template is cut short.
    if (at >= end) return false;
    ++at;
    // MF_END marks the last entry of a level in the template and is dropped from the stored flags.
    const UINT flags = option & ~static_cast<UINT>(MF_END);
    if (option & MF_POPUP) {
      HMENU sub = CreatePopupMenu();
      // The sub-menu is linked before it is read. If reading then fails, LoadMenuW destroys the
      // top menu and this one goes with it.
      AppendMenuW(menu, flags, reinterpret_cast<UINT_PTR>(sub), text.c_str());
      if (!readTemplateLevel(at, end, sub, depth + 1)) return false;
    } else if (id == 0 && text.empty()) {
      AppendMenuW(menu, flags | MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuW(menu, flags, id, text.c_str());
    }
    // Tested only after a sub-menu's own items have been read, since they stand between this entry
    // and the end of its level. at is shared by reference, so the outer level goes on where the
    // inner one stopped.
    if (option & MF_END) return true;
  }
}

// The last painted menu: its bitmap, owned here until the next painting replaces it, and one
// rectangle per item in the bitmap's coordinates.
struct TrackedPicture {
  HBITMAP bitmap = nullptr;
  std::vector<RECT> items;
};

TrackedPicture& trackedPicture() {
  static auto* picture = new TrackedPicture;
  return *picture;
}

// Set only while a menu is being painted, so an owner handling WM_MEASUREITEM or WM_DRAWITEM can
// ask which menu it is for.
HMENU g_trackingMenu = nullptr;

UINT ownerDrawState(UINT flags) {
  return (flags & MF_GRAYED ? ODS_GRAYED : 0u) | (flags & MF_DISABLED ? ODS_DISABLED : 0u) |
         (flags & MF_CHECKED ? ODS_CHECKED : 0u);
}

// Lays the menu's items out top to bottom and paints them, owner-drawn ones by the owner.
void paintTrackedMenu(HMENU menu, HWND owner) {
  const HMENU__* record = menuOf(menu);
  TrackedPicture& picture = trackedPicture();
  if (picture.bitmap) ::DeleteObject(picture.bitmap);
  picture = TrackedPicture{};
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  // Items are measured in a first pass because the bitmap needs the widest width and the total
  // height before anything can be drawn. Entries match the items by index.
  std::vector<SIZE> sizes;
  int width = 0;
  int height = 0;
  for (const HMENU__::Item& item : record->items) {
    SIZE size{0, 0};
    if (item.flags & MF_OWNERDRAW) {
      // The size starts at zero and stays so when there is no owner to fill it in.
      MEASUREITEMSTRUCT measure{ODT_MENU, 0, static_cast<UINT>(item.id), 0, 0, item.data};
      if (owner) ::SendMessageW(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
      size = SIZE{static_cast<LONG>(measure.itemWidth), static_cast<LONG>(measure.itemHeight)};
    } else if (item.flags & MF_SEPARATOR) {
      size = SIZE{0, 9};
    } else if (item.flags & MF_BITMAP) {
      BITMAP info{};
      if (item.picture) ::GetObjectW(item.picture, sizeof info, &info);
      size = SIZE{info.bmWidth + 20, info.bmHeight};
    } else {
      ::GetTextExtentPoint32W(dc, item.text.c_str(), static_cast<int>(item.text.size()), &size);
      // Of the 40 added pixels, 20 lie left of the text and the rest to its right.
      size = SIZE{size.cx + 40, ::GetSystemMetrics(SM_CYMENU)};
    }
    sizes.push_back(size);
    width = std::max(width, static_cast<int>(size.cx));
    height += size.cy;
  }
  // Made from the screen because a new memory DC holds a monochrome bitmap. The 4 extra pixels are
  // a border of 2 on each side, and an empty menu still gets a 5 by 5 bitmap.
  picture.bitmap = ::CreateCompatibleBitmap(screen, std::max(width, 1) + 4, std::max(height, 1) + 4);
  HGDIOBJ old = ::SelectObject(dc, picture.bitmap);
  const RECT all{0, 0, width + 4, height + 4};
  ::FillRect(dc, &all, ::GetSysColorBrush(COLOR_MENU));
  int top = 2;
  for (size_t i = 0; i < record->items.size(); ++i) {
    const HMENU__::Item& item = record->items[i];
    // Each item starts where the one above ended. Heights of 20 and 9 give rows 2 to 22 and 22 to
    // 31, in a bitmap 33 high.
    RECT rect{2, top, 2 + width, top + sizes[i].cy};
    picture.items.push_back(rect);
    top = rect.bottom;
    if (item.flags & MF_OWNERDRAW) {
      // For a menu, the structure's window field carries the menu handle.
      DRAWITEMSTRUCT draw{ODT_MENU, 0, static_cast<UINT>(item.id), ODA_DRAWENTIRE, ownerDrawState(item.flags),
                          reinterpret_cast<HWND>(menu), dc, rect, item.data};
      if (owner) ::SendMessageW(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
    } else if (item.flags & MF_SEPARATOR) {
      RECT line{rect.left, rect.top + 4, rect.right, rect.top + 6};
      ::DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
    } else if (item.flags & MF_BITMAP) {
      HDC source = ::CreateCompatibleDC(dc);
      HGDIOBJ held = item.picture ? ::SelectObject(source, item.picture) : nullptr;
      // Takes off again the 20 pixels of left margin that measuring added to the bitmap's width.
      if (held) ::BitBlt(dc, rect.left + 20, rect.top, sizes[i].cx - 20, sizes[i].cy, source, 0, 0, SRCCOPY);
      // A bitmap can be selected into one DC at a time, so it is released before this DC goes.
      if (held) ::SelectObject(source, held);
      ::DeleteDC(source);
    } else {
      RECT text{rect.left + 20, rect.top, rect.right, rect.bottom};
      const int mode = ::SetBkMode(dc, TRANSPARENT);
      const COLORREF colour =
          ::SetTextColor(dc, ::GetSysColor(item.flags & (MF_GRAYED | MF_DISABLED) ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
      ::DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text, DT_SINGLELINE | DT_VCENTER);
      ::SetTextColor(dc, colour);
      ::SetBkMode(dc, mode);
    }
  }
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
}

}  // namespace

HMENU LoadMenuW(HINSTANCE module, LPCWSTR name) {
  HRSRC found = ::FindResourceW(module, name, RT_MENU);
  if (!found) return nullptr;
  const auto* words = static_cast<const WORD*>(::LockResource(::LoadResource(module, found)));
  const DWORD size = ::SizeofResource(module, found);
  // The first two words, 4 bytes, must be there because words[1] is read below.
  if (!words || size < 4) {
    ::SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  const WORD* end = words + size / sizeof(WORD);
  // words[1] counts the bytes of further header after the first two words. With 4 there, the items
  // begin at word 2 + 2 = 4.
  const WORD* at = words + 2 + words[1] / sizeof(WORD);
  HMENU menu = CreateMenu();
  if (at > end || !readTemplateLevel(at, end, menu, 0)) {
    // Also destroys the sub-menus read so far, since they are already linked to this menu.
    DestroyMenu(menu);
    ::SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return menu;
}

// The bitmap stays owned here and is deleted when the next menu is painted, so callers must not
// delete it or keep it beyond that.
HBITMAP zarnTrackedMenuPicture() { return trackedPicture().bitmap; }

BOOL zarnTrackedMenuItemRect(int position, RECT* rect) {
  const TrackedPicture& picture = trackedPicture();
  if (!rect || position < 0 || static_cast<size_t>(position) >= picture.items.size()) return FALSE;
  *rect = picture.items[static_cast<size_t>(position)];
  return TRUE;
}

HMENU zarnTrackingMenu() { return g_trackingMenu; }

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int, int, HWND owner, LPTPMPARAMS) {
  if (!menuOf(menu) || (owner && !::IsWindow(owner))) return FALSE;
  // Kept and put back because an owner may track another menu while it draws this one.
  HMENU outer = g_trackingMenu;
  g_trackingMenu = menu;
  paintTrackedMenu(menu, owner);
  g_trackingMenu = outer;
  if (!menuOf(menu)) return FALSE;  // the owner destroyed it while it was drawn
  const UINT command = chosenCommand(menu);
  // With TPM_RETURNCMD the caller gets the id itself and nothing is posted; 0 means dismissed.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(command);
  // Posted rather than sent, so the owner handles the command after this call has returned.
  if (command && owner) ::PostMessageW(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

// ---------------------------------------------------------------- CMenu

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

// Holds the objects that took a handle through Attach; the wrappers made by FromHandle are not
// entered.
std::map<HMENU, CMenu*>& permanentMenus() {
  static auto* objects = new std::map<HMENU, CMenu*>;
  return *objects;
}

void forgetPermanent(HMENU handle, const CMenu* object) {
  auto found = permanentMenus().find(handle);
  // The entry is removed only if it still names this object, as a later Attach of the same handle
  // by another object replaces it.
  if (found != permanentMenus().end() && found->second == object) permanentMenus().erase(found);
}

}  // namespace

CMenu::~CMenu() {
  DestroyMenu();
  forgetPermanent(m_hMenu, this);
}

BOOL CMenu::Attach(HMENU menu) {
  // An object that already holds a menu refuses another. A null handle is refused too, which is
  // how a failed load becomes FALSE in LoadMenu.
  if (m_hMenu || !menu) return FALSE;
  m_hMenu = menu;
  permanentMenus()[menu] = this;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU menu = m_hMenu;
  // After this the destructor finds no handle, so destroying the menu is up to the caller.
  forgetPermanent(menu, this);
  m_hMenu = nullptr;
  return menu;
}

CMenu* CMenu::FromHandlePermanent(HMENU menu) {
  auto found = permanentMenus().find(menu);
  return found == permanentMenus().end() ? nullptr : found->second;
}

CMenu* CMenu::FromHandle(HMENU menu) {
  if (!menu) return nullptr;
  if (CMenu* permanent = FromHandlePermanent(menu)) return permanent;
  // One wrapper per handle, never owning it, kept for the process.
  static auto* wrappers = new std::map<HMENU, std::unique_ptr<CMenu>>();
  std::unique_ptr<CMenu>& wrapper = (*wrappers)[menu];
  if (!wrapper) wrapper = std::make_unique<CMenu>();
  // Set directly, not through Attach, so the wrapper stays out of the permanent map. It is set on
  // each call because DestroyMenu or Detach on the wrapper clears it.
  wrapper->m_hMenu = menu;
  return wrapper.get();
}

BOOL CMenu::CreatePopupMenu() {
  // The former menu goes first, since Attach would refuse an object that still holds one.
  DestroyMenu();
  return Attach(::CreatePopupMenu());
}

BOOL CMenu::CreateMenu() {
  DestroyMenu();
  return Attach(::CreateMenu());
}

BOOL CMenu::LoadMenu(UINT id) {
  DestroyMenu();
  return Attach(::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id)));
}

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  forgetPermanent(m_hMenu, this);
  const BOOL done = ::DestroyMenu(m_hMenu);
  m_hMenu = nullptr;
  return done;
}

CMenu* CMenu::GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }

int CMenu::GetMenuString(UINT item, CStringW& text, UINT flags) const {
  const int length = ::GetMenuStringW(m_hMenu, item, nullptr, 0, flags);
  // One more for the terminator. A missing item has length 0, and the one zeroed character then
  // yields an empty text.
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
  const int copied = ::GetMenuStringW(m_hMenu, item, buffer.data(), length + 1, flags);
  text = buffer.data();
  return copied;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect) {
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->GetSafeHwnd() : nullptr, rect);
}
