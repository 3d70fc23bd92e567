#include <drawing/GeInterval.h>

#include <utility>

OdGeInterval& OdGeInterval::set(double lower, double upper) {
  if (upper < lower)
    std::swap(lower, upper);
  m_lower = lower;
  m_upper = upper;
  m_boundedBelow = m_boundedAbove = true;
  return *this;
}

bool OdGeInterval::contains(double value, double tol) const {
  return (!m_boundedBelow || value >= m_lower - tol) && (!m_boundedAbove || value <= m_upper + tol);
}
