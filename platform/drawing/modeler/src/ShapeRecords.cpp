#include "ShapeRecords.h"

#include "ModelerGuard.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepLib.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomConvert.hxx>
#include <GeomConvert_ApproxCurve.hxx>
#include <GeomConvert_ApproxSurface.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax3.hxx>
#include <gp_Circ.hxx>
#include <gp_Cone.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Elips.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>
#include <gp_Sphere.hxx>
#include <gp_Torus.hxx>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zmod {
namespace records {
namespace {

// The tags of the binary form: each value is a tag byte and its data
// (little-endian). Words of the text form that choose between two
// (forward or reversed, single or double, an infinite interval) are the
// two boolean tags; a spline's settings are enumerations.
enum Tag : char {
  kInt = 4,
  kDouble = 6,
  kString = 7,
  kTrue = 10,
  kFalse = 11,
  kPointer = 12,
  kIdent = 13,
  kSubIdent = 14,
  kSubtypeStart = 15,
  kSubtypeEnd = 16,
  kRecordEnd = 17,
  kPosition = 19,
  kVector = 20,
  kEnumeration = 21,
};

// Distances and angles below these are nought, as the header says.
constexpr double kResolution = 1e-6;
constexpr double kAngleResolution = 1e-10;
// How close an offset's spline keeps to it.
constexpr double kOffsetFit = 1e-7;

// The values of the records, in the text form (words and numbers, records
// ending in '#') or the binary form (tagged values).
class Output {
 public:
  explicit Output(bool binary) : m_binary(binary) {}

  bool binary() const { return m_binary; }
  std::string& data() { return m_data; }
  // A value no form holds (not finite) was given.
  bool bad() const { return m_bad; }

  void pointer(OdInt32 index) {
    if (m_binary) {
      tag(kPointer);
      int32(index);
      return;
    }
    separate();
    m_data += '$';
    append(index);
  }
  void integer(OdInt32 value) {
    if (m_binary) {
      tag(kInt);
      int32(value);
      return;
    }
    separate();
    append(value);
  }
  // A whole number the binary form holds and the text does not (a
  // coedge's, a vertex's).
  void binaryInteger(OdInt32 value) {
    if (m_binary)
      integer(value);
  }
  void real(double value) {
    if (!std::isfinite(value)) {
      m_bad = true;
      value = 0.0;
    }
    if (value == 0.0)
      value = 0.0;  // no "-0"
    if (m_binary) {
      tag(kDouble);
      float64(value);
      return;
    }
    separate();
    char buffer[32];
    // The shortest digits that read back as the same double.
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_data.append(buffer, written.ptr);
  }
  void position(const gp_XYZ& point) { triple(kPosition, point); }
  void vector(const gp_XYZ& vector) { triple(kVector, vector); }
  // One of two words, the first a true flag in the binary form.
  void choice(bool first, const char* yes, const char* no) {
    if (m_binary)
      tag(first ? kTrue : kFalse);
    else
      word(first ? yes : no);
  }
  void string(const std::string& value) {
    if (m_binary) {
      tag(kString);
      m_data += static_cast<char>(value.size());
      m_data += value;
      return;
    }
    separate();
    m_data += '@';
    append(static_cast<OdInt32>(value.size()));
    m_data += ' ';
    m_data += value;
  }
  // A word of a subtype's data ("exactsur", "nurbs"): a string in the
  // binary form.
  void keyword(const char* value) {
    if (m_binary) {
      tag(kString);
      m_data += static_cast<char>(std::strlen(value));
      m_data += value;
      return;
    }
    word(value);
  }
  void enumeration(OdInt32 value, const char* name) {
    if (m_binary) {
      tag(kEnumeration);
      int32(value);
      return;
    }
    word(name);
  }
  void subtype(bool start) {
    if (m_binary)
      tag(start ? kSubtypeStart : kSubtypeEnd);
    else
      word(start ? "{" : "}");
  }
  // Infinite intervals of a curve's or surface's parameters.
  void unbounded(int count) {
    for (int index = 0; index < count; ++index)
      choice(false, "F", "I");
  }
  // The text goes on on a new line (a long record's parts).
  void newLine() {
    if (!m_binary && !m_lineStart) {
      m_data += '\n';
      m_lineStart = true;
    }
  }
  // "plane-surface" is the sub-identifier "plane" and the identifier
  // "surface" in the binary form.
  void name(const std::string& typeName) {
    if (!m_binary) {
      word(typeName.c_str());
      return;
    }
    size_t start = 0;
    for (size_t dash = typeName.find('-'); dash != std::string::npos; dash = typeName.find('-', start)) {
      tag(kSubIdent);
      m_data += static_cast<char>(dash - start);
      m_data.append(typeName, start, dash - start);
      start = dash + 1;
    }
    tag(kIdent);
    m_data += static_cast<char>(typeName.size() - start);
    m_data.append(typeName, start, std::string::npos);
  }
  // Every entity record: its name, no attribute, no id, no pattern.
  void begin(const char* typeName) {
    name(typeName);
    pointer(-1);
    integer(-1);
    pointer(-1);
  }
  void end() {
    if (m_binary) {
      tag(kRecordEnd);
      return;
    }
    word("#");
    newLine();
  }
  // Header lines and words as they are.
  void word(const char* value) {
    separate();
    m_data += value;
  }
  void int32(OdInt32 value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int index = 0; index < 4; ++index)
      m_data += static_cast<char>(bits >> (8 * index));
  }
  void float64(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int index = 0; index < 8; ++index)
      m_data += static_cast<char>(bits >> (8 * index));
  }
  void tag(Tag value) { m_data += static_cast<char>(value); }

