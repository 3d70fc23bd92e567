// The base inputs of CONE and CYLINDER.
#include <sculptor/frame/primitives/ConeBaseJigs.h>
#include <sculptor/frame/primitives/ConeTexts.h>

#include <sculptor/frame/jigs/TangentInput.h>
#include <spacekit/ThrDimenComnFun.h>

#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/Editor.h>
#include <host/StatusCodes.h>
#include <drawing/GeCircArc3d.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePlane.h>
#include <drawing/GeTol.h>

#include <algorithm>
#include <cmath>

using namespace primitives;

namespace {

const wchar_t kEllipseRadiusKey[] = L"keyDefaultEllipseRadius";

// kvedInitGet's bits of the point prompts: no empty input; 512 tracks the UCS.
constexpr int kConeBasePointBits = RSG_NONULL | 0x200;
// A default this small counts as none.
constexpr double kConeBaseNoDefault = 1e-5;

// A point asked at the command line, in WCS: RTNORM or the prompt's status.
int askPoint(const conetext::Text& prompt, int bits, OdGePoint3d& point) {
  // A failed setup ends here, before a prompt is shown; the caller's point is written only when
  // the prompt returns RTNORM.
  if (kvedInitGet(bits, nullptr) != RTNORM) return RTERROR;
  double ucs[3] = {};
  const int status = kvedGetPoint(nullptr, textOf(prompt).c_str(), ucs);
  if (status == RTNORM) point = ucsToWcs(ucs);
  return status;
}

OdGePoint3d midpoint(const OdGePoint3d& a, const OdGePoint3d& b) { return a + (b - a) / 2.0; }

// The UCS X axis turned about axis by the angle from it to the direction
// (measured about axis); the X axis itself for no direction.
OdGeVector3d xTurnedTowards(const OdGeVector3d& x, const OdGeVector3d& direction, const OdGeVector3d& axis) {
  if (direction.isZeroLength()) return x;
  OdGeVector3d turned = x;
  // The angle is measured and applied about the same axis, so a direction perpendicular to that
  // axis, like x itself, is matched exactly.
  turned.rotateBy(x.angleTo(direction.normal(), axis), axis);
  return turned.normal();
}

}  // namespace

// ---- centre and radius or diameter ----

CJWConeJigCenter::CJWConeJigCenter(int isCylinder, int isMesh, const OdGePoint3d& baseCenter)
    : CJWConeJigBase(isCylinder, isMesh) {
  m_baseCenter = baseCenter;
}

KvEdJig::DragStatus CJWConeJigCenter::sampler() {
  const DragStatus status = CJWConeJigBase::sampler();
  if (status != kNormal) return status;
  // In step 1 the value is the radius; in step 2 it is a diameter, so 10 gives a radius of 5. In
  // step 3 neither line applies, which keeps the values sampled later for the height from
  // overwriting the base.
  if (m_radiusStep == 1) m_baseRadiusX = m_baseRadiusY = m_value;
  if (m_radiusStep == 2) m_baseRadiusX = m_baseRadiusY = m_value / 2.0;
  return kNormal;
}

int CJWConeJigCenter::getBase() {
  m_keywords = keywordsOf(conetext::kDiameterKeyword).c_str();
  m_stage = kStageDistanceFromBase;
  m_inputControls = kUseBasePointElevation | kNoZDirectionOrtho | kAccept3dCoordinates | kNoNegativeResponseAccepted |
                    kNoZeroResponseAccepted;
  // An empty reply is allowed only when there is a remembered radius to fall back on.
  if (std::fabs(m_defaultRadius) >= kConeBaseNoDefault) m_inputControls |= kNullResponseAccepted;
  m_cursorType = kRubberBand;
  m_radiusStep = 1;
  m_basePoint = m_baseCenter;
  setPromptWithDefault(m_defaultRadius, textOf(conetext::kBaseRadius).c_str());
  for (;;) {
    restartSampling(*this);
    const DragStatus status = drag();
    if (status == kNormal) {
      // The input controls already refuse zero; this also turns away values too small to use, such
      // as 0.000004, and asks again.
      if (std::fabs(m_value) < 1e-5) {
        printText(conetext::kZeroRadius);
        continue;
      }
      break;
    }
    if (status == kKW1) {
      // The diameter prompt reuses this jig and fills both radii itself, so nothing is left to
      // compute here. Its failure code is replaced by RTERROR.
      if (promptDiameter() != RTNORM) return RTERROR;
      break;
    }
    if (status == kNull) {
      // The sampler may have left a dragged radius behind, so an empty reply has to put the
      // default into both radii.
      m_baseRadiusX = m_baseRadiusY = m_defaultRadius;
      break;
    }
    return RTERROR;
  }
  // From here on the sampler must leave the radii alone.
  m_radiusStep = 3;
  m_basePoint = m_baseCenter;
  return RTNORM;
}

