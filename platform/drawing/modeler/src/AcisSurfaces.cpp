#include "AcisSurfaces.h"

#include "AcisCurves.h"
#include "AcisSplines.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomProjLib.hxx>
#include <Geom2d_Curve.hxx>
#include <Standard_Failure.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp_Explorer.hxx>
#include <Precision.hxx>
#include <ShapeBuild_ReShape.hxx>
#include <ShapeFix_Face.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax3.hxx>

#include <cmath>
#include <vector>

namespace zmod {
namespace acis {
namespace {

bool frameOf(const double* origin, const double* axis, const double* across, gp_Ax3& frame) {
  const gp_Vec main(axis[0], axis[1], axis[2]), x(across[0], across[1], across[2]);
  if (main.Magnitude() < 1e-12 || x.Magnitude() < 1e-12 || main.IsParallel(x, 1e-6))
    return false;
  frame = gp_Ax3(gp_Pnt(origin[0], origin[1], origin[2]), gp_Dir(main), gp_Dir(x));
  return true;
}

// The cone's angle and the rest after its base ellipse: the ellipse's
// range first ("I I", or "F" and a number for a bound), then the sine and
// cosine of the half angle and the scale of its parameter.
bool coneAngle(const RecordAccess& records, long surface, double& sine, double& cosine) {
  const std::vector<Value>& values = records.at(surface).values;
  size_t at = 10;
  for (int bound = 0; bound < 2 && at < values.size() && values[at].kind == Value::kWord; ++bound)
    at += values[at].word == "F" ? 2 : 1;
  double numbers[2];
  if (!records.numbersAt(surface, at, numbers, 2))
    return false;
  sine = numbers[0];
  cosine = numbers[1];
  return std::abs(sine * sine + cosine * cosine - 1.0) < 1e-6 && std::abs(cosine) > 1e-9;
}

// Whether the spline's ends in u (or v) meet, or each shrinks to a point.
bool endsClose(const Handle(Geom_BSplineSurface)& spline, bool alongU, double close) {
  if (alongU ? spline->IsUClosed() : spline->IsVClosed())
    return true;
  const int rows = alongU ? spline->NbUPoles() : spline->NbVPoles();
  const int across = alongU ? spline->NbVPoles() : spline->NbUPoles();
  for (const int row : {1, rows}) {
    const gp_Pnt first = alongU ? spline->Pole(row, 1) : spline->Pole(1, row);
    for (int at = 2; at <= across; ++at)
      if ((alongU ? spline->Pole(row, at) : spline->Pole(at, row)).Distance(first) > close)
        return false;
  }
  return true;
}

// A spline surface a face of no loops covers whole: closed, or shrinking
// to points, both ways (a torus whose minor radius passes its major,
// revolved).
bool coversItself(const Handle(Geom_BSplineSurface)& spline, double close) {
  return endsClose(spline, true, close) && endsClose(spline, false, close);
}

}  // namespace

bool candidatesOf(const RecordAccess& records, long surface, std::vector<Candidate>& candidates) {
  const Record* record = surface >= 0 && static_cast<size_t>(surface) < records.count() ? &records.at(surface) : nullptr;
  if (!record || record->bad)
    return false;
  double v[13];
  gp_Ax3 frame;
  if (record->type == "plane-surface") {
    // Root point, normal, the direction of u (any across the normal where
    // the writer gives none).
    if (!records.numbersAt(surface, 0, v, 9))
      return false;
    if (!frameOf(v, v + 3, v + 6, frame)) {
      const gp_Vec normal(v[3], v[4], v[5]);
      if (normal.Magnitude() < 1e-12)
        return false;
      frame = gp_Ax3(gp_Pnt(v[0], v[1], v[2]), gp_Dir(normal));
    }
    candidates.push_back({new Geom_Plane(frame), true, false});
  } else if (record->type == "cone-surface") {
    // The base ellipse (centre, axis, major axis, ratio), then the angle.
    double sine = 0.0, cosine = 1.0;
    if (!records.numbersAt(surface, 0, v, 10) || !frameOf(v, v + 3, v + 6, frame) || !coneAngle(records, surface, sine, cosine))
      return false;
    const gp_Vec axis(v[3], v[4], v[5]), major(v[6], v[7], v[8]);
    const double radius = major.Magnitude(), ratio = v[9];
    // The major axis lies across the axis, as the base ellipse's must.
    if (std::abs(axis.Normalized().Dot(major.Normalized())) > 1e-6 || !(ratio > 0.0) || ratio > 1.0 + 1e-9)
      return false;
    const bool outward = cosine > 0.0;
    if (std::abs(sine) < 1e-12) {
      if (std::abs(ratio - 1.0) < 1e-9) {
        candidates.push_back({new Geom_CylindricalSurface(frame, radius), outward, false});
      } else {
        Handle(Geom_Ellipse) base = new Geom_Ellipse(frame.Ax2(), radius, ratio * radius);
        candidates.push_back({new Geom_SurfaceOfLinearExtrusion(base, frame.Direction()), outward, false});
      }
    } else {
      if (std::abs(ratio - 1.0) >= 1e-9)
        return false;  // an elliptical cone: none of the kernel's surfaces
      // Whether it widens or narrows along the axis: the one its edges lie on.
      const double angle = std::atan(std::abs(sine / cosine));
      if (angle > M_PI / 2 - 1e-6)
        return false;
      const double first = sine * cosine > 0 ? angle : -angle;
      candidates.push_back({new Geom_ConicalSurface(frame, first, radius), outward, false});
      candidates.push_back({new Geom_ConicalSurface(frame, -first, radius), outward, false});
    }
  } else if (record->type == "sphere-surface") {
    // Centre, radius (below nought, the normal runs inward), the
    // direction of the parameters' origin and the pole.
    if (!records.numbersAt(surface, 0, v, 10) || std::abs(v[3]) < 1e-12 || !frameOf(v, v + 7, v + 4, frame))
      return false;
    candidates.push_back({new Geom_SphericalSurface(frame, std::abs(v[3])), v[3] > 0, true});
  } else if (record->type == "torus-surface") {
    // Centre, axis, major and minor radius (below nought, the normal runs
    // inward), the direction of the parameters' origin.
    if (!records.numbersAt(surface, 0, v, 11) || std::abs(v[7]) < 1e-12 || v[6] < 0.0 ||
        !frameOf(v, v + 3, v + 8, frame))
      return false;
    const double major = v[6], minor = std::abs(v[7]);
    const double halfV = major < minor ? std::acos(-major / minor) : 0.0;
    candidates.push_back({new Geom_ToroidalSurface(frame, major, minor), v[7] > 0, major > 0.0, halfV});
  } else if (records.isType(surface, "spline-surface")) {
    // The net in either order; the edges choose.
    std::vector<Handle(Geom_BSplineSurface)> splines;
    bool reversed = false;
    if (!splineSurfaces(records, surface, splines, reversed))
      return false;
    for (const Handle(Geom_BSplineSurface)& spline : splines)
      candidates.push_back({Handle(Geom_Surface)(spline), !reversed, coversItself(spline, records.resolution())});
  } else {
    return false;
  }
  return true;
}

namespace {

bool liesOn(const TopoDS_Edge& edge, const Handle(Geom_Surface)& surface, double close) {
  double first = 0.0, last = 0.0;
  const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
  if (curve.IsNull())
    return false;
  for (const double at : {first, 0.5 * (first + last), last, 0.25 * first + 0.75 * last}) {
    GeomAPI_ProjectPointOnSurf projection(curve->Value(at), surface);
    if (projection.NbPoints() == 0 || projection.LowerDistance() > close)
      return false;
  }
  return true;
}

// Each edge's curve on the surface, as close as the kernel's projection
// comes (a plane's exactly): the face's domain, which its measures are
// integrated over, is bounded by these. The fixes that follow fit their
// own, some 1e-5 off, only where this gives none. True when every edge
// has one.
bool addCurvesOnSurface(const TopoDS_Face& face, const Handle(Geom_Surface)& surface,
                        const std::vector<std::vector<TopoDS_Edge>>& loops) {
  BRep_Builder builder;
  bool all = true;
  for (const auto& edges : loops) {
    for (const TopoDS_Edge& edge : edges) {
      double first = 0.0, last = 0.0;
      const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
      Handle(Geom2d_Curve) onSurface;
      double tolerance = Precision::Confusion();
      try {
        if (!curve.IsNull())
          onSurface = GeomProjLib::Curve2d(curve, first, last, surface, tolerance);
      } catch (const Standard_Failure&) {
        onSurface.Nullify();  // the fixes fit one
      }
      if (onSurface.IsNull())
        all = false;
      else
        builder.UpdateEdge(edge, onSurface, face, std::max(tolerance, BRep_Tool::Tolerance(edge)));
    }
  }
  return all;
}

}  // namespace

bool wholeFace(const Candidate& candidate, TopoDS_Face& made) {
  if (!candidate.whole)
    return false;
  if (candidate.halfV > 0.0) {
    BRepBuilderAPI_MakeFace maker(candidate.surface, 0.0, 2 * M_PI, -candidate.halfV, candidate.halfV,
                                  Precision::Confusion());
    if (!maker.IsDone())
      return false;
    made = maker.Face();
    return true;
  }
  BRepBuilderAPI_MakeFace maker(candidate.surface, Precision::Confusion());
  if (!maker.IsDone())
    return false;
  made = maker.Face();
  // A sphere's seam comes on its meridian trimmed to the other half turn,
  // beyond which its range lies: the whole circle runs at the same
  // parameters, and the kernel's text of it reads back.
  BRep_Builder builder;
  for (TopExp_Explorer edge(made, TopAbs_EDGE); edge.More(); edge.Next()) {
    const TopoDS_Edge& seam = TopoDS::Edge(edge.Current());
    TopLoc_Location location;
    double first = 0.0, last = 0.0;
    const Handle(Geom_TrimmedCurve) trimmed =
        Handle(Geom_TrimmedCurve)::DownCast(BRep_Tool::Curve(seam, location, first, last));
    if (trimmed.IsNull())
      continue;
    builder.UpdateEdge(seam, trimmed->BasisCurve(), location, BRep_Tool::Tolerance(seam));
    builder.Range(seam, first, last, Standard_True);
  }
  return true;
}

bool curvedFace(const RecordAccess& records, long face, TopoDS_Face& made) {
  long loop = -1, surface = -1;
  bool reversed = false;
  if (!records.isType(face, "face") || !records.pointerAt(face, 1, loop) || !records.pointerAt(face, 4, surface) ||
      !records.reversedAt(face, 5, reversed))
    return false;
  std::vector<Candidate> candidates;
  if (!candidatesOf(records, surface, candidates))
    return false;
  // Each loop's edges in the order its coedges run.
  std::map<long, TopoDS_Vertex> vertices;
  std::vector<std::vector<TopoDS_Edge>> loops;
  size_t steps = 0;
  for (; loop >= 0;) {
    long first = -1;
    if (!records.isType(loop, "loop") || !records.pointerAt(loop, 1, first) || ++steps > records.count())
      return false;
    loops.emplace_back();
    long coedge = first;
    do {
      TopoDS_Edge edge;
      if (++steps > records.count() || !coedgeEdge(records, coedge, vertices, edge))
        return false;
      loops.back().push_back(edge);
      if (!records.pointerAt(coedge, 0, coedge))
        return false;
    } while (coedge != first);
    if (!records.pointerAt(loop, 0, loop))
      return false;
  }
  const double close = 1e3 * records.resolution();
  const Candidate* chosen = nullptr;
  for (const Candidate& candidate : candidates) {
    bool on = true;
    for (const auto& edges : loops)
      for (const TopoDS_Edge& edge : edges)
        on = on && liesOn(edge, candidate.surface, close);
    if (on) {
      chosen = &candidate;
      break;
    }
  }
  if (!chosen || (loops.empty() && !chosen->whole))
    return false;
  // The loops run with the face's material on their left, seen against
  // the face's normal: where that is against the kernel's normal, they
  // are built the other way round and the face turned after.
  const bool turn = chosen->sameNormal == reversed;
  if (loops.empty()) {
    if (!wholeFace(*chosen, made))
      return false;
  } else {
    BRep_Builder builder;
    TopoDS_Face bare;
    builder.MakeFace(bare, chosen->surface, Precision::Confusion());
    for (const auto& edges : loops) {
      TopoDS_Wire wire;
      builder.MakeWire(wire);
      for (const TopoDS_Edge& edge : edges)
        builder.Add(wire, edge);
      wire.Closed(true);
      builder.Add(bare, turn ? TopoDS::Wire(wire.Reversed()) : wire);
    }
    // A plane's face needs no seam or pole: its edges' curves on it are
    // all it lacks. Another's the fixes complete.
    if (addCurvesOnSurface(bare, chosen->surface, loops) && chosen->surface->IsKind(STANDARD_TYPE(Geom_Plane))) {
      made = bare;
    } else {
      ShapeFix_Face fix(bare);
      // The fixes of a cone's tip or a sphere's pole reach for a context to
      // record their changes in, and crash without one.
      fix.SetContext(new ShapeBuild_ReShape);
      fix.FixOrientationMode() = 0;
      fix.Perform();
      made = fix.Face();
    }
  }
  if (turn)
    made.Reverse();
  return !made.IsNull();
}

}  // namespace acis
}  // namespace zmod
