#include "AcisTopology.h"

#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <ElSLib.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_Line.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomProjLib.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <cmath>
#include <deque>
#include <gp_Ax22d.hxx>
#include <gp_Cone.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Pln.hxx>
#include <gp_Sphere.hxx>
#include <gp_Torus.hxx>
#include <map>
#include <utility>

#include "AcisCurves.h"
#include "AcisSurfaces.h"

namespace zmod {
namespace acis {

namespace {

// Parameters that agree to this, relative to their size, are the same.
constexpr double kSameParameter = 1e-9;

// A point's parameters on a surface: in closed form on planes, cones,
// cylinders, spheres, tori and the extrusions of ellipses; on another
// surface its projection, polished by Newton's steps to the last digits.
class Parameters {
 public:
  explicit Parameters(const Handle(Geom_Surface) & surface) : m_surface(surface) {
    if (Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(surface)) {
      m_kind = kPlane;
      m_plane = plane->Pln();
    } else if (Handle(Geom_CylindricalSurface) cylinder = Handle(Geom_CylindricalSurface)::DownCast(surface)) {
      m_kind = kCylinder;
      m_cylinder = cylinder->Cylinder();
    } else if (Handle(Geom_ConicalSurface) cone = Handle(Geom_ConicalSurface)::DownCast(surface)) {
      m_kind = kCone;
      m_cone = cone->Cone();
    } else if (Handle(Geom_SphericalSurface) sphere = Handle(Geom_SphericalSurface)::DownCast(surface)) {
      m_kind = kSphere;
      m_sphere = sphere->Sphere();
    } else if (Handle(Geom_ToroidalSurface) torus = Handle(Geom_ToroidalSurface)::DownCast(surface)) {
      m_kind = kTorus;
      m_torus = torus->Torus();
    } else if (Handle(Geom_SurfaceOfLinearExtrusion) extrusion =
                   Handle(Geom_SurfaceOfLinearExtrusion)::DownCast(surface)) {
      m_base = Handle(Geom_Conic)::DownCast(extrusion->BasisCurve());
      if (!m_base.IsNull() && m_base->Axis().Direction().IsParallel(extrusion->Direction(), 1e-12)) {
        m_kind = kExtrusion;
        m_direction = extrusion->Direction();
      }
    }
    if (m_kind == kProjected) {
      double u1 = 0.0, u2 = 0.0, v1 = 0.0, v2 = 0.0;
      surface->Bounds(u1, u2, v1, v2);
      m_projector.Init(surface, u1, u2, v1, v2);
    }
    m_period[0] = surface->IsUPeriodic() ? surface->UPeriod() : 0.0;
    m_period[1] = surface->IsVPeriodic() ? surface->VPeriod() : 0.0;
  }

  bool isPlane() const { return m_kind == kPlane; }
  const gp_Pln& plane() const { return m_plane; }
  const Handle(Geom_Surface) & surface() const { return m_surface; }
  double period(int d) const { return m_period[d]; }
  gp_Pnt value(const gp_XY& uv) const { return m_surface->Value(uv.X(), uv.Y()); }

  bool of(const gp_Pnt& point, gp_XY& uv) const {
    double u = 0.0, v = 0.0;
    switch (m_kind) {
      case kPlane:
        ElSLib::Parameters(m_plane, point, u, v);
        break;
      case kCylinder:
        ElSLib::Parameters(m_cylinder, point, u, v);
        break;
      case kCone:
        ElSLib::Parameters(m_cone, point, u, v);
        break;
      case kSphere:
        ElSLib::Parameters(m_sphere, point, u, v);
        break;
      case kTorus:
        ElSLib::Parameters(m_torus, point, u, v);
        break;
      case kExtrusion: {
        const gp_Vec along(m_direction);
        v = gp_Vec(m_base->Location(), point).Dot(along);
        const gp_Pnt onBase = point.Translated(-v * along);
        if (Handle(Geom_Circle) circle = Handle(Geom_Circle)::DownCast(m_base))
          u = ElCLib::Parameter(circle->Circ(), onBase);
        else
          u = ElCLib::Parameter(Handle(Geom_Ellipse)::DownCast(m_base)->Elips(), onBase);
        break;
      }
      case kProjected:
        m_projector.Perform(point);
        if (!m_projector.IsDone() || m_projector.NbPoints() == 0)
          return false;
        m_projector.LowerDistanceParameters(u, v);
        polish(point, u, v);
        break;
    }
    uv.SetCoord(u, v);
    return true;
  }

 private:
  // Newton's steps towards the foot of the point on the surface.
  void polish(const gp_Pnt& point, double& u, double& v) const {
    for (int step = 0; step < 4; ++step) {
      gp_Pnt at;
      gp_Vec du, dv;
      m_surface->D1(u, v, at, du, dv);
      const gp_Vec off(at, point);
      const double a = du.Dot(du), b = du.Dot(dv), c = dv.Dot(dv);
      const double det = a * c - b * b;
      if (!(std::abs(det) > 1e-300))
        return;
      const double ru = du.Dot(off), rv = dv.Dot(off);
      const double stepU = (c * ru - b * rv) / det, stepV = (a * rv - b * ru) / det;
      u += stepU;
      v += stepV;
      if (std::abs(stepU) < 1e-16 * (1.0 + std::abs(u)) && std::abs(stepV) < 1e-16 * (1.0 + std::abs(v)))
        return;
    }
  }

