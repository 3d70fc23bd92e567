// The curve through fit points: global interpolation with chord-length
// parameters and averaged knots, end tangents as extra conditions.
#include <drawing/GeNurbCurve3d.h>
#include <drawing/OdError.h>

#include "NurbsMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// One condition on the curve: its point (order 0) or first derivative
// (order 1) at a parameter equals value.
struct Condition {
  // Measured in chord length from the first point, not scaled to 0 to 1.
  double param;
  int order;
  OdGePoint3d value;
};

}  // namespace

OdGeNurbCurve3d& OdGeNurbCurve3d::setFitData(int degree, const OdGePoint3dArray& fitPoints,
                                             const OdGeTol& fitTolerance) {
  // Zero vectors stand for tangents that are not given.
  return setFitData(fitPoints, OdGeVector3d(), OdGeVector3d(), fitTolerance, degree);
}

OdGeNurbCurve3d& OdGeNurbCurve3d::setFitData(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent,
                                             const OdGeVector3d& endTangent, const OdGeTol& fitTolerance,
                                             int degree) {
  // Repeated points add nothing to the shape: each is kept once.
  std::vector<OdGePoint3d> points;
  for (const OdGePoint3d& point : fitPoints) {
    // Only neighbours are compared, so a closed run of points keeps its last point although it
    // equals the first.
    if (points.empty() || !points.back().isEqualTo(point))
      points.push_back(point);
  }
  if (points.size() < 2 || degree < 1)
    throw OdError(eInvalidInput);
  std::vector<double> params{0.0};
  for (size_t i = 1; i < points.size(); ++i)
    params.push_back(params.back() + points[i].distanceTo(points[i - 1]));

  // Unit length suits chord-length parameters, where the curve moves about one unit per unit of
  // parameter.
  OdGeVector3d startDirection = startTangent.isZeroLength() ? OdGeVector3d() : startTangent.normal();
  OdGeVector3d endDirection = endTangent.isZeroLength() ? OdGeVector3d() : endTangent.normal();
  const bool closes = points.size() > 2 && points.front().isEqualTo(points.back());
  if (closes && startDirection.isZeroLength() && endDirection.isZeroLength()) {
    // A closed curve without given tangents gets the same direction at both ends, taken across the
    // joint. For the square (0,0), (1,0), (1,1), (0,1), (0,0) it is along (1,-1). Going out to one
    // point and back gives zero and sets nothing.
    const OdGeVector3d through = points[1] - points[points.size() - 2];
    if (!through.isZeroLength())
      startDirection = endDirection = through.normal();
  }

  // The conditions in the order of their parameters; a derivative given at
  // an end counts that end's parameter twice for the averaged knots.
  std::vector<Condition> conditions;
  std::vector<double> averaged;
  for (size_t i = 0; i < points.size(); ++i) {
    conditions.push_back({params[i], 0, points[i]});
    averaged.push_back(params[i]);
    if (i == 0 && !startDirection.isZeroLength()) {
      conditions.push_back({params[i], 1, OdGePoint3d::kOrigin + startDirection});
      averaged.push_back(params[i]);
    }
  }
  if (!endDirection.isZeroLength()) {
    conditions.push_back({params.back(), 1, OdGePoint3d::kOrigin + endDirection});
    averaged.push_back(params.back());
  }
  const int count = static_cast<int>(conditions.size());
  // Degree p needs at least p + 1 conditions: two points alone give a line, two points with both
  // tangents allow degree 3.
  const int p = std::min(degree, count - 1);
  std::vector<double> knots(static_cast<size_t>(p + 1), params.front());
  // Each inner knot is the mean of p parameters in a row. Five points at 0, 1, 2, 3, 4 with degree
  // 3 give one, (1 + 2 + 3) / 3 = 2.
  for (int j = 1; j < count - p; ++j) {
    double sum = 0.0;
    for (int i = j; i < j + p; ++i)
      sum += averaged[static_cast<size_t>(i)];
    knots.push_back(sum / p);
  }
  knots.insert(knots.end(), static_cast<size_t>(p + 1), params.back());

  std::vector<std::vector<double>> matrix(static_cast<size_t>(count), std::vector<double>(static_cast<size_t>(count), 0.0));
  std::vector<OdGePoint3d> values;
  for (size_t row = 0; row < conditions.size(); ++row) {
    const Condition& condition = conditions[row];
    const int span = odge::nurbs::findSpan(knots, p, count, condition.param);
    const auto basis = odge::nurbs::basisDerivatives(knots, p, span, condition.param, condition.order);
    // Only p + 1 basis functions are nonzero in a span; the rest of the row stays zero.
    for (int j = 0; j <= p; ++j)
      matrix[row][static_cast<size_t>(span - p + j)] = basis[static_cast<size_t>(condition.order)][static_cast<size_t>(j)];
    values.push_back(condition.value);
  }
  // On success the right-hand sides in values have been replaced by the control points.
  if (!odge::nurbs::solve(std::move(matrix), values))
    throw OdError(eInvalidInput);

  OdGeKnotVector knotVector;
  for (double knot : knots)
    knotVector.append(knot);
  OdGePoint3dArray controlPoints;
  for (const OdGePoint3d& point : values)
    controlPoints.append(point);
  set(p, knotVector, controlPoints, OdGeDoubleArray());
  // Stored after set(), which would wipe it. The tangents are kept as the caller gave them,
  // without the direction worked out for a closed curve.
  m_fitPoints = fitPoints;
  m_fitTolerance = fitTolerance;
  m_startTangent = startTangent;
  m_endTangent = endTangent;
  return *this;
}
