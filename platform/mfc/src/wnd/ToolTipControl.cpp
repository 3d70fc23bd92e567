// Tooltip controls: tools and their texts, colours, margins, delays, and the
// tool under the pointer as relayed mouse messages show it. Nothing pops up:
// the tip that would be shown is the current tool (TTM_GETCURRENTTOOL), and
// its text is asked for when it would pop up and at TTM_UPDATE.
#include "ControlStates.h"
#include "WindowInternals.h"

#include <win32/Resources.h>

#include <algorithm>

namespace zmfc {
namespace {

// A tool is known by its window and id together, so two windows may use the same id. If a pair was
// added twice, the earlier entry is found. No match gives end(), which callers test before use.
std::vector<ToolInfo>::iterator findTool(ToolTipState& state, HWND window, UINT_PTR id) {
  return std::find_if(state.tools.begin(), state.tools.end(),
                      [&](const ToolInfo& t) { return t.window == window && t.id == id; });
}

// Takes the three forms a tip text can have: the callback mark, a string resource id, or a pointer
// to characters. The callback mark is tested first because it is not a readable address and would
// otherwise be copied as a string. A null text leaves the tool with an empty one.
void setTipText(ToolInfo& tool, LPCWSTR text, HINSTANCE instance) {
  tool.callback = text == LPSTR_TEXTCALLBACKW;
  if (tool.callback || !text) {
    tool.text.clear();
  } else if (IS_INTRESOURCE(text)) {
    LPCWSTR loaded = nullptr;
    // With a buffer size of 0, LoadStringW puts a pointer to the resource's own characters into
    // loaded and returns their count. Resource strings need not end in a null, so the copy goes by
    // that length.
    const int length = ::LoadStringW(instance, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)),
                                     reinterpret_cast<LPWSTR>(&loaded), 0);
    tool.text = loaded ? std::wstring(loaded, static_cast<size_t>(length)) : std::wstring();
  } else {
    tool.text = text;
  }
}

// Writes a stored tool into the caller's structure. With withText, lpszText is on entry the
// caller's buffer, and null means no text is wanted; a callback tool instead has the pointer
// itself replaced by the callback mark.
void fill(const ToolInfo& tool, TTTOOLINFOW& out, bool withText) {
  out.uFlags = tool.flags;
  out.hwnd = tool.window;
  out.uId = tool.id;
  out.rect = tool.rect;
  out.hinst = tool.instance;
  out.lParam = tool.param;
  if (withText && out.lpszText && !tool.callback) {
    std::copy(tool.text.begin(), tool.text.end(), out.lpszText);
    out.lpszText[tool.text.size()] = L'\0';
  } else if (withText && tool.callback) {
    out.lpszText = LPSTR_TEXTCALLBACKW;
  }
}

