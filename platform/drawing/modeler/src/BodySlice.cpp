// A body cut in two by a plane: the kernel's splitter cuts it along a face
// on the plane that reaches past the body, once for both sides, and each
// piece falls to the side its centre of mass lies on.
#include "Body.h"

#include "KernelBooleans.h"
#include "ModelerGuard.h"
#include "ShapeGeometry.h"

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <vector>

namespace zmod {

namespace {

// The pieces on one side of the plane, each turned outward, and their volume.
struct SliceSide {
  std::vector<TopoDS_Shape> pieces;
  double volume = 0.0;

  // A checked body of the pieces, or a null body for none.
  OdResult taken(Body& body) const {
    if (pieces.empty()) {
      body = Body();
      return eOk;
    }
    // The splitter's pieces are new shapes: checked once, here.
    const TopoDS_Shape shape = oneOrCompoundOf(pieces);
    if (!passesSolidCheck(shape))
      return eGeneralModelingFailure;
    return Body::fromCheckedShape(shape, volume, body);
  }
};

}  // namespace

OdResult Body::slice(const OdGePoint3d& point, const OdGeVector3d& normal, Body& positive, Body& negative) const {
  if (isNull() || normal.isZeroLength() || !std::isfinite(normal.length()) || !std::isfinite(point.x) ||
      !std::isfinite(point.y) || !std::isfinite(point.z))
    return eInvalidInput;
  return guarded([&] {
    Bnd_Box bounds;
    BRepBndLib::Add(m_shape, bounds);
    if (bounds.IsVoid())
      return eGeneralModelingFailure;
    double xMin, yMin, zMin, xMax, yMax, zMax;
    bounds.Get(xMin, yMin, zMin, xMax, yMax, zMax);
    const gp_Pnt middle((xMin + xMax) / 2.0, (yMin + yMax) / 2.0, (zMin + zMax) / 2.0);
    const gp_Dir up(toVec(normal));
    const gp_Pnt origin = toPnt(point);
    // The body's centre brought onto the plane, and a reach past every
    // point of the body from there.
    const double offset = gp_Vec(origin, middle).Dot(gp_Vec(up));
    const gp_Pnt foot = middle.Translated(gp_Vec(up) * -offset);
    const double reach = 2.0 * (std::sqrt(bounds.SquareExtent()) + std::fabs(offset)) + 1.0;
    BRepBuilderAPI_MakeFace across(gp_Pln(foot, up), -reach, reach, -reach, reach);
    if (!across.IsDone())
      return eGeneralModelingFailure;

    TopoDS_Shape pieces;
    OdResult status = splitShape(m_shape, across.Face(), pieces);
    if (status != eOk)
      return status;
    SliceSide above, below;
    for (TopExp_Explorer solids(pieces, TopAbs_SOLID); solids.More(); solids.Next()) {
      TopoDS_Shape piece = solids.Current();
      GProp_GProps props;
      BRepGProp::VolumeProperties(piece, props);
      double volume = props.Mass();
      if (volume < 0.0) {
        piece.Reverse();
        volume = -volume;
      }
      // A piece lies wholly on one side: so does its centre of mass.
      SliceSide& side = gp_Vec(foot, props.CentreOfMass()).Dot(gp_Vec(up)) > 0.0 ? above : below;
      side.pieces.push_back(piece);
      side.volume += volume;
    }
    Body upper, lower;
    if ((status = above.taken(upper)) != eOk || (status = below.taken(lower)) != eOk)
      return status;
    positive = upper;
    negative = lower;
    return eOk;
  });
}

}  // namespace zmod
