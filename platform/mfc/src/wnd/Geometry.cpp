// Window and client rectangles, positioning, coordinates and metrics.
#include "WindowInternals.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <set>
#include <vector>

namespace zmfc {
namespace {

// Frame and caption sizes in pixels. GetSystemMetrics reports these same constants, so the metrics
// agree with the insets computed below.
constexpr int kBorder = 1;
constexpr int kDialogFrame = 3;
constexpr int kSizingFrame = 4;
constexpr int kCaption = 23;
constexpr int kSmallCaption = 19;
// Four horizontal dialog units make 6 pixels and eight vertical ones make 13, so a 40 by 16 unit
// box becomes 60 by 26 pixels.
constexpr int kDialogBaseX = 6;
constexpr int kDialogBaseY = 13;

// Positions queued between BeginDeferWindowPos and EndDeferWindowPos. The HDWP given out is this
// object's address.
struct DeferBatch {
  std::vector<WINDOWPOS> positions;
};

// Handles that may still be used. Callers look here before casting an HDWP back to a pointer, so
// an ended or unknown handle is turned away without being dereferenced.
std::set<HDWP>& liveBatches() {
  static std::set<HDWP>* batches = new std::set<HDWP>;
  return *batches;
}

// Counts batches carried through by EndDeferWindowPos; a batch dropped for an unknown window is
// not included.
int& appliedBatches() {
  static int count = 0;
  return count;
}

int width(const RECT& r) { return r.right - r.left; }
int height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

// Thickness of the frame on each side, plus the caption at the top. The frame kinds exclude each
// other, with sizing before dialog before thin border, while the edge styles add to whichever was
// chosen. A sizing frame with a normal caption gives 4 on three sides and 4 + 23 = 27 on top.
// DS_MODALFRAME counts only when dialogFrame is set, because its bit has other meanings for other
// classes.
RECT nonClientInsets(DWORD style, DWORD exStyle, bool dialogFrame) {
  int frame = 0;
  if (style & WS_THICKFRAME)
    frame = kSizingFrame;
  else if ((style & WS_DLGFRAME) || (dialogFrame && (style & DS_MODALFRAME)) || (exStyle & WS_EX_DLGMODALFRAME))
    frame = kDialogFrame;
  else if (style & WS_BORDER)
    frame = kBorder;
  if (exStyle & WS_EX_CLIENTEDGE) frame += 2;
  if (exStyle & WS_EX_STATICEDGE) frame += 1;
  RECT insets{frame, frame, frame, frame};
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so both must be compared; a simple
  // nonzero test would give a caption to windows with just a border.
  if ((style & WS_CAPTION) == WS_CAPTION) insets.top += (exStyle & WS_EX_TOOLWINDOW) ? kSmallCaption : kCaption;
  return insets;
}

bool isDialogClass(const WindowRecord& record) { return sameClass(record, L"#32770"); }

// Asks the window, through WM_NCCALCSIZE, how much of its rectangle is client area, and stores the
// answer relative to the window's top left corner. Leaving out oldWindow sends the simple form of
// the message, whose handler reads lParam as a RECT; that works because rgrc[0] is the first
// member of params.
void recalcClient(HWND window, const RECT* oldWindow, const RECT* oldClient) {
  WindowRecord* record = recordOf(window);
  if (!record) return;
  NCCALCSIZE_PARAMS params{};
  params.rgrc[0] = record->rect;
  params.rgrc[1] = oldWindow ? *oldWindow : record->rect;
  params.rgrc[2] = oldClient ? *oldClient : record->rect;
  WINDOWPOS pos{window, nullptr, record->rect.left, record->rect.top, width(record->rect), height(record->rect), 0};
  params.lppos = &pos;
  ::SendMessageW(window, WM_NCCALCSIZE, oldWindow ? TRUE : FALSE, reinterpret_cast<LPARAM>(&params));
  // The handler may have destroyed the window, so the earlier pointer must not be used after the
  // message.
  record = recordOf(window);
  if (!record) return;
  RECT client = params.rgrc[0];
  // Edges are limited in order, the near ones first, so the far ones can be held at or beyond them
  // and the size cannot turn negative. For a window from 100 to 200, an answer of 90 to 250
  // becomes 100 to 200, stored as 0 to 100.
  client.left = std::max(client.left, record->rect.left);
  client.top = std::max(client.top, record->rect.top);
  client.right = std::max(client.left, std::min(client.right, record->rect.right));
  client.bottom = std::max(client.top, std::min(client.bottom, record->rect.bottom));
  record->client = RECT{client.left - record->rect.left, client.top - record->rect.top, client.right - record->rect.left,
                        client.bottom - record->rect.top};
}

// Works together with windowRectOnScreen, each calling the other one level further up, until a
// window without a parent ends the climb.
POINT clientOriginOnScreen(const WindowRecord& record) {
  const RECT window = windowRectOnScreen(record);
  return POINT{window.left + record.client.left, window.top + record.client.top};
}

// A record's rect is relative to its parent's client area. With the parent at 100,100, its client
// offset 4,27 and the child at 10,10, the child starts at 114,137 on the screen.
RECT windowRectOnScreen(const WindowRecord& record) {
  POINT origin{0, 0};
  if (record.parent) {
    if (WindowRecord* parent = recordOf(record.parent)) origin = clientOriginOnScreen(*parent);
  }
  RECT r = record.rect;
  ::OffsetRect(&r, origin.x, origin.y);
  return r;
}

}  // namespace zmfc

using zmfc::recordOf;
using zmfc::WindowRecord;
using zmfc::WindowTable;

BOOL GetWindowRect(HWND window, LPRECT rect) {
  WindowRecord* record = recordOf(window);
  if (!record || !rect) return FALSE;
  *rect = zmfc::windowRectOnScreen(*record);
  return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
  WindowRecord* record = recordOf(window);
  if (!record || !rect) return FALSE;
  *rect = RECT{0, 0, zmfc::width(record->client), zmfc::height(record->client)};
  return TRUE;
}

// Works in a fixed order: let the window adjust the request, store the rectangle, recompute the
// client area, restack, show or hide, invalidate, then report. Each message can run code that
// destroys the window, so the record is looked up again before further use. The desktop cannot be
// moved.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  WindowRecord* record = recordOf(window);
  if (!record || record == &WindowTable::instance().desktop()) return FALSE;
  const RECT oldRect = record->rect;
  // Kept in the parent's coordinates so that a shift of the client area shows up at the end even
  // when its offset within the window is unchanged.
  RECT oldClientInParent = record->client;
  ::OffsetRect(&oldClientInParent, oldRect.left, oldRect.top);

