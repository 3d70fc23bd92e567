// REVOLVE: the run from the selection (RevolveSelection.cpp) through the
// axis, the checks of the profiles against it, the preview and angle
// (RevolveJig.cpp) to the solids and surfaces and the defining objects.
#include <sculptor/profiles/RevolveCommand.h>
#include <sculptor/frame/CommandFailure.h>
#include <sculptor/profiles/RevolveJig.h>
#include <sculptor/profiles/RevolveTexts.h>
#include <sculptor/frame/surfaces/EraseEntities.h>
#include <sculptor/frame/surfaces/SurfaceCreateSettings.h>

#include <kitbase/utils/DisplayCoordinates.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/RxSelectSet.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>
#include <spacekit/ThrDimenComnFun.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Editor.h>
#include <host/ModelerBulletins.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <host/UiContext.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbRay.h>
#include <drawing/DbRevolvedSurface.h>
#include <drawing/DbXline.h>
#include <drawing/GeTol.h>

#include <new>

// Turns the selected sources into solids or surfaces in the database, with the check, the preview
// and the build running only while the status is RTNORM. The axis comes from two points, a UCS
// axis or a picked curve, and its base point is then moved level with the middle of the profiles.
// Profiles that fail the check leave m_sources, and both the preview and the build walk what
// remains. Preview objects are temporary and are released before the build makes its own entities.
// The build sorts whole source objects into two lists, which decide what may be erased at the end.
RX_DEFINE_COMMAND_DESC(CKvRevolveCmd)

namespace {

bool rvContains(const OdArray<OdDbObjectId>& ids, const OdDbObjectId& id) {
  for (const OdDbObjectId& each : ids)
    if (each == id) return true;
  return false;
}

// The false argument converts the values as a point, so the UCS origin is added, not only its
// rotation.
OdGePoint3d rvUcsToWcs(const double ucs[3]) {
  double wcs[3] = {ucs[0], ucs[1], ucs[2]};
  kvdbUcs2Wcs(ucs, wcs, false);
  return OdGePoint3d(wcs[0], wcs[1], wcs[2]);
}

// Takes UCS coordinates as typed, not the world point from rvUcsToWcs, because LASTPOINT is held
// in the UCS.
void rvSetLastPoint(const double ucs[3]) {
  OdGePoint3d point(ucs[0], ucs[1], ucs[2]);
  jwutads::setVar(L"LASTPOINT", point, true);
}

}  // namespace

// The source owns its profiles, so code that deletes one early must also take it out of the array,
// as checkProfilesAgainstAxis does.
RevolveSource::~RevolveSource() {
  for (OdDbEntity* profile : profiles) delete profile;
}

CKvRevolveCmd::CKvRevolveCmd() = default;

CKvRevolveCmd::~CKvRevolveCmd() { clearSources(); }

void CKvRevolveCmd::clearSources() {
  for (RevolveSource* source : m_sources) delete source;
  m_sources.clear();
}

