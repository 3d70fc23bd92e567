#include <drawing/GeMatrix3d.h>
#include <drawing/GePolyline3d.h>
#include <drawing/OdError.h>

#include "CurveSearch.h"

#include <algorithm>
#include <cmath>

namespace {

// A bulged segment as an arc about the normal: its centre and signed sweep.
struct Bulge {
  OdGePoint3d center;
  double sweep = 0.0;
};

Bulge polylineBulgeArc(const OdGePoint3d& from, const OdGePoint3d& to, double bulge, const OdGeVector3d& normal) {
  const OdGeVector3d chord = to - from;
  const double length = chord.length();
  const OdGeVector3d left = normal.crossProduct(chord).normal();
  Bulge arc;
  arc.center = from + chord * 0.5 + left * (length * (1.0 - bulge * bulge) / (4.0 * bulge));
  arc.sweep = 4.0 * std::atan(bulge);
  return arc;
}

}  // namespace

OdGePolyline3d& OdGePolyline3d::setFitData(const OdGePoint3dArray& points, bool closed) {
  return setFitData(points, OdGeDoubleArray(), OdGeVector3d::kZAxis, closed);
}

OdGePolyline3d& OdGePolyline3d::setFitData(const OdGePoint3dArray& points, const OdGeDoubleArray& bulges,
                                           const OdGeVector3d& normal, bool closed) {
  m_points = points;
  m_bulges = bulges;
  m_bulges.resize(points.length(), 0.0);
  m_normal = normal.isZeroLength() ? OdGeVector3d::kZAxis : normal.normal();
  m_closed = closed;
  return *this;
}

double OdGePolyline3d::bulgeAt(int index) const {
  return index >= 0 && index < static_cast<int>(m_bulges.length()) ? m_bulges[static_cast<unsigned>(index)] : 0.0;
}

int OdGePolyline3d::numSegments() const {
  const int count = numFitPoints();
  if (count < 2)
    return 0;
  const bool closing = m_closed && !m_points.first().isEqualTo(m_points.last());
  return closing ? count : count - 1;
}

int OdGePolyline3d::segmentOf(double param, int segments, double& fraction) {
  int index = static_cast<int>(std::floor(param));
  index = std::clamp(index, 0, std::max(segments - 1, 0));
  fraction = param - index;
  return index;
}

OdGePoint3d OdGePolyline3d::evalPoint(double param) const {
  OdGeVector3dArray derivatives;
  return evalPoint(param, 0, derivatives);
}

OdGePoint3d OdGePolyline3d::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const {
  derivatives.clear();
  OdGeVector3d slope;
  OdGeVector3d bend;
  const OdGePoint3d point = evalAt(param, numSegments(), slope, &bend);
  if (numFitPoints() == 0)
    return point;
  if (numDeriv >= 1)
    derivatives.append(slope);
  if (numDeriv >= 2)
    derivatives.append(bend);
  return point;
}

OdGePoint3d OdGePolyline3d::evalPointAndSlope(double param, OdGeVector3d& slope) const {
  return evalAt(param, numSegments(), slope, nullptr);
}

OdGePolyline3d::Sampler::Sampler(const OdGePolyline3d& chain)
    : m_chain(chain), m_segments(chain.numSegments()), m_straight(static_cast<size_t>(m_segments)) {
  for (int i = 0; i < m_segments; ++i)
    m_straight[static_cast<size_t>(i)] = chain.isStraight(i);
}

OdGePoint3d OdGePolyline3d::Sampler::evalPointAndSlope(double param, OdGeVector3d& slope) const {
  if (m_segments == 0)
    return m_chain.evalAt(param, m_segments, slope, nullptr);
  double fraction = 0.0;
  const int index = segmentOf(param, m_segments, fraction);
  if (!m_straight[static_cast<size_t>(index)])
    return m_chain.evalAt(param, m_segments, slope, nullptr);
  const unsigned next = index + 1 < m_chain.numFitPoints() ? static_cast<unsigned>(index + 1) : 0u;
  return straightPoint(m_chain.m_points[static_cast<unsigned>(index)], m_chain.m_points[next], fraction, slope);
}