int CJWConeJigCenter::promptDiameter() {
  m_keywords = L"";
  m_stage = kStageDistanceFromBase;
  m_inputControls = kUseBasePointElevation | kNoZDirectionOrtho | kAccept3dCoordinates | kNoNegativeResponseAccepted |
                    kNoZeroResponseAccepted;
  // The limit is applied to the doubled value: a remembered radius of 0.000006 is offered here as
  // 0.000012, although the radius prompt treats it as no default.
  if (std::fabs(2.0 * m_defaultRadius) >= kConeBaseNoDefault) m_inputControls |= kNullResponseAccepted;
  // Must be set before drag, because the sampler reads it to know that the value has to be halved.
  m_radiusStep = 2;
  setPromptWithDefault(2.0 * m_defaultRadius, textOf(conetext::kDiameter).c_str());
  for (;;) {
    restartSampling(*this);
    const DragStatus status = drag();
    if (status == kNormal) {
      if (m_value < 1e-5) {
        printText(conetext::kZeroRadius);
        continue;
      }
      return RTNORM;
    }
    if (status == kNull) {
      // The remembered radius, not half a diameter.
      m_baseRadiusX = m_baseRadiusY = m_defaultRadius;
      return RTNORM;
    }
    return RTCAN;
  }
}

// ---- two ends of a diameter ----

KvEdJig::DragStatus CJWConeJigTwoPoint::sampler() {
  const DragStatus status = CJWConeJigBase::sampler();
  if (status != kNormal) return status;
  // Only the second end shapes the base. Without this test, points sampled for the height would
  // move the centre and change the radius.
  if (m_pickStep != 1) return kNormal;
  m_secondEnd = m_curPoint;
  // An end at the first's elevation stays in its plane; one above or below
  // comes down along the view.
  const bool level = std::fabs(wcsToUcs(m_firstEnd).z - wcsToUcs(m_secondEnd).z) < 1e-11;
  const OdGePoint3d onPlane = level ? CJwThrDimenComnFun::getPtInBasePtPlane(m_firstEnd, m_secondEnd)
                                    : CJwThrDimenComnFun::getPrjInXYPlane(m_firstEnd, m_secondEnd);
  // Ends 6 apart give a radius of 3. The lower limit keeps the preview circle from shrinking to
  // nothing while the cursor rests on the first end.
  const double radius = std::max(onPlane.distanceTo(m_firstEnd) / 2.0, 1e-5);
  m_baseRadiusX = m_baseRadiusY = radius;
  // The projected point replaces the picked one, so the coincidence test in getBase compares the
  // ends as they lie in the base plane.
  m_secondEnd = onPlane;
  m_baseCenter = midpoint(m_firstEnd, onPlane);
  return kNormal;
}

