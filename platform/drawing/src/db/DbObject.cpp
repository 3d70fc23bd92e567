/*
 * Implements what database objects have in common: access checks, erasing, reactors, extended
 * data, filing and copying. An object without a stub is outside a database: its read and write
 * checks pass, and opening and closing have no effect. With a stub, the checks go by the entries
 * in m_opens. Code that changes an object calls assertWriteEnabled first, which records it for
 * undo and tells reactors. Reactors, the extension dictionary, extended data and application
 * groups sit in a links record made on demand. dxfIn and dxfOut wrap the field methods with the
 * extended data and other programs' groups.
 */
#include <drawing/DbDictionary.h>
#include <drawing/DbEntity.h>
#include <drawing/DbFiler.h>
#include <drawing/DbKeptObject.h>
#include <drawing/DbMemoryFiler.h>
#include <drawing/DbObject.h>
#include <drawing/DbObjectReactor.h>
#include <drawing/DbOle2Frame.h>
#include <drawing/DbProxyEntity.h>
#include <drawing/DbXrecord.h>

#include "DatabaseImpl.h"
#include "DbStub.h"
#include "ObjectAccess.h"
#include "ObjectLinks.h"
#include "ResbufFiling.h"
#include "XData.h"
#include "dxf/DxfItemReader.h"
#include "dxf/DxfTextWriter.h"
#include "dxf/KeptItems.h"
#include "dxf/ReadNotes.h"

#include <algorithm>

ODRX_NO_CONS_DEFINE_MEMBERS(OdDbObject, OdGiDrawable)

namespace {

bool isExtendedDataCode(int groupCode) {
  // Both ends count, so 1071 belongs to the extended data and 1072 does not. dxfIn passes this
  // test to readResbufChain.
  return groupCode >= 1000 && groupCode <= 1071;
}

}  // namespace

OdDbObject::OdDbObject() = default;

const OdDbObjectLinks& OdDbObject::linksOrNone() const {
  // One empty record shared by all objects without links, so readers need neither a null check nor
  // an allocation. Changes must go through links() instead.
  static const OdDbObjectLinks kNone;
  return m_links ? *m_links : kNone;
}

OdDbObjectLinks& OdDbObject::links() {
  // Allocates on the first call, so code that only clears something should test m_links before
  // coming here.
  if (!m_links)
    m_links = std::make_unique<OdDbObjectLinks>();
  return *m_links;
}

void OdDbObject::setPersistentReactorIds(const OdDbObjectIdArray& reactorIds) {
  // An empty list is not worth a new record, but where a record exists it must be stored, or the
  // old reactors would remain.
  if (m_links || !reactorIds.isEmpty())
    links().persistentReactors = reactorIds;
}

void OdDbObject::setExtensionDictionaryId(const OdDbObjectId& dictionaryId) {
  if (m_links || !dictionaryId.isNull())
    links().extensionDictionary = dictionaryId;
}

void OdDbObject::setXDataChain(resbuf* xdata) {
  if (!m_links && !xdata)
    return;
  OdDbObjectLinks& own = links();
  // Takes ownership of the new chain and frees the old one first. Callers must therefore not
  // release what they pass, nor pass the chain already stored here.
  odutRelRb(own.xdata);
  own.xdata = xdata;
}

OdDbObject::~OdDbObject() {
  // The stub can outlive the object, so its pointer is cleared, but only while it still refers to
  // this one.
  if (m_stub && m_stub->object == this) {
    // Opens still held are taken off the database's count, which would otherwise stay too high.
    if (OdDbDatabaseImpl* database = OdDbDatabaseImpl::of(m_stub->database))
      database->countOpen(-OdDbObjectAccess::openCount(this));
    m_stub->object = nullptr;
  }
}

void OdDbObject::addRef() {
  ++m_references;
}

