#include "JoggedCut.h"

#include "KernelBooleans.h"
#include "ModelerGuard.h"
#include "ShapeGeometry.h"

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <Bnd_Box.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Trsf.hxx>

#include <cmath>

namespace zmod {

namespace {

// A planar face through the points in order; false when the kernel makes
// none.
bool polygonFace(const std::vector<OdGePoint3d>& corners, TopoDS_Face& face) {
  BRepBuilderAPI_MakePolygon polygon;
  for (const OdGePoint3d& corner : corners)
    polygon.Add(toPnt(corner));
  polygon.Close();
  if (!polygon.IsDone())
    return false;
  BRepBuilderAPI_MakeFace made(polygon.Wire(), Standard_True);
  if (!made.IsDone())
    return false;
  face = made.Face();
  return true;
}

// The side of the shape the tool holds as a body; null when no solid lies
// there.
OdResult sideAsBody(const TopoDS_Shape& shape, const TopoDS_Shape& tool, BooleanKind kind, Body& body) {
  TopoDS_Shape side;
  const OdResult status = booleanShapes(shape, tool, kind, side);
  if (status != eOk)
    return status;
  if (!TopExp_Explorer(side, TopAbs_SOLID).More()) {
    body = Body();
    return eOk;
  }
  return Body::fromShape(side, body);
}

}  // namespace

OdResult cutAlongJogs(const TopoDS_Shape& shape, const OdGePoint3dArray& line, const OdGeVector3d& vertical,
                      const OdGeVector3d& viewing, JoggedCut& cut) {
  const int n = static_cast<int>(line.size());
  if (n < 2 || shape.IsNull() || vertical.isZeroLength() || viewing.isZeroLength())
    return eInvalidInput;
  const OdGeVector3d up = vertical.normal();
  // The line laid into the plane across the vertical through its start.
  std::vector<OdGePoint3d> flat;
  for (const OdGePoint3d& p : line)
    flat.push_back(p - up * (p - line[0]).dotProduct(up));
  std::vector<OdGeVector3d> along, normals;
  for (int i = 0; i + 1 < n; ++i) {
    const OdGeVector3d step = flat[i + 1] - flat[i];
    if (step.isZeroLength())
      return eInvalidInput;
    along.push_back(step.normal());
  }
  const double side = up.crossProduct(along[0]).dotProduct(viewing) < 0 ? -1.0 : 1.0;
  for (const OdGeVector3d& a : along) {
    if (a.dotProduct(along[0]) < -1e-9)
      return eNotApplicable;
    normals.push_back(up.crossProduct(a).normal() * side);
  }
  return guarded([&] {
    Bnd_Box bounds;
    BRepBndLib::Add(shape, bounds);
    if (bounds.IsVoid())
      return eGeneralModelingFailure;
    for (const OdGePoint3d& p : flat)
      bounds.Add(toPnt(p));
    const double reach = 2.0 * std::sqrt(bounds.SquareExtent()) + 1.0;
    const OdGePoint3d start = flat.front() - along.front() * reach;
    const OdGePoint3d end = flat.back() + along.back() * reach;
    JoggedCut made;
    // A wall on each segment, the outer ones running on past the shape.
    for (int i = 0; i + 1 < n; ++i) {
      const OdGePoint3d from = i == 0 ? start : flat[i];
      const OdGePoint3d to = i + 2 == n ? end : flat[i + 1];
      TopoDS_Face wall;
      if (!polygonFace({from - up * reach, to - up * reach, to + up * reach, from + up * reach}, wall))
        return eGeneralModelingFailure;
      TopoDS_Shape faces;
      const OdResult status = booleanShapes(wall, shape, BooleanKind::kIntersect, faces);
      if (status != eOk)
        return status;
      for (const TopoDS_Face& face : distinctFaces(faces)) {
        made.faces.push_back(face);
        made.normals.push_back(normals[i]);
        made.origins.push_back(flat[i]);
      }
    }
    // Behind: the prism over the region the line closes off on the viewing
    // side, far beyond the shape.
    std::vector<OdGePoint3d> region{start};
    region.insert(region.end(), flat.begin(), flat.end());
    region.push_back(end);
    region.push_back(end + along.back() * reach + normals.front() * 4.0 * reach);
    region.push_back(start - along.front() * reach + normals.front() * 4.0 * reach);
    for (OdGePoint3d& corner : region)
      corner -= up * reach;
    TopoDS_Face base;
    if (!polygonFace(region, base))
      return eGeneralModelingFailure;
    BRepPrimAPI_MakePrism prism(base, toVec(up * (2.0 * reach)));
    if (!prism.IsDone())
      return eGeneralModelingFailure;
    OdResult status = sideAsBody(shape, prism.Shape(), BooleanKind::kIntersect, made.behind);
    if (status == eOk)
      status = sideAsBody(shape, prism.Shape(), BooleanKind::kSubtract, made.inFront);
    if (status != eOk)
      return status;
    cut = std::move(made);
    return eOk;
  });
}

}  // namespace zmod
