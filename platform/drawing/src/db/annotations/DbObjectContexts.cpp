// Object contexts: annotation scales of the drawing's scale list, the
// context manager and its one collection, and what annotative objects keep
// of the scales they carry.
#include <drawing/DbObjectContext.h>

#include "../DatabaseImpl.h"

#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbScale.h>
#include <drawing/DbXrecord.h>
#include <drawing/DbAdsName.h>
#include <drawing/RxObjectImpl.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDimension.h>
#include <drawing/DbFcf.h>
#include <drawing/DbLeader.h>
#include <drawing/DbMText.h>
#include <drawing/DbText.h>
#include "AnnotationClasses.h"

#include <map>
#include <mutex>

ODRX_CONS_DEFINE_MEMBERS(OdDbObjectContext, OdRxObject, RXIMPL_CONSTR)
ODRX_CONS_DEFINE_MEMBERS(OdDbAnnotationScale, OdDbObjectContext, RXIMPL_CONSTR)
ODRX_CONS_DEFINE_MEMBERS(OdDbObjectContextCollectionIterator, OdRxObject, RXIMPL_CONSTR)
ODRX_CONS_DEFINE_MEMBERS(OdDbObjectContextCollection, OdRxObject, RXIMPL_CONSTR)
ODRX_CONS_DEFINE_MEMBERS(OdDbObjectContextManager, OdRxObject, RXIMPL_CONSTR)
ODRX_CONS_DEFINE_MEMBERS(OdDbObjectContextData, OdRxObject, RXIMPL_CONSTR)
ODRX_CONS_DEFINE_MEMBERS(OdDbObjectContextInterface, OdRxObject, RXIMPL_CONSTR)
ODRX_CONS_DEFINE_MEMBERS(OdDbObjectContextPE, OdDbObjectContextInterface, RXIMPL_CONSTR)

