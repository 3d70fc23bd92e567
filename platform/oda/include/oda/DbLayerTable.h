#pragma once
// Layers. Layer "0" is always there and keeps its name.
#include <oda/CmColor.h>
#include <oda/DbSymbolTable.h>

class OdDbLayerTableRecord : public OdDbSymbolTableRecord {
 public:
  ODRX_DECLARE_MEMBERS(OdDbLayerTableRecord);

  bool isOff() const;
  void setIsOff(bool off);
  bool isFrozen() const;
  void setIsFrozen(bool frozen);
  bool isLocked() const;
  void setIsLocked(bool locked);
  bool isPlottable() const;
  void setIsPlottable(bool plottable);
  bool isHidden() const { return false; }
  // Layers new since the user last looked at the layer list.
  bool isReconciled() const;
  void setIsReconciled(bool reconciled = true);
  bool isInUse() const { return true; }

  // An index or true colour; never by layer or by block.
  OdCmColor color() const;
  void setColor(const OdCmColor& color);
  OdDbObjectId linetypeObjectId() const;
  void setLinetypeObjectId(const OdDbObjectId& linetypeId);
  OdDb::LineWeight lineWeight() const;
  OdResult setLineWeight(OdDb::LineWeight lineWeight);
  OdString description() const;
  void setDescription(const OdString& description);
  // Empty in a drawing whose plot styles follow the colours.
  OdString plotStyleName() const;

  OdResult setName(const OdString& name) override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  OdInt16 dxfFlags() const override;
  void setDxfFlags(OdInt16 flags) override;
  // Layer "0" and the current layer stay.
  bool isRequiredRecord() const override;

 private:
  bool m_off = false;
  bool m_frozen = false;
  bool m_locked = false;
  bool m_plottable = true;
  bool m_reconciled = true;
  OdCmColor m_color = OdCmColor::fromIndex(7);
  OdDbObjectId m_linetypeId;
  OdDb::LineWeight m_lineWeight = OdDb::kLnWtByLwDefault;
  OdString m_description;
};
typedef OdSmartPtr<OdDbLayerTableRecord> OdDbLayerTableRecordPtr;

class OdDbLayerTable : public OdDbSymbolTable {
 public:
  ODRX_DECLARE_MEMBERS(OdDbLayerTable);
  ODDB_DECLARE_TABLE_LOOKUP(OdDbLayerTableRecord)
};
typedef OdSmartPtr<OdDbLayerTable> OdDbLayerTablePtr;
