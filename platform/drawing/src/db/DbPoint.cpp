/*
 * Keeps a point entity's position, thickness, normal and ECS rotation, and moves them through DWG
 * and DXF filers. Getters open with a read check; setters and the transform make the write check
 * before they touch a field. The thickness is a signed length along the normal, so extents and
 * transforms treat the two together. The DWG pair has to agree on field order, while the DXF pair
 * has to agree on group codes and defaults.
 */
#include <drawing/DbFiler.h>
#include <drawing/DbPoint.h>

ODDB_DEFINE_MEMBERS(OdDbPoint, OdDbEntity, "POINT")

OdGePoint3d OdDbPoint::position() const {
  assertReadEnabled();
  return m_position;
}
void OdDbPoint::setPosition(const OdGePoint3d& position) {
  assertWriteEnabled();
  m_position = position;
}
double OdDbPoint::thickness() const {
  assertReadEnabled();
  return m_thickness;
}
void OdDbPoint::setThickness(double thickness) {
  assertWriteEnabled();
  m_thickness = thickness;
}
OdGeVector3d OdDbPoint::normal() const {
  assertReadEnabled();
  return m_normal;
}
// Stores a unit vector, because getGeomExtents and subTransformBy count on m_normal having length
// one. A zero vector has no direction and throws before the write check.
void OdDbPoint::setNormal(const OdGeVector3d& normal) {
  if (normal.isZeroLength())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = normal.normal();
}
double OdDbPoint::ecsRotation() const {
  assertReadEnabled();
  return m_ecsRotation;
}
void OdDbPoint::setEcsRotation(double angle) {
  assertWriteEnabled();
  m_ecsRotation = angle;
}

OdResult OdDbPoint::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  extents = OdGeExtents3d();
  extents.addPoint(m_position);
  if (m_thickness != 0.0)
    extents.addPoint(m_position + m_normal * m_thickness);
  return eOk;
}

OdResult OdDbPoint::subTransformBy(const OdGeMatrix3d& xform) {
  assertWriteEnabled();
  const OdGeVector3d normalImage = xform * m_normal;
  m_position = xform * m_position;
  // The image's length is the scale along the normal: at a factor of 2, thickness 3 becomes 6 and
  // the normal returns to unit length. If the normal collapses to zero, both keep their old
  // values.
  if (!normalImage.isZeroLength()) {
    m_thickness *= normalImage.length();
    m_normal = normalImage.normal();
  }
  return eOk;
}

OdResult OdDbPoint::dwgInFields(OdDbDwgFiler* filer) {
  OdDbEntity::dwgInFields(filer);
  m_position = filer->rdPoint3d();
  m_thickness = filer->rdDouble();
  m_normal = filer->rdVector3d();
  m_ecsRotation = filer->rdDouble();
  return filer->filerStatus();
}

void OdDbPoint::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  filer->wrPoint3d(m_position);
  filer->wrDouble(m_thickness);
  filer->wrVector3d(m_normal);
  filer->wrDouble(m_ecsRotation);
}

OdResult OdDbPoint::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbPoint"))
    return eBadDxfSequence;
  // Items equal to these defaults may be absent from the data, so earlier values must be cleared
  // first.
  m_thickness = 0.0;
  m_normal = OdGeVector3d::kZAxis;
  m_ecsRotation = 0.0;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 10: filer->rdPoint3d(m_position); break;
      case 39: m_thickness = filer->rdDouble(); break;
      case 210: filer->rdVector3d(m_normal); break;
      case 50: m_ecsRotation = filer->rdAngle(); break;
      default: break;
    }
  }
  return filer->filerStatus();
}

void OdDbPoint::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbPoint");
  filer->wrPoint3d(10, m_position);
  filer->wrDoubleOpt(39, m_thickness, 0.0);
  filer->wrVector3dOpt(210, m_normal, OdGeVector3d::kZAxis);
  if (m_ecsRotation != 0.0)
    filer->wrAngle(50, m_ecsRotation);
}