namespace {

// Serves both as the name of the one context collection and as the key of the record holding an
// object's scales, so changing it would also hide the scales already stored on objects.
const OdChar kScalesCollection[] = L"ACDB_ANNOTATIONSCALES";
const OdChar kContextDataManager[] = L"AcDbContextDataManager";
// Used when no current scale has been set for a database or the one set is no longer listed. It is
// looked up by name like any other, so it can be missing too.
const OdChar kDefaultScale[] = L"1:1";

// CANNOSCALE by database, by its number in the process (never reused).
std::mutex g_currentMutex;
// Callers must hold g_currentMutex for as long as they use the returned reference.
std::map<long, OdString>& currentScaleNames() {
  static std::map<long, OdString> names;
  return names;
}

// The scale-list entries that are scales and not temporary, in list order.
OdDbObjectIdArray scaleEntries(OdDbDatabase* database) {
  // Returns ids rather than open objects, so nothing stays open for the caller. No database, or a
  // scale list that cannot be opened, gives an empty array, the same as a list without scales.
  OdDbObjectIdArray entries;
  if (!database)
    return entries;
  OdDbDictionary* list = nullptr;
  if (oddbOpenObject(list, database->getScaleListDictionaryId(), OdDb::kForRead) != eOk)
    return entries;
  for (OdDbDictionaryIteratorPtr it = list->newIterator(OdRx::kDictCollated); !it->done(); it->next()) {
    OdDbObject* object = nullptr;
    if (it->getObject(object, OdDb::kForRead) != eOk)
      continue;
    // The class test comes first because the cast is valid only for an OdDbScale; an entry of
    // another class is passed over.
    if (object->isKindOf(OdDbScale::desc()) && !static_cast<OdDbScale*>(object)->isTemporaryScale())
      entries.append(it->objectId());
    object->close();
  }
  list->close();
  return entries;
}

// Copies the entry's values into a free-standing scale and closes the entry again. The result is
// null if the entry cannot be opened or is not an OdDbScale.
OdDbAnnotationScalePtr scaleOfEntry(const OdDbObjectId& entry) {
  OdDbObject* object = nullptr;
  if (oddbOpenObject(object, entry, OdDb::kForRead) != eOk)
    return OdDbAnnotationScalePtr();
  OdDbAnnotationScalePtr scale;
  if (object->isKindOf(OdDbScale::desc()))
    scale = OdDbAnnotationScale::fromEntry(static_cast<OdDbScale*>(object));
  object->close();
  return scale;
}

// Opens the entries one after another and returns the first whose name matches without regard to
// case, or a null id. Temporary scales are not found, since scaleEntries() leaves them out.
OdDbObjectId entryNamed(OdDbDatabase* database, const OdString& name) {
  for (const OdDbObjectId& entry : scaleEntries(database)) {
    OdDbAnnotationScalePtr scale = scaleOfEntry(entry);
    if (!scale.isNull() && scale->getName().iCompare(name) == 0)
      return entry;
  }
  return OdDbObjectId();
}

// An object's contexts: each scale entry with its default flag.
struct CarriedScale {
  OdDbObjectId entry;
  bool isDefault;
};

// The object must not be null; carriedScales() checks that first. A missing extension dictionary
// or a missing entry both come back as a null id.
OdDbObjectId contextDictionaryOf(const OdDbObject* object) {
  OdDbDictionary* extension = nullptr;
  if (oddbOpenObject(extension, object->extensionDictionary(), OdDb::kForRead) != eOk)
    return OdDbObjectId();
  const OdDbObjectId id = extension->getAt(kContextDataManager);
  extension->close();
  return id;
}

// Reads the list that storeScales() writes: extension dictionary, context dictionary, then a
// record of 340 and 290 pairs. If a step is missing the list is empty, so an object that never had
// scales needs no special case.
std::vector<CarriedScale> carriedScales(const OdDbObject* object) {
  std::vector<CarriedScale> carried;
  OdDbDictionary* manager = nullptr;
  if (!object || oddbOpenObject(manager, contextDictionaryOf(object), OdDb::kForRead) != eOk)
    return carried;
  OdDbObject* record = nullptr;
  const OdResult opened = manager->getAt(kScalesCollection, record, OdDb::kForRead);
  manager->close();
  if (opened != eOk)
    return carried;
  if (record->isKindOf(OdDbXrecord::desc())) {
    resbuf* chain = static_cast<OdDbXrecord*>(record)->rbChain();
    for (const resbuf* item = chain; item; item = item->rbnext) {
      if (item->restype != 340)
        continue;
      OdDbObjectId entry;
      oddbGetObjectId(entry, item->resval.rlname);
      // The flag is the 290 right after its 340. The chain 340 A, 290 1, 340 B, 290 0 gives A as
      // default and B not; a 340 without a following 290 counts as not default.
      const bool isDefault = item->rbnext && item->rbnext->restype == 290 && item->rbnext->resval.rint != 0;
      carried.push_back({entry, isDefault});
    }
    // The chain returned by rbChain() belongs to the caller and has to be released here.
    odutRelRb(chain);
  }
  record->close();
  return carried;
}

// Replaces the whole stored list, creating the extension dictionary, context dictionary and record
// where they are missing. The object must be open for writing and belong to a database. A failure
// part way can leave newly made, still empty containers behind, which carriedScales() reads as no
// scales.
OdResult storeScales(OdDbObject* object, const std::vector<CarriedScale>& carried) {
  if (!object->isWriteEnabled())
    return eNotOpenForWrite;
  if (!object->database())
    return eNoDatabase;
  if (object->extensionDictionary().isNull()) {
    const OdResult made = object->createExtensionDictionary();
    if (made != eOk)
      return made;
  }
  OdDbDictionary* extension = nullptr;
  OdResult status = oddbOpenObject(extension, object->extensionDictionary(), OdDb::kForWrite);
  if (status != eOk)
    return status;
  // From here on the dictionary is reached by its id, so a newly made one and an existing one take
  // the same path.
  OdDbObjectId managerId = extension->getAt(kContextDataManager);
  if (managerId.isNull()) {
    OdDbDictionaryPtr manager = OdDbDictionary::createObject();
    managerId = extension->setAt(kContextDataManager, manager);
  }
  extension->close();
  OdDbDictionary* manager = nullptr;
  if ((status = oddbOpenObject(manager, managerId, OdDb::kForWrite)) != eOk)
    return status;
  OdDbObjectId recordId = manager->getAt(kScalesCollection);
  if (recordId.isNull()) {
    OdDbXrecordPtr record = OdDbXrecord::createObject();
    recordId = manager->setAt(kScalesCollection, record);
  }
  manager->close();
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  // Links an item at the end of the chain. While tail is null the item becomes the head;
  // afterwards it is hung on the last item, which keeps the scales in order.
  auto append = [&](resbuf* item) {
    (tail ? tail->rbnext : head) = item;
    tail = item;
  };
  for (const CarriedScale& scale : carried) {
    resbuf* entry = odutNewRb(340);
    oddbGetAdsName(entry->resval.rlname, scale.entry);
    append(entry);
    resbuf* flag = odutNewRb(290);
    flag->resval.rint = scale.isDefault ? 1 : 0;
    append(flag);
  }
  OdDbXrecord* record = nullptr;
  if ((status = oddbOpenObject(record, recordId, OdDb::kForWrite)) == eOk) {
    status = record->setFromRbChain(head);
    record->close();
  }
  // Released on both paths, whether or not the record could be opened.
  odutRelRb(head);
  return status;
}

}  // namespace

