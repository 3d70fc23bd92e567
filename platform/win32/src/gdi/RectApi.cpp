// Rectangle arithmetic of user32 and MulDiv of kernel32.
#include <win32/Gdi.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// Inverted rectangles count as empty too, as do those of zero width or height.
bool emptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

extern "C" {

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT dest, const RECT* source) {
  if (!dest || !source) return FALSE;
  *dest = *source;
  return TRUE;
}

// Negative amounts shrink the rectangle, and may leave it inverted, which the tests here treat as
// empty.
BOOL InflateRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left -= dx;
  rect->right += dx;
  rect->top -= dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL IsRectEmpty(const RECT* rect) { return !rect || emptyRect(*rect); }

// The right and bottom edges lie outside, so two rectangles sharing an edge never both contain a
// point.
BOOL PtInRect(const RECT* rect, POINT p) {
  return rect && p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom;
}

BOOL IntersectRect(LPRECT dest, const RECT* a, const RECT* b) {
  if (!dest || !a || !b) return FALSE;
  // Worked out in a local before dest is written, so dest may be one of the inputs.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (emptyRect(*a) || emptyRect(*b) || emptyRect(r)) {
    *dest = RECT{0, 0, 0, 0};
    return FALSE;
  }
  *dest = r;
  return TRUE;
}

// An empty input is left out altogether; its coordinates would otherwise stretch the result to a
// place where nothing lies.
BOOL UnionRect(LPRECT dest, const RECT* a, const RECT* b) {
  if (!dest || !a || !b) return FALSE;
  bool aEmpty = emptyRect(*a), bEmpty = emptyRect(*b);
  if (aEmpty && bEmpty) {
    *dest = RECT{0, 0, 0, 0};
    return FALSE;
  }
  if (aEmpty) {
    *dest = *b;
  } else if (bEmpty) {
    *dest = *a;
  } else {
    *dest = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                 std::max(a->bottom, b->bottom)};
  }
  return TRUE;
}

// The difference is trimmed only where it stays a rectangle, that is when b covers a's full width
// or height and reaches one of its edges. From {0,0,10,10}, {4,0,20,10} leaves {0,0,4,10}, while a
// hole or a strip through the middle leaves a as it is.
BOOL SubtractRect(LPRECT dest, const RECT* a, const RECT* b) {
  if (!dest || !a || !b) return FALSE;
  RECT result = *a;
  RECT common;
  if (IntersectRect(&common, a, b)) {
    bool spansWidth = common.left == a->left && common.right == a->right;
    bool spansHeight = common.top == a->top && common.bottom == a->bottom;
    if (spansWidth && spansHeight) {
      result = RECT{0, 0, 0, 0};
    } else if (spansWidth) {
      if (common.top == a->top)
        result.top = common.bottom;
      else if (common.bottom == a->bottom)
        result.bottom = common.top;
    } else if (spansHeight) {
      if (common.left == a->left)
        result.left = common.right;
      else if (common.right == a->right)
        result.right = common.left;
    }
  }
  *dest = result;
  // Covers both a fully covered a and an a that was empty from the start.
  if (emptyRect(result)) {
    *dest = RECT{0, 0, 0, 0};
    return FALSE;
  }
  return TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  // The product of two 32-bit values fits in 64 bits, so only the final quotient can be out of
  // range.
  int64_t product = static_cast<int64_t>(number) * numerator;
  int64_t magnitude = product < 0 ? -product : product;
  int64_t divisor = denominator < 0 ? -static_cast<int64_t>(denominator) : denominator;
  // Rounding works on magnitudes and the sign is put back after: 5 * 1 / 2 is (5 + 1) / 2 = 3, and
  // -5 gives -3.
  int64_t quotient = (magnitude + divisor / 2) / divisor;  // half away from zero
  if ((product < 0) != (denominator < 0)) quotient = -quotient;
  // The same -1 as for a zero denominator, and also a possible true result.
  if (quotient > INT_MAX || quotient < INT_MIN) return -1;
  return static_cast<int>(quotient);
}

}  // extern "C"
