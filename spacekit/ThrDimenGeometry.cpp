// Planes, projections, heights and distances of CJwThrDimenComnFun.
#include <spacekit/ThrDimenComnFun.h>

#include "ThrDimenView.h"

#include <host/Coordinates.h>
#include <drawing/GeLine3d.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePlane.h>

#include <cmath>

namespace {

// UCS z differences below this count as points at one height.
constexpr double kSameHeight = 1e-9;

OdGePoint3d toUcs(const OdGePoint3d& wcs) {
  OdGePoint3d ucs = wcs;
  const double from[3] = {wcs.x, wcs.y, wcs.z};
  double to[3];
  if (kvdbWcs2Ucs(from, to, false)) ucs.set(to[0], to[1], to[2]);
  return ucs;
}

// Shared by getBoxHeight and getHeightBasePlan: the cursor point carried
// along the view direction onto the vertical plane (seen from up) through
// base that faces the viewer, and its height along up.
double heightAlong(const OdGePoint3d& base, const OdGeVector3d& up, const OdGePoint3d& point) {
  const OdGeVector3d view = spacekit::unitViewDirection();
  const OdGeVector3d across = view.crossProduct(up);
  const OdGeVector3d facing = across.crossProduct(up);
  const OdGePoint3d onPlane = CJwThrDimenComnFun::getPtInBasePlane(base, facing, point);
  return (onPlane - base).dotProduct(up);
}

}  // namespace

OdGePoint3d CJwThrDimenComnFun::getPtInBasePlane(OdGePoint3d base, OdGeVector3d normal, const OdGePoint3d& point) {
  // An unreadable view direction stays zero and meets no plane.
  const OdGeVector3d view = spacekit::unitViewDirection();
  OdGePoint3d meeting;
  if (OdGePlane(base, normal).intersectWith(OdGeLine3d(point, view), meeting)) return meeting;
  return point;
}

OdGePoint3d CJwThrDimenComnFun::getPtInBasePtPlane(const OdGePoint3d& base, const OdGePoint3d& point) {
  return getPtInBasePlane(base, spacekit::ucsZAxis(), point);
}

OdGePoint3d CJwThrDimenComnFun::getPrjInBasePlane(OdGePoint3d base, OdGeVector3d normal, const OdGePoint3d& point) {
  return OdGePlane(base, normal).closestPointTo(point);
}

OdGePoint3d CJwThrDimenComnFun::getPrjInXYPlane(OdGePoint3d base, OdGePoint3d point) {
  // In a front or side view too the point keeps its X and Y and takes the
  // base's Z, counted in the UCS: taking world X and Y put the point off
  // the base plane of a turned UCS. That is the projection along UCS Z.
  return getPrjInBasePlane(base, spacekit::ucsZAxis(), point);
}

double CJwThrDimenComnFun::getBoxHeight(OdGePoint3d base, OdGePoint3d point) {
  return heightAlong(base, spacekit::currentUcs().getCsZAxis(), point);
}

double CJwThrDimenComnFun::getHeightBasePlan(OdGePoint3d base, OdGeVector3d normal, OdGePoint3d point) {
  // The plane is built from the normal as given; only the final height
  // needs it unit.
  const OdGeVector3d view = spacekit::unitViewDirection();
  const OdGeVector3d facing = view.crossProduct(normal).crossProduct(normal);
  const OdGePoint3d onPlane = getPtInBasePlane(base, facing, point);
  return (onPlane - base).dotProduct(normal.normal());
}

bool CJwThrDimenComnFun::isViewdirParallelUcsZ() {
  OdGeVector3d view;
  return spacekit::viewDirection(view) && view.isParallelTo(spacekit::ucsZAxis());
}

double CJwThrDimenComnFun::calculateHeight(OdGePoint3d base, OdGePoint3d point) {
  const OdGePoint3d ucsBase = toUcs(base);
  const OdGePoint3d ucsPoint = toUcs(point);
  if (isViewdirParallelUcsZ()) return ucsBase.distanceTo(ucsPoint);
  if (std::fabs(ucsPoint.z - ucsBase.z) > kSameHeight) return ucsPoint.z - ucsBase.z;
  return getBoxHeight(base, point);
}

double CJwThrDimenComnFun::calculateHeightBasePlan(OdGePoint3d base, OdGeVector3d planeNormal,
                                                   OdGeVector3d viewNormal, OdGePoint3d point) {
  const OdGePoint3d ucsBase = toUcs(base);
  const OdGePoint3d ucsPoint = toUcs(point);
  if (isViewdirParallelUcsZ()) return ucsBase.distanceTo(ucsPoint);
  if (std::fabs(ucsPoint.z - ucsBase.z) > kSameHeight) return calDistanceToPlane(point, base, planeNormal);
  return getHeightBasePlan(base, viewNormal, point);
}

void CJwThrDimenComnFun::calXYAxisLength(const OdGePoint3d& a, const OdGePoint3d& b, double& x, double& y) {
  const OdGeMatrix3d ucs = spacekit::currentUcs();
  const OdGeVector3d difference = a - b;
  x = difference.dotProduct(ucs.getCsXAxis().normal());
  y = difference.dotProduct(ucs.getCsYAxis().normal());
}

double CJwThrDimenComnFun::calDistanceToXYPlane(const OdGePoint3d& point, const OdGePoint3d& base) {
  return calDistanceToPlane(point, base, spacekit::ucsZAxis());
}

double CJwThrDimenComnFun::calDistanceToPlane(const OdGePoint3d& point, const OdGePoint3d& base, OdGeVector3d normal) {
  return std::fabs((point - base).dotProduct(normal.normal()));
}

bool CJwThrDimenComnFun::isOnTheSamelineOf3p(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c) {
  return (b - a).crossProduct(c - a).isZeroLength();
}

void CJwThrDimenComnFun::getUcsPosAndDir(OdGePoint3d& origin, OdGeVector3d& x, OdGeVector3d& y, OdGeVector3d& z) {
  spacekit::currentUcs().getCoordSystem(origin, x, y, z);
}
