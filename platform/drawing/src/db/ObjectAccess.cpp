/*
 * Keeps an object's tie to its database record, its list of opens and the notifications about it.
 * The list m_opens is what most of this turns on: open() and joinDatabase() add entries that the
 * database counts, closeOpenAt() removes them, and setNotifying() adds marks that are not counted.
 * When the last write open of a changed object ends, its reactors hear that it was modified; when
 * the last counted open ends, they hear that it was closed. Changes the library makes without an
 * open call prepareChange() first, so that undo can record the state before them.
 */
#include "ObjectAccess.h"

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbMemoryFiler.h>
#include <drawing/DbObjectReactor.h>

#include "DatabaseImpl.h"
#include "DbStub.h"
#include "ObjectLinks.h"
#include "XData.h"

#include <algorithm>

namespace {

// Opens made while an object hears a notification, not counted as opens.
constexpr long kNotifying = -2;
// More readers than this is a fault of the caller.
constexpr size_t kMaxReaders = 256;

}  // namespace

template <class ToTransient, class ToPersistent, class ToDatabase>
void OdDbObjectAccess::tell(const OdDbObject* object, ToTransient toTransient,
                            ToPersistent toPersistent, ToDatabase toDatabase) {
  // A copy, since a reactor may add or remove reactors while it is being told. Each one is looked
  // up in the live list before its call, so one removed meanwhile is not touched, and one added
  // meanwhile is not told in this round.
  const std::vector<OdDbObjectReactor*> transient = object->linksOrNone().transientReactors;
  for (OdDbObjectReactor* reactor : transient) {
    const auto& current = object->linksOrNone().transientReactors;
    if (std::find(current.begin(), current.end(), reactor) != current.end())
      toTransient(reactor);
  }
  const OdDbObjectIdArray persistent = object->linksOrNone().persistentReactors;
  for (const OdDbObjectId& reactorId : persistent) {
    // The same test against the live list; erased reactors and ids that are not valid are passed
    // over too.
    if (!object->linksOrNone().persistentReactors.contains(reactorId) || !reactorId.isValid() || reactorId.isErased())
      continue;
    OdDbObject* reactor = static_cast<OdDbStub*>(reactorId)->object;
    setNotifying(reactor, true);
    toPersistent(reactor);
    setNotifying(reactor, false);
  }
  if (OdDbDatabaseImpl* database = databaseImpl(object))
    database->notifyReactors(toDatabase);
}

// Null for an object outside any database. open(), closeOpenAt() and joinDatabase() use the result
// without a test, so they need an object that has its record.
OdDbDatabaseImpl* OdDbObjectAccess::databaseImpl(const OdDbObject* object) {
  return object->m_stub ? OdDbDatabaseImpl::of(object->m_stub->database) : nullptr;
}

void OdDbObjectAccess::joinDatabase(OdDbObject* object, OdDbStub* stub, const OdDbObjectId& ownerId) {
  // Set first: databaseImpl() finds the database through the record, and countOpen() below needs
  // it.
  object->m_stub = stub;
  stub->object = object;
  object->m_ownerId = ownerId;
  // An object of the class factory is held by smart pointers: the adding
  // open ends with the last of them. Of an object made with new, the
  // maker's reference passes to the database; the maker closes it.
  long closeAt = -1;
  // With closeAt 0, closeReleasedOpens() ends this open once the references have gone, say, from 2
  // to 1 to 0. With -1 it passes the open over, and only an explicit close ends it.
  if (object->m_managedByReferences)
    closeAt = 0;
  else if (object->m_references > 0)
    --object->m_references;
  object->m_managedByReferences = false;
  object->m_modifiedInWrite = false;
  object->m_opens.push_back({OdDb::kForWrite, closeAt});
  databaseImpl(object)->countOpen(1);
}

// The object must still have its record. The count and the stamp come first because they reach the
// database through m_stub, which is cleared further down.
void OdDbObjectAccess::leaveDatabase(OdDbObject* object) {
  if (OdDbDatabaseImpl* database = databaseImpl(object)) {
    // openCount() leaves out the notification marks, which the database never counted.
    database->countOpen(-openCount(object));
    database->stampChange(object->m_stub);
  }
  std::vector<OdDbObject::Open>().swap(object->m_opens);
  object->m_modifiedInWrite = false;
  object->m_stub->object = nullptr;
  object->m_stub = nullptr;
  // Without references nobody else holds the object, so it is freed here. Otherwise the smart
  // pointers own it again, as before it joined.
  if (object->m_references == 0)
    delete object;
  else
    object->m_managedByReferences = true;
}

