#include <drawing/GeExtents2d.h>
#include <drawing/GeMatrix2d.h>

#include <algorithm>

const OdGeExtents2d OdGeExtents2d::kInvalid;

OdGeExtents2d& OdGeExtents2d::comparingSet(const OdGePoint2d& first, const OdGePoint2d& second) {
  *this = OdGeExtents2d();
  return addPoint(first).addPoint(second);
}

OdGeExtents2d& OdGeExtents2d::addPoint(const OdGePoint2d& point) {
  if (!isValidExtents()) {
    m_min = m_max = point;
    return *this;
  }
  for (unsigned int i = 0; i < 2; ++i) {
    m_min[i] = std::min(m_min[i], point[i]);
    m_max[i] = std::max(m_max[i], point[i]);
  }
  return *this;
}

OdGeExtents2d& OdGeExtents2d::addPoints(const OdGePoint2dArray& points) {
  for (const OdGePoint2d& point : points)
    addPoint(point);
  return *this;
}

OdGeExtents2d& OdGeExtents2d::addExt(const OdGeExtents2d& extents) {
  if (extents.isValidExtents())
    addPoint(extents.m_min).addPoint(extents.m_max);
  return *this;
}

OdGeExtents2d& OdGeExtents2d::transformBy(const OdGeMatrix2d& xfm) {
  if (!isValidExtents())
    return *this;
  OdGeExtents2d transformed;
  for (int corner = 0; corner < 4; ++corner) {
    OdGePoint2d p((corner & 1) ? m_max.x : m_min.x, (corner & 2) ? m_max.y : m_min.y);
    transformed.addPoint(xfm * p);
  }
  return *this = transformed;
}

bool OdGeExtents2d::contains(const OdGePoint2d& point, const OdGeTol& tol) const {
  if (!isValidExtents())
    return false;
  for (unsigned int i = 0; i < 2; ++i)
    if (point[i] < m_min[i] - tol.equalPoint() || point[i] > m_max[i] + tol.equalPoint())
      return false;
  return true;
}

bool OdGeExtents2d::contains(const OdGeExtents2d& extents, const OdGeTol& tol) const {
  return extents.isValidExtents() && contains(extents.m_min, tol) && contains(extents.m_max, tol);
}

bool OdGeExtents2d::isDisjoint(const OdGeExtents2d& extents, const OdGeTol& tol) const {
  if (!isValidExtents() || !extents.isValidExtents())
    return true;
  for (unsigned int i = 0; i < 2; ++i)
    if (extents.m_min[i] > m_max[i] + tol.equalPoint() ||
        extents.m_max[i] < m_min[i] - tol.equalPoint())
      return true;
  return false;
}
