/*
 * Combines sheets with the kernel's booleans and turns the raw results back into sheets. Both
 * combining calls go through booleanShapes and end in takeSheet or an empty sheet; the coplanar
 * one first turns the faces to a's side, the other keeps the faces and drops loose edges and
 * vertices. Finding crossing edges is separate and uses a section instead. Outputs are assigned
 * last, so a failure leaves them as they were.
 */
#include "SheetBooleans.h"

#include "ModelerGuard.h"
#include "ShapeGeometry.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRep_Builder.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pln.hxx>

#include <cmath>

namespace zmod {

namespace {

// Below this a result covers nothing.
constexpr double kEmptyArea = 1e-20;
// Planes this close count as one (the modeler's linear and angular tolerances).
constexpr double kSheetPlaneDistance = 1e-7;
// In radians: over 100 units this tilt strays by 1e-7, just the distance allowed above.
constexpr double kPlaneAngle = 1e-9;

double areaOf(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::SurfaceProperties(shape, props);
  return std::fabs(props.Mass());
}

bool coversNothing(const TopoDS_Shape& shape) {
  // The cheap tests come first, so the integral runs only when there are faces. Written as a
  // negated comparison, it also counts an area that is not a number as empty.
  return shape.IsNull() || countOf(shape, TopAbs_FACE) == 0 || !(areaOf(shape) > kEmptyArea);
}

bool onePlane(const gp_Pln& a, const gp_Pln& b) {
  // The distance is taken both ways because a slight tilt can hide one of them: with locations
  // 1000 apart and a tilt of 1e-9, one may read 0 while the other reads 1e-6.
  return a.Axis().IsParallel(b.Axis(), kPlaneAngle) && a.Distance(b.Location()) <= kSheetPlaneDistance &&
         b.Distance(a.Location()) <= kSheetPlaneDistance;
}

// The faces of the shape, each turned to face along `normal`.
TopoDS_Shape facingAlong(const TopoDS_Shape& shape, const gp_Dir& normal) {
  BRep_Builder builder;
  TopoDS_Compound faces;
  builder.MakeCompound(faces);
  for (const TopoDS_Face& face : distinctFaces(shape)) {
    BRepAdaptor_Surface surface(face, Standard_False);
    // A flat spline face, which Sheet::plane accepts, offers no plane axis to compare here and
    // goes in as it is.
    if (surface.GetType() != GeomAbs_Plane) {
      builder.Add(faces, face);
      continue;
    }
    // With normal (0,0,1), a reversed face on a plane of axis (0,0,1) gets (0,0,-1); the dot
    // product is -1, so the face is turned over.
    gp_Dir faceNormal = surface.Plane().Axis().Direction();
    if (face.Orientation() == TopAbs_REVERSED)
      faceNormal.Reverse();
    builder.Add(faces, faceNormal.Dot(normal) < 0.0 ? face.Reversed() : TopoDS_Shape(face));
  }
  return faces;
}

// Only the faces of a boolean's result (it may carry edges or vertices of
// the operands where they only touch).
TopoDS_Shape facesOnly(const TopoDS_Shape& shape) { return compoundOf(distinctFaces(shape)); }

OdResult takeSheet(const TopoDS_Shape& made, Sheet& result) {
  // Covering nothing is an answer, not an error. This must come before fromShape, which refuses a
  // shape without faces.
  if (coversNothing(made)) {
    result = Sheet();
    return eOk;
  }
  Sheet checked;
  const OdResult status = Sheet::fromShape(made, checked);
  if (status != eOk)
    return status;
  result = checked;
  return eOk;
}

}  // namespace

OdResult combineCoplanarSheets(const Sheet& a, const Sheet& b, BooleanKind kind, Sheet& result) {
  if (a.isNull() || b.isNull())
    return eInvalidInput;
  gp_Pln planeA, planeB;
  // A sheet that is not flat gets the same status as two sheets in different planes.
  if (a.plane(planeA) != eOk || b.plane(planeB) != eOk || !onePlane(planeA, planeB))
    return eNonCoplanarGeometry;
  return guarded([&] {
    TopoDS_Shape made;
    const OdResult status = booleanShapes(a.shape(), b.shape(), kind, made);
    if (status != eOk)
      return status;
    // Tested before the faces are turned, since the boolean may have given a null shape.
    if (coversNothing(made)) {
      result = Sheet();
      return eOk;
    }
    return takeSheet(facingAlong(made, planeA.Axis().Direction()), result);
  });
}

OdResult combineSheets(const Sheet& a, const TopoDS_Shape& b, BooleanKind kind, Sheet& result) {
  if (a.isNull() || b.IsNull())
    return eInvalidInput;
  return guarded([&] {
    TopoDS_Shape made;
    const OdResult status = booleanShapes(a.shape(), b, kind, made);
    if (status != eOk)
      return status;
    return takeSheet(facesOnly(made), result);
  });
}

OdResult crossingEdges(const Sheet& a, const Sheet& b, std::vector<TopoDS_Shape>& edges) {
  if (a.isNull() || b.isNull())
    return eInvalidInput;
  return guarded([&] {
    TopoDS_Shape section;
    const OdResult status = sectionShapes(a.shape(), b.shape(), section);
    if (status != eOk)
      return status;
    std::vector<TopoDS_Shape> found;
    for (TopExp_Explorer edge(section, TopAbs_EDGE); edge.More(); edge.Next())
      found.push_back(edge.Current());
    edges = found;
    return eOk;
  });
}

}  // namespace zmod
