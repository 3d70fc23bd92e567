// EXTRUDE's first stage: picked objects become profiles, each checked by
// the extrusion extension of its class, with the creation mode switchable
// while selecting.
#include <sculptor/profiles/ExtrudeCommand.h>
#include <sculptor/profiles/ExtrudeProfileProtocol.h>
#include <sculptor/profiles/ExtrudeTexts.h>
#include <sculptor/frame/surfaces/ProfileConversions.h>

#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/RxSelectSet.h>
#include <moduleframe/ResText.h>
#include <spacekit/RxCmdManager.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSurface.h>
#include <drawing/DbSweepOptions.h>
#include <drawing/OdAlloc.h>

#include <cwctype>
#include <new>

namespace {

// A profile the sweep check refuses only while it looks for crossings.
bool crossesItself(OdDbEntity* entity) {
  OdDbSweepOptions options;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  OdGePoint3d point;
  OdGeVector3d normal;
  bool closed = false;
  double length = 0.0;
  if (options.checkSweepCurve(entity, planarity, point, normal, closed, length) != eInvalidInput) return false;
  options.setCheckIntersections(false);
  return options.checkSweepCurve(entity, planarity, point, normal, closed, length) == eOk;
}

bool sameWord(const wchar_t* a, const wchar_t* b) {
  if (!a || !b) return false;
  for (; *a && *b; ++a, ++b)
    if (std::towlower(*a) != std::towlower(*b)) return false;
  return *a == *b;
}

// A keyword as typed may carry the global prefix.
bool isKeyword(const wchar_t* typed, const wchar_t* keyword) {
  if (typed && *typed == L'_') ++typed;
  return sameWord(typed, keyword);
}

bool isRegionOrSurface(const OdDbEntity* entity) {
  return entity && (entity->isKindOf(OdDbRegion::desc()) || entity->isKindOf(OdDbSurface::desc()));
}

bool isSurface(const OdDbEntity* entity) { return entity && entity->isKindOf(OdDbSurface::desc()); }

// Whether the surface converts into regions; the regions are discarded.
bool convertsToRegions(OdDbEntity* entity) {
  OdArray<OdDbEntityPtr> regions;
  return static_cast<OdDbSurface*>(entity)->convertToRegion(regions) == eOk && !regions.isEmpty();
}

void rememberExtrudeType(int mode) {
  KvGlobalVarManager* values = KvGlobalVarManager::instance();
  if (!values) return;
  values->reg(1, extrudetext::kTypeKey);
  values->set(extrudetext::kTypeKey, static_cast<short>(mode));
}

}  // namespace

resbuf* CKvExtrudeCmd::onSelectKeyword(const wchar_t* keyword) {
  RxCmdManager* manager = RxCmdManager::instancePtr();
  auto* command = manager ? dynamic_cast<CKvExtrudeCmd*>(manager->curCmdInstance()) : nullptr;
  if (command) {
    command->m_taperKeyword = isKeyword(keyword, L"Taper");
    if (isKeyword(keyword, L"MOde")) {
      command->promptMode();
      // The selection goes on with what was picked before the keyword; only
      // a cancelled question ends it.
      if (!command->m_modeCancelled) return nullptr;
    }
  }
  return odutNewRb(5006);
}

int CKvExtrudeCmd::promptMode() {
  m_modeAsked = true;
  ResText keywords(extrudetext::kModeKeywords.id, extrudetext::kModeKeywords.builtIn);
  kvedInitGet(0, keywords.loadKeyword());
  wchar_t answer[2049] = {};
  ResText prompt(extrudetext::kModePrompt.id, extrudetext::kModePrompt.builtIn);
  const int status = kvedGetKword(prompt.load(), answer, 2049);
  if (status == RTNONE) {
    m_mode = 1;
    rememberExtrudeType(m_mode);
  } else if (status == RTNORM) {
    if (isKeyword(answer, L"SOlid"))
      m_mode = 1;
    else if (isKeyword(answer, L"SUrface"))
      m_mode = 0;
    rememberExtrudeType(m_mode);
  } else if (status == RTCAN) {
    m_modeCancelled = true;
    return RTCAN;
  }
  return RTNORM;
}

