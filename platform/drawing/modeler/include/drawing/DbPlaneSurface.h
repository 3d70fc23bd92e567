#pragma once
// A flat surface: a region's face as a surface.
#include <drawing/DbSurface.h>

class OdDbRegion;

class OdDbPlaneSurface : public OdDbSurface {
 public:
  ODRX_DECLARE_MEMBERS(OdDbPlaneSurface);

  // The region's face; eInvalidInput for a null or null-bodied region.
  OdResult createFromRegion(OdDbRegion* region);

  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
};
typedef OdSmartPtr<OdDbPlaneSurface> OdDbPlaneSurfacePtr;
