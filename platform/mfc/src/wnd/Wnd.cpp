// CWnd: the permanent and temporary objects of windows, creation,
// destruction, and message dispatch through message maps.
#include "WindowInternals.h"
#include "WndAccess.h"

#include <mfc/DataExchange.h>
#include <mfc/ExtensionModule.h>
#include <mfc/FileDrop.h>
#include <mfc/FrameWnd.h>
#include <mfc/UserException.h>
#include <mfc/Menu.h>
#include <mfc/WinApp.h>
#include <mfc/Wnd.h>

#include <cwchar>
#include <memory>
#include <vector>

// Ties C++ CWnd objects to window handles and routes window messages to their handlers. Each
// window's record holds at most one permanent object, or a temporary one that FromHandle makes on
// demand. AfxWndProc receives a message, pushes it on a shared stack and calls WindowProc.
// OnWndMsg then searches the message map, and whatever stays unhandled goes to DefWindowProc.
// Default and the reflection calls read the top of that stack, so they work only while a message
// is being dispatched. An object leaves its window through OnNcDestroy, which detaches the handle
// before PostNcDestroy runs.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_NCDESTROY()
  ON_WM_DRAWITEM()
  ON_WM_MEASUREITEM()
  ON_WM_COMPAREITEM()
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

namespace zmfc {
namespace {

// Messages now being dispatched, innermost last. The vector is allocated once and never freed, so
// windows destroyed while statics are torn down can still use it. It stores pointers to MSG values
// in AfxWndProc's frames, so an entry is valid only until that call returns.
std::vector<const MSG*>& messageStack() {
  static auto* stack = new std::vector<const MSG*>;
  return *stack;
}

// Keeps push and pop paired even when a handler throws, so the outer message becomes current again
// after a nested one ends. Copying is deleted because a copy would pop twice for one push.
struct CurrentMessage {
  explicit CurrentMessage(const MSG* msg) { messageStack().push_back(msg); }
  ~CurrentMessage() { messageStack().pop_back(); }
  CurrentMessage(const CurrentMessage&) = delete;
  CurrentMessage& operator=(const CurrentMessage&) = delete;
};

}  // namespace

// The window whose control notifications are being held back, or null when there is none.
// UpdateData sets and restores it; OnCommand and OnNotify compare it with their own handle.
HWND& lockoutNotifyWindow() {
  static HWND window = nullptr;
  return window;
}

// Makes wnd the permanent object of the window and puts AfxWndProc in front of the procedure that
// was there. A handle without a record is ignored, and wnd is then left unchanged.
void attachPermanent(CWnd& wnd, HWND window) {
  WindowRecord* record = recordOf(window);
  if (!record) return;
  // Code may still hold the pointer FromHandle returned earlier, so the temporary object is moved
  // to the retired list instead of being deleted here.
  if (record->temporary) record->retired.push_back(std::move(record->temporary));
  record->wnd = &wnd;
  wnd.m_hWnd = window;
  // The earlier procedure must be read before the next line overwrites it. If AfxWndProc is
  // already installed, the class procedure is taken instead; otherwise default handling would call
  // AfxWndProc again and never end.
  CWndAccess::superProc(wnd) = record->proc == AfxWndProc ? record->windowClass->proc : record->proc;
  record->proc = AfxWndProc;
}

}  // namespace zmfc

using zmfc::recordOf;
using zmfc::WindowRecord;

// Entry point for windows that have an object. A handle without a record yields 0, and a record
// without a permanent object goes straight to the class procedure, which is also what happens
// after a plain Detach.
LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = recordOf(window);
  if (!record) return 0;
  CWnd* wnd = record->wnd;
  if (!wnd) return record->windowClass->proc(window, message, wParam, lParam);
  // Time and cursor position are left zero, so handlers reading GetCurrentMessage can rely only on
  // the window, the message and its two parameters.
  const MSG msg{window, message, wParam, lParam, 0, POINT{}};
  zmfc::CurrentMessage current(&msg);
  // The handler may delete the object, for example from PostNcDestroy, so nothing may touch wnd
  // after this call.
  return wnd->WindowProc(message, wParam, lParam);
}

CWnd::CWnd() = default;

// Stores the given value as the handle without attaching to any record. The wndTop family uses it
// to carry the HWND_ constants that SetWindowPos accepts as an insert position.
CWnd::CWnd(HWND special) : m_hWnd(special) {}

