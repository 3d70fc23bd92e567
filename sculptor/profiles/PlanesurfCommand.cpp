// PLANESURF: the first corner or Objects, and closed planar objects made
// into planar surfaces (the rectangle is dragged in PlanesurfJig.cpp).
#include <sculptor/profiles/PlanesurfCommand.h>
#include <sculptor/profiles/PlanesurfTexts.h>
#include <sculptor/frame/surfaces/EraseEntities.h>
#include <sculptor/frame/surfaces/ProfileConversions.h>
#include <sculptor/frame/surfaces/SurfaceCreateSettings.h>

#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/RxSelectSet.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/DrawOrderInherit.h>
#include <host/Editor.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbCurve.h>
#include <drawing/DbFace.h>
#include <drawing/DbPlaneSurface.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSolid.h>
#include <drawing/DbSpline.h>
#include <drawing/DbTrace.h>
#include <drawing/GeTol.h>

#include <cwctype>

RX_DEFINE_COMMAND_DESC(CKvPlanesurfCmd)

namespace {

// Compares without regard to case and skips one leading underscore in the typed word, so
// "_objects" matches "Objects". Both strings must end together: "Obj" fails because the word still
// has letters left. A null input matches nothing.
bool psIsWord(const wchar_t* typed, const wchar_t* word) {
  if (!typed) return false;
  if (*typed == L'_') ++typed;
  for (; *typed && *word; ++typed, ++word)
    if (std::towlower(*typed) != std::towlower(*word)) return false;
  return *typed == *word;
}

bool psContains(const OdArray<OdDbObjectId>& ids, const OdDbObjectId& id) {
  for (const OdDbObjectId& each : ids)
    if (each == id) return true;
  return false;
}

// False can also mean that the entity couldn't be opened; the opened flag tells that case from a
// curve that doesn't cross itself.
bool psIsSelfIntersecting(const OdDbObjectId& id, bool& opened) {
  OdDbEntity* entity = nullptr;
  opened = oddbOpenOdDbEntity(entity, id, OdDb::kForRead) == eOk;
  if (!opened) return false;
  const bool crossing = isSelfIntersectingCurve(entity);
  entity->close();
  return crossing;
}

// The regions a closed outline (2D solid, trace, 3D face) bounds.
OdResult psOutlineRegions(OdDbEntity* entity, OdRxObjectPtrArray& regions) {
  // The outline is first checked as a list of points: it must be flat, not all on one line and
  // free of crossings. Only then is a temporary closed polyline built for the region modeler.
  OdArray<OdGePoint3d> points;
  bool collinear = false, coplanar = true, simple = false;
  OdGeVector3d normal;
  if (!solidOutlineToCurves(entity, points, collinear, coplanar, simple, &normal) || collinear || !coplanar ||
      !simple)
    return eInvalidInput;
  bool closed = true;
  OdDbPolyline* outline = polylineFromPoints(points, normal, closed);
  if (!outline) return eInvalidInput;
  OdRxObjectPtrArray curves;
  curves.append(OdRxObjectPtr(outline));
  const OdResult result = OdDbRegion::createFromCurves(curves, regions);
  // The array must let go of the polyline before it is deleted, or it would be left holding a
  // pointer to a destroyed object.
  curves.clear();
  delete outline;
  return result;
}


// A point of the curve halfway along its parameters.
bool psMiddleOf(const OdDbCurve* curve, OdGePoint3d& middle) {
  // Halfway in parameter, not in length: a polyline with parameters from 0 to 3 gives the point at
  // 1.5, inside its second segment.
  double start = 0.0, end = 0.0;
  return curve->getStartParam(start) == eOk && curve->getEndParam(end) == eOk &&
         curve->getPointAtParam((start + end) / 2.0, middle) == eOk;
}

// Whether the open curve runs along the boundary of one of the regions: a
// curve that only touches a loop, or meets nothing, bounds no surface.
bool psBoundsARegion(const OdDbCurve* curve, const OdRxObjectPtrArray& regions) {
  // The middle stands for the whole curve. An end point would not do, since a curve can touch a
  // loop with its end and still lead away from it.
  OdGePoint3d middle;
  if (!psMiddleOf(curve, middle)) return false;
  for (const OdRxObjectPtr& region : regions) {
    OdRxObjectPtrArray edges;
    // Exploding the region yields its boundary pieces; a piece that isn't a curve is passed over
    // by the cast below.
    if (static_cast<OdDbEntity*>(region.get())->explode(edges) != eOk) continue;
    for (const OdRxObjectPtr& edge : edges) {
      const OdDbCurve* boundary = OdDbCurve::cast(edge.get()).get();
      OdGePoint3d nearest;
      // The false argument keeps the nearest point on the edge itself instead of on its extension,
      // so a curve that merely lines up with an edge is not taken for part of the boundary.
      if (boundary && boundary->getClosestPointTo(middle, nearest, false) == eOk &&
          nearest.isEqualTo(middle, OdGeTol(1e-8)))
        return true;
    }
  }
  return false;
}

}  // namespace

