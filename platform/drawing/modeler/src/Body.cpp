#include "Body.h"

#include "ModelerGuard.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopLoc_Datum3D.hxx>
#include <TopLoc_Location.hxx>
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
  return fromShape(shape, Checking::kFull, body);
}

OdResult Body::fromShape(const TopoDS_Shape& shape, Checking checking, Body& body) {
  return guarded([&] {
    if (shape.IsNull() || !holdsOnlySolids(shape))
      return eGeneralModelingFailure;
    Body made;
    made.m_shape = shape;
    made.m_preview = true;
    if (checking == Checking::kFull) {
      const OdResult status = made.check();
      if (status != eOk)
        return status;
    }
    body = made;
    return eOk;
  });
}

OdResult Body::check() {
  if (!m_preview)
    return eOk;
  return guarded([&] {
    if (!BRepCheck_Analyzer(m_shape).IsValid())
      return eGeneralModelingFailure;
    TopoDS_Shape outward = m_shape;
    double volume = signedVolume(outward);
    // An operation can report success and still hand back an inside-out
    // solid (a mirror, for one).
    if (volume < 0.0) {
      outward.Reverse();
      volume = signedVolume(outward);
    }
    if (!(volume > kMinVolume))
      return eGeneralModelingFailure;
    m_shape = outward;
    forgetWrittenForms();
    m_preview = false;
    // Copies made before still hold the shape as it was, and its values.
    m_measures.reset();
    return eOk;
  });
}

bool Body::sameAs(const Body& other) const {
  if (m_preview != other.m_preview || !m_shape.IsEqual(other.m_shape))
    return false;
  return !isForeign() || sameForms(other);
}

namespace {

using KeptDatum = const Handle(TopLoc_Datum3D);

}  // namespace

bool Body::placementApart() const {
  if (m_preview || isNull() || hasWrittenForms())
    return false;
  const TopLoc_Location& location = m_shape.Location();
  return location.IsIdentity() || (location.NextLocation().IsIdentity() && location.FirstPower() == 1);
}

Body Body::unplaced() const {
  Body copy = withoutMeasures();
  copy.m_shape.Location(TopLoc_Location());
  return copy;
}

bool Body::wholeIs(const Body& kept) const {
  return sameAs(kept) && kept.m_history == m_history && kept.hasWrittenForms() == hasWrittenForms();
}

bool Body::unplacedIs(const Body& kept) const {
  return !m_preview && !kept.m_preview && !kept.hasWrittenForms() && kept.m_history == m_history &&
         kept.m_shape.Location().IsIdentity() && kept.m_shape.TShape() == m_shape.TShape() &&
         kept.m_shape.Orientation() == m_shape.Orientation();
}

std::shared_ptr<const void> Body::keptPlacement() const {
  const TopLoc_Location& location = m_shape.Location();
  if (location.IsIdentity())
    return nullptr;
  return std::make_shared<KeptDatum>(location.FirstDatum());
}

bool Body::placementIs(const std::shared_ptr<const void>& kept) const {
  const TopLoc_Location& location = m_shape.Location();
  if (!kept)
    return location.IsIdentity();
  return !location.IsIdentity() && *static_cast<KeptDatum*>(kept.get()) == location.FirstDatum();
}

Body Body::placedBy(const std::shared_ptr<const void>& placement) const {
  Body placed(*this);
  if (placement)
    placed.m_shape.Location(TopLoc_Location(*static_cast<KeptDatum*>(placement.get())), Standard_False);
  return placed;
}

OdResult Body::fromText(const std::string& text, Body& body) {
  return readText(text, body);
}

OdResult Body::transformed(const OdGeMatrix3d& xform, Checking checking, Body& body) const {
  if (checking == Checking::kFull)
    return transformed(xform, body);
  if (isForeign())
    return eNotApplicable;
  if (isNull()) {
    body = Body();
    return eOk;
  }
  TopoDS_Shape moved;
  const OdResult status = transformShape(m_shape, xform, moved);
  return status == eOk ? fromShape(moved, Checking::kPreview, body) : status;
}

OdResult Body::transformed(const OdGeMatrix3d& xform, Body& body) const {
  if (!m_preview)
    return transformedInto(xform, body);
  TopoDS_Shape moved;
  const OdResult status = transformShape(m_shape, xform, moved);
  return status == eOk ? fromShape(moved, Checking::kPreview, body) : status;
}

}  // namespace zmod