CWnd::~CWnd() {
  // A window table that nothing built holds no window of this object's: the
  // statics (wndTop and its siblings, a static dialog never shown) end at
  // process exit without building one while other statics are going away.
  WindowRecord* record = zmfc::existingRecordOf(m_hWnd);
  // Temporary objects only borrow a handle, and a window now tied to another object is not this
  // one's to destroy. Derived parts are already gone at this point, so virtual calls made during
  // the destruction reach CWnd's versions; a class that needs its own handlers to run must destroy
  // the window earlier.
  if (record && !m_bTemporary && record->wnd == this) DestroyWindow();
}

// ---------------------------------------------------------------- objects and handles

CWnd* CWnd::FromHandle(HWND window) {
  // Prefers the permanent object, then the cached temporary, and creates one only if neither
  // exists. Repeated calls therefore give the same pointer while the window's state is unchanged.
  // The record owns the temporary, so callers must not delete it.
  WindowRecord* record = recordOf(window);
  if (!record) return nullptr;
  if (record->wnd) return record->wnd;
  if (!record->temporary) {
    record->temporary.reset(new CWnd);
    CWndAccess::makeTemporary(*record->temporary, window);
  }
  return record->temporary.get();
}

// Unlike FromHandle this never creates an object, so null also means a live window that no C++
// object has claimed.
CWnd* CWnd::FromHandlePermanent(HWND window) {
  WindowRecord* record = recordOf(window);
  return record ? record->wnd : nullptr;
}

// Links an object and a window one to one: it refuses if the object already has a handle or the
// window already has a permanent object. The window's procedure stays as it is; SubclassWindow is
// the call that also redirects messages.
BOOL CWnd::Attach(HWND window) {
  WindowRecord* record = recordOf(window);
  if (!record || m_hWnd || record->wnd) return FALSE;
  // Earlier FromHandle callers may still hold the temporary object, so it is retired and not
  // destroyed.
  if (record->temporary) record->retired.push_back(std::move(record->temporary));
  record->wnd = this;
  m_hWnd = window;
  return TRUE;
}

// Breaks the link and returns the old handle without destroying the window. The procedure is not
// put back; UnsubclassWindow does that first and then calls this.
HWND CWnd::Detach() {
  HWND window = m_hWnd;
  if (WindowRecord* record = recordOf(window)) {
    // A temporary object has a handle but is not the record's wnd, so detaching it must not cut
    // the link to a permanent one.
    if (record->wnd == this) record->wnd = nullptr;
  }
  m_hWnd = nullptr;
  return window;
}

// Attaches to an existing window and takes over its messages, keeping the former procedure for
// DefWindowProc to call.
BOOL CWnd::SubclassWindow(HWND window) {
  if (!Attach(window)) return FALSE;
  PreSubclassWindow();
  // PreSubclassWindow is overridable and could destroy the window, so the record is looked up
  // again instead of being kept across the call. The hook sees a valid m_hWnd, but the procedure
  // has not been swapped yet.
  WindowRecord* record = recordOf(window);
  if (!record) return FALSE;
  m_pfnSuper = record->proc;
  record->proc = AfxWndProc;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  HWND control = parent ? ::GetDlgItem(parent->m_hWnd, static_cast<int>(id)) : nullptr;
  return control ? SubclassWindow(control) : FALSE;
}

// The procedure has to be restored while m_hWnd is still set, because Detach clears it. With no
// saved procedure the record's one is left alone and only the link is removed.
HWND CWnd::UnsubclassWindow() {
  if (WindowRecord* record = recordOf(m_hWnd)) {
    if (m_pfnSuper) record->proc = m_pfnSuper;
  }
  m_pfnSuper = nullptr;
  return Detach();
}

// ---------------------------------------------------------------- creation

