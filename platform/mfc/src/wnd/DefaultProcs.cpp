// The default window and dialog procedures, and the dialog keyboard.
#include "ControlStates.h"
#include "WindowInternals.h"

#include <mfc/Keyboard.h>

#include <algorithm>

namespace zmfc {
namespace {

// Gives windows and dialogs their built-in behaviour: frame, hit testing, text, icons, colours,
// closing and moving the focus by keyboard. DefWindowProcW and DefDlgProcW look up the window's
// record and pass messages to defaultProcedure, the dialog one after picking out those it handles
// itself. Keys come in through IsDialogMessageW, which turns Tab, Enter, Escape and the arrows
// into dialog messages or focus changes, with GetNextDlgTabItem and GetNextDlgGroupItem choosing
// the control. Both paths share the window records and, for dialogs, the DialogState that
// WM_NCCREATE stores there, so a default button can be set only after that message.
DialogState* dialogState(HWND dialog) { return stateOf<DialogState>(dialog); }

// A control's own flags count, not its parents': a dialog not shown yet has a tab order too.
bool usableControl(HWND window) {
  const DWORD style = static_cast<DWORD>(::GetWindowLongW(window, GWL_STYLE));
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The controls of a dialog in tab order, looking into containers that act as
// part of the dialog (WS_EX_CONTROLPARENT, as tab pages are).
void flattenControls(HWND parent, std::vector<HWND>& out) {
  WindowRecord* record = recordOf(parent);
  if (!record) return;
  for (HWND child : record->children) {
    WindowRecord* c = recordOf(child);
    if (!c) continue;
    // The container itself is left out and its controls take its place: A, a page holding B and C,
    // then D gives A, B, C, D. A hidden or disabled page adds nothing, while a hidden plain
    // control is still listed, so a search can start from it.
    if (c->exStyle & WS_EX_CONTROLPARENT) {
      if (usableControl(child)) flattenControls(child, out);
    } else {
      out.push_back(child);
    }
  }
}

// Tests from the outside in: beyond the window, client area, sizing edges, caption, and whatever
// is left is border. The point and both rectangles are in screen coordinates.
LRESULT hitTest(WindowRecord& record, LPARAM lParam, bool dialog) {
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const RECT window = windowRectOnScreen(record);
  if (!::PtInRect(&window, point)) return HTNOWHERE;
  const POINT origin = clientOriginOnScreen(record);
  const RECT client{origin.x, origin.y, origin.x + record.client.right - record.client.left,
                    origin.y + record.client.bottom - record.client.top};
  if (::PtInRect(&client, point)) return HTCLIENT;
  if (record.style & WS_THICKFRAME) {
    // Without WS_CAPTION the top inset is the bare frame. With it, the caption band would count as
    // the top sizing edge and could not be used to drag the window.
    const RECT insets = nonClientInsets(record.style & ~WS_CAPTION, record.exStyle, dialog);
    const bool left = point.x < window.left + insets.left;
    // Right and bottom of a RECT lie just outside it, hence >=: with window.right 200 and an inset
    // of 4, x from 196 to 199 is the right edge.
    const bool right = point.x >= window.right - insets.right;
    const bool top = point.y < window.top + insets.top;
    const bool bottom = point.y >= window.bottom - insets.bottom;
    // Corners come before edges, since a corner point also satisfies both single-edge tests.
    if (top && left) return HTTOPLEFT;
    if (top && right) return HTTOPRIGHT;
    if (bottom && left) return HTBOTTOMLEFT;
    if (bottom && right) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
  }
  // WS_CAPTION is made of two style bits, WS_BORDER and WS_DLGFRAME, so the whole mask is
  // compared; a plain & would also accept a window with only a border.
  if ((record.style & WS_CAPTION) == WS_CAPTION && point.y < client.top) return HTCAPTION;
  return HTBORDER;
}

// The frame Windows would draw: a face-coloured border, and a caption band
// with the window's text when it has WS_CAPTION.
void paintFrame(WindowRecord& record, bool dialog) {
  const RECT insets = nonClientInsets(record.style, record.exStyle, dialog);
  if (insets.left == 0 && insets.top == 0 && insets.right == 0 && insets.bottom == 0) return;
  HDC dc = ::GetWindowDC(record.handle);
  // A window DC has its origin at the window's top left corner, so the rectangle starts at 0,0.
  // The client rectangle is kept relative to the same corner and is clipped out, which keeps the
  // fill off the contents.
  const RECT window{0, 0, record.rect.right - record.rect.left, record.rect.bottom - record.rect.top};
  ::ExcludeClipRect(dc, record.client.left, record.client.top, record.client.right, record.client.bottom);
  ::FillRect(dc, &window, ::GetSysColorBrush(COLOR_BTNFACE));
  if ((record.style & WS_CAPTION) == WS_CAPTION) {
    // The left inset serves as the frame's thickness on the other sides too. With insets.left 3,
    // insets.top 22 and a width of 200, the caption runs from 3,3 to 197,22.
    const int frame = insets.left;
    RECT caption{frame, frame, window.right - frame, insets.top};
    // Read at paint time, so a change of activation needs no more than a repaint of the frame,
    // which is what WM_NCACTIVATE asks for.
    const bool active = WindowTable::instance().active == record.handle;
    ::FillRect(dc, &caption, ::GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    caption.left += 4;
    ::DrawTextW(dc, record.text.c_str(), static_cast<int>(record.text.size()), &caption,
                DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  ::ReleaseDC(record.handle, dc);
}

}  // namespace

// Shared by both default procedures; `dialog` affects the frame insets and the background brush.
// Some cases send messages whose handlers can destroy the window, and after those `record` must
// not be used again without a new lookup.
LRESULT defaultProcedure(WindowRecord& record, UINT message, WPARAM wParam, LPARAM lParam, bool dialog) {
  const HWND window = record.handle;
  switch (message) {
    case WM_NCCREATE:
      return TRUE;
    case WM_NCCALCSIZE: {
      // wParam need not be looked at: its two forms pass a RECT or an NCCALCSIZE_PARAMS, and the
      // latter begins with rgrc[0], so the rectangle to shrink sits at the same address.
      auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
      if (!params) return 0;
      const RECT insets = nonClientInsets(record.style, record.exStyle, dialog);
      RECT& r = params->rgrc[0];
      r.left += insets.left;
      r.top += insets.top;
      r.right -= insets.right;
      r.bottom -= insets.bottom;
      // A window smaller than its frame gets an empty client area, not an inverted one: 0 to 5
      // with insets of 3 gives 3 to 2, and right is set back to 3.
      if (r.right < r.left) r.right = r.left;
      if (r.bottom < r.top) r.bottom = r.top;
      return 0;
    }
    case WM_NCHITTEST:
      return hitTest(record, lParam, dialog);
    case WM_SETTEXT:
      record.text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
      // The text shows in the frame only with a full caption, so other windows are spared the
      // repaint.
      if ((record.style & WS_CAPTION) == WS_CAPTION) invalidateFrame(record);
      return TRUE;
    case WM_GETTEXT:
      return copyText(record.text, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(record.text.size());
    case WM_SETFONT:
      record.font = reinterpret_cast<HFONT>(wParam);
      // The low word of lParam is the caller's redraw flag; zarnCreateDialogWindow passes FALSE
      // because its window is still hidden.
      if (LOWORD(lParam)) invalidate(record, nullptr, true);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(record.font);
    case WM_SETICON: {
      // Any wParam but ICON_BIG means the small icon, here and in WM_GETICON. The replaced handle
      // goes back to the sender and is not destroyed.
      HICON& kept = wParam == ICON_BIG ? record.bigIcon : record.smallIcon;
      HICON previous = kept;
      kept = reinterpret_cast<HICON>(lParam);
      return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETICON:
      return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? record.bigIcon : record.smallIcon);
    case WM_PAINT: {
      // The empty pair still matters: BeginPaint validates the update region, and without that the
      // window would go on being asked to paint.
      PAINTSTRUCT paint;
      ::BeginPaint(window, &paint);
      ::EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND: {
      // A class background may be a system colour index plus one in place of a brush handle, so
      // that index 0 differs from "no brush"; FillRect understands both forms.
      HBRUSH brush = dialog ? reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1))
                            : record.windowClass->background;
      // Returning 0 reports that the background was not erased.
      if (!brush) return 0;
      RECT client{};
      ::GetClientRect(window, &client);
      ::FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
      return 1;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      const bool white = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
      const int colour = white ? COLOR_WINDOW : COLOR_BTNFACE;
      HDC dc = reinterpret_cast<HDC>(wParam);
      ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
      ::SetBkColor(dc, ::GetSysColor(colour));
      // The brush belongs to the system, so the control that asked for it must not delete it.
      return reinterpret_cast<LRESULT>(::GetSysColorBrush(colour));
    }
    case WM_CLOSE:
      ::DestroyWindow(window);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command are used by the system itself and have to be masked
      // off: 0xF063 still matches SC_CLOSE, 0xF060.
      switch (wParam & 0xFFF0) {
        // Sent as a message and not done by destroying the window here, so that the window's own
        // WM_CLOSE handler can decide.
        case SC_CLOSE: ::SendMessageW(window, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ::ShowWindow(window, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ::ShowWindow(window, SW_SHOWMAXIMIZED); break;
        case SC_RESTORE: ::ShowWindow(window, SW_RESTORE); break;
        default: break;
      }
      return 0;
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (!pos) return 0;
      // WM_SIZE and WM_MOVE originate here. A handler that takes WM_WINDOWPOSCHANGED without
      // calling the default procedure gets neither of them from this code.
      if (!(pos->flags & SWP_NOSIZE)) {
        RECT client{};
        ::GetClientRect(window, &client);
        const WPARAM type = (record.style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                            : (record.style & WS_MINIMIZE) ? SIZE_MINIMIZED
                                                           : SIZE_RESTORED;
        ::SendMessageW(window, WM_SIZE, type, MAKELPARAM(client.right, client.bottom));
      }
      // A WM_SIZE handler may have destroyed the window, so its record is looked up afresh and
      // `record` is no longer touched.
      WindowRecord* still = recordOf(window);
      if (still && !(pos->flags & SWP_NOMOVE)) {
        ::SendMessageW(window, WM_MOVE, 0,
                       MAKELPARAM(still->rect.left + still->client.left, still->rect.top + still->client.top));
      }
      return 0;
    }
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
      // Climbs one level at a time: a parent that leaves the message to its default procedure
      // sends it on to its own parent, until a window without WS_CHILD ends the chain with 0.
      if ((record.style & WS_CHILD) && record.parent) return ::SendMessageW(record.parent, message, wParam, lParam);
      return 0;
    case WM_SETCURSOR:
      // The parent is asked first, and a nonzero answer from it means the cursor has been dealt
      // with.
      if ((record.style & WS_CHILD) && record.parent &&
          ::SendMessageW(record.parent, WM_SETCURSOR, wParam, lParam))
        return TRUE;
      return FALSE;
    case WM_NCPAINT:
      paintFrame(record, dialog);
      return 0;
    case WM_NCACTIVATE:
      // The new caption colours are drawn when the frame is next painted; TRUE lets the change of
      // activation go ahead.
      invalidateFrame(record);
      return TRUE;
    case WM_MOUSEACTIVATE:
      return 1;  // MA_ACTIVATE
    case WM_CANCELMODE:
      // Capture held by another window is left alone.
      if (::GetCapture() == window) ::ReleaseCapture();
      return 0;
    default:
      return 0;
  }
}

}  // namespace zmfc

using zmfc::recordOf;
using zmfc::WindowRecord;

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = recordOf(window);
  return record ? zmfc::defaultProcedure(*record, message, wParam, lParam, false) : 0;
}

// Handles what a dialog does differently and hands the rest to defaultProcedure with `dialog` set.
LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = recordOf(dialog);
  if (!record) return 0;
  switch (message) {
    case WM_NCCREATE:
      // Made this early because later steps rely on it: zarnCreateDialogWindow stores the dialog's
      // font in it, and DM_SETDEFID fails without it. The record owns it.
      record->control = std::make_unique<zmfc::DialogState>();
      return TRUE;
    case WM_INITDIALOG:
      return TRUE;  // CDialog's message map runs OnInitDialog
    case WM_CLOSE: {
      // The close box acts as a press of Cancel. A disabled Cancel button therefore blocks
      // closing, while a dialog without one still gets IDCANCEL, with a null control handle.
      HWND cancel = ::GetDlgItem(dialog, IDCANCEL);
      if (cancel && !::IsWindowEnabled(cancel)) return 0;
      ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case DM_GETDEFID: {
      zmfc::DialogState* state = zmfc::dialogState(dialog);
      if (state && state->defaultId) return MAKELONG(static_cast<WORD>(state->defaultId), DC_HASDEFID);
      // Until DM_SETDEFID, the push button made with BS_DEFPUSHBUTTON.
      for (HWND child : record->children) {
        const DWORD style = static_cast<DWORD>(::GetWindowLongW(child, GWL_STYLE));
        // The class is checked as well, since the low style bits mean something else in controls
        // that are not buttons.
        if (zmfc::sameClass(*recordOf(child), L"Button") && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
          return MAKELONG(static_cast<WORD>(::GetDlgCtrlID(child)), DC_HASDEFID);
      }
      return 0;
    }
    case DM_SETDEFID: {
      zmfc::DialogState* state = zmfc::dialogState(dialog);
      if (!state) return FALSE;
      const int newId = static_cast<int>(wParam);
      // Windows are compared here, so naming the current default again does not strip its default
      // look.
      if (HWND old = ::GetDlgItem(dialog, state->defaultId); old && old != ::GetDlgItem(dialog, newId))
        ::SendMessageW(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      state->defaultId = newId;
      if (HWND button = ::GetDlgItem(dialog, newId)) {
        // Only a plain push button is restyled; a check box or radio button would lose its type.
        // The id is remembered in either case.
        const DWORD type = static_cast<DWORD>(::GetWindowLongW(button, GWL_STYLE)) & BS_TYPEMASK;
        if (type == BS_PUSHBUTTON) ::SendMessageW(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      }
      return TRUE;
    }
    case WM_NEXTDLGCTL: {
      // The low word of lParam decides how wParam is read: nonzero makes it the window to focus,
      // zero makes it the direction, with nonzero for backward.
      HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                   : ::GetNextDlgTabItem(dialog, ::GetFocus(), wParam != 0);
      if (target) {
        ::SetFocus(target);
        // Controls that report a text selection get all of it selected on arrival, so typing
        // replaces the old text.
        if (::SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) ::SendMessageW(target, EM_SETSEL, 0, -1);
      }
      return 0;
    }
    case WM_SETFOCUS: {
      const HWND focus = ::GetFocus();
      // Moves the focus on only if it rests on the dialog itself or outside it; a child that
      // already has it keeps it.
      if (focus == dialog || !::IsChild(dialog, focus)) {
        if (HWND first = ::GetNextDlgTabItem(dialog, nullptr, FALSE)) ::SetFocus(first);
      }
      return 0;
    }
    default:
      return zmfc::defaultProcedure(*record, message, wParam, lParam, true);
  }
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  if (!recordOf(dialog)) return nullptr;
  std::vector<HWND> controls;
  zmfc::flattenControls(dialog, controls);
  if (controls.empty()) return nullptr;
  // Reversing the list lets the one forward search below serve both directions.
  if (previous) std::reverse(controls.begin(), controls.end());
  auto tabStop = [](HWND w) {
    return zmfc::usableControl(w) && (static_cast<DWORD>(::GetWindowLongW(w, GWL_STYLE)) & WS_TABSTOP);
  };
  auto start = std::find(controls.begin(), controls.end(), control);
  // The search begins after `control` and wraps round, reaching `control` last: with five controls
  // and `control` at index 3 it tries 4, 0, 1, 2, 3. A null or unlisted control starts it at index
  // 0.
  const size_t first = start == controls.end() ? 0 : static_cast<size_t>(start - controls.begin()) + 1;
  for (size_t i = 0; i < controls.size(); ++i) {
    HWND candidate = controls[(first + i) % controls.size()];
    if (tabStop(candidate)) return candidate;
  }
  // With no tab stop at all the caller gets its own argument back, which is null when it asked for
  // the first one.
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  WindowRecord* record = recordOf(control);
  if (!recordOf(dialog) || !record) return nullptr;
  const std::vector<HWND>& siblings = zmfc::siblingsOf(*record);
  auto at = std::find(siblings.begin(), siblings.end(), control);
  if (at == siblings.end()) return nullptr;
  auto groupStyle = [](HWND w) { return (static_cast<DWORD>(::GetWindowLongW(w, GWL_STYLE)) & WS_GROUP) != 0; };
  // A group runs from a WS_GROUP control up to the next one. For siblings A (group), B, C, D
  // (group), E and control C, begin stops at A and end at D, leaving A, B, C.
  auto begin = at;
  while (begin != siblings.begin() && !groupStyle(*begin)) --begin;
  auto end = at + 1;
  while (end != siblings.end() && !groupStyle(*end)) ++end;
  std::vector<HWND> group(begin, end);
  if (previous) std::reverse(group.begin(), group.end());
  auto self = std::find(group.begin(), group.end(), control);
  // Going back from A in that group, the reversed list is C, B, A, so first is 3 and 3 % 3 picks
  // C. WS_TABSTOP plays no part here, only being visible and enabled.
  const size_t first = static_cast<size_t>(self - group.begin()) + 1;
  for (size_t i = 0; i < group.size(); ++i) {
    HWND candidate = group[(first + i) % group.size()];
    if (zmfc::usableControl(candidate)) return candidate;
  }
  return control;
}

// TRUE means the message is finished with, either used as a dialog key or dispatched at the end,
// so the caller must not dispatch it again.
BOOL IsDialogMessageW(HWND dialog, MSG* msg) {
  if (!msg || !recordOf(dialog)) return FALSE;
  if (msg->hwnd != dialog && !::IsChild(dialog, msg->hwnd)) return FALSE;
  if (msg->message == WM_KEYDOWN) {
    const HWND focus = ::GetFocus();
    // The control is asked which keys it wants for itself and is given the message, so its answer
    // can depend on the key. Keys it claims leave the switch and are dispatched normally.
    const LRESULT code =
        msg->hwnd ? ::SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg)) : 0;
    if (!(code & DLGC_WANTALLKEYS)) {
      switch (msg->wParam) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) break;
          ::SendMessageW(dialog, WM_NEXTDLGCTL, (::GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0, 0);
          return TRUE;
        case VK_RETURN: {
          // A focused push button wins, then the dialog's default button, and IDOK remains when
          // DM_GETDEFID names none.
          int id = IDOK;
          const LRESULT focusCode = focus ? ::SendMessageW(focus, WM_GETDLGCODE, 0, 0) : 0;
          if (focus && (focusCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) && ::IsChild(dialog, focus)) {
            id = ::GetDlgCtrlID(focus);
          } else {
            const LRESULT defId = ::SendMessageW(dialog, DM_GETDEFID, 0, 0);
            if (HIWORD(defId) == DC_HASDEFID) id = LOWORD(defId);
          }
          HWND button = ::GetDlgItem(dialog, id);
          // A disabled button swallows the key. A missing one does not stop the command, so a
          // dialog without an OK button can still be confirmed.
          if (!button || ::IsWindowEnabled(button))
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
          return TRUE;
        }
        case VK_ESCAPE: {
          HWND cancel = ::GetDlgItem(dialog, IDCANCEL);
          if (!cancel || ::IsWindowEnabled(cancel))
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
          return TRUE;
        }
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
          if (code & DLGC_WANTARROWS) break;
          if (!focus) return TRUE;
          const BOOL back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
          HWND next = ::GetNextDlgGroupItem(dialog, focus, back);
          if (next && next != focus) {
            ::SetFocus(next);
            // Moving onto a radio button also clicks it, so the arrows change the choice; other
            // controls just receive the focus.
            if (::SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) ::SendMessageW(next, BM_CLICK, 0, 0);
          }
          return TRUE;
        }
        default:
          break;
      }
    }
  }
  ::DispatchMessageW(msg);
  return TRUE;
}
