#pragma once
// A surface made by revolving a profile about an axis: an open curve, or
// any profile when a surface is asked for (a region's or a closed
// curve's outline).
#include <drawing/DbRevolveOptions.h>
#include <drawing/DbSurface.h>

class OdDbRevolvedSurface : public OdDbSurface {
 public:
  ODRX_DECLARE_MEMBERS(OdDbRevolvedSurface);

  // The profile's outline revolved by revAngle (radians; the sign turns
  // it about the axis the other way, beyond a full turn it is a full
  // turn) after turning it by startAngle. Codes of checkRevolveCurve,
  // eGeneralModelingFailure when the modeler cannot build it; the surface
  // stays as it was on failure. The last argument is not used.
  OdResult createRevolvedSurface(OdDbEntity* pRevEnt, const OdGePoint3d& axisPnt, const OdGeVector3d& axisDir,
                                 double revAngle, double startAngle, OdDbRevolveOptions& revolveOptions,
                                 void* pSubentAssociativity = nullptr);

  OdGePoint3d getAxisPnt() const;
  OdGeVector3d getAxisVec() const;
  double getRevolveAngle() const;
  double getStartAngle() const;
  OdDbRevolveOptions getRevolveOptions() const;

  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdGePoint3d m_axisPnt;
  OdGeVector3d m_axisVec;
  double m_revolveAngle = 0.0;
  double m_startAngle = 0.0;
  OdDbRevolveOptions m_options;
};
typedef OdSmartPtr<OdDbRevolvedSurface> OdDbRevolvedSurfacePtr;