BOOL CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  CCreateContext*) {
  // WS_CHILD is always added here; windows without it go through CreateEx. The create context is
  // ignored.
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param) {
  // Turns the edges into a size: a rect of 10, 20, 110, 70 becomes position 10, 20 with width 100
  // and height 50. The id travels in the menu argument, where Windows expects a child window's
  // control id.
  return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID param) {
  // An object that already has a window refuses and skips PostNcDestroy, since that window is
  // still in use. The later failures do end in PostNcDestroy, so an object that deletes itself
  // there must not be touched after FALSE.
  if (m_hWnd) return FALSE;
  // CREATESTRUCT lists height before width and y before x, the reverse of this function's
  // parameters.
  CREATESTRUCTW cs{param,  AfxGetInstanceHandle(), idOrMenu,   parent,     height, width,
                   y,      x,                      static_cast<LONG>(style), windowName, className, exStyle};
  // The override may edit any field of cs, including the class name, so the default class is
  // filled in only afterwards.
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  if (!cs.lpszClass) cs.lpszClass = L"AfxWnd";
  // Tells the two kinds of failure apart. If the window existed for a while, its WM_NCDESTROY has
  // already led to PostNcDestroy, and a second call could delete the object twice.
  bool made = false;
  if (zmfc::createWindow(cs, this, &made)) return TRUE;
  // A window that never existed had no WM_NCDESTROY: clean up as after one.
  if (!made) PostNcDestroy();
  return FALSE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }
void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}

// PostNcDestroy runs inside this call, so an object that deletes itself there is gone when it
// returns.
BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

// Runs as the window's last message. Default comes first because it needs m_hWnd, Detach then
// clears the link, and PostNcDestroy must be last because an override may delete this object.
void CWnd::OnNcDestroy() {
  if (CWinApp* app = AfxGetApp()) {
    if (app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
  }
  Default();
  Detach();
  PostNcDestroy();
}

// ---------------------------------------------------------------- messages

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

// Sends the message to the children and, when deep is set, to their children as well, each parent
// before its own descendants.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep, BOOL onlyPermanent) {
  WindowRecord* record = recordOf(m_hWnd);
  if (!record) return;
  // Handlers may create or destroy windows while the loop runs, so it walks a copy of the list and
  // skips handles whose record has since gone.
  const std::vector<HWND> children = record->children;
  for (HWND child : children) {
    if (!recordOf(child)) continue;
    if (!onlyPermanent || FromHandlePermanent(child)) ::SendMessageW(child, message, wParam, lParam);
    // onlyPermanent filters who receives the message, not where the walk goes: a child without a
    // permanent object is skipped but its descendants are still visited. FromHandle is asked after
    // the send, so a child destroyed by the message ends that branch.
    if (deep) {
      if (CWnd* wnd = FromHandle(child)) wnd->SendMessageToDescendants(message, wParam, lParam, deep, onlyPermanent);
    }
  }
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

// Returns TRUE only if something handled the message, and writes pResult only then. On FALSE,
// WindowProc falls back to DefWindowProc.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    // A handled command reports 1, because OnCommand has no result of its own to pass back.
    result = 1;
  } else if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // OnNotify dereferences the header and looks up the sender's id, so a null header or sender is
    // turned away here.
    if (!header || !header->hwndFrom || !OnNotify(wParam, lParam, &result)) return FALSE;
  } else {
    // Windows sends a separate colour message for each kind of control, while the message map has
    // a single WM_CTLCOLOR entry. The whole range is folded into that one; GetCurrentMessage still
    // shows the original number.
    const UINT lookup = (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) ? WM_CTLCOLOR : message;
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), lookup);
    if (!entry || !entry->pfn(this, wParam, lParam, &result)) return FALSE;
  }
  if (pResult) *pResult = result;
  return TRUE;
}

