#pragma once
// The axis and angle of a rotation asked at the command line: the axis by
// two points, a curve, the view direction or a UCS axis; the angle typed
// or as an end angle against a reference angle. Nothing in the drawing
// changes.
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

#pragma GCC visibility push(hidden)

namespace solidedit {

// 5100 with the axis direction, the rotation origin and the base point of
// the angle prompt (all WCS); -5002, -5001 or the status of a prompt;
// 5000 and -5003 from the curve variant (no usable curve).
int askRotationAxis(OdGeVector3d& axis, OdGePoint3d& origin, OdGePoint3d& basePoint);

// 5100 with the angle in radians; with Reference the angle turned is the
// end angle less the reference angle (as ROTATE3D turns). basePoint is in
// the UCS, for the rubber band. ANGBASE and ANGDIR are left as they were.
int askRotationAngle(const OdGePoint3d& basePoint, double& angle);

}  // namespace solidedit

#pragma GCC visibility pop
