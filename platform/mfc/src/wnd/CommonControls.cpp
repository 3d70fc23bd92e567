// Progress bars, up-down (spin) controls and trackbars (sliders).
#include "ControlStates.h"
#include "WindowInternals.h"

#include <mfc/Headless.h>

#include <algorithm>
#include <atomic>
#include <cwchar>

namespace {

// One observer serves all progress bars, and null means none. It is atomic so that it can be
// exchanged while another thread reports progress.
std::atomic<ZarnProgressObserver> g_progressObserver{nullptr};

}  // namespace

// Returns the observer it replaces, so a caller can put that one back when done.
ZarnProgressObserver zarnSetProgressObserver(ZarnProgressObserver observer) {
  return g_progressObserver.exchange(observer);
}

namespace zmfc {
namespace {

void paintProgress(HWND bar) {
  ProgressState* state = stateOf<ProgressState>(bar);
  if (!state) return;
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(bar, &ps);
  RECT client{};
  ::GetClientRect(bar, &client);
  ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
  const int span = state->high - state->low;
  // An empty or reversed range draws only the background, which also keeps a zero divisor from
  // MulDiv.
  if (span > 0) {
    RECT done = client;
    // MulDiv multiplies in 64 bits, so a large range doesn't overflow. In a bar 200 wide with
    // range 0 to 50, position 20 fills 80 pixels.
    done.right = client.left + ::MulDiv(client.right - client.left, state->position - state->low, span);
    HBRUSH brush = ::CreateSolidBrush(state->barColour == CLR_DEFAULT ? ::GetSysColor(COLOR_HIGHLIGHT) : state->barColour);
    ::FillRect(dc, &done, brush);
    ::DeleteObject(brush);
  }
  ::EndPaint(bar, &ps);
}

// Takes the bounds in either order, which the up-down control needs because its range may run
// downwards: 120 within 100 and 0 gives 100, and -5 gives 0.
int clampTo(int value, int a, int b) { return std::min(std::max(value, std::min(a, b)), std::max(a, b)); }

// Writes the position into the buddy as text, but only with UDS_SETBUDDYINT. In base 16, 255
// becomes 0x00FF, and a negative position shows as its 32-bit pattern, -1 as 0xFFFFFFFF.
void updateBuddy(HWND spin, const UpDownState& state) {
  WindowRecord* record = recordOf(spin);
  if (!record || !state.buddy || !(record->style & UDS_SETBUDDYINT)) return;
  wchar_t text[32];
  if (state.base == 16)
    std::swprintf(text, 32, L"0x%04X", static_cast<unsigned>(state.position));
  else
    std::swprintf(text, 32, L"%d", state.position);
  ::SetWindowTextW(state.buddy, text);
}

}  // namespace

LRESULT ProgressProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = recordOf(bar);
  if (!record) return 0;
  if (message == WM_NCCREATE) {
    record->control = std::make_unique<ProgressState>();
    return TRUE;
  }
  ProgressState* state = stateOf<ProgressState>(bar);
  if (!state) return defaultProcedure(*record, message, wParam, lParam, false);
  // Read before the message is handled: moveTo compares with it to see whether the bar moved, and
  // returns it as the previous position that the PBM messages answer.
  const int old = state->position;
  const auto tell = [&] {
    // The pointer is loaded once, so the one tested is the one called even if the observer is
    // exchanged in between.
    if (const ZarnProgressObserver observer = g_progressObserver.load())
      observer(bar, state->position, state->low, state->high);
  };
  // Every position message ends here, which keeps the position within the range. A move to the
  // same place repaints but isn't reported to the observer.
  auto moveTo = [&](int position) {
    state->position = clampTo(position, state->low, state->high);
    invalidate(*record, nullptr, true);
    if (state->position != old) tell();
    return old;
  };
  switch (message) {
    case PBM_SETRANGE: {
      // The old limits are packed into 16 bits each, low limit in the low word, so 0 and 100 come
      // back as 0x00640000. Limits set by PBM_SETRANGE32 that don't fit are cut.
      const LRESULT previous = MAKELRESULT(static_cast<WORD>(state->low), static_cast<WORD>(state->high));
      // These words are unsigned, giving limits from 0 to 65535; negative limits need
      // PBM_SETRANGE32.
      state->low = LOWORD(lParam);
      state->high = HIWORD(lParam);
      state->position = clampTo(state->position, state->low, state->high);
      // Told even when the position stays, since the limits the observer receives have changed.
      tell();
      return previous;
    }
    case PBM_SETRANGE32: {
      const LRESULT previous = MAKELRESULT(static_cast<WORD>(state->low), static_cast<WORD>(state->high));
      state->low = static_cast<int>(static_cast<intptr_t>(wParam));
      state->high = static_cast<int>(lParam);
      state->position = clampTo(state->position, state->low, state->high);
      tell();
      return previous;
    }
    case PBM_GETRANGE: {
      if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) *range = PBRANGE{state->low, state->high};
      // The return value holds one limit, chosen by wParam; both are available through the
      // optional PBRANGE.
      return wParam ? state->low : state->high;
    }
    case PBM_SETPOS:
      return moveTo(static_cast<int>(static_cast<intptr_t>(wParam)));
    case PBM_DELTAPOS:
      return moveTo(state->position + static_cast<int>(static_cast<intptr_t>(wParam)));
    case PBM_GETPOS:
      return state->position;
    case PBM_SETSTEP: {
      const int previous = state->step;
      state->step = static_cast<int>(static_cast<intptr_t>(wParam));
      return previous;
    }
    case PBM_GETSTEP:
      return state->step;
    case PBM_STEPIT: {
      // Past the end the bar starts again from the bottom, as on Windows.
      int next = state->position + state->step;
      // The overshoot carries over: in 0 to 100, position 95 with step 10 reaches 105 and wraps to
      // 5. A negative step wraps the other way, from 5 by -10 to 95. A step longer than the range
      // can still land outside, and moveTo then clamps it.
      if (next > state->high) next = state->low + (next - state->high);
      if (next < state->low) next = state->high - (state->low - next);
      return moveTo(next);
    }
    case PBM_SETBARCOLOR: {
      const COLORREF previous = state->barColour;
      state->barColour = static_cast<COLORREF>(lParam);
      return previous;
    }
    case PBM_SETBKCOLOR: {
      const COLORREF previous = state->backColour;
      state->backColour = static_cast<COLORREF>(lParam);
      return previous;
    }
    case PBM_GETBARCOLOR:
      return state->barColour;
    case PBM_GETBKCOLOR:
      return state->backColour;
    case PBM_SETSTATE: {
      const int previous = state->state;
      state->state = static_cast<int>(wParam);
      return previous;
    }
    case PBM_GETSTATE:
      return state->state;
    case PBM_SETMARQUEE:
      state->marquee = wParam != 0;
      return TRUE;
    case WM_PAINT:
      paintProgress(bar);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      return defaultProcedure(*record, message, wParam, lParam, false);
  }
}