  enum Kind { kPlane, kCylinder, kCone, kSphere, kTorus, kExtrusion, kProjected };
  Handle(Geom_Surface) m_surface;
  Kind m_kind = kProjected;
  gp_Pln m_plane;
  gp_Cylinder m_cylinder;
  gp_Cone m_cone;
  gp_Sphere m_sphere;
  gp_Torus m_torus;
  Handle(Geom_Conic) m_base;
  gp_Dir m_direction;
  mutable GeomAPI_ProjectPointOnSurf m_projector;
  double m_period[2] = {0.0, 0.0};
};

// A line of the surface's parameters along which it shrinks to a point:
// o, the other parameter, is fixed along it, d runs.
struct Pole {
  int d = 0;
  double o = 0.0;
  gp_Pnt point;
};

std::vector<Pole> polesOf(const Handle(Geom_Surface) & surface, double close) {
  std::vector<Pole> poles;
  if (Handle(Geom_SphericalSurface) sphere = Handle(Geom_SphericalSurface)::DownCast(surface)) {
    for (const double o : {-M_PI / 2, M_PI / 2})
      poles.push_back({0, o, sphere->Value(0.0, o)});
  } else if (Handle(Geom_ConicalSurface) cone = Handle(Geom_ConicalSurface)::DownCast(surface)) {
    const double sine = std::sin(cone->SemiAngle());
    if (std::abs(sine) > 1e-12)
      poles.push_back({0, -cone->RefRadius() / sine, cone->Apex()});
  } else if (Handle(Geom_BSplineSurface) spline = Handle(Geom_BSplineSurface)::DownCast(surface)) {
    double bounds[2][2];
    spline->Bounds(bounds[0][0], bounds[0][1], bounds[1][0], bounds[1][1]);
    // A row of the net all one point: the surface shrinks there along d.
    for (int d = 0; d < 2; ++d) {
      const int along = d == 0 ? spline->NbUPoles() : spline->NbVPoles();
      const int rows = d == 0 ? spline->NbVPoles() : spline->NbUPoles();
      for (const int row : {1, rows}) {
        const gp_Pnt first = d == 0 ? spline->Pole(1, row) : spline->Pole(row, 1);
        bool one = true;
        for (int at = 2; at <= along && one; ++at)
          one = (d == 0 ? spline->Pole(at, row) : spline->Pole(row, at)).Distance(first) <= close;
        if (one)
          poles.push_back({d, bounds[1 - d][row == 1 ? 0 : 1], first});
      }
    }
  }
  return poles;
}

// An edge's curve on a face: along the edge's curve's parameter.
struct OnFace {
  Handle(Geom2d_Curve) curve;
  gp_XY first, last;
  // How far the edge's curve stands from the surface along it.
  double deviation = 0.0;
  // The kernel's projection: its parameters only near the edge's.
  bool projected = false;
};

enum class Fit { kOn, kOff, kNone };

constexpr int kSteps = 8;

double at(const EdgeCurve& edge, int step) {
  return step == kSteps ? edge.last : edge.first + (edge.last - edge.first) * step / kSteps;
}

// The largest distance between the edge's curve and the surface at its
// curve on the face, at the steps along it.
template <class Point2d>
double deviationOf(const EdgeCurve& edge, const Parameters& parameters, const Point2d& onFace) {
  double deviation = 0.0;
  for (int step = 0; step <= kSteps; ++step) {
    const double t = at(edge, step);
    deviation = std::max(deviation, parameters.value(onFace(t)).Distance(edge.curve->Value(t)));
  }
  return deviation;
}

// A curve of a plane's: its exact image in the plane's parameters (the
// plane's frame is orthonormal, so every curve keeps its form).
Fit onPlane(const EdgeCurve& edge, const Parameters& parameters, double close, OnFace& made) {
  const gp_Ax3& frame = parameters.plane().Position();
  const gp_XYZ origin = frame.Location().XYZ(), x = frame.XDirection().XYZ(), y = frame.YDirection().XYZ();
  const auto point = [&](const gp_Pnt& p) { return gp_Pnt2d((p.XYZ() - origin).Dot(x), (p.XYZ() - origin).Dot(y)); };
  const auto direction = [&](const gp_Dir& d) { return gp_XY(d.XYZ().Dot(x), d.XYZ().Dot(y)); };
  const Handle(Geom_Curve)& curve = edge.curve;
  if (Handle(Geom_Line) line = Handle(Geom_Line)::DownCast(curve)) {
    const gp_XY along = direction(line->Position().Direction());
    if (along.Modulus() < 0.5)
      return Fit::kOff;
    made.curve = new Geom2d_Line(point(line->Position().Location()), gp_Dir2d(along));
  } else if (Handle(Geom_Conic) conic = Handle(Geom_Conic)::DownCast(curve)) {
    const gp_Ax2& axes = conic->Position();
    const gp_XY major = direction(axes.XDirection()), minor = direction(axes.YDirection());
    if (major.Modulus() < 0.5 || minor.Modulus() < 0.5)
      return Fit::kOff;
    const gp_Ax22d image(point(axes.Location()), gp_Dir2d(major), gp_Dir2d(minor));
    if (Handle(Geom_Circle) circle = Handle(Geom_Circle)::DownCast(conic))
      made.curve = new Geom2d_Circle(image, circle->Radius());
    else if (Handle(Geom_Ellipse) ellipse = Handle(Geom_Ellipse)::DownCast(conic))
      made.curve = new Geom2d_Ellipse(image, ellipse->MajorRadius(), ellipse->MinorRadius());
    else
      return Fit::kNone;
  } else if (Handle(Geom_BSplineCurve) spline = Handle(Geom_BSplineCurve)::DownCast(curve)) {
    TColgp_Array1OfPnt2d poles(1, spline->NbPoles());
    for (int i = 1; i <= spline->NbPoles(); ++i)
      poles.SetValue(i, point(spline->Pole(i)));
    made.curve = spline->IsRational()
                     ? new Geom2d_BSplineCurve(poles, *spline->Weights(), spline->Knots(), spline->Multiplicities(),
                                               spline->Degree(), spline->IsPeriodic())
                     : new Geom2d_BSplineCurve(poles, spline->Knots(), spline->Multiplicities(), spline->Degree(),
                                               spline->IsPeriodic());
  } else {
    return Fit::kNone;
  }
  made.deviation = deviationOf(edge, parameters, [&](double t) { return made.curve->Value(t).XY(); });
  if (made.deviation > close)
    return Fit::kOff;
  made.first = made.curve->Value(edge.first).XY();
  made.last = made.curve->Value(edge.last).XY();
  return Fit::kOn;
}

// A curve along a line of the surface's parameters: its parameters there
// an affine function of the curve's own, read at points within it (ends
// may be poles, whose parameters are any).
Fit alongParameters(const EdgeCurve& edge, const Parameters& parameters, double close, OnFace& made) {
  gp_XY uv[kSteps + 1];
  for (int step = 1; step < kSteps; ++step) {
    const gp_Pnt point = edge.curve->Value(at(edge, step));
    if (!parameters.of(point, uv[step]))
      return Fit::kNone;
    if (parameters.value(uv[step]).Distance(point) > close)
      return Fit::kOff;
    for (int d = 0; d < 2 && step > 1; ++d) {
      const double period = parameters.period(d);
      if (period > 0.0)
        uv[step].SetCoord(d + 1, uv[step].Coord(d + 1) +
                                     period * std::round((uv[step - 1].Coord(d + 1) - uv[step].Coord(d + 1)) / period));
    }
  }
  const double t1 = at(edge, 1), t7 = at(edge, kSteps - 1);
  gp_XY slope = (uv[kSteps - 1] - uv[1]) / (t7 - t1);
  for (int step = 2; step < kSteps - 1; ++step) {
    const gp_XY expected = uv[1] + slope * (at(edge, step) - t1);
    for (int d = 1; d <= 2; ++d)
      if (std::abs(expected.Coord(d) - uv[step].Coord(d)) > kSameParameter * (1.0 + std::abs(uv[step].Coord(d))))
        return Fit::kNone;
  }
  // Along an axis of the parameters at unit speed (a circle round a
  // cylinder, a line along it) exactly so.
  for (int d = 1; d <= 2; ++d) {
    const int other = 3 - d;
    if (std::abs(std::abs(slope.Coord(d)) - 1.0) < 1e-12 && std::abs(slope.Coord(other)) < 1e-12) {
      slope.SetCoord(d, slope.Coord(d) > 0 ? 1.0 : -1.0);
      slope.SetCoord(other, 0.0);
    }
  }
  const double speed = slope.Modulus();
  if (speed < 1e-12)
    return Fit::kNone;
  const gp_XY origin = uv[1] - slope * t1;
  if (speed == 1.0) {
    made.curve = new Geom2d_Line(gp_Pnt2d(origin), gp_Dir2d(slope));
  } else {
    TColgp_Array1OfPnt2d poles(1, 2);
    poles.SetValue(1, gp_Pnt2d(origin + slope * edge.first));
    poles.SetValue(2, gp_Pnt2d(origin + slope * edge.last));
    TColStd_Array1OfReal knots(1, 2);
    knots.SetValue(1, edge.first);
    knots.SetValue(2, edge.last);
    TColStd_Array1OfInteger mults(1, 2);
    mults.Init(2);
    made.curve = new Geom2d_BSplineCurve(poles, knots, mults, 1);
  }
  made.deviation = deviationOf(edge, parameters, [&](double t) { return origin + slope * t; });
  if (made.deviation > close)
    return Fit::kOff;
  made.first = origin + slope * edge.first;
  made.last = origin + slope * edge.last;
  return Fit::kOn;
}

// The kernel's projection, where no exact curve on the face is known.
Fit projected(const EdgeCurve& edge, const Parameters& parameters, double close, OnFace& made) {
  double tolerance = Precision::Confusion();
  try {
    made.curve = GeomProjLib::Curve2d(edge.curve, edge.first, edge.last, parameters.surface(), tolerance);
  } catch (const Standard_Failure&) {
    made.curve.Nullify();
  }
  if (made.curve.IsNull())
    return Fit::kNone;
  made.projected = true;
  made.deviation =
      std::max(tolerance, deviationOf(edge, parameters, [&](double t) { return made.curve->Value(t).XY(); }));
  if (made.deviation > close)
    return Fit::kOff;
  made.first = made.curve->Value(edge.first).XY();
  made.last = made.curve->Value(edge.last).XY();
  return Fit::kOn;
}

Handle(Geom2d_Curve) moved(const Handle(Geom2d_Curve) & curve, const gp_XY& shift) {
  if (shift.X() == 0.0 && shift.Y() == 0.0)
    return curve;
  return Handle(Geom2d_Curve)::DownCast(curve->Translated(gp_Vec2d(shift)));
}

// The line of the parameters where d is fixed at `at`, running along the
// other at unit speed.
Handle(Geom2d_Line) isoLine(int d, double at) {
  return d == 0 ? new Geom2d_Line(gp_Pnt2d(at, 0.0), gp_Dir2d(0.0, 1.0))
                : new Geom2d_Line(gp_Pnt2d(0.0, at), gp_Dir2d(1.0, 0.0));
}

// A piece of a loop as the face's parameters see it: an edge's use (edge
// its record), or the degenerate edge of a pole (edge -1) or a seam the
// face needs (edge -2).
struct Piece {
  long edge = -1;
  // Runs along the edge's curve (its curve on the face).
  bool forward = true;
  gp_XY start, end;
  // Whole periods the edge's curve on the face is moved by.
  gp_XY shift;
  // The vertex record it starts at (-1 for a vertex the records lack).
  long from = -1;
  // A pole's degenerate piece: the parameter running along it.
  int along = 0;
  // A seam's or a pole's closing a loop: the edge made, as it runs.
  TopoDS_Edge made;

