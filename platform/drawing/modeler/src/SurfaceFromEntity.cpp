#include <drawing/DbSurface.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbBody.h>
#include <drawing/DbPlaneSurface.h>
#include <drawing/DbRegion.h>

#include "Body.h"
#include "Sheet.h"
#include "ShapeGeometry.h"

#include <Standard_Failure.hxx>

OdResult OdDbSurface::createFrom(const OdDbEntity* fromEntity, OdDbSurface*& surface) {
  surface = nullptr;
  if (!fromEntity)
    return eInvalidInput;
  if (const OdDbRegion* region = OdDbRegion::cast(fromEntity).get()) {
    if (region->isNull())
      return eInvalidInput;
    OdDbPlaneSurface* plane = new OdDbPlaneSurface();
    plane->setSheet(region->sheet());
    surface = plane;
    return eOk;
  }
  // A solid's faces, or a body's (of solids or of faces).
  TopoDS_Shape shape;
  if (const OdDb3dSolid* solid = OdDb3dSolid::cast(fromEntity).get()) {
    shape = solid->body().shape();
  } else if (const OdDbBody* body = OdDbBody::cast(fromEntity).get()) {
    shape = body->sheet().isNull() ? body->body().shape() : body->sheet().shape();
  } else {
    return eNotApplicable;
  }
  if (shape.IsNull())
    return eInvalidInput;
  zmod::Sheet sheet;
  OdResult status = eGeneralModelingFailure;
  try {
    // The faces alone, without the volume they close.
    status = zmod::Sheet::fromShape(zmod::compoundOf(zmod::partsOf(shape, TopAbs_FACE)), sheet);
  } catch (const Standard_Failure&) {
    status = eGeneralModelingFailure;
  }
  if (status != eOk)
    return status;
  surface = new OdDbSurface();
  surface->setSheet(sheet);
  return eOk;
}
