#include "AcisCurves.h"

#include "AcisSplines.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Precision.hxx>
#include <gp_Ax2.hxx>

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

// The range the record gives, where it is the one found from the vertices
// (to the last digits, but for whole periods): the very parameters written.
void takeRecordedRange(const RecordAccess& records, long edge, double period, EdgeCurve& made) {
  double start = 0.0, end = 0.0;
  if (made.against || !records.numbersAt(edge, 1, &start, 1) || !records.numbersAt(edge, 3, &end, 1))
    return;
  const double tolerance = 1e-9 * (1.0 + std::abs(made.first) + std::abs(made.last));
  const double shift = period > 0.0 ? std::remainder(made.first - start, period) : made.first - start;
  if (std::abs(shift) <= tolerance && std::abs((made.last - made.first) - (end - start)) <= tolerance) {
    made.first = start;
    made.last = end;
  }
}

}  // namespace

bool edgeCurve(const RecordAccess& records, long edge, EdgeCurve& made) {
  long curve = -1;
  bool edgeReversed = false;
  if (!records.isType(edge, "edge") || !records.pointerAt(edge, 0, made.start) || !records.pointerAt(edge, 2, made.end) ||
      !records.pointerAt(edge, 5, curve) || !records.reversedAt(edge, 6, edgeReversed))
    return false;
  gp_Pnt from, to;
  if (!vertexPoint(records, made.start, from) || !vertexPoint(records, made.end, to))
    return false;
  const double close = closeness(records);
  const bool closed = made.start == made.end;
  if (records.isType(curve, "straight-curve")) {
    // The line through the very points the vertices give: the record
    // only says the edge is straight (some writers give every edge one
    // line record).
    double values[6];
    if (!records.numbersAt(curve, 0, values, 6) || closed || from.Distance(to) < close)
      return false;
    made.curve = new Geom_Line(from, gp_Dir(gp_Vec(from, to)));
    made.first = 0.0;
    made.last = from.Distance(to);
    made.against = false;
    made.offsets[0] = made.offsets[1] = 0.0;
    return true;
  }
  if (records.isType(curve, "ellipse-curve")) {
    Handle(Geom_Conic) conic;
    if (!ellipseOf(records, curve, conic))
      return false;
    // The range from where the ends lie on the curve: the edge runs with
    // the curve, or against it; one vertex at both ends is a whole turn.
    const auto parameterOf = [&](const gp_Pnt& point, double& parameter, double& off) {
      if (Handle(Geom_Circle) circle = Handle(Geom_Circle)::DownCast(conic))
        parameter = ElCLib::Parameter(circle->Circ(), point);
      else
        parameter = ElCLib::Parameter(Handle(Geom_Ellipse)::DownCast(conic)->Elips(), point);
      off = conic->Value(parameter).Distance(point);
      return off <= close;
    };
    double atStart = 0.0, atEnd = 0.0;
    if (!parameterOf(from, atStart, made.offsets[0]) || !parameterOf(to, atEnd, made.offsets[1]))
      return false;
    made.against = edgeReversed;
    double first = edgeReversed ? atEnd : atStart, last = edgeReversed ? atStart : atEnd;
    if (closed)
      last = first + 2 * M_PI;
    else
      last = ElCLib::InPeriod(last, first + 1e-12, first + 2 * M_PI);
    if (last - first < 1e-9)
      return false;
    made.curve = conic;
    made.first = first;
    made.last = last;
    takeRecordedRange(records, edge, 2 * M_PI, made);
    return true;
  }
  if (records.isType(curve, "intcurve-curve")) {
    Handle(Geom_BSplineCurve) spline;
    bool splineReversed = false;
    if (!splineCurve(records, curve, spline, splineReversed))
      return false;
    // The edge runs along the spline's parameter, or against it (the
    // record's sense and the edge's own): from where its ends lie on it. A
    // closed spline is periodic, so that an edge may run over its seam.
    made.against = splineReversed != edgeReversed;
    if (spline->IsClosed() && !spline->IsPeriodic())
      spline->SetPeriodic();
    const auto parameterOf = [&](const gp_Pnt& point, double& parameter, double& off) {
      GeomAPI_ProjectPointOnCurve projection(point, spline);
      if (projection.NbPoints() == 0 || projection.LowerDistance() > close)
        return false;
      parameter = projection.LowerDistanceParameter();
      off = projection.LowerDistance();
      return true;
    };
    const gp_Pnt& low = made.against ? to : from;
    const gp_Pnt& high = made.against ? from : to;
    double first = 0.0, last = 0.0;
    if (!parameterOf(low, first, made.offsets[made.against ? 1 : 0]))
      return false;
    if (closed) {
      // One vertex at both ends: once round a closed spline.
      if (!spline->IsPeriodic())
        return false;
      made.offsets[1] = made.offsets[0];
      last = first + spline->Period();
    } else {
      if (!parameterOf(high, last, made.offsets[made.against ? 0 : 1]))
        return false;
      if (last <= first && spline->IsPeriodic())
        last += spline->Period();
      if (!(last - first > 1e-12))
        return false;
    }
    made.curve = spline;
    made.first = first;
    made.last = last;
    takeRecordedRange(records, edge, spline->IsPeriodic() ? spline->Period() : 0.0, made);
    return true;
  }
  return false;
}

bool coedgeEdge(const RecordAccess& records, long coedge, std::map<long, TopoDS_Vertex>& vertices, TopoDS_Edge& edge) {
  long at = -1;
  bool coedgeReversed = false;
  EdgeCurve curve;
  if (!records.isType(coedge, "coedge") || !records.pointerAt(coedge, 3, at) ||
      !records.reversedAt(coedge, 4, coedgeReversed) || !edgeCurve(records, at, curve))
    return false;
  // The vertices are the edge's ends in the edge's own direction; as tight
  // as the sewing's, widened only where the data's digits need.
  TopoDS_Vertex ends[2];
  for (int i = 0; i < 2; ++i) {
    const long index = i == 0 ? curve.start : curve.end;
    const auto found = vertices.find(index);
    if (found == vertices.end()) {
      gp_Pnt point;
      vertexPoint(records, index, point);
      BRep_Builder().MakeVertex(ends[i], point, Precision::Confusion());
      vertices.emplace(index, ends[i]);
    } else {
      ends[i] = found->second;
    }
    if (curve.offsets[i] > BRep_Tool::Tolerance(ends[i]))
      BRep_Builder().UpdateVertex(ends[i], 1.01 * curve.offsets[i]);
  }
  const TopoDS_Vertex& low = curve.against ? ends[1] : ends[0];
  const TopoDS_Vertex& high = curve.against ? ends[0] : ends[1];
  BRepBuilderAPI_MakeEdge maker(curve.curve, low, high, curve.first, curve.last);
  if (!maker.IsDone())
    return false;
  edge = maker.Edge();
  if (curve.against != coedgeReversed)
    edge.Reverse();
  return true;
}

}  // namespace acis
}  // namespace zmod