  void move(const gp_XY& by) {
    start += by;
    end += by;
    shift += by;
  }
};

struct Loop {
  std::vector<Piece> pieces;
  int winding[2] = {0, 0};
};

// The face's loops joined up in its parameters, and how to finish them:
// each piece moved by whole periods to start where the one before ends,
// the degenerate edge put in where a loop passes through a pole, the
// seam and poles a face round a closed surface needs added.
class FaceLoops {
 public:
  FaceLoops(const Parameters& parameters, const std::vector<Pole>& poles, double close)
      : m_parameters(parameters), m_poles(poles), m_close(close) {}

  const Parameters& parameters() const { return m_parameters; }
  // The side of the face's inside a pole is on, from a point of it.
  void setInside(const gp_XY& point) { m_inside = point; }

  // False where the pieces do not meet (then nothing here joins them).
  bool join(Loop& loop, const std::vector<TopoDS_Vertex>& vertices) {
    std::vector<Piece> joined;
    joined.reserve(loop.pieces.size() + 2);
    for (size_t i = 0; i < loop.pieces.size(); ++i) {
      Piece next = loop.pieces[i];
      if (i > 0 && !meet(joined.back().end, next, vertexAt(vertices, next.from), joined))
        return false;
      joined.push_back(next);
    }
    // Round the loop: its first piece starts where its last ends, but for
    // the periods it winds round the surface.
    Piece first = joined.front();
    const gp_XY lastEnd = joined.back().end;
    if (!meet(lastEnd, first, vertexAt(vertices, first.from), joined))
      return false;
    for (int d = 0; d < 2; ++d) {
      const double period = m_parameters.period(d);
      const double turned = first.start.Coord(d + 1) - joined.front().start.Coord(d + 1);
      loop.winding[d] = period > 0.0 ? static_cast<int>(std::lround(turned / period)) : 0;
    }
    loop.pieces = std::move(joined);
    return true;
  }

