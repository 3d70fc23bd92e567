#pragma once
// Dimension styles: "Standard" is always there. A style holds every
// dimension variable.
#include <drawing/DbDimVars.h>
#include <drawing/DbSymbolTable.h>

class OdDbDimStyleTableRecord : public OdDbSymbolTableRecord {
 public:
  ODRX_DECLARE_MEMBERS(OdDbDimStyleTableRecord);

  // Every dimension variable (drawing/DbDimVars.h): dimadec(), setDimadec() ...
  ODDB_DIMENSION_VARIABLES(ODDB_DECLARE_DIMVAR_ACCESS)

  const OdDbDimVarValues& values() const;
  // Whether a variable changed since the style joined its drawing (or was
  // read), so that the dimensions of the style need drawing again.
  bool isModifiedForRecompute() const;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  bool isRequiredRecord() const override;

 private:
  friend class OdDbObjectAccess;
  OdDbDimVarValues m_values;
  bool m_modifiedForRecompute = false;
};
typedef OdSmartPtr<OdDbDimStyleTableRecord> OdDbDimStyleTableRecordPtr;

class OdDbDimStyleTable : public OdDbSymbolTable {
 public:
  ODRX_DECLARE_MEMBERS(OdDbDimStyleTable);
  ODDB_DECLARE_TABLE_LOOKUP(OdDbDimStyleTableRecord)
};
typedef OdSmartPtr<OdDbDimStyleTable> OdDbDimStyleTablePtr;