LRESULT UpDownProc(HWND spin, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = recordOf(spin);
  if (!record) return 0;
  if (message == WM_NCCREATE) {
    record->control = std::make_unique<UpDownState>();
    return TRUE;
  }
  UpDownState* state = stateOf<UpDownState>(spin);
  if (!state) return defaultProcedure(*record, message, wParam, lParam, false);
  switch (message) {
    case WM_CREATE:
      // The buddy is the window just before this one in the Z order, so the control must be
      // created right after it.
      if (record->style & UDS_AUTOBUDDY) state->buddy = ::GetWindow(spin, GW_HWNDPREV);
      return 0;
    case UDM_SETRANGE:
      // The upper limit is in the low word, the reverse of TBM_SETRANGE and PBM_SETRANGE. Both
      // words are signed. The position is left as it is until the next set or step clamps it.
      state->high = static_cast<short>(LOWORD(lParam));
      state->low = static_cast<short>(HIWORD(lParam));
      return 0;
    case UDM_GETRANGE:
      return MAKELRESULT(static_cast<WORD>(state->high), static_cast<WORD>(state->low));
    case UDM_SETRANGE32:
      state->low = static_cast<int>(static_cast<intptr_t>(wParam));
      state->high = static_cast<int>(lParam);
      return 0;
    case UDM_GETRANGE32:
      if (wParam) *reinterpret_cast<int*>(wParam) = state->low;
      if (lParam) *reinterpret_cast<int*>(lParam) = state->high;
      return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
      const int old = state->position;
      // UDM_SETPOS reads only a signed low word, UDM_SETPOS32 the whole value: 0xFFFF is -1 to the
      // first and 65535 to the second, before clamping.
      state->position = clampTo(message == UDM_SETPOS ? static_cast<short>(LOWORD(lParam)) : static_cast<int>(lParam),
                                state->low, state->high);
      updateBuddy(spin, *state);
      return old;
    }
    case UDM_GETPOS:
      return MAKELRESULT(static_cast<WORD>(state->position), 0);
    case UDM_GETPOS32:
      if (lParam) *reinterpret_cast<BOOL*>(lParam) = FALSE;
      return state->position;
    case UDM_SETBUDDY: {
      HWND old = state->buddy;
      state->buddy = reinterpret_cast<HWND>(wParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY:
      return reinterpret_cast<LRESULT>(state->buddy);
    case UDM_SETBASE: {
      // Only decimal and hexadecimal exist; another base answers 0 and changes nothing. The buddy
      // shows the new base from the next position change on.
      if (wParam != 10 && wParam != 16) return 0;
      const int old = state->base;
      state->base = static_cast<int>(wParam);
      return old;
    }
    case UDM_GETBASE:
      return state->base;
    case WM_LBUTTONDOWN: {
      // The upper arrow steps toward the range's upper end, as on Windows;
      // the parent may refuse the step by answering non-zero.
      RECT client{};
      ::GetClientRect(spin, &client);
      const bool upper = GET_Y_LPARAM(lParam) < (client.bottom - client.top) / 2;
      // In a range from 100 down to 0 the upper end is 0, so the upper arrow takes 40 to 39; in a
      // range from 0 to 100 it takes 40 to 41.
      const int toward = state->high >= state->low ? 1 : -1;
      NMUPDOWN change{};
      change.hdr.hwndFrom = spin;
      change.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(spin));
      change.hdr.code = UDN_DELTAPOS;
      change.iPos = state->position;
      change.iDelta = upper ? toward : -toward;
      HWND parent = ::GetParent(spin);
      if (parent && ::SendMessageW(parent, WM_NOTIFY, change.hdr.idFrom, reinterpret_cast<LPARAM>(&change)) != 0)
        return 0;
      // The step is read back from the structure after the parent has seen it, so a handler may
      // alter it: with iDelta set to 5, position 40 in 0 to 100 becomes 45.
      state->position = clampTo(state->position + change.iDelta, state->low, state->high);
      updateBuddy(spin, *state);
      return 0;
    }
    case UDM_SETACCEL: {
      const auto* accels = reinterpret_cast<const UDACCEL*>(lParam);
      // A null array gives an empty range and so clears the table, whatever count wParam holds.
      state->accelerations.assign(accels, accels ? accels + wParam : accels);
      return TRUE;
    }
    case UDM_GETACCEL: {
      auto* out = reinterpret_cast<UDACCEL*>(lParam);
      const size_t n = std::min<size_t>(wParam, state->accelerations.size());
      for (size_t i = 0; out && i < n; ++i) out[i] = state->accelerations[i];
      // Answers the number stored, not the number copied, so a caller can ask with a null buffer
      // first and then size it.
      return static_cast<LRESULT>(state->accelerations.size());
    }
    default:
      return defaultProcedure(*record, message, wParam, lParam, false);
  }
}

