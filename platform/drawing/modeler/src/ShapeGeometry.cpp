#include "ShapeGeometry.h"

#include "ModelerGuard.h"

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <Bnd_Box.hxx>
#include <TopLoc_Location.hxx>

#include <cmath>

namespace zmod {

bool isSimilarity(const OdGeMatrix3d& xform) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      if (!std::isfinite(xform(row, column)))
        return false;
    }
  }
  const bool affine = xform(3, 0) == 0.0 && xform(3, 1) == 0.0 && xform(3, 2) == 0.0 && xform(3, 3) == 1.0;
  const OdGeTol tol(1e-9);
  return affine && !xform.isSingular(tol) && xform.isUniScaledOrtho(tol);
}

gp_Trsf toTrsf(const OdGeMatrix3d& xform) {
  gp_Trsf trsf;
  trsf.SetValues(xform(0, 0), xform(0, 1), xform(0, 2), xform(0, 3),
                 xform(1, 0), xform(1, 1), xform(1, 2), xform(1, 3),
                 xform(2, 0), xform(2, 1), xform(2, 2), xform(2, 3));
  return trsf;
}

namespace {

bool isIdentity(const gp_Trsf& trsf) {
  for (int row = 1; row <= 3; ++row) {
    for (int column = 1; column <= 4; ++column) {
      if (trsf.Value(row, column) != (row == column ? 1.0 : 0.0))
        return false;
    }
  }
  return true;
}

}  // namespace

OdResult transformShape(const TopoDS_Shape& shape, const OdGeMatrix3d& xform, TopoDS_Shape& moved) {
  if (!isSimilarity(xform))
    return eCannotScaleNonUniformly;
  return guarded([&] {
    const gp_Trsf trsf = toTrsf(xform);
    if (!trsf.IsNegative() && std::fabs(trsf.ScaleFactor() - 1.0) <= TopLoc_Location::ScalePrec()) {
      // A rigid motion places the same topology elsewhere: the moved shape
      // shares it with the original (a move kept for undo costs a
      // placement, not a copy), under one placement that sums the moves.
      const gp_Trsf placed = trsf.Multiplied(shape.Location().Transformation());
      moved = shape.Located(isIdentity(placed) ? TopLoc_Location() : TopLoc_Location(placed));
      return eOk;
    }
    BRepBuilderAPI_Transform transform(shape, trsf, Standard_True);
    if (!transform.IsDone())
      return eGeneralModelingFailure;
    moved = transform.Shape();
    return eOk;
  });
}

OdResult exactExtents(const TopoDS_Shape& shape, OdGeExtents3d& extents) {
  if (shape.IsNull())
    return eInvalidExtents;
  return guarded([&] {
    // The optimal box follows the surfaces themselves; the quick one adds
    // tolerances and the control points of curves.
    Bnd_Box box;
    BRepBndLib::AddOptimal(shape, box, Standard_False, Standard_False);
    if (box.IsVoid())
      return eInvalidExtents;
    double xMin = 0.0, yMin = 0.0, zMin = 0.0, xMax = 0.0, yMax = 0.0, zMax = 0.0;
    box.Get(xMin, yMin, zMin, xMax, yMax, zMax);
    const double gap = box.GetGap();
    extents.set(OdGePoint3d(xMin + gap, yMin + gap, zMin + gap), OdGePoint3d(xMax - gap, yMax - gap, zMax - gap));
    return eOk;
  });
}

double farthestCoordinate(const Bnd_Box& box) {
  if (box.IsVoid())
    return 0.0;
  double xMin = 0.0, yMin = 0.0, zMin = 0.0, xMax = 0.0, yMax = 0.0, zMax = 0.0;
  box.Get(xMin, yMin, zMin, xMax, yMax, zMax);
  double reach = 0.0;
  for (const double value : {xMin, yMin, zMin, xMax, yMax, zMax}) {
    const double distance = std::fabs(value);
    if (!(distance <= reach))
      reach = std::isnan(distance) ? HUGE_VAL : distance;
  }
  return reach;
}

}  // namespace zmod
