// Procedural surfaces replaced by NURBS surfaces while SURFACEMODELINGMODE
// asks for them: all new surfaces in the drawing and the source erased, or
// nothing changed.
#include <sculptor/frame/surfaces/SurfaceCreateSettings.h>

#include <sculptor/frame/surfaces/EraseEntities.h>

#include <kitbase/utils/PostToDb.h>

#include <drawing/DbNurbSurface.h>
#include <drawing/DbSurface.h>
#include <drawing/RxClass.h>

bool SurfaceCreateSettings::convertToNurbs(OdDbObjectId surfaceId, OdArray<OdDbObjectId>& newIds) const {
  if (m_surfaceModelingMode != 1 || !surfaceId.isValid()) return false;
  const OdRxClass* surfaceClass = surfaceId.objectClass();
  if (!surfaceClass) return false;
  if (surfaceClass->isDerivedFrom(OdDbNurbSurface::desc())) return true;
  if (!surfaceClass->isDerivedFrom(OdDbSurface::desc())) return false;

  OdDbSurface* surface = nullptr;
  if (oddbOpenObject(surface, surfaceId, OdDb::kForRead) != eOk || !surface) return false;
  if (surface->upgradeOpen() != eOk) {
    surface->close();
    return false;
  }
  OdDbNurbSurfaceArray converted;
  if (surface->convertToNurbSurface(converted) != eOk || converted.isEmpty()) {
    surface->close();
    return false;
  }

  OdArray<OdDbObjectId> posted;
  bool allPosted = true;
  for (OdDbNurbSurfacePtr& nurbs : converted) {
    nurbs->setPropertiesFrom(surface, true);
    // Appended open; letting our smart pointer go closes it, or frees it
    // when it did not get into the drawing.
    OdDbEntity* entity = nurbs.get();
    const OdDbObjectId id = jwutads::postToDb(entity, nullptr, nullptr, false);
    nurbs = nullptr;
    if (id.isValid())
      posted.append(id);
    else
      allPosted = false;
  }

  if (allPosted) {
    surface->erase(true);
    newIds = posted;
  } else {
    eraseEntities(posted);
    newIds.clear();
  }
  surface->close();
  return allPosted;
}
