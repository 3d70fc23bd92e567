/*
 * Stores a 2D location and keeps it distinct from a displacement: subtracting two points yields a
 * vector, and adding a vector moves a point. The compound operators and scaleBy compute the new
 * value first, then assign it and return the object for chaining. Equality compares the distance
 * between points with a tolerance, not their coordinates.
 */
#pragma once
// A 2D point of the geometry library.
#include <drawing/GeVector2d.h>

class OdGePoint2d {
 public:
  OdGePoint2d() = default;
  constexpr OdGePoint2d(double xx, double yy) : x(xx), y(yy) {}

  static const OdGePoint2d kOrigin;

  OdGePoint2d operator+(const OdGeVector2d& v) const { return {x + v.x, y + v.y}; }
  OdGePoint2d operator-(const OdGeVector2d& v) const { return {x - v.x, y - v.y}; }
  OdGeVector2d operator-(const OdGePoint2d& p) const { return {x - p.x, y - p.y}; }
  OdGePoint2d operator*(double scale) const { return {x * scale, y * scale}; }
  OdGePoint2d operator/(double scale) const { return {x / scale, y / scale}; }
  OdGePoint2d& operator+=(const OdGeVector2d& v) { return *this = *this + v; }
  OdGePoint2d& operator-=(const OdGeVector2d& v) { return *this = *this - v; }
  bool operator==(const OdGePoint2d& p) const { return isEqualTo(p); }
  bool operator!=(const OdGePoint2d& p) const { return !isEqualTo(p); }
  // Index 0 selects x and any other index selects y, so an index above 1 is not rejected.
  double operator[](unsigned int i) const { return i == 0 ? x : y; }
  double& operator[](unsigned int i) { return i == 0 ? x : y; }

  OdGePoint2d& set(double xx, double yy) {
    x = xx;
    y = yy;
    return *this;
  }
  OdGeVector2d asVector() const { return {x, y}; }
  double distanceTo(const OdGePoint2d& p) const { return (*this - p).length(); }
  bool isEqualTo(const OdGePoint2d& p, const OdGeTol& tol = OdGeContext::gTol) const {
    return distanceTo(p) <= tol.equalPoint();
  }
  // Turned counter-clockwise by angle (radians) about center.
  OdGePoint2d& rotateBy(double angle, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  // Moved away from center by factor times its distance.
  OdGePoint2d& scaleBy(double factor, const OdGePoint2d& center = OdGePoint2d::kOrigin) {
    // About center (1, 1) with factor 3, the point (2, 1) goes to (4, 1); a negative factor
    // carries it to the opposite side.
    return *this = center + (*this - center) * factor;
  }
  OdGePoint2d& transformBy(const OdGeMatrix2d& xfm);

  double x = 0.0;
  double y = 0.0;
};
