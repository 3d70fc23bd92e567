// Drawing curves of hidden-line edges.
#include "ProjectedEdges.h"

#include "CurveEdges.h"
#include "ShapeGeometry.h"

#include <drawing/DbLine.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepLib.hxx>
#include <BRep_Tool.hxx>

#include <algorithm>

namespace zmod {

namespace {

OdDbEntityPtr straightLineOf(const TopoDS_Edge& edge) {
  BRepAdaptor_Curve curve(edge);
  if (curve.GetType() == GeomAbs_Line || curve.GetType() == GeomAbs_Circle || curve.GetType() == GeomAbs_Ellipse)
    return OdDbEntityPtr();
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  const gp_Pnt start = curve.Value(first), end = curve.Value(last);
  const gp_Vec chord(start, end);
  const double length = chord.Magnitude();
  if (length < 1e-9)
    return OdDbEntityPtr();
  const gp_Vec along = chord / length;
  double reached = 0.0;
  const int steps = 64;
  for (int i = 1; i <= steps; ++i) {
    const gp_Vec offset(start, curve.Value(first + (last - first) * i / steps));
    const double distance = offset.Dot(along);
    if ((offset - along * distance).Magnitude() > 1e-7 * std::max(1.0, length) || distance < reached - 1e-9)
      return OdDbEntityPtr();
    reached = distance;
  }
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(toPoint(start));
  line->setEndPoint(toPoint(end));
  return line;
}

}  // namespace

void buildProjectedCurves(TopoDS_Compound& edges, double tolerance) {
  BRepLib::BuildCurves3d(edges, tolerance, GeomAbs_C1, 14, tolerance < 1e-6 ? 200 : 50);
}

OdDbEntityPtr projectedCurve(const TopoDS_Edge& edge) {
  double first = 0.0, last = 0.0;
  if (BRep_Tool::Curve(edge, first, last).IsNull())
    return OdDbEntityPtr();
  OdDbEntityPtr curve = straightLineOf(edge);
  return curve.isNull() ? curveFromEdge(edge) : curve;
}

}  // namespace zmod
