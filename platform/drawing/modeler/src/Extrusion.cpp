#include "Extrusion.h"
#include "PipeFitting.h"
#include "PathPlacement.h"

#include "FaceIntegrals.h"
#include "ModelerGuard.h"
#include "PrimitiveFrame.h"
#include "ScaledSweep.h"
#include "ShapeGeometry.h"
#include "TaperedSolid.h"
#include "TwistedSweep.h"

#include <BRepAdaptor_CompCurve.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_FindPlane.hxx>
#include <Geom_Plane.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepLProp_CLProps.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepOffsetAPI_DraftAngle.hxx>
#include <BRepOffsetAPI_MakePipe.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepTools.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <Law_Linear.hxx>
#include <gp_Pln.hxx>

#include <limits>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zmod {

namespace {

constexpr double kAngleTol = 1e-12;

bool isClosedFlat(const Profile& profile) {
  return profile.closed && profile.planarity == OdDb::kPlanar && !profile.faces.IsNull();
}

std::vector<TopoDS_Face> facesOf(const TopoDS_Shape& shape) {
  std::vector<TopoDS_Face> faces;
  for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next())
    faces.push_back(TopoDS::Face(face.Current()));
  return faces;
}

// The face's side walls after extrusion: every prism face but the two caps.
OdResult draftPrism(const TopoDS_Face& base, const gp_Vec& direction, double draftAngle, TopoDS_Shape& result) {
  BRepPrimAPI_MakePrism prism(base, direction, Standard_True);
  if (!prism.IsDone())
    return eGeneralModelingFailure;
  const TopoDS_Shape straight = prism.Shape();
  const TopoDS_Shape bottom = prism.FirstShape();
  const TopoDS_Shape top = prism.LastShape();
  BRepAdaptor_Surface baseSurface(base);
  const gp_Pln neutral = baseSurface.Plane();
  // The pull runs along the extrusion; a wall leaning in by the angle
  // narrows the solid towards the top.
  const gp_Dir pull(direction);
  BRepOffsetAPI_DraftAngle draft(straight);
  for (const TopoDS_Face& face : facesOf(straight)) {
    if (face.IsSame(bottom) || face.IsSame(top))
      continue;
    draft.Add(face, pull, draftAngle, neutral);
    if (!draft.AddDone())
      return eGeneralModelingFailure;
  }
  draft.Build();
  if (!draft.IsDone())
    return eGeneralModelingFailure;
  result = draft.Shape();
  return eOk;
}

// Lines and circles draft into planes and cones, which the kernel's draft
// makes exactly; it has no draft for other walls.
bool boundedByLinesAndCircles(const TopoDS_Face& face) {
  for (TopExp_Explorer edge(face, TopAbs_EDGE); edge.More(); edge.Next()) {
    const GeomAbs_CurveType type = BRepAdaptor_Curve(TopoDS::Edge(edge.Current())).GetType();
    if (type != GeomAbs_Line && type != GeomAbs_Circle)
      return false;
  }
  return true;
}

// A tapered face. Its loops are followed to the end first: a taper that
// closes the profile on the way has no solid (the draft would hand back
// one that passes through itself). Then the kernel's draft on a straight
// prism where it can, ruled walls elsewhere.
OdResult taperedSolid(const TopoDS_Face& base, const gp_Vec& direction, double draftAngle, TopoDS_Shape& result) {
  const TopoDS_Face face = base.Orientation() == TopAbs_REVERSED ? TopoDS::Face(base.Reversed()) : base;
  TaperedLoops loops;
  const OdResult status = loops.build(face, direction, draftAngle);
  if (status != eOk)
    return status;
  if (boundedByLinesAndCircles(face) && draftPrism(face, direction, draftAngle, result) == eOk &&
      BRepCheck_Analyzer(result).IsValid())
    return eOk;
  return ruledTaperedSolid(face, loops, result);
}