void OdDbObject::release() {
  if (m_references > 0)
    --m_references;
  // An object in a database is not deleted here when its count reaches 0; the drop is left to
  // closeReleasedOpens. One outside a database deletes itself, so nothing may touch the object
  // after this branch.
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

bool OdDbObject::isReadEnabled() const {
  // Any entry will do, so an open for write or for notification also gives read access.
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

// Called before a field is changed, never after, so that recordChange meets the object in its old
// state. Passing false for autoUndo skips that record, and false for recordModified skips the
// modified flag and its notice.
void OdDbObject::assertWriteEnabled(bool autoUndo, bool recordModified) {
  if (!isWriteEnabled())
    throw OdError(eNotOpenForWrite);
  // Outside a database there is nothing to stamp or record, and no notice is sent.
  if (!m_stub)
    return;
  OdDbDatabaseImpl* database = OdDbDatabaseImpl::of(m_stub->database);
  if (database)
    database->stampChange(m_stub);
  if (autoUndo && database)
    database->recordChange(this);
  // The notice goes out once in a write access: the first call sets the flag and later calls
  // return here, though each is still stamped and recorded.
  if (!recordModified || m_modifiedInWrite)
    return;
  // Set before the notice, so a reactor that leads back into this method does not start a second
  // one.
  m_modifiedInWrite = true;
  OdDbObjectAccess::notifyOpenedForModify(this);
}

void OdDbObject::assertNotifyEnabled() const {
  if (!isNotifyEnabled() && !isReadEnabled())
    throw OdError(eNotOpenForRead);
}

OdResult OdDbObject::upgradeOpen() {
  if (!m_stub)
    return eOk;
  // Only a lone reader can be upgraded, since other readers rely on the object staying the same.
  // One read open becomes the write open, two give eHadMultipleReaders, and an object already open
  // for write succeeds at once.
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
  // Asked before the mode changes, so a refusal leaves the read open as it was. readOpen points
  // into m_opens, so an override must not add or remove opens.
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
  // The mode drops before the notice below, so reactors find this open already reduced to reading.
  writeOpen->mode = OdDb::kForRead;
  // The write access ends here, as if closed.
  if (m_modifiedInWrite) {
    // Cleared so that the next write access sends a notice of its own.
    m_modifiedInWrite = false;
    OdDbObjectAccess::notifyModified(this);
  }
  return eOk;
}

OdResult OdDbObject::close() {
  if (!m_stub)
    return eOk;
  // Goes from the newest open back to the oldest and closes one of them. The index drops inside
  // the condition, so with no opens the body is not entered.
  for (size_t i = m_opens.size(); i-- > 0;) {
    // A notify open whose closeAtReferences is -2 is passed over. If nothing else is open, the
    // result is eInvalidOpenState.
    if (m_opens[i].mode != OdDb::kForNotify || m_opens[i].closeAtReferences != -2) {
      OdDbObjectAccess::closeOpenAt(this, i);
      return eOk;
    }
  }
  return eInvalidOpenState;
}

OdResult OdDbObject::erase(bool erasing) {
  if (!m_stub)
    return eNotInDatabase;
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  // Asking for the present state is an error: erasing twice gives eWasErased, and restoring a live
  // object gives eWasNotErased.
  if (m_erased == erasing)
    return erasing ? eWasErased : eWasNotErased;
  // The class may refuse here, so this runs before the flag changes and before anything is
  // recorded.
  OdResult status = OdDbObjectAccess::subErase(this, erasing);
  if (status != eOk)
    return status;
  // The order matters: the object is recorded with its old flag, then changed, and reactors are
  // told last so that they see the new state.
  assertWriteEnabled();
  m_erased = erasing;
  OdDbObjectAccess::notifyErased(this, erasing);
  return eOk;
}

OdResult OdDbObject::subErase(bool erasing) {
  // The extension dictionary goes and comes back with its object.
  const OdDbObjectId dictionary = linksOrNone().extensionDictionary;
  // A dictionary already in the wanted state is left alone, as happens when it was erased on its
  // own before its object.
  if (dictionary.isValid() && dictionary.isErased() != erasing)
    OdDbObjectAccess::setErased(static_cast<OdDbStub*>(dictionary)->object, erasing);
  return eOk;
}

OdResult OdDbObject::subOpen(OdDb::OpenMode /*mode*/) {
  return eOk;
}

resbuf* OdDbObject::xData(const OdChar* appName) const {
  assertReadEnabled();
  // The caller receives a copy and has to release it; the chain stored in the object stays
  // private.
  return oddb::xdata::copy(linksOrNone().xdata, appName);
}

OdResult OdDbObject::setXData(const resbuf* xdata) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  OdResult status = oddb::xdata::validate(xdata, database());
  if (status != eOk)
    return status;
  // Merged into a copy, so the object's own data is untouched if the result turns out too large.
  resbuf* merged = oddb::xdata::merge(oddb::xdata::copy(linksOrNone().xdata, nullptr), xdata);
  // The limit applies to the merged total. New data that is small in itself is refused when the
  // data already present leaves too little room.
  if (oddb::xdata::sizeOf(merged) > oddb::xdata::kMaxSize) {
    odutRelRb(merged);
    return eXdataSizeExceeded;
  }
  assertWriteEnabled();
  // The object owns the merged chain from here on, so it is not released in this method.
  setXDataChain(merged);
  return eOk;
}

OdResult OdDbObject::xDataTransformBy(const OdGeMatrix3d& xform) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  if (resbuf* xdata = linksOrNone().xdata) {
    // The chain is changed in place, so the object has to be recorded first. Without extended data
    // it is not marked as modified.
    assertWriteEnabled();
    oddb::xdata::transform(xdata, xform);
  }
  return eOk;
}

