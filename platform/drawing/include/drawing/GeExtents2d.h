#pragma once
// An axis-parallel rectangle. A new one is invalid (empty): its minimum lies
// above its maximum until the first point is added.
#include <drawing/GePoint2d.h>
#include <drawing/GePoint2dArray.h>

class OdGeExtents2d {
 public:
  OdGeExtents2d() = default;
  OdGeExtents2d(const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint)
      : m_min(minPoint), m_max(maxPoint) {}

  static const OdGeExtents2d kInvalid;

  const OdGePoint2d& minPoint() const { return m_min; }
  const OdGePoint2d& maxPoint() const { return m_max; }
  // The corners as given, unchecked.
  void set(const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint) {
    m_min = minPoint;
    m_max = maxPoint;
  }
  // The box spanned by two opposite corners in any order.
  OdGeExtents2d& comparingSet(const OdGePoint2d& first, const OdGePoint2d& second);

  OdGeExtents2d& addPoint(const OdGePoint2d& point);
  OdGeExtents2d& addPoints(const OdGePoint2dArray& points);
  // An invalid box adds nothing.
  OdGeExtents2d& addExt(const OdGeExtents2d& extents);

  bool isValidExtents() const {
    return m_min.x <= m_max.x && m_min.y <= m_max.y;
  }
  OdGePoint2d center() const { return m_min + (m_max - m_min) / 2.0; }
  OdGeVector2d diagonal() const { return m_max - m_min; }

  // The smallest rectangle holding the four transformed corners; an
  // invalid one stays invalid.
  OdGeExtents2d& transformBy(const OdGeMatrix2d& xfm);

  // Inside or within tolerance of the sides; nothing is in an invalid one.
  bool contains(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  bool contains(const OdGeExtents2d& extents, const OdGeTol& tol = OdGeContext::gTol) const;
  // No common point (rectangles that touch within tolerance are not
  // disjoint); an invalid one is disjoint from everything.
  bool isDisjoint(const OdGeExtents2d& extents, const OdGeTol& tol = OdGeContext::gTol) const;

 private:
  OdGePoint2d m_min{1e20, 1e20};
  OdGePoint2d m_max{-1e20, -1e20};
};