// The wires that bound the profile: its own, or its faces' boundaries.
std::vector<TopoDS_Shape> boundaryWires(const Profile& profile) {
  std::vector<TopoDS_Shape> wires;
  if (profile.shape.ShapeType() == TopAbs_WIRE) {
    wires.push_back(profile.shape);
    return wires;
  }
  for (TopExp_Explorer wire(profile.shape, TopAbs_WIRE); wire.More(); wire.Next())
    wires.push_back(wire.Current());
  return wires;
}

// The wire swept along the spine, mitred at the spine's corners. Banked,
// it leans with the spine's curvature (its Frenet frame) instead of
// turning as little as it can.
OdResult pipeWire(const TopoDS_Wire& spine, const TopoDS_Wire& wire, bool toSolid, TopoDS_Shape& result,
                  bool bank = false) {
  BRepOffsetAPI_MakePipeShell pipe(spine);
  pipe.SetMode(bank ? Standard_True : Standard_False);
  fitPipeClosely(pipe, spine);
  pipe.SetTransitionMode(BRepBuilderAPI_RightCorner);
  pipe.Add(wire, Standard_False, Standard_False);
  pipe.Build();
  if (!pipe.IsDone() || (toSolid && !pipe.MakeSolid()))
    return eGeneralModelingFailure;
  result = pipe.Shape();
  return eOk;
}

// A face with holes goes through as a face (without mitres); one bounded
// by a single loop through its loop.
OdResult pipeFace(const TopoDS_Wire& spine, const TopoDS_Face& face, TopoDS_Shape& result, bool bank = false) {
  int loops = 0;
  for (TopExp_Explorer wire(face, TopAbs_WIRE); wire.More(); wire.Next())
    ++loops;
  if (loops == 1)
    return pipeWire(spine, BRepTools::OuterWire(face), true, result, bank);
  BRepOffsetAPI_MakePipe pipe(spine, face);
  pipe.Build();
  if (!pipe.IsDone())
    return eGeneralModelingFailure;
  result = pipe.Shape();
  return eOk;
}

// Whether the face lies in the plane.
bool liesIn(const TopoDS_Face& face, const gp_Pln& plane) {
  BRepAdaptor_Surface surface(face, Standard_False);
  return surface.GetType() == GeomAbs_Plane &&
         surface.Plane().Axis().Direction().IsParallel(plane.Axis().Direction(), 1e-9) &&
         plane.Distance(surface.Plane().Location()) <= 1e-6;
}

// The faces (placed on the path's start, their centre on it) swept along
// the spine while they taper, scale and twist; for a surface, the side faces
// only. The taper's reference size is 2 * area / perimeter, the radius of
// a circle or of the circle inside a square, so that the side faces lean
// by the draft angle as a tapered extrusion's do.
OdResult scaledSweep(const TopoDS_Shape& faces, const TopoDS_Wire& spine, double draftAngle, double scaleFactor,
                     double twist, bool toSolid, TopoDS_Shape& result) {
  GProp_GProps area;
  BRepGProp::SurfaceProperties(faces, area);
  const GProp_GProps perimeter = lineIntegrals(faces), length = lineIntegrals(spine);
  if (area.Mass() <= 0.0 || perimeter.Mass() <= 0.0 || length.Mass() <= 0.0)
    return eDegenerateGeometry;
  SizeLaw law;
  law.draftRate = std::tan(draftAngle) * perimeter.Mass() / (2.0 * area.Mass());
  law.endScale = scaleFactor;
  law.length = length.Mass();
  TopoDS_Shape solid;
  std::vector<gp_Pln> caps;
  const OdResult status = scaledSweepSolid(spine, faces, law, twist, solid, caps);
  if (status != eOk || toSolid) {
    result = solid;
    return status;
  }
  std::vector<TopoDS_Shape> walls;
  for (const TopoDS_Face& face : facesOf(solid)) {
    if (std::none_of(caps.begin(), caps.end(), [&](const gp_Pln& cap) { return liesIn(face, cap); }))
      walls.push_back(face);
  }
  if (walls.empty())
    return eGeneralModelingFailure;
  result = oneOrCompoundOf(walls);
  return eOk;
}