OdDbObjectId OdDbObject::extensionDictionary() const {
  return linksOrNone().extensionDictionary;
}

OdResult OdDbObject::createExtensionDictionary() {
  if (!m_stub)
    return eNoDatabase;
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  const OdDbObjectId existing = linksOrNone().extensionDictionary;
  // An erased dictionary does not count as present; its link is replaced by the new one.
  if (existing.isValid() && !existing.isErased())
    return eAlreadyInDb;
  assertWriteEnabled();
  OdDbDictionaryPtr dictionary = OdDbDictionary::createObject();
  OdDbDatabaseImpl* database = OdDbDatabaseImpl::of(m_stub->database);
  // The link runs both ways: this object holds the dictionary's id, and the dictionary gets this
  // object as its owner and, below, as a persistent reactor.
  links().extensionDictionary = database->addClosed(dictionary.get(), objectId());
  OdDbObjectAccess::addPersistentReactor(dictionary.get(), objectId());
  return eOk;
}

OdResult OdDbObject::releaseExtensionDictionary() {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  const OdDbObjectId dictionaryId = linksOrNone().extensionDictionary;
  if (!dictionaryId.isValid())
    return eOk;
  OdDbDictionary* dictionary = nullptr;
  // The last argument lets an erased dictionary be opened too, so a link to one can also be
  // dropped.
  OdResult status = oddbOpenObject(dictionary, dictionaryId, OdDb::kForWrite, true);
  if (status != eOk)
    return status;
  // A dictionary with entries stays in place. Both ways out from here must close it, or it would
  // remain open for write.
  if (dictionary->numEntries() > 0) {
    dictionary->close();
    return eContainerNotEmpty;
  }
  if (!dictionary->isErased())
    dictionary->erase(true);
  dictionary->close();
  // Only this step changes the object itself, so a dictionary that cannot be opened or is not
  // empty leaves it unmodified.
  assertWriteEnabled();
  setExtensionDictionaryId(OdDbObjectId());
  return eOk;
}

void OdDbObject::addReactor(OdDbObjectReactor* reactor) {
  if (!reactor)
    return;
  std::vector<OdDbObjectReactor*>& reactors = links().transientReactors;
  // A reactor is listed once, however often it is added. The pointers are neither owned nor filed,
  // so a reactor has to be removed before it is destroyed.
  if (std::find(reactors.begin(), reactors.end(), reactor) == reactors.end())
    reactors.push_back(reactor);
}

void OdDbObject::removeReactor(OdDbObjectReactor* reactor) {
  if (!m_links)
    return;
  std::vector<OdDbObjectReactor*>& reactors = m_links->transientReactors;
  reactors.erase(std::remove(reactors.begin(), reactors.end(), reactor), reactors.end());
}

OdDbObjectReactorArray OdDbObject::getTransientReactors() const {
  // A separate list, so reactors may be added or removed while the caller walks through it.
  OdDbObjectReactorArray reactors;
  for (OdDbObjectReactor* reactor : linksOrNone().transientReactors)
    reactors.append(reactor);
  return reactors;
}