int CJWConeJigTwoPoint::getBase() {
  if (askPoint(conetext::kDiameterFirstEnd, kConeBasePointBits, m_firstEnd) != RTNORM) return RTERROR;
  m_keywords = L"";
  m_stage = kStagePointFromBase;
  m_inputControls = kNoZDirectionOrtho | kAccept3dCoordinates;
  m_basePoint = m_firstEnd;
  m_cursorType = kRubberBand;
  m_pickStep = 1;
  setDispPrompt(L"%s", textOf(conetext::kDiameterSecondEnd).c_str());
  for (;;) {
    restartSampling(*this);
    if (drag() != kNormal) return RTERROR;
    // The sampler lifts a zero radius to 1e-5, so coincident ends have to be recognised by their
    // positions and not by the radius.
    if (m_secondEnd.isEqualTo(m_firstEnd)) {
      printText(conetext::kCoincident);
      continue;
    }
    if (m_baseRadiusY < 1e-6) {
      printText(conetext::kZeroRadius);
      continue;
    }
    break;
  }
  m_baseRadiusX = m_baseRadiusY;
  m_basePoint = m_baseCenter;
  // Closes the base input, so that the sampler stops deriving centre and radius from the cursor.
  m_pickStep = 2;
  return RTNORM;
}

// ---- three points ----

KvEdJig::DragStatus CJWConeJigThreePoint::sampler() {
  const DragStatus status = CJWConeJigBase::sampler();
  if (status != kNormal) return status;
  if (m_pickStep == 1) {
    // With only two points known, the preview is the circle that has them as the ends of its
    // diameter. The third point replaces this centre and radius.
    m_secondPoint = m_curPoint;
    const OdGePoint3d onPlane = CJwThrDimenComnFun::getPtInBasePtPlane(m_firstPoint, m_secondPoint);
    m_baseRadiusX = m_baseRadiusY = std::max(onPlane.distanceTo(m_firstPoint) / 2.0, 1e-5);
    m_baseCenter = midpoint(m_firstPoint, onPlane);
  } else if (m_pickStep == 2) {
    m_thirdPoint = m_curPoint;
    // Three points on one line have no circle through them, so the preview keeps its last valid
    // one. getBase makes the same test on the final point and asks again.
    if ((m_secondPoint - m_firstPoint).crossProduct(m_thirdPoint - m_firstPoint).isZeroLength()) return kNormal;
    const OdGeCircArc3d circle(m_firstPoint, m_thirdPoint, m_secondPoint);
    m_baseCenter = circle.center();
    m_baseRadiusX = m_baseRadiusY = circle.radius();
    OdGePoint3d origin;
    // Only the plane's normal is taken from this call in the end: both branches below set X and Y
    // anew, and the first also replaces Z.
    OdGeMatrix3d::planeToWorld(OdGePlane(m_thirdPoint, m_secondPoint, m_firstPoint))
        .getCoordSystem(origin, m_axisX, m_axisY, m_axisZ);
    m_axisZ.normalize();
    // When the view runs along the UCS Z axis the base takes the UCS axes; otherwise X and Y are
    // built from the normal of the three points.
    if (CJwThrDimenComnFun::isViewdirParallelUcsZ()) {
      const Ucs ucs = currentUcs();
      m_axisX = ucs.x;
      m_axisY = ucs.y;
      m_axisZ = ucs.x.crossProduct(ucs.y);
    } else {
      m_axisX = m_axisZ.perpVector().normal();
      m_axisY = m_axisX.crossProduct(m_axisZ);
    }
  }
  return kNormal;
}

