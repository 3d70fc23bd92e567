/*
 * Turns drawing curves into kernel edges, joins edges into wires, and turns edges back into
 * drawing curves. On the way in, curveEdges picks a conversion by the entity's class; polylines
 * are exploded and their pieces sent through curveEdges again, while curves without a conversion
 * of their own go by way of a spline. chainEdges then orders and turns loose edges so that they
 * run head to tail. On the way back, curveFromEdge makes lines, circles, arcs and ellipses
 * directly and takes other shapes through splineOfEdge. Whether two ends meet is judged by the
 * same tolerance, kJoinTol, in both directions.
 */
#include "CurveEdges.h"

#include "ModelerGuard.h"
#include "PrimitiveFrame.h"
#include "ShapeGeometry.h"

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbSpline.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GeomConvert.hxx>
#include <GeomLib.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom2d_Curve.hxx>
#include <TopLoc_Location.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>

#include <algorithm>
#include <cmath>

namespace zmod {

namespace {

// Ends closer than this meet.
constexpr double kJoinTol = 1e-6;
// Derivatives this close (relative to their size) meet smoothly.
constexpr double kSmoothJoin = 1e-7;

// A refusal by the kernel counts as degenerate geometry, the one status that explodedEdges passes
// over instead of giving up.
OdResult appendEdge(BRepBuilderAPI_MakeEdge&& maker, std::vector<TopoDS_Edge>& edges) {
  if (!maker.IsDone())
    return eDegenerateGeometry;
  edges.push_back(maker.Edge());
  return eOk;
}

// Whether the curve turns or changes pace at its knot (index): the
// derivatives of the pieces on either side differ there.
bool isKink(const Handle(Geom_BSplineCurve)& curve, int knot) {
  // The index must be an interior knot, with a piece on either side. Naming the span for LocalD1
  // is what gives one-sided derivatives: the first call evaluates the piece that ends at the knot,
  // the second the piece that begins there, both at the same parameter.
  gp_Pnt point;
  gp_Vec before, after;
  curve->LocalD1(curve->Knot(knot), knot - 1, knot, point, before);
  curve->LocalD1(curve->Knot(knot), knot, knot + 1, point, after);
  const double scale = std::max(before.Magnitude(), after.Magnitude());
  // The vectors are compared whole, so a change of pace counts as well as a turn: (1, 0, 0)
  // against (2, 0, 0) differs by 1, far over 2e-7. If both derivatives vanish there is no
  // direction to compare, and the knot is taken as a kink.
  return scale <= 0.0 || (before - after).Magnitude() > kSmoothJoin * scale;
}

OdResult splineEdges(const OdDbSpline& spline, std::vector<TopoDS_Edge>& edges) {
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray points;
  OdGeDoubleArray knots, weights;
  double pointTol = 0.0, knotTol = 0.0;
  if (spline.getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTol, knotTol) != eOk)
    return eInvalidInput;
  const int count = static_cast<int>(points.length());
  // The knot list is the full one, with repeats: a cubic of 4 points needs 8 knots.
  if (count < 2 || static_cast<int>(knots.length()) != count + degree + 1)
    return eInvalidInput;
  TColgp_Array1OfPnt poles(1, count);
  TColStd_Array1OfReal poleWeights(1, count);
  for (int i = 0; i < count; ++i) {
    poles.SetValue(i + 1, toPnt(points[static_cast<unsigned>(i)]));
    poleWeights.SetValue(i + 1, rational ? weights[static_cast<unsigned>(i)] : 1.0);
  }
  // The modeler takes distinct knots with their multiplicities.
  std::vector<double> distinct;
  std::vector<int> multiplicities;
  for (const double knot : knots) {
    // Each knot is compared with the last distinct one: 0, 0, 0, 0, 1, 1, 1, 1 becomes the knots 0
    // and 1, each with multiplicity 4.
    if (!distinct.empty() && std::fabs(knot - distinct.back()) <= 1e-12) {
      ++multiplicities.back();
    } else {
      distinct.push_back(knot);
      multiplicities.push_back(1);
    }
  }
  TColStd_Array1OfReal knotValues(1, static_cast<int>(distinct.size()));
  TColStd_Array1OfInteger knotMults(1, static_cast<int>(distinct.size()));
  for (size_t i = 0; i < distinct.size(); ++i) {
    knotValues.SetValue(static_cast<int>(i) + 1, distinct[i]);
    // An end knot may have a multiplicity of degree + 1 at most, which is 4 for a cubic.
    knotMults.SetValue(static_cast<int>(i) + 1, std::min(multiplicities[i], degree + 1));
  }
  Handle(Geom_BSplineCurve) curve =
      rational ? new Geom_BSplineCurve(poles, poleWeights, knotValues, knotMults, degree)
               : new Geom_BSplineCurve(poles, knotValues, knotMults, degree);
  // One edge per smooth stretch: measures integrate badly across a kink.
  // A knot of full multiplicity need not be one: a helix is a chain of
  // pieces that meet smoothly, and splitting it there gave a thousand edges
  // that each carried the whole curve.
  std::vector<double> breaks{curve->FirstParameter()};
  // The end knots are left out: they are added as breaks anyway, and isKink needs a piece on both
  // sides. A knot of multiplicity below the degree keeps the first derivative continuous, so it
  // cannot be a kink and is not tested.
  for (int i = curve->FirstUKnotIndex() + 1; i < curve->LastUKnotIndex(); ++i) {
    if (curve->Multiplicity(i) >= degree && isKink(curve, i))
      breaks.push_back(curve->Knot(i));
  }
  breaks.push_back(curve->LastParameter());
  if (breaks.size() == 2)
    return appendEdge(BRepBuilderAPI_MakeEdge(curve, breaks[0], breaks[1]), edges);
  // Each stretch keeps only its own poles.
  for (size_t i = 0; i + 1 < breaks.size(); ++i) {
    // Segment cuts the curve in place, so each stretch works on a copy and leaves the whole curve
    // for the next one.
    Handle(Geom_BSplineCurve) stretch = Handle(Geom_BSplineCurve)::DownCast(curve->Copy());
    stretch->Segment(breaks[i], breaks[i + 1]);
    const OdResult status = appendEdge(BRepBuilderAPI_MakeEdge(stretch), edges);
    if (status != eOk)
      return status;
  }
  return eOk;
}

OdResult explodedEdges(const OdDbEntity& curve, std::vector<TopoDS_Edge>& edges) {
  OdRxObjectPtrArray pieces;
  if (curve.explode(pieces) != eOk)
    return eInvalidInput;
  for (const OdRxObjectPtr& piece : pieces) {
    const OdDbEntityPtr entity = OdDbEntity::cast(piece.get());
    // A list of its own for each piece, so that a skipped or failed piece adds nothing to edges.
    std::vector<TopoDS_Edge> pieceEdges;
    // A segment of no length (a repeated vertex) adds nothing.
    const OdResult status = curveEdges(entity.get(), pieceEdges);
    if (status == eDegenerateGeometry)
      continue;
    if (status != eOk)
      return status;
    edges.insert(edges.end(), pieceEdges.begin(), pieceEdges.end());
  }
  // When the pieces all had no length, the polyline itself is degenerate; success would hand the
  // caller an empty list.
  return edges.empty() ? eDegenerateGeometry : eOk;
}

// Converts by class, the particular ones first. The general OdDbCurve case has to stay last: taken
// earlier, it could turn a line or circle into a spline edge, which curveFromEdge would no longer
// give back as a line or circle.
OdResult curveEdgesUnguarded(const OdDbEntity* entity, std::vector<TopoDS_Edge>& edges) {
  if (const OdDbLinePtr line = OdDbLine::cast(entity)) {
    if (line->startPoint().isEqualTo(line->endPoint(), OdGeTol(kJoinTol)))
      return eDegenerateGeometry;
    return appendEdge(BRepBuilderAPI_MakeEdge(toPnt(line->startPoint()), toPnt(line->endPoint())), edges);
  }
  if (const OdDbCirclePtr circle = OdDbCircle::cast(entity)) {
    // Negated so that a NaN radius is refused as well; the arc and ellipse tests below do the
    // same.
    if (!(circle->radius() > 0.0))
      return eDegenerateGeometry;
    const gp_Circ geometry(gp_Ax2(toPnt(circle->center()), gp_Dir(toVec(circle->normal()))), circle->radius());
    return appendEdge(BRepBuilderAPI_MakeEdge(geometry), edges);
  }
  if (const OdDbArcPtr arc = OdDbArc::cast(entity)) {
    if (!(arc->radius() > 0.0) || !(arc->totalAngle() > 1e-12))
      return eDegenerateGeometry;
    OdGePoint3d start, end;
    arc->getStartPoint(start);
    arc->getEndPoint(end);
    // Axes made from a centre and a normal alone get an X direction of the kernel's choosing, so
    // the arc's own angles would not be parameters of this circle. The arc is therefore bounded by
    // its end points.
    const gp_Circ geometry(gp_Ax2(toPnt(arc->center()), gp_Dir(toVec(arc->normal()))), arc->radius());
    // The angle was found above to be more than nothing, so ends that meet stand for a whole turn,
    // which two coincident points could not tell from no arc.
    if (start.isEqualTo(end, OdGeTol(kJoinTol)))
      return appendEdge(BRepBuilderAPI_MakeEdge(geometry), edges);
    // The order of the points matters: the edge runs counter-clockwise about the normal from the
    // first to the second, and swapping them would give the other part of the circle.
    return appendEdge(BRepBuilderAPI_MakeEdge(geometry, toPnt(start), toPnt(end)), edges);
  }
  if (const OdDbEllipsePtr ellipse = OdDbEllipse::cast(entity)) {
    const double major = ellipse->majorRadius();
    const double minor = ellipse->minorRadius();
    if (!(minor > 0.0))
      return eDegenerateGeometry;
    // Here the X direction is the major axis, from which the kernel measures its parameters, so
    // the entity's start and end parameters can be used directly.
    const gp_Ax2 axes(toPnt(ellipse->center()), gp_Dir(toVec(ellipse->normal())), gp_Dir(toVec(ellipse->majorAxis())));
    const gp_Elips geometry(axes, major, minor);
    double start = ellipse->startParam();
    double end = ellipse->endParam();
    // Brings the end past the start by whole turns: a start of 5 and an end of 1 become 5 and
    // about 7.28. Equal parameters become a full turn and so give the closed ellipse below.
    while (end <= start)
      end += kTwoPi;
    if (end - start >= kTwoPi - 1e-12)
      return appendEdge(BRepBuilderAPI_MakeEdge(geometry), edges);
    return appendEdge(BRepBuilderAPI_MakeEdge(geometry, start, end), edges);
  }
  if (const OdDbSplinePtr spline = OdDbSpline::cast(entity))
    return splineEdges(*spline, edges);
  if (entity->isKindOf(OdDbPolyline::desc()) || entity->isKindOf(OdDb2dPolyline::desc()) ||
      entity->isKindOf(OdDb3dPolyline::desc()))
    return explodedEdges(*entity, edges);
  if (const OdDbCurvePtr curve = OdDbCurve::cast(entity)) {
    OdDbSpline* raw = nullptr;
    if (curve->getSpline(raw) != eOk || !raw)
      return eNotApplicable;
    // Attaching takes over the reference that getSpline handed out, so the temporary spline is
    // released when this block ends.
    const OdDbSplinePtr spline(raw, kOdRxObjAttach);
    return splineEdges(*spline, edges);
  }
  return eNotApplicable;
}

struct Ends {
  gp_Pnt first;
  gp_Pnt last;
};

// Gives the ends in the order the edge runs. The adaptor follows the underlying curve and takes no
// account of orientation, so a reversed edge has its ends swapped here.
Ends endsOf(const TopoDS_Edge& edge) {
  BRepAdaptor_Curve curve(edge);
  Ends ends{curve.Value(curve.FirstParameter()), curve.Value(curve.LastParameter())};
  if (edge.Orientation() == TopAbs_REVERSED)
    std::swap(ends.first, ends.last);
  return ends;
}

// The closest distance between segments p0-p1 and q0-q1.
double segmentDistance(const gp_Pnt& p0, const gp_Pnt& p1, const gp_Pnt& q0, const gp_Pnt& q1) {
  // Looks for s and t within 0 to 1 that bring p0 + d1 * s and q0 + d2 * t closest. a and e are
  // the squared lengths; at 1e-30 or less a segment is treated as a point, which keeps the
  // divisions below away from zero.
  const gp_Vec d1(p0, p1), d2(q0, q1), r(q0, p0);
  const double a = d1.Dot(d1), e = d2.Dot(d2), f = d2.Dot(r);
  double s = 0.0, t = 0.0;
  if (a <= 1e-30 && e <= 1e-30)
    return p0.Distance(q0);
  if (a <= 1e-30) {
    t = std::clamp(f / e, 0.0, 1.0);
  } else {
    const double c = d1.Dot(r);
    if (e <= 1e-30) {
      s = std::clamp(-c / a, 0.0, 1.0);
    } else {
      const double b = d1.Dot(d2);
      const double denom = a * e - b * b;
      // denom vanishes for parallel segments, where many pairs of points are equally close; s = 0
      // will then do as a start, and t is worked out from it.
      s = denom > 1e-30 ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
      t = (b * s + f) / e;
      // A t outside the segment is moved to the nearer end and s is found anew for that end. For P
      // from (0,0,0) to (2,0,0) and Q from (1,1,0) to (1,3,0), s = 0.5 and t = -0.5; t becomes 0,
      // s stays 0.5, and the distance is 1.
      if (t < 0.0) {
        t = 0.0;
        s = std::clamp(-c / a, 0.0, 1.0);
      } else if (t > 1.0) {
        t = 1.0;
        s = std::clamp((b - c) / a, 0.0, 1.0);
      }
    }
  }
  const gp_Pnt onP = p0.Translated(d1 * s);
  const gp_Pnt onQ = q0.Translated(d2 * t);
  return onP.Distance(onQ);
}

// Whether the edges lie within the range the kernel's arithmetic holds:
// past it squares overflow, and some of its algorithms (a face's
// properties, the search for a plane) crash instead of failing.
bool withinModelableRange(const std::vector<TopoDS_Edge>& edges) {
  Bnd_Box box;
  // The last argument has the box taken from the edges' geometry, not from a triangulation they
  // may carry.
  for (const TopoDS_Edge& edge : edges)
    BRepBndLib::Add(edge, box, Standard_False);
  return farthestCoordinate(box) <= kMaxPrimitiveSize;
}

}  // namespace

