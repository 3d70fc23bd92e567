// The Edge level's own pick loop: one host pick at a time with keywords,
// edges of the first solid picked collected (add mode) or taken back
// (remove mode), the collected edges highlighted after every pass.
#include <sculptor/solidedit/SolidEdgeEdit.h>

#include <sculptor/section/MeshConversion.h>
#include <sculptor/solidedit/SolidEditCommand.h>
#include <sculptor/solidedit/SolidEditTexts.h>

#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>
#include <spacekit/RxCmdManager.h>
#include <spacekit/ThrDimenComnFun.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Selection.h>
#include <host/SelectionHelper.h>
#include <host/StatusCodes.h>
#include <host/TemporaryGraphics.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbSubDMesh.h>

#include <cwctype>

using namespace solidedittext;

namespace {

// Matches whole words without regard to case. Both must end together: "undo" equals "Undo", but
// "und" fails because the second string still has a letter left.
bool sameEdgeKeyword(const std::wstring& a, const wchar_t* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    if (std::towlower(a[i]) != std::towlower(b[i]))
      return false;
  }
  return i == a.size() && !b[i];
}

short edgeSelectionErrno() {
  short value = 0;
  jwutads::getVar(L"ERRNO", value, true);
  return value;
}

void printEdgeText(const Text& text) {
  ResText loaded(text.id, text.builtIn);
  kvutPrintf(L"%s", loaded.load());
}

// Guards the appends below, so that an edge picked twice is held once and a single Undo is enough
// to take it back.
bool holdsEdge(const OdDbFullSubentPathArray& paths, const OdDbFullSubentPath& path) {
  for (const OdDbFullSubentPath& held : paths) {
    if (held == path)
      return true;
  }
  return false;
}

// Stops at the first match, which is enough because the lists are kept free of duplicates. An edge
// that is not held leaves the list as it was.
void dropEdge(OdDbFullSubentPathArray& paths, const OdDbFullSubentPath& path) {
  for (unsigned i = 0; i < paths.length(); ++i) {
    if (paths[i] == path) {
      paths.removeAt(i);
      return;
    }
  }
}

// Opens the solid for write and takes the highlight off one edge.
void unhighlightEdge(const OdDbObjectId& solidId, const OdDbFullSubentPath& edge) {
  OdDbEntity* entity = nullptr;
  if (oddbOpenObject(entity, solidId, OdDb::kForWrite) != eOk || !entity)
    return;
  entity->unhighlight(edge);
  entity->close();
}

void redrawSolid(const OdDbObjectId& solidId) {
  AdsName name = {0, 0};
  if (oddbGetAdsName(name, solidId) == eOk)
    kvedRedraw(name, 4);
}

}  // namespace

// Static, because the host takes a plain function pointer; the editor is reached through the
// running command instead. With no command running the answer is RTERROR, with a command other
// than SOLIDEDIT it is null.
resbuf* CJwSolidEdgeEdit::keywordCallback(const wchar_t* keyword) {
  RxCmdManager* manager = RxCmdManager::instancePtr();
  RxCommand* command = manager ? manager->curCmdInstance() : nullptr;
  if (!command)
    return odutNewRb(RTERROR);
  if (!command->IsKindOf(CJwSolidEditCmd::CmdDesc()))
    return nullptr;
  // The cast is valid only after the class test above. The text kept here is what pickOnce reads
  // once the selection has ended.
  if (CJwSolidEditBase* editor = static_cast<CJwSolidEditCmd*>(command)->currentEditor())
    editor->setKeywordText(keyword);
  // An entity name without a name ends the selection.
  resbuf* ended = odutNewRb(RTENAME);
  // Both halves are zeroed to make the name an empty one; the test covers a failed allocation.
  if (ended)
    ended->resval.rlname[0] = ended->resval.rlname[1] = 0;
  return ended;
}

// Repeats single picks while pick carries the solid, both edge lists and the mode from pass to
// pass. Keywords and picks change that state, and a status not handled ends the loop with what has
// been collected so far.
int CJwSolidEdgeEdit::selectEdges(OdDbObjectId& solidId, OdDbFullSubentPathArray& edges) {
  EdgePick pick;
  for (;;) {
    AdsName picked = {0, 0};
    std::wstring keyword;
    const int status = pickOnce(pick.addMode, picked, keyword);
    if (status == RTCAN) {
      if (!pick.selected.isEmpty()) {
        // The highlight has to go while the list still names the edges; once it is cleared they
        // could no longer be found.
        unhighlightPaths(pick.solid, pick.selected);
        pick.selected.clear();
        redrawSolid(pick.solid);
      }
      return RTCAN;
    }
    if (status == RTERROR) {
      const short number = edgeSelectionErrno();
      // These cases ask again, and the recorded kind is cleared so that it does not influence the
      // next pick. Another ERRNO value finishes the selection, as leaving the loop does, with the
      // edges held.
      if (number == 0 || number == 2 || (number == 52 && addFailedKind() == 2)) {
        clearAddFailedKind();
        continue;
      }
      break;
    }
    if (status == RTKWORD) {
      if (takeKeyword(pick, keyword))
        showCollected(pick);
      continue;
    }
    if (status != RTNORM)
      break;
    RxSelectSet set;
    set.attach(picked);
    // The mesh question comes up only while no solid is fixed, so there are no edges to give back.
    // The outputs stay empty, by which execute knows to return to its option prompt.
    if (!takePicks(pick, set))
      return RTNORM;
    showCollected(pick);
  }
  if (pick.solid.isNull() || pick.selected.isEmpty())
    return RTNONE;
  solidId = pick.solid;
  edges = pick.selected;
  return RTNORM;
}

