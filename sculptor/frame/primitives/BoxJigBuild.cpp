// The box jig's geometry: base rectangles, previews, the final box.
#include <sculptor/frame/primitives/BoxJig.h>

#include <spacekit/ThrDimenComnFun.h>

#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/Coordinates.h>
#include <host/StatusCodes.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbFace.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/GeMatrix3d.h>

#include <cmath>
#include <limits>

namespace {

// Heights this small are drawn this high, so that a flat preview is a box.
constexpr double kFlatHeight = 9.999999999999999e-6;

// A zero vector has no direction to normalize, so the caller's fallback is used for it.
OdGeVector3d unitOr(const OdGeVector3d& v, const OdGeVector3d& fallback) {
  return v.isZeroLength() ? fallback : v.normal();
}

// A mesh division from its system variable; 3 (the variables' own
// default) when it cannot be read.
int meshDivisions(const wchar_t* name) {
  short divisions = 3;
  jwutads::getVar(name, divisions, true);
  return divisions;
}

// The remembered smoothness as a 16-bit level; -1 (refused by the level
// check) for a value no 16-bit integer holds.
short boxSmoothnessLevel(double smoothness) {
  // Written as a negated range test so that NaN, which fails every comparison, is refused too. The
  // bounds lie one past the type's limits because the cast truncates: 32767.9 becomes 32767, while
  // 32768.0 gives -1.
  if (!(smoothness > std::numeric_limits<short>::min() - 1.0 && smoothness < std::numeric_limits<short>::max() + 1.0))
    return -1;
  return static_cast<short>(smoothness);
}

}  // namespace

CJwBoxJIg::UcsAxes CJwBoxJIg::ucsAxes() {
  OdGePoint3d origin;
  UcsAxes axes;
  OdGeVector3d z;
  CJwThrDimenComnFun::getUcsPosAndDir(origin, axes.x, axes.y, z);
  axes.x.normalize();
  axes.y.normalize();
  // Taken from X and Y rather than from the z read above, so it is a unit vector at right angles
  // to both.
  axes.n = axes.x.crossProduct(axes.y).normal();
  return axes;
}

int CJwBoxJIg::viewDirection(OdGeVector3d& direction) {
  OdGeVector3d ucsDirection;
  const int status = jwutads::getVar(L"VIEWDIR", ucsDirection, true);
  if (status != RTNORM) return status;
  const double from[3] = {ucsDirection.x, ucsDirection.y, ucsDirection.z};
  double to[3] = {};
  // VIEWDIR is read in UCS coordinates. The true flag converts it as a direction, so the UCS
  // origin does not shift it.
  if (!kvdbUcs2Wcs(from, to, true)) return RTERROR;
  direction.set(to[0], to[1], to[2]);
  return RTNORM;
}

OdGeVector3d CJwBoxJIg::heightAxis(const OdGeVector3d& viewDir) {
  const UcsAxes ucs = ucsAxes();
  // Looking along X or Y, the UCS XY plane is seen edge-on. The base then lies in the plane facing
  // the view, and the box rises along the line of sight.
  if (viewDir.isParallelTo(ucs.x)) return ucs.x;
  if (viewDir.isParallelTo(ucs.y)) return ucs.y;
  return ucs.n;
}

void CJwBoxJIg::cornerRectangle(const OdGePoint3d& p0, const OdGePoint3d& q, const OdGeVector3d& viewDir,
                                OdGePoint3d corners[4]) {
  const UcsAxes ucs = ucsAxes();
  // The two axes of the plane the view looks at.
  OdGeVector3d a = ucs.x, b = ucs.y;
  if (viewDir.isParallelTo(ucs.x)) {
    a = ucs.y;
    b = ucs.n;
  } else if (viewDir.isParallelTo(ucs.y)) {
    b = ucs.n;
  }
  // The sides are the diagonal's projections on the two axes. In plan view p0 = (1,1,0) and q =
  // (5,4,0) give the diagonal (4,3,0), so P1 = (5,1,0) and P3 = (1,4,0). P2 is q as passed, so q
  // has to lie in the plane of a and b through p0 for the four points to form a rectangle.
  const OdGeVector3d diagonal = q - p0;
  corners[0] = p0;
  corners[1] = p0 + a * diagonal.dotProduct(a);
  corners[2] = q;
  corners[3] = p0 + b * diagonal.dotProduct(b);
}

OdGePoint3d CJwBoxJIg::onBasePlane(const OdGePoint3d& base, const OdGePoint3d& corner) const {
  if (m_cornerInUcs) return CJwThrDimenComnFun::getPrjInBasePlane(base, ucsAxes().n, corner);
  return CJwThrDimenComnFun::getPtInBasePtPlane(base, corner);
}

OdGeVector3d CJwBoxJIg::widthDirection() const {
  return ucsAxes().n.crossProduct(m_corner2 - m_corner1).normal();
}

