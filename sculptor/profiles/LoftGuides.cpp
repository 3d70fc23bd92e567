// LOFT's Guides and Path routes: guide curves tested as they are picked
// with the preview following the last one, a path tried before it is
// taken, and the final loft with the guides or path as defining objects.
#include <sculptor/profiles/LoftCommand.h>
#include <sculptor/frame/CommandFailure.h>
#include <sculptor/profiles/LoftTexts.h>
#include <sculptor/frame/surfaces/ProfileConversions.h>

#include <kitbase/utils/RxSelectSet.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Documents.h>
#include <host/StatusCodes.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbFace.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLoftedSurface.h>
#include <drawing/DbSolid.h>
#include <drawing/DbTrace.h>

namespace {

// The current drawing's layer of the entity is locked and not current.
bool loftOnOtherLockedLayer(const OdDbEntity* entity) {
  // Without a current document or database, or for an entity on the current layer, the answer is
  // false, even if that layer is locked. A layer record that cannot be opened counts as not
  // locked.
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* document = documents ? documents->curDocument() : nullptr;
  OdDbDatabase* db = document ? document->database() : nullptr;
  if (!db || entity->layerId() == db->getCLAYER()) return false;
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(entity->layerId().openObject().get());
  return !layer.isNull() && layer->isLocked();
}

}  // namespace

// Tests the guides by themselves, with default options and no sections. An empty list is refused,
// and one id that cannot be opened refuses the whole list; openEntities has then closed the
// others, so that exit has nothing to clean up.
bool checkGuides(const OdArray<OdDbObjectId>& guideIds) {
  if (guideIds.isEmpty()) return false;
  OdArray<OdDbEntity*> guides;
  if (openEntities(guideIds, guides) != RTNORM) return false;
  OdDbLoftOptions fresh;
  const OdResult checked = fresh.checkGuideCurves(guides, true);
  closeEntities(guides);
  return checked == eOk;
}

// Kinds other than trace, solid and face pass without a test. For these three the corner points
// must span a plane and bound a simple region. The first condition that fails prints its own
// message; with no points at all the answer is the converter's, and nothing is printed.
bool checkOutlineProfile(const OdDbObjectId& id) {
  OdDbEntity* entity = nullptr;
  if (oddbOpenOdDbEntity(entity, id, OdDb::kForRead) != eOk) return false;
  if (!entity->isKindOf(OdDbTrace::desc()) && !entity->isKindOf(OdDbSolid::desc()) &&
      !entity->isKindOf(OdDbFace::desc())) {
    entity->close();
    return true;
  }
  OdArray<OdGePoint3d> points;
  bool collinear = false, coplanar = false, simple = false;
  OdGeVector3d normal;
  const bool outlined = solidOutlineToCurves(entity, points, collinear, coplanar, simple, &normal);
  // The points and flags hold all that the tests below need, so the entity is closed before the
  // first of the several exits.
  entity->close();
  if (!points.isEmpty()) {
    if (collinear) {
      lofttext::print(lofttext::kOutlineCollinear);
      return false;
    }
    if (!coplanar) {
      lofttext::print(lofttext::kOutlineNotPlanar);
      return false;
    }
    if (!simple) {
      lofttext::print(lofttext::kOutlineNotRegion);
      return false;
    }
  }
  return outlined;
}