// The tool a mouse message at msg->pt (client coordinates of msg->hwnd) is over.
int toolAt(const ToolTipState& state, const MSG& msg) {
  // Tools are tried in the order they were added, so where two rectangles overlap the earlier tool
  // wins.
  for (size_t i = 0; i < state.tools.size(); ++i) {
    const ToolInfo& tool = state.tools[i];
    // For such a tool the id is itself a window handle and the whole window counts as the tool;
    // its rectangle is not looked at.
    if (tool.flags & TTF_IDISHWND) {
      if (reinterpret_cast<HWND>(tool.id) == msg.hwnd) return static_cast<int>(i);
    } else if (tool.window == msg.hwnd) {
      // The position comes from lParam, read as two signed words, and msg.pt is not used. A caller
      // that builds its own message must therefore pack the point into lParam.
      const POINT point{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
      // PtInRect leaves out the right and bottom edges: a rectangle from 0 to 23 holds x = 22 but
      // not 23, so adjoining tools never both match.
      if (::PtInRect(&tool.rect, point)) return static_cast<int>(i);
    }
  }
  return -1;
}

// The text of a tool, asking its owner for a callback text as Windows does.
std::wstring tipTextOf(HWND tip, const ToolInfo& tool) {
  if (!tool.callback) return tool.text;
  // Zeroed so that an owner that does not answer yields an empty text: lpszText stays null and the
  // empty szText is returned at the end.
  NMTTDISPINFOW info{};
  info.hdr = NMHDR{tip, tool.id, TTN_GETDISPINFOW};
  info.lParam = tool.param;
  if (tool.flags & TTF_IDISHWND) info.uFlags |= TTF_IDISHWND;
  ::SendMessageW(tool.window, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
  // The owner may answer with a pointer, a resource id or by filling szText. A pointer is followed
  // only after the id and the callback mark are ruled out, as neither is an address.
  if (info.lpszText && !IS_INTRESOURCE(info.lpszText) && info.lpszText != LPSTR_TEXTCALLBACKW) return info.lpszText;
  if (info.lpszText && IS_INTRESOURCE(info.lpszText)) {
    // A temporary tool lets setTipText do the resource loading; the asking tool keeps its callback
    // mark and will ask again next time.
    ToolInfo loaded;
    setTipText(loaded, info.lpszText, info.hinst);
    return loaded.text;
  }
  return info.szText;
}

}  // namespace

// The state is made at WM_NCCREATE and owned by the window record. Later messages work on that
// state, and without one they get default handling.
LRESULT ToolTipProc(HWND tip, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = recordOf(tip);
  if (!record) return 0;
  if (message == WM_NCCREATE) {
    auto state = std::make_unique<ToolTipState>();
    // The system colours are read once here, so a later change of system colours does not reach
    // this tip.
    state->background = ::GetSysColor(COLOR_INFOBK);
    state->textColour = ::GetSysColor(COLOR_INFOTEXT);
    record->control = std::move(state);
    // A tip is a top-level popup whatever style its creator asked for, so WS_CHILD is taken out
    // before WS_POPUP goes in.
    record->style = (record->style & ~WS_CHILD) | WS_POPUP;
    return TRUE;
  }
  ToolTipState* state = stateOf<ToolTipState>(tip);
  if (!state) return defaultProcedure(*record, message, wParam, lParam, false);
  auto* info = reinterpret_cast<TTTOOLINFOW*>(lParam);
  switch (message) {
    case TTM_ADDTOOLW: {
      if (!info) return FALSE;
      ToolInfo tool;
      tool.flags = info->uFlags;
      tool.window = info->hwnd;
      tool.id = info->uId;
      tool.rect = info->rect;
      tool.instance = info->hinst;
      tool.param = info->lParam;
      setTipText(tool, info->lpszText, info->hinst);
      state->tools.push_back(tool);
      return TRUE;
    }
    case TTM_DELTOOLW: {
      if (!info) return 0;
      auto it = findTool(*state, info->hwnd, info->uId);
      if (it == state->tools.end()) return 0;
      // The index is taken before erase, which makes the iterator invalid.
      const int removed = static_cast<int>(it - state->tools.begin());
      state->tools.erase(it);
      // current is an index, so it has to follow the removal. With current 3, removing tool 1
      // makes it 2, removing tool 3 leaves no current tool and hides the tip, and removing tool 5
      // changes nothing.
      if (state->current == removed) {
        state->current = -1;
        state->shown = false;
      } else if (state->current > removed) {
        --state->current;
      }
      return 0;
    }
    case TTM_GETTOOLCOUNT:
      return static_cast<LRESULT>(state->tools.size());
    case TTM_ENUMTOOLSW:
      if (!info || wParam >= state->tools.size()) return FALSE;
      fill(state->tools[wParam], *info, true);
      return TRUE;
    case TTM_GETTOOLINFOW: {
      if (!info) return FALSE;
      auto it = findTool(*state, info->hwnd, info->uId);
      if (it == state->tools.end()) return FALSE;
      fill(*it, *info, true);
      return TRUE;
    }
    case TTM_SETTOOLINFOW: {
      if (!info) return 0;
      auto it = findTool(*state, info->hwnd, info->uId);
      if (it == state->tools.end()) return 0;
      // Window and id are the key the tool was found by, so just the remaining fields are
      // replaced.
      it->flags = info->uFlags;
      it->rect = info->rect;
      it->instance = info->hinst;
      it->param = info->lParam;
      setTipText(*it, info->lpszText, info->hinst);
      return 0;
    }
    case TTM_NEWTOOLRECTW: {
      if (!info) return 0;
      auto it = findTool(*state, info->hwnd, info->uId);
      if (it != state->tools.end()) it->rect = info->rect;
      return 0;
    }
    case TTM_UPDATETIPTEXTW: {
      if (!info) return 0;
      auto it = findTool(*state, info->hwnd, info->uId);
      if (it != state->tools.end()) setTipText(*it, info->lpszText, info->hinst);
      return 0;
    }
    case TTM_GETTEXTW: {
      if (!info || !info->lpszText) return 0;
      auto it = findTool(*state, info->hwnd, info->uId);
      const std::wstring text = it == state->tools.end() ? std::wstring() : tipTextOf(tip, *it);
      // wParam is the buffer size in characters. Zero sets no limit, so the size becomes the text
      // plus its terminator: 5 for "Open".
      const size_t size = wParam ? wParam : text.size() + 1;
      copyText(text, size, reinterpret_cast<LPARAM>(info->lpszText));
      return 0;
    }
    case TTM_GETCURRENTTOOLW:
      // After a click or TTM_POP the tool under the pointer is still remembered, but with shown
      // false it is not reported.
      if (state->current < 0 || !state->shown) return FALSE;
      // A null info is allowed and simply asks whether a tip is shown.
      if (info) fill(state->tools[static_cast<size_t>(state->current)], *info, true);
      return TRUE;
    case TTM_HITTESTW: {
      auto* hit = reinterpret_cast<TTHITTESTINFOW*>(lParam);
      if (!hit) return FALSE;
      // The hit test is put as a mouse message so that toolAt serves both callers; the point must
      // be in lParam, where toolAt reads it.
      MSG probe{hit->hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(hit->pt.x, hit->pt.y), 0, hit->pt};
      const int at = toolAt(*state, probe);
      if (at < 0) return FALSE;
      fill(state->tools[static_cast<size_t>(at)], hit->ti, false);
      return TRUE;
    }
    case TTM_RELAYEVENT: {
      const auto* msg = reinterpret_cast<const MSG*>(lParam);
      if (!msg) return 0;
      ++state->relayed;
      if (msg->message == WM_MOUSEMOVE) {
        const int at = toolAt(*state, *msg);
        // Worked out before current and shown are overwritten, as it compares with their old
        // values. Moving within the tool already shown asks for nothing; the first move after a
        // click pops the tip up again, because shown is then false.
        const bool popsUp = state->active && at >= 0 && (at != state->current || !state->shown);
        state->current = at;
        state->shown = state->active && at >= 0;
        // A tip that pops up asks for its text (TTN_NEEDTEXTW for a callback tool).
        if (popsUp) tipTextOf(tip, state->tools[static_cast<size_t>(at)]);
      } else if (msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN ||
                 msg->message == WM_MBUTTONDOWN) {
        state->shown = false;  // a click hides the tip
      }
      return 0;
    }
    case TTM_ACTIVATE:
      state->active = wParam != 0;
      // Deactivating hides the tip at once, while activating shows nothing until the next mouse
      // move or TTM_POPUP.
      if (!state->active) state->shown = false;
      return 0;
    case TTM_POP:
      state->shown = false;
      return 0;
    case TTM_POPUP:
      state->shown = state->active && state->current >= 0;
      return 0;
    // The returned text is dropped: what matters is that the owner of a callback tool is asked
    // again.
    case TTM_UPDATE:
      // The shown tip takes its text again.
      if (state->shown && state->current >= 0 && state->current < static_cast<int>(state->tools.size()))
        tipTextOf(tip, state->tools[static_cast<size_t>(state->current)]);
      return 0;
    case TTM_SETDELAYTIME: {
      // The low word is a signed 16-bit time, so 0xFFFF counts as -1 and selects the defaults.
      const int time = static_cast<short>(LOWORD(lParam)) < 0 ? -1 : LOWORD(lParam);
      const int chosen = time < 0 ? 500 : time;
      // The automatic time sets the others in proportion: 500 gives 500 initial, 100 reshow and
      // 5000 autopop.
      if (wParam == TTDT_AUTOMATIC) {
        state->delays[TTDT_AUTOMATIC] = chosen;
        state->delays[TTDT_INITIAL] = chosen;
        state->delays[TTDT_RESHOW] = chosen / 5;
        state->delays[TTDT_AUTOPOP] = chosen * 10;
      } else if (wParam <= TTDT_INITIAL) {
        // Indexed by the TTDT_ values 0 to 3: automatic, reshow, autopop, initial. The test on
        // wParam keeps both arrays within bounds.
        const int defaults[4] = {500, 100, 5000, 500};
        state->delays[wParam] = time < 0 ? defaults[wParam] : time;
      }
      return 0;
    }
    case TTM_GETDELAYTIME:
      return wParam <= TTDT_INITIAL ? state->delays[wParam] : 0;
    case TTM_SETTIPBKCOLOR:
      state->background = static_cast<COLORREF>(wParam);
      return 0;
    case TTM_SETTIPTEXTCOLOR:
      state->textColour = static_cast<COLORREF>(wParam);
      return 0;
    case TTM_GETTIPBKCOLOR:
      return state->background;
    case TTM_GETTIPTEXTCOLOR:
      return state->textColour;
    case TTM_SETMARGIN:
      if (lParam) state->margin = *reinterpret_cast<const RECT*>(lParam);
      return 0;
    case TTM_GETMARGIN:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = state->margin;
      return 0;
    case TTM_SETMAXTIPWIDTH: {
      const int old = state->maxWidth;
      state->maxWidth = static_cast<int>(lParam);
      return old;
    }
    case TTM_GETMAXTIPWIDTH:
      return state->maxWidth;
    case TTM_SETTITLEW:
      state->title = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
      return TRUE;
    case TTM_TRACKACTIVATE:
      state->tracking = wParam != 0;
      return 0;
    case TTM_TRACKPOSITION:
      state->trackPosition = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      return 0;
    case TTM_WINDOWFROMPOINT:
      return lParam ? reinterpret_cast<LRESULT>(::WindowFromPoint(*reinterpret_cast<const POINT*>(lParam))) : 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(tip, &ps);
      RECT client{};
      ::GetClientRect(tip, &client);
      HBRUSH brush = ::CreateSolidBrush(state->background);
      ::FillRect(dc, &client, brush);
      ::DeleteObject(brush);
      if (state->current >= 0 && state->current < static_cast<int>(state->tools.size())) {
        const COLORREF old = ::SetTextColor(dc, state->textColour);
        RECT text{client.left + state->margin.left, client.top + state->margin.top, client.right - state->margin.right,
                  client.bottom - state->margin.bottom};
        // The text of a callback tool is asked for again here, so the owner can receive WM_NOTIFY
        // in the middle of painting.
        drawControlText(dc, tipTextOf(tip, state->tools[static_cast<size_t>(state->current)]), text, DT_LEFT | DT_WORDBREAK,
                        true);
        ::SetTextColor(dc, old);
      }
      ::EndPaint(tip, &ps);
      return 0;
    }
    default:
      return defaultProcedure(*record, message, wParam, lParam, false);
  }
}

}  // namespace zmfc
