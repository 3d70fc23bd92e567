#include <drawing/GeCurveCurveInt3d.h>
#include <drawing/GeLinearEnt3d.h>

#include "CurveSearch.h"

#include <algorithm>
#include <cmath>

namespace {

// Points and vectors as seen along the view direction (none: unchanged).
class Flattening {
 public:
  explicit Flattening(const OdGeVector3d& view) : m_view(view.normal()) {}
  OdGeVector3d operator()(const OdGeVector3d& vector) const {
    return m_view.isZeroLength() ? vector : vector - m_view * vector.dotProduct(m_view);
  }
  OdGePoint3d operator()(const OdGePoint3d& point) const {
    return OdGePoint3d::kOrigin + (*this)(point.asVector());
  }

 private:
  OdGeVector3d m_view;
};

// A straight piece between two samples, with how far the curve strays from it.
struct Piece {
  double from = 0.0;
  double to = 0.0;
  OdGePoint3d start;
  OdGePoint3d end;
  double sag = 0.0;
  OdGePoint3d low;
  OdGePoint3d high;
  int index = 0;
};

double distanceToSegment(const OdGePoint3d& point, const OdGePoint3d& start, const OdGePoint3d& end) {
  const OdGeVector3d along = end - start;
  const double lengthSqrd = along.lengthSqrd();
  const double t = lengthSqrd > 0.0 ? std::clamp((point - start).dotProduct(along) / lengthSqrd, 0.0, 1.0) : 0.0;
  return point.distanceTo(start + along * t);
}

std::vector<Piece> piecesOf(const OdGeCurve3d& curve, double from, double to, const Flattening& flat) {
  const std::vector<double> params = odge::sampleParams(curve, from, to, 16);
  // Each sample ends one piece and starts the next: evaluated once.
  std::vector<OdGePoint3d> samples;
  samples.reserve(params.size());
  for (double param : params) samples.push_back(flat(curve.evalPoint(param)));
  std::vector<Piece> pieces;
  pieces.reserve(params.size());
  for (size_t i = 0; i + 1 < params.size(); ++i) {
    Piece piece;
    piece.from = params[i];
    piece.to = params[i + 1];
    piece.start = samples[i];
    piece.end = samples[i + 1];
    const OdGePoint3d middle = flat(curve.evalPoint((piece.from + piece.to) / 2.0));
    // Twice the middle's distance: a margin for the rest of the piece.
    piece.sag = 2.0 * distanceToSegment(middle, piece.start, piece.end);
    for (unsigned k = 0; k < 3; ++k) {
      piece.low[k] = std::min(piece.start[k], piece.end[k]) - piece.sag;
      piece.high[k] = std::max(piece.start[k], piece.end[k]) + piece.sag;
    }
    piece.index = static_cast<int>(i);
    pieces.push_back(piece);
  }
  return pieces;
}

// The parameters of the closest points of two segments, in [0, 1].
void closestOnSegments(const Piece& a, const Piece& b, double& s, double& t) {
  const OdGeVector3d d1 = a.end - a.start;
  const OdGeVector3d d2 = b.end - b.start;
  const OdGeVector3d r = a.start - b.start;
  const double aa = d1.lengthSqrd();
  const double ee = d2.lengthSqrd();
  const double f = d2.dotProduct(r);
  if (aa <= 1e-300 && ee <= 1e-300) {
    s = t = 0.0;
    return;
  }
  if (aa <= 1e-300) {
    s = 0.0;
    t = std::clamp(f / ee, 0.0, 1.0);
    return;
  }
  const double c = d1.dotProduct(r);
  if (ee <= 1e-300) {
    t = 0.0;
    s = std::clamp(-c / aa, 0.0, 1.0);
    return;
  }
  const double bb = d1.dotProduct(d2);
  const double denominator = aa * ee - bb * bb;
  s = denominator > 1e-300 * aa * ee ? std::clamp((bb * f - c * ee) / denominator, 0.0, 1.0) : 0.0;
  t = (bb * s + f) / ee;
  if (t < 0.0) {
    t = 0.0;
    s = std::clamp(-c / aa, 0.0, 1.0);
  } else if (t > 1.0) {
    t = 1.0;
    s = std::clamp((bb - c) / aa, 0.0, 1.0);
  }
}

struct ParamRange {
  double low;
  double high;
};

// Gauss-Newton steps on C1(s) - C2(t) = 0 from a guess; true when the
// curves meet there within the tolerance.
bool refine(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2, const Flattening& flat, const ParamRange& range1,
            const ParamRange& range2, double tol, double& s, double& t) {
  for (int iteration = 0; iteration < 50; ++iteration) {
    OdGeVector3dArray d1, d2;
    const OdGeVector3d gap = flat(curve1.evalPoint(s, 1, d1)) - flat(curve2.evalPoint(t, 1, d2));
    if (gap.length() <= tol * 1e-3)
      break;
    const OdGeVector3d a = flat(d1[0]);
    const OdGeVector3d b = -flat(d2[0]);
    // (J^T J + damping) step = -J^T gap, with J = [a b].
    const double aa = a.lengthSqrd();
    const double ab = a.dotProduct(b);
    const double bb = b.lengthSqrd();
    const double damping = 1e-12 * (aa + bb);
    const double ga = -a.dotProduct(gap);
    const double gb = -b.dotProduct(gap);
    const double determinant = (aa + damping) * (bb + damping) - ab * ab;
    // Curves too long for their squares (no finite step) end the search too.
    if (!(determinant > 0.0) || !std::isfinite(determinant))
      break;
    const double ds = (ga * (bb + damping) - gb * ab) / determinant;
    const double dt = ((aa + damping) * gb - ab * ga) / determinant;
    if (!std::isfinite(ds) || !std::isfinite(dt))
      break;
    const double nextS = std::clamp(s + ds, range1.low, range1.high);
    const double nextT = std::clamp(t + dt, range2.low, range2.high);
    if (nextS == s && nextT == t)
      break;
    s = nextS;
    t = nextT;
  }
  return (flat(curve1.evalPoint(s)) - flat(curve2.evalPoint(t))).length() <= tol;
}

// A bounded stretch of each curve to search: an unbounded line is cut to
// the part that faces the other curve.
ParamRange searchRange(const OdGeCurve3d& curve, const OdGeCurve3d& other) {
  OdGeInterval interval;
  curve.getInterval(interval);
  if (interval.isBounded())
    return {interval.lowerBound(), interval.upperBound()};
  OdGeInterval otherInterval;
  other.getInterval(otherInterval);
  double low = 1e300;
  double high = -1e300;
  if (otherInterval.isBounded()) {
    for (double param : odge::sampleParams(other, otherInterval.lowerBound(), otherInterval.upperBound(), 4)) {
      const OdGePoint3d point = other.evalPoint(param);
      // The parameter along the line, unclamped.
      const OdGePoint3d origin = curve.evalPoint(0.0);
      const OdGeVector3d along = curve.evalPoint(1.0) - origin;
      const double where = along.lengthSqrd() > 0.0 ? (point - origin).dotProduct(along) / along.lengthSqrd() : 0.0;
      low = std::min(low, where);
      high = std::max(high, where);
    }
  }
  if (low > high)
    low = high = 0.0;
  const double margin = (high - low) + 1.0;
  low -= margin;
  high += margin;
  if (interval.isBoundedBelow())
    low = std::max(low, interval.lowerBound());
  if (interval.isBoundedAbove())
    high = std::min(high, interval.upperBound());
  return {low, std::max(low, high)};
}

}  // namespace

