#pragma once
// A surface made by sweeping a profile along a path curve.
#include <drawing/DbSurface.h>
#include <drawing/DbSweepOptions.h>

class OdDbSweptSurface : public OdDbSurface {
 public:
  ODRX_DECLARE_MEMBERS(OdDbSweptSurface);

  // The profile (a curve, or a region's or surface's outline) swept along
  // the path as the options' alignment says. eInvalidInput for a null
  // profile or path or one the checks refuse; a draft or scale as
  // OdDb3dSolid::createSweptSolid gives (the side faces of that solid),
  // eNotApplicable for a draft of a profile that is not closed and flat
  // (such a profile scales about its point on the path);
  // eNotImplementedYet for a twist with a scale (a twist alone turns the
  // profile about the path);
  // eGeneralModelingFailure when the modeler cannot build it. The surface
  // stays as it was on failure.
  OdResult createSweptSurface(OdDbEntity* sweepEnt, OdDbEntity* pathEnt, OdDbSweepOptions& sweepOptions);

  OdDbSweepOptions getSweepOptions() const;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdDbSweepOptions m_options;
  // Group 71 after the alignment (70), whose meaning no reader documents:
  // kept as the file gave it, and left out when it gave none.
  OdInt16 m_group71 = 0;
  bool m_hasGroup71 = false;
};
typedef OdSmartPtr<OdDbSweptSurface> OdDbSweptSurfacePtr;
