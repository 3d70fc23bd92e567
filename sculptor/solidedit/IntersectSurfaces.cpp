// INTERSECT's surface path: surfaces intersected with each other, with the
// solids' common volume or with the regions' common area.
#include <sculptor/solidedit/IntersectCommand.h>

#include <sculptor/frame/surfaces/EraseEntities.h>

#include <kitbase/utils/CurrentDocumentDatabase.h>
#include <spacekit/ThrDimenComnFun.h>

#include <host/StatusCodes.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbPlaneSurface.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSurface.h>

namespace {

// A null pointer counts as no surface, so callers can test result entries without checking them
// first.
bool isSurfacePiece(const OdDbEntityPtr& entity) { return !entity.isNull() && entity->isKindOf(OdDbSurface::desc()); }

// Appends a temporary object to the current space and closes it there.
void post(const OdDbEntityPtr& entity) {
  // Null entities and a missing database are passed over silently. surfaceStep and surfacePath
  // rely on this when they hand over a result that was never made.
  OdDbDatabase* database = kitbase::currentDocumentDatabase();
  if (!database || entity.isNull())
    return;
  OdDbBlockTableRecord* space = nullptr;
  if (oddbOpenObject(space, database->currentSpaceId(), OdDb::kForWrite) != eOk)
    return;
  OdDbObjectId id;
  // Whether made by the class factory or with new, it is closed here.
  if (space->appendOdDbEntity(id, entity.get()) == eOk)
    entity->close();
  space->close();
}

// The surface's faces as regions, united into one; null when it has none
// or they do not unite.
OdDbRegionPtr unitedRegion(OdDbSurface* surface) {
  // The first converted face becomes the accumulator and the others are united into it. If the
  // first is not a region the cast gives null, the loop never runs and null is returned.
  OdArray<OdDbEntityPtr> regions;
  if (surface->convertToRegion(regions) != eOk || regions.isEmpty())
    return OdDbRegionPtr();
  OdDbRegionPtr first = OdDbRegion::cast(regions[0].get());
  for (unsigned i = 1; i < regions.length() && !first.isNull(); ++i) {
    OdDbRegionPtr other = OdDbRegion::cast(regions[i].get());
    if (other.isNull() || first->booleanOper(OdDb::kBoolUnite, other.get()) != eOk)
      return OdDbRegionPtr();
  }
  return first;
}

// A plane surface of the region, with the isoline densities.
OdDbEntityPtr planeSurfaceOf(OdDbRegion* region, const OdDbEntity* propertiesFrom, OdUInt16 u, OdUInt16 v) {
  // The region supplies only the shape; properties and isoline densities come from the surface
  // being replaced, so the new object looks like it.
  OdDbPlaneSurfacePtr plane = OdDbPlaneSurface::createObject();
  if (plane->createFromRegion(region) != eOk)
    return OdDbEntityPtr();
  plane->setPropertiesFrom(propertiesFrom);
  plane->setUIsolineDensity(u);
  plane->setVIsolineDensity(v);
  return plane;
}

// The class is read from the object id, so the surface does not have to be opened. surfaceStep can
// therefore ask while it holds the first surface open for write.
bool isPlaneSurface(const OdDbObjectId& id) {
  OdRxClass* type = id.objectClass();
  return type && type->isDerivedFrom(OdDbPlaneSurface::desc());
}

}  // namespace

// ---- the running surface ----

OdDbSurface* CJwIntersectCmd::Running::get() const {
  // Both setters release first, so at most one of the two holders is set. Null means that nothing
  // is held.
  return m_drawing ? m_drawing : static_cast<OdDbSurface*>(m_temporary.get());
}

void CJwIntersectCmd::Running::setDrawing(OdDbSurface* surface) {
  release(false);
  m_drawing = surface;
}

void CJwIntersectCmd::Running::setTemporary(const OdDbEntityPtr& surface) {
  release(false);
  m_temporary = surface;
}

