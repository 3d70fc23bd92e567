#include <drawing/DbSurface.h>

#include "CurveEdges.h"
#include "ModelerGuard.h"
#include "Sheet.h"
#include "SheetEntities.h"
#include "Subentities.h"

#include <drawing/DbNurbSurface.h>
#include <drawing/DbRegion.h>

#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <TopoDS_Face.hxx>

ODDB_DEFINE_MEMBERS(OdDbSurface, OdDbEntity, "SURFACE")

namespace {

// A face as its own sheet; null on failure.
bool faceSheet(const TopoDS_Shape& face, zmod::Sheet& sheet) {
  return zmod::Sheet::fromShape(face, sheet) == eOk;
}

}  // namespace

OdDbSurface::OdDbSurface() : m_sheet(std::make_unique<zmod::Sheet>()) {}

OdDbSurface::~OdDbSurface() = default;

bool OdDbSurface::isNull() const {
  assertReadEnabled();
  return m_sheet->isNull();
}

OdResult OdDbSurface::getArea(double& area) const {
  assertReadEnabled();
  return m_sheet->area(area);
}

int OdDbSurface::numFaces() const {
  assertReadEnabled();
  return m_sheet->faceCount();
}

OdResult OdDbSurface::convertToNurbSurface(OdDbNurbSurfaceArray& nurbSurfaces) {
  assertReadEnabled();
  if (m_sheet->isNull())
    return eInvalidInput;
  OdDbNurbSurfaceArray made;
  const OdResult status = zmod::guarded([&] {
    for (const TopoDS_Face& face : m_sheet->faces()) {
      BRepBuilderAPI_NurbsConvert convert(face, Standard_True);
      if (!convert.IsDone())
        return eGeneralModelingFailure;
      zmod::Sheet sheet;
      if (!faceSheet(convert.Shape(), sheet))
        return eGeneralModelingFailure;
      made.append(zmod::newSheetEntity<OdDbNurbSurface>(this, sheet));
    }
    return eOk;
  });
  if (status != eOk)
    return status;
  for (const OdDbNurbSurfacePtr& surface : made)
    nurbSurfaces.append(surface);
  return eOk;
}

OdResult OdDbSurface::convertToRegion(OdArray<OdDbEntityPtr>& regions) {
  assertReadEnabled();
  if (m_sheet->isNull())
    return eInvalidInput;
  OdArray<OdDbEntityPtr> made;
  for (const TopoDS_Face& face : m_sheet->faces()) {
    zmod::Sheet sheet;
    gp_Pln plane;
    if (!faceSheet(face, sheet))
      return eGeneralModelingFailure;
    if (sheet.plane(plane) != eOk)
      return eNonPlanarEntity;
    made.append(zmod::newSheetEntity<OdDbRegion>(this, sheet));
  }
  for (const OdDbEntityPtr& region : made)
    regions.append(region);
  return eOk;
}

bool OdDbSurface::isPlanar() const {
  assertReadEnabled();
  gp_Pln plane;
  return m_sheet->plane(plane) == eOk;
}

OdResult OdDbSurface::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  assertReadEnabled();
  if (zmod::sheetPlane(*m_sheet, plane) != eOk) {
    planarity = OdDb::kNonPlanar;
    return eNonPlanarEntity;
  }
  planarity = OdDb::kPlanar;
  return eOk;
}

OdResult OdDbSurface::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  return m_sheet->extents(extents);
}

OdResult OdDbSurface::subTransformBy(const OdGeMatrix3d& xform) {
  return zmod::transformSheet(*this, *m_sheet, xform);
}

OdResult OdDbSurface::explode(OdRxObjectPtrArray& entitySet) const {
  assertReadEnabled();
  if (m_sheet->isNull())
    return eInvalidInput;
  OdRxObjectPtrArray pieces;
  const std::vector<TopoDS_Face> faces = m_sheet->faces();
  if (faces.size() == 1) {
    // One face breaks into its boundary.
    if (!zmod::boundaryCurves(faces.front(), *this, pieces))
      return eGeneralModelingFailure;
  } else {
    for (const TopoDS_Face& face : faces) {
      const OdDbEntityPtr piece = zmod::faceCopy(face, *this, zmod::FaceCopy::kSurface);
      if (piece.isNull())
        return eGeneralModelingFailure;
      pieces.append(piece);
    }
  }
  for (const OdRxObjectPtr& piece : pieces)
    entitySet.append(piece);
  return eOk;
}

OdUInt16 OdDbSurface::uIsolineDensity() const {
  assertReadEnabled();
  return m_uIsolines;
}

void OdDbSurface::setUIsolineDensity(OdUInt16 density) {
  assertWriteEnabled();
  m_uIsolines = density;
}

OdUInt16 OdDbSurface::vIsolineDensity() const {
  assertReadEnabled();
  return m_vIsolines;
}

void OdDbSurface::setVIsolineDensity(OdUInt16 density) {
  assertWriteEnabled();
  m_vIsolines = density;
}

const zmod::Sheet& OdDbSurface::sheet() const {
  assertReadEnabled();
  return *m_sheet;
}

void OdDbSurface::setSheet(const zmod::Sheet& sheet) {
  assertWriteEnabled();
  *m_sheet = sheet;
}
