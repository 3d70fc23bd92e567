// Solids made by revolving profiles.
#include <drawing/Db3dSolid.h>

#include "Body.h"
#include "Revolution.h"
#include "ShapeGeometry.h"
#include "SweepChecks.h"

OdResult OdDb3dSolid::createRevolvedSolid(OdDbEntity* revEnt, const OdGePoint3d& axisPnt,
                                          const OdGeVector3d& axisDir, double revAngle, double startAngle,
                                          OdDbRevolveOptions& revolveOptions) {
  assertReadEnabled();
  TopoDS_Shape shape;
  OdResult status = zmod::revolveEntity(revEnt, axisPnt, axisDir, revAngle, startAngle, revolveOptions, true, shape);
  zmod::Body body;
  if (status == eOk)
    status = zmod::Body::fromShape(shape, checking(), body);
  if (status == eOk)
    takeBody(body);
  return status;
}

OdResult OdDb3dSolid::createRevolvedSolid(OdDbEntity* revEnt, const OdDbSubentId& faceSubentId,
                                          const OdGePoint3d& axisPnt, const OdGeVector3d& axisDir, double revAngle,
                                          double startAngle, OdDbRevolveOptions& revolveOptions) {
  const OdDb3dSolid* owner = OdDb3dSolid::cast(revEnt).get();
  if (!owner || faceSubentId.type() != OdDb::kFaceSubentType)
    return eInvalidInput;
  const OdDbEntityPtr face = owner->subentPtr(OdDbFullSubentPath(OdDb::kFaceSubentType, faceSubentId.index()));
  if (face.isNull())
    return eInvalidInput;
  return createRevolvedSolid(face.get(), axisPnt, axisDir, revAngle, startAngle, revolveOptions);
}
