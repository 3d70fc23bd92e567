/*
 * Keeps a record, the stub, for each handle of a database and runs adding, opening, change
 * tracking and transactions through these records. An index by handle finds a record; the journal
 * of stamps tells what changed since a given moment. Changes are logged both in the innermost
 * transaction and in the current undo log, so either can take them back. Records stay in place
 * once made, because the index, the journal, the logs and object ids all refer to them by pointer.
 */
#include "DatabaseImpl.h"

#include "DatabaseRegistry.h"
#include "dxf/KeptFileParts.h"
#include "ObjectAccess.h"

#include <algorithm>
#include <utility>

namespace {

// Above every handle a file can hold (oddb::dxf::kLargestHandle).
constexpr OdUInt64 kFirstProvisionalHandle = 0x8000000000000000ull;

}  // namespace

OdDbDatabaseImpl::OdDbDatabaseImpl(OdDbDatabase* database)
    : m_database(database), m_serial(oddb::registerDatabase(this)), m_transactionManager(this) {}

OdDbDatabaseImpl::~OdDbDatabaseImpl() {
  // Old ids are registered outside the database, so they have to be withdrawn while the records
  // still exist.
  for (const OdDbStub& stub : m_stubs) {
    if (stub.oldId != 0)
      oddb::unregisterOldId(stub.oldId);
  }
  oddb::unregisterDatabase(m_serial);
}

// Indexes count from 1, as makeStub sets them from the size after adding, which leaves 0 free to
// mean no record.
OdDbStub* OdDbDatabaseImpl::stubAt(OdUInt32 index) const {
  if (index == 0 || index > m_stubs.size())
    return nullptr;
  return const_cast<OdDbStub*>(&m_stubs[index - 1]);
}

size_t OdDbDatabaseImpl::homeSlot(OdUInt64 handle) const {
  // Handles come mostly in a row: eight in a row share a run of slots (a
  // cache line), and the runs are spread by the mixed rest, so that a
  // file's objects, added in their order, do not miss the cache each.
  const size_t run = static_cast<size_t>(((handle >> kHandleRunBits) * 0x9E3779B97F4A7C15ull) >> m_byHandleShift);
  // The low bits pick the place within the run. With runs of eight and 64 slots the shift is 61,
  // so the run is 0 to 7 and the slot 0 to 63.
  return run << kHandleRunBits | static_cast<size_t>(handle & ((1u << kHandleRunBits) - 1));
}

// Gives the slot that holds the handle or the empty one where it would go. The table must not be
// empty, and it must have a free slot or the search would not end; placeByHandle sees to that by
// growing at three quarters full.
size_t OdDbDatabaseImpl::slotOf(OdUInt64 handle) const {
  const size_t mask = m_byHandle.size() - 1;
  size_t slot = homeSlot(handle);
  while (m_byHandle[slot] && static_cast<OdUInt64>(m_byHandle[slot]->handle) != handle)
    slot = (slot + 1) & mask;
  return slot;
}

OdDbStub* OdDbDatabaseImpl::stubForHandle(const OdDbHandle& handle) const {
  if (m_byHandle.empty())
    return nullptr;
  return m_byHandle[slotOf(static_cast<OdUInt64>(handle))];
}

// Makes a record that has no object yet, so that a reference can point to it first; add later puts
// the object into the same record.
OdDbStub* OdDbDatabaseImpl::reserveStub(const OdDbHandle& handle) {
  if (handle.isNull())
    return nullptr;
  OdDbStub* stub = stubForHandle(handle);
  return stub ? stub : makeStub(static_cast<OdUInt64>(handle));
}

// Does not look for an existing record with the handle, so callers must have done so. The handle
// is set before placeByHandle, which reads it.
OdDbStub* OdDbDatabaseImpl::makeStub(OdUInt64 handle) {
  OdDbStub* made = &m_stubs.emplace_back();
  made->database = m_database;
  made->handle = OdDbHandle(handle);
  made->index = static_cast<OdUInt32>(m_stubs.size());
  placeByHandle(made);
  // The seed stays above the ordinary handles in use: 0x2A moves it to at least 0x2B. Provisional
  // handles are left out, or one of them would lift it into their own range for good.
  if (handle < kFirstProvisionalHandle)
    m_handseed = std::max(m_handseed, handle + 1);
  return made;
}

