/*
 * Builds a surface by extruding a profile along a vector, and files the vector and options with
 * it. The sheet in the base class is the geometry; the vector and options record how it was made,
 * and no method here rebuilds the sheet from them. Creation works on locals and stores sheet,
 * vector and options together at the end. Reading and writing let the base class go first, then
 * handle this class's own data, and the readers set the members only after the filer reports
 * success.
 */
#include <oda/DbExtrudedSurface.h>

#include "Extrusion.h"
#include "ShapeGeometry.h"
#include "Sheet.h"

#include <oda/DbFiler.h>

#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbExtrudedSurface, OdDbSurface, "EXTRUDEDSURFACE")

namespace {

bool isUsableDirection(const OdGeVector3d& direction) {
  return std::isfinite(direction.x) && std::isfinite(direction.y) && std::isfinite(direction.z) &&
         direction.length() > 1e-12;
}

// Sixteen values under one group code, row by row: element (0, 3) goes fourth and (1, 0) fifth.
void writeMatrix(OdDbDxfFiler* filer, int groupCode, const OdGeMatrix3d& matrix) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column)
      filer->wrDouble(groupCode, matrix(row, column));
  }
}

}  // namespace

// Open and non-planar profiles are not refused here, unlike in createExtrudedSolid, since a sheet
// need not enclose anything; the sweep check and the extrusion decide what is usable.
OdResult OdDbExtrudedSurface::createExtrudedSurface(OdDbEntity* sweepEnt, const OdGeVector3d& directionVec,
                                                    OdDbSweepOptions& sweepOptions) {
  assertReadEnabled();
  if (!sweepEnt || !isUsableDirection(directionVec))
    return eInvalidInput;
  // These five exist to satisfy the signature of checkSweepCurve; only its status is used, and
  // every failure of it becomes eInvalidInput.
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  OdGePoint3d point;
  OdGeVector3d normal;
  bool closed = false;
  double length = 0.0;
  if (sweepOptions.checkSweepCurve(sweepEnt, planarity, point, normal, closed, length) != eOk)
    return eInvalidInput;
  // The check above built a profile of its own and did not hand it out, so it is made again here.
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
  // Nothing below returns early, so a failed call has left the sheet, vector and options as they
  // were.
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
  // The length of the slanted vector, not its rise above the profile: (3, 0, 4) gives 5.
  return m_sweepVec.length();
}

OdDbSweepOptions OdDbExtrudedSurface::getSweepOptions() const {
  assertReadEnabled();
  return m_options;
}

OdResult OdDbExtrudedSurface::transformBy(const OdGeMatrix3d& xform) {
  const OdResult status = OdDbSurface::transformBy(xform);
  // The vector follows the sheet only when the base class has moved it; otherwise the two would
  // disagree. Scaling by 2 takes a height of 5 to 10.
  if (status == eOk)
    m_sweepVec.transformBy(xform);
  return status;
}

OdResult OdDbExtrudedSurface::dwgInFields(OdDbDwgFiler* filer) {
  const OdResult status = OdDbSurface::dwgInFields(filer);
  if (status != eOk)
    return status;
  // The order must match dwgOutFields: the vector, then the draft angle. Both go to locals until
  // the filer's status is known.
  const OdGeVector3d sweepVec = filer->rdVector3d();
  const double draftAngle = filer->rdDouble();
  if (filer->filerStatus() != eOk)
    return filer->filerStatus();
  m_sweepVec = sweepVec;
  m_options.setDraftAngle(draftAngle);
  return eOk;
}

void OdDbExtrudedSurface::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSurface::dwgOutFields(filer);
  filer->wrVector3d(m_sweepVec);
  filer->wrDouble(m_options.draftAngle());
}

OdResult OdDbExtrudedSurface::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbSurface::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbExtrudedSurface"))
    return eBadDxfSequence;
  OdGeVector3d sweepVec;
  // Stands when the data has no group 42, so a missing draft angle is read as zero and replaces
  // the one held before.
  double draftAngle = 0.0;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 10: filer->rdVector3d(sweepVec); break;
      case 42: draftAngle = filer->rdDouble(); break;
      default: break;
    }
  }
  if (filer->filerStatus() != eOk)
    return filer->filerStatus();
  m_sweepVec = sweepVec;
  m_options.setDraftAngle(draftAngle);
  return eOk;
}

void OdDbExtrudedSurface::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbSurface::dxfOutFields(filer);
  // Readers expect every group of the class, the three matrices included.
  filer->wrSubclassMarker(L"AcDbExtrudedSurface");
  filer->wrInt32(90, 0);
  filer->wrVector3d(10, m_sweepVec);
  // The first matrix is a plain identity; the transforms held in the options follow under 46 and
  // 47.
  writeMatrix(filer, 40, OdGeMatrix3d());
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
