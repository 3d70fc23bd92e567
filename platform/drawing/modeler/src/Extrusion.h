#pragma once
// Extrusion and sweeping of profiles: closed flat ones into solids, any
// into surfaces.
#include <drawing/DbSweepOptions.h>
#include <drawing/OdResult.h>

#include "Profile.h"

#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Vec.hxx>

namespace zmod {

// The closed flat profile's faces moved along direction, the side faces
// drafted by draftAngle (radians, positive narrowing) about the profile's
// plane with sharp corners kept. eNotApplicable for a profile that is not
// closed and flat, eDegenerateGeometry for a direction in its plane,
// eGeneralModelingFailure when the taper closes the profile first.
OdResult extrudeToSolid(const Profile& profile, const gp_Vec& direction, double draftAngle, TopoDS_Shape& solid);
// The profile's wire (a region's or flat surface's boundary) moved along
// direction into side faces; a taper only for a flat profile.
OdResult extrudeToSheet(const Profile& profile, const gp_Vec& direction, double draftAngle, TopoDS_Shape& sheet);
// The profile swept along the path as the options' alignment says; faces
// into a solid when toSolid, else the boundary into side faces. A draft
// narrows a closed flat profile about its centre as a tapered extrusion
// would (the faces' lean is the angle), the scale factor takes it evenly
// from 1 to the factor at the end; either puts the path's start on the
// profile's centre when the profile is not aligned. A twist turns the
// profile (all its loops together) about the path, evenly by length, also
// while it scales. eNotApplicable for a draft on a profile that is not
// closed and flat (an open one scales about its point on the path),
// eInvalidInput for a draft of 90 degrees or more or a scale factor that
// is not positive, eGeneralModelingFailure when the profile vanishes
// before the end.
OdResult sweepAlongPath(const Profile& profile, const TopoDS_Wire& path, const OdDbSweepOptions& options,
                        bool toSolid, TopoDS_Shape& result);

}  // namespace zmod
