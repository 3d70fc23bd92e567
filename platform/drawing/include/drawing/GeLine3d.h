/*
 * Treats the linear base's point and vector as a line with no start or end, so code that needs
 * finite parameters must look at the interval first.
 */
#pragma once
// An infinite 3D line.
#include <drawing/GeLinearEnt3d.h>

class OdGeLine3d : public OdGeLinearEnt3d {
 public:
  OdGeLine3d() = default;  // the x axis
  OdGeLine3d(const OdGePoint3d& point, const OdGeVector3d& vector)
      : OdGeLinearEnt3d(point, vector) {}
  OdGeLine3d(const OdGePoint3d& point1, const OdGePoint3d& point2)
      : OdGeLinearEnt3d(point1, point2 - point1) {}

  static const OdGeLine3d kXAxis;
  static const OdGeLine3d kYAxis;
  static const OdGeLine3d kZAxis;

  OdGeLine3d& set(const OdGePoint3d& point, const OdGeVector3d& vector) {
    m_point = point;
    m_vector = vector;
    return *this;
  }
  OdGeLine3d& set(const OdGePoint3d& point1, const OdGePoint3d& point2) {
    return set(point1, point2 - point1);
  }

  OdGe::EntityId type() const override { return OdGe::kLine3d; }
  bool isKindOf(OdGe::EntityId entityType) const override {
    return entityType == OdGe::kLine3d || OdGeLinearEnt3d::isKindOf(entityType);
  }
  OdGeEntity3d* copy() const override { return new OdGeLine3d(*this); }
  // Replaces whatever the caller's interval held. Both bounds then read 0 without being limits,
  // and length() gives 0 too, so isBounded() has to be asked first.
  void getInterval(OdGeInterval& interval) const override { interval.setToUnbounded(); }
};
