/*
 * Stores a coordinate system as an origin and two axis vectors, and files it in DWG and DXF form.
 * Accessors check that the record is open for read, setters that it is open for write; the axes
 * are kept as given, neither normalised nor made perpendicular. Groups the DXF reader does not
 * know are kept and written back after the record's own.
 */
#include <drawing/DbFiler.h>
#include <drawing/DbUCSTable.h>

ODDB_DEFINE_MEMBERS(OdDbUCSTableRecord, OdDbSymbolTableRecord, "UCS")
ODDB_DEFINE_MEMBERS(OdDbUCSTable, OdDbSymbolTable, "TABLE")

OdGePoint3d OdDbUCSTableRecord::origin() const {
  assertReadEnabled();
  return m_origin;
}
void OdDbUCSTableRecord::setOrigin(const OdGePoint3d& origin) {
  assertWriteEnabled();
  m_origin = origin;
}
OdGeVector3d OdDbUCSTableRecord::xAxis() const {
  assertReadEnabled();
  return m_xAxis;
}
void OdDbUCSTableRecord::setXAxis(const OdGeVector3d& axis) {
  assertWriteEnabled();
  m_xAxis = axis;
}
OdGeVector3d OdDbUCSTableRecord::yAxis() const {
  assertReadEnabled();
  return m_yAxis;
}
void OdDbUCSTableRecord::setYAxis(const OdGeVector3d& axis) {
  assertWriteEnabled();
  m_yAxis = axis;
}

// The values carry no tags and are told apart by position alone, so the order must stay that of
// dwgOutFields.
OdResult OdDbUCSTableRecord::dwgInFields(OdDbDwgFiler* filer) {
  OdDbSymbolTableRecord::dwgInFields(filer);
  m_origin = filer->rdPoint3d();
  m_xAxis = filer->rdVector3d();
  m_yAxis = filer->rdVector3d();
  return filer->filerStatus();
}

void OdDbUCSTableRecord::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSymbolTableRecord::dwgOutFields(filer);
  filer->wrPoint3d(m_origin);
  filer->wrVector3d(m_xAxis);
  filer->wrVector3d(m_yAxis);
}

OdResult OdDbUCSTableRecord::dxfInFields(OdDbDxfFiler* filer) {
  return dxfInRecordData(filer, L"AcDbUCSTableRecord", [&](int groupCode) {
    switch (groupCode) {
      case 10: filer->rdPoint3d(m_origin); break;
      case 11: filer->rdVector3d(m_xAxis); break;
      case 12: filer->rdVector3d(m_yAxis); break;
      // Written as a UCS of its own, on a plane at no elevation.
      case 79: case 146: break;
      default: keepOtherGroup(filer); break;
    }
  });
}

void OdDbUCSTableRecord::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbSymbolTableRecord::dxfOutFields(filer);
  dxfOutNameAndFlags(filer, L"AcDbUCSTableRecord");
  filer->wrPoint3d(10, m_origin);
  filer->wrVector3d(11, m_xAxis);
  filer->wrVector3d(12, m_yAxis);
  // Constants, which is why the reader drops 79 and 146: kept with the other groups, they would be
  // written twice.
  filer->wrInt16(79, 0);
  filer->wrDouble(146, 0.0);
  dxfOutOtherGroups(filer);
}