  // Starts from the present rectangle, so a handler sees real values even for the parts that
  // SWP_NOMOVE or SWP_NOSIZE leave alone.
  WINDOWPOS pos{window, insertAfter, oldRect.left, oldRect.top, zmfc::width(oldRect), zmfc::height(oldRect), flags};
  if (!(flags & SWP_NOMOVE)) {
    pos.x = x;
    pos.y = y;
  }
  if (!(flags & SWP_NOSIZE)) {
    pos.cx = std::max(cx, 0);
    pos.cy = std::max(cy, 0);
  }
  if (!(flags & SWP_NOSENDCHANGING)) {
    ::SendMessageW(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    record = recordOf(window);
    if (!record) return FALSE;
  }
  // Limited once more, since a WM_WINDOWPOSCHANGING handler may have written a negative size into
  // pos.
  record->rect = RECT{pos.x, pos.y, pos.x + std::max(pos.cx, 0), pos.y + std::max(pos.cy, 0)};
  const bool sized = zmfc::width(record->rect) != zmfc::width(oldRect) ||
                     zmfc::height(record->rect) != zmfc::height(oldRect);
  // A plain move needs no recalculation, because the client rectangle is stored relative to the
  // window.
  if (sized || (flags & SWP_FRAMECHANGED)) {
    zmfc::recalcClient(window, &oldRect, &oldClientInParent);
    record = recordOf(window);
    if (!record) return FALSE;
  }
  if (sized) zmfc::dropRaster(*record);

  if (!(pos.flags & SWP_NOZORDER)) {
    std::vector<HWND>& siblings = zmfc::siblingsOf(*record);
    // Removed before the new place is looked up, because erasing afterwards would invalidate the
    // iterator. The front of the list is the top: with A, B, C, placing C after A leaves A, B,
    // then gives A, C, B.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    auto at = siblings.begin();
    if (pos.hwndInsertAfter == HWND_BOTTOM) {
      at = siblings.end();
    } else if (pos.hwndInsertAfter != HWND_TOP && pos.hwndInsertAfter != HWND_TOPMOST &&
               pos.hwndInsertAfter != HWND_NOTOPMOST) {
      auto after = std::find(siblings.begin(), siblings.end(), pos.hwndInsertAfter);
      // An insertAfter that is not a sibling puts the window on top.
      at = after == siblings.end() ? siblings.begin() : after + 1;
    }
    siblings.insert(at, window);
  }
  if (pos.flags & SWP_SHOWWINDOW) record->style |= WS_VISIBLE;
  // Applied second, so hiding wins if both flags are set.
  if (pos.flags & SWP_HIDEWINDOW) record->style &= ~WS_VISIBLE;
  if ((sized || (pos.flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED))) && !(pos.flags & SWP_NOREDRAW)) {
    zmfc::invalidateFrame(*record);
    zmfc::invalidate(*record, nullptr, true);
  }

