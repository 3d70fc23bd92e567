/*
 * Answers degree and control point counts of a NURBS surface and keeps its flag for showing the
 * control hull. The figures are not stored: each query converts the first face's surface to a
 * B-spline again and reads the number from it. The flag is a plain member, saved to DWG and DXF
 * after the base class's data.
 */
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
  // The conversion runs inside guarded, which takes the status the lambda returns. A sheet without
  // faces has already been turned away, so front() has something to return.
  return zmod::guarded([&] {
    spline = GeomConvert::SurfaceToBSplineSurface(BRep_Tool::Surface(faces.front()));
    return spline.IsNull() ? eGeneralModelingFailure : eOk;
  });
}

}  // namespace

OdResult OdDbNurbSurface::getDegreeInU(int& degree) const {
  Handle(Geom_BSplineSurface) spline;
  const OdResult status = firstSpline(sheet(), spline);
  // The argument is written only on success; after an error the caller's value is unchanged. The
  // other three queries work the same way.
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

bool OdDbNurbSurface::showCvHull() const {
  assertReadEnabled();
  return m_showCvHull;
}

void OdDbNurbSurface::setShowCvHullFlag(bool show) {
  assertWriteEnabled();
  m_showCvHull = show;
}

OdResult OdDbNurbSurface::dwgInFields(OdDbDwgFiler* filer) {
  const OdResult status = OdDbSurface::dwgInFields(filer);
  if (status != eOk)
    return status;
  m_showCvHull = filer->rdBool();
  return eOk;
}

void OdDbNurbSurface::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSurface::dwgOutFields(filer);
  filer->wrBool(m_showCvHull);
}

OdResult OdDbNurbSurface::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbSurface::dxfInFields(filer);
  if (status != eOk)
    return status;
  // Starts as false, so data without the subclass part or without group 290 reads as a hidden hull
  // and is no error.
  bool show = false;
  if (filer->atSubclassData(L"AcDbNurbSurface")) {
    while (!filer->atEndOfClassData()) {
      if (filer->nextItem() == 290)
        show = filer->rdBool();
    }
  }
  // The flag changes only when the whole part was read without a filer error.
  if (filer->filerStatus() == eOk)
    m_showCvHull = show;
  return filer->filerStatus();
}

void OdDbNurbSurface::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbSurface::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbNurbSurface");
  filer->wrBool(290, m_showCvHull);
}

bool isShowCVHull(const OdDbNurbSurface* surface) {
  // A null surface counts as one that does not show its hull, and the setter below ignores null.
  return surface && surface->showCvHull();
}

void setShowCVHull(OdDbNurbSurface* surface, bool show) {
  if (surface)
    surface->setShowCvHullFlag(show);
}
