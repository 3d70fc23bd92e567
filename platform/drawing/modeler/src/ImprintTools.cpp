// What other entities lay on a body or a sheet when imprinted.
#include "BodyEdits.h"

#include "CurveEdges.h"
#include "KernelBooleans.h"
#include "ModelerGuard.h"
#include "Sheet.h"
#include "ShapeGeometry.h"

#include <drawing/Db3dSolid.h>
#include <drawing/DbCurve.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSurface.h>


#include <vector>

namespace zmod {

// What the entity lays on a body: a curve's edges, a region's or a
// surface's face, or where another solid's faces cross the body.
OdResult imprintTool(const TopoDS_Shape& target, const OdDbEntity* entity, TopoDS_Shape& tool) {
  if (const OdDbRegion* region = OdDbRegion::cast(entity).get())
    tool = region->sheet().shape();
  else if (const OdDbSurface* surface = OdDbSurface::cast(entity).get())
    tool = surface->sheet().shape();
  else if (const OdDb3dSolid* solid = OdDb3dSolid::cast(entity).get()) {
    if (solid->isNull())
      return eInvalidInput;
    return guarded([&] { return sectionShapes(target, solid->body().shape(), tool); });
  } else if (OdDbCurve::cast(entity).get()) {
    std::vector<TopoDS_Edge> edges;
    const OdResult status = curveEdges(entity, edges);
    if (status != eOk)
      return status;
    // Joined end to end, so that a chain that crosses a face splits it.
    std::vector<TopoDS_Wire> wires;
    std::vector<bool> closed;
    const OdResult chained = guarded([&] { return chainEdges(edges, wires, closed); });
    tool = chained == eOk ? compoundOf(wires) : compoundOf(edges);
  } else {
    return eNotApplicable;
  }
  return tool.IsNull() ? eInvalidInput : eOk;
}


OdResult imprintSheet(const TopoDS_Shape& sheet, const TopoDS_Shape& tool, TopoDS_Shape& result) {
  if (sheet.IsNull() || tool.IsNull())
    return eInvalidInput;
  return guarded([&] {
    TopoDS_Shape made;
    const OdResult split = splitShape(sheet, tool, made);
    if (split != eOk)
      return split;
    if (countOf(made, TopAbs_FACE) <= countOf(sheet, TopAbs_FACE) &&
        countOf(made, TopAbs_EDGE) <= countOf(sheet, TopAbs_EDGE))
      return eGeneralModelingFailure;
    result = made;
    return eOk;
  });
}

}  // namespace zmod