// Tries the procedure saved when the window was taken over, then the class procedure, then the
// system default. The class procedure is skipped if it is AfxWndProc, which would send the message
// straight back here.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
  WindowRecord* record = recordOf(m_hWnd);
  if (record && record->windowClass && record->windowClass->proc != AfxWndProc)
    return record->windowClass->proc(m_hWnd, message, wParam, lParam);
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// The id is in the low word and the notification code in the high word: wParam 0x00010005 means id
// 5, code 1. Returning TRUE stops the message from reaching DefWindowProc.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const HWND control = reinterpret_cast<HWND>(lParam);
  int code = HIWORD(wParam);
  if (!control) {
    // Without a control handle the command comes from a menu or an accelerator. The high word only
    // tells those two apart, so it is replaced by CN_COMMAND to match command entries.
    code = CN_COMMAND;
  } else {
    if (zmfc::lockoutNotifyWindow() == m_hWnd) return TRUE;  // UpdateData is filling the controls
    // The control gets the first chance to handle its own notification. Only if it declines does
    // the command go on to this window's OnCmdMsg.
    if (ReflectLastMsg(control)) return TRUE;
  }
  return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  const HWND control = header->hwndFrom;
  // The id is read from the sending window itself, not from wParam.
  const UINT id = static_cast<UINT>(::GetDlgCtrlID(control));
  if (zmfc::lockoutNotifyWindow() == m_hWnd) return TRUE;
  if (ReflectLastMsg(control, pResult)) return TRUE;
  AFX_NOTIFY notify{pResult, header};
  // Packs the code's low word with WM_NOTIFY above it, so command routing can tell it from a
  // WM_COMMAND code. NM_CLICK is -2, so its low word 0xFFFE with WM_NOTIFY 0x004E gives
  // 0x004EFFFE.
  return OnCmdMsg(id, MAKELONG(header->code, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Runs on the control and looks up its parent's message under a number shifted by WM_REFLECT_BASE,
// so a class can map reflected messages apart from those sent to its own window.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT ignored = 0;
  LRESULT* result = pResult ? pResult : &ignored;
  UINT reflected = 0;
  UINT code = 0;
  if (message == WM_COMMAND) {
    reflected = WM_REFLECT_BASE + WM_COMMAND;
    code = HIWORD(wParam);
  } else if (message == WM_NOTIFY) {
    reflected = WM_REFLECT_BASE + WM_NOTIFY;
    // Only the low word of the code is compared, the same part that OnNotify keeps when it packs
    // the code.
    code = LOWORD(reinterpret_cast<const NMHDR*>(lParam)->code);
  } else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    return OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, wParam, lParam, pResult);
  } else {
    return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
  }
  // WM_COMMAND and WM_NOTIFY entries must match on code as well as message, so the maps are walked
  // here from the most derived class to the base. A null pfn ends each table. An entry that
  // returns FALSE does not stop the search, which lets a later or base entry take the
  // notification.
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry) {
      if (entry->nMessage != reflected || entry->nCode != code) continue;
      if (entry->pfn(this, wParam, lParam, result)) return TRUE;
    }
  }
  return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Only keyboard and mouse messages can mean dialog navigation, so others return FALSE without
// reaching IsDialogMessage.
BOOL CWnd::PreTranslateInput(LPMSG msg) {
  const bool key = msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST;
  const bool mouse = msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST;
  return (key || mouse) ? IsDialogMessage(msg) : FALSE;
}

// Offers the message to its target window first and then to each ancestor, stopping after the stop
// window has had its turn. Windows without a permanent object are passed over. With a null stop
// the walk continues until there is no parent left.
BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg) {
  for (HWND window = msg->hwnd; window; window = ::GetParent(window)) {
    CWnd* wnd = FromHandlePermanent(window);
    if (wnd && wnd->PreTranslateMessage(msg)) return TRUE;
    if (window == stop) break;
  }
  return FALSE;
}

// Replays the current message with its original parameters, so changes a handler made to its own
// by-value arguments have no effect here. Outside any dispatch it does nothing and returns 0.
LRESULT CWnd::Default() {
  const MSG* msg = GetCurrentMessage();
  return msg ? DefWindowProc(msg->message, msg->wParam, msg->lParam) : 0;
}

const MSG* CWnd::GetCurrentMessage() {
  const auto& stack = zmfc::messageStack();
  return stack.empty() ? nullptr : stack.back();
}

// Temporary objects are left out, since only a permanent object can belong to a class with
// reflected handlers.
BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* result) {
  CWnd* wnd = FromHandlePermanent(child);
  return wnd ? wnd->SendChildNotifyLastMsg(result) : FALSE;
}

// During reflection the top of the stack is still the message the parent received, so the child
// sees the parent's message and parameters unchanged.
BOOL CWnd::SendChildNotifyLastMsg(LRESULT* result) {
  const MSG* msg = GetCurrentMessage();
  return msg ? OnChildNotify(msg->message, msg->wParam, msg->lParam, result) : FALSE;
}

// ---------------------------------------------------------------- relations

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::SetParent(CWnd* newParent) { return FromHandle(::SetParent(m_hWnd, newParent ? newParent->m_hWnd : nullptr)); }

CWnd* CWnd::GetOwner() const { return FromHandle(::GetWindow(m_hWnd, GW_OWNER)); }

void CWnd::SetOwner(CWnd* owner) { ::SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner ? owner->m_hWnd : nullptr)); }

namespace {
// A child window has a parent and other windows have an owner; the WS_CHILD bit decides which link
// to follow.
HWND parentOwner(HWND window) {
  return (static_cast<DWORD>(::GetWindowLongW(window, GWL_STYLE)) & WS_CHILD) ? ::GetParent(window)
                                                                               : ::GetWindow(window, GW_OWNER);
}
}  // namespace

