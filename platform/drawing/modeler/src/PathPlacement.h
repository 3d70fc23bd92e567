#pragma once
// Where a path goes when it is moved to the profile it sweeps, and which
// way it runs.
#include "Profile.h"

#include <drawing/DbEntity.h>

#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>

namespace zmod {

// Whether the point lies on the profile: on its faces (a closed flat
// profile) or its curve. A path that starts there already touches the
// profile and stays where it is; a wall's section is drawn on its path.
bool touchesProfile(const Profile& profile, const gp_Pnt& point);

// The path's wire made to start where the curve starts and to run the way
// it runs (a polyline's clockwise arcs and joined pieces may come out the
// other way round); the wire as it was when the curve gives no start.
TopoDS_Wire orientedAlong(const OdDbEntity* curve, const TopoDS_Wire& wire);

}  // namespace zmod