int CJWConeJigThreePoint::getBase() {
  if (askPoint(conetext::kFirstPoint, kConeBasePointBits, m_firstPoint) != RTNORM) return RTERROR;
  m_keywords = L"";
  m_stage = kStagePointFromBase;
  m_inputControls = kAccept3dCoordinates | kUseBasePointElevation;
  m_basePoint = m_firstPoint;
  m_cursorType = kRubberBand;
  m_pickStep = 1;
  setDispPrompt(L"%s", textOf(conetext::kSecondPoint).c_str());
  for (;;) {
    restartSampling(*this);
    if (drag() != kNormal) return RTERROR;
    // The first two points must be distinct, or no third point could define a plane with them; the
    // collinear message serves for this case too.
    if (m_secondPoint.distanceTo(m_firstPoint) <= 1.00000000000001e-6) {
      printText(conetext::kCollinear);
      continue;
    }
    break;
  }

  m_stage = kStagePointFromBase;
  m_basePoint = m_secondPoint;
  // Switches the sampler to the circle through three points, so it has to precede the next drag.
  m_pickStep = 2;
  m_inputControls = kAccept3dCoordinates;
  m_cursorType = kRubberBand;
  m_keywords = L"";
  setDispPrompt(L"%s", textOf(conetext::kThirdPoint).c_str());
  // Points typed without z lie at the first point's elevation meanwhile:
  // ELEVATION is a height above the UCS, not the world.
  double elevation = 0.0;
  // Whether the read worked is kept, so that the value is put back only if there is a real one to
  // restore.
  const bool knownElevation = jwutads::getVar(L"ELEVATION", elevation, true) == RTNORM;
  jwutads::setVar(L"ELEVATION", wcsToUcs(m_firstPoint).z, true);
  DragStatus status = kNormal;
  for (;;) {
    restartSampling(*this);
    status = drag();
    if (status == kNormal &&
        (m_secondPoint - m_firstPoint).crossProduct(m_curPoint - m_firstPoint).isZeroLength()) {
      printText(conetext::kCollinear);
      continue;
    }
    break;
  }
  // Restored before the status is examined, so a cancelled drag also gives the user's ELEVATION
  // back.
  if (knownElevation) jwutads::setVar(L"ELEVATION", elevation, true);
  if (status != kNormal) return RTERROR;
  m_basePoint = m_baseCenter;
  m_pickStep = 3;
  return RTNORM;
}

void CJWConeJigThreePoint::setHeightInput() {
  CJWConeJigBase::setHeightInput();
  // Done after the base class call, so that the bit is off even if that call turned it on. In a
  // view along the UCS Z axis the inherited controls stay as they are.
  if (!CJwThrDimenComnFun::isViewdirParallelUcsZ()) m_inputControls &= ~kUseBasePointElevation;
}

double CJWConeJigThreePoint::heightOfPoint() const {
  // A snapped point is used where it lies, projected on the axis. The result is signed: with the
  // centre at 0 and the axis upwards, a snap 4 below gives -4.
  if (CJwThrDimenComnFun::isPointFromSnap(m_curPoint)) return (m_curPoint - m_baseCenter).dotProduct(m_axisZ);
  const OdGePoint3d onPlane = CJwThrDimenComnFun::getPtInBasePtPlane(m_baseCenter, m_curPoint);
  return CJwThrDimenComnFun::calculateHeightBasePlan(m_baseCenter, m_axisX, m_axisZ, onPlane);
}

int CJWConeJigThreePoint::sampleHeight() {
  // Seen along the UCS Z axis, a cursor position cannot show a height, so the sampled distance is
  // used as it is and the top centre stays on the base.
  if (CJwThrDimenComnFun::isViewdirParallelUcsZ()) {
    m_topCenter = m_baseCenter;
    m_height = m_value;
  } else if (m_picked) {
    m_height = heightOfPoint();
  } else {
    // For typed input the cursor's height is only handed to typedHeight, which settles the final
    // value.
    m_height = typedHeight(heightOfPoint());
  }
  return RTNORM;
}

int CJWConeJigThreePoint::updatePlacement() {
  // When the axis is given by a point, the plane of the three points no longer sets the direction,
  // and the inherited placement is used.
  if (m_axisByPoint) return CJWConeJigBase::updatePlacement();
  // The cone stands on the plane of the three points.
  const OdGeVector3d z = m_axisZ.normal();
  // The placement's origin is the middle of the solid: a height of 10 puts it 5 along the normal
  // and the top at 10. A height of -10 puts them at -5 and -10 and reverses Z, so Z points from
  // base to top either way.
  const OdGePoint3d origin = m_baseCenter + z * (m_height / 2.0);
  m_topCenter = m_baseCenter + z * m_height;
  m_placement.setCoordSystem(origin, m_axisX, m_axisY, m_height > 0.0 ? m_axisZ : -m_axisZ);
  return RTNORM;
}

// ---- tangent, tangent, radius ----

