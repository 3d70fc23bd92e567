// The MESH command's wedge: mesh preview, turn and posted mesh.
#include <sculptor/frame/primitives/MeshWedgeJig.h>
#include <sculptor/frame/primitives/PrimitiveSupport.h>

#include <spacekit/ThrDimenComnFun.h>

#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/PostToDb.h>

#include <host/StatusCodes.h>
#include <drawing/DbSubDMesh.h>

#include <cmath>

using namespace primitives;

namespace {

const wchar_t kMeshWedgeSmoothKey[] = L"g_KeyMeshSmoothApp";

// A size counts as zero below this; the mesh is never thinner than kMeshWedgeThinnest.
constexpr double kMeshWedgeZero = 1.0000001e-6;
constexpr double kMeshWedgeThinnest = 2.0000002e-6;

double meshWedgeSize(double size) {
  const double magnitude = std::fabs(size);
  return magnitude < kMeshWedgeZero ? kMeshWedgeThinnest : magnitude;
}

}  // namespace

CJwMeshWedgeJig::CJwMeshWedgeJig() { m_meshMode = true; }

CJwMeshWedgeJig::~CJwMeshWedgeJig() {
  OdDbEntity* mesh = m_mesh;
  m_mesh = nullptr;
  CJwThrDimenComnFun::deleteOrCloseEntity(mesh, false);
}

OdDbEntity* CJwMeshWedgeJig::entity() const { return m_mesh; }

int CJwMeshWedgeJig::prepare() {
  KvGlobalVarManager* values = sessionValues();
  if (values) values->get(kMeshWedgeSmoothKey, m_smoothness);
  m_fromProgram = jwutads::isCalledLispOrArx();
  m_mesh = newEntity<OdDbSubDMesh>();
  if (!m_mesh) return RTERROR;
  return loadDefaults();
}

OdGeMatrix3d CJwMeshWedgeJig::turnTowards(const OdGePoint3d& lengthPoint) const {
  const OdGePoint3d base = m_fromCenter ? m_center : m_firstCorner;
  const OdGePoint3d from = wcsToUcs(base);
  const OdGePoint3d to = wcsToUcs(lengthPoint);
  const double angle = std::atan2(to.y - from.y, to.x - from.x);
  return OdGeMatrix3d::rotation(angle, m_ucsZAxis, base);
}

bool CJwMeshWedgeJig::buildMesh(int level) {
  OdGeMatrix3d placement;
  buildWedgeMatrix(placement);
  if (m_mesh->setWedge(meshWedgeSize(m_length), meshWedgeSize(m_width), meshWedgeSize(m_height),
                       meshDivisions(L"DIVMESHWEDGELENGTH", 3), meshDivisions(L"DIVMESHWEDGEWIDTH", 3),
                       meshDivisions(L"DIVMESHWEDGEHEIGHT", 3), meshDivisions(L"DIVMESHWEDGESLOPE", 3),
                       meshDivisions(L"DIVMESHWEDGEBASE", 3), level) != eOk)
    return false;
  return m_mesh->transformBy(placement) == eOk;
}

bool CJwMeshWedgeJig::update() {
  if (!m_mesh || !buildMesh(0)) return false;
  // A program places the wedge along the UCS as typed.
  if (m_fromProgram) return true;
  switch (m_step) {
    case kCubeStep:
      m_rotated = true;
      m_rotation = turnTowards(m_corner);
      break;
    case kLengthStep:
    case kWidthStep:
      m_rotated = true;
      m_rotation = turnTowards(m_lengthPoint);
      break;
    case kHeightStep:
    case kTwoPointStep:
      if (!m_rotated) return true;
      m_rotation = turnTowards(m_lengthPoint);
      break;
    default:
      return true;
  }
  return m_mesh->transformBy(m_rotation) == eOk;
}

int CJwMeshWedgeJig::postWedge() {
  if (!m_mesh) return RTERROR;
  const short level = smoothnessLevel(m_smoothness);
  // The check says why; no wedge was made.
  if (!CJwThrDimenComnFun::isRightMeshSmoothLevel(level, true)) return RTERROR;
  if (!buildMesh(level) || (m_rotated && m_mesh->transformBy(m_rotation) != eOk)) return RTERROR;
  OdDbEntity* entity = m_mesh;
  const OdDbObjectId id = jwutads::postToDb(entity, nullptr, nullptr, true);
  m_mesh = static_cast<OdDbSubDMesh*>(entity);  // null once appended
  return id.isNull() ? RTERROR : RTNORM;
}
