#include "Wireframe.h"

#include "ModelerGuard.h"
#include "ShapeGeometry.h"

#include <Adaptor3d_IsoCurve.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepTools.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Surface.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_ListIteratorOfListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace zmod {

namespace {

// More points than this on one curve are not needed by any view.
constexpr int kMostPoints = 4096;
// Steps at which an isoline is tested against its face's boundary.
constexpr int kClassifySteps = 64;

// The parameters at which the curve is sampled: its chords stay within the
// deviation (evenly spread when that needs too many points).
std::vector<double> sampleParameters(const Adaptor3d_Curve& curve, double from, double to, double deviation) {
  std::vector<double> parameters;
  GCPnts_QuasiUniformDeflection sampler(curve, deviation, from, to);
  if (sampler.IsDone() && sampler.NbPoints() >= 2 && sampler.NbPoints() <= kMostPoints) {
    for (int i = 1; i <= sampler.NbPoints(); ++i)
      parameters.push_back(sampler.Parameter(i));
  } else {
    for (int i = 0; i < kMostPoints; ++i)
      parameters.push_back(from + (to - from) * i / (kMostPoints - 1));
  }
  return parameters;
}

OdGePoint3dArray polylineOf(const Adaptor3d_Curve& curve, const std::vector<double>& parameters) {
  OdGePoint3dArray points;
  for (double parameter : parameters)
    points.append(toPoint(curve.Value(parameter)));
  return points;
}

bool isSeamOrCollapsed(const TopoDS_Edge& edge, const TopTools_ListOfShape& faces) {
  if (BRep_Tool::Degenerated(edge))
    return true;
  for (TopTools_ListIteratorOfListOfShape face(faces); face.More(); face.Next()) {
    if (BRep_Tool::IsClosed(edge, TopoDS::Face(face.Value())))
      return true;
  }
  return false;
}

void addEdges(const TopoDS_Shape& shape, double deviation, OdArray<OdGePoint3dArray>& polylines) {
  TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
  TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
  for (int i = 1; i <= edgeFaces.Extent(); ++i) {
    const TopoDS_Edge& edge = TopoDS::Edge(edgeFaces.FindKey(i));
    if (isSeamOrCollapsed(edge, edgeFaces.FindFromIndex(i)))
      continue;
    const BRepAdaptor_Curve curve(edge);
    polylines.append(polylineOf(curve, sampleParameters(curve, curve.FirstParameter(), curve.LastParameter(),
                                                        deviation)));
  }
}

// Whether the face goes all the way round its surface in the direction
// (round a whole cylinder, not a piece of one).
bool closesAcross(const Handle(Geom_Surface)& surface, bool alongU, double span) {
  if (surface.IsNull() || !(alongU ? surface->IsUClosed() : surface->IsVClosed()))
    return false;
  double u1 = 0.0, u2 = 0.0, v1 = 0.0, v2 = 0.0;
  surface->Bounds(u1, u2, v1, v2);
  const bool periodic = alongU ? surface->IsUPeriodic() : surface->IsVPeriodic();
  const double whole = periodic ? (alongU ? surface->UPeriod() : surface->VPeriod()) : (alongU ? u2 - u1 : v2 - v1);
  return span >= whole - Precision::PConfusion();
}

// Where n isolines cross the parameter range: from its start round a
// closed direction, inside an open one.
std::vector<double> isolinePositions(double from, double to, int count, bool closed) {
  std::vector<double> positions;
  for (int i = 0; i < count; ++i)
    positions.push_back(closed ? from + (to - from) * i / count : from + (to - from) * (i + 1) / (count + 1));
  return positions;
}

// Whether the face's one boundary runs along the sides of its parameter
// rectangle (a cylinder's face between two circles and its seam, a sphere's
// between its poles): then the face is the whole rectangle, and every
// isoline across it lies on the face from end to end.
bool boundedByParameterLines(const TopoDS_Face& face, double u1, double u2, double v1, double v2) {
  int wires = 0;
  for (TopExp_Explorer wire(face, TopAbs_WIRE); wire.More(); wire.Next()) {
    if (++wires > 1)
      return false;
  }
  const double uTolerance = 1e-9 * std::max(1.0, u2 - u1), vTolerance = 1e-9 * std::max(1.0, v2 - v1);
  const auto at = [](double value, double bound, double tolerance) { return std::fabs(value - bound) <= tolerance; };
  for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
    double first = 0.0, last = 0.0;
    const Handle(Geom2d_Curve) pcurve = BRep_Tool::CurveOnSurface(TopoDS::Edge(edges.Current()), face, first, last);
    if (pcurve.IsNull())
      return false;
    const Geom2dAdaptor_Curve curve(pcurve, first, last);
    if (curve.GetType() != GeomAbs_Line)
      return false;
    const gp_Pnt2d a = curve.Value(first), b = curve.Value(last);
    const bool alongU = (at(a.X(), u1, uTolerance) && at(b.X(), u1, uTolerance)) ||
                        (at(a.X(), u2, uTolerance) && at(b.X(), u2, uTolerance));
    const bool alongV = (at(a.Y(), v1, vTolerance) && at(b.Y(), v1, vTolerance)) ||
                        (at(a.Y(), v2, vTolerance) && at(b.Y(), v2, vTolerance));
    if (!alongU && !alongV)
      return false;
  }
  return wires == 1;
}

