/*
 * Sets what a concrete 2D entity must offer: its kind, a heap copy, a point test and a transform.
 */
#pragma once
// The base of the geometry library's 2D entities; as OdGeEntity3d.
#include <drawing/GeEntityId.h>
#include <drawing/GePoint2d.h>

class OdGeMatrix2d;

class OdGeEntity2d {
 public:
  // Virtual, so that deleting a copy() through this base runs the derived destructor.
  virtual ~OdGeEntity2d() = default;

  virtual OdGe::EntityId type() const = 0;
  virtual bool isKindOf(OdGe::EntityId entityType) const { return entityType == OdGe::kEntity2d; }
  virtual OdGeEntity2d* copy() const = 0;
  virtual bool isOn(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const = 0;
  virtual OdGeEntity2d& transformBy(const OdGeMatrix2d& xfm) = 0;

 protected:
  OdGeEntity2d() = default;
  OdGeEntity2d(const OdGeEntity2d&) = default;
  OdGeEntity2d& operator=(const OdGeEntity2d&) = default;
};
