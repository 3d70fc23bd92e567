// LOFT's cross sections: picked in lofting order, each tested while the
// selection runs, converted when it is a region, surface or outline, and
// the preview kept current.
#include <sculptor/profiles/LoftCommand.h>
#include <sculptor/profiles/LoftTexts.h>
#include <sculptor/frame/surfaces/ProfileConversions.h>

#include <kitbase/utils/RxSelectSet.h>
#include <moduleframe/ResText.h>
#include <spacekit/RxCmdManager.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/StatusCodes.h>
#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbFace.h>
#include <drawing/DbLine.h>
#include <drawing/DbPoint.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSolid.h>
#include <drawing/DbSpline.h>
#include <drawing/DbSubentId.h>
#include <drawing/DbSurface.h>
#include <drawing/DbTrace.h>

// The creation mode of every LOFT while the process runs, in any document
// (true: Solid).
bool g_LoftCreateSolid = true;

namespace {

// These kinds are described by corner points, so they become sections through
// outlineToSectionPolyline.
bool loftHasOutline(const OdDbEntity* entity) {
  return entity->isKindOf(OdDbFace::desc()) || entity->isKindOf(OdDbSolid::desc()) ||
         entity->isKindOf(OdDbTrace::desc());
}

// Sheets become sections through their boundary curves and must have exactly one face.
bool loftIsSheet(const OdDbEntity* entity) {
  return entity->isKindOf(OdDbRegion::desc()) || entity->isKindOf(OdDbSurface::desc());
}

// For converted curves the command has not taken over. They are not in the database, so they are
// deleted; entities opened from an id are closed instead.
void loftDeleteAll(OdArray<OdDbEntity*>& entities) {
  for (OdDbEntity* entity : entities) delete entity;
  entities.clear();
}

}  // namespace

// Being static, it has no command of its own and finds the running one through the manager. A
// result buffer goes back when the mode prompt was cancelled; null after an ordinary answer leaves
// the selection to continue.
resbuf* CKvLoftCmd::loftModeKeywordCallback(const wchar_t* keyword) {
  if (!lofttext::isKeyword(keyword, L"Mode")) return nullptr;
  RxCmdManager* manager = RxCmdManager::instancePtr();
  auto* command = manager ? dynamic_cast<CKvLoftCmd*>(manager->curCmdInstance()) : nullptr;
  if (!command) return nullptr;
  return command->promptLoftMode() ? odutNewRb(5006) : nullptr;
}

// Returns whether the command was cancelled, not whether the mode changed. Enter sets Solid even
// if Surface was in force, while a status not handled here leaves the mode as it was.
bool CKvLoftCmd::promptLoftMode() {
  ResText keywords(lofttext::kModeKeywords.id, lofttext::kModeKeywords.builtIn);
  kvedInitGet(0, keywords.loadKeyword());
  wchar_t answer[256] = {};
  ResText prompt(lofttext::kModePrompt.id, lofttext::kModePrompt.builtIn);
  const int status = kvedGetKword(prompt.load(), answer, 256);
  if (status == RTNORM) {
    if (lofttext::isKeyword(answer, L"SOlid"))
      g_LoftCreateSolid = true;
    else if (lofttext::isKeyword(answer, L"SUrface"))
      g_LoftCreateSolid = false;
  } else if (status == RTNONE) {
    g_LoftCreateSolid = true;
  } else if (status == RTCAN) {
    m_cancelled = true;
  }
  if (m_cancelled) return true;
  // The new mode shows at once in the preview. Converted sources count as sections, so one circle
  // and one region already make two.
  if (sectionCount() >= 2) {
    setLoftOptionsFromSysvars(m_loftOptions);
    rebuildPreviewLoft();
  }
  return false;
}

