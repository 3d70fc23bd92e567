#include "ShapeGeometry.h"

#include "ModelerGuard.h"

#include <Adaptor3d_Curve.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <ElSLib.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Sphere.hxx>
#include <Bnd_Box.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Elips.hxx>
#include <gp_Torus.hxx>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace zmod {

bool isSimilarity(const OdGeMatrix3d& xform) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      if (!std::isfinite(xform(row, column)))
        return false;
    }
  }
  const bool affine = xform(3, 0) == 0.0 && xform(3, 1) == 0.0 && xform(3, 2) == 0.0 && xform(3, 3) == 1.0;
  const OdGeTol tol(1e-9);
  return affine && !xform.isSingular(tol) && xform.isUniScaledOrtho(tol);
}

gp_Trsf toTrsf(const OdGeMatrix3d& xform) {
  gp_Trsf trsf;
  trsf.SetValues(xform(0, 0), xform(0, 1), xform(0, 2), xform(0, 3),
                 xform(1, 0), xform(1, 1), xform(1, 2), xform(1, 3),
                 xform(2, 0), xform(2, 1), xform(2, 2), xform(2, 3));
  return trsf;
}

namespace {

bool isIdentity(const gp_Trsf& trsf) {
  for (int row = 1; row <= 3; ++row) {
    for (int column = 1; column <= 4; ++column) {
      if (trsf.Value(row, column) != (row == column ? 1.0 : 0.0))
        return false;
    }
  }
  return true;
}

}  // namespace

namespace {

std::atomic<unsigned long long> solidChecks{0};

}  // namespace

bool passesSolidCheck(const TopoDS_Shape& shape) {
  solidChecks.fetch_add(1, std::memory_order_relaxed);
  return BRepCheck_Analyzer(shape).IsValid();
}

unsigned long long solidChecksRun() { return solidChecks.load(std::memory_order_relaxed); }

double signedVolumeOf(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  return props.Mass();
}

OdResult transformShape(const TopoDS_Shape& shape, const OdGeMatrix3d& xform, TopoDS_Shape& moved) {
  if (!isSimilarity(xform))
    return eCannotScaleNonUniformly;
  return guarded([&] {
    const gp_Trsf trsf = toTrsf(xform);
    if (!trsf.IsNegative() && std::fabs(trsf.ScaleFactor() - 1.0) <= TopLoc_Location::ScalePrec()) {
      // A rigid motion places the same topology elsewhere: the moved shape
      // shares it with the original (a move kept for undo costs a
      // placement, not a copy), under one placement that sums the moves.
      const gp_Trsf placed = trsf.Multiplied(shape.Location().Transformation());
      moved = shape.Located(isIdentity(placed) ? TopLoc_Location() : TopLoc_Location(placed));
      return eOk;
    }
    BRepBuilderAPI_Transform transform(shape, trsf, Standard_True);
    if (!transform.IsDone())
      return eGeneralModelingFailure;
    moved = transform.Shape();
    return eOk;
  });
}

namespace {

// Lowest and highest coordinates along X, Y and Z.
struct AxisBounds {
  double low[3];
  double high[3];

  void unite(const AxisBounds& other) {
    for (int i = 0; i < 3; ++i) {
      low[i] = std::min(low[i], other.low[i]);
      high[i] = std::max(high[i], other.high[i]);
    }
  }
};

// Bounds gathered part by part.
struct GatheredBounds {
  AxisBounds bounds{};
  bool found = false;