// Turns ORTHOMODE off for the whole run and puts the old value back afterwards. All the work sits
// in run() so that each of its returns passes through the restore; an early return added here
// would skip it.
int CKvPlanesurfCmd::execute() {
  short ortho = 0;
  jwutads::getVar(L"ORTHOMODE", ortho, true);
  jwutads::setVar(L"ORTHOMODE", static_cast<short>(0), true);
  const int status = run();
  jwutads::setVar(L"ORTHOMODE", ortho, true);
  return status;
}

int CKvPlanesurfCmd::run() {
  jwutads::getVar(L"SURFACEASSOCIATIVITY", m_surfaceAssociativity, true);
  m_fromProgram = jwutads::isCalledLispOrArx();
  // Starts at 1, so PICKFIRST counts as on if it can't be read.
  short pickfirst = 1;
  jwutads::getVar(L"PICKFIRST", pickfirst, true);
  OdArray<OdDbObjectId> ids;
  if (pickfirst != 0) {
    RxSelectSet implied;
    if (implied.impliedSelect() == RxSelectSet::kSelNormal) {
      implied.asIdArray(ids);
      // The ids have been copied by now, so the highlighted selection can be cleared.
      kvedSSSetFirst(nullptr, nullptr);
      // For a user, objects selected beforehand are converted at once without the corner prompt.
      // If that fails, the second call passes an empty list, which makes collectObjects ask for a
      // selection. When called from a program, the prompt still appears and the ids are kept for
      // its Objects answer.
      if (!m_fromProgram && !ids.isEmpty()) {
        if (convertObjects(ids) != RTNORM) convertObjects(OdArray<OdDbObjectId>());
        return RTERROR;
      }
    }
  } else {
    kvedSSSetFirst(nullptr, nullptr);
  }
  promptFirstCorner(ids);
  kvedSSSetFirst(nullptr, nullptr);
  return RTERROR;
}