// Without a pickfirst set, the filter accepts and converts sections while the user picks. With
// one, the whole set is tested and converted afterwards in a single pass. On both routes ids
// receives the plain sections alone; the converted ones stay in the members, so ids may be shorter
// than the number selected.
int CKvLoftCmd::selectCrossSections(OdArray<OdDbObjectId>& ids) {
  RxSelectSet selection;
  selection.setSubentity(true);
  if (selection.impliedSelect() != RxSelectSet::kSelNormal) {
    selection.setRejectNonCurrentSpace(true);
    selection.setRejectPaperSpaceViewport(true);
    ResText modeKeyword(lofttext::kModeKeyword.id, lofttext::kModeKeyword.builtIn);
    selection.setKeywordCallback(modeKeyword.loadKeyword(), &CKvLoftCmd::loftModeKeywordCallback);
    startSSGetFilterReactor();
    ResText prompt(lofttext::kSelectSections.id, lofttext::kSelectSections.builtIn);
    const int status = selection.userSelect(prompt.load(), nullptr);
    endSSGetFilterReactor();
    // m_cancelled is tested as well because a cancel inside the Mode prompt is recorded there,
    // whatever status the selection returns.
    if (m_cancelled || status == RxSelectSet::kSelCancel) return RTCAN;
    if (status == RxSelectSet::kSelNormal) {
      OdArray<OdDbObjectId> selected;
      selection.asIdArray(selected);
      // The filter records sections as they are added but does not hear of removals, so the lists
      // are matched against the final selection before they are used.
      keepSelectedSections(selected);
    }
    const long count = selection.length();
    if (count > 0) {
      ResText found(lofttext::kSectionsSelected.id, lofttext::kSectionsSelected.builtIn);
      kvutPrintf(found.load(), static_cast<int>(count));
    }
    if (status != RxSelectSet::kSelNormal) {
      lofttext::print(lofttext::kTwoProfilesNeeded);
      return RTCAN;
    }
    if (count < 2) {
      lofttext::print(lofttext::kTwoProfilesNeeded);
      return RTNONE;
    }
    ids = m_sectionIds;
    return RTNORM;
  }

  // A pickfirst set: taken again through the plain selection. A cancelled
  // selection is a cancel, never a loft of what happened to be held.
  if (selection.userSelect() == RxSelectSet::kSelCancel) return RTCAN;
  if (m_programInputPending) {
    ResText modeKeyword(lofttext::kModeKeyword.id, lofttext::kModeKeyword.builtIn);
    kvedInitGet(0, modeKeyword.loadKeyword());
    wchar_t answer[2049] = {};
    if (kvedGetKword(L"\n", answer, 2049) == RTNORM) {
      promptLoftMode();
      m_cancelled = false;  // the run goes on with the sections
    }
    m_programInputPending = false;
  }
  const long count = selection.length();
  if (count > 0) {
    ResText found(lofttext::kSectionsSelected.id, lofttext::kSectionsSelected.builtIn);
    kvutPrintf(found.load(), static_cast<int>(count));
  }
  OdArray<OdDbObjectId> picked;
  selection.asIdArray(picked);
  for (const OdDbObjectId& id : picked) {
    // All picks are tested before the first is converted, so a pick refused here leaves the
    // converted lists untouched.
    if (!isSingleFaceProfile(id)) {
      lofttext::print(lofttext::kInvalidEntity);
      return RTERROR;
    }
  }
  for (const OdDbObjectId& id : picked) {
    OdDbEntity* entity = nullptr;
    bool outline = false;
    if (oddbOpenOdDbEntity(entity, id, OdDb::kForRead) == eOk) {
      outline = loftHasOutline(entity);
      entity->close();
    }
    OdArray<OdDbEntity*> curves;
    // A plain curve also returns true, but with an empty list; that is how it is told from a
    // converted section below.
    const bool converted = outline ? outlineToSectionPolyline(id, curves) : regionToSectionCurves(id, curves);
    if (!converted) {
      lofttext::print(lofttext::kInvalidEntity);
      return RTERROR;
    }
    if (!curves.isEmpty()) {
      // The three lists move in step: source i owns the next m_convertedCounts[i] entries of
      // m_convertedSections. Appending to one without the others would make keepSelectedSections
      // delete the wrong curves.
      m_convertedSourceIds.append(id);
      m_convertedSections.append(curves);
      m_convertedCounts.append(curves.size());
    }
  }
  if (count < 2) {
    lofttext::print(lofttext::kTwoProfilesNeeded);
    return RTNONE;
  }
  for (const OdDbObjectId& id : picked) {
    if (!m_convertedSourceIds.contains(id)) ids.append(id);
  }
  // Has to precede sectionCount, which adds the plain sections to the converted sources.
  m_sectionIds = ids;
  if (sectionCount() >= 2) {
    setLoftOptionsFromSysvars(m_loftOptions);
    erasePreviewLoft();
    const OdDbObjectId made = buildCrossSectionLoft(m_sectionIds);
    if (made.isValid()) m_previewLoft = made;
  }
  return RTNORM;
}

