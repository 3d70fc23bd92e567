// Combo boxes: the list, the edit field of drop-down combo boxes, the drop-down.
// Where the documented behaviour leaves details open: setting the text of a
// drop-down combo box clears the selection, a drop-down list refuses
// WM_SETTEXT, and an empty search text matches nothing.
#include "ControlStates.h"
#include "WindowInternals.h"

#include <algorithm>
#include <cwctype>

namespace zmfc {
namespace {

// The kinds are the values 1, 2 and 3 in the low two bits, not separate flags: CBS_DROPDOWNLIST
// holds the bits of both others, so the result must be compared for equality.
DWORD kindOf(const WindowRecord& record) { return record.style & 3; }
bool hasEdit(const WindowRecord& record) { return kindOf(record) != CBS_DROPDOWNLIST; }
// An owner-drawn combo box without CBS_HASSTRINGS has no texts: the lParam it is given for a new
// item is kept as that item's data instead.
bool hasStrings(const WindowRecord& record) {
  return !(record.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (record.style & CBS_HASSTRINGS);
}

std::wstring cased(const WindowRecord& record, std::wstring text) {
  if (record.style & CBS_UPPERCASE)
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  if (record.style & CBS_LOWERCASE)
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return text;
}

// The text the combo box shows: the edit field, or the selected item.
std::wstring shownText(const WindowRecord& record, const ComboBoxState& state) {
  if (hasEdit(record)) return state.editText;
  return state.list.valid(state.list.current) ? state.list.items[static_cast<size_t>(state.list.current)].text
                                              : std::wstring();
}

// An index outside the list clears the selection to -1 and, where there is an edit field, empties
// it. No notification goes out from here; a caller acting for the user sends CBN_SELCHANGE itself,
// and CB_SETCURSEL stays silent.
void select(HWND combo, int index) {
  WindowRecord* record = recordOf(combo);
  ComboBoxState* state = stateOf<ComboBoxState>(combo);
  if (!record || !state) return;
  state->list.current = state->list.valid(index) ? index : -1;
  if (hasEdit(*record)) state->editText = state->list.valid(index) ? state->list.items[static_cast<size_t>(index)].text : L"";
  invalidate(*record, nullptr, true);
}

void paintCombo(HWND combo) {
  WindowRecord* record = recordOf(combo);
  ComboBoxState* state = stateOf<ComboBoxState>(combo);
  if (!record || !state) return;
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(combo, &ps);
  RECT client{};
  ::GetClientRect(combo, &client);
  const bool enabled = !(record->style & WS_DISABLED);
  HBRUSH background = controlColour(combo, hasEdit(*record) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC, dc);
  if (background) ::FillRect(dc, &client, background);
  RECT edge = client;
  ::DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
  const int arrowWidth = kindOf(*record) == CBS_SIMPLE ? 0 : ::GetSystemMetrics(SM_CXVSCROLL);
  // The field lies 2 pixels inside the edge and stops where the arrow begins. With a client 100
  // wide and an arrow of 17, the field runs from 2 to 81 and the arrow from 81 to 98.
  RECT field{client.left + 2, client.top + 2, client.right - 2 - arrowWidth, client.bottom - 2};
  if (record->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
    const int current = state->list.current;
    // With nothing selected the parent is still asked to draw: itemID is then -1 as a UINT and
    // itemData is 0, so its handler must check for that before using either.
    DRAWITEMSTRUCT item{ODT_COMBOBOX, static_cast<UINT>(record->id), static_cast<UINT>(current), ODA_DRAWENTIRE,
                        static_cast<UINT>(ODS_COMBOBOXEDIT | (enabled ? 0 : ODS_DISABLED)), combo, dc, field,
                        state->list.valid(current) ? static_cast<ULONG_PTR>(state->list.items[static_cast<size_t>(current)].data)
                                                   : 0};
    if (record->parent) ::SendMessageW(record->parent, WM_DRAWITEM, record->id, reinterpret_cast<LPARAM>(&item));
  } else {
    drawControlText(dc, shownText(*record, *state), field, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, enabled);
  }
  if (arrowWidth) {
    RECT arrow{client.right - 2 - arrowWidth, client.top + 2, client.right - 2, client.bottom - 2};
    ::DrawFrameControl(dc, &arrow, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (enabled ? 0u : static_cast<UINT>(DFCS_INACTIVE)));
  }
  ::EndPaint(combo, &ps);
}

// CBN_DROPDOWN goes out while the list still counts as closed, which lets the parent fill it
// first; CBN_CLOSEUP follows once the flag is cleared. Asking for the state it already has sends
// nothing.
void setDropped(HWND combo, bool dropped) {
  ComboBoxState* state = stateOf<ComboBoxState>(combo);
  if (!state || state->dropped == dropped) return;
  if (dropped) notifyParent(combo, CBN_DROPDOWN);
  // The parent's handler may have destroyed the combo box, so the earlier pointer can't be trusted
  // after the notification and the state is looked up again.
  if ((state = stateOf<ComboBoxState>(combo)) == nullptr) return;
  state->dropped = dropped;
  if (!dropped) notifyParent(combo, CBN_CLOSEUP);
}

}  // namespace

// Replaces the whole edit text as if the user had typed it. The text is cased first and then cut
// to the limit, where 0 means no limit. A drop-down list has no edit field and ignores the call.
void typeIntoCombo(HWND combo, const std::wstring& text) {
  WindowRecord* record = recordOf(combo);
  ComboBoxState* state = stateOf<ComboBoxState>(combo);
  if (!record || !state || !hasEdit(*record)) return;
  std::wstring typed = cased(*record, text);
  if (state->limit && typed.size() > state->limit) typed.resize(state->limit);
  state->editText = typed;
  // The list follows what is typed only while it is dropped down, as on Windows.
  const int match = state->list.findPrefix(-1, typed.c_str());
  state->list.current = state->dropped ? match : -1;
  invalidate(*record, nullptr, true);
  // The text, the selection and the repaint request are settled before the parent hears of the
  // change, so its handlers read the new values. Nothing after these calls uses record or state,
  // which a handler may have freed.
  notifyParent(combo, CBN_EDITUPDATE);
  notifyParent(combo, CBN_EDITCHANGE);
}

LRESULT ComboBoxProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = recordOf(combo);
  if (!record) return 0;
  // The state is made with the first creation message. Messages that come before it find no state
  // and go to the default procedure below.
  if (message == WM_NCCREATE) {
    auto state = std::make_unique<ComboBoxState>();
    state->list.sorted = (record->style & CBS_SORT) != 0;
    record->control = std::move(state);
    return TRUE;
  }
  ComboBoxState* state = stateOf<ComboBoxState>(combo);
  if (!state) return defaultProcedure(*record, message, wParam, lParam, false);
  ItemList& items = state->list;
  // Keeps the sign, so that a wParam of -1 arrives as -1: no selection for CB_SETCURSEL, the field
  // itself for the item height messages.
  const int index = static_cast<int>(static_cast<intptr_t>(wParam));
  switch (message) {
    case WM_CREATE:
      // A drop-down's window is as high as its field; the height asked for is the list's.
      if (kindOf(*record) != CBS_SIMPLE) {
        // The height must be saved before the window shrinks. A combo box created 100 high with a
        // field of 16 keeps 100 for its list and becomes 22 high. The resize asks for exactly
        // fieldHeight + 6, which WM_WINDOWPOSCHANGING lets through without taking it for a new
        // list height.
        state->droppedHeight = record->rect.bottom - record->rect.top;
        ::SetWindowPos(combo, nullptr, 0, 0, record->rect.right - record->rect.left, state->fieldHeight + 6,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    case WM_WINDOWPOSCHANGING: {
      // As on Windows, a drop-down's new height is its list's; the window
      // stays as high as its field.
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      // A request for 200 with a field of 16 stores 200 for the list and changes cy to 22. A
      // request for 22 itself leaves the list's height alone, as do moves without a size.
      if (kindOf(*record) != CBS_SIMPLE && pos && !(pos->flags & SWP_NOSIZE) && pos->cy != state->fieldHeight + 6) {
        state->droppedHeight = pos->cy;
        pos->cy = state->fieldHeight + 6;
      }
      return defaultProcedure(*record, message, wParam, lParam, false);
    }
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
      // An item gets either a text or data from lParam, never both; an item with a text starts
      // with data 0 until CB_SETITEMDATA. A null text becomes an empty one.
      const LPARAM data = hasStrings(*record) ? 0 : lParam;
      const std::wstring text = hasStrings(*record) && lParam ? cased(*record, reinterpret_cast<LPCWSTR>(lParam)) : L"";
      const int at = message == CB_ADDSTRING ? items.add(text, data) : items.insert(index, text, data);
      if (at < 0) return CB_ERR;
      invalidate(*record, nullptr, true);
      return at;
    }
    case CB_DELETESTRING: {
      const int left = items.remove(index);
      if (left < 0) return CB_ERR;
      invalidate(*record, nullptr, true);
      return left;
    }
    case CB_RESETCONTENT:
      items.clear();
      state->editText.clear();
      invalidate(*record, nullptr, true);
      return CB_OKAY;
    case CB_GETCOUNT:
      return items.count();
    case CB_GETCURSEL:
      return items.current;
    case CB_SETCURSEL:
      select(combo, index);
      // Index -1 clears the selection and still answers CB_ERR, so that answer doesn't mean that
      // nothing changed.
      return items.valid(index) ? index : CB_ERR;
    case CB_GETLBTEXT:
      return items.copyText(index, hasStrings(*record), lParam);
    case CB_GETLBTEXTLEN:
      return items.textLength(index, hasStrings(*record));
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT: {
      auto text = reinterpret_cast<LPCWSTR>(lParam);
      const int found = message == CB_FINDSTRING ? items.findPrefix(index, text) : items.findExact(index, text);
      return found < 0 ? CB_ERR : found;
    }
    case CB_SELECTSTRING: {
      const int found = items.findPrefix(index, reinterpret_cast<LPCWSTR>(lParam));
      if (found < 0) return CB_ERR;  // the selection stays
      select(combo, found);
      return found;
    }
    case CB_SETITEMDATA:
      if (!items.valid(index)) return CB_ERR;
      items.items[static_cast<size_t>(index)].data = lParam;
      return TRUE;
    case CB_GETITEMDATA:
      if (!items.valid(index)) return CB_ERR;
      return items.items[static_cast<size_t>(index)].data;
    case CB_SETDROPPEDWIDTH: {
      const int width = static_cast<int>(static_cast<intptr_t>(wParam));
      // For a combo box 100 wide, 150 is stored and returned; 60 is too narrow, so the list goes
      // back to following the combo box and the answer is 100; 0 changes nothing and only reports
      // the present width.
      if (kindOf(*record) == CBS_SIMPLE || width >= 32768) return CB_ERR;
      const int comboWidth = record->rect.right - record->rect.left;
      if (width >= comboWidth)
        state->droppedWidth = width;
      else if (width)
        state->droppedWidth = 0;
      return state->droppedWidth ? state->droppedWidth : comboWidth;
    }
    case CB_GETDROPPEDWIDTH:
      return state->droppedWidth ? state->droppedWidth : record->rect.right - record->rect.left;
    case CB_SETITEMHEIGHT: {
      const int height = static_cast<int>(lParam);
      if (index == -1) {
        if (height <= 0 || height >= 32768) return CB_ERR;
        // Must be set before the resize: WM_WINDOWPOSCHANGING compares the new height with
        // fieldHeight + 6, and with the old value it would store the field's height as the list's.
        // A height of 20 makes the window 26 high.
        state->fieldHeight = height;
        if (kindOf(*record) != CBS_SIMPLE)
          ::SetWindowPos(combo, nullptr, 0, 0, record->rect.right - record->rect.left, height + 6,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
      }
      if (height <= 0 || height > 255) return CB_ERR;
      // With CBS_OWNERDRAWVARIABLE each item has a height of its own and the index must be valid;
      // otherwise one height serves all rows and the index is ignored.
      if (record->style & CBS_OWNERDRAWVARIABLE) {
        if (!items.valid(index)) return CB_ERR;
        items.items[static_cast<size_t>(index)].height = height;
      } else {
        state->itemHeight = height;
      }
      return 0;
    }
    case CB_GETITEMHEIGHT:
      if (index == -1) return state->fieldHeight;
      if (record->style & CBS_OWNERDRAWVARIABLE) {
        if (!items.valid(index)) return CB_ERR;
        const int h = items.items[static_cast<size_t>(index)].height;
        // A height of 0 means that the item was never given one, so it takes the common height.
        return h ? h : state->itemHeight;
      }
      return state->itemHeight;
    case CB_SHOWDROPDOWN:
      if (kindOf(*record) != CBS_SIMPLE) setDropped(combo, wParam != 0);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return state->dropped;
    case CB_GETDROPPEDCONTROLRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (!rect) return CB_ERR;
      RECT window{};
      ::GetWindowRect(combo, &window);
      // The rectangle is in screen coordinates and covers the field as well as the list. A window
      // from 10 to 32 with a list height of 100 gives a bottom of 132.
      const int width = state->droppedWidth ? state->droppedWidth : window.right - window.left;
      *rect = RECT{window.left, window.top, window.left + width, window.bottom + state->droppedHeight};
      return CB_OKAY;
    }
    case CB_SETEXTENDEDUI:
      state->extendedUi = wParam != 0;
      return CB_OKAY;
    case CB_GETEXTENDEDUI:
      return state->extendedUi;
    case CB_LIMITTEXT:
      if (!hasEdit(*record)) return CB_ERR;
      state->limit = static_cast<UINT>(wParam);
      return TRUE;
    case CB_GETEDITSEL:
      if (!hasEdit(*record)) return CB_ERR;
      // Either pointer may be null. The return value has only 16 bits for each position, so larger
      // ones come back whole only through the pointers.
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = state->selectionStart;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = state->selectionEnd;
      return MAKELRESULT(state->selectionStart, state->selectionEnd);
    case CB_SETEDITSEL: {
      if (!hasEdit(*record)) return CB_ERR;
      const DWORD length = static_cast<DWORD>(state->editText.size());
      // The words are read as signed, and a negative one means the end of the text. For a text of
      // 5 characters, 0 and -1 give the range 0 to 5, and a start of 9 is cut to 5.
      const int start = static_cast<short>(LOWORD(lParam));
      const int end = static_cast<short>(HIWORD(lParam));
      state->selectionStart = start < 0 ? length : std::min<DWORD>(static_cast<DWORD>(start), length);
      state->selectionEnd = end < 0 ? length : std::min<DWORD>(static_cast<DWORD>(end), length);
      return TRUE;
    }
    case WM_SETTEXT:
      if (!hasEdit(*record)) return CB_ERR;
      state->editText = lParam ? cased(*record, reinterpret_cast<LPCWSTR>(lParam)) : L"";
      // Follows the same rule as typing: the selection tracks the text only while the list is
      // dropped down. Unlike typeIntoCombo, this applies no limit and sends no notifications.
      items.current = state->dropped ? items.findPrefix(-1, state->editText.c_str()) : -1;
      invalidate(*record, nullptr, true);
      return TRUE;
    case WM_GETTEXT:
      return copyText(shownText(*record, *state), wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(shownText(*record, *state).size());
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (hasEdit(*record) ? DLGC_HASSETSEL : 0);
    case WM_KEYDOWN: {
      // With an empty list every key is ignored, F4 included, so the keyboard doesn't open it.
      if (items.count() == 0) return 0;
      int next = items.current;
      if (wParam == VK_DOWN) next = std::min(items.current + 1, items.count() - 1);
      if (wParam == VK_UP) next = std::max(items.current - 1, 0);
      if (wParam == VK_F4) {
        setDropped(combo, !state->dropped);
        return 0;
      }
      // Only a real move is reported. On the last of three items VK_DOWN gives min(3, 2), which is
      // the current item, and nothing is sent; with no selection either arrow goes to item 0. The
      // selection is made before CBN_SELCHANGE, so the parent reads the new one.
      if (next != items.current && next >= 0) {
        select(combo, next);
        notifyParent(combo, CBN_SELCHANGE);
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
      ::SetFocus(combo);
      if (kindOf(*record) != CBS_SIMPLE) setDropped(combo, !state->dropped);
      return 0;
    case WM_SETFOCUS:
      notifyParent(combo, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // Closing comes first, so the parent gets CBN_CLOSEUP before CBN_KILLFOCUS.
      if (stateOf<ComboBoxState>(combo) && stateOf<ComboBoxState>(combo)->dropped) setDropped(combo, false);
      notifyParent(combo, CBN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      invalidate(*record, nullptr, true);
      return 0;
    case WM_PAINT:
      paintCombo(combo);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased, because paintCombo fills the client area itself; erasing
      // it here too would flicker.
      return 1;
    default:
      return defaultProcedure(*record, message, wParam, lParam, false);
  }
}

}  // namespace zmfc
