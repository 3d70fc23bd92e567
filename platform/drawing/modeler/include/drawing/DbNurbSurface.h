#pragma once
// A surface whose faces lie on NURBS surfaces (what other surfaces convert
// to for editing by control points).
#include <drawing/DbSurface.h>

class OdDbNurbSurface : public OdDbSurface {
 public:
  ODRX_DECLARE_MEMBERS(OdDbNurbSurface);

  // Degrees and control point counts of the first face's surface;
  // eInvalidInput for a null surface.
  OdResult getDegreeInU(int& degree) const;
  OdResult getDegreeInV(int& degree) const;
  OdResult getNumberOfControlPointsInU(int& count) const;
  OdResult getNumberOfControlPointsInV(int& count) const;

  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
};
typedef OdSmartPtr<OdDbNurbSurface> OdDbNurbSurfacePtr;
