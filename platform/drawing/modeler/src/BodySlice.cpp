// A body cut in two by a plane: each side is what the body has in common
// with a box that stands on the plane on that side and reaches past the
// body, so that the pieces fall to their sides by construction.
#include "Body.h"

#include "ModelerGuard.h"
#include "ShapeGeometry.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepBndLib.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <Bnd_Box.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax2.hxx>

#include <cmath>

namespace zmod {

namespace {

// What `shape` has on the side of the plane that `normal` points to; a
// null shape when nothing lies there.
OdResult sideOf(const TopoDS_Shape& shape, const gp_Pnt& foot, const gp_Dir& normal, double reach,
                TopoDS_Shape& side) {
  const gp_Ax2 plane(foot, normal);
  const gp_Pnt corner = foot.Translated(gp_Vec(plane.XDirection()) * -reach + gp_Vec(plane.YDirection()) * -reach);
  const TopoDS_Shape halfSpace =
      BRepPrimAPI_MakeBox(gp_Ax2(corner, normal, plane.XDirection()), 2.0 * reach, 2.0 * reach, reach).Shape();
  BRepAlgoAPI_Common common(shape, halfSpace);
  if (!common.IsDone() || common.HasErrors())
    return eGeneralModelingFailure;
  side = common.Shape();
  if (!TopExp_Explorer(side, TopAbs_SOLID).More())
    side.Nullify();
  return eOk;
}

}  // namespace

OdResult Body::slice(const OdGePoint3d& point, const OdGeVector3d& normal, Body& positive, Body& negative) const {
  if (isNull() || normal.isZeroLength() || !std::isfinite(normal.length()) || !std::isfinite(point.x) ||
      !std::isfinite(point.y) || !std::isfinite(point.z))
    return eInvalidInput;
  return guarded([&] {
    Bnd_Box bounds;
    BRepBndLib::Add(m_shape, bounds);
    if (bounds.IsVoid())
      return eGeneralModelingFailure;
    double xMin, yMin, zMin, xMax, yMax, zMax;
    bounds.Get(xMin, yMin, zMin, xMax, yMax, zMax);
    const gp_Pnt middle((xMin + xMax) / 2.0, (yMin + yMax) / 2.0, (zMin + zMax) / 2.0);
    const gp_Dir up(toVec(normal));
    const gp_Pnt origin = toPnt(point);
    // The body's centre brought onto the plane, and a reach past every
    // point of the body from there.
    const double offset = gp_Vec(origin, middle).Dot(gp_Vec(up));
    const gp_Pnt foot = middle.Translated(gp_Vec(up) * -offset);
    const double reach = 2.0 * (std::sqrt(bounds.SquareExtent()) + std::fabs(offset)) + 1.0;

    TopoDS_Shape above, below;
    OdResult status = sideOf(m_shape, foot, up, reach, above);
    if (status == eOk)
      status = sideOf(m_shape, foot, up.Reversed(), reach, below);
    if (status != eOk)
      return status;
    Body upper, lower;
    if (!above.IsNull() && (status = fromShape(above, upper)) != eOk)
      return status;
    if (!below.IsNull() && (status = fromShape(below, lower)) != eOk)
      return status;
    positive = upper;
    negative = lower;
    return eOk;
  });
}

}  // namespace zmod