OdResult OdDbObject::addPersistentReactor(const OdDbObjectId& reactorId) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  if (reactorId.isNull())
    return eNullObjectId;
  // Adding a reactor that is already there succeeds before the write assertion, so it records no
  // change.
  if (linksOrNone().persistentReactors.contains(reactorId))
    return eOk;
  assertWriteEnabled();
  links().persistentReactors.append(reactorId);
  return eOk;
}

OdResult OdDbObject::removePersistentReactor(const OdDbObjectId& reactorId) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  if (!linksOrNone().persistentReactors.contains(reactorId))
    return eKeyNotFound;
  assertWriteEnabled();
  links().persistentReactors.remove(reactorId);
  return eOk;
}

bool OdDbObject::hasPersistentReactor(const OdDbObjectId& reactorId) const {
  return linksOrNone().persistentReactors.contains(reactorId);
}

OdDbObjectIdArray OdDbObject::getPersistentReactors() const {
  return linksOrNone().persistentReactors;
}

const OdArray<void*>* OdDbObject::reactors() const {
  if (!m_links)
    return nullptr;
  // The list lives in the links record and is rebuilt on each call, so a result is good only until
  // the next call or the end of the object.
  OdArray<void*>& list = m_links->reactorList;
  list.clear();
  for (OdDbObjectReactor* reactor : m_links->transientReactors)
    list.append(reactor);
  for (const OdDbObjectId& reactorId : m_links->persistentReactors) {
    // The lowest bit marks a persistent entry, and alignment leaves it free in a stub's address:
    // 0x1000 becomes 0x1001. Transient reactors go in unmarked, so oddbIsPersistentReactor can
    // tell the two apart.
    auto encoded = reinterpret_cast<OdUIntPtr>(static_cast<OdDbStub*>(reactorId)) | 1u;
    list.append(reinterpret_cast<void*>(encoded));
  }
  return list.isEmpty() ? nullptr : &list;
}

bool oddbIsPersistentReactor(const void* reactor) {
  return (reinterpret_cast<OdUIntPtr>(reactor) & 1u) != 0;
}

OdDbObjectId oddbPersistentReactorObjectId(const void* reactor) {
  if (!oddbIsPersistentReactor(reactor))
    return OdDbObjectId();
  // Takes the mark off again, so 0x1001 gives the stub at 0x1000.
  return OdDbObjectId(reinterpret_cast<OdDbStub*>(reinterpret_cast<OdUIntPtr>(reactor) & ~OdUIntPtr(1)));
}

OdResult OdDbObject::dwgInFields(OdDbDwgFiler* filer) {
  // The order must match dwgOutFields: owner, reactor count and ids, extension dictionary,
  // extended data. A derived class reads its own fields after these.
  m_ownerId = filer->rdSoftPointerId();
  OdDbObjectIdArray reactorIds;
  // Gathered in a local list and set as a whole, so a count of 0 also clears reactors from before.
  // A failure of the filer ends the loop early.
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count)
    reactorIds.append(filer->rdSoftPointerId());
  setPersistentReactorIds(reactorIds);
  setExtensionDictionaryId(filer->rdHardOwnershipId());
  setXDataChain(oddb::readResbufChain(filer));
  return filer->filerStatus();
}

void OdDbObject::dwgOutFields(OdDbDwgFiler* filer) const {
  filer->wrSoftPointerId(m_ownerId);
  const OdDbObjectLinks& links = linksOrNone();
  filer->wrInt32(static_cast<OdInt32>(links.persistentReactors.length()));
  for (const OdDbObjectId& reactorId : links.persistentReactors)
    filer->wrSoftPointerId(reactorId);
  filer->wrHardOwnershipId(links.extensionDictionary);
  oddb::writeResbufChain(filer, links.xdata);
}