void CKvLoftCmd::keepSelectedSections(const OdArray<OdDbObjectId>& selected) {
  bool dropped = false;
  // Running backwards keeps the indexes still to be visited valid after a removal, and the
  // remaining sections keep their lofting order.
  for (int i = static_cast<int>(m_sectionIds.size()) - 1; i >= 0; --i) {
    if (selected.contains(m_sectionIds[i])) continue;
    m_sectionIds.removeAt(i);
    dropped = true;
  }
  // Index of the first curve of source i. With counts 1, 2, 1 and the middle source dropped, first
  // is 1 when it is reached; the entry at 1 is deleted twice, and the last source's curve then
  // sits at 1, where first still points.
  unsigned first = 0;
  for (unsigned i = 0; i < m_convertedSourceIds.size();) {
    const unsigned count = i < m_convertedCounts.size() ? m_convertedCounts[i] : 0;
    if (selected.contains(m_convertedSourceIds[i])) {
      first += count;
      ++i;
      continue;
    }
    for (unsigned k = 0; k < count && first < m_convertedSections.size(); ++k) {
      // The command owns these curves, so each is deleted and its entry removed together, leaving
      // no pointer to a freed curve.
      delete m_convertedSections[first];
      m_convertedSections.removeAt(first);
    }
    // The next source moves into slot i, so i is not advanced here.
    m_convertedSourceIds.removeAt(i);
    if (i < m_convertedCounts.size()) m_convertedCounts.removeAt(i);
    dropped = true;
  }
  // An unchanged selection keeps the preview as it is and spares another loft.
  if (!dropped) return;
  // The preview showed the sections taken out; it follows the rest.
  if (sectionCount() >= 2) {
    setLoftOptionsFromSysvars(m_loftOptions);
    rebuildPreviewLoft();
  } else {
    erasePreviewLoft();
  }
}

// True drops the object from the selection, hence the negations. This is more than a query: the
// accept methods also add sections and rebuild the preview. Phases other than 0 and 2 let
// everything through.
bool CKvLoftCmd::isSSGetFilterObject(const OdDbObjectId& id) {
  if (m_selectionPhase == 0) return !acceptCrossSection(id);
  if (m_selectionPhase == 2) return !acceptGuideCurve(id);
  return false;
}

// Each test comes before the first change to the owner, so a refused object leaves its sections
// and preview as they were. From the second section on, an accepted one also renews the preview.
bool CKvLoftCmd::acceptCrossSection(const OdDbObjectId& id) {
  if (!id.isValid() || !m_owner) return false;
  CKvLoftCmd& owner = *m_owner;
  // Picked again: the selection holds it once, and so do the sections
  // (the same section twice is no loft the modeler survives).
  if (owner.m_sectionIds.contains(id) || owner.m_convertedSourceIds.contains(id)) return true;
  if (!isLoftableKind(id)) {
    lofttext::print(lofttext::kInvalidSectionKind);
    return false;
  }
  if (!isSingleFaceProfile(id)) {
    lofttext::print(lofttext::kInvalidEntity);
    return false;
  }
  OdDbEntity* entity = nullptr;
  bool outline = false;
  // If the open fails, outline stays false and regionToSectionCurves, which opens the same id,
  // gets to refuse it.
  if (oddbOpenOdDbEntity(entity, id, OdDb::kForRead) == eOk) {
    outline = loftHasOutline(entity);
    entity->close();
  }
  OdArray<OdDbEntity*> curves;
  bool converted = false;
  if (outline) {
    if (!outlineToSectionPolyline(id, curves)) {
      lofttext::print(lofttext::kInvalidEntity);
      return false;
    }
    converted = true;
  } else {
    if (!regionToSectionCurves(id, curves)) {
      lofttext::print(lofttext::kInvalidEntity);
      return false;
    }
    converted = !curves.isEmpty();
  }
  std::optional<bool> allClosed;
  // A first section has nothing to be compared with, so allClosed stays empty. Otherwise the
  // candidate is added to copies of the lists, which show the sections as they would be after
  // acceptance.
  if (owner.sectionCount() > 0) {
    OdArray<OdDbObjectId> plain = owner.m_sectionIds;
    if (!converted) plain.append(id);
    OdArray<OdDbEntity*> convertedSections = owner.m_convertedSections;
    if (converted) convertedSections.append(curves);
    bool closed = false;
    if (!checkSectionsCompatible(plain, convertedSections, &closed)) {
      // Until they are appended to the owner's list, the curves belong to this call and have to be
      // freed here.
      loftDeleteAll(curves);
      return false;
    }
    allClosed = closed;
  }
  if (converted) {
    // Ownership passes to the owner, together with the source id and the curve count that
    // keepSelectedSections needs to find them again.
    owner.m_convertedSections.append(curves);
    owner.m_convertedSourceIds.append(id);
    owner.m_convertedCounts.append(curves.size());
  } else {
    owner.m_sectionIds.append(id);
  }
  if (owner.sectionCount() >= 2) {
    setLoftOptionsFromSysvars(owner.m_loftOptions);
    // The sections just checked, in the order the preview takes them.
    owner.m_checkedAllClosed = allClosed;
    owner.rebuildPreviewLoft();
  }
  return true;
}