int CJWConeJigTangencyPoint::getBase() {
  // The helper fills the centre and radius Y; radius X is then copied from it to make the base a
  // circle. Its status is returned as it came, so a caller must check it before using these
  // fields.
  const int status = pickTangentTangentRadius(m_baseCenter, m_baseRadiusY, kTangentCircle, m_defaultRadius);
  m_baseRadiusX = m_baseRadiusY;
  m_basePoint = m_baseCenter;
  return status;
}

// ---- ellipses ----

int CJWConeJigEllipseBase::updatePlacement() {
  // The axes start from the UCS on every call, so the turn towards the second-axis point does not
  // add up from one sample to the next.
  const Ucs ucs = currentUcs();
  m_axisX = ucs.x;
  m_axisY = ucs.y;
  m_axisZ = ucs.z;
  const OdGeVector3d towardsSecond = m_secondAxisPoint - m_baseCenter;
  if (!m_axisByPoint) {
    // With a plain height the axis stays UCS Z, and only X is turned about it, which lays base
    // radius X towards the second-axis point.
    m_axisX = xTurnedTowards(ucs.x, towardsSecond, ucs.z);
    m_axisY = m_axisX.crossProduct(ucs.z);
  } else {
    // While the cursor is still on the base centre there is no direction to take, and the axis
    // stays at UCS Z.
    if (!m_curPoint.isEqualTo(m_baseCenter)) m_axisZ = (m_curPoint - m_baseCenter).normal();
    // An axis lying in the UCS XY plane takes UCS Z as its Y. The later cases handle tilted axes:
    // one square to UCS Y keeps the turn towards the second-axis point, one square to UCS X takes
    // that axis as Y, and the rest take a computed perpendicular.
    if (m_axisZ.isPerpendicularTo(ucs.z)) {
      m_axisY = ucs.z;
    } else if (m_axisZ.isPerpendicularTo(ucs.y)) {
      m_axisX = xTurnedTowards(ucs.x, towardsSecond, m_axisZ);
      m_axisY = m_axisX.crossProduct(m_axisZ).normal();
    } else {
      m_axisY = m_axisZ.isPerpendicularTo(ucs.x) ? ucs.x : m_axisZ.perpVector().normal();
    }
    // Rebuilt from Z and Y in each case, so that X is square to both, whatever X held before.
    // After the turned case this leaves the part of the turned X that is perpendicular to the
    // axis.
    m_axisX = m_axisZ.crossProduct(m_axisY).normal();
  }
  m_axisZ.normalize();
  const OdGePoint3d origin = m_baseCenter + m_axisZ * (m_height / 2.0);
  m_topCenter = m_baseCenter + m_axisZ * m_height;
  m_placement.setCoordSystem(origin, m_axisX, m_axisY, m_height > 0.0 ? m_axisZ : -m_axisZ);
  return RTNORM;
}

CJWConeJigEllipsePoint::CJWConeJigEllipsePoint(int isCylinder, int isMesh, const OdGePoint3d& firstAxisEnd)
    : CJWConeJigEllipseBase(isCylinder, isMesh), m_firstAxisEnd(firstAxisEnd) {}

KvEdJig::DragStatus CJWConeJigEllipsePoint::sampler() {
  const DragStatus status = CJWConeJigBase::sampler();
  if (status != kNormal) return status;
  if (m_pickStep == 1) {
    // The other end is brought into the plane of the first before measuring, so that the previewed
    // centre and radius lie in that plane. Both radii are equal until the second axis is known.
    m_otherAxisEnd = CJwThrDimenComnFun::getPtInBasePtPlane(m_firstAxisEnd, m_curPoint);
    m_baseCenter = midpoint(m_firstAxisEnd, m_otherAxisEnd);
    m_baseRadiusX = m_baseRadiusY = m_otherAxisEnd.distanceTo(m_firstAxisEnd) / 2.0;
  } else if (m_pickStep == 2) {
    m_baseRadiusY = std::max(m_baseRadiusY, 1e-5);
    m_secondAxisPoint = m_curPoint;
    // Only radius X follows the cursor in this step; radius Y keeps half the first axis. A point 3
    // from the centre of an axis 8 long gives X 3 and Y 4.
    m_baseRadiusX = m_curPoint.distanceTo(m_baseCenter);
    const Ucs ucs = currentUcs();
    // The axes are turned here as well as in updatePlacement, so they already follow the cursor
    // while the second axis is being chosen.
    m_axisX = xTurnedTowards(ucs.x, m_secondAxisPoint - m_baseCenter, ucs.z);
    m_axisY = m_axisX.crossProduct(ucs.z);
  }
  return kNormal;
}

