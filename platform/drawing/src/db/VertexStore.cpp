/*
 * Keeps a polyline's vertices in one of two forms, chosen by whether the owner is in a database:
 * m_ids names database objects, m_held keeps the vertex objects themselves. append and insertAfter
 * fill whichever form applies, and ownerAdded turns held vertices into owned ones once the owner
 * has joined. Walks over the contents start from vertices(), which reads either form, so forEach,
 * change and transformXData need not tell them apart. For a resident owner, append and insertAfter
 * record the owner before the id list changes and then make sure that a sequence end exists.
 */
#include "VertexStore.h"

#include "DatabaseImpl.h"
#include "ObjectAccess.h"

#include <drawing/DbDatabase.h>
#include <drawing/DbFiler.h>
#include <drawing/OdError.h>

namespace {

// Null both for a null id and for a stub that has no object at present, so callers test the result
// once.
OdDbObject* storedObject(const OdDbObjectId& id) {
  const OdDbStub* stub = id;
  return stub ? stub->object : nullptr;
}

}  // namespace

// Outside a database m_object stays null and both constructor and destructor do nothing. Otherwise
// the mark set here is cleared by the destructor, also when the callback in forEach or change
// throws.
OdDbVertexStore::Reading::Reading(const OdDbObject* object)
    : m_object(object->isDBRO() ? const_cast<OdDbObject*>(object) : nullptr) {
  if (m_object)
    OdDbObjectAccess::setNotifying(m_object, true);
}

OdDbVertexStore::Reading::~Reading() {
  if (m_object)
    OdDbObjectAccess::setNotifying(m_object, false);
}

bool OdDbVertexStore::isResident() const {
  return m_owner->isDBRO();
}