void OdDbDatabaseImpl::placeByHandle(OdDbStub* stub) {
  // 64 slots take 48 records; the 49th makes 196 > 192 and doubles the table first. An empty table
  // starts at 64.
  if ((m_byHandleCount + 1) * 4 > m_byHandle.size() * 3)
    makeHandleTable(std::max<size_t>(64, m_byHandle.size() * 2));
  m_byHandle[slotOf(static_cast<OdUInt64>(stub->handle))] = stub;
  ++m_byHandleCount;
}

// The number of slots must be a power of two, for the mask in slotOf and for the shift. The shift
// has to be right before the old entries are placed again, as homeSlot uses it.
void OdDbDatabaseImpl::makeHandleTable(size_t slots) {
  std::vector<OdDbStub*> old(slots, nullptr);
  old.swap(m_byHandle);
  m_byHandleShift = 64 + kHandleRunBits;
  for (size_t size = m_byHandle.size(); size > 1; size /= 2)
    --m_byHandleShift;
  for (OdDbStub* kept : old) {
    if (kept)
      m_byHandle[slotOf(static_cast<OdUInt64>(kept->handle))] = kept;
  }
}

// count is the expected total, not an addition. For 100 records 128 slots fall short (384 < 400),
// so 256 are made at once instead of growing step by step.
void OdDbDatabaseImpl::expectRecords(size_t count) {
  size_t slots = 64;
  while (slots * 3 < count * 4)
    slots *= 2;
  if (slots > m_byHandle.size())
    makeHandleTable(slots);
}

void OdDbDatabaseImpl::removeByHandle(OdDbStub* stub) {
  // Open addressing with linear probing: the records after it in its run
  // move up into the gap when their home slot lies at or before it.
  const size_t mask = m_byHandle.size() - 1;
  size_t gap = slotOf(static_cast<OdUInt64>(stub->handle));
  if (m_byHandle[gap] != stub)
    return;
  m_byHandle[gap] = nullptr;
  --m_byHandleCount;
  for (size_t slot = (gap + 1) & mask; m_byHandle[slot]; slot = (slot + 1) & mask) {
    // A search stops at the first empty slot, so a record whose way from home crosses the gap
    // would be lost. With the gap at 62 and a record in slot 1 after wrapping round, a home of 63
    // stays and a home of 62 moves.
    const size_t home = homeSlot(static_cast<OdUInt64>(m_byHandle[slot]->handle));
    // Whether home lies cyclically in (gap, slot]: then it stays.
    const bool stays = gap <= slot ? (home > gap && home <= slot) : (home > gap || home <= slot);
    if (!stays) {
      m_byHandle[gap] = m_byHandle[slot];
      m_byHandle[slot] = nullptr;
      gap = slot;
    }
  }
}

size_t OdDbDatabaseImpl::endProvisionalHandles() {
  m_provisional = false;
  const size_t count = m_provisionalStubs.size();
  for (OdDbStub* stub : m_provisionalStubs) {
    // The record is taken out while it still has its old handle, since that is how removeByHandle
    // finds it. Final handles follow the order of adding, and pointers to the record remain good.
    removeByHandle(stub);
    stub->handle = OdDbHandle(m_handseed++);
    placeByHandle(stub);
  }
  m_provisionalStubs.clear();
  return count;
}

// A null handle gets a provisional one or the next from the seed. A given handle may belong to a
// reserved record without an object, which is then filled; one that has an object is refused. The
// object joins the database before the change is logged and others are told, and id is set last.
OdResult OdDbDatabaseImpl::add(OdDbObject* object, const OdDbObjectId& ownerId,
                               const OdDbHandle& handle, OdDbObjectId& id) {
  id.setNull();
  if (!object)
    return eNullObjectPointer;
  if (object->isDBRO())
    return eAlreadyInDb;
  OdDbStub* stub = nullptr;
  if (handle.isNull() && m_provisional) {
    stub = makeStub(kFirstProvisionalHandle + m_provisionalStubs.size());
    m_provisionalStubs.push_back(stub);
  } else if (handle.isNull()) {
    stub = makeStub(m_handseed);
  } else {
    stub = stubForHandle(handle);
    if (stub && stub->object)
      return eHandleInUse;
    if (!stub)
      stub = makeStub(static_cast<OdUInt64>(handle));
  }
  OdDbObjectAccess::joinDatabase(object, stub, ownerId);
  stampChange(stub);
  recordCreated(stub);
  OdDbObjectAccess::tellAddedToDatabase(object);
  OdDbObjectAccess::notifyAppended(object);
  id = OdDbObjectId(stub);
  return eOk;
}

