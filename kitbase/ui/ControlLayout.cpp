/*
 * Turns a change of a dialog's client size into a control's new rectangle. Each kvLaidOutRect
 * overload cuts the change into four parts, by fraction code or by percentage, and hands them to
 * laidOut, which applies those whose rule bit is set to the starting rectangle. No state is kept
 * between calls, so a record and a change give the same result whatever came before.
 */
#include <kitbase/ui/ControlLayout.h>

#include <algorithm>
#include <cstdint>
#include <limits>

int kvLayoutFractionCode(int flags) {
  if (flags & kKvLayoutHalf) return kKvLayoutHalf;
  if (flags & kKvLayoutThird) return kKvLayoutThird;
  return flags & kKvLayoutTwoThirds;
}

int kvLayoutFractionPart(int d, int code) {
  switch (code) {
    case kKvLayoutHalf:
      return static_cast<int>(d * 0.5);
    case kKvLayoutThird:
      return static_cast<int>(d / 3.0);
    case kKvLayoutTwoThirds:
      return static_cast<int>(d * 2.0 / 3.0);
    default:
      return d;
  }
}

// With d = 250 and percent = 33 the product 8250 gives 82; with d = -250 it gives -82.
int kvLayoutPercentPart(int d, int percent) {
  // Any percentage is allowed: a 64-bit product cannot overflow, and a part
  // beyond what a coordinate holds is held at its limit.
  const std::int64_t part = static_cast<std::int64_t>(d) * percent / 100;
  return static_cast<int>(std::clamp<std::int64_t>(part, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

namespace {

struct RuleParts {
  int moveX, moveY, stretchX, stretchY;
};

// Move and stretch along one axis add up. With edges 10 and 110, a move of 30 and a stretch of 20,
// the left edge goes to 40 and the right to 160.
RECT laidOut(const RECT& start, int flags, const RuleParts& parts) {
  RECT rect = start;
  if (flags & kKvLayoutMoveX) {
    rect.left += parts.moveX;
    rect.right += parts.moveX;
  }
  if (flags & kKvLayoutMoveY) {
    rect.top += parts.moveY;
    rect.bottom += parts.moveY;
  }
  if (flags & kKvLayoutStretchX) rect.right += parts.stretchX;
  if (flags & kKvLayoutStretchY) rect.bottom += parts.stretchY;
  return rect;
}

}  // namespace

RECT kvLaidOutRect(const ControlLayout& layout, int dx, int dy) {
  return laidOut(layout.rect, layout.flags,
                 RuleParts{kvLayoutFractionPart(dx, layout.moveXFraction), kvLayoutFractionPart(dy, layout.moveYFraction),
                           kvLayoutFractionPart(dx, layout.stretchXFraction),
                           kvLayoutFractionPart(dy, layout.stretchYFraction)});
}

RECT kvLaidOutRect(const TabControlLayout& layout, int dx, int dy) {
  return laidOut(layout.rect, layout.flags,
                 RuleParts{kvLayoutPercentPart(dx, layout.moveXPercent), kvLayoutPercentPart(dy, layout.moveYPercent),
                           kvLayoutPercentPart(dx, layout.stretchXPercent),
                           kvLayoutPercentPart(dy, layout.stretchYPercent)});
}