// Whether the section, where it is swept, keeps its size against the
// rounding of where it and the path lie: a section placed a million
// million times its size from the origin (a base point typed far from the
// profile) swept into a solid of the wrong volume, and one past 1e100
// never ended.
bool keepsItsSize(const TopoDS_Shape& section, const TopoDS_Shape& spine) {
  Bnd_Box own;
  BRepBndLib::Add(section, own, Standard_False);
  if (own.IsVoid())
    return true;
  Bnd_Box all = own;
  BRepBndLib::Add(spine, all, Standard_False);
  const double reach = farthestCoordinate(all);
  return reach <= kMaxPrimitiveSize && std::sqrt(own.SquareExtent()) > reach * 1e-12;
}

// The radii of the path's tightest bends: of any bend, and along a flat
// path (`normal` its plane's) of those turning to the left of the path
// (about +normal) and to the right; infinite where there are none.
struct SweepBends {
  double any = std::numeric_limits<double>::infinity();
  double left = std::numeric_limits<double>::infinity();
  double right = std::numeric_limits<double>::infinity();
  // Every edge an arc of one circle: the sweep turns about its axis alone.
  bool oneCircle = true;
};

SweepBends sweepBendsOf(const TopoDS_Wire& spine, const gp_Dir* normal) {
  SweepBends bends;
  bool circleSeen = false;
  gp_Circ circle;
  for (TopExp_Explorer edge(spine, TopAbs_EDGE); edge.More(); edge.Next()) {
    const BRepAdaptor_Curve curve(TopoDS::Edge(edge.Current()));
    if (curve.GetType() != GeomAbs_Circle) {
      bends.oneCircle = false;
    } else if (!circleSeen) {
      circleSeen = true;
      circle = curve.Circle();
    } else if (std::fabs(curve.Circle().Radius() - circle.Radius()) > 1e-9 * circle.Radius() ||
               curve.Circle().Location().Distance(circle.Location()) > 1e-9 * circle.Radius()) {
      bends.oneCircle = false;
    }
    if (curve.GetType() == GeomAbs_Line)
      continue;
    const bool reversed = edge.Current().Orientation() == TopAbs_REVERSED;
    const int samples = curve.GetType() == GeomAbs_Circle ? 1 : 64;
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    for (int i = 0; i <= samples; ++i) {
      BRepLProp_CLProps props(curve, first + (last - first) * i / samples, 2, Precision::Confusion());
      if (!props.IsTangentDefined())
        continue;
      const double curvature = props.Curvature();
      if (!(curvature > 1e-300))
        continue;
      const double radius = 1.0 / curvature;
      bends.any = std::min(bends.any, radius);
      if (!normal)
        continue;
      gp_Dir tangent, towardsCentre;
      props.Tangent(tangent);
      props.Normal(towardsCentre);
      if (reversed)
        tangent.Reverse();
      double& side = gp_Vec(towardsCentre).Dot(gp_Vec(tangent).Crossed(gp_Vec(*normal))) > 0.0 ? bends.left : bends.right;
      side = std::min(side, radius);
    }
  }
  return bends;
}

// Where a path starts and its direction there; false where the path has
// no direction at its start (a degenerate first edge).
bool startOfPath(const TopoDS_Wire& spine, gp_Pnt& start, gp_Vec& tangent) {
  BRepAdaptor_CompCurve path(spine);
  path.D1(path.FirstParameter(), start, tangent);
  return tangent.Magnitude() > 1e-12;
}

