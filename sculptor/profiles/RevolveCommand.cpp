#include <sculptor/profiles/RevolveCommand.h>
#include <sculptor/profiles/RevolveJig.h>
#include <sculptor/profiles/RevolveTexts.h>
#include <sculptor/frame/surfaces/EraseEntities.h>
#include <sculptor/frame/surfaces/ProfileConversions.h>
#include <sculptor/frame/surfaces/SurfaceCreateSettings.h>

#include <kitbase/utils/DisplayCoordinates.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/RxSelectSet.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>
#include <spacekit/RxCmdManager.h>
#include <spacekit/ThrDimenComnFun.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Editor.h>
#include <host/ModelerBulletins.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <host/UiContext.h>
#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbFace.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRay.h>
#include <drawing/DbRegion.h>
#include <drawing/DbRevolvedSurface.h>
#include <drawing/DbSolid.h>
#include <drawing/DbSpline.h>
#include <drawing/DbSurface.h>
#include <drawing/DbTrace.h>
#include <drawing/DbXline.h>
#include <drawing/GeTol.h>

#include <cwctype>
#include <new>

RX_DEFINE_COMMAND_DESC(CKvRevolveCmd)

namespace {

// The creation mode of every REVOLVE while the process runs, in any
// document (true: Solid).
bool g_RevolveCreateSolid = true;

bool rvSameWord(const wchar_t* typed, const wchar_t* word) {
  if (!typed || !word) return false;
  if (*typed == L'_') ++typed;
  for (; *typed && *word; ++typed, ++word)
    if (std::towlower(*typed) != std::towlower(*word)) return false;
  return *typed == *word;
}

void rvPrint(const revolvetext::Text& text) {
  ResText loaded(text.id, text.builtIn);
  kvutPrintf(L"%s", loaded.load());
}

bool rvIsExactly(const OdDbEntity* entity, OdRxClass* cls) { return entity && entity->isA() == cls; }

bool rvIsSheet(const OdDbEntity* entity) {
  return entity && (entity->isKindOf(OdDbRegion::desc()) || entity->isKindOf(OdDbSurface::desc()));
}

bool rvConvertsToRegions(OdDbEntity* entity) {
  OdArray<OdDbEntityPtr> regions;
  return static_cast<OdDbSurface*>(entity)->convertToRegion(regions) == eOk && !regions.isEmpty();
}

bool rvContains(const OdArray<OdDbObjectId>& ids, const OdDbObjectId& id) {
  for (const OdDbObjectId& each : ids)
    if (each == id) return true;
  return false;
}

OdGePoint3d rvUcsToWcs(const double ucs[3]) {
  double wcs[3] = {ucs[0], ucs[1], ucs[2]};
  kvdbUcs2Wcs(ucs, wcs, false);
  return OdGePoint3d(wcs[0], wcs[1], wcs[2]);
}

void rvSetLastPoint(const double ucs[3]) {
  OdGePoint3d point(ucs[0], ucs[1], ucs[2]);
  jwutads::setVar(L"LASTPOINT", point, true);
}

}  // namespace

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
  centreAxisPoint(axisDir, axisPoint);
  if (status == RTNORM) {
    m_sourceCount = static_cast<int>(m_sources.size());
    status = checkProfilesAgainstAxis(axisPoint, axisDir);
  }
  OdArray<RevolvePreviewItem*> items;
  if (status == RTNORM) status = buildPreviewItems(axisPoint, axisDir, items);
  double startAngle = 0.0, revolveAngle = 0.0;
  OdGeVector3d jigAxisDir = axisDir;
  if (status == RTNORM) {
    status = runRevolveJig(items, axisPoint, axisDir, startAngle, revolveAngle, jigAxisDir);
  }
  releasePreviewItems(items);
  if (status == RTNORM) {
    status = createRevolvedEntities(axisPoint, jigAxisDir, startAngle, revolveAngle);
    if (status == RTNORM) status = applyDefiningObjectSettings();
  }
  if (status != RTNORM) eraseEntities(m_created);

  if (m_failureCount == 1 && m_sourceCount == 1) {
    rvPrint(revolvetext::kCannotRevolve);
  } else if (m_failureCount >= 1) {
    ResText text(revolvetext::kCannotRevolveCount.id, revolvetext::kCannotRevolveCount.builtIn);
    kvutPrintf(text.load(), m_failureCount);
  }
  return status;
}