int CKvRevolveCmd::execute() {
  m_programInputPending = currentCommandUiContext()->isProgramInputPending() != 0;
  // Passed on at the end by applyDefiningObjectSettings, where it turns off the prompt about
  // deleting the defining objects.
  m_fromProgram = jwutads::isCalledLispOrArx();
  short isolines = 4;
  jwutads::getVar(L"ISOLINES", isolines, true);
  {
    ResText format(revolvetext::kStart.id, revolvetext::kStart.builtIn);
    const revolvetext::Text& modeName = g_RevolveCreateSolid ? revolvetext::kSolidName : revolvetext::kSurfaceName;
    ResText name(modeName.id, modeName.builtIn);
    const OdString formatText = format.load();
    kvedPromptF(formatText.c_str(), static_cast<int>(isolines), name.load());
  }

  int status = selectRevolveObjects();
  if (status != RTNORM) return status;

  OdGePoint3d axisPoint;
  OdGeVector3d axisDir;
  status = promptAxis(axisPoint, axisDir);
  // Runs before the status test; a zero-length direction makes it return without touching the
  // point.
  centreAxisPoint(axisDir, axisPoint);
  if (status == RTNORM) {
    // Counted before the check, which removes failed sources from m_sources. The choice of failure
    // message below needs the number from before.
    m_sourceCount = static_cast<int>(m_sources.size());
    status = checkProfilesAgainstAxis(axisPoint, axisDir);
  }
  OdArray<RevolvePreviewItem*> items;
  if (status == RTNORM) status = buildPreviewItems(axisPoint, axisDir, items);
  double startAngle = 0.0, revolveAngle = 0.0;
  // The jig gets its own copy of the direction and may change it; the build uses this copy, while
  // the check and the preview use axisDir.
  OdGeVector3d jigAxisDir = axisDir;
  if (status == RTNORM) {
    status = runRevolveJig(items, axisPoint, axisDir, startAngle, revolveAngle, jigAxisDir);
  }
  // Runs whatever the status, so a cancelled or failed preview also closes its database objects.
  // It has to come before the sources are erased, since an object still open for read cannot be
  // opened for write.
  releasePreviewItems(items);
  if (status == RTNORM) {
    status = createRevolvedEntities(axisPoint, jigAxisDir, startAngle, revolveAngle);
    if (status == RTNORM) status = applyDefiningObjectSettings();
  }
  if (status != RTNORM) eraseEntities(m_created);

  // The text without a number is kept for a single source with a single failure. One failure among
  // three sources, or two failed profiles of one source, gives the text with the count.
  if (m_failureCount == 1 && m_sourceCount == 1) {
    revolvetext::print(revolvetext::kCannotRevolve);
  } else if (m_failureCount >= 1) {
    ResText text(revolvetext::kCannotRevolveCount.id, revolvetext::kCannotRevolveCount.builtIn);
    kvutPrintf(text.load(), m_failureCount);
  }
  sculptortext::noteObjectsFailed(L"REVOLVE", m_failureCount);
  return status;
}

// ---------------------------------------------------------------------------
// The axis.

int CKvRevolveCmd::promptAxis(OdGePoint3d& axisPoint, OdGeVector3d& axisDir) {
  ResText keywords(revolvetext::kAxisKeywords.id, revolvetext::kAxisKeywords.builtIn);
  const OdString keywordText = keywords.loadKeyword();
  for (;;) {
    // Flags 0 let Enter through as RTNONE, which below means picking an object. The setting holds
    // for the next input call only, so it is repeated on each pass.
    int status = kvedInitGet(0, keywordText.c_str());
    if (status != RTNORM) return status;
    double first[3] = {0, 0, 0};
    ResText prompt(revolvetext::kAxisStart.id, revolvetext::kAxisStart.builtIn);
    status = kvedGetPoint(nullptr, prompt.load(), first);
    if (status == RTNORM) {
      axisPoint = rvUcsToWcs(first);
      rvSetLastPoint(first);
      for (;;) {
        // Flag 1 refuses an empty answer: once the first point is given, the second is required.
        // Only a cancel or a failing kvedInitGet leaves this loop without a point.
        status = kvedInitGet(1, nullptr);
        if (status != RTNORM) return status;
        double second[3] = {0, 0, 0};
        ResText endPrompt(revolvetext::kAxisEnd.id, revolvetext::kAxisEnd.builtIn);
        // The base point is passed in UCS coordinates, as kvedGetPoint expects, so the untouched
        // first is used and not axisPoint.
        status = kvedGetPoint(first, endPrompt.load(), second);
        if (status == RTCAN) return RTCAN;
        if (status != RTNORM) continue;
        const OdGePoint3d end = rvUcsToWcs(second);
        rvSetLastPoint(second);
        // Compared before normalising, since a zero vector has no direction. Equal points end the
        // command instead of asking again.
        if (end.isEqualTo(axisPoint)) {
          revolvetext::print(revolvetext::kZeroAxis);
          return RTERROR;
        }
        axisDir = (end - axisPoint).normal();
        return RTNORM;
      }
    }
    if (status == RTNONE) return pickAxisObject(axisPoint, axisDir);
    if (status == RTKWORD) {
      wchar_t keyword[256] = {};
      kvedGetInput(keyword, 256);
      OdGeMatrix3d ucs;
      kvedGetCurrentUCS(ucs);
      OdGePoint3d origin;
      OdGeVector3d x, y, z;
      ucs.getCoordSystem(origin, x, y, z);
      if (revolvetext::isKeyword(keyword, L"Object")) return pickAxisObject(axisPoint, axisDir);
      // An axis keyword takes the line through the UCS origin. A word that matches none of them
      // leaves chosen null and the prompt is shown again. As with two points, m_axisObject stays
      // unset, so there is no axis object to erase later.
      const OdGeVector3d* chosen = revolvetext::isKeyword(keyword, L"X")   ? &x
                                   : revolvetext::isKeyword(keyword, L"Y") ? &y
                                   : revolvetext::isKeyword(keyword, L"Z") ? &z
                                                                   : nullptr;
      if (chosen) {
        axisPoint = origin;
        axisDir = chosen->normal();
        return RTNORM;
      }
      continue;
    }
    if (status == RTCAN) return RTCAN;
  }
}