 private:
  void separate() {
    if (!m_lineStart)
      m_data += ' ';
    m_lineStart = false;
  }
  void append(OdInt32 value) {
    char buffer[16];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_data.append(buffer, written.ptr);
  }
  void triple(Tag form, const gp_XYZ& xyz) {
    if (!m_binary) {
      real(xyz.X());
      real(xyz.Y());
      real(xyz.Z());
      return;
    }
    for (const double value : {xyz.X(), xyz.Y(), xyz.Z()})
      m_bad = m_bad || !std::isfinite(value);
    tag(form);
    float64(xyz.X());
    float64(xyz.Y());
    float64(xyz.Z());
  }

  const bool m_binary;
  std::string m_data;
  bool m_lineStart = true;
  bool m_bad = false;
};

// ---- the geometry of faces and edges as the records give it ----

enum class SurfaceKind { kPlane, kCone, kSphere, kTorus, kSpline };

struct SurfaceData {
  SurfaceKind kind = SurfaceKind::kPlane;
  // Plane, cone, sphere, torus: the kernel's frame. A cone's radius is at
  // the frame's origin; a torus's are its major and minor.
  gp_Ax3 frame;
  double radius = 0.0;
  double minor = 0.0;
  double angle = 0.0;
  Handle(Geom_BSplineSurface) spline;
  // The face's outside runs against the record's normal.
  bool reversed = false;
};

enum class CurveKind { kLine, kEllipse, kSpline };

struct CurveData {
  CurveKind kind = CurveKind::kLine;
  gp_Lin line;
  gp_Ax2 frame;
  double major = 0.0;
  double minor = 0.0;
  Handle(Geom_BSplineCurve) spline;
  // The edge's range on the curve written.
  double first = 0.0;
  double last = 0.0;
};

// A range widened a little for a spline made over it, so that edges on its
// border lie well within; a periodic one at most to a whole period.
void widen(double& low, double& high, double lowest, double highest, bool periodic, double period) {
  const double margin = 1e-3 * (high - low);
  if (periodic) {
    if (high - low + 2 * margin >= period) {
      high = low + period;
      return;
    }
    low -= margin;
    high += margin;
    return;
  }
  low = std::max(lowest, low - margin);
  high = std::min(highest, high + margin);
}

// The surface over the face's parameters only (an extrusion's is endless).
Handle(Geom_Surface) overFace(const Handle(Geom_Surface)& surface, const TopoDS_Face& face) {
  double u1 = 0.0, u2 = 0.0, v1 = 0.0, v2 = 0.0;
  BRepTools::UVBounds(face, u1, u2, v1, v2);
  double lowU = 0.0, highU = 0.0, lowV = 0.0, highV = 0.0;
  surface->Bounds(lowU, highU, lowV, highV);
  widen(u1, u2, lowU, highU, surface->IsUPeriodic(), surface->IsUPeriodic() ? surface->UPeriod() : 0.0);
  widen(v1, v2, lowV, highV, surface->IsVPeriodic(), surface->IsVPeriodic() ? surface->VPeriod() : 0.0);
  return new Geom_RectangularTrimmedSurface(surface, u1, u2, v1, v2);
}

// The face's surface as an exact B-spline (an offset's within kOffsetFit),
// not periodic; sameParameters: at the kernel's parameters.
Handle(Geom_BSplineSurface) splineSurfaceOf(const TopoDS_Face& face, bool& sameParameters) {
  TopLoc_Location location;
  Handle(Geom_Surface) surface = BRep_Tool::Surface(face, location);
  if (!location.IsIdentity())
    surface = Handle(Geom_Surface)::DownCast(surface->Transformed(location.Transformation()));
  while (Handle(Geom_RectangularTrimmedSurface) trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(surface))
    surface = trimmed->BasisSurface();
  Handle(Geom_BSplineSurface) spline;
  sameParameters = false;
  if (Handle(Geom_BSplineSurface) own = Handle(Geom_BSplineSurface)::DownCast(surface)) {
    spline = Handle(Geom_BSplineSurface)::DownCast(own->Copy());
    sameParameters = true;
  } else if (Handle(Geom_OffsetSurface) offset = Handle(Geom_OffsetSurface)::DownCast(surface)) {
    // An offset the kernel knows as another surface is that one, exactly.
    const Handle(Geom_Surface) same = offset->Surface();
    if (!same.IsNull()) {
      spline = GeomConvert::SurfaceToBSplineSurface(overFace(same, face));
    } else {
      GeomConvert_ApproxSurface fit(overFace(surface, face), kOffsetFit, GeomAbs_C2, GeomAbs_C2, 14, 14, 200, 3);
      if (!fit.HasResult())
        return nullptr;
      spline = fit.Surface();
    }
  } else if (surface->IsKind(STANDARD_TYPE(Geom_BezierSurface))) {
    spline = GeomConvert::SurfaceToBSplineSurface(surface);
    sameParameters = true;
  } else {
    spline = GeomConvert::SurfaceToBSplineSurface(overFace(surface, face));
  }
  if (spline.IsNull())
    return nullptr;
  // The records' splines are clamped: their ends' knots of full
  // multiplicity (a periodic spline made not periodic need not be).
  if (spline->IsUPeriodic())
    spline->SetUNotPeriodic();
  if (spline->IsVPeriodic())
    spline->SetVNotPeriodic();
  const int uEnd = spline->UDegree() + 1, vEnd = spline->VDegree() + 1;
  if (spline->UMultiplicity(1) < uEnd || spline->UMultiplicity(spline->NbUKnots()) < uEnd ||
      spline->VMultiplicity(1) < vEnd || spline->VMultiplicity(spline->NbVKnots()) < vEnd) {
    double u1 = 0.0, u2 = 0.0, v1 = 0.0, v2 = 0.0;
    spline->Bounds(u1, u2, v1, v2);
    spline->Segment(u1, u2, v1, v2);
  }
  return spline;
}

