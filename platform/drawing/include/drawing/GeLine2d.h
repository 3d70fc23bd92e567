/*
 * Makes a line without ends from the point and vector held in the linear base; both set() forms
 * write those two fields, and the interval has no bounds.
 */
#pragma once
// An infinite 2D line.
#include <drawing/GeLinearEnt2d.h>

class OdGeLine2d : public OdGeLinearEnt2d {
 public:
  OdGeLine2d() = default;  // the x axis
  OdGeLine2d(const OdGePoint2d& point, const OdGeVector2d& vector)
      : OdGeLinearEnt2d(point, vector) {}
  OdGeLine2d(const OdGePoint2d& point1, const OdGePoint2d& point2)
      : OdGeLinearEnt2d(point1, point2 - point1) {}

  static const OdGeLine2d kXAxis;
  static const OdGeLine2d kYAxis;

  OdGeLine2d& set(const OdGePoint2d& point, const OdGeVector2d& vector) {
    m_point = point;
    m_vector = vector;
    return *this;
  }
  OdGeLine2d& set(const OdGePoint2d& point1, const OdGePoint2d& point2) {
    // The points must differ, since equal ones leave a zero vector and so no direction. From (1,
    // 1) and (4, 5) the vector is (3, 4), stored unscaled.
    return set(point1, point2 - point1);
  }

  OdGe::EntityId type() const override { return OdGe::kLine2d; }
  bool isKindOf(OdGe::EntityId entityType) const override {
    return entityType == OdGe::kLine2d || OdGeLinearEnt2d::isKindOf(entityType);
  }
  OdGeEntity2d* copy() const override { return new OdGeLine2d(*this); }
  void getInterval(OdGeInterval& interval) const override { interval.setToUnbounded(); }
};
