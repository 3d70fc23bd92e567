#include "BodyBooleans.h"

#include "ModelerGuard.h"


#include <algorithm>
#include <cmath>

namespace zmod {

namespace {

// A common volume this small beside the smaller solid is the kernel's
// rounding along faces that only touch.
constexpr double kRelativeVolumeTolerance = 1e-9;
// Below this a result holds nothing (as the body's own check has it).
constexpr double kEmptyVolume = 1e-18;

double unsignedVolume(const TopoDS_Shape& shape) { return std::fabs(signedVolumeOf(shape)); }

// Zero for a shape without solids.
double signedVolumeOfSolids(const TopoDS_Shape& shape) {
  return shape.IsNull() || countOf(shape, TopAbs_SOLID) == 0 ? 0.0 : signedVolumeOf(shape);
}

}  // namespace

OdResult combineBodies(const Body& a, const Body& b, BooleanKind kind, Body& result) {
  if (a.isNull() || b.isNull())
    return eInvalidInput;
  return guarded([&] {
    TopoDS_Shape made;
    bool passed = false;
    OdResult status = booleanShapes(a.shape(), b.shape(), kind, made, &passed);
    if (status != eOk)
      return status;
    // One volume serves the test for an empty result and the body's own;
    // a result the merge of faces checked is not checked again.
    const double volume = signedVolumeOfSolids(made);
    if (!(std::fabs(volume) > kEmptyVolume)) {
      result = Body();
      return eOk;
    }
    Body checked;
    status = passed ? Body::fromCheckedShape(made, volume, checked) : Body::fromShape(made, checked);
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
    bool passed = false;
    OdResult status = booleanShapes(a.shape(), b.shape(), BooleanKind::kIntersect, shared, &passed);
    if (status != eOk)
      return status;
    const double smaller = std::min(unsignedVolume(a.shape()), unsignedVolume(b.shape()));
    const double volume = signedVolumeOfSolids(shared);
    const bool found = std::fabs(volume) > kEmptyVolume && std::fabs(volume) > kRelativeVolumeTolerance * smaller;
    Body body;
    if (found && common) {
      status = passed ? Body::fromCheckedShape(shared, volume, body) : Body::fromShape(shared, body);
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