CWnd* CWnd::GetParentOwner() const { return FromHandle(parentOwner(m_hWnd)); }

CFrameWnd* CWnd::GetParentFrame() const {
  // The search begins at the parent, so a frame never finds itself. Temporary objects are plain
  // CWnd, so the cast finds only frames that have their permanent object.
  for (CWnd* wnd = GetParent(); wnd; wnd = wnd->GetParent())
    if (auto* frame = dynamic_cast<CFrameWnd*>(wnd)) return frame;
  return nullptr;
}

// Starts from this window if it is a frame, otherwise from the nearest frame above, then climbs
// until no further frame encloses it. Null means there is no frame at all.
CFrameWnd* CWnd::GetTopLevelFrame() const {
  CFrameWnd* top = dynamic_cast<CFrameWnd*>(const_cast<CWnd*>(this));
  if (!top) top = GetParentFrame();
  while (top) {
    CFrameWnd* next = top->GetParentFrame();
    if (!next) break;
    top = next;
  }
  return top;
}

// Climbs through parents and owners alike, so a dialog owned by a main window leads to that main
// window. A window with neither returns itself.
CWnd* CWnd::GetTopLevelParent() const {
  HWND top = m_hWnd;
  for (HWND next = parentOwner(top); next; next = parentOwner(top)) top = next;
  return FromHandle(top);
}

// Follows owner links only, then takes the root of the last window reached, so a result that is
// itself a child becomes its top-level window.
CWnd* CWnd::GetTopLevelOwner() const {
  HWND top = m_hWnd;
  for (HWND next = ::GetWindow(top, GW_OWNER); next; next = ::GetWindow(top, GW_OWNER)) top = next;
  return FromHandle(::GetAncestor(top, GA_ROOT));
}

CWnd* CWnd::GetWindow(UINT command) const { return FromHandle(::GetWindow(m_hWnd, command)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
CWnd* CWnd::GetNextWindow(UINT command) const { return FromHandle(::GetWindow(m_hWnd, command)); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
void CWnd::GetDlgItem(int id, HWND* window) const { *window = ::GetDlgItem(m_hWnd, id); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int id) { return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, id)); }
BOOL CWnd::IsChild(const CWnd* window) const { return window && ::IsChild(m_hWnd, window->m_hWnd); }

CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const {
  return FromHandle(::GetNextDlgTabItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* control, BOOL previous) const {
  return FromHandle(::GetNextDlgGroupItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}

CWnd* CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }

// ---------------------------------------------------------------- text and dialog items

void CWnd::SetWindowText(LPCWSTR text) { ::SetWindowTextW(m_hWnd, text); }
int CWnd::GetWindowText(LPWSTR buffer, int size) const { return ::GetWindowTextW(m_hWnd, buffer, size); }

void CWnd::GetWindowText(CString& text) const {
  const int length = ::GetWindowTextLengthW(m_hWnd);
  // One extra character holds the terminator, and the zero fill leaves an empty string if no text
  // is copied.
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
  ::GetWindowTextW(m_hWnd, buffer.data(), length + 1);
  text = buffer.data();
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
void CWnd::SetDlgItemText(int id, LPCWSTR text) { ::SetDlgItemTextW(m_hWnd, id, text); }
int CWnd::GetDlgItemText(int id, LPWSTR buffer, int size) const {
  return static_cast<int>(::GetDlgItemTextW(m_hWnd, id, buffer, size));
}

int CWnd::GetDlgItemText(int id, CString& text) const {
  // Emptied first so that a missing control gives an empty string and 0, not the caller's old
  // text.
  text.Empty();
  HWND item = ::GetDlgItem(m_hWnd, id);
  if (!item) return 0;
  FromHandle(item)->GetWindowText(text);
  return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) { ::SetDlgItemInt(m_hWnd, id, value, isSigned); }
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
  return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
}
void CWnd::CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
UINT CWnd::IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
void CWnd::CheckRadioButton(int first, int last, int check) { ::CheckRadioButton(m_hWnd, first, last, check); }

// Both ends of the id range are included. Returns 0 when no button is checked, so 0 cannot serve
// as the id of a button in the group.
int CWnd::GetCheckedRadioButton(int first, int last) {
  for (int id = first; id <= last; ++id)
    if (::IsDlgButtonChecked(m_hWnd, id)) return id;
  return 0;
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendDlgItemMessageW(m_hWnd, id, message, wParam, lParam);
}

// Runs DoDataExchange in one direction: TRUE moves control contents into members, FALSE fills the
// controls. The base DoDataExchange does nothing, so a class that does not override it gets TRUE.
BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  // Control notifications sent while the exchange fills the controls are held back, as MFC does.
  HWND& lockout = zmfc::lockoutNotifyWindow();
  // The previous value is kept, not assumed null, because an exchange can call UpdateData on
  // another window and the outer lockout must be back in force afterwards.
  const HWND previous = lockout;
  lockout = m_hWnd;
  CDataExchange exchange(this, saveAndValidate);
  BOOL ok = TRUE;
  try {
    DoDataExchange(&exchange);
  } catch (CUserException* e) {
    // A CUserException marks a failed exchange or validation and becomes a FALSE return. MFC
    // exceptions caught by pointer have to be released with Delete.
    e->Delete();
    ok = FALSE;
  }
  lockout = previous;
  return ok;
}

void CWnd::DoDataExchange(CDataExchange*) {}

// ---------------------------------------------------------------- styles and state

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }

