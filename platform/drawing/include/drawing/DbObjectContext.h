#pragma once
// Object contexts: the annotation scales annotative objects are shown at.
//
// The database's context manager holds one collection,
// "ACDB_ANNOTATIONSCALES", whose contexts are the scales of the drawing's
// scale list (OdDbScale entries of OdDbDatabase::getScaleListDictionaryId
// that are not temporary), in the list's order. Each context handed out is
// a new OdDbAnnotationScale copied from its entry; its unique identifier is
// the entry's id. The current one is CANNOSCALE (oddbGetCANNOSCALE).
//
// An object of a class that can be annotative answers OdDbObjectContextPE
// (an OdDbObjectContextInterface) to queryX: which scales it carries and
// which of them is its default. They are kept in its extension dictionary:
// dictionary "AcDbContextDataManager", xrecord "ACDB_ANNOTATIONSCALES", a
// 340 (the scale entry) and a 290 (1 for the default) per scale.
#include <drawing/DbObject.h>
#include <drawing/OdString.h>
#include <drawing/RxObject.h>

class OdDbDatabase;
class OdDbScale;

class OdDbObjectContext : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbObjectContext);

  OdString getName() const { return m_name; }
  OdResult getName(OdString& name) const;
  OdResult setName(const OdString& name);
  // Its scale-list entry's id as a number (0 for none).
  OdIntPtr uniqueIdentifier() const;
  OdDbObjectId entryId() const { return m_entry; }
  virtual OdString collectionName() const { return OdString(); }
  void copyFrom(const OdRxObject* source) override;

 protected:
  OdString m_name;
  OdDbObjectId m_entry;
};
typedef OdSmartPtr<OdDbObjectContext> OdDbObjectContextPtr;

class OdDbAnnotationScale : public OdDbObjectContext {
 public:
  ODRX_DECLARE_MEMBERS(OdDbAnnotationScale);

  OdString collectionName() const override;
  OdResult getPaperUnits(double& units) const;
  OdResult getDrawingUnits(double& units) const;
  // Paper units over drawing units.
  OdResult getScale(double& scale) const;
  OdResult getIsTemporaryScale(bool& temporary) const;
  void copyFrom(const OdRxObject* source) override;

  // A new scale copied from the entry (open), named by its id.
  static OdSmartPtr<OdDbAnnotationScale> fromEntry(const OdDbScale* entry);

 private:
  double m_paperUnits = 1.0;
  double m_drawingUnits = 1.0;
  bool m_temporary = false;
};
typedef OdSmartPtr<OdDbAnnotationScale> OdDbAnnotationScalePtr;

class OdDbObjectContextCollectionIterator : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbObjectContextCollectionIterator);

  OdResult start();
  bool next();
  bool done() const;
  // A new copy of the context at the position; null when done.
  OdDbObjectContextPtr getContext() const;

  void setEntries(const OdDbObjectIdArray& entries);

 private:
  OdDbObjectIdArray m_entries;
  unsigned m_position = 0;
};
typedef OdSmartPtr<OdDbObjectContextCollectionIterator> OdDbObjectContextCollectionIteratorPtr;

// The collection of a database; made by the context manager.
class OdDbObjectContextCollection : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbObjectContextCollection);

  OdString name() const;
  // A new copy of the current context (CANNOSCALE); null without one.
  OdDbObjectContextPtr currentContext(const OdDbObject* requestingObject = nullptr) const;
  OdResult setCurrentContext(const OdDbObjectContext* context);
  bool hasContext(const OdString& name) const;
  // A new copy of the context of that name; null when there is none.
  OdDbObjectContextPtr getContext(const OdString& name) const;
  OdDbObjectContextCollectionIteratorPtr newIterator() const;

  void setDatabase(OdDbDatabase* database) { m_database = database; }

 private:
  OdDbObjectIdArray entries() const;
  OdDbDatabase* m_database = nullptr;
};
typedef OdSmartPtr<OdDbObjectContextCollection> OdDbObjectContextCollectionPtr;

class OdDbObjectContextManager : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbObjectContextManager);

  // The collection of that name (only "ACDB_ANNOTATIONSCALES"); null for another.
  OdDbObjectContextCollectionPtr contextCollection(const OdString& name) const;

  void setDatabase(OdDbDatabase* database) { m_database = database; }

 private:
  OdDbDatabase* m_database = nullptr;
};
typedef OdSmartPtr<OdDbObjectContextManager> OdDbObjectContextManagerPtr;

// What an object keeps for one of its contexts.
class OdDbObjectContextData : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbObjectContextData);

  // A new copy of the context; null when its entry is gone.
  OdDbObjectContextPtr context() const;
  bool isDefaultContextData() const { return m_default; }

  void set(const OdDbObjectId& entry, bool isDefault);

 private:
  OdDbObjectId m_entry;
  bool m_default = false;
};
typedef OdSmartPtr<OdDbObjectContextData> OdDbObjectContextDataPtr;

class OdDbObjectContextInterface : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbObjectContextInterface);

  virtual bool supportsCollection(const OdDbObject* object, const OdString& collectionName) const;
  virtual bool hasContext(const OdDbObject* object, const OdDbObjectContext& context) const;
  // Open for write and in a database: eNotOpenForWrite, eNoDatabase. The
  // first context added becomes the default.
  virtual OdResult addContext(OdDbObject* object, const OdDbObjectContext& context) const;
  virtual OdResult removeContext(OdDbObject* object, const OdDbObjectContext& context) const;
};
typedef OdSmartPtr<OdDbObjectContextInterface> OdDbObjectContextInterfacePtr;

class OdDbObjectContextPE : public OdDbObjectContextInterface {
 public:
  ODRX_DECLARE_MEMBERS(OdDbObjectContextPE);

  // The data of the object's default context; null when it carries none.
  virtual OdDbObjectContextDataPtr getDefaultContextData(const OdDbObject* object,
                                                         const OdString& collectionName) const;
  // Makes a context the object carries its default: eInvalidInput otherwise.
  virtual OdResult setDefaultContext(OdDbObject* object, const OdDbObjectContext& context) const;
};
typedef OdSmartPtr<OdDbObjectContextPE> OdDbObjectContextPEPtr;

// The drawing's context manager (null for no database).
OdDbObjectContextManagerPtr oddbObjectContextManager(OdDbDatabase* database);
// CANNOSCALE, the current annotation scale: a new copy of the entry named
// so (1:1 when none is set or the name is gone; null without a 1:1 either),
// and setting it by a scale of the list (eInvalidInput otherwise).
OdDbAnnotationScalePtr oddbGetCANNOSCALE(OdDbDatabase* database);
OdResult oddbSetCANNOSCALE(OdDbDatabase* database, const OdDbAnnotationScale* scale);
