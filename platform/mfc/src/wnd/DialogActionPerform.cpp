// Doing a dialog action (mfc/DialogActions.h) through the window's messages,
// so that the dialog and its controls see what they would see on Windows.
#include "ModalHandlers.h"

#include <mfc/CommCtrl.h>
#include <mfc/DialogActions.h>
#include <mfc/FileDrop.h>
#include <mfc/Headless.h>
#include <mfc/Keyboard.h>
#include <mfc/UserInput.h>
#include <win32/Format.h>
#include <win32/HostLibraryText.h>
#include <win32/Strings.h>
#include <win32/Utf16.h>

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Kind = ZarnDialogActionKind;

bool usable(HWND window) { return ::IsWindowVisible(window) && ::IsWindowEnabled(window); }

struct Search {
  int id;
  HWND first = nullptr;
  HWND usable = nullptr;
};

BOOL CALLBACK visit(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  if (::GetDlgCtrlID(window) != search->id) return TRUE;
  if (!search->first) search->first = window;
  if (usable(window)) {
    search->usable = window;
    return FALSE;
  }
  return TRUE;
}

bool isClass(HWND window, const wchar_t* name) {
  wchar_t className[64] = {};
  ::GetClassNameW(window, className, 64);
  return ::lstrcmpiW(className, name) == 0;
}

// Check boxes and radio buttons, the buttons that keep a check state.
bool keepsCheck(HWND button) {
  if (!isClass(button, L"Button")) return false;
  const DWORD type = static_cast<DWORD>(::GetWindowLongW(button, GWL_STYLE)) & BS_TYPEMASK;
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
         type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// Edit fields and combo boxes, the controls a person types into.
bool takesTyping(HWND control) {
  return isClass(control, L"ComboBox") || (::SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0;
}

POINT middleOf(const RECT& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

// A person's click at a client point: press and release, each through the pump.
void leftClick(HWND window, POINT at) {
  zarnMouse(window, WM_LBUTTONDOWN, at, MK_LBUTTON);
  if (::IsWindow(window)) zarnMouse(window, WM_LBUTTONUP, at, 0);
}

// A press, moves of at most 10 pixels each way, and the release.
void dragOn(HWND window, const ZarnDialogAction& action) {
  const UINT down = action.middle ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
  const UINT up = action.middle ? WM_MBUTTONUP : WM_LBUTTONUP;
  const UINT held = action.middle ? MK_MBUTTON : MK_LBUTTON;
  const POINT from{action.number, action.column}, to{action.toX, action.toY};
  zarnMouse(window, down, from, held);
  const int dx = to.x - from.x, dy = to.y - from.y;
  const int longest = std::max(std::abs(dx), std::abs(dy));
  const int steps = std::max(1, (longest + 9) / 10);
  for (int step = 1; step <= steps && ::IsWindow(window); ++step)
    zarnMouse(window, WM_MOUSEMOVE, POINT{from.x + dx * step / steps, from.y + dy * step / steps}, held);
  if (::IsWindow(window)) zarnMouse(window, up, to, 0);
}

void doubleClick(HWND window, POINT at) {
  leftClick(window, at);
  if (::IsWindow(window)) zarnMouse(window, WM_LBUTTONDBLCLK, at, MK_LBUTTON);
  if (::IsWindow(window)) zarnMouse(window, WM_LBUTTONUP, at, 0);
}

void rightClick(HWND window, POINT at) {
  zarnMouse(window, WM_RBUTTONDOWN, at, MK_RBUTTON);
  if (::IsWindow(window)) zarnMouse(window, WM_RBUTTONUP, at, 0);
}

void clickAs(Kind kind, HWND window, POINT at) {
  if (kind == Kind::kCellDoubleClick || kind == Kind::kTreeDoubleClick)
    doubleClick(window, at);
  else if (kind == Kind::kCellRightClick || kind == Kind::kTreeRightClick)
    rightClick(window, at);
  else
    leftClick(window, at);
}

std::wstring itemText(HWND tree, HTREEITEM item) {
  wchar_t text[1024] = {};
  TVITEMW query{};
  query.mask = TVIF_TEXT | TVIF_HANDLE;
  query.hItem = item;
  query.pszText = text;
  query.cchTextMax = static_cast<int>(sizeof(text) / sizeof(text[0]));
  if (!::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query))) return std::wstring();
  return query.pszText ? std::wstring(query.pszText) : std::wstring();
}

HTREEITEM nextItem(HWND tree, UINT relation, HTREEITEM from) {
  return reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(from)));
}