int CJWConeJigEllipsePoint::getBase() {
  m_keywords = L"";
  m_stage = kStagePointFromBase;
  m_inputControls = kAccept3dCoordinates | kUseBasePointElevation | kDontUpdateLastPoint;
  m_basePoint = m_firstAxisEnd;
  m_cursorType = kCrosshair;
  m_pickStep = 1;
  setDispPrompt(L"%s", textOf(conetext::kOtherAxisEnd).c_str());
  restartSampling(*this);
  if (drag() != kNormal) return RTERROR;
  // From the last point as picked.
  m_baseCenter = m_firstAxisEnd + (m_curPoint - m_firstAxisEnd) / 2.0;
  // Sets again what the sampler derived from the projected end, this time from the picked point:
  // ends 8 apart give a radius of 4. It has to run before step 2, which measures from this centre.
  m_baseRadiusX = m_baseRadiusY = m_curPoint.distanceTo(m_firstAxisEnd) / 2.0;

  m_stage = kStagePointFromBase;
  m_inputControls =
      kAccept3dCoordinates | kUseBasePointElevation | kDontUpdateLastPoint | kGovernedByOrthoMode | kNoZDirectionOrtho;
  m_basePoint = m_firstAxisEnd;
  m_cursorType = kCrosshair;
  m_pickStep = 2;
  setDispPrompt(L"%s", textOf(conetext::kSecondAxisEnd).c_str());
  for (;;) {
    restartSampling(*this);
    if (drag() != kNormal) return RTERROR;
    if (m_baseRadiusY <= 1e-5 || m_baseRadiusX <= 1e-5) {
      printText(conetext::kZeroAxis);
      continue;
    }
    break;
  }
  m_pickStep = 3;
  m_basePoint = m_baseCenter;
  return RTNORM;
}

int CJWConeJigEllipsePoint::sampleHeight() {
  if (CJwThrDimenComnFun::isViewdirParallelUcsZ()) {
    m_height = m_value;
    m_topCenter = m_baseCenter;
  } else if (m_picked) {
    // The centre may lie at another elevation than the first end, being midway between the two
    // ends. With ends at 0 and 4 the centre is at 2, so a calculated height of 5 becomes 7.
    const double offset = wcsToUcs(m_baseCenter).z - wcsToUcs(m_firstAxisEnd).z;
    double height = CJwThrDimenComnFun::calculateHeight(m_baseCenter, m_curPoint) + offset;
    // A picked height within about 1e-6 of zero is replaced by a fixed one, so the solid does not
    // collapse while the cursor is level with the base.
    if (std::fabs(height) <= 1.00000000000001e-6) height = 1.0344;
    m_height = height;
  } else {
    m_height = typedHeight(CJwThrDimenComnFun::calculateHeight(m_baseCenter, m_curPoint));
  }
  return RTNORM;
}

KvEdJig::DragStatus CJWConeJigEllipseCenterPoint::sampler() {
  const DragStatus status = CJWConeJigBase::sampler();
  if (status != kNormal) return status;
  if (m_pickStep == 1) {
    // Both radii take the distance, so the preview is a circle until the second-axis point sets
    // radius X on its own.
    m_baseRadiusX = m_baseRadiusY = m_value;
    m_baseRadiusY = std::max(m_baseRadiusY, 1e-5);
  } else if (m_pickStep == 2) {
    m_secondAxisPoint = m_curPoint;
    m_baseRadiusX = m_curPoint.distanceTo(m_baseCenter);
  }
  return kNormal;
}