  RECT newClientInParent = record->client;
  ::OffsetRect(&newClientInParent, record->rect.left, record->rect.top);
  // Reports what was really stored, which can differ from pos where a negative size was raised to
  // zero.
  WINDOWPOS changed = pos;
  changed.x = record->rect.left;
  changed.y = record->rect.top;
  changed.cx = zmfc::width(record->rect);
  changed.cy = zmfc::height(record->rect);
  // Like Windows' internal "client did not change" flags: no WM_SIZE or WM_MOVE then.
  if (zmfc::width(newClientInParent) == zmfc::width(oldClientInParent) &&
      zmfc::height(newClientInParent) == zmfc::height(oldClientInParent))
    changed.flags |= SWP_NOSIZE;
  // Compares client positions, not window positions. Moving a window by 10 without resizing sets
  // SWP_NOSIZE above but not this flag.
  if (newClientInParent.left == oldClientInParent.left && newClientInParent.top == oldClientInParent.top)
    changed.flags |= SWP_NOMOVE;
  ::SendMessageW(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&changed));
  return TRUE;
}

// Keeps the stacking order, so the null insertAfter has no effect.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  return ::SetWindowPos(window, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : static_cast<UINT>(SWP_NOREDRAW)));
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
  WindowRecord* record = recordOf(window);
  if (!record || !point) return FALSE;
  const POINT origin = zmfc::clientOriginOnScreen(*record);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
  WindowRecord* record = recordOf(window);
  if (!record || !point) return FALSE;
  const POINT origin = zmfc::clientOriginOnScreen(*record);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

// Shifts points by the distance between two client origins; a null window stands for the screen.
// The shift is also returned, x in the low word and y in the high word, to be read as signed
// 16-bit values. An unknown window gives 0, which is also the result when the origins coincide.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT fromOrigin{0, 0};
  POINT toOrigin{0, 0};
  if (from) {
    WindowRecord* record = recordOf(from);
    if (!record) return 0;
    fromOrigin = zmfc::clientOriginOnScreen(*record);
  }
  if (to) {
    WindowRecord* record = recordOf(to);
    if (!record) return 0;
    toOrigin = zmfc::clientOriginOnScreen(*record);
  }
  const int dx = fromOrigin.x - toOrigin.x;
  const int dy = fromOrigin.y - toOrigin.y;
  // Null points are allowed: the caller then gets just the shift.
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

HDWP BeginDeferWindowPos(int count) {
  if (count < 0) return nullptr;
  auto* batch = new zmfc::DeferBatch;
  // count is a size hint; more positions may be queued than announced.
  batch->positions.reserve(static_cast<size_t>(count));
  HDWP handle = reinterpret_cast<HDWP>(batch);
  zmfc::liveBatches().insert(handle);
  return handle;
}

// Only records the request; nothing moves until EndDeferWindowPos. Callers must continue with the
// returned handle, since null means the old one is no longer usable.
HDWP DeferWindowPos(HDWP batch, HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  if (!zmfc::liveBatches().count(batch)) return nullptr;
  auto* deferred = reinterpret_cast<zmfc::DeferBatch*>(batch);
  if (!recordOf(window)) {
    // Windows frees the batch when a position cannot be queued.
    zmfc::liveBatches().erase(batch);
    delete deferred;
    return nullptr;
  }
  deferred->positions.push_back(WINDOWPOS{window, insertAfter, x, y, width, height, flags});
  return batch;
}

