#include "Body.h"

#include "ModelerGuard.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopoDS_Iterator.hxx>

namespace zmod {

namespace {

// A solid smaller than this is taken for a failed operation.
constexpr double kMinVolume = 1e-18;

double signedVolume(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  return props.Mass();
}

// Solids only: the body of a 3D solid is one or more closed volumes.
bool holdsOnlySolids(const TopoDS_Shape& shape) {
  if (shape.ShapeType() == TopAbs_SOLID)
    return true;
  if (shape.ShapeType() != TopAbs_COMPOUND && shape.ShapeType() != TopAbs_COMPSOLID)
    return false;
  bool any = false;
  for (TopoDS_Iterator part(shape); part.More(); part.Next()) {
    if (!holdsOnlySolids(part.Value()))
      return false;
    any = true;
  }
  return any;
}

}  // namespace

OdResult Body::fromShape(const TopoDS_Shape& shape, Body& body) {
  return guarded([&] {
    if (shape.IsNull() || !holdsOnlySolids(shape) || !BRepCheck_Analyzer(shape).IsValid())
      return eGeneralModelingFailure;
    TopoDS_Shape outward = shape;
    double volume = signedVolume(outward);
    // An operation can report success and still hand back an inside-out
    // solid (a mirror, for one).
    if (volume < 0.0) {
      outward.Reverse();
      volume = signedVolume(outward);
    }
    if (!(volume > kMinVolume))
      return eGeneralModelingFailure;
    body.m_shape = outward;
    body.m_text.clear();
    return eOk;
  });
}

OdResult Body::fromText(const std::string& text, Body& body) {
  return readText(text, body);
}

OdResult Body::transformed(const OdGeMatrix3d& xform, Body& body) const {
  return transformedInto(xform, body);
}

}  // namespace zmod
