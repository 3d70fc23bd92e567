// The primitive solids, made by the kernel where they are placed.
#include "Body.h"

#include "ModelerGuard.h"
#include "ShapeGeometry.h"

#include <BRepPrimAPI_MakeBox.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pnt.hxx>

#include <cmath>

namespace zmod {

namespace {

bool isPositiveLength(double length) {
  return std::isfinite(length) && length > 0.0;
}

}  // namespace

OdResult Body::box(double xLen, double yLen, double zLen, Body& body) {
  return box(xLen, yLen, zLen, OdGeMatrix3d::kIdentity, Checking::kFull, body);
}

OdResult Body::box(double xLen, double yLen, double zLen, const OdGeMatrix3d& placement, Checking checking,
                   Body& body) {
  if (!isPositiveLength(xLen) || !isPositiveLength(yLen) || !isPositiveLength(zLen))
    return eInvalidInput;
  if (!isSimilarity(placement))
    return eCannotScaleNonUniformly;
  OdGePoint3d centre;
  OdGeVector3d x, y, z;
  placement.getCoordSystem(centre, x, y, z);
  const double scale = x.length();
  x /= scale;
  y /= scale;
  z /= scale;
  // A box about its centre is its own mirror image: a mirroring placement
  // makes the same box on right-handed axes.
  if (x.crossProduct(y).dotProduct(z) < 0.0)
    z = -z;
  const double length = xLen * scale, width = yLen * scale, height = zLen * scale;
  if (!isPositiveLength(length) || !isPositiveLength(width) || !isPositiveLength(height))
    return eInvalidInput;
  const OdGePoint3d corner = centre - x * (length / 2.0) - y * (width / 2.0) - z * (height / 2.0);
  return guarded([&] {
    BRepPrimAPI_MakeBox maker(gp_Ax2(toPnt(corner), gp_Dir(toVec(z)), gp_Dir(toVec(x))), length, width, height);
    maker.Build();
    if (!maker.IsDone())
      return eGeneralModelingFailure;
    return fromShape(maker.Shape(), checking, body);
  });
}

}  // namespace zmod
