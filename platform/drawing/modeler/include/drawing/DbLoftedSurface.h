#pragma once
// A surface lofted through cross sections (open ones, or closed ones when
// a surface is asked for), along guides or a path.
#include <drawing/DbLoftOptions.h>
#include <drawing/DbSurface.h>

class OdDbLoftedSurface : public OdDbSurface {
 public:
  ODRX_DECLARE_MEMBERS(OdDbLoftedSurface);

  // Through the sections in order (see OdDb3dSolid::createLoftedSolid);
  // codes of the options' checks, eNotImplementedYet for what the modeler
  // cannot follow, eGeneralModelingFailure when it cannot build it. The
  // surface stays as it was on failure. The last argument is not used.
  OdResult createLoftedSurface(const OdArray<OdDbEntity*>& crossSections, const OdArray<OdDbEntity*>& guides,
                               OdDbEntity* pathCurve, OdDbLoftOptions& loftOptions,
                               void* pSubentAssociativity = nullptr);

  OdDbLoftOptions getLoftOptions() const;
  int numCrossSections() const;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdDbLoftOptions m_options;
  int m_sectionCount = 0;
};
typedef OdSmartPtr<OdDbLoftedSurface> OdDbLoftedSurfacePtr;
