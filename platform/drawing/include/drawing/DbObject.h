#pragma once
// The base of everything a drawing database holds.
//
// Life and ownership. An object is made with its class's createObject (a
// smart pointer) or with new. Until it is added to a database its maker owns
// it: the last smart pointer frees an object made by createObject, and an
// object made with new is deleted by its maker. Once added (appendOdDbEntity,
// OdDbDictionary::setAt, OdDbSymbolTable::add, OdDbDatabase::addOdDbObject)
// the database owns it and frees it when the database goes.
//
// Opening. A database object is read or changed only while it is open:
// for read (any number of readers), for write (no other reader or writer) or
// for notify. Two styles close an open: OdDbObjectId::openObject gives a
// smart pointer, and the open ends when the last smart pointer that came
// from it goes; oddbOpenObject gives a plain pointer, and close() ends the
// open. Adding an object to a database opens it for write: the adder closes
// it with close(), or, for an object made by createObject, by letting its
// smart pointers go. The database counts opens that are not closed yet
// (OdDbDatabase::numOpenObjects). Objects that are not in a database are
// always readable and writable.
#include <drawing/DbConstants.h>
#include <drawing/DbHandle.h>
#include <drawing/DbObjectId.h>
#include <drawing/GiDrawable.h>
#include <drawing/OdArray.h>
#include <drawing/ResBuf.h>
#include <drawing/RxObject.h>

#include <memory>
#include <vector>

class OdDbDatabase;
class OdDbDwgFiler;
class OdDbDxfFiler;
class OdDbField;
class OdDbObjectReactor;
class OdDbObject;
class OdDbObjectAccess;
class OdGeMatrix3d;
struct OdDbObjectLinks;

typedef OdSmartPtr<OdDbObject> OdDbObjectPtr;
typedef OdArray<OdDbObjectId> OdDbObjectIdArray;
typedef OdArray<OdRxObjectPtr> OdRxObjectPtrArray;
typedef OdArray<OdDbObjectReactor*> OdDbObjectReactorArray;

class OdDbObject : public OdGiDrawable {
 public:
  ODRX_DECLARE_MEMBERS(OdDbObject);

  OdDbObject();
  // Deleting an object that is still in a database takes it out first: its
  // id then names no object.
  ~OdDbObject() override;
  OdDbObject(const OdDbObject&) = delete;
  OdDbObject& operator=(const OdDbObject&) = delete;

  void addRef() override;
  void release() override;
  long numRefs() const override;

  // Identity and ownership.
  OdDbObjectId objectId() const;
  OdDbObjectId id() const { return objectId(); }
  OdDbHandle getDbHandle() const;
  OdDbHandle handle() const { return getDbHandle(); }
  OdDbDatabase* database() const;
  // Whether the object is in a database ("database resident").
  bool isDBRO() const;
  bool isPersistent() const override { return isDBRO(); }
  OdDbObjectId ownerId() const;
  virtual void setOwnerId(OdDbObjectId ownerId);

  // Open state.
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNotifyEnabled() const;
  // Changed during the current write access.
  bool isModified() const;
  bool isErased() const;
  // Throw OdError(eNotOpenForRead / eNotOpenForWrite) when the object is
  // not open so. The first assertWriteEnabled of a write access records the
  // object for undo and tells its reactors openedForModify.
  void assertReadEnabled() const;
  void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
  void assertNotifyEnabled() const;
  // Read to write: eHadMultipleReaders when others read it too,
  // eOnLockedLayer for an entity on a locked layer.
  OdResult upgradeOpen();
  // Write to read; the reactors hear modified when the object changed.
  OdResult downgradeOpen();
  // Ends the latest open. Closing the last write open of a changed object
  // tells its reactors modified; closing the last open tells objectClosed.
  // Nothing happens for an object that is not in a database.
  OdResult close();

  // Erases (or, with false, unerases) the object; it stays in the database
  // so that it can be unerased, and iterators pass over it. Needs a write
  // open: eWasErased / eWasNotErased when there is nothing to do.
  OdResult erase(bool erasing = true);

