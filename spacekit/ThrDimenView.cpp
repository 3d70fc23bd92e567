/*
 * Reads the view direction and the current UCS from the host on each call and keeps nothing
 * between calls. VIEWDIR comes in UCS coordinates and is turned into the world before use.
 */
#include "ThrDimenView.h"

#include <kitbase/utils/DisplayCoordinates.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/Coordinates.h>
#include <host/StatusCodes.h>

namespace spacekit {

bool viewDirection(OdGeVector3d& direction) {
  OdGeVector3d ucsDirection;
  if (jwutads::getVar(L"VIEWDIR", ucsDirection, true) != RTNORM) return false;
  const double from[3] = {ucsDirection.x, ucsDirection.y, ucsDirection.z};
  double to[3];
  // The true marks a direction, not a point: it is rotated but not shifted by the UCS origin.
  if (!kvdbUcs2Wcs(from, to, true)) return false;
  direction.set(to[0], to[1], to[2]);
  return true;
}

OdGeVector3d unitViewDirection() {
  OdGeVector3d direction(0.0, 0.0, 0.0);
  jwutads::getCurViewDirection(direction);
  return direction;
}

OdGeMatrix3d currentUcs() {
  OdGeMatrix3d ucs;
  kvedGetCurrentUCS(ucs);
  return ucs;
}

OdGeVector3d ucsZAxis() {
  const OdGeMatrix3d ucs = currentUcs();
  return ucs.getCsXAxis().crossProduct(ucs.getCsYAxis());
}

}  // namespace spacekit
