#pragma once
// Plot settings and layouts. A layout is the plot settings of a sheet with
// its paper space block; "Model" is model space's layout. The plotting
// values of plot settings come with the plot engine.
#include <oda/DbObject.h>
#include <oda/GePoint2d.h>

class OdDbPlotSettings : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbPlotSettings);

  OdString getPlotSettingsName() const;
  OdResult setPlotSettingsName(const OdString& name);
  // Settings for model space rather than a sheet.
  bool modelType() const;
  void setModelType(bool modelType);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdString m_name;
  bool m_modelType = false;
};
typedef OdSmartPtr<OdDbPlotSettings> OdDbPlotSettingsPtr;

class OdDbLayout : public OdDbPlotSettings {
 public:
  ODRX_DECLARE_MEMBERS(OdDbLayout);

  OdString getLayoutName() const;
  OdResult setLayoutName(const OdString& name);
  int getTabOrder() const;
  void setTabOrder(int order);
  OdDbObjectId getBlockTableRecordId() const;
  void setBlockTableRecordId(const OdDbObjectId& blockId);
  // The viewports of the layout's block in the order they were added (the
  // paper space viewport first).
  OdDbObjectIdArray getViewportArray() const;
  OdGePoint2d getLimMin() const;
  OdGePoint2d getLimMax() const;
  void setLimits(const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdString m_layoutName;
  int m_tabOrder = 0;
  OdDbObjectId m_blockId;
  OdGePoint2d m_limMin;
  OdGePoint2d m_limMax{420.0, 297.0};
};
typedef OdSmartPtr<OdDbLayout> OdDbLayoutPtr;
