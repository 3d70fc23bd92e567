#pragma once
// A viewport of a layout: a rectangle of paper space through which model
// space is seen. The layout's first viewport (number 1) is paper space
// itself. Numbers are given as viewports join a layout's block.
#include <oda/DbEntity.h>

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

  // The visual style shown (oda/DbVisualStyle.h); null for none.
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

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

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
  OdDbObjectIdArray m_frozenLayers;
};
typedef OdSmartPtr<OdDbViewport> OdDbViewportPtr;
