// Tab controls: items in one row along the top, the current tab, the display area.
// Layout: tabs start at (2, 2) and are 18 pixels high (or TCM_SETITEMSIZE's
// height); a tab is its text's width plus 6 pixels on each side (or the
// fixed width of TCS_FIXEDWIDTH); the display area is the client area less
// 4 pixels on the left, right and bottom and less the tab row and 2 pixels
// at the top. TCS_BOTTOM and TCS_MULTILINE lay out the same way.
#include "ControlStates.h"
#include "WindowInternals.h"

#include <algorithm>

namespace zmfc {
namespace {

// Also the x at which tabRects starts the first tab.
constexpr int kRowTop = 2;
constexpr int kDefaultHeight = 18;
constexpr int kPadding = 6;
constexpr int kMargin = 4;

int rowHeight(const TabState& state) { return state.itemSize.cy > 0 ? state.itemSize.cy : kDefaultHeight; }
// Top of the display area: 2 + 18 + 2 = 22 with the default height. paintTab and TCM_ADJUSTRECT
// both use it, so the drawn frame and the reported area stay in step.
int displayTop(const TabState& state) { return kRowTop + rowHeight(state) + 2; }

// Fills only the fields the caller asked for in mask. Text goes into the caller's own buffer,
// limited by cchTextMax; with no buffer or no room it is skipped. State bits outside dwStateMask
// come back as 0.
void copyTabItem(const TabItem& item, TCITEMW& out) {
  if (out.mask & TCIF_TEXT) {
    if (out.pszText && out.cchTextMax > 0)
      copyText(item.text, static_cast<WPARAM>(out.cchTextMax), reinterpret_cast<LPARAM>(out.pszText));
  }
  if (out.mask & TCIF_IMAGE) out.iImage = item.image;
  if (out.mask & TCIF_PARAM) out.lParam = item.param;
  if (out.mask & TCIF_STATE) out.dwState = item.state & out.dwStateMask;
}

// The reverse of copyTabItem: fields not named in mask keep their value, and so does the text when
// the pointer is null or LPSTR_TEXTCALLBACKW. State bits are merged: an old state of 3 with a
// dwStateMask of 2 and a dwState of 0 becomes 1.
void applyTabItem(const TCITEMW& in, TabItem& item) {
  if ((in.mask & TCIF_TEXT) && in.pszText && in.pszText != LPSTR_TEXTCALLBACKW) item.text = in.pszText;
  if (in.mask & TCIF_IMAGE) item.image = in.iImage;
  if (in.mask & TCIF_PARAM) item.param = in.lParam;
  if (in.mask & TCIF_STATE) item.state = (item.state & ~in.dwStateMask) | (in.dwState & in.dwStateMask);
}

// Index of the tab under the point, or -1. PtInRect leaves out the right and bottom edges, so the
// x shared by two neighbours belongs to the right one. The rectangles are those of tabRects,
// without the 2 pixels by which paintTab enlarges the current tab.
int tabHitTest(HWND tab, POINT point) {
  const std::vector<RECT> rects = tabRects(tab);
  for (size_t i = 0; i < rects.size(); ++i)
    if (::PtInRect(&rects[i], point)) return static_cast<int>(i);
  return -1;
}

// The user picks a tab: the parent may refuse (TCN_SELCHANGING), then hears TCN_SELCHANGE.
void userSelect(HWND tab, int index) {
  TabState* state = stateOf<TabState>(tab);
  if (!state || index < 0 || index >= static_cast<int>(state->items.size()) || index == state->current) return;
  NMHDR changing{nullptr, 0, TCN_SELCHANGING};
  if (notifyParent(tab, changing)) return;
  // The parent's handler ran in between and may have removed tabs or destroyed the control, so the
  // state is looked up and the index checked a second time.
  state = stateOf<TabState>(tab);
  if (!state || index >= static_cast<int>(state->items.size())) return;
  state->current = state->focus = index;
  if (WindowRecord* record = recordOf(tab)) invalidate(*record, nullptr, true);
  // Sent only after current has changed, so a handler that asks TCM_GETCURSEL gets the new tab.
  NMHDR change{nullptr, 0, TCN_SELCHANGE};
  notifyParent(tab, change);
}

void paintTab(HWND tab) {
  WindowRecord* record = recordOf(tab);
  TabState* state = stateOf<TabState>(tab);
  if (!record || !state) return;
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(tab, &ps);
  RECT client{};
  ::GetClientRect(tab, &client);
  ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
  // The frame begins at the lower edge of the tabs, 2 pixels above the display area: at 20 with
  // the default height.
  RECT display{client.left, displayTop(*state) - 2, client.right, client.bottom};
  ::DrawEdge(dc, &display, EDGE_RAISED, BF_RECT);
  const std::vector<RECT> rects = tabRects(tab);
  const bool enabled = !(record->style & WS_DISABLED);
  for (size_t i = 0; i < rects.size(); ++i) {
    RECT r = rects[i];
    // Grown by 2 pixels, the current tab reaches down over the frame's top edge. As no bottom edge
    // is drawn, it looks joined to the display area.
    if (static_cast<int>(i) == state->current) ::InflateRect(&r, 2, 2);
    ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawEdge(dc, &r, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
    drawControlText(dc, state->items[i].text, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE, enabled);
  }
  ::EndPaint(tab, &ps);
}

}  // namespace

// Works the rectangles out afresh on each call from the items, their texts and the style, so there
// is no cached layout to keep up to date. The order matches state->items, and the result is empty
// for a window without tab state. Texts 30 and 50 wide give widths of 42 and 62, so the tabs span
// 2 to 44 and 44 to 106.
std::vector<RECT> tabRects(HWND tab) {
  std::vector<RECT> rects;
  WindowRecord* record = recordOf(tab);
  TabState* state = stateOf<TabState>(tab);
  if (!record || !state) return rects;
  HDC dc = ::GetDC(tab);
  int x = kRowTop;
  for (const TabItem& item : state->items) {
    int width = 0;
    // A fixed width ignores both the text and minWidth. If no width has been set, the tab is
    // measured like the others.
    if ((record->style & TCS_FIXEDWIDTH) && state->itemSize.cx > 0) {
      width = state->itemSize.cx;
    } else {
      SIZE extent{};
      ::GetTextExtentPoint32W(dc, item.text.c_str(), static_cast<int>(item.text.size()), &extent);
      width = extent.cx + 2 * kPadding;
      if (state->minWidth > 0) width = std::max(width, state->minWidth);
    }
    rects.push_back(RECT{x, kRowTop, x + width, kRowTop + rowHeight(*state)});
    x += width;
  }
  ::ReleaseDC(tab, dc);
  return rects;
}

LRESULT TabControlProc(HWND tab, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = recordOf(tab);
  if (!record) return 0;
  // Handled before the state test below, since this message is what creates the state.
  if (message == WM_NCCREATE) {
    record->control = std::make_unique<TabState>();
    return TRUE;
  }
  TabState* state = stateOf<TabState>(tab);
  if (!state) return defaultProcedure(*record, message, wParam, lParam, false);
  // Going through intptr_t keeps the sign, so a sender's -1 stays -1 and fails the range checks
  // below. Messages that carry something else in wParam don't use index.
  const int index = static_cast<int>(static_cast<intptr_t>(wParam));
  // Taken before the message changes anything: in TCM_INSERTITEMW it is the number of tabs before
  // the insertion.
  const int count = static_cast<int>(state->items.size());
  switch (message) {
    case TCM_GETITEMCOUNT:
      return count;
    case TCM_INSERTITEMW: {
      const auto* in = reinterpret_cast<const TCITEMW*>(lParam);
      if (!in || index < 0) return -1;
      // An index past the end appends: 99 with three tabs becomes 3, which is also the value
      // returned.
      const int at = std::min(index, count);
      TabItem item;
      applyTabItem(*in, item);
      state->items.insert(state->items.begin() + at, item);
      // The first tab is the current one; later insertions before it move it along.
      if (state->current < 0)
        state->current = 0;
      else if (at <= state->current && count > 0)
        ++state->current;
      invalidate(*record, nullptr, true);
      return at;
    }
    case TCM_DELETEITEM:
      if (index < 0 || index >= count) return FALSE;
      // The current mark stays on the same tab: with current at 2, deleting tab 0 makes it 1.
      // Deleting the current tab itself leaves none current, and the parent isn't notified.
      state->items.erase(state->items.begin() + index);
      if (index == state->current)
        state->current = -1;
      else if (index < state->current)
        --state->current;
      if (state->focus >= static_cast<int>(state->items.size())) state->focus = -1;
      invalidate(*record, nullptr, true);
      return TRUE;
    case TCM_DELETEALLITEMS:
      state->items.clear();
      state->current = state->focus = -1;
      invalidate(*record, nullptr, true);
      return TRUE;
    case TCM_GETITEMW: {
      auto* out = reinterpret_cast<TCITEMW*>(lParam);
      if (!out || index < 0 || index >= count) return FALSE;
      copyTabItem(state->items[static_cast<size_t>(index)], *out);
      return TRUE;
    }
    case TCM_SETITEMW: {
      const auto* in = reinterpret_cast<const TCITEMW*>(lParam);
      if (!in || index < 0 || index >= count) return FALSE;
      applyTabItem(*in, state->items[static_cast<size_t>(index)]);
      invalidate(*record, nullptr, true);
      return TRUE;
    }
    case TCM_GETCURSEL:
      return state->current;
    case TCM_SETCURSEL: {
      if (index < 0 || index >= count) return -1;
      // Unlike userSelect, this neither asks nor notifies the parent. The answer is the previous
      // index, -1 if there was none.
      const int old = state->current;
      state->current = state->focus = index;
      invalidate(*record, nullptr, true);
      return old;
    }
    case TCM_GETCURFOCUS:
      return state->focus >= 0 ? state->focus : state->current;
    case TCM_SETCURFOCUS:
      if (index >= 0 && index < count) {
        // Goes the user's way, so the parent gets the notifications and may refuse. They can end
        // with the control destroyed, hence the new lookup on the next line.
        if (index != state->current) userSelect(tab, index);
        if (TabState* s = stateOf<TabState>(tab)) s->focus = index;
      }
      return 0;
    case TCM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      const std::vector<RECT> rects = tabRects(tab);
      if (!rect || index < 0 || index >= static_cast<int>(rects.size())) return FALSE;
      *rect = rects[static_cast<size_t>(index)];
      return TRUE;
    }
    case TCM_ADJUSTRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (!rect) return 0;
      // The two directions undo each other. With the default height a 200 by 100 window rectangle
      // at the origin gives the display area (4, 22)-(196, 96), and that gives back (0, 0)-(200,
      // 100).
      if (wParam) {  // display area to window rectangle
        rect->left -= kMargin;
        rect->right += kMargin;
        rect->bottom += kMargin;
        rect->top -= displayTop(*state);
      } else {
        rect->left += kMargin;
        rect->right -= kMargin;
        rect->bottom -= kMargin;
        rect->top += displayTop(*state);
      }
      return 0;
    }
    case TCM_HITTEST: {
      auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
      if (!info) return -1;
      const int at = tabHitTest(tab, info->pt);
      info->flags = at < 0 ? TCHT_NOWHERE : TCHT_ONITEMLABEL;
      return at;
    }
    case TCM_SETITEMSIZE: {
      const SIZE old = state->itemSize;
      // Width is in the low word and height in the high word, as in the value returned. Zero
      // switches back to the default: measured widths or a height of 18.
      state->itemSize = SIZE{LOWORD(lParam), HIWORD(lParam)};
      invalidate(*record, nullptr, true);
      return MAKELRESULT(static_cast<WORD>(old.cx), static_cast<WORD>(old.cy));
    }
    case TCM_SETMINTABWIDTH: {
      const int old = state->minWidth;
      // Zero or less means no minimum, because tabRects applies it only when it is positive.
      state->minWidth = static_cast<int>(lParam);
      return old;
    }
    case TCM_GETROWCOUNT:
      return count ? 1 : 0;
    case TCM_SETIMAGELIST: {
      HIMAGELIST old = state->images;
      state->images = reinterpret_cast<HIMAGELIST>(lParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case TCM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(state->images);
    case WM_LBUTTONDOWN: {
      // Looked up before SetFocus, whose messages can run other handlers; userSelect checks the
      // index again before using it.
      const int at = tabHitTest(tab, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (!(record->style & TCS_FOCUSNEVER)) ::SetFocus(tab);
      if (at >= 0) userSelect(tab, at);
      return 0;
    }
    case WM_KEYDOWN:
      // The arrows stop at both ends instead of wrapping round. With no current tab (-1), left
      // does nothing and right picks tab 0.
      if (wParam == VK_LEFT && state->current > 0) userSelect(tab, state->current - 1);
      if (wParam == VK_RIGHT && state->current + 1 < count) userSelect(tab, state->current + 1);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_PAINT:
      paintTab(tab);
      return 0;
    case WM_ERASEBKGND:
      // paintTab fills the whole client area, so nothing has to be erased first.
      return 1;
    default:
      return defaultProcedure(*record, message, wParam, lParam, false);
  }
}

}  // namespace zmfc