// Sets up the filter reactor and the keyword callback, runs one selection and undoes the setup in
// reverse order. There is a single way out, so the host gets its former callback back after a
// failed pick as well.
int CJwSolidEdgeEdit::pickOnce(bool addMode, AdsName picked, std::wstring& keyword) {
  const Text& promptText = addMode ? kSelectEdges : kRemoveEdges;
  ResText loaded(promptText.id, promptText.builtIn);
  const wchar_t* prompt = loaded.load();
  // Each mode offers Undo and the word for the other mode, the same words that takeKeyword accepts
  // in that mode.
  const wchar_t* keywords = addMode ? L"Undo Remove _Undo Remove" : L"Undo Add _Undo Add";
  startSSGetFilterReactor();
  KvSSInputCallback saved = nullptr;
  kvedSSGetKwordCallbackPtr(&saved);
  kvedSSSetKwordCallbackPtr(&CJwSolidEdgeEdit::keywordCallback);
  // A word left from the pick before would make a plain failure with ERRNO 2 look like a keyword.
  setKeywordText(nullptr);
  const wchar_t* const prompts[2] = {prompt, prompt};
  CJwSSGet* helper = gSSGet();
  int status = helper ? helper->ssget(L":$:K+.:S:N", prompts, keywords, nullptr, picked) : RTERROR;
  // The callback ends the selection: the host reports it as a keyword, or
  // as a failed selection with ERRNO 2.
  if (status == RTKWORD || (status == RTERROR && keywordText() && edgeSelectionErrno() == 2)) {
    // Copied while the editor still holds the text. A failure with ERRNO 2 but no word stays
    // RTERROR, and selectEdges then asks again.
    keyword = keywordText() ? keywordText() : L"";
    status = RTKWORD;
  }
  kvedSSSetKwordCallbackPtr(saved);
  endSSGetFilterReactor();
  return status;
}

// Undo works on the list of the current mode: with A and B collected in add mode it drops B, and
// in remove mode it brings the edge removed last back among the collected ones.
bool CJwSolidEdgeEdit::takeKeyword(EdgePick& pick, const std::wstring& keyword) {
  if (sameEdgeKeyword(keyword, L"Undo")) {
    OdDbFullSubentPathArray& undone = pick.addMode ? pick.selected : pick.removed;
    if (undone.isEmpty()) {
      printEdgeText(kNoEdgeSelection);
      return false;
    }
    // A copy, since the entry is still needed for the highlight and is taken off the list further
    // down.
    const OdDbFullSubentPath edge = undone.last();
    if (pick.addMode) {
      unhighlightEdge(pick.solid, edge);
    } else {
      // Taken back from the removed ones, the edge is collected again.
      if (!holdsEdge(pick.selected, edge))
        pick.selected.append(edge);
      OdDbEntity* entity = nullptr;
      if (oddbOpenObject(entity, pick.solid, OdDb::kForWrite) == eOk) {
        if (!entity)
          return false;
        // The mark is cleared first; showCollected then lights the edge again with the other
        // collected ones, as true is returned.
        entity->unhighlight(edge);
        entity->close();
      }
    }
    undone.removeLast();
    // Also printed when this Undo took the last entry, not just when the list was empty from the
    // start.
    if (undone.isEmpty())
      printEdgeText(kNoEdgeSelection);
    return true;
  }
  if (pick.addMode && sameEdgeKeyword(keyword, L"Remove"))
    pick.addMode = false;
  else if (!pick.addMode && sameEdgeKeyword(keyword, L"Add"))
    pick.addMode = true;
  // Changing the mode leaves the collected edges as they are, so nothing has to be redrawn. A word
  // that does not fit the mode is ignored.
  return false;
}

