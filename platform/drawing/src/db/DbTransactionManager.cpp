/*
 * Passes the transaction calls of a database on to its implementation object, m_database, which
 * keeps the count of transactions and the objects they hold. Only getObject adds logic of its own:
 * it needs a running transaction, reuses an object already held by one, and otherwise opens the
 * object and hands it over to be held.
 */
#include <drawing/DbTransactionManager.h>

#include "DatabaseImpl.h"
#include "ObjectAccess.h"

ODRX_NO_CONS_DEFINE_MEMBERS(OdDbTransactionManager, OdRxObject)

void OdDbTransactionManager::startTransaction() {
  m_database->startTransaction();
}

OdResult OdDbTransactionManager::endTransaction() {
  return m_database->endTransaction();
}

OdResult OdDbTransactionManager::abortTransaction() {
  return m_database->abortTransaction();
}

int OdDbTransactionManager::numActiveTransactions() const {
  return m_database->numTransactions();
}

OdResult OdDbTransactionManager::getObject(OdDbObject*& object, const OdDbObjectId& id,
                                           OdDb::OpenMode mode, bool openErased) {
  object = nullptr;
  if (m_database->numTransactions() == 0)
    return eNoActiveTransactions;
  OdDbStub* stub = id;
  // An object already held is not opened again: the same pointer is returned, upgraded first when
  // write access is asked for and missing.
  if (stub && stub->database == m_database->database() && stub->object &&
      m_database->transactionHolds(stub->object)) {
    OdDbObject* held = stub->object;
    if (held->isErased() && !openErased)
      return eWasErased;
    if (mode == OdDb::kForWrite && !held->isWriteEnabled()) {
      OdResult status = held->upgradeOpen();
      if (status != eOk)
        return status;
    }
    object = held;
    return eOk;
  }
  OdResult status = m_database->open(id, mode, openErased, -1, object);
  if (status == eOk)
    m_database->holdForTransaction(object);
  return status;
}

OdDbObjectPtr OdDbTransactionManager::getObject(const OdDbObjectId& id, OdDb::OpenMode mode,
                                                bool openErased) {
  OdDbObject* object = nullptr;
  // The status is dropped here, so a failure of whatever kind gives a null pointer.
  if (getObject(object, id, mode, openErased) != eOk)
    return OdDbObjectPtr();
  return OdDbObjectPtr(object);
}