// ---------------------------------------------------------------------------
// Selection.

resbuf* CKvRevolveCmd::revolveModeKeywordCallback(const wchar_t* keyword) {
  RxCmdManager* manager = RxCmdManager::instancePtr();
  auto* command = manager ? dynamic_cast<CKvRevolveCmd*>(manager->curCmdInstance()) : nullptr;
  if (!command || !rvSameWord(keyword, L"MOde")) return nullptr;
  command->promptCreationMode();
  return odutNewRb(5006);
}

bool CKvRevolveCmd::promptCreationMode() {
  m_modeAsked = true;
  ResText keywords(revolvetext::kModeKeywords.id, revolvetext::kModeKeywords.builtIn);
  kvedInitGet(0, keywords.loadKeyword());
  wchar_t answer[256] = {};
  ResText prompt(revolvetext::kModePrompt.id, revolvetext::kModePrompt.builtIn);
  const int status = kvedGetKword(prompt.load(), answer, 256);
  if (status == RTNORM) {
    if (rvSameWord(answer, L"SOlid"))
      g_RevolveCreateSolid = true;
    else if (rvSameWord(answer, L"SUrface"))
      g_RevolveCreateSolid = false;
  } else if (status == RTNONE) {
    g_RevolveCreateSolid = true;
  } else if (status == RTCAN) {
    m_cancelled = true;
  }
  return true;
}

int CKvRevolveCmd::acceptSelection(RxSelectSet& selection) {
  const long count = selection.length();
  int rejected = 0;
  for (long i = 0; i < count; ++i) {
    OdDbObjectId id;
    if (!selection.objectIdAt(i, id)) {
      rvPrint(revolvetext::kCannotRevolveKind);
      ++rejected;
      continue;
    }
    OdDbEntity* object = nullptr;
    if (oddbOpenOdDbEntity(object, id, OdDb::kForRead) != eOk) {
      ++rejected;
      continue;
    }
    OdDbFullSubentPathArray paths;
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
        if (!addSelectedItem(object, sub.get(), path)) ++rejected;
      }
    }
    object->close();
  }
  for (unsigned i = 0; i < m_rejectedMarks.size(); ++i) rvPrint(revolvetext::kCannotRevolveKind);
  m_rejectedMarks.clear();
  if (rejected > 0) {
    ResText removed(revolvetext::kObjectsRemoved.id, revolvetext::kObjectsRemoved.builtIn);
    kvutPrintf(removed.load(), rejected);
  }
  return RTNORM;
}

int CKvRevolveCmd::selectRevolveObjects() {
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
        items += paths.isEmpty() ? 1 : static_cast<long>(paths.size());
      }
      ResText found(revolvetext::kFound.id, revolvetext::kFound.builtIn);
      kvedPromptF(found.load(), static_cast<int>(items));
      kvedSSSetFirst(nullptr, nullptr);
      if (m_programInputPending) {
        ResText keyword(revolvetext::kModeKeyword.id, revolvetext::kModeKeyword.builtIn);
        kvedInitGet(0, keyword.loadKeyword());
        wchar_t answer[2049] = {};
        if (kvedGetKword(L"\n", answer, 2049) == RTNORM) promptCreationMode();
      }
      m_programInputPending = false;
      if (acceptSelection(implied) != RTNORM) return RTERROR;
      if (!m_sources.isEmpty()) return RTNORM;
    }
  }

  for (;;) {
    m_modeAsked = false;
    RxSelectSet selection;
    selection.setRejectNonCurrentSpace(true);
    selection.setRejectPaperSpaceViewport(true);
    selection.setSubentity(true);
    ResText modeKeyword(revolvetext::kModeKeyword.id, revolvetext::kModeKeyword.builtIn);
    selection.setKeywordCallback(modeKeyword.loadKeyword(), &CKvRevolveCmd::revolveModeKeywordCallback);
    ResText prompt(revolvetext::kSelectObjects.id, revolvetext::kSelectObjects.builtIn);
    ResText removePrompt(revolvetext::kRemoveObjects.id, revolvetext::kRemoveObjects.builtIn);
    const OdString removeText = removePrompt.load();
    const int status = selection.userSelect(prompt.load(), removeText.c_str());
    if (m_cancelled) return RTCAN;
    if (status != RxSelectSet::kSelNormal) {
      // The mode question ended the selection: select again.
      if (m_modeAsked) continue;
      if (status == RxSelectSet::kSelNone || status == RxSelectSet::kSelEmpty || status == RxSelectSet::kSelError) {
        rvPrint(revolvetext::kNothingSelected);
        return RTERROR;
      }
      return RTCAN;
    }
    if (selection.length() == 0) continue;
    if (acceptSelection(selection) != RTNORM) return RTERROR;
    if (!m_sources.isEmpty()) return RTNORM;
  }
}

