#pragma once
// Points written in brackets: [x], [x,y], [x,y,z], [d<a], [d<a,z],
// [d<a<b] (angles in degrees), relative to the last point after "@" and
// given in world coordinates after "*".
#include <mfc/CString.h>
#include <drawing/GePoint3d.h>

#include <vector>

// The pattern spells the components: N a real, C a comma, L an angle
// separator. False with the error text set for a pattern that names no
// point.
bool calcPointFromPattern(const CString& pattern, const std::vector<double>& reals, OdGePoint3d& point,
                          CString& error);

// Prefix letters: A relative to the last point, W from world to user
// coordinates, AW both; anything else leaves the point as it is.
OdGePoint3d applyCalcPointPrefix(const CString& prefix, const OdGePoint3d& point);

// LASTPOINT, or the origin when it cannot be read.
OdGePoint3d calcLastPoint();
