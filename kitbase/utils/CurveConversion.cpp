#include <kitbase/utils/CurveConversion.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/StatusCodes.h>

#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLine.h>
#include <drawing/DbRay.h>
#include <drawing/DbSpline.h>
#include <drawing/DbXline.h>
#include <drawing/GeCircArc3d.h>
#include <drawing/GeEllipArc3d.h>
#include <drawing/GeLineSeg3d.h>
#include <drawing/GeNurbCurve3d.h>

namespace jwutads {

namespace {

OdGeCurve3d* fullCircle(const OdGePoint3d& center, const OdGeVector3d& normal, double radius) {
  return new OdGeCircArc3d(center, normal, normal.perpVector(), radius, 0.0, kTwoPi);
}

}  // namespace

bool kvDbCurve2kvGeCurveForTTR(const OdDbCurve* curve, OdGeCurve3d*& result) {
  if (!curve)
    return false;
  double viewSize = 0.0;
  if (getVar(L"VIEWSIZE", viewSize, true) != RTNORM)
    return false;
  const double reach = 5.0 * viewSize;

  // Kinds are tested on the class alone: the reference a cast takes would,
  // when let go, free a curve made with new outside a database.
  if (curve->isKindOf(OdDbLine::desc())) {
    const auto* line = static_cast<const OdDbLine*>(curve);
    const OdGePoint3d start = line->startPoint();
    const OdGePoint3d end = line->endPoint();
    const OdGeVector3d along = (end - start).normal();
    result = new OdGeLineSeg3d(start - along * reach, end + along * reach);
    return true;
  }
  // Unbounded lines: a segment reaching as far to both sides of the base point.
  if (curve->isKindOf(OdDbRay::desc()) || curve->isKindOf(OdDbXline::desc())) {
    const bool ray = curve->isKindOf(OdDbRay::desc());
    const OdGePoint3d base = ray ? static_cast<const OdDbRay*>(curve)->basePoint()
                                 : static_cast<const OdDbXline*>(curve)->basePoint();
    const OdGeVector3d along = ray ? static_cast<const OdDbRay*>(curve)->unitDir()
                                   : static_cast<const OdDbXline*>(curve)->unitDir();
    result = new OdGeLineSeg3d(base - along * reach, base + along * reach);
    return true;
  }
  if (curve->isKindOf(OdDbArc::desc())) {
    const auto* arc = static_cast<const OdDbArc*>(curve);
    result = fullCircle(arc->center(), arc->normal(), arc->radius());
    return true;
  }
  if (curve->isKindOf(OdDbCircle::desc())) {
    const auto* circle = static_cast<const OdDbCircle*>(curve);
    result = fullCircle(circle->center(), circle->normal(), circle->radius());
    return true;
  }
  if (curve->isKindOf(OdDbEllipse::desc())) {
    const auto* ellipse = static_cast<const OdDbEllipse*>(curve);
    const OdGeVector3d major = ellipse->majorAxis();
    const OdGeVector3d minor = ellipse->minorAxis();
    result = new OdGeEllipArc3d(ellipse->center(), major.normal(), minor.normal(), major.length(),
                                minor.length());
    return true;
  }
  // Any other curve as the NURBS curve it is.
  OdDbSpline* spline = nullptr;
  if (curve->getSpline(spline) != eOk || !spline)
    return false;
  result = new OdGeNurbCurve3d(spline->geNurbs());
  delete spline;
  return true;
}

}  // namespace jwutads
