#pragma once
// How a command dialog's controls follow the dialog's size: one record per
// control, holding its rectangle at registration and the rules it follows.
// The plain dialogs move and stretch by a whole, a half, a third or two
// thirds of the size change; the tabbed ones by a percentage of it. Both
// measure the change against the size the layout started from, not
// against the previous size, so rounding never accumulates.
#include <kitbase/utils/KitbaseApi.h>

#include <win32/GdiTypes.h>

// Rule bits of a layout flag word.
enum KvLayoutRule : int {
  kKvLayoutMoveX = 1,     // left and right edges shift together
  kKvLayoutMoveY = 2,     // top and bottom shift together
  kKvLayoutStretchY = 4,  // the bottom edge shifts
  kKvLayoutStretchX = 8,  // the right edge shifts
};

// Fraction bits in the same word as the rules; none means the whole change.
enum KvLayoutFraction : int {
  kKvLayoutWhole = 0,
  kKvLayoutHalf = 0x10,
  kKvLayoutThird = 0x20,
  kKvLayoutTwoThirds = 0x40,
};

// Axes the user may resize a dialog along (the dialog's layout flags).
enum KvDialogResizeAxis : int {
  kKvResizeHeight = 4,
  kKvResizeWidth = 8,
};

// A control of CKvUiCmdDialog: fraction codes per rule.
struct ControlLayout {
  int controlId = 0;
  RECT rect{};  // dialog client coordinates, taken when the record was made
  int flags = 0;
  int moveXFraction = 0;
  int moveYFraction = 0;
  int stretchXFraction = 0;
  int stretchYFraction = 0;
};

// A control of the tabbed dialogs: percentages of the size change per rule.
struct TabControlLayout {
  int controlId = 0;
  RECT rect{};
  int flags = 0;
  int moveXPercent = 0;
  int moveYPercent = 0;
  int stretchXPercent = 0;
  int stretchYPercent = 0;
};

// The fraction code of a flag word: 0x10 wins over 0x20, 0x20 over 0x40.
KITBASE_API int kvLayoutFractionCode(int flags);
// The part of a size change d for a fraction code, truncated toward zero;
// the whole change for 0 and for any unknown code.
KITBASE_API int kvLayoutFractionPart(int d, int code);
// percent % of d, truncated toward zero.
KITBASE_API int kvLayoutPercentPart(int d, int percent);

// Where the rules put a control when the dialog's client area has grown by
// (dx, dy) since its layout began: moves first, then stretches.
KITBASE_API RECT kvLaidOutRect(const ControlLayout& layout, int dx, int dy);
KITBASE_API RECT kvLaidOutRect(const TabControlLayout& layout, int dx, int dy);
