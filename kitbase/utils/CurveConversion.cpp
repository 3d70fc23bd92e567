#include <kitbase/utils/CurveConversion.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/StatusCodes.h>

#include <oda/DbArc.h>
#include <oda/DbCircle.h>
#include <oda/DbLine.h>
#include <oda/GeCircArc3d.h>
#include <oda/GeLineSeg3d.h>

namespace jwutads {

namespace {

OdGeCurve3d* fullCircle(const OdGePoint3d& center, const OdGeVector3d& normal, double radius) {
  return new OdGeCircArc3d(center, normal, normal.perpVector(), radius, 0.0, Oda2PI);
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
  return false;
}

}  // namespace jwutads
