#pragma once
// An axis-parallel box. A new box is invalid (empty): its minimum lies
// above its maximum until the first point is added.
#include <drawing/GePoint3d.h>
#include <drawing/GePoint3dArray.h>

class OdGeExtents3d {
 public:
  OdGeExtents3d() = default;
  OdGeExtents3d(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint)
      : m_min(minPoint), m_max(maxPoint) {}

  static const OdGeExtents3d kInvalid;

  const OdGePoint3d& minPoint() const { return m_min; }
  const OdGePoint3d& maxPoint() const { return m_max; }
  // The corners as given, unchecked.
  void set(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint) {
    m_min = minPoint;
    m_max = maxPoint;
  }
  // The box spanned by two opposite corners in any order.
  OdGeExtents3d& comparingSet(const OdGePoint3d& first, const OdGePoint3d& second);

  OdGeExtents3d& addPoint(const OdGePoint3d& point);
  OdGeExtents3d& addPoints(const OdGePoint3dArray& points);
  // An invalid box adds nothing.
  OdGeExtents3d& addExt(const OdGeExtents3d& extents);

  bool isValidExtents() const {
    return m_min.x <= m_max.x && m_min.y <= m_max.y && m_min.z <= m_max.z;
  }
  OdGePoint3d center() const { return m_min + (m_max - m_min) / 2.0; }
  OdGeVector3d diagonal() const { return m_max - m_min; }

  // The smallest box holding the eight transformed corners; an invalid
  // box stays invalid.
  OdGeExtents3d& transformBy(const OdGeMatrix3d& xfm);

  // Inside or within tolerance of the faces; nothing is in an invalid box.
  bool contains(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  bool contains(const OdGeExtents3d& extents, const OdGeTol& tol = OdGeContext::gTol) const;
  // No common point (boxes that touch within tolerance are not disjoint);
  // an invalid box is disjoint from everything.
  bool isDisjoint(const OdGeExtents3d& extents, const OdGeTol& tol = OdGeContext::gTol) const;

 private:
  OdGePoint3d m_min{1e20, 1e20, 1e20};
  OdGePoint3d m_max{-1e20, -1e20, -1e20};
};