// Handles both ways into the command. Objects or a plain Enter converts the given ids, or asks for
// a selection if there are none; a point starts dragging the rectangle.
int CKvPlanesurfCmd::promptFirstCorner(const OdArray<OdDbObjectId>& ids) {
  ResText keywords(planesurftext::kObjectsKeyword.id, planesurftext::kObjectsKeyword.builtIn);
  if (kvedInitGet(512, keywords.loadKeyword()) != RTNORM) return RTERROR;
  ResText prompt(planesurftext::kFirstCorner.id, planesurftext::kFirstCorner.builtIn);
  double first[3] = {0, 0, 0};
  const int status = kvedGetPoint(nullptr, prompt.load(), first);
  if (status == RTKWORD) {
    wchar_t keyword[256] = {};
    kvedGetInput(keyword, 256);
    return psIsWord(keyword, L"Objects") ? convertObjects(ids) : RTKWORD;
  }
  if (status == RTNONE) return convertObjects(ids);
  if (status != RTNORM) return status;

  // The point arrives in the user coordinate system, while the jig is started with world
  // coordinates.
  double wcs[3] = {first[0], first[1], first[2]};
  kvdbUcs2Wcs(first, wcs, false);
  CJwPlanesurfJig jig(OdGePoint3d(wcs[0], wcs[1], wcs[2]));
  ResText cornerPrompt(planesurftext::kOtherCorner.id, planesurftext::kOtherCorner.builtIn);
  for (;;) {
    jig.setDispPrompt(L"%s", cornerPrompt.load());
    const KvEdJig::DragStatus drag = jig.drag();
    if (drag == KvEdJig::kNormal) {
      // A corner that fails the check leads to a new drag with the same first corner. A surface
      // that can't be built ends the command instead.
      if (jig.checkCorner() != RTNORM) continue;
      if (jig.buildSurface() != RTNORM) return RTERROR;
      // From here the surface belongs to this method until the database accepts it, which is why
      // it is deleted when no valid id comes back.
      OdDbEntity* surface = jig.takeSurface();
      const OdDbObjectId id = jwutads::postToDb(surface);
      if (id.isValid()) return RTNORM;
      delete surface;
      return RTERROR;
    }
    // Other input than a point says why and asks again, as a bad corner does.
    if (drag == KvEdJig::kOther) {
      planesurftext::print(planesurftext::kInvalidPoint);
      continue;
    }
    return RTERROR;
  }
}

// Runs one conversion from start to end: collect, create, finish, report. The failure count
// gathers objects rejected in any of these steps and is reported once.
int CKvPlanesurfCmd::convertObjects(const OdArray<OdDbObjectId>& ids) {
  int result = collectObjects(ids);
  if (result == RTNORM) {
    result = createSurfaces();
    if (!m_created.isEmpty()) finishSurfaces();
  }
  if (m_failures > 0) {
    // The plain message appears only for exactly one failure with nothing created. One failure
    // beside two new surfaces gives the counted message with 1, and three failures give it with 3.
    if (m_failures != 1 || !m_created.isEmpty()) {
      ResText text(planesurftext::kCannotConvertCount.id, planesurftext::kCannotConvertCount.builtIn);
      kvutPrintf(text.load(), m_failures);
    } else {
      planesurftext::print(planesurftext::kCannotConvert);
    }
  }
  // run() can call this twice on the same object, so the lists and the count must start empty;
  // leftovers would be converted and counted again.
  m_failures = 0;
  m_regions.clear();
  m_curves.clear();
  m_outlines.clear();
  m_created.clear();
  m_sources.clear();
  return result;
}

// Asks for a selection only if no ids were given, then sorts the objects into regions, curves and
// outlines, since createSurfaces handles each kind differently. It succeeds if at least one object
// is usable.
int CKvPlanesurfCmd::collectObjects(const OdArray<OdDbObjectId>& given) {
  OdArray<OdDbObjectId> ids = given;
  if (ids.isEmpty()) {
    for (;;) {
      RxSelectSet selection;
      selection.setRejectNonCurrentSpace(true);
      selection.setRejectPaperSpaceViewport(true);
      const int status = selection.userSelect();
      if (status == RxSelectSet::kSelNormal) {
        selection.asIdArray(ids);
        kvedSSSetFirst(nullptr, nullptr);
        break;
      }
      if (status == RxSelectSet::kSelNone || status == RxSelectSet::kSelEmpty || status == RxSelectSet::kSelError) {
        planesurftext::print(planesurftext::kNothingSelected);
        return RTERROR;
      }
      return RTCAN;
    }
  }
  for (const OdDbObjectId& id : ids) {
    // The class comes from the id, so unsuitable objects are rejected without being opened.
    OdRxClass* cls = id.objectClass();
    if (!cls || !(cls->isDerivedFrom(OdDbCurve::desc()) || cls->isDerivedFrom(OdDbTrace::desc()) ||
                  cls->isDerivedFrom(OdDbSolid::desc()) || cls->isDerivedFrom(OdDbFace::desc()) ||
                  cls->isDerivedFrom(OdDbRegion::desc()))) {
      ++m_failures;
      continue;
    }
    if (!isPlanarProfile(id)) {
      planesurftext::print(planesurftext::kNonPlanarCurve);
      // A lone object that isn't planar has just had its own message, so it isn't counted, which
      // would add the general one. Among several objects it is counted so that the total is right.
      if (ids.size() != 1) ++m_failures;
      continue;
    }
    if (cls->isDerivedFrom(OdDbRegion::desc()))
      m_regions.append(id);
    else if (cls->isDerivedFrom(OdDbCurve::desc()))
      m_curves.append(id);
    else
      m_outlines.append(id);
  }
  return m_regions.size() + m_curves.size() + m_outlines.size() > 0 ? RTNORM : RTERROR;
}