  void add(const AxisBounds& part) {
    if (found)
      bounds.unite(part);
    else
      bounds = part;
    found = true;
  }
};

// The optimal box follows the surfaces themselves (the quick one adds
// tolerances and the control points of curves), without its gap.
bool optimalBounds(const TopoDS_Shape& shape, AxisBounds& bounds) {
  Bnd_Box box;
  BRepBndLib::AddOptimal(shape, box, Standard_False, Standard_False);
  if (box.IsVoid())
    return false;
  box.Get(bounds.low[0], bounds.low[1], bounds.low[2], bounds.high[0], bounds.high[1], bounds.high[2]);
  const double gap = box.GetGap();
  for (int i = 0; i < 3; ++i) {
    bounds.low[i] += gap;
    bounds.high[i] -= gap;
  }
  return true;
}

// The kernel finds the reach of a free-form curve or surface by a search
// and widens what it found by its computation tolerance, 1e-7, which shows
// at eight decimals: what the search found is a point of the shape, and
// within round-off of the true reach.
void takeBackSearchWidening(AxisBounds& bounds) {
  const double widening = Precision::Confusion();
  for (int i = 0; i < 3; ++i) {
    const double low = bounds.low[i] + widening, high = bounds.high[i] - widening;
    // A shape flat across an axis was widened from one coordinate.
    bounds.low[i] = low <= high ? low : (bounds.low[i] + bounds.high[i]) / 2;
    bounds.high[i] = low <= high ? high : bounds.low[i];
  }
}

bool edgeBounds(const TopoDS_Edge& edge, AxisBounds& bounds) {
  if (BRep_Tool::Degenerated(edge)) {
    // An apex or a pole: its vertex, where the kernel searches the curve on
    // the surface.
    TopoDS_Vertex first, last;
    TopExp::Vertices(edge, first, last);
    if (first.IsNull())
      return false;
    const gp_Pnt point = BRep_Tool::Pnt(first);
    for (int i = 0; i < 3; ++i)
      bounds.low[i] = bounds.high[i] = point.Coord(i + 1);
    return true;
  }
  const GeomAbs_CurveType type = BRepAdaptor_Curve(edge).GetType();
  TopoDS_Vertex first, last;
  TopExp::Vertices(edge, first, last);
  if (type == GeomAbs_Line && !first.IsNull() && !last.IsNull()) {
    // A straight edge reaches no farther than its ends: its vertices, the
    // very points a file gives them (the line evaluated there may stand an
    // ulp off, and differently once read back).
    const gp_Pnt from = BRep_Tool::Pnt(first), to = BRep_Tool::Pnt(last);
    for (int i = 0; i < 3; ++i) {
      bounds.low[i] = std::min(from.Coord(i + 1), to.Coord(i + 1));
      bounds.high[i] = std::max(from.Coord(i + 1), to.Coord(i + 1));
    }
    return true;
  }
  if (!optimalBounds(edge, bounds))
    return false;
  switch (type) {
    case GeomAbs_Line:
    case GeomAbs_Circle:
    case GeomAbs_Ellipse:
    case GeomAbs_Hyperbola:
    case GeomAbs_Parabola:
      return true;  // closed forms, unwidened
    default:
      takeBackSearchWidening(bounds);
      return true;
  }
}

// The reach of a face whose surface is ruled (a plane, a cylinder, a cone,
// an extrusion, a surface straight in one direction) lies on its edges,
// as the kernel's own box of such a face takes it.
bool isRuled(const BRepAdaptor_Surface& surface) {
  switch (surface.GetType()) {
    case GeomAbs_Plane:
    case GeomAbs_Cylinder:
    case GeomAbs_Cone:
    case GeomAbs_SurfaceOfExtrusion:
      return true;
    case GeomAbs_SurfaceOfRevolution:
      return surface.BasisCurve()->GetType() == GeomAbs_Line;
    case GeomAbs_BSplineSurface:
    case GeomAbs_BezierSurface:
      return surface.UDegree() == 1 || surface.VDegree() == 1;
    default:
      return false;
  }
}

double coordinate(const gp_XYZ& point, int axis) { return point.Coord(axis + 1); }

// How far the whole surface a face lies on reaches along each axis, where
// a closed form says it: a torus, and the side of an elliptic or circular
// prism over the face's height. The optimal box of such surfaces is found
// by a search and widened by its tolerance.
bool closedFormReach(const TopoDS_Face& face, AxisBounds& reach) {
  // Only a prism's side reads the face's bounds, which cost a pass over
  // its edges: every other face is told by its surface alone.
  const BRepAdaptor_Surface unbounded(face, Standard_False);
  if (unbounded.GetType() == GeomAbs_Torus) {
    const gp_Torus torus = unbounded.Torus();
    const double major = torus.MajorRadius(), minor = torus.MinorRadius();
    if (!(major >= 0.0 && minor > 0.0))
      return false;
    const gp_XYZ centre = torus.Location().XYZ(), axis = torus.Axis().Direction().XYZ();
    for (int i = 0; i < 3; ++i) {
      // The tube's centre circle reaches R sqrt(1 - a^2) along a unit
      // direction at cosine a to the axis; the tube adds its radius.
      const double along = coordinate(axis, i);
      const double half = major * std::sqrt(std::max(0.0, 1.0 - along * along)) + minor;
      reach.low[i] = coordinate(centre, i) - half;
      reach.high[i] = coordinate(centre, i) + half;
    }
    return true;
  }
  if (unbounded.GetType() == GeomAbs_SurfaceOfExtrusion) {
    const BRepAdaptor_Surface surface(face, Standard_True);
    const Handle(Adaptor3d_Curve) basis = surface.BasisCurve();
    gp_Elips ellipse;
    if (basis->GetType() == GeomAbs_Ellipse)
      ellipse = basis->Ellipse();
    else if (basis->GetType() == GeomAbs_Circle)
      ellipse = gp_Elips(basis->Circle().Position(), basis->Circle().Radius(), basis->Circle().Radius());
    else
      return false;
    const gp_XYZ direction = surface.Direction().XYZ();
    const double v0 = surface.FirstVParameter(), v1 = surface.LastVParameter();
    if (!std::isfinite(v0) || !std::isfinite(v1))
      return false;
    const gp_XYZ centre = ellipse.Location().XYZ(), x = ellipse.XAxis().Direction().XYZ(),
                 y = ellipse.YAxis().Direction().XYZ();
    for (int i = 0; i < 3; ++i) {
      const double a = ellipse.MajorRadius() * coordinate(x, i), b = ellipse.MinorRadius() * coordinate(y, i);
      const double half = std::sqrt(a * a + b * b);
      const double shift0 = v0 * coordinate(direction, i), shift1 = v1 * coordinate(direction, i);
      reach.low[i] = coordinate(centre, i) - half + std::min(shift0, shift1);
      reach.high[i] = coordinate(centre, i) + half + std::max(shift0, shift1);
    }
    return true;
  }
  return false;
}

// How far a sphere reaches: its centre and radius along each axis.
bool sphereReach(const BRepAdaptor_Surface& surface, AxisBounds& reach) {
  if (surface.GetType() != GeomAbs_Sphere)
    return false;
  const gp_Sphere sphere = surface.Sphere();
  for (int i = 0; i < 3; ++i) {
    reach.low[i] = coordinate(sphere.Location().XYZ(), i) - sphere.Radius();
    reach.high[i] = coordinate(sphere.Location().XYZ(), i) + sphere.Radius();
  }
  return true;
}

// The whole surface's reach where a closed form gives it.
bool surfaceReach(const TopoDS_Face& face, AxisBounds& reach) {
  return sphereReach(BRepAdaptor_Surface(face, Standard_False), reach) || closedFormReach(face, reach);
}

void clampInto(AxisBounds& bounds, const AxisBounds& reach) {
  for (int i = 0; i < 3; ++i) {
    bounds.low[i] = std::min(std::max(bounds.low[i], reach.low[i]), reach.high[i]);
    bounds.high[i] = std::max(std::min(bounds.high[i], reach.high[i]), reach.low[i]);
  }
}

// An edge's bounds, kept within the reach of the spheres and tori it lies
// on: an edge where a plane cuts a torus is a spline fitted to the cut,
// which may stand out of the torus by its tolerance.
bool edgeBoundsOnFaces(const TopoDS_Edge& edge, const TopTools_IndexedDataMapOfShapeListOfShape& facesOfEdges,
                       AxisBounds& bounds) {
  if (!edgeBounds(edge, bounds))
    return false;
  const int index = facesOfEdges.FindIndex(edge);
  if (index == 0)
    return true;
  AxisBounds reach{};
  for (const TopoDS_Shape& face : facesOfEdges.FindFromIndex(index)) {
    if (surfaceReach(TopoDS::Face(face), reach))
      clampInto(bounds, reach);
  }
  return true;
}

// The points of a sphere or a torus where a coordinate has its extremes
// (where the surface's normal runs along an axis), as (u, v) of the
// surface: those inside a face bound it with its edges. A torus's axis
// along a coordinate axis makes its top and bottom circles extreme, taken
// at points round them.
std::vector<gp_Pnt2d> extremeParameters(const BRepAdaptor_Surface& surface) {
  std::vector<gp_Pnt2d> parameters;
  if (surface.GetType() == GeomAbs_Sphere) {
    const gp_Sphere sphere = surface.Sphere();
    for (int i = 0; i < 3; ++i) {
      for (const double side : {-1.0, 1.0}) {
        gp_XYZ point = sphere.Location().XYZ();
        point.SetCoord(i + 1, point.Coord(i + 1) + side * sphere.Radius());
        double u = 0.0, v = 0.0;
        ElSLib::Parameters(sphere, gp_Pnt(point), u, v);
        parameters.emplace_back(u, v);
      }
    }
    return parameters;
  }
  if (surface.GetType() != GeomAbs_Torus)
    return parameters;
  const gp_Torus torus = surface.Torus();
  const gp_Ax3& frame = torus.Position();
  for (int i = 0; i < 3; ++i) {
    const double a = coordinate(frame.XDirection().XYZ(), i), b = coordinate(frame.YDirection().XYZ(), i),
                 c = coordinate(frame.Direction().XYZ(), i);
    const double across = std::hypot(a, b);
    if (across <= 1e-12) {
      for (int k = 0; k < 8; ++k)
        for (const double v : {M_PI / 2, -M_PI / 2})
          parameters.emplace_back(2 * M_PI * k / 8, v);
      continue;
    }
    const double u = std::atan2(b, a);
    for (const double turn : {u, u + M_PI})
      for (const double v : {std::atan2(c, across), std::atan2(-c, -across), std::atan2(c, -across),
                             std::atan2(-c, across)})
        parameters.emplace_back(turn, v);
  }
  return parameters;
}

// A parameter moved by whole periods into [low, low + period).
double intoPeriod(double value, double low, double period) {
  return value - period * std::floor((value - low) / period);
}

// A sphere's or a torus's face: its edges and the surface's extremes that
// lie inside it, each a point of the face, so no widening.
bool closedFormFaceBounds(const TopoDS_Face& face, const BRepAdaptor_Surface& surface,
                          const TopTools_IndexedDataMapOfShapeListOfShape& facesOfEdges, AxisBounds& bounds) {
  const std::vector<gp_Pnt2d> parameters = extremeParameters(surface);
  if (parameters.empty())
    return false;
  GatheredBounds gathered;
  AxisBounds edge{};
  for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
    if (edgeBoundsOnFaces(TopoDS::Edge(edges.Current()), facesOfEdges, edge))
      gathered.add(edge);
  }
  double u0 = 0.0, u1 = 0.0, v0 = 0.0, v1 = 0.0;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  BRepClass_FaceClassifier classifier;
  for (gp_Pnt2d uv : parameters) {
    if (surface.IsUPeriodic())
      uv.SetX(intoPeriod(uv.X(), u0, surface.UPeriod()));
    if (surface.IsVPeriodic())
      uv.SetY(intoPeriod(uv.Y(), v0, surface.VPeriod()));
    classifier.Perform(face, uv, Precision::PConfusion());
    if (classifier.State() != TopAbs_IN && classifier.State() != TopAbs_ON)
      continue;
    const gp_Pnt point = surface.Value(uv.X(), uv.Y());
    AxisBounds at{};
    for (int i = 0; i < 3; ++i)
      at.low[i] = at.high[i] = point.Coord(i + 1);
    gathered.add(at);
  }
  bounds = gathered.bounds;
  return gathered.found;
}