// Stops at the first match, so the message appears once however many candidates are sections.
bool isAmongCrossSections(const wchar_t* message, const OdArray<OdDbObjectId>& sectionIds,
                          const OdArray<OdDbObjectId>& candidates) {
  for (const OdDbObjectId& candidate : candidates) {
    if (sectionIds.contains(candidate)) {
      kvutPrintf(L"%s", message);
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
// Guides.

int CKvLoftCmd::loftWithGuides(const OdArray<OdDbObjectId>& sectionIds) {
  // Phase 2 makes isSSGetFilterObject hand each pick to acceptGuideCurve, so it has to be set
  // before the filter reactor starts.
  m_selectionPhase = 2;
  OdArray<OdDbObjectId> guideIds;
  {
    RxSelectSet selection;
    selection.setSubentity(true);
    startSSGetFilterReactor();
    ResText prompt(lofttext::kSelectGuides.id, lofttext::kSelectGuides.builtIn);
    const int status = selection.userSelect(prompt.load(), nullptr);
    // The reactor is ended before the status is looked at, so a cancelled selection does not leave
    // the filter running.
    endSSGetFilterReactor();
    if (status != RxSelectSet::kSelNormal) return RTCAN;
    selection.asIdArray(guideIds);
  }
  ResText among(lofttext::kGuideIsSection.id, lofttext::kGuideIsSection.builtIn);
  // The filter tested each guide alone; here they are checked together as the set the loft will
  // use. Both tests come before the preview is erased, so a refusal leaves it in the drawing.
  if (isAmongCrossSections(among.load(), sectionIds, guideIds) || !checkGuides(guideIds)) return RTERROR;
  erasePreviewLoft();
  return buildLoftWithGuides(sectionIds, guideIds, false);
}

// Runs inside the selection filter, and true keeps the pick. The sections and the preview are
// those of m_owner, so without an owner everything is refused. The status of the preview build is
// ignored: a guide that passes its checks stays selected even when no preview could be made with
// it.
bool CKvLoftCmd::acceptGuideCurve(const OdDbObjectId& id) {
  if (!id.isValid() || !m_owner) return false;
  if (!isSingleFaceProfile(id) || !checkOutlineProfile(id)) {
    lofttext::print(lofttext::kInvalidEntity);
    return false;
  }
  OdArray<OdDbObjectId> guide;
  guide.append(id);
  if (!checkGuides(guide)) return false;

  m_owner->erasePreviewLoft();
  m_owner->buildLoftWithGuides(m_owner->m_sectionIds, guide, true);
  return true;
}

// Serves both the preview and the final loft. The opened sections come first and the converted
// curves after them. The two lists stay apart because converted curves are not in the database and
// must not be closed: with two plain sections and one converted curve, sections holds three
// entries and opened holds the two to close.
int CKvLoftCmd::buildLoftWithGuides(const OdArray<OdDbObjectId>& sectionIds, const OdArray<OdDbObjectId>& guideIds,
                                    bool preview) {
  OdDbLoftOptions options;
  setLoftOptionsFromSysvars(options);
  OdArray<OdDbEntity*> opened;
  int status = openEntities(sectionIds, opened);
  // RTNONE is accepted because every section may have been converted, which leaves no ids to open.
  // The guides below get no such allowance, since a guided loft needs at least one.
  if (status != RTNORM && status != RTNONE) return status;
  OdArray<OdDbEntity*> guides;
  status = openEntities(guideIds, guides);
  if (status != RTNORM) {
    closeEntities(opened);
    return status;
  }
  OdArray<OdDbEntity*> sections = opened;
  sections.append(m_convertedSections);
  bool allOpen = false, allClosed = false, allPlanar = false;
  if (options.checkLoftCurves(sections, guides, nullptr, allOpen, allClosed, allPlanar, true) != eOk) {
    closeEntities(opened);
    closeEntities(guides);
    // The library's check says nothing itself: the final loft that is not
    // made is told, as one the library could not build.
    if (!preview) {
      lofttext::prompt(lofttext::kInvalidEntity);
      sculptortext::noteCommandFailed(sculptortext::kNothingMade, L"LOFT");
    }
    return RTERROR;
  }
  OdDbObjectId made;
  // A solid needs both closed sections and Solid mode. Two open arcs give a surface even in Solid
  // mode, and two circles give one in Surface mode.
  status = allClosed && g_LoftCreateSolid ? createLoftedSolidEntity(sections, guides, nullptr, options, made)
                                          : createLoftedSurfaceEntity(sections, guides, nullptr, options, made);
  closeEntities(opened);
  closeEntities(guides);
  if (preview) return status;
  // The final loft is judged by the id it received rather than by the status, and a failure is
  // both told to the user and noted for the command.
  if (!made.isValid()) {
    tellLoftNotMade(options);
    sculptortext::noteCommandFailed(sculptortext::kNothingMade, L"LOFT");
    return RTERROR;
  }
  return applyLoftDefiningObjectSettings(guideIds, made);
}

// ---------------------------------------------------------------------------
// Path.

int CKvLoftCmd::loftWithPath(const OdArray<OdDbObjectId>& sectionIds) {
  // The path is picked, compared with the sections, checked alone and then built. The preview is
  // erased just before the build, so it outlives a path refused earlier.
  OdDbObjectId pathId;
  const int status = pickPathCurve(pathId);
  if (status != RTNORM) return status;
  OdArray<OdDbObjectId> candidates;
  candidates.append(pathId);
  ResText among(lofttext::kPathIsSection.id, lofttext::kPathIsSection.builtIn);
  if (isAmongCrossSections(among.load(), sectionIds, candidates)) return RTERROR;
  OdDbEntity* path = nullptr;
  OdResult checked = oddbOpenOdDbEntity(path, pathId, OdDb::kForRead);
  if (checked == eOk) {
    OdDbLoftOptions fresh;
    // This looks at the path by itself; how it fits the sections is checked in buildLoftWithPath.
    checked = fresh.checkPathCurve(path, true);
    path->close();
  }
  // A path refused is a failure the caller sees, with a word for the user.
  if (checked != eOk) {
    lofttext::print(lofttext::kInvalidEntity);
    return RTERROR;
  }
  erasePreviewLoft();
  return buildLoftWithPath(sectionIds, pathId);
}

// Asks again after an empty pick or when no picked object is usable; any other abnormal status
// ends with RTERROR.
int CKvLoftCmd::pickPathCurve(OdDbObjectId& pathId) {
  RxSelectSet selection;
  selection.setOnceOnly(true);
  for (;;) {
    ResText prompt(lofttext::kSelectPath.id, lofttext::kSelectPath.builtIn);
    const int status = selection.userSelect(prompt.load(), nullptr);
    if (status == RxSelectSet::kSelNone) continue;
    if (status != RxSelectSet::kSelNormal) return RTERROR;
    // The first pick is the fallback. If no trial loft succeeds, it is still returned with RTNORM,
    // and the failure is reported by the later build.
    selection.objectIdAt(0, pathId);
    OdArray<OdDbObjectId> ids;
    selection.asIdArray(ids);
    OdArray<OdDbObjectId> kept;
    // Walking backwards and inserting at the front keeps the pick order: from A, B, C with B on a
    // locked layer, C goes in first and A before it, giving A, C. Objects that cannot be opened
    // are dropped without a message.
    for (int i = static_cast<int>(ids.size()) - 1; i >= 0; --i) {
      OdDbEntity* entity = nullptr;
      if (oddbOpenOdDbEntity(entity, ids[i], OdDb::kForRead) != eOk) continue;
      const bool locked = loftOnOtherLockedLayer(entity);
      entity->close();
      if (locked) {
        lofttext::prompt(lofttext::kOnLockedLayer);
        continue;
      }
      kept.insertAt(0, ids[i]);
    }
    if (kept.isEmpty()) continue;
    for (const OdDbObjectId& id : kept) {
      // A bad outline ends the pick at once; later candidates are not tried.
      if (!checkOutlineProfile(id)) {
        lofttext::print(lofttext::kInvalidEntity);
        return RTERROR;
      }
      if (tryPathLoft(id) == RTNORM) {
        pathId = id;
        break;
      }
    }
    return RTNORM;
  }
}

// Builds the loft in memory with the current loft variables to learn whether the path works. It
// prints nothing, since a failed candidate may be followed by one that succeeds.
int CKvLoftCmd::tryPathLoft(const OdDbObjectId& pathId) {
  OdDbLoftOptions options;
  setLoftOptionsFromSysvars(options);
  OdDbEntity* path = nullptr;
  if (oddbOpenOdDbEntity(path, pathId, OdDb::kForRead) != eOk) return RTERROR;
  OdArray<OdDbEntity*> opened;
  const int status = openEntities(m_sectionIds, opened);
  if (status != RTNORM && status != RTNONE) {
    path->close();
    return status;
  }
  OdArray<OdDbEntity*> sections = opened;
  sections.append(m_convertedSections);
  bool allOpen = false, allClosed = false, allPlanar = false;
  OdResult made = options.checkLoftCurves(sections, OdArray<OdDbEntity*>(), path, allOpen, allClosed, allPlanar, false);
  if (made == eOk) {
    // A trial only: never appended.
    if (allClosed && g_LoftCreateSolid) {
      OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
      solid->setRecordHistory(true);
      made = solid->createLoftedSolid(sections, OdArray<OdDbEntity*>(), path, options);
    } else {
      OdDbLoftedSurfacePtr surface = OdDbLoftedSurface::createObject();
      made = surface->createLoftedSurface(sections, OdArray<OdDbEntity*>(), path, options, nullptr);
    }
  }
  // The path and sections stay open until here because the trial loft is built from these
  // pointers.
  path->close();
  closeEntities(opened);
  return made == eOk ? RTNORM : RTERROR;
}

// The path is opened first, so each later exit has to close it along with whatever sections are
// open.
int CKvLoftCmd::buildLoftWithPath(const OdArray<OdDbObjectId>& sectionIds, const OdDbObjectId& pathId) {
  OdDbLoftOptions options;
  setLoftOptionsFromSysvars(options);
  OdDbEntity* path = nullptr;
  if (oddbOpenOdDbEntity(path, pathId, OdDb::kForRead) != eOk) return RTERROR;
  OdArray<OdDbEntity*> opened;
  int status = openEntities(sectionIds, opened);
  if (status != RTNORM && status != RTNONE) {
    path->close();
    return status;
  }
  OdArray<OdDbEntity*> sections = opened;
  sections.append(m_convertedSections);
  bool allOpen = false, allClosed = false, allPlanar = false;
  // Unlike the check in loftWithPath, this one sees the path together with all sections and also
  // finds out whether they are closed.
  if (options.checkLoftCurves(sections, OdArray<OdDbEntity*>(), path, allOpen, allClosed, allPlanar, true) != eOk) {
    path->close();
    closeEntities(opened);
    // A path that misses a section: no loft, and the user is told.
    lofttext::prompt(lofttext::kInvalidEntity);
    sculptortext::noteCommandFailed(sculptortext::kNothingMade, L"LOFT");
    return RTERROR;
  }
  OdDbObjectId made;
  const OdArray<OdDbEntity*> noGuides;
  status = allClosed && g_LoftCreateSolid ? createLoftedSolidEntity(sections, noGuides, path, options, made)
                                          : createLoftedSurfaceEntity(sections, noGuides, path, options, made);
  path->close();
  closeEntities(opened);
  if (!made.isValid()) {
    tellLoftNotMade(options);
    sculptortext::noteCommandFailed(sculptortext::kNothingMade, L"LOFT");
    return RTERROR;
  }
  // The settings step takes a list of defining objects, so the path is passed as a list of one.
  OdArray<OdDbObjectId> others;
  others.append(pathId);
  return applyLoftDefiningObjectSettings(others, made);
}
