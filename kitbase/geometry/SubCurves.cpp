// The half of an ellipse that holds a pick.
#include <kitbase/geometry/CurveTangency.h>

#include <kitbase/utils/CurveConversion.h>

#include <drawing/DbEllipse.h>
#include <drawing/GeAngle.h>
#include <drawing/GeEllipArc3d.h>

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