// A section that reaches across the path as far as the centre of one of
// its bends folds the swept body through itself: no valid solid or
// surface comes of it. Along a flat path the section keeps its reach to
// either side within the path's plane, and only a bend to that side can
// fold it; a twist turns the whole section about the path, and a scale
// grows it by `growth`. A section wholly beyond the centre of a path that
// is one circle turns about its axis as in a revolution, and stands.
// Measured for a section square to the path at its start (turned onto it,
// or drawn so); one standing elsewhere is left to the sweep.
bool sweepFoldsOnItself(const TopoDS_Shape& section, const TopoDS_Wire& spine, bool twisted, double growth) {
  gp_Pnt start;
  gp_Vec tangent;
  if (!startOfPath(spine, start, tangent))
    return false;
  const gp_Vec along = tangent.Normalized();
  BRepBuilderAPI_FindPlane plane(spine, Precision::Confusion());
  const bool flat = !twisted && plane.Found();
  const gp_Dir normal = flat ? plane.Plane()->Axis().Direction() : gp_Dir();
  const SweepBends bends = sweepBendsOf(spine, flat ? &normal : nullptr);
  if (!std::isfinite(bends.any))
    return false;
  const gp_Vec toLeft = along.Crossed(gp_Vec(normal));
  double left = 0.0, right = 0.0, whole = 0.0, ahead = 0.0;
  double nearestLeft = std::numeric_limits<double>::infinity(), nearestRight = nearestLeft;
  for (TopExp_Explorer edge(section, TopAbs_EDGE); edge.More(); edge.Next()) {
    const BRepAdaptor_Curve curve(TopoDS::Edge(edge.Current()));
    const int samples = curve.GetType() == GeomAbs_Line ? 1 : 256;
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    for (int i = 0; i <= samples; ++i) {
      gp_Vec offset(start, curve.Value(first + (last - first) * i / samples));
      ahead = std::max(ahead, std::fabs(offset.Dot(along)));
      offset -= along * offset.Dot(along);
      whole = std::max(whole, offset.Magnitude());
      if (flat) {
        const double side = offset.Dot(toLeft);
        left = std::max(left, side);
        right = std::max(right, -side);
        nearestLeft = std::min(nearestLeft, side);
        nearestRight = std::min(nearestRight, -side);
      }
    }
  }
  if (ahead > 1e-9 * std::max(whole, start.XYZ().Modulus()) + Precision::Confusion())
    return false;
  const double margin = 1.0 - 1e-9;
  const auto folds = [&](double reach, double nearest, double bend) {
    return reach * growth >= bend * margin && !(bends.oneCircle && growth == 1.0 && nearest * margin > bend);
  };
  if (flat)
    return folds(left, nearestLeft, bends.left) || folds(right, nearestRight, bends.right);
  return whole * growth >= bends.any * margin;
}

}  // namespace

OdResult extrudeToSolid(const Profile& profile, const gp_Vec& direction, double draftAngle, TopoDS_Shape& solid) {
  if (!isClosedFlat(profile))
    return eNotApplicable;
  if (direction.Magnitude() <= 1e-12 || std::fabs(gp_Vec(profile.normal).Dot(direction.Normalized())) < 1e-9)
    return eDegenerateGeometry;
  if (!std::isfinite(draftAngle) || std::fabs(draftAngle) >= M_PI / 2.0)
    return eInvalidInput;
  return guarded([&] {
    std::vector<TopoDS_Shape> solids;
    for (const TopoDS_Face& face : facesOf(profile.faces)) {
      TopoDS_Shape made;
      if (std::fabs(draftAngle) <= kAngleTol) {
        BRepPrimAPI_MakePrism prism(face, direction, Standard_True);
        if (!prism.IsDone())
          return eGeneralModelingFailure;
        made = prism.Shape();
      } else {
        const OdResult status = taperedSolid(face, direction, draftAngle, made);
        if (status != eOk)
          return status;
      }
      solids.push_back(made);
    }
    solid = oneOrCompoundOf(solids);
    return eOk;
  });
}

