#include "Body.h"

#include "ModelerGuard.h"

#include <TopAbs_ShapeEnum.hxx>
#include <TopLoc_Datum3D.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Trsf.hxx>

#include <cstring>
#include <type_traits>

namespace zmod {

namespace {

// A solid smaller than this is taken for a failed operation.
constexpr double kMinVolume = 1e-18;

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
  return taken(shape, checking, nullptr, body);
}

OdResult Body::fromCheckedShape(const TopoDS_Shape& shape, double signedVolume, Body& body) {
  return taken(shape, Checking::kFull, &signedVolume, body);
}

OdResult Body::fromExactPrimitive(const TopoDS_Shape& shape, Checking checking, Body& body) {
  return taken(shape, checking, nullptr, body, true);
}

OdResult Body::taken(const TopoDS_Shape& shape, Checking checking, const double* checkedVolume, Body& body,
                     bool exact) {
  return guarded([&] {
    if (shape.IsNull() || !holdsOnlySolids(shape))
      return eGeneralModelingFailure;
    Body made;
    made.m_shape = shape;
    made.m_preview = true;
    made.m_exact = exact;
    if (checking == Checking::kFull) {
      const OdResult status = checkedVolume ? made.takeValid(*checkedVolume) : made.check();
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
    if (!m_exact && !passesSolidCheck(m_shape))
      return eGeneralModelingFailure;
    return takeValid(signedVolumeOf(m_shape));
  });
}

OdResult Body::takeValid(double volume) {
  TopoDS_Shape outward = m_shape;
  // An operation can report success and still hand back an inside-out
  // solid (a mirror, for one).
  if (volume < 0.0) {
    outward.Reverse();
    volume = signedVolumeOf(outward);
  }
  if (!(volume > kMinVolume))
    return eGeneralModelingFailure;
  m_shape = outward;
  forgetWrittenForms();
  m_preview = false;
  // Copies made before still hold the shape as it was, and its values.
  m_measures.reset();
  return eOk;
}

bool Body::sameAs(const Body& other) const {
  if (m_preview != other.m_preview || !m_shape.IsEqual(other.m_shape))
    return false;
  return !isForeign() || sameForms(other);
}

namespace {

// A placement is kept as the kernel holds its transformation, member for
// member, so that a body put back lies exactly where it lay: its scale, its
// form, its matrix and its translation, as they lie in the object, the gap
// after the form zero (equal placements give equal images). Where the
// kernel lays them out otherwise, bodies are kept whole.
static_assert(std::is_trivially_copyable<gp_Trsf>::value, "a placement is copied as its bytes");
constexpr size_t kFormAt = sizeof(double);
constexpr size_t kMatrixAt = 2 * sizeof(double);
constexpr size_t kTranslationAt = kMatrixAt + sizeof(gp_Mat);

size_t memberAt(const gp_Trsf& trsf, const void* member) {
  return static_cast<size_t>(static_cast<const char*>(member) - reinterpret_cast<const char*>(&trsf));
}

bool placementsCopy() {
  static const bool laidOutSo = [] {
    const gp_Trsf trsf;
    return sizeof(gp_TrsfForm) <= sizeof(double) && memberAt(trsf, &trsf.HVectorialPart()) == kMatrixAt &&
           memberAt(trsf, &trsf.TranslationPart()) == kTranslationAt &&
           sizeof(gp_Trsf) == kTranslationAt + sizeof(gp_XYZ);
  }();
  return laidOutSo;
}

}  // namespace

bool Body::placementApart() const {
  if (m_preview || isNull() || hasWrittenForms() || !placementsCopy())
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

size_t Body::placementBytes() {
  return sizeof(gp_Trsf);
}

std::vector<OdUInt8> Body::placement() const {
  const TopLoc_Location& location = m_shape.Location();
  if (location.IsIdentity())
    return {};
  const gp_Trsf& trsf = location.FirstDatum()->Transformation();
  std::vector<OdUInt8> bytes(sizeof(gp_Trsf), 0);
  const double scale = trsf.ScaleFactor();
  const gp_TrsfForm form = trsf.Form();
  std::memcpy(&bytes[0], &scale, sizeof scale);
  std::memcpy(&bytes[kFormAt], &form, sizeof form);
  std::memcpy(&bytes[kMatrixAt], &trsf.HVectorialPart(), sizeof(gp_Mat));
  std::memcpy(&bytes[kTranslationAt], &trsf.TranslationPart(), sizeof(gp_XYZ));
  return bytes;
}

Body Body::placedBy(const std::vector<OdUInt8>& placement) const {
  Body placed(*this);
  if (placement.size() == sizeof(gp_Trsf)) {
    gp_Trsf trsf;
    std::memcpy(&trsf, placement.data(), sizeof(gp_Trsf));
    // As transformShape placed it: one datum of this transformation.
    placed.m_shape.Location(TopLoc_Location(trsf), Standard_False);
  }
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