int CJWConeJigEllipseCenterPoint::getBase() {
  if (askPoint(conetext::kCenterPoint, RSG_NONULL, m_baseCenter) != RTNORM) return RTERROR;
  m_keywords = L"";
  m_stage = kStageDistanceFromBase;
  m_inputControls = kUseBasePointElevation | kAccept3dCoordinates | kNoNegativeResponseAccepted | kNoZeroResponseAccepted;
  // This start has its own remembered distance, separate from the circle's radius, and it decides
  // whether an empty reply is accepted.
  if (std::fabs(m_defaultEllipseRadius) >= kConeBaseNoDefault) m_inputControls |= kNullResponseAccepted;
  m_cursorType = kRubberBand;
  m_pickStep = 1;
  m_basePoint = m_baseCenter;
  setPromptWithDefault(m_defaultEllipseRadius, textOf(conetext::kDistanceToAxis).c_str());
  for (;;) {
    restartSampling(*this);
    const DragStatus status = drag();
    if (status == kNormal) {
      if (m_baseRadiusY <= 1e-6) {
        printText(conetext::kZeroRadius);
        continue;
      }
      break;
    }
    if (status == kNull) {
      // As no distance was entered, the remembered one replaces whatever the last drag left in the
      // radii.
      m_baseRadiusX = m_baseRadiusY = m_defaultEllipseRadius;
      break;
    }
    return RTERROR;
  }

  m_keywords = L"";
  m_stage = kStagePointFromBase;
  m_inputControls = kAccept3dCoordinates | kUseBasePointElevation;
  m_basePoint = m_baseCenter;
  m_cursorType = kRubberBand;
  m_pickStep = 2;
  setDispPrompt(L"%s", textOf(conetext::kSecondAxisEnd).c_str());
  for (;;) {
    restartSampling(*this);
    if (drag() != kNormal) return RTERROR;
    // Radius X has no lower limit in the sampler, so a point on the centre gives 0 here and is
    // asked for again.
    if (m_baseRadiusX <= 1e-6) {
      printText(conetext::kZeroAxis);
      continue;
    }
    break;
  }
  m_basePoint = m_baseCenter;
  m_pickStep = 3;
  return RTNORM;
}

int CJWConeJigEllipseCenterPoint::loadDefaults() {
  KvGlobalVarManager* values = sessionValues();
  // Without the session store the load fails at once, and the cone's own defaults are not read
  // either.
  if (!values) return RTERROR;
  values->get(kEllipseRadiusKey, m_defaultEllipseRadius);
  return CJWConeJigBase::loadDefaults();
}

int CJWConeJigEllipseCenterPoint::saveDefaults() {
  KvGlobalVarManager* values = sessionValues();
  m_defaultEllipseRadius = m_baseRadiusX;
  // A zero is not stored, and a missing store skips only this value: the inherited saving still
  // runs.
  if (values && m_defaultEllipseRadius != 0.0) remember(values, 1, kEllipseRadiusKey, m_defaultEllipseRadius);
  return CJWConeJigBase::saveDefaults();
}

int CJWConeJigEllipse::run() {
  const std::wstring keywords = keywordsOf(conetext::kCenterKeyword);
  const int init = kvedInitGet(kConeBasePointBits, keywords.c_str());
  // Setup failures and a cancelled prompt are both returned unchanged, so the caller sees the
  // host's own status.
  if (init != RTNORM) return init;
  double ucs[3] = {};
  const int status = kvedGetPoint(nullptr, textOf(conetext::kAxisEndOrCenter).c_str(), ucs);
  if (status == RTNORM) {
    // The point just picked becomes the first axis end, converted to WCS, so the jig goes straight
    // on to the other end.
    CJWConeJigEllipsePoint jig(m_isCylinder, m_isMesh, ucsToWcs(ucs));
    return jig.runCone();
  }
  // Center is the only keyword offered, so its text need not be read back; the jig for this start
  // asks for the centre itself.
  if (status == RTKWORD) {
    CJWConeJigEllipseCenterPoint jig(m_isCylinder, m_isMesh);
    return jig.runCone();
  }
  return status;
}
