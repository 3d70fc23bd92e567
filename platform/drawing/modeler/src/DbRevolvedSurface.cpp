/*
 * Builds a surface by turning an entity about an axis, and keeps the recipe beside the resulting
 * sheet: axis, angles and options. The sheet belongs to the base class, which is called first when
 * the surface is transformed or filed; the recipe follows only if that succeeds. The recipe is
 * never used here to rebuild the sheet, so both have to be changed together.
 */
#include <drawing/DbRevolvedSurface.h>

#include "Revolution.h"
#include "ShapeGeometry.h"
#include "Sheet.h"
#include "SweepOptionsDxf.h"

#include <drawing/DbFiler.h>

#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbRevolvedSurface, OdDbSurface, "REVOLVEDSURFACE")

OdResult OdDbRevolvedSurface::createRevolvedSurface(OdDbEntity* pRevEnt, const OdGePoint3d& axisPnt,
                                                    const OdGeVector3d& axisDir, double revAngle, double startAngle,
                                                    OdDbRevolveOptions& revolveOptions,
                                                    void* /*pSubentAssociativity*/) {
  // Read access is enough while the shape is built. Write access is asserted only after the shape
  // has become a sheet, so a refused profile or angle leaves the surface as it was.
  assertReadEnabled();
  TopoDS_Shape shape;
  OdResult status =
      zmod::revolveEntity(pRevEnt, axisPnt, axisDir, revAngle, startAngle, revolveOptions, false, shape);
  zmod::Sheet sheet;
  if (status == eOk)
    status = zmod::Sheet::fromShape(shape, sheet);
  if (status != eOk)
    return status;
  assertWriteEnabled();
  setSheet(sheet);
  m_axisPnt = axisPnt;
  m_axisVec = axisDir;
  zmod::revolveAngle(revAngle, m_revolveAngle);  // accepted above: the angle turned through
  m_startAngle = startAngle;
  m_options = revolveOptions;
  return eOk;
}

OdGePoint3d OdDbRevolvedSurface::getAxisPnt() const {
  assertReadEnabled();
  return m_axisPnt;
}

OdGeVector3d OdDbRevolvedSurface::getAxisVec() const {
  assertReadEnabled();
  return m_axisVec;
}

double OdDbRevolvedSurface::getRevolveAngle() const {
  assertReadEnabled();
  return m_revolveAngle;
}

double OdDbRevolvedSurface::getStartAngle() const {
  assertReadEnabled();
  return m_startAngle;
}

OdDbRevolveOptions OdDbRevolvedSurface::getRevolveOptions() const {
  assertReadEnabled();
  return m_options;
}

// The axis moves with the sheet, and only when the sheet did move. The angles and options stay as
// they are.
OdResult OdDbRevolvedSurface::subTransformBy(const OdGeMatrix3d& xform) {
  const OdResult status = OdDbSurface::subTransformBy(xform);
  if (status == eOk) {
    m_axisPnt.transformBy(xform);
    m_axisVec.transformBy(xform);
  }
  return status;
}

OdResult OdDbRevolvedSurface::dwgInFields(OdDbDwgFiler* filer) {
  const OdResult status = OdDbSurface::dwgInFields(filer);
  if (status != eOk)
    return status;
  // The fields carry no tags, so their order and types must match dwgOutFields() exactly. They are
  // read into locals and stored only if the filer is still sound, so a short read does not leave
  // half a recipe.
  const OdGePoint3d axisPnt = filer->rdPoint3d();
  const OdGeVector3d axisVec = filer->rdVector3d();
  const double revolveAngle = filer->rdDouble();
  const double startAngle = filer->rdDouble();
  OdDbRevolveOptions options;
  options.setDraftAngle(filer->rdDouble());
  options.setTwistAngle(filer->rdDouble());
  options.setCloseToAxis(filer->rdBool());
  if (filer->filerStatus() != eOk)
    return filer->filerStatus();
  m_axisPnt = axisPnt;
  m_axisVec = axisVec;
  m_revolveAngle = revolveAngle;
  m_startAngle = startAngle;
  m_options = options;
  return eOk;
}

void OdDbRevolvedSurface::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSurface::dwgOutFields(filer);
  filer->wrPoint3d(m_axisPnt);
  filer->wrVector3d(m_axisVec);
  filer->wrDouble(m_revolveAngle);
  filer->wrDouble(m_startAngle);
  filer->wrDouble(m_options.draftAngle());
  filer->wrDouble(m_options.twistAngle());
  filer->wrBool(m_options.closeToAxis());
}

OdResult OdDbRevolvedSurface::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbSurface::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbRevolvedSurface"))
    return eBadDxfSequence;
  // A group absent from the file leaves its value here, so a missing angle reads as 0.
  OdGePoint3d axisPnt;
  OdGeVector3d axisVec;
  double revolveAngle = 0.0, startAngle = 0.0;
  OdDbRevolveOptions options;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 10: filer->rdPoint3d(axisPnt); break;
      case 11: filer->rdVector3d(axisVec); break;
      case 40: revolveAngle = filer->rdDouble(); break;
      case 41: startAngle = filer->rdDouble(); break;
      case 43: options.setDraftAngle(filer->rdDouble()); break;
      case 46: options.setTwistAngle(filer->rdDouble()); break;
      case 291: options.setCloseToAxis(filer->rdBool()); break;
      // Groups 90, 42, 44, 45 and 290, which dxfOutFields() writes with fixed values, end up here
      // and are dropped.
      default: break;
    }
  }
  if (filer->filerStatus() != eOk)
    return filer->filerStatus();
  m_axisPnt = axisPnt;
  m_axisVec = axisVec;
  m_revolveAngle = revolveAngle;
  m_startAngle = startAngle;
  m_options = options;
  return eOk;
}

void OdDbRevolvedSurface::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbSurface::dxfOutFields(filer);
  // Readers expect every group of the class, the matrix included.
  filer->wrSubclassMarker(L"AcDbRevolvedSurface");
  filer->wrInt32(90, 0);
  filer->wrPoint3d(10, m_axisPnt);
  filer->wrVector3d(11, m_axisVec);
  filer->wrDouble(40, m_revolveAngle);
  filer->wrDouble(41, m_startAngle);
  // The identity, because subTransformBy() has already worked any transform into the axis point
  // and vector.
  zmod::writeDxfMatrix(filer, 42, OdGeMatrix3d());
  filer->wrDouble(43, m_options.draftAngle());
  filer->wrDouble(44, 0.0);
  filer->wrDouble(45, 0.0);
  filer->wrDouble(46, m_options.twistAngle());
  filer->wrBool(290, false);
  filer->wrBool(291, m_options.closeToAxis());
}