// When add fails it has left id null, and the object is not closed.
OdDbObjectId OdDbDatabaseImpl::addClosed(OdDbObject* object, const OdDbObjectId& ownerId) {
  OdDbObjectId id;
  if (add(object, ownerId, OdDbHandle(), id) == eOk)
    object->close();
  return id;
}

OdResult OdDbDatabaseImpl::open(const OdDbObjectId& id, OdDb::OpenMode mode, bool openErased,
                                long closeAtReferences, OdDbObject*& object) {
  object = nullptr;
  // A failure set beforehand hits one open: the exchange returns it and resets it to eOk.
  if (m_failNextOpen != eOk)
    return std::exchange(m_failNextOpen, eOk);
  OdDbStub* stub = id;
  if (!stub)
    return eNullObjectId;
  if (stub->database != m_database)
    return eWrongDatabase;
  if (!stub->object)
    return ePermanentlyErased;
  if (stub->object->isErased() && !openErased)
    return eWasErased;
  OdResult status = OdDbObjectAccess::open(stub->object, mode, closeAtReferences);
  if (status == eOk)
    object = stub->object;
  return status;
}

void OdDbDatabaseImpl::addReactor(OdDbDatabaseReactor* reactor) {
  if (reactor && !isReactor(reactor))
    m_reactors.push_back(reactor);
}