  // The pole along d on the side of the face away from o.
  const Pole* poleBeyond(int d, double o, bool above) const {
    for (const Pole& pole : m_poles)
      if (pole.d == d && (above ? pole.o > o : pole.o < o))
        return &pole;
    return nullptr;
  }

  // The direction (+1 or -1) in which the boundary runs along a pole
  // line: the face on its left.
  int runAlong(const Pole& pole) const {
    const bool above = pole.o > m_inside.Coord(2 - pole.d);
    return (above ? -1 : 1) * (pole.d == 0 ? 1 : -1);
  }

 private:
  static gp_Pnt vertexAt(const std::vector<TopoDS_Vertex>& vertices, long vertex) {
    return vertex >= 0 && !vertices[vertex].IsNull() ? BRep_Tool::Pnt(vertices[vertex]) : gp_Pnt();
  }

  // Moves `next` by whole periods to start where the loop ends (end); at a
  // pole, where the two stand apart along it, puts the pole's degenerate
  // piece in between.
  bool meet(const gp_XY& end, Piece& next, const gp_Pnt& vertex, std::vector<Piece>& joined) {
    gp_XY shift(0.0, 0.0);
    for (int d = 0; d < 2; ++d) {
      const double period = m_parameters.period(d);
      if (period > 0.0)
        shift.SetCoord(d + 1, period * std::round((end.Coord(d + 1) - next.start.Coord(d + 1)) / period));
    }
    next.move(shift);
    const gp_XY apart = end - next.start;
    if (std::abs(apart.X()) <= kSameParameter * (1.0 + std::abs(end.X())) &&
        std::abs(apart.Y()) <= kSameParameter * (1.0 + std::abs(end.Y())))
      return true;
    for (const Pole& pole : m_poles) {
      const int d = pole.d + 1, o = 2 - pole.d;
      if (vertex.Distance(pole.point) > m_close || std::abs(end.Coord(o) - pole.o) > 1e-6 ||
          std::abs(next.start.Coord(o) - pole.o) > 1e-6)
        continue;
      const int sign = runAlong(pole);
      const double period = m_parameters.period(pole.d);
      double run = next.start.Coord(d) - end.Coord(d);
      if (std::abs(run) <= kSameParameter * (1.0 + std::abs(end.Coord(d))))
        return true;
      if (period > 0.0) {
        while (sign * run <= 0.0)
          run += sign * period;
        while (sign * run > period)
          run -= sign * period;
      } else if (sign * run <= 0.0) {
        return false;
      }
      gp_XY by(0.0, 0.0);
      by.SetCoord(d, run - (next.start.Coord(d) - end.Coord(d)));
      next.move(by);
      Piece degenerate;
      degenerate.edge = -1;
      degenerate.start = end;
      degenerate.end = next.start;
      degenerate.end.SetCoord(o, pole.o);
      degenerate.start.SetCoord(o, pole.o);
      degenerate.from = next.from;
      degenerate.along = pole.d;
      joined.push_back(degenerate);
      return true;
    }
    // The same point, the data's digits apart.
    return m_parameters.value(end).Distance(m_parameters.value(next.start)) <= 2 * m_close;
  }

  const Parameters& m_parameters;
  const std::vector<Pole>& m_poles;
  const double m_close;
  gp_XY m_inside;
};

// Loops that do not wind round a closed surface, each moved by whole
// periods to lie within one period of the widest.
void withinOnePeriod(const Parameters& parameters, std::vector<Loop>& loops, std::vector<std::vector<Piece>>& wires) {
  // Loops within one period of each other: the widest's.
  size_t widest = 0;
  const auto span = [](const Loop& loop, int c, double& low, double& high) {
    low = high = loop.pieces.front().start.Coord(c);
    for (const Piece& piece : loop.pieces)
      for (const gp_XY& point : {piece.start, piece.end}) {
        low = std::min(low, point.Coord(c));
        high = std::max(high, point.Coord(c));
      }
  };
  double low = 0.0, high = 0.0, wide = -1.0;
  for (int c = 0; c < 2; ++c) {
    if (parameters.period(c) <= 0.0)
      continue;
    for (size_t i = 0; i < loops.size(); ++i) {
      span(loops[i], c + 1, low, high);
      if (high - low > wide) {
        wide = high - low;
        widest = i;
      }
    }
  }
  for (size_t i = 0; i < loops.size(); ++i) {
    for (int c = 0; c < 2 && i != widest; ++c) {
      const double period = parameters.period(c);
      if (period <= 0.0)
        continue;
      double wLow = 0.0, wHigh = 0.0;
      span(loops[widest], c + 1, wLow, wHigh);
      span(loops[i], c + 1, low, high);
      gp_XY by(0.0, 0.0);
      by.SetCoord(c + 1, period * std::round(((wLow + wHigh) - (low + high)) / (2 * period)));
      for (Piece& piece : loops[i].pieces)
        piece.move(by);
    }
    wires.push_back(loops[i].pieces);
  }
}

}  // namespace

class TopologyReader::Made {
 public:
  explicit Made(const RecordAccess& records)
      : records(records), close(closeness(records)), vertices(records.count()), edgeAt(records.count(), -1) {}

