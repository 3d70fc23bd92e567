#include <kitbase/utils/ObjectReactors.h>

#include <host/DbObjectUtils.h>
#include <host/StatusCodes.h>
#include <drawing/DbDimAssoc.h>
#include <drawing/DbObjectReactor.h>

namespace {

OdDbObjectIdArray persistentReactorsOf(const OdArray<void*>* reactors) {
  OdDbObjectIdArray ids;
  if (reactors) {
    for (void* reactor : *reactors) {
      if (kvdbIsPersistentReactor(reactor))
        ids.append(kvdbPersistentReactorObjectId(reactor));
    }
  }
  return ids;
}

}  // namespace

namespace jwutads {

int saveObjReactors(OdDbObject* target, const OdArray<void*>* reactors) {
  if (!target || !reactors)
    return RTNORM;
  for (void* reactor : *reactors) {
    if (kvdbIsPersistentReactor(reactor)) {
      target->addPersistentReactor(kvdbPersistentReactorObjectId(reactor));
      continue;
    }
    auto* object = static_cast<OdRxObject*>(reactor);
    if (object && object->isKindOf(OdDbObjectReactor::desc()))
      target->addReactor(static_cast<OdDbObjectReactor*>(object));
  }
  return RTNORM;
}

int removeObjReactor(OdArray<OdDbObjectId> ids) {
  for (const OdDbObjectId& id : ids) {
    OdDbObject* object = nullptr;
    if (oddbOpenObject(object, id, OdDb::kForWrite) != eOk)
      continue;
    // The list changes as reactors go: collect first, then remove.
    OdDbObjectIdArray persistent = persistentReactorsOf(object->reactors());
    for (const OdDbObjectId& reactorId : persistent) {
      if (object->hasPersistentReactor(reactorId))
        object->removePersistentReactor(reactorId);
    }
    object->close();
  }
  return RTNORM;
}

int updateObjReactors(const OdDbObjectId& id) {
  OdDbObject* object = nullptr;
  if (oddbOpenObject(object, id, OdDb::kForRead, true) != eOk)
    return RTERROR;
  const OdArray<void*>* reactors = object->reactors();
  if (!reactors || reactors->isEmpty()) {
    object->close();
    return RTNONE;
  }
  for (const OdDbObjectId& reactorId : persistentReactorsOf(reactors)) {
    OdDbObject* reactor = nullptr;
    if (oddbOpenObject(reactor, reactorId, OdDb::kForWrite) != eOk)
      continue;
    if (reactor->isKindOf(OdDbDimAssoc::desc()))
      static_cast<OdDbDimAssoc*>(reactor)->updateDimension(true, false);
    reactor->close();
  }
  object->close();
  return RTNORM;
}

}  // namespace jwutads