bool OdGePolyline3d::Sampler::isStraight() const {
  return std::find(m_straight.begin(), m_straight.end(), false) == m_straight.end();
}

bool OdGePolyline3d::isStraight(int index) const {
  const OdGePoint3d& from = m_points[static_cast<unsigned>(index)];
  const OdGePoint3d& to = m_points[static_cast<unsigned>((index + 1) % numFitPoints())];
  return bulgeAt(index) == 0.0 || from.isEqualTo(to);
}

OdGePoint3d OdGePolyline3d::evalAt(double param, int segments, OdGeVector3d& slope, OdGeVector3d* bend) const {
  slope = OdGeVector3d();
  if (bend)
    *bend = OdGeVector3d();
  if (numFitPoints() == 0)
    return OdGePoint3d();
  if (segments == 0)
    return m_points.first();
  double fraction = 0.0;
  const int index = segmentOf(param, segments, fraction);
  const OdGePoint3d& from = m_points[static_cast<unsigned>(index)];
  const OdGePoint3d& to = m_points[static_cast<unsigned>((index + 1) % numFitPoints())];
  if (isStraight(index))
    return straightPoint(from, to, fraction, slope);
  const Bulge arc = polylineBulgeArc(from, to, bulgeAt(index), m_normal);
  const OdGeVector3d radius = (from - arc.center).rotateBy(arc.sweep * fraction, m_normal);
  slope = m_normal.crossProduct(radius) * arc.sweep;
  if (bend)
    *bend = -radius * (arc.sweep * arc.sweep);
  return arc.center + radius;
}

double OdGePolyline3d::segmentLength(int index) const {
  const OdGePoint3d& from = m_points[static_cast<unsigned>(index)];
  const OdGePoint3d& to = m_points[static_cast<unsigned>((index + 1) % numFitPoints())];
  const double bulge = bulgeAt(index);
  if (bulge == 0.0 || from.isEqualTo(to))
    return from.distanceTo(to);
  const Bulge arc = polylineBulgeArc(from, to, bulge, m_normal);
  return from.distanceTo(arc.center) * std::fabs(arc.sweep);
}

double OdGePolyline3d::length(double fromParam, double toParam, double /*tol*/) const {
  if (toParam < fromParam)
    std::swap(fromParam, toParam);
  if (numSegments() == 0)
    return 0.0;
  // Every segment runs at a constant speed: its length times the fraction.
  double total = 0.0;
  for (int i = 0; i < numSegments(); ++i) {
    const double low = std::max(fromParam, static_cast<double>(i));
    const double high = std::min(toParam, static_cast<double>(i + 1));
    if (high > low)
      total += segmentLength(i) * (high - low);
  }
  return total;
}

double OdGePolyline3d::paramOf(const OdGePoint3d& point, const OdGeTol& /*tol*/) const {
  return odge::nearestParam(*this, point, 0.0, numSegments());
}

OdGePoint3d OdGePolyline3d::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const {
  return evalPoint(paramOf(point, tol));
}

bool OdGePolyline3d::isClosed(const OdGeTol& tol) const {
  if (numSegments() == 0)
    return false;
  return evalPoint(0.0).isEqualTo(evalPoint(numSegments()), tol);
}

OdGeEntity3d& OdGePolyline3d::transformBy(const OdGeMatrix3d& xfm) {
  const bool bulged = std::any_of(m_bulges.begin(), m_bulges.end(), [](double bulge) { return bulge != 0.0; });
  if (bulged && !xfm.isUniScaledOrtho())
    throw OdError(eNotApplicable);
  for (OdGePoint3d& point : m_points)
    point = xfm * point;
  const OdGeVector3d normal = xfm * m_normal;
  // A mirror turns the arcs the other way about the same normal line: the
  // normal follows the image of the plane's axes so the bulges keep their sign.
  const OdGeVector3d x = xfm * m_normal.perpVector();
  const OdGeVector3d y = xfm * m_normal.crossProduct(m_normal.perpVector());
  m_normal = x.crossProduct(y).isZeroLength() ? normal.normal() : x.crossProduct(y).normal();
  return *this;
}
