// Creation, destruction, relations, texts, long values and state of windows.
#include "WindowInternals.h"
#include "ThreadQueues.h"

#include <win32/Threads.h>

#include <mfc/Wnd.h>

#include <algorithm>
#include <cwchar>

namespace zmfc {
namespace {

// Replaces only CW_USEDEFAULT; zero and negative sizes pass through and are clamped by
// createWindow.
int defaultSize(int value, int fallback) { return value == CW_USEDEFAULT ? fallback : value; }

// Climbs parent links while the window is a child; owners are not followed. A window that is no
// child is its own answer, and an unknown handle gives null.
HWND topLevelOf(HWND window) {
  WindowRecord* record = recordOf(window);
  while (record && (record->style & WS_CHILD) && record->parent) {
    WindowRecord* parent = recordOf(record->parent);
    if (!parent) break;
    record = parent;
  }
  return record ? record->handle : nullptr;
}

// Sends WM_DESTROY from the top down, each parent before its children. The record is fetched after
// the message because the handler may have removed it, and the child list is copied because
// handlers may change it.
void sendDestroy(HWND window) {
  ::SendMessageW(window, WM_DESTROY, 0, 0);
  WindowRecord* record = recordOf(window);
  if (!record) return;
  const std::vector<HWND> children = record->children;
  for (HWND child : children) {
    // Marked first, so that a DestroyWindow call on the child from one of its handlers returns
    // FALSE instead of starting a second teardown.
    if (WindowRecord* c = recordOf(child)) c->destroying = true;
    sendDestroy(child);
  }
}

// Works from the bottom up, unlike sendDestroy: a child's record goes while its parent's still
// exists, since remove takes the child out of the parent's list. That is also why the loop runs
// over a copy.
void sendNcDestroy(HWND window) {
  WindowRecord* record = recordOf(window);
  if (!record) return;
  const std::vector<HWND> children = record->children;
  for (HWND child : children) sendNcDestroy(child);
  // Timers end before the last message, so none is left for a handle that has no record.
  killTimersOf(window);
  ::SendMessageW(window, WM_NCDESTROY, 0, 0);
  if (WindowRecord* still = recordOf(window)) {
    // A CWnd that did not let go of the window in OnNcDestroy forgets it now.
    if (still->wnd) still->wnd->m_hWnd = nullptr;
    still->wnd = nullptr;
  }
  WindowTable::instance().remove(window);
}

// A window counts as its own descendant here, which SetParent and DestroyWindow rely on. Only
// child links are climbed, so an owned popup is not a descendant of its owner.
bool isDescendant(HWND ancestor, HWND window) {
  for (WindowRecord* r = recordOf(window); r; r = (r->style & WS_CHILD) ? recordOf(r->parent) : nullptr)
    if (r->handle == ancestor) return true;
  return false;
}

}  // namespace

int& failNextCreations() {
  static int count = 0;
  return count;
}

// Everything that can refuse the request is checked before the record joins the table, so those
// exits have nothing to undo. After that the order is WM_NCCREATE, the client area, WM_CREATE,
// WM_SIZE, WM_MOVE, the parent's notice and showing. Handlers may destroy the window at each step,
// hence the repeated lookups by handle.
HWND createWindow(CREATESTRUCTW cs, CWnd* attach, bool* made) {
  if (made) *made = false;
  WindowTable& table = WindowTable::instance();
  if (failNextCreations() > 0) {
    // One pending failure is used up per call, before the class or parent is looked at.
    --failNextCreations();
    return nullptr;
  }
  const WindowClassInfo* windowClass = table.findClass(cs.lpszClass);
  if (!windowClass) return nullptr;
  // The desktop as parent means a top-level window, so a WS_CHILD request with it is refused
  // below.
  HWND parent = cs.hwndParent == table.desktop().handle ? nullptr : cs.hwndParent;
  if (parent && !recordOf(parent)) return nullptr;
  if ((cs.style & WS_CHILD) && !parent) return nullptr;

  auto record = std::make_unique<WindowRecord>();
  record->handle = table.newHandle();
  record->ownerThread = ::GetCurrentThreadId();
  record->windowClass = windowClass;
  record->proc = windowClass->proc;
  record->text = cs.lpszName ? cs.lpszName : L"";
  record->style = static_cast<DWORD>(cs.style) & ~WS_VISIBLE;  // shown after WM_CREATE
  record->exStyle = cs.dwExStyle;
  record->instance = cs.hInstance;
  if (cs.style & WS_CHILD) {
    record->parent = parent;
    // For a child the menu argument carries the control id.
    record->id = reinterpret_cast<UINT_PTR>(cs.hMenu);
  } else {
    // A popup may name a control as its parent; the owner is then the top-level window around that
    // control.
    record->owner = parent ? topLevelOf(parent) : nullptr;
  }
  cs.cx = defaultSize(cs.cx, 320);
  cs.cy = defaultSize(cs.cy, 240);
  cs.x = defaultSize(cs.x, 0);
  cs.y = defaultSize(cs.y, 0);
  // Negative sizes become zero: x 10 with cx -5 gives left 10 and right 10. Unset values were
  // filled in above as 320 by 240 at the origin, and the handlers see those numbers in cs too.
  record->rect = RECT{cs.x, cs.y, cs.x + std::max(cs.cx, 0), cs.y + std::max(cs.cy, 0)};
  WindowRecord& added = table.add(std::move(record));
  if (made) *made = true;
  // Kept by value, since the record behind the reference may vanish during the messages below.
  const HWND window = added.handle;
  // Children join at the bottom of the z-order, so a dialog's tab order is its
  // template's order; top-level windows come to the top.
  std::vector<HWND>& siblings = siblingsOf(added);
  if (added.parent)
    siblings.push_back(window);
  else
    siblings.insert(siblings.begin(), window);
  if (attach) attachPermanent(*attach, window);

  cs.hwndParent = parent ? parent : nullptr;
  // A refusal here skips WM_DESTROY: the window gets WM_NCDESTROY alone and its record is removed.
  if (!::SendMessageW(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    sendNcDestroy(window);
    return nullptr;
  }
  recalcClient(window, nullptr, nullptr);
  // From WM_CREATE on, a failure goes through the full DestroyWindow sequence.
  if (::SendMessageW(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    ::DestroyWindow(window);
    return nullptr;
  }
  WindowRecord* created = recordOf(window);
  if (!created) return nullptr;
  created->created = true;
  RECT client{};
  ::GetClientRect(window, &client);
  ::SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  // WM_MOVE carries the client area's origin, not the window's corner: a window at (10, 20) whose
  // client area starts at (3, 22) reports (13, 42).
  if (WindowRecord* r = recordOf(window)) {
    ::SendMessageW(window, WM_MOVE, 0, MAKELPARAM(r->rect.left + r->client.left, r->rect.top + r->client.top));
  }
  if ((cs.style & WS_CHILD) && !(cs.dwExStyle & WS_EX_NOPARENTNOTIFY) && parent) {
    ::SendMessageW(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, static_cast<WORD>(reinterpret_cast<UINT_PTR>(cs.hMenu))),
                   reinterpret_cast<LPARAM>(window));
  }
  // WS_VISIBLE was held back from the record, so ShowWindow sees a real change and sends
  // WM_SHOWWINDOW.
  if ((cs.style & WS_VISIBLE) && recordOf(window)) ::ShowWindow(window, SW_SHOW);
  return recordOf(window) ? window : nullptr;
}

}  // namespace zmfc

using zmfc::recordOf;
using zmfc::WindowRecord;
using zmfc::WindowTable;

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  // The values follow the field order of CREATESTRUCTW, which puts height before width and y
  // before x.
  CREATESTRUCTW cs{param, instance, menuOrId, parent, height, width, y, x, static_cast<LONG>(style), windowName,
                   className, exStyle};
  return zmfc::createWindow(cs, nullptr);
}