OdResult extrudeToSheet(const Profile& profile, const gp_Vec& direction, double draftAngle, TopoDS_Shape& sheet) {
  if (direction.Magnitude() <= 1e-12)
    return eDegenerateGeometry;
  if (std::fabs(draftAngle) > kAngleTol) {
    // Tapered side faces: those of the tapered solid.
    if (!isClosedFlat(profile))
      return eNotApplicable;
    TopoDS_Shape solid;
    const OdResult status = extrudeToSolid(profile, direction, draftAngle, solid);
    if (status != eOk)
      return status;
    return guarded([&] {
      std::vector<TopoDS_Shape> walls;
      BRepAdaptor_Surface base(TopoDS::Face(facesOf(profile.faces).front()));
      const gp_Dir normal = base.Plane().Axis().Direction();
      for (const TopoDS_Face& face : facesOf(solid)) {
        BRepAdaptor_Surface surface(face);
        // The caps lie square to the profile's normal; the walls do not.
        if (surface.GetType() == GeomAbs_Plane && surface.Plane().Axis().Direction().IsParallel(normal, 1e-9))
          continue;
        walls.push_back(face);
      }
      sheet = oneOrCompoundOf(walls);
      return walls.empty() ? eGeneralModelingFailure : eOk;
    });
  }
  return guarded([&] {
    std::vector<TopoDS_Shape> walls;
    for (const TopoDS_Shape& wire : boundaryWires(profile)) {
      BRepPrimAPI_MakePrism prism(wire, direction, Standard_True);
      if (!prism.IsDone())
        return eGeneralModelingFailure;
      walls.push_back(prism.Shape());
    }
    if (walls.empty())
      return eGeneralModelingFailure;
    sheet = oneOrCompoundOf(walls);
    return eOk;
  });
}

