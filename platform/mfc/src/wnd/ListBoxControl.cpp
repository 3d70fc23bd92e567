// List boxes: items, single and multiple selection.
#include "ControlStates.h"
#include "WindowInternals.h"

#include <algorithm>

namespace zmfc {
namespace {

// Both styles count as multiple selection. The answer decides where the selection lives: in each
// item's own `selected` flag when true, in `current` alone when false, so code that reads or sets
// a selection has to ask here first.
bool multiple(const WindowRecord& record) { return (record.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
// A list that isn't owner-drawn holds strings whatever its other styles say; an owner-drawn one
// holds them only with LBS_HASSTRINGS. LB_GETTEXT and LB_GETTEXTLEN must use the same test as
// insertion, or item data would be read as text.
bool listHasStrings(const WindowRecord& record) {
  return !(record.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (record.style & LBS_HASSTRINGS);
}

// Splits the lParam of an insertion into text and item data, of which one is always empty or zero.
// A null pointer in a list with strings gives an empty text instead of being read.
std::wstring textArgument(const WindowRecord& record, LPARAM lParam, LPARAM& data) {
  if (!listHasStrings(record)) {
    data = lParam;  // owner-drawn lists without strings keep the value as item data
    return std::wstring();
  }
  data = 0;
  return lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
}

// Into the given DC when the caller paints double-buffered (WM_PAINT with
// a memory DC as wParam), else into the window.
void paintListBox(HWND list, HDC given) {
  WindowRecord* record = recordOf(list);
  ListBoxState* state = stateOf<ListBoxState>(list);
  if (!record || !state) return;
  PAINTSTRUCT ps;
  HDC dc = given ? given : ::BeginPaint(list, &ps);
  RECT client{};
  ::GetClientRect(list, &client);
  HBRUSH background = controlColour(list, WM_CTLCOLORLISTBOX, dc);
  if (background) ::FillRect(dc, &client, background);
  const bool enabled = !(record->style & WS_DISABLED);
  int y = 0;
  // Starts at the scrolled top and goes on while a row's upper edge is inside the client, so the
  // last row may be cut off at the bottom.
  for (int i = state->topIndex; i < state->list.count() && y < client.bottom; ++i) {
    const ListItem& item = state->list.items[static_cast<size_t>(i)];
    // Painting, itemAt and LB_GETITEMRECT have to apply this same fallback from a zero height, or
    // clicks would land on other rows than those drawn.
    const int h = item.height ? item.height : state->itemHeight;
    RECT row{0, y, client.right, y + h};
    const bool selected = multiple(*record) ? item.selected : i == state->list.current;
    if (record->style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) {
      DRAWITEMSTRUCT draw{ODT_LISTBOX, static_cast<UINT>(record->id), static_cast<UINT>(i), ODA_DRAWENTIRE,
                          selected ? static_cast<UINT>(ODS_SELECTED) : 0u, list, dc, row,
                          static_cast<ULONG_PTR>(item.data)};
      // The parent paints the row while this call runs; `draw` is a local, so the pointer is of no
      // use to it afterwards.
      if (record->parent) ::SendMessageW(record->parent, WM_DRAWITEM, record->id, reinterpret_cast<LPARAM>(&draw));
    } else {
      if (selected) {
        ::FillRect(dc, &row, ::GetSysColorBrush(COLOR_HIGHLIGHT));
        ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
      }
      RECT text{row.left + 2, row.top, row.right, row.bottom};
      drawControlText(dc, item.text, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, enabled);
      // Puts the colour back so that the highlight's text colour doesn't carry over to the next
      // row, which draws on the same DC.
      if (selected) ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    }
    y += h;
  }
  if (!given) ::EndPaint(list, &ps);
}

// Walks the rows from the top index, adding up heights, because they may differ from item to item.
// With rows of 16 pixels and top index 3, y = 20 falls in 16 to 31 and gives item 4. A y above the
// client or below the last item gives -1; x plays no part.
int itemAt(const ListBoxState& state, int y) {
  int top = 0;
  for (int i = state.topIndex; i < state.list.count(); ++i) {
    const ListItem& item = state.list.items[static_cast<size_t>(i)];
    const int h = item.height ? item.height : state.itemHeight;
    if (y >= top && y < top + h) return i;
    top += h;
  }
  return -1;
}

}  // namespace

LRESULT ListBoxProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = recordOf(list);
  if (!record) return 0;
  if (message == WM_NCCREATE) {
    auto state = std::make_unique<ListBoxState>();
    // LBS_SORT is read here once, at creation; changing the style later doesn't change how
    // LB_ADDSTRING places items.
    state->list.sorted = (record->style & LBS_SORT) != 0;
    record->control = std::move(state);
    return TRUE;
  }
  ListBoxState* state = stateOf<ListBoxState>(list);
  if (!state) return defaultProcedure(*record, message, wParam, lParam, false);
  ItemList& items = state->list;
  // For many messages wParam is an item index; going through intptr_t keeps its sign, so a -1 from
  // the caller arrives as -1. Other messages carry a flag or a buffer size there, and their cases
  // read it as such.
  const int index = static_cast<int>(static_cast<intptr_t>(wParam));
  auto changed = [&]() { invalidate(*record, nullptr, true); };
  switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      LPARAM data = 0;
      const std::wstring text = textArgument(*record, lParam, data);
      // Only LB_ADDSTRING follows the sort order; LB_INSERTSTRING puts the item where wParam says,
      // even in a sorted list, with -1 for the end.
      const int at = message == LB_ADDSTRING ? items.add(text, data) : items.insert(index, text, data);
      if (at < 0) return LB_ERR;
      changed();
      return at;
    }
    case LB_DELETESTRING: {
      const int left = items.remove(index);
      if (left < 0) return LB_ERR;
      changed();
      return left;
    }
    case LB_RESETCONTENT:
      items.clear();
      state->topIndex = 0;
      changed();
      return LB_OKAY;
    case LB_GETCOUNT:
      return items.count();
    case LB_GETTEXT:
      return items.copyText(index, listHasStrings(*record), lParam);
    case LB_GETTEXTLEN:
      return items.textLength(index, listHasStrings(*record));
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
      auto text = reinterpret_cast<LPCWSTR>(lParam);
      const int found = message == LB_FINDSTRING ? items.findPrefix(index, text) : items.findExact(index, text);
      return found < 0 ? LB_ERR : found;
    }
    case LB_SELECTSTRING: {
      if (multiple(*record)) return LB_ERR;
      const int found = items.findPrefix(index, reinterpret_cast<LPCWSTR>(lParam));
      if (found < 0) return LB_ERR;
      items.current = found;
      changed();
      return found;
    }
    case LB_SETCURSEL:
      if (multiple(*record)) return LB_ERR;
      // An index outside the list, -1 included, clears the selection. The answer is then LB_ERR
      // even though the clearing has taken place.
      items.current = items.valid(index) ? index : -1;
      changed();
      return items.valid(index) ? index : LB_ERR;
    case LB_GETCURSEL:
      if (multiple(*record)) return items.current;  // the caret item
      return items.current;
    case LB_SETSEL: {
      if (!multiple(*record)) return LB_ERR;
      // This message has its arguments the other way round: lParam is the item and wParam the new
      // state. Item -1 means the whole list and leaves the caret where it was, while a single item
      // also takes the caret.
      const int at = static_cast<int>(lParam);
      if (at == -1) {
        for (ListItem& item : items.items) item.selected = wParam != 0;
      } else {
        if (!items.valid(at)) return LB_ERR;
        items.items[static_cast<size_t>(at)].selected = wParam != 0;
        items.current = at;
      }
      changed();
      return 0;
    }
    case LB_GETSEL:
      if (!items.valid(index)) return LB_ERR;
      return multiple(*record) ? (items.items[static_cast<size_t>(index)].selected ? 1 : 0)
                               : (index == items.current ? 1 : 0);
    case LB_GETSELCOUNT:
      if (!multiple(*record)) return LB_ERR;
      return std::count_if(items.items.begin(), items.items.end(), [](const ListItem& i) { return i.selected; });
    case LB_GETSELITEMS: {
      if (!multiple(*record)) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lParam);
      int copied = 0;
      // wParam is the room in the caller's array, counted in ints. Copying stops when it is full,
      // so with room for 2 and items 1, 4 and 6 selected the answer is 2 and the array holds 1 and
      // 4.
      for (int i = 0; i < items.count() && copied < index && out; ++i)
        if (items.items[static_cast<size_t>(i)].selected) out[copied++] = i;
      return copied;
    }
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: {
      if (!multiple(*record)) return LB_ERR;
      // The two messages pack their arguments differently. LB_SELITEMRANGE has the state in wParam
      // and both ends in lParam's words; the EX form has one end in each parameter and tells the
      // state by their order: 2 to 5 selects these items, 5 to 2 deselects them.
      int first = message == LB_SELITEMRANGE ? LOWORD(lParam) : index;
      int last = message == LB_SELITEMRANGE ? HIWORD(lParam) : static_cast<int>(lParam);
      const bool select = message == LB_SELITEMRANGE ? wParam != 0 : first <= last;
      // `select` has to be worked out before this swap, since the swap loses the order it depends
      // on.
      if (first > last) std::swap(first, last);
      // Ends beyond the list are cut off without an error: 7 to 20 in a list of 10 touches items
      // 7, 8 and 9.
      for (int i = std::max(first, 0); i <= last && i < items.count(); ++i)
        items.items[static_cast<size_t>(i)].selected = select;
      changed();
      return 0;
    }
    case LB_SETITEMDATA:
      if (!items.valid(index)) return LB_ERR;
      items.items[static_cast<size_t>(index)].data = lParam;
      return TRUE;
    case LB_GETITEMDATA:
      if (!items.valid(index)) return LB_ERR;
      return items.items[static_cast<size_t>(index)].data;
    case LB_SETITEMHEIGHT: {
      const int height = LOWORD(lParam);
      if (height <= 0 || height > 255) return LB_ERR;
      // Only variable owner-drawn lists store a height per item; in the others the index is
      // ignored and the height is the whole list's.
      if (record->style & LBS_OWNERDRAWVARIABLE) {
        if (!items.valid(index)) return LB_ERR;
        items.items[static_cast<size_t>(index)].height = height;
      } else {
        state->itemHeight = height;
      }
      changed();
      return LB_OKAY;
    }
    case LB_GETITEMHEIGHT:
      if (record->style & LBS_OWNERDRAWVARIABLE) {
        if (!items.valid(index)) return LB_ERR;
        const int h = items.items[static_cast<size_t>(index)].height;
        return h ? h : state->itemHeight;
      }
      return state->itemHeight;
    case LB_SETTOPINDEX:
      // Index 0 is accepted for an empty list too, so that a caller can reset the scroll position
      // without checking the count.
      if (!items.valid(index) && !(index == 0 && items.count() == 0)) return LB_ERR;
      state->topIndex = index;
      changed();
      return 0;
    case LB_GETTOPINDEX:
      return state->topIndex;
    case LB_SETHORIZONTALEXTENT:
      state->horizontalExtent = static_cast<int>(wParam);
      return 0;
    case LB_GETHORIZONTALEXTENT:
      return state->horizontalExtent;
    case LB_SETCARETINDEX:
      if (!items.valid(index)) return LB_ERR;
      // In a single-selection list `current` is the selection itself, so moving the caret there
      // would change what is selected; the message succeeds without effect.
      if (multiple(*record)) items.current = index;
      return 0;
    case LB_GETCARETINDEX:
      return items.current;
    case LB_SETANCHORINDEX:
      if (!items.valid(index)) return LB_ERR;
      state->anchor = index;
      return 0;
    case LB_GETANCHORINDEX:
      return state->anchor;
    case LB_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (!items.valid(index) || !rect) return LB_ERR;
      RECT client{};
      ::GetClientRect(list, &client);
      int y = 0;
      // One of these two loops does nothing: the first adds the heights between the top index and
      // a later item, the second subtracts them for an item scrolled off above. With 16-pixel rows
      // and top index 2, item 5 starts at 48 and item 0 at -32.
      for (int i = state->topIndex; i < index; ++i) {
        const int h = items.items[static_cast<size_t>(i)].height;
        y += h ? h : state->itemHeight;
      }
      for (int i = index; i < state->topIndex; ++i) {
        const int h = items.items[static_cast<size_t>(i)].height;
        y -= h ? h : state->itemHeight;
      }
      const int h = items.items[static_cast<size_t>(index)].height;
      *rect = RECT{0, y, client.right, y + (h ? h : state->itemHeight)};
      return 0;
    }
    case LB_ITEMFROMPOINT: {
      const int at = itemAt(*state, GET_Y_LPARAM(lParam));
      // The high word is 1 when the point is on no item, and the low word then names the last
      // item. In a list of 5, a point below the rows gives 4 with 1 in the high word.
      return at < 0 ? MAKELRESULT(static_cast<WORD>(std::max(items.count() - 1, 0)), 1) : MAKELRESULT(at, 0);
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      ::SetFocus(list);
      const int at = itemAt(*state, GET_Y_LPARAM(lParam));
      // A press below the last item takes the focus but leaves the selection alone and tells the
      // parent nothing.
      if (at < 0) return 0;
      if (multiple(*record)) {
        // Both multiple-selection styles toggle the one item here; Shift and Ctrl are not
        // consulted.
        items.items[static_cast<size_t>(at)].selected = !items.items[static_cast<size_t>(at)].selected;
        items.current = at;
      } else {
        items.current = at;
      }
      changed();
      if (record->style & LBS_NOTIFY)
        notifyParent(list, message == WM_LBUTTONDBLCLK ? static_cast<UINT>(LBN_DBLCLK) : static_cast<UINT>(LBN_SELCHANGE));
      return 0;
    }
    case WM_KEYDOWN: {
      if (multiple(*record) || items.count() == 0) return 0;
      // With nothing selected `current` is -1, so both Down (-1 + 1) and Up (raised to 0) go to
      // the first item. At either end `next` equals `current`, and the parent hears nothing.
      int next = items.current;
      if (wParam == VK_DOWN) next = std::min(items.current + 1, items.count() - 1);
      if (wParam == VK_UP) next = std::max(items.current - 1, 0);
      if (wParam == VK_HOME) next = 0;
      if (wParam == VK_END) next = items.count() - 1;
      if (next != items.current) {
        items.current = next;
        changed();
        if (record->style & LBS_NOTIFY) notifyParent(list, LBN_SELCHANGE);
      }
      return 0;
    }
    case WM_SETFOCUS:
      if (record->style & LBS_NOTIFY) notifyParent(list, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (record->style & LBS_NOTIFY) notifyParent(list, LBN_KILLFOCUS);
      return 0;
    case WM_PAINT:
      paintListBox(list, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      // Claims the erasing as done, since painting fills the client itself; erasing first would
      // only add flicker.
      return 1;
    default:
      return defaultProcedure(*record, message, wParam, lParam, false);
  }
}

}  // namespace zmfc
