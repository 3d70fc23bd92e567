#include "BodyBooleans.h"

#include "ModelerGuard.h"
#include "ShapeGeometry.h"

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>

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

// At least the shape's volume: that of its box.
double boxVolumeOf(const TopoDS_Shape& shape) {
  Bnd_Box box;
  BRepBndLib::Add(shape, box);
  if (box.IsVoid())
    return 0.0;
  double xMin, yMin, zMin, xMax, yMax, zMax;
  box.Get(xMin, yMin, zMin, xMax, yMax, zMax);
  return (xMax - xMin) * (yMax - yMin) * (zMax - zMin);
}

// A boolean's result: the unified shape, whether the merge of its faces
// checked it, its signed volume.
struct BooleanResult {
  TopoDS_Shape shape;
  bool passed = false;
  double volume = 0.0;
};

// The last common that bodiesInterfere found, with its operands: INTERSECT
// asks whether its solids meet and then intersects the same two, which
// takes this rather than running the boolean again. The operands are held,
// so no other shape can come to stand at their address.
struct LastCommon {
  TopoDS_Shape a, b;
  BooleanResult made;
};
thread_local LastCommon lastCommon;

OdResult resultOf(const Body& a, const Body& b, BooleanKind kind, BooleanResult& result) {
  if (kind == BooleanKind::kIntersect && lastCommon.a.IsEqual(a.shape()) && lastCommon.b.IsEqual(b.shape())) {
    result = lastCommon.made;
    lastCommon = LastCommon();
    return eOk;
  }
  const OdResult status = booleanShapes(a.shape(), b.shape(), kind, result.shape, &result.passed);
  if (status == eOk)
    result.volume = signedVolumeOfSolids(result.shape);
  return status;
}

// The result as a body; one the merge of faces checked is not checked again.
OdResult bodyOfResult(const BooleanResult& made, Body& body) {
  return made.passed ? Body::fromCheckedShape(made.shape, made.volume, body) : Body::fromShape(made.shape, body);
}

}  // namespace

OdResult combineBodies(const Body& a, const Body& b, BooleanKind kind, Body& result) {
  if (a.isNull() || b.isNull())
    return eInvalidInput;
  return guarded([&] {
    BooleanResult made;
    OdResult status = resultOf(a, b, kind, made);
    if (status != eOk)
      return status;
    // One volume serves the test for an empty result and the body's own.
    if (!(std::fabs(made.volume) > kEmptyVolume)) {
      result = Body();
      return eOk;
    }
    Body checked;
    if ((status = bodyOfResult(made, checked)) != eOk)
      return status;
    result = checked;
    return eOk;
  });
}

OdResult bodiesInterfere(const Body& a, const Body& b, bool& interfere, Body* common) {
  if (a.isNull() || b.isNull())
    return eInvalidInput;
  return guarded([&] {
    lastCommon = LastCommon();
    BooleanResult shared;
    OdResult status = resultOf(a, b, BooleanKind::kIntersect, shared);
    if (status != eOk)
      return status;
    const double volume = std::fabs(shared.volume);
    // The solids' own volumes only where the common is small enough to be
    // rounding beside them: their boxes bound them from above.
    bool found = volume > kEmptyVolume;
    if (found && !(volume > kRelativeVolumeTolerance * std::min(boxVolumeOf(a.shape()), boxVolumeOf(b.shape()))))
      found = volume > kRelativeVolumeTolerance * std::min(unsignedVolume(a.shape()), unsignedVolume(b.shape()));
    Body body;
    if (found && common && (status = bodyOfResult(shared, body)) != eOk)
      return status;
    interfere = found;
    if (common)
      *common = body;
    else
      lastCommon = LastCommon{a.shape(), b.shape(), shared};
    return eOk;
  });
}

}  // namespace zmod