// The edge's curve as an exact B-spline of its range (an offset's within
// kOffsetFit), not periodic.
Handle(Geom_BSplineCurve) splineCurveOf(const TopoDS_Edge& edge) {
  TopLoc_Location location;
  double first = 0.0, last = 0.0;
  Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, location, first, last);
  if (curve.IsNull())
    return nullptr;
  if (!location.IsIdentity())
    curve = Handle(Geom_Curve)::DownCast(curve->Transformed(location.Transformation()));
  while (Handle(Geom_TrimmedCurve) trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve))
    curve = trimmed->BasisCurve();
  const Handle(Geom_Curve) piece = new Geom_TrimmedCurve(curve, first, last);
  Handle(Geom_BSplineCurve) spline;
  if (curve->IsKind(STANDARD_TYPE(Geom_OffsetCurve))) {
    GeomConvert_ApproxCurve fit(piece, kOffsetFit, GeomAbs_C2, 200, 14);
    if (!fit.HasResult())
      return nullptr;
    spline = fit.Curve();
  } else {
    spline = GeomConvert::CurveToBSplineCurve(piece);
  }
  if (spline.IsNull())
    return nullptr;
  if (spline->IsPeriodic())
    spline->SetNotPeriodic();
  const int end = spline->Degree() + 1;
  if (spline->Multiplicity(1) < end || spline->Multiplicity(spline->NbKnots()) < end)
    spline->Segment(spline->FirstParameter(), spline->LastParameter());
  return spline;
}

// Where the conversion fails (a surface or curve of a form it does not
// know), a spline fitted within kOffsetFit: the shape is written all the
// same, never left out of the file.
template <class Convert, class Fit>
auto splineOrFit(const Convert& convert, const Fit& fit) -> decltype(convert()) {
  decltype(convert()) spline;
  try {
    spline = convert();
  } catch (const Standard_Failure&) {
    spline.Nullify();
  }
  return spline.IsNull() ? fit() : spline;
}

Handle(Geom_BSplineSurface) fittedSurfaceOf(const TopoDS_Face& face) {
  const Handle(BRepAdaptor_Surface) surface = new BRepAdaptor_Surface(face, Standard_True);
  GeomConvert_ApproxSurface fit(surface, kOffsetFit, GeomAbs_C2, GeomAbs_C2, 14, 14, 200, 3);
  return fit.HasResult() ? fit.Surface() : nullptr;
}

Handle(Geom_BSplineCurve) fittedCurveOf(const TopoDS_Edge& edge) {
  const Handle(BRepAdaptor_Curve) curve = new BRepAdaptor_Curve(edge);
  GeomConvert_ApproxCurve fit(curve, kOffsetFit, GeomAbs_C2, 200, 14);
  return fit.HasResult() ? fit.Curve() : nullptr;
}

// Whether the record's normal runs against the kernel's (the cross product
// of the surface's derivatives), looked at where both are well defined.
bool againstKernel(const SurfaceData& data, const BRepAdaptor_Surface& surface, const TopoDS_Face& face,
                   bool sameParameters) {
  if (data.kind == SurfaceKind::kPlane || (data.kind == SurfaceKind::kSpline && sameParameters))
    return false;  // written as the kernel's own
  double u1 = 0.0, u2 = 0.0, v1 = 0.0, v2 = 0.0;
  BRepTools::UVBounds(face, u1, u2, v1, v2);
  const gp_Pnt origin = data.frame.Location();
  const gp_Dir axis = data.frame.Direction();
  for (const double at : {0.5, 0.37, 0.71, 0.13, 0.89}) {
    gp_Pnt point;
    gp_Vec du, dv;
    surface.D1(u1 + at * (u2 - u1), v1 + (1.0 - at) * (v2 - v1), point, du, dv);
    const gp_Vec kernel = du.Crossed(dv);
    gp_Vec record;
    const gp_Vec fromOrigin(origin, point);
    // Away from the axis (cones, cylinders, tori).
    const gp_Vec radial = fromOrigin - gp_Vec(axis) * fromOrigin.Dot(gp_Vec(axis));
    switch (data.kind) {
      case SurfaceKind::kCone:
        record = radial;  // outward: the cosine written is positive
        break;
      case SurfaceKind::kSphere:
        record = fromOrigin;
        break;
      case SurfaceKind::kTorus:
        if (radial.Magnitude() > Precision::Confusion())
          record = fromOrigin - radial.Normalized() * data.radius;
        break;
      default: {
        GeomAPI_ProjectPointOnSurf projection(point, data.spline);
        if (projection.NbPoints() > 0) {
          double u = 0.0, v = 0.0;
          projection.LowerDistanceParameters(u, v);
          gp_Pnt on;
          gp_Vec su, sv;
          data.spline->D1(u, v, on, su, sv);
          record = su.Crossed(sv);
        }
        break;
      }
    }
    if (kernel.Magnitude() < Precision::Confusion() || record.Magnitude() < Precision::Confusion())
      continue;
    const double cosine = kernel.Normalized().Dot(record.Normalized());
    if (std::abs(cosine) > 1e-3)
      return cosine < 0.0;
  }
  return false;
}