OdGeVector3d CJwBoxJIg::widthOffset() const {
  // promptWidth clears the flag once updateWidth has used it; left set, it would halve the next
  // dragged width as well.
  const double width = m_fullSizeGiven ? m_width / 2.0 : m_width;
  return widthDirection() * width;
}

OdGeVector3d CJwBoxJIg::typedLengthDirection(const OdGePoint3d& from) {
  // Moved onto the base plane first, so that the direction taken below has no part that leaves it.
  m_corner2 = CJwThrDimenComnFun::getPtInBasePtPlane(m_corner1, m_corner2);
  const OdGeVector3d direction = m_corner2 - from;
  if (m_fromProgram || direction.isZeroLength()) return ucsAxes().x;
  return direction.normal();
}

short CJwBoxJIg::dynamicInputMode() {
  short mode = 0;
  jwutads::getVar(L"DYNMODE", mode, true);
  return mode;
}

bool CJwBoxJIg::faceCorners(OdGePoint3d corners[4]) const {
  if (!m_face) return false;
  for (OdUInt16 i = 0; i < 4; ++i) m_face->getVertexAt(i, corners[i]);
  return true;
}

// Needs an existing face; callers make sure of that through faceCorners. Marking the face valid is
// what lets entity() show it.
void CJwBoxJIg::setFaceCorners(const OdGePoint3d corners[4]) {
  for (OdUInt16 i = 0; i < 4; ++i) m_face->setVertexAt(i, corners[i]);
  m_faceValid = true;
}

int CJwBoxJIg::updateBaseFace() {
  OdGePoint3d corners[4];
  // The corners start as the face's present ones, because getBaseCorners leaves them untouched
  // outside the corner and width steps.
  if (!faceCorners(corners) || getBaseCorners(corners) != RTNORM) return RTERROR;
  setFaceCorners(corners);
  return RTNORM;
}

int CJwBoxJIg::buildFromDiagonal() {
  // The height has to be read before corner2 is flattened, which removes it. With a plan UCS,
  // corner1 (0,0,0) and corner2 (4,3,5) give the height 5 and then corner2 (4,3,0).
  m_size = ucsAxes().n.dotProduct(m_corner2 - m_corner1);  // signed height
  m_cornerInUcs = true;
  m_corner2 = onBasePlane(m_corner1, m_corner2);
  if (updateBaseFace() != RTNORM) return RTERROR;
  return buildPreview(boxHeight());
}

int CJwBoxJIg::buildPreview(double height) {
  // A height of 0 would leave no volume to build, so it is replaced; the sign of such a tiny value
  // is dropped with it.
  if (std::fabs(height) < 1e-11) height = kFlatHeight;
  OdGePoint3d corners[4];
  if (!faceCorners(corners)) return RTERROR;
  const double length = corners[0].distanceTo(corners[1]);
  const double width = corners[0].distanceTo(corners[3]);
  // A size the kernel refuses leaves the last preview standing.
  m_builtInRange = buildBox(false, height, length, width) == RTNORM;
  // Stored even when the build was refused. postBox builds again from these values, and the
  // prompts take their new defaults from them.
  m_builtLength = length;
  m_builtWidth = width;
  m_builtHeight = height;
  m_builtAsCube = false;
  // A refused size still returns RTNORM, so update() answers true; m_builtInRange tells whether
  // the box was made.
  return RTNORM;
}

int CJwBoxJIg::buildCube() {
  OdGePoint3d corners[4];
  if (!faceCorners(corners) || getBaseCorners(corners) != RTNORM) return RTERROR;
  // Sets the vertices without marking the face valid: in the cube step entity() shows the solid or
  // the mesh, never the face.
  for (OdUInt16 i = 0; i < 4; ++i) m_face->setVertexAt(i, corners[i]);
  const double edge = cubeEdge();
  m_builtInRange = buildBox(true, edge, edge, edge) == RTNORM;
  m_builtLength = m_builtWidth = m_builtHeight = edge;
  m_builtAsCube = true;
  return RTNORM;
}

int CJwBoxJIg::updateWidth() {
  OdGePoint3d corners[4];
  if (!faceCorners(corners) || getBaseCorners(corners) != RTNORM) return RTERROR;
  setFaceCorners(corners);
  // promptHeight measures from this corner when the base came from a length and a width.
  m_thirdCorner = corners[2];
  // entity() shows the mesh and not the face, so the mesh must be rebuilt for the new width to
  // appear.
  if (m_isMesh) return buildPreview(m_size);
  return RTNORM;
}