// Only an opened drawing surface is erased or closed; a temporary is merely dropped, whatever the
// flag says. The pointer is nulled afterwards, so a second release does nothing.
void CJwIntersectCmd::Running::release(bool erase) {
  if (m_drawing) {
    OdDbEntity* entity = m_drawing;
    CJwThrDimenComnFun::deleteOrCloseEntity(entity, erase);
    m_drawing = nullptr;
  }
  m_temporary = OdDbEntityPtr();
}

// ---- the path ----

bool CJwIntersectCmd::trial(Running& running, bool withSurfaces, bool& single, OdArray<OdDbEntityPtr>& pieces) {
  // A dry run: it intersects the running surface with each other object in turn, posting and
  // erasing nothing. True with single set means each step left exactly one surface, now held in
  // running. True with single cleared means a step gave none, several or a non-surface; its output
  // is in pieces and later objects are not tried. False means an open or a boolean failed, with
  // running released.
  single = true;
  pieces.clear();
  const OdArray<OdDbObjectId>& others = withSurfaces ? m_surfaces : m_solids;
  // Surface 0 is already the running one, so the surfaces start at 1 while the solids start at 0.
  // With a single surface the loop does not run and the drawing surface stays in running.
  for (unsigned i = withSurfaces ? 1 : 0; i < others.length(); ++i) {
    OdDbEntity* other = nullptr;
    if (!running.get() || oddbOpenObject(other, others[i], OdDb::kForRead) != eOk) {
      running.release(false);
      return false;
    }
    OdArray<OdDbEntityPtr> result;
    // This status stands when the object is neither a surface nor a solid, and then ends the trial
    // as a failure.
    OdResult status = eInvalidInput;
    if (OdDbSurface* surface = OdDbSurface::cast(other).get())
      status = running.get()->booleanIntersect(surface, result);
    else if (OdDb3dSolid* solid = OdDb3dSolid::cast(other).get())
      status = running.get()->booleanIntersect(solid, result);
    running.release(false);
    other->close();
    if (status != eOk)
      return false;
    if (result.length() == 1 && isSurfacePiece(result[0])) {
      running.setTemporary(result[0]);
      continue;
    }
    pieces = result;
    single = false;
    return true;
  }
  return true;
}

