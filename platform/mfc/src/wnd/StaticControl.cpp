// Static controls: texts, frames, pictures.
#include "ControlStates.h"
#include "WindowInternals.h"

namespace zmfc {
namespace {

// A device context given with WM_PAINT is painted into as it stands (the
// window's update region is left alone); otherwise the window is painted.
void paintStatic(HWND control, HDC given) {
  WindowRecord* record = recordOf(control);
  StaticState* state = stateOf<StaticState>(control);
  if (!record || !state) return;
  PAINTSTRUCT ps;
  HDC dc = given ? given : ::BeginPaint(control, &ps);
  RECT client{};
  ::GetClientRect(control, &client);
  // The type is a number in the masked bits, not a set of flags, so it is compared for equality.
  // SS_NOTIFY, SS_NOPREFIX, SS_CENTERIMAGE and the like lie outside the mask and are tested
  // separately.
  const DWORD type = record->style & SS_TYPEMASK;
  const bool enabled = !(record->style & WS_DISABLED);
  switch (type) {
    case SS_OWNERDRAW: {
      // The parent draws the whole item on each paint. SendMessageW returns only when it has
      // finished, so item and dc can live on this stack frame.
      DRAWITEMSTRUCT item{ODT_STATIC, static_cast<UINT>(record->id), 0, ODA_DRAWENTIRE,
                          enabled ? 0u : static_cast<UINT>(ODS_DISABLED), control, dc, client, 0};
      if (record->parent) ::SendMessageW(record->parent, WM_DRAWITEM, record->id, reinterpret_cast<LPARAM>(&item));
      break;
    }
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT: {
      const int colour = type == SS_BLACKRECT ? COLOR_WINDOWFRAME : type == SS_GRAYRECT ? COLOR_BTNSHADOW : COLOR_WINDOW;
      ::FillRect(dc, &client, ::GetSysColorBrush(colour));
      break;
    }
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME: {
      const int colour = type == SS_BLACKFRAME ? COLOR_WINDOWFRAME : type == SS_GRAYFRAME ? COLOR_BTNSHADOW : COLOR_WINDOW;
      ::FrameRect(dc, &client, ::GetSysColorBrush(colour));
      break;
    }
    case SS_ETCHEDHORZ:
    case SS_ETCHEDVERT:
    case SS_ETCHEDFRAME: {
      // The line types are one side of an etched rectangle: SS_ETCHEDHORZ draws only the top edge,
      // SS_ETCHEDVERT only the left one.
      const UINT sides = type == SS_ETCHEDHORZ ? BF_TOP : type == SS_ETCHEDVERT ? BF_LEFT : BF_RECT;
      ::DrawEdge(dc, &client, EDGE_ETCHED, sides);
      break;
    }
    default: {
      HBRUSH background = controlColour(control, WM_CTLCOLORSTATIC, dc);
      // WM_ERASEBKGND paints nothing here, so this fill is what removes the previous text or
      // picture. Without a brush the old pixels stay.
      if (background) ::FillRect(dc, &client, background);
      // A picture is drawn at the top left in its own size, without scaling. An SS_BITMAP or
      // SS_ICON control that has no picture yet falls through to the text branch.
      if (type == SS_BITMAP && state->image) {
        HDC source = ::CreateCompatibleDC(dc);
        // The previous object is kept so that it can be selected back before DeleteDC; the image
        // must not stay selected in a DC, since its owner may want to use or delete it.
        HGDIOBJ old = ::SelectObject(source, state->image);
        BITMAP bitmap{};
        ::GetObjectW(state->image, sizeof(bitmap), &bitmap);
        ::BitBlt(dc, 0, 0, bitmap.bmWidth, bitmap.bmHeight, source, 0, 0, SRCCOPY);
        ::SelectObject(source, old);
        ::DeleteDC(source);
      } else if (type == SS_ICON && state->icon) {
        ::DrawIcon(dc, 0, 0, state->icon);
      } else {
        // Builds the DrawText flags from the style. DT_VCENTER works only together with
        // DT_SINGLELINE, so SS_CENTERIMAGE turns wrapping off: SS_RIGHT with SS_CENTERIMAGE gives
        // DT_RIGHT, DT_SINGLELINE and DT_VCENTER, while plain SS_RIGHT gives DT_RIGHT and
        // DT_WORDBREAK.
        UINT format = (record->style & SS_NOPREFIX) ? DT_NOPREFIX : 0u;
        if (type == SS_CENTER) format |= DT_CENTER;
        if (type == SS_RIGHT) format |= DT_RIGHT;
        if (type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE || (record->style & SS_CENTERIMAGE))
          format |= DT_SINGLELINE | ((record->style & SS_CENTERIMAGE) ? DT_VCENTER : 0);
        else
          format |= DT_WORDBREAK;
        if (record->style & SS_ENDELLIPSIS) format |= DT_END_ELLIPSIS;
        drawControlText(dc, record->text, client, format, enabled);
      }
      break;
    }
  }
  // ps is filled only when BeginPaint ran, so EndPaint depends on the same condition.
  if (!given) ::EndPaint(control, &ps);
}

}  // namespace

LRESULT StaticProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = recordOf(control);
  if (!record) return 0;
  StaticState* state = stateOf<StaticState>(control);
  switch (message) {
    case WM_NCCREATE:
      // The state begins here; for messages that come earlier, state is null, which is why the
      // image and icon cases test it. Answering TRUE lets the creation go on.
      record->control = std::make_unique<StaticState>();
      return TRUE;
    case STM_SETIMAGE: {
      if (!state) return 0;
      // The handle being replaced goes back to the sender and is not freed here. Any wParam other
      // than IMAGE_ICON uses the image slot.
      HANDLE old = wParam == IMAGE_ICON ? static_cast<HANDLE>(state->icon) : state->image;
      if (wParam == IMAGE_ICON)
        state->icon = reinterpret_cast<HICON>(lParam);
      else
        state->image = reinterpret_cast<HANDLE>(lParam);
      invalidate(*record, nullptr, true);
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
      if (!state) return 0;
      return reinterpret_cast<LRESULT>(wParam == IMAGE_ICON ? static_cast<HANDLE>(state->icon) : state->image);
    // The icon comes in wParam here, but in lParam for STM_SETIMAGE. Both messages share the same
    // icon slot, so either one can read or replace what the other has set.
    case STM_SETICON: {
      if (!state) return 0;
      HICON old = state->icon;
      state->icon = reinterpret_cast<HICON>(wParam);
      invalidate(*record, nullptr, true);
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON:
      return state ? reinterpret_cast<LRESULT>(state->icon) : 0;
    case WM_NCHITTEST:
      // Statics let clicks through to their parent unless they notify.
      return (record->style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
      if (record->style & SS_NOTIFY) notifyParent(control, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (record->style & SS_NOTIFY) notifyParent(control, STN_DBLCLK);
      return 0;
    case WM_ENABLE:
      invalidate(*record, nullptr, true);
      if (record->style & SS_NOTIFY) notifyParent(control, wParam ? STN_ENABLE : STN_DISABLE);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_SETTEXT: {
      // The default handling goes first and its result is what the sender gets; the repaint is
      // requested after it.
      const LRESULT result = defaultProcedure(*record, message, wParam, lParam, false);
      invalidate(*record, nullptr, true);
      return result;
    }
    case WM_PAINT:
      paintStatic(control, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      // Claims the erase as done, which avoids a flash before paintStatic fills the client area
      // itself.
      return 1;
    default:
      return defaultProcedure(*record, message, wParam, lParam, false);
  }
}

}  // namespace zmfc
