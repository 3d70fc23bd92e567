#include <oda/DbSweptSurface.h>

#include "Extrusion.h"
#include "Sheet.h"

#include <oda/DbFiler.h>

ODDB_DEFINE_MEMBERS(OdDbSweptSurface, OdDbSurface, "SWEPTSURFACE")

namespace {

void writeMatrix(OdDbDxfFiler* filer, int groupCode, const OdGeMatrix3d& matrix) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column)
      filer->wrDouble(groupCode, matrix(row, column));
  }
}

}  // namespace

OdResult OdDbSweptSurface::createSweptSurface(OdDbEntity* sweepEnt, OdDbEntity* pathEnt,
                                              OdDbSweepOptions& sweepOptions) {
  assertReadEnabled();
  if (!sweepEnt || !pathEnt)
    return eInvalidInput;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  OdGePoint3d point;
  OdGeVector3d normal;
  bool closed = false;
  double length = 0.0;
  if (sweepOptions.checkSweepCurve(sweepEnt, planarity, point, normal, closed, length) != eOk ||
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
  while (!filer->atEndOfClassData()) {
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
  writeMatrix(filer, 40, OdGeMatrix3d());
  writeMatrix(filer, 41, OdGeMatrix3d());
  filer->wrDouble(42, m_options.draftAngle());
  filer->wrDouble(43, m_options.startDraftDist());
  filer->wrDouble(44, m_options.endDraftDist());
  filer->wrDouble(45, m_options.twistAngle());
  filer->wrDouble(48, m_options.scaleFactor());
  filer->wrDouble(49, m_options.alignAngle());
  writeMatrix(filer, 46, m_options.sweepEntityTransform());
  writeMatrix(filer, 47, m_options.pathTransform());
  filer->wrBool(290, false);
  filer->wrInt16(70, static_cast<OdInt16>(m_options.align()));
  filer->wrBool(292, m_options.alignStart());
  filer->wrBool(293, m_options.bank());
  filer->wrBool(294, false);
  filer->wrBool(295, false);
  filer->wrBool(296, false);
  filer->wrVector3d(11, m_options.twistRefVec());
}