namespace {
// Shared by the ModifyStyle and ModifyStyleEx overloads; index selects the normal or the extended
// style. Returns TRUE only if the style really changed.
BOOL modifyStyle(HWND window, int index, DWORD remove, DWORD add, UINT flags) {
  const DWORD style = static_cast<DWORD>(::GetWindowLongW(window, index));
  // Bits are removed before others are added, so a bit named in both ends up set: style 0x0F with
  // remove 0x03 and add 0x01 gives 0x0D.
  const DWORD changed = (style & ~remove) | add;
  if (style == changed) return FALSE;
  ::SetWindowLongW(window, index, static_cast<LONG>(changed));
  // Applies extra flags such as SWP_FRAMECHANGED, which a new border style needs before it shows.
  // The fixed flags keep size, position, stacking order and activation as they were.
  if (flags) ::SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}
}  // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) { return modifyStyle(m_hWnd, GWL_STYLE, remove, add, flags); }
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
  return modifyStyle(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}
BOOL CWnd::ModifyStyle(HWND window, DWORD remove, DWORD add, UINT flags) {
  return modifyStyle(window, GWL_STYLE, remove, add, flags);
}
BOOL CWnd::ModifyStyleEx(HWND window, DWORD remove, DWORD add, UINT flags) {
  return modifyStyle(window, GWL_EXSTYLE, remove, add, flags);
}

// The result is whether the window was visible before, not whether the call succeeded.
// EnableWindow likewise reports whether the window had been disabled.
BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
void CWnd::SetRedraw(BOOL redraw) { ::SendMessageW(m_hWnd, WM_SETREDRAW, redraw, 0); }

// ---------------------------------------------------------------- geometry

void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}
void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}
// A null insertAfter is the same value as HWND_TOP, so the window moves to the top of the order
// unless flags contains SWP_NOZORDER.
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags) {
  return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, width, height, flags);
}
void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
// A RECT is laid out as two points, so both corners are converted in one call of two. A null
// window in MapWindowPoints stands for the screen.
void CWnd::ClientToScreen(LPRECT rect) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rect), 2); }
void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
void CWnd::ScreenToClient(LPRECT rect) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2); }
void CWnd::MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const {
  ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, points, count);
}
void CWnd::MapWindowPoints(CWnd* to, LPRECT rect) const {
  ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}