OdResult curveEdges(const OdDbEntity* curve, std::vector<TopoDS_Edge>& edges) {
  if (!curve)
    return eNotApplicable;
  // The new edges are collected here and added to the caller's list once everything has succeeded:
  // on failure that list is as it was, and on success what it already held stays in front.
  std::vector<TopoDS_Edge> made;
  const OdResult status = guarded([&] {
    const OdResult result = curveEdgesUnguarded(curve, made);
    return result == eOk && !withinModelableRange(made) ? eInvalidInput : result;
  });
  // A curve that the kernel fails on is reported to callers as bad input, like one out of range.
  if (status == eGeneralModelingFailure)
    return eInvalidInput;
  if (status != eOk)
    return status;
  edges.insert(edges.end(), made.begin(), made.end());
  return eOk;
}

// Joins edges into as few runs as the order of the list allows, adding to wires and closed in
// step. With A from 0 to 1, B from 2 to 1 and C from 2 to 3, A is the seed, B is added reversed
// and C as it is, giving one open wire from 0 to 3. Where several edges meet at a point, the first
// unused one in the list is taken.
OdResult chainEdges(const std::vector<TopoDS_Edge>& edges, std::vector<TopoDS_Wire>& wires,
                    std::vector<bool>& closed) {
  return guarded([&] {
    std::vector<Ends> ends;
    for (const TopoDS_Edge& edge : edges)
      ends.push_back(endsOf(edge));
    std::vector<bool> used(edges.size(), false);
    for (size_t seed = 0; seed < edges.size(); ++seed) {
      if (used[seed])
        continue;
      used[seed] = true;
      std::vector<TopoDS_Edge> chain{edges[seed]};
      gp_Pnt head = ends[seed].first;
      gp_Pnt tail = ends[seed].last;
      // Grow the tail, then the head, until no edge meets either.
      for (bool grown = true; grown && !head.IsEqual(tail, kJoinTol);) {
        grown = false;
        // The scan stops at the first edge that fits and starts over, because the head or tail has
        // moved and an edge passed over before may now meet it. Once head and tail meet, the chain
        // is finished, and a closed edge such as a full circle is never extended.
        for (size_t next = 0; next < edges.size() && !grown; ++next) {
          if (used[next])
            continue;
          TopoDS_Edge edge = edges[next];
          if (ends[next].first.IsEqual(tail, kJoinTol)) {
            tail = ends[next].last;
            chain.push_back(edge);
          } else if (ends[next].last.IsEqual(tail, kJoinTol)) {
            tail = ends[next].first;
            chain.push_back(TopoDS::Edge(edge.Reversed()));
          } else if (ends[next].last.IsEqual(head, kJoinTol)) {
            head = ends[next].first;
            chain.insert(chain.begin(), edge);
          } else if (ends[next].first.IsEqual(head, kJoinTol)) {
            head = ends[next].last;
            chain.insert(chain.begin(), TopoDS::Edge(edge.Reversed()));
          } else {
            continue;
          }
          used[next] = true;
          grown = true;
        }
      }
      BRepBuilderAPI_MakeWire wire;
      for (const TopoDS_Edge& edge : chain) {
        // The edges must come in chain order, since the maker refuses an edge that does not touch
        // the wire built so far.
        wire.Add(edge);
        if (!wire.IsDone())
          return eInvalidInput;
      }
      wires.push_back(wire.Wire());
      closed.push_back(head.IsEqual(tail, kJoinTol));
    }
    return eOk;
  });
}

