/*
 * Supplies the parts of the box jig that change when the box grows evenly about a fixed centre.
 * The centre has to be set first; the run then hands its corner prompt to the inherited step
 * logic. The overrides turn a measured size, a dragged corner or a typed distance into geometry
 * around m_center, and m_fullSizeGiven tells them whether a size is whole or half.
 */
#include <sculptor/frame/primitives/CenterBoxJig.h>
#include <sculptor/frame/primitives/BoxTexts.h>

#include <moduleframe/ResText.h>
#include <spacekit/ThrDimenComnFun.h>

#include <host/StatusCodes.h>

void CJwCenterBoxJIg::setCenter(const OdGePoint3d& center) {
  m_center = center;
  m_corner1 = center;
  m_corner2 = center;
}

int CJwCenterBoxJIg::runFromCenter() {
  ResText prompt(boxtext::kCorner.id, boxtext::kCorner.builtIn);
  return runCornerStep(prompt.load());
}

int CJwCenterBoxJIg::getBaseCorners(OdGePoint3d corners[4]) {
  OdGeVector3d viewDir;
  const int status = viewDirection(viewDir);
  if (status != RTNORM) return status;
  if (m_step == kWidthStep) {
    // Centred on the length line.
    const OdGeVector3d offset = widthOffset();
    corners[0] = m_corner1 - offset;
    corners[1] = m_corner2 - offset;
    corners[2] = m_corner2 + offset;
    corners[3] = m_corner1 + offset;
  } else if (m_step == kCornerStep) {
    const OdGePoint3d opposite = onBasePlane(m_basePoint, m_corner2);
    // The opposite corner mirrored through the centre.
    const OdGePoint3d first = m_center + (m_center - opposite);
    cornerRectangle(first, opposite, rectangleView(viewDir), corners);
  }
  // In any other step the corners stay as the caller passed them, and the status is still RTNORM.
  return RTNORM;
}

void CJwCenterBoxJIg::placeTypedCorner() {
  if (m_step == kCubeStep) {
    m_corner2 = m_center + ucsAxes().x * m_size;
  } else if (m_step == kLengthStep) {
    const OdGeVector3d direction = typedLengthDirection(m_center);
    // A negative length without dynamic input is taken whole.
    double half = m_lastDistance / 2;
    // A typed 10 gives a half of 5, so the corners lie 10 apart; -10 in this mode gives a half of
    // -10, so they lie 20 apart with their sides swapped.
    if (m_lastDistance < 0 && dynamicInputMode() < 2) half = m_lastDistance;
    m_corner1 = m_center - direction * half;
    m_corner2 = m_center + direction * half;
  }
}

void CJwCenterBoxJIg::placeDefaultLength() {
  const OdGeVector3d half = ucsAxes().x * (m_defaultLength / 2);
  m_corner1 = m_center - half;
  m_corner2 = m_center + half;
}

double CJwCenterBoxJIg::cubeEdge() {
  // A picked 5 gives an edge of 10, while a 5 given as the full size stays 5. A negative size is
  // doubled even when given in full; from mode 2 up the size passes unchanged.
  if ((!m_fullSizeGiven || m_size < 0) && dynamicInputMode() <= 1) return 2 * m_size;
  return m_size;
}

void CJwCenterBoxJIg::mirrorFirstCorner() {
  if (m_step == kLengthStep) m_corner1 = m_center + (m_center - m_corner2);
}

void CJwCenterBoxJIg::markFullWidth() {
  if (m_step == kWidthStep) m_fullSizeGiven = true;
}

// Doubles the stored value in place, so a second call would double it again.
void CJwCenterBoxJIg::adjustDefaultWidth() { m_defaultWidth = 2 * m_defaultWidth; }

double CJwCenterBoxJIg::boxHeight() { return m_fullSizeGiven ? m_size : 2 * m_size; }

OdGePoint3d CJwCenterBoxJIg::cubeCenter(const OdGeVector3d&, double) { return m_center; }

OdGePoint3d CJwCenterBoxJIg::boxCenter(double) { return m_center; }