// Accepts a curve that has two distinct ends, and prints why it refuses another entity. Rays and
// construction lines are refused by type, closed curves by isClosed() or by equal ends, and a
// curve whose ends cannot be read is refused as well. Straightness is not tested: pickAxisObject
// uses only the line between the ends.
bool CKvRevolveCmd::isValidAxisCurve(OdDbEntity* entity) {
  OdDbCurve* curve = OdDbCurve::cast(entity).get();
  if (!curve) {
    revolvetext::print(revolvetext::kAxisNotCurve);
    return false;
  }
  OdGePoint3d start, end;
  const bool ends = curve->getStartPoint(start) == eOk && curve->getEndPoint(end) == eOk;
  if (curve->isKindOf(OdDbRay::desc()) || curve->isKindOf(OdDbXline::desc()) || curve->isClosed() || !ends ||
      start.isEqualTo(end)) {
    revolvetext::print(revolvetext::kAxisClosed);
    return false;
  }
  return true;
}

int CKvRevolveCmd::pickAxisObject(OdGePoint3d& axisPoint, OdGeVector3d& axisDir) {
  RxSelectSet selection;
  selection.setSingleOnly(true, false);
  selection.setSubentity(true);
  if (selection.userSelect() != RxSelectSet::kSelNormal) return RTERROR;
  const long count = selection.length();
  OdDbObjectId id;
  if (count == 0 || !selection.objectIdAt(count - 1, id)) return RTERROR;
  if (jwutads::isObjLocked(id, 1) == 1) {
    revolvetext::print(revolvetext::kAxisLocked);
    return RTERROR;
  }
  // While a reference is being edited, only objects of its working set can serve as the axis.
  if (jwutads::isRefEditting() && jwutads::isObjInWorkset(id, 1) == 0) {
    revolvetext::print(revolvetext::kOutsideWorkset);
    return RTERROR;
  }
  OdDbEntity* object = nullptr;
  if (oddbOpenOdDbEntity(object, id, OdDb::kForRead) != eOk) return RTERROR;
  OdDbFullSubentPathArray paths;
  // Without subentity paths the whole object is taken as the axis candidate.
  if (kvedGetFullSubentPathsForCurrentSelection(id, paths) != eOk) paths.clear();
  OdDbEntityPtr candidate;
  bool whole = false;
  if (!paths.isEmpty()) {
    candidate = object->subentPtr(paths.last());
  } else {
    candidate = object;
    whole = true;
  }
  OdDbCurvePtr axis;
  if (!candidate.isNull() && isValidAxisCurve(candidate.get())) {
    // A clone is kept because the axis is still read after the object has been closed.
    OdRxObjectPtr copy = candidate->clone();
    axis = OdDbCurve::cast(copy.get());
  }
  // Let go before the close, because for a whole object the candidate is the opened object itself.
  candidate.release();
  object->close();
  if (axis.isNull()) return RTERROR;
  // Recorded for whole objects only. An edge picked on a solid must not lead to the solid being
  // erased as the axis.
  if (whole) m_axisObject = id;

  OdGePoint3d pick;
  if (!selection.pickPointAt(0, pick)) pick = OdGePoint3d();
  OdGePoint3d start, end;
  axis->getStartPoint(start);
  axis->getEndPoint(end);
  // The end nearer the pick, as seen along the view, is where the axis starts.
  OdGeVector3d view;
  if (jwutads::getCurViewDirection(view) != RTNORM || view.isZeroLength()) view = OdGeVector3d::kZAxis;
  view.normalize();
  // Drops the part of the offset that lies along the view, leaving the distance as it appears on
  // screen. Looking along Z with the pick at (1,0,0), an end at (0,0,50) is 1 away and an end at
  // (4,0,0) is 3 away, so the first one starts the axis although it is farther in space.
  auto seenDistance = [&](const OdGePoint3d& point) {
    const OdGeVector3d offset = point - pick;
    return (offset - view * offset.dotProduct(view)).length();
  };
  if (seenDistance(start) > seenDistance(end)) std::swap(start, end);
  axisPoint = start;
  // The direction runs from the nearer end to the farther, so the pick also sets which way the
  // axis points. Its length is the distance between the ends, not 1 as in the other branches of
  // promptAxis.
  axisDir = end - start;
  return RTNORM;
}