SurfaceData surfaceOf(const TopoDS_Face& face) {
  const BRepAdaptor_Surface surface(face, Standard_False);
  SurfaceData data;
  bool sameParameters = true;
  switch (surface.GetType()) {
    case GeomAbs_Plane:
      data.frame = surface.Plane().Position();
      break;
    case GeomAbs_Cylinder:
      data.kind = SurfaceKind::kCone;
      data.frame = surface.Cylinder().Position();
      data.radius = surface.Cylinder().Radius();
      break;
    case GeomAbs_Cone:
      data.kind = SurfaceKind::kCone;
      data.frame = surface.Cone().Position();
      data.radius = surface.Cone().RefRadius();
      data.angle = surface.Cone().SemiAngle();
      break;
    case GeomAbs_Sphere:
      data.kind = SurfaceKind::kSphere;
      data.frame = surface.Sphere().Position();
      data.radius = surface.Sphere().Radius();
      break;
    case GeomAbs_Torus:
      data.kind = SurfaceKind::kTorus;
      data.frame = surface.Torus().Position();
      data.radius = surface.Torus().MajorRadius();
      data.minor = surface.Torus().MinorRadius();
      break;
    default:
      data.kind = SurfaceKind::kSpline;
      data.spline = splineOrFit([&] { return splineSurfaceOf(face, sameParameters); },
                                [&] {
                                  sameParameters = false;
                                  return fittedSurfaceOf(face);
                                });
      break;
  }
  if (data.kind == SurfaceKind::kSpline && data.spline.IsNull())
    throw Standard_Failure("no spline of the face's surface");
  data.reversed = (face.Orientation() == TopAbs_REVERSED) != againstKernel(data, surface, face, sameParameters);
  return data;
}

CurveData curveOf(const TopoDS_Edge& edge) {
  const BRepAdaptor_Curve curve(edge);
  CurveData data;
  data.first = curve.FirstParameter();
  data.last = curve.LastParameter();
  switch (curve.GetType()) {
    case GeomAbs_Line:
      // Parameters along a line are lengths, as the edge's range is.
      data.line = curve.Line();
      break;
    case GeomAbs_Circle:
      // Parameters round a circle or ellipse are angles from its major axis.
      data.kind = CurveKind::kEllipse;
      data.frame = curve.Circle().Position();
      data.major = data.minor = curve.Circle().Radius();
      break;
    case GeomAbs_Ellipse:
      data.kind = CurveKind::kEllipse;
      data.frame = curve.Ellipse().Position();
      data.major = curve.Ellipse().MajorRadius();
      data.minor = curve.Ellipse().MinorRadius();
      break;
    default:
      data.kind = CurveKind::kSpline;
      data.spline = splineOrFit([&] { return splineCurveOf(edge); }, [&] { return fittedCurveOf(edge); });
      if (data.spline.IsNull())
        throw Standard_Failure("no spline of the edge's curve");
      data.first = data.spline->FirstParameter();
      data.last = data.spline->LastParameter();
      break;
  }
  return data;
}

// Distinct knots and their multiplicities as the records count them: each
// end once less than the kernel does (a cubic Bezier's are 0 3 1 3).
void knots(Output& out, const TColStd_Array1OfReal& values, const TColStd_Array1OfInteger& multiplicities, int degree) {
  for (int index = values.Lower(); index <= values.Upper(); ++index) {
    int multiplicity = multiplicities(index);
    if ((index == values.Lower() || index == values.Upper()) && multiplicity > degree)
      multiplicity = degree;
    out.real(values(index));
    out.integer(multiplicity);
  }
  out.newLine();
}

void pole(Output& out, const gp_Pnt& point, const double* weight) {
  out.real(point.X());
  out.real(point.Y());
  out.real(point.Z());
  if (weight)
    out.real(*weight);
  out.newLine();
}

// Whether every pole of the net's row (or column) at that index is one
// point: the surface's edge there shrinks to a point (a pole).
bool collapses(const Handle(Geom_BSplineSurface)& spline, bool alongU, int index) {
  const int count = alongU ? spline->NbVPoles() : spline->NbUPoles();
  const gp_Pnt first = alongU ? spline->Pole(index, 1) : spline->Pole(1, index);
  for (int at = 2; at <= count; ++at) {
    if ((alongU ? spline->Pole(index, at) : spline->Pole(at, index)).Distance(first) > kResolution)
      return false;
  }
  return true;
}

void singularity(Output& out, const Handle(Geom_BSplineSurface)& spline, bool alongU) {
  const bool low = collapses(spline, alongU, 1);
  const bool high = collapses(spline, alongU, alongU ? spline->NbUPoles() : spline->NbVPoles());
  static const char* const kNames[] = {"none", "low", "high", "both"};
  const int value = (low ? 1 : 0) + (high ? 2 : 0);
  out.enumeration(value, kNames[value]);
}

// Record numbers: the body first (after the header record of the binary
// form), then the topology, then each face's surface, each edge's curve
// and each vertex's point.
class ShapeRecords {
 public:
  explicit ShapeRecords(const TopoDS_Shape& shape) : m_shape(shape) {}

  // False for a shape without faces.
  bool plan() {
    collect();
    if (m_faces.empty())
      return false;
    for (Face& face : m_faces)
      face.surface = surfaceOf(face.face);
    m_curves.reserve(static_cast<size_t>(m_edges.Extent()));
    for (int index = 1; index <= m_edges.Extent(); ++index)
      m_curves.push_back(curveOf(TopoDS::Edge(m_edges(index))));
    return true;
  }

  OdResult write(Output& out) const {
    m_base = out.binary() ? 1 : 0;
    header(out);
    body(out);
    for (size_t index = 0; index < m_lumps.size(); ++index)
      lump(out, index);
    for (size_t index = 0; index < m_shells.size(); ++index)
      shell(out, index);
    for (size_t index = 0; index < m_faces.size(); ++index)
      face(out, index);
    for (size_t index = 0; index < m_loops.size(); ++index)
      loop(out, index);
    for (size_t index = 0; index < m_coedges.size(); ++index)
      coedge(out, index);
    for (int index = 1; index <= m_edges.Extent(); ++index)
      edge(out, index);
    for (int index = 1; index <= m_vertices.Extent(); ++index)
      vertex(out, index);
    for (const Face& face : m_faces)
      surface(out, face.surface);
    for (const CurveData& curve : m_curves)
      this->curve(out, curve);
    for (int index = 1; index <= m_vertices.Extent(); ++index)
      point(out, index);
    if (out.binary()) {
      out.name("End-of-ASM-data");
    } else {
      out.word("End-of-ACIS-data");
      out.newLine();
    }
    return out.bad() ? eGeneralModelingFailure : eOk;
  }