BOOL EndDeferWindowPos(HDWP batch) {
  if (!zmfc::liveBatches().count(batch)) return FALSE;
  // Taken off the list before any window moves, so a message handler called from SetWindowPos
  // cannot end this batch again or add to the vector being walked.
  zmfc::liveBatches().erase(batch);
  std::unique_ptr<zmfc::DeferBatch> deferred(reinterpret_cast<zmfc::DeferBatch*>(batch));
  for (const WINDOWPOS& pos : deferred->positions)
    ::SetWindowPos(pos.hwnd, pos.hwndInsertAfter, pos.x, pos.y, pos.cx, pos.cy, pos.flags);
  ++zmfc::appliedBatches();
  return TRUE;
}

int zarnDeferWindowPosBatches() { return zmfc::appliedBatches(); }

// Turns a wanted client rectangle into a window rectangle by adding the insets outward. With a
// sizing frame, caption and menu, 0,0,300,200 becomes -4,-47,304,204, the top being 4 + 23 + 20.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  const RECT insets = zmfc::nonClientInsets(style, exStyle, false);
  rect->left -= insets.left;
  rect->top -= insets.top + (menu ? 20 : 0);
  rect->right += insets.right;
  rect->bottom += insets.bottom;
  return TRUE;
}

namespace {

// Follows the first visible child under the point down through the levels and returns the last
// window reached. Earlier children win where siblings overlap.
HWND deepestAt(HWND window, POINT screen) {
  WindowRecord* record = recordOf(window);
  if (!record) return nullptr;
  for (HWND child : record->children) {
    WindowRecord* c = recordOf(child);
    if (!c || !(c->style & WS_VISIBLE)) continue;
    const RECT r = zmfc::windowRectOnScreen(*c);
    if (::PtInRect(&r, screen)) return deepestAt(child, screen);
  }
  return window;
}

}  // namespace

HWND WindowFromPoint(POINT point) {
  for (HWND top : WindowTable::instance().topLevel()) {
    WindowRecord* record = recordOf(top);
    if (!record || !(record->style & WS_VISIBLE)) continue;
    const RECT r = zmfc::windowRectOnScreen(*record);
    if (::PtInRect(&r, point)) return deepestAt(top, point);
  }
  return WindowTable::instance().desktop().handle;
}

// Takes the point in the parent's client coordinates and looks just one level down. Unlike
// WindowFromPoint it also finds hidden children. A point outside the client area gives null, one
// on no child gives the parent.
HWND ChildWindowFromPoint(HWND parent, POINT point) {
  WindowRecord* record = recordOf(parent);
  if (!record) return nullptr;
  RECT client{};
  ::GetClientRect(parent, &client);
  if (!::PtInRect(&client, point)) return nullptr;
  POINT screen = point;
  ::ClientToScreen(parent, &screen);
  for (HWND child : record->children) {
    WindowRecord* c = recordOf(child);
    if (!c) continue;
    const RECT r = zmfc::windowRectOnScreen(*c);
    if (::PtInRect(&r, screen)) return child;
  }
  return parent;
}

// The window owns the region from here on, and the one it replaces is deleted. When 0 is returned,
// the region still belongs to the caller.
int SetWindowRgn(HWND window, HRGN region, BOOL redraw) {
  WindowRecord* record = recordOf(window);
  if (!record) return 0;
  if (record->region) ::DeleteObject(record->region);
  record->region = region;
  if (redraw) zmfc::invalidateFrame(*record);
  return 1;
}

int GetWindowRgn(HWND window, HRGN region) {
  WindowRecord* record = recordOf(window);
  if (!record || !record->region || !region) return ERROR;
  // Copies into the caller's region, so the window's own handle is not given away.
  return ::CombineRgn(region, record->region, nullptr, RGN_COPY);
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = WindowTable::instance().cursorPos;
  return TRUE;
}

namespace {

// Windows waiting for WM_MOUSELEAVE, each listed at most once.
std::vector<HWND>& leaveWatchers() {
  static auto* windows = new std::vector<HWND>;
  return *windows;
}

}  // namespace

