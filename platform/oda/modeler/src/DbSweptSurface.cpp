/*
 * Builds a surface by sweeping a profile along a path, and files the options used. Creation runs
 * from the two entities through profile, wire and shape to a checked sheet, and stores sheet and
 * options only at the end.
 */
#include <oda/DbSweptSurface.h>

#include "Extrusion.h"
#include "Sheet.h"
#include "SweepChecks.h"
#include "SweepOptionsDxf.h"

#include <oda/DbFiler.h>

ODDB_DEFINE_MEMBERS(OdDbSweptSurface, OdDbSurface, "SWEPTSURFACE")

OdResult OdDbSweptSurface::createSweptSurface(OdDbEntity* sweepEnt, OdDbEntity* pathEnt,
                                              OdDbSweepOptions& sweepOptions) {
  assertReadEnabled();
  // The null tests must stay in front: the checks after them are handed both entities.
  if (!sweepEnt || !pathEnt || !zmod::acceptsSweepCurve(sweepOptions, sweepEnt) ||
      sweepOptions.checkPathCurve(pathEnt) != eOk)
    return eInvalidInput;
  zmod::Profile profile;
  OdResult status = zmod::profileOf(sweepEnt, profile);
  TopoDS_Wire path;
  // From here each step runs only if the one before succeeded, and the first failure reaches the
  // single return below.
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
  while (!filer->atEndOfClassData()) {
    // Group 70 is the only one taken over, as the alignment; the other options keep the values
    // they had.
    if (filer->nextItem() == 70)
      m_options.setAlign(static_cast<OdDbSweepOptions::AlignOption>(filer->rdInt16()));
  }
  return filer->filerStatus();
}

void OdDbSweptSurface::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbSurface::dxfOutFields(filer);
  // Readers expect every group of the class, the four matrices included.
  filer->wrSubclassMarker(L"AcDbSweptSurface");
  filer->wrInt32(90, 0);
  filer->wrInt32(91, 0);
  zmod::writeDxfMatrix(filer, 40, OdGeMatrix3d());
  zmod::writeDxfMatrix(filer, 41, OdGeMatrix3d());
  zmod::writeSweepOptionsDxf(filer, m_options);
}