// A face's bounds: a sphere's or a torus's from closed forms; a ruled
// face's from its edges; another's from the kernel's search, without its
// widening. Sides near the whole surface's closed-form reach are taken at
// it; a face that does not cover the extreme of its whole surface (a piece
// of a torus) reaches less far, and one far inside would mean a closed
// form gone wrong.
bool faceBounds(const TopoDS_Face& face, const TopTools_IndexedDataMapOfShapeListOfShape& facesOfEdges,
                AxisBounds& bounds) {
  const BRepAdaptor_Surface surface(face, Standard_False);
  bool found = closedFormFaceBounds(face, surface, facesOfEdges, bounds);
  if (!found && isRuled(surface)) {
    GatheredBounds gathered;
    AxisBounds edge{};
    for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
      if (edgeBoundsOnFaces(TopoDS::Edge(edges.Current()), facesOfEdges, edge))
        gathered.add(edge);
    }
    bounds = gathered.bounds;
    found = gathered.found;
  }
  if (!found) {
    if (!optimalBounds(face, bounds))
      return false;
    takeBackSearchWidening(bounds);
  }
  AxisBounds reach{};
  if (!closedFormReach(face, reach))
    return true;
  for (int i = 0; i < 3; ++i) {
    const double near = 1e-6 * (1.0 + (bounds.high[i] - bounds.low[i]));
    if (std::fabs(reach.low[i] - bounds.low[i]) <= near)
      bounds.low[i] = reach.low[i];
    if (std::fabs(reach.high[i] - bounds.high[i]) <= near)
      bounds.high[i] = reach.high[i];
  }
  return true;
}

}  // namespace

