// Push buttons, check boxes, radio buttons and group boxes.
#include "ControlStates.h"
#include "WindowInternals.h"

#include <algorithm>

namespace zmfc {
namespace {

// The type is a number in the low style bits, not a set of flags, so it is compared for equality.
DWORD typeOf(const WindowRecord& record) { return record.style & BS_TYPEMASK; }

bool isCheckBox(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}
bool isRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool isPush(DWORD type) { return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_USERBUTTON; }

// The check values run 0, 1, 2, so the highest one allowed can serve as a limit.
UINT highestCheck(DWORD type) {
  if (type == BS_3STATE || type == BS_AUTO3STATE) return BST_INDETERMINATE;
  return (isCheckBox(type) || isRadio(type)) ? BST_CHECKED : BST_UNCHECKED;
}

// Changes the check mark without telling the parent; only click sends BN_CLICKED. Buttons that
// cannot be checked are left alone.
void setCheck(HWND button, UINT check) {
  WindowRecord* record = recordOf(button);
  ButtonState* state = stateOf<ButtonState>(button);
  if (!record || !state) return;
  const DWORD type = typeOf(*record);
  if (!isCheckBox(type) && !isRadio(type)) return;
  // A request for BST_INDETERMINATE on a two-state box, 2, becomes BST_CHECKED, 1.
  check = check > highestCheck(type) ? highestCheck(type) : check;
  if (isRadio(type)) {
    // A checked radio button is its group's tab stop, as on Windows.
    if (check)
      record->style |= WS_TABSTOP;
    else
      record->style &= ~WS_TABSTOP;
  }
  if (state->check != check) {
    state->check = check;
    invalidate(*record, nullptr, true);
  }
}

// The other automatic radio buttons of the button's group are unchecked.
void checkAutoRadio(HWND button) {
  WindowRecord* record = recordOf(button);
  if (!record || !record->parent) return;
  // The group runs from the nearest sibling with WS_GROUP, at or before the button, up to the next
  // one that has it. With A, B, C, D and the style on A and D, clicking C unchecks A and B, checks
  // C and leaves D alone.
  const std::vector<HWND> siblings = siblingsOf(*record);
  auto at = std::find(siblings.begin(), siblings.end(), button);
  auto group = [](HWND w) { return (static_cast<DWORD>(::GetWindowLongW(w, GWL_STYLE)) & WS_GROUP) != 0; };
  auto begin = at;
  while (begin != siblings.begin() && !group(*begin)) --begin;
  // Starts past the button, so its own WS_GROUP does not end the group.
  auto end = at + 1;
  while (end != siblings.end() && !group(*end)) ++end;
  for (auto it = begin; it != end; ++it) {
    WindowRecord* other = recordOf(*it);
    // Labels, other controls and radio buttons that are not automatic may sit within the group and
    // keep their state.
    if (!other || !sameClass(*other, L"Button") || typeOf(*other) != BS_AUTORADIOBUTTON) continue;
    setCheck(*it, *it == button ? BST_CHECKED : BST_UNCHECKED);
  }
}

// Applies the automatic change first and notifies last, so a handler that asks for the check state
// gets the new one. Types without automatic behaviour just notify, leaving the change to the
// parent.
void click(HWND button) {
  WindowRecord* record = recordOf(button);
  ButtonState* state = stateOf<ButtonState>(button);
  if (!record || !state) return;
  switch (typeOf(*record)) {
    case BS_AUTOCHECKBOX:
      setCheck(button, state->check ? BST_UNCHECKED : BST_CHECKED);
      break;
    case BS_AUTO3STATE:
      // Cycles through unchecked, checked and indeterminate: 0, 1, 2, then 0 again.
      setCheck(button, (state->check + 1) % 3);
      break;
    case BS_AUTORADIOBUTTON:
      checkAutoRadio(button);
      break;
    default:
      break;
  }
  notifyParent(button, BN_CLICKED);
}

void paint(HWND button) {
  WindowRecord* record = recordOf(button);
  ButtonState* state = stateOf<ButtonState>(button);
  if (!record || !state) return;
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(button, &ps);
  RECT client{};
  ::GetClientRect(button, &client);
  const DWORD type = typeOf(*record);
  const bool enabled = !(record->style & WS_DISABLED);
  // The parent draws this type; the button only passes on its state, area and device context.
  if (type == BS_OWNERDRAW) {
    DRAWITEMSTRUCT item{ODT_BUTTON, static_cast<UINT>(record->id), 0, ODA_DRAWENTIRE, 0, button, dc, client, 0};
    if (state->pushed) item.itemState |= ODS_SELECTED;
    if (state->focused) item.itemState |= ODS_FOCUS;
    if (!enabled) item.itemState |= ODS_DISABLED;
    if (record->parent) ::SendMessageW(record->parent, WM_DRAWITEM, record->id, reinterpret_cast<LPARAM>(&item));
  } else if (isPush(type)) {
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = client;
    ::DrawEdge(dc, &edge, state->pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    if (type == BS_DEFPUSHBUTTON) ::FrameRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOWFRAME));
    drawControlText(dc, record->text, client, DT_CENTER | DT_VCENTER | DT_SINGLELINE, enabled);
  } else {
    HBRUSH background = controlColour(button, WM_CTLCOLORSTATIC, dc);
    if (background) ::FillRect(dc, &client, background);
    if (type == BS_GROUPBOX) {
      // The frame starts 6 pixels down, so its top edge runs behind the 14-pixel caption.
      RECT frame{client.left, client.top + 6, client.right, client.bottom};
      ::DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
      RECT caption{client.left + 8, client.top, client.right - 8, client.top + 14};
      drawControlText(dc, record->text, caption, DT_LEFT | DT_SINGLELINE, enabled);
    } else {
      const int box = 13;
      // Centres the mark vertically: a client height of 21 leaves 8 pixels, so it starts at 4.
      const int top = (client.bottom - client.top - box) / 2;
      RECT mark{client.left, top, client.left + box, top + box};
      UINT look = isRadio(type) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
      if (type == BS_3STATE || type == BS_AUTO3STATE) look = state->check == BST_INDETERMINATE ? DFCS_BUTTON3STATE : look;
      // The indeterminate state is nonzero as well and also gets this flag.
      if (state->check) look |= DFCS_CHECKED;
      if (!enabled) look |= DFCS_INACTIVE;
      ::DrawFrameControl(dc, &mark, DFC_BUTTON, look);
      RECT text{client.left + box + 4, client.top, client.right, client.bottom};
      drawControlText(dc, record->text, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, enabled);
    }
  }
  ::EndPaint(button, &ps);
}

}  // namespace