bool CKvRevolveCmd::splitIntoFaces(OdDbEntity* entity, OdArray<OdDbEntity*>& faces) {
  if (!rvIsSheet(entity)) return false;
  OdRxObjectPtrArray pieces;
  if (entity->explode(pieces) != eOk || pieces.size() <= 1) return false;
  const unsigned before = faces.size();
  for (OdRxObjectPtr& held : pieces) {
    OdDbEntity* piece = OdDbEntity::cast(held.get()).get();
    if (!rvIsSheet(piece)) continue;
    held.detach();
    if (splitIntoFaces(piece, faces))
      delete piece;
    else
      faces.append(piece);
  }
  return faces.size() > before;
}

bool CKvRevolveCmd::outlineToProfilePoints(OdDbEntity* entity, OdArray<OdGePoint3d>& points, OdGeVector3d& normal,
                                           bool& refused) {
  bool collinear = false, coplanar = true, simple = false;
  refused = false;
  solidOutlineToCurves(entity, points, collinear, coplanar, simple, &normal);
  if (points.isEmpty()) return false;
  const revolvetext::Text* refusal = collinear ? &revolvetext::kOutlineCollinear
                                     : !coplanar ? &revolvetext::kOutlineNotPlanar
                                     : !simple   ? &revolvetext::kOutlineNotRegion
                                                 : nullptr;
  if (refusal) {
    rvPrint(*refusal);
    refused = true;
    return false;
  }
  return true;
}

