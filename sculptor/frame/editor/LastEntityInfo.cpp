/*
 * Records the end of a segment in two forms: as named session values in WCS, and as system
 * variables in the current UCS. The store is checked first, so without it neither form changes.
 * Each name is registered for the document before its value is set.
 */
#include <sculptor/frame/editor/LastEntityInfo.h>

#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/Coordinates.h>
#include <host/SysVars.h>
#include <drawing/GeMatrix3d.h>

namespace {

// Per document: a new drawing starts without a last entity.
constexpr int kPerDocument = 2;
constexpr double kHalfTurn = 3.141592653589793;
constexpr double kFullTurn = 6.283185307179586;

const CString kLastEntityPoint(L"LAST_ENTITY_POINT");
const CString kLastEntityDir(L"LAST_ENTITY_DIR");
const CString kLastEntityType(L"LAST_ENTITY_TYPE");

OdGePoint3d ucsPointOf(const OdGePoint3d& point) {
  const double from[3] = {point.x, point.y, point.z};
  // Starts as a copy of the input, so the WCS point is passed on if the conversion writes nothing.
  double to[3] = {point.x, point.y, point.z};
  kvdbWcs2Ucs(from, to, false);
  return OdGePoint3d(to[0], to[1], to[2]);
}

// The direction as an angle from the UCS X axis about the UCS normal, in
// (-pi, pi].
double ucsAngleOf(const OdGeVector3d& direction) {
  OdGeMatrix3d ucs;
  kvedGetCurrentUCS(ucs);
  double angle = ucs.getCsXAxis().angleTo(direction, ucs.getCsZAxis());
  // The angle about a reference axis runs from 0 to a full turn, so the upper half is shifted
  // down. A direction along the negative UCS Y axis gives 4.712 and becomes -1.571, while exactly
  // pi stays.
  if (angle > kHalfTurn) angle -= kFullTurn;
  return angle;
}

}  // namespace

int setLastEntityInfo(const OdGePoint3d& endPoint, const OdGeVector3d& endDirection, int flag) {
  KvGlobalVarManager* store = KvGlobalVarManager::instance();
  if (!store) return RTERROR;

  store->reg(kPerDocument, kLastEntityPoint);
  store->set(kLastEntityPoint, endPoint);
  store->reg(kPerDocument, kLastEntityDir);
  store->set(kLastEntityDir, endDirection);
  store->reg(kPerDocument, kLastEntityType);
  store->set(kLastEntityType, static_cast<short>(flag != 0 ? 1 : 0));

  OdGePoint3d lastPoint = ucsPointOf(endPoint);
  jwutads::setVar(L"LASTPOINT", lastPoint, true);

  resbuf lastAngle{};
  // The type tells the host to read the value from rreal as an angle, in radians.
  lastAngle.restype = RTANG;
  lastAngle.resval.rreal = ucsAngleOf(endDirection);
  kvedSetVarEx(L"LASTANGLE", &lastAngle);
  return RTNORM;
}
