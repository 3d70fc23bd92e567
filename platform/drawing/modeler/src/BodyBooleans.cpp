#include "BodyBooleans.h"

#include "ModelerGuard.h"

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>

#include <algorithm>
#include <cmath>

namespace zmod {

namespace {

// A common volume this small beside the smaller solid is the kernel's
// rounding along faces that only touch.
constexpr double kRelativeVolumeTolerance = 1e-9;
// Below this a result holds nothing (as the body's own check has it).
constexpr double kEmptyVolume = 1e-18;

double unsignedVolume(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  return std::fabs(props.Mass());
}

bool holdsNoVolume(const TopoDS_Shape& shape) {
  return shape.IsNull() || countOf(shape, TopAbs_SOLID) == 0 || !(unsignedVolume(shape) > kEmptyVolume);
}

}  // namespace

OdResult combineBodies(const Body& a, const Body& b, BooleanKind kind, Body& result) {
  if (a.isNull() || b.isNull())
    return eInvalidInput;
  return guarded([&] {
    TopoDS_Shape made;
    OdResult status = booleanShapes(a.shape(), b.shape(), kind, made);
    if (status != eOk)
      return status;
    if (holdsNoVolume(made)) {
      result = Body();
      return eOk;
    }
    Body checked;
    status = Body::fromShape(made, checked);
    if (status != eOk)
      return status;
    result = checked;
    return eOk;
  });
}

OdResult bodiesInterfere(const Body& a, const Body& b, bool& interfere, Body* common) {
  if (a.isNull() || b.isNull())
    return eInvalidInput;
  return guarded([&] {
    TopoDS_Shape shared;
    OdResult status = booleanShapes(a.shape(), b.shape(), BooleanKind::kIntersect, shared);
    if (status != eOk)
      return status;
    const double smaller = std::min(unsignedVolume(a.shape()), unsignedVolume(b.shape()));
    const bool found = !holdsNoVolume(shared) && unsignedVolume(shared) > kRelativeVolumeTolerance * smaller;
    Body body;
    if (found && common) {
      status = Body::fromShape(shared, body);
      if (status != eOk)
        return status;
    }
    interfere = found;
    if (common)
      *common = body;
    return eOk;
  });
}

}  // namespace zmod
