// The MESH command's torus: its mesh preview and posted mesh.
#include <sculptor/mesh/MeshTorusJig.h>

#include <sculptor/frame/primitives/PrimitiveSupport.h>

#include <spacekit/ThrDimenComnFun.h>

#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/PostToDb.h>

#include <host/StatusCodes.h>
#include <drawing/DbCircle.h>
#include <drawing/DbSubDMesh.h>

using namespace primitives;

namespace {

const wchar_t kMeshTorusSmoothKey[] = L"g_KeyMeshSmoothApp";

// A tube this thin is drawn at a thousandth of the torus radius.
constexpr double kMeshTorusThinnest = 1e-20;

}  // namespace

CJwMeshTorusJig::~CJwMeshTorusJig() {
  OdDbEntity* mesh = m_mesh;
  m_mesh = nullptr;
  CJwThrDimenComnFun::deleteOrCloseEntity(mesh, false);
}

OdDbEntity* CJwMeshTorusJig::entity() const {
  if (m_solidMode) return m_mesh;
  return m_circlePreview;
}

bool CJwMeshTorusJig::switchToSolidPreview() {
  delete m_circlePreview;
  m_circlePreview = nullptr;
  m_solidMode = true;
  m_mesh = newEntity<OdDbSubDMesh>();
  return m_mesh != nullptr;
}

void CJwMeshTorusJig::placeEntity(OdDbEntity* entity) {
  if (entity) entity->transformBy(framePlacement());
}

bool CJwMeshTorusJig::buildMesh(int level) {
  const double ratio = m_minorRadius < kMeshTorusThinnest ? 0.001 : m_minorRadius / m_majorRadius;
  if (m_mesh->setTorus(m_majorRadius, meshDivisions(L"DIVMESHTORUSPATH", 8), meshDivisions(L"DIVMESHTORUSSECTION", 8),
                       ratio, 0.0, level) != eOk)
    return false;
  return m_mesh->transformBy(framePlacement()) == eOk;
}

bool CJwMeshTorusJig::update() {
  if (!m_solidMode) return CJwToruscmdJig::update();
  if (!m_mesh) return false;
  buildMesh(0);
  return true;
}

int CJwMeshTorusJig::postTorus() {
  if (!m_mesh) return RTERROR;
  m_failed = true;
  if (KvGlobalVarManager* values = sessionValues()) values->get(kMeshTorusSmoothKey, m_smoothness);
  if (!CJwThrDimenComnFun::isRightMeshSmoothLevel(smoothnessLevel(m_smoothness), true)) return RTERROR;
  // Radii whose mesh would lie past the range of numbers make none, as
  // the solid torus says.
  if (!buildMesh(smoothnessLevel(m_smoothness))) {
    printText(kOutOfRange);
    return RTERROR;
  }
  OdDbEntity* entity = m_mesh;
  const OdDbObjectId id = jwutads::postToDb(entity, nullptr, nullptr, true);
  m_mesh = static_cast<OdDbSubDMesh*>(entity);  // null once appended
  if (id.isNull()) return RTERROR;
  m_failed = false;
  return RTNORM;
}