BOOL DestroyWindow(HWND window) {
  if (const DWORD thread = zmfc::servingThreadOf(window)) {  // its own thread destroys it
    LRESULT result = FALSE;
    // The lambda captures by reference and the result is read right after, so runOnThread has to
    // complete the call before it returns.
    zmfc::runOnThread(thread, [&] { return static_cast<LRESULT>(::DestroyWindow(window)); }, &result);
    return static_cast<BOOL>(result);
  }
  WindowTable& table = WindowTable::instance();
  WindowRecord* record = recordOf(window);
  // The destroying flag stops re-entry: a second call for the same window from one of its own
  // handlers returns FALSE. The desktop is refused as well.
  if (!record || record == &table.desktop() || record->destroying) return FALSE;
  record->destroying = true;

  // Owned windows go first, as on Windows.
  const std::vector<HWND> topLevel = table.topLevel();
  for (HWND other : topLevel) {
    WindowRecord* r = recordOf(other);
    if (r && r->owner == window) ::DestroyWindow(other);
  }
  // Focus and capture are given up while the window still has its record, so it can receive
  // WM_KILLFOCUS and WM_CAPTURECHANGED. A focused child counts too, since isDescendant looks up
  // the whole parent chain.
  if (table.focus && zmfc::isDescendant(window, table.focus)) ::SetFocus(nullptr);
  if (table.capture && zmfc::isDescendant(window, table.capture)) ::ReleaseCapture();
  if (table.active == window) table.active = nullptr;
  // The bit is cleared directly, so no WM_SHOWWINDOW is sent.
  if (WindowRecord* r = recordOf(window)) r->style &= ~WS_VISIBLE;

  const HWND parent = record->parent;
  const int id = static_cast<int>(record->id);
  const bool notify = (record->style & WS_CHILD) && !(record->exStyle & WS_EX_NOPARENTNOTIFY);
  if (notify && parent) {
    ::SendMessageW(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, static_cast<WORD>(id)),
                   reinterpret_cast<LPARAM>(window));
  }
  // The whole tree gets WM_DESTROY before any record is freed; handlers can still reach their
  // children then. The second pass sends WM_NCDESTROY and removes the records.
  zmfc::sendDestroy(window);
  zmfc::sendNcDestroy(window);
  return TRUE;
}