int CJwBoxJIg::buildBox(bool isCube, double height, double length, double width) {
  OdDbEntity* target = m_isMesh ? static_cast<OdDbEntity*>(m_mesh) : m_solid;
  if (!target) return RTERROR;
  // Length and width lose their sign here, but height keeps its own until the centre and the Z
  // axis have been settled.
  length = std::fabs(length);
  width = std::fabs(width);

  OdGeMatrix3d ucs;
  kvedGetCurrentUCS(ucs);
  OdGePoint3d origin;
  OdGeVector3d ucsX, ucsY, z;
  ucs.getCoordSystem(origin, ucsX, ucsY, z);

  OdGeVector3d x, y;
  OdGePoint3d center;
  if (isCube) {
    // A cube typed before any pointer move has no direction yet: the UCS X axis.
    x = unitOr(m_corner2 - m_corner1, ucsX);
    y = z.crossProduct(x);
    center = cubeCenter(z, height);
  } else {
    OdGePoint3d corners[4];
    if (!faceCorners(corners)) return RTERROR;
    // The axes come from the face, so its vertices must already hold the current base rectangle.
    x = (corners[1] - corners[0]).normal();
    y = (corners[3] - corners[0]).normal();
    center = boxCenter(height);
  }
  // A negative height turns the Z axis over and is then passed on as a positive size: -5 gives a
  // box 5 high, whose centre was worked out from -5.
  if (height < 0) z = -z;
  OdGeMatrix3d placement;
  placement.setCoordSystem(center, x, y, z);

  // A placement the modeler cannot take (axes that collapse) is a failure too.
  if (!m_isMesh) return makeSolid(length, width, std::fabs(height), placement) == eOk ? RTNORM : RTERROR;
  // Previews are built at level 0; the remembered smoothness takes effect once postBox has checked
  // it and set the flag.
  const int level = m_applySmoothness ? static_cast<int>(boxSmoothnessLevel(m_meshSmoothness)) : 0;
  if (m_mesh->setBox(length, width, std::fabs(height), meshDivisions(L"DIVMESHBOXLENGTH"),
                     meshDivisions(L"DIVMESHBOXWIDTH"), meshDivisions(L"DIVMESHBOXHEIGHT"), level) != eOk)
    return RTERROR;
  // setBox takes sizes alone, so position and axes come from this transform.
  return m_mesh->transformBy(placement) == eOk ? RTNORM : RTERROR;
}

OdResult CJwBoxJIg::makeSolid(double length, double width, double height, const OdGeMatrix3d& placement) {
  // Compared exactly on purpose: a repeat of the same build gives equal values, while a size that
  // differs at all needs a new box.
  const bool same = m_solidBox.made && m_solidBox.length == length && m_solidBox.width == width &&
                    m_solidBox.height == height;
  if (same) {
    bool samePlacement = true;
    for (int row = 0; row < 4 && samePlacement; ++row)
      for (int column = 0; column < 4 && samePlacement; ++column)
        samePlacement = m_solidBox.placement(row, column) == placement(row, column);
    if (samePlacement) return eOk;
  }
  const OdResult result = m_solid->createBox(length, width, height, placement);
  // A failure leaves the solid with the box it held.
  if (result == eOk) m_solidBox = SolidBox{true, length, width, height, placement};
  return result;
}

// Each failure returns a null id, which postAndSave turns into RTERROR without saving the sizes.
OdDbObjectId CJwBoxJIg::postBox() {
  OdDbEntity* entity = nullptr;
  if (m_isMesh) {
    if (!m_mesh || !CJwThrDimenComnFun::isRightMeshSmoothLevel(boxSmoothnessLevel(m_meshSmoothness), true))
      return OdDbObjectId();
    // Set after the level check, because postOrReport reads the flag to tell whether that check
    // already printed its message. The rebuild below then gives the mesh its smoothness.
    m_applySmoothness = true;
    if (buildBox(m_builtAsCube, m_builtHeight, m_builtLength, m_builtWidth) != RTNORM) return OdDbObjectId();
    entity = m_mesh;
  } else {
    if (!m_solid) return OdDbObjectId();
    // History is recorded from the creating call on.
    m_solid->setRecordHistory(true);
    // If sizes and placement match the box the solid holds, makeSolid returns at once; otherwise
    // this builds the box again.
    if (buildBox(m_builtAsCube, m_builtHeight, m_builtLength, m_builtWidth) != RTNORM) return OdDbObjectId();
    // The last preview is the result: checked once, here.
    if (m_solid->setPreview(false) != eOk) return OdDbObjectId();
    entity = m_solid;
    CJwThrDimenComnFun::setSoildHistory(entity);
  }
  // The call may change the local pointer, so the member is set from it afterwards and the
  // destructor sees what is still owned.
  const OdDbObjectId id = jwutads::postToDb(entity, nullptr, nullptr, true);
  // Closed (null) once appended; kept when the space could not be opened.
  if (m_isMesh)
    m_mesh = static_cast<OdDbSubDMesh*>(entity);
  else
    m_solid = static_cast<OdDb3dSolid*>(entity);
  return id;
}
