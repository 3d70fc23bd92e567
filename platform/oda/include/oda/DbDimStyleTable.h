#pragma once
// Dimension styles: "Standard" is always there. The values kept are the
// few the system reads; the rest of a style comes with dimensions.
#include <oda/DbSymbolTable.h>
#include <oda/KeptDxfItem.h>

class OdDbDimStyleTableRecord : public OdDbSymbolTableRecord {
 public:
  ODRX_DECLARE_MEMBERS(OdDbDimStyleTableRecord);

  double dimscale() const;
  void setDimscale(double scale);
  double dimtxt() const;
  void setDimtxt(double height);
  double dimasz() const;
  void setDimasz(double size);
  OdInt16 dimzin() const;
  void setDimzin(OdInt16 flags);
  OdInt16 dimdec() const;
  void setDimdec(OdInt16 places);
  OdDbObjectId dimtxsty() const;
  void setDimtxsty(const OdDbObjectId& styleId);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  bool isRequiredRecord() const override;

 private:
  double m_dimscale = 1.0;
  double m_dimtxt = 2.5;
  double m_dimasz = 2.5;
  OdInt16 m_dimzin = 8;
  OdInt16 m_dimdec = 2;
  OdDbObjectId m_dimtxsty;
  // The dimension variables the record does not model, as the drawing
  // file held them: written back, so that dimensions kept from the file
  // keep their style.
  oddb::KeptItemList m_otherVariables;
};
typedef OdSmartPtr<OdDbDimStyleTableRecord> OdDbDimStyleTableRecordPtr;

class OdDbDimStyleTable : public OdDbSymbolTable {
 public:
  ODRX_DECLARE_MEMBERS(OdDbDimStyleTable);
  ODDB_DECLARE_TABLE_LOOKUP(OdDbDimStyleTableRecord)
};
typedef OdSmartPtr<OdDbDimStyleTable> OdDbDimStyleTablePtr;
