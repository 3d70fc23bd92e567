#pragma once
// A viewport of a layout: a rectangle of paper space through which model
// space is seen. The layout's first viewport (number 1) is paper space
// itself. Numbers are given as viewports join a layout's block.
#include <drawing/DbEntity.h>

class OdDbViewport : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbViewport);

  // In paper space.
  OdGePoint3d centerPoint() const;
  void setCenterPoint(const OdGePoint3d& point);
  double width() const;
  OdResult setWidth(double width);
  double height() const;
  OdResult setHeight(double height);
  int number() const;

  // The model-space view: its centre in display coordinates, height,
  // direction, target, twist and lens length.
  OdGePoint2d viewCenter() const;
  void setViewCenter(const OdGePoint2d& point);
  double viewHeight() const;
  OdResult setViewHeight(double height);
  OdGeVector3d viewDirection() const;
  OdResult setViewDirection(const OdGeVector3d& direction);
  OdGePoint3d viewTarget() const;
  void setViewTarget(const OdGePoint3d& target);
  double twistAngle() const;
  void setTwistAngle(double angle);
  double lensLength() const;
  void setLensLength(double length);

  bool isOn() const;
  void setOn();
  void setOff();
  bool isLocked() const;
  void setLocked();
  void setUnlocked();
  // Clipping by an entity of paper space (a closed polyline, a circle ...)
  // in place of the rectangle; the entity is named whether or not the
  // clipping is on.
  bool isNonRectClipOn() const;
  void setNonRectClipOn();
  void setNonRectClipOff();
  OdDbObjectId nonRectClipEntityId() const;
  void setNonRectClipEntityId(const OdDbObjectId& clipEntityId);

  // Paper-space units per model-space unit: the height over the view
  // height. Setting it changes the view height; eInvalidInput for a scale
  // that is not positive or a viewport of no height.
  double customScale() const;
  OdResult setCustomScale(double scale);

  // The visual style shown (drawing/DbVisualStyle.h); null for none.
  OdDbObjectId visualStyle() const;
  void setVisualStyle(const OdDbObjectId& styleId);

  // Layers frozen in this viewport only. eInvalidInput for an id that is
  // no layer (nothing changes then).
  OdResult freezeLayersInViewport(const OdDbObjectIdArray& layerIds);
  OdResult thawLayersInViewport(const OdDbObjectIdArray& layerIds);
  OdResult thawAllLayersInViewport();
  bool isLayerFrozenInViewport(const OdDbObjectId& layerId) const;
  OdResult getFrozenLayerList(OdDbObjectIdArray& layerIds) const;

  // The viewport's user coordinate system.
  void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
  void getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;

  bool isSnapOn() const;
  void setSnapOn(bool on);
  OdGeVector2d snapIncrement() const;
  void setSnapIncrement(const OdGeVector2d& increment);
  bool isGridOn() const;
  void setGridOn(bool on);
  OdGeVector2d gridIncrement() const;
  void setGridIncrement(const OdGeVector2d& increment);

  // How the view is shown: its render mode, front and back clipping
  // (distances from the target along the view direction), perspective,
  // hidden lines removed in plots, the view's elevation and the number of
  // sides circles are drawn with, fast zoom, the UCS icon and whether the
  // viewport is transparent.
  enum RenderMode {
    k2DOptimized = 0,
    kWireframe = 1,
    kHiddenLine = 2,
    kFlatShaded = 3,
    kGouraudShaded = 4,
    kFlatShadedWithWireframe = 5,
    kGouraudShadedWithWireframe = 6,
  };
  RenderMode renderMode() const;
  void setRenderMode(RenderMode mode);
  double frontClipDistance() const;
  void setFrontClipDistance(double distance);
  double backClipDistance() const;
  void setBackClipDistance(double distance);
  bool isFrontClipOn() const;
  void setFrontClipOn(bool on);
  bool isBackClipOn() const;
  void setBackClipOn(bool on);
  // The front clip plane at the eye rather than at its distance.
  bool isFrontClipAtEye() const;
  void setFrontClipAtEye(bool atEye);
  bool isPerspectiveOn() const;
  void setPerspectiveOn(bool on);
  bool isHiddenLinesRemoved() const;
  void setHiddenLinesRemoved(bool removed);
  double elevation() const;
  void setElevation(double elevation);
  OdUInt16 circleSides() const;
  // eInvalidInput outside 1 to 20000.
  OdResult setCircleSides(OdUInt16 sides);
  bool isFastZoomOn() const;
  void setFastZoomOn(bool on);
  bool isUcsIconVisible() const;
  void setUcsIconVisible(bool visible);
  bool isUcsIconAtOrigin() const;
  void setUcsIconAtOrigin(bool atOrigin);
  bool isUcsFollowModeOn() const;
  void setUcsFollowModeOn(bool on);
  bool isTransparent() const;
  void setTransparent(bool transparent);

  // The UCS: saved with the viewport, orthographic (0 none, 1 top, 2
  // bottom, 3 front, 4 back, 5 left, 6 right), named by a UCS record
  // (null for an unnamed one). The view's own orthographic type likewise.
  bool isUcsSavedWithViewport() const;
  void setUcsPerViewport(bool saved);
  OdInt16 orthoUcs() const;
  void setOrthoUcs(OdInt16 type);
  OdDbObjectId ucsName() const;
  void setUcsName(const OdDbObjectId& ucsId);
  OdInt16 orthographicView() const;
  void setOrthographicView(OdInt16 type);

  // Snapping beyond on and the increment: the base point, the angle, the
  // isometric style and its pair (0 left, 1 top, 2 right).
  OdGePoint2d snapBasePoint() const;
  void setSnapBasePoint(const OdGePoint2d& point);
  double snapAngle() const;
  void setSnapAngle(double angle);
  bool isSnapIsometric() const;
  void setSnapIsometric(bool isometric);
  OdInt16 snapIsoPair() const;
  // eInvalidInput outside 0 to 2.
  OdResult setSnapIsoPair(OdInt16 pair);

  // Plotting: the plot style sheet of the viewport (empty for its
  // layout's), the one in effect, the shade plot mode (0 as displayed, 1
  // wireframe, 2 hidden, 3 rendered) and the standard scale (an index, 0
  // for the custom scale).
  OdString plotStyleSheet() const;
  void setPlotStyleSheet(const OdString& sheet);
  OdString effectivePlotStyleSheet() const;
  OdInt16 shadePlot() const;
  void setShadePlot(OdInt16 mode);
  OdInt16 standardScale() const;
  void setStandardScale(OdInt16 scale);

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  resbuf* dxfInXData(resbuf* chain) override;

 protected:
  void addedToDatabase() override;

 private:
  OdGePoint3d m_centerPoint;
  double m_width = 0.0;
  double m_height = 0.0;
  int m_number = 0;
  OdGePoint2d m_viewCenter;
  double m_viewHeight = 1.0;
  OdGeVector3d m_viewDirection = OdGeVector3d::kZAxis;
  OdGePoint3d m_viewTarget;
  double m_twistAngle = 0.0;
  double m_lensLength = 50.0;
  bool m_on = true;
  // The status (68) a drawing file gave while on (its place in the stack,
  // -1 off the screen); 0 for none, which writes the number.
  OdInt16 m_fileStatus = 0;
  bool m_locked = false;
  OdGePoint3d m_ucsOrigin;
  OdGeVector3d m_ucsXAxis = OdGeVector3d::kXAxis;
  OdGeVector3d m_ucsYAxis = OdGeVector3d::kYAxis;
  bool m_snapOn = false;
  OdGeVector2d m_snapIncrement{10.0, 10.0};
  bool m_gridOn = false;
  OdGeVector2d m_gridIncrement{10.0, 10.0};
  bool m_nonRectClipOn = false;
  OdDbObjectId m_nonRectClipEntity;
  OdDbObjectId m_visualStyle;
  RenderMode m_renderMode = k2DOptimized;
  double m_frontClip = 0.0;
  double m_backClip = 0.0;
  double m_elevation = 0.0;
  OdUInt16 m_circleSides = 100;
  // The status bits of the view (frontClipOn ... isoPair), as filed.
  OdInt32 m_viewFlags = 0;
  bool m_transparent = false;
  bool m_ucsSaved = true;
  OdInt16 m_orthoUcs = 0;
  OdDbObjectId m_ucsName;
  OdInt16 m_orthoView = 0;
  OdGePoint2d m_snapBase;
  double m_snapAngle = 0.0;
  OdString m_plotStyleSheet;
  OdInt16 m_shadePlot = 0;
  OdInt16 m_standardScale = 0;

  bool viewFlag(OdInt32 bit) const;
  void setViewFlag(OdInt32 bit, bool on);
  OdDbObjectIdArray m_frozenLayers;
  // Whether the file gave the view in groups; release 12 gives it only in
  // the ACAD application's MVIEW extended data. Not filed.
  bool m_viewInGroups = true;
  // Groups of other writers this class does not model (UCS icon, default
  // lighting, brightness, ambient colour, sun ...), written back as read.
  oddb::KeptItemList m_otherGroups;
};
typedef OdSmartPtr<OdDbViewport> OdDbViewportPtr;