OdResult OdDbObjectContext::getName(OdString& name) const {
  name = m_name;
  return eOk;
}

OdResult OdDbObjectContext::setName(const OdString& name) {
  m_name = name;
  return eOk;
}

// The number is the address of the entry's stub, so contexts of the same entry agree on it, but it
// means nothing outside the running process and must not be stored.
OdIntPtr OdDbObjectContext::uniqueIdentifier() const {
  return reinterpret_cast<OdIntPtr>(static_cast<OdDbStub*>(m_entry));
}

// Throws for a null source or one of another class. The entry id is copied along with the name, so
// the copy is recognised by hasContext() as the same scale.
void OdDbObjectContext::copyFrom(const OdRxObject* source) {
  if (!source || !source->isKindOf(OdDbObjectContext::desc()))
    throw OdError(eNotThatKindOfClass);
  const auto* context = static_cast<const OdDbObjectContext*>(source);
  m_name = context->m_name;
  m_entry = context->m_entry;
}

OdString OdDbAnnotationScale::collectionName() const { return kScalesCollection; }

OdResult OdDbAnnotationScale::getPaperUnits(double& units) const {
  units = m_paperUnits;
  return eOk;
}

OdResult OdDbAnnotationScale::getDrawingUnits(double& units) const {
  units = m_drawingUnits;
  return eOk;
}

// Paper units divided by drawing units: 1 and 50 give 0.02. With zero drawing units the output is
// left unchanged and an error returned.
OdResult OdDbAnnotationScale::getScale(double& scale) const {
  if (m_drawingUnits == 0.0)
    return eInvalidInput;
  scale = m_paperUnits / m_drawingUnits;
  return eOk;
}

OdResult OdDbAnnotationScale::getIsTemporaryScale(bool& temporary) const {
  temporary = m_temporary;
  return eOk;
}

void OdDbAnnotationScale::copyFrom(const OdRxObject* source) {
  // Must run first: it rejects a null source before the next line dereferences it. A source that
  // is only a plain context gives its name and entry, and the units here stay as they were.
  OdDbObjectContext::copyFrom(source);
  if (source->isKindOf(OdDbAnnotationScale::desc())) {
    const auto* scale = static_cast<const OdDbAnnotationScale*>(source);
    m_paperUnits = scale->m_paperUnits;
    m_drawingUnits = scale->m_drawingUnits;
    m_temporary = scale->m_temporary;
  }
}

// Takes a snapshot, so later edits to the scale entry do not show in the result. The entry must be
// non-null and open for reading.
OdDbAnnotationScalePtr OdDbAnnotationScale::fromEntry(const OdDbScale* entry) {
  OdDbAnnotationScalePtr scale = OdDbAnnotationScale::createObject();
  scale->m_name = entry->scaleName();
  scale->m_entry = entry->objectId();
  scale->m_paperUnits = entry->paperUnits();
  scale->m_drawingUnits = entry->drawingUnits();
  scale->m_temporary = entry->isTemporaryScale();
  return scale;
}

OdResult OdDbObjectContextCollectionIterator::start() {
  m_position = 0;
  return eOk;
}

// Returns whether a context is available after the step. With two entries the first call gives
// true and the second false; further calls stay at the end instead of running past it.
bool OdDbObjectContextCollectionIterator::next() {
  if (m_position < m_entries.length())
    ++m_position;
  return !done();
}

bool OdDbObjectContextCollectionIterator::done() const { return m_position >= m_entries.length(); }

// The entry is opened on each call, so one erased since the iterator was made gives null even
// though done() is false.
OdDbObjectContextPtr OdDbObjectContextCollectionIterator::getContext() const {
  if (done())
    return OdDbObjectContextPtr();
  return OdDbObjectContextPtr(scaleOfEntry(m_entries[m_position]));
}