BOOL IsWindow(HWND window) { return recordOf(window) != nullptr; }

// ---------------------------------------------------------------- relations

HWND GetParent(HWND window) {
  WindowRecord* record = recordOf(window);
  if (!record) return nullptr;
  // A child answers with its parent and a popup with its owner. A plain overlapped window gives
  // null even when it has an owner, which GetWindow with GW_OWNER still returns.
  if (record->style & WS_CHILD) return record->parent;
  if (record->style & WS_POPUP) return record->owner;
  return nullptr;
}

HWND SetParent(HWND window, HWND newParent) {
  WindowTable& table = WindowTable::instance();
  WindowRecord* record = recordOf(window);
  if (!record) return nullptr;
  if (newParent == table.desktop().handle) newParent = nullptr;
  // A window cannot move under itself or one of its own descendants, as the parent chain would
  // become a loop.
  if (newParent && (!recordOf(newParent) || zmfc::isDescendant(window, newParent))) return nullptr;
  const HWND old = record->parent ? record->parent : table.desktop().handle;
  // The old list has to be found before record->parent changes, because siblingsOf chooses the
  // list by that field.
  std::vector<HWND>& oldSiblings = zmfc::siblingsOf(*record);
  oldSiblings.erase(std::remove(oldSiblings.begin(), oldSiblings.end(), window), oldSiblings.end());
  record->parent = newParent;
  if (newParent) {
    // The style follows the new place, since topLevelOf, isDescendant and GetParent decide by
    // WS_CHILD whether to use the parent link.
    record->style = (record->style & ~WS_POPUP) | WS_CHILD;
    record->owner = nullptr;
  } else {
    record->style &= ~WS_CHILD;
  }
  std::vector<HWND>& siblings = zmfc::siblingsOf(*record);
  // Same placing as in createWindow: a child goes to the bottom, a top-level window to the top.
  if (newParent)
    siblings.push_back(window);
  else
    siblings.insert(siblings.begin(), window);
  zmfc::invalidate(*record, nullptr, true);
  return old;
}

