#pragma once
// What the entity comparisons share: the real tolerance, points and
// vectors by the drawing library's global tolerance, and ids of two
// drawings by their handles.
#include <drawing/DbObjectId.h>
#include <drawing/GePlane.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeTol.h>
#include <drawing/GeVector2d.h>
#include <drawing/GeVector3d.h>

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
inline bool same(const OdGePoint3d& a, const OdGePoint3d& b) {
  return a.isEqualTo(b, OdGeContext::gTol);
}
inline bool same(const OdGePoint2d& a, const OdGePoint2d& b) {
  return a.isEqualTo(b, OdGeContext::gTol);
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
