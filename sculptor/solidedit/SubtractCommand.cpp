/*
 * Cuts the objects of a second selection out of those of a first, kind by kind. Both selections
 * are held as lists of open entities, first for read and then for write, until they are closed at
 * the end. First-set members of one kind are united before matching tools cut them, and objects
 * left with nothing are erased. Code that takes an entity out of a list must also close it, since
 * the final closing sees only what the lists still hold. The cut list and the count of tried pairs
 * collect results across all three kinds.
 */
#include <sculptor/solidedit/SubtractCommand.h>

#include <sculptor/section/MeshConversion.h>
#include <sculptor/solidedit/BooleanSelection.h>
#include <sculptor/solidedit/BooleanTexts.h>

#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/PostToDb.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/ModelerBulletins.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/DbSurface.h>
#include <drawing/GePlane.h>

#include <optional>

RX_DEFINE_COMMAND_DESC(CKvSubtractCmd)

namespace {

// Below this an object that was cut holds nothing (an area that cannot be
// read counts as none: the body went with the cut).
constexpr double kNullArea = 1e-20;

void printSubtractText(const booleantext::Text& text) {
  ResText loaded(text.id, text.builtIn);
  kvutPrintf(L"%s", loaded.load());
}

// Compares pointers, which works because an object opened twice for read yields the same pointer
// both times.
bool listHolds(const OdArray<OdDbEntity*>& list, const OdDbEntity* entity) {
  for (const OdDbEntity* member : list) {
    if (member == entity)
      return true;
  }
  return false;
}

// Whether nothing is left of it. A solid's body is null or checked with a
// volume, so it holds no area exactly when it holds no body: its area (a
// surface integral) is not worked out for that.
bool holdsNoArea(const OdDbEntity* entity) {
  if (const OdDb3dSolid* solid = OdDb3dSolid::cast(entity).get())
    return solid->isNull();
  double area = 0.0;
  if (const OdDbSurface* surface = OdDbSurface::cast(entity).get())
    surface->getArea(area);
  else if (const OdDbRegion* region = OdDbRegion::cast(entity).get())
    region->getArea(area);
  // Written as a negated comparison so that NaN also counts as empty. An area of 1e-21 is empty,
  // one of 0.5 is not.
  return !(area > kNullArea);
}

// A region whose plane cannot be read gives no value, and subtractRegions then never treats it as
// coplanar.
std::optional<OdGePlane> planeOfRegion(const OdDbEntity* region) {
  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  if (region->getPlane(plane, planarity) != eOk)
    return std::nullopt;
  return plane;
}

// Two objects of one kind united into the first; the second stays on failure.
bool unite(OdDbEntity* into, OdDbEntity* other) {
  // The kind of the first object decides the cast of the second, so both must come from the same
  // list. Surfaces end in false: their union makes a new object and is handled by
  // uniteFirstSurfaces.
  if (OdDb3dSolid* solid = OdDb3dSolid::cast(into).get())
    return solid->booleanOper(OdDb::kBoolUnite, static_cast<OdDb3dSolid*>(other)) == eOk;
  if (OdDbRegion* region = OdDbRegion::cast(into).get())
    return region->booleanOper(OdDb::kBoolUnite, static_cast<OdDbRegion*>(other)) == eOk;
  return false;
}

}  // namespace

CKvSubtractCmd::~CKvSubtractCmd() { closeAll(); }