// The isoline at `position` of the direction, cut to the face (`inside`
// classifies points of its parameters; none for a face bounded by its
// parameter lines, which holds the isoline whole): one polyline for each
// stretch inside it.
void addIsoline(const Handle(BRepAdaptor_Surface)& surface, const BRepTopAdaptor_FClass2d* inside,
                GeomAbs_IsoType type, double position, double from, double to, double deviation,
                OdArray<OdGePoint3dArray>& polylines) {
  const Adaptor3d_IsoCurve isoline(surface, type, position, from, to);
  std::vector<double> parameters = sampleParameters(isoline, from, to, deviation);
  if (!inside) {
    polylines.append(polylineOf(isoline, parameters));
    return;
  }
  // Steps fine enough to find where a trimmed face cuts the isoline.
  for (int i = 1; i < kClassifySteps; ++i)
    parameters.push_back(from + (to - from) * i / kClassifySteps);
  std::sort(parameters.begin(), parameters.end());
  OdGePoint3dArray stretch;
  for (double parameter : parameters) {
    const gp_Pnt2d uv = type == GeomAbs_IsoU ? gp_Pnt2d(position, parameter) : gp_Pnt2d(parameter, position);
    if (inside->Perform(uv) != TopAbs_OUT) {
      stretch.append(toPoint(isoline.Value(parameter)));
      continue;
    }
    if (stretch.size() >= 2)
      polylines.append(stretch);
    stretch.clear();
  }
  if (stretch.size() >= 2)
    polylines.append(stretch);
}

void addIsolines(const TopoDS_Shape& shape, const IsolineDensity& density, double deviation,
                 OdArray<OdGePoint3dArray>& polylines) {
  for (TopExp_Explorer explorer(shape, TopAbs_FACE); explorer.More(); explorer.Next()) {
    const TopoDS_Face& face = TopoDS::Face(explorer.Current());
    Handle(BRepAdaptor_Surface) surface = new BRepAdaptor_Surface(face);
    if (surface->GetType() == GeomAbs_Plane)
      continue;
    double u1 = 0.0, u2 = 0.0, v1 = 0.0, v2 = 0.0;
    BRepTools::UVBounds(face, u1, u2, v1, v2);
    const Handle(Geom_Surface) geometry = BRep_Tool::Surface(face);
    const bool uClosed = closesAcross(geometry, true, u2 - u1);
    const bool vClosed = closesAcross(geometry, false, v2 - v1);
    const bool alongU = density.u > 0 && (uClosed || !density.closedDirectionsOnly);
    const bool alongV = density.v > 0 && (vClosed || !density.closedDirectionsOnly);
    if (!alongU && !alongV)
      continue;
    std::optional<BRepTopAdaptor_FClass2d> inside;
    if (!boundedByParameterLines(face, u1, u2, v1, v2))
      inside.emplace(face, Precision::PConfusion());
    const BRepTopAdaptor_FClass2d* classifier = inside ? &*inside : nullptr;
    if (alongU) {
      for (double u : isolinePositions(u1, u2, density.u, uClosed))
        addIsoline(surface, classifier, GeomAbs_IsoU, u, v1, v2, deviation, polylines);
    }
    if (alongV) {
      for (double v : isolinePositions(v1, v2, density.v, vClosed))
        addIsoline(surface, classifier, GeomAbs_IsoV, v, u1, u2, deviation, polylines);
    }
  }
}

}  // namespace

OdResult wireframeOf(const TopoDS_Shape& shape, const IsolineDensity& isolines, double deviation,
                     OdArray<OdGePoint3dArray>& polylines) {
  if (shape.IsNull() || !(deviation > 0.0) || !std::isfinite(deviation))
    return eInvalidInput;
  return guarded([&] {
    // A deviation far below the shape's size would only multiply points.
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    const double floor = box.IsVoid() ? 0.0 : 1e-7 * std::sqrt(box.SquareExtent());
    const double chordal = std::max(deviation, floor);
    OdArray<OdGePoint3dArray> made;
    addEdges(shape, chordal, made);
    addIsolines(shape, isolines, chordal, made);
    polylines = made;
    return eOk;
  });
}

}  // namespace zmod
