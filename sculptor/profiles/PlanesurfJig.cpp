// PLANESURF's rectangle: dragged from the first corner in the UCS plane
// through it, the surface itself as preview.
#include <sculptor/profiles/PlanesurfCommand.h>
#include <sculptor/profiles/PlanesurfTexts.h>
#include <sculptor/frame/surfaces/ProfileConversions.h>

#include <spacekit/ThrDimenComnFun.h>

#include <host/Coordinates.h>
#include <host/StatusCodes.h>
#include <drawing/DbPlaneSurface.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRegion.h>

namespace {

// Below this a rectangle's side has no length.
constexpr double kPlanesurfMinSide = 1.0000001e-6;

// Reads the current UCS afresh on each call and returns its X axis for 0, its Y axis for another
// value, as a unit vector in world coordinates. The unit length matters to getCorners, which
// multiplies these axes by dot products.
OdGeVector3d psUcsAxis(int which) {
  OdGeMatrix3d ucs;
  kvedGetCurrentUCS(ucs);
  OdGePoint3d origin;
  OdGeVector3d x, y, z;
  ucs.getCoordSystem(origin, x, y, z);
  return (which == 0 ? x : y).normal();
}

}  // namespace

CJwPlanesurfJig::CJwPlanesurfJig(const OdGePoint3d& firstCorner)
    : m_firstCorner(firstCorner), m_currentCorner(firstCorner) {}

CJwPlanesurfJig::~CJwPlanesurfJig() { delete m_surface; }

// After this the destructor has nothing to delete, entity() returns null, and a further
// buildSurface() would start a new surface.
OdDbPlaneSurface* CJwPlanesurfJig::takeSurface() {
  OdDbPlaneSurface* surface = m_surface;
  m_surface = nullptr;
  return surface;
}

KvEdJig::DragStatus CJwPlanesurfJig::sampler() {
  setUserInputControls(UserInputControls(0x8081));
  setSpecialCursorType(kCrosshair);
  OdGePoint3d point;
  const DragStatus status = acquirePoint(point, m_firstCorner);
  if (status != kNormal) return status;
  // An unmoved pointer reports no change, so the surface is not rebuilt for the same rectangle.
  if (point.isEqualTo(m_currentCorner)) return kNoChange;
  m_currentCorner = point;
  return kNormal;
}

bool CJwPlanesurfJig::update() { return buildSurface() == RTNORM; }

OdDbEntity* CJwPlanesurfJig::entity() const { return m_surface; }

// Lists the corners in order around the rectangle, so that the loop through them does not cross
// itself. The pointer is first projected into the plane, then its offset is split along the UCS
// axes. With the first corner (0,0,0), a world UCS and the pointer at (4,3,0), the result is
// (0,0,0), (4,0,0), (4,3,0), (0,3,0). The dot products are signed, so dragging left or down works
// too.
int CJwPlanesurfJig::getCorners(OdGePoint3d (&corners)[4]) const {
  const OdGeVector3d x = psUcsAxis(0), y = psUcsAxis(1);
  const OdGePoint3d p0 = m_firstCorner;
  const OdGePoint3d p2 = CJwThrDimenComnFun::getPrjInXYPlane(m_firstCorner, m_currentCorner);
  corners[0] = p0;
  corners[1] = p0 + x * ((p2 - p0).dotProduct(x));
  corners[2] = p2;
  corners[3] = p0 + y * ((p2 - p0).dotProduct(y));
  return RTNORM;
}

int CJwPlanesurfJig::buildSurface() {
  // One surface object serves the whole drag and is refilled each time, so the pointer given out
  // by entity() stays the same between updates.
  if (!m_surface) m_surface = new OdDbPlaneSurface;
  OdGePoint3d corners[4];
  if (getCorners(corners) != RTNORM) return RTERROR;
  if ((corners[1] - corners[0]).length() < kPlanesurfMinSide && (corners[2] - corners[1]).length() < kPlanesurfMinSide)
    return RTERROR;
  // The rectangle as a loop made in memory.
  OdArray<OdGePoint3d> points;
  for (const OdGePoint3d& corner : corners) points.append(corner);
  OdGeVector3d normal = psUcsAxis(0).crossProduct(psUcsAxis(1));
  bool closed = true;
  OdDbPolyline* loop = polylineFromPoints(points, normal, closed);
  if (!loop) return RTERROR;
  OdRxObjectPtrArray curves, regions;
  curves.append(OdRxObjectPtr(loop));
  const OdResult made = OdDbRegion::createFromCurves(curves, regions);
  curves.clear();
  delete loop;
  if (made != eOk || regions.size() != 1) return RTERROR;
  OdDbRegion* region = static_cast<OdDbRegion*>(regions[0].get());
  return m_surface->createFromRegion(region) == eOk ? RTNORM : RTERROR;
}

// Tests the projected pointer and prints the reason for a refusal. Coincident corners are caught
// first, with their own text. A diagonal parallel to a UCS axis means a rectangle without width or
// height: from (0,0,0) to (5,0,0) it runs along X and is refused.
int CJwPlanesurfJig::checkCorner() const {
  const OdGePoint3d p = CJwThrDimenComnFun::getPrjInXYPlane(m_firstCorner, m_currentCorner);
  if (p.isEqualTo(m_firstCorner)) {
    planesurftext::print(planesurftext::kPointsCoincide);
    return RTERROR;
  }
  const OdGeVector3d diagonal = p - m_firstCorner;
  if (diagonal.length() < kPlanesurfMinSide || diagonal.isParallelTo(psUcsAxis(0)) ||
      diagonal.isParallelTo(psUcsAxis(1))) {
    planesurftext::print(planesurftext::kInvalidPoint);
    return RTERROR;
  }
  return RTNORM;
}
