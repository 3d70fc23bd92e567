// The half of an ellipse that holds a pick.
#include <kitbase/geometry/CurveTangency.h>

#include <kitbase/utils/CurveConversion.h>

#include <drawing/DbEllipse.h>
#include <drawing/DbSpline.h>
#include <drawing/GeAngle.h>
#include <drawing/GeEllipArc3d.h>
#include <drawing/GeKnotVector.h>

#include <cmath>
#include <memory>

namespace jwutads {

// Cuts out the part of a curve that holds a picked point: one half for an ellipse, one knot span
// for a spline. The pick is turned into a curve parameter, the parameter selects the range, and
// the result is a new object that the caller owns. On failure a status comes back and the out
// pointer keeps its old value. Both ellipse forms put a parameter of exactly kPi in the first
// half.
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
  // Owns the converted curve so that the early return below frees it; release() gives it up only
  // once it is known to be an elliptical arc.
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
  // Finds the first distinct knot above the parameter. With knots 0, 1, 2, 3 and a parameter of
  // 1.4, j is 2 and the span runs from 1 to 2.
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
  OdRxObjectPtrArray pieces;
  status = spline->getSplitCurves(OdGeDoubleArray{from, to}, pieces);
  if (status != eOk)
    return status;
  if (pieces.isEmpty())
    return eInvalidInput;
  // Cutting an open spline inside gives a piece before the span, the span and a piece after it,
  // hence index 1. A span at the start has no piece before it, and one at the end is the last
  // piece.
  unsigned taken = 1;
  if (pieces.size() == 1 || (!spline->isClosed() && j == 1))
    taken = 0;
  else if (!spline->isClosed() && j + 1 == distinct.size())
    taken = pieces.size() - 1;
  OdDbSplinePtr piece = OdDbSpline::cast(pieces[taken]);
  if (piece.isNull())
    return eInvalidInput;
  // Handed out as the caller's own object (made with new); the pieces go with the array.
  auto* result = new OdDbSpline;
  result->copyFrom(piece.get());
  out = result;
  return eOk;
}

}  // namespace jwutads
