#pragma once
// A 3D point of the geometry library.
#include <drawing/GePoint2d.h>
#include <drawing/GeVector3d.h>

class OdGePlane;

class OdGePoint3d {
 public:
  OdGePoint3d() = default;
  constexpr OdGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  static const OdGePoint3d kOrigin;

  OdGePoint3d operator+(const OdGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  OdGePoint3d operator-(const OdGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  OdGeVector3d operator-(const OdGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  OdGePoint3d operator*(double scale) const { return {x * scale, y * scale, z * scale}; }
  OdGePoint3d operator/(double scale) const { return {x / scale, y / scale, z / scale}; }
  OdGePoint3d& operator+=(const OdGeVector3d& v) { return *this = *this + v; }
  OdGePoint3d& operator-=(const OdGeVector3d& v) { return *this = *this - v; }
  bool operator==(const OdGePoint3d& p) const { return isEqualTo(p); }
  bool operator!=(const OdGePoint3d& p) const { return !isEqualTo(p); }
  double operator[](unsigned int i) const { return i == 0 ? x : i == 1 ? y : z; }
  double& operator[](unsigned int i) { return i == 0 ? x : i == 1 ? y : z; }

  OdGePoint3d& set(double xx, double yy, double zz) {
    x = xx;
    y = yy;
    z = zz;
    return *this;
  }
  OdGeVector3d asVector() const { return {x, y, z}; }
  OdGePoint2d convert2d() const { return {x, y}; }
  double distanceTo(const OdGePoint3d& p) const { return (*this - p).length(); }
  bool isEqualTo(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const {
    return distanceTo(p) <= tol.equalPoint();
  }
  // Turned by angle (radians, right-handed) about the axis through center.
  OdGePoint3d& rotateBy(double angle, const OdGeVector3d& axis,
                        const OdGePoint3d& center = OdGePoint3d::kOrigin);
  // Moved away from center by factor times its distance.
  OdGePoint3d& scaleBy(double factor, const OdGePoint3d& center = OdGePoint3d::kOrigin) {
    return *this = center + (*this - center) * factor;
  }
  OdGePoint3d& transformBy(const OdGeMatrix3d& xfm);
  OdGePoint3d& mirror(const OdGePlane& plane);
  // The nearest point of the plane.
  OdGePoint3d orthoProject(const OdGePlane& plane) const;
  // Moved along projectDirection onto the plane; a direction parallel to
  // the plane cannot project: the point is returned unchanged.
  OdGePoint3d project(const OdGePlane& plane, const OdGeVector3d& projectDirection) const;

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};
