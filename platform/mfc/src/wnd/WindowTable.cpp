/*
 * Stores the records of headless windows by handle and the window classes by lower-case name, and
 * gives window procedures helpers for copying text and notifying parents. A window takes its
 * number from newHandle, enters through add and leaves through remove; in between, callers look it
 * up by handle again after sending messages, since a handler may have destroyed it. The lock
 * covers the two maps and the handle counter, not the contents of a record that find has returned.
 */
#include "WindowTable.h"

#include <mfc/Wnd.h>

#include <algorithm>
#include <atomic>
#include <cwctype>

namespace zmfc {

WindowRecord::~WindowRecord() {
  // Temporary objects never own the window: they only forget it.
  if (temporary) temporary->m_hWnd = nullptr;
  // The objects are freed after this body ends, when the members are destroyed, so by then none of
  // them still names the window.
  for (auto& old : retired) old->m_hWnd = nullptr;
  if (region) ::DeleteObject(region);
  if (raster) ::DeleteObject(raster);
}

namespace {
// Written with release once the table is fully built and read with acquire, so a thread that sees
// the pointer through existing() also sees the finished table.
std::atomic<WindowTable*> builtTable{nullptr};
}  // namespace

WindowTable& WindowTable::instance() {
  // Never destroyed: windows may still be torn down by static destructors.
  static WindowTable* table = [] {
    auto* made = new WindowTable;
    builtTable.store(made, std::memory_order_release);
    return made;
  }();
  return *table;
}

WindowTable* WindowTable::existing() { return builtTable.load(std::memory_order_acquire); }

WindowTable::WindowTable() {
  // The table is passed along because instance() is still running its initialiser here;
  // registration must not call instance() itself.
  registerBuiltInClasses(*this);
  auto desktop = std::make_unique<WindowRecord>();
  desktop->handle = newHandle();
  // The desktop's class is a member and not an entry of m_classes, so findClass does not return it
  // and no window can be created from it by name.
  m_desktopClass = WindowClassInfo{L"#32769", DefWindowProcW, 0, nullptr, nullptr, nullptr, nullptr, true};
  desktop->windowClass = &m_desktopClass;
  desktop->proc = DefWindowProcW;
  desktop->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
  desktop->rect = RECT{0, 0, 1920, 1080};
  desktop->client = desktop->rect;
  desktop->created = true;
  m_desktop = desktop.get();
  m_records.emplace(desktop->handle, std::move(desktop));
}

HWND WindowTable::newHandle() {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  // Handles are never reused, so a stale handle is never taken for a new window.
  m_nextHandle += 4;
  // The counter is raised first: from 0x10010 the first handle is 0x10014 and the next 0x10018.
  return reinterpret_cast<HWND>(m_nextHandle);
}

WindowRecord* WindowTable::find(HWND window) const {
  if (!window) return nullptr;
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  auto it = m_records.find(window);
  // The pointer outlives the lock. It stays good while other windows come and go, because the map
  // holds records by unique_ptr, but ends with remove.
  return it == m_records.end() ? nullptr : it->second.get();
}

WindowRecord& WindowTable::add(std::unique_ptr<WindowRecord> record) {
  WindowRecord& added = *record;
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  m_records.emplace(record->handle, std::move(record));
  return added;
}

void WindowTable::remove(HWND window) {
  std::unique_lock<std::recursive_mutex> guard(m_lock);
  auto it = m_records.find(window);
  // An unknown handle is ignored, and the desktop's record stays for the life of the table.
  if (it == m_records.end() || it->second.get() == m_desktop) return;
  // siblingsOf calls find, which takes the same lock again; this works only because the mutex is
  // recursive.
  std::vector<HWND>& siblings = siblingsOf(*it->second);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
  if (focus == window) focus = nullptr;
  if (capture == window) capture = nullptr;
  if (active == window) active = nullptr;
  std::unique_ptr<WindowRecord> record = std::move(it->second);
  m_records.erase(it);
  guard.unlock();
  record.reset();  // its rasters go back to GDI outside the table's lock
}

const WindowClassInfo* WindowTable::findClass(LPCWSTR name) const {
  // A class name given as a number instead of a string pointer is turned away before anything
  // reads it as text.
  if (!name || IS_INTRESOURCE(name)) return nullptr;
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  auto it = m_classes.find(lowerCase(name));
  return it == m_classes.end() ? nullptr : it->second.get();
}

const WindowClassInfo* WindowTable::registerClass(const WindowClassInfo& info) {
  const std::wstring key = lowerCase(info.name);
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  // A name differing only in case counts as taken: the first registration stays and the caller
  // gets null.
  if (m_classes.count(key)) return nullptr;
  auto stored = std::make_unique<WindowClassInfo>(info);
  const WindowClassInfo* result = stored.get();
  m_classes.emplace(key, std::move(stored));
  return result;
}

bool WindowTable::unregisterClass(LPCWSTR name) {
  if (!name) return false;
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  auto it = m_classes.find(lowerCase(name));
  // Built-in classes cannot be removed, nor can a class that a live record points at, as that
  // pointer would dangle.
  if (it == m_classes.end() || it->second->builtIn) return false;
  for (const auto& entry : m_records)
    if (entry.second->windowClass == it->second.get()) return false;  // still in use
  m_classes.erase(it);
  return true;
}

std::wstring lowerCase(const std::wstring& text) {
  std::wstring lower(text);
  for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return lower;
}

bool sameClass(const WindowRecord& record, LPCWSTR className) {
  return record.windowClass && lowerCase(record.windowClass->name) == lowerCase(className);
}

std::vector<HWND>& siblingsOf(const WindowRecord& record) {
  WindowTable& table = WindowTable::instance();
  if (record.parent) {
    if (WindowRecord* parent = table.find(record.parent)) return parent->children;
  }
  // Also reached when the parent's record is already gone.
  return table.topLevel();
}

LRESULT copyText(const std::wstring& text, WPARAM size, LPARAM buffer) {
  auto* out = reinterpret_cast<wchar_t*>(buffer);
  if (!out || size == 0) return 0;
  // The size includes the terminator: "Hello" with size 4 stores "Hel" and returns 3.
  const size_t copied = std::min<size_t>(text.size(), size - 1);
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(copied), out);
  out[copied] = L'\0';
  return static_cast<LRESULT>(copied);
}

void notifyParent(HWND control, UINT code) {
  WindowRecord* record = recordOf(control);
  if (!record) return;
  // A child reports to its parent, any other window to its owner; with neither, nothing is sent.
  const HWND parent = (record->style & WS_CHILD) ? record->parent : record->owner;
  if (!parent) return;
  ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(record->id), static_cast<WORD>(code)),
                 reinterpret_cast<LPARAM>(control));
}

LRESULT notifyParent(HWND control, NMHDR& header) {
  WindowRecord* record = recordOf(control);
  if (!record) return 0;
  header.hwndFrom = control;
  header.idFrom = record->id;
  const HWND parent = (record->style & WS_CHILD) ? record->parent : record->owner;
  return ::SendMessageW(parent, WM_NOTIFY, record->id, reinterpret_cast<LPARAM>(&header));
}

}  // namespace zmfc