// Centres a child in its parent's client area, and another window over alternateOwner or its
// owner. alternateOwner has no effect for a child.
void CWnd::CenterWindow(CWnd* alternateOwner) {
  RECT mine{};
  ::GetWindowRect(m_hWnd, &mine);
  RECT area{};
  const bool child = (GetStyle() & WS_CHILD) != 0;
  if (child) {
    HWND parent = ::GetParent(m_hWnd);
    ::GetClientRect(parent, &area);
    ::MapWindowPoints(parent, nullptr, reinterpret_cast<LPPOINT>(&area), 2);
  } else {
    HWND over = alternateOwner ? alternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    // Centring over a hidden or minimized window would put this one somewhere meaningless, so the
    // desktop is used instead.
    if (!over || !::IsWindowVisible(over) || ::IsIconic(over)) over = ::GetDesktopWindow();
    ::GetWindowRect(over, &area);
  }
  const int width = mine.right - mine.left;
  const int height = mine.bottom - mine.top;
  // Computed in screen coordinates: an area of 800 by 600 at the origin and a window of 200 by 100
  // give (800 - 200) / 2 = 300 and (600 - 100) / 2 = 250.
  POINT at{(area.left + area.right - width) / 2, (area.top + area.bottom - height) / 2};
  // SetWindowPos places a child relative to its parent's client area, so the screen position is
  // converted back first.
  if (child) ::ScreenToClient(::GetParent(m_hWnd), &at);
  ::SetWindowPos(m_hWnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CWnd::SetWindowRgn(HRGN region, BOOL redraw) { return ::SetWindowRgn(m_hWnd, region, redraw); }
int CWnd::GetWindowRgn(HRGN region) const { return ::GetWindowRgn(m_hWnd, region); }
CWnd* CWnd::ChildWindowFromPoint(POINT point) const { return FromHandle(::ChildWindowFromPoint(m_hWnd, point)); }
CWnd* CWnd::WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }

// ---------------------------------------------------------------- painting

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::ValidateRect(LPCRECT rect) { ::ValidateRect(m_hWnd, rect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT rect, CRgn* region, UINT flags) {
  return ::RedrawWindow(m_hWnd, rect, region ? static_cast<HRGN>(region->m_hObject) : nullptr, flags);
}
BOOL CWnd::GetUpdateRect(LPRECT rect, BOOL erase) { return ::GetUpdateRect(m_hWnd, rect, erase); }
// A context obtained here or from GetWindowDC must be returned with ReleaseDC on the same window.
// One from BeginPaint is ended with EndPaint instead.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* dc) { return dc ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0; }
CDC* CWnd::BeginPaint(LPPAINTSTRUCT paint) { return CDC::FromHandle(::BeginPaint(m_hWnd, paint)); }
void CWnd::EndPaint(LPPAINTSTRUCT paint) { ::EndPaint(m_hWnd, paint); }

// ---------------------------------------------------------------- fonts, icons, timers, message boxes

void CWnd::SetFont(CFont* font, BOOL redraw) {
  ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}

// A control that was never given a font answers WM_GETFONT with null, meaning the system font, and
// null is passed on to the caller.
CFont* CWnd::GetFont() const {
  HFONT font = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
  return font ? CFont::FromHandle(font) : nullptr;
}

// Returns the icon that was set before. big is sent as the icon type, so TRUE selects the large
// icon and FALSE the small one.
HICON CWnd::SetIcon(HICON icon, BOOL big) {
  return reinterpret_cast<HICON>(::SendMessageW(m_hWnd, WM_SETICON, big, reinterpret_cast<LPARAM>(icon)));
}
HICON CWnd::GetIcon(BOOL big) const { return reinterpret_cast<HICON>(::SendMessageW(m_hWnd, WM_GETICON, big, 0)); }
// With a null proc the timer arrives as WM_TIMER; otherwise the callback is called instead.
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapse, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

int CWnd::MessageBox(LPCWSTR text, LPCWSTR caption, UINT type) {
  if (!caption) {
    CWinApp* app = AfxGetApp();
    // Windows titles the box "Error" when the caption is null, so the application name is used, or
    // an empty title if there is none.
    caption = app && app->m_pszAppName ? app->m_pszAppName : L"";
  }
  return ::MessageBoxW(m_hWnd, text, caption, type);
}

// ---------------------------------------------------------------- modal loops

BOOL CWnd::ContinueModal() { return m_bContinueModal; }

// Only records the result and clears the flag that ContinueModal reports; it neither destroys the
// window nor leaves a loop by itself.
void CWnd::EndModalLoop(int result) {
  m_nModalResult = result;
  m_bContinueModal = FALSE;
}

// ---------------------------------------------------------------- default handlers

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// None of the handlers from OnCreate to OnMenuChar is in CWnd's own message map; they run when a
// derived map names them or an override calls the base version. They ignore their arguments
// because Default replays the raw message, so an override should call its base version while that
// message is still being dispatched.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseLeave() { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
// The structure is reached through the message's own lParam, so fields an override changes before
// calling this version are seen by the default procedure, unlike by-value arguments.
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::DragAcceptFiles(BOOL accept) { ::DragAcceptFiles(m_hWnd, accept); }
LRESULT CWnd::OnMenuChar(UINT, UINT, CMenu*) { return Default(); }

// Lets the control choose its own brush first. The handle comparison stops a window from
// reflecting to itself, as with WM_CTLCOLORDLG, where the dialog is also the window being
// coloured.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* window, UINT) {
  LRESULT reflected = 0;
  if (window && window->m_hWnd != m_hWnd && window->SendChildNotifyLastMsg(&reflected))
    return reinterpret_cast<HBRUSH>(reflected);
  return reinterpret_cast<HBRUSH>(Default());
}

// Owner-drawn controls draw themselves: the message goes back to the control first.
namespace {

// The menu object that holds an item of the id, in the tracked menu or its sub-menus.
CMenu* menuHoldingItem(HMENU menu, UINT id, int depth = 0) {
  const int count = ::GetMenuItemCount(menu);
  // GetMenuItemCount gives -1 for a handle that is not a menu. The depth limit ends the recursion
  // even if the menus form a loop.
  if (count < 0 || depth > 16) return nullptr;
  for (int i = 0; i < count; ++i) {
    HMENU sub = ::GetSubMenu(menu, i);
    // GetMenuItemID gives no usable id for an item that opens a sub-menu, so the sub-menu's handle
    // serves as its id.
    const UINT itemId = sub ? static_cast<UINT>(reinterpret_cast<UINT_PTR>(sub)) : ::GetMenuItemID(menu, i);
    // The match ends the search in this menu even when the menu has no permanent object; the
    // result is then null.
    if (itemId == id) return CMenu::FromHandlePermanent(menu);
    if (sub)
      if (CMenu* found = menuHoldingItem(sub, id, depth + 1)) return found;
  }
  return nullptr;
}

}  // namespace

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item) {
  if (item && item->CtlType == ODT_MENU) {
    // The menu's own object draws it, as MFC hands it on.
    if (CMenu* menu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(item->hwndItem))) {
      // For menu items hwndItem carries the menu handle, so the owner can be found directly. A
      // menu without a permanent object falls through to Default.
      menu->DrawItem(item);
      return;
    }
  } else if (item && ReflectLastMsg(item->hwndItem)) {
    return;
  }
  Default();
}

