#pragma once
// A 3D line bounded at one end: from its base point (parameter 0) along
// its vector without end.
#include <drawing/GeLinearEnt3d.h>

class OdGeRay3d : public OdGeLinearEnt3d {
 public:
  OdGeRay3d() = default;  // from the origin along the x axis
  OdGeRay3d(const OdGePoint3d& point, const OdGeVector3d& vector) : OdGeLinearEnt3d(point, vector) {}
  OdGeRay3d(const OdGePoint3d& point1, const OdGePoint3d& point2) : OdGeLinearEnt3d(point1, point2 - point1) {}

  OdGeRay3d& set(const OdGePoint3d& point, const OdGeVector3d& vector) {
    m_point = point;
    m_vector = vector;
    return *this;
  }
  OdGeRay3d& set(const OdGePoint3d& point1, const OdGePoint3d& point2) { return set(point1, point2 - point1); }

  OdGe::EntityId type() const override { return OdGe::kRay3d; }
  bool isKindOf(OdGe::EntityId entityType) const override {
    return entityType == OdGe::kRay3d || OdGeLinearEnt3d::isKindOf(entityType);
  }
  OdGeEntity3d* copy() const override { return new OdGeRay3d(*this); }
  void getInterval(OdGeInterval& interval) const override { interval = OdGeInterval().setLower(0.0); }
};
