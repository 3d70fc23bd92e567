/*
 * Turns profiles about an axis with Open CASCADE's revolution and measures beforehand how a
 * profile lies to that axis. revolveEntity is the way in from a drawing entity: the options check
 * it first, then the angle is limited, the profile taken from it, and revolveProfile builds the
 * shape. revolveProfile picks faces for a solid or wires for a surface, turns them to the start
 * angle and sweeps them. relateToAxis stands apart from that path: it samples the profile's edges
 * and judges crossing or touching, which revolveProfile does not test itself.
 */
#include "Revolution.h"

#include "ModelerGuard.h"
#include "PrimitiveFrame.h"
#include "ShapeGeometry.h"

#include <drawing/DbRevolveOptions.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <Bnd_Box.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <BRep_Tool.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zmod {

namespace {

// Two pi in radians, the most a revolution may turn either way.
constexpr double kRevolutionFullTurn = 6.283185307179586;
// A distance in drawing units. revolutionFaces takes it as it stands; relateToAxis uses it as the
// floor of a tolerance that grows with the profile.
constexpr double kRevolutionOnAxis = 1e-9;
constexpr int kRevolutionSamplesPerEdge = 64;

// Points along each edge, evenly spaced in the curve's parameter rather than in length, both ends
// included: 64 steps give 65 points. An edge that two faces share may be visited twice, which does
// no harm to the smallest and largest values taken from the points.
std::vector<gp_Pnt> revolutionSamples(const TopoDS_Shape& shape) {
  std::vector<gp_Pnt> points;
  for (TopExp_Explorer edge(shape, TopAbs_EDGE); edge.More(); edge.Next()) {
    BRepAdaptor_Curve curve(TopoDS::Edge(edge.Current()));
    const double first = curve.FirstParameter();
    const double last = curve.LastParameter();
    for (int i = 0; i <= kRevolutionSamplesPerEdge; ++i)
      points.push_back(curve.Value(first + (last - first) * i / kRevolutionSamplesPerEdge));
  }
  return points;
}

// The ends of an open wire (the first and last vertex).
bool openWireEnds(const TopoDS_Shape& shape, gp_Pnt& first, gp_Pnt& last) {
  // Only a single wire has ends here; for other shapes the answer is false and both points stay as
  // they were.
  if (shape.ShapeType() != TopAbs_WIRE)
    return false;
  TopoDS_Vertex v1, v2;
  TopExp::Vertices(TopoDS::Wire(shape), v1, v2);
  // A wire whose edges form no simple chain gives null vertices, and BRep_Tool::Pnt needs real
  // ones.
  if (v1.IsNull() || v2.IsNull())
    return false;
  first = BRep_Tool::Pnt(v1);
  last = BRep_Tool::Pnt(v2);
  return true;
}

// Revolving raises the dimension by one, so wires are handed over to get faces; faces would come
// out as solids.
TopoDS_Shape revolutionOutline(const Profile& profile) {
  if (profile.shape.ShapeType() == TopAbs_WIRE)
    return profile.shape;
  return compoundOf(partsOf(profile.shape, TopAbs_WIRE));
}

// The faces a solid is revolved from: a closed flat profile's own, or an
// open profile closed by the piece of axis between its ends.
OdResult revolutionFaces(const Profile& profile, const gp_Ax1& axis, TopoDS_Shape& faces) {
  if (profile.closed && profile.planarity == OdDb::kPlanar && !profile.faces.IsNull()) {
    faces = profile.faces;
    return eOk;
  }
  gp_Pnt first, last;
  // Ends that coincide leave no piece of axis to close the profile along.
  if (profile.closed || !openWireEnds(profile.shape, first, last) || first.Distance(last) <= kRevolutionOnAxis)
    return eNotApplicable;
  const gp_Lin line(axis);
  if (line.Distance(first) > kRevolutionOnAxis || line.Distance(last) > kRevolutionOnAxis)
    return eNotApplicable;
  BRepBuilderAPI_MakeWire wire(TopoDS::Wire(profile.shape));
  // Runs from the last point back to the first, so that the added edge continues the wire and
  // closes it.
  wire.Add(BRepBuilderAPI_MakeEdge(last, first).Edge());
  if (!wire.IsDone())
    return eNotApplicable;
  // Standard_True accepts flat wires only, so an open profile that leaves its plane is refused
  // here.
  BRepBuilderAPI_MakeFace face(wire.Wire(), Standard_True);
  if (!face.IsDone())
    return eNotApplicable;
  faces = face.Face();
  return eOk;
}

}  // namespace

bool revolveAngle(double requested, double& angle) {
  // Finiteness is tested first because a NaN compares false with everything and would pass the
  // second test.
  if (!std::isfinite(requested) || std::fabs(requested) < 1e-12)
    return false;
  // For example 7.0 becomes 6.283185307179586 and -10.0 becomes the same with a minus sign; 1.5
  // stays as it is.
  angle = std::max(-kRevolutionFullTurn, std::min(kRevolutionFullTurn, requested));
  return true;
}

