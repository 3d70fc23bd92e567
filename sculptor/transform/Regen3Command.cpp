#include <sculptor/transform/Regen3Command.h>

#include <kitbase/utils/CurrentDocumentDatabase.h>

#include <host/StatusCodes.h>
#include <host/Viewports.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbSurface.h>

RX_DEFINE_COMMAND_DESC(CKvRegen3Cmd)

namespace {

// What the host's regeneration rebuilds: the display of the objects.
constexpr unsigned long kRegenFlags = 0xD;

}  // namespace

int CKvRegen3Cmd::execute() {
  OdDbDatabase* database = kitbase::currentDocumentDatabase();
  if (!database) return RTERROR;
  OdArray<OdDbObjectId> bodies;
  OdDbBlockTableRecord* space = nullptr;
  if (oddbOpenObject(space, database->currentSpaceId(), OdDb::kForRead) == eOk) {
    for (OdDbObjectIteratorPtr it = space->newIterator(true, true); !it->done(); it->step()) {
      OdDbEntity* entity = nullptr;
      if (it->getEntity(entity, OdDb::kForRead) != eOk) continue;
      if (entity->isKindOf(OdDb3dSolid::desc()) || entity->isKindOf(OdDbSurface::desc()))
        bodies.append(it->objectId());
      entity->close();
    }
    space->close();
  }
  if (bodies.isEmpty()) return RTERROR;
  return kvedPostRegen(kRegenFlags, bodies, 0) ? RTNORM : RTERROR;
}