// The first item with the text, depth first; a tree that answers in circles
// is searched no further than it could hold.
HTREEITEM findItem(HWND tree, const std::wstring& text) {
  constexpr int kMostItems = 1 << 20;
  std::vector<HTREEITEM> pending;
  if (HTREEITEM root = nextItem(tree, TVGN_ROOT, nullptr)) pending.push_back(root);
  for (int visited = 0; !pending.empty() && visited < kMostItems; ++visited) {
    HTREEITEM item = pending.back();
    pending.pop_back();
    if (itemText(tree, item) == text) return item;
    // The sibling waits until the item's children have been seen.
    if (HTREEITEM sibling = nextItem(tree, TVGN_NEXT, item)) pending.push_back(sibling);
    if (HTREEITEM child = nextItem(tree, TVGN_CHILD, item)) pending.push_back(child);
  }
  return nullptr;
}

bool failPerforming(std::wstring* error, const std::wstring& why) {
  if (error) *error = why;
  return false;
}

// Why a line could not be done, in the user's language (the host's
// resource library): `format` is the built-in English.
bool failPerformingAs(std::wstring* error, unsigned id, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const std::wstring why = zarnFormatV(zarnHostLibraryText(id, format), args);
  va_end(args);
  return failPerforming(error, why);
}

bool cellAction(HWND list, const ZarnDialogAction& action, std::wstring* error) {
  const LRESULT rows = ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
  if (action.number >= rows)
    return failPerformingAs(error, 41030, L"control %d has no row %d", action.id, action.number);
  ::SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(action.number), FALSE);
  RECT cell{};
  cell.top = action.column;
  cell.left = action.column == 0 ? LVIR_LABEL : LVIR_BOUNDS;
  if (!::SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(action.number), reinterpret_cast<LPARAM>(&cell)))
    return failPerformingAs(error, 41031, L"control %d has no cell %d,%d", action.id, action.number, action.column);
  clickAs(action.kind, list, middleOf(cell));
  return true;
}

// The header's item at the column's place, clicked at its middle.
bool headerAction(HWND list, const ZarnDialogAction& action, std::wstring* error) {
  const HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
  RECT rect{};
  if (!header || !::IsWindowVisible(header) ||
      !::SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(action.column), reinterpret_cast<LPARAM>(&rect)))
    return failPerformingAs(error, 41032, L"control %d has no column header %d", action.id, action.column);
  leftClick(header, middleOf(rect));
  return true;
}

bool treeAction(HWND tree, const ZarnDialogAction& action, std::wstring* error) {
  HTREEITEM item = findItem(tree, action.text);
  if (!item) return failPerformingAs(error, 41033, L"control %d has no item \"%s\"", action.id, action.text.c_str());
  ::SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
  RECT rect{};
  std::memcpy(&rect, &item, sizeof(item));  // the item goes in, its rectangle comes out
  if (!::SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect)))
    return failPerformingAs(error, 41034, L"the item \"%s\" of control %d cannot be seen", action.text.c_str(),
                            action.id);
  clickAs(action.kind, tree, middleOf(rect));
  return true;
}

// A click at a client point of the control lands on the visible child
// window under it, as on Windows.
void pointAction(HWND control, const ZarnDialogAction& action) {
  POINT at{action.number, action.column};
  POINT screen = at;
  ::ClientToScreen(control, &screen);
  HWND target = control;
  for (HWND child = ::GetWindow(control, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    RECT rect{};
    ::GetWindowRect(child, &rect);
    if (::IsWindowVisible(child) && ::IsWindowEnabled(child) && ::PtInRect(&rect, screen)) {
      target = child;
      break;
    }
  }
  ::MapWindowPoints(control, target, &at, 1);
  if (action.kind == Kind::kDoubleClickAt)
    doubleClick(target, at);
  else
    leftClick(target, at);
}

// The label editor open in a list or tree view of the dialog: the focus,
// when its parent names it as its edit control.
HWND openLabelEditor(HWND dialog) {
  HWND focus = ::GetFocus();
  if (!focus || !::IsChild(dialog, focus)) return nullptr;
  HWND owner = ::GetParent(focus);
  const LPARAM asEdit = reinterpret_cast<LPARAM>(focus);
  if (::SendMessageW(owner, LVM_GETEDITCONTROL, 0, 0) == asEdit) return focus;
  if (::SendMessageW(owner, TVM_GETEDITCONTROL, 0, 0) == asEdit) return focus;
  return nullptr;
}

bool labelAction(HWND dialog, const ZarnDialogAction& action, std::wstring* error) {
  HWND editor = openLabelEditor(dialog);
  if (!editor) return failPerformingAs(error, 41035, L"no label editor is open");
  if (!zarnType(editor, action.text.c_str())) return failPerformingAs(error, 41036, L"the label editor takes no text");
  zarnPressKey(VK_RETURN, editor);
  return true;
}

// The key at the focus (the dialog itself when the focus is elsewhere),
// with its modifiers held down meanwhile.
void pressKey(HWND dialog, const ZarnDialogAction& action) {
  HWND focus = ::GetFocus();
  HWND target = focus && (focus == dialog || ::IsChild(dialog, focus)) ? focus : dialog;
  if (action.control) zarnSetKeyState(VK_CONTROL, true);
  if (action.shift) zarnSetKeyState(VK_SHIFT, true);
  zarnPressKey(action.key, target);
  if (action.control) zarnSetKeyState(VK_CONTROL, false);
  if (action.shift) zarnSetKeyState(VK_SHIFT, false);
}

}  // namespace

