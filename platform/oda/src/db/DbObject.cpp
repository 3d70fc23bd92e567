/*
 * Implements what database objects share: the tie to a database, access control, change reports,
 * reactors, extended data and filing. m_stub links a resident object to its id and handle; an
 * object without one is free to read and write and lives by its reference count. Access to a
 * resident object depends on the entries in m_opens. Setters call assertWriteEnabled() before they
 * change a field, which lets the database record the change. Derived classes extend the field
 * methods, while dxfIn() and dxfOut() handle the extended data after them.
 */
#include <oda/DbDictionary.h>
#include <oda/DbFiler.h>
#include <oda/DbMemoryFiler.h>
#include <oda/DbObject.h>
#include <oda/DbObjectReactor.h>

#include "DatabaseImpl.h"
#include "DbStub.h"
#include "ObjectAccess.h"
#include "ResbufFiling.h"
#include "XData.h"

#include <algorithm>

ODRX_NO_CONS_DEFINE_MEMBERS(OdDbObject, OdGiDrawable)

namespace {

// DXF reserves the codes from 1000 to 1071 for extended data: 1001 and 1070 pass, 0 and 100 do
// not. dxfIn() hands this test to readResbufChain().
bool isExtendedDataCode(int groupCode) {
  return groupCode >= 1000 && groupCode <= 1071;
}

}  // namespace

OdDbObject::OdDbObject() = default;

// Takes this object's remaining opens off the database's count and clears the stub, so ids stop
// leading to freed memory. The stub is left alone if it already points to another object.
OdDbObject::~OdDbObject() {
  if (m_stub && m_stub->object == this) {
    if (OdDbDatabaseImpl* database = OdDbDatabaseImpl::of(m_stub->database))
      database->countOpen(-OdDbObjectAccess::openCount(this));
    m_stub->object = nullptr;
  }
  odutRelRb(m_xdata);
}

void OdDbObject::addRef() {
  ++m_references;
}

// A resident object is not deleted here: dropping a reference only lets closeReleasedOpens() end
// opens. Without a stub the object deletes itself at zero, so the caller must not touch it after
// that.
void OdDbObject::release() {
  if (m_references > 0)
    --m_references;
  if (m_stub)
    OdDbObjectAccess::closeReleasedOpens(this);
  else if (m_references == 0)
    delete this;
}

long OdDbObject::numRefs() const {
  return m_references;
}

OdDbObjectId OdDbObject::objectId() const {
  return OdDbObjectId(m_stub);
}

OdDbHandle OdDbObject::getDbHandle() const {
  return m_stub ? m_stub->handle : OdDbHandle();
}

OdDbDatabase* OdDbObject::database() const {
  return m_stub ? m_stub->database : nullptr;
}

bool OdDbObject::isDBRO() const {
  return m_stub != nullptr;
}

OdDbObjectId OdDbObject::ownerId() const {
  return m_ownerId;
}

void OdDbObject::setOwnerId(OdDbObjectId ownerId) {
  assertWriteEnabled();
  m_ownerId = ownerId;
}

// Any open counts, even one for notify, and an object outside a database needs none.
bool OdDbObject::isReadEnabled() const {
  return !m_stub || !m_opens.empty();
}

bool OdDbObject::isWriteEnabled() const {
  return !m_stub || std::any_of(m_opens.begin(), m_opens.end(),
                                [](const Open& open) { return open.mode == OdDb::kForWrite; });
}

bool OdDbObject::isNotifyEnabled() const {
  return std::any_of(m_opens.begin(), m_opens.end(),
                     [](const Open& open) { return open.mode == OdDb::kForNotify; });
}

bool OdDbObject::isModified() const {
  return m_modifiedInWrite || OdDbObjectAccess::isReportingModified(this);
}

bool OdDbObject::isErased() const {
  return m_erased;
}

void OdDbObject::assertReadEnabled() const {
  if (!isReadEnabled())
    throw OdError(eNotOpenForRead);
}

