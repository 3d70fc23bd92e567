#pragma once
// A reactor of a whole database: told of every object appended, changed or
// erased in it, of header variable changes and of its end. Databases hold
// their reactors without references.
#include <drawing/OdString.h>
#include <drawing/RxObject.h>

class OdDbDatabase;
class OdDbObject;

class OdDbDatabaseReactor : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbDatabaseReactor);

  virtual void objectAppended(const OdDbDatabase* database, const OdDbObject* object) {}
  // An object that an aborted transaction took back out of the database.
  virtual void objectUnAppended(const OdDbDatabase* database, const OdDbObject* object) {}
  virtual void objectReAppended(const OdDbDatabase* database, const OdDbObject* object) {}
  virtual void objectOpenedForModify(const OdDbDatabase* database, const OdDbObject* object) {}
  virtual void objectModified(const OdDbDatabase* database, const OdDbObject* object) {}
  virtual void objectErased(const OdDbDatabase* database, const OdDbObject* object, bool erased) {}
  virtual void headerSysVarWillChange(const OdDbDatabase* database, const OdString& name) {}
  virtual void headerSysVarChanged(const OdDbDatabase* database, const OdString& name) {}
  // The database is about to be written to a file of that name.
  virtual void beginSave(const OdDbDatabase* database, const OdString& intendedName) {}
  // The database is about to go.
  virtual void goodbye(const OdDbDatabase* database) {}
};
