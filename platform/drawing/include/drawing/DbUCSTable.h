/*
 * Stores a coordinate system as a symbol table record with an origin and two axis directions,
 * which the record reads and writes itself in DWG and DXF.
 */
#pragma once
// Named user coordinate systems.
#include <drawing/DbSymbolTable.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

class OdDbUCSTableRecord : public OdDbSymbolTableRecord {
 public:
  ODRX_DECLARE_MEMBERS(OdDbUCSTableRecord);

  OdGePoint3d origin() const;
  void setOrigin(const OdGePoint3d& origin);
  OdGeVector3d xAxis() const;
  // Sets this axis alone; turning the system takes setYAxis as well, or the pair stays mixed.
  void setXAxis(const OdGeVector3d& axis);
  OdGeVector3d yAxis() const;
  void setYAxis(const OdGeVector3d& axis);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdGePoint3d m_origin;
  // No Z axis is kept; these defaults imply (1,0,0) x (0,1,0) = (0,0,1).
  OdGeVector3d m_xAxis = OdGeVector3d::kXAxis;
  OdGeVector3d m_yAxis = OdGeVector3d::kYAxis;
};
typedef OdSmartPtr<OdDbUCSTableRecord> OdDbUCSTableRecordPtr;

class OdDbUCSTable : public OdDbSymbolTable {
 public:
  ODRX_DECLARE_MEMBERS(OdDbUCSTable);
  ODDB_DECLARE_TABLE_LOOKUP(OdDbUCSTableRecord)
};
typedef OdSmartPtr<OdDbUCSTable> OdDbUCSTablePtr;