// Slides the base point along the axis without changing the line itself. For an axis through
// (0,0,0) along X and extents from (2,1,0) to (6,3,0), the middle is (4,2,0), the dot product is 4
// and the point becomes (4,0,0).
void CKvRevolveCmd::centreAxisPoint(const OdGeVector3d& axisDir, OdGePoint3d& axisPoint) const {
  if (axisDir.isZeroLength()) return;
  const OdGeVector3d v = axisDir.normal();
  OdGePoint3d centre;
  if (m_extents.isValidExtents()) centre = m_extents.minPoint() + (m_extents.maxPoint() - m_extents.minPoint()) / 2;
  // The point of the axis nearest the middle of the profiles.
  axisPoint = axisPoint + v * ((centre - axisPoint).dotProduct(v));
}

// ---------------------------------------------------------------------------
// Checks, preview and the final build.

bool CKvRevolveCmd::profilesOf(RevolveSource* source, OdArray<OdDbEntity*>& profiles, OdDbEntity*& opened) {
  opened = nullptr;
  if (!source->profiles.isEmpty()) {
    profiles = source->profiles;
    return true;
  }
  if (oddbOpenOdDbEntity(opened, source->id, OdDb::kForRead) != eOk) return false;
  profiles.append(opened);
  return true;
}

// Drops what cannot be revolved about this axis and counts each refused profile. A source with
// three profiles of which one fails adds 1 to the count and stays with two; it is removed once no
// profile is left. RTERROR means that no source survived.
int CKvRevolveCmd::checkProfilesAgainstAxis(const OdGePoint3d& axisPoint, const OdGeVector3d& axisDir) {
  OdDbRevolveOptions options;
  // Both loops run from the end, so removeAt shifts only elements that have already been visited.
  for (int i = static_cast<int>(m_sources.size()) - 1; i >= 0; --i) {
    RevolveSource* source = m_sources[i];
    bool closed = false, onAxis = false, planar = false;
    if (!source->profiles.isEmpty()) {
      for (int j = static_cast<int>(source->profiles.size()) - 1; j >= 0; --j) {
        if (options.checkRevolveCurve(source->profiles[j], axisPoint, axisDir, closed, onAxis, planar, true) == eOk)
          continue;
        ++m_failureCount;
        delete source->profiles[j];
        source->profiles.removeAt(j);
      }
      if (source->profiles.isEmpty()) {
        delete source;
        m_sources.removeAt(i);
      }
      continue;
    }
    OdDbEntity* object = nullptr;
    if (oddbOpenOdDbEntity(object, source->id, OdDb::kForRead) != eOk) {
      ++m_failureCount;
      delete source;
      m_sources.removeAt(i);
      continue;
    }
    const OdResult result = options.checkRevolveCurve(object, axisPoint, axisDir, closed, onAxis, planar, true);
    // Closed before the result is looked at, so that both outcomes leave the object closed.
    object->close();
    if (result != eOk) {
      ++m_failureCount;
      delete source;
      m_sources.removeAt(i);
    }
  }
  return m_sources.isEmpty() ? RTERROR : RTNORM;
}