int CKvSubtractCmd::execute() {
  kvedSSSetFirst(nullptr, nullptr);
  {
    ResText prompt(booleantext::kSelectFrom.id, booleantext::kSelectFrom.builtIn);
    kvedPromptF(L"%s", prompt.load());
  }
  if (!collect(m_first, nullptr)) {
    closeAll();
    return RTNORM;
  }
  {
    ResText prompt(booleantext::kSelectToSubtract.id, booleantext::kSelectToSubtract.builtIn);
    kvedPromptF(L"%s", prompt.load());
  }
  if (!collect(m_second, &m_first)) {
    closeAll();
    return RTNORM;
  }
  // Write access waits until both selections are done. Everything after this changes or erases
  // objects and depends on it.
  for (Lists* lists : {&m_first, &m_second}) {
    upgradeToWrite(lists->solids);
    upgradeToWrite(lists->surfaces);
    upgradeToWrite(lists->regions);
  }
  kvdbAcisDeleteModelerBulletins();

  // First-set objects are united only when the second set holds something that can cut their kind.
  // Two solids picked against a lone region, for example, stay two solids.
  if (!m_first.surfaces.isEmpty() && (!m_second.surfaces.isEmpty() || !m_second.solids.isEmpty()))
    uniteFirstSurfaces();
  if (!m_second.regions.isEmpty())
    uniteFirst(m_first.regions);
  if (!m_second.solids.isEmpty())
    uniteFirst(m_first.solids);
  if (m_first.surfaces.isEmpty() && !m_second.surfaces.isEmpty())
    printSubtractText(booleantext::kSurfacesIgnored);

  // Surfaces go first because solids cut them too, and subtractSolids closes and removes the
  // solids it has used.
  if (!m_first.surfaces.isEmpty())
    subtractFromSurfaces();
  if (!m_first.solids.isEmpty())
    subtractSolids();
  if (!m_first.regions.isEmpty())
    subtractRegions();
  // Zero means that no object met a tool of a fitting kind, or that regions were the only match
  // and none shared a plane.
  if (m_tried == 0)
    printSubtractText(booleantext::kNoPairTried);
  closeAll();
  return RTNORM;
}

// Sorts the picked objects by kind into target and keeps them open there. False tells execute to
// stop; entities may still be open in target then, and its closeAll closes them. The loop comes
// round only while target is empty, so a cancelled prompt ends in false.
bool CKvSubtractCmd::collect(Lists& target, const Lists* excluded) {
  for (;;) {
    AdsName set = {0, 0};
    if (kvedSSGet(booleans::kSelectionMode, nullptr, nullptr, nullptr, set) != RTNORM)
      return !target.isEmpty();
    OdArray<OdDbObjectId> ids;
    kvedGetCurrentSelectionSet(ids);
    kvedSSFree(set);
    int ignored = 0;
    OdArray<OdDbObjectId> meshes;
    for (const OdDbObjectId& id : ids) {
      OdDbEntity* entity = nullptr;
      if (oddbOpenObject(entity, id, OdDb::kForRead) != eOk)
        continue;
      OdArray<OdDbEntity*>* list = nullptr;
      const OdArray<OdDbEntity*>* out = nullptr;
      if (entity->isKindOf(OdDb3dSolid::desc())) {
        list = &target.solids;
        out = excluded ? &excluded->solids : nullptr;
      } else if (entity->isKindOf(OdDbRegion::desc())) {
        list = &target.regions;
        out = excluded ? &excluded->regions : nullptr;
      } else if (entity->isKindOf(OdDbSurface::desc())) {
        list = &target.surfaces;
        out = excluded ? &excluded->surfaces : nullptr;
      } else if (entity->isKindOf(OdDbSubDMesh::desc())) {
        // Only the id is kept, as the mesh itself is never cut; the solids or surfaces made from
        // it join the lists below.
        meshes.append(id);
        entity->close();
        continue;
      }
      // An accepted entity stays open, owned by its list. One already in the first set was opened
      // a second time by this loop, so the close below gives back just that second opening.
      if (list && !(out && listHolds(*out, entity))) {
        list->append(entity);
        continue;
      }
      entity->close();
      ++ignored;
    }
    if (!meshes.isEmpty()) {
      // Under such a call a single mesh gives up the whole selection, including the solids,
      // surfaces and regions already accepted.
      if (jwutads::isCalledLispOrArx()) {
        for (OdArray<OdDbEntity*>* list : {&target.solids, &target.surfaces, &target.regions}) {
          for (OdDbEntity* entity : *list)
            entity->close();
          list->clear();
        }
        return false;
      }
      OdArray<OdDbObjectId> newSolids, newSurfaces;
      if (!confirmMeshConversion(meshes, newSolids, newSurfaces))
        return false;
      for (const OdDbObjectId& id : newSolids) {
        OdDbEntity* entity = nullptr;
        if (oddbOpenObject(entity, id, OdDb::kForRead) == eOk)
          target.solids.append(entity);
      }
      for (const OdDbObjectId& id : newSurfaces) {
        OdDbEntity* entity = nullptr;
        if (oddbOpenObject(entity, id, OdDb::kForRead) == eOk)
          target.surfaces.append(entity);
      }
    }
    // Objects that were picked but not usable end the command with a message; picking one line
    // gives ignored = 1 and false. If nothing was even counted as ignored, the user is asked
    // again.
    if (target.isEmpty()) {
      if (ignored > 0) {
        printSubtractText(booleantext::kNothingUsable);
        return false;
      }
      continue;
    }
    return true;
  }
}

