/*
 * Works with the plane frame a normal defines. transformPlane carries the frame's two axes through
 * a transform and derives the normal, scale and uniformity from their images alone; ecsAngle goes
 * the other way, bringing a world offset into the frame to read its angle there.
 */
#include "EntityGeometry.h"

#include <drawing/GeAngle.h>

#include <cmath>

namespace oddb {

OdGeMatrix3d ecsToWorld(const OdGeVector3d& normal) {
  return OdGeMatrix3d::planeToWorld(normal);
}

OdGeMatrix3d worldToEcs(const OdGeVector3d& normal) {
  return OdGeMatrix3d::worldToPlane(normal);
}

PlaneImage transformPlane(const OdGeMatrix3d& xform, const OdGeVector3d& normal) {
  const OdGeMatrix3d ecs = ecsToWorld(normal);
  PlaneImage image;
  image.xAxis = xform * ecs.getCsXAxis();
  image.yAxis = xform * ecs.getCsYAxis();
  OdGeVector3d cross = image.xAxis.crossProduct(image.yAxis);
  // The images are parallel or zero, so there is no normal: scale stays 0 and isUniform false,
  // which tells the caller the plane collapsed.
  if (cross.isZeroLength())
    return image;
  image.normal = cross.normal();
  const double xLength = image.xAxis.length();
  const double yLength = image.yAxis.length();
  image.scale = xLength;
  // Relative to size: two axes of length 1000 give 2e-6. A dot product grows with the square of
  // the length, hence the second factor below.
  const double tolerance = 1e-9 * (xLength + yLength);
  image.isUniform = std::fabs(xLength - yLength) <= tolerance &&
                    std::fabs(image.xAxis.dotProduct(image.yAxis)) <= tolerance * (xLength + yLength);
  return image;
}

double ecsAngle(const OdGeVector3d& normal, const OdGePoint3d& center, const OdGePoint3d& point) {
  const OdGeMatrix3d toEcs = worldToEcs(normal);
  const OdGeVector3d local = toEcs * (point - center);
  return odgeNormalizeAngle(std::atan2(local.y, local.x));
}

bool isFinite(double value) {
  return std::isfinite(value);
}

bool isFinite(const OdGePoint3d& point) {
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

}  // namespace oddb
