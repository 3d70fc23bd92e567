#pragma once
// What an entity gives a sweep or extrusion: its wire or faces, whether it
// is closed, and its plane.
#include <drawing/DbConstants.h>
#include <drawing/DbEntity.h>
#include <drawing/OdResult.h>

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

namespace zmod {

struct Profile {
  // A curve's wire, or a region's or surface's faces.
  TopoDS_Shape shape;
  // For a closed flat profile: the faces it bounds (a curve's loop made
  // into a face); null otherwise.
  TopoDS_Shape faces;
  bool closed = false;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  // Where the profile is: an open curve's start, the centre of the area a
  // loop or faces enclose.
  gp_Pnt point;
  // The plane's normal; a line's direction; Z when not planar.
  gp_Dir normal;
  // The curve's length, or the length of the faces' boundaries.
  double length = 0.0;
  // Made without a closed flat curve's face (ProfileDetail::kWire): faces
  // is null and point the curve's start until completeProfile adds them.
  bool faceLeftOut = false;
};

// How much of a curve's profile to work out. A loop's face and the centre
// of what it encloses cost the most, and a loft reads only the wire,
// whether it is closed and its planarity.
enum class ProfileDetail { kWhole, kWire };

// eNotApplicable for an entity that is neither a bounded curve, a region
// nor a surface; eInvalidInput for a curve whose pieces do not join into
// one chain or a null region or surface; eDegenerateGeometry for a curve
// of no length.
OdResult profileOf(const OdDbEntity* entity, Profile& profile, ProfileDetail detail = ProfileDetail::kWhole);

// The curve's wire as profileOf makes it, made again: new edges on new
// curves, sharing nothing with a profile made before. eNotApplicable for
// an entity that is not a curve; eInvalidInput for pieces that do not
// join into one chain.
OdResult freshCurveWire(const OdDbEntity* entity, TopoDS_Wire& wire);

// Adds the face and centre a profile of the entity made with kWire left
// out, built on the same wire as profileOf would build them; eOk with
// nothing to add.
OdResult completeProfile(const OdDbEntity* entity, Profile& profile);

// Whether the profile crosses itself: a curve that meets itself away from
// its joints, or a loop whose face is not valid.
bool crossesItself(const Profile& profile);

// The face a closed loop bounds, its normal on the side of towards (or
// along it when square to it). eNonPlanarEntity for a loop that is not
// flat (or lies on a line), eInvalidInput for one that crosses itself.
OdResult loopFace(const TopoDS_Wire& wire, const gp_Dir& towards, TopoDS_Face& face);

// The path's wire: eNotApplicable for an entity that is not a bounded
// curve, eInvalidInput for pieces that do not join, eDegenerateGeometry.
OdResult pathOf(const OdDbEntity* entity, TopoDS_Wire& path);

}  // namespace zmod
