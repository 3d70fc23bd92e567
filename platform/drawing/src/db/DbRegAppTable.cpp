/*
 * Files registered application records in DXF, keeping the groups it does not interpret so that
 * they are written out again after the name and flags.
 */
#include <drawing/DbFiler.h>
#include <drawing/DbRegAppTable.h>

ODDB_DEFINE_MEMBERS(OdDbRegAppTableRecord, OdDbSymbolTableRecord, "APPID")
ODDB_DEFINE_MEMBERS(OdDbRegAppTable, OdDbSymbolTable, "TABLE")

bool OdDbRegAppTableRecord::isRequiredRecord() const {
  // Case is ignored, so "acad" matches too.
  return m_name.iCompare(L"ACAD") == 0;
}

OdResult OdDbRegAppTableRecord::dxfInFields(OdDbDxfFiler* filer) {
  return dxfInRecordData(filer, L"AcDbRegAppTableRecord", [&](int) { keepOtherGroup(filer); });
}

void OdDbRegAppTableRecord::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbSymbolTableRecord::dxfOutFields(filer);
  dxfOutNameAndFlags(filer, L"AcDbRegAppTableRecord");
  dxfOutOtherGroups(filer);
}
