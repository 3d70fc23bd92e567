#pragma once
// A box in the plane, here always parallel to the axes: set from two
// opposite corners in any order, it keeps their minimum and maximum.
#include <drawing/GePoint2d.h>

#include <algorithm>

class OdGeBoundBlock2d {
 public:
  OdGeBoundBlock2d() = default;
  OdGeBoundBlock2d(const OdGePoint2d& point1, const OdGePoint2d& point2) { set(point1, point2); }

  OdGeBoundBlock2d& set(const OdGePoint2d& point1, const OdGePoint2d& point2) {
    m_min.set(std::min(point1.x, point2.x), std::min(point1.y, point2.y));
    m_max.set(std::max(point1.x, point2.x), std::max(point1.y, point2.y));
    return *this;
  }
  OdGePoint2d minPoint() const { return m_min; }
  OdGePoint2d maxPoint() const { return m_max; }
  void getMinMaxPoints(OdGePoint2d& minPoint, OdGePoint2d& maxPoint) const {
    minPoint = m_min;
    maxPoint = m_max;
  }

 private:
  OdGePoint2d m_min;
  OdGePoint2d m_max;
};
