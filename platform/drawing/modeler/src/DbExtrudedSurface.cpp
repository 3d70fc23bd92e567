#include <drawing/DbExtrudedSurface.h>

#include "Extrusion.h"
#include "ShapeGeometry.h"
#include "Sheet.h"
#include "SweepChecks.h"
#include "SweepOptionsDxf.h"

#include <drawing/DbFiler.h>

ODDB_DEFINE_MEMBERS(OdDbExtrudedSurface, OdDbSurface, "EXTRUDEDSURFACE")

OdResult OdDbExtrudedSurface::createExtrudedSurface(OdDbEntity* sweepEnt, const OdGeVector3d& directionVec,
                                                    OdDbSweepOptions& sweepOptions) {
  assertReadEnabled();
  if (!sweepEnt || !zmod::isUsableDirection(directionVec) || !zmod::acceptsSweepCurve(sweepOptions, sweepEnt))
    return eInvalidInput;
  zmod::Profile profile;
  OdResult status = zmod::profileOf(sweepEnt, profile);
  if (status != eOk)
    return status;
  TopoDS_Shape shape;
  status = zmod::extrudeToSheet(profile, zmod::toVec(directionVec), sweepOptions.draftAngle(), shape);
  if (status != eOk)
    return status;
  zmod::Sheet sheet;
  status = zmod::Sheet::fromShape(shape, sheet);
  if (status != eOk)
    return status;
  assertWriteEnabled();
  setSheet(sheet);
  m_sweepVec = directionVec;
  m_options = sweepOptions;
  return eOk;
}

OdGeVector3d OdDbExtrudedSurface::getSweepVec() const {
  assertReadEnabled();
  return m_sweepVec;
}

double OdDbExtrudedSurface::getHeight() const {
  assertReadEnabled();
  return m_sweepVec.length();
}

OdDbSweepOptions OdDbExtrudedSurface::getSweepOptions() const {
  assertReadEnabled();
  return m_options;
}

OdResult OdDbExtrudedSurface::subTransformBy(const OdGeMatrix3d& xform) {
  const OdResult status = OdDbSurface::subTransformBy(xform);
  if (status == eOk)
    m_sweepVec.transformBy(xform);
  return status;
}

OdResult OdDbExtrudedSurface::dwgInFields(OdDbDwgFiler* filer) {
  const OdResult status = OdDbSurface::dwgInFields(filer);
  if (status != eOk)
    return status;
  const OdGeVector3d sweepVec = filer->rdVector3d();
  OdDbSweepOptions options;
  zmod::readSweepOptionsDwg(filer, options);
  const bool hasGroup71 = filer->rdBool();
  const OdInt16 group71 = filer->rdInt16();
  if (filer->filerStatus() != eOk)
    return filer->filerStatus();
  m_sweepVec = sweepVec;
  m_options = options;
  m_hasGroup71 = hasGroup71;
  m_group71 = group71;
  return eOk;
}

void OdDbExtrudedSurface::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSurface::dwgOutFields(filer);
  filer->wrVector3d(m_sweepVec);
  zmod::writeSweepOptionsDwg(filer, m_options);
  filer->wrBool(m_hasGroup71);
  filer->wrInt16(m_group71);
}

OdResult OdDbExtrudedSurface::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbSurface::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbExtrudedSurface"))
    return eBadDxfSequence;
  OdGeVector3d sweepVec;
  OdDbSweepOptions options;
  zmod::SweepOptionsDxfReader optionsReader(options);
  while (!filer->atEndOfClassData()) {
    const int groupCode = filer->nextItem();
    if (groupCode == 10)
      filer->rdVector3d(sweepVec);
    else
      optionsReader.read(filer, groupCode);
  }
  if (filer->filerStatus() != eOk)
    return filer->filerStatus();
  optionsReader.finish();
  m_sweepVec = sweepVec;
  m_options = options;
  m_hasGroup71 = optionsReader.hasGroup71();
  m_group71 = optionsReader.group71();
  return eOk;
}

void OdDbExtrudedSurface::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbSurface::dxfOutFields(filer);
  // Readers expect every group of the class, the three matrices included.
  filer->wrSubclassMarker(L"AcDbExtrudedSurface");
  filer->wrInt32(90, 0);
  filer->wrVector3d(10, m_sweepVec);
  zmod::writeDxfMatrix(filer, 40, OdGeMatrix3d());
  zmod::writeSweepOptionsDxf(filer, m_options, m_hasGroup71 ? &m_group71 : nullptr);
}
