/*
 * Keeps a segment as its start and the vector to its end, from which the end, middle, length and
 * box are worked out on each call.
 */
#pragma once
// A bounded 2D line from its start (parameter 0) to its end (parameter 1).
#include <drawing/GeExtents2d.h>
#include <drawing/GeLinearEnt2d.h>

class OdGeLineSeg2d : public OdGeLinearEnt2d {
 public:
  OdGeLineSeg2d() = default;  // from the origin to (1, 0)
  OdGeLineSeg2d(const OdGePoint2d& start, const OdGePoint2d& end)
      : OdGeLinearEnt2d(start, end - start) {}

  OdGeLineSeg2d& set(const OdGePoint2d& start, const OdGePoint2d& end) {
    m_point = start;
    // The whole difference, not a unit vector, since endPoint() adds it as it stands and length()
    // measures it. From (1, 1) to (4, 5) it is (3, 4): length 5, middle (2.5, 3).
    m_vector = end - start;
    return *this;
  }

  OdGePoint2d startPoint() const { return m_point; }
  OdGePoint2d endPoint() const { return m_point + m_vector; }
  OdGePoint2d midPoint() const { return m_point + m_vector / 2.0; }
  double length() const { return m_vector.length(); }
  void getGeomExtents(OdGeExtents2d& extents) const {
    extents.comparingSet(startPoint(), endPoint());
  }

  OdGe::EntityId type() const override { return OdGe::kLineSeg2d; }
  bool isKindOf(OdGe::EntityId entityType) const override {
    return entityType == OdGe::kLineSeg2d || OdGeLinearEnt2d::isKindOf(entityType);
  }
  OdGeEntity2d* copy() const override { return new OdGeLineSeg2d(*this); }
  void getInterval(OdGeInterval& interval) const override { interval.set(0.0, 1.0); }
};