// Pairs each usable profile with an empty result object for the jig to fill. Profiles that fail
// here are skipped without being counted, because createRevolvedEntities meets them again and
// counts them there.
int CKvRevolveCmd::buildPreviewItems(const OdGePoint3d& axisPoint, const OdGeVector3d& axisDir,
                                     OdArray<RevolvePreviewItem*>& items) {
  OdDbRevolveOptions options;
  for (RevolveSource* source : m_sources) {
    OdArray<OdDbEntity*> profiles;
    OdDbEntity* opened = nullptr;
    if (!profilesOf(source, profiles, opened)) continue;
    bool openedUsed = false;
    for (OdDbEntity* profile : profiles) {
      bool closed = false, onAxis = false, planar = false;
      if (options.checkRevolveCurve(profile, axisPoint, axisDir, closed, onAxis, planar, true) != eOk) continue;
      // In solid mode a closed profile must be planar and an open one must satisfy onAxis;
      // otherwise a surface is made. So a closed non-planar curve gives a surface even in solid
      // mode. createRevolvedEntities repeats this test, and the two must agree or the preview
      // would show another kind of object than the one built.
      const bool solid = (closed ? planar : onAxis) && g_RevolveCreateSolid;
      OdDbEntity* result = nullptr;
      if (solid) {
        result = new OdDb3dSolid;
        CJwThrDimenComnFun::setSoildHistory(result);
      } else {
        result = new OdDbRevolvedSurface;
      }
      if (!result) continue;
      auto* item = new (std::nothrow) RevolvePreviewItem;
      if (!item) {
        delete result;
        continue;
      }
      item->id = source->id;
      item->path = source->path;
      item->result = result;
      item->profile = profile;
      // Hands the duty to close the object over to the item; releasePreviewItems does it.
      item->profileInDatabase = profile == opened;
      item->solid = solid;
      if (profile == opened) openedUsed = true;
      items.append(item);
    }
    // No item took the opened object, because its check or an allocation failed, so it is closed
    // here.
    if (opened && !openedUsed) opened->close();
  }
  return items.isEmpty() ? RTERROR : RTNORM;
}

// Deletes the results but not the profiles: those are either closed as database objects or still
// owned by their source, which needs them for the build.
void CKvRevolveCmd::releasePreviewItems(OdArray<RevolvePreviewItem*>& items) {
  for (RevolvePreviewItem* item : items) {
    if (!item) continue;
    if (item->profileInDatabase && item->profile) item->profile->close();
    delete item->result;
    delete item;
  }
  items.clear();
}