OdResult OdDbObject::dxfInFields(OdDbDxfFiler* filer) {
  OdDbObjectIdArray reactorIds;
  OdDbObjectId dictionaryId;
  oddb::KeptItemList applicationGroups;
  // A dimension style's 5 is the name of its arrowhead block (release 12),
  // but before the markers of a later release's (where some writers put
  // its handle rather than in 105).
  auto* fileReader = oddb::dxf::itemReaderOf(filer);
  // When 5 is not a handle, it falls to the last branch below, is pushed back and ends this part,
  // so the dimension style can read it itself.
  const bool fiveIsHandle =
      isA()->dxfName() != L"DIMSTYLE" || (fileReader && !fileReader->isUnmarked());
  // Takes the groups common to all objects in whatever order they come. The first group of another
  // kind is pushed back for the derived class.
  while (!filer->atEOF()) {
    int groupCode = filer->nextItem();
    if (groupCode == 105 || (groupCode == 5 && fiveIsHandle)) {
      filer->rdHandle();  // the reader places the object under its handle
    } else if (groupCode == 330) {
      m_ownerId = filer->rdObjectId();
    } else if (groupCode == 102) {
      OdString group = filer->rdString();
      // "{NAME" ... "}": the reactors, the extension dictionary, or another
      // application's group, kept as the file held it.
      const bool own = group == L"{ACAD_REACTORS" || group == L"{ACAD_XDICTIONARY";
      // Only a drawing file's reader gives them to keep.
      const bool kept = !own && oddb::takeLastItem(filer, applicationGroups);
      bool ended = false;
      while (!ended && !filer->atEOF()) {
        // Every inner group is consumed here, including those that neither list needs, so they
        // cannot be mistaken for the object's own.
        int inner = filer->nextItem();
        // A group without its end ends at the class data (a marker), which
        // it would take with it.
        if (inner == 100) {
          filer->pushBackItem();
          break;
        }
        if (kept)
          oddb::takeLastItem(filer, applicationGroups);
        if (inner == 102) {
          filer->rdString();
          ended = true;
        } else if (group == L"{ACAD_REACTORS" && inner == 330) {
          // Inside these braces a 330 names a reactor, while outside them it names the owner.
          reactorIds.append(filer->rdObjectId());
        } else if (group == L"{ACAD_XDICTIONARY" && inner == 360) {
          dictionaryId = filer->rdObjectId();
        }
      }
      // An application's is given its end, which readers need.
      if (!ended && kept) {
        applicationGroups.push_back({102, "}"});
        if (auto* reader = oddb::dxf::itemReaderOf(filer))
          reader->noteRepair(oddb::dxf::readNoteText(48942, L"its group %s given its end", group));
      }
    } else {
      filer->pushBackItem();
      break;
    }
  }
  // Set even when nothing was found, so an object read again loses reactors and a dictionary that
  // the data does not list.
  setPersistentReactorIds(reactorIds);
  setExtensionDictionaryId(dictionaryId);
  // Stored as a shared constant list, so copyFrom can hand over the pointer without copying items.
  // When the data has none, an old list is dropped.
  if (!applicationGroups.empty())
    links().applicationGroups = std::make_shared<const oddb::KeptItemList>(std::move(applicationGroups));
  else if (m_links)
    m_links->applicationGroups.reset();
  return filer->filerStatus();
}

void OdDbObject::dxfOutFields(OdDbDxfFiler* filer) const {
  // A dimension style keeps its handle in group 105: its group 5 is a
  // dimension variable.
  if (m_stub)
    filer->wrHandle(isA()->dxfName() == L"DIMSTYLE" ? 105 : 5, m_stub->handle);
  const OdDbObjectLinks& links = linksOrNone();
  if (links.applicationGroups)
    oddb::writeKeptItems(filer, *links.applicationGroups);
  // No braces are written for an empty list, nor for a null dictionary below.
  if (!links.persistentReactors.isEmpty()) {
    filer->wrString(102, L"{ACAD_REACTORS");
    for (const OdDbObjectId& reactorId : links.persistentReactors)
      filer->wrObjectId(330, reactorId);
    filer->wrString(102, L"}");
  }
  if (!links.extensionDictionary.isNull()) {
    filer->wrString(102, L"{ACAD_XDICTIONARY");
    filer->wrObjectId(360, links.extensionDictionary);
    filer->wrString(102, L"}");
  }
  filer->wrObjectId(330, m_ownerId);
}