// Must run before the caller changes a field, so that recordChange() meets the old state. With
// recordModified set, only the first call in a write access sets m_modifiedInWrite and notifies.
void OdDbObject::assertWriteEnabled(bool autoUndo, bool recordModified) {
  if (!isWriteEnabled())
    throw OdError(eNotOpenForWrite);
  if (!m_stub)
    return;
  OdDbDatabaseImpl* database = OdDbDatabaseImpl::of(m_stub->database);
  if (autoUndo && database)
    database->recordChange(this);
  if (!recordModified || m_modifiedInWrite)
    return;
  // Set before the notification, so a nested call from a reactor does not notify again.
  m_modifiedInWrite = true;
  OdDbObjectAccess::notifyOpenedForModify(this);
}

void OdDbObject::assertNotifyEnabled() const {
  if (!isNotifyEnabled() && !isReadEnabled())
    throw OdError(eNotOpenForRead);
}

// Succeeds at once if a write open exists, and otherwise needs exactly one read open: with two the
// result is eHadMultipleReaders, since a writer would change the object under the other reader.
OdResult OdDbObject::upgradeOpen() {
  if (!m_stub)
    return eOk;
  size_t readers = 0;
  Open* readOpen = nullptr;
  for (Open& open : m_opens) {
    if (open.mode == OdDb::kForWrite)
      return eOk;
    if (open.mode == OdDb::kForRead) {
      ++readers;
      readOpen = &open;
    }
  }
  if (readers == 0)
    return eNotOpenForRead;
  if (readers > 1)
    return eHadMultipleReaders;
  OdResult status = subOpen(OdDb::kForWrite);
  if (status != eOk)
    return status;
  readOpen->mode = OdDb::kForWrite;
  return eOk;
}

OdResult OdDbObject::downgradeOpen() {
  if (!m_stub)
    return eOk;
  auto writeOpen = std::find_if(m_opens.begin(), m_opens.end(),
                                [](const Open& open) { return open.mode == OdDb::kForWrite; });
  if (writeOpen == m_opens.end())
    return eNotOpenForWrite;
  writeOpen->mode = OdDb::kForRead;
  // The write access ends here, as if closed.
  if (m_modifiedInWrite) {
    // Cleared before the report, so the next write access reports its own first change anew.
    m_modifiedInWrite = false;
    OdDbObjectAccess::notifyModified(this);
  }
  return eOk;
}

// Ends the latest open first but passes over notify opens whose closeAtReferences is -2. With a
// read open followed by such a notify open, the read open is closed; if only such notify opens
// remain, the result is eInvalidOpenState.
OdResult OdDbObject::close() {
  if (!m_stub)
    return eOk;
  for (size_t i = m_opens.size(); i-- > 0;) {
    if (m_opens[i].mode != OdDb::kForNotify || m_opens[i].closeAtReferences != -2) {
      OdDbObjectAccess::closeOpenAt(this, i);
      return eOk;
    }
  }
  return eInvalidOpenState;
}

// Erases or, with false, restores. The checks and subErase() come first, so a refusal leaves
// m_erased as it was; notifyErased() runs once the flag has its new value.
OdResult OdDbObject::erase(bool erasing) {
  if (!m_stub)
    return eNotInDatabase;
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  if (m_erased == erasing)
    return erasing ? eWasErased : eWasNotErased;
  OdResult status = subErase(erasing);
  if (status != eOk)
    return status;
  assertWriteEnabled();
  m_erased = erasing;
  OdDbObjectAccess::notifyErased(this, erasing);
  return eOk;
}

OdResult OdDbObject::subErase(bool erasing) {
  // The extension dictionary goes and comes back with its object.
  if (m_extensionDictionary.isValid() && m_extensionDictionary.isErased() != erasing)
    OdDbObjectAccess::setErased(static_cast<OdDbStub*>(m_extensionDictionary)->object, erasing);
  return eOk;
}

OdResult OdDbObject::subOpen(OdDb::OpenMode /*mode*/) {
  return eOk;
}

resbuf* OdDbObject::xData(const OdChar* appName) const {
  assertReadEnabled();
  return oddb::xdata::copy(m_xdata, appName);
}

