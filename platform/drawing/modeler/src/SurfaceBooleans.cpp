// Booleans of surfaces with surfaces, solids and regions.
#include <drawing/DbSurface.h>

#include "Body.h"
#include "CurveEdges.h"
#include "SheetBooleans.h"

#include <drawing/Db3dSolid.h>
#include <drawing/DbRegion.h>

#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

#include <vector>

namespace {

// A new plain surface holding the sheet, with the properties of `from`,
// made with new for the caller to delete or post.
OdDbSurface* newSurfaceOf(const OdDbSurface& from, const zmod::Sheet& sheet) {
  OdDbSurface* made = new OdDbSurface;
  made->setPropertiesFrom(&from);
  made->setSheet(sheet);
  return made;
}

// The shape of a solid, region or surface, as the other operand; null for
// anything else.
TopoDS_Shape operandShape(const OdDbEntity* entity) {
  if (!entity)
    return TopoDS_Shape();
  if (const OdDb3dSolid* solid = OdDb3dSolid::cast(entity).get())
    return solid->body().shape();
  if (const OdDbRegion* region = OdDbRegion::cast(entity).get())
    return region->sheet().shape();
  if (const OdDbSurface* surface = OdDbSurface::cast(entity).get())
    return surface->sheet().shape();
  return TopoDS_Shape();
}

}  // namespace

OdResult OdDbSurface::booleanUnion(const OdDbSurface* other, OdDbSurface*& newSurface) {
  assertReadEnabled();
  newSurface = nullptr;
  if (!other || other == this)
    return eInvalidInput;
  other->assertReadEnabled();
  zmod::Sheet joined;
  OdResult status = zmod::combineSheets(*m_sheet, other->m_sheet->shape(), zmod::BooleanKind::kUnite, joined);
  if (status == eOk && joined.isNull())
    status = eGeneralModelingFailure;
  if (status != eOk)
    return status;
  newSurface = newSurfaceOf(*this, joined);
  return eOk;
}

namespace {

// What is left of `surface` once the tool is taken away: a new surface, or
// the surface made null when nothing is left.
OdResult subtractFrom(OdDbSurface& surface, const TopoDS_Shape& tool, OdDbSurface*& newSurface) {
  newSurface = nullptr;
  if (tool.IsNull())
    return eInvalidInput;
  zmod::Sheet left;
  const OdResult status = zmod::combineSheets(surface.sheet(), tool, zmod::BooleanKind::kSubtract, left);
  if (status != eOk)
    return status;
  if (left.isNull()) {
    if (!surface.isWriteEnabled())
      return eNotOpenForWrite;
    surface.setSheet(zmod::Sheet());
    return eOk;
  }
  newSurface = newSurfaceOf(surface, left);
  return eOk;
}

// The part of `surface` the tool covers, as one new surface appended.
OdResult commonWith(const OdDbSurface& surface, const TopoDS_Shape& tool, OdArray<OdDbEntityPtr>& pieces) {
  if (tool.IsNull())
    return eInvalidInput;
  zmod::Sheet shared;
  const OdResult status = zmod::combineSheets(surface.sheet(), tool, zmod::BooleanKind::kIntersect, shared);
  if (status != eOk)
    return status;
  if (!shared.isNull())
    pieces.append(OdDbEntityPtr(newSurfaceOf(surface, shared), kOdRxObjAttach));
  return eOk;
}

}  // namespace

OdResult OdDbSurface::booleanSubtract(const OdDbSurface* other, OdDbSurface*& newSurface) {
  assertReadEnabled();
  newSurface = nullptr;
  if (!other || other == this || m_sheet->isNull())
    return eInvalidInput;
  return subtractFrom(*this, other->sheet().shape(), newSurface);
}

OdResult OdDbSurface::booleanSubtract(const OdDb3dSolid* solid, OdDbSurface*& newSurface) {
  assertReadEnabled();
  newSurface = nullptr;
  if (!solid || m_sheet->isNull())
    return eInvalidInput;
  return subtractFrom(*this, solid->body().shape(), newSurface);
}

OdResult OdDbSurface::booleanIntersect(const OdDbSurface* other, OdArray<OdDbEntityPtr>& intersectionEntities) {
  assertReadEnabled();
  if (!other || other == this || m_sheet->isNull() || other->sheet().isNull())
    return eInvalidInput;
  OdArray<OdDbEntityPtr> pieces;
  OdResult status = commonWith(*this, other->sheet().shape(), pieces);
  if (status != eOk)
    return status;
  if (pieces.isEmpty()) {
    // No shared area: where they cross, if they do.
    std::vector<TopoDS_Shape> edges;
    status = zmod::crossingEdges(*m_sheet, other->sheet(), edges);
    if (status != eOk)
      return status;
    for (const TopoDS_Shape& edge : edges) {
      OdDbEntityPtr curve = zmod::curveFromEdge(TopoDS::Edge(edge));
      if (curve.isNull())
        return eGeneralModelingFailure;
      curve->setPropertiesFrom(this);
      pieces.append(curve);
    }
  }
  for (const OdDbEntityPtr& piece : pieces)
    intersectionEntities.append(piece);
  return eOk;
}

OdResult OdDbSurface::booleanIntersect(const OdDb3dSolid* solid, OdArray<OdDbEntityPtr>& intersectionEntities) {
  assertReadEnabled();
  if (!solid || m_sheet->isNull())
    return eInvalidInput;
  return commonWith(*this, solid->body().shape(), intersectionEntities);
}

OdResult OdDbSurface::createInterferenceObjects(OdArray<OdDbEntityPtr>& interferenceObjects, OdDbEntity* entity,
                                                unsigned int) const {
  assertReadEnabled();
  if (!entity || entity == this || m_sheet->isNull())
    return eInvalidInput;
  return commonWith(*this, operandShape(entity), interferenceObjects);
}
