#include <sculptor/solidedit/UnionCommand.h>

#include <sculptor/section/MeshConversion.h>
#include <sculptor/solidedit/BooleanSelection.h>
#include <sculptor/solidedit/BooleanTexts.h>

#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/PostToDb.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSurface.h>

RX_DEFINE_COMMAND_DESC(CKvUnionCmd)

int CKvUnionCmd::execute() {
  const int selected = select();
  if (selected == RTCAN)
    return RTCAN;
  if (selected != RTNORM)
    return RTNORM;
  uniteSolids();
  uniteSurfaces();
  uniteRegions();
  if (m_solids.length() < 2 && m_surfaces.length() < 2 && !m_regionsUnited) {
    ResText text(booleantext::kTooFewToUnite.id, booleantext::kTooFewToUnite.builtIn);
    kvutPrintf(L"%s", text.load());
  }
  return RTNORM;
}

int CKvUnionCmd::select() {
  for (;;) {
    AdsName set = {0, 0};
    if (kvedSSGet(booleans::kSelectionMode, nullptr, nullptr, nullptr, set) != RTNORM)
      return RTNONE;
    OdArray<OdDbObjectId> ids;
    kvedGetCurrentSelectionSet(ids);
    kvedSSFree(set);
    OdArray<OdDbObjectId> meshes = booleans::sortByKind(ids, m_solids, m_surfaces, m_regions);
    if (meshes.isEmpty())
      return RTNORM;
    // A program gets no question; the drawing stays as it was.
    if (jwutads::isCalledLispOrArx())
      return RTNONE;
    if (!confirmMeshConversion(meshes, m_solids, m_surfaces))
      return RTCAN;
    if (!m_solids.isEmpty() || !m_surfaces.isEmpty() || !m_regions.isEmpty())
      return RTNORM;
  }
}

namespace {

// The first object from `at` on that opens for write and holds a body of
// this modeler's, open; `at` then stands after it. Null when none does.
template <class Entity>
Entity* openLeader(const OdArray<OdDbObjectId>& ids, unsigned& at) {
  for (; at < ids.length(); ++at) {
    Entity* entity = nullptr;
    if (oddbOpenObject(entity, ids[at], OdDb::kForWrite) != eOk)
      continue;
    if (entity->isNull()) {
      entity->close();
      continue;
    }
    ++at;
    return entity;
  }
  return nullptr;
}

}  // namespace

void CKvUnionCmd::uniteSolids() {
  if (m_solids.length() < 2)
    return;
  // The first solid that opens and holds a body survives; one that cannot
  // be opened is passed over, and so is one without a body of this
  // modeler's (another modeler's solid, kept as it came), which can take
  // nothing in.
  unsigned at = 0;
  OdDb3dSolid* first = openLeader<OdDb3dSolid>(m_solids, at);
  if (!first)
    return;
  for (; at < m_solids.length(); ++at) {
    OdDb3dSolid* other = nullptr;
    if (oddbOpenObject(other, m_solids[at], OdDb::kForWrite) != eOk)
      continue;
    if (first->booleanOper(OdDb::kBoolUnite, other) == eOk)
      other->erase();
    other->close();
  }
  first->close();
}

void CKvUnionCmd::uniteSurfaces() {
  if (m_surfaces.length() < 2)
    return;
  // As with solids, a surface without a sheet of this modeler's (another
  // modeler's, kept as it came) takes no part: it neither leads nor stops
  // the union of the others.
  unsigned i = 0;
  OdDbSurface* current = openLeader<OdDbSurface>(m_surfaces, i);
  for (; i < m_surfaces.length() && current; ++i) {
    OdDbSurface* other = nullptr;
    if (oddbOpenObject(other, m_surfaces[i], OdDb::kForWrite) != eOk)
      continue;
    if (other->isNull()) {
      other->close();
      continue;
    }
    OdDbSurface* joined = nullptr;
    if (current->booleanUnion(other, joined) != eOk || !joined) {
      other->close();
      break;
    }
    OdDbEntity* posted = joined;
    const OdDbObjectId joinedId = jwutads::postToDb(posted, nullptr, nullptr, true);
    if (!joinedId.isValid()) {
      // The union is not in the drawing: both surfaces stay.
      delete posted;
      other->close();
      continue;
    }
    other->erase();
    other->close();
    current->erase();
    current->close();
    current = nullptr;
    if (i + 1 < m_surfaces.length() && oddbOpenObject(current, joinedId, OdDb::kForWrite) != eOk)
      current = nullptr;
  }
  if (current)
    current->close();
}

void CKvUnionCmd::uniteRegions() {
  const std::vector<OdArray<OdDbObjectId>> groups = booleans::coplanarGroups(m_regions);
  if (groups.empty())
    return;
  m_regionsUnited = true;
  for (const OdArray<OdDbObjectId>& group : groups) {
    OdDbRegion* first = nullptr;
    if (oddbOpenObject(first, group[0], OdDb::kForWrite) != eOk)
      continue;
    for (unsigned i = 1; i < group.length(); ++i) {
      OdDbRegion* member = nullptr;
      if (oddbOpenObject(member, group[i], OdDb::kForWrite) != eOk)
        continue;
      if (first->booleanOper(OdDb::kBoolUnite, member) == eOk)
        member->erase();
      member->close();
    }
    first->close();
  }
}