void OdDbObjectAccess::freeWithDatabase(OdDbObject* object) {
  // A copy, because a reactor may take itself off the object on hearing goodbye.
  const std::vector<OdDbObjectReactor*> transient = object->linksOrNone().transientReactors;
  for (OdDbObjectReactor* reactor : transient)
    reactor->goodbye(object);
  if (object->m_links)
    object->m_links->transientReactors.clear();
  leaveDatabase(object);
}

// Allows many readers or a single writer, never both. An object that is being told of something
// can be read but not opened for write, while an open for notification is always granted. A
// refusal leaves the list and the database's count as they were.
OdResult OdDbObjectAccess::open(OdDbObject* object, OdDb::OpenMode mode, long closeAtReferences) {
  size_t readers = 0;
  bool writer = false;
  bool notifying = false;
  for (const OdDbObject::Open& open : object->m_opens) {
    readers += open.mode == OdDb::kForRead;
    writer = writer || open.mode == OdDb::kForWrite;
    notifying = notifying || open.mode == OdDb::kForNotify;
  }
  switch (mode) {
    case OdDb::kForRead:
      if (writer)
        return eWasOpenForWrite;
      // With 256 read opens in the list the next one is refused.
      if (readers >= kMaxReaders)
        return eAtMaxReaders;
      break;
    case OdDb::kForWrite: {
      if (writer)
        return eWasOpenForWrite;
      if (readers > 0)
        return eWasOpenForRead;
      if (notifying)
        return eWasOpenForNotify;
      // The object is asked last, when nothing else stands against the open, and only for writing.
      OdResult status = object->subOpen(OdDb::kForWrite);
      if (status != eOk)
        return status;
      break;
    }
    case OdDb::kForNotify:
      break;
    default:
      return eInvalidOpenState;
  }
  object->m_opens.push_back({mode, closeAtReferences});
  databaseImpl(object)->countOpen(1);
  return eOk;
}

// Searches anew after each close, because closing calls reactors that may change the list. With
// one reference left, an open with closeAtReferences 2 ends and one with 0 stays until the last
// reference goes.
void OdDbObjectAccess::closeReleasedOpens(OdDbObject* object) {
  for (;;) {
    size_t found = object->m_opens.size();
    for (size_t i = object->m_opens.size(); i-- > 0;) {
      long closeAt = object->m_opens[i].closeAtReferences;
      if (closeAt >= 0 && object->m_references <= closeAt) {
        found = i;
        break;
      }
    }
    if (found == object->m_opens.size())
      return;
    closeOpenAt(object, found);
  }
}

void OdDbObjectAccess::closeOpenAt(OdDbObject* object, size_t index) {
  // Copied, as the entry is erased before its mode is looked at.
  const OdDbObject::Open closed = object->m_opens[index];
  object->m_opens.erase(object->m_opens.begin() + static_cast<std::ptrdiff_t>(index));
  // A closed object keeps no buffer for its opens: a drawing holds many.
  if (object->m_opens.empty())
    std::vector<OdDbObject::Open>().swap(object->m_opens);
  databaseImpl(object)->countOpen(-1);
  const auto& opens = object->m_opens;
  bool stillWriting = std::any_of(opens.begin(), opens.end(),
                                  [](const OdDbObject::Open& open) { return open.mode == OdDb::kForWrite; });
  if (closed.mode == OdDb::kForWrite && !stillWriting && object->m_modifiedInWrite) {
    // Cleared before the reactors are called, so that a change one of them makes to the object is
    // not lost from the flag afterwards.
    object->m_modifiedInWrite = false;
    notifyModified(object);
  }
  // Counted again here, since a reactor told of the change may have opened the object or taken it
  // out of its database.
  if (openCount(object) == 0 && object->m_stub) {
    const OdDbObjectId id = object->objectId();
    // The database's own reactors are told nothing of a close, hence the empty function.
    tell(
        object, [&](OdDbObjectReactor* r) { r->objectClosed(id); },
        [&](OdDbObject* r) { r->objectClosed(id); }, [](OdDbDatabaseReactor*) {});
  }
}

// An object with one read open and one notification mark counts as open once.
int OdDbObjectAccess::openCount(const OdDbObject* object) {
  return static_cast<int>(std::count_if(object->m_opens.begin(), object->m_opens.end(),
                                        [](const OdDbObject::Open& open) { return open.closeAtReferences != kNotifying; }));
}