  // Extended data: groups of values each led by a 1001 item naming a
  // registered application. xData gives a copy of every group, or of the
  // named application's group, null when there is none; the caller frees it
  // with odutRelRb. setXData replaces the groups of the applications the
  // chain names; a group of the 1001 item alone removes that application's
  // data. eRegappIdNotFound for an application the database has not
  // registered, eInvalidResBuf for an item that is no extended data,
  // eXdataSizeExceeded beyond 16 kB.
  resbuf* xData(const OdChar* appName = nullptr) const;
  OdResult setXData(const resbuf* xdata);
  // Moves the extended data with its object, as its groups' codes say:
  // world positions (1011) are transformed; displacements (1012) turned,
  // mirrored and scaled; directions (1013) turned and mirrored, keeping
  // their length; distances (1041) and scale factors (1042) scaled by the
  // transform's scale where it scales evenly (left as they are otherwise,
  // having no one factor); plain points (1010) stay. Needs a write open.
  virtual OdResult xDataTransformBy(const OdGeMatrix3d& xform);

  // The extension dictionary: null until created. Creating needs a write
  // open and a database (eAlreadyInDb when there is one already);
  // releasing erases it and needs it empty (eContainerNotEmpty).
  OdDbObjectId extensionDictionary() const;
  OdResult createExtensionDictionary();
  OdResult releaseExtensionDictionary();

  // Fields (drawing/DbField.h) under property names, kept in the extension
  // dictionary's "ACAD_FIELD" dictionary. setField needs a write open,
  // makes the dictionaries it lacks and replaces a field of the same name;
  // the field joins the object's drawing. An object in no database (a copy
  // being edited) holds its fields itself and drops them when it goes.
  bool hasFields() const;
  OdDbObjectId getFieldDictionary() const;
  OdDbObjectId getField(const OdString& name) const;
  OdDbObjectPtr getField(const OdString& name, OdDb::OpenMode mode) const;
  OdResult setField(const OdString& name, OdDbField* field, OdDbObjectId& fieldId);
  OdResult removeField(const OdString& name);

  // Transient reactors, held without references.
  void addReactor(OdDbObjectReactor* reactor);
  void removeReactor(OdDbObjectReactor* reactor);
  OdDbObjectReactorArray getTransientReactors() const;
  // Persistent reactors: other database objects told about this one through
  // their notification functions below. Adding and removing need a write
  // open (eNotOpenForWrite); removing one not there gives eKeyNotFound.
  OdResult addPersistentReactor(const OdDbObjectId& reactorId);
  OdResult removePersistentReactor(const OdDbObjectId& reactorId);
  bool hasPersistentReactor(const OdDbObjectId& reactorId) const;
  OdDbObjectIdArray getPersistentReactors() const;
  // Every reactor as one list: transient ones as their pointers, persistent
  // ones encoded (oddbIsPersistentReactor, oddbPersistentReactorObjectId).
  // Null when there are none; valid until the reactors change.
  const OdArray<void*>* reactors() const;

  // What this object hears as a persistent reactor of another one.
  virtual void openedForModify(const OdDbObject* object) {}
  virtual void modified(const OdDbObject* object) {}
  virtual void erased(const OdDbObject* object, bool erasing) {}
  virtual void goodbye(const OdDbObject* object) {}
  virtual void copied(const OdDbObject* object, const OdDbObject* newObject) {}
  virtual void objectClosed(const OdDbObjectId& objectId) {}

  // Filing. Each class files its own fields after its parent's; the
  // object's own part is the owner, reactors, extension dictionary and (in
  // the binary form) extended data. dxfIn/dxfOut add the extended data that
  // DXF keeps after all the classes' fields.
  virtual OdResult dwgInFields(OdDbDwgFiler* filer);
  virtual void dwgOutFields(OdDbDwgFiler* filer) const;
  virtual OdResult dxfInFields(OdDbDxfFiler* filer);
  virtual void dxfOutFields(OdDbDxfFiler* filer) const;
  OdResult dxfIn(OdDbDxfFiler* filer);
  void dxfOut(OdDbDxfFiler* filer) const;

  // Copies the fields of an object of the same class; the owner, extension
  // dictionary and persistent reactors of this object stay its own.
  void copyFrom(const OdRxObject* source) override;
  // A copy outside any database; the reactors hear copied.
  OdRxObjectPtr clone() const override;

