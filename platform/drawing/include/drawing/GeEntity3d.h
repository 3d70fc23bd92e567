#pragma once
// The base of the geometry library's 3D entities (curves, planes). Entities
// are values; copy() makes a new one on the heap, which its caller deletes
// through this base.
#include <drawing/GeEntityId.h>
#include <drawing/GePoint3d.h>

class OdGeMatrix3d;

class OdGeEntity3d {
 public:
  virtual ~OdGeEntity3d() = default;

  virtual OdGe::EntityId type() const = 0;
  // Whether this is of the kind or of a kind derived from it.
  virtual bool isKindOf(OdGe::EntityId entityType) const { return entityType == OdGe::kEntity3d; }
  virtual OdGeEntity3d* copy() const = 0;
  virtual bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const = 0;
  virtual OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm) = 0;

 protected:
  OdGeEntity3d() = default;
  OdGeEntity3d(const OdGeEntity3d&) = default;
  OdGeEntity3d& operator=(const OdGeEntity3d&) = default;
};
