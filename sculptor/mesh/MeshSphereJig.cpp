// The MESH command's sphere: its mesh preview and posted mesh.
#include <sculptor/mesh/MeshSphereJig.h>

#include <sculptor/frame/primitives/PrimitiveSupport.h>

#include <spacekit/ThrDimenComnFun.h>

#include <kitbase/utils/PostToDb.h>

#include <drawing/DbSubDMesh.h>

using namespace primitives;

namespace {

// A radius this small is no sphere: the preview hides.
constexpr double kMeshSphereSmallest = 1e-6;

}  // namespace

CJwMeshSphereJig::~CJwMeshSphereJig() {
  OdDbEntity* mesh = m_mesh;
  m_mesh = nullptr;
  CJwThrDimenComnFun::deleteOrCloseEntity(mesh, false);
}

bool CJwMeshSphereJig::createMesh() {
  m_mesh = newEntity<OdDbSubDMesh>();
  return m_mesh != nullptr;
}

OdDbEntity* CJwMeshSphereJig::entity() const { return m_mesh; }

bool CJwMeshSphereJig::update() {
  if (!m_mesh) return false;
  // At or below this radius the mesh is only hidden, keeping its last shape and place, and the
  // update still counts as done.
  if (m_radius <= kMeshSphereSmallest) {
    m_mesh->setVisibility(OdDb::kInvisible, true);
    return true;
  }
  m_mesh->setVisibility(OdDb::kVisible, true);
  const Ucs ucs = primitives::currentUcs();
  // Kept in a member because postSphere places its mesh with the same matrix. It does not work the
  // matrix out again, so the last update with a visible radius decides where the posted sphere
  // lies.
  m_placement.setCoordSystem(m_center, ucs.x, ucs.y, ucs.z);
  // setSphere builds the mesh afresh at the origin, so one transform places it. When it fails the
  // transform is skipped, since moving the mesh already placed would shift it a second time.
  if (m_mesh->setSphere(m_radius, meshDivisions(L"DIVMESHSPHEREAXIS", 12), meshDivisions(L"DIVMESHSPHEREHEIGHT", 6),
                        0) == eOk)
    m_mesh->transformBy(m_placement);
  return true;
}

OdDbObjectId CJwMeshSphereJig::postSphere() {
  if (!m_mesh) return OdDbObjectId();
  // The level is checked before the mesh is touched, so a refused level leaves the preview as it
  // was.
  const short level = smoothnessLevel(m_smoothness);
  if (!CJwThrDimenComnFun::isRightMeshSmoothLevel(level, true)) return OdDbObjectId();
  if (m_mesh->setSphere(m_radius, meshDivisions(L"DIVMESHSPHEREAXIS", 12), meshDivisions(L"DIVMESHSPHEREHEIGHT", 6),
                        level) != eOk ||
      m_mesh->transformBy(m_placement) != eOk)
    return OdDbObjectId();
  // An update at a tiny radius may have hidden the mesh.
  m_mesh->setVisibility(OdDb::kVisible, true);
  OdDbEntity* entity = m_mesh;
  const OdDbObjectId id = jwutads::postToDb(entity, nullptr, nullptr, true);
  m_mesh = static_cast<OdDbSubDMesh*>(entity);  // null once appended
  return id;
}
