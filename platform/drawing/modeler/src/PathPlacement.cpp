#include "PathPlacement.h"

#include "ShapeGeometry.h"

#include <drawing/DbCurve.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Vec.hxx>

#include <vector>

namespace zmod {

namespace {

constexpr double kPathJoinTol = 1e-6;

// The edge's first or last point as it runs in the wire, with the
// direction it runs there.
void runningEnd(const TopoDS_Edge& edge, bool first, gp_Pnt& point, gp_Vec& direction) {
  BRepAdaptor_Curve curve(edge);
  const bool reversed = edge.Orientation() == TopAbs_REVERSED;
  const double param = (first != reversed) ? curve.FirstParameter() : curve.LastParameter();
  curve.D1(param, point, direction);
  if (reversed)
    direction.Reverse();
}

}  // namespace

bool touchesProfile(const Profile& profile, const gp_Pnt& point) {
  const TopoDS_Shape& shape = profile.faces.IsNull() ? profile.shape : profile.faces;
  if (shape.IsNull())
    return false;
  try {
    BRepExtrema_DistShapeShape distance(BRepBuilderAPI_MakeVertex(point).Vertex(), shape);
    return distance.IsDone() && distance.Value() <= 1e-7 * (1.0 + profile.length);
  } catch (const Standard_Failure&) {
    return false;
  }
}

TopoDS_Wire orientedAlong(const OdDbEntity* entity, const TopoDS_Wire& wire) {
  const OdDbCurve* curve = OdDbCurve::cast(entity).get();
  OdGePoint3d start;
  OdGeVector3d along;
  double param = 0.0;
  if (!curve || curve->getStartParam(param) != eOk || curve->getStartPoint(start) != eOk ||
      curve->getFirstDeriv(param, along) != eOk || along.isZeroLength())
    return wire;
  try {
    std::vector<TopoDS_Edge> edges;
    for (BRepTools_WireExplorer explorer(wire); explorer.More(); explorer.Next())
      edges.push_back(explorer.Current());
    const gp_Pnt begin = toPnt(start);
    const gp_Vec direction = toVec(along);
    // An edge that leaves the start the curve's way: the wire starts there.
    // One that arrives there against it: the wire runs the other way.
    for (size_t i = 0; i < edges.size(); ++i) {
      gp_Pnt point;
      gp_Vec tangent;
      runningEnd(edges[i], true, point, tangent);
      if (point.IsEqual(begin, kPathJoinTol) && tangent.Dot(direction) > 0.0) {
        if (i == 0)
          return wire;
        BRepBuilderAPI_MakeWire rotated;
        for (size_t k = 0; k < edges.size(); ++k)
          rotated.Add(edges[(i + k) % edges.size()]);
        return rotated.IsDone() ? rotated.Wire() : wire;
      }
      runningEnd(edges[i], false, point, tangent);
      if (point.IsEqual(begin, kPathJoinTol) && tangent.Dot(direction) < 0.0) {
        BRepBuilderAPI_MakeWire reversed;
        for (size_t k = 0; k < edges.size(); ++k)
          reversed.Add(TopoDS::Edge(edges[(i + edges.size() - k) % edges.size()].Reversed()));
        return reversed.IsDone() ? reversed.Wire() : wire;
      }
    }
  } catch (const Standard_Failure&) {
  }
  return wire;
}

}  // namespace zmod