 private:
  struct Lump {
    size_t firstShell = 0;
    size_t shells = 0;
  };
  struct Shell {
    size_t lump = 0;
    size_t firstFace = 0;
    size_t faces = 0;
  };
  struct Face {
    TopoDS_Face face;
    size_t shell = 0;
    size_t firstLoop = 0;
    size_t loops = 0;
    SurfaceData surface;
  };
  struct Loop {
    size_t face = 0;
    size_t firstCoedge = 0;
    size_t coedges = 0;
  };
  struct Coedge {
    int edge = 0;
    bool reversed = false;
    size_t loop = 0;
    size_t partner = 0;
  };

  // Solids give a lump each, their shells its shells; faces outside any
  // solid (a sheet) one lump of their shells, or of one shell. Each list
  // of lumps, shells, faces, loops and coedges runs on in the order made.
  void collect() {
    for (TopExp_Explorer solid(m_shape, TopAbs_SOLID); solid.More(); solid.Next()) {
      m_lumps.push_back({m_shells.size(), 0});
      for (TopExp_Explorer shell(solid.Current(), TopAbs_SHELL); shell.More(); shell.Next())
        addShell(shell.Current());
    }
    std::vector<TopoDS_Shape> looseShells;
    for (TopExp_Explorer shell(m_shape, TopAbs_SHELL, TopAbs_SOLID); shell.More(); shell.Next())
      looseShells.push_back(shell.Current());
    const bool looseFaces = TopExp_Explorer(m_shape, TopAbs_FACE, TopAbs_SHELL).More();
    if (!looseShells.empty() || looseFaces) {
      m_sheet = m_lumps.empty();
      m_lumps.push_back({m_shells.size(), 0});
      for (const TopoDS_Shape& shell : looseShells)
        addShell(shell);
      if (looseFaces) {
        newShell();
        for (TopExp_Explorer face(m_shape, TopAbs_FACE, TopAbs_SHELL); face.More(); face.Next())
          addFace(TopoDS::Face(face.Current()));
      }
    }
    // The records after the body, in the order they are written.
    m_firstLump = 1;
    m_firstShell = m_firstLump + static_cast<OdInt32>(m_lumps.size());
    m_firstFace = m_firstShell + static_cast<OdInt32>(m_shells.size());
    m_firstLoop = m_firstFace + static_cast<OdInt32>(m_faces.size());
    m_firstCoedge = m_firstLoop + static_cast<OdInt32>(m_loops.size());
    m_firstEdge = m_firstCoedge + static_cast<OdInt32>(m_coedges.size());
    m_firstVertex = m_firstEdge + m_edges.Extent();
    m_firstSurface = m_firstVertex + m_vertices.Extent();
    m_firstCurve = m_firstSurface + static_cast<OdInt32>(m_faces.size());
    m_firstPoint = m_firstCurve + m_edges.Extent();
    // Each edge's coedges in a ring of partners; its first coedge, and an
    // edge at each vertex.
    std::vector<std::vector<size_t>> uses(static_cast<size_t>(m_edges.Extent()) + 1);
    for (size_t index = 0; index < m_coedges.size(); ++index)
      uses[static_cast<size_t>(m_coedges[index].edge)].push_back(index);
    m_edgeCoedge.assign(uses.size(), 0);
    for (size_t edge = 1; edge < uses.size(); ++edge) {
      const std::vector<size_t>& ring = uses[edge];
      m_edgeCoedge[edge] = ring.front();
      for (size_t at = 0; at < ring.size(); ++at)
        m_coedges[ring[at]].partner = ring[(at + 1) % ring.size()];
    }
    m_vertexEdge.assign(static_cast<size_t>(m_vertices.Extent()) + 1, 0);
    for (int edge = m_edges.Extent(); edge >= 1; --edge) {
      TopoDS_Vertex first, last;
      TopExp::Vertices(TopoDS::Edge(m_edges(edge)), first, last);
      m_vertexEdge[static_cast<size_t>(m_vertices.FindIndex(first))] = edge;
      m_vertexEdge[static_cast<size_t>(m_vertices.FindIndex(last))] = edge;
    }
  }

  void newShell() {
    m_shells.push_back({m_lumps.size() - 1, m_faces.size(), 0});
    ++m_lumps.back().shells;
  }

  void addShell(const TopoDS_Shape& shell) {
    newShell();
    for (TopExp_Explorer face(shell, TopAbs_FACE); face.More(); face.Next())
      addFace(TopoDS::Face(face.Current()));
  }

  void addFace(const TopoDS_Face& face) {
    m_faces.push_back({face, m_shells.size() - 1, m_loops.size(), 0, SurfaceData()});
    ++m_shells.back().faces;
    // Wires as explored from the face carry its orientation: their edges
    // run with the face on their left seen from its outside, as the
    // coedges of a loop do.
    for (TopExp_Explorer wire(face, TopAbs_WIRE); wire.More(); wire.Next()) {
      std::vector<TopoDS_Edge> used;
      for (BRepTools_WireExplorer edge(TopoDS::Wire(wire.Current()), face); edge.More(); edge.Next()) {
        if (!BRep_Tool::Degenerated(edge.Current()))
          used.push_back(edge.Current());
      }
      for (const std::vector<TopoDS_Edge>& loop : loopsWithoutSeams(used, face))
        addLoop(loop);
    }
  }

