#pragma once
// Plot settings and layouts. Plot settings are what a plot of a sheet
// needs: the device and paper, the area and scale, the options; a named
// one on its own is a page setup, kept in the named-objects dictionary
// "ACAD_PLOTSETTINGS" (OdDbDatabase::getPlotSettingsDictionaryId). A
// layout is the plot settings of a sheet with its paper space block;
// "Model" is model space's layout.
//
// Sizes, margins and origins are in millimetres whatever the paper units.
// The values the plot settings validator decides (device, paper, area,
// scale, units, rotation: drawing/DbPlotSettingsValidator.h) are set through
// it; the plain options have setters here.
#include <drawing/DbObject.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GePoint3dArray.h>

class OdDbPlotSettingsValidator;
class OdDbPlotSettingsValidatorDirect;

class OdDbPlotSettings : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbPlotSettings);

  enum PlotPaperUnits { kInches = 0, kMillimeters = 1, kPixels = 2 };
  enum PlotRotation : int { k0degrees = 0, k90degrees = 1, k180degrees = 2, k270degrees = 3 };
  enum PlotType { kDisplay = 0, kExtents = 1, kLimits = 2, kView = 3, kWindow = 4, kLayout = 5 };
  enum StdScaleType {
    kScaleToFit = 0,
    k1_128in_1ft = 1, k1_64in_1ft = 2, k1_32in_1ft = 3, k1_16in_1ft = 4, k3_32in_1ft = 5,
    k1_8in_1ft = 6, k3_16in_1ft = 7, k1_4in_1ft = 8, k3_8in_1ft = 9, k1_2in_1ft = 10,
    k3_4in_1ft = 11, k1in_1ft = 12, k3in_1ft = 13, k6in_1ft = 14, k1ft_1ft = 15,
    k1_1 = 16, k1_2 = 17, k1_4 = 18, k1_5 = 19, k1_8 = 20, k1_10 = 21, k1_16 = 22,
    k1_20 = 23, k1_30 = 24, k1_40 = 25, k1_50 = 26, k1_100 = 27, k2_1 = 28, k4_1 = 29,
    k8_1 = 30, k10_1 = 31, k100_1 = 32, k1000_1 = 33, k1and1_2in_1ft = 34
  };
  enum ShadePlotType { kAsDisplayed = 0, kWireframe = 1, kHidden = 2, kRendered = 3, kVisualStyle = 4, kRenderPreset = 5 };
  enum ShadePlotResLevel { kDraft = 0, kPreview = 1, kNormal = 2, kPresentation = 3, kMaximum = 4, kCustom = 5 };

  // The scale of a standard scale type (paper units per drawing unit);
  // 0 for scale to fit and for a type that does not exist.
  static double stdScaleOf(StdScaleType type);

  OdString getPlotSettingsName() const;
  OdResult setPlotSettingsName(const OdString& name);
  // Settings for model space rather than a sheet.
  bool modelType() const;
  void setModelType(bool modelType);

  // What the validator sets.
  OdString getPlotCfgName() const;
  OdString getCanonicalMediaName() const;
  OdString getCurrentStyleSheet() const;
  void getCustomPrintScale(double& numerator, double& denominator) const;
  void getPlotOrigin(double& x, double& y) const;
  void getPlotPaperMargins(double& xmin, double& ymin, double& xmax, double& ymax) const;
  void getPaperImageOrigin(double& x, double& y) const;
  void getPlotPaperSize(double& width, double& height) const;
  OdString getPlotViewName() const;
  void getPlotWindowArea(double& xmin, double& ymin, double& xmax, double& ymax) const;
  void getStdScale(double& scale) const;
  StdScaleType stdScaleType() const;
  bool useStandardScale() const;
  PlotPaperUnits plotPaperUnits() const;
  PlotRotation plotRotation() const;
  PlotType plotType() const;
  bool plotCentered() const;

  // The plain options.
  bool plotHidden() const;
  void setPlotHidden(bool on);
  bool plotAsRaster() const;
  void setPlotAsRaster(bool on);
  bool plotWireframe() const;
  void setPlotWireframe(bool on);
  bool plotViewportBorders() const;
  void setPlotViewportBorders(bool on);
  bool plotPlotStyles() const;
  void setPlotPlotStyles(bool on);
  bool showPlotStyles() const;
  void setShowPlotStyles(bool on);
  bool printLineweights() const;
  void setPrintLineweights(bool on);
  bool scaleLineweights() const;
  void setScaleLineweights(bool on);
  bool drawViewportsFirst() const;
  void setDrawViewportsFirst(bool on);
  bool plotTransparency() const;
  void setPlotTransparency(bool on);
  ShadePlotType shadePlot() const;
  // eInvalidInput for a type that does not exist.
  OdResult setShadePlot(ShadePlotType type);
  // The visual style (kVisualStyle) or render preset (kRenderPreset) used.
  OdDbObjectId shadePlotId() const;
  OdResult setShadePlot(ShadePlotType type, const OdDbObjectId& shadePlotId);
  ShadePlotResLevel shadePlotResLevel() const;
  // eInvalidInput outside kDraft to kCustom.
  OdResult setShadePlotResLevel(ShadePlotResLevel level);
  OdInt16 shadePlotCustomDPI() const;
  // eInvalidInput outside 100 to 32767.
  OdResult setShadePlotCustomDPI(OdInt16 dpi);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  friend class OdDbPlotSettingsValidator;
  friend class OdDbPlotSettingsValidatorDirect;

  // Every field, copied and filed as one.
  struct Values {
    OdString name;
    OdString device = L"none";
    OdString media;
    OdString styleSheet;
    OdString viewName;
    double numerator = 1.0, denominator = 1.0;
    double originX = 0.0, originY = 0.0;
    double marginXmin = 0.0, marginYmin = 0.0, marginXmax = 0.0, marginYmax = 0.0;
    double imageOriginX = 0.0, imageOriginY = 0.0;
    double paperWidth = 0.0, paperHeight = 0.0;
    double windowXmin = 0.0, windowYmin = 0.0, windowXmax = 0.0, windowYmax = 0.0;
    double stdScale = 1.0;
    OdInt16 stdScaleType = kScaleToFit;
    OdInt16 units = kMillimeters;
    OdInt16 rotation = k0degrees;
    OdInt16 plotType = kDisplay;
    OdInt16 shadePlot = kAsDisplayed;
    OdInt16 shadePlotResLevel = kNormal;
    OdInt16 shadePlotDpi = 300;
    OdDbObjectId shadePlotId;
    // The option bits as the drawing file keeps them (group 70).
    OdInt32 flags = 0;
    bool asRaster = false;
    bool wireframe = false;
    bool transparency = false;
  };
  bool flag(OdInt32 bit) const;
  void setFlag(OdInt32 bit, bool on);
  Values& writable();

  Values m_values;
};
typedef OdSmartPtr<OdDbPlotSettings> OdDbPlotSettingsPtr;

