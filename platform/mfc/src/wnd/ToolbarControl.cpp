// The toolbar control: buttons left to right, pressed and released with
// the mouse, their tooltips asked of the toolbar's parent.
#include "ControlStates.h"
#include "WindowInternals.h"

#include <mfc/ImageList.h>
#include <mfc/ToolBar.h>

#include <algorithm>

namespace zmfc {
namespace {

// Added to both sides of the image size: an image of 16 by 15 makes a button of 23 by 22, the same
// as the plain size used without images.
constexpr int kButtonPadding = 7;
constexpr int kPlainButtonHeight = 22;
constexpr int kPlainButtonWidth = 23;
constexpr int kSeparatorWidth = 8;

// No button positions are stored: buttonRects works them out from the buttons, the image size and
// the width limits on each use. The image lists and the tooltip window are bare handles, and a
// replaced image list is handed back to the sender.
struct ToolbarState : ControlState {
  std::vector<TBBUTTON> buttons;
  // Zero in either width limit means that there is no limit.
  int minWidth = 0;
  int maxWidth = 0;
  DWORD extendedStyle = 0;
  HIMAGELIST images = nullptr;
  HIMAGELIST hotImages = nullptr;
  HWND tooltips = nullptr;
  int pressed = -1;  // the button a left press went down on
};

// Gives 0 by 0 when there is no image list or its size cannot be read, which buttonSize takes as
// the sign to use the plain sizes.
SIZE imageSize(const ToolbarState& state) {
  CImageList* images = state.images ? CImageList::FromHandle(state.images) : nullptr;
  int cx = 0, cy = 0;
  if (!images || !images->GetIconSize(cx, cy)) return SIZE{0, 0};
  return SIZE{cx, cy};
}

SIZE buttonSize(const ToolbarState& state) {
  const SIZE image = imageSize(state);
  int width = image.cx ? image.cx + kButtonPadding : kPlainButtonWidth;
  // The upper limit is applied last and so wins over the lower one. An image 16 wide gives 23; a
  // minimum of 30 raises that to 30, and a maximum of 25 then cuts it to 25. The height is not
  // limited.
  if (state.minWidth) width = std::max(width, state.minWidth);
  if (state.maxWidth) width = std::min(width, state.maxWidth);
  return SIZE{width, image.cy ? image.cy + kButtonPadding : kPlainButtonHeight};
}

// Gives one rectangle for each button, separators and hidden ones included, so an index into the
// result is also an index into buttons. A button 23 wide, a separator and another button span 0 to
// 23, 23 to 31 and 31 to 54.
std::vector<RECT> buttonRects(const ToolbarState& state) {
  std::vector<RECT> rects;
  const SIZE size = buttonSize(state);
  int x = 0;
  for (const TBBUTTON& button : state.buttons) {
    if (button.fsState & TBSTATE_HIDDEN) {
      // A hidden button keeps its place in the list with an empty rectangle, which no point can
      // hit, and x does not advance.
      rects.push_back(RECT{x, 0, x, 0});
      continue;
    }
    const int width = (button.fsStyle & TBSTYLE_SEP) ? kSeparatorWidth : size.cx;
    rects.push_back(RECT{x, 0, x + width, size.cy});
    x += width;
  }
  return rects;
}

// Separators are passed over because their idCommand may equal that of a real button. The first
// match counts, and -1 means none.
int indexOfCommand(const ToolbarState& state, int id) {
  for (size_t i = 0; i < state.buttons.size(); ++i)
    if (!(state.buttons[i].fsStyle & TBSTYLE_SEP) && state.buttons[i].idCommand == id) return static_cast<int>(i);
  return -1;
}

int buttonAt(const ToolbarState& state, POINT at) {
  const std::vector<RECT> rects = buttonRects(state);
  for (size_t i = 0; i < rects.size(); ++i)
    if (!(state.buttons[i].fsStyle & TBSTYLE_SEP) && ::PtInRect(&rects[i], at)) return static_cast<int>(i);
  return -1;
}

// One tool per button, its text asked of the toolbar when shown.
void registerTools(HWND toolbar, const ToolbarState& state) {
  // The tooltip window may have been destroyed since it was set, so the handle is tested before
  // each use.
  if (!state.tooltips || !::IsWindow(state.tooltips)) return;
  const std::vector<RECT> rects = buttonRects(state);
  for (size_t i = 0; i < state.buttons.size(); ++i) {
    const TBBUTTON& button = state.buttons[i];
    if (button.fsStyle & TBSTYLE_SEP) continue;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = toolbar;
    // The command id serves as the tool id, so a request for text tells the parent which command
    // it concerns.
    tool.uId = static_cast<UINT_PTR>(button.idCommand);
    tool.rect = rects[i];
    // The tool is deleted before it is added again, since adding does not replace an existing
    // entry. Deleting a tool not yet known does nothing, so the first registration goes the same
    // way.
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    ::SendMessageW(state.tooltips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    ::SendMessageW(state.tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void paintToolbar(HWND toolbar) {
  ToolbarState* state = stateOf<ToolbarState>(toolbar);
  if (!state) return;
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(toolbar, &ps);
  RECT client{};
  ::GetClientRect(toolbar, &client);
  ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
  const std::vector<RECT> rects = buttonRects(*state);
  CImageList* images = state->images ? CImageList::FromHandle(state->images) : nullptr;
  CImageList* hot = state->hotImages ? CImageList::FromHandle(state->hotImages) : nullptr;
  for (size_t i = 0; i < state->buttons.size(); ++i) {
    const TBBUTTON& button = state->buttons[i];
    if (button.fsStyle & TBSTYLE_SEP || button.fsState & TBSTATE_HIDDEN) continue;
    // The hot images mark the pressed button; without a hot list it keeps its normal image. The
    // offset of 7 / 2 = 3 leaves 3 pixels before a 16-pixel image in a 23-pixel button and 4 after
    // it.
    CImageList* list = static_cast<int>(i) == state->pressed && hot ? hot : images;
    if (list)
      list->Draw(CDC::FromHandle(dc), button.iBitmap,
                 POINT{rects[i].left + kButtonPadding / 2, rects[i].top + kButtonPadding / 2}, ILD_NORMAL);
  }
  ::EndPaint(toolbar, &ps);
}

}  // namespace

LRESULT ToolbarProc(HWND toolbar, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = recordOf(toolbar);
  if (!record) return 0;
  if (message == WM_NCCREATE) {
    record->control = std::make_unique<ToolbarState>();
    return TRUE;
  }
  ToolbarState* state = stateOf<ToolbarState>(toolbar);
  if (!state) return defaultProcedure(*record, message, wParam, lParam, false);
  // For changes that can move or resize buttons: the tooltip keeps its own copy of each rectangle,
  // so the tools must be registered again along with the repaint.
  const auto changed = [&] {
    registerTools(toolbar, *state);
    invalidate(*record, nullptr, true);
  };
  switch (message) {
    case TB_BUTTONSTRUCTSIZE:
      return 0;
    case TB_ADDBUTTONSW: {
      const auto* buttons = reinterpret_cast<const TBBUTTON*>(lParam);
      if (!buttons) return FALSE;
      // wParam is the number of buttons at lParam. The structures are copied, so the caller's
      // array may go afterwards.
      state->buttons.insert(state->buttons.end(), buttons, buttons + wParam);
      changed();
      return TRUE;
    }
    case TB_BUTTONCOUNT:
      return static_cast<LRESULT>(state->buttons.size());
    case TB_GETBUTTON: {
      auto* out = reinterpret_cast<TBBUTTON*>(lParam);
      if (!out || wParam >= state->buttons.size()) return FALSE;
      *out = state->buttons[wParam];
      return TRUE;
    }
    case TB_COMMANDTOINDEX:
      return indexOfCommand(*state, static_cast<int>(wParam));
    case TB_GETITEMRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      const std::vector<RECT> rects = buttonRects(*state);
      if (!out || wParam >= rects.size()) return FALSE;
      *out = rects[wParam];
      return TRUE;
    }
    case TB_ENABLEBUTTON:
    case TB_CHECKBUTTON: {
      const int index = indexOfCommand(*state, static_cast<int>(wParam));
      if (index < 0) return FALSE;
      const BYTE flag = message == TB_ENABLEBUTTON ? TBSTATE_ENABLED : TBSTATE_CHECKED;
      BYTE& buttonState = state->buttons[static_cast<size_t>(index)].fsState;
      // A nonzero low word sets the flag and zero clears it. No button moves, so a repaint is
      // enough and the tools stay as they are.
      buttonState = LOWORD(lParam) ? (buttonState | flag) : (buttonState & ~flag);
      invalidate(*record, nullptr, true);
      return TRUE;
    }
    case TB_ISBUTTONENABLED: {
      const int index = indexOfCommand(*state, static_cast<int>(wParam));
      return index >= 0 && (state->buttons[static_cast<size_t>(index)].fsState & TBSTATE_ENABLED) ? TRUE : FALSE;
    }
    case TB_GETSTATE: {
      const int index = indexOfCommand(*state, static_cast<int>(wParam));
      // -1 tells an unknown command apart from a button whose state is 0.
      return index < 0 ? -1 : state->buttons[static_cast<size_t>(index)].fsState;
    }
    case TB_SETSTATE: {
      const int index = indexOfCommand(*state, static_cast<int>(wParam));
      if (index < 0) return FALSE;
      state->buttons[static_cast<size_t>(index)].fsState = static_cast<BYTE>(LOWORD(lParam));
      // The new state may hide or show the button, which shifts those after it, so the tools need
      // their new rectangles too.
      changed();
      return TRUE;
    }
    case TB_SETBUTTONWIDTH:
      state->minWidth = LOWORD(lParam);
      state->maxWidth = HIWORD(lParam);
      changed();
      return TRUE;
    case TB_GETBUTTONSIZE: {
      const SIZE size = buttonSize(*state);
      return MAKELONG(size.cx, size.cy);
    }
    case TB_SETEXTENDEDSTYLE: {
      const DWORD old = state->extendedStyle;
      state->extendedStyle = static_cast<DWORD>(lParam);
      return old;
    }
    case TB_GETEXTENDEDSTYLE:
      return state->extendedStyle;
    case TB_SETIMAGELIST:
    case TB_SETHOTIMAGELIST: {
      HIMAGELIST& slot = message == TB_SETIMAGELIST ? state->images : state->hotImages;
      const HIMAGELIST old = slot;
      slot = reinterpret_cast<HIMAGELIST>(lParam);
      changed();
      return reinterpret_cast<LRESULT>(old);
    }
    case TB_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(state->images);
    case TB_GETHOTIMAGELIST:
      return reinterpret_cast<LRESULT>(state->hotImages);
    case TB_SETTOOLTIPS:
      state->tooltips = reinterpret_cast<HWND>(wParam);
      registerTools(toolbar, *state);
      return 0;
    case TB_GETTOOLTIPS:
      return reinterpret_cast<LRESULT>(state->tooltips);
    case TB_AUTOSIZE:
      return 0;
    case WM_NOTIFY: {
      // The tooltip asks for a button's text: the parent answers.
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // Just the text request is passed on. The parent gets the tooltip's own structure, so what
      // it writes there reaches the tooltip directly.
      if (!header || header->code != TTN_GETDISPINFOW || !record->parent) return 0;
      return ::SendMessageW(record->parent, WM_NOTIFY, wParam, lParam);
    }
    case WM_LBUTTONDOWN: {
      const int index = buttonAt(*state, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      // A press on a disabled button, a separator or empty space records -1, and the release then
      // sends no command.
      state->pressed = index >= 0 && (state->buttons[static_cast<size_t>(index)].fsState & TBSTATE_ENABLED) ? index : -1;
      invalidate(*record, nullptr, true);
      return 0;
    }
    case WM_LBUTTONUP: {
      // The press is taken and cleared before anything else, so each press can lead to one command
      // at most. Releasing over another button, or off the bar, cancels it.
      const int pressed = state->pressed;
      state->pressed = -1;
      invalidate(*record, nullptr, true);
      const int index = buttonAt(*state, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (pressed < 0 || index != pressed || !record->parent) return 0;
      const TBBUTTON& button = state->buttons[static_cast<size_t>(index)];
      // The check is flipped before the parent is told, so its handler already reads the new
      // state.
      if (button.fsStyle & TBSTYLE_CHECK) state->buttons[static_cast<size_t>(index)].fsState ^= TBSTATE_CHECKED;
      ::SendMessageW(record->parent, WM_COMMAND, MAKEWPARAM(button.idCommand, BN_CLICKED),
                     reinterpret_cast<LPARAM>(toolbar));
      return 0;
    }
    case WM_PAINT:
      paintToolbar(toolbar);
      return 0;
    case WM_ERASEBKGND:
      // paintToolbar fills the whole client area itself, so erasing is reported as done and the
      // background is not drawn twice.
      return 1;
    default:
      return defaultProcedure(*record, message, wParam, lParam, false);
  }
}

}  // namespace zmfc