  // The records have no seams: a closed surface's face is bounded by its
  // loops alone (a cylinder's side by its two circles, a whole sphere or
  // torus by none). Where the edges between seams do not close into
  // loops, the wire stays as it is, seams and all.
  static std::vector<std::vector<TopoDS_Edge>> loopsWithoutSeams(const std::vector<TopoDS_Edge>& used,
                                                                 const TopoDS_Face& face) {
    size_t seam = 0;
    while (seam < used.size() && !BRep_Tool::IsClosed(used[seam], face))
      ++seam;
    if (seam == used.size())
      return used.empty() ? std::vector<std::vector<TopoDS_Edge>>() : std::vector<std::vector<TopoDS_Edge>>{used};
    // From the first seam round: the runs between seams.
    std::vector<std::vector<TopoDS_Edge>> runs;
    std::vector<TopoDS_Edge> run;
    for (size_t step = 1; step <= used.size(); ++step) {
      const TopoDS_Edge& edge = used[(seam + step) % used.size()];
      if (!BRep_Tool::IsClosed(edge, face)) {
        run.push_back(edge);
        continue;
      }
      if (!run.empty())
        runs.push_back(run);
      run.clear();
    }
    for (const std::vector<TopoDS_Edge>& each : runs) {
      if (!TopExp::FirstVertex(each.front(), Standard_True).IsSame(TopExp::LastVertex(each.back(), Standard_True)))
        return {used};
    }
    return runs;
  }

  void addLoop(const std::vector<TopoDS_Edge>& edges) {
    m_loops.push_back({m_faces.size() - 1, m_coedges.size(), edges.size()});
    ++m_faces.back().loops;
    for (const TopoDS_Edge& used : edges) {
      const int index = m_edges.Add(used.Oriented(TopAbs_FORWARD));
      TopoDS_Vertex first, last;
      TopExp::Vertices(TopoDS::Edge(m_edges(index)), first, last);
      m_vertices.Add(first.Oriented(TopAbs_FORWARD));
      m_vertices.Add(last.Oriented(TopAbs_FORWARD));
      m_coedges.push_back({index, used.Orientation() == TopAbs_REVERSED, m_loops.size() - 1, 0});
    }
  }

  OdInt32 record(OdInt32 first, size_t index) const { return m_base + first + static_cast<OdInt32>(index); }
  // The next of a list that runs from start for count items, -1 after its last.
  OdInt32 next(OdInt32 first, size_t index, size_t start, size_t count) const {
    return index + 1 < start + count ? record(first, index + 1) : -1;
  }
  OdInt32 firstOf(OdInt32 first, size_t start, size_t count) const { return count ? record(first, start) : -1; }

  void header(Output& out) const {
    if (!out.binary()) {
      // Version 7.0, records not counted, one body, no history; the
      // product, the kernel's version, the date (the same for the same
      // shape); millimetres, and the smallest distance and angle told apart.
      out.word("700 0 1 0");
      out.newLine();
      out.string("zarn");
      out.string("ACIS 32.0 NT");
      out.string("Mon Jan  1 00:00:00 2024");
      out.newLine();
      out.real(1.0);
      out.real(kResolution);
      out.real(kAngleResolution);
      out.newLine();
      return;
    }
    const char kMagic[] = "ACIS BinaryFile";
    out.data().append(kMagic, sizeof kMagic - 1);
    out.int32(21800);
    out.int32(0);  // records: not counted
    out.int32(2);  // the header's and the body's
    out.int32(12);
    out.string("zarn");
    out.string("ACIS 218.00 NT");
    out.string("Mon Jan  1 00:00:00 2024");
    out.real(1.0);
    out.real(kResolution);
    out.real(kAngleResolution);
    out.name("asmheader");
    out.pointer(-1);
    out.integer(-1);
    out.string("208.0.4.7009");
    out.end();
  }

  void body(Output& out) const {
    out.begin("body");
    out.pointer(firstOf(m_firstLump, 0, m_lumps.size()));
    out.pointer(-1);  // no wire
    out.pointer(-1);  // no transform: the geometry is where it stands
    out.end();
  }

  void lump(Output& out, size_t index) const {
    out.begin("lump");
    out.pointer(next(m_firstLump, index, 0, m_lumps.size()));
    out.pointer(firstOf(m_firstShell, m_lumps[index].firstShell, m_lumps[index].shells));
    out.pointer(m_base);
    out.end();
  }

  void shell(Output& out, size_t index) const {
    const Shell& shell = m_shells[index];
    const Lump& lump = m_lumps[shell.lump];
    out.begin("shell");
    out.pointer(next(m_firstShell, index, lump.firstShell, lump.shells));
    out.pointer(-1);  // no subshell
    out.pointer(firstOf(m_firstFace, shell.firstFace, shell.faces));
    out.pointer(-1);  // no wire
    out.pointer(record(m_firstLump, shell.lump));
    out.end();
  }

  void face(Output& out, size_t index) const {
    const Face& face = m_faces[index];
    const Shell& shell = m_shells[face.shell];
    out.begin("face");
    out.pointer(next(m_firstFace, index, shell.firstFace, shell.faces));
    out.pointer(firstOf(m_firstLoop, face.firstLoop, face.loops));
    out.pointer(record(m_firstShell, face.shell));
    out.pointer(-1);  // no subshell
    out.pointer(record(m_firstSurface, index));
    out.choice(face.surface.reversed, "reversed", "forward");
    // A sheet's faces have two sides, both outside.
    out.choice(m_sheet, "double", "single");
    if (m_sheet)
      out.choice(false, "in", "out");
    out.end();
  }

