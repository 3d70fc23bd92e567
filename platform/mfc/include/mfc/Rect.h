/*
 * Supplies point, size and rectangle arithmetic as thin inline wrappers that add no fields to the
 * Win32 structures they derive from. Points and sizes compute on their own members, while
 * rectangles do part of the work themselves and pass the rest to the global Win32 rectangle
 * functions. The compound operators and the named methods change the object in place; the binary
 * operators return a new value. Rectangle edges are stored as given, so code needing left <= right
 * and top <= bottom must normalize first.
 */
#pragma once
// CPoint, CSize and CRect: MFC's value classes over POINT, SIZE and RECT.
#include <win32/Gdi.h>
#include <win32/GdiTypes.h>

// Declared ahead because CPoint's operators name both classes as return types before either is
// complete.
class CSize;
class CRect;

class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int initX, int initY) : POINT{initX, initY} {}
  CPoint(POINT point) : POINT(point) {}
  CPoint(SIZE size) : POINT{size.cx, size.cy} {}
  // The casts to short keep the sign of each 16-bit half, so coordinates left of or above the
  // origin survive: 0xFFF60014 gives x = 20 and y = -10.
  explicit CPoint(LPARAM packed)
      : POINT{static_cast<short>(packed & 0xFFFF), static_cast<short>((packed >> 16) & 0xFFFF)} {}

  void Offset(int dx, int dy) { x += dx; y += dy; }
  void Offset(POINT point) { Offset(point.x, point.y); }
  void Offset(SIZE size) { Offset(size.cx, size.cy); }
  void SetPoint(int newX, int newY) { x = newX; y = newY; }

  bool operator==(POINT other) const { return x == other.x && y == other.y; }
  bool operator!=(POINT other) const { return !(*this == other); }
  void operator+=(SIZE size) { Offset(size); }
  void operator-=(SIZE size) { Offset(-size.cx, -size.cy); }
  void operator+=(POINT point) { Offset(point); }
  void operator-=(POINT point) { Offset(-point.x, -point.y); }
  CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
  CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
  CPoint operator-() const { return CPoint(-x, -y); }
  CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
  // The operand type picks the result: subtracting a POINT yields a distance as CSize, subtracting
  // a SIZE yields a moved CPoint. The body must wait until CSize is complete.
  inline CSize operator-(POINT point) const;
  inline CRect operator+(const RECT* rect) const;
  inline CRect operator-(const RECT* rect) const;
};

class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
  CSize(SIZE size) : SIZE(size) {}
  CSize(POINT point) : SIZE{point.x, point.y} {}

  void SetSize(int newCX, int newCY) { cx = newCX; cy = newCY; }
  bool operator==(SIZE other) const { return cx == other.cx && cy == other.cy; }
  bool operator!=(SIZE other) const { return !(*this == other); }
  void operator+=(SIZE size) { cx += size.cx; cy += size.cy; }
  void operator-=(SIZE size) { cx -= size.cx; cy -= size.cy; }
  CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
  CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
  CPoint operator+(POINT point) const { return CPoint(cx + point.x, cy + point.y); }
  CPoint operator-(POINT point) const { return CPoint(cx - point.x, cy - point.y); }
};

