#include <sculptor/frame/primitives/AngularPointBoxJig.h>
#include <sculptor/frame/primitives/BoxTexts.h>

#include <moduleframe/ResText.h>
#include <spacekit/ThrDimenComnFun.h>

#include <host/Coordinates.h>
#include <host/StatusCodes.h>

#include <cmath>

int CJwAngularPointBoxJIg::runFromCorner(const OdGePoint3d& ucsCorner) {
  // Without the session values there is nothing to build on: a failure,
  // not a finished command.
  if (loadDefaults() != RTNORM) return RTERROR;
  const double from[3] = {ucsCorner.x, ucsCorner.y, ucsCorner.z};
  double to[3] = {};
  kvdbUcs2Wcs(from, to, false);
  m_corner1.set(to[0], to[1], to[2]);
  m_corner2 = m_corner1;
  ResText prompt(boxtext::kOtherCorner.id, boxtext::kOtherCorner.builtIn);
  return runCornerStep(prompt.load());
}

int CJwAngularPointBoxJIg::getBaseCorners(OdGePoint3d corners[4]) {
  OdGeVector3d viewDir;
  const int status = viewDirection(viewDir);
  if (status != RTNORM) return status;
  if (m_step == kWidthStep) {
    // The width on one side of the length line.
    const OdGeVector3d offset = widthOffset();
    corners[0] = m_corner1;
    corners[1] = m_corner2;
    corners[2] = m_corner2 + offset;
    corners[3] = m_corner1 + offset;
  } else if (m_step == kCornerStep) {
    const OdGePoint3d opposite = onBasePlane(m_corner1, m_corner2);
    cornerRectangle(m_corner1, opposite, rectangleView(viewDir), corners);
  }
  return RTNORM;
}

void CJwAngularPointBoxJIg::placeTypedCorner() {
  if (m_step == kCubeStep) {
    m_corner2 = m_corner1 + ucsAxes().x * m_size;
  } else if (m_step == kLengthStep) {
    const OdGeVector3d direction = typedLengthDirection(m_corner1);
    m_corner2 = m_corner1 + direction * m_lastDistance;
  }
}

void CJwAngularPointBoxJIg::placeDefaultLength() { m_corner2 = m_corner1 + ucsAxes().x * m_defaultLength; }

double CJwAngularPointBoxJIg::cubeEdge() { return m_size; }

double CJwAngularPointBoxJIg::boxHeight() { return m_size; }

OdGePoint3d CJwAngularPointBoxJIg::cubeCenter(const OdGeVector3d& normal, double edge) {
  OdGeVector3d x = m_corner2 - m_corner1;
  x = x.isZeroLength() ? ucsAxes().x : x.normal();
  return m_corner1 + x * (edge / 2) + normal.crossProduct(x) * (edge / 2) + normal * (std::fabs(edge) / 2);
}

OdGePoint3d CJwAngularPointBoxJIg::boxCenter(double height) {
  OdGePoint3d corners[4];
  faceCorners(corners);
  const OdGePoint3d& opposite = m_cornerInBasePlane ? m_corner2 : corners[2];
  OdGeVector3d viewDir;
  const OdGeVector3d up = !m_cornerInUcs && viewDirection(viewDir) == RTNORM ? heightAxis(viewDir) : ucsAxes().n;
  return m_corner1 + (opposite - m_corner1) / 2.0 + up * (height / 2);
}
