// Moving, turning, scaling and mirroring a body.
#include "Body.h"

#include "ModelerGuard.h"

#include <BRepBuilderAPI_Transform.hxx>
#include <gp_Trsf.hxx>

#include <cmath>

namespace zmod {

namespace {

// Rigid motions, even scales and mirrors: what a B-rep keeps exactly.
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

}  // namespace

OdResult Body::transformed(const OdGeMatrix3d& xform, Body& body) const {
  if (!isSimilarity(xform))
    return eCannotScaleNonUniformly;
  if (isForeign())
    return eNotApplicable;
  if (isNull()) {
    body = Body();
    return eOk;
  }
  return guarded([&] {
    // Copying the geometry keeps the result free of a location that holds
    // a scale or a mirror, which later operations handle badly.
    BRepBuilderAPI_Transform transform(m_shape, toTrsf(xform), Standard_True);
    if (!transform.IsDone())
      return eGeneralModelingFailure;
    return fromShape(transform.Shape(), body);
  });
}

}  // namespace zmod
