/*
 * Builds the solid between a flat face and its tapered copy, with one ruled wall for each profile
 * edge. A wall starts from two spline fits of its edge, at level 0 and level 1, over one shared
 * parameter range, so a surface point (u, v) stands for edge parameter u at level v. The wall's
 * sides are therefore drawn as curves in that (u, v) plane. The top edges of the walls are chained
 * into the wires of the end face, and start face, walls and end face are sewn into the shell of
 * the solid. The first step that fails ends the work and leaves the output shape unassigned.
 */
#include "TaperedSolid.h"

#include "ModelerGuard.h"

#include <Adaptor3d_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepLib.hxx>
#include <Geom2dAPI_Interpolate.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Line.hxx>
#include <GeomConvert_ApproxCurve.hxx>
#include <GeomFill.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <TColStd_HArray1OfBoolean.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_Array1OfVec2d.hxx>
#include <TColgp_HArray1OfPnt2d.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>

namespace zmod {

namespace {

// How closely the ruled walls follow the edges and their moved copies.
constexpr double kFitTolerance = 1e-9;

// An edge carried to a level of the extrusion, as a curve to approximate;
// its pieces break where the edge's own curve does.
class CarriedEdge : public Adaptor3d_Curve {
 public:
  // Only knots strictly inside the range become breaks. Where a mitre widens the range, the
  // spline's own end knot falls inside and counts too: knots 0, 1, 2 over the range -0.1 to 2 give
  // the breaks -0.1, 0, 1, 2, which are three pieces. A curve that is not itself a B-spline is one
  // piece.
  CarriedEdge(const TaperedLoops& loops, const TaperedEdge& edge, double level, double first, double last)
      : m_loops(loops), m_edge(edge), m_level(level), m_first(first), m_last(last) {
    m_breaks.push_back(first);
    if (const Handle(Geom_BSplineCurve) spline = Handle(Geom_BSplineCurve)::DownCast(edge.curve)) {
      for (int i = 1; i <= spline->NbKnots(); ++i) {
        if (spline->Knot(i) > first && spline->Knot(i) < last)
          m_breaks.push_back(spline->Knot(i));
      }
    }
    m_breaks.push_back(last);
  }
  Standard_Real FirstParameter() const override { return m_first; }
  Standard_Real LastParameter() const override { return m_last; }
  GeomAbs_Shape Continuity() const override { return m_breaks.size() > 2 ? GeomAbs_C0 : GeomAbs_CN; }
  // The same pieces are reported whatever continuity is asked for.
  Standard_Integer NbIntervals(const GeomAbs_Shape) const override {
    return static_cast<int>(m_breaks.size()) - 1;
  }
  // The array needs room for one value more than NbIntervals returns; it is filled from its own
  // lower bound.
  void Intervals(TColStd_Array1OfReal& breaks, const GeomAbs_Shape) const override {
    for (size_t i = 0; i < m_breaks.size(); ++i)
      breaks(breaks.Lower() + static_cast<int>(i)) = m_breaks[i];
  }
  // The trimmed copy works out its breaks afresh for the new range and refers to the same loops
  // and edge; the tolerance argument is ignored.
  Handle(Adaptor3d_Curve) Trim(const Standard_Real first, const Standard_Real last, const Standard_Real) const override {
    return new CarriedEdge(m_loops, m_edge, m_level, first, last);
  }
  Standard_Boolean IsClosed() const override { return Standard_False; }
  Standard_Boolean IsPeriodic() const override { return Standard_False; }
  gp_Pnt Value(const Standard_Real u) const override { return m_loops.pointAt(m_edge, u, m_level); }
  void D0(const Standard_Real u, gp_Pnt& point) const override { point = Value(u); }
  void D1(const Standard_Real u, gp_Pnt& point, gp_Vec& rate) const override {
    point = m_loops.pointAt(m_edge, u, m_level, &rate);
  }
  // Estimated from the speed at the middle of the range only. With no speed there, the distance
  // itself is returned, which avoids a division by zero.
  Standard_Real Resolution(const Standard_Real distance) const override {
    gp_Vec rate;
    m_loops.pointAt(m_edge, 0.5 * (m_first + m_last), m_level, &rate);
    return rate.Magnitude() > 0.0 ? distance / rate.Magnitude() : distance;
  }