class OdDbLayout : public OdDbPlotSettings {
 public:
  ODRX_DECLARE_MEMBERS(OdDbLayout);

  OdString getLayoutName() const;
  OdResult setLayoutName(const OdString& name);
  int getTabOrder() const;
  void setTabOrder(int order);
  bool getTabSelected() const;
  void setTabSelected(bool selected);
  OdDbObjectId getBlockTableRecordId() const;
  void setBlockTableRecordId(const OdDbObjectId& blockId);
  // The viewports of the layout's block in the order they were added (the
  // paper space viewport first).
  OdDbObjectIdArray getViewportArray() const;
  // The viewport that shows the sheet itself (the first of the block's
  // viewports, when it is numbered 1 or looks at paper space as it lies);
  // null for model space and for a layout without such a viewport.
  OdDbObjectId overallVportId() const;
  // Gives a layout whose block holds no viewport yet (other programs write
  // such layouts) its overall viewport, over its limits, before any other
  // viewport joins it; the overall viewport's id, made or found, in
  // paperViewportId. eNotApplicable for model space; eOk with a null id when
  // the block's viewports hold none that shows the sheet.
  OdResult initialize(OdDbObjectId* paperViewportId = nullptr);
  OdGePoint2d getLimMin() const;
  OdGePoint2d getLimMax() const;
  void getLimits(OdGePoint2d& minPoint, OdGePoint2d& maxPoint) const;
  void setLimits(const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint);
  // The extents kept with the layout (minimum above maximum while empty).
  void getExtents(OdGePoint3d& minPoint, OdGePoint3d& maxPoint) const;
  void setExtents(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint);
  // Whether annotative objects of every scale are shown.
  bool annoAllVisible() const;
  void setAnnoAllVisible(bool visible);

  // The printable area of the paper in the layout's paper units (inches
  // or millimetres; pixels as they are): the paper less its margins,
  // turned by the plot rotation, with its lower-left corner at the origin.
  // Four corners counter-clockwise from the lower-left one. eInvalidInput
  // when the paper or the area left by the margins is not positive.
  OdResult getLayoutBorderMarginRotatedBound(OdGePoint3dArray& bound) const;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdString m_layoutName;
  int m_tabOrder = 0;
  bool m_tabSelected = false;
  bool m_annoAllVisible = true;
  OdDbObjectId m_blockId;
  OdGePoint2d m_limMin;
  OdGePoint2d m_limMax{420.0, 297.0};
  OdGePoint3d m_extMin{1e20, 1e20, 1e20};
  OdGePoint3d m_extMax{-1e20, -1e20, -1e20};
  // Kept as filed so that a save gives them back: the flags (PSLTSCALE 1,
  // LIMCHECK 2), insertion base, elevation, the layout's UCS (origin, axes,
  // orthographic type, named and base UCS records) and the viewport last
  // active in it.
  OdInt16 m_layoutFlags = 1;
  OdGePoint3d m_insertionBase;
  double m_elevation = 0.0;
  OdGePoint3d m_ucsOrigin;
  OdGeVector3d m_ucsXAxis = OdGeVector3d::kXAxis;
  OdGeVector3d m_ucsYAxis = OdGeVector3d::kYAxis;
  OdInt16 m_ucsType = 0;
  OdDbObjectId m_lastActiveViewport;
  OdDbObjectId m_namedUcs;
  OdDbObjectId m_baseUcs;
};
typedef OdSmartPtr<OdDbLayout> OdDbLayoutPtr;