// Goes through the picked objects one by one; an unsuitable one is skipped, in some cases with a
// message, and does not stop the rest.
bool CJwSolidEdgeEdit::takePicks(EdgePick& pick, RxSelectSet& picked) {
  const long count = picked.length();
  for (long i = 0; i < count; ++i) {
    OdDbObjectId id;
    if (!picked.objectIdAt(i, id) || id.isNull() || !CJwThrDimenComnFun::isObjectCouldGetInfo(id))
      continue;
    OdDbObject* object = nullptr;
    if (oddbOpenObject(object, id, OdDb::kForRead) != eOk || !object)
      continue;
    // The pick goes into block references: a solid of a block, picked
    // through a reference, is none of the space's own to edit.
    const bool own = object->database() && object->ownerId() == object->database()->currentSpaceId();
    const bool solid = own && OdDb3dSolid::cast(object).get() != nullptr;
    const bool mesh = own && OdDbSubDMesh::cast(object).get() != nullptr;
    // Closed before the conversion and before the edge lookup, which opens the entity again; from
    // here on only the flags are used.
    object->close();
    // Once a solid is fixed, a mesh is no longer offered for conversion and gets the
    // must-be-a-solid message instead.
    if (pick.solid.isNull() && mesh) {
      OdArray<OdDbObjectId> meshes, solids, surfaces;
      meshes.append(id);
      if (!confirmMeshConversion(meshes, solids, surfaces))
        return false;
      // The new solid is fixed for this selection, but the pick on the mesh gives no edge: the
      // user has to pick its edges afterwards.
      if (!solids.isEmpty())
        pick.solid = solids[0];
      continue;
    }
    if (!solid) {
      printEdgeText(kMustBeSolid);
      continue;
    }
    if (!pick.solid.isNull() && id != pick.solid) {
      printEdgeText(kOnOriginalSolid);
      continue;
    }
    OdDbFullSubentPathArray edges;
    if (edgesAtPick(picked, i, edges) != RTNORM) {
      printEdgeText(kIsolineIgnored);
      continue;
    }
    // Fixed only after a real edge was found, so a pick on an isoline does not tie the selection
    // to that solid.
    pick.solid = id;
    OdGePoint3d point;
    if (picked.pickPointAt(i, point)) {
      const double world[3] = {point.x, point.y, point.z};
      double ucs[3] = {point.x, point.y, point.z};
      // LASTPOINT is kept in UCS coordinates, so the world pick point is converted before it is
      // stored.
      kvdbWcs2Ucs(world, ucs, false);
      OdGePoint3d last(ucs[0], ucs[1], ucs[2]);
      jwutads::setVar(L"LASTPOINT", last, true);
    }
    if (pick.addMode) {
      for (const OdDbFullSubentPath& edge : edges) {
        if (!holdsEdge(pick.selected, edge))
          pick.selected.append(edge);
      }
    } else {
      for (const OdDbFullSubentPath& edge : edges) {
        // The edge moves from one list to the other, from where Undo in remove mode can bring it
        // back.
        dropEdge(pick.selected, edge);
        if (!holdsEdge(pick.removed, edge))
          pick.removed.append(edge);
      }
      unhighlightPaths(pick.solid, pick.removed);
    }
  }
  return true;
}

// Accepts a pick in two steps: exactly one edge path must be found, and its single marker must
// equal the one carried by the pick. With pick marker 7, an edge whose marker is 7 passes and one
// with marker 12 does not.
int CJwSolidEdgeEdit::edgesAtPick(RxSelectSet& picked, long i, OdDbFullSubentPathArray& edges) {
  OdDbFullSubentPathArray found;
  const int status = picked.getEntitySubPaths(i, OdDb::kEdgeSubentType, found);
  if (status != RTNORM)
    return status;
  // A pick on a face's isoline carries the face's marker, whose edges are
  // the ones bounding the face: only a pick that carries the marker of
  // the one edge found was on that edge.
  int marker = 0;
  OdDbEntity* entity = nullptr;
  // The entity is opened by the last of the three tests, so when an earlier one fails there is
  // nothing to close.
  if (found.length() != 1 || !picked.gsMarkAt(i, marker) || !picked.getEntityAt(i, entity, OdDb::kForRead))
    return RTNONE;
  OdArray<OdGsMarker> markers;
  const bool onEdge = entity->getGsMarkersAtSubentPath(found[0], markers) == eOk && markers.length() == 1 &&
                      markers[0] == marker;
  entity->close();
  if (!onEdge)
    return RTNONE;
  // Reached only by an accepted pick; in the other cases the caller's array is untouched.
  edges.append(found[0]);
  return RTNORM;
}

// Draws the highlight anew from the list instead of tracking changes, so it can be called after
// any pass and gives the same result when repeated.
void CJwSolidEdgeEdit::showCollected(const EdgePick& pick) {
  OdDbEntity* entity = nullptr;
  if (pick.solid.isNull() || oddbOpenObject(entity, pick.solid, OdDb::kForWrite) != eOk || !entity)
    return;
  // An empty path stands for the whole entity, which also clears edges that have left the list and
  // are not named below.
  entity->unhighlight(OdDbFullSubentPath());
  for (const OdDbFullSubentPath& edge : pick.selected)
    entity->highlight(edge);
  entity->close();
}