// Merges the new data into a copy of the old, so m_xdata stays intact until everything has passed.
// The size limit applies to the merged chain, not to the new part alone, and a chain that is too
// large is released before the error returns.
OdResult OdDbObject::setXData(const resbuf* xdata) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  OdResult status = oddb::xdata::validate(xdata, database());
  if (status != eOk)
    return status;
  resbuf* merged = oddb::xdata::merge(oddb::xdata::copy(m_xdata, nullptr), xdata);
  if (oddb::xdata::sizeOf(merged) > oddb::xdata::kMaxSize) {
    odutRelRb(merged);
    return eXdataSizeExceeded;
  }
  assertWriteEnabled();
  odutRelRb(m_xdata);
  m_xdata = merged;
  return eOk;
}

OdDbObjectId OdDbObject::extensionDictionary() const {
  return m_extensionDictionary;
}

// An erased dictionary does not count as present and is replaced by a new one. The new dictionary
// gets this object as owner and as persistent reactor.
OdResult OdDbObject::createExtensionDictionary() {
  if (!m_stub)
    return eNoDatabase;
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  if (m_extensionDictionary.isValid() && !m_extensionDictionary.isErased())
    return eAlreadyInDb;
  assertWriteEnabled();
  OdDbDictionaryPtr dictionary = OdDbDictionary::createObject();
  OdDbDatabaseImpl* database = OdDbDatabaseImpl::of(m_stub->database);
  m_extensionDictionary = database->addClosed(dictionary.get(), objectId());
  OdDbObjectAccess::addPersistentReactor(dictionary.get(), objectId());
  return eOk;
}

OdResult OdDbObject::releaseExtensionDictionary() {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  if (!m_extensionDictionary.isValid())
    return eOk;
  OdDbDictionary* dictionary = nullptr;
  // Opened even if erased, so that the id can still be cleared. Once this succeeds, each way out
  // closes the dictionary again, and one with entries is kept.
  OdResult status = oddbOpenObject(dictionary, m_extensionDictionary, OdDb::kForWrite, true);
  if (status != eOk)
    return status;
  if (dictionary->numEntries() > 0) {
    dictionary->close();
    return eContainerNotEmpty;
  }
  if (!dictionary->isErased())
    dictionary->erase(true);
  dictionary->close();
  assertWriteEnabled();
  m_extensionDictionary.setNull();
  return eOk;
}

// Null and repeated reactors are ignored, so the list holds each one once.
void OdDbObject::addReactor(OdDbObjectReactor* reactor) {
  if (reactor && std::find(m_transientReactors.begin(), m_transientReactors.end(), reactor) == m_transientReactors.end())
    m_transientReactors.push_back(reactor);
}

void OdDbObject::removeReactor(OdDbObjectReactor* reactor) {
  m_transientReactors.erase(std::remove(m_transientReactors.begin(), m_transientReactors.end(), reactor),
                            m_transientReactors.end());
}

OdDbObjectReactorArray OdDbObject::getTransientReactors() const {
  OdDbObjectReactorArray reactors;
  for (OdDbObjectReactor* reactor : m_transientReactors)
    reactors.append(reactor);
  return reactors;
}

OdResult OdDbObject::addPersistentReactor(const OdDbObjectId& reactorId) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  if (reactorId.isNull())
    return eNullObjectId;
  if (m_persistentReactors.contains(reactorId))
    return eOk;
  assertWriteEnabled();
  m_persistentReactors.append(reactorId);
  return eOk;
}

OdResult OdDbObject::removePersistentReactor(const OdDbObjectId& reactorId) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  if (!m_persistentReactors.contains(reactorId))
    return eKeyNotFound;
  assertWriteEnabled();
  m_persistentReactors.remove(reactorId);
  return eOk;
}

bool OdDbObject::hasPersistentReactor(const OdDbObjectId& reactorId) const {
  return m_persistentReactors.contains(reactorId);
}

OdDbObjectIdArray OdDbObject::getPersistentReactors() const {
  return m_persistentReactors;
}