OdResult sweepAlongPath(const Profile& profile, const TopoDS_Wire& givenPath, const OdDbSweepOptions& options,
                        bool toSolid, TopoDS_Shape& result) {
  // The profile starts from the path's end when the options say so: the
  // path is followed backwards.
  const TopoDS_Wire path = options.alignStart() ? givenPath : TopoDS::Wire(givenPath.Reversed());
  const double twist = options.twistAngle();
  const bool twisted = std::fabs(twist) > kAngleTol;
  if (!std::isfinite(twist))
    return eInvalidInput;
  const double draftAngle = options.draftAngle();
  const double scaleFactor = options.scaleFactor();
  if (!std::isfinite(draftAngle) || std::fabs(draftAngle) >= M_PI / 2.0 || !std::isfinite(scaleFactor) ||
      scaleFactor <= 0.0)
    return eInvalidInput;
  const bool tapered = std::fabs(draftAngle) > kAngleTol;
  const bool scaled = tapered || std::fabs(scaleFactor - 1.0) > 1e-12;
  if ((toSolid || tapered) && !isClosedFlat(profile))
    return eNotApplicable;
  // An open profile scales along the path about the point on it, evenly by
  // length (without mitres of its own at the path's corners).
  const bool scaledOpen = scaled && !isClosedFlat(profile);
  return guarded([&] {
    gp_Pnt pathStart;
    gp_Vec tangent;
    if (!startOfPath(path, pathStart, tangent))
      return eDegenerateGeometry;

    TopoDS_Shape section = toSolid || (scaled && !scaledOpen) ? profile.faces : oneOrCompoundOf(boundaryWires(profile));
    TopoDS_Wire spine = path;
    gp_Trsf move;
    // The point of the profile brought onto the path.
    const OdGePoint3d base = options.basePoint();
    const gp_Pnt anchor = options.hasBasePoint() ? gp_Pnt(base.x, base.y, base.z) : profile.point;
    OdDbSweepOptions::AlignOption align = options.align();
    // A profile scales about its centre, which must lie on the path.
    if (scaled && align == OdDbSweepOptions::kNoAlignment)
      align = OdDbSweepOptions::kTranslatePathToSweepEntity;
    switch (align) {
      case OdDbSweepOptions::kTranslatePathToSweepEntity:
        if (!scaled && touchesProfile(profile, pathStart))
          break;
        move.SetTranslation(pathStart, profile.point);
        spine = TopoDS::Wire(BRepBuilderAPI_Transform(path, move, Standard_True).Shape());
        break;
      case OdDbSweepOptions::kTranslateSweepEntityToPath:
        move.SetTranslation(anchor, pathStart);
        section = BRepBuilderAPI_Transform(section, move, Standard_True).Shape();
        break;
      case OdDbSweepOptions::kAlignSweepEntityToPath: {
        // The profile's plane turned square to the path, its point on the
        // path's start.
        // A line has no plane: it is turned square to the path within the
        // plane it spans with the path's start tangent.
        gp_Dir normal = profile.normal;
        if (profile.planarity == OdDb::kLinear) {
          const gp_Vec along(profile.normal);
          const gp_Vec across = tangent.Normalized() - along * tangent.Normalized().Dot(along);
          normal = across.Magnitude() > 1e-9 ? gp_Dir(across) : gp_Ax2(profile.point, profile.normal).XDirection();
        }
        const gp_Ax3 from(anchor, normal);
        const gp_Ax3 to(pathStart, gp_Dir(tangent));
        move.SetDisplacement(from, to);
        section = BRepBuilderAPI_Transform(section, move, Standard_True).Shape();
        break;
      }
      case OdDbSweepOptions::kNoAlignment: break;
    }
    if (!keepsItsSize(section, spine))
      return eInvalidInput;
    // A taper's growth along the path is its own; the other sweeps are
    // refused here when the section reaches past a bend's centre.
    if (!tapered && sweepFoldsOnItself(section, spine, twisted, std::max(1.0, scaleFactor)))
      return eInvalidInput;
    // Every loop of the profile keeps its bearing to one winding, so that
    // they turn together.
    TopoDS_Wire winding;
    if (twisted) {
      const OdResult status = windingAround(spine, twist, windingReachFor(section), winding);
      if (status != eOk)
        return status;
    }
    if (scaledOpen) {
      std::vector<TopoDS_Shape> walls;
      for (TopExp_Explorer wire(section, TopAbs_WIRE); wire.More(); wire.Next()) {
        Handle(Law_Linear) law = new Law_Linear();
        law->Set(0.0, 1.0, 1.0, scaleFactor);
        BRepOffsetAPI_MakePipeShell pipe(spine);
        if (twisted)
          pipe.SetMode(winding, Standard_False);
        else
          pipe.SetMode(Standard_False);
        fitPipeClosely(pipe, spine);
        pipe.SetLaw(TopoDS::Wire(wire.Current()), law, Standard_False, Standard_False);
        pipe.Build();
        if (!pipe.IsDone())
          return eGeneralModelingFailure;
        walls.push_back(pipe.Shape());
      }
      if (walls.empty())
        return eGeneralModelingFailure;
      result = oneOrCompoundOf(walls);
      return eOk;
    }
    if (scaled)
      return scaledSweep(section, spine, draftAngle, scaleFactor, twisted ? twist : 0.0, toSolid, result);
    std::vector<TopoDS_Shape> pieces;
    if (twisted && toSolid) {
      for (const TopoDS_Face& face : facesOf(section)) {
        TopoDS_Shape piece;
        const OdResult status = twistedFaceSolid(spine, winding, face, piece);
        if (status != eOk)
          return status;
        pieces.push_back(piece);
      }
    } else if (twisted) {
      for (TopExp_Explorer wire(section, TopAbs_WIRE); wire.More(); wire.Next()) {
        TopoDS_Shape piece;
        const OdResult status = twistedPipe(spine, winding, TopoDS::Wire(wire.Current()), false, piece);
        if (status != eOk)
          return status;
        pieces.push_back(piece);
      }
    } else if (toSolid) {
      for (const TopoDS_Face& face : facesOf(section)) {
        TopoDS_Shape piece;
        const OdResult status = pipeFace(spine, face, piece, options.bank());
        if (status != eOk)
          return status;
        pieces.push_back(piece);
      }
    } else {
      for (TopExp_Explorer wire(section, TopAbs_WIRE); wire.More(); wire.Next()) {
        TopoDS_Shape piece;
        const OdResult status = pipeWire(spine, TopoDS::Wire(wire.Current()), false, piece, options.bank());
        if (status != eOk)
          return status;
        pieces.push_back(piece);
      }
    }
    if (pieces.empty())
      return eGeneralModelingFailure;
    result = oneOrCompoundOf(pieces);
    return eOk;
  });
}

}  // namespace zmod
