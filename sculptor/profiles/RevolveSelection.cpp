// REVOLVE's first stage: picked objects and subentities become sources of
// profiles, with the creation mode switchable while selecting.
#include <sculptor/profiles/RevolveCommand.h>
#include <sculptor/profiles/RevolveTexts.h>
#include <sculptor/frame/surfaces/ProfileConversions.h>

#include <kitbase/utils/RxSelectSet.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>
#include <spacekit/RxCmdManager.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbFace.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSolid.h>
#include <drawing/DbSpline.h>
#include <drawing/DbSurface.h>
#include <drawing/DbTrace.h>

#include <new>

// The creation mode of every REVOLVE while the process runs, in any
// document (true: Solid).
bool g_RevolveCreateSolid = true;

namespace {

// Tests the exact class: an object of a derived class does not match, and neither does null.
bool rvIsExactly(const OdDbEntity* entity, OdRxClass* cls) { return entity && entity->isA() == cls; }

// Unlike rvIsExactly, this also accepts classes derived from region and surface.
bool rvIsSheet(const OdDbEntity* entity) {
  return entity && (entity->isKindOf(OdDbRegion::desc()) || entity->isKindOf(OdDbSurface::desc()));
}

// Only answers whether the conversion works; the regions made are released on return. The cast is
// unchecked, so callers must already know that the entity is a surface.
bool rvConvertsToRegions(OdDbEntity* entity) {
  OdArray<OdDbEntityPtr> regions;
  return static_cast<OdDbSurface*>(entity)->convertToRegion(regions) == eOk && !regions.isEmpty();
}

}  // namespace

// Runs while userSelect is still active. Being static, it finds its command through the command
// manager, and returns null when another command is current or the keyword is a different one.
resbuf* CKvRevolveCmd::revolveModeKeywordCallback(const wchar_t* keyword) {
  RxCmdManager* manager = RxCmdManager::instancePtr();
  auto* command = manager ? dynamic_cast<CKvRevolveCmd*>(manager->curCmdInstance()) : nullptr;
  if (!command || !revolvetext::isKeyword(keyword, L"MOde")) return nullptr;
  command->promptCreationMode();
  // The selection goes on with what was picked before the keyword; only a
  // cancelled question ends it.
  return command->m_cancelled ? odutNewRb(5006) : nullptr;
}

// Sets the mode that addSelectedItem reads for items accepted afterwards. The result is true in
// every case; a cancelled question shows only in m_cancelled.
bool CKvRevolveCmd::promptCreationMode() {
  m_modeAsked = true;
  ResText keywords(revolvetext::kModeKeywords.id, revolvetext::kModeKeywords.builtIn);
  kvedInitGet(0, keywords.loadKeyword());
  wchar_t answer[256] = {};
  ResText prompt(revolvetext::kModePrompt.id, revolvetext::kModePrompt.builtIn);
  const int status = kvedGetKword(prompt.load(), answer, 256);
  if (status == RTNORM) {
    if (revolvetext::isKeyword(answer, L"SOlid"))
      g_RevolveCreateSolid = true;
    else if (revolvetext::isKeyword(answer, L"SUrface"))
      g_RevolveCreateSolid = false;
  } else if (status == RTNONE) {
    // Enter means Solid, as the prompt's default says, even if Surface was set before.
    g_RevolveCreateSolid = true;
  } else if (status == RTCAN) {
    m_cancelled = true;
  }
  return true;
}

