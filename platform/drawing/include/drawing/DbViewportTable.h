#pragma once
// Model-space viewports: "*Active" is the one in use while TILEMODE is on.
#include <drawing/DbAbstractViewTable.h>
#include <drawing/GeVector2d.h>

class OdDbViewportTableRecord : public OdDbAbstractViewTableRecord {
 public:
  ODRX_DECLARE_MEMBERS(OdDbViewportTableRecord);

  // Its place on the screen, from (0, 0) to (1, 1).
  OdGePoint2d lowerLeftCorner() const;
  void setLowerLeftCorner(const OdGePoint2d& point);
  OdGePoint2d upperRightCorner() const;
  void setUpperRightCorner(const OdGePoint2d& point);
  bool snapEnabled() const;
  void setSnapEnabled(bool enabled);
  OdGePoint2d snapBase() const;
  void setSnapBase(const OdGePoint2d& base);
  OdGeVector2d snapIncrements() const;
  void setSnapIncrements(const OdGeVector2d& increments);
  double snapAngle() const;
  void setSnapAngle(double angle);
  bool gridEnabled() const;
  void setGridEnabled(bool enabled);
  OdGeVector2d gridIncrements() const;
  void setGridIncrements(const OdGeVector2d& increments);
  // The visual style shown (drawing/DbVisualStyle.h); null for none.
  OdDbObjectId visualStyle() const;
  void setVisualStyle(const OdDbObjectId& styleId);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

  bool acceptsStarName() const override { return true; }

 protected:
  bool isRequiredRecord() const override;

 private:
  OdGePoint2d m_lowerLeft{0.0, 0.0};
  OdGePoint2d m_upperRight{1.0, 1.0};
  bool m_snapEnabled = false;
  OdGePoint2d m_snapBase;
  OdGeVector2d m_snapIncrements{10.0, 10.0};
  double m_snapAngle = 0.0;
  bool m_gridEnabled = false;
  OdGeVector2d m_gridIncrements{10.0, 10.0};
  OdDbObjectId m_visualStyle;
  // Kept as filed, so that a save gives them back (a new record has the
  // host's defaults): circle zoom percent, fast zoom, UCS icon, snap style
  // and isometric plane, whether the UCS follows the viewport.
  OdInt16 m_circleZoom = 1000;
  OdInt16 m_fastZoom = 1;
  OdInt16 m_ucsIcon = 3;
  OdInt16 m_snapStyle = 0;
  OdInt16 m_snapIsoPair = 0;
  OdInt16 m_ucsPerViewport = 1;
};
typedef OdSmartPtr<OdDbViewportTableRecord> OdDbViewportTableRecordPtr;

class OdDbViewportTable : public OdDbSymbolTable {
 public:
  ODRX_DECLARE_MEMBERS(OdDbViewportTable);
  ODDB_DECLARE_TABLE_LOOKUP(OdDbViewportTableRecord)
};
typedef OdSmartPtr<OdDbViewportTable> OdDbViewportTablePtr;