// Repeats the surface intersection for real: sources that were used are erased, and the outcome is
// either posted or handed to kept. The caller must have released its own hold on the first
// surface, which is opened for write again here.
void CJwIntersectCmd::surfaceStep(StepMode mode, Running* kept) {
  OdDbSurface* first = nullptr;
  if (oddbOpenObject(first, m_surfaces[0], OdDb::kForWrite) != eOk)
    return;
  bool allPlane = m_surfaces.length() > 1;
  for (const OdDbObjectId& id : m_surfaces)
    allPlane = allPlane && isPlaneSurface(id);
  // Densities and a clone are taken now because first may be erased, closed and nulled in the
  // loop, while the plane surface built at the end still needs them.
  const OdUInt16 u = first->uIsolineDensity();
  const OdUInt16 v = first->vIsolineDensity();
  OdDbEntityPtr propertiesFrom = OdDbEntity::cast(first->clone().get());
  OdArray<OdDbEntityPtr> pieces;
  for (unsigned i = 1; i < m_surfaces.length(); ++i) {
    OdDbSurface* further = nullptr;
    if (oddbOpenObject(further, m_surfaces[i], OdDb::kForWrite) != eOk) {
      if (first)
        first->close();
      return;
    }
    if (pieces.isEmpty()) {
      // This happens when a later step succeeded but produced nothing: pieces is empty and first
      // is already gone. The remaining surfaces are closed unchanged.
      if (!first) {
        further->close();
        continue;
      }
      OdArray<OdDbEntityPtr> result;
      first->booleanIntersect(further, result);
      if (result.isEmpty()) {
        // Nothing in common: both stay as they were.
        further->close();
        continue;
      }
      // From here on the pieces stand in for both sources. With surfaces A, B and C, A and B are
      // erased once they yield pieces, and each piece is then intersected with C.
      pieces = result;
      further->erase();
      further->close();
      first->erase();
      first->close();
      first = nullptr;
      continue;
    }
    OdArray<OdDbEntityPtr> produced;
    bool any = false;
    for (const OdDbEntityPtr& piece : pieces) {
      OdDbSurfacePtr surface = OdDbSurface::cast(piece.get());
      if (surface.isNull())
        continue;
      OdArray<OdDbEntityPtr> result;
      if (surface->booleanIntersect(further, result) == eOk) {
        any = true;
        produced.append(result);
      }
    }
    // If no piece could be intersected, the earlier pieces and the further surface both stay. One
    // success is enough to replace the pieces and erase the surface.
    if (any) {
      pieces = produced;
      further->erase();
    }
    further->close();
  }

  // Curves where plane surfaces only cross stay curves.
  bool allSurfaces = !pieces.isEmpty();
  for (const OdDbEntityPtr& piece : pieces)
    allSurfaces = allSurfaces && isSurfacePiece(piece);
  OdDbEntityPtr result;
  // Pieces of plane surfaces are merged through regions, so several faces end as one plane
  // surface. A piece that gives no region is left out of the union.
  if (allPlane && allSurfaces) {
    OdDbRegionPtr joined;
    for (const OdDbEntityPtr& piece : pieces) {
      OdDbSurfacePtr surface = OdDbSurface::cast(piece.get());
      OdDbRegionPtr region = surface.isNull() ? OdDbRegionPtr() : unitedRegion(surface.get());
      if (region.isNull())
        continue;
      if (joined.isNull())
        joined = region;
      else
        joined->booleanOper(OdDb::kBoolUnite, region.get());
    }
    if (!joined.isNull())
      result = planeSurfaceOf(joined.get(), propertiesFrom.get(), u, v);
    pieces.clear();
    if (mode == StepMode::kPosting)
      post(result);
    else if (kept && !result.isNull())
      kept->setTemporary(result);
  } else if (mode == StepMode::kPosting) {
    for (const OdDbEntityPtr& piece : pieces)
      post(piece);
  } else if (kept) {
    if (!pieces.isEmpty()) {
      if (isSurfacePiece(pieces[0]))
        kept->setTemporary(pieces[0]);
    } else if (first) {
      // Nothing was consumed, so the drawing surface itself is handed over, along with the duty to
      // close it. Nulling first prevents a second close below.
      kept->setDrawing(first);
      first = nullptr;
    }
  }
  pieces.clear();
  if (first)
    first->close();
}

// Intersects clones of the regions, leaving the drawing's own untouched, and cuts the running
// surface with the common area. A single surface comes back in result with pieces emptied;
// otherwise pieces holds the outcome and result is null.
bool CJwIntersectCmd::combineWithRegions(Running& running, OdDbEntityPtr& result, OdArray<OdDbEntityPtr>& pieces) {
  result = OdDbEntityPtr();
  pieces.clear();
  if (!running.get() || m_regions.isEmpty())
    return false;
  OdDbRegionPtr common;
  for (const OdDbObjectId& id : m_regions) {
    OdDbRegion* region = nullptr;
    if (oddbOpenObject(region, id, OdDb::kForRead) != eOk)
      return false;
    OdDbRegionPtr copy = OdDbRegion::cast(region->clone().get());
    region->close();
    if (copy.isNull())
      return false;
    if (common.isNull()) {
      common = copy;
      continue;
    }
    if (common->booleanOper(OdDb::kBoolIntersect, copy.get()) != eOk)
      return false;
    // The arrow asks the region itself whether anything is left of it, not whether the pointer is
    // null. Regions without common area end the attempt.
    if (common->isNull()) {
      running.release(false);
      return false;
    }
  }
  OdDbSurface* surface = running.get();
  const OdUInt16 u = surface->uIsolineDensity();
  const OdUInt16 v = surface->vIsolineDensity();
  const OdResult status = surface->createInterferenceObjects(pieces, common.get(), 0);
  // The clone has to be made before the release, after which surface may no longer be used.
  OdDbEntityPtr propertiesFrom = OdDbEntity::cast(surface->clone().get());
  running.release(false);
  if (status != eOk)
    return false;
  if (pieces.length() != 1 || !isSurfacePiece(pieces[0]))
    return true;
  OdDbSurfacePtr piece = OdDbSurface::cast(pieces[0].get());
  if (isPlaneSurface(m_surfaces[0])) {
    OdDbRegionPtr region = unitedRegion(piece.get());
    result = region.isNull() ? OdDbEntityPtr() : planeSurfaceOf(region.get(), propertiesFrom.get(), u, v);
  } else {
    piece->setUIsolineDensity(u);
    piece->setVIsolineDensity(v);
    result = piece;
  }
  pieces.clear();
  return true;
}

