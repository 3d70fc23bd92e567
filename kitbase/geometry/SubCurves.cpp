// The half of an ellipse that holds a pick.
#include <kitbase/geometry/CurveTangency.h>

#include <kitbase/utils/CurveConversion.h>

#include <drawing/DbEllipse.h>
#include <drawing/DbSpline.h>
#include <drawing/GeAngle.h>
#include <drawing/GeEllipArc3d.h>
#include <drawing/GeKnotVector.h>
#include <drawing/GeNurbCurve3d.h>

#include <cmath>
#include <memory>

namespace jwutads {

OdResult getSubEllipse(const OdDbEllipse* ellipse, const OdGePoint3d& pick, OdDbEllipse*& out) {
  if (!ellipse)
    return eInvalidInput;
  double param = 0.0;
  const OdResult status = ellipse->getParamAtPoint(pick, param);
  if (status != eOk)
    return status;
  OdGePoint3d centre;
  OdGeVector3d normal, majorAxis;
  double ratio = 1.0, start = 0.0, end = 0.0;
  ellipse->get(centre, normal, majorAxis, ratio, start, end);
  auto* half = new OdDbEllipse;
  const OdResult made =
      param > kPi ? half->set(centre, normal, majorAxis, ratio, kPi, kTwoPi) : half->set(centre, normal, majorAxis, ratio, 0.0, kPi);
  if (made != eOk) {
    delete half;
    return made;
  }
  half->setPropertiesFrom(ellipse);
  out = half;
  return eOk;
}

OdResult getSubEllipse(const OdDbEllipse* ellipse, const OdGePoint3d& pick, OdGeEllipArc3d*& out) {
  OdGeCurve3d* raw = nullptr;
  if (!ellipse || !AcDbCurve2AcGeCurve(ellipse, raw))
    return eInvalidInput;
  std::unique_ptr<OdGeCurve3d> shape(raw);
  if (!shape->isKindOf(OdGe::kEllipArc3d))
    return eInvalidInput;
  auto* arc = static_cast<OdGeEllipArc3d*>(shape.get());
  if (arc->paramOf(pick) > kPi)
    arc->setAngles(kPi, kTwoPi);
  else
    arc->setAngles(0.0, kPi);
  shape.release();
  out = arc;
  return eOk;
}

}  // namespace jwutads

namespace {

// The piece of a clamped curve between two of its parameters, made by
// inserting both until they split the control polygon.
OdGeNurbCurve3d nurbsPiece(OdGeNurbCurve3d curve, double from, double to) {
  const int degree = curve.degree();
  for (double param : {from, to})
    while (curve.knots().multiplicityAt(param) < degree) curve.insertKnot(param);
  const OdGeKnotVector& knots = curve.knots();
  int last = -1, first = -1;
  for (int i = 0; i < knots.length(); ++i) {
    if (std::fabs(knots[i] - from) <= knots.tolerance())
      last = i;
    if (first < 0 && std::fabs(knots[i] - to) <= knots.tolerance())
      first = i;
  }
  const int startIndex = last - degree + 1;  // the control point at from is startIndex - 1
  const int endIndex = first;                // the control point at to is endIndex - 1
  OdGeDoubleArray pieceKnots;
  pieceKnots.append(from);
  for (int i = startIndex; i <= endIndex + degree - 1; ++i) pieceKnots.append(knots[i]);
  pieceKnots.append(to);
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  const bool rational = curve.isRational();
  for (int i = startIndex - 1; i <= endIndex - 1; ++i) {
    points.append(curve.controlPointAt(i));
    if (rational)
      weights.append(curve.weightAt(i));
  }
  return rational ? OdGeNurbCurve3d(degree, OdGeKnotVector(pieceKnots), points, weights)
                  : OdGeNurbCurve3d(degree, OdGeKnotVector(pieceKnots), points);
}

}  // namespace

namespace jwutads {

OdResult getSubSpline(const OdDbSpline* spline, const OdGePoint3d& pick, OdDbSpline*& out) {
  if (!spline)
    return eInvalidInput;
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray controlPoints;
  OdGeDoubleArray knots, weights;
  double controlTol = 0.0, knotTol = 0.0;
  OdResult status =
      spline->getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlTol, knotTol);
  if (status != eOk)
    return status;
  double param = 0.0;
  status = spline->getParamAtPoint(pick, param);
  if (status != eOk)
    return status;
  const OdGeKnotVector knotVector(knots, 1e-9);
  OdGeDoubleArray distinct;
  knotVector.getDistinctKnots(distinct);
  unsigned j = 0;
  while (j < distinct.size() && !(distinct[j] > param)) ++j;
  if (j == distinct.size())
    return eInvalidIndex;
  double from = 0.0;
  if (j == 0) {
    if (!(distinct[0] > 0.0))
      return eInvalidIndex;
  } else {
    from = distinct[j - 1];
  }
  const double to = distinct[j];
  OdGeNurbCurve3d curve = rational ? OdGeNurbCurve3d(degree, knotVector, controlPoints, weights, periodic)
                                   : OdGeNurbCurve3d(degree, knotVector, controlPoints, periodic);
  curve.makeClamped();
  OdGeInterval interval;
  curve.getInterval(interval);
  if (from < interval.lowerBound() || to > interval.upperBound())
    return eInvalidIndex;
  const OdGeNurbCurve3d piece = nurbsPiece(curve, from, to);
  int pieceDegree = 0;
  bool pieceRational = false, piecePeriodic = false;
  OdGeKnotVector pieceKnots;
  OdGePoint3dArray piecepoints;
  OdGeDoubleArray pieceWeights;
  piece.getDefinitionData(pieceDegree, pieceRational, piecePeriodic, pieceKnots, piecepoints, pieceWeights);
  auto* result = new OdDbSpline;
  status = result->setNurbsData(pieceDegree, pieceRational, false, false, piecepoints, pieceKnots.getArray(),
                                pieceRational ? pieceWeights : OdGeDoubleArray());
  if (status != eOk) {
    delete result;
    return status;
  }
  result->setPropertiesFrom(spline);
  out = result;
  return eOk;
}

}  // namespace jwutads
