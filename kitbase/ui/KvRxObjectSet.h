#pragma once
// A windowless receiver of the notifications that the palette set manager
// hands its palette sets. The manager owns what it holds and deletes it
// through the virtual destructor. Object sets are told of every change,
// visible or not, and of no document about to be destroyed.
#include <kitbase/utils/KitbaseApi.h>

class KvApDocument;
class OdDbDatabase;
class OdDbObject;

class KITBASE_API CKvRxObjectSet {
 public:
  virtual ~CKvRxObjectSet() = default;

  virtual void Refurbish() = 0;
  virtual void sysVarChanged(const wchar_t* name, int flag) = 0;
  virtual void pickfirstModified() = 0;
  virtual void objectOpenedForModify(const OdDbDatabase* database, const OdDbObject* object) = 0;
  virtual void objectModified(const OdDbDatabase* database, const OdDbObject* object) = 0;
  virtual void objectErased(const OdDbDatabase* database, const OdDbObject* object, int erased) = 0;
  virtual void objectAppended(const OdDbDatabase* database, const OdDbObject* object) = 0;
  virtual void objectUnAppended(const OdDbDatabase* database, const OdDbObject* object) = 0;
  virtual void objectReAppended(const OdDbDatabase* database, const OdDbObject* object) = 0;
  virtual void documentActivated(KvApDocument* document) = 0;
  virtual void documentDestroyed(const wchar_t* fileName) = 0;
  virtual void documentToBeDeactivated(KvApDocument* document) = 0;
};
