// The box jig's sampling and preview.
#include <sculptor/frame/primitives/BoxJig.h>

#include <spacekit/ThrDimenComnFun.h>

#include <host/StatusCodes.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbFace.h>
#include <drawing/DbLine.h>
#include <drawing/DbSubDMesh.h>

#include <cmath>

CJwBoxJIg::CJwBoxJIg(bool isMesh) : m_isMesh(isMesh) {}

CJwBoxJIg::~CJwBoxJIg() {
  // promptLength and runCornerStep reset these pointers to null after deleting, so a second delete
  // here does nothing.
  delete m_line;
  delete m_face;
  OdDbEntity* solid = m_solid;
  CJwThrDimenComnFun::deleteOrCloseEntity(solid, false);
  OdDbEntity* mesh = m_mesh;
  CJwThrDimenComnFun::deleteOrCloseEntity(mesh, false);
}

// Turns each sample into the fields of the current step; update() draws from them, and the prompt
// methods read them once the drag ends.
KvEdJig::DragStatus CJwBoxJIg::sampler() {
  const DragStatus status = Jw3DJigBase::sampler();

  if (m_step == kCubeStep) {
    if (status == kNull) {
      // Enter: the remembered length as the whole edge.
      m_fullSizeGiven = true;
      m_size = m_defaultLength;
      return kNull;
    }
    if (status != kNormal) return status;
    m_lastDistance = m_value;
    m_pickedCopy = m_picked;
    // From a program the distance runs along the UCS X axis whatever its sign: both 5 and -5 put
    // the corner 5 along X from corner1.
    m_corner2 = m_fromProgram ? m_corner1 + ucsAxes().x * std::fabs(m_value)
                              : CJwThrDimenComnFun::getPrjInXYPlane(m_basePoint, m_curPoint);
    m_corner2 = CJwThrDimenComnFun::getPtInBasePtPlane(m_basePoint, m_corner2);
    m_size = m_basePoint.distanceTo(m_corner2);
    return kNormal;
  }

  // In the other steps Enter, a keyword or a cancel changes no step field here; the prompt methods
  // act on the status.
  if (status != kNormal) return status;
  switch (m_step) {
    case kCornerStep:
      m_corner2 = m_curPoint;
      m_cornerInUcs = acquiredPointTyped();
      break;
    case kHeightStep:
      m_heightPoint = m_curPoint;
      m_lastDistance = m_value;
      m_size = CJwThrDimenComnFun::calculateHeight(m_basePoint, m_heightPoint);
      m_pickedCopy = m_picked;
      break;
    case kLengthStep:
      m_pickedCopy = m_picked;
      m_lastDistance = m_value;
      m_corner2 = CJwThrDimenComnFun::getPrjInXYPlane(m_basePoint, m_curPoint);
      if (m_fromProgram) m_corner2 = m_corner1 + ucsAxes().x * m_lastDistance;
      // Comes after both assignments of m_corner2, so the subclass works from the final corner.
      mirrorFirstCorner();
      break;
    case kWidthStep: {
      m_lastDistance = m_value;
      m_pickedCopy = m_picked;
      m_widthPoint = CJwThrDimenComnFun::getPrjInXYPlane(m_corner2, m_curPoint);
      // Signed distance from the length side. With corner2 - corner1 = (4,0,0) and the normal
      // (0,0,1) the direction is (0,1,0), so a point 3 below the side gives -3.
      m_width = widthDirection().dotProduct(m_widthPoint - m_corner2);
      break;
    }
    case kTwoPointStep:
      recordTwoPointPick();
      break;
    default:
      break;
  }
  return kNormal;
}

KvEdJig::DragStatus CJwBoxJIg::recordTwoPointPick() {
  // promptTwoPoints clears the flag between its two drags. Until then m_size keeps its earlier
  // value, and the preview is drawn with it.
  if (m_pickingFirstPoint) {
    m_firstPick = m_curPoint;
  } else {
    m_secondPick = m_curPoint;
    m_size = m_firstPick.distanceTo(m_secondPick);
  }
  return kNormal;
}

bool CJwBoxJIg::update() {
  switch (m_step) {
    case kCornerStep: {
      const double offset = CJwThrDimenComnFun::calDistanceToXYPlane(m_corner2, m_corner1);
      double lx = 0.0, ly = 0.0;
      CJwThrDimenComnFun::calXYAxisLength(m_corner2, m_corner1, lx, ly);
      // All three extents must be nonzero for a whole box; with any of them near zero just the
      // base rectangle is shown.
      if (std::fabs(offset) > 1e-6 && std::fabs(lx) > 1e-6 && std::fabs(ly) > 1e-6) {
        // The opposite corner off the base plane: the whole box.
        m_fullPreview = true;
        // buildFromDiagonal flattens m_corner2 onto the base plane. Without putting it back,
        // another update of the same sample would find no offset, and runCornerStep would ask for
        // a height already given.
        const OdGePoint3d corner2 = m_corner2;
        const int status = buildFromDiagonal();
        m_corner2 = corner2;
        return status == RTNORM;
      }
      m_fullPreview = false;
      if (updateBaseFace() != RTNORM) return false;
      // The mesh shows the base as a flat box.
      return !m_isMesh || buildPreview(0.0) == RTNORM;
    }
    case kCubeStep:
      return buildCube() == RTNORM;
    case kHeightStep:
      return buildPreview(boxHeight()) == RTNORM;
    case kLengthStep:
      // The line exists while promptLength runs; no other step creates it.
      if (!m_line) return false;
      m_line->setStartPoint(m_corner1);
      m_line->setEndPoint(m_corner2);
      return true;
    case kWidthStep:
      return updateWidth() == RTNORM;
    case kTwoPointStep:
      return buildPreview(m_size) == RTNORM;
  }
  return false;
}

OdDbEntity* CJwBoxJIg::entity() const {
  if (m_step == kLengthStep) return m_line;
  // A mesh stands in for both the face and the solid, so this test comes before the choice between
  // them.
  if (m_isMesh) return m_mesh;
  OdDbEntity* face = m_faceValid ? m_face : nullptr;
  switch (m_step) {
    case kCornerStep:
      return m_fullPreview ? static_cast<OdDbEntity*>(m_solid) : face;
    case kWidthStep:
      return face;
    default:
      return m_solid;
  }
}

int CJwBoxJIg::createPreviews() {
  // Needed for a mesh too, though never shown then: buildPreview and buildBox read the base
  // rectangle back from the face.
  m_face = newPreview<OdDbFace>();
  if (!m_face) return RTERROR;
  if (m_isMesh) {
    m_mesh = newPreview<OdDbSubDMesh>();
    return m_mesh ? RTNORM : RTERROR;
  }
  m_solid = newPreview<OdDb3dSolid>();
  if (!m_solid) return RTERROR;
  // Drawn while dragging; checked once, when it is posted.
  m_solid->setPreview(true);
  return RTNORM;
}