HWND GetAncestor(HWND window, UINT flags) {
  WindowRecord* record = recordOf(window);
  if (!record) return nullptr;
  switch (flags) {
    case GA_PARENT:
      return record->parent ? record->parent : WindowTable::instance().desktop().handle;
    case GA_ROOT:
      return zmfc::topLevelOf(window);
    case GA_ROOTOWNER: {
      HWND root = zmfc::topLevelOf(window);
      // Follows owners upward: for a dialog owned by a dialog owned by the main window, the answer
      // is the main window.
      for (WindowRecord* r = recordOf(root); r && r->owner; r = recordOf(r->owner)) root = r->owner;
      return root;
    }
    default:
      return nullptr;
  }
}

HWND GetWindow(HWND window, UINT command) {
  WindowRecord* record = recordOf(window);
  if (!record) return nullptr;
  if (command == GW_CHILD) return record->children.empty() ? nullptr : record->children.front();
  if (command == GW_OWNER) return record->owner;
  // The list runs from topmost to bottom, so next means one step lower. With A, B, C the next of A
  // is B, and the previous of A is null.
  const std::vector<HWND>& siblings = zmfc::siblingsOf(*record);
  auto at = std::find(siblings.begin(), siblings.end(), window);
  switch (command) {
    case GW_HWNDFIRST:
      return siblings.front();
    case GW_HWNDLAST:
      return siblings.back();
    case GW_HWNDNEXT:
      return (at == siblings.end() || at + 1 == siblings.end()) ? nullptr : *(at + 1);
    case GW_HWNDPREV:
      return (at == siblings.begin() || at == siblings.end()) ? nullptr : *(at - 1);
    default:
      return nullptr;
  }
}

HWND GetTopWindow(HWND window) {
  if (!window) {
    auto& topLevel = WindowTable::instance().topLevel();
    return topLevel.empty() ? nullptr : topLevel.front();
  }
  return GetWindow(window, GW_CHILD);
}

HWND GetDesktopWindow() { return WindowTable::instance().desktop().handle; }

BOOL IsChild(HWND parent, HWND window) {
  // isDescendant would accept the window itself, so that case is ruled out first.
  if (!recordOf(parent) || parent == window) return FALSE;
  return zmfc::isDescendant(parent, window);
}

namespace {
// Goes depth first, each child before its own children. FALSE from the callback passes up through
// every level and ends the whole walk. The list is copied and each handle checked again because
// the callback may destroy windows.
BOOL enumChildren(HWND parent, WNDENUMPROC proc, LPARAM param) {
  WindowRecord* record = recordOf(parent);
  if (!record) return TRUE;
  const std::vector<HWND> children = record->children;
  for (HWND child : children) {
    if (!recordOf(child)) continue;
    if (!proc(child, param)) return FALSE;
    if (!enumChildren(child, proc, param)) return FALSE;
  }
  return TRUE;
}
}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
  if (!proc) return FALSE;
  // The result is dropped, so a walk the callback cut short still returns TRUE.
  enumChildren(parent, proc, param);
  return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
  WindowRecord* record = recordOf(dialog);
  if (!record) return nullptr;
  // Looks at direct children only; when ids repeat, the one highest in the z-order wins.
  for (HWND child : record->children) {
    WindowRecord* c = recordOf(child);
    if (c && static_cast<int>(c->id) == id) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND window) {
  WindowRecord* record = recordOf(window);
  return record && (record->style & WS_CHILD) ? static_cast<int>(record->id) : 0;
}

// ---------------------------------------------------------------- text and class

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
  if (!recordOf(window)) return FALSE;
  // The text goes through the window's procedure rather than straight into the record, so a
  // control can react to it. Null is sent as an empty string.
  return ::SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")) != 0;
}

