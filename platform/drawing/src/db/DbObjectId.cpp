/*
 * Turns an object id, a thin wrapper over a stub pointer, into answers about its object and into
 * opened objects. The three ways of opening share one helper, which asks the stub's database for
 * the open, and they differ in how a failure is reported. The other methods read the stub directly
 * without opening anything, and a null stub gives a null, zero or false answer.
 */
#include <drawing/DbObject.h>
#include <drawing/DbObjectId.h>

#include "DatabaseImpl.h"
#include "DatabaseRegistry.h"
#include "DbStub.h"
#include "ObjectAccess.h"

namespace {

// The open that a smart pointer holds: closed when the references fall
// back to what they were before it.
OdResult openForPointer(const OdDbStub* stub, OdDb::OpenMode mode, bool openErased,
                        OdDbObjectPtr& result) {
  // Dropped before counting, so a reference the caller's pointer still held is not part of the
  // count, and the result stays null on failure.
  result.release();
  if (!stub)
    return eNullObjectId;
  OdDbDatabaseImpl* database = OdDbDatabaseImpl::of(stub->database);
  if (!database)
    return eNoDatabase;
  const long before = stub->object ? OdDbObjectAccess::references(stub->object) : 0;
  OdDbObject* object = nullptr;
  OdResult status = database->open(const_cast<OdDbStub*>(stub), mode, openErased, before, object);
  if (status == eOk)
    result = object;  // adds the reference the open is tied to
  return status;
}

}  // namespace

bool OdDbObjectId::isValid() const {
  // An id whose object is not in memory is not valid, though database() and getHandle() still
  // answer from its stub.
  return m_stub && m_stub->database && m_stub->object;
}

bool OdDbObjectId::isErased() const {
  return isValid() && OdDbObjectAccess::erasedFlag(m_stub->object);
}

bool OdDbObjectId::isEffectivelyErased() const {
  // Owners form a tree; the depth bound only guards against a damaged one.
  OdDbObjectId current = *this;
  // A live entry in an erased dictionary gives true. The climb ends with false at the first owner
  // id that is not valid.
  for (int depth = 0; depth < 1000 && current.isValid(); ++depth) {
    if (current.isErased())
      return true;
    current = current.m_stub->object->ownerId();
  }
  return false;
}

OdDbDatabase* OdDbObjectId::database() const {
  return m_stub ? m_stub->database : nullptr;
}

OdDbHandle OdDbObjectId::getHandle() const {
  return m_stub ? m_stub->handle : OdDbHandle();
}

OdRxClass* OdDbObjectId::objectClass() const {
  return isValid() ? m_stub->object->isA() : nullptr;
}

OdSmartPtr<OdDbObject> OdDbObjectId::openObject(OdDb::OpenMode mode, bool openErased) const {
  OdDbObjectPtr object;
  // The status is dropped, so a failure shows only as a null pointer.
  openForPointer(m_stub, mode, openErased, object);
  return object;
}

OdResult OdDbObjectId::openObject(OdSmartPtr<OdDbObject>& object, OdDb::OpenMode mode,
                                  bool openErased) const {
  return openForPointer(m_stub, mode, openErased, object);
}

OdSmartPtr<OdDbObject> OdDbObjectId::safeOpenObject(OdDb::OpenMode mode, bool openErased) const {
  OdDbObjectPtr object;
  OdResult status = openForPointer(m_stub, mode, openErased, object);
  if (status != eOk)
    throw OdError(status);
  return object;
}

void OdDbObjectId::setFlags(OdUInt32 flags, OdUInt32 mask) {
  // Bits outside the mask survive: flags 0101 with mask 0011 and new value 0010 become 0110.
  if (m_stub)
    m_stub->flags = (m_stub->flags & ~mask) | (flags & mask);
}

OdUInt32 OdDbObjectId::getFlags(OdUInt32 mask) const {
  return m_stub ? m_stub->flags & mask : 0;
}

OdIntPtr OdDbObjectId::asOldId() const {
  if (!m_stub)
    return 0;
  // Given when first asked for: most records never are.
  if (m_stub->oldId == 0)
    m_stub->oldId = oddb::registerOldId(m_stub);
  return m_stub->oldId;
}

OdDbObjectId& OdDbObjectId::setFromOldId(OdIntPtr oldId) {
  // Zero stands for the null id, matching what asOldId() returns for one.
  m_stub = oldId ? oddb::stubByOldId(oldId) : nullptr;
  return *this;
}