// The iterator works on the list as given here; scales added to the drawing later are not visited.
void OdDbObjectContextCollectionIterator::setEntries(const OdDbObjectIdArray& entries) {
  m_entries = entries;
  m_position = 0;
}

OdString OdDbObjectContextCollection::name() const { return kScalesCollection; }

OdDbObjectIdArray OdDbObjectContextCollection::entries() const { return scaleEntries(m_database); }

// The object argument is ignored, because the current scale is kept per database.
OdDbObjectContextPtr OdDbObjectContextCollection::currentContext(const OdDbObject*) const {
  return OdDbObjectContextPtr(oddbGetCANNOSCALE(m_database));
}

// Only annotation scales are accepted, which is what makes the cast below valid.
OdResult OdDbObjectContextCollection::setCurrentContext(const OdDbObjectContext* context) {
  if (!context || !context->isKindOf(OdDbAnnotationScale::desc()))
    return eInvalidInput;
  return oddbSetCANNOSCALE(m_database, static_cast<const OdDbAnnotationScale*>(context));
}

bool OdDbObjectContextCollection::hasContext(const OdString& name) const {
  return !entryNamed(m_database, name).isNull();
}

OdDbObjectContextPtr OdDbObjectContextCollection::getContext(const OdString& name) const {
  const OdDbObjectId entry = entryNamed(m_database, name);
  return entry.isNull() ? OdDbObjectContextPtr() : OdDbObjectContextPtr(scaleOfEntry(entry));
}

OdDbObjectContextCollectionIteratorPtr OdDbObjectContextCollection::newIterator() const {
  OdDbObjectContextCollectionIteratorPtr it = OdDbObjectContextCollectionIterator::createObject();
  it->setEntries(entries());
  return it;
}

// The name has to match exactly, case included, unlike scale names. Each call makes a new
// collection holding just the database pointer, so separate collections of one database give the
// same answers.
OdDbObjectContextCollectionPtr OdDbObjectContextManager::contextCollection(const OdString& name) const {
  if (!m_database || name != kScalesCollection)
    return OdDbObjectContextCollectionPtr();
  OdDbObjectContextCollectionPtr collection = OdDbObjectContextCollection::createObject();
  collection->setDatabase(m_database);
  return collection;
}

// Resolved from the entry id at each call, so it reflects the scale as it is now, or null if the
// entry can no longer be opened.
OdDbObjectContextPtr OdDbObjectContextData::context() const {
  return OdDbObjectContextPtr(scaleOfEntry(m_entry));
}

void OdDbObjectContextData::set(const OdDbObjectId& entry, bool isDefault) {
  m_entry = entry;
  m_default = isDefault;
}

bool OdDbObjectContextInterface::supportsCollection(const OdDbObject*, const OdString& collectionName) const {
  return collectionName == kScalesCollection;
}

// Matches by entry id, not by name, so a renamed scale is still found. A null object carries
// nothing and gives false.
bool OdDbObjectContextInterface::hasContext(const OdDbObject* object, const OdDbObjectContext& context) const {
  for (const CarriedScale& scale : carriedScales(object)) {
    if (scale.entry == context.entryId())
      return true;
  }
  return false;
}

OdResult OdDbObjectContextInterface::addContext(OdDbObject* object, const OdDbObjectContext& context) const {
  if (!object)
    return eInvalidInput;
  std::vector<CarriedScale> carried = carriedScales(object);
  for (const CarriedScale& scale : carried) {
    // Adding a scale already carried succeeds without writing, so in that case the object need not
    // be open for writing.
    if (scale.entry == context.entryId())
      return eOk;
  }
  // The first scale an object receives becomes its default; later ones do not. carried.empty() is
  // evaluated before the new item is added.
  carried.push_back({context.entryId(), carried.empty()});
  return storeScales(object, carried);
}

OdResult OdDbObjectContextInterface::removeContext(OdDbObject* object, const OdDbObjectContext& context) const {
  if (!object)
    return eInvalidInput;
  std::vector<CarriedScale> carried = carriedScales(object);
  std::vector<CarriedScale> kept;
  for (const CarriedScale& scale : carried) {
    if (scale.entry != context.entryId())
      kept.push_back(scale);
  }
  // Equal sizes mean that nothing matched, and the stored list is not rewritten. Otherwise the
  // remaining scales keep their order and their default flags.
  if (kept.size() == carried.size())
    return eKeyNotFound;
  return storeScales(object, kept);
}