// Regions become surfaces directly, while curves and outlines are first filtered and turned into
// temporary regions. m_sources records the objects that defined a surface, because finishSurfaces
// may erase those and must leave the others.
int CKvPlanesurfCmd::createSurfaces() {
  for (const OdDbObjectId& id : m_regions) {
    OdDbEntity* entity = nullptr;
    if (oddbOpenOdDbEntity(entity, id, OdDb::kForRead) != eOk) continue;
    const OdDbObjectId surface = surfaceFromRegion(OdDbRegion::cast(entity).get());
    entity->close();
    if (surface.isValid()) {
      m_created.append(surface);
      m_sources.append(id);
    } else {
      ++m_failures;
    }
  }

  // A single curve that crosses itself says so instead of the summary.
  OdDbObjectId single;
  if (m_curves.size() + m_outlines.size() == 1) {
    if (m_curves.size() == 1) {
      bool opened = false;
      if (psIsSelfIntersecting(m_curves[0], opened)) {
        bool isCurve = false;
        planesurftext::print(isClosedCurve(m_curves[0], isCurve) ? planesurftext::kSelfIntersecting : planesurftext::kOpenCurve);
        m_curves.clear();
        // The specific message is enough if nothing else failed, so the count stays at 0 and no
        // summary follows. With two earlier failures it rises to 3, so that the summary includes
        // this curve.
        if (m_failures > 0) ++m_failures;
      } else {
        single = m_curves[0];
      }
    } else {
      single = m_outlines[0];
    }
  } else {
    // Runs backwards because removeAt shifts the later elements down; a forward loop would skip
    // the one after each removal.
    for (int i = static_cast<int>(m_curves.size()) - 1; i >= 0; --i) {
      bool opened = false;
      if (!psIsSelfIntersecting(m_curves[i], opened)) continue;
      m_curves.removeAt(i);
      ++m_failures;
    }
  }
  for (int i = static_cast<int>(m_outlines.size()) - 1; i >= 0; --i) {
    if (isConvertibleOutline(m_outlines[i])) continue;
    m_outlines.removeAt(i);
    ++m_failures;
  }

  OdArray<OdDbObjectId> all = m_outlines;
  for (const OdDbObjectId& id : m_curves) all.append(id);
  // With no curves or outlines left, the outcome rests on the surfaces already made from regions.
  if (all.isEmpty()) return m_created.isEmpty() ? RTCAN : RTNORM;

  // Closed curves and outlines bound areas of their own; open curves only
  // together.
  const unsigned sourcesBefore = m_sources.size();
  // The two arrays run in parallel: openCurves[i] is the object behind openIds[i], and the
  // boundary test below relies on that. The pointers also keep the curves open until this method
  // returns, which is before finishSurfaces may erase them.
  OdRxObjectPtrArray openCurves;
  OdArray<OdDbObjectId> openIds;
  for (const OdDbObjectId& id : all) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (entity.isNull()) continue;
    OdRxObjectPtrArray regions;
    bool isCurve = false;
    if (!entity->isKindOf(OdDbCurve::desc())) {
      // The status isn't needed: if no region results, the loop below does nothing and the object
      // is counted as not converted.
      psOutlineRegions(entity.get(), regions);
    } else if (isClosedCurve(id, isCurve)) {
      OdRxObjectPtrArray curves;
      curves.append(OdRxObjectPtr(entity.get()));
      OdDbRegion::createFromCurves(curves, regions);
    } else {
      openCurves.append(OdRxObjectPtr(entity.get()));
      openIds.append(id);
      continue;
    }
    bool made = false;
    for (OdRxObjectPtr& region : regions) {
      const OdDbObjectId surface = surfaceFromRegion(static_cast<OdDbRegion*>(region.get()));
      if (!surface.isValid()) continue;
      m_created.append(surface);
      made = true;
    }
    // A source is recorded once, however many surfaces it gave, since the failure count is worked
    // out from the number of sources.
    if (made && !psContains(m_sources, id)) m_sources.append(id);
  }
  bool openMade = false;
  if (!openCurves.isEmpty()) {
    OdRxObjectPtrArray regions;
    // All the open curves go in together, because lines that bound nothing alone can form a loop,
    // such as four lines making a rectangle.
    if (OdDbRegion::createFromCurves(openCurves, regions) == eOk) {
      for (OdRxObjectPtr& region : regions) {
        const OdDbObjectId surface = surfaceFromRegion(static_cast<OdDbRegion*>(region.get()));
        if (!surface.isValid()) continue;
        m_created.append(surface);
        openMade = true;
      }
    }
    // Only the curves a surface is bounded by defined it; the others stay
    // and are counted as not converted.
    if (openMade)
      for (unsigned i = 0; i < openIds.size(); ++i)
        if (psBoundsARegion(static_cast<const OdDbCurve*>(openCurves[i].get()), regions) &&
            !psContains(m_sources, openIds[i]))
          m_sources.append(openIds[i]);
  }
  // Counts only the curves and outlines that gave a surface; sources recorded earlier for regions
  // lie below the starting size.
  const int made = static_cast<int>(m_sources.size() - sourcesBefore);
  // A lone object that gave nothing gets the most specific reason available. The count rises
  // beside such a message only if there were earlier failures, while an object without a message
  // of its own is always counted.
  if (made == 0 && single.isValid()) {
    bool isCurve = false;
    if (!isClosedCurve(single, isCurve)) {
      if (isCurve) {
        planesurftext::print(planesurftext::kOpenCurve);
        if (m_failures > 0) ++m_failures;
      } else {
        ++m_failures;
      }
    } else {
      bool opened = false;
      if (psIsSelfIntersecting(single, opened)) {
        planesurftext::print(planesurftext::kSelfIntersecting);
        if (m_failures > 0) ++m_failures;
      } else {
        ++m_failures;
      }
    }
  } else {
    // Whatever wasn't recorded as a source has failed: five objects with three converted add 2.
    m_failures += static_cast<int>(all.size()) - made;
  }
  return m_created.isEmpty() ? RTERROR : RTNORM;
}

