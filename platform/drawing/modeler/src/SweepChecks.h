#pragma once
// The checks solids and surfaces make alike on what they are asked to
// extrude or sweep, before any modeling.
#include <drawing/DbEntity.h>
#include <drawing/DbSweepOptions.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdResult.h>

#include "Profile.h"

namespace zmod {

// Finite and not (nearly) zero.
bool isUsableDirection(const OdGeVector3d& direction);

// Whether the options' checkSweepCurve takes the entity as a profile.
bool acceptsSweepCurve(OdDbSweepOptions& options, OdDbEntity* entity);

// The entity's profile, which a solid needs closed and flat:
// eNotApplicable for an open one, eNonPlanarEntity for one not flat, and
// profileOf's codes.
OdResult closedFlatProfile(const OdDbEntity* entity, Profile& profile);
// Those checks on a profile at hand.
OdResult requireClosedFlat(const Profile& profile);

}  // namespace zmod