LRESULT TrackbarProc(HWND slider, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = recordOf(slider);
  if (!record) return 0;
  if (message == WM_NCCREATE) {
    record->control = std::make_unique<TrackbarState>();
    return TRUE;
  }
  TrackbarState* state = stateOf<TrackbarState>(slider);
  if (!state) return defaultProcedure(*record, message, wParam, lParam, false);
  switch (message) {
    case TBM_GETPOS:
      return state->position;
    case TBM_GETTHUMBRECT: {
      // A horizontal thumb 10 pixels wide over the client's height, its
      // left edge moving from 0 to width - 10 across the range.
      auto* out = reinterpret_cast<RECT*>(lParam);
      if (!out) return 0;
      constexpr int kThumbWidth = 10;
      RECT client{};
      ::GetClientRect(slider, &client);
      const int travel = std::max(0, static_cast<int>(client.right) - kThumbWidth);
      // At least 1, so an empty range doesn't divide by zero. For a client 210 wide and a range of
      // 0 to 100, travel is 200 and position 25 puts the left edge at 50.
      const int span = std::max(1, state->high - state->low);
      const int left = travel * (state->position - state->low) / span;
      *out = RECT{left, 0, left + kThumbWidth, client.bottom};
      return 0;
    }
    case TBM_SETPOS:
      state->position = clampTo(static_cast<int>(lParam), state->low, state->high);
      // wParam is the caller's redraw flag; the position changes either way.
      if (wParam) invalidate(*record, nullptr, true);
      return 0;
    case TBM_SETRANGE:
      state->low = static_cast<short>(LOWORD(lParam));
      state->high = static_cast<short>(HIWORD(lParam));
      state->position = clampTo(state->position, state->low, state->high);
      return 0;
    case TBM_SETRANGEMIN:
      state->low = static_cast<int>(lParam);
      // Each range message clamps again, so the position never stays outside: at 10, raising the
      // minimum to 20 moves it to 20. Setting the limits one after the other may reverse them for
      // a moment, which clampTo accepts.
      state->position = clampTo(state->position, state->low, state->high);
      return 0;
    case TBM_SETRANGEMAX:
      state->high = static_cast<int>(lParam);
      state->position = clampTo(state->position, state->low, state->high);
      return 0;
    case TBM_GETRANGEMIN:
      return state->low;
    case TBM_GETRANGEMAX:
      return state->high;
    case TBM_SETPAGESIZE: {
      const int old = state->page;
      state->page = static_cast<int>(lParam);
      return old;
    }
    case TBM_GETPAGESIZE:
      return state->page;
    case TBM_SETLINESIZE: {
      const int old = state->line;
      state->line = static_cast<int>(lParam);
      return old;
    }
    case TBM_GETLINESIZE:
      return state->line;
    case TBM_SETTICFREQ:
      state->ticFrequency = static_cast<int>(wParam);
      return 0;
    case TBM_SETTIC:
    case TBM_CLEARTICS:
      return TRUE;
    default:
      return defaultProcedure(*record, message, wParam, lParam, false);
  }
}

}  // namespace zmfc