int GetWindowTextW(HWND window, LPWSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Terminated first, so the caller has a valid empty string even when the window does not exist.
  buffer[0] = L'\0';
  if (!recordOf(window)) return 0;
  return static_cast<int>(::SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(size),
                                         reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND window) {
  return recordOf(window) ? static_cast<int>(::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

int GetClassNameW(HWND window, LPWSTR buffer, int size) {
  WindowRecord* record = recordOf(window);
  if (!record || !buffer || size <= 0) return 0;
  return static_cast<int>(zmfc::copyText(record->windowClass->name, static_cast<WPARAM>(size),
                                         reinterpret_cast<LPARAM>(buffer)));
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowTextW(item, text) : FALSE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int size) {
  // Covers the case of a missing control, where GetWindowTextW is not reached.
  if (buffer && size > 0) buffer[0] = L'\0';
  HWND item = GetDlgItem(dialog, id);
  return item ? static_cast<UINT>(GetWindowTextW(item, buffer, size)) : 0;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  wchar_t text[32];
  // The same bits read differently: 0xFFFFFFFF becomes "-1" when signed and "4294967295" when not.
  if (isSigned)
    swprintf(text, 32, L"%d", static_cast<int>(value));
  else
    swprintf(text, 32, L"%u", value);
  return SetDlgItemTextW(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  // Stays FALSE until the whole text has been accepted, which lets the caller tell a typed 0 from
  // a failure.
  if (translated) *translated = FALSE;
  wchar_t text[64];
  if (!GetDlgItem(dialog, id)) return 0;
  GetDlgItemTextW(dialog, id, text, 64);
  const wchar_t* p = text;
  while (*p == L' ' || *p == L'\t') ++p;
  bool negative = false;
  // A sign is read only for signed values; "-5" read as unsigned fails at the digit test below.
  if (isSigned && (*p == L'-' || *p == L'+')) negative = *p++ == L'-';
  if (*p < L'0' || *p > L'9') return 0;
  unsigned long long value = 0;
  while (*p >= L'0' && *p <= L'9') {
    value = value * 10 + static_cast<unsigned>(*p++ - L'0');
    // Checked after every digit, so value is at most 0xFFFFFFFF before the next multiplication and
    // cannot overflow its 64 bits.
    if (value > 0xFFFFFFFFull) return 0;
  }
  while (*p == L' ' || *p == L'\t') ++p;
  // Only blanks may follow the digits: "12 " gives 12, while "12a" fails.
  if (*p) return 0;
  // The negative range reaches one further: "-2147483648" is accepted and "2147483648" is not.
  if (isSigned && value > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return 0;
  if (translated) *translated = TRUE;
  const long long signedValue = negative ? -static_cast<long long>(value) : static_cast<long long>(value);
  // A negative result comes back as its 32-bit pattern, so -5 is returned as 4294967291 and the
  // caller casts it to int.
  return static_cast<UINT>(signedValue);
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  return item ? ::SendMessageW(item, message, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return FALSE;
  ::SendMessageW(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  return item ? static_cast<UINT>(::SendMessageW(item, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  if (!recordOf(dialog)) return FALSE;
  // Ids in the range without a control are passed over. If check lies outside the range, every
  // button found is cleared.
  for (int id = first; id <= last; ++id) CheckDlgButton(dialog, id, id == check ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

// ---------------------------------------------------------------- long values

LONG_PTR GetWindowLongPtrW(HWND window, int index) {
  WindowRecord* record = recordOf(window);
  if (!record) return 0;
  switch (index) {
    case GWL_STYLE: return static_cast<LONG_PTR>(record->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(record->exStyle);
    case GWLP_ID: return static_cast<LONG_PTR>(record->id);
    case GWLP_USERDATA: return record->userData;
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(record->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(record->instance);
    // This index reads and writes the owner; a child's parent is changed through SetParent
    // instead.
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(record->owner);
    case DWLP_MSGRESULT: return record->dialogResult;
    case DWLP_USER: return record->dialogUser;
    default: return 0;
  }
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  WindowRecord* record = recordOf(window);
  if (!record) return 0;
  // Read before the switch, since the old value is what the caller gets back. The write itself
  // sends no message and marks nothing for repainting.
  const LONG_PTR old = GetWindowLongPtrW(window, index);
  switch (index) {
    case GWL_STYLE: record->style = static_cast<DWORD>(value); break;
    case GWL_EXSTYLE: record->exStyle = static_cast<DWORD>(value); break;
    case GWLP_ID: record->id = static_cast<UINT_PTR>(value); break;
    case GWLP_USERDATA: record->userData = value; break;
    case GWLP_WNDPROC: record->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWLP_HINSTANCE: record->instance = reinterpret_cast<HINSTANCE>(value); break;
    case GWLP_HWNDPARENT: record->owner = reinterpret_cast<HWND>(value); break;
    case DWLP_MSGRESULT: record->dialogResult = value; break;
    case DWLP_USER: record->dialogUser = value; break;
    default: return 0;
  }
  return old;
}

LONG GetWindowLongW(HWND window, int index) { return static_cast<LONG>(GetWindowLongPtrW(window, index)); }

LONG SetWindowLongW(HWND window, int index, LONG value) {
  // Style bits are widened without a sign: 0x80000000 is negative as a LONG and would otherwise
  // fill the upper half with ones on 64-bit builds. Other values keep their sign.
  const LONG_PTR wide = (index == GWL_STYLE || index == GWL_EXSTYLE)
                            ? static_cast<LONG_PTR>(static_cast<DWORD>(value))
                            : static_cast<LONG_PTR>(value);
  return static_cast<LONG>(SetWindowLongPtrW(window, index, wide));
}

// ---------------------------------------------------------------- state

BOOL ShowWindow(HWND window, int command) {
  if (const DWORD thread = zmfc::servingThreadOf(window)) {
    LRESULT result = FALSE;
    zmfc::runOnThread(thread, [&] { return static_cast<LRESULT>(::ShowWindow(window, command)); }, &result);
    return static_cast<BOOL>(result);
  }
  WindowRecord* record = recordOf(window);
  if (!record) return FALSE;
  const bool wasVisible = (record->style & WS_VISIBLE) != 0;
  const bool show = command != SW_HIDE;
  // Minimised and maximised exclude each other, so setting one bit clears the other. Only the
  // style changes here, not the window's rectangle.
  switch (command) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      record->style = (record->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
      break;
    case SW_SHOWMAXIMIZED:
      record->style = (record->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
      record->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
      break;
    default:
      break;
  }
  // The message goes out before WS_VISIBLE changes, and only when visibility really changes. The
  // record is then fetched again because the handler may have destroyed the window.
  if (show != wasVisible) {
    ::SendMessageW(window, WM_SHOWWINDOW, show, 0);
    record = recordOf(window);
    if (!record) return wasVisible;
    if (show) {
      record->style |= WS_VISIBLE;
      zmfc::invalidateFrame(*record);
      zmfc::invalidate(*record, nullptr, true);
    } else {
      record->style &= ~WS_VISIBLE;
    }
  }
  // Minimising and the commands not listed here show the window without activating it.
  const bool activates = command == SW_SHOW || command == SW_SHOWNORMAL || command == SW_RESTORE ||
                         command == SW_SHOWMAXIMIZED || command == SW_SHOWDEFAULT;
  if (show && activates && !(record->style & WS_CHILD)) ::SetActiveWindow(window);
  return wasVisible;
}

BOOL IsWindowVisible(HWND window) {
  // A child is visible only if every window up its parent chain is; an owner's state does not
  // matter.
  for (WindowRecord* r = recordOf(window); r; r = (r->style & WS_CHILD) ? recordOf(r->parent) : nullptr) {
    if (!(r->style & WS_VISIBLE)) return FALSE;
  }
  // An unknown handle skips the loop altogether, and this check turns that case into FALSE.
  return recordOf(window) != nullptr;
}

BOOL EnableWindow(HWND window, BOOL enable) {
  WindowRecord* record = recordOf(window);
  if (!record) return FALSE;
  const bool wasDisabled = (record->style & WS_DISABLED) != 0;
  // Already in the requested state: no repaint and no WM_ENABLE. As on the normal path, the result
  // is whether the window was disabled before.
  if (wasDisabled == !enable) return wasDisabled;
  if (enable)
    record->style &= ~WS_DISABLED;
  else
    record->style |= WS_DISABLED;
  zmfc::invalidate(*record, nullptr, true);
  ::SendMessageW(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) {
  WindowRecord* record = recordOf(window);
  return record && !(record->style & WS_DISABLED);
}

BOOL IsIconic(HWND window) {
  WindowRecord* record = recordOf(window);
  return record && (record->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND window) {
  WindowRecord* record = recordOf(window);
  return record && (record->style & WS_MAXIMIZE);
}

HWND SetFocus(HWND window) {
  WindowTable& table = WindowTable::instance();
  if (window && !recordOf(window)) return nullptr;
  const HWND old = table.focus;
  if (old == window) return old;
  // Stored before any message, so a WM_KILLFOCUS handler already sees the new focus and may move
  // it elsewhere.
  table.focus = window;
  if (old && recordOf(old)) ::SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  // If the handler did move the focus or destroyed this window, WM_SETFOCUS is not sent. A null
  // window ends here too, having only cleared the focus.
  if (window && recordOf(window) && table.focus == window) {
    const HWND top = zmfc::topLevelOf(window);
    // The top-level window is activated before its control hears of the focus.
    if (top && table.active != top) ::SetActiveWindow(top);
    ::SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  }
  return old;
}

HWND GetFocus() { return WindowTable::instance().focus; }

HWND SetCapture(HWND window) {
  WindowTable& table = WindowTable::instance();
  if (!recordOf(window)) return nullptr;
  const HWND old = table.capture;
  table.capture = window;
  // The loser learns who took the capture. Taking it again for the same window sends nothing.
  if (old && old != window && recordOf(old))
    ::SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  return old;
}

BOOL ReleaseCapture() {
  WindowTable& table = WindowTable::instance();
  const HWND old = table.capture;
  // Cleared before the message, so a handler that asks GetCapture or releases again finds nothing
  // held.
  table.capture = nullptr;
  if (old && recordOf(old)) ::SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return WindowTable::instance().capture; }

HWND SetActiveWindow(HWND window) {
  WindowTable& table = WindowTable::instance();
  WindowRecord* record = recordOf(window);
  // A child cannot be the active window; SetFocus passes its top-level window for this reason.
  if (!record || (record->style & WS_CHILD)) return nullptr;
  const HWND old = table.active;
  if (old == window) return old;
  // Set before the messages, so a SetFocus inside a WM_ACTIVATE handler finds this window active
  // and does not activate it again.
  table.active = window;
  // The old window is told first, and each side is looked up again because the other's handlers
  // may have destroyed it.
  if (old && recordOf(old)) {
    ::SendMessageW(old, WM_NCACTIVATE, FALSE, 0);
    ::SendMessageW(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(window));
  }
  if (recordOf(window)) {
    ::SendMessageW(window, WM_NCACTIVATE, TRUE, 0);
    ::SendMessageW(window, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
  }
  return old;
}

HWND GetActiveWindow() { return WindowTable::instance().active; }
// SetActiveWindow returns the previous window, which is null when none was active, so the second
// test is needed to recognise success.
BOOL SetForegroundWindow(HWND window) { return ::SetActiveWindow(window) != nullptr || GetActiveWindow() == window; }
HWND GetForegroundWindow() { return WindowTable::instance().active; }

BOOL BringWindowToTop(HWND window) {
  return ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// The count replaces whatever was pending; zero or a negative number cancels it.
void zarnFailNextWindowCreations(int count) { zmfc::failNextCreations() = count > 0 ? count : 0; }
