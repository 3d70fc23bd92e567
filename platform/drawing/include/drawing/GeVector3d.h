#pragma once
// A 3D vector of the geometry library.
#include <drawing/GeTol.h>

class OdGeMatrix3d;

class OdGeVector3d {
 public:
  OdGeVector3d() = default;
  constexpr OdGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  static const OdGeVector3d kIdentity;  // the zero vector
  static const OdGeVector3d kXAxis;
  static const OdGeVector3d kYAxis;
  static const OdGeVector3d kZAxis;

  OdGeVector3d operator+(const OdGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  OdGeVector3d operator-(const OdGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  OdGeVector3d operator-() const { return {-x, -y, -z}; }
  OdGeVector3d operator*(double scale) const { return {x * scale, y * scale, z * scale}; }
  OdGeVector3d operator/(double scale) const { return {x / scale, y / scale, z / scale}; }
  OdGeVector3d& operator+=(const OdGeVector3d& v) { return *this = *this + v; }
  OdGeVector3d& operator-=(const OdGeVector3d& v) { return *this = *this - v; }
  OdGeVector3d& operator*=(double scale) { return *this = *this * scale; }
  OdGeVector3d& operator/=(double scale) { return *this = *this / scale; }
  bool operator==(const OdGeVector3d& v) const { return isEqualTo(v); }
  bool operator!=(const OdGeVector3d& v) const { return !isEqualTo(v); }
  double operator[](unsigned int i) const { return i == 0 ? x : i == 1 ? y : z; }
  double& operator[](unsigned int i) { return i == 0 ? x : i == 1 ? y : z; }

  OdGeVector3d& set(double xx, double yy, double zz) {
    x = xx;
    y = yy;
    z = zz;
    return *this;
  }
  OdGeVector3d& negate() { return *this = -*this; }

  // Also for parts whose squares overflow or underflow a double.
  double length() const;
  double lengthSqrd() const { return x * x + y * y + z * z; }
  double dotProduct(const OdGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  OdGeVector3d crossProduct(const OdGeVector3d& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  // A unit vector along this one; a zero-length vector stays as it is.
  OdGeVector3d normal(const OdGeTol& tol = OdGeContext::gTol) const;
  OdGeVector3d& normalize(const OdGeTol& tol = OdGeContext::gTol) { return *this = normal(tol); }
  // A vector perpendicular to this one, by the arbitrary axis rule of
  // drawing files: Y x this when this is near the z axis, else Z x this.
  OdGeVector3d perpVector() const;
  // The angle between the two, in [0, pi].
  double angleTo(const OdGeVector3d& v) const;
  // The angle from this to v turning about reference, in [0, 2pi).
  double angleTo(const OdGeVector3d& v, const OdGeVector3d& reference) const;
  // Turned by angle (radians, right-handed) about axis; a zero-length axis
  // throws OdError(eInvalidInput).
  OdGeVector3d& rotateBy(double angle, const OdGeVector3d& axis);
  // Transformed by the matrix's linear part; vectors do not move.
  OdGeVector3d& transformBy(const OdGeMatrix3d& xfm);
  // Mirrored in the plane through the origin normal to normalToPlane.
  OdGeVector3d& mirror(const OdGeVector3d& normalToPlane);
  // The part of this vector in the plane normal to planeNormal.
  OdGeVector3d orthoProject(const OdGeVector3d& planeNormal) const;
  // Projected along projectDirection onto the plane normal to planeNormal.
  // A direction parallel to the plane cannot project: the vector is
  // returned unchanged.
  OdGeVector3d project(const OdGeVector3d& planeNormal, const OdGeVector3d& projectDirection,
                       const OdGeTol& tol = OdGeContext::gTol) const;

  bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isUnitLength(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isEqualTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  // Zero-length vectors are neither parallel nor perpendicular to anything.
  bool isParallelTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline OdGeVector3d operator*(double scale, const OdGeVector3d& v) {
  return v * scale;
}