// Looks at the kind alone; faces and outlines are tested by the later steps. An id that cannot be
// opened is refused.
bool isLoftableKind(const OdDbObjectId& id) {
  OdDbEntity* entity = nullptr;
  if (oddbOpenOdDbEntity(entity, id, OdDb::kForRead) != eOk) return false;
  const bool loftable =
      entity->isKindOf(OdDbPolyline::desc()) || entity->isKindOf(OdDb2dPolyline::desc()) ||
      entity->isKindOf(OdDb3dPolyline::desc()) || entity->isKindOf(OdDbArc::desc()) ||
      entity->isKindOf(OdDbCircle::desc()) || entity->isKindOf(OdDbEllipse::desc()) ||
      entity->isKindOf(OdDbLine::desc()) || entity->isKindOf(OdDbSpline::desc()) ||
      entity->isKindOf(OdDbPoint::desc()) || loftIsSheet(entity) || loftHasOutline(entity);
  entity->close();
  return loftable;
}

// Asking for faces 1 and 2 is enough to tell one face from several without counting them. A sheet
// with no face fails without a message, and kinds other than sheets pass.
bool isSingleFaceProfile(const OdDbObjectId& id) {
  OdDbEntity* entity = nullptr;
  if (oddbOpenOdDbEntity(entity, id, OdDb::kForRead) != eOk) return false;
  bool single = true;
  if (loftIsSheet(entity)) {
    const bool first = !entity->subentPtr(OdDbFullSubentPath(OdDb::kFaceSubentType, 1)).isNull();
    const bool second = first && !entity->subentPtr(OdDbFullSubentPath(OdDb::kFaceSubentType, 2)).isNull();
    if (second) lofttext::print(lofttext::kMultiFace);
    single = first && !second;
  }
  entity->close();
  return single;
}

// True with an empty list means there was nothing to convert. The caller owns the curves it
// receives.
bool regionToSectionCurves(const OdDbObjectId& id, OdArray<OdDbEntity*>& curves) {
  curves.clear();
  OdDbEntity* entity = nullptr;
  if (oddbOpenOdDbEntity(entity, id, OdDb::kForRead) != eOk) return false;
  const bool converted = loftIsSheet(entity) ? regionToBoundaryCurves(entity, curves) : true;
  entity->close();
  return converted;
}

// Turns the corner points into one closed polyline that the caller owns. Degenerate outlines are
// refused with the matching message, and a polyline that could not be made leaves the list empty
// and returns false.
bool outlineToSectionPolyline(const OdDbObjectId& id, OdArray<OdDbEntity*>& curves) {
  curves.clear();
  OdDbEntity* entity = nullptr;
  if (oddbOpenOdDbEntity(entity, id, OdDb::kForRead) != eOk) return false;
  OdArray<OdGePoint3d> points;
  bool collinear = false, coplanar = false, simple = false;
  OdGeVector3d normal;
  const bool outlined = solidOutlineToCurves(entity, points, collinear, coplanar, simple, &normal);
  entity->close();
  if (points.isEmpty()) return outlined;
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
  bool closed = true;
  if (OdDbPolyline* polyline = polylineFromPoints(points, normal, closed)) curves.append(polyline);
  return !curves.isEmpty();
}

// Checks plain sections first and converted ones after them. The exits for a null curve or a
// section that cannot be opened leave allClosedOut unwritten, so callers should initialize it.
bool checkSectionsCompatible(const OdArray<OdDbObjectId>& plainIds, const OdArray<OdDbEntity*>& convertedSections,
                             bool* allClosedOut) {
  for (OdDbEntity* section : convertedSections)
    if (!section) return false;
  OdArray<OdDbEntity*> opened;
  const int status = openEntities(plainIds, opened);
  if (status != RTNORM && status != RTNONE) return false;
  OdArray<OdDbEntity*> sections = opened;
  sections.append(convertedSections);
  // Default options keep the current loft variables from influencing the check.
  OdDbLoftOptions fresh;
  bool allOpen = false, allClosed = false, allPlanar = false;
  const OdResult checked = fresh.checkCrossSectionCurves(sections, allOpen, allClosed, allPlanar, true);
  closeEntities(opened);
  if (allClosedOut) *allClosedOut = allClosed;
  // Open and closed sections cannot be mixed: for two circles and a line both flags are false, and
  // the set is refused even if the library check passes.
  return checked == eOk && (allOpen || allClosed);
}
