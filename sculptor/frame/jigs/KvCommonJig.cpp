/*
 * Hands the host the cursor type, controls and keywords on each sample, then acquires the one kind
 * of value m_stage selects. The value arrives in a local and reaches its member only after a
 * kNormal acquire that brought something different, so a cancel, a keyword or other input leaves
 * the last accepted value for the owner to read.
 */
#include <sculptor/frame/jigs/KvCommonJig.h>

#include <cmath>
#include <cwchar>

namespace {

// Small enough that in practice only an equal value counts as unchanged; a point 0.001 away is a
// new one.
constexpr double kUnchanged = 1e-20;
constexpr size_t kTypedTextSize = 2049;

}  // namespace

CKvCommonJig::CKvCommonJig() = default;

CKvCommonJig::~CKvCommonJig() = default;

KvEdJig::DragStatus CKvCommonJig::sampler() {
  setSpecialCursorType(static_cast<CursorType>(m_cursorType));
  setUserInputControls(static_cast<UserInputControls>(m_inputControls));
  setKeywordList(m_keywords.IsEmpty() ? nullptr : m_keywords.GetString());
  switch (m_stage) {
    case kStagePoint:
      return samplePoint();
    case kStageDistance:
      return sampleDistance();
    case kStageAngle:
      return sampleAngle();
    case kStageText:
      return sampleText();
    default:
      return kNormal;
  }
}

KvEdJig::DragStatus CKvCommonJig::samplePoint() {
  OdGePoint3d point;
  const DragStatus status = m_useBasePoint ? acquirePoint(point, m_basePoint) : acquirePoint(point);
  if (status != kNormal)
    return status;
  if (point.distanceTo(m_curPoint) < kUnchanged)
    return kNoChange;
  m_curPoint = point;
  return kNormal;
}

KvEdJig::DragStatus CKvCommonJig::sampleDistance() {
  double distance = 0.0;
  const DragStatus status =
      m_useBasePoint ? acquireDist(distance, m_basePoint) : acquireDist(distance);
  if (status != kNormal)
    return status;
  if (std::fabs(distance - m_distance) <= kUnchanged)
    return kNoChange;
  m_distance = distance;
  return kNormal;
}

KvEdJig::DragStatus CKvCommonJig::sampleAngle() {
  double angle = 0.0;
  const DragStatus status = m_useBasePoint ? acquireAngle(angle, m_basePoint) : acquireAngle(angle);
  if (status != kNormal)
    return status;
  if (std::fabs(angle - m_angle) <= kUnchanged)
    return kNoChange;
  m_angle = angle;
  return kNormal;
}

KvEdJig::DragStatus CKvCommonJig::sampleText() {
  wchar_t typed[kTypedTextSize] = {};
  const DragStatus status = acquireString(typed, kTypedTextSize);
  if (status != kNormal)
    return status;
  // What m_text can hold is what is compared and kept.
  typed[kTextSize - 1] = L'\0';
  // Case is ignored: after "Abc", typing "ABC" answers kNoChange and m_text keeps the first
  // spelling.
  if (CString(m_text).CompareNoCase(typed) == 0)
    return kNoChange;
  // Zeroing the whole buffer and copying one character fewer than it holds keeps m_text
  // terminated.
  std::wmemset(m_text, L'\0', kTextSize);
  std::wcsncpy(m_text, typed, kTextSize - 1);
  return kNormal;
}
