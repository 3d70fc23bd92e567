#include <drawing/GeExtents3d.h>
#include <drawing/GeMatrix3d.h>

#include <algorithm>

const OdGeExtents3d OdGeExtents3d::kInvalid;

OdGeExtents3d& OdGeExtents3d::comparingSet(const OdGePoint3d& first, const OdGePoint3d& second) {
  *this = OdGeExtents3d();
  return addPoint(first).addPoint(second);
}

OdGeExtents3d& OdGeExtents3d::addPoint(const OdGePoint3d& point) {
  if (!isValidExtents()) {
    m_min = m_max = point;
    return *this;
  }
  for (unsigned int i = 0; i < 3; ++i) {
    m_min[i] = std::min(m_min[i], point[i]);
    m_max[i] = std::max(m_max[i], point[i]);
  }
  return *this;
}

OdGeExtents3d& OdGeExtents3d::addPoints(const OdGePoint3dArray& points) {
  for (const OdGePoint3d& point : points)
    addPoint(point);
  return *this;
}

OdGeExtents3d& OdGeExtents3d::addExt(const OdGeExtents3d& extents) {
  if (extents.isValidExtents())
    addPoint(extents.m_min).addPoint(extents.m_max);
  return *this;
}

OdGeExtents3d& OdGeExtents3d::transformBy(const OdGeMatrix3d& xfm) {
  if (!isValidExtents())
    return *this;
  OdGeExtents3d transformed;
  for (int corner = 0; corner < 8; ++corner) {
    OdGePoint3d p((corner & 1) ? m_max.x : m_min.x, (corner & 2) ? m_max.y : m_min.y,
                  (corner & 4) ? m_max.z : m_min.z);
    transformed.addPoint(xfm * p);
  }
  return *this = transformed;
}

bool OdGeExtents3d::contains(const OdGePoint3d& point, const OdGeTol& tol) const {
  if (!isValidExtents())
    return false;
  for (unsigned int i = 0; i < 3; ++i)
    if (point[i] < m_min[i] - tol.equalPoint() || point[i] > m_max[i] + tol.equalPoint())
      return false;
  return true;
}

bool OdGeExtents3d::contains(const OdGeExtents3d& extents, const OdGeTol& tol) const {
  return extents.isValidExtents() && contains(extents.m_min, tol) && contains(extents.m_max, tol);
}

bool OdGeExtents3d::isDisjoint(const OdGeExtents3d& extents, const OdGeTol& tol) const {
  if (!isValidExtents() || !extents.isValidExtents())
    return true;
  for (unsigned int i = 0; i < 3; ++i)
    if (extents.m_min[i] > m_max[i] + tol.equalPoint() ||
        extents.m_max[i] < m_min[i] - tol.equalPoint())
      return true;
  return false;
}