class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& rect) : RECT(rect) {}
  // Reads through the pointer at once, so it must not be null.
  CRect(const RECT* rect) : RECT(*rect) {}
  // The size becomes the far corner: point (10, 20) with size (30, 40) gives edges 10, 20, 40, 60.
  CRect(POINT point, SIZE size) : RECT{point.x, point.y, point.x + size.cx, point.y + size.cy} {}
  CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  // Negative while left is greater than right; nothing here corrects it.
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  // Views left and top in place as a point, so writing through the reference moves that corner.
  // This relies on CPoint staying just two coordinates: a new field or virtual function in it
  // would break the cast.
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(this); }
  CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
  const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(this); }
  const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
  // Integer division drops the fraction toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  // True for zero or negative width or height, so {5, 5, 5, 5} is empty although IsRectNull is
  // false for it.
  BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
  BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
  // The left and top edges count as inside, the right and bottom edges do not.
  BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }
  void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
  void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
  void SetRectEmpty() { ::SetRectEmpty(this); }
  void CopyRect(LPCRECT source) { *static_cast<RECT*>(this) = *source; }
  BOOL EqualRect(LPCRECT other) const { return ::EqualRect(this, other); }

  void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
  void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
  // The argument holds four margins, not a position: each side moves outward by its own amount.
  void InflateRect(LPCRECT by) { left -= by->left; top -= by->top; right += by->right; bottom += by->bottom; }
  void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
  void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
  void DeflateRect(SIZE size) { DeflateRect(size.cx, size.cy); }
  void DeflateRect(LPCRECT by) { left += by->left; top += by->top; right -= by->right; bottom -= by->bottom; }
  void DeflateRect(int l, int t, int r, int b) { left += l; top += t; right -= r; bottom -= b; }
  void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
  void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
  void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
  // The right edge must be set first, while Width() still sees the old left. Moving 10..30 to 50
  // sets right to 70, then left to 50.
  void MoveToX(int x) { right = Width() + x; left = x; }
  void MoveToY(int y) { bottom = Height() + y; top = y; }
  void MoveToXY(int x, int y) { MoveToX(x); MoveToY(y); }
  void MoveToXY(POINT point) { MoveToXY(point.x, point.y); }
  void NormalizeRect() {
    if (left > right) { LONG t = left; left = right; right = t; }
    if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
  }
  // Without an overlap the result is FALSE and this rectangle becomes all zeros.
  BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
  // An empty source rectangle is ignored, so it doesn't stretch the union toward its position.
  BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }
  // Cuts only where b covers a completely in one direction, since the rest must still be a
  // rectangle; otherwise the result is a itself.
  BOOL SubtractRect(LPCRECT a, LPCRECT b) { return ::SubtractRect(this, a, b); }

  CRect& operator=(const RECT& rect) { *static_cast<RECT*>(this) = rect; return *this; }
  bool operator==(const RECT& other) const { return ::EqualRect(this, &other) != 0; }
  bool operator!=(const RECT& other) const { return !(*this == other); }
  void operator+=(POINT point) { OffsetRect(point); }
  void operator+=(SIZE size) { OffsetRect(size); }
  // A rectangle operand grows the sides, whereas a POINT or SIZE operand shifts the whole
  // rectangle.
  void operator+=(LPCRECT by) { InflateRect(by); }
  void operator-=(POINT point) { OffsetRect(-point.x, -point.y); }
  void operator-=(SIZE size) { OffsetRect(-size.cx, -size.cy); }
  void operator-=(LPCRECT by) { DeflateRect(by); }
  void operator&=(const RECT& rect) { ::IntersectRect(this, this, &rect); }
  void operator|=(const RECT& rect) { ::UnionRect(this, this, &rect); }
  CRect operator+(POINT point) const { CRect r(*this); r.OffsetRect(point); return r; }
  CRect operator-(POINT point) const { CRect r(*this); r.OffsetRect(-point.x, -point.y); return r; }
  CRect operator+(SIZE size) const { CRect r(*this); r.OffsetRect(size); return r; }
  CRect operator-(SIZE size) const { CRect r(*this); r.OffsetRect(-size.cx, -size.cy); return r; }
  CRect operator+(LPCRECT by) const { CRect r(*this); r.InflateRect(by); return r; }
  CRect operator-(LPCRECT by) const { CRect r(*this); r.DeflateRect(by); return r; }
  CRect operator&(const RECT& rect) const { CRect r; ::IntersectRect(&r, this, &rect); return r; }
  CRect operator|(const RECT& rect) const { CRect r; ::UnionRect(&r, this, &rect); return r; }
};

inline CSize CPoint::operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
// Works on a copy, so the caller's rectangle stays unchanged; the pointer must not be null.
inline CRect CPoint::operator+(const RECT* rect) const { CRect r(rect); r.OffsetRect(*this); return r; }
inline CRect CPoint::operator-(const RECT* rect) const { CRect r(rect); r.OffsetRect(-x, -y); return r; }