// Rebuilds m_reactorList on each call, transient reactors first, so a pointer from an earlier call
// shows the new contents too. The result is null when there are no reactors.
const OdArray<void*>* OdDbObject::reactors() const {
  m_reactorList.clear();
  for (OdDbObjectReactor* reactor : m_transientReactors)
    m_reactorList.append(reactor);
  for (const OdDbObjectId& reactorId : m_persistentReactors) {
    // The lowest bit marks a stub pointer, which is free because aligned addresses are even:
    // 0x1000 becomes 0x1001, and oddbPersistentReactorObjectId() turns it back.
    auto encoded = reinterpret_cast<OdUIntPtr>(static_cast<OdDbStub*>(reactorId)) | 1u;
    m_reactorList.append(reinterpret_cast<void*>(encoded));
  }
  return m_reactorList.isEmpty() ? nullptr : &m_reactorList;
}

bool oddbIsPersistentReactor(const void* reactor) {
  return (reinterpret_cast<OdUIntPtr>(reactor) & 1u) != 0;
}

OdDbObjectId oddbPersistentReactorObjectId(const void* reactor) {
  if (!oddbIsPersistentReactor(reactor))
    return OdDbObjectId();
  return OdDbObjectId(reinterpret_cast<OdDbStub*>(reinterpret_cast<OdUIntPtr>(reactor) & ~OdUIntPtr(1)));
}

// Reads in the order dwgOutFields() writes: owner, reactor count, reactors, extension dictionary,
// extended data.
OdResult OdDbObject::dwgInFields(OdDbDwgFiler* filer) {
  m_ownerId = filer->rdSoftPointerId();
  m_persistentReactors.clear();
  // The status check ends the loop once the filer reports a failure, so a count larger than the
  // data does not keep filling the array.
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count)
    m_persistentReactors.append(filer->rdSoftPointerId());
  m_extensionDictionary = filer->rdHardOwnershipId();
  odutRelRb(m_xdata);
  m_xdata = oddb::readResbufChain(filer);
  return filer->filerStatus();
}

void OdDbObject::dwgOutFields(OdDbDwgFiler* filer) const {
  filer->wrSoftPointerId(m_ownerId);
  filer->wrInt32(static_cast<OdInt32>(m_persistentReactors.length()));
  for (const OdDbObjectId& reactorId : m_persistentReactors)
    filer->wrSoftPointerId(reactorId);
  filer->wrHardOwnershipId(m_extensionDictionary);
  oddb::writeResbufChain(filer, m_xdata);
}

// Takes the leading groups in whatever order they come. A 330 outside braces is the owner, whereas
// inside {ACAD_REACTORS it is a reactor, so a 102 group has to be read up to its closing 102.
OdResult OdDbObject::dxfInFields(OdDbDxfFiler* filer) {
  m_persistentReactors.clear();
  m_extensionDictionary.setNull();
  while (!filer->atEOF()) {
    int groupCode = filer->nextItem();
    if (groupCode == 5 || groupCode == 105) {
      filer->rdHandle();  // the reader places the object under its handle
    } else if (groupCode == 330) {
      m_ownerId = filer->rdObjectId();
    } else if (groupCode == 102) {
      OdString group = filer->rdString();
      // "{NAME" ... "}": the reactors, the extension dictionary, or an
      // application's group that this class does not keep.
      while (!filer->atEOF()) {
        int inner = filer->nextItem();
        if (inner == 102) {
          filer->rdString();
          break;
        }
        if (group == L"{ACAD_REACTORS" && inner == 330)
          m_persistentReactors.append(filer->rdObjectId());
        else if (group == L"{ACAD_XDICTIONARY" && inner == 360)
          m_extensionDictionary = filer->rdObjectId();
      }
    } else {
      // The first group of another kind, usually the subclass marker, goes back so that the
      // derived class can start on it.
      filer->pushBackItem();
      break;
    }
  }
  return filer->filerStatus();
}

