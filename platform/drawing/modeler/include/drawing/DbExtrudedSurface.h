#pragma once
// A surface made by extruding a profile along a vector (an open curve, or
// any curve when a surface is asked for).
#include <drawing/DbSurface.h>
#include <drawing/DbSweepOptions.h>

class OdDbExtrudedSurface : public OdDbSurface {
 public:
  ODRX_DECLARE_MEMBERS(OdDbExtrudedSurface);

  // The profile (a curve, or a region's or surface's outline) extruded
  // along direction (its length is the height), tapered by the options'
  // draft angle. eInvalidInput for a null profile, a zero or non-finite
  // direction, or a profile checkSweepCurve refuses; eNotApplicable for a
  // taper on a profile that is not planar; eGeneralModelingFailure when
  // the modeler cannot build it. The surface stays as it was on failure.
  OdResult createExtrudedSurface(OdDbEntity* sweepEnt, const OdGeVector3d& directionVec,
                                 OdDbSweepOptions& sweepOptions);

  OdGeVector3d getSweepVec() const;
  double getHeight() const;
  OdDbSweepOptions getSweepOptions() const;

  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdGeVector3d m_sweepVec;
  OdDbSweepOptions m_options;
  // Group 71 after the alignment (70), whose meaning no reader documents:
  // kept as the file gave it, and left out when it gave none.
  OdInt16 m_group71 = 0;
  bool m_hasGroup71 = false;
};
typedef OdSmartPtr<OdDbExtrudedSurface> OdDbExtrudedSurfacePtr;
