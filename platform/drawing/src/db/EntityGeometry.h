#pragma once
// Geometry the entity classes share: object coordinate systems and the
// checks a transform must pass for planar curves.
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

namespace oddb {

// The object coordinate system of a normal (the arbitrary axis rule).
OdGeMatrix3d ecsToWorld(const OdGeVector3d& normal);
OdGeMatrix3d worldToEcs(const OdGeVector3d& normal);

// A planar entity's axes under a transform: the images of its ECS x and y
// axes, and the new normal (their cross product, so that counter-clockwise
// stays counter-clockwise about it, also under mirroring).
struct PlaneImage {
  OdGeVector3d xAxis;
  OdGeVector3d yAxis;
  OdGeVector3d normal;
  // The scale within the plane; 0 when the transform flattens it.
  double scale = 0.0;
  // Whether the plane is scaled alike in every direction.
  bool isUniform = false;
};
PlaneImage transformPlane(const OdGeMatrix3d& xform, const OdGeVector3d& normal);

// The angle of a point about a centre in the ECS of normal, in [0, 2pi).
double ecsAngle(const OdGeVector3d& normal, const OdGePoint3d& center, const OdGePoint3d& point);

// Whether the value is a number fit for geometry.
bool isFinite(double value);
bool isFinite(const OdGePoint3d& point);

}  // namespace oddb
