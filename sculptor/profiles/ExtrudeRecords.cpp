#include <sculptor/profiles/ExtrudeRecords.h>

#include <drawing/DbEntity.h>

void releaseExtrudeProfile(ExtrudeProfileRecord* profile) {
  if (!profile) return;
  if (OdDbEntity* entity = profile->entity) {
    if (profile->owned && entity->objectId().isNull())
      delete entity;
    else
      entity->close();
  }
  delete profile;
}

void releaseExtrudeObject(ExtrudeObjectRecord* object) {
  if (!object) return;
  for (ExtrudeProfileRecord* profile : object->profiles) releaseExtrudeProfile(profile);
  delete object;
}
