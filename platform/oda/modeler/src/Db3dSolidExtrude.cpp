// Solids made by extruding and sweeping profiles.
#include <oda/Db3dSolid.h>
#include <oda/DbRegion.h>

#include "Body.h"
#include "Extrusion.h"
#include "ShapeGeometry.h"

#include <cmath>

namespace {

// Each component is tested for being finite, then the length must exceed 1e-12: (0, 0, 1e-13) is
// refused, (0, 0, -5) is accepted.
bool isUsableDirection(const OdGeVector3d& direction) {
  return std::isfinite(direction.x) && std::isfinite(direction.y) && std::isfinite(direction.z) &&
         direction.length() > 1e-12;
}

// The profile a face of a solid gives: a new entity (null when the solid
// has no such face).
OdDbEntityPtr faceProfile(OdDbEntity* owner, const OdDbSubentId& faceSubentId) {
  const OdDb3dSolid* solid = OdDb3dSolid::cast(owner).get();
  // The index is not tested here; subentPtr answers null for one out of range, and the callers
  // turn a null profile into eInvalidInput.
  if (!solid || faceSubentId.type() != OdDb::kFaceSubentType)
    return OdDbEntityPtr();
  OdDbFullSubentPath path(OdDb::kFaceSubentType, faceSubentId.index());
  return solid->subentPtr(path);
}

}  // namespace

// The solid is built aside from start to end, and this object is touched only once Body::fromShape
// has accepted the result. A refused profile or a failed extrusion therefore leaves the old body
// and primitive in place.
OdResult OdDb3dSolid::createExtrudedSolid(OdDbEntity* sweepEnt, const OdGeVector3d& directionVec,
                                          OdDbSweepOptions& sweepOptions) {
  assertReadEnabled();
  if (!sweepEnt || !isUsableDirection(directionVec))
    return eInvalidInput;
  zmod::Profile profile;
  OdResult status = zmod::profileOf(sweepEnt, profile);
  if (status != eOk)
    return status;
  // An open profile encloses no area and so cannot bound a solid; createExtrudedSurface has no
  // such test and leaves open curves to the sheet.
  if (!profile.closed)
    return eNotApplicable;
  if (profile.planarity != OdDb::kPlanar)
    return eNonPlanarEntity;
  if (sweepOptions.checkIntersections() && zmod::crossesItself(profile))
    return eInvalidInput;
  TopoDS_Shape shape;
  status = zmod::extrudeToSolid(profile, zmod::toVec(directionVec), sweepOptions.draftAngle(), shape);
  zmod::Body body;
  if (status == eOk)
    status = zmod::Body::fromShape(shape, body);
  if (status != eOk)
    return status;
  // Body and primitive change together, past the last failure: a primitive left from before would
  // go on describing the shape just replaced.
  assertWriteEnabled();
  *m_body = body;
  m_primitive = OdDb3dSolidPrimitive();
  return eOk;
}

OdResult OdDb3dSolid::createExtrudedSolid(OdDbEntity* sweepEnt, const OdDbSubentId& faceSubentId,
                                          const OdGeVector3d& directionVec, OdDbSweepOptions& sweepOptions) {
  const OdDbEntityPtr face = faceProfile(sweepEnt, faceSubentId);
  if (face.isNull())
    return eInvalidInput;
  // The smart pointer in face keeps the temporary region or surface alive until the call returns.
  // A curved face arrives here as a surface and still has to pass the planarity test.
  return createExtrudedSolid(face.get(), directionVec, sweepOptions);
}

// The sign of height picks the side: with a normal of (0, 0, 1), a height of -5 extrudes along (0,
// 0, -5).
OdResult OdDb3dSolid::extrude(const OdDbRegion* region, double height, double taperAngle) {
  if (!region || region->isNull() || !std::isfinite(height) || height == 0.0)
    return eInvalidInput;
  OdGeVector3d normal;
  const OdResult status = region->getNormal(normal);
  if (status != eOk)
    return status;
  OdDbSweepOptions options;
  options.setDraftAngle(taperAngle);
  // The cast only fits the parameter's type; the callee hands the entity to profileOf and does
  // nothing else with it.
  return createExtrudedSolid(const_cast<OdDbRegion*>(region), normal * height, options);
}

OdResult OdDb3dSolid::createSweptSolid(OdDbEntity* sweepEnt, OdDbEntity* pathEnt, OdDbSweepOptions& sweepOptions) {
  assertReadEnabled();
  if (!sweepEnt || !pathEnt)
    return eInvalidInput;
  zmod::Profile profile;
  OdResult status = zmod::profileOf(sweepEnt, profile);
  if (status != eOk)
    return status;
  if (!profile.closed)
    return eNotApplicable;
  if (profile.planarity != OdDb::kPlanar)
    return eNonPlanarEntity;
  // Whatever the check answers becomes eInvalidInput. It keeps no wire, so pathOf builds the path
  // again below.
  if (sweepOptions.checkPathCurve(pathEnt) != eOk)
    return eInvalidInput;
  TopoDS_Wire path;
  status = zmod::pathOf(pathEnt, path);
  TopoDS_Shape shape;
  // The true stands where createSweptSurface passes false; the result must satisfy
  // Body::fromShape, which takes closed solids and no open sheets.
  if (status == eOk)
    status = zmod::sweepAlongPath(profile, path, sweepOptions, true, shape);
  zmod::Body body;
  if (status == eOk)
    status = zmod::Body::fromShape(shape, body);
  if (status != eOk)
    return status;
  assertWriteEnabled();
  *m_body = body;
  m_primitive = OdDb3dSolidPrimitive();
  return eOk;
}

OdResult OdDb3dSolid::createSweptSolid(OdDbEntity* sweepEnt, const OdDbSubentId& faceSubentId, OdDbEntity* pathEnt,
                                       OdDbSweepOptions& sweepOptions) {
  const OdDbEntityPtr face = faceProfile(sweepEnt, faceSubentId);
  if (face.isNull())
    return eInvalidInput;
  return createSweptSolid(face.get(), pathEnt, sweepOptions);
}