bool CKvRevolveCmd::addSelectedItem(OdDbEntity* object, OdDbEntity* subentity, const OdDbFullSubentPath& path) {
  OdDbEntity* entity = subentity ? subentity : object;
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
      regionToBoundaryCurves(entity, source->profiles);
    } else {
      OdArray<OdDbEntity*> faces;
      const bool split = splitIntoFaces(entity, faces);
      const bool surface = entity->isKindOf(OdDbSurface::desc());
      if (!split) {
        if (surface && !rvConvertsToRegions(entity)) regionToBoundaryCurves(entity, source->profiles);
      } else {
        for (OdDbEntity* face : faces) {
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
  if (subentity && source->profiles.isEmpty() && !outline) {
    OdRxObjectPtr copy = subentity->clone();
    if (OdDbEntity* piece = OdDbEntity::cast(copy.get()).get()) {
      copy.detach();
      source->profiles.append(piece);
    }
  }
  source->id = object->objectId();
  source->path = path;
  m_sources.append(source);
  OdGeExtents3d extents;
  if (object->getGeomExtents(extents) == eOk && extents.isValidExtents()) m_extents.addExt(extents);
  return true;
}

// ---------------------------------------------------------------------------
// The axis.

int CKvRevolveCmd::promptAxis(OdGePoint3d& axisPoint, OdGeVector3d& axisDir) {
  ResText keywords(revolvetext::kAxisKeywords.id, revolvetext::kAxisKeywords.builtIn);
  const OdString keywordText = keywords.loadKeyword();
  for (;;) {
    int status = kvedInitGet(0, keywordText.c_str());
    if (status != RTNORM) return status;
    double first[3] = {0, 0, 0};
    ResText prompt(revolvetext::kAxisStart.id, revolvetext::kAxisStart.builtIn);
    status = kvedGetPoint(nullptr, prompt.load(), first);
    if (status == RTNORM) {
      axisPoint = rvUcsToWcs(first);
      rvSetLastPoint(first);
      for (;;) {
        status = kvedInitGet(1, nullptr);
        if (status != RTNORM) return status;
        double second[3] = {0, 0, 0};
        ResText endPrompt(revolvetext::kAxisEnd.id, revolvetext::kAxisEnd.builtIn);
        status = kvedGetPoint(first, endPrompt.load(), second);
        if (status == RTCAN) return RTCAN;
        if (status != RTNORM) continue;
        const OdGePoint3d end = rvUcsToWcs(second);
        rvSetLastPoint(second);
        if (end.isEqualTo(axisPoint)) {
          rvPrint(revolvetext::kZeroAxis);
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
      if (rvSameWord(keyword, L"Object")) return pickAxisObject(axisPoint, axisDir);
      const OdGeVector3d* chosen = rvSameWord(keyword, L"X")   ? &x
                                   : rvSameWord(keyword, L"Y") ? &y
                                   : rvSameWord(keyword, L"Z") ? &z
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

bool CKvRevolveCmd::isValidAxisCurve(OdDbEntity* entity) {
  OdDbCurve* curve = OdDbCurve::cast(entity).get();
  if (!curve) {
    rvPrint(revolvetext::kAxisNotCurve);
    return false;
  }
  OdGePoint3d start, end;
  const bool ends = curve->getStartPoint(start) == eOk && curve->getEndPoint(end) == eOk;
  if (curve->isKindOf(OdDbRay::desc()) || curve->isKindOf(OdDbXline::desc()) || curve->isClosed() || !ends ||
      start.isEqualTo(end)) {
    rvPrint(revolvetext::kAxisClosed);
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
    rvPrint(revolvetext::kAxisLocked);
    return RTERROR;
  }
  if (jwutads::isRefEditting() && jwutads::isObjInWorkset(id, 1) == 0) {
    rvPrint(revolvetext::kOutsideWorkset);
    return RTERROR;
  }
  OdDbEntity* object = nullptr;
  if (oddbOpenOdDbEntity(object, id, OdDb::kForRead) != eOk) return RTERROR;
  OdDbFullSubentPathArray paths;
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
    OdRxObjectPtr copy = candidate->clone();
    axis = OdDbCurve::cast(copy.get());
  }
  candidate.release();
  object->close();
  if (axis.isNull()) return RTERROR;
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
  auto seenDistance = [&](const OdGePoint3d& point) {
    const OdGeVector3d offset = point - pick;
    return (offset - view * offset.dotProduct(view)).length();
  };
  if (seenDistance(start) > seenDistance(end)) std::swap(start, end);
  axisPoint = start;
  axisDir = end - start;
  return RTNORM;
}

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

int CKvRevolveCmd::checkProfilesAgainstAxis(const OdGePoint3d& axisPoint, const OdGeVector3d& axisDir) {
  OdDbRevolveOptions options;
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
    object->close();
    if (result != eOk) {
      ++m_failureCount;
      delete source;
      m_sources.removeAt(i);
    }
  }
  return m_sources.isEmpty() ? RTERROR : RTNORM;
}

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
      item->profileInDatabase = profile == opened;
      item->solid = solid;
      if (profile == opened) openedUsed = true;
      items.append(item);
    }
    if (opened && !openedUsed) opened->close();
  }
  return items.isEmpty() ? RTERROR : RTNORM;
}

void CKvRevolveCmd::releasePreviewItems(OdArray<RevolvePreviewItem*>& items) {
  for (RevolvePreviewItem* item : items) {
    if (!item) continue;
    if (item->profileInDatabase && item->profile) item->profile->close();
    delete item->result;
    delete item;
  }
  items.clear();
}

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
  OdArray<OdDbObjectId> drawOrder = m_surfaceSources;
  if (m_axisObject.isValid()) drawOrder.append(m_axisObject);
  settings.inheritDrawOrder(drawOrder);
  bool deleteProfiles = false, deleteSurfaceProfiles = false, deleteAxis = false;
  const int status = settings.decideDeletion(deleteProfiles, deleteSurfaceProfiles, deleteAxis);
  if (status != RTNORM) {
    eraseEntities(m_created);
    m_created.clear();
    return status;
  }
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
