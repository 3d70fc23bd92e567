// INTERSECT's selection and its solid and region path.
#include <sculptor/solidedit/IntersectCommand.h>

#include <sculptor/frame/surfaces/EraseEntities.h>
#include <sculptor/section/MeshConversion.h>
#include <sculptor/solidedit/BooleanSelection.h>
#include <sculptor/solidedit/BooleanTexts.h>
#include <sculptor/frame/CommandFailure.h>

#include <moduleframe/ResText.h>
#include <spacekit/ThrDimenComnFun.h>

#include <host/CommandLine.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbRegion.h>

RX_DEFINE_COMMAND_DESC(CJwIntersectCmd)

namespace {

void printIntersectText(const booleantext::Text& text) {
  ResText loaded(text.id, text.builtIn);
  // The text goes in as an argument, so that a percent sign in it is not read as a format.
  kvutPrintf(L"%s", loaded.load());
}

}  // namespace

// A round is repeated only after select found nothing usable, which means that the solid, region
// and surface lists are still empty when the next one starts.
int CJwIntersectCmd::execute() {
  m_solids.clear();
  m_regions.clear();
  m_surfaces.clear();
  m_meshes.clear();
  int status = RTNONE;
  do {
    status = select();
  } while (status != RTNORM && status != RTCAN);
  if (status != RTNORM)
    return RTCAN;
  // A single surface sends the whole selection, solids and regions included, down the surface
  // path. The other path reports its failures by message only, so the command still ends normally
  // after them.
  if (m_surfaces.isEmpty()) {
    solidAndRegionPath();
    return RTNORM;
  }
  return surfacePath() == RTNORM ? RTNORM : RTCAN;
}

int CJwIntersectCmd::select() {
  AdsName set = {0, 0};
  if (kvedSSGet(booleans::kSelectionMode, nullptr, nullptr, nullptr, set) != RTNORM)
    return RTCAN;
  long length = 0;
  if (kvedSSLength(set, &length) != RTNORM) {
    kvedSSFree(set);
    return RTCAN;
  }
  // The ids are taken out of the selection set so that it can be freed at once, before any of the
  // later returns.
  OdArray<OdDbObjectId> ids;
  for (long i = 0; i < length; ++i) {
    AdsName name = {0, 0};
    OdDbObjectId id;
    if (kvedSSName(set, i, name) == RTNORM && oddbGetObjectId(id, name) == eOk)
      ids.append(id);
  }
  kvedSSFree(set);
  // Meshes asked about once: a new round asks only about its own.
  m_meshes = booleans::sortByKind(ids, m_solids, m_surfaces, m_regions);
  if (!confirmMeshConversion(m_meshes, m_solids, m_surfaces))
    return RTCAN;
  // Counted after the mesh step, which is handed the solid and surface lists and may add to them.
  const unsigned total = m_solids.length() + m_regions.length() + m_surfaces.length();
  if (total == 0) {
    // Asked again, saying why: lines and circles alone were passed over
    // without a word.
    if (length > 0) {
      ResText text(booleantext::kNothingUsable.id, booleantext::kNothingUsable.builtIn);
      kvutPrintf(L"\n%s", text.load());
    }
    return RTNONE;
  }
  // Solids and regions are intersected separately, so one of each leaves neither with a partner.
  // Two solids and a region are enough.
  if (total == 1 || (m_solids.length() == 1 && m_regions.length() == 1 && m_surfaces.isEmpty())) {
    ResText text(booleantext::kTooFewToUnite.id, booleantext::kTooFewToUnite.builtIn);
    kvedPrompt(text.load());
    return RTCAN;
  }
  return RTNORM;
}

CJwIntersectCmd::Interference CJwIntersectCmd::solidsInterference() const {
  // One pair known to share nothing decides, whatever the others are: the
  // solids have nothing in common all together. The first two are checked
  // last: the modeler keeps the common it found for their intersection,
  // which comes next.
  Interference answer = Interference::kAll;
  const unsigned count = m_solids.length();
  // Both loops count down, testing before they decrement so that the unsigned indexes stop at
  // their bounds. Three solids are checked as (1,2), (0,2), (0,1). A single solid has no pair and
  // gives kAll.
  for (unsigned i = count; i-- > 0;) {
    for (unsigned j = count; j-- > i + 1;) {
      OdDb3dSolid* a = nullptr;
      OdDb3dSolid* b = nullptr;
      bool interfere = false;
      bool checked = false;
      if (oddbOpenObject(a, m_solids[i], OdDb::kForRead) == eOk &&
          oddbOpenObject(b, m_solids[j], OdDb::kForRead) == eOk) {
        OdDb3dSolid* common = nullptr;
        checked = a->checkInterference(b, false, interfere, common) == eOk;
      }
      // The second may fail to open after the first did, so each is closed on its own.
      if (a)
        a->close();
      if (b)
        b->close();
      if (checked && !interfere)
        return Interference::kNotAll;
      // No early return here: a later pair may still prove that nothing is shared, which outweighs
      // the doubt.
      if (!checked)
        answer = Interference::kUnknown;
    }
  }
  return answer;
}