HWND zarnFindDescendant(HWND dialog, int id) {
  Search search{id};
  ::EnumChildWindows(dialog, visit, reinterpret_cast<LPARAM>(&search));
  return search.usable ? search.usable : search.first;
}

// A person drags the slider's thumb to the position and lets go: the
// parent hears the track and its end, then the slider's release.
bool slideAction(HWND slider, const ZarnDialogAction& action, std::wstring* error) {
  if (!isClass(slider, TRACKBAR_CLASSW))
    return failPerformingAs(error, 41037, L"control %d is no slider", action.id);
  ::SendMessageW(slider, TBM_SETPOS, TRUE, action.number);
  const int position = static_cast<int>(::SendMessageW(slider, TBM_GETPOS, 0, 0));
  HWND parent = ::GetParent(slider);
  if (!parent) return true;
  const bool vertical = (static_cast<DWORD>(::GetWindowLongW(slider, GWL_STYLE)) & TBS_VERT) != 0;
  const UINT scroll = vertical ? WM_VSCROLL : WM_HSCROLL;
  ::SendMessageW(parent, scroll, MAKEWPARAM(TB_THUMBTRACK, position), reinterpret_cast<LPARAM>(slider));
  ::SendMessageW(parent, scroll, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(slider));
  NMHDR header{};
  header.hwndFrom = slider;
  header.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(slider));
  header.code = NM_RELEASEDCAPTURE;
  ::SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
  zarnPumpMessages();
  return true;
}