// Builds the final entities from the profiles, not from the preview results. One failure does not
// stop the others: it is counted, allRevolved is cleared to keep the source from being listed for
// erasing, and RTERROR is returned only when nothing at all was created.
int CKvRevolveCmd::createRevolvedEntities(const OdGePoint3d& axisPoint, const OdGeVector3d& axisDir,
                                          double startAngle, double revolveAngle) {
  kvdbAcisDeleteModelerBulletins();
  OdDbRevolveOptions options;
  for (RevolveSource* source : m_sources) {
    OdArray<OdDbEntity*> profiles;
    OdDbEntity* opened = nullptr;
    if (!profilesOf(source, profiles, opened)) {
      ++m_failureCount;
      source->allRevolved = false;
      continue;
    }
    for (OdDbEntity* profile : profiles) {
      bool closed = false, onAxis = false, planar = false;
      if (options.checkRevolveCurve(profile, axisPoint, axisDir, closed, onAxis, planar, true) != eOk) {
        ++m_failureCount;
        source->allRevolved = false;
        continue;
      }
      const bool solid = (closed ? planar : onAxis) && g_RevolveCreateSolid;
      OdDbEntity* entity = nullptr;
      OdResult result = eOutOfMemory;
      if (solid) {
        entity = new OdDb3dSolid;
        CJwThrDimenComnFun::setSoildHistory(entity);
        result = static_cast<OdDb3dSolid*>(entity)->createRevolvedSolid(profile, axisPoint, axisDir.normal(),
                                                                        revolveAngle, startAngle, options);
      } else {
        entity = new OdDbRevolvedSurface;
        result = static_cast<OdDbRevolvedSurface*>(entity)->createRevolvedSurface(
            profile, axisPoint, axisDir, revolveAngle, startAngle, options, nullptr);
      }
      // Stays invalid when the creation fails, so a failed creation and a failed posting share the
      // branch that counts the failure.
      OdDbObjectId id;
      if (result == eOk) id = jwutads::postToDb(entity);
      if (id.isValid()) {
        m_created.append(id);
        if (!solid) source->gaveSurface = true;
      } else {
        ++m_failureCount;
        source->allRevolved = false;
      }
      delete entity;
    }
    if (opened) opened->close();
    // Subentity sources are left out, since erasing by id would remove the whole object they
    // belong to. A source that gave both a solid and a surface goes to the surface list only. An
    // object is listed once even if several sources name it.
    if (source->allRevolved && source->isWholeObject() && source->id.isValid()) {
      OdArray<OdDbObjectId>& list = source->gaveSurface ? m_surfaceSources : m_solidOnlySources;
      if (!rvContains(list, source->id)) list.append(source->id);
    }
  }
  return m_created.isEmpty() ? RTERROR : RTNORM;
}

int CKvRevolveCmd::applyDefiningObjectSettings() {
  SurfaceCreateSettings settings;
  settings.setNoPrompt(m_fromProgram);
  settings.readSystemVariables(!m_solidOnlySources.isEmpty(), !m_surfaceSources.isEmpty(), true);
  // Solid-only sources are not in this list: the draw order is inherited from the surfaces'
  // sources and the axis object.
  OdArray<OdDbObjectId> drawOrder = m_surfaceSources;
  if (m_axisObject.isValid()) drawOrder.append(m_axisObject);
  settings.inheritDrawOrder(drawOrder);
  bool deleteProfiles = false, deleteSurfaceProfiles = false, deleteAxis = false;
  const int status = settings.decideDeletion(deleteProfiles, deleteSurfaceProfiles, deleteAxis);
  if (status != RTNORM) {
    // Leaving the deletion step without RTNORM undoes the command's result. The list is emptied as
    // well, because execute() erases m_created again on such a status.
    eraseEntities(m_created);
    m_created.clear();
    return status;
  }
  // Each flag covers its own list, so profiles that gave only solids can be erased while those
  // behind surfaces are kept, or the reverse.
  if (deleteProfiles) eraseEntities(m_solidOnlySources);
  if (deleteSurfaceProfiles) eraseEntities(m_surfaceSources);
  if (deleteAxis && m_axisObject.isValid()) {
    OdArray<OdDbObjectId> axis;
    axis.append(m_axisObject);
    eraseEntities(axis);
  }
  if (!m_surfaceSources.isEmpty()) {
    for (const OdDbObjectId& id : OdArray<OdDbObjectId>(m_created)) {
      OdArray<OdDbObjectId> newIds;
      settings.convertToNurbs(id, newIds);
    }
  }
  return RTNORM;
}