void CKvSubtractCmd::upgradeToWrite(OdArray<OdDbEntity*>& list) {
  // Runs from the back because removeAt moves later members down. The entity's own write state
  // decides, and one that stayed read-only is closed as it leaves the list.
  for (int i = static_cast<int>(list.length()) - 1; i >= 0; --i) {
    OdDbEntity* entity = list[static_cast<unsigned>(i)];
    oddbUpgradeOpen(entity);
    if (!entity->isWriteEnabled()) {
      entity->close();
      list.removeAt(static_cast<unsigned>(i));
    }
  }
}

// Each union yields a new surface that takes slot j, while its two sources are erased and closed.
// With A, B and C all joinable, slot 0 becomes AB and then ABC, and i stays at 1 because each
// removal moves the next surface there.
void CKvSubtractCmd::uniteFirstSurfaces() {
  OdArray<OdDbEntity*>& surfaces = m_first.surfaces;
  for (unsigned j = 0; j < surfaces.length(); ++j) {
    for (unsigned i = j + 1; i < surfaces.length();) {
      OdDbSurface* current = static_cast<OdDbSurface*>(surfaces[j]);
      OdDbSurface* joined = nullptr;
      if (current->booleanUnion(static_cast<OdDbSurface*>(surfaces[i]), joined) != eOk || !joined) {
        ++i;
        continue;
      }
      OdDbEntity* posted = joined;
      if (!jwutads::postToDb(posted, nullptr, nullptr, false).isValid()) {
        // The union is not in the drawing: both surfaces stay.
        delete posted;
        ++i;
        continue;
      }
      // The sources go only after the union is in the drawing. The union remains open in the list
      // for the cuts that follow.
      surfaces[i]->erase();
      surfaces[i]->close();
      surfaces.removeAt(i);
      current->erase();
      current->close();
      surfaces[j] = joined;
    }
  }
}

// Unlike the surface version, the result goes into list[j] itself, so only the absorbed member is
// erased, closed and removed. The index i advances only when a union fails.
void CKvSubtractCmd::uniteFirst(OdArray<OdDbEntity*>& list) {
  for (unsigned j = 0; j < list.length(); ++j) {
    for (unsigned i = j + 1; i < list.length();) {
      if (!unite(list[j], list[i])) {
        ++i;
        continue;
      }
      list[i]->erase();
      list[i]->close();
      list.removeAt(i);
    }
  }
}

