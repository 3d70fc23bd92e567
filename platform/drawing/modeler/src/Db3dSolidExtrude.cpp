// Solids made by extruding and sweeping profiles.
#include <drawing/Db3dSolid.h>
#include <drawing/DbRegion.h>

#include "Body.h"
#include "Extrusion.h"
#include "ModelerGuard.h"
#include "ProfileCache.h"
#include "ShapeGeometry.h"
#include "SweepChecks.h"

#include <BRepBuilderAPI_Copy.hxx>

#include <cmath>

namespace {

// The profile a face of a solid gives: a new entity (null when the solid
// has no such face).
OdDbEntityPtr faceProfile(OdDbEntity* owner, const OdDbSubentId& faceSubentId) {
  const OdDb3dSolid* solid = OdDb3dSolid::cast(owner).get();
  if (!solid || faceSubentId.type() != OdDb::kFaceSubentType)
    return OdDbEntityPtr();
  OdDbFullSubentPath path(OdDb::kFaceSubentType, faceSubentId.index());
  return solid->subentPtr(path);
}

// The body createExtrudedSolid makes, with the codes it documents.
OdResult extrudedBody(OdDbEntity* sweepEnt, const OdGeVector3d& direction, const OdDbSweepOptions& options,
                      zmod::Checking checking, zmod::Body& body) {
  if (!sweepEnt || !zmod::isUsableDirection(direction))
    return eInvalidInput;
  // A drag extrudes the same profile at every step; prisms copy what they
  // are made from, so the cached profile's shapes stay as they are.
  zmod::CachedProfile cached;
  OdResult status = cached.take(sweepEnt);
  if (status == eOk)
    status = zmod::requireClosedFlat(cached.profile());
  if (status != eOk)
    return status;
  if (options.checkIntersections() && cached.crossesItself())
    return eInvalidInput;
  TopoDS_Shape shape;
  status = zmod::extrudeToSolid(cached.profile(), zmod::toVec(direction), options.draftAngle(), shape);
  return status == eOk ? zmod::Body::fromShape(shape, checking, body) : status;
}

// The body createSweptSolid makes, with the codes it documents.
OdResult sweptBody(OdDbEntity* sweepEnt, OdDbEntity* pathEnt, OdDbSweepOptions& options, zmod::Checking checking,
                   zmod::Body& body) {
  if (!sweepEnt || !pathEnt)
    return eInvalidInput;
  // The profile the command's checks of it worked out already. A sweep
  // that moves the profile onto the path builds on the moved copy; any
  // other builds on copies of the cache's shapes.
  zmod::CachedProfile cached;
  OdResult status = cached.take(sweepEnt);
  if (status == eOk)
    status = zmod::requireClosedFlat(cached.profile());
  if (status != eOk)
    return status;
  zmod::Profile profile = cached.profile();
  if (options.align() != OdDbSweepOptions::kAlignSweepEntityToPath &&
      options.align() != OdDbSweepOptions::kTranslateSweepEntityToPath) {
    status = zmod::guarded([&] {
      profile.shape = BRepBuilderAPI_Copy(profile.shape).Shape();
      profile.faces = BRepBuilderAPI_Copy(profile.faces).Shape();
      return eOk;
    });
    if (status != eOk)
      return status;
  }
  if (options.checkPathCurve(pathEnt) != eOk)
    return eInvalidInput;
  TopoDS_Wire path;
  status = zmod::pathOf(pathEnt, path);
  TopoDS_Shape shape;
  if (status == eOk)
    status = zmod::sweepAlongPath(profile, path, options, true, shape);
  return status == eOk ? zmod::Body::fromShape(shape, checking, body) : status;
}

}  // namespace

OdResult OdDb3dSolid::createExtrudedSolid(OdDbEntity* sweepEnt, const OdGeVector3d& directionVec,
                                          OdDbSweepOptions& sweepOptions) {
  assertReadEnabled();
  zmod::Body body;
  const OdResult status = extrudedBody(sweepEnt, directionVec, sweepOptions, checking(), body);
  if (status == eOk)
    takeBody(body);
  return status;
}

OdResult OdDb3dSolid::createExtrudedSolid(OdDbEntity* sweepEnt, const OdDbSubentId& faceSubentId,
                                          const OdGeVector3d& directionVec, OdDbSweepOptions& sweepOptions) {
  const OdDbEntityPtr face = faceProfile(sweepEnt, faceSubentId);
  if (face.isNull())
    return eInvalidInput;
  return createExtrudedSolid(face.get(), directionVec, sweepOptions);
}

OdResult OdDb3dSolid::extrude(const OdDbRegion* region, double height, double taperAngle) {
  if (!region || region->isNull() || !std::isfinite(height) || height == 0.0)
    return eInvalidInput;
  OdGeVector3d normal;
  const OdResult status = region->getNormal(normal);
  if (status != eOk)
    return status;
  OdDbSweepOptions options;
  options.setDraftAngle(taperAngle);
  return createExtrudedSolid(const_cast<OdDbRegion*>(region), normal * height, options);
}

OdResult OdDb3dSolid::createSweptSolid(OdDbEntity* sweepEnt, OdDbEntity* pathEnt, OdDbSweepOptions& sweepOptions) {
  assertReadEnabled();
  zmod::Body body;
  const OdResult status = sweptBody(sweepEnt, pathEnt, sweepOptions, checking(), body);
  if (status == eOk)
    takeBody(body);
  return status;
}

OdResult OdDb3dSolid::createSweptSolid(OdDbEntity* sweepEnt, const OdDbSubentId& faceSubentId, OdDbEntity* pathEnt,
                                       OdDbSweepOptions& sweepOptions) {
  const OdDbEntityPtr face = faceProfile(sweepEnt, faceSubentId);
  if (face.isNull())
    return eInvalidInput;
  return createSweptSolid(face.get(), pathEnt, sweepOptions);
}