bool OdDbObjectAccess::isOpenForRead(const OdDbObject* object) {
  return std::any_of(object->m_opens.begin(), object->m_opens.end(),
                     [](const OdDbObject::Open& open) { return open.mode == OdDb::kForRead; });
}

// To be called before the change itself, or undo would record the new state. Does nothing for an
// object outside a database.
void OdDbObjectAccess::prepareChange(OdDbObject* object) {
  if (OdDbDatabaseImpl* database = databaseImpl(object)) {
    database->stampChange(object->m_stub);
    database->recordChange(object);
  }
}

void OdDbObjectAccess::transformXData(OdDbObject* object, const OdGeMatrix3d& xform) {
  // Tested before prepareChange(), so that an object without extended data gets no undo record.
  if (!object->linksOrNone().xdata)
    return;
  prepareChange(object);
  oddb::xdata::transform(object->m_links->xdata, xform);
}

void OdDbObjectAccess::setOwner(OdDbObject* object, const OdDbObjectId& ownerId) {
  prepareChange(object);
  object->m_ownerId = ownerId;
}

void OdDbObjectAccess::addPersistentReactor(OdDbObject* object, const OdDbObjectId& reactorId) {
  // A null id or a reactor already listed changes nothing and leaves no undo record.
  if (reactorId.isNull() || object->linksOrNone().persistentReactors.contains(reactorId))
    return;
  prepareChange(object);
  object->links().persistentReactors.append(reactorId);
}

void OdDbObjectAccess::removePersistentReactor(OdDbObject* object, const OdDbObjectId& reactorId) {
  if (!object->linksOrNone().persistentReactors.contains(reactorId))
    return;
  prepareChange(object);
  object->links().persistentReactors.remove(reactorId);
}

OdResult OdDbObjectAccess::subErase(OdDbObject* object, bool erasing) {
  // The objects whose erasure is under way on this thread, innermost last.
  thread_local std::vector<const OdDbObject*> underWay;
  // If A owns B and a damaged drawing makes B own A, erasing A erases B, which comes back to A; A
  // is found in the list and the circle ends.
  if (std::find(underWay.begin(), underWay.end(), object) != underWay.end())
    return eSelfReference;
  underWay.push_back(object);
  // Takes the object off the list on every way out, an exception included. Nested calls have
  // removed theirs by then, so the last entry is this one.
  struct Done {
    std::vector<const OdDbObject*>& list;
    ~Done() { list.pop_back(); }
  } done{underWay};
  return object->subErase(erasing);
}

// The object's subErase may refuse, and then nothing has changed. The undo record is made before
// the flag turns, and reactors are told after it, so they see the new state.
void OdDbObjectAccess::setErased(OdDbObject* object, bool erased) {
  if (!object || object->m_erased == erased)
    return;
  if (subErase(object, erased) != eOk)
    return;
  prepareChange(object);
  object->m_erased = erased;
  notifyErased(object, erased);
}

const oddb::KeptItemList* OdDbObjectAccess::applicationGroups(const OdDbObject* object) {
  return object->m_links ? object->m_links->applicationGroups.get() : nullptr;
}

// The bytes are what the object writes to an undo filer, together with the parts that filer kept.
// The erased flag is not taken from here: restore() gets it as an argument.
OdDbObjectImage OdDbObjectAccess::image(const OdDbObject* object) {
  OdDbDwgMemoryFilerPtr filer = OdDbDwgMemoryFiler::createObject();
  filer->setFilerType(OdDb::kUndoFiler);
  filer->setDatabase(object->database());
  object->dwgOutFields(filer);
  return OdDbObjectImage(filer->bytes(), filer->kept());
}

void OdDbObjectAccess::restore(OdDbObject* object, const OdDbObjectImage& image, bool erased) {
  OdDbDwgMemoryFilerPtr filer = OdDbDwgMemoryFiler::createObject();
  // Filer type and database are set as in image(), so that the object reads its fields the way it
  // wrote them.
  filer->setFilerType(OdDb::kUndoFiler);
  filer->setDatabase(object->database());
  filer->setBytes(image.bytes());
  filer->setKept(image.kept());
  object->dwgInFields(filer);
  object->m_erased = erased;
  // A write access still open will not report a change for what has just been put back.
  object->m_modifiedInWrite = false;
  if (OdDbDatabaseImpl* database = databaseImpl(object))
    database->stampChange(object->m_stub);
}

// The first count entities stay; with count 3, the fourth and later ones go. Only stamped, not
// recorded, since this is itself a step of undo.
void OdDbObjectAccess::dropAppendedEntities(OdDbObject* block, OdUInt32 count) {
  if (!block->isKindOf(OdDbBlockTableRecord::desc()))
    return;
  static_cast<OdDbBlockTableRecord*>(block)->dropEntitiesFrom(count);
  if (OdDbDatabaseImpl* database = databaseImpl(block))
    database->stampChange(block->m_stub);
}