BOOL SetCursorPos(int x, int y) {
  WindowTable::instance().cursorPos = POINT{x, y};
  std::vector<HWND>& watchers = leaveWatchers();
  // The index advances only past a window that stays; erasing moves the next one into slot i. A
  // watch ends with the first leave, so the window must call TrackMouseEvent again to get another.
  for (size_t i = 0; i < watchers.size();) {
    HWND window = watchers[i];
    if (::IsWindow(window) && ::WindowFromPoint(POINT{x, y}) == window) {
      ++i;
      continue;
    }
    watchers.erase(watchers.begin() + static_cast<std::ptrdiff_t>(i));
    if (::IsWindow(window)) ::PostMessageW(window, WM_MOUSELEAVE, 0, 0);
  }
  return TRUE;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
  if (!track || !(track->dwFlags & (TME_LEAVE | TME_HOVER)) || !::IsWindow(track->hwndTrack)) return FALSE;
  const bool cancel = (track->dwFlags & TME_CANCEL) != 0;
  const POINT at = WindowTable::instance().cursorPos;
  const bool over = ::WindowFromPoint(at) == track->hwndTrack;
  if (track->dwFlags & TME_LEAVE) {
    std::vector<HWND>& watchers = leaveWatchers();
    // Clearing the old entry first serves both cases: a cancel is then complete, and a repeated
    // request does not list the window twice.
    watchers.erase(std::remove(watchers.begin(), watchers.end(), track->hwndTrack), watchers.end());
    // A pointer elsewhere has left already: the leave comes at once and
    // nothing is tracked.
    if (!cancel && over) watchers.push_back(track->hwndTrack);
    if (!cancel && !over) ::PostMessageW(track->hwndTrack, WM_MOUSELEAVE, 0, 0);
  }
  // No time passes here: a pointer resting over the window hovers at once.
  if ((track->dwFlags & TME_HOVER) && !cancel && over) {
    POINT client = at;
    ::ScreenToClient(track->hwndTrack, &client);
    ::PostMessageW(track->hwndTrack, WM_MOUSEHOVER, 0, MAKELPARAM(client.x, client.y));
  }
  return TRUE;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  if (!rect || !recordOf(dialog)) return FALSE;
  // MulDiv rounds to the nearest pixel, and each edge is converted by itself.
  rect->left = ::MulDiv(rect->left, zmfc::kDialogBaseX, 4);
  rect->right = ::MulDiv(rect->right, zmfc::kDialogBaseX, 4);
  rect->top = ::MulDiv(rect->top, zmfc::kDialogBaseY, 8);
  rect->bottom = ::MulDiv(rect->bottom, zmfc::kDialogBaseY, 8);
  return TRUE;
}

// Horizontal base in the low word, vertical in the high word.
LONG GetDialogBaseUnits() { return MAKELONG(zmfc::kDialogBaseX, zmfc::kDialogBaseY); }

namespace {
std::atomic<UINT> doubleClickTime{500};
}

UINT GetDoubleClickTime() { return doubleClickTime.load(); }

BOOL SetDoubleClickTime(UINT milliseconds) {
  // Zero restores the default of 500 milliseconds.
  doubleClickTime = milliseconds ? milliseconds : 500;
  return TRUE;
}

// Describes one fixed 1920 by 1080 screen. An index not listed gives 0, so a caller cannot tell it
// from a metric that really is zero.
int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: case SM_CXFULLSCREEN: case SM_CXVIRTUALSCREEN: return 1920;
    case SM_CYSCREEN: case SM_CYVIRTUALSCREEN: return 1080;
    case SM_CYFULLSCREEN: return 1080 - zmfc::kCaption;
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL: return 17;
    case SM_CYVTHUMB: case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return zmfc::kCaption;
    case SM_CYSMCAPTION: return zmfc::kSmallCaption;
    case SM_CXBORDER: case SM_CYBORDER: return zmfc::kBorder;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return zmfc::kDialogFrame;
    case SM_CXFRAME: case SM_CYFRAME: return zmfc::kSizingFrame;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CXSIZE: case SM_CYSIZE: return zmfc::kCaption - 2;
    case SM_CXSMSIZE: case SM_CYSMSIZE: return zmfc::kSmallCaption - 2;
    case SM_CYMENU: return 20;
    case SM_CXMIN: return 136;
    case SM_CYMIN: return 39;
    case SM_CXMINTRACK: return 136;
    case SM_CYMINTRACK: return 39;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CXMENUCHECK: case SM_CYMENUCHECK: return 13;
    case SM_CMONITORS: return 1;
    default: return 0;
  }
}