OdResult relateToAxis(const Profile& profile, const gp_Ax1& axis, AxisRelation& relation) {
  return guarded([&] {
    const std::vector<gp_Pnt> points = revolutionSamples(profile.shape);
    if (points.empty())
      return eDegenerateGeometry;
    const gp_Lin line(axis);
    const gp_Dir along = axis.Direction();
    double farthest = 0.0;
    for (const gp_Pnt& point : points)
      farthest = std::max(farthest, line.Distance(point));
    if (farthest <= kRevolutionOnAxis)
      return eDegenerateGeometry;
    // Rounding grows with the distance from the axis: a farthest point at 1000 gives 1e-6, one at
    // 0.5 keeps the floor of 1e-9.
    const double tolerance = std::max(kRevolutionOnAxis, farthest * 1e-9);

    AxisRelation made;
    gp_Pnt first, last;
    if (!profile.closed && openWireEnds(profile.shape, first, last))
      made.endsOnAxis = line.Distance(first) <= tolerance && line.Distance(last) <= tolerance;

    // In a plane through the axis the profile must keep to one side of it.
    const bool inAxisPlane = profile.planarity == OdDb::kPlanar &&
                             std::fabs(gp_Vec(profile.normal).Dot(gp_Vec(along))) <= 1e-9 &&
                             std::fabs(gp_Vec(axis.Location(), profile.point).Dot(gp_Vec(profile.normal))) <= tolerance;
    if (inAxisPlane) {
      // Lies in the profile's plane, square to the axis, with length one, so the products below
      // are signed distances from the axis.
      const gp_Vec side = gp_Vec(profile.normal).Crossed(gp_Vec(along));
      double lowest = 0.0, highest = 0.0;
      for (const gp_Pnt& point : points) {
        const double s = gp_Vec(axis.Location(), point).Dot(side);
        lowest = std::min(lowest, s);
        highest = std::max(highest, s);
      }
      // Both extremes start at 0, so a profile that only touches the axis passes: distances from 0
      // to 3 are accepted, from -2 to 3 refused.
      if (lowest < -tolerance && highest > tolerance)
        return eInvalidInput;
    } else {
      // Out of such a plane only the ends of an open profile may touch it.
      for (const gp_Pnt& point : points) {
        if (line.Distance(point) > tolerance)
          continue;
        // A closed profile has no ends, so out of an axis plane any sample on the axis refuses it.
        const bool isEnd = !profile.closed && openWireEnds(profile.shape, first, last) &&
                           (point.Distance(first) <= tolerance || point.Distance(last) <= tolerance);
        if (!isEnd)
          return eInvalidInput;
      }
    }
    relation = made;
    return eOk;
  });
}

namespace {

// Whether the profile keeps its size in what it sweeps about the axis
// against the rounding of where that lies: about an axis a million
// million times its size away the kernel made a solid of no volume.
bool keepsItsSizeAbout(const TopoDS_Shape& profile, const gp_Ax1& axis) {
  Bnd_Box box;
  BRepBndLib::Add(profile, box, Standard_False);
  // Nothing to measure; the steps that follow decide about an empty shape.
  if (box.IsVoid())
    return true;
  double xMin = 0, yMin = 0, zMin = 0, xMax = 0, yMax = 0, zMax = 0;
  box.Get(xMin, yMin, zMin, xMax, yMax, zMax);
  const gp_Lin line(axis);
  double farthest = 0.0, widest = 0.0;
  for (const double x : {xMin, xMax})
    for (const double y : {yMin, yMax})
      for (const double z : {zMin, zMax}) {
        const gp_Pnt corner(x, y, z);
        // Distance from a point or a line is largest at a corner of a box, so the eight corners
        // bound the whole profile.
        farthest = std::max(farthest, corner.XYZ().Modulus());
        widest = std::max(widest, line.Distance(corner));
      }
  // Every point swept lies within this of the origin.
  const double reach = farthest + 2.0 * widest;
  // With a box one unit each way and an axis 1e12 away, reach is over 2e12 and the limit over 2,
  // more than the diagonal of 1.73: refused. At 1000 away the limit is only about 2e-9.
  return reach <= kMaxPrimitiveSize && std::sqrt(box.SquareExtent()) > reach * 1e-12;
}

}  // namespace

OdResult revolveProfile(const Profile& profile, const gp_Ax1& axis, double angle, double startAngle, bool toSolid,
                        TopoDS_Shape& result) {
  return guarded([&] {
    if (!keepsItsSizeAbout(profile.shape, axis))
      return eInvalidInput;
    TopoDS_Shape base;
    if (toSolid) {
      const OdResult status = revolutionFaces(profile, axis, base);
      if (status != eOk)
        return status;
    } else {
      base = revolutionOutline(profile);
    }
    // The turn is made on a copy, so the shape held by the profile keeps its place.
    if (std::fabs(startAngle) > 1e-12) {
      gp_Trsf turn;
      turn.SetRotation(axis, startAngle);
      base = BRepBuilderAPI_Transform(base, turn, Standard_True).Shape();
    }
    // The kernel turns one way; a negative angle turns about the reversed axis.
    const gp_Ax1 about = angle < 0.0 ? axis.Reversed() : axis;
    BRepPrimAPI_MakeRevol revol(base, about, std::fabs(angle), Standard_True);
    if (!revol.IsDone())
      return eGeneralModelingFailure;
    result = revol.Shape();
    return eOk;
  });
}

OdResult revolveEntity(OdDbEntity* entity, const OdGePoint3d& axisPnt, const OdGeVector3d& axisDir, double revAngle,
                       double startAngle, OdDbRevolveOptions& options, bool toSolid, TopoDS_Shape& result) {
  bool closed = false, endsOnAxis = false, planar = false;
  OdResult status = options.checkRevolveCurve(entity, axisPnt, axisDir, closed, endsOnAxis, planar);
  if (status != eOk)
    return status;
  double angle = 0.0;
  // The start angle only has to be finite: zero is fine, and it is not limited to a full turn.
  if (!revolveAngle(revAngle, angle) || !std::isfinite(startAngle))
    return eInvalidInput;
  Profile profile;
  status = profileOf(entity, profile);
  if (status != eOk)
    return status;
  // gp_Dir scales the vector to length one and cannot be made from a zero vector.
  const gp_Ax1 axis(toPnt(axisPnt), gp_Dir(toVec(axisDir)));
  return revolveProfile(profile, axis, angle, startAngle, toSolid, result);
}

}  // namespace zmod