// Turns each selected object, or each of its picked subentities, into a source. RTNORM does not
// mean that something was accepted: callers must look at m_sources. RTERROR is returned only when
// a picked subentity cannot be obtained.
int CKvRevolveCmd::acceptSelection(RxSelectSet& selection) {
  const long count = selection.length();
  int rejected = 0;
  for (long i = 0; i < count; ++i) {
    OdDbObjectId id;
    if (!selection.objectIdAt(i, id)) {
      revolvetext::print(revolvetext::kCannotRevolveKind);
      ++rejected;
      continue;
    }
    OdDbEntity* object = nullptr;
    if (oddbOpenOdDbEntity(object, id, OdDb::kForRead) != eOk) {
      ++rejected;
      continue;
    }
    OdDbFullSubentPathArray paths;
    // A failed query is treated like an object without picked subentities, so the object is taken
    // as a whole.
    if (kvedGetFullSubentPathsForCurrentSelection(id, paths) != eOk) paths.clear();
    if (paths.isEmpty()) {
      if (!addSelectedItem(object, nullptr, OdDbFullSubentPath())) ++rejected;
      object->unhighlight();
    } else {
      for (const OdDbFullSubentPath& path : paths) {
        OdDbEntityPtr sub = object->subentPtr(path);
        if (sub.isNull()) {
          object->close();
          return RTERROR;
        }
        // Counted per subentity: one object with two refused faces adds 2 to the number reported.
        if (!addSelectedItem(object, sub.get(), path)) ++rejected;
      }
    }
    object->close();
  }
  // One message for each item of an unsuitable kind. Refused outlines have no mark here because
  // outlineToProfilePoints has already printed its reason.
  for (unsigned i = 0; i < m_rejectedMarks.size(); ++i) revolvetext::print(revolvetext::kCannotRevolveKind);
  m_rejectedMarks.clear();
  if (rejected > 0) {
    ResText removed(revolvetext::kObjectsRemoved.id, revolvetext::kObjectsRemoved.builtIn);
    kvutPrintf(removed.load(), rejected);
  }
  return RTNORM;
}

// Tries the objects selected before the command, then asks until at least one source exists or the
// user gives up.
int CKvRevolveCmd::selectRevolveObjects() {
  // The preset 1 applies when the variable cannot be read, so an earlier selection is then still
  // used.
  short pickfirst = 1;
  jwutads::getVar(L"PICKFIRST", pickfirst, true);
  if (pickfirst == 0) {
    kvedSSSetFirst(nullptr, nullptr);
  } else {
    RxSelectSet implied;
    if (implied.impliedSelect() == RxSelectSet::kSelNormal) {
      // Every selected subentity counts as an item.
      const long count = implied.length();
      long items = 0;
      for (long i = 0; i < count; ++i) {
        OdDbObjectId id;
        if (!implied.objectIdAt(i, id)) continue;
        OdDbFullSubentPathArray paths;
        if (kvedGetFullSubentPathsForCurrentSelection(id, paths) != eOk) paths.clear();
        // A line picked whole and a solid with three picked faces make 1 + 3 = 4 items, although
        // only two objects are selected.
        items += paths.isEmpty() ? 1 : static_cast<long>(paths.size());
      }
      ResText found(revolvetext::kFound.id, revolvetext::kFound.builtIn);
      kvedPromptF(found.load(), static_cast<int>(items));
      kvedSSSetFirst(nullptr, nullptr);
      // The mode has to be settled before acceptSelection, since the mode decides which profiles
      // are made from sheets and outlines.
      if (m_programInputPending) {
        ResText keyword(revolvetext::kModeKeyword.id, revolvetext::kModeKeyword.builtIn);
        kvedInitGet(0, keyword.loadKeyword());
        wchar_t answer[2049] = {};
        if (kvedGetKword(L"\n", answer, 2049) == RTNORM) promptCreationMode();
      }
      m_programInputPending = false;
      if (acceptSelection(implied) != RTNORM) return RTERROR;
      // If nothing in the earlier selection could be used, control falls through to the
      // interactive prompt.
      if (!m_sources.isEmpty()) return RTNORM;
    }
  }

  for (;;) {
    m_modeAsked = false;
    RxSelectSet selection;
    selection.setRejectNonCurrentSpace(true);
    selection.setRejectPaperSpaceViewport(true);
    // Lets single faces and edges be picked; acceptSelection reads them back as subentity paths.
    selection.setSubentity(true);
    ResText modeKeyword(revolvetext::kModeKeyword.id, revolvetext::kModeKeyword.builtIn);
    selection.setKeywordCallback(modeKeyword.loadKeyword(), &CKvRevolveCmd::revolveModeKeywordCallback);
    ResText prompt(revolvetext::kSelectObjects.id, revolvetext::kSelectObjects.builtIn);
    ResText removePrompt(revolvetext::kRemoveObjects.id, revolvetext::kRemoveObjects.builtIn);
    const OdString removeText = removePrompt.load();
    const int status = selection.userSelect(prompt.load(), removeText.c_str());
    // Tested before the status, because a cancelled mode question also ends the selection and must
    // be reported as a cancel.
    if (m_cancelled) return RTCAN;
    if (status != RxSelectSet::kSelNormal) {
      if (status == RxSelectSet::kSelNone || status == RxSelectSet::kSelEmpty || status == RxSelectSet::kSelError) {
        revolvetext::print(revolvetext::kNothingSelected);
        return RTERROR;
      }
      return RTCAN;
    }
    // An empty but normal selection asks again, as does one whose items were all refused.
    if (selection.length() == 0) continue;
    if (acceptSelection(selection) != RTNORM) return RTERROR;
    if (!m_sources.isEmpty()) return RTNORM;
  }
}

