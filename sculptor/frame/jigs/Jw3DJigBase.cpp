/*
 * Samples points, distances and angles while a jig is dragged. sampler hands the input settings to
 * the host and then picks one routine by m_stage. The acquiring routines return any status other
 * than kNormal at once, compare the new value with the stored one, and answer kNoChange when they
 * agree, so the members hold the last reported change. The base point has to be set before a stage
 * that measures from it.
 */
#include <sculptor/frame/jigs/Jw3DJigBase.h>

#include <spacekit/ThrDimenComnFun.h>

#include <host/NumberText.h>
#include <host/StatusCodes.h>
#include <drawing/GeTol.h>

#include <algorithm>
#include <cmath>

namespace {

// Distances and angles count as unchanged this close; points within the
// global tolerance.
constexpr double kSameValue = 1e-20;

// The tolerance is absolute and tiny: near 1.0 neighbouring doubles already lie 2.2e-16 apart, so
// ordinary values have to be identical.
bool sameValue(double a, double b) { return std::fabs(a - b) <= kSameValue; }

}  // namespace

// True when the point lies exactly the typed distance from the base along the UCS X axis. With
// base (0,0,0), the world UCS and 5 typed, that is (5,0,0). The tolerance grows with the distance:
// 1e-9 up to 1, 1e-6 at 1000.
bool typedWithPointerOnBase(const OdGePoint3d& base, const OdGePoint3d& point, double typed) {
  OdGePoint3d origin;
  OdGeVector3d x, y, z;
  CJwThrDimenComnFun::getUcsPosAndDir(origin, x, y, z);
  const OdGePoint3d alongX = base + x.normal() * typed;
  return point.distanceTo(alongX) <= 1e-9 * std::max(1.0, std::fabs(typed));
}

Jw3DJigBase::Jw3DJigBase() = default;

Jw3DJigBase::~Jw3DJigBase() = default;

void Jw3DJigBase::applyInputSettings() {
  setUserInputControls(static_cast<UserInputControls>(m_inputControls));
  // An empty list goes to the host as an empty text, not as none.
  setKeywordList(m_keywords.GetString());
  setSpecialCursorType(static_cast<CursorType>(m_cursorType));
}

KvEdJig::DragStatus Jw3DJigBase::sampler() {
  // Repeated for every sample, so a change to the members takes effect at the next one.
  applyInputSettings();
  switch (m_stage) {
    case kStagePoint:
      return samplePoint();
    case kStagePointFromBase:
      return samplePointFromBase();
    case kStagePointOnBasePlane:
      return samplePointOnBasePlane();
    case kStageDistanceToPoint:
      return sampleDistanceToPoint();
    case kStageDistance:
      return sampleDistance();
    case kStageDistanceFromBase:
      return sampleDistanceFromBase();
    case kStageDistanceEx:
      return sampleDistanceEx();
    case kStageAngle:
      return sampleAngle();
    default:
      return sampleNone();
  }
}

KvEdJig::DragStatus Jw3DJigBase::samplePoint() {
  OdGePoint3d point;
  const DragStatus status = acquirePoint(point);
  if (status != kNormal) return status;
  if (point.isEqualTo(m_curPoint, OdGeContext::gTol)) return kNoChange;
  m_curPoint = point;
  return kNormal;
}

KvEdJig::DragStatus Jw3DJigBase::samplePointFromBase() {
  OdGePoint3d point;
  const DragStatus status = acquirePoint(point, m_basePoint);
  if (status != kNormal) return status;
  if (point.isEqualTo(m_curPoint, OdGeContext::gTol)) return kNoChange;
  m_curPoint = point;
  return kNormal;
}

KvEdJig::DragStatus Jw3DJigBase::samplePointOnBasePlane() {
  OdGePoint3d point;
  const DragStatus status = acquirePoint(point, m_basePoint);
  if (status != kNormal) return status;
  const OdGePoint3d onPlane = CJwThrDimenComnFun::getPrjInXYPlane(m_basePoint, point);
  // The projected point is compared and stored, so pointer moves that project to the same place
  // count as no change.
  if (onPlane.isEqualTo(m_curPoint, OdGeContext::gTol)) return kNoChange;
  m_curPoint = onPlane;
  return kNormal;
}

KvEdJig::DragStatus Jw3DJigBase::sampleDistanceToPoint() {
  OdGePoint3d point;
  const DragStatus status = acquirePoint(point, m_basePoint);
  if (status != kNormal) return status;
  const double distance = point.distanceTo(m_basePoint);
  // Only the distance decides. Moving from (3,4,0) to (5,0,0) around a base at the origin keeps 5,
  // so the answer is kNoChange and m_curPoint stays at the earlier point.
  if (sameValue(m_value, distance)) return kNoChange;
  m_value = distance;
  m_curPoint = point;
  return kNormal;
}

KvEdJig::DragStatus Jw3DJigBase::sampleDistance() {
  double distance = 0.0;
  const DragStatus status = acquireDist(distance);
  if (status != kNormal) return status;
  if (sameValue(m_value, distance)) return kNoChange;
  m_value = distance;
  return kNormal;
}

KvEdJig::DragStatus Jw3DJigBase::sampleDistanceFromBase() {
  double distance = 0.0;
  const DragStatus status = acquireDist(distance, m_basePoint);
  if (status != kNormal) return status;
  if (sameValue(m_value, distance)) return kNoChange;
  m_value = distance;
  return kNormal;
}

KvEdJig::DragStatus Jw3DJigBase::sampleDistanceEx() {
  double distance = 0.0;
  OdGePoint3d point;
  // Virtual, so a subclass may measure its own way.
  const DragStatus status = acquireDistEx(distance, m_basePoint, point, m_picked);
  if (status != kNormal) return status;
  // Set before the comparison, so the flag describes this sample even when the distance is
  // unchanged.
  m_typedWithPointerOnBase = !m_picked && typedWithPointerOnBase(m_basePoint, point, distance);
  if (sameValue(m_value, distance)) return kNoChange;
  m_value = distance;
  m_curPoint = point;
  return kNormal;
}

// Adds the origin of the input to sampleDistanceToPoint. When that reports no change or a cancel,
// m_picked keeps its earlier value.
KvEdJig::DragStatus Jw3DJigBase::sampleDistanceToPointTyped() {
  const DragStatus status = sampleDistanceToPoint();
  if (status != kNormal) return status;
  // The sample's text tells a typed distance from a pointer position.
  m_picked = true;
  wchar_t text[2049] = {};
  acquireString(text);
  double typed = 0.0;
  // A text that parses as a distance counts as typed; one that starts with a newline or does not
  // parse leaves the sample a pick. The -1 selects the drawing's current linear units.
  if (text[0] != L'\n' && kvdbDisToF(text, -1, &typed) == RTNORM) m_picked = false;
  return kNormal;
}

// Reports a change every time although nothing was acquired; sampler comes here for stages it does
// not list.
KvEdJig::DragStatus Jw3DJigBase::sampleNone() { return kNormal; }

KvEdJig::DragStatus Jw3DJigBase::sampleAngle() {
  double angle = 0.0;
  // Measured at the current point, not at the base point.
  const DragStatus status = acquireAngle(angle, m_curPoint);
  if (status != kNormal) return status;
  if (sameValue(m_angle, angle)) return kNoChange;
  // Kept apart from m_value, so an angle stage leaves the distance measured earlier intact.
  m_angle = angle;
  return kNormal;
}
