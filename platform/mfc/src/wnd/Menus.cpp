// Pop-up menus answered by script lines (mfc/Menu.h).
#include <mfc/Menu.h>
#include <mfc/ScriptLines.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

struct HMENU__ {
  struct Item {
    UINT flags;
    UINT_PTR id;  // the sub-menu's handle for MF_POPUP
    std::wstring text;
  };
  std::vector<Item> items;
};

namespace {

std::map<HMENU, std::unique_ptr<HMENU__>>& menus() {
  static auto* live = new std::map<HMENU, std::unique_ptr<HMENU__>>;
  return *live;
}

HMENU__* menuOf(HMENU menu) {
  auto found = menus().find(menu);
  return found == menus().end() ? nullptr : found->second.get();
}

// Whether the menu or one of its sub-menus has an enabled item with the id.
bool offers(HMENU menu, UINT_PTR id, int depth = 0) {
  const HMENU__* record = menuOf(menu);
  if (!record || depth > 16) return false;
  for (const HMENU__::Item& item : record->items) {
    if (item.flags & MF_SEPARATOR) continue;
    if (item.flags & MF_POPUP) {
      if (!(item.flags & (MF_GRAYED | MF_DISABLED)) && offers(reinterpret_cast<HMENU>(item.id), id, depth + 1))
        return true;
    } else if (item.id == id && !(item.flags & (MF_GRAYED | MF_DISABLED))) {
      return true;
    }
  }
  return false;
}

// The command the script line chooses; 0 dismisses the menu.
UINT chosenCommand(HMENU menu) {
  const std::optional<std::wstring> line = zarnTakeScriptLine();
  if (!line) return 0;
  const size_t first = line->find_first_not_of(L" \t");
  const size_t last = line->find_last_not_of(L" \t");
  const std::wstring word = first == std::wstring::npos ? std::wstring() : line->substr(first, last - first + 1);
  unsigned long long id = 0;
  bool number = !word.empty() && word.size() <= 10;
  for (wchar_t c : word) {
    if (c < L'0' || c > L'9') number = false;
    if (number) id = id * 10 + static_cast<unsigned long long>(c - L'0');
  }
  if (number && id == 0) return 0;
  if (!number || id > 0xFFFFFFFFull || !offers(menu, static_cast<UINT_PTR>(id))) {
    zarnReportScriptLine(L"Menu line \"" + *line + L"\" names no command of the menu; the menu is dismissed.");
    return 0;
  }
  return static_cast<UINT>(id);
}

}  // namespace

HMENU CreatePopupMenu() {
  auto record = std::make_unique<HMENU__>();
  HMENU handle = record.get();
  menus().emplace(handle, std::move(record));
  return handle;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrSubMenu, LPCWSTR text) {
  HMENU__* record = menuOf(menu);
  if (!record) return FALSE;
  if ((flags & MF_POPUP) && !menuOf(reinterpret_cast<HMENU>(idOrSubMenu))) return FALSE;
  record->items.push_back(HMENU__::Item{flags, idOrSubMenu, (text && !(flags & MF_SEPARATOR)) ? text : L""});
  return TRUE;
}

BOOL DestroyMenu(HMENU menu) {
  auto found = menus().find(menu);
  if (found == menus().end()) return FALSE;
  std::unique_ptr<HMENU__> record = std::move(found->second);
  menus().erase(found);
  for (const HMENU__::Item& item : record->items)
    if (item.flags & MF_POPUP) DestroyMenu(reinterpret_cast<HMENU>(item.id));
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return menuOf(menu) ? TRUE : FALSE; }

int GetMenuItemCount(HMENU menu) {
  const HMENU__* record = menuOf(menu);
  return record ? static_cast<int>(record->items.size()) : -1;
}

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int, int, HWND owner, LPTPMPARAMS) {
  if (!menuOf(menu) || (owner && !::IsWindow(owner))) return FALSE;
  const UINT command = chosenCommand(menu);
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(command);
  if (command && owner) ::PostMessageW(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}
