/*
 * Makes planar regions from curves and answers questions about them, with the geometry held in one
 * owned sheet. Creation turns curves into edges, chains the edges into wires and makes a face, a
 * sheet and a region from each closed wire. The queries ask read access and then pass the work to
 * the sheet.
 */
#include <drawing/DbRegion.h>

#include "CurveEdges.h"
#include "ModelerGuard.h"
#include "Profile.h"
#include "ShapeGeometry.h"
#include "Sheet.h"
#include "SheetEntities.h"

#include <drawing/DbCurve.h>

#include <TopoDS_Face.hxx>

#include <vector>

ODDB_DEFINE_MEMBERS(OdDbRegion, OdDbEntity, "REGION")

namespace {

// The side a new region faces: up (+Z, else +X, else +Y), so that loops
// drawn either way round give the same region.
const gp_Dir kUpwards(1e-6, 1e-9, 1.0);

}  // namespace

// The sheet exists from construction on, possibly null in content, so the methods use the pointer
// without testing it.
OdDbRegion::OdDbRegion() : m_sheet(std::make_unique<zmod::Sheet>()) {}

OdDbRegion::~OdDbRegion() = default;

OdResult OdDbRegion::createFromCurves(const OdRxObjectPtrArray& curveSegments, OdRxObjectPtrArray& regions) {
  if (curveSegments.isEmpty())
    return eInvalidInput;
  std::vector<TopoDS_Edge> edges;
  const OdDbEntity* first = nullptr;
  for (const OdRxObjectPtr& object : curveSegments) {
    const OdDbCurve* curve = OdDbCurve::cast(object.get()).get();
    if (!curve)
      return eInvalidInput;
    if (!first)
      first = curve;
    const OdResult status = zmod::curveEdges(curve, edges);
    // A curve without extent adds no edge and is skipped; any other failure ends the whole call.
    if (status == eDegenerateGeometry)
      continue;
    if (status != eOk)
      return eInvalidInput;
  }
  std::vector<TopoDS_Wire> wires;
  std::vector<bool> closed;
  OdResult status = zmod::chainEdges(edges, wires, closed);
  if (status != eOk)
    return status;
  // Regions are gathered here first, so an error on a later loop leaves the caller's array as it
  // was.
  OdRxObjectPtrArray made;
  for (size_t i = 0; i < wires.size(); ++i) {
    // Open chains are passed over, and it is an error only if no closed one is found. Each closed
    // loop gives a region of its own; a loop inside another is not cut out as a hole.
    if (!closed[i])
      continue;
    TopoDS_Face face;
    status = zmod::loopFace(wires[i], kUpwards, face);
    if (status != eOk)
      return status;
    zmod::Sheet sheet;
    status = zmod::Sheet::fromShape(face, sheet);
    if (status != eOk)
      return eInvalidInput;
    made.append(zmod::newSheetEntity<OdDbRegion>(first, sheet));
  }
  if (made.isEmpty())
    return eInvalidInput;
  for (const OdRxObjectPtr& region : made)
    regions.append(region);
  return eOk;
}

bool OdDbRegion::isNull() const {
  assertReadEnabled();
  return m_sheet->isNull();
}

OdResult OdDbRegion::getArea(double& area) const {
  assertReadEnabled();
  return m_sheet->area(area);
}

OdResult OdDbRegion::getPerimeter(double& perimeter) const {
  assertReadEnabled();
  return m_sheet->perimeter(perimeter);
}

OdResult OdDbRegion::getNormal(OdGeVector3d& normal) const {
  assertReadEnabled();
  gp_Pln plane;
  const OdResult status = m_sheet->plane(plane);
  if (status == eOk)
    normal = zmod::toVector(plane.Axis().Direction().XYZ());
  return status;
}

OdResult OdDbRegion::getAreaCentroid(OdGePoint3d& centroid) const {
  assertReadEnabled();
  return m_sheet->centroid(centroid);
}

OdResult OdDbRegion::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  assertReadEnabled();
  const OdResult status = zmod::sheetPlane(*m_sheet, plane);
  // The planarity is set only together with a plane; on failure it keeps the caller's value.
  if (status == eOk)
    planarity = OdDb::kPlanar;
  return status;
}

OdResult OdDbRegion::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  return m_sheet->extents(extents);
}

OdResult OdDbRegion::subTransformBy(const OdGeMatrix3d& xform) {
  return zmod::transformSheet(*this, *m_sheet, xform);
}

OdResult OdDbRegion::explode(OdRxObjectPtrArray& entitySet) const {
  assertReadEnabled();
  if (m_sheet->isNull())
    return eInvalidInput;
  // Pieces reach entitySet only when the whole boundary could be turned into curves, so a failure
  // adds nothing.
  OdRxObjectPtrArray pieces;
  if (!zmod::boundaryCurves(m_sheet->shape(), *this, pieces))
    return eGeneralModelingFailure;
  for (const OdRxObjectPtr& piece : pieces)
    entitySet.append(piece);
  return eOk;
}

const zmod::Sheet& OdDbRegion::sheet() const {
  assertReadEnabled();
  return *m_sheet;
}

void OdDbRegion::setSheet(const zmod::Sheet& sheet) {
  assertWriteEnabled();
  *m_sheet = sheet;
}