  struct MadeEdge {
    EdgeCurve curve;
    TopoDS_Edge edge;
    double tolerance = Precision::Confusion();
    // A curve on a face is the kernel's projection: its tolerance is found
    // as the kernel finds it.
    bool projected = false;
  };

  // An edge's use in a loop, as the records give it.
  struct Use {
    long edge = -1;
    bool forward = true;
    long from = -1, to = -1;
  };

  bool vertexOf(long vertex, TopoDS_Vertex& made) {
    if (vertex < 0 || static_cast<size_t>(vertex) >= vertices.size())
      return false;
    if (vertices[vertex].IsNull()) {
      gp_Pnt point;
      if (!vertexPoint(records, vertex, point))
        return false;
      builder.MakeVertex(vertices[vertex], point, Precision::Confusion());
    }
    made = vertices[vertex];
    return true;
  }

  MadeEdge* edgeOf(long edge) {
    if (edge < 0 || static_cast<size_t>(edge) >= edgeAt.size())
      return nullptr;
    if (edgeAt[edge] >= 0)
      return &edges[edgeAt[edge]];
    MadeEdge made;
    TopoDS_Vertex ends[2];
    if (!edgeCurve(records, edge, made.curve) || !vertexOf(made.curve.start, ends[0]) ||
        !vertexOf(made.curve.end, ends[1]))
      return nullptr;
    for (int i = 0; i < 2; ++i)
      if (made.curve.offsets[i] > BRep_Tool::Tolerance(ends[i]))
        builder.UpdateVertex(ends[i], 1.01 * made.curve.offsets[i]);
    const bool against = made.curve.against;
    builder.MakeEdge(made.edge, made.curve.curve, Precision::Confusion());
    builder.Add(made.edge, (against ? ends[1] : ends[0]).Oriented(TopAbs_FORWARD));
    builder.Add(made.edge, (against ? ends[0] : ends[1]).Oriented(TopAbs_REVERSED));
    builder.Range(made.edge, made.curve.first, made.curve.last);
    made.edge.Closed(made.curve.start == made.curve.end);
    edgeAt[edge] = static_cast<int>(edges.size());
    edges.push_back(made);
    return &edges.back();
  }

  ShellResult face(long face, TopoDS_Face& made, std::map<long, int[2]>& uses);

  const RecordAccess& records;
  const double close;
  BRep_Builder builder;
  std::vector<TopoDS_Vertex> vertices;
  std::vector<int> edgeAt;
  // Where each stays as more are made.
  std::deque<MadeEdge> edges;