namespace {

// The 3D curve of an edge that has only curves on surfaces: its curve on a
// plane carried into the plane, exactly; null when it lies on no plane.
Handle(Geom_Curve) curveFromPlanarPCurve(const TopoDS_Edge& edge, double& from, double& to) {
  Handle(Geom2d_Curve) pcurve;
  Handle(Geom_Surface) surface;
  TopLoc_Location location;
  // An edge may have curves on several surfaces. They are tried by index until one lies on a
  // plane; past the last one the call gives null handles, which ends the loop.
  for (int index = 1;; ++index) {
    BRep_Tool::CurveOnSurface(edge, pcurve, surface, location, from, to, index);
    if (pcurve.IsNull() || surface.IsNull())
      return Handle(Geom_Curve)();
    Handle(Geom_Surface) basis = surface;
    // A trimmed plane is not itself a Geom_Plane, so the surface beneath the trimming is what gets
    // tested.
    if (const Handle(Geom_RectangularTrimmedSurface) trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(basis))
      basis = trimmed->BasisSurface();
    if (const Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(basis)) {
      Handle(Geom_Curve) curve = GeomLib::To3d(plane->Position().Ax2(), pcurve);
      // The curve so far lies in the surface's own frame; the location carries it to where the
      // edge is.
      if (!curve.IsNull() && !location.IsIdentity())
        curve = Handle(Geom_Curve)::DownCast(curve->Transformed(location.Transformation()));
      return curve;
    }
  }
}

}  // namespace

