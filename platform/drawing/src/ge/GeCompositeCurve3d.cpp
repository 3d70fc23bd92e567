/*
 * Joins a list of curves end to end into one curve with a single running parameter. The pieces are
 * copies owned by this curve, and a table of starts holds the global parameter at which each piece
 * begins, with one more entry for the end of the last. setCurveList fills both together;
 * evaluation and length then find the piece through the table and shift the parameter into that
 * piece's own interval.
 */
#include <drawing/GeCompositeCurve3d.h>
#include <drawing/GeMatrix3d.h>

#include "CurveSearch.h"

#include <algorithm>

OdGeCompositeCurve3d::OdGeCompositeCurve3d(const OdGeCompositeCurve3d& other) : OdGeCurve3d(other) {
  setCurveList(other.m_curves);
}

OdGeCompositeCurve3d& OdGeCompositeCurve3d::operator=(const OdGeCompositeCurve3d& other) {
  if (this != &other)
    setCurveList(other.m_curves);
  return *this;
}

OdGeCompositeCurve3d::~OdGeCompositeCurve3d() {
  clear();
}

void OdGeCompositeCurve3d::clear() {
  for (OdGeCurve3d* curve : m_curves)
    delete curve;
  m_curves.clear();
  m_starts.clear();
}

// The copies are made before the old pieces are deleted, so a list holding this curve's own pieces
// can be passed in. Null entries are dropped.
OdGeCompositeCurve3d& OdGeCompositeCurve3d::setCurveList(const OdArray<OdGeCurve3d*>& curves) {
  OdArray<OdGeCurve3d*> copies;
  for (const OdGeCurve3d* curve : curves) {
    if (curve)
      copies.append(static_cast<OdGeCurve3d*>(curve->copy()));
  }
  clear();
  m_curves = copies;
  double start = 0.0;
  for (unsigned i = 0; i < m_curves.length(); ++i) {
    OdGeInterval interval;
    m_curves[i]->getInterval(interval);
    // The global parameter begins at the first piece's own lower bound: pieces on [0, 2] and [5,
    // 8] give the starts 0, 2 and 5.
    if (i == 0)
      start = interval.lowerBound();
    m_starts.push_back(start);
    start += interval.length();
  }
  m_starts.push_back(start);
  return *this;
}

// The pointers handed out still belong to this curve: the caller must not delete them, and the
// next setCurveList leaves them dangling.
void OdGeCompositeCurve3d::getCurveList(OdArray<OdGeCurve3d*>& curves) const {
  curves = m_curves;
}

double OdGeCompositeCurve3d::globalToLocalParam(double param, int& curveIndex) const {
  curveIndex = 0;
  if (m_curves.isEmpty())
    return param;
  // A joint belongs to the piece after it. With starts 0, 2, 5 and the second piece on [5, 8], 3
  // gives index 1 and 5 + (3 - 2) = 6. Parameters beyond either end go to the first or last piece,
  // unclamped.
  while (curveIndex + 1 < numCurves() && param >= m_starts[static_cast<size_t>(curveIndex + 1)])
    ++curveIndex;
  OdGeInterval interval;
  curveAt(curveIndex)->getInterval(interval);
  return interval.lowerBound() + (param - m_starts[static_cast<size_t>(curveIndex)]);
}

double OdGeCompositeCurve3d::localToGlobalParam(double param, int curveIndex) const {
  OdGeInterval interval;
  curveAt(curveIndex)->getInterval(interval);
  return m_starts[static_cast<size_t>(curveIndex)] + (param - interval.lowerBound());
}

void OdGeCompositeCurve3d::getJointParams(std::vector<double>& params) const {
  params.clear();
  // Written as i + 1 because size() - 1 would wrap round on an empty table.
  for (size_t i = 1; i + 1 < m_starts.size(); ++i)
    params.push_back(m_starts[i]);
}

void OdGeCompositeCurve3d::getInterval(OdGeInterval& interval) const {
  if (m_curves.isEmpty())
    interval.set(0.0, 0.0);
  else
    interval.set(m_starts.front(), m_starts.back());
}

OdGePoint3d OdGeCompositeCurve3d::evalPoint(double param) const {
  if (m_curves.isEmpty())
    return OdGePoint3d();
  int index = 0;
  const double local = globalToLocalParam(param, index);
  return curveAt(index)->evalPoint(local);
}

OdGePoint3d OdGeCompositeCurve3d::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const {
  derivatives.clear();
  if (m_curves.isEmpty())
    return OdGePoint3d();
  int index = 0;
  const double local = globalToLocalParam(param, index);
  return curveAt(index)->evalPoint(local, numDeriv, derivatives);
}

double OdGeCompositeCurve3d::length(double fromParam, double toParam, double tol) const {
  if (toParam < fromParam)
    std::swap(fromParam, toParam);
  double total = 0.0;
  for (int i = 0; i < numCurves(); ++i) {
    const double low = std::max(fromParam, m_starts[static_cast<size_t>(i)]);
    const double high = std::min(toParam, m_starts[static_cast<size_t>(i + 1)]);
    // Pieces outside the asked range come out with high at or below low and add nothing.
    if (high > low) {
      OdGeInterval interval;
      curveAt(i)->getInterval(interval);
      const double offset = interval.lowerBound() - m_starts[static_cast<size_t>(i)];
      total += curveAt(i)->length(low + offset, high + offset, tol);
    }
  }
  return total;
}

double OdGeCompositeCurve3d::paramOf(const OdGePoint3d& point, const OdGeTol& /*tol*/) const {
  OdGeInterval interval;
  getInterval(interval);
  return odge::nearestParam(*this, point, interval.lowerBound(), interval.upperBound());
}

OdGePoint3d OdGeCompositeCurve3d::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const {
  return evalPoint(paramOf(point, tol));
}

bool OdGeCompositeCurve3d::isClosed(const OdGeTol& tol) const {
  OdGePoint3d start, end;
  // The emptiness test is needed: an empty curve evaluates to the same default point at both ends
  // of its interval.
  return !m_curves.isEmpty() && hasStartPoint(start) && hasEndPoint(end) && start.isEqualTo(end, tol);
}

OdGeEntity3d& OdGeCompositeCurve3d::transformBy(const OdGeMatrix3d& xfm) {
  for (OdGeCurve3d* curve : m_curves)
    curve->transformBy(xfm);
  return *this;
}
