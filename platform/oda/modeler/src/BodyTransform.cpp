// Moving, turning, scaling and mirroring a body.
#include "Body.h"

#include "ModelerGuard.h"
#include "ShapeGeometry.h"

namespace zmod {

// The moved shape is a separate one and passes through fromShape like any new solid, so a mirrored
// result that comes out inside-out is turned outward there.
OdResult Body::transformed(const OdGeMatrix3d& xform, Body& body) const {
  if (!isSimilarity(xform))
    return eCannotScaleNonUniformly;
  // Must come before the null test: fromText keeps another modeler's text in a null body, which
  // the null branch would answer with an empty body and eOk.
  if (isForeign())
    return eNotApplicable;
  if (isNull()) {
    body = Body();
    return eOk;
  }
  TopoDS_Shape moved;
  const OdResult status = transformShape(m_shape, xform, moved);
  if (status != eOk)
    return status;
  return fromShape(moved, body);
}

}  // namespace zmod