  void loop(Output& out, size_t index) const {
    const Loop& loop = m_loops[index];
    const Face& face = m_faces[loop.face];
    out.begin("loop");
    out.pointer(next(m_firstLoop, index, face.firstLoop, face.loops));
    out.pointer(firstOf(m_firstCoedge, loop.firstCoedge, loop.coedges));
    out.pointer(record(m_firstFace, loop.face));
    out.end();
  }

  void coedge(Output& out, size_t index) const {
    const Coedge& coedge = m_coedges[index];
    const Loop& loop = m_loops[coedge.loop];
    const size_t at = index - loop.firstCoedge;
    out.begin("coedge");
    out.pointer(record(m_firstCoedge, loop.firstCoedge + (at + 1) % loop.coedges));
    out.pointer(record(m_firstCoedge, loop.firstCoedge + (at + loop.coedges - 1) % loop.coedges));
    out.pointer(coedge.partner == index ? -1 : record(m_firstCoedge, coedge.partner));
    out.pointer(record(m_firstEdge, static_cast<size_t>(coedge.edge) - 1));
    out.choice(coedge.reversed, "reversed", "forward");
    out.pointer(record(m_firstLoop, coedge.loop));
    out.binaryInteger(0);
    out.pointer(-1);  // no parameter-space curve
    out.end();
  }

  void edge(Output& out, int index) const {
    TopoDS_Vertex first, last;
    TopExp::Vertices(TopoDS::Edge(m_edges(index)), first, last);
    const CurveData& curve = m_curves[static_cast<size_t>(index) - 1];
    out.begin("edge");
    out.pointer(record(m_firstVertex, static_cast<size_t>(m_vertices.FindIndex(first)) - 1));
    out.real(curve.first);
    out.pointer(record(m_firstVertex, static_cast<size_t>(m_vertices.FindIndex(last)) - 1));
    out.real(curve.last);
    out.pointer(record(m_firstCoedge, m_edgeCoedge[static_cast<size_t>(index)]));
    out.pointer(record(m_firstCurve, static_cast<size_t>(index) - 1));
    out.choice(false, "reversed", "forward");  // runs with its curve
    out.string("unknown");
    out.end();
  }

  void vertex(Output& out, int index) const {
    out.begin("vertex");
    out.pointer(record(m_firstEdge, static_cast<size_t>(m_vertexEdge[static_cast<size_t>(index)]) - 1));
    out.binaryInteger(3);
    out.pointer(record(m_firstPoint, static_cast<size_t>(index) - 1));
    out.end();
  }

  static void surface(Output& out, const SurfaceData& data) {
    const gp_Ax3& frame = data.frame;
    switch (data.kind) {
      case SurfaceKind::kPlane:
        // Root point, normal (the side the kernel's parameters turn to,
        // whichever hand its frame has), the direction of u.
        out.begin("plane-surface");
        out.position(frame.Location().XYZ());
        out.vector(frame.XDirection().XYZ().Crossed(frame.YDirection().XYZ()));
        out.vector(frame.XDirection().XYZ());
        out.choice(false, "reverse_v", "forward_v");
        out.unbounded(4);
        break;
      case SurfaceKind::kCone:
        // The base ellipse (centre, axis, major axis, ratio, its range),
        // the sine and cosine of the half angle (the radius grows along
        // the axis where the sine is positive; the normal runs outward
        // with a positive cosine), the radius that scales the parameter.
        out.begin("cone-surface");
        out.position(frame.Location().XYZ());
        out.vector(frame.Direction().XYZ());
        out.vector(frame.XDirection().XYZ() * data.radius);
        out.real(1.0);
        out.unbounded(2);
        out.real(std::sin(data.angle));
        out.real(std::cos(data.angle));
        out.real(data.radius);
        out.choice(false, "reversed", "forward");
        out.unbounded(4);
        break;
      case SurfaceKind::kSphere:
        // Centre, radius (the normal outward), the direction of the
        // parameters' origin, the pole.
        out.begin("sphere-surface");
        out.position(frame.Location().XYZ());
        out.real(data.radius);
        out.vector(frame.XDirection().XYZ());
        out.vector(frame.Direction().XYZ());
        out.choice(false, "reverse_v", "forward_v");
        out.unbounded(4);
        break;
      case SurfaceKind::kTorus:
        // Centre, axis, major and minor radius (the normal outward), the
        // direction of the parameters' origin.
        out.begin("torus-surface");
        out.position(frame.Location().XYZ());
        out.vector(frame.Direction().XYZ());
        out.real(data.radius);
        out.real(data.minor);
        out.vector(frame.XDirection().XYZ());
        out.choice(false, "reverse_v", "forward_v");
        out.unbounded(4);
        break;
      case SurfaceKind::kSpline:
        splineSurface(out, data.spline);
        break;
    }
    out.end();
  }

  // A spline record running with its spline, its subtype's data opened:
  // the exact form, all of it, weighted or not.
  static void splineStart(Output& out, const char* type, const char* subtype, bool rational) {
    out.begin(type);
    out.choice(false, "reversed", "forward");
    out.subtype(true);
    out.keyword(subtype);
    out.keyword("full");
    out.keyword(rational ? "nurbs" : "nubs");
  }