 protected:
  // The refusals of a class: subErase may refuse to erase, subOpen to open
  // in a mode (an entity on a locked layer refuses write).
  virtual OdResult subErase(bool erasing);
  virtual OdResult subOpen(OdDb::OpenMode mode);
  // Told once the object is in a database (its id and owner are set).
  virtual void addedToDatabase() {}
  // A class that keeps settings of its own in DXF extended data takes them
  // from the chain read (what it gives back is stored), and gives the chain
  // to write with them (null: the stored one is written).
  virtual resbuf* dxfInXData(resbuf* chain) { return chain; }
  virtual resbuf* dxfOutXData() const { return nullptr; }
  // Groups of a base class's part that a writer put among a class's own,
  // and that the class passed over: dxfIn hands them on once every class
  // has read (an entity takes its layer, colour ... from there).
  virtual void dxfInStrayGroups(OdDbDxfFiler* filer) {}

  template <class T>
  friend OdSmartPtr<T> oddbCreateManaged();

 private:
  friend class OdDbObjectAccess;

  // One open: closed by close(), or, for an open made for a smart pointer,
  // when the references fall to closeAtReferences.
  struct Open {
    OdDb::OpenMode mode;
    long closeAtReferences;
  };

  // The reactors, extended data and extension dictionary (ObjectLinks.h),
  // made when the object first has one: a shared empty set before.
  const OdDbObjectLinks& linksOrNone() const;
  OdDbObjectLinks& links();
  void setPersistentReactorIds(const OdDbObjectIdArray& reactorIds);
  void setExtensionDictionaryId(const OdDbObjectId& dictionaryId);
  void setXDataChain(resbuf* xdata);

  OdDbStub* m_stub = nullptr;
  OdDbObjectId m_ownerId;
  long m_references = 1;
  bool m_managedByReferences = false;
  bool m_erased = false;
  bool m_modifiedInWrite = false;
  // Freed when the last open ends.
  std::vector<Open> m_opens;
  std::unique_ptr<OdDbObjectLinks> m_links;
};

// The class creator of database classes (for ODRX_CONS_DEFINE_MEMBERS): a
// new object that its last smart pointer frees while it is in no database.
template <class T>
OdSmartPtr<T> oddbCreateManaged() {
  T* object = new T;
  static_cast<OdDbObject*>(object)->m_managedByReferences = true;
  return OdSmartPtr<T>(object, kOdRxObjAttach);
}
#define ODDB_OBJECT_CONSTR(ClassName) oddbCreateManaged<ClassName>()
// The members of a database class with its DXF name ("LINE", "DICTIONARY" ...).
#define ODDB_DEFINE_MEMBERS(ClassName, ParentClass, dxfName) \
  ODRX_DEFINE_MEMBERS(ClassName, ParentClass, ODDB_OBJECT_CONSTR, 0, 0, 0, dxfName, "")

// Opens the object of id; close it with close(). eNullObjectId, eWasErased
// (unless openErased), eWasOpenForWrite, eWasOpenForRead, eAtMaxReaders,
// eOnLockedLayer, or what OdDbDatabase::failNextOpen asked for.
OdResult oddbOpenObject(OdDbObject*& object, const OdDbObjectId& id, OdDb::OpenMode mode,
                        bool openErased = false);
OdResult oddbOpenOdDbObject(OdDbObject*& object, const OdDbObjectId& id, OdDb::OpenMode mode,
                            bool openErased = false);
// The same for a given class: eNotThatKindOfClass (closing it again) when
// the object is not one.
template <class T>
OdResult oddbOpenObject(T*& object, const OdDbObjectId& id, OdDb::OpenMode mode,
                        bool openErased = false) {
  object = nullptr;
  OdDbObject* opened = nullptr;
  OdResult result = oddbOpenObject(opened, id, mode, openErased);
  if (result != eOk)
    return result;
  if (!opened->isKindOf(T::desc())) {
    opened->close();
    return eNotThatKindOfClass;
  }
  object = static_cast<T*>(opened);
  return eOk;
}
// Read to write on an open object (OdDbObject::upgradeOpen).
OdResult oddbUpgradeOpen(OdDbObject* object);

// The encoding of persistent reactors in OdDbObject::reactors().
bool oddbIsPersistentReactor(const void* reactor);
OdDbObjectId oddbPersistentReactorObjectId(const void* reactor);
