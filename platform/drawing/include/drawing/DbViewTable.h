#pragma once
// Named views.
#include <drawing/DbAbstractViewTable.h>

class OdDbViewTableRecord : public OdDbAbstractViewTableRecord {
 public:
  ODRX_DECLARE_MEMBERS(OdDbViewTableRecord);

  // A view of paper space rather than model space.
  bool isPaperspaceView() const;
  void setIsPaperspaceView(bool paperspace);
  OdString getCategoryName() const;
  void setCategoryName(const OdString& name);
  // The visual style the view shows, as its file named it (348).
  OdDbObjectId visualStyle() const;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  OdInt16 dxfFlags() const override;
  void setDxfFlags(OdInt16 flags) override;

 private:
  bool m_paperspace = false;
  OdString m_category;
  // Kept as filed: whether the view has a UCS of its own (72) and whether
  // its camera plots (73).
  bool m_hasUcs = true;
  OdInt16 m_cameraPlottable = 0;
};
typedef OdSmartPtr<OdDbViewTableRecord> OdDbViewTableRecordPtr;

class OdDbViewTable : public OdDbSymbolTable {
 public:
  ODRX_DECLARE_MEMBERS(OdDbViewTable);
  ODDB_DECLARE_TABLE_LOOKUP(OdDbViewTableRecord)
};
typedef OdSmartPtr<OdDbViewTable> OdDbViewTablePtr;
