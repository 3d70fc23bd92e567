/*
 * Moves the sheet a database entity holds and gives its plane in the drawing library's types,
 * handing over either result only once the sheet's own call has succeeded.
 */
#include "SheetEntities.h"

#include "ShapeGeometry.h"

namespace zmod {

OdResult transformSheet(OdDbEntity& owner, Sheet& sheet, const OdGeMatrix3d& xform) {
  owner.assertReadEnabled();
  Sheet moved;
  const OdResult status = sheet.transformed(xform, moved);
  if (status != eOk)
    return status;
  owner.assertWriteEnabled();
  sheet = moved;
  return eOk;
}

OdResult sheetPlane(const Sheet& sheet, OdGePlane& plane) {
  gp_Pln pln;
  const OdResult status = sheet.plane(pln);
  if (status == eOk)
    plane.set(toPoint(pln.Location()), toVector(pln.Axis().Direction().XYZ()));
  return status;
}

}  // namespace zmod
