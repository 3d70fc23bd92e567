/*
 * Holds a text set along an arc as a string, the arc's id and a copy of its centre, radius and
 * normal. The geometry methods work on that copy and never open the arc itself. The normal is kept
 * at unit length by setNormal and the DXF reader, and the radius at zero or more by setRadius and
 * the same reader.
 */
#include <drawing/DbArcAlignedText.h>
#include <drawing/DbFiler.h>
#include <drawing/GeExtents3d.h>

#include "EntityGeometry.h"

ODDB_DEFINE_MEMBERS(OdDbArcAlignedText, OdDbEntity, "ARCALIGNEDTEXT")

OdString OdDbArcAlignedText::textString() const {
  assertReadEnabled();
  return m_text;
}
void OdDbArcAlignedText::setTextString(const OdString& text) {
  assertWriteEnabled();
  m_text = text;
}
OdDbObjectId OdDbArcAlignedText::arcId() const {
  assertReadEnabled();
  return m_arcId;
}
void OdDbArcAlignedText::setArcId(const OdDbObjectId& arcId) {
  assertWriteEnabled();
  m_arcId = arcId;
}
OdGePoint3d OdDbArcAlignedText::center() const {
  assertReadEnabled();
  return m_center;
}
void OdDbArcAlignedText::setCenter(const OdGePoint3d& center) {
  assertWriteEnabled();
  m_center = center;
}
double OdDbArcAlignedText::radius() const {
  assertReadEnabled();
  return m_radius;
}
OdResult OdDbArcAlignedText::setRadius(double radius) {
  // Written as a negated comparison so that NaN is refused along with negative radii. Zero is
  // allowed.
  if (!(radius >= 0.0))
    return eInvalidInput;
  assertWriteEnabled();
  m_radius = radius;
  return eOk;
}
OdGeVector3d OdDbArcAlignedText::normal() const {
  assertReadEnabled();
  return m_normal;
}
void OdDbArcAlignedText::setNormal(const OdGeVector3d& normal) {
  if (normal.isZeroLength())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = normal.normal();
}

OdResult OdDbArcAlignedText::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  // The box reaches one radius from the centre along all three axes, which holds the circle for
  // any normal: radius 5 about the origin gives -5 to 5 on each.
  const OdGeVector3d reach(m_radius, m_radius, m_radius);
  extents.set(m_center - reach, m_center + reach);
  return eOk;
}

OdResult OdDbArcAlignedText::subTransformBy(const OdGeMatrix3d& xform) {
  const oddb::PlaneImage image = oddb::transformPlane(xform, m_normal);
  // The circle must stay a circle, so a transform that stretches its plane unevenly or flattens it
  // is refused before anything changes. A uniform scale of 3 takes radius 2 to 6.
  if (!image.isUniform || image.scale == 0.0)
    return eCannotScaleNonUniformly;
  assertWriteEnabled();
  m_center = xform * m_center;
  m_radius *= image.scale;
  m_normal = image.normal;
  return eOk;
}

OdResult OdDbArcAlignedText::dwgInFields(OdDbDwgFiler* filer) {
  OdDbEntity::dwgInFields(filer);
  m_text = filer->rdString();
  m_arcId = filer->rdSoftPointerId();
  m_center = filer->rdPoint3d();
  m_radius = filer->rdDouble();
  m_normal = filer->rdVector3d();
  return filer->filerStatus();
}

void OdDbArcAlignedText::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  filer->wrText(m_text);
  filer->wrSoftPointerId(m_arcId);
  filer->wrPoint3d(m_center);
  filer->wrDouble(m_radius);
  filer->wrVector3d(m_normal);
}

OdResult OdDbArcAlignedText::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbArcAlignedText"))
    return eBadDxfSequence;
  // The writer treats the z axis as the default for group 210, so its absence must mean that and
  // not a normal left from before.
  m_normal = OdGeVector3d::kZAxis;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 1: m_text = filer->rdString(); break;
      case 10: filer->rdPoint3d(m_center); break;
      case 40: m_radius = filer->rdDouble(); break;
      case 210: filer->rdVector3d(m_normal); break;
      case 330: m_arcId = filer->rdObjectId(); break;
      default: break;
    }
  }
  // Checked after the loop because items may come in any order or be missing.
  if (m_normal.isZeroLength() || !(m_radius >= 0.0))
    return eBadDxfSequence;
  m_normal.normalize();
  return filer->filerStatus();
}

void OdDbArcAlignedText::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbArcAlignedText");
  filer->wrString(1, m_text);
  filer->wrPoint3d(10, m_center);
  filer->wrDouble(40, m_radius);
  filer->wrVector3dOpt(210, m_normal, OdGeVector3d::kZAxis);
  if (!m_arcId.isNull())
    filer->wrObjectId(330, m_arcId);
}
