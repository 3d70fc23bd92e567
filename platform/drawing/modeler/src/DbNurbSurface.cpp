#include <drawing/DbNurbSurface.h>

#include "ModelerGuard.h"
#include "Sheet.h"

#include <drawing/DbFiler.h>

#include <BRep_Tool.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TopoDS_Face.hxx>

ODDB_DEFINE_MEMBERS(OdDbNurbSurface, OdDbSurface, "NURBSURFACE")

namespace {

// The first face's surface as a B-spline (null for a null surface).
OdResult firstSpline(const zmod::Sheet& sheet, Handle(Geom_BSplineSurface)& spline) {
  const std::vector<TopoDS_Face> faces = sheet.faces();
  if (faces.empty())
    return eInvalidInput;
  return zmod::guarded([&] {
    spline = GeomConvert::SurfaceToBSplineSurface(BRep_Tool::Surface(faces.front()));
    return spline.IsNull() ? eGeneralModelingFailure : eOk;
  });
}

}  // namespace

OdResult OdDbNurbSurface::getDegreeInU(int& degree) const {
  Handle(Geom_BSplineSurface) spline;
  const OdResult status = firstSpline(sheet(), spline);
  if (status == eOk)
    degree = spline->UDegree();
  return status;
}

OdResult OdDbNurbSurface::getDegreeInV(int& degree) const {
  Handle(Geom_BSplineSurface) spline;
  const OdResult status = firstSpline(sheet(), spline);
  if (status == eOk)
    degree = spline->VDegree();
  return status;
}

OdResult OdDbNurbSurface::getNumberOfControlPointsInU(int& count) const {
  Handle(Geom_BSplineSurface) spline;
  const OdResult status = firstSpline(sheet(), spline);
  if (status == eOk)
    count = spline->NbUPoles();
  return status;
}

OdResult OdDbNurbSurface::getNumberOfControlPointsInV(int& count) const {
  Handle(Geom_BSplineSurface) spline;
  const OdResult status = firstSpline(sheet(), spline);
  if (status == eOk)
    count = spline->NbVPoles();
  return status;
}

OdResult OdDbNurbSurface::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbSurface::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (filer->atSubclassData(L"AcDbNurbSurface")) {
    while (!filer->atEndOfClassData())
      filer->nextItem();
  }
  return filer->filerStatus();
}

void OdDbNurbSurface::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbSurface::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbNurbSurface");
}
