/*
 * Places a light by dragging, first its position and then its target. placeSource() and
 * placeTarget() set the stage and run drag(), during which sampler() reads the cursor and update()
 * moves the light. The stage flag decides which of the two points they work on. placeSource() has
 * to come first, because the target's base point and default are taken from the position it leaves
 * in m_position.
 */
#include "commands/LightJig.h"

#include "commands/LightTexts.h"

#include <host/CommandLine.h>
#include <host/Coordinates.h>

namespace {

constexpr double kSampleTolerance = 1e-9;

OdGeVector3d ucsZAxis() {
  OdGeMatrix3d ucs;
  kvedGetCurrentUCS(ucs);
  OdGePoint3d origin;
  OdGeVector3d x, y, z;
  ucs.getCoordSystem(origin, x, y, z);
  return z;
}

}  // namespace

KvEdJig::DragStatus CKvLightJig::sampler() {
  setUserInputControls(UserInputControls(kNullResponseAccepted | kGovernedByUCSDetect | 0x80));
  OdGePoint3d sample;
  if (!m_targetStage) {
    const DragStatus status = acquirePoint(sample);
    if (status != kNormal) return status;
    // Compared before m_position is overwritten; an unmoved cursor then reports no change.
    const bool same = sample.distanceTo(m_position) < kSampleTolerance;
    m_position = sample;
    return same ? kNoChange : kNormal;
  }
  const DragStatus status = acquirePoint(sample, m_position);
  if (status != kNormal) return status;
  if (sample.distanceTo(m_target) < kSampleTolerance) return kNoChange;
  m_target = sample;
  return kNormal;
}

bool CKvLightJig::update() {
  if (m_targetStage) {
    m_light->setTargetLocation(m_target);
    return true;
  }
  m_light->setPosition(m_position);
  if (m_kind == L"FreeSpot")
    m_light->setTargetLocation(m_position - ucsZAxis() * 10.0);
  else if (m_kind == L"SpotLight")
    m_light->setTargetLocation(OdGePoint3d(m_position.x, m_position.y, m_position.z - 10.0));
  return true;
}

bool CKvLightJig::placeSource() {
  m_targetStage = false;
  setDispPrompt(L"%s", lightText(6932, L"\n指定源位置 <0,0,0>: ").c_str());
  const DragStatus status = drag();
  if (status == kCancel) return false;
  // The default shown is the UCS origin, as a typed 0,0,0 is.
  if (status == kNull) m_position = jwtfUcs2Wcs() * OdGePoint3d::kOrigin;
  m_light->setPosition(m_position);
  if (m_kind == L"FreeSpot" || m_kind == L"FreeWeb") {
    // Down the UCS Z axis wherever it stands: at the world origin too (it
    // shone down the world Z axis there under a turned UCS).
    m_target = m_position - ucsZAxis() * 10.0;
    m_light->setTargetLocation(m_target);
  }
  return true;
}

bool CKvLightJig::placeTarget() {
  m_targetStage = true;
  for (;;) {
    setDispPrompt(L"%s", lightText(6813, L"\n指定目标位置 <0,0,-10>: ").c_str());
    const DragStatus status = drag();
    if (status == kCancel) return false;
    if (status == kNull) {
      // The default lies 10 below the source along the UCS Z axis, so the point is lowered in UCS
      // coordinates and turned back. Under a tilted UCS, lowering the world z would miss it.
      const OdGePoint3d ucsPosition = jwtfWcs2Ucs() * m_position;
      m_target = jwtfUcs2Wcs() * OdGePoint3d(ucsPosition.x, ucsPosition.y, ucsPosition.z - 10.0);
    }
    if (m_kind == L"SpotLight" && m_target.isEqualTo(m_position)) {
      kvutPrintf(L"%s", lightText(6814, L"**聚光灯的光源和目标不能相同。**").c_str());
      continue;
    }
    m_light->setTargetLocation(m_target);
    return true;
  }
}