// A null id stands for any failure: an owner without a database, or an add that did not return
// eOk. The entity is then left unclosed here.
OdDbObjectId OdDbVertexStore::addOwned(OdDbEntity* entity) {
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

OdResult OdDbVertexStore::append(OdDbVertex* vertex, OdDbObjectId& id) {
  id.setNull();
  if (!vertex)
    return eNullEntityPointer;
  if (vertex->isDBRO())
    return eAlreadyInDb;
  // For an owner in no database the call succeeds with id still null, so callers must judge by the
  // status and not by the id.
  if (!isResident()) {
    // The store takes the maker's reference of an object made with new.
    const bool managed = OdDbObjectAccess::isManagedByReferences(vertex);
    m_held.append(managed ? OdDbVertexPtr(vertex) : OdDbVertexPtr(vertex, kOdRxObjAttach));
    return eOk;
  }
  OdDbDatabaseImpl* database = OdDbObjectAccess::databaseImpl(m_owner);
  // Only a vertex without a layer takes the owner's properties; one that was given a layer keeps
  // its own.
  if (vertex->layerId().isNull())
    vertex->setPropertiesFrom(m_owner);
  // Must come before m_ids changes, so that what is recorded of the owner still has the old vertex
  // list. If the add then fails, the list is untouched.
  OdDbObjectAccess::prepareChange(m_owner);
  const OdResult status = database->add(vertex, m_owner->objectId(), OdDbHandle(), id);
  if (status != eOk)
    return status;
  m_ids.append(id);
  ensureSequenceEnd();
  return eOk;
}

OdResult OdDbVertexStore::insertAfter(const OdDbObjectId& after, OdDbVertex* vertex, OdDbObjectId& id) {
  id.setNull();
  if (!vertex)
    return eNullEntityPointer;
  if (vertex->isDBRO())
    return eAlreadyInDb;
  if (!isResident()) {
    // Vertices held outside a database have no ids to follow.
    if (!after.isNull())
      return eInvalidInput;
    const bool managed = OdDbObjectAccess::isManagedByReferences(vertex);
    m_held.insertAt(0, managed ? OdDbVertexPtr(vertex) : OdDbVertexPtr(vertex, kOdRxObjAttach));
    return eOk;
  }
  // A null id leaves position 0, the front. Otherwise the new vertex goes one past the one found:
  // after the vertex at index 2, it is inserted at 3 and the old 3 becomes 4.
  unsigned int position = 0;
  if (!after.isNull()) {
    if (!m_ids.find(after, position))
      return eInvalidInput;
    ++position;
  }
  OdDbDatabaseImpl* database = OdDbObjectAccess::databaseImpl(m_owner);
  if (vertex->layerId().isNull())
    vertex->setPropertiesFrom(m_owner);
  OdDbObjectAccess::prepareChange(m_owner);
  const OdResult status = database->add(vertex, m_owner->objectId(), OdDbHandle(), id);
  if (status != eOk)
    return status;
  m_ids.insertAt(position, id);
  ensureSequenceEnd();
  return eOk;
}

OdDbObjectId OdDbVertexStore::append(OdDbVertex* vertex) {
  OdDbObjectId id;
  const OdResult status = append(vertex, id);
  if (status != eOk)
    throw OdError(status);
  return id;
}

OdResult OdDbVertexStore::openSequenceEnd(OdDbSequenceEnd*& sequenceEnd, OdDb::OpenMode mode) const {
  return oddbOpenObject(sequenceEnd, m_sequenceEnd, mode);
}

OdDbObjectIteratorPtr OdDbVertexStore::newIterator() const {
  OdDbObjectIteratorPtr iterator = OdDbObjectIterator::createObject();
  if (isResident()) {
    iterator->setIds(m_ids, true, true);
  } else {
    OdArray<OdDbEntityPtr> entities;
    for (const OdDbVertexPtr& vertex : m_held)
      entities.append(OdDbEntityPtr(vertex.get()));
    iterator->setEntities(entities, true, true);
  }
  return iterator;
}

// Gives the vertices in order as a list of its own, so a callback runs while neither m_ids nor
// m_held is being walked. Ids without an object, or whose object is no vertex, are passed over
// silently.
std::vector<const OdDbVertex*> OdDbVertexStore::vertices(bool withErased) const {
  std::vector<const OdDbVertex*> found;
  if (!isResident()) {
    for (const OdDbVertexPtr& vertex : m_held) {
      if (withErased || !vertex->isErased())
        found.push_back(vertex.get());
    }
    return found;
  }
  for (const OdDbObjectId& id : m_ids) {
    const OdDbObject* object = storedObject(id);
    if (object && object->isKindOf(OdDbVertex::desc()) && (withErased || !object->isErased()))
      found.push_back(static_cast<const OdDbVertex*>(object));
  }
  return found;
}

void OdDbVertexStore::transformXData(const OdGeMatrix3d& xform) {
  for (const OdDbVertex* vertex : vertices(false))
    OdDbObjectAccess::transformXData(const_cast<OdDbVertex*>(vertex), xform);
}

// A vertex outside a database has nothing to record, which lets change() serve both forms.
void OdDbVertexStore::prepareChange(OdDbVertex* vertex) {
  if (vertex->isDBRO())
    OdDbObjectAccess::prepareChange(vertex);
}

void OdDbVertexStore::ownerAdded() {
  // The copy holds a reference to each vertex while m_held is emptied and the vertices are added
  // one by one.
  const OdArray<OdDbVertexPtr> held = m_held;
  m_held.clear();
  m_ids.clear();
  for (const OdDbVertexPtr& vertex : held) {
    if (vertex->layerId().isNull())
      vertex->setPropertiesFrom(m_owner);
    const OdDbObjectId id = addOwned(vertex.get());
    if (!id.isNull())
      m_ids.append(id);
  }
  if (!m_ids.isEmpty())
    ensureSequenceEnd();
}

// Can be called repeatedly: it does nothing when the end's object exists or the owner is in no
// database.
void OdDbVertexStore::ensureSequenceEnd() {
  if (!isResident() || storedObject(m_sequenceEnd))
    return;
  OdDbSequenceEndPtr end = OdDbSequenceEnd::createObject();
  {
    // The file reader completes polylines that are not open.
    OdDbInternalRead reading(m_owner->isReadEnabled() ? nullptr : m_owner);
    end->setPropertiesFrom(m_owner);
  }
  // The owner is recorded while m_sequenceEnd still has its old value; the internal read above has
  // ended by then.
  OdDbObjectAccess::prepareChange(m_owner);
  m_sequenceEnd = addOwned(end.get());
}

void OdDbVertexStore::ownerErased(bool erasing) {
  OdDbObjectIdArray owned = m_ids;
  // The end may be a null id here; storedObject gives null for it and the loop skips it.
  owned.append(m_sequenceEnd);
  for (const OdDbObjectId& id : owned) {
    if (OdDbObject* object = storedObject(id))
      OdDbObjectAccess::setErased(object, erasing);
  }
  for (OdDbVertexPtr& vertex : m_held) {
    if (vertex->isErased() != erasing)
      vertex->erase(erasing);
  }
}

void OdDbVertexStore::copyFrom(const OdDbVertexStore& other) {
  // What this store had goes; other's vertices (erased ones left out) come
  // as copies.
  ownerErased(true);
  m_ids.clear();
  m_held.clear();
  std::vector<OdDbVertexPtr> copies;
  // All copies are made before the first one is appended, so no vertex of other is still marked as
  // being read while the database takes a new object.
  other.forEach([&](const OdDbVertex& vertex) { copies.push_back(OdDbVertex::cast(vertex.clone().get())); });
  // Copies that join a database close as their smart pointers go.
  for (const OdDbVertexPtr& copy : copies) {
    OdDbObjectId id;
    append(copy.get(), id);
  }
}

// Reverses both lists, so the owner's state need not be asked. The sequence end is kept apart from
// m_ids and so still comes last.
void OdDbVertexStore::reverse() {
  m_ids.reverse();
  m_held.reverse();
}

// Files the count, the ids and the end in the order dwgIn reads them: three vertices give 3, three
// ids, then the end's id. Held vertices are not filed.
void OdDbVertexStore::dwgOut(OdDbDwgFiler* filer) const {
  filer->wrInt32(static_cast<OdInt32>(m_ids.length()));
  for (const OdDbObjectId& id : m_ids)
    filer->wrHardOwnershipId(id);
  filer->wrHardOwnershipId(m_sequenceEnd);
}

void OdDbVertexStore::dwgIn(OdDbDwgFiler* filer) {
  m_ids.clear();
  // A zero or negative count reads no vertex, and a filer error ends the loop, so a damaged count
  // cannot keep it running past the data.
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count)
    m_ids.append(filer->rdHardOwnershipId());
  m_sequenceEnd = filer->rdHardOwnershipId();
}

bool OdDbVertexStore::attach(const OdDbObjectId& id) {
  const OdDbObject* object = storedObject(id);
  if (!object)
    return false;
  if (object->isKindOf(OdDbSequenceEnd::desc())) {
    m_sequenceEnd = id;
    return true;
  }
  if (!object->isKindOf(OdDbVertex::desc()))
    return false;
  // Each vertex is read once, under a handle of its own: no search.
  m_ids.append(id);
  return true;
}

OdDbObjectIdArray OdDbVertexStore::filedAfter() const {
  OdDbObjectIdArray ids = m_ids;
  // An owner without an end adds no null id to the list.
  if (!m_sequenceEnd.isNull())
    ids.append(m_sequenceEnd);
  return ids;
}
