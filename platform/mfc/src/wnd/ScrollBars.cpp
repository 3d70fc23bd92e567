// A window's own scroll bars: what they hold, and scrolling the client area.
#include "WindowInternals.h"

#include <mfc/Wnd.h>

#include <algorithm>
#include <vector>

namespace {

using zmfc::WindowRecord;

// SB_HORZ and SB_VERT serve as the index into scrollBars. Other values, such as SB_CTL, give null,
// as does an unknown window.
WindowRecord::ScrollBar* scrollBarOf(HWND window, int bar) {
  if (bar != SB_HORZ && bar != SB_VERT) return nullptr;
  WindowRecord* record = zmfc::recordOf(window);
  return record ? &record->scrollBars[bar] : nullptr;
}

// Windows' rules: the page at most the range's size, the position within
// min .. max - page + 1 (max when there is no page).
void keepScrollBarInRange(WindowRecord::ScrollBar& state) {
  // Counted in long long because max - min + 1 can overflow an int. For 0 to 99 with a page of 10
  // the last position is 90; with no page it is 99. The lower bound of min keeps the clamp's
  // limits in order.
  const long long size = static_cast<long long>(state.max) - state.min + 1;
  if (size <= 0) {
    state.page = 0;
  } else if (state.page > size) {
    state.page = static_cast<UINT>(size);
  }
  const long long top =
      std::max<long long>(state.min, static_cast<long long>(state.max) - std::max<long long>(state.page, 1) + 1);
  state.pos = static_cast<int>(std::clamp<long long>(state.pos, state.min, top));
}

void redrawScrollBar(HWND window, BOOL redraw) {
  if (!redraw) return;
  if (WindowRecord* record = zmfc::recordOf(window)) zmfc::invalidateFrame(*record);
}

}  // namespace

int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw) {
  WindowRecord::ScrollBar* state = scrollBarOf(window, bar);
  if (!state || !info) return 0;
  if (info->fMask & SIF_RANGE) {
    state->min = info->nMin;
    // A maximum below the minimum collapses the range to the single value nMin.
    state->max = std::max(info->nMin, info->nMax);
  }
  if (info->fMask & SIF_PAGE) state->page = info->nPage;
  if (info->fMask & SIF_POS) state->pos = info->nPos;
  // Runs after all fields are stored, because the allowed position depends on the new range and
  // page. Even a call that sets only the range or page can therefore move the position, and the
  // returned value is the adjusted one.
  keepScrollBarInRange(*state);
  state->trackPos = state->pos;
  redrawScrollBar(window, redraw);
  return state->pos;
}

BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info) {
  const WindowRecord::ScrollBar* state = scrollBarOf(window, bar);
  // A mask that asks for none of the known fields fails and leaves the structure untouched.
  if (!state || !info || !(info->fMask & SIF_ALL)) return FALSE;
  if (info->fMask & SIF_RANGE) {
    info->nMin = state->min;
    info->nMax = state->max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = state->page;
  if (info->fMask & SIF_POS) info->nPos = state->pos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = state->trackPos;
  return TRUE;
}

int SetScrollPos(HWND window, int bar, int pos, BOOL redraw) {
  WindowRecord::ScrollBar* state = scrollBarOf(window, bar);
  if (!state) return 0;
  // The result is the position before the call, unlike SetScrollInfo, which returns the new one.
  const int before = state->pos;
  state->pos = pos;
  keepScrollBarInRange(*state);
  state->trackPos = state->pos;
  redrawScrollBar(window, redraw);
  return before;
}

int GetScrollPos(HWND window, int bar) {
  const WindowRecord::ScrollBar* state = scrollBarOf(window, bar);
  return state ? state->pos : 0;
}

// No pixels are moved: the area is invalidated and painted again at the program's new scroll
// position. Child windows are shifted only when no rect is given. Their rects count from the
// parent's client area, so adding dx and dy is enough.
BOOL ScrollWindow(HWND window, int dx, int dy, const RECT* rect, const RECT*) {
  WindowRecord* record = zmfc::recordOf(window);
  if (!record) return FALSE;
  if (!rect && (dx || dy)) {
    // Children move by their own positions; a copy, as moving may reorder.
    const std::vector<HWND> children = record->children;
    for (HWND child : children) {
      const WindowRecord* moved = zmfc::recordOf(child);
      if (!moved) continue;
      ::SetWindowPos(child, nullptr, moved->rect.left + dx, moved->rect.top + dy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  // Moving children sends messages that may destroy the window, so it is looked up again.
  if (WindowRecord* still = zmfc::recordOf(window)) zmfc::invalidate(*still, rect, true);
  return TRUE;
}

// ---------------------------------------------------------------- CWnd

BOOL CWnd::SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw) {
  // The bar is checked here because the global function returns a position, whose 0 can't be told
  // from failure.
  if (!scrollBarOf(m_hWnd, bar) || !info) return FALSE;
  ::SetScrollInfo(m_hWnd, bar, info, redraw);
  return TRUE;
}

BOOL CWnd::GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask) {
  if (!info) return FALSE;
  // The caller need not prepare the structure: its size and mask are filled in here.
  info->cbSize = sizeof(SCROLLINFO);
  info->fMask = mask;
  return ::GetScrollInfo(m_hWnd, bar, info);
}

int CWnd::SetScrollPos(int bar, int pos, BOOL redraw) { return ::SetScrollPos(m_hWnd, bar, pos, redraw); }

int CWnd::GetScrollPos(int bar) const { return ::GetScrollPos(m_hWnd, bar); }

void CWnd::ScrollWindow(int dx, int dy, LPCRECT rect, LPCRECT clip) { ::ScrollWindow(m_hWnd, dx, dy, rect, clip); }

void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