// Returns the first scale flagged as default; null if the collection is another one or no scale
// carries the flag.
OdDbObjectContextDataPtr OdDbObjectContextPE::getDefaultContextData(const OdDbObject* object,
                                                                    const OdString& collectionName) const {
  if (collectionName != kScalesCollection)
    return OdDbObjectContextDataPtr();
  for (const CarriedScale& scale : carriedScales(object)) {
    if (!scale.isDefault)
      continue;
    OdDbObjectContextDataPtr data = OdDbObjectContextData::createObject();
    data->set(scale.entry, true);
    return data;
  }
  return OdDbObjectContextDataPtr();
}

OdResult OdDbObjectContextPE::setDefaultContext(OdDbObject* object, const OdDbObjectContext& context) const {
  if (!object)
    return eInvalidInput;
  std::vector<CarriedScale> carried = carriedScales(object);
  bool found = false;
  for (CarriedScale& scale : carried) {
    // Sets the flag on the match and clears it on the rest, so at most one entry id ends up as
    // default. The changes are made in a local copy and stored only if the scale was found, so an
    // unknown context leaves the object as it was.
    scale.isDefault = scale.entry == context.entryId();
    found = found || scale.isDefault;
  }
  return found ? storeScales(object, carried) : eInvalidInput;
}

// The manager only refers to the database and is made anew on each call, so two managers of one
// database are interchangeable.
OdDbObjectContextManagerPtr oddbObjectContextManager(OdDbDatabase* database) {
  if (!database)
    return OdDbObjectContextManagerPtr();
  OdDbObjectContextManagerPtr manager = OdDbObjectContextManager::createObject();
  manager->setDatabase(database);
  return manager;
}

OdDbAnnotationScalePtr oddbGetCANNOSCALE(OdDbDatabase* database) {
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::of(database);
  if (!impl)
    return OdDbAnnotationScalePtr();
  OdString name = kDefaultScale;
  {
    // The lock covers only the copying of the name. It is released before the search below, which
    // opens database objects and should not hold up other threads.
    std::lock_guard<std::mutex> lock(g_currentMutex);
    const auto found = currentScaleNames().find(impl->serial());
    if (found != currentScaleNames().end())
      name = found->second;
  }
  OdDbObjectId entry = entryNamed(database, name);
  // If "1:50" was set and later removed from the scale list, the result is "1:1"; if that is not
  // listed either, it is null.
  if (entry.isNull())
    entry = entryNamed(database, kDefaultScale);
  return entry.isNull() ? OdDbAnnotationScalePtr() : scaleOfEntry(entry);
}

// The name is remembered, not the entry id, so each reading looks the scale up again. A name
// without a non-temporary entry in this database's list is refused, and the previous choice stays
// in force.
OdResult oddbSetCANNOSCALE(OdDbDatabase* database, const OdDbAnnotationScale* scale) {
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::of(database);
  if (!impl || !scale || entryNamed(database, scale->getName()).isNull())
    return eInvalidInput;
  std::lock_guard<std::mutex> lock(g_currentMutex);
  currentScaleNames()[impl->serial()] = scale->getName();
  return eOk;
}

// Base classes are initialised before the classes derived from them, and all of them before their
// descriptors are used in the addX() calls at the end.
void oddbRegisterObjectContextClasses() {
  OdDbObjectContext::rxInit();
  OdDbAnnotationScale::rxInit();
  OdDbObjectContextCollectionIterator::rxInit();
  OdDbObjectContextCollection::rxInit();
  OdDbObjectContextManager::rxInit();
  OdDbObjectContextData::rxInit();
  OdDbObjectContextInterface::rxInit();
  OdDbObjectContextPE::rxInit();
  // The classes that can be annotative carry scales.
  OdDbObjectContextPEPtr extension = OdRxObjectImpl<OdDbObjectContextPE>::createObject();
  for (OdRxClass* rxClass : {OdDbText::desc(), OdDbMText::desc(), OdDbBlockTableRecord::desc(),
                             OdDbDimension::desc(), OdDbLeader::desc(), OdDbFcf::desc()}) {
    // One extension object serves all six classes, as it works from the object passed to each
    // call. It is registered under both descriptors so that a query for either the interface or
    // the derived class finds it.
    rxClass->addX(OdDbObjectContextInterface::desc(), extension.get());
    rxClass->addX(OdDbObjectContextPE::desc(), extension.get());
  }
}
