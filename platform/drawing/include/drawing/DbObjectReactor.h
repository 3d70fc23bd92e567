#pragma once
// A transient reactor of database objects: told what happens to each object
// it was added to (OdDbObject::addReactor). Objects hold their transient
// reactors without references; whoever adds one removes it again.
#include <drawing/DbObjectId.h>
#include <drawing/RxObject.h>

class OdDbObject;

class OdDbObjectReactor : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbObjectReactor);

  // The object was opened for write and is about to change (the first
  // change of each write access).
  virtual void openedForModify(const OdDbObject* object) {}
  // The object changed; told when its write access ends.
  virtual void modified(const OdDbObject* object) {}
  virtual void erased(const OdDbObject* object, bool erasing) {}
  // The object's memory is about to go (its database closes).
  virtual void goodbye(const OdDbObject* object) {}
  // A copy of the object was made.
  virtual void copied(const OdDbObject* object, const OdDbObject* newObject) {}
  // The object's last open was closed.
  virtual void objectClosed(const OdDbObjectId& objectId) {}
};
typedef OdSmartPtr<OdDbObjectReactor> OdDbObjectReactorPtr;