// Handles the messages of one button window. Mouse and keyboard only set or clear pushed, and a
// completed press ends in click. Changes of state ask for a repaint, and the drawing happens in
// WM_PAINT.
LRESULT ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = recordOf(button);
  if (!record) return 0;
  ButtonState* state = stateOf<ButtonState>(button);
  const DWORD type = typeOf(*record);
  switch (message) {
    case WM_NCCREATE:
      // The state exists only from here on, so the other messages test it for null.
      record->control = std::make_unique<ButtonState>();
      return TRUE;
    case BM_GETCHECK:
      return state && (isCheckBox(type) || isRadio(type)) ? state->check : BST_UNCHECKED;
    case BM_SETCHECK:
      setCheck(button, static_cast<UINT>(wParam));
      return 0;
    case BM_GETSTATE:
      if (!state) return 0;
      // Check value and flags use separate bits: checked with focus is 1 | 8, or 9.
      return state->check | (state->pushed ? BST_PUSHED : 0) | (state->focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
      if (state && state->pushed != (wParam != 0)) {
        state->pushed = wParam != 0;
        invalidate(*record, nullptr, true);
      }
      return 0;
    case BM_SETSTYLE:
      // Only the type bits are replaced; the window styles and other button styles stay.
      record->style = (record->style & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
      if (LOWORD(lParam)) invalidate(*record, nullptr, true);
      return 0;
    case BM_CLICK: {
      if (!::IsWindowEnabled(button)) return 0;
      // A click is a press and a release at the middle, so subclasses see the mouse.
      RECT client{};
      ::GetClientRect(button, &client);
      // The client area starts at 0, 0, so half its right and bottom edges is the middle. The
      // release therefore lands inside and counts as a click.
      const LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
      ::SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, middle);
      ::SendMessageW(button, WM_LBUTTONUP, 0, middle);
      return 0;
    }
    case BM_SETIMAGE: {
      if (!state) return 0;
      HANDLE old = state->image;
      // The handle is stored as it is, and the previous one goes back to the caller without being
      // freed here.
      state->image = reinterpret_cast<HANDLE>(lParam);
      state->imageType = wParam;
      invalidate(*record, nullptr, true);
      return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE:
      return state ? reinterpret_cast<LRESULT>(state->image) : 0;
    // Tells the dialog code how to treat the button, such as which one is the default and which
    // belong to a radio group.
    case WM_GETDLGCODE:
      if (isRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (isPush(type) || type == BS_OWNERDRAW) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      return DLGC_BUTTON;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (type == BS_GROUPBOX || !state) return 0;
      // Only these types report a double click. For others it is a second press, so two quick
      // clicks on an automatic check box toggle it twice.
      if (message == WM_LBUTTONDBLCLK && (isRadio(type) || (record->style & BS_NOTIFY) || type == BS_OWNERDRAW)) {
        notifyParent(button, BN_DOUBLECLICKED);
        return 0;
      }
      // Capture makes the release arrive here even when the mouse has left the button.
      state->pushed = true;
      ::SetCapture(button);
      ::SetFocus(button);
      invalidate(*record, nullptr, true);
      return 0;
    case WM_LBUTTONUP: {
      // A release without a press that began here is ignored.
      if (!state || !state->pushed) return 0;
      state->pushed = false;
      if (::GetCapture() == button) ::ReleaseCapture();
      invalidate(*record, nullptr, true);
      RECT client{};
      ::GetClientRect(button, &client);
      // Letting go outside the button cancels the press. Nothing uses the record after click,
      // whose notification may have destroyed the window.
      if (::PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) click(button);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && state && type != BS_GROUPBOX) {
        state->pushed = true;
        invalidate(*record, nullptr, true);
      }
      return 0;
    case WM_KEYUP:
      // Space clicks on release, and only if the press is still pending.
      if (wParam == VK_SPACE && state && state->pushed) {
        state->pushed = false;
        click(button);
      }
      return 0;
    case WM_SETFOCUS:
      if (state) state->focused = true;
      invalidate(*record, nullptr, true);
      if (record->style & BS_NOTIFY) notifyParent(button, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (state) {
        state->focused = false;
        // Losing the focus cancels a press, so a later release of mouse or space does not click.
        state->pushed = false;
      }
      if (recordOf(button)) invalidate(*recordOf(button), nullptr, true);
      if (record->style & BS_NOTIFY) notifyParent(button, BN_KILLFOCUS);
      return 0;
    case WM_SETTEXT:
    case WM_ENABLE: {
      // The default procedure goes first, so the repaint shows the new text or enabled state.
      const LRESULT result = defaultProcedure(*record, message, wParam, lParam, false);
      invalidate(*record, nullptr, true);
      return result;
    }
    case WM_PAINT:
      paint(button);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painted whole by WM_PAINT
    default:
      return defaultProcedure(*record, message, wParam, lParam, false);
  }
}

}  // namespace zmfc