namespace {

// Classes that read every group they write: the groups of other writers
// among their own are kept and written back.
bool keepsUnknownClassGroups(const OdRxClass* objectClass) {
  static const wchar_t* const kinds[] = {L"LINE",   L"CIRCLE", L"ARC",   L"POINT", L"ELLIPSE", L"3DFACE",
                                         L"SOLID",  L"TRACE",  L"XLINE", L"RAY",   L"SHAPE"};
  const OdString& name = objectClass->dxfName();
  return std::any_of(std::begin(kinds), std::end(kinds), [&](const wchar_t* kind) { return name == kind; });
}

// The application groups with the groups no class read added, each run at
// the end of the part of the class it stood in; null when there are none.
std::shared_ptr<const oddb::ClassAppGroupList> withUnknownClassGroups(
    const oddb::dxf::DxfItemReader& reader, const std::vector<std::pair<size_t, size_t>>& unknown,
    const oddb::ClassAppGroupList* own, OdDbDatabase* database) {
  // Null tells dxfIn to leave the groups already set aside as they are.
  if (unknown.empty())
    return nullptr;
  auto groups = std::make_shared<oddb::ClassAppGroupList>();
  // The object's list is shared and constant, so the additions go into a copy.
  if (own)
    *groups = *own;
  size_t marker = oddb::dxf::DxfItemReader::kNone;
  for (const auto& [markerIndex, index] : unknown) {
    // A new run starts whenever the marker changes: pairs (3, 5), (3, 6), (9, 11) give two runs,
    // the first with two items. Pairs of one marker therefore have to stand together. Starting
    // from kNone makes the first pair open a run.
    if (markerIndex != marker) {
      marker = markerIndex;
      groups->push_back({reader.items().at(marker).texts[0], true, {}});
    }
    oddb::takeKeptItem(reader.items().at(index), reader.items().encoding(), database, groups->back().items);
  }
  return groups;
}

// Classes that keep their class data as the file held it, other programs'
// groups in their places; an xrecord's 102 groups are its own data (the
// layers' viewport overrides among them).
bool keepsClassDataAsRead(const OdRxClass* objectClass) {
  return objectClass->isDerivedFrom(OdDbKeptEntity::desc()) || objectClass->isDerivedFrom(OdDbKeptObject::desc()) ||
         objectClass->isDerivedFrom(OdDbProxyEntity::desc()) || objectClass->isDerivedFrom(OdDbOle2Frame::desc()) ||
         objectClass->isDerivedFrom(OdDbXrecord::desc());
}

}  // namespace

OdResult OdDbObject::dxfIn(OdDbDxfFiler* filer) {
  // Null when the filer is not reading a drawing file. The steps for strays and other programs'
  // groups are then skipped, and only the fields and extended data are read.
  auto* reader = oddb::dxf::itemReaderOf(filer);
  // Asked once an object: every object of a file comes through here.
  const bool asRead = reader && keepsClassDataAsRead(isA());
  // True for entities read from a file that do not keep their class data as it stood.
  const bool ownPoints = reader && !asRead && isKindOf(OdDbEntity::desc());
  if (ownPoints)
    reader->findStrays();
  if (reader && !asRead) {
    // Done before dxfInFields, so the class does not meet these groups among its own. An object
    // read again without any drops its former list.
    oddb::ClassAppGroupList groups = reader->setAsideAppGroups();
    if (!groups.empty())
      links().classApplicationGroups = std::make_shared<const oddb::ClassAppGroupList>(std::move(groups));
    else if (m_links)
      m_links->classApplicationGroups.reset();
  }
  OdResult status = dxfInFields(filer);
  if (status != eOk)
    return status;
  // Whatever a class did not read up to the extended data is passed over.
  while (!filer->atEOF()) {
    int groupCode = filer->nextItem();
    // 1001 opens the extended data and 0 begins the next object. Either is pushed back, because
    // the code that follows has to read it.
    if (groupCode == 1001 || groupCode == 0) {
      filer->pushBackItem();
      break;
    }
  }
  // Classes that keep other writers' groups themselves kept no stray: one
  // that no point took is kept here.
  const bool keepsUnknown = reader && keepsUnknownClassGroups(isA());
  if (reader && filer->filerStatus() == eOk && !reader->isUnmarked() && (keepsUnknown || ownPoints)) {
    // What was left unread can be asked only now, after the class has read its fields. Listed
    // classes keep each unknown item, and other entities only the strays.
    const auto unknown = keepsUnknown ? reader->unknownClassItems() : reader->unreadStrays();
    // The old list is passed as a plain pointer. It stays alive through the call, since the
    // assignment that releases it comes after the copy is complete.
    if (auto groups = withUnknownClassGroups(*reader, unknown, linksOrNone().classApplicationGroups.get(), database()))
      links().classApplicationGroups = std::move(groups);
  }
  // setXDataChain takes ownership of what dxfInXData returns and frees the earlier chain.
  setXDataChain(dxfInXData(oddb::readResbufChain(filer, isExtendedDataCode)));
  if (filer->filerStatus() == eOk)
    dxfInStrayGroups(filer);
  return filer->filerStatus();
}