int CKvExtrudeCmd::selectionLoop() {
  for (;;) {
    const int status = selectProfiles();
    if (status == RTNONE) {
      ResText text(extrudetext::kNothingSelected.id, extrudetext::kNothingSelected.builtIn);
      kvutPrintf(L"%s", text.load());
      return RTNONE;
    }
    if (status != RTNORM) return status;
    int rejected = 0, empty = 0;
    checkObjects(rejected, empty);
    int removed = 0;
    for (int i = static_cast<int>(m_objects.size()) - 1; i >= 0; --i) {
      ExtrudeObjectRecord* object = m_objects[i];
      if (object && !object->profiles.isEmpty()) continue;
      releaseExtrudeObject(object);
      m_objects.removeAt(i);
      ++removed;
    }
    if (rejected + empty + removed > 0) {
      ResText text(extrudetext::kObjectsRemoved.id, extrudetext::kObjectsRemoved.builtIn);
      kvutPrintf(text.load(), rejected + empty + removed);
    }
    if (!m_objects.isEmpty()) return RTNORM;
  }
}

int CKvExtrudeCmd::selectProfiles() {
  RxSelectSet selection;
  selection.setRejectNonCurrentSpace(true);
  selection.setRejectPaperSpaceViewport(true);
  selection.setSubentity(true);
  ResText modeKeyword(extrudetext::kModeKeyword.id, extrudetext::kModeKeyword.builtIn);
  selection.setKeywordCallback(modeKeyword.loadKeyword(), &CKvExtrudeCmd::onSelectKeyword);

  int status = selection.impliedSelect();
  if (status != RxSelectSet::kSelNormal) {
    ResText prompt(extrudetext::kSelectProfiles.id, extrudetext::kSelectProfiles.builtIn);
    status = selection.userSelect(prompt.load(), L"");
  }
  if (m_contextFlag && !m_modeAsked) {
    ResText keyword(extrudetext::kModeKeyword.id, extrudetext::kModeKeyword.builtIn);
    kvedInitGet(0, keyword.loadKeyword());
    wchar_t answer[2049] = {};
    if (kvedGetKword(L"\n", answer, 2049) == RTNORM) promptMode();
  }
  m_contextFlag = false;

  if (m_modeCancelled) return RTCAN;
  // Enter before anything was picked selects nothing, as an empty pick does.
  if (status == RxSelectSet::kSelNone || status == RxSelectSet::kSelEmpty) return RTNONE;
  if (status != RxSelectSet::kSelNormal && status != RxSelectSet::kSelError) return RTCAN;

  const long count = selection.length();
  for (long i = 0; i < count; ++i) {
    auto* object = new (std::nothrow) ExtrudeObjectRecord;
    if (!object) return RTERROR;
    OdDbEntity* entity = nullptr;
    if (!selection.objectIdAt(i, object->id) || !object->id.isValid() ||
        oddbOpenOdDbEntity(entity, object->id, OdDb::kForRead) != eOk) {
      delete object;
      continue;
    }
    OdDbFullSubentPathArray paths;
    if (kvedGetFullSubentPathsForCurrentSelection(object->id, paths) != eOk) paths.clear();
    if (paths.isEmpty()) {
      OdArray<OdDbEntity*> results;
      convertToProfiles(entity, results);
      for (OdDbEntity* result : results) addProfile(object, result, true, OdDbFullSubentPath());
    } else {
      object->fromSubentities = true;
      for (const OdDbFullSubentPath& path : paths) addSubentityProfiles(object, entity, path);
    }
    if (!object->profiles.isEmpty()) {
      entity->close();
    } else {
      object->fromSubentities = false;
      addProfile(object, entity, false, OdDbFullSubentPath());
    }
    m_objects.append(object);
  }
  return RTNORM;
}

// The copy of a picked face or edge, or what it converts into, become
// profiles that remember the subentity they came from.
void CKvExtrudeCmd::addSubentityProfiles(ExtrudeObjectRecord* object, const OdDbEntity* picked,
                                         const OdDbFullSubentPath& path) {
  OdDbEntity* copy = picked->subentPtr(path).detach();
  if (!copy) return;
  OdArray<OdDbEntity*> results;
  convertToProfiles(copy, results);
  for (OdDbEntity* result : results) addProfile(object, result, true, path);
  if (results.isEmpty())
    addProfile(object, copy, true, path);
  else
    delete copy;
}

