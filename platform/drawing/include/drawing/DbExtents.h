#pragma once
// The extents of drawing objects: an axis-parallel box in world
// coordinates, as the geometry library's box.
#include <drawing/GeExtents3d.h>

class OdDbExtents : public OdGeExtents3d {
 public:
  OdDbExtents() = default;
  OdDbExtents(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint) : OdGeExtents3d(minPoint, maxPoint) {}
  OdDbExtents(const OdGeExtents3d& extents) : OdGeExtents3d(extents) {}
};