// Breaks a region or surface down to single sheets by repeated exploding. On true the caller owns
// the pieces added to faces; on false nothing was added and the entity itself is the smallest
// sheet. A region of two separate squares gives two regions, and as each of those explodes only
// into lines, both are kept whole.
bool CKvRevolveCmd::splitIntoFaces(OdDbEntity* entity, OdArray<OdDbEntity*>& faces) {
  if (!rvIsSheet(entity)) return false;
  OdRxObjectPtrArray pieces;
  if (entity->explode(pieces) != eOk || pieces.size() <= 1) return false;
  const unsigned before = faces.size();
  for (OdRxObjectPtr& held : pieces) {
    OdDbEntity* piece = OdDbEntity::cast(held.get()).get();
    // Pieces that are not sheets stay with their smart pointers and are freed with the array.
    if (!rvIsSheet(piece)) continue;
    // From here the piece is held by hand: it is deleted if its own parts replace it, and
    // otherwise passes to faces.
    held.detach();
    if (splitIntoFaces(piece, faces))
      delete piece;
    else
      faces.append(piece);
  }
  return faces.size() > before;
}

// False either because no points were found, with refused left false, or because the outline is
// unsuitable, with refused set and the reason printed.
bool CKvRevolveCmd::outlineToProfilePoints(OdDbEntity* entity, OdArray<OdGePoint3d>& points, OdGeVector3d& normal,
                                           bool& refused) {
  bool collinear = false, coplanar = true, simple = false;
  refused = false;
  solidOutlineToCurves(entity, points, collinear, coplanar, simple, &normal);
  if (points.isEmpty()) return false;
  // Only the first reason that applies is reported: collinear, then not planar, then not a valid
  // region.
  const revolvetext::Text* refusal = collinear ? &revolvetext::kOutlineCollinear
                                     : !coplanar ? &revolvetext::kOutlineNotPlanar
                                     : !simple   ? &revolvetext::kOutlineNotRegion
                                                 : nullptr;
  if (refusal) {
    revolvetext::print(*refusal);
    refused = true;
    return false;
  }
  return true;
}

