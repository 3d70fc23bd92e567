/*
 * Tells whether an entity can be turned about an axis, and describes it if so. The entity becomes
 * a profile, which is tested for crossing itself and then placed against the axis. The first
 * failure ends the check.
 */
#include <drawing/DbRevolveOptions.h>

#include "ModelerMessages.h"
#include "Profile.h"
#include "Revolution.h"
#include "ShapeGeometry.h"
#include "SweepChecks.h"

OdResult OdDbRevolveOptions::checkRevolveCurve(OdDbEntity* revEnt, const OdGePoint3d& axisPnt,
                                               const OdGeVector3d& axisDir, bool& closed, bool& endPointsOnAxis,
                                               bool& planar, bool displayErrorMessages) {
  if (!revEnt)
    return eInvalidInput;
  // Must come before the gp_Dir below, whose constructor throws on a zero vector.
  if (!zmod::isUsableDirection(axisDir))
    return eDegenerateGeometry;
  zmod::Profile profile;
  OdResult status = zmod::profileOf(revEnt, profile);
  if (status != eOk)
    return status;
  // A loop that crosses itself bounds no face a body could be turned from.
  if (zmod::crossesItself(profile)) {
    zmod::tellCheckMessage(displayErrorMessages, 48252, L"\nThe profile crosses itself.");
    return eInvalidInput;
  }
  zmod::AxisRelation relation;
  status = zmod::relateToAxis(profile, gp_Ax1(zmod::toPnt(axisPnt), gp_Dir(zmod::toVec(axisDir))), relation);
  if (status == eInvalidInput)
    zmod::tellCheckMessage(displayErrorMessages, 48253, L"\nThe profile crosses the axis of revolution.");
  else if (status == eDegenerateGeometry)
    zmod::tellCheckMessage(displayErrorMessages, 48254, L"\nThe profile lies on the axis of revolution.");
  if (status != eOk)
    return status;
  // The three results are written only here, so after an error the caller's variables hold what
  // they held before.
  closed = profile.closed;
  endPointsOnAxis = relation.endsOnAxis;
  planar = profile.planarity != OdDb::kNonPlanar;
  return eOk;
}
