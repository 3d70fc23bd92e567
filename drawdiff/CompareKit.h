#pragma once
// What the entity comparisons share: the real tolerance, points and
// vectors by the drawing library's global tolerance, and ids of two
// drawings by their handles or by the names of what they refer to.
#include <drawing/DbObjectId.h>
#include <drawing/GePlane.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeTol.h>
#include <drawing/GeVector2d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdString.h>

#include <algorithm>
#include <cmath>

// Reals within the comparison's tolerance t: |a - b| < t.
class Within {
 public:
  explicit Within(double tolerance) : m_tolerance(tolerance) {}
  bool operator()(double a, double b) const { return std::fabs(a - b) < m_tolerance; }
  // By absolute value: | |a| - |b| | < t.
  bool magnitudes(double a, double b) const { return std::fabs(std::fabs(a) - std::fabs(b)) < m_tolerance; }
  double tolerance() const { return m_tolerance; }

 private:
  double m_tolerance;
};

// Opposite directions count as parallel.
inline bool parallel(const OdGeVector3d& a, const OdGeVector3d& b) {
  return a.isParallelTo(b, OdGeContext::gTol);
}
inline bool parallel(const OdGeVector2d& a, const OdGeVector2d& b) {
  return a.isParallelTo(b, OdGeContext::gTol);
}
// Points within the global tolerance, widened with their distance from
// the origin: a coordinate in the millions is itself only good to about
// 1e-10, so another program's formatting of it (1234567.8900000001, or
// fifteen digits) moves it by more than the tolerance without changing it.
constexpr double kRelativePointTolerance = 1e-14;
inline OdGeTol pointTolerance(double magnitude) {
  OdGeTol tolerance = OdGeContext::gTol;
  tolerance.setEqualPoint(std::max(tolerance.equalPoint(), magnitude * kRelativePointTolerance));
  return tolerance;
}
inline bool same(const OdGePoint3d& a, const OdGePoint3d& b) {
  const double magnitude = std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(a.z), std::fabs(b.x), std::fabs(b.y),
                                     std::fabs(b.z)});
  return a.isEqualTo(b, pointTolerance(magnitude));
}
inline bool same(const OdGePoint2d& a, const OdGePoint2d& b) {
  const double magnitude = std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)});
  return a.isEqualTo(b, pointTolerance(magnitude));
}
inline bool same(const OdGeVector3d& a, const OdGeVector3d& b) {
  return a.isEqualTo(b, OdGeContext::gTol);
}
inline bool coplanar(const OdGePlane& a, const OdGePlane& b) {
  return a.isCoplanarTo(b, OdGeContext::gTol);
}
// Ids of the two drawings name the same object when their handles agree.
inline bool sameHandle(const OdDbObjectId& a, const OdDbObjectId& b) {
  return a.getHandle() == b.getHandle();
}
// Ids of the two drawings refer to the same thing: both none, or what
// they refer to has one name (an anonymous block has none, each writer
// numbers it), else the same handle. Two files written apart give one
// arrowhead block or one text style other handles; the name is what the
// user chose.
bool sameReferent(const OdDbObjectId& a, const OdDbObjectId& b);
// The name the user knows a referenced object by: a table record's, a
// material's, a multiline style's, a dictionary entry's; false for an
// object without one, an anonymous block or one that cannot be opened.
bool nameOfReferent(const OdDbObjectId& id, OdString& name);