// The structure names neither the menu nor the control window, unlike the one for drawing. A menu
// item is therefore searched for by id in the menu being tracked, and a control is found through
// its dialog id.
void CWnd::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item) {
  if (item && item->CtlType == ODT_MENU) {
    if (CMenu* menu = menuHoldingItem(zarnTrackingMenu(), item->itemID)) {
      menu->MeasureItem(item);
      return;
    }
  }
  if (item && item->CtlType != ODT_MENU) {
    if (CWnd* child = FromHandlePermanent(::GetDlgItem(m_hWnd, id))) {
      if (child->SendChildNotifyLastMsg()) return;
    }
  }
  Default();
}

// The control's own comparison supplies the sort order when it handles the message; otherwise the
// default procedure answers.
int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT item) {
  LRESULT result = 0;
  if (item && ReflectLastMsg(item->hwndItem, &result)) return static_cast<int>(result);
  return static_cast<int>(Default());
}

// Returns a class name built from the arguments, so equal arguments share one class and it is
// registered once. The returned pointer stays valid for the life of the process and must not be
// freed.
LPCWSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
  // Each string has its own allocation because growing the vector would move plain strings, and a
  // short string keeps its characters inside itself, which would invalidate pointers already
  // handed out.
  static auto* names = new std::vector<std::unique_ptr<std::wstring>>;
  wchar_t name[128];
  // Every argument goes into the name, so two classes that differ in any of them cannot collide. A
  // style of CS_HREDRAW | CS_VREDRAW, for example, appears as 3.
  std::swprintf(name, 128, L"Afx:%p:%x:%p:%p:%p", static_cast<void*>(AfxGetInstanceHandle()), classStyle,
                static_cast<void*>(cursor), static_cast<void*>(background), static_cast<void*>(icon));
  for (const auto& known : *names)
    if (*known == name) return known->c_str();
  // The class uses the system default procedure; a CWnd gets its messages because attachPermanent
  // installs AfxWndProc for the individual window. Windows copies the name, so the local buffer is
  // enough here.
  WNDCLASSW windowClass{classStyle, DefWindowProcW, 0, 0, AfxGetInstanceHandle(), icon, cursor, background, nullptr, name};
  ::RegisterClassW(&windowClass);
  names->push_back(std::make_unique<std::wstring>(name));
  return names->back()->c_str();
}
