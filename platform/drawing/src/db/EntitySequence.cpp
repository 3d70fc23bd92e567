/*
 * Keeps an entity's followers in one of two states. While the owner is in a database they are
 * known by id, with the sequence end held apart from the members; before that, they wait as smart
 * pointers. Joining a database turns the waiting ones into ids, and copying fills whichever state
 * the owner is in. Paths that add members finish with complete(), which supplies the sequence end.
 */
#include "EntitySequence.h"

#include "DatabaseImpl.h"
#include "DbStub.h"
#include "ObjectAccess.h"

#include <drawing/DbFiler.h>
#include <drawing/DbVertex.h>

namespace oddb {
namespace {

// Reads the stub directly without opening the object, so erased objects and objects open elsewhere
// are found too. Null when the id has no stub or its stub no object.
OdDbObject* sequencedObject(const OdDbObjectId& id) {
  const OdDbStub* stub = id;
  return stub ? stub->object : nullptr;
}

}  // namespace

void EntitySequence::attach(const OdDbObjectId& id) {
  const OdDbObject* object = sequencedObject(id);
  if (!object)
    return;
  if (object->isKindOf(OdDbSequenceEnd::desc()))
    m_end = id;
  else
    m_ids.append(id);
}

// Returns a null id when there is no database or it refuses the entity; ownerAdded and copyFrom
// then leave that member out.
OdDbObjectId EntitySequence::addOwned(OdDbEntity* entity) {
  OdDbObjectId id;
  OdDbDatabaseImpl* database = OdDbObjectAccess::databaseImpl(m_owner);
  const bool managed = OdDbObjectAccess::isManagedByReferences(entity);
  if (!database || database->add(entity, m_owner->objectId(), OdDbHandle(), id) != eOk)
    return OdDbObjectId();
  // An object of the class factory closes with its last smart pointer.
  if (!managed)
    entity->close();
  return id;
}

void EntitySequence::complete() {
  // Does nothing without members, with an end already present or outside a database. That lets
  // append call it after each member: the first call makes the end, later ones find it.
  if (m_ids.isEmpty() || sequencedObject(m_end) || !m_owner->isDBRO())
    return;
  OdDbSequenceEndPtr end = OdDbSequenceEnd::createObject();
  {
    // The file reader completes owners that are not open.
    OdDbInternalRead reading(m_owner->isReadEnabled() ? nullptr : m_owner);
    end->setPropertiesFrom(m_owner);
  }
  OdDbObjectAccess::prepareChange(m_owner);
  m_end = addOwned(end.get());
}

OdDbObjectId EntitySequence::append(OdDbEntity* entity) {
  if (!m_owner->isDBRO()) {
    m_held.append(OdDbEntityPtr(entity));
    return OdDbObjectId();
  }
  // It joins open for write, as an entity appended to a block does.
  OdDbObjectId id;
  OdDbDatabaseImpl* database = OdDbObjectAccess::databaseImpl(m_owner);
  if (!database || database->add(entity, m_owner->objectId(), OdDbHandle(), id) != eOk)
    return OdDbObjectId();
  // Comes after the add has succeeded and before the list changes, so a refused entity leaves the
  // owner as it was.
  OdDbObjectAccess::prepareChange(m_owner);
  m_ids.append(id);
  complete();
  return id;
}

bool EntitySequence::hasMembers() const {
  for (const OdDbObjectId& id : m_ids) {
    if (id.isValid() && !id.isErased())
      return true;
  }
  for (const OdDbEntityPtr& held : m_held) {
    if (!held->isErased())
      return true;
  }
  return false;
}

OdDbObjectIdArray EntitySequence::filedAfter() const {
  // Without members the owner says none follow (no 66): no SEQEND either.
  if (!hasMembers())
    return OdDbObjectIdArray();
  // One live member is enough to file the whole list, ids of erased members included.
  OdDbObjectIdArray ids = m_ids;
  if (!m_end.isNull())
    ids.append(m_end);
  return ids;
}

void EntitySequence::ownerErased(bool erasing) {
  OdDbObjectIdArray owned = m_ids;
  // The end may be null here; sequencedObject then gives null and the loop passes over it.
  owned.append(m_end);
  for (const OdDbObjectId& id : owned) {
    if (OdDbObject* object = sequencedObject(id))
      OdDbObjectAccess::setErased(object, erasing);
  }
}

void EntitySequence::ownerAdded() {
  // This second array keeps the entities alive while m_held is emptied and they are added one by
  // one.
  const OdArray<OdDbEntityPtr> held = m_held;
  m_held.clear();
  m_ids.clear();
  m_end.setNull();
  for (const OdDbEntityPtr& entity : held) {
    const OdDbObjectId id = addOwned(entity.get());
    if (!id.isNull())
      m_ids.append(id);
  }
  complete();
}

void EntitySequence::copyFrom(const EntitySequence& other) {
  // What this sequence had goes; copies of the other's members come.
  ownerErased(true);
  m_ids.clear();
  m_end.setNull();
  m_held.clear();
  OdArray<OdDbEntityPtr> copies;
  for (const OdDbObjectId& id : other.m_ids) {
    const OdDbObject* member = sequencedObject(id);
    // Erased members are not copied: from A, an erased B and a held C come copies of A and C. The
    // other's end is not copied either; complete() makes a new one.
    if (!member || member->isErased())
      continue;
    OdDbInternalRead reading(member);
    copies.append(OdDbEntity::cast(member->clone().get()));
  }
  for (const OdDbEntityPtr& held : other.m_held) {
    if (!held->isErased())
      copies.append(OdDbEntity::cast(held->clone().get()));
  }
  if (!m_owner->isDBRO()) {
    m_held = copies;
    return;
  }
  OdDbObjectAccess::prepareChange(m_owner);
  for (const OdDbEntityPtr& copy : copies) {
    const OdDbObjectId id = addOwned(copy.get());
    if (!id.isNull())
      m_ids.append(id);
  }
  complete();
}

void EntitySequence::dwgOut(OdDbDwgFiler* filer) const {
  filer->wrInt32(static_cast<OdInt32>(m_ids.length()));
  for (const OdDbObjectId& id : m_ids)
    filer->wrHardOwnershipId(id);
  filer->wrHardOwnershipId(m_end);
}

void EntitySequence::dwgIn(OdDbDwgFiler* filer) {
  m_ids.clear();
  // A negative count reads nothing, and a count larger than the data stops once the filer reports
  // an error. The order mirrors dwgOut: count, members, end.
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count)
    m_ids.append(filer->rdHardOwnershipId());
  m_end = filer->rdHardOwnershipId();
}

}  // namespace oddb