// Sorts the item into outline, sheet or curve and records one source for it, or returns false
// without adding any. A source may have an empty profile list: a curve picked whole is recorded by
// its id and path alone.
bool CKvRevolveCmd::addSelectedItem(OdDbEntity* object, OdDbEntity* subentity, const OdDbFullSubentPath& path) {
  OdDbEntity* entity = subentity ? subentity : object;
  // OdDbSolid is the flat filled shape, not the 3D solid. A 3D solid picked whole fits none of the
  // three groups and is refused; its faces and edges are tested by their own class.
  const bool outline = rvIsExactly(entity, OdDbSolid::desc()) || rvIsExactly(entity, OdDbFace::desc()) ||
                       rvIsExactly(entity, OdDbTrace::desc());
  const bool sheet = entity->isKindOf(OdDbSurface::desc()) || rvIsExactly(entity, OdDbRegion::desc());
  const bool curve = rvIsExactly(entity, OdDbArc::desc()) || rvIsExactly(entity, OdDbCircle::desc()) ||
                     rvIsExactly(entity, OdDbEllipse::desc()) || rvIsExactly(entity, OdDbLine::desc()) ||
                     rvIsExactly(entity, OdDbPolyline::desc()) || rvIsExactly(entity, OdDb2dPolyline::desc()) ||
                     rvIsExactly(entity, OdDb3dPolyline::desc()) || entity->isKindOf(OdDbSpline::desc());
  if (!outline && !sheet && !curve) {
    m_rejectedMarks.append(1);
    return false;
  }

  auto* source = new (std::nothrow) RevolveSource;
  if (!source) return false;
  if (sheet) {
    if (!g_RevolveCreateSolid) {
      // In Surface mode a sheet is revolved by its boundary curves instead of its area.
      regionToBoundaryCurves(entity, source->profiles);
    } else {
      OdArray<OdDbEntity*> faces;
      const bool split = splitIntoFaces(entity, faces);
      const bool surface = entity->isKindOf(OdDbSurface::desc());
      if (!split) {
        // A single sheet that is a region, or converts to one, gets no profile here. A surface
        // that does not convert is reduced to its boundary curves.
        if (surface && !rvConvertsToRegions(entity)) regionToBoundaryCurves(entity, source->profiles);
      } else {
        for (OdDbEntity* face : faces) {
          // The pieces belong to this code: each either passes to the source or is deleted once
          // its boundary curves have been taken.
          if (!face->isKindOf(OdDbSurface::desc()) || rvConvertsToRegions(face)) {
            source->profiles.append(face);
          } else {
            regionToBoundaryCurves(face, source->profiles);
            delete face;
          }
        }
      }
    }
  } else if (outline) {
    OdArray<OdGePoint3d> points;
    OdGeVector3d normal;
    bool refused = false;
    if (!outlineToProfilePoints(entity, points, normal, refused)) {
      delete source;
      return false;
    }
    bool closed = true;
    OdDbPolyline* polyline = polylineFromPoints(points, normal, closed);
    if (!polyline) {
      delete source;
      return false;
    }
    if (g_RevolveCreateSolid) {
      OdRxObjectPtrArray curves, regions;
      curves.append(OdRxObjectPtr(polyline));
      // In Solid mode the outline is replaced by the regions made from it. If none can be made,
      // the polyline itself becomes the profile.
      if (OdDbRegion::createFromCurves(curves, regions) == eOk && !regions.isEmpty()) {
        for (OdRxObjectPtr& region : regions) source->profiles.append(static_cast<OdDbEntity*>(region.detach()));
        curves.clear();
        delete polyline;
      } else {
        curves.clear();
        source->profiles.append(polyline);
      }
    } else {
      source->profiles.append(polyline);
    }
  } else if (subentity) {
    // A picked edge stands for itself.
    OdRxObjectPtr copy = subentity->clone();
    if (OdDbEntity* edge = OdDbEntity::cast(copy.get()).get()) {
      copy.detach();
      source->profiles.append(edge);
    }
  }
  // Catches a picked sheet that needed no splitting or conversion: a clone becomes its profile,
  // because the subentity object is held only by the caller's smart pointer.
  if (subentity && source->profiles.isEmpty() && !outline) {
    OdRxObjectPtr copy = subentity->clone();
    if (OdDbEntity* piece = OdDbEntity::cast(copy.get()).get()) {
      copy.detach();
      source->profiles.append(piece);
    }
  }
  // The id is that of the whole object even for a picked face or edge; the path tells which part
  // was meant.
  source->id = object->objectId();
  source->path = path;
  m_sources.append(source);
  OdGeExtents3d extents;
  // Takes in the whole object's extents, also when only a part of it was picked.
  if (object->getGeomExtents(extents) == eOk && extents.isValidExtents()) m_extents.addExt(extents);
  return true;
}