ZarnActionResult zarnPerformDialogAction(HWND dialog, const ZarnDialogAction& action, std::wstring* error) {
  // A person acts on the dialog as it shows once everything pending is done.
  zarnPumpMessages();
  if (action.kind == Kind::kKey) {
    pressKey(dialog, action);
    return ZarnActionResult::kDone;
  }
  if (action.kind == Kind::kLabel)
    return labelAction(dialog, action, error) ? ZarnActionResult::kDone : ZarnActionResult::kRefused;
  if (action.kind == Kind::kCancel && !zarnFindDescendant(dialog, IDCANCEL)) {
    // Without a Cancel button a person still has Escape, which a dialog
    // takes as Cancel, as the close box is.
    zarnPressKey(VK_ESCAPE, dialog);
    return ZarnActionResult::kDone;
  }
  if (action.kind == Kind::kWheel) {
    // The wheel turns where the focus is, the point given in its client area.
    HWND focus = ::GetFocus();
    HWND target = focus && (focus == dialog || ::IsChild(dialog, focus)) ? focus : dialog;
    POINT at{action.number, action.column};
    ::ClientToScreen(target, &at);
    const int steps = action.id < 0 ? -action.id : action.id;
    const short delta = static_cast<short>(action.id < 0 ? -120 : 120);  // WHEEL_DELTA
    for (int i = 0; i < steps; ++i) {
      ::SendMessageW(target, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), MAKELPARAM(at.x, at.y));
      zarnPumpMessages();
    }
    return ZarnActionResult::kDone;
  }
  if (action.kind == Kind::kDrag || action.kind == Kind::kRightClick) {
    HWND focus = ::GetFocus();
    HWND target = focus && (focus == dialog || ::IsChild(dialog, focus)) ? focus : dialog;
    if (action.kind == Kind::kRightClick) {
      RECT client{};
      ::GetClientRect(target, &client);
      rightClick(target, middleOf(client));
    } else {
      dragOn(target, action);
    }
    return ZarnActionResult::kDone;
  }

  HWND control = (action.kind == Kind::kPicture || action.kind == Kind::kDrop) && action.id == 0
                     ? dialog
                     : zarnFindDescendant(dialog, action.id);
  if (!control) {
    // A dialog whose OK has an id of its own: the line that presses it.
    const LRESULT defaultId = action.kind == Kind::kOk ? ::SendMessageW(dialog, DM_GETDEFID, 0, 0) : 0;
    HWND defaultButton = HIWORD(defaultId) == DC_HASDEFID ? zarnFindDescendant(dialog, LOWORD(defaultId)) : nullptr;
    if (defaultButton && LOWORD(defaultId) != IDCANCEL) {
      wchar_t label[256] = {};
      ::GetWindowTextW(defaultButton, label, 256);
      failPerformingAs(error, 49006, L"the dialog has no button %d; \"click %d\" presses its \"%s\"", IDOK,
                       static_cast<int>(LOWORD(defaultId)), zmfc::labelRead(label).c_str());
    } else {
      failPerformingAs(error, 41038, L"the dialog has no control %d", action.id);
    }
    return ZarnActionResult::kNoControl;
  }
  // A disabled control can still be looked at; a hidden one cannot.
  if (action.kind == Kind::kPicture ? !::IsWindowVisible(control) : !usable(control)) {
    if (action.kind == Kind::kPicture)
      failPerformingAs(error, 41039, L"control %d is hidden", action.id);
    else
      failPerformingAs(error, 41040, L"control %d is hidden or disabled", action.id);
    return ZarnActionResult::kUnusable;
  }
  bool done = true;
  switch (action.kind) {
    case Kind::kClick:
    case Kind::kOk:
    case Kind::kCancel: {
      RECT client{};
      ::GetClientRect(control, &client);
      leftClick(control, middleOf(client));
      break;
    }
    case Kind::kCheck:
      done = (keepsCheck(control) && zarnSetCheck(control, static_cast<UINT>(action.number))) ||
             failPerformingAs(error, 41041, L"control %d is no check box or radio button that can be so", action.id);
      break;
    case Kind::kType:
      done = (takesTyping(control) && zarnType(control, action.text.c_str())) ||
             failPerformingAs(error, 41042, L"control %d takes no typing", action.id);
      break;
    case Kind::kPick:
      if (action.text.empty())
        done = zarnPick(control, action.number) ||
               failPerformingAs(error, 41043, L"control %d has no item %d", action.id, action.number);
      else
        done = zarnPickText(control, action.text.c_str()) ||
               failPerformingAs(error, 41033, L"control %d has no item \"%s\"", action.id, action.text.c_str());
      break;
    case Kind::kCell:
    case Kind::kCellDoubleClick:
    case Kind::kCellRightClick:
      done = cellAction(control, action, error);
      break;
    case Kind::kHeader:
      done = headerAction(control, action, error);
      break;
    case Kind::kSlide:
      done = slideAction(control, action, error);
      break;
    case Kind::kTree:
    case Kind::kTreeDoubleClick:
    case Kind::kTreeRightClick:
      done = treeAction(control, action, error);
      break;
    case Kind::kPicture: {
      std::string why;
      done = zarnSaveWindowPng(control, zarnToUtf8(action.text).c_str(), &why) ||
             failPerformingAs(error, 41044, L"the picture of control %d cannot be saved: %s", action.id,
                              zarnFromUtf8(why).c_str());
      break;
    }
    case Kind::kClickAt:
    case Kind::kDoubleClickAt:
      pointAction(control, action);
      break;
    case Kind::kDrop: {
      std::vector<std::wstring> files;
      for (size_t start = 0; start <= action.text.size();) {
        const size_t bar = std::min(action.text.find(L'|', start), action.text.size());
        if (bar > start) files.push_back(action.text.substr(start, bar - start));
        start = bar + 1;
      }
      done = zarnDropFiles(control, files) ||
             (action.id == 0 ? failPerformingAs(error, 41045, L"no window at the window takes files")
                             : failPerformingAs(error, 41046, L"no window at control %d takes files", action.id));
      zarnPumpMessages();
      break;
    }
    default:
      break;
  }
  return done ? ZarnActionResult::kDone : ZarnActionResult::kRefused;
}