 private:
  // Held by reference, so the loops and the edge must outlive this adaptor and its trimmed copies.
  const TaperedLoops& m_loops;
  const TaperedEdge& m_edge;
  double m_level, m_first, m_last;
  std::vector<double> m_breaks;
};

// The edge carried to the level as a spline of the same parameter, within
// the tolerance.
Handle(Geom_BSplineCurve) carriedCurve(const TaperedLoops& loops, const TaperedEdge& edge, double level, double first,
                                       double last, double tolerance) {
  Handle(Adaptor3d_Curve) carried = new CarriedEdge(loops, edge, level, first, last);
  GeomConvert_ApproxCurve approximation(carried, tolerance, GeomAbs_C1, 1000, 9);
  // An approximation can have a result that misses the tolerance, so the error is checked as well.
  // Written as a negated comparison, the test also turns away an error that is not a number.
  if (!approximation.HasResult() || !(approximation.MaxError() <= tolerance))
    return Handle(Geom_BSplineCurve)();
  return approximation.Curve();
}

// The curve (parameter, level) through the end of the edge at each level.
Handle(Geom2d_Curve) sidePcurve(const std::vector<double>& at, const std::vector<double>& rate, bool smooth) {
  // At a smooth joint the end keeps its parameter at every level, so the side is a straight line
  // in v. Its direction has unit length, which makes the line's parameter equal to the level, as
  // in the interpolated case below.
  if (smooth)
    return new Geom2d_Line(gp_Pnt2d(at.front(), 0.0), gp_Dir2d(0.0, 1.0));
  const int count = static_cast<int>(at.size());
  Handle(TColgp_HArray1OfPnt2d) points = new TColgp_HArray1OfPnt2d(1, count);
  Handle(TColStd_HArray1OfReal) levels = new TColStd_HArray1OfReal(1, count);
  TColgp_Array1OfVec2d tangents(1, count);
  Handle(TColStd_HArray1OfBoolean) given = new TColStd_HArray1OfBoolean(1, count);
  for (int k = 0; k < count; ++k) {
    // Needs at least two entries. With 33 of them, entry k = 8 lies at level 8 / 32 = 0.25.
    const double level = static_cast<double>(k) / (count - 1);
    points->SetValue(k + 1, gp_Pnt2d(at[k], level));
    levels->SetValue(k + 1, level);
    // The curve's parameter is the level itself, so the second coordinate changes at rate 1 and
    // the first at the given rate.
    tangents(k + 1) = gp_Vec2d(rate[k], 1.0);
    given->SetValue(k + 1, Standard_True);
  }
  Geom2dAPI_Interpolate interpolate(points, levels, Standard_False, 1e-12);
  // The last argument turns off rescaling of the tangents, which are true derivatives here and
  // must be kept as they are.
  interpolate.Load(tangents, given, Standard_False);
  interpolate.Perform();
  if (!interpolate.IsDone())
    return Handle(Geom2d_Curve)();
  return Handle(Geom2d_Curve)(interpolate.Curve());
}

// The edge is first made from its curve on the surface alone, so its 3D curve has to be computed
// before the edge can be joined to others. A null edge reports failure of either step.
TopoDS_Edge edgeOn(const Handle(Geom2d_Curve)& pcurve, const Handle(Geom_Surface)& surface, double from, double to,
                   double tolerance) {
  BRepBuilderAPI_MakeEdge maker(pcurve, surface, from, to);
  if (!maker.IsDone())
    return TopoDS_Edge();
  TopoDS_Edge edge = maker.Edge();
  if (!BRepLib::BuildCurves3d(edge, tolerance))
    return TopoDS_Edge();
  return edge;
}

// One wall: the ruled surface of the edge, bounded below by the edge,
// above by its moved copy and on each side by the joint's path. Its top
// edge goes to top.
OdResult wallOf(const TaperedLoops& loops, const TaperedEdge& edge, double scale, TopoDS_Face& wall,
                TopoDS_Edge& top) {
  // The range must cover the edge and its ends at every level, because a mitre can move an end
  // outward part of the way up.
  const double from = std::min(edge.first, *std::min_element(edge.startAt.begin(), edge.startAt.end()));
  const double to = std::max(edge.last, *std::max_element(edge.endAt.begin(), edge.endAt.end()));
  // A little more where a mitre runs past the edge, so that the side
  // curves stay on the surface.
  const double margin = 1e-4 * (edge.last - edge.first);
  // An edge over 0 to 10 whose start moves to -0.5 has a margin of 0.001, so low becomes -0.501.
  // An end that never passes the edge keeps its exact limit.
  const double low = from < edge.first ? from - margin : from;
  const double high = to > edge.last ? to + margin : to;
  const double tolerance = kFitTolerance * scale;
  // Both fits take the same low and high, so that equal parameters on them belong to the same
  // point of the edge and the rulings join matching points.
  const Handle(Geom_BSplineCurve) base = carriedCurve(loops, edge, 0.0, low, high, tolerance);
  const Handle(Geom_BSplineCurve) moved = carriedCurve(loops, edge, 1.0, low, high, tolerance);
  if (base.IsNull() || moved.IsNull())
    return eGeneralModelingFailure;
  const Handle(Geom_Surface) surface = GeomFill::Surface(base, moved);
  const Handle(Geom2d_Curve) left = sidePcurve(edge.startAt, edge.startRate, edge.smoothStart);
  const Handle(Geom2d_Curve) right = sidePcurve(edge.endAt, edge.endRate, edge.smoothEnd);
  if (surface.IsNull() || left.IsNull() || right.IsNull())
    return eGeneralModelingFailure;
  // Looser than the fit and tighter than the sewing: at scale 50 the fit is held to 5e-8, the
  // edges to 5e-6 and the sewing to 5e-5.
  const double edgeTolerance = 1e-7 * scale;
  // The line starts at u = 0 with unit direction, so its parameters are the edge's own and the end
  // values can be passed straight in.
  const TopoDS_Edge bottomEdge = edgeOn(new Geom2d_Line(gp_Pnt2d(0.0, 0.0), gp_Dir2d(1.0, 0.0)), surface,
                                        edge.startAt.front(), edge.endAt.front(), edgeTolerance);
  const TopoDS_Edge topEdge = edgeOn(new Geom2d_Line(gp_Pnt2d(0.0, 1.0), gp_Dir2d(1.0, 0.0)), surface,
                                     edge.startAt.back(), edge.endAt.back(), edgeTolerance);
  const TopoDS_Edge leftEdge = edgeOn(left, surface, 0.0, 1.0, edgeTolerance);
  const TopoDS_Edge rightEdge = edgeOn(right, surface, 0.0, 1.0, edgeTolerance);
  if (bottomEdge.IsNull() || topEdge.IsNull() || leftEdge.IsNull() || rightEdge.IsNull())
    return eGeneralModelingFailure;
  // Each added edge must touch the wire so far. Bottom, right, top backwards and left backwards
  // run counterclockwise in (u, v), which keeps the face on the side of the surface's normal.
  BRepBuilderAPI_MakeWire boundary;
  boundary.Add(bottomEdge);
  boundary.Add(rightEdge);
  boundary.Add(TopoDS::Edge(topEdge.Reversed()));
  boundary.Add(TopoDS::Edge(leftEdge.Reversed()));
  if (!boundary.IsDone())
    return eGeneralModelingFailure;
  BRepBuilderAPI_MakeFace face(surface, boundary.Wire(), Standard_True);
  if (!face.IsDone())
    return eGeneralModelingFailure;
  wall = face.Face();
  // Handed out unreversed, running the way of the loop, so that the caller can chain the top edges
  // in loop order.
  top = topEdge;
  return eOk;
}

}  // namespace

OdResult ruledTaperedSolid(const TopoDS_Face& face, const TaperedLoops& loops, TopoDS_Shape& solid) {
  return guarded([&] {
    const double scale = std::max(1.0, loops.size());
    // A wall's normal is the edge's direction crossed with the travel. With the loops' normal
    // along +z, an edge along +x has its material towards +y; rising gives x cross z = -y, which
    // is outward, while travel along -z gives +y, which is inward. Downward travel therefore needs
    // the walls reversed.
    const bool downwards = loops.direction().Dot(gp_Vec(loops.normal())) < 0.0;
    BRepBuilderAPI_Sewing sewing(1e-6 * scale);
    // The face looks away from the solid: against the direction of travel.
    TopoDS_Face bottom = face;
    BRepAdaptor_Surface plane(face);
    // The plane's axis takes no account of the face's orientation, so that is applied separately.
    // Only the local copy of the face is flipped.
    gp_Dir faceNormal = plane.Plane().Axis().Direction();
    if (face.Orientation() == TopAbs_REVERSED)
      faceNormal.Reverse();
    if (gp_Vec(faceNormal).Dot(loops.direction()) > 0.0)
      bottom.Reverse();
    sewing.Add(bottom);

    const gp_Pnt topOrigin = plane.Plane().Location().Translated(loops.direction());
    // The end face looks along the travel, away from the solid. It starts without bounds and is
    // limited by the wires added below, the outer loop first and then the holes.
    gp_Pln topPlane(topOrigin, downwards ? loops.normal().Reversed() : loops.normal());
    BRepBuilderAPI_MakeFace topFace(topPlane);
    for (const std::vector<TaperedEdge>& loop : loops.loops()) {
      BRepBuilderAPI_MakeWire topLoop;
      for (const TaperedEdge& edge : loop) {
        TopoDS_Face wall;
        TopoDS_Edge top;
        const OdResult status = wallOf(loops, edge, scale, wall, top);
        if (status != eOk)
          return status;
        // The surface faces outwards when the loop rises along the normal.
        sewing.Add(downwards ? wall.Reversed() : wall);
        topLoop.Add(top);
      }
      if (!topLoop.IsDone())
        return eGeneralModelingFailure;
      // Reversed together with the plane's normal, so that the material stays on the left of the
      // wire.
      TopoDS_Wire wire = topLoop.Wire();
      if (downwards)
        wire.Reverse();
      topFace.Add(wire);
    }
    if (!topFace.IsDone())
      return eGeneralModelingFailure;
    sewing.Add(topFace.Face());
    sewing.Perform();
    const TopoDS_Shape sewn = sewing.SewedShape();
    // Sewing that leaves separate pieces gives something other than a single shell, and that
    // counts as failure.
    if (sewn.IsNull() || sewn.ShapeType() != TopAbs_SHELL)
      return eGeneralModelingFailure;
    BRepBuilderAPI_MakeSolid maker(TopoDS::Shell(sewn));
    if (!maker.IsDone())
      return eGeneralModelingFailure;
    solid = maker.Solid();
    return eOk;
  });
}

}  // namespace zmod
