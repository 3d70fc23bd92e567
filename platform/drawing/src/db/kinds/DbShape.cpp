// Shapes and their filing (angles in degrees in files).
#include <drawing/DbFiler.h>
#include <drawing/DbShape.h>
#include <drawing/GeExtents3d.h>

// Keeps a shape's name, number and placement, and files them by position in DWG and by group code
// in DXF. The setters store what they are given, except that the normal is brought to unit length.
// Rotation and oblique angle are converted only on the DXF path; DWG passes the members as plain
// doubles. The shape number is filed in DWG alone, while DXF carries the name.
ODDB_DEFINE_MEMBERS(OdDbShape, OdDbEntity, "SHAPE")

OdString OdDbShape::name() const {
  assertReadEnabled();
  return m_name;
}
OdResult OdDbShape::setName(const OdString& name) {
  assertWriteEnabled();
  m_name = name;
  return eOk;
}
OdInt16 OdDbShape::shapeNumber() const {
  assertReadEnabled();
  return m_number;
}
void OdDbShape::setShapeNumber(OdInt16 number) {
  assertWriteEnabled();
  m_number = number;
}
OdGePoint3d OdDbShape::position() const {
  assertReadEnabled();
  return m_position;
}
void OdDbShape::setPosition(const OdGePoint3d& position) {
  assertWriteEnabled();
  m_position = position;
}
double OdDbShape::size() const {
  assertReadEnabled();
  return m_size;
}
void OdDbShape::setSize(double size) {
  assertWriteEnabled();
  m_size = size;
}
double OdDbShape::rotation() const {
  assertReadEnabled();
  return m_rotation;
}
void OdDbShape::setRotation(double rotation) {
  assertWriteEnabled();
  m_rotation = rotation;
}
double OdDbShape::widthFactor() const {
  assertReadEnabled();
  return m_widthFactor;
}
void OdDbShape::setWidthFactor(double factor) {
  assertWriteEnabled();
  m_widthFactor = factor;
}
double OdDbShape::oblique() const {
  assertReadEnabled();
  return m_oblique;
}
void OdDbShape::setOblique(double oblique) {
  assertWriteEnabled();
  m_oblique = oblique;
}
double OdDbShape::thickness() const {
  assertReadEnabled();
  return m_thickness;
}
void OdDbShape::setThickness(double thickness) {
  assertWriteEnabled();
  m_thickness = thickness;
}
OdGeVector3d OdDbShape::normal() const {
  assertReadEnabled();
  return m_normal;
}
// Returns nothing, so a zero vector, which has no direction, is reported by throwing, before write
// access is asked for. Other lengths are accepted: (0,0,5) is stored as (0,0,1).
void OdDbShape::setNormal(const OdGeVector3d& normal) {
  if (normal.isZeroLength())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = normal.normal();
}

// The box is the position alone, so its two corners coincide; size, rotation and width factor do
// not enter into it.
OdResult OdDbShape::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  extents = OdGeExtents3d(m_position, m_position);
  return eOk;
}

// The order and types must match dwgOutFields, as nothing in the data tells one double from the
// next. Swapping two of the five doubles on one side would go unnoticed by the filer.
OdResult OdDbShape::dwgInFields(OdDbDwgFiler* filer) {
  OdDbEntity::dwgInFields(filer);
  m_name = filer->rdString();
  m_number = filer->rdInt16();
  m_position = filer->rdPoint3d();
  m_size = filer->rdDouble();
  m_rotation = filer->rdDouble();
  m_widthFactor = filer->rdDouble();
  m_oblique = filer->rdDouble();
  m_thickness = filer->rdDouble();
  m_normal = filer->rdVector3d();
  return filer->filerStatus();
}

void OdDbShape::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  filer->wrText(m_name);
  filer->wrInt16(m_number);
  filer->wrPoint3d(m_position);
  filer->wrDouble(m_size);
  filer->wrDouble(m_rotation);
  filer->wrDouble(m_widthFactor);
  filer->wrDouble(m_oblique);
  filer->wrDouble(m_thickness);
  filer->wrVector3d(m_normal);
}

// Stops before touching the shape's own members if the common entity data fails or the subclass
// marker is not found. Groups may come in any order, and one that is absent leaves its member
// unchanged.
OdResult OdDbShape::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbShape"))
    return eBadDxfSequence;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 39: m_thickness = filer->rdDouble(); break;
      case 10: filer->rdPoint3d(m_position); break;
      case 40: m_size = filer->rdDouble(); break;
      case 2: m_name = filer->rdString(); break;
      // Angles must go through rdAngle, here and for 51, to match wrAngle on output; rdDouble
      // would skip the conversion from degrees.
      case 50: m_rotation = filer->rdAngle(); break;
      case 41: m_widthFactor = filer->rdDouble(); break;
      case 51: m_oblique = filer->rdAngle(); break;
      case 210: filer->rdVector3d(m_normal); break;
      default: break;
    }
  }
  return filer->filerStatus();
}

void OdDbShape::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbShape");
  // Thickness is passed with its default of 0 and the normal, below, with the Z axis; the other
  // groups are written unconditionally.
  filer->wrDoubleOpt(39, m_thickness, 0.0);
  filer->wrPoint3d(10, m_position);
  filer->wrDouble(40, m_size);
  filer->wrString(2, m_name);
  filer->wrAngle(50, m_rotation);
  filer->wrDouble(41, m_widthFactor);
  filer->wrAngle(51, m_oblique);
  filer->wrVector3dOpt(210, m_normal, OdGeVector3d::kZAxis);
}