// Only the database's reactors hear this, as with the two notifications below; the object's own
// reactors are not called.
void OdDbObjectAccess::notifyAppended(OdDbObject* object) {
  if (OdDbDatabaseImpl* database = databaseImpl(object))
    database->notifyReactors([&](OdDbDatabaseReactor* r) { r->objectAppended(database->database(), object); });
}

void OdDbObjectAccess::notifyUnAppended(OdDbObject* object) {
  if (OdDbDatabaseImpl* database = databaseImpl(object))
    database->notifyReactors([&](OdDbDatabaseReactor* r) { r->objectUnAppended(database->database(), object); });
}

void OdDbObjectAccess::notifyReAppended(OdDbObject* object) {
  if (OdDbDatabaseImpl* database = databaseImpl(object))
    database->notifyReactors([&](OdDbDatabaseReactor* r) { r->objectReAppended(database->database(), object); });
}

void OdDbObjectAccess::notifyErased(OdDbObject* object, bool erased) {
  OdDbDatabase* database = object->database();
  tell(
      object, [&](OdDbObjectReactor* r) { r->erased(object, erased); },
      [&](OdDbObject* r) { r->erased(object, erased); },
      [&](OdDbDatabaseReactor* r) { r->objectErased(database, object, erased); });
}

void OdDbObjectAccess::notifyCopied(const OdDbObject* object, const OdDbObject* copy) {
  tell(
      object, [&](OdDbObjectReactor* r) { r->copied(object, copy); },
      [&](OdDbObject* r) { r->copied(object, copy); }, [](OdDbDatabaseReactor*) {});
}

void OdDbObjectAccess::notifyOpenedForModify(OdDbObject* object) {
  OdDbDatabase* database = object->database();
  tell(
      object, [&](OdDbObjectReactor* r) { r->openedForModify(object); },
      [&](OdDbObject* r) { r->openedForModify(object); },
      [&](OdDbDatabaseReactor* r) { r->objectOpenedForModify(database, object); });
}

namespace {

std::vector<const OdDbObject*>& objectsReportingModified() {
  // Made once and never freed, so it can still be used while other static objects are destroyed at
  // exit.
  static auto* objects = new std::vector<const OdDbObject*>;
  return *objects;
}

// Marks the object as reporting its change for as long as the reactors hear of it.
class ReportingModified {
 public:
  explicit ReportingModified(const OdDbObject* object) : m_object(object) {
    objectsReportingModified().push_back(object);
  }
  ~ReportingModified() {
    auto& objects = objectsReportingModified();
    // Removes one entry only. If a reactor's change makes the same object report again, the inner
    // report ends without ending the outer one.
    objects.erase(std::find(objects.begin(), objects.end(), m_object));
  }
  // A copy would remove an entry it never added.
  ReportingModified(const ReportingModified&) = delete;
  ReportingModified& operator=(const ReportingModified&) = delete;

 private:
  const OdDbObject* m_object;
};

}  // namespace

bool OdDbObjectAccess::isReportingModified(const OdDbObject* object) {
  const auto& objects = objectsReportingModified();
  return std::find(objects.begin(), objects.end(), object) != objects.end();
}

void OdDbObjectAccess::notifyModified(OdDbObject* object) {
  // closeOpenAt() has already cleared m_modifiedInWrite, so this entry is what shows reactors that
  // the object is modified.
  const ReportingModified reporting(object);
  OdDbDatabase* database = object->database();
  tell(
      object, [&](OdDbObjectReactor* r) { r->modified(object); }, [&](OdDbObject* r) { r->modified(object); },
      [&](OdDbDatabaseReactor* r) { r->objectModified(database, object); });
}

// Each call with true needs one with false. Marks may nest, and as they are all alike it does not
// matter which of them is removed.
void OdDbObjectAccess::setNotifying(OdDbObject* object, bool notifying) {
  auto& opens = object->m_opens;
  if (notifying) {
    opens.push_back({OdDb::kForNotify, kNotifying});
    return;
  }
  for (size_t i = opens.size(); i-- > 0;) {
    if (opens[i].closeAtReferences == kNotifying) {
      opens.erase(opens.begin() + static_cast<std::ptrdiff_t>(i));
      if (opens.empty())
        std::vector<OdDbObject::Open>().swap(opens);
      return;
    }
  }
}