void OdDbObject::dxfOut(OdDbDxfFiler* filer) const {
  // Most objects hold no other program's groups: the filer is asked only
  // for those that do.
  const oddb::ClassAppGroupList* groups = linksOrNone().classApplicationGroups.get();
  auto* writer = groups ? dynamic_cast<oddb::dxf::DxfTextWriter*>(filer) : nullptr;
  if (!writer)
    groups = nullptr;
  // Given to the writer before the fields, so it can place groups while the class parts are
  // written. What found no place follows after dxfOutFields.
  if (groups)
    writer->setClassAppGroups(groups);
  dxfOutFields(filer);
  if (groups)
    writer->writeUnplacedAppGroups();
  // A chain from dxfOutXData stands in for the stored one and is released here. Null means the
  // stored chain is written, which stays with the object.
  if (resbuf* own = dxfOutXData()) {
    oddb::writeResbufChain(filer, own);
    odutRelRb(own);
  } else {
    oddb::writeResbufChain(filer, linksOrNone().xdata);
  }
}

void OdDbObject::copyFrom(const OdRxObject* source) {
  const OdDbObject* other = OdDbObject::cast(source).get();
  // The classes must be identical, not merely related, because the target reads back exactly the
  // fields that the source wrote.
  if (!other || other->isA() != isA())
    throw OdError_NotThatKindOfClass(source ? source->isA() : nullptr, isA());
  other->assertReadEnabled();
  assertWriteEnabled();
  // Filing replaces the owner, the extension dictionary and the reactors with those of the source.
  // These three tie this object to its own surroundings, so they are saved here and put back
  // afterwards.
  const OdDbObjectId ownerId = m_ownerId;
  const OdDbObjectId extensionDictionary = linksOrNone().extensionDictionary;
  const OdDbObjectIdArray persistentReactors = linksOrNone().persistentReactors;

  // The copy goes through the binary methods, so a derived class is covered as far as its
  // dwgOutFields and dwgInFields carry its data.
  OdDbDwgMemoryFilerPtr filer = OdDbDwgMemoryFiler::createObject();
  filer->setFilerType(OdDb::kCopyFiler);
  filer->setDatabase(other->database());
  other->dwgOutFields(filer);
  // Writing left the position at the end, so without this the read would find nothing.
  filer->rewind();
  dwgInFields(filer);

  m_ownerId = ownerId;
  setExtensionDictionaryId(extensionDictionary);
  setPersistentReactorIds(persistentReactors);
  // The binary form does not carry application groups, so their shared lists are handed over
  // directly. Testing m_links as well lets a source without groups clear the ones held here.
  if (other->linksOrNone().applicationGroups || other->linksOrNone().classApplicationGroups || m_links) {
    links().applicationGroups = other->linksOrNone().applicationGroups;
    links().classApplicationGroups = other->linksOrNone().classApplicationGroups;
  }
}

OdRxObjectPtr OdDbObject::clone() const {
  OdRxObjectPtr copy = OdRxObject::clone();
  // Told only once the copy exists, with both objects at hand.
  if (copy)
    OdDbObjectAccess::notifyCopied(this, static_cast<const OdDbObject*>(copy.get()));
  return copy;
}

OdResult oddbOpenObject(OdDbObject*& object, const OdDbObjectId& id, OdDb::OpenMode mode,
                        bool openErased) {
  // Cleared first, so a failed open does not leave an old pointer with the caller.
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
  // A null object gives an error code here, so callers need no check of their own.
  return object ? object->upgradeOpen() : eNullObjectPointer;
}
