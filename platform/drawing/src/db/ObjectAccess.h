#pragma once
// The library's own access to an object's database state: joining and
// leaving a database, opens, changes made on the library's behalf (undo
// records without an open), and notifications. Not for callers outside
// the database code.
#include <drawing/DbObject.h>
#include <drawing/KeptDxfItem.h>

#include "ObjectImage.h"

#include <vector>

class OdDbDatabaseImpl;
class OdDbDimStyleTableRecord;

class OdDbObjectAccess {
 public:
  static OdDbStub* stub(const OdDbObject* object) { return object->m_stub; }
  static OdDbDatabaseImpl* databaseImpl(const OdDbObject* object);
  static bool isManagedByReferences(const OdDbObject* object) { return object->m_managedByReferences; }
  // Other programs' groups of the object part as read (ObjectLinks.h); null for none.
  static const oddb::KeptItemList* applicationGroups(const OdDbObject* object);
  // An arrowhead block a dimension style named before the file gave it, as
  // read: not a change for its dimensions to be drawn again.
  static void setArrowheadAsRead(OdDbDimStyleTableRecord* style, int which, const OdDbObjectId& blockId);
  static long references(const OdDbObject* object) { return object->m_references; }

  // Puts the object into its database record and opens it for write, as
  // adding does; an object made by the class factory is closed when its
  // last smart pointer goes, any other by close().
  static void joinDatabase(OdDbObject* object, OdDbStub* stub, const OdDbObjectId& ownerId);
  // Calls the object's addedToDatabase.
  static void tellAddedToDatabase(OdDbObject* object) { object->addedToDatabase(); }
  // Takes the object out of its record (the record stays): its opens end
  // without notifications. Frees it unless smart pointers still hold it.
  static void leaveDatabase(OdDbObject* object);
  // As leaveDatabase when the database itself goes: reactors hear goodbye.
  static void freeWithDatabase(OdDbObject* object);

  // An open in mode after the object's own refusals (subOpen); counted by
  // the database. closeAtReferences -1 is closed by close().
  static OdResult open(OdDbObject* object, OdDb::OpenMode mode, long closeAtReferences);
  // Ends the object's opens whose closeAtReferences the references have
  // fallen to.
  static void closeReleasedOpens(OdDbObject* object);
  static int openCount(const OdDbObject* object);
  static bool isOpenForRead(const OdDbObject* object);

  // A change the library makes without the object being open for write
  // (owners, reactors, membership): recorded for undo, no notifications.
  static void prepareChange(OdDbObject* object);
  static void setOwner(OdDbObject* object, const OdDbObjectId& ownerId);
  // The object's extended data transformed (a vertex's, with its polyline).
  static void transformXData(OdDbObject* object, const OdGeMatrix3d& xform);
  static void setExtensionDictionary(OdDbObject* object, const OdDbObjectId& dictionaryId) {
    prepareChange(object);
    object->setExtensionDictionaryId(dictionaryId);
  }
  static void addPersistentReactor(OdDbObject* object, const OdDbObjectId& reactorId);
  static void removePersistentReactor(OdDbObject* object, const OdDbObjectId& reactorId);
  // Erases or unerases on the library's behalf, with notifications.
  static void setErased(OdDbObject* object, bool erased);
  // The object's subErase, unless its erasure is under way already: a
  // cycle of owners in a damaged drawing comes back to it (eSelfReference).
  static OdResult subErase(OdDbObject* object, bool erasing);

  // The object's state as undo keeps it, and back.
  static bool erasedFlag(const OdDbObject* object) { return object->m_erased; }
  static void restore(OdDbObject* object, const OdDbObjectImage& image, bool erased);
  static OdDbObjectImage image(const OdDbObject* object);
  // Undo of appends to a block: its entities after the first count go
  // from its list.
  static void dropAppendedEntities(OdDbObject* block, OdUInt32 count);

  // Notifications of the object's reactors (transient, persistent, and the
  // database's).
  static void notifyAppended(OdDbObject* object);
  static void notifyUnAppended(OdDbObject* object);
  static void notifyReAppended(OdDbObject* object);
  static void notifyErased(OdDbObject* object, bool erased);
  static void notifyCopied(const OdDbObject* object, const OdDbObject* copy);
  // The first change of a write access, and its end.
  static void notifyOpenedForModify(OdDbObject* object);
  static void notifyModified(OdDbObject* object);
  // While its reactors hear that it was modified, an object answers isModified() true.
  static bool isReportingModified(const OdDbObject* object);

  // Marks the object as being told (by a notification it hears as a
  // persistent reactor): readable meanwhile, and not an open of its own.
  static void setNotifying(OdDbObject* object, bool notifying);

  // Ends one open (see OdDbObject::close).
  static void closeOpenAt(OdDbObject* object, size_t index);

 private:
  // Calls toTransient on each transient reactor, toPersistent on each
  // persistent reactor's object (marked as being told) and toDatabase on
  // the database's reactors; each only while it is still there.
  template <class ToTransient, class ToPersistent, class ToDatabase>
  static void tell(const OdDbObject* object, ToTransient toTransient, ToPersistent toPersistent,
                   ToDatabase toDatabase);
};

// Lets the library read an object that is not open for the moment (names
// looked up, records checked), without counting an open.
class OdDbInternalRead {
 public:
  explicit OdDbInternalRead(const OdDbObject* object) : m_object(const_cast<OdDbObject*>(object)) {
    if (m_object)
      OdDbObjectAccess::setNotifying(m_object, true);
  }
  ~OdDbInternalRead() {
    if (m_object)
      OdDbObjectAccess::setNotifying(m_object, false);
  }
  OdDbInternalRead(const OdDbInternalRead&) = delete;
  OdDbInternalRead& operator=(const OdDbInternalRead&) = delete;

 private:
  OdDbObject* m_object;
};