Handle(Geom_BSplineCurve) splineOfEdge(const TopoDS_Edge& edge) {
  double from = 0.0, to = 0.0;
  Handle(Geom_Curve) base = BRep_Tool::Curve(edge, from, to);
  if (base.IsNull())
    base = curveFromPlanarPCurve(edge, from, to);
  if (base.IsNull())
    return Handle(Geom_BSplineCurve)();
  // An edge may use just part of its curve, so the curve is trimmed to the edge's range before
  // conversion. Reversing the result afterwards makes its poles run the way the edge does.
  Handle(Geom_BSplineCurve) spline = GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(base, from, to));
  if (!spline.IsNull() && edge.Orientation() == TopAbs_REVERSED)
    spline->Reverse();
  return spline;
}

// Returns a null pointer if no curve can be made. Lines and splines keep the direction of the
// edge; arcs and ellipses follow the underlying curve, counter-clockwise about its axis, whichever
// way the edge is turned.
OdDbEntityPtr curveFromEdge(const TopoDS_Edge& edge) {
  OdDbEntityPtr made;
  guarded([&] {
    if (BRep_Tool::Degenerated(edge))
      return eDegenerateGeometry;
    BRepAdaptor_Curve curve(edge);
    const Ends ends = endsOf(edge);
    const double first = curve.FirstParameter();
    const double last = curve.LastParameter();
    const bool loop = ends.first.IsEqual(ends.last, kJoinTol);
    switch (curve.GetType()) {
      case GeomAbs_Line: {
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(toPoint(ends.first));
        line->setEndPoint(toPoint(ends.last));
        made = line;
        return eOk;
      }
      case GeomAbs_Circle: {
        const gp_Circ circle = curve.Circle();
        OdDbCirclePtr full = OdDbCircle::createObject();
        full->setCenter(toPoint(circle.Location()));
        full->setNormal(toVector(circle.Axis().Direction().XYZ()));
        full->setRadius(circle.Radius());
        if (loop) {
          made = full;
          return eOk;
        }
        // The arc runs counter-clockwise about the circle's axis from the
        // point at the first parameter; the circle's parameters are the
        // arc's angles.
        double startAngle = 0.0, endAngle = 0.0;
        // The angles are asked of the drawing circle because the kernel's parameters start from
        // its own X direction, which need not be where the drawing's angles start. The points come
        // from the curve and not from ends, whose order a reversed edge swaps: that would give the
        // rest of the circle.
        full->getParamAtPoint(toPoint(curve.Value(first)), startAngle);
        full->getParamAtPoint(toPoint(curve.Value(last)), endAngle);
        OdDbArcPtr arc = OdDbArc::createObject();
        arc->setCenter(full->center());
        arc->setNormal(full->normal());
        arc->setRadius(full->radius());
        arc->setStartAngle(startAngle);
        arc->setEndAngle(endAngle);
        made = arc;
        return eOk;
      }
      case GeomAbs_Ellipse: {
        const gp_Elips ellipse = curve.Ellipse();
        OdDbEllipsePtr entity = OdDbEllipse::createObject();
        // The length of this vector carries the major radius, and the minor one is passed as a
        // ratio: radii 4 and 2 give a vector of length 4 and 0.5.
        const gp_Vec major = gp_Vec(ellipse.XAxis().Direction()) * ellipse.MajorRadius();
        const OdResult status =
            entity->set(toPoint(ellipse.Location()), toVector(ellipse.Axis().Direction().XYZ()),
                        toVector(major.XYZ()), ellipse.MinorRadius() / ellipse.MajorRadius());
        if (status != eOk)
          return status;
        // Both sides measure from the major axis, so the kernel's parameters carry over unchanged.
        // A closed ellipse keeps the range that set gave it.
        if (!loop) {
          entity->setStartParam(first);
          entity->setEndParam(last);
        }
        made = entity;
        return eOk;
      }
      default: {
        const Handle(Geom_BSplineCurve) spline = splineOfEdge(edge);
        if (spline.IsNull())
          return eDegenerateGeometry;
        OdGePoint3dArray points;
        OdGeDoubleArray knots, weights;
        for (int i = 1; i <= spline->NbPoles(); ++i) {
          points.append(toPoint(spline->Pole(i)));
          weights.append(spline->Weight(i));
        }
        // The reverse of the gathering in splineEdges: the drawing's spline lists a knot as often
        // as its multiplicity, so 0 and 1 with multiplicity 4 are written out as eight values.
        for (int i = 1; i <= spline->NbKnots(); ++i) {
          for (int m = 0; m < spline->Multiplicity(i); ++m)
            knots.append(spline->Knot(i));
        }
        OdDbSplinePtr entity = OdDbSpline::createObject();
        const bool rational = spline->IsRational();
        const OdResult status = entity->setNurbsData(spline->Degree(), rational, loop, false, points, knots,
                                                     rational ? weights : OdGeDoubleArray());
        if (status != eOk)
          return status;
        made = entity;
        return eOk;
      }
    }
  });
  return made;
}