// Decides what happens to the source objects once surfaces exist. They are handled as the
// secondary objects of the shared creation settings, so only that one of the three answers is
// used.
int CKvPlanesurfCmd::finishSurfaces() {
  SurfaceCreateSettings settings;
  settings.m_hasPrimary = false;
  settings.m_hasSecondary = true;
  settings.m_noPrompt = false;
  settings.readSystemVariables(false, true, true);
  if (m_surfaceAssociativity == 1) {
    OdArray<OdDbObjectId> curves;
    // Only curves are collected here; regions and outlines among the sources are left out.
    for (const OdDbObjectId& id : m_sources) {
      OdRxClass* cls = id.objectClass();
      if (cls && cls->isDerivedFrom(OdDbCurve::desc())) curves.append(id);
    }
    kvedDrawOrderInherit(OdDbObjectId(), curves, 2);
  }
  bool deletePrimary = false, deleteSecondary = false, deleteOthers = false;
  const int status = settings.decideDeletion(deletePrimary, deleteSecondary, deleteOthers);
  if (status == RTNORM) {
    if (deleteSecondary) eraseEntities(m_sources);
  } else {
    // If the decision doesn't end normally, the new surfaces are erased and the sources kept, so
    // the drawing has neither duplicates nor losses.
    eraseEntities(m_created);
  }
  return status;
}