void OdDbObject::dxfOutFields(OdDbDxfFiler* filer) const {
  // A dimension style keeps its handle in group 105: its group 5 is a
  // dimension variable.
  if (m_stub)
    filer->wrHandle(isA()->dxfName() == L"DIMSTYLE" ? 105 : 5, m_stub->handle);
  if (!m_persistentReactors.isEmpty()) {
    filer->wrString(102, L"{ACAD_REACTORS");
    for (const OdDbObjectId& reactorId : m_persistentReactors)
      filer->wrObjectId(330, reactorId);
    filer->wrString(102, L"}");
  }
  if (!m_extensionDictionary.isNull()) {
    filer->wrString(102, L"{ACAD_XDICTIONARY");
    filer->wrObjectId(360, m_extensionDictionary);
    filer->wrString(102, L"}");
  }
  filer->wrObjectId(330, m_ownerId);
}

OdResult OdDbObject::dxfIn(OdDbDxfFiler* filer) {
  OdResult status = dxfInFields(filer);
  if (status != eOk)
    return status;
  // Whatever a class did not read up to the extended data is passed over.
  while (!filer->atEOF()) {
    int groupCode = filer->nextItem();
    // Group 1001 opens the extended data and 0 the next object; either goes back for the read that
    // follows.
    if (groupCode == 1001 || groupCode == 0) {
      filer->pushBackItem();
      break;
    }
  }
  odutRelRb(m_xdata);
  m_xdata = oddb::readResbufChain(filer, isExtendedDataCode);
  return filer->filerStatus();
}

// Extended data goes last because dxfIn() looks for it only after the class's own groups.
void OdDbObject::dxfOut(OdDbDxfFiler* filer) const {
  dxfOutFields(filer);
  oddb::writeResbufChain(filer, m_xdata);
}

// Copies through a memory filer, so a derived class's fields come along by its own DWG methods.
// Both objects must be of exactly the same class; a source of a derived class throws too.
void OdDbObject::copyFrom(const OdRxObject* source) {
  const OdDbObject* other = OdDbObject::cast(source).get();
  if (!other || other->isA() != isA())
    throw OdError_NotThatKindOfClass(source ? source->isA() : nullptr, isA());
  other->assertReadEnabled();
  assertWriteEnabled();
  // Reading overwrites the owner, extension dictionary and reactors with the source's, so this
  // object's own are saved here and put back at the end. Extended data does take the source's
  // values.
  const OdDbObjectId ownerId = m_ownerId;
  const OdDbObjectId extensionDictionary = m_extensionDictionary;
  const OdDbObjectIdArray persistentReactors = m_persistentReactors;

  OdDbDwgMemoryFilerPtr filer = OdDbDwgMemoryFiler::createObject();
  filer->setFilerType(OdDb::kCopyFiler);
  filer->setDatabase(other->database());
  other->dwgOutFields(filer);
  filer->rewind();
  dwgInFields(filer);

  m_ownerId = ownerId;
  m_extensionDictionary = extensionDictionary;
  m_persistentReactors = persistentReactors;
}

OdRxObjectPtr OdDbObject::clone() const {
  OdRxObjectPtr copy = OdRxObject::clone();
  if (copy)
    OdDbObjectAccess::notifyCopied(this, static_cast<const OdDbObject*>(copy.get()));
  return copy;
}

OdResult oddbOpenObject(OdDbObject*& object, const OdDbObjectId& id, OdDb::OpenMode mode,
                        bool openErased) {
  // Cleared first, so a null id or a missing database leaves no stale pointer behind.
  object = nullptr;
  if (id.isNull())
    return eNullObjectId;
  OdDbDatabaseImpl* database = OdDbDatabaseImpl::of(id.database());
  if (!database)
    return eNoDatabase;
  return database->open(id, mode, openErased, -1, object);
}

OdResult oddbOpenOdDbObject(OdDbObject*& object, const OdDbObjectId& id, OdDb::OpenMode mode,
                            bool openErased) {
  return oddbOpenObject(object, id, mode, openErased);
}

OdResult oddbUpgradeOpen(OdDbObject* object) {
  return object ? object->upgradeOpen() : eNullObjectPointer;
}
