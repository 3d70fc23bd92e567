// Entities in CJwThrDimenComnFun: solid history, bounding boxes, the lock
// and working-set test, closing or deleting.
#include <spacekit/ThrDimenComnFun.h>

#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbEntity.h>
#include <drawing/GeExtents3d.h>

void CJwThrDimenComnFun::setSoildHistory(OdDbEntity*& entity) {
  // The class test is what makes the static_cast below valid.
  if (!entity || !entity->isKindOf(OdDb3dSolid::desc())) return;
  OdDb3dSolid* solid = static_cast<OdDb3dSolid*>(entity);
  // The initial values are the fallbacks for unreadable variables: 0 here and 1 for SHOWHIST,
  // which switch both recording and showing off.
  short solidHistory = 0;
  jwutads::getVar(L"SOLIDHIST", solidHistory, true);
  short showHistory = 1;
  jwutads::getVar(L"SHOWHIST", showHistory, true);
  solid->setRecordHistory(solidHistory == 1);
  solid->setShowHistory(showHistory == 2);
}

bool CJwThrDimenComnFun::getBoundBox(OdDbEntity*& entity, OdGePoint3d& min, OdGePoint3d& max) {
  if (!entity) return false;
  // An entity without extents leaves the box as it starts: callers take
  // that for "nothing there".
  OdGeExtents3d extents(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
  entity->getGeomExtents(extents);
  min = extents.minPoint();
  max = extents.maxPoint();
  // True does not prove that extents were found. A caller can tell by the inverted box, where
  // min.x 1e20 is greater than max.x -1e20.
  return true;
}

bool CJwThrDimenComnFun::getBoundBox(const OdDbObjectId& id, OdGePoint3d& min, OdGePoint3d& max) {
  if (id.isNull()) return false;
  OdDbEntity* entity = nullptr;
  if (oddbOpenObject(entity, id, OdDb::kForRead) != eOk) return false;
  // The result is kept so that the entity is closed on either outcome before returning.
  const bool found = getBoundBox(entity, min, max);
  entity->close();
  return found;
}

bool CJwThrDimenComnFun::isObjectCouldGetInfo(const OdDbObjectId& id) {
  // The lock is tested first, so an object that fails both tests prints only the layer message.
  if (jwutads::isObjLocked(id, 0)) {
    kvutPrintf(L"%s", ResText(3011, L"\n该对象在锁定的图层上。").load());
    return false;
  }
  // Membership in the working set counts only during a reference edit; otherwise an unlocked
  // object passes.
  if (jwutads::isRefEditting() && !jwutads::isObjInWorkset(id, 1)) {
    kvutPrintf(L"%s", ResText(6418, L"\n此对象不在工作集中。").load());
    return false;
  }
  return true;
}

void CJwThrDimenComnFun::deleteOrCloseEntity(OdDbEntity*& entity, bool erase) {
  if (!entity) return;
  // A non-null id means the database holds the entity, so it may only be closed, and erased while
  // still open. Without an id it is deleted whatever erase says.
  if (!entity->objectId().isNull()) {
    if (erase) entity->erase(true);
    entity->close();
  } else {
    delete entity;
  }
  entity = nullptr;
}
