/*
 * Stores a start and the vector to the end in the linear base's fields, so moving m_point alone
 * shifts the whole segment and leaves its length unchanged.
 */
#pragma once
// A bounded 3D line from its start (parameter 0) to its end (parameter 1).
#include <drawing/GeExtents3d.h>
#include <drawing/GeLinearEnt3d.h>

class OdGeLineSeg3d : public OdGeLinearEnt3d {
 public:
  OdGeLineSeg3d() = default;  // from the origin to (1, 0, 0)
  OdGeLineSeg3d(const OdGePoint3d& start, const OdGePoint3d& end)
      : OdGeLinearEnt3d(start, end - start) {}

  OdGeLineSeg3d& set(const OdGePoint3d& start, const OdGePoint3d& end) {
    m_point = start;
    m_vector = end - start;
    return *this;
  }

  OdGePoint3d startPoint() const { return m_point; }
  OdGePoint3d endPoint() const { return m_point + m_vector; }
  OdGePoint3d midPoint() const { return m_point + m_vector / 2.0; }
  double length() const { return m_vector.length(); }
  void getGeomExtents(OdGeExtents3d& extents) const {
    // A segment may run downwards along an axis, so its ends cannot serve directly as minimum and
    // maximum. From (4, 1, 0) to (1, 5, 2) the box is (1, 1, 0) to (4, 5, 2).
    extents.comparingSet(startPoint(), endPoint());
  }

  OdGe::EntityId type() const override { return OdGe::kLineSeg3d; }
  bool isKindOf(OdGe::EntityId entityType) const override {
    return entityType == OdGe::kLineSeg3d || OdGeLinearEnt3d::isKindOf(entityType);
  }
  OdGeEntity3d* copy() const override { return new OdGeLineSeg3d(*this); }
  void getInterval(OdGeInterval& interval) const override { interval.set(0.0, 1.0); }
};
