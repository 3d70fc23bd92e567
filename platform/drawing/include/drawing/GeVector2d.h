#pragma once
// A 2D vector of the geometry library.
#include <drawing/GeTol.h>

class OdGeMatrix2d;

class OdGeVector2d {
 public:
  OdGeVector2d() = default;
  constexpr OdGeVector2d(double xx, double yy) : x(xx), y(yy) {}

  static const OdGeVector2d kIdentity;  // the zero vector
  static const OdGeVector2d kXAxis;
  static const OdGeVector2d kYAxis;

  OdGeVector2d operator+(const OdGeVector2d& v) const { return {x + v.x, y + v.y}; }
  OdGeVector2d operator-(const OdGeVector2d& v) const { return {x - v.x, y - v.y}; }
  OdGeVector2d operator-() const { return {-x, -y}; }
  OdGeVector2d operator*(double scale) const { return {x * scale, y * scale}; }
  OdGeVector2d operator/(double scale) const { return {x / scale, y / scale}; }
  OdGeVector2d& operator+=(const OdGeVector2d& v) { return *this = *this + v; }
  OdGeVector2d& operator-=(const OdGeVector2d& v) { return *this = *this - v; }
  OdGeVector2d& operator*=(double scale) { return *this = *this * scale; }
  OdGeVector2d& operator/=(double scale) { return *this = *this / scale; }
  bool operator==(const OdGeVector2d& v) const { return isEqualTo(v); }
  bool operator!=(const OdGeVector2d& v) const { return !isEqualTo(v); }
  double operator[](unsigned int i) const { return i == 0 ? x : y; }
  double& operator[](unsigned int i) { return i == 0 ? x : y; }

  OdGeVector2d& set(double xx, double yy) {
    x = xx;
    y = yy;
    return *this;
  }
  OdGeVector2d& negate() { return *this = -*this; }

  double length() const;
  double lengthSqrd() const { return x * x + y * y; }
  double dotProduct(const OdGeVector2d& v) const { return x * v.x + y * v.y; }
  // The z of the 3D cross product.
  double crossProduct(const OdGeVector2d& v) const { return x * v.y - y * v.x; }
  // A unit vector along this one; a zero-length vector stays as it is.
  OdGeVector2d normal(const OdGeTol& tol = OdGeContext::gTol) const;
  OdGeVector2d& normalize(const OdGeTol& tol = OdGeContext::gTol) { return *this = normal(tol); }
  // This vector turned a quarter turn counter-clockwise.
  OdGeVector2d perpVector() const { return {-y, x}; }
  // The angle from the x axis, in [0, 2pi).
  double angle() const;
  // The angle between the two, in [0, pi].
  double angleTo(const OdGeVector2d& v) const;
  // Turned counter-clockwise by angle (radians).
  OdGeVector2d& rotateBy(double angle);
  // Transformed by the matrix's linear part; vectors do not move.
  OdGeVector2d& transformBy(const OdGeMatrix2d& xfm);

  bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isUnitLength(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isEqualTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  // Zero-length vectors are neither parallel nor perpendicular to anything.
  bool isParallelTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isCodirectionalTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;

  double x = 0.0;
  double y = 0.0;
};

inline OdGeVector2d operator*(double scale, const OdGeVector2d& v) {
  return v * scale;
}
