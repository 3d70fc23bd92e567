#pragma once
// Revolution of profiles about an axis: closed flat ones (or open ones
// whose ends lie on the axis) into solids, any into surfaces.
#include <drawing/OdResult.h>

#include "Profile.h"

#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

#include <TopoDS_Shape.hxx>
#include <gp_Ax1.hxx>

class OdDbEntity;
class OdDbRevolveOptions;

namespace zmod {

// Where a profile lies against an axis.
struct AxisRelation {
  bool endsOnAxis = false;  // an open profile whose two ends lie on the axis
};

// eInvalidInput for a profile that crosses the axis (points on both sides
// of it in a plane through it, or touching it away from its ends when not
// in such a plane), eDegenerateGeometry for one lying on the axis.
OdResult relateToAxis(const Profile& profile, const gp_Ax1& axis, AxisRelation& relation);

// The angle a revolution turns through: beyond a full turn either way a
// full turn; 0 and non-finite angles are refused (false).
bool revolveAngle(double requested, double& angle);

// The profile turned by startAngle about the axis, then revolved by angle
// (the sign says which way): its faces (closed along the axis for an open
// profile ending on it) into a solid when toSolid, its outline into faces
// otherwise. eNotApplicable for a solid of a profile that bounds no area,
// eGeneralModelingFailure when the kernel fails.
OdResult revolveProfile(const Profile& profile, const gp_Ax1& axis, double angle, double startAngle, bool toSolid,
                        TopoDS_Shape& result);

// What a revolved solid and a revolved surface share: the options' check of
// the entity against the axis, the angle, the entity's profile and its turn.
OdResult revolveEntity(OdDbEntity* entity, const OdGePoint3d& axisPnt, const OdGeVector3d& axisDir, double revAngle,
                       double startAngle, OdDbRevolveOptions& options, bool toSolid, TopoDS_Shape& result);

}  // namespace zmod
