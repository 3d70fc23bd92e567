/*
 * Defines the APPID record and its table, adding protection of the ACAD entry and DXF filing to
 * the symbol table base.
 */
#include <oda/DbFiler.h>
#include <oda/DbRegAppTable.h>

ODDB_DEFINE_MEMBERS(OdDbRegAppTableRecord, OdDbSymbolTableRecord, "APPID")
ODDB_DEFINE_MEMBERS(OdDbRegAppTable, OdDbSymbolTable, "TABLE")

OdResult OdDbRegAppTableRecord::subErase(bool erasing) {
  // The name test ignores case, and only erasing is refused; unerasing goes on to the base class.
  if (erasing && m_name.iCompare(L"ACAD") == 0)
    return eCannotBeErasedByCaller;
  return OdDbSymbolTableRecord::subErase(erasing);
}

OdResult OdDbRegAppTableRecord::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbSymbolTableRecord::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbRegAppTableRecord"))
    return eBadDxfSequence;
  // Each group in the subclass section goes to the base helper.
  while (!filer->atEndOfClassData())
    dxfInNameOrFlags(filer, filer->nextItem());
  return filer->filerStatus();
}

void OdDbRegAppTableRecord::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbSymbolTableRecord::dxfOutFields(filer);
  dxfOutNameAndFlags(filer, L"AcDbRegAppTableRecord");
}
