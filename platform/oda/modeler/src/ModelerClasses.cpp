// The modeler's run-time classes, registered as the library loads (after
// the database library it links, whose classes are their parents), so that
// a drawing's reader can make them by their DXF names.
#include <oda/Db3dSolid.h>
#include <oda/DbSubDMesh.h>

namespace {

void registerModelerClasses() {
  OdDb3dSolid::rxInit();
  OdDbSubDMesh::rxInit();
}

[[maybe_unused]] const bool g_registeredAtLoad = (registerModelerClasses(), true);

}  // namespace