  // An exact spline surface: its degrees, closure and singularity in u and
  // v, the knots, then the net, u running fastest; the fit tolerance,
  // nought.
  static void splineSurface(Output& out, const Handle(Geom_BSplineSurface)& spline) {
    const bool rational = spline->IsURational() || spline->IsVRational();
    splineStart(out, "spline-surface", "exactsur", rational);
    out.integer(spline->UDegree());
    out.integer(spline->VDegree());
    out.enumeration(spline->IsUClosed() ? 1 : 0, spline->IsUClosed() ? "closed" : "open");
    out.enumeration(spline->IsVClosed() ? 1 : 0, spline->IsVClosed() ? "closed" : "open");
    singularity(out, spline, true);
    singularity(out, spline, false);
    out.integer(spline->NbUKnots());
    out.integer(spline->NbVKnots());
    out.newLine();
    knots(out, spline->UKnots(), spline->UMultiplicities(), spline->UDegree());
    knots(out, spline->VKnots(), spline->VMultiplicities(), spline->VDegree());
    for (int v = 1; v <= spline->NbVPoles(); ++v) {
      for (int u = 1; u <= spline->NbUPoles(); ++u) {
        const double weight = spline->Weight(u, v);
        pole(out, spline->Pole(u, v), rational ? &weight : nullptr);
      }
    }
    out.real(0.0);
    out.newLine();
    out.subtype(false);
    out.unbounded(4);
  }

  void curve(Output& out, const CurveData& data) const {
    switch (data.kind) {
      case CurveKind::kLine:
        out.begin("straight-curve");
        out.position(data.line.Location().XYZ());
        out.vector(data.line.Direction().XYZ());
        out.unbounded(2);
        break;
      case CurveKind::kEllipse:
        // Centre, normal, major axis (its length the major radius), the
        // ratio of the minor radius to it.
        out.begin("ellipse-curve");
        out.position(data.frame.Location().XYZ());
        out.vector(data.frame.Direction().XYZ());
        out.vector(data.frame.XDirection().XYZ() * data.major);
        out.real(data.minor / data.major);
        out.unbounded(2);
        break;
      case CurveKind::kSpline:
        splineCurve(out, data.spline);
        break;
    }
    out.end();
  }

  // An exact spline curve: its degree, closure, knots and poles, the fit
  // tolerance (nought), no surfaces or parameter curves it lies on, its
  // range unbounded.
  static void splineCurve(Output& out, const Handle(Geom_BSplineCurve)& spline) {
    const bool rational = spline->IsRational();
    splineStart(out, "intcurve-curve", "exactcur", rational);
    out.integer(spline->Degree());
    out.enumeration(spline->IsClosed() ? 1 : 0, spline->IsClosed() ? "closed" : "open");
    out.integer(spline->NbKnots());
    out.newLine();
    knots(out, spline->Knots(), spline->Multiplicities(), spline->Degree());
    for (int index = 1; index <= spline->NbPoles(); ++index) {
      const double weight = spline->Weight(index);
      pole(out, spline->Pole(index), rational ? &weight : nullptr);
    }
    out.real(0.0);
    out.newLine();
    for (const char* none : {"null_surface", "null_surface", "nullbs", "nullbs"}) {
      out.keyword(none);
      out.newLine();
    }
    out.unbounded(2);
    out.newLine();
    out.subtype(false);
    out.unbounded(2);
  }

  void point(Output& out, int index) const {
    out.begin("point");
    out.position(BRep_Tool::Pnt(TopoDS::Vertex(m_vertices(index))).XYZ());
    out.end();
  }

  const TopoDS_Shape m_shape;
  bool m_sheet = false;
  std::vector<Lump> m_lumps;
  std::vector<Shell> m_shells;
  std::vector<Face> m_faces;
  std::vector<Loop> m_loops;
  std::vector<Coedge> m_coedges;
  TopTools_IndexedMapOfShape m_edges;
  TopTools_IndexedMapOfShape m_vertices;
  std::vector<CurveData> m_curves;
  std::vector<size_t> m_edgeCoedge;
  std::vector<int> m_vertexEdge;
  OdInt32 m_firstLump = 0, m_firstShell = 0, m_firstFace = 0, m_firstLoop = 0, m_firstCoedge = 0, m_firstEdge = 0,
          m_firstVertex = 0, m_firstSurface = 0, m_firstCurve = 0, m_firstPoint = 0;
  // The body's record number: 1 after the binary form's header record.
  mutable OdInt32 m_base = 0;
};

// The shape with every edge a curve in space. Its placement stays: points,
// curves and surfaces are read where it puts them, the very values its
// measures take (a copy moved there would stand an ulp off).
TopoDS_Shape writable(const TopoDS_Shape& shape) {
  for (TopExp_Explorer edge(shape, TopAbs_EDGE); edge.More(); edge.Next()) {
    const TopoDS_Edge& each = TopoDS::Edge(edge.Current());
    if (!BRep_Tool::Degenerated(each) && !BRep_Tool::IsGeometric(each)) {
      TopoDS_Shape copy = BRepBuilderAPI_Copy(shape).Shape();
      BRepLib::BuildCurves3d(copy);
      return copy;
    }
  }
  return shape;
}

OdResult written(const TopoDS_Shape& shape, Output& out) {
  if (shape.IsNull())
    return eNotApplicable;
  return guarded([&] {
    ShapeRecords records(writable(shape));
    return records.plan() ? records.write(out) : eNotApplicable;
  });
}

}  // namespace
}  // namespace records

using records::Output;
using records::written;

OdResult writeShapeAcisText(const TopoDS_Shape& shape, std::string& text) {
  Output out(false);
  const OdResult status = written(shape, out);
  text = status == eOk ? std::move(out.data()) : std::string();
  return status;
}

OdResult writeShapeBinary(const TopoDS_Shape& shape, OdBinaryData& bytes) {
  Output out(true);
  const OdResult status = written(shape, out);
  bytes.clear();
  if (status == eOk) {
    const std::string& data = out.data();
    bytes.resize(static_cast<unsigned>(data.size()));
    if (!data.empty())
      std::memcpy(bytes.asArrayPtr(), data.data(), data.size());
  }
  return status;
}

}  // namespace zmod