OdGeCurveCurveInt3d& OdGeCurveCurveInt3d::set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2,
                                              const OdGeVector3d& planeNormal, const OdGeTol& tol) {
  m_results.clear();
  m_tol = tol;
  const bool self = &curve1 == &curve2;
  const Flattening flat(planeNormal);
  const ParamRange range1 = searchRange(curve1, curve2);
  const ParamRange range2 = self ? range1 : searchRange(curve2, curve1);
  const std::vector<Piece> pieces1 = piecesOf(curve1, range1.low, range1.high, flat);
  std::vector<Piece> pieces2 = self ? pieces1 : piecesOf(curve2, range2.low, range2.high, flat);
  if (pieces1.empty() || pieces2.empty())
    return *this;
  std::sort(pieces2.begin(), pieces2.end(), [](const Piece& a, const Piece& b) { return a.low.x < b.low.x; });
  // A piece of the second curve that starts further left of a piece of the
  // first than the widest one is wide ends short of it: the search over the
  // sorted pieces starts past those.
  double widest2 = 0.0;
  for (const Piece& b : pieces2) widest2 = std::max(widest2, b.high.x - b.low.x);
  const double reach = tol.equalPoint();

  const double span1 = range1.high - range1.low;
  const double span2 = range2.high - range2.low;
  const double sameParam = 1e-7;
  const bool closed = self && flat(curve1.evalPoint(range1.low)).isEqualTo(flat(curve1.evalPoint(range1.high)), tol);
  const int lastPiece = static_cast<int>(pieces1.size()) - 1;
  const auto isClosure = [&](double s, double t) {
    return closed && ((std::fabs(s - range1.low) <= sameParam * span1 && std::fabs(t - range1.high) <= sameParam * span1) ||
                      (std::fabs(t - range1.low) <= sameParam * span1 && std::fabs(s - range1.high) <= sameParam * span1));
  };
  const auto known = [&](double s, double t) {
    return std::any_of(m_results.begin(), m_results.end(), [&](const Result& result) {
      return std::fabs(result.param1 - s) <= sameParam * (span1 + 1.0) &&
             std::fabs(result.param2 - t) <= sameParam * (span2 + 1.0);
    });
  };

  for (const Piece& a : pieces1) {
    // A margin for rounding: skipping fewer pieces only costs time.
    const double firstLowX = a.low.x - reach - widest2 - 1e-9 * (std::fabs(a.low.x) + widest2);
    const auto first = std::lower_bound(pieces2.begin(), pieces2.end(), firstLowX,
                                        [](const Piece& b, double x) { return b.low.x < x; });
    for (auto it = first; it != pieces2.end(); ++it) {
      const Piece& b = *it;
      if (b.low.x > a.high.x + reach)
        break;
      if (b.high.x < a.low.x - reach || b.high.y < a.low.y - reach || b.low.y > a.high.y + reach ||
          b.high.z < a.low.z - reach || b.low.z > a.high.z + reach)
        continue;
      if (self) {
        // Neighbouring pieces share their end; each pair is searched once.
        if (b.index <= a.index + 1 || (closed && a.index == 0 && b.index == lastPiece))
          continue;
      }
      double u = 0.0, v = 0.0;
      closestOnSegments(a, b, u, v);
      const OdGePoint3d onA = a.start + (a.end - a.start) * u;
      const OdGePoint3d onB = b.start + (b.end - b.start) * v;
      if (onA.distanceTo(onB) > a.sag + b.sag + reach)
        continue;
      double s = a.from + (a.to - a.from) * u;
      double t = b.from + (b.to - b.from) * v;
      // Pieces too long for their squares give no finite guess.
      if (!std::isfinite(s) || !std::isfinite(t))
        continue;
      if (!refine(curve1, curve2, flat, range1, range2, tol.equalPoint(), s, t))
        continue;
      if (self && (std::fabs(s - t) <= sameParam * (span1 + 1.0) || isClosure(s, t)))
        continue;
      if (known(s, t))
        continue;
      m_results.push_back({s, t, curve1.evalPoint(s)});
      if (self)
        m_results.push_back({t, s, curve1.evalPoint(t)});
    }
  }
  if (closed) {
    m_results.push_back({range1.low, range1.high, curve1.evalPoint(range1.low)});
    m_results.push_back({range1.high, range1.low, curve1.evalPoint(range1.high)});
  }
  if (!self) {
    // Two unbounded lines: the search above saw only stretches of them.
    const bool lines = curve1.isKindOf(OdGe::kLinearEnt3d) && curve2.isKindOf(OdGe::kLinearEnt3d);
    OdGePoint3d point;
    if (m_results.empty() && lines && planeNormal.isZeroLength() &&
        static_cast<const OdGeLinearEnt3d&>(curve1).intersectWith(static_cast<const OdGeLinearEnt3d&>(curve2), point, tol)) {
      m_results.push_back({curve1.paramOf(point), curve2.paramOf(point), point});
    }
  }
  std::sort(m_results.begin(), m_results.end(), [](const Result& a, const Result& b) {
    return a.param1 < b.param1 || (a.param1 == b.param1 && a.param2 < b.param2);
  });
  return *this;
}
