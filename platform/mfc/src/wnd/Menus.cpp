// Pop-up menus answered by script lines (mfc/Menu.h).
#include <mfc/Menu.h>
#include <mfc/ScriptLines.h>

#include <mfc/Wnd.h>

#include <algorithm>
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

namespace {

// The list and index of the item with the command id, in the menu or a sub-menu.
bool findCommand(HMENU menu, UINT_PTR id, HMENU__*& owner, size_t& index, int depth = 0) {
  HMENU__* record = menuOf(menu);
  if (!record || depth > 16) return false;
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

// The item of a position or command id, or null.
const HMENU__::Item* itemOf(HMENU menu, UINT item, UINT flags) {
  if (flags & MF_BYPOSITION) {
    const HMENU__* record = menuOf(menu);
    return record && item < record->items.size() ? &record->items[item] : nullptr;
  }
  HMENU__* owner = nullptr;
  size_t index = 0;
  return findCommand(menu, item, owner, index) ? &owner->items[index] : nullptr;
}

}  // namespace

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCWSTR text) {
  HMENU__* record = menuOf(menu);
  if (!record) return FALSE;
  if ((flags & MF_POPUP) && !menuOf(reinterpret_cast<HMENU>(idOrSubMenu))) return FALSE;
  HMENU__::Item item{flags & ~static_cast<UINT>(MF_BYPOSITION), idOrSubMenu, (text && !(flags & MF_SEPARATOR)) ? text : L""};
  HMENU__* owner = record;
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
  const HMENU__::Item* item = position < 0 ? nullptr : itemOf(menu, static_cast<UINT>(position), MF_BYPOSITION);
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

// ---------------------------------------------------------------- CMenu

BOOL CMenu::Attach(HMENU menu) {
  if (m_hMenu || !menu) return FALSE;
  m_hMenu = menu;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU menu = m_hMenu;
  m_hMenu = nullptr;
  return menu;
}

BOOL CMenu::CreatePopupMenu() {
  DestroyMenu();
  m_hMenu = ::CreatePopupMenu();
  return m_hMenu ? TRUE : FALSE;
}

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  const BOOL done = ::DestroyMenu(m_hMenu);
  m_hMenu = nullptr;
  return done;
}

CMenu* CMenu::GetSubMenu(int position) const {
  HMENU sub = ::GetSubMenu(m_hMenu, position);
  if (!sub) return nullptr;
  // One wrapper per sub-menu handle, never owning it, kept for the process.
  static auto* wrappers = new std::map<HMENU, std::unique_ptr<CMenu>>();
  std::unique_ptr<CMenu>& wrapper = (*wrappers)[sub];
  if (!wrapper) wrapper = std::make_unique<CMenu>();
  wrapper->m_hMenu = sub;
  return wrapper.get();
}

int CMenu::GetMenuString(UINT item, CStringW& text, UINT flags) const {
  const int length = ::GetMenuStringW(m_hMenu, item, nullptr, 0, flags);
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
  const int copied = ::GetMenuStringW(m_hMenu, item, buffer.data(), length + 1, flags);
  text = buffer.data();
  return copied;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect) {
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->GetSafeHwnd() : nullptr, rect);
}
