#include "Profile.h"
#include "PathPlacement.h"

#include "CurveEdges.h"
#include "FaceIntegrals.h"
#include "ModelerGuard.h"
#include "ShapeGeometry.h"
#include "Sheet.h"

#include <drawing/DbCurve.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSurface.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepLib_FindSurface.hxx>
#include <GProp_GProps.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Plane.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Lin.hxx>

#include <vector>

namespace zmod {

namespace {

double lengthOf(const TopoDS_Shape& shape) {
  return lineIntegrals(shape).Mass();
}

// A curve no longer than this is a point: no profile, no path.
bool tooShort(double length) {
  return !(length > 1e-10);
}

// All edges on one line: the wire's line, else false.
bool isLinear(const TopoDS_Wire& wire, gp_Lin& line) {
  bool first = true;
  for (TopExp_Explorer explorer(wire, TopAbs_EDGE); explorer.More(); explorer.Next()) {
    BRepAdaptor_Curve curve(TopoDS::Edge(explorer.Current()));
    if (curve.GetType() != GeomAbs_Line)
      return false;
    const gp_Lin edgeLine = curve.Line();
    if (first) {
      line = edgeLine;
      first = false;
    } else if (!line.Direction().IsParallel(edgeLine.Direction(), 1e-9) ||
               line.Distance(edgeLine.Location()) > 1e-7) {
      return false;
    }
  }
  return !first;
}

// Within this distance of a plane a curve lies in it (as the kernel's
// search for a plane is told).
constexpr double kPlaneTolerance = 1e-7;

bool pointInPlane(const gp_Pnt& point, const gp_Pln& plane) {
  return plane.Distance(point) <= kPlaneTolerance;
}

// Whether each edge of the wire lies in the plane, told from its curve's
// kind: a line's ends, a conic's centre and axis, a spline's poles (the
// curve lies within their hull). False for any other curve, and for one
// that is not in the plane.
bool liesIn(const TopoDS_Wire& wire, const gp_Pln& plane) {
  const gp_Dir& normal = plane.Axis().Direction();
  constexpr double kAngular = 1e-9;
  bool any = false;
  for (TopExp_Explorer explorer(wire, TopAbs_EDGE); explorer.More(); explorer.Next()) {
    any = true;
    const BRepAdaptor_Curve curve(TopoDS::Edge(explorer.Current()));
    switch (curve.GetType()) {
      case GeomAbs_Line:
        if (!pointInPlane(curve.Value(curve.FirstParameter()), plane) ||
            !pointInPlane(curve.Value(curve.LastParameter()), plane))
          return false;
        break;
      case GeomAbs_Circle:
        if (!curve.Circle().Axis().Direction().IsParallel(normal, kAngular) ||
            !pointInPlane(curve.Circle().Location(), plane))
          return false;
        break;
      case GeomAbs_Ellipse:
        if (!curve.Ellipse().Axis().Direction().IsParallel(normal, kAngular) ||
            !pointInPlane(curve.Ellipse().Location(), plane))
          return false;
        break;
      case GeomAbs_BSplineCurve: {
        const Handle(Geom_BSplineCurve) spline = curve.BSpline();
        for (int i = 1; i <= spline->NbPoles(); ++i) {
          if (!pointInPlane(spline->Pole(i), plane))
            return false;
        }
        if (spline->IsRational()) {
          for (int i = 1; i <= spline->NbPoles(); ++i) {
            if (!(spline->Weight(i) > 0.0))
              return false;
          }
        }
        break;
      }
      default:
        return false;
    }
  }
  return any;
}

// The plane the wire lies in: the entity's own plane when the wire is
// seen to lie in it (no search), else the kernel's search. False when
// the wire is not flat.
bool planeOf(const TopoDS_Wire& wire, bool hasOwnPlane, const OdGePlane& ownPlane, gp_Pln& plane) {
  if (hasOwnPlane) {
    const OdGeVector3d normal = ownPlane.normal();
    if (!normal.isZeroLength()) {
      const gp_Pln own(toPnt(ownPlane.pointOnPlane()), gp_Dir(toVec(normal)));
      if (liesIn(wire, own)) {
        plane = own;
        return true;
      }
    }
  }
  BRepLib_FindSurface flat(wire, kPlaneTolerance, Standard_True, Standard_True);
  const Handle(Geom_Plane) found = flat.Found() ? Handle(Geom_Plane)::DownCast(flat.Surface()) : nullptr;
  if (found.IsNull())
    return false;
  plane = found->Pln();
  return true;
}

// The face a flat loop bounds, its normal along the plane's; `centre`,
// when given, gets the centre of its area. The sign of the area tells
// which way the loop runs round the normal (so the kernel need not
// classify a point to orient it).
OdResult faceOf(const TopoDS_Wire& wire, const gp_Pln& plane, TopoDS_Face& face, gp_Pnt* centre = nullptr) {
  BRepBuilderAPI_MakeFace maker(plane, wire, Standard_False);
  if (!maker.IsDone())
    return eInvalidInput;
  face = maker.Face();
  GProp_GProps props;
  BRepGProp::SurfaceProperties(face, props);
  // The same on either side.
  if (centre)
    *centre = props.CentreOfMass();
  if (props.Mass() < 0.0) {
    BRepBuilderAPI_MakeFace reversed(plane, TopoDS::Wire(wire.Reversed()), Standard_False);
    if (!reversed.IsDone())
      return eInvalidInput;
    face = reversed.Face();
  }
  return eOk;
}

// The plane a flat wire lies in, facing the side of the entity's own
// normal (Z for an entity without a plane). False when the wire is not flat.
bool facingPlaneOf(const OdDbEntity* entity, const TopoDS_Wire& wire, gp_Pln& pln) {
  OdGePlane ownPlane;
  OdDb::Planarity ownPlanarity = OdDb::kNonPlanar;
  const bool hasOwnPlane = entity->getPlane(ownPlane, ownPlanarity) == eOk && ownPlanarity != OdDb::kNonPlanar;
  const gp_Dir ownNormal = hasOwnPlane ? gp_Dir(toVec(ownPlane.normal())) : gp::DZ();
  if (!planeOf(wire, hasOwnPlane, ownPlane, pln))
    return false;
  if (pln.Axis().Direction().Dot(ownNormal) < 0.0)
    pln.SetAxis(pln.Axis().Reversed());
  return true;
}

// A loop is placed by the centre of what it encloses.
void addLoopFace(const TopoDS_Wire& wire, const gp_Pln& pln, Profile& profile) {
  TopoDS_Face face;
  gp_Pnt centre;
  if (faceOf(wire, pln, face, &centre) == eOk) {
    profile.faces = face;
    profile.point = centre;
  }
}

// The curve's edges chained into its one wire.
OdResult curveWire(const OdDbEntity* entity, TopoDS_Wire& wire, bool& closed) {
  std::vector<TopoDS_Edge> edges;
  OdResult status = curveEdges(entity, edges);
  if (status != eOk)
    return status;
  std::vector<TopoDS_Wire> wires;
  std::vector<bool> closedWires;
  status = chainEdges(edges, wires, closedWires);
  if (status != eOk)
    return status;
  if (wires.size() != 1)
    return eInvalidInput;
  wire = wires.front();
  closed = closedWires.front();
  return eOk;
}

OdResult curveProfile(const OdDbEntity* entity, Profile& profile, ProfileDetail detail) {
  TopoDS_Wire wire;
  bool closed = false;
  const OdResult status = curveWire(entity, wire, closed);
  if (status != eOk)
    return status;
  profile.shape = wire;
  profile.closed = closed;
  profile.length = lengthOf(wire);
  if (tooShort(profile.length))
    return eDegenerateGeometry;
  const OdDbCurve* curve = static_cast<const OdDbCurve*>(entity);
  OdGePoint3d start;
  curve->getStartPoint(start);
  profile.point = toPnt(start);

  gp_Lin line;
  if (isLinear(wire, line)) {
    profile.planarity = OdDb::kLinear;
    profile.normal = line.Direction();
    return eOk;
  }
  gp_Pln pln;
  if (!facingPlaneOf(entity, wire, pln)) {
    profile.planarity = OdDb::kNonPlanar;
    profile.normal = gp::DZ();
    return eOk;
  }
  profile.planarity = OdDb::kPlanar;
  profile.normal = pln.Axis().Direction();
  if (profile.closed) {
    if (detail == ProfileDetail::kWire)
      profile.faceLeftOut = true;
    else
      addLoopFace(wire, pln, profile);
  }
  return eOk;
}

OdResult sheetProfile(const Sheet& sheet, Profile& profile) {
  if (sheet.isNull())
    return eInvalidInput;
  profile.shape = sheet.shape();
  OdGePoint3d centre;
  sheet.centroid(centre);
  profile.point = toPnt(centre);
  sheet.perimeter(profile.length);
  gp_Pln plane;
  if (sheet.plane(plane) == eOk) {
    profile.planarity = OdDb::kPlanar;
    profile.normal = plane.Axis().Direction();
    profile.closed = true;
    profile.faces = sheet.shape();
  } else {
    profile.planarity = OdDb::kNonPlanar;
    profile.normal = gp::DZ();
  }
  return eOk;
}

}  // namespace

OdResult profileOf(const OdDbEntity* entity, Profile& profile, ProfileDetail detail) {
  if (!entity)
    return eInvalidInput;
  Profile made;
  OdResult status = eNotApplicable;
  if (const OdDbRegion* region = OdDbRegion::cast(entity).get())
    status = sheetProfile(region->sheet(), made);
  else if (const OdDbSurface* surface = OdDbSurface::cast(entity).get())
    status = sheetProfile(surface->sheet(), made);
  else if (entity->isKindOf(OdDbCurve::desc()))
    status = guarded([&] { return curveProfile(entity, made, detail); });
  if (status != eOk)
    return status;
  profile = made;
  return eOk;
}

OdResult freshCurveWire(const OdDbEntity* entity, TopoDS_Wire& wire) {
  if (!entity || !entity->isKindOf(OdDbCurve::desc()))
    return eNotApplicable;
  return guarded([&] {
    bool closed = false;
    return curveWire(entity, wire, closed);
  });
}

OdResult completeProfile(const OdDbEntity* entity, Profile& profile) {
  if (!profile.faceLeftOut)
    return eOk;
  if (!entity || profile.shape.IsNull() || profile.shape.ShapeType() != TopAbs_WIRE)
    return eInvalidInput;
  Profile completed = profile;
  const OdResult status = guarded([&] {
    gp_Pln pln;
    // The plane the profile was made in: the same entity gives the same one.
    if (!facingPlaneOf(entity, TopoDS::Wire(completed.shape), pln))
      return eNonPlanarEntity;
    addLoopFace(TopoDS::Wire(completed.shape), pln, completed);
    completed.faceLeftOut = false;
    return eOk;
  });
  if (status != eOk)
    return status;
  profile = completed;
  return eOk;
}

bool crossesItself(const Profile& profile) {
  if (profile.shape.ShapeType() != TopAbs_WIRE)
    return false;
  if (wireCrossesItself(TopoDS::Wire(profile.shape)))
    return true;
  bool invalid = false;
  guarded([&] {
    invalid = !profile.faces.IsNull() && !BRepCheck_Analyzer(profile.faces).IsValid();
    return eOk;
  });
  return invalid;
}

OdResult loopFace(const TopoDS_Wire& wire, const gp_Dir& towards, TopoDS_Face& face) {
  return guarded([&] {
    gp_Lin line;
    if (isLinear(wire, line))
      return eNonPlanarEntity;
    gp_Pln pln;
    if (!planeOf(wire, false, OdGePlane(), pln))
      return eNonPlanarEntity;
    if (pln.Axis().Direction().Dot(towards) < 0.0)
      pln.SetAxis(pln.Axis().Reversed());
    TopoDS_Face made;
    if (wireCrossesItself(wire) || faceOf(wire, pln, made) != eOk || !BRepCheck_Analyzer(made).IsValid())
      return eInvalidInput;
    face = made;
    return eOk;
  });
}

OdResult pathOf(const OdDbEntity* entity, TopoDS_Wire& path) {
  if (!entity || !entity->isKindOf(OdDbCurve::desc()))
    return eNotApplicable;
  // The wire and length check of profileOf, without the plane and the
  // loop's face a path never uses (a closed path's face cost its area).
  TopoDS_Wire wire;
  OdResult status = freshCurveWire(entity, wire);
  if (status == eOk)
    status = guarded([&] { return tooShort(lengthOf(wire)) ? eDegenerateGeometry : eOk; });
  if (status != eOk)
    return status;
  path = orientedAlong(entity, wire);
  return eOk;
}

}  // namespace zmod
