// What every curve gets from its parameters: derivatives at points, the
// second derivative where a class has no formula of its own, the spline
// form and reversal.
#include <drawing/DbCurve.h>
#include <drawing/DbSpline.h>

#include "CurveGeometry.h"

#include <algorithm>
#include <cmath>

// Works through the virtual parameter interface, so a point off the curve returns the status of
// getParamAtPoint and leaves the result unset.
OdResult OdDbCurve::getFirstDeriv(const OdGePoint3d& point, OdGeVector3d& firstDeriv) const {
  double param = 0.0;
  const OdResult status = getParamAtPoint(point, param);
  return status == eOk ? getFirstDeriv(param, firstDeriv) : status;
}

OdResult OdDbCurve::getSecondDeriv(double param, OdGeVector3d& secondDeriv) const {
  // Central differences of the first derivative, kept within the range.
  double start = 0.0, end = 0.0;
  OdResult status = getStartParam(start);
  if (status == eOk)
    status = getEndParam(end);
  if (status != eOk)
    return status;
  // The step grows with the parameter range but never drops below 1e-6: a range of 0 to 2 pi gives
  // about 6.3e-6.
  const double step = 1e-6 * std::max(1.0, end - start);
  const double before = std::max(start, param - step);
  const double after = std::min(end, param + step);
  OdGeVector3d first, second;
  status = getFirstDeriv(before, first);
  if (status == eOk)
    status = getFirstDeriv(after, second);
  if (status != eOk)
    return status;
  // Divides by the distance really spanned, since clamping makes the difference one-sided at the
  // ends. At the start of the range it covers one step, not two. An empty range gives the zero
  // vector.
  secondDeriv = after > before ? (second - first) / (after - before) : OdGeVector3d();
  return eOk;
}

OdResult OdDbCurve::getSecondDeriv(const OdGePoint3d& point, OdGeVector3d& secondDeriv) const {
  double param = 0.0;
  const OdResult status = getParamAtPoint(point, param);
  return status == eOk ? getSecondDeriv(param, secondDeriv) : status;
}

OdResult OdDbCurve::getSpline(OdDbSpline*& spline) const {
  assertReadEnabled();
  // Cleared first, so the caller gets null on each failure after this point.
  spline = nullptr;
  OdGeNurbCurve3d nurbs;
  if (!oddb::nurbsOf(this, nurbs))
    return eNotApplicable;
  int degree = 0;
  bool rational = false, periodic = false;
  OdGeKnotVector knots;
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  nurbs.getDefinitionData(degree, rational, periodic, knots, points, weights);
  // The smart pointer owns the new spline until detach, so an early return releases it.
  OdDbSplinePtr made = OdDbSpline::createObject();
  const OdResult status =
      made->setNurbsData(degree, rational, isClosed(), periodic, points, knots.getArray(), weights);
  if (status != eOk)
    return status;
  made->setPropertiesFrom(this);
  spline = made.detach();  // the caller deletes it
  return eOk;
}

// The default for curves that cannot be reversed; circles and arcs override it.
OdResult OdDbCurve::reverseCurve() {
  return eNotApplicable;
}