void OdDbDatabaseImpl::removeReactor(OdDbDatabaseReactor* reactor) {
  m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

bool OdDbDatabaseImpl::isReactor(OdDbDatabaseReactor* reactor) const {
  return std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end();
}

namespace {

// The journal keeps at least this many of the newest changes.
constexpr size_t kJournalKept = 1 << 15;

}  // namespace

void OdDbDatabaseImpl::stampChange(OdDbStub* stub) {
  if (!stub)
    return;
  stub->changeStamp = ++m_changeClock;
  // Repeated changes of one record in a row share an entry whose stamp moves on, which keeps the
  // stamps growing along the journal.
  if (!m_journal.empty() && m_journal.back().stub == stub) {
    m_journal.back().stamp = m_changeClock;
    return;
  }
  // At 65536 entries the oldest 32768 go in one step, so that the cost of moving the rest is
  // spread over many changes. The stamp of the last one dropped marks how far back changedSince
  // can answer.
  if (m_journal.size() >= 2 * kJournalKept) {
    m_journalForgotten = m_journal[kJournalKept - 1].stamp;
    m_journal.erase(m_journal.begin(), m_journal.begin() + static_cast<std::ptrdiff_t>(kJournalKept));
  }
  m_journal.push_back({stub, m_changeClock});
}

// False means that the journal no longer reaches back to since, and changed is left empty. A
// record may be listed more than once: after A, B, A with stamps 1, 2, 3, asking since 1 gives B
// and A.
bool OdDbDatabaseImpl::changedSince(OdUInt64 since, std::vector<OdDbStub*>& changed) const {
  changed.clear();
  if (since >= m_changeClock)
    return true;
  // Stamps grow along the journal: the changes after `since` are its tail.
  if (since < m_journalForgotten)
    return false;
  auto first = std::upper_bound(m_journal.begin(), m_journal.end(), since,
                                [](OdUInt64 stamp, const JournalEntry& entry) { return stamp < entry.stamp; });
  for (; first != m_journal.end(); ++first)
    changed.push_back(first->stub);
  return true;
}

// Has to run before the object is altered, as the image is what undo goes back to. A log that
// already holds the record keeps its earlier image, and the image is taken just once for both
// logs, and not at all if neither wants it.
void OdDbDatabaseImpl::recordChange(OdDbObject* object) {
  forgetRedo();
  OdDbStub* stub = OdDbObjectAccess::stub(object);
  if (!stub)
    return;
  OdDbUndoLog* logs[] = {m_transactions.empty() ? nullptr : &m_transactions.back().log,
                         m_undoHistory.currentLog()};
  OdDbObjectImage image;
  bool imaged = false;
  for (size_t i = 0; i < 2; ++i) {
    OdDbUndoLog* log = logs[i];
    if (!log || log->holds(stub))
      continue;
    if (!imaged) {
      image = OdDbObjectAccess::image(object);
      imaged = true;
    }
    // The last log that wants the image takes it without a copy.
    const bool another = i == 0 && logs[1] && !logs[1]->holds(stub);
    log->recordImage(stub, OdDbObjectAccess::erasedFlag(object), another ? image : std::move(image));
  }
}

void OdDbDatabaseImpl::recordHeaderChange(OdDbHeaderField field) {
  forgetRedo();
  OdDbUndoLog* logs[] = {m_transactions.empty() ? nullptr : &m_transactions.back().log,
                         m_undoHistory.currentLog()};
  for (OdDbUndoLog* log : logs) {
    if (log)
      log->recordHeader(field, header);
  }
}

// Logs the count instead of an image of the whole block, and stamps the change itself, which
// recordChange leaves to others.
void OdDbDatabaseImpl::recordAppends(OdDbObject* block, OdUInt32 count) {
  forgetRedo();
  OdDbStub* stub = OdDbObjectAccess::stub(block);
  if (!stub)
    return;
  stampChange(stub);
  if (!m_transactions.empty())
    m_transactions.back().log.recordAppends(stub, count);
  if (OdDbUndoLog* log = m_undoHistory.currentLog())
    log->recordAppends(stub, count);
}

void OdDbDatabaseImpl::recordCreated(OdDbStub* stub) {
  forgetRedo();
  if (!m_transactions.empty())
    m_transactions.back().log.recordCreated(stub);
  if (OdDbUndoLog* log = m_undoHistory.currentLog())
    log->recordCreated(stub);
}

void OdDbDatabaseImpl::startTransaction() {
  m_transactions.emplace_back();
}

// An inner transaction passes its log and its opened objects to the outer one, so aborting that
// still undoes them. Ending the outermost drops its log, and the objects it held are closed.
OdResult OdDbDatabaseImpl::endTransaction() {
  if (m_transactions.empty())
    return eNoActiveTransactions;
  Transaction ended = std::move(m_transactions.back());
  m_transactions.pop_back();
  if (m_transactions.empty()) {
    closeTransactionOpens(ended);
  } else {
    Transaction& outer = m_transactions.back();
    ended.log.mergeInto(outer.log);
    outer.opened.insert(outer.opened.end(), ended.opened.begin(), ended.opened.end());
  }
  return eOk;
}

OdResult OdDbDatabaseImpl::abortTransaction() {
  if (m_transactions.empty())
    return eNoActiveTransactions;
  Transaction aborted = std::move(m_transactions.back());
  // Taken off the stack before undoing, so that nothing undo sets off can be recorded in the log
  // being played back. Objects are closed after that, once they have their former state.
  m_transactions.pop_back();
  aborted.log.undo(*this);
  closeTransactionOpens(aborted);
  return eOk;
}

void OdDbDatabaseImpl::closeTransactionOpens(Transaction& transaction) {
  for (auto it = transaction.opened.rbegin(); it != transaction.opened.rend(); ++it) {
    OdDbStub* stub = *it;
    // An object can be listed more than once, with one close for each entry; those already gone or
    // closed by other means are passed over.
    if (stub && stub->object && OdDbObjectAccess::openCount(stub->object) > 0)
      stub->object->close();
  }
  transaction.opened.clear();
}

bool OdDbDatabaseImpl::transactionHolds(const OdDbObject* object) const {
  const OdDbObjectId id = object->objectId();
  return std::any_of(m_transactions.begin(), m_transactions.end(), [&](const Transaction& t) {
    return std::find(t.opened.begin(), t.opened.end(), id) != t.opened.end();
  });
}

void OdDbDatabaseImpl::holdForTransaction(OdDbObject* object) {
  if (!m_transactions.empty())
    m_transactions.back().opened.push_back(object->objectId());
}

void OdDbDatabaseImpl::freeObjects() {
  // The logs refer to the records and go first; objects are then freed in the reverse order of
  // their records.
  m_transactions.clear();
  m_undoHistory.clear();
  for (auto it = m_stubs.rbegin(); it != m_stubs.rend(); ++it) {
    if (OdDbObject* object = it->object)
      OdDbObjectAccess::freeWithDatabase(object);
  }
  m_openCount = 0;
}
