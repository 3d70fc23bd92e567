/*
 * Erases the listed entities one at a time, closing each after its erase so that none stays open.
 */
#include <sculptor/frame/surfaces/EraseEntities.h>

#include <drawing/DbEntity.h>

void eraseEntities(const OdArray<OdDbObjectId>& ids) {
  for (const OdDbObjectId& id : ids) {
    OdDbEntity* entity = nullptr;
    if (oddbOpenOdDbEntity(entity, id, OdDb::kForWrite) != eOk || !entity) continue;
    entity->erase(true);
    entity->close();
  }
}
