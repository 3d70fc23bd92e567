#pragma once
// Transactions of a database. Every object changed while a transaction
// runs is recorded as it was before its first change (through its filing),
// and every object added is noted: aborting puts the recorded objects back
// as they were and takes the added ones out of the database; ending keeps
// the changes (an inner transaction hands its records to the outer one).
// Objects got through getObject stay open until their transaction ends.
#include <drawing/DbObject.h>
#include <drawing/RxObject.h>

class OdDbDatabaseImpl;

class OdDbTransactionManager : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbTransactionManager);

  explicit OdDbTransactionManager(OdDbDatabaseImpl* database = nullptr) : m_database(database) {}

  void startTransaction();
  // eNoActiveTransactions without a transaction.
  OdResult endTransaction();
  OdResult abortTransaction();
  int numActiveTransactions() const;

  // Opens the object for the top transaction; it is closed when that
  // transaction ends or aborts. An object the running transactions opened
  // already comes back as it is (upgraded when write is asked for).
  // eNoActiveTransactions without a transaction.
  OdResult getObject(OdDbObject*& object, const OdDbObjectId& id,
                     OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false);
  // Null on failure.
  OdDbObjectPtr getObject(const OdDbObjectId& id, OdDb::OpenMode mode = OdDb::kForRead,
                          bool openErased = false);

 private:
  OdDbDatabaseImpl* m_database;
};
