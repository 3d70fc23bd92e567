#include <sculptor/profiles/ExtrudeJig.h>

#include <kitbase/utils/SystemVariables.h>
#include <spacekit/ThrDimenComnFun.h>

#include <host/StatusCodes.h>

#include <cmath>

namespace {

// Heights closer than this count as unchanged.
constexpr double kHeightTolerance = 1e-10;

}  // namespace

KvEdJig::DragStatus ExtrudeJig::sampler() {
  if (!m_active) return kCancel;
  // An unreadable view direction is no input the drag can use.
  OdGeVector3d viewDir;
  if (jwutads::getVar(L"VIEWDIR", viewDir, true) != RTNORM) return kOther;
  const bool planView = CJwThrDimenComnFun::isViewdirParallelUcsZ();

  setKeywordList(m_keywords.IsEmpty() ? nullptr : static_cast<const wchar_t*>(m_keywords));
  int controls = kAccept3dCoordinates | kNoZeroResponseAccepted | kUseBasePointElevation;
  if (planView) controls |= kNoZDirectionOrtho;
  if (m_acceptEmpty) controls |= kNullResponseAccepted;
  setUserInputControls(UserInputControls(controls));

  double distance = 0.0;
  OdGePoint3d point;
  bool picked = false;
  const DragStatus status = acquireDistEx(distance, m_basePoint, point, picked);
  if (status != kNormal) return status;

  const double previous = m_height;
  if (planView) {
    if (std::fabs(distance - m_height) < kHeightTolerance) return kNoChange;
    m_height = distance;
    return kNormal;
  }
  m_height = picked ? CJwThrDimenComnFun::calculateHeight(m_basePoint, point) : distance;
  return std::fabs(m_height - previous) < kHeightTolerance ? kNoChange : kNormal;
}

bool ExtrudeJig::update() {
  const double height = std::fabs(m_height) < kHeightTolerance ? 0.00001 : m_height;
  m_callback(m_preview, height);  // an empty callback throws std::bad_function_call
  return true;
}
