// The primitive solids.
#include "Body.h"

#include "ModelerGuard.h"

#include <BRepPrimAPI_MakeBox.hxx>
#include <gp_Pnt.hxx>

#include <cmath>

namespace zmod {

namespace {

bool isPositiveLength(double length) {
  return std::isfinite(length) && length > 0.0;
}

}  // namespace

OdResult Body::box(double xLen, double yLen, double zLen, Body& body) {
  if (!isPositiveLength(xLen) || !isPositiveLength(yLen) || !isPositiveLength(zLen))
    return eInvalidInput;
  return guarded([&] {
    BRepPrimAPI_MakeBox maker(gp_Pnt(-xLen / 2.0, -yLen / 2.0, -zLen / 2.0), xLen, yLen, zLen);
    maker.Build();
    if (!maker.IsDone())
      return eGeneralModelingFailure;
    return fromShape(maker.Shape(), body);
  });
}

}  // namespace zmod