OdResult exactExtents(const TopoDS_Shape& shape, OdGeExtents3d& extents) {
  if (shape.IsNull())
    return eInvalidExtents;
  return guarded([&] {
    // Face by face, then the edges and vertices that bound no face.
    GatheredBounds all;
    TopTools_IndexedDataMapOfShapeListOfShape facesOfEdges;
    TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, facesOfEdges);
    AxisBounds bounds{};
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
      if (faceBounds(TopoDS::Face(faces.Current()), facesOfEdges, bounds))
        all.add(bounds);
    }
    for (TopExp_Explorer edges(shape, TopAbs_EDGE, TopAbs_FACE); edges.More(); edges.Next()) {
      if (edgeBounds(TopoDS::Edge(edges.Current()), bounds))
        all.add(bounds);
    }
    for (TopExp_Explorer vertices(shape, TopAbs_VERTEX, TopAbs_EDGE); vertices.More(); vertices.Next()) {
      if (optimalBounds(vertices.Current(), bounds))
        all.add(bounds);
    }
    if (!all.found)
      return eInvalidExtents;
    const AxisBounds& box = all.bounds;
    extents.set(OdGePoint3d(box.low[0], box.low[1], box.low[2]), OdGePoint3d(box.high[0], box.high[1], box.high[2]));
    return eOk;
  });
}

double farthestCoordinate(const Bnd_Box& box) {
  if (box.IsVoid())
    return 0.0;
  double xMin = 0.0, yMin = 0.0, zMin = 0.0, xMax = 0.0, yMax = 0.0, zMax = 0.0;
  box.Get(xMin, yMin, zMin, xMax, yMax, zMax);
  double reach = 0.0;
  for (const double value : {xMin, yMin, zMin, xMax, yMax, zMax}) {
    const double distance = std::fabs(value);
    if (!(distance <= reach))
      reach = std::isnan(distance) ? HUGE_VAL : distance;
  }
  return reach;
}

std::vector<TopoDS_Shape> partsOf(const TopoDS_Shape& shape, TopAbs_ShapeEnum kind) {
  std::vector<TopoDS_Shape> parts;
  for (TopExp_Explorer part(shape, kind); part.More(); part.Next())
    parts.push_back(part.Current());
  return parts;
}

}  // namespace zmod
