/*
 * Holds the geometry and filing shared by OdDbRay and OdDbXline, working on a base point and
 * direction owned by the caller. The functions know no ends, so a ray checks its own limit.
 */
#include "UnboundedLine.h"

namespace oddb {

double paramOnLine(const OdGePoint3d& base, const OdGeVector3d& unitDir, const OdGePoint3d& point) {
  // A dot product with a unit vector is a signed distance: base (1,0,0), direction (1,0,0) and
  // point (4,2,0) give 3.
  return (point - base).dotProduct(unitDir);
}

bool isLinePoint(const OdGePoint3d& base, const OdGeVector3d& unitDir, const OdGePoint3d& point,
                 double param) {
  // Expects param from paramOnLine, and tolerates rounding up to 1e-8.
  return (base + unitDir * param).isEqualTo(point, OdGeTol(1e-8));
}

OdResult transformLine(const OdGeMatrix3d& xform, OdGePoint3d& base, OdGeVector3d& unitDir) {
  const OdGeVector3d direction = xform * unitDir;
  // A matrix that flattens the direction leaves no line; returning here keeps both arguments
  // unchanged.
  if (direction.isZeroLength())
    return eCannotScaleNonUniformly;
  base = xform * base;
  unitDir = direction.normal();
  return eOk;
}

void linePlane(const OdGePoint3d& base, const OdGeVector3d& unitDir, OdGePlane& plane,
               OdDb::Planarity& planarity) {
  // Many planes contain a line; any perpendicular serves as normal, and kLinear tells the caller
  // so.
  plane.set(base, unitDir.perpVector().normal());
  planarity = OdDb::kLinear;
}

void dwgInLine(OdDbDwgFiler* filer, OdGePoint3d& base, OdGeVector3d& unitDir) {
  base = filer->rdPoint3d();
  unitDir = filer->rdVector3d();
}

void dwgOutLine(OdDbDwgFiler* filer, const OdGePoint3d& base, const OdGeVector3d& unitDir) {
  filer->wrPoint3d(base);
  filer->wrVector3d(unitDir);
}

OdResult dxfInLine(OdDbDxfFiler* filer, const OdString& subclass, OdGePoint3d& base,
                   OdGeVector3d& unitDir) {
  if (!filer->atSubclassData(subclass))
    return eBadDxfSequence;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 10: filer->rdPoint3d(base); break;
      case 11: filer->rdVector3d(unitDir); break;
      default: break;
    }
  }
  // If group 11 is absent, this tests the direction passed in.
  if (unitDir.isZeroLength())
    return eInvalidInput;
  return filer->filerStatus();
}

void dxfOutLine(OdDbDxfFiler* filer, const OdString& subclass, const OdGePoint3d& base,
                const OdGeVector3d& unitDir) {
  filer->wrSubclassMarker(subclass);
  filer->wrPoint3d(10, base);
  filer->wrVector3d(11, unitDir);
}

}  // namespace oddb