bool CKvExtrudeCmd::convertToProfiles(OdDbEntity* entity, OdArray<OdDbEntity*>& results) {
  const unsigned before = results.size();
  if (isRegionOrSurface(entity)) {
    if (m_mode == 1) {
      if (!splitRegionOrSurface(entity, results) && isSurface(entity) && !convertsToRegions(entity))
        regionToBoundaryCurves(entity, results);
    } else {
      regionToBoundaryCurves(entity, results);
    }
    return results.size() > before;
  }

  OdArray<OdGePoint3d> points;
  bool collinear = false, coplanar = true, simple = false;
  OdGeVector3d normal;
  solidOutlineToCurves(entity, points, collinear, coplanar, simple, &normal);
  if (points.isEmpty()) return false;
  const extrudetext::Text* refusal = collinear ? &extrudetext::kOutlineCollinear
                                     : !coplanar ? &extrudetext::kOutlineNotPlanar
                                     : !simple   ? &extrudetext::kOutlineNotRegion
                                                 : nullptr;
  if (refusal) {
    ResText text(refusal->id, refusal->builtIn);
    kvutPrintf(L"%s", text.load());
    return false;
  }
  bool closed = true;
  OdDbPolyline* outline = polylineFromPoints(points, normal, closed);
  if (!outline) return false;
  if (m_mode == 0) {
    results.append(outline);
    return true;
  }
  OdRxObjectPtrArray curves, regions;
  curves.append(OdRxObjectPtr(outline));
  if (OdDbRegion::createFromCurves(curves, regions) == eOk)
    for (OdRxObjectPtr& region : regions) results.append(static_cast<OdDbEntity*>(region.detach()));
  curves.clear();
  delete outline;
  return results.size() > before;
}

bool CKvExtrudeCmd::splitRegionOrSurface(OdDbEntity* entity, OdArray<OdDbEntity*>& results) {
  OdRxObjectPtrArray pieces;
  if (!entity || entity->explode(pieces) != eOk || pieces.size() <= 1) return false;
  const unsigned before = results.size();
  for (OdRxObjectPtr& held : pieces) {
    OdDbEntity* piece = static_cast<OdDbEntity*>(held.detach());
    if (!isRegionOrSurface(piece)) {
      delete piece;
    } else if (splitRegionOrSurface(piece, results)) {
      delete piece;
    } else if (isSurface(piece) && !convertsToRegions(piece)) {
      regionToBoundaryCurves(piece, results);
      delete piece;
    } else {
      results.append(piece);
    }
  }
  return results.size() > before;
}

void CKvExtrudeCmd::addProfile(ExtrudeObjectRecord* object, OdDbEntity* entity, bool owned,
                               const OdDbFullSubentPath& subentPath) {
  if (!object || !entity) return;
  auto* profile = new ExtrudeProfileRecord;
  profile->entity = entity;
  profile->owned = owned;
  profile->subentPath = subentPath;
  object->profiles.append(profile);
}

int CKvExtrudeCmd::checkObjects(int& rejectedCount, int& emptyCount) {
  for (int i = static_cast<int>(m_objects.size()) - 1; i >= 0; --i) {
    if (!m_objects[i]) continue;
    const int result = checkProfiles(m_objects[i]);
    if (result != RTREJ && result != RTNONE) continue;
    ++(result == RTREJ ? rejectedCount : emptyCount);
    releaseExtrudeObject(m_objects[i]);
    m_objects.removeAt(i);
  }
  return RTNORM;
}

int CKvExtrudeCmd::checkProfiles(ExtrudeObjectRecord* object) {
  int failures = 0;
  for (int i = static_cast<int>(object->profiles.size()) - 1; i >= 0; --i) {
    ExtrudeProfileRecord* profile = object->profiles[i];
    if (PE4ExtrudeCmd* extension = PE4ExtrudeCmd::cast(profile->entity)) {
      if (extension->checkProfile(profile->entity, &profile) == eOk) continue;
      ++failures;
      // The modeler refuses such a profile without a word.
      if (crossesItself(profile->entity)) {
        ResText text(extrudetext::kProfileCrossesItself.id, extrudetext::kProfileCrossesItself.builtIn);
        kvutPrintf(L"%s", text.load());
      }
    } else if (!hasCornerOutline(profile->entity)) {
      // Only for the modeler's own message.
      OdDbSweepOptions options;
      OdDb::Planarity planarity;
      OdGePoint3d point;
      OdGeVector3d normal;
      bool closed = false;
      double length = 0.0;
      options.checkSweepCurve(profile->entity, planarity, point, normal, closed, length, true);
    }
    releaseExtrudeProfile(profile);
    object->profiles.removeAt(i);
  }
  if (object->profiles.isEmpty()) return failures > 0 ? RTNONE : RTREJ;
  if (m_mode == 1) {
    OdDbEntity* picked = nullptr;
    if (oddbOpenOdDbEntity(picked, object->id, OdDb::kForRead) == eOk) {
      if (isRegionOrSurface(picked))
        for (unsigned i = 1; i < object->profiles.size(); ++i)
          object->profiles[i]->coordSystem = object->profiles[0]->coordSystem;
      picked->close();
    }
  }
  return RTNORM;
}