 private:
  ShellResult faceOn(const Candidate& candidate, const std::vector<std::vector<Use>>& loops, bool reversed,
                     TopoDS_Face& made, std::map<long, int[2]>& uses);
  ShellResult seamed(const Candidate& candidate, const FaceLoops& joiner, int d, const std::vector<size_t>& winding,
                     std::vector<Loop>& loops, const TopoDS_Face& face, std::vector<std::vector<Piece>>& wires);
  TopoDS_Edge degenerate(const TopoDS_Vertex& vertex, int d, double o, double from, double to, const TopoDS_Face& face);
};

ShellResult TopologyReader::Made::face(long face, TopoDS_Face& made, std::map<long, int[2]>& uses) {
  long loop = -1, surface = -1;
  bool reversed = false;
  if (!records.isType(face, "face") || !records.pointerAt(face, 1, loop) || !records.pointerAt(face, 4, surface) ||
      !records.reversedAt(face, 5, reversed))
    return ShellResult::kNotTaken;
  // Each loop's edges as its coedges run, each ending where the next starts.
  std::vector<std::vector<Use>> loops;
  size_t steps = 0;
  for (; loop >= 0;) {
    long first = -1;
    if (!records.isType(loop, "loop") || !records.pointerAt(loop, 1, first) || ++steps > records.count())
      return ShellResult::kNotTaken;
    loops.emplace_back();
    long coedge = first;
    do {
      long edge = -1;
      bool coedgeReversed = false;
      if (++steps > records.count() || !records.isType(coedge, "coedge") || !records.pointerAt(coedge, 3, edge) ||
          !records.reversedAt(coedge, 4, coedgeReversed))
        return ShellResult::kNotTaken;
      const MadeEdge* made = edgeOf(edge);
      if (!made)
        return ShellResult::kNotTaken;
      Use use;
      use.edge = edge;
      // The coedge runs along its edge or against it, the edge along its
      // curve or against it.
      use.forward = coedgeReversed == made->curve.against;
      const long low = made->curve.against ? made->curve.end : made->curve.start;
      const long high = made->curve.against ? made->curve.start : made->curve.end;
      use.from = use.forward ? low : high;
      use.to = use.forward ? high : low;
      loops.back().push_back(use);
      if (!records.pointerAt(coedge, 0, coedge))
        return ShellResult::kNotTaken;
    } while (coedge != first);
    const std::vector<Use>& ring = loops.back();
    for (size_t i = 0; i < ring.size(); ++i)
      if (ring[i].to != ring[(i + 1) % ring.size()].from)
        return ShellResult::kNotTaken;
    if (!records.pointerAt(loop, 0, loop))
      return ShellResult::kNotTaken;
  }
  std::vector<Candidate> candidates;
  if (!candidatesOf(records, surface, candidates))
    return ShellResult::kNotTaken;
  ShellResult result = ShellResult::kNotTaken;
  for (const Candidate& candidate : candidates) {
    const ShellResult tried = faceOn(candidate, loops, reversed, made, uses);
    if (tried == ShellResult::kMade)
      return tried;
    if (tried == ShellResult::kUnsupported)
      result = tried;
  }
  return result;
}

ShellResult TopologyReader::Made::faceOn(const Candidate& candidate, const std::vector<std::vector<Use>>& rings,
                                         bool reversed, TopoDS_Face& made, std::map<long, int[2]>& uses) {
  // The loops run with the face's material on their left, seen against
  // the face's normal: where that is against the kernel's normal, they
  // are taken the other way round and the face turned after.
  const bool turn = candidate.sameNormal == reversed;
  if (rings.empty()) {
    TopoDS_Face whole;
    if (!wholeFace(candidate, whole))
      return ShellResult::kNotTaken;
    made = turn ? TopoDS::Face(whole.Reversed()) : whole;
    return ShellResult::kMade;
  }
  const Parameters parameters(candidate.surface);
  // Each edge's curve on the face.
  std::map<long, OnFace> onFace;
  for (const std::vector<Use>& ring : rings) {
    for (const Use& use : ring) {
      if (onFace.count(use.edge))
        continue;
      const EdgeCurve& curve = edges[edgeAt[use.edge]].curve;
      OnFace found;
      Fit fit = parameters.isPlane() ? onPlane(curve, parameters, close, found)
                                     : alongParameters(curve, parameters, close, found);
      if (fit == Fit::kNone)
        fit = projected(curve, parameters, close, found);
      if (fit == Fit::kOff)
        return ShellResult::kNotTaken;
      if (fit == Fit::kNone)
        return ShellResult::kUnsupported;
      onFace.emplace(use.edge, found);
    }
  }
  std::vector<Loop> loops;
  for (const std::vector<Use>& ring : rings) {
    loops.emplace_back();
    for (size_t i = 0; i < ring.size(); ++i) {
      const Use& use = ring[turn ? ring.size() - 1 - i : i];
      const OnFace& on = onFace.at(use.edge);
      Piece piece;
      piece.edge = use.edge;
      piece.forward = use.forward != turn;
      piece.start = piece.forward ? on.first : on.last;
      piece.end = piece.forward ? on.last : on.first;
      piece.from = piece.forward == use.forward ? use.from : use.to;
      loops.back().pieces.push_back(piece);
    }
  }
  const std::vector<Pole> poles = polesOf(candidate.surface, close);
  FaceLoops joiner(parameters, poles, close);
  {
    const Piece& first = loops.front().pieces.front();
    const OnFace& on = onFace.at(first.edge);
    const EdgeCurve& curve = edges[edgeAt[first.edge]].curve;
    joiner.setInside(on.curve->Value(0.5 * (curve.first + curve.last)).XY());
  }
  for (Loop& loop : loops)
    if (!joiner.join(loop, vertices))
      return ShellResult::kUnsupported;

  // Loops that wind round a closed surface: all one way, once each.
  int d = -1;
  std::vector<size_t> winding;
  for (size_t i = 0; i < loops.size(); ++i) {
    const int* w = loops[i].winding;
    if (w[0] == 0 && w[1] == 0)
      continue;
    const int along = w[0] != 0 ? 0 : 1;
    if ((w[0] != 0 && w[1] != 0) || std::abs(w[along]) != 1 || (d >= 0 && d != along))
      return ShellResult::kUnsupported;
    d = along;
    winding.push_back(i);
  }
  BRep_Builder& build = builder;
  TopoDS_Face face;
  build.MakeFace(face, candidate.surface, Precision::Confusion());
  std::vector<std::vector<Piece>> wires;
  if (winding.empty()) {
    withinOnePeriod(parameters, loops, wires);
  } else {
    const ShellResult status = seamed(candidate, joiner, d, winding, loops, face, wires);
    if (status != ShellResult::kMade)
      return status;
  }

  // Each edge's curves on the face: once, or for an edge the face meets
  // on both its sides (a seam of the records), once for each way it runs.
  std::map<long, std::pair<Handle(Geom2d_Curve), Handle(Geom2d_Curve)>> curves;
  for (const std::vector<Piece>& pieces : wires) {
    for (const Piece& piece : pieces) {
      if (piece.edge < 0)
        continue;
      auto& pair = curves[piece.edge];
      Handle(Geom2d_Curve)& slot = piece.forward ? pair.first : pair.second;
      if (!slot.IsNull())
        return ShellResult::kNotTaken;  // used twice the same way
      slot = moved(onFace.at(piece.edge).curve, piece.shift);
    }
  }
  for (const auto& [edge, pair] : curves) {
    MadeEdge& madeEdge = edges[edgeAt[edge]];
    const double tolerance = std::max(Precision::Confusion(), onFace.at(edge).deviation);
    madeEdge.tolerance = std::max(madeEdge.tolerance, tolerance);
    madeEdge.projected = madeEdge.projected || onFace.at(edge).projected;
    if (!pair.first.IsNull() && !pair.second.IsNull())
      build.UpdateEdge(madeEdge.edge, pair.first, pair.second, face, Precision::Confusion());
    else
      build.UpdateEdge(madeEdge.edge, pair.first.IsNull() ? pair.second : pair.first, face, Precision::Confusion());
  }
  for (std::vector<Piece>& pieces : wires) {
    TopoDS_Wire wire;
    build.MakeWire(wire);
    for (Piece& piece : pieces) {
      if (piece.edge >= 0) {
        build.Add(wire, edges[edgeAt[piece.edge]].edge.Oriented(piece.forward ? TopAbs_FORWARD : TopAbs_REVERSED));
        continue;
      }
      if (piece.edge == -1) {
        // A pole the loop passes through.
        const int dc = piece.along + 1, oc = 2 - piece.along;
        TopoDS_Vertex vertex;
        vertexOf(piece.from, vertex);
        build.Add(wire, degenerate(vertex, piece.along, piece.start.Coord(oc), piece.start.Coord(dc),
                                   piece.end.Coord(dc), face));
        continue;
      }
      build.Add(wire, piece.made);
    }
    wire.Closed(Standard_True);
    build.Add(face, wire);
  }
  for (const std::vector<Piece>& pieces : wires)
    for (const Piece& piece : pieces)
      if (piece.edge >= 0)
        ++uses[piece.edge][piece.forward != turn ? 0 : 1];
  made = turn ? TopoDS::Face(face.Reversed()) : face;
  return ShellResult::kMade;
}

// The wire round a closed surface: the loop round it below, the seam up,
// the loop round it above, the seam down; a pole's degenerate edge for a
// loop missing where the surface shrinks to a point. The other loops as
// wires of their own within the period the seam bounds.
ShellResult TopologyReader::Made::seamed(const Candidate& candidate, const FaceLoops& joiner, int d,
                                         const std::vector<size_t>& winding, std::vector<Loop>& loops,
                                         const TopoDS_Face& face, std::vector<std::vector<Piece>>& wires) {
  const Parameters& parameters = joiner.parameters();
  BRep_Builder& build = builder;
  const int o = 1 - d;
  const double period = parameters.period(d);
  // The loop winding one way bounds the face below in o, the other above
  // (d = u: the loop running up u lies below; d = v: the one running down
  // v). The seam runs up o at d0 + F, down at d0 + R.
  const int lowWinding = d == 0 ? 1 : -1;
  const double forwardAt = d == 0 ? period : 0.0, reversedAt = period - forwardAt;
  const Loop* low = nullptr;
  const Loop* high = nullptr;
  for (const size_t i : winding) {
    const Loop*& slot = loops[i].winding[d] == lowWinding ? low : high;
    if (slot)
      return ShellResult::kUnsupported;
    slot = &loops[i];
  }
  const int dc = d + 1, oc = o + 1;
  // The loop from its piece `at` on, the pieces before it a whole turn on.
  const auto rotated = [&](const Loop& loop, size_t at) {
    std::vector<Piece> pieces(loop.pieces.begin() + static_cast<std::ptrdiff_t>(at), loop.pieces.end());
    gp_XY turn(0.0, 0.0);
    turn.SetCoord(dc, loop.winding[d] * period);
    for (size_t i = 0; i < at; ++i) {
      pieces.push_back(loop.pieces[i]);
      pieces.back().move(turn);
    }
    return pieces;
  };
  const auto vertexPiece = [](const Loop& loop, size_t i) {
    return loop.pieces[i].edge >= 0 && loop.pieces[i].from >= 0;
  };
  // The seam's ends: a vertex of each loop on one line of the surface,
  // or one loop's vertex and the pole beyond it.
  size_t lowAt = 0, highAt = 0;
  const Pole* pole = nullptr;
  if (low && high) {
    double best = -1.0;
    for (size_t i = 0; i < low->pieces.size(); ++i) {
      for (size_t j = 0; j < high->pieces.size() && vertexPiece(*low, i); ++j) {
        if (!vertexPiece(*high, j))
          continue;
        double apart = std::remainder(low->pieces[i].start.Coord(dc) - high->pieces[j].start.Coord(dc), period);
        if (best < 0.0 || std::abs(apart) < best) {
          best = std::abs(apart);
          lowAt = i;
          highAt = j;
        }
      }
    }
    // Near enough in the parameters; the seam's ends are held to the
    // vertices in space below.
    if (best < 0.0 || best > 1e-3 * period)
      return ShellResult::kUnsupported;
  } else {
    const Loop& only = low ? *low : *high;
    while (lowAt < only.pieces.size() && !vertexPiece(only, lowAt))
      ++lowAt;
    if (lowAt == only.pieces.size())
      return ShellResult::kUnsupported;
    highAt = lowAt;
    pole = joiner.poleBeyond(d, only.pieces[lowAt].start.Coord(oc), low != nullptr);
    if (!pole)
      return ShellResult::kUnsupported;
  }
  const Loop& placedLoop = low ? *low : *high;
  const size_t placedAt = low ? lowAt : highAt;
  const double d0 = placedLoop.pieces[placedAt].start.Coord(dc) - (low ? reversedAt : forwardAt);
  std::vector<Piece> lowPart, highPart;
  if (low)
    lowPart = rotated(*low, lowAt);
  if (high) {
    highPart = rotated(*high, highAt);
    gp_XY by(0.0, 0.0);
    by.SetCoord(dc, period * std::round((d0 + forwardAt - highPart.front().start.Coord(dc)) / period));
    for (Piece& piece : highPart)
      piece.move(by);
  }
  // The vertices at the seam's ends, and where they lie along it.
  TopoDS_Vertex ends[2];
  double along[2];
  if (low) {
    vertexOf(lowPart.front().from, ends[0]);
    along[0] = lowPart.front().start.Coord(oc);
  }
  if (high) {
    vertexOf(highPart.front().from, ends[1]);
    along[1] = highPart.front().start.Coord(oc);
  }
  if (pole) {
    const int at = low ? 1 : 0;
    build.MakeVertex(ends[at], pole->point, Precision::Confusion());
    along[at] = pole->o;
  }
  if (!(along[1] - along[0] > kSameParameter * (1.0 + std::abs(along[0]))))
    return ShellResult::kUnsupported;
  Handle(Geom_Curve) iso = d == 0 ? candidate.surface->UIso(d0) : candidate.surface->VIso(d0);
  // A sphere's meridian comes trimmed to its half: the whole circle runs
  // at the same parameters.
  while (Handle(Geom_TrimmedCurve) trimmed = Handle(Geom_TrimmedCurve)::DownCast(iso))
    iso = trimmed->BasisCurve();
  for (int i = 0; i < 2; ++i) {
    const double off = iso->Value(along[i]).Distance(BRep_Tool::Pnt(ends[i]));
    if (off > close)
      return ShellResult::kUnsupported;
    if (off > BRep_Tool::Tolerance(ends[i]))
      build.UpdateVertex(ends[i], 1.01 * off);
  }
  TopoDS_Edge seam;
  build.MakeEdge(seam, iso, Precision::Confusion());
  build.Add(seam, ends[0].Oriented(TopAbs_FORWARD));
  build.Add(seam, ends[1].Oriented(TopAbs_REVERSED));
  build.Range(seam, along[0], along[1]);
  build.UpdateEdge(seam, isoLine(d, d0 + forwardAt), isoLine(d, d0 + reversedAt), face, Precision::Confusion());
  if (pole) {
    // The pole's degenerate edge, along d from one side of the seam to
    // the other.
    const double from = low ? d0 + forwardAt : d0 + reversedAt, to = low ? d0 + reversedAt : d0 + forwardAt;
    Piece piece;
    piece.edge = -2;
    piece.made = degenerate(ends[low ? 1 : 0], d, pole->o, from, to, face);
    (low ? highPart : lowPart).push_back(piece);
  }
  Piece up, down;
  up.edge = down.edge = -2;
  up.made = TopoDS::Edge(seam.Oriented(TopAbs_FORWARD));
  down.made = TopoDS::Edge(seam.Oriented(TopAbs_REVERSED));
  std::vector<Piece> round = lowPart;
  round.push_back(up);
  round.insert(round.end(), highPart.begin(), highPart.end());
  round.push_back(down);
  wires.push_back(round);
  // The other loops lie within the period the seam bounds.
  for (size_t i = 0; i < loops.size(); ++i) {
    if (&loops[i] == low || &loops[i] == high)
      continue;
    double lowest = loops[i].pieces.front().start.Coord(dc), highest = lowest;
    for (const Piece& piece : loops[i].pieces)
      for (const gp_XY& point : {piece.start, piece.end}) {
        lowest = std::min(lowest, point.Coord(dc));
        highest = std::max(highest, point.Coord(dc));
      }
    const double by = -period * std::floor((lowest - d0) / period);
    if (highest + by > d0 + period + kSameParameter * (1.0 + std::abs(d0 + period)))
      return ShellResult::kUnsupported;
    gp_XY shift(0.0, 0.0);
    shift.SetCoord(dc, by);
    wires.push_back(loops[i].pieces);
    for (Piece& piece : wires.back())
      piece.move(shift);
  }
  return ShellResult::kMade;
}

// A pole's degenerate edge on the face: its vertex at both ends, its curve
// on the face the line along d where the other parameter is o, running
// from `from` to `to`.
TopoDS_Edge TopologyReader::Made::degenerate(const TopoDS_Vertex& vertex, int d, double o, double from, double to,
                                             const TopoDS_Face& face) {
  TopoDS_Edge edge;
  builder.MakeEdge(edge);
  builder.UpdateEdge(edge, isoLine(1 - d, o), face, Precision::Confusion());
  builder.Range(edge, std::min(from, to), std::max(from, to));
  builder.Degenerated(edge, Standard_True);
  builder.Add(edge, vertex.Oriented(TopAbs_FORWARD));
  builder.Add(edge, vertex.Oriented(TopAbs_REVERSED));
  return TopoDS::Edge(edge.Oriented(to > from ? TopAbs_FORWARD : TopAbs_REVERSED));
}

TopologyReader::TopologyReader(const RecordAccess& records) : m_made(new Made(records)) {}

TopologyReader::~TopologyReader() = default;

ShellResult TopologyReader::shell(long shell, bool closed, TopoDS_Shell& made) {
  const RecordAccess& records = m_made->records;
  long face = -1;
  if (!records.pointerAt(shell, 2, face) || !records.isNull(shell, 1))
    return ShellResult::kNotTaken;
  BRep_Builder& build = m_made->builder;
  TopoDS_Shell result;
  build.MakeShell(result);
  // How often the faces use each edge, each way.
  std::map<long, int[2]> uses;
  size_t faces = 0;
  for (; face >= 0; ++faces) {
    TopoDS_Face made;
    if (faces > records.count())
      return ShellResult::kNotTaken;
    const ShellResult status = m_made->face(face, made, uses);
    if (status != ShellResult::kMade)
      return status;
    build.Add(result, made);
    if (!records.pointerAt(face, 0, face))
      return ShellResult::kNotTaken;
  }
  if (faces == 0)
    return ShellResult::kNotTaken;
  // A solid's edges each bound two faces, once each way; a sheet's one or two.
  for (const auto& [edge, count] : uses)
    if (closed ? count[0] != 1 || count[1] != 1 : count[0] > 1 || count[1] > 1)
      return ShellResult::kNotTaken;
  for (const auto& [edge, count] : uses) {
    const Made::MadeEdge& madeEdge = m_made->edges[m_made->edgeAt[edge]];
    if (madeEdge.projected) {
      build.SameParameter(madeEdge.edge, Standard_False);
      BRepLib::SameParameter(madeEdge.edge, madeEdge.tolerance);
    }
    if (madeEdge.tolerance <= Precision::Confusion())
      continue;
    build.UpdateEdge(madeEdge.edge, madeEdge.tolerance);
    for (TopoDS_Iterator vertex(madeEdge.edge); vertex.More(); vertex.Next())
      if (BRep_Tool::Tolerance(TopoDS::Vertex(vertex.Value())) < madeEdge.tolerance)
        build.UpdateVertex(TopoDS::Vertex(vertex.Value()), madeEdge.tolerance);
  }
  result.Closed(closed || BRep_Tool::IsClosed(result));
  made = result;
  return ShellResult::kMade;
}

}  // namespace acis
}  // namespace zmod