// Follows the wire as a chain of straight segments and compares those that are not neighbours.
// Touching counts as crossing. The edges must come in the order they run along the wire, or the
// chain would jump between them.
bool wireCrossesItself(const TopoDS_Wire& wire) {
  bool crosses = false;
  guarded([&] {
    // Lines need their ends only; curves are followed closely.
    std::vector<gp_Pnt> points;
    double size = 0.0;
    for (TopExp_Explorer explorer(wire, TopAbs_EDGE); explorer.More(); explorer.Next()) {
      const TopoDS_Edge edge = TopoDS::Edge(explorer.Current());
      BRepAdaptor_Curve curve(edge);
      const int steps = curve.GetType() == GeomAbs_Line ? 1 : 64;
      const double first = curve.FirstParameter();
      const double last = curve.LastParameter();
      const bool reversed = edge.Orientation() == TopAbs_REVERSED;
      // Edges after the first skip their starting point, which repeats the last point of the edge
      // before; kept, it would make a segment of no length. A square of four lines thus gives 5
      // points and 4 segments.
      for (int i = points.empty() ? 0 : 1; i <= steps; ++i) {
        // A reversed edge is sampled from its last parameter back to its first, so that the points
        // go on from the edge before.
        const double t = static_cast<double>(reversed ? steps - i : i) / steps;
        points.push_back(curve.Value(first + (last - first) * t));
      }
    }
    for (const gp_Pnt& point : points)
      size = std::max(size, point.Distance(points.front()));
    // The tolerance grows with the wire: 1e-6 for a size of 1000, and 1e-9 for a size of 1 or
    // less.
    const double tol = std::max(1e-9, size * 1e-9);
    const size_t count = points.size();
    const bool loop = count > 2 && points.front().IsEqual(points.back(), kJoinTol);
    for (size_t i = 0; i + 1 < count && !crosses; ++i) {
      // Starts two on, because neighbouring segments share a point and would be at distance 0. In
      // the square, segments 0 and 2 and segments 1 and 3 are compared, while 0 and 3 are passed
      // over as the closing joint.
      for (size_t j = i + 2; j + 1 < count; ++j) {
        if (loop && i == 0 && j + 2 == count)
          continue;  // the first and last segments meet at the closing joint
        if (segmentDistance(points[i], points[i + 1], points[j], points[j + 1]) <= tol) {
          crosses = true;
          break;
        }
      }
    }
    return eOk;
  });
  return crosses;
}

// Stops with false at the first edge that gives no curve, a degenerated one included; pieces then
// still holds the curves added before it. The new curves take their properties from owner.
bool boundaryCurves(const TopoDS_Shape& shape, const OdDbEntity& owner, OdRxObjectPtrArray& pieces) {
  for (TopExp_Explorer edge(shape, TopAbs_EDGE); edge.More(); edge.Next()) {
    OdDbEntityPtr curve = curveFromEdge(TopoDS::Edge(edge.Current()));
    if (curve.isNull())
      return false;
    curve->setPropertiesFrom(&owner);
    pieces.append(curve);
  }
  return true;
}

}  // namespace zmod
