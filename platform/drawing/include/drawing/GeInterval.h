#pragma once
// A closed range of curve parameters [lower, upper]. A default interval is
// unbounded at both ends, as an infinite line's.
#include <drawing/GeTol.h>

class OdGeInterval {
 public:
  OdGeInterval() = default;
  OdGeInterval(double lower, double upper) { set(lower, upper); }

  // The bounds in order, whichever way they are given.
  OdGeInterval& set(double lower, double upper);
  OdGeInterval& setToUnbounded() { return *this = OdGeInterval(); }
  // One bound only: a ray's interval is bounded below.
  OdGeInterval& setLower(double lower) {
    m_lower = lower;
    m_boundedBelow = true;
    return *this;
  }
  OdGeInterval& setUpper(double upper) {
    m_upper = upper;
    m_boundedAbove = true;
    return *this;
  }

  double lowerBound() const { return m_lower; }
  double upperBound() const { return m_upper; }
  bool isBoundedBelow() const { return m_boundedBelow; }
  bool isBoundedAbove() const { return m_boundedAbove; }
  bool isBounded() const { return m_boundedBelow && m_boundedAbove; }
  // Zero for an unbounded interval, which has no finite length.
  double length() const { return isBounded() ? m_upper - m_lower : 0.0; }
  // Within tolerance of the bounds.
  bool contains(double value, double tol = OdGeContext::gTol.equalPoint()) const;
  bool isSingleton(double tol = OdGeContext::gTol.equalPoint()) const {
    return isBounded() && length() <= tol;
  }

 private:
  double m_lower = 0.0;
  double m_upper = 0.0;
  bool m_boundedBelow = false;
  bool m_boundedAbove = false;
};
