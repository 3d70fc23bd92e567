#include "AcisCurves.h"

#include "AcisSplines.h"

#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Precision.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <TopoDS.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>
#include <gp_Lin.hxx>

#include <cmath>

namespace zmod {
namespace acis {

bool vertexPoint(const RecordAccess& records, long vertex, gp_Pnt& point) {
  if (!records.isType(vertex, "vertex"))
    return false;
  // Its point is its last pointer (later versions give a count before it,
  // a vertex of a tolerance of its own that tolerance after it).
  const std::vector<Value>& values = records.at(vertex).values;
  long at = -1;
  double xyz[3];
  size_t last = values.size();
  while (last > 0 && values[last - 1].kind != Value::kPointer)
    --last;
  if (last == 0 || !records.pointerAt(vertex, last - 1, at) || !records.isType(at, "point") ||
      !records.numbersAt(at, 0, xyz, 3))
    return false;
  point.SetCoord(xyz[0], xyz[1], xyz[2]);
  return true;
}

namespace {

// Points closer than this are one, as the data's own resolution says
// (with the digits some writers leave off).
double closeness(const RecordAccess& records) { return 1e3 * records.resolution(); }

bool vertexOf(const RecordAccess& records, long vertex, std::map<long, TopoDS_Vertex>& vertices, TopoDS_Vertex& made) {
  const auto found = vertices.find(vertex);
  if (found != vertices.end()) {
    made = found->second;
    return true;
  }
  gp_Pnt point;
  if (!vertexPoint(records, vertex, point))
    return false;
  // As tight as the sewing's; widened only where the data's digits need.
  BRep_Builder().MakeVertex(made, point, Precision::Confusion());
  vertices.emplace(vertex, made);
  return true;
}

// An ellipse record: centre, normal, major axis (its length the major
// radius), the ratio of the minor radius to it.
bool ellipseOf(const RecordAccess& records, long curve, Handle(Geom_Conic)& conic) {
  double values[10];
  if (!records.numbersAt(curve, 0, values, 10))
    return false;
  const gp_Vec normal(values[3], values[4], values[5]), major(values[6], values[7], values[8]);
  const double radius = major.Magnitude(), ratio = values[9];
  if (normal.Magnitude() < 1e-12 || radius < 1e-12 || !(ratio > 0.0) || ratio > 1.0 + 1e-9 ||
      normal.IsParallel(major, 1e-6) || std::abs(normal.Normalized().Dot(major.Normalized())) > 1e-6)
    return false;
  const gp_Ax2 frame(gp_Pnt(values[0], values[1], values[2]), gp_Dir(normal), gp_Dir(major));
  if (std::abs(ratio - 1.0) < 1e-9)
    conic = new Geom_Circle(frame, radius);
  else
    conic = new Geom_Ellipse(frame, radius, ratio * radius);
  return true;
}

}  // namespace

bool coedgeEdge(const RecordAccess& records, long coedge, std::map<long, TopoDS_Vertex>& vertices, TopoDS_Edge& edge) {
  long at = -1, curve = -1, startIndex = -1, endIndex = -1;
  bool coedgeReversed = false, edgeReversed = false;
  if (!records.isType(coedge, "coedge") || !records.pointerAt(coedge, 3, at) || !records.isType(at, "edge") ||
      !records.reversedAt(coedge, 4, coedgeReversed) || !records.pointerAt(at, 0, startIndex) ||
      !records.pointerAt(at, 2, endIndex) || !records.pointerAt(at, 5, curve) || !records.reversedAt(at, 6, edgeReversed))
    return false;
  // The vertices are the edge's ends in the edge's own direction.
  TopoDS_Vertex start, end;
  if (!vertexOf(records, startIndex, vertices, start) || !vertexOf(records, endIndex, vertices, end))
    return false;
  const gp_Pnt from = BRep_Tool::Pnt(start), to = BRep_Tool::Pnt(end);
  const double close = closeness(records);
  if (records.isType(curve, "straight-curve")) {
    double values[6];
    if (!records.numbersAt(curve, 0, values, 6) || startIndex == endIndex || from.Distance(to) < close)
      return false;
    const gp_Vec direction(values[3], values[4], values[5]);
    if (direction.Magnitude() < 1e-12)
      return false;
    const gp_Lin line(gp_Pnt(values[0], values[1], values[2]), gp_Dir(direction));
    if (line.Distance(from) > close || line.Distance(to) > close)
      return false;
    BRepBuilderAPI_MakeEdge maker(start, end);
    if (!maker.IsDone())
      return false;
    edge = maker.Edge();
  } else if (records.isType(curve, "ellipse-curve")) {
    Handle(Geom_Conic) conic;
    if (!ellipseOf(records, curve, conic))
      return false;
    // The range from where the ends lie on the curve: the edge runs with
    // the curve, or against it; one vertex at both ends is a whole turn.
    const auto parameterOf = [&](const gp_Pnt& point, double& parameter) {
      if (Handle(Geom_Circle) circle = Handle(Geom_Circle)::DownCast(conic))
        parameter = ElCLib::Parameter(circle->Circ(), point);
      else
        parameter = ElCLib::Parameter(Handle(Geom_Ellipse)::DownCast(conic)->Elips(), point);
      return conic->Value(parameter).Distance(point) <= close;
    };
    double first = 0.0, last = 0.0;
    if (!parameterOf(edgeReversed ? to : from, first) || !parameterOf(edgeReversed ? from : to, last))
      return false;
    for (const TopoDS_Vertex& vertex : {start, end}) {
      double parameter = 0.0;
      parameterOf(BRep_Tool::Pnt(vertex), parameter);
      const double off = conic->Value(parameter).Distance(BRep_Tool::Pnt(vertex));
      if (off > BRep_Tool::Tolerance(vertex))
        BRep_Builder().UpdateVertex(vertex, 1.01 * off);
    }
    if (startIndex == endIndex)
      last = first + 2 * M_PI;
    else
      last = ElCLib::InPeriod(last, first + 1e-12, first + 2 * M_PI);
    if (last - first < 1e-9)
      return false;
    BRepBuilderAPI_MakeEdge maker(conic, edgeReversed ? end : start, edgeReversed ? start : end, first, last);
    if (!maker.IsDone())
      return false;
    edge = maker.Edge();
    if (edgeReversed)
      edge.Reverse();
  } else if (records.isType(curve, "intcurve-curve")) {
    Handle(Geom_BSplineCurve) spline;
    bool splineReversed = false;
    if (!splineCurve(records, curve, spline, splineReversed))
      return false;
    // The edge runs along the spline's parameter, or against it (the
    // record's sense and the edge's own): from where its ends lie on it. A
    // closed spline is periodic, so that an edge may run over its seam.
    const bool against = splineReversed != edgeReversed;
    const TopoDS_Vertex& low = against ? end : start;
    const TopoDS_Vertex& high = against ? start : end;
    if (spline->IsClosed() && !spline->IsPeriodic())
      spline->SetPeriodic();
    const auto parameterOf = [&](const TopoDS_Vertex& vertex, double& parameter) {
      GeomAPI_ProjectPointOnCurve projection(BRep_Tool::Pnt(vertex), spline);
      if (projection.NbPoints() == 0 || projection.LowerDistance() > close)
        return false;
      parameter = projection.LowerDistanceParameter();
      if (projection.LowerDistance() > BRep_Tool::Tolerance(vertex))
        BRep_Builder().UpdateVertex(vertex, 1.01 * projection.LowerDistance());
      return true;
    };
    double first = 0.0, last = 0.0;
    if (!parameterOf(low, first))
      return false;
    if (startIndex == endIndex) {
      // One vertex at both ends: once round a closed spline.
      if (!spline->IsPeriodic())
        return false;
      last = first + spline->Period();
    } else {
      if (!parameterOf(high, last))
        return false;
      if (last <= first && spline->IsPeriodic())
        last += spline->Period();
      if (!(last - first > 1e-12))
        return false;
    }
    BRepBuilderAPI_MakeEdge maker(spline, low, high, first, last);
    if (!maker.IsDone())
      return false;
    edge = maker.Edge();
    if (against)
      edge.Reverse();
  } else {
    return false;
  }
  if (coedgeReversed)
    edge.Reverse();
  return true;
}

}  // namespace acis
}  // namespace zmod