OdDb3dSolid* CJwIntersectCmd::intersectSolids() {
  OdDb3dSolid* first = nullptr;
  if (m_solids.isEmpty() || oddbOpenObject(first, m_solids[0], OdDb::kForWrite) != eOk)
    return nullptr;
  // The next solid is always at index 1, since each one used up is removed. A failure ends the
  // loop with the result so far in the first solid and the rest untouched.
  while (m_solids.length() > 1) {
    OdDb3dSolid* second = nullptr;
    if (oddbOpenObject(second, m_solids[1], OdDb::kForWrite) != eOk)
      break;
    if (first->booleanOper(OdDb::kBoolIntersect, second) != eOk) {
      second->close();
      printIntersectText(booleantext::kSolidsNotIntersected);
      // The count leaves out the first solid, which holds the result. With four selected, if the
      // second goes in and the third fails, three remain in the list and 2 are reported.
      sculptortext::noteObjectsFailed(L"INTERSECT", static_cast<int>(m_solids.length()) - 1);
      break;
    }
    second->erase();
    second->close();
    m_solids.removeAt(1);
  }
  OdDbEntity* solid = first;
  CJwThrDimenComnFun::setSoildHistory(solid);
  return first;
}

void CJwIntersectCmd::solidAndRegionPath() {
  // Solids that could not all be checked stay as they are: none is known
  // to share nothing.
  const Interference interference = m_solids.isEmpty() ? Interference::kUnknown : solidsInterference();
  if (interference != Interference::kUnknown) {
    if (interference == Interference::kAll) {
      if (OdDb3dSolid* first = intersectSolids()) {
        // Solids that meet pairwise may still share nothing all together.
        const bool empty = first->isNull();
        if (empty)
          first->erase();
        first->close();
        if (empty)
          printIntersectText(booleantext::kNullSolidIntersected);
      }
    } else {
      bool keep = false;
      // One solid that records its history is enough to keep them all; those that cannot be opened
      // have no say.
      for (const OdDbObjectId& id : m_solids) {
        OdDb3dSolid* solid = nullptr;
        if (oddbOpenObject(solid, id, OdDb::kForRead) != eOk)
          continue;
        keep = solid->recordHistory();
        solid->close();
        if (keep)
          break;
      }
      if (!keep) {
        eraseEntities(m_solids);
        m_solids.clear();
        printIntersectText(booleantext::kNullSolidIntersected);
      } else {
        printIntersectText(booleantext::kApartKeptForHistory);
        sculptortext::noteCommandFailed(sculptortext::kNothingMade, L"INTERSECT");
      }
    }
  }
  // Regions get their turn whatever became of the solids.
  intersectRegions();
}

void CJwIntersectCmd::intersectRegions() {
  // Each group is worked through by itself, its first region taking the result. Groups must not be
  // empty, as element 0 is used unchecked; a group of one passes through unchanged.
  for (const OdArray<OdDbObjectId>& group : booleans::coplanarGroups(m_regions)) {
    OdDbRegion* first = nullptr;
    if (oddbOpenObject(first, group[0], OdDb::kForWrite) != eOk)
      continue;
    bool intersected = false;
    for (unsigned i = 1; i < group.length(); ++i) {
      OdDbRegion* member = nullptr;
      if (oddbOpenObject(member, group[i], OdDb::kForWrite) != eOk)
        continue;
      // A member whose intersection fails stays in the drawing, and the next one is still tried
      // against the first.
      if (first->booleanOper(OdDb::kBoolIntersect, member) == eOk) {
        intersected = true;
        if (member->isNull())
          member->erase();
      }
      member->close();
    }
    // A region no intersection changed is kept as it came.
    if (intersected && first->isNull()) {
      first->erase();
      printIntersectText(booleantext::kNullRegionIntersected);
    }
    first->close();
  }
}
