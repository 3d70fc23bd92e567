#pragma once
// One script line as one action on a modal dialog, done as a person does
// it (docs/dialog-scripts.md gives the syntax):
//   click ID               a left press and release at the control's middle,
//                          posted through the pump (PreTranslateMessage sees it)
//   check ID 0|1           a check box clicked until it is off or on
//   type ID TEXT           the control's text replaced by the rest of the line
//   pick ID N              item N (from 0) of a combo or list box
//   pick ID TEXT           the first item whose text is TEXT (not a number)
//   key KEY                Enter, Escape, Tab, Delete, Space, F2 or a letter at
//                          the focus, with Ctrl+ or Shift+ in front for a chord
//   cell ID ROW COL        a click on a list-view cell (rows and columns from 0);
//   dblclick ID ROW COL    a double click on it; rclick ID ROW COL a right click
//   tree ID TEXT           a click on the first tree item, depth first, with
//   treedbl ID TEXT        that text; a double click; a right click
//   treerclick ID TEXT
//   header ID COL          a click on the list view's column header COL (from 0)
//   label TEXT             the open label editor takes TEXT and ends with Enter
//   picture ID PATH        the control (0: the window itself with its children)
//                          as painted, saved as a PNG at PATH
//   ok | cancel            a click on the OK or Cancel button (cancel without
//                          a Cancel button: Escape at the dialog)
//   slide ID N             a slider's thumb dragged to N (within its range)
//                          and let go
//   wheel N X Y            N turns of the mouse wheel (forward positive) at
//                          client point (X, Y) of the window with the focus
//   drag X0 Y0 X1 Y1 [middle]  the left (or middle) button pressed at client
//                          point (X0, Y0) of the window with the focus, moved
//                          to (X1, Y1) in steps of at most 10 pixels, let go
//   rclick                 a right click at the middle of the window with
//                          the focus (rclick ID ROW COL: a list-view cell)
//   drop ID FILE|FILE...   the files (full paths, "|" between them) dropped
//                          at the middle of control ID (0: the window taking
//                          the lines); the control or its nearest ancestor
//                          that takes files (mfc/FileDrop.h) gets them
// Action words are read without regard to case. Control ids are decimal and
// are looked up among all the dialog's descendant windows.
#include <mfc/WinUser.h>

#include <string>

enum class ZarnDialogActionKind {
  kClick,
  kCheck,
  kType,
  kPick,
  kKey,
  kCell,
  kCellDoubleClick,
  kCellRightClick,
  kTree,
  kTreeDoubleClick,
  kTreeRightClick,
  kLabel,
  kPicture,
  kOk,
  kCancel,
  kClickAt,        // a click at a client point of the control
  kDoubleClickAt,
  kWheel,          // wheel N X Y: N turns (forward positive) at a client point of the focus
  kHeader,         // a click on a list view's column header
  kSlide,          // a slider's thumb dragged to a position and let go
  kDrag,           // drag X0 Y0 X1 Y1 [middle] on the window with the focus
  kRightClick,     // rclick alone: a right click on the window with the focus
  kDrop,           // drop ID FILES: files dropped on the control (0: the window itself)
};

struct ZarnDialogAction {
  ZarnDialogActionKind kind = ZarnDialogActionKind::kClick;
  int id = 0;        // the control (IDOK and IDCANCEL for ok and cancel)
  int number = 0;    // check: the state; pick: the item; cells: the row; clickat: x; slide: the position
  int column = 0;    // cells and header; clickat: y
  UINT key = 0;      // key: the virtual key
  bool control = false;
  bool shift = false;
  int toX = 0, toY = 0;  // drag: where the button is let go (number, column: where it went down)
  bool middle = false;   // drag: with the middle button
  std::wstring text;  // type, the tree actions, label, pick by text, picture's path
};

// False for a line that is no action, with why in `error`.
bool zarnParseDialogAction(const std::wstring& line, ZarnDialogAction& action, std::wstring* error = nullptr);

enum class ZarnActionResult {
  kDone,
  kNoControl,  // no descendant window has the id
  kUnusable,   // hidden or disabled, as a person cannot use it
  kRefused,    // the control has no such item, cell or state
};

// Does the action on `dialog`; for any result but kDone `error` says what
// stood in the way.
ZarnActionResult zarnPerformDialogAction(HWND dialog, const ZarnDialogAction& action, std::wstring* error = nullptr);

// The descendant window of `dialog` with the id, at any depth: the first
// visible and enabled one, else the first; null when there is none.
HWND zarnFindDescendant(HWND dialog, int id);
