#pragma once
// Circles and arcs from the points users give, in the plane of the UCS
// (x and y; z of the first point).
#include <drawing/GePoint3d.h>

namespace zarn::host {

// The circle through three points; false when they lie on a line.
bool circleThrough(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGePoint3d& center,
                   double& radius);

// Whether a, b, c turn counter-clockwise in the UCS.
bool turnsLeft(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c);

}  // namespace zarn::host