// False means either open or impossible to open. isCurve is set from the class before opening, so
// it is valid in both cases and lets the caller tell an open curve from an outline.
bool CKvPlanesurfCmd::isClosedCurve(const OdDbObjectId& id, bool& isCurve) {
  OdRxClass* cls = id.objectClass();
  isCurve = cls && cls->isDerivedFrom(OdDbCurve::desc());
  OdDbEntity* entity = nullptr;
  if (oddbOpenOdDbEntity(entity, id, OdDb::kForRead) != eOk) return false;
  OdDbCurve* curve = OdDbCurve::cast(entity).get();
  const bool closed = curve && curve->isClosed();
  entity->close();
  return closed;
}

// Tests only 3D polylines, faces and splines; other kinds pass without being opened. An object
// that can't be opened passes too, leaving the later steps to reject it.
bool CKvPlanesurfCmd::isPlanarProfile(const OdDbObjectId& id) {
  OdRxClass* cls = id.objectClass();
  if (!cls || !(cls->isDerivedFrom(OdDb3dPolyline::desc()) || cls->isDerivedFrom(OdDbFace::desc()) ||
                cls->isDerivedFrom(OdDbSpline::desc())))
    return true;
  OdDbEntity* entity = nullptr;
  if (oddbOpenOdDbEntity(entity, id, OdDb::kForRead) != eOk) return true;
  bool planar = entity->isPlanar();
  if (!planar && entity->isKindOf(OdDbFace::desc())) {
    // A face reported as not planar gets a second test on its distinct corners, because corners
    // may coincide. A triangle stored with its last corner repeated has three distinct points,
    // which always share a plane. Four need the coplanarity test, and a single point is refused.
    OdArray<OdGePoint3d> distinct;
    for (OdUInt16 i = 0; i < 4; ++i) {
      OdGePoint3d point;
      static_cast<OdDbFace*>(entity)->getVertexAt(i, point);
      bool seen = false;
      for (const OdGePoint3d& each : distinct) seen = seen || each.isEqualTo(point);
      if (!seen) distinct.append(point);
    }
    planar = distinct.size() == 1 ? false : distinct.size() == 4 ? arePointsCoplanar(distinct) : true;
  }
  entity->close();
  return planar;
}

// A trial run of the region building that createSurfaces repeats later; the regions made here are
// dropped. Exactly one is required, so each accepted outline stands for one surface.
bool CKvPlanesurfCmd::isConvertibleOutline(const OdDbObjectId& id) {
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
  if (entity.isNull()) return false;
  OdRxObjectPtrArray regions;
  return psOutlineRegions(entity.get(), regions) == eOk && regions.size() == 1;
}

// Returns a null id on any failure, including a null region from a failed cast. The new surface is
// deleted unless the database took it; the region stays with the caller.
OdDbObjectId CKvPlanesurfCmd::surfaceFromRegion(OdDbRegion* region) {
  if (!region) return OdDbObjectId();
  OdDbEntity* surface = new OdDbPlaneSurface;
  if (static_cast<OdDbPlaneSurface*>(surface)->createFromRegion(region) != eOk) {
    delete surface;
    return OdDbObjectId();
  }
  const OdDbObjectId id = jwutads::postToDb(surface);
  if (!id.isValid()) delete surface;
  return id;
}
