// The modeler's run-time classes, registered as the library loads (after
// the database library it links, whose classes are their parents), so that
// a drawing's reader can make them by their DXF names. Parents come first.
#include <drawing/Db3dSolid.h>
#include <drawing/DbBody.h>
#include <drawing/DbExtrudedSurface.h>
#include <drawing/DbLoftedSurface.h>
#include <drawing/DbNurbSurface.h>
#include <drawing/DbPlaneSurface.h>
#include <drawing/DbRegion.h>
#include <drawing/DbRevolvedSurface.h>
#include <drawing/DbSection.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/DbSweptSurface.h>

namespace {

void registerModelerClasses() {
  OdDb3dSolid::rxInit();
  OdDbSubDMesh::rxInit();
  OdDbRegion::rxInit();
  OdDbSurface::rxInit();
  OdDbPlaneSurface::rxInit();
  OdDbExtrudedSurface::rxInit();
  OdDbSweptSurface::rxInit();
  OdDbRevolvedSurface::rxInit();
  OdDbLoftedSurface::rxInit();
  OdDbNurbSurface::rxInit();
  OdDbSection::rxInit();
  OdDbSectionSettings::rxInit();
  OdDbSectionManager::rxInit();
  OdDbBody::rxInit();
}

[[maybe_unused]] const bool g_registeredAtLoad = (registerModelerClasses(), true);

}  // namespace
