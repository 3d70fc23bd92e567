#include <drawing/DbSweptSurface.h>

#include "Extrusion.h"
#include "Sheet.h"
#include "SweepChecks.h"
#include "SweepOptionsDxf.h"

#include <drawing/DbFiler.h>

ODDB_DEFINE_MEMBERS(OdDbSweptSurface, OdDbSurface, "SWEPTSURFACE")

OdResult OdDbSweptSurface::createSweptSurface(OdDbEntity* sweepEnt, OdDbEntity* pathEnt,
                                              OdDbSweepOptions& sweepOptions) {
  assertReadEnabled();
  if (!sweepEnt || !pathEnt || !zmod::acceptsSweepCurve(sweepOptions, sweepEnt) ||
      sweepOptions.checkPathCurve(pathEnt) != eOk)
    return eInvalidInput;
  zmod::Profile profile;
  OdResult status = zmod::profileOf(sweepEnt, profile);
  TopoDS_Wire path;
  if (status == eOk)
    status = zmod::pathOf(pathEnt, path);
  TopoDS_Shape shape;
  if (status == eOk)
    status = zmod::sweepAlongPath(profile, path, sweepOptions, false, shape);
  zmod::Sheet sheet;
  if (status == eOk)
    status = zmod::Sheet::fromShape(shape, sheet);
  if (status != eOk)
    return status;
  assertWriteEnabled();
  setSheet(sheet);
  m_options = sweepOptions;
  return eOk;
}

OdDbSweepOptions OdDbSweptSurface::getSweepOptions() const {
  assertReadEnabled();
  return m_options;
}

OdResult OdDbSweptSurface::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbSurface::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbSweptSurface"))
    return eBadDxfSequence;
  OdDbSweepOptions options;
  zmod::SweepOptionsDxfReader optionsReader(options);
  while (!filer->atEndOfClassData())
    optionsReader.read(filer, filer->nextItem());
  if (filer->filerStatus() != eOk)
    return filer->filerStatus();
  optionsReader.finish();
  m_options = options;
  m_hasGroup71 = optionsReader.hasGroup71();
  m_group71 = optionsReader.group71();
  return eOk;
}

OdResult OdDbSweptSurface::dwgInFields(OdDbDwgFiler* filer) {
  const OdResult status = OdDbSurface::dwgInFields(filer);
  if (status != eOk)
    return status;
  OdDbSweepOptions options;
  zmod::readSweepOptionsDwg(filer, options);
  const bool hasGroup71 = filer->rdBool();
  const OdInt16 group71 = filer->rdInt16();
  if (filer->filerStatus() != eOk)
    return filer->filerStatus();
  m_options = options;
  m_hasGroup71 = hasGroup71;
  m_group71 = group71;
  return eOk;
}

void OdDbSweptSurface::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSurface::dwgOutFields(filer);
  zmod::writeSweepOptionsDwg(filer, m_options);
  filer->wrBool(m_hasGroup71);
  filer->wrInt16(m_group71);
}

void OdDbSweptSurface::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbSurface::dxfOutFields(filer);
  // Readers expect every group of the class, the four matrices included.
  filer->wrSubclassMarker(L"AcDbSweptSurface");
  filer->wrInt32(90, 0);
  filer->wrInt32(91, 0);
  zmod::writeDxfMatrix(filer, 40, OdGeMatrix3d());
  zmod::writeDxfMatrix(filer, 41, OdGeMatrix3d());
  zmod::writeSweepOptionsDxf(filer, m_options, m_hasGroup71 ? &m_group71 : nullptr);
}
