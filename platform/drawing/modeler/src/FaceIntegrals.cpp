#include "FaceIntegrals.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Mat.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec2d.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace zmod {

namespace {

// Gauss-Kronrod on [-1, 1]: the Kronrod nodes from the outside in (the
// centre last), their weights, and the weights of the seven-point Gauss
// rule on the nodes 1, 3, 5 and the centre.
constexpr double kNodes[8] = {0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
                              0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
                              0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
                              0.207784955007898467600689403773245, 0.0};
constexpr double kKronrodWeights[8] = {0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
                                       0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
                                       0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
                                       0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
constexpr double kGaussWeights[4] = {0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
                                     0.381830050505118944950369775488975, 0.417959183673469387755102040816327};

// The error aimed at, relative to the result: below the 1e-9 promised,
// since the estimates of many pieces add up.
constexpr double kRelativeTolerance = 1e-11;
// An error estimate this small beside the integrand's own size is
// round-off, which halving the interval does not reduce.
constexpr double kRoundOff = 1e-13;
// Halvings of one interval at most (a singular point stops here).
constexpr int kMaxDepth = 24;
// Of an edge's share of the tolerance, what the integrals across the
// domain may spend.
constexpr double kInnerShare = 0.1;
// Surface evaluations one face may spend: a face that cannot reach the
// tolerance (round-off, a singular point) answers with the precision
// reached in a fraction of a second rather than halving every piece to the
// maximum depth.
constexpr long kFaceBudget = 1000000;

template <int N>
using Terms = std::array<double, N>;

template <int N>
struct Piece {
  Terms<N> value{};
  Terms<N> error{};
  Terms<N> size{};  // the integral of the magnitude
};

// One Gauss-Kronrod step over [a, b] (b < a integrates backwards), with
// QUADPACK's error estimate.
template <int N, class Integrand>
Piece<N> kronrod(const Integrand& f, double a, double b) {
  const double centre = (a + b) / 2.0;
  const double half = (b - a) / 2.0;
  std::array<Terms<N>, 15> values;
  values[14] = f(centre);
  for (int j = 0; j < 7; ++j) {
    values[2 * j] = f(centre - half * kNodes[j]);
    values[2 * j + 1] = f(centre + half * kNodes[j]);
  }
  Piece<N> piece;
  for (int i = 0; i < N; ++i) {
    double kronrodSum = values[14][i] * kKronrodWeights[7];
    double gaussSum = values[14][i] * kGaussWeights[3];
    double magnitude = std::fabs(values[14][i]) * kKronrodWeights[7];
    for (int j = 0; j < 7; ++j) {
      const double pair = values[2 * j][i] + values[2 * j + 1][i];
      kronrodSum += kKronrodWeights[j] * pair;
      magnitude += kKronrodWeights[j] * (std::fabs(values[2 * j][i]) + std::fabs(values[2 * j + 1][i]));
      if (j % 2 == 1)
        gaussSum += kGaussWeights[j / 2] * pair;
    }
    const double mean = kronrodSum / 2.0;
    double spread = kKronrodWeights[7] * std::fabs(values[14][i] - mean);
    for (int j = 0; j < 7; ++j)
      spread += kKronrodWeights[j] * (std::fabs(values[2 * j][i] - mean) + std::fabs(values[2 * j + 1][i] - mean));
    const double length = std::fabs(half);
    spread *= length;
    double error = std::fabs((kronrodSum - gaussSum) * half);
    if (spread != 0.0 && error != 0.0)
      error = spread * std::min(1.0, std::pow(200.0 * error / spread, 1.5));
    piece.value[i] = kronrodSum * half;
    piece.size[i] = magnitude * length;
    piece.error[i] = std::max(error, 50.0 * std::numeric_limits<double>::epsilon() * piece.size[i]);
  }
  return piece;
}

// The surface evaluations a face has spent.
struct Budget {
  long spent = 0;
  bool exhausted() const { return spent >= kFaceBudget; }
};

// The integral over [a, b], halving each interval until its error is within
// its share of the tolerance (absolute, per term) or the face's budget is
// spent.
template <int N, class Integrand>
void integrate(const Integrand& f, double a, double b, const Terms<N>& tolerance, int depth, const Budget& budget,
               Terms<N>& sum) {
  const Piece<N> piece = kronrod<N>(f, a, b);
  bool settled = true;
  bool finite = true;
  for (int i = 0; i < N; ++i) {
    settled = settled && piece.error[i] <= std::max(tolerance[i], kRoundOff * piece.size[i]);
    finite = finite && std::isfinite(piece.value[i]) && std::isfinite(piece.error[i]);
  }
  // A term that overflowed stays so however finely the interval is cut.
  if (settled || !finite || depth >= kMaxDepth || budget.exhausted()) {
    for (int i = 0; i < N; ++i)
      sum[i] += piece.value[i];
    return;
  }
  Terms<N> halfTolerance;
  for (int i = 0; i < N; ++i)
    halfTolerance[i] = tolerance[i] / 2.0;
  const double middle = (a + b) / 2.0;
  integrate<N>(f, a, middle, halfTolerance, depth + 1, budget, sum);
  integrate<N>(f, middle, b, halfTolerance, depth + 1, budget, sum);
}

// The integral from a to b cut at the breaks between them (where the
// integrand is smooth only on either side), each piece with its share of
// the tolerance.
template <int N, class Integrand>
void integratePieces(const Integrand& f, double a, double b, const std::vector<double>& breaks,
                     const Terms<N>& tolerance, const Budget& budget, Terms<N>& sum) {
  const double low = std::min(a, b), high = std::max(a, b);
  std::vector<double> cuts;
  for (const double at : breaks)
    if (at > low && at < high)
      cuts.push_back(at);
  if (cuts.empty() || high - low <= 0.0) {
    integrate<N>(f, a, b, tolerance, 0, budget, sum);
    return;
  }
  if (a > b)
    std::reverse(cuts.begin(), cuts.end());
  cuts.push_back(b);
  double from = a;
  for (const double to : cuts) {
    Terms<N> share;
    for (int i = 0; i < N; ++i)
      share[i] = tolerance[i] * std::fabs(to - from) / (high - low);
    integrate<N>(f, from, to, share, 0, budget, sum);
    from = to;
  }
}

// Where a B-spline's polynomial pieces join within [low, high]: its knots,
// repeated period by period where it is periodic.
std::vector<double> knotsWithin(const std::vector<double>& knots, double period, double low, double high) {
  std::vector<double> within;
  if (knots.empty())
    return within;
  double shift = 0.0;
  if (period > 0.0)
    shift = std::floor((low - knots.front()) / period) * period;
  for (int round = 0; round < 1000; ++round, shift += period) {
    for (const double knot : knots) {
      if (knot + shift > low && knot + shift < high)
        within.push_back(knot + shift);
    }
    if (period <= 0.0 || knots.front() + shift > high)
      break;
  }
  std::sort(within.begin(), within.end());
  return within;
}

// An edge of a face's domain: its curve on the face, run from `from` to
// `to` with the domain on its left.
struct DomainEdge {
  int face = 0;
  Handle(Geom2d_Curve) curve;
  double from = 0.0;
  double to = 0.0;
  // How far u travels along it, roughly.
  double uTravel = 0.0;
  // Where it crosses the surface's knots in u (a straight curve on a
  // B-spline).
  std::vector<double> breaks;
};

// A face: its surface, which side faces out, and the line v = v0 that the
// integrals across the domain start from.
struct DomainFace {
  BRepAdaptor_Surface surface;
  double outward = 1.0;
  double v0 = 0.0;
  Budget budget;
  // A B-spline's knots in u and v, and its periods (nought where it has
  // none).
  std::vector<double> uKnots, vKnots;
  double uPeriod = 0.0, vPeriod = 0.0;
};

std::vector<double> valuesOf(const TColStd_Array1OfReal& array) {
  return std::vector<double>(array.begin(), array.end());
}

// Where a curve of the domain is smooth only on either side: its own
// knots (a B-spline's, as the kernel fits curves on faces), and where it
// crosses the face's knots in u (found between samples of it, then by
// halving).
std::vector<double> breaksAlong(const Geom2d_Curve& curve, double first, double last, const DomainFace& face) {
  std::vector<double> breaks;
  const Geom2d_Curve* basis = &curve;
  while (const auto* trimmed = dynamic_cast<const Geom2d_TrimmedCurve*>(basis))
    basis = trimmed->BasisCurve().get();
  if (const auto* spline = dynamic_cast<const Geom2d_BSplineCurve*>(basis)) {
    const std::vector<double> own = valuesOf(spline->Knots());
    breaks = knotsWithin(own, spline->IsPeriodic() ? spline->Period() : 0.0, std::min(first, last), std::max(first, last));
  }
  if (face.uKnots.empty()) {
    std::sort(breaks.begin(), breaks.end());
    return breaks;
  }
  constexpr int kSamples = 64;
  const auto uAt = [&](double t) { return curve.Value(t).X(); };
  double t0 = first, u0 = uAt(first);
  for (int k = 1; k <= kSamples; ++k) {
    const double t1 = first + (last - first) * k / kSamples, u1 = uAt(t1);
    for (const double knot : knotsWithin(face.uKnots, face.uPeriod, std::min(u0, u1), std::max(u0, u1))) {
      double low = t0, high = t1;
      const bool rising = u1 > u0;
      for (int halving = 0; halving < 60 && high != low; ++halving) {
        const double middle = (low + high) / 2.0;
        ((uAt(middle) < knot) == rising ? low : high) = middle;
      }
      breaks.push_back((low + high) / 2.0);
    }
    t0 = t1;
    u0 = u1;
  }
  std::sort(breaks.begin(), breaks.end());
  return breaks;
}

double uTravelOf(const Geom2d_Curve& curve, double from, double to) {
  constexpr int kSamples = 32;
  const double step = (to - from) / kSamples;
  double travel = 0.0;
  for (int k = 0; k < kSamples; ++k) {
    gp_Pnt2d point;
    gp_Vec2d tangent;
    curve.D1(from + (k + 0.5) * step, point, tangent);
    travel += std::fabs(tangent.X() * step);
  }
  return travel;
}

// The shape's faces and the edges of their domains that u runs along
// (edges along which u stays put add nothing round the boundary).
void collectDomains(const TopoDS_Shape& shape, std::vector<DomainFace>& faces, std::vector<DomainEdge>& edges) {
  for (TopExp_Explorer explorer(shape, TopAbs_FACE); explorer.More(); explorer.Next()) {
    const TopoDS_Face& face = TopoDS::Face(explorer.Current());
    // The forward face's edges run round its domain with the domain on
    // their left; a reversed face's outside is the other side.
    const TopoDS_Face forward = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
    DomainFace domain;
    domain.surface.Initialize(forward, Standard_False);
    domain.outward = face.Orientation() == TopAbs_REVERSED ? -1.0 : 1.0;
    double uMin = 0.0, uMax = 0.0, vMin = 0.0, vMax = 0.0;
    BRepTools::UVBounds(forward, uMin, uMax, vMin, vMax);
    domain.v0 = (vMin + vMax) / 2.0;
    if (domain.surface.GetType() == GeomAbs_BSplineSurface) {
      const Handle(Geom_BSplineSurface) spline = domain.surface.BSpline();
      domain.uKnots = valuesOf(spline->UKnots());
      domain.vKnots = valuesOf(spline->VKnots());
      domain.uPeriod = spline->IsUPeriodic() ? spline->UPeriod() : 0.0;
      domain.vPeriod = spline->IsVPeriodic() ? spline->VPeriod() : 0.0;
    }
    const int index = static_cast<int>(faces.size());
    faces.push_back(domain);
    for (TopExp_Explorer wireEdges(forward, TopAbs_EDGE); wireEdges.More(); wireEdges.Next()) {
      const TopoDS_Edge& edge = TopoDS::Edge(wireEdges.Current());
      const TopAbs_Orientation orientation = edge.Orientation();
      if (orientation != TopAbs_FORWARD && orientation != TopAbs_REVERSED)
        continue;
      DomainEdge domainEdge;
      domainEdge.face = index;
      double first = 0.0, last = 0.0;
      domainEdge.curve = BRep_Tool::CurveOnSurface(edge, forward, first, last);
      if (domainEdge.curve.IsNull())
        throw Standard_Failure("an edge without its curve on the face");
      domainEdge.from = orientation == TopAbs_REVERSED ? last : first;
      domainEdge.to = orientation == TopAbs_REVERSED ? first : last;
      domainEdge.uTravel = uTravelOf(*domainEdge.curve, first, last);
      domainEdge.breaks = breaksAlong(*domainEdge.curve, first, last, faces.back());
      if (domainEdge.uTravel > 0.0)
        edges.push_back(domainEdge);
    }
  }
}

// The sum over the faces of the integral of density(point, normal) over
// each face's domain, the normal being the cross product of the surface's
// derivatives turned outward (its length is the area element).
template <int N, class Density>
Terms<N> integrateFaces(const TopoDS_Shape& shape, const Density& density, const Terms<N>& tolerance,
                        long* evaluations) {
  std::vector<DomainFace> faces;
  std::vector<DomainEdge> edges;
  collectDomains(shape, faces, edges);
  Terms<N> total{};
  if (evaluations)
    *evaluations = 0;
  if (edges.empty())
    return total;
  for (const DomainEdge& edge : edges) {
    DomainFace& face = faces[edge.face];
    Terms<N> edgeTolerance, innerTolerance;
    for (int i = 0; i < N; ++i) {
      edgeTolerance[i] = tolerance[i] / static_cast<double>(edges.size());
      innerTolerance[i] = kInnerShare * edgeTolerance[i] / edge.uTravel;
    }
    // Across the domain at u, from v0 to v.
    auto across = [&](double u, double v) {
      auto atV = [&](double s) {
        gp_Pnt point;
        gp_Vec du, dv;
        face.surface.D1(u, s, point, du, dv);
        ++face.budget.spent;
        return density(point, du.Crossed(dv) * face.outward);
      };
      Terms<N> sum{};
      integratePieces<N>(atV, face.v0, v, knotsWithin(face.vKnots, face.vPeriod, std::min(face.v0, v), std::max(face.v0, v)),
                         innerTolerance, face.budget, sum);
      return sum;
    };
    // Round the boundary: minus the integral across, times du.
    auto alongEdge = [&](double t) {
      gp_Pnt2d uv;
      gp_Vec2d tangent;
      edge.curve->D1(t, uv, tangent);
      Terms<N> terms{};
      if (tangent.X() == 0.0)
        return terms;
      terms = across(uv.X(), uv.Y());
      for (double& term : terms)
        term *= -tangent.X();
      return terms;
    };
    integratePieces<N>(alongEdge, edge.from, edge.to, edge.breaks, edgeTolerance, face.budget, total);
  }
  if (evaluations) {
    for (const DomainFace& face : faces)
      *evaluations += face.budget.spent;
  }
  return total;
}

// The centre of the shape's box, and half its diagonal.
void boxOf(const TopoDS_Shape& shape, gp_Pnt& centre, double& radius) {
  Bnd_Box box;
  BRepBndLib::Add(shape, box, Standard_False);
  if (box.IsVoid()) {
    centre = gp_Pnt();
    radius = 1.0;
    return;
  }
  double xMin = 0.0, yMin = 0.0, zMin = 0.0, xMax = 0.0, yMax = 0.0, zMax = 0.0;
  box.Get(xMin, yMin, zMin, xMax, yMax, zMax);
  centre = gp_Pnt((xMin + xMax) / 2.0, (yMin + yMax) / 2.0, (zMin + zMax) / 2.0);
  radius = std::max(centre.Distance(gp_Pnt(xMax, yMax, zMax)), std::numeric_limits<double>::min());
}

// A copy of the shape with its geometry moved by -centre: points evaluated
// far from the origin carry a round-off of the distance's size, which a
// thin solid's tolerance would never get past.
TopoDS_Shape aboutCentre(const TopoDS_Shape& shape, const gp_Pnt& centre) {
  if (centre.XYZ().Modulus() == 0.0)
    return shape;
  gp_Trsf move;
  move.SetTranslation(gp_Vec(centre.XYZ()).Reversed());
  return BRepBuilderAPI_Transform(shape, move, Standard_True).Shape();
}

// Mass properties filled in from integrals about a reference point.
class IntegratedProps : public GProp_GProps {
 public:
  // mass, first moments (x, y, z) and second moments (xx, yy, zz, xy, yz,
  // zx) about the reference.
  IntegratedProps(const gp_Pnt& reference, double mass, const double first[3], const double second[6])
      : GProp_GProps(reference) {
    dim = mass;
    // The centre is kept relative to the reference.
    g = mass != 0.0 ? gp_Pnt(gp_XYZ(first[0], first[1], first[2]) / mass) : gp_Pnt();
    // About the reference: moments on the diagonal, negated products off it.
    const double xx = second[0], yy = second[1], zz = second[2], xy = second[3], yz = second[4], zx = second[5];
    inertia = gp_Mat(yy + zz, -xy, -zx, -xy, zz + xx, -yz, -zx, -yz, xx + yy);
  }
};

// Chords an edge's length is first estimated by, which sets the size its
// tolerance is relative to.
constexpr int kLengthEstimateChords = 16;

// The length of each edge's curve and its first moments about the
// reference point, integrated over the curve's parameter between its
// breaks of continuity. A length does not depend on where the curve lies;
// the moments are taken about a point on it, so that round-off follows the
// curves' size and not their distance from the origin.
Terms<4> integrateEdges(const std::vector<TopoDS_Edge>& edges, const gp_Pnt& reference) {
  Terms<4> total{};
  for (const TopoDS_Edge& edge : edges) {
    const BRepAdaptor_Curve curve(edge);
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    if (!(first < last))
      continue;
    double estimate = 0.0;
    gp_Pnt previous = curve.Value(first);
    for (int k = 1; k <= kLengthEstimateChords; ++k) {
      const gp_Pnt next = curve.Value(first + (last - first) * k / kLengthEstimateChords);
      estimate += previous.Distance(next);
      previous = next;
    }
    const double reach = std::max(estimate, curve.Value(first).Distance(reference));
    Terms<4> tolerance;
    tolerance[0] = kRelativeTolerance * std::max(estimate, std::numeric_limits<double>::min()) /
                   static_cast<double>(edges.size());
    for (int i = 1; i < 4; ++i)
      tolerance[i] = tolerance[0] * reach;
    Budget budget;
    auto density = [&](double t) {
      gp_Pnt point;
      gp_Vec tangent;
      curve.D1(t, point, tangent);
      ++budget.spent;
      const double element = tangent.Magnitude();
      return Terms<4>{element, (point.X() - reference.X()) * element, (point.Y() - reference.Y()) * element,
                      (point.Z() - reference.Z()) * element};
    };
    // Pieces between the curve's breaks (a B-spline's knots of low
    // continuity), each integrated on its own.
    std::vector<double> breaks{first, last};
    const int pieces = curve.NbIntervals(GeomAbs_C2);
    if (pieces > 1) {
      TColStd_Array1OfReal bounds(1, pieces + 1);
      curve.Intervals(bounds, GeomAbs_C2);
      breaks.assign(bounds.begin(), bounds.end());
    }
    for (size_t i = 0; i + 1 < breaks.size(); ++i) {
      const double from = std::max(first, breaks[i]), to = std::min(last, breaks[i + 1]);
      if (!(from < to))
        continue;
      Terms<4> pieceTolerance;
      for (int k = 0; k < 4; ++k)
        pieceTolerance[k] = tolerance[k] * (to - from) / (last - first);
      integrate<4>(density, from, to, pieceTolerance, 0, budget, total);
    }
  }
  return total;
}

}  // namespace

GProp_GProps lineIntegrals(const TopoDS_Shape& shape) {
  std::vector<TopoDS_Edge> edges;
  for (TopExp_Explorer explorer(shape, TopAbs_EDGE); explorer.More(); explorer.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(explorer.Current());
    if (!BRep_Tool::Degenerated(edge) && BRep_Tool::IsGeometric(edge))
      edges.push_back(edge);
  }
  gp_Pnt reference;
  if (!edges.empty()) {
    const BRepAdaptor_Curve curve(edges.front());
    reference = curve.Value(curve.FirstParameter());
  }
  const Terms<4> terms = integrateEdges(edges, reference);
  const double noSecond[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  return IntegratedProps(reference, terms[0], &terms[1], noSecond);
}

GProp_GProps volumeIntegrals(const TopoDS_Shape& shape, long* evaluations) {
  gp_Pnt centre;
  double radius = 1.0;
  boxOf(shape, centre, radius);
  // The quick rule gives the size that the tolerance is relative to.
  const TopoDS_Shape centred = aboutCentre(shape, centre);
  GProp_GProps estimate;
  BRepGProp::VolumeProperties(centred, estimate);
  const double volume = std::max(std::fabs(estimate.Mass()), 1e-12 * radius * radius * radius);
  Terms<10> tolerance;
  tolerance[0] = kRelativeTolerance * volume;
  for (int i = 1; i < 4; ++i)
    tolerance[i] = kRelativeTolerance * volume * radius;
  for (int i = 4; i < 10; ++i)
    tolerance[i] = kRelativeTolerance * volume * radius * radius;

  // Divergence: each volume integral as the flux of a field whose
  // divergence is the integrand, about the box's centre.
  auto density = [&](const gp_Pnt& point, const gp_Vec& normal) {
    const double x = point.X(), y = point.Y(), z = point.Z();
    const double nx = normal.X(), ny = normal.Y(), nz = normal.Z();
    return Terms<10>{(x * nx + y * ny + z * nz) / 3.0,
                     x * x / 2.0 * nx,
                     y * y / 2.0 * ny,
                     z * z / 2.0 * nz,
                     x * x * x / 3.0 * nx,
                     y * y * y / 3.0 * ny,
                     z * z * z / 3.0 * nz,
                     x * x * y / 2.0 * nx,
                     y * y * z / 2.0 * ny,
                     z * z * x / 2.0 * nz};
  };
  const Terms<10> terms = integrateFaces<10>(centred, density, tolerance, evaluations);
  return IntegratedProps(centre, terms[0], &terms[1], &terms[4]);
}

GProp_GProps surfaceIntegrals(const TopoDS_Shape& shape, long* evaluations) {
  gp_Pnt centre;
  double radius = 1.0;
  boxOf(shape, centre, radius);
  const TopoDS_Shape centred = aboutCentre(shape, centre);
  GProp_GProps estimate;
  BRepGProp::SurfaceProperties(centred, estimate);
  const double area = std::max(std::fabs(estimate.Mass()), 1e-12 * radius * radius);
  Terms<4> tolerance;
  tolerance[0] = kRelativeTolerance * area;
  for (int i = 1; i < 4; ++i)
    tolerance[i] = kRelativeTolerance * area * radius;

  auto density = [&](const gp_Pnt& point, const gp_Vec& normal) {
    const double element = normal.Magnitude();
    return Terms<4>{element, point.X() * element, point.Y() * element, point.Z() * element};
  };
  const Terms<4> terms = integrateFaces<4>(centred, density, tolerance, evaluations);
  const double noSecond[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  return IntegratedProps(centre, terms[0], &terms[1], noSecond);
}

}  // namespace zmod
