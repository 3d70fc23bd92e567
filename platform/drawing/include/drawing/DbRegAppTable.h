#pragma once
// Registered applications: the names extended data may be filed under.
// "ACAD" is always there.
#include <drawing/DbSymbolTable.h>

class OdDbRegAppTableRecord : public OdDbSymbolTableRecord {
 public:
  ODRX_DECLARE_MEMBERS(OdDbRegAppTableRecord);

  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  bool isRequiredRecord() const override;
};
typedef OdSmartPtr<OdDbRegAppTableRecord> OdDbRegAppTableRecordPtr;

class OdDbRegAppTable : public OdDbSymbolTable {
 public:
  ODRX_DECLARE_MEMBERS(OdDbRegAppTable);
  ODDB_DECLARE_TABLE_LOOKUP(OdDbRegAppTableRecord)
};
typedef OdSmartPtr<OdDbRegAppTable> OdDbRegAppTablePtr;
