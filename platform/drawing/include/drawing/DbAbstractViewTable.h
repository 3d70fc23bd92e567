#pragma once
// What viewport records and named views share: a view of model space by
// its centre (display coordinates), height and width, direction from the
// target, target, twist and lens, and its user coordinate system.
#include <drawing/DbSymbolTable.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

#include <vector>

class OdDbAbstractViewTableRecord : public OdDbSymbolTableRecord {
 public:
  ODRX_DECLARE_MEMBERS(OdDbAbstractViewTableRecord);

  OdGePoint2d centerPoint() const;
  void setCenterPoint(const OdGePoint2d& point);
  double height() const;
  void setHeight(double height);
  double width() const;
  void setWidth(double width);
  OdGeVector3d viewDirection() const;
  void setViewDirection(const OdGeVector3d& direction);
  OdGePoint3d target() const;
  void setTarget(const OdGePoint3d& target);
  double viewTwist() const;
  void setViewTwist(double angle);
  double lensLength() const;
  void setLensLength(double length);
  bool perspectiveEnabled() const;
  void setPerspectiveEnabled(bool enabled);

  void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
  void getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

  // The group codes of the view's DXF items, which differ between
  // viewport records and views; the width goes as each record files it.
  struct ViewCodes {
    int center, direction, target, height, lens, twist;
  };

 protected:
  void dxfOutView(OdDbDxfFiler* filer, const ViewCodes& codes) const;
  // Reads the item of groupCode when it is one of the view's.
  bool dxfInView(OdDbDxfFiler* filer, int groupCode, const ViewCodes& codes);
  // The groups of lighting and background other programs file (below):
  // dxfInLighting takes the item of groupCode when it is one of them
  // (visual style 348 too when withVisualStyle); dxfOutLighting writes
  // them back as read. Reading a record's data starts a new list.
  void clearLighting() { m_lighting.clear(); }
  bool dxfInLighting(OdDbDxfFiler* filer, int groupCode, bool withVisualStyle);
  void dxfOutLighting(OdDbDxfFiler* filer) const;
  // The object a kept reference of groupCode names; null without one.
  OdDbObjectId lightingReference(int groupCode) const;

 private:
  OdGePoint2d m_centerPoint;
  double m_height = 297.0;
  double m_width = 420.0;
  OdGeVector3d m_viewDirection = OdGeVector3d::kZAxis;
  OdGePoint3d m_target;
  double m_viewTwist = 0.0;
  double m_lensLength = 50.0;
  bool m_perspective = false;
  OdGePoint3d m_ucsOrigin;
  OdGeVector3d m_ucsXAxis = OdGeVector3d::kXAxis;
  OdGeVector3d m_ucsYAxis = OdGeVector3d::kYAxis;
  // Kept as filed, so that a save gives them back: the view mode's other
  // bits (front and back clipping on, UCS follow, front clip not at the
  // eye ...) beside perspective (1), the clipping planes, render mode,
  // elevation, orthographic UCS type, named and base UCS records.
  OdInt16 m_otherViewModes = 0;
  double m_frontClip = 0.0;
  double m_backClip = 0.0;
  OdInt16 m_renderMode = 0;
  double m_elevation = 0.0;
  OdInt16 m_orthoUcs = 0;
  OdDbObjectId m_namedUcs;
  OdDbObjectId m_baseUcs;
  // What nothing here models, kept as filed so that a save gives it back:
  // default lighting on (292) and its type (282), brightness (141),
  // contrast (142), ambient colour (63, 421, 431), background (332), shade
  // plot setting (333), live section (334), sun (361), group 60; a view's
  // visual style (348). References are kept as ids.
  struct LightingGroup {
    int code = 0;
    OdInt64 whole = 0;
    double real = 0.0;
    OdString text;
    OdDbObjectId id;
  };
  std::vector<LightingGroup> m_lighting;
};
typedef OdSmartPtr<OdDbAbstractViewTableRecord> OdDbAbstractViewTableRecordPtr;