void CKvSubtractCmd::subtractFromSurfaces() {
  OdArray<OdDbEntity*> tools;
  tools.append(m_second.surfaces);
  tools.append(m_second.solids);
  for (unsigned f = 0; f < m_first.surfaces.length(); ++f) {
    for (OdDbEntity* tool : tools) {
      // Read from the slot again for each tool, since a successful cut may have replaced it; the
      // next tool must cut what the last one left.
      OdDbSurface* surface = static_cast<OdDbSurface*>(m_first.surfaces[f]);
      ++m_tried;
      OdDbSurface* left = nullptr;
      OdResult status = eInvalidInput;
      if (OdDbSurface* other = OdDbSurface::cast(tool).get())
        status = surface->booleanSubtract(other, left);
      else
        status = surface->booleanSubtract(static_cast<OdDb3dSolid*>(tool), left);
      if (status != eOk)
        continue;
      // The tool is erased but stays open in its list, because it still has to cut the other first
      // surfaces, and a solid goes on to subtractSolids. The test avoids erasing it again on its
      // second success.
      if (!tool->isErased())
        tool->erase();
      OdDbEntity* posted = left;
      if (left && jwutads::postToDb(posted, nullptr, nullptr, false).isValid()) {
        surface->erase();
        surface->close();
        m_first.surfaces[f] = left;
        m_cut.append(left);
        continue;
      }
      // Without a posted result the original surface keeps its slot and is marked as cut, so
      // dropEmpty examines it. Deleting null does nothing.
      delete posted;
      m_cut.append(surface);
    }
  }
  if (dropEmpty(m_first.surfaces))
    printSubtractText(booleantext::kNullSurface);
}

void CKvSubtractCmd::subtractSolids() {
  for (unsigned t = 0; t < m_second.solids.length();) {
    OdDb3dSolid* tool = static_cast<OdDb3dSolid*>(m_second.solids[t]);
    // Counts pairs, not tools: two tools against three solids add 6, whether or not the cuts
    // succeed.
    m_tried += static_cast<int>(m_first.solids.length());
    if (!booleans::subtractFromEach(m_first.solids, tool, m_cut)) {
      ++t;
      continue;
    }
    // A used tool is closed and removed together, so closeAll does not close it twice. The index
    // stays, as the next tool has moved into this place.
    tool->erase();
    tool->close();
    m_second.solids.removeAt(t);
  }
  if (dropEmpty(m_first.solids))
    printSubtractText(booleantext::kNullSolid);
}

void CKvSubtractCmd::subtractRegions() {
  for (unsigned t = 0; t < m_second.regions.length();) {
    OdDbRegion* tool = static_cast<OdDbRegion*>(m_second.regions[t]);
    const std::optional<OdGePlane> toolPlane = planeOfRegion(tool);
    // Only regions in the tool's plane, within the global tolerance, are cut and counted. A tool
    // without any stays in the drawing.
    OdArray<OdDbEntity*> coplanar;
    for (OdDbEntity* region : m_first.regions) {
      const std::optional<OdGePlane> plane = planeOfRegion(region);
      if (toolPlane && plane && plane->isCoplanarTo(*toolPlane, OdGeContext::gTol))
        coplanar.append(region);
    }
    m_tried += static_cast<int>(coplanar.length());
    if (coplanar.isEmpty() || !booleans::subtractFromEach(coplanar, tool, m_cut)) {
      ++t;
      continue;
    }
    tool->erase();
    tool->close();
    m_second.regions.removeAt(t);
  }
  if (dropEmpty(m_first.regions))
    printSubtractText(booleantext::kNullRegion);
}

// Erases the members that a cut left with nothing. The result lets the caller print its message
// once per kind, however many were dropped.
bool CKvSubtractCmd::dropEmpty(OdArray<OdDbEntity*>& list) {
  bool any = false;
  for (unsigned i = 0; i < list.length();) {
    // One that no subtraction changed is kept as it came, also another
    // modeler's solid whose area cannot be read here.
    if (!listHolds(m_cut, list[i]) || !holdsNoArea(list[i])) {
      ++i;
      continue;
    }
    list[i]->erase();
    list[i]->close();
    list.removeAt(i);
    any = true;
  }
  return any;
}

// Clearing the lists makes a second call harmless, which matters because the destructor calls this
// again after execute has done so.
void CKvSubtractCmd::closeAll() {
  for (Lists* lists : {&m_first, &m_second}) {
    for (OdArray<OdDbEntity*>* list : {&lists->solids, &lists->surfaces, &lists->regions}) {
      for (OdDbEntity* entity : *list)
        entity->close();
      list->clear();
    }
  }
}