// The surfaces are tried against each other first, and that outcome together with the presence of
// solids and regions picks the branch. Since the trial changes nothing in the drawing, a failure
// here can return with the drawing as it was.
int CJwIntersectCmd::surfacePath() {
  Running running;
  OdDbSurface* firstSurface = nullptr;
  if (oddbOpenObject(firstSurface, m_surfaces[0], OdDb::kForWrite) != eOk)
    return RTCAN;
  running.setDrawing(firstSurface);
  bool single = true;
  OdArray<OdDbEntityPtr> pieces;
  if (!trial(running, true, single, pieces))
    return RTCAN;

  // The surfaces have no single common surface to combine further, so they are settled among
  // themselves and the solids and regions go their own way.
  if (!single) {
    pieces.clear();
    running.release(false);
    surfaceStep(StepMode::kPosting, nullptr);
    solidAndRegionPath();
    return RTNORM;
  }
  if (m_solids.isEmpty() && m_regions.isEmpty()) {
    running.release(false);
    surfaceStep(StepMode::kPosting, nullptr);
    return RTNORM;
  }
  if (m_regions.isEmpty()) {
    if (!allSolidsInterfere())
      return RTCAN;
    if (!trial(running, false, single, pieces))
      return RTCAN;
    // The second trial only showed that the solids can be combined with the surface. Its hold must
    // end before surfaceStep reopens the first surface.
    running.release(false);
    pieces.clear();
    OdDb3dSolid* solid = intersectSolids();
    Running kept;
    surfaceStep(StepMode::kKeeping, &kept);
    OdArray<OdDbEntityPtr> objects;
    OdDbEntity* solidEntity = solid;
    const bool made = solid && kept.get() && kept.get()->createInterferenceObjects(objects, solid, 0) == eOk;
    if (made) {
      for (const OdDbEntityPtr& object : objects)
        post(object);
    }
    // One flag settles both sources: the common solid and a kept drawing surface are erased if the
    // interference objects were made, and otherwise only closed.
    if (solidEntity)
      CJwThrDimenComnFun::deleteOrCloseEntity(solidEntity, made);
    kept.release(made);
    return RTNORM;
  }

  OdDbEntityPtr result;
  if (m_solids.isEmpty()) {
    if (!combineWithRegions(running, result, pieces))
      return RTCAN;
    post(result);
    for (const OdDbEntityPtr& piece : pieces)
      post(piece);
    // The sources go only after the results are posted, so an earlier failure leaves them in
    // place.
    eraseEntities(m_surfaces);
    eraseEntities(m_regions);
    return RTNORM;
  }
  if (!allSolidsInterfere() || !trial(running, false, single, pieces)) {
    running.release(false);
    return RTNORM;
  }
  if (!single) {
    running.release(false);
    pieces.clear();
    intersectRegions();
    return RTNORM;
  }
  if (!combineWithRegions(running, result, pieces))
    return RTCAN;
  // Only a single result takes the current colour; separate pieces are posted as they came.
  if (!result.isNull()) {
    if (OdDbDatabase* database = kitbase::currentDocumentDatabase())
      result->setColor(database->cecolor(), true);
  }
  post(result);
  for (const OdDbEntityPtr& piece : pieces)
    post(piece);
  eraseEntities(m_solids);
  eraseEntities(m_surfaces);
  eraseEntities(m_regions);
  return RTNORM;
}
